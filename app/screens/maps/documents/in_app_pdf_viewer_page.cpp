// The in-app PDF viewer page over its state; the PDF module is loaded the first time a document shows.
#include "screens/maps/documents/in_app_pdf_viewer_page.h"

#include "kivo/content/pdf_pane.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "shell/app_navigator.h"
#include "ui/presentation/design_context.h"

#include <QBuffer>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The bar's resolution: a fraction of the download is scaled to whole steps from 0 to 1000, which
// moves it in tenths of a percent.
constexpr int kPdfBarSteps = 1000;

// Shared by the progress, error and empty lines and by the notice that replaces the viewer, so
// they all look alike.
QLabel* pdfCentredLine(const QString& text, QWidget* parent) {
    QLabel* line = page_text::label(text, page_text::Role::secondary, parent, true);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

}  // namespace

// Builds the loading, error and empty views up front and puts them in one stack; the document view
// is added later by showDocument(). From then on the page is driven by the state object alone: it
// signals a change and render() picks the view.
InAppPdfViewerPage::InAppPdfViewerPage(const QString& title, PdfLoader loader, QWidget* parent)
    : QWidget(parent), m_title(title), m_state(new InAppPdfViewerState(std::move(loader), this)) {
    setObjectName(QStringLiteral("in_app_pdf_viewer"));
    m_body = new QStackedWidget(this);

    m_loadingView = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_loadingView);
    column->setContentsMargins(32, 24, 32, 24);
    column->addStretch(1);
    m_bar = new QProgressBar(m_loadingView);
    m_bar->setObjectName(QStringLiteral("pdf_viewer_progress"));
    m_bar->setRange(0, kPdfBarSteps);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    m_bar->setMaximumWidth(420);
    m_bar->setAccessibleName(design::context().copy(QStringLiteral("Download progress")));
    column->addWidget(m_bar, 0, Qt::AlignHCenter);
    m_progressText = pdfCentredLine({}, m_loadingView);
    m_progressText->setObjectName(QStringLiteral("pdf_viewer_progress_text"));
    column->addWidget(m_progressText);
    column->addStretch(1);
    m_body->addWidget(m_loadingView);

    // The page's texts are fixed English ones, in both languages.
    m_error = new QWidget(m_body);
    auto* errorColumn = new QVBoxLayout(m_error);
    errorColumn->setContentsMargins(32, 24, 32, 24);
    errorColumn->setSpacing(12);
    errorColumn->addStretch(1);
    m_errorText = pdfCentredLine(QString::fromLatin1(InAppPdfViewerState::kFailedText), m_error);
    m_errorText->setObjectName(QStringLiteral("pdf_viewer_error"));
    errorColumn->addWidget(m_errorText);
    m_retry = new GlassButton(QStringLiteral("Retry"), QString(), true, m_error);
    // A retry uses the same start() as the first load. The handler does not switch views itself;
    // that happens when the state reports its next phase.
    m_retry->setOnPressed([this] { m_state->start(); });
    errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    m_body->addWidget(m_error);

    m_empty = pdfCentredLine(QString::fromLatin1(InAppPdfViewerState::kEmptyText), m_body);
    m_body->addWidget(m_empty);

    AppScaffold::Options options;
    options.title = title;
    options.body = m_body;
    m_scaffold = new AppScaffold(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // Connecting comes before start(), so a change reported at once is not missed, and both come
    // after the views are built, because render() uses them without null checks.
    connect(m_state, &InAppPdfViewerState::changed, this, &InAppPdfViewerPage::render);
    m_state->start();
}

// The explicit order matters because members are destroyed in reverse order of declaration:
// m_buffer is declared after m_pane and would otherwise go first, while the pane still reads from
// it. Defining the destructor here also gives the two unique_ptr members the complete types they
// need for deletion.
InAppPdfViewerPage::~InAppPdfViewerPage() {
    // The document lets go of its buffer before the buffer goes; its last notices reach nobody.
    m_pane.reset();
    m_buffer.reset();
}

QWidget* InAppPdfViewerPage::currentBody() const {
    return m_body->currentWidget();
}

void InAppPdfViewerPage::render() {
    switch (m_state->phase()) {
        case InAppPdfViewerState::Phase::loading: {
            const std::optional<double> fraction = m_state->fraction();
            // An unknown fraction leaves the bar at 0. A known one is rounded to the nearest step:
            // 0.4567 gives 456.7 and so 457 of 1000.
            m_bar->setValue(fraction ? qRound(*fraction * kPdfBarSteps) : 0);
            // A fixed English line in both languages, read left to right.
            page_text::setText(m_progressText, m_state->progressText());
            m_progressText->setLayoutDirection(Qt::LeftToRight);
            m_body->setCurrentWidget(m_loadingView);
            break;
        }
        case InAppPdfViewerState::Phase::failed:
            m_body->setCurrentWidget(m_error);
            break;
        case InAppPdfViewerState::Phase::empty:
            m_body->setCurrentWidget(m_empty);
            break;
        case InAppPdfViewerState::Phase::shown:
            // The viewer is created on reaching this phase, so a download that fails or turns out
            // empty never creates the PDF pane.
            showDocument();
            break;
    }
}

// Runs on each render() in the shown phase but builds the view once, with m_documentView as the
// marker. Later calls just bring the existing view to the front and do not read the bytes again.
void InAppPdfViewerPage::showDocument() {
    if (m_documentView == nullptr) {
        m_pane = pdf_module::createPane();
        if (m_pane) {
            // The pane reads from this buffer after the function returns, so the buffer is a
            // member and not a local. The data must be set before open(), since QBuffer ignores
            // setData() on an open buffer.
            m_buffer = std::make_unique<QBuffer>();
            m_buffer->setData(m_state->bytes());
            m_buffer->open(QIODevice::ReadOnly);
            m_pane->open(m_buffer.get());
            m_documentView = m_pane->view();
        } else {
            // Without a pane, a line of text takes the place of the document view. It is stored in
            // the same member, so the pane is not asked for again on the next render.
            m_documentView = pdfCentredLine(
                design::context().copy(QStringLiteral("PDF documents cannot be shown on this computer.")), m_body);
        }
        m_documentView->setAccessibleName(m_title);
        m_body->addWidget(m_documentView);
    }
    m_body->setCurrentWidget(m_documentView);
}

namespace pdf_viewer_pages {

// Looks for the navigator around the calling widget first and falls back to the root one, which
// also covers a null `from`. With neither, it returns before a page exists, so the loader is not
// started; otherwise the page's constructor starts the load even before the push.
void openPdf(QWidget* from, const QString& title, PdfLoader loader) {
    AppNavigator* navigator = from != nullptr ? AppNavigator::of(from) : nullptr;
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator == nullptr) {
        return;
    }
    navigator->push(new InAppPdfViewerPage(title, std::move(loader)), QStringLiteral("in-app-pdf-viewer"));
}

}  // namespace pdf_viewer_pages
