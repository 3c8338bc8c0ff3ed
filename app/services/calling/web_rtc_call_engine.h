// One in-app voice call from the first check to the last media release: eligibility, the call created
// by the calling service, the microphone and an audio-only WebRTC peer with the call's ICE servers, the
// offer and the candidates over the service's REST signalling, answer polling (1.5 s), status polling
// (3 s), the 90 s no-answer limit and a teardown in a fixed order. One engine serves one in-call screen,
// on the UI thread; every timer runs on appClock().
#pragma once

#include "networks/calling/call_records.h"
#include "platform/call_peer.h"
#include "platform/subscription.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class CallSignalling;

namespace call_engine {

using namespace std::chrono_literals;

inline constexpr auto kAnswerPollEvery = 1500ms;
inline constexpr auto kStatusPollEvery = 3s;
inline constexpr auto kNoAnswerLimit = 90s;

inline constexpr char kCxNotAvailable[] = "Calling is not available right now.";
inline constexpr char kQovaRefused[] = "You cannot call this code.";
inline constexpr char kSessionMissing[] = "Call session missing.";
inline constexpr char kCouldNotStart[] = "Could not start the call.";
inline constexpr char kNoAnswer[] = "No answer.";
inline constexpr char kNoQovaCall[] = "No active QOVA call.";
inline constexpr char kCxAlreadyJoined[] = "A CX agent has already joined this call.";
inline constexpr char kCouldNotAddCx[] = "Could not add a CX agent.";

// Busy in every phase but idle, ended, error and queued.
[[nodiscard]] bool isBusy(CallPhase phase);

}  // namespace call_engine

class WebRtcCallEngine {
public:
    // `signalling` null: the calling service over HTTP. `peers` null: the registered platform service,
    // looked up at each start. `peerOptions`' ICE servers are replaced by each call's.
    explicit WebRtcCallEngine(std::shared_ptr<CallSignalling> signalling = nullptr,
                              platform::CallPeerHost* peers = nullptr,
                              std::optional<platform::CallPeerOptions> peerOptions = std::nullopt);
    ~WebRtcCallEngine();
    WebRtcCallEngine(const WebRtcCallEngine&) = delete;
    WebRtcCallEngine& operator=(const WebRtcCallEngine&) = delete;

    // Start a call unless busy; never throw (a failure is the error phase with its text).
    QCoro::Task<void> startCxCall();
    QCoro::Task<void> startQovaCall(QString code);
    // Releases the media, ends the call on the service (a failure is only logged) and turns `ended`.
    QCoro::Task<void> hangUp(std::optional<QString> reason = std::nullopt);
    // Absent on success, else the message to show.
    QCoro::Task<std::optional<QString>> addCxAgent();
    QCoro::Task<void> refreshCallbackStatus();
    void toggleMute();
    void toggleSpeaker();
    // Releases everything without an end request; nothing changes afterwards.
    void dispose();

    [[nodiscard]] CallPhase phase() const { return m_phase; }
    [[nodiscard]] CallKind kind() const { return m_kind; }
    [[nodiscard]] const std::optional<CallSession>& session() const { return m_session; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<CallbackStatus>& callbackStatus() const { return m_callbackStatus; }
    [[nodiscard]] bool muted() const { return m_muted; }
    [[nodiscard]] bool speakerOn() const { return m_speakerOn; }
    [[nodiscard]] bool cxAgentJoined() const { return m_cxAgentJoined; }
    [[nodiscard]] std::optional<std::int64_t> participantCount() const { return m_participantCount; }
    [[nodiscard]] const std::optional<QDateTime>& connectedAt() const { return m_connectedAt; }
    [[nodiscard]] bool isBusy() const { return call_engine::isBusy(m_phase); }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    // A peer holds the microphone.
    [[nodiscard]] bool hasMedia() const { return m_peer != nullptr; }
    [[nodiscard]] platform::HeardAudio heard() const;

    // After every change the screens show; none after dispose.
    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    using Alive = std::weak_ptr<int>;

    [[nodiscard]] bool current(int generation) const { return !m_disposed && m_generation == generation; }
    void notify();
    void set(CallPhase phase, std::optional<QString> error = std::nullopt);
    void resetState(CallKind kind);
    void startAnswerPolling(const QString& callId);
    void startStatusPolling(const QString& callId);
    void startNoAnswerTimer();
    void onRemoteEnded();
    void teardownMedia();
    [[nodiscard]] platform::CallPeer::Callbacks callbacksFor(int generation, const QString& callId);

    static QCoro::Task<void> runStart(Alive alive, WebRtcCallEngine* self, CallKind kind, QString code);
    static QCoro::Task<void> runStartSteps(Alive alive, WebRtcCallEngine* self, CallKind kind, QString code,
                                           std::shared_ptr<std::optional<QString>> created);
    // `created`: the service's call id, cleared once this start has ended the call itself.
    static QCoro::Task<void> connect(Alive alive, WebRtcCallEngine* self, int generation,
                                     std::shared_ptr<std::optional<QString>> created);
    static QCoro::Task<void> answerTick(Alive alive, WebRtcCallEngine* self, int generation, QString callId);
    static QCoro::Task<void> statusTick(Alive alive, WebRtcCallEngine* self, int generation, QString callId);
    static QCoro::Task<void> runHangUp(Alive alive, WebRtcCallEngine* self, std::optional<QString> reason);
    static QCoro::Task<void> runRefresh(Alive alive, WebRtcCallEngine* self);
    static QCoro::Task<void> postCandidate(std::shared_ptr<CallSignalling> signalling, QString callId,
                                           boost::json::object candidate);
    static QCoro::Task<void> endQuietly(std::shared_ptr<CallSignalling> signalling, CallKind kind, QString callId);

    std::shared_ptr<CallSignalling> m_signalling;
    platform::CallPeerHost* m_peers;
    platform::CallPeerOptions m_peerOptions;

    CallPhase m_phase = CallPhase::idle;
    CallKind m_kind = CallKind::cx;
    std::optional<CallSession> m_session;
    std::optional<QString> m_error;
    std::optional<CallbackStatus> m_callbackStatus;
    bool m_muted = false;
    bool m_speakerOn = false;
    bool m_cxAgentJoined = false;
    std::optional<std::int64_t> m_participantCount;
    std::optional<QDateTime> m_connectedAt;

    // Shared so that a teardown can close it while the start still awaits one of its calls.
    std::shared_ptr<platform::CallPeer> m_peer;
    bool m_remoteAudio = false;
    TimerHandle m_answerTimer;
    TimerHandle m_statusTimer;
    TimerHandle m_noAnswerTimer;
    bool m_answerPollInFlight = false;
    bool m_statusPollInFlight = false;
    bool m_answered = false;
    bool m_disposed = false;
    // A start runs: disposal leaves the client to it (it may still have to end the service's call).
    bool m_starting = false;
    // Raised by every start, hang-up, remote end and disposal: a step of an older call stops there.
    int m_generation = 0;

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
