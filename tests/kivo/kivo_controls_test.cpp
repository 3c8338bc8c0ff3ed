// The Kivo controls offscreen: roles and names for assistive technology, and the behaviour each widget owns.
#include "kivo_fixture.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/content_blocks.h"
#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/field_shell.h"
#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/foundation/kivo_strings.h"
#include "kivo/foundation/scroll_behavior.h"
#include "kivo/indicators/loaders.h"
#include "kivo/indicators/typing_indicator.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/surfaces/feature_blocks.h"
#include "kivo/surfaces/liquid_boxes.h"
#include "probes/contrast_probe.h"
#include "support/manual_clock.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace kivo_test;
using colors::argb;

namespace {

struct RoleCase {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
};

void expectRoles(const QList<RoleCase>& cases) {
    for (const RoleCase& c : cases) {
        const Accessible a = accessibleOf(c.widget);
        EXPECT_EQ(a.role, c.role) << c.name.toStdString();
        EXPECT_EQ(a.name, c.name) << int(c.role);
    }
}

BoxDecoration plain(const QColor& color, double radius) {
    BoxDecoration d;
    d.color = color;
    d.radius = BorderRadiusSpec{CornerRadii::all(radius)};
    return d;
}

}  // namespace

class KivoControlsTest : public KivoTest {};

TEST_F(KivoControlsTest, EveryControlExposesItsRoleAndName) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto add = [layout](auto* widget) {
        layout->addWidget(widget);
        return widget;
    };
    auto* nav = add(new KivoBottomNav({{QStringLiteral("Home"), QStringLiteral("home"), {}},
                                       {QStringLiteral("Deals"), QStringLiteral("view_list"), {}}}));
    nav->setSelectedIndex(0);
    auto* tabs = add(new ZeltoLiquidTabBar({QStringLiteral("Active"), QStringLiteral("Closed")}));
    auto* navigation =
        add(new ZeltoLiquidNavigationBar({{QStringLiteral("Inbox"), QStringLiteral("inbox"), {}}}));
    auto* circle = add(new ZeltoOverlayCircleButton(QStringLiteral("search"), QStringLiteral("Filters")));
    auto* backIcon = add(new ZeltoBackIcon());
    auto* pill = add(new ZeltoOverlayPillButton(QStringLiteral("view_list"), QStringLiteral("List")));
    auto* overlayTabs =
        add(new ZeltoOverlayTabBar({{1, QStringLiteral("home"), QStringLiteral("Map")}}, 1, nullptr));
    auto* search =
        add(new ZeltoOverlaySearchField(QStringLiteral("Search projects"), QStringLiteral("Clear"), [] {}));
    auto* feature = add(new ZeltoFeatureCard(QStringLiteral("Wallet"), QStringLiteral("Balance and payouts"),
                                             QStringLiteral("attach_money")));
    auto* feedbackIcon = add(new ZeltoFeedbackIcon(QStringLiteral("inbox"), QStringLiteral("No deals")));
    auto* feedback = add(new ZeltoFeedback(QStringLiteral("inbox"), QStringLiteral("No deals yet")));
    auto* ring = add(new ZeltoActivityIndicator(0.5));
    auto* loader = add(new LoaderWidget());
    auto* loading = add(new ZeltoLoading(QStringLiteral("Preparing report"), QStringLiteral("A moment")));
    auto* block = add(new LoadingBlock(40));
    auto* typing = add(new ChatGPTLoadingWidget());
    auto* badge = add(new GlassStatusBadge(QStringLiteral("pending"), QStringLiteral("Pending")));
    auto* dropdown = add(new GlassDropdownField(
        QStringLiteral("Property type"), {{QStringLiteral("Villa"), 1}, {QStringLiteral("Flat"), 2}}, 1));
    auto* glassButton = add(new GlassButton(QStringLiteral("Add deal"), QStringLiteral("add"), true));
    auto* rating = add(new DisabledRatingBarWidget(3.7));
    auto* dotted = add(new DottedLine(Qt::gray));
    auto* selected = add(new SelectedItemWidget(true));
    auto* viewAll = add(new ViewAllLabel(QStringLiteral("Projects"), 5, [] {}));
    auto* iconButton = add(new KivoIconButton(QStringLiteral("close"), QStringLiteral("Close")));
    auto* card = add(new ZeltoLiquidCard(new QLabel(QStringLiteral("Card"))));
    card->setAccessibleName(QStringLiteral("Summary"));
    auto* section = add(new SettingSectionCustom(new QLabel(QStringLiteral("Notifications")), {}));
    auto* image = add(new CachedImageWidget(QString(), {40}));
    expectRoles({
        {nav, QAccessible::PageTabList, QString()},
        {nav->slotControls().at(0), QAccessible::PageTab, QStringLiteral("Home")},
        {tabs->tabControls().at(1), QAccessible::PageTab, QStringLiteral("Closed")},
        {navigation->destinationControls().at(0), QAccessible::PageTab, QStringLiteral("Inbox")},
        {circle, QAccessible::Button, QStringLiteral("Filters")},
        {backIcon, QAccessible::Graphic, QStringLiteral("Back")},
        {pill, QAccessible::Button, QStringLiteral("List")},
        {overlayTabs->tabControls().at(0), QAccessible::PageTab, QStringLiteral("Map")},
        {search->lineEdit(), QAccessible::EditableText, QStringLiteral("Search projects")},
        {search->clearButton(), QAccessible::Button, QStringLiteral("Clear")},
        {feature, QAccessible::Button, QStringLiteral("Wallet")},
        {feedbackIcon, QAccessible::Graphic, QStringLiteral("No deals")},
        {feedback, QAccessible::Grouping, QStringLiteral("No deals yet")},
        {ring, QAccessible::ProgressBar, QStringLiteral("Loading")},
        {loader, QAccessible::Animation, QStringLiteral("Loading")},
        {loading, QAccessible::Animation, QStringLiteral("Preparing report")},
        {block, QAccessible::Animation, QStringLiteral("Loading")},
        {typing, QAccessible::Animation, QStringLiteral("Loading")},
        {badge, QAccessible::StaticText, QStringLiteral("Pending")},
        {glassButton, QAccessible::Button, QStringLiteral("Add deal")},
        {rating, QAccessible::StaticText, QStringLiteral("Rating 3.7 of 5")},
        {dotted, QAccessible::Separator, QStringLiteral("Divider")},
        {selected, QAccessible::CheckBox, QStringLiteral("Selected")},
        {viewAll->link(), QAccessible::Button, QStringLiteral("View all")},
        {iconButton, QAccessible::Button, QStringLiteral("Close")},
        {card, QAccessible::Grouping, QStringLiteral("Summary")},
        {section, QAccessible::Grouping, QStringLiteral("Notifications")},
        {image, QAccessible::Graphic, QStringLiteral("Image")},
    });
    // A combo box reads out its current value; its label is its buddy (the "labelled by" relation).
    EXPECT_EQ(accessibleOf(dropdown->comboBox()).role, QAccessible::ComboBox);
    EXPECT_EQ(dropdown->comboBox()->accessibleName(), QStringLiteral("Property type"));
    EXPECT_EQ(dropdown->labelView()->buddy(), dropdown->comboBox());
    EXPECT_TRUE(accessibleOf(nav->slotControls().at(0)).checked);
    EXPECT_FALSE(accessibleOf(nav->slotControls().at(1)).checked);
    EXPECT_TRUE(accessibleOf(tabs->tabControls().at(0)).checked);
    EXPECT_TRUE(accessibleOf(selected).checked);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ring)->text(QAccessible::Value), QStringLiteral("50%"));
}

TEST_F(KivoControlsTest, NamesFollowTheLanguage) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    ZeltoBackIcon backIcon;
    LoaderWidget loader;
    ViewAllLabel viewAll(QStringLiteral("المشاريع"), 4, [] {});
    ZeltoOverlaySearchField search(QStringLiteral("ابحث"), QStringLiteral("مسح"), [] {});
    EXPECT_EQ(accessibleOf(&backIcon).name, QStringLiteral("رجوع"));
    EXPECT_EQ(accessibleOf(&loader).name, QStringLiteral("جارٍ التحميل"));
    EXPECT_EQ(accessibleOf(viewAll.link()).name, QStringLiteral("عرض الكل"));
    EXPECT_EQ(kivoStrings(&search).search, QStringLiteral("بحث"));
    KivoStringsScope scope(KivoStrings::english());
    auto* inside = new QWidget(&scope);
    EXPECT_EQ(kivoStrings(inside).search, QStringLiteral("Search")) << "a scope wins over the language";
}

TEST_F(KivoControlsTest, ActivationClicksOnlyWhileHapticsAreOnAndInertControlsAddNothing) {
    int clicks = 0;
    TapControl::setSelectionClickHandler([&clicks] { ++clicks; });
    KivoListRow row(QStringLiteral("Notifications"));
    int taps = 0;
    QObject::connect(&row, &TapControl::tapped, [&taps] { ++taps; });
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&row, &space);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(clicks, 1) << "Space activates like a tap, click included";
    reduceEffects();
    row.activate();
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(clicks, 1) << "no haptics while effects are reduced";
    row.setInteractive(false);
    row.activate();
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(row.focusPolicy(), Qt::NoFocus);
}

TEST_F(KivoControlsTest, BottomNavSelectsReselectsAndClampsItsSelection) {
    KivoBottomNav nav({{QStringLiteral("A"), QStringLiteral("home"), {}},
                       {QStringLiteral("B"), QStringLiteral("search"), {}},
                       {QStringLiteral("C"), QStringLiteral("inbox"), {}},
                       {QStringLiteral("D"), QStringLiteral("person"), {}}});
    QList<int> selected;
    nav.setOnSelect([&selected](int i) { selected << i; });
    nav.setSelectedIndex(9);
    EXPECT_EQ(nav.selectedIndex(), 3);
    nav.slotControls().at(3)->activate();
    EXPECT_TRUE(selected.isEmpty()) << "the selected slot without a reselect action does nothing";
    QList<int> reselected;
    nav.setOnReselect([&reselected](int i) { reselected << i; });
    nav.slotControls().at(3)->activate();
    nav.slotControls().at(1)->activate();
    EXPECT_EQ(reselected, QList<int>{3});
    EXPECT_EQ(selected, QList<int>{1});
    EXPECT_EQ(nav.selectedIndex(), 3) << "the page decides the selection";
    nav.setSelectedIndex(-1);
    nav.resize(400, 120);
    nav.show();
    settle();
    EXPECT_TRUE(nav.pillGeometry().isNull()) << "no pill without a selection";
}

TEST_F(KivoControlsTest, BottomNavHidesForTheKeyboardScrollsWhenCrowdedAndGrowsWithText) {
    QList<KivoNavItem> five;
    for (int i = 0; i < 5; ++i) {
        five.append({QStringLiteral("Item %1").arg(i), QStringLiteral("home"), {}});
    }
    KivoBottomNav nav(five);
    nav.setOuterMargin({});
    nav.resize(280 + 2 * KivoLiquidSurface::kShadowMargin, 120);
    nav.show();
    settle();
    EXPECT_TRUE(nav.contentScrolls()) << "five 64-wide slots need 320";
    ViewEnvironment keyboard;
    keyboard.keyboardInset = 300;
    setEnvironment(keyboard);
    EXPECT_FALSE(nav.isShown());
    EXPECT_EQ(nav.maximumHeight(), 0);
    ViewEnvironment bigText;
    bigText.deviceTextScale = 2.0 / 0.9;  // the app's own scale is 0.9 by default
    setEnvironment(bigText);
    EXPECT_TRUE(nav.isShown());
    EXPECT_NEAR(nav.barHeight(), 75.5, 1e-9);
}

TEST_F(KivoControlsTest, BottomNavPillSlidesOnTheClockAndJumpsWithoutMotion) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    KivoBottomNav nav({{QStringLiteral("A"), QStringLiteral("home"), {}},
                       {QStringLiteral("B"), QStringLiteral("search"), {}},
                       {QStringLiteral("C"), QStringLiteral("inbox"), {}},
                       {QStringLiteral("D"), QStringLiteral("person"), {}}});
    nav.setOuterMargin({});
    nav.resize(400 + 2 * KivoLiquidSurface::kShadowMargin, 120);
    nav.setSelectedIndex(0);
    nav.show();
    settle();
    EXPECT_EQ(nav.pillGeometry().left(), 4);
    nav.setSelectedIndex(2);
    clock.advance(std::chrono::milliseconds(100));
    const double mid = nav.pillGeometry().left();
    EXPECT_GT(mid, 4);
    EXPECT_LT(mid, 204);
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(nav.pillGeometry().left(), 204);
    reduceEffects();
    nav.setSelectedIndex(1);
    EXPECT_EQ(nav.pillGeometry().left(), 104) << "no slide under reduced motion";
}

TEST_F(KivoControlsTest, FieldShellIsAControlSurfaceOfRadiusEighteenAtLeast52High) {
    auto* edit = new QLineEdit();
    KivoFieldShell shell(edit);
    EXPECT_EQ(shell.role(), KivoGlassRole::control);
    EXPECT_EQ(shell.radii(), CornerRadii::all(18));
    EXPECT_FALSE(shell.isElevated());
    EXPECT_EQ(shell.minimumHeight(), 52);
    EXPECT_EQ(shell.focusProxy(), edit);
}

TEST_F(KivoControlsTest, SolidSurfacesAreOpaqueAndDoNotCountAsGlassForTheirChildren) {
    chooseGlass();
    KivoLiquidSurface solid(KivoGlassRole::overlay);
    solid.setGlassAllowed(false);
    solid.setTint(colors::withOpacity(Qt::white, 0.5));
    EXPECT_EQ(solid.fillColor().alphaF(), 1.0f) << "alpha replaced, not multiplied";
    EXPECT_EQ(solid.blurSigma(), 0.0);
    controller.setBlur(22);
    settle();
    auto* child = new KivoLiquidSurface(KivoGlassRole::content, &solid);
    EXPECT_EQ(child->depth(), 0);
    EXPECT_NEAR(child->blurSigma(), 12.1, 1e-9) << "a solid parent is no glass: the child blurs by itself";
    KivoLiquidSurface glass(KivoGlassRole::content);
    glass.setTint(colors::withOpacity(Qt::white, 0.5));
    EXPECT_TRUE(glass.glassOn());
    EXPECT_NEAR(
        glass.fillColor().alphaF(),
        surface_rules::fillOpacity(KivoGlassRole::content, true, true, KivoGlassScope::of(&glass).intensity),
        0.01);
}

TEST_F(KivoControlsTest, GlassBackgroundShowsAmbientFieldsOnlyWhileGlassIsOn) {
    chooseGlass();
    KivoGlassBackground background(true);
    EXPECT_TRUE(background.ambientOn());
    controller.setReduceTransparency(true);
    settle();
    EXPECT_FALSE(background.ambientOn()) << "ambient requested but glass disabled";
    KivoGlassBackground unrequested(false);
    EXPECT_FALSE(unrequested.ambientOn());
}

TEST_F(KivoControlsTest, LiquidCardKeepsAClearColourAndCastsItsShadowOnlyWithElevation) {
    chooseGlass();
    ZeltoLiquidCard card;
    card.setColor(argb(0xFFFF5A1F));
    EXPECT_EQ(card.surface()->fillColor().rgb(), argb(0xFFFF5A1F).rgb());
    EXPECT_EQ(card.surface()->radii(), CornerRadii::all(28));
    EXPECT_FALSE(card.surface()->isElevated());
    card.setElevation(2);
    EXPECT_TRUE(card.surface()->isElevated());
    card.setShape(BorderRadiusSpec{CornerRadii{12, 0, 0, 0}, true});
    card.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(card.surface()->radii(), (CornerRadii{0, 12, 0, 0}));
}

TEST_F(KivoControlsTest, DecoratedBoxIsGlassOnlyForAPlainNeutralDecoration) {
    ZeltoLiquidDecoratedBox box(plain(Qt::white, 16));
    EXPECT_TRUE(box.drawsLiquid());
    EXPECT_EQ(box.radii(), CornerRadii::all(28));
    GradientSpec gradient;
    gradient.colors = {Qt::black, Qt::transparent};
    box.setGradient(gradient);
    EXPECT_FALSE(box.drawsLiquid());
    ZeltoLiquidDecoratedBox foreground(plain(argb(0xFFFF5A1F), 16),
                                       ZeltoLiquidDecoratedBox::Position::foreground);
    EXPECT_FALSE(foreground.drawsLiquid());
}

TEST_F(KivoControlsTest, AnimatedContainerPlaysOnTheClockAndJumpsWithoutMotion) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    ZeltoLiquidAnimatedContainer dot(std::chrono::milliseconds(220));
    const BoxDecoration white = plain(Qt::white, 999);
    dot.setTarget(white, 8.0, 8.0);
    EXPECT_EQ(dot.currentWidth(), 8.0) << "the first values apply at once";
    EXPECT_FALSE(dot.drawsLiquid()) << "an 8-pixel box is too small for glass";
    dot.setTarget(plain(argb(0xFFFF5A1F), 999), 48.0, 40.0);
    clock.advance(std::chrono::milliseconds(112));
    ASSERT_TRUE(dot.currentWidth());
    EXPECT_NEAR(*dot.currentWidth(), 28.0, 2.0) << "linear: about half way";
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(dot.currentWidth(), 48.0);
    EXPECT_FALSE(dot.isAnimating());
    dot.setTarget(white, 200.0, 60.0);
    clock.advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(dot.drawsLiquid());
    EXPECT_EQ(dot.role(), KivoGlassRole::control);
    EXPECT_EQ(dot.radii(), CornerRadii::pill());
    reduceEffects();
    dot.setTarget(white, 100.0, 60.0);
    EXPECT_EQ(dot.currentWidth(), 100.0);
}

TEST_F(KivoControlsTest, TabBarMovesTheSelectionOnTapAndAlignsByScrollability) {
    ZeltoLiquidTabBar bar({QStringLiteral("All"), QStringLiteral("Open"), QStringLiteral("Won")});
    QList<int> taps;
    bar.setOnTap([&taps](int i) { taps << i; });
    bar.tabControls().at(2)->activate();
    EXPECT_EQ(bar.currentIndex(), 2);
    EXPECT_EQ(taps, QList<int>{2});
    EXPECT_EQ(bar.effectiveAlignment(), TabAlignment::fill);
    bar.resize(600, 48);
    bar.show();
    settle();
    EXPECT_EQ(bar.tabControls().at(0)->width(), bar.tabControls().at(2)->width())
        << "a fixed bar fills evenly";
    bar.setScrollable(true);
    EXPECT_EQ(bar.effectiveAlignment(), TabAlignment::start);
    EXPECT_EQ(bar.tabControls().at(0)->x(), 0);
    EXPECT_EQ(bar.role(), KivoGlassRole::control);
    EXPECT_EQ(bar.blurSigma(), 0.0);
    // Turned to right to left once shown (a page given the window's direction late), the first tab
    // moves to the right-hand start.
    bar.setLayoutDirection(Qt::RightToLeft);
    settle();
    EXPECT_GT(bar.tabControls().at(0)->x(), bar.tabControls().at(2)->x());
}

// A page's label styles size the tabs (room for the wider look, so the selection never shifts them) and
// its padding surrounds the row; without either the bar keeps the large label style and no padding.
TEST_F(KivoControlsTest, TabBarTakesThePagesLabelStylesAndPadding) {
    const QStringList labels{QStringLiteral("All"), QStringLiteral("Open")};
    ZeltoLiquidTabBar plain(labels);
    ZeltoLiquidTabBar styled(labels);
    TextStyle large = design::theme().text.labelLarge;
    large.size *= 2;
    styled.setUnselectedLabelStyle(large);
    EXPECT_GT(styled.sizeHint().width(), plain.sizeHint().width() + 20) << "the unselected style counts";
    ZeltoLiquidTabBar padded(labels);
    padded.setPadding(QMargins(10, 0, 14, 0));
    EXPECT_EQ(padded.sizeHint().width(), plain.sizeHint().width() + 24);
    padded.setScrollable(true);
    padded.resize(400, 48);
    padded.show();
    settle();
    EXPECT_EQ(padded.tabControls().at(0)->mapTo(&padded, QPoint(0, 0)).x(), 10) << "the first tab after the padding";
}

TEST_F(KivoControlsTest, AScrollableTabBarShowsTheSelectedTabInEitherDirection) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStringList labels;
        for (int i = 0; i < 9; ++i) {
            labels << QStringLiteral("Developer network %1").arg(i);
        }
        ZeltoLiquidTabBar bar(labels);
        bar.setLayoutDirection(direction);
        bar.setScrollable(true);
        bar.resize(420, 48);
        bar.show();
        settle();
        const auto shownWhole = [&bar](int index) {
            const QWidget* tab = bar.tabControls().at(index);
            const QWidget* viewport = tab->parentWidget()->parentWidget();
            const QRect place(tab->mapTo(viewport, QPoint(0, 0)), tab->size());
            return viewport->rect().contains(place);
        };
        EXPECT_TRUE(shownWhole(0)) << direction;
        EXPECT_FALSE(shownWhole(8)) << direction;
        for (const int index : {8, 4, 0}) {
            bar.tabControls().at(index)->activate();
            settle();
            EXPECT_TRUE(shownWhole(index)) << "tab " << index << " direction " << direction;
        }
        bar.setCurrentIndex(7);
        EXPECT_TRUE(shownWhole(7)) << "set in code " << direction;
        // Turned to the other direction once shown, the selected tab stays in view.
        bar.setCurrentIndex(0);
        bar.setLayoutDirection(direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
        settle();
        EXPECT_TRUE(shownWhole(0)) << "turned from " << direction;
        EXPECT_FALSE(shownWhole(8)) << "turned from " << direction;
    }
}

TEST_F(KivoControlsTest, NavigationBarReportsTheTappedDestination) {
    ZeltoLiquidNavigationBar bar({{QStringLiteral("Home"), QStringLiteral("home"), {}},
                                  {QStringLiteral("Inbox"), QStringLiteral("inbox"), {}}});
    int chosen = -1;
    bar.setOnDestinationSelected([&chosen](int i) { chosen = i; });
    bar.destinationControls().at(1)->activate();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(bar.surface()->role(), KivoGlassRole::chrome);
    EXPECT_TRUE(bar.surface()->isElevated());
    EXPECT_EQ(bar.layout()->contentsMargins(), QMargins(8, 4, 8, 6));
}

TEST_F(KivoControlsTest, DialogsTakeTheirRadiusByShapeAndTintByBackground) {
    chooseGlass();
    ZeltoLiquidDialog::Options options;
    options.shape = BorderRadiusSpec{CornerRadii{12, 0, 0, 0}, true};
    ZeltoLiquidDialog dialog(new QLabel(QStringLiteral("Body")), options);
    EXPECT_EQ(dialog.surface()->radii(), (CornerRadii{12, 0, 0, 0}));
    dialog.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(dialog.surface()->radii(), (CornerRadii{0, 12, 0, 0}));
    EXPECT_EQ(dialog.surface()->role(), KivoGlassRole::overlay);
    EXPECT_TRUE(dialog.surface()->isElevated());
    EXPECT_EQ(dialog.surface()->fillColor().rgb(), design::palette().surfaceElevated.rgb())
        << "no background: the elevated surface colour";
    EXPECT_EQ(dialog.insetAnimationMs(), 100);
    ZeltoLiquidAlertDialog alert({QStringLiteral("Leave verification?"),
                                  QStringLiteral("Your code will expire."),
                                  nullptr,
                                  {new ZeltoLiquidButton(QStringLiteral("Stay"))},
                                  &KivoPalette::primary});
    EXPECT_EQ(alert.surface()->radii(), CornerRadii::all(32));
    EXPECT_EQ(alert.titleLabel()->text(), QStringLiteral("Leave verification?"));
    EXPECT_EQ(accessibleOf(&alert).role, QAccessible::Dialog);
    EXPECT_EQ(accessibleOf(&alert).name, QStringLiteral("Leave verification?"));
    EXPECT_EQ(alert.surface()->fillColor().rgb(), design::palette().primary.rgb()) << "a clear colour is kept";
    reduceEffects();
    EXPECT_EQ(dialog.insetAnimationMs(), 0);
}

// How far apart two pictures of the same size are: the mean difference of their channels per pixel.
static double pictureDistance(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    double total = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                     std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return total / (left.width() * left.height());
}

// Icons that point along the reading direction are drawn turned over in Arabic when their button says
// so, and as named otherwise; the kit's three kinds of button with an icon agree.
TEST_F(KivoControlsTest, IconsThatFollowTheReadingDirectionAreMirroredRightToLeft) {
    struct Case {
        const char* name;
        std::function<QWidget*(bool followsDirection)> make;
    };
    const std::vector<Case> cases{
        {"icon button, logout",
         [](bool follows) {
             auto* button = new KivoIconButton(QStringLiteral("logout"), QStringLiteral("Disconnect"), 40, 22);
             button->setIcon(QStringLiteral("logout"), follows);
             return static_cast<QWidget*>(button);
         }},
        {"filled button, send",
         [](bool follows) {
             auto* button = new ZeltoLiquidButton(QString());
             button->setIcon(QStringLiteral("send"), follows);
             button->setFixedSize(64, 44);
             return static_cast<QWidget*>(button);
         }},
        {"text button, arrow_back",
         [](bool follows) {
             auto* button = new KivoTextButton(QStringLiteral("|"));
             button->setIcon(QStringLiteral("arrow_back"), follows);
             return static_cast<QWidget*>(button);
         }},
    };
    for (const Case& each : cases) {
        for (const bool follows : {true, false}) {
            std::unique_ptr<QWidget> ltr(each.make(follows));
            std::unique_ptr<QWidget> rtl(each.make(follows));
            rtl->setLayoutDirection(Qt::RightToLeft);
            if (qobject_cast<KivoTextButton*>(ltr.get()) != nullptr) {
                ltr->setFixedSize(ltr->sizeHint());
                rtl->setFixedSize(ltr->sizeHint());
            }
            const QImage left = ltr->grab().toImage();
            const QImage right = rtl->grab().toImage();
            ASSERT_EQ(left.size(), right.size()) << each.name;
            if (qobject_cast<KivoTextButton*>(ltr.get()) != nullptr) {
                // The icon moves to the other side of the label; compare the icon's own box.
                const int side = 18;
                const int text = QFontMetrics(design::font(design::theme().text.labelLarge)).horizontalAdvance(QStringLiteral("|"));
                const int first = (left.width() - (side + 6 + text)) / 2;
                const QRect start(first, (left.height() - side) / 2, side, side);
                const QRect end(first + text + 6, start.y(), side, side);
                const QImage iconLeft = left.copy(start);
                const QImage iconRight = right.copy(end);
                if (follows) {
                    EXPECT_LT(pictureDistance(iconRight, iconLeft.mirrored(true, false)), pictureDistance(iconRight, iconLeft)) << each.name;
                } else {
                    EXPECT_LT(pictureDistance(iconRight, iconLeft), pictureDistance(iconRight, iconLeft.mirrored(true, false))) << each.name;
                }
                continue;
            }
            const double toMirror = pictureDistance(right, left.mirrored(true, false));
            const double toSame = pictureDistance(right, left);
            if (follows) {
                EXPECT_LT(toMirror, 1.0) << each.name << ": the Arabic picture is the English one turned over";
                EXPECT_GT(toSame, 4 * toMirror + 1.0) << each.name;
            } else {
                EXPECT_LT(toSame, 1.0) << each.name << ": drawn as named";
            }
        }
    }
}

// A question far longer than the window keeps its title and buttons in view: the message scrolls inside
// the dialog, and nothing behind the text covers the dialog's own surface.
TEST_F(KivoControlsTest, LongConfirmMessageScrollsOverTheDialogSurface) {
    QWidget window;
    window.resize(640, 480);
    window.show();
    settle();
    QStringList paragraphs;
    for (int i = 1; i <= 60; ++i) {
        paragraphs << QStringLiteral("Clause %1 applies.").arg(i);
    }
    ConfirmQuestion question;
    question.title = QStringLiteral("Close request?");
    question.message = paragraphs.join(QLatin1Char('\n'));
    question.confirmLabel = QStringLiteral("Close request");
    question.cancelLabel = QStringLiteral("Cancel");
    question.dialogName = QStringLiteral("long_confirm");
    question.confirmName = QStringLiteral("long_confirm_yes");
    question.cancelName = QStringLiteral("long_confirm_no");
    question.prominentConfirm = true;
    const confirm_dialog::Built built = confirm_dialog::build(&window, question);
    // A strong tint, so that any fill behind the message would stand out from the surface.
    built.dialog->surface()->setTint(argb(0xFFFF5A1F));
    built.dialog->open();
    settle();

    auto* scroll = built.dialog->findChild<QScrollArea*>(QStringLiteral("zeltoAlertMessageScroll"));
    ASSERT_NE(scroll, nullptr);
    auto* message = built.dialog->findChild<QLabel*>(QStringLiteral("zeltoAlertMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), question.message) << "the whole message is kept";
    EXPECT_LE(built.dialog->height(), window.height());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the message scrolls";
    EXPECT_LT(scroll->height(), message->height());
    EXPECT_TRUE(built.prominent->isVisible());
    EXPECT_TRUE(built.cancel->isVisible());
    const QRect buttons = built.prominent->geometry().translated(built.prominent->parentWidget()->mapTo(built.dialog, QPoint()));
    EXPECT_LE(buttons.bottom(), built.dialog->rect().bottom()) << "the buttons stay inside the dialog";
    EXPECT_FALSE(scroll->viewport()->autoFillBackground());
    EXPECT_FALSE(message->autoFillBackground());

    // The empty end of a short line reads the same colour as the surface just above the message.
    const QImage picture = built.dialog->grab().toImage();
    const QPoint origin = scroll->mapTo(built.dialog, QPoint());
    const int x = origin.x() + scroll->viewport()->width() - 6;
    const QColor above = picture.pixelColor(QPoint(x, origin.y() - 6) * picture.devicePixelRatio());
    const QColor inside = picture.pixelColor(QPoint(x, origin.y() + scroll->height() / 2) * picture.devicePixelRatio());
    EXPECT_LE(std::abs(above.red() - inside.red()) + std::abs(above.green() - inside.green()) +
                  std::abs(above.blue() - inside.blue()),
              12)
        << above.name().toStdString() << " above, " << inside.name().toStdString() << " behind the message";

    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    const QPoint lastLine = message->mapTo(scroll->viewport(), QPoint(0, message->height() - 1));
    EXPECT_LT(lastLine.y(), scroll->viewport()->height()) << "scrolled to its end, the last line shows";
    built.dialog->reject();
    delete built.dialog;
}

// An icon button shows nothing but its glyph: dots, chevrons and crosses of the button sizes the pages
// use are seen at 3:1 on the page behind them, in both themes, each of them judged. The same glyphs drawn
// faint are every one a fault.
TEST_F(KivoControlsTest, IconButtonGlyphsAreSeenAtThreeToOne) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        DesignContext::instance().setDarkMode(dark);
        settle();
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette background = page.palette();
        background.setColor(QPalette::Window, design::palette().surfaceCard);
        page.setPalette(background);
        auto* row = new QHBoxLayout(&page);
        std::vector<KivoIconButton*> buttons;
        QStringList glyphs;
        for (const auto& [glyph, size] : {std::pair{"more_vert", 22}, std::pair{"keyboard_arrow_down", 20},
                                          std::pair{"view_list", 22}, std::pair{"close", 16}}) {
            buttons.push_back(
                new KivoIconButton(QString::fromLatin1(glyph), QString::fromLatin1(glyph), 40, size));
            row->addWidget(buttons.back());
            glyphs << QStringLiteral("icon ") + QString::fromLatin1(glyph);
        }
        page.resize(240, 60);
        page.show();
        settle();
        const contrast_probe::ContrastReport report = contrast_probe::judgeContrast(&page, page.grab().toImage());
        EXPECT_EQ(report.judged, glyphs.size()) << "every glyph judged";
        for (const contrast_probe::ContrastFault& fault : report.faults) {
            ADD_FAILURE() << fault.text.toStdString() << ' ' << fault.ratio;
        }

        // A third of the way from the card to its text: well under 3:1 in either theme.
        const QColor card = design::palette().surfaceCard;
        const QColor ink = design::theme().scheme.onSurface;
        const QColor faint((card.red() * 2 + ink.red()) / 3, (card.green() * 2 + ink.green()) / 3,
                           (card.blue() * 2 + ink.blue()) / 3);
        for (KivoIconButton* button : buttons) {
            button->setColor(faint);
        }
        settle();
        QStringList judged;
        for (const contrast_probe::ContrastFault& fault :
             contrast_probe::contrastFaults(&page, page.grab().toImage())) {
            judged << fault.text;
        }
        judged.sort();
        glyphs.sort();
        EXPECT_EQ(judged, glyphs) << "every glyph judged, " << judged.size() << " of " << glyphs.size();
    }
}

TEST_F(KivoControlsTest, CircleButtonBadgeSitsOverItsTopEndCorner) {
    ZeltoOverlayCircleButton button(QStringLiteral("search"), QStringLiteral("Filters"), 48);
    EXPECT_EQ(button.size(), QSize(48, 48));
    EXPECT_FALSE(button.badgeText());
    button.setBadgeCount(120);
    EXPECT_EQ(button.badgeText(), QStringLiteral("99+"));
    EXPECT_EQ(button.size(), QSize(50, 50)) << "2 of room for the badge above and at the end";
    EXPECT_EQ(button.circleRect(), QRectF(0, 2, 48, 48));
    button.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(button.circleRect(), QRectF(2, 2, 48, 48));
    button.setWithTooltip(false);
    EXPECT_TRUE(button.toolTip().isEmpty());
    EXPECT_TRUE(accessibleOf(&button).name.isEmpty());
}

TEST_F(KivoControlsTest, SearchFieldClearsThroughThePageAndKeepsFocus) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    int clears = 0;
    ZeltoOverlaySearchField* field = nullptr;
    field = new ZeltoOverlaySearchField(QStringLiteral("Search"), QStringLiteral("Clear"), [&] {
        ++clears;
        field->lineEdit()->clear();
    });
    auto* voice = new KivoIconButton(QStringLiteral("more_horiz"), QStringLiteral("Voice search"));
    field->setSuffix(voice);
    QStringList edits;
    field->setOnChanged([&edits](const QString& text) { edits << text; });
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    settle();
    EXPECT_TRUE(voice->isVisible());
    EXPECT_FALSE(field->clearButton()->isVisible());
    field->lineEdit()->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(field->lineEdit(), &key);
    EXPECT_EQ(edits, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(field->clearButton()->isVisible());
    EXPECT_FALSE(voice->isVisible());
    field->clearButton()->activate();
    settle();
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(field->lineEdit()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field->lineEdit());
    EXPECT_TRUE(voice->isVisible());
}

// A bare search field draws no panel of its own: beside its icon and text, what is behind it shows.
TEST_F(KivoControlsTest, ABareSearchFieldDrawsNoPanelOfItsOwn) {
    for (const bool bare : {false, true}) {
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, QColor(0x20, 0xA0, 0x40));
        window.setPalette(colours);
        window.resize(320, 80);
        auto* field = new ZeltoOverlaySearchField(
            QStringLiteral("Search"), QStringLiteral("Clear"), [] {}, &window);
        field->setBare(bare);
        field->setGeometry(10, 10, 300, 60);
        window.show();
        settle();
        const QImage shot = window.grab().toImage();
        // Far along the field, past its hint, at mid height.
        const QColor inside = shot.pixelColor(QPoint(10 + 260, 10 + 30));
        EXPECT_EQ(inside == QColor(0x20, 0xA0, 0x40), bare) << bare;
    }
}

TEST_F(KivoControlsTest, OverlayTabsReportEveryTapAndDropLabelsAtLargeText) {
    QList<QVariant> changes;
    ZeltoOverlayTabBar bar({{QStringLiteral("map"), QStringLiteral("home"), QStringLiteral("Map")},
                            {QStringLiteral("list"), QStringLiteral("view_list"), QStringLiteral("List")}},
                           QStringLiteral("map"), [&changes](const QVariant& v) { changes << v; });
    bar.tabControls().at(0)->activate();
    bar.tabControls().at(1)->activate();
    EXPECT_EQ(changes, (QList<QVariant>{QStringLiteral("map"), QStringLiteral("list")}))
        << "the current value is reported again";
    EXPECT_TRUE(accessibleOf(bar.tabControls().at(0)).checked);
    EXPECT_TRUE(bar.showsLabels());
    ViewEnvironment big;
    big.deviceTextScale = 1.71 / 0.9;
    setEnvironment(big);
    EXPECT_FALSE(bar.showsLabels());
}

// A tab's fill goes over in 200 ms when the selection moves, and at once with motion reduced.
TEST_F(KivoControlsTest, OverlayTabFillChangesOverTwoHundredMilliseconds) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    ZeltoOverlayTabBar bar({{1, QStringLiteral("home"), QStringLiteral("Map")}, {2, QStringLiteral("view_list"), QStringLiteral("List")}},
                           1, nullptr);
    bar.resize(320, 56);
    bar.show();
    settle();
    // The fill's alpha inside the second tab's stadium, beside its content.
    const auto fill = [&bar] {
        TapControl* tab = bar.tabControls().at(1);
        QImage image(tab->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        tab->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.pixelColor(tab->width() / 2, 4).alpha();
    };
    const int unselected = fill();
    bar.setValue(2);
    clock.advance(std::chrono::milliseconds(100));
    const int halfway = fill();
    clock.advance(std::chrono::milliseconds(150));
    const int selected = fill();
    EXPECT_GT(selected, unselected + 40);
    EXPECT_GT(halfway, unselected + 10) << "under way at 100 ms";
    EXPECT_LT(halfway, selected - 10);
    reduceEffects();
    bar.setValue(1);
    EXPECT_EQ(fill(), unselected) << "at once with motion reduced";
}

TEST_F(KivoControlsTest, IndicatorsStillUnderReducedMotion) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* typing = new ChatGPTLoadingWidget();
    auto* loader = new LoaderWidget();
    auto* loading = new ZeltoLoading(QStringLiteral("Loading"), QStringLiteral("Please wait"));
    layout->addWidget(typing);
    layout->addWidget(loader);
    layout->addWidget(loading);
    window.show();
    settle();
    EXPECT_EQ(typing->size(), QSize(90, 47));
    EXPECT_TRUE(typing->isAnimating());
    clock.advance(std::chrono::milliseconds(600));
    EXPECT_NEAR(typing->phase(), 0.5, 0.02);
    EXPECT_FALSE(loader->showsHourglass());
    EXPECT_FALSE(loading->indicator()->value());
    reduceEffects();
    EXPECT_FALSE(typing->isAnimating());
    EXPECT_TRUE(loader->showsHourglass());
    EXPECT_EQ(loading->indicator()->value(), 0.5) << "a still half ring";
}

TEST_F(KivoControlsTest, ActivityIndicatorShrinksItsSpinnerToTheSpace) {
    ZeltoActivityIndicator indicator;
    indicator.show();
    indicator.resize(20, 40);
    ASSERT_NE(indicator.spinner(), nullptr);
    EXPECT_EQ(indicator.spinner()->width(), 20);
    indicator.resize(60, 60);
    EXPECT_EQ(indicator.spinner()->width(), 28);
    indicator.setValue(0.25);
    EXPECT_EQ(indicator.spinner(), nullptr);
}

TEST_F(KivoControlsTest, FeedbackShowsItsButtonOnlyWithLabelAndAction) {
    ZeltoFeedback noAction(QStringLiteral("cloud_off"), QStringLiteral("Offline"), QString(),
                           QStringLiteral("Retry"));
    EXPECT_EQ(noAction.actionButton(), nullptr);
    int retries = 0;
    ZeltoFeedback withAction(QStringLiteral("cloud_off"), QStringLiteral("Offline"),
                             QStringLiteral("Check the line"), QStringLiteral("Retry"),
                             [&retries] { ++retries; });
    ASSERT_NE(withAction.actionButton(), nullptr);
    withAction.actionButton()->activate();
    EXPECT_EQ(retries, 1);
    ZeltoFeedbackIcon icon(QStringLiteral("inbox"));
    chooseGlass();
    EXPECT_TRUE(icon.drawsLiquid());
    EXPECT_EQ(icon.role(), KivoGlassRole::control);
    EXPECT_EQ(icon.radii(), CornerRadii::all(20));
    EXPECT_EQ(icon.blurSigma(), 0.0);
}

TEST_F(KivoControlsTest, FormRowPlacesFieldsSideBySideOrStacked) {
    auto* first = new QLineEdit();
    auto* second = new QLineEdit();
    ZeltoFormRow row(first, second);
    row.show();
    ViewEnvironment unit;
    unit.deviceTextScale = 1.0 / 0.9;
    setEnvironment(unit);
    row.resize(600, row.heightForWidth(600));
    EXPECT_EQ(first->geometry().width(), 292);
    EXPECT_EQ(second->geometry().x(), 308);
    ViewEnvironment larger;
    larger.deviceTextScale = 1.2 / 0.9;
    setEnvironment(larger);
    row.resize(601, row.heightForWidth(601));
    EXPECT_EQ(first->width(), 601);
    EXPECT_EQ(second->y(), first->height() + 16);
}

TEST_F(KivoControlsTest, DropdownReportsChoicesAndValidates) {
    GlassDropdownField field(QStringLiteral("Property type"),
                             {{QStringLiteral("Villa"), 1}, {QStringLiteral("Flat"), 2}}, std::nullopt, 1.04);
    EXPECT_FALSE(field.value());
    EXPECT_EQ(field.labelView()->font().pixelSize(), 12);
    QVariant chosen;
    field.setOnChanged([&chosen](const QVariant& v) { chosen = v; });
    field.setValidator(
        [](const std::optional<QVariant>& v) { return v ? QString() : QStringLiteral("Select a type"); });
    EXPECT_FALSE(field.validate());
    Q_EMIT field.comboBox()->activated(1);
    field.comboBox()->setCurrentIndex(1);
    EXPECT_EQ(chosen, QVariant(2));
    EXPECT_TRUE(field.validate());
    auto* help = new KivoIconButton(QStringLiteral("help_outline"), QStringLiteral("Help"));
    field.setHelp(help);
    EXPECT_EQ(help->parentWidget(), &field);
}

// A dropdown asked for two lines wraps a long choice onto two, cutting the rest with an ellipsis, and
// grows to hold them; the default stays one elided line at one height.
TEST_F(KivoControlsTest, DropdownWrapsALongChoiceOntoItsLinesOnlyWhenAsked) {
    const QString longest = QStringLiteral("Apartment · 2 bedrooms · 750–1,000 sq ft with a view over the marina and the sea");
    GlassComboBox plain(1.0);
    plain.addItem(longest);
    plain.setCurrentIndex(0);
    const int oneLine = plain.heightForWidth(220);
    EXPECT_FALSE(plain.hasHeightForWidth());
    EXPECT_EQ(plain.shownLines(220).size(), 1);
    GlassComboBox wrapped(1.0);
    wrapped.addItem(longest);
    wrapped.addItem(QStringLiteral("Villa"));
    wrapped.setCurrentIndex(0);
    wrapped.setTextLines(2);
    EXPECT_TRUE(wrapped.hasHeightForWidth());
    const QStringList lines = wrapped.shownLines(220);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
    EXPECT_GT(wrapped.heightForWidth(220), oneLine);
    wrapped.setCurrentIndex(1);
    EXPECT_EQ(wrapped.shownLines(220), QStringList{QStringLiteral("Villa")});
    EXPECT_EQ(wrapped.heightForWidth(220), oneLine) << "a short choice keeps one line";
}

TEST_F(KivoControlsTest, GlassButtonIsDisabledWithoutActionAndTakesTheLiquidHeightWithPadding) {
    GlassButton button(QStringLiteral("Export"), QString(), false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.height(), 40);
    int presses = 0;
    button.setOnPressed([&presses] { ++presses; });
    button.activate();
    EXPECT_EQ(presses, 1);
    button.setPadding(QMargins(12, 8, 12, 8));
    EXPECT_EQ(button.height(), 52);
    button.setButtonWidth(300);
    EXPECT_EQ(button.width(), 300);
}

TEST_F(KivoControlsTest, StatusBadgeIsAPillInTheStatusColour) {
    GlassStatusBadge badge(QStringLiteral("On Hold"), QStringLiteral("On hold"), 0.86);
    EXPECT_EQ(badge.statusColor(), argb(0xFFFFBD49));
    auto* pill = badge.findChild<ZeltoLiquidContainer*>();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->decoration().color->alpha(), 255);
    EXPECT_EQ(pill->radii(), CornerRadii::pill());
    EXPECT_EQ(pill->layout()->contentsMargins(), QMargins(9, 5, 9, 5)) << "8.6 and 5.16 rounded";
}

TEST_F(KivoControlsTest, ScrollBehaviourGrabsTouchOnListsButNotOnTextEditors) {
    QScrollArea list;
    EXPECT_TRUE(kivo_scroll::apply(&list, KivoPlatform::macOS));
    EXPECT_TRUE(QScroller::hasScroller(list.viewport()));
    const QVariant overshoot = QScroller::scroller(list.viewport())
                                   ->scrollerProperties()
                                   .scrollMetric(QScrollerProperties::VerticalOvershootPolicy);
    EXPECT_EQ(overshoot.value<QScrollerProperties::OvershootPolicy>(),
              QScrollerProperties::OvershootAlwaysOn);
    QTextEdit editor;
    EXPECT_FALSE(kivo_scroll::apply(&editor));
    EXPECT_FALSE(QScroller::hasScroller(editor.viewport()));
}

TEST_F(KivoControlsTest, TextScaleIsTheAppScaleOnTopOfTheDevice) {
    controller.setTextScale(1.3);
    ViewEnvironment device;
    device.deviceTextScale = 1.2;
    setEnvironment(device);
    EXPECT_NEAR(DesignContext::instance().textScale(), 1.56, 1e-9);
    TextStyle ten;
    ten.size = 10;
    EXPECT_EQ(design::font(ten).pixelSize(), 16) << "15.6 rounded to whole pixels";
}

namespace {

class PlainTap final : public TapControl {
public:
    PlainTap() { resize(80, 40); }

protected:
    void paintContent(QPainter&) override {}
};

// A press eases the scale down over 120 ms and a release back over 200 ms; the hover tint fades in over
// 120 ms; under reduced motion nothing scales and the tint is there at once.
TEST_F(KivoControlsTest, PressScaleAndHoverEaseOnTheClockAndJumpWithoutMotion) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    PlainTap tap;
    tap.show();
    settle();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&tap, &press);
    clock.advance(std::chrono::milliseconds(40));
    EXPECT_LT(tap.drawnScale(), 1.0);
    EXPECT_GT(tap.drawnScale(), 0.96) << "still on its way";
    clock.advance(std::chrono::milliseconds(120));
    EXPECT_DOUBLE_EQ(tap.drawnScale(), 0.96);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(200, 200), QPointF(200, 200), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&tap, &release);
    clock.advance(std::chrono::milliseconds(120));
    EXPECT_GT(tap.drawnScale(), 0.96);
    EXPECT_LT(tap.drawnScale(), 1.0) << "the release takes 200 ms";
    clock.advance(std::chrono::milliseconds(120));
    EXPECT_DOUBLE_EQ(tap.drawnScale(), 1.0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tap, &leave);  // wherever the pointer stood when it was shown
    clock.advance(std::chrono::milliseconds(140));
    EXPECT_DOUBLE_EQ(tap.hoverShown(), 0.0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&tap, &enter);
    clock.advance(std::chrono::milliseconds(40));
    EXPECT_GT(tap.hoverShown(), 0.0);
    EXPECT_LT(tap.hoverShown(), 1.0);
    clock.advance(std::chrono::milliseconds(140));
    EXPECT_DOUBLE_EQ(tap.hoverShown(), 1.0);

    reduceEffects();
    QApplication::sendEvent(&tap, &leave);
    EXPECT_DOUBLE_EQ(tap.hoverShown(), 0.0) << "at once under reduced motion";
    QApplication::sendEvent(&tap, &press);
    EXPECT_DOUBLE_EQ(tap.drawnScale(), 1.0) << "no press scale under reduced motion";
}

}  // namespace

// A question given an icon shows it on its tile above the title and shades the window with its own
// barrier; one without keeps the alert's look (no tile, the theme's scrim).
TEST_F(KivoControlsTest, AConfirmationWithAnIconShowsItsTileAndBarrier) {
    QWidget window;
    window.resize(640, 480);
    window.show();
    settle();
    ConfirmQuestion question;
    question.title = QStringLiteral("Remove employee?");
    question.confirmLabel = QStringLiteral("Remove");
    question.cancelLabel = QStringLiteral("Cancel");
    const confirm_dialog::Built plain = confirm_dialog::build(&window, question);
    EXPECT_EQ(plain.dialog->findChild<QWidget*>(QStringLiteral("zeltoAlertIcon")), nullptr);
    EXPECT_FALSE(plain.dialog->options().barrier.has_value());
    delete plain.dialog;

    question.icon = QStringLiteral("delete");
    question.iconTile = argb(0xFFFF5A1F);
    question.barrier = QColor(0, 0, 0, 168);
    const confirm_dialog::Built dressed = confirm_dialog::build(&window, question);
    auto* tile = dressed.dialog->findChild<QWidget*>(QStringLiteral("zeltoAlertIcon"));
    ASSERT_NE(tile, nullptr);
    auto* title = dressed.dialog->findChild<QLabel*>(QStringLiteral("zeltoAlertTitle"));
    dressed.dialog->open();
    settle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(dressed.dialog->options().barrier, QColor(0, 0, 0, 168));
    dressed.dialog->reject();
    delete dressed.dialog;
}

TEST_F(KivoControlsTest, AnIconSpinnerTakesTheIconsPlaceUntilItIsCleared) {
    GlassButton button(QStringLiteral("Upload logo"), QStringLiteral("upload"), false);
    button.setOnPressed([] {});
    button.resize(180, 44);
    button.show();
    EXPECT_FALSE(button.showsIconSpinner());
    EXPECT_EQ(button.findChild<KivoLoader*>(), nullptr);
    button.setIconSpinner(QColor(0xFFFF5A1F));
    ASSERT_TRUE(button.showsIconSpinner());
    auto* spinner = button.findChild<KivoLoader*>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisibleTo(&button));
    EXPECT_TRUE(button.iconRect().contains(QRectF(spinner->geometry()).center()));
    button.setIconSpinner(std::nullopt);
    EXPECT_FALSE(button.showsIconSpinner());
    EXPECT_EQ(button.findChild<KivoLoader*>(), nullptr);
}
