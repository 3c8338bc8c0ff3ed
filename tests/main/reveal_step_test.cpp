// The UI script's "reveal" and "click" scroll a control into view where the layout puts it: a panel shown
// a moment ago (its layout not yet run) is scrolled to, not the place it had while hidden.
#include "ui_script/ui_script_verbs.h"
#include "ui_script/ui_script_world.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(RevealStep, ScrollsToAPanelShownBeforeItsLayoutRan) {
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    auto* filler = new QWidget(content);
    filler->setMinimumHeight(900);
    column->addWidget(filler);
    // The panel inside a card, as a page's section holds it.
    auto* card = new QWidget(content);
    auto* cardColumn = new QVBoxLayout(card);
    auto* panel = new QWidget(card);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->addWidget(new QLabel(QStringLiteral("#5001"), panel));
    auto* confirm = new QPushButton(QStringLiteral("Confirm Payment"), panel);
    panelColumn->addWidget(confirm);
    cardColumn->addWidget(panel);
    column->addWidget(card);
    panel->hide();
    area.setWidget(content);
    area.resize(400, 300);
    area.show();
    QCoreApplication::processEvents();

    // The order arrives: the panel shows, and the step runs before the event loop has laid it out.
    panel->show();
    const ui_script::Verb* reveal = ui_script::verbNamed("reveal");
    ASSERT_NE(reveal, nullptr);
    ui_script::StepContext context{&area, {}, {}};
    ASSERT_EQ(reveal->run(context, QStringLiteral("Confirm Payment")), ui_script::Outcome::done);
    QCoreApplication::processEvents();
    EXPECT_FALSE(confirm->visibleRegion().isEmpty()) << "scrolled to " << area.verticalScrollBar()->value();
    EXPECT_TRUE(ui_script_world::showsText(QStringLiteral("#5001")));
}
