// The intelligence workspace's map bound to the workspace state.
#include "screens/intelligence_map/canvas/intelligence_v3_workspace_map.h"

#include "kivo/content/cached_image.h"
#include "kivo/map/map_view.h"
#include "locale/app_language.h"
#include "screens/intelligence_map/canvas/v3_map_layers.h"
#include "screens/intelligence_map/canvas/v3_map_sheets.h"
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"
#include "ui/controls/bottom_sheet.h"

#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Connects the map canvas to the workspace state: canvas hooks become calls on the state, and the
// state's signals come back as redraws of pins, transit, insights and basemap. The state steers
// the canvas's own camera, which is attached at construction and again on show, and detached at
// destruction if it is still the current one. Losing access empties the transit and insight layers
// and the logo cache. Logos load in the background, and their arrival redraws the pins. Texts
// follow the app's language rather than the system's.
QLocale workspaceMapLocale() {
    return QLocale(app_language::currentCode());
}

}  // namespace

IntelligenceV3WorkspaceMap::IntelligenceV3WorkspaceMap(IntelligenceV3WorkspaceState& state,
                                                       std::shared_ptr<MapTileProvider> tiles, QWidget* parent)
    : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("v3-workspace-map"));
    IntelligenceV3MapCanvas::Hooks hooks;
    // Camera events reach the state through the camera it is attached to.
    hooks.mapReady = [this] {
        // Measured before the state is told, so that it already has the current header and status
        // heights when it reacts; the same order holds for fitResults.
        measureChrome();
        m_state.mapReady();
    };
    hooks.markerTapped = [this](const QString& key) { tapMarker(key); };
    hooks.badgeTapped = [this](const QString& id) { tapBadge(id); };
    hooks.fitResults = [this] {
        measureChrome();
        m_state.fitResults();
    };
    hooks.showChrome = [this] { m_state.showChrome(); };
    hooks.recenter = [this] { m_state.recenter(); };
    hooks.mapStyle = [this] { openStyles(); };
    hooks.mapKey = [this] { openPinLegend(); };
    m_canvas = new IntelligenceV3MapCanvas(std::move(hooks), m_state.center(), m_state.cameraZoom(), std::move(tiles), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
    // The signal reports only later changes, so the current basemap is applied by hand.
    m_canvas->setBasemap(m_state.basemap());
    m_state.attachCamera(&m_canvas->mapView()->camera());
    connect(&m_state, &IntelligenceV3WorkspaceState::clustersChanged, this, &IntelligenceV3WorkspaceMap::redrawPins);
    connect(&m_state, &IntelligenceV3WorkspaceState::changed, this, &IntelligenceV3WorkspaceMap::followState);
    connect(&m_state, &IntelligenceV3WorkspaceState::basemapChanged, this,
            [this](V3Basemap basemap) { m_canvas->setBasemap(basemap); });
    connect(&m_state.insights(), &IntelligenceV3MapInsights::changed, this, &IntelligenceV3WorkspaceMap::redrawInsights);
    connect(&m_state.transit(), &IntelligenceV3Transit::changed, this, &IntelligenceV3WorkspaceMap::redrawTransit);
    // Draws the present state once, since the signals connected above may not fire for data that
    // is already there.
    followState();
    redrawPins();
    redrawTransit();
    redrawInsights();
}

IntelligenceV3WorkspaceMap::~IntelligenceV3WorkspaceMap() {
    // Another map may have attached its camera to the same state meanwhile, and that one must
    // stay. Its own camera is detached, or the state would keep a pointer to a destroyed object.
    if (m_state.camera() == &m_canvas->mapView()->camera()) {
        m_state.attachCamera(nullptr);
    }
}

void IntelligenceV3WorkspaceMap::followState() {
    m_canvas->setChromeHidden(m_state.chromeHidden());
    m_canvas->setNavigationClearance(m_state.navigationClearance());
    // A revoked read right empties the rows; the overlays were revoked without notifying. The pins follow
    // the controller (selection, saved, compared) through the list revision, and their rows otherwise.
    const std::pair<int, bool> pinsFrom{m_state.listRevision(), m_state.allowed()};
    // Skips the pin redraw for unrelated changes. Going from (4, true) to (4, false) redraws, and
    // so does a new list revision.
    if (pinsFrom != m_pinsFrom) {
        m_pinsFrom = pinsFrom;
        redrawPins();
    }
    if (!m_state.allowed()) {
        m_canvas->setTransit({});
        m_canvas->setInsights({});
        m_insightEntities.clear();
        m_logos.clear();
        // Cleared together with the images: a uri still marked as requested would never be loaded
        // again, and its pin would stay without a logo.
        m_logoRequested.clear();
        m_canvas->forgetFaces();
    }
}

void IntelligenceV3WorkspaceMap::redrawPins() {
    m_canvas->setPins(v3_map_layers::pins(m_state.markers(), [this](const QString& uri) { return logoFor(uri); }));
}

void IntelligenceV3WorkspaceMap::redrawTransit() {
    // Checks access itself, because the transit data has its own change signal and can trigger a
    // redraw apart from followState().
    m_canvas->setTransit(m_state.allowed() ? v3_map_layers::transit(m_state.transit(), workspaceMapLocale()) : V3MapDrawing{});
}

void IntelligenceV3WorkspaceMap::redrawInsights() {
    V3MapDrawing drawing = m_state.allowed() ? v3_map_layers::insights(v3_map_layers::insightInput(m_state.insights()), workspaceMapLocale()) : V3MapDrawing{};
    // Copied out for tapBadge() before the drawing is moved into the canvas.
    m_insightEntities = drawing.entities;
    m_canvas->setInsights(std::move(drawing));
}

// Returns at once with whatever is known: the stored image, or an empty one while the load runs.
QImage IntelligenceV3WorkspaceMap::logoFor(const QString& uri) {
    if (const auto found = m_logos.constFind(uri); found != m_logos.cend()) {
        return found.value();
    }
    if (!m_logoRequested.contains(uri)) {
        // Marked before the load starts, so several markers sharing a uri, or redraws while it
        // runs, cause a single request.
        m_logoRequested.insert(uri, true);
        // Decoded at most 80 pixels wide; a logo that cannot be had keeps the building icon.
        cached_image::loadNetworkImage(uri, 80, this, [this, uri](const QImage& image) {
            // A failed load is stored too, as a null image, so later lookups end at the cache and
            // no redraw is needed.
            m_logos.insert(uri, image);
            if (!image.isNull()) {
                redrawPins();
            }
        });
    }
    return {};
}

void IntelligenceV3WorkspaceMap::tapMarker(const QString& key) {
    // The canvas reports the bare key while marker ids carry a prefix. The lookup uses the current
    // markers, so a tap on one that has since gone does nothing.
    const QString id = QLatin1String(v3_map_layers::kMarkerPrefix) + key;
    for (const V3MarkerSpec& spec : m_state.markers()) {
        if (spec.id == id) {
            m_state.tapMarker(spec.keys, spec.areaOnly);
            return;
        }
    }
}

void IntelligenceV3WorkspaceMap::tapBadge(const QString& id) {
    // An unknown id yields a null entity and the tap is dropped.
    if (const IntelligenceV3EntityPtr entity = m_insightEntities.value(id)) {
        m_state.open(entity);
    }
}

void IntelligenceV3WorkspaceMap::openSheet(std::function<QWidget*(std::function<void()> close)> build, int maxWidth) {
    // A replacement opener, when set, takes over the whole call and nothing below runs.
    if (m_openSheet) {
        m_openSheet(std::move(build), maxWidth);
        return;
    }
    if (!m_state.allowed()) {
        return;
    }
    BottomSheetOptions options;
    options.useSafeArea = true;
    options.maxWidth = maxWidth;
    showZeltoLiquidBottomSheet(this, [build = std::move(build)](ZeltoBottomSheet* sheet) {
        // The close function may be called after the sheet has gone, so it holds a guarded
        // pointer.
        QPointer<ZeltoBottomSheet> guard(sheet);
        return build([guard] {
            if (guard) {
                guard->close();
            }
        });
    }, options);
}

void IntelligenceV3WorkspaceMap::openStyles() {
    openSheet([this](std::function<void()> close) {
        auto* choices = new V3BasemapChoices(m_state.basemap());
        // The panel is the connection's context, so the link ends with it.
        connect(choices, &V3BasemapChoices::chosen, choices, [this, close](V3Basemap basemap) {
            m_state.chooseBasemap(basemap);
            close();
        });
        return choices;
    }, 640);
}

void IntelligenceV3WorkspaceMap::openPinLegend() {
    openSheet([](std::function<void()> close) {
        auto* legend = new V3MapKeyPanel;
        connect(legend, &V3MapKeyPanel::closeRequested, legend, close);
        return legend;
    }, 640);
}

void IntelligenceV3WorkspaceMap::measureChrome() {
    m_state.setChromeHeights(m_canvas->headerHeight(), m_canvas->statusHeight());
}

void IntelligenceV3WorkspaceMap::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Takes the state's camera back in case another map attached its own while this one was
    // hidden.
    m_state.attachCamera(&m_canvas->mapView()->camera());
    measureChrome();
}

void IntelligenceV3WorkspaceMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Header and status heights can change with the width, so the state gets new values.
    measureChrome();
}
