// The platform connections' flow: one connection at a time, the authorisation address refused or opened,
// the toasts, the refresh 1200 ms after a return (several returns give one), a return with no connection
// under way doing nothing, a pull leaving a connection under way, and a failed refresh still clearing it.
#include "screens/zelto_media/v2/yevo_v2_platforms_state.h"

#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Finishes without suspending, so the state's flow does not wait on this answer.
template <typename T>
QCoro::Task<T> platformsReady(T value) {
    co_return value;
}

// The co_return is never reached, but it makes the function a coroutine. Without it the exception
// would leave the call itself instead of being kept in the task and thrown where the task is
// awaited.
QCoro::Task<YevoV2PlatformsData> platformsDown() {
    throw std::runtime_error("down");
    co_return YevoV2PlatformsData{};
}

// There is no sleep here because the delays under test run on the manual clock; this just delivers
// the events already queued.
void platformsSettle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

// The fields are read when a source is called, so a test can change an answer between two steps.
// The sources keep a pointer to this object, which must therefore outlive the state that uses
// them.
struct Harness {
    int loads = 0;
    bool loadFails = false;
    bool allowed = true;
    QString authUrl = QStringLiteral("https://www.facebook.example/dialog/oauth?state=s1");
    bool opens = true;
    QList<QUrl> opened;
    QStringList toasts;

    YevoV2PlatformsSources sources() {
        YevoV2PlatformsSources s;
        s.platforms = [this] {
            // Counts attempts, so a load that fails is included.
            ++loads;
            return loadFails ? platformsDown() : platformsReady(YevoV2PlatformsData{});
        };
        s.connectStart = [this](QString) {
            YevoConnectStartData data;
            data.authorizationUrl = authUrl;
            return platformsReady(data);
        };
        s.canOpen = [this](QString) { return platformsReady(allowed); };
        s.openUrl = [this](const QUrl& url) {
            // Recorded before the answer, so an address counts as handed over even when the
            // browser reports that it did not open.
            opened.append(url);
            return opens;
        };
        return s;
    }
};

class YevoV2PlatformsStateTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Declared ahead of the state so that the manual clock is in place when the state is built.
    // Members are destroyed in reverse order, so the state also goes before the clock and the
    // harness it uses.
    ScopedClockOverride useClock{clock};
    Harness h;
    YevoV2PlatformsState state{h.sources()};
    YevoV2PlatformsStateTest() {
        QObject::connect(&state, &YevoV2PlatformsState::toast, [this](const QString& text) { h.toasts.append(text); });
    }
    // Returns once the start of the connection has run its course. A successful one is still under
    // way then, until a return from the browser leads to a refresh.
    void connect(const char* platform) {
        QCoro::waitFor(state.connectPlatform(QString::fromLatin1(platform)));
    }
};

}  // namespace

TEST_F(YevoV2PlatformsStateTest, AConnectionOpensThePageAndRefreshesOnceAfterReturns) {
    connect("facebook");
    ASSERT_EQ(h.opened.size(), 1);
    EXPECT_EQ(state.connecting(), QStringLiteral("facebook"));
    EXPECT_EQ(h.toasts.back(),
              QStringLiteral("Finish the Facebook login, then come back — ZELTO will refresh automatically."));
    // Another platform meanwhile: ignored without a word.
    connect("instagram");
    // Both counts stay at one: the second platform neither opened an address nor showed a toast.
    EXPECT_EQ(h.opened.size(), 1);
    EXPECT_EQ(h.toasts.size(), 1);

    state.onResumed();
    clock.advance(std::chrono::milliseconds(600));
    state.onResumed();
    // The clock now stands 1799 ms after the first return but 1199 ms after the second. No load
    // yet means that the second return started the delay again; the next millisecond completes its
    // 1200.
    clock.advance(std::chrono::milliseconds(1199));
    platformsSettle();
    EXPECT_EQ(h.loads, 0);
    clock.advance(std::chrono::milliseconds(1));
    platformsSettle();
    EXPECT_EQ(h.loads, 1);
    EXPECT_TRUE(state.connecting().isEmpty());

    state.onResumed();  // nothing under way: no reload
    // Well past the 1200 ms delay, so a refresh wrongly started by this return would have run and
    // raised the count.
    clock.advance(std::chrono::milliseconds(2000));
    platformsSettle();
    EXPECT_EQ(h.loads, 1);
}

TEST_F(YevoV2PlatformsStateTest, AFailedRefreshStillEndsTheConnectionAndAPullLeavesItUnderWay) {
    connect("linkedin");
    // Set after the connection started, so the failure hits the refresh that follows the return.
    h.loadFails = true;
    state.onResumed();
    clock.advance(YevoV2PlatformsState::kRefreshDelay);
    platformsSettle();
    EXPECT_TRUE(state.connecting().isEmpty());
    EXPECT_TRUE(state.errorText().isEmpty());  // silent

    h.loadFails = false;
    // The same platform can be started again because the failed refresh cleared the earlier
    // connection; otherwise this call would be ignored.
    connect("linkedin");
    EXPECT_FALSE(state.connecting().isEmpty());
    QCoro::waitFor(state.refresh());
    // One failed refresh after the return and one successful pull.
    EXPECT_EQ(h.loads, 2);
    EXPECT_EQ(state.connecting(), QStringLiteral("linkedin")) << "a pull does not end a connection under way";
}

TEST_F(YevoV2PlatformsStateTest, RefusedAddressesBlockedModulesAndBrowsersThatDoNotOpen) {
    const struct {
        const char* url;
        bool opens;
        const char* toast;
    } cases[] = {
        {"ftp://www.facebook.example/oauth", true,
         "The server did not return a valid Facebook authorization link."},
        {"https:///oauth", true, "The server did not return a valid Facebook authorization link."},
        {"javascript:alert(1)", true, "The server did not return a valid Facebook authorization link."},
        {"", true, "The server did not return a valid Facebook authorization link."},
        {"https://www.facebook.example/oauth", false, "Could not open the authorization page"},
    };
    for (const auto& c : cases) {
        h.authUrl = QString::fromLatin1(c.url);
        h.opens = c.opens;
        connect("facebook");
        // Also needed by the loop itself: a connection left under way would make the next case's
        // call do nothing.
        EXPECT_TRUE(state.connecting().isEmpty()) << c.url;
        EXPECT_EQ(h.toasts.back(), QString::fromLatin1(c.toast)) << c.url;
    }
    // The first four cases stop at the address check. The fifth is handed over and recorded,
    // although the browser then reports failure.
    EXPECT_EQ(h.opened.size(), 1);  // only the web address with a host reached the browser

    h.allowed = false;
    // The cases above have left their toasts in the list, so silence is checked by an unchanged
    // count.
    const qsizetype toasts = h.toasts.size();
    connect("facebook");
    EXPECT_EQ(h.toasts.size(), toasts);
    EXPECT_TRUE(state.connecting().isEmpty());
}

TEST_F(YevoV2PlatformsStateTest, FirstLoadFailureShowsTheErrorAndSilentLoadsDoNot) {
    h.loadFails = true;
    // The argument makes the load silent: it fails like the next one, but leaves no failure on
    // show.
    QCoro::waitFor(state.load(true));
    EXPECT_FALSE(state.showsFailure());
    QCoro::waitFor(state.load());
    EXPECT_TRUE(state.showsFailure());
    // The text is the message of the exception thrown by the source.
    EXPECT_EQ(state.errorText(), QStringLiteral("down"));
    h.loadFails = false;
    // A later success clears the failure as well as bringing the data.
    QCoro::waitFor(state.load());
    EXPECT_FALSE(state.showsFailure());
    EXPECT_TRUE(state.platforms().has_value());
}
