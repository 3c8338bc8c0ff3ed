// Horizontal scrollers a mouse wheel moves sideways by an immediate jump.
#include "screens/crm/kit/crm_wheel_scroll.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace crm_wheel {

// Turns vertical wheel movement into sideways jumps of a horizontal scroll bar. A wheel event
// reaches the scroller through the event filter on its viewport or through wheelEvent(); both hand
// it to onPointerSignal(), which asks target() for the new position. Where nothing would move, the
// event is ignored so that an enclosing scroller can take it. The chip bar puts its row of chips
// into such a scroller.
std::optional<int> target(int offset, int minimum, int maximum, double dy) {
    if (dy == 0.0 || maximum < minimum) {
        return std::nullopt;
    }
    // From 950 with a delta of 120 and a maximum of 1000, 1070 is clamped to 1000. The next notch
    // gives 1000 again, equal to the offset, and is not claimed.
    const int wanted = std::clamp(static_cast<int>(std::lround(offset + dy)), minimum, maximum);
    if (wanted == offset) {
        return std::nullopt;
    }
    return wanted;
}

}  // namespace crm_wheel

namespace {

void transparent(QScrollArea* area) {
    // A scroller is no stop of its own: Tab goes to the controls inside, which it scrolls to.
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
}

}  // namespace

CrmScrollRegion::CrmScrollRegion(QWidget* child, QWidget* parent) : QScrollArea(parent) {
    transparent(this);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (child != nullptr) {
        setWidget(child);
        child->setAutoFillBackground(false);  // setWidget turns it on
    }
}

CrmHorizontalWheelScroll::CrmHorizontalWheelScroll(const Builder& builder, QWidget* parent)
    : QScrollArea(parent) {
    transparent(this);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (builder) {
        // The scroll bar already exists here, so the builder can connect its child to it. A
        // builder that returns null leaves the scroller empty.
        if (QWidget* child = builder(horizontalScrollBar())) {
            setWidget(child);
            child->setAutoFillBackground(false);
        }
    }
    viewport()->installEventFilter(this);
}

CrmHorizontalWheelScroll::CrmHorizontalWheelScroll(QWidget* child, QWidget* parent)
    : CrmHorizontalWheelScroll(Builder([child](QScrollBar*) { return child; }), parent) {}

QScrollBar* CrmHorizontalWheelScroll::controller() const {
    return horizontalScrollBar();
}

QSize CrmHorizontalWheelScroll::sizeHint() const {
    const QWidget* child = widget();
    // Room for the bar is added only while it shows; otherwise it would take its height from the
    // child.
    const int bar = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->sizeHint().height() : 0;
    return child != nullptr ? QSize(QScrollArea::sizeHint().width(), child->sizeHint().height() + bar)
                            : QScrollArea::sizeHint();
}

QSize CrmHorizontalWheelScroll::minimumSizeHint() const {
    const QWidget* child = widget();
    // The width may shrink to 40 because the content scrolls sideways. The height keeps the
    // child's minimum, as there is no vertical bar to reach a cut-off part.
    return child != nullptr ? QSize(40, child->minimumSizeHint().height()) : QSize(40, 0);
}

bool CrmHorizontalWheelScroll::onPointerSignal(QWheelEvent* event) {
    QScrollBar* bar = horizontalScrollBar();
    if (bar == nullptr || widget() == nullptr) {
        return false;
    }
    // A purely horizontal delta is the scroller's own business.
    double dy = 0;
    // A pixel delta, where the device gives one, goes before the angle delta. Qt reports a turn
    // towards the user as negative, so the sign is flipped: an angle delta of -120 becomes 120 and
    // moves towards the maximum.
    if (!event->pixelDelta().isNull()) {
        dy = -event->pixelDelta().y();
    } else {
        dy = -event->angleDelta().y();  // one notch: 120 logical pixels
    }
    const std::optional<int> moved = crm_wheel::target(bar->value(), bar->minimum(), bar->maximum(), dy);
    if (!moved) {
        return false;
    }
    bar->setValue(*moved);
    event->accept();
    return true;
}

void CrmHorizontalWheelScroll::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() == 0 && event->pixelDelta().y() == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    if (!onPointerSignal(event)) {
        event->ignore();
    }
}

bool CrmHorizontalWheelScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->angleDelta().y() == 0 && wheel->pixelDelta().y() == 0) {
            return false;  // horizontal: the scroll area handles it
        }
        if (onPointerSignal(wheel)) {
            return true;
        }
        wheel->ignore();
        return true;  // not claimed: the event propagates to the enclosing scroller
    }
    return QScrollArea::eventFilter(watched, event);
}

CrmFilterChipBar::CrmFilterChipBar(const QList<QWidget*>& chips, QWidget* parent) : QWidget(parent) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* chip : chips) {
        layout->addWidget(chip);
        layout->addSpacing(8);
    }
    // The stretch takes up spare width, so a few chips stay together at the start of a wide bar.
    layout->addStretch(1);
    m_scroller = new CrmHorizontalWheelScroll(row, this);
    // Hiding the bar leaves its range intact, so the wheel still moves the chips.
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroller);
}
