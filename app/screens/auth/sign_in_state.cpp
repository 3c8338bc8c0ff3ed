// The sign-in flows: one-time code by phone or e-mail, password with "Remember Me", routing after sign-in.
#include "screens/auth/sign_in_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "models/user_data.h"
#include "networks/rest_apis.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/auth/auth_step_support.h"
#include "screens/route_table.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_support.h"
#include "utils/dotenv.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>

#include <boost/json/object.hpp>

#include <chrono>

Q_LOGGING_CATEGORY(lcSignIn, "zelto.signin")

namespace {

using namespace std::chrono_literals;

constexpr int kMinPasswordLength = 8;

bool arabic() {
    return app_language::currentCode() == QLatin1String("ar");
}

QString uiText(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

QString pick(const char* english, const char* arabicText) {
    return arabic() ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

void toast(const QString& text, AppToastType type) {
    common::showAppToast(text, type);
}

// The user's text of a failure: the REST error's message, an API message, else the generic text.
QString failureText(const std::exception_ptr& failure) {
    return auth_step::failureText(failure, lcSignIn(), "Sign-in step failed:");
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

QStringList configuredDemoEmails() {
    const QString raw = appEnv().valueOr(QStringLiteral("ZELTO_DEMO_ACCOUNT_EMAILS"), QString());
    QStringList emails;
    for (const QString& part : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty()) {
            emails.append(part.trimmed());
        }
    }
    return emails;
}

// Keeps the password that signed in for the silent session renewal, whatever "Remember Me" says (the
// sign-out removes it again unless the user asked to be remembered). The text kept is the one that was
// sent: a renewal with the untrimmed field would be refused for a password typed with spaces around it.
QCoro::Task<void> keepPassword(QString password) {
    QCoro::Task<bool> writing = rest_apis::rememberSignInPassword(std::move(password));
    if (!co_await std::move(writing)) {
        qCInfo(lcSignIn) << "No persistent secure store: the password is not kept for renewal";
    }
}

}  // namespace

SignInState::SignInState(Collaborators collaborators, QObject* parent)
    : QObject(parent), m_collaborators(std::move(collaborators)) {
    if (auto* prefs = preferences()) {
        m_rememberMe = store_persistence::readBool(*prefs, QString::fromLatin1(rest_apis::kRememberedKey));
    }
}

SignInState::~SignInState() = default;

// ---- Input ---------------------------------------------------------------------------------------------

void SignInState::setMode(Mode mode) {
    if (busy()) {
        return;
    }
    m_mode = mode;
    if (mode == Mode::email) {
        m_channel = Channel::email;
    } else if (mode == Mode::phone && m_channel == Channel::email) {
        m_channel = Channel::phone;
    }
    Q_EMIT changed();
}

void SignInState::setModeIndex(int index) {
    switch (index) {
        case 0:
            setMode(Mode::phone);
            break;
        case 1:
            setMode(Mode::email);
            break;
        case 2:
            setMode(Mode::password);
            break;
        default:
            break;
    }
}

void SignInState::selectEmailChannel() {
    m_channel = Channel::email;
    Q_EMIT changed();
}

void SignInState::setPhoneText(const QString& text) {
    if (m_step.setPhoneText(text)) {
        Q_EMIT changed();
    }
}

void SignInState::setEmailText(const QString& text) {
    if (!m_step.setEmailText(text)) {
        return;
    }
    if (m_validateOnEdit) {
        validatePasswordForm();
    }
    Q_EMIT changed();
}

void SignInState::setPasswordText(const QString& text) {
    if (text == m_password) {
        return;
    }
    m_password = text;
    if (m_validateOnEdit) {
        validatePasswordForm();
    }
    Q_EMIT changed();
}

void SignInState::setCodeText(const QString& text) {
    if (m_step.setCodeText(text)) {
        Q_EMIT changed();
    }
}

void SignInState::setCountry(const phone_countries::Country& country) {
    m_step.setCountry(country);
    Q_EMIT changed();
}

void SignInState::setRememberMe(bool remember) {
    m_rememberMe = remember;
    if (auto* prefs = preferences()) {
        try {
            store_persistence::writeBool(*prefs, QString::fromLatin1(rest_apis::kRememberedKey), remember);
        } catch (const std::exception& error) {
            qCWarning(lcSignIn) << "IS_REMEMBERED could not be written:" << error.what();
        }
    }
    Q_EMIT changed();
}

// ---- Derived -------------------------------------------------------------------------------------------

ContactCodeStep::Contact SignInState::contactOf(Mode mode) {
    return mode == Mode::email ? ContactCodeStep::Contact::email : ContactCodeStep::Contact::phone;
}

QString SignInState::normalizedPhone() const {
    return m_step.normalizedPhone();
}

QString SignInState::requestTarget() const {
    return m_step.requestTarget(contactOf(m_mode));
}

QString SignInState::currentTargetLabel() const {
    return m_step.targetLabel(contactOf(m_mode));
}

bool SignInState::matchesActiveChallenge(const QString& target, Mode mode, Channel channel) const {
    // A challenge is only ever for a phone number or an e-mail address.
    return mode != Mode::password && m_step.matches(target, contactOf(mode), channel);
}

bool SignInState::hasReusableChallengeForInput() const {
    return matchesActiveChallenge(currentTargetLabel(), m_mode, m_channel);
}

bool SignInState::shouldInterceptBack() const {
    return m_step.codeStepShown() || hasReusableChallengeForInput();
}

bool SignInState::inputReady() const {
    switch (m_mode) {
        case Mode::phone:
            return m_step.phoneText().trimmed().size() >= 6;
        case Mode::email:
            return !m_step.emailText().trimmed().isEmpty();
        case Mode::password:
            return true;
    }
    return false;
}

bool SignInState::busy() const {
    return main::appStore().isLoading();
}

bool SignInState::entryActionEnabled() const {
    return !busy() && (m_mode == Mode::password || inputReady());
}

bool SignInState::verifyEnabled() const {
    return !busy() && m_step.codeComplete();
}

// ---- Texts ---------------------------------------------------------------------------------------------

QString SignInState::formatCountdown(int seconds) {
    return ContactCodeStep::formatCountdown(seconds);
}

QString SignInState::entryPrimaryLabel() const {
    if (m_mode == Mode::password) {
        return uiText(QStringLiteral("Sign In"));
    }
    return hasReusableChallengeForInput() ? uiText(QStringLiteral("Continue verification"))
                                          : uiText(QStringLiteral("Next"));
}

QString SignInState::codeStepSubtitle() const {
    const QString label = m_step.shownTarget(currentTargetLabel());
    if (m_mode == Mode::email) {
        return uiText(QStringLiteral("We sent a 6-digit code to")) + QLatin1Char('\n') + label +
               QLatin1Char('.');
    }
    // The target keeps its own direction inside either language.
    const QString isolated = auth_step::isolatedNumber(label);
    return pick("Enter the OTP sent to you via SMS or WhatsApp",
                "أدخل رمز التحقق المرسل إليك عبر الرسائل النصية SMS أو واتساب.") +
           QLatin1Char('\n') + isolated;
}

QString SignInState::resendLabel() const {
    if (m_step.resendSeconds() != 0) {
        return pick("Resend in ", "إعادة الإرسال خلال ") + formatCountdown(m_step.resendSeconds());
    }
    return uiText(QStringLiteral("Resend code"));
}

QString SignInState::codeNote() const {
    if (m_step.resendSeconds() != 0) {
        return pick("For your security, another code can be sent in ", "لحمايتك، يمكن إرسال رمز آخر بعد ") +
               formatCountdown(m_step.resendSeconds()) + QLatin1Char('.');
    }
    if (m_mode == Mode::email) {
        return uiText(QStringLiteral("Didn't receive the code?")) + QLatin1Char(' ') +
               uiText(QStringLiteral("Request a new one using the same secure channel."));
    }
    return uiText(
        QStringLiteral("Check SMS or WhatsApp. You can request a new code when the countdown ends."));
}

QString SignInState::emailError() const {
    return m_emailError;
}

QString SignInState::passwordError() const {
    return m_passwordError;
}

void SignInState::validatePasswordForm() {
    const QString required = uiText(QStringLiteral("This field is required"));
    m_emailError = m_step.emailText().isEmpty() ? required : QString();
    if (m_password.isEmpty()) {
        m_passwordError = required;
    } else if (m_password.size() < kMinPasswordLength) {
        m_passwordError = uiText(QStringLiteral("Password length should be 8 to 12 characters."));
    } else {
        m_passwordError.clear();
    }
}

void SignInState::hideKeyboard() const {
    if (m_collaborators.hideKeyboard) {
        m_collaborators.hideKeyboard();
    }
}

// ---- One-time code -------------------------------------------------------------------------------------

ContactCodeStep::Variant SignInState::variant() {
    ContactCodeStep::Variant variant;
    variant.toast = toast;
    variant.failureText = failureText;
    variant.waitText = [](int seconds) -> QString {
        return pick("Please wait ", "يرجى الانتظار ") + formatCountdown(seconds) +
               pick(" before requesting another code.", " قبل طلب رمز آخر.");
    };
    variant.reuseText = [](int seconds) -> QString {
        return pick("Enter the code we already sent. You can resend after ",
                    "أدخل الرمز الذي أرسلناه بالفعل. يمكنك إعادة الإرسال بعد ") +
               formatCountdown(seconds) + QLatin1Char('.');
    };
    variant.sentText = [](const AuthOtpStartResponse& answer) -> QString {
        return answer.message.trimmed().isEmpty() ? uiText(QStringLiteral("Code sent")) : answer.message;
    };
    variant.emitThrough(this);
    variant.hideKeyboard = m_collaborators.hideKeyboard;
    variant.openSignUp = m_collaborators.openSignUp;
    // A screen closed before the sign-in began leaves the account without its routing collaborators.
    const Collaborators collaborators = m_collaborators;
    variant.startHostedUserCheck = collaborators.startHostedUserCheck;
    variant.route = [collaborators](const UserData& user, bool screenPresent) {
        rest_apis::startDetached(routeAfterSignIn(user, screenPresent ? collaborators : Collaborators{}),
                                 "Routing after sign-in");
    };
    return variant;
}

void SignInState::submitContact() {
    if (busy() || !inputReady() || m_mode == Mode::password) {
        return;
    }
    rest_apis::startDetached(startOtp(), "One-time code start");
}

QCoro::Task<void> SignInState::startOtp() {
    const QString target = requestTarget();
    const bool emailMode = m_mode == Mode::email;
    const bool ready = !(target.isEmpty() || (emailMode && !target.contains(QLatin1Char('@'))));
    const QString refusal =
        emailMode ? uiText(QStringLiteral("Email Address")) : uiText(QStringLiteral("Enter a valid phone number"));
    return ContactCodeStep::start(this, &m_step, variant(), target, contactOf(m_mode), m_channel,
                                  emailMode ? Channel::email : Channel::phone, ready, refusal);
}

QCoro::Task<void> SignInState::verifyOtp() {
    return ContactCodeStep::verify(this, &m_step, variant(), contactOf(m_mode));
}

void SignInState::resetOtpFlow() {
    m_step.reset();
    Q_EMIT changed();
}

void SignInState::hideCodeStep() {
    hideKeyboard();
    m_step.hideCodeStep();
    Q_EMIT changed();
}

QCoro::Task<void> SignInState::back() {
    return ContactCodeStep::back(this, &m_step, shouldInterceptBack(), m_collaborators.confirmLeaveVerification,
                                 m_collaborators.leaveScreen, variant());
}

// ---- Password ------------------------------------------------------------------------------------------

QCoro::Task<void> SignInState::submitPassword() {
    return runPassword(QPointer<SignInState>(this));
}

QCoro::Task<void> SignInState::runPassword(QPointer<SignInState> self) {
    AppStore& store = main::appStore();
    if (!self) {
        co_return;
    }
    ContactCodeStep::Variant variant = self->variant();
    self->hideKeyboard();
    self->validatePasswordForm();
    if (!self->m_emailError.isEmpty() || !self->m_passwordError.isEmpty()) {
        self->m_validateOnEdit = true;
        Q_EMIT self->changed();
        co_return;
    }
    if (store.isLoading()) {
        co_return;
    }
    const QString password = self->m_password.trimmed();
    const bool remember = self->m_rememberMe;
    boost::json::object body;
    body["email"] = utf8(self->m_step.emailText().trimmed());
    body["password"] = utf8(password);
    store.setLoading(true);
    Q_EMIT self->changed();
    std::optional<UserData> user;
    std::exception_ptr failure;
    try {
        QCoro::Task<UserData> request = rest_apis::loginUser(std::move(body));
        user = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || !user) {
        store.setLoading(false);
        toast(failureText(failure), AppToastType::error);
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    if (user->status.value_or(0) != 1) {
        store.setLoading(false);
        toast(uiText(QStringLiteral("Your account is inactive. Please contact system administrator.")),
              AppToastType::error);
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    try {
        QCoro::Task<void> keeping = keepPassword(password);
        co_await std::move(keeping);
        if (auto* prefs = preferences()) {
            store_persistence::writeBool(*prefs, QString::fromLatin1(rest_apis::kRememberedKey), remember);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        store.setLoading(false);
        toast(failureText(failure), AppToastType::error);
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    QCoro::Task<void> completing = ContactCodeStep::signIn(QPointer<QObject>(self.data()), std::move(variant), *user);
    co_await std::move(completing);
}

// ---- Routing after sign-in -----------------------------------------------------------------------------

QCoro::Task<void> SignInState::routeAfterSignIn(UserData user, Collaborators collaborators) {
    AppStore& store = main::appStore();
    store.setLoading(false);
    if (user.status.value_or(0) != 1) {
        toast(uiText(QStringLiteral("Please wait for admin to accept your request")), AppToastType::error);
        co_return;
    }
    const QString token = user.apiToken.value_or(QString());
    QCoro::Task<void> storingToken = store.setToken(token);
    co_await std::move(storingToken);
    const QString email = user.email.value_or(QString()).trimmed();
    const QStringList demoEmails =
        collaborators.demoAccountEmails ? collaborators.demoAccountEmails() : configuredDemoEmails();
    bool tester = false;
    for (const QString& demo : demoEmails) {
        tester = tester || (!email.isEmpty() && demo.trimmed().compare(email, Qt::CaseInsensitive) == 0);
    }
    QCoro::Task<void> storingTester = store.setTester(tester);
    co_await std::move(storingTester);
    const QString type = user.userType.value_or(QString()).trimmed();
    std::optional<AppRoute> route;
    if (type == QLatin1String("provider")) {
        route = AppRoute::workspace;
    } else if (type == QLatin1String("handyman")) {
        route = AppRoute::workspaceEmployee;
    }
    if (!route) {
        // The sign-in screen stays; the session store keeps the account it was given (the next start
        // brings an account of another type back to this screen).
        qCWarning(lcSignIn) << "Can't Login: unknown user type" << type;
        toast(uiText(QStringLiteral("Can't Login")), AppToastType::error);
        co_return;
    }
    if (collaborators.openRoot) {
        collaborators.openRoot(*route);
    }
    toast(uiText(QStringLiteral("Your Account signed in successfully.")), AppToastType::success);
}
