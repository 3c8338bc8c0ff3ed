// The purchase video's rules: loading, playing, watched or failed, and when the agent may leave (only once
// most of the video has played, or when it cannot be loaded).
#pragma once

#include "screens/lead_store/video/lead_video_player.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class LeadPurchaseVideoState final : public QObject {
    Q_OBJECT
public:
    // Most of the video: this share of its duration actually played (dragging the position forward
    // does not count).
    static constexpr double kWatchedShare = 0.9;
    // Forward steps of the position up to this long count as playback; longer ones are seeks.
    static constexpr qint64 kMaxPlayedStepMs = 2000;

    explicit LeadPurchaseVideoState(QObject* parent = nullptr);
    ~LeadPurchaseVideoState() override;

    // Starts with the player (none: the video facility is unavailable) and the video's address.
    void start(LeadVideoPlayer* player, const QUrl& url);
    // Reads the player after one of its notices.
    void playerChanged();
    // The play / pause button (only while ready).
    void togglePlay();
    // Stops listening; the player may be released afterwards.
    void detach();

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool mayContinue() const { return m_mayContinue; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_errorText; }
    [[nodiscard]] bool playing() const { return m_player != nullptr && m_player->isPlaying(); }
    [[nodiscard]] qint64 playedMs() const { return m_playedMs; }
    // The progress bar's parts, as shares of the duration (0 while it is unknown): played up to the
    // position, buffered up to where the player holds the video ahead of it.
    [[nodiscard]] double positionShare() const;
    [[nodiscard]] double bufferedShare() const;
    // Width / height: the video's once a player exists and its size is known, 16:9 before.
    [[nodiscard]] double aspectRatio() const;
    // The status line (English in both languages).
    [[nodiscard]] QString statusLine() const;

Q_SIGNALS:
    void changed();

private:
    void fail();
    void unlock();

    LeadVideoPlayer* m_player = nullptr;
    bool m_ready = false;
    bool m_mayContinue = false;
    std::optional<QString> m_errorText;
    qint64 m_lastPositionMs = 0;
    qint64 m_playedMs = 0;
};
