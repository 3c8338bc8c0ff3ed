// DashboardPage: one DashboardState per build, read at the build's instant in the current language; built
// again after a change of the store.
#include "screens/crm/dashboard/dashboard_page.h"

#include "screens/crm/dashboard/dashboard_state.h"
#include "screens/crm/dashboard/desktop_dashboard.h"
#include "screens/crm/dashboard/mobile_dashboard.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_responsive.h"
#include "services/crm/crm_state.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QResizeEvent>

DashboardPage::DashboardPage(AppState& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    setObjectName(QStringLiteral("crm_dashboard_page"));
    setLayoutDirection(design::context().layoutDirection());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // The figures follow the store: computed again once per turn of the event loop after a change.
    crm_home::followStore(this, store, [this] { rebuild(); });
    rebuild();
}

DashboardPage::~DashboardPage() = default;

bool DashboardPage::wantsMobile() const {
    return CrmResponsive::isMobile(this);
}

void DashboardPage::rebuild() {
    if (m_content != nullptr) {
        m_column->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_desktop = nullptr;
    m_mobile = nullptr;
    m_state = std::make_unique<DashboardState>(*m_store, crm_home::DateTime::now(),
                                               design::context().languageCode());
    if (wantsMobile()) {
        m_mobile = new MobileCrmDashboard(*m_store, *m_state, this);
        m_content = m_mobile;
    } else {
        m_desktop = new DesktopCrmDashboard(*m_store, *m_state, this);
        m_content = m_desktop;
    }
    m_column->addWidget(m_content);
    setAccessibleName(m_state->copy(QStringLiteral("Zelto CRM")));
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (wantsMobile() != showsMobile()) {
        rebuild();
    }
}
