// Tap rules of the server-driven blocks.
#include "services/dynamic_blocks/dynamic_block_actions.h"

#include "locale/contact_addresses.h"
#include "services/module_controls/workspace_module_keys.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QUrl>

#include <array>

namespace dynamic_block_actions {

namespace {

// A missing member and a JSON null both give none, so callers fall back in the same way for
// either; other values are turned into text by json_read.
std::optional<QString> payloadText(const AppDynamicBlock& block, std::string_view key) {
    const boost::json::value* value = block.actionPayload.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

}  // namespace

// The type " Internal_Action " with the value "Open_CRM" gives "open_crm", the same result as the
// type "open_crm" alone. The lower-casing matters because the comparisons in planFor and opensPage
// are exact.
QString resolveAction(const AppDynamicBlock& block) {
    const QString type = block.actionType.trimmed().toLower();
    if (type == u"internal_action" || type == u"internal_route" || type == u"open_module") {
        const QString value = block.actionValue.value_or(QString()).trimmed().toLower();
        return value.isEmpty() ? QStringLiteral("none") : value;
    }
    return type.isEmpty() ? QStringLiteral("none") : type;
}

std::optional<QString> moduleKeyFor(const QString& action) {
    return workspace_module_control::workspaceActionKey(action);
}

// Expects a name already normalised by resolveAction. A page action missing from this list ends as
// unavailable in planFor, so a new page has to be added here as well.
bool opensPage(const QString& action) {
    static const std::array<QLatin1String, 13> pages{
        QLatin1String("open_wallet"),    QLatin1String("open_crm"),          QLatin1String("open_leads"),
        QLatin1String("open_maps"),      QLatin1String("open_media_studio"), QLatin1String("open_ai_chat"),
        QLatin1String("open_listings"),  QLatin1String("open_concierge"),    QLatin1String("open_support"),
        QLatin1String("open_academy"),   QLatin1String("open_profile"),      QLatin1String("open_settings"),
        QLatin1String("open_briefings"),
    };
    for (const QLatin1String page : pages) {
        if (action == page) {
            return true;
        }
    }
    return false;
}

// Returns the trimmed text itself, not the parsed form. Addresses with user information are
// refused because text before an "@" can be mistaken for the host.
std::optional<QString> httpsLink(const QString& value) {
    const QString trimmed = value.trimmed();
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

// Tests the action names in turn and falls through to unavailable. Two outcomes are kept apart: an
// unusable value gives the default plan, which does nothing, while a value that is present but
// refused gives unavailable, which has a message for the user.
Plan planFor(const AppDynamicBlock& block) {
    const QString action = resolveAction(block);
    const bool usable = app_dynamic_blocks::isUsable(block.actionValue);
    const QString value = block.actionValue.value_or(QString());
    const auto linkPlan = [](const std::optional<QString>& link) {
        return link ? Plan{Step::openLink, *link} : Plan{Step::unavailable, {}};
    };
    if (action == u"none") {
        return {};
    }
    if (action == u"external_url" || action == u"webview_url") {
        return usable ? linkPlan(httpsLink(value)) : Plan{};
    }
    if (action == u"whatsapp") {
        if (!usable) {
            return {};
        }
        const QString trimmed = value.trimmed();
        if (trimmed.startsWith(QLatin1String("http"))) {
            return linkPlan(httpsLink(trimmed));
        }
        // Only the digits 0 to 9 are kept, as the chat address takes a bare number: "+1 (555)
        // 010-0000" becomes "15550100000". A value without a digit does nothing.
        QString digits;
        for (const QChar c : value) {
            if (c >= u'0' && c <= u'9') {
                digits.append(c);
            }
        }
        return digits.isEmpty() ? Plan{} : Plan{Step::openLink, QString(kWhatsAppChatBase) + digits};
    }
    // Only a number or an address: anything after it ("?attach=…", ";…") would reach the system's
    // telephone or mail handler as parameters.
    if (action == u"phone") {
        if (!usable) {
            return {};
        }
        const std::optional<QString> number = contact_addresses::dialableNumber(value);
        return number ? Plan{Step::call, *number} : Plan{Step::unavailable, {}};
    }
    if (action == u"email") {
        if (!usable) {
            return {};
        }
        const std::optional<QString> address = contact_addresses::mailAddress(value);
        return address ? Plan{Step::mail, *address} : Plan{Step::unavailable, {}};
    }
    if (action == u"modal_message") {
        return {Step::showMessage, {}};
    }
    // Reached only by names not handled above; the action name itself travels as the target for
    // the caller to map to a page.
    if (opensPage(action)) {
        return {Step::openPage, action};
    }
    return {Step::unavailable, {}};
}

// Title and message fall back independently, so a payload may replace just one of them. A JSON
// null counts as absent and lets the block's own text through.
ModalTexts modalTexts(const AppDynamicBlock& block) {
    ModalTexts texts;
    texts.title = payloadText(block, "modal_title").value_or(block.title);
    if (std::optional<QString> message = payloadText(block, "modal_message")) {
        texts.message = *message;
    } else if (block.subtitle) {
        texts.message = *block.subtitle;
    } else {
        texts.message = QString(kModalFallbackMessage);
    }
    return texts;
}

}  // namespace dynamic_block_actions
