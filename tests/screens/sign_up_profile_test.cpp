// The sign-up profile form's logic: generated user name and password, the verified contact's prefill
// and locks, the phone code against the loopback back end, validation and the registration fields.
#include "sign_in_support.h"

#include "screens/auth/sign_up_profile_state.h"
#include "store/app_store.h"

#include <QSet>

using namespace sign_in_tests;
using Params = SignUpProfileState::Params;

namespace {

TEST(SignUpGenerators, UserNameIsBase36MillisecondsAndAPaddedDraw) {
    struct Case {
        std::int64_t ms;
        int draw;
        const char* expected;
    };
    const Case cases[] = {
        {1'700'000'000'000, 5, "loyw3v2805"},
        {1'700'000'000'000, 0, "loyw3v2800"},
        {1'700'000'000'000, 35, "loyw3v280z"},
        {1'700'000'000'000, 36, "loyw3v2810"},
        {1'700'000'000'000, 1295, "loyw3v28zz"},
        {0, 7, "007"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign_up_profile::autoUserName(c.ms, c.draw), QString::fromLatin1(c.expected)) << c.draw;
    }
}

TEST(SignUpGenerators, GeneratedUserNameReadsTheAppClock) {
    ManualClock clock(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC));
    ScopedClockOverride override(clock);
    const QString name = sign_up_profile::generateAutoUserName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("loyw3v28"))) << name.toStdString();
    EXPECT_EQ(name.size(), 10);
}

TEST(SignUpGenerators, PasswordAlphabetAndLength) {
    const QString alphabet = sign_up_profile::passwordAlphabet();
    EXPECT_EQ(alphabet.size(), 63);
    EXPECT_EQ(QSet<QChar>(alphabet.begin(), alphabet.end()).size(), 63);
    for (const QChar banned : QStringLiteral("IOl01")) {
        EXPECT_FALSE(alphabet.contains(banned)) << QString(banned).toStdString();
    }
    EXPECT_TRUE(alphabet.endsWith(QStringLiteral("9!@#%^*")));
    QSet<QString> seen;
    QSet<QChar> used;
    for (int i = 0; i < 200; ++i) {
        const QString password = sign_up_profile::generateHiddenPassword();
        ASSERT_EQ(password.size(), 16);
        for (const QChar ch : password) {
            ASSERT_TRUE(alphabet.contains(ch)) << password.toStdString();
            used.insert(ch);
        }
        seen.insert(password);
    }
    EXPECT_EQ(seen.size(), 200);
    EXPECT_EQ(used.size(), 63);  // 3,200 draws reach every character
}

TEST(SignUpGenerators, EmailPatternRejectsCapitalsInTheDomain) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"sara@zelto.test", true},   {"Sara@zelto.test", true},   {"sara@Zelto.test", false},
        {"sara@zelto.Test", false},  {" sara@zelto.test ", true}, {"sara@zelto", false},
        {"sara.z+1@a-b.ae", true},   {"sara@[10.0.0.1]", true},   {"sara zelto.test", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign_up_profile::isValidEmail(QString::fromLatin1(c.text)), c.valid) << c.text;
    }
}

class SignUpProfile : public SignInFixture {
protected:
    void open(Params params) {
        delete profile.data();
        SignUpProfileState::Collaborators c;
        c.openDocuments = [this](boost::json::object fields) -> QCoro::Task<void> {
            opened.push_back(std::move(fields));
            return waitForDocuments(&documentsOpen);
        };
        profile = new SignUpProfileState(std::move(params), std::move(c));
    }
    ~SignUpProfile() override { delete profile.data(); }

    // The documents step closes at once.
    static QCoro::Task<void> waitForDocuments(bool* open) {
        *open = false;
        co_return;
    }

    void fillValidForm() {
        profile->setFirstName(QStringLiteral(" Sara "));
        profile->setLastName(QStringLiteral("Nasser"));
        profile->setEmail(QStringLiteral("sara@zelto.test"));
    }
    void loadTypes() {
        backend.respondJson("GET", QStringLiteral("/api/type-list"), 200,
                            R"({"data":[{"id":4,"name":"Gold"},{"id":9,"name":"Silver"}]})");
        run(profile->loadAccountTypes());
    }
    void sendCode(const char* answer = R"({"status":true,"challenge_id":"ph-1"})") {
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200, answer);
        run(profile->sendPhoneOtp());
    }
    void verifyCode(const char* answer) {
        backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200, answer);
        profile->setCode(QStringLiteral("123456"));
        run(profile->verifyPhoneOtp());
    }
    QString lastPlain() const {
        const auto& plain = toasts::center().plainToast();
        return plain ? plain->message : QString();
    }

    QPointer<SignUpProfileState> profile;
    std::vector<boost::json::object> opened;
    bool documentsOpen = false;
};

TEST_F(SignUpProfile, PrefillParsesTheVerifiedContact) {
    struct Case {
        Params params;
        QString phoneField, mobile, label, callingCode;
        bool phoneLocked, emailLocked;
    };
    const Case cases[] = {
        {{QStringLiteral("su-1"), QStringLiteral("sara@zelto.test"), {}, {}, {}}, {}, {},
         QStringLiteral("sara@zelto.test"), QStringLiteral("971"), false, true},
        {{QStringLiteral("su-2"), {}, QStringLiteral("+971501234567"), QStringLiteral("971"), {}},
         QStringLiteral("501234567"), QStringLiteral("+971501234567"), QStringLiteral("+971501234567"),
         QStringLiteral("971"), true, false},
        {{{}, {}, QStringLiteral("+966512345678"), QStringLiteral("966"), QStringLiteral("51-234 5678")},
         QStringLiteral("512345678"), QStringLiteral("+966512345678"), QStringLiteral("+966512345678"),
         QStringLiteral("966"), true, false},
        // Without the calling code nothing is cut.
        {{{}, {}, QStringLiteral("+971501234567"), {}, {}}, QStringLiteral("971501234567"),
         QStringLiteral("+971971501234567"), QStringLiteral("+971971501234567"), QStringLiteral("971"), true, false},
    };
    for (const Case& c : cases) {
        open(c.params);
        EXPECT_EQ(profile->phone(), c.phoneField);
        EXPECT_EQ(profile->buildMobileNumber(), c.mobile);
        EXPECT_EQ(profile->verifiedContactLabel(), c.label);
        EXPECT_EQ(profile->country().callingCode, c.callingCode);
        EXPECT_EQ(profile->isPhoneLocked(), c.phoneLocked);
        EXPECT_EQ(profile->isEmailLocked(), c.emailLocked);
        EXPECT_EQ(profile->isCurrentPhoneVerified(), c.phoneLocked);
        EXPECT_EQ(profile->signupChallengeId(), c.params.signupChallengeId);
    }
    // Locked fields ignore edits.
    profile->setPhone(QStringLiteral("500000000"));
    profile->setCountry(phone_countries::byIsoCode(QStringLiteral("IN")));
    EXPECT_EQ(profile->buildMobileNumber(), QStringLiteral("+971971501234567"));
}

TEST_F(SignUpProfile, MobileNumberKeepsDigitsAndFollowsTheCountry) {
    open({});
    EXPECT_EQ(profile->buildMobileNumber(), QString());
    profile->setPhone(QStringLiteral("050 12-34"));
    EXPECT_EQ(profile->buildMobileNumber(), QStringLiteral("+9710501234"));
    profile->setCountry(phone_countries::byIsoCode(QStringLiteral("IN")));
    EXPECT_EQ(profile->buildMobileNumber(), QStringLiteral("+910501234"));
}

TEST_F(SignUpProfile, ShortPhoneSendsNothingAndSixDigitsSendTheProfilePurpose) {
    open({QStringLiteral("su-1"), QStringLiteral("sara@zelto.test"), {}, {}, {}});
    profile->setPhone(QStringLiteral("50-12"));
    sendCode();
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 0);
    EXPECT_EQ(lastToast(), QStringLiteral("Enter a valid phone number"));

    profile->setPhone(QStringLiteral("509876"));
    sendCode();
    const auto body = lastBody("/api/auth/otp/start");
    EXPECT_EQ(text(body, "to"), "+971509876");
    EXPECT_EQ(text(body, "type"), "phone");
    EXPECT_EQ(text(body, "channel"), "sms");
    EXPECT_EQ(text(body, "delivery"), "both");
    EXPECT_EQ(text(body, "purpose"), "signup_profile");
    EXPECT_TRUE(profile->isPhoneOtpSent());
    EXPECT_EQ(lastToast(), QStringLiteral("Code sent"));
    EXPECT_EQ(shown.back().type, AppToastType::info);
    EXPECT_FALSE(store().isLoading());

    // The countdown: 01:00 … then the resend label; no send while counting.
    EXPECT_EQ(profile->phoneOtpActionLabel(), QStringLiteral("Resend in 01:00"));
    clock.advance(1s);
    EXPECT_EQ(profile->phoneOtpActionLabel(), QStringLiteral("Resend in 00:59"));
    sendCode();
    EXPECT_EQ(sentTo("/api/auth/otp/start"), 1);
    clock.advance(59s);
    EXPECT_EQ(profile->phoneOtpSecondsLeft(), 0);
    EXPECT_EQ(profile->phoneOtpActionLabel(), QStringLiteral("Resend OTP"));
}

TEST_F(SignUpProfile, TakenNumberFollowsTheTypedNumber) {
    open({QStringLiteral("su-1"), QStringLiteral("sara@zelto.test"), {}, {}, {}});
    profile->setPhone(QStringLiteral("501111111"));
    sendCode(R"({"status":true,"challenge_id":"ph-1","account_exists":true})");
    EXPECT_TRUE(profile->isCurrentPhoneTaken());
    EXPECT_FALSE(profile->isPhoneOtpSent());
    EXPECT_EQ(profile->phoneOtpSecondsLeft(), 0);  // no countdown
    EXPECT_EQ(lastToast(), QStringLiteral("This phone is already registered. Use another number."));
    profile->setPhone(QStringLiteral("502222222"));
    EXPECT_FALSE(profile->isCurrentPhoneTaken());
    profile->setPhone(QStringLiteral("501111111"));
    EXPECT_TRUE(profile->isCurrentPhoneTaken());
}

TEST_F(SignUpProfile, VerificationOutcomes) {
    open({QStringLiteral("su-1"), QStringLiteral("sara@zelto.test"), {}, {}, {}});
    profile->setPhone(QStringLiteral("501234567"));
    // No code yet.
    run(profile->verifyPhoneOtp());
    EXPECT_EQ(lastToast(), QStringLiteral("Enter the 6-digit OTP"));
    sendCode();

    // Neither an account nor a profile to complete, no message: the generic text, state kept.
    verifyCode(R"({"status":true,"requires_profile":false})");
    EXPECT_EQ(lastToast(), QStringLiteral("Something Went Wrong"));
    EXPECT_TRUE(profile->isPhoneOtpSent());
    const auto body = lastBody("/api/auth/otp/verify");
    EXPECT_EQ(text(body, "challenge_id"), "ph-1");
    EXPECT_EQ(text(body, "code"), "123456");
    EXPECT_EQ(text(body, "to"), "+971501234567");

    verifyCode(R"({"status":true,"requires_profile":true,"signup_challenge_id":"su-9"})");
    EXPECT_TRUE(profile->isCurrentPhoneVerified());
    EXPECT_EQ(profile->signupChallengeId(), QStringLiteral("su-9"));
    EXPECT_EQ(lastToast(), QStringLiteral("Phone verified. You can continue signup."));
    EXPECT_GT(profile->phoneOtpSecondsLeft(), 0);  // the countdown keeps running

    // One digit changed: unverified; restored: verified again without a new code.
    profile->setPhone(QStringLiteral("501234568"));
    EXPECT_FALSE(profile->isCurrentPhoneVerified());
    profile->setPhone(QStringLiteral("501234567"));
    EXPECT_TRUE(profile->isCurrentPhoneVerified());
}

TEST_F(SignUpProfile, VerificationWithAnAccountMarksTheNumberTaken) {
    open({QStringLiteral("su-1"), QStringLiteral("sara@zelto.test"), {}, {}, {}});
    profile->setPhone(QStringLiteral("501234567"));
    sendCode();
    verifyCode(accountAnswer().c_str());
    EXPECT_TRUE(profile->isCurrentPhoneTaken());
    EXPECT_FALSE(profile->isCurrentPhoneVerified());
    EXPECT_TRUE(profile->signupChallengeId().isEmpty());
    EXPECT_EQ(lastToast(), QStringLiteral("This phone is already registered. Use another number."));
}

TEST_F(SignUpProfile, NextChecksFieldsPhoneAndAccountTypeInOrder) {
    open({QStringLiteral("su-1"), QStringLiteral("sara@zelto.test"), {}, {}, {}});
    run(profile->submitProfile());
    EXPECT_EQ(profile->fieldErrors().firstName, QStringLiteral("This field is required"));
    EXPECT_EQ(profile->fieldErrors().phone, QStringLiteral("This field is required"));
    EXPECT_EQ(profile->fieldErrors().accountType, QStringLiteral("This field is required"));

    // Account types cannot be loaded: only the placeholder, which passes validation but not "Next".
    backend.respondJson("GET", QStringLiteral("/api/type-list"), 500, R"({"message":"down"})");
    run(profile->loadAccountTypes());
    ASSERT_EQ(profile->accountTypes().size(), 1);
    EXPECT_EQ(profile->accountTypes().front().id.value_or(0), -1);
    fillValidForm();
    profile->setPhone(QStringLiteral("501234567"));
    profile->selectAccountType(0);
    run(profile->submitProfile());
    EXPECT_FALSE(profile->fieldErrors().any());
    EXPECT_EQ(lastPlain(), QStringLiteral("Please verify the phone number before continuing."));

    sendCode();
    verifyCode(R"({"status":true,"requires_profile":true})");
    EXPECT_EQ(profile->signupChallengeId(), QStringLiteral("ph-1"));  // the phone challenge stands in
    // Plain toasts queue behind the one shown: start from none, so the next is the one shown.
    toasts::center().clear();
    run(profile->submitProfile());
    EXPECT_EQ(lastPlain(), QStringLiteral("Please select commission"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SignUpProfile, NextBuildsTheRegistrationFields) {
    open({QStringLiteral("su-7"), {}, QStringLiteral("+971501234567"), QStringLiteral("971"), {}});
    loadTypes();
    fillValidForm();
    profile->selectAccountType(1);
    run(profile->submitProfile());
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_FALSE(profile->isSubmitting());

    const boost::json::object fields = opened.front();  // a copy: later presses grow the list
    std::vector<std::string> keys;
    for (const auto& entry : fields) {
        keys.emplace_back(entry.key());
    }
    const std::vector<std::string> expected{"first_name", "last_name", "username", "user_type",
                                            "contact_number", "email", "password", "login_type",
                                            "status", "otp_challenge_id", "providertype_id", "service_zones"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(text(fields, "first_name"), "Sara");
    EXPECT_EQ(text(fields, "user_type"), "provider");
    EXPECT_EQ(text(fields, "contact_number"), "+971501234567");
    EXPECT_EQ(text(fields, "login_type"), "app_account");
    EXPECT_EQ(fields.at("status").as_int64(), 1);
    EXPECT_EQ(text(fields, "otp_challenge_id"), "su-7");
    EXPECT_EQ(text(fields, "providertype_id"), "9");
    EXPECT_EQ(text(fields, "service_zones"), "1");
    EXPECT_EQ(text(fields, "password").size(), 16U);

    // A second "Next" sends a new user name and a new password.
    clock.advance(1ms);
    run(profile->submitProfile());
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_NE(text(opened[1], "password"), text(fields, "password"));
    EXPECT_NE(text(opened[1], "username"), text(fields, "username"));

    // Without a challenge id the field is left out.
    open({{}, {}, QStringLiteral("+971501234567"), QStringLiteral("971"), {}});
    EXPECT_FALSE(profile->registrationFields(QStringLiteral("u"), QStringLiteral("p")).contains("otp_challenge_id"));
}

}  // namespace
