// Tests for the tap rules of the dynamic blocks: action names, module keys, links and the message.
#include "services/dynamic_blocks/dynamic_block_actions.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace dynamic_block_actions;

// Goes through the real JSON reading, so the cases below cover missing fields and odd values as
// well as the tap rules.
AppDynamicBlock block(std::string_view json) {
    return AppDynamicBlock::fromJson(json_read::asObject(json_read::parse(json)));
}

}  // namespace

TEST(DynamicBlockActions, ActionNamesComeFromTheTypeOrItsValue) {
    // The types open_module, internal_route and internal_action take the name from action_value,
    // and other types are the name themselves. Either way it is trimmed and lower-cased: "
    // Open_CRM " becomes "open_crm". A missing or blank value gives "none", whereas the value
    // beside Open_Wallet is ignored.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"action_type":" OPEN_MODULE ","action_value":"  Open_CRM "})", "open_crm"},
        {R"({"action_type":"open_module"})", "none"},
        {R"({"action_type":"internal_route","action_value":"   "})", "none"},
        {R"({"action_type":"internal_action","action_value":"open_wallet"})", "open_wallet"},
        {R"({"action_type":"Open_Wallet","action_value":"ignored"})", "open_wallet"},
        {R"({})", "none"},
        {R"({"action_type":""})", "none"},
    };
    for (const auto& [json, action] : cases) {
        EXPECT_EQ(resolveAction(block(json)), QString::fromLatin1(action)) << json;
    }
    EXPECT_EQ(moduleKeyFor(QStringLiteral("open_crm")),
              std::optional<QString>(QStringLiteral("workspace.crm")));
    // Names match as a whole: "open_crmm" starts with "open_crm" but gets no module key. An empty
    // optional means that the action isn't tied to a module.
    for (const char* ungated : {"open_support", "open_profile", "open_settings", "open_crmm", "none"}) {
        EXPECT_FALSE(moduleKeyFor(QString::fromLatin1(ungated)).has_value()) << ungated;
    }
}

// Two outcomes open nothing and must stay apart. Step::nothing means there is no usable value,
// such as a missing one, the text "null" or a whatsapp value without digits. Step::unavailable
// means a value or type is there but isn't accepted, such as an http link or the misspelt
// open_wallett.
TEST(DynamicBlockActions, LinksLeaveOnlyOverHttpsAndCallsAndMailOnlyFromTheirActions) {
    struct Case {
        const char* json;
        Step step;
        // What the step acts on: a link, a number, a mail address or a page name. It stays empty
        // for steps that need none.
        const char* target;
    };
    // A whatsapp number loses its plus, spaces and dash before it goes into the link, while a
    // phone number loses its spaces and keeps the plus. Phone values with parameters and mail
    // addresses with "?" or "&" are refused whole rather than cut short, so nothing beyond the
    // number or address reaches the dialer or the mail program. A full https link is accepted for
    // whatsapp as it stands. The type "none" wins over a valid link in its value.
    const Case cases[] = {
        {R"({"action_type":"external_url","action_value":" https://zelto.example/brief?x=1 "})",
         Step::openLink, "https://zelto.example/brief?x=1"},
        {R"({"action_type":"webview_url","action_value":"https://zelto.example"})", Step::openLink,
         "https://zelto.example"},
        {R"({"action_type":"external_url","action_value":"http://zelto.example"})", Step::unavailable, ""},
        {R"({"action_type":"external_url","action_value":"javascript:alert"})", Step::unavailable, ""},
        {R"({"action_type":"external_url","action_value":"file:///etc/passwd"})", Step::unavailable, ""},
        {R"({"action_type":"external_url","action_value":"tel:+97145550100"})", Step::unavailable, ""},
        {R"({"action_type":"external_url","action_value":"mailto:a@b.example"})", Step::unavailable, ""},
        {R"({"action_type":"external_url","action_value":"https://"})", Step::unavailable, ""},
        {R"({"action_type":"external_url","action_value":"null"})", Step::nothing, ""},
        {R"({"action_type":"external_url"})", Step::nothing, ""},
        {R"({"action_type":"whatsapp","action_value":"+971 50 123-4567"})", Step::openLink,
         "https://wa.me/971501234567"},
        {R"({"action_type":"whatsapp","action_value":"https://wa.me/97150"})", Step::openLink,
         "https://wa.me/97150"},
        {R"({"action_type":"whatsapp","action_value":"http://wa.me/97150"})", Step::unavailable, ""},
        {R"({"action_type":"whatsapp","action_value":"call me"})", Step::nothing, ""},
        {R"({"action_type":"phone","action_value":" +971 4 555 0100"})", Step::call, "+97145550100"},
        {R"({"action_type":"phone","action_value":"+9714555?call=1;x"})", Step::unavailable, ""},
        {R"({"action_type":"phone","action_value":"+97145550100;ext=9"})", Step::unavailable, ""},
        {R"({"action_type":"email","action_value":"support@zelto.example"})", Step::mail,
         "support@zelto.example"},
        {R"({"action_type":"email","action_value":"a@example.com?attach=/etc/passwd&body=x"})", Step::unavailable,
         ""},
        {R"({"action_type":"email","action_value":"a@example.com&cc=b@example.com"})", Step::unavailable, ""},
        {R"({"action_type":"phone","action_value":""})", Step::nothing, ""},
        {R"({"action_type":"modal_message"})", Step::showMessage, ""},
        {R"({"action_type":"open_module","action_value":"open_settings"})", Step::openPage, "open_settings"},
        {R"({"action_type":"open_wallett"})", Step::unavailable, ""},
        {R"({"action_type":"none","action_value":"https://zelto.example"})", Step::nothing, ""},
    };
    for (const Case& c : cases) {
        // Step and target are compared together, so a refused value must not leave its text behind
        // in the target.
        EXPECT_EQ(planFor(block(c.json)), (Plan{c.step, QString::fromLatin1(c.target)})) << c.json;
    }
}

TEST(DynamicBlockActions, ModalTextsFallBackToTheBlock) {
    // The payload texts win over title and subtitle, and a number in the payload is turned into
    // its text, here 12 into "12".
    const ModalTexts fromPayload = modalTexts(
        block(R"({"title":"T","subtitle":"S","action_payload":{"modal_title":"Title","modal_message":12}})"));
    EXPECT_EQ(fromPayload.title, QStringLiteral("Title"));
    EXPECT_EQ(fromPayload.message, QStringLiteral("12"));
    const ModalTexts fromBlock = modalTexts(block(R"({"title":"  Open CRM ","subtitle":"S"})"));
    EXPECT_EQ(fromBlock.title, QStringLiteral("  Open CRM ")) << "as received, not localized";
    EXPECT_EQ(fromBlock.message, QStringLiteral("S"));
    // With neither a payload message nor a subtitle, a fixed sentence keeps the message from being
    // blank.
    EXPECT_EQ(modalTexts(block(R"({"title":"T"})")).message,
              QStringLiteral("More details will be available soon."));
}
