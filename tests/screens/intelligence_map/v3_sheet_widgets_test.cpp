// The sheets' widgets offscreen: the detail sheet's tabs, save and the refusal of a fifth compare, and
// the tools sheet's hub, its "All tools" action and a tool opened afresh.
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "screens/intelligence_map/sheets/v3_tools_sheet.h"
#include "screens/intelligence_map/sheets/v3_blocks.h"
#include "screens/intelligence_map/sheets/v3_tool_results.h"
#include "screens/intelligence_map/intelligence_text.h"
#include <QVBoxLayout>

#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "locale/app_language.h"
#include <QDir>

#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"
#include "v3_fake_sheet_source.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/tap_control.h"

#include <QAccessible>
#include <QGridLayout>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QLabel>

#include "kivo/overlays/overlay_controls.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWidgetIdentity[] = "7:3:provider";

// What the widget tests share. The order of the members matters: the override refers to the clock
// and the controller is handed the workspace and a pointer to the store, so these come first and
// are destroyed last. Tests declare the rig before their widgets for the same reason, since the
// widgets hold a pointer to its controller.
struct SheetWidgets {
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<v3_fake::FakeSource> workspace = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller{QString::fromLatin1(kWidgetIdentity),
                                        {workspace, &store}};
    // The widgets read through this source, and tests answer through its recorded calls.
    std::shared_ptr<v3_fake::FakeSheetSource> source = std::make_shared<v3_fake::FakeSheetSource>();
    // The widgets get a lambda that reads this flag by reference, so setting it to false withdraws
    // access from widgets already built. The flag notifies nobody; a test emits the controller's
    // changed() to have them ask again.
    bool readable = true;
};

// Finds the first button with this accessible name, hidden ones included, or nullptr. The names
// are the translated texts, so these lookups need the language to be English.
TapControl* buttonNamed(QWidget* root, const QString& name) {
    for (TapControl* button : root->findChildren<TapControl*>()) {
        if (button->accessibleName() == name) {
            return button;
        }
    }
    return nullptr;
}

TEST(V3DetailSheetWidget, SavesTheRecordAndShowsEightTabsForABuilding) {
    SheetWidgets rig;
    const IntelligenceV3EntityPtr tower = v3_fake::entity(R"({"canonicalBuildingId":"b1","name":"Tower","area":"Marina"})");
    IntelligenceV3DetailSheet sheet({tower, rig.source, &rig.controller, [&rig] { return rig.readable; }}, {});
    EXPECT_EQ(sheet.tabLabels().size(), 8);
    TapControl* save = buttonNamed(&sheet, QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    EXPECT_NE(qobject_cast<KivoTextButton*>(save), nullptr) << "Save is a text button";
    // activate() presses the button without a mouse event, so the sheet need not be shown.
    save->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.controller.isSaved(*tower));
    // Searched by its new name, not through save, as the sheet may have replaced the button when
    // the record was saved.
    EXPECT_NE(buttonNamed(&sheet, QStringLiteral("Saved")), nullptr);
    // The overview's shortcut rows lead to their tabs.
    TapControl* sales = buttonNamed(&sheet, QStringLiteral("Sale transactions"));
    ASSERT_NE(sales, nullptr);
    // The cast gives nullptr when the widget is not of that class, which is the wanted result
    // here.
    EXPECT_EQ(qobject_cast<ZeltoLiquidButton*>(sales), nullptr) << "a list row, not a button";
    sales->activate();
    QCoreApplication::processEvents();
    EXPECT_NE(qobject_cast<IntelligenceV3CategoryPanel*>(sheet.currentPage()), nullptr);
    // Tabs count from 0, so 7 is the last of the eight.
    sheet.showTab(7);
    EXPECT_NE(qobject_cast<IntelligenceV3ResearchPanel*>(sheet.currentPage()), nullptr);
    rig.readable = false;
    // Announces the change, since flipping readable does not reach the sheet by itself.
    Q_EMIT rig.controller.changed();
    // Widgets released with deleteLater() go when an event loop delivers the deletion, and the
    // test runs none. Delivering it by hand keeps the search below from finding the old button
    // among widgets that are on their way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(buttonNamed(&sheet, QStringLiteral("Saved")), nullptr);
    // Without access the page is gone as well, not just the buttons around it.
    EXPECT_EQ(sheet.currentPage(), nullptr);
}

// An area's category page says what its figures are before any answer arrives, and its Refresh is a
// text button; a building's page has no such line.
TEST(V3CategoryPanelWidget, AnAreaPageIntroducesItsFiguresAndRefreshIsATextButton) {
    SheetWidgets rig;
    // Gathers the text of each label below root, whether it is visible or not, so the pages need
    // not be shown.
    const auto texts = [](const QWidget& root) {
        QStringList out;
        for (const QLabel* label : root.findChildren<QLabel*>()) {
            out.push_back(label->text());
        }
        return out;
    };
    // The layer is given here because the page's wording depends on the record being an area.
    const IntelligenceV3EntityPtr area = v3_fake::entity(R"({"id":"a1","name":"Marina","area":"Marina"})", IntelligenceV3Layer::areas);
    // The category read this page may send is left unanswered, so the texts checked are those of
    // the waiting page.
    IntelligenceV3CategoryPanel areaPage({area, rig.source, &rig.controller, [&rig] { return rig.readable; }},
                                         IntelligenceV3Category::sales);
    EXPECT_TRUE(texts(areaPage).contains(QStringLiteral("Area aggregates by comparable layout")));
    TapControl* refresh = buttonNamed(&areaPage, QStringLiteral("Refresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_NE(qobject_cast<KivoTextButton*>(refresh), nullptr);
    const IntelligenceV3EntityPtr tower = v3_fake::entity(R"({"canonicalBuildingId":"b1","name":"Tower","area":"Marina"})");
    // Same category and same rig: the entity is the one difference between the two pages.
    IntelligenceV3CategoryPanel towerPage({tower, rig.source, &rig.controller, [&rig] { return rig.readable; }},
                                          IntelligenceV3Category::sales);
    EXPECT_FALSE(texts(towerPage).contains(QStringLiteral("Area aggregates by comparable layout")));
}

TEST(V3ToolsSheetWidget, OpensAToolAndReturnsToTheHub) {
    SheetWidgets rig;
    IntelligenceV3ToolsInputs inputs;
    inputs.controller = &rig.controller;
    inputs.source = rig.source;
    inputs.canRead = [&rig] { return rig.readable; };
    // With an initial tool the sheet opens straight on it, and the hub is reached later through
    // openTool().
    inputs.initialTool = V3Tool::markets;
    IntelligenceV3ToolsSheet sheet(std::move(inputs));
    EXPECT_EQ(sheet.title(), QStringLiteral("Market coverage"));
    ASSERT_NE(sheet.toolView(), nullptr);
    // The fake records a request the moment it is made, so no events have to run before this
    // check.
    EXPECT_EQ(rig.source->modules.size(), 1u);  // the coverage is read at once
    // No tool means the hub.
    sheet.openTool(std::nullopt);
    EXPECT_EQ(sheet.title(), QStringLiteral("Tools & saved"));
    // Compares rows 6 to 8, counted from 0; the rows around them may change without touching this
    // test.
    EXPECT_EQ(sheet.hubRows().mid(6, 3), (QStringList{"Customer Twin", "Present", "Deal check"}));
    // Every tool row ends in a forward chevron; the layer rows show their choice mark instead.
    for (const char* name : {"v3-tool:twin", "v3-tool:cash", "v3-tool:capabilities"}) {
        // Rows are found by object name, which does not depend on the language as their titles do.
        const auto* row = sheet.findChild<KivoListRow*>(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(row->showsForwardChevron()) << name;
    }
    const auto* buildings = sheet.findChild<KivoListRow*>(QStringLiteral("v3-tool-layer:buildings"));
    ASSERT_NE(buildings, nullptr);
    EXPECT_FALSE(buildings->showsForwardChevron());
}

// The module frame stands 92 % of its window's height and follows the window's resizes.
TEST(V3ModuleFrameWidget, StandsNinetyTwoPercentOfTheWindow) {
    QWidget window;
    window.resize(1000, 800);
    // The window owns the frame and deletes it, so there is no delete here.
    auto* frame = new V3ModuleFrame(QStringLiteral("Tools"), {}, &window);
    window.show();
    QCoreApplication::processEvents();
    // 800 × 0.92 = 736.
    EXPECT_EQ(frame->minimumHeight(), 736);
    window.resize(1000, 600);
    QCoreApplication::processEvents();
    // 600 × 0.92 = 552: the height goes down again with the window, so it is not just the largest
    // one seen.
    EXPECT_EQ(frame->minimumHeight(), 552);
}

// The deal form confirms with a check box (its sentence ticks it too), runs from a button with a play
// icon, gives the keyboard focus up once its inputs pass, and brings the results title to one tenth from
// the top of the view.
TEST(V3ModuleToolWidget, TheDealFormTicksABoxRunsAndBringsTheResultsIntoSight) {
    ViewEnvironment still = DesignContext::instance().environment();
    // The environment belongs to the whole process; the earlier one is kept to be put back at the
    // end.
    const ViewEnvironment before = still;
    // Without animations the scroll to the results arrives at once, so the position measured below
    // is the final one.
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    SheetWidgets rig;
    for (const char* id : {"d1", "d2"}) {
        // The deal tool works on the buildings under comparison, so two are added before the view
        // is built. The JSON differs in id and name alone.
        rig.controller.toggleComparison(v3_fake::entity(
            (std::string(R"({"canonicalBuildingId":")") + id + R"(","id":")" + id + R"(","name":"T )" + id + R"("})").c_str()));
    }
    V3ModuleTool view(V3Tool::deal, &rig.controller, rig.source, [&rig] { return rig.readable; }, {});
    // At a height of 360 the form and its results do not fit, so there is something to scroll.
    view.resize(560, 360);
    view.show();
    // Qt reports a focus widget just for the active window; without this the focus checks below
    // would have nothing to see.
    QApplication::setActiveWindow(&view);
    // Building the tool sends one category read, and its answer brings the layouts the form can
    // offer.
    ASSERT_EQ(rig.source->categories.size(), 1u);
    // Answers for d1, the first building added. The one layout has the size band 500-800-sqft.
    rig.source->categories.back().call->outcome->resolve(IntelligenceV3Publication(
        json_read::parse(R"({"status":"validated","snapshotVersion":"s1","asOfDate":"2024-12-31",)"
                         R"("scope":{"type":"building","id":"d1"},"layouts":[{"key":"apartment|1br|500-800-sqft"}]})")
            .as_object(),
        QStringLiteral("building"), QStringLiteral("d1"), 200));
    QCoreApplication::processEvents();
    // The answer can replace widgets. The old ones are deleted now, so that the lookups by name
    // below do not hit them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* box = view.findChild<TapControl*>(QStringLiteral("v3-tool-confirm"));
    ASSERT_NE(box, nullptr);
    // The role is read through the accessibility interface, as a screen reader would get it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::CheckBox);
    box->activate();
    EXPECT_TRUE(view.state().confirmed()) << "the box ticks";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A tick may rebuild the form, and the deferred deletes then take the old box away. The
    // pointer is therefore looked up again after each change and never used across one.
    box = view.findChild<TapControl*>(QStringLiteral("v3-tool-confirm"));
    box->activate();
    EXPECT_FALSE(view.state().confirmed()) << "and unticks";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    box = view.findChild<TapControl*>(QStringLiteral("v3-tool-confirm"));
    EXPECT_EQ(box->accessibleName(), QStringLiteral("I confirm the property and layout match the selected size band."));
    // The sentence is a label of its own beside the box; it is found by having the same text as
    // the box's accessible name.
    QLabel* sentence = nullptr;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (label->text() == box->accessibleName()) {
            sentence = label;
        }
    }
    ASSERT_NE(sentence, nullptr);
    // A real click on the label, since activating the box would not show that the sentence reacts.
    QTest::mouseClick(sentence, Qt::LeftButton);
    // The comparison still holds both buildings, so ticking did not disturb the inputs it
    // confirms.
    EXPECT_TRUE(rig.controller.comparisons().size() == 2 && view.state().confirmed()) << "the sentence ticks the box";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* run = view.findChild<ZeltoLiquidButton*>(QStringLiteral("v3-tool-run"));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->icon(), QStringLiteral("play_arrow"));
    QLineEdit* price = nullptr;
    for (QLineEdit* edit : view.findChildren<QLineEdit*>()) {
        // The inputs are told apart by their "v3-input" property, which does not change with the
        // language.
        if (edit->property("v3-input").toString() == QLatin1String("priceAED")) {
            price = edit;
        } else if (edit->property("v3-input").toString() == QLatin1String("sizeSqft")) {
            // 600 lies within the chosen band of 500 to 800.
            edit->setText(QStringLiteral("600"));
        }
    }
    ASSERT_NE(price, nullptr);
    // The focus is put into a field on purpose, so that there is a focus to give up when the
    // inputs pass.
    price->setFocus();
    price->setText(QStringLiteral("900000"));
    // Makes sure the field really has the focus; otherwise the check after the run would pass
    // without proving anything.
    ASSERT_EQ(QApplication::focusWidget(), price);
    // A QCoro task starts at once and runs to its first wait, so the request is already recorded
    // when run() returns. The variable holds the task while it waits for the answer.
    [[maybe_unused]] QCoro::Task<void> sending = view.state().run();
    ASSERT_EQ(rig.source->modules.size(), 1u);
    QWidget* focused = QApplication::focusWidget();
    // Having no focus widget and having one outside this view are both accepted.
    EXPECT_TRUE(focused == nullptr || !view.isAncestorOf(focused)) << "the inputs gave the focus up";

    // Resolving resumes run() inside this call; what remains for the events is the layout and the
    // scrolling.
    rig.source->modules.back().call->outcome->resolve(v3_fake::json(R"({"verdict":"within","layoutKey":"apartment|1br|500-800-sqft"})"));
    QCoreApplication::processEvents();
    // A second round for work that was posted during the first, before any position is read.
    QCoreApplication::processEvents();
    QLabel* title = nullptr;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        // Labels inside hidden parts of the view are skipped, as their position would mean
        // nothing.
        if (label->text() == QLatin1String("Source results") && label->isVisibleTo(&view)) {
            title = label;
        }
    }
    ASSERT_NE(title, nullptr);
    // Three steps up from the title: the content widget, the viewport, the scroll area. Another
    // container around the title would make the cast fail, which the assertion below reports.
    auto* scroll = qobject_cast<QScrollArea*>(title->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->value(), 0) << "the view moved to the results";
    // The title's top measured from the top of the visible part, not of the scrolled content.
    const int atTop = title->mapTo(scroll->viewport(), QPoint(0, 0)).y();
    // With a viewport of 360 the title belongs at 36, give or take a pixel of rounding. A bar at
    // its maximum is accepted too, because too little content below the title leaves it no way to
    // climb higher.
    EXPECT_TRUE(bar->value() == bar->maximum() || std::abs(atTop - scroll->viewport()->height() / 10) <= 1)
        << atTop << " of " << scroll->viewport()->height();
    DesignContext::instance().setEnvironment(before);

    // Pictures of the form in both languages and themes (with ZELTO_SCREENSHOT_DIR).
    const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    // The pictures are made on request and check nothing, so a normal run ends here.
    if (dir.isEmpty()) {
        return;
    }
    for (const char* language : {"en", "ar"}) {
        for (const bool dark : {false, true}) {
            const bool arabic = QLatin1String(language) == QLatin1String("ar");
            // Language, theme and direction are all set before the form is built, so that its
            // texts and layout start out in them.
            app_language::set(QString::fromLatin1(language));
            DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
            DesignContext::instance().setDarkMode(dark);
            QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            // A new form for each of the four combinations; it sends its own category read, which
            // is the last one recorded and is answered below.
            V3ModuleTool form(V3Tool::deal, &rig.controller, rig.source, [&rig] { return rig.readable; }, {});
            presentation::applyTheme(&form);
            form.resize(560, 900);
            form.show();
            rig.source->categories.back().call->outcome->resolve(IntelligenceV3Publication(
                json_read::parse(R"({"status":"validated","snapshotVersion":"s1","asOfDate":"2024-12-31",)"
                                 R"("scope":{"type":"building","id":"d1"},"layouts":[{"key":"apartment|1br|500-800-sqft"}]})")
                    .as_object(),
                QStringLiteral("building"), QStringLiteral("d1"), 200));
            QCoreApplication::processEvents();
            // Leftovers of the waiting form are removed before the picture is taken.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QDir().mkpath(dir);
            // Names the picture by language and theme, for example v3_deal_tool_ar_dark.png, so
            // the four do not overwrite each other.
            form.grab().save(QDir(dir).filePath(QStringLiteral("v3_deal_tool_%1_%2.png")
                                                    .arg(QString::fromLatin1(language),
                                                         dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            // The opportunities' rows: a ranked candidate and a record the service could not serve.
            QWidget rows;
            presentation::applyTheme(&rows);
            auto* column = new QVBoxLayout(&rows);
            // These rows come straight from the result rules with a fixed answer, without a tool
            // or a request.
            for (const V3ResultItem& item : v3_results::build(
                     v3_text::uiLocale(), V3Tool::opportunities,
                     json_read::parse(R"({"status":"withheld","items":[{"name":"Marina Gate"}],"unavailable":[{"id":"b7"}]})")
                         .as_object(),
                     std::nullopt, {})) {
                column->addWidget(v3_blocks::render(item.blocks, &rows, {}));
            }
            // Takes up the spare height, so the rows stay together at the top.
            column->addStretch(1);
            rows.resize(560, 320);
            rows.show();
            QCoreApplication::processEvents();
            rows.grab().save(QDir(dir).filePath(QStringLiteral("v3_opportunity_rows_%1_%2.png")
                                                    .arg(QString::fromLatin1(language),
                                                         dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        }
    }
    // All four settings belong to the process; left in Arabic or right to left they would break
    // the English names and arrows that other tests look for.
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// Three slides start at 1 / 3 with Previous off; a move slides the pager over 180 ms, not at once, and
// the last slide turns Next off; saving offers a download icon.
TEST(V3PresentationWidget, PagesSlideBetweenTheirButtonsAndEndAtTheLast) {
    ViewEnvironment moving = DesignContext::instance().environment();
    const ViewEnvironment before = moving;
    // Animations are switched on explicitly, since the check that the pager has not yet arrived
    // depends on them.
    moving.disableAnimations = false;
    DesignContext::instance().setEnvironment(moving);
    V3Presentation view(json_read::parse(R"({"scope":"building","slides":[{"id":"a","title":"A"},{"id":"b","title":"B"},)"
                                         R"({"id":"c","title":"C"}]})")
                            .as_object());
    view.resize(600, 500);
    // The qualified name picks QWidget's own show(), whatever V3Presentation declares under that
    // name.
    view.QWidget::show();
    QCoreApplication::processEvents();
    auto* previous = view.findChild<TapControl*>(QStringLiteral("v3-presentation-previous"));
    auto* next = view.findChild<TapControl*>(QStringLiteral("v3-presentation-next"));
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    // Collects the labels that contain " / ", which is the slide counter. As a list is compared, a
    // second counter or a missing one fails too.
    const auto shown = [&view] {
        QStringList out;
        for (const QLabel* label : view.findChildren<QLabel*>()) {
            if (label->text().contains(QLatin1String(" / "))) {
                out.append(label->text());
            }
        }
        return out;
    };
    EXPECT_EQ(shown(), QStringList{QStringLiteral("1 / 3")});
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->activate();
    // The index, the counter and the buttons change at once; only the pager takes its time.
    EXPECT_EQ(view.index(), 1);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("2 / 3")});
    // Read before any events run, so the slide cannot have finished.
    EXPECT_LT(view.pagerPosition(), 1.0) << "the page slides rather than jumps";
    // 260 ms leaves 80 ms to spare after the slide of 180 ms, and qWait() runs the events that
    // move it.
    QTest::qWait(260);
    EXPECT_DOUBLE_EQ(view.pagerPosition(), 1.0);
    next->activate();
    // The second slide is waited for as well, so the end state is checked with the pager at rest.
    QTest::qWait(260);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("3 / 3")});
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    auto* save = view.findChild<ZeltoLiquidButton*>(QStringLiteral("v3-presentation-save"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->icon(), QStringLiteral("download"));
    DesignContext::instance().setEnvironment(before);
}

// Each slide arrow points the way its slide lies: right to left, Previous (at the right) points right.
TEST(V3PresentationWidget, TheArrowsPointTheWayTheSlidesLieInBothDirections) {
    // The expected icons swap between the two directions, while the object names of the buttons
    // stay the same.
    const struct {
        Qt::LayoutDirection direction;
        const char* previous;
        const char* next;
    } cases[] = {{Qt::LeftToRight, "chevron_left", "chevron_right"}, {Qt::RightToLeft, "chevron_right", "chevron_left"}};
    for (const auto& c : cases) {
        // Set before the view is built, so it is created in the direction under test.
        QApplication::setLayoutDirection(c.direction);
        V3Presentation view(json_read::parse(R"({"scope":"building","slides":[{"id":"a"},{"id":"b"}]})").as_object());
        const auto* previous = view.findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-presentation-previous"));
        const auto* next = view.findChild<ZeltoOverlayCircleButton*>(QStringLiteral("v3-presentation-next"));
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(previous->icon(), QString::fromLatin1(c.previous)) << c.direction;
        EXPECT_EQ(next->icon(), QString::fromLatin1(c.next)) << c.direction;
    }
    // The direction is the application's, so it is put back for the tests that follow.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// The performance panel is one group for assistive technology; its tile figures are extra bold, and the
// growth period chips sit in a row of their own, one chip a period.
TEST(V3PerformanceWidget, IsOneGroupWithExtraBoldFiguresAndAChipAPeriod) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const std::string json = R"({"status":"validated","snapshotVersion":"s1","asOfDate":"2024-12-31",)"
                             R"("scope":{"type":"building","id":"b1"},"layouts":[{"key":"k","period":)"
                             R"({"start":"2024-01-01","endExclusive":"2025-01-01"},"sales":{"count":8,"medianPriceAED":1000000},)"
                             R"("returns":{"grossYieldPct":6,"appreciationPct":{"1y":4},"appreciationCounts":{"1y":5}}}]})";
    // The panel gets the publication itself and has no source to read from, so nothing has to be
    // answered.
    IntelligenceV3Performance panel(IntelligenceV3Publication(json_read::parse(json).as_object(), QStringLiteral("building"),
                                                              QStringLiteral("b1"), 200));
    panel.resize(600, 800);
    panel.show();
    QCoreApplication::processEvents();
    QWidget* group = nullptr;
    // Just direct children are searched, and visible ones, so a title or a nested widget with the
    // same name is not taken for the group.
    for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->accessibleName() == QStringLiteral("Performance")) {
            group = child;
        }
    }
    ASSERT_NE(group, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(group);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Grouping);
    const QList<QLabel*> values = group->findChildren<QLabel*>(QStringLiteral("v3-tile-value"));
    // There are no rentals in the data, so the rent tile is missing and three figures remain.
    ASSERT_EQ(values.size(), 3);  // yield, growth, median sale price
    for (const QLabel* value : values) {
        EXPECT_EQ(value->font().weight(), QFont::ExtraBold) << value->text().toStdString();
    }
    const QWidget* periods = group->findChild<QWidget*>(QStringLiteral("v3-performance-periods"));
    ASSERT_NE(periods, nullptr);
    // Growth is published for 1y alone, yet there are three chips: a period without data keeps its
    // chip.
    EXPECT_EQ(periods->findChildren<SelectChip*>().size(), 3);
}

// The research page: each claim's citations are text buttons in one row, in the claim's order; a source
// is a row of its own with its host; Refresh is a text button; the notes name the building and its area.
TEST(V3ResearchPanelWidget, CitationsAreTextButtonsInARowAndSourcesAreRows) {
    SheetWidgets rig;
    const IntelligenceV3EntityPtr tower =
        v3_fake::entity(R"({"canonicalBuildingId":"b1","name":"Tower A","area":"Marina"})");
    IntelligenceV3ResearchPanel panel({tower, rig.source, &rig.controller, [&rig] { return rig.readable; }});
    // One hour before the overridden clock's time, so the research has the same age on any day the
    // test runs.
    const QString generated = rig.clock.now().addSecs(-3600).toUTC().toString(Qt::ISODate);
    // The research and the evidence carry the same identityHash and building id, so they describe
    // one building. The claim names its sources as s2, s1, the reverse of the source list, which
    // lets the test tell the two orders apart.
    const std::string research = std::string(R"({"status":"available","buildingId":"b1","identityHash":")") +
                                 std::string(64, 'a') + R"(","checker":{"approved":true},"generatedAt":")" +
                                 generated.toStdString() +
                                 R"(","sources":[{"id":"s1","title":"One","url":"https://one.example/a"},)"
                                 R"({"id":"s2","title":"Two","url":"https://two.example/b"}],)"
                                 R"("summary":[{"text":"Near the metro","sourceIds":["s2","s1"]}],"highlights":[],"considerations":[]})";
    const std::string evidence = std::string(R"({"schemaVersion":"building-research-v1","identity":{"buildingId":"b1","rootId":"b1","identityStatus":"verified"},"identityHash":")") +
                                 std::string(64, 'a') + "\"}";
    // The time is passed in from the rig's clock, the one that generatedAt was worked out from.
    const auto parsed = IntelligenceV3BuildingResearch::parse(json_read::parse(research).as_object(),
                                                              json_read::parse(evidence).as_object(), QStringLiteral("b1"),
                                                              dart::DartDateTime::fromQDateTime(rig.clock.now()));
    // An empty result is a legal answer too, so without this check a failed parse would show up
    // later as missing blocks.
    ASSERT_TRUE(parsed);
    ASSERT_FALSE(rig.source->researches.empty());
    // The waiting panel resumes inside resolve(), so its blocks can be read on the next line
    // without running events.
    rig.source->researches.back()->outcome->resolve(parsed);
    const V3Blocks blocks = panel.blocks();
    // Returns a copy of the whole block with this title, or nothing, so a missing block fails an
    // assertion instead of being dereferenced.
    const auto kindOf = [&blocks](const QString& title) {
        const V3Block* block = v3_blocks::find(blocks, title);
        return block == nullptr ? std::optional<V3Block>() : std::optional<V3Block>(*block);
    };
    const auto claim = kindOf(QStringLiteral("Near the metro"));
    ASSERT_TRUE(claim);
    EXPECT_DOUBLE_EQ(claim->lineHeight, 1.6);
    // Takes the first wrapping row, the one with the citations of the single claim.
    const auto row = std::find_if(blocks.begin(), blocks.end(), [](const V3Block& b) { return b.kind == V3Block::Kind::wrap; });
    ASSERT_NE(row, blocks.end());
    ASSERT_EQ(row->children.size(), 2u);
    // The number is the source's place in the source list and the order is the claim's: s2 is the
    // second source, so [2] stands before [1].
    EXPECT_EQ(row->children[0].title, QStringLiteral("[2]"));
    EXPECT_EQ(row->children[1].title, QStringLiteral("[1]"));
    EXPECT_TRUE(row->children[0].flat);
    const auto source = kindOf(QStringLiteral("Two"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->kind, V3Block::Kind::source);
    // The row shows the host of the source's url without scheme or path.
    EXPECT_EQ(source->body, QStringLiteral("two.example"));
    const auto refresh = kindOf(QStringLiteral("Refresh"));
    ASSERT_TRUE(refresh);
    EXPECT_TRUE(refresh->flat);
    EXPECT_TRUE(kindOf(QStringLiteral("Tower A · Marina")));
    rig.readable = false;
    Q_EMIT rig.controller.changed();
    // Fetched again, because blocks is a copy of what was there before the access went.
    const V3Blocks gone = panel.blocks();
    // One notice replaces the whole page; neither claims nor sources remain.
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].title, QStringLiteral("Access changed"));
    EXPECT_TRUE(gone[0].centred);
}

}  // namespace

// Figure tiles two abreast: each takes (width − gap) / 2, a lone tile as well as a pair.
TEST(V3BlocksWidget, TilesTakeAColumnsShareEvenAlone) {
    // One and three tiles leave a row half filled, which is where a tile could wrongly stretch
    // over both columns.
    for (const int count : {1, 2, 3}) {
        V3Block tiles;
        tiles.kind = V3Block::Kind::tiles;
        tiles.columns = 2;
        tiles.gap = 10;
        for (int i = 0; i < count; ++i) {
            tiles.children.push_back(V3Block::tile(QStringLiteral("Figure"), QStringLiteral("1"), QString()));
        }
        // Rendered without a parent, so the test owns the grid and deletes it at the end of the
        // round.
        QWidget* grid = v3_blocks::render({tiles}, nullptr, {});
        grid->resize(510, 400);
        grid->show();
        QCoreApplication::processEvents();
        std::vector<int> widths;
        for (QWidget* child : grid->findChildren<QWidget*>()) {
            // Tiles are the widgets whose parent is laid out by a QGridLayout; the labels inside
            // them are passed over. Widgets transparent to the mouse are not counted as tiles.
            if (child->parentWidget() != nullptr && child->parentWidget()->layout() != nullptr &&
                qobject_cast<QGridLayout*>(child->parentWidget()->layout()) != nullptr &&
                !child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                widths.push_back(child->width());
            }
        }
        ASSERT_EQ(static_cast<int>(widths.size()), count);
        for (const int width : widths) {
            // (510 − 10) / 2 = 250, for one tile as for three.
            EXPECT_EQ(width, 250) << count << " tiles";
        }
        delete grid;
    }
}
