// State of the sign-up access screen: a phone number or e-mail address proven by a one-time code
// (purpose "signup"), then the profile form for a new contact or a sign-in for a known one.
#pragma once

#include "screens/auth/otp_challenge.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/resend_countdown.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

enum class AppRoute;
struct SignUpHandOff;
struct UserData;

class SignUpAccessState final : public QObject {
    Q_OBJECT
public:
    // In tab order.
    enum class ContactMode { phone, email };
    enum class Channel { phone, email };

    struct Collaborators {
        // "Leave verification?": true for "Yes"; dismissing counts as "No".
        std::function<QCoro::Task<bool>()> confirmLeaveVerification;
        std::function<void()> leaveScreen;
        // Opens the profile form; finishes when it is closed again.
        std::function<QCoro::Task<void>(SignUpHandOff)> openSignUp;
        // Makes a route's page the only page.
        std::function<void(AppRoute)> openRoot;
        std::function<void()> hideKeyboard;
        // The hosted-services user check, started without waiting.
        std::function<void()> startHostedUserCheck;
    };

    explicit SignUpAccessState(Collaborators collaborators = {}, QObject* parent = nullptr);
    ~SignUpAccessState() override;

    // ---- Input -------------------------------------------------------------------------------------
    void setModeIndex(int index);
    void selectEmailChannel();
    void setPhoneText(const QString& text);  // digits only, at most 14
    void setEmailText(const QString& text);
    void setCodeText(const QString& text);   // digits only, at most 6
    void setCountry(const phone_countries::Country& country);

    [[nodiscard]] ContactMode mode() const { return m_mode; }
    [[nodiscard]] Channel channel() const { return m_channel; }
    [[nodiscard]] const QString& phoneText() const { return m_phone; }
    [[nodiscard]] const QString& emailText() const { return m_email; }
    [[nodiscard]] const QString& codeText() const { return m_code; }
    [[nodiscard]] const phone_countries::Country& country() const { return m_country; }

    // ---- Derived ------------------------------------------------------------------------------------
    // The address check of the entry button: a local part of letters, digits and . ! # $ % & ' * + , -
    // / = ? ^ _ ` { | } ~, "@", letters or digits, a dot, letters; read from the first character.
    [[nodiscard]] static bool emailReady(const QString& text);
    [[nodiscard]] QString normalizedPhone() const;
    // The e-mail trimmed and lower-cased, else the normalised phone.
    [[nodiscard]] QString requestTarget() const;
    // The e-mail trimmed as typed, else the normalised phone.
    [[nodiscard]] QString targetLabel() const;
    [[nodiscard]] bool matchesActiveChallenge(const QString& target, ContactMode mode, Channel channel) const;
    [[nodiscard]] bool hasReusableChallengeForInput() const;
    [[nodiscard]] bool shouldInterceptBack() const;
    [[nodiscard]] bool canStartOtp() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool entryActionEnabled() const;
    [[nodiscard]] bool verifyEnabled() const;
    [[nodiscard]] bool codeStepShown() const { return m_showCodeStep; }
    [[nodiscard]] bool accountExists() const { return m_accountExists; }
    [[nodiscard]] bool hasChallenge() const { return !m_challenge.id.isEmpty(); }
    [[nodiscard]] const QString& challengeId() const { return m_challenge.id; }
    [[nodiscard]] int resendSeconds() const { return m_countdown.secondsLeft(); }
    [[nodiscard]] bool canResend() const { return m_countdown.secondsLeft() == 0; }
    [[nodiscard]] QString stepNumber() const;

    // ---- Texts in the current language ---------------------------------------------------------------
    // "Continue verification" or "Send code".
    [[nodiscard]] QString entryPrimaryLabel() const;
    [[nodiscard]] QString codeStepSubtitle() const;
    [[nodiscard]] QString resendLabel() const;
    [[nodiscard]] QString codeNote() const;
    // "Verify & sign in" or "Verify & continue".
    [[nodiscard]] QString verifyLabel() const;

    // ---- Actions ------------------------------------------------------------------------------------
    // Keyboard submit of the phone or e-mail field.
    void submitContact();
    // "Send code", "Continue verification", "Resend code".
    QCoro::Task<void> startOtp();
    // "Verify & continue" / "Verify & sign in".
    QCoro::Task<void> verifyOtp();
    // The code field's "go": verifies only with 6 characters and nothing running.
    void submitCode();
    // "Change".
    void resetOtpFlow();
    void hideCodeStep();
    QCoro::Task<void> back();

    // The routing of a contact that already has an account: workspace or employee workspace with the
    // success toast; any other user type opens the sign-in screen without a toast.
    static void redirectSignedInUser(const UserData& user, const std::function<void(AppRoute)>& openRoot);

Q_SIGNALS:
    void changed();
    void codeStepOpened();

private:
    static QCoro::Task<void> runStart(QPointer<SignUpAccessState> self);
    static QCoro::Task<void> runVerify(QPointer<SignUpAccessState> self);
    static QCoro::Task<void> runBack(QPointer<SignUpAccessState> self);
    void hideKeyboard() const;

    Collaborators m_collaborators;
    ContactMode m_mode = ContactMode::phone;
    Channel m_channel = Channel::phone;
    QString m_phone;
    QString m_email;
    QString m_code;
    phone_countries::Country m_country;
    OtpChallenge<ContactMode, Channel> m_challenge;
    bool m_showCodeStep = false;
    bool m_accountExists = false;
    ResendCountdown m_countdown{[this] { Q_EMIT changed(); }};
};
