// Section hosting and the content pane.
#include "screens/workspace/desktop/section_host.h"

#include "kivo/pages/media_size.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/pages/section_activity.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/desktop/utility_registration.h"
#include "services/module_controls/module_gate_service.h"
#include "services/navigation/browser_location.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Hosts one workspace section and fits the shell's content into its pane. The host puts a utility
// scope and a module boundary around a navigator, which the boundary obtains through
// buildNavigator(). From then on the navigator's route changes run through followRoutes() to the
// history observer and out as navigationChanged(). setActive() keeps the activity flag and the
// hold on the control poll in step, and the destructor settles a hold still given back. The
// navigator may be null, so the methods that use it check first.
ProviderSectionHost::ProviderSectionHost(ProviderSectionId section, QString routeTitle, bool showsShellHeader,
                                         ProviderDesktopUtilityNotifier* notifier, QWidget* parent)
    : QWidget(parent),
      m_section(section),
      m_title(std::move(routeTitle)),
      m_history(std::make_unique<ZeltoBrowserHistoryObserver>(
          provider_sections::name(section), [this] { return m_active; },
          [this] { Q_EMIT navigationChanged(); })) {
    setObjectName(QStringLiteral("provider-section-host-") + provider_sections::name(section));
    setProperty(section_activity::kActiveProperty, true);
    new ProviderDesktopUtilityScope(notifier, showsShellHeader, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* boundary = new WorkspaceModuleBoundary(
        provider_sections::moduleControlKey(section),
        [this](QWidget* inner) { return buildNavigator(inner); }, this);
    layout->addWidget(boundary);
}

ProviderSectionHost::~ProviderSectionHost() {
    // The boundary releases its own hold on the poll when it goes; give back the one paused here.
    if (m_pollPaused) {
        // This body runs before QWidget's destructor deletes the children, so the hold is back
        // before the boundary gives up its own; otherwise one host would release twice for a
        // single retain.
        ZeltoModuleGateService::instance().retainPolling();
    }
}

QWidget* ProviderSectionHost::buildNavigator(QWidget* parent) {
    auto* navigator = new AppNavigator(parent);
    navigator->setObjectName(QStringLiteral("provider-section-navigator-") +
                             provider_sections::name(m_section));
    // Section and title are copied so that the page builder below holds no pointer to the host.
    const ProviderSectionId section = m_section;
    const QString title = m_title;
    auto* guard = new DesktopNavigationGuard(
        DesktopSectionRoute{title, DesktopFallbackTarget::home},
        [section, title](QWidget* pageParent) {
            QWidget* page = section_pages::build(section, title, pageParent);
            // A name the builder gave its page is kept; only an unnamed page gets the default one.
            page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("provider-desktop-page-") +
                                                                   provider_sections::name(section)
                                                             : page->objectName());
            return page;
        },
        navigator);
    guard->setObjectName(QStringLiteral("provider-desktop-page-") + provider_sections::name(section));
    page_navigation::markSectionRoot(guard);
    navigator->replaceAll(guard, title);
    // Read after the root is in place and before the connection is made, so the root counts as the
    // starting point and followRoutes() does not report it as a push.
    m_routes = navigator->routeNames();
    connect(navigator, &AppNavigator::routeChanged, this,
            [this, navigator] { followRoutes(navigator->routeNames()); });
    m_navigator = navigator;
    return navigator;
}

void ProviderSectionHost::followRoutes(const QStringList& routes) {
    // The new list is stored before anyone is told, so a listener that causes another route change
    // is compared with the current routes.
    const QStringList before = std::exchange(m_routes, routes);
    // Only the lengths are compared: going from two routes to one reports the second as popped,
    // while a replacement of equal length reaches neither branch and only emits the signal.
    if (routes.size() < before.size() && !before.isEmpty()) {
        m_history->didPop(before.last());  // refreshes the shell
        return;
    }
    if (routes.size() > before.size()) {
        m_history->_pushed(routes.last(), routes.size() == 1);
    }
    Q_EMIT navigationChanged();
}

AppNavigator* ProviderSectionHost::navigator() const {
    return m_navigator;
}

QWidget* ProviderSectionHost::rootPage() const {
    if (!m_navigator) {
        return nullptr;
    }
    auto* guard = m_navigator->findChild<DesktopNavigationGuard*>();
    return guard != nullptr ? guard->page() : nullptr;
}

void ProviderSectionHost::setActive(bool active) {
    // Repeating the current state must change nothing, since the poll hold is counted by pairs of
    // calls.
    if (active == m_active) {
        return;
    }
    m_active = active;
    section_activity::apply(this, active);
    ZeltoModuleGateService& gates = ZeltoModuleGateService::instance();
    if (!active && !m_pollPaused) {
        gates.releasePolling();
        m_pollPaused = true;
    } else if (active && m_pollPaused) {
        gates.retainPolling();
        m_pollPaused = false;
    }
}

bool ProviderSectionHost::atRoot() const {
    return !m_navigator || !m_navigator->canPop();
}

bool ProviderSectionHost::popInner() {
    return m_navigator && m_navigator->maybePop();
}

void ProviderSectionHost::resetToRoot() {
    if (!m_navigator) {
        return;
    }
    while (m_navigator->maybePop()) {
    }
}

ProviderShellPane::ProviderShellPane(QWidget* parent)
    : KivoGlassBackground(false, parent), m_scope(new MediaSizeScope(this)) {
    setObjectName(QStringLiteral("provider-shell-pane"));
}

void ProviderShellPane::setContent(QWidget* content) {
    // The former content is only let go of here: it is neither hidden nor deleted, so that stays
    // with the caller.
    m_content = content;
    if (content != nullptr) {
        // Qt hides a widget when its parent is set, hence the show() after it.
        content->setParent(this);
        content->show();
    }
    relayout();
}

void ProviderShellPane::resizeEvent(QResizeEvent* event) {
    KivoGlassBackground::resizeEvent(event);
    relayout();
}

void ProviderShellPane::relayout() {
    const QWidget* win = window();
    const int windowWidth = win != nullptr ? win->width() : width();
    // The window's width picks the limit and the pane's own width caps it. With a limit of 1800
    // and a pane 2000 wide, w is 1800 and the content starts at x = 100.
    const int w = std::min(provider_responsive::contentMaxWidth(windowWidth), width());
    // The scope gets the new size first, so a page that lays itself out on the geometry change
    // below already reads the right one.
    m_scope->setSize(QSize(w, height()));
    if (m_content) {
        m_content->setGeometry((width() - w) / 2, 0, w, height());
    }
}
