// A scriptable call peer for tests of the call engine: no audio, no network. The host hands out
// FakeCallPeer objects; each one's script and record live in a FakeCallPeerRecord the test keeps, so it
// can be read after the peer was closed and destroyed.
//   fakes::FakeCallPeerHost calls;
//   ... the engine creates a peer and awaits createOffer()
//   auto& peer = calls.lastPeer();
//   peer.gather({"candidate:1 1 UDP 1 127.0.0.1 9 typ host", "0", 0});   // the engine posts it
//   peer.setPeerState(platform::VoicePeerState::connected);
#pragma once

#include "platform/call_peer.h"

#include "support/test_gate.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace fakes {

class FakeCallPeerRecord {
public:
    // ---- script ----
    QString offerSdp = QStringLiteral("v=0\r\no=- 1 2 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\na=fake-call-offer\r\n");
    std::optional<platform::VoiceTransportError> offerFailure;
    std::optional<platform::VoiceTransportError> answerFailure;
    // createOffer waits until releaseOffer() (or close()) when set.
    bool holdOffer = false;

    // ---- record ----
    platform::CallPeerOptions options;
    bool offerCreated = false;
    bool microphoneOpen = false;  // from createOffer until close
    QString acceptedAnswer;
    bool muted = false;
    bool speakerOn = false;
    int closeCalls = 0;
    bool destroyed = false;
    platform::HeardAudio heard;

    [[nodiscard]] bool closed() const { return closeCalls > 0; }
    [[nodiscard]] bool released() const { return !microphoneOpen; }

    // ---- drive: each runs the peer's callback at once (nothing after close) ----
    void setPeerState(platform::VoicePeerState state);
    void gather(const platform::CallIceCandidate& candidate);
    void remoteAudioArrives();
    void releaseOffer();

private:
    friend class FakeCallPeer;
    platform::CallPeer::Callbacks m_callbacks;
    TestGate m_offerGate;  // opened when a held offer is released
    QObject m_context;     // what a queued release runs on
};

class FakeCallPeer final : public platform::CallPeer {
public:
    explicit FakeCallPeer(std::shared_ptr<FakeCallPeerRecord> record) : m_record(std::move(record)) {}
    ~FakeCallPeer() override;

    void setCallbacks(Callbacks callbacks) override { m_record->m_callbacks = std::move(callbacks); }
    QCoro::Task<QString> createOffer() override;
    QCoro::Task<void> acceptAnswer(QString sdp) override;
    void setMuted(bool muted) override { m_record->muted = muted; }
    [[nodiscard]] bool isMuted() const override { return m_record->muted; }
    void setSpeakerOn(bool on) override { m_record->speakerOn = on; }
    [[nodiscard]] bool isSpeakerOn() const override { return m_record->speakerOn; }
    [[nodiscard]] platform::HeardAudio heard() const override { return m_record->heard; }
    void close() override;

private:
    std::shared_ptr<FakeCallPeerRecord> m_record;
};

// Available, with a microphone, by default; keeps every peer it created, in order.
class FakeCallPeerHost final : public platform::CallPeerHost {
public:
    [[nodiscard]] bool isAvailable() override { return m_available; }
    [[nodiscard]] QString unavailableReason() override { return m_available ? QString() : m_reason; }
    [[nodiscard]] bool hasMicrophone(platform::VoiceInput input) override {
        return input == platform::VoiceInput::tone || m_microphone;
    }
    [[nodiscard]] std::unique_ptr<platform::CallPeer> create(const platform::CallPeerOptions& options) override;

    void setAvailable(bool available, QString reason = QStringLiteral("calls are not available in tests")) {
        m_available = available;
        m_reason = std::move(reason);
    }
    void setMicrophone(bool present) { m_microphone = present; }
    // The script of the next peer created (its record starts there too); by default a fresh one.
    FakeCallPeerRecord& nextPeer();

    [[nodiscard]] const std::vector<std::shared_ptr<FakeCallPeerRecord>>& peers() const { return m_peers; }
    [[nodiscard]] FakeCallPeerRecord& lastPeer() { return *m_peers.back(); }
    // No created peer holds a microphone.
    [[nodiscard]] bool allReleased() const;

private:
    bool m_available = true;
    bool m_microphone = true;
    QString m_reason;
    std::shared_ptr<FakeCallPeerRecord> m_next;
    std::vector<std::shared_ptr<FakeCallPeerRecord>> m_peers;
};

}  // namespace fakes
