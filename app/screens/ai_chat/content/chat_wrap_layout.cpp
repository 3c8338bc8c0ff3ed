// Rows that wrap, for chips and action buttons.
#include "screens/ai_chat/content/chat_wrap_layout.h"

#include <QWidget>

// Flows items into wrapping rows by their size hints. One routine, place(), both measures and
// positions: heightForWidth runs it without moving anything and setGeometry runs it with moves, so
// the reported height matches the rows drawn. The layout owns its items and deletes those still in
// it when destroyed.
ChatWrapLayout::ChatWrapLayout(QWidget* parent, int spacing) : QLayout(parent), m_gap(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

ChatWrapLayout::~ChatWrapLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void ChatWrapLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* ChatWrapLayout::takeAt(int index) {
    // The null past the end is what stops the destructor's loop.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int ChatWrapLayout::heightForWidth(int width) const {
    return place(QRect(0, 0, width, 0), false);
}

QSize ChatWrapLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        width += hint.width() + (width > 0 ? m_gap : 0);
        height = std::max(height, hint.height());
    }
    return {width, height};
}

QSize ChatWrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

void ChatWrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

int ChatWrapLayout::place(const QRect& rect, bool apply) const {
    const bool rightToLeft = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        QSize size = item->sizeHint();
        size.setWidth(std::min(size.width(), rect.width()));
        // `x > 0` keeps an item as wide as the row from leaving an empty row above it. At width
        // 100 and gap 8, items of 60 and 40 wrap, since 68 + 40 exceeds 100.
        if (x > 0 && x + size.width() > rect.width()) {
            x = 0;
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        if (apply) {
            // QRect::right() is one less than the true edge, hence the + 1.
            const int left = rightToLeft ? rect.right() + 1 - x - size.width() : rect.x() + x;
            item->setGeometry(QRect(QPoint(left, rect.y() + y), size));
        }
        x += size.width() + m_gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight;
}
