// The stand-in's real-time speech service: one WebRTC peer per voice session.
#include "demo_voice_peer.h"

#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include <boost/json.hpp>

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

// Pause between the channel opening and the scripted user's first words.
constexpr int kFirstQuestionMs = 700;
// The beat of the scripted speech: transcript words follow one another at this interval.
constexpr int kWordMs = 110;
constexpr int kAudioStartMs = 120;

// Reads a missing key or a value of another type as empty text, so an event without a usable
// "type" matches no branch in handle().
std::string eventText(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

const char* peerStateName(platform::VoicePeerState state) {
    switch (state) {
    case platform::VoicePeerState::created: return "new";
    case platform::VoicePeerState::connecting: return "connecting";
    case platform::VoicePeerState::connected: return "connected";
    case platform::VoicePeerState::disconnected: return "disconnected";
    case platform::VoicePeerState::failed: return "failed";
    case platform::VoicePeerState::closed: return "closed";
    }
    return "unknown";
}

// The answer with its data channel refused: the application media line gets port 0 and leaves the
// bundle, so the other side's channel never opens while its audio connects.
QString withoutChannel(const QString& answer) {
    // Lines are split and joined on CRLF, the line ending of SDP, so those not touched come out
    // unchanged.
    QStringList lines = answer.split(QStringLiteral("\r\n"));
    QString channelMid;
    bool inApplication = false;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("m="))) {
            // Each media line starts a new section, so the flag is set anew here; an "a=mid:" line
            // counts only while it belongs to the application section.
            inApplication = line.startsWith(QLatin1String("m=application "));
            if (inApplication) {
                QStringList parts = line.split(QLatin1Char(' '));
                // The port is the second field: "m=application 9 UDP/DTLS/SCTP ..." becomes
                // "m=application 0 UDP/DTLS/SCTP ...". The prefix just matched ends in a space, so
                // that field exists.
                parts[1] = QStringLiteral("0");
                line = parts.join(QLatin1Char(' '));
            }
        } else if (inApplication && line.startsWith(QLatin1String("a=mid:"))) {
            channelMid = line.mid(6);
        }
    }
    // A second pass is needed because the group line stands above the media sections, before the
    // mid is known. With channel mid "1", "a=group:BUNDLE 0 1" becomes "a=group:BUNDLE 0".
    if (!channelMid.isEmpty()) {
        for (QString& line : lines) {
            if (line.startsWith(QLatin1String("a=group:BUNDLE "))) {
                QStringList mids = line.mid(15).split(QLatin1Char(' '));
                mids.removeAll(channelMid);
                line = QStringLiteral("a=group:BUNDLE ") + mids.join(QLatin1Char(' '));
            }
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

// Sets up a transport whose input is a generated tone and which plays nothing, so no microphone or
// loudspeaker is involved. The tone stands for speech: "reading aloud" is unmuting it. The
// transport may come back null, which answer() reports later by throwing.
DemoVoicePeer::DemoVoicePeer(std::string sessionId, std::string language, std::function<void(const std::string&)> log)
    : m_sessionId(std::move(sessionId)), m_language(std::move(language)), m_log(std::move(log)) {
    platform::VoiceTransportOptions options;
    options.input = platform::VoiceInput::tone;
    options.toneHz = kSpeakingHz;
    options.output = platform::VoiceOutput::none;
    options.voiceProcessing = false;
    m_transport = gst_voice::create(options);
    if (m_transport) {
        // Silent until it reads something aloud.
        m_transport->setMuted(true);
    }
    m_meter.setInterval(1000);
    QObject::connect(&m_meter, &QTimer::timeout, m_context.get(), [this] {
        const platform::HeardAudio heard = status().heard;
        char line[160];
        // Levels under -60 dBFS are logged as silence; exactly -60 still gets a frequency.
        if (heard.levelDbfs < -60) {
            std::snprintf(line, sizeof line, "heard silence (%.1f dBFS)", heard.levelDbfs);
        } else {
            std::snprintf(line, sizeof line, "heard %.1f dBFS at %.0f Hz", heard.levelDbfs, heard.peakHz);
        }
        m_log(line);
    });
}

DemoVoicePeer::~DemoVoicePeer() {
    close();
}

QString DemoVoicePeer::question(const std::string& language) {
    return language == "ar" ? QStringLiteral("ما هي مشاريع الإطلاق على الخارطة في قرية جميرا الدائرية؟")
                            : QStringLiteral("Which off-plan launches in JVC suit a budget of two million dirhams?");
}

// Installs the callbacks, negotiates, then starts the meter. A failure leaves as an exception,
// which the caller has to catch. The callbacks hold a plain `this`, so the peer must stay alive
// while the transport can call them.
QCoro::Task<QString> DemoVoicePeer::answer(QString offer, bool openChannel) {
    if (!m_transport) {
        throw platform::VoiceTransportError(platform::kVoiceErrorNegotiation, QStringLiteral("no voice transport here"));
    }
    // Set before the offer is answered, so that no state change during the negotiation goes
    // unseen.
    m_transport->setCallbacks(
        {.peerState = [this](platform::VoicePeerState state) { m_log(std::string("peer ") + peerStateName(state)); },
         .channelState =
             [this](platform::VoiceChannelState state) {
                 const bool open = state == platform::VoiceChannelState::open;
                 // Only real changes count. A repeated "open" would otherwise ask the first
                 // question twice.
                 if (open != m_channelOpen) {
                     m_channelOpen = open;
                     m_log(open ? "channel open" : "channel closed");
                     if (open) {
                         after(kFirstQuestionMs, [this] { speak(); });
                     }
                 }
             },
         .textMessage = [this](const QString& text) { handle(text); },
         .binaryMessage = [this](const QByteArray&) { ++m_dropped; }});
    QString sdp = co_await m_transport->answerOffer(std::move(offer));
    m_meter.start();
    // The transport itself negotiates the channel either way; only the text handed to the other
    // side is altered to refuse it.
    co_return openChannel ? sdp : withoutChannel(sdp);
}

// Every delayed step is tied to m_context. When close() destroys that object Qt drops the pending
// timers, so no step runs on a closed peer; after that, new steps are ignored.
void DemoVoicePeer::after(int ms, std::function<void()> step) {
    if (m_context) {
        QTimer::singleShot(ms, m_context.get(), std::move(step));
    }
}

void DemoVoicePeer::send(const boost::json::object& event) {
    if (m_transport) {
        m_transport->sendText(QString::fromStdString(boost::json::serialize(event)));
    }
}

// Plays the events of one spoken turn on a timetable, without any real speech recognition. For the
// 12-word English question: speech stops at 330 ms, the words come from 440 to 1650 ms, and the
// full transcript follows at 1870 ms. Nothing happens while the channel is closed.
void DemoVoicePeer::speak(const QString& text) {
    if (!m_channelOpen) {
        return;
    }
    const QString said = text.trimmed().isEmpty() ? question(m_language) : text.trimmed();
    const std::string item = "item_" + m_sessionId + "_" + std::to_string(m_nextItem++);
    m_log("the user speaks (" + item + ")");
    send({{"type", "input_audio_buffer.speech_started"}, {"audio_start_ms", 0}, {"item_id", item}});
    after(kWordMs * 3, [this, item] {
        send({{"type", "input_audio_buffer.speech_stopped"}, {"item_id", item}});
        send({{"type", "input_audio_buffer.committed"}, {"item_id", item}, {"previous_item_id", nullptr}});
    });
    const QStringList words = said.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Each word but the last carries its trailing space, so the pieces of a single-spaced text
        // join up to exactly the final transcript.
        const QString word = words[i] + (i + 1 < words.size() ? QStringLiteral(" ") : QString());
        const std::string delta = word.toStdString();
        after(kWordMs * static_cast<int>(4 + i), [this, item, delta] {
            send({{"type", "conversation.item.input_audio_transcription.delta"}, {"item_id", item}, {"content_index", 0},
                  {"delta", delta}});
        });
    }
    // One beat after the last word, so the completed transcript comes behind all its pieces. For
    // blank input `said` holds the scripted question, so there are words to send.
    after(kWordMs * static_cast<int>(5 + words.size()), [this, item, transcript = said.toStdString()] {
        send({{"type", "conversation.item.input_audio_transcription.completed"}, {"item_id", item}, {"content_index", 0},
              {"transcript", transcript}});
    });
}

// Handles the three requests the program can make. Messages that are too long, are not JSON or are
// not an object count as dropped; a well-formed event of another type is ignored without being
// counted.
void DemoVoicePeer::handle(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The limit applies to UTF-8 bytes, not characters, so Arabic text reaches it with fewer
    // letters than English.
    if (bytes.size() > kMaxMessageBytes) {
        ++m_dropped;
        return;
    }
    boost::system::error_code error;
    const boost::json::value parsed = boost::json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), error);
    if (error || !parsed.is_object()) {
        ++m_dropped;
        return;
    }
    const boost::json::object& event = parsed.get_object();
    const std::string type = eventText(event, "type");
    if (type == "response.create") {
        // One response at a time: a second request gets an error event and the running one goes on
        // undisturbed.
        if (m_response) {
            send({{"type", "error"},
                  {"error", {{"type", "invalid_request_error"}, {"code", "conversation_already_has_active_response"},
                             {"message", "Conversation already has an active response in progress."}}}});
            return;
        }
        std::string instructions;
        if (const auto* response = event.if_contains("response"); response != nullptr && response->is_object()) {
            instructions = eventText(response->get_object(), "instructions");
        }
        startResponse(QString::fromStdString(instructions));
    } else if (type == "response.cancel") {
        if (!m_response) {
            send({{"type", "error"},
                  {"error", {{"type", "invalid_request_error"}, {"code", "response_cancel_not_active"},
                             {"message", "Cancellation failed: no active response found."}}}});
            return;
        }
        // Counted before endResponse(), which adds the same response to m_responses as well; that
        // total therefore includes the cancelled ones.
        ++m_cancelled;
        endResponse("cancelled");
    } else if (type == "output_audio_buffer.clear") {
        // Silences the audio only. A response still in progress stays active until it completes or
        // is cancelled.
        stopAudio("output_audio_buffer.cleared");
    }
}

// Announces the response, unmutes the tone after 120 ms and ends it when the reading time is over.
// No audio of the words is made; the text only sets how long the tone lasts.
void DemoVoicePeer::startResponse(const QString& instructions) {
    const std::string id = "resp_" + m_sessionId + "_" + std::to_string(m_nextResponse++);
    m_response = id;
    // The number marks the steps scheduled below. endResponse() raises it too, so steps of a
    // response that has ended see a different number and do nothing.
    const int generation = ++m_responseGeneration;
    // What is read: the text after the read-back instruction, or all of it.
    const qsizetype marker = instructions.indexOf(QLatin1String("ZELTO answer:"));
    // 13 is the length of the marker, colon included, so only the text behind it is kept.
    const QString spoken = marker >= 0 ? instructions.mid(marker + 13).trimmed() : instructions.trimmed();
    // 40 ms a character within limits: 50 characters take 2000 ms, 20 or fewer take 800 ms, and
    // 100 or more take 4000 ms.
    const int readingMs = std::clamp(static_cast<int>(spoken.size()) * 40, 800, 4000);
    m_log("reading " + std::to_string(spoken.size()) + " characters aloud (" + id + ")");
    send({{"type", "response.created"}, {"response", {{"id", id}, {"object", "realtime.response"}, {"status", "in_progress"}}}});
    after(kAudioStartMs, [this, id, generation] {
        // A response cancelled within the first 120 ms must not start its audio afterwards.
        if (generation != m_responseGeneration) {
            return;
        }
        m_audioPlaying = true;
        m_transport->setMuted(false);
        send({{"type", "output_audio_buffer.started"}, {"response_id", id}});
    });
    after(kAudioStartMs + readingMs, [this, generation] {
        if (generation == m_responseGeneration) {
            // Stopping comes before ending. It clears m_audioPlaying, so endResponse() does not
            // schedule a second stop.
            stopAudio("output_audio_buffer.stopped");
            endResponse("completed");
        }
    });
}

// Closes the active response, completed or cancelled, and does nothing when there is none. The id
// is copied out before the reset, as the event still needs it.
void DemoVoicePeer::endResponse(const char* status) {
    if (!m_response) {
        return;
    }
    const std::string id = *m_response;
    m_response.reset();
    ++m_responseGeneration;
    ++m_responses;
    send({{"type", "response.done"}, {"response", {{"id", id}, {"object", "realtime.response"}, {"status", status}}}});
    // A cancelled response's audio plays out unless the program clears it; it ends on its own soon.
    if (m_audioPlaying) {
        // Taken after the increment above, so it stays valid until another response starts. If one
        // does within the 600 ms, this stop is skipped and the audio is left to the new response's
        // own steps.
        const int generation = m_responseGeneration;
        after(600, [this, generation] {
            if (generation == m_responseGeneration) {
                stopAudio("output_audio_buffer.stopped");
            }
        });
    }
}

// Mutes the tone and reports it. "stopped" is sent only if audio was playing, so a response
// cleared earlier does not report a second end; "cleared" is always sent, as it answers a request.
void DemoVoicePeer::stopAudio(const char* eventType) {
    const bool wasPlaying = m_audioPlaying;
    m_audioPlaying = false;
    if (m_transport) {
        m_transport->setMuted(true);
    }
    if (wasPlaying || std::string_view(eventType) == "output_audio_buffer.cleared") {
        send({{"type", eventType}, {"response_id", "resp_" + m_sessionId + "_" + std::to_string(m_nextResponse - 1)}});
    }
}

// A snapshot of the counters and of the level heard now. Without a transport `heard` keeps its
// default.
DemoVoicePeer::Status DemoVoicePeer::status() const {
    Status status;
    status.sessionId = m_sessionId;
    status.channelOpen = m_channelOpen;
    status.speaking = m_audioPlaying;
    status.responses = m_responses;
    status.cancelled = m_cancelled;
    status.dropped = m_dropped;
    if (m_transport) {
        status.heard = m_transport->heard();
    }
    return status;
}

// Can be called repeatedly: the service closes the peer and the destructor does so again, but the
// transport is closed and logged once.
void DemoVoicePeer::close() {
    m_meter.stop();
    // Goes before the transport, because pending steps use m_transport, one of them without
    // checking it for null.
    m_context.reset();
    if (m_transport) {
        m_transport->close();
        m_transport.reset();
        m_log("closed");
    }
    m_channelOpen = false;
}
