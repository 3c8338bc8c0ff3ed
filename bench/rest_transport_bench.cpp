// REST transport overhead: 1,000 sequential and 1,000 concurrent GETs against a loopback server, beside a
// bare QNetworkAccessManager loop sending the same requests in the same run (time and heap allocations).
#include "networks/rest_transport.h"
#include "networks/session_access.h"
#include "platform/preference_store.h"
#include "networks/routing/routing_service.h"
#include "utils/dotenv.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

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

// ---- Heap allocations of the benchmarking thread -------------------------------------------------
// Qt's containers allocate with malloc and C++ objects with operator new (which calls malloc), so the
// count is taken at malloc. Only the thread that runs the benchmark counts, and only inside a measured
// region; the loopback server's threads and Qt's network thread are left out. Sanitizer builds keep
// their own allocator.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc(std::size_t size) noexcept;
extern "C" void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
extern "C" void* __libc_realloc(void* pointer, std::size_t size) noexcept;

namespace {
thread_local bool t_countAllocations = false;
thread_local std::uint64_t t_allocations = 0;
}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
    if (t_countAllocations) {
        ++t_allocations;
    }
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    if (t_countAllocations) {
        ++t_allocations;
    }
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size) noexcept {
    if (t_countAllocations) {
        ++t_allocations;
    }
    return __libc_realloc(pointer, size);
}

namespace {
constexpr bool kCountsAllocations = true;
void countAllocations(bool on) {
    t_countAllocations = on;
}
std::uint64_t allocationsSoFar() {
    return t_allocations;
}
}  // namespace
#else
namespace {
constexpr bool kCountsAllocations = false;
void countAllocations(bool) {}
std::uint64_t allocationsSoFar() {
    return 0;
}
}  // namespace
#endif

namespace {

constexpr int kRequests = 1000;
const QByteArray kBody = R"({"status":true,"data":{"id":7,"name":"Marina Heights","price":250000.0}})";

// ---- A minimal keep-alive HTTP/1.1 server on 127.0.0.1 -------------------------------------------
// Answers every request with the same JSON body. Small on purpose: the figure is the client's cost.
class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int reuse = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listener, 128) != 0) {
            throw std::runtime_error("bench server: cannot listen");
        }
        socklen_t length = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
            std::to_string(kBody.size()) + "\r\nConnection: keep-alive\r\n\r\n";
        m_answer = head + kBody.toStdString();
        m_acceptThread = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackHttpServer() {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_acceptThread.join();
        {
            const std::lock_guard lock(m_mutex);
            for (const int connection : m_connections) {
                ::shutdown(connection, SHUT_RDWR);
            }
        }
        for (auto& worker : m_workers) {
            worker.join();
        }
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    void acceptLoop() {
        while (!m_stopping) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0) {
                continue;
            }
            const int noDelay = 1;
            ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
            const std::lock_guard lock(m_mutex);
            m_connections.push_back(connection);
            m_workers.emplace_back([this, connection] { serve(connection); });
        }
    }

    void serve(int connection) const {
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
                if (::send(connection, m_answer.data(), m_answer.size(), MSG_NOSIGNAL) < 0) {
                    ::close(connection);
                    return;
                }
            }
        }
        ::close(connection);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::string m_answer;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::vector<int> m_connections;
    std::vector<std::thread> m_workers;
};

// ---- What the transport needs around it ----------------------------------------------------------

class BenchSession final : public SessionAccess {
public:
    [[nodiscard]] bool isLoggedIn() const override { return true; }
    [[nodiscard]] QString token() const override { return QStringLiteral("bench-token-0123456789abcdef"); }
    [[nodiscard]] QString languageCode() const override { return QStringLiteral("en"); }
    void clearBusyFlag() override {}
};

class BenchPreferences final : public platform::PreferenceStore {
public:
    [[nodiscard]] std::optional<platform::PreferenceValue> value(const QString& key) const override {
        const auto it = m_values.find(key);
        return it == m_values.end() ? std::nullopt : std::optional(it->second);
    }
    [[nodiscard]] QStringList keys() const override {
        QStringList names;
        for (const auto& entry : m_values) {
            names.append(entry.first);
        }
        return names;
    }
    [[nodiscard]] bool setValue(const QString& key, const platform::PreferenceValue& value) override {
        m_values[key] = value;
        return true;
    }
    [[nodiscard]] bool remove(const QString& key) override {
        m_values.erase(key);
        return true;
    }
    [[nodiscard]] bool clear() override {
        m_values.clear();
        return true;
    }
    [[nodiscard]] QString lastError() const override { return {}; }
    void reload() override {}

private:
    std::map<QString, platform::PreferenceValue> m_values;
};

// The transport on a routing service whose primary origin is the loopback server.
struct TransportRig {
    explicit TransportRig(const QString& baseUrl) : sessionOverride(session) {
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + baseUrl);
        routing = std::make_unique<ZeltoRoutingService>(preferences, environment, nullptr);
        transport = std::make_unique<RestTransport>(*routing);
    }

    BenchSession session;
    network_session::ScopedSessionOverride sessionOverride;
    BenchPreferences preferences;
    DotEnv environment;
    std::unique_ptr<ZeltoRoutingService> routing;
    std::unique_ptr<RestTransport> transport;
};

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

template <class Round>
void measure(benchmark::State& state, Round round) {
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocationsSoFar();
        countAllocations(true);
        const int failures = QCoro::waitFor(round());
        countAllocations(false);
        allocations += allocationsSoFar() - before;
        if (failures != 0) {
            state.SkipWithError(("requests failed: " + std::to_string(failures)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    state.counters["time_per_request"] =
        benchmark::Counter(static_cast<double>(kRequests) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (kCountsAllocations) {
        state.counters["allocs_per_request"] =
            static_cast<double>(allocations) /
            (static_cast<double>(kRequests) * static_cast<double>(state.iterations()));
    }
}

void RestBareSequentialGets(benchmark::State& state) {
    QNetworkAccessManager manager;
    const QString base = server().baseUrl();
    measure(state, [&] { return bareSequential(&manager, base); });
}

void RestTransportSequentialGets(benchmark::State& state) {
    TransportRig rig(server().baseUrl());
    measure(state, [&] { return transportSequential(rig.transport.get()); });
}

void RestBareConcurrentGets(benchmark::State& state) {
    QNetworkAccessManager manager;
    const QString base = server().baseUrl();
    measure(state, [&] { return bareConcurrent(&manager, base); });
}

void RestTransportConcurrentGets(benchmark::State& state) {
    TransportRig rig(server().baseUrl());
    measure(state, [&] { return transportConcurrent(rig.transport.get()); });
}

// One iteration is 1,000 requests; a few give a stable figure. Bare and transport alternate so that
// both see the same machine state.
BENCHMARK(RestBareSequentialGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(RestTransportSequentialGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(RestBareConcurrentGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(RestTransportConcurrentGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
