// The second-generation map's filters (copies, active count, matching), its facets and layout order, and
// the record list that shares its records.
#include "models/maps_v2/catalog_facets.h"
#include "models/maps_v2/filters_v2.h"

#include <QDateTime>

#include <gtest/gtest.h>

using projects::Project;

namespace {

// Midnight in local time, the start of the given day, so the handover bounds in these tests do not
// depend on a fixed time zone.
dart::DartDateTime localDay(int year, int month, int day) {
    return dart::DartDateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime));
}

// The result has a position and an available status, so it is shown on the map as it stands. Tests
// change single fields from there, and any difference in the outcome comes from those fields.
Project project(const QString& name) {
    Project p;
    p.name = name;
    p.status = QStringLiteral("available");
    p.location = projects::LatLng{25.1, 55.2};
    return p;
}

// Builds new records on each call. Two lists made from equal projects therefore never share a
// record, which the identity test below needs.
CatalogList listOf(const std::vector<Project>& projects) {
    auto records = std::make_shared<std::vector<CatalogProject>>();
    for (const Project& p : projects) {
        records->push_back(CatalogProject::from(p));
    }
    return CatalogList::of({records});
}

// Leaves out the counts and keeps the order, for checks where only the sorting matters.
QStringList values(const FacetOptions& options) {
    QStringList out;
    for (const FacetOption& option : options) {
        out.append(option.value);
    }
    return out;
}

}  // namespace

TEST(FiltersV2, CopyWithTellsNotGivenFromNone) {
    // A field left out of the braces is "not given", which differs from one set to std::nullopt,
    // "given as none". The checks below depend on that difference.
    const FiltersV2Ptr base = FiltersV2::empty()->copyWith(
        {.minPrice = 1'000'000.0, .maxPrice = 3'000'000.0, .statuses = QStringList{QStringLiteral("launch")},
         .handoverFrom = localDay(2027, 1, 1), .hasBrochure = true});
    const FiltersV2Ptr untouched = base->copyWith({});
    // This compares the contents, while the next line compares the pointers: equal values,
    // separate objects.
    EXPECT_EQ(*untouched, *base);
    EXPECT_NE(untouched, base) << "every copy is a new value";

    // For prices and dates, none clears the bound. maxPrice is not mentioned here and so keeps its
    // 3,000,000.
    const FiltersV2Ptr cleared = base->copyWith({.minPrice = std::nullopt, .handoverFrom = std::nullopt});
    EXPECT_FALSE(cleared->minPrice);
    EXPECT_EQ(cleared->maxPrice, 3'000'000.0);
    EXPECT_FALSE(cleared->handoverFrom);

    // Sets and flags do not follow the rule for bounds, so passing none cannot clear them.
    const FiltersV2Ptr keptSets = base->copyWith({.statuses = std::nullopt, .hasBrochure = std::nullopt});
    EXPECT_EQ(keptSets->statuses, QStringList{QStringLiteral("launch")}) << "a set given as none is kept";
    EXPECT_TRUE(keptSets->hasBrochure);
}

TEST(FiltersV2, CountsEachGroupOnce) {
    const FiltersV2Ptr& empty = FiltersV2::empty();
    EXPECT_EQ(empty->activeCount(), 0);
    EXPECT_TRUE(empty->isEmpty());
    const QStringList three{QStringLiteral("available"), QStringLiteral("launch"), QStringLiteral("sold_out")};
    // A pair of bounds counts once, whether one end or both are set, and a set counts once however
    // many values it holds. Each flag counts for itself. The last row therefore gives 12: price,
    // price per square foot, seven sets, handover and two flags.
    const struct {
        const char* what;
        FiltersV2Changes changes;
        int count;
    } rows[] = {
        {"both prices", {.minPrice = 1.0, .maxPrice = 2.0}, 1},
        {"one price per sqft", {.maxPpsf = 2000.0}, 1},
        {"three statuses", {.statuses = three}, 1},
        {"handover to only", {.handoverTo = localDay(2028, 12, 31)}, 1},
        {"flags", {.hasBrochure = true, .hasPaymentPlan = true}, 2},
        {"everything",
         {.minPrice = 1.0, .minPpsf = 1.0, .statuses = three, .emirates = QStringList{QStringLiteral("Dubai")},
          .areas = QStringList{QStringLiteral("Marina")}, .developers = QStringList{QStringLiteral("Emaar")},
          .unitTypes = QStringList{QStringLiteral("Apartment")}, .unitLayouts = QStringList{QStringLiteral("Studio")},
          .ownership = QStringList{QStringLiteral("freehold")}, .handoverFrom = localDay(2027, 1, 1),
          .hasBrochure = true, .hasPaymentPlan = true},
         12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from the same empty filters. copyWith returns a new value, so no row
        // sees the changes of another.
        EXPECT_EQ(empty->copyWith(row.changes)->activeCount(), row.count);
    }
}

TEST(FiltersV2, MatchesEveryActiveRule) {
    Project priced = project(QStringLiteral("Priced"));
    priced.minPrice = 3'000'000;
    priced.minArea = 1'500;  // 2,000 a square foot, derived
    priced.status = QStringLiteral("Available");
    priced.emirate = QStringLiteral("Dubai ");
    priced.ownershipType = QStringLiteral("Freehold");
    priced.handover = QStringLiteral("Q3 2027");
    priced.unitLayouts = {QStringLiteral("1 Bedroom"), QStringLiteral("2 Bedroom")};
    // Copied once all fields of the first project are set, so the two differ only in the stored
    // price per square foot. Derived, it would be 3,000,000 / 1,500 = 2,000 and pass a maximum of
    // 2,000; the stored 2,500 does not.
    Project stored = priced;
    stored.pricePerSqft = 2'500;  // the stored price per square foot wins
    Project unpriced = project(QStringLiteral("Unpriced"));
    unpriced.pricePerSqft = 1'000;
    Project noArea = project(QStringLiteral("No area"));
    noArea.minPrice = 1'000'000;
    // An area of 0 cannot be divided by, so this project has a price but no price per square foot.
    noArea.minArea = 0;
    Project undated = priced;
    // Text that does not name a date. Its row uses a lower bound in the year 2000, which almost
    // any readable handover would pass, so the failure comes from the text itself.
    undated.handover = QStringLiteral("Soon");

    const FiltersV2Ptr& none = FiltersV2::empty();
    // The rows point at the projects above instead of copying them. A project that lacks the value
    // a rule asks for fails that rule, even where the bound itself would exclude next to nothing,
    // as with a minimum price of 1.
    const struct {
        const char* what;
        FiltersV2Ptr filters;
        const Project* project;
        bool matches;
    } rows[] = {
        {"the empty filters match anything", none, &unpriced, true},
        {"price inclusive at both ends", none->copyWith({.minPrice = 3'000'000.0, .maxPrice = 3'000'000.0}), &priced, true},
        {"a minimum price excludes a project without one", none->copyWith({.minPrice = 1.0}), &unpriced, false},
        {"derived ppsf 2,000 passes 2,000", none->copyWith({.minPpsf = 2'000.0, .maxPpsf = 2'000.0}), &priced, true},
        {"stored ppsf wins over the derived one", none->copyWith({.maxPpsf = 2'000.0}), &stored, false},
        {"an area of 0 gives no ppsf", none->copyWith({.maxPpsf = 100'000.0}), &noArea, false},
        {"status compared lower-cased", none->copyWith({.statuses = QStringList{QStringLiteral("available")}}), &priced, true},
        {"emirate compared exactly (trailing blank)", none->copyWith({.emirates = QStringList{QStringLiteral("Dubai")}}), &priced, false},
        {"ownership lower-cased", none->copyWith({.ownership = QStringList{QStringLiteral("freehold")}}), &priced, true},
        {"one layout of the set is enough",
         none->copyWith({.unitLayouts = QStringList{QStringLiteral("Studio"), QStringLiteral("2 Bedroom")}}), &priced, true},
        {"Q3 2027 within 2027", none->copyWith({.handoverFrom = localDay(2027, 1, 1), .handoverTo = localDay(2027, 12, 31)}), &priced, true},
        {"Q3 2027 after June 2027", none->copyWith({.handoverTo = localDay(2027, 6, 30)}), &priced, false},
        {"an unreadable handover fails", none->copyWith({.handoverFrom = localDay(2000, 1, 1)}), &undated, false},
        {"brochure required", none->copyWith({.hasBrochure = true}), &priced, false},
        {"payment plan required", none->copyWith({.hasPaymentPlan = true}), &priced, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // With more than one bound set, both have to hold: Q3 2027 fits the whole of 2027 but lies
        // after an end of 30 June 2027.
        EXPECT_EQ(row.filters->matches(*row.project), row.matches);
    }
}

TEST(CatalogFacets, CountsTrimsAndOrdersEachFacet) {
    Project a = project(QStringLiteral("A"));
    a.status = QStringLiteral(" Launch");
    a.emirate = QStringLiteral("Dubai ");
    a.districtName = QStringLiteral("business bay");
    a.developerName = QStringLiteral("Emaar");
    a.unitLayouts = {QStringLiteral("3 Bedroom"), QStringLiteral("Studio")};
    a.ownershipType = QStringLiteral("Freehold");
    a.minPrice = 2'000'000;
    Project b = project(QStringLiteral("B"));
    b.status = QStringLiteral("launch");
    b.emirate = QStringLiteral("Dubai");
    b.districtName = QStringLiteral("Al Barsha");
    b.developerName = QStringLiteral("  ");
    b.unitLayouts = {QStringLiteral("Penthouse"), QStringLiteral("1 Bedroom"), QStringLiteral("10 Bedroom")};
    b.pricePerSqft = 3'100;
    Project c = project(QStringLiteral("C"));
    c.status = QStringLiteral("sold_out");
    c.emirate = QStringLiteral("Abu Dhabi");
    c.districtName = QStringLiteral("Marina");

    const CatalogFacets facets = catalog_facets::build(listOf({a, b, c}));
    // " Launch" and "launch" are trimmed and lower-cased before counting, so they form one option
    // with a count of 2.
    EXPECT_EQ(facets.statuses, (FacetOptions{{QStringLiteral("launch"), 2}, {QStringLiteral("sold_out"), 1}}));
    // The larger count comes first; by name, Abu Dhabi would lead. Emirates are trimmed too, which
    // joins "Dubai " and "Dubai", but they keep their case.
    EXPECT_EQ(facets.emirates, (FacetOptions{{QStringLiteral("Dubai"), 2}, {QStringLiteral("Abu Dhabi"), 1}}));
    // Areas are sorted by name without regard to case. A plain comparison would put "business bay"
    // after "Marina", because small letters sort after capitals.
    EXPECT_EQ(values(facets.areas), (QStringList{QStringLiteral("Al Barsha"), QStringLiteral("business bay"), QStringLiteral("Marina")}));
    EXPECT_EQ(values(facets.developers), QStringList{QStringLiteral("Emaar")}) << "blank values are not counted";
    // Layouts follow their bedroom number, so 10 comes after 3, where sorting as text would put
    // "10 Bedroom" before "3 Bedroom". Studio counts as 0, and a name without a number goes last.
    EXPECT_EQ(values(facets.unitLayouts), (QStringList{QStringLiteral("Studio"), QStringLiteral("1 Bedroom"), QStringLiteral("3 Bedroom"),
                                                       QStringLiteral("10 Bedroom"), QStringLiteral("Penthouse")}));
    EXPECT_EQ(facets.ownership, (FacetOptions{{QStringLiteral("freehold"), 1}}));
    // The two maxima come from different projects: only the first has a price, and the second
    // supplies the stored 3,100 per square foot.
    EXPECT_EQ(facets.maxPrice, 2'000'000.0);
    EXPECT_EQ(facets.maxPpsf, 3'100.0);

    const CatalogFacets unpriced = catalog_facets::build(listOf({c}));
    // With no priced project the maximum is absent, not 0, so callers must check for it before
    // using it as the end of a range.
    EXPECT_FALSE(unpriced.maxPrice);
    EXPECT_FALSE(unpriced.maxPpsf);
    EXPECT_EQ(catalog_facets::build(CatalogList()), CatalogFacets{});
}

TEST(CatalogFacets, RanksLayouts) {
    // "Studio" is recognized anywhere in the name; otherwise the leading number is the rank, after
    // blanks and even without a space behind it, as in "12Bed". Names with neither get 999, which
    // places them after any realistic bedroom count.
    EXPECT_EQ(catalog_facets::layoutRank(QStringLiteral("Deluxe Studio")), 0);
    EXPECT_EQ(catalog_facets::layoutRank(QStringLiteral(" 4 BR")), 4);
    EXPECT_EQ(catalog_facets::layoutRank(QStringLiteral("12Bed")), 12);
    EXPECT_EQ(catalog_facets::layoutRank(QStringLiteral("Townhouse")), 999);
    // Both names rank 999, so the name decides and reverses the order given.
    EXPECT_EQ(values(catalog_facets::sortLayouts({{QStringLiteral("Townhouse"), 1}, {QStringLiteral("Penthouse"), 1}})),
              (QStringList{QStringLiteral("Penthouse"), QStringLiteral("Townhouse")}));
}

TEST(CatalogList, SharesRecordsAndComparesByIdentity) {
    const CatalogList all = listOf({project(QStringLiteral("A")), project(QStringLiteral("B"))});
    // Built from an item of the full list, so narrowing a list does not copy the project data.
    const CatalogList firstOnly = all.derived({all.items().front()});
    EXPECT_EQ(&firstOnly.at(0), &all.at(0)) << "a derived list points at the same record";
    EXPECT_EQ(CatalogList(), CatalogList());
    // Equal contents are not enough: listOf made new records here. Two empty lists, as above, do
    // compare equal.
    EXPECT_FALSE(all == listOf({project(QStringLiteral("A")), project(QStringLiteral("B"))}));
    QStringList names;
    for (const CatalogProject& record : all) {
        names.append(record.name);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(CatalogProject, KeepsLocatedProjectsThatAreNotArchived) {
    Project archivedSync = project(QStringLiteral("Sync"));
    // The sync status alone can hide a project, and it is compared without regard to case, like
    // the status below.
    archivedSync.syncStatus = QStringLiteral("Archived");
    Project archived = project(QStringLiteral("Status"));
    archived.status = QStringLiteral("ARCHIVED");
    Project unlocated = project(QStringLiteral("Nowhere"));
    // Clears the position that project() sets, leaving the available status as it was, so the
    // missing position is the only reason to hide it.
    unlocated.location.reset();
    EXPECT_TRUE(CatalogProject::from(project(QStringLiteral("Kept"))).shownOnMap());
    EXPECT_FALSE(CatalogProject::from(archivedSync).shownOnMap()) << "dropped even though its status is available";
    EXPECT_FALSE(CatalogProject::from(archived).shownOnMap());
    EXPECT_FALSE(CatalogProject::from(unlocated).shownOnMap());
}
