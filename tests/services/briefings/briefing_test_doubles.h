// Doubles of the native briefing client and of a media player, for the briefing controller's tests.
#pragma once

#include "networks/briefings/native_briefing_api.h"
#include "services/briefings/briefing_media.h"
#include "utils/clock.h"

#include <functional>
#include <optional>
#include <vector>

namespace briefing_tests {

using namespace std::chrono_literals;

// Answers come from the function fields, with a plain default where a field is empty. The counters
// and playbackIds let a test see how often, and with which id, the controller asked.
class FakeBriefingApi final : public NativeBriefingApi {
public:
    FakeBriefingApi() : NativeBriefingApi(QUrl(QStringLiteral("http://127.0.0.1/api/")), {}) {}

    void close() override { closed = true; }
    QCoro::Task<std::optional<BriefingEvent>> current() override {
        ++currentCalls;
        co_return currentAnswer ? currentAnswer() : std::nullopt;
    }
    QCoro::Task<void> checkEligibility() override { co_return; }
    QCoro::Task<std::vector<BriefingRecording>> recordings() override {
        ++recordingsCalls;
        co_return recordingsAnswer ? recordingsAnswer() : std::vector<BriefingRecording>{};
    }
    // The call and its id are recorded before any wait, so a test can see a request that is still
    // in flight.
    QCoro::Task<BriefingPlayback> playback(std::optional<QString> videoId) override {
        ++playbackCalls;
        playbackIds.push_back(videoId);
        if (playbackDelay.count() > 0) {
            // The answer function is looked up after this wait, so a test may set or change it
            // while the request is pending. With a zero delay the coroutine never suspends here.
            co_await clock_utils::delay(playbackDelay);
        }
        if (playbackAnswer) {
            co_return playbackAnswer(videoId);
        }
        co_return BriefingPlayback{QStringLiteral("https://a.videodelivery.net/x/manifest/video.m3u8"), 600s};
    }

    std::function<std::optional<BriefingEvent>()> currentAnswer;
    std::function<std::vector<BriefingRecording>()> recordingsAnswer;
    std::function<BriefingPlayback(std::optional<QString>)> playbackAnswer;
    std::chrono::milliseconds playbackDelay{0};
    int currentCalls = 0;
    int recordingsCalls = 0;
    int playbackCalls = 0;
    // Has one entry per playback call, in call order; a call without an id is kept as nullopt.
    std::vector<std::optional<QString>> playbackIds;
    bool closed = false;
};

// Playback without a device: time does not pass by itself, so the position stays where open, seek
// or setPosition put it until release returns it to zero.
class FakeMedia final : public BriefingMedia {
public:
    struct Opened {
        QString source;
        bool asset = false;
        bool loop = false;
        std::chrono::milliseconds position{0};
    };

    // Nothing is awaited, so the medium is ready and playing as soon as the call has run.
    QCoro::Task<void> open(QString source, bool asset, bool loop, std::chrono::milliseconds position) override {
        opens.push_back({source, asset, loop, position});
        m_ready = true;
        m_playing = true;
        m_position = position;
        // Called after the state is set, so listeners already find the medium ready at the
        // requested position. The other methods of this fake change state without notifying.
        notifyListeners();
        co_return;
    }
    // Before an open, or after a release, there is nothing to play and the flag stays false.
    void play() override { m_playing = m_ready; }
    void pause() override { m_playing = false; }
    void seek(std::chrono::milliseconds position) override { m_position = position; }
    // Resets the playback state but keeps the log of opens, so tests can still count them after a
    // release.
    void release() override {
        m_ready = false;
        m_playing = false;
        m_position = 0ms;
    }
    void dispose() override {
        release();
        disposed = true;
    }
    [[nodiscard]] bool ready() const override { return m_ready; }
    [[nodiscard]] bool playing() const override { return m_playing; }
    [[nodiscard]] std::chrono::milliseconds position() const override { return m_position; }
    // One hour, whether or not anything is open.
    [[nodiscard]] std::chrono::milliseconds duration() const override { return 3600s; }
    [[nodiscard]] bool failed() const override { return false; }

    void setPosition(std::chrono::milliseconds position) { m_position = position; }

    std::vector<Opened> opens;
    bool disposed = false;

private:
    bool m_ready = false;
    bool m_playing = false;
    std::chrono::milliseconds m_position{0};
};

// Every event made here has the id "e1", so two of them differ in status and live flag but count
// as the same event by id.
inline BriefingEvent event(const QString& status, bool live) {
    BriefingEvent made;
    made.id = QStringLiteral("e1");
    made.title = QStringLiteral("Weekly briefing");
    made.status = status;
    made.live = live;
    return made;
}

inline BriefingRecording recording(const QString& id) {
    BriefingRecording made;
    made.id = id;
    made.title = QStringLiteral("Recording");
    return made;
}

}  // namespace briefing_tests
