// The ink of a pressed map marker.
#include "screens/maps_v3/maps_v3_marker_ink.h"

#include "kivo/map/map_view.h"
#include "ui/controls/frame_animation.h"
#include "ui/presentation/kivo_motion.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>

namespace {
// The splash is white over the markers' dark fill, at most this strong.
constexpr double kInkStrength = 0.24;
}  // namespace

// The two animations are the whole clock of a splash: each new value repaints it, and the end of
// the fade hides the widget. Visibility is the state the other methods check to tell whether a
// splash exists.
MapsV3MarkerInk::MapsV3MarkerInk(MapView* map)
    : QWidget(map), m_map(map), m_spread(new FrameAnimation(std::chrono::milliseconds(kSpreadMs), this)),
      m_fade(new FrameAnimation(std::chrono::milliseconds(kFadeMs), this)) {
    setObjectName(QStringLiteral("v3-marker-ink"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(m_spread, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_fade, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_fade, &FrameAnimation::completed, this, [this] { hide(); });
    connect(map, &MapView::cameraChanged, this, [this] { follow(); });
}

MapsV3MarkerInk::~MapsV3MarkerInk() = default;

void MapsV3MarkerInk::press(const QString& id, const LatLng& position, const QRectF& box, const QPointF& at) {
    start(id, position, box, at - box.topLeft());
    // start() may decline and hide the widget; then nothing is held and the later release() has
    // nothing to fade.
    m_held = isVisible();
}

void MapsV3MarkerInk::release() {
    // Only a held press is let go, so a second release, or one after a keyboard tap, does not
    // start another fade.
    if (m_held) {
        m_held = false;
        finish();
    }
}

void MapsV3MarkerInk::tap(const QString& id, const LatLng& position, const QRectF& box) {
    if (isVisible() && id == m_id) {
        return;  // the press that led to this tap shows its splash already
    }
    start(id, position, box, QPointF(box.width() / 2, box.height() / 2));
    m_held = false;
    finish();
}

void MapsV3MarkerInk::start(const QString& id, const LatLng& position, const QRectF& box, const QPointF& at) {
    m_held = false;
    // Both animations are stopped first, so that a splash still fading on another marker cannot
    // run on into the new one.
    m_spread->stop();
    m_fade->stop();
    if (design::reduceKivoMotion() || box.isEmpty() || m_map == nullptr) {
        hide();
        return;
    }
    m_id = id;
    m_position = position;
    const std::optional<QPointF> point = m_map->camera().toScreen(position);
    // The offset from the map point is kept because the box need not be centred on it. With the
    // point at (100, 100) and the box at (44, 59) it is (-56, -41); when the point moves to (130,
    // 90), the widget goes to (74, 49).
    m_offset = box.topLeft() - point.value_or(box.topLeft());
    m_centre = at;
    setGeometry(box.toAlignedRect());
    m_spread->setValue(0.0);
    m_fade->setValue(0.0);
    show();
    raise();
    m_spread->forward();
}

void MapsV3MarkerInk::finish() {
    // A fade already under way is left alone, so it does not jump back to full strength.
    if (isVisible() && !m_fade->isRunning()) {
        m_fade->setValue(0.0);
        m_fade->forward();
    }
}

void MapsV3MarkerInk::follow() {
    if (!isVisible() || m_map == nullptr) {
        return;
    }
    // Without a screen point the splash stays where it was last placed.
    if (const std::optional<QPointF> point = m_map->camera().toScreen(m_position)) {
        move((*point + m_offset).toPoint());
    }
}

double MapsV3MarkerInk::reach() const {
    const QRectF box(QPointF(0, 0), QSizeF(size()));
    double farthest = 0.0;
    // Measured to the farthest corner so that the finished circle covers the whole box, wherever
    // the press came down.
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        farthest = std::max(farthest, QLineF(m_centre, corner).length());
    }
    const double t = m_spread->value();
    // Eases out, fast at first and slow at the end: halfway through the time the splash has
    // covered 75 % of its way.
    return farthest * (1.0 - (1.0 - t) * (1.0 - t));
}

double MapsV3MarkerInk::opacity() const {
    return isVisible() ? 1.0 - m_fade->value() : 0.0;
}

void MapsV3MarkerInk::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(size()));
    // Half the shorter side limits the radius: a 48 px bubble gets 24 and is clipped to a circle,
    // while a 112 by 92 marker gets the full 28.
    const double corner = std::min({kClipRadius, box.width() / 2, box.height() / 2});
    QPainterPath clip;
    clip.addRoundedRect(box, corner, corner);
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, static_cast<int>(255 * kInkStrength * opacity())));
    const double radius = reach();
    painter.drawEllipse(m_centre, radius, radius);
}
