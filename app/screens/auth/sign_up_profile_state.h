// State of the sign-up profile form: the verified contact's locks, the phone code of an unlocked
// phone, validation, and the registration fields with a generated user name and hidden password.
#pragma once

#include "models/registration_documents.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/resend_countdown.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <optional>

struct SignUpHandOff;

namespace sign_up_profile {

// The 63 characters a hidden password is drawn from, in their fixed order.
[[nodiscard]] QString passwordAlphabet();
inline constexpr int kPasswordLength = 16;
// Base 36 of the milliseconds, then the draw (0 … 1295) in base 36 padded to two characters.
[[nodiscard]] QString autoUserName(std::int64_t epochMilliseconds, int draw);
// The clock's time and an ordinary random draw.
[[nodiscard]] QString generateAutoUserName();
// 16 characters of the alphabet from the system's cryptographically secure source.
[[nodiscard]] QString generateHiddenPassword();
// The e-mail pattern, searched anywhere in the trimmed text, case-sensitively.
[[nodiscard]] bool isValidEmail(const QString& text);
// Keeps the digits of a text.
[[nodiscard]] QString digitsOf(const QString& text);

}  // namespace sign_up_profile

class SignUpProfileState final : public QObject {
    Q_OBJECT
public:
    struct Params {
        QString signupChallengeId;
        QString verifiedEmail;
        QString verifiedPhone;
        QString verifiedCountryCode;
        QString verifiedPhoneNumber;
        [[nodiscard]] static Params fromHandOff(const SignUpHandOff& handOff);
    };

    struct Collaborators {
        // Opens the documents step with the registration fields; finishes when it is closed.
        std::function<QCoro::Task<void>(boost::json::object)> openDocuments;
        std::function<void()> hideKeyboard;
        // Overrides the generators (tests); default: the real ones.
        std::function<QString()> userName;
        std::function<QString()> password;
    };

    // The messages under the fields after "Next" (empty: none).
    struct FieldErrors {
        QString firstName, lastName, email, phone, accountType;
        [[nodiscard]] bool any() const;
    };

    explicit SignUpProfileState(Params params, Collaborators collaborators = {}, QObject* parent = nullptr);
    ~SignUpProfileState() override;

    // ---- Input --------------------------------------------------------------------------------------
    void setFirstName(const QString& text);
    void setLastName(const QString& text);
    void setEmail(const QString& text);  // ignored while the e-mail is locked
    void setPhone(const QString& text);  // ignored while the phone is locked
    void setCode(const QString& text);   // digits only, at most 6
    void setCountry(const phone_countries::Country& country);  // ignored while the phone is locked
    // Index into accountTypes(); out of range clears the choice.
    void selectAccountType(int index);

    [[nodiscard]] const QString& firstName() const { return m_firstName; }
    [[nodiscard]] const QString& lastName() const { return m_lastName; }
    [[nodiscard]] const QString& email() const { return m_email; }
    [[nodiscard]] const QString& phone() const { return m_phone; }
    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] const phone_countries::Country& country() const { return m_country; }
    [[nodiscard]] const QList<UserTypeData>& accountTypes() const { return m_accountTypes; }
    [[nodiscard]] const std::optional<UserTypeData>& selectedAccountType() const { return m_selectedAccountType; }
    [[nodiscard]] const FieldErrors& fieldErrors() const { return m_errors; }

    // ---- Derived ------------------------------------------------------------------------------------
    [[nodiscard]] bool isEmailLocked() const { return !m_params.verifiedEmail.isEmpty(); }
    [[nodiscard]] bool isPhoneLocked() const;
    [[nodiscard]] QString buildMobileNumber() const;
    [[nodiscard]] bool isCurrentPhoneVerified() const;
    [[nodiscard]] bool isCurrentPhoneTaken() const;
    [[nodiscard]] bool isPhoneOtpSent() const { return m_isPhoneOtpSent; }
    [[nodiscard]] int phoneOtpSecondsLeft() const { return m_countdown.secondsLeft(); }
    [[nodiscard]] const QString& signupChallengeId() const { return m_signupChallengeId; }
    [[nodiscard]] bool isSubmitting() const { return m_isSubmitting; }
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool nextEnabled() const { return !busy() && !m_isSubmitting; }
    [[nodiscard]] QString verifiedContactLabel() const;
    [[nodiscard]] QString phoneOtpActionLabel() const;
    [[nodiscard]] QString phoneOtpNote() const;

    // ---- Actions ------------------------------------------------------------------------------------
    QCoro::Task<void> loadAccountTypes();
    QCoro::Task<void> loadZones();
    QCoro::Task<void> sendPhoneOtp();
    QCoro::Task<void> verifyPhoneOtp();
    // "Next": validate, check the phone and the account type, open the documents step and wait for it.
    QCoro::Task<void> submitProfile();
    // The registration fields for a user name and a password, in the order the documents step sends.
    [[nodiscard]] boost::json::object registrationFields(const QString& userName, const QString& password) const;
    // Runs the field rules, keeps the messages; true when every field passes.
    bool validate();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> runAccountTypes(QPointer<SignUpProfileState> self);
    static QCoro::Task<void> runZones(QPointer<SignUpProfileState> self);
    static QCoro::Task<void> runSend(QPointer<SignUpProfileState> self);
    static QCoro::Task<void> runVerify(QPointer<SignUpProfileState> self);
    static QCoro::Task<void> runSubmit(QPointer<SignUpProfileState> self);
    void hideKeyboard() const;

    Params m_params;
    Collaborators m_collaborators;
    QString m_firstName, m_lastName, m_email, m_phone, m_code;
    phone_countries::Country m_country;
    QList<UserTypeData> m_accountTypes;
    std::optional<UserTypeData> m_selectedAccountType;
    QString m_signupChallengeId;
    QString m_phoneOtpChallengeId;
    bool m_isPhoneOtpSent = false;
    bool m_isPhoneVerified = false;
    QString m_verifiedPhoneNumber;
    bool m_isPhoneTaken = false;
    QString m_takenPhoneNumber;
    ResendCountdown m_countdown{[this] { Q_EMIT changed(); }};
    bool m_isSubmitting = false;
    FieldErrors m_errors;
};
