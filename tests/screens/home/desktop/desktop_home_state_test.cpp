// The desktop home's data and reload rules, driven through collaborators the test answers by hand: the
// cached first data, the newest request winning, failures shown as failures with the data kept, the side
// feeds, opening an alert, the weather refresh and the minute clock.
#include "screens/home/desktop/desktop_home_state.h"
#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "screens/home/desktop/desktop_home_content.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Calls of one collaborator, each answered by the test when it likes.
template <class T>
struct Calls {
    // Outcomes stay here after they are answered, so an index is the number of the call, counted
    // from 0 across every state made in the test. Each is shared with the coroutine waiting on it.
    std::vector<std::shared_ptr<SharedOutcome<T>>> pending;

    // The outcome is stored before the wait begins, so the test can answer the call as soon as it
    // has been made.
    QCoro::Task<T> next() {
        pending.push_back(std::make_shared<SharedOutcome<T>>());
        return SharedOutcome<T>::wait(pending.back());
    }
    // at() throws for a call that was never made, so a missing request shows up as a test failure.
    // The waiting code resumes inside resolve(), which is why tests read the state on the next
    // line.
    void answer(std::size_t index, typename SharedOutcome<T>::Stored value) {
        pending.at(index)->resolve(std::move(value));
    }
    // Fails the call with the exception type used for network errors. One test compares the
    // default message with the error the state shows.
    void fail(std::size_t index, const QString& message = QStringLiteral("The server is unreachable.")) {
        pending.at(index)->fail(
            std::make_exception_ptr(ZeltoNetworkException(QStringLiteral("offline"), message)));
    }
    [[nodiscard]] std::size_t count() const { return pending.size(); }
};

// The booking total is the one value set, so it works as a label telling which answer is on show.
DashboardResponse dashboardWith(std::int64_t totalBooking) {
    DashboardResponse dashboard;
    dashboard.totalBooking = totalBooking;
    return dashboard;
}

FinanceRequestModel request(const char* status) {
    FinanceRequestModel made;
    made.status = QString::fromUtf8(status);
    return made;
}

LeadHomeAlert alert(const char* id, const char* title) {
    LeadHomeAlert made;
    made.id = QString::fromUtf8(id);
    made.title = QString::fromUtf8(title);
    made.leadCount = 10;
    made.deliveredCount = 4;
    return made;
}

class DesktopHomeStateTest : public ::testing::Test {
protected:
    // The clock override is in place before a test can call make(), so the state's timers run on
    // the manual clock from the start.
    DesktopHomeStateTest() : m_clockOverride(clock) {}

    // Builds a state whose requests all stay open until the test answers them. The collaborators
    // point back at this fixture, so the state must go before it does, as a local in the test body
    // does.
    std::unique_ptr<DesktopHomeState> make() {
        DesktopHomeState::Collaborators c;
        c.loadDashboard = [this](bool force) {
            order.push_back("dashboard");
            forces.push_back(force);
            return dashboards.next();
        };
        // Reading the cache is not logged, since it is no request and the tests count what is
        // sent.
        c.cachedDashboard = [this] { return cached; };
        c.loadFinanceRequests = [this] {
            order.push_back("finance");
            return finance.next();
        };
        c.loadLeadAlerts = [this] {
            order.push_back("alerts");
            return alerts.next();
        };
        c.dismissLeadAlert = [this](QString id) {
            order.push_back("dismiss " + id.toStdString());
            return dismissals.next();
        };
        c.loadWeather = [this] {
            order.push_back("weather");
            return weather.next();
        };
        c.selectSection = [this](ProviderSectionId section) {
            order.push_back("select " + provider_sections::name(section).toStdString());
            return selections.next();
        };
        auto state = std::make_unique<DesktopHomeState>(std::move(c));
        // Set before start() is called, so the changes that start() itself causes are recorded
        // too.
        state->setOnChanged([this](unsigned changes) { changeLog.push_back(changes); });
        return state;
    }

    ManualClock clock;
    std::optional<DashboardResponse> cached;
    Calls<DashboardResponse> dashboards;
    Calls<home_feeds::FinanceRequestList> finance;
    Calls<std::vector<LeadHomeAlert>> alerts;
    Calls<void> dismissals;
    Calls<DesktopWeatherSnapshot> weather;
    Calls<void> selections;
    // One log for all the collaborators, written when a call is made and not when it is answered,
    // so it shows the order of sending.
    std::vector<std::string> order;
    // One entry per dashboard load: whether that load was asked to force the sync.
    std::vector<bool> forces;
    // Each entry is a set of change flags, so one notification may report several changes
    // together.
    std::vector<unsigned> changeLog;

private:
    // Declared after the clock, so it is destroyed first and the override never refers to a clock
    // that is gone.
    ScopedClockOverride m_clockOverride;
};

TEST_F(DesktopHomeStateTest, FirstOpeningWaitsALaterOneStartsFromTheCachedDashboard) {
    auto first = make();
    first->start();
    EXPECT_EQ(first->view(), DesktopHomeState::View::loading);
    // All four requests go out from start() itself. The side feeds do not wait for the dashboard.
    EXPECT_EQ(order, (std::vector<std::string>{"dashboard", "finance", "alerts", "weather"}));
    EXPECT_EQ(forces, std::vector<bool>{false});
    dashboards.answer(0, dashboardWith(6));
    EXPECT_EQ(first->view(), DesktopHomeState::View::content);
    EXPECT_EQ(first->data()->totalBooking, 6);

    cached = dashboardWith(6);
    auto later = make();
    later->start();
    EXPECT_EQ(later->view(), DesktopHomeState::View::content) << "the cached dashboard shows at once";
    EXPECT_EQ(later->data()->totalBooking, 6);
    EXPECT_TRUE(later->dashboardInFlight());
    // Both states draw on the same list of calls, so the second state's load is number 1.
    dashboards.answer(1, dashboardWith(9));
    EXPECT_EQ(later->data()->totalBooking, 9);
    EXPECT_FALSE(later->dashboardInFlight());
}

TEST_F(DesktopHomeStateTest, AFailedLoadTurnsThePageIntoTheErrorAndTryAgainForcesTheSync) {
    cached = dashboardWith(6);
    auto state = make();
    state->start();
    ASSERT_EQ(state->view(), DesktopHomeState::View::content) << "the cached dashboard while it loads";
    dashboards.fail(0, QStringLiteral("Server error (500)."));
    // A failure leaves no data, even where the cached dashboard was showing.
    EXPECT_EQ(state->view(), DesktopHomeState::View::error);
    EXPECT_FALSE(state->data().has_value());
    EXPECT_EQ(state->dashboardError(), QStringLiteral("Server error (500)."));

    state->retry();
    // The first load is not forced and the retry is, which is the difference between opening the
    // page and asking again.
    EXPECT_EQ(forces, (std::vector<bool>{false, true}));
    EXPECT_FALSE(state->dashboardError().has_value()) << "a new request clears the old error";
    EXPECT_EQ(state->view(), DesktopHomeState::View::loading) << "the loading view until the new answer";
    EXPECT_EQ(finance.count(), 2U);
    EXPECT_EQ(alerts.count(), 2U);
    EXPECT_EQ(weather.count(), 2U);
    dashboards.answer(1, dashboardWith(7));
    EXPECT_EQ(state->data()->totalBooking, 7);

    // With no cached dashboard the third state has nothing to show first, so its failure goes
    // straight from loading to error.
    cached.reset();
    auto empty = make();
    empty->start();
    dashboards.fail(2);
    EXPECT_EQ(empty->view(), DesktopHomeState::View::error);
    EXPECT_EQ(empty->dashboardError(), QStringLiteral("The server is unreachable."));
    empty->retry();
    EXPECT_EQ(empty->view(), DesktopHomeState::View::loading);
}

TEST_F(DesktopHomeStateTest, OnlyTheNewestDashboardRequestChangesWhatIsShown) {
    auto state = make();
    state->start();
    // Leaves two requests open at once, number 0 from start() and number 1 from the retry.
    state->retry();
    dashboards.answer(1, dashboardWith(2));
    // The older answer arrives last and is dropped: the total stays at 2 and does not go back to
    // 1.
    dashboards.answer(0, dashboardWith(1));
    EXPECT_EQ(state->data()->totalBooking, 2);
    state->retry();
    // A retry keeps the data that is there. The loading view returns after an error because the
    // failure has already cleared the data.
    EXPECT_EQ(state->data()->totalBooking, 2) << "the last data while the newer request runs";
    dashboards.fail(2);
    EXPECT_EQ(state->view(), DesktopHomeState::View::error);
    EXPECT_TRUE(state->dashboardError().has_value());
}

TEST_F(DesktopHomeStateTest, FinanceCountsOpenRequestsAndAFailedCountIsShownAsFailed) {
    auto state = make();
    state->start();
    DesktopHomeInputs in;
    // The texts are worked out from plain inputs, not from the state, so the three finance values
    // are copied again on every call to follow it.
    const auto texts = [&] {
        in.financeLoaded = state->financeLoaded();
        in.financeFailed = state->financeFailed();
        in.financeOpenCount = state->financeOpenCount();
        return std::pair(desktop_home::financeSubtitle(in), desktop_home::financeStatus(in));
    };
    EXPECT_EQ(texts(), std::pair(QStringLiteral("Checking open requests"), QStringLiteral("Syncing")));
    // Five of the eight count as open: pending, in_review, needs_docs, approved and
    // pending_payment. Paid, rejected and an empty status do not.
    finance.answer(0, {request("pending"), request("in_review"), request("needs_docs"), request("approved"),
                       request("pending_payment"), request("paid"), request("rejected"), request("")});
    EXPECT_EQ(state->financeOpenCount(), 5);
    EXPECT_EQ(texts(), std::pair(QStringLiteral("5 open financing request(s)"), QStringLiteral("Live")));

    state->retry();
    EXPECT_EQ(texts(), std::pair(QStringLiteral("Checking open requests"), QStringLiteral("Syncing")));
    finance.fail(1);
    // Loaded means that the request has ended, well or badly. The failed flag is what keeps the
    // card from showing a count of zero as if it were true.
    EXPECT_TRUE(state->financeLoaded());
    EXPECT_EQ(texts(),
              std::pair(QStringLiteral("Open requests could not be checked"), QStringLiteral("Unavailable")));
}

TEST_F(DesktopHomeStateTest, OpeningAnAlertRemovesItAtOnceDismissesItAndSelectsTheCrm) {
    auto state = make();
    state->start();
    EXPECT_FALSE(state->showsLeadAlerts());
    // Five alerts, two of them with id 1. The card shows at most three, so there is one in reserve
    // to move up.
    alerts.answer(
        0, {alert("1", "A"), alert("2", "B"), alert("1", "A again"), alert("3", "C"), alert("4", "D")});
    EXPECT_TRUE(state->showsLeadAlerts());
    EXPECT_EQ(desktop_home::shownAlerts(state->leadAlerts()).size(), 3);

    order.clear();
    // The call runs up to its first wait, which is the dismissal, so the list is already shorter
    // when it returns. The task is kept to the end of the test while the dismissal is open.
    [[maybe_unused]] auto opening = state->openLeadAlert(state->leadAlerts().front());
    ASSERT_EQ(state->leadAlerts().size(), 3U) << "both alerts with the id are gone before anything is sent";
    EXPECT_EQ(state->leadAlerts().front().id, QStringLiteral("2"));
    EXPECT_EQ(desktop_home::shownAlerts(state->leadAlerts()).back().id, QStringLiteral("4"))
        << "the next alert takes the freed place";
    // The section is not selected yet. That waits until the dismissal has ended, whichever way it
    // ends.
    EXPECT_EQ(order, std::vector<std::string>{"dismiss 1"});
    dismissals.fail(0);
    EXPECT_EQ(order, (std::vector<std::string>{"dismiss 1", "select zeltoLeads"}))
        << "a failed dismissal still opens the CRM";
    // The failed dismissal does not put the alerts back: five less the two with id 1 is still
    // three.
    EXPECT_EQ(state->leadAlerts().size(), 3U);

    state->retry();
    // The three alerts from the first round do not stay on show once a later load has failed.
    alerts.fail(1);
    EXPECT_TRUE(state->leadAlertsLoaded());
    EXPECT_FALSE(state->showsLeadAlerts()) << "a failed load shows no alerts card";
}

TEST_F(DesktopHomeStateTest, WeatherRefreshShowsLoadingAtOnceAndTheLastToEndDecides) {
    auto state = make();
    state->start();
    EXPECT_TRUE(state->weatherLoading());
    weather.answer(0, DesktopWeatherSnapshot{std::int64_t{31}, 10.0, QStringLiteral("Clear")});
    EXPECT_FALSE(state->weatherLoading());
    ASSERT_TRUE(state->weather().has_value());

    state->loadWeather();
    EXPECT_TRUE(state->weatherLoading()) << "the indicator shows at once";
    EXPECT_TRUE(state->weather().has_value()) << "the previous reading stays until the load ends";
    // A second refresh does not join or cancel the first, so calls 1 and 2 are open together.
    state->loadWeather();
    weather.answer(2, DesktopWeatherSnapshot{std::int64_t{35}, 5.0, QStringLiteral("Storm")});
    // Call 1 is the older one but ends last, and its failure removes the 35 that call 2 had just
    // brought. The dashboard follows the opposite rule, where the newest request decides.
    weather.fail(1);
    EXPECT_FALSE(state->weather().has_value()) << "a failure after a good reading drops it";
    EXPECT_FALSE(state->weatherLoading());
    EXPECT_EQ(dashboards.count(), 1U) << "the weather refresh reloads nothing else";
}

TEST_F(DesktopHomeStateTest, TheClockTicksEveryMinuteWithoutARequest) {
    // The clock is set in UTC from a local time, because the texts below are written in local
    // time.
    clock.setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 41, 30), Qt::LocalTime).toUTC());
    auto state = make();
    state->start();
    const std::size_t requests = order.size();
    const QDateTime started = state->now();
    changeLog.clear();
    clock.advance(59s);
    // At 9:42:29 the wall clock has already passed a full minute, yet the shown time has not
    // moved: ticks are counted from start(), not from the turn of the minute.
    EXPECT_EQ(state->now(), started);
    clock.advance(1s);
    EXPECT_EQ(state->now(), started.addSecs(60));
    EXPECT_EQ(desktop_home::clockPillText(state->now()), QStringLiteral("Fri, 7 Mar • 9:42 AM"));
    EXPECT_EQ(desktop_home::weatherDateText(state->now()), QStringLiteral("Fri, 7 Mar"));
    ASSERT_EQ(changeLog.size(), 1U);
    // The clock flag stands alone, so a tick does not report the dashboard or the feeds as
    // changed.
    EXPECT_EQ(changeLog.front(), static_cast<unsigned>(DesktopHomeState::clockChanged));
    clock.advance(120s);
    // Two more ticks fall within the 120 seconds: 60 + 120 = 180.
    EXPECT_EQ(state->now(), started.addSecs(180));
    EXPECT_EQ(order.size(), requests) << "the tick sends nothing";
    state.reset();
    // Each tick has to arrange the next, so a timer left behind would outlive the state it belongs
    // to.
    EXPECT_EQ(clock.pendingTimers(), 0) << "the clock stops with the page";
}

}  // namespace
