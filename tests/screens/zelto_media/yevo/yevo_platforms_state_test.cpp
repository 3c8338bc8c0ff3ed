// The platform connections' state: callback matching in its order, the outcome messages with the 3 s
// rule, the callback's error texts, the sync line, and the connect start (usable and unusable addresses,
// a browser that does not open) with the refresh after the return or the callback.
#include "screens/zelto_media/platforms/yevo_platforms_state.h"

#include "support/manual_clock.h"
#include "yevo_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace yt = yevo_test;
namespace yp = yevo_platforms;

namespace {

// Shared by the rule and state tests. The matching cases rely on all three values: the package
// name is accepted as a link scheme, and both hosts count as the app's own web hosts.
yp::Config platformsConfig() {
    return {QStringLiteral("ae.zelto.workspace"), {QStringLiteral("app.zelto.ae"), QStringLiteral("backup.zelto.ae")}};
}

// A null redirect leaves redirectUri as the attempt's default instead of parsing an empty text. An
// empty state text gives an attempt with no state of its own, which lets the cases reach the
// redirect and platform rules.
yp::PendingAttempt attemptFor(const char* platform, const char* state, const char* redirect = nullptr) {
    yp::PendingAttempt attempt;
    attempt.platform = QString::fromLatin1(platform);
    attempt.state = QString::fromLatin1(state);
    if (redirect != nullptr) {
        attempt.redirectUri = QUrl(QString::fromLatin1(redirect));
    }
    return attempt;
}

// Sets status to true so that connect does not stop at a failed answer and the address inside data
// alone decides what happens.
BaseResponseModelV2 startAnswer(boost::json::object data) {
    BaseResponseModelV2 answer;
    answer.status = true;
    answer.data = std::move(data);
    return answer;
}

}  // namespace

TEST(YevoPlatformsRules, CallbackMatchingInOrder) {
    const yp::Config config = platformsConfig();
    struct Case {
        const char* name;
        // No attempt means that no connect is waiting, so only the link itself and the config can
        // decide.
        std::optional<yp::PendingAttempt> attempt;
        const char* link;
        bool matches;
    };
    // The rows pin the order of the rules. A differing state refuses even an app-scheme link that
    // passes without an attempt, while a link with no state at all is not refused. The attempt's
    // redirect is compared before the platform: facebook in the link fails an instagram attempt
    // whose redirect lies elsewhere, but passes when the redirect address itself matches. A
    // redirect without a host matches on its scheme, and an own web host needs https plus a
    // callback-like path or a code.
    const Case cases[] = {
        {"other state", attemptFor("instagram", "s1", "zelto://oauth"), "zelto://oauth?state=s2", false},
        {"no state passes", attemptFor("instagram", "s1", "myapp://"), "myapp://anything?code=1", true},
        {"redirect without host", attemptFor("instagram", "", "custom:/cb"), "custom://any/path", true},
        {"platform differs", attemptFor("instagram", "", "https://elsewhere.example/cb"), "https://app.zelto.ae/cb?platform=facebook", false},
        {"platform differs but redirect matches", attemptFor("instagram", "", "https://app.zelto.ae/cb"),
         "https://app.zelto.ae/cb?platform=facebook", true},
        {"own web host, callback path", std::nullopt, "https://backup.zelto.ae/oauth/return", true},
        {"own web host, code", std::nullopt, "https://app.zelto.ae/done?code=9", true},
        {"own web host, nothing", std::nullopt, "https://app.zelto.ae/home", false},
        {"other host", std::nullopt, "https://evil.example/callback?code=1", false},
        {"app scheme", std::nullopt, "ZELTO://x", true},
        {"package scheme", std::nullopt, "ae.zelto.workspace://x", true},
        {"http own host", std::nullopt, "http://app.zelto.ae/callback", false},
    };
    for (const Case& c : cases) {
        // All rows share one expectation, so the trace is what names the failing one.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(yp::matchesKnownOAuthCallback(QUrl(QString::fromLatin1(c.link)), c.attempt, config), c.matches);
    }
}

TEST(YevoPlatformsRules, OutcomeMessagesAndCallbackErrors) {
    // Passed as both the start and the current time wherever the elapsed time should not matter.
    const QDateTime start(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);
    YevoPlatformConnection active;
    // The spaces and the capital check that the status is trimmed and compared without regard to
    // case.
    active.status = QStringLiteral(" Active ");
    active.pageName = QStringLiteral("Al Waha Properties");
    // Zero seconds have passed since the start, yet an active connection is reported as success:
    // the status is looked at before the 3 s rule.
    EXPECT_EQ(yp::outcomeMessage(QStringLiteral("facebook"), active, std::nullopt, QStringLiteral("app-resumed"), true, start, start),
              QStringLiteral("Facebook connected to Al Waha Properties."));
    active.pageName.clear();
    EXPECT_EQ(yp::outcomeMessage(QStringLiteral("facebook"), active, std::nullopt, QString(), false, start, start),
              QStringLiteral("Facebook connected and ready for YEVO publishing."));
    YevoPlatformConnection denied;
    denied.status = QStringLiteral("denied");
    EXPECT_EQ(yp::outcomeMessage(QStringLiteral("instagram"), denied, std::nullopt, QString(), false, start, start),
              QStringLiteral("Instagram connection needs attention."));
    // The stored error is appended to the same sentence; without one, as just above, the sentence
    // ends in a full stop.
    denied.lastError = QStringLiteral("access_denied");
    EXPECT_EQ(yp::outcomeMessage(QStringLiteral("instagram"), denied, std::nullopt, QString(), false, start, start),
              QStringLiteral("Instagram connection needs attention: access_denied"));
    const YevoPlatformConnection idle = YevoPlatformConnection::placeholder(QStringLiteral("instagram"));
    // At 2 s the return counts as too early. The next check, at exactly 3 s, already gets the "not
    // connected yet" text, so the limit itself belongs to the later side.
    EXPECT_TRUE(yp::outcomeMessage(QStringLiteral("instagram"), idle, std::nullopt, QStringLiteral("app-resumed"), true, start,
                                   start.addSecs(2))
                    .startsWith(QStringLiteral("Meta returned to ZELTO before Instagram finished connecting.")));
    EXPECT_EQ(yp::outcomeMessage(QStringLiteral("instagram"), idle, std::nullopt, QStringLiteral("app-resumed"), true, start,
                                 start.addSecs(3)),
              QStringLiteral("Instagram was not connected yet. If Meta asked you to choose accounts, make sure you select the "
                             "correct Instagram Professional account and linked Facebook Page, then try again."));
    // The connection is idle here too, but the callback carries a reason, and that reason replaces
    // the idle texts.
    const QUrl reason(QStringLiteral("zelto://cb?error_reason=user_denied"));
    EXPECT_EQ(yp::outcomeMessage(QStringLiteral("instagram"), idle, reason, QStringLiteral("oauth-callback"), true, start, start),
              QStringLiteral("Instagram authorization was cancelled before YEVO could finish the connection."));
    // An error code with no wording of its own is shown as it came.
    EXPECT_EQ(yp::callbackErrorMessage(QStringLiteral("instagram"), QUrl(QStringLiteral("zelto://cb?error=server_error"))),
              QStringLiteral("Instagram authorization returned an error: server_error"));
    // The error key is present but empty. The message stays general and does not fall back to the
    // error_reason value.
    EXPECT_EQ(yp::callbackErrorMessage(QStringLiteral("facebook"), QUrl(QStringLiteral("zelto://cb?error=&error_reason=x"))),
              QStringLiteral("Facebook connection was not completed."));
}

TEST(YevoPlatformsRules, SyncLine) {
    const QDateTime now(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);
    // Gives the ISO text of the moment s seconds before now, in the form in which the sync time is
    // stored.
    const auto ago = [&now](qint64 s) { return now.addSecs(-s).toString(Qt::ISODate); };
    // Whole units are counted and the rest is dropped: 90 minutes give 1 hour. The template and
    // its number come back separately, and the caller puts them together.
    EXPECT_EQ(yp::syncLine(ago(90 * 60), now), (QPair<QString, QString>{QStringLiteral("Synced {count} hours ago"), QStringLiteral("1")}));
    EXPECT_EQ(yp::syncLine(ago(59), now).first, QStringLiteral("Synced just now"));
    EXPECT_EQ(yp::syncLine(ago(25 * 3600), now), (QPair<QString, QString>{QStringLiteral("Synced {count} days ago"), QStringLiteral("1")}));
    // An empty time and an unreadable one differ: the first gets a fixed text, the second is shown
    // unchanged.
    EXPECT_EQ(yp::syncLine(QString(), now).first, QStringLiteral("Not synced yet"));
    EXPECT_EQ(yp::syncLine(QStringLiteral("last week"), now).first, QStringLiteral("last week"));
}

TEST(YevoPlatformsRules, TileViewByConnection) {
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);
    using Status = yp::TileView::Status;
    struct Case {
        const char* status;
        const char* lastError;
        bool connecting;
        const char* action;
        Status shown;
    };
    // A stored error turns an active tile to the error look but keeps "Reconnect". A connect in
    // progress hides a denied status, and a pending status shows as connecting even when the flag
    // is false.
    for (const Case& c : {Case{"active", "", false, "Reconnect", Status::active},
                          Case{"active", "token expired", false, "Reconnect", Status::error},
                          Case{"denied", "", false, "Connect", Status::error},
                          Case{"denied", "", true, "Connecting...", Status::connecting},
                          Case{"pending", "", false, "Connecting...", Status::connecting},
                          Case{"", "", false, "Connect", Status::inactive}}) {
        YevoPlatformConnection connection;
        connection.status = QString::fromLatin1(c.status);
        connection.lastError = QString::fromLatin1(c.lastError);
        const yp::TileView view = yp::tileView(connection, c.connecting, now);
        EXPECT_EQ(view.action, QString::fromLatin1(c.action)) << c.status << c.lastError;
        EXPECT_EQ(view.status, c.shown) << c.status << c.lastError;
    }
    YevoPlatformConnection synced;
    // 5400 seconds back. Unlike syncLine, the tile view returns the finished text with the number
    // already filled in.
    synced.lastSyncedAt = now.addSecs(-90 * 60).toString(Qt::ISODate);
    EXPECT_EQ(yp::tileView(synced, false, now).syncText, QStringLiteral("Synced 1 hours ago"));
    // This connection has no status set, which reads as inactive.
    EXPECT_EQ(yp::tileView(synced, false, now).statusText, QStringLiteral("Inactive"));
    synced.lastSyncedAt = QStringLiteral("last week");  // unreadable: shown as it came
    EXPECT_EQ(yp::tileView(synced, false, now).syncText, QStringLiteral("last week"));
}

TEST(YevoPlatformsState, ConnectOpensOnlyAUsableAddressAndRefreshesOnReturn) {
    ManualClock clock;
    ScopedClockOverride override(clock);
    yt::Script script;
    YevoPlatformsState state(YevoOverviewData{}, yt::scripted(&script), platformsConfig());
    QSignalSpy toasts(&state, &YevoPlatformsState::toastRequested);

    // A foreign scheme, an https address without a host and an empty text. Each must end with the
    // same toast and leave no busy tile or loader behind, or the next round would start from a
    // stuck state.
    for (const char* bad : {"myapp://authorize", "https:///nohost", ""}) {
        SCOPED_TRACE(bad);
        script.connectAnswer = startAnswer({{"url", bad}});
        (void)state.connect(QStringLiteral("instagram"));
        yt::settle(10);
        EXPECT_EQ(toasts.last().at(0).toString(), QString::fromLatin1(yp::kMissingUrl));
        EXPECT_FALSE(state.connectingPlatform());
        EXPECT_FALSE(state.loaderShown());
    }
    // Checked after all three rounds: the browser was never asked to open any of them.
    EXPECT_TRUE(script.opened.isEmpty());

    // The address is now usable, so the failure comes from the browser. The attempt must not stay
    // pending, since no login page was shown that could return.
    script.browserOpens = false;
    script.connectAnswer = startAnswer({{"authorization_url", "https://www.facebook.com/dialog/oauth?state=abc"}});
    (void)state.connect(QStringLiteral("instagram"));
    yt::settle(10);
    EXPECT_EQ(toasts.last().at(0).toString(), QString::fromLatin1(yp::kCannotOpen));
    EXPECT_FALSE(state.pendingAttempt());

    script.browserOpens = true;
    // Plain http is accepted here for the loopback host, and the answer gives the state both in
    // the address and as its own key.
    script.connectAnswer = startAnswer({{"authorization_url", "http://127.0.0.1:8080/oauth/instagram/authorize?state=abc"}, {"state", "abc"}});
    (void)state.connect(QStringLiteral("instagram"));
    yt::settle(10);
    // Everything below depends on a waiting attempt, so the test stops here without one.
    ASSERT_TRUE(state.pendingAttempt());
    EXPECT_EQ(state.connectingPlatform(), QStringLiteral("instagram"));
    EXPECT_TRUE(state.tilesBusy());
    EXPECT_TRUE(toasts.last().at(0).toString().startsWith(QStringLiteral("Finish the Meta login and choose the linked Instagram")));

    YevoOverviewData connected;
    YevoPlatformConnection instagram;
    instagram.platform = QStringLiteral("instagram");
    instagram.status = QStringLiteral("active");
    instagram.pageName = QStringLiteral("Al Waha Properties");
    connected.platforms = {instagram};
    // The overview that the refresh after the return will read, now with an active instagram
    // connection.
    script.overviews = {connected};
    clock.advance(std::chrono::seconds(5));
    state.applicationResumed();
    state.applicationResumed();  // the last one scheduled stands
    // The refresh is due 1200 ms after the last return: at 1199 ms nothing has been read, and one
    // more millisecond brings a single read although the app was resumed twice.
    clock.advance(std::chrono::milliseconds(1199));
    EXPECT_EQ(script.overviewReads, 0);
    clock.advance(std::chrono::milliseconds(1));
    yt::settle(10);
    EXPECT_EQ(script.overviewReads, 1);
    EXPECT_EQ(toasts.last().at(0).toString(), QStringLiteral("Instagram connected to Al Waha Properties."));
    // A successful refresh ends the whole attempt, so the tile is free again and a later return
    // has nothing to finish.
    EXPECT_FALSE(state.connectingPlatform());
    EXPECT_FALSE(state.pendingAttempt());
    EXPECT_EQ(state.activeCount(), 1);
}

TEST(YevoPlatformsState, AMatchingCallbackRefreshesAfter450Milliseconds) {
    ManualClock clock;
    ScopedClockOverride override(clock);
    yt::Script script;
    script.overviews = {YevoOverviewData{}};
    YevoPlatformsState state(YevoOverviewData{}, yt::scripted(&script), platformsConfig());
    QSignalSpy toasts(&state, &YevoPlatformsState::toastRequested);
    state.handleLink(QUrl(QStringLiteral("https://evil.example/callback?code=1")));
    // Well over the 450 ms delay, so a refresh wrongly scheduled for the unknown host would show
    // up in the count.
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(script.overviewReads, 0);
    // No connect was started in this test. The app scheme is enough to accept the link, and the
    // platform to show as connecting is taken from its query.
    state.handleLink(QUrl(QStringLiteral("zelto://oauth?platform=facebook&error=access_denied")));
    EXPECT_EQ(state.connectingPlatform(), QStringLiteral("facebook"));
    clock.advance(std::chrono::milliseconds(450));
    yt::settle(10);
    EXPECT_EQ(script.overviewReads, 1);
    // access_denied gets the same cancelled wording as user_denied. The overview that was read is
    // empty, so the text can only come from the callback.
    EXPECT_EQ(toasts.last().at(0).toString(),
              QStringLiteral("Facebook authorization was cancelled before YEVO could finish the connection."));
}
