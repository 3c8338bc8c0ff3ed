// State of the sign-up access screen: a phone number or e-mail address proven by a one-time code
// (purpose "signup"), then the profile form for a new contact or a sign-in for a known one.
#pragma once

#include "screens/auth/contact_code_step.h"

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
    using ContactMode = ContactCodeStep::Contact;
    using Channel = ContactCodeStep::Channel;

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
    [[nodiscard]] const QString& phoneText() const { return m_step.phoneText(); }
    [[nodiscard]] const QString& emailText() const { return m_step.emailText(); }
    [[nodiscard]] const QString& codeText() const { return m_step.codeText(); }
    [[nodiscard]] const phone_countries::Country& country() const { return m_step.country(); }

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
    [[nodiscard]] bool codeStepShown() const { return m_step.codeStepShown(); }
    [[nodiscard]] bool accountExists() const { return m_step.accountExists(); }
    [[nodiscard]] bool hasChallenge() const { return m_step.hasChallenge(); }
    [[nodiscard]] const QString& challengeId() const { return m_step.challengeId(); }
    [[nodiscard]] int resendSeconds() const { return m_step.resendSeconds(); }
    [[nodiscard]] bool canResend() const { return m_step.resendSeconds() == 0; }
    [[nodiscard]] QString stepNumber() const { return m_step.stepNumber(); }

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
    // What this screen makes of the shared step: the "signup" purpose, the known account, info toasts.
    [[nodiscard]] ContactCodeStep::Variant variant();
    void hideKeyboard() const;

    Collaborators m_collaborators;
    ContactMode m_mode = ContactMode::phone;
    Channel m_channel = Channel::phone;
    ContactCodeStep m_step{[this] { Q_EMIT changed(); }};
};
