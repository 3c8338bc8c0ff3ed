// The purchase video's player behind a seam of our own: Qt Multimedia lives in a module of its own in
// the data folder ("zelto_video"), loaded the first time a video page opens, never at the program's start.
#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QUrl;
class QWidget;

// One network video. UI thread only.
class LeadVideoPlayer {
public:
    // loading: opened, not yet playable; ready: the video can play; failed: it cannot (see errorString).
    enum class Status { idle, loading, ready, failed };

    virtual ~LeadVideoPlayer() = default;

    // The video surface, without a parent until the caller places it; the caller's widget tree owns it then.
    [[nodiscard]] virtual QWidget* view() const = 0;
    // Starts loading the address (the initialisation); the outcome arrives through the listener.
    virtual void open(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    [[nodiscard]] virtual Status status() const = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual qint64 positionMs() const = 0;
    [[nodiscard]] virtual qint64 durationMs() const = 0;
    // 0..1: how much of the video is buffered ahead, as far as the back end knows.
    [[nodiscard]] virtual double bufferedShare() const = 0;
    // The natural size; empty until known.
    [[nodiscard]] virtual QSize naturalSize() const = 0;
    [[nodiscard]] virtual QString errorString() const = 0;
    // Runs on every change of status, playing state, position or size; an empty function stops the notices.
    virtual void setListener(std::function<void()> listener) = 0;
};

namespace video_module {

// What the module exports under kFactorySymbol: a new player owned by the caller.
using Factory = LeadVideoPlayer* (*)();
inline constexpr char kFactorySymbol[] = "zelto_video_create_player";
// The module's base name in the data folder ("zelto_video": libzelto_video.so, zelto_video.dll).
inline constexpr char kModuleName[] = "zelto_video";

// Why this computer cannot play video (empty when it can): on Linux, GStreamer's playback plugin is
// missing.
[[nodiscard]] QString playbackUnavailableReason();

// A player from the module, loaded on the first call and kept for the run; null with the reason when
// playback is unavailable or the module is missing or cannot be loaded (no multimedia back end).
[[nodiscard]] std::unique_ptr<LeadVideoPlayer> createPlayer(QString* error = nullptr);

// Tests and the offscreen runs put their own player maker in place (empty restores the module).
using PlayerMaker = std::function<std::unique_ptr<LeadVideoPlayer>(QString* error)>;
void setPlayerMakerForTests(PlayerMaker maker);

}  // namespace video_module
