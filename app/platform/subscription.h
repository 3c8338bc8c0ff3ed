// Callback subscriptions for the change notifications of the platform services.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Keeps one listener attached; the listener is detached when the subscription is reset or destroyed.
// Safe to outlive the service it came from.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> detach) : m_detach(std::move(detach)) {}
    Subscription(Subscription&& other) noexcept : m_detach(std::exchange(other.m_detach, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            m_detach = std::exchange(other.m_detach, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto detach = std::exchange(m_detach, nullptr)) {
            detach();
        }
    }
    [[nodiscard]] bool isActive() const { return static_cast<bool>(m_detach); }

private:
    std::function<void()> m_detach;
};

// The listeners of one notification. Implementations of the contracts (and their fakes) own one per
// notification; listeners may subscribe or unsubscribe while a notification is being delivered.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    Subscription subscribe(Listener listener) {
        const std::size_t id = ++m_state->lastId;
        m_state->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->entries, [id](const Entry& entry) { return entry.id == id; });
            }
        });
    }

    void notify(const Args&... args) const {
        // A copy, so that listeners added or removed meanwhile do not disturb this round; a removed
        // listener that is still in the copy is skipped.
        // The state is held for the round in case a listener destroys the owner.
        const std::shared_ptr<State> state = m_state;
        const auto round = state->entries;
        for (const Entry& entry : round) {
            const bool stillAttached = std::any_of(state->entries.begin(), state->entries.end(),
                                                   [&](const Entry& e) { return e.id == entry.id; });
            if (stillAttached) {
                (*entry.listener)(args...);
            }
        }
    }

    [[nodiscard]] std::size_t size() const { return m_state->entries.size(); }
    // Drops every listener; their subscriptions end without effect.
    void clear() { m_state->entries.clear(); }

private:
    struct Entry {
        std::size_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::vector<Entry> entries;
        std::size_t lastId = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace platform
