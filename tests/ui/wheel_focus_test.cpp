// The wheel rule: a drop-down, spin box or slider without the focus keeps its value under a turning
// wheel and leaves the turn to the page around it; with the focus it takes the turn.
#include "ui/controls/wheel_focus.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One notch of the wheel (or `notches`) over the middle of `widget`; true when the widget accepted it.
bool turnWheel(QWidget* widget, int notches) {
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent turn(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &turn);
    return turn.isAccepted();
}

struct Form {
    QScrollArea area;
    QWidget* page = new QWidget;
    QComboBox* combo = new QComboBox;
    QSpinBox* spin = new QSpinBox;
    QDoubleSpinBox* amount = new QDoubleSpinBox;
    QDateEdit* date = new QDateEdit(QDate(2026, 3, 14));
    QSlider* slider = new QSlider(Qt::Horizontal);

    Form() {
        combo->addItems({QStringLiteral("Apartment"), QStringLiteral("Villa"), QStringLiteral("Townhouse")});
        combo->setCurrentIndex(1);
        spin->setRange(0, 10);
        spin->setValue(4);
        amount->setRange(0, 1000);
        amount->setValue(50);
        slider->setRange(0, 100);
        slider->setValue(30);
        auto* column = new QVBoxLayout(page);
        for (QWidget* control : std::initializer_list<QWidget*>{combo, spin, amount, date, slider}) {
            column->addWidget(control);
        }
        column->addSpacing(2000);
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(400, 300);
        area.show();
        QApplication::processEvents();
    }
};

TEST(WheelFocus, AnUnfocusedValueControlKeepsItsValueAndPassesTheTurnOn) {
    (void)DesignContext::instance();  // the design system installs the rule
    Form form;
    form.area.setFocus();
    for (int notches : {1, -1, 3, -3}) {
        EXPECT_FALSE(turnWheel(form.combo, notches));
        EXPECT_FALSE(turnWheel(form.spin, notches));
        EXPECT_FALSE(turnWheel(form.amount, notches));
        EXPECT_FALSE(turnWheel(form.date, notches));
        EXPECT_FALSE(turnWheel(form.slider, notches));
    }
    EXPECT_EQ(form.combo->currentText(), QStringLiteral("Villa"));
    EXPECT_EQ(form.spin->value(), 4);
    EXPECT_DOUBLE_EQ(form.amount->value(), 50);
    EXPECT_EQ(form.date->date(), QDate(2026, 3, 14));
    EXPECT_EQ(form.slider->value(), 30);
    // A turn never gives them the focus (and the value with it): they take it by click or Tab only.
    for (QWidget* control : std::initializer_list<QWidget*>{form.combo, form.spin, form.amount, form.date, form.slider}) {
        EXPECT_NE(control->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << control->metaObject()->className();
    }
}

TEST(WheelFocus, AFocusedControlTakesTheTurn) {
    (void)DesignContext::instance();
    Form form;
    form.combo->setFocus();
    ASSERT_TRUE(wheel_focus::holdsFocus(form.combo) || !QApplication::focusWidget());
    if (QApplication::focusWidget() == nullptr) {
        GTEST_SKIP() << "no window takes the focus on this platform";
    }
    turnWheel(form.combo, -1);
    EXPECT_EQ(form.combo->currentText(), QStringLiteral("Townhouse"));
    form.spin->setFocus();
    turnWheel(form.spin, 1);
    EXPECT_EQ(form.spin->value(), 5);
}

TEST(WheelFocus, ScrollBarsAndPlainWidgetsAreNotCovered) {
    QScrollBar bar(Qt::Vertical);
    QWidget plain;
    QComboBox combo;
    QSlider slider;
    EXPECT_FALSE(wheel_focus::guards(&bar));
    EXPECT_FALSE(wheel_focus::guards(&plain));
    EXPECT_FALSE(wheel_focus::guards(nullptr));
    EXPECT_TRUE(wheel_focus::guards(&combo));
    EXPECT_TRUE(wheel_focus::guards(&slider));
}

}  // namespace
