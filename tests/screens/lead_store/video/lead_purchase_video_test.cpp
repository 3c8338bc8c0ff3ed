// The purchase video's rules on a fake player and a hand-driven clock (watched share, seeks, pauses,
// stalls, failures) and the page offscreen: the locked button, the refused system back, the 16:9 area.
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

class FakePlayer final : public LeadVideoPlayer {
public:
    explicit FakePlayer(bool* released = nullptr) : m_released(released), m_view(new QWidget()) {}
    ~FakePlayer() override {
        if (m_released != nullptr) {
            *m_released = true;
        }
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
    void seek(qint64 positionMs) override { set(positionMs); }
    Status status() const override { return current; }
    bool isPlaying() const override { return playing; }
    qint64 positionMs() const override { return position; }
    qint64 durationMs() const override { return duration; }
    double bufferedShare() const override { return 0; }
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
    qint64 duration = 60'000;
    QSize size;

private:
    bool* m_released;
    QPointer<QWidget> m_view;
    std::function<void()> m_listener;
};

class LeadVideoStateTest : public ::testing::Test {
protected:
    ManualClock clock;
    FakePlayer player;
    LeadPurchaseVideoState state{clock};
};

}  // namespace

TEST_F(LeadVideoStateTest, WatchingMostOfTheVideoUnlocks) {
    state.start(&player, QUrl(QStringLiteral("https://cdn.example/handover.mp4")));
    EXPECT_FALSE(state.ready());
    EXPECT_EQ(state.statusLine(), QStringLiteral("Watch most of the video to continue."));
    player.become(LeadVideoPlayer::Status::ready);
    EXPECT_TRUE(state.ready());
    EXPECT_TRUE(player.playing);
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
    EXPECT_EQ(state.playedMs(), 5'000);
    state.togglePlay();
    EXPECT_FALSE(player.playing);
    clock.advance(60s);  // a paused video never counts as stalled
    EXPECT_FALSE(state.mayContinue());
    state.togglePlay();
    EXPECT_TRUE(player.playing);
    EXPECT_FALSE(state.mayContinue());
}

TEST_F(LeadVideoStateTest, StallRuleTable) {
    struct Case {
        const char* name;
        bool becomeReady;
        qint64 progressAfterMs;  // -1: none
        std::chrono::milliseconds wait;
        bool unlocked;
    };
    const Case cases[] = {
        {"loading never ends", false, -1, 15s, true},
        {"loading just under the limit", false, -1, 14'999ms, false},
        {"playing but frozen", true, -1, 15s, true},
        {"progress re-arms the limit", true, 10'000, 24s, false},
    };
    for (const Case& c : cases) {
        ManualClock local;
        FakePlayer fake;
        LeadPurchaseVideoState video(local);
        video.start(&fake, QUrl(QStringLiteral("https://cdn.example/v.mp4")));
        if (c.becomeReady) {
            fake.become(LeadVideoPlayer::Status::ready);
        }
        if (c.progressAfterMs >= 0) {
            local.advance(std::chrono::milliseconds(c.progressAfterMs));
            fake.set(1'000);
            local.advance(c.wait - std::chrono::milliseconds(c.progressAfterMs));
        } else {
            local.advance(c.wait);
        }
        EXPECT_EQ(video.mayContinue(), c.unlocked) << c.name;
        if (c.unlocked) {
            EXPECT_EQ(video.statusLine(), QStringLiteral("Video unavailable. You can continue now.")) << c.name;
        }
        video.detach();
    }
}

TEST_F(LeadVideoStateTest, FailureOrNoPlayerLetsTheAgentGoOnAtOnce) {
    state.start(&player, QUrl(QStringLiteral("https://cdn.example/missing.mp4")));
    player.become(LeadVideoPlayer::Status::failed);
    EXPECT_TRUE(state.mayContinue());
    EXPECT_EQ(state.errorText(), QStringLiteral("Could not load the video. Please check the MP4 link."));
    EXPECT_EQ(state.statusLine(), QStringLiteral("Video unavailable. You can continue now."));

    LeadPurchaseVideoState noModule(clock);
    noModule.start(nullptr, QUrl(QStringLiteral("https://cdn.example/v.mp4")));
    EXPECT_TRUE(noModule.mayContinue());
    EXPECT_TRUE(noModule.errorText());
}

TEST(LeadVideoUrls, OnlyLinksWithSchemeAndHostOpen) {
    EXPECT_TRUE(lead_purchase_video::isOpenableUrl(QStringLiteral("https://cdn.example/v.mp4")));
    EXPECT_FALSE(lead_purchase_video::isOpenableUrl(QStringLiteral("/videos/v.mp4")));
    EXPECT_FALSE(lead_purchase_video::isOpenableUrl(QStringLiteral("cdn.example/v.mp4")));
    EXPECT_FALSE(lead_purchase_video::isOpenableUrl(QString()));
}

// ---- the page -------------------------------------------------------------------------------------------

namespace {

class LeadVideoPageTest : public ::testing::Test {
protected:
    LeadVideoPageTest() {
        video_module::setPlayerMakerForTests([this](QString*) -> std::unique_ptr<LeadVideoPlayer> {
            if (noBackend) {
                return nullptr;
            }
            auto made = std::make_unique<FakePlayer>(&released);
            player = made.get();
            return made;
        });
    }
    ~LeadVideoPageTest() override { video_module::setPlayerMakerForTests({}); }

    std::unique_ptr<LeadPurchaseVideoPage> open() {
        auto page = std::make_unique<LeadPurchaseVideoPage>(
            QStringLiteral("https://cdn.example/v.mp4"), QStringLiteral("Lead Handover Video"),
            [this](std::optional<bool> result) { results.push_back(result); }, clock);
        page->resize(800, 900);
        page->show();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
        return page;
    }

    [[nodiscard]] static TapControl* button(const QWidget* page, const QString& name) {
        for (TapControl* control : page->findChildren<TapControl*>()) {
            if (control->accessibleName() == name && control->isVisibleTo(page)) {
                return control;
            }
        }
        return nullptr;
    }

    ManualClock clock;
    FakePlayer* player = nullptr;
    bool released = false;
    bool noBackend = false;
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
    QTest::keyClick(page.get(), Qt::Key_Escape);
    EXPECT_TRUE(results.empty());

    player->size = QSize(1080, 1920);
    player->become(LeadVideoPlayer::Status::ready);
    EXPECT_FALSE(page->videoAreaIsSixteenByNine());
    player->playTo(55'000);
    QApplication::processEvents();
    TapControl* go = button(page.get(), QStringLiteral("Continue to CRM"));
    ASSERT_NE(go, nullptr);
    go->activate();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front(), true);
    EXPECT_FALSE(player->listening());
}

TEST_F(LeadVideoPageTest, WithoutAVideoBackEndThePageSaysSoAndLetsTheAgentGoOn) {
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
    EXPECT_FALSE(results.front().has_value());
}

TEST_F(LeadVideoPageTest, ClosingThePageReleasesThePlayer) {
    auto page = open();
    ASSERT_NE(player, nullptr);
    page.reset();
    EXPECT_TRUE(released);
}
