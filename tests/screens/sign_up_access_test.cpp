// The sign-up contact verification: readiness and start bodies, the account-exists road, the hand-off
// to the profile form, the sign-in of a known contact, the back confirmation, the countdown, and the page
// driven through its controls.
#include "sign_in_support.h"

#include "locale/app_language.h"
#include "screens/auth/contact_code_step_view.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/sign_up_access_screen.h"
#include "screens/auth/sign_up_access_state.h"
#include "store/app_store.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace sign_in_tests;
using ContactMode = SignUpAccessState::ContactMode;

namespace {

// Adds a sign-up state to the sign-in fixture and shares its recorders. The base still builds its
// own SignInState, which these tests leave alone. This destructor runs before the base's, so
// `access` goes while the recorders are still there.
class SignUpAccess : public SignInFixture {
protected:
    SignUpAccess() { makeAccess(); }
    ~SignUpAccess() override { delete access.data(); }

    void makeAccess() {
        // A second call replaces the state and so drops its input, challenge and countdown, while
        // everything recorded so far stays.
        delete access.data();
        SignUpAccessState::Collaborators c;
        c.confirmLeaveVerification = [this]() -> QCoro::Task<bool> { return answerConfirm(confirmAnswer, &confirmations); };
        c.leaveScreen = [this] { ++leaves; };
        c.openSignUp = [this](SignUpHandOff handOff) -> QCoro::Task<void> {
            handOffs.push_back(std::move(handOff));
            // The loading flag is sampled at the moment the form would open, because after the
            // flow has ended it could no longer be told whether the form opened under a busy
            // store.
            busyWhileFormOpen = store().isLoading();
            return closeForm();
        };
        c.openRoot = [this](AppRoute route) { routes.push_back(route); };
        c.startHostedUserCheck = [this] { ++hostedChecks; };
        access = new SignUpAccessState(std::move(c));
    }
    // The contact must already be typed into `access`. The answer is queued first, since running
    // the start sends the request.
    void startWith(const char* answer) {
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200, answer);
        run(access->startOtp());
    }
    // Used after startWith. The code is an arbitrary six digits: the queued answer alone decides
    // whether it counts as right.
    void verifyWith(const std::string& answer) {
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200, answer);
        access->setCodeText(QStringLiteral("246810"));
        run(access->verifyOtp());
    }

    QPointer<SignUpAccessState> access;
    // Starts as true, so a test expecting false fails if the form was never opened.
    bool busyWhileFormOpen = true;
};

TEST(SignUpAccessRules, EmailReadinessReadsFromTheFirstCharacter) {
    struct Case {
        const char* text;
        bool ready;
    };
    const Case cases[] = {
        {"sara@zelto.ae", true},         {"sara@mail.zelto.ae", true}, {"Sara.N+1@Zelto.AE", true},
        {"sara@zel-to.ae", false},       {"sara@zelto", false},        {"  sara@zelto.ae ", true},
        {"sara zelto@x.ae", false},      {"@zelto.ae", false},         {"sara@zelto.ae-junk after", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignUpAccessState::emailReady(QString::fromUtf8(c.text)), c.ready) << c.text;
    }
}

// A phone is ready from six digits: "50123" keeps the button off, "501234" turns it on.
TEST_F(SignUpAccess, StartBodiesNameThePurposeAndTheDeliveryOfAPhone) {
    access->setPhoneText(QStringLiteral("50123"));
    EXPECT_FALSE(access->entryActionEnabled()) << "5 digits";
    access->setPhoneText(QStringLiteral("501234"));
    EXPECT_TRUE(access->entryActionEnabled());
    EXPECT_EQ(access->entryPrimaryLabel(), QStringLiteral("Send code"));
    startWith(R"({"status":true,"challenge_id":"su-1"})");
    boost::json::object body = lastBody("/api/auth/otp/start");
    // The count pins the body to exactly the five fields checked below, so an extra one fails the
    // test.
    EXPECT_EQ(body.size(), 5u);
    EXPECT_EQ(text(body, "type"), "phone");
    // The country code is put in front of the digits as typed: "+971" and "501234".
    EXPECT_EQ(text(body, "to"), "+971501234");
    EXPECT_EQ(text(body, "channel"), "sms");
    EXPECT_EQ(text(body, "delivery"), "both");
    EXPECT_EQ(text(body, "purpose"), "signup");
    // The answer has no "message", so the toast falls back to the app's own text.
    EXPECT_EQ(lastToast(), QStringLiteral("Code sent"));
    EXPECT_EQ(shown.back().type, AppToastType::info);

    // A fresh state, so that the phone's challenge and its wait do not affect the e-mail start.
    makeAccess();
    // Index 1 is the e-mail mode; a new state starts in the phone mode, as used above.
    access->setModeIndex(1);
    access->setEmailText(QStringLiteral(" Sara@Zelto.AE "));
    startWith(R"({"status":true,"challenge_id":"su-2","message":""})");
    body = lastBody("/api/auth/otp/start");
    EXPECT_EQ(text(body, "type"), "email");
    EXPECT_EQ(text(body, "to"), "sara@zelto.ae") << "sent in small letters";
    EXPECT_EQ(text(body, "channel"), "email");
    // Only a phone has a choice of delivery, so the field is left out for an e-mail rather than
    // sent empty.
    EXPECT_EQ(text(body, "delivery"), "<absent>");
    EXPECT_EQ(text(body, "purpose"), "signup");
    // The subtitle shows the address trimmed but in the typed letters, while the request above
    // carried it in small letters.
    EXPECT_EQ(access->codeStepSubtitle(),
              QStringLiteral("We sent a 6-digit code to Sara@Zelto.AE. You will complete your info next."));
}

// One flag in the start's answer changes the toast, the subtitle and the verify label together.
// Resetting the flow must clear it, or the next contact would be told to sign in to an account it
// may not have.
TEST_F(SignUpAccess, AKnownContactIsToldAndChangeForgetsIt) {
    access->setModeIndex(1);
    access->setEmailText(QStringLiteral("layla@alwaha.example"));
    startWith(R"({"status":true,"challenge_id":"su-3","account_exists":true})");
    EXPECT_EQ(lastToast(), QStringLiteral("This contact already has an account. Code sent to sign in."));
    EXPECT_EQ(access->codeStepSubtitle(),
              QStringLiteral("This contact is already registered. Verify the code to sign in."));
    EXPECT_EQ(access->verifyLabel(), QStringLiteral("Verify & sign in"));
    access->resetOtpFlow();
    EXPECT_FALSE(access->accountExists());
    EXPECT_EQ(access->verifyLabel(), QStringLiteral("Verify & continue"));
    // "account_exists" that is not the boolean true counts as false.
    startWith(R"({"status":true,"challenge_id":"su-4","account_exists":"true"})");
    EXPECT_FALSE(access->accountExists());
}

TEST_F(SignUpAccess, ANewContactIsHandedToTheProfileFormWithoutAToast) {
    // The leading zero is kept on purpose of the check: the hand-off below carries
    // "+9710501234567", the country code followed by every typed digit.
    access->setPhoneText(QStringLiteral("0501234567"));
    startWith(R"({"status":true,"challenge_id":"su-5"})");
    // Drops the toast of the start, so the empty list below speaks only for the verification.
    shown.clear();
    verifyWith(R"({"status":true,"requires_profile":true,"signup_challenge_id":"signup-5","target_type":"phone"})");
    ASSERT_EQ(handOffs.size(), 1u);
    const SignUpHandOff& handOff = handOffs.front();
    // The verify answer's own sign-up challenge takes the place of "su-5" from the start.
    EXPECT_EQ(handOff.signupChallengeId, QStringLiteral("signup-5"));
    EXPECT_EQ(handOff.verifiedPhone.value_or(QString()), QStringLiteral("+9710501234567"));
    EXPECT_EQ(handOff.verifiedCountryCode.value_or(QString()), QStringLiteral("971"));
    EXPECT_EQ(handOff.verifiedPhoneNumber.value_or(QString()), QStringLiteral("0501234567"));
    EXPECT_FALSE(handOff.verifiedEmail.has_value());
    // Loading had ended before the form was opened, so the form does not come up under a busy
    // store.
    EXPECT_FALSE(busyWhileFormOpen);
    EXPECT_TRUE(shown.empty()) << "no toast after the form closes";
    // Closing the form brings the user back to the code step, not to the entry step.
    EXPECT_TRUE(access->codeStepShown());
    EXPECT_FALSE(store().isLoading());

    // An e-mail without a target in the answer: the address as typed, the start's challenge.
    makeAccess();
    access->setModeIndex(1);
    access->setEmailText(QStringLiteral(" New@Zelto.ae "));
    startWith(R"({"status":true,"challenge_id":"su-6"})");
    // This answer has neither "status" nor a sign-up challenge; "requires_profile" is enough to
    // lead to the form, and the hand-off falls back to "su-6".
    verifyWith(R"({"requires_profile":true,"target_type":"email"})");
    ASSERT_EQ(handOffs.size(), 2u);
    EXPECT_EQ(handOffs.back().signupChallengeId, QStringLiteral("su-6"));
    EXPECT_EQ(handOffs.back().verifiedEmail.value_or(QString()), QStringLiteral("New@Zelto.ae"));
    EXPECT_FALSE(handOffs.back().verifiedPhone.has_value());
}

// The user type picks the route. A "user" account is also signed in and its token stored, but it
// is sent to the sign-in route and gets no success toast.
TEST_F(SignUpAccess, AKnownAccountIsSignedInAndRoutedByItsUserType) {
    struct Case {
        const char* type;
        AppRoute route;
        bool successToast;
    };
    const Case cases[] = {
        {"provider", AppRoute::workspace, true},
        {"handyman", AppRoute::workspaceEmployee, true},
        {"user", AppRoute::signIn, false},
    };
    for (const Case& c : cases) {
        // Each round needs a new state, since the one before has finished its flow. Routes and
        // toasts are cleared by hand because makeAccess leaves them.
        makeAccess();
        routes.clear();
        shown.clear();
        access->setPhoneText(QStringLiteral("501234567"));
        startWith(R"({"status":true,"challenge_id":"su-7","account_exists":true})");
        // Cleared a second time to drop the toast about the existing account, leaving only what
        // the verification shows.
        shown.clear();
        verifyWith(accountAnswer(1, c.type));
        ASSERT_EQ(routes.size(), 1u) << c.type;
        EXPECT_EQ(routes.front(), c.route) << c.type;
        // Compares two booleans: for "user" the check holds with no toast or with a different one,
        // as long as it is not the success text.
        EXPECT_EQ(!shown.empty() && lastToast() == QStringLiteral("Your Account signed in successfully."), c.successToast)
            << c.type;
        EXPECT_FALSE(store().isLoading()) << c.type;
        EXPECT_EQ(store().token(), QStringLiteral("tok-7")) << "stored by the sign-in";
    }
    // The counter runs across all three rounds, so the hosted check was started once per sign-in,
    // for "user" too.
    EXPECT_EQ(hostedChecks, 3);
    // An inactive account stays on the code step.
    makeAccess();
    routes.clear();
    access->setPhoneText(QStringLiteral("501234567"));
    startWith(R"({"status":true,"challenge_id":"su-8"})");
    // The request itself succeeds; it is the 0 inside "data" that keeps the account out.
    verifyWith(accountAnswer(0));
    EXPECT_TRUE(routes.empty());
    EXPECT_EQ(lastToast(), QStringLiteral("Your account is inactive. Please contact system administrator."));
    EXPECT_TRUE(access->codeStepShown());
}

// A refused code must cost the user nothing but the attempt: the server's message is shown as it
// came, and the step, the challenge and the typed digits stay, so the code can be corrected
// without asking for another. The loading flag has to drop on this path as well.
TEST_F(SignUpAccess, AFailedVerificationKeepsTheCodeStepAndTheChallenge) {
    access->setPhoneText(QStringLiteral("501234567"));
    startWith(R"({"status":true,"challenge_id":"su-9"})");
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 422,
                        R"({"status":false,"message":"The code you entered is incorrect."})");
    access->setCodeText(QStringLiteral("111111"));
    run(access->verifyOtp());
    EXPECT_EQ(lastToast(), QStringLiteral("The code you entered is incorrect."));
    EXPECT_TRUE(access->codeStepShown());
    EXPECT_EQ(access->challengeId(), QStringLiteral("su-9"));
    EXPECT_EQ(access->codeText(), QStringLiteral("111111"));
    EXPECT_FALSE(store().isLoading());
}

// Leaving the code step is put to the user first. Answering no changes nothing; answering yes
// returns to the entry step but keeps the challenge, which is why the button then offers to
// continue.
TEST_F(SignUpAccess, BackFromTheCodeStepAsksAndKeepsTheChallengeForReuse) {
    access->setPhoneText(QStringLiteral("501234567"));
    startWith(R"({"status":true,"challenge_id":"su-10"})");
    confirmAnswer = false;
    run(access->back());
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(access->codeStepShown());
    confirmAnswer = true;
    run(access->back());
    EXPECT_FALSE(access->codeStepShown());
    EXPECT_EQ(access->entryPrimaryLabel(), QStringLiteral("Continue verification"));
    // Continuing shows the code step again without a new request, with the wait named.
    const auto before = sentTo("/api/auth/otp/start");
    run(access->startOtp());
    EXPECT_TRUE(access->codeStepShown());
    // An unchanged count shows that the kept challenge was reused and no second code was
    // requested.
    EXPECT_EQ(sentTo("/api/auth/otp/start"), before);
    // Only the start of the toast is compared. The wait is still the full 01:00 because the test's
    // clock has not moved.
    EXPECT_TRUE(lastToast().startsWith(QStringLiteral("Enter the code we already sent. You can resend after 01:00")));
    // Back from the code step stays within the screen; the callback that leaves it is not called.
    EXPECT_EQ(leaves, 0);
}

TEST_F(SignUpAccess, TheCountdownUnlocksTheResendAfterSixtySeconds) {
    access->setPhoneText(QStringLiteral("501234567"));
    startWith(R"({"status":true,"challenge_id":"su-11"})");
    EXPECT_EQ(access->resendLabel(), QStringLiteral("Resend in 01:00"));
    EXPECT_EQ(access->codeNote(), QStringLiteral("For your security, resend will unlock in 01:00."));
    // Time moves only by hand here. The steps of 1, 58 and 1 seconds add up to 60 and stop on both
    // sides of the limit.
    clock.advance(1s);
    EXPECT_EQ(access->resendLabel(), QStringLiteral("Resend in 00:59"));
    // With the code step already open, starting again during the wait names the remaining time,
    // unlike the start from the entry step, which reopens the code step.
    run(access->startOtp());
    EXPECT_EQ(lastToast(), QStringLiteral("Please wait 00:59 before requesting another code."));
    clock.advance(58s);
    // 59 seconds have passed, so the resend is still locked; one more second, exactly 60, unlocks
    // it.
    EXPECT_FALSE(access->canResend());
    clock.advance(1s);
    EXPECT_TRUE(access->canResend());
    EXPECT_EQ(access->resendLabel(), QStringLiteral("Resend code"));
    EXPECT_EQ(access->codeNote(),
              QStringLiteral("Check SMS or WhatsApp. You can request a new code when the countdown ends."));
}

TEST_F(SignUpAccess, ArabicTextsComeFromTheCopyTable) {
    // The state was built before this switch, so the Arabic texts below show that labels are not
    // fixed at construction.
    app_language::set(u"ar");
    access->setPhoneText(QStringLiteral("501234567"));
    EXPECT_EQ(access->entryPrimaryLabel(), QStringLiteral("إرسال الرمز"));
    startWith(R"({"status":true,"challenge_id":"su-12","account_exists":true})");
    EXPECT_EQ(lastToast(), QStringLiteral("جهة الاتصال هذه لديها حساب بالفعل. تم إرسال الرمز لتسجيل الدخول."));
    EXPECT_EQ(access->verifyLabel(), QStringLiteral("تحقق وسجّل الدخول"));
    EXPECT_EQ(access->codeNote(), QStringLiteral("لحمايتك، ستتوفر إعادة الإرسال بعد 01:00."));
    // The language belongs to the whole process, and the other tests compare English texts.
    app_language::set(u"en");
}

// ---- The page ------------------------------------------------------------------------------------------

class SignUpAccessPage : public SignInFixture {
protected:
    // Runs even when a failed ASSERT leaves the test early. Only the language is restored here; a
    // test that changes the layout direction puts it back itself.
    ~SignUpAccessPage() override { app_language::set(u"en"); }
    // Builds the page in a window of the given size. The returned window owns the screen, so the
    // caller must hold it while using `screen`, which turns null once the window is destroyed.
    std::unique_ptr<QWidget> open(int width, int height = 820) {
        auto window = std::make_unique<QWidget>();
        window->resize(width, height);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new SignUpAccessScreen(
            [this](QWidget*, SignUpHandOff handOff) -> QCoro::Task<void> {
                handOffs.push_back(std::move(handOff));
                return closeForm();
            },
            window.get());
        layout->addWidget(screen);
        window->show();
        // Lets the pending layout work finish, so that sizes and visibility can be read straight
        // away.
        QApplication::processEvents();
        return window;
    }
    template <class T>
    T* byName(const QString& accessibleName) const {
        // A child of a hidden parent is not visible either, so a control on a step not being shown
        // is passed over. Null when nothing matches.
        for (T* candidate : screen->findChildren<T*>()) {
            if (candidate->accessibleName() == accessibleName && candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    }
    QPointer<SignUpAccessScreen> screen;
};

// Follows the same road as the state tests, but by typing and pressing, which also covers the
// wiring between the controls and the state.
TEST_F(SignUpAccessPage, ANewPhoneIsVerifiedThroughTheControls) {
    // Both answers are queued before the page opens, because pressing a button sends its request
    // without the test stepping in.
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"challenge_id":"ui-1","masked_target":"+971 50 *** **67"})");
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200,
                        R"({"requires_profile":true,"signup_challenge_id":"signup-ui","target_type":"phone"})");
    const auto window = open(1280);
    EXPECT_TRUE(screen->showsWideLayout());
    auto* phone = byName<QLineEdit>(QStringLiteral("Phone +971"));
    ASSERT_NE(phone, nullptr);
    QTest::keyClicks(phone, QStringLiteral("50123"));
    EXPECT_FALSE(screen->entryButton()->isUsable());
    // Typing adds to the five digits already there, giving "501234567".
    QTest::keyClicks(phone, QStringLiteral("4567"));
    ASSERT_TRUE(screen->entryButton()->isUsable());
    EXPECT_EQ(screen->entryButton()->label(), QStringLiteral("Send code"));
    screen->entryButton()->button()->activate();
    // The press only starts the work. The event loop has to be pumped until the answer has arrived
    // and the step has changed.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return screen->state().codeStepShown(); }));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("sign_up_step_number"))->text(), QStringLiteral("2/2"));
    auto* code = byName<QLineEdit>(QStringLiteral("Enter The Code"));
    ASSERT_NE(code, nullptr);
    QTest::keyClicks(code, QStringLiteral("246810"));
    ASSERT_TRUE(screen->verifyButton()->isUsable());
    EXPECT_EQ(screen->verifyButton()->label(), QStringLiteral("Verify & continue"));
    screen->verifyButton()->button()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([this] { return !handOffs.empty(); }));
    EXPECT_EQ(handOffs.front().verifiedPhone.value_or(QString()), QStringLiteral("+971501234567"));
}

// The whole support line is the one control that opens the support options, its action underlined.
TEST_F(SignUpAccessPage, TheWholeSupportLineOpensTheSupportOptions) {
    const auto window = open(1280);
    auto* line = screen->findChild<TapControl*>(QStringLiteral("sign_up_contact_support"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->accessibleName(), QStringLiteral("Contact support"));
    const QList<QLabel*> texts = line->findChildren<QLabel*>();
    // Two labels, the plain question and the underlined action, sit inside one control, so a press
    // on either reaches the same target.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_FALSE(texts[0]->font().underline());
    EXPECT_TRUE(texts[1]->font().underline());
    line->activate();
    // The sheet is searched for from the window, as it need not be a child of the screen.
    ASSERT_TRUE(network_tests::pumpUntil(
        [&] { return window->findChild<QWidget*>(QStringLiteral("sign_in_support_sheet")) != nullptr; }));
}

TEST_F(SignUpAccessPage, NarrowWindowsUseTheSingleColumnAndArabicLabels) {
    // Set before the page is built, so it comes up in Arabic from the start.
    app_language::set(u"ar");
    // 599 lies on the narrow side of the switch between the layouts; the other tests use 1280 for
    // the wide one.
    const auto window = open(599);
    EXPECT_FALSE(screen->showsWideLayout());
    EXPECT_EQ(screen->entryButton()->label(), QStringLiteral("إرسال الرمز"));
    EXPECT_EQ(screen->accessibleName(), QStringLiteral("أنشئ حسابك"));
}

// In a 1280x720 window the side rail's texts are shown whole, every line of the title to the bottom of
// its letters, in English and Arabic.
TEST_F(SignUpAccessPage, TheRailsTextsAreShownWholeAt1280By720) {
    for (const char16_t* language : {u"en", u"ar"}) {
        app_language::set(language);
        // A new window per language. The previous one is destroyed at the end of its round, and
        // `screen` then points to the new page.
        const auto window = open(1280, 720);
        ASSERT_TRUE(screen->showsWideLayout());
        QApplication::processEvents();
        for (const char* name : {"auth_rail_title", "auth_rail_description"}) {
            auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            const QString where = QString::fromUtf16(language) + u' ' + QString::fromLatin1(name);
            // heightForWidth gives the height the wrapped text needs at the label's actual width.
            // A smaller label would cut off its last line.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << where.toStdString() << " width " << label->width();
            // Nothing below covers it: the next text starts under the label's last line.
            EXPECT_TRUE(label->visibleRegion().boundingRect().height() >= label->heightForWidth(label->width()))
                << where.toStdString();
        }
    }
}

TEST_F(SignUpAccessPage, EveryRailChipDrawsItsIcon) {
    const auto window = open(1280, 720);
    const QList<AuthHighlightChip*> chips = screen->findChildren<AuthHighlightChip*>();
    // Without this check a page with no chips would pass, as the loop would have nothing to look
    // at.
    ASSERT_FALSE(chips.isEmpty());
    for (const AuthHighlightChip* chip : chips) {
        // The first label of a chip holds its glyph: an icon the set lacks leaves it blank.
        const QLabel* glyph = chip->findChild<QLabel*>();
        ASSERT_NE(glyph, nullptr);
        const QImage image = glyph->pixmap().toImage();
        // The scan stops at the first pixel that is not fully transparent. A missing pixmap gives
        // an image of size 0 by 0, so `inked` stays false and the check fails.
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y) {
            for (int x = 0; x < image.width() && !inked; ++x) {
                inked = qAlpha(image.pixel(x, y)) > 0;
            }
        }
        EXPECT_TRUE(inked) << chip->accessibleName().toStdString();
    }
}

// Window 520 gives a bar of 480 and window 440 one of 400, so only the second falls below 410. At
// 1280 the card's bar is at most 452, which still takes the full sizes.
TEST_F(SignUpAccessPage, TheTopBarUsesItsCompactSizesBelow410) {
    struct Case {
        int window;
        bool compact;
        int stepWidth;
    };
    // The mobile layout's bar is the window less 40 of padding; the card's is at most 500 less 48.
    for (const Case c : {Case{520, false, 52}, Case{440, true, 42}, Case{1280, false, 52}}) {
        const auto window = open(c.window);
        auto* bar = screen->findChild<QWidget*>(QStringLiteral("sign_up_top_bar"));
        ASSERT_NE(bar, nullptr);
        auto* step = screen->findChild<QLabel*>(QStringLiteral("sign_up_step_number"));
        // Checks the bar's real width first, so a change in padding shows up here and not just as
        // a wrong step size.
        EXPECT_EQ(bar->width() < 410, c.compact) << c.window << ": bar " << bar->width();
        EXPECT_EQ(step->width(), c.stepWidth) << c.window;
        // The font follows the text scale, while the width of the step label is compared unscaled.
        EXPECT_EQ(step->font().pixelSize(), qRound((c.compact ? 30 : 34) * DesignContext::instance().textScale()));
        // The pill holds the logo beside the brand.
        const QList<QLabel*> pillLabels = screen->findChildren<QLabel*>();
        // The logo is recognised by its size of 22 by 22 and a pixmap that is not null.
        const bool logo = std::any_of(pillLabels.begin(), pillLabels.end(),
                                      [](QLabel* label) { return label->size() == QSize(22, 22) && !label->pixmap().isNull(); });
        EXPECT_TRUE(logo) << c.window;
    }
}

// The country button shows the country's mark and "+971" left to right in both languages, and after
// them the down-arrow icon, 20 across at 72 % of the text's colour.
TEST_F(SignUpAccessPage, TheCountryButtonEndsWithTheDownArrowIcon) {
    for (const char16_t* language : {u"en", u"ar"}) {
        app_language::set(language);
        // The string_view makes this a comparison of the text; two char16_t pointers would be
        // compared by address.
        QApplication::setLayoutDirection(language == std::u16string_view(u"ar") ? Qt::RightToLeft : Qt::LeftToRight);
        const auto window = open(1280);
        auto* button = screen->findChild<CountryCodeButton*>(QStringLiteral("sign_up_country"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->code(), QStringLiteral("971"));
        EXPECT_FALSE(button->mark().isEmpty());
        // The button stays left to right even under the Arabic layout, which keeps "+971" in
        // order.
        EXPECT_EQ(button->layoutDirection(), Qt::LeftToRight);
        QStringList drawn;
        QColor arrow;
        // Each icon painted is noted as name and width, here "keyboard_arrow_down@20". Comparing
        // the whole list also shows that the arrow is the only icon drawn this way.
        app_icons::setPaintObserver([&](const QPainter&, const QRectF& box, QStringView name, const QColor& colour) {
            drawn << name.toString() + QLatin1Char('@') + QString::number(box.width(), 'f', 0);
            arrow = colour;
        });
        (void)button->grab();
        // The observer refers to `drawn` and `arrow`, which end with this round, so it must be
        // removed before they do.
        app_icons::setPaintObserver({});
        // This local hides the fixture's list of toasts for the rest of the round.
        const std::string shown = QString::fromUtf16(language).toStdString();
        EXPECT_EQ(drawn, QStringList{QStringLiteral("keyboard_arrow_down@20")}) << shown;
        EXPECT_NEAR(arrow.alphaF(), 0.72, 0.01) << shown;
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(SignUpAccessPage, WritesScreenshotsWhenAsked) {
    const QString folder = qEnvironmentVariable("ZELTO_SIGN_UP_SHOTS");
    // An unset and an empty variable are treated alike: the test is skipped and writes nothing.
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set ZELTO_SIGN_UP_SHOTS to a folder to write the pictures";
    }
    forEachPictureLook(folder, QStringLiteral("sign_up"), [this](int width, const QString& name) {
        // Every look gets its own window, so the page starts at the entry step under the language
        // and theme just set.
        const auto window = open(width);
        // The entry step is saved first because opening the code step replaces it. One look gives
        // for example "sign_up_en_light_1280.png" and "sign_up_en_light_1280_code.png".
        window->grab().save(name + QStringLiteral(".png"));
        openPhoneCodeStep(screen->state());
        window->grab().save(name + QStringLiteral("_code.png"));
    });
    // Puts back the direction and the design language after the Arabic rounds; the fixture's
    // destructor does the same for the application language.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(true);
}

}  // namespace
