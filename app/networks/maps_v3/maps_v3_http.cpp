// The network side of the third-generation map's HTTP seam (Qt Network).
#include "networks/maps_v3/maps_v3_http.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

class NetworkMapsV3Http final : public MapsV3Http {
public:
    QCoro::Task<MapsV3HttpAnswer> get(MapsV3HttpRequest request) override {
        if (request.cancel && request.cancel->isCancelled()) {
            throw MapsV3HttpCancelled(request.cancel->reason(), request.url.path());
        }
        if (!m_manager) {
            m_manager = std::make_unique<QNetworkAccessManager>();
        }
        QNetworkRequest wire(request.url);
        wire.setRawHeader("Accept", request.accept);
        wire.setTransferTimeout(static_cast<int>(request.receiveTimeout.count()));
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
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
        bool tooLarge = false;
        const qint64 maxBytes = request.maxBytes;
        QPointer<QNetworkReply> guarded(reply);
        const auto overCap = [guarded, maxBytes, &tooLarge](qint64 received) {
            if (guarded && received > maxBytes && !tooLarge) {
                tooLarge = true;
                guarded->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [guarded, overCap] {
            if (guarded) {
                const QVariant length = guarded->header(QNetworkRequest::ContentLengthHeader);
                if (length.isValid()) {
                    overCap(length.toLongLong());
                }
            }
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [overCap, progress = request.progress, &tooLarge](qint64 received, qint64 total) {
                             overCap(received);
                             if (progress && !tooLarge) {
                                 progress(received, total);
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
        co_await qCoro(reply).waitForFinished();
        subscription.reset();
        if (request.cancel && request.cancel->isCancelled()) {
            throw MapsV3HttpCancelled(request.cancel->reason(), request.url.path());
        }
        if (tooLarge) {
            throw MapsV3HttpFailure("response_too_large");
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            throw MapsV3HttpFailure(reply->errorString().toStdString());
        }
        co_return MapsV3HttpAnswer{status.toInt(), reply->readAll()};
    }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

}  // namespace

std::shared_ptr<MapsV3Http> MapsV3Http::network() {
    return std::make_shared<NetworkMapsV3Http>();
}
