// The bounds of the transport for clients that send with an HTTP client of their own: the answer's body
// taken as it arrives and cut at a cap (the transport's intake, 8 MiB unless said otherwise), and the whole
// exchange cut at a time bound on the application clock. Each client turns the ending into its own error.
#pragma once

#include "networks/rest_transport.h"
#include "networks/transport_wire.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkReply>

#include <chrono>
#include <functional>
#include <optional>

namespace bounded_reply {

struct Bounds {
    qint64 maxBytes = kDefaultMaxResponseBytes;
    // The whole exchange: from the send to the last byte of the body…
    std::chrono::milliseconds timeout{RestTransport::kRequestTimeout};
    // …or, when given, the wait for the answer's head, and then `timeout` from the head to the last byte.
    std::optional<std::chrono::milliseconds> headTimeout;
    // A request that sends a body reaches Qt's HTTP thread only from the event loop.
    transport_wire::BodyStart start = transport_wire::BodyStart::atOnce;
};

struct Ending {
    enum class Kind {
        // The answer arrived whole (of any status).
        answered,
        // No whole answer within the bound; the reply was aborted.
        timedOut,
        // The body went over the cap (by its announced length or by what arrived); the reply was aborted.
        tooLarge,
        // The reply went before it finished (its client was disposed).
        gone,
        // The request failed on the wire: no answer, or a body broken off (`status` tells which).
        failed,
    };
    Kind kind = Kind::failed;
    // The answer's status, 0 when none arrived (also for `tooLarge`, when the cap was passed before the head).
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Waits for `reply` (which the caller owns and must not delete before this returns) within `bounds`.
// Call it at once after sending, before returning to the event loop: the cap must be on the reply
// before its body arrives.
[[nodiscard]] QCoro::Task<Ending> finish(QNetworkReply* reply, Bounds bounds);

// The same for a client that answers through a callback: `done` runs once the reply has finished, as a
// connection of `context`'s (so not once `context` has gone or disconnected the reply from itself), and
// the reply deletes itself after. Call it at once after sending.
void watch(QNetworkReply* reply, Bounds bounds, QObject* context, std::function<void(const Ending&)> done);

}  // namespace bounded_reply
