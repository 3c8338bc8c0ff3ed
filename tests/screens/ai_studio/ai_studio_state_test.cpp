// The AI Studio's state: four sources loaded in parallel where each fails alone, the skeleton only
// before anything is known, favourites read once for the user at start, toggled at once and saved one
// after another, and where the tools lead.
#include "screens/ai_studio/ai_studio_state.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

using std::chrono::milliseconds;

void settleStudio() {
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
}

template <typename T>
QCoro::Task<T> studioAfter(milliseconds wait, T value, bool fail) {
    co_await clock_utils::delay(wait);
    if (fail) {
        throw std::runtime_error("HTTP 500");
    }
    co_return value;
}

QCoro::Task<void> studioStoreAfter(milliseconds wait, QList<QStringList>* stored, QStringList ids, bool fail) {
    co_await clock_utils::delay(wait);
    if (fail) {
        throw std::runtime_error("Studio favorites could not be saved");
    }
    stored->append(ids);
}

struct StudioScript {
    bool creditsFail = false;
    bool conversationsFail = false;
    bool overviewFail = false;
    bool sitesFail = false;
    milliseconds overviewDelay{300};
    QStringList storedFavorites;
    bool favoritesFail = false;
    QList<QStringList> saved;
    int saveCalls = 0;
    QList<bool> failingSaves;
    qint64 userId = 42;
};

AiStudioSources studioSources(StudioScript& script) {
    AiStudioSources s;
    s.credits = [&script] { return studioAfter<CreditInfo>(milliseconds(100), CreditInfo{true, 120, 500}, script.creditsFail); };
    s.conversations = [&script] {
        ChatConversation conversation;
        conversation.id = QStringLiteral("c1");
        conversation.title = QStringLiteral("Marina yields");
        return studioAfter<QList<ChatConversation>>(milliseconds(200), {conversation}, script.conversationsFail);
    };
    s.overview = [&script] { return studioAfter<YevoOverviewData>(script.overviewDelay, YevoOverviewData{}, script.overviewFail); };
    s.sites = [&script] {
        ZeltoSitesDashboard dashboard;
        dashboard.totalSites = 3;
        return studioAfter<ZeltoSitesDashboard>(milliseconds(100), dashboard, script.sitesFail);
    };
    s.loadFavorites = [&script](qint64) { return studioAfter<QStringList>(milliseconds(50), script.storedFavorites, script.favoritesFail); };
    s.saveFavorites = [&script](qint64, QStringList ids) {
        const bool fail = script.saveCalls < script.failingSaves.size() && script.failingSaves[script.saveCalls];
        ++script.saveCalls;
        return studioStoreAfter(milliseconds(100), &script.saved, std::move(ids), fail);
    };
    s.userId = [&script] { return script.userId; };
    s.languageCode = [] { return QStringLiteral("en"); };
    return s;
}

class AiStudioStateTest : public ::testing::Test {
protected:
    void advance(milliseconds step) {
        settleStudio();
        clock.advance(step);
        settleStudio();
    }
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
};

}  // namespace

TEST_F(AiStudioStateTest, OneFailingSourceLeavesTheOthersAndKeepsItsErrorText) {
    StudioScript script;
    script.overviewFail = true;
    AiSubscriptionDashboardState state(studioSources(script));
    // As created: loading, "All tools", the usage section, no favourites read yet.
    EXPECT_TRUE(state.loading());
    EXPECT_TRUE(state.showsSkeleton());
    EXPECT_EQ(state.view(), AiSubscriptionDashboardState::allTools);
    EXPECT_EQ(state.section(), AiSubscriptionDashboardState::usage);
    EXPECT_FALSE(state.favoritesLoaded());
    EXPECT_TRUE(state.favorites().isEmpty());
    state.start();
    EXPECT_TRUE(state.loading());
    EXPECT_TRUE(state.showsSkeleton());
    advance(milliseconds(200));
    EXPECT_TRUE(state.loading()) << "the join waits for the slowest source";
    advance(milliseconds(200));
    EXPECT_FALSE(state.loading());
    const AiDashboardSnapshot& snapshot = state.snapshot();
    EXPECT_TRUE(snapshot.credits.enabled);
    EXPECT_EQ(snapshot.conversations.size(), 1);
    EXPECT_EQ(snapshot.sites->totalSites, 3);
    EXPECT_FALSE(snapshot.overview);
    EXPECT_EQ(snapshot.overviewError, QStringLiteral("HTTP 500"));
    EXPECT_FALSE(snapshot.creditsError);
}

TEST_F(AiStudioStateTest, AllSourcesFailingEndsTheSkeletonWithFallbacksAndAReloadKeepsTheData) {
    StudioScript script;
    script.creditsFail = script.conversationsFail = script.overviewFail = script.sitesFail = true;
    AiSubscriptionDashboardState state(studioSources(script));
    state.start();
    advance(milliseconds(400));
    EXPECT_FALSE(state.showsSkeleton());
    EXPECT_FALSE(state.snapshot().credits.enabled);
    EXPECT_TRUE(state.snapshot().conversations.isEmpty());
    EXPECT_TRUE(state.snapshot().sitesError.has_value());

    script.creditsFail = script.conversationsFail = script.overviewFail = script.sitesFail = false;
    (void)state.loadDashboard();
    EXPECT_TRUE(state.loading());
    EXPECT_FALSE(state.showsSkeleton()) << "a reload over known data keeps it on screen";
    advance(milliseconds(400));
    EXPECT_TRUE(state.snapshot().overview.has_value());
    EXPECT_FALSE(state.snapshot().sitesError);
}

TEST_F(AiStudioStateTest, ALoadThatEndsAfterTheStateIsGoneIsDropped) {
    StudioScript script;
    auto* state = new AiSubscriptionDashboardState(studioSources(script));
    state->start();
    delete state;
    advance(milliseconds(400));
    SUCCEED();
}

TEST_F(AiStudioStateTest, FavouritesToggleAtOnceAndSaveInOrder) {
    StudioScript script;
    script.storedFavorites = {QStringLiteral("sites"), QStringLiteral("nope"), QStringLiteral("chat")};
    AiSubscriptionDashboardState state(studioSources(script));
    state.start();
    state.toggleFavorite(QStringLiteral("brand"));
    EXPECT_TRUE(state.favorites().isEmpty()) << "before the favourites loaded a star does nothing";
    advance(milliseconds(60));
    ASSERT_TRUE(state.favoritesLoaded());
    EXPECT_EQ(state.favorites(), QStringList({QStringLiteral("sites"), QStringLiteral("chat")}));

    state.toggleFavorite(QStringLiteral("brand"));
    state.toggleFavorite(QStringLiteral("sites"));
    state.toggleFavorite(QStringLiteral("sites"));
    EXPECT_EQ(state.favorites(), QStringList({QStringLiteral("chat"), QStringLiteral("brand"), QStringLiteral("sites")}));
    state.setView(AiSubscriptionDashboardState::favoriteTools);
    EXPECT_EQ(state.visibleTools(), state.favorites());
    EXPECT_EQ(state.savesWaiting(), 3);
    advance(milliseconds(100));
    EXPECT_EQ(script.saved.size(), 1) << "one save at a time";
    advance(milliseconds(100));
    advance(milliseconds(100));
    ASSERT_EQ(script.saved.size(), 3);
    EXPECT_EQ(script.saved.last(), state.favorites()) << "the stored list ends equal to the one on screen";
    EXPECT_EQ(state.savesWaiting(), 0);
}

TEST_F(AiStudioStateTest, AFailedSaveSaysSoOnceAndKeepsTheToggle) {
    StudioScript script;
    script.failingSaves = {true, false};
    AiSubscriptionDashboardState state(studioSources(script));
    QStringList toasts;
    QObject::connect(&state, &AiSubscriptionDashboardState::toastRequested, [&toasts](const QString& t) { toasts.append(t); });
    state.start();
    advance(milliseconds(60));
    state.toggleFavorite(QStringLiteral("queue"));
    state.toggleFavorite(QStringLiteral("chat"));
    advance(milliseconds(250));
    EXPECT_EQ(toasts, QStringList({QStringLiteral("Favorites could not be saved. Try again.")}));
    EXPECT_EQ(state.favorites(), QStringList({QStringLiteral("queue"), QStringLiteral("chat")}));
    ASSERT_EQ(script.saved.size(), 1);
    EXPECT_EQ(script.saved.first(), state.favorites()) << "the next save writes the whole list again";
}

TEST_F(AiStudioStateTest, AFailedReadStillAllowsStarringAndAnotherUserCannotStar) {
    StudioScript script;
    script.favoritesFail = true;
    AiSubscriptionDashboardState state(studioSources(script));
    state.start();
    advance(milliseconds(60));
    EXPECT_TRUE(state.favoritesLoaded());
    state.toggleFavorite(QStringLiteral("platforms"));
    EXPECT_EQ(state.favorites(), QStringList({QStringLiteral("platforms")}));
    script.userId = 43;
    state.toggleFavorite(QStringLiteral("chat"));
    EXPECT_EQ(state.favorites(), QStringList({QStringLiteral("platforms")}));
    EXPECT_EQ(state.favoritesUserId(), 42);
}

TEST_F(AiStudioStateTest, ViewsSectionsAndWhereToolsLead) {
    StudioScript script;
    script.overviewFail = true;
    AiSubscriptionDashboardState state(studioSources(script));
    state.setView(AiSubscriptionDashboardState::overview);
    EXPECT_TRUE(state.visibleTools().isEmpty());
    state.setSection(AiSubscriptionDashboardState::support);
    state.setSection(std::nullopt);
    EXPECT_EQ(state.section(), AiSubscriptionDashboardState::support) << "choosing no section keeps the current one";
    state.setSection(9);
    EXPECT_EQ(state.section(), AiSubscriptionDashboardState::usage);
    state.setView(AiSubscriptionDashboardState::allTools);
    EXPECT_EQ(state.visibleTools().size(), 6);

    EXPECT_EQ(state.targetForTool(QStringLiteral("queue")), StudioTarget::yevo) << "no overview: the social dashboard";
    EXPECT_EQ(state.targetForTool(QStringLiteral("platforms")), StudioTarget::yevo);
    script.overviewFail = false;
    state.start();
    advance(milliseconds(400));
    EXPECT_EQ(state.targetForTool(QStringLiteral("queue")), StudioTarget::contentQueue);
    EXPECT_EQ(state.targetForTool(QStringLiteral("platforms")), StudioTarget::platforms);
    EXPECT_EQ(state.targetForTool(QStringLiteral("chat")), StudioTarget::aiChat);
    EXPECT_EQ(state.targetForTool(QStringLiteral("sites")), StudioTarget::sites);
}
