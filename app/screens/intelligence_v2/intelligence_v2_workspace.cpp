// The second-generation intelligence workspace's frame.
#include "screens/intelligence_v2/intelligence_v2_workspace.h"

#include "kivo/overlays/overlay_search_field.h"
#include "locale/app_language.h"
#include "kivo/pages/page_states.h"
#include "screens/intelligence_map/intelligence_catalog_divider.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_v2/intelligence_v2_catalog.h"
#include "screens/intelligence_v2/intelligence_v2_header.h"
#include "screens/intelligence_v2/intelligence_v2_map_canvas.h"
#include "screens/intelligence_v2/intelligence_v2_sheets.h"
#include "screens/intelligence_v2/intelligence_v2_status_strip.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "shell/app_navigator.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

using v3_text::pick;

// Arranges one header, one status strip and three catalogues around a map that exists only in the
// map layouts. A change of the state leads to redraw(), which refreshes the header and strip, lets
// layoutFrame() choose the layout from the width and then redraws the catalogue in view if its
// inputs changed. User actions go to the state, whose signals come back here to move the focus, go
// back or open a sheet. The state is made before build() because the widgets and callbacks refer
// to it. The controller must be set and must outlive the workspace.
IntelligenceV2Workspace::IntelligenceV2Workspace(IntelligenceV2WorkspaceInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("v2-workspace"));
    setAccessibleName(pick(u"Intelligence Map V2", u"خريطة الذكاء V2"));
    setFocusPolicy(Qt::StrongFocus);
    m_state = std::make_unique<IntelligenceV2WorkspaceState>(*m_inputs.controller, m_inputs.canRead);
    build();
    IntelligenceV2WorkspaceState& state = *m_state;
    connect(&state, &IntelligenceV2WorkspaceState::changed, this, &IntelligenceV2Workspace::redraw);
    connect(&state, &IntelligenceV2WorkspaceState::searchFocusRequested, this, [this] {
        m_header->searchField()->lineEdit()->setFocus(Qt::ShortcutFocusReason);
    });
    connect(&state, &IntelligenceV2WorkspaceState::searchBlurRequested, this, [this] {
        // The focus moves to the workspace instead of being cleared, since the shortcuts work only
        // while it or a child has the focus.
        if (m_header->searchField()->lineEdit()->hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
    });
    connect(&state, &IntelligenceV2WorkspaceState::closeRequested, this, &IntelligenceV2Workspace::back);
    connect(&state, &IntelligenceV2WorkspaceState::recordSheetRequested, this, &IntelligenceV2Workspace::openRecord);
    connect(&state, &IntelligenceV2WorkspaceState::clusterSheetRequested, this,
            [this](const QStringList& keys) { remember(v2_sheets::openClusterList(this, *m_state, keys)); });
    connect(m_header, &IntelligenceV2Header::filtersRequested, this, &IntelligenceV2Workspace::filters);
    connect(&DesignContext::instance(), &DesignContext::changed, this, &IntelligenceV2Workspace::layoutFrame);
    // Starting after the connections means that no signal sent by start() is lost; the redraw that
    // follows draws the first frame even if none was sent.
    state.start();
    redraw();
}

// The order matters. The sheet goes first because its content may hold the state's address. The
// widgets are deleted by hand because QWidget would otherwise delete its children only after the
// member m_state is gone.
IntelligenceV2Workspace::~IntelligenceV2Workspace() {
    if (m_sheet) {
        m_sheet->dismiss();
    }
    // The map goes first (it detaches the camera from the state), then every widget that holds the
    // state, while the state still lives.
    delete m_map;
    m_map = nullptr;
    delete m_canvas;
    m_state->dispose();
}

bool IntelligenceV2Workspace::allowed() const {
    // A missing check counts as allowed. The right is asked for anew at each call, so a loss takes
    // effect at once.
    return !m_inputs.canRead || m_inputs.canRead();
}

void IntelligenceV2Workspace::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_canvas = new ZeltoAppCanvas(this);
    outer->addWidget(m_canvas);

    IntelligenceV2WorkspaceState& state = *m_state;
    m_header = new IntelligenceV2Header(state, m_inputs.compact, m_canvas);
    m_strip = new IntelligenceV2StatusStrip(*m_inputs.controller, [&state] { state.checkForUpdates(); }, m_canvas);
    m_mapArea = new QWidget(m_canvas);
    m_mapArea->setObjectName(QStringLiteral("v2-map-area"));
    auto* mapLayout = new QVBoxLayout(m_mapArea);
    mapLayout->setContentsMargins(0, 0, 0, 0);

    IntelligenceV2CatalogHooks hooks;
    hooks.canRead = m_inputs.canRead;
    hooks.open = [&state](const IntelligenceV2EntityPtr& record) { state.open(record); };
    // The text in the field, the state's search and the controller's filters are reset separately,
    // as each has its own holder.
    hooks.resetSearchAndFilters = [this, &state] {
        m_header->searchField()->lineEdit()->clear();
        state.clearSearch();
        m_inputs.controller->setFilters(IntelligenceV2Filters{});
    };
    // All three catalogues live as long as the canvas and share the same hooks; a change of layout
    // picks one instead of building it anew.
    m_side = new IntelligenceV2Catalog(*m_inputs.controller, hooks, v2_catalog::Form::side, m_canvas);
    m_full = new IntelligenceV2Catalog(*m_inputs.controller, hooks, v2_catalog::Form::page, m_canvas);
    m_sheetCatalog = new IntelligenceV2Catalog(*m_inputs.controller, hooks, v2_catalog::Form::sheet, m_canvas);
    m_sheetCatalog->hide();
    m_divider = new IntelligenceCatalogDivider(QStringLiteral("v2-catalog-divider"), [this](double dx) {
        // The drag starts from the width last drawn, which layoutFrame() keeps in m_shownPanel and
        // sets to 0 when no side panel shows.
        m_state->dragDivider(m_shownPanel, dx, layoutDirection() == Qt::RightToLeft);
    }, m_canvas);

    const auto bind = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_F), [&state] { state.focusSearch(); });
    // Qt swaps the two modifiers on macOS, where CTRL is the Command key and META the Control key,
    // so both bindings together cover both keys there.
    bind(QKeySequence(Qt::META | Qt::Key_F), [&state] { state.focusSearch(); });
    // Whether the field has the focus is read at the key press, not when the shortcut is bound.
    bind(QKeySequence(Qt::Key_Escape), [this, &state] { state.escape(m_header->searchField()->lineEdit()->hasFocus()); });
}

void IntelligenceV2Workspace::setCompact(bool compact) {
    // This concerns the header only. The compact form of the map is chosen by layoutFrame() from
    // the workspace's own width.
    if (compact != m_inputs.compact) {
        m_inputs.compact = compact;
        m_header->setCompact(compact);
    }
}

void IntelligenceV2Workspace::redraw() {
    m_header->refresh();
    m_strip->refresh();
    layoutFrame();
    // Only the catalogue in view follows the controller; one that comes into view catches up then.
    refreshShownCatalog();
}

void IntelligenceV2Workspace::refreshShownCatalog() {
    if (m_shownCatalog == nullptr) {
        return;
    }
    // With revision 7 drawn in the side catalogue, moving the divider leaves all four values equal
    // and nothing is redrawn. Switching to the sheet catalogue at revision 7 differs in the
    // pointer, so that one is drawn.
    const ListDrawn drawn{m_state->listRevision(), m_shownCatalog, allowed(), app_language::currentCode()};
    if (drawn != m_listDrawn) {
        // The record is stored before the refresh, so a redraw set off by the refresh finds equal
        // values and stops here.
        m_listDrawn = drawn;
        m_shownCatalog->refresh();
    }
}

void IntelligenceV2Workspace::layoutFrame() {
    const bool rtl = layoutDirection() == Qt::RightToLeft || DesignContext::instance().rightToLeft();
    const int w = width();
    const int h = height();
    const V2Layout layout = m_state->layout(w);
    // A wide map may have no panel. Panel and divider then count as 0 and the map gets the full
    // width.
    const std::optional<double> panel = layout == V2Layout::wideMap ? m_state->sidePanelWidth(w) : std::nullopt;
    m_shownPanel = panel ? static_cast<int>(*panel) : 0;
    const int divider = panel ? static_cast<int>(v3_workspace::kDividerWidth) : 0;
    // For example, with a width of 1200, a panel of 360 and a divider of 12, the map gets 828.
    // Left to right, the map starts at 0, the divider at 828 and the panel at 840; mirrored, the
    // panel starts at 0, the divider at 360 and the map at 372.
    const int mapWidth = w - m_shownPanel - divider;
    const bool onMap = layout != V2Layout::fullCatalogue;
    // This must come before the geometry below, which uses m_map without a null test whenever a
    // map layout is chosen.
    if (onMap) {
        ensureMap(layout == V2Layout::compactMap);
    } else {
        dropMap();
    }
    IntelligenceV2Catalog* shown = !onMap ? m_full : panel ? m_side : m_sheetCatalog;
    if (shown != m_shownCatalog) {
        m_shownCatalog = shown;
        // A catalogue just coming into view is brought up to date before it is shown. The later
        // call from redraw() then finds nothing new.
        refreshShownCatalog();
    }
    m_mapArea->setVisible(onMap);
    m_full->setVisible(!onMap);
    m_side->setVisible(panel.has_value());
    m_divider->setVisible(panel.has_value());
    if (onMap) {
        m_mapArea->setGeometry(rtl ? m_shownPanel + divider : 0, 0, mapWidth, h);
        if (panel) {
            m_divider->setGeometry(rtl ? m_shownPanel : mapWidth, 0, divider, h);
            m_side->setGeometry(rtl ? 0 : mapWidth + divider, 0, m_shownPanel, h);
            m_divider->raise();
        }
        m_map->layoutChrome();
    } else {
        m_full->setGeometry(0, 0, w, h);
    }
}

// The map and its chrome: the header and the strip float over the map in the map view and top the
// full catalogue in the other views; leaving the map view drops the map (its camera stays in the state).
void IntelligenceV2Workspace::ensureMap(bool compact) {
    if (m_map == nullptr) {
        // The full catalogue gives up its top first, because the header and the strip are about to
        // move onto the map.
        m_full->setTop(nullptr);
        m_map = new IntelligenceV2MapCanvas(*m_state, [this] { styles(); }, m_inputs.tiles, m_mapArea);
        m_mapArea->layout()->addWidget(m_map);
        m_map->setHeader(m_header);
        m_map->setStatusStrip(m_strip);
        m_map->setCompact(compact, compact ? m_sheetCatalog : nullptr);
        m_sheetCatalog->refresh();
        return;
    }
    // Layout runs at every resize, so the sheet is attached or detached only when the compact form
    // really changes.
    if (m_map->compact() != compact) {
        m_map->setCompact(compact, compact ? m_sheetCatalog : nullptr);
    }
}

void IntelligenceV2Workspace::dropMap() {
    // This runs even without a map: a workspace that starts in a list view has never had one, yet
    // its header and strip need their place. It also precedes the deletion, as Qt deletes a
    // widget's children with it.
    placeChromeOnCatalogue();
    if (m_map == nullptr) {
        return;
    }
    // The sheet's catalogue outlives the map it was shown on.
    m_sheetCatalog->hide();
    m_sheetCatalog->setParent(m_canvas);
    m_mapArea->layout()->removeWidget(m_map);
    delete m_map;
    m_map = nullptr;
}

void IntelligenceV2Workspace::placeChromeOnCatalogue() {
    if (m_catalogTop == nullptr) {
        m_catalogTop = new QWidget(m_full);
        m_catalogTop->setObjectName(QStringLiteral("v2-catalog-top"));
        auto* column = new QVBoxLayout(m_catalogTop);
        column->setContentsMargins(12, 8, 12, 0);
        column->setSpacing(8);
    }
    auto* column = static_cast<QVBoxLayout*>(m_catalogTop->layout());
    // The row is found by its object name, so it is added once and later calls reuse it.
    if (m_catalogTop->findChild<QWidget*>(QStringLiteral("v2-header-row"), Qt::FindDirectChildrenOnly) == nullptr) {
        // The header as wide as the page up to its 760 px, at the start edge.
        auto* row = new QWidget(m_catalogTop);
        row->setObjectName(QStringLiteral("v2-header-row"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch(0);
        column->insertWidget(0, row);
    }
    auto* row = m_catalogTop->findChild<QWidget*>(QStringLiteral("v2-header-row"), Qt::FindDirectChildrenOnly);
    if (m_header->parentWidget() != row) {
        m_header->setParent(row);
        // The header has stretch 1 against 0 for the empty space, so it grows to its maximum
        // first. In a top 1000 wide, the margins leave 976: the header takes 760 and 216 stay
        // empty.
        static_cast<QHBoxLayout*>(row->layout())->insertWidget(0, m_header, 1);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        m_header->show();
    }
    if (m_strip->parentWidget() != m_catalogTop) {
        m_strip->setParent(m_catalogTop);
        column->addWidget(m_strip);
        // The strip is refreshed instead of simply shown, because refresh() sets its visibility
        // and keeps it hidden when it has nothing to tell.
        m_strip->refresh();
    }
    m_full->setTop(m_catalogTop);
}

void IntelligenceV2Workspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutFrame();
}

void IntelligenceV2Workspace::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The workspace holds the keyboard shortcuts: it takes the focus when first shown.
    if (focusWidget() == nullptr) {
        setFocus(Qt::OtherFocusReason);
    }
    layoutFrame();
}


void IntelligenceV2Workspace::back() {
    // A given callback replaces the navigation completely. Without one, nothing happens when there
    // is no route to pop.
    if (m_inputs.onBack) {
        m_inputs.onBack();
        return;
    }
    if (AppNavigator* navigator = AppNavigator::of(this); navigator != nullptr && navigator->canPop()) {
        navigator->maybePop();
    }
}

ZeltoBottomSheet* IntelligenceV2Workspace::openSheet() const {
    return m_sheet;
}

ZeltoBottomSheet* IntelligenceV2Workspace::remember(ZeltoBottomSheet* sheet) {
    // A refused sheet does not displace the one remembered. Only the latest sheet is kept, and the
    // pointer clears itself when that sheet is destroyed.
    if (sheet != nullptr) {
        m_sheet = sheet;
    }
    return sheet;
}

void IntelligenceV2Workspace::filters() {
    // Without the right no sheet opens at all; the guard inside the sheet covers a right lost
    // while it is open.
    if (!allowed()) {
        return;
    }
    remember(v2_sheets::openFilters(this, *m_state, m_inputs.canRead));
}

void IntelligenceV2Workspace::styles() {
    remember(v2_sheets::openStyles(this, *m_state, m_inputs.canRead));
}

void IntelligenceV2Workspace::openRecord(const IntelligenceV2EntityPtr& record) {
    // A null record or a lost right ends silently here, before the message about an unavailable
    // sheet could show.
    if (!record || !allowed()) {
        return;
    }
    if (!m_inputs.openRecord) {
        page_toast::showUnavailable(QStringLiteral("The record's sheet"));
        return;
    }
    // The opener returns nothing, so this sheet is not remembered and the destructor does not
    // dismiss it.
    m_inputs.openRecord(record, this);
}
