// The forgotten-password form and the dialog the sign-in screen opens it in.
#pragma once

#include "screens/auth/forgot_password_state.h"

#include <QWidget>

class AuthPrimaryButton;
class GlassTextField;
class KivoIconButton;
class LoaderWidget;

class ForgotPasswordForm final : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordForm(ForgotPasswordState::Collaborators collaborators, QWidget* parent = nullptr);

    [[nodiscard]] ForgotPasswordState& state() { return m_state; }
    [[nodiscard]] GlassTextField* emailField() const { return m_email; }
    [[nodiscard]] AuthPrimaryButton* resetButton() const { return m_reset; }
    [[nodiscard]] LoaderWidget* loader() const { return m_loader; }
    [[nodiscard]] KivoIconButton* closeButton() const { return m_close; }

Q_SIGNALS:
    void closeRequested();

private:
    void submit();
    ForgotPasswordState m_state;
    GlassTextField* m_email;
    AuthPrimaryButton* m_reset;
    LoaderWidget* m_loader;
    KivoIconButton* m_close;
    bool m_edited = false;
};

namespace forgot_password {
// Opens the form in the authentication dialog frame over `context`'s window (at most 420 wide); the
// dialog closes itself after an answer or when the user closes it.
void show(QWidget* context);
}  // namespace forgot_password
