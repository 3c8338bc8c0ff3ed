// Tests for the password change and the forgotten-password request: field rules, sending, and every
// way a request can fail, against the loopback back end.
#include "screens/auth/change_password.h"
#include "screens/auth/change_password_state.h"
#include "screens/auth/forgot_password.h"
#include "screens/auth/forgot_password_state.h"

#include "networks/account_test_support.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Puts the change-password and forgotten-password states, and the widgets built on them, through
// scripted answers and checks the outcome, the requests sent, the toasts and the close calls. The
// fixture signs in and gives each state callbacks that write into one toast list and one close
// counter, so these two stand for what a user would have seen. A test scripts the answer first,
// then fills the fields, submits, and reads the results. Where a request has to be watched while
// it runs, the test settles it into a shared outcome and pumps the event loop; elsewhere it runs
// the task to its end. The field rules are static functions and need no fixture.
struct Toast {
    QString text;
    ToastKind kind;
};

// The callbacks handed out below capture the fixture itself, so a state or page built from them
// must not live longer than the test body that creates it.
class PasswordFormsTest : public account_tests::AccountFixture {
protected:
    // The request log is cleared after signing in, so anything sent on the way is not counted.
    // Tests rely on starting from zero, for instance when they wait for the first request or
    // expect exactly one.
    PasswordFormsTest() {
        signIn();
        backend.clearRequests();
    }

    // Each call builds new callbacks, but all of them write to the same list and counter. Several
    // states in one test therefore add to one record, and a test that wants a count per state has
    // to clear the list itself.
    ChangePasswordState::Collaborators changeCollaborators() {
        ChangePasswordState::Collaborators collaborators;
        collaborators.toast = [this](const QString& text, ToastKind kind) { toasts.append({text, kind}); };
        collaborators.closePage = [this] { ++closed; };
        return collaborators;
    }
    ForgotPasswordState::Collaborators forgotCollaborators() {
        ForgotPasswordState::Collaborators collaborators;
        collaborators.toast = [this](const QString& text, ToastKind kind) { toasts.append({text, kind}); };
        collaborators.close = [this] { ++closed; };
        // One address in lower case. The reset test types it exactly, to be refused, and with
        // capitals, to be let through.
        collaborators.demoAccountEmails = [] { return QStringList{QStringLiteral("demo@zelto.test")}; };
        return collaborators;
    }
    // All three values are plain strings, so swapped arguments would still compile: the order is
    // current, new, repeated. The values go in through the setters just as given, and nothing is
    // judged until the caller submits or asks.
    static void fill(ChangePasswordState& state, const QString& current, const QString& fresh,
                     const QString& again) {
        state.setCurrentPassword(current);
        state.setNewPassword(fresh);
        state.setRepeatedPassword(again);
    }
    // Gives empty text when nothing was shown, so a comparison with an expected message fails
    // cleanly instead of reading the last item of an empty list.
    [[nodiscard]] QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last().text; }

    QList<Toast> toasts;
    // A counter and not a flag, so closing twice for one answer would show as 2.
    int closed = 0;
};

// ---- Field rules ----------------------------------------------------------------------------------

struct LengthCase {
    // Given to SCOPED_TRACE, so a failing check names its row.
    const char* name;
    QString text;
    // True for 8 to 12 characters.
    bool validAsNew;
    // True from 8 characters on, with no upper limit. The two columns therefore differ only in the
    // rows of 13 and 40 letters, which are refused as a new password but accepted as the current
    // one.
    bool validAsCurrent;
};

TEST(ChangePasswordRules, AlphabetAndLengthTable) {
    const QString lengthMessage = QStringLiteral("Password length should be 8 to 12 characters.");
    // The rows sit on the edges: 7 and 8 around the lower limit, 12 and 13 around the upper one.
    // The rows with blanks fix that blanks count as characters wherever they stand, so trimming
    // the text before counting would break them.
    const QList<LengthCase> cases = {
        {"empty", QString(), false, false},
        {"7 letters", QStringLiteral("abcdefg"), false, false},
        {"8 letters", QStringLiteral("abcdefgh"), true, true},
        {"12 mixed", QStringLiteral("Ab1!Ab1!Ab1!"), true, true},
        {"13 letters", QStringLiteral("abcdefghijklm"), false, true},
        {"40 letters", QString(40, u'x'), false, true},
        {"eight blanks", QString(8, u' '), true, true},
        {"Arabic letters, 8", QStringLiteral("كلمةسرية"), true, true},
        {"symbols and digits, 10", QStringLiteral("#$%^&*()12"), true, true},
        // One character each, though two UTF-16 units: 8 emoji are 8 characters, 13 are too many.
        {"8 emoji",
         QString::fromUcs4(
             U"\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511"),
         true, true},
        {"7 letters and a blank", QStringLiteral("abcdefg "), true, true},
        {"7 letters with a leading blank trimmed would be 7", QStringLiteral(" abcdefg"), true, true},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty error text means the password is accepted, so the checks compare emptiness with
        // the expected flag.
        const QString asNew = ChangePasswordState::newPasswordError(c.text, QStringLiteral("en"));
        EXPECT_EQ(asNew.isEmpty(), c.validAsNew) << qPrintable(asNew);
        // Empty text is invalid too but gets the "required" message, so it is left out here and
        // checked after the loop.
        if (!c.validAsNew && !c.text.isEmpty()) {
            EXPECT_EQ(asNew, lengthMessage);
        }
        // Only acceptance is checked for the current password; the wording for a short one is
        // checked on the page further down.
        EXPECT_EQ(ChangePasswordState::currentPasswordError(c.text, QStringLiteral("en")).isEmpty(),
                  c.validAsCurrent);
    }
    EXPECT_EQ(ChangePasswordState::newPasswordError({}, QStringLiteral("en")),
              QStringLiteral("This field is required"));
    // The language is an argument, so both wordings can be checked without switching the
    // application's language.
    EXPECT_EQ(ChangePasswordState::newPasswordError(QStringLiteral("abc"), QStringLiteral("ar")),
              QStringLiteral("يجب أن تتراوح كلمة المرور بين 8 و12 حرفًا."));
    EXPECT_EQ(ChangePasswordState::currentPasswordError({}, QStringLiteral("ar")),
              QStringLiteral("هذا الحقل مطلوب"));
}

// Fixes the order of the checks on the repeated password: empty first, then length, then equality.
// "newpass124" has 10 characters and differs from "newpass123" only in its last digit, so it
// passes the length rule and is reported as a mismatch.
TEST(ChangePasswordRules, ReEntryMustMatchOnlyOnceItsLengthIsRight) {
    const QString fresh = QStringLiteral("newpass123");
    EXPECT_EQ(
        ChangePasswordState::repeatedPasswordError(QStringLiteral("newpass124"), fresh, QStringLiteral("en")),
        QStringLiteral("Password does not match"));
    // "abcde" is both too short and different; the length message has to win.
    EXPECT_EQ(
        ChangePasswordState::repeatedPasswordError(QStringLiteral("abcde"), fresh, QStringLiteral("en")),
        QStringLiteral("Password length should be 8 to 12 characters."));
    EXPECT_EQ(ChangePasswordState::repeatedPasswordError({}, fresh, QStringLiteral("en")),
              QStringLiteral("This field is required"));
    EXPECT_TRUE(ChangePasswordState::repeatedPasswordError(fresh, fresh, QStringLiteral("en")).isEmpty());
    EXPECT_EQ(
        ChangePasswordState::repeatedPasswordError(QStringLiteral("newpass124"), fresh, QStringLiteral("ar")),
        QStringLiteral("كلمة المرور غير متطابقة"));
}

// ---- Change password against the back end ---------------------------------------------------------

TEST_F(PasswordFormsTest, AChangeSendsBothPasswordsAsTypedClosesAndReplacesTheRememberedOne) {
    platform.secureStore().setPersistent(true);
    // The remembered password is planted directly and differs from the current password typed
    // below. The replacement at the end therefore cannot depend on the stored value matching what
    // the user typed.
    platform.secureStore().secrets().insert(QStringLiteral("USER_PASSWORD"), QStringLiteral("old pass 1"));
    backend.respondJson("POST", QStringLiteral("/api/change-password"), 200,
                        R"({"status":true,"message":"Password changed successfully"})");
    ChangePasswordState state(changeCollaborators());
    // A current password longer than 12 characters is accepted; the new one equal to it is the back
    // end's to judge.
    fill(state, QStringLiteral("old pass 1 but long"), QStringLiteral(" new pass 1"),
         QStringLiteral(" new pass 1"));

    // The current password typed has 19 characters, and the new one has 11 with its leading blank,
    // so both pass their rules. The blank also shows up any trimming on the way to the request or
    // the store.
    const auto outcome = run(state.submit());

    // Two levels of result: ok() says that the task itself ended without an error, while the value
    // says what became of the change. A refused change is still ok() and carries the value failed.
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(*outcome.value, ChangePasswordState::Outcome::changed);
    const auto sent = backend.requestsTo("POST", u"/api/change-password");
    ASSERT_EQ(sent.size(), 1);
    // The body is parsed and not compared as text, so the order of its fields does not matter.
    const auto body = json_read::asObject(json_read::parse(sent.first().body.toStdString()));
    EXPECT_EQ(body.at("old_password").as_string(), "old pass 1 but long");
    EXPECT_EQ(body.at("new_password").as_string(), " new pass 1");
    EXPECT_EQ(lastToast(), QStringLiteral("Password changed successfully"));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(store().isLoading());
    EXPECT_EQ(platform.secureStore().secrets().value(QStringLiteral("USER_PASSWORD")),
              QStringLiteral(" new pass 1"));
    // Never in the preference file.
    for (const QString& key : platform.preferences().keys()) {
        // A key without a text value counts as empty text, which cannot equal the new password.
        EXPECT_NE(platform.preferences().getText(key).value_or(QString()), QStringLiteral(" new pass 1"))
            << qPrintable(key);
    }
}

// Differs from the previous test in that no password is stored beforehand. A successful change may
// replace a remembered password but must not start remembering one.
TEST_F(PasswordFormsTest, NoRememberedPasswordMeansNoneIsCreated) {
    platform.secureStore().setPersistent(true);
    backend.respondJson("POST", QStringLiteral("/api/change-password"), 200,
                        R"({"status":true,"message":"Done"})");
    ChangePasswordState state(changeCollaborators());
    fill(state, QStringLiteral("oldpass12"), QStringLiteral("newpass12"), QStringLiteral("newpass12"));
    ASSERT_TRUE(run(state.submit()).ok());
    EXPECT_FALSE(platform.secureStore().secrets().contains(QStringLiteral("USER_PASSWORD")));
}

// One state goes through three refusals. Each step makes just one condition fail, so the outcome
// tells which check stopped it.
TEST_F(PasswordFormsTest, InvalidFieldsTheDemoAccountAndABusyAppSendNothing) {
    backend.respondJson("POST", QStringLiteral("/api/change-password"), 200,
                        R"({"status":true,"message":"Done"})");
    ChangePasswordState state(changeCollaborators());
    // "short" has 5 characters, below the minimum of 8 for the current password; the other two
    // fields are valid.
    fill(state, QStringLiteral("short"), QStringLiteral("newpass12"), QStringLiteral("newpass12"));
    EXPECT_EQ(*run(state.submit()).value, ChangePasswordState::Outcome::invalid);

    fill(state, QStringLiteral("oldpass12"), QStringLiteral("newpass12"), QStringLiteral("newpass12"));
    // No request is running here. Only the store's loading flag is raised, which shows that the
    // state takes "busy" from the shared store and so also yields to work started elsewhere.
    store().setLoading(true);
    EXPECT_EQ(*run(state.submit()).value, ChangePasswordState::Outcome::busy);
    // Lowered again so that the next refusal comes from the tester flag alone.
    store().setLoading(false);

    ASSERT_TRUE(run(store().setTester(true)).ok());
    EXPECT_EQ(*run(state.submit()).value, ChangePasswordState::Outcome::demoAccount);
    EXPECT_EQ(lastToast(), QStringLiteral("Demo user cannot be granted for this action"));

    // Looked at once for all three attempts. A success answer is scripted above, so a request that
    // slipped through would find an answer waiting and could close the page, which the counter
    // check below would also show.
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/change-password").isEmpty());
    EXPECT_EQ(closed, 0);
}

struct Failure {
    const char* name;
    // Sets the answer for the path; it runs just before the submit it is meant for.
    std::function<void(LoopbackServer&)> script;
};

TEST_F(PasswordFormsTest, EveryFailureShowsItsMessageKeepsTheFieldsAndAllowsAnotherTry) {
    const QList<Failure> failures = {
        {"refused current password",
         [](LoopbackServer& server) {
             server.respondJson("POST", QStringLiteral("/api/change-password"), 400,
                                R"({"status":false,"message":"Old password is incorrect"})");
         }},
        {"status false with 200",
         [](LoopbackServer& server) {
             // An HTTP 200 is not enough for success: the status field in the body decides.
             server.respondJson("POST", QStringLiteral("/api/change-password"), 200,
                                R"({"status":false,"message":"Not changed"})");
         }},
        {"server error",
         [](LoopbackServer& server) {
             // The body is HTML, so there is no message to take from it and the toast needs a text
             // from somewhere else.
             server.respond("POST", QStringLiteral("/api/change-password"), 503,
                            QByteArray("<html>down</html>"));
         }},
        {"malformed answer",
         [](LoopbackServer& server) {
             // A good status code with a body that cannot be parsed must count as a failure too.
             server.respond("POST", QStringLiteral("/api/change-password"),
                            ScriptedResponse::text(200, "{not json"));
         }},
        {"broken connection",
         [](LoopbackServer& server) {
             server.respond("POST", QStringLiteral("/api/change-password"),
                            ScriptedResponse::dropConnection());
         }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Cleared on each pass so that exactly one toast per failure can be required. The close
        // counter is left alone and has to stay at 0 through all the passes.
        toasts.clear();
        failure.script(backend);
        ChangePasswordState state(changeCollaborators());
        fill(state, QStringLiteral("oldpass12"), QStringLiteral("newpass12"), QStringLiteral("newpass12"));
        const auto outcome = run(state.submit());
        // The failure is dealt with inside submit() and comes back as a value, so the task itself
        // must still end well, even when the connection breaks.
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(*outcome.value, ChangePasswordState::Outcome::failed);
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts.first().kind, ToastKind::error);
        // The wording depends on the failure, so only the presence of a readable text is required
        // here.
        EXPECT_FALSE(toasts.first().text.trimmed().isEmpty());
        // A flag left up would turn the next pass into a busy outcome.
        EXPECT_FALSE(store().isLoading());
        EXPECT_EQ(closed, 0);
        // Empty fields are invalid, so a state that is still valid cannot have cleared them after
        // the failure.
        EXPECT_TRUE(state.isValid()) << "the fields stay as typed";
    }
    EXPECT_EQ(toasts.size(), 1);

    // The back end's own refusal text reaches the user unchanged; then a retry succeeds.
    backend.respondJson("POST", QStringLiteral("/api/change-password"), 422,
                        R"({"status":false,"message":"Old password is incorrect"})");
    ChangePasswordState state(changeCollaborators());
    fill(state, QStringLiteral("oldpass12"), QStringLiteral("newpass12"), QStringLiteral("newpass12"));
    ASSERT_EQ(*run(state.submit()).value, ChangePasswordState::Outcome::failed);
    EXPECT_EQ(lastToast(), QStringLiteral("Old password is incorrect"));
    backend.respondJson("POST", QStringLiteral("/api/change-password"), 200,
                        R"({"status":true,"message":"Done"})");
    // The same state is submitted again without refilling it, so the retry works with the values
    // kept from the failed attempt.
    EXPECT_EQ(*run(state.submit()).value, ChangePasswordState::Outcome::changed);
    EXPECT_EQ(closed, 1);
}

TEST_F(PasswordFormsTest, ADeadBackEndAndATimeOutEachEndInTheirMessage) {
    ChangePasswordState state(changeCollaborators());
    fill(state, QStringLiteral("oldpass12"), QStringLiteral("newpass12"), QStringLiteral("newpass12"));

    // The answer is held back for 60 s, twice as long as the clock is moved below, so the attempt
    // must end by the time limit and not by this answer.
    backend.respond("POST", QStringLiteral("/api/change-password"),
                    ScriptedResponse::json(200, "{}").withDelay(60s));
    // Running the submit to its end would block here. The shared outcome lets it go on in the
    // background while the test moves the clock.
    auto slow = std::make_shared<SharedOutcome<ChangePasswordState::Outcome>>();
    SharedOutcome<ChangePasswordState::Outcome>::settleFrom(slow, state.submit());
    // The clock is moved only once the request has arrived, so that the attempt is truly under way
    // when the time jumps.
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_TRUE(store().isLoading());
    // Moves the test's clock and does not wait 30 real seconds.
    clock.advance(30s);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return slow->isSettled(); }));
    EXPECT_EQ(slow->settledValue(), ChangePasswordState::Outcome::failed);
    EXPECT_FALSE(store().isLoading());
    const QString timeoutMessage = lastToast();
    EXPECT_FALSE(timeoutMessage.isEmpty());

    // With the server stopped there is nothing to connect to. The same state is used again, which
    // also shows that the time-out left it able to submit.
    backend.stop();
    EXPECT_EQ(*run(state.submit()).value, ChangePasswordState::Outcome::failed);
    EXPECT_FALSE(lastToast().isEmpty());
    EXPECT_FALSE(store().isLoading());
    EXPECT_EQ(closed, 0);
}

// ---- Forgotten password ---------------------------------------------------------------------------

TEST_F(PasswordFormsTest, TheResetRequestSendsTheTextAsTypedAndClosesOnTheAnswer) {
    backend.respondJson("POST", QStringLiteral("/api/forgot-password"), 200,
                        R"({"status":true,"message":"Reset link sent to your email"})");
    ForgotPasswordState state(forgotCollaborators());
    EXPECT_EQ(ForgotPasswordState::emailError({}, QStringLiteral("en")),
              QStringLiteral("This field is required"));
    // The state starts with an empty address, so this submit is refused. The close counter of 2
    // further down shows that it closed nothing.
    EXPECT_EQ(*run(state.submit()).value, ForgotPasswordState::Outcome::invalid);

    // Blanks pass; a demo address in another letter case is not the demo address.
    for (const QString& typed : {QStringLiteral("   "), QStringLiteral("Demo@Zelto.test")}) {
        // Three blanks are not empty and are sent as they are. The one answer scripted above
        // serves both rounds.
        state.setEmail(typed);
        EXPECT_EQ(*run(state.submit()).value, ForgotPasswordState::Outcome::sent);
        const auto body = json_read::asObject(json_read::parse(backend.lastRequest().body.toStdString()));
        EXPECT_EQ(QString::fromStdString(std::string(body.at("email").as_string())), typed);
        // The address is the only field in the request.
        EXPECT_EQ(body.size(), 1U);
    }
    EXPECT_EQ(lastToast(), QStringLiteral("Reset link sent to your email"));
    // One close for each of the two requests that were sent.
    EXPECT_EQ(closed, 2);

    state.setEmail(QStringLiteral("demo@zelto.test"));
    // Two requests are already logged, so the check compares the count before and after instead of
    // expecting an empty log.
    const auto before = backend.requestCount();
    EXPECT_EQ(*run(state.submit()).value, ForgotPasswordState::Outcome::demoAccount);
    EXPECT_EQ(backend.requestCount(), before);
    EXPECT_EQ(lastToast(), QStringLiteral("Demo user cannot be granted for this action"));
}

TEST_F(PasswordFormsTest, AFailedResetKeepsTheDialogOpenAndASecondPressWhileBusyIsIgnored) {
    // The delay keeps the first request open while the second press is made; with an immediate
    // answer the busy outcome would depend on timing.
    backend.respond(
        "POST", QStringLiteral("/api/forgot-password"),
        ScriptedResponse::json(422, R"({"status":false,"message":"We can't find a user"})").withDelay(50ms));
    ForgotPasswordState state(forgotCollaborators());
    state.setEmail(QStringLiteral("nobody@zelto.test"));
    auto first = std::make_shared<SharedOutcome<ForgotPasswordState::Outcome>>();
    SharedOutcome<ForgotPasswordState::Outcome>::settleFrom(first, state.submit());
    // This press comes back as busy while the first one is still waiting for its answer. The
    // single logged request at the end confirms that it sent nothing.
    EXPECT_EQ(*run(state.submit()).value, ForgotPasswordState::Outcome::busy);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return first->isSettled(); }));
    EXPECT_EQ(first->settledValue(), ForgotPasswordState::Outcome::failed);
    EXPECT_EQ(lastToast(), QStringLiteral("We can't find a user"));
    EXPECT_EQ(state.email(), QStringLiteral("nobody@zelto.test"));
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(store().isLoading());
    EXPECT_EQ(backend.requestsTo("POST", u"/api/forgot-password").size(), 1);
}

// The state is destroyed between sending and the answer. Whatever runs after the answer therefore
// cannot rely on the state's own members.
TEST_F(PasswordFormsTest, ClosingTheDialogDuringTheRequestStillClearsTheBusyFlagAndToasts) {
    backend.respond("POST", QStringLiteral("/api/forgot-password"),
                    ScriptedResponse::json(200, R"({"status":true,"message":"Sent"})").withDelay(50ms));
    // Held by pointer so the test can destroy it at a chosen moment.
    auto state = std::make_unique<ForgotPasswordState>(forgotCollaborators());
    state->setEmail(QStringLiteral("a@zelto.test"));
    // Lives outside the state, so the result can still be read once the state is gone.
    auto outcome = std::make_shared<SharedOutcome<ForgotPasswordState::Outcome>>();
    SharedOutcome<ForgotPasswordState::Outcome>::settleFrom(outcome, state->submit());
    // The event loop has not run since the submit, so the answer cannot have been handled yet.
    state.reset();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }));
    EXPECT_EQ(lastToast(), QStringLiteral("Sent"));
    // The message still reaches the user, but the close callback is not called: the dialog is
    // already gone, and a second close could hit whatever is open by then.
    EXPECT_EQ(closed, 0) << "nothing further is closed";
    // The flag is shared through the store, so leaving it up would make later submits end as busy.
    EXPECT_FALSE(store().isLoading());
}

// ---- The pages -----------------------------------------------------------------------------------

TEST_F(PasswordFormsTest, ThePasswordPageShowsTheRulesAndSendsWhatWasTyped) {
    backend.respondJson("POST", QStringLiteral("/api/change-password"), 200,
                        R"({"status":true,"message":"Done"})");
    ChangePasswordScreen page(changeCollaborators());
    page.resize(900, 700);
    page.show();
    // Every field is held to its rule from the start, before anything is typed.
    for (GlassTextField* field : {page.currentField(), page.newField(), page.repeatField()}) {
        EXPECT_EQ(field->error(), QStringLiteral("This field is required"));
    }
    // Setting the text is enough to renew the error; no focus change or press is needed.
    page.currentField()->lineEdit()->setText(QStringLiteral("short"));
    page.newField()->lineEdit()->setText(QStringLiteral("newpass12"));
    page.repeatField()->lineEdit()->setText(QStringLiteral("newpass13"));
    EXPECT_EQ(page.currentField()->error(),
              QStringLiteral("Password length should be at least 8 characters."));
    EXPECT_EQ(page.repeatField()->error(), QStringLiteral("Password does not match"));
    EXPECT_EQ(page.currentField()->lineEdit()->echoMode(), QLineEdit::Password);
    page.confirmButton()->activate();
    // Gives a request sent by mistake time to arrive before the log is found empty.
    QTest::qWait(20);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/change-password").isEmpty());

    page.currentField()->lineEdit()->setText(QStringLiteral("oldpass12"));
    // Correcting the repeated password makes it equal to the new one, which clears the mismatch
    // before the second press.
    page.repeatField()->lineEdit()->setText(QStringLiteral("newpass12"));
    EXPECT_TRUE(page.repeatField()->error().isEmpty());
    page.confirmButton()->activate();
    // The close callback only counts, so the page is still there afterwards and its loader can be
    // checked.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return closed == 1; }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/change-password").size(), 1);
    EXPECT_FALSE(page.loader()->isVisible());
}

TEST_F(PasswordFormsTest, EachPasswordFieldShowsAndHidesItsTextWithItsEye) {
    ChangePasswordScreen page(changeCollaborators());
    page.resize(900, 700);
    page.show();
    // Lets the layout settle, because visibility, margins and widths are read below.
    QApplication::processEvents();
    for (GlassTextField* field : {page.currentField(), page.newField(), page.repeatField()}) {
        auto* eye = qobject_cast<TapControl*>(field->revealToggle());
        ASSERT_NE(eye, nullptr);
        EXPECT_TRUE(eye->isVisible());
        // The name tells what the next press will do, not the present state: "Show" while the text
        // is hidden, "Hide" while it is readable.
        EXPECT_EQ(eye->accessibleName(), QStringLiteral("Show"));
        eye->activate();
        EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(eye->accessibleName(), QStringLiteral("Hide"));
        eye->activate();
        EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
        // The typed text stops short of the eye.
        EXPECT_GE(field->lineEdit()->textMargins().right(), eye->width());
    }
}

TEST_F(PasswordFormsTest, TheResetFormScrollsInAShortWindowAndIsAsTallAsItsColumnElse) {
    ForgotPasswordForm form(forgotCollaborators());
    form.resize(420, 160);
    form.show();
    // The scroll range is worked out during layout, so pending events must run before it is read;
    // the same goes after the second resize.
    QCoreApplication::processEvents();
    auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("forgot_password_scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "a short window scrolls the column";
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(form.resetButton()->isVisible());
    // Unconstrained, the pane asks for the whole column: nothing to scroll.
    form.resize(420, form.sizeHint().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(PasswordFormsTest, APressOutsideTheResetCardClosesItsDialogAndOneOnTheCardDoesNot) {
    QWidget window;
    window.resize(1280, 720);
    window.show();
    // Goes through the function that opens the real dialog, so the fixture's callbacks and counter
    // play no part here.
    forgot_password::show(&window);
    QTest::qWait(200);
    // A closing dialog may be deleted, in which case this pointer turns null instead of dangling.
    QPointer<ZeltoLiquidDialog> dialog = window.findChild<ZeltoLiquidDialog*>();
    ASSERT_NE(dialog, nullptr);
    auto* form = dialog->findChild<ForgotPasswordForm*>();
    ASSERT_NE(form, nullptr);
    // The click is sent to the dialog, so the point 10 by 10 inside the form is first converted to
    // the dialog's coordinates.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, form->mapTo(dialog, QPoint(10, 10)));
    EXPECT_TRUE(dialog && dialog->isVisible());
    // A point near the dialog's top left corner, outside the card.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
    // Deleted and merely hidden both count as closed.
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST_F(PasswordFormsTest, TheResetFormShowsTheLoaderWhileItsRequestRuns) {
    backend.respond("POST", QStringLiteral("/api/forgot-password"),
                    ScriptedResponse::json(200, R"({"status":true,"message":"Sent"})").withDelay(80ms));
    ForgotPasswordForm form(forgotCollaborators());
    form.resize(420, 420);
    form.show();
    // The first press is made with an empty address and must lead to the field's error and no
    // request.
    form.resetButton()->button()->activate();
    EXPECT_EQ(form.emailField()->error(), QStringLiteral("This field is required"));
    QTest::qWait(10);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/forgot-password").isEmpty());

    form.emailField()->lineEdit()->setText(QStringLiteral("layla@alwaha.example"));
    // The Return key in the field has to submit just as the button does.
    QTest::keyClick(form.emailField()->lineEdit(), Qt::Key_Return);
    // The loader is looked at once the request has arrived; the 80 ms delay keeps the answer away
    // meanwhile.
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_TRUE(form.loader()->isVisible());
    // The loader takes the button's place, so there is nothing to press a second time.
    EXPECT_FALSE(form.resetButton()->isVisible());
    ASSERT_TRUE(network_tests::pumpUntil([&] { return closed == 1; }));
    EXPECT_FALSE(form.loader()->isVisible());
    EXPECT_EQ(lastToast(), QStringLiteral("Sent"));
}

}  // namespace
