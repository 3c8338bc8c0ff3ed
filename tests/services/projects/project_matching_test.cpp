// Client-side matching of projects against the map filters, and the filters' observable holder.
#include "services/projects/filters_controller.h"
#include "services/projects/project_matching.h"
#include "utils/json_read.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using projects::FiltersController;
using projects::ProjectFilters;
using MatchedProject = projects::Project;

namespace {

// Builds the project through the same fromJson that reads a JSON object elsewhere, so the tests
// cover how fields are read as well as how they are compared.
MatchedProject matchedProject(std::string_view json) {
    return MatchedProject::fromJson(json_read::asObject(json_read::parse(json)));
}

// Midnight local time on the first of the month. A quarter such as Q4 2026 starts on that same
// instant for October, which lets the tests hit a bound exactly.
dart::DartDateTime firstOfMonth(int year, int month) {
    return dart::DartDateTime::fromQDateTime(QDateTime(QDate(year, month, 1), QTime(0, 0), Qt::LocalTime));
}

// Keeps the order of the list, so a comparison also shows that filtering does not reorder
// projects.
QStringList namesOf(const QList<MatchedProject>& list) {
    QStringList names;
    for (const auto& project : list) {
        names.append(project.name);
    }
    return names;
}

}  // namespace

// The hidden status is matched exactly: "sold_out" is removed, while "Sold_Out" and a project
// without a status stay.
TEST(ProjectMatching, WithoutFiltersOnlySoldOutIsHidden) {
    const QList<MatchedProject> list{matchedProject(R"({"name":"a","status":"sold_out"})"),
                                     matchedProject(R"({"name":"b","status":"Sold_Out"})"),
                                     matchedProject(R"({"name":"c"})")};
    EXPECT_EQ(namesOf(map_shared::applyClientFilters(list, {})), (QStringList{"b", "c"}));
    ProjectFilters soldOut;
    soldOut.includeSoldOut = true;
    // Asking for sold-out projects counts as an active filter although it widens the result.
    EXPECT_EQ(soldOut.activeCount(), 1);
    EXPECT_EQ(namesOf(map_shared::applyClientFilters(list, soldOut)), (QStringList{"a", "b", "c"}));

    ProjectFilters statusOnly;  // the server's single status, with no list
    statusOnly.status = QStringLiteral("sold_out");
    statusOnly.minPrice = 0;
    // The sold-out project passes when only the single status is set. The lower price bound of 0
    // is there too, and the project's price of 1 satisfies it.
    EXPECT_TRUE(map_shared::projectMatchesFilters(matchedProject(R"({"status":"sold_out","minPrice":1})"), statusOnly));
    ProjectFilters listed;
    listed.statuses = {QStringLiteral("available")};
    // The status list is compared with its case: "Available" does not match "available". The text
    // filters tested further down ignore case.
    EXPECT_FALSE(map_shared::projectMatchesFilters(matchedProject(R"({"status":"Available"})"), listed));
}

TEST(ProjectMatching, RangesOverlapAndMissingValuesFail) {
    const MatchedProject priced = matchedProject(R"({"minPrice":1000000,"maxPrice":2000000,"minArea":1000,"maxArea":1500})");
    // A minimum without a maximum behaves like a single price. It fails from 1.5M upwards and
    // passes up to 1M, where it equals the bound.
    const MatchedProject fromOnly = matchedProject(R"({"minPrice":1000000})");
    const MatchedProject unpriced = matchedProject(R"({"pricePerSqft":900})");
    // Together with the project above it shows that a stated pricePerSqft of 900 is not used: both
    // fail the 500 to 1000 row. The first project has price and area, and 1000000 / 1000 = 1000
    // fits its results, inside 500 to 1000 but above 900.
    const MatchedProject noArea = matchedProject(R"({"minPrice":1000000,"pricePerSqft":900})");
    const struct {
        const char* what;
        std::function<void(ProjectFilters&)> set;
        // One expected result for each of the four projects, in the order they are declared. None
        // of them has a service charge, so a filter on it rejects them all.
        bool priced, fromOnly, unpriced, noArea;
    } rows[] = {
        {"price 1.5M-3M", [](ProjectFilters& f) { f.minPrice = 1500000; f.maxPrice = 3000000; }, true, false, false, false},
        {"price from 2.5M", [](ProjectFilters& f) { f.minPrice = 2500000; }, false, false, false, false},
        {"price up to 1M", [](ProjectFilters& f) { f.maxPrice = 1000000; }, true, true, false, true},
        {"area 1400+", [](ProjectFilters& f) { f.minArea = 1400; }, true, false, false, false},
        {"per sqft 500-1000", [](ProjectFilters& f) { f.minPricePerSqft = 500; f.maxPricePerSqft = 1000; }, true, false, false, false},
        {"per sqft up to 900", [](ProjectFilters& f) { f.maxPricePerSqft = 900; }, false, false, false, false},
        {"service charge", [](ProjectFilters& f) { f.maxServiceCharge = 20; }, false, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Fresh filters for each row, so that a bound set by one row cannot decide the next.
        ProjectFilters filters;
        row.set(filters);
        EXPECT_EQ(map_shared::projectMatchesFilters(priced, filters), row.priced);
        EXPECT_EQ(map_shared::projectMatchesFilters(fromOnly, filters), row.fromOnly);
        EXPECT_EQ(map_shared::projectMatchesFilters(unpriced, filters), row.unpriced);
        EXPECT_EQ(map_shared::projectMatchesFilters(noArea, filters), row.noArea);
    }
}

TEST(ProjectMatching, TextsListsAndFlags) {
    // The values are deliberately untidy: a trailing space, lower case, sale types as an object of
    // flags, a percentage as text in the second plan entry, and a brochure link that is only a
    // space.
    const MatchedProject project = matchedProject(R"({"developer":{"name":"MARINA Developments"},"area_name":"Dubai Marina",
        "ownership_type":"freehold ","unitTypes":["2br"],"amenities":["pool"],"saleTypes":{"Offplan":true},
        "payment_plan":[{"title":"Booking"},{"percent":"20"}],"brochure_link":" "})");
    // One matching unit type is enough, but amenities must all be present, so Pool with Gym fails.
    // District matches part of the area name, whereas ownership is compared as a whole and
    // "Freehold (GCC)" does not match "freehold". The text "20" meets a minimum of 20 and misses
    // 25, and the blank link counts as no brochure.
    const struct {
        const char* what;
        std::function<void(ProjectFilters&)> set;
        bool passes;
    } rows[] = {
        {"developer with a trailing space", [](ProjectFilters& f) { f.developer = QStringLiteral("marina "); }, true},
        {"district part", [](ProjectFilters& f) { f.district = QStringLiteral("MARINA"); }, true},
        {"district elsewhere", [](ProjectFilters& f) { f.district = QStringLiteral("JVC"); }, false},
        {"ownership", [](ProjectFilters& f) { f.ownershipType = QStringLiteral("Freehold"); }, true},
        {"ownership GCC", [](ProjectFilters& f) { f.ownershipType = QStringLiteral("Freehold (GCC)"); }, false},
        {"unit types any", [](ProjectFilters& f) { f.unitTypes = {QStringLiteral("1BR"), QStringLiteral("2BR")}; }, true},
        {"amenities all", [](ProjectFilters& f) { f.amenities = {QStringLiteral("Pool"), QStringLiteral("Gym")}; }, false},
        {"amenity one", [](ProjectFilters& f) { f.amenities = {QStringLiteral(" POOL")}; }, true},
        {"sale type", [](ProjectFilters& f) { f.saleTypes = {QStringLiteral("offplan")}; }, true},
        {"finishes", [](ProjectFilters& f) { f.finishes = {QStringLiteral("Premium")}; }, false},
        {"down payment 20", [](ProjectFilters& f) { f.minDownPaymentPercent = 20; }, true},
        {"down payment 25", [](ProjectFilters& f) { f.minDownPaymentPercent = 25; }, false},
        {"payment plan", [](ProjectFilters& f) { f.hasPaymentPlan = true; }, true},
        {"blank brochure", [](ProjectFilters& f) { f.hasBrochure = true; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ProjectFilters filters;
        row.set(filters);
        EXPECT_EQ(map_shared::projectMatchesFilters(project, filters), row.passes);
    }
}

TEST(ProjectMatching, HandoverAndSalesDates) {
    ProjectFilters fromOctober;
    fromOctober.handoverFrom = firstOfMonth(2026, 10);
    ProjectFilters untilMidYear;
    untilMidYear.handoverTo = firstOfMonth(2026, 6);
    // "December 2026" lies after October but fails both filters: it is not read as a date, and a
    // project without a readable date fails any bound that is set. "2026-03-31" is read and falls
    // before June.
    const struct {
        const char* handover;
        bool fromOctober, untilMidYear;
    } rows[] = {
        {"Q4 2026", true, false},  // the bound itself passes
        {"2026 q4", true, false},
        {"Handover Q4-2026", true, false},
        {"2027", true, false},
        {"2026-03-31", false, true},
        {"December 2026", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.handover);
        // The row's text goes into the JSON unescaped, so it must not contain quotes or
        // backslashes.
        const MatchedProject project = matchedProject(std::string(R"({"handover":")") + row.handover + R"("})");
        EXPECT_EQ(map_shared::projectMatchesFilters(project, fromOctober), row.fromOctober);
        EXPECT_EQ(map_shared::projectMatchesFilters(project, untilMidYear), row.untilMidYear);
    }
    ProjectFilters sales;
    sales.salesStartFrom = firstOfMonth(2025, 1);
    sales.salesStartTo = firstOfMonth(2025, 12);
    // Q2 2025 lies between January and December 2025, so both bounds hold. The next project has no
    // sales date and fails.
    EXPECT_TRUE(map_shared::projectMatchesFilters(matchedProject(R"({"start_of_sales":"Q2 2025"})"), sales));
    EXPECT_FALSE(map_shared::projectMatchesFilters(matchedProject(R"({})"), sales));
    // With neither bound set, even a missing date passes. That is why projects without dates stay
    // visible until a date filter is used.
    EXPECT_TRUE(map_shared::dateWithin(std::nullopt, std::nullopt, std::nullopt));
}

TEST(FiltersController, NotifiesOnEveryAssignmentAndReset) {
    FiltersController controller;
    int notified = 0;
    const platform::Subscription subscription = controller.addListener([&notified] { ++notified; });
    ProjectFilters filters;
    filters.developer = QStringLiteral("Emaar");
    controller.setFilters(filters.copy());
    controller.setFilters(filters.copy());  // the same value notifies again
    EXPECT_EQ(notified, 2);
    // Only the developer is set, and the second assignment replaces the first instead of adding to
    // it.
    EXPECT_EQ(controller.activeCount(), 1);
    EXPECT_TRUE(controller.hasFilters());
    controller.reset();
    EXPECT_EQ(notified, 3);
    EXPECT_FALSE(controller.hasFilters());
    EXPECT_EQ(filters.developer, QStringLiteral("Emaar"));  // the panel's copy is untouched
}
