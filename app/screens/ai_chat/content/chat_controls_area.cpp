// The chat's controls area.
#include "screens/ai_chat/content/chat_controls_area.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

ChatControlsArea::ChatControlsArea(QWidget* parent, std::function<void(int contentHeight)> onContentHeight)
    : QScrollArea(parent), m_onContentHeight(std::move(onContentHeight)) {
    setObjectName(QStringLiteral("chat_controls_scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own on the Tab order: the controls it holds are (Tab brings each into view).
    setFocusPolicy(Qt::NoFocus);
    // Its wish is what it holds, up to its cap; it asks for no least height, so that it never holds the chat
    // content taller than the window lets it be.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QScrollBar* bar = verticalScrollBar();
    // What the user scrolled to, as a distance from the end; kept when the range changes.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (!m_anchoring) {
            m_fromEnd = bar->maximum() - value;
        }
    });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        m_anchoring = true;
        bar->setValue(std::max(0, maximum - m_fromEnd));
        m_anchoring = false;
    });
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
}

void ChatControlsArea::setControls(QWidget* controls) {
    controls->setAutoFillBackground(false);
    setWidget(controls);
    controls->installEventFilter(this);
    updateGeometry();
}

int ChatControlsArea::controlsHeight() const {
    const QWidget* controls = widget();
    if (controls == nullptr) {
        return 0;
    }
    const int width = viewport()->width() > 0 ? viewport()->width() : std::max(1, this->width());
    return controls->hasHeightForWidth() ? controls->heightForWidth(width) : controls->sizeHint().height();
}

QSize ChatControlsArea::sizeHint() const {
    return {QScrollArea::sizeHint().width(), std::min(controlsHeight(), m_cap)};
}

QSize ChatControlsArea::minimumSizeHint() const {
    return {QScrollArea::minimumSizeHint().width(), 0};
}

void ChatControlsArea::setCap(int cap) {
    if (cap != m_cap) {
        m_cap = cap;
        updateGeometry();
    }
}

bool ChatControlsArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const int content = parentWidget()->height();
        setCap(static_cast<int>(content * kContentShare));
        if (m_onContentHeight) {
            m_onContentHeight(content);
        }
    } else if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        // What the area holds changed its height: the area follows (up to its cap).
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}
