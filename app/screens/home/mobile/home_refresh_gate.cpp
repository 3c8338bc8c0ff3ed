// The home page's refresh spacing and joining.
#include "screens/home/mobile/home_refresh_gate.h"

#include "networks/single_flight.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHomeRefresh, "zelto.home.refresh")

struct HomeRefreshGate::Slot {
    explicit Slot(Clock& c) : clock(c) {}
    Clock& clock;
    std::shared_ptr<SharedOutcome<void>> pending;
    std::optional<std::chrono::milliseconds> lastStartedAt;
};

HomeRefreshGate::HomeRefreshGate(Clock& clock) : m_slot(std::make_shared<Slot>(clock)) {}

HomeRefreshGate::~HomeRefreshGate() {
    // Whoever still waits is released; the running refresh sees its slot gone and stops there.
    if (m_slot->pending) {
        m_slot->pending->resolve(std::monostate{});
    }
}

bool HomeRefreshGate::isPending() const {
    return m_slot->pending != nullptr;
}

std::optional<std::chrono::milliseconds> HomeRefreshGate::lastStartedAt() const {
    return m_slot->lastStartedAt;
}

std::chrono::milliseconds HomeRefreshGate::delayNow() const {
    if (!m_slot->lastStartedAt) {
        return std::chrono::milliseconds::zero();
    }
    const std::chrono::milliseconds since = m_slot->clock.monotonic() - *m_slot->lastStartedAt;
    return since >= kSpacing ? std::chrono::milliseconds::zero() : kSpacing - since;
}

QCoro::Task<void> HomeRefreshGate::request(bool force, Perform perform) {
    std::shared_ptr<SharedOutcome<void>> outcome = m_slot->pending;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<void>>();
        m_slot->pending = outcome;
        [[maybe_unused]] auto running = drive(m_slot, outcome, delayNow(), force, std::move(perform));
    }
    return SharedOutcome<void>::wait(std::move(outcome));
}

QCoro::Task<void> HomeRefreshGate::drive(std::weak_ptr<Slot> weakSlot,
                                         std::shared_ptr<SharedOutcome<void>> outcome,
                                         std::chrono::milliseconds delay, bool force, Perform perform) {
    Clock* clock = nullptr;
    if (const std::shared_ptr<Slot> slot = weakSlot.lock()) {
        clock = &slot->clock;
    } else {
        co_return;
    }
    // Even a zero delay waits for the next turn of the event loop. No strong hold on the slot while
    // waiting: a page closed meanwhile ends the refresh before it starts.
    co_await clock_utils::delay(*clock, delay);
    if (const std::shared_ptr<Slot> slot = weakSlot.lock()) {
        slot->lastStartedAt = slot->clock.monotonic();
    } else {
        co_return;
    }
    try {
        QCoro::Task<void> refresh = perform(force);
        co_await std::move(refresh);
    } catch (const std::exception& error) {
        qCDebug(lcHomeRefresh) << "Home refresh failed:" << error.what();
    } catch (...) {
        qCDebug(lcHomeRefresh) << "Home refresh failed";
    }
    if (const std::shared_ptr<Slot> slot = weakSlot.lock(); slot && slot->pending == outcome) {
        slot->pending.reset();
    }
    outcome->resolve(std::monostate{});
}
