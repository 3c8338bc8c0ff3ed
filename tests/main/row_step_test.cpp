// The UI script's "row" (a virtual list's row found by its name, or the first one holding a text, is
// scrolled into view and tapped, and the list opens it), "rowkey" (a key on such a row) and "named"
// (every shown control of the accessible tree has a name).
#include "kivo/pages/virtual_list.h"
#include "main/app_driver.h"
#include "ui_script/ui_script_verbs.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// Runs script steps by hand against small windows: each test looks up a verb by name, gives it a
// context with the window and the application's reach, and checks the outcome it returns. The row
// tests also collect the keys that the list's opened signal carries, which shows that the right
// row was really opened. Event-loop turns between a step and its check let the list lay itself out
// and react.
TEST(RowStep, TapsANamedRowOrTheFirstHoldingATextWhereverTheListHasScrolledIt) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* list = new VirtualList(&window);
    list->setAccessibleName(QStringLiteral("Slots"));
    column->addWidget(list);
    std::vector<VirtualCard> cards;
    for (int index = 0; index < 60; ++index) {
        VirtualCard card;
        card.key = QStringLiteral("k%1").arg(index);
        card.title = QStringLiteral("Slot %1").arg(index);
        // Row 41 alone holds "Zoom ready", so a search by that text has one right answer, and in a
        // window 300 high with 60 rows it starts out of view.
        card.accessibleName = card.title + (index == 41 ? QStringLiteral(", Zoom ready") : QStringLiteral(", In-person"));
        cards.push_back(std::move(card));
    }
    list->setRows(std::move(cards));
    window.resize(500, 300);
    window.show();
    QCoreApplication::processEvents();
    QStringList opened;
    QObject::connect(list, &VirtualList::opened, [&opened](const QString& key) { opened << key; });

    const ui_script::Verb* row = ui_script::verbNamed("row");
    ASSERT_NE(row, nullptr);
    ui_script::StepContext context{.window = &window, .app = &app_driver::appReach()};
    // The step names the list by its accessible name, "Slots", and the row by a text it contains.
    EXPECT_EQ(row->run(context, QStringLiteral("first in Slots containing Zoom ready")), ui_script::Outcome::done);
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(opened, QStringList{QStringLiteral("k41")}) << "the row far below the first screen";

    // The list now stands near row 41, so row 3 must be found by scrolling back up. The full name
    // matters too: "Slot 3" alone also begins "Slot 30" to "Slot 39".
    EXPECT_EQ(row->run(context, QStringLiteral("Slot 3, In-person")), ui_script::Outcome::done);
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
    // Two in total means that the second tap opened one row and did not repeat the first.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.back(), QStringLiteral("k3"));

    // No list is called "Leads" and the rows end at 59, so neither step finds its target. Both
    // answer notYet, not failed.
    EXPECT_EQ(row->run(context, QStringLiteral("first in Leads")), ui_script::Outcome::notYet) << context.why.toStdString();
    EXPECT_EQ(row->run(context, QStringLiteral("Slot 99, In-person")), ui_script::Outcome::notYet);
}

// The step's first word is the key and the rest names the row in the same forms that "row" takes.
// "Space Deal b" opens b, then "Return first in Deals" opens a.
TEST(RowStep, AKeyOnARowFocusesItAndOpensItAsAKeyboardUserDoes) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* list = new VirtualList(&window);
    list->setAccessibleName(QStringLiteral("Deals"));
    column->addWidget(list);
    std::vector<VirtualCard> cards;
    for (const char* key : {"a", "b"}) {
        VirtualCard card;
        card.key = QString::fromLatin1(key);
        // These cards get no accessible name of their own, so the steps below find them by title.
        card.title = QStringLiteral("Deal ") + card.key;
        cards.push_back(std::move(card));
    }
    list->setRows(std::move(cards));
    window.resize(500, 300);
    window.show();
    QCoreApplication::processEvents();
    QStringList opened;
    QObject::connect(list, &VirtualList::opened, [&opened](const QString& key) { opened << key; });
    const ui_script::Verb* rowKey = ui_script::verbNamed("rowkey");
    ASSERT_NE(rowKey, nullptr);
    ui_script::StepContext context{.window = &window, .app = &app_driver::appReach()};
    for (const QString& step : {QStringLiteral("Space Deal b"), QStringLiteral("Return first in Deals")}) {
        EXPECT_EQ(rowKey->run(context, step), ui_script::Outcome::done);
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
        }
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // "Deal b" has no key in front, which fails at once; "Return Deal z" is well formed but its
    // row is absent, which gives notYet.
    EXPECT_EQ(rowKey->run(context, QStringLiteral("Deal b")), ui_script::Outcome::failed);
    EXPECT_EQ(rowKey->run(context, QStringLiteral("Return Deal z")), ui_script::Outcome::notYet);
}

// Counts nameless controls twice: first with a bare push button and a bare card action on show,
// then with the button hidden and the action given a tooltip.
TEST(NamedStep, FailsOnAShownControlWithoutANameOnlyWhileItIsShown) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* named = new QPushButton(QStringLiteral("Save"), &window);
    auto* nameless = new QPushButton(&window);
    auto* list = new VirtualList(&window);
    column->addWidget(named);
    column->addWidget(nameless);
    column->addWidget(list);
    VirtualCard card;
    card.key = QStringLiteral("k");
    card.title = QStringLiteral("A card");
    card.actions = {VirtualCardAction{QStringLiteral("star"), QStringLiteral("star"), {}, {}}};
    list->setRows(std::vector<VirtualCard>{card});
    window.resize(500, 400);
    window.show();
    QCoreApplication::processEvents();
    const ui_script::Verb* step = ui_script::verbNamed("named");
    ASSERT_NE(step, nullptr);
    ui_script::StepContext context{.window = &window, .app = &app_driver::appReach()};
    // The nameless push button and the card's button without a label or tooltip.
    EXPECT_EQ(step->run(context, {}), ui_script::Outcome::failed);
    // The two are the push button and the card's action. The list has no accessible name here
    // either, but it is not counted.
    EXPECT_EQ(context.why, QStringLiteral("2 shown controls have no name"));
    EXPECT_EQ(step->run(context, QStringLiteral("report")), ui_script::Outcome::done) << "it only logs them";
    // The button still has no name; hiding it is enough to take it out of the count.
    nameless->hide();
    card.actions.front().tooltip = QStringLiteral("Star");
    // The list was handed a copy of the card, so the new tooltip reaches it only through another
    // setRows.
    list->setRows(std::vector<VirtualCard>{card});
    QCoreApplication::processEvents();
    EXPECT_EQ(step->run(context, {}), ui_script::Outcome::done) << context.why.toStdString();
}
