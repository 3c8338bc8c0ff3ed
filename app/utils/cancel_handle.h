// A caller's way to stop long work it started (a long request, an upload): the caller keeps one end,
// the work listens on the other. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CancelHandle : public std::enable_shared_from_this<CancelHandle> {
public:
    // Removes its listener when it goes, unless the handle went first.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<CancelHandle> handle, unsigned long long id)
            : m_handle(std::move(handle)), m_id(id) {}
        Subscription(Subscription&& other) noexcept
            : m_handle(std::move(other.m_handle)), m_id(std::exchange(other.m_id, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                reset();
                m_handle = std::move(other.m_handle);
                m_id = std::exchange(other.m_id, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }

        void reset() {
            if (const auto handle = m_handle.lock(); handle && m_id != 0) {
                handle->remove(m_id);
            }
            m_handle.reset();
            m_id = 0;
        }

    private:
        std::weak_ptr<CancelHandle> m_handle;
        unsigned long long m_id = 0;
    };

    [[nodiscard]] static std::shared_ptr<CancelHandle> create() { return std::make_shared<CancelHandle>(); }

    // The first call runs every listener once, in the order they came; later calls do nothing.
    void cancel() {
        if (m_cancelled) {
            return;
        }
        m_cancelled = true;
        // Taken first: a listener may subscribe or unsubscribe while the others run.
        auto listeners = std::exchange(m_listeners, {});
        const auto keepAlive = shared_from_this();
        for (auto& entry : listeners) {
            entry.second();
        }
    }

    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

    // `listener` runs once when the handle is cancelled; never when it already was (ask isCancelled()
    // first). The handle must be owned by a shared_ptr.
    [[nodiscard]] Subscription subscribe(std::function<void()> listener) {
        if (m_cancelled) {
            return {};
        }
        const unsigned long long id = ++m_nextId;
        m_listeners.emplace_back(id, std::move(listener));
        return Subscription(weak_from_this(), id);
    }

private:
    void remove(unsigned long long id) {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }

    bool m_cancelled = false;
    unsigned long long m_nextId = 0;
    std::vector<std::pair<unsigned long long, std::function<void()>>> m_listeners;
};
