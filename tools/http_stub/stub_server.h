// A small HTTP server on this computer's loopback address (cpp-httplib in its own threads) that stands in
// for the maker's back end: routes answer parsed requests with scripted responses.
#pragma once

#include "http_stub/recorded_request.h"
#include "http_stub/scripted_response.h"

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

// Routes:
//  - `method` is matched exactly ("GET", "POST", ...); "*" matches any method. HEAD is its own method.
//  - on() matches the decoded path exactly, onPrefix() any path that starts with the prefix, onRegex()
//    a path the whole pattern matches (QRegularExpression syntax).
//  - The route registered last wins, so a later route can override an earlier one.
//  - A request no route takes is answered 404 with a small JSON body.
// Handlers run on the server's worker threads, one at a time per server, so the state they share needs
// no lock of its own; they must not touch Qt objects of other threads. A handler that throws answers
// 500 with the message. Delays and holds are waited outside the handler, so delayed requests overlap;
// stop() cuts them short and breaks their connections, and a client that closed its connection meanwhile
// gets no answer.
// Linux only (poll, eventfd).
class StubServer {
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;
    using Observer = std::function<void(const RecordedRequest&)>;
    using AnswerObserver = std::function<void(const RecordedRequest&, int status)>;

    StubServer();
    ~StubServer();
    StubServer(const StubServer&) = delete;
    StubServer& operator=(const StubServer&) = delete;

    // "127.0.0.1", "::1" and "localhost" (any letter case); the only hosts start() accepts.
    [[nodiscard]] static bool isLoopbackHost(std::string_view host);

    // Listens on `host` (a loopback name, "localhost" meaning 127.0.0.1), on `port` or any free one when
    // 0; returns once connections are accepted. Throws std::invalid_argument for any other host and
    // std::runtime_error when the port cannot be bound. Starting again after stop() keeps the routes.
    void start(quint16 port = 0, std::string_view host = "127.0.0.1");
    // Closes the listening socket and every connection, interrupting delays; returns when all threads
    // are joined. Safe to call twice.
    void stop();
    [[nodiscard]] bool isRunning() const;

    [[nodiscard]] quint16 port() const;
    // "http://127.0.0.1:PORT" (or "http://[::1]:PORT").
    [[nodiscard]] QString baseUrl() const;

    void on(QByteArray method, QString path, Handler handler);
    void onPrefix(QByteArray method, QString prefix, Handler handler);
    // Throws std::invalid_argument for a pattern that does not compile.
    void onRegex(QByteArray method, const QString& pattern, Handler handler);
    void clearRoutes();

    // Sees every request (matched or not) before it is answered, on the server's threads.
    void setObserver(Observer observer);
    // Sees every answer with its status once it was written (never a connection the route broke), on
    // the server's threads.
    void setAnswerObserver(AnswerObserver observer);

private:
    struct State;
    class Backend;

    std::unique_ptr<State> m_state;
    std::unique_ptr<Backend> m_backend;
};
