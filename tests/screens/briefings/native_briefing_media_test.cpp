// The briefing's media over a fake player: what its listeners hear (the playing state, the duration, the
// buffering and the position in whole seconds, not a move within a second), an error once, the start
// position and the repeat of one source, a video surface on black only for a video, and nobody heard
// after dispose.
#include "screens/briefings/native_briefing_media.h"
#include "screens/lead_store/video/lead_video_player.h"

#include <QPalette>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace briefing_media_tests {

// Tests the briefing media over a player double whose status, position and duration are set by
// hand. The fixture swaps in a maker, so an open builds this double, which writes its own address
// into the fixture's `player`. Changed fields reach the media when the test calls changed(), so a
// test sets the fields first and reports them after. Because the pointer is cleared when the
// double it names is destroyed, a test must not hold on to an old copy of it across an open or a
// release.
class MediaFakePlayer final : public LeadVideoPlayer {
public:
    explicit MediaFakePlayer(MediaFakePlayer** live) : m_live(live), m_view(new QWidget()) { *m_live = this; }
    ~MediaFakePlayer() override {
        // A new player may be made before the old one is destroyed. The pointer then names the new
        // one already, and the old one must leave it alone.
        if (*m_live == this) {
            *m_live = nullptr;
        }
        // The double owns its view. Deleting a widget also takes it out of its parent, so this
        // works while the view stands inside another widget.
        delete m_view;
    }
    QWidget* view() const override { return m_view; }
    void open(const QUrl& url) override { opened = url; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    // Moves the position at once as well as recording the call, so the next report already carries
    // the new place.
    void seek(qint64 positionMs) override { seeks.push_back(positionMs); position = positionMs; }
    Status status() const override { return current; }
    bool isPlaying() const override { return playing; }
    qint64 positionMs() const override { return position; }
    qint64 durationMs() const override { return duration; }
    double bufferedShare() const override { return 0; }
    QSize naturalSize() const override { return {}; }
    QString errorString() const override { return QStringLiteral("broken stream"); }
    void setListener(std::function<void()> listener) override { m_listener = std::move(listener); }

    void changed() {
        if (m_listener) {
            m_listener();
        }
    }

    QUrl opened;
    Status current = Status::loading;
    bool playing = false;
    qint64 position = 0;
    qint64 duration = 0;
    std::vector<qint64> seeks;

private:
    MediaFakePlayer** m_live;
    QWidget* m_view;
    std::function<void()> m_listener;
};

class NativeBriefingMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker captures the fixture, so TearDown has to take it out again before the fixture
        // is gone.
        video_module::setPlayerMakerForTests([this](QString*) { return std::make_unique<MediaFakePlayer>(&player); });
    }
    void TearDown() override { video_module::setPlayerMakerForTests({}); }

    void open(bool loop, std::chrono::milliseconds at) {
        // With this double the open finishes without waiting, so the tests need no event loop. An
        // assertion failing here ends the helper, not the test that called it.
        QCoro::Task<void> opening = media.open(QStringLiteral("https://stream.example/live.m3u8"), false, loop, at);
        ASSERT_TRUE(opening.isReady());
    }

    // Declared before `media` because members are destroyed in reverse order: the player held by
    // `media` still writes to this pointer in its destructor.
    MediaFakePlayer* player = nullptr;
    NativeBriefingMedia media;
};

TEST_F(NativeBriefingMediaTest, ListenersHearStateDurationBufferingAndWholeSecondsOnly) {
    int heard = 0;
    const platform::Subscription listening = media.addListener([&heard] { ++heard; });
    open(false, 90s);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->opened, QUrl(QStringLiteral("https://stream.example/live.m3u8")));
    EXPECT_EQ(heard, 1) << "the open itself";
    // Ready: it starts at the asked position and plays at once.
    player->current = LeadVideoPlayer::Status::ready;
    player->duration = 3'600'000;
    player->changed();
    // The 90 seconds asked for arrive as 90,000 ms, once the player is ready. Readiness, the
    // duration, the seek and the start of play together make a single notification.
    EXPECT_EQ(player->seeks, std::vector<qint64>{90'000});
    EXPECT_TRUE(media.playing());
    EXPECT_EQ(heard, 2);
    struct Step {
        const char* what;
        std::function<void(MediaFakePlayer&)> change;
        bool notifies;
    };
    // Each step starts from what the one before left, so their order matters. From 90,000 ms,
    // 90,400 and 90,999 are still second 90 and stay silent; 91,000 is second 91 and is heard.
    const std::vector<Step> steps{
        {"a move within the same second", [](MediaFakePlayer& p) { p.position = 90'400; }, false},
        {"another move within it", [](MediaFakePlayer& p) { p.position = 90'999; }, false},
        {"the next whole second", [](MediaFakePlayer& p) { p.position = 91'000; }, true},
        {"nothing changed", [](MediaFakePlayer&) {}, false},
        {"paused", [](MediaFakePlayer& p) { p.playing = false; }, true},
        {"the duration known anew", [](MediaFakePlayer& p) { p.duration = 3'700'000; }, true},
        {"buffering", [](MediaFakePlayer& p) { p.current = LeadVideoPlayer::Status::loading; }, true},
    };
    for (const Step& step : steps) {
        const int before = heard;
        step.change(*player);
        player->changed();
        EXPECT_EQ(heard - before, step.notifies ? 1 : 0) << step.what;
    }
    // An error: failed, heard once.
    const int before = heard;
    player->current = LeadVideoPlayer::Status::failed;
    // Reported twice with nothing changed between, so the second report must add no notification.
    player->changed();
    player->changed();
    EXPECT_TRUE(media.failed());
    EXPECT_EQ(heard - before, 1);
    // A new open clears it.
    open(false, 0ms);
    EXPECT_FALSE(media.failed());
}

TEST_F(NativeBriefingMediaTest, AVideoShowsOnBlackTheSongHasNoSurfaceAndOneSourceRepeats) {
    open(true, 0ms);
    ASSERT_NE(media.video(), nullptr);
    EXPECT_TRUE(media.video()->autoFillBackground());
    EXPECT_EQ(media.video()->palette().color(QPalette::Window), QColor(Qt::black));
    player->current = LeadVideoPlayer::Status::ready;
    player->duration = 10'000;
    player->changed();
    // Drops any seek made while becoming ready, so the list below holds just the one that restarts
    // the source.
    player->seeks.clear();
    // At its end the one source starts again.
    player->position = 10'000;
    // The end is a position equal to the duration (10,000 of 10,000 ms) with play stopped. Since
    // the source was opened to repeat, it must seek to 0 and play again.
    player->playing = false;
    player->changed();
    EXPECT_EQ(player->seeks, std::vector<qint64>{0});
    EXPECT_TRUE(player->playing);
    // Released: nothing open, nothing reported.
    media.release();
    EXPECT_FALSE(media.ready());
    EXPECT_EQ(media.video(), nullptr);
    EXPECT_EQ(media.position(), 0ms);
    EXPECT_FALSE(media.playing());
}

TEST_F(NativeBriefingMediaTest, AfterDisposeNobodyIsHeardAndNothingOpens) {
    int heard = 0;
    const platform::Subscription listening = media.addListener([&heard] { ++heard; });
    open(false, 0ms);
    media.dispose();
    EXPECT_FALSE(media.ready());
    // Counted after dispose(), so a notification made by dispose() itself would not matter; the
    // calls that follow must add none.
    const int before = heard;
    open(false, 0ms);
    media.play();
    media.pause();
    EXPECT_FALSE(media.ready());
    EXPECT_EQ(heard, before);
    int late = 0;
    // A listener added after dispose is accepted without an error but is not called.
    const platform::Subscription after = media.addListener([&late] { ++late; });
    media.play();
    EXPECT_EQ(late, 0);
}

}  // namespace briefing_media_tests
