// The state behind the native briefing page: the Live tab checks the current briefing every 12 s,
// plays the live stream when it is on and a theme song (at most 120 s) while the viewer waits; the
// Recordings tab loads the published recordings and plays the one picked. Playback addresses are
// renewed at 80 % of their validity; suspend stops everything and resume picks up where it was.
#pragma once

#include "models/briefings/native_briefing_records.h"
#include "platform/subscription.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class BriefingMedia;
class NativeBriefingApi;

class BriefingController final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRecheck{12'000};
    static constexpr std::chrono::milliseconds kMusicWindow{120'000};
    static constexpr double kRenewAt = 0.8;
    static constexpr char kThemeSong[] = "assets/briefing/weekly-briefing-theme.mp3";

    // Owns all three.
    BriefingController(std::unique_ptr<NativeBriefingApi> api, std::unique_ptr<BriefingMedia> music,
                       std::unique_ptr<BriefingMedia> video, QObject* parent = nullptr);
    ~BriefingController() override;

    // Set once before the first start: the Recordings tab.
    void setLibrary(bool library) { m_library = library; }

    // None of these fails: failures land in failureStatus()/failureCode().
    QCoro::Task<void> start();
    QCoro::Task<void> check();
    QCoro::Task<void> loadRecordings();
    QCoro::Task<void> selectTab(bool recordings);
    QCoro::Task<void> play(std::optional<BriefingRecording> recording = std::nullopt, bool keepPosition = false);
    void suspend();
    QCoro::Task<void> resume();
    void stopMusic();
    QCoro::Task<void> toggleMusic();
    void dispose();

    [[nodiscard]] bool waiting() const;
    [[nodiscard]] bool musicAvailable() const;
    [[nodiscard]] bool musicMuted() const;

    [[nodiscard]] const std::optional<BriefingEvent>& currentEvent() const { return m_event; }
    [[nodiscard]] const std::vector<BriefingRecording>& recordings() const { return m_recordings; }
    [[nodiscard]] const std::optional<BriefingRecording>& recording() const { return m_recording; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool opening() const { return m_opening; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool library() const { return m_library; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] const std::optional<int>& failureStatus() const { return m_failureStatus; }
    [[nodiscard]] const std::optional<QString>& failureCode() const { return m_failureCode; }
    [[nodiscard]] bool hostNotStarted() const { return m_hostNotStarted; }
    [[nodiscard]] bool musicStopped() const { return m_musicStopped; }
    [[nodiscard]] bool musicExpired() const { return m_musicExpired; }
    [[nodiscard]] BriefingMedia& musicMedia() const { return *m_music; }
    [[nodiscard]] BriefingMedia& videoMedia() const { return *m_video; }
    // Pending timers (tests, and the rule that a hidden page runs none).
    [[nodiscard]] bool recheckPending() const { return m_recheckTimer.isPending(); }
    [[nodiscard]] bool renewPending() const { return m_renewTimer.isPending(); }
    [[nodiscard]] bool musicTimerPending() const { return m_musicTimer.isPending(); }
    // Sets failureStatus 503 when the player failed and no failure or play is on (the page calls it).
    void noteVideoFailure();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] bool current(int generation) const;
    void fail(int status, std::optional<QString> code);
    void notify();
    void cancelTimers();
    QCoro::Task<void> startMusic();
    void rememberMuted(bool muted);
    void run(QCoro::Task<void>&& task);
    void failWith(const std::exception_ptr& failure);

    std::unique_ptr<NativeBriefingApi> m_api;
    std::unique_ptr<BriefingMedia> m_music;
    std::unique_ptr<BriefingMedia> m_video;
    std::optional<BriefingEvent> m_event;
    std::vector<BriefingRecording> m_recordings;
    std::optional<BriefingRecording> m_recording;
    bool m_loading = true;
    bool m_opening = false;
    bool m_active = true;
    bool m_library = false;
    std::optional<int> m_failureStatus;
    std::optional<QString> m_failureCode;
    bool m_hostNotStarted = false;
    std::optional<QDateTime> m_musicDeadline;
    bool m_musicStopped = false;
    bool m_musicExpired = false;
    std::optional<bool> m_musicMutedOverride;
    bool m_disposed = false;
    int m_generation = 0;
    bool m_checking = false;
    TimerHandle m_recheckTimer;
    TimerHandle m_renewTimer;
    TimerHandle m_musicTimer;
    std::chrono::milliseconds m_resumePosition{0};
    bool m_resumePlaying = true;
    platform::Subscription m_videoListener;
    platform::Subscription m_musicListener;
};
