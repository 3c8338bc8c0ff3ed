// The panels of the intelligence map's sheets offscreen: the market layers panel (its four modes, the
// explanation of the financial modes, the area-sales failure with its shortcuts and "Try again"), the
// insight chip that hides while off and keeps its row while it reads the same, and the transport layers panel (switches that load the network,
// "Retry transport data" after a failed load, nothing at all without the read right).
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "locale/app_language.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "probes/contrast_probe.h"
#include "screens/intelligence_map/canvas/v3_insight_views.h"
#include "screens/intelligence_map/canvas/v3_transit_controls.h"
#include "services/intelligence/intelligence_v3_map_insights.h"
#include "services/intelligence/intelligence_v3_transit.h"
#include "support/intelligence_v3_fake_source.h"
#include "support/manual_clock.h"
#include "support/maps_v3_fake_http.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

#include "screens/intelligence_map/intelligence_panels.h"

#include <gtest/gtest.h>

namespace {

QStringList labelTexts(const QWidget& root) {
    QStringList texts;
    for (QLabel* label : root.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    return texts;
}

QStringList rowTitles(const QWidget& root) {
    QStringList titles;
    for (V3RadioRow* row : root.findChildren<V3RadioRow*>()) {
        titles.append(row->accessibleName());
    }
    return titles;
}

struct PanelInsights {
    ManualClock clock;
    ScopedClockOverride use{clock};
    bool canRead = true;
    std::shared_ptr<v3_fake::FakeSource> source = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3MapInsights insights{[this] { return canRead; }, IntelligenceV3Insight::off, source};
};

}  // namespace

TEST(V3InsightPanels, OffListsTheModesAndTheChipHides) {
    PanelInsights f;
    int coverage = 0;
    V3InsightControls controls(f.insights, [&coverage] { ++coverage; }, {});
    V3InsightSummary chip(f.insights, {});
    EXPECT_TRUE(chip.isHidden());
    EXPECT_TRUE(chip.spokenText().isEmpty());
    EXPECT_EQ(rowTitles(controls).mid(0, 4),
              (QStringList{"Building pins", "Rental yield", "Price growth · 1 year", "Area sales activity"}));
    controls.findChild<ZeltoLiquidButton*>(QStringLiteral("v3-market-coverage"))->activate();
    EXPECT_EQ(coverage, 1);

    // Choosing rental yield: the explanation and the empty line of a map with no nearby building.
    for (V3RadioRow* row : controls.findChildren<V3RadioRow*>()) {
        if (row->accessibleName() == QLatin1String("Rental yield")) {
            row->activate();
            break;
        }
    }
    EXPECT_EQ(f.insights.mode(), IntelligenceV3Insight::rentalYield);
    QStringList checked;
    for (V3RadioRow* row : controls.findChildren<V3RadioRow*>()) {
        if (row->isChecked()) {
            checked << row->accessibleName();
        }
    }
    EXPECT_EQ(checked, QStringList{QStringLiteral("Rental yield")}) << "one radio mark, on the mode chosen";
    const QStringList texts = labelTexts(controls);
    EXPECT_TRUE(texts.contains(QStringLiteral("Compare similar properties")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Move the map to an area with buildings to explore market data.")));
    EXPECT_FALSE(chip.isHidden());
    EXPECT_TRUE(chip.spokenText().startsWith(QStringLiteral("Rental yield · ")));
}

TEST(V3InsightPanels, AnAreaSalesFailureOffersTheFinancialModesAndTryAgain) {
    PanelInsights f;
    V3InsightControls controls(f.insights, {}, {});
    f.insights.setMode(IntelligenceV3Insight::activity);
    ASSERT_FALSE(f.source->activities.empty());
    f.source->activities.back()->fail(std::runtime_error("down"));
    ASSERT_EQ(f.insights.error(), QStringLiteral("activity"));
    EXPECT_TRUE(labelTexts(controls).contains(QStringLiteral("Area sales unavailable")));
    QStringList buttons;
    for (ZeltoLiquidButton* button : controls.findChildren<ZeltoLiquidButton*>()) {
        buttons.append(button->accessibleName());
    }
    EXPECT_TRUE(buttons.contains(QStringLiteral("Rental yield")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Price growth · 1 year")));
    ZeltoLiquidButton* retry = controls.findChild<ZeltoLiquidButton*>(QStringLiteral("v3-insight-retry"));
    ASSERT_NE(retry, nullptr);
    const std::size_t asked = f.source->activities.size();
    retry->activate();
    EXPECT_EQ(f.source->activities.size(), asked + 1);
    EXPECT_TRUE(f.source->activityRefresh.back());
}

namespace {

struct PanelTransit {
    explicit PanelTransit(bool repeatCursor)
        : http(std::make_shared<FakeMapsV3Http>([repeatCursor](const QUrl& url) -> FakeMapsV3Http::Reply {
              if (url.path().endsWith(QLatin1String("/transport/lines"))) {
                  return FakeMapsV3Http::json(200, R"({"items":[]})");
              }
              return FakeMapsV3Http::json(200, std::string(R"({"items":[],"page":{"nextCursor":")") +
                                                   (repeatCursor ? "c1" : "") + R"("}})");
          })),
          transit(std::make_shared<MapsV3Api>(http, QStringLiteral("https://maps.test/api/maps/v2"))) {}

    ManualClock clock;
    ScopedClockOverride use{clock};
    std::shared_ptr<FakeMapsV3Http> http;
    IntelligenceV3Transit transit;
};

}  // namespace

TEST(V3TransitPanel, SwitchesLoadOnceAndAFailedLoadOffersRetry) {
    PanelTransit n(true);
    bool readable = true;
    V3TransitControls panel(n.transit, [&readable] { return readable; }, {});
    ASSERT_EQ(panel.modeSwitches().size(), 4U);
    EXPECT_EQ(panel.modeSwitches()[0]->accessibleName(), QStringLiteral("Metro"));
    EXPECT_TRUE(panel.retryButton()->isHidden());
    // The load's progress is an indeterminate bar across the panel, shown only while it runs.
    auto* progress = panel.findChild<V3ProgressBar*>(QStringLiteral("v3-transit-progress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isHidden());
    EXPECT_FALSE(progress->value().has_value()) << "indeterminate";
    panel.modeSwitches()[0]->activate();
    EXPECT_TRUE(n.transit.modes().contains(QStringLiteral("metro")));
    ASSERT_TRUE(n.transit.error().has_value()) << "the repeated cursor fails the load";
    EXPECT_FALSE(panel.retryButton()->isHidden());
    EXPECT_TRUE(progress->isHidden()) << "no bar once the load ended";
    EXPECT_TRUE(panel.modeSwitches()[0]->value());
    const int asked = n.http->countPath(QStringLiteral("/transport/lines"));
    panel.retryButton()->activate();
    EXPECT_EQ(n.http->countPath(QStringLiteral("/transport/lines")), asked + 1);

    readable = false;
    panel.plannedSwitch()->activate();
    panel.retryButton()->activate();
    EXPECT_FALSE(n.transit.planned());
    EXPECT_EQ(n.http->countPath(QStringLiteral("/transport/lines")), asked + 1);
}

// The insights change on every pan (the view's sample, figures arriving); a new row each time dropped the
// status strip's kept picture, which was then drawn again on every frame of a drag.
TEST(V3InsightPanels, TheChipKeepsItsRowWhileItReadsTheSameAndBuildsANewOneWhenItChanges) {
    PanelInsights f;
    f.insights.setMode(IntelligenceV3Insight::rentalYield);
    V3InsightSummary chip(f.insights, {});
    const QPointer<ListRow> row = chip.findChild<ListRow*>();
    ASSERT_FALSE(row.isNull());
    const QString spoken = chip.spokenText();
    Q_EMIT f.insights.changed();
    EXPECT_EQ(chip.findChild<ListRow*>(), row.data());
    EXPECT_EQ(chip.spokenText(), spoken);

    f.insights.setMode(IntelligenceV3Insight::growth);
    EXPECT_TRUE(row.isNull());
    EXPECT_TRUE(chip.spokenText().startsWith(QStringLiteral("Price growth"))) << chip.spokenText().toStdString();
    f.insights.setMode(IntelligenceV3Insight::off);
    EXPECT_TRUE(chip.isHidden());
    EXPECT_EQ(chip.findChild<ListRow*>(), nullptr);
}

namespace {

// Counts the paint events a widget gets.
struct Paints : QObject {
    int count = 0;
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace

// While the insight loads the chip leads with a small turning spinner; it moves a tick at a time, so it asks
// for a paint (and with it the status strip's kept picture and the map under the chip) a few times a second,
// not on every frame; the spinner goes with the load.
TEST(V3InsightPanels, TheChipTurnsASpinnerWhileLoadingATickAtATimeNotEveryFrame) {
    PanelInsights f;
    QWidget window;
    window.resize(420, 120);
    auto* chip = new V3InsightSummary(f.insights, {}, &window);
    chip->setGeometry(10, 10, 400, 64);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    f.insights.setMode(IntelligenceV3Insight::activity);
    ASSERT_TRUE(f.insights.loading());
    ASSERT_NE(chip->spinner(), nullptr);
    EXPECT_TRUE(chip->spokenText().endsWith(QStringLiteral("Loading market data…")));
    QTest::qWait(50);
    EXPECT_TRUE(chip->spinner()->isTurning());
    const Paints drawn(chip->spinner());
    QTest::qWait(600);
    EXPECT_GE(drawn.count, 2) << "it turns";
    EXPECT_LE(drawn.count, 10) << "about five ticks, not some 36 frames";

    f.source->activities.back()->fail(std::runtime_error("down"));
    EXPECT_EQ(chip->spinner(), nullptr) << "the information mark once the load failed";
}

TEST(V3InsightPanels, PanelsReadInLightAndDarkInBothLanguages) {
    PanelInsights f;
    f.insights.setMode(IntelligenceV3Insight::rentalYield);
    PanelTransit n(true);
    n.transit.setMode(QStringLiteral("metro"), true);  // fails: the retry button shows
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            {
                // The chip as the status strip shows it over the map.
                QWidget strip;
                strip.resize(420, 80);
                auto* chip = new V3InsightSummary(f.insights, {}, &strip);
                chip->setGeometry(10, 10, 400, 60);
                strip.show();
                QTest::qWait(30);
                const QImage shot = strip.grab().toImage();
                for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&strip, shot)) {
                    ADD_FAILURE() << language << (dark ? " dark chip " : " light chip ") << fault.text.toStdString()
                                  << " " << fault.ratio << ":1";
                }
            }
            for (int panel = 0; panel < 2; ++panel) {
                QWidget window;
                window.resize(700, 820);
                window.show();
                showZeltoLiquidBottomSheet(&window, [&](ZeltoBottomSheet*) -> QWidget* {
                    if (panel == 0) {
                        return new V3InsightControls(f.insights, {}, {});
                    }
                    return new V3TransitControls(n.transit, [] { return true; }, {});
                });
                // The sheet slides in on the application's clock (the fixtures' manual clocks).
                for (int step = 0; step < 20; ++step) {
                    n.clock.advance(std::chrono::milliseconds(50));
                    f.clock.advance(std::chrono::milliseconds(50));
                    QTest::qWait(10);
                }
                const QImage shot = window.grab().toImage();
                if (const QString folder = qEnvironmentVariable("ZELTO_INTELLIGENCE_MAP_PICTURES"); !folder.isEmpty()) {
                    shot.save(QStringLiteral("%1/intelligence-map-%2-%3-%4.png")
                                  .arg(folder, panel == 0 ? QStringLiteral("market-layers") : QStringLiteral("transport-layers"),
                                       QString::fromLatin1(language), dark ? QStringLiteral("dark") : QStringLiteral("light")));
                }
                for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&window, shot)) {
                    ADD_FAILURE() << language << (dark ? " dark " : " light ") << fault.text.toStdString() << " "
                                  << fault.ratio << ":1";
                }
            }
        }
    }
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}
