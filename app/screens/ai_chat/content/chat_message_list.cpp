// The virtual message list of the chat.
#include "screens/ai_chat/content/chat_message_list.h"

#include "screens/ai_chat/content/chat_bubble.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Shows a long conversation while keeping widgets only for the items near the view. The state
// turns messages into items, rebuildItems gives them keys and restores known heights, and relayout
// guesses the other heights, builds and measures what is in view, sets the scroll bar and lets go
// of distant widgets. Scrolling, resizing and changed content lead back to relayout. m_keys,
// m_heights and m_measured run parallel to m_items, and m_offsets has one entry more, so they must
// change together. m_inLayout and m_programmaticScroll keep the list's own scroll moves apart from
// the user's.
constexpr int kListGap = 16;
constexpr int kScrollDownDistance = 240;
// The question just sent comes to 2 % below the view's top.
constexpr double kAnchorAlignment = 0.02;
constexpr std::chrono::milliseconds kAnchorScroll{320};
constexpr std::chrono::milliseconds kEndScroll{280};

// The ease-out curve: cubic Bézier (0, 0) (0.58, 1).
double easeOut(double progress) {
    // Built once, on first use. The last point must be (1, 1), where an easing curve has to end.
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        bezier.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return bezier;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

// The round scroll-down button: surface colour, a thin ring and a down arrow.
class ListScrollDownButton final : public TapControl {
public:
    explicit ListScrollDownButton(QWidget* parent) : TapControl(parent) {
        setFixedSize(44, 44);
        setFocusRingRadius(22);
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Scroll to the latest message")));
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        // The inset of 3 leaves a disc 38 across and room for its shadow, which is drawn first and
        // 2 lower, reaching 43 of the 44 pixels.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        QColor shadow = Qt::black;
        shadow.setAlphaF(0.18F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        painter.drawEllipse(box.translated(0, 2));
        painter.setPen(QPen(palette.hairline, 1));
        painter.setBrush(palette.surfaceElevated);
        painter.drawEllipse(box);
        app_icons::paint(painter, box.adjusted(10, 10, -10, -10), u"arrow_downward", palette.textPrimary);
    }
};

}  // namespace

ChatMessageList::ChatMessageList(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("chat-message-list"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The items stand on one opaque canvas in the page's background colour, as a scroll area's column
    // does: the window under it need not be painted again with each frame.
    m_canvas = new QWidget(viewport());
    m_canvas->setObjectName(QStringLiteral("chat-message-canvas"));
    m_canvas->setAutoFillBackground(true);
    refreshBackdrop();
    // The canvas holds a copy of the colour in its palette, so a design change has to set it
    // again.
    connect(&DesignContext::instance(), &DesignContext::changed, m_canvas, [this] { refreshBackdrop(); });
    verticalScrollBar()->setSingleStep(40);
    // The bar sends this signal for wheel, key and drag steps but not for setValue, so the list's
    // own scrolling does not end up in userScroll.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { userScroll(); });
    // The button sits on the canvas, not over it: a sibling above the canvas would make every scrolled
    // frame repaint the whole view instead of moving its pixels (placeScrollDown keeps it in its corner).
    auto* button = new ListScrollDownButton(m_canvas);
    button->hide();
    connect(button, &TapControl::tapped, this, [this] { scrollToBottom(); });
    m_scrollDown = button;
}

ChatMessageList::~ChatMessageList() = default;

void ChatMessageList::setBackdrop(QColor colour) {
    m_backdrop = std::move(colour);
    refreshBackdrop();
}

// An invalid backdrop colour stands for the design's background, so setting one returns the list
// to the theme.
void ChatMessageList::refreshBackdrop() {
    QPalette colours = m_canvas->palette();
    colours.setColor(QPalette::Window, m_backdrop.isValid() ? m_backdrop : design::palette().background);
    m_canvas->setPalette(colours);
}

void ChatMessageList::setMovesPixels(bool moves) {
    m_movesPixels = moves;
}

// No message is named as changed, so bubbles whose message is still shown are kept; only the items
// around them are worked out again.
void ChatMessageList::setExperience(ZeltoChatExperience experience) {
    m_state.setExperience(experience);
    rebuildItems({});
}

void ChatMessageList::setHasInsight(bool hasInsight) {
    m_state.setHasInsight(hasInsight);
    rebuildItems({});
}

// Only the state learns the models. Nothing is dropped or laid out, so bubbles already built keep
// what they show.
void ChatMessageList::setModels(QList<AiModelOption> models) {
    m_state.setModels(std::move(models));
}

void ChatMessageList::setModeTitle(std::function<QString(const QString&)> modeTitle) {
    m_state.setModeTitle(std::move(modeTitle));
}

void ChatMessageList::setStartPanelFactory(PanelFactory factory) {
    m_startPanel = std::move(factory);
    // The old panel must go first, or relayout would find it under its key and never ask the new
    // factory. Position 0 does not matter here, as only gaps use it in their key.
    dropBuilt(keyOf({ChatMessageListState::Item::Kind::startPanel, -1}, 0));
    relayout();
}

void ChatMessageList::setWorkspaceCardFactory(PanelFactory factory) {
    m_workspaceCard = std::move(factory);
    dropBuilt(keyOf({ChatMessageListState::Item::Kind::workspaceCard, -1}, 0));
    relayout();
}

// The state compares old and new messages, so only the bubbles of changed ones are dropped. An
// equal list costs no layout.
void ChatMessageList::setMessages(const QList<ChatMessage>& messages) {
    const ChatMessageListState::Change change = m_state.setMessages(messages);
    if (change.any()) {
        rebuildItems(change.changed);
    }
}

void ChatMessageList::setBusy(bool busy) {
    if (busy == m_state.busy()) {
        return;
    }
    m_state.setBusy(busy);
    // Built bubbles are switched in place and keep what the user opened in them. Bubbles built
    // later read the busy state in build.
    for (const Built& built : std::as_const(m_built)) {
        if (auto* bubble = qobject_cast<ChatBubble*>(built.widget)) {
            bubble->setBusy(busy);
        }
    }
    // The trailing space and the empty-conversation items follow the busy state.
    dropBuilt(keyOf({ChatMessageListState::Item::Kind::trailing, -1}, 0));
    rebuildItems({});
}

// Keys outlive a change of item positions, so widgets and heights can be found again after a
// rebuild. Messages use their index, zero or more; the other items use negative numbers that
// cannot meet it. Gaps are keyed by position, as in -103 for the gap at item 3; they are all
// equally high, so it does not matter which one is reused.
qint64 ChatMessageList::keyOf(const ChatMessageListState::Item& item, int position) {
    using Kind = ChatMessageListState::Item::Kind;
    switch (item.kind) {
        case Kind::bubble:
            return item.message;
        case Kind::startPanel:
            return -1;
        case Kind::workspaceCard:
            return -2;
        case Kind::trailing:
            return -3;
        case Kind::gap:
            return -100 - position;
    }
    return -4;
}

// Forgets the height as well as the widget, even when no widget is built. deleteLater puts off the
// deletion to the event loop, so a widget whose own signal led here is not destroyed while it is
// still running.
void ChatMessageList::dropBuilt(qint64 key) {
    if (auto found = m_built.find(key); found != m_built.end()) {
        found->widget->removeEventFilter(this);
        found->widget->hide();
        found->widget->deleteLater();
        m_built.erase(found);
    }
    m_knownHeights.remove(key);
}

void ChatMessageList::rebuildItems(const QList<int>& changedMessages) {
    // A bubble's key is its message index, so the index serves directly. This comes before the
    // heights are restored below, or a changed message would get its old height back.
    for (const int message : changedMessages) {
        dropBuilt(message);
    }
    m_items = m_state.items();
    const std::size_t count = static_cast<std::size_t>(m_items.size());
    m_keys.resize(count);
    m_heights.assign(count, 0);
    m_measured.assign(count, false);
    QSet<qint64> present;
    for (std::size_t i = 0; i < count; ++i) {
        m_keys[i] = keyOf(m_items.at(static_cast<qsizetype>(i)), static_cast<int>(i));
        present.insert(m_keys[i]);
    }
    // Items that left the list lose widget and height here, which keeps a later item with the same
    // key from inheriting them.
    for (auto it = m_built.begin(); it != m_built.end();) {
        if (!present.contains(it.key())) {
            it->widget->removeEventFilter(this);
            it->widget->hide();
            it->widget->deleteLater();
            m_knownHeights.remove(it.key());
            it = m_built.erase(it);
        } else {
            ++it;
        }
    }
    // Dropped heights leave the running mean.
    m_measuredSum = 0;
    m_measuredCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (auto known = m_knownHeights.constFind(m_keys[i]); known != m_knownHeights.constEnd()) {
            m_heights[i] = *known;
            m_measured[i] = true;
            m_measuredSum += *known;
            ++m_measuredCount;
        }
    }
    // Items may have moved although their keys stayed the same, so the position stored with each
    // widget is looked up again.
    for (auto it = m_built.begin(); it != m_built.end(); ++it) {
        it->item = -1;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (auto built = m_built.find(m_keys[i]); built != m_built.end()) {
            built->item = static_cast<int>(i);
        }
    }
    relayout();
}

// The mean of the measured heights, gaps included: 120, 16 and 200 give 112. Before anything is
// measured, 96 serves as a first guess.
int ChatMessageList::estimate() const {
    return m_measuredCount > 0 ? static_cast<int>(m_measuredSum / m_measuredCount) : 96;
}

// Entry i is where item i starts and the extra last entry is the total height. With heights 100,
// unknown and 40 the guess is 70, so the offsets are 0, 100, 170 and 210.
void ChatMessageList::recomputeOffsets() {
    const std::size_t count = m_heights.size();
    m_offsets.resize(count + 1);
    const int guess = estimate();
    int y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        m_offsets[i] = y;
        y += m_measured[i] ? m_heights[i] : guess;
    }
    m_offsets[count] = y;
}

// Finds the last item starting at or above y. With offsets 0, 100, 170 and 210, a y of 100 gives
// item 1 and a y of 500 gives item 2, the last, because the total is left out of the search. A
// negative y gives item 0, an empty list -1.
int ChatMessageList::itemAt(int y) const {
    if (m_offsets.size() < 2) {
        return -1;
    }
    const auto it = std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, y);
    return std::max(0, static_cast<int>(it - m_offsets.begin()) - 1);
}

// Creates the item's widget and enters it in m_built under its key, so m_keys must be up to date.
// The widget is neither measured nor shown yet; relayout does both.
QWidget* ChatMessageList::build(int item) {
    using Kind = ChatMessageListState::Item::Kind;
    const ChatMessageListState::Item& shown = m_items.at(item);
    QWidget* widget = nullptr;
    switch (shown.kind) {
        case Kind::bubble: {
            // The width rule follows the screen (the window), the fit the list.
            const int screen = window() != nullptr ? window()->width() : viewport()->width();
            auto* bubble = new ChatBubble(m_state, shown.message, viewport()->width(), screen, !m_state.busy(), m_canvas);
            if (shown.message == m_state.lastUserIndex()) {
                bubble->setObjectName(QStringLiteral("chat-anchor"));
            }
            connect(bubble, &ChatBubble::chipTapped, this, &ChatMessageList::chipTapped);
            connect(bubble, &ChatBubble::actionTriggered, this, &ChatMessageList::actionTriggered);
            connect(bubble, &ChatBubble::projectOpened, this, &ChatMessageList::projectOpened);
            ++m_bubblesBuilt;
            widget = bubble;
            break;
        }
        case Kind::startPanel:
            widget = m_startPanel ? m_startPanel(m_canvas) : nullptr;
            break;
        case Kind::workspaceCard:
            widget = m_workspaceCard ? m_workspaceCard(m_canvas) : nullptr;
            break;
        case Kind::gap:
        case Kind::trailing:
            break;
    }
    // Gaps and the trailing space arrive here, and so does a panel whose factory is unset or
    // returned null, which then takes up the height of a gap.
    if (widget == nullptr) {
        widget = new QWidget(m_canvas);
        const int screen = window() != nullptr ? window()->height() : viewport()->height();
        widget->setFixedHeight(shown.kind == Kind::trailing
                                   ? ChatMessageListState::trailingHeight(m_state.busy(), screen)
                                   : kListGap);
    }
    // Lets eventFilter notice when the item asks for a new layout.
    widget->installEventFilter(this);
    m_built.insert(m_keys[static_cast<std::size_t>(item)], {widget, item});
    return widget;
}

void ChatMessageList::measure(int item, QWidget* widget) {
    const int width = viewport()->width();
    // A spacer is a plain widget without a usable size hint, so its fixed height counts through
    // minimumHeight.
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                                   : std::max(widget->sizeHint().height(), widget->minimumHeight());
    const auto index = static_cast<std::size_t>(item);
    // Takes the old height out of the sum first, so that measuring again does not count an item
    // twice: from 120 to 200 the sum grows by 80 and the count stays.
    if (m_measured[index]) {
        m_measuredSum -= m_heights[index];
    } else {
        ++m_measuredCount;
    }
    m_heights[index] = std::max(0, height);
    m_measured[index] = true;
    m_measuredSum += m_heights[index];
    // Kept by key beyond the widget's life, so an item scrolled away and back, or moved by a
    // rebuild, need not be measured again.
    m_knownHeights.insert(m_keys[index], m_heights[index]);
}

// Brings offsets, scroll bar and widgets into agreement, in that order. Building widgets and
// setting the bar can call back into the list, so the flag turns nested calls away until the pass
// is done.
void ChatMessageList::relayout() {
    if (m_inLayout) {
        return;
    }
    m_inLayout = true;
    const int width = viewport()->width();
    m_canvas->setGeometry(viewport()->rect());
    if (width != m_measuredWidth) {
        // Every height depends on the width: measure again as items come into view.
        m_measuredWidth = width;
        // The widgets are dropped, not resized, because a bubble fixes its widths in its
        // constructor.
        for (auto it = m_built.begin(); it != m_built.end(); ++it) {
            it->widget->removeEventFilter(this);
            it->widget->hide();
            it->widget->deleteLater();
        }
        m_built.clear();
        m_knownHeights.clear();
        std::fill(m_measured.begin(), m_measured.end(), false);
        m_measuredSum = 0;
        m_measuredCount = 0;
    }
    QScrollBar* bar = verticalScrollBar();
    const int viewHeight = viewport()->height();
    recomputeOffsets();
    // The first item in view keeps its place on screen while heights above it settle.
    const int anchor = itemAt(bar->value());
    // With the item starting at 300 and the bar at 340 the shift is -40. If heights above it grow
    // by 80, the item starts at 380 and the bar goes to 420, so the item still begins 40 above the
    // view's top.
    const int anchorShift = anchor >= 0 ? m_offsets[static_cast<std::size_t>(anchor)] - bar->value() : 0;
    // An empty agent conversation reads from its top: the workspace card, then the welcome.
    const bool stick = m_stickToBottom && !m_state.agentWorkspaceShown();
    // Measuring moves the offsets, which can bring other items into view, so the search is
    // repeated until a pass measures nothing new. Three passes are the limit.
    for (int pass = 0; pass < 3; ++pass) {
        const int top = stick ? std::max(0, m_offsets.back() - viewHeight)
                              : (anchor >= 0 ? m_offsets[static_cast<std::size_t>(anchor)] - anchorShift : bar->value());
        const int first = itemAt(std::max(0, top));
        if (first < 0) {
            break;
        }
        bool changed = false;
        // The offsets stay as they were throughout this loop, although heights change in it; they
        // are worked out again only after the pass.
        for (int i = first; i < m_items.size() && m_offsets[static_cast<std::size_t>(i)] < top + viewHeight; ++i) {
            const qint64 key = m_keys[static_cast<std::size_t>(i)];
            auto built = m_built.find(key);
            QWidget* widget = built != m_built.end() ? built->widget : build(i);
            if (!m_measured[static_cast<std::size_t>(i)]) {
                measure(i, widget);
                changed = true;
            }
        }
        if (!changed) {
            break;
        }
        recomputeOffsets();
    }
    const int total = m_offsets.empty() ? 0 : m_offsets.back();
    m_programmaticScroll = true;
    // Content shorter than the view gives the range 0 to 0, so there is nothing to scroll.
    bar->setRange(0, std::max(0, total - viewHeight));
    bar->setPageStep(viewHeight);
    if (stick) {
        bar->setValue(bar->maximum());
    } else if (anchor >= 0) {
        bar->setValue(m_offsets[static_cast<std::size_t>(std::min<int>(anchor, static_cast<int>(m_items.size()) - 1))] -
                      anchorShift);
    }
    m_programmaticScroll = false;
    const int top = bar->value();
    // Place what is in view; keep a screen above and below built; let go of the rest.
    const int keepFrom = top - viewHeight;
    const int keepTo = top + 2 * viewHeight;
    for (auto it = m_built.begin(); it != m_built.end();) {
        // For a view 600 high at 1000, items ending below 400 and starting above 2200 stay.
        // Nothing is built ahead in that margin: it only spares widgets already made from being
        // built again on a short way back.
        const int item = it->item;
        const bool keep = item >= 0 && item < m_items.size() && m_offsets[static_cast<std::size_t>(item) + 1] > keepFrom &&
                          m_offsets[static_cast<std::size_t>(item)] < keepTo;
        if (!keep) {
            it->widget->removeEventFilter(this);
            it->widget->hide();
            it->widget->deleteLater();
            it = m_built.erase(it);
            continue;
        }
        const auto index = static_cast<std::size_t>(item);
        // The canvas covers just the view and does not move, so an item's place is its offset less
        // the scroll position.
        const QRect place(0, m_offsets[index] - top, width, m_heights[index]);
        if (it->widget->geometry() != place) {
            it->widget->setGeometry(place);
        }
        if (!it->widget->isVisible()) {
            it->widget->show();
        }
        ++it;
    }
    // Cleared before the button is refreshed, because that may emit a signal whose receiver needs
    // a layout of its own.
    m_inLayout = false;
    refreshScrollDown();
}

// Null for a message whose bubble is not built at the moment, which is usual for one far from the
// view.
ChatBubble* ChatMessageList::bubbleOf(int messageIndex) const {
    const auto found = m_built.constFind(messageIndex);
    return found != m_built.constEnd() ? qobject_cast<ChatBubble*>(found->widget) : nullptr;
}

// Also true when everything fits, as value and maximum are then both 0.
bool ChatMessageList::isAtBottom() const {
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

// The end is read again during the animation, so an answer that grows meanwhile is still followed
// to its new end. Afterwards the list sticks there.
void ChatMessageList::scrollToBottom(std::chrono::milliseconds duration) {
    animateScroll([this] { return verticalScrollBar()->maximum(); }, duration, true);
}

void ChatMessageList::scrollToMessage(int index) {
    int item = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).kind == ChatMessageListState::Item::Kind::bubble && m_items.at(i).message == index) {
            item = i;
            break;
        }
    }
    // A message without a bubble sends the list to its end instead.
    if (item < 0) {
        scrollToBottom(kEndScroll);
        return;
    }
    const qint64 key = m_keys[static_cast<std::size_t>(item)];
    animateScroll(
        [this, key, item]() mutable {
            // The item may move in the list as items come and go: found again by its key.
            if (item >= static_cast<int>(m_keys.size()) || m_keys[static_cast<std::size_t>(item)] != key) {
                const auto found = std::find(m_keys.begin(), m_keys.end(), key);
                if (found == m_keys.end()) {
                    // The message left the list during the animation: answering with the current
                    // position leaves the view where it is.
                    return verticalScrollBar()->value();
                }
                item = static_cast<int>(found - m_keys.begin());
            }
            // In a view 600 high this is 12 above the item: one starting at 900 gives the target
            // 888. The caller limits it to the bar's range.
            return m_offsets[static_cast<std::size_t>(item)] -
                   static_cast<int>(std::lround(kAnchorAlignment * viewport()->height()));
        },
        kAnchorScroll, false);
}

// The target is a function, not a number, because heights measured on the way move the offsets. It
// is asked again at each frame and once more at the end. With `toEnd` the list sticks to its end
// once it has arrived.
void ChatMessageList::animateScroll(std::function<int()> target, std::chrono::milliseconds duration, bool toEnd) {
    stopScrollAnimation();
    // While the list sticks to its end, relayout puts the bar at its maximum, which would cut the
    // animation short.
    m_stickToBottom = false;
    QScrollBar* bar = verticalScrollBar();
    // Marks the move as the list's own, so scrollContentsBy leaves m_stickToBottom alone.
    const auto place = [this, bar](int value) {
        m_programmaticScroll = true;
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
        m_programmaticScroll = false;
    };
    // With reduced motion, no duration or a hidden list the target is taken at once. The final
    // relayout then settles the place with the heights measured there.
    if (kivo_motion::reduceMotion(this) || duration <= std::chrono::milliseconds::zero() || !isVisible()) {
        place(target());
        m_stickToBottom = toEnd;
        relayout();
        return;
    }
    // A long way (more than two screens) starts two screens short of the target: the frames between
    // would build and parse every message on the way.
    const int reach = 2 * std::max(1, viewport()->height());
    const int goal = std::clamp(target(), bar->minimum(), bar->maximum());
    if (std::abs(goal - bar->value()) > reach) {
        // In a view 600 high the way is cut to 1200: from 0 to a goal of 5000 the list first jumps
        // to 3800.
        place(goal > bar->value() ? goal - reach : goal + reach);
        relayout();
    }
    // Read only after the jump, as measuring the items there can move the bar once more.
    const int from = bar->value();
    m_scrollAnimation = new FrameAnimation(duration, this);
    connect(m_scrollAnimation, &FrameAnimation::valueChanged, this, [place, from, target](double progress) {
        place(from + static_cast<int>(std::lround((target() - from) * easeOut(progress))));
    });
    // The flag is set only after the last move, and relayout runs after both, so it can hold the
    // list at an end that shifted in the meantime.
    connect(m_scrollAnimation, &FrameAnimation::completed, this, [this, place, target, toEnd] {
        place(target());
        m_stickToBottom = toEnd;
        stopScrollAnimation();
        relayout();
    });
    m_scrollAnimation->forward();
}

// Does nothing when no animation runs. It is also called from the animation's own completed
// signal, so the object is deleted later, not here.
void ChatMessageList::stopScrollAnimation() {
    if (m_scrollAnimation != nullptr) {
        m_scrollAnimation->stop();
        m_scrollAnimation->deleteLater();
        m_scrollAnimation = nullptr;
    }
}

void ChatMessageList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    placeScrollDown();
}

// In a list 800 by 600 the button lands at (740, 544), or at the left in a right-to-left layout.
// The corner is taken in the list's coordinates and mapped, since the button is a child of the
// canvas and moves along when the canvas is scrolled.
void ChatMessageList::placeScrollDown() {
    const QPoint corner(layoutDirection() == Qt::RightToLeft ? 16 : width() - 16 - m_scrollDown->width(),
                        height() - 12 - m_scrollDown->height());
    const QPoint place = m_canvas->mapFrom(this, corner);
    if (m_scrollDown->pos() != place) {
        m_scrollDown->move(place);
    }
}

// The scroll area calls this when a bar's value changes. Moves made by relayout itself return at
// once, because it places the items afterwards anyway.
void ChatMessageList::scrollContentsBy(int /*dx*/, int dy) {
    if (m_inLayout) {
        return;
    }
    // Moves the items and the pixels already painted; only the strip that comes into view is painted.
    if (m_movesPixels) {
        // Done before relayout, which then finds the moved items already in place and leaves their
        // geometry alone.
        m_canvas->scroll(0, dy);
    }
    if (!m_programmaticScroll) {
        // Only the user's own scrolling decides this: leaving the end lets go of it, and coming
        // back to it makes the list follow new content again.
        m_stickToBottom = isAtBottom();
    }
    relayout();
}

// The bar announces a step before its value changes, so a running animation is stopped before the
// user's move takes effect. The signal to the page goes out only during a busy state.
void ChatMessageList::userScroll() {
    // A hand scroll takes over from an animated one.
    stopScrollAnimation();
    if (m_state.busy()) {
        Q_EMIT userScrolled();
    }
}

bool ChatMessageList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && !m_inLayout) {
        // A built item changed its height (a block opened, an image arrived): measure it again.
        for (auto it = m_built.begin(); it != m_built.end(); ++it) {
            if (it->widget == watched && it->item >= 0) {
                QPointer<ChatMessageList> self(this);
                // The measuring waits for the event loop, when the item may already be gone or
                // elsewhere. The key is kept for that reason, not the position or the iterator,
                // and looked up again.
                const qint64 key = it.key();
                QTimer::singleShot(0, this, [self, key] {
                    if (!self) {
                        return;
                    }
                    const auto found = self->m_built.constFind(key);
                    if (found == self->m_built.constEnd() || found->item < 0) {
                        return;
                    }
                    const auto index = static_cast<std::size_t>(found->item);
                    const int before = self->m_heights[index];
                    self->measure(found->item, found->widget);
                    // Many layout requests leave the height as it was; those cost a measurement
                    // but no new layout.
                    if (self->m_heights[index] != before) {
                        self->relayout();
                    }
                });
                break;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ChatMessageList::refreshScrollDown() {
    QScrollBar* bar = verticalScrollBar();
    // With a maximum of 1000 the button is hidden at 760, exactly 240 from the end, and shown at
    // 759.
    const bool shown = bar->maximum() > 0 && bar->maximum() - bar->value() > kScrollDownDistance;
    placeScrollDown();
    m_scrollDown->setVisible(shown);
    // Items are built on the same canvas after the button and would otherwise cover it.
    m_scrollDown->raise();
    if (shown != m_scrollDownShown) {
        m_scrollDownShown = shown;
        Q_EMIT scrollDownShownChanged(shown);
    }
}
