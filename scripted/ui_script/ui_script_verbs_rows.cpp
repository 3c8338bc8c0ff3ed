// The step that taps a row of a virtual list, which is no widget, wherever the list has scrolled it:
//
//   row <name>             taps the row whose accessible name is <name> in a shown list
//   row first in <list> [containing <text>]
//                          taps the first row (whose name holds <text>, when given) of the shown list
//                          whose accessible name is <list>
//   first <list> holds <text>
//                          until the first row of the shown list named <list> holds <text> in its name
//                          (a sort or a filter took effect)
//   rowkey <key> <name>    gives the keyboard focus to the row named <name> (its list's current row)
//                          and presses <key> there (Return, Enter, Space), as a keyboard user does
//
// The row is scrolled into view first (a list that grows with its rows scrolls its page), then tapped
// as the pointer does, so the list opens it as a user's tap would.
#include "ui_script/ui_script_rows.h"
#include "ui_script/ui_script_verbs.h"
#include "ui_script/ui_script_world.h"

#include "main/app_driver.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QTimer>

#include <array>

namespace ui_script {
namespace {

struct ListRowFound {
    QAbstractItemView* list = nullptr;
    QModelIndex index;
};

ListRowFound findListRow(const app_driver::AppReach& app, const QString& argument) {
    const bool first = argument.startsWith(QLatin1String("first in "));
    const qsizetype containing = first ? argument.indexOf(QLatin1String(" containing ")) : -1;
    const QString listName = !first           ? QString()
                             : containing > 0 ? argument.mid(9, containing - 9)
                                              : argument.mid(9);
    const QString held = containing > 0 ? argument.mid(containing + 12) : QString();
    for (QWidget* widget : ui_script_world::visibleWidgets(true)) {
        QAbstractItemView* list = app.rowList(widget);
        if (list == nullptr || !list->isEnabled() || (first && list->accessibleName() != listName)) {
            continue;
        }
        const QAbstractItemModel* cards = list->model();
        for (int at = 0; at < cards->rowCount(); ++at) {
            const QModelIndex index = cards->index(at, 0);
            const QString name = ui_script_rows::rowName(index);
            if (first ? name.contains(held) : name == argument) {
                return {list, index};
            }
        }
    }
    return {};
}

Outcome rowStep(StepContext& context, const QString& argument) {
    const ListRowFound found = findListRow(*context.app, argument);
    if (found.list == nullptr) {
        context.why = QStringLiteral("no shown list holds the row \"%1\"").arg(argument);
        return Outcome::notYet;
    }
    found.list->scrollTo(found.index, QAbstractItemView::PositionAtCenter);
    const QRect box = found.list->visualRect(found.index).intersected(found.list->viewport()->rect());
    if (box.isEmpty()) {
        context.why =
            QStringLiteral("the row \"%1\" is not in view yet").arg(ui_script_rows::rowName(found.index));
        return Outcome::notYet;
    }
    qCInfo(lcUiScript).noquote()
        << QStringLiteral("tapped the row \"%1\"").arg(ui_script_rows::rowName(found.index));
    // Below the title line, clear of the buttons a card paints at its top.
    ui_script_rows::tapAt(found.list->viewport(), QPointF(box.center().x(), box.top() + box.height() * 0.6));
    return Outcome::done;
}

Outcome firstStep(StepContext& context, const QString& argument) {
    const qsizetype holds = argument.indexOf(QLatin1String(" holds "));
    if (holds <= 0) {
        context.why = QStringLiteral("\"first\" needs \"<list> holds <text>\"");
        return Outcome::failed;
    }
    const QString listName = argument.left(holds);
    const QString held = argument.mid(holds + 7);
    for (QWidget* widget : ui_script_world::visibleWidgets(true)) {
        const QAbstractItemView* list = context.app->rowList(widget);
        if (list == nullptr || list->accessibleName() != listName) {
            continue;
        }
        const QAbstractItemModel* cards = list->model();
        const QString first = cards->rowCount() > 0 ? ui_script_rows::rowName(cards->index(0, 0)) : QString();
        if (cards->rowCount() > 0 && first.contains(held)) {
            qCInfo(lcUiScript).noquote()
                << QStringLiteral("the first row of \"%1\" is \"%2\"").arg(listName, first);
            return Outcome::done;
        }
        context.why = QStringLiteral("the first row of \"%1\" is \"%2\"").arg(listName, first);
        return Outcome::notYet;
    }
    context.why = QStringLiteral("no shown list is named \"%1\"").arg(listName);
    return Outcome::notYet;
}

Outcome rowKeyStep(StepContext& context, const QString& argument) {
    const qsizetype split = argument.indexOf(u' ');
    const int key = split > 0 ? ui_script_world::keyCode(argument.left(split)) : 0;
    if (key == 0) {
        context.why = QStringLiteral("write: rowkey Return|Enter|Space <row>");
        return Outcome::failed;
    }
    const ListRowFound found = findListRow(*context.app, argument.mid(split + 1));
    if (found.list == nullptr) {
        context.why = QStringLiteral("no shown list holds the row \"%1\"").arg(argument.mid(split + 1));
        return Outcome::notYet;
    }
    found.list->setFocus(Qt::TabFocusReason);
    found.list->setCurrentIndex(found.index);
    found.list->scrollTo(found.index);
    qCInfo(lcUiScript).noquote()
        << QStringLiteral("key on the row \"%1\"").arg(ui_script_rows::rowName(found.index));
    QPointer<QAbstractItemView> list = found.list;
    QTimer::singleShot(0, list, [list, key] { ui_script_world::sendKey(list, key); });
    return Outcome::done;
}

constexpr std::array kRowVerbs{Verb{"row", rowStep}, Verb{"first", firstStep}, Verb{"rowkey", rowKeyStep}};

}  // namespace

std::span<const Verb> rowVerbs() {
    return kRowVerbs;
}

}  // namespace ui_script
