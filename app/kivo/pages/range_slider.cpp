// The two-thumb range slider: thumbs, pointer, keyboard and the track's drawing.
#include "kivo/pages/range_slider.h"

#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Draws and drives a slider whose two thumbs bound a range between 0 and m_bound. Pointer
// positions become snapped values in valueAt, and xOf turns values back into positions for
// drawing; both rest on track() and mirror in right-to-left layouts. Mouse and keyboard act on the
// thumb that m_startActive selects and go through moveThumb, which keeps the thumbs from crossing
// and calls moved() only when a value really changes.
constexpr double kThumbRadius = 9;
}  // namespace

// At least one division is kept, because the step size and the snapping divide by it.
RangeSlider::RangeSlider(const QString& name, double bound, int divisions, Geometry geometry, QWidget* parent)
    : QWidget(parent), m_bound(bound), m_divisions(std::max(1, divisions)), m_geometry(geometry) {
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    accessibility::setRole(this, QAccessible::Slider);
}

// Each end is limited to the range on its own, but neither is snapped nor ordered, so the caller
// passes start no greater than end. moved() is not called here, so setting values from code is not
// reported as a user's move.
void RangeSlider::setEnds(double start, double end) {
    m_start = std::clamp(start, 0.0, m_bound);
    m_end = std::clamp(end, 0.0, m_bound);
    update();
}

QRectF RangeSlider::track() const {
    // The width never falls below 1, even in a widget narrower than its insets, because valueAt
    // divides by it.
    return {m_geometry.inset, m_geometry.trackCentreY - 2, std::max(1.0, width() - 2 * m_geometry.inset), 4};
}

double RangeSlider::valueAt(double x) const {
    const QRectF line = track();
    double t = std::clamp((x - line.left()) / line.width(), 0.0, 1.0);
    if (layoutDirection() == Qt::RightToLeft) {
        t = 1.0 - t;
    }
    // Snaps to the nearest division: with a bound of 100 and 4 divisions, t = 0.6 gives round(2.4)
    // = 2, then 2 / 4 * 100 = 50.
    return std::round(t * m_divisions) / m_divisions * m_bound;
}

double RangeSlider::xOf(double value) const {
    const QRectF line = track();
    double t = m_bound > 0 ? value / m_bound : 0;
    if (layoutDirection() == Qt::RightToLeft) {
        t = 1.0 - t;
    }
    return line.left() + t * line.width();
}

void RangeSlider::moveThumb(bool startThumb, double value) {
    const double step = m_bound / m_divisions;
    value = std::clamp(std::round(value / step) * step, 0.0, m_bound);
    double& moving = startThumb ? m_start : m_end;
    // The other thumb is the limit, so they can meet but not cross. With a step of 10 and the end
    // at 40, moving the start to 57 snaps to 60 and is then held at 40.
    value = startThumb ? std::min(value, m_end) : std::max(value, m_start);
    // Pointer moves within one step end here, without a repaint or a call to moved().
    if (value == moving) {
        return;
    }
    moving = value;
    update();
    moved();
}

void RangeSlider::paintSlider(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF line = track();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.divider);
    painter.drawRoundedRect(line, 2, 2);
    const double a = xOf(m_start);
    const double b = xOf(m_end);
    painter.setBrush(palette.primary);
    // In right-to-left the start thumb lies to the right of the end thumb, so the edges are sorted
    // before the rectangle is built.
    painter.drawRect(QRectF(QPointF(std::min(a, b), line.top()), QPointF(std::max(a, b), line.bottom())));
    for (const bool startThumb : {true, false}) {
        const QPointF centre(startThumb ? a : b, line.center().y());
        if (hasFocus() && startThumb == m_startActive) {
            QColor ring = palette.primary;
            ring.setAlphaF(0.25);
            painter.setBrush(ring);
            painter.drawEllipse(centre, m_geometry.ringRadius, m_geometry.ringRadius);
        }
        // The brush is set again because the focus ring may have replaced it.
        painter.setBrush(palette.primary);
        painter.drawEllipse(centre, kThumbRadius, kThumbRadius);
    }
}

void RangeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSlider(painter);
}

void RangeSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const double x = event->position().x();
    const double toStart = std::abs(x - xOf(m_start));
    const double toEnd = std::abs(x - xOf(m_end));
    // Both thumbs on one place: the side the pointer is on decides, when the start has room to go.
    m_startActive = toStart < toEnd || (toStart == toEnd && m_start > 0 && valueAt(x) <= m_start);
    m_dragging = true;
    setFocus(Qt::MouseFocusReason);
    moveThumb(m_startActive, valueAt(x));
    // moveThumb skips its repaint when the value stays the same, yet the active thumb, and with it
    // the focus ring, may have changed.
    update();
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        moveThumb(m_startActive, valueAt(event->position().x()));
    }
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    update();
    QWidget::mouseReleaseEvent(event);
}

void RangeSlider::keyPressEvent(QKeyEvent* event) {
    const double step = m_bound / m_divisions;
    // Left and Right follow the direction on screen and so swap in right-to-left; the other keys
    // change the value the same way in both layouts.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double delta = 0;
    switch (event->key()) {
        case Qt::Key_Left: delta = rtl ? step : -step; break;
        case Qt::Key_Right: delta = rtl ? -step : step; break;
        case Qt::Key_Down: delta = -step; break;
        case Qt::Key_Up: delta = step; break;
        case Qt::Key_PageDown: delta = -10 * step; break;
        case Qt::Key_PageUp: delta = 10 * step; break;
        default: QWidget::keyPressEvent(event); return;
    }
    m_keyed = true;
    // Overshoot is left to moveThumb: with step 10, bound 100, start 20 and end 40, Page Up asks
    // for 120, which is cut to 100 and then to 40.
    moveThumb(m_startActive, (m_startActive ? m_start : m_end) + delta);
    update();
}

void RangeSlider::focusOutEvent(QFocusEvent* event) {
    m_keyed = false;
    m_dragging = false;
    update();
    QWidget::focusOutEvent(event);
}

// Makes the two thumbs separate tab stops inside one widget. Tab on the start thumb goes to the
// end thumb, and Shift+Tab on the end thumb goes back; in the other two cases focus leaves the
// slider.
bool RangeSlider::focusNextPrevChild(bool next) {
    if (next == m_startActive) {
        m_startActive = !next;
        m_keyed = false;
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
