// In-app voice calls on loopback with the tone source (release figures count; needs zelto_demo_backend
// beside the program):   zelto_bench --benchmark_filter=Call
// CallRingingAgainstBarePair: in alternating pairs (ZELTO_BENCH_CALL_PAIRS, 10 unless set) a bare pair of
// webrtcbin peers connected directly in this process (the floor), and a CX call through the program's
// engine (WebRtcCallEngine, REST signalling to the stand-in's calling service, the call peer with its
// trickled candidates): the time from "Call" to ringing (target: median under 1 s), and the time from the
// stand-in releasing its answer (2 s after the offer) to the call turning active (target: within one
// answer poll, 1.5 s). Counters: each median, the longest wait for the answer, and the median of the
// pairs' ratios of ringing to the bare pair's connection.
// CallToneOnsetAgainstBarePair: alternating, a muted tone switched on and the time until the other side
// hears it, on the bare pair and on a pair of the program's call peers (trickled candidates, the caller
// as the engine makes it, the answerer as the stand-in's); target: the call's median under 300 ms and
// within 20 % of the bare pair's.
#include "platform/desktop/gst_voice/gst_voice_transport.h"
#include "services/calling/web_rtc_call_engine.h"
#include "support/test_paths.h"

#include "bench_stats.h"
#include "webrtc_pair.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace call_bench {

using webrtc_pair::spinUntil;

constexpr double kAnswerDelayMs = 2000;  // the stand-in releases its answer 2 s after the offer
constexpr double kPollMs = 1500;         // the engine asks for the answer every 1.5 s

int pairsWanted() {
    return bench_stats::positiveSetting("ZELTO_BENCH_CALL_PAIRS", 10);
}

// The stand-in on a free port, its calling service configured for the program (process environment).
class CallingStandIn {
public:
    CallingStandIn() {
        m_process.setProgram(test_paths::demoBackendBinary());
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        QByteArray output;
        QElapsedTimer elapsed;
        elapsed.start();
        while (!output.contains('\n') && elapsed.elapsed() < 10000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            output += m_process.readAllStandardOutput();
        }
        m_port = output.left(output.indexOf('\n')).trimmed().toUShort();
        qputenv("ZELTO_CALL_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(m_port).toUtf8());
        qputenv("ZELTO_CALL_API_TOKEN", "demo-call-token");
        qputenv("ZELTO_CALL_DEFAULT_STUN_URL", "stun:127.0.0.1:3478");
    }
    ~CallingStandIn() {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    CallingStandIn(const CallingStandIn&) = delete;
    CallingStandIn& operator=(const CallingStandIn&) = delete;
    [[nodiscard]] bool ready() const { return m_port != 0; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// The desktop's call peers, as the engine looks them up.
class CallPeers final : public platform::CallPeerHost {
public:
    [[nodiscard]] bool isAvailable() override { return gst_voice::probe(nullptr); }
    [[nodiscard]] QString unavailableReason() override { return {}; }
    [[nodiscard]] bool hasMicrophone(platform::VoiceInput) override { return true; }
    [[nodiscard]] std::unique_ptr<platform::CallPeer> create(const platform::CallPeerOptions& options) override {
        return gst_voice::createCallPeer(options);
    }
};

// What the program's call uses: the tone source and no output; the voice processing the engine keeps.
platform::CallPeerOptions callerOptions() {
    platform::CallPeerOptions options;
    options.input = platform::VoiceInput::tone;
    options.toneHz = 440.0;
    options.output = platform::VoiceOutput::none;
    return options;
}

struct CallTimes {
    double ringingMs = -1;
    double answerWaitMs = -1;  // from the answer's release to active
};

// "Call" (a CX call) through the engine on the stand-in until active, then hung up (not timed).
CallTimes engineCall(CallPeers& peers) {
    WebRtcCallEngine engine(nullptr, &peers, callerOptions());
    CallTimes times;
    QElapsedTimer elapsed;
    elapsed.start();
    QCoro::Task<void> starting = engine.startCxCall();
    const auto settledOn = [&engine](CallPhase phase) {
        return [&engine, phase] { return engine.phase() == phase || (engine.phase() != CallPhase::idle && !engine.isBusy()); };
    };
    if (spinUntil(settledOn(CallPhase::ringing), 15000) && engine.phase() == CallPhase::ringing) {
        times.ringingMs = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
        if (spinUntil(settledOn(CallPhase::active), 15000) &&
            engine.phase() == CallPhase::active) {
            times.answerWaitMs = static_cast<double>(elapsed.nsecsElapsed()) / 1e6 - times.ringingMs - kAnswerDelayMs;
        }
    }
    QCoro::Task<void> hangingUp = engine.hangUp();
    spinUntil([&] { return !engine.isBusy(); }, 10000);
    spinUntil([] { return false; }, 50);  // the end request and the peer's teardown go through the loop
    engine.dispose();
    return times;
}

void CallRingingAgainstBarePair(benchmark::State& state) {
    if (!gst_voice::probe(nullptr)) {
        state.SkipWithError("GStreamer's WebRTC elements are missing");
        return;
    }
    CallingStandIn standIn;
    if (!standIn.ready()) {
        state.SkipWithError("zelto_demo_backend did not start");
        return;
    }
    CallPeers peers;
    // One of each first: GStreamer's plugins load, the stand-in's first answering peer starts its thread.
    (void)webrtc_pair::bareStart();
    (void)engineCall(peers);
    std::vector<double> bare;
    std::vector<double> ringing;
    std::vector<double> answerWaits;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int pair = 0; pair < pairsWanted(); ++pair) {
            const double floor = webrtc_pair::bareStart();
            const CallTimes call = engineCall(peers);
            if (floor <= 0 || call.ringingMs <= 0 || call.answerWaitMs < -kAnswerDelayMs) {
                state.SkipWithError("a call or the bare pair failed");
                return;
            }
            bare.push_back(floor);
            ringing.push_back(call.ringingMs);
            answerWaits.push_back(call.answerWaitMs);
            ratios.push_back(call.ringingMs / floor);
        }
    }
    const double longestWait = bench_stats::percentile(answerWaits, 1.0);
    state.counters["bare_pair_ms"] = bench_stats::median(bare);
    state.counters["ringing_ms"] = bench_stats::median(ringing);
    state.counters["answer_wait_ms"] = bench_stats::median(answerWaits);
    state.counters["answer_wait_longest_ms"] = longestWait;
    state.counters["ratio"] = bench_stats::median(ratios);
    std::printf(
        "call → ringing: median %.1f ms (longest %.1f), bare pair connected %.1f ms, median ratio %.2f; answer "
        "applied %.1f ms after its release (longest %.1f; one poll is %.0f ms) over %zu pairs\n",
        bench_stats::median(ringing), bench_stats::percentile(ringing, 1.0), bench_stats::median(bare),
        bench_stats::median(ratios), bench_stats::median(answerWaits), longestWait, kPollMs, ratios.size());
}
BENCHMARK(CallRingingAgainstBarePair)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two of the program's call peers connected over trickled candidates; null when they did not connect.
struct CallPair {
    std::unique_ptr<gst_voice::GstCallPeer> caller;
    std::unique_ptr<gst_voice::GstCallPeer> answerer;
    bool connected = false;

    CallPair() {
        caller = gst_voice::createCallPeer(callerOptions());
        platform::CallPeerOptions standIn;
        standIn.input = platform::VoiceInput::tone;
        standIn.toneHz = 523.0;
        standIn.output = platform::VoiceOutput::none;
        standIn.voiceProcessing = false;
        answerer = gst_voice::createCallPeer(standIn);
        if (!caller || !answerer) {
            return;
        }
        // Candidates reach the answering side once it has the offer (as the stand-in keeps early ones).
        caller->setCallbacks(
            {.peerState = [this](platform::VoicePeerState state) {
                 connected = connected || state == platform::VoicePeerState::connected;
             },
             .localCandidate = [this](const platform::CallIceCandidate& candidate) { trickle(candidate); }});
        const std::optional<QString> offer = QCoro::waitFor(webrtc_pair::settled(caller->createOffer()));
        if (!offer) {
            return;
        }
        QCoro::Task<std::optional<QString>> answering = webrtc_pair::settled(answerer->answerOffer(*offer));
        m_offered = true;
        for (const platform::CallIceCandidate& early : std::exchange(m_early, {})) {
            trickle(early);
        }
        const std::optional<QString> answer = QCoro::waitFor(std::move(answering));
        if (!answer || !QCoro::waitFor(webrtc_pair::accepted(caller->acceptAnswer(*answer)))) {
            return;
        }
        spinUntil([this] { return connected; }, 10000);
    }
    ~CallPair() {
        if (caller) {
            caller->close();
        }
        if (answerer) {
            answerer->close();
        }
    }
    CallPair(const CallPair&) = delete;
    CallPair& operator=(const CallPair&) = delete;

private:
    void trickle(const platform::CallIceCandidate& candidate) {
        if (m_offered) {
            answerer->addRemoteCandidate(candidate.sdpMLineIndex, candidate.candidate);
        } else {
            m_early.push_back(candidate);
        }
    }

    bool m_offered = false;
    std::vector<platform::CallIceCandidate> m_early;
};

void CallToneOnsetAgainstBarePair(benchmark::State& state) {
    if (!gst_voice::probe(nullptr)) {
        state.SkipWithError("GStreamer's WebRTC elements are missing");
        return;
    }
    std::unique_ptr<webrtc_pair::Peer> bareCaller;
    std::unique_ptr<webrtc_pair::Peer> bareAnswerer;
    CallPair call;
    if (webrtc_pair::bareStart(&bareCaller, &bareAnswerer) <= 0 || !call.connected) {
        state.SkipWithError("a pair did not connect");
        return;
    }
    std::vector<double> bare;
    std::vector<double> through;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int pair = 0; pair < pairsWanted(); ++pair) {
            const double floor = webrtc_pair::toneOnset(*bareCaller->transport, *bareAnswerer->transport);
            const double measured = webrtc_pair::toneOnset(*call.caller, *call.answerer);
            if (floor <= 0 || measured <= 0) {
                state.SkipWithError("a tone was not heard after silence");
                return;
            }
            bare.push_back(floor);
            through.push_back(measured);
            ratios.push_back(measured / floor);
        }
    }
    state.counters["bare_pair_ms"] = bench_stats::median(bare);
    state.counters["call_ms"] = bench_stats::median(through);
    state.counters["call_longest_ms"] = bench_stats::percentile(through, 1.0);
    state.counters["ratio"] = bench_stats::median(ratios);
    std::printf(
        "call tone onset one-way: call peers median %.1f ms (longest %.1f), bare pair %.1f ms, median ratio %.2f "
        "over %zu pairs\n",
        bench_stats::median(through), bench_stats::percentile(through, 1.0), bench_stats::median(bare),
        bench_stats::median(ratios), ratios.size());
}
BENCHMARK(CallToneOnsetAgainstBarePair)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace call_bench
