// The sign-in page: phone code, e-mail code and password on one page, drawn from SignInState.
#pragma once

#include "screens/auth/contact_code_step_view.h"
#include "screens/auth/phone_countries.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class AccessPageFrame;
class AuthFormStep;
class QSpacerItem;
class QVBoxLayout;
class AuthModeTabs;
class AuthPrimaryButton;
class GlassTextField;
class KivoTextButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SignInState;
struct SignUpHandOff;

class SignInScreen final : public QWidget {
    Q_OBJECT
public:
    // Pages of neighbouring features the sign-in opens; unset ones say the feature is not available.
    struct Openers {
        // Shows the forgotten-password form (default: the form in the authentication dialog frame).
        std::function<void(QWidget* context)> forgotPassword;
        // Pushes the sign-up access screen.
        std::function<void(QWidget* context)> signUpAccess;
        // Pushes the sign-up profile form; finishes when it is closed.
        std::function<QCoro::Task<void>(QWidget* context, SignUpHandOff handOff)> signUpProfile;
    };
    static void setOpeners(Openers openers);
    // What stands at the end of the entry step, below the primary button and the sign-up line (the
    // developer network's invitation); unset: nothing.
    static void setEntryFooter(std::function<QWidget*(QWidget* parent)> footer);
    // The support sheet (WhatsApp and e-mail) and the country picker, shared with the sign-up screens.
    static void showSupportSheet(QWidget* context);
    // `callingCodes` off lists the countries by name alone (a nationality, not a phone number). A
    // `searchLabel` names the search input in place of "Search country" and puts a search icon before it.
    static void showCountrySheet(QWidget* context, std::function<void(const phone_countries::Country&)> chosen,
                                 bool callingCodes = true, const QString& searchLabel = {});

    explicit SignInScreen(QWidget* parent = nullptr);
    ~SignInScreen() override;

    [[nodiscard]] SignInState& state() const { return *m_state; }
    [[nodiscard]] AuthModeTabs* modeTabs() const { return m_tabs; }
    [[nodiscard]] AuthPrimaryButton* entryButton() const { return m_entryButton; }
    [[nodiscard]] AuthPrimaryButton* verifyButton() const { return m_step->verifyButton(); }
    [[nodiscard]] bool showsWideLayout() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildEntryStep();
    ContactCodeStepView::Look stepLook();
    ContactCodeStepView::Actions stepActions();
    QWidget* buildPhoneEntry();
    QWidget* buildEmailEntry();
    QWidget* buildPasswordEntry();
    QWidget* buildHero();
    QWidget* supportLine();
    QWidget* titleBlock(const QString& title, const QString& subtitle, QLabel** subtitleOut = nullptr);
    // A fixed gap of `normal` pixels that closes to `compact` in a short desktop window.
    QSpacerItem* closingGap(int normal, int compact);
    // Closes the card's gaps up (or opens them) for a short desktop window.
    void applyCompact();
    void refresh();
    void showSupportOptions();
    void showCountryPicker();
    void leave();
    static QCoro::Task<bool> confirmLeave(QPointer<SignInScreen> screen);

    SignInState* m_state;
    std::unique_ptr<ContactCodeStepView> m_step;
    std::unique_ptr<AccessPageFrame> m_frame;
    QLabel* m_stepNumber = nullptr;
    QStackedWidget* m_entries = nullptr;
    AuthModeTabs* m_tabs = nullptr;
    AuthPrimaryButton* m_entryButton = nullptr;
    QWidget* m_signUpLine = nullptr;
    GlassTextField* m_loginEmailField = nullptr;
    GlassTextField* m_passwordField = nullptr;
    QCheckBox* m_remember = nullptr;
    QWidget* m_channelButton = nullptr;
    // A wide layout in a short window (under 820 px): the card's gaps close up so that the form and its
    // errors show whole.
    bool m_compact = false;
    struct ClosingGap {
        QSpacerItem* item;
        int normal;
        int compact;
    };
    std::vector<ClosingGap> m_closingGaps;
    QList<QVBoxLayout*> m_titleColumns;
    QList<QLabel*> m_titleHeadings;
};
