// Property insight records and helpers: the feed's filter and flags, localised texts, evidence values,
// dates and typed budgets.
#include "models/insights/property_insight_models.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

using namespace property_insight_models;

namespace insight_model_tests {
namespace {

// A fixed moment in UTC stands in for the clock, so the expiry results don't depend on when the
// tests run.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-12-18T10:00:00Z"), Qt::ISODate);

// The root must be an object; as_object throws on anything else.
boost::json::object parsed(const char* text) {
    return boost::json::parse(text).as_object();
}

TEST(PropertyInsightFeed, KeepsOnlyInsightsWithAnIdThatHaveNotExpired) {
    // Three rules meet in this list. Entries that aren't objects or have an empty id are dropped,
    // an expiry at or before a past moment drops its insight, and a date that can't be read ("b")
    // or is missing ("c") counts as no expiry. For "d" the offset decides: 13:59:59 at +04:00 is
    // 09:59:59 UTC, just before kNow.
    const auto feed = PropertyInsightFeed::read(parsed(R"({
        "items": [{"id": ""}, {"id": "a", "expires_at": "2026-12-18T09:59:59Z"}, 7, "x",
                  {"id": "b", "expires_at": "not a date"}, {"id": "c"},
                  {"id": "d", "expires_at": "2026-12-18T13:59:59.123456+04:00"},
                  {"id": "e", "expires_at": "2026-12-18T10:00:01.5+00:00"}],
        "notifications_enabled": "true", "push_enabled": true})"), kNow);
    // Microseconds and a zone offset are read too: "d" ended a second ago, "e" ends in a second and a half.
    ASSERT_EQ(feed.items.size(), 3);
    // The survivors keep the order of the answer.
    EXPECT_EQ(feed.items[0].id(), u"b");
    EXPECT_EQ(feed.items[1].id(), u"c");
    EXPECT_EQ(feed.items[2].id(), u"e");
    // A missing status reads "idle", which isn't a pending one.
    EXPECT_EQ(feed.status, u"idle");
    EXPECT_FALSE(feed.pending());
    // Only a JSON boolean switches a flag on; the text "true" leaves it off.
    EXPECT_FALSE(feed.notificationsEnabled);
    EXPECT_TRUE(feed.pushEnabled);
    EXPECT_TRUE(feed.preferences.empty());
}

TEST(PropertyInsightFeed, PendingOnlyWhileQueuedOrGenerating) {
    for (const auto& [status, pending] : std::initializer_list<std::pair<const char*, bool>>{
             {"queued", true}, {"generating", true}, {"ready", false}, {"unavailable", false}, {"odd", false}}) {
        // The wrongly typed list and preferences must not spoil the status, which is still read.
        boost::json::object answer{{"status", status}, {"items", "not a list"}, {"preferences", 3}};
        const auto feed = PropertyInsightFeed::read(answer, kNow);
        EXPECT_EQ(feed.pending(), pending) << status;
        // An unknown status such as "odd" is kept as it came and simply isn't pending.
        EXPECT_EQ(feed.status, QString::fromUtf8(status));
        EXPECT_TRUE(feed.items.isEmpty());
    }
}

TEST(PropertyInsight, GettersReadTheRawObjectTolerantly) {
    const PropertyInsight insight(parsed(R"({
        "id": "i1", "revision": 4, "kind": "price_risk",
        "subject": {"name": "Marina Gate", "area": "Dubai Marina"},
        "title": {"en": "Cheaper nearby", "ar": "أرخص بالقرب"}, "summary": {"fr": "Bonjour"},
        "analysis": {"reason": "Plain reason"},
        "evidence": [{"value": 1}, "skip"], "alternatives": {"not": "a list"}, "history": [{"date": "2026-01-01"}]})"));
    // The JSON has the number 4; the getter gives its text form.
    EXPECT_EQ(insight.revision(), u"4");
    EXPECT_TRUE(insight.risk());
    EXPECT_EQ(insight.confidence(), u"limited");
    EXPECT_EQ(insight.contextLabel(), u"Marina Gate · Dubai Marina");
    EXPECT_EQ(insight.title(QLocale(QLocale::Arabic)), u"أرخص بالقرب");
    // A language that wasn't supplied falls back to English.
    EXPECT_EQ(insight.title(QLocale(QLocale::German)), u"Cheaper nearby");
    // The fallback goes to English only. The summary has just a French text, so English gets an
    // empty one and not the French.
    EXPECT_EQ(insight.summary(QLocale(QLocale::English)), u"");
    // A plain text in place of a language map is returned as it is.
    EXPECT_EQ(insight.analysis(QLocale(QLocale::English), "reason"), u"Plain reason");
    EXPECT_TRUE(insight.analyzed());
    // The entry that isn't an object is left out, and the object given for alternatives on the
    // next line counts as an empty list.
    EXPECT_EQ(insight.evidence().size(), 1);
    EXPECT_TRUE(insight.alternatives().isEmpty());
    EXPECT_EQ(insight.history().size(), 1);
    // Without an expiry date an insight doesn't expire.
    EXPECT_FALSE(insight.expired(kNow));

    const PropertyInsight same(parsed(R"({"subject": {"name": "Palm", "area": "Palm"}, "analysis": {}})"));
    // Name and area are equal here, so the label shows the text once instead of "Palm · Palm".
    EXPECT_EQ(same.contextLabel(), u"Palm");
    // An analysis object must hold something to count; an empty one is the same as none.
    EXPECT_FALSE(same.analyzed());
    EXPECT_EQ(same.id(), u"");
    EXPECT_EQ(PropertyInsight(parsed(R"({"subject": "x"})")).name(), u"");
}

TEST(InsightValue, FormatsWithGroupingAndUnit) {
    const QLocale english(QLocale::English);
    // The value may be a number or a numeric text. At most two decimals are kept and trailing
    // zeros go: 3.14159 gives 3.14 and 2.0 gives 2. A percent sign follows directly, other units
    // after a space. Without a usable number the dash stands alone, with no unit.
    for (const auto& [row, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"value": 1250000, "unit": "AED"})", "1,250,000 AED"},
             {R"({"value": "1250000", "unit": "AED"})", "1,250,000 AED"},
             {R"({"value": 12.5, "unit": "%"})", "12.5%"},
             {R"({"value": 3.14159})", "3.14"},
             {R"({"value": 2.0, "unit": ""})", "2"},
             {R"({"value": "n/a", "unit": "AED"})", "—"},
             {R"({"unit": "AED"})", "—"},
             {R"({"value": null})", "—"}}) {
        EXPECT_EQ(insightValue(english, parsed(row)), QString::fromUtf8(expected)) << row;
    }
    // Digits and separators come from Qt's locale data, so the test asks only for some text and
    // not for an exact one.
    EXPECT_FALSE(insightValue(QLocale(QLocale::Arabic), parsed(R"({"value": 1250000})")).isEmpty());
}

TEST(InsightDate, AbbreviatedMonthOrNotSupplied) {
    const boost::json::value date("2026-03-05T12:00:00");
    EXPECT_EQ(insightDate(QLocale(QLocale::English), date), u"Mar 5, 2026");
    EXPECT_NE(insightDate(QLocale(QLocale::Arabic), date), insightDate(QLocale(QLocale::English), date));
    // An unreadable date gives the label in the reader's language, never the raw text. Null is
    // treated the same way.
    EXPECT_EQ(insightDate(QLocale(QLocale::English), boost::json::value("yesterday")), u"Not supplied");
    EXPECT_EQ(insightDate(QLocale(QLocale::Arabic), boost::json::value(nullptr)), u"غير وارد");
}

TEST(InsightBudgetNumber, ReadsWellFormedAmountsOnly) {
    // Arabic-Indic and Persian digits are read along with their own group and decimal marks.
    // Groups must be of three digits, so "1,25,000" is refused although it would make a number
    // without its commas. Outer spaces are trimmed, but the whole text must then be an amount: a
    // stray comma, a currency or letters give no value instead of a partly read one.
    for (const auto& [typed, expected] : std::initializer_list<std::pair<const char*, std::optional<double>>>{
             {"١٬٢٥٠٬٠٠٠", 1250000.0},
             {"۲۵۰۰۰۰۰", 2500000.0},
             {"١٢٥٠٠٠٠٫٥", 1250000.5},
             {"1,25,000", std::nullopt},
             {"2,500,000.50", 2500000.5},
             {"  2500000 ", 2500000.0},
             {"", std::nullopt},
             {"1,000,", std::nullopt},
             {",100", std::nullopt},
             {"12ab", std::nullopt},
             {"AED 100", std::nullopt}}) {
        EXPECT_EQ(insightBudgetNumber(QString::fromUtf8(typed)), expected) << typed;
    }
}

}  // namespace
}  // namespace insight_model_tests
