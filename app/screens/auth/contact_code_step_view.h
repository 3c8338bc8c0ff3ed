// The page side of the contact-and-code step that sign-in and sign-up access share: the phone field with
// its country button, the e-mail field, and the code step (code field, resend countdown, "Change", note
// and verify button). A page hands in its look (object names, texts, sizes) and its actions, builds the
// parts where its layout wants them, and shows its state through `show`.
#pragma once

#include "networks/rest_apis.h"
#include "screens/auth/phone_countries.h"
#include "ui/controls/tap_control.h"

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class AuthPrimaryButton;
class GlassTextField;
class KivoTextButton;
class QLabel;
class QLineEdit;
class QWidget;

// The phone field's country button: the country's mark (its flag, or its two-letter code where the
// font draws no flag), a gap of 8, "+" and the calling code in bold, then a down-arrow icon of 20 at
// 72 % opacity, always left to right and scaled down to fit its width.
class CountryCodeButton final : public TapControl {
    Q_OBJECT
public:
    struct Look {
        double markSize = 19;
        double codeSize = 20;
        // Between the calling code and the arrow.
        int arrowGap = 4;
    };
    explicit CountryCodeButton(Look look, QWidget* parent = nullptr);
    // Shows `mark` and "+" with `callingCode`.
    void show(const QString& mark, const QString& callingCode);
    [[nodiscard]] QString mark() const { return m_mark; }
    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    [[nodiscard]] QFont markFont() const;
    [[nodiscard]] QFont codeFont() const;
    [[nodiscard]] double naturalWidth() const;

    Look m_look;
    QString m_mark;
    QString m_code;
};

class ContactCodeStepView {
public:
    struct Look {
        // The start of every object name: "sign_in" or "sign_up".
        QString names;
        // The e-mail field's object name.
        QString emailName;
        // The code step's key.
        QString codeStepKey;
        // The copy table's text in the current language.
        std::function<QString(const QString& english)> text;
        // The page's title block; `subtitle` receives the subtitle label.
        std::function<QWidget*(const QString& title, QLabel** subtitle)> titleBlock;
        // Under the code note when set.
        std::function<QWidget*()> supportLine;
        // The phone field's accessible name before the calling code.
        QString phoneName;
        int phoneRowHeight = 62;
        int phoneRowSpacing = 14;
        int phonePadding = 16;
        CountryCodeButton::Look country;
        QFont phoneFont;
        // The icon at the start of the code field.
        QString codeIcon = QStringLiteral("shield");
        int gapAfterTitle = 24;
        int gapAfterCode = 12;
        double noteSize = 12;
        double noteOpacity = 0.66;
        QString verifyText;
    };
    struct Actions {
        std::function<void(const QString&)> phoneEdited;
        std::function<void(const QString&)> emailEdited;
        std::function<void(const QString&)> codeEdited;
        std::function<void()> submitContact;
        std::function<void()> pickCountry;
        std::function<void()> submitCode;
        std::function<void()> resend;
        std::function<void()> change;
        std::function<void()> verify;
    };

    ContactCodeStepView(Look look, Actions actions);

    // The actions of a state with the step's inputs and requests; the names label the detached requests.
    // Enter in the code field verifies. A request may replace the very action that runs it (the page
    // redraws while it starts): the actions copy what they captured before they start one.
    template <class State>
    static Actions actionsOf(State* state, const char* resendName, const char* verifyName) {
        Actions actions;
        actions.phoneEdited = [state](const QString& text) { state->setPhoneText(text); };
        actions.emailEdited = [state](const QString& text) { state->setEmailText(text); };
        actions.codeEdited = [state](const QString& text) { state->setCodeText(text); };
        actions.submitContact = [state] { state->submitContact(); };
        actions.change = [state] { state->resetOtpFlow(); };
        actions.resend = [state, resendName] {
            const char* name = resendName;
            State* target = state;
            if (target->canResend()) {
                rest_apis::startDetached(target->startOtp(), name);
            }
        };
        actions.verify = [state, verifyName] {
            const char* name = verifyName;
            State* target = state;
            rest_apis::startDetached(target->verifyOtp(), name);
        };
        actions.submitCode = actions.verify;
        return actions;
    }

    // The country button and the phone number in a glass panel.
    [[nodiscard]] QWidget* buildPhoneField();
    // The e-mail address field.
    [[nodiscard]] GlassTextField* buildEmailField(QWidget* parent);
    // The whole code step, its verify button at the foot.
    [[nodiscard]] QWidget* buildCodeStep();

    [[nodiscard]] GlassTextField* codeField() const { return m_codeField; }
    // Puts the keyboard into the code field.
    void focusCode();
    [[nodiscard]] AuthPrimaryButton* verifyButton() const { return m_verifyButton; }

    // Shows a state with the step's readings (phone, country, e-mail, code, countdown, note, busy).
    template <class State>
    void show(const State& s) {
        showContact(s.phoneText(), s.country(), s.emailText());
        showCode(s.codeStepSubtitle(), s.codeText(), s.resendLabel(), s.canResend(), s.busy(), s.codeNote(),
                 s.verifyEnabled());
    }

private:
    void showContact(const QString& phone, const phone_countries::Country& country, const QString& email);
    void showCode(const QString& subtitle, const QString& code, const QString& resend, bool canResend,
                  bool busy, const QString& note, bool verifyEnabled);

    Look m_look;
    Actions m_actions;
    QLineEdit* m_phoneEdit = nullptr;
    CountryCodeButton* m_countryButton = nullptr;
    GlassTextField* m_emailField = nullptr;
    QLabel* m_codeSubtitle = nullptr;
    GlassTextField* m_codeField = nullptr;
    KivoTextButton* m_resendButton = nullptr;
    QLabel* m_codeNote = nullptr;
    AuthPrimaryButton* m_verifyButton = nullptr;
};
