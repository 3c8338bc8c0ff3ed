// One spoken conversation with the AI assistant over a real-time speech service: the WebRTC session
// (through the VoiceTransport contract), its REST half (the AI service client's voice calls), timers,
// heartbeat, the "oai-events" channel protocol, the queue of spoken and typed turns, and read-back of
// each answer. Each chat page owns one; at most one session is live in the whole application (starting
// one stops the one started last). UI thread only; every delay runs on appClock().
#pragma once

#include "platform/subscription.h"
#include "platform/voice_transport.h"
#include "services/voice/agent_voice_turns.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class ZeltoChatRepository;
struct VoicePending;

enum class AgentVoicePhase { idle, connecting, listening, thinking, speaking, error };

namespace agent_voice {

using namespace std::chrono_literals;

inline constexpr auto kConnectLimit = 45s;
inline constexpr auto kHeartbeatEvery = 20s;
inline constexpr auto kHeartbeatLimit = 8s;
inline constexpr auto kDisconnectGrace = 8s;
inline constexpr auto kTranscriptionLimit = 20s;
inline constexpr auto kEndSessionLimit = 4s;
inline constexpr auto kProgressDelay = 650ms;
// Typed or spoken turns waiting for an answer.
inline constexpr qsizetype kMaxPendingPrompts = 4;
// Channel messages are outside input: larger ones are dropped unread, and the live transcript stops
// growing at this many characters.
inline constexpr qsizetype kMaxMessageBytes = 256 * 1024;
inline constexpr qsizetype kMaxHeardChars = 4000;
inline constexpr double kOutputVolume = 2.0;

inline constexpr char kUnavailable[] = "Voice is currently unavailable. You can continue with text.";
inline constexpr char kCouldNotConnect[] = "Voice could not connect. Check microphone access and try again.";
inline constexpr char kConnectionLost[] = "Voice connection lost. You can continue with text.";
inline constexpr char kNotUnderstood[] =
    "I could not understand that. Please try again or type your question.";
inline constexpr char kQueueFull[] = "Please wait for the current answers, then ask again.";
inline constexpr char kReadbackFailed[] = "Voice could not read the answer. You can read it on screen.";

// A session is live in every phase but idle and error.
[[nodiscard]] bool isLive(AgentVoicePhase phase);
// "idle", "connecting", …
[[nodiscard]] QString phaseName(AgentVoicePhase phase);
// The phase's text form: "AgentVoicePhase." and its name.
[[nodiscard]] QString phaseText(AgentVoicePhase phase);
// The user's text for a failed start.
[[nodiscard]] QString errorMessage(std::exception_ptr error);
// The user's text for an error known only by its text (a refused or missing microphone, …).
[[nodiscard]] QString errorMessageForText(const QString& text);

}  // namespace agent_voice

class ZeltoAgentVoice {
public:
    // Answers one spoken or typed turn with the text to read aloud (the chat page's voice answer).
    using Answer = std::function<QCoro::Task<QString>(QString prompt)>;

    // `transports` null: the registered platform service, looked up at each start.
    ZeltoAgentVoice(Answer answer, bool forAgent, std::shared_ptr<ZeltoChatRepository> repository,
                    platform::VoiceTransportHost* transports = nullptr);
    ~ZeltoAgentVoice();
    ZeltoAgentVoice(const ZeltoAgentVoice&) = delete;
    ZeltoAgentVoice& operator=(const ZeltoAgentVoice&) = delete;

    // Starts a session in "ar" or "en"; does nothing unless idle or in error. Never throws: a failure
    // becomes the error phase with a notice. Completes when the start has connected or failed.
    QCoro::Task<void> start(QString language);
    // Ends the session and releases everything; callers during a stop share it. Afterwards idle.
    QCoro::Task<void> stop();
    // Queues a typed prompt into the live session; false when it cannot take one now.
    bool submitPrompt(const QString& text);
    void toggleMute();
    // Sends one event on the channel (dropped while it is not open).
    void sendEvent(const boost::json::object& event);
    // Applies one event of the speech service.
    void handleEvent(const boost::json::object& event);
    // The page closes: stops the session, announces nothing more and releases the audio output once
    // the stop has ended.
    void dispose();

    [[nodiscard]] AgentVoicePhase phase() const { return m_phase; }
    [[nodiscard]] bool isLive() const { return agent_voice::isLive(m_phase); }
    [[nodiscard]] bool muted() const { return m_muted; }
    [[nodiscard]] bool forAgent() const { return m_forAgent; }
    [[nodiscard]] const QString& heardText() const { return m_heardText; }
    [[nodiscard]] const QString& answerText() const { return m_answerText; }
    [[nodiscard]] const std::optional<QString>& notice() const { return m_notice; }
    [[nodiscard]] const QString& progressText() const { return m_progressText; }
    [[nodiscard]] bool progressReadback() const { return m_progressReadback; }
    [[nodiscard]] const QString& language() const { return m_language; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] bool starting() const { return m_starting; }
    [[nodiscard]] const std::optional<QString>& sessionId() const { return m_sessionId; }
    [[nodiscard]] const QStringList& pendingPrompts() const { return m_pendingPrompts; }
    // The audio output was made ready by a start / released after dispose.
    [[nodiscard]] bool audioOutputReady() const { return m_outputReady; }
    [[nodiscard]] bool audioOutputReleased() const { return m_outputReleased; }

    // Every change the screens show; nothing after dispose.
    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

    // The controller that was started last, while it exists.
    [[nodiscard]] static ZeltoAgentVoice* active();

private:
    [[nodiscard]] bool current(int generation) const { return !m_disposed && m_generation == generation; }
    void notify();
    void setPhase(AgentVoicePhase phase);
    [[nodiscard]] std::shared_ptr<VoicePending> stopShared();
    void fail(const QString& text);
    [[nodiscard]] platform::VoiceTransport::Callbacks callbacksFor(int generation);
    void onChannelMessage(const QString& text);
    void beat(int generation);
    void scheduleHeartbeat(int generation);
    void moveReadyTurns();
    void startDrain();
    void requestReadback(const QString& text, bool progress);
    void interruptReadback();
    void fallBack();
    void onTranscriptionTimeout(const QString& itemId, int generation);
    [[nodiscard]] bool otherResponse(const boost::json::object& event) const;

    static QCoro::Task<void> runStart(std::weak_ptr<int> alive, ZeltoAgentVoice* self, QString language);
    static QCoro::Task<void> runSequence(std::weak_ptr<int> alive, ZeltoAgentVoice* self, QString language);
    static QCoro::Task<void> runRelease(std::weak_ptr<int> alive, ZeltoAgentVoice* self,
                                        std::shared_ptr<VoicePending> pending);
    static QCoro::Task<void> runFail(std::weak_ptr<int> alive, ZeltoAgentVoice* self, QString text);
    static QCoro::Task<void> runBeat(std::weak_ptr<int> alive, ZeltoAgentVoice* self, int generation);
    static QCoro::Task<void> runDrain(std::weak_ptr<int> alive, ZeltoAgentVoice* self);
    static QCoro::Task<void> runReleaseOutput(std::weak_ptr<int> alive, ZeltoAgentVoice* self,
                                              std::shared_ptr<VoicePending> stopping);

    Answer m_answer;
    bool m_forAgent;
    std::shared_ptr<ZeltoChatRepository> m_repository;
    platform::VoiceTransportHost* m_transports;

    AgentVoicePhase m_phase = AgentVoicePhase::idle;
    bool m_muted = false;
    QString m_heardText;
    QString m_answerText;
    std::optional<QString> m_notice;
    QString m_progressText;
    bool m_outputReady = false;
    bool m_outputReleased = false;
    // The peer (microphone, connection and channel together); shared so that a stop can close it while
    // a start still awaits one of its calls.
    std::shared_ptr<platform::VoiceTransport> m_transport;
    std::optional<QString> m_sessionId;
    QString m_language = QStringLiteral("en");
    int m_generation = 0;
    bool m_starting = false;
    std::shared_ptr<VoicePending> m_startPending;
    std::shared_ptr<VoicePending> m_stopPending;
    bool m_disposed = false;
    TimerHandle m_connectTimer;
    TimerHandle m_heartbeatTimer;
    bool m_heartbeatInFlight = false;
    TimerHandle m_sessionLimitTimer;
    TimerHandle m_disconnectGraceTimer;
    std::map<QString, TimerHandle> m_transcriptionTimers;

    AgentVoiceTurns m_turns;
    QStringList m_pendingPrompts;
    int m_turnSerial = 0;
    bool m_draining = false;
    TimerHandle m_progressTimer;
    bool m_responseActive = false;
    bool m_audioPlaying = false;
    std::optional<QString> m_expectedResponseId;
    std::optional<QString> m_queuedReadback;
    bool m_progressReadback = false;

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
