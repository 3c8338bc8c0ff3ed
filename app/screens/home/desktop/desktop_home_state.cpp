// The desktop home's data and reloads.
#include "screens/home/desktop/desktop_home_state.h"

#include "networks/rest_apis_dashboards.h"
#include "networks/rest_apis_finance.h"
#include "networks/zelto_network_exception.h"
#include "utils/json_read.h"

#include <QLoggingCategory>

#include <algorithm>

// Feeds one page from four independent loads and a repeating clock. start() shows the cached
// dashboard if there is no data yet and calls reload(), which launches four coroutines; each
// stores its result in the members and reports a Change bit through changed(). After a co_await a
// coroutine must test the weak m_alive flag before it touches a member, because the object may be
// gone by then. Dashboard answers also carry a generation number, so an older answer can't
// overwrite a newer one.
Q_LOGGING_CATEGORY(lcDesktopHome, "zelto.home.desktop")

namespace {

// The lock fails once the state has released the flag. The stored value also counts, because the
// destructor sets it to false while the shared pointer still exists.
bool alive(const std::weak_ptr<bool>& flag) {
    const std::shared_ptr<bool> held = flag.lock();
    return held && *held;
}

DesktopHomeState::Collaborators withDefaults(DesktopHomeState::Collaborators collaborators) {
    if (!collaborators.loadDashboard) {
        collaborators.loadDashboard = [](bool force) { return rest_apis::providerDashboard(force); };
    }
    if (!collaborators.cachedDashboard) {
        collaborators.cachedDashboard = [] { return rest_apis::cachedProviderDashboardResponse(); };
    }
    if (!collaborators.loadFinanceRequests) {
        collaborators.loadFinanceRequests = [] {
            // The pages object is new for each call, so no paging state passes from one load to
            // the next.
            return rest_apis::getMyFinanceRequests(1, {}, std::make_shared<rest_apis::FinanceRequestPages>());
        };
    }
    if (!collaborators.loadLeadAlerts) {
        collaborators.loadLeadAlerts = [] { return home_feeds::getLeadHomeAlerts(); };
    }
    if (!collaborators.dismissLeadAlert) {
        collaborators.dismissLeadAlert = [](QString id) {
            return home_feeds::dismissLeadHomeAlert(std::move(id));
        };
    }
    if (!collaborators.loadWeather) {
        collaborators.loadWeather = [] { return desktop_weather::fetchCurrent(); };
    }
    return collaborators;
}

}  // namespace

DesktopHomeState::DesktopHomeState(Collaborators collaborators)
    : m_collaborators(withDefaults(std::move(collaborators))), m_now(appClock().now().toLocalTime()) {}

DesktopHomeState::~DesktopHomeState() {
    // Loads still running write nothing and tell nobody once the page is gone.
    *m_alive = false;
    m_clockTimer.cancel();
}

void DesktopHomeState::start() {
    m_now = appClock().now().toLocalTime();
    scheduleTick();
    // A second start() keeps the data already held and doesn't go back to the cache.
    if (!m_data) {
        m_data = m_collaborators.cachedDashboard();
    }
    reload(false);
}

void DesktopHomeState::scheduleTick() {
    m_clockTimer = appClock().singleShot(kClockPeriod, [this] {
        // The handle still refers to the timer that has just fired, so it is let go before
        // scheduleTick() stores the next one in it. The time is set and the next tick booked
        // before the listener is told, so the listener reads the new time.
        m_clockTimer.release();
        m_now = appClock().now().toLocalTime();
        scheduleTick();
        changed(clockChanged);
    });
}

void DesktopHomeState::reload(bool forceSyncAppConfigurations) {
    // With two reloads in a row the first request holds 1 and the second 2. When the first ends, 1
    // no longer equals the member, so its result is dropped and the in-flight flag stays set for
    // the second.
    const std::uint64_t generation = ++m_dashboardGeneration;
    m_dashboardInFlight = true;
    m_dashboardError.reset();
    // A QCoro task starts running at once and goes on when its Task object is dropped, so these
    // locals need no awaiting. The flags above are set first because the coroutine may finish
    // before this call returns.
    [[maybe_unused]] auto dashboard = runDashboard(forceSyncAppConfigurations, generation, m_alive);
    changed(dashboardChanged);
    [[maybe_unused]] auto finance = runFinance(m_alive);
    [[maybe_unused]] auto alerts = runLeadAlerts(m_alive);
    [[maybe_unused]] auto weather = runWeather(m_alive);
}

void DesktopHomeState::loadWeather() {
    [[maybe_unused]] auto weather = runWeather(m_alive);
}

QCoro::Task<void> DesktopHomeState::runDashboard(bool force, std::uint64_t generation,
                                                 std::weak_ptr<bool> flag) {
    std::optional<DashboardResponse> result;
    std::optional<QString> failure;
    try {
        auto request = m_collaborators.loadDashboard(force);
        result = co_await std::move(request);
    } catch (...) {
        // failureText() is static, so it can run here before the liveness test below. That test
        // must also come before the generation is compared, since the generation is a member.
        failure = failureText(std::current_exception());
    }
    // Only the newest request changes what is shown.
    if (!alive(flag) || generation != m_dashboardGeneration) {
        co_return;
    }
    m_dashboardInFlight = false;
    if (result) {
        m_data = std::move(result);
    } else {
        // A failed request leaves no data: the page turns into the error card, even over the cached
        // dashboard, and "Try again" shows the loading view until the new answer.
        m_data.reset();
        m_dashboardError = failure;
    }
    changed(dashboardChanged);
}

QCoro::Task<void> DesktopHomeState::runFinance(std::weak_ptr<bool> flag) {
    m_financeLoaded = false;
    m_financeFailed = false;
    changed(financeChanged);
    std::optional<home_feeds::FinanceRequestList> rows;
    try {
        auto request = m_collaborators.loadFinanceRequests();
        rows = co_await std::move(request);
    } catch (...) {
        rows.reset();
    }
    if (!alive(flag)) {
        co_return;
    }
    if (rows) {
        m_financeRequests = std::move(*rows);
        m_financeOpenCount = home_feeds::openCount(m_financeRequests);
    } else {
        // Shown as failed, never as "0 open financing request(s)".
        m_financeRequests.clear();
        m_financeOpenCount = 0;
        m_financeFailed = true;
    }
    // Loaded means that the load has ended, with or without success; m_financeFailed tells the two
    // apart.
    m_financeLoaded = true;
    changed(financeChanged);
}

QCoro::Task<void> DesktopHomeState::runLeadAlerts(std::weak_ptr<bool> flag) {
    m_leadAlertsLoaded = false;
    changed(alertsChanged);
    std::optional<std::vector<LeadHomeAlert>> alerts;
    try {
        auto request = m_collaborators.loadLeadAlerts();
        alerts = co_await std::move(request);
    } catch (const std::exception& error) {
        qCDebug(lcDesktopHome) << "Lead home alerts failed to load:" << error.what();
        alerts.reset();
    } catch (...) {
        qCDebug(lcDesktopHome) << "Lead home alerts failed to load";
        alerts.reset();
    }
    if (!alive(flag)) {
        co_return;
    }
    // A failure is only logged and ends as an empty list, so showsLeadAlerts() is false just as
    // when there are no alerts.
    m_leadAlerts = alerts ? std::move(*alerts) : std::vector<LeadHomeAlert>{};
    m_leadAlertsLoaded = true;
    changed(alertsChanged);
}

QCoro::Task<void> DesktopHomeState::runWeather(std::weak_ptr<bool> flag) {
    m_weatherLoading = true;
    changed(weatherChanged);
    std::optional<DesktopWeatherSnapshot> reading;
    try {
        auto request = m_collaborators.loadWeather();
        reading = co_await std::move(request);
    } catch (...) {
        // Any failure only replaces the reading by the notice.
        reading.reset();
    }
    if (!alive(flag)) {
        co_return;
    }
    m_weather = std::move(reading);
    m_weatherLoading = false;
    changed(weatherChanged);
}

QCoro::Task<void> DesktopHomeState::openLeadAlert(LeadHomeAlert alert) {
    // Taken before the first suspension, since m_alive can't be read once the object is gone.
    const std::weak_ptr<bool> flag = m_alive;
    const QString id = alert.id;
    std::erase_if(m_leadAlerts, [&id](const LeadHomeAlert& shown) { return shown.id == id; });
    changed(alertsChanged);
    try {
        auto dismissing = m_collaborators.dismissLeadAlert(id);
        co_await std::move(dismissing);
    } catch (...) {
        // The alert stays removed on the page; the CRM section opens all the same.
    }
    if (!alive(flag)) {
        co_return;
    }
    auto selecting = selectSection(ProviderSectionId::zeltoLeads);
    co_await std::move(selecting);
}

QCoro::Task<void> DesktopHomeState::selectSection(ProviderSectionId section) {
    // Calling an empty std::function throws, so a page without this collaborator ends here.
    if (!m_collaborators.selectSection) {
        co_return;
    }
    auto selecting = m_collaborators.selectSection(section);
    co_await std::move(selecting);
}

DesktopHomeState::View DesktopHomeState::view() const {
    // Data wins over everything else: a cached dashboard shows as content while its request runs.
    // Without data, an error needs a finished request with a stored failure; before start()
    // neither is there, so the view is loading.
    if (m_data) {
        return View::content;
    }
    return m_dashboardInFlight || !m_dashboardError ? View::loading : View::error;
}

DashboardResponse DesktopHomeState::dataOrEmpty() const {
    return m_data ? *m_data : DashboardResponse{};
}

QString DesktopHomeState::failureText(const std::exception_ptr& failure) {
    // Rethrowing lets the catch clauses sort the failure by type, first match first, so the
    // general std::exception clause stays behind the specific ones. A null pointer or a foreign
    // exception type falls through to the last sentence.
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const ZeltoNetworkException& error) {
        return error.message();
    } catch (const SessionEndedError& error) {
        return error.message();
    } catch (const json_read::JsonReadError&) {
        return QStringLiteral("The dashboard answer could not be read.");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Something went wrong. Please try again.");
}

void DesktopHomeState::changed(unsigned changes) {
    if (m_onChanged) {
        m_onChanged(changes);
    }
}
