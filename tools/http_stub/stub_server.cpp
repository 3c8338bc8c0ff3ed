// The stub server on cpp-httplib, with a socket layer of its own so that a scripted answer can break the
// connection and stop() never waits on an idle or delayed connection.
#include "http_stub/stub_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <httplib.h>
#include <boost/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Idle keep-alive connections are closed after this, as a real server's default does (nginx: 75 s).
constexpr auto kKeepAliveIdle = 75s;
constexpr auto kReadTimeout = 5s;
constexpr auto kWriteTimeout = 5s;
constexpr std::size_t kReceiveBufferSize = 16 * 1024;

// Ordering across all servers of the process.
std::atomic<std::uint64_t> g_sequence{0};

enum class RouteMatch { Exact, Prefix, Regex };

struct Route {
    QByteArray method;
    RouteMatch match = RouteMatch::Exact;
    QString path;
    QRegularExpression regex;
    StubServer::Handler handler;

    [[nodiscard]] bool matches(const RecordedRequest& request) const {
        if (method != "*" && method != request.method) {
            return false;
        }
        switch (match) {
            case RouteMatch::Exact:
                return request.path == path;
            case RouteMatch::Prefix:
                return request.path.startsWith(path);
            case RouteMatch::Regex:
                return regex.match(request.path).hasMatch();
        }
        return false;
    }
};

// What the handler decided for the connection it runs on; read by the stream when httplib writes.
struct ConnectionState {
    ResponseAction action = ResponseAction::Answer;
    // The request's headers before the server hid some of them from httplib (see hideFromHttplib).
    httplib::Headers originalHeaders;
    // The request being answered and its status, reported once httplib has written the answer.
    std::optional<std::pair<RecordedRequest, int>> answering;
    int socket = -1;
};

// Whether the client at the other end of `fd` has closed the connection (a program that ended).
bool peerHasClosed(int fd) {
    char byte = 0;
    const ssize_t peeked = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// The handler runs on the thread that serves the connection, inside httplib's process_request; this is
// how it reaches that connection's state.
thread_local ConnectionState* t_connection = nullptr;

bool isSyntheticHeader(const std::string& name) {
    // httplib adds these to every request it parses.
    static const std::array<std::string_view, 4> kSynthetic = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR",
                                                               "LOCAL_PORT"};
    return std::find(kSynthetic.begin(), kSynthetic.end(), name) != kSynthetic.end();
}

// Waits until `fd` is ready for `events` or `timeout` passes; false at once when `stopEvent` (an eventfd
// that stays readable once raised) says the server stops.
bool waitFor(int fd, short events, std::chrono::milliseconds timeout, int stopEvent) {
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        std::array<pollfd, 2> entries = {pollfd{fd, events, 0}, pollfd{stopEvent, POLLIN, 0}};
        const int ready = ::poll(entries.data(), entries.size(), deadline.remainingTime());
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || entries[1].revents != 0) {
            return false;
        }
        return entries[0].revents != 0;
    }
}

void addressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(fd, raw, &length) : ::getsockname(fd, raw, &length)) != 0) {
        return;
    }
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text.data(), text.size());
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text.data(), text.size());
        port = ntohs(v6->sin6_port);
    }
    ip = text.data();
}

// httplib's Stream over one accepted socket. It is ours rather than httplib's so that waits stop with
// the server and so that writes obey the scripted action: nothing at all, or the header block only.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int fd, ConnectionState& connection, int stopEvent)
        : m_fd(fd), m_connection(connection), m_stopEvent(stopEvent), m_buffer(kReceiveBufferSize) {}

    // Whether another request starts on this connection before it has been idle for too long.
    [[nodiscard]] bool awaitRequest() const {
        return m_begin < m_end || waitFor(m_fd, POLLIN, kKeepAliveIdle, m_stopEvent);
    }

    void resetForRequest() { m_headerTail = 0; }

    bool is_readable() const override {
        return m_begin < m_end || waitFor(m_fd, POLLIN, kReadTimeout, m_stopEvent);
    }

    bool is_writable() const override { return waitFor(m_fd, POLLOUT, kWriteTimeout, m_stopEvent); }

    ssize_t read(char* ptr, size_t size) override {
        if (m_begin == m_end) {
            if (!waitFor(m_fd, POLLIN, kReadTimeout, m_stopEvent)) {
                return -1;
            }
            const ssize_t received = ::recv(m_fd, m_buffer.data(), m_buffer.size(), 0);
            if (received <= 0) {
                return received;
            }
            m_begin = 0;
            m_end = static_cast<std::size_t>(received);
        }
        const std::size_t count = std::min(size, m_end - m_begin);
        std::copy_n(m_buffer.data() + m_begin, count, ptr);
        m_begin += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        switch (m_connection.action) {
            case ResponseAction::Answer:
                return sendAll(ptr, size) ? static_cast<ssize_t>(size) : -1;
            case ResponseAction::DropConnection:
                return -1;
            case ResponseAction::CloseAfterHeaders:
                return writeHeaderBlockOnly(ptr, size);
        }
        return -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(m_fd, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(m_fd, false, ip, port);
    }
    socket_t socket() const override { return m_fd; }

private:
    // Passes bytes up to the blank line that ends the header block, then refuses the rest, whichever way
    // httplib splits its writes.
    ssize_t writeHeaderBlockOnly(const char* ptr, size_t size) {
        constexpr std::uint32_t kBlankLine = 0x0d0a0d0a;  // "\r\n\r\n"
        if (m_headerTail == kBlankLine) {
            return -1;
        }
        std::size_t allowed = size;
        for (std::size_t i = 0; i < size; ++i) {
            m_headerTail = (m_headerTail << 8) | static_cast<unsigned char>(ptr[i]);
            if (m_headerTail == kBlankLine) {
                allowed = i + 1;
                break;
            }
        }
        return sendAll(ptr, allowed) ? static_cast<ssize_t>(allowed) : -1;
    }

    bool sendAll(const char* ptr, std::size_t size) {
        std::size_t sent = 0;
        while (sent < size) {
            if (!waitFor(m_fd, POLLOUT, kWriteTimeout, m_stopEvent)) {
                return false;
            }
            const ssize_t n = ::send(m_fd, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                    continue;
                }
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    int m_fd;
    ConnectionState& m_connection;
    int m_stopEvent;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::uint32_t m_headerTail = 0;
};

// One thread per connection, started on demand: a test server sees a handful of connections, and a
// fixed pool would cost every test its threads while capping how many delayed requests can overlap.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override {
        const std::lock_guard lock(m_mutex);
        joinFinished();
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([task = std::move(task), done] {
            task();
            *done = true;
        });
        m_workers.push_back({std::move(thread), std::move(done)});
    }

    void shutdown() override {
        std::vector<Worker> workers;
        {
            const std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (auto& worker : workers) {
            worker.thread.join();
        }
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void joinFinished() {
        std::erase_if(m_workers, [](Worker& worker) {
            if (!*worker.done) {
                return false;
            }
            worker.thread.join();
            return true;
        });
    }

    std::mutex m_mutex;
    std::vector<Worker> m_workers;
};

QList<QPair<QString, QString>> parseQuery(const QByteArray& rawQuery) {
    QList<QPair<QString, QString>> items;
    for (const QByteArray& piece : rawQuery.split('&')) {
        if (piece.isEmpty()) {
            continue;
        }
        const qsizetype equals = piece.indexOf('=');
        const QByteArray key = equals < 0 ? piece : piece.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : piece.mid(equals + 1);
        items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return items;
}

QByteArray toBytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

RecordedRequest recordOf(const httplib::Request& request, const ConnectionState& connection) {
    RecordedRequest recorded;
    recorded.method = toBytes(request.method);
    const QByteArray target = toBytes(request.target);
    const qsizetype question = target.indexOf('?');
    recorded.rawPath = question < 0 ? target : target.left(question);
    recorded.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    recorded.path = QString::fromUtf8(QByteArray::fromPercentEncoding(recorded.rawPath));
    recorded.queryItems = parseQuery(recorded.rawQuery);
    for (const auto& [name, value] : connection.originalHeaders) {
        if (!isSyntheticHeader(name)) {
            recorded.headers.append({toBytes(name), toBytes(value)});
        }
    }
    recorded.body = toBytes(request.body);
    const QByteArray contentType = recorded.header("Content-Type");
    if (contentType.trimmed().toLower().startsWith("multipart/form-data")) {
        recorded.parts =
            loopback_detail::parseMultipart(recorded.body, loopback_detail::multipartBoundary(contentType));
    }
    recorded.sequence = ++g_sequence;
    return recorded;
}

ScriptedResponse notFound(const RecordedRequest& request) {
    boost::json::object body;
    body["error"] = "no route";
    body["method"] = request.method.toStdString();
    body["path"] = request.path.toStdString();
    return ScriptedResponse::jsonValue(404, boost::json::value(std::move(body)));
}

ScriptedResponse handlerFailed(const std::string& message) {
    boost::json::object body;
    body["error"] = "handler threw";
    body["message"] = message;
    return ScriptedResponse::jsonValue(500, boost::json::value(std::move(body)));
}

void writeInto(const ScriptedResponse& scripted, httplib::Response& response) {
    response.status = scripted.status;
    bool hasContentType = false;
    for (const auto& [name, value] : scripted.headers) {
        hasContentType = hasContentType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        response.headers.emplace(name.toStdString(), value.toStdString());
    }
    if (!hasContentType && !scripted.contentType.isEmpty()) {
        response.headers.emplace("Content-Type", scripted.contentType.toStdString());
    }
    response.body = scripted.body.toStdString();
    if (scripted.action == ResponseAction::CloseAfterHeaders && response.body.empty()) {
        response.body = "{\"promised\":\"but never sent\"}";
    }
}

// Both shapes a listening address takes in a URL.
QString urlHost(const std::string& host) {
    return host.find(':') == std::string::npos ? QString::fromStdString(host)
                                               : QStringLiteral("[%1]").arg(QString::fromStdString(host));
}

}  // namespace

struct StubServer::State {
    mutable std::mutex mutex;
    std::vector<Route> routes;
    Observer observer;
    AnswerObserver answerObserver;

    // Handlers run one at a time, so the state they share needs no lock of its own.
    std::mutex handlerMutex;

    std::atomic<bool> stopping{false};
    // Raised with `stopping`; socket waits poll it so that stop() never waits out a time-out.
    int stopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::mutex delayMutex;
    std::condition_variable delayInterrupted;

    std::thread listenThread;
    std::shared_ptr<std::atomic<bool>> listenFinished;
    std::string host = "127.0.0.1";
    quint16 port = 0;

    State() {
        if (stopEvent < 0) {
            throw std::runtime_error("stub server: eventfd failed");
        }
    }
    ~State() { ::close(stopEvent); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void addRoute(Route route) {
        const std::lock_guard lock(mutex);
        routes.push_back(std::move(route));
    }

    [[nodiscard]] Handler handlerFor(const RecordedRequest& request) const {
        const std::lock_guard lock(mutex);
        for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
            if (it->matches(request)) {
                return it->handler;
            }
        }
        return {};
    }

    void observe(const RecordedRequest& request) const {
        Observer current;
        {
            const std::lock_guard lock(mutex);
            current = observer;
        }
        if (current) {
            current(request);
        }
    }

    void observeAnswer(const RecordedRequest& request, int status) const {
        AnswerObserver current;
        {
            const std::lock_guard lock(mutex);
            current = answerObserver;
        }
        if (current) {
            current(request, status);
        }
    }

    // False when the server began stopping before `wait` was over.
    [[nodiscard]] bool sleep(std::chrono::milliseconds wait) {
        std::unique_lock lock(delayMutex);
        return !delayInterrupted.wait_for(lock, wait, [this] { return stopping.load(); });
    }

    // Waits while `held` reads true; false when the server began stopping first.
    [[nodiscard]] bool holdWhile(const std::atomic<bool>& held) {
        while (held.load()) {
            if (!sleep(10ms)) {
                return false;
            }
        }
        return true;
    }

    void raiseStop() {
        {
            const std::lock_guard lock(delayMutex);
            stopping = true;
        }
        delayInterrupted.notify_all();
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stopEvent, &one, sizeof(one));
    }

    void clearStop() {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto drained = ::read(stopEvent, &count, sizeof(count));
        stopping = false;
    }

    [[nodiscard]] ScriptedResponse answer(const RecordedRequest& request) {
        const Handler handler = handlerFor(request);
        if (!handler) {
            return notFound(request);
        }
        const std::lock_guard lock(handlerMutex);
        try {
            return handler(request);
        } catch (const std::exception& error) {
            return handlerFailed(error.what());
        } catch (...) {
            return handlerFailed("unknown exception");
        }
    }
};

class StubServer::Backend final : public httplib::Server {
public:
    explicit Backend(State& state) : m_state(state) {
        // httplib takes ownership of the queue it gets from here.
        new_task_queue = [] { return new ThreadPerConnection(); };
        // A blocking accept, which httplib's stop() ends by shutting the socket down, rather than a
        // 10 ms polling loop that every stop() would wait out.
        set_idle_interval(0, 0);
        set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(kKeepAliveIdle).count());
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        };
        const std::string any = ".*";
        Get(any, handler);
        Post(any, handler);
        Put(any, handler);
        Patch(any, handler);
        Delete(any, handler);
        Options(any, handler);
    }

private:
    // Replaces httplib's own connection loop (same shape: requests until close, idle time-out or stop)
    // so that the connection runs on ConnectionStream.
    bool process_and_close_socket(socket_t sock) override {
        // Headers and body leave in separate writes; without this, Nagle's algorithm and the client's
        // delayed acknowledgement hold the body back by tens of milliseconds.
        const int noDelay = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
        ConnectionState connection;
        connection.socket = sock;
        t_connection = &connection;
        ConnectionStream stream(sock, connection, m_state.stopEvent);
        const std::function<void(httplib::Request&)> setup = [&connection](httplib::Request& request) {
            hideFromHttplib(request, connection);
        };
        bool ok = true;
        while (stream.awaitRequest()) {
            connection.action = ResponseAction::Answer;
            stream.resetForRequest();
            bool closed = false;
            ok = process_request(stream, false, closed, setup);
            if (connection.answering) {
                if (ok) {
                    m_state.observeAnswer(connection.answering->first, connection.answering->second);
                }
                connection.answering.reset();
            }
            if (!ok || closed || connection.action != ResponseAction::Answer) {
                break;
            }
        }
        t_connection = nullptr;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    // httplib would otherwise swallow a multipart or form body into its own structures (leaving
    // Request::body empty), compress answers the client accepts compressed, and cut answers to a Range
    // header. The stub server keeps bodies as sent and answers exactly what its route gave.
    static void hideFromHttplib(httplib::Request& request, ConnectionState& connection) {
        connection.originalHeaders = request.headers;
        request.headers.erase("Content-Type");
        request.headers.erase("Accept-Encoding");
        request.ranges.clear();
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        ConnectionState* connection = t_connection;
        const RecordedRequest recorded = recordOf(request, *connection);
        m_state.observe(recorded);
        ScriptedResponse scripted = m_state.answer(recorded);
        // A client that went away while its answer was held back gets none, and none is reported.
        const bool heldBack = scripted.delay > 0ms || scripted.heldWhile;
        if ((scripted.delay > 0ms && !m_state.sleep(scripted.delay)) ||
            (scripted.heldWhile && !m_state.holdWhile(*scripted.heldWhile)) ||
            (heldBack && peerHasClosed(connection->socket))) {
            connection->action = ResponseAction::DropConnection;
            return;
        }
        connection->action = scripted.action;
        writeInto(scripted, response);
        if (scripted.action == ResponseAction::Answer) {
            connection->answering.emplace(recorded, scripted.status);
        }
    }

    State& m_state;
};

StubServer::StubServer() : m_state(std::make_unique<State>()) {}

StubServer::~StubServer() {
    stop();
}

bool StubServer::isLoopbackHost(std::string_view host) {
    const QString name = QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size()));
    return name == QLatin1String("127.0.0.1") || name == QLatin1String("::1") ||
           name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

void StubServer::start(quint16 port, std::string_view host) {
    if (m_backend) {
        return;
    }
    if (!isLoopbackHost(host)) {
        throw std::invalid_argument("stub server: refusing to listen on " + std::string(host) +
                                    ": only 127.0.0.1, ::1 and localhost are allowed");
    }
    const std::string address = host == "::1" ? std::string("::1") : std::string("127.0.0.1");
    m_state->clearStop();
    auto backend = std::make_unique<Backend>(*m_state);
    const int bound =
        port == 0 ? backend->bind_to_any_port(address) : (backend->bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("stub server: cannot listen on " + address + ":" + std::to_string(port));
    }
    // The socket listens from here on: connections queue in the kernel until the accept loop runs.
    m_state->listenFinished = std::make_shared<std::atomic<bool>>(false);
    m_state->listenThread = std::thread([server = backend.get(), finished = m_state->listenFinished] {
        server->listen_after_bind();
        *finished = true;
    });
    m_backend = std::move(backend);
    m_state->host = address;
    m_state->port = static_cast<quint16>(bound);
}

void StubServer::stop() {
    if (!m_backend) {
        return;
    }
    m_state->raiseStop();
    // httplib ignores a stop() that comes before its accept loop runs.
    while (!m_backend->is_running() && !*m_state->listenFinished) {
        std::this_thread::sleep_for(50us);
    }
    m_backend->stop();
    if (m_state->listenThread.joinable()) {
        m_state->listenThread.join();
    }
    m_backend.reset();
}

bool StubServer::isRunning() const {
    return m_backend != nullptr;
}

quint16 StubServer::port() const {
    return m_state->port;
}

QString StubServer::baseUrl() const {
    return QStringLiteral("http://%1:%2").arg(urlHost(m_state->host)).arg(m_state->port);
}

void StubServer::on(QByteArray method, QString path, Handler handler) {
    m_state->addRoute({std::move(method), RouteMatch::Exact, std::move(path), {}, std::move(handler)});
}

void StubServer::onPrefix(QByteArray method, QString prefix, Handler handler) {
    m_state->addRoute({std::move(method), RouteMatch::Prefix, std::move(prefix), {}, std::move(handler)});
}

void StubServer::onRegex(QByteArray method, const QString& pattern, Handler handler) {
    QRegularExpression regex(QRegularExpression::anchoredPattern(pattern));
    if (!regex.isValid()) {
        throw std::invalid_argument("stub server: invalid route pattern " + pattern.toStdString());
    }
    m_state->addRoute({std::move(method), RouteMatch::Regex, pattern, std::move(regex), std::move(handler)});
}

void StubServer::clearRoutes() {
    const std::lock_guard lock(m_state->mutex);
    m_state->routes.clear();
}

void StubServer::setObserver(Observer observer) {
    const std::lock_guard lock(m_state->mutex);
    m_state->observer = std::move(observer);
}

void StubServer::setAnswerObserver(AnswerObserver observer) {
    const std::lock_guard lock(m_state->mutex);
    m_state->answerObserver = std::move(observer);
}
