// The curated picks list: columns, the search, the saved-picks line, and a failed reload keeping the picks.
#include "kivo/pages/virtual_list.h"
#include "locale/qstring_printer.h"
#include "networks/network_task_driver.h"
#include "screens/exclusive/zelto_picks_screen.h"
#include "screens/screen_pictures.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <QTest>

namespace zelto_picks_tests {

using network_tests::pumpUntil;

// Answers a load from its fields as they stand when the coroutine's body runs, so a test changes
// them between loads to get another answer. The states below hold lambdas that refer to the fake
// by address, so it has to outlive them.
struct FakeFeed {
    bool fail = false;
    bool stale = false;
    std::string updatedAt;
    static QCoro::Task<ZeltoPicksFeed> load(FakeFeed* self) {
        // Thrown inside a coroutine, the error is kept in the task and comes out where the state
        // awaits it, not at the call of load().
        if (self->fail) {
            throw ZeltoPicksFormatError("Invalid picks feed");
        }
        // The searches below count on these rows: two name Emaar as developer, and one holds
        // "Creek" in both title and location and must still be counted once.
        boost::json::array data{boost::json::object{{"title", "Marina Signature"}, {"developer", "Emaar"}, {"location", "Dubai Marina"}},
                                boost::json::object{{"title", "Creek Views"}, {"developer", "Nakheel"}, {"location", "Creek"}},
                                boost::json::object{{"title", "Hills Park"}, {"developer", "Emaar"}, {"location", "Dubai Hills"}}};
        boost::json::object meta{{"stale", self->stale}};
        // With no time set the key is left out altogether, not sent as an empty string.
        if (!self->updatedAt.empty()) {
            meta["updated_at"] = self->updatedAt;
        }
        co_return ZeltoPicksFeed::fromJson(boost::json::object{{"data", data}, {"meta", meta}});
    }
};

TEST(ZeltoPicksList, ColumnsSearchAndSavedPicks) {
    // The second column starts at exactly 832, so both sides of the edge are checked.
    EXPECT_EQ(zelto_picks::columns(831), 1);
    EXPECT_EQ(zelto_picks::columns(832), 2);

    FakeFeed feed;
    ZeltoPicksState state([&feed] { return FakeFeed::load(&feed); });
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.shown(false).size(), 3U);
    EXPECT_TRUE(state.savedLine().isEmpty());
    // The spaces around the word and its capitals must not matter: "  EMAAR " finds both Emaar
    // rows.
    state.setQuery(QStringLiteral("  EMAAR "));
    EXPECT_EQ(state.shown(false).size(), 2U);
    state.setQuery(QStringLiteral("creek"));
    ASSERT_EQ(state.shown(false).size(), 1U);
    state.setQuery(QStringLiteral("jumeirah"));
    EXPECT_TRUE(state.shown(false).empty());
    EXPECT_EQ(state.message(false), QStringLiteral("No matching picks. Try another search."));
    // The query is cleared so that the count after the failed reload covers the whole list again.
    state.setQuery({});

    // A failed reload keeps the picks, tells so and shows the saved-picks line.
    feed.fail = true;
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_TRUE(state.failed());
    EXPECT_EQ(state.shown(false).size(), 3U);
    EXPECT_EQ(state.message(false), QStringLiteral("Couldn’t refresh the picks. Please try again."));
    // The feed was never marked stale here, so the failure alone brings up the line that was empty
    // after the good load.
    EXPECT_EQ(state.savedLine(), QStringLiteral("Showing saved picks"));

    FakeFeed staleFeed;
    staleFeed.stale = true;
    ZeltoPicksState stale([&staleFeed] { return FakeFeed::load(&staleFeed); });
    stale.load();
    ASSERT_TRUE(pumpUntil([&] { return !stale.loading(); }));
    EXPECT_EQ(stale.savedLine(), QStringLiteral("Showing saved picks"));

    // With its time, the line adds the day in the locale's month-day-year form.
    staleFeed.updatedAt = "2027-01-05T12:00:00Z";
    // staleFeed is still stale; only the time is new. Noon UTC keeps the day at Jan 5 in zones
    // from UTC-12 to just short of UTC+12.
    ZeltoPicksState dated([&staleFeed] { return FakeFeed::load(&staleFeed); });
    dated.load();
    ASSERT_TRUE(pumpUntil([&] { return !dated.loading(); }));
    EXPECT_EQ(dated.savedLine(), QStringLiteral("Showing saved picks · Jan 5, 2027"));
}

// The cards' hero is 9/16 of a card's own width, held between 140 and 360: two columns give a lower
// hero than one, and a narrowed window (one column) lays the heroes out again at their cap.
TEST(ZeltoPicksList, TheHeroFollowsTheCardsWidth) {
    FakeFeed feed;
    ZeltoPicksScreen screen([&feed] { return FakeFeed::load(&feed); });
    screen.resize(1100, 720);
    screen.show();
    ASSERT_TRUE(pumpUntil([&] { return !screen.state().loading(); }));
    auto* list = screen.findChild<VirtualList*>(QStringLiteral("picks_list"));
    ASSERT_NE(list, nullptr);
    const auto heroes = [list] {
        // A card without a cover counts as 0, which fails the lower bounds below.
        std::vector<int> out;
        for (int row = 0; row < list->cards()->rowCount(); ++row) {
            const VirtualCard& card = list->cards()->card(row);
            out.push_back(card.cover ? card.cover->picture.size.height() : 0);
        }
        return out;
    };
    QTest::qWait(20);
    ASSERT_EQ(list->columnCount(), 2);
    const std::vector<int> wide = heroes();
    ASSERT_EQ(wide.size(), 3U);
    // Strictly between the limits, the height must come from the width: a card of at most 550,
    // half the window, gives at most about 309.
    EXPECT_GT(wide[0], 140);
    EXPECT_LT(wide[0], 360);
    EXPECT_EQ(wide[1], wide[0]);
    screen.resize(760, 720);
    // The cap needs a card at least 640 wide, since 640 × 9/16 = 360. Indexing row 0 relies on the
    // size check above.
    ASSERT_TRUE(pumpUntil([&] { return list->columnCount() == 1 && heroes()[0] == 360; }));
    screen.resize(420, 720);
    // A card no wider than 420 gives at most 236, so the hero leaves its cap.
    ASSERT_TRUE(pumpUntil([&] { return heroes()[0] < 360; }));
    EXPECT_GE(heroes()[0], 140);
}

// Pictures of the list in both languages and themes, where ZELTO_TEST_PICTURES names a folder.
TEST(ZeltoPicksList, WritesTheListWhenAsked) {
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        FakeFeed feed;
        // Stale and dated, so that the pictures include the saved-picks line in its longer form.
        feed.stale = true;
        feed.updatedAt = "2027-01-05T12:00:00Z";
        auto* screen = new ZeltoPicksScreen([&feed] { return FakeFeed::load(&feed); });
        screen_pictures::save(screen, {1280, 720},
                              QStringLiteral("picks-list-") +
                                  screen_pictures::variant(std::string_view(language) == "ar", dark));
    });
}

}  // namespace zelto_picks_tests
