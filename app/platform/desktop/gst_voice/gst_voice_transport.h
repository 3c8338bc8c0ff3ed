// The voice transport on GStreamer's webrtcbin. One pipeline per transport:
//   input:    source → audioconvert → audioresample → [webrtcdsp] → volume (mute) → opusenc → rtpopuspay → webrtcbin
//   playback: silence → audiomixer ← (remote: rtpopusdepay → opusdec → …) → meter → volume → webrtcechoprobe → sink
// The playback branch and its echo probe exist before the pipeline starts (webrtcdsp looks its probe up
// when it starts). Every GStreamer callback is handed to the owner's thread; none after close().
#pragma once

#include "platform/voice_transport.h"

#include <QString>

#include <memory>

namespace gst_voice {

// Starts GStreamer (once) and looks for every element the transport needs.
[[nodiscard]] bool probe(QString* reason);
// A new transport for the calling thread, or null when probe() fails.
[[nodiscard]] std::unique_ptr<platform::VoiceTransport> create(const platform::VoiceTransportOptions& options);
// Pipelines alive in this process (built and not yet torn down): 0 after every transport closed.
[[nodiscard]] int livePipelines();

}  // namespace gst_voice
