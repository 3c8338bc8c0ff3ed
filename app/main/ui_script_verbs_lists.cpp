// The steps that act on the rows of a board, which are no widgets: dropping a card on another column
// opening a card and pressing a button painted on one, as a user does with the pointer.
//
//   drop <row> on <column>    drags the row's card onto the column titled <column> and lets it go there
//   open <row> [in <column>]  taps the row's card (in that column only, when given); a registered page
//                             opener's key (shell/page_openers) opens that page over the window instead
//   press <button> [on <row>] taps the button painted on a card whose accessible name is <button>: on the
//                             row named <row>, or on the first row in view where it is enabled
//
// <row> is a row's accessible name, "first of <column>" (the first row of that column), or "dropped"
// (the row the last drop let go, wherever it is now).
#include "kivo/pages/virtual_board.h"
#include "kivo/pages/virtual_list.h"
#include "main/ui_script_rows.h"
#include "main/ui_script_verbs.h"
#include "main/ui_script_world.h"
#include "shell/page_openers.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include <array>

namespace ui_script {
namespace {

// The name of the row the last "drop" let go.
QString& droppedRow() {
    static QString name;
    return name;
}

// Boards shown (their own region may be all covered by their columns).
std::vector<VirtualBoard*> shownBoards() {
    std::vector<VirtualBoard*> boards;
    for (QWidget* widget : ui_script_world::visibleWidgets(true)) {
        if (auto* board = qobject_cast<VirtualBoard*>(widget)) {
            boards.push_back(board);
        }
    }
    return boards;
}

// The column of `board` titled `title`, or -1.
int columnTitled(const VirtualBoard* board, const QString& title) {
    for (int column = 0; column < board->columnCount(); ++column) {
        if (board->column(column)->title() == title) {
            return column;
        }
    }
    return -1;
}

struct BoardRow {
    VirtualBoard* board = nullptr;
    int column = -1;
    QString key;
    QString name;
};

// The row `row` names ("first of <column>", "dropped" or a name), looked for in `onlyColumn` when given.
BoardRow findRow(const QString& row, const QString& onlyColumn = {}) {
    const QString name = row == QLatin1String("dropped") ? droppedRow() : row;
    const bool first = row.startsWith(QLatin1String("first of "));
    const QString firstOf = first ? row.mid(9) : onlyColumn;
    for (VirtualBoard* board : shownBoards()) {
        for (int column = 0; column < board->columnCount(); ++column) {
            if (!firstOf.isEmpty() && board->column(column)->title() != firstOf) {
                continue;
            }
            const VirtualListModel* cards = board->list(column)->cards();
            for (int at = 0; at < cards->rowCount(); ++at) {
                const QModelIndex index = cards->index(at);
                if (first || ui_script_rows::rowName(index) == name) {
                    return {board, column, index.data(VirtualListModel::KeyRole).toString(), ui_script_rows::rowName(index)};
                }
            }
        }
    }
    return {};
}

Outcome dropStep(StepContext& context, const QString& argument) {
    const qsizetype split = argument.lastIndexOf(QLatin1String(" on "));
    if (split <= 0) {
        context.why = QStringLiteral("write: drop <row> on <column>");
        return Outcome::failed;
    }
    const QString target = argument.mid(split + 4);
    const BoardRow row = findRow(argument.left(split));
    if (row.board == nullptr) {
        context.why = QStringLiteral("no board shows the row \"%1\"").arg(argument.left(split));
        return Outcome::notYet;
    }
    const int column = columnTitled(row.board, target);
    if (column < 0) {
        context.why = QStringLiteral("the board has no column \"%1\"").arg(target);
        return Outcome::failed;
    }
    droppedRow() = row.name;
    qCInfo(lcUiScript).noquote() << QStringLiteral("dropped \"%1\" on \"%2\"").arg(row.name, target);
    // What the pointer does at the end of a drag: enter the column, move over it, let go.
    QPointer<QWidget> viewport(row.board->list(column)->viewport());
    const QString key = row.key;
    QTimer::singleShot(0, viewport, [viewport, key] {
        QMimeData data;
        data.setData(VirtualList::kCardMime, key.toUtf8());
        const QPointF at = QRectF(viewport->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        if (viewport) {
            QApplication::sendEvent(viewport, &move);
        }
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        if (viewport) {
            QApplication::sendEvent(viewport, &drop);
        }
    });
    return Outcome::done;
}

Outcome openStep(StepContext& context, const QString& argument) {
    // A page no entry of this version leads to yet, by its opener's key.
    if (page_openers::has(argument)) {
        if (!context.window) {
            context.why = QStringLiteral("no window to open \"%1\" over").arg(argument);
            return Outcome::notYet;
        }
        qCInfo(lcUiScript).noquote() << QStringLiteral("opened the page \"%1\"").arg(argument);
        page_openers::open(argument, context.window);
        return Outcome::done;
    }
    const qsizetype split = argument.lastIndexOf(QLatin1String(" in "));
    const QString rowText = split > 0 ? argument.left(split) : argument;
    const QString column = split > 0 ? argument.mid(split + 4) : QString();
    const BoardRow row = findRow(rowText, column);
    if (row.board == nullptr) {
        context.why = column.isEmpty() ? QStringLiteral("no board shows the row \"%1\"").arg(rowText)
                                       : QStringLiteral("the column \"%1\" shows no row \"%2\"").arg(column, rowText);
        return Outcome::notYet;
    }
    VirtualList* list = row.board->list(row.column);
    const std::optional<int> at = list->cards()->rowOf(row.key);
    if (at) {
        list->scrollTo(list->cards()->index(*at));
    }
    if (!ui_script_rows::pressRow(row.name, {list})) {
        context.why = QStringLiteral("the row \"%1\" is not in view").arg(row.name);
        return Outcome::notYet;
    }
    return Outcome::done;
}

Outcome pressStep(StepContext& context, const QString& argument) {
    const qsizetype split = argument.lastIndexOf(QLatin1String(" on "));
    const QString button = split > 0 ? argument.left(split) : argument;
    const QString rowText = split > 0 ? argument.mid(split + 4) : QString();
    for (QWidget* widget : ui_script_world::visibleWidgets(true)) {
        auto* list = qobject_cast<VirtualList*>(widget);
        if (list == nullptr || !list->isEnabled()) {
            continue;
        }
        for (const QModelIndex& index : ui_script_rows::rowsInView(list)) {
            if (!rowText.isEmpty() && ui_script_rows::rowName(index) != rowText) {
                continue;
            }
            const QString key = index.data(VirtualListModel::KeyRole).toString();
            if (list->actionBox(key, button)) {
                // The row wholly in view first (a list that grows with its rows scrolls its page).
                list->scrollTo(index);
                const std::optional<QRect> box = list->actionBox(key, button);
                if (!box) {
                    continue;
                }
                qCInfo(lcUiScript).noquote()
                    << QStringLiteral("pressed \"%1\" on \"%2\"").arg(button, ui_script_rows::rowName(index));
                ui_script_rows::tapAt(list->viewport(), QRectF(*box).center());
                return Outcome::done;
            }
        }
    }
    context.why = rowText.isEmpty() ? QStringLiteral("no row in view has an enabled \"%1\"").arg(button)
                                    : QStringLiteral("no row \"%1\" in view has an enabled \"%2\"").arg(rowText, button);
    return Outcome::notYet;
}

constexpr std::array kListVerbs{Verb{"drop", dropStep}, Verb{"open", openStep}, Verb{"press", pressStep}};

}  // namespace

std::span<const Verb> listVerbs() {
    return kListVerbs;
}

}  // namespace ui_script
