// Real-time voice over WebRTC: one audio peer connection with its microphone and one data channel.
// Desktop: GStreamer's webrtcbin in a module of its own in data/ (libzelto_voice.so), loaded the first
// time voice is asked for; the module missing, or a GStreamer element missing at run time, makes the
// transport unavailable.
#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// Where the microphone's audio comes from: the system's default input, or a generated sine tone (tests,
// CI and demos on a machine without audio devices).
enum class VoiceInput { system, tone };
// Where the remote audio goes: the system's default output, or nowhere (it is still decoded and metered).
enum class VoiceOutput { system, none };

struct VoiceTransportOptions {
    VoiceInput input = VoiceInput::system;
    // The tone's frequency when `input` is `tone`.
    double toneHz = 440.0;
    VoiceOutput output = VoiceOutput::system;
    // Echo cancellation, noise suppression and automatic gain control on the input (webrtcdsp).
    bool voiceProcessing = true;
};

// The settings' texts ("system", "tone", "none"; any letter case, blanks ignored): anything else is
// the system's device.
[[nodiscard]] inline VoiceInput voiceInputFromSetting(const QString& text) {
    return text.trimmed().compare(QLatin1String("tone"), Qt::CaseInsensitive) == 0 ? VoiceInput::tone
                                                                                  : VoiceInput::system;
}
[[nodiscard]] inline VoiceOutput voiceOutputFromSetting(const QString& text) {
    return text.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ? VoiceOutput::none
                                                                                  : VoiceOutput::system;
}
// The names of those settings in .env.public.
inline constexpr char kVoiceInputSetting[] = "ZELTO_VOICE_INPUT";
inline constexpr char kVoiceOutputSetting[] = "ZELTO_VOICE_OUTPUT";

// The peer connection's state, as WebRTC names it.
enum class VoicePeerState { created, connecting, connected, disconnected, failed, closed };
// The data channel's state.
enum class VoiceChannelState { connecting, open, closing, closed };

// A failure of the microphone or of the negotiation. code() is one of the names below; what() holds the
// code, so "NotAllowedError: …" reads as a refused microphone wherever the text is searched. Never holds
// an SDP or a channel payload.
class VoiceTransportError : public PlatformError {
public:
    using PlatformError::PlatformError;
};
inline constexpr QLatin1String kVoiceErrorNotAllowed{"NotAllowedError"};    // the microphone was refused
inline constexpr QLatin1String kVoiceErrorNotFound{"NotFoundError"};        // no microphone
inline constexpr QLatin1String kVoiceErrorNotReadable{"NotReadableError"};  // the microphone is busy
inline constexpr QLatin1String kVoiceErrorNegotiation{"negotiation-failed"};  // offer, answer or SDP refused
inline constexpr QLatin1String kVoiceErrorClosed{"closed"};                 // close() came first

// What arrived of the remote audio over a recent window: its RMS level in dBFS (−120 for silence or no
// audio at all) and the frequency with the most energy (0 without audio).
struct HeardAudio {
    double levelDbfs = -120.0;
    double peakHz = 0.0;
};

// One voice session's peer: created by VoiceTransportHost::create, used and destroyed on the thread
// that created it (the UI thread in the program). Every callback runs on that thread, never during a
// call into the transport, and none runs after close() or destruction.
class VoiceTransport {
public:
    struct Callbacks {
        std::function<void(VoicePeerState)> peerState;
        std::function<void(VoiceChannelState)> channelState;
        // One text message on the data channel, whole.
        std::function<void(const QString&)> textMessage;
        std::function<void(const QByteArray&)> binaryMessage;
        // The remote audio track arrived and plays on the output.
        std::function<void()> remoteAudio;
    };

    // The one data channel's label.
    static constexpr std::string_view kChannelLabel = "oai-events";

    virtual ~VoiceTransport() = default;

    // Set before the offer or the answer; replaces the previous callbacks.
    virtual void setCallbacks(Callbacks callbacks) = 0;

    // The calling side: opens the microphone (with the options' processing), creates the peer with no ICE
    // servers, adds the audio track, creates the data channel "oai-events" (ordered, not pre-negotiated,
    // no retransmission or lifetime limit) and an offer that also receives audio, sets it as the local
    // description and completes with its SDP once ICE gathering is complete (the candidates are inside).
    // Throws VoiceTransportError (NotAllowedError, NotFoundError, NotReadableError, negotiation-failed,
    // closed).
    virtual QCoro::Task<QString> createOffer() = 0;
    // Sets the other side's SDP answer. Throws VoiceTransportError (negotiation-failed, closed).
    virtual QCoro::Task<void> acceptAnswer(QString sdp) = 0;
    // The answering side (a speech service's peer, tests): opens the input as above, takes the offer and
    // completes with the SDP answer once ICE gathering is complete; the data channel is the offer's.
    virtual QCoro::Task<QString> answerOffer(QString sdp) = 0;

    // Sends one text message on the data channel: false when it is not open or the send failed.
    virtual bool sendText(const QString& text) = 0;
    [[nodiscard]] virtual VoiceChannelState channelState() const = 0;

    // A muted microphone sends silence (the track is disabled); the peer stays connected.
    virtual void setMuted(bool muted) = 0;
    [[nodiscard]] virtual bool isMuted() const = 0;
    // The remote audio's playback volume, 0 to 10 (1 = as received).
    virtual void setOutputVolume(double volume) = 0;
    [[nodiscard]] virtual HeardAudio heard() const = 0;

    // Closes the channel, the peer and the microphone and stops the pipeline; safe to call twice. A
    // pending createOffer/acceptAnswer/answerOffer fails with `closed`.
    virtual void close() = 0;
};

// The host's access to voice transports (registered under kServiceId).
class VoiceTransportHost {
public:
    static constexpr std::string_view kServiceId = "voice_transport";

    virtual ~VoiceTransportHost() = default;

    // Loads what voice needs on the first call (the module, GStreamer and its elements) and answers from
    // then on without loading again.
    [[nodiscard]] virtual bool isAvailable() = 0;
    // Why voice cannot run here (for logs); empty when available.
    [[nodiscard]] virtual QString unavailableReason() = 0;
    // A new transport, or null when unavailable.
    [[nodiscard]] virtual std::unique_ptr<VoiceTransport> create(const VoiceTransportOptions& options) = 0;
};

}  // namespace platform
