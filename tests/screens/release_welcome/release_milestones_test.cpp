// The release welcome's milestones: a row of three equal tiles when they fit with their widest word,
// stacked full width on a narrow dialog.
#include "screens/release_welcome/release_welcome.h"
#include "services/guide/release_notes_rules.h"
#include "ui/presentation/design_context.h"
#include "locale/qstring_printer.h"

#include <QApplication>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ReleaseMilestones, TileWidthAndRowRule) {
    EXPECT_EQ(release_welcome_rules::milestoneTileWidth(40), 88);
    EXPECT_EQ(release_welcome_rules::milestoneTileWidth(68), 88);
    EXPECT_EQ(release_welcome_rules::milestoneTileWidth(100), 120);
    EXPECT_TRUE(release_welcome_rules::milestonesInRow(284, 88));
    EXPECT_FALSE(release_welcome_rules::milestonesInRow(283, 88));
}

TEST(ReleaseMilestones, NarrowDialogsStackTheTiles) {
    ZeltoReleaseCelebration welcome([] {});
    welcome.resize(520, 900);
    welcome.QWidget::show();
    QWidget* milestones = welcome.findChild<QWidget*>(QStringLiteral("release_milestones"));
    ASSERT_NE(milestones, nullptr);
    const auto tiles = milestones->findChildren<QWidget*>(QStringLiteral("release_milestone"));
    ASSERT_EQ(tiles.size(), 3);
    const auto settle = [&](int width) {
        milestones->resize(width, milestones->height());
        QApplication::processEvents();
        milestones->layout()->activate();
    };
    settle(500);
    EXPECT_EQ(tiles[0]->y(), tiles[2]->y()) << "a row";
    EXPECT_EQ(tiles[0]->width(), tiles[2]->width());
    settle(200);
    EXPECT_LT(tiles[0]->y(), tiles[1]->y()) << "stacked";
    EXPECT_LT(tiles[1]->y(), tiles[2]->y());
    EXPECT_EQ(tiles[0]->width(), 200) << "full width";
}

}  // namespace

namespace {

// In Arabic the milestones read in Arabic-Indic digits with "QOVA" in Latin letters, and the chip and the
// title stay left to right; the logo tile is 86 square.
TEST(ReleaseWelcome, ArabicMilestonesAndTheLeftToRightChipAndTitle) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        const ZeltoReleaseCelebration welcome([] {});
        QStringList names;
        for (const QWidget* tile : welcome.findChildren<QWidget*>(QStringLiteral("release_milestone"))) {
            names.append(tile->accessibleName());
        }
        EXPECT_EQ(names, (QStringList{QString::fromUtf8("١٥٠ عضو"), QString::fromUtf8("١٢٠ QOVA"),
                                      QString::fromUtf8("٤٢٠ مطوّر عقاري")}));
        const QWidget* chip = welcome.findChild<QWidget*>(QStringLiteral("release_welcome_chip"));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(welcome.findChild<QWidget*>(QStringLiteral("release_welcome_title"))->layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(welcome.findChild<QWidget*>(QStringLiteral("release_welcome_logo"))->size(), QSize(86, 86));
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

}  // namespace

namespace {

// With motion allowed the confetti runs from 0; a screen reader driving the UI (or reduced effects) puts
// it at its end at once, where nothing is drawn, also when that is switched on while it runs.
TEST(ReleaseWelcome, TheConfettiRunsOnlyWhileMotionIsAllowed) {
    DesignContext& design = DesignContext::instance();
    const ViewEnvironment before = design.environment();
    struct Restore {
        ViewEnvironment environment;
        ~Restore() { DesignContext::instance().setEnvironment(environment); }
    } restore{before};
    ViewEnvironment calm = before;
    calm.disableAnimations = false;
    calm.accessibleNavigation = false;
    design.setEnvironment(calm);
    ZeltoReleaseCelebration moving([] {});
    QTest::qWait(60);
    EXPECT_GT(moving.confettiValue(), 0.0);
    EXPECT_LT(moving.confettiValue(), 1.0);

    ViewEnvironment reader = calm;
    reader.accessibleNavigation = true;
    design.setEnvironment(reader);
    EXPECT_DOUBLE_EQ(moving.confettiValue(), 1.0) << "switched on while it ran";
    ZeltoReleaseCelebration still([] {});
    EXPECT_DOUBLE_EQ(still.confettiValue(), 1.0);
}

}  // namespace
