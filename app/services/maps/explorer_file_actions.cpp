// The explorer's view, download and share of masked files.
#include "services/maps/explorer_file_actions.h"

#include "networks/files/proxy_file_client.h"
#include "networks/zelto_network_exception.h"
#include "services/error_reporting/error_reporting.h"
#include "services/maps/brochure_downloader.h"
#include "services/maps/download_texts.h"
#include "services/maps/file_save_share.h"
#include "locale/zelto_file_actions.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcExplorerFiles, "zelto.explorer.files")

bool isFileCancellation(const std::exception_ptr& failure) {
    // An exception_ptr can be inspected only by rethrowing it. Any other exception type counts as
    // a real failure, not as a cancellation.
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.isCancellation();
    } catch (...) {
        return false;
    }
}

// `link` and `progress` are taken by value so that they live in the coroutine frame across the
// await. `downloader` is a bare pointer and must outlive the fetch.
QCoro::Task<QByteArray> explorerFetchForViewer(BrochureDownloader* downloader, QString link, PdfProgress progress) {
    BrochureDownloader::Progress passOn = [progress](std::int64_t received, std::int64_t total) {
        if (progress) {
            // The downloader reports an unknown size as a total below 1, while the viewer expects
            // an empty optional. An empty `progress` is allowed and skipped.
            progress(received, total >= 1 ? std::optional<std::int64_t>(total) : std::nullopt);
        }
    };
    QCoro::Task<QByteArray> fetching = downloader->fetchBytes(std::move(link), std::move(passOn));
    co_return co_await std::move(fetching);
}

// The counterpart of explorerFetchForViewer for the plain client, whose reports are handed on with
// their total unchanged.
QCoro::Task<QByteArray> explorerFetchPlain(ProxyFileClient* client, QString link, PdfProgress progress) {
    std::function<void(const DownloadProgress&)> passOn = [progress](const DownloadProgress& report) {
        if (progress) {
            progress(report.received, report.total);
        }
    };
    QCoro::Task<QByteArray> fetching = client->downloadBytesWithProgress(std::move(link), std::move(passOn));
    co_return co_await std::move(fetching);
}

}  // namespace

ExplorerFileActions::ExplorerFileActions(ExplorerFileHost& host, ProxyFileClient& proxy, BrochureDownloader& brochures,
                                         QObject* parent)
    : QObject(parent), m_host(host), m_proxy(proxy), m_brochures(brochures) {}

ExplorerFileActions::~ExplorerFileActions() {
    // Set before cancel(), because cancelling may resume the waiting run at once. A QPointer to
    // this object is not yet null inside this destructor, so the flag is what tells the run to
    // stop touching the host.
    m_closed = true;
    // Set only while a PDF download runs; other transfers have no handle and are left to end by
    // themselves, their results dropped.
    if (m_running) {
        m_running->cancel();
    }
}

PdfLoader explorer_files::pdfLoader(BrochureDownloader& downloader, const QString& link) {
    // The loader captures the downloader's address and a copy of the link, not the actions object.
    // It can therefore be called after the actions are gone, but not after the downloader is.
    BrochureDownloader* source = &downloader;
    return [source, link](PdfProgress progress) { return explorerFetchForViewer(source, link, std::move(progress)); };
}

PdfLoader ExplorerFileActions::viewerLoader(const QString& link) const {
    return explorer_files::pdfLoader(m_brochures, link);
}

PdfLoader ExplorerFileActions::plainViewerLoader(const QString& link) const {
    // As in pdfLoader, the client is captured rather than `this`, so the loader depends only on
    // the client's lifetime.
    ProxyFileClient* client = &m_proxy;
    return [client, link](PdfProgress progress) { return explorerFetchPlain(client, link, std::move(progress)); };
}

void ExplorerFileActions::downloadAndShare(const QString& link, const QString& title) {
    // Shares the busy flag with downloadMaskedFile, so at most one of the two kinds of download
    // runs at a time. An ignored call changes neither the label nor the progress.
    if (m_busy) {
        return;
    }
    m_busy = true;
    // The old fraction and label are cleared before the dialog opens, so it starts with
    // "Starting..." and not with the end of the previous download.
    m_progress.reset();
    m_label = QString::fromLatin1(kStarting);
    Q_EMIT progressChanged();
    m_host.showProgressDialog(QString::fromLatin1(kDownloadingFile), {});
    const QString trimmed = title.trimmed();
    runDownloadAndShare(QPointer<ExplorerFileActions>(this), link, trimmed.isEmpty() ? QStringLiteral("file") : trimmed);
}

// Static, with the object passed as a QPointer, because the page may close during the await: a
// member coroutine would be left with a dangling `this`, whereas `self` turns null. `link` and
// `name` are copies held in the frame.
QCoro::Task<void> ExplorerFileActions::runDownloadAndShare(QPointer<ExplorerFileActions> self, QString link,
                                                           QString name) {
    const QPointer<ExplorerFileActions> guard = self;
    std::exception_ptr failure;
    QByteArray bytes;
    try {
        // The callback can fire after the object is destroyed, so it holds its own guarded pointer
        // and then does nothing.
        std::function<void(const DownloadProgress&)> progress = [guard](const DownloadProgress& report) {
            if (guard) {
                guard->setProgress(report.received, report.total);
            }
        };
        // Runs before the first suspension, so `self` is still valid here; after the await it has
        // to be tested again.
        QCoro::Task<QByteArray> fetching = self->m_proxy.downloadBytesWithProgress(link, std::move(progress));
        bytes = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
    }
    // Success and failure both arrive here, and this test must precede any use of `self`. A closed
    // run ends without touching the host and without finished().
    if (!self || self->m_closed) {
        co_return;
    }
    // Cleared before the host is called, so a download started from one of those calls is
    // accepted.
    self->m_busy = false;
    self->m_host.closeProgressDialog();
    if (!failure) {
        try {
            // An error while saving or sharing is stored in the same `failure` as a network error,
            // so the user gets one message for both.
            file_save_share::shareFile(file_save_share::saveToTemp(bytes, name));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        qCInfo(lcExplorerFiles) << "download and share failed:" << error_reporting::describe(failure);
        self->m_host.showFailure(QString::fromLatin1(kDownloadFailed));
    }
    Q_EMIT self->finished();
}

// Passing false for `isPdf` selects the plain client, so an image download has no Cancel button.
void ExplorerFileActions::downloadImage(const QString& link, int index) {
    downloadMaskedFile(link, false, false, project_explorer_page::imageFileName(index));
}

void ExplorerFileActions::shareImage(const QString& link, int index) {
    shareMaskedFile(link, false, project_explorer_page::imageFileName(index));
}

void ExplorerFileActions::setProgress(std::int64_t received, std::optional<std::int64_t> total) {
    // Without a usable total the last fraction is kept and only the label changes. A total of 0 or
    // less counts as unknown, which also keeps it out of the "received / total" text.
    if (total && *total >= 1) {
        m_progress = download_progress::fraction(received, total);
    }
    m_label = download_progress::label(received, total && *total >= 1 ? total : std::nullopt);
    Q_EMIT progressChanged();
}

// Both ways start by resetting the progress, then part. The viewer gets a loader and fetches by
// itself, so that way sets no busy flag, shows no dialog and emits no finished(). A download marks
// the object busy, opens the dialog and hands over to runDownload.
void ExplorerFileActions::downloadMaskedFile(const QString& link, bool isPdf, bool openInViewer, const QString& name) {
    if (m_busy) {
        return;
    }
    m_progress.reset();
    m_label = QString::fromLatin1(kStarting);
    Q_EMIT progressChanged();
    if (openInViewer) {
        m_host.openPdfViewer(name, viewerLoader(link));
        return;
    }
    m_busy = true;
    // Only PDFs get a handle. For other files `onCancel` stays empty, which the host takes as "no
    // Cancel button".
    std::shared_ptr<CancelHandle> cancel = isPdf ? CancelHandle::create() : nullptr;
    // A second owner besides the coroutine, so that the destructor can reach the handle.
    m_running = cancel;
    std::function<void()> onCancel;
    if (cancel) {
        // The dialog holds only a weak pointer: a callback kept after the run has ended finds no
        // handle and does nothing.
        onCancel = [weak = std::weak_ptr<CancelHandle>(cancel)] {
            if (const auto token = weak.lock()) {
                token->cancel();
            }
        };
    }
    m_host.showProgressDialog(QString::fromLatin1(kPreparingDownload), std::move(onCancel));
    runDownload(QPointer<ExplorerFileActions>(this), link, isPdf, name, std::move(cancel));
}

// PDFs are written to disk by the brochure downloader, other files are fetched into memory and
// saved here. Both ways fill `path` and `shownName`, so the steps after the await are common. As
// in runDownloadAndShare, `self` must be tested after each await before it is used.
QCoro::Task<void> ExplorerFileActions::runDownload(QPointer<ExplorerFileActions> self, QString link, bool isPdf,
                                                   QString name, std::shared_ptr<CancelHandle> cancel) {
    const QPointer<ExplorerFileActions> guard = self;
    QString path;
    QString shownName;
    std::exception_ptr failure;
    try {
        if (isPdf) {
            BrochureDownloader::Progress progress = [guard](std::int64_t received, std::int64_t total) {
                if (guard) {
                    guard->setProgress(received, total >= 1 ? std::optional<std::int64_t>(total) : std::nullopt);
                }
            };
            QCoro::Task<BrochureDownloadResult> saving =
                self->m_brochures.download(link, name, cancel, std::move(progress));
            const BrochureDownloadResult result = co_await std::move(saving);
            // The name comes from the result, since the downloader may store the file under
            // another name than the one asked for.
            path = result.file;
            shownName = result.fileName;
        } else {
            std::function<void(const DownloadProgress&)> progress = [guard](const DownloadProgress& report) {
                if (guard) {
                    guard->setProgress(report.received, report.total);
                }
            };
            QCoro::Task<QByteArray> fetching = self->m_proxy.downloadBytesWithProgress(link, std::move(progress));
            const QByteArray bytes = co_await std::move(fetching);
            // Needs only `bytes` and `name`, which the frame owns, so it does not depend on `self`
            // still being alive.
            path = file_save_share::saveDownload(bytes, name);
            // Read back from the path, because saving may have altered or numbered the requested
            // name.
            shownName = zelto_file_actions::fileNameOfPath(path);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->m_closed) {
        co_return;
    }
    self->m_busy = false;
    // Dropped at the end of the run so that the destructor does not cancel a finished download.
    self->m_running.reset();
    self->m_host.closeProgressDialog();
    if (!failure) {
        self->m_host.showSaved(shownName, path);
    } else if (!isFileCancellation(failure)) {
        qCInfo(lcExplorerFiles) << "download failed:" << error_reporting::describe(failure);
        self->m_host.showFailure(QString::fromLatin1(kDownloadFailed));
    }
    Q_EMIT self->finished();
}

// Leaves the busy flag, the progress and the dialog alone, so a share can run beside a download or
// another share.
void ExplorerFileActions::shareMaskedFile(const QString& link, bool isPdf, const QString& name) {
    runShare(QPointer<ExplorerFileActions>(this), link, isPdf, name);
}

QCoro::Task<void> ExplorerFileActions::runShare(QPointer<ExplorerFileActions> self, QString link, bool isPdf,
                                                QString name) {
    std::exception_ptr failure;
    try {
        QByteArray bytes;
        if (isPdf) {
            QCoro::Task<QByteArray> fetching = self->m_brochures.fetchBytes(link);
            bytes = co_await std::move(fetching);
        } else {
            QCoro::Task<QByteArray> fetching = self->m_proxy.downloadBytesWithProgress(link);
            bytes = co_await std::move(fetching);
        }
        // Tested before the temporary file is written, so a page closed during the fetch opens no
        // share and leaves no file.
        if (!self || self->m_closed) {
            co_return;
        }
        file_save_share::shareFile(file_save_share::saveToTemp(bytes, name));
    } catch (...) {
        failure = std::current_exception();
    }
    // Needed besides the test above, because an exception from the await jumps past that one.
    if (!self || self->m_closed) {
        co_return;
    }
    // Unlike runDownload, cancellation is not told apart: no cancel handle is passed to either
    // fetch.
    if (failure) {
        qCInfo(lcExplorerFiles) << "share failed:" << error_reporting::describe(failure);
        self->m_host.showFailure(QString::fromLatin1(kShareFailed));
    }
    Q_EMIT self->finished();
}
