// The authentication layout kit: modes by width, the pinned form step, mode tabs and the adaptive sheet.
#include "screens/auth/kit/auth_layout_kit.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QSignalSpy>

namespace {

TEST(AuthLayoutKit, ModesSwitchAtInclusiveWidths) {
    struct Case {
        double width;
        AuthLayoutMode mode;
    };
    for (const Case c : {Case{0, AuthLayoutMode::mobile}, Case{599.9, AuthLayoutMode::mobile},
                         Case{600, AuthLayoutMode::tablet}, Case{1099.5, AuthLayoutMode::tablet},
                         Case{1100, AuthLayoutMode::desktop}, Case{2560, AuthLayoutMode::desktop}}) {
        EXPECT_EQ(AuthResponsive::modeForWidth(c.width), c.mode) << c.width;
    }
    EXPECT_EQ(AuthResponsive::capFor(AuthLayoutMode::tablet, 1440, 1080), 1080);
    EXPECT_EQ(AuthResponsive::capFor(AuthLayoutMode::desktop, 1440, 1080), 1440);
    EXPECT_EQ(AuthResponsive::capFor(AuthLayoutMode::mobile, 1440, 1080), 0) << "mobile is never capped";
}

TEST(AuthLayoutKit, ContentIsCappedByTheWindowsMode) {
    for (const auto& [windowWidth, expected] :
         {std::pair{500, 500}, std::pair{900, 876}, std::pair{1300, 1276}, std::pair{1600, 1440}}) {
        QWidget window;
        auto* child = new QWidget;
        auto* scaffold = new AuthDesktopScaffold(child, nullptr, {}, &window);
        window.resize(windowWidth, 700);
        scaffold->resize(windowWidth, 700);
        window.show();
        QApplication::processEvents();
        // Side padding 12 when wide; capped at 1080 (tablet) or 1440 (desktop).
        EXPECT_EQ(child->width(), expected) << windowWidth;
    }
}

TEST(AuthLayoutKit, FormStepPinsItsActionFromTheThreshold) {
    EXPECT_DOUBLE_EQ(AuthFormStep::pinThreshold(1.0), 228.0);
    EXPECT_FALSE(AuthFormStep::pinsAction(227, 1.0));
    EXPECT_TRUE(AuthFormStep::pinsAction(228, 1.0));
    EXPECT_FALSE(AuthFormStep::pinsAction(228, 1.3)) << "a larger text scale raises the threshold";

    auto* action = new QLabel(QStringLiteral("Go"));
    QWidget window;
    window.resize(400, 700);
    auto& step =
        *new AuthFormStep(QStringLiteral("entry"), new QLabel(QStringLiteral("body")), action, &window);
    window.show();
    // The live threshold reads the app's text scale.
    const int threshold =
        static_cast<int>(std::ceil(AuthFormStep::pinThreshold(design::context().textScale())));
    step.setGeometry(0, 0, 400, threshold - 1);
    QApplication::processEvents();
    EXPECT_FALSE(step.actionPinned()) << step.height();
    step.setGeometry(0, 0, 400, threshold);
    EXPECT_TRUE(step.actionPinned());
    EXPECT_TRUE(action->isVisibleTo(&step)) << "the action survives moving between the two arrangements";
}

// A form taller than the room above its whole action keeps only the primary button pinned; its links
// and notes scroll under the form, so the fields stay in view (Arabic sign-in at 1280 × 720).
TEST(AuthLayoutKit, FormStepPinsOnlyItsPrimaryActionWhenTheFormWouldNotFitAboveTheWhole) {
    using auth_form_fit::Arrangement;
    struct Case {
        double available;
        int body;
        int secondary;
        Arrangement expected;
    };
    // Fixed parts: 20 under the body, 12 above, between and below the action's parts, a 60-high button.
    for (const Case c : {Case{550, 300, 100, Arrangement::pinAll}, Case{550, 334, 100, Arrangement::pinAll},
                         Case{550, 335, 100, Arrangement::pinPrimary}, Case{550, 470, 160, Arrangement::pinPrimary},
                         Case{550, 900, 0, Arrangement::pinAll}, Case{227, 10, 10, Arrangement::scrollAll},
                         Case{228, 10, 10, Arrangement::pinAll}, Case{900, 470, 160, Arrangement::pinAll}}) {
        EXPECT_EQ(auth_form_fit::arrange(c.available, 1.0, c.body, 60, c.secondary), c.expected)
            << c.available << " " << c.body << " " << c.secondary;
    }

    QWidget window;
    window.resize(400, 700);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* tall = new QLabel(QStringLiteral("form"));
    tall->setMinimumHeight(300);
    column->addWidget(tall);
    auto* field = new QLineEdit(body);
    column->addWidget(field);
    auto* secondary = new QLabel(QStringLiteral("links"));
    secondary->setMinimumHeight(120);
    auto* button = new QLabel(QStringLiteral("Go"));
    auto& step = *new AuthFormStep(QStringLiteral("entry"), body, button, &window, secondary);
    window.show();
    step.setGeometry(0, 0, 400, 700);
    QApplication::processEvents();
    EXPECT_EQ(step.arrangement(), Arrangement::pinAll);
    step.setGeometry(0, 0, 400, 420);
    QApplication::processEvents();
    EXPECT_EQ(step.arrangement(), Arrangement::pinPrimary);
    EXPECT_FALSE(body->parentWidget()->isAncestorOf(button)) << "the button stays pinned";
    EXPECT_TRUE(body->parentWidget()->isAncestorOf(secondary)) << "the links scroll with the form";
    // Focusing the field below the fold scrolls it into view, the button still pinned under it.
    field->setFocus();
    QApplication::processEvents();
    const QRect inStep(field->mapTo(&step, QPoint()), field->size());
    EXPECT_TRUE(QRect(QPoint(), step.size()).contains(inStep)) << inStep.y() << " in " << step.height();
    EXPECT_LE(inStep.bottom(), button->mapTo(&step, QPoint()).y());
}

TEST(AuthLayoutKit, SplitStretchesAreRoundedPercentages) {
    EXPECT_EQ(AuthSplitLayout::stretchOf(1.05), 105);
    EXPECT_EQ(AuthSplitLayout::stretchOf(0.95), 95);
    EXPECT_EQ(AuthSplitLayout::stretchOf(0.98), 98);
    EXPECT_EQ(AuthSplitLayout::stretchOf(1.0), 100);
}

TEST(AuthLayoutKit, TabKeysStepWrapMirrorAndJump) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int current;
        bool rtl;
        bool enabled;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 2, false, true, 0},  // last → first
        {Qt::Key_Left, Qt::NoModifier, 0, false, true, 2},   // first → last
        {Qt::Key_Right, Qt::NoModifier, 0, true, true, 2},   // Arabic: right moves back
        {Qt::Key_Left, Qt::NoModifier, 0, true, true, 1},
        {Qt::Key_End, Qt::NoModifier, 0, false, true, 2},
        {Qt::Key_Home, Qt::NoModifier, 2, true, true, 0},
        {Qt::Key_Right, Qt::ShiftModifier, 0, false, true, std::nullopt},
        {Qt::Key_Right, Qt::ControlModifier, 0, false, true, std::nullopt},
        {Qt::Key_Right, Qt::NoModifier, 0, false, false, std::nullopt},  // disabled while a request runs
        {Qt::Key_A, Qt::NoModifier, 0, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(auth_tabs::moveFor(c.key, c.modifiers, c.current, 3, c.rtl, c.enabled), c.expected)
            << c.key << " from " << c.current << (c.rtl ? " rtl" : " ltr");
    }
}

TEST(AuthLayoutKit, TabsFollowFocusAndIgnoreInputWhileDisabled) {
    AuthModeTabs tabs({QStringLiteral("Phone"), QStringLiteral("Email OTP"), QStringLiteral("Password")});
    tabs.show();
    QSignalSpy changed(&tabs, &AuthModeTabs::changed);
    tabs.setSelectedIndex(2);
    tabs.tab(2)->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(tabs.tab(2), &right);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);
    EXPECT_EQ(tabs.tab(2)->accessibleName(), QStringLiteral("Password"));

    tabs.setTabsEnabled(false);
    QApplication::sendEvent(tabs.tab(0), &right);
    QTest::mouseClick(tabs.tab(1), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1) << "neither keys nor taps act while disabled";
}

TEST(AuthLayoutKit, PrimaryButtonDrawsItsRingWhileFocusedAndIsDisabledWithoutAction) {
    QWidget window;
    auto* button = new AuthPrimaryButton(QStringLiteral("Next"), &window);
    window.show();
    EXPECT_FALSE(button->isUsable());
    int runs = 0;
    button->setAction([&runs] { ++runs; });
    EXPECT_TRUE(button->isUsable());
    button->button()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(button->hasFocusRing());
    button->button()->clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(button->hasFocusRing());
    button->button()->activate();
    EXPECT_EQ(runs, 1);
}

TEST(AuthLayoutKit, AdaptiveSheetIsABottomSheetBelow600AndADialogFrom600) {
    for (const int width : {599, 600}) {
        QWidget window;
        window.resize(width, 800);
        window.show();
        QVariant closed;
        auto future = showAuthAdaptiveSheet(&window, [](const AuthSheetClose& close) {
            auto* content = new QLabel(QStringLiteral("Support"));
            content->setObjectName(QStringLiteral("sheet_content"));
            QMetaObject::invokeMethod(
                content, [close] { close(QStringLiteral("picked")); }, Qt::QueuedConnection);
            return content;
        });
        const bool sheet = !window.findChildren<ZeltoBottomSheet*>().isEmpty();
        EXPECT_EQ(sheet, width < 600) << width;
        QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 3000);
        EXPECT_EQ(future.result().toString(), QStringLiteral("picked")) << width;
    }
}

TEST(AuthLayoutKit, FeatureRailGapsFollowTheWidthClassAndEndWithWhatItHolds) {
    struct Case {
        int windowWidth;
        bool chips;
        bool footer;
        QList<int> gaps;
    };
    const Case cases[] = {
        {1280, false, false, {24, 18}},  // ends after the description, no trailing gaps
        {1280, true, true, {24, 18, 24, 28}},
        {599, true, true, {18, 14, 18, 20}},
        {599, false, true, {18, 14, 20}},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.windowWidth, 720);
        AuthFeatureRail::Content content;
        content.eyebrow = QStringLiteral("ZELTO ACCESS");
        content.title = QStringLiteral("Secure access for every broker workflow.");
        content.description = QStringLiteral("Sign in from the same desktop-ready experience.");
        if (c.chips) {
            content.highlights = {new AuthHighlightChip(QStringLiteral("lock"), QStringLiteral("Safer"))};
        }
        if (c.footer) {
            content.footer = new QLabel(QStringLiteral("Need help?"));
        }
        auto* rail = new AuthFeatureRail(content, &window);
        rail->restyle();
        EXPECT_EQ(rail->gaps(), c.gaps) << c.windowWidth;
        const double textScale = DesignContext::instance().textScale();
        EXPECT_EQ(rail->titleLabel()->font().pixelSize(), qRound((c.windowWidth >= 600 ? 50 : 36) * textScale));
    }
}

TEST(AuthLayoutKit, RailTextLinesSitTheirLineHeightApart) {
    AuthRailText title(QStringLiteral("Secure access for every broker workflow."), 1.02);
    QFont font = title.font();
    font.setPixelSize(50);
    title.setFont(font);
    EXPECT_DOUBLE_EQ(title.lineBox(), 51.0);
    const int oneLine = title.heightForWidth(4000);
    ASSERT_EQ(title.lineCount(4000), 1);
    const int width = 420;
    const int lines = title.lineCount(width);
    ASSERT_GE(lines, 2);
    // Each further line adds exactly its line box: the font's own spacing (about 1.2) plays no part.
    EXPECT_NEAR(title.heightForWidth(width) - oneLine, (lines - 1) * 51.0, 1.0);
    title.setLineHeight(1.5);
    EXPECT_NEAR(title.heightForWidth(width) - title.heightForWidth(4000), (lines - 1) * 75.0, 1.0);
    EXPECT_EQ(title.inkTop(), 0) << "a line box taller than the font's own holds its letters";
}

TEST(AuthLayoutKit, RailAndChipsTakeTheNewThemesColours) {
    DesignContext& context = DesignContext::instance();
    const bool wasDark = context.darkMode();
    QWidget window;
    window.resize(1280, 720);
    AuthFeatureRail::Content content;
    content.eyebrow = QStringLiteral("ZELTO ACCESS");
    content.title = QStringLiteral("Title");
    content.description = QStringLiteral("Description");
    auto* chip = new AuthHighlightChip(QStringLiteral("lock"), QStringLiteral("Safer"));
    content.highlights = {chip};
    new AuthFeatureRail(content, &window);
    const auto chipText = [chip] {
        for (auto* label : chip->findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Safer")) {
                return label->palette().color(QPalette::WindowText);
            }
        }
        return QColor();
    };
    const auto eyebrow = [&window] {
        return window.findChild<QLabel*>(QStringLiteral("auth_rail_eyebrow"))->palette().color(QPalette::WindowText);
    };
    const QColor chipBefore = chipText();
    const QColor eyebrowBefore = eyebrow();
    context.setDarkMode(!wasDark);
    EXPECT_NE(chipText(), chipBefore);
    EXPECT_NE(eyebrow(), eyebrowBefore);
    EXPECT_EQ(eyebrow().rgb(), design::theme().scheme.onSurface.rgb());
    context.setDarkMode(wasDark);
}

}  // namespace
