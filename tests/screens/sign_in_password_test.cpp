// Password sign-in: validation, "Remember Me" and the kept password, failures, and routing by user type.
#include "sign_in_support.h"

#include "networks/rest_apis.h"
#include "store/app_store.h"
#include "store/store_support.h"

using namespace sign_in_tests;
using Mode = SignInState::Mode;

namespace {

// Starts in password mode and adds helpers to fill the form, answer the login and look into the
// secure store.
class SignInPassword : public SignInFixture {
protected:
    // The base class has already built a state by the time this runs. A state made later by
    // makeState() does not get this mode, so tests that call it must call usePassword() again.
    SignInPassword() { usePassword(); }
    void usePassword() { state->setModeIndex(static_cast<int>(Mode::password)); }
    void fill(const QString& email, const QString& password) {
        state->setEmailText(email);
        state->setPasswordText(password);
    }
    // Returns nullopt when there is no entry, which keeps "nothing stored" apart from an empty
    // password that was stored.
    [[nodiscard]] std::optional<QString> keptPassword() {
        const auto& secrets = platform.secureStore().secrets();
        const auto found = secrets.find(QString::fromLatin1(rest_apis::kSavedPasswordKey));
        return found == secrets.end() ? std::nullopt : std::optional<QString>(*found);
    }
    void answerLogin(const std::string& answer) {
        backend.respondJson("POST", QStringLiteral("/api/login"), 200, answer);
    }
};

TEST_F(SignInPassword, ValidationMessagesAndWhatIsSent) {
    struct Case {
        QString email, password;
        QString emailError, passwordError;
        bool sends;
    };
    const QString required = QStringLiteral("This field is required");
    const QString length = QStringLiteral("Password length should be 8 to 12 characters.");
    // Seven characters give the length message and eight are sent. Empty fields give the required
    // message under both inputs at once, not just under the first.
    const Case cases[] = {
        {{}, {}, required, required, false},
        {QStringLiteral("sara@zelto.test"), QStringLiteral("1234567"), {}, length, false},
        {QStringLiteral("sara@zelto.test"), QStringLiteral("12345678"), {}, {}, true},
        {QStringLiteral("sara@zelto.test"),
         QStringLiteral("a-twenty-char-secret"),
         {},
         {},
         true},  // no upper limit
    };
    // The back end would accept any of the rows, so a request count of 0 can only come from the
    // form's own validation.
    answerLogin(accountAnswer());
    for (const Case& c : cases) {
        makeState();
        usePassword();
        backend.clearRequests();
        fill(c.email, c.password);
        run(state->submitPassword());
        EXPECT_EQ(state->emailError(), c.emailError) << c.password.toStdString();
        EXPECT_EQ(state->passwordError(), c.passwordError) << c.password.toStdString();
        EXPECT_EQ(sentTo("/api/login"), c.sends ? 1 : 0) << c.password.toStdString();
    }
    // After a failed submit the messages follow every edit.
    makeState();
    usePassword();
    // Submitting the empty form brings both messages up. The edit below must then clear the e-mail
    // one without another submit.
    run(state->submitPassword());
    state->setEmailText(QStringLiteral("x@y.z"));
    EXPECT_TRUE(state->emailError().isEmpty());
}

TEST_F(SignInPassword, RememberedSignInKeepsTheTrimmedPasswordOnlyInTheSecureStore) {
    answerLogin(accountAnswer());
    state->setRememberMe(true);
    fill(QStringLiteral("  sara@zelto.test "), QStringLiteral(" Secret123 "));
    run(state->submitPassword());
    const boost::json::object body = lastBody("/api/login");
    EXPECT_EQ(text(body, "email"), "sara@zelto.test");
    EXPECT_EQ(text(body, "password"), "Secret123");
    // The kept password has to equal the one sent. If the untrimmed text were stored, a later
    // sign-in from the store would use a different password from the one accepted here.
    EXPECT_EQ(keptPassword(), QStringLiteral("Secret123")) << "the text that was sent";
    EXPECT_TRUE(
        store_persistence::readBool(platform.preferences(), QString::fromLatin1(rest_apis::kRememberedKey)));
    // Goes through the stored keys instead of a known one, so a copy of the password under an
    // unexpected name is found as well.
    for (const QString& key : platform.preferences().keys()) {
        EXPECT_FALSE(
            store_persistence::readText(platform.preferences(), key).contains(QStringLiteral("Secret123")))
            << key.toStdString();
    }
}

TEST_F(SignInPassword, WithoutRememberMeThePasswordIsKeptUntilTheSignOut) {
    // An older entry is planted first, so the check below proves that the sign-in replaces it and
    // does not merely leave something there.
    platform.secureStore().secrets().insert(QString::fromLatin1(rest_apis::kSavedPasswordKey),
                                            QStringLiteral("old"));
    answerLogin(accountAnswer());
    state->setRememberMe(false);
    fill(QStringLiteral("sara@zelto.test"), QStringLiteral("Secret123"));
    run(state->submitPassword());
    EXPECT_EQ(keptPassword(), QStringLiteral("Secret123")) << "the silent renewal needs it";
    // The last argument is the value for a missing key. Being true, it makes the check fail unless
    // the sign-in really wrote false.
    EXPECT_FALSE(store_persistence::readBool(platform.preferences(),
                                             QString::fromLatin1(rest_apis::kRememberedKey), true));
    // The sign-in has to finish before the preferences are cleared, or its remaining steps could
    // run in between.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return !routes.empty(); }));
    run(rest_apis::clearPreferences());
    EXPECT_FALSE(keptPassword().has_value()) << "signing out without Remember Me removes it";
}

TEST_F(SignInPassword, FailuresKeepTheFieldsAndStoreNothing) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        QString toast;
    };
    // The failures come in different forms: an error status with a message, a 200 with an inactive
    // account, a 200 with no account data, and an error status without a message. An empty toast
    // means that some error text must appear but its wording is left open.
    const Case cases[] = {
        {"refused", 422, R"({"message":"These credentials do not match our records."})",
         QStringLiteral("These credentials do not match our records.")},
        {"inactive", 200, accountAnswer(0),
         QStringLiteral("Your account is inactive. Please contact system administrator.")},
        {"no data", 200, R"({"status":true,"message":"ok"})", QStringLiteral("Something Went Wrong")},
        {"server error", 503, "{}", {}},
    };
    // With "Remember Me" on, a success would keep the password, so its absence after each row
    // shows that storing waits for an accepted account.
    state->setRememberMe(true);
    for (const Case& c : cases) {
        // The rows share one state, so the toasts are emptied to make shown.back() belong to this
        // row.
        shown.clear();
        backend.respondJson("POST", QStringLiteral("/api/login"), c.status, c.body);
        fill(QStringLiteral("sara@zelto.test"), QStringLiteral("Secret123"));
        run(state->submitPassword());
        EXPECT_FALSE(store().isLoading()) << c.what;
        EXPECT_FALSE(store().isLoggedIn()) << c.what;
        EXPECT_FALSE(keptPassword().has_value()) << c.what;
        EXPECT_EQ(state->passwordText(), QStringLiteral("Secret123")) << c.what;
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_EQ(shown.back().type, AppToastType::error) << c.what;
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(shown.back().text, c.toast) << c.what;
        }
    }
    EXPECT_TRUE(routes.empty());
}

TEST_F(SignInPassword, SubmittingTwiceSendsOneLogin) {
    answerLogin(accountAnswer());
    fill(QStringLiteral("sara@zelto.test"), QStringLiteral("Secret123"));
    // The second submit is made before the first has been run to its end, so the login is still
    // unanswered when it starts.
    auto first = state->submitPassword();
    auto second = state->submitPassword();
    run(std::move(first));
    run(std::move(second));
    EXPECT_EQ(sentTo("/api/login"), 1);
}

TEST_F(SignInPassword, RoutingFollowsTheUserTypeAndTheTesterFlag) {
    struct Case {
        std::string userType;
        std::string email;
        // The loop dereferences this without a check, so a row must give a route. The case that
        // opens none has its own test below.
        std::optional<AppRoute> route;
        bool tester;
    };
    // " provider " with its spaces still opens the workspace, so the type is trimmed before it is
    // compared. The third row goes to the same page and differs in the tester flag, which follows
    // the e-mail.
    const Case cases[] = {
        {" provider ", "sara@zelto.test", AppRoute::workspace, false},
        {"handyman", "sara@zelto.test", AppRoute::workspaceEmployee, false},
        {"provider", "DEMO@zelto.test", AppRoute::workspace, true},  // demo e-mails match whatever the case
    };
    for (const Case& c : cases) {
        makeState();
        usePassword();
        // A route left from the row before would end the wait below at once and be compared in
        // place of this row's.
        routes.clear();
        answerLogin(accountAnswer(1, c.userType, c.email));
        fill(QString::fromStdString(c.email), QStringLiteral("Secret123"));
        run(state->submitPassword());
        ASSERT_TRUE(network_tests::pumpUntil([this] { return !routes.empty(); })) << c.userType;
        EXPECT_EQ(routes.back(), *c.route) << c.userType;
        EXPECT_EQ(store().isTester(), c.tester) << c.email;
        EXPECT_EQ(lastToast(), QStringLiteral("Your Account signed in successfully."));
    }
}

TEST_F(SignInPassword, AnUnknownUserTypeStaysOnSignInWithTheAccountStored) {
    answerLogin(accountAnswer(1, "customer"));
    fill(QStringLiteral("sara@zelto.test"), QStringLiteral("Secret123"));
    run(state->submitPassword());
    // No route will open for "customer", so the toast is what shows that the routing step has run.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return lastToast() == QStringLiteral("Can't Login"); }));
    EXPECT_TRUE(routes.empty());
    EXPECT_EQ(store().token(), QStringLiteral("tok-7")) << "nothing here clears the account";
    EXPECT_EQ(state->emailText(), QStringLiteral("sara@zelto.test"));
    EXPECT_FALSE(store().isLoading());
}

}  // namespace
