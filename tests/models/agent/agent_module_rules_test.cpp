// The agent's module payloads: which values of a prepared deal reach the wizard, and under which keys;
// the module names and booking ids an action may carry.
#include "models/agent/agent_module_rules.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace {

// The result is a temporary. Callers use as_object() on it within the same expression or copy it
// into an object of their own, because a reference kept longer would dangle. Malformed text throws
// and fails the test.
boost::json::value parsedJson(const char* text) {
    return boost::json::parse(text);
}

TEST(AgentSafeDealDraft, KeepsOnlyWhitelistedPlainValuesAndCutsLongTexts) {
    boost::json::object draft = parsedJson(R"({
        "buyer_full_name": "Maryam Al Suwaidi",
        "buyer_address": {"street": "Al Wasl"},
        "emirate": null,
        "buyer_id_number": "784-1990-1234567-1",
        "bedrooms": 2,
        "property_price": 1850000.5,
        "show_name_on_deal_page": true,
        "city_area": ["Marina"]
    })").as_object();
    // Added after parsing to keep the literal short; this makes nine keys in all, of which five
    // must survive.
    draft["description"] = std::string(5000, 'x');
    const boost::json::object safe = agentSafeDealDraft(draft);

    EXPECT_EQ(safe.size(), 5U) << boost::json::value(safe);
    EXPECT_EQ(safe.at("description").as_string().size(), 1000U);
    EXPECT_EQ(safe.at("buyer_full_name"), "Maryam Al Suwaidi");
    EXPECT_EQ(safe.at("bedrooms"), 2);
    EXPECT_EQ(safe.at("property_price"), 1850000.5);
    EXPECT_EQ(safe.at("show_name_on_deal_page"), true);
    // buyer_id_number holds plain text, so it is its key that keeps it out. The other three hold a
    // map, a null and a list.
    for (const char* dropped : {"buyer_address", "emirate", "buyer_id_number", "city_area"}) {
        EXPECT_FALSE(safe.contains(dropped)) << dropped;
    }
}

TEST(AgentSafeDealDraft, CutsTextsInUtf16UnitsAndAnythingButAMapGivesNothing) {
    boost::json::object draft;
    // 999 ASCII letters then "é" and more: the cut keeps exactly 1000 code units.
    draft["notes_are_not_whitelisted"] = "x";
    // "é" is two bytes in UTF-8 but one UTF-16 unit, so the kept text is 1000 units and 1001
    // bytes. A cut counted in bytes would split the letter.
    draft["project_name"] = std::string(999, 'a') + "\xC3\xA9" + "tail";
    const boost::json::object safe = agentSafeDealDraft(draft);
    // Measured after conversion to QString, since the size of a JSON string counts bytes.
    EXPECT_EQ(QString::fromStdString(std::string(safe.at("project_name").as_string())).size(), 1000);
    EXPECT_TRUE(QString::fromStdString(std::string(safe.at("project_name").as_string())).endsWith(u'é'));
    EXPECT_FALSE(safe.contains("notes_are_not_whitelisted"));
    boost::json::object emoji;
    emoji["project_name"] = std::string(999, 'a') + "\xF0\x9F\x8F\xA0";  // a house emoji across units 1000 and 1001
    const QString kept = QString::fromStdString(std::string(agentSafeDealDraft(emoji).at("project_name").as_string()));
    // The emoji needs two units and only one is left, so the text ends one short of the limit.
    EXPECT_EQ(kept, QString(999, u'a')) << "no half of a surrogate pair";

    for (const char* notAMap : {"null", "[1,2]", "\"deal\"", "42"}) {
        EXPECT_TRUE(agentSafeDealDraft(parsedJson(notAMap)).empty()) << notAMap;
    }
}

TEST(AgentDealDraftForWizard, FilesOfferDateAndDescriptionUnderTheWizardsKeysAndDropsWhatItCannotShow) {
    // The two functions run in this order: first the whitelist, then the renaming. The earlier
    // test shows show_name_on_deal_page passing the first step, so its absence below is the work
    // of the second.
    const boost::json::object wizard = agentDealDraftForWizard(agentSafeDealDraft(parsedJson(R"({
        "date_of_offer": "2026-12-01", "description": "Corner unit", "developer_tier": "A",
        "show_name_on_deal_page": true, "buyer_email": "m@example.com"})")));
    EXPECT_EQ(wizard.at("date_of_offer_text"), "2026-12-01");
    EXPECT_EQ(wizard.at("notes"), "Corner unit");
    EXPECT_EQ(wizard.at("buyer_email"), "m@example.com");
    for (const char* gone : {"date_of_offer", "description", "developer_tier", "show_name_on_deal_page"}) {
        EXPECT_FALSE(wizard.contains(gone)) << gone;
    }
}

TEST(AgentModulePayload, ReadsTheBookingIdOnlyAsAPositiveInteger) {
    const struct {
        const char* payload;
        std::optional<qint64> id;
    } cases[] = {
        {R"({"booking_id": 12})", 12},   {R"({"booking_id": "12"})", std::nullopt},
        {R"({"booking_id": 0})", std::nullopt}, {R"({"booking_id": -1})", std::nullopt},
        {R"({"booking_id": 12.5})", std::nullopt}, {R"({})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(agent_modules::bookingId(parsedJson(c.payload).as_object()), c.id) << c.payload;
    }
}

TEST(AgentModulePayload, NamesModulesExactlyAndKnowsEachOnesRight) {
    EXPECT_EQ(agent_modules::moduleName(parsedJson(R"({"module": "crm"})").as_object()), QStringLiteral("crm"));
    // A numeric module name is turned into text, while null gives no name at all.
    EXPECT_EQ(agent_modules::moduleName(parsedJson(R"({"module": 7})").as_object()), QStringLiteral("7"));
    EXPECT_FALSE(agent_modules::moduleName(parsedJson(R"({"module": null})").as_object()));
    // The lookup is case-sensitive: "crm" in another case finds no entry.
    EXPECT_FALSE(agent_modules::entry(QStringLiteral("CRM")));
    // The sizes here and below are pinned, so adding or removing a module or a draft key means
    // changing this test as well.
    EXPECT_EQ(agent_modules::entries().size(), 14);
    // The right has its own name and cannot be derived from the module's.
    EXPECT_EQ(agent_modules::entry(QStringLiteral("buyLeads"))->teamPermission, QLatin1String("lead_store"));
    EXPECT_EQ(agent_modules::entry(QStringLiteral("addDeal"))->kind, AgentModuleKind::addDeal);
    EXPECT_EQ(agent_modules::dealDraftKeys().size(), 23);
}

}  // namespace
