// The one contract between the platform services and the voice module they load from data/ on first use
// (libzelto_voice.so: the GStreamer transport, platform/desktop/gst_voice/). Neither the program nor the
// application library links GStreamer: it is mapped only when voice is first asked for.
#pragma once

#include "platform/call_peer.h"
#include "platform/voice_transport.h"

namespace platform::desktop::gst_voice_module {

// Raised whenever the functions below or VoiceTransportOptions change shape.
inline constexpr int kVersion = 2;

// `zelto_voice_probe`: starts GStreamer and looks for every element the transport needs; true when all
// are there, else false with the reason in `reason` (UTF-8, cut to `reasonSize`). `version` must equal
// kVersion.
using ProbeFunction = bool (*)(int version, char* reason, int reasonSize);
// `zelto_voice_create`: a new transport owned by the caller; only after a successful probe.
using CreateFunction = VoiceTransport* (*)(const VoiceTransportOptions* options);

// `zelto_call_create`: a new call peer owned by the caller; only after a successful probe.
using CallCreateFunction = CallPeer* (*)(const CallPeerOptions* options);
// `zelto_voice_has_microphone`: an audio input device is present.
using MicrophoneFunction = bool (*)();

inline constexpr char kProbeSymbol[] = "zelto_voice_probe";
inline constexpr char kCallCreateSymbol[] = "zelto_call_create";
inline constexpr char kMicrophoneSymbol[] = "zelto_voice_has_microphone";
inline constexpr char kCreateSymbol[] = "zelto_voice_create";
// The module's base name in the data folder (QLibrary adds "lib" and ".so").
inline constexpr char kModuleName[] = "zelto_voice";

}  // namespace platform::desktop::gst_voice_module
