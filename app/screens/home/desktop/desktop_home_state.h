// The desktop home's data and its reloads: the agent's dashboard (starting from the last cached answer
// while the request runs), the open finance requests, the lead-delivery alerts, the weather, and a clock
// that ticks once a minute on the app clock.
#pragma once

#include "models/dashboard/dashboard_response.h"
#include "screens/home/desktop/desktop_weather.h"
#include "screens/home/desktop/home_feeds.h"
#include "screens/workspace/desktop/section_catalogue.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DesktopHomeState final {
public:
    static constexpr std::chrono::milliseconds kClockPeriod{60'000};

    // Where the data comes from and where the page leads; empty members get the live ones (the REST
    // layer, the forecast service) except `selectSection`, which then does nothing.
    struct Collaborators {
        std::function<QCoro::Task<DashboardResponse>(bool forceSyncAppConfigurations)> loadDashboard;
        std::function<std::optional<DashboardResponse>()> cachedDashboard;
        std::function<QCoro::Task<home_feeds::FinanceRequestList>()> loadFinanceRequests;
        std::function<QCoro::Task<std::vector<LeadHomeAlert>>()> loadLeadAlerts;
        std::function<QCoro::Task<void>(QString id)> dismissLeadAlert;
        std::function<QCoro::Task<DesktopWeatherSnapshot>()> loadWeather;
        std::function<QCoro::Task<void>(ProviderSectionId)> selectSection;
    };

    // What changed, for a page that redraws only that part.
    enum Change : unsigned {
        dashboardChanged = 1U << 0U,
        financeChanged = 1U << 1U,
        alertsChanged = 1U << 2U,
        weatherChanged = 1U << 3U,
        clockChanged = 1U << 4U,
    };

    enum class View {
        // No data yet and the dashboard request in flight.
        loading,
        // The dashboard request failed and there is no data.
        error,
        // The data (the cached dashboard, later the newest result).
        content,
    };

    explicit DesktopHomeState(Collaborators collaborators = {});
    ~DesktopHomeState();
    DesktopHomeState(const DesktopHomeState&) = delete;
    DesktopHomeState& operator=(const DesktopHomeState&) = delete;

    // Starts the minute clock, takes the cached dashboard as the first data and reloads.
    void start();
    // A new dashboard request (the configuration sync forced when asked), then the finance, alert and
    // weather loads, in that order, all running at once. Returns at once.
    void reload(bool forceSyncAppConfigurations = false);
    // "Try again": reload with the configuration sync forced.
    void retry() { reload(true); }
    // A new weather request; runs beside any that is still in flight (the last to end decides).
    void loadWeather();
    // Removes the alert (and any with its id) at once, dismisses it on the back end (a failure is
    // ignored), then selects the CRM section.
    QCoro::Task<void> openLeadAlert(LeadHomeAlert alert);
    // Selects a section through the page's collaborator.
    QCoro::Task<void> selectSection(ProviderSectionId section);

    [[nodiscard]] View view() const;
    [[nodiscard]] const std::optional<DashboardResponse>& data() const { return m_data; }
    // The data, or an empty dashboard.
    [[nodiscard]] DashboardResponse dataOrEmpty() const;
    [[nodiscard]] bool dashboardInFlight() const { return m_dashboardInFlight; }
    // The failure text of the newest dashboard request, while it stands (a reload clears it). With data
    // on screen it is shown above the data, which stays.
    [[nodiscard]] const std::optional<QString>& dashboardError() const { return m_dashboardError; }

    [[nodiscard]] bool financeLoaded() const { return m_financeLoaded; }
    [[nodiscard]] bool financeFailed() const { return m_financeFailed; }
    [[nodiscard]] int financeOpenCount() const { return m_financeOpenCount; }
    [[nodiscard]] const home_feeds::FinanceRequestList& financeRequests() const { return m_financeRequests; }

    [[nodiscard]] bool leadAlertsLoaded() const { return m_leadAlertsLoaded; }
    [[nodiscard]] const std::vector<LeadHomeAlert>& leadAlerts() const { return m_leadAlerts; }
    // Loaded and at least one alert left.
    [[nodiscard]] bool showsLeadAlerts() const { return m_leadAlertsLoaded && !m_leadAlerts.empty(); }

    [[nodiscard]] bool weatherLoading() const { return m_weatherLoading; }
    [[nodiscard]] const std::optional<DesktopWeatherSnapshot>& weather() const { return m_weather; }

    // Local time, moved on at every tick.
    [[nodiscard]] const QDateTime& now() const { return m_now; }

    // Told after every change with the Change bits of what changed.
    void setOnChanged(std::function<void(unsigned changes)> onChanged) { m_onChanged = std::move(onChanged); }

    // The failure as one line for the user: the network error's message, else the failure's own text.
    [[nodiscard]] static QString failureText(const std::exception_ptr& failure);

private:
    QCoro::Task<void> runDashboard(bool force, std::uint64_t generation, std::weak_ptr<bool> alive);
    QCoro::Task<void> runFinance(std::weak_ptr<bool> alive);
    QCoro::Task<void> runLeadAlerts(std::weak_ptr<bool> alive);
    QCoro::Task<void> runWeather(std::weak_ptr<bool> alive);
    void scheduleTick();
    void changed(unsigned changes);

    Collaborators m_collaborators;
    std::optional<DashboardResponse> m_data;
    bool m_dashboardInFlight = false;
    std::optional<QString> m_dashboardError;
    std::uint64_t m_dashboardGeneration = 0;
    home_feeds::FinanceRequestList m_financeRequests;
    int m_financeOpenCount = 0;
    bool m_financeLoaded = false;
    bool m_financeFailed = false;
    std::vector<LeadHomeAlert> m_leadAlerts;
    bool m_leadAlertsLoaded = false;
    bool m_weatherLoading = true;
    std::optional<DesktopWeatherSnapshot> m_weather;
    QDateTime m_now;
    TimerHandle m_clockTimer;
    std::function<void(unsigned)> m_onChanged;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
