// A scriptable call peer for tests of the call engine.
#include "support/fakes/fake_call_peer.h"

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace fakes {

using platform::VoiceTransportError;

namespace {
VoiceTransportError closedError() {
    return VoiceTransportError(platform::kVoiceErrorClosed, QStringLiteral("the call peer was closed"));
}
}  // namespace

void FakeCallPeerRecord::setPeerState(platform::VoicePeerState state) {
    if (!closed() && m_callbacks.peerState) {
        m_callbacks.peerState(state);
    }
}

void FakeCallPeerRecord::gather(const platform::CallIceCandidate& candidate) {
    if (!closed() && m_callbacks.localCandidate) {
        m_callbacks.localCandidate(candidate);
    }
}

void FakeCallPeerRecord::remoteAudioArrives() {
    if (!closed() && m_callbacks.remoteAudio) {
        m_callbacks.remoteAudio();
    }
}

void FakeCallPeerRecord::releaseOffer() {
    holdOffer = false;
    m_offerGate.open();
}

FakeCallPeer::~FakeCallPeer() {
    close();
    m_record->destroyed = true;
}

QCoro::Task<QString> FakeCallPeer::createOffer() {
    const std::shared_ptr<FakeCallPeerRecord> record = m_record;
    if (record->offerFailure) {
        throw *record->offerFailure;
    }
    if (record->closed()) {
        throw closedError();
    }
    record->microphoneOpen = true;
    if (record->holdOffer) {
        co_await record->m_offerGate.opened();
    }
    if (record->closed()) {
        throw closedError();
    }
    record->offerCreated = true;
    co_return record->offerSdp;
}

QCoro::Task<void> FakeCallPeer::acceptAnswer(QString sdp) {
    if (m_record->closed()) {
        throw closedError();
    }
    if (m_record->answerFailure) {
        throw *m_record->answerFailure;
    }
    m_record->acceptedAnswer = std::move(sdp);
    co_return;
}

void FakeCallPeer::close() {
    ++m_record->closeCalls;
    m_record->microphoneOpen = false;
    if (m_record->holdOffer) {
        // The held offer fails after close() has returned, as a real pipeline's would.
        std::shared_ptr<FakeCallPeerRecord> record = m_record;
        QMetaObject::invokeMethod(&record->m_context, [record] { record->releaseOffer(); }, Qt::QueuedConnection);
    }
}

std::unique_ptr<platform::CallPeer> FakeCallPeerHost::create(const platform::CallPeerOptions& options) {
    if (!m_available) {
        return nullptr;
    }
    std::shared_ptr<FakeCallPeerRecord> record = m_next ? std::move(m_next) : std::make_shared<FakeCallPeerRecord>();
    m_next.reset();
    record->options = options;
    m_peers.push_back(record);
    return std::make_unique<FakeCallPeer>(std::move(record));
}

FakeCallPeerRecord& FakeCallPeerHost::nextPeer() {
    if (!m_next) {
        m_next = std::make_shared<FakeCallPeerRecord>();
    }
    return *m_next;
}

bool FakeCallPeerHost::allReleased() const {
    return std::all_of(m_peers.begin(), m_peers.end(), [](const auto& peer) { return peer->released(); });
}

}  // namespace fakes
