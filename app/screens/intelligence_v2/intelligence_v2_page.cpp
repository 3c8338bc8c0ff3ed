// The second-generation intelligence map's page and its way in.
#include "screens/intelligence_v2/intelligence_v2_page.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "screens/intelligence_map/intelligence_page_open.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_v2/intelligence_v2_detail_sheet.h"
#include "screens/intelligence_v2/intelligence_v2_workspace.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/intelligence/intelligence_v2_workspace_rules.h"
#include "store/reactive.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

using v3_text::pick;

namespace {

// The controller goes in as a bare pointer and stays owned by the page, while the right goes in as
// a callable, so it can be asked again after the sheet is open.
void openDetailSheet(const IntelligenceV2EntityPtr& record, IntelligenceV2Controller& controller,
                     std::function<bool()> canRead, QWidget* host) {
    IntelligenceV2DetailSheetInputs inputs;
    inputs.entity = record;
    inputs.controller = &controller;
    inputs.canRead = std::move(canRead);
    openIntelligenceV2DetailSheet(std::move(inputs), host);
}

}  // namespace

// The initialiser of m_access reads m_services, because the parameter has been moved from by then;
// m_services must therefore stay declared before m_access in the class.
IntelligenceMapV2Page::IntelligenceMapV2Page(IntelligenceMapV2PageServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_access(m_services.access), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("intelligence-map-v2"));
    setAccessibleName(pick(v2_page_texts::kTitle, v2_page_texts::kTitleAr));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Filled in before rebuild() runs, since the workspace is given a record opener only when this
    // callable is set.
    if (!m_services.openRecord) {
        m_services.openRecord = openDetailSheet;
    }
    // Opening: without the right the page is closed from the outset and has no controller.
    if (m_access.start()) {
        m_controller = m_services.makeController ? m_services.makeController()
                                                 : std::make_unique<IntelligenceV2Controller>();
    }
    // The right and the identity joined by a colon; a change that ends reading closes the page for good.
    m_accessReaction = intelligence_page_open::watchAccessKey([this] { return m_access.accessKey(); }, [this] { recheck(); },
                                                              QStringLiteral("IntelligenceMapV2Page.access"));
    // Picks the first screen: the workspace when reading is allowed and a controller exists,
    // otherwise the closed screen.
    rebuild();
}

// The reaction is disposed first so that no access change can call recheck() on a half-destroyed
// page. The workspaces are deleted by hand because QWidget's destructor would delete them only
// after the members, m_controller included, are gone.
IntelligenceMapV2Page::~IntelligenceMapV2Page() {
    m_accessReaction->dispose();
    // Every workspace goes before the controller it listens to: the one shown, and one the access took
    // away whose deferred deletion has not come yet.
    qDeleteAll(findChildren<IntelligenceV2Workspace*>());
    if (m_controller) {
        m_controller->dispose();
    }
}

IntelligenceV2Workspace* IntelligenceMapV2Page::workspace() const {
    return m_workspace;
}

int IntelligenceMapV2Page::windowWidth() const {
    // The form follows the window, not the page: a 700 px page inside a 1200 px window is judged
    // by 1200. The page's own width counts only when it is itself the top-level widget.
    return window() != nullptr && window() != this ? window()->width() : width();
}

void IntelligenceMapV2Page::recheck() {
    m_access.recheck(m_controller.get());
    // A key change that leaves reading allowed keeps the present workspace.
    if (!canRead()) {
        rebuild();
    }
}

void IntelligenceMapV2Page::rebuild() {
    if (canRead() && m_controller) {
        // Repeated calls keep the existing workspace and its state.
        if (m_workspace) {
            return;
        }
        IntelligenceV2WorkspaceInputs inputs;
        inputs.controller = m_controller.get();
        // The callbacks hold a guarded pointer, so once the page is gone they answer no or do
        // nothing.
        QPointer<IntelligenceMapV2Page> page(this);
        inputs.canRead = [page] { return page && page->canRead(); };
        inputs.compact = v2CompactPage(windowWidth());
        inputs.tiles = m_services.tiles;
        if (m_services.openRecord) {
            inputs.openRecord = [page](const IntelligenceV2EntityPtr& record, QWidget* host) {
                // The right is asked again at the moment of opening, as it may have ended since
                // the workspace was built.
                if (page && page->m_controller && page->canRead()) {
                    page->m_services.openRecord(record, *page->m_controller, [page] { return page && page->canRead(); },
                                                host);
                }
            };
        }
        m_workspace = new IntelligenceV2Workspace(std::move(inputs), this);
        m_stack->addWidget(m_workspace);
        m_stack->setCurrentWidget(m_workspace);
        return;
    }
    if (m_workspace) {
        m_stack->removeWidget(m_workspace);
        // Deletion is deferred so that a call still running inside the workspace can return; the
        // pointer is cleared at once so resizeEvent() no longer reaches it.
        m_workspace->deleteLater();
        m_workspace = nullptr;
    }
    // Built on first need and then reused.
    if (!m_accessChanged) {
        m_accessChanged = intelligence_page_open::accessChangedScreen(pick(v2_page_texts::kTitle, v2_page_texts::kTitleAr),
                                                                       QStringLiteral("v2-access-changed"), this);
        m_stack->addWidget(m_accessChanged);
    }
    m_stack->setCurrentWidget(m_accessChanged);
}

void IntelligenceMapV2Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_workspace) {
        m_workspace->setCompact(v2CompactPage(windowWidth()));
    }
}

// ---- Opening as a route ------------------------------------------------------------------------------

namespace intelligence_v2_page {

// The context is a guarded pointer taken by value, so the coroutine keeps its own copy across
// suspension. The page is made with empty services and so falls back to the default controller and
// detail sheet.
QCoro::Task<void> open(QPointer<QWidget> context) {
    IntelligenceV3OpenHooks hooks = intelligence_page_open::liveOpenHooks(
        context, [](QWidget* parent) -> QWidget* { return new IntelligenceMapV2Page({}, parent); },
        QString(IntelligenceMapV2Page::kRouteName));
    QCoro::Task<void> opening = IntelligenceV2Access::open(std::move(hooks));
    co_await std::move(opening);
}

}  // namespace intelligence_v2_page
