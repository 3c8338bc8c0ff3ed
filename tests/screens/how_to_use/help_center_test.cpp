// The Help Center's card heights by text scale and its columns.
#include "models/guide/zelto_guide_registry.h"
#include "screens/how_to_use/how_to_use_screen.h"
#include "screens/how_to_use/whats_new.h"
#include "screens/release_welcome/release_welcome.h"
#include "screens/screen_pictures.h"
#include "shell/guides/zelto_guide_sheet.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <cmath>

namespace {

TEST(HelpCenter, CardHeightFollowsTheTextScaleWithinItsBounds) {
    const std::pair<double, int> cases[] = {{0.8, 218}, {1.0, 218}, {1.5, 257}, {2.0, 296}, {3.0, 296}};
    for (const auto& [scale, height] : cases) {
        EXPECT_EQ(help_center::cardHeight(scale), height) << scale;
    }
    EXPECT_EQ(help_center::columns(270), 1);
    EXPECT_EQ(help_center::columns(552), 2);
    EXPECT_EQ(help_center::columns(1088), 4);
}

}  // namespace

namespace {

// Five sections counted 1, 6, 6, 2 and 4 on their pills; a guide card grows while hovered and shrinks
// while pressed, over 140 ms, and is drawn at 1 again once the pointer has left.
TEST(HelpCenter, SectionCountsAndTheCardsPointerScale) {
    DealHowToUseScreen screen;
    screen.resize(1100, 900);
    QStringList counts;
    for (const QWidget* pill : screen.findChildren<QWidget*>(QStringLiteral("help_center_section_count"))) {
        counts.append(pill->accessibleName());
    }
    EXPECT_EQ(counts, (QStringList{"1", "6", "6", "2", "4"}));
    const QList<GuideCard*> cards = screen.findChildren<GuideCard*>();
    ASSERT_FALSE(cards.isEmpty());
    GuideCard* card = cards.first();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(card, &enter);
    QTRY_VERIFY(std::abs(card->pointerScale()->scale() - 1.012) < 1e-3);
    EXPECT_NE(card->graphicsEffect(), nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card, &leave);
    QTRY_VERIFY(card->graphicsEffect() == nullptr);
    QTRY_VERIFY(card->pointerScale()->scale() == 1.0);
}

}  // namespace

namespace {

// The home card's close button runs its close action alone; hovering draws the card at 1.006.
TEST(HowToUseHomeCard, CloseRunsOnCloseAndHoverGrowsTheCard) {
    int closed = 0;
    DealHowToUseHomeCard card([&closed] { ++closed; });
    card.resize(500, 140);
    auto* close = card.findChild<TapControl*>(QStringLiteral("how_to_use_card_close"));
    ASSERT_NE(close, nullptr);
    close->activate();
    EXPECT_EQ(closed, 1);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&card, &enter);
    QTRY_VERIFY(std::abs(card.pointerScale()->scale() - 1.006) < 1e-3);
}

}  // namespace

namespace {

// The sheet pages through its seven items (sliding, 1 / 7 to 7 / 7); every item carries its badge on a
// chip, and its media box is 0.28 × the window height within 100 … 280.
TEST(WhatsNewSheet, PagesSlideAndEveryItemHasItsBadgeChipAndMediaBox) {
    QWidget window;
    window.resize(900, 600);
    int closed = 0;
    auto* sheet = new ZeltoWhatsNewSheet([&closed] { ++closed; }, &window);
    EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("whats_new_badge")).size(), 7);
    for (const QWidget* media : sheet->findChildren<QWidget*>(QStringLiteral("whats_new_media"))) {
        EXPECT_EQ(media->height(), 168);
    }
    for (int page = 1; page < 7; ++page) {
        sheet->go(page);
        EXPECT_EQ(sheet->pager()->currentIndex(), page);
    }
    sheet->go(7);
    EXPECT_EQ(closed, 1);
}

}  // namespace

namespace {

// Pictures of the Help Center, a guide on its page, the what's-new sheet and the release welcome in both
// languages and themes, for a person to look at, where ZELTO_TEST_PICTURES names a folder.
TEST(HelpCenter, WritesItsScreensWhenAsked) {
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    struct Restore {
        ~Restore() {
            DesignContext::instance().setLanguageCode(QStringLiteral("en"));
            DesignContext::instance().setDarkMode(false);
        }
    } restore;
    for (const bool arabic : {false, true}) {
        DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            const QString name = u'-' + screen_pictures::variant(arabic, dark);
            screen_pictures::save(new DealHowToUseScreen, {1280, 1200}, QStringLiteral("help-center") + name);
            const ZeltoGuide* guide = ZeltoGuideRegistry::getGuide(QStringLiteral("agent_crm"));
            ASSERT_NE(guide, nullptr);
            auto* content = new ZeltoGuideContent(*guide, true, [] {});
            content->go(1);
            screen_pictures::save(content, {720, 720}, QStringLiteral("guide-sheet") + name);
            auto* sheet = new ZeltoWhatsNewSheet([] {}, nullptr, 720);
            sheet->go(1);
            screen_pictures::save(sheet, {720, 640}, QStringLiteral("whats-new") + name);
            screen_pictures::save(new ZeltoReleaseCelebration([] {}), {640, 860},
                                  QStringLiteral("release-welcome") + name);
            screen_pictures::save(new DealHowToUseHomeCard([] {}), {420, 140},
                                  QStringLiteral("how-to-use-card") + name);
        }
    }
}

}  // namespace
