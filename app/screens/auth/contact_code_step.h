// The contact-and-code step that sign-in and sign-up access share: a phone number (with its country) or
// an e-mail address proven by a 6-digit one-time code, with the 60 s resend countdown, the reuse of a
// code already sent for the same input, the start and verify requests and every answer to them. The
// two screens hand in what differs (texts, toast kinds, the purpose they name, whether the start answer's
// "account exists" counts, what follows a verified account).
#pragma once

#include "screens/auth/otp_challenge.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/resend_countdown.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

enum class AppToastType;
struct AuthOtpStartResponse;
struct SignUpHandOff;
struct UserData;

class ContactCodeStep {
public:
    enum class Contact { phone, email };
    enum class Channel { phone, email };

    // What a screen makes of the step.
    struct Variant {
        // "purpose" of the start request; empty: none.
        QString purpose;
        // Whether the start answer's "account_exists" is kept (and shown).
        bool readsAccountExists = false;
        // Whether verification refuses to run while the application is busy.
        bool verifyChecksBusy = true;
        // Whether a toast follows the profile form of a new contact.
        bool toastAfterProfile = true;
        // A toast of that kind (the screen may show every toast as one kind).
        std::function<void(const QString& text, AppToastType kind)> toast;
        // The user's text of a failed request.
        std::function<QString(const std::exception_ptr& failure)> failureText;
        // "Please wait …" while a resend is locked; "Enter the code we already sent …" on reuse.
        std::function<QString(int seconds)> waitText;
        std::function<QString(int seconds)> reuseText;
        // The toast of a successful start.
        std::function<QString(const AuthOtpStartResponse& answer)> sentText;
        // The state's signals.
        std::function<void()> changed;
        std::function<void()> codeStepOpened;
        std::function<void()> hideKeyboard;
        // Opens the profile form of a new contact and finishes when it is closed.
        std::function<QCoro::Task<void>(SignUpHandOff)> openSignUp;
        // The hosted-services user check, started without waiting (only for a screen still there when
        // the sign-in began).
        std::function<void()> startHostedUserCheck;
        // Fills `changed` and `codeStepOpened` with the signals of `state` (while it lives).
        template <class State>
        void emitThrough(State* state) {
            const QPointer<State> self(state);
            changed = [self] {
                if (self) {
                    Q_EMIT self->changed();
                }
            };
            codeStepOpened = [self] {
                if (self) {
                    Q_EMIT self->codeStepOpened();
                }
            };
        }
        // Takes a stored, active account on (routing and its toast); `screenPresent` tells whether the
        // screen was still there when the sign-in began.
        std::function<void(const UserData& user, bool screenPresent)> route;
    };

    // `changed` runs after every second of the countdown.
    explicit ContactCodeStep(std::function<void()> changed);

    // ---- Input: each gives whether the stored text changed ---------------------------------------------
    bool setPhoneText(const QString& text);  // digits only, at most 14
    bool setEmailText(const QString& text);
    bool setCodeText(const QString& text);  // digits only, at most 6
    void setCountry(const phone_countries::Country& country) { m_country = country; }

    [[nodiscard]] const QString& phoneText() const { return m_phone; }
    [[nodiscard]] const QString& emailText() const { return m_email; }
    [[nodiscard]] const QString& codeText() const { return m_code; }
    [[nodiscard]] const phone_countries::Country& country() const { return m_country; }

    // ---- Derived ---------------------------------------------------------------------------------------
    // "+", the calling code and the digits; empty when no digit was typed.
    [[nodiscard]] QString normalizedPhone() const;
    // The e-mail trimmed and lower-cased, else the normalised phone.
    [[nodiscard]] QString requestTarget(Contact contact) const;
    // The e-mail trimmed as typed, else the normalised phone.
    [[nodiscard]] QString targetLabel(Contact contact) const;
    [[nodiscard]] bool matches(const QString& target, Contact contact, Channel channel) const;
    [[nodiscard]] bool codeComplete() const;
    [[nodiscard]] bool codeStepShown() const { return m_showCodeStep; }
    [[nodiscard]] bool accountExists() const { return m_accountExists; }
    [[nodiscard]] bool hasChallenge() const { return !m_challenge.id.isEmpty(); }
    [[nodiscard]] const QString& challengeId() const { return m_challenge.id; }
    // The masked target the back end reported, else `fallback`.
    [[nodiscard]] QString shownTarget(const QString& fallback) const {
        return m_challenge.shownTarget(fallback);
    }
    [[nodiscard]] int resendSeconds() const { return m_countdown.secondsLeft(); }
    // "1/2" or "2/2".
    [[nodiscard]] QString stepNumber() const;
    // "mm:ss".
    [[nodiscard]] static QString formatCountdown(int seconds);

    // ---- Actions ---------------------------------------------------------------------------------------
    // Starts (or reopens) a challenge for `target`; `ready` says whether the input may be sent at all,
    // `refusal` is then the error toast. `bodyChannel` is the channel the request names.
    static QCoro::Task<void> start(QPointer<QObject> owner, ContactCodeStep* step, Variant variant,
                                   QString target, Contact contact, Channel channel, Channel bodyChannel,
                                   bool ready, QString refusal);
    // Verifies the typed code against the challenge.
    static QCoro::Task<void> verify(QPointer<QObject> owner, ContactCodeStep* step, Variant variant,
                                    Contact contact);
    // Stores a signed-in account and hands it to the variant's routing.
    static QCoro::Task<void> signIn(QPointer<QObject> owner, Variant variant, UserData user);
    // The back action: leaves when `intercept` is false; otherwise asks, then hides the code step (when it
    // was shown) or leaves.
    static QCoro::Task<void> back(QPointer<QObject> owner, ContactCodeStep* step, bool intercept,
                                  std::function<QCoro::Task<bool>()> confirm, std::function<void()> leave,
                                  Variant variant);
    // "Change": forgets the challenge, the countdown and the code.
    void reset();
    // Back from the code step, keeping the challenge and the countdown.
    void hideCodeStep();

private:
    QString m_phone;
    QString m_email;
    QString m_code;
    phone_countries::Country m_country;
    OtpChallenge<Contact, Channel> m_challenge;
    bool m_showCodeStep = false;
    bool m_accountExists = false;
    ResendCountdown m_countdown;
};
