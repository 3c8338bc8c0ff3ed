// What a tap on a server-driven block does: the action name, the module it needs, and which links
// may leave the application.
#pragma once

#include "models/home_blocks/app_dynamic_block.h"

#include <QString>

#include <optional>

namespace dynamic_block_actions {

// The toast of an action this version cannot run (the same text in both languages).
inline constexpr QLatin1String kUnavailableMessage{"This ZELTO block action is not available yet."};
// The message of a modal block with neither a "modal_message" nor a subtitle.
inline constexpr QLatin1String kModalFallbackMessage{"More details will be available soon."};
inline constexpr QLatin1String kModalCloseLabel{"Close"};
// WhatsApp's public click-to-chat address; the number's digits follow it.
inline constexpr QLatin1String kWhatsAppChatBase{"https://wa.me/"};

// "internal_action", "internal_route" and "open_module" name their action in the value; any other
// type is the action itself. Both trimmed and lower-cased; an empty name is "none".
[[nodiscard]] QString resolveAction(const AppDynamicBlock& block);

// The module-control key asked before the action runs; none for actions no control governs.
[[nodiscard]] std::optional<QString> moduleKeyFor(const QString& action);

// The actions that open a page of the application ("open_wallet", "open_crm", …).
[[nodiscard]] bool opensPage(const QString& action);

enum class Step {
    nothing,      // the click event was all
    openLink,     // `target`: an https address for the system browser
    call,         // `target`: the number alone ("+" and digits), for a "tel:" link
    mail,         // `target`: the address alone, for a "mailto:" link
    showMessage,  // the modal message
    openPage,     // `target`: the action name
    unavailable,  // the toast kUnavailableMessage
};

struct Plan {
    Step step = Step::nothing;
    QString target;
    friend bool operator==(const Plan&, const Plan&) = default;
};

// The step an action takes with the block's value. Links from the server open only over https with a
// host ("external_url", "webview_url", a WhatsApp value starting with "http"); any other scheme is
// unavailable. Telephone and mail links come only from the "phone" and "email" actions, and only for a
// number or an address with nothing after it; any other value is unavailable. An unusable value
// (absent, empty, "null") does nothing.
[[nodiscard]] Plan planFor(const AppDynamicBlock& block);

// The trimmed value when it is an https address with a host; otherwise none.
[[nodiscard]] std::optional<QString> httpsLink(const QString& value);

struct ModalTexts {
    QString title;
    QString message;
};
// Title: "modal_title" of the payload, else the block's title as received. Message: "modal_message",
// else the subtitle as received, else kModalFallbackMessage.
[[nodiscard]] ModalTexts modalTexts(const AppDynamicBlock& block);

}  // namespace dynamic_block_actions
