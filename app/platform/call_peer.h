// One voice call's peer: an audio-only WebRTC peer connection with the call's ICE servers (STUN, TURN),
// whose local candidates trickle out as they are gathered (the call's signalling posts each one).
// Desktop: the voice transport's GStreamer webrtcbin, in the same module (libzelto_voice.so); the module
// or a GStreamer element missing makes calls unavailable.
#pragma once

#include "platform/voice_transport.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// One ICE server entry as the calling service sends it.
struct CallIceServer {
    QStringList urls;
    QString username;
    QString credential;
};

struct CallPeerOptions {
    std::vector<CallIceServer> iceServers;
    VoiceInput input = VoiceInput::system;
    double toneHz = 440.0;
    VoiceOutput output = VoiceOutput::system;
    bool voiceProcessing = true;
};

// One local ICE candidate, as WebRTC names its members.
struct CallIceCandidate {
    QString candidate;
    QString sdpMid;
    int sdpMLineIndex = 0;
};

// Created by CallPeerHost::create, used and destroyed on the thread that created it (the UI thread in
// the program). Every callback runs on that thread, never during a call into the peer, and none runs
// after close() or destruction. Errors are VoiceTransportError with the voice transport's codes; no
// error text holds an SDP or a candidate.
class CallPeer {
public:
    struct Callbacks {
        std::function<void(VoicePeerState)> peerState;
        // A local candidate was gathered (after createOffer has set the local description).
        std::function<void(const CallIceCandidate&)> localCandidate;
        // The remote audio track arrived and plays on the output.
        std::function<void()> remoteAudio;
    };

    virtual ~CallPeer() = default;

    // Set before the offer; replaces the previous callbacks.
    virtual void setCallbacks(Callbacks callbacks) = 0;

    // Opens the microphone, creates the peer with the options' ICE servers, adds the audio track and an
    // offer that also receives audio (no data channel), sets it as the local description and completes
    // with its SDP at once; candidates follow through `localCandidate`. Throws NotAllowedError,
    // NotFoundError, NotReadableError, negotiation-failed or closed.
    virtual QCoro::Task<QString> createOffer() = 0;
    // Sets the other side's SDP answer ("answer" type). Throws negotiation-failed or closed.
    virtual QCoro::Task<void> acceptAnswer(QString sdp) = 0;

    // A muted microphone sends silence (the track is disabled); the peer stays connected.
    virtual void setMuted(bool muted) = 0;
    [[nodiscard]] virtual bool isMuted() const = 0;
    // A desktop has one output: the speaker is a flag the call screen shows, nothing is switched.
    virtual void setSpeakerOn(bool on) = 0;
    [[nodiscard]] virtual bool isSpeakerOn() const = 0;
    [[nodiscard]] virtual HeardAudio heard() const = 0;

    // Closes the peer and the microphone and stops the pipeline; safe to call twice. A pending
    // createOffer/acceptAnswer fails with `closed`.
    virtual void close() = 0;
};

// The host's access to call peers (registered under kServiceId).
class CallPeerHost {
public:
    static constexpr std::string_view kServiceId = "call_peer";

    virtual ~CallPeerHost() = default;

    // Loads what calls need on the first call (the module, GStreamer and its elements).
    [[nodiscard]] virtual bool isAvailable() = 0;
    // Why calls cannot run here (for logs); empty when available.
    [[nodiscard]] virtual QString unavailableReason() = 0;
    // The desktop's microphone "permission": an input device is present, or `input` is the tone source.
    [[nodiscard]] virtual bool hasMicrophone(VoiceInput input) = 0;
    // A new peer, or null when unavailable.
    [[nodiscard]] virtual std::unique_ptr<CallPeer> create(const CallPeerOptions& options) = 0;
};

}  // namespace platform
