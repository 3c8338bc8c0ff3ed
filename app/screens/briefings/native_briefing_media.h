// The briefing's media over the program's video module (Qt Multimedia, loaded on first use): the live
// stream or a recording with a video surface, or the theme song from the data folder without one.
// Without a multimedia back end an open fails and `failed` says so; nothing else breaks.
#pragma once

#include "services/briefings/briefing_media.h"

#include <memory>

class LeadVideoPlayer;
class QWidget;

class NativeBriefingMedia final : public BriefingMedia {
public:
    NativeBriefingMedia();
    ~NativeBriefingMedia() override;

    QCoro::Task<void> open(QString source, bool asset, bool loop, std::chrono::milliseconds position) override;
    void play() override;
    void pause() override;
    void seek(std::chrono::milliseconds position) override;
    void release() override;
    void dispose() override;
    [[nodiscard]] bool ready() const override { return m_player != nullptr; }
    [[nodiscard]] bool playing() const override;
    [[nodiscard]] std::chrono::milliseconds position() const override;
    [[nodiscard]] std::chrono::milliseconds duration() const override;
    [[nodiscard]] bool failed() const override { return m_failed; }

    // The video surface of the open video (owned by the player), or null.
    [[nodiscard]] QWidget* video() const;
    // Why no player can be made on this computer ("" when one can).
    [[nodiscard]] static QString unavailableReason();
    // Why the last open failed ("" when none did).
    [[nodiscard]] const QString& failure() const { return m_failure; }

private:
    void onPlayerChanged();

    std::unique_ptr<LeadVideoPlayer> m_player;
    bool m_video = false;
    bool m_loop = false;
    bool m_failed = false;
    bool m_disposed = false;
    std::chrono::milliseconds m_startAt{0};
    bool m_started = false;
    // What the listeners last heard: playing, duration, status, position in whole seconds.
    struct Heard {
        bool playing = false;
        qint64 durationMs = -1;
        int status = -1;
        qint64 second = -1;
        bool operator==(const Heard&) const = default;
    };
    Heard m_heard;
    QString m_failure;
    int m_generation = 0;
};
