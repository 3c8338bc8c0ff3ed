// The rules of the home's updates rail: which page shows, the 7 s forth-and-back walk (0, 1, …, n − 1,
// n − 2, …, 0, 1, …), the 15 s pause after an interaction, and what holds the walk (a press, the
// pointer over the rail, keyboard focus inside it, the app in the background, reduced motion, the rail
// not wholly on screen, the page scrolling). No widgets here: HomeActivityUpdatesRail draws it.
#pragma once

// Qt first: moc cannot parse <coroutine> (through the clock) before it has seen <QObject>.
#include <QObject>
#include <QStringList>

#include "utils/clock.h"

#include <chrono>
#include <functional>

class HomeActivityRailState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAdvancePeriod{7'000};
    static constexpr std::chrono::milliseconds kPauseAfterInteraction{15'000};

    // What the rail's view answers about its surroundings at the moment of asking. Unset members
    // answer: no reduced motion, animations on, visible, no scroll in progress.
    struct Surroundings {
        // The presentation root's disable-animations flag or the platform's accessible navigation.
        std::function<bool()> reducedMotion;
        // Animations are switched on for the rail's part of the window (off while its page is hidden).
        std::function<bool()> animationsEnabled;
        // The rail is on the current page, shown, and wholly inside the visible area.
        std::function<bool()> visible;
        // The enclosing scroll view or the pager itself is moving.
        std::function<bool()> scrolling;
    };

    explicit HomeActivityRailState(Clock& clock, Surroundings surroundings = {}, QObject* parent = nullptr);
    ~HomeActivityRailState() override;

    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int count() const { return static_cast<int>(m_ids.size()); }
    [[nodiscard]] const QStringList& ids() const { return m_ids; }
    [[nodiscard]] int direction() const { return m_direction; }
    [[nodiscard]] bool userPaused() const { return m_userPaused; }
    [[nodiscard]] bool appActive() const { return m_appActive; }
    // The 7 s timer exists (every condition of the walk holds).
    [[nodiscard]] bool advancing() const { return m_advanceTimer.isPending(); }
    // The control row (label, line, counter, buttons) shows from two items.
    [[nodiscard]] bool showsControls() const { return count() >= 2; }
    [[nodiscard]] bool canGoPrevious() const { return m_index > 0; }
    [[nodiscard]] bool canGoNext() const { return m_index < count() - 1; }
    // (index + 1) ÷ count for the progress line; 0 without items.
    [[nodiscard]] double progress() const;

    // A new list of item ids (their identity across rebuilds). The card on screen keeps its page when
    // it moved; a removed card leaves the index where it was, clamped to the new list. After the next
    // turn of the event loop the view is asked to jump there without animation.
    void setItems(const QStringList& ids);

    // Input. Each one holds or restarts the walk as the rail's rules say.
    void pointerDown();
    void pointerUp();
    void setHovering(bool hovering);
    void setFocused(bool focused);
    void setAppActive(bool active);
    // Something the timer depends on changed (shown or hidden, reduced motion, scroll view).
    void syncTimer();
    // The previous and next buttons: a pause, then one page.
    void previous();
    void next();
    // A key press on the rail: the arrow towards the reading direction's end goes to the next page
    // (left in right-to-left layouts); handled keys pause the walk. Repeats are not handled.
    [[nodiscard]] bool keyPressed(int key, bool rightToLeft, bool autoRepeat);
    // The user moved the pager to `page` by hand (a swipe or a wheel step).
    void pageShown(int page);

Q_SIGNALS:
    // The view moves its pager to `page`; `animate` is false under reduced motion and for the jump
    // after a list change.
    void pageRequested(int page, bool animate);
    void changed();

private:
    void advance();
    void go(int target);
    void pause();
    [[nodiscard]] bool reduced() const;
    [[nodiscard]] bool animationsEnabled() const;
    [[nodiscard]] bool visible() const;
    [[nodiscard]] bool scrolling() const;

    Clock& m_clock;
    Surroundings m_surroundings;
    QStringList m_ids;
    int m_index = 0;
    int m_direction = 1;
    int m_generation = 0;
    int m_pointersDown = 0;
    bool m_appActive = true;
    bool m_hovering = false;
    bool m_focused = false;
    bool m_userPaused = false;
    TimerHandle m_advanceTimer;
    TimerHandle m_resumeTimer;
    TimerHandle m_jumpTimer;
};
