// The brochure downloader: two clients chosen by origin, HEAD for the name, ".part" then rename.
#include "services/maps/brochure_downloader.h"

#include "networks/files/file_transfer.h"
#include "networks/files/proxy_file_client.h"
#include "networks/guarded_network_future.h"
#include "networks/resource_api/api_client.h"
#include "networks/resource_api/api_config.h"
#include "networks/zelto_network_exception.h"
#include "services/maps/brochure_names.h"
#include "services/maps/file_save_share.h"
#include "utils/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

// The client that sends and the request prepared for it. The pointer does not own: the clients are
// members of the downloader, which therefore has to outlive a running transfer.
struct BrochureDownloader::Route {
    QNetworkAccessManager* network = nullptr;
    QNetworkRequest request;
};

namespace {

file_transfer::Limits brochureLimits() {
    file_transfer::Limits limits;
    // The wait for the response head covers connecting as well as receiving: 20,000 + 300,000 =
    // 320,000 ms. Once the body flows, the idle limit is the 300,000 ms alone.
    limits.headTimeout = BrochureDownloader::kConnectTimeout + BrochureDownloader::kReceiveTimeout;
    limits.headTimeoutMessage = network_utils::defaultTimeoutMessage();
    limits.idleTimeout = BrochureDownloader::kReceiveTimeout;
    limits.idleCode = QString(network_codes::kRequestTimeout);
    limits.idleMessage = network_utils::defaultTimeoutMessage();
    return limits;
}

// The ".part" file of one download: written chunk by chunk, removed unless it was renamed.
struct BrochurePartFile {
    QFile file;
    std::int64_t received = 0;
    // Stays -1, meaning unknown to the progress callback, unless the response head states a
    // length.
    std::int64_t total = -1;
    BrochureDownloader::Progress onProgress;

    void write(const QByteArray& chunk) {
        // A short write counts as a failure too. The counter moves only after the whole chunk was
        // accepted, so progress does not run ahead of the file.
        if (file.write(chunk) != chunk.size()) {
            throw file_save_share::FileSaveError(file.errorString().toStdString());
        }
        received += chunk.size();
        if (onProgress) {
            onProgress(received, total);
        }
    }
};

}  // namespace

BrochureDownloader& BrochureDownloader::instance() {
    static BrochureDownloader downloader;
    return downloader;
}

BrochureDownloader::BrochureDownloader() : BrochureDownloader(Options{}) {}

BrochureDownloader::BrochureDownloader(Options options) : m_options(std::move(options)) {
    // Options left empty get their defaults here, so the other methods call both functions without
    // testing them. The settings are read at each call, not captured at construction.
    if (!m_options.resourceApiConfig) {
        m_options.resourceApiConfig = [] { return ApiConfigStore::instance().config(); };
    }
    if (!m_options.targetFolder) {
        // The downloads folder, else the application documents folder.
        m_options.targetFolder = [] {
            return file_save_share::downloadDirectory().value_or(
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        };
    }
}

BrochureDownloader::~BrochureDownloader() = default;

bool BrochureDownloader::usesResourceApiClient(const QUrl& url) const {
    return brochure_names::usesResourceApiClient(QUrl(m_options.resourceApiConfig().baseUrl.trimmed()), url);
}

// Chooses the client by the address's origin. Each client is created on first use and then kept
// for later downloads; addresses outside the resource API get a plain request, without what the
// API's client puts into its own.
BrochureDownloader::Route BrochureDownloader::routeFor(const QUrl& url) {
    Route route;
    if (usesResourceApiClient(url)) {
        if (!m_resourceClient) {
            m_resourceClient = std::make_unique<ResourceHttpClient>(m_options.resourceApiConfig());
        }
        route.network = &m_resourceClient->network();
        route.request = m_resourceClient->requestFor(url);
    } else {
        if (!m_plainClient) {
            m_plainClient = std::make_unique<QNetworkAccessManager>();
        }
        route.network = m_plainClient.get();
        route.request = QNetworkRequest(url);
        // Redirects are followed, but not from https down to http.
        route.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                   QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    route.request.setRawHeader("Accept", "*/*");
    return route;
}

// The arguments are taken by value because the coroutine suspends: references to a caller's
// temporaries could dangle before the transfer ends.
QCoro::Task<QByteArray> BrochureDownloader::fetchBytes(QString url, Progress onProgress,
                                                       std::shared_ptr<CancelHandle> cancel) {
    // Strict parsing leaves a malformed address invalid instead of letting QUrl repair it, and the
    // check comes before a client is chosen.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    file_transfer::checkFetchable(address);
    const Route route = routeFor(address);
    struct Memory {
        QByteArray bytes;
        std::int64_t total = -1;
        Progress onProgress;
    };
    // Shared with both callbacks, so the buffer lives as long as whichever of them is held
    // longest.
    const auto memory = std::make_shared<Memory>();
    memory->onProgress = std::move(onProgress);
    file_transfer::Callbacks callbacks;
    callbacks.onHead = [memory](const file_transfer::ResponseHead& head) {
        ProxyFileClient::checkStatus(head);
        memory->total = head.contentLength.value_or(-1);
        // A declared length is tested against the cap before a byte is stored. With no length,
        // total is -1 and 0 is tested here, which leaves the limit to the check on each chunk.
        ProxyFileClient::checkFits(0, std::max<qint64>(memory->total, 0));
    };
    callbacks.onChunk = [memory](const QByteArray& chunk) {
        // Tested before appending, so the buffer itself does not grow past the cap.
        ProxyFileClient::checkFits(memory->bytes.size(), chunk.size());
        memory->bytes.append(chunk);
        if (memory->onProgress) {
            memory->onProgress(memory->bytes.size(), memory->total);
        }
    };
    QCoro::Task<void> transfer =
        file_transfer::streamGet(*route.network, route.request, brochureLimits(), callbacks, std::move(cancel));
    co_await std::move(transfer);
    // A successful status can still come with no body, which the viewer could not show.
    if (memory->bytes.isEmpty()) {
        throw std::runtime_error("Empty file received");
    }
    co_return std::move(memory->bytes);
}

QCoro::Task<BrochureDownloadResult> BrochureDownloader::download(QString url, QString fallbackName,
                                                                 std::shared_ptr<CancelHandle> cancel,
                                                                 Progress onProgress) {
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    file_transfer::checkFetchable(address);
    const Route route = routeFor(address);
    const QString folder = m_options.targetFolder();

    std::optional<QString> suggested;
    try {
        QCoro::Task<file_transfer::ResponseHead> asking =
            file_transfer::head(*route.network, route.request, brochureLimits(), cancel);
        const file_transfer::ResponseHead head = co_await std::move(asking);
        // A status such as 404 or 405 does not end the download here, since some servers do not
        // answer HEAD properly; the GET checks its own status.
        if (head.status < 500) {
            suggested = brochure_names::fromContentDisposition(head.contentDisposition);
        }
    } catch (...) {
        // Any failure of the HEAD means no suggested name.
    }
    // The catch above also swallows a cancellation during the HEAD. Asking the handle again ends
    // the download before a folder or file is created.
    if (cancel && cancel->isCancelled()) {
        throw ZeltoNetworkException::fromCode(QString(network_codes::kRequestCancelled), false);
    }
    // Server name and fallback both pass through the same cleaning. The fallback comes without its
    // extension: "Plan A" becomes "Plan A.pdf".
    const QString name = brochure_names::sanitize(suggested.value_or(fallbackName + QStringLiteral(".pdf")));
    const QDir dir(folder);
    if (!QDir().mkpath(folder)) {
        throw file_save_share::FileSaveError(QStringLiteral("The folder %1 could not be created").arg(folder).toStdString());
    }
    const QString unique = brochure_names::unique(
        name, [&dir](const QString& candidate) { return dir.exists(candidate); },
        appClock().now().toMSecsSinceEpoch());
    const QString finalPath = dir.filePath(unique);
    // The partial file sits in the same folder as the final one, so the rename stays within one
    // file system.
    const QString partPath = finalPath + QStringLiteral(".part");

    const auto part = std::make_shared<BrochurePartFile>();
    part->onProgress = std::move(onProgress);
    part->file.setFileName(partPath);
    // The failure is kept and handled after the try block, so open, transfer, flush and rename
    // errors share one cleanup.
    std::exception_ptr failure;
    try {
        // Truncating discards whatever an interrupted run may have left under this name.
        if (!part->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw file_save_share::FileSaveError(part->file.errorString().toStdString());
        }
        file_transfer::Callbacks callbacks;
        // There is no memory cap on this path, because chunks go straight to disk. The status is
        // checked before any chunk is written, which keeps an error page out of the file.
        callbacks.onHead = [part](const file_transfer::ResponseHead& head) {
            ProxyFileClient::checkStatus(head);
            part->total = head.contentLength.value_or(-1);
        };
        callbacks.onChunk = [part](const QByteArray& chunk) { part->write(chunk); };
        QCoro::Task<void> transfer =
            file_transfer::streamGet(*route.network, route.request, brochureLimits(), callbacks, cancel);
        co_await std::move(transfer);
        // QFile buffers writes, so a full disk may show only now. close() would not report that
        // error, hence the explicit flush before it.
        if (!part->file.flush()) {
            throw file_save_share::FileSaveError(part->file.errorString().toStdString());
        }
        part->file.close();
        // The file is closed first because Windows may refuse to rename an open one. QFile::rename
        // does not overwrite: if the final name has been taken meanwhile, it fails and the
        // existing file stays.
        if (!QFile::rename(partPath, finalPath)) {
            throw file_save_share::FileSaveError(
                QStringLiteral("The file could not be renamed to %1").arg(unique).toStdString());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Closed before removal for the same reason; closing a file that never opened or is
        // already closed does no harm.
        part->file.close();
        if (QFile::exists(partPath)) {
            QFile::remove(partPath);
        }
        // Rethrowing the stored pointer keeps the original exception type, so callers can still
        // tell a cancellation from a file error.
        std::rethrow_exception(failure);
    }
    co_return BrochureDownloadResult{finalPath, unique};
}
