// The employee profile tab: availability, identity, delivered deals and experience, commission, the
// split proposal with Approve and Reject, and the settings and danger-zone entries.
#pragma once

#include "screens/employee/handyman_profile_state.h"

#include <QWidget>

#include <functional>

class KivoSwitchRow;
class QVBoxLayout;

class HandymanProfileFragment final : public QWidget {
    Q_OBJECT
public:
    struct Openers {
        // Neighbouring pages by name: "edit_profile", "wallet_history", "help_desk", "theme", "language",
        // "change_password", "delete_account", "logout". Empty: the not-available notice. "about" opens
        // the About page here.
        std::function<void(QWidget* context, const QString& page)> openPage;
    };

    explicit HandymanProfileFragment(QWidget* parent = nullptr);
    HandymanProfileFragment(Openers openers, QWidget* parent);
    HandymanProfileFragment(Openers openers, HandymanProfileState::Collaborators collaborators, QWidget* parent);

    [[nodiscard]] HandymanProfileState& state() { return *m_state; }

private:
    void refresh();
    void open(const QString& page);

    Openers m_openers;
    std::unique_ptr<HandymanProfileState> m_state;
    QVBoxLayout* m_column = nullptr;
};
