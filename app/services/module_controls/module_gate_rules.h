// What a gate shows for a module key: the decision of each guard and the texts and calls to action of a
// blocked module. Plain logic, tested without a window.
#pragma once

#include "services/module_controls/module_control.h"

#include <QString>
#include <QUrl>

#include <optional>

// What a guard does with a module now.
enum class GateOutcome {
    // Open it / show the content.
    open,
    // Refuse without a word / take no room.
    hidden,
    // Refuse and explain (the blocked sheet, the dimmed part, the blocked screen or page).
    blocked,
};

struct GateDecision {
    GateOutcome outcome = GateOutcome::open;
    // The effective control; none without one (and for a refusal by team permission).
    std::optional<ZeltoModuleControl> control;
    // Maintenance wording and badge.
    bool maintenance = false;
    // Refused because the signed-in employee lacks the module's team permission.
    bool teamDenied = false;
};

namespace module_gate_rules {

// Whether the signed-in user may open the module by team permission: always for everyone but an
// employee, and for keys no team permission governs.
[[nodiscard]] bool teamAllows(const QString& moduleKey);

// A tap that opens a module: hidden refuses silently, locked and maintenance refuse with the blocked
// sheet, any other status opens; an employee without the module's team permission is refused with the
// sheet as well.
[[nodiscard]] GateDecision forTap(const QString& moduleKey);
// A guarded part of a screen: hidden takes no room, locked and maintenance show it blocked, any other
// status shows it unchanged.
[[nodiscard]] GateDecision forPart(const QString& moduleKey);
// A guarded screen: only enabled shows it; every other status (hidden included) the blocked screen.
[[nodiscard]] GateDecision forScreen(const QString& moduleKey);
// A workspace module boundary: without a key the content; otherwise a control that is not enabled, or a
// missing team permission, gives the blocked page.
[[nodiscard]] GateDecision forBoundary(const std::optional<QString>& moduleKey);

// ---- Texts: the back end's own texts as sent (trimmed), else fallbacks that read the same in both
// languages ----
[[nodiscard]] QString resolveTitle(const std::optional<ZeltoModuleControl>& control, bool maintenance);
[[nodiscard]] QString resolveMessage(const std::optional<ZeltoModuleControl>& control, bool maintenance);
// The call to action: the control's "cta_action" trimmed and lower-cased, "none" when absent or blank.
[[nodiscard]] QString ctaAction(const std::optional<ZeltoModuleControl>& control);
// The button's label; none when the action is "none" (no button).
[[nodiscard]] std::optional<QString> resolveCtaLabel(const std::optional<ZeltoModuleControl>& control);
// The message of a refusal by team permission.
[[nodiscard]] QString teamDeniedMessage(const QString& languageCode);

// The blocked page of a workspace boundary: in Arabic the control's "meta" "title_ar" / "message_ar"
// (else fixed Arabic texts), never its own title and message; in English those of resolveTitle and
// resolveMessage.
[[nodiscard]] QString boundaryTitle(const GateDecision& decision, const QString& languageCode);
[[nodiscard]] QString boundaryMessage(const GateDecision& decision, const QString& languageCode);

// ---- Where the "whatsapp" and "support" calls to action go ----
// The maker's helpline and support page are settings of the environment file
// ("ZELTO_SUPPORT_WHATSAPP_NUMBER", "ZELTO_SUPPORT_URL"); none when unset or not usable.
inline constexpr QLatin1String kWhatsAppNumberKey{"ZELTO_SUPPORT_WHATSAPP_NUMBER"};
inline constexpr QLatin1String kSupportUrlKey{"ZELTO_SUPPORT_URL"};
// "https://wa.me/" followed by the number's digits (every other character dropped).
[[nodiscard]] std::optional<QUrl> whatsAppAddress(const QString& helplineNumber);
[[nodiscard]] std::optional<QUrl> whatsAppAddress();
// The support page only as an https address.
[[nodiscard]] std::optional<QUrl> supportAddress(const QString& configured);
[[nodiscard]] std::optional<QUrl> supportAddress();

}  // namespace module_gate_rules
