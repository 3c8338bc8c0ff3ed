// The demo back end's server-driven blocks: one block of each kind across the home and profile
// placements, answered for the placements a request names, and the block events.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

namespace {

// Answers the block list by building the whole catalogue afresh for each request and copying out
// the placements named in the query string. One helper fills in the fields shared by all blocks,
// and the catalogue then sets or removes fields block by block. Nothing is kept between requests:
// the only part that varies is the leads line, which depends on whether the caller is signed in.
// The event route sends a fixed acknowledgement and reads nothing from its request.
ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Sets defaults that callers overwrite: the style repeats the type, the id doubles as sort order,
// and the action is "none". When subtitle is given, subtitleAr must be a real string too, as only
// subtitle is tested for null.
boost::json::object block(std::int64_t id, const char* placementKey, const char* type, const char* title,
                          const char* titleAr, const char* subtitle, const char* subtitleAr) {
    boost::json::object json{
        {"id", id},           {"key", placementKey},   {"title", title},   {"title_ar", titleAr},
        {"block_type", type}, {"display_style", type}, {"sort_order", id}, {"action_type", "none"},
    };
    // A null subtitle leaves both keys out of the object instead of sending them as null.
    if (subtitle != nullptr) {
        json["subtitle"] = subtitle;
        json["subtitle_ar"] = subtitleAr;
    }
    return json;
}

// Maps each placement key to an array of blocks, even where there is just one. Home blocks have
// ids from 9101 and profile blocks from 9201.
boost::json::object catalogue(const std::string& leadsLine) {
    boost::json::object placements;

    boost::json::object leads =
        block(9101, "leads-arriving", "banner", "Your leads are arriving", "", leadsLine.c_str(), "");
    // The helper has already written both Arabic keys, so they are erased here: the client then
    // sees them as absent, not as present but empty.
    leads.erase("title_ar");
    leads.erase("subtitle_ar");
    leads["badge_text"] = "NEW";
    // Only the badge has Arabic text in this block, nested by language code instead of sitting in
    // a sibling key.
    leads["translations"] = boost::json::object{{"AR", boost::json::object{{"badge_text", "جديد"}}}};
    leads["cta_text"] = "Open CRM";
    leads["icon"] = "campaign";
    leads["action_type"] = "open_module";
    leads["action_value"] = "open_crm";
    leads["is_dismissible"] = true;
    placements["home_top_banner"] = boost::json::array{leads};

    boost::json::object wallet = block(9102, "quick-wallet", "tile", "Wallet", "المحفظة",
                                       "Balance, payouts and history", "الرصيد والمدفوعات والسجل");
    wallet["icon"] = "account_balance_wallet";
    wallet["action_type"] = "open_wallet";
    boost::json::object support = block(9103, "quick-support", "tile", "Support", "الدعم",
                                        "Talk to the ZELTO team", "تحدث إلى فريق ZELTO");
    support["icon"] = "support_agent";
    support["action_type"] = "open_support";
    placements["home_quick_actions"] = boost::json::array{wallet, support};

    boost::json::object verify =
        block(9104, "verify-reminder", "alert", "Finish your verification", "أكمل توثيق حسابك",
              "Upload your Emirates ID to unlock payouts.", "ارفع الهوية الإماراتية لتفعيل المدفوعات.");
    verify["icon"] = "notifications";
    verify["action_type"] = "modal_message";
    // The text of the modal travels in a payload object, so this block sets no action_value.
    verify["action_payload"] = boost::json::object{
        {"modal_title", "Verification"},
        {"modal_message",
         "Open your profile, choose Verify Your Id and upload both sides of your Emirates ID."}};
    placements["home_before_subscription"] = boost::json::array{verify};

    boost::json::object media = block(
        9105, "media-studio", "image_card", "Brand studio is ready", "استوديو العلامة جاهز",
        "Listing videos and posts in your agency's colours.", "فيديوهات ومنشورات العقارات بألوان وكالتك.");
    media["icon"] = "smart_display";
    media["badge_text"] = "SELL";
    media["action_type"] = "internal_action";
    media["action_value"] = "open_media_studio";
    placements["home_after_services"] = boost::json::array{media};

    boost::json::object brief = block(
        9106, "weekly-brief", "card", "Weekly market brief", "الموجز الأسبوعي للسوق",
        "Prices, launches and demand in Dubai this week.", "الأسعار والإطلاقات والطلب في دبي هذا الأسبوع.");
    brief["icon"] = "tips_and_updates";
    brief["cta_text"] = "Read the brief";
    // Here the Arabic label has its language prefix in front, while later blocks use cta_text_ar;
    // a client has to know both spellings to show them.
    brief["ar_cta_text"] = "اقرأ الموجز";
    brief["action_type"] = "open_module";
    brief["action_value"] = "open_briefings";
    placements["home_bottom_banner"] = boost::json::array{brief};

    boost::json::object premium = block(9201, "profile-premium", "banner", "ZELTO Premium", "ZELTO بريميوم",
                                        "Priority leads, brand studio and concierge in one plan.",
                                        "عملاء أولوية واستوديو العلامة والكونسيرج في خطة واحدة.");
    premium["icon"] = "workspace_premium";
    premium["badge_text"] = "PRO";
    premium["cta_text"] = "See what is included";
    premium["cta_text_ar"] = "اعرف ما تشمله";
    // All three colours are given here, while the security alert below sets just the accent, so a
    // client meets both full and partial colour sets.
    premium["colors"] = boost::json::object{
        {"background_color", "#1E293B"}, {"accent_color", "#D4AF37"}, {"text_color", "#FFFFFF"}};
    premium["action_type"] = "modal_message";
    premium["is_dismissible"] = true;
    placements["profile_top_banner"] = boost::json::array{premium};

    boost::json::object call = block(9202, "profile-call", "tile", "Call the desk", "اتصل بالمكتب",
                                     "Sunday to Thursday, 9 to 6", "الأحد إلى الخميس، ٩ إلى ٦");
    call["icon"] = "support_agent";
    call["action_type"] = "phone";
    call["action_value"] = "+97145550100";
    // The copy must come after the wallet's icon and action are set, or it would lack them. Only
    // id and key are replaced: sort_order stays 9102, below the 9202 and 9204 of its neighbours,
    // so sorting by it also puts this tile first.
    boost::json::object payouts = wallet;
    payouts["id"] = 9203;
    payouts["key"] = "profile-wallet";
    boost::json::object power = block(9204, "profile-boost", "tile", "Boost a listing", "روّج لعقار",
                                      "Reach more buyers this week", "صل إلى مشترين أكثر هذا الأسبوع");
    power["icon"] = "bolt";
    power["action_type"] = "open_listings";
    placements["profile_quick_actions"] = boost::json::array{payouts, call, power};

    boost::json::object security =
        block(9205, "profile-security", "alert", "Keep your account safe", "حافظ على أمان حسابك",
              "Change your password every few months.", "غيّر كلمة المرور كل بضعة أشهر.");
    security["icon"] = "bolt";
    security["colors"] = boost::json::object{{"accent_color", "#F59E0B"}};
    security["action_type"] = "open_settings";
    security["is_dismissible"] = true;
    placements["profile_account_section"] = boost::json::array{security};

    boost::json::object mail = block(9206, "profile-mail", "card", "Write to support", "راسل الدعم",
                                     "We answer within one working day.", "نرد خلال يوم عمل واحد.");
    mail["icon"] = "support_agent";
    mail["cta_text"] = "Email us";
    mail["cta_text_ar"] = "راسلنا";
    mail["action_type"] = "email";
    mail["action_value"] = "support@zelto.example";
    placements["profile_support_section"] = boost::json::array{mail};

    boost::json::object chat =
        block(9207, "profile-whatsapp", "card", "Chat on WhatsApp", "تحدث عبر واتساب",
              "Quick questions answered by our team.", "يجيب فريقنا عن أسئلتك السريعة.");
    chat["icon"] = "map";
    chat["cta_text"] = "Start a chat";
    chat["cta_text_ar"] = "ابدأ المحادثة";
    chat["action_type"] = "whatsapp";
    // Written with spaces and a dash, unlike the phone block's unbroken digits, so a client that
    // needs digits alone has to strip them.
    chat["action_value"] = "+971 50 123-4567";
    placements["profile_bottom_banner"] = boost::json::array{chat};
    return placements;
}

}  // namespace

// Both handlers capture this, so the back end must outlive their use by the server.
void DemoBackend::installBlocks(StubServer& server) {
    server.on("GET", QStringLiteral("/api/app-blocks"), [this](const RecordedRequest& request) {
        // A null account is no refusal here: signed-out callers also get status 200, with a
        // different leads line.
        const demo_seed::Account* user = signedIn(request);
        const std::string leadsLine = user != nullptr
                                          ? "You have received 3 of 10 leads in your CRM. Tap to open CRM."
                                          : "Sign in to see the leads waiting for you.";
        const boost::json::object all = catalogue(leadsLine);
        boost::json::object placements;
        // Only items named exactly "placements[]" count. A name given twice writes the same key
        // twice, so it appears once in the reply, and a request with no names gets an empty
        // object.
        for (const auto& [name, value] : request.queryItems) {
            if (name != u"placements[]") {
                continue;
            }
            const std::string id = value.toStdString();
            const boost::json::value* found = all.if_contains(id);
            // An unknown placement gets an empty array, so every name asked for has a key in the
            // reply. The array is wrapped in a value to give both branches one type.
            placements[id] = found != nullptr ? *found : boost::json::value(boost::json::array{});
        }
        return finish(
            reply(200, {{"status", true}, {"data", boost::json::object{{"placements", placements}}}}));
    });
    // The anchored pattern wants a numeric id but does not compare it with the catalogue, so any
    // number is acknowledged.
    server.onRegex("POST", QStringLiteral("^/api/app-blocks/\\d+/event$"), [this](const RecordedRequest&) {
        return finish(reply(200, {{"status", true}, {"message", "Event recorded."}}));
    });
}
