// The module-control poll crossed while a page scrolls: the page in its section of the workspace the
// program opens, with the sidebar and the home section behind it listening to the controls, and the poll the
// service's 60-second timer makes, triggered through its hook while the loopback back end answers the same
// controls again.
#pragma once

#include "http_stub/stub_server.h"
#include "main/workspace_wiring.h"
#include "screens/workspace/desktop/desktop_shell.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "services/module_controls/module_gate_service.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <boost/json.hpp>

#include <functional>
#include <memory>

namespace bench_poll {

// Controls of the kind the back end sends: one module locked, one in maintenance for a window, one hidden.
inline constexpr char kControls[] =
    R"({"status":true,"data":{"controls":[)"
    R"({"module_key":"workspace.zeltoRfp","status":"locked","title":"Requests paused"},)"
    R"({"module_key":"workspace.crm","status":"maintenance","starts_at":"2020-01-01T00:00:00Z",)"
    R"("ends_at":"2020-01-02T00:00:00Z"},)"
    R"({"module_key":"zelto_media.yevo.publish","status":"hidden"}]}})";

// The controls, and the dashboard the home page shows behind (its other feeds are not found).
inline void serveControls(StubServer& server) {
    server.on("GET", QStringLiteral("/api/zelto/module-controls"),
              [](const RecordedRequest&) { return ScriptedResponse::json(200, kControls); });
    server.on("GET", QStringLiteral("/api/provider-dashboard"), [](const RecordedRequest&) {
        return ScriptedResponse::json(
            200,
            R"({"status":true,"total_booking":60,"notification_unread_count":4,"remaining_payout":12000.0,)"
            R"("provider_wallet":{"id":1,"amount":18500.0},"lead_store_summary":{"purchase_count":3,)"
            R"("total_leads":45},"upcomming_booking":[{"id":5060,"project_name":"Creek Vista Heights",)"
            R"("developer_name":"Emaar","status_label":"Contract A","total_amount":42000},{"id":5059,)"
            R"("project_name":"Marina Crest","customer_name":"Sara","status":"reserved","total_amount":18000}]})");
    });
}

// The workspace as the program opens it for a signed-in agent, every feature's pages installed
// (workspace_wiring), at the program's size: the dashboard screen with its desktop shell, the sidebar, the
// home section built and left behind (the dashboard page with its cards and slots), and in front the
// section measured, whose page `front` makes (the shell owns it).
class Workspace {
public:
    using Front = std::function<QWidget*(QWidget* parent)>;

    Workspace(ProviderSectionId section, Front front, QSize size = {1440, 900}) : m_section(section) {
        static const bool wired = [] {
            workspace_wiring::install();
            return true;
        }();
        (void)wired;
        AppStore& store = main::appStore();
        QCoro::waitFor(store.setUserType(QStringLiteral("provider")));
        QCoro::waitFor(store.setLoggedIn(true));
        section_pages::setBuilder(section, [this, front = std::move(front)](QWidget* parent) {
            m_front = front(parent);
            return m_front.data();
        });
        // The controls the later polls repeat, known before the workspace opens (as after the start).
        ZeltoModuleGateService& gate = ZeltoModuleGateService::instance();
        gate.pollNow();
        QElapsedTimer waited;
        waited.start();
        while (gate.isRefreshing() && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        m_screen = std::make_unique<ProviderDashboardScreen>(false);
        m_screen->resize(size);
        m_screen->show();
        settle(1000);
        m_shell = m_screen->findChild<ProviderDesktopShell*>();
        if (m_shell != nullptr) {
            m_shell->select(section);
            settle(500);
        }
        m_revisionBefore = gate.peekRevision();
    }
    ~Workspace() {
        m_screen.reset();
        // The section shows its honest page afterwards: the builder made here dies with the workspace.
        section_pages::setBuilder(m_section, {});
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The measured page, or null when the section did not open.
    [[nodiscard]] QWidget* front() const { return m_front; }
    // Whether the home section is built and behind the front page, as the poll should find it.
    [[nodiscard]] bool homeBehind() const {
        return m_shell != nullptr && m_shell->currentSection() == m_section &&
               m_shell->builtSections().contains(ProviderSectionId::home);
    }
    // The poll the timer makes every 60 s: its answer comes back in the frames that follow.
    static void poll() { ZeltoModuleGateService::instance().pollNow(); }
    // How often the listeners were told since the workspace opened (the same controls: never).
    [[nodiscard]] qint64 revisionsSinceShown() const {
        return ZeltoModuleGateService::instance().peekRevision() - m_revisionBefore;
    }

    static void settle(int ms) {
        QElapsedTimer spun;
        spun.start();
        while (spun.elapsed() < ms) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

private:
    ProviderSectionId m_section;
    std::unique_ptr<ProviderDashboardScreen> m_screen;
    QPointer<ProviderDesktopShell> m_shell;
    QPointer<QWidget> m_front;
    qint64 m_revisionBefore = 0;
};

}  // namespace bench_poll
