// The mobile home page's state, shared by its two forms (the Home tab and the More page): the
// dashboard on display, the refresh rule, the side loads (finance requests, lead alerts, the home's
// block placements), the how-to card flag and the team-permission questions of employee mode.
// No widgets here: ProviderHomeFragment draws it.
//
// A refresh that fails replaces the main page with its error panel until a later refresh succeeds (the
// More page keeps what it had); it never reaches the application's fatal error reporting. A side load that fails is shown as failed, never as "nothing there".
#pragma once

#include "locale/ui_defaults.h"
#include "models/dashboard/dashboard_response.h"
#include "screens/home/desktop/home_feeds.h"
#include "screens/home/mobile/home_refresh_gate.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace provider_home {

enum class Form { main, more };

// The five server-driven placements of the home, in the order a refresh loads them.
[[nodiscard]] const QStringList& homePlacements();
inline constexpr QLatin1String kHideHowToCardKey{"hide_how_to_card"};
inline constexpr QLatin1String kHomeWalletMaskedKey{"home_wallet_masked"};

// What a side load came to.
enum class LoadStatus { loading, loaded, failed };

// The text of a failure as the page shows it: the REST layer's message, the invalid-answer text for
// an answer that could not be read, else "Something Went Wrong" (in the current language).
[[nodiscard]] QString failureText(std::exception_ptr failure);

}  // namespace provider_home

// Every member has a default that talks to the real services; tests replace them.
struct ProviderHomeCollaborators {
    // rest_apis::employeeDashboard / providerDashboard (they keep the last answer and clear the
    // busy flag on either outcome).
    std::function<QCoro::Task<DashboardResponse>(bool employee, bool force)> dashboard;
    // The last dashboard answer of the run (none after sign-out).
    std::function<std::optional<DashboardResponse>()> cached;
    // Page 1 of the user's finance requests.
    std::function<QCoro::Task<std::vector<FinanceRequestModel>>()> financeRequests;
    std::function<QCoro::Task<std::vector<LeadHomeAlert>>()> leadAlerts;
    std::function<QCoro::Task<void>(QString id)> dismissLeadAlert;
    // The blocks of the five placements: reloaded from the back end when forced, else only those
    // not loaded yet.
    std::function<QCoro::Task<void>(QStringList placements, bool force)> placements;
    // AppStore::canAccessTeamFeature.
    std::function<bool(const QString& key)> canAccessTeamFeature;
    std::function<void(bool)> setBusy;
    // The preference "hide_how_to_card" (default false) and its write.
    std::function<bool()> readHideHowToCard;
    std::function<void()> writeHideHowToCard;
    // The app-update source (common::getProviderAppUpdateInfo), asked once each dashboard request
    // has ended.
    std::function<QCoro::Task<common::ProviderAppUpdateInfo>()> appUpdateInfo;
    // appClock() when null.
    Clock* clock = nullptr;
};

class ProviderHomeState final : public QObject {
    Q_OBJECT
public:
    using Collaborators = ProviderHomeCollaborators;

    // What the main page shows.
    enum class View { loading, error, content };

    ProviderHomeState(bool employeeMode, provider_home::Form form, Collaborators collaborators = {},
                      QObject* parent = nullptr);
    ~ProviderHomeState() override;

    [[nodiscard]] bool employeeMode() const { return m_employeeMode; }
    [[nodiscard]] provider_home::Form form() const { return m_form; }

    // Outside employee mode always true; in employee mode whether the team grants `key`.
    [[nodiscard]] bool employeeCan(const QString& key) const;

    // The dashboard on display: the cached one at first, then each successful answer.
    [[nodiscard]] const std::optional<DashboardResponse>& dashboard() const { return m_dashboard; }
    // The dashboard for building sections: the one on display, or an empty answer.
    [[nodiscard]] DashboardResponse dashboardOrEmpty() const;
    // The latest dashboard request failed: its text; empty otherwise.
    [[nodiscard]] const QString& dashboardError() const { return m_dashboardError; }
    [[nodiscard]] bool dashboardInFlight() const { return m_dashboardInFlight; }
    // Main page: the error panel while the latest dashboard request failed (until one succeeds), else
    // the sections once there is data, else the skeleton. The More page always shows its sections.
    [[nodiscard]] View view() const;

    [[nodiscard]] bool showHowToCard() const { return m_showHowToCard; }
    // The app-update source's last answer (never an update on this desktop).
    [[nodiscard]] const common::ProviderAppUpdateInfo& appUpdateInfo() const { return m_appUpdateInfo; }

    [[nodiscard]] provider_home::LoadStatus financeStatus() const { return m_financeStatus; }
    [[nodiscard]] bool financeLoaded() const { return m_financeStatus != provider_home::LoadStatus::loading; }
    [[nodiscard]] const std::vector<FinanceRequestModel>& financeRequests() const {
        return m_financeRequests;
    }
    // Open requests among page 1 (at most 25).
    [[nodiscard]] int financeOpenCount() const { return m_financeOpenCount; }

    [[nodiscard]] provider_home::LoadStatus leadAlertsStatus() const { return m_leadAlertsStatus; }
    [[nodiscard]] bool leadAlertsLoaded() const {
        return m_leadAlertsStatus != provider_home::LoadStatus::loading;
    }
    [[nodiscard]] const std::vector<LeadHomeAlert>& leadAlerts() const { return m_leadAlerts; }

    [[nodiscard]] const HomeRefreshGate& refreshGate() const { return m_gate; }
    // Refreshes started (the dashboard requested) in this state's life.
    [[nodiscard]] int refreshCount() const { return m_refreshCount; }

    // The page's creation: reads the how-to flag and starts the first refresh.
    void start();
    // The one way the page reloads: completes when the refresh this call started or joined has
    // ended. Never throws.
    QCoro::Task<void> init(bool forceSyncAppConfigurations = false);
    // "Reload" on the error panel: the busy flag, then init.
    QCoro::Task<void> reload();
    // Pull to refresh (F5): on the main page the busy flag, then a forced init; on the More page an
    // ordinary init.
    QCoro::Task<void> pull();
    // Hides the how-to card for good.
    void hideHowToUseCard();
    // Removes the alert from the page at once, then sends its dismissal (a failure is ignored);
    // completes when the dismissal has ended.
    QCoro::Task<void> openLeadAlert(QString id);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> performRefresh(QPointer<ProviderHomeState> self, bool force);
    static QCoro::Task<void> loadDashboard(QPointer<ProviderHomeState> self, bool force);
    static QCoro::Task<void> loadFinance(QPointer<ProviderHomeState> self);
    static QCoro::Task<void> loadLeadAlerts(QPointer<ProviderHomeState> self);
    static QCoro::Task<void> loadPlacements(QPointer<ProviderHomeState> self, bool force);
    void notify();

    bool m_employeeMode;
    provider_home::Form m_form;
    Collaborators m_collaborators;
    HomeRefreshGate m_gate;
    std::optional<DashboardResponse> m_dashboard;
    common::ProviderAppUpdateInfo m_appUpdateInfo;
    QString m_dashboardError;
    bool m_dashboardInFlight = false;
    std::uint64_t m_dashboardGeneration = 0;
    bool m_showHowToCard = true;
    provider_home::LoadStatus m_financeStatus = provider_home::LoadStatus::loading;
    std::vector<FinanceRequestModel> m_financeRequests;
    int m_financeOpenCount = 0;
    provider_home::LoadStatus m_leadAlertsStatus = provider_home::LoadStatus::loading;
    std::vector<LeadHomeAlert> m_leadAlerts;
    int m_refreshCount = 0;
};
