// The home page's refresh rule: one refresh at a time (a request while one runs joins it), and two
// refreshes start at least 5 s apart, counted from start to start, on an injectable clock.
#pragma once

#include "utils/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

template <class T>
class SharedOutcome;

class HomeRefreshGate {
public:
    static constexpr std::chrono::milliseconds kSpacing{5'000};
    // One refresh; `force` is the option of the request that started it.
    using Perform = std::function<QCoro::Task<void>(bool force)>;

    explicit HomeRefreshGate(Clock& clock);
    ~HomeRefreshGate();
    HomeRefreshGate(const HomeRefreshGate&) = delete;
    HomeRefreshGate& operator=(const HomeRefreshGate&) = delete;

    // Completes when the refresh this call started or joined has ended. A joining call's `force` is
    // ignored. The first refresh waits for the next turn of the event loop; a later one until 5 s
    // after the previous one started. A refresh that throws still ends the wait normally: its
    // failure is the page's to show, never the caller's to handle.
    [[nodiscard]] QCoro::Task<void> request(bool force, Perform perform);

    [[nodiscard]] bool isPending() const;
    // When the latest refresh actually started (the clock's monotonic time), none before the first.
    [[nodiscard]] std::optional<std::chrono::milliseconds> lastStartedAt() const;
    // The wait a request made now would have before its refresh starts.
    [[nodiscard]] std::chrono::milliseconds delayNow() const;

private:
    struct Slot;
    static QCoro::Task<void> drive(std::weak_ptr<Slot> slot, std::shared_ptr<SharedOutcome<void>> outcome,
                                   std::chrono::milliseconds delay, bool force, Perform perform);

    std::shared_ptr<Slot> m_slot;
};
