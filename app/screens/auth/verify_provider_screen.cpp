// The agent's document verification page: status summary, the type picker with "Add Documents", and a
// tile per uploaded document with its review status.
#include "screens/auth/verify_provider_screen.h"

#include "kivo/content/content_blocks.h"
#include "kivo/content/document_pages.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/scaffolds.h"
#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "networks/rest_apis.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/auth/verify_provider_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QUrl>

#include <algorithm>
#include <QVBoxLayout>

using sign_up_widgets::copy;
using sign_up_widgets::label;
using sign_up_widgets::onSurface;
using sign_up_widgets::setLabelText;

namespace {

QString dynamicCopy(const QString& text) {
    return app_language::currentCode() == QLatin1String("ar") ? ui_copy::zeltoArabicDynamicCopy(text) : text;
}

QColor statusColor(const ProviderDocuments& document) {
    const AppTheme& theme = design::theme();
    if (provider_documents::isVerified(document)) {
        return design::palette().successText;
    }
    if (provider_documents::isRejected(document)) {
        return theme.scheme.error;
    }
    return onSurface(0.85);
}

}  // namespace

VerifyProviderScreen::VerifyProviderScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("verify_provider_screen"));
    setAccessibleName(copy(QStringLiteral("Verify Your Id")));
    QPointer<VerifyProviderScreen> self(this);
    VerifyProviderState::Collaborators collaborators;
    collaborators.confirmUpload = [self]() -> QCoro::Task<bool> {
        return sign_up_widgets::confirm(self, copy(QStringLiteral("Are you sure you want to upload this document?")),
                                        QString(), QStringLiteral("provider_upload_confirm"));
    };
    collaborators.confirmDelete = [self]() -> QCoro::Task<bool> {
        return sign_up_widgets::confirm(self, copy(QStringLiteral("Do you want to delete?")), QString(),
                                        QStringLiteral("provider_delete_confirm"));
    };
    m_state = new VerifyProviderState(std::move(collaborators), this);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // Summary.
    auto* summary = new QWidget;
    auto* summaryColumn = new QVBoxLayout(summary);
    m_summaryTitle = sign_up_widgets::heading(QString(), 15, summary);
    m_summaryTitle->setObjectName(QStringLiteral("provider_summary_title"));
    summaryColumn->addWidget(m_summaryTitle);
    m_summarySubtitle = label(QString(), 11, 400, onSurface(0.75), summary);
    m_summarySubtitle->setObjectName(QStringLiteral("provider_summary_subtitle"));
    summaryColumn->addWidget(m_summarySubtitle);
    m_progress = new QProgressBar(summary);
    m_progress->setObjectName(QStringLiteral("provider_summary_progress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(7);
    m_progress->setAccessibleName(copy(QStringLiteral("Verification")));
    summaryColumn->addWidget(m_progress);
    m_chips = new QWidget(summary);
    auto* chips = new QHBoxLayout(m_chips);
    chips->setContentsMargins(0, 0, 0, 0);
    for (QLabel** chip : {&m_pendingChip, &m_verifiedChip, &m_rejectedChip}) {
        *chip = label(QString(), 12, 700, onSurface(), m_chips);
        (*chip)->setAlignment(Qt::AlignCenter);
        chips->addWidget(*chip, 1);
    }
    m_pendingChip->setObjectName(QStringLiteral("provider_chip_pending"));
    m_verifiedChip->setObjectName(QStringLiteral("provider_chip_verified"));
    m_rejectedChip->setObjectName(QStringLiteral("provider_chip_rejected"));
    summaryColumn->addWidget(m_chips);
    glass_panel::Options panel;
    panel.padding = QMargins(16, 16, 16, 16);
    column->addWidget(glass_panel::glassPanel(summary, panel));

    // Picker row.
    column->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Add Documents")), 13, body));
    auto* picker = new QWidget;
    auto* pickerRow = new QHBoxLayout(picker);
    pickerRow->setSpacing(10);
    m_types = new QComboBox(picker);
    m_types->setObjectName(QStringLiteral("provider_document_type"));
    m_types->setAccessibleName(copy(QStringLiteral("Select Document")));
    m_types->setPlaceholderText(copy(QStringLiteral("Select Document")));
    connect(m_types, &QComboBox::activated, m_state, &VerifyProviderState::selectType);
    pickerRow->addWidget(m_types, 1);
    m_add = new ZeltoLiquidButton(copy(QStringLiteral("Add Documents")), picker);
    m_add->setObjectName(QStringLiteral("provider_add_documents"));
    m_add->setAccessibleName(copy(QStringLiteral("Add Documents")));
    m_add->setSyncAction([this] { rest_apis::startDetached(m_state->addDocuments(), "Provider document upload"); });
    pickerRow->addWidget(m_add);
    glass_panel::Options pickerPanel;
    pickerPanel.padding = QMargins(12, 12, 12, 12);
    column->addWidget(glass_panel::glassPanel(picker, pickerPanel));

    column->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Verify Your Id")), 13, body));
    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_content = new QWidget;
    m_list = new QVBoxLayout(m_content);
    m_list->setSpacing(12);
    scroll->setWidget(m_content);
    column->addWidget(scroll, 1);

    AppScaffold::Options frame;
    frame.title = copy(QStringLiteral("Verify Your Id"));
    frame.body = body;
    auto* scaffold = new AppScaffold(frame);
    m_busyOverlay = sign_up_widgets::busyOverlay(QStringLiteral("provider_busy"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(scaffold, 0, 0);
    grid->addWidget(m_busyOverlay, 0, 0);

    connect(m_state, &VerifyProviderState::changed, this, &VerifyProviderScreen::rebuild);
    reactive::observe(this, [self] {
        const bool busy = app_stores::appStore().isLoading();
        if (self) {
            self->m_busyOverlay->setVisible(busy);
            self->m_busyOverlay->raise();
            self->refreshBusy();
        }
    });
    rebuild();
    rest_apis::startDetached(m_state->start(), "Provider documents");
}

VerifyProviderScreen::~VerifyProviderScreen() = default;

QWidget* VerifyProviderScreen::documentTile(int index) {
    const ProviderDocuments document = m_state->documents().at(index);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("provider_document_%1").arg(index));
    auto* column = new QVBoxLayout(content);
    const QString address = document.providerDocument.value_or(QString());
    const bool pdf = provider_documents::isPdf(document);
    auto* head = new QHBoxLayout;
    head->addWidget(label(dynamicCopy(document.documentName.value_or(QString())), 14, 700, onSurface(), content), 1);
    auto* badge = label(VerifyProviderState::statusLabel(document), 12, 700, statusColor(document), content);
    badge->setObjectName(QStringLiteral("provider_document_status"));
    badge->setWordWrap(false);
    head->addWidget(badge);
    column->addLayout(head);
    const QString reason = document.rejectionReason.value_or(QString());
    if (provider_documents::isRejected(document) && !reason.isEmpty()) {
        auto* reasonLabel = label(reason, 11, 500, design::theme().scheme.error, content);
        reasonLabel->setObjectName(QStringLiteral("provider_document_reason"));
        column->addWidget(reasonLabel);
    }
    auto* actions = new QHBoxLayout;
    QPointer<VerifyProviderScreen> self(this);
    // Only web addresses are opened from the server's answer.
    const QUrl url(address);
    if (url.scheme() == QLatin1String("https")) {
        auto* view = new KivoTextButton(pdf ? copy(QStringLiteral("View PDF")) : copy(QStringLiteral("View")), content);
        view->setColor(design::palette().primaryText);
        connect(view, &TapControl::tapped, this, [self, address, pdf] {
            if (!self) {
                return;
            }
            if (pdf) {
                desktop_navigation::desktopPush(
                    self, [address](QWidget* parent) { return new PdfViewerComponent(address, false, parent); },
                    QStringLiteral("PDF preview"));
            } else {
                QDesktopServices::openUrl(QUrl(address));
            }
        });
        actions->addWidget(view);
    }
    actions->addStretch(1);
    if (m_state->canReplace(document)) {
        auto* replace = new KivoTextButton(
            provider_documents::isRejected(document) ? copy(QStringLiteral("Re-upload")) : copy(QStringLiteral("Replace")),
            content);
        replace->setObjectName(QStringLiteral("provider_document_replace"));
        replace->setColor(design::palette().primaryText);
        connect(replace, &TapControl::tapped, this, [self, document] {
            if (self) {
                rest_apis::startDetached(self->m_state->replace(document), "Provider document replace");
            }
        });
        actions->addWidget(replace);
    }
    if (m_state->canDelete(document)) {
        auto* remove = new KivoTextButton(copy(QStringLiteral("Delete")), content);
        remove->setObjectName(QStringLiteral("provider_document_delete"));
        remove->setColor(design::theme().scheme.error);
        connect(remove, &TapControl::tapped, this, [self, document] {
            if (self) {
                rest_apis::startDetached(self->m_state->remove(document), "Provider document delete");
            }
        });
        actions->addWidget(remove);
    }
    column->addLayout(actions);
    glass_panel::Options panel;
    panel.padding = QMargins(12, 12, 12, 12);
    return glass_panel::glassPanel(content, panel);
}

void VerifyProviderScreen::rebuild() {
    const VerifyProviderState& s = *m_state;
    const provider_documents::Counts counts = s.counts();
    setLabelText(m_summaryTitle, s.summaryTitle());
    setLabelText(m_summarySubtitle, s.summarySubtitle());
    m_progress->setVisible(counts.total > 0);
    m_progress->setRange(0, std::max(1, counts.total));
    m_progress->setValue(counts.verified);
    m_chips->setVisible(counts.total > 0);
    setLabelText(m_pendingChip, QString::number(counts.pending) + QLatin1Char('\n') + copy(QStringLiteral("Pending")));
    setLabelText(m_verifiedChip,
                 QString::number(counts.verified) + QLatin1Char('\n') + copy(QStringLiteral("Verified")));
    setLabelText(m_rejectedChip,
                 QString::number(counts.rejected) + QLatin1Char('\n') + copy(QStringLiteral("Rejected")));

    QStringList names;
    for (const Documents& type : s.types()) {
        names.append(dynamicCopy(type.name.value_or(QString())));
    }
    QStringList shown;
    for (int i = 0; i < m_types->count(); ++i) {
        shown.append(m_types->itemText(i));
    }
    if (shown != names) {
        m_types->clear();
        m_types->addItems(names);
    }
    m_types->setCurrentIndex(s.selectedTypeIndex());
    m_add->setVisible(s.canAdd());

    layout_items::clear(m_list);
    if (s.documents().isEmpty()) {
        if (!s.busy()) {
            auto* empty = new QWidget;
            empty->setObjectName(QStringLiteral("provider_documents_empty"));
            auto* column = new QVBoxLayout(empty);
            column->addWidget(new EmptyStateWidget(empty));
            column->addWidget(sign_up_widgets::heading(copy(QStringLiteral("No Document Found")), 15, empty));
            column->addWidget(label(copy(QStringLiteral("No document for verify")), 13, 400, onSurface(0.75), empty));
            m_list->addWidget(empty);
        }
    } else {
        for (int i = 0; i < s.documents().size(); ++i) {
            m_list->addWidget(documentTile(i));
        }
    }
    m_list->addStretch(1);
    refreshBusy();
}

void VerifyProviderScreen::refreshBusy() {
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, m_state->busy());
}

void VerifyProviderScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        rest_apis::startDetached(m_state->refresh(), "Provider documents");
        return;
    }
    QWidget::keyPressEvent(event);
}
