// The second-generation project map screen.
#include "screens/maps/v2/map_screen_v2.h"

#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/map_style_picker_button.h"
#include "screens/maps/v2/filter_sheet_v2.h"
#include "screens/maps/v2/map_v2_rules.h"
#include "screens/maps/v2/project_detail_sheet_v2.h"
#include "screens/maps/v2/search_panel_v2.h"
#include "screens/maps/v2/sidebar_v2.h"
#include "services/maps/map_styles.h"
#include "services/maps_v2/map_catalog_controller.h"
#include "shell/app_navigator.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QEasingCurve>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The whole map dimmed while the first load runs; it lets every tap and drag through.
class LoadingDimV2 final : public QWidget {
public:
    explicit LoadingDimV2(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("map_v2_loading"));
        auto* spinner = new ZeltoActivityIndicator(std::nullopt, this);
        spinner->setFixedSize(36, 36);
        auto* column = new QVBoxLayout(this);
        column->addWidget(spinner, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // An alpha of 38 out of 255 is about 15 percent black, so the map stays readable
        // underneath.
        painter.fillRect(rect(), QColor(0, 0, 0, 38));
    }
};

// A 42 round glass control with its 19 icon; its label is the tooltip.
ZeltoOverlayCircleButton* mapFab(const QString& icon, const QString& label, QWidget* parent) {
    return new ZeltoOverlayCircleButton(icon, label, 42, parent);
}

}  // namespace

// The initialiser list fills m_state and m_tiles before the body runs, because build() hands both
// to the widgets it makes. The selection signal is connected only after build(), since
// redrawSelection() uses the ring, the sidebar and the preview labels without null checks. Loading
// starts last, when the bindings that show its progress are in place.
MapScreenV2::MapScreenV2(MapPageOptions options, QWidget* parent, MapCatalogController* controller,
                         std::shared_ptr<MapTileProvider> tiles)
    : QWidget(parent),
      m_options(std::move(options)),
      m_state(std::make_unique<MapScreenV2State>(controller != nullptr ? *controller : MapCatalogController::instance())),
      m_tiles(tiles ? std::move(tiles) : std::make_shared<MapsV3NetworkTileProvider>()) {
    setObjectName(QStringLiteral("MapScreenV2"));
    setFocusPolicy(Qt::StrongFocus);
    build();
    connect(m_state.get(), &MapScreenV2State::selectedChanged, this, &MapScreenV2::redrawSelection);
    // Filtering on the application lets eventFilter() see a key press before the focused child
    // does, so the shortcuts work wherever the focus is inside the screen.
    qApp->installEventFilter(this);
    ensureLoaded();
}

MapScreenV2::~MapScreenV2() {
    // Unhooked first, so that no application event enters eventFilter() while the members it uses
    // are being torn down.
    qApp->removeEventFilter(this);
    if (m_flight != nullptr) {
        // The animation is a child object and outlives this body, so it is stopped here before a
        // late frame can move the camera.
        m_flight->stop();
    }
}

void MapScreenV2::ensureLoaded() {
    // The coroutine starts on the call and goes on after the returned task is dropped. Its outcome
    // reaches the screen through the controller's values observed in build(), not through this
    // task.
    QCoro::Task<void> loading = m_state->controller().ensureLoaded();
    (void)loading;
}

bool MapScreenV2::isDesktop() const {
    // This measures the whole window rather than the screen, so a screen embedded in a narrower
    // area still follows the window's layout. A window exactly kWideFrom wide already counts as
    // wide.
    return window()->width() >= map_v2::kWideFrom;
}

// Creates the widgets once and leaves their geometry to relayout(). The bindings must stay at the
// end, because the status binding calls relayout(), which dereferences nearly every widget made
// above it.
void MapScreenV2::build() {
    MapCatalogController& ctrl = m_state->controller();
    m_canvas = new ZeltoAppCanvas(this);

    m_map = new MapView(m_canvas);
    m_map->setObjectName(QStringLiteral("map_v2_view"));
    m_map->setAccessibleName(design::context().pick(QStringLiteral("Project map"), QStringLiteral("خريطة المشاريع")));
    m_map->camera().setZoomLimits(map_v2::kMinZoom, map_v2::kMaxZoom);
    m_map->camera().moveTo({map_v2::kDubai, map_v2::kInitialZoom, 0.0}, MapEventSource::Controller);
    m_map->setTileLayer(m_tiles, map_controls::tileOptions());
    m_map->setMarkerLook(std::make_shared<MapV2MarkerLook>());
    m_map->setClusterAnimationMs(map_v2::kClusterAnimationMs);
    m_ring = new MapV2SelectionRing(m_map);
    // Readiness is taken from both this signal and the camera callback below. Whichever comes
    // first sets the flag and a second report changes nothing. Until then flyTo() and zoomBy()
    // ignore their calls.
    connect(m_map, &MapView::ready, this, [this] { m_mapReady = true; });
    // This callback is not tied to the screen's lifetime as a connection is, so it holds a guarded
    // pointer and does nothing once the screen is gone.
    m_map->camera().whenReady([self = QPointer<MapScreenV2>(this)] {
        if (self) {
            self->m_mapReady = true;
        }
    });
    connect(m_map, &MapView::mapTapped, this, [this] { deselect(); });
    connect(m_map, &MapView::markerPressed, this, &MapScreenV2::onMarkerPressed);
    connect(m_map, &MapView::clusterPressed, this,
            [this](qint64 clusterId, const QStringList&) { onClusterPressed(clusterId); });
    // A style change replaces the tile options only; the provider and the markers stay as they
    // are.
    connect(&map_styles::mapStyleNotifier(), &MapStyleNotifier::changed, this,
            [this] { m_map->setTileOptions(map_controls::tileOptions()); });

    // Top panel: back button and search panel, the active chips under them.
    m_top = new QWidget(m_canvas);
    auto* topColumn = new QVBoxLayout(m_top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(6);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    auto* back = new ZeltoBackButton(52, m_top);
    connect(back, &TapControl::tapped, this, [this] {
        // The host's own callback wins over the navigator. With no callback and nothing to pop,
        // the tap has no effect.
        if (m_options.onBack) {
            m_options.onBack();
        } else if (AppNavigator* navigator = AppNavigator::of(this); navigator && navigator->canPop()) {
            navigator->maybePop();
        }
    });
    m_back = back;
    searchRow->addWidget(back, 0, Qt::AlignTop);
    // A search result both flies and asks for the sheet. On wide windows the state turns the sheet
    // request down, so the same call serves both layouts.
    m_search = new SearchPanelV2(
        ctrl, [this](const projects::Project& project) { select(project, true, true); }, [this] { openFilters(); }, m_top);
    // Queued: the panel's layouts settle first (their requests were posted before it).
    connect(m_search, &SearchPanelV2::resized, this, &MapScreenV2::relayout, Qt::QueuedConnection);
    searchRow->addWidget(m_search, 1);
    topColumn->addLayout(searchRow);
    m_chips = new ActiveFilterChipsV2(ctrl, m_top);
    connect(m_chips, &ActiveFilterChipsV2::rebuilt, this, &MapScreenV2::relayout, Qt::QueuedConnection);
    topColumn->addWidget(m_chips);

    // Controls on the end side.
    m_controls = new QWidget(m_canvas);
    auto* controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(8);
    controls->addWidget(new MapStylePickerButton(42, 19, false, m_controls));
    ZeltoOverlayCircleButton* centre = mapFab(QStringLiteral("my_location"), QStringLiteral("Center on Dubai"), m_controls);
    // Passing the initial zoom as well brings back the opening view rather than just its centre.
    connect(centre, &TapControl::tapped, this, [this] { flyTo(map_v2::kDubai, map_v2::kInitialZoom); });
    controls->addWidget(centre);
    ZeltoOverlayCircleButton* zoomIn = mapFab(QStringLiteral("add"), QStringLiteral("Zoom in"), m_controls);
    connect(zoomIn, &TapControl::tapped, this, [this] { zoomBy(1); });
    controls->addWidget(zoomIn);
    ZeltoOverlayCircleButton* zoomOut = mapFab(QStringLiteral("remove"), QStringLiteral("Zoom out"), m_controls);
    connect(zoomOut, &TapControl::tapped, this, [this] { zoomBy(-1); });
    controls->addWidget(zoomOut);

    // Status pill.
    m_statusPill = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_canvas);
    m_statusPill->setObjectName(QStringLiteral("map_v2_status"));
    m_statusPill->setRadius(16);
    m_statusPill->setContentsMargins(12, 6, 12, 6);
    auto* pillRow = new QHBoxLayout(m_statusPill);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(6);
    auto* pillSpinner = new ZeltoActivityIndicator(std::nullopt, m_statusPill);
    pillSpinner->setFixedSize(12, 12);
    m_statusSpinner = pillSpinner;
    pillRow->addWidget(pillSpinner);
    m_statusText = page_text::named(page_text::label(QString(), page_text::Role::strong, m_statusPill),
                                    QStringLiteral("map_v2_count"));
    pillRow->addWidget(m_statusText);

    // Sidebar (wide windows).
    m_sidebar = new SidebarV2(
        ctrl, [this](const projects::Project& project) { select(project, true, false); },
        [this] {
            QCoro::Task<void> refreshing = m_state->controller().refresh(true);
            (void)refreshing;
        },
        m_canvas);

    // Preview card (narrow windows).
    auto* preview = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_canvas);
    preview->setObjectName(QStringLiteral("map_v2_preview"));
    preview->setRadius(18);
    preview->setContentsMargins(14, 10, 8, 10);
    auto* previewRow = new QHBoxLayout(preview);
    previewRow->setContentsMargins(0, 0, 0, 0);
    auto* previewText = new QVBoxLayout;
    previewText->setSpacing(2);
    m_previewName = page_text::label(QString(), page_text::Role::strong, preview);
    m_previewMeta = page_text::label(QString(), page_text::Role::caption, preview);
    previewText->addWidget(m_previewName);
    previewText->addWidget(m_previewMeta);
    previewRow->addLayout(previewText, 1);
    auto* details = new KivoTextButton(QStringLiteral("Details"), preview);
    connect(details, &TapControl::tapped, this, [this] {
        if (m_state->selected()) {
            openSheet(*m_state->selected(), false);
        }
    });
    previewRow->addWidget(details);
    auto* closePreview = new KivoIconButton(QStringLiteral("close"), DesignContext::instance().copy(QStringLiteral("Close")),
                                            36, 18, preview);
    connect(closePreview, &TapControl::tapped, this, [this] { deselect(); });
    previewRow->addWidget(closePreview);
    preview->installEventFilter(this);
    m_preview = preview;
    m_preview->hide();

    // Load overlay: the dim while loading, the error panel after a failed first load.
    m_dim = new LoadingDimV2(m_canvas);
    m_errorPanel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_canvas);
    m_errorPanel->setObjectName(QStringLiteral("map_v2_error"));
    m_errorPanel->setRadius(22);
    m_errorPanel->setContentsMargins(20, 18, 20, 18);
    auto* errorColumn = new QVBoxLayout(m_errorPanel);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    errorColumn->setSpacing(8);
    auto* cloud = new KivoIconButton(QStringLiteral("cloud_off"), QString(), 40, 32, m_errorPanel);
    cloud->setInteractive(false);
    cloud->setColor(page_text::color(page_text::Role::danger));
    errorColumn->addWidget(cloud, 0, Qt::AlignHCenter);
    QLabel* title = page_text::label(QStringLiteral("Couldn't load projects"), page_text::Role::heading, m_errorPanel);
    title->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(title);
    m_errorText = page_text::label(QString(), page_text::Role::small, m_errorPanel, true);
    m_errorText->setAlignment(Qt::AlignCenter);
    // Room for three lines of text plus 4 pixels, so a long error message cannot stretch the
    // panel. With a line spacing of 16 the limit is 52.
    m_errorText->setMaximumHeight(m_errorText->fontMetrics().lineSpacing() * 3 + 4);
    errorColumn->addWidget(m_errorText);
    auto* retry = new ZeltoLiquidButton(QStringLiteral("Retry"), m_errorPanel);
    // Retry does not hide the panel itself. The status binding below does so as soon as the status
    // is no longer an error.
    retry->setSyncAction([this] {
        QCoro::Task<void> refreshing = m_state->controller().refresh(false);
        (void)refreshing;
    });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    m_errorPanel->setFixedWidth(320);
    m_errorPanel->hide();

    // Bindings: clusters on `visible`, the pill on `visible` and `refreshing`, the overlay on `status`.
    reactive::observe(m_map, [this] {
        (void)m_state->controller().visible().get();
        rebuildMarkers();
    });
    reactive::observe(m_statusPill, [this] {
        const std::size_t count = m_state->controller().visible().get().size();
        const bool refreshing = m_state->controller().refreshing().get();
        m_statusSpinner->setVisible(refreshing);
        page_text::setText(m_statusText, map_v2::projectCount(static_cast<int>(count), !main::languages().isArabic()));
        m_statusPill->adjustSize();
    });
    reactive::observe(m_errorPanel, [this] {
        const CatalogStatus status = m_state->controller().status().get();
        const std::optional<QString> error = m_state->controller().error().get();
        // Idle counts as loading, so the dim also covers the moment before the first request has
        // begun. An error status hides the dim and shows the panel, so the two are not on screen
        // together.
        m_dim->setVisible(status == CatalogStatus::idle || status == CatalogStatus::loading);
        m_errorPanel->setVisible(status == CatalogStatus::error);
        page_text::setText(m_errorText, error.value_or(QString()));
        // A new error text can change the panel's height, and its centred position is worked out
        // from its size.
        relayout();
    });
}

// Turns the filtered list into clustered markers and refills the lookup from marker id to record.
// When the cache already holds this list, both are left untouched and no clusters are rebuilt.
void MapScreenV2::rebuildMarkers() {
    const CatalogList& visible = m_state->controller().visible().peek();
    if (m_markerCache.holds(visible)) {
        return;
    }
    std::vector<MapMarker> markers = m_markerCache.markersFor(visible);
    m_markerProjects.clear();
    std::size_t next = 0;
    // The walk uses the cache's own list because the stored pointers must refer to records that
    // the cache keeps alive. Markers stand in list order for records with a location: if A and C
    // have one and B has none, markers[0] pairs with A and markers[1] with C. The ids are read
    // here, before the vector is moved into the map view.
    for (const CatalogProject* record : m_markerCache.source().items()) {
        if (record->location && next < markers.size()) {
            m_markerProjects.insert(markers[next++].id, record);
        }
    }
    ClusterOptions clusters;
    clusters.radius = map_v2::kClusterRadius;
    clusters.extent = 256;
    // Clustering ends one level below kClusterOffFromZoom, so from that zoom on each marker stands
    // alone.
    clusters.maxZoom = map_v2::kClusterOffFromZoom - 1;
    m_map->setClusteredMarkers(std::move(markers), clusters);
}

void MapScreenV2::onMarkerPressed(const QString& id) {
    // An id that is not in the lookup yields a null pointer, and the press is ignored.
    if (const CatalogProject* record = m_markerProjects.value(id)) {
        // A pressed marker is already in view, so no flight is requested, only the sheet.
        select(record->project(), false, true);
    }
}

void MapScreenV2::onClusterPressed(qint64 clusterId) {
    // Cluster ids belong to the index the map holds now. With no index, or with no bounds for this
    // id, the press ends here.
    const std::shared_ptr<const ClusterIndex> index = m_map->clusterIndex();
    const std::optional<LatLngBounds> bounds = index ? index->bounds(clusterId) : std::nullopt;
    if (!bounds) {
        return;
    }
    const std::optional<map_v2::Flight> flight = map_v2::clusterFlight(*bounds, m_map->camera().position().zoom);
    if (!flight) {
        return;
    }
    // After the view's own zoom to the cluster has started: this flight is the one that runs.
    QTimer::singleShot(0, this, [this, target = *flight] { flyTo(target.centre, target.zoom); });
}

// The state emits selectedChanged inside its select(), so the ring, sidebar and detail panel are
// already redrawn when the effects come back. Only then does the flight start, followed by the
// sheet.
void MapScreenV2::select(const projects::Project& project, bool fly, bool openSheetOnNarrow) {
    const MapScreenV2State::Effects effects = m_state->select(project, fly, openSheetOnNarrow, isDesktop());
    if (effects.flyTo) {
        flyTo(*effects.flyTo);
    }
    if (effects.openSheet) {
        openSheet(project);
    }
}

void MapScreenV2::deselect() {
    m_state->deselect();
}

// Moves the camera along a computed path, replacing any earlier flight. Without a zoom,
// flightEndZoom() settles the end zoom from the current one.
void MapScreenV2::flyTo(const LatLng& target, std::optional<double> zoom) {
    if (!m_mapReady) {
        return;
    }
    // Read before the old flight is stopped, so a new flight leaves from wherever the camera has
    // got to and there is no jump.
    const CameraPosition start = m_map->camera().position();
    const map_v2::Flight from{start.center, start.zoom};
    const map_v2::Flight to{target, map_v2::flightEndZoom(start.zoom, zoom)};
    if (m_flight != nullptr) {
        m_flight->stop();
        m_flight->deleteLater();
        m_flight = nullptr;
    }
    // Stops the view's own camera animation (a cluster's zoom) so the two do not fight.
    m_map->animateTo(start, 0);
    // With animations off the camera jumps straight to the end. m_flight stays null, which the
    // destructor and finishFlight() both allow for.
    if (DesignContext::instance().animationsDisabled()) {
        m_map->camera().moveTo({to.centre, to.zoom, 0.0}, MapEventSource::Controller);
        return;
    }
    m_flight = new QVariantAnimation(this);
    m_flight->setDuration(map_v2::kFlightMs);
    // The animation carries only progress from 0 to 1. The easing is slow at both ends: a quarter
    // of the way through the duration the value is 4 × 0.25³ = 0.0625, and at half time it is 0.5.
    m_flight->setStartValue(0.0);
    m_flight->setEndValue(1.0);
    m_flight->setEasingCurve(QEasingCurve::InOutCubic);
    // Both ends are captured by value because they are locals of this call. Each frame is computed
    // afresh from them, so dropped frames add no error.
    connect(m_flight, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant& value) {
        const map_v2::Flight at = map_v2::flightAt(from, to, value.toDouble());
        m_map->camera().moveTo({at.centre, at.zoom, 0.0}, MapEventSource::Controller);
    });
    // Started with the default policy, which keeps the object after it ends. m_flight therefore
    // remains a valid pointer until the next flight replaces it.
    m_flight->start();
}

void MapScreenV2::finishFlight() {
    if (m_flight != nullptr && m_flight->state() == QAbstractAnimation::Running) {
        // Jumping to the full duration delivers the final value of 1, which puts the camera on the
        // target, and ends the animation. The running check keeps a finished flight from moving
        // the camera again.
        m_flight->setCurrentTime(m_flight->duration());
    }
}

void MapScreenV2::zoomBy(double step) {
    if (!m_mapReady) {
        return;
    }
    // The step starts from the camera's present position and changes the zoom alone, so the centre
    // stays put.
    CameraPosition position = m_map->camera().position();
    position.zoom = map_v2::zoomStep(position.zoom, step);
    m_map->camera().moveTo(position, MapEventSource::Controller);
}

void MapScreenV2::openSheet(const projects::Project& project, bool deselectOnClose) {
    // Copied now because the sheet closes long after this call, when the project reference may no
    // longer be valid.
    const QString key = project.stableId();
    m_sheetOpen = true;
    // Owned by the screen, so if the screen goes first the watcher goes with it and the handler
    // does not run.
    auto* watcher = new QFutureWatcher<QVariant>(this);
    // Connected before setFuture(), so a future that finishes at once is still noticed.
    connect(watcher, &QFutureWatcher<QVariant>::finished, this, [this, watcher, key, deselectOnClose] {
        watcher->deleteLater();
        m_sheetOpen = false;
        if (deselectOnClose) {
            m_state->sheetClosed(key);
        }
    });
    watcher->setFuture(project_detail_sheet_v2::show(this, project));
}

void MapScreenV2::openFilters() {
    (void)filter_sheet_v2::showFilterSheetV2(this, m_state->controller());
}

// Brings everything that shows the selection in line with the state, whether a project was picked,
// replaced or cleared. The detail panel is built anew for each selection rather than updated.
void MapScreenV2::redrawSelection() {
    const std::optional<projects::Project>& selected = m_state->selected();
    // A project without coordinates can still be selected, but there is no point on the map to
    // ring.
    m_ring->setProject(selected && selected->location ? selected : std::nullopt);
    m_sidebar->setSelectedKey(m_state->selectedKey());
    if (m_detail) {
        // Hidden at once because deleteLater() waits for the event loop. Deleting it directly
        // would be wrong here: the panel's own close callback leads to this method, so the panel
        // may still be running its handler.
        m_detail->hide();
        m_detail->deleteLater();
        m_detail = nullptr;
    }
    if (selected) {
        // Made on narrow windows too, where relayout() keeps it hidden. Widening the window then
        // reveals it without a new selection.
        m_detail = new ProjectDetailSheetV2(*selected, true, [this] { deselect(); }, m_canvas);
        m_detail->setObjectName(QStringLiteral("detail-") + selected->stableId());
        page_text::setText(m_previewName, selected->name);
        page_text::setText(m_previewMeta, map_v2::metaLine(*selected));
        // An empty line is hidden so that it takes no height in the card.
        m_previewMeta->setVisible(!m_previewMeta->text().isEmpty());
    }
    relayout();
}

bool MapScreenV2::backButtonVisible() const {
    // This test comes first, so a disallowed button or a wide window hides it even when the host
    // asks for it or supplies a callback. Otherwise either of those shows it, and failing both,
    // the navigator's history decides.
    if (!m_options.allowBackButton || isDesktop()) {
        return false;
    }
    if (m_options.showBackButton || m_options.onBack) {
        return true;
    }
    const AppNavigator* navigator = AppNavigator::of(const_cast<MapScreenV2*>(this));
    return navigator != nullptr && navigator->canPop();
}

// Places the widgets by hand, working everything out from the current size, direction and
// selection, so it can be called at any time and in any number. The order of the raise() calls
// sets what overlaps what.
void MapScreenV2::relayout() {
    if (m_canvas == nullptr) {
        return;
    }
    m_desktop = isDesktop();
    m_canvas->setGeometry(rect());
    const int sidebarWidth = m_desktop ? m_sidebar->width() : 0;
    // The area left for the map beside the sidebar. A screen 1200 wide with a sidebar of 360
    // leaves 840.
    const QRect stack(0, 0, width() - sidebarWidth, height());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The sidebar stands at the end edge.
    m_sidebar->setVisible(m_desktop);
    if (m_desktop) {
        m_sidebar->setGeometry(rtl ? 0 : stack.width(), 0, sidebarWidth, height());
    }
    const int stackLeft = rtl ? sidebarWidth : 0;
    m_map->setGeometry(stackLeft, 0, stack.width(), stack.height());
    // Converts an offset from the start edge into a real x for either direction. With that 840
    // stack and a 420 wide panel at offset 12, left to right gives 12, and right to left gives 360
    // + 840 - 12 - 420 = 768, which is again 12 from the far edge.
    const auto mirrored = [&](int x, int w) { return rtl ? stackLeft + stack.width() - x - w : stackLeft + x; };

    m_back->setVisible(backButtonVisible());
    const int topWidth = m_desktop ? 420 : stack.width() - 24;
    m_top->setFixedWidth(topWidth);
    // The search panel's layout settles before the one around it, because the outer height is
    // measured from the inner one. In the other order the panel could be sized from an outdated
    // height.
    m_search->layout()->activate();
    m_top->layout()->activate();
    QLayout* topLayout = m_top->layout();
    // When the layout's height depends on its width, it has to be asked for the height at this
    // exact width; a plain size hint may assume another.
    m_top->resize(topWidth, topLayout->hasHeightForWidth() ? topLayout->totalHeightForWidth(topWidth)
                                                           : topLayout->totalSizeHint().height());
    m_top->move(mirrored(12, topWidth), 10);
    m_top->raise();

    m_controls->adjustSize();
    m_controls->move(mirrored(stack.width() - 12 - m_controls->width(), m_controls->width()), 76);
    m_controls->raise();

    const int bottom = static_cast<int>(m_options.bottomPadding);
    m_statusPill->adjustSize();
    // The host's bottom padding lifts the pill and the preview card alike. For a height of 800, a
    // padding of 60 and a pill 28 high, the top is 800 - 60 - 12 - 28 = 700.
    m_statusPill->move(mirrored(12, m_statusPill->width()), height() - bottom - 12 - m_statusPill->height());
    m_statusPill->raise();

    const bool selected = m_state->selected().has_value();
    if (m_detail) {
        m_detail->setVisible(m_desktop);
        if (m_desktop) {
            // The fraction is cut off: a height of 905 gives 561, which puts the panel's top at
            // 905 - 12 - 561 = 332.
            const int detailHeight = static_cast<int>(height() * 0.62);
            m_detail->setGeometry(mirrored(12, 400), height() - 12 - detailHeight, 400, detailHeight);
            m_detail->raise();
        }
    }
    // The card and the detail panel exclude each other: the same selection shows one on narrow
    // windows and the other on wide ones.
    m_preview->setVisible(!m_desktop && selected);
    if (!m_desktop && selected) {
        m_preview->setFixedWidth(stack.width() - 24);
        m_preview->adjustSize();
        // The offset of 46 clears the status pill, which starts 12 from the same base. A pill 28
        // high leaves a gap of 6.
        m_preview->move(mirrored(12, stack.width() - 24), height() - bottom - 46 - m_preview->height());
        m_preview->raise();
    }
    // Matches the map alone, so the sidebar is not dimmed during loading.
    m_dim->setGeometry(m_map->geometry());
    m_dim->raise();
    m_errorPanel->adjustSize();
    m_errorPanel->move(m_map->geometry().center() - QPoint(m_errorPanel->width() / 2, m_errorPanel->height() / 2));
    m_errorPanel->raise();
    // Raised again after the dim and the error panel, so the back button and search stay above
    // both.
    m_top->raise();
}

void MapScreenV2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void MapScreenV2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
    // Takes the focus only when no widget in the application has it, so the keyboard shortcuts
    // work from the start without pulling the focus out of a field in use.
    if (isDesktop() && QApplication::focusWidget() == nullptr) {
        setFocus(Qt::OtherFocusReason);
    }
}

bool MapScreenV2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_preview && event->type() == QEvent::MouseButtonRelease) {
        if (m_state->selected()) {
            openSheet(*m_state->selected(), false);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress || !isVisible() || !isDesktop()) {
        return false;
    }
    // The same key press can pass through here for the native window object first. That is not a
    // widget, so it is let through, and the key is acted on when it reaches a widget of this
    // screen. A widget in a separate window is not a descendant and keeps its own keys.
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || (target != this && !isAncestorOf(target))) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = m_search->field();
    // Escape clears the selection and also leaves the search field if the cursor is there. It is
    // consumed even when nothing was selected.
    if (key->key() == Qt::Key_Escape) {
        deselect();
        if (field->hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    // Testing the text as well as the key code catches layouts that type the slash through another
    // key. While the field has the focus the slash passes on and is typed as usual; otherwise it
    // is consumed, so it does not end up in the field.
    if ((key->text() == QStringLiteral("/") || key->key() == Qt::Key_Slash) && !field->hasFocus()) {
        field->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}
