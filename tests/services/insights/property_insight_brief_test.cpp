// The property brief: its fields from a feed, the list parser, the field limits and the saved object.
#include "services/insights/property_insight_brief.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

namespace insight_brief_tests {
namespace {

// Tests the editable brief in both directions: filled from a feed or from defaults, and turned
// into the object that is saved. The areas and types fields hold free text that values() splits
// into clean lists. validate() checks the same text against the limits and answers with error
// texts in the locale's language, where an empty text means the field is valid.
const QLocale kEnglish(QLocale::English);

// The last letter differs from name to name so that none is dropped as a repeat: areas(2) gives
// "aaaaA, aaaaB".
QString areas(int count, int length = 5) {
    QStringList list;
    for (int index = 0; index < count; ++index) {
        list.append(QString(length - 1, QLatin1Char('a')) + QChar(u'A' + index));
    }
    return list.join(QStringLiteral(", "));
}

TEST(InsightBrief, DefaultsWithoutAFeedAndStoredValuesWithOne) {
    const InsightBrief empty = InsightBrief::fromFeed(std::nullopt);
    EXPECT_TRUE(empty.areas.isEmpty());
    EXPECT_EQ(empty.goal, u"balanced");
    EXPECT_TRUE(empty.notifications);
    EXPECT_FALSE(empty.push);

    // property_types is text instead of a list and gives an empty field, and the missing risk
    // falls back to its default. The budget is shown as plain digits without grouping.
    const PropertyInsightFeed feed = PropertyInsightFeed::read(boost::json::parse(R"({"preferences":{
        "preferred_areas":["Marina","JVC"],"property_types":"x","max_budget_aed":1500000,"goal":"growth"},
        "notifications_enabled":false,"push_enabled":true})").as_object());
    const InsightBrief brief = InsightBrief::fromFeed(feed);
    EXPECT_EQ(brief.areas, u"Marina, JVC");
    EXPECT_TRUE(brief.types.isEmpty());
    EXPECT_EQ(brief.budget, u"1500000");
    EXPECT_EQ(brief.goal, u"growth") << "a stored value outside the options is kept";
    EXPECT_EQ(brief.risk, u"balanced");
    EXPECT_FALSE(brief.notifications);
    EXPECT_TRUE(brief.push);
}

TEST(InsightBrief, ValuesSplitAtBothCommasWithoutRepeats) {
    EXPECT_EQ(InsightBrief::values(QStringLiteral("Marina, JVC\u060CMarina , ")), (QStringList{"Marina", "JVC"}));
    EXPECT_TRUE(InsightBrief::values(QStringLiteral(" , ،")).isEmpty());
}

TEST(InsightBrief, FieldLimits) {
    struct Case {
        QString areas;
        QString types;
        QString budget;
        bool areasOk, typesOk, budgetOk;
    };
    // The first two rows mark the edges: ten entries pass and eleven fail, and the budget may
    // reach 1,000,000,000 but not one more. Names may have 120 characters for areas and 80 for
    // types. The fourth row has eleven pieces but only nine different ones, so repeats go before
    // the count. A blank budget is valid, misplaced grouping is not, and Arabic digits are
    // accepted under the English locale too.
    for (const Case& example : {
             Case{areas(10, 120), areas(10, 80), QStringLiteral("1,000,000,000"), true, true, true},
             Case{areas(11), areas(11), QStringLiteral("1,000,000,001"), false, false, false},
             Case{areas(1, 121), areas(1, 81), QStringLiteral("0.5"), false, false, false},
             Case{areas(9) + QStringLiteral(", aaaaA، aaaaB"), QString(), QStringLiteral("  "), true, true, true},
             Case{QString(), QString(), QStringLiteral("1,50,000"), true, true, false},
             Case{QString(), QString(), QStringLiteral("١٬٥٠٠٬٠٠٠"), true, true, true}}) {
        InsightBrief brief;
        brief.areas = example.areas;
        brief.types = example.types;
        brief.budget = example.budget;
        const InsightBriefErrors errors = brief.validate(kEnglish);
        EXPECT_EQ(errors.areas.isEmpty(), example.areasOk) << example.areas.left(40).toStdString();
        EXPECT_EQ(errors.types.isEmpty(), example.typesOk) << example.types.left(40).toStdString();
        EXPECT_EQ(errors.budget.isEmpty(), example.budgetOk) << example.budget.toStdString();
    }
    InsightBrief arabic;
    arabic.budget = QStringLiteral("x");
    EXPECT_EQ(arabic.validate(QLocale(QLocale::Arabic)).budget, u"أدخل ميزانية صالحة بالدرهم.");
}

TEST(InsightBrief, ResultCarriesParsedValuesAndNullForABlankBudget) {
    InsightBrief brief;
    brief.areas = QStringLiteral("Marina، JVC, Marina");
    brief.budget = QStringLiteral("١٬٥٠٠٬٠٠٠");
    brief.setNotifications(true);
    brief.push = true;
    // The budget is written as 1.5E6 because it is stored as a double, which Boost.JSON serialises
    // with an exponent.
    EXPECT_EQ(boost::json::serialize(brief.result()),
              R"({"preferences":{"preferred_areas":["Marina","JVC"],"property_types":[],"max_budget_aed":1.5E6,)"
              R"("goal":"balanced","risk_tolerance":"balanced"},"notifications_enabled":true,"push_enabled":true})");
    brief.budget = QStringLiteral(" ");
    // push was set to true above, yet the result reports push_enabled as false once notifications
    // are off.
    brief.setNotifications(false);
    const boost::json::object blank = brief.result();
    EXPECT_TRUE(blank.at("preferences").at("max_budget_aed").is_null());
    EXPECT_FALSE(blank.at("push_enabled").as_bool());
}

}  // namespace
}  // namespace insight_brief_tests
