// The second-generation detail sheet over a scripted detail source: one request at a time (a retry
// cancels the last, Retry is inert while loading), a failure or a detail message raises the notice, late
// and cancelled answers change nothing, a loss of access drops the detail and shows the return notice,
// the save toggle follows the controller, and what each tab says for the Part's cases; then the widget
// offscreen in English and Arabic (pictures with ZELTO_SCREENSHOT_DIR).
#include "screens/intelligence_v2/intelligence_v2_detail_sheet.h"
#include "screens/intelligence_v2/intelligence_v2_detail_sheet_state.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "ui/app_theme/text_contrast.h"
#include "locale/app_language.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include "support/intelligence_v2_driven_source.h"
#include "support/intelligence_v3_fake_source.h"

#include <QApplication>
#include <QPointer>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each detail read waits for the test; cancelling its token ends it at once.
class ScriptedDetailSource final : public CurrentIntelligenceV2Source {
public:
    // The base class gets a repository with an empty config, a null second argument and a cache
    // file under a path that does not exist; the reads these tests make go through the override of
    // detail() below, which touches none of it.
    ScriptedDetailSource()
        : CurrentIntelligenceV2Source(std::make_shared<IntelligenceMapRepository>(
              IntelligenceMapConfig{}, nullptr, IntelligenceDiskCache::forFile(QStringLiteral("/nonexistent/v2d.json")),
              [] { return QString(); })) {}

    // The record asked for is ignored, so a test picks an answer by call order. The caller gets a
    // task that waits on the call's outcome until the test resolves it, fails it or the token is
    // cancelled.
    QCoro::Task<IntelligenceV2Detail> detail(IntelligenceV2EntityPtr, std::shared_ptr<MapsV3CancelToken> cancel,
                                             bool refresh) override {
        auto call = std::make_shared<v3_fake::Call<IntelligenceV2Detail>>();
        // The token is stored before watch(), which takes no argument and so has only the call
        // itself to work from. Keeping it in the call also lets a test read the cancel reason
        // after the state has let go of it.
        call->token = std::move(cancel);
        call->watch();
        // Both lists grow together, so calls[i] and refreshes[i] describe the same read. They are
        // filled before the task is returned, which is why a test can look at them right after
        // start() or retry().
        calls.push_back(call);
        refreshes.push_back(refresh);
        return SharedOutcome<IntelligenceV2Detail>::wait(call->outcome);
    }

    std::vector<std::shared_ptr<v3_fake::Call<IntelligenceV2Detail>>> calls;
    std::vector<bool> refreshes;
};

// Holds what a state or a sheet is built from. The inputs carry a raw pointer to the controller
// and a lambda over this object, so a Sheet has to outlive whatever is built from it and must not
// be moved meanwhile; the tests declare it first for that reason.
struct Sheet {
    std::shared_ptr<ScriptedDetailSource> source = std::make_shared<ScriptedDetailSource>();
    IntelligenceV2Controller controller{std::make_shared<DrivenV2Source>()};
    // The answer of the read check. It is a plain flag, so setting it tells nobody: a test that
    // wants the change noticed emits the controller's changed() afterwards.
    bool readable = true;

    // The lambda reads the flag at each call instead of copying it now, so later changes count for
    // inputs already handed over.
    IntelligenceV2DetailSheetInputs inputs(IntelligenceV2EntityPtr entity) {
        return {std::move(entity), source, &controller, [this] { return readable; }};
    }
};

// The extra text is spliced in before the closing brace and so must begin with a comma:
// `,"lat":25.07,"lng":55.14` gives an object that ends in the area followed by the two
// coordinates.
IntelligenceV2EntityPtr building(const std::string& extra = {}) {
    return v2Row(R"({"buildingId":"b7","buildingName":"Marina Gate","area":"Dubai Marina")" + extra + "}");
}

// Same splice rule as building(), but this record is put in the areas layer and carries its key as
// "id" and its name as "name".
IntelligenceV2EntityPtr area(const std::string& extra = {}) {
    return v2Row(R"({"id":"a1","name":"Jumeirah Village Circle")" + extra + "}", IntelligenceV2Layer::areas);
}

// The JSON has to be an object, since the parsed value is taken with as_object().
IntelligenceV2Event event(const char* label, const std::string& json) {
    return {QString::fromLatin1(label), json_read::parse(json).as_object()};
}

// The flags are independent of the events: history = false means that the answer had no history
// list at all, while history = true with no events means an empty list. The tabs word these two
// cases differently.
IntelligenceV2Detail detailOf(std::vector<IntelligenceV2Event> events, bool complete = true, bool history = true,
                              const std::string& fields = "{}") {
    IntelligenceV2Detail out;
    out.fields = json_read::parse(fields).as_object();
    out.events = std::move(events);
    out.complete = complete;
    out.historyAvailable = history;
    return out;
}

// The language is set in both places, as the widget test does for each of its languages. It is
// process-wide, so the tests that compare English texts call this first and do not rely on what an
// earlier test left.
void english() {
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// Runs three reads on one state: the first fails, the second is cancelled by a reload and the
// third is answered with a message. A second state then shows what destruction does to a read that
// is still waiting.
TEST(IntelligenceV2DetailSheetState, OneRequestAtATimeAndItsAnswersOnlyWhileItCounts) {
    english();
    Sheet s;
    IntelligenceV2DetailSheetState state(s.inputs(building()));
    EXPECT_TRUE(state.loading()) << "loading from the first frame";
    state.start();
    ASSERT_EQ(s.source->calls.size(), 1U);
    EXPECT_FALSE(s.source->refreshes[0]);
    state.retry();
    EXPECT_EQ(s.source->calls.size(), 1U) << "Retry is inert while a request runs";

    // The failure reaches the state inside this call; the checks below pass without a turn of the
    // event loop.
    s.source->calls[0]->fail(std::runtime_error("down"));
    EXPECT_TRUE(state.failed());
    EXPECT_FALSE(state.loading());
    EXPECT_TRUE(state.showsNotice());
    EXPECT_EQ(v2Text(state.fields(), {"buildingName"}), QStringLiteral("Marina Gate")) << "the record's own properties stay";

    state.retry();
    ASSERT_EQ(s.source->calls.size(), 2U);
    EXPECT_TRUE(s.source->refreshes[1]);
    // A new read clears the earlier failure as soon as it starts, not when it is answered.
    EXPECT_FALSE(state.failed());
    // A reload while the second runs cancels it ("retry"); its late answer changes nothing.
    QCoro::Task<void> again = state.load(true);
    // load() is called directly because retry() does nothing while a read runs, so it could not
    // produce this overlap.
    ASSERT_EQ(s.source->calls.size(), 3U);
    EXPECT_EQ(s.source->calls[1]->token->reason(), QStringLiteral("retry"));
    // An incomplete answer without history that still carries one usable property, so the notice
    // and the merged figures can be checked on the same detail.
    IntelligenceV2Detail withMessage = detailOf({}, false, false, R"({"developer":"Emaar"})");
    withMessage.message = QString::fromLatin1(kV2DetailsUnavailable);
    s.source->calls[2]->outcome->resolve(std::move(withMessage));
    EXPECT_FALSE(state.loading());
    EXPECT_TRUE(state.showsNotice()) << "a detail with a message raises the notice";
    // The record from building() has no developer, so this name can only have come from the third
    // answer.
    EXPECT_EQ(state.figures().developer(), QStringLiteral("Emaar")) << "figures read the merged detail";

    state.dispose();
    // A Sheet of its own, declared outside the block: the state dies at the closing brace while
    // the source, and with it the token, stays readable for the check of the reason.
    Sheet closing;
    {
        IntelligenceV2DetailSheetState open(closing.inputs(building()));
        open.start();
    }
    EXPECT_EQ(closing.source->calls[0]->token->reason(), QStringLiteral("closed"));
}

// Covers access in three steps: no right at the start, a right lost while a read is running, and a
// right that returns.
TEST(IntelligenceV2DetailSheetState, AccessLossDropsTheDetailAndNoRequestStartsWithoutTheRight) {
    english();
    Sheet denied;
    denied.readable = false;
    IntelligenceV2DetailSheetState never(denied.inputs(building()));
    never.start();
    EXPECT_TRUE(denied.source->calls.empty());
    // The title itself turns into the access notice, so the record's name is not shown without the
    // right.
    EXPECT_EQ(never.title(), QStringLiteral("Access changed"));

    Sheet s;
    IntelligenceV2DetailSheetState state(s.inputs(building()));
    state.start();
    // One event is included so that the empty history further down proves a drop; with no events
    // it would have been empty anyway.
    s.source->calls[0]->outcome->resolve(detailOf({event("Transaction", R"({"id":"t1","amount":5})")}));
    ASSERT_TRUE(state.detail());
    EXPECT_EQ(state.title(), QStringLiteral("Marina Gate"));
    // Puts a second read in flight, so the loss of access has both a held detail and a running
    // request to deal with. The spy is made after it and counts only what the loss causes.
    state.retry();
    QSignalSpy changes(&state, &IntelligenceV2DetailSheetState::changed);
    // The flag changes before the signal is sent, because the signal is what makes the state ask
    // again; the other way round it would still be told yes.
    s.readable = false;
    Q_EMIT s.controller.changed();
    EXPECT_EQ(s.source->calls[1]->token->reason(), QStringLiteral("access changed"));
    EXPECT_FALSE(state.detail());
    EXPECT_TRUE(state.historyCards().empty());
    EXPECT_EQ(state.title(), QStringLiteral("Access changed"));
    // At least one signal is required, not exactly one, so the state may announce the loss in
    // several steps.
    EXPECT_GE(changes.count(), 1);
    s.source->calls[1]->outcome->resolve(detailOf({}));
    EXPECT_FALSE(state.detail()) << "the cancelled read's answer is ignored";

    // The answer to the cancelled read left the state without a detail, so the third call can only
    // come from the state noticing the returned right; the test does not call start() or retry()
    // again.
    s.readable = true;
    Q_EMIT s.controller.changed();
    ASSERT_EQ(s.source->calls.size(), 3U) << "a right that comes back reads again rather than loading for ever";
    s.source->calls[2]->outcome->resolve(detailOf({}));
    EXPECT_FALSE(state.loading());
    EXPECT_TRUE(state.detail());
}

TEST(IntelligenceV2DetailSheetState, AChangedAccountStateRedrawsEvenWhenTheControllerIsSilent) {
    english();
    // The market monitor's read check reads the session; its controller says nothing of a sign-out.
    reactive::Observable<bool> signedIn(QStringLiteral("test.signedIn"), true);
    Sheet s;
    IntelligenceV2DetailSheetInputs inputs = s.inputs(building());
    // Replaces the flag-based check, so s.readable plays no part here. The lambda holds a
    // reference, which is valid because the observable is declared before the state and destroyed
    // after it.
    inputs.canRead = [&signedIn] { return signedIn.get(); };
    IntelligenceV2DetailSheetState state(std::move(inputs));
    state.start();
    s.source->calls[0]->outcome->resolve(detailOf({event("Transaction", R"({"id":"t1","amount":5})")}));
    ASSERT_TRUE(state.detail());
    QSignalSpy changes(&state, &IntelligenceV2DetailSheetState::changed);
    // The test never emits the controller's changed(), so the state must have picked this up from
    // the observable that its read check reads.
    signedIn.set(false);
    EXPECT_FALSE(state.detail()) << "the detail is dropped at once";
    EXPECT_EQ(state.title(), QStringLiteral("Access changed"));
    EXPECT_GE(changes.count(), 1);
    signedIn.set(true);
    ASSERT_EQ(s.source->calls.size(), 2U) << "the right back: the record is read again";
    state.dispose();
    // The count is taken after dispose(), so a signal sent by the closing itself would not be
    // mistaken for one caused by the account.
    const qsizetype before = changes.count();
    signedIn.set(false);
    EXPECT_EQ(changes.count(), before) << "a closed sheet no longer follows the account";
}

// No language is set, since only flags are compared. The toggles run saved, unsaved, saved from
// the controller, and then one attempt without the right.
TEST(IntelligenceV2DetailSheetState, TheSaveToggleFollowsTheController) {
    Sheet s;
    // The record is kept in a variable because the controller is asked about its key, and the same
    // record is toggled from outside the state.
    IntelligenceV2EntityPtr record = building();
    IntelligenceV2DetailSheetState state(s.inputs(record));
    state.start();
    state.toggleSaved();
    EXPECT_TRUE(state.saved());
    EXPECT_TRUE(s.controller.isSaved(record->key()));
    state.toggleSaved();
    EXPECT_FALSE(state.saved()) << "twice leaves it unsaved";
    // Goes past the state, straight to the controller, so saved() has to reflect the controller
    // and not a copy made at the last toggle.
    s.controller.toggleFavorite(record);
    EXPECT_TRUE(state.saved()) << "a save made elsewhere shows";
    // The record is saved at this point, so a toggle that got through would unsave it and the next
    // check would fail. No signal is sent: toggleSaved() has to ask for the right itself.
    s.readable = false;
    state.toggleSaved();
    EXPECT_TRUE(s.controller.isSaved(record->key())) << "nothing changes without the read right";
}

TEST(IntelligenceV2DetailSheetState, TheOverviewShowsOnlyWhatTheSourceReported) {
    english();
    // One row of the table: a record, the answer to its read, and texts that must or must not
    // appear. Texts are compared whole, so "Profile transactions" does not count as
    // "Transactions".
    struct Case {
        const char* name;
        IntelligenceV2EntityPtr record;
        std::string fields;  // the detail's merged properties (empty: no detail yet)
        QStringList shown;
        QStringList absent;
    };
    const QString note = QStringLiteral(
        "Only source-reported figures are shown. Missing prices, yields or movement have not been supplied for this "
        "record.");
    const QString none = QStringLiteral("Unavailable");
    // The figures show the rounding: 1850.4 becomes "1,850", 6.27 becomes "6.3 %" and -2.04
    // becomes "-2.0 %" with the word for a fall. The number 3 among the property types is skipped.
    // A transaction total at the top level is labelled as a profile figure, while one inside
    // marketMetrics is labelled "Transactions".
    const std::vector<Case> cases = {
        {"a bare building: only the note, every building row unavailable", building(), {},
         {QStringLiteral("Market snapshot"), note, QStringLiteral("Developer"), none, QStringLiteral("Floors"),
          QStringLiteral("Figures reflect the returned API data. Missing values do not imply zero.")},
         {QStringLiteral("AED / sq ft"), QStringLiteral("Area overview"), QStringLiteral("Rental evidence")}},
        {"a building with figures and a type list",
         building(),
         R"({"buildingName":"Marina Gate","avgPriceSqft":1850.4,"grossYieldPct":6.27,"priceChangePct":-2.04,"floors":52,
             "propertyTypes":["Apartment",3,"Penthouse"],"rentalMetrics":{"avgAnnualRent":120000,"contractCount":40},
             "rentalYear":2024})",
         {QStringLiteral("1,850"), QStringLiteral("6.3 %"), QStringLiteral("Falling · -2.0 %"), QStringLiteral("52"),
          QStringLiteral("Apartment · Penthouse"), QStringLiteral("Reported annual rent (AED)"),
          QStringLiteral("120,000"), QStringLiteral("Rental source year"), QStringLiteral("2024")},
         {note}},
        {"an area profile without market metrics", area(R"(,"totalTransactions":120)"), {},
         {QStringLiteral("Profile transactions"), QStringLiteral("Area overview")},
         {QStringLiteral("Transactions"), QStringLiteral("Building & project"), QStringLiteral("Emirate")}},
        {"an area with market metrics",
         area(),
         R"({"name":"Jumeirah Village Circle","emirate":"Dubai","marketMetrics":{"totalTransactions":120,
             "projects":14,"totalWorthAed":1500000.0}})",
         {QStringLiteral("Transactions"), QStringLiteral("Emirate"), QStringLiteral("Dubai"),
          QStringLiteral("Projects reported"), QStringLiteral("14"), QStringLiteral("1,500,000")},
         {QStringLiteral("Profile transactions")}},
    };
    for (const Case& c : cases) {
        // A new source and state for each case, so calls[0] is that case's read and no detail
        // carries over.
        Sheet s;
        IntelligenceV2DetailSheetState state(s.inputs(c.record));
        state.start();
        // With no fields the read is left waiting, so the overview is built from the record's own
        // properties alone.
        if (!c.fields.empty()) {
            s.source->calls[0]->outcome->resolve(detailOf({}, true, true, c.fields));
        }
        const QStringList texts = state.overviewTab().texts();
        for (const QString& text : c.shown) {
            EXPECT_TRUE(texts.contains(text)) << c.name << ": " << text.toStdString() << " in "
                                              << texts.join(QStringLiteral(" | ")).toStdString();
        }
        for (const QString& text : c.absent) {
            EXPECT_FALSE(texts.contains(text)) << c.name << ": " << text.toStdString();
        }
    }
    Sheet s;
    // This state is never started: the tab can be built before any request.
    IntelligenceV2DetailSheetState bare(s.inputs(building()));
    const V2SheetTab overview = bare.overviewTab();  // kept: the section lives in it
    const V2SheetSection* project = overview.section(QStringLiteral("building"));
    ASSERT_NE(project, nullptr);
    // All six rows are present even when nothing was reported; a missing value shows as a word and
    // does not remove its row.
    ASSERT_EQ(project->fields.size(), 6U);
    for (const V2SheetField& field : project->fields) {
        EXPECT_EQ(field.value, none) << field.label.toStdString();
    }
}

TEST(IntelligenceV2DetailSheetState, HistoryInsightsAndSourceFollowTheDetail) {
    english();
    Sheet s;
    IntelligenceV2DetailSheetState state(s.inputs(area()));
    state.start();
    // While loading, and after a detail without a history list, and with an empty one.
    EXPECT_TRUE(state.historyTab().notes.contains(QStringLiteral("Loading history…")));
    EXPECT_EQ(state.historyTab().heading, QStringLiteral("Area history"));
    EXPECT_EQ(state.sourceTab().texts().contains(QStringLiteral("History unavailable")), true);
    s.source->calls[0]->outcome->resolve(detailOf({}, true, false));
    EXPECT_TRUE(state.historyTab().notes.contains(QStringLiteral("Area history is unavailable from the current API.")));
    state.retry();
    s.source->calls[1]->outcome->resolve(detailOf({}, true, true));
    EXPECT_TRUE(state.historyTab().notes.contains(QStringLiteral("No matched history records were returned.")));

    // Three transactions, a rental record, a partial and cached answer.
    IntelligenceV2Detail full = detailOf(
        {event("Transaction", R"({"id":"t1","amount":1000000,"transactionDate":"2024-03-05T10:00:00Z","propertyTypeEn":"Flat"})"),
         event("Transaction", R"({"id":"t2","amount":2500000,"date":"2024-02-01T10:00:00Z","procedureNameEn":"Sale"})"),
         event("Rental record", R"({"id":"r1","annualRent":9000000,"date":"2023-12-01T10:00:00Z"})"),
         event("Transaction", R"({"id":"t3","amount":800000,"date":"2023-06-01T10:00:00Z"})"),
         event("Price record", R"({"price":5})")},
        false, true, R"({"name":"Jumeirah Village Circle","priceChangePct":0,"source":"Dubai Land Department"})");
    // The events differ in which keys they carry: t1 is dated by transactionDate and described by
    // its property type, t2 by date and its procedure name, and the last has no date at all.
    full.cached = true;
    state.retry();
    s.source->calls[2]->outcome->resolve(std::move(full));

    const V2SheetTab history = state.historyTab();
    EXPECT_TRUE(history.notes.contains(QStringLiteral("Partial history — some records could not be verified or loaded.")));
    EXPECT_FALSE(history.notes.contains(QStringLiteral("No matched history records were returned.")));
    // The events were given newest first with the undated one last, and the cards come out in that
    // order.
    const std::vector<VirtualCard> cards = state.historyCards();
    ASSERT_EQ(cards.size(), 5U);
    EXPECT_EQ(cards[0].title, QStringLiteral("Transaction"));
    // The stamp is at 10:00 UTC, so the day stays March 5 in local time anywhere from UTC-10 to
    // UTC+13.
    EXPECT_EQ(cards[0].headLines.at(0).text, QStringLiteral("Mar 5, 2024")) << "the date above the kind";
    EXPECT_EQ(cards[0].lines.back().text, QStringLiteral("Flat"));
    EXPECT_EQ(cards[1].lines.at(0).text, QStringLiteral("Sale"));
    EXPECT_EQ(cards[1].lines.at(1).text, QStringLiteral("2,500,000 AED"));
    EXPECT_FALSE(cards[1].lines.at(0).strong || cards[1].lines.at(1).strong) << "only the kind is bold";
    EXPECT_EQ(cards[2].title, QStringLiteral("Rental record"));
    EXPECT_EQ(cards[4].headLines.at(0).text, QStringLiteral("Date unavailable"));

    const V2SheetTab insights = state.insightsTab();
    // A change of 0 is a reported figure, shown as stable, and is not treated as missing.
    EXPECT_EQ(insights.section(QStringLiteral("movement"))->line, QStringLiteral("Stable · 0.0 %"));
    const QStringList coverage = insights.texts();
    // Event count, latest date, earliest date and amount range. The range spans the transactions
    // 1,000,000, 2,500,000 and 800,000 only: the annual rent of 9,000,000 and the price of 5 would
    // otherwise have widened it at both ends.
    for (const QString& text : {QStringLiteral("5"), QStringLiteral("Mar 5, 2024"), QStringLiteral("Jun 1, 2023"),
                                QStringLiteral("800,000 – 2,500,000")}) {
        EXPECT_TRUE(coverage.contains(text)) << text.toStdString() << " in "
                                             << coverage.join(QStringLiteral(" | ")).toStdString();
    }
    // "a1" comes from the record, as the answer's fields have no id. The last two texts follow
    // from complete = false and cached = true.
    const QStringList source = state.sourceTab().texts();
    for (const QString& text : {QStringLiteral("Dubai Land Department"), QStringLiteral("a1"),
                                QStringLiteral("Partial returned history"), QStringLiteral("Includes cached API data")}) {
        EXPECT_TRUE(source.contains(text)) << text.toStdString();
    }
}

// ---- The widget ----

template <class T>
T* named(QWidget* root, const char* name) {
    // Both the name and the type must match; otherwise the result is null, which the tests also
    // use to show that a widget is gone.
    return root->findChild<T*>(QString::fromLatin1(name));
}

TEST(IntelligenceV2DetailSheet, DrawsTheStateAndFollowsSavingAndAccessInBothLanguages) {
    // When the variable is unset this is empty and no picture is written, but every check still
    // runs.
    const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    for (const char* language : {"en", "ar"}) {
        for (const bool dark : {false, true}) {
            const bool arabic = QLatin1String(language) == QLatin1String("ar");
            // Language, theme and direction are process-wide and are set before the sheet is
            // built, so that it is built in them and the palette read below is already the right
            // one.
            app_language::set(QString::fromLatin1(language));
            DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
            DesignContext::instance().setDarkMode(dark);
            QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            // Every text role the sheet draws reads at 4.5:1 on the sheet and on its section panels.
            for (const QColor& ground : {design::palette().background, design::palette().surface}) {
                for (const page_text::Role role :
                     {page_text::Role::title, page_text::Role::heading, page_text::Role::body, page_text::Role::strong,
                      page_text::Role::secondary, page_text::Role::caption, page_text::Role::label,
                      page_text::Role::danger}) {
                    // 4.5:1 is the WCAG AA minimum for text of normal size.
                    EXPECT_GE(text_contrast::ratio(page_text::color(role), ground), 4.5)
                        << language << (dark ? " dark " : " light ") << static_cast<int>(role);
                }
            }
            Sheet s;
            // The constructor starts the first read by itself: the test answers calls.at(0) below
            // without starting anything.
            IntelligenceV2DetailSheet sheet(s.inputs(building(R"(,"lat":25.07,"lng":55.14)")), {});
            presentation::applyTheme(&sheet);
            sheet.resize(720, 900);
            sheet.show();
            EXPECT_EQ(sheet.tabLabels(), arabic ? QStringList({QStringLiteral("نظرة عامة"), QStringLiteral("السجل التاريخي"),
                                                               QStringLiteral("المؤشرات"), QStringLiteral("المصدر")})
                                                : QStringList({QStringLiteral("Overview"), QStringLiteral("History"),
                                                               QStringLiteral("Insights"), QStringLiteral("Source")}));
            auto* bar = named<V3ProgressBar>(&sheet, "v2-detail-progress");
            ASSERT_NE(bar, nullptr);
            // isVisibleTo() asks about the child relative to the sheet, so the answer does not
            // depend on whether the sheet itself is on screen.
            EXPECT_TRUE(bar->isVisibleTo(&sheet));
            EXPECT_FALSE(named<QWidget>(&sheet, "v2-detail-notice")->isVisibleTo(&sheet));
            IntelligenceV2Detail detail = detailOf(
                {event("Transaction", R"({"id":"t1","amount":1000000,"date":"2024-03-05T10:00:00Z","procedureNameEn":"Sale"})"),
                 event("Price record", R"({"id":"p1","price":1850,"date":"2023-03-05T10:00:00Z"})")},
                false, true, R"({"buildingName":"Marina Gate","avgPriceSqft":1850,"developer":"Emaar","priceChangePct":3.2})");
            detail.message = QString::fromLatin1(kV2DetailsUnavailable);
            s.source->calls.at(0)->outcome->resolve(std::move(detail));
            // Unlike the state tests, the widget checks run the event loop after each change, so
            // that updates queued by the sheet are done before its children are examined.
            QCoreApplication::processEvents();
            EXPECT_FALSE(bar->isVisibleTo(&sheet));
            auto* retry = named<ZeltoLiquidButton>(&sheet, "v2-detail-retry");
            ASSERT_NE(retry, nullptr);
            EXPECT_TRUE(retry->isVisibleTo(&sheet)) << "the detail's message raises the notice";
            EXPECT_TRUE(retry->isUsable());
            ASSERT_NE(sheet.historyList(), nullptr);
            EXPECT_EQ(sheet.historyList()->model()->rowCount(), 2);

            // The pointer is kept across the click and compared with a fresh lookup, which would
            // show a button that had been rebuilt under the user's finger or keyboard focus.
            auto* save = named<KivoIconButton>(&sheet, "v2-detail-save");
            ASSERT_NE(save, nullptr);
            EXPECT_EQ(save->accessibleName(), arabic ? QStringLiteral("حفظ السجل") : QStringLiteral("Save record"));
            EXPECT_EQ(save->icon(), QStringLiteral("bookmark_border"));
            QTest::mouseClick(save, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(named<KivoIconButton>(&sheet, "v2-detail-save"), save) << "the toggle stays in place";
            EXPECT_EQ(save->icon(), QStringLiteral("bookmark"));
            EXPECT_EQ(save->accessibleDescription(), arabic ? QStringLiteral("محفوظ") : QStringLiteral("Saved"));

            // The tabs are one scrollable tab bar with nothing beside it; a tap on a tab shows its page.
            ASSERT_NE(sheet.tabBar(), nullptr);
            EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("v3-section-menu")), nullptr);
            ASSERT_EQ(sheet.tabBar()->tabControls().size(), 4);
            // The tab constants serve as indexes into the bar's controls and into the pages alike,
            // so bar and pages have to keep the same order.
            QTest::mouseClick(sheet.tabBar()->tabControls().at(v2_detail_sheet::insights), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(sheet.currentTab(), v2_detail_sheet::insights);
            EXPECT_EQ(sheet.page(v2_detail_sheet::insights)->objectName(), QStringLiteral("v2-detail-insights"));
            EXPECT_TRUE(sheet.page(v2_detail_sheet::insights)->isVisibleTo(&sheet));

            // Every tab is shown in each language and theme even without a picture folder, so each
            // page is at least laid out once.
            for (int tab = 0; tab < 4; ++tab) {
                sheet.showTab(tab);
                QCoreApplication::processEvents();
                if (!dir.isEmpty()) {
                    QDir().mkpath(dir);
                    // The number fills %1 first and the two strings then fill %2 and %3, giving
                    // names such as v2_detail_sheet_2_ar_dark.png.
                    sheet.grab().save(QDir(dir).filePath(QStringLiteral("v2_detail_sheet_%1_%2_%3.png")
                                                             .arg(tab)
                                                             .arg(QString::fromLatin1(language),
                                                                  dark ? QStringLiteral("dark") : QStringLiteral("light"))));
                }
            }

            // Retry reads again with refresh; the button stays, inert while the read runs.
            QTest::mouseClick(retry, Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_EQ(s.source->calls.size(), 2U);
            EXPECT_TRUE(s.source->refreshes[1]);
            EXPECT_EQ(named<ZeltoLiquidButton>(&sheet, "v2-detail-retry"), retry);
            EXPECT_FALSE(retry->isUsable());
            EXPECT_TRUE(bar->isVisibleTo(&sheet));

            // The retried read is still waiting, so access is lost here with a request under way.
            s.readable = false;
            Q_EMIT s.controller.changed();
            QCoreApplication::processEvents();
            if (!dir.isEmpty()) {
                sheet.grab().save(QDir(dir).filePath(QStringLiteral("v2_detail_sheet_denied_%1_%2.png")
                                                         .arg(QString::fromLatin1(language),
                                                              dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            }
            // The toggle and the history list must be out of the widget tree, not merely hidden,
            // since the lookup finds hidden children too.
            EXPECT_EQ(named<KivoIconButton>(&sheet, "v2-detail-save"), nullptr);
            EXPECT_EQ(sheet.historyList(), nullptr);
            const auto labels = sheet.findChildren<QLabel*>();
            const QString notice = arabic ? QStringLiteral("ارجع وافتح الخريطة مجددًا بحساب مؤهل.")
                                          : QStringLiteral("Return and reopen the map with an eligible account.");
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == notice; }));
        }
    }
    // Puts the process-wide settings back to English, light and left to right, because the loop
    // ends in Arabic and dark.
    english();
    DesignContext::instance().setDarkMode(false);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST(IntelligenceV2DetailSheet, OpensOverTheHostWindowAndItsCloseButtonEndsIt) {
    english();
    Sheet s;
    QWidget window;
    window.resize(1200, 800);
    window.show();
    // A child of the window, so the test can tell the host it passes from the top-level window
    // that the sheet is expected to cover.
    auto* host = new QWidget(&window);
    // The single call counted further down also shows that this attempt made no request.
    EXPECT_EQ(openIntelligenceV2DetailSheet(s.inputs(nullptr), host), nullptr) << "no record, no sheet";
    // Closing may delete the widget; a QPointer then turns null, where a plain pointer would
    // dangle.
    QPointer<QWidget> opened = openIntelligenceV2DetailSheet(s.inputs(building()), host);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->parentWidget(), &window);
    auto* sheet = opened->findChild<IntelligenceV2DetailSheet*>();
    ASSERT_NE(sheet, nullptr);
    // 0.92 × 800 = 736.
    EXPECT_EQ(sheet->minimumHeight(), 736) << "92 % of the window";
    ASSERT_EQ(s.source->calls.size(), 1U);
    auto* close = sheet->findChild<QWidget*>(QStringLiteral("v2-detail-close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->accessibleName(), QStringLiteral("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    // processEvents() does not carry out a deleteLater() posted outside a running event loop, so
    // pending deletions are delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: deleted already, or only hidden.
    EXPECT_TRUE(opened.isNull() || !opened->isVisible());
    // The source's call list still holds the token, so it can be asked after the sheet is gone.
    EXPECT_TRUE(s.source->calls[0]->token->isCancelled()) << "closing cancels the request";
}

}  // namespace
