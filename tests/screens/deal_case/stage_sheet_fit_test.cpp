// A stage sheet whose content is taller than the window scrolls inside the window: its last button can
// be scrolled into view at 1280×720, whether the sheet opened there or in a taller window made shorter.
#include "screens/deal_case/stages/stage_sheets.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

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

// The stage sheets' surface stands 14 from the window's sides and 16 above its bottom at most 640 wide,
// keeps square bottom corners under its 26 top ones at any width, fills with the high container colour
// and is edged with the surface text at 18 %, both taken anew when the theme switches.
struct GapCase {
    int windowWidth;
    int sheetWidth;
};

class StageSheetSurface : public ::testing::TestWithParam<GapCase> {};

TEST_P(StageSheetSurface, StandsInItsGapWithTheThemesColours) {
    QWidget window;
    window.resize(GetParam().windowWidth, 720);
    window.show();
    settle();
    (void)deal_stage_sheets::showGlassSheet(&window, [](ZeltoBottomSheet*) {
        auto* content = new QWidget;
        content->setFixedHeight(200);
        return content;
    });
    settle();
    auto* sheet = window.findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    const QRect shown = sheet->surface()->geometry();
    EXPECT_EQ(shown.width(), GetParam().sheetWidth);
    EXPECT_EQ(shown.left(), (GetParam().windowWidth - shown.width()) / 2);
    EXPECT_GE(shown.left(), 14);
    EXPECT_EQ(shown.bottom(), 720 - 1 - 16);
    const CornerRadii radii = sheet->surface()->radii();
    EXPECT_EQ(radii.topLeft, 26);
    EXPECT_EQ(radii.topRight, 26);
    EXPECT_EQ(radii.bottomLeft, 0);
    EXPECT_EQ(radii.bottomRight, 0);
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        const KivoPalette& palette = DesignContext::instance().palette();
        EXPECT_EQ(sheet->surface()->fillColor().rgb(), palette.surfaceInset.rgb()) << dark;
        const std::optional<QColor> border = sheet->surface()->accentBorder();
        ASSERT_TRUE(border.has_value());
        EXPECT_EQ(border->rgb(), palette.textPrimary.rgb()) << dark;
        EXPECT_NEAR(border->alphaF(), 0.18 * palette.textPrimary.alphaF(), 0.01) << dark;
    }
    DesignContext::instance().setDarkMode(false);
    sheet->dismiss();
    settle();
}

INSTANTIATE_TEST_SUITE_P(Windows, StageSheetSurface,
                         ::testing::Values(GapCase{1440, 640}, GapCase{1280, 640}, GapCase{600, 572}));

}  // namespace
