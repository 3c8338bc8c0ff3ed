// The stand-in's real-time speech service: one WebRTC peer per voice session, on the same transport
// code as the program (GStreamer's webrtcbin), answering the program's offer. It plays a user who asks
// one scripted question in the session's language once the event channel opens (speech started,
// committed, transcript deltas, completed), reads answers aloud as a tone while a response runs
// ("response.created", "output_audio_buffer.started"/"stopped", "response.done"), honours
// "response.cancel" and "output_audio_buffer.clear", and logs the level of what it hears every second.
// Lives on the voice thread (demo_voice.cpp): every call there.
#pragma once

#include "platform/voice_transport.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace boost::json {
class object;
}

class DemoVoicePeer {
public:
    // The tone the service speaks with while it reads aloud.
    static constexpr double kSpeakingHz = 660.0;
    // Messages over this size are dropped unread.
    static constexpr qsizetype kMaxMessageBytes = 256 * 1024;

    struct Status {
        std::string sessionId;
        bool channelOpen = false;
        bool speaking = false;
        int responses = 0;
        int cancelled = 0;
        int dropped = 0;  // messages that were not JSON objects, too large or binary
        platform::HeardAudio heard;
    };

    // `log` prints one line (the level heard, the events; never an SDP or a message body).
    DemoVoicePeer(std::string sessionId, std::string language, std::function<void(const std::string&)> log);
    ~DemoVoicePeer();
    DemoVoicePeer(const DemoVoicePeer&) = delete;
    DemoVoicePeer& operator=(const DemoVoicePeer&) = delete;

    // Answers the program's offer; with `openChannel` false the answer refuses the data channel (its
    // media line gets port 0), so the program's channel never opens. Throws VoiceTransportError.
    QCoro::Task<QString> answer(QString offer, bool openChannel);
    // The user says `question` (the scripted question of the session's language when empty).
    void speak(const QString& question = {});
    [[nodiscard]] Status status() const;
    void close();

    // The scripted question in "en" or "ar".
    [[nodiscard]] static QString question(const std::string& language);

private:
    void handle(const QString& text);
    void send(const boost::json::object& event);
    void startResponse(const QString& instructions);
    void endResponse(const char* status);
    void stopAudio(const char* eventType);
    void after(int ms, std::function<void()> step);

    std::string m_sessionId;
    std::string m_language;
    std::function<void(const std::string&)> m_log;
    std::unique_ptr<platform::VoiceTransport> m_transport;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    QTimer m_meter;
    bool m_channelOpen = false;
    int m_nextItem = 1;
    int m_nextResponse = 1;
    std::optional<std::string> m_response;  // the running response's id
    bool m_audioPlaying = false;
    int m_responseGeneration = 0;
    int m_responses = 0;
    int m_cancelled = 0;
    int m_dropped = 0;
};
