// The dock's route observer: popups and start-up holds, published after the frame.
#include "services/agent/assistant_dock_route_observer.h"

#include <QPointer>

#include <memory>

// Combines two inputs, a popup on top and the number of start-up holds, into one hidden flag. Each
// input change queues a recomputation on the app clock; only the latest queued one acts, and it
// signals only when the result differs.
ZeltoAssistantDockRouteObserver::ZeltoAssistantDockRouteObserver(QObject* parent) : QObject(parent) {}

ZeltoAssistantDockRouteObserver& ZeltoAssistantDockRouteObserver::instance() {
    static auto* observer = new ZeltoAssistantDockRouteObserver();
    return *observer;
}

void ZeltoAssistantDockRouteObserver::didChangeTop(bool popupOnTop) {
    m_popupOnTop = popupOnTop;
    publish();
}

std::function<void()> ZeltoAssistantDockRouteObserver::holdStartup() {
    ++m_startupHolds;
    publish();
    // Copies of the returned function share this flag, so the count drops once however many copies
    // are called.
    auto used = std::make_shared<bool>(false);
    QPointer<ZeltoAssistantDockRouteObserver> self(this);
    return [self, used] {
        if (*used || !self) {
            return;
        }
        *used = true;
        self->releaseHold();
    };
}

void ZeltoAssistantDockRouteObserver::releaseHold() {
    --m_startupHolds;
    publish();
}

void ZeltoAssistantDockRouteObserver::publish() {
    const int generation = ++m_publishGeneration;
    QPointer<ZeltoAssistantDockRouteObserver> self(this);
    m_frame = appClock().singleShot(std::chrono::milliseconds::zero(), [self, generation] {
        // After three publishes in one turn the counter is 3, so callbacks carrying 1 or 2 stop
        // here.
        if (!self || self->m_publishGeneration != generation) {
            return;
        }
        const bool hidden = self->m_popupOnTop || self->m_startupHolds >= 1;
        if (hidden != self->m_hidden) {
            self->m_hidden = hidden;
            Q_EMIT self->hiddenChanged(hidden);
        }
    });
}
