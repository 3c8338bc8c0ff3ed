// The content queue's state: the publish rule, image rows and pills, relative and schedule times, the
// copied texts, the file names (only safe characters), the 12 s timer's start, stop and 30-minute end,
// silent and visible refresh failures, and the actions (retry, publish behind its gate, download, share).
#include "screens/zelto_media/queue/yevo_queue_state.h"

#include "support/manual_clock.h"
#include "yevo_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace yt = yevo_test;
using yevo_queue::ImageRow;

namespace {

// Everything except the posts keeps its default, so the tests built on it depend on the posts
// alone.
YevoOverviewData overviewOf(QList<YevoContentPost> posts) {
    YevoOverviewData data;
    data.posts = std::move(posts);
    return data;
}

// The overview read from an answer's text as the client reads it.
QCoro::Task<YevoOverviewData> readAnswer(const char* text) {
    // Parsing throws on broken text. The envelope is then read and its result dropped, because
    // only its acceptance of the shape matters; the overview is built from the same object. The
    // text is passed as a bare pointer, so it must outlive the coroutine, as string literals do.
    const boost::json::value parsed = boost::json::parse(text);
    (void)BaseResponseModelV2::fromJson(parsed.as_object());
    co_return YevoOverviewResponse::fromJson(parsed.as_object()).data;
}

}  // namespace

TEST(YevoQueueRules, PublishRuleAndImageRows) {
    struct Case {
        const char* name;
        YevoContentPost post;
        bool publish;
        ImageRow row;
        // Empty when no pill is shown, which is not the same as a pill with empty text.
        std::optional<QString> pill;
    };
    YevoContentPost published = yt::post(1, "facebook", "completed");
    published.publishStatus = QStringLiteral("published");
    YevoContentPost capital = published;
    // Only the lower-case word blocks publishing. With the capital the post still counts as
    // publishable, so this comparison is exact, unlike the one for the image status.
    capital.publishStatus = QStringLiteral("Published");
    YevoContentPost fallback = yt::post(2, "facebook", "completed");
    // A fallback picture outranks the completed status, so both the row and the pill say failed.
    fallback.imageFallback = true;
    YevoContentPost fallbackNoStatus = yt::post(3, "facebook", "");
    // With no status the row still says failed, but there is no pill.
    fallbackNoStatus.imageFallback = true;
    // Instagram needs a completed image before publishing, while facebook may publish with a
    // pending one. " Completed " passes because the image status is trimmed and case is ignored. A
    // completed image whose address is blank falls to the other row and still keeps its COMPLETED
    // pill, so row and pill must not be derived from each other.
    const Case cases[] = {
        {"instagram done", yt::post(4, "instagram", " Completed "), true, ImageRow::completed, QStringLiteral("COMPLETED")},
        {"instagram pending", yt::post(5, "instagram", "pending"), false, ImageRow::pending, QStringLiteral("PENDING")},
        {"facebook pending", yt::post(6, "facebook", "pending"), true, ImageRow::pending, QStringLiteral("PENDING")},
        {"published", published, false, ImageRow::completed, QStringLiteral("COMPLETED")},
        {"Published", capital, true, ImageRow::completed, QStringLiteral("COMPLETED")},
        {"fallback", fallback, true, ImageRow::failed, QStringLiteral("FAILED")},
        {"fallback without status", fallbackNoStatus, true, ImageRow::failed, std::nullopt},
        {"completed without address", yt::post(7, "facebook", "completed", " "), true, ImageRow::other, QStringLiteral("COMPLETED")},
        {"processing", yt::post(8, "facebook", "processing"), true, ImageRow::other, QStringLiteral("PROCESSING")},
        {"no status", yt::post(9, "facebook", ""), true, ImageRow::none, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(yevo_queue::canPublish(c.post), c.publish);
        EXPECT_EQ(yevo_queue::imageRow(c.post), c.row);
        EXPECT_EQ(yevo_queue::imagePill(c.post), c.pill);
    }
}

TEST(YevoQueueRules, RelativeAndFooterTimes) {
    const QDateTime now = QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);
    const auto ago = [&now](qint64 seconds) { return now.addSecs(-seconds).toString(Qt::ISODate); };
    // Units are cut, not rounded: 150 minutes are 2.5 hours and show as 2, and 49 hours below show
    // as 2 days.
    EXPECT_EQ(yevo_queue::relative(ago(150 * 60), now), QStringLiteral("2 hours ago"));
    EXPECT_EQ(yevo_queue::relative(ago(59 * 60), now), QStringLiteral("59 min ago"));
    EXPECT_EQ(yevo_queue::relative(ago(30), now), QStringLiteral("just now"));
    EXPECT_EQ(yevo_queue::relative(ago(49 * 3600), now), QStringLiteral("2 days ago"));
    // A negative age is a time one hour ahead, as a server clock running fast would give; it shows
    // as just now rather than a negative count.
    EXPECT_EQ(yevo_queue::relative(ago(-3600), now), QStringLiteral("just now"));
    // Unreadable text gets the same wording as an empty time. The platforms' sync line differs
    // here and shows such text unchanged.
    EXPECT_EQ(yevo_queue::relative(QStringLiteral("yesterday"), now), QStringLiteral("Not synced yet"));
    EXPECT_EQ(yevo_queue::relative(QString(), now), QStringLiteral("Not synced yet"));

    YevoContentPost p = yt::post(1, "facebook", "");
    // The created time is used only while the post has neither a schedule nor a publish time; the
    // following steps add those one by one on the same post.
    p.createdAt = QStringLiteral("garbage");
    EXPECT_EQ(yevo_queue::timeText(p, now), (QPair<QString, QString>{QStringLiteral("Created {value1}"), QStringLiteral("Not synced yet")}));
    // The schedule is cut as text, not converted: the T becomes a space and the seconds go.
    p.scheduleAt = QStringLiteral("2026-12-20T09:30:45");
    EXPECT_EQ(yevo_queue::timeText(p, now).second, QStringLiteral("2026-12-20 09:30"));
    // A text shorter than a full date and minute is shown as far as it goes, without padding or
    // failing.
    p.scheduleAt = QStringLiteral("2026-12-20T9");
    EXPECT_EQ(yevo_queue::timeText(p, now).second, QStringLiteral("2026-12-20 9"));
    // The schedule is still set, so this shows that the publish time wins over it.
    p.publishedAt = ago(150 * 60);
    EXPECT_EQ(yevo_queue::timeText(p, now), (QPair<QString, QString>{QStringLiteral("Published {value1}"), QStringLiteral("2 hours ago")}));
}

TEST(YevoQueueRules, CopiedTextsAndFileNames) {
    YevoContentPost p = yt::post(7, "instagram", "completed");
    p.headline = QStringLiteral(" Marina views ");
    // A caption of spaces only must vanish together with its separator, otherwise the copied text
    // would have an extra empty paragraph.
    p.caption = QStringLiteral("  ");
    p.callToAction = QStringLiteral("Book a viewing");
    // One tag without the sign and one with it: the sign is added where it is missing and never
    // doubled.
    p.hashtags = {QStringLiteral("x"), QStringLiteral("#y")};
    EXPECT_EQ(yevo_queue::fullContent(p), QStringLiteral("Marina views\n\nBook a viewing\n\n#x #y"));
    p.contentType = QStringLiteral("story");
    EXPECT_EQ(yevo_queue::downloadName(p), QStringLiteral("yevo_instagram_story_7.png"));
    // Dots, slashes and the space are dropped and the rest is lower-cased, so platform and type
    // cannot add folders to the file name. The type below loses its backslash the same way and
    // becomes storyx.
    p.platform = QStringLiteral("../../Insta gram");
    p.contentType = QStringLiteral("story/..\\x");
    EXPECT_EQ(yevo_queue::downloadName(p), QStringLiteral("yevo_instagram_storyx_7.png"));
    // The share name is built from the id alone, so the odd platform and type do not reach it.
    EXPECT_EQ(yevo_queue::shareName(p), QStringLiteral("yevo_share_7.png"));
    p.objective = QStringLiteral("lead_generation");
    // The display line is no file name and keeps the odd characters; it only upper-cases platform
    // and type and turns the objective's underscores into spaces.
    EXPECT_EQ(yevo_queue::metaLine(p), QStringLiteral("../../INSTA GRAM | STORY/..\\X | lead generation"));
}

TEST(YevoQueueState, TimerFollowsPendingImagesOneRequestAtATime) {
    ManualClock clock;
    ScopedClockOverride override(clock);
    yt::Script script;
    // No image is pending, so start leaves the timer off, and a whole minute, five intervals long,
    // brings no read.
    YevoQueueState idle(overviewOf({yt::post(1, "facebook", "completed")}), yt::scripted(&script));
    idle.start();
    EXPECT_FALSE(idle.timerRunning());
    clock.advance(std::chrono::seconds(60));
    EXPECT_EQ(script.overviewReads, 0);

    // Answers for the first and second read: still pending, then completed.
    script.overviews = {overviewOf({yt::post(2, "facebook", "pending")}), overviewOf({yt::post(2, "facebook", "completed")})};
    YevoQueueState state(overviewOf({yt::post(2, "facebook", "pending")}), yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoQueueState::toastRequested);
    state.start();
    EXPECT_TRUE(state.timerRunning());
    // Starting does not read at once. The first read comes after a full interval: none at 11 s,
    // one at 12 s.
    clock.advance(std::chrono::seconds(11));
    EXPECT_EQ(script.overviewReads, 0);
    clock.advance(std::chrono::seconds(1));
    yt::settle();
    EXPECT_EQ(script.overviewReads, 1);
    EXPECT_TRUE(state.timerRunning());
    // The first answer still had a pending image and kept the timer alive; the second has none,
    // which stops it.
    clock.advance(std::chrono::seconds(12));
    yt::settle();
    EXPECT_EQ(script.overviewReads, 2);
    EXPECT_FALSE(state.timerRunning());
    EXPECT_TRUE(state.overview().posts.at(0).hasCompletedImage());
    // Timer refreshes that succeed are silent as well.
    EXPECT_EQ(toasts.size(), 0);
}

TEST(YevoQueueState, SilentFailuresSayNothingAndThirtyMinutesEndTheTimer) {
    ManualClock clock;
    ScopedClockOverride override(clock);
    yt::Script script;  // every read fails
    YevoQueueState state(overviewOf({yt::post(2, "facebook", "pending")}), yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoQueueState::toastRequested);
    state.start();
    // Ten intervals make 120 s. Settling inside the loop lets each failed read end before the next
    // tick, so ten ticks give ten reads.
    for (int tick = 0; tick < 10; ++tick) {
        clock.advance(std::chrono::seconds(12));
        yt::settle(5);
    }
    EXPECT_EQ(script.overviewReads, 10);
    EXPECT_EQ(toasts.size(), 0);
    // A failed read leaves the old posts in place, and with them the pending image that keeps the
    // timer going.
    EXPECT_EQ(state.overview().posts.size(), 1);
    // Together with the 2 minutes above this passes the 30-minute limit. The notice must come
    // exactly once.
    clock.advance(std::chrono::minutes(31));
    yt::settle(5);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QString::fromLatin1(yevo_queue::kStillGenerating));
    // Taken as a baseline because the long jump may have added reads of its own; what matters is
    // that the next five minutes add none.
    const int reads = script.overviewReads;
    clock.advance(std::chrono::minutes(5));
    yt::settle(5);
    EXPECT_EQ(script.overviewReads, reads);
    EXPECT_FALSE(state.timerRunning());

    // A visible refresh fails loudly and keeps the posts.
    script.overviewFailure = QStringLiteral("Unexpected answer");
    (void)state.refresh(false);
    yt::settle();
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Unexpected answer"));
    EXPECT_EQ(state.overview().posts.size(), 1);
    // The flag must fall after a failure too, or the view would stay busy.
    EXPECT_FALSE(state.refreshing());
}

TEST(YevoQueueState, RetryAndPublishRefreshAfterwardsAndPublishAsksItsGate) {
    yt::Script script;
    // What the refresh after each action reads: the same post, now with a completed image.
    script.overviews = {overviewOf({yt::post(3, "facebook", "completed")})};
    YevoQueueState state(overviewOf({yt::post(3, "facebook", "failed")}), yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoQueueState::toastRequested);
    (void)state.retryImage(3);
    yt::settle();
    EXPECT_EQ(script.retries, QList<std::int64_t>({3}));
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("Image retry started"));
    // The test never asked for this read; the retry made it by itself.
    EXPECT_EQ(script.overviewReads, 1);
    EXPECT_FALSE(state.cardBusy());

    // A refused gate stops the publish before any request is sent.
    script.gates[QString::fromLatin1(yevo_queue::kPublishKey)] = false;
    (void)state.publish(3);
    yt::settle();
    EXPECT_TRUE(script.publishes.isEmpty());
    // A gate with no entry lets the action through, as the failure reported by the next publish
    // shows.
    script.gates.clear();
    script.postFailure = QStringLiteral("Instagram needs a finished picture.");
    (void)state.publish(3);
    yt::settle();
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Instagram needs a finished picture."));
    // The same post is published again. That it succeeds also shows that the failed try released
    // its busy state.
    script.postFailure.reset();
    (void)state.publish(3);
    yt::settle();
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Post published"));
    EXPECT_FALSE(state.publishing());
}

TEST(YevoQueueState, DownloadAndShareWriteTheImageOrSayWhyNot) {
    yt::Script script;
    YevoContentPost p = yt::post(7, "instagram", "completed", "https://cdn.example/7.png");
    p.contentType = QStringLiteral("story");
    YevoQueueState state(overviewOf({p}), yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoQueueState::toastRequested);
    (void)state.download(p);  // the address answers 404: nothing fetched
    yt::settle();
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Image download failed"));
    // A failed fetch must leave no empty or partial file behind.
    EXPECT_TRUE(script.downloads.isEmpty());
    // The key has to equal the post's image address exactly, or the fetch fails as before.
    script.images[QStringLiteral("https://cdn.example/7.png")] = QByteArray("png");
    (void)state.download(p);
    yt::settle();
    ASSERT_EQ(script.downloads.size(), 1);
    EXPECT_EQ(script.downloads.at(0).first, QStringLiteral("yevo_instagram_story_7.png"));
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Image saved: /home/agent/Downloads/yevo_instagram_story_7.png"));
    (void)state.share(p);
    yt::settle();
    // The picture is first written under the share name, and that path is what gets shared.
    EXPECT_EQ(script.shared, QStringList({"/tmp/yevo_share_7.png"}));
    // Only the local copy changes. The share works on the post it is given, not on the one the
    // state holds.
    p.imageUrl = QStringLiteral("::not a link");
    (void)state.share(p);
    yt::settle();
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Image link is invalid"));
    state.copyFullContent(p);
    // Read without settling: the copy finishes before the call returns.
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Generated content copied"));
    EXPECT_FALSE(state.acting());
}

TEST(YevoQueueState, AnAnswerOfTheWrongShapeFailsTheRefreshAndKeepsThePosts) {
    yt::Script script;
    YevoSources sources = yt::scripted(&script);
    // The overview as the client reads it: a post whose id is text, then an envelope whose status is text.
    auto answers = std::make_shared<QList<const char*>>(QList<const char*>{
        R"({"status":true,"data":{"posts":[{"id":"7","platform":"facebook"}]}})", R"({"status":"true","data":{}})"});
    // The lambda is not a coroutine itself: it takes the next text and hands the pointer on, so
    // nothing captured is needed once it returns. Each refresh uses up one text, so the loop below
    // may not run more often than the list is long.
    sources.overview = [answers] { return readAnswer(answers->takeFirst()); };
    YevoQueueState state(overviewOf({yt::post(3, "facebook", "completed")}), std::move(sources));
    QSignalSpy toasts(&state, &YevoQueueState::toastRequested);
    for (int attempt = 0; attempt < 2; ++attempt) {
        (void)state.refresh(false);
        yt::settle();
        ASSERT_EQ(toasts.size(), attempt + 1);
        // The toast's second value marks it as a failure.
        EXPECT_TRUE(toasts.last().at(1).toBool());
        ASSERT_EQ(state.overview().posts.size(), 1);
        // Still the post from the start: neither the one with the text id nor the empty data
        // replaced it.
        EXPECT_EQ(state.overview().posts.at(0).id, 3);
    }
}
