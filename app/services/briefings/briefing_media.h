// What the native briefing plays through: one media player (the theme song from the application's
// assets, or the live stream or a recording over HLS), observable, with a generation so that an open
// overtaken by a release or a newer open leaves nothing behind.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class BriefingMedia {
public:
    virtual ~BriefingMedia() = default;

    // Plays `source` (an address, or with `asset` a path among the application's assets) from
    // `position`, replacing what was open; `loop` repeats the one source.
    [[nodiscard]] virtual QCoro::Task<void> open(QString source, bool asset, bool loop,
                                                 std::chrono::milliseconds position) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(std::chrono::milliseconds position) = 0;
    // Closes the player; nothing when none is open.
    virtual void release() = 0;
    virtual void dispose() = 0;

    // A player exists.
    [[nodiscard]] virtual bool ready() const = 0;
    [[nodiscard]] virtual bool playing() const = 0;
    [[nodiscard]] virtual std::chrono::milliseconds position() const = 0;
    [[nodiscard]] virtual std::chrono::milliseconds duration() const = 0;
    // The player reported an error since the last open.
    [[nodiscard]] virtual bool failed() const = 0;

    // After dispose nobody is heard any more: nothing is subscribed.
    [[nodiscard]] platform::Subscription addListener(std::function<void()> listener) {
        return m_listeners ? m_listeners->subscribe(std::move(listener)) : platform::Subscription();
    }

protected:
    void notifyListeners() const {
        if (m_listeners) {
            m_listeners->notify();
        }
    }
    // Forgets every listener (a disposed media object notifies no one).
    void dropListeners() { m_listeners.reset(); }

private:
    std::optional<platform::Listeners<>> m_listeners{std::in_place};
};

// The viewer's choice to mute the theme song on this device (preference store; false when unset or
// unreadable).
namespace briefing_music_preference {
inline constexpr char kKey[] = "zelto_briefing_music_muted_v1";
[[nodiscard]] bool muted();
// False when the store refused (ignored by callers).
bool setMuted(bool muted);
}  // namespace briefing_music_preference
