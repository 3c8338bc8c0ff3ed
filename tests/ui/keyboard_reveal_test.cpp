// The keyboard host brings a focused field into view: its lower edge inside the viewport, over 160 ms.
#include "ui/controls/keyboard_host.h"
#include "ui/presentation/design_context.h"
#include "support/manual_clock.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

void settleReveal() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// A long form in a scroll area: one field at the top, one far below the first screen.
struct RevealLongForm {
    QScrollArea* area = new QScrollArea;
    QLineEdit* top = new QLineEdit;
    QLineEdit* bottom = new QLineEdit;
    QLineEdit* readOnly = new QLineEdit;

    RevealLongForm() {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        layout->addWidget(top);
        layout->addSpacing(900);
        readOnly->setReadOnly(true);
        layout->addWidget(readOnly);
        layout->addSpacing(300);
        layout->addWidget(bottom);
        area->setWidget(form);
        area->setWidgetResizable(true);
    }
    // How far the field's lower edge lies below the viewport's (0 or less: in view).
    [[nodiscard]] int overshoot(QWidget* field) const {
        const int fieldBottom = field->mapTo(area->widget(), QPoint(0, field->height())).y();
        return fieldBottom - (area->verticalScrollBar()->value() + area->viewport()->height());
    }
};

class KeyboardReveal : public ::testing::Test {
protected:
    void TearDown() override { DesignContext::instance().setEnvironment({}); }
};

}  // namespace

TEST_F(KeyboardReveal, AFocusedFieldScrollsUpToTheViewportsEndInOneHundredSixtyMilliseconds) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    RevealLongForm form;
    ZeltoKeyboardHost host(form.area);
    host.resize(400, 400);
    host.show();
    host.activateWindow();
    settleReveal();
    ASSERT_GT(form.overshoot(form.bottom), 0);

    form.bottom->setFocus();
    settleReveal();
    clock.advance(std::chrono::milliseconds(80));
    const int halfway = form.area->verticalScrollBar()->value();
    EXPECT_GT(halfway, 0) << "on its way";
    EXPECT_GT(form.overshoot(form.bottom), 0) << "not there yet";
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(form.overshoot(form.bottom), 0) << "its lower edge just inside the viewport's";

    // Back up to the top field: it comes into view by its upper edge.
    form.top->setFocus();
    settleReveal();
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(form.area->verticalScrollBar()->value(), form.top->mapTo(form.area->widget(), QPoint(0, 0)).y());
}

TEST_F(KeyboardReveal, ReadOnlyFieldsDoNotScrollAndReducedMotionScrollsAtOnce) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    RevealLongForm form;
    ZeltoKeyboardHost host(form.area);
    host.resize(400, 400);
    host.show();
    host.activateWindow();
    settleReveal();

    form.readOnly->setFocus();
    settleReveal();
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(form.area->verticalScrollBar()->value(), 0);

    ViewEnvironment environment;
    environment.disableAnimations = true;
    DesignContext::instance().setEnvironment(environment);
    form.bottom->setFocus();
    settleReveal();
    EXPECT_EQ(form.overshoot(form.bottom), 0) << "no clock needed";
}
