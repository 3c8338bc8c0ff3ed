// The AI Studio's rules: the greeting's hours, relative dates and post times, the tool grid, the badge,
// the favourites' sanitising and store, and the usage lines drawn from the snapshot.
#include "services/ai_studio/ai_studio_preferences.h"
#include "services/ai_studio/ai_studio_rules.h"
#include "support/fakes/memory_preference_store.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Checks the studio's display rules with fixed inputs, so that no result depends on the machine's
// clock: times, widths and credit figures go in, and labels, column counts and fractions come out.
// The favourites are tested through a preferences object over an in-memory store, where the test
// can also read and write the raw lists. Two helpers turn the asynchronous load and save into
// plain results by running the event loop once. The two language codes are shared by the tests
// that compare labels.
const QString kStudioEn = QStringLiteral("en");
const QString kStudioAr = QStringLiteral("ar");

// Starts the task in a small wrapper coroutine, runs the event loop once and hands back the value.
// The task has to finish within that one pass, because the result is read straight after it.
template <typename T>
T studioFinished(QCoro::Task<T> task) {
    std::optional<T> result;
    bool failed = false;
    // The lambda captures nothing and takes what it needs as parameters, which live in the
    // coroutine frame. Captures would belong to the temporary lambda object, which is gone once
    // this statement ends.
    [](QCoro::Task<T> running, std::optional<T>& out, bool& fail) -> QCoro::Task<void> {
        try {
            out = co_await std::move(running);
        } catch (...) {
            fail = true;
        }
    }(std::move(task), result, failed);
    QCoreApplication::processEvents();
    if (failed) {
        // A failure is rethrown here as a general error, so a test learns that the task failed but
        // not why.
        throw std::runtime_error("failed");
    }
    return *result;
}

// True means the save failed with exactly the message below. A runtime_error with other text gives
// false, so a change of wording shows up as a failed expectation.
bool studioSaveFails(QCoro::Task<void> task) {
    bool failed = false;
    [](QCoro::Task<void> running, bool& fail) -> QCoro::Task<void> {
        try {
            co_await std::move(running);
        } catch (const std::runtime_error& error) {
            fail = QString::fromUtf8(error.what()) == QStringLiteral("Studio favorites could not be saved");
        }
    }(std::move(task), failed);
    QCoreApplication::processEvents();
    return failed;
}

}  // namespace

// The cases sit on both sides of each change: 11:59 is still morning and 12:00 afternoon, 16:59 is
// afternoon and 17:00 evening. Midnight already counts as morning.
TEST(AiStudioRules, GreetsByTheLocalHour) {
    const QDate day(2026, 12, 18);
    const struct {
        QTime time;
        const char* greeting;
    } cases[] = {{QTime(0, 0), "Good morning"},    {QTime(11, 59), "Good morning"}, {QTime(12, 0), "Good afternoon"},
                 {QTime(16, 59), "Good afternoon"}, {QTime(17, 0), "Good evening"}, {QTime(23, 59), "Good evening"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ai_studio::greetingKey(QDateTime(day, c.time)), QString::fromLatin1(c.greeting)) << c.time.toString().toStdString();
    }
}

// Units are cut off, not rounded: 1439 minutes are 23 hours, and 6 days 23 hours are still 6 days.
// From exactly seven days on, the date is shown day first, in the same form for both languages.
TEST(AiStudioRules, RelativeDatesCountWholeUnitsAndFallBackToTheDateAsParsed) {
    const QDateTime now(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
    using std::chrono::minutes;
    const struct {
        qint64 minutesAgo;
        const char* english;
        const char* arabic;
    } cases[] = {{0, "Just now", "الآن"},
                 {-30, "Just now", "الآن"},
                 {59, "59m ago", "منذ 59 د"},
                 {60, "1h ago", "منذ 1 س"},
                 {23 * 60 + 59, "23h ago", "منذ 23 س"},
                 {6 * 1440 + 23 * 60, "6d ago", "منذ 6 ي"},
                 {7 * 1440, "11/12/2026", "11/12/2026"}};
    for (const auto& c : cases) {
        // The count is negated, so the -30 row gives a time half an hour ahead of now; future
        // times read as "Just now".
        const QDateTime time = now.addSecs(-c.minutesAgo * 60);
        EXPECT_EQ(ai_studio::relativeDate(time, now, kStudioEn), QString::fromUtf8(c.english)) << c.minutesAgo;
        EXPECT_EQ(ai_studio::relativeDate(time, now, kStudioAr), QString::fromUtf8(c.arabic)) << c.minutesAgo;
    }
    EXPECT_EQ(ai_studio::relativeDate(std::nullopt, now, kStudioEn), QStringLiteral("Recent"));
    // A UTC time shows its UTC date, not the local one.
    const QDateTime lateUtc(QDate(2026, 11, 30), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(ai_studio::relativeDate(lateUtc, now, kStudioEn), QStringLiteral("30/11/2026"));
}

// The order is published, scheduled, created, and the word in front of the label follows the field
// that was used. The unreadable publish time is skipped, so 08:00 against 10:00 gives "Scheduled
// 2h ago"; once it parses, it wins.
TEST(AiStudioRules, PostTimesUseTheFirstTimeThatParses) {
    const QDateTime now(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
    YevoContentPost post;
    post.publishedAt = QStringLiteral("not a time");
    post.scheduleAt = QStringLiteral("2026-12-18T08:00:00Z");
    post.createdAt = QStringLiteral("2026-12-01T08:00:00Z");
    EXPECT_EQ(ai_studio::postTimeLabel(post, now, kStudioEn), QStringLiteral("Scheduled 2h ago"));
    post.publishedAt = QStringLiteral("2026-12-18T09:55:00Z");
    EXPECT_EQ(ai_studio::postTimeLabel(post, now, kStudioEn), QStringLiteral("Published 5m ago"));
    // With no readable time at all, the created wording is joined to the text for a missing date.
    EXPECT_EQ(ai_studio::postTimeLabel(YevoContentPost{}, now, kStudioEn), QStringLiteral("Created Recent"));
}

// Each width limit belongs to the larger grid: 1000 gives four columns, 650 three and 330 two. A
// text scale of 1.4 forces one column even at width 1400, while 1.35 leaves the width in charge.
TEST(AiStudioRules, TheToolGridFollowsWidthAndTextScale) {
    const struct {
        double width;
        double scale;
        int columns;
    } cases[] = {{1000, 1, 4}, {999, 1, 3}, {650, 1, 3}, {649, 1, 2}, {330, 1, 2}, {329, 1, 1}, {1400, 1.4, 1}, {1400, 1.35, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(ai_studio::gridColumns(c.width, c.scale), c.columns) << c.width << " at " << c.scale;
    }
    // Four tiles of 250 take 1000 of the 1036, and the remaining 36 is three gaps of 12.
    EXPECT_DOUBLE_EQ(ai_studio::tileWidth(1036, 4), 250);
    EXPECT_EQ(ai_studio::tileHeight(4, 1.0), 150.0);
    // The expected 180 is 150 times the text scale of 1.2.
    EXPECT_EQ(ai_studio::tileHeight(2, 1.2), 180.0);
    EXPECT_FALSE(ai_studio::tileHeight(1, 1.0).has_value()) << "one column keeps the tile's own height";
    EXPECT_EQ(ai_studio::actionTileColumns(439), 1);
    EXPECT_EQ(ai_studio::actionTileColumns(440), 2);
    EXPECT_FALSE(ai_studio::summaryShowsAllMetrics(759));
    EXPECT_TRUE(ai_studio::summaryShowsAllMetrics(760));
}

// Zero and negative counts give an empty text, and 99 is still written out in full.
TEST(AiStudioRules, TheBadgeShowsTheCountUpTo99) {
    EXPECT_EQ(ai_studio::badgeText(0), QString());
    EXPECT_EQ(ai_studio::badgeText(-1), QString());
    EXPECT_EQ(ai_studio::badgeText(7), QStringLiteral("7"));
    EXPECT_EQ(ai_studio::badgeText(99), QStringLiteral("99"));
    EXPECT_EQ(ai_studio::badgeText(150), QStringLiteral("99+"));
}

// The first occurrence sets the place: "sites" stays ahead of "chat" although it comes again
// later, and "crm" is dropped because it is not a known tool.
TEST(AiStudioRules, SanitizeKeepsKnownToolsOnceInFirstOrder) {
    EXPECT_EQ(ai_studio::sanitize({QStringLiteral("sites"), QStringLiteral("sites"), QStringLiteral("crm"), QStringLiteral("chat"),
                                   QStringLiteral("sites")}),
              QStringList({QStringLiteral("sites"), QStringLiteral("chat")}));
    // Doubling the full list must leave each id once, so this number has to change when a tool is
    // added or removed.
    EXPECT_EQ(ai_studio::sanitize(ai_studio::toolIds() + ai_studio::toolIds()).size(), 6);
}

TEST(AiStudioRules, FavouritesAreReadSanitisedAndStoredPerUser) {
    fakes::MemoryPreferenceStore store;
    const AiStudioPreferences preferences(&store);
    // The list is written to the store directly, not through save, so that load has to do the
    // cleaning itself.
    ASSERT_TRUE(store.setTextList(QStringLiteral("ai_studio_favorites_v1:42"),
                                  {QStringLiteral("sites"), QStringLiteral("unknown"), QStringLiteral("chat"), QStringLiteral("sites")}));
    EXPECT_EQ(studioFinished(preferences.load(42)), QStringList({QStringLiteral("sites"), QStringLiteral("chat")}));
    EXPECT_TRUE(studioFinished(preferences.load(43)).isEmpty());
    // User 0 reads as an empty list, matching the save below that writes nothing for that user.
    EXPECT_TRUE(studioFinished(preferences.load(0)).isEmpty());

    EXPECT_FALSE(studioSaveFails(preferences.save(42, {QStringLiteral("brand"), QStringLiteral("x"), QStringLiteral("brand")})));
    // Reading the raw store shows that save cleans the list before writing; going through load
    // would hide a missing step, since load cleans too.
    EXPECT_EQ(store.getTextList(QStringLiteral("ai_studio_favorites_v1:42")), QStringList({QStringLiteral("brand")}));
    const QStringList keysBefore = store.keys();
    EXPECT_FALSE(studioSaveFails(preferences.save(0, {QStringLiteral("chat")})));
    EXPECT_EQ(store.keys(), keysBefore) << "user 0 stores nothing";
    // Switched on only after the saves that must succeed; from here a refused write has to reach
    // the caller as an exception.
    store.failWrites();
    EXPECT_TRUE(studioSaveFails(preferences.save(42, {QStringLiteral("chat")})));
}

TEST(AiStudioRules, UsageLinesFromCreditsAndTheOverview) {
    // 120 of 500 gives the fraction 0.24. A balance above the limit, 700 of 500, is held at 1.0,
    // and a limit of 0 leaves out both the "of" part and the fraction.
    CreditInfo credits{true, 120, 500};
    ai_studio::UsageLine line = ai_studio::aiCreditsLine(credits, kStudioEn);
    EXPECT_EQ(line.text, QStringLiteral("120 of 500 left"));
    // The fallback of -1 can't equal an expected fraction, so a missing one fails the comparison.
    EXPECT_DOUBLE_EQ(line.fraction.value_or(-1), 0.24);
    EXPECT_DOUBLE_EQ(ai_studio::aiCreditsLine({true, 700, 500}, kStudioEn).fraction.value_or(-1), 1.0);
    line = ai_studio::aiCreditsLine({true, 35, 0}, kStudioEn);
    EXPECT_EQ(line.text, QStringLiteral("35 credits left"));
    EXPECT_FALSE(line.fraction);
    EXPECT_FALSE(ai_studio::aiCreditsLine(CreditInfo::disabled(), kStudioEn).fraction);

    // The cases below build on one overview and show which fact wins: no overview at all, then
    // balance with limit, balance alone, no balance, and last the unlimited flag, which beats the
    // missing balance.
    EXPECT_EQ(ai_studio::socialCreditsLine(std::nullopt, kStudioEn).text, QStringLiteral("Open Autopilot to activate"));
    YevoOverviewData overview;
    overview.credits.availableBalance = 12;
    overview.credits.monthlyLimit = 50;
    line = ai_studio::socialCreditsLine(overview, kStudioEn);
    EXPECT_EQ(line.text, QStringLiteral("12.0 of 50.0 left"));
    EXPECT_DOUBLE_EQ(line.fraction.value_or(-1), 0.24);
    overview.credits.monthlyLimit = 0;  // no limit
    EXPECT_EQ(ai_studio::socialCreditsLine(overview, kStudioEn).text, QStringLiteral("12.0 credits left"));
    overview.credits.availableBalance.reset();
    EXPECT_EQ(ai_studio::socialCreditsLine(overview, kStudioEn).text, QStringLiteral("Balance unavailable"));
    overview.credits.isUnlimited = true;
    EXPECT_EQ(ai_studio::socialCreditsLine(overview, kStudioEn).text, QStringLiteral("Unlimited"));

    // Use above the limit keeps its true figures in the text, while the fraction stops at 1.0.
    line = ai_studio::limitLine(5, 3, kStudioEn);
    EXPECT_EQ(line.text, QStringLiteral("5 of 3"));
    EXPECT_DOUBLE_EQ(line.fraction.value_or(-1), 1.0);
    // A missing limit and a limit of 0 both mean unlimited, so neither is divided by.
    for (const std::optional<std::int64_t> none : {std::optional<std::int64_t>{}, std::optional<std::int64_t>{0}}) {
        line = ai_studio::limitLine(2, none, kStudioEn);
        EXPECT_EQ(line.text, QStringLiteral("2 · unlimited"));
        EXPECT_FALSE(line.fraction);
    }
}

// "Active" and "active" both count, giving 2, but "Published" with a capital does not, giving 1.
// Without an overview the count is 0 and the brief is not completed.
TEST(AiStudioRules, FiguresCountActivePlatformsAnyCaseAndPublishedPostsExactly) {
    YevoOverviewData overview;
    for (const char* status : {"Active", "active", "paused"}) {
        YevoPlatformConnection connection;
        connection.status = QString::fromLatin1(status);
        overview.platforms.append(connection);
    }
    for (const char* status : {"published", "Published", "draft"}) {
        YevoContentPost post;
        post.publishStatus = QString::fromLatin1(status);
        overview.posts.append(post);
    }
    EXPECT_EQ(ai_studio::activePlatforms(overview), 2);
    EXPECT_EQ(ai_studio::publishedPosts(overview), 1);
    EXPECT_EQ(ai_studio::activePlatforms(std::nullopt), 0);
    EXPECT_FALSE(ai_studio::briefCompleted(std::nullopt));
}
