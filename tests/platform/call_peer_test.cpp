// Two real call peers (GStreamer's webrtcbin in call mode) over loopback: the caller's offer is ready at
// once without candidates, which trickle out and reach the answering side one by one; the answering side
// hears the caller's tone, a muted caller falls silent, and closing leaves no pipeline.
#include "platform/desktop/gst_voice/gst_voice_transport.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::CallIceCandidate;
using platform::CallPeerOptions;

// Builds call peers that send a generated tone and play nothing, so a call can be checked by
// measuring what the other side receives. The test passes the offer, the candidates and the answer
// between two such peers by hand, in the order a signalling channel would, and then polls the
// received level and pitch. Waiting is done by running the event loop.
std::unique_ptr<gst_voice::GstCallPeer> tonePeer(double hz, std::vector<platform::CallIceServer> servers = {}) {
    CallPeerOptions options;
    options.input = platform::VoiceInput::tone;
    options.toneHz = hz;
    options.output = platform::VoiceOutput::none;
    options.voiceProcessing = false;
    options.iceServers = std::move(servers);
    return gst_voice::createCallPeer(options);
}

// Polls until the check accepts the audio heard or the time is up. The check comes before the
// clock, so it runs at least once, and the limit can be overrun by about one 100 ms pause.
bool hears(const gst_voice::GstCallPeer& peer, int ms, const std::function<bool(const platform::HeardAudio&)>& check) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!check(peer.heard())) {
        if (elapsed.elapsed() > ms) {
            return false;
        }
        // qWait keeps handling events during the pause; a plain sleep would hold up whatever is
        // delivered through this thread's event loop.
        QTest::qWait(100);
    }
    return true;
}

TEST(CallPeer, TrickledCandidatesConnectTwoPeersAndTheToneArrives) {
    QString reason;
    ASSERT_TRUE(gst_voice::probe(&reason)) << reason.toStdString();
    {
        // A TURN entry with credentials that need escaping, and a STUN entry on this computer, are taken.
        auto caller = tonePeer(440.0, {{{QStringLiteral("stun:127.0.0.1:3478")}, {}, {}},
                                       {{QStringLiteral("turn:127.0.0.1:3478?transport=udp")}, QStringLiteral("u@x"), QStringLiteral("p:w")}});
        // The two pitches differ so that a peer hearing its own tone cannot pass for one hearing
        // the other.
        auto answerer = tonePeer(660.0);
        ASSERT_TRUE(caller && answerer);
        std::vector<CallIceCandidate> gathered;
        std::vector<platform::VoicePeerState> states;
        bool remoteAudio = false;
        // Set before the offer is made, so that the first candidates and states are not missed.
        // The callbacks write to the locals above by reference.
        caller->setCallbacks({.peerState = [&](platform::VoicePeerState state) { states.push_back(state); },
                              .localCandidate = [&](const CallIceCandidate& candidate) { gathered.push_back(candidate); },
                              .remoteAudio = [&] { remoteAudio = true; }});

        const QString offer = QCoro::waitFor(caller->createOffer());
        EXPECT_TRUE(offer.startsWith(QStringLiteral("v=0")));
        EXPECT_FALSE(offer.contains(QStringLiteral("webrtc-datachannel"))) << "audio only";
        EXPECT_TRUE(offer.contains(QStringLiteral("m=audio")));
        // One candidate is enough to go on, and the assertion makes front() valid below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gathered.empty(); }, 5000));
        EXPECT_TRUE(gathered.front().candidate.startsWith(QStringLiteral("candidate:")));
        EXPECT_FALSE(gathered.front().sdpMid.isEmpty());

        // Started but not awaited yet, so the candidates are handed over while the answer may
        // still be in the making. Those gathered after the loop are not passed on.
        QCoro::Task<QString> answering = answerer->answerOffer(offer);
        for (const CallIceCandidate& candidate : gathered) {
            answerer->addRemoteCandidate(candidate.sdpMLineIndex, candidate.candidate);
        }
        const QString answer = QCoro::waitFor(std::move(answering));
        QCoro::waitFor(caller->acceptAnswer(answer));

        // The whole history is searched, so a state that follows connected does not hide it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::find(states.begin(), states.end(), platform::VoicePeerState::connected) != states.end(); }, 10000));
        // Accepts a level above -30 dBFS with the peak within 20 Hz: for 440 that is 420 to 460,
        // well away from 660.
        const auto tone = [](double hz) {
            return [hz](const platform::HeardAudio& heard) { return heard.levelDbfs > -30 && std::abs(heard.peakHz - hz) <= 20; };
        };
        EXPECT_TRUE(hears(*answerer, 8000, tone(440.0))) << answerer->heard().levelDbfs << " dBFS at " << answerer->heard().peakHz;
        EXPECT_TRUE(hears(*caller, 8000, tone(660.0))) << caller->heard().levelDbfs << " dBFS at " << caller->heard().peakHz;
        EXPECT_TRUE(QTest::qWaitFor([&] { return remoteAudio; }, 5000));

        caller->setMuted(true);
        // Below -60 dBFS counts as silence, 30 dB under the level a tone needs, so a merely
        // quieter tone does not pass.
        EXPECT_TRUE(hears(*answerer, 5000, [](const platform::HeardAudio& heard) { return heard.levelDbfs < -60; }));
        caller->setSpeakerOn(true);
        EXPECT_TRUE(caller->isSpeakerOn());
        caller->close();
        // A second close has to be harmless.
        caller->close();
        answerer->close();
    }
    // Checked outside the block, when both peers are destroyed as well as closed. The wait leaves
    // time for teardown that finishes later.
    EXPECT_TRUE(QTest::qWaitFor([] { return gst_voice::livePipelines() == 0; }, 3000));
}

}  // namespace
