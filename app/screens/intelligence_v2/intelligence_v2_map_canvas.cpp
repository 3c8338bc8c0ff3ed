// The second-generation intelligence workspace's map.
#include "screens/intelligence_v2/intelligence_v2_map_canvas.h"

#include "kivo/controls/icon_button.h"
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "screens/intelligence_map/canvas/map_header_chrome.h"
#include "screens/intelligence_map/canvas/v3_map_canvas.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "services/maps/maps_v3_basemap_config.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/geo/maps_v3_camera_constraint.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using v3_text::pick;

namespace {

// kMargin and kButton also set the width of the control columns. kFullHeader is the canvas height
// from which the header may take its natural height; below it layoutChrome caps the header at 45 %
// of the canvas, so 400 px of canvas allow at most 180 px.
constexpr int kMargin = 12;
constexpr int kButton = 52;
constexpr int kScrimHeight = 235;
constexpr int kFullHeader = 500;

// The band behind the header: the surface colour at 94 % fading out downwards; taps pass.
class V2Scrim final : public QWidget {
public:
    explicit V2Scrim(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QColor top = design::palette().surface;
        // Both ends share the same red, green and blue and differ only in alpha, so the fade does
        // not pass through grey as it would towards transparent black.
        QColor bottom = top;
        top.setAlphaF(0.94);
        bottom.setAlpha(0);
        QLinearGradient band(0, 0, 0, height());
        band.setColorAt(0, top);
        band.setColorAt(1, bottom);
        // The painter is a temporary and ends with this statement, before paintEvent returns.
        QPainter(this).fillRect(rect(), band);
    }
};

// The face's parts in the marker's image: "v2:<shape>:<icon>"; the count is the label.
QString faceImage(bool areaOnly, const QString& icon) {
    // paintMarker splits this text again at the colons, so the order of the parts is fixed. A
    // single area record gives "v2:area:location_city"; a round marker with several records gives
    // "v2:round:" with an empty icon, which tells the painter to draw the label.
    return QStringLiteral("v2:") + (areaOnly ? QStringLiteral("area") : QStringLiteral("round")) + QLatin1Char(':') +
           icon;
}

}  // namespace

// ---- Markers ----

namespace v2_map_marks {

// Turns one of the state's marker specs into what the map view draws. The colour is worked out
// here for the given theme, so markers must be made again when dark mode changes.
MapMarker marker(const V2MarkerSpec& spec, bool dark) {
    MapMarker out;
    out.id = spec.id;
    out.position = spec.position;
    // The middle of the box sits on the position, since the face is a badge without a pointing
    // tip.
    out.anchor = QPointF(0.5, 0.5);
    out.accessibleName = spec.tooltip;
    out.tooltip = spec.tooltip;
    out.color = QColor::fromRgba(v2SignalColor(spec.signal, dark, design::palette().textSecondary.rgba()));
    QString icon;
    // One key means one record or area and gets an icon; the label then stays unset. Any other
    // number leaves the icon empty and writes the count in the locale's form, so a spec of 12 keys
    // shows 12.
    if (spec.keys.size() == 1) {
        if (spec.areaOnly) {
            icon = QStringLiteral("location_city");
        } else if (spec.record && spec.record->layer() == IntelligenceV2Layer::buildings) {
            icon = QStringLiteral("apartment");
        } else {
            icon = QStringLiteral("location_on");
        }
    } else {
        out.label = v2Value(v3_text::uiLocale(), static_cast<double>(spec.keys.size()));
    }
    out.image = faceImage(spec.areaOnly, icon);
    return out;
}

}  // namespace v2_map_marks

// The size is the same for every marker. The room is added on both sides so that the box stays
// centred on the face and the shadow is not cut off.
QSizeF V2MarkerLook::markerSize(const MapMarker&) const {
    // The 52 px face and, around it, the room of its shadow.
    const double side = v2_map_marks::kMarkerSize + 2 * v2_map_marks::kShadowRoom;
    return {side, side};
}

void V2MarkerLook::paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) const {
    // Missing parts are tolerated: an image without them is drawn as a round face with no icon,
    // which shows the label.
    const QStringList parts = marker.image.split(QLatin1Char(':'));
    const bool area = parts.size() > 1 && parts[1] == QLatin1String("area");
    const QString icon = parts.size() > 2 ? parts[2] : QString();
    // The face is 52 px whatever the box; the shadow below it takes the box's margin.
    const double side = v2_map_marks::kMarkerSize;
    // The face sits 1 px above the middle of the box and the shadow 2 px below the face, so
    // together they are centred.
    const QRectF body(box.center() - QPointF(side / 2, side / 2 + 1), QSizeF(side, side));
    painter.setRenderHint(QPainter::Antialiasing);
    // Elevation 3: a soft shadow under the body.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    const QRectF shadow = body.translated(0, 2);
    area ? painter.drawRoundedRect(shadow, 18, 18) : painter.drawEllipse(shadow);
    // The fallback serves clusters too, as paintCluster sets no colour on its marker.
    const QColor accent = marker.color.isValid() ? marker.color : design::palette().primary;
    // Any state other than normal gets the same slightly darker face; the ring and icon colours
    // stay.
    painter.setBrush(state == MarkerState::Normal ? m_surface : m_surface.darker(106));
    painter.setPen(QPen(accent, 2));
    // A 2 px pen is centred on its path, so moving the path in by 1 px puts the ring's outer edge
    // exactly on the face's edge.
    const QRectF ring = body.adjusted(1, 1, -1, -1);
    area ? painter.drawRoundedRect(ring, 18, 18) : painter.drawEllipse(ring);
    if (!icon.isEmpty()) {
        app_icons::paint(painter, QRectF(ring.center() - QPointF(12, 12), QSizeF(24, 24)), icon, accent);
        return;
    }
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(16);
    // Leaves 38 px for the count: the 50 px ring less 6 px on each side.
    const QRectF text = ring.adjusted(6, 0, -6, 0);
    const double width = QFontMetricsF(font).horizontalAdvance(marker.label);
    if (width > text.width() && width > 0) {
        // Shrinks the font in proportion to the overflow. A label 76 px wide at size 16 becomes 16
        // × 38 / 76 = 8. The size never goes below 7, so a very long label may still be wider than
        // the space.
        font.setPixelSize(std::max(7, static_cast<int>(16 * text.width() / width)));
    }
    painter.setFont(font);
    painter.setPen(accent);
    painter.drawText(text, Qt::AlignCenter, marker.label);
}

double V2MarkerLook::clusterSide(int) const { return v2_map_marks::kMarkerSize + 2 * v2_map_marks::kShadowRoom; }

// Goes through paintMarker with a made-up round marker, so clusters and counted markers share one
// drawing. The count is written in plain digits here, not through v2Value.
void V2MarkerLook::paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const {
    MapMarker marker;
    marker.label = QString::number(count);
    marker.image = faceImage(false, {});
    paintMarker(painter, box, marker, state);
}

QString V2MarkerLook::clusterName(int count) const {
    return QString::number(count) + QLatin1Char(' ') + pick(u"records", u"سجل");
}

// ---- The compact sheet ----

V2MapSheet::V2MapSheet(IntelligenceV2WorkspaceState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("v2-map-sheet"));
    setAccessibleName(pick(u"Catalogue", u"الدليل"));
    setAccessibleDescription(pick(u"Drag its top edge, or use the up and down arrows, to resize it.",
                                  u"اسحب حافته العليا أو استخدم السهمين لأعلى ولأسفل لتغيير حجمه."));
    // Takes the keyboard focus by Tab, which is how the arrow keys reach keyPressEvent; a click
    // does not move the focus here.
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_surface = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, this);
    m_surface->setRadius(28);
    auto* inner = new QVBoxLayout(m_surface);
    inner->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);
}

void V2MapSheet::setContent(QWidget* content) {
    if (m_content == content) {
        return;
    }
    m_content = content;
    if (content != nullptr) {
        content->setParent(m_surface);
        m_surface->layout()->addWidget(content);
        // Changing a widget's parent hides it in Qt, so the content has to be shown again.
        content->show();
    }
}

void V2MapSheet::reset(bool small) {
    m_small = small;
    // The starting height for this size class is used only while the state holds no extent, so one
    // already reported survives a later call, for example when the window turns compact again.
    if (!m_state.sheetExtent()) {
        m_extent = v2SheetExtents(small).initial;
    }
}

// Extents are fractions of the given height and y grows downwards, so dragging down shrinks the
// sheet. With a height of 800, a move of 80 px down takes 0.1 off the extent. A height of zero
// would divide by zero and is ignored.
void V2MapSheet::dragBy(double dy, double height) {
    if (height <= 0) {
        return;
    }
    const V2SheetExtents limits = v2SheetExtents(m_small);
    m_extent = std::clamp(m_extent - dy / height, limits.minimum, limits.maximum);
    report();
}

void V2MapSheet::release() {
    const V2SheetExtents limits = v2SheetExtents(m_small);
    // The minimum limits a drag but is no resting place: letting go there moves the sheet to the
    // nearest of these three stops.
    const double stops[] = {limits.initial, 0.5, limits.maximum};
    double best = stops[0];
    for (const double stop : stops) {
        // The strict comparison keeps the earlier stop on a tie. If the maximum were 0.9, an
        // extent of 0.55 would settle at 0.5 and 0.75 at 0.9.
        if (std::abs(stop - m_extent) < std::abs(best - m_extent)) {
            best = stop;
        }
    }
    m_extent = best;
    report();
}

void V2MapSheet::step(bool up) {
    const V2SheetExtents limits = v2SheetExtents(m_small);
    // The search below relies on these stops rising: upwards it takes the first one above the
    // extent, downwards the first one below it from the end. From 0.5 an up key leads to the
    // maximum and a down key to the initial stop.
    const double stops[] = {limits.initial, 0.5, limits.maximum};
    double next = m_extent;
    if (up) {
        for (const double stop : stops) {
            // The small tolerance keeps rounding from making the present stop count as the next
            // one, which would leave the key without visible effect. Past the last stop next keeps
            // the present extent.
            if (stop > m_extent + 1e-9) {
                next = stop;
                break;
            }
        }
    } else {
        for (auto it = std::rbegin(stops); it != std::rend(stops); ++it) {
            if (*it < m_extent - 1e-9) {
                next = *it;
                break;
            }
        }
    }
    m_extent = next;
    report();
}

void V2MapSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The sheet never sets its own geometry. It hands its extent to the state, and the canvas sizes it
// in layoutChrome from the state's sheet fraction. An unchanged extent is not sent again.
void V2MapSheet::report() {
    if (m_state.sheetExtent() != m_extent) {
        m_state.setSheetExtent(m_extent);
    }
}

void V2MapSheet::mousePressEvent(QMouseEvent* event) {
    // Only the handle band at the top drags; the catalogue below takes its own presses.
    if (event->position().y() <= 28) {
        // Measured on the screen, not in the sheet: the sheet's top edge moves during the drag, so
        // a local position would shift with it.
        m_dragY = event->globalPosition().y();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void V2MapSheet::mouseMoveEvent(QMouseEvent* event) {
    // Holds a value only between a press in the handle band and the release, so other moves go to
    // the base class.
    if (m_dragY && parentWidget() != nullptr) {
        const double y = event->globalPosition().y();
        dragBy(y - *m_dragY, parentWidget()->height());
        // Each move is measured from the one before, not from the press, so the stored position
        // has to advance every time.
        m_dragY = y;
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void V2MapSheet::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragY) {
        // The drag is ended before the sheet settles, so no later move is taken as part of it.
        m_dragY.reset();
        release();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- The canvas ----

IntelligenceV2MapCanvas::IntelligenceV2MapCanvas(IntelligenceV2WorkspaceState& state, std::function<void()> openStyles,
                                                 std::shared_ptr<MapTileProvider> tiles, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_openStyles(std::move(openStyles)),
      m_tiles(tiles ? std::move(tiles) : std::make_shared<MapsV3NetworkTileProvider>()) {
    setObjectName(QStringLiteral("v2-map-canvas"));
    m_map = new MapView(this);
    m_map->setObjectName(QStringLiteral("v2-map"));
    m_map->setAccessibleName(pick(u"Intelligence map", u"خريطة الذكاء"));
    m_map->camera().setZoomLimits(v3_workspace::kMinZoom, v3_workspace::kMaxZoom);
    m_map->camera().setRotationEnabled(false);
    // The limits and the constraint are in place before the first move, so the restored position
    // is subject to them too.
    m_map->camera().setConstraint(MapsV3CameraConstraint::hook());
    // Starts from the centre and zoom the state holds, so a newly made canvas carries on from
    // them.
    m_map->camera().moveTo({m_state.center(), m_state.cameraZoom(), 0}, MapEventSource::Controller);
    // Stored before the call because applyBasemap reads the member. followState later compares
    // against it to notice a change.
    m_basemap = m_state.basemap();
    applyBasemap();
    m_map->setMarkerLook(std::make_shared<V2MarkerLook>(design::palette().surface));
    connect(m_map, &MapView::ready, this, [this] { m_state.mapReady(); });
    connect(m_map, &MapView::markerPressed, this, &IntelligenceV2MapCanvas::pressMarker);
    // Attached only after the camera is set up and positioned, so the state never gets hold of a
    // camera without limits.
    m_state.attachCamera(&m_map->camera());

    m_scrim = new V2Scrim(this);
    m_headerArea = map_header_chrome::headerArea(this, QStringLiteral("v2-header-area"));
    // Runs for each step of the animation with a share between 0 and 1, which layoutChrome
    // multiplies with the header's height.
    m_collapse = map_header_chrome::collapseAnimation(this, [this](double shown) {
        m_headerShown = shown;
        layoutChrome();
    });
    buildControls();
    // Has to follow buildControls, which creates the buttons without names. followState comes last
    // because it shows, hides and places what was built above.
    retranslate();
    connect(&m_state, &IntelligenceV2WorkspaceState::clustersChanged, this, &IntelligenceV2MapCanvas::redrawMarkers);
    connect(&m_state, &IntelligenceV2WorkspaceState::changed, this, &IntelligenceV2MapCanvas::followState);
    followState();
}

IntelligenceV2MapCanvas::~IntelligenceV2MapCanvas() {
    // Another canvas may have attached its own camera to the same state since, and that one must
    // stay. If the state still holds this camera, the pointer has to be cleared before the map
    // goes.
    if (m_state.camera() == &m_map->camera()) {
        m_state.attachCamera(nullptr);
    }
}

void IntelligenceV2MapCanvas::buildControls() {
    const auto circle = [](QWidget* parent, const char* icon, const char* name) {
        auto* button = new ZeltoOverlayCircleButton(QString::fromLatin1(icon), QString(), kButton, parent);
        button->setObjectName(QString::fromLatin1(name));
        // Relies on the parent already having a layout, which the column function below provides.
        parent->layout()->addWidget(button);
        return button;
    };
    // Each column scrolls (by the wheel) when its buttons do not fit.
    const auto column = [this](Qt::Alignment alignment, QScrollArea*& scroll) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->setAlignment(alignment | Qt::AlignTop);
        // Written through the reference, so one call sets up both the holder it returns and the
        // scroll member.
        scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The viewport, the scroll area and the holder each have to be transparent, or a filled
        // strip would cover the map behind the buttons.
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
        scroll->setWidget(holder);
        holder->setAutoFillBackground(false);  // setWidget turns it on
        return holder;
    };
    m_startColumn = column(Qt::AlignLeading, m_startScroll);
    m_fit = circle(m_startColumn, "fit_screen", "v2-map-fit");
    connect(m_fit, &TapControl::tapped, this, [this] { m_state.fitResults(); });
    m_show = circle(m_startColumn, "search", "v2-map-show-chrome");
    connect(m_show, &TapControl::tapped, this, [this] { m_state.showChrome(); });
    // Fit and show share one place in the column: followState makes exactly one of them visible,
    // depending on whether the chrome is hidden.
    m_show->hide();
    m_recenter = circle(m_startColumn, "my_location", "v2-map-recenter");
    connect(m_recenter, &TapControl::tapped, this, [this] { m_state.recenter(); });
    m_endColumn = column(Qt::AlignTrailing, m_endScroll);
    m_zoomIn = circle(m_endColumn, "add", "v2-map-zoom-in");
    connect(m_zoomIn, &TapControl::tapped, this, [this] { m_state.zoom(1); });
    m_zoomOut = circle(m_endColumn, "remove", "v2-map-zoom-out");
    connect(m_zoomOut, &TapControl::tapped, this, [this] { m_state.zoom(-1); });
    m_style = circle(m_endColumn, "layers", "v2-map-style");
    connect(m_style, &TapControl::tapped, this, [this] {
        if (m_openStyles) {
            m_openStyles();
        }
    });

    m_attributionOpen = new ZeltoOverlayCircleButton(QStringLiteral("info_outline"), QString(), 32, this);
    m_attributionOpen->setObjectName(QStringLiteral("v2-attribution-open"));
    m_attributionPanel = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, this);
    m_attributionPanel->setObjectName(QStringLiteral("v2-attribution"));
    auto* row = new QHBoxLayout(m_attributionPanel);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(4);
    m_attributionText = page_text::label(QString(), page_text::Role::small, m_attributionPanel);
    row->addWidget(m_attributionText, 1);
    m_attributionClose = new KivoIconButton(QStringLiteral("close"), QString(), 28, 16, m_attributionPanel);
    m_attributionClose->setObjectName(QStringLiteral("v2-attribution-close"));
    row->addWidget(m_attributionClose);
    m_attributionPanel->hide();
    // The popup fades in and out over 200 ms (at once where the platform asks for no animations).
    auto* fade = new QGraphicsOpacityEffect(m_attributionPanel);
    m_attributionPanel->setGraphicsEffect(fade);
    auto* fading = new QPropertyAnimation(fade, "opacity", this);
    fading->setDuration(200);
    // Runs at the end of both directions, so the opacity tells them apart. The panel is hidden
    // only once it has faded out, and only then does the small button return.
    connect(fading, &QPropertyAnimation::finished, this, [this, fade] {
        if (fade->opacity() <= 0.0) {
            m_attributionPanel->hide();
            m_attributionOpen->show();
            layoutChrome();
        }
    });
    const auto openAttribution = [this, fade, fading](bool open) {
        // Stopping first lets a tap in mid-fade turn the movement round from the present opacity:
        // closing stopped at 0.4 goes from 0.4 back to 1. A stop does not emit finished, so the
        // handler above does not interfere.
        fading->stop();
        if (open) {
            m_attributionPanel->show();
            m_attributionOpen->hide();
            // The button just tapped is now hidden, so the keyboard focus moves to the one that
            // closes the panel.
            m_attributionClose->setFocus(Qt::OtherFocusReason);
        }
        layoutChrome();
        const double target = open ? 1.0 : 0.0;
        // No animation runs in this branch and finished never comes, so the closing steps of that
        // handler are done here as well.
        if (DesignContext::instance().animationsDisabled() || !isVisible()) {
            fade->setOpacity(target);
            if (!open) {
                m_attributionPanel->hide();
                m_attributionOpen->show();
                layoutChrome();
            }
            return;
        }
        fading->setStartValue(fade->opacity());
        fading->setEndValue(target);
        fading->start();
    };
    connect(m_attributionOpen, &TapControl::tapped, this, [openAttribution] { openAttribution(true); });
    connect(m_attributionClose, &TapControl::tapped, this, [openAttribution] { openAttribution(false); });
}

// Sets every text that depends on the language, and may run at any time after buildControls. The
// tooltip doubles as the accessible name, as the buttons show only icons.
void IntelligenceV2MapCanvas::retranslate() {
    const auto name = [](QWidget* control, const char16_t* english, const char16_t* arabic) {
        control->setToolTip(pick(english, arabic));
        control->setAccessibleName(control->toolTip());
    };
    name(m_fit, u"Fit results", u"عرض النتائج");
    name(m_show, u"Show search and filters", u"إظهار البحث والفلاتر");
    name(m_recenter, u"Recenter", u"إعادة التمركز");
    name(m_zoomIn, u"Zoom in", u"تكبير");
    name(m_zoomOut, u"Zoom out", u"تصغير");
    name(m_style, u"Map style", u"نمط الخريطة");
    name(m_attributionOpen, u"Map attribution", u"مصادر الخريطة");
    name(m_attributionClose, u"Close attribution", u"إغلاق المصادر");
    // The credit depends on the basemap as well as the language, which is why followState also
    // calls this method after a basemap change.
    page_text::setText(m_attributionText, IntelligenceV3MapCanvas::attributionFor(m_basemap, app_language::currentCode()));
}

void IntelligenceV2MapCanvas::applyBasemap() {
    // Built from scratch each time, so the dark style's subdomains and high resolution do not
    // linger after a change to another style.
    TileLayerOptions options;
    const QString language = app_language::currentCode();
    options.urlTemplate = IntelligenceV3MapCanvas::tilesFor(m_basemap, language);
    options.languageTag = language;
    options.background = background();
    if (m_basemap == V3Basemap::dark) {
        options.subdomains = MapsV3BasemapConfig::darkSubdomains();
        options.highResolution = true;
    }
    // The first call installs the layer with its tile provider. Later calls change only the
    // options and keep the same provider.
    if (m_map->tileLayer() == nullptr) {
        m_map->setTileLayer(m_tiles, options);
    } else {
        m_map->setTileOptions(options);
    }
}

void IntelligenceV2MapCanvas::setHeader(QWidget* header) {
    m_header = header;
    if (header != nullptr) {
        m_headerArea->setWidget(header);
        header->show();
    }
    // Also right for a null header: layoutChrome then computes a height of zero and hides the
    // header area.
    followState();
}

void IntelligenceV2MapCanvas::setStatusStrip(QWidget* strip) {
    m_status = strip;
    if (strip != nullptr) {
        strip->setParent(this);
    }
    layoutChrome();
}

void IntelligenceV2MapCanvas::setCompact(bool compact, QWidget* catalogue) {
    // Told first, before the sheet is set up and before layoutChrome reads the sheet fraction from
    // the state.
    m_state.setCompactMap(compact);
    if (compact) {
        // Made at the first compact layout and afterwards only hidden, so it keeps its content and
        // extent when the window grows and shrinks again.
        if (m_sheet == nullptr) {
            m_sheet = new V2MapSheet(m_state, this);
        }
        // A null catalogue leaves the present content in the sheet.
        if (catalogue != nullptr) {
            m_sheet->setContent(catalogue);
        }
        // Judged by the width of the whole window, not of the canvas. The same answer goes to the
        // state and the sheet, so both use the same limits.
        const bool small = v2SmallSheet(window() != nullptr ? window()->width() : width(),
                                        DesignContext::instance().textScale());
        m_state.setSmallSheet(small);
        m_sheet->reset(small);
        m_sheet->show();
    } else if (m_sheet != nullptr) {
        m_sheet->hide();
    }
    layoutChrome();
}

bool IntelligenceV2MapCanvas::headerShown() const {
    // Reports where the header is heading, not how much of it is visible: this turns true as soon
    // as the opening animation starts.
    return m_header != nullptr && m_headerTarget;
}

ZeltoOverlayCircleButton* IntelligenceV2MapCanvas::button(const QString& objectName) const {
    // Gives null when no button has this name.
    return findChild<ZeltoOverlayCircleButton*>(objectName);
}

void IntelligenceV2MapCanvas::followState() {
    if (m_state.basemap() != m_basemap) {
        m_basemap = m_state.basemap();
        applyBasemap();
        retranslate();
    }
    m_fit->setVisible(!m_state.chromeHidden());
    m_show->setVisible(m_state.chromeHidden());
    const bool shown = m_state.headerShown();
    // Compared with the target rather than the present share, so other state changes during the
    // animation do not restart it.
    if (shown != m_headerTarget) {
        m_headerTarget = shown;
        const double target = shown ? 1.0 : 0.0;
        m_collapse->stop();
        if (DesignContext::instance().animationsDisabled() || !isVisible()) {
            // Set directly, without a frame; the layoutChrome call at the end of this method puts
            // it into effect.
            m_headerShown = target;
        } else {
            // Starts from the present share, so a header that turns back halfway moves on from
            // there without a jump.
            m_collapse->setStartValue(m_headerShown);
            m_collapse->setEndValue(target);
            m_collapse->start();
        }
    }
    // A revoked read right empties the rows at the state's next change. The markers follow the controller
    // through the list revision (which waits while the camera moves) and their rows otherwise: the header
    // hiding at a drag's start redraws none.
    const MarkersFrom from{m_state.listRevision(), m_state.allowed(), DesignContext::instance().darkMode()};
    if (from != m_markersFrom) {
        m_markersFrom = from;
        redrawMarkers();
    }
    // Called on every change, even when nothing above applied, because the sheet fraction may have
    // moved.
    layoutChrome();
}

void IntelligenceV2MapCanvas::redrawMarkers() {
    const bool dark = DesignContext::instance().darkMode();
    std::vector<MapMarker> markers;
    // Without the read right the list stays empty, and handing that to the map removes the markers
    // already drawn.
    if (m_state.allowed()) {
        for (const V2MarkerSpec& spec : m_state.markers()) {
            markers.push_back(v2_map_marks::marker(spec, dark));
        }
    }
    const auto same = [](const MapMarker& a, const MapMarker& b) {
        // The anchor and the accessible name are left out because the first is the same for every
        // marker and the second equals the tooltip. Any other field that marker starts to vary has
        // to be added here, or its changes would not reach the map.
        return a.id == b.id && a.position == b.position && a.label == b.label && a.image == b.image &&
               a.color == b.color && a.tooltip == b.tooltip;
    };
    if (std::equal(markers.begin(), markers.end(), m_drawn.begin(), m_drawn.end(), same)) {
        return;  // most changes of the controller leave the map as it is
    }
    // The copy has to be taken before the next line moves the list away.
    m_drawn = markers;
    m_map->setMarkers(std::move(markers));
}

void IntelligenceV2MapCanvas::pressMarker(const QString& id) {
    // The map knows only the id, so the keys are looked up in the state's present markers. An id
    // that is no longer among them does nothing.
    for (const V2MarkerSpec& spec : m_state.markers()) {
        if (spec.id == id) {
            m_state.tapMarker(spec.keys, spec.areaOnly);
            // Leaves at once after the tap, so the loop does not go on over markers the tap may
            // have changed.
            return;
        }
    }
}

// Places everything over the map from top to bottom. y carries the lower edge of what has been
// placed so far: the header, then the status strip, then the control columns, which fill what is
// left above the sheet.
void IntelligenceV2MapCanvas::layoutChrome() {
    const int w = width();
    const int h = height();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_map->setGeometry(rect());
    m_scrim->setGeometry(0, 0, w, kScrimHeight);
    const double fraction = m_state.sheetFraction();
    const bool compactForm = compact();
    if (compactForm) {
        const int sheetHeight = static_cast<int>(std::lround(h * fraction));
        m_sheet->setGeometry(0, h - sheetHeight, w, sheetHeight);
    }
    int y = 0;
    int shown = 0;
    if (m_header != nullptr) {
        const int headerWidth = std::min(static_cast<int>(v2_workspace::kHeaderMaxWidth), std::max(0, w - 2 * kMargin));
        // heightForWidth is not positive when the header's height does not depend on its width;
        // the size hint is used then. The minimum height applies in both cases.
        const int natural = std::max(m_header->heightForWidth(headerWidth) > 0 ? m_header->heightForWidth(headerWidth)
                                                                                : m_header->sizeHint().height(),
                                     m_header->minimumHeight());
        const int limit = h >= kFullHeader ? natural : std::min(natural, static_cast<int>(0.45 * h));
        // At half of the animation a limit of 180 gives 90 px. The area is cut to this height
        // while the header keeps its full width.
        shown = static_cast<int>(std::lround(limit * m_headerShown));
        // The start side follows the reading direction. On a 1000 px canvas the 760 px header
        // begins at 12 from left to right and at 228 from right to left.
        m_headerArea->setGeometry(rtl ? w - kMargin - headerWidth : kMargin, 8, headerWidth, shown);
        y = shown > 0 ? 8 + shown : 0;
    }
    m_headerArea->setVisible(shown > 0);
    if (m_status != nullptr) {
        const int statusWidth = std::min(static_cast<int>(v2_workspace::kHeaderMaxWidth), std::max(0, w - 2 * kMargin));
        // Asks whether the strip itself was hidden, not whether it is visible on screen, so the
        // layout is also right before the canvas is first shown.
        const bool shown = !m_status->isHidden();
        const int height = shown ? m_status->sizeHint().height() : 0;
        m_status->setGeometry(rtl ? w - kMargin - statusWidth : kMargin, y + 4, statusWidth, height);
        if (shown) {
            y += 4 + height;
        }
    }
    // The controls: 12 px from the top and sides; at the bottom 12, or in compact form just above the
    // sheet: min(H × f + 12, max(C − 76, 12)).
    const int top = y + kMargin;
    const int area = std::max(0, h - top);
    // With a height of 800, a fraction of 0.5 and top at 200, this is min(412, 524) = 412 and the
    // columns get 188 px. At a fraction of 0.9 the second term wins with 524, so 76 px remain: one
    // button and some room, overlapped by the sheet where it reaches higher.
    const int bottom = compactForm ? static_cast<int>(std::min(h * fraction + 12, std::max(area - 76.0, 12.0))) : kMargin;
    const int columnHeight = std::max(0, h - bottom - top);
    const int columnWidth = kButton + 4;
    m_startScroll->setGeometry(rtl ? w - kMargin - columnWidth : kMargin, top, columnWidth, columnHeight);
    m_endScroll->setGeometry(rtl ? kMargin : w - kMargin - columnWidth, top, columnWidth, columnHeight);
    // The attribution at the bottom left in both directions, just above the sheet in compact form.
    const int lift = compactForm ? static_cast<int>(h * fraction) + 4 : 4;
    m_attributionOpen->move(kMargin / 2, h - lift - m_attributionOpen->height());
    // The panel's height is used in the next line, so it is first fitted to its text.
    m_attributionPanel->adjustSize();
    m_attributionPanel->move(kMargin / 2, h - lift - m_attributionPanel->height());
    // Each raise puts a widget above the earlier ones, so the list runs from the lowest, the
    // scrim, to the sheet on top. The map is not listed and stays beneath. The status strip and
    // the sheet may be null.
    for (QWidget* widget : {m_scrim, static_cast<QWidget*>(m_headerArea), m_status, static_cast<QWidget*>(m_startScroll),
                            static_cast<QWidget*>(m_endScroll),
                            static_cast<QWidget*>(m_attributionOpen), static_cast<QWidget*>(m_attributionPanel),
                            static_cast<QWidget*>(m_sheet)}) {
        if (widget != nullptr) {
            widget->raise();
        }
    }
}

void IntelligenceV2MapCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChrome();
}

void IntelligenceV2MapCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Another canvas may have attached its camera while this one was hidden, so the state is
    // pointed back at the visible map.
    m_state.attachCamera(&m_map->camera());
    layoutChrome();
}

void IntelligenceV2MapCanvas::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        retranslate();
        layoutChrome();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The look keeps the surface colour it was made with, so a new theme needs a new look.
        m_map->setMarkerLook(std::make_shared<V2MarkerLook>(design::palette().surface));
    }
}
