// The assistant and support menus of the tab dashboard: their five states and the transitions between them.
//
// One animation serves both menus (220 ms forward, 180 ms back, none while animations are off); the
// state waits for it on the app clock, so a closing menu has always left the screen before anything
// else happens. The view draws the fade and scale when animationStarted() is emitted.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

enum class QuickActionMenuPhase { closed, assistantOpen, assistantClosing, supportOpen, supportClosing };

class QuickActionMenuState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kForward{220};
    static constexpr std::chrono::milliseconds kReverse{180};

    explicit QuickActionMenuState(QObject* parent = nullptr);

    [[nodiscard]] bool assistantMenuOpen() const { return m_assistantOpen; }
    [[nodiscard]] bool assistantMenuClosing() const { return m_assistantClosing; }
    [[nodiscard]] bool supportMenuOpen() const { return m_supportOpen; }
    [[nodiscard]] bool supportMenuClosing() const { return m_supportClosing; }
    [[nodiscard]] QuickActionMenuPhase phase() const;
    // A menu is open: the quick-action button shows its close icon.
    [[nodiscard]] bool isActive() const { return m_assistantOpen || m_supportOpen; }
    // Any of the four flags: the scrim covers the page.
    [[nodiscard]] bool showsScrim() const;
    // A closing menu ignores taps.
    [[nodiscard]] bool isClosing() const { return m_assistantClosing || m_supportClosing; }

    // Zero durations while the platform (or the appearance) turns animations off.
    void setAnimationsDisabled(bool disabled) { m_animationsDisabled = disabled; }
    [[nodiscard]] std::chrono::milliseconds forwardDuration() const;
    [[nodiscard]] std::chrono::milliseconds reverseDuration() const;

    // Whether the dashboard is still on screen; every step after a wait asks it (default: yes).
    void setShownCheck(std::function<bool()> shown) { m_shown = std::move(shown); }
    [[nodiscard]] bool isShown() const { return !m_shown || m_shown(); }

    // The button's tap: nothing while hidden or closing; closes an open assistant menu; otherwise
    // closes the support menu (when open) and then opens the assistant menu.
    QCoro::Task<void> toggleAssistantMenu();
    // Each completes when its closing animation has ended (at once when that menu is not open).
    QCoro::Task<void> closeAssistantMenu();
    QCoro::Task<void> closeSupportMenu();
    // The assistant menu, then the support menu, whichever is open (scrim and bar taps).
    QCoro::Task<void> closeFloatingMenus();
    // The "Support" entry: opens the support menu unless it is already open.
    void openSupportMenu();

Q_SIGNALS:
    void changed();
    // A menu starts to appear (forward, from 0) or to leave (back), over `duration`.
    void animationStarted(bool forward, std::chrono::milliseconds duration);

private:
    enum class Menu { assistant, support };
    static QCoro::Task<void> close(QPointer<QuickActionMenuState> self, Menu menu);
    static QCoro::Task<void> toggle(QPointer<QuickActionMenuState> self);
    static QCoro::Task<void> closeBoth(QPointer<QuickActionMenuState> self);
    void openAssistant();

    bool m_assistantOpen = false;
    bool m_assistantClosing = false;
    bool m_supportOpen = false;
    bool m_supportClosing = false;
    bool m_animationsDisabled = false;
    std::function<bool()> m_shown;
};
