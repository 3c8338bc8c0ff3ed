// The weekly briefing schedule's state: upcoming and past split at load time in their orders, grouped by
// month, reminders handed every good load, and the failure's text kept until a later load succeeds.
#include "screens/briefings/briefing_slots_state.h"
#include "networks/zelto_network_exception.h"
#include "support/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QCoro::Task<std::vector<BriefingSlotModel>> slotsFrom(std::shared_ptr<std::vector<BriefingSlotModel>> slots,
                                                      std::shared_ptr<bool> fail) {
    if (*fail) {
        throw ZeltoNetworkException(QStringLiteral("service_unavailable"),
                                    QStringLiteral("Weekly Briefings is temporarily unavailable. Please try again shortly."), 503);
    }
    co_return *slots;
}

BriefingSlotModel slotAt(const QDateTime& start, const QString& id) {
    BriefingSlotModel slot;
    slot.id = id;
    slot.startsAt = start;
    slot.status = QStringLiteral("booked");
    return slot;
}

}  // namespace

TEST(BriefingSlotsState, SplitsGroupsPlansAndKeepsTheFailure) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const auto now = clock.now();
    auto slots = std::make_shared<std::vector<BriefingSlotModel>>(std::vector<BriefingSlotModel>{
        slotAt(now.addDays(-40), QStringLiteral("old")), slotAt(now.addDays(9), QStringLiteral("later")),
        slotAt(now.addDays(-2), QStringLiteral("recent")), slotAt(now.addDays(1), QStringLiteral("soon")),
        slotAt(now, QStringLiteral("starting"))});
    auto fail = std::make_shared<bool>(false);
    int planned = 0;
    BriefingSlotsState state([slots, fail] { return slotsFrom(slots, fail); },
                             [&planned](const std::vector<BriefingSlotModel>& all, std::function<bool()> shown) {
                                 planned += static_cast<int>(all.size());
                                 EXPECT_TRUE(shown());
                             });
    QCoro::connect(state.load(), &state, [] {});
    QCoreApplication::processEvents();
    ASSERT_EQ(state.upcoming().size(), 2U);
    EXPECT_EQ(state.upcoming()[0].id, QStringLiteral("soon"));
    EXPECT_EQ(state.upcoming()[1].id, QStringLiteral("later"));
    ASSERT_EQ(state.past().size(), 3U);
    EXPECT_EQ(state.past()[0].id, QStringLiteral("starting")) << "a start at load time is past";
    EXPECT_EQ(state.past()[2].id, QStringLiteral("old"));
    EXPECT_EQ(planned, 5);
    EXPECT_EQ(BriefingSlotsState::groupByMonth(state.past(), now).size(), 3U) << "March, February, January";

    *fail = true;
    QCoro::connect(state.load(), &state, [] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(state.error(), QStringLiteral("Weekly Briefings is temporarily unavailable. Please try again shortly."));
    EXPECT_EQ(planned, 5) << "a failed load plans nothing";
    *fail = false;
    QCoro::connect(state.load(), &state, [] {});
    QCoreApplication::processEvents();
    EXPECT_FALSE(state.error());
}
