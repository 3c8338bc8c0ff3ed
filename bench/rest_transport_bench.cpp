// REST transport overhead: 1,000 sequential and 1,000 concurrent GETs against a loopback server, beside a
// bare QNetworkAccessManager loop sending the same requests, in alternating pairs of rounds in one run.
// Each round's CPU time (every thread of this process: the caller's and Qt's network thread; the server
// runs in a child process of its own) and heap allocations (every thread) are taken, and the figures are
// the medians of the pairs' ratios. ZELTO_BENCH_REST_PAIRS sets the number of pairs (11 by default).
#include "transport_rig.h"

#include "networks/rest_transport.h"
#include "networks/session_access.h"
#include "utils/cancel_handle.h"
#include "platform/preference_store.h"
#include "networks/routing/routing_service.h"
#include "utils/dotenv.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QElapsedTimer>
#include <QPointer>

#include "bench_stats.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <csignal>
#include <ctime>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// ---- Heap allocations of this process --------------------------------------------------------------
// Qt's containers allocate with malloc and C++ objects with operator new (which calls malloc), so the
// count is taken at malloc, on every thread (Qt's network thread does part of each request's work), and
// only inside a measured region. The loopback server is another process. Sanitizer builds keep their
// own allocator.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc(std::size_t size) noexcept;
extern "C" void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
extern "C" void* __libc_realloc(void* pointer, std::size_t size) noexcept;

namespace {
std::atomic<bool> g_countAllocations{false};
std::atomic<std::uint64_t> g_allocations{0};

void countOne() {
    if (g_countAllocations.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
}
}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
    countOne();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    countOne();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size) noexcept {
    countOne();
    return __libc_realloc(pointer, size);
}

namespace {
void countAllocations(bool on) {
    g_countAllocations.store(on, std::memory_order_relaxed);
}
std::uint64_t allocationsSoFar() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace
#else
namespace {
void countAllocations(bool) {}
std::uint64_t allocationsSoFar() {
    return 0;
}
}  // namespace
#endif

namespace {

constexpr int kRequests = 1000;
const QByteArray kBody = R"({"status":true,"data":{"id":7,"name":"Marina Heights","price":250000.0}})";

// ---- A minimal keep-alive HTTP/1.1 server on 127.0.0.1, in a child process ----------------------------
// Answers every request with the same JSON body. Small on purpose, and out of this process, so that the
// CPU time read here is the client's alone. The child ends with this process (PR_SET_PDEATHSIG).
class LoopbackHttpServer : public bench_rig::ChildServer {
public:
    LoopbackHttpServer() : ChildServer(&serveForever) {}

private:
    // The child: one thread a connection, until this process is killed. Touches nothing of Qt.
    [[noreturn]] static void serveForever(int listener) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                                 std::to_string(kBody.size()) + "\r\nConnection: keep-alive\r\n\r\n";
        const std::string answer = head + std::string(kBody.constData(), static_cast<std::size_t>(kBody.size()));
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) {
                continue;
            }
            const int noDelay = 1;
            ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
            std::thread([connection, &answer] { serve(connection, answer); }).detach();
        }
    }

    static void serve(int connection, const std::string& answer) {
        std::string pending;
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
            if (received <= 0) {
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(received));
            // GETs without bodies: every blank line ends one request.
            std::size_t end = 0;
            while ((end = pending.find("\r\n\r\n")) != std::string::npos) {
                pending.erase(0, end + 4);
                if (::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) {
                    ::close(connection);
                    return;
                }
            }
        }
        ::close(connection);
    }
};

using bench_rig::TransportRig;

// The same request the transport sends: same URL shape and the same five headers.
QNetworkRequest bareRequest(const QString& baseUrl, int index) {
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/api/items?i=%1").arg(index)));
    request.setRawHeader("authorization", "Bearer bench-token-0123456789abcdef");
    request.setRawHeader("content-type", "application/json; charset=utf-8");
    request.setRawHeader("accept", "application/json; charset=utf-8");
    request.setRawHeader("language-code", "en");
    request.setRawHeader("cache-control", "no-cache");
    return request;
}

// Resumes once the reply has finished.
class Finished {
public:
    explicit Finished(QNetworkReply* reply) : m_reply(reply) {}
    [[nodiscard]] bool await_ready() const { return m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        QObject::connect(
            m_reply, &QNetworkReply::finished, m_reply, [awaiting] { awaiting.resume(); },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}

private:
    QNetworkReply* m_reply;
};

// Each task returns how many answers were not a 200 with the body (0 when all went well).
QCoro::Task<int> bareOne(QNetworkAccessManager* manager, QNetworkRequest request) {
    QNetworkReply* reply = manager->get(request);
    co_await Finished(reply);
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                    reply->readAll() == kBody;
    reply->deleteLater();
    co_return ok ? 0 : 1;
}

QCoro::Task<int> transportOne(RestTransport* transport, QString endpoint) {
    try {
        const HttpResponse response = co_await transport->buildHttpResponse(std::move(endpoint));
        co_return response.statusCode == 200 && response.body == kBody ? 0 : 1;
    } catch (...) {
        co_return 1;
    }
}

// The same GET carrying its caller's bound (the website generation's 130 s) and a cancel handle.
QCoro::Task<int> boundedOne(RestTransport* transport, QString endpoint) {
    try {
        RequestOptions options;
        options.bound = std::chrono::milliseconds(130'000);
        options.cancel = CancelHandle::create();
        const HttpResponse response = co_await transport->buildHttpResponse(std::move(endpoint), std::move(options));
        co_return response.statusCode == 200 && response.body == kBody ? 0 : 1;
    } catch (...) {
        co_return 1;
    }
}

QCoro::Task<int> boundedSequential(RestTransport* transport) {
    int failures = 0;
    for (int i = 0; i < kRequests; ++i) {
        failures += co_await boundedOne(transport, QStringLiteral("items?i=%1").arg(i));
    }
    co_return failures;
}

QCoro::Task<int> bareSequential(QNetworkAccessManager* manager, QString baseUrl) {
    int failures = 0;
    for (int i = 0; i < kRequests; ++i) {
        failures += co_await bareOne(manager, bareRequest(baseUrl, i));
    }
    co_return failures;
}

QCoro::Task<int> transportSequential(RestTransport* transport) {
    int failures = 0;
    for (int i = 0; i < kRequests; ++i) {
        failures += co_await transportOne(transport, QStringLiteral("items?i=%1").arg(i));
    }
    co_return failures;
}

QCoro::Task<int> awaitEvery(std::vector<QCoro::Task<int>> tasks) {
    int failures = 0;
    for (auto& task : tasks) {
        failures += co_await task;
    }
    co_return failures;
}

QCoro::Task<int> bareConcurrent(QNetworkAccessManager* manager, QString baseUrl) {
    std::vector<QCoro::Task<int>> tasks;
    tasks.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        tasks.push_back(bareOne(manager, bareRequest(baseUrl, i)));
    }
    co_return co_await awaitEvery(std::move(tasks));
}

QCoro::Task<int> transportConcurrent(RestTransport* transport) {
    std::vector<QCoro::Task<int>> tasks;
    tasks.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        // Distinct endpoints: identical GETs in flight would share one exchange and flatter the figure.
        tasks.push_back(transportOne(transport, QStringLiteral("items?i=%1").arg(i)));
    }
    co_return co_await awaitEvery(std::move(tasks));
}

LoopbackHttpServer& server() {
    static LoopbackHttpServer instance;
    return instance;
}

// What one round of 1,000 requests cost this process.
struct RoundCost {
    double cpuMs = 0;
    double wallMs = 0;
    double allocations = 0;
    int failures = 0;
};

double processCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class Round>
RoundCost runRound(Round round) {
    RoundCost cost;
    const std::uint64_t allocationsBefore = allocationsSoFar();
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    countAllocations(true);
    cost.failures = QCoro::waitFor(round());
    countAllocations(false);
    cost.wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    cost.cpuMs = processCpuMs() - cpuBefore;
    cost.allocations = static_cast<double>(allocationsSoFar() - allocationsBefore);
    return cost;
}

// bounded: the transport's GETs with a bound and a cancel handle ("app") against the same GETs without
// them ("bare"), both sequential.
enum class Traffic { sequential, concurrent, bounded };

// Pairs of rounds, the bare loop and the transport in alternating order, on one manager and one
// transport kept across rounds (as the program keeps its own).
void RestTransportAgainstBareLoop(benchmark::State& state, Traffic traffic) {
    const int pairs = bench_stats::positiveSetting("ZELTO_BENCH_REST_PAIRS", 11);
    const QString base = server().baseUrl();
    QNetworkAccessManager manager;
    TransportRig rig(base);
    const auto bareRound = [&] {
        switch (traffic) {
            case Traffic::sequential: return bareSequential(&manager, base);
            case Traffic::concurrent: return bareConcurrent(&manager, base);
            case Traffic::bounded: break;
        }
        return transportSequential(rig.transport.get());
    };
    const auto transportRound = [&] {
        switch (traffic) {
            case Traffic::sequential: return transportSequential(rig.transport.get());
            case Traffic::concurrent: return transportConcurrent(rig.transport.get());
            case Traffic::bounded: break;
        }
        return boundedSequential(rig.transport.get());
    };
    for (auto _ : state) {
        // One unmeasured pair opens the connections and warms both paths.
        (void)runRound(bareRound);
        (void)runRound(transportRound);
        std::vector<double> cpuRatios, allocationRatios, wallRatios, appCpu, bareCpu, appAllocations, bareAllocations;
        for (int pair = 0; pair < pairs; ++pair) {
            RoundCost bare, app;
            if (pair % 2 == 0) {
                bare = runRound(bareRound);
                app = runRound(transportRound);
            } else {
                app = runRound(transportRound);
                bare = runRound(bareRound);
            }
            if (bare.failures != 0 || app.failures != 0) {
                state.SkipWithError(("requests failed: " + std::to_string(bare.failures + app.failures)).c_str());
                return;
            }
            cpuRatios.push_back(app.cpuMs / bare.cpuMs);
            wallRatios.push_back(app.wallMs / bare.wallMs);
            appCpu.push_back(app.cpuMs);
            bareCpu.push_back(bare.cpuMs);
            appAllocations.push_back(app.allocations / kRequests);
            bareAllocations.push_back(bare.allocations / kRequests);
            if (bare.allocations > 0) {
                allocationRatios.push_back(app.allocations / bare.allocations);
            }
        }
        state.SetIterationTime(bench_stats::median(appCpu) / 1000.0);
        state.counters["pairs"] = pairs;
        state.counters["app_cpu_ms"] = bench_stats::median(appCpu);
        state.counters["bare_cpu_ms"] = bench_stats::median(bareCpu);
        state.counters["cpu_ratio"] = bench_stats::median(cpuRatios);
        state.counters["wall_ratio"] = bench_stats::median(wallRatios);
        if (!allocationRatios.empty()) {
            state.counters["app_allocs_per_get"] = bench_stats::median(appAllocations);
            state.counters["bare_allocs_per_get"] = bench_stats::median(bareAllocations);
            state.counters["alloc_ratio"] = bench_stats::median(allocationRatios);
        }
    }
}

// One iteration is the whole series of pairs; its time is the transport's median CPU per round.
BENCHMARK_CAPTURE(RestTransportAgainstBareLoop, sequential, Traffic::sequential)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(RestTransportAgainstBareLoop, concurrent, Traffic::concurrent)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// Here "app" is the transport with a bound and a cancel handle on each GET, "bare" the transport without.
BENCHMARK_CAPTURE(RestTransportAgainstBareLoop, bounded, Traffic::bounded)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
