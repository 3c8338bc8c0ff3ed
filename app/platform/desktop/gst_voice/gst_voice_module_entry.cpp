// The voice module's entry points (platform/desktop/gst_voice_module.h).
#include "platform/desktop/gst_voice/gst_voice_transport.h"
#include "platform/desktop/gst_voice_module.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace module = platform::desktop::gst_voice_module;

extern "C" Q_DECL_EXPORT bool zelto_voice_probe(int version, char* reason, int reasonSize) {
    QString why;
    const bool available = version == module::kVersion ? gst_voice::probe(&why) : false;
    if (version != module::kVersion) {
        why = QStringLiteral("the voice module was built for another program");
    }
    if (!available && reason != nullptr && reasonSize > 0) {
        const QByteArray text = why.toUtf8();
        const auto size = std::min<qsizetype>(text.size(), reasonSize - 1);
        std::memcpy(reason, text.constData(), static_cast<std::size_t>(size));
        reason[size] = '\0';
    }
    return available;
}

extern "C" Q_DECL_EXPORT platform::VoiceTransport* zelto_voice_create(const platform::VoiceTransportOptions* options) {
    return options != nullptr ? gst_voice::create(*options).release() : nullptr;
}

extern "C" Q_DECL_EXPORT platform::CallPeer* zelto_call_create(const platform::CallPeerOptions* options) {
    return options != nullptr ? gst_voice::createCallPeer(*options).release() : nullptr;
}

extern "C" Q_DECL_EXPORT bool zelto_voice_has_microphone() {
    return gst_voice::hasMicrophone();
}

static_assert(std::is_same_v<decltype(&zelto_voice_probe), module::ProbeFunction>);
static_assert(std::is_same_v<decltype(&zelto_call_create), module::CallCreateFunction>);
static_assert(std::is_same_v<decltype(&zelto_voice_has_microphone), module::MicrophoneFunction>);
static_assert(std::is_same_v<decltype(&zelto_voice_create), module::CreateFunction>);
