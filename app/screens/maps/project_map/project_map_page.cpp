// The classic project map screen.
#include "screens/maps/project_map/project_map_page.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/map/map_view.h"
#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "networks/projects/project_api_service.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "screens/maps/filters/advanced_filter_panel.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/map_style_picker_button.h"
#include "screens/maps/maps_openers.h"
#include "screens/maps/market/map_market_intel_panel.h"
#include "screens/maps/project_map/project_cards.h"
#include "screens/maps/project_map/project_marker_look.h"
#include "services/maps/map_styles.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// relayout() takes this off the window's height to find the rail's top: 800 high with a bottom
// offset of 20 gives 800 - 20 - 146 = 634.
constexpr int kRailHeight = 146;
constexpr int kClusterAnimationMs = 500;
constexpr double kSelectZoom = 15;

// Both literals hold UTF-8, so they go through fromUtf8() before the design context picks one; a
// Latin-1 conversion would garble the Arabic.
QString mapText(const char* english, const char* arabic) {
    return design::context().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The padding is set as the surface's own contents margins. A layout put on the panel adds its
// margins to these, which is why the bars' rows set theirs to 0. The parent owns the returned
// panel.
ZeltoSurface* mapPanel(QWidget* parent, const QMargins& padding, double radius = 20) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(radius);
    surface->setContentsMargins(padding);
    return surface;
}

// Wraps a row of controls so that it scrolls sideways without bars or a background of its own.
// setWidget() hands `content` to the area, so callers create it without a parent and never delete
// it. As the area is resizable, a row shorter than the viewport is widened to fill it, and the
// row's stretch takes up the spare width.
QScrollArea* mapStrip(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    area->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    content->setAutoFillBackground(false);
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    area->setWidget(content);
    return area;
}

// The filter dialog: at the end edge, centred vertically, 92 % of the window's height and 42 % of its
// width on windows wider than 900 (94 % otherwise).
// The filters as a side panel at the language's end, 42 % of a wide window's width (94 % of a narrow
// one's) and 92 % of its height, over the dialog's scrim; a press on the scrim closes it, as a tap
// outside a dialog does.
class FilterSheetDialog final : public ZeltoLiquidDialog {
public:
    // The panel's size is worked out once, from the window as it is at opening: a window 800 high
    // gives a surface 736 high.
    FilterSheetDialog(QWidget* content, QWidget* window)
        : ZeltoLiquidDialog(content, sheetOptions(window), window) {
        setObjectName(QStringLiteral("MapFilterSheet"));
        setAccessibleName(mapText("Filters", "الفلاتر"));
        surface()->setFixedHeight(static_cast<int>(window->height() * 0.92));
    }

protected:
    // The dialog covers more than its panel, so a press is tested against the surface's geometry.
    // One outside closes the dialog and returns, so the base class does not also handle a press on
    // a dialog that is closing.
    void mousePressEvent(QMouseEvent* event) override {
        if (!surface()->geometry().contains(event->position().toPoint())) {
            event->accept();
            close();
            return;
        }
        ZeltoLiquidDialog::mousePressEvent(event);
    }

private:
    // Static because it runs in the initialiser list, before the base class exists; it may read
    // the window but no member.
    static Options sheetOptions(const QWidget* window) {
        Options options;
        options.insetPadding = {12, 12, 12, 12};
        options.placement = Qt::AlignTrailing | Qt::AlignVCenter;
        // The limit itself counts as narrow: 1000 wide gives 420, while 900 gives 846. A window
        // 300 wide would give 282, which the next line lifts to 320 before the shadow margins come
        // off.
        const int width = static_cast<int>(window->width() * (window->width() > 900 ? 0.42 : 0.94));
        options.minWidth = std::max(320, width) - 2 * KivoLiquidSurface::kShadowMargin;
        // An equal minimum and maximum pin the width, so the filters' content cannot widen or
        // narrow the panel.
        options.maxWidth = options.minWidth;
        return options;
    }
};

// The guide's help button over the standard glass panel the other side controls stand on, in the shape
// of the button's own panel (radius 14), so that its icon reads over any map.
class MapGuideFab final : public QWidget {
public:
    explicit MapGuideFab(QWidget* parent) : QWidget(parent) {
        setFixedSize(48, 48);
        auto* button = new ZeltoGuideButton(QStringLiteral("agent_maps"), 48, 24, this);
        button->setGeometry(0, 0, 48, 48);
    }

protected:
    // Qt paints a widget before its children, so the glass drawn here lies behind the guide
    // button, which fills the same 48 by 48 square.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        map_controls::paintGlassPanel(painter, this, QRectF(rect()), 14);
    }
};

}  // namespace

// The page's widgets, made by build() and then only updated. The pointers own nothing: each widget
// belongs to its Qt parent. The lists named `shown...` record what was last built, so that
// redraw() can tell whether a strip has to be rebuilt.
struct ProjectMapPage::Parts {
    ZeltoAppCanvas* canvas = nullptr;
    DesktopProjectSidebar* sidebar = nullptr;
    QWidget* top = nullptr;
    QVBoxLayout* topColumn = nullptr;
    ZeltoSurface* searchBar = nullptr;
    ZeltoBackButton* back = nullptr;
    // Stands in for the back button's room: relayout() shows exactly one of the two.
    QWidget* backGap = nullptr;
    ZeltoOverlaySearchField* search = nullptr;
    QWidget* spinnerBox = nullptr;
    ZeltoActivityIndicator* spinner = nullptr;
    MapSideFab* filters = nullptr;
    QLabel* filterBadge = nullptr;
    QWidget* chipStrip = nullptr;
    QHBoxLayout* chipRow = nullptr;
    QList<project_map::MapChip> shownChips;
    ZeltoSurface* statsBar = nullptr;
    QWidget* statsStrip = nullptr;
    QHBoxLayout* statsRow = nullptr;
    // In the same order as the widgets of statsRow, index for index; redraw() relies on this when
    // it inserts or drops a figure.
    QList<MapTinyStat*> stats;
    ZeltoSurface* compactRow = nullptr;
    MiniMapAction* compactInsights = nullptr;
    QWidget* side = nullptr;
    MapSideFab* sideInsights = nullptr;
    // Null until the market panel is first opened, so every use has to check it.
    maps::MapMarketIntelPanel* market = nullptr;
    ZeltoSurface* zoomHint = nullptr;
    ZeltoSurface* errorPanel = nullptr;
    QLabel* errorText = nullptr;
    ZeltoSurface* emptyPanel = nullptr;
    QScrollArea* rail = nullptr;
    QHBoxLayout* railRow = nullptr;
    // One key per card in rail order: the project's id, with "*" added for the selected one.
    QStringList shownRail;
    MapTinyAction* hideRail = nullptr;
    MapTinyAction* showRail = nullptr;
};

// Empty dependencies make the main constructor fall back to the network fetcher and the network
// tiles.
ProjectMapPage::ProjectMapPage(MapPageOptions options, QWidget* parent)
    : ProjectMapPage(std::move(options), Dependencies{}, parent) {}

// The order matters. build() makes m_map, which the loader's camera callbacks capture; the loader
// comes next, as the signal handlers use it; redraw() runs last because it reads both the loader
// and the widgets.
ProjectMapPage::ProjectMapPage(MapPageOptions options, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_parts(std::make_unique<Parts>()) {
    setObjectName(QStringLiteral("ProjectMapPage"));
    // The developer logos are read before the first markers so that they draw at once.
    project_markers::loadLogos();
    // Made before the fetcher, which is built from it. The page shares it with the market panel
    // and lends it to the project opener.
    m_api = std::make_shared<projects::ApiService>();
    maps::MapViewportLoader::Fetcher fetcher =
        dependencies.fetcher ? std::move(dependencies.fetcher) : maps::MapViewportLoader::fetcherOf(*m_api);
    m_tiles = dependencies.tiles ? std::move(dependencies.tiles) : std::make_shared<MapsV3NetworkTileProvider>();
    build();
    maps::MapViewportLoader::MapView view;
    // The loader's callbacks hold the map through a QPointer, which turns null when the map is
    // destroyed, so a late call finds no map instead of a dangling one.
    QPointer<MapView> map(m_map);
    view.camera = [map]() -> std::optional<maps::MapCamera> {
        // With no camera or no visible bounds yet, the loader is told there is no view, rather
        // than being given an empty area.
        if (!map || !map->camera().hasCamera()) {
            return std::nullopt;
        }
        const std::optional<LatLngBounds> bounds = map->camera().visibleBounds();
        if (!bounds) {
            return std::nullopt;
        }
        maps::MapCamera camera;
        camera.zoom = map->camera().position().zoom;
        // South-west corner first, then north-east, each as latitude and longitude.
        camera.bounds = {{bounds->south, bounds->west}, {bounds->north, bounds->east}};
        return camera;
    };
    view.moveCamera = [map](projects::LatLng centre, double zoom) {
        if (map) {
            // Marked as a Controller move, so that onCameraEvent() does not report the loader's
            // own animation back to it as the user's, unless a cluster tap is waiting for its move
            // to end.
            map->animateTo({{centre.latitude, centre.longitude}, zoom, 0.0}, 300, MapEventSource::Controller);
        }
    };
    m_loader = std::make_unique<maps::MapViewportLoader>(std::move(fetcher), std::move(view));
    // redraw() reads the whole state from the loader, so this one signal covers results, loading,
    // errors and selection alike.
    connect(m_loader.get(), &maps::MapViewportLoader::changed, this, &ProjectMapPage::redraw);
    connect(m_map, &MapView::ready, this, [this] { m_loader->onMapReady(); });
    connect(m_map, &MapView::cameraChanged, this, [this](const MapEvent& event) {
        // The enums travel as plain ints and onCameraEvent() casts them back, so both ends must
        // use the same two types in the same order.
        onCameraEvent(static_cast<int>(event.kind), static_cast<int>(event.source));
    });
    // A marker carries only its project's stable id. The id is looked up in the current list, and
    // one that is no longer there does nothing.
    connect(m_map, &MapView::markerPressed, this, [this](const QString& id) {
        for (const maps::ProjectRef& project : m_loader->projects()) {
            if (project->stableId() == id) {
                showProjectDetails(project);
                return;
            }
        }
    });
    connect(m_map, &MapView::clusterPressed, this, [this](qint64 clusterId) {
        // First to the members' middle one step closer; the map then zooms to them (or spreads them).
        if (const auto index = m_map->clusterIndex()) {
            if (const auto members = index->bounds(clusterId)) {
                if (const auto first = project_map::clusterTapCamera(*members, m_map->camera().position())) {
                    m_map->camera().moveTo(*first, MapEventSource::Controller);
                }
            }
        }
        // Set after moveTo(), so that a MoveEnd emitted during that call does not use it up. It
        // has to last until the map's following zoom ends, where onCameraEvent() takes it as the
        // user's move.
        m_clusterMovePending = true;
    });
    connect(m_map, &MapView::mapTapped, this, [this] { closeDetails(); });
    // Only the tile options change with the style; the tile provider stays the same.
    connect(&map_styles::mapStyleNotifier(), &MapStyleNotifier::changed, this,
            [this] { m_map->setTileOptions(map_controls::tileOptions()); });
    // The chips are compared by label, selection and icon, which a theme change can leave equal.
    // Emptying the record forces new buttons, and the deleted figures are made again by the
    // redraw() that follows.
    connect(&design::context(), &DesignContext::changed, this, [this] {
        m_parts->shownChips.clear();
        qDeleteAll(m_parts->stats);
        m_parts->stats.clear();
        redraw();
    });
    redraw();
}

// The sheet's parent is the window, not this page, so it would outlive the page. It is
// disconnected first because its finished handler uses the loader and calls redraw(), which must
// not run on a page being destroyed.
ProjectMapPage::~ProjectMapPage() {
    if (m_sheet) {
        m_sheet->disconnect(this);
        delete m_sheet;
    }
}

// Creates every widget but the market panel, once, without placing the overlays: relayout() sets
// their geometry and visibility. Siblings stack in the order they are made, so the map comes first
// and lies under all the others.
void ProjectMapPage::build() {
    Parts& p = *m_parts;
    p.canvas = new ZeltoAppCanvas(this);
    m_map = new MapView(p.canvas);
    // The start position is set before the constructor connects cameraChanged, so it does not
    // reach the loader as a camera change.
    m_map->camera().moveTo({{maps::kDubaiCentre.latitude, maps::kDubaiCentre.longitude}, maps::kInitialZoom, 0.0},
                           MapEventSource::Controller);
    m_map->setTileLayer(m_tiles, map_controls::tileOptions());
    m_map->setMarkerLook(std::make_shared<ProjectMarkerLook>());
    m_map->setClusterAnimationMs(kClusterAnimationMs);

    p.sidebar = new DesktopProjectSidebar([this](const maps::ProjectRef& project) { showProjectDetails(project); },
                                          [this] { closeDetails(); }, p.canvas);

    // The top overlay: search bar, chips, stats and (narrow, collapsed) the compact control row.
    p.top = new QWidget(p.canvas);
    p.topColumn = new QVBoxLayout(p.top);
    p.topColumn->setContentsMargins(0, 0, 0, 0);
    p.topColumn->setSpacing(8);
    p.searchBar = mapPanel(p.top, {10, 10, 10, 10});
    auto* searchRow = new QHBoxLayout(p.searchBar);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(6);
    p.back = new ZeltoBackButton(52, p.searchBar);
    // The caller's own handler wins. Without one the navigator is asked, and a page with nothing
    // beneath it stays where it is.
    connect(p.back, &TapControl::tapped, this, [this] {
        if (m_options.onBack) {
            m_options.onBack();
        } else if (AppNavigator* navigator = AppNavigator::of(this); navigator && navigator->canPop()) {
            navigator->maybePop();
        }
    });
    searchRow->addWidget(p.back);
    p.backGap = new QWidget(p.searchBar);
    p.backGap->setFixedWidth(6);
    searchRow->addWidget(p.backGap);
    // The clear handler reaches the field through m_parts, because `p` is a local reference of
    // build(). Clearing a field that held text runs searchChanged first, so the loader already has
    // the empty text when clearSearch() is called.
    p.search = new ZeltoOverlaySearchField(mapText("Search projects...", "بحث المشاريع العقارية..."),
                                           mapText("Clear", "مسح"), [this] {
                                               m_parts->search->lineEdit()->clear();
                                               m_loader->clearSearch();
                                           },
                                           p.searchBar);
    // Dense and without a border: the field's text stands on the search bar's panel.
    p.search->setDense(true);
    p.search->setBare(true);
    p.search->lineEdit()->setAccessibleName(mapText("Search projects...", "بحث المشاريع العقارية..."));
    // Every change of the field (its text, its cursor or its selection) asks for a forced load; the
    // debounce folds a keystroke's text and cursor changes into one.
    const auto searchChanged = [this] {
        m_loader->setSearchText(m_parts->search->lineEdit()->text());
        redraw();
    };
    connect(p.search->lineEdit(), &QLineEdit::textChanged, this, searchChanged);
    connect(p.search->lineEdit(), &QLineEdit::cursorPositionChanged, this, searchChanged);
    connect(p.search->lineEdit(), &QLineEdit::selectionChanged, this, searchChanged);
    searchRow->addWidget(p.search, 1);
    // While a load runs: a 16 square indicator with 14 around it, after the text.
    p.spinnerBox = new QWidget(p.searchBar);
    auto* spinnerPad = new QHBoxLayout(p.spinnerBox);
    spinnerPad->setContentsMargins(14, 14, 14, 14);
    p.spinner = new ZeltoActivityIndicator(std::nullopt, p.spinnerBox);
    p.spinner->setFixedSize(16, 16);
    p.spinner->setStrokeWidth(1.5);
    spinnerPad->addWidget(p.spinner);
    searchRow->addWidget(p.spinnerBox);
    p.filters = new MapSideFab(QStringLiteral("tune"), mapText("Filters", "الفلاتر"), p.searchBar);
    connect(p.filters, &TapControl::tapped, this, [this] { openFiltersSheet(0); });
    searchRow->addWidget(p.filters);
    p.filterBadge = new QLabel(p.filters);
    p.filterBadge->setTextFormat(Qt::PlainText);
    p.filterBadge->setAlignment(Qt::AlignCenter);
    // The badge lies on top of the filter button; without this it would swallow the taps that land
    // on it.
    p.filterBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    p.filterBadge->setGeometry(32, 2, 14, 14);
    p.topColumn->addWidget(p.searchBar);

    // Made without a parent because mapStrip() passes it to its scroll area, which then owns it.
    p.chipStrip = new QWidget();
    p.chipRow = new QHBoxLayout(p.chipStrip);
    p.chipRow->setContentsMargins(0, 2, 0, 2);
    p.chipRow->setSpacing(8);
    QScrollArea* chips = mapStrip(p.chipStrip, p.top);
    // The row's margins of 2 above and below leave 40 of the 44 for the chips.
    chips->setFixedHeight(44);
    chips->setAccessibleName(QStringLiteral("Quick filters"));
    p.topColumn->addWidget(chips);

    p.statsBar = mapPanel(p.top, {12, 9, 12, 9}, 18);
    p.statsBar->setObjectName(QStringLiteral("mapStatsBar"));
    // The figures scroll sideways when the bar is too narrow for them.
    auto* statsLine = new QHBoxLayout(p.statsBar);
    statsLine->setContentsMargins(0, 0, 0, 0);
    p.statsStrip = new QWidget();
    p.statsRow = new QHBoxLayout(p.statsStrip);
    p.statsRow->setContentsMargins(0, 0, 0, 0);
    p.statsRow->setSpacing(10);
    // Stays the last item of the row: redraw() inserts each figure at its own index, ahead of this
    // stretch.
    p.statsRow->addStretch(1);
    QScrollArea* statsScroll = mapStrip(p.statsStrip, p.statsBar);
    // A temporary figure is made only to measure one line's height and is gone when the statement
    // ends. The scroll area needs a fixed height, as its own size hint does not mean one row of
    // figures.
    statsScroll->setFixedHeight(
        MapTinyStat(QStringLiteral("apartment"), QStringLiteral("0")).sizeHint().height());
    statsLine->addWidget(statsScroll);
    p.topColumn->addWidget(p.statsBar);

    p.compactRow = mapPanel(p.top, {10, 7, 10, 7}, 18);
    auto* compact = new QHBoxLayout(p.compactRow);
    compact->setContentsMargins(0, 0, 0, 0);
    // The stretch after each button spreads the row evenly. The style picker is added last with
    // none after it, so the first button stands at one edge and the picker at the other. The
    // lambda captures by reference and is used only inside build(); the action itself is moved
    // into the connection.
    const auto addMini = [&](const char* icon, const QString& tip, std::function<void()> action) {
        auto* button = new MiniMapAction(QString::fromLatin1(icon), tip, p.compactRow);
        connect(button, &TapControl::tapped, this, std::move(action));
        compact->addWidget(button);
        compact->addStretch(1);
        return button;
    };
    addMini("arrow_upward", QStringLiteral("Show map controls"), [this] { setSideControlsExpanded(true); });
    addMini("help_outline", QStringLiteral("Help"),
            [this] { (void)ZeltoGuideLauncher::show(QPointer<QWidget>(this), QStringLiteral("agent_maps")); });
    addMini("my_location", QStringLiteral("Center"), [this] { m_loader->centerToDubai(); });
    addMini("refresh", mapText("Refresh", "تحديث"), [this] { m_loader->refresh(); });
    // Kept because redraw() changes its icon together with that of its twin in the side column.
    // The handler reads the switch when tapped, so either button toggles the same state.
    p.compactInsights = addMini("insights_outlined", QStringLiteral("Market Intelligence"),
                                [this] { setMarketIntelOpen(!m_switches.marketIntelOpen); });
    compact->addWidget(new MapStylePickerButton(36, 18, true, p.compactRow));
    p.topColumn->addWidget(p.compactRow);

    // The side controls.
    p.side = new QWidget(p.canvas);
    p.side->setObjectName(QStringLiteral("mapSideControls"));
    auto* side = new QVBoxLayout(p.side);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(10);
    // The column needs no stretches, since relayout() gives it exactly its size hint.
    const auto addFab = [&](const char* icon, const QString& tip, std::function<void()> action) {
        auto* fab = new MapSideFab(QString::fromLatin1(icon), tip, p.side);
        connect(fab, &TapControl::tapped, this, std::move(action));
        side->addWidget(fab);
        return fab;
    };
    addFab("arrow_forward", QStringLiteral("Hide map controls"), [this] { setSideControlsExpanded(false); });
    side->addWidget(new MapGuideFab(p.side));
    addFab("my_location", QStringLiteral("Center"), [this] { m_loader->centerToDubai(); });
    addFab("refresh", mapText("Refresh", "تحديث"), [this] { m_loader->refresh(); });
    p.sideInsights = addFab("insights_outlined", QStringLiteral("Market Intelligence"),
                            [this] { setMarketIntelOpen(!m_switches.marketIntelOpen); });
    side->addWidget(new MapStylePickerButton(48, 22, false, p.side));

    // The centred notices.
    p.zoomHint = mapPanel(p.canvas, {16, 16, 16, 16});
    auto* zoomRow = new QHBoxLayout(p.zoomHint);
    auto* zoomIcon = new QLabel(p.zoomHint);
    zoomIcon->setTextFormat(Qt::PlainText);
    zoomIcon->setPixmap(app_icons::icon(u"zoom_in", design::palette().textPrimary, 20).pixmap(20, 20));
    zoomRow->addWidget(zoomIcon);
    zoomRow->addWidget(page_text::label(QStringLiteral("Zoom in to see projects"), page_text::Role::strong, p.zoomHint));

    p.errorPanel = mapPanel(p.canvas, {16, 16, 16, 16});
    auto* errorColumn = new QVBoxLayout(p.errorPanel);
    errorColumn->setSpacing(8);
    p.errorText = page_text::label(QString(), page_text::Role::danger, p.errorPanel);
    p.errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(p.errorText, 0, Qt::AlignHCenter);
    auto* retry = new MapSideFab(QStringLiteral("refresh"), mapText("Refresh", "تحديث"), p.errorPanel);
    connect(retry, &TapControl::tapped, this, [this] { m_loader->refresh(); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);

    p.emptyPanel = mapPanel(p.canvas, {16, 16, 16, 16});
    auto* emptyRow = new QHBoxLayout(p.emptyPanel);
    emptyRow->addWidget(page_text::label(mapText("No Projects Found", "لا توجد المشاريع العقارية موجود"), page_text::Role::strong,
                                         p.emptyPanel));

    // The preview rail and its hide and show buttons.
    auto* railContent = new QWidget();
    p.railRow = new QHBoxLayout(railContent);
    p.railRow->setContentsMargins(0, 0, 0, 0);
    p.railRow->setSpacing(10);
    // The last item for good: redraw() inserts cards before it and, when it clears the rail, stops
    // at this one item. It keeps a few cards packed at the start.
    p.railRow->addStretch(1);
    p.rail = mapStrip(railContent, p.canvas);
    // Unlike the other strips, the rail shows a scroll bar when its cards do not fit.
    p.rail->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    p.rail->setAccessibleName(QStringLiteral("Projects"));
    p.hideRail = new MapTinyAction(QStringLiteral("close"), QStringLiteral("Hide projects"), p.canvas);
    // The hidden state is kept in the loader, not here, so overlays() sees it with the other
    // inputs and selecting a project can undo it.
    connect(p.hideRail, &TapControl::tapped, this, [this] { m_loader->setPreviewRailHidden(true); });
    p.showRail = new MapTinyAction(QStringLiteral("arrow_upward"), QStringLiteral("Show projects"), p.canvas);
    connect(p.showRail, &TapControl::tapped, this, [this] { m_loader->setPreviewRailHidden(false); });
}

void ProjectMapPage::ensureLoaded() {
    m_loader->ensureLoaded();
}

// The answer depends on the page's width and on what the navigator holds at the moment, so
// relayout() asks again on each pass. Outside a navigator nothing can be popped.
bool ProjectMapPage::backButtonVisible() const {
    const AppNavigator* navigator = AppNavigator::of(this);
    const MapBackButtonRule rule{.allowBackButton = m_options.allowBackButton,
                                 .showBackButton = m_options.showBackButton,
                                 .hasOnBack = static_cast<bool>(m_options.onBack),
                                 .canPop = navigator != nullptr && navigator->canPop()};
    return rule.visible(width());
}

void ProjectMapPage::syncMarkers() {
    const maps::ProjectList& projects = m_loader->projects();
    // Markers are built once per result list, not on every redraw.
    if (m_markersBuilt && projects.constData() == m_markerSource.constData() &&
        projects.size() == m_markerSource.size()) {
        return;
    }
    m_markerSource = projects;
    m_markersBuilt = true;
    ClusterOptions clusters;
    clusters.radius = 60;
    clusters.maxZoom = 20;
    clusters.extent = 256;
    m_map->setClusteredMarkers(project_markers::markersFor(projects), clusters);
}

void ProjectMapPage::syncChips() {
    Parts& p = *m_parts;
    const QList<project_map::MapChip> chips = project_map::chips(m_loader->filtersController().filters(),
                                                                  m_loader->searchText(), design::context().isArabic());
    // Compares what a chip shows. A new visible property of a chip has to be added here, or a
    // change to it will not rebuild the strip.
    const auto same = [](const QList<project_map::MapChip>& a, const QList<project_map::MapChip>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i].label != b[i].label || a[i].selected != b[i].selected || a[i].icon != b[i].icon) {
                return false;
            }
        }
        return true;
    };
    if (same(chips, p.shownChips)) {
        return;
    }
    p.shownChips = chips;
    // A chip's own tap may be what changed the chips: the old ones go once it has returned.
    layout_items::clear(p.chipRow);
    for (const project_map::MapChip& chip : chips) {
        auto* button = new MapQuickChip(chip.label, chip.icon, chip.selected, p.chipStrip);
        button->setObjectName(QStringLiteral("chip-") + chip.key);
        // Copied out of the loop's chip for the handler, which runs long after the list is gone. A
        // chip with a tab opens the filters there; one without resets everything.
        const std::optional<int> tab = chip.tab;
        connect(button, &TapControl::tapped, this, [this, tab] {
            if (tab) {
                openFiltersSheet(*tab);
            } else {
                // With its signals blocked, emptying the field does not run searchChanged, which
                // would pass on the empty text and redraw in the middle of the tap. resetAll() is
                // then the only call the loader gets.
                m_parts->search->lineEdit()->blockSignals(true);
                m_parts->search->lineEdit()->clear();
                m_parts->search->lineEdit()->blockSignals(false);
                m_loader->resetAll();
            }
        });
        p.chipRow->addWidget(button);
        button->show();
    }
    p.chipRow->addStretch(1);
}

// Brings the widgets in line with the loader and the switches. It may run for any change, as often
// as needed, because the costly parts (markers, chips, rail cards) first check whether they
// changed. relayout() comes last, since it measures the content set here.
void ProjectMapPage::redraw() {
    Parts& p = *m_parts;
    const maps::MapViewportLoader& loader = *m_loader;
    const KivoPalette& palette = design::palette();
    syncMarkers();
    syncChips();

    const projects::ProjectFilters& filters = m_loader->filtersController().filters();
    const QList<project_map::MapStat> stats = project_map::stats(loader.projects(), filters);
    // The figures change in place as pages arrive; only a figure that comes or goes adds or drops one.
    while (p.stats.size() > stats.size()) {
        // Deleting a widget also takes it out of its layout, so statsRow and p.stats keep matching
        // indices.
        delete p.stats.takeLast();
    }
    // With three figures shown and four wanted, indices 0 to 2 are compared in place and the
    // fourth is inserted at index 3, just before the stretch.
    for (qsizetype i = 0; i < stats.size(); ++i) {
        if (i < p.stats.size()) {
            if (p.stats[i]->text() != stats[i].text) {
                p.stats[i]->set(stats[i].icon, stats[i].text);
            }
        } else {
            auto* stat = new MapTinyStat(stats[i].icon, stats[i].text, p.statsStrip);
            p.statsRow->insertWidget(static_cast<int>(i), stat);
            // A child added to a parent already on screen starts hidden, and a layout gives hidden
            // widgets no room; showing it here lets this pass measure it.
            stat->show();
            p.stats.append(stat);
        }
    }

    const int active = filters.activeCount();
    p.filterBadge->setVisible(active > 0);
    p.filterBadge->setText(QString::number(active));
    // The radius of 7 is half the badge's 14 by 14 box, which makes it a circle.
    p.filterBadge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 7px; font-size: 9px; "
                                                "font-weight: 700; }")
                                     .arg(palette.primary.name(), colors::contrastOn(palette.primary).name()));
    p.spinnerBox->setVisible(loader.loading());
    // While a load runs the spinner stands in for the clear button.
    if (p.search->clearButton() != nullptr) {
        // Text made only of spaces counts as empty and gets no clear button.
        p.search->clearButton()->setVisible(!loader.loading() && !p.search->lineEdit()->text().trimmed().isEmpty());
    }

    const QColor insightInk = palette.primaryText;
    // Filled and in the primary colour while the panel is open, outlined otherwise.
    const QString insightIcon = m_switches.marketIntelOpen ? QStringLiteral("insights") : QStringLiteral("insights_outlined");
    p.sideInsights->setIcon(insightIcon, m_switches.marketIntelOpen ? std::optional<QColor>(insightInk) : std::nullopt);
    p.compactInsights->setIcon(insightIcon, m_switches.marketIntelOpen ? std::optional<QColor>(insightInk) : std::nullopt);
    // The failure in the theme's error colour at size 16 (the text scale applied).
    p.errorText->setFont(design::font(page_text::style(page_text::Role::danger).withSize(16)));
    p.errorText->setText(loader.errorText());
    p.errorText->setAccessibleName(loader.errorText());

    // The sidebar's rows are written only while it can be seen. resizeEvent() calls redraw() for
    // this reason: a window that has just become wide needs its rows filled.
    if (wide()) {
        p.sidebar->setProjects(loader.projects(), loader.selectedProjectId());
    }
    // relayout() works out the same overlays from the same inputs. The values are positional, so a
    // change to their order has to be made in both places.
    const project_map::MapOverlays overlays = project_map::overlays(
        {loader.needsZoomIn(), loader.loading(), !loader.errorText().isEmpty(), !loader.projects().isEmpty(),
         loader.previewRailHidden()},
        wide());
    if (overlays.rail) {
        const maps::ProjectList order = project_map::railOrder(loader.projects(), loader.selectedProjectId());
        QStringList keys;
        for (const maps::ProjectRef& project : order) {
            // The star makes a change of selection visible in the keys. With "a" and "b*" shown,
            // selecting the first gives "a*" and "b", and the rail is rebuilt even though its
            // order is the same.
            keys.append(project->stableId() + (loader.selectedProjectId() == project->stableId() ? u"*" : u""));
        }
        if (keys != p.shownRail) {
            p.shownRail = keys;
            // A card's own tap changes the selection that rebuilds the rail: the old cards go once the
            // tap has returned, never under it.
            while (p.railRow->count() > 1) {
                QLayoutItem* item = p.railRow->takeAt(0);
                if (QWidget* card = item->widget()) {
                    card->hide();
                    card->deleteLater();
                }
                delete item;
            }
            int index = 0;
            for (const maps::ProjectRef& project : order) {
                auto* card = new ProjectPreviewCard(project, loader.selectedProjectId() == project->stableId(),
                                                    p.rail->widget());
                // The handler holds its own reference to the project, so it does not depend on the
                // loader's list, which may have been replaced by the time of the tap.
                connect(card, &TapControl::tapped, this, [this, project] { showProjectDetails(project); });
                p.railRow->insertWidget(index++, card);
                card->show();
            }
            // Only a rebuilt rail goes back to its start; other redraws leave the user's scroll
            // position alone.
            p.rail->horizontalScrollBar()->setValue(0);
        }
    }
    // A closed panel is not updated. Opening it goes through setMarketIntelOpen(), whose redraw()
    // sets the current area.
    if (m_switches.marketIntelOpen && p.market != nullptr) {
        p.market->setArea(project_map::focusArea(loader.projects()));
    }
    relayout();
}

// Places the overlays by hand over the full-size map and decides which are visible. It changes no
// content, so it is enough by itself when only the layout direction changes.
void ProjectMapPage::relayout() {
    Parts& p = *m_parts;
    const maps::MapViewportLoader& loader = *m_loader;
    const int w = width();
    const int h = height();
    const bool isWide = wide();
    p.canvas->setGeometry(rect());
    m_map->setGeometry(rect());

    const project_map::MapOverlays overlays = project_map::overlays(
        {loader.needsZoomIn(), loader.loading(), !loader.errorText().isEmpty(), !loader.projects().isEmpty(),
         loader.previewRailHidden()},
        isWide);
    // Laid out for left to right; right to left, every overlay takes the mirrored place (the sidebar and the
    // side controls at the left edge, the top overlay's wide padding on that side).
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Mirroring keeps the distance from the opposite edge: in a window 1000 wide, a box at 12 that
    // is 600 wide moves to 1000 - 12 - 600 = 388.
    const auto place = [rtl, w](QWidget* widget, const QRect& box) {
        widget->setGeometry(rtl ? QRect(w - box.x() - box.width(), box.y(), box.width(), box.height()) : box);
    };
    p.sidebar->setVisible(overlays.sidebar);
    if (overlays.sidebar) {
        place(p.sidebar, QRect(w - project_map::kSidebarWidth, 0, project_map::kSidebarWidth, h));
    }

    // The visibility of the back button, its gap and the compact row is set before the top overlay
    // is measured, because a hidden widget adds nothing to its layout's size hint.
    m_backVisible = backButtonVisible();
    p.back->setVisible(m_backVisible);
    p.backGap->setVisible(!m_backVisible);
    // Wide windows keep "Show map controls" too once the side controls are hidden.
    p.compactRow->setVisible(!m_switches.sideControlsExpanded);
    const int endPad = project_map::topOverlayEndPadding(isWide, m_switches.sideControlsExpanded);
    // The top overlay stays at least 200 wide: in a window 300 wide with an end padding of 100,
    // the 188 left over becomes 200 and reaches into the padding.
    const int topWidth = std::max(200, w - 12 - endPad);
    place(p.top, QRect(12, 10, topWidth, p.top->sizeHint().height()));

    p.side->setVisible(m_switches.sideControlsExpanded);
    if (m_switches.sideControlsExpanded) {
        const QSize size = p.side->sizeHint();
        // On wide windows 252 is kept free at the end for the sidebar. A column 48 wide lands at
        // 1200 - 252 - 48 = 900, and in a narrow window of 400 at 400 - 28 - 48 = 324.
        place(p.side, QRect(w - (isWide ? 252 : 28) - size.width(), isWide ? 140 : 10, size.width(), size.height()));
    }

    const double offset = project_map::bottomOffset(m_options.bottomPadding);
    // A notice is at most the window less 12 on each side, so 376 wide in a window of 400. Being
    // centred it needs no mirroring, and raising it puts it above the controls made after it.
    const auto centre = [&](QWidget* widget, bool shown) {
        widget->setVisible(shown);
        if (shown) {
            const QSize size = widget->sizeHint().boundedTo(QSize(w - 24, h - 24));
            widget->setGeometry((w - size.width()) / 2, (h - size.height()) / 2, size.width(), size.height());
            widget->raise();
        }
    };
    centre(p.zoomHint, overlays.zoomHint);
    centre(p.errorPanel, overlays.error);
    centre(p.emptyPanel, overlays.empty);

    p.rail->setVisible(overlays.rail);
    p.hideRail->setVisible(overlays.rail);
    if (overlays.rail) {
        const int top = h - static_cast<int>(offset) - kRailHeight;
        // With equal margins of 12 the rail is the same in both directions, so it skips place().
        // Its hide button sits 6 above the rail's top edge, overlaps the cards and is therefore
        // raised.
        p.rail->setGeometry(12, top, w - 24, kRailHeight);
        place(p.hideRail, QRect(QPoint(w - 12 - 2 - p.hideRail->width(), top - 6), p.hideRail->size()));
        p.hideRail->raise();
    }
    p.showRail->setVisible(overlays.railHiddenButton);
    if (overlays.railHiddenButton) {
        place(p.showRail, QRect(QPoint(w - 28 - p.showRail->width(), h - static_cast<int>(offset) - p.showRail->height()),
                                p.showRail->size()));
    }

    if (p.market != nullptr) {
        p.market->setVisible(m_switches.marketIntelOpen);
        if (m_switches.marketIntelOpen) {
            const int right = isWide ? 252 : 12;
            // At most 360 wide, less where the window is short of room: a wide window of 1200
            // leaves 936 and gives 360, a narrow one of 340 gives 340 - 12 - 12 = 316.
            const int width = std::min(360, w - 12 - right);
            const int height = std::min(p.market->sizeHint().height(), h - 24);
            const int bottom = static_cast<int>(project_map::marketPanelBottom(offset, overlays.rail));
            // The bottom distance takes the rail into account, so it must come from the same
            // overlays as the rail above. Clamping the top at 0 keeps the panel's upper edge in
            // the window when there is little height.
            place(p.market, QRect(12, std::max(0, h - bottom - height), width, height));
            p.market->raise();
        }
    }
}

// Sorts camera events for the loader: gestures count as the user's, size changes are reported as
// such, and moves made by code are ignored. The exception is the move after a cluster tap, which
// counts once, at its end, rather than at each step of the animation.
void ProjectMapPage::onCameraEvent(int kind, int source) {
    const auto eventSource = static_cast<MapEventSource>(source);
    const auto eventKind = static_cast<MapEventKind>(kind);
    if (eventSource == MapEventSource::Gesture) {
        m_loader->onUserCameraChange();
    } else if (eventSource == MapEventSource::SizeChange) {
        m_loader->onMapResized();
    } else if (m_clusterMovePending && eventKind == MapEventKind::MoveEnd) {
        // A cluster tap zooms in as a gesture would.
        m_clusterMovePending = false;
        m_loader->onUserCameraChange();
    }
}

void ProjectMapPage::showProjectDetails(const maps::ProjectRef& project) {
    // Checked before anything changes: without a location there is nowhere to move the map, so the
    // current selection and the rail stay as they are.
    if (!project || !project->location) {
        return;
    }
    // Brings back a rail the user had hidden, so that the newly selected project's card can be
    // seen.
    m_loader->setPreviewRailHidden(false);
    m_loader->selectProject(project->stableId(), project->location, kSelectZoom);
    QPointer<ProjectMapPage> self(this);
    if (self && isVisible()) {
        (void)maps_openers::openProject(this, *project, m_api.get());
    }
}

// Shared by a tap on the bare map and the sidebar's close button: both drop the selection and
// bring back a hidden rail.
void ProjectMapPage::closeDetails() {
    m_loader->selectProject(std::nullopt);
    m_loader->setPreviewRailHidden(false);
}

void ProjectMapPage::openFiltersSheet(int initialTab) {
    // One sheet at a time: while one is open, a further request is ignored, even for another tab.
    if (m_sheet) {
        return;
    }
    // The panel edits this draft, and each change hands the controller a fresh copy, so the two
    // never share one object. The callbacks below hold the draft and move into the panel with its
    // configuration, which keeps the draft alive; dropping their captures would leave the panel
    // editing freed memory.
    auto draft = std::make_shared<projects::ProjectFilters>(m_loader->filtersController().filters().copy());
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 12);
    // The sheet belongs to the window, so its callbacks check that the page still exists.
    QPointer<ProjectMapPage> self(this);
    // The close callback has to be ready before the dialog is made, because the dialog takes the
    // finished content. It therefore gets a shared slot that is filled once the dialog exists and
    // that reads as null after the dialog is deleted.
    auto sheetSlot = std::make_shared<QPointer<QDialog>>();
    maps::AdvancedFilterPanelConfig config;
    config.title = mapText("Filters", "الفلاتر");
    config.initialTab = initialTab;
    config.onChanged = [self, draft] {
        if (self) {
            self->m_loader->filtersController().setFilters(draft->copy());
        }
    };
    config.onReset = [self, draft] {
        draft->reset();
        if (self) {
            self->m_loader->filtersController().setFilters(draft->copy());
        }
    };
    config.onClose = [sheetSlot] {
        if (*sheetSlot) {
            (*sheetSlot)->close();
        }
    };
    auto* filterPanel = new maps::AdvancedFilterPanel(*draft, std::move(config), content);
    // Gives the panel the present results; the connection below only brings later changes.
    filterPanel->setProjects(m_loader->projects());
    filterPanel->setResultCount(m_loader->projectCount());
    column->addWidget(filterPanel);
    auto* dialog = new FilterSheetDialog(content, window());
    *sheetSlot = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The panel is the connection's context object, so the connection ends with it and a load that
    // finishes after the sheet has closed does not reach it.
    connect(m_loader.get(), &maps::MapViewportLoader::changed, filterPanel, [self, filterPanel] {
        if (self) {
            // The option lists follow the projects loaded while the panel is open.
            filterPanel->setProjects(self->m_loader->projects());
            filterPanel->setResultCount(self->m_loader->projectCount());
        }
    });
    // Runs once the sheet is done, however it was closed. The filters were already applied as they
    // were edited, so here the loader only learns that editing is over.
    connect(dialog, &QDialog::finished, this, [this] {
        m_loader->onFilterSheetClosed();
        redraw();
    });
    // Escape, the close button and a press outside the panel close it.
    m_sheet = dialog;
    // open() returns at once instead of waiting for the sheet to close, so every connection has to
    // be in place before it.
    dialog->open();
}

// The panel is made on first opening and afterwards only shown and hidden by relayout(), so it
// keeps its state. Its own close request comes back through this method, which keeps the switch
// and both insight icons in step.
void ProjectMapPage::setMarketIntelOpen(bool open) {
    m_switches.marketIntelOpen = open;
    if (open && m_parts->market == nullptr) {
        m_parts->market = new maps::MapMarketIntelPanel(m_api, m_parts->canvas);
        connect(m_parts->market, &maps::MapMarketIntelPanel::closeRequested, this,
                [this] { setMarketIntelOpen(false); });
    }
    redraw();
}

// The side column and the compact row are two forms of the same controls; relayout() shows the one
// this switch picks.
void ProjectMapPage::setSideControlsExpanded(bool expanded) {
    m_switches.sideControlsExpanded = expanded;
    redraw();
}

void ProjectMapPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A full redraw() rather than relayout() alone, because crossing the wide limit changes what
    // is filled: the sidebar's rows on one side, the rail's cards on the other.
    redraw();
}

void ProjectMapPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt mirrors the layouts inside the overlays by itself, but not the positions relayout() sets
    // by hand, so these are worked out again.
    if (event->type() == QEvent::LayoutDirectionChange) {
        relayout();
    }
}
