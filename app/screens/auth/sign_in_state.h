// State of the sign-in screen: the three modes, the one-time-code challenge with its 60 s countdown,
// the password form with "Remember Me", and what happens after the back end answers.
#pragma once

#include "screens/auth/contact_code_step.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

enum class AppRoute;
struct UserData;

// What a verified contact without an account hands to the sign-up profile form.
struct SignUpHandOff {
    QString signupChallengeId;
    std::optional<QString> verifiedEmail;
    std::optional<QString> verifiedPhone;
    std::optional<QString> verifiedCountryCode;
    std::optional<QString> verifiedPhoneNumber;
};

class SignInState final : public QObject {
    Q_OBJECT
public:
    // In tab order.
    enum class Mode { phone, email, password };
    using Channel = ContactCodeStep::Channel;

    // What the state asks of its screen and the rest of the application; every member may be empty.
    struct Collaborators {
        // "Leave verification?": true for "Yes"; dismissing counts as "No".
        std::function<QCoro::Task<bool>()> confirmLeaveVerification;
        // Leaves the screen (the challenge goes with it).
        std::function<void()> leaveScreen;
        // Opens the sign-up profile form; finishes when the form is closed again.
        std::function<QCoro::Task<void>(SignUpHandOff)> openSignUp;
        // Replaces the whole navigation stack with a route's page.
        std::function<void(AppRoute)> openRoot;
        std::function<void()> hideKeyboard;
        // The hosted-services user check, started without waiting.
        std::function<void()> startHostedUserCheck;
        // The demo-account e-mail addresses (compared without regard to case); default: the build setting.
        std::function<QStringList()> demoAccountEmails;
    };

    explicit SignInState(Collaborators collaborators = {}, QObject* parent = nullptr);
    ~SignInState() override;

    // ---- Input -------------------------------------------------------------------------------------
    void setMode(Mode mode);
    void setModeIndex(int index);
    void selectEmailChannel();
    // Digits only, at most 14 (other characters are dropped).
    void setPhoneText(const QString& text);
    void setEmailText(const QString& text);
    void setPasswordText(const QString& text);
    // Digits only, at most 6.
    void setCodeText(const QString& text);
    void setCountry(const phone_countries::Country& country);
    // Writes "IS_REMEMBERED" at once.
    void setRememberMe(bool remember);

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] Channel channel() const { return m_channel; }
    [[nodiscard]] const QString& phoneText() const { return m_step.phoneText(); }
    [[nodiscard]] const QString& emailText() const { return m_step.emailText(); }
    [[nodiscard]] const QString& passwordText() const { return m_password; }
    [[nodiscard]] const QString& codeText() const { return m_step.codeText(); }
    [[nodiscard]] const phone_countries::Country& country() const { return m_step.country(); }
    [[nodiscard]] bool rememberMe() const { return m_rememberMe; }

    // ---- Derived ------------------------------------------------------------------------------------
    // "+", the calling code and the digits; empty when no digit was typed.
    [[nodiscard]] QString normalizedPhone() const;
    // The target a request names: the e-mail trimmed and lower-cased, else the normalised phone.
    [[nodiscard]] QString requestTarget() const;
    // The target as shown: the e-mail trimmed in the case as typed, else the normalised phone.
    [[nodiscard]] QString currentTargetLabel() const;
    [[nodiscard]] bool matchesActiveChallenge(const QString& target, Mode mode, Channel channel) const;
    [[nodiscard]] bool hasReusableChallengeForInput() const;
    [[nodiscard]] bool shouldInterceptBack() const;
    // Phone: at least 6 characters; e-mail: not blank.
    [[nodiscard]] bool inputReady() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool codeStepShown() const { return m_step.codeStepShown(); }
    [[nodiscard]] int resendSeconds() const { return m_step.resendSeconds(); }
    [[nodiscard]] bool canResend() const { return m_step.resendSeconds() == 0; }
    [[nodiscard]] bool hasChallenge() const { return m_step.hasChallenge(); }
    [[nodiscard]] QString challengeId() const { return m_step.challengeId(); }
    [[nodiscard]] bool entryActionEnabled() const;
    [[nodiscard]] bool verifyEnabled() const;
    // "1/2" or "2/2".
    [[nodiscard]] QString stepNumber() const { return m_step.stepNumber(); }

    // ---- Texts in the current language ---------------------------------------------------------------
    [[nodiscard]] static QString formatCountdown(int seconds);
    // "Continue verification" or "Next"; "Sign In" in the password mode.
    [[nodiscard]] QString entryPrimaryLabel() const;
    [[nodiscard]] QString codeStepSubtitle() const;
    [[nodiscard]] QString resendLabel() const;
    [[nodiscard]] QString codeNote() const;
    // The password form's messages under the fields (empty: none).
    [[nodiscard]] QString emailError() const;
    [[nodiscard]] QString passwordError() const;
    [[nodiscard]] bool validatesOnEdit() const { return m_validateOnEdit; }

    // ---- Actions ------------------------------------------------------------------------------------
    // Keyboard submit of the phone or e-mail field: a start when the input is ready and nothing runs.
    void submitContact();
    // "Next", "Continue verification", "Resend code".
    QCoro::Task<void> startOtp();
    // "Verify".
    QCoro::Task<void> verifyOtp();
    // "Sign In" (validates first).
    QCoro::Task<void> submitPassword();
    // "Change": forget the challenge and the countdown.
    void resetOtpFlow();
    // Back from the code step, keeping the challenge and the countdown.
    void hideCodeStep();
    // The back action: confirm while a code is pending; otherwise leave.
    QCoro::Task<void> back();

    // The routing after a sign-in (also used by other sign-in flows): token, tester flag, workspace by
    // user type, the success toast. An unknown user type signs out again and stays here.
    static QCoro::Task<void> routeAfterSignIn(UserData user, Collaborators collaborators);

Q_SIGNALS:
    void changed();
    // The code step was just shown (focus the code field).
    void codeStepOpened();

private:
    // What this screen makes of the shared step: no purpose, success and error toasts, the routing of
    // redirectWidget.
    [[nodiscard]] ContactCodeStep::Variant variant();
    [[nodiscard]] static ContactCodeStep::Contact contactOf(Mode mode);
    static QCoro::Task<void> runPassword(QPointer<SignInState> self);
    void validatePasswordForm();
    void hideKeyboard() const;

    Collaborators m_collaborators;
    Mode m_mode = Mode::phone;
    Channel m_channel = Channel::phone;
    QString m_password;
    bool m_rememberMe = false;
    bool m_validateOnEdit = false;
    QString m_emailError;
    QString m_passwordError;
    ContactCodeStep m_step{[this] { Q_EMIT changed(); }};
};
