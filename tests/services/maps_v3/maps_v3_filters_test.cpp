// The third-generation map's filters, ranked search, developer identity, facets and sorts.
#include "services/maps_v3/maps_v3_catalog_controller.h"
#include "services/maps_v3/maps_v3_filters.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// The tests write each project as raw JSON, so every expectation on a project also rests on what
// fromJson reads from its fields.
MapsV3Project v3Project(std::string_view json) {
    return MapsV3Project::fromJson(json_read::asObject(json_read::parse(json)));
}

// Keeps the given order, which matters to the tests that take a record by index. Each call parses
// new records, so two calls with the same texts give two different lists;
// AnUnchangedResultIsTheSameList depends on that.
MapsV3ProjectList v3List(std::initializer_list<std::string_view> items) {
    MapsV3Projects projects;
    for (const std::string_view item : items) {
        projects.push_back(v3Project(item));
    }
    return makeProjectList(std::move(projects));
}

// Returns the names in list order, so one comparison with a QStringList checks both which projects
// were kept and how they were ranked.
QStringList namesOf(const MapsV3ProjectList& list) {
    QStringList names;
    for (const MapsV3Project& project : *list) {
        names.append(project.name);
    }
    return names;
}

}  // namespace

using maps_v3_filters::normalizeMapsV3Facet;
using maps_v3_filters::searchAndFilterMapsV3;

TEST(MapsV3Filters, NormalisesEnglishAndArabic) {
    // Three rules at once: outer spaces are trimmed, letters become lower case and the hyphen
    // turns into a space. The underscore in the next check gives the same key, so both spellings
    // select the same thing.
    EXPECT_EQ(normalizeMapsV3Facet(QStringLiteral("  Off-Plan ")), QStringLiteral("off plan"));
    EXPECT_EQ(normalizeMapsV3Facet(QStringLiteral("off_plan")), QStringLiteral("off plan"));
    // The input has no spaces around the ampersand, yet the result has them. Replacing the sign
    // with the bare word would give "ellingtonandco".
    EXPECT_EQ(normalizeMapsV3Facet(QStringLiteral("Ellington&Co")), QStringLiteral("ellington and co"));
    // Accents on Latin letters stay; only the case and the double space change. Removing every
    // combining mark, not just the Arabic ones, would turn this into "cafe ete".
    EXPECT_EQ(normalizeMapsV3Facet(QStringLiteral("Café  Été")), QStringLiteral("café été"));
    // Diacritics (fatha, shadda) and the tatweel go; letters stay.
    EXPECT_EQ(normalizeMapsV3Facet(QStringLiteral("دُبَـــيّ مارينا")), QStringLiteral("دبي مارينا"));
    // The input mixes an ampersand, a run of hyphens, Arabic marks and outer spaces, so each rule
    // has work in the first pass and must leave nothing for the second.
    const QString once = normalizeMapsV3Facet(QStringLiteral(" A&B -- ذِكْر "));
    EXPECT_EQ(normalizeMapsV3Facet(once), once) << "idempotent";
}

TEST(MapsV3Filters, SearchRanksByWhereTheTokenIsFound) {
    // Each project holds "marina" in a different place and the last one nowhere. The list order
    // differs from the expected ranking, so returning the matches unsorted would fail.
    const auto list = v3List({
        R"({"id":"1","name":"Palm Views","district":"Marina"})",
        R"({"id":"2","name":"Marina Gate","developer":"Select"})",
        R"({"id":"3","name":"The Marina Tower"})",
        R"({"id":"4","name":"Creek Edge","developer":"Marina Group"})",
        R"({"id":"5","name":"Sky","emirate":"Dubai","countryCode":"Marina"})",
        R"({"id":"6","name":"Elsewhere"})",
    });
    // From best to worst: a name that starts with the token, a name that contains it later, the
    // developer, the district, and last the country code of "Sky". "Elsewhere" has no match and is
    // dropped.
    EXPECT_EQ(namesOf(searchAndFilterMapsV3(list, QStringLiteral("marina"), MapsV3Filters::empty())),
              QStringList({"Marina Gate", "The Marina Tower", "Creek Edge", "Palm Views", "Sky"}));
    // The query splits into "marina" and "gate". The other Marina projects hold only the first
    // token, so one project is left.
    EXPECT_EQ(namesOf(searchAndFilterMapsV3(list, QStringLiteral(" MARINA!, gate "), MapsV3Filters::empty())),
              QStringList({"Marina Gate"}))
        << "every token must be found; punctuation and case do not matter";
    // The stored name has no diacritics while the query has two. They meet only because the query
    // loses its marks before the comparison.
    const auto arabic = v3List({R"({"id":"1","name":"دبي هيلز"})"});
    EXPECT_EQ(searchAndFilterMapsV3(arabic, QStringLiteral("دُبَيّ"), MapsV3Filters::empty())->size(), 1u);
}

// A keystroke that keeps the same projects in the same order hands out the very same list; a change of
// the projects kept, or of their order, a new one.
TEST(MapsV3Filters, AnUnchangedResultIsTheSameList) {
    // All three projects hold "marina", two in the name and one in the district, so a longer
    // prefix of that word changes neither the matches nor their order.
    const auto list = v3List({R"({"id":"1","name":"Marina Gate"})", R"({"id":"2","name":"Marina Heights"})",
                              R"({"id":"3","name":"Creek Edge","district":"Marina"})"});
    const MapsV3ProjectList typed = searchAndFilterMapsV3(list, QStringLiteral("mar"), MapsV3Filters::empty());
    const MapsV3ProjectList more = searchAndFilterMapsV3(list, QStringLiteral("mari"), MapsV3Filters::empty());
    // A project list is a pointer to the projects, as the reset and arrow calls in these tests
    // show. This therefore asks for the very same list object, not for equal contents.
    EXPECT_EQ(typed, more);
    // The second token, "h", is found in "Marina Heights" alone, so the kept projects change and a
    // new list is due.
    const MapsV3ProjectList narrower = searchAndFilterMapsV3(list, QStringLiteral("marina h"), MapsV3Filters::empty());
    EXPECT_NE(narrower, more);
    EXPECT_EQ(namesOf(narrower), QStringList({"Marina Heights"}));
    // The same texts parsed again: equal ids and names, but other records. Reusing a result
    // because the ids match would hand out records of the first catalogue.
    const MapsV3ProjectList other = v3List({R"({"id":"1","name":"Marina Gate"})", R"({"id":"2","name":"Marina Heights"})",
                                            R"({"id":"3","name":"Creek Edge","district":"Marina"})"});
    const MapsV3ProjectList elsewhere = searchAndFilterMapsV3(other, QStringLiteral("marina h"), MapsV3Filters::empty());
    EXPECT_NE(elsewhere, narrower) << "another catalogue never shares a result";
    EXPECT_EQ(namesOf(elsewhere), QStringList({"Marina Heights"}));
}

// Results and sorts point at the catalogue's own records (nothing is copied) and keep them alive.
TEST(MapsV3Filters, ResultsShareTheCataloguesRecords) {
    // Not const, because the test lets go of its own handle further down.
    auto list = v3List({R"({"id":"1","name":"Marina Gate"})", R"({"id":"2","name":"Marina Heights"})",
                        R"({"id":"3","name":"Creek Edge"})"});
    // The address of the catalogue's second record. Comparing addresses proves sharing, which
    // equal names could not, since a copy has the same name.
    const MapsV3Project* heights = &(*list)[1];
    const MapsV3ProjectList found = searchAndFilterMapsV3(list, QStringLiteral("heights"), MapsV3Filters::empty());
    ASSERT_EQ(found->size(), 1U);
    EXPECT_EQ(&found->front(), heights);
    const MapsV3ProjectList sorted = maps_v3_sort::ordered(found, MapsV3Sort::name);
    EXPECT_EQ(&sorted->front(), heights) << "a sort of a result shares the same records";
    const MapsV3ProjectList plain =
        maps_v3_filters::searchAndFilterMapsV3Plain(list, QStringLiteral("heights"), MapsV3Filters::empty());
    EXPECT_EQ(&plain->at(0), heights);
    // From here only the results hold the catalogue. If they pointed at its records without
    // sharing ownership, the next line would read freed memory.
    list.reset();
    EXPECT_EQ(sorted->front().name, QStringLiteral("Marina Heights")) << "the catalogue lives while a result does";
}

TEST(MapsV3Filters, EqualScoresFollowCodeUnitOrder) {
    const auto list = v3List({R"({"id":"1","name":"apex"})", R"({"id":"2","name":"Zen"})", R"({"id":"3","name":"Bay"})"});
    // With no query nothing sets the scores apart, so the name decides by code unit: "B" is 66,
    // "Z" is 90 and "a" is 97. An order that ignores case would put "apex" first.
    EXPECT_EQ(namesOf(searchAndFilterMapsV3(list, QString(), MapsV3Filters::empty())), QStringList({"Bay", "Zen", "apex"}));
    // The two search functions are compared with each other, not with a fixed list. "e" drops
    // "Bay" and sits inside both other names, so the tie rule is at work here too.
    EXPECT_EQ(namesOf(maps_v3_filters::searchAndFilterMapsV3Plain(list, QStringLiteral("e"), MapsV3Filters::empty())),
              namesOf(searchAndFilterMapsV3(list, QStringLiteral("e"), MapsV3Filters::empty())));
}

TEST(MapsV3Filters, GroupsMatchByTheirRules) {
    // Readiness comes in several forms: a flag, a status text, a flag set to false, and "Handed
    // over". One price is a text, and the last project has no price.
    const auto list = v3List({
        R"({"id":"r1","name":"Ready flag","ready":true,"startingPriceAed":2000000})",
        R"({"id":"r2","name":"Completed","constructionStatus":"COMPLETED","startingPriceAed":"900000"})",
        R"({"id":"o1","name":"Not ready","ready":false,"startingPriceAed":2000001})",
        R"({"id":"h1","name":"Handed","constructionStatus":"Handed over"})",
    });
    MapsV3Filters ready;
    ready.completion = {QStringLiteral("ready")};
    // The true flag and the COMPLETED status both count as ready; "Handed over" does not. The
    // order is by name, since there is no query to rank by.
    EXPECT_EQ(namesOf(searchAndFilterMapsV3(list, {}, ready)), QStringList({"Completed", "Ready flag"}));
    MapsV3Filters price;
    // One project costs exactly this much and passes, another costs one dirham more and fails. The
    // price sent as the text "900000" is read as a number and passes.
    price.maxPrice = 2'000'000;
    EXPECT_EQ(namesOf(searchAndFilterMapsV3(list, {}, price)), QStringList({"Completed", "Ready flag"}))
        << "the bound is included; no price fails";
    MapsV3Filters stock;
    // False is a choice of its own, different from no value, so it counts as one active filter.
    stock.developerStock = false;
    EXPECT_EQ(stock.activeCount(), 1);
    MapsV3Filters range;
    // The two ends of the price range count as one active filter, not two.
    range.minPrice = 1;
    range.maxPrice = 2;
    EXPECT_EQ(range.activeCount(), 1);
    EXPECT_TRUE(MapsV3Filters::empty().isEmpty());
}

TEST(MapsV3Filters, ACopyChangesOnlyWhatItIsGiven) {
    MapsV3Filters pin;
    pin.projectIds = {QStringLiteral("p1")};
    pin.minPrice = 100;
    pin.maxPrice = 900;
    pin.layouts = {QStringLiteral("1br")};
    pin.brochureAvailable = true;
    // Designated initialisers must follow the order in which the fields are declared. A field left
    // out means "keep", so emptying an optional value needs its own clear flag. The brochure gets
    // both a value and a flag here, to settle which one wins.
    const MapsV3Filters copy = pin.copyWith({.developerStock = false,
                                             .maxPricePerSqft = 5,
                                             .brochureAvailable = false,
                                             .layouts = MapsV3TextSet{},
                                             .clearMaxPrice = true,
                                             .clearBrochure = true});
    EXPECT_EQ(copy.projectIds, pin.projectIds) << "every copy keeps the project ids";
    EXPECT_EQ(copy.minPrice, 100.0) << "an omitted value is kept";
    EXPECT_FALSE(copy.maxPrice) << "a clear flag makes its field absent";
    EXPECT_FALSE(copy.brochureAvailable) << "the clear flag wins over a value given beside it";
    EXPECT_EQ(copy.developerStock, false);
    EXPECT_EQ(copy.maxPricePerSqft, 5.0);
    EXPECT_TRUE(copy.layouts.empty()) << "an empty set clears the group";
    EXPECT_EQ(pin.copyWith(), pin);
}

TEST(MapsV3Filters, HandoverRangeComparesCalendarDates) {
    // One minute before midnight on the last day of the range. Compared as a moment against the
    // start of 31 March it would lie outside; compared as a date it is inside.
    const MapsV3Project late = v3Project(R"({"id":"a","name":"A","handoverDate":"2027-03-31T23:59:00"})");
    const MapsV3Project april = v3Project(R"({"id":"b","name":"B","handoverDate":"2027-04-01"})");
    MapsV3Filters quarter;
    quarter.handoverFrom = QDate(2027, 1, 1);
    quarter.handoverTo = QDate(2027, 3, 31);
    EXPECT_TRUE(quarter.matches(late));
    EXPECT_FALSE(quarter.matches(april));
    // A project without a handover date fails as soon as a range is set.
    EXPECT_FALSE(quarter.matches(v3Project(R"({"id":"c","name":"C"})")));
}

TEST(MapsV3Filters, PaymentPlanTypes) {
    // One row of the table: the project as JSON, the single payment type selected, and whether the
    // filter should accept the project.
    struct Case {
        const char* project;
        const char* type;
        bool matches;
    };
    // The rows guard against loose text matching. "No post-handover" contains the words of "post
    // handover" but must not match it, and "bimonthly" contains "monthly" but is another word. A
    // postHandover flag in the plan wins over a summary that says the opposite, and names nested
    // in plan items are searched too.
    const Case cases[] = {
        {R"({"id":"a","name":"A","paymentPlanSummary":"No post-handover"})", "post handover", false},
        {R"({"id":"a","name":"A","paymentPlanSummary":"No post-handover"})", "no post handover", true},
        {R"({"id":"a","name":"A","paymentPlanSummary":"Post handover 3 years"})", "post handover", true},
        {R"({"id":"a","name":"A","paymentPlan":[{"postHandover":true}],"paymentPlanSummary":"no post handover"})",
         "post handover", true},
        {R"({"id":"a","name":"A","paymentPlan":[{"items":[{"name":"Monthly","milestone":"1%"}]}]})", "monthly", true},
        {R"({"id":"a","name":"A","paymentPlanSummary":"bimonthly"})", "monthly", false},
        {R"({"id":"a","name":"A","paymentTags":[{"tag":"monthly_1_percent"}]})", "monthly_1_percent", true},
    };
    for (const Case& c : cases) {
        MapsV3Filters filters;
        filters.paymentPlanTypes = {QString::fromUtf8(c.type)};
        EXPECT_EQ(filters.matches(v3Project(c.project)), c.matches) << c.project << " / " << c.type;
    }
    MapsV3Filters onePercent;
    // The tag type alone does not ask for payment metadata. Adding "monthly" to the same set does,
    // so one such type is enough to need it.
    onePercent.paymentPlanTypes = {QStringLiteral("monthly_1_percent")};
    EXPECT_FALSE(onePercent.requiresPaymentMetadata());
    onePercent.paymentPlanTypes.insert(QStringLiteral("monthly"));
    EXPECT_TRUE(onePercent.requiresPaymentMetadata());
}

TEST(MapsV3Filters, DeveloperIdentitySelectsABrandUnderAnyName) {
    // "One" ties a brand id to two names, "Two" has only the display name, and the last two
    // projects share a name under different brands.
    const auto list = v3List({
        R"({"id":"1","name":"One","developer":"Emaar Properties","developerBrandId":"emaar","developerSourceName":"EMAAR PJSC"})",
        R"({"id":"2","name":"Two","developer":"Emaar Properties"})",
        R"({"id":"3","name":"Three","developer":"Shared Name","developerBrandId":"x"})",
        R"({"id":"4","name":"Four","developer":"Shared Name","developerBrandId":"y"})",
    });
    MapsV3Filters bySource;
    bySource.developers = {QStringLiteral("Emaar PJSC")};
    // The source name, matched without regard to case, leads to the brand "emaar". "Two" has
    // neither that name nor a brand id, but its developer name belongs to that brand alone, so it
    // is selected as well.
    EXPECT_EQ(namesOf(searchAndFilterMapsV3(list, {}, bySource)), QStringList({"One", "Two"}));
    MapsV3Filters shared;
    shared.developers = {QStringLiteral("Shared Name")};
    EXPECT_TRUE(searchAndFilterMapsV3(list, {}, shared)->empty()) << "a name of two brands selects nothing";
    EXPECT_EQ(maps_v3_filters::mapsV3DeveloperIdentity(list), maps_v3_filters::mapsV3DeveloperIdentity(list))
        << "built once per list";
}

TEST(MapsV3Filters, FacetsGroupSpellings) {
    // Four spellings of one place, a blank and a second place. The spellings differ only in case
    // and outer spaces, so they share one normalised key.
    const auto facets = maps_v3_filters::buildMapsV3Facets(
        {QStringLiteral("Dubai Marina"), QStringLiteral(" dubai marina"), QStringLiteral("Dubai Marina "),
         QStringLiteral("DUBAI MARINA"), QStringLiteral("  "), QStringLiteral("Arjan")});
    // The blank entry gives no facet. The size is asserted because the lines below index into the
    // result.
    ASSERT_EQ(facets.size(), 2u);
    EXPECT_EQ(facets[0].label, QStringLiteral("Arjan"));
    EXPECT_EQ(facets[1].value, QStringLiteral("dubai marina"));
    EXPECT_EQ(facets[1].label, QStringLiteral("Dubai Marina"));
    // The count covers all four entries, while the variants list distinct spellings after
    // trimming: "Dubai Marina" came twice, so there are three, in order of first appearance.
    EXPECT_EQ(facets[1].count, 4);
    EXPECT_EQ(facets[1].variants, QStringList({"Dubai Marina", "dubai marina", "DUBAI MARINA"}));
}

TEST(MapsV3Sorts, MissingValuesComeLastInBothDirections) {
    // Prices 2, none and 1, and a single handover date, so each sort by value meets a project with
    // nothing to compare.
    const auto list = v3List({R"({"id":"1","name":"b","startingPriceAed":2})", R"({"id":"2","name":"A"})",
                              R"({"id":"3","name":"c","startingPriceAed":1,"handoverDate":"2027-01-01"})"});
    EXPECT_EQ(namesOf(maps_v3_sort::ordered(list, MapsV3Sort::priceLow)), QStringList({"c", "b", "A"}));
    // Not the reverse of the ascending order. Reversing c, b, A would put "A", which has no price,
    // first.
    EXPECT_EQ(namesOf(maps_v3_sort::ordered(list, MapsV3Sort::priceHigh)), QStringList({"b", "c", "A"}));
    // Only "c" has a date, so only the first place is checked.
    EXPECT_EQ(namesOf(maps_v3_sort::ordered(list, MapsV3Sort::handover)).first(), QStringLiteral("c"));
    EXPECT_EQ(namesOf(maps_v3_sort::ordered(list, MapsV3Sort::name)), QStringList({"A", "b", "c"}));
    // The recommended order is the list as given, so the same list object comes back and no new
    // one is built.
    EXPECT_EQ(maps_v3_sort::ordered(list, MapsV3Sort::recommended), list);
}
