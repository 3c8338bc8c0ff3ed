// Images of the media pages by address: https or the back end's own origin, no credentials, 25 MB.
#include "networks/social/media_image_fetch.h"

#include "networks/configs.h"
#include "networks/files/file_transfer.h"
#include "networks/guarded_network_future.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace media_image_fetch {

namespace {

Q_LOGGING_CATEGORY(lcMediaFetch, "zelto.media.fetch")

struct RefusedImage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QCoro::Task<QByteArray> download(QUrl url) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "image/*");
    // A redirect may not leave for a less safe scheme; each hop is still bounded by the size cap.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    file_transfer::Limits limits;
    limits.headTimeout = network_utils::kGuardedTimeout;
    limits.headTimeoutMessage = network_utils::defaultTimeoutMessage();
    limits.idleTimeout = network_utils::kGuardedTimeout;
    const auto buffer = std::make_shared<QByteArray>();
    file_transfer::Callbacks callbacks;
    callbacks.onHead = [](const file_transfer::ResponseHead& head) {
        if (head.status != 200) {
            throw RefusedImage("status " + std::to_string(head.status));
        }
        if (head.contentLength && *head.contentLength > kMaxImageBytes) {
            throw RefusedImage("declared length over the cap");
        }
    };
    callbacks.onChunk = [buffer](const QByteArray& bytes) {
        if (buffer->size() + bytes.size() > kMaxImageBytes) {
            throw RefusedImage("body over the cap");
        }
        buffer->append(bytes);
    };
    // The manager lives in this frame until the transfer has ended, also after the caller's time-out,
    // and goes from the event loop: a transfer cut off at the cap ends inside its reply's own signal.
    const std::unique_ptr<QNetworkAccessManager, void (*)(QNetworkAccessManager*)> network(
        new QNetworkAccessManager, [](QNetworkAccessManager* manager) { manager->deleteLater(); });
    QCoro::Task<void> transfer = file_transfer::streamGet(*network, request, limits, callbacks);
    co_await std::move(transfer);
    co_return std::move(*buffer);
}

}  // namespace

bool isFetchable(const QUrl& url, const QUrl& backendOrigin) {
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    if (scheme != QLatin1String("http") || !backendOrigin.isValid()) {
        return false;
    }
    const auto port = [](const QUrl& u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); };
    return backendOrigin.scheme().toLower() == scheme &&
           backendOrigin.host().compare(url.host(), Qt::CaseInsensitive) == 0 && port(backendOrigin) == port(url);
}

QCoro::Task<std::optional<QByteArray>> fetchBytes(QString url) {
    return fetchBytes(std::move(url), QUrl(configs::DOMAIN_URL()));
}

QCoro::Task<std::optional<QByteArray>> fetchBytes(QString url, QUrl backendOrigin) {
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!isFetchable(address, backendOrigin)) {
        qCInfo(lcMediaFetch) << "refused an image address that is neither https nor the back end's";
        co_return std::nullopt;
    }
    try {
        QCoro::Task<QByteArray> bounded = network_utils::withZeltoTimeout(download(address));
        QByteArray bytes = co_await std::move(bounded);
        co_return std::optional<QByteArray>(std::move(bytes));
    } catch (const std::exception& error) {
        qCInfo(lcMediaFetch) << "image fetch failed:" << error.what();
    }
    co_return std::nullopt;
}

}  // namespace media_image_fetch
