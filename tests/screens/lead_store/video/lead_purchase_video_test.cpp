// The purchase video's rules on a fake player (watched share, seeks, pauses, a stalled video, failures,
// the progress bar's parts) and the page offscreen: the locked button, the refused system back, the
// 16:9 area.
#include "screens/lead_store/video/lead_purchase_video_page.h"
#include "screens/lead_store/video/lead_purchase_video_state.h"
#include "support/manual_clock.h"
#include "ui/controls/tap_control.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Nothing moves on its own here: there is no timer, so position and status change only when a test
// calls become, set, seek or playTo. Each of those notifies the listener, while a plain write to a
// public field does not.
class FakePlayer final : public LeadVideoPlayer {
public:
    // The view starts without a parent and may be taken into a widget tree that deletes it first,
    // so it is held in a QPointer, which turns null when the widget goes.
    explicit FakePlayer(bool* released = nullptr) : m_released(released), m_view(new QWidget()) {}
    ~FakePlayer() override {
        if (m_released != nullptr) {
            *m_released = true;
        }
        // A view that has gained a parent belongs to that parent; deleting it only when it has
        // none, and is still there, avoids a double delete.
        if (m_view && m_view->parent() == nullptr) {
            delete m_view.data();
        }
    }
    QWidget* view() const override { return m_view; }
    void open(const QUrl& url) override { opened = url; }
    void play() override {
        playing = true;
        ++plays;
    }
    void pause() override { playing = false; }
    // A seek reaches the listener as one jump from the old position to the new one, unlike playTo,
    // which arrives in small steps. That difference is what the seeking test works with.
    void seek(qint64 positionMs) override { set(positionMs); }
    Status status() const override { return current; }
    bool isPlaying() const override { return playing; }
    qint64 positionMs() const override { return position; }
    qint64 durationMs() const override { return duration; }
    double bufferedShare() const override { return buffered; }
    QSize naturalSize() const override { return size; }
    QString errorString() const override { return {}; }
    void setListener(std::function<void()> listener) override { m_listener = std::move(listener); }

    void become(Status status) {
        current = status;
        notify();
    }
    void set(qint64 ms) {
        position = ms;
        notify();
    }
    // Plays forward in steps of `step` until `until`.
    void playTo(qint64 until, qint64 step = 500) {
        // The last step is cut off at the target: from 53'000 to 54'000 the listener hears 53'500
        // and 54'000. A target at or behind the current position does nothing.
        while (position < until) {
            set(std::min(until, position + step));
        }
    }
    void notify() {
        if (m_listener) {
            m_listener();
        }
    }
    [[nodiscard]] bool listening() const { return static_cast<bool>(m_listener); }

    QUrl opened;
    Status current = Status::loading;
    bool playing = false;
    int plays = 0;
    qint64 position = 0;
    // The thresholds in the tests rest on this length: 54'000 is 90% of it and 30'000 is half.
    qint64 duration = 60'000;
    double buffered = 0;
    QSize size;

private:
    bool* m_released;
    QPointer<QWidget> m_view;
    std::function<void()> m_listener;
};

// The state is declared after the player and so destroyed before it; the raw pointer given to
// start() stays valid for the state's whole life.
class LeadVideoStateTest : public ::testing::Test {
protected:
    ManualClock clock;
    FakePlayer player;
    LeadPurchaseVideoState state;
};

}  // namespace

TEST_F(LeadVideoStateTest, WatchingMostOfTheVideoUnlocks) {
    state.start(&player, QUrl(QStringLiteral("https://cdn.example/handover.mp4")));
    EXPECT_FALSE(state.ready());
    EXPECT_EQ(state.statusLine(), QStringLiteral("Watch most of the video to continue."));
    // The fake begins in loading, so this is the first moment the state can see a playable video.
    // The next checks show that it starts playback by itself, without a press on play.
    player.become(LeadVideoPlayer::Status::ready);
    EXPECT_TRUE(state.ready());
    EXPECT_TRUE(player.playing);
    // 53'000 of 60'000 is about 88% and still locked; the two further steps to 54'000 reach 90%
    // and unlock.
    player.playTo(53'000);
    EXPECT_FALSE(state.mayContinue());
    player.playTo(54'000);
    EXPECT_TRUE(state.mayContinue());
    EXPECT_EQ(state.statusLine(), QStringLiteral("Video watched. You can continue now."));
}

TEST_F(LeadVideoStateTest, SeekingAndPausingDoNotUnlock) {
    state.start(&player, QUrl(QStringLiteral("https://cdn.example/v.mp4")));
    player.become(LeadVideoPlayer::Status::ready);
    player.playTo(5'000);
    player.seek(59'000);  // dragged to the end
    EXPECT_FALSE(state.mayContinue());
    // The position now reads 59'000, but the jump of 54'000 is not added to the played time, which
    // keeps the 5'000 that really ran.
    EXPECT_EQ(state.playedMs(), 5'000);
    state.togglePlay();
    EXPECT_FALSE(player.playing);
    // A minute, as long as the whole video, passes while paused. Elapsed time must not count as
    // watching, neither during the pause nor when play is pressed again.
    clock.advance(60s);
    EXPECT_FALSE(state.mayContinue());
    state.togglePlay();
    EXPECT_TRUE(player.playing);
    EXPECT_FALSE(state.mayContinue());
}

// Only most of the video played, or a failure, lets the agent go: a loading that never ends and a
// playback that stands still keep the page locked however long they last.
TEST_F(LeadVideoStateTest, AStalledVideoKeepsThePageLocked) {
    // The first round stays in loading throughout; the second becomes ready, plays three seconds
    // and then stands still.
    for (const bool becomeReady : {false, true}) {
        ManualClock local;
        FakePlayer fake;
        LeadPurchaseVideoState video;
        video.start(&fake, QUrl(QStringLiteral("https://cdn.example/v.mp4")));
        if (becomeReady) {
            fake.become(LeadVideoPlayer::Status::ready);
            fake.playTo(3'000);
        }
        local.advance(10min);
        // Advancing the clock tells the state nothing by itself, so the listener is called once
        // more with an unchanged position to let it judge the stall after the ten minutes.
        fake.notify();
        EXPECT_FALSE(video.mayContinue()) << becomeReady;
        EXPECT_EQ(video.statusLine(), QStringLiteral("Watch most of the video to continue."));
        video.detach();
    }
}

// The progress bar's parts: played up to the position, buffered from there on by the player's share
// of what follows.
TEST_F(LeadVideoStateTest, ProgressBarPartsFollowThePositionAndTheBuffer) {
    state.start(&player, QUrl(QStringLiteral("https://cdn.example/v.mp4")));
    player.become(LeadVideoPlayer::Status::ready);
    struct Row {
        qint64 position;
        double buffered;
        double played;
        double bufferedEnd;
    };
    // The buffered end is position share + buffered × (1 − position share). At 30'000 with 0.5
    // buffered that is 0.5 + 0.5 × 0.5 = 0.75; at the end of the video nothing follows, so 0.3
    // still gives 1.0.
    for (const Row& row : {Row{0, 0, 0, 0}, Row{30'000, 0.5, 0.5, 0.75}, Row{30'000, 1.0, 0.5, 1.0},
                           Row{60'000, 0.3, 1.0, 1.0}}) {
        // The fields are written without a notification, so both shares have to be worked out from
        // the player at the time of the call.
        player.buffered = row.buffered;
        player.position = row.position;
        EXPECT_DOUBLE_EQ(state.positionShare(), row.played) << row.position;
        EXPECT_DOUBLE_EQ(state.bufferedShare(), row.bufferedEnd) << row.position << " " << row.buffered;
    }
    // With a length of zero there is nothing to divide by; the share must come out as 0 and not as
    // NaN.
    player.duration = 0;
    EXPECT_DOUBLE_EQ(state.bufferedShare(), 0) << "no duration yet";
}

TEST_F(LeadVideoStateTest, FailureOrNoPlayerLetsTheAgentGoOnAtOnce) {
    state.start(&player, QUrl(QStringLiteral("https://cdn.example/missing.mp4")));
    player.become(LeadVideoPlayer::Status::failed);
    EXPECT_TRUE(state.mayContinue());
    EXPECT_EQ(state.errorText(), QStringLiteral("Could not load the video. Please check the MP4 link."));
    EXPECT_EQ(state.statusLine(), QStringLiteral("Video unavailable. You can continue now."));

    LeadPurchaseVideoState noModule;
    // A null player is a valid argument and counts as a failure at once: no listener call is
    // needed before the agent may continue.
    noModule.start(nullptr, QUrl(QStringLiteral("https://cdn.example/v.mp4")));
    EXPECT_TRUE(noModule.mayContinue());
    EXPECT_TRUE(noModule.errorText());
}

TEST(LeadVideoUrls, OnlyLinksWithSchemeAndHostOpen) {
    EXPECT_TRUE(lead_purchase_video::isOpenableUrl(QStringLiteral("https://cdn.example/v.mp4")));
    EXPECT_FALSE(lead_purchase_video::isOpenableUrl(QStringLiteral("/videos/v.mp4")));
    // Without a scheme QUrl reads the whole text as a relative path, so what looks like a host
    // here is not one.
    EXPECT_FALSE(lead_purchase_video::isOpenableUrl(QStringLiteral("cdn.example/v.mp4")));
    EXPECT_FALSE(lead_purchase_video::isOpenableUrl(QString()));
}

// ---- the page -------------------------------------------------------------------------------------------

namespace {

class LeadVideoPageTest : public ::testing::Test {
protected:
    LeadVideoPageTest() {
        // The maker is global and captures this fixture, so it has to be in place before a page is
        // built and taken out again in the destructor, or a later page would call into a dead
        // fixture.
        video_module::setPlayerMakerForTests([this](QString*) -> std::unique_ptr<LeadVideoPlayer> {
            if (noBackend) {
                return nullptr;
            }
            auto made = std::make_unique<FakePlayer>(&released);
            // Ownership goes to the caller with the returned pointer; the fixture keeps only a
            // borrowed one, which dangles once the page has let the player go.
            player = made.get();
            return made;
        });
    }
    ~LeadVideoPageTest() override { video_module::setPlayerMakerForTests({}); }

    std::unique_ptr<LeadPurchaseVideoPage> open() {
        auto page = std::make_unique<LeadPurchaseVideoPage>(
            QStringLiteral("https://cdn.example/v.mp4"), QStringLiteral("Lead Handover Video"),
            [this](std::optional<bool> result) { results.push_back(result); });
        page->resize(800, 900);
        page->show();
        // Several passes, because handling one round of events can post further ones, such as
        // layout requests.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
        return page;
    }

    [[nodiscard]] static TapControl* button(const QWidget* page, const QString& name) {
        for (TapControl* control : page->findChildren<TapControl*>()) {
            // isVisibleTo asks whether the control would show if the page did, so a control hidden
            // inside the page is passed over even when its name matches.
            if (control->accessibleName() == name && control->isVisibleTo(page)) {
                return control;
            }
        }
        return nullptr;
    }

    ManualClock clock;
    FakePlayer* player = nullptr;
    // The flag lives in the fixture and not in the fake, so it can still be read after the fake is
    // destroyed.
    bool released = false;
    bool noBackend = false;
    // One entry for each time the page closes: true from the continue button, no value from the
    // system back.
    std::vector<std::optional<bool>> results;
};

}  // namespace

TEST_F(LeadVideoPageTest, LockedUntilWatchedThenContinueCloses) {
    auto page = open();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->opened, QUrl(QStringLiteral("https://cdn.example/v.mp4")));
    EXPECT_TRUE(page->videoAreaIsSixteenByNine());
    TapControl* locked = button(page.get(), QStringLiteral("Watch video first"));
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_FALSE(page->requestSystemBack());
    // Escape is tried as well as the system back; the empty results show that neither closed the
    // page while it was locked.
    QTest::keyClick(page.get(), Qt::Key_Escape);
    EXPECT_TRUE(results.empty());

    // The size is set before the status because only become() notifies, and the page must find the
    // portrait size when it looks. The area then leaves 16:9 for the video's own shape.
    player->size = QSize(1080, 1920);
    player->become(LeadVideoPlayer::Status::ready);
    EXPECT_FALSE(page->videoAreaIsSixteenByNine());
    player->buffered = 0.5;
    player->playTo(30'000);
    auto* bar = page->findChild<VideoProgressBar*>(QStringLiteral("lead_video_progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->buffered(), 0.75) << "the bar shows the buffered part";
    // 55'000 lies past the 54'000 that unlocks, and the same page now offers a button with another
    // name.
    player->playTo(55'000);
    QApplication::processEvents();
    TapControl* go = button(page.get(), QStringLiteral("Continue to CRM"));
    ASSERT_NE(go, nullptr);
    go->activate();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front(), true);
    // The page object still exists here, so the player can be asked: closing has already taken the
    // listener off, before the page is destroyed.
    EXPECT_FALSE(player->listening());
}

TEST_F(LeadVideoPageTest, WithoutAVideoBackEndThePageSaysSoAndLetsTheAgentGoOn) {
    // The maker reads this flag when it is called, so it must be set before open() builds the
    // page.
    noBackend = true;
    auto page = open();
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Could not load the video. Please check the MP4 link.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Video unavailable. You can continue now.")));
    ASSERT_NE(button(page.get(), QStringLiteral("Continue to CRM")), nullptr);
    EXPECT_TRUE(page->requestSystemBack());
    ASSERT_EQ(results.size(), 1u);
    // Leaving by the system back reports no value, which keeps it apart from the true that the
    // continue button reports.
    EXPECT_FALSE(results.front().has_value());
}

TEST_F(LeadVideoPageTest, ClosingThePageReleasesThePlayer) {
    auto page = open();
    ASSERT_NE(player, nullptr);
    page.reset();
    // Only the fixture's flag may be read now; the player pointer refers to a destroyed object.
    EXPECT_TRUE(released);
}
