// The first access screen: the product in a few lines and the three ways on (tour, sign-up, sign-in).
#pragma once

#include "screens/auth/access_screen_state.h"
#include "ui/app_theme/type_scale.h"

#include <QList>
#include <QWidget>

class QBoxLayout;
class ZeltoLiquidButton;
class KivoTextButton;

class HeroAccessScreen final : public QWidget {
    Q_OBJECT
public:
    // Without collaborators the page navigates by itself, "Create account" to the sign-up access screen.
    explicit HeroAccessScreen(AccessScreenState::Collaborators collaborators = {}, QWidget* parent = nullptr);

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
    void build();
    void relayout();
    [[nodiscard]] static TextStyle headlineStyle(double size);

    AccessScreenState m_state;
    AccessScreenLayout m_layout;
    QWidget* m_scaffold = nullptr;
    QWidget* m_scrollBody = nullptr;
    QBoxLayout* m_split = nullptr;
    QWidget* m_inner = nullptr;
    QWidget* m_headline = nullptr;
    ZeltoLiquidButton* m_getStarted = nullptr;
    ZeltoLiquidButton* m_createAccount = nullptr;
    KivoTextButton* m_signIn = nullptr;
};
