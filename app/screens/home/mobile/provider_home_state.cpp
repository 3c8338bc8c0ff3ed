// The mobile home page's state: refresh, loads and what the page shows.
#include "screens/home/mobile/provider_home_state.h"

#include "networks/rest_apis.h"
#include "networks/rest_apis_dashboards.h"
#include "networks/rest_apis_finance.h"
#include "networks/zelto_network_exception.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcProviderHome, "zelto.home.mobile")

namespace provider_home {

const QStringList& homePlacements() {
    static const QStringList placements = {
        QStringLiteral("home_top_banner"), QStringLiteral("home_quick_actions"),
        QStringLiteral("home_after_services"), QStringLiteral("home_before_subscription"),
        QStringLiteral("home_bottom_banner")};
    return placements;
}

QString failureText(std::exception_ptr failure) {
    const bool arabic = design::context().isArabic();
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const ZeltoNetworkException& error) {
        if (!error.message().isEmpty()) {
            return error.message();
        }
        return network_messages::textFor(error.code(), arabic);
    } catch (const rest_apis::ApiMessageError& error) {
        return error.message();
    } catch (const json_read::JsonReadError&) {
        return network_messages::textFor(network_codes::kInvalidResponse, arabic);
    } catch (...) {
    }
    return design::context().copy(QStringLiteral("Something Went Wrong"));
}

}  // namespace provider_home

using provider_home::LoadStatus;

namespace {

ProviderHomeState::Collaborators withDefaults(ProviderHomeState::Collaborators c) {
    if (!c.dashboard) {
        c.dashboard = [](bool employee, bool force) {
            return employee ? rest_apis::employeeDashboard(force) : rest_apis::providerDashboard(force);
        };
    }
    if (!c.cached) {
        c.cached = [] { return rest_apis::cachedProviderDashboardResponse(); };
    }
    if (!c.financeRequests) {
        c.financeRequests = [] {
            return rest_apis::getMyFinanceRequests(1, {}, std::make_shared<rest_apis::FinanceRequestPages>());
        };
    }
    if (!c.leadAlerts) {
        c.leadAlerts = [] { return home_feeds::getLeadHomeAlerts(); };
    }
    if (!c.dismissLeadAlert) {
        c.dismissLeadAlert = [](QString id) { return home_feeds::dismissLeadHomeAlert(std::move(id)); };
    }
    if (!c.placements) {
        c.placements = [](QStringList placements, bool force) {
            AppDynamicBlocksProvider& provider = AppDynamicBlocksProvider::instance();
            return force ? provider.refreshPlacements(std::move(placements))
                         : provider.ensurePlacements(std::move(placements));
        };
    }
    if (!c.canAccessTeamFeature) {
        c.canAccessTeamFeature = [](const QString& key) {
            return main::appStore().canAccessTeamFeature(key);
        };
    }
    if (!c.appUpdateInfo) {
        c.appUpdateInfo = [] { return common::getProviderAppUpdateInfo(); };
    }
    if (!c.setBusy) {
        c.setBusy = [](bool busy) { main::appStore().setLoading(busy); };
    }
    if (!c.readHideHowToCard) {
        c.readHideHowToCard = [] {
            const auto* preferences = platform_services::get<platform::PreferenceStore>();
            return preferences != nullptr &&
                   preferences->getBool(QString(provider_home::kHideHowToCardKey)).value_or(false);
        };
    }
    if (!c.writeHideHowToCard) {
        c.writeHideHowToCard = [] {
            if (auto* preferences = platform_services::get<platform::PreferenceStore>()) {
                if (!preferences->setBool(QString(provider_home::kHideHowToCardKey), true)) {
                    qCWarning(lcProviderHome)
                        << "The how-to card's preference could not be written:" << preferences->lastError();
                }
            }
        };
    }
    return c;
}

}  // namespace

ProviderHomeState::ProviderHomeState(bool employeeMode, provider_home::Form form, Collaborators collaborators,
                                     QObject* parent)
    : QObject(parent),
      m_employeeMode(employeeMode),
      m_form(form),
      m_collaborators(withDefaults(std::move(collaborators))),
      m_gate(m_collaborators.clock != nullptr ? *m_collaborators.clock : appClock()) {
    m_dashboard = m_collaborators.cached();
}

ProviderHomeState::~ProviderHomeState() = default;

bool ProviderHomeState::employeeCan(const QString& key) const {
    return !m_employeeMode || m_collaborators.canAccessTeamFeature(key);
}

DashboardResponse ProviderHomeState::dashboardOrEmpty() const {
    return m_dashboard ? *m_dashboard : DashboardResponse{};
}

ProviderHomeState::View ProviderHomeState::view() const {
    if (m_form == provider_home::Form::more) {
        return View::content;
    }
    if (!m_dashboardError.isEmpty()) {
        return View::error;
    }
    return m_dashboard ? View::content : View::loading;
}

void ProviderHomeState::notify() {
    Q_EMIT changed();
}

void ProviderHomeState::start() {
    m_showHowToCard = !m_collaborators.readHideHowToCard();
    [[maybe_unused]] auto first = init(false);
}

QCoro::Task<void> ProviderHomeState::init(bool forceSyncAppConfigurations) {
    QPointer<ProviderHomeState> self(this);
    HomeRefreshGate::Perform perform = [self](bool force) { return performRefresh(self, force); };
    return m_gate.request(forceSyncAppConfigurations, std::move(perform));
}

QCoro::Task<void> ProviderHomeState::reload() {
    m_collaborators.setBusy(true);
    notify();
    QCoro::Task<void> refreshing = init(false);
    co_await std::move(refreshing);
}

QCoro::Task<void> ProviderHomeState::pull() {
    if (m_form == provider_home::Form::main) {
        m_collaborators.setBusy(true);
        QCoro::Task<void> refreshing = init(true);
        co_await std::move(refreshing);
    } else {
        QCoro::Task<void> refreshing = init(false);
        co_await std::move(refreshing);
    }
}

void ProviderHomeState::hideHowToUseCard() {
    m_collaborators.writeHideHowToCard();
    m_showHowToCard = false;
    notify();
}

QCoro::Task<void> ProviderHomeState::openLeadAlert(QString id) {
    std::erase_if(m_leadAlerts, [&id](const LeadHomeAlert& alert) { return alert.id == id; });
    notify();
    // Copied: the page may close while the dismissal runs.
    const auto dismiss = m_collaborators.dismissLeadAlert;
    try {
        QCoro::Task<void> sending = dismiss(id);
        co_await std::move(sending);
    } catch (...) {
        qCDebug(lcProviderHome) << "Lead home alert dismissal failed:"
                                << provider_home::failureText(std::current_exception());
    }
}

QCoro::Task<void> ProviderHomeState::performRefresh(QPointer<ProviderHomeState> self, bool force) {
    if (!self) {
        co_return;
    }
    ++self->m_refreshCount;
    const bool employee = self->m_employeeMode;
    // Every part starts now and they run together; the refresh ends when all have ended.
    QCoro::Task<void> dashboard = loadDashboard(self, force);
    std::optional<QCoro::Task<void>> finance;
    std::optional<QCoro::Task<void>> alerts;
    if (!employee && self) {
        finance.emplace(loadFinance(self));
    }
    if (!employee && self) {
        alerts.emplace(loadLeadAlerts(self));
    }
    QCoro::Task<void> placements = loadPlacements(self, force);
    co_await std::move(dashboard);
    if (finance) {
        co_await std::move(*finance);
    }
    if (alerts) {
        co_await std::move(*alerts);
    }
    co_await std::move(placements);
}

QCoro::Task<void> ProviderHomeState::loadDashboard(QPointer<ProviderHomeState> self, bool force) {
    const std::uint64_t generation = ++self->m_dashboardGeneration;
    self->m_dashboardInFlight = true;
    self->notify();
    const auto request = self->m_collaborators.dashboard;
    const auto setBusy = self->m_collaborators.setBusy;
    const auto appUpdateInfo = self->m_collaborators.appUpdateInfo;
    const bool employee = self->m_employeeMode;
    std::optional<DashboardResponse> answer;
    QString error;
    try {
        QCoro::Task<DashboardResponse> loading = request(employee, force);
        answer = co_await std::move(loading);
    } catch (...) {
        error = provider_home::failureText(std::current_exception());
        // The request clears the busy flag itself; a stand-in that did not must not leave it set.
        setBusy(false);
    }
    // Once the request has ended either way, the app-update source is asked (on this desktop it never
    // has an update to offer, so no notice follows); its failure is only written to the log.
    std::optional<common::ProviderAppUpdateInfo> update;
    try {
        QCoro::Task<common::ProviderAppUpdateInfo> asking = appUpdateInfo();
        update = co_await std::move(asking);
    } catch (...) {
        qCDebug(lcProviderHome).noquote()
            << "Provider update check failed: " + provider_home::failureText(std::current_exception());
    }
    if (self && update) {
        self->m_appUpdateInfo = std::move(*update);
    }
    if (!self || generation != self->m_dashboardGeneration) {
        co_return;
    }
    self->m_dashboardInFlight = false;
    if (answer) {
        self->m_dashboard = std::move(answer);
        self->m_dashboardError.clear();
    } else {
        qCDebug(lcProviderHome) << "Home dashboard failed to load:" << error;
        self->m_dashboardError = error;
    }
    self->notify();
}

QCoro::Task<void> ProviderHomeState::loadFinance(QPointer<ProviderHomeState> self) {
    self->m_financeStatus = LoadStatus::loading;
    self->notify();
    const auto request = self->m_collaborators.financeRequests;
    std::optional<std::vector<FinanceRequestModel>> list;
    try {
        QCoro::Task<std::vector<FinanceRequestModel>> loading = request();
        list = co_await std::move(loading);
    } catch (...) {
        qCDebug(lcProviderHome) << "Finance requests failed to load:"
                                << provider_home::failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (list) {
        self->m_financeRequests = std::move(*list);
        self->m_financeOpenCount = static_cast<int>(
            std::count_if(self->m_financeRequests.begin(), self->m_financeRequests.end(),
                          [](const FinanceRequestModel& request) { return request.isOpen(); }));
        self->m_financeStatus = LoadStatus::loaded;
    } else {
        // Shown as failed: a count that could not be read is not a count of zero.
        self->m_financeOpenCount = 0;
        self->m_financeStatus = LoadStatus::failed;
    }
    self->notify();
}

QCoro::Task<void> ProviderHomeState::loadLeadAlerts(QPointer<ProviderHomeState> self) {
    self->m_leadAlertsStatus = LoadStatus::loading;
    self->notify();
    const auto request = self->m_collaborators.leadAlerts;
    std::optional<std::vector<LeadHomeAlert>> alerts;
    try {
        QCoro::Task<std::vector<LeadHomeAlert>> loading = request();
        alerts = co_await std::move(loading);
    } catch (...) {
        qCDebug(lcProviderHome) << "Lead home alerts failed to load:"
                                << provider_home::failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (alerts) {
        self->m_leadAlerts = std::move(*alerts);
        self->m_leadAlertsStatus = LoadStatus::loaded;
    } else {
        self->m_leadAlerts.clear();
        self->m_leadAlertsStatus = LoadStatus::failed;
    }
    self->notify();
}

QCoro::Task<void> ProviderHomeState::loadPlacements(QPointer<ProviderHomeState> self, bool force) {
    const auto request = self->m_collaborators.placements;
    try {
        QCoro::Task<void> loading = request(provider_home::homePlacements(), force);
        co_await std::move(loading);
    } catch (...) {
        // The blocks provider keeps its own failures; a placement without blocks takes no room.
        qCDebug(lcProviderHome) << "Home placements failed to load:"
                                << provider_home::failureText(std::current_exception());
    }
}
