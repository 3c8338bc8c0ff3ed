// The UI script's "row": a virtual list's row found by its name, or the first one holding a text, is
// scrolled into view and tapped, and the list opens it.
#include "kivo/pages/virtual_list.h"
#include "main/ui_script_verbs.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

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
    ui_script::StepContext context{&window, {}, {}};
    EXPECT_EQ(row->run(context, QStringLiteral("first in Slots containing Zoom ready")), ui_script::Outcome::done);
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(opened, QStringList{QStringLiteral("k41")}) << "the row far below the first screen";

    EXPECT_EQ(row->run(context, QStringLiteral("Slot 3, In-person")), ui_script::Outcome::done);
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.back(), QStringLiteral("k3"));

    EXPECT_EQ(row->run(context, QStringLiteral("first in Leads")), ui_script::Outcome::notYet) << context.why.toStdString();
    EXPECT_EQ(row->run(context, QStringLiteral("Slot 99, In-person")), ui_script::Outcome::notYet);
}
