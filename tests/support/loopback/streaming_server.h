// A loopback HTTP server whose answers stream: an endless chunked body, a body that trickles in byte by
// byte, or a head that promises more than is ever sent. The scripted back end answers whole bodies only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

// Every request, whatever its path, gets the one answer of the chosen kind. Runs in its own threads;
// stop() (or the destructor) breaks every connection and joins them.
class StreamingServer {
public:
    enum class Kind {
        // 200, chunked, 64 KiB chunks of `filler` for as long as the client reads.
        Endless,
        // 200 with a Content-Length of the whole `filler`, sent one byte every `pause`.
        Trickle,
        // 200 announcing `announcedLength` bytes, then `filler` once, then silence until stopped.
        Announced,
    };

    struct Script {
        Kind kind = Kind::Endless;
        QByteArray filler = QByteArray(" ");
        std::chrono::milliseconds pause{50};
        qint64 announcedLength = 0;
    };

    explicit StreamingServer(Script script);
    ~StreamingServer();
    StreamingServer(const StreamingServer&) = delete;
    StreamingServer& operator=(const StreamingServer&) = delete;

    // Listens on 127.0.0.1 on a free port; throws std::runtime_error when it cannot.
    void start();
    void stop();

    // "http://127.0.0.1:PORT"
    [[nodiscard]] QString baseUrl() const;
    // Requests whose head was read.
    [[nodiscard]] int requestCount() const;
    // Body bytes written to clients so far.
    [[nodiscard]] qint64 bytesSent() const;
    // Connections whose answer ended before the server stopped: all of it sent, or the client gone (the
    // only end of an endless one).
    [[nodiscard]] int answersEnded() const;
    // The heads of the requests (request line and headers), in arrival order.
    [[nodiscard]] QList<QByteArray> heads() const;

    // The threads' shared state (public so that the connection threads' helpers can name it).
    struct State;

private:
    std::shared_ptr<State> m_state;
};
