// The Kivo library's exact rules as tables: strings, shadows, glass, transitions, layouts, colours, counts.
#include "kivo/bars/liquid_bars.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/content_blocks.h"
#include "kivo/content/picture_flight.h"
#include "kivo/controls/bottom_nav.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/foundation/kivo_strings.h"
#include "kivo/foundation/page_transition.h"
#include "kivo/foundation/scroll_behavior.h"
#include "kivo/indicators/typing_indicator.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/paged_cards.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/surfaces/feature_blocks.h"
#include "kivo/surfaces/liquid_boxes.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/zelto_theme_tokens.h"
#include "ui/controls/app_bars.h"
#include "ui/glass/surface_rules.h"

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QSizeF>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using colors::argb;
using colors::withOpacity;

namespace {
// Stands for an unbounded size: the expected height limit when none is given, and a layout width
// that has no pixel count.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// Both string sets are shared objects handed out by reference, so the test compares addresses. A
// lookup that returned a fresh copy with equal texts would fail here.
TEST(KivoStrings, ArabicLocalesGetArabicWhateverTheCountryEverythingElseEnglish) {
    struct Case {
        std::optional<QLocale> locale;
        bool arabic;
    };
    const Case cases[] = {
        {QLocale(QLocale::Arabic, QLocale::Egypt), true},
        {QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates), true},
        {QLocale(QLocale::English, QLocale::UnitedStates), false},
        {QLocale(QLocale::French, QLocale::France), false},
        {QLocale(QStringLiteral("iw")), false},
        {std::nullopt, false},
    };
    // The "iw" row is Hebrew, also written right to left, and it still gets English: the language
    // decides, not the writing direction. A missing locale falls back to English too.
    for (const Case& c : cases) {
        const KivoStrings& strings = KivoStrings::forLocale(c.locale);
        EXPECT_EQ(&strings, c.arabic ? &KivoStrings::arabic() : &KivoStrings::english())
            << (c.locale ? c.locale->name().toStdString() : "none");
    }
    // The code is matched without regard to case, and a country after the underscore is ignored. A
    // null string takes the same English fallback as a missing locale.
    EXPECT_EQ(&KivoStrings::forLanguageCode(QStringLiteral("AR_sa")), &KivoStrings::arabic());
    EXPECT_EQ(&KivoStrings::forLanguageCode(QString()), &KivoStrings::english());
    EXPECT_EQ(KivoStrings::english().backToTop, QStringLiteral("Back to top"));
    EXPECT_EQ(KivoStrings::arabic().loading, QStringLiteral("جارٍ التحميل"));
    EXPECT_EQ(KivoStrings::arabic().select, QStringLiteral("اختيار"));
}

TEST(KivoElevation, FloatingByBrightnessAndNoCardShadowInTheDark) {
    const QList<KivoShadow> floatingDark = KivoElevation::floating(true);
    // Stops the test here if the list has another size, because the next line indexes its first
    // entry.
    ASSERT_EQ(floatingDark.size(), 1);
    EXPECT_EQ(floatingDark[0], (KivoShadow{withOpacity(Qt::black, 0.42), {0, 6}, 24, -4}));
    EXPECT_EQ(KivoElevation::floating(false)[0].color, withOpacity(Qt::black, 0.12));
    EXPECT_TRUE(KivoElevation::card(true).isEmpty());
    EXPECT_EQ(KivoElevation::card(false),
              (QList<KivoShadow>{{withOpacity(argb(0xFF171717), 0.05), {0, 2}, 16, -2}}));
    // A surface's shadows: none without elevation, the card set for content, floating for the rest.
    EXPECT_TRUE(surface_rules::shadows(KivoGlassRole::chrome, true, false).isEmpty());
    // Content asks for the card set, and that set is empty in the dark, so an elevated dark card
    // has no shadow. The overlay below, with the same flags, does get one.
    EXPECT_TRUE(surface_rules::shadows(KivoGlassRole::content, true, true).isEmpty());
    EXPECT_EQ(surface_rules::shadows(KivoGlassRole::overlay, true, true), KivoElevation::floating(true));
    EXPECT_EQ(surface_rules::shadows(KivoGlassRole::content, false, true), KivoElevation::card(false));
}

// The glass opacity runs in a straight line from the role's low value at intensity 0 to its high
// value at 1. Control and chrome start lower in light than in dark; content and overlay have one
// range for both.
TEST(GlassOpacity, RoleRangeMovedByTheIntensityInBothBrightnesses) {
    struct Case {
        KivoGlassRole role;
        bool dark;
        double low;
        double high;
    };
    const Case cases[] = {
        {KivoGlassRole::chrome, true, 0.56, 0.88},  {KivoGlassRole::chrome, false, 0.52, 0.88},
        {KivoGlassRole::control, true, 0.52, 0.86}, {KivoGlassRole::control, false, 0.50, 0.86},
        {KivoGlassRole::content, true, 0.78, 0.96}, {KivoGlassRole::content, false, 0.78, 0.96},
        {KivoGlassRole::overlay, true, 0.84, 0.98}, {KivoGlassRole::overlay, false, 0.84, 0.98},
    };
    for (const Case& c : cases) {
        for (const double intensity : {0.0, 0.65, 1.0}) {
            EXPECT_NEAR(surface_rules::fillOpacity(c.role, c.dark, true, intensity),
                        c.low + (c.high - c.low) * intensity, 1e-12)
                << int(c.role) << " dark " << c.dark << " at " << intensity;
        }
        // Without glass the role, brightness and intensity no longer count. The result has to be
        // exactly 1.0, so no tolerance is given.
        EXPECT_EQ(surface_rules::fillOpacity(c.role, c.dark, false, 0.65), 1.0) << "solid is opaque";
    }
    EXPECT_NEAR(surface_rules::fillOpacity(KivoGlassRole::chrome, true, true, 0.65), 0.768, 1e-12);
    EXPECT_NEAR(surface_rules::fillOpacity(KivoGlassRole::overlay, false, true, 0.65), 0.931, 1e-12);
    // The last argument takes the place of the computed opacity and is held at 0 from below. The
    // range alone gives 0.50 + 0.36 × 0.65 = 0.734, and adding -0.3 to that would give 0.434, not
    // 0.
    EXPECT_EQ(surface_rules::fillOpacity(KivoGlassRole::control, false, true, 0.65, -0.3), 0.0);
}

// Content gets 0.55 of the theme's blur, 22 × 0.55 = 12.1, and the other roles all of it. Glass
// inside other glass (depth above 0) gets none, and neither does a solid surface.
TEST(GlassBlur, ThemeBlurByRoleOnlyForTheOutermostGlass) {
    struct Case {
        KivoGlassRole role;
        bool glass;
        int depth;
        // An empty override means the theme decides, while 0.0 is a real value that turns the blur
        // off. An override of 60 is cut to 40, and one of 30 cannot bring blur back at depth 2.
        std::optional<double> override;
        double expected;
    };
    const Case cases[] = {
        {KivoGlassRole::content, true, 0, std::nullopt, 12.1},
        {KivoGlassRole::chrome, true, 0, std::nullopt, 22},
        {KivoGlassRole::control, true, 0, std::nullopt, 22},
        {KivoGlassRole::overlay, true, 0, std::nullopt, 22},
        {KivoGlassRole::content, true, 1, std::nullopt, 0},
        {KivoGlassRole::overlay, true, 2, 30.0, 0},
        {KivoGlassRole::overlay, false, 0, std::nullopt, 0},
        {KivoGlassRole::overlay, true, 0, 60.0, 40},
        {KivoGlassRole::content, true, 0, 0.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(surface_rules::blurSigma(c.role, c.glass, c.depth, 22, c.override), c.expected, 1e-12)
            << int(c.role) << " depth " << c.depth;
    }
}

namespace {
// What a token set draws: its nine colours and its gradients' colours and resolved stops.
void expectSameLook(const ZeltoThemeTokens& a, const ZeltoThemeTokens& b) {
    EXPECT_EQ(QList<QColor>({a.background, a.surface, a.surfaceInset, a.textSecondary, a.textTertiary,
                             a.border, a.success, a.warning, a.info}),
              QList<QColor>({b.background, b.surface, b.surfaceInset, b.textSecondary, b.textTertiary,
                             b.border, b.success, b.warning, b.info}));
    // Both gradients go through the same four checks, each pair holding the same gradient from the
    // two sets.
    for (const auto& [x, y] : {std::pair{a.brandGradient, b.brandGradient},
                               std::pair{a.backgroundGradient, b.backgroundGradient}}) {
        EXPECT_EQ(x.colors, y.colors);
        // Resolved stops are compared because a gradient may leave its stops out and mean even
        // spacing. Written out or implied, the same spacing draws the same picture.
        EXPECT_EQ(x.resolvedStops(), y.resolvedStops());
        EXPECT_EQ(x.begin, y.begin);
        EXPECT_EQ(x.end, y.end);
    }
}
}  // namespace

// At 0 and 1 the blend must look exactly like one of the sets, or a theme change would end on
// slightly wrong colours. These ends are compared by look, not with the full equality used for the
// null case.
TEST(ThemeTokens, LerpEndsMatchTheTwoSetsStopsIncluded) {
    const ZeltoThemeTokens& dark = ZeltoThemeTokens::dark();
    const ZeltoThemeTokens& light = ZeltoThemeTokens::light();
    expectSameLook(dark.lerp(&light, 0.0), dark);
    expectSameLook(dark.lerp(&light, 1.0), light);
    // With no other set to move to, the blend returns the set unchanged whatever the position,
    // here 0.7.
    EXPECT_EQ(dark.lerp(nullptr, 0.7), dark);
    // The dark background gradient's middle stop (0.52) moves to the light one's even 0.5.
    EXPECT_NEAR(dark.lerp(&light, 0.5).backgroundGradient.resolvedStops().at(1), 0.51, 1e-12);
}

// Offsets are fractions of the page width with positive to the right. The new page starts one
// whole width away and ends at 0, while the page below moves a quarter the other way. The flag for
// right-to-left turns both signs round.
TEST(PageTransition, EntersFromTheTrailingSideAndCoversAQuarterTowardTheLeadingSide) {
    EXPECT_DOUBLE_EQ(kivo_transition::incomingOffset(0.0, false), 1.0);
    EXPECT_DOUBLE_EQ(kivo_transition::incomingOffset(0.0, true), -1.0);
    EXPECT_DOUBLE_EQ(kivo_transition::incomingOffset(1.0, false), 0.0);
    EXPECT_DOUBLE_EQ(kivo_transition::coveredOffset(0.0, false), 0.0);
    EXPECT_DOUBLE_EQ(kivo_transition::coveredOffset(1.0, false), -0.25);
    EXPECT_DOUBLE_EQ(kivo_transition::coveredOffset(1.0, true), 0.25);
    // The enter curve rushes out (most of the way early); the cover curve is symmetric.
    EXPECT_GT(kivo_transition::enterCurve(0.3), 0.6);
    // A symmetric curve passes through one half at half time. The tolerance of 1e-3 leaves room
    // for a curve that is worked out by approximation.
    EXPECT_NEAR(kivo_transition::coverCurve(0.5), 0.5, 1e-3);
    EXPECT_EQ(kivo_transition::kDuration, std::chrono::milliseconds(340));
}

// The first Physics field is the bounce and is true for iOS and macOS alone. The second, scrolling
// even when the content fits, is true on all six platforms listed.
TEST(ScrollBehavior, AlwaysScrollableBouncingOnlyOnApplePlatformsAndNoMouseDrag) {
    for (const KivoPlatform p : {KivoPlatform::iOS, KivoPlatform::macOS}) {
        EXPECT_EQ(kivo_scroll::physicsFor(p), (kivo_scroll::Physics{true, true}));
    }
    for (const KivoPlatform p :
         {KivoPlatform::android, KivoPlatform::windows, KivoPlatform::linux, KivoPlatform::fuchsia}) {
        EXPECT_EQ(kivo_scroll::physicsFor(p), (kivo_scroll::Physics{false, true}));
    }
    using kivo_scroll::PointerKind;
    // A mouse press and move must stay free for other uses such as selecting text, so the mouse is
    // the one pointer kind here that does not drag the content.
    EXPECT_FALSE(kivo_scroll::dragsToScroll(PointerKind::mouse));
    for (const PointerKind k :
         {PointerKind::touch, PointerKind::trackpad, PointerKind::stylus, PointerKind::invertedStylus}) {
        EXPECT_TRUE(kivo_scroll::dragsToScroll(k));
    }
}

TEST(BottomNavRules, SelectionClampWidthsPillAndHiding) {
    // An index past the end goes to the last item: 9 of 4 items gives 3.
    EXPECT_EQ(kivo_bottom_nav::clampSelection(9, 4), 3);
    // Exactly -1 means that nothing is selected and is kept as it is. Other negative numbers are
    // treated as out of range and go to the first item, as -5 does below.
    EXPECT_EQ(kivo_bottom_nav::clampSelection(-1, 4), -1);
    EXPECT_EQ(kivo_bottom_nav::clampSelection(-5, 4), 0);
    // With no items there is nothing to select, so any index must become -1, not 0.
    EXPECT_EQ(kivo_bottom_nav::clampSelection(2, 0), -1);
    // The content is as wide as the bar or as 64 per item, whichever is more: 5 × 64 = 320 beats
    // 280, while 4 × 64 = 256 leaves 400 as it is.
    EXPECT_EQ(kivo_bottom_nav::contentWidth(280, 5), 320) << "five 64-wide slots do not fit in 280";
    EXPECT_EQ(kivo_bottom_nav::contentWidth(400, 4), 400);
    // Four slots in 400 are 100 wide each. Slot 1 spans 100 to 200, and an inset of 4 on every
    // side leaves x 104, width 92 and height 60 - 8 = 52.
    EXPECT_EQ(kivo_bottom_nav::pillRect(400, 4, 1, 60, false), QRectF(104, 4, 92, 52));
    // From right to left, item 1 sits in the third slot from the left, 200 to 300, so the pill
    // starts at 204.
    EXPECT_EQ(kivo_bottom_nav::pillRect(400, 4, 1, 60, true), QRectF(204, 4, 92, 52));
    // With no selection there is no pill. The null rectangle is how a caller can tell.
    EXPECT_TRUE(kivo_bottom_nav::pillRect(400, 4, -1, 60, false).isNull());
    // Any one of three reasons hides the bar: no items, a false flag, or a third value above zero.
    // The last line has none of them and is the only case that shows it.
    EXPECT_TRUE(kivo_bottom_nav::hidden(0, true, 0));
    EXPECT_TRUE(kivo_bottom_nav::hidden(3, false, 0));
    EXPECT_TRUE(kivo_bottom_nav::hidden(3, true, 280));
    EXPECT_FALSE(kivo_bottom_nav::hidden(3, true, 0));
}

TEST(DialogRadius, RoundedShapesKeepTheirCornersByDirectionOthersGet32) {
    // The true flag marks corners given by start and end instead of left and right. The start
    // corner of 12 is top left from left to right and moves to top right in the other direction.
    BorderRadiusSpec topStart{CornerRadii{12, 0, 0, 0}, true};
    EXPECT_EQ(liquid_dialog::dialogRadius(topStart, false), (CornerRadii{12, 0, 0, 0}));
    EXPECT_EQ(liquid_dialog::dialogRadius(topStart, true), (CornerRadii{0, 12, 0, 0}));
    EXPECT_EQ(liquid_dialog::dialogRadius(BorderRadiusSpec{CornerRadii{8, 8, 0, 0}}, true),
              (CornerRadii{8, 8, 0, 0}));
    EXPECT_EQ(liquid_dialog::dialogRadius(std::nullopt, false), CornerRadii::all(32));
}

// An alignment that was asked for wins over the default, even on a scrollable bar. Only an empty
// one is chosen by whether the bar scrolls.
TEST(TabBarAlignment, ScrollableBarsStartFixedOnesFill) {
    EXPECT_EQ(liquid_tab_bar::alignmentFor(std::nullopt, true), TabAlignment::start);
    EXPECT_EQ(liquid_tab_bar::alignmentFor(std::nullopt, false), TabAlignment::fill);
    EXPECT_EQ(liquid_tab_bar::alignmentFor(TabAlignment::center, true), TabAlignment::center);
}

// No count, zero and negative counts all give no text at all, which differs from an empty text.
// From 100 up the text stays "99+", so the badge does not grow with the number.
TEST(OverlayControls, BadgeTextAndIconsOnlyThreshold) {
    struct Case {
        std::optional<int> count;
        std::optional<QString> text;
    };
    const Case cases[] = {{std::nullopt, std::nullopt}, {0, std::nullopt},
                          {-3, std::nullopt},           {7, QStringLiteral("7")},
                          {99, QStringLiteral("99")},   {100, QStringLiteral("99+")},
                          {4321, QStringLiteral("99+")}};
    for (const Case& c : cases) {
        EXPECT_EQ(overlay_controls::badgeText(c.count), c.text) << c.count.value_or(-99);
    }
    // The threshold belongs to the icons-only side: 1.7 itself already drops the labels.
    EXPECT_TRUE(overlay_controls::iconsOnly(1.7));
    EXPECT_FALSE(overlay_controls::iconsOnly(1.69));
}

// The order of the words matters. "Pending Approval" is reduced to "pendingapproval", which also
// contains "pending", so the longer word has to be tried first or it would get the colour of plain
// pending.
TEST(GlassStatusColor, FirstContainedWordDecidesAfterDroppingCaseSpacesAndSeparators) {
    struct Case {
        const char* status;
        quint32 color;
    };
    const Case cases[] = {
        {"Pending Approval", 0xFF690AD3},
        {"pending_approval", 0xFF690AD3},
        {"PENDING-APPROVAL", 0xFF690AD3},
        {"pending", 0xFFEA2F2F},
        {"In Progress", 0xFFB953C0},
        {"in-progress", 0xFFB953C0},
        {"On Going", 0xFFFD6922},
        {"ongoing", 0xFFFD6922},
        {"going", 0xFFFD6922},
        {"on_hold", 0xFFFFBD49},
        {"Cancelled", 0xFFFF0303},
        {"Rejected", 0xFF8D0E06},
        {"failed", 0xFFC41520},
        {"accepted", 0xFF00968A},
        {"waiting", 0xFF2CAFAF},
        {"completed", 0xFF3CAE5C},
        {"incomplete", 0xFF3CAE5C},
        {"approved", 0xFF3CAE5C},
        {"", 0xFF3CAE5C},
        {"unknown word", 0xFF3CAE5C},
    };
    // The last five rows share one green, which is also what an empty or unknown status gets.
    // "incomplete" is therefore green as well: words are looked for anywhere in the text, and a
    // prefix does not negate them.
    for (const Case& c : cases) {
        EXPECT_EQ(glassStatusColor(QString::fromUtf8(c.status)), argb(c.color)) << c.status;
    }
}

// The tint is mixed into the surface beforehand, so the badge looks the same whatever lies under
// it. Green is 47/255 = 0.184 here, and over white it gives 1 - 0.14 × 0.816 = 0.886.
TEST(GlassStatusBadge, FillIsTheStatusAtFourteenPercentOverTheSurfaceAndOpaque) {
    const QColor fill = GlassStatusBadge::fillFor(argb(0xFFEA2F2F), QColor(Qt::white));
    EXPECT_EQ(fill.alpha(), 255);
    // The tolerance of 0.01 is wider than one step of an 8-bit channel, 1/255 or about 0.004, so
    // rounding in the mix does not fail the test.
    EXPECT_NEAR(fill.redF(), 1.0 - 0.14 * (1.0 - argb(0xFFEA2F2F).redF()), 0.01);
    EXPECT_NEAR(fill.greenF(), 1.0 - 0.14 * (1.0 - argb(0xFFEA2F2F).greenF()), 0.01);
}

TEST(GlassFormRules, SecondDecorationScaleAndDropdownLabelSize) {
    // The scale moves much less than the window does: 320 is 0.82 of 390 wide but gives 0.92, and
    // 1400 is more than three times as wide but gives 1.15.
    EXPECT_DOUBLE_EQ(glass_form::decorationScale(QSizeF(390, 844)), 1.0);
    EXPECT_DOUBLE_EQ(glass_form::decorationScale(QSizeF(320, 600)), 0.92);
    EXPECT_DOUBLE_EQ(glass_form::decorationScale(QSizeF(1400, 900)), 1.15);
    // The label is 12 times the scale, rounded to a whole size: 12 × 1.04 = 12.48 gives 12, and 12
    // × 1.25 gives 15.
    EXPECT_EQ(glass_form::dropdownLabelSize(1.04), 12) << "12.48 rounds down";
    EXPECT_EQ(glass_form::dropdownLabelSize(1.25), 15);
    ColorScheme scheme;
    scheme.onSurface = QColor(Qt::black);
    const GlassInputDecoration v2 = glassInputDecorationV2(scheme, QSizeF(320, 600), QStringLiteral("Hint"),
                                                           QStringLiteral("search"), QStringLiteral("Label"));
    // This window has the 0.92 scale from above, so the padding is 12.88. The border radius
    // checked below is still 18, not 18 × 0.92 = 16.56.
    EXPECT_NEAR(v2.contentPadding, 14 * 0.92, 1e-9);
    EXPECT_EQ(v2.prefixIcon, QStringLiteral("search"));
    EXPECT_EQ(v2.label, QStringLiteral("Label"));
    EXPECT_EQ(v2.focusedBorder.radius, 18.0);
}

// Three things must hold together: there is an action, the flag is not false, and the bar is not
// at a section root with nowhere to go back to. An unset flag counts as consent, so it differs
// from false.
TEST(GlobalGlassAppBar, BackFlagNeedsAnActionAndNoRefusalAndNotAStuckSectionRoot) {
    struct Case {
        std::optional<bool> showBack;
        bool onBack;
        bool sectionRoot;
        bool canGoBack;
        bool expected;
    };
    const Case cases[] = {
        {std::nullopt, true, false, true, true},
        {true, true, false, false, true},
        {false, true, false, true, false},
        {true, false, false, true, false},
        {std::nullopt, false, false, true, false},
        {true, true, true, false, false},
        {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalGlassAppBar::backFlag(c.showBack, c.onBack, c.sectionRoot, c.canGoBack), c.expected)
            << c.showBack.value_or(-1) << c.onBack << c.sectionRoot << c.canGoBack;
    }
}

TEST(AppScaffoldLayout, WidthCapsAndPaddingsByWindowWidth) {
    struct Case {
        double width;
        app_scaffold::Layout expected;
    };
    // The widths sit on both sides of each step, and each step belongs to the wider layout. At 599
    // the content keeps the full width, from 600 it is capped at 1120 and from 1100 at 1480. At
    // 1600 only the second number changes, from 12 to 16.
    const Case cases[] = {
        {599, {599, 8, 0}},     {600, {1120, 10, 16}},  {1099, {1120, 10, 16}},
        {1100, {1480, 12, 24}}, {1599, {1480, 12, 24}}, {1600, {1480, 16, 24}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app_scaffold::layout(c.width), c.expected) << c.width;
        // The two scaffolds must agree on the side padding at every step, or content would shift
        // sideways between pages built on one and the other.
        EXPECT_EQ(global_glass_scaffold::sidePadding(c.width), c.expected.sidePadding) << c.width;
    }
}

TEST(CachedImage, SourcesDecodeWidthsRadiiAndFits) {
    using cached_image::Source;
    EXPECT_EQ(cached_image::sourceOf(QString()), Source::empty);
    EXPECT_EQ(cached_image::sourceOf(QStringLiteral("https://zelto.ae/a.png")), Source::network);
    EXPECT_EQ(cached_image::sourceOf(QStringLiteral("http://zelto.ae/a.png")), Source::network);
    EXPECT_EQ(cached_image::sourceOf(QStringLiteral("assets/logos/logo.png")), Source::asset);
    // A path that is neither a web address nor under assets is taken as a file on disk.
    EXPECT_EQ(cached_image::sourceOf(QStringLiteral("/tmp/photo.jpg")), Source::file);
    struct Case {
        double width;
        double ratio;
        std::optional<int> expected;
    };
    // The decode width is the layout width times the pixel ratio, rounded and kept between 1 and
    // 1920: 300 × 8 = 2400 becomes 1920, and 0.1 becomes 1. An infinite or NaN width gives no
    // value, since no pixel count can be worked out from it.
    const Case cases[] = {{300, 8, 1920},          {0.1, 1, 1},
                          {120, 2, 240},           {100.4, 1, 100},
                          {kInf, 2, std::nullopt}, {kNaN, 1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(cached_image::decodeWidth(c.width, c.ratio), c.expected) << c.width << " × " << c.ratio;
    }
    EXPECT_EQ(cached_image::cornerRadius(std::nullopt, false, 80), 0.0);
    // A circle is a radius of half the side, 80 / 2 = 40.
    EXPECT_EQ(cached_image::cornerRadius(std::nullopt, true, 80), 40.0);
    EXPECT_EQ(cached_image::cornerRadius(12.0, true, 80), 12.0) << "a given radius wins over the circle";
    const QRectF box(0, 0, 100, 100);
    // Cover takes the larger scale, here 100/100 = 1, and lets the rest hang over evenly: (100 -
    // 200) / 2 = -50. Contain takes the smaller, 0.5, which leaves 25 free above and below.
    EXPECT_EQ(cached_image::fitRect(QSizeF(200, 100), box, ImageFit::cover), QRectF(-50, 0, 200, 100));
    EXPECT_EQ(cached_image::fitRect(QSizeF(200, 100), box, ImageFit::contain), QRectF(0, 25, 100, 50));
    // Scale down never enlarges: the 40 × 20 picture keeps its size and is centred at (30, 40).
    // Fill, below, stretches it to the box and gives up its proportions.
    EXPECT_EQ(cached_image::fitRect(QSizeF(40, 20), box, ImageFit::scaleDown), QRectF(30, 40, 40, 20));
    EXPECT_EQ(cached_image::fitRect(QSizeF(40, 20), box, ImageFit::fill), box);
}

TEST(RatingBar, StarsAndColourByTheWholePart) {
    using rating_bar::Star;
    struct Case {
        double rating;
        std::array<Star, 5> stars;
        quint32 color;
    };
    // Any fraction makes a half star, 0.2 as well as 0.7, and a whole rating has none. The colour
    // looks at the whole part: 3 is orange, 4 and 5 are green, the rest yellow. That includes 6.0,
    // although all its stars are full.
    const Case cases[] = {
        {3.7, {Star::full, Star::full, Star::full, Star::half, Star::empty}, 0xFFFF6200},
        {3.0, {Star::full, Star::full, Star::full, Star::empty, Star::empty}, 0xFFFF6200},
        {4.5, {Star::full, Star::full, Star::full, Star::full, Star::half}, 0xFF73CB92},
        {5.0, {Star::full, Star::full, Star::full, Star::full, Star::full}, 0xFF73CB92},
        {0.0, {Star::empty, Star::empty, Star::empty, Star::empty, Star::empty}, 0xFFF5C609},
        {2.2, {Star::full, Star::full, Star::half, Star::empty, Star::empty}, 0xFFF5C609},
        {6.0, {Star::full, Star::full, Star::full, Star::full, Star::full}, 0xFFF5C609},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rating_bar::star(i, c.rating), c.stars[std::size_t(i)]) << c.rating << " star " << i;
        }
        EXPECT_EQ(rating_bar::starColor(c.rating), argb(c.color)) << c.rating;
    }
}

TEST(DottedLine, DashesAndGapsAcrossTheLength) {
    using dotted_line::Pattern;
    struct Case {
        double length;
        Pattern expected;
    };
    // The rows fit a dash of 8 and a gap of 5, with a last dash only where it fits whole. 100 is 7
    // steps of 13 with 9 left, so an eighth dash ends the line; 95 leaves 4, so it ends in a gap.
    const Case cases[] = {
        {100, {8, 7, true}}, {95, {7, 7, false}}, {7, {0, 0, false}}, {8, {1, 0, true}},
        {13, {1, 1, false}}, {21, {2, 1, true}},  {0, {0, 0, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dotted_line::pattern(c.length), c.expected) << c.length;
    }
}

TEST(FormRow, SideBySideFrom560TimesTheTextScale) {
    EXPECT_TRUE(zelto_form_row::sideBySide(600, 1.0));
    // Two fields share what is left after a gap of 16: (600 - 16) / 2 = 292. Below the threshold
    // each field takes the whole 600.
    EXPECT_DOUBLE_EQ(zelto_form_row::fieldWidth(600, 1.0), 292);
    EXPECT_FALSE(zelto_form_row::sideBySide(600, 1.2)) << "the threshold is 672";
    EXPECT_DOUBLE_EQ(zelto_form_row::fieldWidth(600, 1.2), 600);
    EXPECT_TRUE(zelto_form_row::sideBySide(560, 1.0));
}

TEST(LiquidBoxes, CardRadiusBoundsAndControlHeight) {
    EXPECT_EQ(liquid_boxes::cardRadius(std::nullopt, false), CornerRadii::all(28));
    // Start and end corners are turned round here as in the dialog: from right to left the start
    // corner of 4 becomes the top right one.
    EXPECT_EQ(liquid_boxes::cardRadius(BorderRadiusSpec{CornerRadii{4, 16, 0, 0}, true}, true),
              (CornerRadii{16, 4, 0, 0}));
    // Only the width is given, so it becomes the limit, and the missing height stays unbounded
    // instead of turning into 0.
    const BoxBounds bounds = liquid_boxes::boundsFor(30.0, std::nullopt);
    EXPECT_EQ(bounds.maxWidth, 30.0);
    EXPECT_EQ(bounds.maxHeight, kInf);
    EXPECT_TRUE(liquid_boxes::animatedIsControl(72.0));
    EXPECT_FALSE(liquid_boxes::animatedIsControl(73.0));
    EXPECT_FALSE(liquid_boxes::animatedIsControl(std::nullopt)) << "no height counts as unbounded";
}

TEST(TypingIndicator, DotsRiseInTurnAndRestAtTheEndOfTheCycle) {
    // Each dot starts 0.15 after the one before it and is highest 0.2 after its own start, so the
    // peaks are at 0.2, 0.35 and 0.5.
    EXPECT_EQ(typing_indicator::lift(0.0, 0), 0.0);
    EXPECT_NEAR(typing_indicator::lift(0.2, 0), 1.0, 1e-12);
    EXPECT_EQ(typing_indicator::lift(0.1, 1), 0.0) << "the second dot starts 0.15 later";
    EXPECT_NEAR(typing_indicator::lift(0.35, 1), 1.0, 1e-12);
    EXPECT_NEAR(typing_indicator::lift(0.5, 2), 1.0, 1e-12);
    // By 0.8 all dots are down again, so the cycle can start over without a jump.
    for (int dot = 0; dot < typing_indicator::kDots; ++dot) {
        EXPECT_EQ(typing_indicator::lift(0.8, dot), 0.0) << dot;
    }
    EXPECT_DOUBLE_EQ(typing_indicator::opacity(0.0), 0.45);
    EXPECT_DOUBLE_EQ(typing_indicator::opacity(1.0), 1.0);
}

// The text holds the type name, a dot and the value in capitals, so renaming an enumerator must
// not change it unnoticed.
TEST(GalleryFileTypes, TextFormIsTheTypeNameAndTheValue) {
    EXPECT_EQ(galleryFileTypeName(GalleryFileTypes::CANCEL), QStringLiteral("GalleryFileTypes.CANCEL"));
    EXPECT_EQ(galleryFileTypeName(GalleryFileTypes::GALLERY), QStringLiteral("GalleryFileTypes.GALLERY"));
}

// A handed-over picture waits for the page opened next only while the events now queued are handled, is
// taken once and only by its own tag; its flight starts on the card's box with the card's corners, ends
// square on the target, and is past half way at half time (fast out, slowly in).
TEST(PictureFlight, AHandOverIsTakenOnceByItsTagAndDroppedOnceTheQueuedEventsAreHandled) {
    picture_flight::depart({QStringLiteral("project_img_7"), QImage(4, 4, QImage::Format_ARGB32), QRect(1, 2, 30, 20), 18,
                            {}, {}, {}});
    // Asking with another tag must not use up the picture: the take on the next line still has to
    // find it.
    EXPECT_FALSE(picture_flight::take(QStringLiteral("project_img_8")).has_value());
    const std::optional<picture_flight::Departure> taken = picture_flight::take(QStringLiteral("project_img_7"));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->from, QRect(1, 2, 30, 20));
    // The first take emptied the place, so the same tag finds nothing the second time.
    EXPECT_FALSE(picture_flight::take(QStringLiteral("project_img_7")).has_value());

    picture_flight::depart({QStringLiteral("project_img_7"), QImage(4, 4, QImage::Format_ARGB32), QRect(1, 2, 30, 20), 18,
                            {}, {}, {}});
    // The drop is itself a queued event, so handling the queue once is enough to clear a picture
    // that no page asked for. The takes above ran before any event was handled.
    QCoreApplication::processEvents();
    EXPECT_FALSE(picture_flight::take(QStringLiteral("project_img_7")).has_value()) << "no page took it";

    const QRectF from(0, 0, 100, 50);
    const QRectF to(200, 100, 400, 300);
    const picture_flight::Frame start = picture_flight::frameAt(from, 18, to, 0);
    EXPECT_EQ(start.box, from);
    EXPECT_DOUBLE_EQ(start.radius, 18);
    const picture_flight::Frame end = picture_flight::frameAt(from, 18, to, 1);
    EXPECT_EQ(end.box, to);
    EXPECT_DOUBLE_EQ(end.radius, 0);
    const picture_flight::Frame half = picture_flight::frameAt(from, 18, to, 0.5);
    // The left edge goes from 0 to 200, so even motion would be at 100. Being past 150 means that
    // over three quarters of the way is done at half time, and staying under 200 that the flight
    // has not landed yet.
    EXPECT_GT(half.box.left(), 150);
    EXPECT_LT(half.box.left(), 200);
}

// A row's key is its id; a row without one, or repeating one already taken, is keyed by its place.
TEST(RowKeys, ARowIsKeyedByItsIdOrByItsPlace) {
    // One object has to serve the whole list, because it remembers the keys it gave out. The
    // second 7 is the third row, so it becomes "row-2". An id of 0 is a real id and gives "0", not
    // a place.
    RowKeys keys;
    const std::pair<std::optional<std::int64_t>, const char*> rows[] = {
        {7, "7"}, {std::nullopt, "row-1"}, {7, "row-2"}, {8, "8"}, {0, "0"},
    };
    std::size_t index = 0;
    for (const auto& [id, key] : rows) {
        EXPECT_EQ(keys.take(id, index), QString::fromLatin1(key)) << index;
        ++index;
    }
}
