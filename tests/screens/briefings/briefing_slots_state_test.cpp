// The weekly briefing schedule's state: upcoming and past split at load time in their orders, grouped by
// month, reminders handed every good load, and the failure's text kept until a later load succeeds.
#include "screens/briefings/briefing_home_card.h"
#include "screens/briefings/briefing_slots_state.h"
#include "networks/briefings/native_briefing_api.h"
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

namespace {

class HomeCardApi final : public NativeBriefingApi {
public:
    explicit HomeCardApi(std::optional<BriefingEvent> event)
        : NativeBriefingApi(QUrl(QStringLiteral("http://127.0.0.1/api/")), {}), m_event(std::move(event)) {}
    QCoro::Task<std::optional<BriefingEvent>> current() override { co_return m_event; }

private:
    std::optional<BriefingEvent> m_event;
};

}  // namespace

TEST(BriefingHomeCardState, NextOpenSlotOrTheAnnouncedBriefing) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const auto now = clock.now();
    auto cancelled = slotAt(now.addDays(1), QStringLiteral("off"));
    cancelled.status = QStringLiteral("cancelled");
    auto slots = std::make_shared<std::vector<BriefingSlotModel>>(std::vector<BriefingSlotModel>{
        slotAt(now.addDays(-1), QStringLiteral("past")), cancelled, slotAt(now.addDays(4), QStringLiteral("next"))});
    auto fail = std::make_shared<bool>(false);
    std::optional<BriefingEvent> event;
    bool mayRead = true;
    BriefingHomeCardState card([slots, fail] { return slotsFrom(slots, fail); },
                               [&event] { return std::make_unique<HomeCardApi>(event); }, [&mayRead] { return mayRead; });
    const auto load = [&card](BriefingExperienceMode mode) {
        QCoro::connect(card.load(mode), &card, [] {});
        QCoreApplication::processEvents();
    };
    load(BriefingExperienceMode::legacy);
    ASSERT_TRUE(card.slot());
    EXPECT_EQ(card.slot()->id, QStringLiteral("next"));

    // Native: an announced briefing becomes the card's slot in Dubai time; an ended one shows nothing.
    BriefingEvent announced;
    announced.id = QStringLiteral("e1");
    announced.title = QStringLiteral("Market briefing");
    announced.status = QStringLiteral("scheduled");
    announced.startsAt = QDateTime(QDate(2024, 3, 4), QTime(20, 30), Qt::UTC);
    event = announced;
    load(BriefingExperienceMode::native);
    ASSERT_TRUE(card.slot());
    EXPECT_EQ(card.slot()->date, QStringLiteral("2024-03-05"));
    EXPECT_EQ(card.slot()->startTime, QStringLiteral("00:30"));
    EXPECT_FALSE(card.liveNow());
    announced.endsAt = now.addDays(-1);
    event = announced;
    load(BriefingExperienceMode::native);
    EXPECT_FALSE(card.slot());

    *fail = true;
    load(BriefingExperienceMode::legacy);
    EXPECT_TRUE(card.failed());
    card.poll(BriefingExperienceMode::native, true, true);
    EXPECT_TRUE(card.polling());
    card.poll(BriefingExperienceMode::native, false, true);
    EXPECT_FALSE(card.polling()) << "a hidden card runs no timer";
    card.poll(BriefingExperienceMode::legacy, true, true);
    EXPECT_FALSE(card.polling()) << "the legacy experience has no timer";
}
