// Opportunity feed records and text helpers: tolerant readers, dates, layouts, evidence values and groups.
#include "models/zero/zero_models.h"

#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <gtest/gtest.h>

namespace zero_model_tests {
namespace {

// Checks the opportunity feed's readers and text functions with small JSON literals, from a whole
// feed down to a single evidence value. The record tests build a ZeroFeed or a ZeroOpportunity
// from a parsed object and question it; the text tests pass a parsed value or object and a
// language code to free functions. The current time is handed to the expiry check as an argument,
// so the results do not depend on the day the tests run. Many cases are wrong in type or missing a
// key, since the readers are expected to answer with a default or skip the entry.
boost::json::object object(const char* json) { return json_read::parse(json).as_object(); }
boost::json::value value(const char* json) { return json_read::parse(json); }

const QString en = QStringLiteral("en");
const QString ar = QStringLiteral("ar");

TEST(ZeroFeedRead, KeepsOnlyObjectsWithIdsAndReadsTheCursorRules) {
    // Of the six items only "a" and "b" survive, in their order: the text and the number are no
    // objects, one object has no id and another has an empty one.
    const ZeroFeed feed = ZeroFeed::read(object(
        R"({"ok":true,"items":["text",7,{"kind":"x"},{"id":""},{"id":"a"},{"id":"b"}],"next_cursor":"",)"
        R"("warnings":["w",3],"generated_at":"2025-03-01T10:00:00Z","coverage":{"maps":{"loaded":3,"complete":true}}})"));
    ASSERT_EQ(feed.items.size(), 2);
    EXPECT_EQ(feed.items[0].id(), u"a");
    EXPECT_EQ(feed.items[1].id(), u"b");
    // An empty cursor is still a cursor: it is present and empty, while the number 12 and a
    // missing key further down give none. Code that tests only for emptiness would lose this
    // difference.
    ASSERT_TRUE(feed.nextCursor.has_value());
    EXPECT_TRUE(feed.nextCursor->isEmpty());
    EXPECT_EQ(feed.warnings, QStringList{QStringLiteral("w")});
    ASSERT_TRUE(feed.generatedAt.has_value());
    EXPECT_TRUE(feed.coverage.contains("maps"));

    // A time that cannot be read leaves generatedAt unset, so has_value is enough to tell whether
    // there is one.
    const ZeroFeed numeric = ZeroFeed::read(object(R"({"ok":true,"next_cursor":12,"generated_at":"soon"})"));
    EXPECT_FALSE(numeric.nextCursor.has_value());
    EXPECT_FALSE(numeric.generatedAt.has_value());
    const ZeroFeed bare = ZeroFeed::read(object(R"({"ok":true})"));
    EXPECT_TRUE(bare.items.isEmpty());
    EXPECT_FALSE(bare.nextCursor.has_value());
}

TEST(ZeroOpportunityRead, ScoresAreTruncatedAndClamped) {
    // The scores are kept as JSON source text, so a row can hold a number, a quoted text or null.
    // 130.7 is cut to 130 and then limited to 100, 74.9 becomes 74 and not 75, and the quoted "90"
    // is a text and so counts as 0.
    const struct {
        const char* score;
        int expected;
    } cases[] = {{"130.7", 100}, {"-4", 0}, {"74.9", 74}, {"\"90\"", 0}, {"null", 0}, {"100", 100}, {"12", 12}};
    for (const auto& row : cases) {
        // The joined string lives until the end of this full expression, so the pointer from c_str
        // stays valid while it is parsed.
        const ZeroOpportunity item(object((std::string(R"({"id":"a","score":)") + row.score + "}").c_str()));
        EXPECT_EQ(item.score(), row.expected) << row.score;
    }
}

TEST(ZeroOpportunityRead, DefaultsExpiryAndCategories) {
    const QDateTime now = QDateTime::fromString(QStringLiteral("2025-03-01T12:00:00Z"), Qt::ISODate);
    // A null market reads like a missing one and takes the default "market", which is also why
    // this record matches that filter below.
    const ZeroOpportunity bare(object(R"({"id":"a","market":null})"));
    EXPECT_EQ(bare.market(), u"market");
    EXPECT_EQ(bare.state(), u"active");
    EXPECT_FALSE(bare.saved());
    EXPECT_TRUE(bare.expired(now));  // no expiry time at all
    EXPECT_TRUE(bare.matches(QStringLiteral("market")));

    // The literal true marks the record as expired although its date is a month ahead of now. In
    // the next record the text "true" does not count, so the future date decides.
    const ZeroOpportunity marked(object(R"({"id":"b","expires_at":"2025-04-01T00:00:00Z","expired":true})"));
    EXPECT_TRUE(marked.expired(now));
    const ZeroOpportunity live(object(R"({"id":"c","expires_at":"2025-04-01T00:00:00Z","expired":"true",)"
                                      R"("state":"saved","market":"off_plan","kind":"rental_gap"})"));
    EXPECT_FALSE(live.expired(now));
    EXPECT_TRUE(live.saved());
    EXPECT_TRUE(live.matches(QStringLiteral("off_plan")));
    EXPECT_TRUE(live.matches(QStringLiteral("market")));  // a market-signal kind
    EXPECT_FALSE(live.matches(QStringLiteral("ready")));
    // This kind is no market signal and its market is "deals", so the market filter leaves it out,
    // while "all" still takes it.
    const ZeroOpportunity deal(object(R"({"id":"d","market":"deals","kind":"deal_blocker"})"));
    EXPECT_FALSE(deal.matches(QStringLiteral("market")));
    EXPECT_TRUE(deal.matches(QStringLiteral("all")));
}

TEST(ZeroOpportunityRead, PlaceLabelActionsAndEvidenceSkipWhatIsUnusable) {
    // Name and area are compared trimmed and without regard to case, so the same place is not
    // printed twice; the name's spelling is the one shown.
    EXPECT_EQ(ZeroOpportunity(object(R"({"subject":{"name":"  Marina Gate ","area":"marina gate"}})")).placeLabel(),
              u"Marina Gate");
    // An empty name leaves no separator in front of the area.
    EXPECT_EQ(ZeroOpportunity(object(R"({"subject":{"name":"","area":"Dubai Marina"}})")).placeLabel(),
              u"Dubai Marina");
    EXPECT_EQ(ZeroOpportunity(object(R"({"subject":{"name":"Marina Gate","area":"Dubai Marina"}})")).placeLabel(),
              u"Marina Gate · Dubai Marina");
    // Entries of the wrong type are skipped one by one and the rest of the list is kept; a subject
    // that is a text reads as an empty object.
    const ZeroOpportunity item(object(R"({"actions":["crm",3,"agent"],"evidence":[{"a":1},"x"],"subject":"x"})"));
    EXPECT_EQ(item.actions(), (QStringList{QStringLiteral("crm"), QStringLiteral("agent")}));
    EXPECT_EQ(item.evidence().size(), 1);
    EXPECT_TRUE(item.subject().empty());
}

TEST(ZeroText, LocalizedFallsBackToEnglishAndIgnoresPlainText) {
    EXPECT_EQ(zeroLocalized(value(R"({"en":"Hello"})"), ar), u"Hello");
    // A null translation falls back to English just as a missing one does.
    EXPECT_EQ(zeroLocalized(value(R"({"en":"Hello","ar":null})"), ar), u"Hello");
    EXPECT_EQ(zeroLocalized(value(R"({"en":"Hello","ar":"مرحبا"})"), ar), u"مرحبا");
    // A plain text is not taken as the English wording: only an object with language keys gives
    // text.
    EXPECT_EQ(zeroLocalized(value(R"("Hello")"), en), u"");
    EXPECT_EQ(zeroLocalized(value(R"({"fr":"Salut"})"), en), u"");
}

TEST(ZeroText, DatesKeepTheWrittenDayAndRefuseImpossibleOnes) {
    // The shape is right but the day does not exist, so the date is refused and not rolled over
    // into March.
    EXPECT_EQ(zeroDate(value(R"("2025-02-30")"), en), u"Date unavailable");
    EXPECT_EQ(zeroDate(value(R"("2025-02-30")"), ar), u"التاريخ غير متاح");
    EXPECT_EQ(zeroDate(value(R"("March 5, 2025")"), en), u"Date unavailable");
    EXPECT_EQ(zeroDate(value("null"), en), u"Date unavailable");
    // In a zone four hours ahead of UTC this moment already falls on March 6. The written day is
    // kept, so the result does not depend on the machine's time zone.
    EXPECT_EQ(zeroDate(value(R"("2025-03-05T23:30:00Z")"), en), u"Mar 5, 2025");
    EXPECT_EQ(zeroDate(value(R"("2025-03-05")"), en), u"Mar 5, 2025");
    // Only success is checked here; the exact Arabic wording of the date is left open.
    EXPECT_NE(zeroDate(value(R"("2025-03-05")"), ar), u"التاريخ غير متاح");
}

TEST(ZeroText, LayoutLabels) {
    // A null arabicText skips the Arabic check for that row. Codes are split at "|" and empty
    // parts vanish, so "||villa||unknown" gives two labels. Arabic has separate wordings for one,
    // two, four and eleven bedrooms, hence a row for each. A code without a label of its own, such
    // as "sky_garden", shows its words with a blank for the underscore in both languages.
    const struct {
        const char* codes;
        const char16_t* english;
        const char16_t* arabicText;
    } cases[] = {
        {"2br|1000-1500-sqft|apartment", u"2 bedrooms · 1,000–1,500 sq ft · Apartment", nullptr},
        {"0br", u"Studio", u"استوديو"},
        {"0br|studio", u"Studio · Studio", u"استوديو · استوديو"},
        {"1br", u"1 bedroom", u"غرفة نوم واحدة"},
        {"2br", u"2 bedrooms", u"غرفتا نوم"},
        {"4br", u"4 bedrooms", u"4 غرف نوم"},
        {"11br", u"11 bedrooms", u"11 غرفة نوم"},
        {"under-800-sqft", u"Under 800 sq ft", u"أقل من 800 قدم²"},
        {"||villa||unknown", u"Villa · Unspecified", u"فيلا · غير محدد"},
        {"sky_garden", u"sky garden", u"sky garden"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(zeroLayoutLabel(QString::fromLatin1(row.codes), en), QString::fromUtf16(row.english)) << row.codes;
        if (row.arabicText) {
            EXPECT_EQ(zeroLayoutLabel(QString::fromLatin1(row.codes), ar), QString::fromUtf16(row.arabicText))
                << row.codes;
        }
    }
    // In Arabic the range stands between the Unicode marks U+2066 and U+2069, which isolate it as
    // left-to-right text. Without them the right-to-left line could show the two numbers in
    // swapped order. The unit comes after the closing mark.
    const QString range = zeroLayoutLabel(QStringLiteral("1000-1500-sqft"), ar);
    EXPECT_TRUE(range.startsWith(QChar(0x2066)));
    EXPECT_TRUE(range.endsWith(QStringLiteral("\u2069 قدم²")));
}

TEST(ZeroText, EvidenceValues) {
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":1250000,"unit":"AED"})"), en), u"1,250,000 AED");
    EXPECT_TRUE(zeroEvidenceValue(object(R"({"value":1250000,"unit":"AED"})"), ar).endsWith(u"درهم"));
    // Fractions are rounded to three decimals.
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":3.14159})"), en), u"3.142");
    EXPECT_EQ(zeroEvidenceValue(object(R"({})"), en), u"—");
    // A text shaped like a date is printed as one even without a unit.
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":"2024-06-30"})"), en), u"Jun 30, 2024");
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":"2024-06-31","unit":"date"})"), en), u"Date unavailable");
    // A local time: the date, a blank, then its hour and minute.
    const QString timed = zeroEvidenceValue(object(R"({"value":"2025-03-05T15:07:00"})"), en);
    // The start and the end are checked apart, which leaves open the character between the minutes
    // and "PM".
    EXPECT_TRUE(timed.startsWith(u"Mar 5, 2025 3:07")) << timed.toStdString();
    EXPECT_TRUE(timed.endsWith(u"PM")) << timed.toStdString();
    // A known code has its own wording in each language. The unknown "high_demand" further down
    // only loses its underscore and keeps its unit as given, even for Arabic.
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":"sold_out"})"), en), u"Sold out");
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":"selling"})"), ar), u"قيد البيع حسب المصدر");
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":"high_demand","unit":"level"})"), ar), u"high demand level");
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":true})"), en), u"true");
    // section drops everything before the first blank, so only the translated unit is compared and
    // not the way the number is written.
    EXPECT_EQ(zeroEvidenceValue(object(R"({"value":42,"unit":"transactions"})"), ar).section(u' ', 1), u"معاملة");
}

TEST(ZeroText, PeriodsAndSourceLines) {
    // The end is exclusive, so the last day shown is the one before it: February 1 gives January
    // 31.
    EXPECT_EQ(zeroPeriod(value(R"({"start":"2025-01-01T00:00:00Z","end_exclusive":"2025-02-01T00:00:00Z"})"), en),
              u"Jan 1, 2025 – Jan 31, 2025");
    // When the start equals the exclusive end the period holds no day, and the text is empty, as
    // it is when the end is missing.
    EXPECT_EQ(zeroPeriod(value(R"({"start":"2025-01-01T00:00:00Z","end_exclusive":"2025-01-01T00:00:00Z"})"), en),
              u"");
    EXPECT_EQ(zeroPeriod(value(R"({"start":"2025-01-01T00:00:00Z"})"), en), u"");
    EXPECT_EQ(zeroSourceSummary(object(R"({"source":"DLD","verification":"recorded","as_of":"2025-03-05",)"
                                       R"("period":{"start":"2025-01-01T00:00:00Z","end_exclusive":"2025-02-01T00:00:00Z"}})"),
                                en),
              u"DLD · Source recorded · As of Mar 5, 2025 · Period: Jan 1, 2025 – Jan 31, 2025");
    // A missing source is left out but a missing verification reads "Unverified". A date that is
    // present but unreadable still gets its "As of" part, while the next case has no date and no
    // such part.
    EXPECT_EQ(zeroSourceSummary(object(R"({"as_of":"bad"})"), en), u"Unverified · As of Date unavailable");
    EXPECT_EQ(zeroSourceSummary(object(R"({"verification":"validated_publication"})"), ar), u"منشور مالي معتمد");
}

TEST(ZeroText, EvidenceGroupsIgnoreLabelValueAndAddress) {
    // The first and third entries differ only in label, value and address, so they share a group.
    // The second has another date and the fourth a layout, and each of these starts its own.
    const QList<boost::json::object> items{
        object(R"({"source":"DLD","as_of":"2025-01-01","label":{"en":"a"},"source_url":"https://one"})"),
        object(R"({"source":"DLD","as_of":"2025-02-01"})"),
        object(R"({"source":"DLD","as_of":"2025-01-01","value":5,"source_url":"https://two"})"),
        object(R"({"source":"DLD","as_of":"2025-01-01","layout":"2br"})"),
    };
    const auto groups = zeroEvidenceGroups(items);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].size(), 2);
    // The third entry joins the first group although another group's entry stands between them, so
    // grouping is not limited to neighbours. Groups come in the order of their first entry.
    EXPECT_EQ(groups[0][1], items[2]);
    EXPECT_EQ(groups[1][0], items[1]);
    EXPECT_EQ(groups[2][0], items[3]);
}

TEST(ZeroText, CautionFollowsHistoricalEvidence) {
    // Only the literal true selects the historical wording; the text "yes" in the next case gets
    // the ordinary caution.
    EXPECT_TRUE(zeroEvidenceCaution(ZeroOpportunity(object(R"({"historical":true})")), en)
                    .startsWith(u"Historical market evidence"));
    EXPECT_TRUE(zeroEvidenceCaution(ZeroOpportunity(object(R"({"historical":"yes"})")), ar).startsWith(u"تحقق"));
}

}  // namespace
}  // namespace zero_model_tests
