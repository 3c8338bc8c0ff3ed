// The answer a stub route gives: status, body, headers, a delay, or a connection that breaks.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <atomic>
#include <chrono>
#include <memory>
#include <string_view>

namespace boost::json {
class value;
}

enum class ResponseAction {
    // A complete HTTP response.
    Answer,
    // The connection closes before any byte of the response: the client sees it closed before the
    // response header.
    DropConnection,
    // The status line and headers go out (with the Content-Length of the body), then the connection
    // closes: the client sees a response cut short. An empty body is replaced by a placeholder so that
    // bytes are always promised and never sent.
    CloseAfterHeaders,
};

// An aggregate, so tests can write ScriptedResponse{.status = 503, .body = "..."}.
struct ScriptedResponse {
    int status = 200;
    QByteArray body;
    // Sent as given, after the content type; several entries with one name send several headers.
    QList<QPair<QByteArray, QByteArray>> headers;
    // Sent as the Content-Type header unless empty or `headers` already holds one.
    QByteArray contentType = "application/json; charset=utf-8";
    // Waited before answering (or breaking the connection); stopping the server cuts it short.
    std::chrono::milliseconds delay{0};
    // After the delay, the answer waits for as long as this reads true (a test holds it, then lets it
    // go); stopping the server cuts the wait short.
    std::shared_ptr<const std::atomic<bool>> heldWhile;
    ResponseAction action = ResponseAction::Answer;

    [[nodiscard]] static ScriptedResponse json(int status, std::string_view jsonText);
    // Written with Boost.JSON's serializer: reals come out in its notation (2.5e5); pass text when the
    // exact spelling matters.
    [[nodiscard]] static ScriptedResponse jsonValue(int status, const boost::json::value& value);
    [[nodiscard]] static ScriptedResponse text(int status, QByteArray body,
                                               QByteArray contentType = "text/plain; charset=utf-8");
    [[nodiscard]] static ScriptedResponse dropConnection();
    [[nodiscard]] static ScriptedResponse closeAfterHeaders(int status = 200, QByteArray promisedBody = {});

    [[nodiscard]] ScriptedResponse withHeader(QByteArray name, QByteArray value) const;
    [[nodiscard]] ScriptedResponse withDelay(std::chrono::milliseconds wait) const;
    [[nodiscard]] ScriptedResponse withHold(std::shared_ptr<const std::atomic<bool>> held) const;
};
