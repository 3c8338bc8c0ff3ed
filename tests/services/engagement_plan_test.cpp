// Planned local notifications: ids, the scheduled set and its record, the push switch and taps.
#include "engagement_test_support.h"
#include "support/fakes/recording_services.h"

using namespace engagement_test;

namespace {

using EngagementPlan = EngagementFixture;

// The middle part names the owner: "anon" while signed out, the user id otherwise, as in the
// sign-out check of the last test.
const QString kRecord = QStringLiteral("zelto_engagement_anon_scheduled_pushes");

// The platform takes ids as decimal text, while the record stores the same id as a JSON number.
QString idOf(const char* key) {
    return QString::number(ZeltoEngagementService::_notificationId(QString::fromLatin1(key)));
}

TEST(EngagementNotificationId, HashesTheKeyIntoItsOwnRange) {
    // The ids fit a hash that multiplies by 31, adds each character and keeps 31 bits; its
    // remainder by 100000 is added to 730000. "abc" gives 96354 and so 826354. Cancelling relies
    // on these ids, so a changed hash would no longer match notifications scheduled earlier.
    const std::pair<const char*, int> cases[] = {{"new_user_30m", 790859}, {"abc", 826354}, {"", 730000}};
    for (const auto& [key, id] : cases) {
        EXPECT_EQ(ZeltoEngagementService::_notificationId(QString::fromLatin1(key)), id) << key;
    }
    // Long keys wrap inside 31 bits and stay in 730000..829999.
    const int longId = ZeltoEngagementService::_notificationId(QString(500, u'z'));
    EXPECT_GE(longId, 730000);
    EXPECT_LE(longId, 829999);
}

TEST_F(EngagementPlan, FirstSignedOutOpeningSchedulesSixAndTheSecondDropsTheThirtyMinuteOne) {
    clock.setNow(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    // Initializing counts as the first opening, so no separate trackAppOpened call is needed here.
    ASSERT_TRUE(run(service().initialize()).ok());

    const QStringList keys{"new_user_30m", "new_user_4h",    "new_user_10h",
                           "active_day_2", "inactive_day_3", "inactive_day_7"};
    const boost::json::array record =
        parse(platform.preferences().getText(kRecord).value_or(QString()).toUtf8()).as_array();
    // Stops the test on a wrong size, since the loop below indexes six entries. The record is
    // expected in the order of the key list.
    ASSERT_EQ(record.size(), 6u);
    QStringList pending;
    for (qsizetype index = 0; index < keys.size(); ++index) {
        const auto& entry = record[static_cast<std::size_t>(index)].as_object();
        EXPECT_EQ(entry.at("key").as_string(), keys[index].toStdString());
        EXPECT_EQ(entry.at("id").as_int64(), idOf(keys[index].toLatin1().constData()).toLongLong());
        pending.append(idOf(keys[index].toLatin1().constData()));
    }
    // The opening at 09:00 plus 30 minutes, written as local time without a zone suffix.
    EXPECT_EQ(record[0].at("scheduled_at").as_string(), "2025-03-01T09:30:00.000");
    // The expected ids are sorted as text to match the pending list. All of them have six digits,
    // so this is also their numeric order.
    pending.sort();
    EXPECT_EQ(platform.notifications().pendingIds(), pending);

    const auto first = platform.notifications().pending(idOf("new_user_30m"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->title, QStringLiteral("ZELTO AI"));
    EXPECT_EQ(first->body, QStringLiteral("You're in 👋 ZELTO is ready when you are"));
    EXPECT_EQ(first->at.timeZone().id(), QByteArrayLiteral("Asia/Dubai"));
    // QDateTime compares moments, not clock faces, so this local 09:30 equals the planned time
    // only where the local offset is the same as in Asia/Dubai.
    EXPECT_EQ(first->at, QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
    // Parsed before comparing, so the order of the members in the payload doesn't matter.
    EXPECT_EQ(
        parse(first->payload.toUtf8()),
        (boost::json::object{{"type", "zelto_engagement"}, {"key", "new_user_30m"}, {"route", "home"}}));

    // It is now 09:10, still 20 minutes before the notification is due. It goes because of the
    // second opening, not because its time has passed.
    clock.advance(10min);
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_resumed"))).ok());
    EXPECT_FALSE(platform.notifications().pendingIds().contains(idOf("new_user_30m")));
    EXPECT_TRUE(platform.notifications().pendingIds().contains(idOf("new_user_4h")));
}

TEST_F(EngagementPlan, SkipsEntriesLessThanAMinuteAhead) {
    // First opened 29 min 1 s ago: "new_user_30m" is due in 59 s.
    const QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(9, 29));
    clock.setNow(now);
    const qint64 firstMs = now.addSecs(-(29 * 60 + 1)).toMSecsSinceEpoch();
    ASSERT_TRUE(
        platform.preferences().setInt(QStringLiteral("zelto_engagement_anon_first_open_ms"), firstMs));
    ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("zelto_engagement_anon_open_count"), 0));
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_launch"))).ok());
    // Open count is 1 now, so the key itself is not skipped; only its time is.
    EXPECT_FALSE(platform.notifications().pendingIds().contains(idOf("new_user_30m")));

    // Due in 61 s: scheduled.
    service().resetForTests();
    ASSERT_TRUE(
        platform.preferences().setInt(QStringLiteral("zelto_engagement_anon_first_open_ms"), firstMs + 2000));
    // Back to 0, because the opening above raised the count and a second opening would drop the
    // key whatever its time.
    ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("zelto_engagement_anon_open_count"), 0));
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_launch"))).ok());
    EXPECT_TRUE(platform.notifications().pendingIds().contains(idOf("new_user_30m")));
}

TEST_F(EngagementPlan, PushSwitchOffAndAnUnreadableIdEmptyTheRecordAndScheduleNothing) {
    // Its id lies in the planned range and is also listed in the record below, so it would be
    // cancelled if that record were followed.
    platform::LocalNotification other{QStringLiteral("730001"), QStringLiteral("t"), QStringLiteral("b"),
                                      clock.now().addDays(1), QString()};
    ASSERT_TRUE(platform.notifications().schedule(other));
    // The first entry holds its id as text instead of a number. The readable 730001 after it isn't
    // cancelled either and stays pending, yet the record is still replaced by an empty list.
    ASSERT_TRUE(platform.preferences().setText(
        kRecord, QStringLiteral(R"([{"key":"x","id":"790859"},{"key":"y","id":730001}])")));
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("IS_SUBSCRIBED_FOR_PUSH_NOTIFICATION"), false));

    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_launch"))).ok());

    EXPECT_EQ(platform.preferences().getText(kRecord), QStringLiteral("[]"));
    EXPECT_EQ(platform.notifications().pendingIds(), QStringList{QStringLiteral("730001")});
}

TEST_F(EngagementPlan, ATapOnAPlannedNotificationQueuesOneThrottledEventAndOpensNothing) {
    signIn(7);
    ASSERT_TRUE(run(service().initialize()).ok());
    settle();
    const auto planned = platform.notifications().pending(idOf("subscriber_day_1"));
    ASSERT_TRUE(planned.has_value());

    platform.notifications().select(*planned);
    ASSERT_TRUE(network_tests::pumpUntil([this] { return countSent("notification_opened") == 1; }));
    // The same notification again right away: the throttle has to swallow this one. The tap after
    // it carries another payload type and must not count at all.
    platform.notifications().select(*planned);
    platform.notifications().select({QStringLiteral("1"), {}, {}, {}, QStringLiteral(R"({"type":"other"})")});
    // Gives a surplus event time to arrive, as the pump above returned at the first one.
    settle();
    EXPECT_EQ(countSent("notification_opened"), 1);

    // Sign-out cancels the leaving user's set.
    ASSERT_TRUE(run(service().resetForLogout()).ok());
    EXPECT_FALSE(platform.notifications().pending(idOf("subscriber_day_1")).has_value());
    // The record is emptied under the id of the user who left, so the service has to use that id
    // even though the sign-out is under way.
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("zelto_engagement_7_scheduled_pushes")),
              QStringLiteral("[]"));
}

}  // namespace
