// The desktop's voice transports: loads the voice module from the data folder the first time voice is
// asked for, never at start.
#pragma once

#include "platform/call_peer.h"
#include "platform/voice_transport.h"

#include <QString>

namespace platform::desktop {

// Also the call peers' host: calls run on the same module and transport.
class GstVoiceTransportHost final : public VoiceTransportHost, public CallPeerHost {
public:
    // `dataDir`: the folder holding libzelto_voice.so.
    explicit GstVoiceTransportHost(QString dataDir) : m_dataDir(std::move(dataDir)) {}

    [[nodiscard]] bool isAvailable() override;
    [[nodiscard]] QString unavailableReason() override;
    [[nodiscard]] std::unique_ptr<VoiceTransport> create(const VoiceTransportOptions& options) override;
    [[nodiscard]] bool hasMicrophone(VoiceInput input) override;
    [[nodiscard]] std::unique_ptr<CallPeer> create(const CallPeerOptions& options) override;

private:
    void load();

    QString m_dataDir;
    bool m_loaded = false;
    QString m_reason;
    void* m_create = nullptr;
    void* m_callCreate = nullptr;
    void* m_microphone = nullptr;
};

}  // namespace platform::desktop
