// The calls screen and the in-call screen as state: the launcher's pre-checks, the own call code, the
// CX callback queue, and one call's progress, timer and controls (texts in English in both languages).
#pragma once

#include "networks/calling/call_records.h"
#include "platform/call_peer.h"
#include "platform/subscription.h"
#include "services/calling/web_rtc_call_engine.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CallSignalling;

namespace calls_screen {

inline constexpr char kTitle[] = "Private Phone Access";
inline constexpr char kNotConfiguredNotice[] =
    "Calling is not configured yet. Add ZELTO_CALL_API_BASE_URL and ZELTO_CALL_API_TOKEN to enable calls.";
inline constexpr char kNotAvailable[] = "Calling is not available yet. Please try again later.";
inline constexpr char kNoMicrophone[] = "Microphone permission is required to make calls.";
inline constexpr char kInvalidCode[] = "Enter a valid 4-digit code.";
inline constexpr char kCodeCopied[] = "Code copied";
inline constexpr char kCxTitle[] = "Customer Experience";
inline constexpr char kQovaTitlePrefix[] = "QOVA ";

// The in-call timer: minutes within the hour and seconds, two digits each ("01:05"; an hour wraps).
[[nodiscard]] QString formatElapsed(std::chrono::seconds elapsed);
// The typed code trimmed when it is exactly 4 characters that read as an integer, else nothing.
[[nodiscard]] std::optional<QString> validCode(const QString& typed);
// The queue banner's text, empty unless the user is queued.
[[nodiscard]] QString queueBanner(const std::optional<CallbackStatus>& status);

}  // namespace calls_screen

// What a call needs of its surroundings (the program's by default; tests give their own).
struct CallEnvironment {
    std::function<bool()> configured;              // ZeltoCallConfig::isConfigured
    std::function<bool()> needsHttps;              // ZeltoCallConfig::needsHttps
    std::function<platform::CallPeerHost*()> peers;  // the registered call peers, or null
    std::function<platform::VoiceInput()> input;     // the configured microphone source
    std::function<std::shared_ptr<CallSignalling>()> signalling;  // a new client per screen / engine
    std::function<void(const QString&)> toast;

    [[nodiscard]] static CallEnvironment program();
};

// One call as the in-call screen shows it; owns its engine and disposes it when closed.
class InCallState final : public QObject {
    Q_OBJECT
public:
    using Start = std::function<QCoro::Task<void>(WebRtcCallEngine&)>;

    // `qova`: a call to a sales manager by code (else to the CX team).
    InCallState(std::unique_ptr<WebRtcCallEngine> engine, Start onStart, QString title, bool qova = false,
                QObject* parent = nullptr);
    ~InCallState() override;

    // After the first frame: runs onStart and starts the 1 s ticker.
    void begin();
    // The screen closes: the ticker stops and the engine is disposed (no end request).
    void close();

    [[nodiscard]] WebRtcCallEngine& engine() { return *m_engine; }
    [[nodiscard]] const WebRtcCallEngine& engine() const { return *m_engine; }
    [[nodiscard]] std::chrono::seconds elapsed() const { return m_elapsed; }
    [[nodiscard]] bool isLive() const;
    [[nodiscard]] bool isFinished() const;
    [[nodiscard]] bool isQova() const { return m_qova; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString statusLine() const;
    // QOVA calls while live: "CX agent joined" or "Participants: N"; else empty.
    [[nodiscard]] QString participantsLine() const;
    [[nodiscard]] bool showsAddCx() const { return isLive() && isQova() && !m_engine->cxAgentJoined(); }
    [[nodiscard]] bool showsRefresh() const { return m_engine->phase() == CallPhase::queued; }

    QCoro::Task<void> hangUp();
    // A back step: true when the screen may close; while live it hangs up instead and stays.
    bool back();
    // "Add CX": the message to show, if any.
    QCoro::Task<std::optional<QString>> addCx();

Q_SIGNALS:
    void changed();

private:
    void tick();

    std::unique_ptr<WebRtcCallEngine> m_engine;
    Start m_onStart;
    QString m_title;
    bool m_qova;
    std::chrono::seconds m_elapsed{0};
    TimerHandle m_ticker;
    platform::Subscription m_subscription;
    bool m_begun = false;
};

// The calls screen: the own code, the callback queue and the two kinds of call.
class CallsState final : public QObject {
    Q_OBJECT
public:
    // A call ready to be shown, or the toast that refused it.
    struct Launch {
        std::optional<QString> refusal;
        std::unique_ptr<InCallState> call;
    };

    explicit CallsState(CallEnvironment environment = CallEnvironment::program(), QObject* parent = nullptr);
    ~CallsState() override;

    // When configured: loads the own code and the callback status side by side.
    void open();
    void close();

    [[nodiscard]] bool configured() const { return m_configured; }
    // The banner of a screen that cannot call: the base must be https (its token is withheld), or
    // calling is not set up at all.
    [[nodiscard]] QString notConfiguredNotice() const;
    [[nodiscard]] const std::optional<QString>& myCode() const { return m_myCode; }
    [[nodiscard]] bool loadingCode() const { return m_loadingCode; }
    [[nodiscard]] const std::optional<CallbackStatus>& callbackStatus() const { return m_callbackStatus; }
    // "••••" while loading, the code, or "—".
    [[nodiscard]] QString ownCodeText() const;

    // The pre-checks, then a new engine for a call; each refusal is also toasted.
    [[nodiscard]] Launch launchCxCall();
    [[nodiscard]] Launch launchQovaCall(const QString& typed);
    QCoro::Task<void> loadCallbackStatus();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] std::optional<QString> preflight() const;
    [[nodiscard]] Launch refuse(const QString& text) const;
    [[nodiscard]] std::unique_ptr<WebRtcCallEngine> newEngine() const;
    static QCoro::Task<void> loadMyCode(QPointer<CallsState> self, std::shared_ptr<CallSignalling> signalling);
    static QCoro::Task<void> loadQueue(QPointer<CallsState> self, std::shared_ptr<CallSignalling> signalling);

    CallEnvironment m_env;
    std::shared_ptr<CallSignalling> m_signalling;
    bool m_configured = false;
    bool m_open = false;
    std::optional<QString> m_myCode;
    bool m_loadingCode = false;
    std::optional<CallbackStatus> m_callbackStatus;
};
