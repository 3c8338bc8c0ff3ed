// The one-time code that confirms a change of payout accounts: the channels the user's contacts allow,
// sending a code, the 60 s wait before another, and checking the typed code.
#pragma once

#include "models/user_data.h"
#include "screens/auth/resend_countdown.h"
#include "screens/wallet/payout_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

enum class OtpChannel { email, sms, whatsapp };

class BankSecurityOtpState final : public QObject {
public:
    struct Collaborators {
        // Defaults: rest_apis::startAuthOtp, payout_requests::verifyPayoutCode.
        std::function<QCoro::Task<AuthOtpStartResponse>(boost::json::object body)> startCode;
        std::function<QCoro::Task<payout_requests::PayoutApproval>(QString challengeId, QString code,
                                                                   QString target)>
            verifyCode;
        // Default: the application toast.
        std::function<void(const QString&)> toast;
        // The back end accepted the code; the sheet closes with the approval.
        std::function<void(const payout_requests::PayoutApproval& approval)> confirmed;
    };

    BankSecurityOtpState(QString actionText, QString email, QString contactNumber, Collaborators collaborators);

    // The number in its international form (a local "050…" as "+97150…"); otherwise "+" and the digits
    // of `contactNumber`; empty when it has none.
    [[nodiscard]] static QString normalisedPhone(const QString& contactNumber);
    // "01:00", "00:59" …
    [[nodiscard]] static QString countdownText(int seconds);
    // Digits only, at most six.
    [[nodiscard]] static QString filteredCode(const QString& typed);

    [[nodiscard]] QList<OtpChannel> channels() const;
    [[nodiscard]] OtpChannel channel() const { return m_channel; }
    [[nodiscard]] static QString channelLabel(OtpChannel channel);
    [[nodiscard]] QString target() const;
    [[nodiscard]] QString typeName() const;
    [[nodiscard]] QString channelName() const;

    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool codeSent() const { return m_codeSent; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] bool verifying() const { return m_verifying; }
    [[nodiscard]] bool busy() const { return m_sending || m_verifying; }
    [[nodiscard]] int countdown() const { return m_countdown.secondsLeft(); }
    [[nodiscard]] const std::optional<QString>& challengeId() const { return m_challengeId; }
    // "We sent a 6-digit code to <masked target or target>."
    [[nodiscard]] QString sentSentence() const;
    // "Resend in 00:42" while counting, else "Resend code".
    [[nodiscard]] QString resendLabel() const;
    [[nodiscard]] bool canResend() const { return !busy() && countdown() == 0; }
    // "Sending…" / "Send code" on the channel step, "Verifying…" / "Verify & continue" on the code step.
    [[nodiscard]] QString mainButtonLabel() const;
    [[nodiscard]] QString code() const { return m_code; }

    void selectChannel(OtpChannel channel);
    // Returns the text kept (digits only, at most six).
    QString setCode(const QString& typed);
    void changeMethod();
    QCoro::Task<void> send();
    QCoro::Task<void> verify();

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    void changed();
    void toast(const QString& text) const;

    QString m_actionText;
    QString m_email;
    QString m_phone;
    Collaborators m_collaborators;
    OtpChannel m_channel = OtpChannel::email;
    bool m_sending = false;
    bool m_verifying = false;
    bool m_codeSent = false;
    std::optional<QString> m_challengeId;
    std::optional<QString> m_maskedTarget;
    QString m_code;
    std::function<void()> m_onChanged;
    ResendCountdown m_countdown;
};
