// The intelligence workspace's derived state: filters, the visible list with search and price orders,
// one map point per building identity that keeps its list object when nothing moved, and the saved
// records per account with their storage failures.
#include "services/intelligence/intelligence_v3_workspace_list.h"
#include "support/fakes/memory_preference_store.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using fakes::MemoryPreferenceStore;

// The text must be a JSON object, as the parsed value is read with as_object. Buildings are the
// default layer; projects have to be named.
IntelligenceV3EntityPtr entity(const char* json, IntelligenceV3Layer layer = IntelligenceV3Layer::buildings) {
    return makeV3Entity(json_read::parse(json).as_object(), layer);
}

// Keeps the list's order, so comparing the result checks the sorting as well as the members.
QStringList titles(const IntelligenceV3Entities& list) {
    QStringList out;
    for (const auto& e : list) {
        out.append(e->title());
    }
    return out;
}

// Two entities with opposite gaps: the tower has a location but no project fields, the project has
// all the project fields but no location. Each filter can thus be seen to keep one and hide the
// other.
TEST(IntelligenceV3Filters, ProjectFiltersHideOtherLayersAndCountEveryField) {
    const auto tower = entity(R"({"id":"b","name":"Tower","area":"Dubai Marina","lat":25.1,"lng":55.1})");
    const auto project = entity(R"({"id":"p","name":"Bay","district":"Dubai Marina","ready":false,"startingPriceAed":900000,
        "propertyTypes":["Apartment"],"handoverDate":"2027-06-30","paymentTags":["post_handover"],"availabilityStatus":"available"})",
                                IntelligenceV3Layer::projects);
    IntelligenceV3Filters filters;
    // Case and surplus blanks do not count: " dubai  MARINA" equals "Dubai Marina". The project
    // gives the same area under "district", and it passes this filter too further down.
    filters.area = QStringLiteral(" dubai  MARINA");
    EXPECT_TRUE(filters.matches(*tower));
    filters.mapped = true;
    EXPECT_FALSE(filters.matches(*project)) << "no location";
    // Switched off again, or the unlocated project could not pass any of the checks that follow.
    filters.mapped = false;
    // False is a choice here, not an absent filter: it asks for projects that are not ready, hides
    // the tower and adds one to the count.
    filters.ready = false;
    EXPECT_FALSE(filters.matches(*tower)) << "a project filter hides buildings";
    EXPECT_TRUE(filters.matches(*project));
    // Both limits equal the project's price of 900000, so each must include its own value.
    filters.minimumPrice = 900000;
    filters.maximumPrice = 900000;
    filters.type = QStringLiteral("apartment");
    // The year is taken from the handover date, "2027-06-30"; 2026 below must therefore miss.
    filters.year = 2027;
    filters.payment = QStringLiteral("post_handover");
    filters.availability = QStringLiteral("available");
    EXPECT_TRUE(filters.matches(*project));
    filters.year = 2026;
    EXPECT_FALSE(filters.matches(*project));
    filters.mapped = true;
    // Area, mapped, ready, the two price limits, type, year, payment and availability make nine.
    // The two limits count separately, and the developer is the tenth.
    EXPECT_EQ(filters.count(), 9);
    filters.developer = QStringLiteral("Emaar");
    EXPECT_EQ(filters.count(), 10);
}

TEST(IntelligenceV3VisibleList, SearchOrdersAndPoints) {
    // One row lacks a price and another a location, so three rows are visible but only two can
    // have points.
    const IntelligenceV3Entities items = {
        entity(R"({"id":"b1","name":"Cayan","area":"Marina","startingPriceAed":3,"lat":25.1,"lng":55.1})"),
        entity(R"({"id":"b2","name":"Address","area":"Downtown","lat":25.2,"lng":55.2})"),
        entity(R"({"id":"b3","name":"Bay Gate","area":"Marina","startingPriceAed":1})"),
    };
    // Its own id is x9, but the canonical id b1 gives it the identity of the first item. It is a
    // second row in the list, yet not a second point on the map.
    const IntelligenceV3Entities found = {entity(R"({"id":"x9","canonicalBuildingId":"b1","name":"Cayan Tower","lat":25.1,"lng":55.1})")};
    V3SearchIndex index;
    V3RebuildInput input;
    input.items = &items;
    input.searchResults = &found;
    // Without a search text the found entity stays out, and the three items come in title order.
    auto result = v3RebuildVisible(input, index);
    EXPECT_EQ(titles(result.visible), (QStringList{"Address", "Bay Gate", "Cayan"}));
    EXPECT_EQ(result.areaNames, (QStringList{"Downtown", "Marina"}));
    ASSERT_EQ(result.points->size(), 2U);

    input.sort = IntelligenceV3Sort::priceHigh;
    // Handing in the earlier points lets the rebuild return that same list object when nothing
    // located changed. The comparisons below are of the objects, not of their contents.
    input.previousPoints = result.points;
    result = v3RebuildVisible(input, index);
    EXPECT_EQ(titles(result.visible), (QStringList{"Cayan", "Bay Gate", "Address"})) << "no price last";
    // The located rows went from Address, Cayan to Cayan, Address, so the old points no longer
    // fit.
    EXPECT_NE(result.points, input.previousPoints) << "located entities changed order";
    input.sort = IntelligenceV3Sort::priceLow;
    EXPECT_EQ(titles(v3RebuildVisible(input, index).visible), (QStringList{"Bay Gate", "Cayan", "Address"}));

    input.sort = IntelligenceV3Sort::name;
    // The points are made in name order first, then the same rebuild is run again with them as the
    // previous ones.
    input.previousPoints = v3RebuildVisible(input, index).points;
    EXPECT_EQ(v3RebuildVisible(input, index).points, input.previousPoints) << "nothing located moved";

    input.searchText = QStringLiteral("cayan");
    result = v3RebuildVisible(input, index);
    EXPECT_EQ(titles(result.visible), (QStringList{"Cayan", "Cayan Tower"}));
    // Both rows are located, but they share the identity b1.
    EXPECT_EQ(result.points->size(), 1U) << "one point per building identity";
    input.searchText = QStringLiteral("   ");
    EXPECT_EQ(v3RebuildVisible(input, index).visible.size(), 3U) << "blanks are no search";
    input.searchText = QStringLiteral("cayan");
    // The areas layer still searches the items, so "Cayan" remains, while the found "Cayan Tower"
    // is left out.
    input.layer = IntelligenceV3Layer::areas;
    EXPECT_EQ(v3RebuildVisible(input, index).visible.size(), 1U) << "no directory results in the areas layer";
}

// Used where titles differ only in case and so cannot tell the rows apart by order.
QStringList ids(const IntelligenceV3Entities& list) {
    QStringList out;
    for (const auto& e : list) {
        out.append(e->serverId());
    }
    return out;
}

// A rebuild over the list it saw before reuses that list's entries and title ranks: every order must stay
// the one the first rebuild gave (title ties keep the list's order), and a list that changed in place is
// prepared anew.
TEST(IntelligenceV3VisibleList, RepeatedRebuildsOfOneListKeepEveryOrder) {
    // Three titles are equal but for case, two prices are equal, two rows have no price and one
    // has an empty area. Each of these is a tie or a gap that the orders below must settle in the
    // same way every time.
    IntelligenceV3Entities items = {
        entity(R"({"id":"t1","name":"Tower","area":"Marina","startingPriceAed":5})"),
        entity(R"({"id":"a1","name":"Atlas","area":"Downtown"})"),
        entity(R"({"id":"t2","name":"tower","area":"Marina"})"),
        entity(R"({"id":"b1","name":"Bay","area":"JVC","startingPriceAed":5})"),
        entity(R"({"id":"t3","name":"TOWER","area":"","startingPriceAed":2})"),
    };
    struct Case {
        IntelligenceV3Sort sort;
        const char* search;
        QStringList expected;
    };
    // Price ties fall back to the title, and so do the rows without a price. For priceLow: t3
    // costs 2, b1 and t1 both cost 5 and follow as Bay before Tower, then a1 and t2 come unpriced
    // as Atlas before tower. For priceHigh the priced groups swap, but the order within a tie does
    // not. The search also reads areas and ids, as "marina" and "t3" show.
    const Case cases[] = {
        {IntelligenceV3Sort::name, "", {"a1", "b1", "t1", "t2", "t3"}},
        {IntelligenceV3Sort::priceLow, "", {"t3", "b1", "t1", "a1", "t2"}},
        {IntelligenceV3Sort::priceHigh, "", {"b1", "t1", "t3", "a1", "t2"}},
        {IntelligenceV3Sort::name, "towe", {"t1", "t2", "t3"}},
        {IntelligenceV3Sort::priceHigh, "marina", {"t1", "t2"}},
        {IntelligenceV3Sort::name, "t1 atlas", {}},  // never across two entities' texts
        {IntelligenceV3Sort::name, "t3", {"t3"}},       // the list's last text
    };
    // The same orders when the items come with the name order made on a worker.
    const std::vector<std::uint32_t> ranks = v3TitleRanks(items);
    // The first pass has no ranks and the second has the prepared ones. The cast gives both list
    // elements one type, without which the loop's list could not be deduced.
    for (const std::vector<std::uint32_t>* itemRanks : {static_cast<const std::vector<std::uint32_t>*>(nullptr), &ranks}) {
        // A new index for each pass, so the ranked pass cannot lean on entries made without ranks.
        V3SearchIndex fresh;
        V3RebuildInput ranked;
        ranked.items = &items;
        ranked.itemRanks = itemRanks;
        for (const Case& row : cases) {
            ranked.sort = row.sort;
            ranked.searchText = QString::fromUtf8(row.search);
            EXPECT_EQ(ids(v3RebuildVisible(ranked, fresh).visible), row.expected) << row.search << " ranked " << (itemRanks != nullptr);
        }
    }
    // The same orders when the items come prepared whole by the worker, one index over every case.
    {
        // The preparation owns a copy of the list. `items` must point at that very copy, because
        // `itemsPrepared` describes its rows by position.
        const auto whole = v3PrepareList(std::make_shared<const IntelligenceV3Entities>(items));
        V3SearchIndex adopted;
        V3RebuildInput prepared;
        prepared.items = whole->list.get();
        prepared.itemsPrepared = whole;
        for (const Case& row : cases) {
            prepared.sort = row.sort;
            prepared.searchText = QString::fromUtf8(row.search);
            const V3RebuildResult result = v3RebuildVisible(prepared, adopted);
            EXPECT_EQ(ids(result.visible), row.expected) << row.search << " prepared whole";
            EXPECT_EQ(result.areaNames, (QStringList{"Downtown", "JVC", "Marina"}));
        }
        // All the texts, ranks and areas came from the preparation, so the index made no entries
        // of its own.
        EXPECT_EQ(adopted.size(), 0U) << "no entry looked up one by one";
    }
    V3SearchIndex index;
    V3RebuildInput input;
    input.items = &items;
    for (const Case& row : cases) {
        input.sort = row.sort;
        input.searchText = QString::fromUtf8(row.search);
        // Round 0 may have to prepare entries or an order; the later rounds find them ready and
        // must give the same answer. The index is also carried from case to case.
        for (int round = 0; round < 3; ++round) {
            const V3RebuildResult result = v3RebuildVisible(input, index);
            EXPECT_EQ(ids(result.visible), row.expected) << row.search << " round " << round;
            EXPECT_EQ(result.areaNames, (QStringList{"Downtown", "JVC", "Marina"}));
        }
    }
    // The vector keeps its address and its size, so neither of them reveals the change. Reusing
    // the old entries would still rank this row first as Atlas and list Downtown, which no row has
    // any more.
    items[1] = entity(R"({"id":"z1","name":"Zen","area":"Creek"})");
    input.sort = IntelligenceV3Sort::name;
    input.searchText.clear();
    const V3RebuildResult changed = v3RebuildVisible(input, index);
    EXPECT_EQ(ids(changed.visible), (QStringList{"b1", "t1", "t2", "t3", "z1"}));
    EXPECT_EQ(changed.areaNames, (QStringList{"Creek", "JVC", "Marina"}));
}

// Dereferences the points, so they must not be null.
QStringList pointKeys(const V3MapPoints& points) {
    QStringList out;
    for (const V3MapPoint& point : *points) {
        out.append(point.key);
    }
    return out;
}

// A new points list keeps the previous one's matching beginning and then follows the visible list.
TEST(IntelligenceV3VisibleList, PointsAfterTheListShrinksGrowsOrMovesOnePoint) {
    const IntelligenceV3Entities all = {
        entity(R"({"id":"a","name":"A","lat":25.1,"lng":55.1})"),
        entity(R"({"id":"b","name":"B","lat":25.2,"lng":55.2})"),
        entity(R"({"id":"c","name":"C","lat":25.3,"lng":55.3})"),
    };
    // Only the middle entity is new, with latitude 25.25 in place of 25.2. The first and last are
    // the same objects as in `all`, and the keys are the same throughout.
    const IntelligenceV3Entities moved = {all[0], entity(R"({"id":"b","name":"B","lat":25.25,"lng":55.2})"), all[2]};
    const IntelligenceV3Entities two = {all[0], all[1]};
    V3SearchIndex index;
    V3RebuildInput input;
    input.items = &all;
    const V3MapPoints three = v3RebuildVisible(input, index).points;
    const QStringList keys = pointKeys(three);
    ASSERT_EQ(keys.size(), 3);

    // Shrinking: the first two points match the previous ones and the third has to go, although
    // nothing before it differs.
    input.previousPoints = three;
    input.items = &two;
    const V3MapPoints shrunk = v3RebuildVisible(input, index).points;
    EXPECT_EQ(pointKeys(shrunk), keys.mid(0, 2));
    // Growing: the previous list is now a complete beginning of the new one, and the third point
    // must be added behind it.
    input.previousPoints = shrunk;
    input.items = &all;
    EXPECT_EQ(pointKeys(v3RebuildVisible(input, index).points), keys);

    // Back to the three original points, so that the difference lies in the middle. The first
    // point matches, the second is new, and the third must still follow it.
    input.previousPoints = three;
    input.items = &moved;
    const V3MapPoints changed = v3RebuildVisible(input, index).points;
    ASSERT_NE(changed, three);
    ASSERT_EQ(changed->size(), 3U);
    EXPECT_EQ((*changed)[1].lat, 25.25);
    EXPECT_EQ(pointKeys(changed), keys);
    EXPECT_EQ((*changed)[2].lat, 25.3);
}

// A list prepared whole on a worker: the points it made for the whole list in name order are the
// rebuild's (one per identity, none for an unlocated entity) wherever the filters leave the whole list,
// the same as a list prepared entry by entry gives; a later preparation of new entities with the same
// keys and locations hands on the very points of the one before, so the map does not cluster again.
TEST(IntelligenceV3VisibleList, PointsOfAListPreparedWholeAndHandedOn) {
    // Each call makes new entity objects, so points can be reused only by comparing keys and
    // locations. The temporary UTF-8 text lives until the whole expression ends, which is long
    // enough for entity() to parse it.
    const auto make = [](double towerLat) {
        return std::make_shared<const IntelligenceV3Entities>(IntelligenceV3Entities{
            entity(QStringLiteral(R"({"id":"c","name":"Cayan","area":"Marina","lat":%1,"lng":55.1})").arg(towerLat).toUtf8().constData()),
            entity(R"({"id":"a","name":"Atlas","area":"Downtown","lat":25.2,"lng":55.2})"),
            entity(R"({"id":"x","canonicalBuildingId":"a","name":"Atlas Annex","lat":25.3,"lng":55.3})"),
            entity(R"({"id":"u","name":"Unplaced","area":"JVC"})"),
        });
    };
    const auto first = v3PrepareList(make(25.1));
    ASSERT_TRUE(first->namePoints);
    // Four rows give two points: the annex shares the identity a, where Atlas comes first by
    // title, and the unplaced row has no location.
    EXPECT_EQ(pointKeys(first->namePoints), (QStringList{"buildings:a", "buildings:c"})) << "one point per identity";

    struct Case {
        const char* name;
        IntelligenceV3Filters filters;
        IntelligenceV3Sort sort;
        QString search;
        bool wholePoints;  // the prepared points themselves
    };
    IntelligenceV3Filters mapped;
    mapped.mapped = true;
    IntelligenceV3Filters marina;
    marina.area = QStringLiteral("marina");
    // The mapped filter drops just the unplaced row, which had no point, so the prepared points
    // still fit. An area or a search leaves out located rows. The price order also makes its own
    // points, even though no row here has a price and the keys come out the same.
    const Case cases[] = {
        {"defaults", {}, IntelligenceV3Sort::name, {}, true},
        {"mapped only", mapped, IntelligenceV3Sort::name, {}, true},
        {"an area", marina, IntelligenceV3Sort::name, {}, false},
        {"a search", {}, IntelligenceV3Sort::name, QStringLiteral("atlas"), false},
        {"price order", {}, IntelligenceV3Sort::priceLow, {}, false},
    };
    for (const Case& row : cases) {
        V3SearchIndex whole;
        V3RebuildInput input;
        input.items = first->list.get();
        input.itemsPrepared = first;
        input.filters = row.filters;
        input.sort = row.sort;
        input.searchText = row.search;
        const V3RebuildResult result = v3RebuildVisible(input, whole);
        V3SearchIndex byEntry;
        // The same input without the preparation: this rebuild reads the list entry by entry, with
        // an index of its own, and serves as the measure for the first result.
        input.itemsPrepared.reset();
        const V3RebuildResult plain = v3RebuildVisible(input, byEntry);
        EXPECT_EQ(ids(result.visible), ids(plain.visible)) << row.name;
        EXPECT_EQ(pointKeys(result.points), pointKeys(plain.points)) << row.name;
        // Compares the objects. Equal keys are already checked above; this tells whether the
        // prepared points were used directly or made again.
        EXPECT_EQ(result.points == first->namePoints, row.wholePoints) << row.name;
    }

    // New entities at the old places: the points of the first preparation are handed on, not built
    // a second time.
    const auto same = v3PrepareList(make(25.1), first->namePoints);
    EXPECT_EQ(same->namePoints, first->namePoints) << "the same keys and locations: the points handed on";
    const auto moved = v3PrepareList(make(25.15), first->namePoints);
    EXPECT_NE(moved->namePoints, first->namePoints);
    // Position 1 is Cayan, the row whose latitude changed, since Atlas comes first by name.
    EXPECT_EQ((*moved->namePoints)[1].lat, 25.15);

    V3SearchIndex index;
    V3RebuildInput input;
    input.items = first->list.get();
    input.itemsPrepared = first;
    input.previousPoints = v3RebuildVisible(input, index).points;
    // `items` and `itemsPrepared` have to change together, or the preparation would describe
    // another list. The previous points remain those of the first list in both steps.
    input.items = same->list.get();
    input.itemsPrepared = same;
    EXPECT_EQ(v3RebuildVisible(input, index).points, input.previousPoints) << "nothing located moved";
    input.items = moved->list.get();
    input.itemsPrepared = moved;
    EXPECT_EQ(v3RebuildVisible(input, index).points, moved->namePoints);
}

// What a grown preparation must equal: the list prepared whole from nothing.
void expectSamePreparation(const V3PreparedList& grown, const V3PreparedList& whole, const char* name) {
    // Orders, ranks, prices, search text and its start positions are compared exactly, because
    // each depends on the rows' positions.
    EXPECT_EQ(grown.titleOrder, whole.titleOrder) << name;
    EXPECT_EQ(grown.titleRank, whole.titleRank) << name;
    EXPECT_EQ(grown.prices, whole.prices) << name;
    EXPECT_EQ(grown.searchBlock, whole.searchBlock) << name;
    EXPECT_EQ(grown.searchStarts, whole.searchStarts) << name;
    EXPECT_EQ(grown.areaNames, whole.areaNames) << name;
    EXPECT_EQ(pointKeys(grown.namePoints), pointKeys(whole.namePoints)) << name;
    // The keys are sorted before comparing, so the order in which the container returns them does
    // not matter.
    QStringList grownKeys = grown.locatedByKey.keys();
    QStringList wholeKeys = whole.locatedByKey.keys();
    grownKeys.sort();
    wholeKeys.sort();
    EXPECT_EQ(grownKeys, wholeKeys) << name;
    for (const QString& key : wholeKeys) {
        EXPECT_EQ(grown.locatedByKey.value(key), whole.locatedByKey.value(key)) << name << " " << key.toStdString();
    }
    // The same identities share a number, different ones do not.
    ASSERT_EQ(grown.identity.size(), whole.identity.size()) << name;
    // The numbers themselves may differ; only which rows share one matters. Numbers 0, 1, 0 and 4,
    // 7, 4 would count as the same. Each must also stay below identityBound.
    for (std::size_t a = 0; a < whole.identity.size(); ++a) {
        EXPECT_LT(grown.identity[a], grown.identityBound) << name;
        for (std::size_t b = 0; b < a; ++b) {
            EXPECT_EQ(grown.identity[a] == grown.identity[b], whole.identity[a] == whole.identity[b]) << name << " " << a << "/" << b;
        }
    }
}

TEST(IntelligenceV3VisibleList, APageGrowsThePreparationBeforeIntoTheWholeOne) {
    // Atlas and atlas tie by title, and one row has no location, so a grown list must fit new rows
    // around both.
    const IntelligenceV3Entities first = {
        entity(R"({"id":"m","name":"Marina Gate","area":"Marina","lat":25.08,"lng":55.14})"),
        entity(R"({"id":"a","name":"Atlas","area":"Downtown","lat":25.2,"lng":55.2})"),
        entity(R"({"id":"u","name":"Unplaced","area":"JVC"})"),
        entity(R"({"id":"b","name":"atlas","area":"Downtown","startingPriceAed":900000,"lat":25.21,"lng":55.21})"),
    };
    const auto before = v3PrepareList(std::make_shared<const IntelligenceV3Entities>(first));
    struct Case {
        const char* name;
        std::function<IntelligenceV3Entities()> make;
    };
    // The first three cases keep each earlier key at its position. The added Atlas must rank
    // behind the two equal titles before it, and Zen joins the identity of a. In the second case
    // one row loses its location while another gains one. The last two cases break the matching
    // beginning, by a new key in front or by a missing tail.
    const Case cases[] = {
        {"rows added after the earlier ones",
         [&] {
             IntelligenceV3Entities list = first;
             list.push_back(entity(R"({"id":"c","name":"Atlas","area":"Creek","lat":25.19,"lng":55.3})"));
             list.push_back(entity(R"({"id":"x","canonicalBuildingId":"a","name":"Zen","lat":25.3,"lng":55.3})"));
             list.push_back(entity(R"({"id":"n","name":"Nowhere"})"));
             return list;
         }},
        {"rows replaced by newer ones of the same key, with a price, a new name or no location",
         [&] {
             IntelligenceV3Entities list = first;
             list[1] = entity(R"({"id":"a","name":"Beta","area":"Downtown","startingPriceAed":1200000})");
             list[2] = entity(R"({"id":"u","name":"Unplaced","area":"JVC","lat":25.05,"lng":55.2})");
             list.push_back(entity(R"({"id":"d","name":"Atlas","area":"Downtown","lat":25.22,"lng":55.22})"));
             return list;
         }},
        {"a replaced row moving area drops the old area's name",
         [&] {
             IntelligenceV3Entities list = first;
             list[0] = entity(R"({"id":"m","name":"Marina Gate","area":"Harbour","lat":25.08,"lng":55.14})");
             return list;
         }},
        {"another key in an earlier position: prepared afresh",
         [&] {
             IntelligenceV3Entities list = first;
             list[0] = entity(R"({"id":"q","name":"Quay","area":"Marina","lat":25.0,"lng":55.0})");
             return list;
         }},
        {"a shorter list: prepared afresh", [&] { return IntelligenceV3Entities(first.begin(), first.begin() + 2); }},
    };
    for (const Case& row : cases) {
        const auto list = std::make_shared<const IntelligenceV3Entities>(row.make());
        // Growing starts from `before` each time, so no case depends on the result of another. The
        // list prepared from nothing is what it must equal.
        const auto grown = v3PrepareGrown(list, before, before->namePoints);
        const auto whole = v3PrepareList(list);
        EXPECT_EQ(grown->list, list) << row.name;
        expectSamePreparation(*grown, *whole, row.name);
        // The grown bound may be the larger one, as its numbers need not be packed as closely.
        EXPECT_GE(grown->identityBound, whole->identityBound) << row.name;
        // The grown one grows again as a stream's next page does.
        IntelligenceV3Entities next = *list;
        // "Aaa" sorts ahead of all the others, so every earlier rank has to shift by one, although
        // the row itself is added at the end.
        next.push_back(entity(R"({"id":"z","name":"Aaa","area":"Zabeel","lat":25.23,"lng":55.3})"));
        const auto again = std::make_shared<const IntelligenceV3Entities>(std::move(next));
        expectSamePreparation(*v3PrepareGrown(again, grown), *v3PrepareList(again), row.name);
    }
    // Nothing before: prepared whole; the same points handed on when nothing located changed.
    const auto fresh = v3PrepareGrown(before->list, nullptr, before->namePoints);
    // With nothing to grow from, the result must match a whole preparation of the same list.
    expectSamePreparation(*fresh, *before, "nothing before");
    EXPECT_EQ(fresh->namePoints, before->namePoints);
    // The same list again, with no rows added or replaced: the points must be the same object as
    // before.
    const auto unchanged = v3PrepareGrown(before->list, before, before->namePoints);
    EXPECT_EQ(unchanged->namePoints, before->namePoints);
}

TEST(IntelligenceV3VisibleList, IndexEntriesStayValidWhileTheIndexGrows) {
    IntelligenceV3Entities items;
    // Added from the highest number down, so the name order is the exact reverse of the list.
    // Starting at 1000 keeps four digits in each title, which makes the text order agree with the
    // number order.
    for (int i = 999; i >= 0; --i) {
        items.push_back(makeV3Entity(boost::json::object{{"id", "b" + std::to_string(i)}, {"name", "T" + std::to_string(1000 + i)}},
                                     IntelligenceV3Layer::buildings));
    }
    V3SearchIndex index;
    V3RebuildInput input;
    input.items = &items;
    // A single rebuild makes all 1,000 entries in an empty index. Entries found early are still
    // needed for the sort after the later ones have been added.
    const auto result = v3RebuildVisible(input, index);
    ASSERT_EQ(result.visible.size(), 1000U);
    EXPECT_EQ(result.visible.front()->title(), "T1000");
    EXPECT_EQ(result.visible.back()->title(), "T1999");
}

TEST(IntelligenceV3VisibleList, EntriesOfBatchesLetGoArePrunedAsNewOnesCome) {
    // Ten snapshot batches of 3,000 buildings, each replacing the one before, pruned when the index asks
    // (as its owner does after each rebuild): it keeps about twice what is alive, never every batch it has
    // seen, and the live batch still reads right.
    V3SearchIndex index;
    // The highest size seen, read before each prune, when the index is at its fullest.
    std::size_t most = 0;
    for (int batch = 0; batch < 10; ++batch) {
        // Declared inside the loop, so the entities of a batch are let go when its round ends. At
        // a prune the current batch is still alive and only earlier ones can be dropped.
        IntelligenceV3Entities items;
        for (int i = 0; i < 3000; ++i) {
            items.push_back(makeV3Entity(boost::json::object{{"id", "b" + std::to_string(i)},
                                                             {"name", "T" + std::to_string(batch) + "-" + std::to_string(i)}},
                                         IntelligenceV3Layer::buildings));
        }
        V3RebuildInput input;
        input.items = &items;
        // The ids repeat from batch to batch but the titles carry the batch number. A leftover
        // entry of an earlier batch would therefore miss this search, which must find exactly one
        // row.
        input.searchText = QStringLiteral("t%1-2999").arg(batch);
        const auto result = v3RebuildVisible(input, index);
        ASSERT_EQ(result.visible.size(), 1U) << batch;
        EXPECT_EQ(result.visible.front()->title(), QStringLiteral("T%1-2999").arg(batch));
        most = std::max(most, index.size());
        if (index.wantsPrune()) {
            index.prune();
        }
    }
    // The limit is 10,096 entries, while ten batches without any pruning would reach 30,000.
    EXPECT_LE(most, 2U * 3000U + 4096U);
    // At least one full batch must have been counted, or the upper limit would hold for an index
    // that stores nothing.
    EXPECT_GE(most, 3000U);
}

TEST(IntelligenceV3SavedRecords, SavedPerAccountAndFailuresKeepMemory) {
    MemoryPreferenceStore store;
    IntelligenceV3SavedRecords layla(QStringLiteral("1001:7:provider"), &store);
    // Has more fields than a saved record keeps: a second id, a field outside the identity and a
    // null value.
    const auto tower = entity(R"({"id":"b1","buildingId":"other","name":"Cayan","secret":"x","canonicalAreaId":null})");
    const auto project = entity(R"({"id":"p1","name":"Bay","district":"Marina","developer":"Emaar"})", IntelligenceV3Layer::projects);
    layla.toggle(tower);
    layla.toggle(project);
    EXPECT_EQ(layla.storageKey(), "zelto.intelligence.v3.saved.1001:7:provider");
    // The text is there straight after the toggles, with no separate save. It is compared exactly,
    // so the order of records and of fields counts, and the tower's other id, its extra field and
    // its null are absent.
    EXPECT_EQ(store.getText(layla.storageKey()),
              R"([{"type":"building","identity":{"id":"b1","name":"Cayan"}},)"
              R"({"type":"project","identity":{"id":"p1","name":"Bay","district":"Marina","developer":"Emaar"}}])");

    // A second object for the same account and store. It starts without the first one's memory and
    // gets its records through restore().
    IntelligenceV3SavedRecords again(QStringLiteral("1001:7:provider"), &store);
    again.restore();
    ASSERT_EQ(again.entities().size(), 2U);
    EXPECT_EQ(again.entities()[0]->key(), "buildings:b1") << "the stored identity has no buildingId";
    // The original tower is keyed by its buildingId, which was not stored, so the restored record
    // falls back to the id and gets another key.
    EXPECT_NE(again.entities()[0]->key(), tower->key());
    // The account is part of the storage key, so a different one finds nothing in the same store.
    IntelligenceV3SavedRecords omar(QStringLiteral("1002:7:handyman"), &store);
    omar.restore();
    EXPECT_TRUE(omar.entities().empty());

    // The second record is cut off, so the text as a whole is not valid JSON, even though its
    // first record is complete.
    ASSERT_TRUE(store.setText(omar.storageKey(), QStringLiteral("[{\"identity\":{\"buildingId\":\"b\"}},{")));
    omar.restore();
    EXPECT_EQ(omar.storageError(), "Device storage unavailable");
    store.failWrites();
    // Toggling a saved entity removes it. The write fails and is reported, but the list in memory
    // still goes from two records to one.
    again.toggle(again.entities()[0]);
    EXPECT_EQ(again.storageError(), "Device storage unavailable");
    EXPECT_EQ(again.entities().size(), 1U) << "the change stays in memory";
}

}  // namespace
