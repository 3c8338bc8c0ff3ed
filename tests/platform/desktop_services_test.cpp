// The real desktop services that run offscreen: clipboard, share, notifications, permissions, device info.
#include "platform/desktop/desktop_clipboard.h"
#include "platform/desktop/desktop_permissions.h"
#include "platform/desktop/desktop_share_service.h"
#include "platform/desktop/desktop_url_launcher.h"
#include "platform/desktop/system_info.h"
#include "platform/desktop/timer_local_notifications.h"
#include "support/fakes/memory_preference_store.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>

using namespace platform;

namespace {

TEST(DesktopClipboard, RoundTripsTextOffscreen) {
    desktop::DesktopClipboard clipboard;
    clipboard.setText(QStringLiteral("نص للنسخ"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("نص للنسخ"));
}

class DesktopShareTest : public ::testing::Test {
protected:
    // The opener records each address and answers with m_openSucceeds as it stands at the time of
    // the call, so a test can turn opening into a failure later on.
    DesktopShareTest()
        : m_clipboard(std::make_shared<desktop::DesktopClipboard>()),
          m_share(m_clipboard, [this](const QUrl& url) {
              m_opened.append(url);
              return m_openSucceeds;
          }) {}

    QString makeFile(const QString& relativePath) const {
        const QString path = m_dir.filePath(relativePath);
        // Opening a file for writing does not create missing folders, so they are made first. The
        // file stays empty; only its existence matters here.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<desktop::DesktopClipboard> m_clipboard;
    QList<QUrl> m_opened;
    bool m_openSucceeds = true;
    // Declared last because it is built from m_clipboard and its callback uses the members above;
    // members are built in the order of declaration.
    desktop::DesktopShareService m_share;
};

TEST_F(DesktopShareTest, TextIsCopiedToTheClipboard) {
    // Only the text lands on the clipboard, not the subject, and the result says copied and not
    // shared.
    EXPECT_EQ(m_share.shareText(QStringLiteral("Listing 42"), QStringLiteral("Subject")),
              ShareResult::copiedToClipboard);
    EXPECT_EQ(m_clipboard->text(), QStringLiteral("Listing 42"));
    // A subject alone is nothing to share.
    EXPECT_EQ(m_share.shareText(QString(), QStringLiteral("Subject")), ShareResult::unavailable);
}

TEST_F(DesktopShareTest, FilesAreShownInTheirFoldersOnce) {
    const QString a = makeFile(QStringLiteral("one/a.pdf"));
    const QString b = makeFile(QStringLiteral("one/b.pdf"));
    const QString c = makeFile(QStringLiteral("two/c.pdf"));
    // Four paths lead to two openings: a.pdf and b.pdf lie in the same folder, which is opened
    // once, c.pdf adds the second, and the missing file is skipped without spoiling the result.
    EXPECT_EQ(m_share.shareFiles({a, b, c, m_dir.filePath(QStringLiteral("missing.pdf"))},
                                 QStringLiteral("see files")),
              ShareResult::shared);
    EXPECT_EQ(m_opened, QList<QUrl>({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("one"))),
                                     QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("two")))}));
    // The accompanying text cannot travel with an opened folder, so it goes to the clipboard.
    EXPECT_EQ(m_clipboard->text(), QStringLiteral("see files"));
}

TEST_F(DesktopShareTest, NothingToShowIsUnavailable) {
    // One path does not exist and the other is a folder, so no file is left and the opener is not
    // called.
    EXPECT_EQ(m_share.shareFiles({m_dir.filePath(QStringLiteral("missing.pdf")), m_dir.path()}, {}),
              ShareResult::unavailable);
    EXPECT_TRUE(m_opened.isEmpty()) << "a folder is not a file to share";

    // Now the file exists but opening its folder fails, which gives the same answer.
    m_openSucceeds = false;
    EXPECT_EQ(m_share.shareFiles({makeFile(QStringLiteral("a.pdf"))}, {}), ShareResult::unavailable);
}

TEST(DesktopUrlLauncher, OpensOnlyWhatTheLaunchersPolicyAllows) {
    desktop::DesktopUrlLauncher launcher;
    // The second line behind every road's own gate.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://zelto.example/listing/1", true},
        {"http://127.0.0.1:8080/checkout", true},
        {"http://[::1]/x", true},
        {"mailto:sales@zelto.ae", true},
        {"tel:+971501234567", true},
        {"http://zelto.example/listing/1", false},
        {"https://zelto.ae@evil.example/x", false},
        {"mailto:sales@zelto.ae?subject=Your%20website%20enquiry", true},
        {"mailto:sales@zelto.ae?bcc=other@evil.example", false},
        {"mailto:sales@zelto.ae?subject=Hi&body=Send%20the%20file", false},
        {"mailto:sales@zelto.ae?subject=Hi&subject=Again", false},
        {"mailto:sales@zelto.ae?subject=Hi#top", false},
        {"tel:+971501234567?dial=1", false},
        {"javascript:alert(1)", false},
        {"smb://share/x", false},
        {"listing/1", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(launcher.canLaunch(QUrl(QString::fromLatin1(c.address))), c.opens) << c.address;
    }
    EXPECT_TRUE(launcher.canLaunch(QUrl::fromLocalFile(QStringLiteral("/tmp/brochure.pdf")))) << "a file it saved itself";
    // launch() applies the policy itself, so a caller that skips canLaunch() is still refused.
    EXPECT_FALSE(launcher.launch(QUrl(QStringLiteral("listing/1"))));
    EXPECT_FALSE(launcher.launch(QUrl(QStringLiteral("https://zelto.ae@evil.example/x"))));
}

class TimerNotificationsTest : public ::testing::Test {
protected:
    // The time is relative to the fixed clock: -60 is a minute ago and already due, 3600 is an
    // hour ahead. The payload is built from the id, so a delivery can be matched to its
    // notification.
    LocalNotification at(const QString& id, qint64 secondsFromNow) const {
        return {id, QStringLiteral("Title ") + id, QStringLiteral("Body"), m_now.addSecs(secondsFromNow),
                QStringLiteral("payload-") + id};
    }

    // Time stands still during a test, so what is due depends on the offsets alone and not on how
    // fast the test runs.
    QDateTime m_now = QDateTime(QDate(2026, 1, 10), QTime(9, 0), Qt::UTC);
    // The clock is a callback that reads m_now at each call. The false selects delivery inside the
    // program.
    desktop::TimerLocalNotifications m_notifications{[this] { return m_now; }, false};
    QStringList m_delivered;
    // Declared after m_delivered and so destroyed before it: the subscription is gone before the
    // list its callback appends to.
    Subscription m_subscription = m_notifications.onDelivered(
        [this](const LocalNotification& n) { m_delivered.append(n.id + QLatin1Char('/') + n.payload); });
};

TEST_F(TimerNotificationsTest, DueNotificationsAreDeliveredInAppWhenThereIsNoTray) {
    EXPECT_FALSE(m_notifications.deliversToSystem());
    // A time in the past is accepted and means due now.
    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("past"), -60)));
    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("later"), 3600)));
    // Ids come back sorted and not in the order of scheduling. The overdue one is still pending,
    // because schedule() does not deliver by itself.
    EXPECT_EQ(m_notifications.pendingIds(), QStringList({QStringLiteral("later"), QStringLiteral("past")}));

    QCoreApplication::processEvents();
    EXPECT_EQ(m_delivered, QStringList({QStringLiteral("past/payload-past")}));
    EXPECT_EQ(m_notifications.pendingIds(), QStringList({QStringLiteral("later")}));
}

TEST_F(TimerNotificationsTest, ReschedulingReplacesAndCancellingDrops) {
    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("a"), 3600)));
    // The same id replaces the earlier entry, so "a" is delivered once and its later time is
    // forgotten.
    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("a"), -1)));  // now due
    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("b"), -1)));
    // "b" is due but not yet delivered; cancelling before the event loop runs still stops it.
    m_notifications.cancel(QStringLiteral("b"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_delivered, QStringList({QStringLiteral("a/payload-a")}));

    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("c"), 60)));
    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("d"), 60)));
    m_notifications.cancelAll();
    EXPECT_TRUE(m_notifications.pendingIds().isEmpty());
}

TEST_F(TimerNotificationsTest, ShowDeliversAtOnceAndInvalidOnesAreRefused) {
    ASSERT_TRUE(m_notifications.schedule(at(QStringLiteral("x"), 3600)));
    // show() ignores the time in the notification and delivers before it returns, without a turn
    // of the event loop. It also takes the pending entry with the same id away, or the user would
    // get it twice.
    m_notifications.show(at(QStringLiteral("x"), 3600));
    EXPECT_EQ(m_delivered, QStringList({QStringLiteral("x/payload-x")}));
    EXPECT_TRUE(m_notifications.pendingIds().isEmpty());

    // An empty id is refused, as nothing could replace or cancel the entry by name.
    EXPECT_FALSE(m_notifications.schedule(at(QString(), 60)));
    LocalNotification noTime = at(QStringLiteral("y"), 60);
    // An invalid time is refused too, since it can never be compared with the clock.
    noTime.at = QDateTime();
    EXPECT_FALSE(m_notifications.schedule(noTime));
}

TEST(DesktopPermissions, GrantsWhatADesktopProgramHasAndNothingElse) {
    desktop::DesktopPermissions permissions;
    const std::pair<PermissionKind, PermissionStatus> expected[] = {
        {PermissionKind::notifications, PermissionStatus::granted},
        {PermissionKind::storage, PermissionStatus::granted},
        {PermissionKind::camera, PermissionStatus::unavailable},
        {PermissionKind::microphone, PermissionStatus::unavailable},
        {PermissionKind::location, PermissionStatus::unavailable},
    };
    for (const auto& [kind, status] : expected) {
        EXPECT_EQ(permissions.status(kind), status) << static_cast<int>(kind);
        // Asking changes nothing on the desktop: request() gives the same status as the plain
        // query.
        EXPECT_EQ(QCoro::waitFor(permissions.request(kind)), status) << static_cast<int>(kind);
    }
}

TEST(SystemDeviceInfo, DeviceIdIsKeptAndDoesNotRevealTheMachineId) {
    auto preferences = std::make_shared<fakes::MemoryPreferenceStore>();
    // The object is a temporary, so the only thing that can carry the id to the next one is the
    // store.
    const QString first = desktop::SystemDeviceInfo(preferences).describe().deviceId;
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(preferences->getText(QStringLiteral("platform.device_id")), first);
    EXPECT_EQ(desktop::SystemDeviceInfo(preferences).describe().deviceId, first);
    // The second half covers a machine without an id: every string contains the empty string, so
    // the first half alone would fail there for no reason.
    EXPECT_FALSE(first.contains(QString::fromLatin1(QSysInfo::machineUniqueId())) &&
                 !QSysInfo::machineUniqueId().isEmpty());

    // An id already in the store is used as it is, not checked against the machine or made anew.
    ASSERT_TRUE(preferences->setText(QStringLiteral("platform.device_id"), QStringLiteral("kept-id")));
    const DeviceDescription description = desktop::SystemDeviceInfo(preferences).describe();
    EXPECT_EQ(description.deviceId, QStringLiteral("kept-id"));
    EXPECT_EQ(description.cpuArchitecture, QSysInfo::currentCpuArchitecture());
    EXPECT_FALSE(description.osName.isEmpty());
}

}  // namespace
