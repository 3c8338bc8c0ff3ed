// The intelligence workspace's frame.
#include "screens/intelligence_map/intelligence_workspace.h"

#include "screens/intelligence_map/intelligence_text.h"
#include "kivo/controls/bottom_nav.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "screens/intelligence_map/canvas/intelligence_v3_workspace_map.h"
#include "screens/intelligence_map/canvas/v3_insight_views.h"
#include "screens/intelligence_map/canvas/v3_transit_controls.h"
#include "screens/intelligence_map/intelligence_catalog.h"
#include "screens/intelligence_map/intelligence_catalog_divider.h"
#include "screens/intelligence_map/intelligence_filter_sheets.h"
#include "screens/intelligence_map/intelligence_header.h"
#include "screens/intelligence_map/intelligence_openers.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "screens/intelligence_map/intelligence_status_strip.h"
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "shell/app_navigator.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/widget_placement.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// The position in this table is the index of the bottom navigation's entry, so the three entries
// made in build() must stay in this order: index 1 is the grid in both.
constexpr std::array<IntelligenceV3View, 3> kViews{IntelligenceV3View::map, IntelligenceV3View::grid,
                                                   IntelligenceV3View::saved};

// Turns the controller's view into the navigation's index by its place in kViews, so grid gives 1.
// A view that is not in the table gives -1, which is no entry.
int viewIndex(IntelligenceV3View view) {
    for (std::size_t i = 0; i < kViews.size(); ++i) {
        if (kViews[i] == view) {
            return static_cast<int>(i);
        }
    }
    return -1;
}


// The four information texts of "About the data".
struct AboutCard {
    // The texts are zero-ended UTF-16 literals, so the table can be constexpr. aboutData() makes a
    // QString from the pair of the current language when it builds the sheet.
    const char16_t* title;
    const char16_t* titleAr;
    const char16_t* text;
    const char16_t* textAr;
};

constexpr AboutCard kAboutCards[] = {
    {u"Approved locations", u"مواقع معتمدة",
     u"Only approved building points appear on the map. Linked profiles share one pin. Buildings without coordinates remain searchable.",
     u"تظهر مواقع المباني المعتمدة فقط. تشترك الملفات المرتبطة في علامة واحدة. تبقى المباني بلا إحداثيات قابلة للبحث."},
    {u"Comparable figures", u"أرقام قابلة للمقارنة",
     u"Figures need verified publication, matching property layouts and enough observations. Unavailable never means zero. Area totals cover this catalogue only.",
     u"تتطلب الأرقام نشرًا موثقًا ومخططات عقارات متماثلة وملاحظات كافية. غير المتوفر لا يعني صفرًا. تغطي أرقام المناطق هذا الدليل فقط."},
    {u"Rent & historical returns", u"الإيجارات والعوائد التاريخية",
     u"New and renewal rents have separate aggregate sections. Individual rental history mixes both contract types. Historical returns are not forecasts.",
     u"للإيجارات الجديدة والتجديدات أقسام تجميع منفصلة. يخلط السجل الفردي نوعي العقود. العوائد التاريخية ليست توقعات."},
};

}  // namespace

// The order matters here. build() needs the state because its hooks hold a reference to it, the
// connections need the widgets build() makes, and start() comes after the connections so that what
// it emits reaches this page. m_showBack reads m_inputs, not the parameter, which has been moved
// from; m_inputs must therefore be declared before m_showBack.
IntelligenceV3Workspace::IntelligenceV3Workspace(IntelligenceV3WorkspaceInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_showBack(m_inputs.showBack) {
    setObjectName(QStringLiteral("v3-workspace"));
    // The workspace itself must be able to hold the focus: its shortcuts work only while the focus
    // is on it or on one of its children, and it takes the focus back when the state asks for it.
    setFocusPolicy(Qt::StrongFocus);
    IntelligenceV3WorkspaceOptions options;
    options.locale = v3_text::uiLocale();
    // The controller is dereferenced and the state keeps the reference, so it must not be null and
    // must outlive this widget.
    m_state = std::make_unique<IntelligenceV3WorkspaceState>(*m_inputs.controller, m_inputs.canRead, std::move(options));
    build();
    IntelligenceV3WorkspaceState& state = *m_state;
    connect(&state, &IntelligenceV3WorkspaceState::changed, this, &IntelligenceV3Workspace::redraw);
    connect(&state, &IntelligenceV3WorkspaceState::searchFocusRequested, this, [this] { m_header->focusSearch(); });
    connect(&state, &IntelligenceV3WorkspaceState::workspaceFocusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
    connect(&state, &IntelligenceV3WorkspaceState::backRequested, this, &IntelligenceV3Workspace::back);
    connect(&state, &IntelligenceV3WorkspaceState::recordSheetRequested, this, &IntelligenceV3Workspace::openRecordSheet);
    connect(&state, &IntelligenceV3WorkspaceState::clusterSheetRequested, this, [this](const QStringList& keys) {
        remember(v3_filter_sheets::openClusterList(this, *m_inputs.controller, m_inputs.canRead, keys,
                                                   [this](const IntelligenceV3EntityPtr& entity) { open(entity); }));
    });
    connect(&state, &IntelligenceV3WorkspaceState::toolsSheetRequested, this, &IntelligenceV3Workspace::openToolsSheet);
    connect(&state, &IntelligenceV3WorkspaceState::compareSheetRequested, this, &IntelligenceV3Workspace::openCompareSheet);
    connect(&state, &IntelligenceV3WorkspaceState::transportSheetRequested, this,
            &IntelligenceV3Workspace::openTransportSheet);
    connect(&state, &IntelligenceV3WorkspaceState::marketLayersSheetRequested, this,
            &IntelligenceV3Workspace::openMarketSheet);
    // A change of text scale or direction moves the frame without a change of the state, so it
    // goes straight to the layout and leaves the catalogue's lists as they are.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &IntelligenceV3Workspace::layoutFrame);
    state.start();
    // start() takes the search text over from the controller, so the field is filled after it.
    m_header->setSearchText(state.searchFieldText());
    redraw();
}

// The sheet goes before the state, because the transport and market sheets work on the transit and
// insights objects the state owns. The state's own destructor calls dispose() again, so a second
// call must do no harm.
IntelligenceV3Workspace::~IntelligenceV3Workspace() {
    if (m_sheet) {
        m_sheet->dismiss();
    }
    m_state->dispose();
    // The views below hold the state by reference and read it as they go: they go while it is whole
    // (QWidget would delete them after the members, the state among them).
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// An empty check counts as no right to read, and calling an empty std::function would throw.
bool IntelligenceV3Workspace::allowed() const {
    return m_inputs.canRead && m_inputs.canRead();
}

// Makes the widgets once and wires their hooks; nothing is placed here, layoutFrame() does that.
// The hooks hold the state by reference, which holds because the destructor deletes the child
// widgets while the state still exists. The map is not made here: m_mapArea stays empty until
// ensureMap().
void IntelligenceV3Workspace::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_canvas = new ZeltoAppCanvas(this);
    outer->addWidget(m_canvas);

    IntelligenceV3WorkspaceState& state = *m_state;
    IntelligenceV3HeaderHooks header;
    header.back = [this] { back(); };
    header.openSearch = [&state] { state.openSearch(); };
    header.closeSearch = [&state] { state.closeSearch(); };
    header.typed = [&state](const QString& text) { state.searchEdited(text); };
    // The field is emptied by hand because redraw() does not write to it while the search is open.
    // clearSearch() then applies the empty text without the typing delay.
    header.cleared = [this, &state] {
        m_header->setSearchText(QString());
        state.clearSearch();
    };
    header.filters = [this] { filters(); };
    header.checkForUpdates = [&state] { state.checkForUpdates(); };
    header.tools = [this] { tools(std::nullopt); };
    header.allLayers = [&state] { state.setLayer(IntelligenceV3Layer::all); };
    // A QCoro task starts at once and runs on after its handle is gone, so the switch is not
    // cancelled when this lambda returns. The named variable only keeps the compiler quiet about
    // the unused result.
    header.offPlan = [&state] { [[maybe_unused]] auto switching = state.offPlan(); };
    header.market = [this] { marketLayers(); };
    header.opportunities = [this] { tools(V3Tool::opportunities); };
    header.transit = [this] { transportControls(); };
    m_header = new IntelligenceV3Header(m_inputs.controller, std::move(header), m_canvas);
    m_strip = new IntelligenceV3StatusStrip(m_inputs.controller, [&state] { state.checkForUpdates(); }, m_canvas);

    m_mapArea = new QWidget(m_canvas);
    m_mapArea->setObjectName(QStringLiteral("v3-map-area"));
    auto* mapLayout = new QVBoxLayout(m_mapArea);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    m_strip->setSummary(new V3InsightSummary(state.insights(), [this] { marketLayers(); }));

    IntelligenceV3CatalogHooks hooks;
    hooks.canRead = m_inputs.canRead;
    hooks.open = [this](const IntelligenceV3EntityPtr& entity) { open(entity); };
    hooks.compare = [this] { compare(); };
    hooks.aboutData = [this] { aboutData(); };
    // The search text lives in both the field and the state, and the filters live in the
    // controller, so a full reset has to touch the three of them.
    hooks.resetSearchAndFilters = [this, &state] {
        m_header->setSearchText(QString());
        state.clearSearch();
        m_inputs.controller->setFilters(IntelligenceV3Filters{});
    };
    hooks.selectView = [this](IntelligenceV3View view) { selectView(view); };
    hooks.navigationClearance = [this] { return navigationClearance(); };
    // Both catalogues get a copy of the same hooks: m_side stands beside the map, m_full fills the
    // page in the grid and saved views. layoutFrame() shows one or the other.
    m_side = new IntelligenceV3Catalog(m_inputs.controller, hooks, false, m_canvas);
    m_full = new IntelligenceV3Catalog(m_inputs.controller, hooks, true, m_canvas);
    // The rule reads the view and the text scale when it is called, so the one full catalogue can
    // use different column counts for grid and saved at the same width.
    m_full->setColumnsRule([this](int width) {
        return v3CatalogColumns(m_inputs.controller->view(), width, DesignContext::instance().textScale());
    });
    m_full->setObjectName(QStringLiteral("v3-catalog-full"));

    // The drag starts from the panel width last laid out, not from the remembered catalogWidth(),
    // since v3SidePanelWidth() may have turned that into another width for this window. Starting
    // from the remembered one could make the divider jump. The layout follows at once so that the
    // divider keeps up with the pointer.
    m_divider = new IntelligenceCatalogDivider(QStringLiteral("v3-catalog-divider"), [this](double dx) {
        m_state->dragDivider(m_shownPanel, dx, layoutDirection() == Qt::RightToLeft);
        layoutFrame();
    }, m_canvas);

    m_nav = new KivoBottomNav({{pick(u"Map", u"خريطة"), QStringLiteral("map_outlined"), QStringLiteral("map")},
                               {pick(u"Grid", u"شبكة"), QStringLiteral("grid_view"), {}},
                               {pick(u"Saved", u"المحفوظات"), QStringLiteral("bookmark_border"), QStringLiteral("bookmark")}},
                              m_canvas);
    m_nav->setObjectName(QStringLiteral("v3-bottom-navigation"));
    // It floats over the map: while the map pans it is laid over it again from its kept picture.
    new KivoContentCache(m_nav);
    m_nav->setMinimumBarHeight(56);
    m_nav->setOuterMargin(QMargins(12, 0, 12, 8));
    m_nav->setMaximumBarWidth(420);
    // The index is checked while it is still signed: -1 turned into std::size_t would be a huge
    // number and read far outside kViews.
    m_nav->setOnSelect([this](int index) {
        if (index >= 0 && index < static_cast<int>(kViews.size())) {
            selectView(kViews[static_cast<std::size_t>(index)]);
        }
    });

    // With this context a shortcut works while the focus is on the workspace or inside it, so the
    // same keys stay free for pages elsewhere in the window.
    const auto bind = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { m_state->openSearch(); });
    // On macOS Qt reads CTRL as the Command key and META as the Control key, elsewhere META is the
    // Windows or Super key. Binding both opens the search with either one.
    bind(QKeySequence(Qt::META | Qt::Key_F), [this] { m_state->openSearch(); });
    bind(QKeySequence(Qt::Key_Escape), [this] { m_state->escape(); });
}

void IntelligenceV3Workspace::setShowBack(bool showBack) {
    if (showBack != m_showBack) {
        m_showBack = showBack;
        redraw();
    }
}

double IntelligenceV3Workspace::navigationClearance() const {
    return m_state->navigationClearance();
}

// Brings the frame in line with the state and the controller. The bottom clearance is set before
// the list key is built, because the key contains the clearance; the other way round, a changed
// bar or keyboard would reach the list one redraw late. The layout runs each time, the costly list
// refresh only when the key has changed.
void IntelligenceV3Workspace::redraw() {
    const IntelligenceV3Controller& c = *m_inputs.controller;
    const bool onMap = c.view() == IntelligenceV3View::map;
    m_header->refresh(m_state->searchOpen(), m_showBack);
    // While the search is open the field belongs to the person typing. The state applies typed
    // text after a delay, so writing its text back could undo the newest letters.
    if (!m_state->searchOpen()) {
        m_header->setSearchText(m_state->searchFieldText());
    }
    const bool insightOn = m_state->insights().mode() != IntelligenceV3Insight::off;
    m_strip->refresh(insightOn);
    m_nav->setSelectedIndex(viewIndex(c.view()));
    // With a bar height of 56 the clearance is 56 + 8 + 12 = 76, the 8 being the bar's bottom
    // margin set in build(). A bar that is not shown takes no room.
    m_state->setBottomClearance(m_nav->isShown() ? m_nav->barHeight() + 8 + 12 : 0,
                                DesignContext::instance().environment().keyboardInset);
    // These five values decide whether the list is rebuilt. Anything else the catalogue comes to
    // depend on must be added here or raise the list revision. Grid and saved both give onMap
    // false, so a switch between those two is noticed through the revision.
    const ListDrawn drawn{m_state->listRevision(), onMap, allowed(), m_state->navigationClearance(),
                          app_language::currentCode()};
    if (drawn != m_listDrawn) {
        // The key is stored before the refresh, so a redraw that arrives during the refresh finds
        // it equal and does not start a second one. Only the catalogue on show is refreshed; the
        // other gets its turn when onMap flips and changes the key.
        m_listDrawn = drawn;
        if (onMap) {
            m_side->refresh();
        } else {
            m_full->refresh();
        }
    }
    layoutFrame();
}

// Places the parts by hand, mirrored for right-to-left. Say the width is 1400, the panel 400 and
// the divider 12: the map gets 988. Left to right the map starts at 0, the divider at 988 and the
// panel at 1000; right to left the panel starts at 0, the divider at 400 and the map at 412. It
// runs on each redraw, so its steps must be cheap when nothing has changed.
void IntelligenceV3Workspace::layoutFrame() {
    const IntelligenceV3Controller& c = *m_inputs.controller;
    const bool onMap = c.view() == IntelligenceV3View::map;
    const bool rtl = layoutDirection() == Qt::RightToLeft || DesignContext::instance().rightToLeft();
    const int w = width();
    // An inset larger than the widget would make the height negative, so it stops at 0.
    const int h = std::max(0, height() - static_cast<int>(m_inputs.bottomInset));
    // There is no panel outside the map view, or when the rule gives none for this width. Panel
    // and divider then count as 0 and the map takes the full width.
    const std::optional<double> panel = onMap ? v3SidePanelWidth(m_state->catalogWidth(), w) : std::nullopt;
    m_shownPanel = panel ? static_cast<int>(*panel) : 0;
    const int divider = panel ? static_cast<int>(v3_workspace::kDividerWidth) : 0;
    const int mapWidth = w - m_shownPanel - divider;

    // The map is made or dropped before the areas are shown and placed, so the header and the
    // strip already sit in the area that becomes visible.
    if (onMap) {
        ensureMap();
    } else {
        dropMap();
    }
    m_mapArea->setVisible(onMap);
    m_full->setVisible(!onMap);
    m_side->setVisible(onMap && panel.has_value());
    m_divider->setVisible(onMap && panel.has_value());
    if (onMap) {
        const int mapX = rtl ? m_shownPanel + divider : 0;
        widget_placement::place(m_mapArea, QRect(mapX, 0, mapWidth, h));
        if (panel) {
            widget_placement::place(m_divider, QRect(rtl ? m_shownPanel : mapWidth, 0, divider, h));
            widget_placement::place(m_side, QRect(rtl ? 0 : mapWidth + divider, 0, m_shownPanel, h));
        }
    } else {
        widget_placement::place(m_full, QRect(0, 0, w, h));
    }
    // The navigation floats over the bottom of the main area; beside the side panel it covers the map only.
    const int navWidth = onMap && panel ? mapWidth : w;
    // Right to left beside the panel, the bar starts at w - navWidth, which is the panel plus the
    // divider and so the map's own left edge: 1400 - 988 = 412.
    const int navHeight = m_nav->sizeHint().height();
    // Placed and raised only when out of place: this runs on every change of the state, and either drops
    // the navigation's kept picture.
    widget_placement::place(m_nav,
                            QRect(rtl && onMap && panel ? w - navWidth : 0, h - navHeight, navWidth, navHeight));
    widget_placement::keepOnTop({onMap && panel ? m_divider : nullptr, m_nav});
}

// The map and its chrome: the header and the strip float over the map in the map view and top the
// full catalogue in the other views; leaving the map view drops the map (its camera stays in the state).
void IntelligenceV3Workspace::ensureMap() {
    // layoutFrame() calls this on each pass in the map view; an existing map is kept.
    if (m_map != nullptr) {
        return;
    }
    // The full catalogue lets go of its top before the map takes the header and the strip out of
    // it. m_catalogTop is used again on the next change of view, so setTop(nullptr) must not
    // delete it.
    m_full->setTop(nullptr);
    m_map = new IntelligenceV3WorkspaceMap(*m_state, m_inputs.tiles, m_mapArea);
    m_map->setObjectName(QStringLiteral("v3-map"));
    IntelligenceV3Controller* controller = m_inputs.controller;
    const std::function<bool()> canRead = m_inputs.canRead;
    // The map's views hand over a function that builds their content, and this opens the guarded
    // sheet around it. The content gets a close function that holds the sheet by QPointer, so
    // calling it after the sheet has gone does nothing.
    m_map->setSheetOpener([this, controller, canRead](std::function<QWidget*(std::function<void()> close)> build, int maxWidth) {
        remember(intelligence_sheets::openGuarded(
            this, controller, canRead,
            [build = std::move(build)](ZeltoBottomSheet* sheet, QWidget*) {
                QPointer<ZeltoBottomSheet> open(sheet);
                return build([open] {
                    if (open) {
                        open->close();
                    }
                });
            },
            {.maxWidth = maxWidth, .fullHeight = false}));
    });
    m_mapArea->layout()->addWidget(m_map);
    m_map->setHeader(m_header);
    m_map->setStatusStrip(m_strip);
    // Qt hides a widget when its parent changes, so the header has to be shown again after the
    // move.
    m_header->show();
}

// The header and the strip move out first. Deleting a QWidget deletes its children, so while they
// were still inside the map they would go with it and leave m_header and m_strip dangling. Outside
// the map view this runs on each layout, mostly with no map left to drop.
void IntelligenceV3Workspace::dropMap() {
    placeChromeOnCatalogue();
    if (m_map == nullptr) {
        return;
    }
    m_mapArea->layout()->removeWidget(m_map);
    delete m_map;
    m_map = nullptr;
}

// Made for repeated calls: the column is created once, and the header and strip are moved only if
// their parent is another widget.
void IntelligenceV3Workspace::placeChromeOnCatalogue() {
    if (m_catalogTop == nullptr) {
        m_catalogTop = new QWidget(m_full);
        m_catalogTop->setObjectName(QStringLiteral("v3-catalog-top"));
        auto* column = new QVBoxLayout(m_catalogTop);
        column->setContentsMargins(12, 8, 12, 0);
        column->setSpacing(8);
    }
    // The cast holds because the block above gives m_catalogTop a QVBoxLayout and nothing here
    // replaces it.
    auto* column = static_cast<QVBoxLayout*>(m_catalogTop->layout());
    if (m_header->parentWidget() != m_catalogTop) {
        m_header->setParent(m_catalogTop);
        // Inserted at index 0 so that the header stands above the strip whichever of them is
        // already in the column. The alignment keeps it at its own width instead of stretching it
        // across the catalogue.
        column->insertWidget(0, m_header, 0, Qt::AlignLeading);
        m_header->show();
    }
    if (m_strip->parentWidget() != m_catalogTop) {
        m_strip->setParent(m_catalogTop);
        column->addWidget(m_strip);
    }
    m_full->setTop(m_catalogTop);
}

// The canvas follows the size through its layout, but the parts on it are placed by hand and need
// this call.
void IntelligenceV3Workspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutFrame();
}

void IntelligenceV3Workspace::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The workspace holds the keyboard shortcuts: it takes the focus when first shown.
    if (focusWidget() == nullptr) {
        // A child that already has the focus, such as the search field, keeps it.
        setFocus(Qt::OtherFocusReason);
    }
    layoutFrame();
}


// The page's own callback takes the place of the navigator. Without one the route is popped if
// there is something to go back to, otherwise nothing happens.
void IntelligenceV3Workspace::back() {
    if (m_inputs.onBack) {
        m_inputs.onBack();
        return;
    }
    if (AppNavigator* navigator = AppNavigator::of(this); navigator != nullptr && navigator->canPop()) {
        navigator->maybePop();
    }
}

void IntelligenceV3Workspace::selectView(IntelligenceV3View view) {
    m_state->selectView(view);
}

// Holds the latest sheet so that the destructor and the tools sheet's actions can dismiss it. An
// earlier sheet is not closed here, just no longer remembered.
ZeltoBottomSheet* IntelligenceV3Workspace::remember(ZeltoBottomSheet* sheet) {
    m_sheet = sheet;
    return sheet;
}

// ---- Sheets --------------------------------------------------------------------------------------

void IntelligenceV3Workspace::filters() {
    // This sheet is opened without going through the state, whose actions ask the read check
    // before they emit a request, so the check is made here.
    if (!allowed()) {
        return;
    }
    remember(v3_filter_sheets::openFilters(this, *m_inputs.controller, m_inputs.canRead));
}

void IntelligenceV3Workspace::openCluster(const QStringList& keys) {
    m_state->openCluster(keys);
}

// Opening goes through the state and comes back: the state selects the record and closes the
// search, then emits recordSheetRequested, which openRecordSheet() answers. Calling
// openRecordSheet() directly would skip those steps. tools(), compare(), transportControls() and
// marketLayers() take the same way round.
void IntelligenceV3Workspace::open(const IntelligenceV3EntityPtr& entity) {
    m_state->open(entity);
}

void IntelligenceV3Workspace::tools(std::optional<V3Tool> tool) {
    m_state->tools(tool);
}

void IntelligenceV3Workspace::compare() {
    m_state->compare();
}

void IntelligenceV3Workspace::transportControls() {
    m_state->transportControls();
}

void IntelligenceV3Workspace::marketLayers() {
    m_state->marketLayers();
}

namespace {

// The name is what the tools sheet receives as context.tool. The switch has no default, so
// compilers can warn when a new tool is not listed. A value outside the list gives an empty
// string, the same as no tool chosen.
QString toolName(V3Tool tool) {
    switch (tool) {
        case V3Tool::twin:
            return QStringLiteral("twin");
        case V3Tool::sourceCompare:
            return QStringLiteral("sourceCompare");
        case V3Tool::opportunities:
            return QStringLiteral("opportunities");
        case V3Tool::deal:
            return QStringLiteral("deal");
        case V3Tool::present:
            return QStringLiteral("present");
        case V3Tool::markets:
            return QStringLiteral("markets");
        case V3Tool::filters:
            return QStringLiteral("filters");
        case V3Tool::capabilities:
            return QStringLiteral("capabilities");
        case V3Tool::cash:
            return QStringLiteral("cash");
    }
    return {};
}

}  // namespace

// The sheet's content comes from a builder registered with the openers; without one a toast is
// shown instead. The entity must not be null, since the toast's wording asks it for its layer.
void IntelligenceV3Workspace::openRecordSheet(const IntelligenceV3EntityPtr& entity) {
    const intelligence_map_openers::SheetBuilder& builder = intelligence_map_openers::recordSheet();
    if (!builder) {
        page_toast::showUnavailable(entity->layer() == IntelligenceV3Layer::projects ? QStringLiteral("The project sheet")
                                                                                     : QStringLiteral("The record's sheet"));
        return;
    }
    IntelligenceV3SheetContext context{m_inputs.controller, m_inputs.canRead};
    // openPlain() is not given the read check, so it reaches the content through the context. The
    // builder is captured as a copy and does not depend on the registered one staying in place.
    remember(intelligence_sheets::openPlain(
        this, [builder, context, entity](ZeltoBottomSheet* sheet) { return builder(sheet, context, entity); },
        {.maxWidth = 900, .fullHeight = true}));
}

void IntelligenceV3Workspace::openToolsSheet(std::optional<V3Tool> tool) {
    const intelligence_map_openers::SheetBuilder& builder = intelligence_map_openers::toolsSheet();
    if (!builder) {
        page_toast::showUnavailable(QStringLiteral("The tools sheet"));
        return;
    }
    IntelligenceV3SheetContext context{m_inputs.controller, m_inputs.canRead};
    context.tool = tool ? toolName(*tool) : QString();
    // The context's callbacks live with the sheet and may be called when the workspace is gone, so
    // they hold it by QPointer and test it first.
    QPointer<IntelligenceV3Workspace> self(this);
    context.onCompare = [self] {
        if (self) {
            // The tools sheet is dismissed before the next action. That action can open a sheet of
            // its own, which remember() would put into m_sheet, and a later dismiss would then hit
            // the new sheet.
            if (self->m_sheet) {
                self->m_sheet->dismiss();
            }
            self->compare();
        }
    };
    context.onLayer = [self](IntelligenceV3Layer layer) {
        if (self) {
            if (self->m_sheet) {
                self->m_sheet->dismiss();
            }
            self->m_state->layerFromTools(layer);
        }
    };
    context.onTransport = [self] {
        if (self) {
            if (self->m_sheet) {
                self->m_sheet->dismiss();
            }
            self->transportControls();
        }
    };
    // The empty entity argument means the tools are not opened for one record; the compare sheet
    // passes the same.
    remember(intelligence_sheets::openGuarded(
        this, m_inputs.controller, m_inputs.canRead,
        [builder, context](ZeltoBottomSheet* sheet, QWidget*) { return builder(sheet, context, {}); },
        {.maxWidth = 1100, .fullHeight = true}));
}

void IntelligenceV3Workspace::openCompareSheet() {
    const intelligence_map_openers::SheetBuilder& builder = intelligence_map_openers::compareSheet();
    if (!builder) {
        page_toast::showUnavailable(QStringLiteral("The compare sheet"));
        return;
    }
    IntelligenceV3SheetContext context{m_inputs.controller, m_inputs.canRead};
    remember(intelligence_sheets::openPlain(
        this, [builder, context](ZeltoBottomSheet* sheet) { return builder(sheet, context, {}); },
        {.maxWidth = 1100, .fullHeight = true}));
}

void IntelligenceV3Workspace::openTransportSheet() {
    // A plain pointer to an object the state owns. It stays good for the sheet because the
    // destructor dismisses the remembered sheet before it disposes of the state.
    IntelligenceV3Transit* transit = &m_state->transit();
    const std::function<bool()> canRead = m_inputs.canRead;
    remember(intelligence_sheets::openGuarded(
        this, m_inputs.controller, canRead,
        [transit, canRead](ZeltoBottomSheet* sheet, QWidget* parent) -> QWidget* {
            QPointer<ZeltoBottomSheet> open(sheet);
            return new V3TransitControls(*transit, canRead,
                                         [open] {
                                             if (open) {
                                                 open->close();
                                             }
                                         },
                                         parent);
        },
        {.maxWidth = 640, .fullHeight = true}));
}

void IntelligenceV3Workspace::openMarketSheet() {
    IntelligenceV3MapInsights* insights = &m_state->insights();
    QPointer<IntelligenceV3Workspace> self(this);
    remember(intelligence_sheets::openGuarded(
        this, m_inputs.controller, m_inputs.canRead,
        [insights, self](ZeltoBottomSheet* sheet, QWidget* parent) -> QWidget* {
            QPointer<ZeltoBottomSheet> open(sheet);
            return new V3InsightControls(
                *insights,
                [open, self] {
                    // "Market coverage" closes the sheet, then opens the tools on the markets tool.
                    if (open) {
                        open->close();
                    }
                    if (self) {
                        // This goes back through the state's tools request, so the tools sheet
                        // then replaces this one in m_sheet.
                        self->tools(V3Tool::markets);
                    }
                },
                [open] {
                    if (open) {
                        open->close();
                    }
                },
                parent);
        },
        {.maxWidth = 640, .fullHeight = false}));
}

void IntelligenceV3Workspace::aboutData() {
    if (!allowed()) {
        return;
    }
    IntelligenceV3Controller* controller = m_inputs.controller;
    remember(intelligence_sheets::openGuarded(
        this, controller, m_inputs.canRead,
        [controller](ZeltoBottomSheet* sheet, QWidget* parent) -> QWidget* {
            auto* scroll = new QScrollArea(parent);
            scroll->setObjectName(QStringLiteral("v3-about-data"));
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            // Made without a parent: setWidget() below makes the scroll area its owner.
            auto* body = new QWidget;
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(20, 20, 20, 20);
            column->setSpacing(12);
            column->addWidget(page_text::label(pick(u"About the data", u"عن البيانات"), page_text::Role::title, body));
            for (const AboutCard& card : kAboutCards) {
                column->addWidget(new V3InfoCard(QString::fromUtf16(DesignContext::instance().isArabic() ? card.titleAr : card.title),
                                                 QString::fromUtf16(DesignContext::instance().isArabic() ? card.textAr : card.text),
                                                 QStringLiteral("verified"), nullptr, body));
            }
            // There is no batch until one is loaded. A source label of nothing but spaces is left
            // out, while a real one is shown as stored, not trimmed.
            const IntelligenceV3Batch* batch = controller->batch();
            if (batch != nullptr && !batch->sourceLabel.trimmed().isEmpty()) {
                column->addWidget(page_text::label(batch->sourceLabel, page_text::Role::small, body, true));
            }
            ZeltoLiquidButton* close =
                page_buttons::secondary(pick(u"Close", u"إغلاق"), QStringLiteral("v3-about-close"), body);
            close->setSyncAction([sheet] { sheet->dismiss(); });
            column->addWidget(close, 0, Qt::AlignLeading);
            // Set after the body has its layout: Qt does not show a scroll area's widget properly
            // when the layout is added later.
            scroll->setWidget(body);
            return scroll;
        },
        {.maxWidth = 640, .fullHeight = true}));
}
