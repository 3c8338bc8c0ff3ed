// The market-intelligence map page and its entry gate.
#include "screens/intelligence_map/intelligence_map_page.h"

#include "screens/intelligence_map/intelligence_page_open.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "screens/intelligence_map/intelligence_workspace.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/app_navigator.h"
#include "store/reactive.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

// m_access is built from m_services, not from the parameter, which has been moved from by then.
// This depends on m_services being declared before m_access in the class.
IntelligenceMapV3Page::IntelligenceMapV3Page(IntelligenceMapV3PageInputs inputs, IntelligenceMapV3PageServices services,
                                             QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_services(std::move(services)), m_access(m_services.access),
      m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("intelligence-map-v3"));
    setAccessibleName(pick(u"Intelligence Map", u"خريطة الذكاء"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Start: without the right or the module the page is closed from the outset and has no controller.
    if (m_access.start()) {
        const QString identity = m_access.identity().value_or(QString());
        m_controller = m_services.makeController ? m_services.makeController(identity)
                                                 : std::make_unique<IntelligenceV3Controller>(identity);
    }
    // The module controls: every change re-checks the right (the first run only subscribes).
    m_moduleReaction = std::make_shared<reactive::Reaction>(
        [this, first = true]() mutable {
            (void)ZeltoModuleGateService::instance().revision();
            (void)m_access.moduleEnabled();
            if (first) {
                first = false;
                return;
            }
            // Whatever recheck() and rebuild() read must not become a dependency of this reaction,
            // or unrelated changes would trigger it.
            reactive::untracked([this] { recheck(); });
        },
        QStringLiteral("IntelligenceMapV3Page.module"));
    // The account: the entry right and the identity joined by a colon; a change that ends reading closes
    // the page for good.
    m_accessReaction = intelligence_page_open::watchAccessKey([this] { return m_access.accessKey(); }, [this] { recheck(); },
                                                              QStringLiteral("IntelligenceMapV3Page.access"));
    // recheck() rebuilds only when reading is refused, so the first screen, workspace or notice,
    // has to be built here.
    rebuild();
}

// The order matters. The reactions stop first, so that none calls recheck() on a page being torn
// down. The workspaces are deleted by hand because the QWidget destructor would delete them only
// after the members, and so after m_controller. The controller is disposed last.
IntelligenceMapV3Page::~IntelligenceMapV3Page() {
    m_moduleReaction->dispose();
    m_accessReaction->dispose();
    // Every workspace goes before the controller it listens to: the one shown, and one the access took
    // away whose deferred deletion has not come yet.
    qDeleteAll(findChildren<IntelligenceV3Workspace*>());
    m_access.close(m_controller.get());
    if (m_controller) {
        m_controller->dispose();
    }
}

// A page outside a navigator gets a null pointer here, which counts as a route that cannot pop.
bool IntelligenceMapV3Page::showBackAt(int windowWidth) const {
    const AppNavigator* navigator = AppNavigator::of(this);
    return IntelligenceV3Access::showBack(m_inputs.allowCompactBack, m_inputs.forceCompactBack,
                                          static_cast<bool>(m_inputs.onBack), navigator != nullptr && navigator->canPop(),
                                          windowWidth);
}

// Checks the access again and switches the screen only when reading is refused. While it is still
// allowed, the workspace stays as it is and keeps its state.
void IntelligenceMapV3Page::recheck() {
    m_access.recheck(m_controller.get());
    if (!canRead()) {
        rebuild();
    }
}

// Shows the screen that fits the access: the workspace if reading is allowed and a controller
// exists, otherwise the notice. Each is created at most once at a time, so repeated calls change
// nothing.
void IntelligenceMapV3Page::rebuild() {
    if (canRead() && m_controller) {
        if (m_workspace) {
            return;
        }
        IntelligenceV3WorkspaceInputs inputs;
        inputs.controller = m_controller.get();
        // The workspace may hand this callback on, so it must survive the page. The QPointer turns
        // null when the page is destroyed and the answer becomes no.
        inputs.canRead = [page = QPointer<IntelligenceMapV3Page>(this)] { return page && page->canRead(); };
        inputs.onBack = m_inputs.onBack;
        // The width of the top-level window counts, not the page's own: a page 900 wide in a
        // window of 1300 is judged as 1300.
        inputs.showBack = showBackAt(window() != nullptr ? window()->width() : width());
        inputs.bottomInset = m_inputs.bottomInset;
        m_workspace = new IntelligenceV3Workspace(std::move(inputs), this);
        m_stack->addWidget(m_workspace);
        m_stack->setCurrentWidget(m_workspace);
        return;
    }
    if (m_workspace) {
        m_stack->removeWidget(m_workspace);
        // Deletion waits for the event loop, since this call may have started inside the
        // workspace. The QPointer would stay set until then, so it is cleared by hand.
        m_workspace->deleteLater();
        m_workspace = nullptr;
    }
    if (!m_accessChanged) {
        m_accessChanged = intelligence_page_open::accessChangedScreen(pick(u"Intelligence Map V3", u"خريطة الذكاء V3"),
                                                                       QStringLiteral("v3-access-changed"), this);
        m_stack->addWidget(m_accessChanged);
    }
    m_stack->setCurrentWidget(m_accessChanged);
}

// The back control depends on the window's width, so it is decided again whenever the page is
// resized.
void IntelligenceMapV3Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_workspace) {
        m_workspace->setShowBack(showBackAt(window() != nullptr ? window()->width() : width()));
    }
}

// ---- Opening as a route ------------------------------------------------------------------------------

namespace intelligence_map_page {

// The context is held by QPointer because its widget may be destroyed while the coroutine is
// suspended. The page is made by the callback with empty services, which leaves it on the live
// access facts and the default controller.
QCoro::Task<void> open(QPointer<QWidget> context) {
    IntelligenceV3OpenHooks hooks = intelligence_page_open::liveOpenHooks(
        context,
        [](QWidget* parent) -> QWidget* {
            IntelligenceMapV3PageInputs inputs;
            inputs.forceCompactBack = true;
            inputs.bottomInset = 0.0;
            inputs.allowCompactBack = true;
            return new IntelligenceMapV3Page(std::move(inputs), {}, parent);
        },
        QString(IntelligenceMapV3Page::kRouteName));
    QCoro::Task<void> opening = IntelligenceV3Access::open(std::move(hooks));
    co_await std::move(opening);
}

}  // namespace intelligence_map_page
