// The intelligence workspace's map view.
#include "screens/intelligence_map/canvas/v3_map_canvas.h"

#include "kivo/controls/icon_button.h"
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "screens/intelligence_map/canvas/map_header_chrome.h"
#include "screens/intelligence_map/canvas/v3_marker_look.h"
#include "services/maps/maps_v3_basemap_config.h"
#include "ui/controls/widget_placement.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/geo/maps_v3_camera_constraint.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using property_insight_models::insightCopy;

// The band behind the header: the surface colour, almost opaque, fading out downwards; taps pass.
class V3TopFade final : public QWidget {
public:
    explicit V3TopFade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor surface = design::palette().surface;
        QLinearGradient band(0, 0, 0, height());
        band.setColorAt(0, QColor(surface.red(), surface.green(), surface.blue(), 235));
        band.setColorAt(1, QColor(surface.red(), surface.green(), surface.blue(), 0));
        QPainter(this).fillRect(rect(), band);
    }
};

namespace {

constexpr int kCanvasMargin = 12;
constexpr int kCanvasButton = 44;
// How long a fold asked for by a gesture waits for the map to paint its first frame.
constexpr int kFoldWaitMs = 50;


}  // namespace

QString IntelligenceV3MapCanvas::tilesFor(V3Basemap style, const QString& language) {
    switch (style) {
    case V3Basemap::dark:
        return MapsV3BasemapConfig::darkTilesFor(language);
    case V3Basemap::satellite:
        return MapsV3BasemapConfig::satelliteTilesFor(language);
    case V3Basemap::street:
        break;
    }
    return MapsV3BasemapConfig::streetTilesFor(language);
}

QString IntelligenceV3MapCanvas::attributionFor(V3Basemap style, const QString& language) {
    switch (style) {
    case V3Basemap::dark:
        return MapsV3BasemapConfig::darkAttributionFor(language);
    case V3Basemap::satellite:
        return MapsV3BasemapConfig::satelliteAttributionFor(language);
    case V3Basemap::street:
        break;
    }
    return MapsV3BasemapConfig::streetAttributionFor(language);
}

IntelligenceV3MapCanvas::IntelligenceV3MapCanvas(Hooks hooks, LatLng center, double zoom,
                                                 std::shared_ptr<MapTileProvider> tiles, QWidget* parent)
    : QWidget(parent),
      m_hooks(std::move(hooks)),
      m_tiles(tiles ? std::move(tiles) : std::make_shared<MapsV3NetworkTileProvider>()),
      m_faces(std::make_shared<V3MarkerFaces>()) {
    setObjectName(QStringLiteral("v3-map-canvas"));
    m_map = new MapView(this);
    m_map->installEventFilter(this);
    m_map->setObjectName(QStringLiteral("v3-map"));
    m_map->camera().setZoomLimits(v3_workspace::kMinZoom, v3_workspace::kMaxZoom);
    m_map->camera().setRotationEnabled(false);
    m_map->camera().setConstraint(MapsV3CameraConstraint::hook());
    m_map->camera().moveTo({center, zoom, 0}, MapEventSource::Controller);
    applyBasemap();
    applyLook();
    connect(m_map, &MapView::cameraChanged, this, [this](const MapEvent& event) {
        if (m_hooks.cameraChanged) {
            m_hooks.cameraChanged(event);
        }
    });
    connect(m_map, &MapView::ready, this, [this] {
        if (m_hooks.mapReady) {
            m_hooks.mapReady();
        }
    });
    connect(m_map, &MapView::markerPressed, this, &IntelligenceV3MapCanvas::onMarkerPressed);

    m_fade = new V3TopFade(this);
    m_headerArea = map_header_chrome::headerArea(this, QStringLiteral("v3-header-area"));
    m_collapse = map_header_chrome::collapseAnimation(this, [this](double shown) {
        m_headerShown = shown;
        layoutChrome();
    });
    // The pieces stand where the fold has left them.
    connect(m_collapse, &QAbstractAnimation::finished, this, &IntelligenceV3MapCanvas::layoutChrome);
    buildControls();
    buildAttribution();
    retranslate();
    // The chrome over the map draws nothing of the map: while the map pans, each piece is laid over it
    // again from its kept picture (the header's own, which stays while its area collapses around it).
    for (QWidget* panel :
         {static_cast<QWidget*>(m_fade), m_startColumn, m_endColumn, static_cast<QWidget*>(m_attributionOpen),
          static_cast<QWidget*>(m_attributionPanel)}) {
        new KivoContentCache(panel);
    }
}

IntelligenceV3MapCanvas::~IntelligenceV3MapCanvas() = default;

void IntelligenceV3MapCanvas::buildControls() {
    const auto circle = [](QWidget* parent, const char* icon, const char* name) {
        auto* button = new ZeltoOverlayCircleButton(QString::fromLatin1(icon), QString(), kCanvasButton, parent);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    const auto column = [this](Qt::Alignment alignment) {
        auto* holder = new QWidget(this);
        holder->setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->setAlignment(alignment | Qt::AlignTop);
        return holder;
    };
    m_startColumn = column(Qt::AlignLeading);
    // "Fit results" while the header shows, "Show search and filters" while it is away.
    m_fit = circle(m_startColumn, "fit_screen", "v3-map-fit");
    connect(m_fit, &TapControl::tapped, this, [this] {
        if (m_hooks.fitResults) {
            m_hooks.fitResults();
        }
    });
    m_show = circle(m_startColumn, "search", "v3-map-show-chrome");
    connect(m_show, &TapControl::tapped, this, [this] {
        if (m_hooks.showChrome) {
            m_hooks.showChrome();
        }
    });
    m_show->hide();
    m_recenter = circle(m_startColumn, "my_location", "v3-map-recenter");
    connect(m_recenter, &TapControl::tapped, this, [this] {
        if (m_hooks.recenter) {
            m_hooks.recenter();
        }
    });
    m_startColumn->layout()->addWidget(m_fit);
    m_startColumn->layout()->addWidget(m_show);
    m_startColumn->layout()->addWidget(m_recenter);
    m_endColumn = column(Qt::AlignTrailing);
    m_style = circle(m_endColumn, "layers", "v3-map-style");
    connect(m_style, &TapControl::tapped, this, [this] {
        if (m_hooks.mapStyle) {
            m_hooks.mapStyle();
        }
    });
    m_key = circle(m_endColumn, "info_outline", "v3-map-key");
    connect(m_key, &TapControl::tapped, this, [this] {
        if (m_hooks.mapKey) {
            m_hooks.mapKey();
        }
    });
    m_endColumn->layout()->addWidget(m_style);
    m_endColumn->layout()->addWidget(m_key);
}

void IntelligenceV3MapCanvas::buildAttribution() {
    m_attributionOpen = new ZeltoOverlayCircleButton(QStringLiteral("info_outline"), QString(), 32, this);
    m_attributionOpen->setObjectName(QStringLiteral("v3-attribution-open"));
    connect(m_attributionOpen, &TapControl::tapped, this, [this] { setAttributionOpen(true); });
    m_attributionPanel = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, this);
    m_attributionPanel->setObjectName(QStringLiteral("v3-attribution"));
    auto* row = new QHBoxLayout(m_attributionPanel);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(4);
    m_attributionText = page_text::label(QString(), page_text::Role::small, m_attributionPanel);
    row->addWidget(m_attributionText, 1);
    m_attributionClose = new KivoIconButton(QStringLiteral("close"), QString(), 28, 16, m_attributionPanel);
    m_attributionClose->setObjectName(QStringLiteral("v3-attribution-close"));
    connect(m_attributionClose, &TapControl::tapped, this, [this] { setAttributionOpen(false); });
    row->addWidget(m_attributionClose);
    m_attributionPanel->hide();
}

void IntelligenceV3MapCanvas::retranslate() {
    const auto name = [](QWidget* control, QStringView english, QStringView arabic) {
        control->setToolTip(insightCopy(english, arabic));
        control->setAccessibleName(control->toolTip());
    };
    name(m_fit, u"Fit results", u"عرض النتائج");
    name(m_show, u"Show search and filters", u"إظهار البحث والفلاتر");
    name(m_recenter, u"Recenter", u"إعادة التمركز");
    name(m_style, u"Map style", u"نمط الخريطة");
    name(m_key, u"Map key", u"مفتاح الخريطة");
    name(m_attributionOpen, u"Map attribution", u"مصادر الخريطة");
    name(m_attributionClose, u"Close attribution", u"إغلاق المصادر");
    page_text::setText(m_attributionText, attributionFor(m_basemap, app_language::currentCode()));
}

void IntelligenceV3MapCanvas::setAttributionOpen(bool open) {
    m_attributionPanel->setVisible(open);
    m_attributionOpen->setVisible(!open);
    layoutChrome();
    (open ? static_cast<QWidget*>(m_attributionClose) : m_attributionOpen)->setFocus(Qt::OtherFocusReason);
}

namespace {

void keepPicture(QWidget* panel) {
    if (qobject_cast<KivoContentCache*>(panel->graphicsEffect()) == nullptr) {
        new KivoContentCache(panel);
    }
}

}  // namespace

void IntelligenceV3MapCanvas::setHeader(QWidget* header) {
    m_header = header;
    if (header != nullptr) {
        keepPicture(header);
        m_headerArea->setWidget(header);
        m_headerArea->show();
    } else {
        m_headerArea->hide();
    }
    layoutChrome();
}

void IntelligenceV3MapCanvas::setStatusStrip(QWidget* strip) {
    m_status = strip;
    if (strip != nullptr) {
        strip->setParent(this);
        keepPicture(strip);
        strip->show();
    }
    layoutChrome();
}

void IntelligenceV3MapCanvas::setChromeHidden(bool hidden) {
    if (hidden == m_chromeHidden) {
        return;
    }
    m_chromeHidden = hidden;
    // A gesture's first frame is the map's: the chrome starts folding away once the map has painted the
    // frame that moves it under the pointer (on the next turn of the event loop, when that frame is out), or
    // within a moment if the map paints nothing. It comes back at once.
    if (hidden && isVisible()) {
        m_foldAfterPaint = true;
        QTimer::singleShot(kFoldWaitMs, this, &IntelligenceV3MapCanvas::foldChrome);
    } else {
        foldChrome();
    }
}

bool IntelligenceV3MapCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_map && event->type() == QEvent::Paint && std::exchange(m_foldAfterPaint, false)) {
        QTimer::singleShot(0, this, &IntelligenceV3MapCanvas::foldChrome);
    }
    return QWidget::eventFilter(watched, event);
}

void IntelligenceV3MapCanvas::foldChrome() {
    m_foldAfterPaint = false;
    const bool hidden = m_chromeHidden;
    if (hidden == m_chromeFolded) {
        return;
    }
    m_chromeFolded = hidden;
    const double target = hidden ? 0.0 : 1.0;
    m_collapse->stop();
    if (DesignContext::instance().animationsDisabled() || !isVisible()) {
        m_headerShown = target;
        layoutChrome();
    } else {
        m_collapse->setStartValue(m_headerShown);
        m_collapse->setEndValue(target);
        m_collapse->start();
    }
    {
        // Each drag swaps the two and swaps them back: the column lays the picture of the face it comes to.
        const KivoContentCache::FaceSwitch face(m_startColumn, hidden ? 1 : 0);
        m_fit->setVisible(!hidden);
        m_show->setVisible(hidden);
    }
}

void IntelligenceV3MapCanvas::setBasemap(V3Basemap style) {
    if (style == m_basemap) {
        return;
    }
    m_basemap = style;
    applyBasemap();
    retranslate();
}

void IntelligenceV3MapCanvas::applyBasemap() {
    TileLayerOptions options;
    const QString language = app_language::currentCode();
    options.urlTemplate = tilesFor(m_basemap, language);
    options.languageTag = language;
    // Light grey until the tiles arrive; the attribution is the canvas's own control.
    options.background = QColor(0xE6, 0xE8, 0xEB);
    if (m_basemap == V3Basemap::dark) {
        options.subdomains = MapsV3BasemapConfig::darkSubdomains();
        options.highResolution = true;
    }
    if (m_map->tileLayer() == nullptr) {
        m_map->setTileLayer(m_tiles, options);
    } else {
        m_map->setTileOptions(options);
    }
}

void IntelligenceV3MapCanvas::applyLook() {
    const DesignContext& design = DesignContext::instance();
    m_map->setMarkerLook(std::make_shared<V3MarkerLook>(m_faces, design.palette().primary,
                                                        layoutDirection() == Qt::RightToLeft, design.isArabic()));
}

void IntelligenceV3MapCanvas::setNavigationClearance(double clearance) {
    if (clearance != m_clearance) {
        m_clearance = clearance;
        layoutChrome();
    }
}

namespace {

// Whether two drawings show the same: the workspace redraws on every change of its controller, most of
// which leave the map as it is (then the view keeps its pictures).
bool sameDrawing(const V3MapDrawing& a, const V3MapDrawing& b) {
    const auto sameMarker = [](const MapMarker& x, const MapMarker& y) {
        return x.id == y.id && x.position == y.position && x.image == y.image && x.label == y.label &&
               x.accessibleName == y.accessibleName && x.tooltip == y.tooltip && x.zIndex == y.zIndex;
    };
    const auto sameLine = [](const MapPolyline& x, const MapPolyline& y) {
        return x.points == y.points && x.color == y.color && x.width == y.width && x.dashes == y.dashes;
    };
    const auto sameCircle = [](const MapCircle& x, const MapCircle& y) {
        return x.center == y.center && x.radiusPixels == y.radiusPixels && x.fill == y.fill && x.stroke == y.stroke;
    };
    return std::equal(a.markers.begin(), a.markers.end(), b.markers.begin(), b.markers.end(), sameMarker) &&
           std::equal(a.shapes.polylines.begin(), a.shapes.polylines.end(), b.shapes.polylines.begin(),
                      b.shapes.polylines.end(), sameLine) &&
           std::equal(a.shapes.circles.begin(), a.shapes.circles.end(), b.shapes.circles.begin(),
                      b.shapes.circles.end(), sameCircle);
}

void replaceDrawing(V3MapDrawing& held, V3MapDrawing next, bool& changed) {
    changed = !sameDrawing(held, next);
    held = std::move(next);
}

}  // namespace

void IntelligenceV3MapCanvas::setPins(V3MapDrawing pins) {
    bool changed = false;
    replaceDrawing(m_pins, std::move(pins), changed);
    if (changed) {
        redrawMarkers();
    }
}

void IntelligenceV3MapCanvas::setTransit(V3MapDrawing transit) {
    bool changed = false;
    replaceDrawing(m_transit, std::move(transit), changed);
    if (changed) {
        redrawMarkers();
    }
}

void IntelligenceV3MapCanvas::setInsights(V3MapDrawing insights) {
    bool changed = false;
    replaceDrawing(m_insights, std::move(insights), changed);
    if (changed) {
        redrawMarkers();
    }
}

void IntelligenceV3MapCanvas::redrawMarkers() {
    // One list of markers, stacked transit, pins, insights. Faces are kept by their key for the canvas's
    // life (a key always names the same face), so the view's look and its kept pictures stay while the
    // pins change; a table grown past its bound starts again with a new look.
    if (m_faces->size() > kMaxFaces) {
        m_faces = std::make_shared<V3MarkerFaces>();
        applyLook();
    }
    std::vector<MapMarker> markers;
    markers.reserve(m_transit.markers.size() + m_pins.markers.size() + m_insights.markers.size());
    MapShapes shapes;
    for (const V3MapDrawing* drawing : {&m_transit, &m_pins, &m_insights}) {
        markers.insert(markers.end(), drawing->markers.begin(), drawing->markers.end());
        for (auto it = drawing->faces.cbegin(); it != drawing->faces.cend(); ++it) {
            if (!m_faces->contains(it.key())) {
                m_faces->insert(it.key(), it.value());
            }
        }
        shapes.polylines.insert(shapes.polylines.end(), drawing->shapes.polylines.begin(),
                                drawing->shapes.polylines.end());
        shapes.circles.insert(shapes.circles.end(), drawing->shapes.circles.begin(), drawing->shapes.circles.end());
        shapes.polygons.insert(shapes.polygons.end(), drawing->shapes.polygons.begin(), drawing->shapes.polygons.end());
    }
    m_map->setShapes(std::move(shapes));
    m_map->setMarkers(std::move(markers));
}

void IntelligenceV3MapCanvas::forgetFaces() {
    m_faces = std::make_shared<V3MarkerFaces>();
    applyLook();
    redrawMarkers();
}

void IntelligenceV3MapCanvas::onMarkerPressed(const QString& id) {
    if (id.startsWith(QLatin1String(v3_map_layers::kMarkerPrefix))) {
        if (m_hooks.markerTapped) {
            m_hooks.markerTapped(id.mid(static_cast<qsizetype>(std::strlen(v3_map_layers::kMarkerPrefix))));
        }
    } else if (id.startsWith(QLatin1String(v3_map_layers::kBadgePrefix)) ||
               id.startsWith(QLatin1String(v3_map_layers::kAreaPrefix))) {
        if (m_hooks.badgeTapped) {
            m_hooks.badgeTapped(id);
        }
    }
}

void IntelligenceV3MapCanvas::moveCamera(const LatLng& center, double zoom) {
    m_map->animateTo({center, zoom, 0}, 300, MapEventSource::Controller);
}

void IntelligenceV3MapCanvas::fitCamera(const LatLngBounds& bounds, const QMarginsF& padding) {
    m_map->fitBounds(bounds, padding, v3_workspace::kFitMaxZoom, true);
}

std::optional<LatLngBounds> IntelligenceV3MapCanvas::visibleBounds() const {
    return m_map->camera().visibleBounds();
}

CameraPosition IntelligenceV3MapCanvas::camera() const {
    return m_map->camera().position();
}

std::optional<double> IntelligenceV3MapCanvas::headerHeight() const {
    if (m_header == nullptr || m_headerArea->isHidden() || m_headerLaid <= 0) {
        return std::nullopt;
    }
    return m_headerLaid + 8.0;
}

std::optional<double> IntelligenceV3MapCanvas::statusHeight() const {
    if (m_status == nullptr || m_status->isHidden() || m_status->height() <= 0) {
        return std::nullopt;
    }
    return m_status->height();
}

IntelligenceV3MapCanvas::ChromeRects IntelligenceV3MapCanvas::chromeRects(double headerShown) const {
    const int w = width();
    const int h = height();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    ChromeRects rects;
    int y = 0;
    if (m_header != nullptr) {
        // The header at the start edge with 12 across and 8 down, at most 560 wide.
        const int headerWidth = std::min(560, std::max(0, w - 2 * kCanvasMargin));
        const int forWidth = m_header->heightForWidth(headerWidth);
        const int natural = forWidth > 0 ? forWidth : m_header->sizeHint().height();
        // From 500 high the header stands in full and its area only clips it while it folds (no scroll bar
        // comes and goes); lower, it scrolls inside at most 0.45 of the height.
        rects.fullHeader = h >= kFullHeaderHeight;
        const int limit = rects.fullHeader ? natural : std::min(natural, static_cast<int>(0.45 * h));
        rects.headerShown = static_cast<int>(std::lround(limit * headerShown));
        const int x = rtl ? w - kCanvasMargin - headerWidth : kCanvasMargin;
        rects.header = QRect(x, 8, headerWidth, rects.headerShown);
        y = rects.headerShown > 0 ? 8 + rects.headerShown : 0;
    }
    if (m_status != nullptr && !m_status->isHidden()) {
        const int statusWidth = std::min(560, std::max(0, w - 2 * kCanvasMargin));
        const int forWidth = m_status->heightForWidth(statusWidth);
        const int height = forWidth > 0 ? forWidth : m_status->sizeHint().height();
        const int x = rtl ? w - kCanvasMargin - statusWidth : kCanvasMargin;
        rects.status = QRect(x, y + 4, statusWidth, height);
        y += 4 + height;
    }
    // The controls fill the rest: 12 at the top and sides, at the bottom the smaller of the clearance + 12
    // and the larger of 12 and the height − 76. Each column is as tall as its buttons, which stand at its
    // top.
    const int bottom = static_cast<int>(v3MapControlsBottomMargin(h, m_clearance));
    const int top = y + kCanvasMargin;
    const int room = std::max(0, h - bottom - top);
    const int columnWidth = kCanvasButton + 4;
    rects.startColumn = QRect(rtl ? w - kCanvasMargin - columnWidth : kCanvasMargin, top, columnWidth,
                              std::min(room, m_startColumn->sizeHint().height()));
    rects.endColumn = QRect(rtl ? kCanvasMargin : w - kCanvasMargin - columnWidth, top, columnWidth,
                            std::min(room, m_endColumn->sizeHint().height()));
    return rects;
}

void IntelligenceV3MapCanvas::layoutChrome() {
    const int w = width();
    const int h = height();
    // Placed only where they moved: each placing drops a panel's kept picture (this runs on every step of
    // the header's collapse and every change of the workspace's state).
    widget_placement::place(m_map, rect());
    widget_placement::place(m_fade, QRect(0, 0, w, kFadeHeight));
    // While the header folds or unfolds, the pieces stand where they stand with the header in full and are
    // laid from their kept pictures where the fold has them now: the header cut to its shown rows, the
    // status strip and the controls shifted up. Moving or cutting them would draw each again at every step.
    const ChromeRects laid = chromeRects(m_headerShown);
    const bool folding = m_collapse->state() == QAbstractAnimation::Running;
    const ChromeRects standing = folding ? chromeRects(1.0) : laid;
    m_headerLaid = laid.headerShown;
    if (m_header != nullptr) {
        m_headerArea->setVerticalScrollBarPolicy(standing.fullHeader ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        widget_placement::place(m_headerArea, standing.header);
        m_headerArea->setVisible(standing.headerShown > 0);
        if (auto* cache = qobject_cast<KivoContentCache*>(m_header->graphicsEffect())) {
            // The area's top rows, wherever the header is scrolled to in it.
            cache->setShownHeight(folding ? std::optional<int>(laid.headerShown - m_header->y()) : std::nullopt);
        }
    }
    const auto shiftOf = [](QWidget* panel, const QRect& at, const QRect& stands) {
        if (auto* cache = qobject_cast<KivoContentCache*>(panel->graphicsEffect())) {
            cache->setShift(at.topLeft() - stands.topLeft());
        }
    };
    // Moved, the strip and the controls keep their pictures: nothing in them changed.
    const auto placeKept = [](QWidget* panel, const QRect& at) {
        const KivoContentCache::KeptThroughMove kept(panel);
        widget_placement::place(panel, at);
    };
    if (m_status != nullptr && !m_status->isHidden()) {
        placeKept(m_status, standing.status);
        shiftOf(m_status, laid.status, standing.status);
    }
    placeKept(m_startColumn, standing.startColumn);
    shiftOf(m_startColumn, laid.startColumn, standing.startColumn);
    placeKept(m_endColumn, standing.endColumn);
    shiftOf(m_endColumn, laid.endColumn, standing.endColumn);
    // The attribution at the bottom start corner of the map, above the navigation's clearance + 4.
    const int attributionBottom = h - static_cast<int>(v3AttributionLift(m_clearance));
    widget_placement::place(m_attributionOpen,
                            QRect(QPoint(kCanvasMargin / 2, attributionBottom - m_attributionOpen->height()),
                                  m_attributionOpen->size()));
    const QSize panel = m_attributionPanel->sizeHint();
    widget_placement::place(m_attributionPanel,
                            QRect(QPoint(kCanvasMargin / 2, attributionBottom - panel.height()), panel));
    // Over the map in this order (raised only when out of it).
    widget_placement::keepOnTop(
        {m_fade, m_headerArea, m_status, m_startColumn, m_endColumn, m_attributionOpen, m_attributionPanel});
}

void IntelligenceV3MapCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChrome();
}

bool IntelligenceV3MapCanvas::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        layoutChrome();
    }
    return QWidget::event(event);
}

void IntelligenceV3MapCanvas::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        retranslate();
        applyLook();
        layoutChrome();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        applyLook();
    }
}
