// Tests for the first access screen, the onboarding tour and its overlay cards: layouts by size,
// the tour's end, and the pages' controls.
#include "screens/auth/access_screen.h"
#include "screens/auth/onboarding_overlay_cards.h"
#include "screens/auth/onboarding_slides.h"

#include "kivo/controls/icon_button.h"
#include "locale/language_fixture.h"
#include "locale/qstring_printer.h"
#include "platform/platform_services.h"
#include "shell/app_navigator.h"
#include "support/fakes/fake_platform.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QCoroTask>
#include <QGraphicsEffect>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Takes the task by value so that it lives in this coroutine's own frame while it is awaited. The
// exception is stored instead of rethrown, and done is set on both paths, so the caller can tell a
// failure from a task that is still waiting. Both pointers must outlive the coroutine.
QCoro::Task<void> observe(QCoro::Task<void> task, std::exception_ptr* error, bool* done) {
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    *done = true;
}

// Runs a task that finishes without waiting; its failure comes back.
std::exception_ptr finish(QCoro::Task<void> task) {
    // A QCoro task starts running as soon as it is called, so one that never suspends has already
    // filled both locals when observe returns. The observer writes through pointers to them, which
    // is why the task must not wait. A null result means success.
    std::exception_ptr error;
    bool done = false;
    [[maybe_unused]] QCoro::Task<void> observer = observe(std::move(task), &error, &done);
    EXPECT_TRUE(done);
    return error;
}

// ---- Access screen --------------------------------------------------------------------------------

TEST(AccessScreenLayout, FollowsTheContentWidthNotTheWindow) {
    // The window width goes through contentWidth first, and the layout is chosen from that result.
    // From the frame on, 24 is taken off: a window of 1123 gives 1099 and stays stacked, while
    // 1124 gives 1100 and goes side by side. A window of 610 leaves 586, so it still has the
    // narrow padding of 8.
    struct Case {
        double window;
        double content;
        double padding;
        bool sideBySide;
        double maxWidth;
        double headline;
    };
    const Case cases[] = {
        {599, 599, 8, false, 520, 32},     // mobile: the window itself
        {610, 586, 8, false, 520, 32},     // wide for the frame, but the content is under 600
        {700, 676, 10, false, 520, 32},    // tablet frame, still stacked
        {1100, 1076, 10, false, 520, 32},  // desktop frame, still stacked
        {1123, 1099, 10, false, 520, 32},
        {1124, 1100, 12, true, 1200, 44},  // side by side from a content width of 1100
        {1600, 1440, 12, true, 1200, 44},  // capped at 1440
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const double width = AccessScreenState::contentWidth(c.window);
        EXPECT_DOUBLE_EQ(width, c.content);
        const AccessScreenLayout layout = AccessScreenState::layout(width, 700);
        EXPECT_DOUBLE_EQ(layout.padding, c.padding);
        EXPECT_EQ(layout.sideBySide, c.sideBySide);
        EXPECT_DOUBLE_EQ(layout.contentMaxWidth, c.maxWidth);
        EXPECT_DOUBLE_EQ(layout.headlineSize, c.headline);
        EXPECT_DOUBLE_EQ(layout.gap, c.sideBySide ? 48 : 32);
    }
    // A height too small to leave any room gives a minimum of 0, not a negative height.
    EXPECT_DOUBLE_EQ(AccessScreenState::layout(500, 10).minContentHeight, 0);
}

// Gives each test a fake platform and records where the page wanted to go. The platform is a
// member, so it exists before the constructor body registers it, and the destructor body takes it
// out of the registry before the member is destroyed.
class AccessScreenTest : public EnglishFirst {
protected:
    AccessScreenTest() { platform_services::setRegistry(&platform.registry()); }
    ~AccessScreenTest() override { platform_services::setRegistry(nullptr); }

    // Replaces the page's ways on with recorders, so no navigator is needed. The lambdas hold a
    // pointer to the fixture, so a screen that uses them must not outlive it; the tests keep
    // theirs as locals.
    AccessScreenState::Collaborators collaborators() {
        AccessScreenState::Collaborators c;
        c.openOnboarding = [this] { opened << QStringLiteral("Onboarding"); };
        c.openSignIn = [this] { opened << QStringLiteral("Sign in"); };
        c.showMessage = [this](const QString& message) { messages << message; };
        return c;
    }
    fakes::FakePlatform platform;
    QStringList opened;
    QStringList messages;
};

TEST_F(AccessScreenTest, ItsThreeWaysOnAndAnHonestAnswerForSignUp) {
    HeroAccessScreen screen(collaborators());
    screen.resize(1280, 800);
    screen.show();
    screen.getStartedButton()->activate();
    screen.signInButton()->activate();
    screen.createAccountButton()->activate();
    // Only two destinations are recorded for three buttons, because signing up answers with a
    // message and opens nothing.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Onboarding"), QStringLiteral("Sign in")}));
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Creating an account is not available in this version yet.")});
    // A window of 1280 leaves a content width of 1256, above the 1100 needed for two columns; 900
    // leaves 876 and stacks them. The widget is shown, so the resize reaches it at once and the
    // layout can be read straight away.
    EXPECT_TRUE(screen.currentLayout().sideBySide);
    screen.resize(900, 700);
    EXPECT_FALSE(screen.currentLayout().sideBySide);
}

TEST_F(AccessScreenTest, OnTheNavigatorItPushesTheTourAndTheTourClosesBackToIt) {
    AppNavigator navigator;
    // Without collaborators the screen goes through the root navigator, so the root has to be set
    // before a button is pressed.
    AppNavigator::setRoot(&navigator);
    navigator.resize(1280, 800);
    navigator.show();
    auto* screen = new HeroAccessScreen();
    navigator.replaceAll(screen, QStringLiteral("Access"));
    screen->getStartedButton()->activate();
    EXPECT_EQ(navigator.currentRouteName(), QStringLiteral("Onboarding"));
    // A depth of 2 shows that the tour was pushed on top of the access page. That page has to
    // survive beneath it, as its sign-in button is used again after the tour closes.
    EXPECT_EQ(navigator.depth(), 2);
    auto* tour = navigator.currentPage()->findChild<OnboardingScreen*>();
    ASSERT_NE(tour, nullptr);
    auto* close = tour->findChild<ZeltoBackButton*>(QStringLiteral("onboarding_close"));
    ASSERT_NE(close, nullptr);
    close->activate();
    EXPECT_EQ(navigator.currentRouteName(), QStringLiteral("Access"));
    screen->signInButton()->activate();
    EXPECT_EQ(navigator.currentRouteName(), QStringLiteral("Sign in"));
    // The navigator is a local of this test, so the global root must be cleared before it goes out
    // of scope.
    AppNavigator::setRoot(nullptr);
}

TEST_F(AccessScreenTest, ArabicMirrorsAndTranslatesButKeepsTheBrand) {
    // The language is set before the page is built, so this covers a page that starts in Arabic;
    // the next test covers a change while it is shown.
    app_language::set(u"ar");
    HeroAccessScreen screen(collaborators());
    EXPECT_EQ(screen.layoutDirection(), Qt::RightToLeft);
    const AccessScreenState::Texts texts = AccessScreenState::texts(QStringLiteral("ar"));
    EXPECT_EQ(texts.brand, QStringLiteral("ZELTO"));
    EXPECT_EQ(texts.getStarted, QStringLiteral("ابدأ الآن"));
    EXPECT_EQ(texts.createAccount, QStringLiteral("إنشاء حساب"));
    screen.createAccountButton()->activate();
    EXPECT_EQ(messages, QStringList{QStringLiteral("إنشاء حساب غير متاح في هذا الإصدار بعد.")});
}

TEST_F(AccessScreenTest, ANewLanguageBuildsThePageAgainAndItsChipsWrapWhenNarrow) {
    HeroAccessScreen screen(collaborators());
    screen.resize(1280, 720);
    screen.show();
    app_language::set(u"ar");
    // The page follows the language while it is shown, its ways on still wired.
    EXPECT_EQ(screen.layoutDirection(), Qt::RightToLeft);
    // The button is asked for again after the change of language, since the page has been built
    // anew and a pointer taken earlier may belong to the old one.
    EXPECT_EQ(screen.getStartedButton()->accessibleName(), QStringLiteral("ابدأ الآن"));
    screen.getStartedButton()->activate();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Onboarding")});

    screen.resize(240, 900);
    // Lets pending layout events run, so that the chips have their final positions before they are
    // compared.
    QCoreApplication::processEvents();
    const QList<QWidget*> chips = screen.findChildren<QWidget*>(QStringLiteral("access_chip"));
    ASSERT_EQ(chips.size(), 3);
    EXPECT_GT(chips.last()->y(), chips.first()->y()) << "a row too narrow for three chips wraps them";
}

// ---- Onboarding -----------------------------------------------------------------------------------

TEST(OnboardingSlides, EightSlidesCountedAndLabelled) {
    OnboardingSlidesState state;
    ASSERT_EQ(OnboardingSlidesState::count(), 8);
    EXPECT_EQ(state.counter(), QStringLiteral("1/8"));
    EXPECT_EQ(state.mainButtonLabel(QStringLiteral("en")), QStringLiteral("CONTINUE"));
    EXPECT_EQ(state.mainButtonLabel(QStringLiteral("ar")), QStringLiteral("متابعة"));
    EXPECT_FALSE(state.showsBack());
    // The index counts from 0 and the counter from 1, so 99 is held at index 7 and reads "8/8".
    state.setIndex(99);  // a swipe beyond the last slide stays on it
    EXPECT_EQ(state.counter(), QStringLiteral("8/8"));
    EXPECT_EQ(state.mainButtonLabel(QStringLiteral("en")), QStringLiteral("GET STARTED"));
    EXPECT_EQ(state.mainButtonLabel(QStringLiteral("ar")), QStringLiteral("ابدأ الآن"));
    EXPECT_TRUE(state.showsBack());
    // U+2014 is the em dash, which the second slide's description has to contain as that very
    // character.
    EXPECT_TRUE(OnboardingSlidesState::slides().at(1).description.contains(QChar(0x2014)));
}

// The overlay's height is a share of the page's height with a floor. For the first slide 336 is 42
// % of 800; the same share of 700 is 294, which is lifted to 320. The share or limit depends on
// the slide: 42 % of 1200 would be 504, but the fourth slide gets 540.
TEST(OnboardingSlides, MobileLayoutTable) {
    const auto& slides = OnboardingSlidesState::slides();
    const OnboardingMobileLayout slide1 = OnboardingSlidesState::mobileLayout(slides.at(0), 400, 800);
    EXPECT_DOUBLE_EQ(slide1.overlayHeight, 336);
    EXPECT_FALSE(slide1.compact);
    EXPECT_DOUBLE_EQ(slide1.titleSize, 32);
    EXPECT_DOUBLE_EQ(slide1.paragraphSize, 15);
    const OnboardingMobileLayout compact = OnboardingSlidesState::mobileLayout(slides.at(0), 360, 700);
    EXPECT_TRUE(compact.compact);
    EXPECT_DOUBLE_EQ(compact.gapAfterOverlay, 20);
    EXPECT_DOUBLE_EQ(compact.gapAfterTitle, 12);
    EXPECT_DOUBLE_EQ(compact.paragraphSize, 14);
    EXPECT_DOUBLE_EQ(compact.titleSize, 28);
    EXPECT_DOUBLE_EQ(compact.overlayHeight, 320);  // 294 raised to the minimum
    EXPECT_DOUBLE_EQ(OnboardingSlidesState::mobileLayout(slides.at(3), 400, 1200).overlayHeight, 540);
}

TEST(OnboardingSlides, TheLastSlideRecordsTheEndOnceThenRestarts) {
    int restarts = 0;
    int marks = 0;
    // The first callback records that the tour has ended, the second restarts the app's flow.
    OnboardingSlidesState state({[&] { ++marks; }, [&] { ++restarts; }});
    // Seven steps lead from index 0 to index 7, and reaching the last slide alone must not end the
    // tour.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(finish(state.next()), nullptr);
    }
    EXPECT_TRUE(state.isLast());
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(finish(state.next()), nullptr);
    // The eighth call ended the tour; this ninth one must do nothing, so a second press cannot
    // record or restart again.
    EXPECT_EQ(finish(state.next()), nullptr);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(restarts, 1);
}

// The record comes before the restart, so when it throws the restart is never reached. The
// exception travels out through next(), and the finishing flag has to be cleared on that path too,
// or the button would stay blocked after one failure.
TEST(OnboardingSlides, AFailedRecordStaysOnTheLastSlideWithoutNavigating) {
    int restarts = 0;
    OnboardingSlidesState state({[] { throw std::runtime_error("disk full"); }, [&] { ++restarts; }});
    state.setIndex(7);
    EXPECT_NE(finish(state.next()), nullptr);
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(state.isLast());
    EXPECT_FALSE(state.finishing()) << "another try is possible";
}

// Registers the fake platform before a test body builds its screen and removes it before the fake
// is destroyed, as the default record writes to the platform's preferences.
class OnboardingScreenTest : public EnglishFirst {
protected:
    OnboardingScreenTest() { platform_services::setRegistry(&platform.registry()); }
    ~OnboardingScreenTest() override { platform_services::setRegistry(nullptr); }
    fakes::FakePlatform platform;
};

TEST_F(OnboardingScreenTest, TheDefaultRecordWritesTheFirstStartFlagAndTheFooterFollowsTheSlide) {
    int restarts = 0;
    // The empty first callback selects the built-in record, which is what this test is about; only
    // the restart is replaced.
    OnboardingScreen screen({{}, [&] { ++restarts; }});
    screen.resize(1280, 800);
    screen.show();
    ASSERT_TRUE(screen.wideLayout());
    EXPECT_EQ(screen.backButton(), nullptr);
    screen.mainButton()->activate();
    // Runs the event loop briefly so that the step and the new footer take effect. The back button
    // is looked up afresh each time because it exists only on some slides.
    QTest::qWait(1);
    EXPECT_EQ(screen.state().index(), 1);
    ASSERT_NE(screen.backButton(), nullptr);
    screen.backButton()->activate();
    QTest::qWait(1);
    EXPECT_EQ(screen.state().index(), 0);

    // The state belongs to the screen, so moving it moves the page directly to the last slide
    // without seven presses.
    screen.state().setIndex(7);
    screen.mainButton()->activate();
    // Finishing may take several turns of the event loop. The restart comes last, so once it has
    // been counted the flag must already be written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return restarts == 1; }, 1000));
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("IsFirstTime3")), false);

    screen.resize(500, 800);
    EXPECT_FALSE(screen.wideLayout());
    // The narrow layout has no back button even on the last slide, where the state itself would
    // allow one.
    EXPECT_EQ(screen.backButton(), nullptr);
    EXPECT_EQ(screen.state().index(), 7) << "a resize keeps the slide";
}

// Runs the same slide change twice, with and without motion. Both runs must end in the same state:
// the new index, no effect left on the panes and no page turning. Only the way there differs.
TEST_F(OnboardingScreenTest, ASlideChangeTurnsThePagesAndCrossesThePanesUnlessMotionIsReduced) {
    for (const bool reduced : {false, true}) {
        // The environment is copied and only its motion flag changed, so other settings keep their
        // values. It is set before the screen is built.
        ViewEnvironment environment = DesignContext::instance().environment();
        environment.disableAnimations = reduced;
        DesignContext::instance().setEnvironment(environment);
        OnboardingScreen screen({{}, [] {}});
        screen.resize(1280, 800);
        screen.show();
        QApplication::processEvents();
        EXPECT_FALSE(screen.turningFrom().has_value()) << "the first slide opens still";
        // Looks at direct children only, since the leaving copies lie on the screen itself above
        // the new panes.
        const auto leaving = [&screen] {
            return screen.findChildren<QLabel*>(QStringLiteral("auth_leaving"), Qt::FindDirectChildrenOnly);
        };
        // Searches again at each call because a slide change replaces the dots, and a stored
        // pointer would refer to the deleted ones.
        const auto dots = [&screen] { return screen.findChild<OnboardingDots*>(QStringLiteral("onboarding_dots")); };
        screen.state().setIndex(1);
        // Carries out pending deleteLater calls without running the rest of the event loop.
        // Otherwise the search could return the old dots, and a full turn of the loop could move
        // the animation on before its start is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the old chrome goes
        ASSERT_NE(dots(), nullptr);
        if (reduced) {
            EXPECT_FALSE(screen.turningFrom().has_value());
            EXPECT_TRUE(leaving().isEmpty());
            EXPECT_EQ(dots()->progress(), 1.0);
        } else {
            // turningFrom holds the index of the slide being left, so 0 is a real value here and
            // differs from the empty optional that means no turn is running.
            EXPECT_EQ(screen.turningFrom(), std::optional<int>(0)) << "the first slide slides out";
            EXPECT_EQ(leaving().size(), 2) << "the old text and card fade out over the new ones";
            EXPECT_LT(dots()->progress(), 1.0);
            // The turn, the fading copies and the dots may end at different moments, so the wait
            // asks for all three together and gives up after two seconds.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !screen.turningFrom() && leaving().isEmpty() && dots()->progress() == 1.0; }, 2000));
        }
        EXPECT_EQ(screen.state().index(), 1);
        EXPECT_EQ(screen.findChildren<QGraphicsEffect*>(QStringLiteral("auth_reveal")).size(), 0)
            << "the panes are drawn directly once they are in";
        // A resize across 600 changes the layout without turning a page.
        screen.resize(500, 800);
        EXPECT_FALSE(screen.turningFrom().has_value());
    }
    // The design context is shared by the whole test program, so the defaults are put back for the
    // tests that follow.
    DesignContext::instance().setEnvironment({});
}

TEST_F(OnboardingScreenTest, TheBrandChipHoldsACyanBoltBesideItsNameInBothLayouts) {
    // The theme is global as well; its old value is kept here and restored at the end.
    const bool wasDark = DesignContext::instance().darkMode();
    DesignContext::instance().setDarkMode(false);  // the chip stays dark over the slide in a light theme
    OnboardingScreen screen({{}, [] {}});
    // One screen is taken through both layouts, and the chip is looked up after each resize
    // because the layouts may hold different ones.
    for (const int width : {1280, 500}) {
        screen.resize(width, 800);
        screen.show();
        QApplication::processEvents();
        auto* chip = screen.findChild<QWidget*>(QStringLiteral("onboarding_brand_chip"));
        ASSERT_NE(chip, nullptr) << width;
        const auto* bolt = chip->findChild<QLabel*>(QStringLiteral("onboarding_brand_bolt"));
        ASSERT_NE(bolt, nullptr) << width;
        EXPECT_FALSE(bolt->pixmap().isNull());
        const auto* name = chip->findChild<QLabel*>(QStringLiteral("onboarding_brand"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("ZELTO AI"));
        EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(255, 255, 255, 230));
        // Black at 30 % under its name in either theme, never the light surface.
        const QImage drawn = chip->grab().toImage();
        // Samples a point six pixels in from the right edge at half height. qGray runs from 0 to
        // 255 and ignores alpha, so the limit of 200 rejects a light fill without depending on an
        // exact shade.
        EXPECT_LT(qGray(drawn.pixel(drawn.width() - 6, drawn.height() / 2)), 200) << width;
    }
    DesignContext::instance().setDarkMode(wasDark);
}

// ---- Overlay cards --------------------------------------------------------------------------------

TEST(OverlayCards, TierTable) {
    struct Case {
        double width;
        double height;
        OverlayTier tier;
        double sideMargin;
        double cardRadius;
        double mapHeight;
    };
    // Width decides first: from 460 on the tier is wide, even at a height of 300. Below that,
    // either a width under 390 or a height under 760 makes it compact, so 420 x 759 is compact
    // while 390 x 760 is regular.
    const Case cases[] = {
        {459, 800, OverlayTier::regular, 24, 32, 110}, {460, 800, OverlayTier::wide, 12, 34, 128},
        {460, 300, OverlayTier::wide, 12, 34, 128},    {389, 800, OverlayTier::compact, 18, 24, 92},
        {420, 700, OverlayTier::compact, 18, 24, 92},  {390, 760, OverlayTier::regular, 24, 32, 110},
        {420, 759, OverlayTier::compact, 18, 24, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const OverlayMetrics m = OverlayMetrics::fromSize(c.width, c.height);
        EXPECT_EQ(m.tier, c.tier);
        EXPECT_DOUBLE_EQ(m.sideMargin, c.sideMargin);
        EXPECT_DOUBLE_EQ(m.cardRadius, c.cardRadius);
        EXPECT_DOUBLE_EQ(m.mapHeight, c.mapHeight);
    }
    const OverlayMetrics compact = OverlayMetrics::fromSize(300, 800);
    // The flag icon is one less than the pin icon, 12 - 1 = 11, and its gap follows the same rule
    // with 4 - 1 = 3.
    EXPECT_DOUBLE_EQ(compact.pinIconSize - 1, 11) << "the map's flag icon";
    EXPECT_DOUBLE_EQ(compact.pinGap - 1, 3);
}

// The width is the smallest of the space between the margins, the tier's cap and the card's own
// wish, and never below 0. At 236 the compact margins of 18 leave 200, less than the 320 asked
// for. At 460 the wide margins of 12 leave 436, so both 320 and 330 fit. A width of 30 would leave
// -6 and gives 0.
TEST(OverlayCards, CardWidthFitsTheSpaceLeft) {
    using overlay_cards::safeCardWidth;
    const OverlayMetrics compact = OverlayMetrics::fromSize(236, 800);
    EXPECT_DOUBLE_EQ(safeCardWidth(236 - 2 * compact.sideMargin, compact.cardWidthCap, 320), 200);
    const OverlayMetrics wide = OverlayMetrics::fromSize(460, 800);
    EXPECT_DOUBLE_EQ(safeCardWidth(460 - 2 * wide.sideMargin, wide.cardWidthCap, 320), 320);
    EXPECT_DOUBLE_EQ(safeCardWidth(460 - 2 * wide.sideMargin, wide.cardWidthCap, 330), 330);
    EXPECT_DOUBLE_EQ(safeCardWidth(30 - 2 * compact.sideMargin, compact.cardWidthCap, 320), 0);
    // The third pin lies at 70 % of the map's width and 25 % of its height: 231 of 330 and 27.5 of
    // 110.
    EXPECT_DOUBLE_EQ(overlay_cards::mapPins(330, 110).at(2).x(), 231);
    EXPECT_DOUBLE_EQ(overlay_cards::mapPins(330, 110).at(2).y(), 27.5);
}

// Every icon a card names is drawn as itself, none by a stand-in of the icon set.
TEST(OverlayCards, EveryNamedIconIsDrawnAsItself) {
    // These names are listed by hand, and the loop adds those found in the slides' data, so an
    // icon given to a slide later is checked without touching this list. Repeated names do no
    // harm.
    QStringList names = {QStringLiteral("location_on"),  QStringLiteral("location_pin"),
                         QStringLiteral("map"),          QStringLiteral("flag"),
                         QStringLiteral("flash_on"),     QStringLiteral("auto_awesome"),
                         QStringLiteral("notifications_active"), QStringLiteral("verified"),
                         QStringLiteral("lock_open"),    QStringLiteral("check_circle_outline")};
    for (int slide = 0; slide < 8; ++slide) {
        const OnboardingOverlayData& data = overlay_cards::forSlide(slide);
        // A slide may have no icon of its own, and an empty name is not one to draw.
        if (!data.icon.isEmpty()) {
            names.append(data.icon);
        }
        for (const OverlayStatItem& stat : data.stats) {
            names.append(stat.icon);
        }
    }
    for (const QString& name : names) {
        EXPECT_EQ(overlay_cards::drawableIcon(name), name);
    }
}

TEST(OverlayCards, ContentsAndTheCardThatDrawsThem) {
    EXPECT_TRUE(overlay_cards::forSlide(0).badge == OverlayBadge::none);
    EXPECT_TRUE(overlay_cards::forSlide(3).mapCard);
    EXPECT_FALSE(overlay_cards::forSlide(7).accent.has_value()) << "slide 8 follows the theme";
    EXPECT_EQ(overlay_cards::forSlide(3).stats.size(), 3);

    // The two kinds of card ask for different widths, so at the same size of 460 x 800 the glass
    // card is 320 wide and the map card 330.
    OnboardingOverlayCard glass(overlay_cards::forSlide(1));
    glass.resize(460, 800);
    EXPECT_DOUBLE_EQ(glass.cardRect().width(), 320);
    EXPECT_GT(glass.cardRect().height(), 200);
    OnboardingOverlayCard map(overlay_cards::forSlide(3));
    map.resize(460, 800);
    EXPECT_DOUBLE_EQ(map.cardRect().width(), 330);
    // Narrower than its two margins together, the card shrinks to nothing instead of getting a
    // negative width.
    map.resize(30, 400);
    EXPECT_DOUBLE_EQ(map.cardRect().width(), 0);
    EXPECT_EQ(glass.accessibleName(), QStringLiteral("Earn Up To 100% Commission"));
}

}  // namespace
