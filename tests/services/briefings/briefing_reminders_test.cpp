// Reminders a day before each upcoming weekly briefing: which slots get one and in which id, their text,
// withdrawing the block in one pass without touching other ids, and a caller that goes away.
#include "platform/platform_services.h"
#include "services/briefings/briefing_reminders.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/recording_services.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The title is fixed because the reminder title is built from it; the id comes back as the
// reminder's payload, which is how the tests tell slots apart.
BriefingSlotModel slotAt(const QDateTime& start, const QString& id, const QString& status = QStringLiteral("open")) {
    BriefingSlotModel slot;
    slot.id = id;
    slot.startsAt = start;
    slot.status = status;
    slot.title = QStringLiteral("Market update");
    return slot;
}

class BriefingRemindersTest : public ::testing::Test {
protected:
    // The registry is global and points into this fixture's platform, so the destructor has to
    // clear it before that member is destroyed.
    BriefingRemindersTest() : m_clockOverride(clock) { platform_services::setRegistry(&platform.registry()); }
    ~BriefingRemindersTest() override { platform_services::setRegistry(nullptr); }

    // The active callback is asked while reminders are being planned; the default never withdraws.
    // Events are processed once so that the outcome can be read on return.
    void schedule(std::vector<BriefingSlotModel> slots, std::function<bool()> active = [] { return true; }) {
        QCoro::connect(BriefingSlotNotificationService::scheduleAll(std::move(slots), std::move(active)),
                       QCoreApplication::instance(), [] {});
        QCoreApplication::processEvents();
    }
    QStringList pending() { return platform.notifications().pendingIds(); }

    ManualClock clock;
    fakes::FakePlatform platform;

private:
    // Declared after the clock it refers to, so it is built later and destroyed earlier.
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(BriefingRemindersTest, PlansTheUpcomingSlotsInOrderFromThreeThousand) {
    const auto now = clock.now();
    // The input is out of order on purpose. "soon" starts in 12 hours, so its reminder would fall
    // 12 hours in the past, and "off" is cancelled; that leaves "two" and "five".
    schedule({slotAt(now.addDays(5), QStringLiteral("five")), slotAt(now.addDays(2), QStringLiteral("two")),
              slotAt(now.addSecs(12 * 3600), QStringLiteral("soon")),
              slotAt(now.addDays(3), QStringLiteral("off"), QStringLiteral("cancelled"))});
    // Ids follow start time, not input order: "two" gets 3000 and "five" gets 3001.
    EXPECT_EQ(pending(), QStringList({QStringLiteral("3000"), QStringLiteral("3001")}));
    const auto& planned = platform.notifications().scheduled();
    ASSERT_EQ(planned.size(), 2);
    EXPECT_EQ(planned[0].payload, QStringLiteral("two"));
    // The slot starts at now + 2 days, and a day earlier is now + 1 day.
    EXPECT_EQ(planned[0].at, now.addDays(1));
    EXPECT_EQ(planned[0].title, QStringLiteral("Briefing Tomorrow: Market update"));
    EXPECT_EQ(planned[1].payload, QStringLiteral("five"));
}

TEST_F(BriefingRemindersTest, AThousandEarliestOfTwelveHundredAndOtherIdsUntouched) {
    // Id 42 lies outside the block that starts at 3000 and must survive both the rescheduling and
    // the withdrawal below.
    ASSERT_TRUE(platform.notifications().schedule({QStringLiteral("42"), QStringLiteral("Usage"), {}, clock.now().addDays(9), {}}));
    std::vector<BriefingSlotModel> slots;
    // Built latest first: slot n starts n minutes after the two-day mark. The thousand earliest
    // are therefore 1 to 1000, which take ids 3000 to 3999, while 1001 to 1200 get none.
    for (int index = 1200; index > 0; --index) {
        slots.push_back(slotAt(clock.now().addDays(2).addSecs(index * 60), QString::number(index)));
    }
    schedule(slots);
    // The 1000 reminders of the block plus id 42.
    EXPECT_EQ(pending().size(), 1001);
    EXPECT_TRUE(pending().contains(QStringLiteral("3999")));
    EXPECT_FALSE(pending().contains(QStringLiteral("4000")));
    EXPECT_EQ(platform.notifications().scheduled().back().payload, QStringLiteral("1000"));

    // Scheduling replaces the whole block: 3000 now belongs to the new slot, and 3001 to 3999 from
    // the previous run must be gone.
    schedule({slotAt(clock.now().addDays(4), QStringLiteral("only"))});
    EXPECT_EQ(pending(), QStringList({QStringLiteral("3000"), QStringLiteral("42")}));
    QCoro::connect(BriefingSlotNotificationService::cancelQuietly(), QCoreApplication::instance(), [] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(pending(), QStringList({QStringLiteral("42")}));
}

TEST_F(BriefingRemindersTest, ACallerThatGoesAwayLeavesNothingOfItsOwn) {
    int asked = 0;
    // The callback answers true, true, then false at the third question, by which time the first
    // reminder has been planned.
    schedule({slotAt(clock.now().addDays(2), QStringLiteral("a")), slotAt(clock.now().addDays(3), QStringLiteral("b"))},
             [&asked] { return ++asked < 3; });
    EXPECT_TRUE(pending().isEmpty()) << "the reminder planned just before is cancelled again";
    // The fake's scheduled() list still holds the reminder after its cancellation, which shows
    // that "a" was planned and then withdrawn, and that "b" was never planned.
    EXPECT_EQ(platform.notifications().scheduled().size(), 1);
}

TEST_F(BriefingRemindersTest, BodyLines) {
    const auto now = clock.now();
    // Half past midnight checks that hour 0 is written as 12 AM. Host and developer are both
    // "Sara", so the developer line is left out.
    auto slot = slotAt(QDateTime(QDate(2026, 3, 3), QTime(0, 30)), QStringLiteral("x"));
    slot.bookedByName = QStringLiteral("Sara");
    slot.developer = QStringLiteral("Sara");
    EXPECT_EQ(briefing_reminders::body(slot, now), QStringLiteral("Date: Tue, 3 Mar 2026 at 12:30 AM\nHost: Sara"));
    // The comparison with the host is case-sensitive: "sara" differs from "Sara" and gets its own
    // line.
    slot.developer = QStringLiteral("sara");
    slot.bookedForMemberName = QStringLiteral("Omar");
    slot.zoomJoinUrl = QStringLiteral("https://zoom.example/j/1");
    EXPECT_EQ(briefing_reminders::body(slot, now),
              QStringLiteral("Date: Tue, 3 Mar 2026 at 12:30 AM\nHost: Sara\nDeveloper: sara\nMember: Omar\n"
                             "Zoom link available - tap to view"));
    // The hour has no leading zero but the minute does, and noon below is 12 PM, not 0 PM.
    EXPECT_EQ(briefing_reminders::formatDate(QDateTime(QDate(2026, 3, 2), QTime(9, 5))),
              QStringLiteral("Mon, 2 Mar 2026 at 9:05 AM"));
    EXPECT_EQ(briefing_reminders::formatDate(QDateTime(QDate(2026, 3, 2), QTime(12, 0))),
              QStringLiteral("Mon, 2 Mar 2026 at 12:00 PM"));
}
