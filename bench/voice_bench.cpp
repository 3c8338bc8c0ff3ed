// Voice over WebRTC on loopback (release figures count; needs zelto_demo_backend beside the program):
//   zelto_bench --benchmark_filter=Voice
// VoiceStartAgainstBarePair: in alternating pairs (ZELTO_BENCH_VOICE_PAIRS, 10 unless set), the time from
// start to an open event channel ("listening") the way the voice session starts, through the stand-in's
// speech peer (availability, the offer after ICE gathering, the session start over HTTP answered by the
// peer, the answer set, the channel open), against the floor: a bare pair of webrtcbin peers negotiated
// directly in this process. Counters: each median, and the median of the pairs' ratios (target 1.5).
// VoiceToneOnsetDelay: a bare pair; one side's muted tone is switched on and the time until the other
// side hears it (above −30 dBFS over its last 200 ms: about 2 ms of the tone) is taken, 10 times; counters median and longest (target
// under 300 ms).
#include "platform/desktop/gst_voice/gst_voice_transport.h"
#include "support/test_paths.h"

#include "bench_stats.h"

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

using platform::VoiceChannelState;
using platform::VoiceTransport;

// Runs the event loop until `done` or `ms` passed; false on time-out.
template <class Done>
bool spinUntil(Done done, int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::usleep(500);
    }
    return true;
}

struct Peer {
    std::unique_ptr<VoiceTransport> transport;
    bool open = false;

    Peer(double toneHz, bool processing) {
        platform::VoiceTransportOptions options;
        options.input = platform::VoiceInput::tone;
        options.toneHz = toneHz;
        options.output = platform::VoiceOutput::none;
        options.voiceProcessing = processing;
        transport = gst_voice::create(options);
        if (transport) {
            transport->setCallbacks({.channelState = [this](VoiceChannelState state) { open = state == VoiceChannelState::open; }});
        }
    }
};

// The first answer of a coroutine, or none when it failed.
template <class T>
QCoro::Task<std::optional<T>> settled(QCoro::Task<T> task) {
    try {
        co_return co_await task;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> accepted(QCoro::Task<void> task) {
    try {
        co_await task;
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

// A bare pair connected; the caller's channel open. Milliseconds from start, or -1.
double bareStart(std::unique_ptr<Peer>* keepCaller = nullptr, std::unique_ptr<Peer>* keepAnswerer = nullptr) {
    QElapsedTimer elapsed;
    elapsed.start();
    auto caller = std::make_unique<Peer>(440.0, true);
    auto answerer = std::make_unique<Peer>(880.0, false);
    const std::optional<QString> offer = QCoro::waitFor(settled(caller->transport->createOffer()));
    const std::optional<QString> answer = offer ? QCoro::waitFor(settled(answerer->transport->answerOffer(*offer))) : std::nullopt;
    if (!answer || !QCoro::waitFor(accepted(caller->transport->acceptAnswer(*answer))) ||
        !spinUntil([&] { return caller->open; }, 10000)) {
        return -1;
    }
    const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    if (keepCaller != nullptr) {
        *keepCaller = std::move(caller);
        *keepAnswerer = std::move(answerer);
    }
    return ms;
}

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
        while (!output.contains("One-time code:") && elapsed.elapsed() < 10000 && m_process.state() != QProcess::NotRunning) {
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

    std::pair<int, boost::json::value> request(const QByteArray& method, const char* path, const QByteArray& body = {}) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path))));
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
        boost::json::value parsed = boost::json::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), error);
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), error ? boost::json::value() : parsed};
    }
    std::pair<int, boost::json::value> post(const char* path, const QByteArray& body) { return request("POST", path, body); }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_token;
    QNetworkAccessManager m_network;
};

// Start → listening through the stand-in's peer, as the voice session does it. Milliseconds, or -1.
double standInStart(StandIn& standIn) {
    QElapsedTimer elapsed;
    elapsed.start();
    const auto available = standIn.request("GET", "/api/v1/zelto-agent/voice/availability");
    if (available.first != 200) {
        return -1;
    }
    Peer caller(440.0, true);
    const std::optional<QString> offer = QCoro::waitFor(settled(caller.transport->createOffer()));
    if (!offer) {
        return -1;
    }
    const boost::json::object body{{"sdp", offer->toStdString()}, {"language", "en"}, {"client_lease", true}};
    const auto started = standIn.post("/api/v1/zelto-agent/voice/sessions", QByteArray::fromStdString(boost::json::serialize(body)));
    if (started.first != 201 || !started.second.is_object()) {
        return -1;
    }
    const boost::json::object& session = started.second.get_object();
    const QString answer = QString::fromStdString(std::string(session.at("sdp").as_string()));
    if (!QCoro::waitFor(accepted(caller.transport->acceptAnswer(answer))) || !spinUntil([&] { return caller.open; }, 10000)) {
        return -1;
    }
    const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    const std::string path = "/api/v1/zelto-agent/voice/sessions/" + std::string(session.at("session_id").as_string());
    standIn.request("DELETE", path.c_str());
    return ms;
}

int pairsWanted() {
    const int pairs = qEnvironmentVariableIntValue("ZELTO_BENCH_VOICE_PAIRS");
    return pairs > 0 ? pairs : 10;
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
    // One of each first: GStreamer's plugins load, the stand-in's first peer starts its thread.
    (void)bareStart();
    (void)standInStart(standIn);
    std::vector<double> bare;
    std::vector<double> through;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int pair = 0; pair < pairsWanted(); ++pair) {
            const double floor = bareStart();
            const double measured = standInStart(standIn);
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
    state.counters["stand_in_ms"] = bench_stats::median(through);
    state.counters["ratio"] = bench_stats::median(ratios);
    std::printf("voice start → listening: stand-in %.1f ms, bare pair %.1f ms, median ratio %.2f over %zu pairs\n",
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
    const auto heardTone = [&] { return answerer->transport->heard().levelDbfs > -30; };
    std::vector<double> delays;
    for (auto _ : state) {
        for (int onset = 0; onset < pairsWanted(); ++onset) {
            caller->transport->setMuted(true);
            if (!spinUntil([&] { return answerer->transport->heard().levelDbfs < -60; }, 5000)) {
                state.SkipWithError("the muted side did not fall silent");
                return;
            }
            QElapsedTimer elapsed;
            elapsed.start();
            caller->transport->setMuted(false);
            if (!spinUntil(heardTone, 5000)) {
                state.SkipWithError("the tone was not heard");
                return;
            }
            delays.push_back(static_cast<double>(elapsed.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["median_ms"] = bench_stats::median(delays);
    state.counters["longest_ms"] = bench_stats::percentile(delays, 1.0);
    std::printf("voice tone onset one-way: median %.1f ms, longest %.1f ms over %zu onsets\n", bench_stats::median(delays),
                bench_stats::percentile(delays, 1.0), delays.size());
}
BENCHMARK(VoiceToneOnsetDelay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace voice_bench
