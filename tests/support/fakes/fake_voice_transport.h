// A scriptable voice transport for tests of the voice session: no audio, no network. The host hands out
// FakeVoiceTransport objects; each one's script and record live in a FakeVoicePeer the test keeps, so it
// can be read after the transport was closed and destroyed.
//   fakes::FakeVoiceTransportHost voice;           // available, offers "v=0…"
//   registry.set<platform::VoiceTransportHost>(...) // or FakePlatform::voiceTransports()
//   ... the controller creates a transport and awaits createOffer()
//   auto& peer = voice.lastPeer();
//   peer.openChannel();                            // the channel opens: callbacks run now
//   peer.receive(R"({"type":"input_audio_buffer.speech_started"})");
//   EXPECT_EQ(peer.sent.size(), 1);                // what the controller sent on the channel
#pragma once

#include "platform/voice_transport.h"

#include "support/test_gate.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace fakes {

// One created transport: its script (set before the call it affects), what it was asked and how to
// drive its callbacks.
class FakeVoicePeer {
public:
    // ---- script ----
    QString offerSdp = QStringLiteral("v=0\r\no=- 1 2 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\na=fake-offer\r\n");
    QString answerSdp = QStringLiteral("v=0\r\no=- 3 4 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\na=fake-answer\r\n");
    // createOffer (the microphone included) / acceptAnswer / answerOffer throw this error when set.
    std::optional<platform::VoiceTransportError> offerFailure;
    std::optional<platform::VoiceTransportError> answerFailure;
    // createOffer waits until releaseOffer() (or close()) when set.
    bool holdOffer = false;
    // sendText answers false while set (a platform send failure).
    bool failSends = false;

    // ---- record ----
    platform::VoiceTransportOptions options;
    bool offerCreated = false;
    bool microphoneOpen = false;  // from a successful offer or answer until close
    QString acceptedAnswer;       // the SDP given to acceptAnswer
    QString answeredOffer;        // the SDP given to answerOffer
    QStringList sent;             // texts sent on the channel (only while it was open)
    bool muted = false;
    double outputVolume = 1.0;
    int closeCalls = 0;
    bool destroyed = false;
    platform::VoiceChannelState channel = platform::VoiceChannelState::connecting;
    platform::HeardAudio heard;

    [[nodiscard]] bool closed() const { return closeCalls > 0; }
    // No microphone open and no pipeline left: closed, or never opened one.
    [[nodiscard]] bool released() const { return !microphoneOpen; }

    // ---- drive: each runs the transport's callback at once (nothing after close) ----
    void setPeerState(platform::VoicePeerState state);
    void openChannel();
    void closeChannel();
    void receive(const QString& text);
    void receiveBinary(const QByteArray& bytes);
    void remoteAudioArrives();
    void releaseOffer();

private:
    friend class FakeVoiceTransport;
    platform::VoiceTransport::Callbacks m_callbacks;
    TestGate m_offerGate;  // opened when a held offer is released
    QObject m_context;     // what a queued release runs on
};

class FakeVoiceTransport final : public platform::VoiceTransport {
public:
    explicit FakeVoiceTransport(std::shared_ptr<FakeVoicePeer> peer) : m_peer(std::move(peer)) {}
    ~FakeVoiceTransport() override;

    void setCallbacks(Callbacks callbacks) override { m_peer->m_callbacks = std::move(callbacks); }
    QCoro::Task<QString> createOffer() override;
    QCoro::Task<void> acceptAnswer(QString sdp) override;
    QCoro::Task<QString> answerOffer(QString sdp) override;
    bool sendText(const QString& text) override;
    [[nodiscard]] platform::VoiceChannelState channelState() const override { return m_peer->channel; }
    void setMuted(bool muted) override { m_peer->muted = muted; }
    [[nodiscard]] bool isMuted() const override { return m_peer->muted; }
    void setOutputVolume(double volume) override { m_peer->outputVolume = volume; }
    [[nodiscard]] platform::HeardAudio heard() const override { return m_peer->heard; }
    void close() override;

private:
    std::shared_ptr<FakeVoicePeer> m_peer;
};

// Available by default; keeps every peer it created, in order.
class FakeVoiceTransportHost final : public platform::VoiceTransportHost {
public:
    [[nodiscard]] bool isAvailable() override {
        ++m_availabilityChecks;
        return m_available;
    }
    [[nodiscard]] QString unavailableReason() override { return m_available ? QString() : m_reason; }
    [[nodiscard]] std::unique_ptr<platform::VoiceTransport> create(const platform::VoiceTransportOptions& options) override;

    void setAvailable(bool available, QString reason = QStringLiteral("voice is not available in tests")) {
        m_available = available;
        m_reason = std::move(reason);
    }
    // The script of the next transport created (its record starts there too); by default a fresh peer.
    FakeVoicePeer& nextPeer();

    [[nodiscard]] const std::vector<std::shared_ptr<FakeVoicePeer>>& peers() const { return m_peers; }
    [[nodiscard]] FakeVoicePeer& lastPeer() { return *m_peers.back(); }
    [[nodiscard]] int availabilityChecks() const { return m_availabilityChecks; }
    // No created transport holds a microphone.
    [[nodiscard]] bool allReleased() const;

private:
    bool m_available = true;
    QString m_reason;
    int m_availabilityChecks = 0;
    std::shared_ptr<FakeVoicePeer> m_next;
    std::vector<std::shared_ptr<FakeVoicePeer>> m_peers;
};

}  // namespace fakes
