// The payout security code: channels and targets from the account's contacts, the code field's filter,
// the 60 s resend wait on the app clock, and the exchanges with the back end that yield the proof.
#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "screens/screen_pictures.h"
#include "screens/wallet/bank_security_otp_sheet.h"
#include "screens/wallet/payout_requests.h"
#include "screens/wallet_test_support.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "support/test_paths.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace wallet_tests;

// One account's contacts as typed, with the channels they should offer and the one chosen before
// anyone taps a chip. The list comparison is by position, so the order of the channels is checked
// too.
struct ChannelCase {
    const char* email;
    const char* phone;
    QList<OtpChannel> channels;
    OtpChannel selected;
};

TEST(BankSecurityOtpChannels, FollowTheContactsOnTheAccount) {
    // Contacts are trimmed before they count: a phone of two spaces offers neither SMS nor
    // WhatsApp. The first channel offered is the one selected, so an account without an email
    // starts on SMS.
    const ChannelCase cases[] = {
        {"Layla@Alwaha.Example", "+971 50 123 4567", {OtpChannel::email, OtpChannel::sms, OtpChannel::whatsapp}, OtpChannel::email},
        {"", "+971 50 123 4567", {OtpChannel::sms, OtpChannel::whatsapp}, OtpChannel::sms},
        {"  layla@alwaha.example ", "  ", {OtpChannel::email}, OtpChannel::email},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.email);
        // The last argument, the collaborators, stays empty because these cases send nothing.
        BankSecurityOtpState state(QStringLiteral("add a new bank account"), QString::fromUtf8(c.email),
                                   QString::fromUtf8(c.phone), {});
        EXPECT_EQ(state.channels(), c.channels);
        EXPECT_EQ(state.channel(), c.selected);
    }
}

TEST(BankSecurityOtpChannels, TargetsTypesAndChannelNames) {
    // One contact and channel, with the three strings the state derives from them. SMS and
    // WhatsApp share the type "phone", so only the channel name tells those two apart.
    struct TargetCase {
        const char* email;
        const char* phone;
        OtpChannel channel;
        const char* target;
        const char* type;
        const char* channelName;
    };
    // An email is lowercased. A phone loses spaces, brackets and hyphens, and a local leading 0
    // becomes the country code: "050 123 4567" gives 0501234567 and then +971501234567. Text
    // without a number gives an empty target, while the type and channel name still follow the
    // channel.
    const TargetCase cases[] = {
        {"Layla@Alwaha.Example", "", OtpChannel::email, "layla@alwaha.example", "email", "email"},
        {"", "+971 (50) 123-4567", OtpChannel::sms, "+971501234567", "phone", "sms"},
        {"", "050 123 4567", OtpChannel::whatsapp, "+971501234567", "phone", "whatsapp"},
        {"", "call me", OtpChannel::sms, "", "phone", "sms"},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.phone);
        BankSecurityOtpState state(QStringLiteral("x"), QString::fromUtf8(c.email), QString::fromUtf8(c.phone), {});
        // Needed for the WhatsApp row: an account with only a phone starts on SMS, so without this
        // call that row would compare the wrong channel.
        state.selectChannel(c.channel);
        EXPECT_EQ(state.target(), QString::fromUtf8(c.target));
        EXPECT_EQ(state.typeName(), QString::fromUtf8(c.type));
        EXPECT_EQ(state.channelName(), QString::fromUtf8(c.channelName));
    }
    // Separators have to go before the cut to six characters. Cutting " 12 34-56 " first would
    // keep " 12 34" and leave only 1234.
    EXPECT_EQ(BankSecurityOtpState::filteredCode(QStringLiteral(" 12 34-56 ")), QStringLiteral("123456"));
    EXPECT_EQ(BankSecurityOtpState::filteredCode(QStringLiteral("1234567")), QStringLiteral("123456"));
    // Only the digits 0 to 9 pass. Qt's QChar::isDigit also accepts Arabic-Indic digits, so a
    // filter built on it alone would let these three through.
    EXPECT_EQ(BankSecurityOtpState::filteredCode(QStringLiteral("١٢٣abc")), QString());
    EXPECT_EQ(BankSecurityOtpState::countdownText(60), QStringLiteral("01:00"));
    EXPECT_EQ(BankSecurityOtpState::countdownText(9), QStringLiteral("00:09"));
}

// The collaborators write into this fixture's vectors, so every state built from scripted() in one
// test adds to the same lists. Counts such as starts.size() are totals for the test, not for one
// state.
class BankSecurityOtpTest : public WalletFixture {
protected:
    // Replaces the start call, the toast and the confirmation. The lambdas hold a pointer to the
    // fixture, so a state or sheet made with them must not be used after the test ends.
    BankSecurityOtpState::Collaborators scripted() {
        BankSecurityOtpState::Collaborators c;
        // Records the request body and then answers from startAnswer, which is read at the time of
        // the call, so a test may change it up to the moment of sending. There is no co_await
        // inside, so the coroutine never suspends and needs nothing kept alive for later.
        c.startCode = [this](boost::json::object body) -> QCoro::Task<AuthOtpStartResponse> {
            starts.push_back(body);
            co_return AuthOtpStartResponse::fromJson(json_read::asObject(json_read::parse(startAnswer)));
        };
        c.toast = [this](const QString& text) { toasts.push_back(text); };
        c.confirmed = [this](const payout_requests::PayoutApproval& approval) { proofs.push_back(approval.proof); };
        return c;
    }
    // The empty message makes the state fall back to its own toast, "Verification code sent."; a
    // message from the back end is shown instead when there is one. Without a challenge_id a later
    // verify is refused.
    std::string startAnswer = R"({"status":true,"message":"","challenge_id":"ch-1"})";
    // One body for each call that got past the state's own checks. A refused send adds nothing
    // here, which is how the tests tell a refusal from a request.
    std::vector<boost::json::object> starts;
    std::vector<QString> toasts;
    std::vector<QString> proofs;
};

TEST_F(BankSecurityOtpTest, ResendWaitsSixtySecondsOnTheAppClock) {
    BankSecurityOtpState state(QStringLiteral("remove this bank account"), QStringLiteral("a@b.example"), QString(),
                               scripted());
    run(state.send());
    ASSERT_TRUE(state.codeSent());
    EXPECT_EQ(toasts.back(), QStringLiteral("Verification code sent."));
    // The answer carries no masked_target, so the sentence falls back to the address the code was
    // sent to.
    EXPECT_EQ(state.sentSentence(), QStringLiteral("We sent a 6-digit code to a@b.example."));
    EXPECT_EQ(state.resendLabel(), QStringLiteral("Resend in 01:00"));
    EXPECT_FALSE(state.canResend());
    clock.advance(1s);
    EXPECT_EQ(state.resendLabel(), QStringLiteral("Resend in 00:59"));
    // A send during the wait ends in a toast with the time left. The count of starts stays at 1,
    // so the refusal comes before any request.
    run(state.send());
    EXPECT_EQ(starts.size(), 1U);
    EXPECT_EQ(toasts.back(), QStringLiteral("Please wait 00:59 before requesting a new code."));
    // One second has already gone, so 59 more steps bring the wait from 60 to exactly 0, the value
    // at which the label drops its time and sending is allowed again.
    for (int second = 0; second < 59; ++second) {
        clock.advance(1s);
    }
    EXPECT_EQ(state.countdown(), 0);
    EXPECT_EQ(state.resendLabel(), QStringLiteral("Resend code"));
    EXPECT_TRUE(state.canResend());
}

TEST_F(BankSecurityOtpTest, ChangeMethodSendsAtOnceAndRestartsTheWait) {
    BankSecurityOtpState state(QStringLiteral("x"), QStringLiteral("a@b.example"), QStringLiteral("+971501234567"),
                               scripted());
    run(state.send());
    clock.advance(10s);
    // At most 20 of the 60 seconds have passed after this loop, so the first wait is still running
    // when the method changes.
    for (int i = 0; i < 10; ++i) {
        clock.advance(1s);
    }
    // A half-typed code, so that the check for an empty code below proves that the change cleared
    // it.
    state.setCode(QStringLiteral("12"));
    // Changing the channel drops the sent flag, the typed code and the challenge together. If the
    // challenge stayed, a code sent to the phone could be checked against the one issued for the
    // email.
    state.selectChannel(OtpChannel::whatsapp);
    EXPECT_FALSE(state.codeSent());
    EXPECT_TRUE(state.code().isEmpty());
    EXPECT_FALSE(state.challengeId());
    // This send would be refused if the old wait still counted. It goes through, and the wait then
    // starts again from the full 60 rather than from what was left.
    run(state.send());
    ASSERT_EQ(starts.size(), 2U);
    EXPECT_EQ(json_read::text(starts.back(), "channel"), QStringLiteral("whatsapp"));
    EXPECT_EQ(json_read::text(starts.back(), "type"), QStringLiteral("phone"));
    EXPECT_EQ(json_read::text(starts.back(), "to"), QStringLiteral("+971501234567"));
    EXPECT_EQ(state.countdown(), 60);
}

TEST_F(BankSecurityOtpTest, VerifyNeedsSixDigitsAndAChallenge) {
    // A successful start without a challenge_id: the back end's own message is shown, but there is
    // nothing to verify against.
    startAnswer = R"({"status":true,"message":"Code sent"})";
    BankSecurityOtpState state(QStringLiteral("x"), QStringLiteral("a@b.example"), QString(), scripted());
    run(state.send());
    EXPECT_EQ(toasts.back(), QStringLiteral("Code sent"));
    state.setCode(QStringLiteral("246810"));
    // The code has its six digits, so the missing challenge alone stops this call. The user sees
    // the same toast as for an incomplete code, and no request leaves.
    run(state.verify());
    EXPECT_EQ(toasts.back(), QStringLiteral("Enter the 6-digit code."));
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/auth/otp/verify").isEmpty());

    // "n/a" holds no digits, so the target is empty and the send stops before the start call. The
    // count of 1 below is the first state's send, since both states share the fixture's vectors.
    BankSecurityOtpState noDestination(QStringLiteral("x"), QString(), QStringLiteral("n/a"), scripted());
    run(noDestination.send());
    EXPECT_EQ(toasts.back(), QStringLiteral("No valid destination for this method."));
    EXPECT_EQ(starts.size(), 1U);
}

TEST_F(BankSecurityOtpTest, TheBackEndsAcceptanceApprovesWithItsProofAndARejectionKeepsTheCode) {
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"message":"Code sent","challenge_id":"ch-9","masked_target":"la***@alwaha.example"})");
    // The answers are used in order: the first verify gets the 422 and the second the 200.
    backend.respondSequence(
        "POST", QStringLiteral("/api/auth/otp/verify"),
        {ScriptedResponse::json(422, R"({"status":false,"message":"The code you entered is incorrect."})"),
         ScriptedResponse::json(200, R"({"status":true,"message":"Verified.","verification_token":"proof-1"})")});
    // startCode is left unset, so the state makes its real start request and the scripted back end
    // answers it. That lets the test read the bodies as they were sent.
    BankSecurityOtpState::Collaborators c;
    c.toast = [this](const QString& text) { toasts.push_back(text); };
    c.confirmed = [this](const payout_requests::PayoutApproval& approval) { proofs.push_back(approval.proof); };
    BankSecurityOtpState state(QStringLiteral("x"), QStringLiteral("Layla@Alwaha.Example"), QString(), c);
    run(state.send());
    // The masked target is only for display. The request still carries the full address,
    // lowercased.
    EXPECT_EQ(state.sentSentence(), QStringLiteral("We sent a 6-digit code to la***@alwaha.example."));
    const boost::json::object start = lastJson("POST", QStringLiteral("/api/auth/otp/start"));
    EXPECT_EQ(json_read::text(start, "to"), QStringLiteral("layla@alwaha.example"));
    EXPECT_EQ(json_read::text(start, "type"), QStringLiteral("email"));

    state.setCode(QStringLiteral("111111"));
    // A rejection shows the back end's message and leaves the code and the sent step in place, so
    // the user can correct a digit without asking for a new code. No proof arrives, so confirmed
    // was not called.
    run(state.verify());
    EXPECT_EQ(toasts.back(), QStringLiteral("The code you entered is incorrect."));
    EXPECT_EQ(state.code(), QStringLiteral("111111"));
    EXPECT_TRUE(state.codeSent());
    EXPECT_FALSE(state.verifying());
    EXPECT_TRUE(proofs.empty());

    state.setCode(QStringLiteral("246810"));
    // The second try uses the same challenge, ch-9, because no new code was requested in between.
    // Success calls confirmed once, with the token as the proof.
    run(state.verify());
    ASSERT_EQ(proofs.size(), 1U);
    EXPECT_EQ(proofs.front(), QStringLiteral("proof-1"));
    const boost::json::object verify = lastJson("POST", QStringLiteral("/api/auth/otp/verify"));
    EXPECT_EQ(json_read::text(verify, "challenge_id"), QStringLiteral("ch-9"));
    EXPECT_EQ(json_read::text(verify, "code"), QStringLiteral("246810"));
    EXPECT_EQ(json_read::text(verify, "to"), QStringLiteral("layla@alwaha.example"));
    // Only the keys the call takes.
    EXPECT_EQ(verify.size(), 3U);
    // The session stays as it was.
    EXPECT_EQ(store().token(), QStringLiteral("tok-7"));
}

TEST_F(BankSecurityOtpTest, AVerifiedAnswerIsTheApprovalWithOrWithoutAProof) {
    struct Case {
        const char* answer;
        bool approved;
        const char* proof;
    };
    // The status alone decides the approval. A missing or null token still approves, with an empty
    // proof; a token is trimmed, so " proof-2 " becomes "proof-2"; and a false status refuses even
    // though the HTTP status is 200.
    const Case cases[] = {
        {R"({"status":true,"message":"Verified.","target_type":"email"})", true, ""},
        {R"({"status":true,"verification_token":" proof-2 "})", true, "proof-2"},
        {R"({"status":true,"verification_token":null})", true, ""},
        {R"({"status":false,"message":"The code you entered is incorrect."})", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200, c.answer);
        const auto outcome = run(payout_requests::verifyPayoutCode(QStringLiteral("ch"), QStringLiteral("246810"),
                                                                   QStringLiteral("a@b.example")));
        EXPECT_EQ(outcome.ok(), c.approved);
        // The value is read only after a success; a refused outcome need not hold one. QString
        // compares null and empty as equal, so the proof check does not tell them apart.
        if (outcome.ok()) {
            EXPECT_EQ(outcome.value->proof, QString::fromLatin1(c.proof));
        }
    }
}

TEST_F(BankSecurityOtpTest, SheetShowsTheChipsAndSwitchesToTheCodeStep) {
    // Each entry is one close of the sheet. An empty optional means that it was closed without an
    // approval.
    std::vector<std::optional<payout_requests::PayoutApproval>> closed;
    BankSecurityOtpSheet sheet(
        QStringLiteral("add a new bank account"), QStringLiteral("a@b.example"), QStringLiteral("+971501234567"),
        [&closed](std::optional<payout_requests::PayoutApproval> approval) { closed.push_back(approval); },
        scripted());
    sheet.resize(480, 420);
    sheet.show();
    const QStringList names = visibleNames(&sheet);
    for (const char* name : {"Email", "SMS", "WhatsApp", "Send code"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Confirm it's you to add a new bank account.")));
    EXPECT_FALSE(sheet.codeField()->isVisibleTo(&sheet));
    sheet.mainButton()->activate();
    // The button starts the send as a coroutine, so the event loop has to turn before the sheet
    // can be on its code step.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return sheet.state().codeSent(); }));
    EXPECT_TRUE(sheet.codeField()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.mainButton()->accessibleName(), QStringLiteral("Verify & continue"));
    EXPECT_EQ(sheet.resendButton()->accessibleName(), QStringLiteral("Resend in 01:00"));
    sheet.codeField()->lineEdit()->setFocus();
    // The hint "000000" stands centred in the empty field while it has the focus, and goes with the first digit.
    auto* hint = sheet.findChild<QWidget*>(QStringLiteral("otp_code_hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.codeField()->lineEdit()->placeholderText(), QStringLiteral("000000"));
    // Keys arrive one at a time, so the filter runs while the user types. The digits typed are
    // 2468109; the letter, hyphen and space are dropped, and the 9 is refused as a seventh digit.
    QTest::keyClicks(sheet.codeField()->lineEdit(), QStringLiteral("24a68-10 9"));
    EXPECT_EQ(sheet.codeField()->lineEdit()->text(), QStringLiteral("246810"));
    EXPECT_FALSE(hint->isVisibleTo(&sheet));
    find<ZeltoLiquidButton>(&sheet, "otp_close")->activate();
    ASSERT_EQ(closed.size(), 1U);
    EXPECT_FALSE(closed.front().has_value());
}

// The code step inside its sheet, over a window of each size the program runs at: the code field has
// its height and the "We sent …" line its lines, one below the other, all inside the window.
TEST_F(BankSecurityOtpTest, TheCodeStepKeepsItsFieldAndSentenceApartAtEveryWindowSize) {
    startAnswer = R"({"status":true,"message":"","challenge_id":"ch-1","masked_target":"la***@alwaha.example"})";
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    for (const QSize size : {QSize(1280, 720), QSize(1440, 900), QSize(900, 650)}) {
        SCOPED_TRACE(size.width());
        QWidget window;
        window.resize(size);
        window.show();
        // Filled in by the builder below, which the sheet function calls before it returns; the
        // null check after the call holds it to that.
        BankSecurityOtpSheet* sheet = nullptr;
        BottomSheetOptions options;
        options.isScrollControlled = true;
        options.barrierColor = QColor(0, 0, 0, 140);
        options.maxWidth = 520;
        options.showDragHandle = true;
        (void)showZeltoLiquidBottomSheet(
            &window,
            [&](ZeltoBottomSheet*) {
                sheet = new BankSecurityOtpSheet(QStringLiteral("update this bank account"),
                                                 QStringLiteral("layla.haddad.long.address@alwaha.example"),
                                                 QStringLiteral("050 123 4567"), [](auto) {}, scripted());
                return sheet;
            },
            options);
        ASSERT_NE(sheet, nullptr);
        sheet->mainButton()->activate();
        ASSERT_TRUE(network_tests::pumpUntil([&] { return sheet->state().codeSent(); }));
        // Thirty steps of 20 ms let 600 ms pass on the app clock, with events handled after each
        // step, so that the geometry is measured at rest.
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(std::chrono::milliseconds(20));
            QCoreApplication::processEvents();
        }
        // Delivers any layout requests still waiting. Without this the rectangles below could be
        // those from before the code step appeared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();

        // Widgets may have different parents, and their own positions are relative to those.
        // Mapping each into the sheet makes the tops and bottoms comparable.
        const auto inSheet = [&](const QWidget* widget) { return QRect(widget->mapTo(sheet, QPoint()), widget->size()); };
        auto* sent = sheet->findChild<QLabel*>(QStringLiteral("otp_sent_sentence"));
        ASSERT_NE(sent, nullptr);
        const QRect line = inSheet(sent);
        const QRect field = inSheet(sheet->codeField());
        EXPECT_GE(sheet->codeField()->lineEdit()->height(), sheet->codeField()->lineEdit()->minimumSizeHint().height());
        // The height a label needs depends on its width, since a narrow one wraps onto more lines.
        // A label squeezed below that height would cut its text.
        EXPECT_GE(sent->height(), sent->heightForWidth(sent->width()));
        // QRect::bottom() is top + height - 1: a sentence at 100 with height 20 ends at 119, so a
        // field that starts at 120 passes.
        EXPECT_LE(line.bottom(), field.top()) << "the sentence runs into the code field";
        EXPECT_LE(inSheet(sheet->codeField()).bottom(), inSheet(sheet->resendButton()).top());
        EXPECT_LE(inSheet(sheet->resendButton()).bottom(), inSheet(sheet->mainButton()).top());
        const QRect onWindow(sheet->mainButton()->mapTo(&window, QPoint()), sheet->mainButton()->size());
        EXPECT_TRUE(window.rect().contains(onWindow)) << "the main button leaves the window";
        if (!pictures.isEmpty()) {
            QDir().mkpath(pictures);
            window.grab().save(pictures + QStringLiteral("/otp-sheet-%1x%2.png").arg(size.width()).arg(size.height()));
        }
    }
}

// The sheet in both languages and themes: its texts stay English, the chips mark the chosen channel,
// every text and icon reads against what is behind it.
TEST_F(BankSecurityOtpTest, SheetReadsInBothThemesAndLanguages) {
    startAnswer = R"({"status":true,"message":"","challenge_id":"ch-1","masked_target":"la***@alwaha.example"})";
    const QDir pictures = screen_pictures::folder();
    // The body runs once for each combination. An ASSERT inside it leaves only this lambda, so a
    // failure in one combination does not by itself end the others.
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        QWidget window;
        // Read anew in each run, because the theme has changed since the last one and the window
        // behind the sheet must match it.
        window.setPalette(DesignContext::instance().theme().qPalette());
        window.setAutoFillBackground(true);
        window.resize(1280, 720);
        window.show();
        BankSecurityOtpSheet* sheet = nullptr;
        BottomSheetOptions options;
        options.isScrollControlled = true;
        options.maxWidth = 520;
        (void)showZeltoLiquidBottomSheet(
            &window,
            [&](ZeltoBottomSheet*) {
                sheet = new BankSecurityOtpSheet(QStringLiteral("remove this bank account"),
                                                 QStringLiteral("layla@alwaha.example"), QStringLiteral("050 123 4567"),
                                                 [](auto) {}, scripted());
                return sheet;
            },
            options);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("otp_title"))->text(), u"Security verification");
        auto* email = sheet->findChild<TapControl*>(QStringLiteral("otp_chip_email"));
        auto* sms = sheet->findChild<TapControl*>(QStringLiteral("otp_chip_sms"));
        ASSERT_TRUE(email && sms);
        // With both contacts the sheet starts on email, so choosing SMS makes the selection mark
        // move before the picture is taken.
        sms->activate();
        EXPECT_EQ(sheet->state().channel(), OtpChannel::sms);
        sheet->mainButton()->activate();
        ASSERT_TRUE(network_tests::pumpUntil([&] { return sheet->state().codeSent(); }));
        for (int frame = 0; frame < 30; ++frame) {
            clock.advance(std::chrono::milliseconds(20));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(sheet->codeField()->lineEdit()->font().letterSpacing(), 8);
        const QImage shot = window.grab().toImage();
        shot.save(pictures.filePath(QStringLiteral("otp-sheet-%1-%2.png")
                                        .arg(QString::fromLatin1(language), QString::fromLatin1(dark ? "dark" : "light"))));
        screen_pictures::expectReadable(sheet, sheet->grab().toImage(), screen_pictures::caseName(language, dark));
    });
}

}  // namespace
