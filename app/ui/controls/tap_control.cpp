// The press, hover, focus and keyboard behaviour every tappable design-system control shares.
#include "ui/controls/tap_control.h"

#include "ui/controls/accessibility.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
std::function<void()>& selectionClick() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void TapControl::setSelectionClickHandler(std::function<void()> handler) {
    selectionClick() = std::move(handler);
}

TapControl::TapControl(QWidget* parent, double pressScale) : QWidget(parent), m_pressScale(pressScale) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    accessibility::setRole(this, QAccessible::Button);
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

void TapControl::setInteractive(bool interactive) {
    m_interactive = interactive;
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!interactive) {
        m_pressed = false;
    }
    update();
}

void TapControl::activate() {
    if (!m_interactive || !isEnabled()) {
        return;
    }
    if (selectionClick() && KivoGlassScope::of(this).haptics) {
        selectionClick()();
    }
    Q_EMIT tapped();
}

void TapControl::setPressed(bool pressed) {
    if (m_pressed != pressed) {
        m_pressed = pressed;
        update();
    }
}

void TapControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool scaled = m_pressed && m_interactive && !kivo_motion::reduceMotion(this);
    if (scaled) {
        const QPointF c = QRectF(rect()).center();
        painter.translate(c);
        painter.scale(m_pressScale, m_pressScale);
        painter.translate(-c);
    }
    paintContent(painter);
    if (!m_interactive) {
        return;
    }
    const KivoPalette& palette = DesignContext::instance().palette();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const CornerRadii radii = CornerRadii::all(m_ringRadius);
    if (m_hovered && isEnabled()) {
        painter.fillPath(radii.path(box), colors::withOpacity(palette.textPrimary, 0.025));
    }
    if (m_focusRing) {
        painter.setPen(QPen(palette.primary, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(radii.path(box));
    }
}

void TapControl::mousePressEvent(QMouseEvent* event) {
    if (m_interactive && isEnabled() && event->button() == Qt::LeftButton) {
        setPressed(true);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TapControl::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressed && event->button() == Qt::LeftButton) {
        setPressed(false);
        if (rect().contains(event->position().toPoint())) {
            activate();
        }
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TapControl::keyPressEvent(QKeyEvent* event) {
    if (m_interactive && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          event->key() == Qt::Key_Space)) {
        activate();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TapControl::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void TapControl::leaveEvent(QEvent* event) {
    m_hovered = false;
    setPressed(false);
    update();
    QWidget::leaveEvent(event);
}

void TapControl::focusInEvent(QFocusEvent* event) {
    // Only keyboard focus shows the ring, as a focus highlight does.
    m_focusRing = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                  event->reason() == Qt::ShortcutFocusReason || event->reason() == Qt::OtherFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void TapControl::focusOutEvent(QFocusEvent* event) {
    m_focusRing = false;
    update();
    QWidget::focusOutEvent(event);
}
