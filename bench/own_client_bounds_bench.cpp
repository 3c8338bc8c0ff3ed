// Endless answers on the clients that send with an HTTP client of their own, release build: each client
// asks a loopback server (a child process) that answers every request with an endless chunked body, as
// fast as the socket takes it. Per client: the time until it ends in its error state, the growth of this
// process's peak resident memory, and the longest the event loop went without turning (a 5 ms timer's
// largest gap), which is what the window's answering time would be.
#include "transport_rig.h"

#include "networks/academy/hadro_academy_api.h"
#include "networks/academy/zelto_standard_api.h"
#include "networks/calling/calling_api_client.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "networks/network_utils.h"
#include "networks/resource_api/api_client.h"
#include "networks/resource_api/api_config.h"
#include "networks/social/media_image_fetch.h"
#include "utils/dotenv.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace own_client_bounds_bench {

double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// Starts a new peak (Linux: writing 5 to clear_refs), large blocks always mapped and given back.
void resetPeak() {
    static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)fixedThreshold;
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Every request gets a 200 whose chunked body never ends.
class EndlessServer : public bench_rig::ChildServer {
public:
    EndlessServer() : ChildServer(&serveForever) {}

private:
    [[noreturn]] static void serveForever(int listener) {
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection >= 0) {
                std::thread([connection] { serve(connection); }).detach();
            }
        }
    }

    static void serve(int connection) {
        char buffer[16 * 1024];
        std::string pending;
        while (pending.find("\r\n\r\n") == std::string::npos) {
            const ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
            if (received <= 0) {
                ::close(connection);
                return;
            }
            pending.append(buffer, static_cast<std::size_t>(received));
        }
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
        const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
        if (::send(connection, head.data(), head.size(), MSG_NOSIGNAL) >= 0) {
            while (::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL) >= 0) {
            }
        }
        ::close(connection);
    }
};

// Runs `call` to its end; what it failed with, or nothing when it did not fail.
QCoro::Task<std::string> ended(std::function<QCoro::Task<void>()> call) {
    try {
        QCoro::Task<void> running = call();
        co_await std::move(running);
    } catch (const std::exception& failure) {
        co_return std::string(failure.what());
    } catch (...) {
        co_return std::string("failed");
    }
    co_return std::string();
}

struct Client {
    const char* name;
    // Each call owns its client for as long as it runs.
    std::function<QCoro::Task<void>(QString base)> call;
};

void EndlessAnswersOnOwnClients(benchmark::State& state) {
    EndlessServer server;
    bench_rig::TransportRig rig(server.baseUrl());
    const network_utils::ScopedTransportOverride transport(*rig.transport);
    const DotEnv saved = appEnv();
    appEnv().loadFromString(QStringLiteral("ZELTO_CALL_API_BASE_URL=%1\nZELTO_CALL_API_TOKEN=bench\n").arg(server.baseUrl()));
    const Client clients[] = {
        {"academy",
         [](QString base) -> QCoro::Task<void> {
             const HadroAcademyApi api({base, HadroAcademyConfig::kTimeout});
             auto loading = api.getCourses();
             (void)co_await std::move(loading);
         }},
        {"standard",
         [](QString base) -> QCoro::Task<void> {
             const ZeltoStandardApi api(base);
             auto loading = api.load();
             (void)co_await std::move(loading);
         }},
        {"calling",
         [](QString) -> QCoro::Task<void> {
             CallingApiClient client;
             CxCallApi cx(client);
             auto asking = cx.eligibility();
             (void)co_await std::move(asking);
         }},
        {"resource",
         [](QString base) -> QCoro::Task<void> {
             ApiConfig settings;
             settings.baseUrl = base;
             ResourceHttpClient client(settings);
             auto reading = client.getBody(QStringLiteral("/api/v1/qova-contacts"), {});
             (void)co_await std::move(reading);
         }},
        {"intelligence",
         [](QString base) -> QCoro::Task<void> {
             const std::shared_ptr<MapsV3Http> http = MapsV3Http::network();
             MapsV3HttpRequest request;
             request.url = QUrl(base + QStringLiteral("/api/intelligence/snapshot"));
             auto reading = http->get(request);
             (void)co_await std::move(reading);
         }},
        {"media_image",
         [](QString base) -> QCoro::Task<void> {
             auto fetching = media_image_fetch::fetchBytes(base + QStringLiteral("/a.png"), QUrl(base));
             (void)co_await std::move(fetching);
         }},
    };
    for (auto _ : state) {
        double longestSeconds = 0;
        std::string failures;
        for (const Client& client : clients) {
            resetPeak();
            const double before = peakResidentMb();
            QElapsedTimer tick;
            qint64 longestGap = 0;
            QTimer beat;
            beat.setInterval(5);
            QObject::connect(&beat, &QTimer::timeout, [&] {
                longestGap = std::max(longestGap, tick.restart());
            });
            tick.start();
            beat.start();
            QElapsedTimer took;
            took.start();
            const std::string failure = QCoro::waitFor(ended([&] { return client.call(server.baseUrl()); }));
            const double seconds = took.nsecsElapsed() / 1e9;
            beat.stop();
            longestGap = std::max(longestGap, tick.elapsed());
            longestSeconds = std::max(longestSeconds, seconds);
            // The media image reports no image rather than a failure.
            if (failure.empty() && std::string(client.name) != "media_image") {
                state.SkipWithError((std::string(client.name) + ": an endless answer was taken").c_str());
                return;
            }
            failures += std::string(client.name) + ": " + failure + "; ";
            state.counters[std::string(client.name) + "_s"] = seconds;
            state.counters[std::string(client.name) + "_growth_mb"] = peakResidentMb() - before;
            state.counters[std::string(client.name) + "_longest_stall_ms"] = static_cast<double>(longestGap);
        }
        state.SetIterationTime(longestSeconds);
        state.SetLabel(failures);
    }
    appEnv() = saved;
}
BENCHMARK(EndlessAnswersOnOwnClients)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace own_client_bounds_bench
