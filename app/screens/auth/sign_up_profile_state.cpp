// The sign-up profile form's logic: locks from the verified contact, the phone code, "Next".
#include "screens/auth/sign_up_profile_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "models/user_data.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_lookups.h"
#include "networks/rest_apis_registration.h"
#include "screens/auth/auth_step_support.h"
#include "screens/auth/request_outcome.h"
#include "screens/auth/sign_in_state.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/toast_rules.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcSignUpProfile, "zelto.signup.profile")

namespace {

using namespace std::chrono_literals;

constexpr int kCodeLength = 6;
constexpr int kMinPhoneDigits = 6;
constexpr std::int64_t kPlaceholderTypeId = -1;

using auth_step::copy;

using auth_step::genericError;

QString takenText() {
    return copy(QStringLiteral("This phone is already registered. Use another number."));
}

QString requiredText() {
    return copy(QStringLiteral("This field is required"));
}

void info(const QString& text) {
    common::showAppToast(text, AppToastType::info);
}

QString failureText(const std::exception_ptr& failure) {
    return auth_step::failureText(failure, lcSignUpProfile(), "Sign-up profile step failed:");
}

UserTypeData placeholderType() {
    UserTypeData type;
    type.id = kPlaceholderTypeId;
    type.name = copy(QStringLiteral("Select Account Type"));
    return type;
}

QString countdown(int seconds) {
    return SignInState::formatCountdown(seconds);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString base36(std::uint64_t value) {
    return QString::number(value, 36);
}

}  // namespace

// ---- Generators and rules --------------------------------------------------------------------------

namespace sign_up_profile {

QString passwordAlphabet() {
    return QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789!@#%^*");
}

QString autoUserName(std::int64_t epochMilliseconds, int draw) {
    const auto ms = static_cast<std::uint64_t>(std::max<std::int64_t>(epochMilliseconds, 0));
    const auto suffix = static_cast<std::uint64_t>(std::clamp(draw, 0, 36 * 36 - 1));
    return base36(ms) + base36(suffix).rightJustified(2, QLatin1Char('0'));
}

QString generateAutoUserName() {
    const std::int64_t ms = appClock().now().toMSecsSinceEpoch();
    return autoUserName(ms, static_cast<int>(QRandomGenerator::global()->bounded(36 * 36)));
}

QString generateHiddenPassword() {
    const QString alphabet = passwordAlphabet();
    QString password;
    password.reserve(kPasswordLength);
    for (int i = 0; i < kPasswordLength; ++i) {
        password += alphabet.at(
            static_cast<qsizetype>(QRandomGenerator::system()->bounded(static_cast<quint32>(alphabet.size()))));
    }
    return password;
}

bool isValidEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*|")"
        R"((?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
        R"(@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:25[0-5]|2[0-4][0-9])"
        R"(|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:)"
        R"((?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar ch : text) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            digits += ch;
        }
    }
    return digits;
}

}  // namespace sign_up_profile

using sign_up_profile::digitsOf;

SignUpProfileState::Params SignUpProfileState::Params::fromHandOff(const SignUpHandOff& handOff) {
    return Params{handOff.signupChallengeId, handOff.verifiedEmail.value_or(QString()),
                  handOff.verifiedPhone.value_or(QString()), handOff.verifiedCountryCode.value_or(QString()),
                  handOff.verifiedPhoneNumber.value_or(QString())};
}

bool SignUpProfileState::FieldErrors::any() const {
    return !firstName.isEmpty() || !lastName.isEmpty() || !email.isEmpty() || !phone.isEmpty() ||
           !accountType.isEmpty();
}

SignUpProfileState::SignUpProfileState(Params params, Collaborators collaborators, QObject* parent)
    : QObject(parent),
      m_params(std::move(params)),
      m_collaborators(std::move(collaborators)),
      m_country(phone_countries::defaultCountry()),
      m_accountTypes{placeholderType()} {
    // The verified contact's prefill.
    m_signupChallengeId = m_params.signupChallengeId;
    if (!m_params.verifiedEmail.isEmpty()) {
        m_email = m_params.verifiedEmail;
    }
    const QString code = digitsOf(m_params.verifiedCountryCode);
    if (!m_params.verifiedCountryCode.isEmpty()) {
        m_country.callingCode = m_params.verifiedCountryCode;
    }
    if (!m_params.verifiedPhoneNumber.isEmpty()) {
        m_phone = digitsOf(m_params.verifiedPhoneNumber);
    } else if (!m_params.verifiedPhone.isEmpty()) {
        QString digits = digitsOf(m_params.verifiedPhone);
        if (!code.isEmpty() && digits.startsWith(code)) {
            digits.remove(0, code.size());
        }
        m_phone = digits;
    }
    if (isPhoneLocked()) {
        m_isPhoneVerified = true;
        m_verifiedPhoneNumber = buildMobileNumber();
    }
}

SignUpProfileState::~SignUpProfileState() = default;

// ---- Input ---------------------------------------------------------------------------------------------

void SignUpProfileState::setFirstName(const QString& text) {
    m_firstName = text;
}

void SignUpProfileState::setLastName(const QString& text) {
    m_lastName = text;
}

void SignUpProfileState::setEmail(const QString& text) {
    if (!isEmailLocked()) {
        m_email = text;
    }
}

void SignUpProfileState::setPhone(const QString& text) {
    if (isPhoneLocked()) {
        return;
    }
    m_phone = text.left(15);
    Q_EMIT changed();
}

void SignUpProfileState::setCode(const QString& text) {
    m_code = digitsOf(text).left(kCodeLength);
}

void SignUpProfileState::setCountry(const phone_countries::Country& country) {
    if (isPhoneLocked()) {
        return;
    }
    m_country = country;
    Q_EMIT changed();
}

void SignUpProfileState::selectAccountType(int index) {
    if (index >= 0 && index < m_accountTypes.size()) {
        m_selectedAccountType = m_accountTypes.at(index);
    } else {
        m_selectedAccountType.reset();
    }
    Q_EMIT changed();
}

// ---- Derived -------------------------------------------------------------------------------------------

bool SignUpProfileState::isPhoneLocked() const {
    return !m_params.verifiedPhone.isEmpty() || !m_params.verifiedPhoneNumber.isEmpty();
}

QString SignUpProfileState::buildMobileNumber() const {
    if (m_phone.isEmpty()) {
        return {};
    }
    return QLatin1Char('+') + m_country.callingCode + digitsOf(m_phone);
}

bool SignUpProfileState::isCurrentPhoneVerified() const {
    if (isPhoneLocked()) {
        return true;
    }
    return m_isPhoneVerified && !m_verifiedPhoneNumber.isEmpty() && m_verifiedPhoneNumber == buildMobileNumber();
}

bool SignUpProfileState::isCurrentPhoneTaken() const {
    return m_isPhoneTaken && !m_takenPhoneNumber.isEmpty() && m_takenPhoneNumber == buildMobileNumber();
}

bool SignUpProfileState::busy() const {
    return main::appStore().isLoading();
}

QString SignUpProfileState::verifiedContactLabel() const {
    if (isEmailLocked()) {
        return m_email.trimmed();
    }
    return isPhoneLocked() ? buildMobileNumber() : QString();
}

QString SignUpProfileState::phoneOtpActionLabel() const {
    if (m_countdown.secondsLeft() != 0) {
        return copy(QStringLiteral("Resend in ")) + countdown(m_countdown.secondsLeft());
    }
    return m_isPhoneOtpSent ? copy(QStringLiteral("Resend OTP")) : copy(QStringLiteral("Send OTP"));
}

QString SignUpProfileState::phoneOtpNote() const {
    if (!m_isPhoneOtpSent) {
        return {};
    }
    if (m_countdown.secondsLeft() != 0) {
        return copy(QStringLiteral("For your security, another code can be sent in ")) +
               countdown(m_countdown.secondsLeft()) + QLatin1Char('.');
    }
    return copy(QStringLiteral("Didn't receive the code? You can request another one securely."));
}

// ---- Validation and fields -----------------------------------------------------------------------------

bool SignUpProfileState::validate() {
    m_errors = {};
    const auto required = [](const QString& text) { return text.trimmed().isEmpty() ? requiredText() : QString(); };
    m_errors.firstName = required(m_firstName);
    m_errors.lastName = required(m_lastName);
    m_errors.email = required(m_email);
    if (m_errors.email.isEmpty() && !sign_up_profile::isValidEmail(m_email)) {
        m_errors.email = QStringLiteral("Email is invalid");  // the system has no Arabic text for it
    }
    m_errors.phone = required(m_phone);
    if (!m_selectedAccountType) {
        m_errors.accountType = requiredText();
    }
    Q_EMIT changed();
    return !m_errors.any();
}

boost::json::object SignUpProfileState::registrationFields(const QString& userName, const QString& password) const {
    boost::json::object fields;
    fields["first_name"] = utf8(m_firstName.trimmed());
    fields["last_name"] = utf8(m_lastName.trimmed());
    fields["username"] = utf8(userName);
    fields["user_type"] = "provider";
    fields["contact_number"] = utf8(buildMobileNumber());
    fields["email"] = utf8(m_email.trimmed());
    fields["password"] = utf8(password);
    fields["login_type"] = "app_account";
    fields["status"] = 1;
    if (!m_signupChallengeId.isEmpty()) {
        fields["otp_challenge_id"] = utf8(m_signupChallengeId);
    }
    fields["providertype_id"] =
        utf8(QString::number(m_selectedAccountType ? m_selectedAccountType->id.value_or(kPlaceholderTypeId)
                                                    : kPlaceholderTypeId));
    fields["service_zones"] = "1";
    return fields;
}

void SignUpProfileState::hideKeyboard() const {
    if (m_collaborators.hideKeyboard) {
        m_collaborators.hideKeyboard();
    }
}

// ---- Lists ---------------------------------------------------------------------------------------------

QCoro::Task<void> SignUpProfileState::loadAccountTypes() {
    return runAccountTypes(QPointer<SignUpProfileState>(this));
}

QCoro::Task<void> SignUpProfileState::runAccountTypes(QPointer<SignUpProfileState> self) {
    AppStore& store = main::appStore();
    store.setLoading(true);
    std::optional<UserTypeResponse> answer;
    try {
        QCoro::Task<UserTypeResponse> request = rest_apis::getCommissionType(QStringLiteral("provider"));
        answer = co_await std::move(request);
    } catch (...) {
        answer.reset();
    }
    store.setLoading(false);
    if (!self) {
        co_return;
    }
    if (answer) {
        self->m_accountTypes = answer->data.value_or(QList<UserTypeData>());
    } else {
        self->m_accountTypes = {placeholderType()};
    }
    self->m_selectedAccountType.reset();
    Q_EMIT self->changed();
}

QCoro::Task<void> SignUpProfileState::loadZones() {
    return runZones(QPointer<SignUpProfileState>(this));
}

QCoro::Task<void> SignUpProfileState::runZones(QPointer<SignUpProfileState> self) {
    AppStore& store = main::appStore();
    store.setLoading(true);
    std::exception_ptr failure;
    try {
        auto list = std::make_shared<std::vector<ZoneModel>>();
        QCoro::Task<std::shared_ptr<std::vector<ZoneModel>>> request = rest_apis::getZoneList(std::move(list));
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    store.setLoading(false);
    if (failure) {
        toasts::showPlainToast(failureText(failure));
    }
    if (self) {
        Q_EMIT self->changed();
    }
}

// ---- Phone code ----------------------------------------------------------------------------------------

QCoro::Task<void> SignUpProfileState::sendPhoneOtp() {
    return runSend(QPointer<SignUpProfileState>(this));
}

QCoro::Task<void> SignUpProfileState::runSend(QPointer<SignUpProfileState> self) {
    AppStore& store = main::appStore();
    if (!self || store.isLoading() || self->m_countdown.secondsLeft() != 0 || self->isPhoneLocked()) {
        co_return;
    }
    self->hideKeyboard();
    const QString number = self->buildMobileNumber();
    if (digitsOf(self->m_phone).size() < kMinPhoneDigits || number.isEmpty()) {
        info(copy(QStringLiteral("Enter a valid phone number")));
        co_return;
    }
    boost::json::object body;
    body["type"] = "phone";
    body["to"] = utf8(number);
    body["channel"] = "sms";
    body["delivery"] = "both";
    body["purpose"] = "signup_profile";
    store.setLoading(true);
    Q_EMIT self->changed();
    QCoro::Task<RequestOutcome<AuthOtpStartResponse>> request = outcomeOf(rest_apis::startAuthOtp(std::move(body)));
    const RequestOutcome<AuthOtpStartResponse> outcome = co_await std::move(request);
    const std::optional<AuthOtpStartResponse>& answer = outcome.answer;
    const std::exception_ptr& failure = outcome.failure;
    store.setLoading(false);
    if (!self) {
        co_return;  // the form is gone: only the busy flag changes
    }
    const QString challenge = answer ? answer->challengeId.value_or(QString()).trimmed() : QString();
    if (failure || !answer || !answer->status || challenge.isEmpty()) {
        info(failure ? failureText(failure)
                     : (answer && !answer->message.trimmed().isEmpty() ? answer->message : genericError()));
        Q_EMIT self->changed();
        co_return;
    }
    self->m_takenPhoneNumber = number;
    self->m_isPhoneTaken = answer->accountExists;
    self->m_isPhoneVerified = false;
    self->m_verifiedPhoneNumber.clear();
    self->m_code.clear();
    if (answer->accountExists) {
        self->m_phoneOtpChallengeId.clear();
        self->m_isPhoneOtpSent = false;
        info(takenText());
    } else {
        self->m_phoneOtpChallengeId = challenge;
        self->m_isPhoneOtpSent = true;
        self->m_countdown.start();
        info(answer->message.trimmed().isEmpty() ? copy(QStringLiteral("Code sent")) : answer->message);
    }
    Q_EMIT self->changed();
}

QCoro::Task<void> SignUpProfileState::verifyPhoneOtp() {
    return runVerify(QPointer<SignUpProfileState>(this));
}

QCoro::Task<void> SignUpProfileState::runVerify(QPointer<SignUpProfileState> self) {
    AppStore& store = main::appStore();
    if (!self || store.isLoading()) {
        co_return;
    }
    const QString code = self->m_code.trimmed();
    if (self->m_phoneOtpChallengeId.isEmpty() || code.size() != kCodeLength) {
        info(copy(QStringLiteral("Enter the 6-digit OTP")));
        co_return;
    }
    const QString number = self->buildMobileNumber();
    boost::json::object body;
    body["challenge_id"] = utf8(self->m_phoneOtpChallengeId);
    body["code"] = utf8(code);
    body["to"] = utf8(number);
    store.setLoading(true);
    Q_EMIT self->changed();
    QCoro::Task<RequestOutcome<AuthOtpVerifyResponse>> request = outcomeOf(rest_apis::verifyAuthOtp(std::move(body)));
    const RequestOutcome<AuthOtpVerifyResponse> outcome = co_await std::move(request);
    const std::optional<AuthOtpVerifyResponse>& answer = outcome.answer;
    const std::exception_ptr& failure = outcome.failure;
    store.setLoading(false);
    if (!self) {
        co_return;
    }
    if (failure || !answer) {
        info(failureText(failure));
    } else if (answer->data) {
        self->m_isPhoneTaken = true;
        self->m_takenPhoneNumber = number;
        self->m_isPhoneVerified = false;
        self->m_verifiedPhoneNumber.clear();
        self->m_signupChallengeId.clear();
        self->m_isPhoneOtpSent = false;
        self->m_code.clear();
        info(takenText());
    } else if (answer->requiresProfile) {
        self->m_signupChallengeId = answer->signupChallengeId.value_or(QString()).isEmpty()
                                        ? self->m_phoneOtpChallengeId
                                        : *answer->signupChallengeId;
        self->m_isPhoneVerified = true;
        self->m_verifiedPhoneNumber = number;
        self->m_isPhoneOtpSent = false;
        self->m_code.clear();
        info(copy(QStringLiteral("Phone verified. You can continue signup.")));
    } else {
        info(answer->message.trimmed().isEmpty() ? genericError() : answer->message);
    }
    Q_EMIT self->changed();
}

// ---- "Next" --------------------------------------------------------------------------------------------

QCoro::Task<void> SignUpProfileState::submitProfile() {
    return runSubmit(QPointer<SignUpProfileState>(this));
}

QCoro::Task<void> SignUpProfileState::runSubmit(QPointer<SignUpProfileState> self) {
    if (!self || self->m_isSubmitting || self->busy()) {
        co_return;
    }
    if (!self->validate()) {
        co_return;
    }
    if (self->isCurrentPhoneTaken()) {
        toasts::showPlainToast(takenText());
        co_return;
    }
    if (!self->isCurrentPhoneVerified()) {
        toasts::showPlainToast(
            copy(QStringLiteral("Please verify the phone number before continuing.")));
        co_return;
    }
    if (!self->m_selectedAccountType || self->m_selectedAccountType->id.value_or(kPlaceholderTypeId) == kPlaceholderTypeId) {
        toasts::showPlainToast(copy(QStringLiteral("Please select commission")));
        co_return;
    }
    self->hideKeyboard();
    const QString userName =
        self->m_collaborators.userName ? self->m_collaborators.userName() : sign_up_profile::generateAutoUserName();
    const QString password = self->m_collaborators.password ? self->m_collaborators.password()
                                                            : sign_up_profile::generateHiddenPassword();
    boost::json::object fields = self->registrationFields(userName, password);
    if (!self->m_collaborators.openDocuments) {
        co_return;
    }
    self->m_isSubmitting = true;
    Q_EMIT self->changed();
    std::exception_ptr failure;
    try {
        QCoro::Task<void> opening = self->m_collaborators.openDocuments(std::move(fields));
        co_await std::move(opening);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->m_isSubmitting = false;
        Q_EMIT self->changed();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
