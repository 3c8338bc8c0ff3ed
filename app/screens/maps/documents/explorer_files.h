// What the project explorer page takes for its files: the plain file client, the file actions and the
// page side of them (the progress dialog, the viewer page, "Saved to …" with "Open", the failure toasts).
// The page creates one with itself as the parent; closing the page ends its downloads silently.
#pragma once

#include "services/maps/explorer_file_actions.h"

#include <QObject>

#include <memory>

class DownloadProgressDialog;
class ProxyFileClient;
class QWidget;

class ExplorerFiles final : public QObject, private ExplorerFileHost {
    Q_OBJECT
public:
    explicit ExplorerFiles(QWidget* page);
    ~ExplorerFiles() override;

    // The files of the page `from` lies on: the one made for `from` or an ancestor, else a new one on `from`.
    [[nodiscard]] static ExplorerFiles& of(QWidget* from);

    [[nodiscard]] ExplorerFileActions& actions() const { return *m_actions; }
    [[nodiscard]] ProxyFileClient& proxyClient() const { return *m_proxy; }
    // The open progress dialog, or null.
    [[nodiscard]] DownloadProgressDialog* progressDialog() const { return m_dialog.get(); }

private:
    void openPdfViewer(const QString& title, PdfLoader loader) override;
    void showProgressDialog(const QString& title, std::function<void()> onCancel) override;
    void closeProgressDialog() override;
    void showSaved(const QString& shownName, const QString& path) override;
    void showFailure(const QString& message) override;

    QWidget* m_page;
    std::unique_ptr<ProxyFileClient> m_proxy;
    std::unique_ptr<DownloadProgressDialog> m_dialog;
    ExplorerFileActions* m_actions;
};
