// The controls offscreen: roles and names for assistive technology, and the behaviour their widgets own.
#include "components/add_item_dialogs.h"
#include "components/appearance/appearance_dialog.h"
#include "components/date_range/date_range_picker.h"
#include "components/price_widget.h"
#include "kivo/content/content_blocks.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/glass_scaffold.h"
#include "platform/platform_services.h"
#include "probes/contrast_probe.h"
#include "screens/splash/signal_loader/signal_loader.h"
#include "kivo/controls/icon_button.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/keyboard_host.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/modal_layer.h"
#include "ui/controls/page_identity.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPromise>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

void settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
    }
}

struct Accessible {
    QAccessible::Role role;
    QString name;
};

Accessible accessibleOf(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (iface == nullptr) {
        return {QAccessible::NoRole, {}};
    }
    return {iface->role(), iface->text(QAccessible::Name)};
}

// A fresh glass appearance for each test, with a private controller the design context follows.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A liquid dialog gives the application the palette of the theme it opens in (labels under a
        // style sheet read theirs from it), and no presentation host is here to keep it in step.
        applicationPalette = QApplication::palette();
        platform_services::setRegistry(&platform.registry());
        controller.initialize();
        DesignContext::instance().follow(&controller);
        DesignContext::instance().setEnvironment({});
        DesignContext::instance().setDarkMode(true);
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }
    void TearDown() override {
        DesignContext::instance().setEnvironment({});
        DesignContext::instance().follow(&zeltoAppearanceController());
        platform_services::setRegistry(nullptr);
        QApplication::setPalette(applicationPalette);
    }
    void chooseGlass() {
        controller.setPreference(ZeltoAppearancePreference::glass);
        settle();
    }

    fakes::FakePlatform platform;
    ZeltoAppearanceController controller;
    QPalette applicationPalette;
};

}  // namespace

TEST_F(WidgetTest, EveryControlExposesItsRoleAndName) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* button = new ZeltoLiquidButton(QStringLiteral("Continue"));
    button->setSyncAction([] {});
    auto* back = new ZeltoBackButton(36);
    auto* tonal = new KivoButton(QStringLiteral("Reset appearance"), QStringLiteral("restart_alt"));
    auto* row = new KivoListRow(QStringLiteral("Light Mode"));
    row->setChoice(true, true);
    auto* toggle = new KivoSwitchRow(QStringLiteral("Reduce effects"), QString(), QStringLiteral("speed"));
    toggle->setValue(true);
    auto* slider = new KivoSliderRow(QStringLiteral("Blur strength"), 0, 32, 16, [](double v) { return QString::number(qRound(v)); });
    slider->setShownValue(22);
    auto* field = new GlassTextField(QStringLiteral("E-mail"), QStringLiteral("name@example.com"));
    auto* tile = new GlassAppBarActionTile({QStringLiteral("refresh"), [] {}, QStringLiteral("Reload")}, 20);
    auto* identity = new ZeltoPageIdentity(QStringLiteral("Deals"));
    auto* loader = new KivoLoader(18);
    auto* skeleton = new ShimmerWidget(20.0, 100.0);
    auto* placeholder = placeHolderWidget(40.0, 40.0);
    for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(back), static_cast<QWidget*>(tonal),
                       static_cast<QWidget*>(row), static_cast<QWidget*>(toggle), static_cast<QWidget*>(slider),
                       static_cast<QWidget*>(field), static_cast<QWidget*>(tile), static_cast<QWidget*>(identity),
                       static_cast<QWidget*>(loader), static_cast<QWidget*>(skeleton), placeholder}) {
        layout->addWidget(w);
    }
    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    };
    const Case cases[] = {
        {button, QAccessible::Button, QStringLiteral("Continue")},
        {back, QAccessible::Button, QStringLiteral("Back")},
        {tonal, QAccessible::Button, QStringLiteral("Reset appearance")},
        {row, QAccessible::RadioButton, QStringLiteral("Light Mode")},
        {toggle, QAccessible::CheckBox, QStringLiteral("Reduce effects")},
        {slider->slider(), QAccessible::Slider, QStringLiteral("Blur strength")},
        {field->lineEdit(), QAccessible::EditableText, QStringLiteral("E-mail")},
        {tile, QAccessible::Button, QStringLiteral("Reload")},
        {identity, QAccessible::Heading, QStringLiteral("ZELTO, DEALS")},
        {loader, QAccessible::Animation, QStringLiteral("Loading")},
        {skeleton, QAccessible::Animation, QStringLiteral("Loading")},
        {placeholder, QAccessible::Graphic, QStringLiteral("Image")},
    };
    for (const Case& c : cases) {
        const Accessible a = accessibleOf(c.widget);
        EXPECT_EQ(a.role, c.role) << c.name.toStdString();
        EXPECT_EQ(a.name, c.name);
    }
    QAccessibleInterface* toggleIface = QAccessible::queryAccessibleInterface(toggle);
    EXPECT_TRUE(toggleIface->state().checked);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(slider->slider())->text(QAccessible::Value),
              QStringLiteral("Blur strength: 22"));
}

TEST_F(WidgetTest, ControlsNameTheirOwnPartsInArabic) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    QWidget root;
    root.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&root);
    auto* back = new ZeltoBackButton(36);
    auto* loader = new KivoLoader(18);
    auto* skeleton = new ShimmerWidget(20.0, 100.0);
    auto* placeholder = placeHolderWidget(40.0, 40.0);
    GlobalGlassAppBar::Options options;
    options.title = QStringLiteral("CRM");
    options.onReload = [] {};
    auto* bar = new GlobalGlassAppBar(options);
    auto* picker = new CustomDateRangePicker(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                             QDateTime(QDate(2100, 1, 1), QTime(0, 0)), std::nullopt, std::nullopt,
                                             nullptr, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(back), static_cast<QWidget*>(loader), static_cast<QWidget*>(skeleton),
                       placeholder, static_cast<QWidget*>(bar), static_cast<QWidget*>(picker)}) {
        layout->addWidget(w);
    }
    auto named = [&root](QAccessible::Role role, const QString& name) {
        for (QWidget* w : root.findChildren<QWidget*>()) {
            const Accessible a = accessibleOf(w);
            if (a.role == role && a.name == name) {
                return true;
            }
        }
        return false;
    };
    const std::pair<QAccessible::Role, QString> cases[] = {
        {QAccessible::Button, QStringLiteral("رجوع")},
        {QAccessible::Animation, QStringLiteral("جارٍ التحميل")},
        {QAccessible::Graphic, QStringLiteral("صورة")},
        {QAccessible::Button, QStringLiteral("إعادة تحميل")},
        // The date-range picker's texts are English in both languages.
        {QAccessible::Button, QStringLiteral("Cancel")},
        {QAccessible::Button, QStringLiteral("Apply")},
        {QAccessible::StaticText, QStringLiteral("From")},
        {QAccessible::StaticText, QStringLiteral("To")},
    };
    for (const auto& [role, name] : cases) {
        EXPECT_TRUE(named(role, name)) << name.toStdString();
    }
    EXPECT_EQ(accessibleOf(picker->calendar()).name, QStringLiteral("التقويم"));
}

TEST_F(WidgetTest, ComponentsExposeTheirControlsByName) {
    ZeltoSignalController signal;
    signal.error();
    ZeltoSignalLoader failed(&signal, ZeltoSignalTheme::dark, ZeltoSignalLanguage::english, [] {});
    QStringList names;
    for (QWidget* w : failed.findChildren<QWidget*>()) {
        const Accessible a = accessibleOf(w);
        if (a.role == QAccessible::Button || a.role == QAccessible::ProgressBar) {
            names << a.name;
        }
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Try again")));
    EXPECT_TRUE(names.contains(QStringLiteral("ZELTO loading")));
    AddItemComponent skill(AddItemComponent::Kind::skill);
    EXPECT_EQ(accessibleOf(skill.field()->lineEdit()).name, QStringLiteral("Essential Skills"));
    bool hasSave = false;
    for (auto* b : skill.findChildren<ZeltoLiquidButton*>()) {
        hasSave = hasSave || accessibleOf(b).name == QStringLiteral("Save");
    }
    EXPECT_TRUE(hasSave);
}

TEST_F(WidgetTest, ZeltoSurfaceIsGlassOnlyForAllowedRolesAndNestedGlassDoesNotBlur) {
    ZeltoSurface outer(ZeltoSurfaceRole::overview);
    EXPECT_FALSE(outer.glassOn()) << "solid until glass is chosen on the desktop";
    chooseGlass();
    EXPECT_TRUE(outer.glassOn());
    ZeltoSurface input(ZeltoSurfaceRole::input);
    EXPECT_FALSE(input.glassOn());
    auto* inner = new KivoLiquidSurface(KivoGlassRole::content, &outer);
    EXPECT_EQ(inner->depth(), 1);
    EXPECT_EQ(inner->blurSigma(), 0.0);
    controller.setReduceTransparency(true);
    settle();
    EXPECT_FALSE(outer.glassOn());
    EXPECT_EQ(outer.fillColor().alphaF(), 1.0f);
}

TEST_F(WidgetTest, HighContrastTurnsGlassOffAndUsesTheStrongRim) {
    chooseGlass();
    KivoLiquidSurface surface(KivoGlassRole::chrome);
    EXPECT_TRUE(surface.glassOn());
    ViewEnvironment env;
    env.highContrast = true;
    DesignContext::instance().setEnvironment(env);
    EXPECT_FALSE(surface.glassOn());
    EXPECT_EQ(surface.rimSpec().rimColor, design::palette().outlineStrong);
}

TEST_F(WidgetTest, LiquidContainerTurnsGlassByItsDecorationAndSize) {
    BoxDecoration white;
    white.color = QColor(Qt::white);
    white.radius = BorderRadiusSpec{CornerRadii::all(16)};
    ZeltoLiquidContainer control(white);
    control.setBoxSize(std::nullopt, 40.0);
    EXPECT_TRUE(control.drawsLiquid());
    EXPECT_EQ(control.role(), KivoGlassRole::control);
    EXPECT_EQ(control.radii(), CornerRadii::all(20));
    ZeltoLiquidContainer narrow(white);
    narrow.setBoxSize(30.0, std::nullopt);
    EXPECT_FALSE(narrow.drawsLiquid());
    BoxDecoration transparent = white;
    transparent.color = QColor(Qt::transparent);
    EXPECT_FALSE(ZeltoLiquidContainer(transparent).drawsLiquid());
}

TEST_F(WidgetTest, LiquidButtonRunsItsActionOnceWhileBusy) {
    ZeltoLiquidButton button(QStringLiteral("Save"));
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    int starts = 0;
    button.setAction([&, promise] {
        ++starts;
        return promise->future();
    });
    button.activate();
    button.activate();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(button.isBusy());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&button)->state().disabled == false);
    // Busy is disabled to the eye too: the inset fill and the disabled text, the loader beside it.
    const auto fill = [&button] {
        button.resize(160, 52);
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixelColor(10, 26);
    };
    const KivoPalette& palette = design::palette();
    EXPECT_EQ(button.labelColor(), palette.textDisabled);
    EXPECT_EQ(fill().rgb(), palette.surfaceInset.rgb());
    promise->finish();
    settle();
    EXPECT_FALSE(button.isBusy());
    EXPECT_EQ(fill().rgb(), palette.primary.rgb());
    button.activate();
    EXPECT_EQ(starts, 2);
}

TEST_F(WidgetTest, LiquidButtonKeepsTheNameItsOwnerGaveItThroughStateChanges) {
    ZeltoLiquidButton labelled(QStringLiteral("Save"));
    labelled.setLabel(QStringLiteral("Saved"));
    EXPECT_EQ(labelled.accessibleName(), QStringLiteral("Saved")) << "unnamed: the label";

    ZeltoLiquidButton named(QStringLiteral("Copy"));
    named.setAccessibleName(QStringLiteral("Meeting ID"));
    named.setSyncAction([] {});
    named.setButtonEnabled(false);
    named.setButtonEnabled(true);
    named.setRequestedHeight(38);
    named.setLabel(QStringLiteral("Copied"));
    named.activate();
    settle();
    EXPECT_EQ(named.accessibleName(), QStringLiteral("Meeting ID"));
}

TEST_F(WidgetTest, GlassFieldOutlineFollowsFocusAndError) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new GlassTextField(QStringLiteral("Phone"), QString());
    layout->addWidget(field);
    window.show();
    field->lineEdit()->setFocus();
    settle();
    EXPECT_EQ(field->currentBorder()->side, design::theme().scheme.primary);
    field->lineEdit()->clearFocus();
    EXPECT_EQ(field->currentBorder()->side, design::theme().scheme.outline);
    field->setError(QStringLiteral("Invalid"));
    EXPECT_EQ(field->currentBorder()->side, GlassFormStyle::borderError());
    field->setEnabled(false);
    EXPECT_FALSE(field->currentBorder());
}

// A suffix stands inside the box at its end: the typed text keeps clear of it, on the end side of the
// language; without one the text reaches the box's end.
TEST_F(WidgetTest, GlassFieldSuffixKeepsTheTypedTextClearOfIt) {
    GlassTextField field(QStringLiteral("Minimum"), QStringLiteral("Any"));
    EXPECT_EQ(field.lineEdit()->textMargins().right(), 0);
    field.setSuffix(QStringLiteral("AED"));
    const int room = field.lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("AED"));
    EXPECT_GT(field.lineEdit()->textMargins().right(), room);
    EXPECT_EQ(field.lineEdit()->textMargins().left(), 0);
    field.setSuffix(QString());
    EXPECT_EQ(field.lineEdit()->textMargins().right(), 0);
}

TEST_F(WidgetTest, SignalLoaderTicksOnTheClockAndStopsWhenFailedOrMotionIsReduced) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    ZeltoSignalController signal;
    ZeltoSignalLoader loader(&signal, ZeltoSignalTheme::dark, ZeltoSignalLanguage::english, [] {});
    loader.resize(800, 700);
    loader.show();
    settle();
    EXPECT_TRUE(loader.isTicking());
    clock.advance(std::chrono::milliseconds(2450));
    EXPECT_NEAR(loader.phase(), 0.5, 0.01);
    EXPECT_FALSE(loader.showsRetry());
    signal.error(QStringLiteral("No connection"));
    EXPECT_FALSE(loader.isTicking());
    EXPECT_TRUE(loader.showsRetry());
    EXPECT_EQ(loader.statusText(), QStringLiteral("No connection"));
    signal.reset();
    EXPECT_TRUE(loader.isTicking());
    // A welcome over the loader waits on the user: the loader rests behind it, and goes on after it.
    signal.setAwaitsUser(true);
    EXPECT_FALSE(loader.isTicking());
    signal.setAwaitsUser(false);
    EXPECT_TRUE(loader.isTicking());
    controller.setReduceEffects(true);
    settle();
    EXPECT_FALSE(loader.isTicking());
    EXPECT_EQ(loader.phase(), 0.25);
}

// A new status text fades in over the old one in 220 ms; while motion is reduced it is there at once.
TEST_F(WidgetTest, SignalLoaderStatusCrossFadesOverAFifthOfASecond) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    ZeltoSignalController signal;
    ZeltoSignalLoader loader(&signal, ZeltoSignalTheme::dark, ZeltoSignalLanguage::english, [] {});
    loader.resize(800, 700);
    loader.show();
    settle();
    signal.setStage(ZeltoSignalStage::workspace);
    EXPECT_EQ(loader.statusText(), QStringLiteral("Preparing your workspace…"));
    EXPECT_TRUE(loader.statusFading());
    clock.advance(std::chrono::milliseconds(230));
    EXPECT_FALSE(loader.statusFading());
    controller.setReduceEffects(true);
    settle();
    signal.setStage(ZeltoSignalStage::tools);
    EXPECT_FALSE(loader.statusFading());
}

// After a failure "Try again" and the splash's "Continue" text button read at 4.5:1 on both grounds.
TEST_F(WidgetTest, SignalLoaderActionsAreReadableOnTheDarkAndTheLightGround) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    for (const ZeltoSignalTheme theme : {ZeltoSignalTheme::dark, ZeltoSignalTheme::light}) {
        DesignContext::instance().setDarkMode(theme == ZeltoSignalTheme::dark);
        settle();
        ZeltoSignalController signal;
        int retries = 0;
        auto* next = new KivoTextButton(QStringLiteral("Continue"));
        ZeltoSignalLoader loader(&signal, theme, ZeltoSignalLanguage::english, [&retries] { ++retries; }, next);
        loader.resize(1280, 720);
        loader.show();
        signal.error(QString());
        settle();
        // The status line's cross-fade over, so that what is judged is the text at rest.
        clock.advance(std::chrono::milliseconds(300));
        settle();
        ASSERT_FALSE(loader.statusFading());
        ASSERT_TRUE(loader.showsRetry());
        EXPECT_TRUE(next->isVisibleTo(&loader));
        const contrast_probe::ContrastReport report = contrast_probe::judgeContrast(&loader, loader.grab().toImage());
        EXPECT_GE(report.judged, 3);
        for (const contrast_probe::ContrastFault& fault : report.faults) {
            ADD_FAILURE() << fault.text.toStdString() << " at " << fault.ratio;
        }
        auto* retry = loader.findChild<TapControl*>(QStringLiteral("signal_retry"));
        ASSERT_NE(retry, nullptr);
        retry->activate();
        EXPECT_EQ(retries, 1);
    }
    // In Arabic the loader says its own "Try again" and "In progress", not the app's shared copy.
    ZeltoSignalController signal;
    ZeltoSignalLoader arabic(&signal, ZeltoSignalTheme::dark, ZeltoSignalLanguage::arabic, [] {});
    signal.error(QString());
    auto* retry = arabic.findChild<TapControl*>(QStringLiteral("signal_retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->accessibleName(), QStringLiteral("إعادة المحاولة"));
}

// The skeleton's clear band sweeps from left to right in both reading directions: a quarter of the way
// past its middle start (x = 2w·p − w/2) it lies over the left quarter of the shape.
TEST_F(WidgetTest, SkeletonBandSweepsLeftToRightInBothDirections) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        ManualClock clock;
        ScopedClockOverride overrideClock(clock);
        ShimmerWidget skeleton(20.0, 100.0);
        skeleton.setLayoutDirection(direction);
        skeleton.show();
        clock.advance(std::chrono::milliseconds(375));
        ASSERT_NEAR(skeleton.percent(), 0.375, 0.02);
        QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        skeleton.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_LT(image.pixelColor(25, 10).alpha() + 20, image.pixelColor(75, 10).alpha())
            << "the band lies over the left quarter; direction " << direction;
    }
}

// In the background the sweep stands still, and goes on when the app comes back.
TEST_F(WidgetTest, SkeletonSweepPausesWhileTheAppIsAway) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    ShimmerWidget skeleton(20.0, 100.0);
    skeleton.show();
    ASSERT_TRUE(skeleton.isSweeping());
    ViewEnvironment away = DesignContext::instance().environment();
    away.appResumed = false;
    DesignContext::instance().setEnvironment(away);
    EXPECT_FALSE(skeleton.isSweeping());
    const double frozen = skeleton.percent();
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(skeleton.percent(), frozen);
    away.appResumed = true;
    DesignContext::instance().setEnvironment(away);
    EXPECT_TRUE(skeleton.isSweeping());
}

// A skeleton given no width is as wide as a column that stretches it, and takes nothing in a row whose
// other child wants the room; a given width holds in both.
TEST_F(WidgetTest, SkeletonWithoutWidthTakesTheColumnsWidthAndNothingElsewhere) {
    struct Case {
        std::optional<double> width;
        bool column;
        int expected;
    };
    for (const Case& c : {Case{std::nullopt, true, 300}, Case{std::nullopt, false, 0}, Case{80.0, true, 80},
                          Case{80.0, false, 80}}) {
        QWidget root;
        root.resize(300, 200);
        QBoxLayout* layout = c.column ? static_cast<QBoxLayout*>(new QVBoxLayout(&root))
                                      : static_cast<QBoxLayout*>(new QHBoxLayout(&root));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* skeleton = new ShimmerWidget(20.0, c.width);
        layout->addWidget(skeleton);
        auto* other = new QWidget();
        other->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(other);
        root.show();
        settle();
        EXPECT_EQ(skeleton->width(), c.expected) << "column " << c.column << ", width given " << c.width.has_value();
        EXPECT_EQ(skeleton->height(), 20);
    }
}

// The title's lines are 1.4 times its size and it takes at most two of them, at either size: the height
// is room for the end state (54 + lines at 13) or the start state (8 + lines at 26).
TEST_F(WidgetTest, PageIdentityTitleTakesAtMostTwoLinesOfOnePointFourTimesItsSize) {
    ZeltoPageIdentity shortTitle(QStringLiteral("Deals"));
    ZeltoPageIdentity longTitle(QString(QStringLiteral("Exclusive projects and curated picks ")).repeated(4));
    const double line = qRound(13 * DesignContext::instance().textScale()) * 1.4;
    EXPECT_EQ(shortTitle.heightForWidth(300), int(std::ceil(54 + line)));
    EXPECT_EQ(longTitle.heightForWidth(300), int(std::ceil(54 + 2 * line))) << "two lines at most";
}

TEST_F(WidgetTest, PageIdentityShowsItsEndStateAtOnceWithoutMotionAndPlaysOtherwise) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    ZeltoPageIdentity identity(QStringLiteral("Deals"));
    identity.show();
    settle();
    clock.advance(std::chrono::milliseconds(1200));
    EXPECT_EQ(identity.animationValue(), 1.0);
    identity.setTitle(QStringLiteral("Exclusive"));
    EXPECT_EQ(identity.animationValue(), 0.0);
    ViewEnvironment env;
    env.accessibleNavigation = true;
    DesignContext::instance().setEnvironment(env);
    EXPECT_EQ(identity.animationValue(), 1.0);
}

TEST_F(WidgetTest, KeyboardHostMovesBetweenWritableFieldsAndShowsItsBarOnlyWithAKeyboard) {
    auto* form = new QWidget();
    auto* layout = new QVBoxLayout(form);
    auto* first = new QLineEdit();
    auto* readOnly = new QLineEdit();
    readOnly->setReadOnly(true);
    auto* last = new QLineEdit();
    layout->addWidget(first);
    layout->addWidget(readOnly);
    layout->addWidget(last);
    ZeltoKeyboardHost host(form);
    host.resize(400, 400);
    host.show();
    host.activateWindow();
    first->setFocus();
    settle();
    EXPECT_FALSE(host.barVisible()) << "no on-screen keyboard on the desktop";
    ViewEnvironment env;
    env.keyboardInset = 250;
    DesignContext::instance().setEnvironment(env);
    settle();
    EXPECT_TRUE(host.barVisible());
    EXPECT_FALSE(host.previousButton()->isEnabled());
    EXPECT_TRUE(host.nextButton()->isEnabled());
    EXPECT_EQ(accessibleOf(host.nextButton()).name, QStringLiteral("Next field"));
    // The bar over the keyboard, written to ZELTO_TEST_PICTURES when it names a folder.
    if (const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES"); !pictures.isEmpty()) {
        host.grab().save(pictures + QStringLiteral("/keyboard-bar-en-dark.png"));
    }
    EXPECT_TRUE(keyboard_host::moveField(true));
    EXPECT_EQ(QApplication::focusWidget(), last) << "the read-only field is skipped";
    EXPECT_FALSE(keyboard_host::moveField(true));
    EXPECT_EQ(QApplication::focusWidget(), last);
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(accessibleOf(host.nextButton()).name, QStringLiteral("الحقل التالي"));
}

TEST_F(WidgetTest, AppearanceDialogStateStoresTheColourModeAndFollowsTheController) {
    bool dark = true;
    AppearanceDialogState state(controller, {[&](bool value) { dark = value; }, [] { return false; }});
    EXPECT_EQ(state.selectedColorMode(), 1);
    state.selectColorMode(0);
    EXPECT_FALSE(dark);
    EXPECT_EQ(platform.preferences().getInt(QString::fromLatin1(AppearanceDialogState::kThemeModeKey)), 0);
    state.selectColorMode(2);
    EXPECT_FALSE(dark) << "the desktop is light";
    platform.preferences().failWrites();
    state.selectColorMode(1);
    EXPECT_EQ(state.selectedColorMode(), 2);
    EXPECT_EQ(state.errorMessage(), QStringLiteral("Could not save appearance. Try again."));
    EXPECT_FALSE(state.busy());
}

TEST_F(WidgetTest, RemovingGlassEffectOffClearsReductionsAndChoosesGlass) {
    AppearanceDialogState state(controller, {[](bool) {}, [] { return false; }});
    controller.setReduceTransparency(true);
    controller.setReduceEffects(true);
    QFuture<void> done = state.setRemoveGlass(false);
    while (!done.isFinished()) {
        QApplication::processEvents();
    }
    settle();
    const ZeltoAppearanceData data = controller.data();
    EXPECT_FALSE(data.reduceTransparency);
    EXPECT_FALSE(data.reduceEffects);
    EXPECT_EQ(data.appearance, ZeltoResolvedAppearance::glass);
    EXPECT_TRUE(AppearanceDialogState::glassControlsEnabled(data, false));
    EXPECT_FALSE(AppearanceDialogState::glassControlsEnabled(data, true));
}

TEST_F(WidgetTest, AppearanceDialogLabelsAndDraggedValues) {
    AppearanceDialogState state(controller, {[](bool) {}, [] { return false; }});
    EXPECT_EQ(AppearanceDialogState::tintLabel(0.65), QStringLiteral("65%"));
    EXPECT_EQ(AppearanceDialogState::blurLabel(21.6), QStringLiteral("22"));
    EXPECT_EQ(AppearanceDialogState::textScaleLabel(1.125), QStringLiteral("113%"));
    state.dragBlur(12);
    EXPECT_EQ(state.shownBlur(), 12);
    QFuture<void> saved = state.releaseBlur(12);
    while (!saved.isFinished()) {
        QApplication::processEvents();
    }
    settle();
    EXPECT_EQ(controller.data().blur, 12);
    EXPECT_EQ(state.shownBlur(), 12);
}

TEST_F(WidgetTest, ThemeDialogBuildsInBothLanguagesWithItsControls) {
    ThemeSelectionDialog dialog(controller);
    auto rows = dialog.findChildren<KivoSwitchRow*>();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(accessibleOf(rows[0]).name, QStringLiteral("Remove glass effect"));
    controller.setReduceEffects(true);
    settle();
    EXPECT_TRUE(rows[0]->value()) << "reduce effects shows glass as removed";
    EXPECT_FALSE(rows[3]->isEnabled()) << "ambient background needs glass";
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(accessibleOf(rows[1]).name, QStringLiteral("تقليل الشفافية"));
}

TEST_F(WidgetTest, ThemeDialogPreviewIsRoundedAndCutAndAFailedSaveIsAnnounced) {
    ThemeSelectionDialog dialog(controller, {[](bool) {}, [] { return false; }});
    const auto* background = dialog.findChild<KivoGlassBackground*>(QStringLiteral("appearance_preview_background"));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->cornerRadius(), 28.0);
    const auto* preview = dialog.findChild<ClampedText*>(QStringLiteral("appearance_preview_text"));
    ASSERT_NE(preview, nullptr);
    const QStringList lines = preview->linesAt(40);
    ASSERT_EQ(lines.size(), 3) << "at most three lines";
    // The font's own ellipsis: "…", or three full stops in a face without it.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)) || lines.last().endsWith(QLatin1String("...")))
        << lines.join(u'|').toStdString();

    EXPECT_FALSE(dialog.errorLine()->isVisibleTo(&dialog));
    platform.preferences().failWrites();
    auto rows = dialog.findChildren<KivoListRow*>();
    ASSERT_FALSE(rows.isEmpty());
    rows.first()->activate();  // Light Mode, whose storing fails
    EXPECT_TRUE(dialog.errorLine()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.errorLine()->accessibleName(), QStringLiteral("Could not save appearance. Try again."))
        << "the live region carries the message";
}

TEST_F(WidgetTest, PricesAndSelectionMarksUseTheirOwnOrange) {
    const QColor orange = colors::argb(0xFFFF5A1F);
    EXPECT_EQ(SelectedItemWidget::markerOrange(), orange);
    PriceWidget price(120);
    EXPECT_EQ(price.amountColor(), orange) << "read as is on the dark theme";
    DesignContext::instance().setDarkMode(false);
    const KivoPalette& light = design::palette();
    EXPECT_GE(text_contrast::ratio(price.amountColor(), light.background), text_contrast::kNormalText);
    EXPECT_GT(price.amountColor().red(), price.amountColor().blue() + 80) << "still an orange";
    // A bold figure of 24 is large text: it needs only 3:1, so it stays nearer the orange than one of 16.
    PriceWidget large(120, {.size = 24});
    EXPECT_GE(text_contrast::ratio(large.amountColor(), light.background), text_contrast::kLargeText);
    EXPECT_GT(large.amountColor().lightness(), price.amountColor().lightness());
    PriceWidget given(120, {.color = QColor(Qt::blue)});
    EXPECT_EQ(given.amountColor(), QColor(Qt::blue));
}

// A figure told to scale down shrinks to the room it is given and grows back to its size, never past it;
// one not told so keeps its size and asks for its whole width.
TEST_F(WidgetTest, PriceScaledDownToFitShrinksToItsRoomOnly) {
    PriceWidget::Options shrinking{.size = 24};
    shrinking.scaleDownToFit = true;
    PriceWidget price(123456789, shrinking);
    price.show();
    const int full = price.sizeHint().width();
    const int size = price.shownPixelSize();
    EXPECT_LE(price.minimumSizeHint().width(), 1);
    price.resize(full / 2, price.sizeHint().height());
    QApplication::processEvents();
    EXPECT_LT(price.shownPixelSize(), size);
    const QLabel* amount = price.findChild<QLabel*>();
    ASSERT_NE(amount, nullptr);
    EXPECT_LE(QFontMetrics(amount->font()).horizontalAdvance(amount->text()), full / 2);
    price.resize(full * 2, price.sizeHint().height());
    QApplication::processEvents();
    EXPECT_EQ(price.shownPixelSize(), size);

    PriceWidget fixed(123456789, {.size = 24});
    EXPECT_GE(fixed.minimumSizeHint().width(), full - 4);
}

TEST_F(WidgetTest, BottomSheetDismissedByEscapeFinishesWithAnInvalidValue) {
    QWidget window;
    window.resize(400, 600);
    window.show();
    QFuture<QVariant> result = showZeltoLiquidBottomSheet(&window, [](ZeltoBottomSheet*) { return new QWidget(); });
    auto* sheet = window.findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->surface()->role(), KivoGlassRole::overlay);
    sheet->dismiss();
    settle();
    EXPECT_TRUE(result.isFinished());
    ASSERT_EQ(result.resultCount(), 1);
    EXPECT_FALSE(result.result().isValid());
}

// Every background a caller gives a sheet (none, the page surface, the elevated surface) is a role of the
// theme: a sheet open over a switch either way takes the new theme's tint, and its text, coloured from the
// theme as sheet contents are, stays readable on it.
TEST_F(WidgetTest, AnOpenSheetTakesTheThemeSwitchedUnderItWhateverItsBackground) {
    DesignContext& context = DesignContext::instance();
    // Without motion the sheet opens in place, where its texts are measured.
    ViewEnvironment still = context.environment();
    still.disableAnimations = true;
    context.setEnvironment(still);
    const std::optional<KivoPaletteRole> roles[] = {std::nullopt, &KivoPalette::surface, &KivoPalette::surfaceElevated};
    for (const std::optional<KivoPaletteRole> role : roles) {
        for (const bool openDark : {false, true}) {
            SCOPED_TRACE(testing::Message() << "role " << (role ? (*role == &KivoPalette::surface ? "surface" : "elevated") : "none")
                                            << (openDark ? ", dark to light" : ", light to dark"));
            context.setDarkMode(openDark);
            QWidget window;
            window.resize(400, 600);
            window.show();
            BottomSheetOptions options;
            options.background = role;
            (void)showZeltoLiquidBottomSheet(
                &window,
                [](ZeltoBottomSheet* sheet) {
                    auto* label = new QLabel(QStringLiteral("Filters and sorting"));
                    const auto colour = [label] {
                        QPalette palette = label->palette();
                        palette.setColor(QPalette::WindowText, design::palette().textPrimary);
                        label->setPalette(palette);
                    };
                    colour();
                    QObject::connect(&DesignContext::instance(), &DesignContext::changed, sheet, colour);
                    return label;
                },
                options);
            auto* sheet = window.findChild<ZeltoBottomSheet*>();
            ASSERT_NE(sheet, nullptr);
            const QRgb before = sheet->surface()->fillColor().rgb();
            context.setDarkMode(!openDark);
            settle();
            EXPECT_NE(sheet->surface()->fillColor().rgb(), before) << "the sheet kept the tint of the theme it opened in";
            EXPECT_EQ(sheet->surface()->fillColor().rgb(),
                      ZeltoLiquidSurfaceRules::tintFor(context.palette(), role, true).rgb());
            const QList<contrast_probe::ContrastFault> faults = contrast_probe::contrastFaults(sheet, sheet->grab().toImage());
            for (const contrast_probe::ContrastFault& fault : faults) {
                ADD_FAILURE() << fault.text.toStdString() << " at " << fault.ratio << ":1 (" << fault.foreground.name().toStdString()
                              << " on " << fault.background.name().toStdString() << ")";
            }
            EXPECT_FALSE(sheet->findChildren<QLabel*>().isEmpty());
            sheet->dismiss();
            settle();
        }
    }
    context.setDarkMode(false);
}

// In a desktop window the sheet, narrower than the window, floats with its bottom edge and corners in
// view and its drag handle drawn over its surface; in a phone-wide window it sits on the bottom edge.
TEST_F(WidgetTest, ANarrowSheetFloatsAboveTheBottomEdgeOfAWideWindow) {
    for (const int windowWidth : {1280, 400}) {
        QWidget window;
        window.resize(windowWidth, 720);
        window.show();
        BottomSheetOptions options;
        options.maxWidth = 520;
        options.showDragHandle = true;
        (void)showZeltoLiquidBottomSheet(&window, [](ZeltoBottomSheet*) {
            auto* content = new QWidget();
            content->setMinimumHeight(300);
            return content;
        }, options);
        auto* sheet = window.findChild<ZeltoBottomSheet*>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->surface()->geometry().height() >= 300; }, 3000));
        QTest::qWait(400);  // the opening slide
        const QRect surface = sheet->surface()->geometry();
        const CornerRadii radii = sheet->surface()->radii();
        auto* handle = sheet->surface()->findChild<QWidget*>(QStringLiteral("sheet_drag_handle"));
        ASSERT_NE(handle, nullptr);
        EXPECT_TRUE(handle->isVisible());
        EXPECT_NEAR(handle->geometry().center().x(), surface.width() / 2, 1);
        if (windowWidth == 1280) {
            EXPECT_EQ(surface.width(), 520);
            EXPECT_LE(surface.bottom(), 720 - 1 - 12) << "a gap under the sheet";
            EXPECT_GT(radii.bottomLeft, 0);
            EXPECT_GT(radii.bottomRight, 0);
        } else {
            EXPECT_EQ(surface.bottom(), 720 - 1);
            EXPECT_EQ(radii.bottomLeft, 0);
        }
        sheet->dismiss();
        settle();
    }
}

// The scrim darkens with the opening slide over the whole window, not only where the surface moved: the
// last frame repaints the header's corner too (a screen that redraws only what changed would otherwise
// keep the first frame's faint shade there). A floating sheet of a shape with square bottom corners
// rounds them like its top ones; the focus starts on its first field, Tab stays in the sheet and the
// focus goes back when it closes.
TEST_F(WidgetTest, AnOpeningSheetShadesTheWholeWindowAndKeepsTheKeyboard) {
    QWidget window;
    window.resize(1280, 720);
    auto* header = new QLineEdit(&window);
    header->setGeometry(10, 10, 300, 30);
    window.show();
    header->setFocus();
    settle();
    struct LastPaint final : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                region = static_cast<QPaintEvent*>(event)->region();
            }
            return false;
        }
    } lastPaint;
    BottomSheetOptions options;
    options.maxWidth = 720;
    options.shape =
        SheetShape{SheetShape::Kind::roundedRectangle, BorderRadiusSpec{CornerRadii{18, 18, 0, 0}}};
    (void)showZeltoLiquidBottomSheet(
        &window,
        [&lastPaint](ZeltoBottomSheet* sheet) {
            sheet->installEventFilter(&lastPaint);
            auto* content = new QWidget();
            content->setFixedHeight(300);
            for (const char* name : {"First", "Second"}) {
                auto* field = new QLineEdit(content);
                field->setAccessibleName(QString::fromLatin1(name));
                field->setGeometry(0, name[0] == 'F' ? 0 : 40, 200, 30);
            }
            return content;
        },
        options);
    auto* sheet = window.findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->opensAnimated());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->surface()->geometry().bottom() == 720 - 1 - 16; }, 3000));
    settle();
    EXPECT_TRUE(lastPaint.region.contains(QPoint(5, 5)))
        << "the last frame left the header's shade as it was";
    EXPECT_EQ(sheet->surface()->radii(), (CornerRadii{18, 18, 18, 18}));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("First"));
    for (const char* expected : {"Second", "First", "Second"}) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        ASSERT_NE(QApplication::focusWidget(), header) << "Tab left the sheet for the window under it";
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QString::fromLatin1(expected));
    }
    sheet->dismiss();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), header);
}

TEST_F(WidgetTest, DateRangePickerAppliesOnlyACompleteRange) {
    std::optional<std::pair<QDate, QDate>> applied;
    CustomDateRangePicker picker(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2100, 1, 1), QTime(0, 0)),
                                 std::nullopt, std::nullopt, [&](QDate a, QDate b) { applied = {a, b}; }, nullptr);
    EXPECT_EQ(picker.fromText(), QStringLiteral("--/-- "));
    picker.apply();
    EXPECT_FALSE(applied);
    const QDate first = picker.calendar()->state().visibleDays().at(10);
    picker.calendar()->tapDay(first.addDays(3));
    EXPECT_EQ(picker.toText(), QStringLiteral("--/-- "));
    picker.calendar()->tapDay(first);
    ASSERT_TRUE(picker.canApply());
    picker.apply();
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->first, first);
}

// The picker opens on a page of its own over the window (the app's page background, the card 24 from
// the edges), in English whatever the language, Monday first; a tap beside the card closes it without
// calling either action, and so does Escape.
TEST_F(WidgetTest, DateRangePickerIsAnEnglishPageOverTheWindowThatATapBesideItCloses) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    for (const bool byEscape : {false, true}) {
        QWidget window;
        window.resize(1280, 720);
        window.show();
        int applied = 0;
        int cancelled = 0;
        showCustomDateRangePicker(
            &window, std::nullopt, QDateTime(QDate(2100, 1, 1), QTime(0, 0)), QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
            [&](QDate, QDate) { ++applied; }, [&] { ++cancelled; }, std::nullopt);
        settle();
        QPointer<CustomDateRangePicker> picker = window.findChild<CustomDateRangePicker*>();
        ASSERT_NE(picker, nullptr);
        QWidget* page = picker->parentWidget();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->isWindow()) << "drawn inside its window";
        EXPECT_EQ(page->geometry(), window.rect());
        EXPECT_NE(page->findChild<ZeltoAppCanvas*>(), nullptr);
        EXPECT_EQ(picker->geometry().left(), 24);
        EXPECT_EQ(picker->geometry().width(), 1280 - 48);
        EXPECT_EQ(picker->calendar()->state().visibleDays().first().dayOfWeek(), Qt::Monday);
        QStringList buttons;
        for (const ZeltoLiquidButton* button : picker->findChildren<ZeltoLiquidButton*>()) {
            buttons << button->accessibleName();
        }
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Apply")}));
        QStringList labels;
        for (const QLabel* label : picker->findChildren<QLabel*>()) {
            labels << label->text();
        }
        EXPECT_TRUE(labels.contains(QStringLiteral("From")) && labels.contains(QStringLiteral("To"))) << labels.join(u'|').toStdString();
        // The page in Arabic, dark then light, written to ZELTO_TEST_PICTURES when it names a folder.
        if (const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES"); !pictures.isEmpty()) {
            DesignContext::instance().setDarkMode(!byEscape);
            picker->calendar()->tapDay(picker->calendar()->state().visibleDays().at(9));
            picker->calendar()->tapDay(picker->calendar()->state().visibleDays().at(17));
            QTest::qWait(500);
            window.grab().save(QDir(pictures).filePath(byEscape ? QStringLiteral("date-range-page-light.png")
                                                               : QStringLiteral("date-range-page-dark.png")));
        }
        if (byEscape) {
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : page, Qt::Key_Escape);
        } else {
            QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        }
        settle();
        EXPECT_TRUE(picker.isNull() || !picker->isVisibleTo(&window))
            << (byEscape ? "Escape" : "a tap beside the card") << " left it open";
        EXPECT_EQ(applied + cancelled, 0);
    }
}

TEST_F(WidgetTest, DateRangePickerEntersOverFourHundredMillisecondsUnlessMotionIsReduced) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    const QDateTime first(QDate(2000, 1, 1), QTime(0, 0));
    const QDateTime last(QDate(2100, 1, 1), QTime(0, 0));
    CustomDateRangePicker picker(first, last, std::nullopt, std::nullopt, [](QDate, QDate) {}, nullptr);
    ASSERT_NE(picker.entrance(), nullptr);
    EXPECT_EQ(picker.entrance()->duration(), std::chrono::milliseconds(400));
    EXPECT_TRUE(picker.entrance()->isRunning());
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_GT(picker.entrance()->value(), 0.0);
    EXPECT_LT(picker.entrance()->value(), 1.0);
    clock.advance(std::chrono::milliseconds(250));
    EXPECT_EQ(picker.entrance()->value(), 1.0);
    EXPECT_FALSE(picker.entrance()->isRunning());

    ViewEnvironment still;
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    CustomDateRangePicker calm(first, last, std::nullopt, std::nullopt, [](QDate, QDate) {}, nullptr);
    EXPECT_EQ(calm.entrance()->value(), 1.0);
    EXPECT_FALSE(calm.entrance()->isRunning());
}

TEST_F(WidgetTest, WalletBalanceShowsTheLatestAnswerOrARefreshAction) {
    price_display::setSettingsProvider([] { return NumExtension::PriceSettings{QStringLiteral("AED"), QStringLiteral("right"), 2}; });
    auto fail = std::make_shared<bool>(true);
    WalletBalanceComponent wallet([fail]() -> QFuture<double> {
        if (*fail) {
            return QtFuture::makeExceptionalFuture<double>(std::make_exception_ptr(std::runtime_error("x")));
        }
        return QtFuture::makeReadyFuture(0.0);
    });
    settle();
    EXPECT_EQ(wallet.phase(), WalletBalanceComponent::Phase::failed);
    *fail = false;
    wallet.loadBalance();
    settle();
    EXPECT_EQ(wallet.phase(), WalletBalanceComponent::Phase::done);
    EXPECT_EQ(wallet.valueText(), QStringLiteral("0.00AED"));
    price_display::setSettingsProvider(nullptr);
}

TEST_F(WidgetTest, AddItemSaveKeepsAnEmptyDialogOpenAndReturnsTheUntrimmedText) {
    QString toast;
    AddItemComponent::setToastHandler([&](const QString& text) { toast = text; });
    AddItemComponent reason(AddItemComponent::Kind::reason);
    std::optional<std::optional<QString>> finished;
    QObject::connect(&reason, &AddItemComponent::finished, [&](std::optional<QString> r) { finished = r; });
    reason.save();
    EXPECT_EQ(toast, QStringLiteral("Please add Reason!"));
    EXPECT_FALSE(finished);
    reason.field()->setText(QStringLiteral(" Fast replies "));
    reason.save();
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, QStringLiteral(" Fast replies "));
    AddItemComponent::setToastHandler(nullptr);
    reason.field()->setText(QString());
    EXPECT_NO_THROW(reason.save()) << "without a handler the message goes to the log";
}

// The add-item dialogs' header and Save are the brand orange, their texts in the on-surface colour (its
// nearest shade that reads on the orange); the field and Save each keep 16 on every side, the skill
// dialog 16 more between them.
TEST_F(WidgetTest, AddItemDialogsKeepTheirOrangeAndTheirGaps) {
    const QColor orange = colors::argb(0xFFFF5A1F);
    for (const auto& [kind, gap] : {std::pair{AddItemComponent::Kind::skill, 48}, std::pair{AddItemComponent::Kind::reason, 32}}) {
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            AddItemComponent component(kind);
            component.resize(560, 300);
            component.show();
            settle();
            auto* header = component.findChild<ZeltoLiquidContainer*>();
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->decoration().color, orange);
            auto* save = component.findChild<ZeltoLiquidButton*>();
            ASSERT_NE(save, nullptr);
            EXPECT_EQ(save->labelColor(),
                      text_contrast::readableOn(orange, {design::theme().scheme.onSurface, colors::argb(0xFF17182A)}));
            EXPECT_GE(text_contrast::ratio(save->labelColor(), orange), text_contrast::kNormalText);
            const QRect field = component.field()->geometry();
            EXPECT_EQ(field.left(), 16);
            EXPECT_EQ(save->geometry().top() - field.bottom() - 1, gap);
        }
    }
    DesignContext::instance().setDarkMode(false);
}

TEST_F(WidgetTest, GlassScaffoldPadsTheContentByTheMeasuredHeader) {
    GlassScaffold::Options options;
    options.title = QStringLiteral("CRM");
    options.body = new QWidget();
    GlassScaffold scaffold(options);
    scaffold.resize(390, 700);
    scaffold.show();
    settle(10);
    EXPECT_NE(scaffold.headerHeight(), 70.0) << "the measured height replaced the first guess";
    EXPECT_DOUBLE_EQ(scaffold.viewportInsets().top, scaffold.headerHeight() + 8 + 8);
}

// ---- right to left -----------------------------------------------------------------------------

namespace {

// The first and last columns of `image` holding ink: pixels far from the colour (and opacity) of its
// top-left corner.
std::pair<int, int> inkColumns(const QImage& image) {
    const QColor background = image.pixelColor(0, 0);
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int distance = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                                 std::abs(c.blue() - background.blue()) + std::abs(c.alpha() - background.alpha());
            if (distance > 120) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

}  // namespace

// The test after this one grabs texts in another theme: the dialog leaves nothing behind but the
// application palette of the theme it opened in, which the fixture puts back.
TEST_F(WidgetTest, AnAddItemDialogClosedLeavesItsWindowAsItWas) {
    QWidget window;
    window.resize(640, 480);
    auto* layout = new QVBoxLayout(&window);
    auto* button = new KivoButton(QStringLiteral("Add"), QStringLiteral("add"));
    layout->addWidget(button);
    window.show();
    settle();
    button->setFocus();
    bool shown = false;
    QTimer::singleShot(50, &window, [&window, &shown] {
        QWidget* layer = modal_layer::top(&window);
        shown = layer != nullptr && layer->isVisible();
        if (layer != nullptr) {
            QTest::keyClick(layer, Qt::Key_Escape);
        }
    });
    EXPECT_EQ(showAddItemDialog(&window, AddItemComponent::Kind::skill), std::nullopt);
    settle();
    EXPECT_TRUE(shown) << "the dialog opened inside the window";
    EXPECT_EQ(modal_layer::top(&window), nullptr);
    EXPECT_FALSE(modal_layer::covered(button));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), button) << "the focus went back to the opener";
    EXPECT_TRUE(window.findChildren<AddItemComponent*>().isEmpty()) << "the dialog was deleted";
}

TEST_F(WidgetTest, ArabicLayoutsHoldLatinTextsAtTheStartEdge) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    DesignContext::instance().setDarkMode(false);  // dark text on the light grey a grab starts from
    QWidget root;
    root.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&root);
    GlassAppBar::Config config;
    config.title = QStringLiteral("CRM");
    config.icon = QStringLiteral("dashboard_customize");
    auto* bar = new GlassAppBar(config);
    auto* row = new KivoListRow(QStringLiteral("Off-plan"));
    auto* button = new KivoButton(QStringLiteral("Reset"), QStringLiteral("restart_alt"));
    layout->addWidget(bar);
    layout->addWidget(row);
    layout->addWidget(button);
    root.resize(600, 400);
    root.show();
    settle(10);
    QLabel* title = nullptr;
    for (QLabel* label : bar->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("CRM")) {
            title = label;
        }
    }
    ASSERT_NE(title, nullptr);
    const auto [titleFirst, titleLast] = inkColumns(title->grab().toImage());
    EXPECT_GT(titleFirst, title->width() / 2) << "a Latin title stays on the right, beside the icon";
    EXPECT_GT(titleLast, title->width() - 12);
    const auto [rowFirst, rowLast] = inkColumns(row->grab().toImage());
    EXPECT_GT(rowFirst, row->width() / 2) << "a painted row title sits at the start edge";
    (void)rowLast;
    const auto [buttonFirst, buttonLast] = inkColumns(button->grab().toImage());
    EXPECT_LT(std::abs(buttonFirst - (button->width() - 1 - buttonLast)), 12) << "icon and label stay centred";
}

TEST_F(WidgetTest, SliderFillsFromTheMinimumsEdgeInBothDirections) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QWidget root;
        root.setLayoutDirection(direction);
        auto* layout = new QVBoxLayout(&root);
        auto* slider = new KivoSliderRow(QStringLiteral("Blur strength"), 0, 100, 20,
                                         [](double v) { return QString::number(qRound(v)); });
        slider->setShownValue(65);
        layout->addWidget(slider);
        root.resize(420, 120);
        root.show();
        settle();
        const QImage track = slider->slider()->grab().toImage();
        const int y = track.height() / 2;
        const int minimumEnd = direction == Qt::RightToLeft ? track.width() - 6 : 5;
        const int maximumEnd = direction == Qt::RightToLeft ? 5 : track.width() - 6;
        const KivoPalette& palette = design::palette();
        EXPECT_TRUE(near(track.pixelColor(minimumEnd, y), palette.primary))
            << "filled from the minimum's edge; direction " << direction;
        EXPECT_TRUE(near(track.pixelColor(maximumEnd, y), palette.surfaceInset))
            << "empty towards the maximum; direction " << direction;
    }
}

TEST_F(WidgetTest, DateRangePickerMirrorsItsGridAndArrowsInArabic) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    QWidget root;
    root.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&root);
    std::optional<std::pair<QDate, QDate>> applied;
    auto* picker = new CustomDateRangePicker(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                             QDateTime(QDate(2100, 1, 1), QTime(0, 0)), std::nullopt, std::nullopt,
                                             [&](QDate a, QDate b) { applied = {a, b}; }, nullptr);
    layout->addWidget(picker);
    root.resize(420, 640);
    root.show();
    settle();
    CustomCalendar* calendar = picker->calendar();
    const QList<QDate> days = calendar->state().visibleDays();
    EXPECT_EQ(days.first().dayOfWeek(), Qt::Monday) << "weeks start on Monday in both languages";
    // The first two days of the grid: the top-right cell and the one to its left.
    const double cell = std::min(calendar->width() / 7.0, (calendar->height() - 90) / 6.0);
    const double right = calendar->width() - (calendar->width() - cell * 7) / 2;
    const int y = int(90 + cell / 2);
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(int(right - cell / 2), y));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(int(right - cell * 1.5), y));
    picker->apply();
    ASSERT_TRUE(applied);
    EXPECT_EQ(*applied, std::make_pair(days.at(0), days.at(1)));
    const QDate shown = calendar->state().shownMonth();
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(calendar->width() - 20, 20));
    EXPECT_EQ(calendar->state().shownMonth().month(), shown.addMonths(-1).month()) << "the right arrow goes back";
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(calendar->state().shownMonth().month(), shown.addMonths(1).month()) << "the left arrow goes forward";
}
