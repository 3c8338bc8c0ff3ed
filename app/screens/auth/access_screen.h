// The first access screen: the product in a few lines and the three ways on (tour, sign-up, sign-in).
#pragma once

#include "screens/auth/access_screen_state.h"

#include <QList>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QScrollArea;
class ZeltoLiquidButton;
class KivoTextButton;

class AccessScreen final : public QWidget {
    Q_OBJECT
public:
    // Without collaborators the page navigates by itself, "Create account" to the sign-up access screen.
    explicit AccessScreen(AccessScreenState::Collaborators collaborators = {}, QWidget* parent = nullptr);

    [[nodiscard]] const AccessScreenState& state() const { return m_state; }
    [[nodiscard]] ZeltoLiquidButton* getStartedButton() const { return m_getStarted; }
    [[nodiscard]] ZeltoLiquidButton* createAccountButton() const { return m_createAccount; }
    [[nodiscard]] KivoTextButton* signInButton() const { return m_signIn; }
    [[nodiscard]] AccessScreenLayout currentLayout() const { return m_layout; }

    // The page's own collaborators: the tour and the sign-in screen pushed on the nearest navigator;
    // sign-up as `openSignUp` gives (none: the "not available yet" message).
    [[nodiscard]] static AccessScreenState::Collaborators navigation(QWidget* from,
                                                                     std::function<void()> openSignUp);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    AccessScreenState m_state;
    AccessScreenLayout m_layout;
    QWidget* m_content;
    QScrollArea* m_scroll;
    QWidget* m_scrollBody;
    QBoxLayout* m_split;
    QWidget* m_inner;
    QLabel* m_headline;
    ZeltoLiquidButton* m_getStarted;
    ZeltoLiquidButton* m_createAccount;
    KivoTextButton* m_signIn;
};
