// A UI script's reach into lists and board columns, whose rows are no widgets.
#include "ui_script/ui_script_rows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace ui_script_rows {

// The rows of a list or board column now in its viewport, top to bottom.
std::vector<QModelIndex> rowsInView(const QAbstractItemView* view) {
    std::vector<QModelIndex> rows;
    const QRect area = view->viewport()->rect();
    if (view->model() == nullptr || area.isEmpty()) {
        return rows;
    }
    // The first row at the top edge: in a grid of cards, the one in the first column, wherever it stands.
    const int count = view->model()->rowCount(view->rootIndex());
    int row = count;
    for (int x = area.left() + 1; x < area.right(); x += 24) {
        if (const QModelIndex top = view->indexAt(QPoint(x, 1)); top.isValid()) {
            row = std::min(row, top.row());
        }
    }
    if (row == count) {
        row = 0;
    }
    for (; row < count; ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        const QRect box = view->visualRect(index);
        if (box.top() >= area.bottom()) {
            break;
        }
        if (box.intersects(area)) {
            rows.push_back(index);
        }
    }
    return rows;
}

QString rowName(const QModelIndex& index) {
    QString name = index.data(Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
}

// Taps the row in view of a list or board column whose name is `name` (on the next turn).
bool pressRow(const QString& name, const std::vector<QWidget*>& shown) {
    for (QWidget* widget : shown) {
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        if (view == nullptr || !view->isEnabled()) {
            continue;
        }
        for (const QModelIndex& index : rowsInView(view)) {
            if (rowName(index) != name) {
                continue;
            }
            const QRect box = view->visualRect(index).intersected(view->viewport()->rect());
            // Below the title line, clear of the buttons a card paints at its top.
            const QPointF at(box.center().x(), box.top() + box.height() * 0.6);
            tapAt(view->viewport(), at);
            return true;
        }
    }
    return false;
}

void tapAt(QWidget* target, QPointF at) {
    QPointer<QWidget> viewport(target);
    QTimer::singleShot(0, viewport, [viewport, at] {
        const auto send = [&viewport, at](QEvent::Type type, Qt::MouseButton button,
                                          Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        if (viewport) {
            send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        }
    });
}

std::vector<QString> rowNames(const QAbstractItemView* view, int most) {
    std::vector<QString> names;
    if (view == nullptr || view->model() == nullptr) {
        return names;
    }
    const int rows = std::min(view->model()->rowCount(view->rootIndex()), most);
    for (int row = 0; row < rows; ++row) {
        names.push_back(rowName(view->model()->index(row, 0, view->rootIndex())));
    }
    return names;
}

}  // namespace ui_script_rows
