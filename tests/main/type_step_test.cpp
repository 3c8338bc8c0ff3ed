// The UI script's "type": a control named like the field finds the field only once it would show, so a
// sheet named like the code field it still hides is not typed into before the field appears.
#include "ui_script/ui_script_verbs.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(TypeStep, WaitsForTheFieldASheetOfTheSameNameStillHides) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* sheet = new QWidget(&window);
    sheet->setAccessibleName(QStringLiteral("Security verification"));
    column->addWidget(sheet);
    auto* sheetColumn = new QVBoxLayout(sheet);
    auto* codeStep = new QWidget(sheet);
    auto* stepColumn = new QVBoxLayout(codeStep);
    auto* code = new QLineEdit(codeStep);
    code->setAccessibleName(QStringLiteral("Security verification"));
    stepColumn->addWidget(code);
    sheetColumn->addWidget(codeStep);
    codeStep->hide();
    window.resize(400, 200);
    window.show();
    QCoreApplication::processEvents();

    const ui_script::Verb* type = ui_script::verbNamed("type");
    ASSERT_NE(type, nullptr);
    ui_script::StepContext context{&window, {}, {}};
    const QString step = QStringLiteral("Security verification = 246810");
    EXPECT_EQ(type->run(context, step), ui_script::Outcome::notYet);
    EXPECT_TRUE(code->text().isEmpty()) << "typed into the hidden field";

    codeStep->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(type->run(context, step), ui_script::Outcome::done);
    EXPECT_EQ(code->text(), QStringLiteral("246810"));
}
