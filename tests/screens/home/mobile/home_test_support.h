// Hand-driven stand-ins for the mobile home's collaborators: every request is recorded and stays open
// until the test answers it.
#pragma once

#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "screens/home/mobile/provider_home_state.h"
#include "support/manual_clock.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace home_test {

// Gives the page state tasks that stay unfinished until a test settles them. A collaborator lambda
// in FakeHome makes a Pending, keeps its outcome in a vector and returns the waiting task; the
// test then resolves the outcome through that vector. The outcome is shared because the Pending
// itself is gone once the lambda returns. Dismissals and placements do not wait: they finish or
// fail at once.
template <class T>
struct Pending {
    std::shared_ptr<SharedOutcome<T>> outcome = std::make_shared<SharedOutcome<T>>();
    QCoro::Task<T> task() { return SharedOutcome<T>::wait(outcome); }
};

inline QCoro::Task<void> finished() {
    co_return;
}

// The exception is thrown inside a coroutine, so the task keeps it and the awaiting code gets it,
// not the caller. The co_return is not reached, but it makes this function a coroutine.
inline QCoro::Task<void> failing(std::exception_ptr failure) {
    std::rethrow_exception(failure);
    co_return;
}

inline std::exception_ptr networkFailure(const QString& message = QStringLiteral("Dashboard down")) {
    return std::make_exception_ptr(ZeltoNetworkException(QStringLiteral("request_failed"), message, 500));
}

// The collaborators of one page state, answered by hand.
struct FakeHome {
    struct DashboardCall {
        bool employee = false;
        bool force = false;
        // The manual clock's time at the call, so a test can check how far apart two refreshes
        // are.
        std::chrono::milliseconds at{0};
        std::shared_ptr<SharedOutcome<DashboardResponse>> outcome;
    };
    struct PlacementsCall {
        QStringList placements;
        bool force = false;
    };

    ManualClock clock;
    std::optional<DashboardResponse> cached;
    std::vector<DashboardCall> dashboards;
    std::vector<std::shared_ptr<SharedOutcome<std::vector<FinanceRequestModel>>>> finance;
    std::vector<std::shared_ptr<SharedOutcome<std::vector<LeadHomeAlert>>>> alerts;
    std::vector<PlacementsCall> placements;
    QStringList dismissed;
    bool dismissFails = false;
    // Empty at first, so every team feature is refused until a test adds its key.
    QStringList granted;
    QList<bool> busy;
    bool hideHowTo = false;
    int howToWrites = 0;

    // The lambdas hold this and the clock goes out as a pointer, so the FakeHome must outlive the
    // state built from them and stay in place.
    ProviderHomeState::Collaborators collaborators() {
        ProviderHomeState::Collaborators c;
        c.clock = &clock;
        c.dashboard = [this](bool employee, bool force) {
            Pending<DashboardResponse> pending;
            dashboards.push_back({employee, force, clock.monotonic(), pending.outcome});
            return pending.task();
        };
        // Read at each call, so a test may change the cached dashboard while the state is running.
        c.cached = [this] { return cached; };
        c.financeRequests = [this] {
            Pending<std::vector<FinanceRequestModel>> pending;
            finance.push_back(pending.outcome);
            return pending.task();
        };
        c.leadAlerts = [this] {
            Pending<std::vector<LeadHomeAlert>> pending;
            alerts.push_back(pending.outcome);
            return pending.task();
        };
        c.dismissLeadAlert = [this](QString id) {
            // Recorded before the result is chosen, so a dismissal that fails is in the list too.
            dismissed.append(id);
            return dismissFails ? failing(networkFailure(QStringLiteral("No"))) : finished();
        };
        c.placements = [this](QStringList ids, bool force) {
            placements.push_back({ids, force});
            return finished();
        };
        c.canAccessTeamFeature = [this](const QString& key) { return granted.contains(key); };
        c.setBusy = [this](bool value) { busy.append(value); };
        c.readHideHowToCard = [this] { return hideHowTo; };
        c.writeHideHowToCard = [this] {
            // The write changes what the next read returns, as a real store would, and the counter
            // shows a write done twice.
            hideHowTo = true;
            ++howToWrites;
        };
        return c;
    }

    // Answers every open request of the latest refresh: the dashboard with `dashboard`, the side loads
    // with empty lists.
    void answerAll(const DashboardResponse& dashboard = {}) {
        // Each list is checked first because back() on an empty vector is undefined. Only the
        // latest call is answered; earlier ones stay open.
        if (!dashboards.empty()) {
            dashboards.back().outcome->resolve(dashboard);
        }
        if (!finance.empty()) {
            finance.back()->resolve({});
        }
        if (!alerts.empty()) {
            alerts.back()->resolve({});
        }
    }
};

inline LeadHomeAlert alert(const QString& id, std::int64_t leads, std::int64_t delivered,
                           const QString& message = {}) {
    LeadHomeAlert a;
    a.id = id;
    a.title = QStringLiteral("Marina Vista leads");
    a.leadCount = leads;
    a.deliveredCount = delivered;
    a.message = message;
    return a;
}

// Sets the status alone; the other fields keep their defaults.
inline FinanceRequestModel financeRequest(const QString& status) {
    FinanceRequestModel request;
    request.status = status;
    return request;
}

}  // namespace home_test
