// The employee profile tab: availability, identity, delivered deals and experience, commission, the
// split proposal with Approve and Reject, and the settings and danger-zone entries.
#pragma once

#include "screens/employee/handyman_profile_state.h"

#include "utils/clock.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AvailabilityCard;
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
    // The tab's entrance: each item fades in over 200 ms, 50 ms after the one before, easing out.
    static constexpr int kItemFadeMs = 200;
    static constexpr int kItemStaggerMs = 50;
    // The refresh indicator stays this long after a refresh starts.
    static constexpr int kRefreshShownMs = 1000;

    explicit HandymanProfileFragment(QWidget* parent = nullptr);
    HandymanProfileFragment(Openers openers, QWidget* parent);
    HandymanProfileFragment(Openers openers, HandymanProfileState::Collaborators collaborators, QWidget* parent);

    [[nodiscard]] HandymanProfileState& state() { return *m_state; }
    // What the desktop's refresh (F5) does, a pull on a touch screen: the load again, the indicator for 1 s.
    void refreshFromTop();
    [[nodiscard]] bool showsRefreshIndicator() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void open(const QString& page);

    Openers m_openers;
    std::unique_ptr<HandymanProfileState> m_state;
    QVBoxLayout* m_column = nullptr;
    QVBoxLayout* m_items = nullptr;
    QPointer<AvailabilityCard> m_availability;
    QWidget* m_refreshIndicator = nullptr;
    TimerHandle m_refreshTimer;
    QString m_experience;
    bool m_entered = false;
};
