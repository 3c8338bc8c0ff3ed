// The classic map's loading engine: query keys, the recent-queries cache, debounce, one load at a time
// with its pending refresh, the zoom threshold, partial results, failures and the selection.
#include "networks/resource_api/api_client.h"
#include "services/maps/map_viewport_loader.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace std::chrono_literals;
using maps::MapCamera;
using maps::MapViewportLoader;
using projects::MapBounds;
using projects::Project;
using projects::ProjectFilters;
using projects::ProjectsInBoundsOptions;

// With the two pages of the fixture a full load takes 200 ms.
constexpr std::chrono::milliseconds kPage{100};

Project projectWith(const QString& id, const QString& status = QStringLiteral("available")) {
    Project project;
    project.idText = id;
    project.name = QStringLiteral("Project ") + id;
    project.status = status;
    project.location = projects::LatLng{25.1, 55.2};
    return project;
}

// Serves its pages 100 ms apart; a load can be made to fail.
struct FakeProjects {
    // One inner list per page, delivered in this order.
    std::vector<QList<Project>> pages;
    bool fail = false;
    int calls = 0;
    // One entry per call, as in searches, so a test can tell what each load asked for.
    QList<int> budgets;
    QStringList searches;
};

// The parameters are taken by value because the coroutine outlives the call that starts it. Only
// the source is a pointer, and it has to live until the load ends.
QCoro::Task<QList<Project>> fakeFetch(FakeProjects* source, ProjectFilters /*filters*/, int budget, QString search,
                                      ProjectsInBoundsOptions options) {
    ++source->calls;
    source->budgets.append(budget);
    source->searches.append(search);
    // Pages and failure flag are copied before the first wait, so a test can script the next load
    // without changing one already running.
    const std::vector<QList<Project>> pages = source->pages;
    const bool fail = source->fail;
    QList<Project> all;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        co_await clock_utils::delay(kPage);
        // The failure comes after the first delay, so the loader meets it while waiting and not
        // inside the call.
        if (fail) {
            throw ApiException(QStringLiteral("ZELTO is temporarily unavailable. Please try again in a moment."));
        }
        // Asked after each delay, since the load may have been given up in the meantime. The pages
        // gathered so far are still returned.
        if (options.isCancelled && options.isCancelled()) {
            break;
        }
        all.append(pages[i]);
        if (options.onPageRecords) {
            // The flag is true for the last page only: with two pages, false for i = 0 and true
            // for i = 1.
            options.onPageRecords(pages[i], i + 1 == pages.size());
        }
    }
    co_return all;
}

// Each test drives the loader through a fake source, a fake map and the hand-driven clock. The
// loader reads the camera through a callback, so a test moves the map by assigning the camera and
// then reporting a gesture or asking for a refresh. Nothing happens until the clock is advanced.
class MapViewportLoaderTest : public ::testing::Test {
protected:
    MapViewportLoaderTest() : m_override(clock) {
        // Four projects in two pages. "d" is sold out, so without filters only three are shown.
        source.pages = {{projectWith("a"), projectWith("b")}, {projectWith("c"), projectWith("d", "sold_out")}};
        FakeProjects* fake = &source;
        MapViewportLoader::MapView view;
        view.camera = [this]() { return camera; };
        view.moveCamera = [this](projects::LatLng centre, double zoom) {
            moves.append({centre, zoom});
            // The fake map really moves, so a load that follows a camera move asks for the new
            // place.
            camera = at(zoom, centre.latitude, centre.longitude);
        };
        loader = std::make_unique<MapViewportLoader>(
            [fake](MapBounds, ProjectFilters filters, int budget, QString search, ProjectsInBoundsOptions options) {
                return fakeFetch(fake, std::move(filters), budget, std::move(search), std::move(options));
            },
            std::move(view));
    }

    // A box of 0.2 degrees a side around the centre: the defaults give 25.1 to 25.3 by 55.17 to
    // 55.37.
    static MapCamera at(double zoom, double lat = 25.2, double lng = 55.27) {
        return MapCamera{zoom, MapBounds{{lat - 0.1, lng - 0.1}, {lat + 0.1, lng + 0.1}}};
    }

    QStringList shownIds() const {
        QStringList ids;
        for (const maps::ProjectRef& project : loader->projects()) {
            ids.append(project->stableId());
        }
        return ids;
    }

    // Two seconds cover the longest chain, a wait of 450 ms before a load of 200 ms.
    void finishLoads() { clock.advance(2s); }

    ManualClock clock;
    FakeProjects source;
    // Empty stands for a map that cannot tell its camera yet.
    std::optional<MapCamera> camera = at(11);
    QList<std::pair<projects::LatLng, double>> moves;
    std::unique_ptr<MapViewportLoader> loader;

private:
    ScopedClockOverride m_override;
};

TEST(MapQueryKeyTest, ZoomBudgetRoundingAndSearch) {
    const MapBounds box{{25.01, 55.01}, {25.31, 55.41}};
    const ProjectFilters none;
    // The zoom is cut down to a whole number, 10.99 to z10, and the budget doubles from 900 to
    // 1800 at zoom 11.
    const std::pair<double, const char*> zooms[] = {{9.0, "z9|l900|"}, {10.99, "z10|l900|"}, {11.0, "z11|l1800|"}};
    for (const auto& [zoom, start] : zooms) {
        EXPECT_TRUE(maps::cacheKey(box, maps::loadBudget(zoom), none, {}, zoom).startsWith(QLatin1String(start))) << zoom;
    }
    // Edges that round to the same 1/30 degree share a key; spaces around the search do not count, case does.
    const MapBounds nudged{{25.0105, 55.0095}, {25.3098, 55.4102}};
    // In thirtieths of a degree the south edges are 750.3 and 750.315, both 750, and the other
    // three edges agree in the same way. Zooms 11.2 and 11.9 both count as 11.
    EXPECT_EQ(maps::cacheKey(box, 1800, none, QStringLiteral(" marina "), 11.2),
              maps::cacheKey(nudged, 1800, none, QStringLiteral("marina"), 11.9));
    EXPECT_NE(maps::cacheKey(box, 1800, none, QStringLiteral("Marina"), 11),
              maps::cacheKey(box, 1800, none, QStringLiteral("marina"), 11));
    // The south edge is now 751.5 thirtieths, which cannot round to 750, so the key must change.
    const MapBounds moved{{25.05, 55.01}, {25.31, 55.41}};
    EXPECT_NE(maps::cacheKey(box, 1800, none, {}, 11), maps::cacheKey(moved, 1800, none, {}, 11));
    // Values that hold the separators stay apart.
    ProjectFilters a;
    // One value that contains a comma against two values. Joined with plain commas both would read
    // "1BR,2BR" and share a cached result.
    a.unitTypes = QStringList{QStringLiteral("1BR,2BR")};
    ProjectFilters b;
    b.unitTypes = QStringList{QStringLiteral("1BR"), QStringLiteral("2BR")};
    EXPECT_NE(maps::cacheKey(box, 1800, a, {}, 11), maps::cacheKey(box, 1800, b, {}, 11));
    ProjectFilters dated;
    dated.handoverFrom = dart::DartDateTime::parse(QStringLiteral("2026-10-01"));
    // The milliseconds are followed directly by the next separator, with no zone letter between
    // them.
    EXPECT_TRUE(maps::cacheKey(box, 1800, dated, {}, 11).contains(QLatin1String("|ho=2026-10-01T00:00:00.000-")));
}

TEST(MapQueryCacheTest, EvictsTheLeastRecentlyUsedNotTheOldestInserted) {
    maps::LruCache cache;
    // Thirty entries fill the cache exactly, so the next new key has to push one out.
    for (int i = 0; i < 30; ++i) {
        cache.put(QString::number(i), {});
    }
    // Reading counts as use. It moves "0" behind the others and leaves "1" as the one to evict.
    ASSERT_TRUE(cache.get(QStringLiteral("0")).has_value());
    cache.put(QStringLiteral("30"), {});
    EXPECT_EQ(cache.size(), 30);
    EXPECT_TRUE(cache.get(QStringLiteral("0")).has_value());
    EXPECT_FALSE(cache.get(QStringLiteral("1")).has_value());
    // Putting a key that is already there renews its place and must neither grow the cache nor
    // evict anything.
    cache.put(QStringLiteral("5"), {});
    EXPECT_EQ(cache.keys().back(), QStringLiteral("5"));
    EXPECT_EQ(cache.size(), 30);
}

TEST_F(MapViewportLoaderTest, NothingLoadsBeforeTheMapIsReadyThenPagesShowAsTheyArrive) {
    // Asking for a load before the map is ready starts nothing, however long the clock runs.
    loader->ensureLoaded();
    clock.advance(1s);
    EXPECT_EQ(source.calls, 0);

    loader->onMapReady();
    EXPECT_TRUE(loader->loading());
    EXPECT_TRUE(loader->fetchInFlight());
    clock.advance(kPage);
    // The first page replaces the spinner with partial results.
    EXPECT_FALSE(loader->loading());
    EXPECT_EQ(shownIds(), (QStringList{"a", "b"}));
    // The second page ends the load at 200 ms.
    clock.advance(kPage);
    EXPECT_FALSE(loader->fetchInFlight());
    // Sold-out projects are hidden without filters.
    EXPECT_EQ(shownIds(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(loader->projectCount(), 3);
    EXPECT_EQ(source.budgets, QList<int>{1800});

    // A gesture at the same rounded viewport is served from the cache, with no request.
    camera = at(11.4, 25.201, 55.271);
    // The edges move by a thousandth of a degree, 753 to 753.03 thirtieths for the south one, and
    // zoom 11.4 still counts as 11, so the key is unchanged.
    loader->onUserCameraChange();
    // A gesture is acted on after 260 ms. The count is checked on both sides of that moment, since
    // the cache must answer when it comes.
    clock.advance(259ms);
    EXPECT_EQ(source.calls, 1);
    clock.advance(1ms);
    EXPECT_EQ(source.calls, 1);
    EXPECT_EQ(loader->projectCount(), 3);

    // A missing camera makes a refresh a silent no-op.
    camera.reset();
    loader->refresh();
    clock.advance(1s);
    EXPECT_EQ(source.calls, 1);
}

TEST_F(MapViewportLoaderTest, ZoomingOutBelowNineEmptiesTheMapAndZoomingBackServesTheCache) {
    camera = at(10);
    loader->onMapReady();
    finishLoads();
    // Selection and hidden rail are set so that the step below can show them being reset.
    loader->selectProject(QStringLiteral("a"));
    loader->setPreviewRailHidden(true);
    EXPECT_EQ(source.budgets, QList<int>{900});

    // 8.9 is just under the limit of 9. The map is emptied without asking the source.
    camera = at(8.9);
    loader->onUserCameraChange();
    clock.advance(260ms);
    EXPECT_TRUE(loader->needsZoomIn());
    EXPECT_EQ(loader->projectCount(), 0);
    EXPECT_EQ(loader->selectedProjectId(), std::nullopt);
    EXPECT_FALSE(loader->previewRailHidden());
    EXPECT_EQ(source.calls, 1);

    camera = at(10);
    loader->onUserCameraChange();
    clock.advance(260ms);
    EXPECT_FALSE(loader->needsZoomIn());
    // The three projects come back from the cache: the call count stays at 1.
    EXPECT_EQ(loader->projectCount(), 3);
    EXPECT_EQ(source.calls, 1);
}

TEST_F(MapViewportLoaderTest, RefreshesDuringALoadCollapseIntoOneForcedLoadAfterIt) {
    loader->onMapReady();
    // 50 ms in, the first page has not arrived yet, so all three requests fall into the running
    // load.
    clock.advance(kPage / 2);
    (void)loader->refreshByViewport(false);
    (void)loader->refreshByViewport(true);
    (void)loader->refreshByViewport(false);
    EXPECT_TRUE(loader->refreshPending());
    // 150 ms more bring the load to its end at 200 ms. The pending mark is cleared then, but the
    // follow-up load still waits out its 260 ms.
    clock.advance(kPage * 3 / 2);  // the first load ends
    EXPECT_FALSE(loader->refreshPending());
    EXPECT_EQ(source.calls, 1);
    clock.advance(260ms);
    // Forced: the cached viewport does not stop it.
    EXPECT_EQ(source.calls, 2);
    // More time shows that the three requests led to one load and not to a chain of them.
    finishLoads();
    EXPECT_EQ(source.calls, 2);
}

TEST_F(MapViewportLoaderTest, FiltersAndSearchDebounceForcedLoadsAndResetAllEmptiesTheCache) {
    loader->onMapReady();
    finishLoads();
    loader->setSearchText(QStringLiteral("marina"));
    clock.advance(100ms);
    // Typing again starts the wait anew: 359 ms after the first text there is still no load, and 1
    // ms later there is one.
    loader->setSearchText(QStringLiteral("marina "));
    clock.advance(259ms);
    EXPECT_EQ(source.calls, 1);
    clock.advance(1ms);
    EXPECT_EQ(source.calls, 2);
    EXPECT_EQ(source.searches.back(), QStringLiteral("marina "));  // as typed; the client trims
    finishLoads();

    ProjectFilters filters;
    filters.includeSoldOut = true;
    loader->filtersController().setFilters(filters);
    clock.advance(260ms);
    EXPECT_EQ(source.calls, 3);
    finishLoads();
    EXPECT_EQ(shownIds(), (QStringList{"a", "b", "c", "d"}));
    // Three loads with three different queries: no search, the search, and the search with
    // sold-out projects included.
    EXPECT_EQ(loader->queryCache().size(), 3);

    loader->resetAll();
    // The cache is checked before the clock moves, because the loads that follow fill it again.
    EXPECT_EQ(loader->queryCache().size(), 0);
    EXPECT_EQ(loader->searchText(), QString());
    finishLoads();
    // The reset load and the debounced one its filter change asked for.
    EXPECT_EQ(source.calls, 5);
    EXPECT_EQ(loader->filtersController().activeCount(), 0);
}

TEST_F(MapViewportLoaderTest, AFailedLoadKeepsTheLastProjectsUntilARefreshSucceeds) {
    loader->onMapReady();
    finishLoads();
    source.fail = true;
    // This viewport is cached from the first load, and refresh() asks again all the same.
    loader->refresh();
    finishLoads();
    EXPECT_EQ(loader->errorText(), QStringLiteral("Failed to load projects:"));
    EXPECT_EQ(loader->projectCount(), 3);
    EXPECT_FALSE(loader->loading());
    EXPECT_FALSE(loader->fetchInFlight());

    source.fail = false;
    loader->refresh();
    // The text goes as soon as the new load starts, not when it succeeds. The check after the load
    // shows that it stays away.
    EXPECT_TRUE(loader->errorText().isEmpty());
    finishLoads();
    EXPECT_TRUE(loader->errorText().isEmpty());
}

TEST_F(MapViewportLoaderTest, TheSelectionFollowsTheResultAndCameraMovesSettleBeforeReloading) {
    loader->onMapReady();
    finishLoads();
    // Passing a position moves the camera to the project. The loader marks the move as its own for
    // 450 ms so that the map's report of it is not taken for a gesture.
    loader->selectProject(QStringLiteral("b"), projects::LatLng{25.1, 55.2});
    EXPECT_TRUE(loader->programmaticMove());
    loader->onUserCameraChange();  // the page's own move asks for nothing
    clock.advance(450ms);
    EXPECT_FALSE(loader->programmaticMove());
    EXPECT_EQ(source.calls, 1);

    // "b" is still in the new result, so the selection stays. The next result lacks it and the
    // selection is cleared.
    source.pages = {{projectWith("b"), projectWith("e")}};
    loader->refresh();
    finishLoads();
    EXPECT_EQ(loader->selectedProjectId(), QStringLiteral("b"));
    source.pages = {{projectWith("e")}};
    loader->refresh();
    finishLoads();
    EXPECT_EQ(loader->selectedProjectId(), std::nullopt);

    loader->centerToDubai();
    // The first move came from selecting "b" with a position, the second from this call.
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.back().second, 11.0);
    // Unlike the move to a selected project, this one reloads, once its 450 ms have passed.
    clock.advance(449ms);
    EXPECT_EQ(source.calls, 3);
    clock.advance(1ms);
    EXPECT_EQ(source.calls, 4);
}

TEST_F(MapViewportLoaderTest, CachedViewportsShareOneRecordPerProject) {
    loader->onMapReady();
    finishLoads();
    // Another viewport whose answer holds the same projects, built as separate objects by the
    // source.
    camera = at(11, 25.5, 55.5);
    loader->refresh();
    finishLoads();
    ASSERT_EQ(loader->queryCache().size(), 2);
    // Reading moves the key to the back, so front() on the next line names the other viewport.
    // Both lists are reached this way without knowing their keys.
    const maps::ProjectList first = *loader->queryCache().get(loader->queryCache().keys().front());
    const maps::ProjectList second = *loader->queryCache().get(loader->queryCache().keys().front());
    // Comparing pointers shows that the record is shared and not merely equal.
    EXPECT_EQ(first[0].get(), second[0].get());
    EXPECT_EQ(loader->records().liveCount(), 3);  // the sold-out one no list keeps is gone

    // A load whose answer ends after the loader is gone changes nothing.
    loader->refresh();
    // The load is still waiting for its first page. The source outlives the loader, so the answer
    // runs to its end with nobody left to receive it.
    loader.reset();
    finishLoads();
}

}  // namespace
