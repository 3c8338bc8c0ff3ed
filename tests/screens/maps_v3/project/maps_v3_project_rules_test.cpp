// The project page's rules without a window: record lists, amounts, summaries, the header's and grids'
// sizes, dates and coordinates, contact links, the intelligence entries and the payment plans.
#include "locale/app_language.h"
#include "models/maps_v3/maps_v3_project.h"
#include "screens/maps_v3/project/maps_v3_project_kit.h"
#include "screens/maps_v3/project/maps_v3_project_rules.h"
#include "screens/maps_v3/project/maps_v3_project_values.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace project_rules_test {

using namespace maps_v3_project_sheet;
namespace rules = maps_v3_project_rules;

// The object is returned by value. Tests that take if_contains pointers therefore keep it in a
// local first, since pointers into a temporary would dangle at the end of the statement.
boost::json::object object(std::string_view text) {
    return boost::json::parse(text).as_object();
}

// Goes through the same fromJson as a real answer, so a test states a record as JSON and leaves
// out the fields that should count as missing.
MapsV3Project recordOf(std::string_view text) {
    return MapsV3Project::fromJson(object(text));
}

// The language is shared by the whole application, so the destructor puts it back even when an
// ASSERT leaves the test early. It sets English and not the earlier language, so the tests must
// start in English and two of these scopes must not be nested.
struct ArabicScope {
    ArabicScope() { app_language::set(u"ar"); }
    ~ArabicScope() { app_language::set(u"en"); }
};

}  // namespace project_rules_test

using namespace project_rules_test;

TEST(MapsV3ProjectValues, RecordsComeFromTheFirstKeyHoldingAList) {
    struct Case {
        const char* json;
        std::size_t count;
    };
    const Case cases[] = {
        // "items" is text: "contacts" decides; only its map counts.
        {R"({"items":"x","contacts":[{"name":"A"},3]})", 1},
        // An empty "items" list ends the search, even though "contacts" holds rows.
        {R"({"items":[],"contacts":[{"name":"A"}]})", 0},
        // A list without maps ends the search too.
        {R"({"items":[1,"two"],"contacts":[{"name":"A"}]})", 0},
        {R"({"other":[{"name":"A"}]})", 0},
        {R"({"items":[{"a":1},null,{"b":2}]})", 2},
    };
    for (const Case& c : cases) {
        // The keys are tried in the order given here, not in the order they stand in the JSON. A
        // key that holds no list is passed over, and when none holds one the result is empty.
        EXPECT_EQ(mapsV3Records(object(c.json), {"items", "contacts"}).size(), c.count) << c.json;
    }
    const auto records = mapsV3Records(object(R"({"items":"x","contacts":[{"name":"A"},3]})"), {"items", "contacts"});
    // The count alone would also fit if the 3 had been kept and the map dropped, so the surviving
    // row is checked by its content.
    EXPECT_EQ(records.front().at("name").as_string(), "A");
}

TEST(MapsV3ProjectValues, AmountsAreGroupedWithAtMostTwoDecimals) {
    const auto value = object(R"({"text":"2500000.5","whole":1850000,"round":1200.456,"word":"soon","zero":"0"})");
    // An amount may come as text or as a number. A single decimal stays single: ".5" is not padded
    // to ".50".
    EXPECT_EQ(aed(value.if_contains("text")), QStringLiteral("AED 2,500,000.5"));
    EXPECT_EQ(aed(value.if_contains("whole")), QStringLiteral("AED 1,850,000"));
    EXPECT_EQ(aed(value.if_contains("round")), QStringLiteral("AED 1,200.46"));
    // Zero is a recorded amount and must not be mistaken for a missing one, even when it is
    // written as text.
    EXPECT_EQ(aed(value.if_contains("zero")), QStringLiteral("AED 0"));
    EXPECT_EQ(aed(value.if_contains("word")), QStringLiteral("Not recorded"));
    // if_contains gives a null pointer for a key that is not there, and aed takes that as not
    // recorded, the same as the text "soon".
    EXPECT_EQ(aed(value.if_contains("missing")), QStringLiteral("Not recorded"));
    // Rounding has to come before grouping: 999.999 becomes 1000.00, the empty decimals fall away
    // and the separator goes in. Grouping the whole part first would miss it, as 999 has none.
    EXPECT_EQ(groupedNumber(999.999), QStringLiteral("1,000"));
}

TEST(MapsV3ProjectValues, SummariesDropPlaceholderParts) {
    const auto value = object(R"({"a":"10% booking|none|60% on handover","b":" n/a ","c":"| |"})");
    // The text is split at "|", the part "none" is dropped and the other two are joined with a
    // middle dot.
    EXPECT_EQ(mapsV3Summary(value.if_contains("a")), QStringLiteral("10% booking · 60% on handover"));
    // The whole value is a placeholder once trimmed, so there is no summary at all. This differs
    // from the next case, "| |", which is no placeholder itself: its parts are all blank, so the
    // result is present but empty.
    EXPECT_EQ(mapsV3Summary(value.if_contains("b")), std::nullopt);
    EXPECT_EQ(mapsV3Summary(value.if_contains("c")), QString());
    EXPECT_EQ(mapsV3Summary(value.if_contains("missing")), std::nullopt);
}

TEST(MapsV3ProjectValues, HeaderAndGridsFollowWidthAndTextScale) {
    // Text scale 2 on a page 500 px wide: the compact hero, and tabs 74 px high.
    EXPECT_TRUE(compactHero(500, 2));
    // Growing by 170 per step of text scale from 222 would give 392 here, but the compact hero
    // stands at 340.
    EXPECT_EQ(heroHeight(500, 2), 340);
    EXPECT_EQ(tabHeight(2), 74);
    EXPECT_EQ(tabHeight(1), 52);
    // The tabs grow by 22 px for each step of scale above 1, from 52. Scale 5 would give 140, so
    // 96 shows the growth stopping at 52 + 2 × 22.
    EXPECT_EQ(tabHeight(5), 96);
    EXPECT_FALSE(compactHero(600, 2));
    EXPECT_EQ(heroHeight(1200, 1), 282);
    // The wide hero grows by 90 px per step: 282 + 0.5 × 90 = 327. At scale 3 it would reach 462,
    // but it stops at 372, one full step.
    EXPECT_EQ(heroHeight(1200, 1.5), 327);
    EXPECT_EQ(heroHeight(1200, 3), 372);
    EXPECT_EQ(heroHeight(500, 1), 222);
    EXPECT_EQ(heroHeight(500, 1.5), 307);
    // Just below the compact hero, both in width and in scale, the height still follows the
    // growing formula: 222 + 117.3 = 339.3, so it meets the 340 above without a visible jump.
    EXPECT_EQ(heroHeight(599, 1.69), 222 + 170 * 0.69);
    EXPECT_EQ(factColumns(600, 1), 3);
    EXPECT_EQ(factColumns(599, 1), 2);
    // Larger text costs columns as a narrower page does: 400 px at scale 1.6 gets one column, the
    // same as 299 px at scale 1.
    EXPECT_EQ(factColumns(400, 1.6), 1);
    EXPECT_EQ(factColumns(299, 1), 1);
    EXPECT_EQ(keyFactColumns(950), 4);
    EXPECT_EQ(keyFactColumns(650), 2);
    EXPECT_EQ(keyFactColumns(599), 1);
    // The gap is taken off before dividing: (650 - 10) / 2 = 320.
    EXPECT_EQ(cellWidth(650, 2, 10), 320);
}

TEST(MapsV3ProjectValues, KeyFactsGridLaysOutByWidth) {
    MapsV3Grid grid(&keyFactColumns, 10);
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QWidget;
        // A fixed height makes the rows predictable: the second row starts at 40 + 10 = 50.
        cell->setFixedHeight(40);
        grid.addCell(cell);
    }
    // Qt holds back the resize event of a widget that is not shown, so the grid is shown first and
    // each resize below lays out the cells at once.
    grid.show();
    // No parent layout asks for heightForWidth here, so the test passes the height itself.
    grid.resize(650, grid.heightForWidth(650));
    const auto& cells = grid.cells();
    EXPECT_EQ(cells[0]->y(), cells[1]->y());
    EXPECT_EQ(cells[2]->y(), cells[3]->y());
    EXPECT_EQ(cells[2]->y(), 50);
    EXPECT_EQ(cells[1]->width(), 320);
    grid.resize(950, grid.heightForWidth(950));
    EXPECT_EQ(cells[3]->y(), 0);
    // At 950 px all four cells fit in one row, so the height is that of a single cell, with no gap
    // added below it.
    EXPECT_EQ(grid.height(), 40);
}

TEST(MapsV3ProjectValues, HandoverIsTheCalendarDayAsWritten) {
    // Midnight in Dubai is the evening before in UTC: the day written wins in every zone.
    const MapsV3Project written = recordOf(R"({"id":"p","name":"P","handoverDate":"2027-03-01T00:00:00+04:00"})");
    // In UTC this moment is 20:00 on 28 February, so a conversion to UTC would print "Feb 28,
    // 2027".
    EXPECT_EQ(handoverText(written, QStringLiteral("en")), QStringLiteral("Mar 1, 2027"));
    const MapsV3Project none = recordOf(R"({"id":"p","name":"P"})");
    EXPECT_EQ(handoverText(none, QStringLiteral("en")), QStringLiteral("Not recorded"));
    const QString arabic = shortDate(QDate(2027, 3, 1), QStringLiteral("ar"));
    // Only the year in Western digits is fixed for Arabic; the rest of the text is left open. A
    // failure prints the whole text.
    EXPECT_TRUE(arabic.contains(QStringLiteral("2027"))) << arabic.toStdString();
}

TEST(MapsV3ProjectValues, CoordinatesAreTheShortestExactText) {
    EXPECT_EQ(coordinateText(25.2), QStringLiteral("25.2"));
    EXPECT_EQ(coordinateText(55.27), QStringLiteral("55.27"));
    // A whole number keeps one decimal, so it still reads as a coordinate.
    EXPECT_EQ(coordinateText(25.0), QStringLiteral("25.0"));
    // All 13 decimals survive, so the text is not cut to a fixed precision, while 55.27 above
    // shows no trailing digits from its binary value.
    EXPECT_EQ(coordinateText(-0.1234567890123), QStringLiteral("-0.1234567890123"));
}

TEST(MapsV3ProjectRules, ContactLinksFollowTheirRules) {
    const auto answer = object(R"({"kind":"seller","items":[
        {"email":"sales@x.example"},
        {"name":" Omar ","kind":"qova","source":"zeltoai","zeltoId":"ZLT-00A1B2C3D4E5F607","qovaId":"QV-1",
         "whatsapp":"+971 55 010 20 30","phone":"+97145550101","profileUrl":"https://zelto.ae/agents/omar",
         "languages":["English","Arabic"],"title":"Agent"},
        {"name":"Http","kind":"agent","source":"zeltoai","profileUrl":"http://zelto.ae/agents/x","whatsapp":"  "},
        {"name":"Other host","source":"zeltoai","profileUrl":"https://evil.example/agents/x","whatsapp":"on request"},
        {"name":"Not directory","source":"crm","profileUrl":"https://zelto.ae/agents/y","zeltoId":"ZLT-1"}]})");
    // Both hosts are passed in: the first builds the click-to-chat links, the second is the one
    // host a profile link may point to.
    const rules::ContactsView view = rules::contactsView(answer, QStringLiteral("wa.me"), QStringLiteral("zelto.ae"));
    ASSERT_EQ(view.contacts.size(), 5U);
    // No name, the answer's kind "seller", only an e-mail: "Contact", "Non-QOVA" and one link.
    const rules::ContactCard& first = view.contacts[0];
    EXPECT_EQ(first.name, QStringLiteral("Contact"));
    EXPECT_EQ(first.chip, QStringLiteral("Non-QOVA"));
    EXPECT_EQ(first.email->toString(), QStringLiteral("mailto:sales@x.example"));
    EXPECT_FALSE(first.call || first.whatsApp || first.profile);
    const rules::ContactCard& omar = view.contacts[1];
    EXPECT_EQ(omar.name, QStringLiteral("Omar"));
    EXPECT_EQ(omar.chip, QStringLiteral("QOVA"));
    // The chat link keeps the digits only: "+971 55 010 20 30" becomes 971550102030. The telephone
    // link below keeps its plus sign.
    EXPECT_EQ(omar.whatsApp->toString(), QStringLiteral("https://wa.me/971550102030"));
    EXPECT_EQ(omar.call->toString(), QStringLiteral("tel:+97145550101"));
    EXPECT_EQ(omar.profile->toString(), QStringLiteral("https://zelto.ae/agents/omar"));
    // The contact has both a zeltoId and a qovaId, and the qovaId is the one shown.
    EXPECT_EQ(omar.directoryId, QStringLiteral("QV-1"));
    EXPECT_EQ(omar.languages, QStringLiteral("English · Arabic"));
    // Plain http, another host, or a contact outside the directory: no profile button.
    EXPECT_FALSE(view.contacts[2].profile);
    // A blank number counts as none and gives no link, unlike the text "on request" of the next
    // contact.
    EXPECT_FALSE(view.contacts[2].whatsApp);
    // The contact's own kind "agent" wins over the answer's "seller", which would have given
    // "Non-QOVA". It has no chip of its own, so the chip is empty.
    EXPECT_EQ(view.contacts[2].chip, QString());
    EXPECT_FALSE(view.contacts[3].profile);
    // A number written without digits is still display text: the click-to-chat address with no digits after it.
    ASSERT_TRUE(view.contacts[3].whatsApp);
    EXPECT_EQ(view.contacts[3].whatsApp->toString(), QStringLiteral("https://wa.me/"));
    EXPECT_FALSE(view.contacts[4].profile);
    EXPECT_FALSE(view.contacts[4].directoryId);
    EXPECT_FALSE(view.notice);
}

TEST(MapsV3ProjectRules, ContactsNoticeIsTranslatedAndMayOfferRetry) {
    // The scope has to open before the view is built, because the notice is translated during that
    // call and then kept as text.
    ArabicScope arabic;
    const rules::ContactsView view = rules::contactsView(
        object(R"({"items":[],"qova_retry":true,
                  "qova_notice":"Official QOVA contacts are temporarily unavailable. Other project contacts are shown."})"),
        QStringLiteral("wa.me"), QStringLiteral("zelto.ae"));
    EXPECT_TRUE(view.contacts.empty());
    // The notice and the retry do not depend on the list: both are kept although there are no
    // contacts.
    EXPECT_TRUE(view.retry);
    EXPECT_EQ(view.notice, QStringLiteral("جهات اتصال QOVA الرسمية غير متاحة مؤقتاً. تظهر جهات اتصال المشروع الأخرى."));
}

TEST(MapsV3ProjectRules, IntelligenceEntriesAndSaleCards) {
    const rules::IntelligenceView empty = rules::intelligenceView(object(R"({"status":"available"})"));
    EXPECT_EQ(empty.entryCount(), 1);
    // The answer has no "availability", so "status" is read instead. The fuller answer below gives
    // "availability" and is read from there, trimmed.
    EXPECT_EQ(empty.availability, QStringLiteral("available"));
    EXPECT_FALSE(empty.period);
    EXPECT_FALSE(empty.scoreReason);
    EXPECT_EQ(empty.salesLine, QStringLiteral("No exact project sales in the connected source period. This does not mean no sales occurred."));
    {
        ArabicScope arabic;
        EXPECT_EQ(rules::intelligenceView(object(R"({"status":"available"})")).availability, QStringLiteral("متاح"));
        EXPECT_EQ(rules::intelligenceView(object("{}")).availability, QStringLiteral("unavailable"));
    }
    const rules::IntelligenceView full = rules::intelligenceView(object(R"({"availability":" limited ",
        "projectSales":[{"valueAed":1850000,"date":"2026-05-01","unitType":"Apartment","bedrooms":"2","pricePerSqftAed":"1200.5"},{},{}],
        "areaSales":[{},{}],"sourcePeriod":{"latestDate":"2026-11-30"},"scoreReason":" Few sales "})"));
    EXPECT_EQ(full.entryCount(), 7);
    EXPECT_EQ(full.availability, QStringLiteral("limited"));
    // The two empty records count as well, so the line says 3 although only one sale has any
    // details.
    EXPECT_EQ(full.salesLine, QStringLiteral("3 project sale records in the connected period"));
    EXPECT_EQ(full.period, QStringLiteral("2026-11-30"));
    EXPECT_EQ(full.scoreReason, QStringLiteral("Few sales"));
    EXPECT_EQ(full.projectSales[0].title, QStringLiteral("AED 1,850,000"));
    // The parts are joined in a fixed order, and numbers sent as text are accepted: "1200.5"
    // becomes AED 1,200.5 per square foot.
    EXPECT_EQ(full.projectSales[0].subtitle, QStringLiteral("2026-05-01 · Apartment · 2 · AED 1,200.5/ft²"));
    EXPECT_EQ(full.projectSales[1].title, QStringLiteral("Not recorded"));
    // Missing parts are left out instead of being named one by one, so a sale without details has
    // an empty subtitle and only its title says "Not recorded".
    EXPECT_EQ(full.projectSales[1].subtitle, QString());
}

TEST(MapsV3ProjectRules, PaymentSummaryPlansAndInstalments) {
    const MapsV3Project withSummary = recordOf(R"({"id":"p","name":"P","paymentPlanSummary":"60/40|post handover"})");
    const MapsV3Project without = recordOf(R"({"id":"p","name":"P"})");
    const rules::PaymentView summaryOnly = rules::paymentView(
        object(R"({"summary":"10% on booking | 50% during construction | 40% on handover"})"), without);
    EXPECT_EQ(summaryOnly.summary, QStringLiteral("10% on booking · 50% during construction · 40% on handover"));
    EXPECT_TRUE(summaryOnly.plans.empty());
    // A summary alone is enough for the view to count as filled, even without plans.
    EXPECT_FALSE(summaryOnly.empty());
    // No "summary" (or null): the record's; "n/a": none even though the record has one.
    EXPECT_EQ(rules::paymentView(object("{}"), withSummary).summary, QStringLiteral("60/40 · post handover"));
    EXPECT_EQ(rules::paymentView(object(R"({"summary":null})"), withSummary).summary, QStringLiteral("60/40 · post handover"));
    EXPECT_FALSE(rules::paymentView(object(R"({"summary":"n/a"})"), withSummary).summary);
    EXPECT_TRUE(rules::paymentView(object("{}"), without).empty());

    const auto plans = object(R"({"paymentPlans":[
        {"postHandover":false,"items":[{},{"description":"x"},{"name":"Handover"}]},
        {"name":"Cash","description":" Full ","postHandover":"true"}]})");
    const rules::PaymentView view = rules::paymentView(plans, without);
    ASSERT_EQ(view.plans.size(), 2U);
    EXPECT_EQ(view.plans[0].name, QStringLiteral("Payment plan"));
    // false is an answer and gives a line of its own, so it must be told apart from a missing
    // value.
    EXPECT_EQ(view.plans[0].postHandover, QStringLiteral("Post-handover: No"));
    ASSERT_EQ(view.plans[0].instalments.size(), 3U);
    // Instalments without a name are numbered by their place in the list, from 1. The second has
    // only a description, so it is numbered too, while the third keeps its own name.
    EXPECT_EQ(view.plans[0].instalments[0].name, QStringLiteral("Installment 1"));
    EXPECT_EQ(view.plans[0].instalments[1].name, QStringLiteral("Installment 2"));
    EXPECT_EQ(view.plans[0].instalments[2].name, QStringLiteral("Handover"));
    EXPECT_EQ(view.plans[1].description, QStringLiteral("Full"));
    // Here "true" is text and not a boolean, so it is not read as an answer and no line appears.
    EXPECT_FALSE(view.plans[1].postHandover);
    // The scope opens only now, after the English checks. The same plans are then read again,
    // since the default names are fixed in the language in force when the view is built.
    ArabicScope arabic;
    const rules::PaymentView arabicView = rules::paymentView(plans, without);
    EXPECT_EQ(arabicView.plans[0].instalments[0].name, QStringLiteral("دفعة 1"));
    EXPECT_EQ(arabicView.plans[0].postHandover, QStringLiteral("بعد التسليم: لا"));
}
