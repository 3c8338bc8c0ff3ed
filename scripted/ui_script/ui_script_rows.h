// A UI script's reach into lists and board columns, whose rows are no widgets: the rows in view, their
// names, and a tap on one.
#pragma once

#include <QModelIndex>
#include <QPointF>
#include <QString>

#include <vector>

class QAbstractItemView;
class QWidget;

namespace ui_script_rows {

// The rows of a list or board column now in its viewport, top to bottom.
[[nodiscard]] std::vector<QModelIndex> rowsInView(const QAbstractItemView* view);
// The row's accessible name, else its display text.
[[nodiscard]] QString rowName(const QModelIndex& index);
// The names of the view's first `most` rows (none without a view or model).
[[nodiscard]] std::vector<QString> rowNames(const QAbstractItemView* view, int most);
// Taps (on the next turn) the row in view whose name is `name`, in the first of the `shown` widgets that
// is a list holding one; false when none does.
bool pressRow(const QString& name, const std::vector<QWidget*>& shown);
// Presses and lets go the left button at `at` in `viewport` (on the next turn), as a tap does.
void tapAt(QWidget* viewport, QPointF at);

}  // namespace ui_script_rows
