// The brochure preview page: the PDF held in memory (shared, not copied) while the page is open.
#include "screens/maps_v3/brochure/maps_v3_brochure_preview_page.h"

#include "kivo/content/pdf_pane.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/presentation/design_context.h"

#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Shows a PDF from memory for as long as the account it was opened for stays signed in. The
// constructor puts two alternatives into a stacked widget, the document and the session-expired
// text, and followSession chooses between them by comparing the live account with the stored one.
// An observer on the session runs that comparison again after a sign-in, a sign-out or a change of
// account. openPreview finds a navigator and pushes the page onto it.
QLabel* previewCentred(const QString& text, QWidget* parent) {
    QLabel* line = page_text::label(text, page_text::Role::secondary, parent, true);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

}  // namespace

MapsV3BrochurePreviewPage::MapsV3BrochurePreviewPage(QByteArray pdf, QString accountId,
                                                     AccountSource currentAccount, QWidget* parent)
    : QWidget(parent), m_accountId(std::move(accountId)), m_currentAccount(std::move(currentAccount)) {
    setObjectName(QStringLiteral("maps-v3-brochure-preview-page"));
    const QString title = DesignContext::instance().copy(QStringLiteral("Brochure preview"));
    m_body = new QStackedWidget(this);
    // The document takes the page's whole height.
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The pane can be null. The label made in that case takes the document's place, so m_document
    // is set either way and followSession needs no special case.
    m_pane = pdf_module::createPane();
    if (m_pane) {
        m_buffer = std::make_unique<QBuffer>();
        // The data goes in before the buffer is opened, because QBuffer ignores setData on an open
        // device.
        m_buffer->setData(pdf);
        m_buffer->open(QIODevice::ReadOnly);
        m_pane->open(m_buffer.get());
        m_document = m_pane->view();
    } else {
        m_document = previewCentred(
            DesignContext::instance().copy(QStringLiteral("PDF documents cannot be shown on this computer.")),
            m_body);
    }
    m_document->setAccessibleName(title);
    m_body->addWidget(m_document);
    m_expired = previewCentred(DesignContext::instance().copy(
                                   QStringLiteral("Your session has expired. Sign in again to continue.")),
                               m_body);
    m_body->addWidget(m_expired);

    AppScaffold::Options options;
    options.title = title;
    options.body = m_body;
    auto* scaffold = new AppScaffold(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    QPointer<MapsV3BrochurePreviewPage> self(this);
    reactive::observe(this, [self] {
        // Read inside the observer, so a sign-out or another account runs it again.
        const AppStore& store = main::appStore();
        (void)store.isLoggedIn();
        (void)store.userId();
        if (self) {
            self->followSession();
        }
    });
    // A stacked widget starts on the first widget added, here the document, so the account is
    // checked once before the page is shown.
    followSession();
}

// The order is spelled out because members are destroyed in reverse order of declaration: m_buffer
// is declared after m_pane and would otherwise go first.
MapsV3BrochurePreviewPage::~MapsV3BrochurePreviewPage() {
    // The document lets go of its buffer before the buffer goes.
    m_pane.reset();
    m_buffer.reset();
}

// A missing source or a signed-out session gives nullopt, which equals no account id, so the
// expired text appears. For a page opened for "a1", "a1" shows the document and "b2" the expired
// text; if "a1" comes back, the document does too.
void MapsV3BrochurePreviewPage::followSession() {
    const std::optional<QString> account = m_currentAccount ? m_currentAccount() : std::nullopt;
    m_body->setCurrentWidget(account == m_accountId ? m_document : m_expired);
}

bool MapsV3BrochurePreviewPage::showsDocument() const {
    return m_body->currentWidget() == m_document;
}

namespace maps_v3_brochure {

// Without a navigator around `from` the root one is used; if that is missing too, no page is
// created and the call does nothing.
void openPreview(QWidget* from, const QByteArray& pdf, const QString& accountId,
                 MapsV3BrochurePreviewPage::AccountSource currentAccount) {
    AppNavigator* navigator = from != nullptr ? AppNavigator::of(from) : nullptr;
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator != nullptr) {
        navigator->push(new MapsV3BrochurePreviewPage(pdf, accountId, std::move(currentAccount)),
                        QStringLiteral("maps-v3-brochure-preview"));
    }
}

}  // namespace maps_v3_brochure
