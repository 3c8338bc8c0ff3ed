// Streamed HTTP transfers of files: a HEAD for the name, a GET whose body arrives chunk by chunk, each with
// a bound on the wait for the response head, an idle bound between chunks and a cancel token that aborts
// the request on the wire.
#pragma once

#include "utils/cancel_handle.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;
class QUrl;

namespace file_transfer {

// What the response head said.
struct ResponseHead {
    int status = 0;
    // The declared length when present and at least 1.
    std::optional<qint64> contentLength;
    QString contentDisposition;
    std::optional<QString> requestId;
};

struct Limits {
    // The wait for the response head; its time-out fails with "request_timeout" and `headTimeoutMessage`.
    std::chrono::milliseconds headTimeout{30'000};
    QString headTimeoutMessage;
    // The longest wait for the first chunk after the head and between two chunks.
    std::chrono::milliseconds idleTimeout{45'000};
    QString idleCode = QStringLiteral("download_timeout");
    QString idleMessage;
};

struct Callbacks {
    // Called once with the head, before any chunk; throwing stops the transfer (a status check).
    std::function<void(const ResponseHead&)> onHead;
    // Called for every chunk in arrival order; throwing stops the transfer (a size cap, a failed write).
    std::function<void(const QByteArray&)> onChunk;
};

// Addresses taken from a payload are fetched only over https or from this computer. Throws
// common::FormatError for an address that does not parse and TransportFailure (InvalidAddress or
// InsecureDestination) for one that may not be fetched; nothing is sent then.
void checkFetchable(const QUrl& url);

// GET through `network`. Failures: an address checkFetchable refuses (its TransportFailure mapped as below); a head time-out as Limits says; a client failure before the head as
// network_utils::mapGuardedFailure maps it ("secure_connection_failed", "offline",
// "connection_interrupted"); an idle time-out with Limits' code and message; a client failure after the
// head as TransportFailure; a cancelled token as ZeltoNetworkException "request_cancelled" (isCancellation());
// whatever a callback threw as it is. The request is aborted on the wire in every failing case.
[[nodiscard]] QCoro::Task<void> streamGet(QNetworkAccessManager& network, QNetworkRequest request, Limits limits,
                                          Callbacks callbacks, std::shared_ptr<CancelHandle> cancel = {});

// HEAD through `network`: the head of any status, failing as streamGet fails before its head.
[[nodiscard]] QCoro::Task<ResponseHead> head(QNetworkAccessManager& network, QNetworkRequest request,
                                             Limits limits, std::shared_ptr<CancelHandle> cancel = {});

}  // namespace file_transfer
