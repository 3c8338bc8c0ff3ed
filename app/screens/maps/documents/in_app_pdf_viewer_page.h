// The in-app PDF viewer page: the download's progress, then the document from memory in the PDF module's
// viewer (loaded on first use), "Empty PDF", or "Failed to load PDF" with "Retry". No save or share here.
#pragma once

#include "services/maps/pdf_viewer_state.h"

#include <QWidget>

#include <memory>

class AppScaffold;
class PdfPane;
class QBuffer;
class QLabel;
class QProgressBar;
class QStackedWidget;
class GlassButton;

class InAppPdfViewerPage final : public QWidget {
    Q_OBJECT
public:
    InAppPdfViewerPage(const QString& title, PdfLoader loader, QWidget* parent = nullptr);
    ~InAppPdfViewerPage() override;

    [[nodiscard]] InAppPdfViewerState& state() const { return *m_state; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_bar; }
    [[nodiscard]] QLabel* progressLabel() const { return m_progressText; }
    // The failure's view: "Failed to load PDF" centred over a filled "Retry".
    [[nodiscard]] QWidget* errorState() const { return m_error; }
    [[nodiscard]] QLabel* errorLabel() const { return m_errorText; }
    [[nodiscard]] GlassButton* retryButton() const { return m_retry; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    // The document view (the module's viewer, or the line saying PDFs cannot be shown here).
    [[nodiscard]] QWidget* documentView() const { return m_documentView; }
    [[nodiscard]] QWidget* currentBody() const;

private:
    void render();
    void showDocument();

    QString m_title;
    InAppPdfViewerState* m_state;
    AppScaffold* m_scaffold = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_loadingView = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_progressText = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    GlassButton* m_retry = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_documentView = nullptr;
    std::unique_ptr<PdfPane> m_pane;
    std::unique_ptr<QBuffer> m_buffer;
};

namespace pdf_viewer_pages {
// Pushes the viewer on the navigator that holds `from` (route "in-app-pdf-viewer").
void openPdf(QWidget* from, const QString& title, PdfLoader loader);
}  // namespace pdf_viewer_pages
