// The module-control poll crossed while a page scrolls: the pages that listen to the controls kept behind
// the measured one, as the workspace keeps its other sections (the desktop home page with its cards and
// the home's modules block), and the poll the service's 60-second timer makes, triggered through its hook
// while the loopback back end answers the same controls again.
#pragma once

#include "http_stub/stub_server.h"
#include "models/dashboard/dashboard_response.h"
#include "screens/home/desktop/desktop_home_page.h"
#include "screens/home/modules/home_modules_block.h"
#include "services/module_controls/module_gate_service.h"
#include "utils/json_read.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStackedWidget>

#include <boost/json.hpp>

#include <memory>

namespace bench_poll {

// Controls of the kind the back end sends: one module locked, one in maintenance for a window, one hidden.
inline constexpr char kControls[] =
    R"({"status":true,"data":{"controls":[)"
    R"({"module_key":"workspace.zeltoRfp","status":"locked","title":"Requests paused"},)"
    R"({"module_key":"workspace.crm","status":"maintenance","starts_at":"2020-01-01T00:00:00Z",)"
    R"("ends_at":"2020-01-02T00:00:00Z"},)"
    R"({"module_key":"zelto_media.yevo.publish","status":"hidden"}]}})";

inline void serveControls(StubServer& server) {
    server.on("GET", QStringLiteral("/api/zelto/module-controls"),
              [](const RecordedRequest&) { return ScriptedResponse::json(200, kControls); });
}

inline QCoro::Task<DashboardResponse> dashboard(bool /*forceSync*/) {
    co_return DashboardResponse::fromJson(
        json_read::parse(
            R"({"status":true,"total_booking":60,"notification_unread_count":4,"remaining_payout":12000.0,)"
            R"("provider_wallet":{"id":1,"amount":18500.0},"lead_store_summary":{"purchase_count":3,"total_leads":45},)"
            R"("upcomming_booking":[{"id":5060,"project_name":"Creek Vista Heights","developer_name":"Emaar",)"
            R"("status_label":"Contract A","total_amount":42000},{"id":5059,"project_name":"Marina Crest",)"
            R"("customer_name":"Sara","status":"reserved","total_amount":18000}]})")
            .as_object());
}
inline QCoro::Task<home_feeds::FinanceRequestList> noFinance() {
    co_return home_feeds::FinanceRequestList{};
}
inline QCoro::Task<std::vector<LeadHomeAlert>> noAlerts() {
    co_return std::vector<LeadHomeAlert>{};
}
inline QCoro::Task<void> nothing(QString /*id*/) {
    co_return;
}
inline QCoro::Task<DesktopWeatherSnapshot> weather() {
    DesktopWeatherSnapshot snapshot;
    snapshot.temperature = 32;
    snapshot.windSpeed = 12.5;
    snapshot.label = QStringLiteral("Partly cloudy");
    co_return snapshot;
}
inline QCoro::Task<void> stay(ProviderSectionId /*section*/) {
    co_return;
}

// A window of the program's size whose front page is measured while the home page and the modules block
// stand behind it, built and filled, as sections the user has left.
class Workspace {
public:
    explicit Workspace(QSize size = {1440, 900}) : m_stack(new QStackedWidget(&m_window)) {
        m_window.resize(size);
        m_stack->setGeometry(QRect(QPoint(), size));
        DesktopHomeState::Collaborators collaborators;
        collaborators.loadDashboard = &dashboard;
        collaborators.cachedDashboard = [] { return std::optional<DashboardResponse>(); };
        collaborators.loadFinanceRequests = &noFinance;
        collaborators.loadLeadAlerts = &noAlerts;
        collaborators.dismissLeadAlert = &nothing;
        collaborators.loadWeather = &weather;
        collaborators.selectSection = &stay;
        m_stack->addWidget(new ProviderDesktopHomeDashboardPage({}, std::move(collaborators)));
        m_stack->addWidget(new HomeModulesBlock(false));
    }

    ~Workspace() {
        if (m_front != nullptr) {
            m_front->setParent(nullptr);
        }
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Puts `page` in front (the caller keeps it: it leaves the window with the workspace) and shows the
    // window once the pages behind have loaded, polled once for the controls the later polls repeat.
    void show(QWidget* page) {
        m_front = page;
        m_stack->addWidget(page);
        m_window.show();
        for (int i = 0; i < 2; ++i) {
            m_stack->setCurrentIndex(i);
            settle(200);
        }
        ZeltoModuleGateService& gate = ZeltoModuleGateService::instance();
        gate.pollNow();
        QElapsedTimer waited;
        waited.start();
        while (gate.isRefreshing() && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        m_stack->setCurrentWidget(page);
        settle(200);
        m_revisionBefore = gate.peekRevision();
    }
    // The poll the timer makes every 60 s: its answer comes back in the frames that follow.
    static void poll() { ZeltoModuleGateService::instance().pollNow(); }
    // How often the listeners were told since the window was shown (the same controls: never).
    [[nodiscard]] qint64 revisionsSinceShown() const {
        return ZeltoModuleGateService::instance().peekRevision() - m_revisionBefore;
    }
    [[nodiscard]] QWidget& window() { return m_window; }

    static void settle(int ms) {
        QElapsedTimer spun;
        spun.start();
        while (spun.elapsed() < ms) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

private:
    QWidget m_window;
    QStackedWidget* m_stack;
    QPointer<QWidget> m_front;
    qint64 m_revisionBefore = 0;
};

}  // namespace bench_poll
