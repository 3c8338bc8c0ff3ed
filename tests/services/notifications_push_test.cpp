// Push topics, foreground display and the routing of tapped push messages.
#include "networks/network_test_support.h"
#include "platform/platform_services.h"
#include "services/notifications/push_notifications.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "support/fakes/fake_hosted_services.h"
#include "support/fakes/recording_services.h"
#include "support/fakes/scripted_services.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace firebase_messaging_utils;

class RecordingNavigator final : public NotificationNavigator {
public:
    // A page is present in all these tests, so the routing cases never meet a navigator without
    // one. The case of having no navigator has its own test further down.
    [[nodiscard]] bool hasCurrentPage() const override { return true; }
    void openHomeWidgetModule(const QString& key) override { opened.append(QStringLiteral("module:") + key); }
    // An absent key and an empty value give the same answer, because QMap::value returns an empty
    // string for a missing key. Both become nullopt, which leaves the message to be routed by its
    // type.
    [[nodiscard]] std::optional<QString> propertyInsightId(
        const QMap<QString, QString>& data) const override {
        const QString id = data.value(QStringLiteral("insight_id"));
        return id.isEmpty() ? std::nullopt : std::optional(id);
    }
    // The id is read without a check. A message sent here by its type alone is recorded as
    // "insight:" with nothing after the colon, and the "insight by type" row expects exactly that.
    void openPropertyInsight(const QMap<QString, QString>& data) override {
        opened.append(QStringLiteral("insight:") + data.value(QStringLiteral("insight_id")));
    }
    void openMarketplaceOrder(const QString& order) override {
        opened.append(QStringLiteral("order:") + order);
    }
    void openMarketplace(int tab) override { opened.append(QStringLiteral("marketplace:%1").arg(tab)); }
    void openDealCase(qint64 id) override { opened.append(QStringLiteral("case:%1").arg(id)); }
    void openDealRecord(qint64 id) override { opened.append(QStringLiteral("record:%1").arg(id)); }

    QStringList opened;
};

// Holds the platform fakes and the navigator in place for one test. The registry, the app store
// and the push module keep their state outside the fixture, so whatever one test sets there would
// reach the next one without the resets on both sides.
class PushNotifications : public network_tests::NetworkFixture {
protected:
    PushNotifications() {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        resetForTests();
        // Installed after the resets, so that none of them can undo it. The module gets a plain
        // pointer to a fixture member, which has to outlive its use.
        setNotificationNavigator(&navigator);
    }
    // The module and the store are reset while the registry still points at a live platform.
    // Clearing the registry comes last, since that platform is destroyed with the fixture and the
    // pointer would otherwise dangle.
    ~PushNotifications() override {
        resetForTests();
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }
    static AppStore& store() { return main::appStore(); }
    // The topics are built from these two values: id 57 with type "handyman" gives user_57 and
    // handymanApp. The ASSERT macros return from this helper only, so a failure here is reported
    // but the calling test carries on.
    void signIn(qint64 id, const QString& type) {
        ASSERT_TRUE(run(store().setUserId(id)).ok());
        ASSERT_TRUE(run(store().setUserType(type)).ok());
        ASSERT_TRUE(run(store().setLoggedIn(true)).ok());
    }
    // Reads the preference itself rather than asking the push module. An unset key gives nullopt,
    // which equals neither true nor false, so a check for false also proves that the flag was
    // written.
    [[nodiscard]] std::optional<bool> storedFlag() {
        return platform.preferences().getBool(QStringLiteral("IS_SUBSCRIBED_FOR_PUSH_NOTIFICATION"));
    }
    // Builds a message with data but neither title nor body, which is all the routing of a tap
    // needs.
    static PushMessage message(QMap<QString, QString> data) {
        return {std::nullopt, std::nullopt, std::move(data)};
    }

    RecordingNavigator navigator;
};

TEST_F(PushNotifications, AnEmployeeSubscribesToOwnAndRoleTopicsAndLeavesThem) {
    platform.initialiseHostedServices();
    platform.permissions().setRequestAnswer(platform::PermissionKind::notifications,
                                            platform::PermissionStatus::granted);
    signIn(57, QStringLiteral("handyman"));

    const auto subscribed = run(subscribeToFirebaseTopic());
    ASSERT_TRUE(subscribed.ok());
    EXPECT_TRUE(*subscribed.value);
    // The fake logs a join with a plus and a leave with a minus. The user's own topic comes before
    // the role topic, and the list comparison fixes that order.
    EXPECT_EQ(platform.pushMessaging().calls(), (QStringList{"+user_57", "+handymanApp"}));
    EXPECT_EQ(storedFlag(), true);
    EXPECT_TRUE(listenersRegistered());

    // Only the id is passed, yet the role topic has to be left too. The store still holds the
    // handyman type at this point.
    const auto left = run(unsubscribeFirebaseTopic(57));
    ASSERT_TRUE(left.ok());
    EXPECT_FALSE(*left.value);
    // The log is cumulative, so the two joins from above are expected again in front of the two
    // leaves.
    EXPECT_EQ(platform.pushMessaging().calls(),
              (QStringList{"+user_57", "+handymanApp", "-user_57", "-handymanApp"}));
    EXPECT_EQ(storedFlag(), false);
}

// The hosted services are not initialised here, unlike in the neighbouring tests. Their absence is
// an ordinary result and not an error: the call succeeds with the value false, and no topic call
// reaches the fake.
TEST_F(PushNotifications, WithoutHostedServicesTheFlagIsStoredOffAndNothingIsCalled) {
    signIn(3, QStringLiteral("provider"));
    const auto subscribed = run(subscribeToFirebaseTopic());
    ASSERT_TRUE(subscribed.ok());
    EXPECT_FALSE(*subscribed.value);
    EXPECT_EQ(storedFlag(), false);
    EXPECT_TRUE(platform.pushMessaging().calls().isEmpty());
    EXPECT_FALSE(listenersRegistered());
}

// Joining topics and listening for messages are separate steps. With the permission denied both
// topics are still joined, but no listener is registered.
TEST_F(PushNotifications, PermissionRefusedStillSubscribesButRegistersNoListeners) {
    platform.initialiseHostedServices();
    platform.permissions().setRequestAnswer(platform::PermissionKind::notifications,
                                            platform::PermissionStatus::denied);
    signIn(4, QStringLiteral("provider"));
    ASSERT_TRUE(run(subscribeToFirebaseTopic()).ok());
    EXPECT_EQ(platform.pushMessaging().calls(), (QStringList{"+user_4", "+providerApp"}));
    EXPECT_FALSE(listenersRegistered());
}

// One row of the routing table. The opened list is compared with its order, and launched holds
// just the URLs that this row adds.
struct TapCase {
    const char* name;
    QMap<QString, QString> data;
    bool signedIn;
    QStringList opened;
    QList<QUrl> launched;
};

// All message data are strings. additional_data is JSON text inside such a string, so its numbers
// have to be parsed before they can open a page.
TEST_F(PushNotifications, RoutesEachKindOfTappedMessage) {
    const QString ad = QStringLiteral("additional_data");
    // The rows also fix precedence. An insight id wins over a marketplace type in the same
    // message, and a briefing for a signed-out user opens nothing even though it carries
    // service_id 7. An id of 42 opens a case only together with check_booking_type, and 7.9 is cut
    // to record 7. The values 1e300 and 18446744073709551615 do not fit a qint64, so they are
    // dropped instead of being wrapped or clamped.
    const TapCase cases[] = {
        {"briefing signed out",
         {{"notification-type", "qova_briefing_weekly"}, {ad, R"({"service_id":7})"}},
         false,
         {},
         {}},
        {"briefing signed in",
         {{"notification-type", "qova_briefing_weekly"}},
         true,
         {"module:weeklyBrief"},
         {}},
        {"briefing by type", {{"type", "qova_briefing_x"}}, true, {"module:weeklyBrief"}, {}},
        {"insight by id",
         {{"insight_id", "ins-9"}, {"type", "pemqa_marketplace_order"}},
         false,
         {"insight:ins-9"},
         {}},
        {"insight by type", {{"type", "zelto_property_insight"}}, false, {"insight:"}, {}},
        {"marketplace order",
         {{"type", "pemqa_marketplace_order"}, {"order_public_id", "PO-1"}},
         false,
         {"order:PO-1"},
         {}},
        {"marketplace orders tab", {{"type", "pemqa_marketplace_order"}}, false, {"marketplace:2"}, {}},
        {"deal case then record",
         {{ad, R"({"id":42,"check_booking_type":"booking","service_id":7.9})"}},
         false,
         {"case:42", "record:7"},
         {}},
        {"id alone", {{ad, R"({"id":42})"}}, false, {}, {}},
        {"ids no integer holds open nothing",
         {{ad, R"({"id":1e300,"check_booking_type":"booking","service_id":18446744073709551615})"}},
         false,
         {},
         {}},
        {"null additional data", {{ad, "null"}}, false, {}, {}},
        {"url and address",
         {{"url", "https://zelto.example/x"}, {ad, R"({"service_id":5})"}},
         false,
         {"record:5"},
         {QUrl("https://zelto.example/x")}},
        {"plain http is refused by the shared launcher", {{"url", "http://zelto.example/x"}}, false, {}, {}},
        {"a scheme the app does not open, the pages still",
         {{"url", "file:///etc/hosts"}, {ad, R"({"service_id":3})"}},
         false,
         {"record:3"},
         {}},
        {"nothing to do", {{"type", "other"}}, false, {}, {}},
    };
    for (const TapCase& example : cases) {
        SCOPED_TRACE(example.name);
        // Written for each row, since the store keeps the value of the row before.
        ASSERT_TRUE(run(store().setLoggedIn(example.signedIn)).ok());
        navigator.opened.clear();
        // The launcher's list keeps growing over the rows. Its size is noted first, and mid()
        // later cuts out what this row launched.
        const qsizetype launchedBefore = platform.urlLauncher().launched().size();
        handleNotificationClick(message(example.data));
        EXPECT_EQ(navigator.opened, example.opened);
        EXPECT_EQ(platform.urlLauncher().launched().mid(launchedBefore), example.launched);
    }
}

// No permission answer is scripted here, so the fake's default applies, and the registered
// listeners show that it counts as granted.
TEST_F(PushNotifications, GrantedPermissionListensOnceForForegroundOpenedAndLaunchMessages) {
    platform.initialiseHostedServices();
    signIn(9, QStringLiteral("provider"));
    // Set before subscribing, because the launch message is taken up while the listeners are being
    // registered. Set later, it would miss that moment.
    platform.pushMessaging().setInitialMessage(message({{"additional_data", R"({"service_id":21})"}}));
    ASSERT_TRUE(run(subscribeToFirebaseTopic()).ok());
    // The repeated call is the point of the test: it must neither add a second foreground listener
    // nor route the launch message again.
    ASSERT_TRUE(run(subscribeToFirebaseTopic()).ok());
    EXPECT_TRUE(listenersRegistered());
    fakes::FakePushMessaging& push = platform.pushMessaging();
    EXPECT_TRUE(push.autoInitEnabled());
    EXPECT_TRUE(push.hasBackgroundHandler());
    EXPECT_TRUE(push.presentsInForeground());
    EXPECT_EQ(push.foregroundListeners(), 1) << "a second registration replaces the first";
    EXPECT_EQ(navigator.opened, QStringList{QStringLiteral("record:21")}) << "the launch message, routed once";

    navigator.opened.clear();
    // A tapped message is routed within the call, so the list can be checked at once. The
    // delivered message below is shown later, from the event loop, and has to be waited for.
    push.open(message({{"additional_data", R"({"service_id":22})"}}));
    EXPECT_EQ(navigator.opened, QStringList{QStringLiteral("record:22")});
    push.deliver({QStringLiteral("New lead"), QStringLiteral("Call back"), {}});
    // An ASSERT, because front() on an empty list further down would be undefined behaviour.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !platform.notifications().shown().isEmpty(); }));
    EXPECT_EQ(platform.notifications().shown().size(), 1);
    EXPECT_EQ(platform.notifications().shown().front().title, QStringLiteral("New lead"));
}

TEST_F(PushNotifications, NothingOpensBeforeTheNavigatorExists) {
    setNotificationNavigator(nullptr);
    handleNotificationClick(message({{"additional_data", R"({"service_id":7})"}}));
    // Getting here without a crash is the first half of the check.
    SUCCEED();
    // With the navigator back in place, an empty list shows that the earlier message was dropped
    // and not kept for later.
    setNotificationNavigator(&navigator);
    EXPECT_TRUE(navigator.opened.isEmpty());
}

TEST_F(PushNotifications, ShowsCompleteForegroundMessagesAndRoutesTheirTap) {
    // A missing body and an empty one are both incomplete, and a title alone shows nothing.
    onForegroundMessage({QStringLiteral("Title"), std::nullopt, {}});
    onForegroundMessage({QStringLiteral("Title"), QString(), {}});
    EXPECT_TRUE(platform.notifications().shown().isEmpty());

    const PushMessage complete{QStringLiteral("Deal"),
                               QStringLiteral("Signed"),
                               {{QStringLiteral("additional_data"), QStringLiteral(R"({"service_id":11})")}}};
    onForegroundMessage(complete);
    ASSERT_EQ(platform.notifications().shown().size(), 1);
    const platform::LocalNotification shown = platform.notifications().shown().front();
    // The id is the current time in whole seconds. The manual clock stands still between the two
    // calls, so the test can compute the same value.
    EXPECT_EQ(shown.id, QString::number(clock.now().toSecsSinceEpoch()));
    EXPECT_EQ(shown.title, QStringLiteral("Deal"));
    // The payload is empty, yet the tap below opens record 11. The routing data therefore has to
    // be kept on the app's side and not inside the notification.
    EXPECT_TRUE(shown.payload.isEmpty());

    platform.notifications().select(shown);
    EXPECT_EQ(navigator.opened, QStringList{QStringLiteral("record:11")});
}

}  // namespace

namespace {

// Uses a local HTTP server with one good image and one that answers 404, so the download and the
// writing to disk both really run.
TEST_F(PushNotifications, SavesTheImageTwiceBeforeShowingAndShowsNothingWhenItFails) {
    LoopbackServer images;
    images.start();
    images.respond("GET", QStringLiteral("/ok.png"), 200, QByteArray("PNGDATA"));
    images.respond("GET", QStringLiteral("/missing.png"), 404, QByteArray("no"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Must come before the first showNotification, which writes the images into this folder. The
    // temporary folder removes itself and its files when the test ends.
    setDocumentsFolder(folder.path());

    const PushMessage broken{
        QStringLiteral("T"),
        QStringLiteral("B"),
        {{QStringLiteral("image_url"), images.baseUrl() + QStringLiteral("/missing.png")}}};
    const auto failed = run(showNotification(5, broken));
    // A failed image fails the whole call. The title and body are not shown without their picture,
    // and the caller gets an error code to act on.
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.networkError().code(), QStringLiteral("notification_image_failed"));
    EXPECT_TRUE(platform.notifications().shown().isEmpty());

    const PushMessage pictured{QStringLiteral("T"),
                               QStringLiteral("B"),
                               {{QStringLiteral("image_url"), images.baseUrl() + QStringLiteral("/ok.png")}}};
    ASSERT_TRUE(run(showNotification(6, pictured)).ok());
    ASSERT_EQ(platform.notifications().shown().size(), 1);
    EXPECT_EQ(platform.notifications().shown().front().id, QStringLiteral("6"));
    // The same bytes are expected under two fixed names without an extension, whatever the image
    // was called on the server.
    for (const char* name : {"bigPicture", "largeIcon"}) {
        QFile saved(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(saved.readAll(), QByteArray("PNGDATA"));
    }
    images.stop();
}

}  // namespace
