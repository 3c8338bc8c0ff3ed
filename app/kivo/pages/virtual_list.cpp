// VirtualList: the list view's place keeping through changes, its long-press drag and its drops.
#include "kivo/pages/virtual_list.h"

#include "kivo/pages/virtual_list_accessible.h"

#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "locale/text_direction.h"

#include <QApplication>
#include <QDrag>
#include <QEasingCurve>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

// ---- VirtualList -----------------------------------------------------------------------------------

namespace {

// A card's selectable text: on the card's own face (read from the card, not from the style sheets
// around the list), in the ink the card paints the text in.
class SelectableCardText final : public QLabel {
public:
    explicit SelectableCardText(QWidget* parent) : QLabel(parent) {}
    void setLook(const QColor& face, const QColor& ink) {
        // placeSelectable calls this on each placement, and a new style sheet makes Qt style the
        // label again, so an unchanged look ends here.
        if (face == m_face && ink == m_ink) {
            return;
        }
        m_face = face;
        m_ink = ink;
        setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;}").arg(ink.name(QColor::HexArgb)));
        update();
    }

protected:
    // The inner block ends the painter before QLabel paints: QLabel opens its own painter on this
    // widget, and two active painters on one widget are not allowed. The face goes down first, so
    // the label covers the text the card painted beneath it.
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.fillRect(rect(), m_face);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_face;
    QColor m_ink;
};

}  // namespace

VirtualList::VirtualList(QWidget* parent)
    : QListView(parent),
      m_model(new VirtualListModel(this)),
      m_delegate(new VirtualCardDelegate(this)),
      m_accessibility(new VirtualListAccessibility(this)),
      m_hoverMotion(new FrameAnimation(std::chrono::milliseconds(kHoverScaleMs), this)) {
    connect(m_hoverMotion, &FrameAnimation::valueChanged, this, &VirtualList::stepHover);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own item drag stays off because startCardDrag builds the drag itself, from a long press
    // or from the reorder handle. Drops are still accepted, on the list and on its viewport.
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setResizeMode(QListView::Adjust);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        // A list that drags cards uses the long press for the drag. The action is sent just when
        // dragging is off, an action id is set and the press landed on a row.
        if (m_dragEnabled) {
            startCardDrag();
            return;
        }
        if (m_longPressAction.isEmpty() || !m_pressed.isValid()) {
            return;
        }
        // Read by mouseReleaseEvent, so that the release ending this long press does not open the
        // card as well.
        m_longPressFired = true;
        const QRect box = visualRect(m_pressed);
        Q_EMIT actionTriggered(m_pressed.data(VirtualListModel::KeyRole).toString(), m_longPressAction,
                               QRect(viewport()->mapToGlobal(box.topLeft()), box.size()));
    });
    connect(m_delegate, &VirtualCardDelegate::pictureArrived, this, &VirtualList::repaintPicture);
    connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        Q_EMIT opened(index.data(VirtualListModel::KeyRole).toString());
    });
    // A changed card that changes its height lays the rows out again (measures of unchanged rows are
    // kept); one of the same height only repaints itself.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        // The row is measured with the same view options a layout uses, then compared with the
        // height it was laid out with. The first row that differs ends the loop, since the
        // scheduled layout covers all the rows.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        for (int row = first.row(); row <= last.row(); ++row) {
            const QModelIndex index = m_model->index(row);
            // A row laid out with a guess is measured when it comes into view.
            if (m_delegate->laidOut(row) >= 0 && m_delegate->measure(option, index) != m_delegate->laidOut(row)) {
                scheduleDelayedItemsLayout();
                return;
            }
        }
    });
    // Once a set of rows has arrived, the rows are laid out and the place taken before it is restored.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_model, signal, this, [this] { m_rowsMoved = true; });
    }
    connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] { m_rowsMoved = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_rowsMoved = true; });
    connect(m_model, &VirtualListModel::rowsSettled, this, [this] {
        // The flag is read and cleared in one step, so the next batch of changes starts from false
        // even when this one returns early.
        if (!std::exchange(m_rowsMoved, false)) {
            m_place.reset();  // only cards changed: nothing moved, nothing to restore
            return;
        }
        // This opens the gate in restorePlace; until then, layouts run in the middle of a change
        // leave the remembered place alone. If a layout was pending, doItemsLayout has already
        // restored the place and emptied it, and the call below does nothing. If none was pending,
        // that call does the work.
        m_placeSettled = true;
        executeDelayedItemsLayout();
        restorePlace();
    });
    connect(m_model, &VirtualListModel::rowsAboutToChange, this, [this] { rememberPlace(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A reset clears the current row and the selection. This handler is connected after
        // setModel, so it runs once the view's own reset is done and puts both back by key,
        // because row numbers may now mean other cards. NoUpdate moves the current row without
        // touching the selection. Keys that are gone are skipped.
        if (m_place) {
            if (const std::optional<int> row = m_model->rowOf(m_place->currentKey)) {
                selectionModel()->setCurrentIndex(m_model->index(*row), QItemSelectionModel::NoUpdate);
            }
            for (const QString& key : m_place->selectedKeys) {
                if (const std::optional<int> row = m_model->rowOf(key)) {
                    selectionModel()->select(m_model->index(*row), QItemSelectionModel::Select);
                }
            }
        }
    });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        // A new theme can change fonts and spacing, so the delegate's kept measures are dropped
        // before the new layout is asked for. The labels take their new colours and boxes in the
        // placement scheduled last.
        m_delegate->invalidate();
        scheduleDelayedItemsLayout();
        viewport()->update();
        schedulePlaceSelectable();
    });
    // The selectable labels follow the focus: onto the current card when the list takes it, away when
    // it leaves the list and them.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto ours = [this](QWidget* widget) {
            return widget != nullptr && (widget == this || std::any_of(m_selectables.begin(), m_selectables.end(),
                                                                       [widget](const QPointer<QLabel>& label) { return label == widget; }));
        };
        if (ours(old) || ours(now)) {
            schedulePlaceSelectable();
        }
    });
    connect(m_model, &VirtualListModel::rowsSettled, this, &VirtualList::schedulePlaceSelectable);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &VirtualList::schedulePlaceSelectable);
}

VirtualList::~VirtualList() {
    // The focus leaves the list's labels while QWidget's destructor deletes them, after this list's own
    // members have gone: the list hears no more of the focus from here on.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // The cards' interfaces go first, while the list and its rows are whole.
    delete std::exchange(m_accessibility, nullptr);
}

void VirtualList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The card's own interface is told it has the focus, in place of QListView's event for the list's
    // child at the row (the same event, sent only to a screen reader, never to a test's recorder).
    QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
    // The destructor empties this pointer before it deletes the object, so a change of the current
    // row during that deletion is not sent to it.
    if (m_accessibility != nullptr) {
        m_accessibility->tellCurrent(current);
    }
    schedulePlaceSelectable();
}

std::vector<QLabel*> VirtualList::selectableLabels() const {
    std::vector<QLabel*> labels;
    for (const QPointer<QLabel>& label : m_selectables) {
        if (label) {
            labels.push_back(label);
        }
    }
    return labels;
}

// Gathers the many causes (scroll, hover, focus, data, layout) into one placement on the next turn
// of the event loop. The flag is cleared before placeSelectable runs, so a focus change caused by
// the placement itself can schedule another. The list is the timer's context, so nothing fires
// once it is gone.
void VirtualList::schedulePlaceSelectable() {
    if (m_selectableDue) {
        return;
    }
    m_selectableDue = true;
    QTimer::singleShot(0, this, [this] {
        m_selectableDue = false;
        placeSelectable();
    });
}

// Chooses one card, asks the delegate for its selectable texts and lays one label over each.
// Labels are reused by position, created where there are too few and removed where there are too
// many. Call it through schedulePlaceSelectable, which folds repeated requests together.
void VirtualList::placeSelectable() {
    const auto focused = [this] {
        return std::any_of(m_selectables.begin(), m_selectables.end(), [](const QPointer<QLabel>& label) { return label && label->hasFocus(); });
    };
    const bool pressed = QGuiApplication::mouseButtons() != Qt::NoButton;
    // A focused label holds its card while a mouse button is down, even before any text is
    // selected, or while it has selected text.
    const bool holding = std::any_of(m_selectables.begin(), m_selectables.end(), [pressed](const QPointer<QLabel>& label) {
        return label && label->hasFocus() && (pressed || label->hasSelectedText());
    });
    // A selection being made or copied keeps its card (the pointer may cross other cards); else the card
    // under the pointer, else the current one while the list or a label holds the focus.
    QString key;
    std::optional<int> row;
    // The row is looked up again from the key, since rows may have moved since the last placement.
    // If the card has gone the condition fails and the next choice is tried.
    if (holding && (row = m_model->rowOf(m_selectableKey))) {
        key = m_selectableKey;
    } else if (!m_hoverKey.isEmpty()) {
        key = m_hoverKey;
        row = m_model->rowOf(key);
    } else if (focused() && (row = m_model->rowOf(m_selectableKey))) {
        key = m_selectableKey;
    } else if (hasFocus() && currentIndex().isValid()) {
        key = currentKey();
        row = currentIndex().row();
    }
    std::vector<VirtualCardDelegate::SelectableText> texts;
    // No labels during a drag, nor on a card with a hover scale of its own: the labels have a
    // fixed font and box and would not follow the card as it grows. With no texts, the steps below
    // take all the labels away.
    if (row && !m_dragging && m_model->card(*row).hoverScale == 1.0) {
        const QModelIndex index = m_model->index(*row);
        if (const QRect rect = visualRect(index); rect.isValid()) {
            texts = m_delegate->selectableTextsOf(rect, layoutDirection(), index);
        }
    }
    m_selectableKey = texts.empty() ? QString() : key;
    // Surplus labels leave from the end, so the remaining ones keep their positions and their
    // place in the Tab order. An entry whose label is already destroyed is just dropped.
    while (m_selectables.size() > texts.size()) {
        if (QLabel* gone = m_selectables.back()) {
            gone->hide();
            gone->deleteLater();
        }
        m_selectables.pop_back();
    }
    QWidget* before = this;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const VirtualCardDelegate::SelectableText& text = texts[i];
        // A QPointer turns null when its label is destroyed elsewhere, so an existing slot may
        // need a new label too; it is then refilled in place instead of appended.
        if (i >= m_selectables.size() || !m_selectables[i]) {
            auto* label = new SelectableCardText(viewport());
            label->setTextFormat(Qt::PlainText);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            // Reached by Tab from the list as well (a selectable label alone takes the focus on a click only).
            label->setFocusPolicy(Qt::StrongFocus);
            label->setContentsMargins(0, 0, 0, 0);
            label->setMargin(0);
            label->setIndent(0);
            if (i < m_selectables.size()) {
                m_selectables[i] = label;
            } else {
                m_selectables.emplace_back(label);
            }
        }
        QLabel* label = m_selectables[i];
        if (label->text() != text.text) {
            label->setText(text.text);
        }
        if (label->font() != text.font) {
            label->setFont(text.font);
        }
        static_cast<SelectableCardText*>(label)->setLook(text.surface, text.ink);
        if (label->wordWrap() != text.wraps) {
            label->setWordWrap(text.wraps);
        }
        // Painted the same way: in the text's own direction (a number left to right), held at the
        // interface's start edge.
        label->setLayoutDirection(text.leftToRight ? Qt::LeftToRight : text_direction::paragraph(text.text, layoutDirection()));
        const Qt::Alignment edge = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        label->setAlignment(edge | Qt::AlignAbsolute | (text.wraps ? Qt::AlignTop : Qt::AlignVCenter));
        label->setGeometry(text.box);
        label->show();
        // Chains the Tab order from the list to the first label and on through the rest in the
        // order of the texts, and does so again each time because labels may have been added.
        QWidget::setTabOrder(before, label);
        before = label;
    }
}

QString VirtualList::currentKey() const {
    return currentIndex().data(VirtualListModel::KeyRole).toString();
}

// A key the model does not hold leaves the current card as it is.
void VirtualList::setCurrentKey(const QString& key) {
    if (const std::optional<int> row = m_model->rowOf(key)) {
        setCurrentIndex(m_model->index(*row));
    }
}

void VirtualList::setPlaceholder(const QString& text) {
    m_placeholder = text;
    setAccessibleDescription(m_model->rowCount() == 0 ? text : QString());
    viewport()->update();
}

void VirtualList::setDropFilter(std::function<bool(const QString&)> accepts) {
    m_accepts = std::move(accepts);
}

// Opacity of a whole card. The dragged card comes first, then the entrance. A card that was not
// among the rows when the entrance began has no place in its order and is fully opaque.
double VirtualList::opacityOf(const QString& key) const {
    if (m_dragging && key == m_draggedKey) {
        return m_draggedOpacity;
    }
    if (m_entrance == nullptr || !m_entrance->isRunning()) {
        return 1.0;
    }
    const auto found = m_entranceOrder.constFind(key);
    if (found == m_entranceOrder.cend()) {
        return 1.0;
    }
    const double total = static_cast<double>(m_entrance->duration().count());
    // The animation's share of the total is turned back into milliseconds and the card's own delay
    // is taken off. With 3 rows, 200 ms each and a stagger of 50, the total is 300; at value 0.5
    // the third card is 150 - 2 * 50 = 50 ms in, a progress of 0.25 before the curve. Cards still
    // waiting give a negative time and are held at 0.
    const double since = m_entrance->value() * total - static_cast<double>(found.value()) * m_entranceStaggerMs;
    const double progress = std::clamp(since / std::max(1, m_entranceMs), 0.0, 1.0);
    return QEasingCurve(m_entranceCurve).valueForProgress(progress);
}

// Fades the rows in from fromRow on, one after another; rows above it stay opaque. A call during a
// running entrance replaces it. With no rows, no duration or reduced motion there is no animation,
// and opacityOf then gives 1.0.
void VirtualList::fadeRowsIn(int durationMs, int staggerMs, QEasingCurve::Type curve, int fromRow) {
    delete m_entrance;
    m_entrance = nullptr;
    m_entranceOrder.clear();
    const int first = std::max(0, fromRow);
    const int rows = m_model->rowCount() - first;
    if (rows <= 0 || durationMs <= 0 || kivo_motion::reduceMotion(this)) {
        viewport()->update();
        return;
    }
    m_entranceMs = durationMs;
    m_entranceStaggerMs = std::max(0, staggerMs);
    m_entranceCurve = curve;
    m_entranceOrder.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        // Keys are kept rather than row numbers, so a card holds its turn if rows move during the
        // entrance. Turns count from the first fading row, not from the top of the list.
        m_entranceOrder.insert(m_model->card(first + row).key, row);
    }
    // Long enough for the last card to finish: its delay is the stagger times rows - 1, and its
    // own fade follows. opacityOf relies on this same sum.
    m_entrance = new FrameAnimation(std::chrono::milliseconds(durationMs + m_entranceStaggerMs * (rows - 1)), this);
    // Named as every entrance is while it plays, and gone once it has played.
    m_entrance->setObjectName(QStringLiteral("slide_in"));
    connect(m_entrance, &FrameAnimation::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_entrance, &FrameAnimation::completed, this, [this] {
        // Deleted later because this runs inside the animation's own signal. The pointer is
        // cleared at once, so the repaint below already finds no entrance.
        m_entrance->deleteLater();
        m_entrance = nullptr;
        m_entranceOrder.clear();
        viewport()->update();
    });
    m_entrance->forward();
    viewport()->update();
}

bool VirtualList::isFadingIn() const {
    return m_entrance != nullptr && m_entrance->isRunning();
}

void VirtualList::setRows(std::vector<VirtualCard> rows) {
    // The fades are worked out before the model takes the rows: fadeEnabledChanges compares each
    // new card with the one still held under the same key, and after the model's setRows that
    // earlier state is gone.
    for (const VirtualCard& card : rows) {
        fadeEnabledChanges(card);
    }
    m_model->setRows(std::move(rows));
}

void VirtualList::setRows(std::vector<std::shared_ptr<const VirtualCard>> rows) {
    for (const std::shared_ptr<const VirtualCard>& card : rows) {
        fadeEnabledChanges(*card);
    }
    m_model->setRows(std::move(rows));
}

namespace {

// Each button of a card: its row of buttons, its leading and its corner one.
template <class Visit>
void forEachAction(const VirtualCard& card, Visit visit) {
    for (const VirtualCardAction& action : card.actions) {
        visit(action);
    }
    if (card.leading) {
        visit(*card.leading);
    }
    if (card.corner) {
        visit(*card.corner);
    }
}

double restingOpacity(const VirtualCardAction& action) {
    return action.enabled ? 1.0 : action.disabledOpacity;
}

}  // namespace

// Starts a fade for each button whose enabled state differs between the held card and the new one.
// Cards new to the list, buttons without a fade time and buttons the held card lacks change at
// once.
void VirtualList::fadeEnabledChanges(const VirtualCard& card) {
    int fadeMs = 0;
    forEachAction(card, [&](const VirtualCardAction& action) { fadeMs = std::max(fadeMs, action.enabledFadeMs); });
    if (fadeMs <= 0) {
        return;
    }
    const std::optional<int> row = m_model->rowOf(card.key);
    if (!row) {
        return;
    }
    const VirtualCard& held = m_model->card(*row);
    bool started = false;
    forEachAction(card, [&](const VirtualCardAction& action) {
        if (action.enabledFadeMs <= 0) {
            return;
        }
        const VirtualCardAction* before = nullptr;
        // The first button with the id is taken, in forEachAction's order: the row of buttons,
        // then the leading one, then the corner one.
        forEachAction(held, [&](const VirtualCardAction& old) {
            if (before == nullptr && old.id == action.id) {
                before = &old;
            }
        });
        if (before == nullptr || before->enabled == action.enabled) {
            return;
        }
        const std::pair key(card.key, action.id);
        // Starts from the opacity now painted, not from the resting one, so a button switched back
        // in the middle of its fade turns round without a jump.
        const double now = actionOpacityOf(card.key, *before);
        m_enabledFades[key] = EnabledFade{now, restingOpacity(action), now};
        started = true;
    });
    if (!started) {
        return;
    }
    if (kivo_motion::reduceMotion(this)) {
        // Without fades, actionOpacityOf falls back to the resting opacity, so the new state shows
        // at once.
        m_enabledFades.clear();
        return;
    }
    // One animation drives all the fades, those of other cards too. It is kept while its duration
    // fits and built again for another.
    if (m_enabledMotion == nullptr || m_enabledMotion->duration().count() != fadeMs) {
        delete m_enabledMotion;
        m_enabledMotion = new FrameAnimation(std::chrono::milliseconds(fadeMs), this);
        connect(m_enabledMotion, &FrameAnimation::valueChanged, this, &VirtualList::stepEnabledFades);
    }
    // Fades already on their way go on from where they are.
    for (EnabledFade& fade : m_enabledFades) {
        // The shared animation restarts at 0, where a fade shows its starting value. A fade from
        // 0.4 to 1.0 that has reached 0.7 must therefore start from 0.7, or it would drop back to
        // 0.4.
        fade.from = fade.now;
    }
    m_enabledMotion->setValue(0.0);
    m_enabledMotion->forward();
}

void VirtualList::stepEnabledFades(double value) {
    const double progress = std::clamp(value, 0.0, 1.0);
    for (auto it = m_enabledFades.begin(); it != m_enabledFades.end();) {
        it->now = it->from + (it->to - it->from) * progress;
        viewport()->update(rowRect(it.key().first));
        // A finished fade is removed, and actionOpacityOf then reads the resting opacity from the
        // card. Erasing returns the next entry, so the loop must not step on by itself.
        it = progress >= 1.0 ? m_enabledFades.erase(it) : std::next(it);
    }
}

double VirtualList::actionOpacityOf(const QString& key, const VirtualCardAction& action) const {
    const auto found = m_enabledFades.constFind(std::pair(key, action.id));
    return found != m_enabledFades.cend() ? found->now : restingOpacity(action);
}

bool VirtualList::actionsFading(const QString& key) const {
    if (m_enabledFades.isEmpty()) {
        return false;
    }
    for (auto it = m_enabledFades.cbegin(); it != m_enabledFades.cend(); ++it) {
        if (it.key().first == key) {
            return true;
        }
    }
    return false;
}

// The card's hover scale weighted by its progress: a hover scale of 1.05 at progress 0.5 gives
// 1.025. Cards with no progress entry, or no longer in the model, are drawn at 1.0.
double VirtualList::scaleOf(const QString& key) const {
    const auto found = m_hoverProgress.constFind(key);
    const std::optional<int> row = found != m_hoverProgress.cend() ? m_model->rowOf(key) : std::nullopt;
    return row ? 1.0 + (m_model->card(*row).hoverScale - 1.0) * found->now : 1.0;
}

bool VirtualList::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Over no row the index is invalid and its key comes out empty, which hoverTo takes as
        // leaving the cards.
        hoverTo(indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()).data(VirtualListModel::KeyRole).toString());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        hoverTo(QString());
        break;
    case QEvent::Wheel: {
        // A wheel turned sideways, or with Shift, over a card's sideways strip scrolls the strip.
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint turn = wheel->angleDelta();
        const bool shifted = (wheel->modifiers() & Qt::ShiftModifier) != 0;
        // The larger axis decides. Left to right, a turn of x = -120 becomes 120 and then 120 * 90
        // / 120 = 90 pixels; right to left the sign is reversed. With Shift, a mainly vertical
        // turn of y = -120 also gives 120. Zero, or a strip that does not take the turn, leaves
        // the event to the list's ordinary scrolling.
        const int sideways = std::abs(turn.x()) > std::abs(turn.y()) ? (layoutDirection() == Qt::RightToLeft ? turn.x() : -turn.x())
                             : shifted                               ? -turn.y()
                                                                     : 0;
        if (sideways != 0) {
            const QPoint at = wheel->position().toPoint();
            const QModelIndex index = indexAt(at);
            // One notch of 120 moves the strip by about a tile.
            if (index.isValid() && m_delegate->scrollStripAt(visualRect(index), layoutDirection(), index, at, sideways * 90 / 120)) {
                viewport()->update(visualRect(index));
                event->accept();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void VirtualList::hoverTo(const QString& key) {
    if (key == m_hoverKey) {
        return;
    }
    m_hoverKey = key;
    schedulePlaceSelectable();
    // All cards are first sent back to rest from wherever they are now, and the card under the
    // pointer is then aimed at 1. One restarted animation can so shrink the card just left while
    // it grows the new one.
    for (HoverProgress& progress : m_hoverProgress) {
        progress.from = progress.now;
        progress.to = 0;
    }
    // Only a card with a hover scale of its own takes part.
    if (const std::optional<int> row = key.isEmpty() ? std::nullopt : m_model->rowOf(key);
        row && m_model->card(*row).hoverScale != 1.0) {
        // Adds an entry for a card that has none; a card still shrinking keeps its entry and grows
        // again from its present value.
        HoverProgress& progress = m_hoverProgress[key];
        progress.from = progress.now;
        progress.to = 1;
    }
    if (m_hoverProgress.isEmpty()) {
        return;
    }
    if (kivo_motion::reduceMotion(this)) {
        // The end state is applied directly in one step: the hovered card takes its full scale and
        // the others drop to rest.
        m_hoverMotion->setValue(1.0);
        stepHover(1.0);
        return;
    }
    m_hoverMotion->setValue(0.0);
    m_hoverMotion->forward();
}

void VirtualList::stepHover(double value) {
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(value, 0.0, 1.0));
    for (auto it = m_hoverProgress.begin(); it != m_hoverProgress.end();) {
        const QString key = it.key();
        repaintScaled(key);  // where it was drawn
        it->now = it->from + (it->to - it->from) * eased;
        repaintScaled(key);
        // Entries back at rest are removed at the end of the run. The hovered card's entry stays
        // at 1, because scaleOf needs it to keep the card grown.
        it = value >= 1.0 && it->now == 0.0 ? m_hoverProgress.erase(it) : std::next(it);
    }
}

void VirtualList::repaintScaled(const QString& key) {
    const QRect box = rowRect(key);
    if (box.isEmpty()) {
        return;
    }
    // Half of the change in size falls on each side, rounded up, with a pixel more for soft edges.
    // A box 300 wide and 100 high at scale 1.03 grows by 4.5 and 1.5 pixels a side, so the repaint
    // reaches 6 and 3 pixels beyond it.
    const double grown = scaleOf(key) - 1.0;
    const int dx = static_cast<int>(std::ceil(std::abs(grown) * box.width() / 2)) + 1;
    const int dy = static_cast<int>(std::ceil(std::abs(grown) * box.height() / 2)) + 1;
    viewport()->update(box.adjusted(-dx, -dy, dx, dy));
}

QRect VirtualList::rowRect(const QString& key) const {
    const std::optional<int> row = m_model->rowOf(key);
    return row ? visualRect(m_model->index(*row)) : QRect();
}

std::vector<VirtualCardDelegate::Hit> VirtualList::buttonsOf(const QString& key) const {
    const std::optional<int> row = m_model->rowOf(key);
    const QRect box = row ? visualRect(m_model->index(*row)) : QRect();
    if (box.isEmpty()) {
        return {};
    }
    return m_delegate->actionsOf(box, layoutDirection(), m_model->index(*row));
}

// Finds a button by its name and passes over disabled ones. actionRect searches by id instead and
// returns disabled buttons too.
std::optional<QRect> VirtualList::actionBox(const QString& key, const QString& name) const {
    for (const VirtualCardDelegate::Hit& hit : buttonsOf(key)) {
        if (hit.enabled && hit.name == name) {
            return hit.box;
        }
    }
    return std::nullopt;
}

void VirtualList::openCurrent() {
    if (currentIndex().isValid()) {
        Q_EMIT opened(currentKey());
    }
}

void VirtualList::pressCard(const QString& key) {
    const std::optional<int> row = m_model->rowOf(key);
    if (!row) {
        return;
    }
    setCurrentIndex(m_model->index(*row));
    Q_EMIT opened(key);
}

bool VirtualList::pressAction(const QString& key, const QString& actionId) {
    const std::optional<int> row = m_model->rowOf(key);
    if (!row) {
        return false;
    }
    // The scroll comes first: the row may be out of view, and the box sent with the signal is in
    // screen coordinates, so it must be taken after the row has settled. An unknown key, an
    // unknown id or a disabled button gives false and sends nothing.
    scrollTo(m_model->index(*row));
    for (const VirtualCardDelegate::Hit& hit : buttonsOf(key)) {
        if (hit.id == actionId && hit.enabled) {
            Q_EMIT actionTriggered(key, actionId,
                                   QRect(viewport()->mapToGlobal(hit.box.topLeft()), hit.box.size()));
            return true;
        }
    }
    return false;
}

std::optional<VirtualCardDelegate::Cover> VirtualList::coverOf(const QString& key) const {
    const std::optional<int> row = m_model->rowOf(key);
    const QRect box = row ? visualRect(m_model->index(*row)) : QRect();
    if (box.isEmpty()) {
        return std::nullopt;
    }
    return m_delegate->coverOf(box, layoutDirection(), m_model->index(*row), viewport()->devicePixelRatioF());
}

std::optional<QRect> VirtualList::actionRect(const QString& key, const QString& actionId) const {
    for (const VirtualCardDelegate::Hit& hit : buttonsOf(key)) {
        if (hit.id == actionId) {
            return hit.box;
        }
    }
    return std::nullopt;
}

// Takes a function from the available width to a number of columns. An empty one returns the list
// to a single column, running top to bottom without wrapping and with no gap between columns.
void VirtualList::setColumns(std::function<int(int)> columnsFor) {
    m_columnsFor = std::move(columnsFor);
    const bool grid = static_cast<bool>(m_columnsFor);
    setFlow(grid ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(grid);
    m_delegate->setColumnGap(grid ? m_delegate->gap() : 0);
    scheduleDelayedItemsLayout();
}

void VirtualList::setCardGap(int gap) {
    // The gap is set before it is read back for the columns, so that both follow the new value.
    m_delegate->setGap(gap);
    m_delegate->setColumnGap(m_columnsFor ? m_delegate->gap() : 0);
    scheduleDelayedItemsLayout();
}

int VirtualList::columnCount() const {
    // Held to at least 1, which also keeps the division in cardWidth from dividing by zero.
    return m_columnsFor ? std::max(1, m_columnsFor(wrapWidth())) : 1;
}

int VirtualList::wrapWidth() const {
    // As the view takes it to wrap rows side by side (QListView's item layout): the largest viewport
    // (less a bar always shown), less a scroll bar's extent whenever a bar may show, shown now or not.
    // The columns and the cards' width follow this one width, so a bar that comes or goes changes
    // neither.
    int width = maximumViewportSize().width();
    const QScrollBar* bar = verticalScrollBar();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
        style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, bar) == 0) {
        int frame = 0;
        if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this) != 0) {
            QStyleOption option;
            option.initFrom(this);
            frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        }
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) + frame;
    }
    return width;
}

int VirtualList::cardWidth() const {
    if (!m_columnsFor) {
        return viewport()->width();
    }
    const int width = wrapWidth();
    // With a wrap width of 786 and 3 columns, (786 - 4) / 3 gives 260, and three cards come to
    // 780, which still fits on one line. A card is at least 80 wide, whatever the columns ask for.
    return std::max(80, (width - 4) / columnCount());
}

// Runs before the model changes. It notes the row at the top of the viewport, how far that row is
// scrolled past the edge, and the current and selected cards. Cards are kept by key, since row
// numbers lose their meaning in the change; the anchor's row serves as a fallback.
void VirtualList::rememberPlace() {
    Place place;
    place.scroll = verticalScrollBar()->value();
    const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 1));
    if (top.isValid()) {
        place.anchorKey = top.data(VirtualListModel::KeyRole).toString();
        place.anchorRow = top.row();
        place.anchorOffset = visualRect(top).top();
    }
    place.currentKey = currentKey();
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        place.selectedKeys.append(index.data(VirtualListModel::KeyRole).toString());
    }
    m_place = place;
}

void VirtualList::restorePlace() {
    // Called from each layout as well as from rowsSettled; it acts once per change, when a place
    // was taken and the rows have settled.
    if (!m_place || !m_placeSettled) {
        return;
    }
    // Copied out and cleared before the scroll bar moves, since moving it runs scrollContentsBy
    // and may lay rows out again.
    const Place place = *m_place;
    m_place.reset();
    m_placeSettled = false;
    // A list resting at its top stays at the top, so cards inserted there come into view instead
    // of being pushed above it.
    if (place.scroll == 0) {
        verticalScrollBar()->setValue(0);
        return;
    }
    if (const std::optional<int> row = m_model->rowNear(place.anchorKey, place.anchorRow)) {
        // The row that was at the top stays where it was.
        const int drift = visualRect(m_model->index(*row)).top() - place.anchorOffset;
        verticalScrollBar()->setValue(verticalScrollBar()->value() + drift);
        return;
    }
    verticalScrollBar()->setValue(std::min(place.scroll, verticalScrollBar()->maximum()));
}

// The one place where Qt's layout pass is run. Rows may be given guessed heights, which
// measureShown corrects once they are in view. A list that grows with its rows measures them all,
// because its own height is taken from the contents.
void VirtualList::layOutRows() {
    // The header's room is made inside the first line of rows, so with columns each card of that
    // line gets it. visualRect takes it off again.
    m_delegate->setLeadRoom(m_header ? m_headerHeight : 0, m_header ? columnCount() : 0);
    const bool guess = !m_growsWithRows;
    m_delegate->setGuessing(guess);
    m_delegate->startNoting(m_model->rowCount());
    QListView::doItemsLayout();
    m_delegate->stopNoting();
    m_delegate->setGuessing(false);
}

// Top of the row relative to the viewport, negative once scrolled past. It uses rectForIndex, so
// the header's room counts as part of the first line. Guessing is off when it returns, whatever it
// was before.
int VirtualList::laidOutTop(int row) const {
    // The delegate does not measure a row only to tell where it starts.
    m_delegate->setGuessing(true);
    const int top = rectForIndex(m_model->index(row)).top() - verticalOffset();
    m_delegate->setGuessing(false);
    return top;
}

void VirtualList::repaintPicture(const QString& address) {
    // The part of the viewport really on screen. In a list that grows with its rows, the page
    // around it clips much of the viewport, and cards outside that part need no repaint.
    const QRect shown = viewport()->visibleRegion().boundingRect();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const VirtualCard& card = m_model->card(row);
        const bool shows = (card.picture && card.picture->address == address) || (card.banner && card.banner->address == address) ||
                           std::any_of(card.strip.cbegin(), card.strip.cend(),
                                       [&address](const VirtualCardPicture& tile) { return tile.address == address; });
        if (!shows) {
            continue;
        }
        const QModelIndex index = m_model->index(row);
        const QRect box = visualRect(index);
        // Dropped for rows out of view too, so they are drawn with the new picture when they are
        // scrolled in.
        m_delegate->dropKept(index);
        if (box.intersects(shown)) {
            viewport()->update(box);
        }
    }
}

int VirtualList::firstShownRow() const {
    const int count = m_model->rowCount();
    if (count == 0) {
        return -1;
    }
    // The last row starting at or above the viewport's top, then the first of its line (in columns).
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (laidOutTop(mid) <= 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    if (low == 0) {
        return 0;
    }
    const int lineTop = laidOutTop(low - 1);
    int first = low - 1;
    while (first > 0 && laidOutTop(first - 1) == lineTop) {
        --first;
    }
    return first;
}

void VirtualList::measureShown() {
    // Moving the scroll bar while laying out calls scrollContentsBy, which comes back here; the
    // flag stops that second entry. Lists that grow with their rows never guess, so they have
    // nothing to correct.
    if (m_growsWithRows || m_measuring || m_model->rowCount() == 0 || viewport()->height() <= 0) {
        return;
    }
    m_measuring = true;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // A few rounds: rows measured shorter than guessed bring further rows into view.
    for (int round = 0; round < 8; ++round) {
        const int first = firstShownRow();
        bool wrong = false;
        for (int row = first; row < m_model->rowCount() && laidOutTop(row) < viewport()->height(); ++row) {
            // The measurement stands before the or, so it runs for each row in view even after one
            // has proved wrong. A false result means that the guess did not match and the rows
            // must be laid out again.
            wrong = !m_delegate->measureGuess(option, m_model->index(row)) || wrong;
        }
        if (!wrong) {
            break;
        }
        layOutInPlace(anchorRow(first));
    }
    m_measuring = false;
}

int VirtualList::anchorRow(int first) const {
    // A row in view whose height is known stays put; rows measured around it grow or shrink from it.
    for (int row = first; row < m_model->rowCount() && laidOutTop(row) < viewport()->height(); ++row) {
        // A height above zero is a measured one; a guessed row is reported as negative. With no
        // measured row in view, the first row shown is the anchor.
        if (m_delegate->laidOut(row) > 0) {
            return row;
        }
    }
    return first;
}

// Lays the rows out and then scrolls so that the given row keeps its distance from the viewport's
// top. The index must be a valid row, as its card is read at once.
void VirtualList::layOutInPlace(int first) {
    QScrollBar* bar = verticalScrollBar();
    // A list scrolled to its end stays at its end, even if its total height changes. The test for
    // a value above zero leaves out a list too short to scroll, whose value and maximum are both
    // 0.
    const bool atEnd = bar->value() > 0 && bar->value() == bar->maximum();
    const QString anchor = m_model->card(first).key;
    const int anchorTop = laidOutTop(first);
    layOutRows();
    if (atEnd) {
        bar->setValue(bar->maximum());
    } else if (const std::optional<int> row = m_model->rowOf(anchor)) {
        // An anchor that stood at -30 and now stands at 50 adds 80 to the scroll value, which
        // returns it to -30.
        bar->setValue(bar->value() + laidOutTop(*row) - anchorTop);
    }
}

void VirtualList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // The header is a child of the viewport and not a row, so its position has to be set again
    // from the first row's after a vertical scroll.
    if (m_header && dy != 0) {
        placeHeader();
    }
    if (dy != 0) {
        measureShown();
        schedulePlaceSelectable();
    }
}

void VirtualList::doItemsLayout() {
    // Laid out again over the same rows (a card's new height, a new width, a new theme): the rows in
    // view stay where they were, whatever the guesses above them become.
    const int before = m_delegate->laidOutRows();
    // Holding the place here is for an unchanged set of rows. While a remembered place is pending,
    // restorePlace does that work instead; at the very top there is nothing to hold.
    if (!m_place && !m_growsWithRows && !m_measuring && before > 0 && before == m_model->rowCount() &&
        verticalScrollBar()->value() > 0) {
        m_measuring = true;
        // The rows in view are measured first (at a new width their old heights are no longer known),
        // so that the first of them holds its place and the others follow from it.
        const int first = std::max(0, firstShownRow());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        for (int row = first; row < m_model->rowCount() && laidOutTop(row) < viewport()->height(); ++row) {
            (void)m_delegate->measure(option, m_model->index(row));
        }
        layOutInPlace(anchorRow(first));
        m_measuring = false;
    } else {
        layOutRows();
    }
    // The place is restored before measuring, so that the rows measured are the ones that will be
    // in view.
    restorePlace();
    measureShown();
    if (m_header) {
        placeHeader();
        // With no rows the list is only as tall as its header (what stands below it shows).
        const int most = m_model->rowCount() == 0 && !m_growsWithRows ? m_headerHeight + 2 * frameWidth() : QWIDGETSIZE_MAX;
        // Changed only when it differs, because setting the maximum height asks the layout around
        // the list to work again.
        if (maximumHeight() != most) {
            setMaximumHeight(most);
        }
    }
    schedulePlaceSelectable();
    if (m_growsWithRows) {
        // Room for the placeholder when there are no rows.
        const int rows = m_model->rowCount() > 0 ? contentsSize().height() : (m_placeholder.isEmpty() ? 0 : 64);
        const int height = rows + 2 * frameWidth();
        // Also entered when the height happens to fit but is not fixed yet, as on the first layout
        // after setGrowsWithRows. Once it is fixed at this value nothing is set, which avoids
        // further resizes.
        if (height != this->height() || minimumHeight() != maximumHeight()) {
            setFixedHeight(height);
        }
    }
}

// Puts a widget above the first row that scrolls with the rows. The list takes it over as a child
// of its viewport and deletes the header it replaces. Null removes the header and its room.
void VirtualList::setScrollingHeader(QWidget* header) {
    if (m_header) {
        m_header->removeEventFilter(this);
        m_header->deleteLater();
    }
    m_header = header;
    // Set to zero so that placeHeader sees the new header's height as a change and asks for a
    // layout that makes room for it.
    m_headerHeight = 0;
    if (header != nullptr) {
        header->setParent(viewport());
        header->installEventFilter(this);
        header->show();
        // Its controls come before the rows: the list moves behind the header's last control.
        QWidget* last = nullptr;
        // Follows the focus chain from the header for as long as it stays inside it, remembering
        // the last widget that Tab can reach. The chain is a ring, so the inner check stops the
        // walk when it comes round to the header.
        for (QWidget* next = header; next != nullptr && (next == header || header->isAncestorOf(next));
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) != 0) {
                last = next;
            }
            if (next->nextInFocusChain() == header) {
                break;
            }
        }
        if (last != nullptr) {
            QWidget::setTabOrder(last, this);
        }
        placeHeader();
    } else {
        // Lifts the limit doItemsLayout sets on a list that has a header but no rows.
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    scheduleDelayedItemsLayout();
}

void VirtualList::placeHeader() {
    if (!m_header) {
        return;
    }
    const int width = viewport()->width();
    const int height = m_header->hasHeightForWidth() ? m_header->heightForWidth(width) : m_header->sizeHint().height();
    // The first row's rectangle includes the room kept for the header, so its top is the header's
    // top. With no rows the header stands at 0.
    const int top = m_model->rowCount() > 0 ? rectForIndex(m_model->index(0)).top() - verticalOffset() : 0;
    m_header->setGeometry(0, top, width, std::max(0, height));
    // doItemsLayout calls this method, so asking for a layout each time would never come to rest.
    // Only a changed height asks for one.
    if (height != m_headerHeight) {
        m_headerHeight = std::max(0, height);
        scheduleDelayedItemsLayout();
    }
}

bool VirtualList::eventFilter(QObject* watched, QEvent* event) {
    // Several layout requests before the timer fires lead to one measurement. The event itself is
    // passed on untouched.
    if (watched == m_header && event->type() == QEvent::LayoutRequest && !m_headerDue) {
        // Measured again once the header's own layout has taken its new texts.
        m_headerDue = true;
        QTimer::singleShot(0, this, [this] {
            m_headerDue = false;
            placeHeader();
        });
    }
    return QListView::eventFilter(watched, event);
}

QRect VirtualList::visualRect(const QModelIndex& index) const {
    QRect box = QListView::visualRect(index);
    if (m_header && box.isValid()) {
        // Moves the top down and keeps the bottom, so a row laid out 150 high with 50 of header
        // room gives a card box of 100. Hit tests, button boxes and repaints that start from this
        // rectangle thus leave the header out.
        box.setTop(box.top() + m_delegate->leadRoomOf(index.row()));
    }
    return box;
}

// Switched on, the scroll bar goes and the next layout fixes the list's height to its contents,
// leaving the scrolling to the page. Switched off, the fixed height is released so that the layout
// around the list can size it again.
void VirtualList::setGrowsWithRows(bool on) {
    m_growsWithRows = on;
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (!on) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    scheduleDelayedItemsLayout();
}

void VirtualList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!m_growsWithRows) {
        // The row is measured first, so that it is shown whole.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        if (index.isValid() && !m_measuring && !m_delegate->measureGuess(option, index)) {
            m_measuring = true;
            // The flag keeps the scroll bar's movement from starting measureShown inside this
            // layout. A row in view holds its place here, and the scroll below then starts from
            // correct heights.
            layOutInPlace(anchorRow(std::max(0, firstShownRow())));
            m_measuring = false;
        }
        QListView::scrollTo(index, hint);
        return;
    }
    // The page around the list scrolls: its nearest scroll area shows the row.
    const QRect row = visualRect(index);
    for (QWidget* up = parentWidget(); up != nullptr && row.isValid(); up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up); area != nullptr && area->widget() != nullptr) {
            const QPoint centre = viewport()->mapTo(area->widget(), row.center());
            // The margin is counted from the row's centre: a row 100 high gives 50 + 8 = 58, so
            // the row is shown with 8 pixels to spare above and below.
            area->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 8);
            return;
        }
    }
}

void VirtualList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (currentIndex().isValid()) {
                openCurrent();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            // Key events start out accepted. Marking this one ignored first lets the check after
            // the signal tell whether a listener took the key.
            event->ignore();
            Q_EMIT unhandledKey(event);
            if (event->isAccepted()) {
                return;
            }
            // The current card's sideways strip, a tile at a time: towards its end with the arrow
            // that points there.
            const bool towardsEnd = (event->key() == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight);
            if (const QModelIndex current = currentIndex();
                current.isValid() && m_delegate->scrollStrip(visualRect(current), current, towardsEnd ? 92 : -92)) {
                viewport()->update(visualRect(current));
                event->accept();
                return;
            }
            break;
        }
        default:
            break;
    }
    const int before = currentIndex().row();
    QListView::keyPressEvent(event);
    // If no card was current and Qt's handling chose none, the first Down or Up goes to the first
    // card.
    if (before < 0 && !currentIndex().isValid() && m_model->rowCount() > 0 &&
        (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        setCurrentIndex(m_model->index(0));
    }
}

void VirtualList::mousePressEvent(QMouseEvent* event) {
    m_pressed = indexAt(event->position().toPoint());
    m_pressAt = event->position().toPoint();
    m_handlePressed = false;
    if (event->button() == Qt::LeftButton && m_pressed.isValid() && !m_reorderHandle.isEmpty()) {
        const std::optional<VirtualCardDelegate::Hit> hit =
            m_delegate->actionAt(visualRect(m_pressed), layoutDirection(), m_pressed, m_pressAt);
        // A disabled handle does not start a drag. The press is just noted here, and the drag
        // begins in mouseMoveEvent once the pointer has moved far enough.
        m_handlePressed = hit && hit->id == m_reorderHandle && hit->enabled;
    }
    m_longPressFired = false;
    if (event->button() == Qt::LeftButton && m_pressed.isValid() && (m_dragEnabled || !m_longPressAction.isEmpty())) {
        m_longPress->start();
    }
    QListView::mousePressEvent(event);
}

void VirtualList::mouseMoveEvent(QMouseEvent* event) {
    // Moving away before the press is long enough is a scroll or a slip, not a drag.
    if (m_longPress->isActive() &&
        (event->position().toPoint() - m_pressAt).manhattanLength() > QApplication::startDragDistance() * 2) {
        m_longPress->stop();
    }
    // A handle dragged: the card follows at once.
    if (m_handlePressed && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_handlePressed = false;
        startCardDrag();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void VirtualList::mouseReleaseEvent(QMouseEvent* event) {
    m_longPress->stop();
    m_handlePressed = false;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // A click counts only as a left release on the row that was pressed, with no drag running and
    // no long press already sent. Anything else goes to Qt's handling alone.
    if (event->button() != Qt::LeftButton || !index.isValid() || index != m_pressed || m_dragging || m_longPressFired) {
        m_longPressFired = false;
        QListView::mouseReleaseEvent(event);
        return;
    }
    // Read before the base class handles the release, as that emits signals whose receivers may
    // change the rows.
    const QString key = index.data(VirtualListModel::KeyRole).toString();
    QListView::mouseReleaseEvent(event);
    if (const std::optional<VirtualCardDelegate::Hit> hit =
            m_delegate->actionAt(visualRect(index), layoutDirection(), index, at)) {
        // A disabled button still takes the click, so pressing it does not open the card behind
        // it.
        if (!hit->enabled) {
            return;
        }
        Q_EMIT actionTriggered(key, hit->id, QRect(viewport()->mapToGlobal(hit->box.topLeft()), hit->box.size()));
        return;
    }
    Q_EMIT opened(key);
}

void VirtualList::startCardDrag() {
    if (m_dragging || !m_pressed.isValid()) {
        return;
    }
    m_dragging = true;
    // The drag runs an event loop of its own inside exec, in which the list may be destroyed. This
    // pointer tells afterwards whether its members may still be touched.
    QPointer<VirtualList> self(this);
    const QModelIndex index = m_pressed;
    const QString key = index.data(VirtualListModel::KeyRole).toString();
    const QRect box = visualRect(index);
    auto* data = new QMimeData;
    data->setData(kCardMime, key.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const int pictureWidth = m_dragPictureWidth > 0 ? m_dragPictureWidth : box.width();
    drag->setPixmap(m_delegate->picture(index, pictureWidth, layoutDirection()));
    // Held where it was grabbed, as far into the picture as into the card.
    const QPoint grabbed = m_pressAt - box.topLeft();
    // The picture may have a width of its own, so the horizontal grip is scaled: grabbed 100
    // pixels into a card 400 wide, a picture 200 wide is held at 50. The height is not scaled, and
    // a box of zero width skips the division.
    drag->setHotSpot(QPoint(box.width() > 0 ? grabbed.x() * pictureWidth / box.width() : grabbed.x(), grabbed.y()));
    // Set before the repaint is asked for, because opacityOf compares this key to paint the
    // dragged card fainter.
    m_draggedKey = key;
    if (m_draggedOpacity < 1.0) {
        viewport()->update(box);
    }
    drag->exec(Qt::MoveAction);
    if (self) {
        m_dragging = false;
        m_draggedKey.clear();
        // The drag takes over the mouse, so the view may not see the release that would end its
        // own press or drag state; it is put back by hand.
        setState(NoState);
        if (m_draggedOpacity < 1.0) {
            viewport()->update();
        }
    }
}

bool VirtualList::takes(const QMimeData* data, QString* key) const {
    if (data == nullptr || !data->hasFormat(kCardMime)) {
        return false;
    }
    *key = QString::fromUtf8(data->data(kCardMime));
    // With a reorder handle set, a card of this list is taken without asking the filter. Other
    // cards need a filter that accepts their key, and with no filter they are refused.
    if (!m_reorderHandle.isEmpty() && m_model->rowOf(*key)) {
        return true;  // one of its own cards, being reordered
    }
    return m_accepts && m_accepts(*key);
}

void VirtualList::setDropHighlighted(bool on) {
    // The signal is sent on a change only, so entering and leaving give one signal each.
    if (on != m_dropHighlighted) {
        m_dropHighlighted = on;
        Q_EMIT dropHighlightChanged(on);
    }
}

void VirtualList::dragEnterEvent(QDragEnterEvent* event) {
    QString key;
    if (takes(event->mimeData(), &key)) {
        setDropHighlighted(true);
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void VirtualList::dragMoveEvent(QDragMoveEvent* event) {
    QString key;
    if (takes(event->mimeData(), &key)) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void VirtualList::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropHighlighted(false);
    event->accept();
}

void VirtualList::dropEvent(QDropEvent* event) {
    // A drag over the list ends in a leave or in a drop, not both, so each of the two handlers
    // puts the highlight out.
    setDropHighlighted(false);
    QString key;
    if (takes(event->mimeData(), &key)) {
        event->acceptProposedAction();
        const std::optional<int> from = m_reorderHandle.isEmpty() ? std::nullopt : m_model->rowOf(key);
        if (from) {
            // The row under the drop; below the last card, the last row.
            const QModelIndex under = indexAt(event->position().toPoint());
            const int to = under.isValid() ? under.row() : std::max(0, m_model->rowCount() - 1);
            // The list does not move the card itself; it reports the key and the target row. A
            // card dropped on its own row is accepted but reports nothing.
            if (to != *from) {
                Q_EMIT cardMoved(key, to);
            }
            return;
        }
        Q_EMIT cardDropped(key);
        return;
    }
    event->ignore();
}

void VirtualList::paintEvent(QPaintEvent* event) {
    // Holds the region being painted just for the length of the base class's painting and is
    // emptied straight after, so it does not describe an earlier paint.
    m_paintRegion = event->region();
    QListView::paintEvent(event);
    m_paintRegion = QRegion();
    if (m_model->rowCount() > 0 || m_placeholder.isEmpty()) {
        return;
    }
    const AppTheme& theme = design::theme();
    QPainter painter(viewport());
    painter.setFont(design::font(theme.text.bodyMedium));
    painter.setPen(text_contrast::readableOn(theme.palette.surfaceCard, {theme.palette.textSecondary, theme.palette.textPrimary}));
    painter.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_placeholder);
}

void VirtualList::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange ||
        event->type() == QEvent::LanguageChange) {
        // Each of these can change how wide or tall the texts are, so the kept measures are
        // dropped before the rows are laid out again.
        m_delegate->invalidate();
        scheduleDelayedItemsLayout();
    }
}

void VirtualList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // The header goes first: its height may depend on the width, and the rows' layout needs the
    // room it now takes.
    placeHeader();
    if (m_columnsFor || event->size().width() != event->oldSize().width()) {
        // Cards take a new width (a column's, or the list's own): measured again, laid out again. Qt
        // lays a top-to-bottom list out again only when its height changes, and a list that grows
        // with its rows keeps its height.
        scheduleDelayedItemsLayout();
    }
    viewport()->update();
    schedulePlaceSelectable();
}
