// The one-time code that confirms a change of payout accounts.
#include "screens/wallet/bank_security_otp_state.h"

#include "locale/contact_addresses.h"
#include "networks/rest_apis.h"
#include "screens/wallet/payout_requests.h"
#include "utils/toast_rules.h"

#include <QPointer>

#include <boost/json.hpp>

namespace {

// Runs the steps of a one-time code without any widgets: choose a channel, send, type, verify.
// send() stores the challenge id from the answer, setCode() collects the digits, and verify()
// needs both before it hands an approval to the `confirmed` callback. Choosing another channel
// drops the challenge, so an id is not used with a target it was not sent to. Changes are reported
// through changed(), and both network steps check that the object still exists after their wait.
BankSecurityOtpState::Collaborators withDefaults(BankSecurityOtpState::Collaborators c) {
    if (!c.startCode) {
        c.startCode = [](boost::json::object body) { return rest_apis::startAuthOtp(std::move(body)); };
    }
    if (!c.verifyCode) {
        c.verifyCode = [](QString challengeId, QString code, QString target) {
            return payout_requests::verifyPayoutCode(std::move(challengeId), std::move(code), std::move(target));
        };
    }
    if (!c.toast) {
        c.toast = [](const QString& text) { common::showAppToast(text); };
    }
    return c;
}

}  // namespace

// The contacts are trimmed first, so one made of blanks counts as missing. E-mail is preferred,
// SMS is the fallback. m_channel reads m_email, which therefore has to stay declared before it in
// the class.
BankSecurityOtpState::BankSecurityOtpState(QString actionText, QString email, QString contactNumber,
                                           Collaborators collaborators)
    : m_actionText(std::move(actionText)),
      m_email(email.trimmed()),
      m_phone(contactNumber.trimmed()),
      m_collaborators(withDefaults(std::move(collaborators))),
      m_channel(m_email.isEmpty() ? OtpChannel::sms : OtpChannel::email),
      m_countdown([this] { changed(); }) {}

QString BankSecurityOtpState::normalisedPhone(const QString& contactNumber) {
    // A stored local number ("050 123 4567") is the UAE's, as every phone field of the program assumes:
    // "+0501234567" reaches no one.
    if (std::optional<QString> international =
            contact_addresses::internationalPhone(contactNumber, QStringLiteral("971"))) {
        return *international;
    }
    // Fallback when no international form was found: ASCII digits only, so "(12) 34" becomes
    // "+1234". Without digits the result is empty, not a lone "+", and send() relies on that to
    // refuse the target.
    QString digits;
    for (const QChar c : contactNumber) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return digits.isEmpty() ? QString() : QStringLiteral("+") + digits;
}

// Both parts are padded to two digits: 75 gives "01:15" and 5 gives "00:05".
QString BankSecurityOtpState::countdownText(int seconds) {
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString BankSecurityOtpState::filteredCode(const QString& typed) {
    QString digits;
    for (const QChar c : typed) {
        // Only ASCII digits pass, not digits of other scripts, and those after the sixth are
        // dropped.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 6) {
            digits.append(c);
        }
    }
    return digits;
}

// A phone number brings two channels, SMS and WhatsApp. The order here is the order of the chips.
QList<OtpChannel> BankSecurityOtpState::channels() const {
    QList<OtpChannel> list;
    if (!m_email.isEmpty()) {
        list.push_back(OtpChannel::email);
    }
    if (!m_phone.isEmpty()) {
        list.push_back(OtpChannel::sms);
        list.push_back(OtpChannel::whatsapp);
    }
    return list;
}

QString BankSecurityOtpState::channelLabel(OtpChannel channel) {
    switch (channel) {
    case OtpChannel::email:
        return QStringLiteral("Email");
    case OtpChannel::sms:
        return QStringLiteral("SMS");
    case OtpChannel::whatsapp:
        break;
    }
    return QStringLiteral("WhatsApp");
}

QString BankSecurityOtpState::target() const {
    return m_channel == OtpChannel::email ? m_email.toLower() : normalisedPhone(m_phone);
}

// SMS and WhatsApp share the type "phone"; only channelName() tells them apart in the request.
QString BankSecurityOtpState::typeName() const {
    return m_channel == OtpChannel::email ? QStringLiteral("email") : QStringLiteral("phone");
}

QString BankSecurityOtpState::channelName() const {
    switch (m_channel) {
    case OtpChannel::email:
        return QStringLiteral("email");
    case OtpChannel::sms:
        return QStringLiteral("sms");
    case OtpChannel::whatsapp:
        break;
    }
    return QStringLiteral("whatsapp");
}

QString BankSecurityOtpState::subtitle() const {
    return QStringLiteral("Confirm it's you to ") + m_actionText + QLatin1Char('.');
}

QString BankSecurityOtpState::sentSentence() const {
    // A masked target that is unset or empty falls back to the real one, so it is dereferenced
    // only when it holds text.
    const QString shown = m_maskedTarget.value_or(QString()).isEmpty() ? target() : *m_maskedTarget;
    return QStringLiteral("We sent a 6-digit code to ") + shown + QLatin1Char('.');
}

QString BankSecurityOtpState::resendLabel() const {
    return countdown() > 0 ? QStringLiteral("Resend in ") + countdownText(countdown())
                           : QStringLiteral("Resend code");
}

// m_sending matters only before the first code. During a resend the label stays at "Verify &
// continue", because the button already stands for verifying.
QString BankSecurityOtpState::mainButtonLabel() const {
    if (!m_codeSent) {
        return m_sending ? QStringLiteral("Sending…") : QStringLiteral("Send code");
    }
    return m_verifying ? QStringLiteral("Verifying…") : QStringLiteral("Verify & continue");
}

void BankSecurityOtpState::selectChannel(OtpChannel channel) {
    // Ignored without a message while a request runs, since send() and verify() depend on the
    // channel staying the same until the answer.
    if (channel == m_channel || busy() || !channels().contains(channel)) {
        return;
    }
    m_channel = channel;
    changeMethod();
}

// Returns the digits kept so that the field can correct itself. The view has already been
// refreshed when this returns.
QString BankSecurityOtpState::setCode(const QString& typed) {
    m_code = filteredCode(typed);
    changed();
    return m_code;
}

void BankSecurityOtpState::changeMethod() {
    m_codeSent = false;
    // The id belongs to the old channel's target; verify() refuses to run until a new code has
    // been sent.
    m_challengeId.reset();
    m_code.clear();
    changed();
}

QCoro::Task<void> BankSecurityOtpState::send() {
    if (m_sending) {
        co_return;
    }
    // The wait applies to a resend, while a sent code is still open for entry.
    if (m_codeSent && countdown() > 0) {
        toast(QStringLiteral("Please wait ") + countdownText(countdown()) +
              QStringLiteral(" before requesting a new code."));
        co_return;
    }
    const QString to = target();
    if (to.isEmpty()) {
        toast(QStringLiteral("No valid destination for this method."));
        co_return;
    }
    // Set before the first suspension, so a second tap during the request returns at the top.
    m_sending = true;
    changed();
    boost::json::object body;
    body["type"] = typeName().toStdString();
    body["to"] = to.toStdString();
    body["channel"] = channelName().toStdString();
    QPointer<QObject> self(this);
    std::optional<AuthOtpStartResponse> answer;
    std::exception_ptr failure;
    try {
        auto request = m_collaborators.startCode(std::move(body));
        answer = co_await std::move(request);
    } catch (...) {
        // Kept for later because a coroutine cannot await inside a handler, and because the check
        // of `self` must come before any member is touched, on success and failure alike.
        failure = std::current_exception();
    }
    // The sheet can be closed during the wait and takes this object with it; from there on even
    // toast() would use freed memory.
    if (!self) {
        co_return;
    }
    m_sending = false;
    if (failure) {
        // A failed resend leaves the earlier challenge and typed digits alone, so the first code
        // can still be entered.
        toast(payout_requests::failureText(failure));
    } else {
        m_challengeId = answer->challengeId;
        m_maskedTarget = answer->maskedTarget;
        // Digits typed for the previous challenge do not fit the new one.
        m_code.clear();
        m_codeSent = true;
        m_countdown.start(ResendCountdown::kSeconds);
        toast(answer->message.isEmpty() ? QStringLiteral("Verification code sent.") : answer->message);
    }
    changed();
}

QCoro::Task<void> BankSecurityOtpState::verify() {
    if (m_verifying) {
        co_return;
    }
    const QString code = m_code.trimmed();
    // The id is checked along with the length, so the dereference below always has a value.
    if (!m_challengeId || m_challengeId->isEmpty() || code.size() != 6) {
        toast(QStringLiteral("Enter the 6-digit code."));
        co_return;
    }
    m_verifying = true;
    changed();
    QPointer<QObject> self(this);
    payout_requests::PayoutApproval approval;
    std::exception_ptr failure;
    try {
        auto request = m_collaborators.verifyCode(*m_challengeId, code, target());
        approval = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    m_verifying = false;
    changed();
    // After a refusal the challenge and the digits stay, so the user can correct the code and try
    // again.
    if (failure) {
        toast(payout_requests::failureText(failure));
        co_return;
    }
    if (m_collaborators.confirmed) {
        // Last on purpose of order: the handler may close the sheet that owns this object, so no
        // member may be used after it.
        m_collaborators.confirmed(approval);
    }
}

void BankSecurityOtpState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}

void BankSecurityOtpState::toast(const QString& text) const {
    // Called without a check, as withDefaults() has filled an empty toast function.
    m_collaborators.toast(text);
}
