// The intelligence workspace's stateless rules: side panel and grid sizes, fit padding, location labels,
// the loading strip's message table, the insight badge values and colours, keys, and the public-link
// check of project logos.
#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include "models/intelligence/intelligence_v3_metric_display.h"
#include "support/intelligence_v3_fake_source.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <gtest/gtest.h>

namespace {

// The rules take the locale as an argument, so both languages are checked side by side without
// touching the default locale of the application.
const QLocale kRulesEnglish(QLocale::English);
const QLocale kRulesArabic(QLocale::Arabic);

// Parses one JSON object and wraps it for the given layer. The layer is a separate argument
// because the same coordinates read differently by layer: b1 and p1 below share a point but get
// different labels. JSON that is not an object makes as_object() throw, which fails the test.
IntelligenceV3EntityPtr rulesEntity(const char* json, IntelligenceV3Layer layer) {
    return makeV3Entity(json_read::parse(json).as_object(), layer);
}

}  // namespace

// The rows pin three limits that work together. Below 900 there is no panel, so 899 gives none
// while 900 gives one. The requested width is held between 300 and 620, so 100 becomes 300 and 700
// becomes 620. Half the window is a further cap: 620 requested in a window of 900 gives 450.
TEST(IntelligenceV3WorkspaceRules, SidePanelOnlyFromNineHundredAndNeverOverHalfTheWindow) {
    struct Case {
        double requested;
        double window;
        // An empty value means that no side panel is shown, which is a different answer from a
        // panel of some minimum width.
        std::optional<double> width;
    };
    const Case cases[] = {
        {390, 1000, 390}, {390, 700, std::nullopt}, {390, 899, std::nullopt}, {620, 900, 450},
        {700, 1600, 620}, {100, 1600, 300},         {500, 2000, 500},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed numbers tell which row failed.
    for (const Case& c : cases) {
        EXPECT_EQ(v3SidePanelWidth(c.requested, c.window), c.width) << c.requested << " in " << c.window;
    }
    // The drag distance is subtracted from the width in a left-to-right layout and added in a
    // mirrored one: 390 - (-40) and 390 + 40 both give 430.
    EXPECT_DOUBLE_EQ(v3DraggedCatalogWidth(390, -40, false), 430) << "dragging towards the map widens it";
    EXPECT_DOUBLE_EQ(v3DraggedCatalogWidth(390, 40, true), 430) << "mirrored in Arabic";
    // The raw result would be 390 - 500 = -110, which stops at the lower limit of 300. The next
    // line reaches 600 + 500 = 1100 and stops at 620. No window width is passed here, so the
    // half-window cap has to come from v3SidePanelWidth.
    EXPECT_DOUBLE_EQ(v3DraggedCatalogWidth(390, 500, false), 300);
    EXPECT_DOUBLE_EQ(v3DraggedCatalogWidth(600, -500, false), 620);
}

TEST(IntelligenceV3WorkspaceRules, ChromeAroundTheMapKeepsClearOfThePanelAndTheNavigation) {
    // The inset is the panel's actual width plus a gap of 8: 390 + 8 = 398.
    EXPECT_DOUBLE_EQ(v3BottomNavEndInset(IntelligenceV3View::map, 1000, 390), 398);
    // The capped width counts, not the requested one: 620 in a window of 900 becomes 450, and 450
    // + 8 = 458. Using the request directly would give 628.
    EXPECT_DOUBLE_EQ(v3BottomNavEndInset(IntelligenceV3View::map, 900, 620), 458);
    EXPECT_DOUBLE_EQ(v3BottomNavEndInset(IntelligenceV3View::map, 700, 390), 0) << "no panel";
    EXPECT_DOUBLE_EQ(v3BottomNavEndInset(IntelligenceV3View::grid, 1600, 390), 0) << "the whole width";
    // With the flag false, a width of 320 is compact and 330 is not, so the limit lies between
    // them. With the flag true, the same 320 is not compact.
    EXPECT_TRUE(v3HeaderCompact(false, 320));
    EXPECT_FALSE(v3HeaderCompact(true, 320));
    EXPECT_FALSE(v3HeaderCompact(false, 330));
    // With plenty of height the margin is the clearance plus 12, so 80 + 12 = 92. At a height of
    // 120 it shrinks to 44, and at 50 it rests at 12, so the margin does not fall to zero or below
    // in a very low view.
    EXPECT_DOUBLE_EQ(v3MapControlsBottomMargin(700, 80), 92);
    EXPECT_DOUBLE_EQ(v3MapControlsBottomMargin(120, 80), 44);
    EXPECT_DOUBLE_EQ(v3MapControlsBottomMargin(50, 80), 12);
    // Even with nothing to clear, the attribution keeps a lift of 4.
    EXPECT_DOUBLE_EQ(v3AttributionLift(0), 4);
}

// Larger text needs wider cards, so a scale of 1.5 turns three columns into two at the same width
// of 1000. Doubling the width to 2000 gives four columns rather than six, and a width of 200 still
// gives one, so the count never reaches zero in these cases.
TEST(IntelligenceV3WorkspaceRules, GridColumnsFollowWidthAndTextScale) {
    EXPECT_EQ(v3CatalogColumns(IntelligenceV3View::grid, 1000, 1.0), 3);
    EXPECT_EQ(v3CatalogColumns(IntelligenceV3View::grid, 1000, 1.5), 2);
    EXPECT_EQ(v3CatalogColumns(IntelligenceV3View::grid, 2000, 1.0), 4);
    EXPECT_EQ(v3CatalogColumns(IntelligenceV3View::grid, 200, 1.0), 1);
    // The saved and map views stay in a single column even at a width that gives the grid four.
    EXPECT_EQ(v3CatalogColumns(IntelligenceV3View::saved, 2000, 1.0), 1);
    EXPECT_EQ(v3CatalogColumns(IntelligenceV3View::map, 2000, 1.0), 1);
    // Rows are rounded up so that a partly filled last row is counted: 7 cards in 3 columns take 3
    // rows. An empty list has no rows at all.
    EXPECT_EQ(v3CatalogRows(7, 3), 3);
    EXPECT_EQ(v3CatalogRows(0, 3), 0);
}

TEST(IntelligenceV3WorkspaceRules, FitPaddingMeasuresTheChromeOrFallsBackToItsUsualHeight) {
    // The header and status heights are left unset at first, which makes the first check use the
    // fallback heights.
    V3FitMeasure measure;
    measure.view = {1000, 800};
    measure.navigationClearance = 80;
    // QMarginsF takes left, top, right, bottom. The top is the fallback header of 245 plus the
    // fallback status of 64 plus a gap of 12, together 321. The bottom is the navigation clearance
    // of 80 plus 12.
    EXPECT_EQ(v3FitPadding(measure), QMarginsF(52, 245 + 64 + 12, 52, 92));
    measure.headerHeight = 120;
    measure.statusHeight = 40;
    // Measured heights replace the fallbacks, and the gap stays: 120 + 40 + 12 = 172.
    EXPECT_EQ(v3FitPadding(measure).top(), 172);
    // The measured heights are still set here, so this shows that hidden chrome overrides them and
    // leaves a top padding of 24.
    measure.chromeHidden = true;
    EXPECT_EQ(v3FitPadding(measure).top(), 24) << "the header hidden";
    // In a view of 300 by 200 the normal paddings of 52, 172 and 92 would leave no height for the
    // content. They are cut to 36, 130 and 60, which are 12 % of the width and 65 % and 30 % of
    // the height.
    measure.view = {300, 200};
    measure.chromeHidden = false;
    EXPECT_EQ(v3FitPadding(measure), QMarginsF(36, 130, 36, 60)) << "small views cap every side";
}

// The label depends on two things: whether the entity has coordinates and which layer it belongs
// to. Without coordinates, buildings and projects share one text; with them, each layer has its
// own.
TEST(IntelligenceV3WorkspaceRules, LocationLabelsSayHowAPointWasObtained) {
    const auto located = rulesEntity(R"({"id":"b1","name":"A","lat":25.1,"lng":55.1})", IntelligenceV3Layer::buildings);
    const auto unlocated = rulesEntity(R"({"id":"b2","name":"B"})", IntelligenceV3Layer::buildings);
    const auto project = rulesEntity(R"({"id":"p1","name":"P","lat":25.1,"lng":55.1})", IntelligenceV3Layer::projects);
    const auto bareProject = rulesEntity(R"({"id":"p2","name":"Q"})", IntelligenceV3Layer::projects);
    EXPECT_EQ(v3LocationLabel(kRulesEnglish, *located), QStringLiteral("Approved building point"));
    EXPECT_EQ(v3LocationLabel(kRulesEnglish, *unlocated), QStringLiteral("Location not provided"));
    EXPECT_EQ(v3LocationLabel(kRulesEnglish, *project), QStringLiteral("Published project location"));
    EXPECT_EQ(v3LocationLabel(kRulesEnglish, *bareProject), QStringLiteral("Location not provided"));
    EXPECT_EQ(v3LocationLabel(kRulesArabic, *located), QStringLiteral("نقطة مبنى معتمدة"));
}

TEST(IntelligenceV3WorkspaceRules, TheLoadingStripSaysHowFarTheLayerHasLoaded) {
    struct Case {
        // Names the row in failure output, since several rows expect the same kind and differ in
        // their input alone.
        const char* name;
        V3StripInput in;
        V3Strip::Kind kind;
        // Stored as UTF-8 because the texts contain a middle dot and an ellipsis; the check
        // converts it with fromUtf8 for that reason.
        const char* message;
        bool warning;
        bool retryEnabled;
    };
    // Applies a row's change to a fresh default input, so a row spells out just the fields that
    // matter to it. The row "map, incomplete" sets no view and so relies on map being the default.
    const auto input = [](auto change) {
        V3StripInput in;
        change(in);
        return in;
    };
    // Loading is judged before errors: an error during loading adds the warning but keeps the
    // progress text and leaves retry disabled. Once loading has ended, an error, or an incomplete
    // batch in the grid, enables retry. The same incomplete batch on the map yields a summary
    // without a message. A total of 0 is still a known total, hence "5 of 0 profiles", while an
    // unset total drops the "of" part.
    const Case cases[] = {
        {"refreshing", input([](V3StripInput& i) { i.loading = i.refreshing = true; i.items = 1200; }),
         V3Strip::Kind::full, "Checking for updates · 1,200 available", false, false},
        {"nothing yet", input([](V3StripInput& i) { i.loading = true; }), V3Strip::Kind::full, "Loading map locations…",
         false, false},
        {"no total", input([](V3StripInput& i) { i.loading = true; i.items = 40; }), V3Strip::Kind::full,
         "40 profiles loaded", false, false},
        {"total 0", input([](V3StripInput& i) { i.loading = true; i.items = 5; i.total = 0; }), V3Strip::Kind::full,
         "5 of 0 profiles", false, false},
        {"loading with an error", input([](V3StripInput& i) { i.loading = true; i.items = 5; i.total = 10; i.loadError = true; }),
         V3Strip::Kind::full, "5 of 10 profiles", true, false},
        {"dead service", input([](V3StripInput& i) { i.loadError = true; i.items = 24000; i.hasBatch = true; }),
         V3Strip::Kind::full, "24,000 profiles available · some data could not load", true, true},
        {"grid, incomplete", input([](V3StripInput& i) { i.view = IntelligenceV3View::grid; i.items = 3; i.hasBatch = true; }),
         V3Strip::Kind::full, "3 profiles available · some data could not load", true, true},
        {"map, incomplete", input([](V3StripInput& i) { i.items = 3; i.hasBatch = true; i.total = 9; }),
         V3Strip::Kind::summaryOnly, "", false, false},
        {"grid, complete", input([](V3StripInput& i) { i.view = IntelligenceV3View::grid; i.items = 3; i.hasBatch = i.complete = true; }),
         V3Strip::Kind::full, "3 profiles ready to explore", false, false},
        {"empty", input([](V3StripInput&) {}), V3Strip::Kind::empty, "", false, false},
    };
    for (const Case& c : cases) {
        const V3Strip strip = v3StatusStrip(kRulesEnglish, c.in);
        EXPECT_EQ(strip.kind, c.kind) << c.name;
        EXPECT_EQ(strip.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(strip.warning, c.warning) << c.name;
        // The retry button is expected exactly when there is a warning, so the warning column
        // serves for both. Whether it can be pressed is a separate column, because a warning
        // during loading shows it disabled.
        EXPECT_EQ(strip.retryShown, c.warning) << c.name;
        EXPECT_EQ(strip.retryEnabled, c.retryEnabled) << c.name;
    }
    // Progress is items over total, 30 / 120 = 0.25, and is optional so that an unknown share can
    // be told from 0.
    V3StripInput loading;
    loading.loading = true;
    loading.items = 30;
    loading.total = 120;
    EXPECT_EQ(v3StatusStrip(kRulesEnglish, loading).progress, 0.25);
    EXPECT_EQ(v3StatusStrip(kRulesEnglish, loading).icon, V3Strip::Icon::sync);
    // A zero total cannot be divided by, so progress must be empty here, although the message
    // table still prints that zero.
    loading.total = 0;
    EXPECT_FALSE(v3StatusStrip(kRulesEnglish, loading).progress) << "indeterminate without a total";
    // The input is still loading, yet the error alone switches the icon from sync to info.
    loading.loadError = true;
    EXPECT_EQ(v3StatusStrip(kRulesEnglish, loading).icon, V3Strip::Icon::info);
    // A complete grid batch names the loaded items, so the text says 7 and the total of 20 plays
    // no part.
    V3StripInput mapped;
    mapped.items = 7;
    mapped.total = 20;
    mapped.hasBatch = mapped.complete = true;
    mapped.view = IntelligenceV3View::grid;
    EXPECT_EQ(v3StatusStrip(kRulesArabic, mapped).message, QStringLiteral("7 ملف جاهز للاستكشاف"));
}

TEST(IntelligenceV3WorkspaceRules, InsightBadgesRoundToOneDecimalAndColourBySign) {
    struct Case {
        double value;
        const char* text;
        bool positive;
    };
    // Halves round away from zero: -2.25 gives -2.3 and 0.05 gives 0.1. A decimal that would be
    // zero is dropped, so 5.0 reads "5%" and not "5.0%".
    const Case cases[] = {{6.47, "6.5%", true}, {5.0, "5%", true}, {0, "0%", true}, {-0.04, "0%", false},
                          {-2.25, "-2.3%", false}, {0.05, "0.1%", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(v3InsightValueText(kRulesEnglish, c.value), QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(v3InsightTone(c.value).positive, c.positive) << c.value;
    }
    // Colours are written as alpha, red, green, blue with full alpha. A negative tone and the
    // top10 band below share this same value, so a change to one of them has to consider whether
    // the other should follow.
    EXPECT_EQ(v3InsightTone(-0.04).color, 0xFFD95665U);
    EXPECT_EQ(v3InsightTone(0).color, 0xFF209C76U);
    EXPECT_EQ(v3ActivityBand(QStringLiteral("top10")).radius, 45);
    EXPECT_EQ(v3ActivityBand(QStringLiteral("top10")).color, 0xFFD95665U);
    EXPECT_EQ(v3ActivityBand(QStringLiteral("average")).radius, 34);
    EXPECT_EQ(v3ActivityBand(QStringLiteral("average")).color, 0xFF24A77DU);
    EXPECT_EQ(v3ActivityBand(QStringLiteral("low")).color, 0xFF7C8295U);
    // English needs a separate singular form. The Arabic text puts the number after a label, so
    // one wording fits both counts, and it is expected to keep Western digits with a comma for
    // thousands.
    EXPECT_EQ(v3InsightBuildingCount(kRulesEnglish, 1), QStringLiteral("1 building"));
    EXPECT_EQ(v3InsightBuildingCount(kRulesEnglish, 3), QStringLiteral("3 buildings"));
    EXPECT_EQ(v3InsightBuildingCount(kRulesArabic, 1200), QStringLiteral("عدد المباني: 1,200"));
    EXPECT_EQ(v3InsightLabel(kRulesEnglish, IntelligenceV3Insight::growth), QStringLiteral("Price growth · 1 year"));
}

TEST(IntelligenceV3WorkspaceRules, KeysChipsAndSortOptions) {
    // Both modifiers open the search because Qt reports the Command key on macOS as Control and
    // the Control key there as Meta.
    EXPECT_EQ(v3WorkspaceShortcut(Qt::Key_F, Qt::ControlModifier), V3WorkspaceKey::openSearch);
    EXPECT_EQ(v3WorkspaceShortcut(Qt::Key_F, Qt::MetaModifier), V3WorkspaceKey::openSearch);
    EXPECT_EQ(v3WorkspaceShortcut(Qt::Key_Escape, Qt::NoModifier), V3WorkspaceKey::escape);
    EXPECT_FALSE(v3WorkspaceShortcut(Qt::Key_F, Qt::NoModifier));
    // Modifiers must match exactly: an added Shift gives no shortcut, so the combination stays
    // free for other uses.
    EXPECT_FALSE(v3WorkspaceShortcut(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier));

    // The ready filter has an unset state besides its values. Neither unset nor true counts as
    // off-plan, so a plain "not ready" test on the optional would wrongly select the chip at the
    // start.
    IntelligenceV3Filters filters;
    EXPECT_FALSE(v3OffPlanSelected(IntelligenceV3Layer::projects, filters)) << "unset is not off-plan";
    filters.ready = true;
    EXPECT_FALSE(v3OffPlanSelected(IntelligenceV3Layer::projects, filters));
    EXPECT_TRUE(v3OffPlanSelected(IntelligenceV3Layer::projects, v3OffPlanFilters()));
    // The layer matters as well as the filters: the same off-plan filters do not select the chip
    // on the buildings layer.
    EXPECT_FALSE(v3OffPlanSelected(IntelligenceV3Layer::buildings, v3OffPlanFilters()));
    // The preset must count as a single active filter.
    EXPECT_EQ(v3OffPlanFilters().count(), 1);

    EXPECT_EQ(v3SortOptions(IntelligenceV3Layer::all).size(), 1U);
    EXPECT_EQ(v3SortOptions(IntelligenceV3Layer::projects).size(), 3U);
    EXPECT_EQ(v3SearchHint(kRulesEnglish, IntelligenceV3Layer::areas), QStringLiteral("Search official areas"));
}

TEST(IntelligenceV3WorkspaceRules, OnlySafePublicLogoLinksAreKept) {
    // The two hosts are passed in different forms: this one is a bare host, to which the rule adds
    // the scheme itself, and the next is a full origin.
    const QString maps = QStringLiteral("maps.zelto.ae");
    const QString intelligence = QStringLiteral("https://intelligence.zelto.ae");
    struct Case {
        const char* value;
        const char* link;  // null: no link, the building icon
    };
    // A path with one leading slash is resolved against the maps host over https, and full https
    // links are kept for either of the two hosts. The rows with null cover the refusals: plain
    // http, another host, user details in the link, parent segments written plainly or
    // percent-encoded, a double slash that names its own host, another scheme, and blank text.
    const Case cases[] = {
        {"/media/logos/emaar.png", "https://maps.zelto.ae/media/logos/emaar.png"},
        {"https://maps.zelto.ae/assets/a.png", "https://maps.zelto.ae/assets/a.png"},
        {"https://intelligence.zelto.ae/logos/a.png", "https://intelligence.zelto.ae/logos/a.png"},
        {"http://maps.zelto.ae/a.png", nullptr},
        {"https://evil.example/a.png", nullptr},
        {"https://user:pw@maps.zelto.ae/a.png", nullptr},
        {"/media/../secrets.png", nullptr},
        {"https://maps.zelto.ae/media/%2E%2E/x.png", nullptr},
        {"//evil.example/a.png", nullptr},
        {"javascript:alert(1)", nullptr},
        {"   ", nullptr},
    };
    for (const Case& c : cases) {
        // The rule reads a JSON field through a pointer, so the value has to live in a local that
        // outlasts the call.
        const boost::json::value value(c.value);
        const auto link = v3PublicProjectUri(&value, maps, intelligence);
        if (c.link == nullptr) {
            EXPECT_FALSE(link) << c.value;
        } else {
            EXPECT_EQ(link, QString::fromUtf8(c.link)) << c.value;
        }
    }
    // A field of the wrong kind and an absent field, passed as a null pointer, both mean no link.
    // Neither may throw, since the caller then falls back to the building icon.
    const boost::json::value number(12);
    EXPECT_FALSE(v3PublicProjectUri(&number, maps, intelligence));
    EXPECT_FALSE(v3PublicProjectUri(nullptr, maps, intelligence));
    // A loopback host with a port is the exception to the https rule: a rooted path is resolved
    // with plain http and the port is kept.
    const boost::json::value local("/media/a.png");
    EXPECT_EQ(v3PublicProjectUri(&local, QStringLiteral("127.0.0.1:8093"), intelligence),
              QStringLiteral("http://127.0.0.1:8093/media/a.png"))
        << "the stand-in on this computer";
}

TEST(IntelligenceV3WorkspaceRules, InsightTextsFollowTheModeLoadingAndErrors) {
    // The fake source records the requests it receives and lets the test fail them by hand, so the
    // loading state can be observed before the outcome.
    auto source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3MapInsights insights([] { return true; }, IntelligenceV3Insight::off, source);
    EXPECT_FALSE(v3InsightSummaryLine(kRulesEnglish, insights)) << "mode off: no chip";
    // The bounds are given as south, west, north, east.
    EXPECT_TRUE(v3ActivityCircles(kRulesEnglish, insights, {24, 54, 26, 56}).empty());

    // A financial mode with no buildings in reach is an empty state, not an error: the lines show
    // zero counts and a hint to move the map, and there is no error card.
    insights.setMode(IntelligenceV3Insight::rentalYield);
    EXPECT_EQ(v3InsightSummaryLine(kRulesEnglish, insights), QStringLiteral("0 buildings shown · change layout"));
    EXPECT_EQ(v3InsightShowingLine(kRulesEnglish, insights), QStringLiteral("Showing 0 buildings · 0 nearby checked"));
    EXPECT_EQ(v3InsightEmptyLine(kRulesEnglish, insights),
              QStringLiteral("Move the map to an area with buildings to explore market data."));
    EXPECT_FALSE(v3InsightErrorCard(kRulesEnglish, insights));
    EXPECT_TRUE(v3InsightBadges(kRulesEnglish, insights, {24, 54, 26, 56}).empty());

    // Changing the mode starts the request at once, so the source already holds one. ASSERT guards
    // the index used below.
    insights.setMode(IntelligenceV3Insight::activity);
    ASSERT_EQ(source->activities.size(), 1U);
    EXPECT_EQ(v3InsightSummaryLine(kRulesEnglish, insights), QStringLiteral("Loading market data…"));
    // The new texts are expected straight after the failure, with no event loop run in between.
    // The exception's own text must not reach the user; the summary line has a fixed wording.
    source->activities[0]->fail(std::runtime_error("503"));
    EXPECT_EQ(v3InsightSummaryLine(kRulesEnglish, insights), QStringLiteral("Temporarily unavailable · view options"));
    const auto card = v3InsightErrorCard(kRulesEnglish, insights);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title, QStringLiteral("Area sales unavailable"));
    EXPECT_TRUE(card->offersFinancialModes) << "the activity error offers the two financial modes";
    // The texts are built on each call from the current state, so the same failed insights can be
    // read in another language without a reload.
    EXPECT_EQ(v3InsightSummaryLine(kRulesArabic, insights), QStringLiteral("غير متوفر مؤقتاً · عرض الخيارات"));
}

// Circles and badges are both filtered by the view's bounds, and each drawn item carries its
// finished texts, so this test checks filtering and wording together.
TEST(IntelligenceV3WorkspaceRules, TheOverlayDrawsOnlyWhatLiesInView) {
    const LatLngBounds view{25.0, 55.0, 25.3, 55.4};
    const auto feature = [](const char* json) { return json_read::parse(json).as_object(); };
    // GeoJSON puts longitude first, whereas the bounds above start with latitude. The third
    // feature has longitude 56.3, beyond the eastern edge of 55.4, and the fourth has no geometry,
    // so two of the four remain.
    const std::vector<boost::json::object> features = {
        feature(R"({"type":"Feature","geometry":{"type":"Point","coordinates":[55.14,25.08]},
            "properties":{"canonicalAreaId":"dubai-marina","nameEn":"Dubai Marina","dailySalesCount":1042,
                          "dailySalesDate":"2026-12-17","activityBand":"top10"}})"),
        feature(R"({"type":"Feature","geometry":{"type":"Point","coordinates":[55.27,25.2]},
            "properties":{"canonicalAreaId":"downtown","nameEn":"Downtown","activityBand":"quiet"}})"),
        feature(R"({"type":"Feature","geometry":{"type":"Point","coordinates":[56.3,25.1]},
            "properties":{"canonicalAreaId":"fujairah","nameEn":"Far","activityBand":"average"}})"),
        feature(R"({"type":"Feature","properties":{"canonicalAreaId":"nowhere","nameEn":"Nowhere"}})"),
    };
    const auto circles = v3ActivityCircles(kRulesEnglish, features, view);
    ASSERT_EQ(circles.size(), 2U) << "out of view and unlocated features draw nothing";
    // The circles keep the order of the features, which the indexes here rely on.
    EXPECT_EQ(circles[0].count, QStringLiteral("1,042"));
    EXPECT_EQ(circles[0].band.radius, 45);
    EXPECT_EQ(circles[0].title, QStringLiteral("Dubai Marina"));
    EXPECT_EQ(circles[0].tooltip, QStringLiteral("Dubai Marina · 2026-12-17 · approximate area anchor"));
    // The circle carries an area entity built from the feature, and its server id is taken from
    // canonicalAreaId.
    EXPECT_EQ(circles[0].entity->layer(), IntelligenceV3Layer::areas);
    EXPECT_EQ(circles[0].entity->serverId(), QStringLiteral("dubai-marina"));
    // A missing sales count is reported as unavailable and not as 0, which would claim that
    // nothing was sold. The unlisted band "quiet" gets the same grey as "low".
    EXPECT_EQ(circles[1].count, QStringLiteral("Unavailable"));
    EXPECT_EQ(circles[1].band.color, 0xFF7C8295U);
    EXPECT_TRUE(v3ActivityCircles(kRulesEnglish, {features[2]}, view).empty()) << "all outside: nothing at all";

    const auto tower = rulesEntity(R"({"id":"b1","canonicalBuildingId":"cb-1","name":"Marina Tower","lat":25.08,"lng":55.14})",
                                   IntelligenceV3Layer::buildings);
    // Longitude 56.3 places this building outside the first view but inside the wider one used for
    // growth at the end.
    const auto far = rulesEntity(R"({"id":"b2","name":"Far Tower","lat":25.1,"lng":56.3})", IntelligenceV3Layer::buildings);
    const auto publication = std::make_shared<const IntelligenceV3Publication>(
        json_read::parse(R"({"asOfDate":"2026-12-01"})").as_object(), QStringLiteral("building"), QStringLiteral("cb-1"), 200);
    const boost::json::object row = json_read::parse(R"({"key":"apartment-2br-750-1000-sqft"})").as_object();
    // Both values share one publication and one layout row, so position alone decides which of
    // them gets a badge in the first call.
    const std::vector<IntelligenceV3MapValue> values = {{tower, publication, row, 6.47}, {far, publication, row, -0.04}};
    const auto badges = v3InsightBadges(kRulesEnglish, IntelligenceV3Insight::rentalYield, values, view);
    ASSERT_EQ(badges.size(), 1U);
    // The key uses the canonical id cb-1 and not the entity's id b1.
    EXPECT_EQ(badges[0].key, QStringLiteral("v3-market-badge:cb-1"));
    EXPECT_EQ(badges[0].text, QStringLiteral("6.5%"));
    EXPECT_EQ(badges[0].word, QStringLiteral("YIELD"));
    EXPECT_TRUE(badges[0].tooltip.startsWith(QStringLiteral("Marina Tower · Rental yield · 6.5% · ")))
        << badges[0].tooltip.toStdString();
    // The expected part is put together with the layout helpers, so a change to their wording does
    // not break this test; it checks the order and the separators.
    EXPECT_TRUE(badges[0].tooltip.contains(v3LayoutTitle(kRulesEnglish, row) + QStringLiteral(" · ") +
                                           v3LayoutSize(kRulesEnglish, row) + QStringLiteral(" · ")))
        << "then the layout's title and size and the date";
    // Activity is drawn as circles, so this mode yields no badges even when values in view are
    // passed.
    EXPECT_TRUE(v3InsightBadges(kRulesEnglish, IntelligenceV3Insight::activity, values, view).empty());
    // The eastern edge of 56.5 brings the far building into view. Its value of -0.04 checks in a
    // finished badge that the text is rounded while the tone keeps the sign.
    const auto growth = v3InsightBadges(kRulesArabic, IntelligenceV3Insight::growth, {{far, publication, row, -0.04}},
                                        {24.9, 55.0, 25.4, 56.5});
    ASSERT_EQ(growth.size(), 1U);
    EXPECT_EQ(growth[0].text, QStringLiteral("0%"));
    EXPECT_FALSE(growth[0].tone.positive) << "−0.04 is drawn red";
    EXPECT_EQ(growth[0].word, QStringLiteral("نمو"));
}
