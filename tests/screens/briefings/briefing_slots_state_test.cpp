// The weekly briefing schedule's state: upcoming and past split at load time in their orders, grouped by
// month, reminders handed every good load, and the failure's text kept until a later load succeeds.
#include "screens/briefings/briefing_home_card.h"
#include "screens/briefings/briefing_slots_state.h"
#include "networks/briefings/native_briefing_api.h"
#include "networks/zelto_network_exception.h"
#include "support/manual_clock.h"
#include "support/test_gate.h"

#include <QCoro/QCoroFuture>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Drives the schedule state, the home card's state and their fixed look rules with loaders that
// the tests script, so no server takes part. A loader shares its slots and its failure flag with
// the test through shared pointers, which lets the test change what the next load gets after the
// state is built. QCoro::connect starts a load, pumping the event loop lets it finish, and the
// results are read after that. Where a state is loaded, a ManualClock is installed first, so the
// split into upcoming and past does not depend on the day of the run.
QCoro::Task<std::vector<BriefingSlotModel>> slotsFrom(std::shared_ptr<std::vector<BriefingSlotModel>> slots,
                                                      std::shared_ptr<bool> fail) {
    // Read when the load runs, not when the state is built, so one state can be made to succeed,
    // fail and succeed again. The throw is kept in the task and comes out where the task is
    // awaited.
    if (*fail) {
        throw ZeltoNetworkException(QStringLiteral("service_unavailable"),
                                    QStringLiteral("Weekly Briefings is temporarily unavailable. Please try again shortly."), 503);
    }
    co_return *slots;
}

// Sets just what the split and the status check need; the other fields keep their defaults. A test
// that needs another status changes the returned slot.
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
    // The slots are out of order on purpose, at -40, +9, -2, +1 and 0 days, so the order seen
    // later must come from the state and not from the loader.
    auto slots = std::make_shared<std::vector<BriefingSlotModel>>(std::vector<BriefingSlotModel>{
        slotAt(now.addDays(-40), QStringLiteral("old")), slotAt(now.addDays(9), QStringLiteral("later")),
        slotAt(now.addDays(-2), QStringLiteral("recent")), slotAt(now.addDays(1), QStringLiteral("soon")),
        slotAt(now, QStringLiteral("starting"))});
    auto fail = std::make_shared<bool>(false);
    int planned = 0;
    // The second callback stands for the reminder planner. It adds up the slots it is handed over
    // the loads, and asks `shown` at once, which must be true while the state is alive.
    BriefingSlotsState state([slots, fail] { return slotsFrom(slots, fail); },
                             [&planned](const std::vector<BriefingSlotModel>& all, std::function<bool()> shown) {
                                 planned += static_cast<int>(all.size());
                                 EXPECT_TRUE(shown());
                             });
    QCoro::connect(state.load(), &state, [] {});
    QCoreApplication::processEvents();
    // Upcoming runs from the nearest on (+1, then +9 days), past from the latest back (0, -2, then
    // -40 days).
    ASSERT_EQ(state.upcoming().size(), 2U);
    EXPECT_EQ(state.upcoming()[0].id, QStringLiteral("soon"));
    EXPECT_EQ(state.upcoming()[1].id, QStringLiteral("later"));
    ASSERT_EQ(state.past().size(), 3U);
    EXPECT_EQ(state.past()[0].id, QStringLiteral("starting")) << "a start at load time is past";
    EXPECT_EQ(state.past()[2].id, QStringLiteral("old"));
    EXPECT_EQ(planned, 2) << "reminders are planned for the upcoming slots only";
    // The three past slots are 0, 2 and 40 days back. They fall into three months because the
    // clock stands at the very start of March: two days earlier is February and forty days earlier
    // is January. A clock set later in the month would merge groups and change the count.
    EXPECT_EQ(BriefingSlotsState::groupByMonth(state.past(), now).size(), 3U) << "March, February, January";

    *fail = true;
    QCoro::connect(state.load(), &state, [] {});
    QCoreApplication::processEvents();
    // The text shown is the exception's message, not its code or the 503.
    EXPECT_EQ(state.error(), QStringLiteral("Weekly Briefings is temporarily unavailable. Please try again shortly."));
    EXPECT_EQ(planned, 2) << "a failed load plans nothing";
    *fail = false;
    QCoro::connect(state.load(), &state, [] {});
    QCoreApplication::processEvents();
    EXPECT_FALSE(state.error());
}

namespace {

// Answers current() from a stored event, so the address given to the base class is not used by
// that call. The event is copied when the object is made; a later change to the test's own
// variable does not reach an object that already exists.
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
    // Stands at +1 day, nearer than "next" at +4, so the card finds "next" only if it passes over
    // cancelled slots as well as past ones.
    auto cancelled = slotAt(now.addDays(1), QStringLiteral("off"));
    cancelled.status = QStringLiteral("cancelled");
    auto slots = std::make_shared<std::vector<BriefingSlotModel>>(std::vector<BriefingSlotModel>{
        slotAt(now.addDays(-1), QStringLiteral("past")), cancelled, slotAt(now.addDays(4), QStringLiteral("next"))});
    auto fail = std::make_shared<bool>(false);
    std::optional<BriefingEvent> event;
    bool mayRead = true;
    // The second callback makes an API object from the event's value at that moment. This is how
    // the test's later changes to `event` reach the following native load.
    BriefingHomeCardState card([slots, fail] { return slotsFrom(slots, fail); },
                               [&event] { return std::make_unique<HomeCardApi>(event); }, [&mayRead] { return mayRead; });
    // Starts the load and pumps once, so the lines after a call to it read a finished result.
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
    // Dubai is four hours ahead of UTC, so 20:30 on 4 March becomes 00:30 on 5 March. The time is
    // chosen to cross midnight: a card that converted the hour but kept the UTC date would fail.
    announced.startsAt = QDateTime(QDate(2024, 3, 4), QTime(20, 30), Qt::UTC);
    event = announced;
    load(BriefingExperienceMode::native);
    ASSERT_TRUE(card.slot());
    EXPECT_EQ(card.slot()->date, QStringLiteral("2024-03-05"));
    EXPECT_EQ(card.slot()->startTime, QStringLiteral("00:30"));
    EXPECT_FALSE(card.liveNow());
    // The status still says "scheduled", so it is the end time before now that takes the briefing
    // off the card.
    announced.endsAt = now.addDays(-1);
    event = announced;
    load(BriefingExperienceMode::native);
    EXPECT_FALSE(card.slot());

    *fail = true;
    load(BriefingExperienceMode::legacy);
    EXPECT_TRUE(card.failed());
    // The three calls change one thing at a time: this one starts the timer, the next differs in
    // its second argument, and the last has this call's flags with the legacy mode. Each result
    // also shows that poll() can stop a timer as well as start it.
    card.poll(BriefingExperienceMode::native, true, true);
    EXPECT_TRUE(card.polling());
    card.poll(BriefingExperienceMode::native, false, true);
    EXPECT_FALSE(card.polling()) << "a hidden card runs no timer";
    card.poll(BriefingExperienceMode::legacy, true, true);
    EXPECT_FALSE(card.polling()) << "the legacy experience has no timer";
}

namespace {

// Each load takes the next of `answers` (none: a failure) once its gate opens.
struct HeldLoads {
    // Answers and gates are matched by index: load number n waits for gates[n] and then gives
    // answers[n]. Both lists must be filled before the load that uses them starts.
    std::vector<std::optional<std::vector<BriefingSlotModel>>> answers;
    std::vector<std::shared_ptr<TestGate>> gates;
    // The index for the next load to take, and so also the number of loads started, which a test
    // can compare.
    std::size_t next = 0;
};

QCoro::Task<std::vector<BriefingSlotModel>> heldAnswer(std::shared_ptr<HeldLoads> loads) {
    // The index is taken before the first wait. Loads that overlap therefore keep their own
    // answers even when the gates open in another order than the loads began.
    const std::size_t mine = loads->next++;
    // Uses at(), so a load beyond the scripted ones throws instead of reading past the end. The
    // local copy keeps the gate alive while the coroutine waits on it.
    auto gate = loads->gates.at(mine);
    co_await gate->opened();
    if (!loads->answers.at(mine)) {
        throw ZeltoNetworkException(QStringLiteral("service_unavailable"), QStringLiteral("Down"), 503);
    }
    co_return *loads->answers.at(mine);
}

}  // namespace

// Every load shows the loading view at once and clears the failure; two loads that overlap both apply
// their answers, so the one answered last decides, and the first to finish already ends the loading.
TEST(BriefingSlotsState, EveryLoadShowsLoadingAndOfOverlappingLoadsTheLastAnswerDecides) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const auto now = clock.now();
    auto loads = std::make_shared<HeldLoads>();
    // The three answers can be told apart by their sizes: a failure, then one upcoming slot, then
    // one upcoming and one past slot.
    loads->answers = {std::nullopt,
                      std::vector<BriefingSlotModel>{slotAt(now.addDays(1), QStringLiteral("a"))},
                      std::vector<BriefingSlotModel>{slotAt(now.addDays(2), QStringLiteral("b")), slotAt(now.addDays(-2), QStringLiteral("c"))}};
    for (int i = 0; i < 3; ++i) {
        loads->gates.push_back(std::make_shared<TestGate>());
    }
    std::vector<std::size_t> plans;
    BriefingSlotsState state([loads] { return heldAnswer(loads); },
                             [&plans](const std::vector<BriefingSlotModel>& upcoming, std::function<bool()>) { plans.push_back(upcoming.size()); });
    QCoro::connect(state.load(), &state, [] {});
    loads->gates[0]->open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(state.error());
    EXPECT_FALSE(state.loading());

    QCoro::connect(state.load(), &state, [] {});  // Retry
    // Read before any pumping, so the state must have set loading and dropped the error before the
    // load first waits.
    EXPECT_TRUE(state.loading());
    EXPECT_FALSE(state.error()) << "Retry clears the failure as it starts";
    QCoro::connect(state.load(), &state, [] {});  // Refresh while it runs: not joined
    // Counts the failed load and the two now waiting; a joined refresh would have left it at 2.
    EXPECT_EQ(loads->next, 3U);
    // The third load is answered before the second, so the order of the answers is the reverse of
    // the order of the starts.
    loads->gates[2]->open();
    QCoreApplication::processEvents();
    EXPECT_FALSE(state.loading()) << "the first answer to arrive ends the loading";
    EXPECT_EQ(state.upcoming().size(), 1U);
    EXPECT_EQ(state.past().size(), 1U);
    loads->gates[1]->open();
    QCoreApplication::processEvents();
    ASSERT_EQ(state.upcoming().size(), 1U);
    EXPECT_EQ(state.upcoming()[0].id, QStringLiteral("a")) << "the answer that came last decides";
    // Slot "c" from the earlier answer is gone, which shows that an answer replaces the lists and
    // is not merged into them.
    EXPECT_TRUE(state.past().empty());
    // One entry for each of the two good answers, in both cases with one upcoming slot. The failed
    // load adds no entry, and the answer overtaken in order is still planned.
    EXPECT_EQ(plans, (std::vector<std::size_t>{1, 1}));
}

TEST(BriefingSlotsState, CountdownsAndLayoutRules) {
    const QDateTime now(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    // The rows stand at the edges of the rules. Exactly 48 hours is "In 2d" and a minute less is
    // "Tomorrow"; exactly 24 hours is still "Tomorrow" and a minute less is "In 23h", since hours
    // are cut and not rounded. Thirty seconds holds no whole minute and reads "Now", as does a
    // start already past. The colour changes at the same 24 hours as the label.
    const struct {
        qint64 seconds;
        const char* label;
        quint32 colour;
    } cases[] = {{48 * 3600, "In 2d", 0xFF4ADE80},          {47 * 3600 + 59 * 60, "Tomorrow", 0xFF4ADE80},
                 {24 * 3600, "Tomorrow", 0xFF4ADE80},       {23 * 3600 + 59 * 60, "In 23h", 0xFFFF5200},
                 {59 * 60, "In 59m", 0xFFFF5200},           {30, "Now", 0xFFFF5200},
                 {-3600, "Now", 0xFFFF5200}};
    for (const auto& c : cases) {
        const auto start = now.addSecs(c.seconds);
        EXPECT_EQ(BriefingSlotsState::countdownLabel(start, now), QString::fromLatin1(c.label)) << c.seconds;
        EXPECT_EQ(BriefingSlotsState::countdownColor(start, now).rgba(), c.colour) << c.seconds;
    }
    // The limit itself counts as wide: 1099 is not, 1100 is.
    EXPECT_FALSE(BriefingSlotsState::isWide(false, 1099));
    EXPECT_TRUE(BriefingSlotsState::isWide(false, 1100));
    EXPECT_TRUE(BriefingSlotsState::isWide(true, 400)) << "a section root is wide at any width";
}

// The home card's mini chips: the mode chip's icon, text and colour by experience and Zoom link, the
// countdown's bell or clock and its colour, and when the countdown goes under the host line.
TEST(BriefingHomeCardLook, ModeAndCountdownChipsAndTheCountdownsPlace) {
    // Two slots that differ only in the join link; without one the chip reads "In-person".
    BriefingSlotModel zoom;
    zoom.zoomJoinUrl = QStringLiteral("https://zoom.example/j/1");
    const BriefingSlotModel inPerson;
    struct Case {
        const BriefingSlotModel* slot;
        bool native;
        bool live;
        const char* text;
        const char* icon;
        quint32 colour;
    };
    // The native rows use the slot without a link and still do not read "In-person", so the native
    // flag comes before the link. Within native, the live flag changes the text but neither the
    // icon nor the colour.
    const Case cases[] = {
        {&zoom, false, false, "Zoom ready", "video_camera_front", 0xFF2D8CFF},
        {&inPerson, false, false, "In-person", "location_on", 0xFFFF5A1F},
        {&inPerson, true, true, "Live now", "sensors", 0xFFFF5A1F},
        {&inPerson, true, false, "Private stream", "sensors", 0xFFFF5A1F},
    };
    for (const Case& one : cases) {
        const auto look = briefing_home_card::modeChip(*one.slot, one.native, one.live);
        EXPECT_EQ(look.text, QString::fromUtf8(one.text));
        EXPECT_EQ(look.icon, QString::fromUtf8(one.icon));
        EXPECT_EQ(look.colour, QColor::fromRgba(one.colour)) << one.text;
    }
    const auto urgent = briefing_home_card::countdownChip(QStringLiteral("In 23h"), true);
    EXPECT_EQ(urgent.icon, QStringLiteral("notifications_active"));
    EXPECT_EQ(urgent.colour, QColor::fromRgba(0xFFFF5200));
    const auto calm = briefing_home_card::countdownChip(QStringLiteral("Tomorrow"), false);
    EXPECT_EQ(calm.icon, QStringLiteral("schedule"));
    EXPECT_EQ(calm.colour, QColor::fromRgba(0xFF4ADE80));
    // Two conditions must hold together: the width is under 340 and the text scale is above 16/12.
    // At 1.5, 339 passes and 340 does not; at 300, neither 16/12 itself nor 1.0 is enough. The
    // scale must be compared strictly, or the exact 16/12 would move the countdown down.
    EXPECT_TRUE(briefing_home_card::countdownBelow(339, 1.5));
    EXPECT_FALSE(briefing_home_card::countdownBelow(340, 1.5));
    EXPECT_FALSE(briefing_home_card::countdownBelow(300, 16.0 / 12.0)) << "12 turned into exactly 16 stays beside";
    EXPECT_FALSE(briefing_home_card::countdownBelow(300, 1.0));
}
