// Tells the edge dock when to stand aside: while a popup (dialog, menu, sheet) is the root navigator's
// top route, and while a start-up hold (the splash screen's) is not released. `hidden` follows one
// frame after the last change, so a burst of route changes gives one update. One instance for the run.
//
//   auto release = ZeltoAssistantDockRouteObserver::instance().holdStartup();   // splash shown
//   release();                                                                 // splash gone (twice: once)
//   observer.didChangeTop(/*popupOnTop=*/true);                                // a dialog opened
#pragma once

#include "utils/clock.h"

#include <QObject>

#include <functional>

class ZeltoAssistantDockRouteObserver : public QObject {
    Q_OBJECT

public:
    explicit ZeltoAssistantDockRouteObserver(QObject* parent = nullptr);
    [[nodiscard]] static ZeltoAssistantDockRouteObserver& instance();

    [[nodiscard]] bool hidden() const { return m_hidden; }
    [[nodiscard]] bool popupOnTop() const { return m_popupOnTop; }
    [[nodiscard]] int startupHolds() const { return m_startupHolds; }
    [[nodiscard]] int publishGeneration() const { return m_publishGeneration; }

    // The navigator's top route changed; `popupOnTop`: the new top is a popup route.
    void didChangeTop(bool popupOnTop);
    // Adds a start-up hold; the release removes it on its first call only.
    [[nodiscard]] std::function<void()> holdStartup();
    // Recomputes `hidden` after the current frame (the next turn of the app clock), unless another
    // publish comes first.
    void publish();

Q_SIGNALS:
    void hiddenChanged(bool hidden);

private:
    void releaseHold();

    bool m_hidden = false;
    bool m_popupOnTop = false;
    int m_startupHolds = 0;
    int m_publishGeneration = 0;
    TimerHandle m_frame;
};
