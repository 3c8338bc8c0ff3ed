// The assistant edge dock's widget.
#include "screens/agent/assistant_edge_dock.h"

#include "services/agent/assistant_dock_copy.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

// Upward or downward travel that turns a press into a drag. Pressed at y 300, a pointer at 303 can
// still tap, while 304 starts the drag.
constexpr int kDragThreshold = 4;
// A press that moves this far sideways is no longer a tap (nor a drag: the dock moves only up and down).
constexpr int kTapSlop = 18;

using Dock = ZeltoAssistantEdgeDockState;

}  // namespace

// The widget handles input and drawing, and m_state decides. Events are passed to the state, and
// its signals come back as a new face width or a new place. Without an `accessibleNavigation`
// function, the default reads the design context at each call, so a later change of that setting
// is seen.
ZeltoAssistantEdgeDock::ZeltoAssistantEdgeDock(OpenAction onOpen, const QString& icon, QWidget* parent,
                                               std::function<bool()> accessibleNavigation)
    : QWidget(parent),
      m_state(accessibleNavigation ? std::move(accessibleNavigation)
                                   : std::function<bool()>([] { return design::context().environment().accessibleNavigation; })),
      m_onOpen(std::move(onOpen)),
      m_icon(icon),
      m_faceWidth(Dock::kFaceWidth),
      m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("assistant_edge_dock"));
    // The box keeps this size; only the face painted inside it narrows. Hover and taps therefore
    // work over the same area when the dock is tucked.
    setFixedSize(Dock::kBoxWidth, Dock::kBoxHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // The role first: the name's change makes the interface, which keeps the role it was made with.
    accessibility::setRole(this, QAccessible::Button);
    const QString label = ZeltoAssistantDockCopy{design::context().isArabic()}.tooltip();
    setToolTip(label);
    setAccessibleName(label);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_faceWidth = value.toDouble();
        update();
    });
    // Connected before the first place(), so every later change of the state reaches the widget.
    connect(&m_state, &ZeltoAssistantEdgeDockState::tuckedChanged, this, [this](bool) { animateFace(); });
    connect(&m_state, &ZeltoAssistantEdgeDockState::positionChanged, this, [this](double) { place(); });
    // A language change can alter the label and also swap the edge, so the dock is placed again as
    // well as repainted.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        const QString text = ZeltoAssistantDockCopy{design::context().isArabic()}.tooltip();
        setToolTip(text);
        setAccessibleName(text);
        place();
        update();
    });
    // A child gets no resize event of its own when its parent is resized, so eventFilter() watches
    // the parent for it.
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
    place();
}

ZeltoAssistantEdgeDock::~ZeltoAssistantEdgeDock() {
    // Done first, while the widget and the animation that the state's signals drive still exist.
    m_state.stop();
}

void ZeltoAssistantEdgeDock::setIcon(const QString& icon) {
    if (icon == m_icon) {
        return;
    }
    m_icon = icon;
    update();
}

// The range handed to dragBy(), worked out from the parent's current height at each drag step, so
// a resize in mid-drag counts. The zeros stand for the absent insets, as in place().
int ZeltoAssistantEdgeDock::travel() const {
    return parentWidget() != nullptr ? Dock::travel(parentWidget()->height(), 0, 0) : 0;
}

void ZeltoAssistantEdgeDock::place() {
    QWidget* host = parentWidget();
    if (host == nullptr) {
        return;
    }
    // The trailing edge: the right one left to right, the left one right to left. The desktop window
    // has no safe-area insets.
    const int x = design::context().rightToLeft() ? 0 : host->width() - Dock::kBoxWidth;
    move(x, m_state.boxTop(host->height(), 0, 0));
    // Brings the dock above its sibling widgets again each time it is placed.
    raise();
}

// Moves the drawn width towards the state's target, starting from the width on screen. If tucking
// from 48 to 26 is interrupted at 37, the face grows from 37 back to 48 without a jump.
void ZeltoAssistantEdgeDock::animateFace() {
    const double target = m_state.faceWidth();
    // Needed before the reduced-motion branch too: an animation still running would overwrite the
    // width set there.
    m_animation->stop();
    if (design::context().animationsDisabled()) {
        m_faceWidth = target;
        update();
        return;
    }
    m_animation->setDuration(static_cast<int>(Dock::kWidthAnimation.count()));
    m_animation->setStartValue(m_faceWidth);
    m_animation->setEndValue(target);
    m_animation->start();
}

void ZeltoAssistantEdgeDock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const bool rtl = design::context().rightToLeft();
    const double width = m_faceWidth;
    const double top = (Dock::kBoxHeight - Dock::kFaceHeight) / 2.0;
    // Keeps the face against the window edge while its width changes. Left to right, a shrink from
    // 48 to 26 moves the left side 22 to the right and leaves the right side still.
    const double left = rtl ? 0.0 : Dock::kBoxWidth - width;
    const QRectF face(left, top, width, Dock::kFaceHeight);
    // Rounded on the leading corners only, square on the edge side.
    constexpr double radius = 22;
    // Both outlines start on the square edge side and run round the two curved corners. The radius
    // of 22 must not exceed the face width: at 26, a straight piece of 4 remains at top and
    // bottom.
    QPainterPath path;
    if (rtl) {
        path.moveTo(face.topLeft());
        path.lineTo(face.right() - radius, face.top());
        path.quadTo(face.topRight(), QPointF(face.right(), face.top() + radius));
        path.lineTo(face.right(), face.bottom() - radius);
        path.quadTo(face.bottomRight(), QPointF(face.right() - radius, face.bottom()));
        path.lineTo(face.bottomLeft());
    } else {
        path.moveTo(face.topRight());
        path.lineTo(face.left() + radius, face.top());
        path.quadTo(face.topLeft(), QPointF(face.left(), face.top() + radius));
        path.lineTo(face.left(), face.bottom() - radius);
        path.quadTo(face.bottomLeft(), QPointF(face.left() + radius, face.bottom()));
        path.lineTo(face.bottomRight());
    }
    path.closeSubpath();
    // The theme's high surface-container colour, else its surface colour.
    const ColorScheme& scheme = design::theme().scheme;
    painter.fillPath(path, scheme.surfaceContainerHigh.isValid() ? scheme.surfaceContainerHigh : scheme.surface);
    QColor border = palette.primary;
    border.setAlphaF(0.5);
    // The thicker border is the focus mark, which is why both focus handlers ask for a repaint.
    painter.setPen(QPen(border, hasFocus() ? 2.0 : 1.0));
    painter.drawPath(path);
    const int glyph = m_state.glyphSize();
    // Centred on the face, not on the box, so the icon travels with the face as it narrows.
    const QRectF box(face.center().x() - glyph / 2.0, face.center().y() - glyph / 2.0, glyph, glyph);
    app_icons::paint(painter, box, m_icon, palette.primaryText);
}

void ZeltoAssistantEdgeDock::enterEvent(QEnterEvent* event) {
    m_state.pointerEntered();
    QWidget::enterEvent(event);
}

void ZeltoAssistantEdgeDock::leaveEvent(QEvent* event) {
    m_state.pointerLeft();
    QWidget::leaveEvent(event);
}

void ZeltoAssistantEdgeDock::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_tapCancelled = false;
    // Global coordinates are used because the dock moves under the pointer during a drag, which
    // would shift local ones.
    m_pressPoint = event->globalPosition().toPoint();
    m_lastY = event->globalPosition().y();
    event->accept();
}

void ZeltoAssistantEdgeDock::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        return;
    }
    const QPoint now = event->globalPosition().toPoint();
    // Once set, this lasts until the next press: 18 sideways and back again still opens nothing. A
    // vertical move can still start a drag afterwards.
    if (!m_dragging && std::abs(now.x() - m_pressPoint.x()) >= kTapSlop) {
        m_tapCancelled = true;
    }
    if (!m_dragging && std::abs(now.y() - m_pressPoint.y()) >= kDragThreshold) {
        m_dragging = true;
        m_state.dragStarted();
    }
    if (m_dragging) {
        // Passes on the distance since the last step. m_lastY still holds the press position at
        // the first step, so the threshold distance is not lost: pressed at 300, then 302 and 305,
        // the first step is 5; a move to 309 adds 4.
        m_state.dragBy(event->globalPosition().y() - m_lastY, travel());
        m_lastY = event->globalPosition().y();
    }
    event->accept();
}

// A drag only ends here and never opens. A tap opens only if it was not cancelled and the pointer
// is released inside the box, so sliding off the dock abandons it.
void ZeltoAssistantEdgeDock::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        m_state.dragEnded();
    } else if (!m_tapCancelled && rect().contains(event->position().toPoint())) {
        activate();
    }
    event->accept();
}

void ZeltoAssistantEdgeDock::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ZeltoAssistantEdgeDock::focusInEvent(QFocusEvent* event) {
    m_state.focusChanged(true);
    update();
    QWidget::focusInEvent(event);
}

void ZeltoAssistantEdgeDock::focusOutEvent(QFocusEvent* event) {
    m_state.focusChanged(false);
    update();
    QWidget::focusOutEvent(event);
}

bool ZeltoAssistantEdgeDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    // The resize is only observed: the event goes on to the parent as usual.
    return QWidget::eventFilter(watched, event);
}

// Shared by mouse, keyboard and assistive technology. The state hears of it first, even when no
// open action is set.
void ZeltoAssistantEdgeDock::activate() {
    m_state.activated();
    QWidget* window = this->window();
    if (window == nullptr || !m_onOpen) {
        return;
    }
    // This is the whole box, not the painted face, so the action gets the same size whether the
    // dock is tucked or not.
    const QRect box(mapTo(window, QPoint(0, 0)), size());
    m_onOpen(box);
}
