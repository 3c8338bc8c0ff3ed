// The steps that act on the rows of a board, which are no widgets: dropping a card on another column
// opening a card and pressing a button painted on one, as a user does with the pointer.
//
//   drop <row> on <column>    drags the row's card onto the column titled <column> and lets it go there
//   open <row> [in <column>]  taps the row's card (in that column only, when given); a registered page
//                             opener's key (the application's page openers) opens that page over the window
//                             instead
//   press <button> [on <row>] taps the button painted on a card whose accessible name is <button>: on the
//                             row named <row>, or on the first row in view where it is enabled
//
// <row> is a row's accessible name, "first of <column>" (the first row of that column), or "dropped"
// (the row the last drop let go, wherever it is now).
#include "ui_script/ui_script_rows.h"
#include "ui_script/ui_script_verbs.h"
#include "ui_script/ui_script_world.h"

#include "main/app_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include <array>
#include <vector>

namespace ui_script {
namespace {

// The name of the row the last "drop" let go.
QString& droppedRow() {
    static QString name;
    return name;
}

// The columns of each board shown (a board's own region may be all covered by its columns).
std::vector<std::vector<app_driver::BoardColumn>> shownBoards(const app_driver::AppReach& app) {
    std::vector<std::vector<app_driver::BoardColumn>> boards;
    for (QWidget* widget : ui_script_world::visibleWidgets(true)) {
        if (std::vector<app_driver::BoardColumn> columns = app.boardColumns(widget); !columns.empty()) {
            boards.push_back(std::move(columns));
        }
    }
    return boards;
}

// The column of `board` titled `title`, or null.
QAbstractItemView* columnTitled(const std::vector<app_driver::BoardColumn>& board, const QString& title) {
    for (const app_driver::BoardColumn& column : board) {
        if (column.title == title) {
            return column.rows;
        }
    }
    return nullptr;
}

struct BoardRow {
    std::vector<app_driver::BoardColumn> board;
    QAbstractItemView* column = nullptr;
    QString key;
    QString name;
};

// The row `row` names ("first of <column>", "dropped" or a name), looked for in `onlyColumn` when given.
BoardRow findRow(const app_driver::AppReach& app, const QString& row, const QString& onlyColumn = {}) {
    const QString name = row == QLatin1String("dropped") ? droppedRow() : row;
    const bool first = row.startsWith(QLatin1String("first of "));
    const QString firstOf = first ? row.mid(9) : onlyColumn;
    for (const std::vector<app_driver::BoardColumn>& board : shownBoards(app)) {
        for (const app_driver::BoardColumn& column : board) {
            if (!firstOf.isEmpty() && column.title != firstOf) {
                continue;
            }
            const QAbstractItemModel* cards = column.rows->model();
            for (int at = 0; at < cards->rowCount(); ++at) {
                const QModelIndex index = cards->index(at, 0);
                if (first || ui_script_rows::rowName(index) == name) {
                    return {board, column.rows, index.data(app_driver::kRowKeyRole).toString(),
                            ui_script_rows::rowName(index)};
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
    const BoardRow row = findRow(*context.app, argument.left(split));
    if (row.column == nullptr) {
        context.why = QStringLiteral("no board shows the row \"%1\"").arg(argument.left(split));
        return Outcome::notYet;
    }
    QAbstractItemView* column = columnTitled(row.board, target);
    if (column == nullptr) {
        context.why = QStringLiteral("the board has no column \"%1\"").arg(target);
        return Outcome::failed;
    }
    droppedRow() = row.name;
    qCInfo(lcUiScript).noquote() << QStringLiteral("dropped \"%1\" on \"%2\"").arg(row.name, target);
    // What the pointer does at the end of a drag: enter the column, move over it, let go.
    QPointer<QWidget> viewport(column->viewport());
    const QString key = row.key;
    QTimer::singleShot(0, viewport, [viewport, key] {
        QMimeData data;
        data.setData(QString::fromLatin1(app_driver::kCardMime), key.toUtf8());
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
    if (context.app->hasPage(argument)) {
        if (!context.window) {
            context.why = QStringLiteral("no window to open \"%1\" over").arg(argument);
            return Outcome::notYet;
        }
        qCInfo(lcUiScript).noquote() << QStringLiteral("opened the page \"%1\"").arg(argument);
        context.app->openPage(argument, context.window);
        return Outcome::done;
    }
    const qsizetype split = argument.lastIndexOf(QLatin1String(" in "));
    const QString rowText = split > 0 ? argument.left(split) : argument;
    const QString column = split > 0 ? argument.mid(split + 4) : QString();
    const BoardRow row = findRow(*context.app, rowText, column);
    if (row.column == nullptr) {
        context.why = column.isEmpty()
                          ? QStringLiteral("no board shows the row \"%1\"").arg(rowText)
                          : QStringLiteral("the column \"%1\" shows no row \"%2\"").arg(column, rowText);
        return Outcome::notYet;
    }
    QAbstractItemView* list = row.column;
    const QModelIndexList keyed = list->model()->match(list->model()->index(0, 0), app_driver::kRowKeyRole,
                                                       row.key, 1, Qt::MatchExactly);
    if (!keyed.isEmpty()) {
        list->scrollTo(keyed.constFirst());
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
        QAbstractItemView* list = context.app->rowList(widget);
        if (list == nullptr || !list->isEnabled()) {
            continue;
        }
        for (const QModelIndex& index : ui_script_rows::rowsInView(list)) {
            if (!rowText.isEmpty() && ui_script_rows::rowName(index) != rowText) {
                continue;
            }
            const QString key = index.data(app_driver::kRowKeyRole).toString();
            if (context.app->rowAction(list, key, button)) {
                // The row wholly in view first (a list that grows with its rows scrolls its page).
                list->scrollTo(index);
                const std::optional<QRect> box = context.app->rowAction(list, key, button);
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
    context.why = rowText.isEmpty()
                      ? QStringLiteral("no row in view has an enabled \"%1\"").arg(button)
                      : QStringLiteral("no row \"%1\" in view has an enabled \"%2\"").arg(rowText, button);
    return Outcome::notYet;
}

constexpr std::array kListVerbs{Verb{"drop", dropStep}, Verb{"open", openStep}, Verb{"press", pressStep}};

}  // namespace

std::span<const Verb> listVerbs() {
    return kListVerbs;
}

}  // namespace ui_script
