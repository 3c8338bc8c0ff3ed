// The compare sheet's basis and table forms, the project comparison's cells, the tools sheet's hub, the
// module tool's checks and requests, the results of each tool, the records of the module API and the
// HTML presentation with its save through the dialog.
#include "screens/intelligence_map/sheets/v3_compare_sheet.h"
#include "ui/controls/liquid_button.h"
#include "screens/intelligence_map/sheets/v3_blocks.h"
#include "kivo/pages/clamped_text.h"
#include "screens/intelligence_map/sheets/v3_module_tool_state.h"
#include "screens/intelligence_map/sheets/v3_source_records.h"
#include "screens/intelligence_map/sheets/v3_tool_results.h"

#include "locale/app_language.h"
#include "models/intelligence/intelligence_v3_errors.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "ui/presentation/design_context.h"

#include "platform/registry.h"
#include "support/fakes/memory_preference_store.h"
#include "support/test_paths.h"
#include "support/fakes/scripted_services.h"
#include "support/manual_clock.h"
#include "v3_fake_sheet_source.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QGridLayout>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Expected strings in these tests are compared letter by letter, so the locale is passed in
// explicitly. English is pinned to the United States because its comma grouping is part of the
// expected text: 1000000 is expected as 1,000,000.
const QLocale kToolsEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kToolsArabic(QLocale::Arabic);
constexpr char kToolsIdentity[] = "7:3:provider";

// The text must hold a JSON object at its top level, not an array. The object is returned by
// value, so it outlives the parsed temporary and callers may pass the c_str() of a string that
// dies right after the call.
boost::json::object toolsJson(const char* text) {
    return json_read::parse(text).as_object();
}

// Two calls with the same id and layer stand for the same record: tests toggle a fresh copy to
// take a record out of the selection, or ask a fresh copy for its key(). The id is pasted into the
// JSON unescaped, so it must hold no quotes or backslashes.
IntelligenceV3EntityPtr toolsRecord(const char* id, IntelligenceV3Layer layer = IntelligenceV3Layer::buildings) {
    const std::string json = std::string("{\"canonicalBuildingId\":\"") + id + "\",\"id\":\"" + id + "\",\"name\":\"T " + id + "\"}";
    return v3_fake::entity(json.c_str(), layer);
}

// The scope inside the JSON repeats the building type and the id given to the publication, so the
// two agree. layouts is pasted between the square brackets, so pass objects separated by commas,
// without brackets of their own. The data date is fixed, which leaves the snapshot as the part a
// test varies to make two records disagree.
IntelligenceV3Publication toolsMetrics(const char* id, const char* snapshot, const char* layouts) {
    const std::string json = std::string("{\"status\":\"validated\",\"snapshotVersion\":\"") + snapshot +
                             "\",\"asOfDate\":\"2024-12-31\",\"scope\":{\"type\":\"building\",\"id\":\"" + id +
                             "\"},\"layouts\":[" + layouts + "]}";
    return IntelligenceV3Publication(toolsJson(json.c_str()), QStringLiteral("building"), QString::fromLatin1(id), 200);
}

// This layout has a sales part and no rental part, so tests can tell a published figure from a
// missing one in the same table.
constexpr char kLayout[] = R"({"key":"apartment|1br","sales":{"count":9,"medianPriceAED":1000000}})";

TEST(V3CompareRules, MatchesOnlyALayoutOfOneSnapshotAndDataDate) {
    ManualClock clock;
    // The override is declared after the clock it refers to, so it is undone before the clock is
    // destroyed. Swapping the two would leave the override pointing at a dead clock for a moment.
    ScopedClockOverride over(clock);
    const IntelligenceV3Entities records{toolsRecord("x1"), toolsRecord("x2")};
    QHash<QString, IntelligenceV3Publication> publications{{records[0]->key(), toolsMetrics("x1", "s1", kLayout)},
                                                           {records[1]->key(), toolsMetrics("x2", "s1", kLayout)}};
    // With nullopt as the last argument no basis is asked for, so the function has to find the
    // shared layout by itself.
    const v3_compare::Basis basis = v3_compare::basis(records, publications, std::nullopt);
    ASSERT_TRUE(basis.chosen);
    const std::vector<V3TableRow> rows = v3_compare::table(kToolsEnglish, records, publications, *basis.chosen);
    ASSERT_EQ(rows.size(), 3u);  // the median sale price, then both observation rows
    EXPECT_EQ(rows[0], (V3TableRow{QStringLiteral("Median sale price"), {QStringLiteral("1,000,000"), QStringLiteral("1,000,000")}}));
    // kLayout publishes no rental count, so the cell is a dash; a zero would claim that rentals
    // were counted and none found.
    EXPECT_EQ(rows[2], (V3TableRow{QStringLiteral("Rental observations"), {QStringLiteral("—"), QStringLiteral("—")}}));
    // Layout key and data date still match; the snapshot alone differs, s1 against s2, and that is
    // enough to leave no basis.
    publications[records[1]->key()] = toolsMetrics("x2", "s2", kLayout);
    EXPECT_FALSE(v3_compare::basis(records, publications, std::nullopt).chosen);
    // A record that has no publication at all blocks the basis too; the remaining record is not
    // compared with itself.
    publications.remove(records[1]->key());
    EXPECT_FALSE(v3_compare::basis(records, publications, std::nullopt).chosen);
}

TEST(V3CompareRules, StacksTwoRecordsWhenNarrowAndHintsBelowTheTableWidth) {
    // Three things decide: the number of records, the width and the text scale. Two records at 599
    // stack at scale 1.0 but not at 1.5, and three records do not stack even at 400.
    EXPECT_TRUE(v3_compare::stacked(2, 599, 1.0));
    EXPECT_FALSE(v3_compare::stacked(2, 599, 1.5));
    EXPECT_FALSE(v3_compare::stacked(3, 400, 1.0));
    // These are the same values that stack two lines up. A stacked pair has no wide table to
    // scroll, so the hint stays off although the width is small.
    EXPECT_FALSE(v3_compare::scrollHint(2, 599, 1.0));
    // The bound is exclusive: four records get the hint at 835 and lose it at 836, the first width
    // that counts as enough.
    EXPECT_TRUE(v3_compare::scrollHint(4, 835, 1.0));
    EXPECT_FALSE(v3_compare::scrollHint(4, 836, 1.0));
}

TEST(V3ProjectComparisonRules, ShowsOnlyWhatTheSourcePublishes) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    // The first item mixes usable fields with two traps, a price under a restricted flag and a
    // ready value that is text and not a boolean. The second item failed, yet it still has to take
    // a column of its own.
    const boost::json::object answer = toolsJson(
        R"({"scope":"project","items":[{"ok":true,"data":{"name":"A","developer":"Dev","startingPriceAed":1200000,"checkedAt":"2024-02-01","ready":"true","restricted":true}},)"
        R"({"ok":false,"httpStatus":404}]})");
    const std::vector<V3TableRow> rows = v3_project_comparison::rows(kToolsEnglish, answer);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].cells, (QStringList{QStringLiteral("Dev"), QStringLiteral("—")}));
    // The price 1200000 is in the answer, but the restricted flag withholds it, so the cell shows
    // a dash.
    EXPECT_EQ(rows[2].cells.value(0), QStringLiteral("—"));  // restricted
    // Just a JSON boolean counts as a ready state. Text that reads "true" is treated as not
    // published and is not converted.
    EXPECT_EQ(rows[3].cells.value(0), QStringLiteral("—"));  // "true" as text
    // The last row tells how the read went for each column: a served item says its source is
    // available, a failed one shows its HTTP status, here 404.
    EXPECT_EQ(rows[6].cells, (QStringList{QStringLiteral("Source available"), QStringLiteral("404")}));
    EXPECT_EQ(v3_project_comparison::titles(kToolsEnglish, answer), (QStringList{QStringLiteral("A"), QStringLiteral("Unavailable record")}));
    // Unlike the compare sheet's rule, this one takes no width: two projects stack up to a text
    // scale limit that lies above 1.4 and no higher than 1.5.
    EXPECT_TRUE(v3_project_comparison::stacked(2, 1.4));
    EXPECT_FALSE(v3_project_comparison::stacked(2, 1.5));
    EXPECT_FALSE(v3_project_comparison::stacked(3, 1.0));
    // An answer without items still yields the labelled rows, each without cells. front() depends
    // on that, because calling it on an empty vector is undefined.
    EXPECT_EQ(v3_project_comparison::rows(kToolsEnglish, toolsJson("{}")).front().cells.size(), 0);
}

TEST(V3ProjectComparisonRules, TheTablesKeepTheirOwnMeasures) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const QString longName = QStringLiteral("The Residences at the Marina Gate Tower Two by the Water with the Long Promenade "
                                            "and Gardens Overlooking the Yacht Club and the Old Harbour Walk");
    const std::string item = R"({"ok":true,"data":{"name":")" + longName.toStdString() + R"(","developer":"Dev"}})";
    // Three items force the wide table, since the stacked form is for two. The same item is
    // repeated, so all three headings carry the long name.
    const boost::json::object three = toolsJson(("{\"items\":[" + item + "," + item + "," + item + "]}").c_str());
    V3ProjectComparison wide(three);
    auto* table = wide.findChild<QWidget*>(QStringLiteral("v3-comparison-table"));
    ASSERT_NE(table, nullptr);
    auto* grid = qobject_cast<QGridLayout*>(table->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalSpacing(), 20);
    EXPECT_EQ(grid->rowMinimumHeight(0), 120) << "the heading row at text scale 1";
    // Grid row 0 is the heading, so the seven data rows sit at 1 to 7. Their minimum height is
    // checked one by one to show which row is off.
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(grid->rowMinimumHeight(row), 64) << row;
    }
    const auto titles = table->findChildren<ClampedText*>(QStringLiteral("v3-comparison-title"));
    ASSERT_EQ(titles.size(), 3);
    // At a width of 190 the name needs more than four lines, so the fourth must end in the
    // ellipsis character. The full name stays reachable through the tooltip, checked next.
    const QStringList lines = titles.front()->linesAt(190);
    EXPECT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
    EXPECT_EQ(titles.front()->toolTip(), longName);
    EXPECT_EQ(wide.findChild<QWidget*>(QStringLiteral("v3-comparison-divider")), nullptr);

    V3ProjectComparison stacked(toolsJson(("{\"items\":[" + item + "," + item + "]}").c_str()));
    EXPECT_NE(stacked.findChild<QWidget*>(QStringLiteral("v3-comparison-divider")), nullptr)
        << "the stacked form's divider under the titles";
    EXPECT_EQ(stacked.findChild<QWidget*>(QStringLiteral("v3-comparison-scroll")), nullptr);

    // Both forms in both languages and themes, as pictures to look at.
    const std::string full = R"({"ok":true,"data":{"name":"Marina Gate","developer":"Select Group","district":"Dubai Marina",)"
                             R"("startingPriceAed":1850000,"ready":false,"handoverDate":"2027-06","checkedAt":"2026-11-02"}})";
    const std::string failed = R"({"ok":false,"httpStatus":404})";
    // Two languages, two themes and two counts give eight pictures. The settings changed here
    // belong to the whole process, and the loop holds no ASSERT, so an early return cannot skip
    // the lines after it that set English and light again.
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            app_language::set(arabic ? u"ar" : u"en");
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            for (const int count : {2, 3}) {
                // Two items, one served and one failed, give the stacked form. The third adds the
                // long name and gives the wide table, so clamping shows up in the pictures as
                // well.
                std::string items = full + "," + failed + (count == 3 ? "," + item : std::string());
                QWidget window;
                window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
                window.setAutoFillBackground(true);
                QPalette palette = window.palette();
                // The colour is read after the theme was switched for this round; reading it once
                // before the loops would freeze one theme's surface into the pictures.
                palette.setColor(QPalette::Window, design::palette().surfaceElevated);
                window.setPalette(palette);
                auto* layout = new QVBoxLayout(&window);
                // The comparison is created with the window as its parent, so it is deleted when
                // the window leaves scope at the end of the round.
                layout->addWidget(new V3ProjectComparison(toolsJson(("{\"items\":[" + items + "]}").c_str()), &window));
                layout->addStretch(1);
                window.resize(1280, 720);
                window.show();
                // Showing a widget posts layout and paint work to the event queue. Running the
                // queue first lets the picture show the settled layout.
                QCoreApplication::processEvents();
                QDir().mkpath(test_paths::picturesDir());
                // The name is put together from form, language and theme, for example
                // v3-project-comparison-stacked-en-light.png, so the eight pictures do not
                // overwrite each other.
                window.grab().save(QDir(test_paths::picturesDir())
                                       .filePath(QStringLiteral("v3-project-comparison-%1-%2-%3.png")
                                                     .arg(count == 2 ? u"stacked" : u"wide", arabic ? u"ar" : u"en",
                                                          dark ? u"dark" : u"light")));
            }
        }
    }
    // app_language and the DesignContext instance outlive this test, so both are set to English
    // and light for the tests that run later in the same process.
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);

    // The compare sheet keeps its own: 128 and 160, 12 apart, 80 and 58; 180, 220, 112 and 76 at large text.
    const V3TableLook normal = v3_compare::tableLook(1.0);
    const V3TableLook large = v3_compare::tableLook(1.5);
    EXPECT_EQ(std::tuple(normal.labelWidth, normal.columnWidth, normal.columnGap, normal.headingHeight, normal.rowHeight,
                         normal.titleLines),
              std::tuple(128, 160, 12, 80, 58, 3));
    EXPECT_EQ(std::tuple(large.labelWidth, large.columnWidth, large.headingHeight, large.rowHeight),
              std::tuple(180, 220, 112, 76));
    // Doubling the text scale gives a heading of 240, twice the 120 found in the grid above, while
    // the row height stays at 64. Row and heading heights therefore must not share one scaling
    // rule.
    const V3TableLook scaled = v3_project_comparison::tableLook(2.0);
    EXPECT_EQ(std::tuple(scaled.labelWidth, scaled.columnWidth, scaled.headingHeight, scaled.rowHeight),
              std::tuple(320, 380, 240, 64));
}

TEST(V3Blocks, AButtonShowsTheIconItWasGiven) {
    // render gets no parent here, so the returned widget belongs to the unique_ptr. The second
    // button is given no icon name, and it must come out with none instead of borrowing one from
    // its title or action.
    const std::unique_ptr<QWidget> shown(v3_blocks::render(
        {V3Block::button(QStringLiteral("Compare"), QStringLiteral("compare"), QStringLiteral("compare_arrows")),
         V3Block::button(QStringLiteral("Retry"), QStringLiteral("retry"))},
        nullptr, {}));
    const auto buttons = shown->findChildren<ZeltoLiquidButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->icon(), QStringLiteral("compare_arrows"));
    EXPECT_TRUE(buttons[1]->icon().isEmpty());
}

// Sets up one controller with a fake source and a manual clock, and hands out tool states that
// point back into it. The states keep a raw pointer to the controller and a lambda that captures
// this, so a Tools must not be moved or copied and has to outlive its states; tests declare it
// first for that reason. Member order matters too: the clock precedes its override, and the store
// precedes the controller that holds its address.
struct Tools {
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<v3_fake::FakeSource> workspace = std::make_shared<v3_fake::FakeSource>();
    IntelligenceV3Controller controller{QString::fromLatin1(kToolsIdentity),
                                        {workspace, &store}};
    std::shared_ptr<v3_fake::FakeSheetSource> source = std::make_shared<v3_fake::FakeSheetSource>();
    // The lambda in tool() reads this flag when it is called, not when the state is built, so a
    // test can take access away in the middle by setting it to false.
    bool readable = true;
    // start() runs before the state is returned, so requests a tool sends on opening are already
    // in source->modules or source->categories when the test gets it.
    std::unique_ptr<V3ModuleToolState> tool(V3Tool which) {
        auto state = std::make_unique<V3ModuleToolState>(which, &controller, source, [this] { return readable; });
        state->start();
        return state;
    }
};

TEST(V3ToolsRules, TheHubListsTheToolsInItsOwnOrder) {
    QStringList titles;
    // The titles are collected in hub order and compared as one list, so a moved, missing or added
    // tool fails the test.
    for (V3Tool tool : v3_tools::hubOrder()) {
        titles.append(v3_tools::title(kToolsEnglish, tool));
    }
    EXPECT_EQ(titles, (QStringList{"Customer Twin", "Present", "Deal check", "Opportunities", "Mortgage & cash", "Source comparison",
                                   "Market coverage", "Published filters", "Available tools"}));
    EXPECT_EQ(v3_tools::fromName(QStringLiteral("markets")), V3Tool::markets);
    // A null name yields no tool, and no default is put in its place.
    EXPECT_FALSE(v3_tools::fromName(QString()));
}

TEST(V3ModuleTool, ChecksTypedNumbers) {
    // The first flag after the labels asks for a whole number, the second lets the field stay
    // blank; plain leaves both at their defaults. check() answers with the message to show, and an
    // empty string means that the value is accepted.
    const v3_tools::Input whole{"bedrooms", u"Bedrooms", u"غرف", true};
    const v3_tools::Input optional{"minSizeSqft", u"Min", u"دنيا", false, true};
    const v3_tools::Input plain{"budgetAED", u"Budget", u"ميزانية"};
    EXPECT_FALSE(v3_tools::check(kToolsEnglish, whole, QStringLiteral("1.5")).isEmpty());
    // A whole number too large to send as one is refused, not cast past the range.
    EXPECT_FALSE(v3_tools::check(kToolsEnglish, whole, QStringLiteral("1e300")).isEmpty());
    // This is close to 1e20, while an unsigned 64-bit integer ends near 1.8e19, so the number is
    // whole and still cannot be sent as an integer.
    EXPECT_FALSE(v3_tools::check(kToolsEnglish, whole, QStringLiteral("99999999999999999999")).isEmpty());
    EXPECT_TRUE(v3_tools::check(kToolsEnglish, whole, QStringLiteral("4")).isEmpty());
    EXPECT_TRUE(v3_tools::check(kToolsEnglish, plain, QStringLiteral("1e300")).isEmpty())
        << "a real may be large";
    EXPECT_FALSE(v3_tools::check(kToolsEnglish, plain, QStringLiteral("-1")).isEmpty());
    EXPECT_FALSE(v3_tools::check(kToolsEnglish, plain, QString()).isEmpty());
    // A lone space counts as blank, which an optional field accepts, while the required field
    // above refuses an empty text.
    EXPECT_TRUE(v3_tools::check(kToolsEnglish, optional, QStringLiteral(" ")).isEmpty());
    // Grouping commas are allowed in typed numbers, so an amount can be entered the way the app
    // prints it.
    EXPECT_TRUE(v3_tools::check(kToolsEnglish, plain, QStringLiteral("1,250,000")).isEmpty());
    EXPECT_EQ(v3_tools::check(kToolsArabic, whole, QStringLiteral("x")), QStringLiteral("أدخل رقماً صحيحاً غير سالب"));
}

TEST(V3ModuleTool, TwinRefusesBuildingsAndASizeRangeTheWrongWayRound) {
    Tools tools;
    tools.controller.toggleComparison(toolsRecord("b1"));
    auto twin = tools.tool(V3Tool::twin);
    EXPECT_TRUE(twin->wrongType());
    twin->setText(QStringLiteral("budgetAED"), QStringLiteral("2000000"));
    twin->setText(QStringLiteral("bedrooms"), QStringLiteral("1"));
    // A QCoro task starts running when it is called and goes on until its first real wait. A
    // refusal comes before any wait, so error() can be read on the next line without an event
    // loop. The task is kept in a variable although nothing awaits it.
    [[maybe_unused]] QCoro::Task<void> run = twin->run();
    EXPECT_EQ(twin->error(), QStringLiteral("Customer Twin uses selected projects"));
    // The refusal has to come before the request: an error message alone would not show that
    // nothing was sent.
    EXPECT_TRUE(tools.source->modules.empty());

    Tools projects;
    // The same tool with a project in place of a building gets past the type check, so the errors
    // below come from the typed values.
    projects.controller.toggleComparison(toolsRecord("p1", IntelligenceV3Layer::projects));
    auto matched = projects.tool(V3Tool::twin);
    matched->setText(QStringLiteral("budgetAED"), QStringLiteral("2,000,000"));
    matched->setText(QStringLiteral("bedrooms"), QStringLiteral("1"));
    // Each size is a valid number by itself; just the pair is wrong, 900 as the minimum over 700
    // as the maximum, so checking field by field would not catch it.
    matched->setText(QStringLiteral("minSizeSqft"), QStringLiteral("900"));
    matched->setText(QStringLiteral("maxSizeSqft"), QStringLiteral("700"));
    [[maybe_unused]] QCoro::Task<void> refused = matched->run();
    EXPECT_EQ(matched->error(), QStringLiteral("Minimum size exceeds maximum"));
    // Clearing both optional sizes makes the form valid again. The body must then leave the two
    // keys out, since a zero or an empty text would read as a real limit.
    matched->setText(QStringLiteral("minSizeSqft"), QString());
    matched->setText(QStringLiteral("maxSizeSqft"), QString());
    [[maybe_unused]] QCoro::Task<void> sent = matched->run();
    ASSERT_EQ(projects.source->modules.size(), 1u);
    const boost::json::object& body = projects.source->modules.back().body;
    EXPECT_EQ(projects.source->modules.back().path, QStringLiteral("/customer-twin/matches"));
    // The budget was typed as 2,000,000 and arrives as the number 2000000, with the commas gone.
    EXPECT_EQ(body.at("budgetAED").to_number<double>(), 2000000);
    EXPECT_FALSE(body.contains("minSizeSqft"));
    EXPECT_FALSE(body.contains("maxSizeSqft"));
}

TEST(V3ModuleTool, DealChecksTheOfferSizeAgainstTheLayoutBandAndSendsOnlyTheBenchmark) {
    Tools tools;
    // Three buildings are selected on purpose, so that the single id in the request further down
    // shows that the selection is not sent as a whole.
    for (const char* id : {"d1", "d2", "d3"}) {
        tools.controller.toggleComparison(toolsRecord(id));
    }
    auto deal = tools.tool(V3Tool::deal);
    // Opening the tool has already asked for the layouts of the benchmark, one building and not
    // all three. Answering that read with a single layout also selects it, which the next check
    // relies on.
    ASSERT_EQ(tools.source->categories.size(), 1u);
    tools.source->categories.back().call->outcome->resolve(
        toolsMetrics("d1", "s1", R"({"key":"apartment|1br|500-800-sqft"})"));
    EXPECT_EQ(deal->layoutKey(), QStringLiteral("apartment|1br|500-800-sqft"));
    deal->setText(QStringLiteral("priceAED"), QStringLiteral("900000"));
    deal->setText(QStringLiteral("sizeSqft"), QStringLiteral("600"));
    // The size 600 lies inside the 500 to 800 band and the price is filled in, so the missing
    // confirmation is the one thing left to refuse.
    [[maybe_unused]] QCoro::Task<void> unconfirmed = deal->run();
    EXPECT_EQ(deal->error(), QStringLiteral("Confirm the offer matches the selected layout"));
    deal->setConfirmed(true);
    // One size below the band and one above it, 450 and 850 against 500 to 800, so both ends are
    // covered.
    for (const char* size : {"450", "850"}) {
        deal->setText(QStringLiteral("sizeSqft"), QString::fromLatin1(size));
        [[maybe_unused]] QCoro::Task<void> outside = deal->run();
        EXPECT_EQ(deal->error(), QStringLiteral("Offer size is outside this layout band")) << size;
    }
    EXPECT_TRUE(tools.source->modules.empty());
    // The upper end belongs to the band: exactly 800 is accepted and sent.
    deal->setText(QStringLiteral("sizeSqft"), QStringLiteral("800"));
    [[maybe_unused]] QCoro::Task<void> sent = deal->run();
    ASSERT_EQ(tools.source->modules.size(), 1u);
    EXPECT_EQ(tools.source->modules.back().body.at("ids").as_array().size(), 1u);
    // Another benchmark unticks the box and reads its layouts.
    deal->chooseBenchmark(toolsRecord("d2")->key());
    EXPECT_FALSE(deal->confirmed());
    EXPECT_FALSE(deal->layoutKey());
    EXPECT_EQ(tools.source->categories.back().id, QStringLiteral("d2"));
}

TEST(V3ModuleTool, ReadOnlyToolsRunAtOnceAndOfferRetryAndASelectionChangeClearsTheAnswer) {
    Tools tools;
    auto markets = tools.tool(V3Tool::markets);
    // Nobody called run() here: this tool needs no input, so its request goes out while it is
    // being opened.
    ASSERT_EQ(tools.source->modules.size(), 1u);
    EXPECT_EQ(tools.source->modules.back().path, QStringLiteral("/markets"));
    // The message of a module error reaches the user unchanged, although the status that came with
    // it is 200.
    tools.source->modules.back().call->fail(IntelligenceV3ModuleError(QStringLiteral("Response scope changed"), 200));
    EXPECT_EQ(markets->error(), QStringLiteral("Response scope changed"));
    // Retry is simply another run(). It adds a second recorded call, so back() below is the new
    // request and not the failed one.
    [[maybe_unused]] QCoro::Task<void> retry = markets->run();
    tools.source->modules.back().call->outcome->resolve(v3_fake::json(R"({"profiles":5})"));
    ASSERT_TRUE(markets->result());

    Tools compare;
    compare.controller.toggleComparison(toolsRecord("s1"));
    compare.controller.toggleComparison(toolsRecord("s2"));
    auto source = compare.tool(V3Tool::sourceCompare);
    // Unlike markets, this tool holds its first request back until work scheduled on the clock is
    // run. Without runDue() the list would stay empty.
    EXPECT_TRUE(compare.source->modules.empty());
    compare.clock.runDue();  // after the first frame
    ASSERT_EQ(compare.source->modules.size(), 1u);
    compare.source->modules.back().call->outcome->resolve(v3_fake::json(R"({"scope":"building","items":[]})"));
    ASSERT_TRUE(source->result());
    // Toggling s2 a second time takes it out of the selection. The answer described both records,
    // so it is dropped at once, and the one record left is too few for a new run.
    compare.controller.toggleComparison(toolsRecord("s2"));
    EXPECT_FALSE(source->result());
    [[maybe_unused]] QCoro::Task<void> one = source->run();
    EXPECT_EQ(source->error(), QStringLiteral("Choose at least two records"));

    Tools empty;
    auto present = empty.tool(V3Tool::present);
    // The scheduled work is run here as well, to show that an empty selection sends nothing even
    // when the delayed start comes due. The message appears once the user runs the tool.
    empty.clock.runDue();
    EXPECT_TRUE(empty.source->modules.empty());
    [[maybe_unused]] QCoro::Task<void> none = present->run();
    EXPECT_EQ(present->error(), QStringLiteral("Choose records of one type"));
}

TEST(V3ToolResults, MarksMissingFiguresUnavailableNeverZero) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const QStringList markets = v3_results::texts(
        v3_results::build(kToolsEnglish, V3Tool::markets, toolsJson(R"({"profiles":24000,"withSales":10})"), std::nullopt, {}));
    EXPECT_TRUE(markets.contains(QStringLiteral("Unavailable")));
    EXPECT_TRUE(markets.contains(QStringLiteral("Date unavailable")));
    // contains() compares whole entries, so the zeros inside a figure such as 24,000 do not count;
    // just an entry that reads exactly 0 would fail this.
    EXPECT_FALSE(markets.contains(QStringLiteral("0")));
    const std::vector<V3ResultItem> cash = v3_results::build(
        kToolsEnglish, V3Tool::cash, toolsJson(R"({"cashPurchase":{"upfrontAED":1050000}})"), std::nullopt, {});
    ASSERT_EQ(cash.size(), 1u);
    // The answer holds a single figure, so exactly one fact is expected: figures it lacks are left
    // out here, not listed with a made-up value.
    EXPECT_EQ(std::count_if(cash[0].blocks.begin(), cash[0].blocks.end(),
                            [](const V3Block& b) { return b.kind == V3Block::Kind::fact; }),
              1);
    const QStringList filters =
        v3_results::texts(v3_results::build(kToolsEnglish, V3Tool::filters, toolsJson(R"({"developers":[]})"), std::nullopt, {}));
    // An empty developers list and the groups absent from the answer are treated alike, which
    // gives the same notice three times.
    EXPECT_EQ(filters.count(QStringLiteral("No published options")), 3);
    const QStringList twin = v3_results::texts(v3_results::build(
        kToolsEnglish, V3Tool::twin, toolsJson(R"({"matches":[],"unavailable":[{"id":"p1"},{"id":"p2"}]})"), std::nullopt, {}));
    EXPECT_TRUE(twin.contains(QStringLiteral("No published starting units match")));
    // Each record that could not be served gets its own notice, so two ids give two, next to the
    // message that nothing matched.
    EXPECT_EQ(twin.count(QStringLiteral("Source unavailable for this selection")), 2);
    // The records the service could not serve, and the ranked candidates, are list rows (an info icon
    // for the former), not cards.
    const std::vector<V3ResultItem> opportunities = v3_results::build(
        kToolsEnglish, V3Tool::opportunities,
        toolsJson(R"({"status":"ok","items":[{"name":" ","id":"b9"}],"unavailable":[{"id":"","name":"Tower X"}]})"), std::nullopt, {});
    ASSERT_EQ(opportunities.size(), 1u);
    const V3Blocks& ranked = opportunities[0].blocks;
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_EQ(ranked[0].kind, V3Block::Kind::info);
    EXPECT_EQ(ranked[0].title, QStringLiteral("Selected-candidate evidence"));
    EXPECT_EQ(ranked[1].kind, V3Block::Kind::row);
    EXPECT_EQ(ranked[1].title, QStringLiteral("b9")) << "the first non-blank of the name and the id";
    EXPECT_EQ(ranked[1].body, QStringLiteral("Source result requires matching publication evidence"));
    EXPECT_TRUE(ranked[1].icon.isEmpty());
    EXPECT_EQ(ranked[2].kind, V3Block::Kind::row);
    // The fallback works in both directions: above, a blank name gives way to the id, and here an
    // empty id leaves the name to be shown.
    EXPECT_EQ(ranked[2].title, QStringLiteral("Tower X"));
    EXPECT_EQ(ranked[2].icon, QStringLiteral("info"));
    const std::vector<V3ResultItem> projects = v3_results::build(
        kToolsEnglish, V3Tool::sourceCompare, toolsJson(R"({"scope":"project","items":[]})"), std::nullopt, {});
    ASSERT_EQ(projects.size(), 1u);
    // The scope of the answer picks the kind of result, so a project answer without items still
    // becomes a project comparison.
    EXPECT_EQ(projects[0].kind, V3ResultItem::Kind::projectComparison);
    // A deal answer about another data date stands alone.
    const IntelligenceV3Publication benchmark = toolsMetrics("d1", "s1", kLayout);
    EXPECT_EQ(v3_results::build(kToolsEnglish, V3Tool::deal, toolsJson(R"({"scope":{"id":"d1"},"asOfDate":"2024-11-30"})"), benchmark,
                                QStringLiteral("d1"))
                  .size(),
              1u);
    // The scope id and the data date now both equal the benchmark's, so its figures may stand
    // beside the answer and a second item appears.
    EXPECT_EQ(v3_results::build(kToolsEnglish, V3Tool::deal, toolsJson(R"({"scope":{"id":"d1"},"asOfDate":"2024-12-31"})"), benchmark,
                                QStringLiteral("d1"))
                  .size(),
              2u);
}

TEST(V3Records, ShowsProjectsAndMatchesOnlyWithTheirEvidence) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    // 55 amenities, the first one blank: the first 40 entries give chips, the blank one none.
    std::string amenities = "\" \"";
    // Entry number i, counted from zero, is named A followed by i. The blank one takes place 0, so
    // A39 is the fortieth entry and still shown, while A40 is the forty-first and cut. Counting
    // chips instead would let A40 in.
    for (int i = 1; i < 55; ++i) {
        amenities += ",\"A" + std::to_string(i) + "\"";
    }
    const QStringList stale = v3_blocks::texts(v3_records::projectContent(
        kToolsEnglish, toolsJson((R"({"name":"P","startingPriceAed":1,"checkedAt":"2024-01-01","catalogueFresh":false,)"
                                  R"("constructionStatus":"under_construction","description":"## Overview text","amenities":[)" +
                                  amenities + "]}")
                                     .c_str())));
    // A price is in the record, but the catalogue is marked as not fresh, so it must not be
    // presented as a current quote.
    EXPECT_TRUE(stale.contains(QStringLiteral("No current quote available")));
    // The status arrives with an underscore and is shown with a space; in the next check the
    // heading marks in front of the description are removed.
    EXPECT_TRUE(stale.contains(QStringLiteral("under construction")));
    EXPECT_TRUE(stale.contains(QStringLiteral("Overview text")));
    EXPECT_TRUE(stale.contains(QStringLiteral("A39")));
    EXPECT_FALSE(stale.contains(QStringLiteral("A40"))) << "the limit counts entries, not chips";
    // For a restricted project the notice is the whole content; even its name, which is in the
    // record, is held back.
    EXPECT_EQ(v3_blocks::texts(v3_records::projectContent(kToolsEnglish, toolsJson(R"({"restricted":true,"name":"P"})"))),
              QStringList{QStringLiteral("Project unavailable")});
    // A date of observation is not enough: with a starting unit count of zero the match has no
    // evidence, so its name is left out too.
    const V3Blocks noEvidence = v3_records::twinMatch(
        kToolsEnglish, toolsJson(R"({"name":"M","sourceObservedAt":"2024-01-01","startingUnit":{"count":0}})"));
    EXPECT_EQ(v3_blocks::texts(noEvidence), QStringList{QStringLiteral("Matching evidence unavailable")});

    // A public document opens from a text button; a matched unit stands on a card of its own, one
    // without evidence is its notice alone.
    const V3Blocks documents = v3_records::projectContent(
        kToolsEnglish, toolsJson(R"({"name":"P","documents":[{"path":"ftp://x/doc.pdf","name":"Bad"}]})"));
    EXPECT_FALSE(v3_blocks::texts(documents).contains(QStringLiteral("Bad"))) << "a path off the public hosts gets no button";
    const V3Blocks published = v3_records::projectContent(
        kToolsEnglish, toolsJson(R"({"name":"P","documents":[{"path":"/docs/brochure.pdf"}]})"));
    const auto button = std::find_if(published.begin(), published.end(),
                                     [](const V3Block& block) { return block.kind == V3Block::Kind::button; });
    // This has to be an ASSERT, since going on with end() would dereference an iterator that
    // points at nothing. The document has no name, so the button falls back to a general title.
    ASSERT_NE(button, published.end());
    EXPECT_EQ(button->title, QStringLiteral("Open source document"));
    EXPECT_TRUE(button->flat) << "a text button, not a filled one";
    EXPECT_EQ(button->icon, QStringLiteral("description"));
    const std::vector<V3ResultItem> twin = v3_results::build(
        kToolsEnglish, V3Tool::twin,
        toolsJson(R"({"matches":[{"name":"M1","sourceObservedAt":"2024-01-01","startingUnit":{"count":2,"startingPrice":900000}},)"
                  R"({"name":"M2","sourceObservedAt":"2024-01-01","startingUnit":{"count":0}}],"unavailable":[{"id":"p9"}]})"),
        std::nullopt, {});
    // Results keep the order of the answer: first the matches, with evidence or without, then the
    // records that could not be served.
    ASSERT_EQ(twin.size(), 3u);
    EXPECT_EQ(twin[0].kind, V3ResultItem::Kind::card);
    EXPECT_TRUE(v3_blocks::texts(twin[0].blocks).contains(QStringLiteral("M1")));
    EXPECT_EQ(twin[1].kind, V3ResultItem::Kind::blocks);
    EXPECT_EQ(v3_blocks::texts(twin[1].blocks), QStringList{QStringLiteral("Matching evidence unavailable")});
    EXPECT_TRUE(v3_blocks::texts(twin[2].blocks).contains(QStringLiteral("Source unavailable for this selection")));
}

TEST(V3PresentationHtml, WritesTheDocumentInTheScreensLanguageWithEveryTitleEscaped) {
    ManualClock clock;
    ScopedClockOverride over(clock);
    const boost::json::object answer = toolsJson(
        R"({"scope":"project","format":"presentation-data","slides":[{"id":"p1","title":"A & <B> \"C\" 'D' /E","content":{"developer":"Dev","district":"JVC","catalogueFresh":false,"startingPriceAed":1}}],)"
        R"("unavailable":[{"id":"p2"},{"id":"p3"}]})");
    const QString english = v3_presentation::html(kToolsEnglish, false, answer);
    EXPECT_TRUE(english.startsWith(QStringLiteral(
        "<!doctype html><html lang=\"en\" dir=\"ltr\"><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width,initial-scale=1\"><title>ZELTO Intelligence</title><style>body{margin:0;")));
    // All the special characters in the title are replaced, the slash included. The ampersand is
    // replaced once; escaping it after the others would turn &lt; into &amp;lt; and show the code
    // to the reader.
    EXPECT_TRUE(english.contains(QStringLiteral("<h2>A &amp; &lt;B&gt; &quot;C&quot; &#39;D&#39; &#47;E</h2>")));
    // The record has a price of 1 but is not fresh, so a dash stands in its place, and with no
    // check date the note says that the date is unavailable.
    EXPECT_TRUE(english.contains(QStringLiteral("</dt><dd>—</dd></dl><small>Catalogue asking price, not a recorded sale. Date unavailable</small>")));
    // One slide and two unavailable records make three sections, so records that could not be
    // served still appear in the document.
    EXPECT_EQ(english.count(QStringLiteral("<section>")), 3);
    EXPECT_TRUE(english.endsWith(QStringLiteral("</body></html>")));
    const QString arabic = v3_presentation::html(kToolsArabic, true, answer);
    EXPECT_TRUE(arabic.startsWith(QStringLiteral("<!doctype html><html lang=\"ar\" dir=\"rtl\">")));
    // The product names stay in Latin letters in the Arabic document, while the direction and the
    // notices change with the language.
    EXPECT_TRUE(arabic.contains(QStringLiteral("<h1>ZELTO MAPS</h1>")));
    EXPECT_TRUE(arabic.contains(QStringLiteral("<title>ZELTO Intelligence</title>")));
    EXPECT_TRUE(arabic.contains(QStringLiteral("السجل المختار غير متوفر")));
    const QString unvalidated = v3_presentation::html(
        kToolsEnglish, false, toolsJson(R"({"scope":"building","slides":[{"id":"b1","title":1,"content":{"metrics":{}}}]})"));
    // The title is a number in the JSON and is still written as text. Empty metrics give the
    // notice in place of an empty list of figures.
    EXPECT_TRUE(unvalidated.contains(QStringLiteral("<h2>1</h2><p>Validated figures unavailable</p>")));
}

// The dialog answers at once, so the save ends before the call returns.
QCoro::Task<void> settle(QCoro::Task<bool> task, std::optional<bool>* out, std::exception_ptr* error) {
    // An exception that leaves a coroutine is stored in its task and reaches just the one who
    // awaits it. Nobody awaits this task, so the exception is passed out through the pointer,
    // where savedWith can throw it again and EXPECT_THROW can see it.
    try {
        *out = co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
}

// Runs one save with a scripted dialog answer. nullopt stands for a dismissed dialog and gives
// false; a failed write comes out as the exception the save threw. The coroutine writes into
// locals of this function, which holds as long as the save ends before the call returns.
bool savedWith(std::optional<QString> answer, const QString& html, QString* suggested = nullptr) {
    auto picker = std::make_shared<fakes::ScriptedFilePicker>();
    picker->queuePath(std::move(answer));
    platform::Registry registry;
    registry.set<platform::FilePicker>(picker);
    platform_services::setRegistry(&registry);
    std::optional<bool> saved;
    std::exception_ptr error;
    [[maybe_unused]] QCoro::Task<void> saving = settle(v3SavePresentationHtml(html), &saved, &error);
    // The registry is a local, so the global pointer is cleared before the rethrow below. The
    // other way round, a failing save would leave it pointing at a destroyed object.
    platform_services::setRegistry(nullptr);
    if (error) {
        std::rethrow_exception(error);
    }
    // The suggested name is read from what the dialog was asked, so it is known even when the
    // dialog was dismissed.
    if (suggested != nullptr && !picker->requests().isEmpty()) {
        *suggested = picker->requests().front().suggestedName;
    }
    return saved.value_or(false);
}

TEST(V3PresentationSave, WritesTheWholeFileOrNothing) {
    QTemporaryDir dir;
    QString suggested;
    EXPECT_FALSE(savedWith(std::nullopt, QStringLiteral("<p>"), &suggested));  // dismissed
    EXPECT_EQ(suggested, QStringLiteral("ZELTO_Intelligence.html"));
    // The chosen path has no extension; the file is then found as deck.html, so the save adds it.
    // Arabic text in the content checks that the bytes are UTF-8.
    EXPECT_TRUE(savedWith(dir.filePath(QStringLiteral("deck")), QStringLiteral("<p>عربي</p>")));
    QFile written(dir.filePath(QStringLiteral("deck.html")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("<p>عربي</p>"));
    // A folder that does not exist makes the save fail loudly, and the check below makes sure that
    // it was not created along the way.
    EXPECT_THROW(savedWith(dir.filePath(QStringLiteral("missing/folder/deck.html")), QStringLiteral("<p>")), std::runtime_error);
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing/folder"))).exists());
}

}  // namespace

namespace {

TEST(V3CompareSheetState, ReadsEveryRecordAtOnceAndRebuildsAtTheEarliestExpiry) {
    Tools tools;
    tools.controller.toggleComparison(toolsRecord("x1"));
    tools.controller.toggleComparison(toolsRecord("x2"));
    // The state holds the address of the controller and a lambda that refers to tools, so it is
    // declared after tools and destroyed before it.
    IntelligenceV3CompareSheetState state(&tools.controller, tools.source, [&tools] { return tools.readable; });
    state.start();
    ASSERT_EQ(tools.source->categories.size(), 2u);  // both reads start before either answers
    EXPECT_TRUE(state.loading());
    // This JSON is written out by hand because toolsMetrics has no field for the end of access.
    // Just x1 gets one, so the pending expiry checked below can come from nowhere else.
    const std::string expiring = std::string(R"({"status":"validated","snapshotVersion":"s1","asOfDate":"2024-12-31",)") +
                                 R"("accessExpiresAt":"2024-03-01T12:05:00Z","scope":{"type":"building","id":"x1"},"layouts":[)" +
                                 kLayout + "]}";
    tools.source->categories[0].call->outcome->resolve(
        IntelligenceV3Publication(toolsJson(expiring.c_str()), QStringLiteral("building"), QStringLiteral("x1"), 200));
    tools.source->categories[1].call->outcome->resolve(toolsMetrics("x2", "s1", kLayout));
    EXPECT_FALSE(state.loading());
    EXPECT_TRUE(state.basis().chosen);
    ASSERT_TRUE(state.expiryPending());
    // Moving the manual clock forward five minutes reaches the end of access of x1 and fires the
    // scheduled rebuild, without any call to the state itself.
    tools.clock.advance(std::chrono::minutes(5));
    EXPECT_FALSE(state.basis().chosen);  // the expired record no longer counts as validated
    // A failed read marks the comparison failed; losing access empties what was read.
    [[maybe_unused]] QCoro::Task<void> again = state.load();
    tools.source->categories.back().call->fail(std::runtime_error("down"));
    // The second load added two reads, so the last entry belongs to x2 and the one before it to
    // x1. The failure is delivered first and a good answer follows, which shows that a later
    // success does not wipe out the failure.
    tools.source->categories[tools.source->categories.size() - 2].call->outcome->resolve(toolsMetrics("x1", "s1", kLayout));
    EXPECT_TRUE(state.failed());
    tools.readable = false;
    // Changing the flag by itself notifies nobody. The state asks for access again when the
    // controller reports a change, so the signal is sent by hand. The two records are still
    // selected at this point, and the state has to empty itself all the same.
    Q_EMIT tools.controller.changed();
    EXPECT_TRUE(state.publications().isEmpty());
    EXPECT_TRUE(state.records().empty());
}

}  // namespace
