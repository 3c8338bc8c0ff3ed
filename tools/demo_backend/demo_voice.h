// The stand-in's voice service: availability, sessions, heartbeat and end under "zelto-chat/voice" and
// "v1/zelto-agent/voice", each session answered by a speech peer (demo_voice_peer.h) on a thread of its
// own, and the scenarios a test selects:
//   POST /demo/voice/scenario {"scenario": "normal" | "unavailable" | "busy" (409) | "daily-limit" (429)
//                              | "silent-channel" (the event channel never opens)}
//   (or ZELTO_DEMO_VOICE=<scenario> in the back end's environment at start)
//   GET  /demo/voice/sessions  the live sessions with the level each peer hears now
//   POST /demo/voice/speak {"text": optional}  the user of the newest live session says it (or the
//                              scripted question again)
// Every peer also prints what it hears once a second: "voice <session id>: heard -12.0 dBFS at 440 Hz"
// or "voice <session id>: heard silence (-120.0 dBFS)".
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DemoVoicePeer;
class QObject;
class QThread;

class DemoVoiceService {
public:
    enum class Mode { normal, unavailable, busy, dailyLimit, silentChannel };
    static constexpr int kMaxSeconds = 600;
    // A session no heartbeat renewed for this long is ended.
    static constexpr std::chrono::seconds kLease{60};

    struct Session {
        std::string id;
        std::string scope;  // "ai" or "agent"
        std::int64_t account = 0;
        std::string language;
        std::shared_ptr<DemoVoicePeer> peer;
        std::chrono::steady_clock::time_point renewed;
    };

    // The answer of a session start.
    struct Started {
        std::string sessionId;
        QString sdp;
    };

    DemoVoiceService();
    ~DemoVoiceService();
    DemoVoiceService(const DemoVoiceService&) = delete;
    DemoVoiceService& operator=(const DemoVoiceService&) = delete;

    [[nodiscard]] static std::optional<Mode> parseMode(std::string_view name);
    [[nodiscard]] Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    // Whether the speech peers can run here (GStreamer and its elements); the reason when not.
    [[nodiscard]] bool available(std::string* reason = nullptr);
    // Answers `offer` with a new peer; an error text when it cannot.
    [[nodiscard]] std::optional<Started> start(const std::string& scope, std::int64_t account, std::string language,
                                               const QString& offer, std::string* error);
    // Renews the lease: false when the session is unknown or ended (or not the account's).
    bool renew(const std::string& scope, const std::string& id, std::int64_t account);
    // Ends the session: false when unknown (or not the account's).
    bool end(const std::string& scope, const std::string& id, std::int64_t account);
    // The live sessions' state, as JSON text.
    [[nodiscard]] std::string describe();
    // The newest live session's user says `text` (the scripted question when empty): false without one.
    bool speak(const QString& text);

private:
    void expireLeases();
    void onVoiceThread(const std::function<void()>& work);
    void dispose(std::shared_ptr<DemoVoicePeer> peer);

    Mode m_mode = Mode::normal;
    std::unique_ptr<QThread> m_thread;
    QObject* m_worker = nullptr;  // lives on m_thread
    std::optional<bool> m_available;
    std::string m_unavailableReason;
    std::map<std::string, Session> m_sessions;
    std::uint64_t m_nextSession = 1;
};
