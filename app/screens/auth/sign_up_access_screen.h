// The sign-up access page: contact verification by one-time code, drawn from SignUpAccessState.
#pragma once

#include "screens/auth/contact_code_step_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// Splits the page between a ContactCodeStepView for the code step, described by a Look and an
// Actions value built in this class, and an entry step whose controls it keeps pointers to. Both
// steps serve the one state object that state() hands out.
class AccessPageFrame;
class AuthModeTabs;
class AuthPrimaryButton;
class GlassTextField;
class KivoTextButton;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SignUpAccessState;
struct SignUpHandOff;

class SignUpAccessScreen final : public QWidget {
    Q_OBJECT
public:
    // `openSignUp` opens the profile form and finishes when it is closed (default: nothing opens).
    explicit SignUpAccessScreen(std::function<QCoro::Task<void>(QWidget*, SignUpHandOff)> openSignUp = {},
                                QWidget* parent = nullptr);
    // Defined out of line because AccessPageFrame is only forward declared here, and unique_ptr
    // needs the complete type where it deletes.
    ~SignUpAccessScreen() override;

    // Dereferences without a test, so m_state must be set before the first call; a const screen
    // still hands out a mutable state.
    [[nodiscard]] SignUpAccessState& state() const { return *m_state; }
    [[nodiscard]] AuthPrimaryButton* entryButton() const { return m_entryButton; }
    // Goes through m_step, so it is valid only once the constructor has made the step view.
    [[nodiscard]] AuthPrimaryButton* verifyButton() const { return m_step->verifyButton(); }
    [[nodiscard]] bool showsWideLayout() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildEntryStep();
    ContactCodeStepView::Look stepLook();
    ContactCodeStepView::Actions stepActions();
    QWidget* buildRail();
    QWidget* supportLine();
    void refresh();

    SignUpAccessState* m_state;
    std::unique_ptr<ContactCodeStepView> m_step;
    std::unique_ptr<AccessPageFrame> m_frame;
    QLabel* m_stepNumber = nullptr;
    QStackedWidget* m_entries = nullptr;
    AuthModeTabs* m_tabs = nullptr;
    KivoTextButton* m_channelButton = nullptr;
    AuthPrimaryButton* m_entryButton = nullptr;
};
