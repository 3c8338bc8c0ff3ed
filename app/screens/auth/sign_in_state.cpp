// The sign-in flows: one-time code by phone or e-mail, password with "Remember Me", routing after sign-in.
#include "screens/auth/sign_in_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "models/user_data.h"
#include "networks/rest_apis.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "screens/auth/auth_step_support.h"
#include "screens/auth/request_outcome.h"
#include "screens/route_table.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/store_support.h"
#include "utils/dotenv.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>

#include <boost/json/object.hpp>

#include <chrono>

Q_LOGGING_CATEGORY(lcSignIn, "zelto.signin")

namespace {

using namespace std::chrono_literals;

constexpr int kMaxPhoneDigits = 14;
constexpr int kCodeLength = 6;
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

using auth_step::genericError;

void toast(const QString& text, AppToastType type) {
    toasts::showAppToast(text, type);
}

// The user's text of a failure: the REST error's message, an API message, else the generic text.
QString failureText(const std::exception_ptr& failure) {
    return auth_step::failureText(failure, lcSignIn(), "Sign-in step failed:");
}

using auth_step::digitsOnly;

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

// Keeps the password for the silent renewal only when the user asked to be remembered; otherwise
// makes sure nothing of an earlier sign-in is left.
QCoro::Task<void> keepOrForgetPassword(bool remember, QString password) {
    if (remember) {
        QCoro::Task<bool> writing = rest_apis::rememberSignInPassword(std::move(password));
        if (!co_await std::move(writing)) {
            qCInfo(lcSignIn) << "No persistent secure store: the password is not kept for renewal";
        }
        co_return;
    }
    if (auto* secrets = platform_services::get<platform::SecureStore>()) {
        QCoro::Task<bool> removing = secrets->remove(QString::fromLatin1(rest_apis::kSavedPasswordKey));
        if (!co_await std::move(removing)) {
            qCWarning(lcSignIn) << "An earlier saved password could not be removed";
        }
    }
}

}  // namespace

SignInState::SignInState(Collaborators collaborators, QObject* parent)
    : QObject(parent),
      m_collaborators(std::move(collaborators)),
      m_country(phone_countries::defaultCountry()) {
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
    const QString digits = digitsOnly(text, kMaxPhoneDigits);
    if (digits == m_phone) {
        return;
    }
    m_phone = digits;
    Q_EMIT changed();
}

void SignInState::setEmailText(const QString& text) {
    if (text == m_email) {
        return;
    }
    m_email = text;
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
    const QString digits = digitsOnly(text, kCodeLength);
    if (digits == m_code) {
        return;
    }
    m_code = digits;
    Q_EMIT changed();
}

void SignInState::setCountry(const phone_countries::Country& country) {
    m_country = country;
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

QString SignInState::normalizedPhone() const {
    const QString digits = digitsOnly(m_phone, kMaxPhoneDigits);
    if (digits.isEmpty()) {
        return {};
    }
    return QLatin1Char('+') + m_country.callingCode + digits;
}

QString SignInState::requestTarget() const {
    return m_mode == Mode::email ? m_email.trimmed().toLower() : normalizedPhone();
}

QString SignInState::currentTargetLabel() const {
    return m_mode == Mode::email ? m_email.trimmed() : normalizedPhone();
}

bool SignInState::matchesActiveChallenge(const QString& target, Mode mode, Channel channel) const {
    return m_challenge.matches(target, mode, channel);
}

bool SignInState::hasReusableChallengeForInput() const {
    return matchesActiveChallenge(currentTargetLabel(), m_mode, m_channel);
}

bool SignInState::shouldInterceptBack() const {
    return m_showCodeStep || hasReusableChallengeForInput();
}

bool SignInState::inputReady() const {
    switch (m_mode) {
        case Mode::phone:
            return m_phone.trimmed().size() >= 6;
        case Mode::email:
            return !m_email.trimmed().isEmpty();
        case Mode::password:
            return true;
    }
    return false;
}

bool SignInState::busy() const {
    return app_stores::appStore().isLoading();
}

bool SignInState::entryActionEnabled() const {
    return !busy() && (m_mode == Mode::password || inputReady());
}

bool SignInState::verifyEnabled() const {
    return !busy() && m_code.trimmed().size() == kCodeLength;
}

QString SignInState::stepNumber() const {
    return m_showCodeStep ? QStringLiteral("2/2") : QStringLiteral("1/2");
}

// ---- Texts ---------------------------------------------------------------------------------------------

QString SignInState::formatCountdown(int seconds) {
    const int safe = std::max(0, seconds);
    return QStringLiteral("%1:%2")
        .arg(safe / 60, 2, 10, QLatin1Char('0'))
        .arg(safe % 60, 2, 10, QLatin1Char('0'));
}

QString SignInState::entryPrimaryLabel() const {
    if (m_mode == Mode::password) {
        return uiText(QStringLiteral("Sign In"));
    }
    return hasReusableChallengeForInput() ? uiText(QStringLiteral("Continue verification"))
                                          : uiText(QStringLiteral("Next"));
}

QString SignInState::codeStepSubtitle() const {
    const QString label = m_challenge.shownTarget(currentTargetLabel());
    if (m_mode == Mode::email) {
        return uiText(QStringLiteral("We sent a 6-digit code to")) + QLatin1Char('\n') + label +
               QLatin1Char('.');
    }
    // The target keeps its own direction inside either language. A phone number has no strong
    // character, so a first-strong isolate would take the paragraph's direction: isolate it left to right.
    const QString isolated = QChar(0x2066) + label + QChar(0x2069);
    return pick("Enter the OTP sent to you via SMS or WhatsApp",
                "أدخل رمز التحقق المرسل إليك عبر الرسائل النصية SMS أو واتساب.") +
           QLatin1Char('\n') + isolated;
}

QString SignInState::resendLabel() const {
    if (m_countdown.secondsLeft() != 0) {
        return pick("Resend in ", "إعادة الإرسال خلال ") + formatCountdown(m_countdown.secondsLeft());
    }
    return uiText(QStringLiteral("Resend code"));
}

QString SignInState::codeNote() const {
    if (m_countdown.secondsLeft() != 0) {
        return pick("For your security, another code can be sent in ", "لحمايتك، يمكن إرسال رمز آخر بعد ") +
               formatCountdown(m_countdown.secondsLeft()) + QLatin1Char('.');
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
    m_emailError = m_email.isEmpty() ? required : QString();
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

// ---- Countdown -----------------------------------------------------------------------------------------

// ---- One-time code -------------------------------------------------------------------------------------

void SignInState::submitContact() {
    if (busy() || !inputReady() || m_mode == Mode::password) {
        return;
    }
    rest_apis::startDetached(startOtp(), "One-time code start");
}

QCoro::Task<void> SignInState::startOtp() {
    return runStart(QPointer<SignInState>(this));
}

QCoro::Task<void> SignInState::runStart(QPointer<SignInState> self) {
    AppStore& store = app_stores::appStore();
    if (!self || store.isLoading()) {
        co_return;
    }
    self->hideKeyboard();
    if (self->m_showCodeStep && self->m_countdown.secondsLeft() != 0) {
        toast(pick("Please wait ", "يرجى الانتظار ") + formatCountdown(self->m_countdown.secondsLeft()) +
                  pick(" before requesting another code.", " قبل طلب رمز آخر."),
              AppToastType::info);
        co_return;
    }
    const QString target = self->requestTarget();
    const Mode mode = self->m_mode;
    const Channel channel = self->m_channel;
    if (!self->m_showCodeStep && self->matchesActiveChallenge(target, mode, channel)) {
        self->m_showCodeStep = true;
        Q_EMIT self->changed();
        Q_EMIT self->codeStepOpened();
        if (self->m_countdown.secondsLeft() != 0) {
            toast(pick("Enter the code we already sent. You can resend after ",
                       "أدخل الرمز الذي أرسلناه بالفعل. يمكنك إعادة الإرسال بعد ") +
                      formatCountdown(self->m_countdown.secondsLeft()) + QLatin1Char('.'),
                  AppToastType::info);
        }
        co_return;
    }
    const bool emailMode = mode == Mode::email;
    if (target.isEmpty() || (emailMode && !target.contains(QLatin1Char('@')))) {
        toast(emailMode ? uiText(QStringLiteral("Email Address"))
                        : uiText(QStringLiteral("Enter a valid phone number")),
              AppToastType::error);
        co_return;
    }
    boost::json::object body;
    body["type"] = emailMode ? "email" : "phone";
    body["to"] = utf8(target);
    body["channel"] = emailMode ? "email" : "sms";
    if (!emailMode) {
        body["delivery"] = "both";
    }
    store.setLoading(true);
    Q_EMIT self->changed();
    QCoro::Task<RequestOutcome<AuthOtpStartResponse>> request = outcomeOf(rest_apis::startAuthOtp(std::move(body)));
    const RequestOutcome<AuthOtpStartResponse> outcome = co_await std::move(request);
    const std::optional<AuthOtpStartResponse>& answer = outcome.answer;
    const std::exception_ptr& failure = outcome.failure;
    store.setLoading(false);
    if (!self) {
        co_return;  // the screen is gone: only the busy flag changes
    }
    if (!failure && answer) {
        const QString challenge = answer->challengeId.value_or(QString()).trimmed();
        if (answer->status && !challenge.isEmpty()) {
            self->m_challenge = {challenge, answer->maskedTarget.value_or(QString()), target, mode, channel};
            self->m_code.clear();
            self->m_showCodeStep = true;
            self->m_countdown.start();
            toast(answer->message.trimmed().isEmpty() ? uiText(QStringLiteral("Code sent")) : answer->message,
                  AppToastType::success);
            Q_EMIT self->changed();
            Q_EMIT self->codeStepOpened();
            co_return;
        }
        toast(answer->message.trimmed().isEmpty() ? genericError() : answer->message, AppToastType::error);
    } else {
        toast(failureText(failure), AppToastType::error);
    }
    Q_EMIT self->changed();
}

QCoro::Task<void> SignInState::verifyOtp() {
    return runVerify(QPointer<SignInState>(this));
}

QCoro::Task<void> SignInState::runVerify(QPointer<SignInState> self) {
    AppStore& store = app_stores::appStore();
    if (!self || store.isLoading()) {
        co_return;
    }
    const QString code = self->m_code.trimmed();
    if (self->m_challenge.id.isEmpty() || code.size() != kCodeLength) {
        toast(uiText(QStringLiteral("Enter the 6-digit code")), AppToastType::error);
        co_return;
    }
    boost::json::object body;
    body["challenge_id"] = utf8(self->m_challenge.id);
    body["code"] = utf8(code);
    body["to"] = utf8(self->requestTarget());
    store.setLoading(true);
    Q_EMIT self->changed();
    QCoro::Task<RequestOutcome<AuthOtpVerifyResponse>> request = outcomeOf(rest_apis::verifyAuthOtp(std::move(body)));
    const RequestOutcome<AuthOtpVerifyResponse> outcome = co_await std::move(request);
    const std::optional<AuthOtpVerifyResponse>& answer = outcome.answer;
    const std::exception_ptr& failure = outcome.failure;
    if (failure || !answer) {
        store.setLoading(false);
        toast(failureText(failure), AppToastType::error);
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    if (!self) {
        store.setLoading(false);
        co_return;
    }
    if (answer->requiresProfile) {
        store.setLoading(false);
        Q_EMIT self->changed();
        SignUpHandOff handOff;
        handOff.signupChallengeId = answer->signupChallengeId.value_or(QString()).isEmpty()
                                        ? self->m_challenge.id
                                        : *answer->signupChallengeId;
        const QString targetType = answer->targetType.value_or(QString());
        if (targetType == QLatin1String("email")) {
            handOff.verifiedEmail =
                answer->target.value_or(QString()).isEmpty() ? self->m_email.trimmed() : *answer->target;
        } else if (targetType == QLatin1String("phone")) {
            handOff.verifiedPhone =
                answer->target.value_or(QString()).isEmpty() ? self->normalizedPhone() : *answer->target;
            handOff.verifiedCountryCode = self->m_country.callingCode;
            handOff.verifiedPhoneNumber = self->m_phone.trimmed();
        }
        const QString message = answer->message;
        if (self->m_collaborators.openSignUp) {
            const auto open = self->m_collaborators.openSignUp;
            QCoro::Task<void> form = open(std::move(handOff));
            co_await std::move(form);
        }
        if (self) {
            toast(message.trimmed().isEmpty()
                      ? uiText(QStringLiteral("Complete your profile to create your account."))
                      : message,
                  AppToastType::info);
        }
        co_return;
    }
    if (!answer->data) {
        store.setLoading(false);
        toast(answer->message.trimmed().isEmpty() ? genericError() : answer->message, AppToastType::error);
        Q_EMIT self->changed();
        co_return;
    }
    if (answer->data->status.value_or(0) != 1) {
        store.setLoading(false);
        toast(uiText(QStringLiteral("Your account is inactive. Please contact system administrator.")),
              AppToastType::error);
        Q_EMIT self->changed();
        co_return;
    }
    QCoro::Task<void> completing = completeSignIn(self, *answer->data);
    co_await std::move(completing);
}

QCoro::Task<void> SignInState::completeSignIn(QPointer<SignInState> self, UserData user) {
    AppStore& store = app_stores::appStore();
    Collaborators collaborators = self ? self->m_collaborators : Collaborators{};
    std::exception_ptr failure;
    try {
        QCoro::Task<void> saving = rest_apis::saveUserData(user);
        co_await std::move(saving);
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
    if (collaborators.startHostedUserCheck) {
        collaborators.startHostedUserCheck();
    }
    rest_apis::startDetached(routeAfterSignIn(std::move(user), collaborators), "Routing after sign-in");
    store.setLoading(false);
}

void SignInState::resetOtpFlow() {
    m_countdown.stop();
    m_challenge = {};
    m_showCodeStep = false;
    m_code.clear();
    Q_EMIT changed();
}

void SignInState::hideCodeStep() {
    hideKeyboard();
    m_showCodeStep = false;
    m_code.clear();
    Q_EMIT changed();
}

QCoro::Task<void> SignInState::back() {
    return runBack(QPointer<SignInState>(this));
}

QCoro::Task<void> SignInState::runBack(QPointer<SignInState> self) {
    if (!self) {
        co_return;
    }
    const bool codeStep = self->m_showCodeStep;
    if (!codeStep && !self->hasReusableChallengeForInput()) {
        if (self->m_collaborators.leaveScreen) {
            self->m_collaborators.leaveScreen();
        }
        co_return;
    }
    self->hideKeyboard();
    bool confirmed = false;
    if (self->m_collaborators.confirmLeaveVerification) {
        const auto confirm = self->m_collaborators.confirmLeaveVerification;
        QCoro::Task<bool> asking = confirm();
        confirmed = co_await std::move(asking);
    }
    if (!self || !confirmed) {
        co_return;
    }
    if (codeStep) {
        self->hideCodeStep();
    } else if (self->m_collaborators.leaveScreen) {
        self->m_collaborators.leaveScreen();
    }
}

// ---- Password ------------------------------------------------------------------------------------------

QCoro::Task<void> SignInState::submitPassword() {
    return runPassword(QPointer<SignInState>(this));
}

QCoro::Task<void> SignInState::runPassword(QPointer<SignInState> self) {
    AppStore& store = app_stores::appStore();
    if (!self) {
        co_return;
    }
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
    body["email"] = utf8(self->m_email.trimmed());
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
        QCoro::Task<void> keeping = keepOrForgetPassword(remember, password);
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
    QCoro::Task<void> completing = completeSignIn(self, *user);
    co_await std::move(completing);
}

// ---- Routing after sign-in -----------------------------------------------------------------------------

QCoro::Task<void> SignInState::routeAfterSignIn(UserData user, Collaborators collaborators) {
    AppStore& store = app_stores::appStore();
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
        // An account this application cannot serve leaves no session behind.
        qCWarning(lcSignIn) << "Can't Login: unknown user type" << type;
        QCoro::Task<void> signingOut = rest_apis::clearPreferences();
        co_await std::move(signingOut);
        if (auto* secrets = platform_services::get<platform::SecureStore>()) {
            QCoro::Task<bool> removing = secrets->remove(QString::fromLatin1(rest_apis::kSavedPasswordKey));
            co_await std::move(removing);
        }
        toast(uiText(QStringLiteral("Can't Login")), AppToastType::error);
        co_return;
    }
    if (collaborators.openRoot) {
        collaborators.openRoot(*route);
    }
    toast(uiText(QStringLiteral("Your Account signed in successfully.")), AppToastType::success);
}
