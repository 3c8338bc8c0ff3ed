// How GStreamer's threads reach a transport on its owner's thread, and the one-shot results its
// coroutines await there.
#pragma once

#include "platform/voice_transport.h"

#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <mutex>
#include <optional>
#include <utility>

namespace gst_voice {

class GstVoiceTransport;

// Queues calls onto the owner's thread until cut(); after cut() nothing more is queued, and what was
// queued is dropped with the context object.
class Bridge {
public:
    void connect(QObject* context, GstVoiceTransport* owner) {
        const std::lock_guard lock(m_mutex);
        m_context = context;
        m_owner = owner;
    }
    void cut() {
        const std::lock_guard lock(m_mutex);
        m_context = nullptr;
        m_owner = nullptr;
    }
    template <class Call>
    void post(Call&& call) {
        const std::lock_guard lock(m_mutex);
        if (m_context != nullptr) {
            GstVoiceTransport* owner = m_owner;
            QMetaObject::invokeMethod(
                m_context, [owner, call = std::forward<Call>(call)]() mutable { call(owner); }, Qt::QueuedConnection);
        }
    }

private:
    std::mutex m_mutex;
    QObject* m_context = nullptr;
    GstVoiceTransport* m_owner = nullptr;
};

// One result a coroutine awaits on the owner's thread; finished there too.
template <class T>
struct Pending {
    std::optional<T> value;
    std::optional<platform::VoiceTransportError> error;
    std::coroutine_handle<> waiter;
    bool done = false;

    void succeed(T result) {
        if (!done) {
            value = std::move(result);
            finish();
        }
    }
    void fail(platform::VoiceTransportError failure) {
        if (!done) {
            error = std::move(failure);
            finish();
        }
    }

private:
    void finish() {
        done = true;
        if (waiter) {
            std::exchange(waiter, {}).resume();
        }
    }
};

template <class T>
struct PendingAwaiter {
    std::shared_ptr<Pending<T>> pending;

    [[nodiscard]] bool await_ready() const noexcept { return pending->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
    T await_resume() {
        if (pending->error) {
            throw *pending->error;
        }
        return std::move(*pending->value);
    }
};

}  // namespace gst_voice
