// Document pages: an HTML text page and a PDF page, each opened from a local file or given content.
#pragma once

#include <QWidget>

#include <memory>

class AppScaffold;
class PdfPane;
class QTextBrowser;

// A page with a liquid app bar in the primary colour and the HTML text below it, scrolling with 16
// padding; body text 16 pixels in the icon colour. Links do nothing.
class HtmlWidget final : public QWidget {
    Q_OBJECT
public:
    HtmlWidget(const QString& html, const QString& title = {}, QWidget* parent = nullptr);
    // Reads a local HTML file (UTF-8; relative images resolve beside it); null when it cannot be read.
    [[nodiscard]] static HtmlWidget* fromFile(const QString& path, const QString& title = {},
                                              QWidget* parent = nullptr);
    [[nodiscard]] QTextBrowser* browser() const { return m_browser; }
    [[nodiscard]] QString plainText() const;

private:
    void restyle();
    QString m_html;
    QTextBrowser* m_browser;
};

// The "View PDF" page: the document from a local path or a web address in a page-by-page viewer. The
// viewer comes from the PDF module in the data folder (kivo/content/pdf_pane.h); where it cannot load,
// the page says so and reports itself failed.
class PdfViewerComponent final : public QWidget {
    Q_OBJECT
public:
    PdfViewerComponent(const QString& addressOrPath, bool isLocalFile = false, QWidget* parent = nullptr);
    ~PdfViewerComponent() override;

    [[nodiscard]] bool isReady() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] AppScaffold* scaffold() const { return m_scaffold; }
    // The page-by-page viewer.
    [[nodiscard]] QWidget* view() const;

Q_SIGNALS:
    // The document is open (ready) or could not be opened (failed).
    void statusChanged();

private:
    void openLocal(const QString& path);
    void openRemote(const QString& address);
    std::unique_ptr<PdfPane> m_pane;
    QWidget* m_view;
    AppScaffold* m_scaffold;
    struct Download;
    std::unique_ptr<Download> m_download;
};
