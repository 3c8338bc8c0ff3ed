// The post studio, the carousel builder and the queue without widgets, against scripted sources on the
// test clock: the first targets, a photo post without a photo, generation and its cancel, following the
// picture one read at a time until it is done or the state goes (a failed read silent, 10 minutes at most,
// "Check again"), one publication per post at a time and what it says, "Create another" and "Build another",
// the topic picks, a slide's retry, the caption copy, and the queue's formats, failures and publications.
#include "screens/zelto_media/v2/yevo_v2_carousel_state.h"
#include "screens/zelto_media/v2/yevo_v2_queue_state.h"
#include "screens/zelto_media/v2/yevo_v2_studio_state.h"

#include "support/manual_clock.h"
#include "utils/cancel_handle.h"

#include <QCoreApplication>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// A resumed coroutine can queue further events, so one pass over the event loop may not be enough.
// The number of passes is fixed and no real time is waited for; time moves only through the test
// clock.
void v2psSettle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

// Only a "completed" image gets a url, so the other statuses give a post whose picture is not
// there yet. The caption is set on each post because the caption copy is checked against it.
YevoV2Post v2psPost(std::int64_t id, const char* image, YevoPostFormat format = YevoPostFormat::single) {
    YevoV2Post post;
    post.id = id;
    post.format = format;
    post.imageGenerationStatus = QString::fromLatin1(image);
    post.caption = QStringLiteral("Sea views.");
    if (QString::fromLatin1(image) == QLatin1String("completed")) {
        post.imageUrl = QStringLiteral("https://cdn.example/p.png");
    }
    return post;
}

// Slides use "done" where a post's single image uses "completed"; only a "done" slide gets a
// picture here. Positions start at 0, so they differ from the ids the tests hand out from 1.
YevoPostSlide v2psSlide(std::int64_t id, int position, const char* status) {
    YevoPostSlide slide;
    slide.id = id;
    slide.position = position;
    slide.imageGenerationStatus = QString::fromLatin1(status);
    if (slide.imageGenerationStatus == QLatin1String("done")) {
        slide.imageUrl = QStringLiteral("https://cdn.example/s.png");
    }
    return slide;
}

// Scripted back end: each call is counted, its body kept, and answered after `delay` on the test clock
// (0: at once), or failed with `failure`.
struct V2psBackend {
    // Read when a call is made and handed over by value, so changing it affects later calls only.
    // Tests rely on this to let a second request overtake the first.
    std::chrono::milliseconds delay{0};
    int generates = 0;
    int details = 0;
    int publishes = 0;
    int retries = 0;
    int postLoads = 0;
    QStringList formatsAsked;
    boost::json::object lastBody;
    // The same handle the state holds, shared so that a test can see whether the state has
    // cancelled it.
    std::shared_ptr<CancelHandle> lastCancel;
    QStringList lastTargets;
    // Empty means that generation fails, which is how a test starts unless it scripts a post.
    std::optional<YevoV2Post> made;
    std::deque<std::optional<YevoV2Post>> detailAnswers;  // none: the read fails
    std::optional<YevoV2Post> published;
    std::optional<YevoV2Post> retried;
    QList<YevoV2Post> posts;
    bool postsFail = false;
    QList<YevoTrendTopic> topics;
    // Empty stands for a pick that the user cancelled, which is not an error; pickFails covers the
    // error.
    std::optional<QByteArray> picked;
    bool pickFails = false;
    bool pickedFromCamera = false;
    // The outer optional says whether the platform offers a choice of source at all. The inner one
    // is the answer: true for the camera, false for a file, empty when the choice was dismissed.
    std::optional<std::optional<bool>> source;
    QString copied;

    // The co_return is never reached, but it makes this function a coroutine. The exception is
    // therefore kept in the task and thrown where the task is awaited, not at the call itself.
    static QCoro::Task<std::optional<QByteArray>> pickRefused() {
        throw std::runtime_error("This file is not an image.");
        co_return std::nullopt;
    }

    // Static and with parameters by value, so the coroutine frame owns its copies. A test can
    // rescript the backend while an answer is on its way without changing that answer.
    static QCoro::Task<YevoV2Post> answer(std::chrono::milliseconds delay, std::optional<YevoV2Post> post) {
        if (delay.count() > 0) {
            co_await clock_utils::delay(delay);
        }
        // Checked after the wait, so a scripted failure takes as long to arrive as a success does.
        if (!post) {
            throw std::runtime_error("The service is not reachable.");
        }
        co_return *post;
    }
    static QCoro::Task<QList<YevoV2Post>> list(QList<YevoV2Post> posts, bool fail, std::chrono::milliseconds delay) {
        if (delay.count() > 0) {
            co_await clock_utils::delay(delay);
        }
        if (fail) {
            throw std::runtime_error("Could not read the posts.");
        }
        co_return posts;
    }
    template <typename T>
    static QCoro::Task<T> ready(T value) {
        co_return value;
    }

    // The lambdas keep a pointer to this backend, so it must outlive each state built from them.
    // The fixture owns it, while the states are locals of the test body and go first.
    YevoV2PostSources sources() {
        YevoV2PostSources s;
        // The three kinds of generation share this lambda and therefore one counter, one last body
        // and one last cancel handle.
        const auto generation = [this](boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
            ++generates;
            lastBody = std::move(body);
            lastCancel = std::move(cancel);
            return answer(delay, made);
        };
        s.generate = generation;
        s.generateFromImage = generation;
        s.generateCarousel = generation;
        s.postDetail = [this](std::int64_t) {
            ++details;
            // Stays empty once the scripted answers have run out, so each further read fails.
            // Tests that expect steady rendering have to queue enough answers.
            std::optional<YevoV2Post> next;
            if (!detailAnswers.empty()) {
                next = detailAnswers.front();
                detailAnswers.pop_front();
            }
            return answer(delay, next);
        };
        s.publish = [this](std::int64_t id, QStringList targets) {
            ++publishes;
            lastTargets = targets;
            std::optional<YevoV2Post> post = published;
            if (post) {
                // The answer takes the id that was asked for, so a single scripted publication can
                // serve several posts.
                post->id = id;
            }
            return answer(delay, post);
        };
        s.retrySlide = [this](std::int64_t, std::int64_t) {
            ++retries;
            // A retry is answered at once, whatever the current delay is.
            return answer(0ms, retried);
        };
        s.trends = [this] { return ready(topics); };
        s.posts = [this](QString format) {
            ++postLoads;
            formatsAsked.append(format);
            return list(posts, postsFail, delay);
        };
        s.pickPhoto = [this](bool camera) {
            pickedFromCamera = camera;
            return pickFails ? pickRefused() : ready(picked);
        };
        // The chooser exists only if a source was scripted before sources() was called. Setting it
        // after a state has been built does not give that state a choice.
        if (source) {
            s.chooseSource = [this] { return ready(*source); };
        }
        s.copyText = [this](const QString& text) { copied = text; };
        return s;
    }
};

YevoBrandProfile v2psProfile(const char* platform) {
    YevoBrandProfile profile;
    profile.defaultPlatform = QString::fromLatin1(platform);
    return profile;
}

class YevoV2PostStatesTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Must stay below the clock: members are built in this order and destroyed in reverse, so the
    // override never refers to a clock that is gone.
    ScopedClockOverride useClock{clock};
    V2psBackend b;
    QStringList toasts;
    // Settles after moving the clock so that coroutines whose wait is over have run before the
    // test looks at the state. With 0ms it only lets pending work finish.
    void advance(std::chrono::milliseconds step) {
        clock.advance(step);
        v2psSettle();
    }
    // A template because the studio, carousel and queue states are separate classes that each have
    // a toast signal. The connection ends with the state, which the fixture outlives.
    template <typename State>
    void listen(State& state) {
        QObject::connect(&state, &State::toast, [this](const QString& text, bool) { toasts.append(text); });
    }
};

}  // namespace

TEST_F(YevoV2PostStatesTest, StudioFirstTargetsAndPhotoRules) {
    YevoV2StudioState none(v2psProfile("linkedin"), {}, b.sources());
    listen(none);
    EXPECT_TRUE(none.inputs().targets.isEmpty());
    EXPECT_EQ(none.inputs().platform, QStringLiteral("linkedin"));  // kept and sent as it is
    none.setAutoPublish(true);
    EXPECT_FALSE(none.inputs().autoPublish);  // the switch is off without a target
    // Generation from a photo is refused before any request is made. Comparing the whole toast
    // list also shows that the refused auto-publish switch said nothing.
    none.setSource(yevo_v2_posts::Source::myPhoto);
    QCoro::waitFor(none.generate());
    EXPECT_EQ(b.generates, 0);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Add a photo first")});

    YevoV2StudioState studio(v2psProfile(""), {QStringLiteral("facebook"), QStringLiteral("linkedin")}, b.sources());
    listen(studio);
    EXPECT_EQ(studio.inputs().platform, QStringLiteral("instagram"));
    // Instagram is the platform but is not connected, so facebook, first on the connected list,
    // starts as the chosen target.
    EXPECT_EQ(studio.inputs().targets, QStringList{QStringLiteral("facebook")});
    studio.tapTarget(QStringLiteral("instagram"));
    EXPECT_EQ(toasts.last(), QStringLiteral("Connect Instagram first"));
    // A tap toggles a connected target: this one adds linkedin behind facebook, and a second tap
    // would take it out again.
    studio.tapTarget(QStringLiteral("linkedin"));
    EXPECT_EQ(studio.inputs().targets, (QStringList{QStringLiteral("facebook"), QStringLiteral("linkedin")}));

    b.picked = QByteArray("jpeg-bytes");
    QCoro::waitFor(studio.pickPhoto());
    EXPECT_EQ(studio.inputs().photo, QByteArray("jpeg-bytes"));
    b.picked.reset();  // a cancelled pick keeps the photo
    QCoro::waitFor(studio.pickPhoto());
    EXPECT_EQ(studio.inputs().photo, QByteArray("jpeg-bytes"));
    b.pickFails = true;  // a file that is not an image: said, and the photo stays
    QCoro::waitFor(studio.pickPhoto());
    EXPECT_EQ(toasts.last(), QStringLiteral("This file is not an image."));
    EXPECT_EQ(studio.inputs().photo, QByteArray("jpeg-bytes"));

    // With a camera the source is asked first; dismissing the choice picks nothing.
    b.pickFails = false;
    b.picked = QByteArray("camera-bytes");
    // Set before the next state calls sources(), which is what gives it a chooser.
    b.source = std::optional<bool>(true);
    YevoV2StudioState withCamera(v2psProfile(""), {}, b.sources());
    QCoro::waitFor(withCamera.pickPhoto());
    EXPECT_TRUE(b.pickedFromCamera);
    EXPECT_EQ(withCamera.inputs().photo, QByteArray("camera-bytes"));
    // The outer optional is filled and the inner one is empty: a choice was offered and dismissed.
    // The camera bytes are still scripted, so the empty photo below shows that the picker was not
    // used.
    b.source = std::optional<bool>();
    YevoV2StudioState dismissed(v2psProfile(""), {}, b.sources());
    QCoro::waitFor(dismissed.pickPhoto());
    EXPECT_TRUE(dismissed.inputs().photo.isEmpty());
}

TEST_F(YevoV2PostStatesTest, StudioFollowsThePictureOneReadAtATime) {
    YevoV2StudioState studio(v2psProfile("instagram"), {QStringLiteral("facebook")}, b.sources());
    listen(studio);
    b.made = v2psPost(7, "pending");
    b.delay = 1000ms;  // every answer takes a second
    (void)studio.generate();
    v2psSettle();
    // A QCoro task starts running when it is called, so dropping the returned task does not stop
    // it: the request is already out and the state is busy.
    EXPECT_TRUE(studio.busy());
    (void)studio.generate();  // ignored while busy
    advance(1000ms);
    EXPECT_EQ(b.generates, 1);
    ASSERT_TRUE(studio.post());
    EXPECT_EQ(studio.publishLabel(), QStringLiteral("Waiting for image…"));
    EXPECT_FALSE(studio.publishEnabled());

    // Three reads are scripted: a failure, one still processing and one completed. The count must
    // stop at exactly 3, even after the further minute below.
    b.detailAnswers = {std::nullopt, v2psPost(7, "processing"), v2psPost(7, "completed")};
    advance(4000ms);
    EXPECT_EQ(b.details, 1);
    advance(3000ms);  // the first read still runs: no second one
    EXPECT_EQ(b.details, 1);
    advance(1000ms);  // it failed silently; the next one follows 4 s later
    EXPECT_TRUE(toasts.isEmpty());
    advance(5000ms);
    EXPECT_EQ(studio.post()->imageGenerationStatus, QStringLiteral("processing"));
    advance(5000ms);
    EXPECT_TRUE(studio.post()->hasCompletedImage());
    EXPECT_FALSE(studio.following());
    advance(60000ms);
    EXPECT_EQ(b.details, 3);
    EXPECT_TRUE(studio.publishEnabled());
}

TEST_F(YevoV2PostStatesTest, FollowingALongRenderEndsWhenItIsDoneOrTheStateGoes) {
    // Nine minutes and more of rendering are followed to their end; the last read ends it.
    YevoV2StudioState studio(v2psProfile("instagram"), {}, b.sources());
    b.made = v2psPost(8, "processing");
    // With an interval of 4 s and answers that take no time, 140 unfinished reads and the final
    // one span 141 x 4 = 564 s, just inside the limit of 600 s. The 160 steps below cover 640 s,
    // so a follow that has ended must not be marked as stalled when the limit passes.
    for (int i = 0; i < 140; ++i) {
        b.detailAnswers.push_back(v2psPost(8, "processing"));
    }
    b.detailAnswers.push_back(v2psPost(8, "completed"));
    QCoro::waitFor(studio.generate());
    for (int i = 0; i < 160; ++i) {
        advance(4000ms);
    }
    EXPECT_EQ(b.details, 141);
    EXPECT_TRUE(studio.post()->hasCompletedImage());
    EXPECT_FALSE(studio.following());
    EXPECT_FALSE(studio.stalled());

    // A state that goes while its post renders reads no more.
    b.details = 0;
    b.detailAnswers.clear();
    for (int i = 0; i < 10; ++i) {
        b.detailAnswers.push_back(v2psPost(8, "processing"));
    }
    // Held by pointer so that it can be destroyed in the middle of following its post.
    auto gone = std::make_unique<YevoV2StudioState>(v2psProfile("instagram"), QStringList{}, b.sources());
    QCoro::waitFor(gone->generate());
    advance(4000ms);
    EXPECT_EQ(b.details, 1);
    gone.reset();
    // Time for five more reads; the count staying at 1 shows that the waiting loop ended together
    // with its state.
    advance(20000ms);
    EXPECT_EQ(b.details, 1);
}

TEST_F(YevoV2PostStatesTest, StudioStopsFollowingAfterTenMinutesUntilCheckAgain) {
    YevoV2StudioState studio(v2psProfile("instagram"), {}, b.sources());
    b.made = v2psPost(8, "processing");
    // More answers than there are steps, so the follow can end only by its time limit and not
    // through the script.
    for (int i = 0; i < 400; ++i) {
        b.detailAnswers.push_back(v2psPost(8, "processing"));
    }
    QCoro::waitFor(studio.generate());
    for (int i = 0; i < 160; ++i) {
        advance(4000ms);
    }
    EXPECT_TRUE(studio.stalled());
    EXPECT_FALSE(studio.following());
    const int reads = b.details;
    // 600 s at one read every 4 s allows 150 reads at most, while the loop above offers 160 steps.
    EXPECT_LE(reads, 150);
    advance(60000ms);
    EXPECT_EQ(b.details, reads);
    studio.checkAgain();
    // No time passes here, so the read counted below is made at once by checkAgain and not after
    // the usual 4 s.
    advance(0ms);
    EXPECT_FALSE(studio.stalled());
    EXPECT_EQ(b.details, reads + 1);
    EXPECT_TRUE(studio.following());
}

TEST_F(YevoV2PostStatesTest, StudioFailureKeepsTheFormAndCancelDropsTheAnswer) {
    YevoV2StudioState studio(v2psProfile("instagram"), {}, b.sources());
    listen(studio);
    studio.setBrief(QStringLiteral("2BR in Marina Gate"));
    QCoro::waitFor(studio.generate());  // no answer scripted: the call fails
    EXPECT_FALSE(studio.busy());
    EXPECT_FALSE(studio.post());
    EXPECT_EQ(studio.inputs().brief, QStringLiteral("2BR in Marina Gate"));
    EXPECT_EQ(toasts.last(), QStringLiteral("The service is not reachable."));

    b.made = v2psPost(9, "completed");
    // Long enough for the cancel to arrive while the request is still open.
    b.delay = 5000ms;
    (void)studio.generate();
    v2psSettle();
    // An assertion that ends the test, because the handle is dereferenced on the next line.
    ASSERT_NE(b.lastCancel, nullptr);
    EXPECT_FALSE(b.lastCancel->isCancelled());
    studio.cancel();
    EXPECT_FALSE(studio.busy());
    EXPECT_TRUE(b.lastCancel->isCancelled()) << "the request itself is withdrawn";
    EXPECT_EQ(toasts.last(), QString::fromLatin1(yevo_v2_posts::kWithdrawn));
    // The scripted backend ignores the cancel handle and still delivers its post, so it is the
    // state itself that has to discard the late answer.
    advance(5000ms);
    EXPECT_FALSE(studio.post());  // the late answer is dropped
}

TEST_F(YevoV2PostStatesTest, StudioPublishesOncePerPostAndCreatesAnother) {
    YevoV2StudioState studio(v2psProfile("facebook"), {QStringLiteral("facebook"), QStringLiteral("linkedin")}, b.sources());
    listen(studio);
    b.made = v2psPost(10, "", YevoPostFormat::single);
    b.made->imageGenerationStatus = QStringLiteral("skipped");  // no AI image: nothing to follow, publishable
    studio.setGenerateImage(false);
    QCoro::waitFor(studio.generate());
    EXPECT_FALSE(studio.following());
    EXPECT_EQ(studio.publishLabel(), QStringLiteral("Publish"));
    studio.tapTarget(QStringLiteral("linkedin"));
    YevoV2Post answer = *b.made;
    answer.publishStatus = QStringLiteral("published");
    // One target succeeded and one failed while the post counts as published: the toast must name
    // the failure, and the post must still be marked as published.
    answer.publishResults = {{QStringLiteral("facebook"), true, {}}, {QStringLiteral("linkedin"), false, QStringLiteral("LinkedIn sign-in expired. Reconnect LinkedIn.")}};
    b.published = answer;
    b.delay = 2000ms;
    (void)studio.publish();
    v2psSettle();
    (void)studio.publish();  // a second tap while the first runs does nothing
    v2psSettle();
    EXPECT_TRUE(studio.publishing());
    advance(2000ms);
    EXPECT_EQ(b.publishes, 1);
    EXPECT_EQ(b.lastTargets, (QStringList{QStringLiteral("facebook"), QStringLiteral("linkedin")}));
    EXPECT_EQ(toasts.last(), QStringLiteral("LinkedIn: LinkedIn sign-in expired. Reconnect LinkedIn."));
    EXPECT_TRUE(studio.post()->isPublished());

    studio.setNotes(QStringLiteral("notes"));
    // The notes set just before are cleared together with the post, while the image switch, the
    // platform and both targets stay for the next one.
    studio.createAnother();
    EXPECT_FALSE(studio.post());
    EXPECT_TRUE(studio.inputs().brief.isEmpty());
    EXPECT_TRUE(studio.inputs().notes.isEmpty());
    EXPECT_FALSE(studio.inputs().generateImage);
    EXPECT_EQ(studio.inputs().platform, QStringLiteral("facebook"));
    EXPECT_EQ(studio.inputs().targets.size(), 2);

    // No target chosen: nothing is sent.
    b.delay = 0ms;
    // A new post is needed first, so that the publication below is stopped by the missing targets
    // and not by a missing post.
    QCoro::waitFor(studio.generate());
    studio.tapTarget(QStringLiteral("facebook"));
    studio.tapTarget(QStringLiteral("linkedin"));
    QCoro::waitFor(studio.publish());
    EXPECT_EQ(b.publishes, 1);
    EXPECT_EQ(toasts.last(), QStringLiteral("Choose where to publish"));
}

TEST_F(YevoV2PostStatesTest, CarouselTopicsSlidesRetryAndPublish) {
    YevoTrendTopic big;
    big.id = 301;
    big.topic = QStringLiteral("Dubai rents");
    // Above the upper limit, so picking this topic gives 7 slides; the other topic suggests 1 and
    // gives 3.
    big.suggestedSlideCount = 12;
    YevoTrendTopic small;
    small.id = 302;
    small.suggestedSlideCount = 1;
    b.topics = {big, small};
    YevoV2CarouselState carousel(v2psProfile(""), {QStringLiteral("facebook"), QStringLiteral("linkedin")}, b.sources());
    listen(carousel);
    QCoro::waitFor(carousel.loadTopics());
    ASSERT_EQ(carousel.topics().size(), 2);

    // With neither a picked topic nor a typed one, generation only asks for a topic.
    QCoro::waitFor(carousel.generate());
    EXPECT_EQ(toasts.last(), QStringLiteral("Pick a trending topic or type your own"));
    carousel.setOwnTopic(QStringLiteral("Typed first"));
    // Picking a topic clears the text typed before it. Text typed after the pick stays in its
    // field, but the body still carries only the topic id.
    carousel.tapTopic(301);
    EXPECT_EQ(carousel.slideCount(), 7);
    EXPECT_TRUE(carousel.ownTopic().isEmpty());
    carousel.tapTopic(302);
    EXPECT_EQ(carousel.slideCount(), 3);
    carousel.setOwnTopic(QStringLiteral("typed after"));  // keeps the pick
    const boost::json::object body = carousel.body();
    EXPECT_EQ(body.at("topic_id").as_int64(), 302);
    EXPECT_FALSE(body.contains("topic"));
    EXPECT_EQ(body.at("platform").as_string(), "instagram");
    // A second tap on the picked topic drops the pick but leaves the slide count that the topic
    // had set.
    carousel.tapTopic(302);
    EXPECT_FALSE(carousel.selected());
    EXPECT_EQ(carousel.slideCount(), 3);

    carousel.tapTopic(301);
    YevoV2Post made = v2psPost(40, "", YevoPostFormat::carousel);
    made.slides = {v2psSlide(1, 0, "pending"), v2psSlide(2, 1, "pending"), v2psSlide(3, 2, "pending"), v2psSlide(4, 3, "pending")};
    b.made = made;
    YevoV2Post later = made;
    later.slides[0] = v2psSlide(1, 0, "done");
    later.slides[1] = v2psSlide(2, 1, "done");
    later.slides[2] = v2psSlide(3, 2, "done");
    later.slides[3] = v2psSlide(4, 3, "failed");
    // One read is enough, because after it no slide is left rendering: three are done and one has
    // failed.
    b.detailAnswers = {later};
    QCoro::waitFor(carousel.generate());
    EXPECT_FALSE(carousel.post()->canPublish());
    advance(4000ms);
    EXPECT_EQ(yevo_v2_posts::readyPill(*carousel.post()).text, QStringLiteral("3/4 ready"));
    EXPECT_FALSE(carousel.following());  // a failed slide ends the follow like a finished one

    YevoV2Post retried = later;
    retried.slides[3] = v2psSlide(4, 3, "pending");
    // The retried slide goes back to "pending", which gives the state something to wait for, so
    // following starts again.
    b.retried = retried;
    QCoro::waitFor(carousel.retrySlide(4));
    EXPECT_EQ(toasts.last(), QStringLiteral("Re-rendering slide 4"));
    EXPECT_TRUE(carousel.following());

    YevoV2Post answer = retried;
    answer.publishResults = {{QStringLiteral("linkedin"), false, QStringLiteral("LinkedIn sign-in expired. Reconnect LinkedIn.")}};
    b.published = answer;
    carousel.tapTarget(QStringLiteral("linkedin"));
    // Slide 4 is still rendering at this point; the three finished slides are enough to publish.
    QCoro::waitFor(carousel.publish());
    EXPECT_EQ(b.lastTargets, (QStringList{QStringLiteral("facebook"), QStringLiteral("linkedin")}));
    // The carousel names the failed target by its key, where the studio uses the display name.
    // Facebook has no result at all, but the reported error takes precedence over "not confirmed".
    EXPECT_EQ(toasts.last(), QStringLiteral("linkedin: LinkedIn sign-in expired. Reconnect LinkedIn."));

    carousel.copyCaption();
    // These posts have no call to action and no hashtags, so the copied text is the caption alone.
    EXPECT_EQ(b.copied, QStringLiteral("Sea views."));
    EXPECT_EQ(toasts.last(), QStringLiteral("Caption copied"));

    // The retry had left a follow running, and dropping the post has to end it. The count of 7
    // below is also what topic 301 had set.
    carousel.buildAnother();
    EXPECT_FALSE(carousel.post());
    EXPECT_FALSE(carousel.selected());
    EXPECT_EQ(carousel.slideCount(), 7);
    EXPECT_FALSE(carousel.following());
}

TEST_F(YevoV2PostStatesTest, QueueFormatsFailuresAndPublications) {
    YevoV2Post mine = v2psPost(1, "completed");
    // Only this post has targets of its own; the other one falls back to the connected platforms
    // when it is published.
    mine.publishTargets = {QStringLiteral("linkedin")};
    const YevoV2Post other = v2psPost(2, "completed");
    b.posts = {mine, other};
    YevoV2QueueState queue({QStringLiteral("facebook")}, b.sources());
    listen(queue);
    EXPECT_TRUE(queue.loading());
    QCoro::waitFor(queue.load());
    EXPECT_EQ(queue.posts().size(), 2);

    // An answer for a format no longer chosen is dropped.
    b.delay = 1000ms;
    (void)queue.chooseFormat(QStringLiteral("carousel"));
    // Lets the carousel request leave with the two posts and the 1000 ms delay before the script
    // changes for the next request.
    v2psSettle();
    b.posts = {other};
    // Shorter than the first delay, so the newer answer arrives first and the older one comes
    // late. The older one holds two posts, so a list of one shows that it did not overwrite the
    // newer.
    b.delay = 500ms;
    (void)queue.chooseFormat(QStringLiteral("user_image"));
    advance(1000ms);
    // Skips the format asked for by the first load.
    EXPECT_EQ(b.formatsAsked.mid(1), (QStringList{QStringLiteral("carousel"), QStringLiteral("user_image")}));
    ASSERT_EQ(queue.posts().size(), 1);
    EXPECT_FALSE(queue.loading());

    // A failed load shows its text; a failed silent one changes nothing.
    b.delay = 0ms;
    b.postsFail = true;
    QCoro::waitFor(queue.load(true));
    EXPECT_TRUE(queue.errorText().isEmpty());
    EXPECT_EQ(queue.posts().size(), 1);
    QCoro::waitFor(queue.load());
    EXPECT_EQ(queue.errorText(), QStringLiteral("Could not read the posts."));
    b.postsFail = false;
    b.posts = {mine, other};
    // Choosing a format loads it without being silent, and the success clears the error left by
    // the failed load.
    QCoro::waitFor(queue.chooseFormat(QString()));
    EXPECT_TRUE(queue.errorText().isEmpty());

    // Two posts publish side by side; each publication clears only its own mark.
    YevoV2Post answer = other;
    answer.publishResults = {{QStringLiteral("facebook"), true, {}}};
    // One script serves both publications. It holds a result for facebook only, which confirms
    // post 2 but not post 1, whose target is linkedin.
    b.published = answer;
    b.delay = 1000ms;
    (void)queue.publish(1);
    v2psSettle();
    EXPECT_EQ(b.lastTargets, QStringList{QStringLiteral("linkedin")});  // its own targets
    // Post 1 keeps the 1000 ms it started with, so it finishes while post 2 is still being
    // published.
    b.delay = 3000ms;
    (void)queue.publish(2);
    v2psSettle();
    (void)queue.publish(2);
    v2psSettle();
    // Two and not three: the repeated tap on post 2 is ignored while its first publication runs.
    EXPECT_EQ(b.publishes, 2);
    EXPECT_EQ(b.lastTargets, QStringList{QStringLiteral("facebook")});  // the connected ones
    advance(1000ms);
    EXPECT_FALSE(queue.publishing(1));
    EXPECT_TRUE(queue.publishing(2));
    EXPECT_EQ(toasts.last(), QString::fromLatin1(yevo_v2_posts::kNotConfirmed));  // no result for LinkedIn
    advance(2000ms);
    EXPECT_FALSE(queue.publishing(2));
    EXPECT_EQ(toasts.last(), QStringLiteral("Published"));

    // No platform is connected and the post names no target, so the fallback list is empty too.
    // The publication stops with a hint, and the count of requests stays at 2.
    YevoV2QueueState lonely({}, b.sources());
    listen(lonely);
    b.delay = 0ms;
    b.posts = {other};
    QCoro::waitFor(lonely.load());
    QCoro::waitFor(lonely.publish(2));
    EXPECT_EQ(toasts.last(), QStringLiteral("Connect a platform first"));
    EXPECT_EQ(b.publishes, 2);
}
