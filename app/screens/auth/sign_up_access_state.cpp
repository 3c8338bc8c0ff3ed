// The sign-up contact verification: start and verify a one-time code, hand a new contact to the profile
// form, sign a known one in.
#include "screens/auth/sign_up_access_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "models/user_data.h"
#include "networks/rest_apis.h"
#include "screens/auth/auth_step_support.h"
#include "screens/auth/request_outcome.h"
#include "screens/auth/sign_in_state.h"
#include "screens/route_table.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <boost/json/object.hpp>

Q_LOGGING_CATEGORY(lcSignUpAccess, "zelto.signup.access")

namespace {

constexpr int kMaxPhoneDigits = 14;
constexpr int kCodeLength = 6;
constexpr int kMinPhoneDigits = 6;

using auth_step::copy;

using auth_step::genericError;

// Every message of this screen is of the information kind; an empty text shows nothing.
void info(const QString& text) {
    if (!text.trimmed().isEmpty()) {
        toasts::showAppToast(text, AppToastType::info);
    }
}

QString failureText(const std::exception_ptr& failure) {
    return auth_step::failureText(failure, lcSignUpAccess(), "Sign-up verification failed:");
}

using auth_step::digitsOnly;

QString countdown(int seconds) {
    return SignInState::formatCountdown(seconds);
}

}  // namespace

SignUpAccessState::SignUpAccessState(Collaborators collaborators, QObject* parent)
    : QObject(parent), m_collaborators(std::move(collaborators)), m_country(phone_countries::defaultCountry()) {}

SignUpAccessState::~SignUpAccessState() = default;

// ---- Input ---------------------------------------------------------------------------------------------

void SignUpAccessState::setModeIndex(int index) {
    if (busy() || index < 0 || index > 1) {
        return;
    }
    m_mode = index == 0 ? ContactMode::phone : ContactMode::email;
    m_channel = index == 0 ? Channel::phone : Channel::email;
    Q_EMIT changed();
}

void SignUpAccessState::selectEmailChannel() {
    m_channel = Channel::email;
    Q_EMIT changed();
}

void SignUpAccessState::setPhoneText(const QString& text) {
    const QString digits = digitsOnly(text, kMaxPhoneDigits);
    if (digits != m_phone) {
        m_phone = digits;
    }
    Q_EMIT changed();
}

void SignUpAccessState::setEmailText(const QString& text) {
    if (text != m_email) {
        m_email = text;
        Q_EMIT changed();
    }
}

void SignUpAccessState::setCodeText(const QString& text) {
    const QString digits = digitsOnly(text, kCodeLength);
    if (digits != m_code) {
        m_code = digits;
    }
    Q_EMIT changed();
}

void SignUpAccessState::setCountry(const phone_countries::Country& country) {
    m_country = country;
    Q_EMIT changed();
}

// ---- Derived -------------------------------------------------------------------------------------------

bool SignUpAccessState::emailReady(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[a-zA-Z0-9.!#$%&'*+,\-/=?^_`{|}~]+@[a-zA-Z0-9]+\.[a-zA-Z]+)"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString SignUpAccessState::normalizedPhone() const {
    return m_phone.isEmpty() ? QString() : QLatin1Char('+') + m_country.callingCode + m_phone;
}

QString SignUpAccessState::requestTarget() const {
    return m_mode == ContactMode::email ? m_email.trimmed().toLower() : normalizedPhone();
}

QString SignUpAccessState::targetLabel() const {
    return m_mode == ContactMode::email ? m_email.trimmed() : normalizedPhone();
}

bool SignUpAccessState::matchesActiveChallenge(const QString& target, ContactMode mode, Channel channel) const {
    return m_challenge.matches(target, mode, channel);
}

bool SignUpAccessState::hasReusableChallengeForInput() const {
    return matchesActiveChallenge(requestTarget(), m_mode, m_channel);
}

bool SignUpAccessState::shouldInterceptBack() const {
    return m_showCodeStep || hasReusableChallengeForInput();
}

bool SignUpAccessState::canStartOtp() const {
    return m_mode == ContactMode::phone ? m_phone.size() >= kMinPhoneDigits : emailReady(m_email);
}

bool SignUpAccessState::busy() const {
    return app_stores::appStore().isLoading();
}

bool SignUpAccessState::entryActionEnabled() const {
    return !busy() && canStartOtp();
}

bool SignUpAccessState::verifyEnabled() const {
    return !busy() && m_code.trimmed().size() == kCodeLength;
}

QString SignUpAccessState::stepNumber() const {
    return m_showCodeStep ? QStringLiteral("2/2") : QStringLiteral("1/2");
}

// ---- Texts ---------------------------------------------------------------------------------------------

QString SignUpAccessState::entryPrimaryLabel() const {
    return hasReusableChallengeForInput() ? copy(QStringLiteral("Continue verification"))
                                          : copy(QStringLiteral("Send code"));
}

QString SignUpAccessState::codeStepSubtitle() const {
    const QString label = m_challenge.shownTarget(targetLabel());
    const QString registered = copy(QStringLiteral("This contact is already registered. Verify the code to sign in."));
    if (m_mode == ContactMode::email) {
        if (m_accountExists) {
            return registered;
        }
        return copy(QStringLiteral("We sent a 6-digit code to ")) + label +
               copy(QStringLiteral(". You will complete your info next."));
    }
    // A phone number has no strong character: isolate it so it keeps its own direction.
    QString text = copy(QStringLiteral("Enter the OTP sent to you via SMS or WhatsApp")) + QLatin1Char('\n') +
                   QChar(0x2068) + label + QChar(0x2069);
    if (m_accountExists) {
        text += QLatin1Char('\n') + registered;
    }
    return text;
}

QString SignUpAccessState::resendLabel() const {
    if (m_countdown.secondsLeft() != 0) {
        return copy(QStringLiteral("Resend in ")) + countdown(m_countdown.secondsLeft());
    }
    return copy(QStringLiteral("Resend code"));
}

QString SignUpAccessState::codeNote() const {
    if (m_countdown.secondsLeft() != 0) {
        return copy(QStringLiteral("For your security, resend will unlock in ")) +
               countdown(m_countdown.secondsLeft()) + QLatin1Char('.');
    }
    if (m_mode == ContactMode::email) {
        return copy(QStringLiteral(
            "If the code has not arrived, you can request a fresh one using the same secure delivery channel."));
    }
    return copy(QStringLiteral("Check SMS or WhatsApp. You can request a new code when the countdown ends."));
}

QString SignUpAccessState::verifyLabel() const {
    return m_accountExists ? copy(QStringLiteral("Verify & sign in")) : copy(QStringLiteral("Verify & continue"));
}

void SignUpAccessState::hideKeyboard() const {
    if (m_collaborators.hideKeyboard) {
        m_collaborators.hideKeyboard();
    }
}

// ---- Start ---------------------------------------------------------------------------------------------

void SignUpAccessState::submitContact() {
    if (!busy() && canStartOtp()) {
        rest_apis::startDetached(startOtp(), "Sign-up code start");
    }
}

QCoro::Task<void> SignUpAccessState::startOtp() {
    return runStart(QPointer<SignUpAccessState>(this));
}

QCoro::Task<void> SignUpAccessState::runStart(QPointer<SignUpAccessState> self) {
    AppStore& store = app_stores::appStore();
    if (!self || store.isLoading()) {
        co_return;
    }
    self->hideKeyboard();
    if (self->m_showCodeStep && self->m_countdown.secondsLeft() != 0) {
        info(copy(QStringLiteral("Please wait ")) + countdown(self->m_countdown.secondsLeft()) +
             copy(QStringLiteral(" before requesting another code.")));
        co_return;
    }
    const QString target = self->requestTarget();
    const ContactMode mode = self->m_mode;
    const Channel channel = self->m_channel;
    if (!self->m_showCodeStep && self->matchesActiveChallenge(target, mode, channel)) {
        self->m_showCodeStep = true;
        Q_EMIT self->changed();
        Q_EMIT self->codeStepOpened();
        if (self->m_countdown.secondsLeft() != 0) {
            info(copy(QStringLiteral("Enter the code we already sent. You can resend after ")) +
                 countdown(self->m_countdown.secondsLeft()) + QLatin1Char('.'));
        }
        co_return;
    }
    const bool emailMode = mode == ContactMode::email;
    if (!self->canStartOtp() || target.isEmpty()) {
        info(emailMode ? copy(QStringLiteral("Email Address")) : copy(QStringLiteral("Enter a valid phone number")));
        co_return;
    }
    boost::json::object body;
    body["type"] = emailMode ? "email" : "phone";
    body["to"] = target.toStdString();
    body["channel"] = channel == Channel::email ? "email" : "sms";
    if (!emailMode) {
        body["delivery"] = "both";
    }
    body["purpose"] = "signup";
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
    const QString challenge = answer ? answer->challengeId.value_or(QString()).trimmed() : QString();
    if (failure || !answer) {
        info(failureText(failure));
    } else if (!answer->status || challenge.isEmpty()) {
        info(answer->message.trimmed().isEmpty() ? genericError() : answer->message);
    } else {
        self->m_challenge = {challenge, answer->maskedTarget.value_or(QString()), target, mode, channel};
        self->m_accountExists = answer->accountExists;
        self->m_code.clear();
        self->m_showCodeStep = true;
        self->m_countdown.start();
        if (answer->accountExists) {
            info(copy(QStringLiteral("This contact already has an account. Code sent to sign in.")));
        } else {
            info(answer->message.trimmed().isEmpty() ? copy(QStringLiteral("Code sent")) : answer->message);
        }
        Q_EMIT self->changed();
        Q_EMIT self->codeStepOpened();
        co_return;
    }
    Q_EMIT self->changed();
}

// ---- Verification --------------------------------------------------------------------------------------

void SignUpAccessState::submitCode() {
    if (verifyEnabled()) {
        rest_apis::startDetached(verifyOtp(), "Sign-up code verification");
    }
}

QCoro::Task<void> SignUpAccessState::verifyOtp() {
    return runVerify(QPointer<SignUpAccessState>(this));
}

QCoro::Task<void> SignUpAccessState::runVerify(QPointer<SignUpAccessState> self) {
    AppStore& store = app_stores::appStore();
    if (!self) {
        co_return;
    }
    const QString code = self->m_code.trimmed();
    if (self->m_challenge.id.isEmpty() || code.size() != kCodeLength) {
        info(copy(QStringLiteral("Enter the 6-digit code")));
        co_return;
    }
    boost::json::object body;
    body["challenge_id"] = self->m_challenge.id.toStdString();
    body["code"] = code.toStdString();
    body["to"] = self->requestTarget().toStdString();
    store.setLoading(true);
    Q_EMIT self->changed();
    QCoro::Task<RequestOutcome<AuthOtpVerifyResponse>> request = outcomeOf(rest_apis::verifyAuthOtp(std::move(body)));
    const RequestOutcome<AuthOtpVerifyResponse> outcome = co_await std::move(request);
    const std::optional<AuthOtpVerifyResponse>& answer = outcome.answer;
    const std::exception_ptr& failure = outcome.failure;
    if (failure || !answer) {
        store.setLoading(false);
        info(failureText(failure));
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
        const QString signupChallenge = answer->signupChallengeId.value_or(QString());
        handOff.signupChallengeId = signupChallenge.isEmpty() ? self->m_challenge.id : signupChallenge;
        const QString targetType = answer->targetType.value_or(QString());
        const QString target = answer->target.value_or(QString());
        if (targetType == QLatin1String("email")) {
            handOff.verifiedEmail = target.isEmpty() ? self->m_email.trimmed() : target;
        } else if (targetType == QLatin1String("phone")) {
            handOff.verifiedPhone = target.isEmpty() ? self->normalizedPhone() : target;
            handOff.verifiedCountryCode = self->m_country.callingCode;
            handOff.verifiedPhoneNumber = self->m_phone.trimmed();
        }
        if (self->m_collaborators.openSignUp) {
            const auto open = self->m_collaborators.openSignUp;
            QCoro::Task<void> form = open(std::move(handOff));
            co_await std::move(form);
        }
        co_return;
    }
    if (!answer->data) {
        store.setLoading(false);
        info(answer->message.trimmed().isEmpty() ? genericError() : answer->message);
        Q_EMIT self->changed();
        co_return;
    }
    if (answer->data->status.value_or(0) != 1) {
        store.setLoading(false);
        info(copy(QStringLiteral("Your account is inactive. Please contact system administrator.")));
        Q_EMIT self->changed();
        co_return;
    }
    const UserData user = *answer->data;
    const Collaborators collaborators = self->m_collaborators;
    std::exception_ptr saving;
    try {
        QCoro::Task<void> storing = rest_apis::saveUserData(user);
        co_await std::move(storing);
    } catch (...) {
        saving = std::current_exception();
    }
    if (saving) {
        store.setLoading(false);
        info(failureText(saving));
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    if (collaborators.startHostedUserCheck) {
        collaborators.startHostedUserCheck();
    }
    redirectSignedInUser(user, collaborators.openRoot);
    store.setLoading(false);
}

void SignUpAccessState::redirectSignedInUser(const UserData& user, const std::function<void(AppRoute)>& openRoot) {
    const QString type = user.userType.value_or(QString()).trimmed();
    std::optional<AppRoute> route;
    if (type == QLatin1String("provider")) {
        route = AppRoute::workspace;
    } else if (type == QLatin1String("handyman")) {
        route = AppRoute::workspaceEmployee;
    }
    if (openRoot) {
        openRoot(route.value_or(AppRoute::signIn));
    }
    if (route) {
        info(copy(QStringLiteral("Your Account signed in successfully.")));
    }
}

// ---- Reset and back ------------------------------------------------------------------------------------

void SignUpAccessState::resetOtpFlow() {
    m_countdown.stop();
    m_challenge = {};
    m_showCodeStep = false;
    m_accountExists = false;
    m_code.clear();
    Q_EMIT changed();
}

void SignUpAccessState::hideCodeStep() {
    hideKeyboard();
    m_showCodeStep = false;
    m_code.clear();
    Q_EMIT changed();
}

QCoro::Task<void> SignUpAccessState::back() {
    return runBack(QPointer<SignUpAccessState>(this));
}

QCoro::Task<void> SignUpAccessState::runBack(QPointer<SignUpAccessState> self) {
    if (!self) {
        co_return;
    }
    const bool codeStep = self->m_showCodeStep;
    if (!self->shouldInterceptBack()) {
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
