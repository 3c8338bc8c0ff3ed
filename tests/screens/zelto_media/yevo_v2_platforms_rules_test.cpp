// The platform cards' rules: pills, page name and expiry notices at 1, 3, 14 and 15 days and in the
// past, the button, and the authorisation address check (the two web schemes, with a host).
#include "screens/zelto_media/v2/yevo_v2_platforms_rules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The rules take the current time as an argument, so a constant one makes the day counts the same
// on every run. Three days and a minute ahead, for example, is 2026-12-21 12:01 UTC.
const QDateTime kPlatformsNow(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);

// An active connection whose expired flag keeps its default. A negative number puts the expiry
// date in the past without touching that flag.
YevoV2Connection platformsActive(qint64 secondsAhead) {
    YevoV2Connection c;
    c.platform = QStringLiteral("facebook");
    c.pageName = QStringLiteral("Layla Haddad Properties");
    c.status = QStringLiteral("active");
    c.tokenExpiresAt = kPlatformsNow.addSecs(secondsAhead).toString(Qt::ISODate);
    return c;
}

}  // namespace

TEST(YevoV2PlatformsRules, ExpiryNotices) {
    constexpr qint64 day = 86400;
    // The extra 60 seconds put each case just past a whole day, and the part day is not counted:
    // 14 × 86400 + 60 still reads 14 days. One day more gives no notice, so the cases at 14 and 15
    // mark the edge. The last two check that an hour and three days past read the same.
    const struct {
        qint64 ahead;
        const char* notice;
    } cases[] = {
        {3 * day + 60, "Expires in 3 days — reconnect soon to avoid failed posts."},
        {1 * day + 60, "Expires in 1 day — reconnect soon to avoid failed posts."},
        {14 * day + 60, "Expires in 14 days — reconnect soon to avoid failed posts."},
        {15 * day + 60, ""},
        {-3600, "This connection has expired — reconnect to keep publishing."},
        {-3 * day, "This connection has expired — reconnect to keep publishing."},
    };
    for (const auto& c : cases) {
        const yevo_v2_platforms::CardLook look = yevo_v2_platforms::cardLook(QStringLiteral("facebook"), platformsActive(c.ahead), kPlatformsNow);
        EXPECT_EQ(look.expiryNotice, QString::fromUtf8(c.notice)) << c.ahead;
        // These hold for the past dates too: while the flag is unset, a date gone by changes the
        // notice but not the pill, the page name or the button.
        EXPECT_EQ(look.pill, QStringLiteral("Connected"));
        EXPECT_EQ(look.pageName, QStringLiteral("Layla Haddad Properties"));
        EXPECT_EQ(look.button, QStringLiteral("Reconnect"));
        EXPECT_TRUE(look.buttonOutlined);
    }
}

TEST(YevoV2PlatformsRules, ExpiredUnknownAndMissingConnections) {
    // The date is still an hour ahead, so what changes below comes from the flag. The card then
    // drops the page name and the notice and offers a first connection again.
    YevoV2Connection expired = platformsActive(3600);
    expired.isExpired = true;
    const yevo_v2_platforms::CardLook gone = yevo_v2_platforms::cardLook(QStringLiteral("facebook"), expired, kPlatformsNow);
    EXPECT_EQ(gone.pill, QStringLiteral("Expired"));
    EXPECT_TRUE(gone.pageName.isEmpty());
    EXPECT_TRUE(gone.expiryNotice.isEmpty());
    EXPECT_EQ(gone.button, QStringLiteral("Connect Facebook"));
    EXPECT_FALSE(gone.buttonOutlined);

    // A status that is neither active nor marked expired gets no pill.
    YevoV2Connection paused = platformsActive(3600);
    paused.status = QStringLiteral("paused");
    EXPECT_TRUE(yevo_v2_platforms::cardLook(QStringLiteral("facebook"), paused, kPlatformsNow).pill.isEmpty());
    // No connection at all is passed as nullopt, and the button then names the platform in its
    // proper spelling.
    EXPECT_EQ(yevo_v2_platforms::cardLook(QStringLiteral("linkedin"), std::nullopt, kPlatformsNow).button,
              QStringLiteral("Connect LinkedIn"));
}

TEST(YevoV2PlatformsRules, AuthorisationAddresses) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://www.facebook.example/dialog/oauth?state=x", true},
        {"HTTPS://www.linkedin.example/oauth", true},
        {"http://127.0.0.1:8787/oauth/linkedin/authorize?state=x", true},
        {"http://localhost:8787/oauth", true},
        {"http://[::1]:8787/oauth", true},
        {"http://www.facebook.example/dialog/oauth", true},
        {"Http://www.facebook.example/dialog/oauth", true},
        {"ftp://www.facebook.example/oauth", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"zelto://callback", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(yevo_v2_platforms::isOpenableAuthUrl(QUrl(QString::fromLatin1(c.url))), c.openable) << c.url;
    }
    EXPECT_EQ(yevo_v2_platforms::invalidLinkText(QStringLiteral("instagram")),
              QStringLiteral("The server did not return a valid Instagram authorization link."));
    // LinkedIn has a gate key of its own, while Facebook's key names no platform.
    EXPECT_EQ(yevo_v2_platforms::connectGateKey(QStringLiteral("linkedin")), QStringLiteral("zelto_media.yevo_v2.connect_linkedin"));
    EXPECT_EQ(yevo_v2_platforms::connectGateKey(QStringLiteral("facebook")), QStringLiteral("zelto_media.yevo.connect"));
}
