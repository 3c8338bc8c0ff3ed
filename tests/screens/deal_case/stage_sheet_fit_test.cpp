// A stage sheet whose content is taller than the window scrolls inside the window: its last button can
// be scrolled into view at 1280×720, whether the sheet opened there or in a taller window made shorter.
#include "screens/deal_case/stages/stage_sheets.h"
#include "ui/controls/bottom_sheet.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct FitCase {
    QSize opened;
    QSize shown;
    int contentHeight;
};

class StageSheetFit : public ::testing::TestWithParam<FitCase> {};

void settle() {
    // Past the sheet's slide-in.
    QTest::qWait(700);
    QApplication::processEvents();
}

TEST_P(StageSheetFit, TheLastButtonCanBeScrolledIntoTheWindow) {
    QWidget window;
    window.resize(GetParam().opened);
    auto* page = new QWidget(&window);
    (new QVBoxLayout(&window))->addWidget(page);
    window.show();
    settle();
    QPointer<QPushButton> last;
    const int tall = GetParam().contentHeight;
    QFuture<QVariant> result = deal_stage_sheets::showGlassSheet(page, [&last, tall](ZeltoBottomSheet*) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* filler = new QWidget(content);
        filler->setFixedHeight(tall);
        column->addWidget(filler);
        last = new QPushButton(QStringLiteral("Share link"), content);
        column->addWidget(last);
        return content;
    });
    settle();
    window.resize(GetParam().shown);
    settle();
    auto* sheet = window.findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(last.isNull());
    auto* scroll = sheet->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const QRect viewport(scroll->viewport()->mapTo(&window, QPoint(0, 0)), scroll->viewport()->size());
    EXPECT_TRUE(window.rect().contains(viewport)) << viewport.y() << "+" << viewport.height();
    scroll->ensureWidgetVisible(last, 0, 0);
    settle();
    const QRect button(last->mapTo(&window, QPoint(0, 0)), last->size());
    EXPECT_TRUE(window.rect().contains(button)) << button.y() << "+" << button.height();
    sheet->dismiss();
    settle();
}

INSTANTIATE_TEST_SUITE_P(Windows, StageSheetFit,
                         ::testing::Values(FitCase{QSize(1280, 720), QSize(1280, 720), 900},
                                           FitCase{QSize(1440, 900), QSize(1280, 720), 640},
                                           FitCase{QSize(1440, 900), QSize(1280, 720), 900},
                                           FitCase{QSize(1440, 900), QSize(1440, 900), 400}));

}  // namespace
