// The explorer's file actions: view a document in the in-app viewer, download it with a progress dialog
// (PDFs through the brochure downloader, cancellable; other files through the plain client, saved under a
// safe, numbered name), share it through a temporary file, download an image. The page draws what the
// host interface asks for; the link is never shown.
#pragma once

#include "services/maps/explorer_documents.h"
#include "services/maps/pdf_viewer_state.h"
#include "utils/cancel_handle.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BrochureDownloader;
class ProxyFileClient;

// What the explorer page does for the actions. Texts are English; the page shows them through the copy.
class ExplorerFileHost {
public:
    virtual ~ExplorerFileHost() = default;
    // Pushes the in-app PDF viewer with `title` and `loader`.
    virtual void openPdfViewer(const QString& title, PdfLoader loader) = 0;
    // The modal progress dialog "Preparing download" bound to the actions' progress; `onCancel` empty: no
    // Cancel button.
    virtual void showProgressDialog(const QString& title, std::function<void()> onCancel) = 0;
    virtual void closeProgressDialog() = 0;
    // "Saved to <name>" with "Open" (opens `path`), until dismissed.
    virtual void showSaved(const QString& shownName, const QString& path) = 0;
    // A short failure message ("Failed to download file", "Failed to share file").
    virtual void showFailure(const QString& message) = 0;
};

namespace explorer_files {
// The in-app viewer's loader for `link` through `downloader` (a total below 1 passed on as none).
[[nodiscard]] PdfLoader pdfLoader(BrochureDownloader& downloader, const QString& link);
}  // namespace explorer_files

class ExplorerFileActions final : public QObject {
    Q_OBJECT
public:
    static constexpr char kStarting[] = "Starting...";
    static constexpr char kPreparingDownload[] = "Preparing download";
    static constexpr char kDownloadFailed[] = "Failed to download file";
    static constexpr char kShareFailed[] = "Failed to share file";
    static constexpr char kDownloadingFile[] = "Downloading file";

    // `host`, `proxy` and `brochures` outlive the actions (the page owns them; the downloader is the
    // run's). Destroying the actions (the page closes) drops every late result without a message.
    ExplorerFileActions(ExplorerFileHost& host, ProxyFileClient& proxy, BrochureDownloader& brochures,
                        QObject* parent = nullptr);
    // Stops a running PDF download (its ".part" file goes); no message is shown.
    ~ExplorerFileActions() override;

    // The observed progress of the running download.
    [[nodiscard]] const std::optional<double>& downloadProgress() const { return m_progress; }
    [[nodiscard]] const QString& downloadLabel() const { return m_label; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The media tab's and the brochure buttons' actions.
    void viewDocument(const MaskedFileItem& item) { downloadMaskedFile(item.url, item.isPdf, true, item.title); }
    void downloadDocument(const MaskedFileItem& item) { downloadMaskedFile(item.url, item.isPdf, false, item.title); }
    void shareDocument(const MaskedFileItem& item) { shareMaskedFile(item.url, item.isPdf, item.title); }
    void downloadImage(const QString& link, int index);
    void shareImage(const QString& link, int index);

    // Never fails towards the caller; a second download while one runs is ignored.
    void downloadMaskedFile(const QString& link, bool isPdf, bool openInViewer, const QString& name);
    void shareMaskedFile(const QString& link, bool isPdf, const QString& name);

    // The details sheet's media tab: any other file downloaded with the dialog "Downloading file" (no
    // Cancel), saved in the temporary folder under the trimmed title ("file" when blank) and shared; any
    // failure shows "Failed to download file".
    void downloadAndShare(const QString& link, const QString& title);

    // The viewer's loader for `link` through the brochure downloader.
    [[nodiscard]] PdfLoader viewerLoader(const QString& link) const;
    // The viewer's loader for `link` through the plain file client (the media tab's viewer).
    [[nodiscard]] PdfLoader plainViewerLoader(const QString& link) const;

Q_SIGNALS:
    void progressChanged();
    // A download or share finished (saved, failed or cancelled): for tests and the UI script.
    void finished();

private:
    static QCoro::Task<void> runDownload(QPointer<ExplorerFileActions> self, QString link, bool isPdf, QString name,
                                         std::shared_ptr<CancelHandle> cancel);
    static QCoro::Task<void> runShare(QPointer<ExplorerFileActions> self, QString link, bool isPdf, QString name);
    static QCoro::Task<void> runDownloadAndShare(QPointer<ExplorerFileActions> self, QString link, QString name);
    void setProgress(std::int64_t received, std::optional<std::int64_t> total);

    ExplorerFileHost& m_host;
    ProxyFileClient& m_proxy;
    BrochureDownloader& m_brochures;
    std::optional<double> m_progress;
    QString m_label;
    bool m_busy = false;
    bool m_closed = false;
    std::shared_ptr<CancelHandle> m_running;
};
