// The transport's bounds for clients with an HTTP client of their own.
#include "networks/bounded_reply.h"

#include "utils/clock.h"

#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace bounded_reply {

QCoro::Task<Ending> finish(QNetworkReply* reply, Bounds bounds) {
    const QPointer<QNetworkReply> guarded(reply);
    const std::shared_ptr<const transport_wire::BodyIntake> intake =
        transport_wire::takeBody(reply, bounds.maxBytes, bounds.start);
    const auto timedOut = std::make_shared<bool>(false);
    const auto expire = [guarded, timedOut] {
        if (guarded && !guarded->isFinished()) {
            *timedOut = true;
            guarded->abort();
        }
    };
    const auto bound = std::make_shared<TimerHandle>(
        appClock().singleShot(bounds.headTimeout.value_or(bounds.timeout), expire));
    if (bounds.headTimeout) {
        // The head is in: the body has a bound of its own, from now.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                         [bound, expire, timeout = bounds.timeout, restarted = false]() mutable {
                             if (!restarted) {
                                 restarted = true;
                                 *bound = appClock().singleShot(timeout, expire);
                             }
                         });
    }
    {
        transport_wire::ReplyFinished finished(reply);
        co_await finished;
    }
    bound->cancel();
    Ending ending;
    if (intake->tooLarge) {
        ending.kind = Ending::Kind::tooLarge;
        co_return ending;
    }
    if (*timedOut) {
        ending.kind = Ending::Kind::timedOut;
        co_return ending;
    }
    if (guarded.isNull()) {
        ending.kind = Ending::Kind::gone;
        co_return ending;
    }
    ending.error = guarded->error();
    ending.status = guarded->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    ending.body = intake->body + guarded->readAll();
    // Any status of the server's is an answer (Qt names a 400 a protocol error); no status, or a body
    // broken off on the wire, is a failure.
    const QNetworkReply::NetworkError error = ending.error;
    const bool wireError = error != QNetworkReply::NoError &&
                           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure);
    ending.kind = ending.status == 0 || wireError ? Ending::Kind::failed : Ending::Kind::answered;
    co_return ending;
}

}  // namespace bounded_reply
