// The RFP screens' rules without a window: labels, failure texts and formats in both languages, the
// time left before a deadline, the composer's fields, body and pending state, and the workspace's
// verification, counts, filters and refresh timer on a scripted service.
#include "networks/network_task_driver.h"

#include "kivo/pages/virtual_list.h"
#include "screens/rfp/rfp_composer_state.h"
#include "screens/rfp/rfp_copy.h"
#include "screens/rfp/rfp_pages.h"
#include "screens/rfp/rfp_project.h"
#include "screens/rfp/rfp_workspace_state.h"
#include "services/rfp/rfp_controller.h"
#include "support/maps_v3_fake_http.h"
#include "support/rfp_fake_repository.h"
#include "support/rfp_memory_store.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "ui/controls/liquid_button.h"

#include <QTimer>

#include <boost/json.hpp>

using rfp_tests::rfpObject;

namespace {

// The moment all deadlines in this file are measured from, so that texts such as "1h 1m left" do
// not depend on when the tests run.
const QDateTime kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// Makes a brief whose id follows from its status: "open" gives "b-open", so two briefs of one
// status would share an id. extra is raw JSON put before the closing brace and must start with a
// comma. The three texts go in through one arg call, so a percent sign in extra is not taken for a
// placeholder.
RfpBrief briefAt(const QString& status, const QDateTime& expires, std::string_view extra = {}) {
    return RfpBrief(rfpObject(QStringLiteral(R"({"id":"b-%1","status":"%1","expiresAt":"%2"%3})")
                                  .arg(status, expires.toString(Qt::ISODate), QString::fromUtf8(extra.data(), static_cast<qsizetype>(extra.size())))
                                  .toStdString()));
}

}  // namespace

TEST(RfpCopyTest, LabelsAndFailureTextsInBothLanguages) {
    const RfpCopy en(false);
    const RfpCopy ar(true);
    EXPECT_EQ(en.label(QStringLiteral("off_plan")), QStringLiteral("Off-plan"));
    EXPECT_EQ(ar.label(QStringLiteral("not_relevant")), QStringLiteral("غير مناسب"));
    // An empty code gives an empty label, while a code without a label of its own, such as "land",
    // is shown as it is.
    EXPECT_EQ(en.label(QString()), QString());
    EXPECT_EQ(en.label(QStringLiteral("land")), QStringLiteral("land"));
    const QString generic = QStringLiteral("Unable to complete this request. Keep any unsaved draft open and try again.");
    // These codes have no text of their own and share the general one, so an unfamiliar failure
    // still shows a full sentence.
    for (const char* code : {"connection", "response", "teapot"}) {
        EXPECT_EQ(en.error(QString::fromLatin1(code)), generic) << code;
    }
    EXPECT_EQ(en.error(QStringLiteral("conflict")),
              QStringLiteral("The request has changed or this action is no longer available. Refresh before trying again."));
    EXPECT_EQ(ar.error(QStringLiteral("account")), QStringLiteral("تغيّر حساب التطبيق. أعد فتح الطلبات للمتابعة."));
    // A tag with a region counts by its language, so "ar-AE" is Arabic. French falls back to the
    // English texts.
    EXPECT_TRUE(RfpCopy::forLanguage(QStringLiteral("ar-AE")).arabic());
    EXPECT_FALSE(RfpCopy::forLanguage(QStringLiteral("en")).arabic());
    EXPECT_FALSE(RfpCopy::forLanguage(QStringLiteral("fr")).arabic());
}

TEST(RfpCopyTest, NumbersAmountsAndDates) {
    const RfpCopy en(false);
    const RfpCopy ar(true);
    EXPECT_EQ(en.num(1'000'000), QStringLiteral("1,000,000"));
    // The Arabic form changes the thousands separator as well as the digits, so a comma here would
    // not match.
    EXPECT_EQ(ar.num(2'500'000), QStringLiteral("٢٬٥٠٠٬٠٠٠"));
    EXPECT_EQ(en.money(850'000), QStringLiteral("850,000 AED"));
    EXPECT_EQ(ar.money(5), QStringLiteral("٥ درهم"));
    // Built in local time and handed over in UTC: the result reads 14:05 only if date() converts
    // back to local time, and this holds in whatever time zone the test runs.
    const QDateTime local(QDate(2025, 3, 7), QTime(14, 5), Qt::LocalTime);
    EXPECT_EQ(en.date(local.toUTC()), QStringLiteral("Mar 7, 2025 14:05"));
    EXPECT_EQ(en.date(std::nullopt), QString());
    // Looks just for the year in Arabic-Indic digits and leaves the wording and order of the
    // Arabic date open.
    EXPECT_TRUE(ar.date(local).contains(QStringLiteral("٢٠٢٥"))) << ar.date(local).toStdString();
}

TEST(RfpCopyTest, TimeLeftIsClampedAndStatesShowTheirLabel) {
    const RfpCopy en(false);
    // Three days are 72 hours and are cut to 48h 0m. 3,660 seconds give 1h 1m; 18,450 seconds are
    // 5h 7m and 30 seconds, and the rest is dropped, not rounded up. Below a minute a sentence
    // replaces "0h 0m".
    const struct {
        qint64 seconds;
        const char* left;
    } cases[] = {{3 * 86400, "48h 0m left"}, {59, "Less than a minute left"}, {61 * 60, "1h 1m left"}, {5 * 3600 + 7 * 60 + 30, "5h 7m left"}};
    for (const auto& c : cases) {
        EXPECT_EQ(en.deadline(briefAt(QStringLiteral("open"), kNow.addSecs(c.seconds)), kNow), QString::fromUtf8(c.left)) << c.seconds;
    }
    // The status comes before the time: this brief has two days left and still reads "Closed". The
    // next one is the reverse, open by status but a second past its deadline, and reads "Expired".
    EXPECT_EQ(en.deadline(briefAt(QStringLiteral("closed"), kNow.addDays(2)), kNow), QStringLiteral("Closed"));
    EXPECT_EQ(en.deadline(briefAt(QStringLiteral("open"), kNow.addSecs(-1)), kNow), QStringLiteral("Expired"));
    EXPECT_EQ(RfpCopy(true).deadline(briefAt(QStringLiteral("open"), kNow.addSecs(61 * 60)), kNow), QStringLiteral("متبقي ١ س ١ د"));
}

namespace {

// Runs the screens' state on a manual clock set to kNow, with the fake service and memory store in
// place of real ones. Tasks go through run(), which drives them on that clock.
class RfpScreensTest : public ::testing::Test {
protected:
    RfpScreensTest() : m_clockOverride(clock) {
        clock.setNow(kNow);
        api->session = RfpSession{QStringLiteral("agent@alwaha.example"), QString(64, u'e'), QDateTime::currentDateTimeUtc().addSecs(3600)};
    }

    // Takes the task by move and drives it to its end, so the outcome can be checked on the next
    // line. ok() tells whether it finished properly, value holds what it returned.
    template <class T>
    network_tests::Outcome<T> run(QCoro::Task<T> task) {
        return network_tests::drive(std::move(task), clock);
    }

    // Gives a controller whose start has already finished. What it should find in the store or the
    // service has to be put there before this call. EXPECT is used because ASSERT returns without
    // a value and would not compile in a function that returns one.
    std::unique_ptr<RfpController> started() {
        auto controller = std::make_unique<RfpController>(QStringLiteral("17"), api, store);
        EXPECT_TRUE(run(controller->start()).ok());
        return controller;
    }

    // Declared before m_clockOverride, which refers to it: members are destroyed in reverse order,
    // so the override ends while the clock still exists.
    ManualClock clock;
    std::shared_ptr<rfp_tests::FakeRfpRepository> api = std::make_shared<rfp_tests::FakeRfpRepository>();
    std::shared_ptr<rfp_tests::MemoryRfpStore> store = std::make_shared<rfp_tests::MemoryRfpStore>();

private:
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(RfpScreensTest, ComposerBudgetAndFieldRules) {
    const RfpCopy en(false);
    // Both limits belong to the range: 100,000 and 1,000,000,000 pass, while 99,999 and
    // 1,000,000,001 fail. Separators and Arabic-Indic digits are accepted, but a stray letter
    // makes the whole text invalid.
    const struct {
        const char* budget;
        bool valid;
    } budgets[] = {{"٢٬٥٠٠٬٠٠٠", true}, {"99,999", false}, {"100000", true}, {"1,000,000,000", true}, {"1000000001", false}, {"12a", false}};
    for (const auto& c : budgets) {
        // fieldError returns a message or nothing, so the negation is true for a valid text.
        EXPECT_EQ(!rfp_composer::fieldError(QStringLiteral("budgetMax"), QString::fromUtf8(c.budget), en), c.valid) << c.budget;
    }
    // Lengths count without the outer blanks: " M " is one character and too short for an area. An
    // empty unit type is fine, but one that is filled in must be long enough, so "2" fails. The
    // quarter takes either case of Q, but needs a four-digit year and a quarter that exists. "too
    // short" has nine characters.
    const struct {
        const char* key;
        const char* text;
        bool valid;
    } fields[] = {
        {"area", " M ", false},         {"area", "JVC", true},           {"unitType", "", true},
        {"unitType", "2", false},       {"handoverQuarter", "2028-q3", true}, {"handoverQuarter", "2028-Q5", false},
        {"handoverQuarter", "28-Q3", false}, {"details", "too short", false}, {"details", "Sea view and parking", true},
    };
    for (const auto& c : fields) {
        EXPECT_EQ(!rfp_composer::fieldError(QString::fromLatin1(c.key), QString::fromUtf8(c.text), en), c.valid) << c.key << " " << c.text;
    }
    EXPECT_EQ(rfp_composer::fieldError(QStringLiteral("area"), QStringLiteral("M"), en), std::optional<QString>(QStringLiteral("Enter 2–80 characters")));
}

TEST_F(RfpScreensTest, ComposerFillsFromTheDraftAndBuildsTheBody) {
    // The key ends in the account id, so this draft belongs to account 17. Apart from the category
    // and the area, its values do not fit: a villa is not commercial, and "either" and "URGENT"
    // are not accepted choices.
    store->values.insert(QStringLiteral("zelto_rfp_draft_v1_17"),
                         QStringLiteral(R"({"propertyCategory":"commercial","propertyType":"villa","intent":"either","priority":"URGENT","area":"JVC"})"));
    // The draft has to be stored before the controller starts and the composer state is made from
    // it.
    auto controller = started();
    RfpComposerState state(*controller, RfpCopy(false));
    // Values that do not fit are replaced one by one and not by dropping the draft: the type
    // becomes "office", the intent "ready" and the priority "normal", while the area is kept.
    EXPECT_EQ(state.category(), QStringLiteral("commercial"));
    EXPECT_EQ(state.type(), QStringLiteral("office"));
    EXPECT_EQ(state.intent(), QStringLiteral("ready"));
    EXPECT_EQ(state.priority(), QStringLiteral("normal"));
    EXPECT_EQ(state.text(QStringLiteral("area")), QStringLiteral("JVC"));

    // The villa is valid once the category is residential. Going back to commercial must replace
    // it again, so a type can't outlive the category it belongs to.
    state.setCategory(QStringLiteral("residential"));
    state.setType(QStringLiteral("villa"));
    state.setCategory(QStringLiteral("commercial"));
    EXPECT_EQ(state.type(), QStringLiteral("office"));
    // The outer blanks, the Arabic-Indic digits and the lower-case q further down are there to
    // show what payload() cleans up and draftForm() leaves alone.
    state.setText(QStringLiteral("budgetMax"), QStringLiteral(" ٢٬٥٠٠٬٠٠٠ "));
    state.setText(QStringLiteral("details"), QStringLiteral("  Sea view and covered parking  "));
    state.setText(QStringLiteral("handoverQuarter"), QStringLiteral("2028-q3"));
    state.setIntent(QStringLiteral("off_plan"));
    EXPECT_TRUE(state.validate());
    const boost::json::object body = state.payload();
    EXPECT_EQ(body.at("budgetMax"), boost::json::value(2'500'000));
    EXPECT_EQ(body.at("handoverQuarter"), boost::json::value("2028-Q3"));
    EXPECT_EQ(body.at("details"), boost::json::value("Sea view and covered parking"));
    // The unit type was left empty, and an empty optional field is left out of the body, not sent
    // as an empty string.
    EXPECT_FALSE(body.contains("unitType"));
    // Boost.JSON objects are walked in the order of insertion, so this compares the order of the
    // keys as well as their presence.
    std::vector<std::string> keys;
    for (const auto& entry : body) {
        keys.emplace_back(entry.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"propertyCategory", "propertyType", "intent", "priority", "area", "budgetMax", "handoverQuarter", "details"}));
    // The draft keeps the budget exactly as typed, blanks included, so a reopened composer shows
    // the user's own text. The payload has the number instead.
    EXPECT_EQ(state.draftForm().at("budgetMax"), boost::json::value(" ٢٬٥٠٠٬٠٠٠ "));
    // A change of intent alone alters the body; the quarter typed earlier does not have to be
    // cleared first.
    state.setIntent(QStringLiteral("ready"));
    EXPECT_FALSE(state.payload().contains("handoverQuarter")) << "a ready brief drops the quarter";

    EXPECT_TRUE(*run(state.publish()).value);
    ASSERT_EQ(api->published.size(), 1U);
    EXPECT_EQ(api->published[0].at("budgetMax"), boost::json::value(2'500'000));
}

TEST_F(RfpScreensTest, APendingPublicationIsReadOnlyAndRetriedAsStored) {
    auto controller = started();
    RfpComposerState state(*controller, RfpCopy(false));
    state.setText(QStringLiteral("area"), QStringLiteral("Dubai Marina"));
    state.setText(QStringLiteral("budgetMax"), QStringLiteral("2500000"));
    state.setText(QStringLiteral("details"), QStringLiteral("Sea view and covered parking"));
    // Makes the next service call fail as if the connection had dropped. Such a failure does not
    // tell whether the brief was published, so the publication stays pending and its fields are
    // locked.
    api->failNext(QStringLiteral("connection"));
    EXPECT_FALSE(*run(state.publish()).value);
    EXPECT_TRUE(state.pending());
    EXPECT_FALSE(state.editable());
    EXPECT_EQ(state.primaryLabel(), QStringLiteral("Retry publication"));
    EXPECT_FALSE(state.showsEditDraft()) << "only after a validation or conflict failure";
    // True means the composer may close. The pending publication already holds the form, and the
    // next line shows that no draft was written beside it.
    EXPECT_TRUE(*run(state.saveAndClose()).value) << "saving closes without storing";
    EXPECT_FALSE(store->values.contains(QStringLiteral("zelto_rfp_draft_v1_17")));

    // A second state on the same controller: its fields come from the pending publication the
    // controller keeps, not from the first state.
    RfpComposerState reopened(*controller, RfpCopy(false));
    EXPECT_EQ(reopened.text(QStringLiteral("budgetMax")), QStringLiteral("2500000"));
    api->failNext(QStringLiteral("validation"), 422);
    EXPECT_FALSE(*run(reopened.publish()).value);
    EXPECT_TRUE(reopened.showsEditDraft());
    // The fake records failed attempts too. Both bodies must be equal, so a retry repeats the
    // stored request and is not built anew from the form.
    EXPECT_EQ(api->published[1], api->published[0]);
    // Leaving the pending state unlocks the fields and keeps their text, so the user can correct
    // what the service refused.
    ASSERT_TRUE(run(reopened.editDraft()).ok());
    EXPECT_FALSE(reopened.pending());
    EXPECT_TRUE(reopened.editable());
    EXPECT_EQ(reopened.text(QStringLiteral("area")), QStringLiteral("Dubai Marina"));
}

TEST_F(RfpScreensTest, WorkspaceVerificationCountsAndFilters) {
    // Without a session the workspace starts signed out, and submit() goes through its two steps:
    // first the email, then the code once a challenge is open.
    api->session.reset();
    RfpWorkspaceState::Hooks hooks;
    hooks.api = api;
    hooks.store = store;
    RfpWorkspaceState state(QStringLiteral("17"), QStringLiteral("agent@alwaha"), hooks, RfpCopy(false));
    ASSERT_TRUE(run(state.controller().start()).ok());
    // The task itself succeeds although the email is refused: a bad entry is reported through
    // emailError() and not as a failed task. The address lacks a dot in its domain, and no code is
    // requested for it.
    ASSERT_TRUE(run(state.submit()).ok());
    EXPECT_EQ(state.emailError(), std::optional<QString>(QStringLiteral("Enter a valid email")));
    EXPECT_TRUE(api->calls.filter(QStringLiteral("requestCode")).isEmpty());
    // The outer blanks must be gone from the address sent to the service.
    state.setEmail(QStringLiteral(" agent@alwaha.example "));
    ASSERT_TRUE(run(state.submit()).ok());
    EXPECT_TRUE(state.controller().challenge());
    EXPECT_TRUE(api->calls.contains(QStringLiteral("requestCode agent@alwaha.example")));
    // Five digits where six are needed, in Arabic-Indic form, so the refusal comes from the length
    // and not from the script.
    state.setCode(QStringLiteral("٢٤٦٨١"));
    ASSERT_TRUE(run(state.submit()).ok());
    EXPECT_EQ(state.codeError(), std::optional<QString>(QStringLiteral("Enter all 6 digits")));
    // Filled before the code is accepted, because signing in loads the list. The second brief has
    // its count as the string "2", which must be added like a number.
    api->briefs = {briefAt(QStringLiteral("open"), kNow.addDays(1), R"(,"responseCount":3,"shortlistCount":1)"),
                   briefAt(QStringLiteral("expired"), kNow.addDays(1), R"(,"responseCount":"2")")};
    // Open by status but a minute past its deadline. It is built by hand because briefAt would
    // give it the id "b-open", which is taken.
    api->briefs.push_back(RfpBrief(rfpObject(QStringLiteral(R"({"id":"late","status":"open","expiresAt":"%1"})")
                                                 .arg(kNow.addSecs(-60).toString(Qt::ISODate))
                                                 .toStdString())));
    // The same kind of code in the Extended Arabic-Indic digits used for Persian, a different
    // Unicode range from the one above; the service must receive "246810".
    state.setCode(QStringLiteral("۲۴۶۸۱۰"));
    ASSERT_TRUE(run(state.submit()).ok());
    EXPECT_TRUE(api->calls.contains(QStringLiteral("verify 246810")));
    ASSERT_TRUE(state.controller().signedIn());
    // Of the three briefs one counts as open, since "late" has run out. The proposals are 3 + 2 +
    // 0 = 5, the last brief having no count at all.
    const rfp_workspace::Counts counts = rfp_workspace::countsOf(state.controller().briefs(), kNow);
    EXPECT_EQ(counts.open, 1);
    EXPECT_EQ(counts.proposals, 5);
    EXPECT_EQ(counts.shortlisted, 1);
    // Matches two briefs for different reasons: one has the status "expired" with a deadline still
    // ahead, the other is "late".
    EXPECT_EQ(rfp_workspace::visible(state.controller().briefs(), QStringLiteral("expired"), kNow).size(), 2U)
        << "an open brief past its deadline counts as expired";
    EXPECT_TRUE(rfp_workspace::visible(state.controller().briefs(), QStringLiteral("closed"), kNow).empty());
    EXPECT_EQ(state.newButtonLabel(), QStringLiteral("New request"));
}

TEST_F(RfpScreensTest, TheTimerRefreshesOnlyWhenSignedInIdleAndNotComposing) {
    api->briefs = {briefAt(QStringLiteral("open"), kNow.addDays(1))};
    RfpWorkspaceState::Hooks hooks;
    hooks.api = api;
    hooks.store = store;
    // Stands for an open composer: compose() stays suspended until the gate opens.
    auto composed = std::make_shared<rfp_tests::RfpGate>();
    // The gate is passed by value into a coroutine without captures, so its frame holds a share of
    // it for as long as it waits.
    hooks.compose = [composed](RfpController&) -> QCoro::Task<void> {
        return [](std::shared_ptr<rfp_tests::RfpGate> gate) -> QCoro::Task<void> { co_await gate->future(); }(composed);
    };
    RfpWorkspaceState state(QStringLiteral("17"), QString(), hooks, RfpCopy(false));
    state.start();
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return !state.controller().starting(); }));
    EXPECT_TRUE(state.timerRunning());
    int rebuilt = 0;
    QObject::connect(&state, &RfpWorkspaceState::changed, [&rebuilt] { ++rebuilt; });
    api->calls.clear();
    // Moving the manual clock by one interval fires the timer without real waiting. Exactly one
    // "list" must follow.
    clock.advance(rfp_workspace::kRefreshEvery);
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return !state.controller().busy(); }));
    EXPECT_EQ(api->calls.count(QStringLiteral("list")), 1);

    // The task is kept in a variable and not driven yet; it has already run up to the gate, so
    // composing() is true at once.
    auto composing = state.compose();
    EXPECT_TRUE(state.composing());
    api->calls.clear();
    rebuilt = 0;
    clock.advance(rfp_workspace::kRefreshEvery);
    // A tick may send changed more than once, so a lower bound is checked. The rebuild is needed
    // even without a refresh, since the time left on the briefs moves on.
    EXPECT_GE(rebuilt, 1) << "the tick rebuilds";
    EXPECT_TRUE(api->calls.isEmpty()) << "but never refreshes under the composer";
    composed->open();
    ASSERT_TRUE(run(std::move(composing)).ok());
    EXPECT_FALSE(state.composing());

    // Going to the background stops the timer and also drops the loaded list, so coming back has
    // to fetch it again and does not show old data.
    state.setForeground(false);
    EXPECT_FALSE(state.timerRunning());
    EXPECT_FALSE(state.controller().loaded());
    state.setForeground(true);
    EXPECT_TRUE(state.timerRunning());
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return state.controller().loaded(); }));
}

TEST_F(RfpScreensTest, TheProjectLoaderAcceptsOnlyTheRequestedProject) {
    std::string answered = "other-project";
    // The answer's id is captured by reference, so the test can change what the server returns
    // between two loads.
    auto http = std::make_shared<FakeMapsV3Http>([&answered](const QUrl&) {
        return FakeMapsV3Http::json(200, R"({"id":")" + answered + R"(","name":"Marina Vista"})");
    });
    auto mapsApi = std::make_shared<MapsV3Api>(http, QStringLiteral("https://maps.example/api/maps/v2"));
    RfpProjectLoader loader(QStringLiteral("marina-vista"), mapsApi, {});
    // The load finishes normally although the project is refused. The mismatch of ids shows in
    // failed() and in the missing project, so callers must ask for those.
    ASSERT_TRUE(run(loader.load()).ok());
    EXPECT_TRUE(loader.failed());
    EXPECT_FALSE(loader.project());
    answered = "marina-vista";
    // A QCoro task starts running when it is called, so the old failure is already cleared before
    // run() drives the rest.
    auto again = loader.load();
    EXPECT_FALSE(loader.failed()) << "a retry shows the progress first";
    ASSERT_TRUE(run(std::move(again)).ok());
    ASSERT_TRUE(loader.project());
    EXPECT_EQ(loader.project()->id, QStringLiteral("marina-vista"));
}

TEST_F(RfpScreensTest, TheDestinationOpensOnlyForTheSameAccountWithMapsAccess) {
    QStringList messages;
    bool pushed = false;
    rfp_project::Environment environment;
    // mapsV3 answers false for both calls below, so the different outcomes come from the account
    // alone: "18" gets the message, "17" gets the page.
    environment.identityAllowed = [](const QString& account) { return account == QLatin1String("17"); };
    environment.message = [&messages](const QString& message) { messages << message; };
    environment.mapsV3 = [] { return false; };
    // Notes the request and ignores the builder it is given, so no project page is created.
    environment.pushAndWait = [&pushed](QWidget*, std::function<QWidget*(QWidget*)>) -> QCoro::Task<void> {
        pushed = true;
        return []() -> QCoro::Task<void> { co_return; }();
    };
    rfp_project::setEnvironment(environment);
    QWidget context;
    ASSERT_TRUE(run(RfpProjectDestination::open(QPointer<QWidget>(&context), QStringLiteral("18"), QStringLiteral("p1"))).ok());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Maps access is not enabled for this account.")});
    EXPECT_FALSE(pushed);
    ASSERT_TRUE(run(RfpProjectDestination::open(QPointer<QWidget>(&context), QStringLiteral("17"), QStringLiteral("p1"))).ok());
    EXPECT_TRUE(pushed);

    // The environment outlives this test while its callbacks refer to the local variables above,
    // so it is emptied before they go out of scope.
    rfp_project::setEnvironment({});
}

TEST_F(RfpScreensTest, ARefusedDraftSaveKeepsTheComposerOpenWithItsMessage) {
    auto controller = started();
    QStringList messages;
    RfpComposerState::Hooks hooks;
    hooks.message = [&messages](const QString& message) { messages << message; };
    RfpComposerState state(*controller, RfpCopy(false), hooks);
    // 2,500 is far below the smallest budget. A draft may be incomplete or invalid, so saving does
    // not check it against the rules for publishing.
    state.setText(QStringLiteral("budgetMax"), QStringLiteral("٢٬٥٠٠"));
    store->failWrites = true;
    // False keeps the composer open. The refused write must also end the saving state, or the
    // second attempt below could not go through.
    EXPECT_FALSE(*run(state.saveAndClose()).value);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Your draft could not be saved on this device. Keep this window open and try again.")});
    EXPECT_FALSE(state.saving());
    EXPECT_EQ(state.text(QStringLiteral("budgetMax")), QStringLiteral("٢٬٥٠٠")) << "nothing is lost from the form";
    store->failWrites = false;
    EXPECT_TRUE(*run(state.saveAndClose()).value);
    // The stored text has the Arabic-Indic digits as typed, not a converted number.
    EXPECT_TRUE(store->values.value(QStringLiteral("zelto_rfp_draft_v1_17")).contains(QStringLiteral("٢٬٥٠٠")));
}

TEST_F(RfpScreensTest, TheProjectMessagePageHasItsBackActionAndARetryWithTheRefreshIcon) {
    const RfpCopy copy = RfpCopy::current();
    // A retry callback is given, so the retry button is shown. The second page below passes an
    // empty one and must not have it.
    const RfpProjectMessage failed(copy, QStringLiteral("Project details could not be loaded."), [] {});
    EXPECT_NE(failed.findChild<ZeltoBackButton*>(QStringLiteral("rfp_project_back")), nullptr);
    auto* retry = failed.findChild<ZeltoLiquidButton*>(QStringLiteral("rfp_project_retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->icon(), QStringLiteral("refresh"));
    EXPECT_NE(failed.findChild<ZeltoLiquidButton*>(QStringLiteral("rfp_back_to_proposals")), nullptr);
    const RfpProjectMessage unavailable(copy, QStringLiteral("unavailable"), {});
    EXPECT_EQ(unavailable.findChild<ZeltoLiquidButton*>(QStringLiteral("rfp_project_retry")), nullptr);
}

TEST(RfpCopyTest, AvatarLettersAndCharacterCounters) {
    // The avatar uses the first character after leading blanks, in upper case where the script has
    // it. A name that is empty or all blanks gives "Q".
    const struct {
        const char* name;
        const char* letter;
    } avatars[] = {
        {"omar Khalil", "O"},
        {"  Maya", "M"},
        {"", "Q"},
        {"   ", "Q"},
        {"عمر خليل", "ع"},
        // One user-perceived character: the letter with its combining accent, a flag of two code points.
        {"e\u0301lise", "E\u0301"},
        {"\U0001F1E6\U0001F1EA Team", "\U0001F1E6\U0001F1EA"},
    };
    for (const auto& avatar : avatars) {
        EXPECT_EQ(rfp_workspace::avatarLetter(QString::fromUtf8(avatar.name)), QString::fromUtf8(avatar.letter)) << avatar.name;
    }
    // "Dubai Hills" has 11 characters with its blank. An empty field still shows its counter, from
    // 0, and in Arabic both numbers change their digits.
    EXPECT_EQ(rfp_composer::counterText(QStringLiteral("area"), QStringLiteral("Dubai Hills"), RfpCopy(false)), QStringLiteral("11/80"));
    EXPECT_EQ(rfp_composer::counterText(QStringLiteral("details"), QString(), RfpCopy(false)), QStringLiteral("0/600"));
    EXPECT_EQ(rfp_composer::counterText(QStringLiteral("unitType"), QStringLiteral("2BR"), RfpCopy(true)), QStringLiteral("٣/٥٠"));
    EXPECT_TRUE(rfp_composer::counterText(QStringLiteral("budgetMax"), QStringLiteral("2500000"), RfpCopy(false)).isEmpty())
        << "a field without a maximum length has no counter";
    EXPECT_TRUE(rfp_composer::counterText(QStringLiteral("handoverQuarter"), QStringLiteral("2028-Q3"), RfpCopy(false)).isEmpty());
}
