// The network side of the third-generation map's HTTP seam (Qt Network).
#include "networks/maps_v3/maps_v3_http.h"

#include "networks/bounded_reply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// Holds one manager across requests, so a later request to the same host can reuse a connection
// that is still open.
class NetworkMapsV3Http final : public MapsV3Http {
public:
    // The request is taken by value so that it lives in the coroutine frame: its cancel token is
    // read again after the wait, when the caller's own object may be gone.
    QCoro::Task<MapsV3HttpAnswer> get(MapsV3HttpRequest request) override {
        // A token cancelled beforehand ends here, before a manager is made or anything is sent.
        if (request.cancel && request.cancel->isCancelled()) {
            throw MapsV3HttpCancelled(request.cancel->reason(), request.url.path());
        }
        if (!m_manager) {
            m_manager = std::make_unique<QNetworkAccessManager>();
        }
        QNetworkRequest wire(request.url);
        wire.setRawHeader("Accept", request.accept);
        // Qt restarts this limit whenever bytes move, so a slow but steady answer passes it; the
        // total time-out below bounds the whole exchange.
        wire.setTransferTimeout(static_cast<int>(request.receiveTimeout.count()));
        // Setting a raw header replaces its earlier value, so a caller's "Accept" wins over the
        // one above, while the JSON content type set further down wins over a caller's.
        for (const auto& [name, value] : request.headers) {
            wire.setRawHeader(name, value);
        }
        if (!request.followRedirects) {
            wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        }
        QNetworkReply* reply = nullptr;
        if (request.jsonBody) {
            wire.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            reply = m_manager->post(wire, *request.jsonBody);
        } else {
            reply = m_manager->get(wire);
        }
        const transport_wire::ReplyRelease release(reply);
        // Becomes null once the reply is destroyed, so the callbacks and the error text below can
        // test it first.
        const QPointer<QNetworkReply> guarded(reply);
        if (request.progress) {
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                             [progress = request.progress](qint64 received, qint64 total) { progress(received, total); });
        }
        // The connection to a new host is given `connectTimeout` from the moment its socket starts
        // connecting to the moment it is set up (its secure handshake done, or the request on the wire);
        // a request sent over a connection already open, or waiting for one, starts no such clock.
        bool connectTimedOut = false;
        QTimer connecting;
        connecting.setSingleShot(true);
        connecting.setInterval(request.connectTimeout);
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &connecting, qOverload<>(&QTimer::start));
        QObject::connect(reply, &QNetworkReply::encrypted, &connecting, &QTimer::stop);
        QObject::connect(reply, &QNetworkReply::requestSent, &connecting, &QTimer::stop);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &connecting, &QTimer::stop);
        // The flag is set before the abort because aborting makes the reply finish at once, and
        // the code after the wait must already find it set.
        QObject::connect(&connecting, &QTimer::timeout, reply, [guarded, &connectTimedOut] {
            connectTimedOut = true;
            if (guarded) {
                guarded->abort();
            }
        });
        CancelHandle::Subscription subscription;
        if (request.cancel) {
            subscription = request.cancel->handle().subscribe([guarded] {
                if (guarded) {
                    guarded->abort();
                }
            });
        }
        bounded_reply::Bounds bounds;
        bounds.maxBytes = request.maxBytes;
        bounds.timeout = request.totalTimeout;
        bounds.start = request.jsonBody ? transport_wire::BodyStart::fromEventLoop : transport_wire::BodyStart::atOnce;
        auto finishing = bounded_reply::finish(reply, bounds);
        const bounded_reply::Ending ending = co_await std::move(finishing);
        subscription.reset();
        connecting.stop();
        // Cancellation and the connection time-out both end in an abort, which looks like any
        // other failed reply, so they are told apart before the ending is examined. The token
        // comes first: if both happened, the caller gets the cancellation.
        if (request.cancel && request.cancel->isCancelled()) {
            throw MapsV3HttpCancelled(request.cancel->reason(), request.url.path());
        }
        if (connectTimedOut) {
            throw MapsV3HttpFailure("connection_timeout");
        }
        switch (ending.kind) {
            case bounded_reply::Ending::Kind::tooLarge:
                throw MapsV3HttpFailure("response_too_large");
            case bounded_reply::Ending::Kind::timedOut:
                throw MapsV3HttpFailure("request_timeout");
            case bounded_reply::Ending::Kind::gone:
                throw MapsV3HttpFailure("Request aborted");
            case bounded_reply::Ending::Kind::failed:
                // Qt reports HTTP error statuses as failures too. Status 0 means no answer came
                // and throws; a 404 has a status, so it leaves the switch and is returned with its
                // body.
                if (ending.status == 0) {
                    throw MapsV3HttpFailure(guarded ? guarded->errorString().toStdString() : "Request aborted");
                }
                break;
            case bounded_reply::Ending::Kind::answered:
                break;
        }
        co_return MapsV3HttpAnswer{ending.status, ending.body};
    }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

}  // namespace

// Each call makes a separate client with its own manager, so callers share connections only by
// sharing the returned pointer.
std::shared_ptr<MapsV3Http> MapsV3Http::network() {
    return std::make_shared<NetworkMapsV3Http>();
}
