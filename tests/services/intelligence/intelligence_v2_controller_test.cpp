// The second-generation workspace controller against a driven catalogue: one load at a time, merging of
// incomplete and complete batches, layer switches, the saved view, search, filters, the four orders,
// the two failure texts and the clearing of private data.
#include "services/intelligence/intelligence_v2_controller.h"

#include "support/intelligence_v2_driven_source.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Runs IntelligenceV2Controller on a source that the tests drive by hand. A load opens an entry in
// source->streams; the test pushes batches into its sink, whose result says whether the controller
// still takes them, and closes it by resolving or failing its end. Incomplete batches are merged
// into the records held, while a complete one replaces them. The visible list, areas and map
// points follow from those records and from the view, search, filters and sort order.
QStringList v2Titles(const IntelligenceV2Entities& list) {
    QStringList out;
    for (const auto& entity : list) {
        out.push_back(entity->title());
    }
    return out;
}

struct V2ControllerFixture {
    // Declared before the controller, which is built from it; the test keeps its own share so it
    // can reach the streams.
    std::shared_ptr<DrivenV2Source> source = std::make_shared<DrivenV2Source>();
    IntelligenceV2Controller controller{source};

    // Resolving only makes the waiting load ready to go on, so the events are processed for it to
    // finish. at() throws on a stream that was never opened.
    void finish(std::size_t stream = 0) {
        source->streams.at(stream)->end->resolve(std::monostate{});
        QCoreApplication::processEvents();
    }
};

TEST(IntelligenceV2Controller, OneLoadAtATimeAndCompleteBatchesReplaceIncompleteOnes) {
    V2ControllerFixture f;
    [[maybe_unused]] auto first = f.controller.load();
    // Passing true does not get round the running load: there is still one stream.
    [[maybe_unused]] auto again = f.controller.load(true);
    ASSERT_EQ(f.source->streams.size(), 1U);
    EXPECT_TRUE(f.controller.loading());
    auto& stream = *f.source->streams[0];
    EXPECT_TRUE(stream.sink(v2BatchOf(v2Rows(0, 200), false)));
    EXPECT_TRUE(stream.sink(v2BatchOf(v2Rows(200, 200), false)));
    EXPECT_EQ(f.controller.items().size(), 400U);
    // The first two batches hold different records, so they add up to 400. This one is complete,
    // so the 220 records it does not name are gone.
    EXPECT_TRUE(stream.sink(v2BatchOf(v2Rows(0, 180), true)));
    EXPECT_EQ(f.controller.items().size(), 180U);
    EXPECT_TRUE(f.controller.batch()->complete);
    f.finish();
    EXPECT_FALSE(f.controller.loading());
    EXPECT_FALSE(f.controller.error());
}

TEST(IntelligenceV2Controller, FailuresKeepRecordsWithOneOfTwoTexts) {
    V2ControllerFixture f;
    [[maybe_unused]] auto first = f.controller.load();
    f.source->streams[0]->end->fail(std::make_exception_ptr(IntelligenceApiFailure(QStringLiteral("down"))));
    QCoreApplication::processEvents();
    // Nothing had arrived when this load failed, so the text says that there is no data; the
    // second failure below comes with three records held and gets the other text.
    EXPECT_EQ(f.controller.error(), QString::fromLatin1(v2_controller_texts::kUnavailable));
    [[maybe_unused]] auto second = f.controller.load();
    EXPECT_FALSE(f.controller.error()) << "the next load clears it";
    EXPECT_TRUE(f.source->streams[1]->sink(v2BatchOf(v2Rows(0, 3), false)));
    // The load began without records, and the batch that came in since does not turn it into a
    // refresh.
    EXPECT_TRUE(f.controller.refreshing() == false);
    f.source->streams[1]->end->fail(std::make_exception_ptr(IntelligenceApiFailure(QStringLiteral("down"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.controller.error(), QString::fromLatin1(v2_controller_texts::kPartialRefresh));
    EXPECT_EQ(f.controller.items().size(), 3U);
}

TEST(IntelligenceV2Controller, LayerSwitchesCancelAndLoadOnlyIncompleteLayers) {
    V2ControllerFixture f;
    [[maybe_unused]] auto first = f.controller.load();
    // The first layer is delivered complete, which is why coming back to it later needs no load.
    EXPECT_TRUE(f.source->streams[0]->sink(v2BatchOf(v2Rows(0, 2), true)));
    f.finish(0);
    // Set only so that the layer switch has a filter to reset.
    f.controller.setFilters({QStringLiteral("x"), std::nullopt, std::nullopt, false});
    [[maybe_unused]] auto areas = f.controller.setLayer(IntelligenceV2Layer::areas);
    ASSERT_EQ(f.source->streams.size(), 2U);
    EXPECT_EQ(f.controller.filters().count(), 0) << "filters reset";
    // A late batch of an overtaken load is dropped.
    [[maybe_unused]] auto buildings = f.controller.setLayer(IntelligenceV2Layer::buildings);
    EXPECT_TRUE(f.source->streams[1]->token->isCancelled());
    EXPECT_EQ(f.source->streams[1]->token->reason(), "layer changed");
    // False tells the source that the batch was not taken; the five records must not land among
    // the two buildings.
    EXPECT_FALSE(f.source->streams[1]->sink(v2BatchOf(v2Rows(10, 5), false)));
    EXPECT_EQ(f.source->streams.size(), 2U) << "the complete buildings layer is not loaded again";
    EXPECT_EQ(f.controller.items().size(), 2U);
}

TEST(IntelligenceV2Controller, SavedViewSearchFiltersAndOrders) {
    V2ControllerFixture f;
    [[maybe_unused]] auto first = f.controller.load();
    // The four rows differ in what they lack: only Marina Gate has coordinates, and Al Wasl and
    // Oasis have neither a price nor a date.
    const auto marina =
        v2Row(R"({"id":"1","name":"Marina Gate","area":"Dubai Marina","developer":"Select Group",
                                "avgPriceSqft":2100,"grossYieldPct":6.1,"priceChangePct":2,"lat":25.08,"lng":55.14,
                                "transactionDate":"2026-02-01"})");
    const auto bay = v2Row(R"({"id":"2","name":"Bay Square","area":"Business Bay","avgPriceSqft":1800,
                             "grossYieldPct":7.4,"priceChangePct":-1,"transactionDate":"2026-03-01"})");
    // The yield is text with a percent sign and must be read as 8 for the filter on 6.5 below.
    const auto jvc = v2Row(R"({"id":"3","name":"Al Wasl","area":"dubai marina","grossYieldPct":"8%"})");
    const auto oasis = v2Row(R"({"id":"0","name":"Oasis","area":"JVC"})");
    EXPECT_TRUE(f.source->streams[0]->sink(v2BatchOf({marina, bay, jvc, oasis}, true)));
    EXPECT_EQ(v2Titles(*f.controller.visible()),
              QStringList({"Al Wasl", "Bay Square", "Marina Gate", "Oasis"}));
    // Areas are kept as written and sorted by character code, so "dubai marina" is an entry of its
    // own and comes after the capitals.
    EXPECT_EQ(f.controller.areas(), QStringList({"Business Bay", "Dubai Marina", "JVC", "dubai marina"}));
    EXPECT_EQ(f.controller.mappedCount(), 1);

    struct Order {
        IntelligenceV2Sort sort;
        QStringList titles;
    };
    // Records without a price come last in both directions, and those without a date come last
    // under recent. Between the two that lack both, the price orders put Oasis first and the
    // recent order Al Wasl.
    for (const Order& order :
         {Order{IntelligenceV2Sort::priceLow, {"Bay Square", "Marina Gate", "Oasis", "Al Wasl"}},
          Order{IntelligenceV2Sort::priceHigh, {"Marina Gate", "Bay Square", "Oasis", "Al Wasl"}},
          Order{IntelligenceV2Sort::recent, {"Bay Square", "Marina Gate", "Al Wasl", "Oasis"}}}) {
        f.controller.setSort(order.sort);
        EXPECT_EQ(v2Titles(*f.controller.visible()), order.titles);
    }
    f.controller.setSort(IntelligenceV2Sort::name);
    // Matches the developer "Select Group", so the search looks beyond the name and ignores case.
    f.controller.setSearch(QStringLiteral("SELECT"));
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({"Marina Gate"}));

    f.controller.setSearch({});
    // The area filter ignores case and lets both Dubai Marina records through; the minimum yield
    // of 6.5 then drops Marina Gate with 6.1 and keeps Al Wasl with 8.
    f.controller.setFilters({QStringLiteral("Dubai Marina"), std::nullopt, 6.5, false});
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({"Al Wasl"}));
    f.controller.setFilters({{}, IntelligenceV2Signal::falling, std::nullopt, false});
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({"Bay Square"}));
    // The last flag keeps only records with coordinates, so the list and the map points both come
    // down to one.
    f.controller.setFilters({{}, std::nullopt, std::nullopt, true});
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({"Marina Gate"}));
    EXPECT_EQ(f.controller.points().size(), 1U);
    // Cleared so that the saved view below is not narrowed by a filter.
    f.controller.setFilters({});

    f.controller.toggleFavorite(bay);
    f.controller.setView(IntelligenceV2View::saved);
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({"Bay Square"}));
    f.finish();
    [[maybe_unused]] auto other = f.controller.setLayer(IntelligenceV2Layer::transactions);
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({"Bay Square"}))
        << "saved records stay across layers";
    // A second toggle takes the record out again, and the saved view empties at once.
    f.controller.toggleFavorite(bay);
    EXPECT_TRUE(f.controller.visible()->empty());
}

TEST(IntelligenceV2Controller, SearchFoldsArabicLetterVariantsAndCase) {
    V2ControllerFixture f;
    [[maybe_unused]] auto first = f.controller.load();
    EXPECT_TRUE(f.source->streams[0]->sink(v2BatchOf(
        {v2Row(R"({"id":"1","name":"برج الإمارات"})"), v2Row(R"({"id":"2","name":"Marina Gate"})")}, true)));
    // The query has a plain alef where the title has one with a hamza, so both sides must be
    // folded to the same letter before they are compared.
    f.controller.setSearch(QString::fromUtf8("الامارات"));
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({QString::fromUtf8("برج الإمارات")}));
    // Spaces around the query are dropped as well.
    f.controller.setSearch(QStringLiteral("  MARINA  "));
    EXPECT_EQ(v2Titles(*f.controller.visible()), QStringList({"Marina Gate"}));
    f.finish();
}

TEST(IntelligenceV2Controller, ClearingPrivateDataForgetsEverythingLoadedAndSaved) {
    V2ControllerFixture f;
    [[maybe_unused]] auto first = f.controller.load();
    // The batch is incomplete and the stream stays open, so the clearing meets a load that is
    // still running.
    EXPECT_TRUE(f.source->streams[0]->sink(v2BatchOf(v2Rows(0, 3), false)));
    f.controller.toggleFavorite(f.controller.items().front());
    f.controller.setSearch(QStringLiteral("t"));
    f.controller.clearPrivateData();
    EXPECT_EQ(f.source->streams[0]->token->reason(), "access changed");
    EXPECT_TRUE(f.controller.items().empty());
    EXPECT_TRUE(f.controller.visible()->empty());
    EXPECT_TRUE(f.controller.search().isEmpty());
    // Loading ends with the cancellation itself; the stream has not been closed yet.
    EXPECT_FALSE(f.controller.loading());
    // The source is told to clear too, so that it does not hand the old data to the next load.
    EXPECT_EQ(f.source->cleared, 1);
    EXPECT_TRUE(f.controller.savedRecords().empty());
    f.controller.dispose();
    [[maybe_unused]] auto after = f.controller.load();
    EXPECT_EQ(f.source->streams.size(), 1U) << "nothing loads after dispose";
    // Closes the one stream last, so the load that still waits on it can run out after dispose().
    f.finish();
}

}  // namespace

namespace {

// Three pages deliver the first 200, 400 and 600 rows, so later pages have to fit new rows into a
// list already sorted. After the last page the result must match one sort of all rows, whatever
// the order chosen.
TEST(IntelligenceV2Controller, PagesMergedIntoTheSortedListMatchAFullSort) {
    std::vector<IntelligenceV2EntityPtr> rows;
    for (int i = 0; i < 600; ++i) {
        // Titles repeat (ties), some without a price, some without a date.
        const std::string title = "T" + std::to_string((i * 7919) % 97);
        std::string json = R"({"id":"r)" + std::to_string(i) + R"(","name":")" + title + R"(")";
        if (i % 5 != 0) {
            // Prices run from 900 to 939 and so repeat often; every fifth row has none.
            json += R"(,"avgPriceSqft":)" + std::to_string(900 + (i * 31) % 40);
        }
        if (i % 4 != 0) {
            // The month runs from 1 to 9, which keeps it one digit after the fixed zero.
            json += R"(,"transactionDate":"2026-0)" + std::to_string(1 + i % 9) + R"(-01")";
        }
        rows.push_back(v2Row(json + "}"));
    }
    for (const IntelligenceV2Sort sort : {IntelligenceV2Sort::name, IntelligenceV2Sort::priceLow,
                                          IntelligenceV2Sort::priceHigh, IntelligenceV2Sort::recent}) {
        V2ControllerFixture f;
        f.controller.setSort(sort);
        [[maybe_unused]] auto loading = f.controller.load();
        for (int page = 1; page <= 3; ++page) {
            EXPECT_TRUE(
                f.source->streams[0]->sink(v2BatchOf({rows.begin(), rows.begin() + page * 200}, false)));
        }
        IntelligenceV2Entities expected(rows.begin(), rows.end());
        v2SortEntities(expected, sort,
                       [](const IntelligenceV2EntityPtr& e) { return v3Normalize(e->title()); });
        // Compares the entity pointers, so rows with equal titles must also be the same rows in
        // the same places.
        EXPECT_EQ(*f.controller.visible(), expected) << static_cast<int>(sort);
        f.finish();
    }
}

}  // namespace

// A catalogue paging in delivers every record so far, page after page: what each page shows (the order,
// the areas, the map points) is what the whole list read at once shows, including when a later page
// brings a record again with other values, and whether or not a pass still reads the points before.
TEST(IntelligenceV2Controller, AGrowingCatalogueShowsWhatTheWholeListReadAtOnceShows) {
    // The numbers in the names come out scrambled but do not repeat within 120 records: record 1
    // is Tower 856 and record 2 is Tower 703. New records therefore land between old ones, not
    // just at the end.
    const auto record = [](int i, const char* area) {
        // Every third record has no place (no map point).
        return v2Row(R"({"id":"b)" + std::to_string(i) + R"(","name":"Tower )" + std::to_string(i * 7919 % 1009) +
                     R"(","area":")" + area + (i % 3 == 0 ? R"("})" : R"(","lat":25.1,"lng":55.)" + std::to_string(i) + "}"));
    };
    // Whether `outer` holds every record of `inner`, in the same order.
    const auto within = [](const IntelligenceV2Entities& inner, const IntelligenceV2Entities& outer) {
        std::size_t found = 0;
        for (const IntelligenceV2EntityPtr& entity : outer) {
            // Steps through inner each time its next record turns up. Extra records in outer do no
            // harm, but a missing or swapped one leaves the count short. The size check comes
            // first because found may already be past the end.
            found += found < inner.size() && inner[found] == entity ? 1 : 0;
        }
        return found == inner.size();
    };
    int grew = 0;
    const char* areas[] = {"Marina", "Arjan", "Meydan"};
    IntelligenceV2Entities growing;
    V2ControllerFixture paged;
    paged.controller.setSearch(QStringLiteral("tower"));
    [[maybe_unused]] auto loading = paged.controller.load();
    for (int page = 0; page < 6; ++page) {
        for (int i = page * 20; i < page * 20 + 20; ++i) {
            // The first three pages use two areas and the later ones three, so the area list has
            // to grow in the middle of the load.
            growing.push_back(record(i, areas[i % (page < 3 ? 2 : 3)]));
        }
        if (page == 4) {
            // Record 5 was in Arjan before. The new object has the same id, so it must replace the
            // old one, and this page cannot pass as one that only added records.
            growing[5] = record(5, "Jumeirah");  // the record read again, placed in another area
        }
        // Taken before the batch, so that grewFrom() can be compared with the very list that was
        // on show.
        const std::shared_ptr<const IntelligenceV2Entities> before = paged.controller.visible();
        // On every other page a pass (on a worker) still reads the points: the list it holds stays as it was.
        std::shared_ptr<const std::vector<IntelligenceV2Point>> read;
        QStringList readKeys;
        if (page % 2 == 1) {
            // Holding this share is the point: a controller that added to the list in place would
            // change it under its reader.
            read = paged.controller.sharedPoints();
            for (const IntelligenceV2Point& point : *read) {
                readKeys << point.key;
            }
        }
        ASSERT_TRUE(paged.source->streams[0]->sink(v2BatchOf(growing, false)));
        if (read) {
            QStringList still;
            for (const IntelligenceV2Point& point : *read) {
                still << point.key;
            }
            EXPECT_EQ(still, readKeys) << "page " << page;
            // With the old list still held, the new points must be in another list, so the
            // pointers have to differ.
            EXPECT_NE(paged.controller.sharedPoints(), read) << "page " << page;
        }
        if (const auto& from = paged.controller.grewFrom()) {
            // Told as grown only from the list before, which it holds whole and in order.
            EXPECT_EQ(from, before) << "page " << page;
            EXPECT_TRUE(within(*before, *paged.controller.visible())) << "page " << page;
            ++grew;
        }
        V2ControllerFixture whole;
        whole.controller.setSearch(QStringLiteral("tower"));
        [[maybe_unused]] auto reading = whole.controller.load();
        // The yardstick is a fresh controller that gets the same records in one complete batch
        // under the same search. Comparing after every page shows on which page a difference
        // begins.
        ASSERT_TRUE(whole.source->streams[0]->sink(v2BatchOf(growing, true)));
        EXPECT_EQ(v2Titles(*paged.controller.visible()), v2Titles(*whole.controller.visible())) << "page " << page;
        EXPECT_EQ(paged.controller.areas(), whole.controller.areas()) << "page " << page;
        // Stops the test on unequal sizes, because the loop uses one index for both lists.
        ASSERT_EQ(paged.controller.points().size(), whole.controller.points().size());
        for (std::size_t i = 0; i < paged.controller.points().size(); ++i) {
            EXPECT_EQ(paged.controller.points()[i].key, whole.controller.points()[i].key) << "page " << page;
            EXPECT_EQ(paged.controller.points()[i].location, whole.controller.points()[i].location) << "page " << page;
            EXPECT_EQ(paged.controller.points()[i].locationKind, whole.controller.points()[i].locationKind) << "page " << page;
        }
        EXPECT_EQ(paged.controller.mappedCount(), whole.controller.mappedCount()) << "page " << page;
        EXPECT_EQ(paged.controller.areaLocatedCount(), whole.controller.areaLocatedCount()) << "page " << page;
        whole.finish();
    }
    EXPECT_TRUE(paged.controller.areas().contains(QStringLiteral("Jumeirah")));
    // Six pages of 20 make 120: every name matches the search, and the record read again is not
    // counted twice.
    EXPECT_EQ(paged.controller.visible()->size(), 120U);
    // Page 4 replaces a record and cannot count, so at least three of the other pages must have
    // been reported as growth.
    EXPECT_GE(grew, 3) << "the pages that only add records take them in alone";
}

// Held while the map's camera moves, the pages a load delivers wait and change nothing; letting go takes
// them in order with one change. A page of a load replaced meanwhile (another layer) is dropped.
TEST(IntelligenceV2Controller, AHeldControllerTakesItsPagesInWhenLetGo) {
    V2ControllerFixture f;
    [[maybe_unused]] auto loading = f.controller.load();
    ASSERT_TRUE(f.source->streams[0]->sink(v2BatchOf(v2Rows(0, 3), false)));
    int changes = 0;
    // Connected after the first batch, so only changes from the hold onwards are counted.
    QObject::connect(&f.controller, &IntelligenceV2Controller::changed, [&changes] { ++changes; });
    f.controller.hold(true);
    // The sink still returns true during a hold, so the source keeps delivering while the visible
    // list stays at three.
    ASSERT_TRUE(f.source->streams[0]->sink(v2BatchOf(v2Rows(0, 5), false)));
    ASSERT_TRUE(f.source->streams[0]->sink(v2BatchOf(v2Rows(0, 8), false)));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(f.controller.visible()->size(), 3U);
    f.controller.hold(false);
    EXPECT_EQ(changes, 1) << "one change for both pages";
    // Both held pages are cumulative, so five and then eight records end as eight and not
    // thirteen.
    EXPECT_EQ(f.controller.visible()->size(), 8U);

    f.controller.hold(true);
    // This page is waiting when the layer changes, so letting go must check whether its load is
    // still the current one before taking it in.
    ASSERT_TRUE(f.source->streams[0]->sink(v2BatchOf(v2Rows(0, 9), false)));
    [[maybe_unused]] auto switching = f.controller.setLayer(IntelligenceV2Layer::areas);
    f.controller.hold(false);
    EXPECT_TRUE(f.controller.items().empty()) << "the buildings' page stays out of the areas";
}
