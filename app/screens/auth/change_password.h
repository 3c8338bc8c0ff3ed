// The password change page: a note, the three password fields and "Confirm".
#pragma once

#include "screens/auth/change_password_state.h"

#include <QWidget>

class GlassTextField;
class LoaderWidget;
class ZeltoLiquidButton;

class ChangePasswordScreen final : public QWidget {
    Q_OBJECT
public:
    // Without a closePage collaborator the page closes itself with the safe back step.
    explicit ChangePasswordScreen(ChangePasswordState::Collaborators collaborators = {},
                                  QWidget* parent = nullptr);

    [[nodiscard]] ChangePasswordState& state() { return m_state; }
    [[nodiscard]] GlassTextField* currentField() const { return m_current; }
    [[nodiscard]] GlassTextField* newField() const { return m_new; }
    [[nodiscard]] GlassTextField* repeatField() const { return m_repeat; }
    [[nodiscard]] ZeltoLiquidButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] LoaderWidget* loader() const { return m_loader; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showErrors();
    QWidget* m_form = nullptr;
    ChangePasswordState m_state;
    GlassTextField* m_current;
    GlassTextField* m_new;
    GlassTextField* m_repeat;
    ZeltoLiquidButton* m_confirm;
    LoaderWidget* m_loader;
};
