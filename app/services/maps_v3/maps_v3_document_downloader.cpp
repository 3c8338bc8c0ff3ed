// The project page's document downloads.
#include "services/maps_v3/maps_v3_document_downloader.h"

#include "networks/maps_v3/maps_v3_http.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "utils/atomic_file.h"

#include <QUrl>

// A null `http` selects the shared network client.
MapsV3DocumentDownloader::MapsV3DocumentDownloader(std::shared_ptr<MapsV3Http> http)
    : m_http(http ? std::move(http) : MapsV3Http::network()) {}

QCoro::Task<QByteArray> MapsV3DocumentDownloader::bytes(MapsV3Document document,
                                                        std::shared_ptr<MapsV3CancelToken> cancel,
                                                        Progress progress) {
    // The address is checked first, so an unusable one fails without a request.
    const std::optional<QString> address = maps_v3_documents::downloadUri(document.uri);
    if (!address) {
        throw MapsV3DocumentFailure(maps_v3_documents::kInvalidDocument);
    }
    MapsV3HttpRequest request;
    request.url = QUrl(*address);
    request.connectTimeout = kConnectTimeout;
    request.receiveTimeout = kReceiveTimeout;
    request.maxBytes = kMaxBytes;
    request.cancel = std::move(cancel);
    request.accept = QByteArrayLiteral("application/pdf");
    request.progress = std::move(progress);
    QCoro::Task<MapsV3HttpAnswer> sending = m_http->get(std::move(request));
    const MapsV3HttpAnswer answer = co_await std::move(sending);
    // Any 2xx status passes, while a 304 is a failure.
    if (answer.status < 200 || answer.status > 299) {
        throw MapsV3DocumentFailure("The document service answered " + std::to_string(answer.status) + ".");
    }
    // The content is judged by its first bytes, not by its declared type, so a web page sent with
    // status 200 is refused.
    if (answer.body.size() <= 4 || !answer.body.startsWith("%PDF-")) {
        throw MapsV3DocumentFailure(kNotPdf);
    }
    co_return answer.body;
}

// Downloads first and asks for a place afterwards, so a failed download ends before the file
// dialog opens. `cancel` is passed on as a copy because it is read again below.
QCoro::Task<MapsV3SavedDocument> MapsV3DocumentDownloader::save(MapsV3Document document,
                                                                std::shared_ptr<MapsV3CancelToken> cancel,
                                                                Progress progress) {
    QCoro::Task<QByteArray> downloading = bytes(document, cancel, std::move(progress));
    MapsV3SavedDocument saved{document.filename(), {}, co_await std::move(downloading)};
    // A cancel may come when the bytes are already complete; it must still keep the dialog from
    // opening.
    if (cancel && cancel->isCancelled()) {
        throw MapsV3HttpCancelled(QString::fromLatin1(kCancelled), QUrl(document.uri).path());
    }
    platform::FilePicker* picker = platform_services::get<platform::FilePicker>();
    if (picker == nullptr) {
        throw MapsV3DocumentFailure(kNotWritten);
    }
    QCoro::Task<std::optional<QString>> choosing =
        picker->saveFile(QString(), saved.filename, {QStringLiteral("PDF (*.pdf)")});
    const std::optional<QString> path = co_await std::move(choosing);
    // Closing the dialog without a choice has its own exception type, so callers can tell it from
    // a failure. A blank path counts as no choice.
    if (!path || path->trimmed().isEmpty()) {
        throw MapsV3DocumentSaveCancelled();
    }
    if (!atomic_file::replace(*path, saved.bytes)) {
        throw MapsV3DocumentFailure(kNotWritten);
    }
    // Set after the write has succeeded, so a returned path names a file that was written.
    saved.path = *path;
    co_return saved;
}
