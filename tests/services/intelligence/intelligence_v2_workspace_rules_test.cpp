// The second-generation workspace's window-free rules: layouts by width, the header, Escape, the compact
// sheet, the camera fit, the automatic fit, the status strip, marker taps and tooltips, the history range.
#include "services/intelligence/intelligence_v2_workspace_rules.h"

#include "utils/json_read.h"

#include <gtest/gtest.h>

namespace {

// Language and territory are both fixed, so the expected grouping, such as "1,200", does not
// depend on the machine that runs the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kArabic(QLocale::Arabic, QLocale::UnitedArabEmirates);

IntelligenceV2EntityPtr v2Placed(const char* json) {
    return makeV2Entity(json_read::parse(json).as_object(), IntelligenceV2Layer::buildings);
}

TEST(IntelligenceV2WorkspaceRules, LayoutsHeaderAndEscape) {
    // Each limit is tested from both sides: 899 is still compact and 900 is the first wide width.
    // The grid takes the full catalogue layout instead of the wide map at 1400.
    EXPECT_EQ(v2Layout(IntelligenceV2View::map, 899), V2Layout::compactMap);
    EXPECT_EQ(v2Layout(IntelligenceV2View::map, 900), V2Layout::wideMap);
    EXPECT_EQ(v2Layout(IntelligenceV2View::grid, 1400), V2Layout::fullCatalogue);
    EXPECT_TRUE(v2CompactPage(1099));
    EXPECT_FALSE(v2CompactPage(1100));
    EXPECT_EQ(v3SidePanelWidth(2000, 1000), 500) << "the divider never takes more than half the window";
    // The title goes only when both conditions hold, a width under 440 and a second value of 1.7
    // or more. The next two lines each lift one of them and the title is back.
    EXPECT_FALSE(v2HeaderLook(439, 1.7).showTitle);
    EXPECT_TRUE(v2HeaderLook(440, 1.7).showTitle);
    EXPECT_TRUE(v2HeaderLook(439, 1.69).showTitle);
    EXPECT_EQ(v2HeaderLook(379, 1).controlSize, 48);
    EXPECT_EQ(v2HeaderLook(380, 1).controlSize, 50);
    // Escape undoes one thing at a time: a focused search first, even when the second flag is set
    // as well, then the hidden chrome, and the route closes only when neither is left.
    EXPECT_EQ(v2EscapeAction(true, true), V2Escape::blurSearch);
    EXPECT_EQ(v2EscapeAction(false, true), V2Escape::showChrome);
    EXPECT_EQ(v2EscapeAction(false, false), V2Escape::closeRoute);
}

TEST(IntelligenceV2WorkspaceRules, SheetFractionsAndFitMargins) {
    // Either condition is enough for the small sheet, a width under 360 or a second value of at
    // least 1.5. At 360 with 1.49 neither is met.
    EXPECT_TRUE(v2SmallSheet(359, 1));
    EXPECT_TRUE(v2SmallSheet(800, 1.5));
    EXPECT_FALSE(v2SmallSheet(360, 1.49));
    EXPECT_DOUBLE_EQ(v2SheetExtents(true).minimum, 0.22);
    EXPECT_DOUBLE_EQ(v2SheetExtents(false).initial, 0.15);
    // Without a fraction of its own the small sheet falls back to 0.24, while a given fraction is
    // returned as it is.
    EXPECT_DOUBLE_EQ(v2SheetFraction(std::nullopt, true), 0.24);
    EXPECT_DOUBLE_EQ(v2SheetFraction(0.5, false), 0.5);
    // The limit belongs to the shown side: at 0.35 the header is still there, at 0.36 it is gone.
    EXPECT_TRUE(v2HeaderShown(false, 0.35));
    EXPECT_FALSE(v2HeaderShown(false, 0.36));
    EXPECT_FALSE(v2HeaderShown(true, std::nullopt));
    // In the wide layout the sheet fraction plays no part: with 0.5 of 800 the bottom margin is
    // still 28.
    const QMarginsF wide = v2FitPadding(QSizeF(1000, 800), false, false, 0.5);
    EXPECT_EQ(wide, QMarginsF(52, 245, 52, 28));
    const QMarginsF compact = v2FitPadding(QSizeF(400, 800), true, true, 0.24);
    EXPECT_DOUBLE_EQ(compact.left(), 48);
    EXPECT_DOUBLE_EQ(compact.top(), 24);
    // The compact map adds the part covered by the sheet to the fixed margin: 800 * 0.24 = 192,
    // and with 28 the bottom is 220.
    EXPECT_DOUBLE_EQ(compact.bottom(), 800 * 0.24 + 28);
    // Steps are held within 0 and 19: one in from 19 stays at 19, and one out from 0.4 would be
    // -0.6 and gives 0.
    EXPECT_DOUBLE_EQ(v2ZoomStep(19, 1), 19);
    EXPECT_DOUBLE_EQ(v2ZoomStep(0.4, -1), 0);
}

TEST(IntelligenceV2WorkspaceRules, AutoFitRunsOncePerBatchSizeAndNeverAfterTheUser) {
    V2AutoFitFacts facts{.mapReady = true, .located = 3};
    EXPECT_TRUE(v2AutoFitAllowed(facts));
    // After a fit has been done, only a batch size other than the fitted one allows another: 200
    // against 200 does not, 180 against 200 does.
    facts.done = true;
    facts.batchCount = 200;
    facts.fittedCount = 200;
    EXPECT_FALSE(v2AutoFitAllowed(facts)) << "a search or filter keeps the batch's count";
    facts.batchCount = 180;
    EXPECT_TRUE(v2AutoFitAllowed(facts));
    facts.loading = true;
    EXPECT_FALSE(v2AutoFitAllowed(facts));
    // Loading is taken back first, so that the user's move is the only thing left that can forbid
    // the fit.
    facts.loading = false;
    facts.userMoved = true;
    EXPECT_FALSE(v2AutoFitAllowed(facts));
    // With no located record there is nothing to fit, and a lock forbids the fit even with two of
    // them.
    EXPECT_FALSE(v2AutoFitAllowed({.mapReady = true, .located = 0}));
    EXPECT_FALSE(v2AutoFitAllowed({.mapReady = true, .locked = true, .located = 2}));
}

TEST(IntelligenceV2WorkspaceRules, StatusStripTexts) {
    struct Case {
        V2StripFacts facts;
        const char* english;
        bool problem;
    };
    // The rows fix which text wins when several facts hold: locating and refreshing come before
    // plain loading, and loading without items has a text of its own. A batch that is not complete
    // counts as a problem even when no error is set.
    const Case cases[] = {
        {{.loading = true, .locating = true, .items = 200}, "Locating 200 records…", false},
        {{.loading = true, .refreshing = true, .hasBatch = true, .items = 1200},
         "Checking for updates · 1,200 records loaded",
         false},
        {{.loading = true, .items = 400}, "Loading records · 400 loaded", false},
        {{.loading = true}, "Loading map data…", false},
        {{.error = true, .hasBatch = true, .complete = true, .items = 10},
         "Some data could not be loaded · 10 records kept",
         true},
        {{.hasBatch = true, .complete = false, .items = 10},
         "Some data could not be loaded · 10 records kept",
         true},
        {{.hasBatch = true, .complete = true, .items = 9000}, "9,000 records loaded", false},
    };
    for (const Case& c : cases) {
        const V2Strip strip = v2StatusStrip(kEnglish, c.facts);
        EXPECT_TRUE(strip.shown);
        EXPECT_EQ(strip.text, QString::fromUtf8(c.english));
        EXPECT_EQ(strip.problem, c.problem) << c.english;
        EXPECT_EQ(strip.buttonTooltip, c.problem ? "Retry" : "Check for updates");
        EXPECT_EQ(strip.buttonEnabled, !c.facts.loading);
    }
    // A complete batch with no items and no error has nothing to report, so the strip is hidden.
    EXPECT_FALSE(v2StatusStrip(kEnglish, {.hasBatch = true, .complete = true}).shown);
    EXPECT_EQ(v2StatusStrip(kArabic, {.loading = true}).text, "جارٍ تحميل بيانات الخريطة…");
}

TEST(IntelligenceV2WorkspaceRules, MarkerTapsAndTooltips) {
    // a and b share their coordinates and c lies apart, so zooming in can separate c from them but
    // never a from b.
    const auto a = v2Placed(R"({"id":"a","name":"A","lat":25.1,"lng":55.1})");
    const auto b = v2Placed(R"({"id":"b","name":"B","lat":25.1,"lng":55.1})");
    const auto c = v2Placed(R"({"id":"c","name":"C","lat":25.2,"lng":55.2})");
    EXPECT_EQ(v2TapAction(false, {a}, false, 12), V2TapAction::nothing);
    EXPECT_EQ(v2TapAction(true, {a}, false, 12), V2TapAction::openRecord);
    EXPECT_EQ(v2TapAction(true, {a, b}, false, 12), V2TapAction::openList) << "same coordinates";
    // Spread records are fitted at zoom 12, but at 17 the list opens instead. With the third
    // argument true the list opens already at 10.
    EXPECT_EQ(v2TapAction(true, {a, b, c}, false, 12), V2TapAction::fitRecords);
    EXPECT_EQ(v2TapAction(true, {a, b, c}, false, 17), V2TapAction::openList);
    EXPECT_EQ(v2TapAction(true, {a, c}, true, 10), V2TapAction::openList);
    EXPECT_EQ(v2TapAction(true, {}, false, 10), V2TapAction::fitRecords);
    // The mixed flag wins over the signal: "stable" is given, yet the text says mixed movement.
    EXPECT_EQ(v2MarkerTooltip(kEnglish, {.count = 12, .signal = QStringLiteral("stable"), .mixed = true}),
              "12 records · Mixed movement · ");
    EXPECT_EQ(v2MarkerTooltip(kEnglish, {.count = 1, .record = a, .signal = QStringLiteral("rising")}),
              "A · Rising · API location");
}

TEST(IntelligenceV2WorkspaceRules, TransactionRangeOverTransactionEventsOnly) {
    std::vector<IntelligenceV2Event> events;
    // The amounts are out of order on purpose: the smallest comes last and the largest in the
    // middle, so taking the first and last event would not give the expected range.
    for (const double amount : {1'000'000.0, 2'500'000.0, 800'000.0}) {
        events.emplace_back(QStringLiteral("Transaction"), boost::json::object{{"amount", amount}});
    }
    // An event of another type, whose 10 would become the lower end if it were counted.
    events.emplace_back(QStringLiteral("Price record"), boost::json::object{{"price", 10.0}});
    EXPECT_EQ(v2TransactionRange(kEnglish, events), "800,000 – 2,500,000");
    EXPECT_EQ(v2TransactionRange(kEnglish, {}), "Unavailable");
}

}  // namespace
