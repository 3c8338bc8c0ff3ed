// The module control record and its applicability rule.
#include "services/module_controls/module_control.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QRegularExpression>
#include <QStringList>

namespace {

// Any value but null in its text form; an empty result counts as missing. Not trimmed.
std::optional<QString> textRule(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    QString text = json_read::textForm(*value);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<dart::DartDateTime> dateRule(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return dart::DartDateTime::tryParse(json_read::textForm(*value).trimmed());
}

std::int64_t integerRule(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64() || value->is_double()) {
        return json_read::JsonNumber(value->to_number<double>()).toInt64();
    }
    bool ok = false;
    const qlonglong parsed = json_read::textForm(*value).trimmed().toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

boost::json::value textOrNull(const std::optional<QString>& text) {
    if (!text) {
        return nullptr;
    }
    return boost::json::string(text->toStdString());
}

boost::json::value dateOrNull(const std::optional<dart::DartDateTime>& date) {
    if (!date) {
        return nullptr;
    }
    return boost::json::string(date->toIso8601String().toStdString());
}

// One to four groups of ASCII digits separated by single dots.
const QRegularExpression& versionPattern() {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+){0,3}")));
    return pattern;
}

// Compares two digit strings by value, whatever their length (no overflow for long parts).
int compareDigits(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == u'0') {
        a = a.mid(1);
    }
    while (b.size() > 1 && b.front() == u'0') {
        b = b.mid(1);
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

std::optional<ZeltoModuleControl> ZeltoModuleControl::tryParse(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    if (object == nullptr) {
        return std::nullopt;
    }
    ZeltoModuleControl control;
    control.moduleKey = textRule(*object, "module_key").value_or(QString()).trimmed();
    if (control.moduleKey.isEmpty()) {
        return std::nullopt;
    }
    control.parentKey = textRule(*object, "parent_key");
    control.targetType = textRule(*object, "target_type");
    // Exactly one of the four statuses (trimmed, case counting); anything else works normally.
    const QString status = textRule(*object, "status").value_or(QString()).trimmed();
    const bool known = status == kEnabled || status == kLocked || status == kMaintenance || status == kHidden;
    control.status = known ? status : QString(kEnabled);
    control.title = textRule(*object, "title");
    control.message = textRule(*object, "message");
    control.ctaLabel = textRule(*object, "cta_label");
    control.ctaAction = textRule(*object, "cta_action");
    control.platform = textRule(*object, "platform").value_or(QString(kAllPlatforms));
    control.minAppVersion = textRule(*object, "min_app_version");
    control.maxAppVersion = textRule(*object, "max_app_version");
    control.startsAt = dateRule(*object, "starts_at");
    control.endsAt = dateRule(*object, "ends_at");
    if (const boost::json::value* meta = object->if_contains("meta"); meta != nullptr && meta->is_object()) {
        control.meta = meta->get_object();
    }
    control.sortOrder = integerRule(*object, "sort_order");
    const boost::json::value* active = object->if_contains("is_active");
    control.isActive = active == nullptr || active->is_null() || (active->is_bool() && active->get_bool());
    return control;
}

boost::json::object ZeltoModuleControl::toJson() const {
    boost::json::object json;
    json["module_key"] = moduleKey.toStdString();
    json["parent_key"] = textOrNull(parentKey);
    json["target_type"] = textOrNull(targetType);
    json["status"] = status.toStdString();
    json["title"] = textOrNull(title);
    json["message"] = textOrNull(message);
    json["cta_label"] = textOrNull(ctaLabel);
    json["cta_action"] = textOrNull(ctaAction);
    json["platform"] = platform.toStdString();
    json["min_app_version"] = textOrNull(minAppVersion);
    json["max_app_version"] = textOrNull(maxAppVersion);
    json["starts_at"] = dateOrNull(startsAt);
    json["ends_at"] = dateOrNull(endsAt);
    json["meta"] = meta;
    json["sort_order"] = sortOrder;
    json["is_active"] = isActive;
    return json;
}

ModuleStatus ZeltoModuleControl::statusKind() const {
    if (status == kEnabled) {
        return ModuleStatus::enabled;
    }
    if (status == kLocked) {
        return ModuleStatus::locked;
    }
    if (status == kMaintenance) {
        return ModuleStatus::maintenance;
    }
    if (status == kHidden) {
        return ModuleStatus::hidden;
    }
    return ModuleStatus::enabled;
}

namespace workspace_control_resolver {

bool workspaceControlApplies(const ZeltoModuleControl& control, const std::optional<QString>& appVersion,
                             const dart::DartDateTime& now) {
    if (!control.isActive) {
        return false;
    }
    if (control.platform != ZeltoModuleControl::kAllPlatforms && control.platform != kPlatform) {
        return false;
    }
    if (control.startsAt && now.isBefore(*control.startsAt)) {
        return false;
    }
    if (control.endsAt && now.isAfter(*control.endsAt)) {
        return false;
    }
    if (!appVersion) {
        return true;
    }
    if (compareVersions(*appVersion, control.minAppVersion) == -1) {
        return false;
    }
    if (compareVersions(*appVersion, control.maxAppVersion) == 1) {
        return false;
    }
    return true;
}

std::optional<int> compareVersions(const QString& a, const std::optional<QString>& b) {
    if (!b) {
        return std::nullopt;
    }
    if (!versionPattern().match(a).hasMatch() || !versionPattern().match(*b).hasMatch()) {
        return std::nullopt;
    }
    const QStringList left = a.split(u'.');
    const QStringList right = b->split(u'.');
    for (qsizetype i = 0; i < 4; ++i) {
        const QString zero = QStringLiteral("0");
        const int order = compareDigits(i < left.size() ? left[i] : zero, i < right.size() ? right[i] : zero);
        if (order != 0) {
            return order;
        }
    }
    return 0;
}

}  // namespace workspace_control_resolver
