// The contact-and-code step: input, challenge, countdown, and the start and verify requests.
#include "screens/auth/contact_code_step.h"

#include "models/user_data.h"
#include "networks/rest_apis.h"
#include "screens/auth/auth_step_support.h"
#include "screens/auth/request_outcome.h"
#include "screens/auth/sign_in_state.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/toast_rules.h"

#include <boost/json/object.hpp>

#include <algorithm>

namespace {

constexpr int kMaxPhoneDigits = 14;
constexpr int kCodeLength = 6;

using auth_step::copy;

bool replace(QString& stored, const QString& text) {
    if (text == stored) {
        return false;
    }
    stored = text;
    return true;
}

}  // namespace

ContactCodeStep::ContactCodeStep(std::function<void()> changed)
    : m_country(phone_countries::defaultCountry()), m_countdown(std::move(changed)) {}

bool ContactCodeStep::setPhoneText(const QString& text) {
    return replace(m_phone, auth_step::digitsOnly(text, kMaxPhoneDigits));
}

bool ContactCodeStep::setEmailText(const QString& text) {
    return replace(m_email, text);
}

bool ContactCodeStep::setCodeText(const QString& text) {
    return replace(m_code, auth_step::digitsOnly(text, kCodeLength));
}

QString ContactCodeStep::normalizedPhone() const {
    return m_phone.isEmpty() ? QString() : QLatin1Char('+') + m_country.callingCode + m_phone;
}

QString ContactCodeStep::requestTarget(Contact contact) const {
    return contact == Contact::email ? m_email.trimmed().toLower() : normalizedPhone();
}

QString ContactCodeStep::targetLabel(Contact contact) const {
    return contact == Contact::email ? m_email.trimmed() : normalizedPhone();
}

bool ContactCodeStep::matches(const QString& target, Contact contact, Channel channel) const {
    return m_challenge.matches(target, contact, channel);
}

bool ContactCodeStep::codeComplete() const {
    return m_code.trimmed().size() == kCodeLength;
}

QString ContactCodeStep::stepNumber() const {
    return m_showCodeStep ? QStringLiteral("2/2") : QStringLiteral("1/2");
}

QString ContactCodeStep::formatCountdown(int seconds) {
    const int safe = std::max(0, seconds);
    return QStringLiteral("%1:%2")
        .arg(safe / 60, 2, 10, QLatin1Char('0'))
        .arg(safe % 60, 2, 10, QLatin1Char('0'));
}

void ContactCodeStep::reset() {
    m_countdown.stop();
    m_challenge = {};
    m_showCodeStep = false;
    m_accountExists = false;
    m_code.clear();
}

void ContactCodeStep::hideCodeStep() {
    m_showCodeStep = false;
    m_code.clear();
}

// ---- Start ---------------------------------------------------------------------------------------------

QCoro::Task<void> ContactCodeStep::start(QPointer<QObject> owner, ContactCodeStep* step, Variant variant,
                                         QString target, Contact contact, Channel channel,
                                         Channel bodyChannel, bool ready, QString refusal) {
    AppStore& store = main::appStore();
    if (!owner || store.isLoading()) {
        co_return;
    }
    if (variant.hideKeyboard) {
        variant.hideKeyboard();
    }
    if (step->m_showCodeStep && step->m_countdown.secondsLeft() != 0) {
        variant.toast(variant.waitText(step->m_countdown.secondsLeft()), AppToastType::info);
        co_return;
    }
    if (!step->m_showCodeStep && step->matches(target, contact, channel)) {
        step->m_showCodeStep = true;
        variant.changed();
        variant.codeStepOpened();
        if (step->m_countdown.secondsLeft() != 0) {
            variant.toast(variant.reuseText(step->m_countdown.secondsLeft()), AppToastType::info);
        }
        co_return;
    }
    const bool emailMode = contact == Contact::email;
    if (!ready) {
        variant.toast(refusal, AppToastType::error);
        co_return;
    }
    boost::json::object body;
    body["type"] = emailMode ? "email" : "phone";
    body["to"] = target.toStdString();
    body["channel"] = bodyChannel == Channel::email ? "email" : "sms";
    if (!emailMode) {
        body["delivery"] = "both";
    }
    if (!variant.purpose.isEmpty()) {
        body["purpose"] = variant.purpose.toStdString();
    }
    store.setLoading(true);
    variant.changed();
    QCoro::Task<RequestOutcome<AuthOtpStartResponse>> request =
        outcomeOf(rest_apis::startAuthOtp(std::move(body)));
    const RequestOutcome<AuthOtpStartResponse> outcome = co_await std::move(request);
    const std::optional<AuthOtpStartResponse>& answer = outcome.answer;
    store.setLoading(false);
    if (!owner) {
        co_return;  // the screen is gone: only the busy flag changes
    }
    const QString challenge = answer ? answer->challengeId.value_or(QString()).trimmed() : QString();
    if (outcome.failure || !answer) {
        variant.toast(variant.failureText(outcome.failure), AppToastType::error);
    } else if (!answer->status || challenge.isEmpty()) {
        variant.toast(answer->message.trimmed().isEmpty() ? auth_step::genericError() : answer->message,
                      AppToastType::error);
    } else {
        step->m_challenge = {challenge, answer->maskedTarget.value_or(QString()), target, contact, channel};
        step->m_accountExists = variant.readsAccountExists && answer->accountExists;
        step->m_code.clear();
        step->m_showCodeStep = true;
        step->m_countdown.start();
        variant.toast(variant.sentText(*answer), AppToastType::success);
        variant.changed();
        variant.codeStepOpened();
        co_return;
    }
    variant.changed();
}

// ---- Verification --------------------------------------------------------------------------------------

QCoro::Task<void> ContactCodeStep::verify(QPointer<QObject> owner, ContactCodeStep* step, Variant variant,
                                          Contact contact) {
    AppStore& store = main::appStore();
    if (!owner || (variant.verifyChecksBusy && store.isLoading())) {
        co_return;
    }
    const QString code = step->m_code.trimmed();
    if (step->m_challenge.id.isEmpty() || code.size() != kCodeLength) {
        variant.toast(copy(QStringLiteral("Enter the 6-digit code")), AppToastType::error);
        co_return;
    }
    boost::json::object body;
    body["challenge_id"] = step->m_challenge.id.toStdString();
    body["code"] = code.toStdString();
    body["to"] = step->requestTarget(contact).toStdString();
    store.setLoading(true);
    variant.changed();
    QCoro::Task<RequestOutcome<AuthOtpVerifyResponse>> request =
        outcomeOf(rest_apis::verifyAuthOtp(std::move(body)));
    const RequestOutcome<AuthOtpVerifyResponse> outcome = co_await std::move(request);
    const std::optional<AuthOtpVerifyResponse>& answer = outcome.answer;
    if (outcome.failure || !answer) {
        store.setLoading(false);
        variant.toast(variant.failureText(outcome.failure), AppToastType::error);
        if (owner) {
            variant.changed();
        }
        co_return;
    }
    if (!owner) {
        store.setLoading(false);
        co_return;
    }
    if (answer->requiresProfile) {
        store.setLoading(false);
        variant.changed();
        SignUpHandOff handOff;
        const QString signupChallenge = answer->signupChallengeId.value_or(QString());
        handOff.signupChallengeId = signupChallenge.isEmpty() ? step->m_challenge.id : signupChallenge;
        const QString targetType = answer->targetType.value_or(QString());
        const QString target = answer->target.value_or(QString());
        if (targetType == QLatin1String("email")) {
            handOff.verifiedEmail = target.isEmpty() ? step->m_email.trimmed() : target;
        } else if (targetType == QLatin1String("phone")) {
            handOff.verifiedPhone = target.isEmpty() ? step->normalizedPhone() : target;
            handOff.verifiedCountryCode = step->m_country.callingCode;
            handOff.verifiedPhoneNumber = step->m_phone.trimmed();
        }
        const QString message = answer->message;
        if (variant.openSignUp) {
            QCoro::Task<void> form = variant.openSignUp(std::move(handOff));
            co_await std::move(form);
        }
        if (owner && variant.toastAfterProfile) {
            variant.toast(message.trimmed().isEmpty()
                              ? copy(QStringLiteral("Complete your profile to create your account."))
                              : message,
                          AppToastType::info);
        }
        co_return;
    }
    if (!answer->data) {
        store.setLoading(false);
        variant.toast(answer->message.trimmed().isEmpty() ? auth_step::genericError() : answer->message,
                      AppToastType::error);
        variant.changed();
        co_return;
    }
    if (answer->data->status.value_or(0) != 1) {
        store.setLoading(false);
        variant.toast(copy(QStringLiteral("Your account is inactive. Please contact system administrator.")),
                      AppToastType::error);
        variant.changed();
        co_return;
    }
    QCoro::Task<void> signingIn = signIn(owner, std::move(variant), *answer->data);
    co_await std::move(signingIn);
}

QCoro::Task<void> ContactCodeStep::signIn(QPointer<QObject> owner, Variant variant, UserData user) {
    AppStore& store = main::appStore();
    const bool screenPresent = !owner.isNull();
    std::exception_ptr failure;
    try {
        QCoro::Task<void> saving = rest_apis::saveUserData(user);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        store.setLoading(false);
        variant.toast(variant.failureText(failure), AppToastType::error);
        if (owner) {
            variant.changed();
        }
        co_return;
    }
    if (screenPresent && variant.startHostedUserCheck) {
        variant.startHostedUserCheck();
    }
    if (variant.route) {
        variant.route(user, screenPresent);
    }
    store.setLoading(false);
}

// ---- Back ----------------------------------------------------------------------------------------------

QCoro::Task<void> ContactCodeStep::back(QPointer<QObject> owner, ContactCodeStep* step, bool intercept,
                                        std::function<QCoro::Task<bool>()> confirm,
                                        std::function<void()> leave, Variant variant) {
    if (!owner) {
        co_return;
    }
    const bool codeStep = step->m_showCodeStep;
    if (!intercept) {
        if (leave) {
            leave();
        }
        co_return;
    }
    if (variant.hideKeyboard) {
        variant.hideKeyboard();
    }
    bool confirmed = false;
    if (confirm) {
        QCoro::Task<bool> asking = confirm();
        confirmed = co_await std::move(asking);
    }
    if (!owner || !confirmed) {
        co_return;
    }
    if (codeStep) {
        if (variant.hideKeyboard) {
            variant.hideKeyboard();
        }
        step->hideCodeStep();
        variant.changed();
    } else if (leave) {
        leave();
    }
}
