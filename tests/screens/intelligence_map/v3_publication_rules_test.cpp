// What the performance panel and the publication view show of a publication: the row and growth period
// chosen, tile colours, the period line, the tile columns, the explanation cards of every status, the
// record period filter and its cut-off, the count line and the amount rows of a record.
#include "screens/intelligence_map/sheets/v3_publication_rules.h"

#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

namespace {

// The locales are fixed so that the expected texts do not depend on the machine's settings.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kArabic(QLocale::Arabic);

// The texts are spliced in as they stand: extra sits between two members, so it must end in its
// own comma, while layouts is a comma-separated list with none at the end. scope goes both into
// the JSON and to the constructor, so the two agree. status is passed apart from the body, which
// stays the same for a 503 as for a 200.
IntelligenceV3Publication publicationOf(const std::string& layouts, const std::string& extra = {},
                                        int status = 200, const char* scope = "building") {
    const std::string json = std::string("{\"status\":\"validated\",\"snapshotVersion\":\"s1\",\"asOfDate\":\"2024-12-31\",") +
                             "\"scope\":{\"type\":\"" + scope + "\",\"id\":\"b1\"}," + extra + "\"layouts\":[" + layouts + "]}";
    return IntelligenceV3Publication(json_read::parse(json).as_object(), QString::fromLatin1(scope), QStringLiteral("b1"), status);
}

// A verified row over 2024 with the given figures.
std::string row(const char* key, const std::string& figures) {
    // The end is exclusive: 2025-01-01 makes December 2024 the last month covered, which the
    // period line shows as "Jan 2024 – Dec 2024".
    return std::string("{\"key\":\"") + key + "\",\"period\":{\"start\":\"2024-01-01\",\"endExclusive\":\"2025-01-01\"}," + figures + "}";
}

// Eight sales are above the five that a median needs to be shown.
const std::string kSales = "\"sales\":{\"count\":8,\"medianPriceAED\":1000000}";
// The two medians differ, 70,000 for all rents and 72,000 for new ones, so a test can tell which
// of them a tile took.
const std::string kRents = "\"rentals\":{\"all\":{\"count\":6,\"medianAnnualRentAED\":70000},\"new\":{\"count\":6,\"medianAnnualRentAED\":72000}}";

TEST(V3PerformanceRules, ChoosesTheRowWithAYieldAndTheFirstGrowthPeriodPublished) {
    ManualClock clock;
    // The clock is declared first because the override refers to it; locals are destroyed in
    // reverse order, so the override ends before its clock does.
    ScopedClockOverride over(clock);
    // The first row has two sales and no returns, the second a yield and growth for 3y alone.
    // Choosing simply the first row would therefore fail the layoutKey check below.
    const IntelligenceV3Publication publication = publicationOf(
        row("apartment|1br", "\"sales\":{\"count\":2}") + "," +
        row("apartment|2br", kSales + "," + kRents + ",\"returns\":{\"grossYieldPct\":7,\"appreciationPct\":{\"3y\":12.5},\"appreciationCounts\":{\"3y\":4}}"));
    // 1y is asked for but not published, so the model has to move on to 3y.
    const V3PerformanceModel model = v3_performance::build(kEnglish, publication, std::nullopt, QStringLiteral("1y"), 600, 1);
    ASSERT_TRUE(model.shown);
    EXPECT_EQ(model.layoutKey, QStringLiteral("apartment|2br"));
    // The period line has parts joined by " · "; just the first is compared, which leaves the rest
    // of the line free to change.
    EXPECT_EQ(model.periodLine.section(QStringLiteral(" · "), 0, 0), QStringLiteral("Jan 2024 – Dec 2024"));
    ASSERT_EQ(model.chips.size(), 3u);
    // The 1y chip stays in the row, disabled, although no growth is published for it; the
    // selection moves to the 3y chip beside it.
    EXPECT_FALSE(model.chips[0].enabled);
    EXPECT_TRUE(model.chips[1].selected);
    EXPECT_EQ(model.chips[1].label, QStringLiteral("3Y"));
    EXPECT_EQ(model.growth.value, QStringLiteral("12.5%"));
    EXPECT_EQ(model.yield.value, QStringLiteral("7%"));
    EXPECT_EQ(model.yield.colour, kV3Gain);
    EXPECT_EQ(model.counts, QStringLiteral("8 sales · 6 new rental agreements"));
    // The chosen row's key wins over the yield rule.
    EXPECT_EQ(v3_performance::build(kEnglish, publication, QStringLiteral("apartment|1br"), QStringLiteral("1y"), 600, 1).layoutKey,
              QStringLiteral("apartment|1br"));
    // The Arabic label keeps the Latin digit and puts the unit after it.
    EXPECT_EQ(v3_performance::build(kArabic, publication, std::nullopt, QStringLiteral("1y"), 600, 1).chips[1].label,
              QStringLiteral("3 سنة"));
}

TEST(V3PerformanceRules, ZeroYieldIsPlainAndZeroGrowthIsGreenAndNoGrowthIsADash) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const IntelligenceV3Publication zero = publicationOf(
        row("k", kSales + "," + kRents + ",\"returns\":{\"grossYieldPct\":0,\"appreciationPct\":{\"1y\":0},\"appreciationCounts\":{\"1y\":3}}"));
    const V3PerformanceModel model = v3_performance::build(kEnglish, zero, std::nullopt, QStringLiteral("1y"), 600, 1);
    // An invalid QColor means the figure has no colour of its own. The yield turns green above
    // zero (7 does in the test before, 0 does not), while growth counts 0 as a gain.
    EXPECT_FALSE(model.yield.colour.isValid());
    EXPECT_EQ(model.growth.colour, kV3Gain);
    const V3PerformanceModel none =
        v3_performance::build(kEnglish, publicationOf(row("k", kSales)), std::nullopt, QStringLiteral("1y"), 600, 1);
    EXPECT_EQ(none.growth.value, QStringLiteral("—"));
    EXPECT_FALSE(none.growth.colour.isValid());
    // With no growth published for any period, the selection stays on the 1y that was asked for.
    EXPECT_TRUE(none.chips[0].selected);
    // There are eight sales but no rents in this row, so a yield cannot be formed and the tile's
    // body gives the condition instead.
    EXPECT_EQ(none.yield.body, QStringLiteral("At least five comparable sales and rents are required."));
}

TEST(V3PerformanceRules, ShowsNothingWithoutAValidPeriodAndStacksTilesWhenNarrow) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    // The period ends a year before it starts; the dates themselves are well formed, so it is
    // their order that hides the panel.
    const std::string backwards = "{\"key\":\"k\",\"period\":{\"start\":\"2025-01-01\",\"endExclusive\":\"2024-01-01\"}}";
    EXPECT_FALSE(v3_performance::build(kEnglish, publicationOf(backwards), std::nullopt, QStringLiteral("1y"), 600, 1).shown);
    // The row is a good one here; the 503 alone hides the panel.
    EXPECT_FALSE(v3_performance::build(kEnglish, publicationOf(row("k", kSales), {}, 503), std::nullopt, QStringLiteral("1y"), 600, 1).shown);
    // The limit itself, 460, still gives two columns. A larger text scale gives one column even at
    // a width of 900.
    EXPECT_EQ(v3_performance::columnsFor(460, 1.0), 2);
    EXPECT_EQ(v3_performance::columnsFor(459, 1.0), 1);
    EXPECT_EQ(v3_performance::columnsFor(900, 1.5), 1);
}

// A median price behind fewer than five sales is withheld: its tile goes, the counts line still counts.
TEST(V3PerformanceRules, LeavesOutASaleTileWithTooFewSalesButKeepsTheCount) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    // The price is present in the data, so it is the count of 3 that removes the tile and not a
    // missing figure.
    const IntelligenceV3Publication few =
        publicationOf(row("k", "\"sales\":{\"count\":3,\"medianPriceAED\":900000}," + kRents));
    const V3PerformanceModel model = v3_performance::build(kEnglish, few, std::nullopt, QStringLiteral("1y"), 600, 1);
    ASSERT_TRUE(model.shown);
    // One tile is left of the pair. Its amount of 72,000 comes from the new rents, not from the
    // 70,000 of all rents.
    ASSERT_EQ(model.saleAndRent.size(), 1u);
    EXPECT_EQ(model.saleAndRent[0].title, QStringLiteral("New contract rent"));
    EXPECT_EQ(model.saleAndRent[0].value, QStringLiteral("AED 72,000"));
    EXPECT_EQ(model.saleAndRent[0].body, QStringLiteral("New rental agreements"));
    EXPECT_EQ(model.counts, QStringLiteral("3 sales · 6 new rental agreements"));
}

TEST(V3PublicationRules, ExplainsEveryPublicationThatCannotBeShown) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    // The row given to each case has good sales, so the card's title follows from the status, or
    // in the one case with status 200 from its accessExpiresAt. That case depends on the
    // overridden clock, whose time must not lie before the expiry.
    const struct {
        int status;
        std::string extra;
        const char* title;
    } cases[] = {
        {404, {}, "No records available yet"},
        {503, {}, "Data temporarily unavailable"},
        {409, {}, "Refresh to see the latest data"},
        {410, {}, "Refresh to see the latest data"},
        {200, "\"accessExpiresAt\":\"2024-03-01T11:00:00Z\",", "Refresh to see the latest data"},
        {500, {}, "No data available yet"},
    };
    for (const auto& c : cases) {
        const V3PublicationModel model = v3_publication::build(kEnglish, publicationOf(row("k", kSales), c.extra, c.status),
                                                               nullptr, IntelligenceV3Category::sales, std::nullopt, 0, 600, 1);
        // The size is asserted because front() on an empty list is undefined behaviour; the
        // printed status tells which case failed.
        ASSERT_EQ(model.top.size(), 1u) << c.status;
        EXPECT_EQ(model.top.front().title, QString::fromLatin1(c.title)) << c.status;
    }
    // The scope type reaches the wording: an "area" publication speaks of this area.
    EXPECT_EQ(v3_publication::noDataMessage(kEnglish, publicationOf({}, {}, 200, "area"), IntelligenceV3Category::serviceCharges),
              QStringLiteral("Service charge records aren’t available for this area yet. Please check back later."));
}

TEST(V3PublicationRules, FiltersRecordsByPeriodAndCountsWhatIsShown) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    // One record lies within a year of the as-of date 2024-12-31, one is older and one has no date
    // at all. nextPage says that more records can be loaded.
    const std::string records = "\"nextPage\":1,\"records\":[{\"date\":\"2024-06-01\",\"amountAED\":1},"
                                "{\"date\":\"2023-06-01\",\"amountAED\":2},{\"amountAED\":3}],";
    const IntelligenceV3Publication publication = publicationOf({}, records);
    // The 0 near the end is the period in years and means no filter, so even the undated record is
    // shown. The nullptr makes the view use the publication's own records.
    const V3PublicationModel all =
        v3_publication::build(kEnglish, publication, nullptr, IntelligenceV3Category::sales, std::nullopt, 0, 600, 1);
    EXPECT_TRUE(all.periodFilter);
    EXPECT_EQ(all.shown.size(), 3u);
    EXPECT_EQ(all.countLine, QStringLiteral("3 loaded records"));
    ASSERT_EQ(all.periods.size(), 5u);
    EXPECT_EQ(all.periods.back().second, QStringLiteral("5Y"));
    // One year back from 2024-12-31 is 2023-12-31: the record of June 2024 stays, the one of June
    // 2023 goes, and so does the undated one, which cannot be placed in a period.
    const V3PublicationModel year =
        v3_publication::build(kArabic, publication, nullptr, IntelligenceV3Category::sales, std::nullopt, 1, 600, 1);
    EXPECT_EQ(year.shown.size(), 1u);
    EXPECT_EQ(year.countLine, QStringLiteral("عدد السجلات المحمّلة: 1"));
    // A period that hides every record says so, with the earlier-records hint while a next page exists.
    const std::vector<boost::json::object> old{json_read::parse(R"({"date":"2019-01-01"})").as_object()};
    // The list passed by pointer takes the place of the publication's three records. Its one
    // record, of 2019, lies before the cut-off, so nothing is left to show.
    const V3PublicationModel none =
        v3_publication::build(kEnglish, publication, &old, IntelligenceV3Category::sales, std::nullopt, 1, 600, 1);
    // Asserted first, because the next check dereferences the block that find() returns.
    ASSERT_NE(v3_blocks::find(none.bottom, QStringLiteral("No records in this period")), nullptr);
    EXPECT_EQ(v3_blocks::find(none.bottom, QStringLiteral("No records in this period"))->body,
              QStringLiteral("Load earlier records or choose Available records."));
}

TEST(V3PublicationRules, CutsOffOnTheAsOfDayYearsBefore) {
    const auto leap = *v3Date(QStringLiteral("2024-02-29"));
    // A year before 29 February 2024 would be 29 February 2023, which does not exist. The date
    // rolls over to 1 March, whereas QDate::addYears would step back to 28 February. The day is
    // read in UTC, since local time could move it by one.
    EXPECT_EQ(v3_publication::cutoff(leap, 1).toQDateTime().toUTC().date(), QDate(2023, 3, 1));
    EXPECT_EQ(v3_publication::cutoff(leap, 0).toQDateTime().toUTC().date(), QDate(2024, 2, 29));
}

TEST(V3PublicationRules, ShowsFiguresOfTheFirstLayoutWithFigures) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    // The first row has a sale count but no median, so it offers no figure; the second has rents
    // and nothing else.
    const IntelligenceV3Publication publication =
        publicationOf(row("empty", "\"sales\":{\"count\":1}") + "," + row("rented", kRents));
    const V3PublicationModel model =
        v3_publication::build(kEnglish, publication, nullptr, IntelligenceV3Category::metrics, std::nullopt, 0, 600, 1);
    // The row without figures is passed over although it comes first and no row was asked for.
    EXPECT_EQ(model.layoutKey, QStringLiteral("rented"));
    const QStringList texts = v3_blocks::texts(model.figures);
    EXPECT_TRUE(texts.contains(QStringLiteral("Rental income")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Other figures in this section are not available yet.")));
    // Each group without data gives its own copy of the message, hence a count and not merely
    // contains().
    EXPECT_EQ(texts.count(QStringLiteral("No data for this layout yet")), 2);  // sales and returns
    EXPECT_TRUE(texts.contains(QStringLiteral("6 observations")));
    // New rents keep only the new-contract rent.
    const QStringList fresh = v3_blocks::texts(
        v3_publication::build(kEnglish, publication, nullptr, IntelligenceV3Category::newRents, std::nullopt, 0, 600, 1).figures);
    EXPECT_TRUE(fresh.contains(QStringLiteral("New contract rent")));
    EXPECT_FALSE(fresh.contains(QStringLiteral("Annual rent")));
}

// The figure tiles stand two abreast from a width of 500 below a text scale of 1.7, 10 apart.
TEST(V3PublicationRules, TilesTwoAbreastFromFiveHundredTenApart) {
    EXPECT_EQ(v3_publication::columnsFor(500, 1.0), 2);
    EXPECT_EQ(v3_publication::columnsFor(499, 1.0), 1);
    EXPECT_EQ(v3_publication::columnsFor(900, 1.7), 1);
    ManualClock clock;
    ScopedClockOverride over(clock);
    // A width of 600 at scale 1 is past the limit of 500, so the built block must carry two
    // columns as columnsFor() does.
    const V3PublicationModel model = v3_publication::build(kEnglish, publicationOf(row("k", kRents)), nullptr,
                                                           IntelligenceV3Category::metrics, std::nullopt, 0, 600, 1);
    const auto tiles = std::find_if(model.figures.begin(), model.figures.end(),
                                    [](const V3Block& b) { return b.kind == V3Block::Kind::tiles; });
    // Stops the test when there is no tiles block, since the lines below dereference the iterator.
    ASSERT_NE(tiles, model.figures.end());
    EXPECT_EQ(tiles->columns, 2);
    EXPECT_EQ(tiles->gap, 10);
}

TEST(V3PublicationRules, LabelsRecordAmountsByTheirScope) {
    // Flattens a card to one string a line, "label: text", or the text alone where a line has no
    // label. Positions in the list match the lines of the card.
    const auto lines = [](IntelligenceV3Category category, const char* json) {
        QStringList out;
        for (const VirtualCardLine& line :
             v3_publication::recordCard(kEnglish, category, json_read::parse(json).as_object(), 0).lines) {
            out.append(line.label.isEmpty() ? line.text : line.label + QStringLiteral(": ") + line.text);
        }
        return out;
    };
    // amountScope chooses the label: a whole agreement gives "Total agreement amount", a single
    // component "Annual rent", and a record without a scope "Recorded amount".
    const QStringList whole = lines(IntelligenceV3Category::rentals,
                                    R"({"valueAED":120000,"amountScope":"whole_agreement_not_building_allocation"})");
    // value(0) gives an empty string past the end of the list, so a missing line fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(whole.value(0), QStringLiteral("Total agreement amount: AED 120,000"));
    // The label and the amount are two texts, the amount in a bold title type.
    const VirtualCard card = v3_publication::recordCard(kEnglish, IntelligenceV3Category::rentals,
                                                        json_read::parse(R"({"valueAED":120000})").as_object(), 0);
    ASSERT_FALSE(card.lines.empty());
    EXPECT_EQ(card.lines[0].label, QStringLiteral("Recorded amount"));
    EXPECT_EQ(card.lines[0].text, QStringLiteral("AED 120,000"));
    EXPECT_TRUE(card.lines[0].strong);
    EXPECT_TRUE(card.lines[0].titleValue) << "the amount in the card title's bold type";
    // Goes back to the first record: under the total stands a line saying why it is not the
    // building's own amount.
    EXPECT_EQ(whole.value(1), QStringLiteral("This agreement covers multiple components; a building-specific amount is not available."));
    // An amount that is not a number keeps its label and shows a dash.
    EXPECT_EQ(lines(IntelligenceV3Category::rentals, R"({"valueAED":"x","amountScope":"single_component_agreement"})").value(0),
              QStringLiteral("Annual rent: —"));
    // The same valueAED gives no line on a sale.
    EXPECT_TRUE(lines(IntelligenceV3Category::sales, R"({"valueAED":1})").isEmpty());
    // The negative rate is left out altogether, so the component value comes first.
    EXPECT_EQ(lines(IntelligenceV3Category::serviceCharges, R"({"ratePerSqft":-1,"recordedComponentValue":500,"year":2025})"),
              (QStringList{QStringLiteral("Recorded component value: 500"), QStringLiteral("Year: 2,025")}));
}

}  // namespace
