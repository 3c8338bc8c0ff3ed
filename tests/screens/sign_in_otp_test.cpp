// The one-time-code sign-in: targets and bodies, readiness, reuse of a held code, the 60 s countdown,
// verification outcomes and bad answers, against the loopback back end and the hand-driven clock.
#include "sign_in_support.h"

#include "store/app_store.h"

using namespace sign_in_tests;
using Mode = SignInState::Mode;

namespace {

// Adds nothing to SignInFixture but its own suite name. The tests read what happened from the
// fixture's lists and counters (shown, routes, handOffs, leaves, confirmations), which keep
// growing within a test unless a case clears them.
class SignInOtp : public SignInFixture {};

// Each row gets a new state from makeState(), so no challenge or countdown from the row before can
// turn the start into a reuse. The posted body is then read back from the back end.
TEST_F(SignInOtp, CodeTargetsAndBodiesFollowModeCountryAndInput) {
    struct Case {
        Mode mode;
        const char* iso;
        QString input;
        std::string to, type, channel, delivery;
    };
    // The target is the country's dial code followed by the typed digits. "50 123-45 67" loses its
    // space and dash and gives +971501234567, while "0501234567" gives +971 followed by all ten
    // digits. The e-mail is trimmed and lower-cased. Its row expects "<absent>" because an e-mail
    // start carries no delivery field.
    const Case cases[] = {
        {Mode::phone, "AE", QStringLiteral("501234567"), "+971501234567", "phone", "sms", "both"},
        {Mode::phone, "AE", QStringLiteral("0501234567"), "+9710501234567", "phone", "sms",
         "both"},  // zero kept
        {Mode::phone, "AE", QStringLiteral("50 123-45 67"), "+971501234567", "phone", "sms", "both"},
        {Mode::phone, "IN", QStringLiteral("8123456789"), "+918123456789", "phone", "sms", "both"},
        {Mode::email, "AE", QStringLiteral("  Layla@AlWaha.Example "), "layla@alwaha.example", "email",
         "email", "<absent>"},
    };
    for (const Case& c : cases) {
        makeState();
        state->setModeIndex(static_cast<int>(c.mode));
        state->setCountry(phone_countries::byIsoCode(QString::fromLatin1(c.iso)));
        if (c.mode == Mode::phone) {
            state->setPhoneText(c.input);
        } else {
            state->setEmailText(c.input);
        }
        // Answers the start request with a challenge and runs it to the end, so the body, the code
        // step and the busy flag can be checked right after it.
        startWithChallenge();
        const boost::json::object body = lastBody("/api/auth/otp/start");
        EXPECT_EQ(text(body, "to"), c.to) << c.input.toStdString();
        EXPECT_EQ(text(body, "type"), c.type);
        EXPECT_EQ(text(body, "channel"), c.channel);
        EXPECT_EQ(text(body, "delivery"), c.delivery);
        EXPECT_TRUE(state->codeStepShown());
        EXPECT_FALSE(store().isLoading());
    }
}

// Two gates are tested apart. Readiness decides whether the button and the keyboard submit work at
// all; startOtp() then checks the input again and may still refuse it with a toast.
TEST_F(SignInOtp, ReadinessGatesTheButtonAndTheKeyboardSubmit) {
    struct Case {
        Mode mode;
        QString input;
        bool ready;
        bool sends;  // pressing the button anyway
        QString toast;
    };
    // Five digits are not ready and six are. Three spaces count as no e-mail, so that row is not
    // ready. "layla.alwaha" is ready because it is not blank, yet nothing is sent for it; "a@b"
    // passes both gates.
    const Case cases[] = {
        {Mode::phone, QStringLiteral("12345"), false, false, {}},
        {Mode::phone, QStringLiteral("123456"), true, true, {}},
        {Mode::email, QStringLiteral("   "), false, false, QStringLiteral("Email Address")},
        {Mode::email, QStringLiteral("layla.alwaha"), true, false,
         QStringLiteral("Email Address")},  // no at sign
        {Mode::email, QStringLiteral("a@b"), true, true, {}},
    };
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"challenge_id":"c"})");
    for (const Case& c : cases) {
        makeState();
        // The toasts and the recorded requests outlive makeState(), so both are emptied here.
        // Otherwise a toast or request of an earlier row would satisfy the checks of this one.
        shown.clear();
        backend.clearRequests();
        state->setModeIndex(static_cast<int>(c.mode));
        c.mode == Mode::phone ? state->setPhoneText(c.input) : state->setEmailText(c.input);
        EXPECT_EQ(state->inputReady(), c.ready) << c.input.toStdString();
        EXPECT_EQ(state->entryActionEnabled(), c.ready) << c.input.toStdString();
        state->submitContact();  // the keyboard's "go": inert unless ready
        if (c.ready) {
            // submitContact() hands back nothing to run, so a request it started is followed
            // through the store's busy flag. For "layla.alwaha" nothing is sent, and the wait ends
            // as soon as the flag is down.
            ASSERT_TRUE(network_tests::pumpUntil([this] { return !store().isLoading(); }));
        } else {
            // With nothing expected to start there is no condition to wait for. A few milliseconds
            // of event loop let a request sent by mistake show up in the count below.
            QTest::qWait(5);
        }
        // Calling startOtp() directly goes past the readiness gate and reaches its own check,
        // which is where the "Email Address" toast of the blank row comes from.
        if (!c.ready && c.mode == Mode::email) {
            run(state->startOtp());  // pressing the button anyway
        }
        EXPECT_EQ(sentTo("/api/auth/otp/start") > 0, c.sends) << c.input.toStdString();
        if (!c.toast.isEmpty()) {
            // This has to be an ASSERT: shown.back() below is undefined on an empty list.
            ASSERT_FALSE(shown.empty()) << c.input.toStdString();
            EXPECT_EQ(lastToast(), c.toast);
            EXPECT_EQ(shown.back().type, AppToastType::error);
        }
    }
}

TEST_F(SignInOtp, CountdownTextsAndTheLiveCountdown) {
    // Minutes and seconds are both padded to two digits: 125 is 2 * 60 + 5 and gives "02:05". The
    // trailing underscore in shown_ keeps the name from hiding the fixture's shown list.
    for (const auto& [seconds, shown_] :
         {std::pair{60, "01:00"}, std::pair{59, "00:59"}, std::pair{9, "00:09"}, std::pair{0, "00:00"},
          std::pair{125, "02:05"}}) {
        EXPECT_EQ(SignInState::formatCountdown(seconds), QString::fromLatin1(shown_)) << seconds;
    }
    state->setPhoneText(QStringLiteral("501234567"));
    startWithChallenge("first");
    EXPECT_EQ(state->resendLabel(), QStringLiteral("Resend in 01:00"));
    EXPECT_EQ(state->codeNote(), QStringLiteral("For your security, another code can be sent in 01:00."));
    // Time moves only when the test advances the clock, so one second takes the countdown from 60
    // to exactly 59 however slowly the test runs.
    clock.advance(1s);
    EXPECT_EQ(state->resendLabel(), QStringLiteral("Resend in 00:59"));

    // Pressing start while counting only says how long to wait.
    run(state->startOtp());
    EXPECT_EQ(lastToast(), QStringLiteral("Please wait 00:59 before requesting another code."));
    // Still the one request made by startWithChallenge("first"); the refused press never reached
    // the back end.
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 1);

    // 1 s and 58 s make 59 s, which leaves one second. Checking here and again one second later
    // pins the limit from both sides.
    clock.advance(58s);
    EXPECT_EQ(state->resendSeconds(), 1);
    EXPECT_FALSE(state->canResend());
    clock.advance(1s);
    EXPECT_TRUE(state->canResend()) << "resend opens exactly 60 s after the code was sent";
    EXPECT_EQ(state->resendLabel(), QStringLiteral("Resend code"));
    EXPECT_EQ(state->codeNote(),
              QStringLiteral("Check SMS or WhatsApp. You can request a new code when the countdown ends."));

    // With the countdown over, the same input is no longer answered from the held code. A second
    // request goes out, its challenge replaces the first, and the countdown begins again at 60.
    startWithChallenge("second");
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 2);
    EXPECT_EQ(state->challengeId(), QStringLiteral("second"));
    EXPECT_EQ(state->resendSeconds(), 60);
}

// HTTP 200 with "status":true is not enough. Without a challenge id a later verification would
// have nothing to refer to, so the start counts as failed and the user stays on the entry step.
TEST_F(SignInOtp, ASuccessWithoutAChallengeIdIsAFailureAndKeepsTheEntryStep) {
    // An empty id and a missing one are treated alike. The toast is the answer's message when it
    // has one and the general text when it has none.
    for (const auto& [answer, toast] :
         {std::pair{R"({"status":true,"challenge_id":"","message":"Rate limited"})", "Rate limited"},
          std::pair{R"({"status":true})", "Something Went Wrong"}}) {
        makeState();
        state->setPhoneText(QStringLiteral("501234567"));
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200, answer);
        run(state->startOtp());
        EXPECT_FALSE(state->codeStepShown());
        EXPECT_FALSE(state->hasChallenge());
        EXPECT_EQ(lastToast(), QString::fromUtf8(toast));
        EXPECT_EQ(shown.back().type, AppToastType::error);
    }
}

TEST_F(SignInOtp, BadAnswersKeepTheFormAndAllowAnotherTry) {
    struct Case {
        const char* what;
        // A function rather than a ready answer, because one row stops the server instead of
        // registering a reply.
        std::function<void()> arrange;
        // Left empty where the wording is not fixed; such a row still has to show some error text.
        QString toast;
    };
    const Case cases[] = {
        {"malformed JSON",
         [this] { backend.respond("POST", QStringLiteral("/api/auth/otp/start"), 200, "{not json"); },
         {}},
        {"server error",
         [this] { backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 500, "{}"); },
         {}},
        {"refused",
         [this] {
             backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 422,
                                 R"({"message":"The to field must be a valid phone number."})");
         },
         QStringLiteral("The to field must be a valid phone number.")},
        {"dead back end", [this] { backend.stop(); }, {}},
    };
    for (const Case& c : cases) {
        makeState();
        shown.clear();
        state->setPhoneText(QStringLiteral("501234567"));
        c.arrange();
        run(state->startOtp());
        // A busy flag left up after a failure would block further starts, so it must come down on
        // the error paths too, including the one where no answer arrives.
        EXPECT_FALSE(store().isLoading()) << c.what;
        EXPECT_FALSE(state->codeStepShown()) << c.what;
        EXPECT_EQ(state->phoneText(), QStringLiteral("501234567")) << c.what;
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_EQ(shown.back().type, AppToastType::error) << c.what;
        EXPECT_FALSE(shown.back().text.isEmpty()) << c.what;
        // Keeps the raw text of a caught exception out of what the user reads.
        EXPECT_FALSE(shown.back().text.contains(QStringLiteral("Exception"))) << c.what;
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(shown.back().text, c.toast) << c.what;
        }
        EXPECT_TRUE(state->entryActionEnabled()) << c.what << ": another try is possible";
        // The last row stopped the server. It is started again here so that the successful try
        // after the loop has something to talk to.
        if (!backend.isRunning()) {
            backend.start(backend.port());
        }
    }
    // Another try now succeeds.
    startWithChallenge();
    // The state is still the one of the last failed row with its number in place, so this shows
    // that a retry needs no new typing.
    EXPECT_TRUE(state->codeStepShown());
}

TEST_F(SignInOtp, AHeldCodeIsReusedForTheSameInputAfterGoingBack) {
    state->setModeIndex(static_cast<int>(Mode::email));
    state->setEmailText(QStringLiteral("layla@alwaha.example"));
    startWithChallenge();
    ASSERT_TRUE(state->shouldInterceptBack());

    // confirmAnswer is the reply the fixture gives to the "leave?" question, and confirmations
    // counts how often it was asked. "No" comes first because it leaves the code step up, so the
    // second back() has something to ask about.
    confirmAnswer = false;
    run(state->back());
    EXPECT_TRUE(state->codeStepShown()) << "\"No\" stays on the code step";
    confirmAnswer = true;
    run(state->back());
    EXPECT_FALSE(state->codeStepShown());
    EXPECT_EQ(confirmations, 2);
    EXPECT_EQ(state->emailText(), QStringLiteral("layla@alwaha.example"));
    // The label changes because the text in the field matches the one the held code was sent for.
    EXPECT_EQ(state->entryPrimaryLabel(), QStringLiteral("Continue verification"));

    // The countdown keeps running on the entry step: 60 s less these 10 s gives the 00:50 in the
    // toast.
    clock.advance(10s);
    run(state->startOtp());
    EXPECT_TRUE(state->codeStepShown());
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 1) << "no second code for the same input";
    EXPECT_EQ(lastToast(), QStringLiteral("Enter the code we already sent. You can resend after 00:50."));

    // Typed with capitals the label does not recognise it, the start does.
    state->hideCodeStep();
    state->setEmailText(QStringLiteral("Layla@AlWaha.example"));
    EXPECT_EQ(state->entryPrimaryLabel(), QStringLiteral("Next"));
    run(state->startOtp());
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 1);
    EXPECT_TRUE(state->codeStepShown());

    // Going back from the entry step with a held code asks before leaving.
    state->hideCodeStep();
    state->setEmailText(QStringLiteral("layla@alwaha.example"));
    // confirmAnswer is still true, so this asks once and leaves. The total of 3 confirmations also
    // shows that the two hideCodeStep() calls above asked nothing.
    run(state->back());
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(confirmations, 3);
}

// resetOtpFlow() is what the "Change" action does: it drops the challenge and the countdown but
// not the typed number. hideCodeStep() and a mode switch leave all three alone.
TEST_F(SignInOtp, ChangeForgetsTheCodeAndModeSwitchesKeepIt) {
    state->setPhoneText(QStringLiteral("501234567"));
    startWithChallenge();
    state->hideCodeStep();
    state->setModeIndex(static_cast<int>(Mode::password));
    state->setModeIndex(static_cast<int>(Mode::phone));
    EXPECT_TRUE(state->hasReusableChallengeForInput()) << "switching tabs keeps the held code";

    // Returning to the code step by way of a reused challenge makes no request, hence the count of
    // 1.
    run(state->startOtp());
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 1);
    state->resetOtpFlow();
    EXPECT_FALSE(state->hasChallenge());
    // The countdown has to end together with the challenge, so that nothing holds back the new
    // code requested below.
    EXPECT_EQ(state->resendSeconds(), 0);
    EXPECT_EQ(state->phoneText(), QStringLiteral("501234567"));
    startWithChallenge("fresh");
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 2) << "after Change the same input sends a new code at once";

    // Without a code pending, back leaves without asking.
    state->resetOtpFlow();
    run(state->back());
    EXPECT_EQ(leaves, 1);
    // Zero over the whole test, so neither hiding the code step nor switching modes asked anything
    // either.
    EXPECT_EQ(confirmations, 0);
}

// One state goes through the outcomes in order, from refusals to success. The later steps use the
// code and challenge that the earlier ones must have left in place, so their order matters.
TEST_F(SignInOtp, VerificationOutcomes) {
    state->setPhoneText(QStringLiteral("501234567"));
    startWithChallenge("ch-9");

    // Characters other than digits are dropped on entry: "12a45" becomes "1245", four digits,
    // which is short of the six that verification needs.
    state->setCodeText(QStringLiteral("12a45"));
    EXPECT_EQ(state->codeText(), QStringLiteral("1245"));
    EXPECT_FALSE(state->verifyEnabled());
    // Called although the button is disabled, to show that verifyOtp() checks the length itself
    // and sends nothing.
    run(state->verifyOtp());
    EXPECT_EQ(lastToast(), QStringLiteral("Enter the 6-digit code"));
    EXPECT_EQ(sentTo("/api/auth/otp/verify"), 0);

    // A wrong code keeps step, code and challenge.
    state->setCodeText(QStringLiteral("111111"));
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 422,
                        R"({"message":"The code you entered is incorrect."})");
    run(state->verifyOtp());
    EXPECT_EQ(lastToast(), QStringLiteral("The code you entered is incorrect."));
    EXPECT_TRUE(state->codeStepShown());
    EXPECT_EQ(state->codeText(), QStringLiteral("111111"));
    // The contact travels with the challenge id and the code, in the same international form that
    // the start request used.
    const boost::json::object body = lastBody("/api/auth/otp/verify");
    EXPECT_EQ(text(body, "challenge_id"), "ch-9");
    EXPECT_EQ(text(body, "code"), "111111");
    EXPECT_EQ(text(body, "to"), "+971501234567");

    // An inactive account is refused and nothing is stored.
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200, accountAnswer(0));
    // The code field still holds 111111, so nothing is typed again. The HTTP status is 200 this
    // time; the refusal comes from the account's status in the answer.
    run(state->verifyOtp());
    EXPECT_EQ(lastToast(), QStringLiteral("Your account is inactive. Please contact system administrator."));
    EXPECT_FALSE(store().isLoggedIn());
    EXPECT_TRUE(routes.empty());

    // A new contact goes to the profile form with the challenge kept.
    backend.respondJson(
        "POST", QStringLiteral("/api/auth/otp/verify"), 200,
        R"({"status":true,"requires_profile":true,"target_type":"phone","target":"+971501234567"})");
    // The answer names no challenge of its own, so the hand-off falls back to the pending "ch-9".
    run(state->verifyOtp());
    ASSERT_EQ(handOffs.size(), 1u);
    EXPECT_EQ(handOffs[0].signupChallengeId, QStringLiteral("ch-9"))
        << "the code's challenge when none is given";
    // The target +971501234567 is also handed over in two parts, dial code 971 and number
    // 501234567. The e-mail stays unset, not empty, since a phone was verified.
    EXPECT_EQ(handOffs[0].verifiedPhone, QStringLiteral("+971501234567"));
    EXPECT_EQ(handOffs[0].verifiedCountryCode, QStringLiteral("971"));
    EXPECT_EQ(handOffs[0].verifiedPhoneNumber, QStringLiteral("501234567"));
    EXPECT_FALSE(handOffs[0].verifiedEmail.has_value());
    EXPECT_TRUE(state->hasChallenge());
    EXPECT_TRUE(state->codeStepShown());
    EXPECT_EQ(lastToast(), QStringLiteral("Complete your profile to create your account."));
    EXPECT_EQ(shown.back().type, AppToastType::info);

    // An active account signs in and goes to the agent's workspace.
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200, accountAnswer(1));
    run(state->verifyOtp());
    // The route is waited for because it may be opened after verifyOtp() itself has finished.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return !routes.empty(); }));
    EXPECT_EQ(routes.back(), AppRoute::workspace);
    EXPECT_EQ(store().token(), QStringLiteral("tok-7"));
    EXPECT_TRUE(store().isLoggedIn());
    // The counter covers the whole test, so the refused, inactive and new-contact answers before
    // this one did not add to it.
    EXPECT_EQ(hostedChecks, 1);
    EXPECT_EQ(lastToast(), QStringLiteral("Your Account signed in successfully."));
    EXPECT_FALSE(store().isLoading());
}

TEST_F(SignInOtp, ClosingTheScreenStopsTheCountdownAndLateAnswersOnlyClearTheBusyFlag) {
    state->setPhoneText(QStringLiteral("501234567"));
    startWithChallenge();
    delete state.data();
    clock.advance(5s);  // no tick reaches a deleted state

    makeState();
    shown.clear();
    state->setPhoneText(QStringLiteral("501234567"));
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"challenge_id":"late"})");
    // startOtp() runs up to its first wait as soon as it is called, which is why the busy flag is
    // already up before run(). The state is therefore deleted while its request is under way.
    auto pending = state->startOtp();
    EXPECT_TRUE(store().isLoading());
    delete state.data();
    // The pending work outlives the state and must not touch it on resuming. The busy flag belongs
    // to the store, so it still has to be lowered here, or the application would stay busy after
    // the screen is gone.
    run(std::move(pending));
    EXPECT_FALSE(store().isLoading());
    EXPECT_TRUE(shown.empty()) << "nothing is shown for a screen that has gone";
}

TEST_F(SignInOtp, ASecondStartWhileOneRunsSendsNothing) {
    state->setPhoneText(QStringLiteral("501234567"));
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"challenge_id":"one"})");
    // Both calls are made before either is run to its end, so the second one begins while the
    // first is still unanswered.
    auto first = state->startOtp();
    auto second = state->startOtp();
    run(std::move(first));
    // The refused call still has to be run to its end, so that a request it might make is included
    // in the count.
    run(std::move(second));
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 1);
}

}  // namespace
