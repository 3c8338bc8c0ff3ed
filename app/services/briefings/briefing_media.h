// What the native briefing plays through: one media player (the theme song from the application's
// assets, or the live stream or a recording over HLS), observable, with a generation so that an open
// overtaken by a release or a newer open leaves nothing behind.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>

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

    [[nodiscard]] platform::Subscription addListener(std::function<void()> listener) {
        return m_listeners.subscribe(std::move(listener));
    }

protected:
    void notifyListeners() const { m_listeners.notify(); }

private:
    platform::Listeners<> m_listeners;
};

// The viewer's choice to mute the theme song on this device (preference store; false when unset or
// unreadable).
namespace briefing_music_preference {
inline constexpr char kKey[] = "zelto_briefing_music_muted_v1";
[[nodiscard]] bool muted();
// False when the store refused (ignored by callers).
bool setMuted(bool muted);
}  // namespace briefing_music_preference
