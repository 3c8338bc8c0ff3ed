// The loopback back end: an HTTP server on 127.0.0.1 in its own thread that stands in for the maker's
// REST back end in client tests, with routes scripted per test and every request recorded.
#pragma once

#include "http_stub/stub_server.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

class QUrl;

// Routes, handlers and delays behave as StubServer's (the route registered last wins, so a test can
// override what its fixture set up); a request no route takes is answered 404 and recorded like any
// other. Handlers must not touch Qt objects of the test's thread.
// Broken connections and Qt: QNetworkAccessManager may itself re-send, once and silently, a GET whose
// connection closed before the response header (not a POST), so a DropConnection answer can be
// recorded twice for one client call and a sequence {drop, answer} can succeed inside Qt.
class LoopbackServer {
public:
    using Handler = StubServer::Handler;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Listens on 127.0.0.1, on `port` or any free one when 0; returns once connections are accepted.
    // Throws std::runtime_error when the port cannot be bound. Starting again after stop() keeps the
    // routes and the recorded requests (a back end that comes back).
    void start(quint16 port = 0);
    // Closes the listening socket and every connection, interrupting delays; returns when all threads
    // are joined. Safe to call twice.
    void stop();
    [[nodiscard]] bool isRunning() const;

    [[nodiscard]] quint16 port() const;
    // "http://127.0.0.1:PORT"
    [[nodiscard]] QString baseUrl() const;
    // baseUrl() followed by `pathAndQuery` ("/api/x?a=1").
    [[nodiscard]] QUrl url(const QString& pathAndQuery) const;

    void on(QByteArray method, QString path, Handler handler);
    void onPrefix(QByteArray method, QString prefix, Handler handler);
    void onRegex(QByteArray method, const QString& pattern, Handler handler);
    void clearRoutes();

    // The same answer every time.
    void respond(QByteArray method, QString path, ScriptedResponse response);
    void respond(QByteArray method, QString path, int status, QByteArray body);
    void respondJson(QByteArray method, QString path, int status, std::string_view jsonText);
    // One answer per call, in order; the last one repeats. Throws std::invalid_argument when empty.
    void respondSequence(QByteArray method, QString path, QList<ScriptedResponse> responses);

    [[nodiscard]] QList<RecordedRequest> requests() const;
    // The recorded requests with that method ("*" for any) and decoded path.
    [[nodiscard]] QList<RecordedRequest> requestsTo(QByteArrayView method, QStringView path) const;
    [[nodiscard]] qsizetype requestCount() const;
    // The most recent request, or an empty one (no method) when none came.
    [[nodiscard]] RecordedRequest lastRequest() const;
    void clearRequests();
    // Runs the Qt event loop of the calling thread (where the client under test lives) until `count`
    // requests are recorded; false on time-out.
    [[nodiscard]] bool waitForRequests(qsizetype count,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    struct Records;

    // Declared first: the server's threads write into the records until it has stopped.
    std::unique_ptr<Records> m_records;
    StubServer m_server;
};
