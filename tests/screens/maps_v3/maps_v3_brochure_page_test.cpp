// The brochure page, its tray sheet, shortcut and preview offscreen, on a manual clock and a scripted
// brochure service: the empty tray, a queued job that locks the form and goes generating and ready, a
// failed job's unit code with the retry without units, a restored request's choices, the exports' messages.
#include "screens/maps_v3/brochure/maps_v3_brochure_page.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_controls.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_preview_page.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_shortcut.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_tray.h"
#include "shell/app_lifecycle.h"
#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "support/maps_v3_brochure_fake.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The catalogue holds just p1 and p2. Tests that put "gone" or p3 to p10 in a tray rely on those
// ids being absent here, so adding projects to this list can change what they prove.
MapsV3ProjectList catalogue() {
    MapsV3Projects projects;
    // Deduction turns both literals of a pair into const char*, so the two pairs have one type
    // although the names differ in length. The braced list needs that.
    for (const auto& [id, name] : {std::pair{"p1", "Marina Vista"}, std::pair{"p2", "Creek Edge"}}) {
        projects.push_back(MapsV3Project::fromJson(boost::json::object{{"id", id}, {"name", name}}));
    }
    return makeProjectList(std::move(projects));
}

// The save dialog's answer (none: cancelled).
QCoro::Task<std::optional<QString>> chosenPlace(std::optional<QString> path) {
    // The path comes in by value, so the coroutine frame owns it. QCoro tasks start at once and
    // this one never suspends, so the answer is already there when the page awaits it, and a test
    // can check the outcome right after the click.
    co_return path;
}

// Every visible label's text, in one string.
QString shownText(const QWidget& root) {
    QString all;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show if root did, so it also works on a sheet
        // that a test builds but never shows. Plain isVisible would give an empty text there.
        // Labels hidden explicitly, or inside a hidden parent, are left out.
        if (label->isVisibleTo(&root)) {
            all += label->text() + QLatin1Char('\n');
        }
    }
    return all;
}

// Gives null when no GlassButton has that object name. The callers click the result unchecked, so
// a renamed button has to be changed here in the tests too.
GlassButton* buttonNamed(const QWidget& root, const char* name) {
    return root.findChild<GlassButton*>(QString::fromLatin1(name));
}

// False means either missing or hidden. An EXPECT_FALSE on this holds in both cases, so it does
// not prove that the widget exists.
bool shown(const QWidget& root, const char* name) {
    const QWidget* widget = root.findChild<QWidget*>(QString::fromLatin1(name));
    return widget != nullptr && widget->isVisibleTo(&root);
}

// The order of the members matters: the clock exists before the override that refers to it, and
// the service before the http object whose lambda calls it. They are destroyed in reverse. The
// pages are locals of the test bodies, so they go before all of these.
struct MapsV3BrochurePageWidget : ::testing::Test {
    ManualClock clock;
    ScopedClockOverride useClock{clock};
    fakes::MemoryPreferenceStore preferences;
    brochure_test::FakeBrochureService service;
    std::shared_ptr<FakeBrochureHttp> http =
        std::make_shared<FakeBrochureHttp>([this](const MapsV3HttpRequest& r) { return service.answer(r); });
    // The account signed in now. It is separate from the fixed accountId "7" that the page is
    // opened for; services() hands out a function that reads this member at each call.
    std::optional<QString> account = QStringLiteral("7");
    std::optional<QString> saveAnswer;
    QStringList saved;
    QStringList shared;
    QStringList previewed;
    // The PDFs the exports were handed.
    std::vector<QByteArray> exported;

    // Each call builds a new API object over the same http, service and preferences, so a second
    // page meets the jobs and the stored request of the first. The closures capture the fixture,
    // so nothing made here may outlive it.
    MapsV3BrochureServices services(QString language = QStringLiteral("en")) {
        MapsV3BrochureServices made;
        made.preferences = &preferences;
        made.api = std::make_shared<MapsV3BrochureApi>(
            http, [] { return HeaderMap(); }, [] { return QString::fromLatin1(brochure_test::kBase); });
        made.accountId = QStringLiteral("7");
        made.currentAccount = [this] { return account; };
        made.languageCode = std::move(language);
        // Keeping the QByteArray shares its data instead of copying it, which lets the export test
        // compare the buffers of two exports.
        made.preview = [this](const QByteArray& pdf, const QString& name) {
            previewed << name;
            exported.push_back(pdf);
        };
        // The name and the PDF are recorded before the answer is given, so a cancelled save counts
        // in both lists as well.
        made.save = [this](QByteArray pdf, QString name) {
            saved << name;
            exported.push_back(pdf);
            return chosenPlace(saveAnswer);
        };
        // Sharing records just the name. The size of exported therefore counts saves and previews,
        // not shares.
        made.share = [this](const QByteArray&, const QString& name, QObject*) { shared << name; };
        return made;
    }
    std::unique_ptr<MapsV3BrochurePage> open(MapsV3SelectionStore::Tray tray,
                                             QString language = QStringLiteral("en")) {
        auto page =
            std::make_unique<MapsV3BrochurePage>(std::move(tray), catalogue(), services(std::move(language)));
        page->resize(800, 900);
        page->show();
        // Handles the events that showing the page has queued, so a test starts clicking on a page
        // that has had its first round of layout.
        QCoreApplication::processEvents();
        return page;
    }
    static MapsV3SelectionStore::Tray tray(const char* unit = "u-1") {
        // One project with a unit and one that the catalogue lacks, without units. Together they
        // cover the unit count, the text for an unavailable project, and that such a project still
        // goes into the request.
        return {{QStringLiteral("p1"), {QString::fromLatin1(unit)}}, {QStringLiteral("gone"), {}}};
    }
};

}  // namespace

// Four cases are fixed here. The HTTP error code shows its own sentence, a line break and the
// detail; other known codes drop the detail; an unknown code shows the detail as the message; and
// an unknown code without detail falls back to the general sentence.
TEST(MapsV3BrochureMessages, CodesShowTheirTableTextOrTheServersOwn) {
    EXPECT_EQ(MapsV3BrochurePageState::message(QStringLiteral("BROCHURE_HTTP_ERROR"),
                                               QStringLiteral("HTTP 503 \u00b7 -")),
              QStringLiteral("The brochure server is temporarily unavailable. Please retry or contact "
                             "support.\nHTTP 503 \u00b7 -"));
    // The word "ignored" must not turn up in the result: a code with a sentence of its own wins
    // over the text that came with it.
    EXPECT_EQ(MapsV3BrochurePageState::message(QStringLiteral("UNIT_UNAVAILABLE"), QStringLiteral("ignored")),
              QStringLiteral("A selected unit has no recorded availability. Review your selection."));
    EXPECT_EQ(MapsV3BrochurePageState::message(QStringLiteral("ASSET_UNSUPPORTED"), {}),
              QStringLiteral("A required brochure image is damaged or unsupported."));
    EXPECT_EQ(MapsV3BrochurePageState::message(QStringLiteral("NEW_CODE"), QStringLiteral("Server says no.")),
              QStringLiteral("Server says no."));
    EXPECT_EQ(MapsV3BrochurePageState::message(QStringLiteral("NEW_CODE"), {}),
              QStringLiteral("The brochure request failed. Please retry."));
}

TEST_F(MapsV3BrochurePageWidget, AnEmptyTrayShowsNoProjectsAndCannotGenerate) {
    auto page = open({});
    EXPECT_TRUE(shownText(*page).contains(QStringLiteral("No projects selected.")));
    ASSERT_TRUE(shown(*page, "maps-v3-generate-brochure"));
    // The service is available, so the disabled button in the next check comes from the empty tray
    // and not from a server that cannot be used.
    EXPECT_TRUE(page->state().controller().available());
    EXPECT_FALSE(page->state().generateEnabled());
    // The button is visible but disabled, so the click has to pass without a brochure request
    // reaching the fake.
    QTest::mouseClick(buttonNamed(*page, "maps-v3-generate-brochure"), Qt::LeftButton);
    EXPECT_EQ(http->count(QStringLiteral("/brochures"), true), 0);
    EXPECT_EQ(page->state().language(), QStringLiteral("en"));
    // Arabic and Persian are kept, while "de" falls back to "en". Nothing has been generated in
    // this test, so there is no stored request whose language could take over.
    for (const auto& [code, expected] :
         std::vector<std::pair<QString, QString>>{{QStringLiteral("ar"), QStringLiteral("ar")},
                                                  {QStringLiteral("fa"), QStringLiteral("fa")},
                                                  {QStringLiteral("de"), QStringLiteral("en")}}) {
        MapsV3BrochurePageState state({}, catalogue(), services(code));
        EXPECT_EQ(state.language(), expected) << code.toStdString();
    }
}

TEST_F(MapsV3BrochurePageWidget, AQueuedJobLocksTheFormThenGoesGeneratingAndReady) {
    auto page = open(tray());
    const QString text = shownText(*page);
    EXPECT_TRUE(text.contains(QStringLiteral("Marina Vista")));
    EXPECT_TRUE(text.contains(QStringLiteral("Selected project unavailable.")))
        << "kept in the request all the same";
    EXPECT_TRUE(text.contains(QStringLiteral("1 units selected")));
    // Has to come before the click, because the setters have no effect once a job is open. The
    // value is checked again in the body that was sent.
    page->state().setIncludePhoto(false);
    QTest::mouseClick(buttonNamed(*page, "maps-v3-generate-brochure"), Qt::LeftButton);
    MapsV3BrochurePageState& state = page->state();
    // The fake answers within the click, so the job id is there without advancing the clock. It is
    // an ASSERT because the lines below read the job.
    ASSERT_TRUE(state.controller().jobId());
    // Read before the clock moves: requests.back() is the creating request just now, while a later
    // status read would take its place and need not carry a body.
    const boost::json::value sent = boost::json::parse(http->requests.back().jsonBody->toStdString());
    // Both tray entries are sent, p1 and "gone", although the page has no name to show for the
    // second.
    EXPECT_EQ(sent.at("projects").as_array().size(), 2U);
    EXPECT_EQ(sent.at("branding").at("include_photo"), false);

    EXPECT_TRUE(state.locked());
    EXPECT_TRUE(shownText(*page).contains(QStringLiteral("Preparing brochure…")));
    EXPECT_FALSE(shown(*page, "maps-v3-generate-brochure"));
    EXPECT_FALSE(shown(*page, "maps-v3-brochure-edit")) << "nothing to edit while the job is open";
    // The setter is called directly, past the disabled controls, to show that the state itself
    // refuses the change. The currency stays at its starting value, AED.
    state.setCurrency(QStringLiteral("USD"));
    EXPECT_EQ(state.currency(), QStringLiteral("AED")) << "the form is locked";
    EXPECT_FALSE(page->findChild<KivoSwitchRow*>()->isEnabled());

    // One step of 3 s covers one status read and takes the job from queued to generating. The
    // tests that advance by 6 s cover two reads and reach the final state.
    clock.advance(3s);
    EXPECT_TRUE(shownText(*page).contains(QStringLiteral("Generating PDF…")));
    // Leaving the application stops the polling; coming back reads the job again and goes on.
    AppLifecycle::instance().report(AppLifecycleState::paused);
    EXPECT_FALSE(state.controller().polling());
    // Ten times the step that brought the last read. The job stays at generating, so no timer has
    // read it while the application is paused.
    clock.advance(30s);
    EXPECT_EQ(state.controller().job()->state, QStringLiteral("generating"));
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    // AppLifecycle is one object for the whole process, so it is reset before the checks; a
    // failure further down then leaves no reported state for later tests. The read on resuming has
    // already happened by this point.
    AppLifecycle::instance().resetForTests();
    EXPECT_TRUE(state.controller().job()->ready()) << "the fresh read after the return";
    EXPECT_FALSE(shown(*page, "maps-v3-brochure-retry"));
    EXPECT_TRUE(shownText(*page).contains(QStringLiteral("Your PDF is ready.")));
    for (const char* name :
         {"maps-v3-brochure-preview", "maps-v3-brochure-download", "maps-v3-brochure-share"}) {
        EXPECT_TRUE(shown(*page, name)) << name;
        EXPECT_TRUE(buttonNamed(*page, name)->isFilled() && buttonNamed(*page, name)->isTonal()) << name;
    }
    // The same control serves two purposes: it reads "New brochure" after a ready job and "Edit
    // brochure" after a failed one.
    EXPECT_EQ(page->findChild<KivoTextButton*>(QStringLiteral("maps-v3-brochure-edit"))->label(), QStringLiteral("New brochure"));
    QTest::mouseClick(page->findChild<KivoTextButton*>(QStringLiteral("maps-v3-brochure-edit")), Qt::LeftButton);
    EXPECT_FALSE(state.locked()) << "a new brochure unlocks the form";
    EXPECT_TRUE(shown(*page, "maps-v3-generate-brochure"));
    // Starting anew also drops the stored record. If it stayed, the next page would open with the
    // finished request instead of the tray.
    EXPECT_FALSE(preferences.contains(state.controller().recordKey()));
}

TEST_F(MapsV3BrochurePageWidget, AFailedUnitCodeOffersRetryAndAGenerationWithoutUnits) {
    // Names the state in which the fake's job ends, so it is set before the job is made.
    service.failState = "failed";
    auto page = open(tray());
    QTest::mouseClick(buttonNamed(*page, "maps-v3-generate-brochure"), Qt::LeftButton);
    // Two reads of 3 s each: the first finds the job generating, the second finds it failed.
    clock.advance(6s);
    const QString text = shownText(*page);
    EXPECT_TRUE(text.contains(
        QStringLiteral("A selected unit has no recorded availability. Review your selection.")));
    EXPECT_TRUE(shown(*page, "maps-v3-brochure-retry"));
    // An ASSERT because this button is clicked below. It belongs to the failure about units; the
    // test with the 503 reply checks that it stays away there.
    ASSERT_TRUE(shown(*page, "maps-v3-brochure-project-only"));
    EXPECT_EQ(page->findChild<KivoTextButton*>(QStringLiteral("maps-v3-brochure-edit"))->label(), QStringLiteral("Edit brochure"));
    // Changed before the click so that the second job is not set to fail as well.
    service.failState = "ready";
    QTest::mouseClick(buttonNamed(*page, "maps-v3-brochure-project-only"), Qt::LeftButton);
    const boost::json::value sent = boost::json::parse(http->requests.back().jsonBody->toStdString());
    // The projects stay and their units go: p1 with u-1 and "gone" with none become p1 and "gone",
    // both with an empty list.
    for (const boost::json::value& project : sent.at("projects").as_array()) {
        EXPECT_TRUE(project.at("unit_ids").as_array().empty());
    }
    EXPECT_EQ(sent.at("projects").as_array().size(), 2U);
    EXPECT_FALSE(page->state().failure());
    // The map has one entry per request key. Sending the changed request under the old key would
    // leave a single entry, and so the old job.
    EXPECT_EQ(service.jobByKey.size(), 2U) << "a new key for the new request";
}

TEST_F(MapsV3BrochurePageWidget, AServerErrorShowsItsSentenceAndTheStatusLine) {
    service.override = [](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
        // Requests without a body get nullopt and so the fake's usual answer. The page can then
        // still learn that the service is available and enable the button; the creating request is
        // the one that fails.
        if (request.jsonBody) {
            return FakeBrochureHttp::json(503, boost::json::object{{"request_id", "nope"}});
        }
        return std::nullopt;
    };
    auto page = open(tray());
    QTest::mouseClick(buttonNamed(*page, "maps-v3-generate-brochure"), Qt::LeftButton);
    const auto* failure = page->findChild<QLabel*>(QStringLiteral("maps-v3-brochure-failure"));
    ASSERT_NE(failure, nullptr);
    // The expected status line ends in "-" although the body carries a request_id of "nope".
    EXPECT_EQ(failure->text(),
              QStringLiteral("The brochure server is temporarily unavailable. Please retry or contact "
                             "support.\nHTTP 503 \u00b7 -"));
    // The label can hold text sent by the server. QLabel's default format would guess and might
    // render it as markup, so plain text is required.
    EXPECT_EQ(failure->textFormat(), Qt::PlainText);
    EXPECT_FALSE(shown(*page, "maps-v3-brochure-project-only"));
}

TEST_F(MapsV3BrochurePageWidget, AStoredRequestOpensWithItsOwnChoicesWhateverTheTray) {
    {
        // The inner block destroys the first page before the second opens, so the choices can
        // reach the second just through the stored request. They are set before the click that
        // stores them.
        auto first = open(tray());
        first->state().setLanguage(QStringLiteral("ar"));
        first->state().setIncludePhoto(false);
        QTest::mouseClick(buttonNamed(*first, "maps-v3-generate-brochure"), Qt::LeftButton);
    }
    // This tray holds p2 alone, while the stored request holds p1 and "gone". "Marina Vista" on
    // the page can therefore come from the request and not from the tray.
    auto reopened = open({{QStringLiteral("p2"), {}}});
    MapsV3BrochurePageState& state = reopened->state();
    EXPECT_EQ(state.language(), QStringLiteral("ar"));
    EXPECT_EQ(state.currency(), QStringLiteral("AED"));
    EXPECT_FALSE(state.includePhoto());
    EXPECT_NE(reopened->findChild<QWidget*>(QStringLiteral("brochure-language-ar")), nullptr);
    EXPECT_TRUE(shownText(*reopened).contains(QStringLiteral("Marina Vista")))
        << "the request wins over the tray";
    // One key after two pages: reopening has not created a second job.
    EXPECT_EQ(service.jobByKey.size(), 1U);
    // The clock has not moved since the click, so it was the read on reopening that found the job
    // past queued.
    EXPECT_EQ(state.controller().job()->state, QStringLiteral("generating"))
        << "re-attached, not created again";
}

TEST_F(MapsV3BrochurePageWidget, ExportsSaveShareAndPreviewTheReadyPdf) {
    auto page = open(tray());
    QTest::mouseClick(buttonNamed(*page, "maps-v3-generate-brochure"), Qt::LeftButton);
    clock.advance(6s);
    MapsV3BrochurePageState& state = page->state();
    // Attached after the job is ready, so the counts below are about the exports alone.
    QSignalSpy toasts(&state, &MapsV3BrochurePageState::toast);

    QTest::mouseClick(buttonNamed(*page, "maps-v3-brochure-download"), Qt::LeftButton);
    // saveAnswer is still empty, which stands for a cancelled dialog. The dialog was asked all the
    // same, so the name is recorded while no toast appears.
    EXPECT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.front().startsWith(QStringLiteral("ZELTO-collection-")));
    EXPECT_EQ(toasts.count(), 0) << "a cancelled save dialog says nothing";
    saveAnswer = QStringLiteral("/tmp/brochure.pdf");
    QTest::mouseClick(buttonNamed(*page, "maps-v3-brochure-download"), Qt::LeftButton);
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.front().front().toString(), QStringLiteral("Saved to your selected folder."));
    QTest::mouseClick(buttonNamed(*page, "maps-v3-brochure-share"), Qt::LeftButton);
    QTest::mouseClick(buttonNamed(*page, "maps-v3-brochure-preview"), Qt::LeftButton);
    EXPECT_EQ(shared.size(), 1);
    EXPECT_EQ(previewed.size(), 1);
    // Four exports have run by now, two saves, a share and a preview, and they needed a single
    // download between them.
    EXPECT_EQ(http->count(QStringLiteral("/download")), 1) << "one download for every export of the job";
    // Two saves and one preview make three; the share adds nothing to this list.
    ASSERT_EQ(exported.size(), 3U);
    // isSharedWith compares the buffers, not the bytes. A copy with the same content would fail
    // here.
    EXPECT_TRUE(exported.front().isSharedWith(exported.back()))
        << "the PDF is held once, never copied per export";
    EXPECT_FALSE(state.exporting());

    // From here on every request except the capabilities one answers that the job has expired. The
    // share below has to report that even though the PDF is already held, so an export asks the
    // server again before it hands the file out.
    service.override = [](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
        if (!request.url.path().endsWith(QStringLiteral("capabilities"))) {
            return FakeBrochureHttp::json(410, boost::json::object{{"error", {{"code", "JOB_EXPIRED"}}}});
        }
        return std::nullopt;
    };
    QTest::mouseClick(buttonNamed(*page, "maps-v3-brochure-share"), Qt::LeftButton);
    EXPECT_EQ(toasts.back().front().toString(),
              QStringLiteral("This brochure has expired. Generate a new brochure."));
    // Still the one share from before: the expired job hands nothing over.
    EXPECT_EQ(shared.size(), 1);
}

TEST(MapsV3BrochureTray, TheSheetListsItsSnapshotAndActs) {
    QStringList removed;
    QStringList opened;
    int generated = 0;
    MapsV3BrochureTraySheet::Actions actions{
        .openProject = [&](const MapsV3Project& project) { opened << project.id; },
        .remove = [&](const QString& id) { removed << id; },
        .generate = [&] { ++generated; },
    };
    // The sheet is never shown. The clicks are delivered directly to its controls, and shownText
    // works relative to the sheet.
    MapsV3BrochureTraySheet sheet(
        {{QStringLiteral("p1"), {QStringLiteral("u1"), QStringLiteral("u2")}}, {QStringLiteral("gone"), {}}},
        catalogue(), actions);
    const QString text = shownText(sheet);
    // The count is of tray entries, known or not: p1 and "gone" make 2.
    EXPECT_TRUE(text.contains(QStringLiteral("Brochure tray (2/10)")));
    EXPECT_TRUE(text.contains(QStringLiteral("2 units selected")));
    EXPECT_TRUE(text.contains(QStringLiteral("Selected project unavailable.")));
    auto* known = sheet.findChild<TapControl*>(QStringLiteral("maps-v3-brochure-selection-p1"));
    ASSERT_NE(known, nullptr);
    QTest::mouseClick(known, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"p1"}));
    // The row's first tap control is the one that opens the project, and the remove test below
    // takes the last one of its row. Both depend on the order of the controls in a row, so a
    // control added at either end breaks them.
    auto* unknownDownload = sheet.findChild<QWidget*>(QStringLiteral("maps-v3-brochure-selection-gone"))
                                ->findChildren<TapControl*>()
                                .front();
    EXPECT_FALSE(unknownDownload->isEnabled()) << "a project outside the catalogue has no page to open";
    QTest::mouseClick(sheet.findChild<GlassButton*>(QStringLiteral("maps-v3-open-brochure-generator")),
                      Qt::LeftButton);
    EXPECT_EQ(generated, 1);

    // The empty sheet gets the same actions, so a click that got through would raise the shared
    // counter to 2.
    MapsV3BrochureTraySheet empty({}, catalogue(), actions);
    EXPECT_TRUE(shownText(empty).contains(QStringLiteral("No projects selected.")));
    EXPECT_TRUE(shownText(empty).contains(QStringLiteral("Brochure tray (0/10)")));
    QTest::mouseClick(empty.findChild<GlassButton*>(QStringLiteral("maps-v3-open-brochure-generator")),
                      Qt::LeftButton);
    EXPECT_EQ(generated, 1) << "nothing to generate from an empty tray";
}

TEST(MapsV3BrochureTray, RemoveTakesTheProjectOutOfTheStoreAndClosesTheSheet) {
    fakes::MemoryPreferenceStore preferences;
    MapsV3SelectionStore store(preferences, QStringLiteral("7"));
    store.load();
    store.toggleBrochure(QStringLiteral("p1"), QStringLiteral("u1"));
    store.toggleBrochure(QStringLiteral("p2"));
    QWidget window;
    window.resize(800, 600);
    window.show();
    maps_v3_brochure::showBrochureTray(&window, store, catalogue(), {});
    QCoreApplication::processEvents();
    auto* sheet = window.findChild<MapsV3BrochureTraySheet*>();
    ASSERT_NE(sheet, nullptr);
    // The store now holds three projects, while the open sheet has to go on showing the two it was
    // opened with.
    store.toggleBrochure(QStringLiteral("p3"));
    EXPECT_TRUE(shownText(*sheet).contains(QStringLiteral("Brochure tray (2/10)")))
        << "a snapshot of the tray";
    // The last tap control of the row is the one that removes the project.
    auto* remove = sheet->findChild<QWidget*>(QStringLiteral("maps-v3-brochure-selection-p1"))
                       ->findChildren<TapControl*>()
                       .back();
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_FALSE(store.inBrochure(QStringLiteral("p1")));
    EXPECT_TRUE(store.inBrochure(QStringLiteral("p2")));
    // Checked without handling events after the click, so the sheet has to close within it.
    EXPECT_FALSE(sheet->isVisible()) << "the sheet closed";
}

TEST(MapsV3BrochureShortcut, FollowsTheTrayAndCountsProjects) {
    fakes::MemoryPreferenceStore preferences;
    MapsV3SelectionStore store(preferences, QStringLiteral("7"));
    store.load();
    // Both passes use the same store, so each has to leave the tray empty; otherwise the first
    // check of the second pass fails.
    for (const bool compact : {false, true}) {
        QWidget host;
        // The host owns the shortcut and ends with the pass, so the widget is gone before the
        // store it refers to.
        auto* shortcutWidget = new MapsV3BrochureShortcut(
            store, [] { return catalogue(); }, compact, &host);
        MapsV3BrochureShortcut& shortcut = *shortcutWidget;
        host.show();
        EXPECT_FALSE(shortcut.isVisible()) << "an empty tray takes no space";
        store.toggleBrochure(QStringLiteral("p1"), QStringLiteral("u1"));
        // A second unit of the same project. With p1 holding u1 and u2 the label has to say 1/10.
        store.toggleBrochure(QStringLiteral("p1"), QStringLiteral("u2"));
        EXPECT_TRUE(shortcut.isVisible());
        EXPECT_EQ(shortcut.control()->accessibleName(), QStringLiteral("Generate brochure (1/10)"))
            << "projects, not units";
        EXPECT_EQ(shortcut.control()->objectName(), QStringLiteral("maps-v3-floating-generate-brochure"));
        QSignalSpy opened(&shortcut, &MapsV3BrochureShortcut::opened);
        QTest::mouseClick(shortcut.control(), Qt::LeftButton);
        EXPECT_EQ(opened.count(), 1) << "a tap opens the page";
        // Adds p2 to p10, nine more, which makes ten. Most of them are not in the catalogue, so
        // the count comes from the store.
        for (int i = 2; i <= 10; ++i) {
            store.toggleBrochure(QStringLiteral("p%1").arg(i));
        }
        EXPECT_EQ(shortcut.control()->toolTip(), QStringLiteral("Generate brochure (10/10)"));
        if (compact) {
            EXPECT_EQ(static_cast<ZeltoOverlayCircleButton*>(shortcut.control())->badgeText(),
                      QStringLiteral("10"));
        }
        for (const auto& [id, units] : store.brochure()) {
            // Toggling without a unit takes the whole project out: p1 goes in one call although it
            // holds u1 and u2.
            store.toggleBrochure(id);
        }
        EXPECT_FALSE(shortcut.isVisible());
    }
}

// The shortcut changes form in place: the round button and the pill carry the same label and count.
TEST(MapsV3BrochureShortcut, SwitchesBetweenRoundAndPillInPlace) {
    fakes::MemoryPreferenceStore preferences;
    MapsV3SelectionStore store(preferences, QStringLiteral("7"));
    store.load();
    store.toggleBrochure(QStringLiteral("p1"));
    store.toggleBrochure(QStringLiteral("p2"));
    QWidget host;
    auto* shortcut = new MapsV3BrochureShortcut(store, [] { return catalogue(); }, false, &host);
    host.show();
    EXPECT_EQ(qobject_cast<ZeltoOverlayCircleButton*>(shortcut->control()), nullptr);
    // The form changes by replacing the control, so control() has to be read again after each
    // switch. A pointer from before belongs to the other form.
    shortcut->setCompact(true);
    EXPECT_TRUE(shortcut->isCompact());
    auto* circle = qobject_cast<ZeltoOverlayCircleButton*>(shortcut->control());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->badgeText(), QStringLiteral("2"));
    EXPECT_EQ(circle->accessibleName(), QStringLiteral("Generate brochure (2/10)"));
    EXPECT_EQ(circle->objectName(), QStringLiteral("maps-v3-floating-generate-brochure"));
    // No events are handled in between, so the old control has to leave the shortcut's children at
    // once. Otherwise two controls would share the object name.
    EXPECT_EQ(shortcut->findChildren<TapControl*>(QStringLiteral("maps-v3-floating-generate-brochure")).size(), 1)
        << "the pill is gone";
    QSignalSpy opened(shortcut, &MapsV3BrochureShortcut::opened);
    // Shows that the new control is connected too: its tap has to reach the same opened signal.
    QTest::mouseClick(circle, Qt::LeftButton);
    EXPECT_EQ(opened.count(), 1);
    shortcut->setCompact(false);
    EXPECT_EQ(qobject_cast<ZeltoOverlayCircleButton*>(shortcut->control()), nullptr);
    EXPECT_EQ(shortcut->control()->accessibleName(), QStringLiteral("Generate brochure (2/10)"));
}

TEST(MapsV3BrochurePreview, SigningOutReplacesThePdfWithTheSessionText) {
    std::optional<QString> account = QStringLiteral("7");
    // The account function refers to the local variable, so the test can change who is signed in
    // while the page exists.
    MapsV3BrochurePreviewPage preview(brochure_test::pdfOf(64), QStringLiteral("7"),
                                      [&account] { return account; });
    EXPECT_TRUE(preview.showsDocument());
    // This is a change to another account, not to none: "8" no longer matches the "7" that the
    // page was opened for.
    account = QStringLiteral("8");
    // Changing the variable tells the page nothing, so the page is asked to compare the accounts
    // again.
    preview.followSession();
    EXPECT_FALSE(preview.showsDocument());
    EXPECT_EQ(preview.expiredLabel()->text(),
              QStringLiteral("Your session has expired. Sign in again to continue."));
}
