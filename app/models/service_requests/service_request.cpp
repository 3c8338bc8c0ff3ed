// Reading a service request and the rules its screens share.
#include "models/service_requests/service_request.h"

#include "models/model_json.h"
#include "utils/dart_values.h"

#include <QStringList>

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace {

// The first alias whose value is present and not null.
const boost::json::value* firstPresent(const boost::json::object& json, ZeltoServiceRequest::Keys keys) {
    for (const std::string_view key : keys) {
        const auto* value = json.if_contains(key);
        if (value != nullptr && !value->is_null()) {
            return value;
        }
    }
    return nullptr;
}

std::optional<QString> textOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

std::optional<std::int64_t> idOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        const auto whole = value->get_uint64();
        if (whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(whole);
        }
        return std::nullopt;
    }
    bool ok = false;
    const qint64 read = json_read::textForm(*value).trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(read) : std::nullopt;
}

bool containsAny(const QString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        if (text.contains(QLatin1String(part))) {
            return true;
        }
    }
    return false;
}

}  // namespace

ZeltoServiceRequest ZeltoServiceRequest::fromJson(const boost::json::object& json) {
    ZeltoServiceRequest request;
    request.id = idOf(firstPresent(json, {"id"}));
    request.serviceKey = textOf(firstPresent(json, {"service_key", "request_type", "type", "serviceKey"}));
    request.serviceName = textOf(firstPresent(json, {"service_name", "serviceName", "title", "service"}));
    if (const auto status = textOf(firstPresent(json, {"status"}))) {
        request.status = *status;
    }
    request.createdAt = textOf(firstPresent(json, {"created_at", "createdAt", "created_date", "date"}));
    if (request.createdAt && request.createdAt->isEmpty()) {
        request.createdAt.reset();
    }
    request.notes = textOf(firstPresent(json, {"notes", "note", "message"}));
    if (const auto* commission = firstPresent(json, {"commission_aed", "commissionAed", "commission", "amount_aed"})) {
        request.commissionAed = json_read::tolerantNumber(*commission);
    }
    request.raw = json;
    return request;
}

boost::json::object ZeltoServiceRequest::toJson() const {
    boost::json::object json;
    model_json::putOrNull(json, "id", id);
    model_json::putOrNull(json, "service_key", serviceKey);
    model_json::putOrNull(json, "service_name", serviceName);
    json["status"] = model_json::toJsonText(status);
    model_json::putOrNull(json, "created_at", createdAt);
    model_json::putOrNull(json, "notes", notes);
    model_json::putOrNull(json, "commission_aed", commissionAed);
    return json;
}

std::optional<QString> ZeltoServiceRequest::fieldString(Keys keys) const {
    for (const std::string_view key : keys) {
        const auto* value = raw.if_contains(key);
        if (value == nullptr || value->is_null()) {
            continue;
        }
        const QString text = json_read::textForm(*value).trimmed();
        if (!text.isEmpty()) {
            return text;
        }
    }
    return std::nullopt;
}

std::optional<double> ZeltoServiceRequest::fieldNum(Keys keys) const {
    for (const std::string_view key : keys) {
        const auto* value = raw.if_contains(key);
        if (value == nullptr || value->is_null()) {
            continue;
        }
        if (value->is_number()) {
            return value->to_number<double>();
        }
        const QString text = json_read::textForm(*value).trimmed();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok) {
            return static_cast<double>(whole);
        }
        const double real = text.toDouble(&ok);
        if (ok && std::isfinite(real)) {
            return real;
        }
    }
    return std::nullopt;
}

namespace service_requests {

RequestType requestTypeOf(const ZeltoServiceRequest& request) {
    QStringList texts;
    for (const auto& text : {request.serviceKey, request.serviceName, request.fieldString({"request_type", "type"}),
                             request.fieldString({"referral_service"}), request.fieldString({"role"})}) {
        if (text) {
            texts.append(*text);
        }
    }
    const QString joined = texts.join(u' ').toLower();
    if (containsAny(joined, {"refer", "golden visa", "business setup", "resale", "leasing", "snagging"})) {
        return RequestType::refer;
    }
    const double commission = request.commissionAed ? request.commissionAed->toDouble() : 0.0;
    if (commission > 0) {
        return RequestType::refer;
    }
    if (containsAny(joined, {"concierge", "videographer", "photographer", "editor", "content creator", "social media",
                             "graphic designer", "chauffeur", "event crew"})) {
        return RequestType::concierge;
    }
    return RequestType::other;
}

bool isPendingStatus(const QString& status) {
    return containsAny(status.toLower(), {"pending", "submitted"});
}

bool isReviewStatus(const QString& status) {
    return containsAny(status.toLower(), {"review", "processing"});
}

bool isApprovedStatus(const QString& status) {
    return status.toLower().contains(QLatin1String("approved"));
}

bool isCompletedStatus(const QString& status) {
    return containsAny(status.toLower(), {"completed", "paid", "done"});
}

bool isRejectedStatus(const QString& status) {
    return containsAny(status.toLower(), {"reject", "declin", "cancel"});
}

StatusColor statusColor(const QString& status) {
    if (isRejectedStatus(status)) {
        return StatusColor::redAccent;
    }
    if (isCompletedStatus(status)) {
        return StatusColor::greenAccent;
    }
    if (isApprovedStatus(status)) {
        return StatusColor::amberAccent;
    }
    return StatusColor::neutral;
}

QString formatStatusLabel(const QString& status) {
    const QString trimmed = status.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("Pending");
    }
    QStringList words = QString(trimmed).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
        word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(u' ');
}

QString formatAed(double amount) {
    // Adding 0 turns a rounded -0 into 0.
    const double rounded = std::isfinite(amount) ? std::round(amount) + 0.0 : 0.0;
    return QString::number(rounded, 'f', 0) + QStringLiteral(" AED");
}

std::optional<QDateTime> tryParseDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const auto parsed = dart::DartDateTime::tryParse(text->trimmed());
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->toQDateTime();
}

QString formatDateSafe(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return QStringLiteral("Unknown");
    }
    const auto parsed = dart::DartDateTime::tryParse(text->trimmed());
    if (!parsed) {
        return text->trimmed();
    }
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2 %3")
        .arg(parsed->day())
        .arg(QLatin1String(months[parsed->month() - 1]))
        .arg(parsed->year(), 4, 10, QLatin1Char('0'));
}

std::optional<QString> dealRangeText(const ZeltoServiceRequest& request) {
    const auto low = request.fieldNum({"price_min_aed", "priceMinAed"});
    const auto high = request.fieldNum({"price_max_aed", "priceMaxAed"});
    if (!low && !high) {
        return std::nullopt;
    }
    if (low && high && *low != *high) {
        return formatAed(*low) + QStringLiteral(" - ") + formatAed(*high);
    }
    return formatAed(high ? *high : *low);
}

QString displayServiceName(const ZeltoServiceRequest& request) {
    switch (requestTypeOf(request)) {
    case RequestType::refer:
        return request.fieldString({"referral_service"}).value_or(
            request.serviceName.value_or(QStringLiteral("Zelto Refer")));
    case RequestType::concierge:
        return request.fieldString({"role"}).value_or(request.serviceName.value_or(QStringLiteral("Zelto Concierge")));
    case RequestType::other:
        break;
    }
    if (request.serviceName) {
        return *request.serviceName;
    }
    return request.fieldString({"title", "service", "request_type"}).value_or(QStringLiteral("Service Request"));
}

std::optional<double> commissionValue(const ZeltoServiceRequest& request) {
    if (request.commissionAed) {
        return request.commissionAed->toDouble();
    }
    return request.fieldNum({"commission_aed", "commission", "amount_aed"});
}

bool hasCommission(const ZeltoServiceRequest& request) {
    const auto value = commissionValue(request);
    return value && *value > 0;
}

QString requestCommissionLabel(const ZeltoServiceRequest& request) {
    const auto value = commissionValue(request);
    return value && *value > 0 ? formatAed(*value) : QStringLiteral("Pending review");
}

}  // namespace service_requests
