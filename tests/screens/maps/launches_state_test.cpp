// The launches list's state over a scripted catalogue on the hand-driven clock: sorts, the fixed box and
// budget, one load at a time, failures, the empty view's offer and the run's bookmarks.
#include "screens/maps/launches/launch_cards.h"
#include "screens/maps/launches/launches_list_state.h"
#include "support/manual_clock.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using maps::LaunchesListState;
using projects::Project;

// A price or area left out stays nullopt, which the sorts treat as missing and not as zero.
Project project(QString id, QString name, QString status, std::optional<double> minPrice = {},
                std::optional<double> maxPrice = {}, std::optional<double> maxArea = {}) {
    Project p;
    p.idText = std::move(id);
    p.name = std::move(name);
    p.status = std::move(status);
    p.minPrice = minPrice;
    p.maxPrice = maxPrice;
    p.maxArea = maxArea;
    return p;
}

QStringList names(const QList<Project>& items) {
    QStringList out;
    for (const Project& p : items) {
        out.append(p.name);
    }
    return out;
}

// Answers each request after 50 ms with its pages (each page handed over as everything so far), or fails.
class ScriptedCatalogue {
public:
    // The failure comes after the pages, so an answer with both shows what a load leaves behind
    // when it breaks off halfway.
    struct Answer {
        QList<QList<Project>> pages;
        bool fails = false;
    };
    // Requests take their answers from the front. Once the queue is empty a request succeeds with
    // no projects, which the empty view's test relies on.
    std::deque<Answer> answers;
    struct Request {
        projects::MapBounds bounds;
        int budget = 0;
        QString search;
        bool requireLocation = true;
    };
    // Each request is kept as it was asked, so a test can count the loads and look at their
    // arguments.
    QList<Request> requests;

    LaunchesListState::Fetcher fetcher() {
        // The lambda holds this catalogue by pointer, so the catalogue must outlive the state that
        // uses it; the fixture's member outlives the states declared inside the tests. The filters
        // are ignored, as the answers are scripted by order alone.
        return [this](projects::MapBounds bounds, projects::ProjectFilters, int budget, QString search,
                      projects::ProjectsInBoundsOptions options) {
            return fetch(bounds, budget, std::move(search), std::move(options));
        };
    }

private:
    // The parameters are taken by value because they have to live in the coroutine's frame across
    // each co_await. References could point to arguments that are gone by the time the clock moves
    // on.
    QCoro::Task<QList<Project>> fetch(projects::MapBounds bounds, int budget, QString search,
                                      projects::ProjectsInBoundsOptions options) {
        // QCoro tasks run at once up to their first suspension, so the request is recorded as soon
        // as fetch is called, before the clock moves.
        requests.append({bounds, budget, search, options.requireLocation});
        // The answer is copied out before pop_front destroys the one in the queue.
        Answer answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        QList<Project> collected;
        for (const QList<Project>& page : answer.pages) {
            co_await clock_utils::delay(50ms);
            collected += page;
            // The list handed over grows with each page, so the receiver can replace its items
            // instead of appending to them.
            if (options.onPage) {
                options.onPage(collected, false);
            }
        }
        // This last wait makes a load last 50 ms times its pages plus one: 50 ms with no page, 100
        // ms with one, 350 ms with six. The tests count their clock steps from these numbers.
        co_await clock_utils::delay(50ms);
        if (answer.fails) {
            throw std::runtime_error("catalogue down");
        }
        co_return collected;
    }
};

class LaunchesStateTest : public ::testing::Test {
protected:
    // The override is declared after the clock, so it is set up after it and removed before it is
    // destroyed. The bookmark store is shared by the whole process and is cleared so that no test
    // starts with another's bookmarks.
    LaunchesStateTest() : m_override(clock) { maps::SavedProjectsStore::instance().clear(); }
    ManualClock clock;
    ScriptedCatalogue catalogue;

private:
    ScopedClockOverride m_override;
};

TEST(LaunchesSort, OrdersByEachKeyWithMissingValuesLast) {
    // Each sort meets at least one project without the value it reads. "Alpha" has neither prices
    // nor an area, and its padded status tests the trimming.
    const QList<Project> items{
        project("1", "beta", "launch", 2'000'000, 3'000'000, 900),
        project("2", "Alpha", " Available ", {}, {}, {}),
        project("3", "alpha two", "sold_out", 1'000'000, 5'000'000, 1'500),
        project("4", "Zeta", "planned", 500'000, {}, 700),
        project("5", "Gamma", "available", 750'000, 900'000, {}),
    };
    struct Case {
        const char* key;
        QStringList order;
    };
    // price_asc reads the minimum and price_desc the maximum: "Zeta" starts at 500,000 and comes
    // first going up, but has no maximum and comes last going down. "featured" goes by status
    // rank, with "planned" after "sold_out", and an unknown key falls back to the same order.
    const Case cases[] = {
        {"featured", {"Alpha", "Gamma", "beta", "alpha two", "Zeta"}},
        {"price_asc", {"Zeta", "Gamma", "alpha two", "beta", "Alpha"}},
        {"price_desc", {"alpha two", "beta", "Gamma", "Alpha", "Zeta"}},
        {"area_desc", {"alpha two", "beta", "Zeta", "Alpha", "Gamma"}},
        {"unknown", {"Alpha", "Gamma", "beta", "alpha two", "Zeta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The sort works in place, so each case starts from a fresh copy in the same order.
        QList<Project> sorted = items;
        LaunchesListState::sortItems(sorted, QString::fromLatin1(c.key));
        EXPECT_EQ(names(sorted), c.order);
    }
    EXPECT_EQ(LaunchesListState::statusRank(QStringLiteral(" Available ")), 0);
    EXPECT_EQ(LaunchesListState::statusRank(QStringLiteral("SOLD_OUT")), 2);
}

TEST_F(LaunchesStateTest, LoadsTheFixedBoxPageByPageAndSortsWithoutARequest) {
    Project unlocated = project("u1", "Nowhere Towers", "available", 900'000);
    // Two pages make this load 150 ms long: the first page at 50 ms, the second at 100 ms and the
    // end at 150 ms.
    catalogue.answers = {{{{project("a", "B Tower", "launch", 2'000'000, 2'500'000)},
                           {unlocated, project("c", "A Tower", "available", 1'000'000, 1'200'000)}}}};
    LaunchesListState state(catalogue.fetcher());
    state.refresh();
    // Before the first page the view is already the cards one, not the empty one. Busy ends with
    // that page, while loading lasts until the whole answer is in.
    EXPECT_TRUE(state.busy());
    EXPECT_EQ(state.view(), LaunchesListState::View::cards);
    clock.advance(50ms);
    EXPECT_FALSE(state.busy());
    EXPECT_TRUE(state.loading());
    EXPECT_EQ(names(state.items()), QStringList{"B Tower"});
    clock.advance(100ms);
    EXPECT_FALSE(state.loading());
    // "Nowhere Towers" arrives before "A Tower" and has the same status, yet comes after it, so
    // equal ranks are not left in the order of arrival. "B Tower" goes last as a launch.
    EXPECT_EQ(names(state.items()), (QStringList{"A Tower", "Nowhere Towers", "B Tower"}));
    EXPECT_EQ(state.matchCount(), 3);
    ASSERT_EQ(catalogue.requests.size(), 1);
    const auto& request = catalogue.requests.first();
    EXPECT_EQ(request.budget, 450);
    // Projects without a location are asked for too, because a list can show what a map cannot
    // place.
    EXPECT_FALSE(request.requireLocation);
    EXPECT_DOUBLE_EQ(request.bounds.southWest.latitude, 24.8);
    EXPECT_DOUBLE_EQ(request.bounds.northEast.longitude, 55.8);

    state.setSort(QStringLiteral("price_desc"));
    // The highest maximum leads: 2,500,000, then 1,200,000, then the project without one. The
    // request count below stays at 1, as sorting works on the items in memory.
    EXPECT_EQ(names(state.items()), (QStringList{"B Tower", "A Tower", "Nowhere Towers"}));
    EXPECT_EQ(catalogue.requests.size(), 1);
    // Selecting the tab again after a good load does not reload.
    state.ensureLoaded();
    EXPECT_EQ(catalogue.requests.size(), 1);
}

TEST_F(LaunchesStateTest, OneLoadAtATimeAndASearchTypedMeanwhileLoadsAfterIt) {
    ScriptedCatalogue::Answer slow;
    // Six pages keep this load running until 350 ms, longer than the search's delay of 280 ms, so
    // the two overlap.
    for (int i = 0; i < 6; ++i) {
        slow.pages.append({project(QString::number(i), QStringLiteral("A%1").arg(i), "available")});
    }
    catalogue.answers = {slow, {{{project("b", "B", "available")}}}};
    LaunchesListState state(catalogue.fetcher());
    state.refresh();
    state.setSearchText(QStringLiteral("mar"));
    clock.advance(280ms);  // the debounced refresh arrives while the first load runs (until 350 ms)
    EXPECT_EQ(catalogue.requests.size(), 1);
    // A second refresh during the same load is folded into the one already remembered and does not
    // queue another.
    state.refresh();
    EXPECT_EQ(catalogue.requests.size(), 1);
    clock.advance(70ms);  // the first load ends; the remembered refresh is scheduled once
    EXPECT_EQ(catalogue.requests.size(), 1);
    // The remembered refresh waits out the search's delay again, so the second request goes out at
    // 350 + 280 = 630 ms.
    clock.advance(280ms);
    ASSERT_EQ(catalogue.requests.size(), 2);
    EXPECT_EQ(catalogue.requests.at(1).search, QStringLiteral("mar"));
    // Two seconds are enough for the second load to end and for a surplus third request to show
    // up. Its result replaces the six earlier items.
    clock.advance(2s);
    EXPECT_EQ(catalogue.requests.size(), 2);
    EXPECT_EQ(names(state.items()), QStringList{"B"});
}

TEST_F(LaunchesStateTest, AFailureShowsTheErrorViewAndTheTabReloads) {
    // The first answer delivers a page and then fails at 100 ms, the second fails at 50 ms without
    // a page, and the third succeeds at 100 ms.
    catalogue.answers = {{{{project("a", "A", "available")}}, true}, {{}, true}, {{{project("b", "B", "launch")}}}};
    LaunchesListState state(catalogue.fetcher());
    state.refresh();
    clock.advance(50ms);
    EXPECT_EQ(state.view(), LaunchesListState::View::cards);
    clock.advance(50ms);
    EXPECT_EQ(state.view(), LaunchesListState::View::error);
    // The thrown text "catalogue down" is not part of the message.
    EXPECT_EQ(state.error(), QStringLiteral("Failed to load projects:"));
    EXPECT_EQ(state.items().size(), 1);  // kept in memory

    // After a failure, selecting the tab starts a new load, unlike after a good one. It does so
    // each time until one succeeds, which makes three requests in all.
    state.ensureLoaded();
    clock.advance(50ms);
    EXPECT_EQ(state.view(), LaunchesListState::View::error);
    state.ensureLoaded();
    clock.advance(100ms);
    EXPECT_EQ(state.view(), LaunchesListState::View::cards);
    EXPECT_TRUE(state.error().isEmpty());
    EXPECT_EQ(catalogue.requests.size(), 3);
}

TEST_F(LaunchesStateTest, TheEmptyViewOffersClearFiltersOnlyWhileFiltersAreActive) {
    LaunchesListState state(catalogue.fetcher());
    state.setSearchText(QStringLiteral("nothing"));
    // Nothing is scripted, so the request returns an empty list. The search's delay of 280 ms and
    // the answer's 50 ms fit into these 400 ms.
    clock.advance(400ms);
    EXPECT_EQ(state.view(), LaunchesListState::View::empty);
    // A search text alone does not count as an active filter.
    EXPECT_FALSE(state.offersClearFilters());

    projects::ProjectFilters filters;
    filters.hasBrochure = true;
    state.applyFilters(filters);
    clock.advance(400ms);
    EXPECT_TRUE(state.offersClearFilters());
    const int before = static_cast<int>(catalogue.requests.size());
    // Clearing changes both the filters and the search text but must lead to one request, not one
    // for each. The full second below leaves time for a second one to appear.
    state.clearFiltersAndSearch();
    EXPECT_FALSE(state.offersClearFilters());
    EXPECT_TRUE(state.searchText().isEmpty());
    clock.advance(1s);
    EXPECT_EQ(catalogue.requests.size(), before + 1);
}

TEST_F(LaunchesStateTest, ACardStandsUnderItsPictureWithTheBookmarkAndStatusOverIt) {
    // The pill's text is compared in English, so the language is set here and not left to the
    // surroundings.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    Project full = project("t-1", "Marina Vista", "sold_out", 1'000'000, 2'000'000, 1'500);
    full.developerName = QStringLiteral("Emaar");
    full.districtName = QStringLiteral("  ");
    full.handover = QStringLiteral(" Q4 2027 ");
    // The same project is built as a list card and as a grid card; what is checked without a
    // condition holds for both.
    for (const bool grid : {false, true}) {
        const VirtualCard card = maps::launch_cards::card(full, false, grid);
        ASSERT_TRUE(card.cover.has_value());
        EXPECT_FALSE(card.cover->alongStart);
        EXPECT_TRUE(card.cover->shade);
        EXPECT_TRUE(card.cover->holdsCorner);
        ASSERT_TRUE(card.cover->pill.has_value());
        EXPECT_EQ(card.cover->pill->text, QStringLiteral("Sold out"));
        EXPECT_EQ(card.cover->pill->tone, design::palette().danger);
        // The list's picture is 220 high; the grid's fills what the texts leave of a 380-high card.
        EXPECT_EQ(card.cover->fills, grid);
        EXPECT_EQ(card.minHeight, grid ? 380 : 0);
        if (!grid) {
            EXPECT_EQ(card.cover->picture.size.height(), 220);
        }
        EXPECT_EQ(card.titleLines, 2);
        ASSERT_EQ(card.subtitle.size(), 1u);
        EXPECT_EQ(card.subtitle[0].text, QStringLiteral("Emaar")) << "a blank district is left out";
        ASSERT_EQ(card.lines.size(), 1u);
        EXPECT_EQ(card.lines[0].tone, design::palette().primary);
        // The handover chip comes first with its text trimmed, the area chip second.
        ASSERT_EQ(card.chips.size(), 2u);
        EXPECT_EQ(card.chips[0].text, QStringLiteral("Q4 2027"));
        EXPECT_EQ(card.chips[0].icon, QStringLiteral("calendar_today"));
        EXPECT_EQ(card.chips[1].icon, QStringLiteral("square_foot"));
    }
    // A project without developer, district, handover and area gets no subtitle and no chips
    // rather than blank ones, and its picture falls back to an icon.
    const VirtualCard bare = maps::launch_cards::card(project("t-2", "Bare", ""), true);
    EXPECT_TRUE(bare.subtitle.empty());
    EXPECT_TRUE(bare.chips.empty());
    EXPECT_EQ(bare.cover->picture.icon, QStringLiteral("apartment"));
}

TEST_F(LaunchesStateTest, BookmarksFollowTheStableIdForTheRunOnly) {
    auto& store = maps::SavedProjectsStore::instance();
    int notified = 0;
    QObject::connect(&store, &maps::SavedProjectsStore::changed, &store, [&] { ++notified; });
    store.toggle(QStringLiteral("tower-7"));
    EXPECT_TRUE(store.contains(QStringLiteral("tower-7")));
    // "tower-7" comes twice and gives one row. The first project with an id wins, as the tooltip
    // "Bookmark Seven" shows.
    const auto rows = maps::launch_cards::cards({project("tower-7", "Seven", "available"), project("tower-8", "Eight", "available"),
                                                 project("tower-7", "Seven again", "available")},
                                                store.ids());
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].corner.has_value());
    EXPECT_TRUE(rows[0].corner->on);
    EXPECT_FALSE(rows[1].corner->on);
    EXPECT_EQ(rows[0].corner->icon, QStringLiteral("bookmark"));
    EXPECT_EQ(rows[1].corner->icon, QStringLiteral("bookmark_border"));
    EXPECT_EQ(rows[0].corner->tooltip, QStringLiteral("Bookmark Seven"));
    store.toggle(QStringLiteral("tower-7"));
    EXPECT_FALSE(store.contains(QStringLiteral("tower-7")));
    // Each toggle sends one signal, whether it adds or removes.
    EXPECT_EQ(notified, 2);
    // Only https pictures are loaded.
    Project withImage = project("x", "X", "available");
    // A plain http address gives an empty result, so the card has nothing to load.
    withImage.images = QStringList{"http://example.com/a.jpg"};
    EXPECT_TRUE(maps::launch_cards::pictureAddress(withImage).isEmpty());
    withImage.images = QStringList{"https://cdn.example.com/a.jpg"};
    EXPECT_EQ(maps::launch_cards::pictureAddress(withImage), QStringLiteral("https://cdn.example.com/a.jpg"));
}

}  // namespace
