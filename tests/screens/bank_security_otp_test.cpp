// The payout security code: channels and targets from the account's contacts, the code field's filter,
// the 60 s resend wait on the app clock, and the exchanges with the back end that yield the proof.
#include "screens/wallet/bank_security_otp_sheet.h"
#include "screens/wallet/payout_requests.h"
#include "screens/wallet_test_support.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"

#include <QLineEdit>

namespace {

using namespace wallet_tests;

struct ChannelCase {
    const char* email;
    const char* phone;
    QList<OtpChannel> channels;
    OtpChannel selected;
};

TEST(BankSecurityOtpChannels, FollowTheContactsOnTheAccount) {
    const ChannelCase cases[] = {
        {"Layla@Alwaha.Example", "+971 50 123 4567", {OtpChannel::email, OtpChannel::sms, OtpChannel::whatsapp}, OtpChannel::email},
        {"", "+971 50 123 4567", {OtpChannel::sms, OtpChannel::whatsapp}, OtpChannel::sms},
        {"  layla@alwaha.example ", "  ", {OtpChannel::email}, OtpChannel::email},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.email);
        BankSecurityOtpState state(QStringLiteral("add a new bank account"), QString::fromUtf8(c.email),
                                   QString::fromUtf8(c.phone), {});
        EXPECT_EQ(state.channels(), c.channels);
        EXPECT_EQ(state.channel(), c.selected);
    }
}

TEST(BankSecurityOtpChannels, TargetsTypesAndChannelNames) {
    struct TargetCase {
        const char* email;
        const char* phone;
        OtpChannel channel;
        const char* target;
        const char* type;
        const char* channelName;
    };
    const TargetCase cases[] = {
        {"Layla@Alwaha.Example", "", OtpChannel::email, "layla@alwaha.example", "email", "email"},
        {"", "+971 (50) 123-4567", OtpChannel::sms, "+971501234567", "phone", "sms"},
        {"", "050 123 4567", OtpChannel::whatsapp, "+0501234567", "phone", "whatsapp"},
        {"", "call me", OtpChannel::sms, "", "phone", "sms"},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.phone);
        BankSecurityOtpState state(QStringLiteral("x"), QString::fromUtf8(c.email), QString::fromUtf8(c.phone), {});
        state.selectChannel(c.channel);
        EXPECT_EQ(state.target(), QString::fromUtf8(c.target));
        EXPECT_EQ(state.typeName(), QString::fromUtf8(c.type));
        EXPECT_EQ(state.channelName(), QString::fromUtf8(c.channelName));
    }
    EXPECT_EQ(BankSecurityOtpState::filteredCode(QStringLiteral(" 12 34-56 ")), QStringLiteral("123456"));
    EXPECT_EQ(BankSecurityOtpState::filteredCode(QStringLiteral("1234567")), QStringLiteral("123456"));
    EXPECT_EQ(BankSecurityOtpState::filteredCode(QStringLiteral("١٢٣abc")), QString());
    EXPECT_EQ(BankSecurityOtpState::countdownText(60), QStringLiteral("01:00"));
    EXPECT_EQ(BankSecurityOtpState::countdownText(9), QStringLiteral("00:09"));
}

class BankSecurityOtpTest : public WalletFixture {
protected:
    BankSecurityOtpState::Collaborators scripted() {
        BankSecurityOtpState::Collaborators c;
        c.startCode = [this](boost::json::object body) -> QCoro::Task<AuthOtpStartResponse> {
            starts.push_back(body);
            co_return AuthOtpStartResponse::fromJson(json_read::asObject(json_read::parse(startAnswer)));
        };
        c.toast = [this](const QString& text) { toasts.push_back(text); };
        c.confirmed = [this](const QString& proof) { proofs.push_back(proof); };
        return c;
    }
    std::string startAnswer = R"({"status":true,"message":"","challenge_id":"ch-1"})";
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
    EXPECT_EQ(state.sentSentence(), QStringLiteral("We sent a 6-digit code to a@b.example."));
    EXPECT_EQ(state.resendLabel(), QStringLiteral("Resend in 01:00"));
    EXPECT_FALSE(state.canResend());
    clock.advance(1s);
    EXPECT_EQ(state.resendLabel(), QStringLiteral("Resend in 00:59"));
    run(state.send());
    EXPECT_EQ(starts.size(), 1U);
    EXPECT_EQ(toasts.back(), QStringLiteral("Please wait 00:59 before requesting a new code."));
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
    for (int i = 0; i < 10; ++i) {
        clock.advance(1s);
    }
    state.setCode(QStringLiteral("12"));
    state.selectChannel(OtpChannel::whatsapp);
    EXPECT_FALSE(state.codeSent());
    EXPECT_TRUE(state.code().isEmpty());
    EXPECT_FALSE(state.challengeId());
    run(state.send());
    ASSERT_EQ(starts.size(), 2U);
    EXPECT_EQ(json_read::text(starts.back(), "channel"), QStringLiteral("whatsapp"));
    EXPECT_EQ(json_read::text(starts.back(), "type"), QStringLiteral("phone"));
    EXPECT_EQ(json_read::text(starts.back(), "to"), QStringLiteral("+971501234567"));
    EXPECT_EQ(state.countdown(), 60);
}

TEST_F(BankSecurityOtpTest, VerifyNeedsSixDigitsAndAChallenge) {
    startAnswer = R"({"status":true,"message":"Code sent"})";
    BankSecurityOtpState state(QStringLiteral("x"), QStringLiteral("a@b.example"), QString(), scripted());
    run(state.send());
    EXPECT_EQ(toasts.back(), QStringLiteral("Code sent"));
    state.setCode(QStringLiteral("246810"));
    run(state.verify());
    EXPECT_EQ(toasts.back(), QStringLiteral("Enter the 6-digit code."));
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/auth/otp/verify").isEmpty());

    BankSecurityOtpState noDestination(QStringLiteral("x"), QString(), QStringLiteral("n/a"), scripted());
    run(noDestination.send());
    EXPECT_EQ(toasts.back(), QStringLiteral("No valid destination for this method."));
    EXPECT_EQ(starts.size(), 1U);
}

TEST_F(BankSecurityOtpTest, TheBackEndsAcceptanceGivesTheProofAndARejectionKeepsTheCode) {
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200,
                        R"({"status":true,"message":"Code sent","challenge_id":"ch-9","masked_target":"la***@alwaha.example"})");
    backend.respondSequence(
        "POST", QStringLiteral("/api/auth/otp/verify"),
        {ScriptedResponse::json(422, R"({"status":false,"message":"The code you entered is incorrect."})"),
         ScriptedResponse::json(200, R"({"status":true,"message":"Verified.","verification_token":"proof-1"})")});
    BankSecurityOtpState::Collaborators c;
    c.toast = [this](const QString& text) { toasts.push_back(text); };
    c.confirmed = [this](const QString& proof) { proofs.push_back(proof); };
    BankSecurityOtpState state(QStringLiteral("x"), QStringLiteral("Layla@Alwaha.Example"), QString(), c);
    run(state.send());
    EXPECT_EQ(state.sentSentence(), QStringLiteral("We sent a 6-digit code to la***@alwaha.example."));
    const boost::json::object start = lastJson("POST", QStringLiteral("/api/auth/otp/start"));
    EXPECT_EQ(json_read::text(start, "to"), QStringLiteral("layla@alwaha.example"));
    EXPECT_EQ(json_read::text(start, "type"), QStringLiteral("email"));

    state.setCode(QStringLiteral("111111"));
    run(state.verify());
    EXPECT_EQ(toasts.back(), QStringLiteral("The code you entered is incorrect."));
    EXPECT_EQ(state.code(), QStringLiteral("111111"));
    EXPECT_TRUE(state.codeSent());
    EXPECT_FALSE(state.verifying());
    EXPECT_TRUE(proofs.empty());

    state.setCode(QStringLiteral("246810"));
    run(state.verify());
    ASSERT_EQ(proofs.size(), 1U);
    EXPECT_EQ(proofs.front(), QStringLiteral("proof-1"));
    const boost::json::object verify = lastJson("POST", QStringLiteral("/api/auth/otp/verify"));
    EXPECT_EQ(json_read::text(verify, "challenge_id"), QStringLiteral("ch-9"));
    EXPECT_EQ(json_read::text(verify, "code"), QStringLiteral("246810"));
    EXPECT_EQ(json_read::text(verify, "to"), QStringLiteral("layla@alwaha.example"));
    EXPECT_EQ(json_read::text(verify, "purpose"), QStringLiteral("payout"));
    // The session stays as it was.
    EXPECT_EQ(store().token(), QStringLiteral("tok-7"));
}

TEST_F(BankSecurityOtpTest, AnAcceptanceWithoutAProofIsAFailure) {
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200, R"({"status":true,"message":"Signed in."})");
    const auto outcome = run(payout_requests::verifyPayoutCode(QStringLiteral("ch"), QStringLiteral("246810"),
                                                               QStringLiteral("a@b.example")));
    EXPECT_TRUE(outcome.failure);
}

TEST_F(BankSecurityOtpTest, SheetShowsTheChipsAndSwitchesToTheCodeStep) {
    std::vector<std::optional<QString>> closed;
    BankSecurityOtpSheet sheet(QStringLiteral("add a new bank account"), QStringLiteral("a@b.example"),
                               QStringLiteral("+971501234567"),
                               [&closed](std::optional<QString> proof) { closed.push_back(proof); }, scripted());
    sheet.resize(480, 420);
    sheet.show();
    const QStringList names = visibleNames(&sheet);
    for (const char* name : {"Email", "SMS", "WhatsApp", "Send code"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Confirm it's you to add a new bank account.")));
    EXPECT_FALSE(sheet.codeField()->isVisibleTo(&sheet));
    sheet.mainButton()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return sheet.state().codeSent(); }));
    EXPECT_TRUE(sheet.codeField()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.mainButton()->accessibleName(), QStringLiteral("Verify & continue"));
    EXPECT_EQ(sheet.resendButton()->accessibleName(), QStringLiteral("Resend in 01:00"));
    sheet.codeField()->lineEdit()->setFocus();
    QTest::keyClicks(sheet.codeField()->lineEdit(), QStringLiteral("24a68-10 9"));
    EXPECT_EQ(sheet.codeField()->lineEdit()->text(), QStringLiteral("246810"));
    find<ZeltoLiquidButton>(&sheet, "otp_close")->activate();
    ASSERT_EQ(closed.size(), 1U);
    EXPECT_FALSE(closed.front().has_value());
}

}  // namespace
