// The mobile home's state: the refresh spacing and joining, what a refresh loads in each mode, failures
// that keep the data, the side loads shown as failed, the how-to card and opening a lead alert.
#include "screens/home/mobile/provider_home_state.h"
#include "screens/home/mobile/home_card_texts.h"

#include "home_test_support.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using home_test::FakeHome;
using provider_home::Form;
using provider_home::LoadStatus;

namespace {

// Sets the booking total alone, as a mark by which a test can tell which answer the state is
// showing.
DashboardResponse dashboardWithBooking(std::int64_t total) {
    DashboardResponse answer;
    answer.totalBooking = total;
    return answer;
}

struct SpacingCase {
    const char* name;
    // When the first refresh's requests are answered (none: still running at the second request).
    std::optional<std::chrono::milliseconds> firstEndsAt;
    // Counted from the start of the first refresh, not from its end, and not earlier than
    // firstEndsAt, because the test advances the clock by the difference.
    std::chrono::milliseconds secondAt;
    bool secondForced;
    // When the second refresh's dashboard request goes out (none: it joined the first).
    std::optional<std::chrono::milliseconds> secondStartsAt;
};

class RefreshSpacing : public ::testing::TestWithParam<SpacingCase> {};

// Starts one refresh at time 0, asks for a second at secondAt and checks, from the dashboard
// requests the fake recorded, whether the second started its own or joined the first.
TEST_P(RefreshSpacing, StartsFiveSecondsApartAndJoinsARunningRefresh) {
    const SpacingCase& c = GetParam();
    FakeHome fake;
    ProviderHomeState state(false, Form::main, fake.collaborators());
    state.start();
    EXPECT_TRUE(fake.dashboards.empty()) << "the first refresh waits for the next turn of the event loop";
    fake.clock.runDue();
    ASSERT_EQ(fake.dashboards.size(), 1U);
    EXPECT_EQ(fake.dashboards[0].at, 0ms);

    bool secondDone = false;
    const auto secondRequest = [&] {
        auto* done = &secondDone;
        // Runs init() to its end without waiting for it here; the outcome is thrown away and the
        // flag alone tells that init() returned. The lambda takes its values as parameters, not
        // captures, because parameters are copied into the coroutine's frame while captures would
        // die with the temporary lambda.
        SharedOutcome<void>::settleFrom(
            std::make_shared<SharedOutcome<void>>(),
            [](ProviderHomeState* s, bool force, bool* flag) -> QCoro::Task<void> {
                co_await s->init(force);
                *flag = true;
            }(&state, c.secondForced, done));
    };
    if (c.firstEndsAt) {
        fake.clock.advance(*c.firstEndsAt);
        fake.answerAll();
        EXPECT_FALSE(state.refreshGate().isPending());
        fake.clock.advance(c.secondAt - *c.firstEndsAt);
    } else {
        fake.clock.advance(c.secondAt);
    }
    secondRequest();
    // Ten seconds is longer than the spacing, so a waiting refresh has started by now, and a
    // missing second request means that the call joined.
    fake.clock.advance(10s);
    if (c.secondStartsAt) {
        ASSERT_EQ(fake.dashboards.size(), 2U);
        EXPECT_EQ(fake.dashboards[1].at, *c.secondStartsAt);
        EXPECT_EQ(fake.dashboards[1].force, c.secondForced);
        // The second request has gone out but has no answer yet, so its init() must still be
        // waiting. answerAll() then lets it finish.
        EXPECT_FALSE(secondDone);
        fake.answerAll();
    } else {
        ASSERT_EQ(fake.dashboards.size(), 1U) << "a request while a refresh runs joins it";
        EXPECT_FALSE(fake.dashboards[0].force) << "the joining request's force is ignored";
        // A joining caller is released when the running refresh ends, not when it joins; answering
        // the first refresh's requests ends both.
        EXPECT_FALSE(secondDone);
        fake.answerAll();
    }
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(state.refreshGate().isPending());
}

// The five seconds run from the previous start, not its end. A refresh that ended at 1 s and is
// asked again at 2 s starts at 5 s, not 6 s; one that ended at 4 s and is asked again at 5 s
// starts at once, so the limit itself is enough. A refresh without an answer after 60 s is still
// joined: running refreshes have no time limit here.
INSTANTIATE_TEST_SUITE_P(
    ProviderHomeState, RefreshSpacing,
    ::testing::Values(SpacingCase{"PullTwoSecondsAfterAFinishedRefreshWaitsThree", 1s, 2s, true, 5s},
                      SpacingCase{"RequestAfterSevenSecondsStartsAtOnce", 1s, 7s, false, 7s},
                      SpacingCase{"RequestExactlyFiveSecondsLaterStartsAtOnce", 4s, 5s, true, 5s},
                      SpacingCase{"PullWhileRunningJoins", std::nullopt, 2s, true, std::nullopt},
                      SpacingCase{"RequestLongAfterAStuckStartJoins", std::nullopt, 60s, false,
                                  std::nullopt}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

TEST(ProviderHomeState, ARequestDuringTheSpacingWaitJoinsTheWaitingRefresh) {
    FakeHome fake;
    ProviderHomeState state(false, Form::main, fake.collaborators());
    state.start();
    fake.clock.runDue();
    fake.answerAll();
    fake.clock.advance(1s);
    // A QCoro task starts running when it is called, so init() already holds its place in the
    // spacing wait without being awaited. This call, at 1 s, has to wait until 5 s.
    [[maybe_unused]] auto first = state.init(true);
    fake.clock.advance(1s);
    [[maybe_unused]] auto second = state.init(false);
    // The clock now stands at 1 + 1 + 2.9 = 4.9 s, just short of the limit; the next 100 ms reach
    // it.
    fake.clock.advance(2900ms);
    EXPECT_EQ(fake.dashboards.size(), 1U);
    fake.clock.advance(100ms);
    ASSERT_EQ(fake.dashboards.size(), 2U);
    EXPECT_EQ(fake.dashboards[1].at, 5s);
    // The waiting refresh keeps the force it was asked with; the unforced request that joined at 2
    // s does not weaken it.
    EXPECT_TRUE(fake.dashboards[1].force);
    fake.answerAll();
}

// Compares what the two modes request. The agent loads dashboard, finance, alerts and placements;
// the employee loads dashboard and placements, and its refresh must still end without the other
// two.
TEST(ProviderHomeState, ForcedRefreshReloadsThePlacementsAndAnEmployeeSkipsFinanceAndAlerts) {
    FakeHome fake;
    ProviderHomeState agent(false, Form::main, fake.collaborators());
    agent.start();
    fake.clock.runDue();
    ASSERT_EQ(fake.dashboards.size(), 1U);
    EXPECT_FALSE(fake.dashboards[0].employee);
    EXPECT_EQ(fake.finance.size(), 1U);
    EXPECT_EQ(fake.alerts.size(), 1U);
    ASSERT_EQ(fake.placements.size(), 1U);
    // List equality covers the order too, so rearranging the placements in the request fails this
    // check.
    EXPECT_EQ(fake.placements[0].placements,
              (QStringList{"home_top_banner", "home_quick_actions", "home_after_services",
                           "home_before_subscription", "home_bottom_banner"}));
    EXPECT_FALSE(fake.placements[0].force);
    fake.answerAll();
    // Six seconds is past the spacing, so the pull can start at the next runDue() without a
    // further wait.
    fake.clock.advance(6s);
    [[maybe_unused]] auto pulled = agent.pull();
    // Checked before the clock runs: pull() reports busy at once, ahead of its requests. The list
    // holds this one entry, so the refresh begun by start() reported no busy change.
    EXPECT_EQ(fake.busy, QList<bool>{true});
    fake.clock.runDue();
    ASSERT_EQ(fake.dashboards.size(), 2U);
    EXPECT_TRUE(fake.dashboards[1].force);
    EXPECT_TRUE(fake.placements[1].force);
    fake.answerAll();

    FakeHome employeeFake;
    employeeFake.granted = {QStringLiteral("deals")};
    ProviderHomeState employee(true, Form::main, employeeFake.collaborators());
    employee.start();
    employeeFake.clock.runDue();
    ASSERT_EQ(employeeFake.dashboards.size(), 1U);
    EXPECT_TRUE(employeeFake.dashboards[0].employee);
    EXPECT_TRUE(employeeFake.finance.empty());
    EXPECT_TRUE(employeeFake.alerts.empty());
    EXPECT_EQ(employeeFake.placements.size(), 1U);
    employeeFake.answerAll();
    EXPECT_FALSE(employee.refreshGate().isPending());
    // An employee is held to the granted list: "deals" is on it and "finance" is not. The agent's
    // state answers yes to "finance" although this test sets no grant for it.
    EXPECT_TRUE(employee.employeeCan(QStringLiteral("deals")));
    EXPECT_FALSE(employee.employeeCan(QStringLiteral("finance")));
    EXPECT_TRUE(agent.employeeCan(QStringLiteral("finance")));
    // Loads that are not made for an employee give no cards at all, neither a failure card nor a
    // zero.
    EXPECT_TRUE(home_card_texts::updateItems(employee).isEmpty());
}

// Global because qInstallMessageHandler takes a plain function pointer, and a lambda with captures
// does not convert to one.
QStringList g_logged;

// The co_return, though not reached, makes this a coroutine: the exception is kept in the task and
// appears when the task is awaited. Without it the call itself would throw.
QCoro::Task<common::ProviderAppUpdateInfo> failingUpdateCheck() {
    std::rethrow_exception(home_test::networkFailure(QStringLiteral("No channel")));
    co_return common::ProviderAppUpdateInfo{};
}

// Once the dashboard request has ended, either way, the app-update source is asked; its failure is
// written to the log with its text and changes nothing the page shows.
TEST(ProviderHomeState, AFailedUpdateCheckIsLoggedAndLeavesTheDashboard) {
    for (const bool dashboardFails : {false, true}) {
        FakeHome fake;
        ProviderHomeState::Collaborators collaborators = fake.collaborators();
        int asked = 0;
        collaborators.appUpdateInfo = [&asked] {
            ++asked;
            return failingUpdateCheck();
        };
        // Lets the category's debug output through to the handler for the length of this check.
        QLoggingCategory::setFilterRules(QStringLiteral("zelto.home.mobile.debug=true"));
        g_logged.clear();
        // The handler is process-wide. The previous one is put back before the checks that follow,
        // and nothing in between can leave the test early.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { g_logged << message; });
        ProviderHomeState state(false, Form::main, collaborators);
        [[maybe_unused]] auto refreshing = state.init();
        fake.clock.runDue();
        EXPECT_EQ(asked, 0) << "asked only once the dashboard request has ended";
        if (dashboardFails) {
            // The dashboard fails first and answerAll() settles the other requests. The error view
            // expected below relies on answerAll() leaving that failure in place.
            fake.dashboards[0].outcome->fail(home_test::networkFailure());
            fake.answerAll();
        } else {
            fake.answerAll(dashboardWithBooking(4));
        }
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        EXPECT_EQ(asked, 1) << dashboardFails;
        EXPECT_TRUE(g_logged.contains(QStringLiteral("Provider update check failed: No channel")))
            << g_logged.join(QLatin1Char('|')).toStdString();
        // A failed check leaves the update information without an update, while the view follows
        // the dashboard's own result in both rounds.
        EXPECT_FALSE(state.appUpdateInfo().updateAvailable);
        EXPECT_EQ(state.view(), dashboardFails ? ProviderHomeState::View::error : ProviderHomeState::View::content);
    }
}

TEST(ProviderHomeState, AFailedRefreshShowsTheErrorPanelUntilALaterRefreshSucceeds) {
    FakeHome fake;
    // Must be set before the state is built, because the view is checked straight after
    // construction, before any refresh.
    fake.cached = dashboardWithBooking(3);
    ProviderHomeState state(false, Form::main, fake.collaborators());
    EXPECT_EQ(state.view(), ProviderHomeState::View::content) << "the cached answer is the first frame";
    bool ended = false;
    // The flag is set after the await, so it stays false if init() throws: that is how the test
    // sees that the failure was handled inside.
    SharedOutcome<void>::settleFrom(std::make_shared<SharedOutcome<void>>(),
                                    [](ProviderHomeState* s, bool* flag) -> QCoro::Task<void> {
                                        co_await s->init();
                                        *flag = true;
                                    }(&state, &ended));
    fake.clock.runDue();
    fake.dashboards[0].outcome->fail(home_test::networkFailure());
    fake.answerAll();
    EXPECT_TRUE(ended) << "the refresh ends normally: nothing reaches the fatal error reporting";
    EXPECT_EQ(state.view(), ProviderHomeState::View::error) << "the failure replaces the sections";
    EXPECT_EQ(state.dashboardError(), u"Dashboard down");
    EXPECT_EQ(fake.busy, QList<bool>{false}) << "the busy flag is cleared after a failure";

    // Five seconds after the failed refresh began, so the reload goes out at the next runDue()
    // with no spacing wait.
    fake.clock.advance(5s);
    [[maybe_unused]] auto again = state.reload();
    fake.clock.runDue();
    EXPECT_EQ(state.view(), ProviderHomeState::View::error) << "the panel stays while the reload runs";
    fake.answerAll(dashboardWithBooking(8));
    EXPECT_TRUE(state.dashboardError().isEmpty());
    EXPECT_EQ(state.view(), ProviderHomeState::View::content);
    // The total is 8, not the cached 3: the new answer replaced the old data, not merely the error
    // text.
    EXPECT_EQ(state.dashboard()->totalBooking, 8);
}

// With no cached answer the two forms differ. The main page goes from loading to error, while the
// More page shows its sections from the first frame and keeps them after a failure.
TEST(ProviderHomeState, WithoutDataTheMainPageShowsTheSkeletonThenTheErrorPanelButTheMorePageItsSections) {
    FakeHome fake;
    ProviderHomeState main(false, Form::main, fake.collaborators());
    EXPECT_EQ(main.view(), ProviderHomeState::View::loading);
    main.start();
    fake.clock.runDue();
    // An answer that cannot be read fails with a message about fields and types. The state
    // replaces it with a general sentence, whereas a network failure's own text, such as
    // "Dashboard down", is shown as it is.
    fake.dashboards[0].outcome->fail(
        std::make_exception_ptr(json_read::JsonReadError("data", "object", "text")));
    EXPECT_EQ(main.view(), ProviderHomeState::View::error);
    EXPECT_EQ(main.dashboardError(), u"ZELTO received an unexpected response. Please try again.")
        << "a technical reader message is not shown";
    fake.answerAll();

    FakeHome moreFake;
    ProviderHomeState more(false, Form::more, moreFake.collaborators());
    EXPECT_EQ(more.view(), ProviderHomeState::View::content);
    more.start();
    moreFake.clock.runDue();
    moreFake.dashboards[0].outcome->fail(home_test::networkFailure());
    EXPECT_EQ(more.view(), ProviderHomeState::View::content);
    // After the failure there is still no dashboard, so the sections read an empty response whose
    // optional parts are unset.
    EXPECT_EQ(more.dashboardOrEmpty().leadStoreSummary, std::nullopt);
    moreFake.answerAll();
}

TEST(ProviderHomeState, CountsOpenFinanceRequestsOfTheFirstPageAndShowsFailedLoadsAsFailed) {
    FakeHome fake;
    ProviderHomeState state(false, Form::main, fake.collaborators());
    state.start();
    fake.clock.runDue();
    EXPECT_EQ(state.financeStatus(), LoadStatus::loading);
    std::vector<FinanceRequestModel> page;
    // One request for each of nine statuses, the last one blank. Five must count as open; the
    // check fixes the number, not which statuses make it up.
    for (const char* status : {"pending", "in_review", "needs_docs", "approved", "pending_payment", "paid",
                               "rejected", "cancelled", ""}) {
        page.push_back(home_test::financeRequest(QString::fromLatin1(status)));
    }
    fake.finance[0]->resolve(page);
    EXPECT_EQ(state.financeStatus(), LoadStatus::loaded);
    EXPECT_EQ(state.financeOpenCount(), 5);
    fake.alerts[0]->fail(home_test::networkFailure());
    EXPECT_EQ(state.leadAlertsStatus(), LoadStatus::failed);
    // "Loaded" here means that the load has ended, so it is true after a failure as well;
    // leadAlertsStatus() tells the two apart.
    EXPECT_TRUE(state.leadAlertsLoaded());
    // Without this answer the first refresh would still be running, and the init() below would
    // join it instead of asking for finance again.
    fake.dashboards[0].outcome->resolve({});

    fake.clock.advance(5s);
    [[maybe_unused]] auto again = state.init();
    fake.clock.runDue();
    EXPECT_EQ(state.financeStatus(), LoadStatus::loading);
    fake.finance[1]->fail(home_test::networkFailure());
    EXPECT_EQ(state.financeStatus(), LoadStatus::failed);
    // The five counted before are dropped when the reload fails. A count of 0 can therefore mean
    // "none" or "not loaded", and callers must read financeStatus() with it.
    EXPECT_EQ(state.financeOpenCount(), 0);
    fake.answerAll();
}

// One combination of load results with the cards it should give. ids and values run in parallel,
// in display order, and openCount matters just when finance is loaded.
struct UpdateCase {
    const char* name;
    LoadStatus alerts;
    LoadStatus finance;
    int openCount;
    QStringList ids;
    QStringList values;
};

class HighlightUpdates : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(HighlightUpdates, ListAlertsThenFinancingAndSayWhenALoadFailed) {
    const UpdateCase& c = GetParam();
    FakeHome fake;
    ProviderHomeState state(false, Form::main, fake.collaborators());
    state.start();
    fake.clock.runDue();
    // Settles a request as the case asks; a status of loading leaves it open. The types are
    // deduced because alerts and finance carry different values.
    const auto settle = [](auto& outcome, LoadStatus status, auto value) {
        if (status == LoadStatus::loaded) {
            outcome->resolve(value);
        } else if (status == LoadStatus::failed) {
            outcome->fail(home_test::networkFailure());
        }
    };
    settle(
        fake.alerts[0], c.alerts,
        std::vector<LeadHomeAlert>{home_test::alert("a1", 10, 4), home_test::alert("a2", 2, 0, "Two new")});
    // Makes openCount equal requests with the status "pending", which counts as open, so a count
    // of 2 should appear as the value "2".
    std::vector<FinanceRequestModel> requests(static_cast<std::size_t>(c.openCount),
                                              home_test::financeRequest("pending"));
    settle(fake.finance[0], c.finance, requests);
    QStringList ids;
    QStringList values;
    for (const home_card_texts::UpdateItem& item : home_card_texts::updateItems(state)) {
        ids.append(item.id);
        values.append(item.value);
        // The captions are not compared word for word here, but no card may come without one,
        // failure cards included.
        EXPECT_FALSE(item.caption.isEmpty());
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(values, c.values);
    fake.answerAll();
}

// Alert cards come first, then financing. A loaded count of 0 gives no financing card, whereas a
// failed load gives "financing-failed" with the value "Not loaded"; a load still running gives no
// card, so nothing is claimed before its answer.
INSTANTIATE_TEST_SUITE_P(
    ProviderHomeState, HighlightUpdates,
    ::testing::Values(UpdateCase{"BothLoaded",
                                 LoadStatus::loaded,
                                 LoadStatus::loaded,
                                 2,
                                 {"lead-a1", "lead-a2", "financing"},
                                 {"10 Leads", "2 Leads", "2"}},
                      UpdateCase{"NoOpenRequestNoFinancingCard",
                                 LoadStatus::loaded,
                                 LoadStatus::loaded,
                                 0,
                                 {"lead-a1", "lead-a2"},
                                 {"10 Leads", "2 Leads"}},
                      UpdateCase{"FinanceFailedIsNotZero",
                                 LoadStatus::loaded,
                                 LoadStatus::failed,
                                 0,
                                 {"lead-a1", "lead-a2", "financing-failed"},
                                 {"10 Leads", "2 Leads", "Not loaded"}},
                      UpdateCase{"AlertsFailed",
                                 LoadStatus::failed,
                                 LoadStatus::loaded,
                                 1,
                                 {"lead-alerts-failed", "financing"},
                                 {"Not loaded", "1"}},
                      UpdateCase{"StillLoading", LoadStatus::loading, LoadStatus::loading, 0, {}, {}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST(ProviderHomeState, FailedLoadTextsNeverReadAsZeroOpenRequests) {
    FakeHome fake;
    ProviderHomeState state(false, Form::main, fake.collaborators());
    state.start();
    fake.clock.runDue();
    fake.finance[0]->fail(home_test::networkFailure());
    fake.alerts[0]->fail(home_test::networkFailure());
    const QList<home_card_texts::UpdateItem> items = home_card_texts::updateItems(state);
    // One failure card for each load. The check is fatal because the entries are read by index
    // below.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].caption, u"Lead alerts could not be loaded. Tap to try again.");
    EXPECT_EQ(items[1].title, u"Financing Requests");
    EXPECT_EQ(items[1].caption, u"Financing requests could not be loaded. Tap to try again.");
    for (const auto& item : items) {
        // The open count is 0 after a failure, so a caption built from the count would tell the
        // agent that there are no open requests.
        EXPECT_FALSE(item.caption.contains(u"0 open")) << item.caption.toStdString();
    }
    fake.answerAll();
}

// The same fake serves both states and so plays the part of the stored setting between two starts
// of the page.
TEST(ProviderHomeState, HidingTheHowToCardIsKeptForTheNextStart) {
    FakeHome fake;
    {
        // The inner scope destroys the first state, so the second can learn of the hidden card
        // from the stored value alone.
        ProviderHomeState state(false, Form::more, fake.collaborators());
        state.start();
        EXPECT_TRUE(state.showHowToCard());
        state.hideHowToUseCard();
        EXPECT_FALSE(state.showHowToCard());
        fake.clock.runDue();
        fake.answerAll();
    }
    EXPECT_EQ(fake.howToWrites, 1);
    ProviderHomeState later(false, Form::more, fake.collaborators());
    later.start();
    EXPECT_FALSE(later.showHowToCard());
    fake.clock.runDue();
    fake.answerAll();
}

TEST(ProviderHomeState, OpeningAnAlertRemovesItAtOnceEvenWhenTheDismissalFails) {
    FakeHome fake;
    fake.dismissFails = true;
    ProviderHomeState state(false, Form::more, fake.collaborators());
    state.start();
    fake.clock.runDue();
    // The id "a1" appears twice on purpose: opening it must remove both entries and leave "a2"
    // alone.
    fake.alerts[0]->resolve(
        {home_test::alert("a1", 3, 3), home_test::alert("a2", 1, 1), home_test::alert("a1", 5, 5)});
    fake.answerAll();
    auto outcome = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(outcome, state.openLeadAlert(QStringLiteral("a1")));
    // The clock is not advanced after the call, so opening must finish at once, without a timer or
    // a further answer.
    EXPECT_TRUE(outcome->isSettled());
    EXPECT_FALSE(outcome->settledFailure()) << "a failed dismissal is ignored";
    ASSERT_EQ(state.leadAlerts().size(), 1U);
    EXPECT_EQ(state.leadAlerts()[0].id, u"a2");
    // The dismissal is sent once for the id, although two entries carried it.
    EXPECT_EQ(fake.dismissed, QStringList{QStringLiteral("a1")});
}

TEST(ProviderHomeState, ClosingThePageWhileARefreshRunsLeavesNothingBehind) {
    FakeHome fake;
    auto state = std::make_unique<ProviderHomeState>(false, Form::main, fake.collaborators());
    state->start();
    fake.clock.runDue();
    // The state goes while its requests are still open. The answers that follow must not reach the
    // destroyed object, and the ten seconds show that no later refresh was left on the clock.
    state.reset();
    fake.answerAll(dashboardWithBooking(1));
    fake.clock.advance(10s);
    EXPECT_EQ(fake.dashboards.size(), 1U);

    auto waiting = std::make_unique<ProviderHomeState>(false, Form::main, fake.collaborators());
    waiting->start();
    // Destroyed before the clock has run once, so the first refresh is still queued. The fake is
    // shared with the part above, which is why the expected count stays at 1.
    waiting.reset();
    fake.clock.advance(10s);
    EXPECT_EQ(fake.dashboards.size(), 1U) << "a refresh still waiting for its turn never starts";
}

}  // namespace
