// Document pages: an HTML text page and a PDF page, each opened from a local file or given content.
#include "kivo/content/document_pages.h"

#include "kivo/content/pdf_pane.h"
#include "networks/bounded_reply.h"
#include "kivo/pages/scaffolds.h"
#include "locale/text_direction.h"
#include "ui/controls/app_bars.h"
#include "ui/presentation/design_context.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

// ---- HtmlWidget ------------------------------------------------------------------------------------

HtmlWidget::HtmlWidget(const QString& html, const QString& title, QWidget* parent)
    : QWidget(parent), m_html(html) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(zeltoLiquidAppBarWidget(title, design::theme().scheme.primary,
                                              design::theme().scheme.onPrimary, {}, new BackWidget(), true,
                                              this));
    auto* canvas = new ZeltoAppCanvas(this);
    column->addWidget(canvas, 1);
    auto* body = new QVBoxLayout(canvas);
    body->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(canvas);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setAccessibleName(title);
    m_browser->viewport()->setAutoFillBackground(false);
    body->addWidget(m_browser);
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &HtmlWidget::restyle);
}

HtmlWidget* HtmlWidget::fromFile(const QString& path, const QString& title, QWidget* parent) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto* page = new HtmlWidget(QString::fromUtf8(file.readAll()), title, parent);
    page->m_browser->setSearchPaths({QFileInfo(path).absolutePath()});
    // Resources are resolved when the text is set, so set it again now that the folder is known.
    page->restyle();
    return page;
}

QString HtmlWidget::plainText() const {
    return m_browser->toPlainText();
}

void HtmlWidget::restyle() {
    const AppTheme& theme = design::theme();
    m_browser->setStyleSheet(
        QStringLiteral("QTextBrowser { background: transparent; border: none; padding: 16px; }"));
    // Paragraphs stay transparent: the page's canvas shows through, in light and dark alike.
    m_browser->document()->setDefaultStyleSheet(
        QStringLiteral("body { font-family: '%1'; font-size: 16px; color: %2; }")
            .arg(theme.text.bodyLarge.family, theme.scheme.onSurface.name()));
    m_browser->setHtml(m_html);
    // Each paragraph reads in the direction of its first strong character, so an English sentence in an
    // Arabic page still ends with its full stop; paragraphs without one (numbers, dates) follow the
    // language. Set on every block: the document's default option is reset when the browser is
    // polished by the app's style sheet.
    const Qt::LayoutDirection interfaceDirection = DesignContext::instance().layoutDirection();
    QTextCursor cursor(m_browser->document());
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat direction;
        direction.setLayoutDirection(text_direction::paragraph(block.text(), interfaceDirection));
        cursor.setPosition(block.position());
        cursor.mergeBlockFormat(direction);
    }
}

// ---- PdfViewerComponent ----------------------------------------------------------------------------

struct PdfViewerComponent::Download {
    QPointer<QNetworkReply> reply;
    QBuffer buffer;
};

PdfViewerComponent::PdfViewerComponent(const QString& addressOrPath, bool isLocalFile, QWidget* parent)
    : QWidget(parent), m_pane(pdf_module::createPane()) {
    const QString title = DesignContext::instance().copy(QStringLiteral("View PDF"));
    if (m_pane) {
        m_view = m_pane->view();
    } else {
        auto* unavailable = new QLabel(
            DesignContext::instance().copy(QStringLiteral("PDF documents cannot be shown on this computer.")));
        unavailable->setTextFormat(Qt::PlainText);
        unavailable->setAlignment(Qt::AlignCenter);
        unavailable->setWordWrap(true);
        m_view = unavailable;
    }
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setAccessibleName(title);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_view)) {
        // The viewer paints around its pages in the palette's Dark role and draws a sunken frame:
        // the pages sit on the app's page colour instead, frameless; scroll bars follow the app's style.
        area->setFrameShape(QFrame::NoFrame);
        auto restyle = [area] {
            QPalette p = area->palette();
            p.setColor(QPalette::Dark, design::palette().background);
            area->setPalette(p);
        };
        restyle();
        connect(&DesignContext::instance(), &DesignContext::changed, area, restyle);
    }
    AppScaffold::Options options;
    options.title = title;
    options.body = m_view;
    m_scaffold = new AppScaffold(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    if (!m_pane) {
        QMetaObject::invokeMethod(this, &PdfViewerComponent::statusChanged, Qt::QueuedConnection);
        return;
    }
    m_pane->onStatusChanged([this] { Q_EMIT statusChanged(); });
    if (isLocalFile) {
        openLocal(addressOrPath);
    } else {
        openRemote(addressOrPath);
    }
}

PdfViewerComponent::~PdfViewerComponent() {
    if (m_download && m_download->reply) {
        disconnect(m_download->reply, nullptr, this, nullptr);
        m_download->reply->abort();
    }
    // The document closes after this object is gone; its last notices must not reach it.
    m_pane.reset();
}

bool PdfViewerComponent::isReady() const {
    return m_pane && m_pane->status() == PdfPane::Status::ready;
}

bool PdfViewerComponent::hasFailed() const {
    return !m_pane || m_pane->status() == PdfPane::Status::failed;
}

QWidget* PdfViewerComponent::view() const {
    return m_view;
}

int PdfViewerComponent::pageCount() const {
    return m_pane ? m_pane->pageCount() : 0;
}

void PdfViewerComponent::openLocal(const QString& path) {
    m_pane->open(path);
}

void PdfViewerComponent::openRemote(const QString& address) {
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
    }
    m_download = std::make_unique<Download>();
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(address)));
    m_download->reply = reply;
    // A document of at most 40 MiB within 10 minutes: an endless answer ends as the document's error.
    bounded_reply::Bounds bounds;
    bounds.maxBytes = 40LL * 1024 * 1024;
    bounds.timeout = std::chrono::minutes(10);
    bounded_reply::watch(reply, bounds, this, [this](const bounded_reply::Ending& ending) {
        const bool whole = ending.kind == bounded_reply::Ending::Kind::answered && ending.error == QNetworkReply::NoError;
        // Nothing to show: the empty buffer makes the document report its error.
        m_download->buffer.setData(whole ? ending.body : QByteArray());
        m_download->buffer.open(QIODevice::ReadOnly);
        m_pane->open(&m_download->buffer);
    });
}
