// Gate decisions, blocked texts and call-to-action addresses.
#include "services/module_controls/module_gate_rules.h"

#include "locale/ui_copy.h"
#include "services/module_controls/module_gate_service.h"
#include "services/module_controls/workspace_module_keys.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace module_gate_rules {
namespace {

bool isArabic(const QString& languageCode) {
    return languageCode.trimmed().toLower().startsWith(QLatin1String("ar"));
}

QString copy(const QString& languageCode, const char* english) {
    return ui_copy::zeltoUiCopy(languageCode, QString::fromUtf8(english));
}

// The gate's own fallback texts read the same in both languages (the back end's may be in either).
QString asWritten(const char* english) {
    return QString::fromUtf8(english);
}

std::optional<QString> trimmedText(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

GateDecision withControl(GateOutcome outcome, std::optional<ZeltoModuleControl> control) {
    GateDecision decision;
    decision.outcome = outcome;
    decision.maintenance = control && control->isMaintenance();
    decision.control = std::move(control);
    return decision;
}

GateDecision teamRefusal() {
    GateDecision decision;
    decision.outcome = GateOutcome::blocked;
    decision.teamDenied = true;
    return decision;
}

std::optional<QString> metaText(const ZeltoModuleControl& control, std::string_view key) {
    const boost::json::value* value = control.meta.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

}  // namespace

bool teamAllows(const QString& moduleKey) {
    AppStore& store = main::appStore();
    for (const std::optional<QString>& feature : {workspace_module_control::teamFeatureOf(moduleKey),
                                                  workspace_module_control::secondTeamFeatureOf(moduleKey)}) {
        if (feature && !store.canAccessTeamFeature(*feature)) {
            return false;
        }
    }
    return true;
}

GateDecision forTap(const QString& moduleKey) {
    std::optional<ZeltoModuleControl> control = ZeltoModuleGateService::instance().getControl(moduleKey);
    const ModuleStatus status = control ? control->statusKind() : ModuleStatus::enabled;
    if (status == ModuleStatus::hidden) {
        return withControl(GateOutcome::hidden, std::move(control));
    }
    if (status == ModuleStatus::locked || status == ModuleStatus::maintenance) {
        return withControl(GateOutcome::blocked, std::move(control));
    }
    if (!teamAllows(moduleKey)) {
        return teamRefusal();
    }
    return withControl(GateOutcome::open, std::move(control));
}

GateDecision forPart(const QString& moduleKey) {
    std::optional<ZeltoModuleControl> control = ZeltoModuleGateService::instance().getControl(moduleKey);
    const ModuleStatus status = control ? control->statusKind() : ModuleStatus::enabled;
    if (status == ModuleStatus::hidden) {
        return withControl(GateOutcome::hidden, std::move(control));
    }
    if (status == ModuleStatus::locked || status == ModuleStatus::maintenance) {
        return withControl(GateOutcome::blocked, std::move(control));
    }
    return withControl(GateOutcome::open, std::move(control));
}

GateDecision forScreen(const QString& moduleKey) {
    std::optional<ZeltoModuleControl> control = ZeltoModuleGateService::instance().getControl(moduleKey);
    const bool enabled = !control || control->isEnabled();
    return withControl(enabled ? GateOutcome::open : GateOutcome::blocked, std::move(control));
}

GateDecision forBoundary(const std::optional<QString>& moduleKey) {
    if (!moduleKey) {
        return {};
    }
    std::optional<ZeltoModuleControl> control = ZeltoModuleGateService::instance().getControl(*moduleKey);
    if (control && !control->isEnabled()) {
        return withControl(GateOutcome::blocked, std::move(control));
    }
    if (!teamAllows(*moduleKey)) {
        return teamRefusal();
    }
    return withControl(GateOutcome::open, std::move(control));
}

QString resolveTitle(const std::optional<ZeltoModuleControl>& control, bool maintenance) {
    if (std::optional<QString> own = trimmedText(control ? control->title : std::nullopt)) {
        return *own;
    }
    return maintenance ? asWritten("Temporarily unavailable") : asWritten("This is locked");
}

QString resolveMessage(const std::optional<ZeltoModuleControl>& control, bool maintenance) {
    if (std::optional<QString> own = trimmedText(control ? control->message : std::nullopt)) {
        return *own;
    }
    return maintenance ? asWritten("We are updating this section. Please try again later.")
                       : asWritten("This feature is currently unavailable.");
}

QString ctaAction(const std::optional<ZeltoModuleControl>& control) {
    const std::optional<QString> action = trimmedText(control ? control->ctaAction : std::nullopt);
    return action ? action->toLower() : QStringLiteral("none");
}

std::optional<QString> resolveCtaLabel(const std::optional<ZeltoModuleControl>& control) {
    const QString action = ctaAction(control);
    if (action == QLatin1String("none")) {
        return std::nullopt;
    }
    if (std::optional<QString> own = trimmedText(control ? control->ctaLabel : std::nullopt)) {
        return *own;
    }
    if (action == QLatin1String("refresh")) {
        return asWritten("Try Again");
    }
    if (action == QLatin1String("whatsapp")) {
        return asWritten("Chat on WhatsApp");
    }
    if (action == QLatin1String("support")) {
        return asWritten("Contact Support");
    }
    return asWritten("OK");
}

QString teamDeniedMessage(const QString& languageCode) {
    return copy(languageCode, "Your team permissions do not include this module.");
}

QString boundaryTitle(const GateDecision& decision, const QString& languageCode) {
    if (isArabic(languageCode)) {
        const std::optional<QString> own =
            decision.control ? metaText(*decision.control, "title_ar") : std::nullopt;
        return own.value_or(QStringLiteral("غير متاح حالياً"));
    }
    return resolveTitle(decision.control, decision.maintenance);
}

QString boundaryMessage(const GateDecision& decision, const QString& languageCode) {
    if (decision.teamDenied) {
        return teamDeniedMessage(languageCode);
    }
    if (isArabic(languageCode)) {
        const std::optional<QString> own =
            decision.control ? metaText(*decision.control, "message_ar") : std::nullopt;
        return own.value_or(QStringLiteral("هذا القسم غير متاح حالياً. يرجى المحاولة لاحقاً."));
    }
    return resolveMessage(decision.control, decision.maintenance);
}

std::optional<QUrl> whatsAppAddress(const QString& helplineNumber) {
    QString digits;
    for (const QChar c : helplineNumber) {
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
        }
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    return QUrl(QStringLiteral("https://wa.me/") + digits);
}

std::optional<QUrl> whatsAppAddress() {
    return whatsAppAddress(appEnv().value(kWhatsAppNumberKey).value_or(QString()));
}

std::optional<QUrl> supportAddress(const QString& configured) {
    const QUrl url(configured.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> supportAddress() {
    return supportAddress(appEnv().value(kSupportUrlKey).value_or(QString()));
}

}  // namespace module_gate_rules
