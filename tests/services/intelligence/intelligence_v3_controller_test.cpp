// The intelligence workspace's state against a scripted source: the attempts of a load (one more after a
// cohort change or a 409), the layer, view and search rules, the comparisons, and the clearing of
// private data when access is lost.
#include "services/intelligence/intelligence_v3_controller.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "support/fakes/memory_preference_store.h"
#include "support/intelligence_v3_fake_source.h"
#include "utils/worker_pool.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using v3_fake::FakeSource;

constexpr char kIdentity[] = "7:3:provider";

// The order of the members matters: the controller is built from the source and the address of the
// store, so both are declared before it. They are also destroyed after it.
struct ControllerFixture {
    ControllerFixture() : source(std::make_shared<FakeSource>()), controller(QString::fromLatin1(kIdentity), {source, &store}) {}

    fakes::MemoryPreferenceStore store;
    std::shared_ptr<FakeSource> source;
    IntelligenceV3Controller controller;
};

// Shared by the tests as fixed records, which are compared as pointers: equality means the same
// object and not just the same id. Tower is listed before Bay here, the reverse of their name
// order.
const auto kTower = v3_fake::entity(R"({"id":"b1","name":"Tower","area":"Marina","lat":25.1,"lng":55.1})");
const auto kBay = v3_fake::entity(R"({"id":"b2","name":"Bay","area":"Downtown","lat":25.2,"lng":55.2})");

// Keeps the list's order, so a comparison with the expected ids checks the order as well as the
// content.
QStringList serverIds(const IntelligenceV3Entities& list) {
    QStringList out;
    for (const auto& e : list) {
        out.append(e->serverId());
    }
    return out;
}

}  // namespace

TEST(IntelligenceV3Controller, ACohortChangeInTheFirstAttemptLoadsOnceMore) {
    ControllerFixture f;
    // The load runs up to its wait for the source, so its stream is already recorded on the next
    // line. From there the test plays the server through emit, fail and finish.
    [[maybe_unused]] auto loading = f.controller.load();
    ASSERT_EQ(f.source->streams.size(), 1U);
    EXPECT_TRUE(f.source->streams[0]->map) << "the map view reads the map catalogue";
    [[maybe_unused]] auto second = f.controller.load(true);
    EXPECT_EQ(f.source->streams.size(), 1U) << "a second load while one runs does nothing";

    // emit() returns whether the controller took the batch, and a batch is shown at once, before
    // the load has finished.
    EXPECT_TRUE(f.source->streams[0]->emit(v3_fake::batch({kTower})));
    EXPECT_EQ(f.controller.visible().size(), 1U);
    // The error of a changed cohort does not end the load: what was delivered is dropped, the
    // source's progress is cleared and a second stream is opened at once.
    f.source->streams[0]->fail(IntelligenceV3CohortChanged());
    EXPECT_EQ(f.controller.batch(), nullptr) << "the layer's batch is dropped";
    EXPECT_TRUE(f.controller.visible().empty());
    EXPECT_EQ(f.source->progressCleared, 1);
    ASSERT_EQ(f.source->streams.size(), 2U);
    // Both attempts belong to one load, so they share a token and a single cancel reaches
    // whichever of them is running.
    EXPECT_EQ(f.source->streams[1]->token, f.source->streams[0]->token) << "same token";
    EXPECT_TRUE(f.controller.loading());

    EXPECT_TRUE(f.source->streams[1]->emit(v3_fake::batch({kTower, kBay})));
    f.source->streams[1]->finish();
    EXPECT_FALSE(f.controller.loading());
    EXPECT_FALSE(f.controller.loadError());
    EXPECT_EQ(f.controller.visible().size(), 2U);
    EXPECT_FALSE(f.controller.refreshing());

    // The flag passed to load() reaches the stream as refresh. The controller counts as refreshing
    // because two entities are already on screen.
    [[maybe_unused]] auto again = f.controller.load(true);
    ASSERT_EQ(f.source->streams.size(), 3U);
    EXPECT_TRUE(f.source->streams[2]->refresh);
    EXPECT_TRUE(f.controller.refreshing()) << "a load over entities already shown";
}

// Each row plays the failures of one load. A row with an empty second function expects the load to
// end at the first failure.
TEST(IntelligenceV3Controller, FailuresEndTheLoadWithItsErrorAndKeepTheItems) {
    struct Case {
        const char* name;
        std::function<void(v3_fake::Stream&)> first;
        std::function<void(v3_fake::Stream&)> second;  // none: no second attempt expected
    };
    // A 409 and a changed cohort get one more attempt, and a second failure of either kind ends
    // the load. A transport error without a status, or with 503, ends it right away.
    const auto conflict = [](v3_fake::Stream& s) { s.fail(IntelligenceV3TransportError(409, QStringLiteral("409"))); };
    const auto cohort = [](v3_fake::Stream& s) { s.fail(IntelligenceV3CohortChanged()); };
    const auto dead = [](v3_fake::Stream& s) { s.fail(IntelligenceV3TransportError(std::nullopt, QStringLiteral("down"))); };
    const Case cases[] = {
        {"409 twice", conflict, conflict},
        {"cohort then 409", cohort, conflict},
        {"dead service", dead, {}},
        {"503", [](v3_fake::Stream& s) { s.fail(IntelligenceV3TransportError(503, QStringLiteral("503"))); }, {}},
    };
    for (const Case& c : cases) {
        ControllerFixture f;
        [[maybe_unused]] auto loading = f.controller.load();
        // Each attempt delivers one record before it fails, so one item is left at the end with or
        // without a second attempt.
        ASSERT_TRUE(f.source->streams[0]->emit(v3_fake::batch({kTower})));
        c.first(*f.source->streams[0]);
        if (c.second) {
            ASSERT_EQ(f.source->streams.size(), 2U) << c.name;
            ASSERT_TRUE(f.source->streams[1]->emit(v3_fake::batch({kBay})));
            c.second(*f.source->streams[1]);
        }
        EXPECT_EQ(f.source->streams.size(), c.second ? 2U : 1U) << c.name;
        EXPECT_FALSE(f.controller.loading()) << c.name;
        // The error is one fixed text for all causes: the message of the exception, such as "409"
        // or "down", is not what the user gets.
        EXPECT_EQ(f.controller.loadError(), QString::fromUtf8(v3_controller_texts::kLoadError)) << c.name;
        EXPECT_EQ(f.controller.items().size(), 1U) << c.name << ": the items delivered before the failure stay";
    }
}

TEST(IntelligenceV3Controller, LayerSwitchResetsFiltersSelectionAndResultsButKeepsTheText) {
    ControllerFixture f;
    [[maybe_unused]] auto loading = f.controller.load();
    // A reference to the stream itself and not to its place in the list, because setLayer() below
    // adds another stream.
    auto& first = *f.source->streams[0];
    // The catalogue is not complete yet, so the text goes to the directory search and leaves a
    // running search that the layer switch has to cancel.
    f.controller.setSearch(QStringLiteral("tow"));
    ASSERT_EQ(f.source->searches.size(), 1U);
    EXPECT_TRUE(f.source->searches[0]->give({kTower}));
    // The filter, the selection and the search result are set only so that their reset can be seen
    // after the switch.
    IntelligenceV3Filters filters;
    filters.mapped = true;
    f.controller.setFilters(filters);
    f.controller.select(kTower);

    QSignalSpy spy(&f.controller, &IntelligenceV3Controller::changed);
    [[maybe_unused]] auto same = f.controller.setLayer(IntelligenceV3Layer::buildings);
    EXPECT_EQ(spy.count(), 0) << "the current layer: nothing, not even a notification";

    // The switch cancels the running load and the running search before the new layer's load
    // begins.
    [[maybe_unused]] auto areas = f.controller.setLayer(IntelligenceV3Layer::areas);
    EXPECT_TRUE(first.token->isCancelled());
    EXPECT_EQ(first.token->reason(), QString::fromUtf8(v3_controller_texts::kLayerChanged));
    EXPECT_TRUE(f.source->searches[0]->token->isCancelled());
    EXPECT_EQ(f.controller.filters().count(), 0);
    EXPECT_FALSE(f.controller.selectedKey());
    EXPECT_TRUE(f.controller.searchResults().empty());
    EXPECT_EQ(f.controller.searchText(), QStringLiteral("tow"));
    EXPECT_EQ(f.source->searches.size(), 1U) << "no directory search for the text that stayed";
    ASSERT_EQ(f.source->streams.size(), 2U);
    EXPECT_EQ(f.source->streams[1]->layer, IntelligenceV3Layer::areas);
    // The old stream can still deliver after its token was cancelled. The false result shows that
    // its buildings do not get into the areas layer.
    EXPECT_FALSE(first.emit(v3_fake::batch({kBay}))) << "a late batch of the old layer is refused";

    // An empty batch marked as complete still counts as a loaded catalogue, so completeness does
    // not hang on the number of items.
    f.source->streams[1]->emit(v3_fake::batch({}, true));
    f.source->streams[1]->finish();
    // Buildings were cut off before they were complete, so going back opens the third stream.
    // Going to areas again opens none, which leaves the count at 3.
    [[maybe_unused]] auto back = f.controller.setLayer(IntelligenceV3Layer::buildings);
    [[maybe_unused]] auto again = f.controller.setLayer(IntelligenceV3Layer::areas);
    EXPECT_EQ(f.source->streams.size(), 3U) << "the complete areas catalogue is not loaded again";
}

TEST(IntelligenceV3Controller, LeavingTheGridStopsTheFullLoadAndTheMapLoadsWhatItLacks) {
    {
        ControllerFixture f;
        // Changing the view starts the load by itself, with no call of load().
        f.controller.setView(IntelligenceV3View::grid);
        ASSERT_EQ(f.source->streams.size(), 1U);
        EXPECT_FALSE(f.source->streams[0]->map) << "the grid reads the full catalogue";
        f.source->streams[0]->emit(v3_fake::batch({kTower}, false, true));  // only the stored locations so far
        // The grid's load is stopped with a reason of its own. What it delivered came from stored
        // locations only, so the map needs a load of its own and starts it in the same call.
        f.controller.setView(IntelligenceV3View::map);
        EXPECT_EQ(f.source->streams[0]->token->reason(), QString::fromUtf8(v3_controller_texts::kMapView));
        EXPECT_EQ(f.controller.items().size(), 1U) << "delivered items stay";
        ASSERT_EQ(f.source->streams.size(), 2U) << "the map load starts at once";
        EXPECT_TRUE(f.source->streams[1]->map);
        EXPECT_TRUE(f.controller.loading());
    }
    {
        // The same steps with one difference: the batch carries the live snapshot, so the map has
        // what it needs and the switch only cancels.
        ControllerFixture f;
        f.controller.setView(IntelligenceV3View::grid);
        f.source->streams[0]->emit(v3_fake::batch({kTower}, false, false));  // the live snapshot arrived
        f.controller.setView(IntelligenceV3View::map);
        EXPECT_TRUE(f.source->streams[0]->token->isCancelled());
        EXPECT_EQ(f.source->streams.size(), 1U) << "the map has its locations: no other load";
        EXPECT_FALSE(f.controller.loading());
        f.controller.setView(IntelligenceV3View::saved);
        EXPECT_EQ(f.source->streams.size(), 1U);
        // The catalogue was cut off before it was complete, so the grid needs the second stream
        // although there is an item to show.
        f.controller.setView(IntelligenceV3View::grid);
        EXPECT_EQ(f.source->streams.size(), 2U) << "the grid resumes the incomplete catalogue";
    }
}

TEST(IntelligenceV3Controller, SearchRules) {
    // The project has an id of its own, while towerAgain repeats the id of kTower under another
    // name, to show how results of two searches are merged.
    const auto project = v3_fake::entity(R"({"id":"p1","name":"Tower Park"})", IntelligenceV3Layer::projects);
    const auto towerAgain = v3_fake::entity(R"({"id":"b1","name":"Tower 2","area":"Marina"})");
    ControllerFixture f;
    f.controller.setSearch(QStringLiteral("   "));
    EXPECT_TRUE(f.source->searches.empty()) << "blanks only";

    // In the layer for everything one text leads to two searches, one after the other: the
    // projects are asked only once the search for buildings has finished.
    [[maybe_unused]] auto all = f.controller.setLayer(IntelligenceV3Layer::all);
    f.controller.setSearch(QStringLiteral("tower"));
    ASSERT_EQ(f.source->searches.size(), 1U);
    EXPECT_FALSE(f.source->searches[0]->projects) << "buildings first";
    EXPECT_TRUE(f.controller.searching());
    f.source->searches[0]->give({kTower, kBay});
    f.source->searches[0]->finish();
    ASSERT_EQ(f.source->searches.size(), 2U);
    EXPECT_TRUE(f.source->searches[1]->projects);
    // The repeated b1 replaces the earlier record in its place instead of being added at the end,
    // so four delivered records give three results.
    f.source->searches[1]->give({project, towerAgain});
    EXPECT_EQ(serverIds(f.controller.searchResults()), (QStringList{"b1", "b2", "p1"}));
    EXPECT_EQ(f.controller.searchResults()[0]->title(), QStringLiteral("Tower 2")) << "first place, later value";
    // Only the second search fails. The results of both stay, next to an error with a fixed text.
    f.source->searches[1]->fail(IntelligenceV3TransportError(503, QStringLiteral("503")));
    EXPECT_EQ(f.controller.searchError(), QString::fromUtf8(v3_controller_texts::kSearchError));
    EXPECT_EQ(f.controller.searchResults().size(), 3U) << "partial results stay";
    EXPECT_FALSE(f.controller.searching());

    // A new text removes the error of the last one and starts the third search.
    f.controller.setSearch(QStringLiteral("bay"));
    EXPECT_FALSE(f.controller.searchError());
    ASSERT_EQ(f.source->searches.size(), 3U);
    // One more letter cancels the search for "bay" and starts the fourth. The count stays at 4
    // from here on, since neither the saved view nor the areas layer asks the directory.
    f.controller.setSearch(QStringLiteral("bays"));
    EXPECT_EQ(f.source->searches[2]->token->reason(), QString::fromUtf8(v3_controller_texts::kQueryChanged));

    f.controller.setView(IntelligenceV3View::saved);
    f.controller.setSearch(QStringLiteral("marina"));
    EXPECT_EQ(f.source->searches.size(), 4U) << "no directory search in the saved view";
    f.controller.setView(IntelligenceV3View::map);
    [[maybe_unused]] auto areas = f.controller.setLayer(IntelligenceV3Layer::areas);
    f.controller.setSearch(QStringLiteral("marina"));
    EXPECT_EQ(f.source->searches.size(), 4U) << "areas are searched locally";
}

TEST(IntelligenceV3Controller, ACompleteCatalogueIsSearchedLocally) {
    ControllerFixture f;
    [[maybe_unused]] auto loading = f.controller.load();
    // The second argument marks the batch as complete. From then on the text narrows visible()
    // from the records at hand and the source is not asked.
    f.source->streams[0]->emit(v3_fake::batch({kTower, kBay}, true));
    f.source->streams[0]->finish();
    f.controller.setSearch(QStringLiteral("bay"));
    EXPECT_TRUE(f.source->searches.empty());
    EXPECT_EQ(serverIds(f.controller.visible()), QStringList{"b2"});
}

TEST(IntelligenceV3Controller, ComparisonsHoldFourOfOneLayer) {
    // The sale's own id is t1, but it is compared under its building. Its key is therefore the
    // same as that of the building b1, while an area uses its own id.
    const auto transaction = v3_fake::entity(R"({"id":"t1","canonicalBuildingId":"b1","name":"Sale"})", IntelligenceV3Layer::transactions);
    const auto area = v3_fake::entity(R"({"id":"a1","name":"Marina"})", IntelligenceV3Layer::areas);
    EXPECT_EQ(IntelligenceV3Controller::compareKey(*transaction), QStringLiteral("building:b1"));
    EXPECT_EQ(IntelligenceV3Controller::compareKey(*kTower), QStringLiteral("building:b1"));
    EXPECT_EQ(IntelligenceV3Controller::compareKey(*area), QStringLiteral("area:a1"));

    ControllerFixture f;
    // The first record decides the layer of the comparison. It is a transaction here, so the
    // building is refused until the list is cleared.
    EXPECT_TRUE(f.controller.toggleComparison(transaction));
    EXPECT_FALSE(f.controller.toggleComparison(kBay)) << "another layer than the first compared one";
    EXPECT_FALSE(f.controller.isCompared(*kBay));
    f.controller.clearComparisons();
    IntelligenceV3Entities four;
    // Five records are made: the first four fill the comparison and the one at index 4 is refused.
    for (int i = 0; i < 5; ++i) {
        const std::string json = R"({"id":"c)" + std::to_string(i) + R"("})";
        four.push_back(v3_fake::entity(json.c_str()));
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(f.controller.toggleComparison(four[static_cast<std::size_t>(i)]));
    }
    // The spy starts after the list was filled, so it counts only what the refused call sends,
    // which is nothing.
    QSignalSpy spy(&f.controller, &IntelligenceV3Controller::changed);
    EXPECT_FALSE(f.controller.toggleComparison(four[4])) << "a fifth is refused";
    EXPECT_EQ(spy.count(), 0);
    // The limit applies to adding only. Toggling a held record takes it out, and the rest keep
    // their order.
    EXPECT_TRUE(f.controller.toggleComparison(four[1])) << "removing works with four held";
    EXPECT_EQ(serverIds(f.controller.comparisons()), (QStringList{"c0", "c2", "c3"}));
}

TEST(IntelligenceV3Controller, CatalogueEntitiesRefreshSavedAndComparedRecords) {
    ControllerFixture f;
    // Has the id of kTower but an old name and no position, like a record that was saved some time
    // ago.
    const auto restored = v3_fake::entity(R"({"id":"b1","name":"Old name"})");
    f.controller.toggleFavorite(restored);
    f.controller.toggleComparison(restored);
    [[maybe_unused]] auto loading = f.controller.load();
    f.source->streams[0]->emit(v3_fake::batch({kTower}));
    // Compares pointers: the saved and the compared record are replaced by the catalogue's own
    // object as soon as a batch brings the same id, without waiting for the load to finish.
    EXPECT_EQ(f.controller.savedEntities().front(), kTower);
    EXPECT_EQ(f.controller.comparisons().front(), kTower);
}

// A batch the worker prepared whole is taken as it is: its list in name order, its points; a later
// snapshot of new entities with the same points keeps the map's points object, and the batch before
// (with the entities no one else holds) is let go.
TEST(IntelligenceV3Controller, APreparedBatchIsTakenWholeAndTheOneBeforeLetGo) {
    ControllerFixture f;
    [[maybe_unused]] auto loading = f.controller.load();
    // Each call makes new entity objects from the same data. Two batches therefore never share an
    // entity, and only the points passed in can be carried over.
    const auto prepared = [](V3MapPoints previous) {
        auto whole = v3PrepareList(std::make_shared<const IntelligenceV3Entities>(IntelligenceV3Entities{
                                       v3_fake::entity(R"({"id":"b1","name":"Tower","area":"Marina","lat":25.1,"lng":55.1})"),
                                       v3_fake::entity(R"({"id":"b2","name":"Bay","area":"Downtown","lat":25.2,"lng":55.2})")}),
                                   std::move(previous));
        IntelligenceV3Batch batch;
        // The list has to be taken before the next line, which moves whole away. The batch's items
        // and its prepared part then share one list.
        batch.items = whole->list;
        batch.prepared = std::move(whole);
        return batch;
    };
    // Held in an optional so that the test can let go of its own copy. Otherwise that copy would
    // keep the first entities alive and the check at the end could not pass.
    std::optional<IntelligenceV3Batch> first = prepared({});
    // Watches an entity without keeping it alive.
    const std::weak_ptr<const IntelligenceV3Entity> firstTower = first->items->front();
    const V3MapPoints firstPoints = first->prepared->namePoints;
    EXPECT_TRUE(f.source->streams[0]->emit(*first));
    first.reset();
    // In name order, Bay before Tower, although the records were given the other way round.
    EXPECT_EQ(serverIds(f.controller.visible()), (QStringList{"b2", "b1"}));
    EXPECT_EQ(f.controller.areaNames(), (QStringList{"Downtown", "Marina"}));
    EXPECT_EQ(f.controller.points(), firstPoints);
    ASSERT_NE(f.controller.visibleLocatedByKey(), nullptr) << "the worker keyed the whole list";
    // The keys are made of the layer and the id, and the value is the very object in the visible
    // list.
    EXPECT_EQ(f.controller.visibleLocatedByKey()->value(QStringLiteral("buildings:b1")), f.controller.visible().back());
    // A search leaves only a part of the list visible, for which the prepared keys do not hold, so
    // there is no map until the text is cleared again.
    f.controller.setSearch(QStringLiteral("bay"));
    EXPECT_EQ(f.controller.visibleLocatedByKey(), nullptr) << "a part of the list is keyed by the screen";
    f.controller.setSearch({});

    // New entities at the same places, prepared with the points of the first batch: the points
    // object stays the same one while the visible entities are replaced.
    EXPECT_TRUE(f.source->streams[0]->emit(prepared(firstPoints)));
    EXPECT_EQ(f.controller.points(), firstPoints) << "nothing located moved";
    EXPECT_NE(f.controller.visible().back(), firstTower.lock());
    // Work still running on the pool could hold the batch before, so the test waits for it before
    // it looks whether the entity is gone.
    WorkerPool::current()->waitForDone();
    EXPECT_TRUE(firstTower.expired()) << "the batch before is let go";
}

TEST(IntelligenceV3Controller, ClearingPrivateDataEmptiesEverythingAndBlocksChanges) {
    ControllerFixture f;
    // Saved before the clearing, so that the store on the device holds b2 when it is read at the
    // end.
    f.controller.toggleFavorite(kBay);
    [[maybe_unused]] auto loading = f.controller.load();
    f.source->streams[0]->emit(v3_fake::batch({kTower, kBay}));
    // Starts a directory search, because the batch is not complete. A load and a search are then
    // both running when access is lost.
    f.controller.setSearch(QStringLiteral("to"));
    f.controller.toggleComparison(kTower);
    f.controller.select(kTower);
    const int progressBefore = f.source->progressCleared;

    QSignalSpy spy(&f.controller, &IntelligenceV3Controller::changed);
    // Everything is emptied in one step with a single notification, so no listener is told of a
    // state that is only half cleared. The load and the search are both cancelled with the access
    // reason.
    f.controller.clearPrivateData();
    EXPECT_EQ(spy.count(), 1) << "one notification";
    EXPECT_EQ(f.source->streams[0]->token->reason(), QString::fromUtf8(v3_controller_texts::kAccessChanged));
    EXPECT_EQ(f.source->searches[0]->token->reason(), QString::fromUtf8(v3_controller_texts::kAccessChanged));
    EXPECT_FALSE(f.controller.loading());
    EXPECT_EQ(f.controller.batch(), nullptr);
    EXPECT_TRUE(f.controller.visible().empty());
    EXPECT_EQ(f.controller.pointCount(), 0);
    EXPECT_TRUE(f.controller.savedEntities().empty());
    EXPECT_TRUE(f.controller.comparisons().empty());
    EXPECT_TRUE(f.controller.searchText().isEmpty());
    EXPECT_FALSE(f.controller.selectedKey());
    EXPECT_EQ(f.source->progressCleared, progressBefore) << "the shared catalogue progress stays";

    // After the clearing the controller takes no more changes: the comparison is refused, the
    // favourite is ignored, and neither load() nor a new layer opens a stream.
    EXPECT_FALSE(f.controller.toggleComparison(kTower));
    f.controller.toggleFavorite(kTower);
    [[maybe_unused]] auto again = f.controller.load();
    [[maybe_unused]] auto other = f.controller.setLayer(IntelligenceV3Layer::areas);
    EXPECT_EQ(spy.count(), 1) << "nothing changes any more";
    EXPECT_EQ(f.source->streams.size(), 1U);
    EXPECT_TRUE(f.controller.savedEntities().empty());
    // The key ends in the identity, so each account has its own saved records. The clearing
    // empties the memory only, and the stored text still names b2.
    EXPECT_TRUE(f.store.getText(QStringLiteral("zelto.intelligence.v3.saved.") + kIdentity)->contains(QLatin1String("b2")))
        << "the records on the device stay";
}

TEST(IntelligenceV3Controller, DisposalDropsLateAnswersSilently) {
    ControllerFixture f;
    [[maybe_unused]] auto loading = f.controller.load();
    // Made after the load began, so it counts only what disposal and the late batch would send.
    QSignalSpy spy(&f.controller, &IntelligenceV3Controller::changed);
    f.controller.dispose();
    EXPECT_EQ(f.source->streams[0]->token->reason(), QString::fromUtf8(v3_controller_texts::kDisposed));
    // The source can still answer after disposal. The batch is refused and no signal is sent, so a
    // listener hears nothing from a controller that is on its way out.
    EXPECT_FALSE(f.source->streams[0]->emit(v3_fake::batch({kTower})));
    EXPECT_EQ(spy.count(), 0);
}
