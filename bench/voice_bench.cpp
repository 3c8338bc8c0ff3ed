// Voice over WebRTC on loopback (release figures count; needs zelto_demo_backend beside the program):
//   zelto_bench --benchmark_filter=Voice
// VoiceStartAgainstBarePair: in alternating pairs (ZELTO_BENCH_VOICE_PAIRS, 10 unless set), the time from
// start to "listening" through the program's voice session (ZeltoAgentVoice with the AI client on the
// REST transport, signed in to the stand-in, whose speech peer answers: availability, the offer after
// ICE gathering, the session start, the answer, the channel open), against the floor: a bare pair of
// webrtcbin peers negotiated directly in this process. Counters: each median, and the median of the
// pairs' ratios (target 1.5).
// VoiceToneOnsetDelay: a bare pair; one side's muted tone is switched on and the time until the other
// side hears it (above −30 dBFS over its last 200 ms: about 2 ms of the tone) is taken, 10 times; counters
// median and longest (target under 300 ms).
#include "networks/network_utils.h"
#include "platform/desktop/gst_voice/gst_voice_transport.h"
#include "platform/platform_services.h"
#include "services/ai/zelto_ai_config.h"
#include "services/ai/zelto_chat_repository.h"
#include "services/voice/zelto_agent_voice.h"
#include "support/test_paths.h"

#include "bench_stats.h"
#include "transport_rig.h"
#include "webrtc_pair.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace voice_bench {

using platform::VoiceTransport;
using webrtc_pair::bareStart;
using webrtc_pair::Peer;
using webrtc_pair::spinUntil;

// zelto_demo_backend on a free port, signed in as the agent.
class StandIn {
public:
    StandIn() {
        m_process.setProgram(test_paths::demoBackendBinary());
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        m_process.start();
        QByteArray output;
        QElapsedTimer elapsed;
        elapsed.start();
        while (!output.contains("One-time code:") && elapsed.elapsed() < 10000 &&
               m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            output += m_process.readAllStandardOutput();
        }
        m_port = output.left(output.indexOf('\n')).toUShort();
        if (m_port != 0) {
            const boost::json::value login =
                post("/api/login", R"({"email":"layla@alwaha.example","password":"Zelto@2025"})").second;
            if (const auto* data = login.is_object() ? login.get_object().if_contains("data") : nullptr;
                data != nullptr && data->is_object() && data->get_object().contains("api_token")) {
                m_token = QString::fromStdString(std::string(data->get_object().at("api_token").as_string()));
            }
        }
    }
    ~StandIn() {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    [[nodiscard]] bool ready() const { return !m_token.isEmpty(); }
    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    [[nodiscard]] const QString& token() const { return m_token; }

    std::pair<int, boost::json::value> request(const QByteArray& method, const char* path,
                                               const QByteArray& body = {}) {
        QNetworkRequest request(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!m_token.isEmpty()) {
            request.setRawHeader("authorization", "Bearer " + m_token.toUtf8());
        }
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, body));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
        boost::system::error_code error;
        const QByteArray text = reply->readAll();
        boost::json::value parsed = boost::json::parse(
            std::string_view(text.constData(), static_cast<std::size_t>(text.size())), error);
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                error ? boost::json::value() : parsed};
    }
    std::pair<int, boost::json::value> post(const char* path, const QByteArray& body) {
        return request("POST", path, body);
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_token;
    QNetworkAccessManager m_network;
};

// The stand-in's signed-in agent, for the program's REST transport.
class StandInSession final : public SessionAccess {
public:
    explicit StandInSession(QString token) : m_token(std::move(token)) {}
    [[nodiscard]] bool isLoggedIn() const override { return true; }
    [[nodiscard]] QString token() const override { return m_token; }
    [[nodiscard]] QString languageCode() const override { return QStringLiteral("en"); }
    void clearBusyFlag() override {}

private:
    QString m_token;
};

// The desktop's transports, with the bare pair's input: a generated tone and no output.
class ToneTransports final : public platform::VoiceTransportHost {
public:
    [[nodiscard]] bool isAvailable() override { return gst_voice::probe(nullptr); }
    [[nodiscard]] QString unavailableReason() override { return {}; }
    [[nodiscard]] std::unique_ptr<VoiceTransport> create(
        const platform::VoiceTransportOptions& options) override {
        platform::VoiceTransportOptions tone = options;
        tone.input = platform::VoiceInput::tone;
        tone.toneHz = 440.0;
        tone.output = platform::VoiceOutput::none;
        return gst_voice::create(tone);
    }
};

// The program's voice session on the stand-in: the AI client on a REST transport signed in there.
struct VoiceRig {
    explicit VoiceRig(const StandIn& standIn)
        : session(standIn.token()),
          sessionOverride(session),
          transport(makeTransport(standIn.baseUrl())),
          transportOverride(*transport) {
        registry.set<platform::PreferenceStore>(std::make_shared<bench_rig::BenchPreferences>());
        platform_services::setRegistry(&registry);
        ZeltoAiConfig::instance().setTokenGetter([token = standIn.token()] { return token; });
    }
    ~VoiceRig() {
        ZeltoAiConfig::instance().setTokenGetter({});
        platform_services::setRegistry(nullptr);
    }
    VoiceRig(const VoiceRig&) = delete;
    VoiceRig& operator=(const VoiceRig&) = delete;

    std::unique_ptr<RestTransport> makeTransport(const QString& baseUrl) {
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + baseUrl);
        routing = std::make_unique<ZeltoRoutingService>(preferences, environment, nullptr);
        return std::make_unique<RestTransport>(*routing);
    }

    StandInSession session;
    network_session::ScopedSessionOverride sessionOverride;
    bench_rig::BenchPreferences preferences;
    DotEnv environment;
    std::unique_ptr<ZeltoRoutingService> routing;
    std::unique_ptr<RestTransport> transport;
    network_utils::ScopedTransportOverride transportOverride;
    ToneTransports transports;
    platform::Registry registry;
};

QCoro::Task<QString> noAnswer(QString /*prompt*/) {
    co_return QString();
}

// Start → listening through ZeltoAgentVoice and the stand-in's speech peer. Milliseconds, or -1. The
// session is then ended (not timed).
double controllerStart(VoiceRig& rig) {
    ZeltoAgentVoice voice(&noAnswer, true, std::make_shared<ZeltoChatRepository>(), &rig.transports);
    QElapsedTimer elapsed;
    elapsed.start();
    QCoro::Task<void> starting = voice.start(QStringLiteral("en"));
    const bool listening =
        spinUntil(
            [&] {
                return voice.phase() == AgentVoicePhase::listening || !agent_voice::isLive(voice.phase());
            },
            15000) &&
        voice.phase() == AgentVoicePhase::listening;
    const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    QCoro::Task<void> stopping = voice.stop();
    spinUntil([&] { return voice.phase() == AgentVoicePhase::idle; }, 10000);
    spinUntil([] { return false; }, 20);  // transports let go of through the event loop
    return listening ? ms : -1;
}

int pairsWanted() {
    return bench_stats::positiveSetting("ZELTO_BENCH_VOICE_PAIRS", 10);
}

void VoiceStartAgainstBarePair(benchmark::State& state) {
    if (!gst_voice::probe(nullptr)) {
        state.SkipWithError("GStreamer's WebRTC elements are missing");
        return;
    }
    StandIn standIn;
    if (!standIn.ready()) {
        state.SkipWithError("zelto_demo_backend did not start");
        return;
    }
    VoiceRig rig(standIn);
    // One of each first: GStreamer's plugins load, the stand-in's first peer starts its thread.
    (void)bareStart();
    (void)controllerStart(rig);
    std::vector<double> bare;
    std::vector<double> through;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int pair = 0; pair < pairsWanted(); ++pair) {
            const double floor = bareStart();
            const double measured = controllerStart(rig);
            if (floor <= 0 || measured <= 0) {
                state.SkipWithError("a voice start failed");
                return;
            }
            bare.push_back(floor);
            through.push_back(measured);
            ratios.push_back(measured / floor);
        }
    }
    state.counters["bare_pair_ms"] = bench_stats::median(bare);
    state.counters["voice_session_ms"] = bench_stats::median(through);
    state.counters["ratio"] = bench_stats::median(ratios);
    std::printf(
        "voice start → listening: voice session %.1f ms, bare pair %.1f ms, median ratio %.2f over %zu "
        "pairs\n",
        bench_stats::median(through), bench_stats::median(bare), bench_stats::median(ratios), ratios.size());
}
BENCHMARK(VoiceStartAgainstBarePair)->Iterations(1)->Unit(benchmark::kMillisecond);

void VoiceToneOnsetDelay(benchmark::State& state) {
    if (!gst_voice::probe(nullptr)) {
        state.SkipWithError("GStreamer's WebRTC elements are missing");
        return;
    }
    std::unique_ptr<Peer> caller;
    std::unique_ptr<Peer> answerer;
    if (bareStart(&caller, &answerer) <= 0) {
        state.SkipWithError("the pair did not connect");
        return;
    }
    std::vector<double> delays;
    for (auto _ : state) {
        for (int onset = 0; onset < pairsWanted(); ++onset) {
            const double delay = webrtc_pair::toneOnset(*caller->transport, *answerer->transport);
            if (delay < 0) {
                state.SkipWithError("the tone was not heard after silence");
                return;
            }
            delays.push_back(delay);
        }
    }
    state.counters["median_ms"] = bench_stats::median(delays);
    state.counters["longest_ms"] = bench_stats::percentile(delays, 1.0);
    std::printf("voice tone onset one-way: median %.1f ms, longest %.1f ms over %zu onsets\n",
                bench_stats::median(delays), bench_stats::percentile(delays, 1.0), delays.size());
}
BENCHMARK(VoiceToneOnsetDelay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace voice_bench
