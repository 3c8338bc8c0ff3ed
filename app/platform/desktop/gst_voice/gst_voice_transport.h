// The voice transport on GStreamer's webrtcbin. One pipeline per transport:
//   input:    source → audioconvert → audioresample → [webrtcdsp] → volume (mute) → opusenc → rtpopuspay → webrtcbin
//   playback: silence → audiomixer ← (remote: rtpopusdepay → opusdec → …) → meter → volume → webrtcechoprobe → sink
// The playback branch and its echo probe exist before the pipeline starts (webrtcdsp looks its probe up
// when it starts). Every GStreamer callback is handed to the owner's thread; none after close().
#pragma once

#include "platform/call_peer.h"
#include "platform/voice_transport.h"

#include <QString>

#include <memory>

namespace gst_voice {

// Starts GStreamer (once) and looks for every element the transport needs.
[[nodiscard]] bool probe(QString* reason);
// A new transport for the calling thread, or null when probe() fails.
[[nodiscard]] std::unique_ptr<platform::VoiceTransport> create(const platform::VoiceTransportOptions& options);
// A call peer: the transport's pipeline with the call's ICE servers (STUN, TURN) and no data channel;
// its offer completes once set as the local description and its candidates trickle out. The answering
// side (the stand-in's) takes the offer, the other side's candidates as they come, and answers once its
// own gathering is complete.
class GstCallPeer : public platform::CallPeer {
public:
    [[nodiscard]] virtual QCoro::Task<QString> answerOffer(QString sdp) = 0;
    virtual void addRemoteCandidate(int sdpMLineIndex, const QString& candidate) = 0;
};
[[nodiscard]] std::unique_ptr<GstCallPeer> createCallPeer(const platform::CallPeerOptions& options);
// An audio input device is present (GStreamer's device monitor).
[[nodiscard]] bool hasMicrophone();
// Pipelines alive in this process (built and not yet torn down): 0 after every transport closed.
[[nodiscard]] int livePipelines();

}  // namespace gst_voice
