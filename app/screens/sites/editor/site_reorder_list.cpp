/*
 * Shows keyed row widgets in a scrolling column and turns pointer drags and arrow keys into
 * requests to reorder them. A handle passes its events to the list, which during a drag rearranges
 * only the layout and leaves m_keys, the owner's order, untouched. Letting go restores that order
 * and then emits moved(); the new order becomes real only when the owner answers with setRows(). A
 * drag runs through beginDrag(), dragTo() and endDrag(), and a non-empty m_dragged marks it as
 * running, so keys must not be empty.
 */
#include "screens/sites/editor/site_reorder_list.h"

#include "screens/sites/editor/site_editor_rules.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// ---- Handle -----------------------------------------------------------------------------------------

SiteDragHandle::SiteDragHandle(SiteReorderList* list, QString key, QWidget* parent)
    : QWidget(parent), m_list(list), m_key(std::move(key)) {
    setObjectName(QStringLiteral("site_drag_handle_") + m_key);
    setFixedSize(36, 36);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    const DesignContext& design = DesignContext::instance();
    setAccessibleName(design.copy(QStringLiteral("Drag to reorder")));
    setAccessibleDescription(design.copy(QStringLiteral("The up and down arrow keys move this row.")));
    setToolTip(accessibleName());
    accessibility::setRole(this, QAccessible::Grip);
}

void SiteDragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = DesignContext::instance().palette();
    if (hasFocus()) {
        painter.setPen(QPen(palette.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 so that the 2-wide pen, centred on the line, is not cut off at the widget's
        // edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }
    const QRectF box(QPointF(8, 8), QSizeF(20, 20));
    app_icons::paint(painter, box, u"drag_handle", palette.textSecondary);
}

void SiteDragHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_list) {
        QWidget::mousePressEvent(event);
        return;
    }
    setCursor(Qt::ClosedHandCursor);
    m_list->beginDrag(m_key);
    event->accept();
}

void SiteDragHandle::mouseMoveEvent(QMouseEvent* event) {
    if (m_list && m_list->isDragging()) {
        // Global coordinates are passed because the handle travels with its row during the drag,
        // which would shift positions measured from the handle itself.
        m_list->dragTo(event->globalPosition().toPoint());
    }
    event->accept();
}

void SiteDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    setCursor(Qt::OpenHandCursor);
    if (event->button() == Qt::LeftButton && m_list) {
        // The owner may replace the rows while moved() is being emitted in this call. Rows are
        // dropped with deleteLater(), so this handle still exists when the call returns.
        m_list->endDrag();
    }
    event->accept();
}

void SiteDragHandle::keyPressEvent(QKeyEvent* event) {
    if (m_list && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        m_list->step(m_key, event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    }
    // Other keys go to the base class, which leaves them unaccepted so that a parent widget can
    // handle them.
    QWidget::keyPressEvent(event);
}

void SiteDragHandle::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus ring is painted from hasFocus(), so each change of focus needs a repaint.
    update();
}

void SiteDragHandle::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// ---- List -------------------------------------------------------------------------------------------

SiteReorderList::SiteReorderList(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);  // the rows' controls are the stops, not the scroll body
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_content = new QWidget(this);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kSpacing);
    // The stretch stays last and takes up the spare height, so a few rows sit at the top instead
    // of spreading out.
    m_column->addStretch(1);
    setWidget(m_content);
    m_content->setAutoFillBackground(false);  // setWidget fills it; the page shows between the rows
}

SiteDragHandle* SiteReorderList::makeHandle(const QString& key) {
    return new SiteDragHandle(this, key);
}

void SiteReorderList::setRows(const QList<QPair<QString, QWidget*>>& rows) {
    // New rows end a running drag without emitting moved(), since its indexes refer to the old
    // order. The release that follows finds no drag and does nothing.
    if (isDragging()) {
        if (QWidget* lifted = m_rows.value(m_dragged)) {
            lifted->setGraphicsEffect(nullptr);
        }
        m_dragged.clear();
    }
    QHash<QString, QWidget*> next;
    QStringList keys;
    for (const auto& [key, widget] : rows) {
        // The first widget given for a key wins: keys a, b, a leave the rows a, b.
        if (widget == nullptr || next.contains(key)) {
            continue;
        }
        next.insert(key, widget);
        keys.append(key);
    }
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        // value() gives null for a key that is gone, so this one test catches both removed rows
        // and rows whose widget was replaced. A widget must therefore keep its key: passed again
        // under another one, it would still be deleted here.
        if (next.value(it.key()) != it.value()) {
            m_column->removeWidget(it.value());
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    m_rows = std::move(next);
    m_keys = std::move(keys);
    placeRows(m_keys);
}

// Reads the order from the layout, not from m_keys, because the two differ during a drag. The
// stretch has no widget and is skipped.
QStringList SiteReorderList::shownKeys() const {
    QStringList shown;
    for (int index = 0; index < m_column->count(); ++index) {
        QWidget* widget = m_column->itemAt(index)->widget();
        if (widget == nullptr) {
            continue;
        }
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
            if (it.value() == widget) {
                shown.append(it.key());
            }
        }
    }
    return shown;
}

// Each key in `order` must be in m_rows. All rows are taken out first, so a row's position in
// `order` is also its layout index and the stretch ends up behind them.
void SiteReorderList::placeRows(const QStringList& order) {
    for (QWidget* widget : std::as_const(m_rows)) {
        m_column->removeWidget(widget);
    }
    for (int index = 0; index < order.size(); ++index) {
        QWidget* widget = m_rows.value(order[index]);
        if (widget->parentWidget() != m_content) {
            widget->setParent(m_content);
        }
        m_column->insertWidget(index, widget);
        widget->show();
    }
    // Applies the new geometry at once; the next dragTo() reads the rows' positions and would
    // otherwise measure the old ones.
    m_column->activate();
}

void SiteReorderList::beginDrag(const QString& key) {
    const auto from = m_keys.indexOf(key);
    if (from < 0) {
        return;
    }
    m_dragged = key;
    m_dragFrom = static_cast<int>(from);
    // Starts equal to m_dragFrom, so a press released without crossing another row emits nothing.
    m_dragAt = m_dragFrom;
    QWidget* lifted = m_rows.value(key);
    auto* shadow = new QGraphicsDropShadowEffect(lifted);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(colors::withOpacity(DesignContext::instance().palette().primary, 0.45));
    // The row takes ownership of the effect, and setting a null effect later deletes it.
    lifted->setGraphicsEffect(shadow);
}

void SiteReorderList::dragTo(const QPoint& global) {
    if (!isDragging()) {
        return;
    }
    const int y = m_content->mapFromGlobal(global).y();
    // The dragged row is left out, so the drop position counts only the others. With a, b, c, d
    // and a dragged to position 2, the others b, c, d become b, c, a, d, and the release emits
    // moved(0, 2).
    QStringList others = m_keys;
    others.removeAll(m_dragged);
    QList<int> middles;
    for (const QString& key : std::as_const(others)) {
        middles.append(m_rows.value(key)->geometry().center().y());
    }
    const int at = site_editor_rules::dropPosition(middles, y);
    if (at != m_dragAt) {
        m_dragAt = at;
        others.insert(at, m_dragged);
        placeRows(others);
    }
    const QPoint inViewport = viewport()->mapFromGlobal(global);
    // Scrolls when the pointer comes within 40 of the top or bottom edge. With the bar at 200, a
    // viewport 400 high and the pointer at 390, the content point is 590 and the bar moves to 230.
    // This happens only on pointer moves, not while the pointer rests.
    ensureVisible(0, verticalScrollBar()->value() + inViewport.y(), 0, 40);
}

void SiteReorderList::endDrag() {
    if (!isDragging()) {
        return;
    }
    if (QWidget* lifted = m_rows.value(m_dragged)) {
        lifted->setGraphicsEffect(nullptr);
    }
    // Copied before the state is cleared, and cleared before the signal, so an owner calling
    // setRows() from its slot finds no drag running.
    const int from = m_dragFrom;
    const int to = m_dragAt;
    m_dragged.clear();
    m_dragFrom = -1;
    m_dragAt = -1;
    // The rows go back to the owner's order; the owner shows the new one once it has it.
    placeRows(m_keys);
    if (from != to) {
        Q_EMIT moved(from, to);
    }
}

void SiteReorderList::step(const QString& key, int step) {
    const auto from = static_cast<int>(m_keys.indexOf(key));
    if (from < 0 || isDragging()) {
        return;
    }
    // A step past either end is clamped back to the row's own index and emits nothing: in a list
    // of three, moving row 2 down gives 2 again. The rows stay put here; the owner's setRows()
    // moves them.
    const int to = std::clamp(from + step, 0, static_cast<int>(m_keys.size()) - 1);
    if (to != from) {
        Q_EMIT moved(from, to);
    }
}
