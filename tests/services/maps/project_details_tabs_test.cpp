// The details sheet's tab rows: money and price texts, the pricing, plan, fees, nearby and timeline rows
// with their fixed messages, the units summary and cards, and the developer's contact links.
#include "services/maps/project_details_tabs.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace project_details;

namespace {

// Builds the reader straight from text, so each test can show the payload next to the rows
// expected from it.
OrvandMapExtractor readerOf(std::string_view json) {
    return OrvandMapExtractor::fromText(json);
}

// Units go through the same parsing helpers before fromMap, which lets the tests vary the key
// names a unit may use.
OrvandUnitItem unitOf(std::string_view json) {
    return OrvandUnitItem::fromMap(json_read::asObject(json_read::parse(json)));
}

}  // namespace

// Rows without a value are left out, except for currency, which defaults to AED, and the plan and
// fees rows, which show a fixed message.
TEST(ProjectDetailsTabs, PricingRows) {
    const projects::Project bare;
    EXPECT_EQ(pricingPriceRows(bare, readerOf("{}")), (QList<InfoRow>{{QStringLiteral("Currency"), QStringLiteral("AED")}}));
    // The third field tells real text from the fixed message: it is false here and true once the
    // payload has a plan or fees, as in the "4% DLD" case below.
    EXPECT_EQ(paymentPlanRows(readerOf("{}")),
              (QList<InfoRow>{{QStringLiteral("Plan"), QStringLiteral("Not available in payload."), false}}));
    EXPECT_EQ(feesRow(readerOf("{}")), (InfoRow{QStringLiteral("Fees"), QStringLiteral("Not available in payload."), false}));
    EXPECT_EQ(feesRow(readerOf(R"({"fees":" 4% DLD "})")), (InfoRow{QStringLiteral("Fees"), QStringLiteral("4% DLD"), true}));

    projects::Project maxOnly;
    maxOnly.maxPrice = 2500000;
    // With one bound known, the range collapses to a single amount without a dash.
    EXPECT_EQ(priceRange(maxOnly, readerOf("{}")), QStringLiteral("AED 2,500,000"));
    // The two bounds are found separately: the minimum comes from the payload, as text rounded
    // from 1200000.4 to 1,200,000, and the maximum still comes from the record.
    EXPECT_EQ(priceRange(maxOnly, readerOf(R"({"pricing":{"min":"1200000.4"}})")),
              QStringLiteral("AED 1,200,000 – AED 2,500,000"));

    // The payload's currency applies to the price and the price per sqft, where 450.6 rounds to
    // 451. The service charge keeps its AED unit and shows two decimals, so "18.5" becomes
    // "18.50".
    const auto usd = readerOf(R"({"pricing":{"currency":"USD","min":100000,"pricePerSqft":450.6},"serviceCharge":"18.5"})");
    EXPECT_EQ(pricingPriceRows(bare, usd),
              (QList<InfoRow>{{QStringLiteral("Price"), QStringLiteral("USD 100,000")},
                              {QStringLiteral("Currency"), QStringLiteral("USD")},
                              {QStringLiteral("Price per sqft"), QStringLiteral("USD 451 / sqft")},
                              {QStringLiteral("Service Charge"), QStringLiteral("18.50 AED/sqft/year")}}));
}

TEST(ProjectDetailsTabs, PaymentPlanSteps) {
    // A milestone equal to its title is not repeated, so "Handover" shows just 40%. Without a
    // title the milestone also becomes the label. When both differ they are joined with the
    // percent, and a percent given as the text "1" is accepted.
    const auto reader = readerOf(R"({"pricing":{"paymentPlanSummary":"60/40"},"paymentPlan":[
        {"title":"Booking","percent":20},{"title":"Handover","milestone":"Handover","percent":40},
        {"milestone":"On completion"},{"title":" "},{"title":"During construction","milestone":"Monthly","percent":"1"}]})");
    EXPECT_EQ(paymentPlanRows(reader),
              (QList<InfoRow>{{QStringLiteral("Plan"), QStringLiteral("60/40"), true},
                              {QStringLiteral("Booking"), QStringLiteral("20%"), true},
                              {QStringLiteral("Handover"), QStringLiteral("40%"), true},
                              {QStringLiteral("On completion"), QStringLiteral("On completion"), true},
                              {QStringLiteral("During construction"), QStringLiteral("Monthly • 1%"), true}}))
        << "a milestone differing from the (absent) title is its value as well; the blank step has no value";
}

// Both lists drop entries that would have a label but no value.
TEST(ProjectDetailsTabs, NearbyAndTimeline) {
    EXPECT_EQ(nearbyRows(readerOf("{}")),
              (QList<InfoRow>{{QStringLiteral("Nearby"), QStringLiteral("No nearby POIs found in the payload.")}}));
    // The distance may be a number or text under either key, and is shown with one decimal. 1.25
    // is exact in binary, so this row pins the tie rounding up to 1.3; half-to-even rounding would
    // give 1.2. An entry without a name is called "POI", and "Empty" disappears because it has
    // neither category nor distance.
    EXPECT_EQ(nearbyRows(readerOf(R"({"nearby":[{"name":"Mall","category":"Shopping","distanceKm":1.25},
                                               {"distance":"3"},{"name":"Empty"}]})")),
              (QList<InfoRow>{{QStringLiteral("Mall"), QStringLiteral("Shopping • 1.3 km")},
                              {QStringLiteral("POI"), QStringLiteral("3.0 km")}}));

    // The handover comes from the record, since the payload has none. Timestamps are cut to the
    // day. The untitled milestone gets a generic label, while "Topping out" is dropped for having
    // no date or note.
    projects::Project project;
    project.handover = QStringLiteral("Q4 2027");
    EXPECT_EQ(timelineRows(project, readerOf(R"({"launchDate":"2025-03-01T10:00:00Z","constructionStatus":"30%",
              "milestones":[{"date":"2026-01-15T00:00:00Z","note":"Piling"},{"title":"Topping out"}]})")),
              (QList<InfoRow>{{QStringLiteral("Handover"), QStringLiteral("Q4 2027")},
                              {QStringLiteral("Launch Date"), QStringLiteral("2025-03-01")},
                              {QStringLiteral("Construction"), QStringLiteral("30%")},
                              {QStringLiteral("Milestone"), QStringLiteral("2026-01-15 • Piling")}}));
    // A bare year is not a full date, so it passes through unchanged instead of being given a
    // month and day.
    EXPECT_EQ(safeDate(QStringLiteral("2027")), QStringLiteral("2027"));
    EXPECT_EQ(safeDate(QStringLiteral("2027-12-31")), QStringLiteral("2027-12-31"));
}

TEST(ProjectDetailsTabs, UnitsSummaryAndCards) {
    // "Available" and "open" both count as available, giving 2 of 3. Equal bedroom counts collapse
    // to "2 BR". Areas 851.4 and 1200 give "851–1200", and the price range spans both price keys,
    // from 950,000 to 1,200,000. The third unit has no bedrooms, area or price and must not pull a
    // range down to zero.
    const QList<OrvandUnitItem> units{unitOf(R"({"status":"Available","bedrooms":2,"area":851.4,"price":1200000})"),
                                      unitOf(R"({"status":"Sold","bedrooms":2,"area":1200,"startingPrice":950000})"),
                                      unitOf(R"({"status":"open","floor":3})")};
    EXPECT_EQ(unitsSummary(units, QStringLiteral("AED")),
              (QList<UnitsSummaryPill>{{QStringLiteral("Total"), QStringLiteral("3")},
                                       {QStringLiteral("Available"), QStringLiteral("2")},
                                       {QStringLiteral("Beds"), QStringLiteral("2 BR")},
                                       {QStringLiteral("Area"), QStringLiteral("851–1200 sqft")},
                                       {QStringLiteral("Price"), QStringLiteral("AED 950,000 – AED 1,200,000")}}));
    // The total and available pills stay even at zero; the others need at least one unit with a
    // value.
    EXPECT_EQ(unitsSummary({unitOf(R"({"status":"Sold"})")}, QStringLiteral("AED")),
              (QList<UnitsSummaryPill>{{QStringLiteral("Total"), QStringLiteral("1")},
                                       {QStringLiteral("Available"), QStringLiteral("0")}}));

    // An empty unit still has a title, and its other lines stay empty so that no stray separators
    // appear.
    EXPECT_EQ(unitCard(unitOf("{}"), QStringLiteral("AED")), (UnitCardTexts{QStringLiteral("Unit"), {}, {}, {}, {}}));
    // Uses alternative key names such as "baths", "level", "tower" and "fromPrice". The area keeps
    // the unit of its key, so 80.6 under "sqm" shows as "81 sqm" and is not converted to sqft.
    EXPECT_EQ(unitCard(unitOf(R"({"type":{"name":"2BR"},"bedrooms":2,"baths":3,"sqm":80.6,"level":12,
                                 "views":[{"name":"Sea"}],"unit":"1204","tower":"B","status":"Available",
                                 "fromPrice":1500000,"resaleInfo":{"contactPhone":"+971 50"}})"),
                       QStringLiteral("AED")),
              (UnitCardTexts{QStringLiteral("2BR"), QStringLiteral("2 BR • 3 BA • 81 sqm • Sea • Floor 12"),
                             QStringLiteral("AED 1,500,000"), QStringLiteral("Unit 1204 • Block B • Available"),
                             QStringLiteral("Contact: +971 50")}));
}

TEST(ProjectDetailsTabs, ContactLinks) {
    const struct {
        const char* text;
        const char* url;  // nullptr: nothing opens
    } rows[] = {
        {"example.ae", "https://example.ae"},
        {" http://example.ae/about ", "http://example.ae/about"},
        {"HTTPS://Example.ae", "https://example.ae"},
        {"httpx://example.ae", nullptr},
        {"http:", nullptr},
        {"   ", nullptr},
    };
    for (const auto& row : rows) {
        const auto link = websiteLink(QString::fromUtf8(row.text));
        EXPECT_EQ(link.has_value(), row.url != nullptr) << row.text;
        // Both must exist before they are compared; a mismatch has already been reported by the
        // check above, and the loop can go on to the next row.
        if (link && row.url) {
            EXPECT_EQ(link->toString(), QString::fromUtf8(row.url)) << row.text;
        }
    }
    // Padding is trimmed before the scheme is added, and the plus sign stays as typed.
    EXPECT_EQ(telLink(QStringLiteral(" +97150 "))->toString(), QStringLiteral("tel:+97150"));
    EXPECT_EQ(mailLink(QStringLiteral("a@b.ae"))->toString(), QStringLiteral("mailto:a@b.ae"));
    EXPECT_FALSE(telLink(QStringLiteral(" ")).has_value());
    EXPECT_FALSE(mailLink(QString()).has_value());
}
