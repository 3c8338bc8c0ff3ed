// The explorer's developer-network tab: managers with contact links, brochure records, documents.
#include "screens/maps/documents/qova_tab.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_text.h"
#include "screens/maps/documents/documents_tab_column.h"
#include "kivo/pages/section_card.h"
#include "locale/launchers.h"
#include "services/maps/explorer_formats.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Asks the system to open the link in its application; the answer is ignored.
void qovaLaunchUri(const QUrl& link) {
    try {
        launchers::launchUrl(link.toString(QUrl::FullyEncoded));
    } catch (const std::exception&) {
        // Nothing is shown on the tab.
    }
}

QHBoxLayout* qovaWrapRow() {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

void qovaAddChip(QHBoxLayout* row, QWidget* parent, const QString& label, const QString& icon,
             const std::optional<QUrl>& link) {
    if (!link) {
        return;
    }
    // A phone number keeps its left-to-right order in an Arabic row.
    const bool figures = !label.isEmpty() && (label.front().isDigit() || label.front() == u'+');
    auto* chip = new GlassButton(figures ? QChar(0x2066) + label + QChar(0x2069) : label, icon, false, parent);
    chip->setAccessibleName(label);
    const QUrl target = *link;
    chip->setOnPressed([target] { qovaLaunchUri(target); });
    row->addWidget(chip);
}

void qovaAddTag(QHBoxLayout* row, QWidget* parent, const QString& text) {
    QLabel* tag = page_text::label(text, page_text::Role::caption, parent);
    tag->setObjectName(QStringLiteral("qova_tag"));
    row->addWidget(tag);
}

SectionCard* qovaCard(QWidget* parent) {
    auto* card = SectionCard::panel(parent, 6, 16);
    card->setObjectName(QStringLiteral("qova_card"));
    return card;
}

}  // namespace

QovaTab::QovaTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("explorer_qova_tab"));
    m_column = documents_tab_column::install(this);
    rebuild();
}

void QovaTab::setBundle(const QovaProjectBundle& bundle) {
    if (bundle == m_bundle) {
        return;
    }
    m_bundle = bundle;
    rebuild();
}

void QovaTab::rebuild() {
    documents_tab_column::clear(m_column);
    QWidget* content = m_column->parentWidget();
    using namespace project_explorer_page;

    auto* exclusive = new SectionCard(design::context().copy(QStringLiteral("QOVA exclusive")),
                                      design::context().copy(QStringLiteral("Matched from QOVA managers and exclusive brochure records.")), content);
    if (m_bundle.managers.isEmpty()) {
        exclusive->addWidget(page_text::label(design::context().copy(QStringLiteral("No QOVA manager attached to this project yet.")),
                                              page_text::Role::secondary, exclusive, true));
    }
    for (const QovaManagerLite& manager : m_bundle.managers) {
        SectionCard* card = qovaCard(exclusive);
        auto* head = qovaWrapRow();
        auto* names = new QVBoxLayout();
        names->setSpacing(2);
        names->addWidget(page_text::label(manager.name, page_text::Role::strong, card, true));
        names->addWidget(page_text::label(manager.title, page_text::Role::secondary, card, true));
        head->addLayout(names, 1);
        if (!manager.promoCode.isEmpty()) {
            qovaAddTag(head, card, manager.promoCode);
        }
        card->body()->addLayout(head);
        auto* contacts = qovaWrapRow();
        qovaAddChip(contacts, card, manager.mobile, QStringLiteral("phone_in_talk"), phoneLink(manager.mobile));
        qovaAddChip(contacts, card, design::context().copy(QStringLiteral("WhatsApp")), QStringLiteral("chat_bubble"), whatsappLink(manager.whatsapp));
        qovaAddChip(contacts, card, design::context().copy(QStringLiteral("Email")), QStringLiteral("mail_outline"), emailLink(manager.email));
        contacts->addStretch(1);
        card->body()->addLayout(contacts);
        if (!manager.languages.isEmpty()) {
            auto* languages = qovaWrapRow();
            for (const QString& language : manager.languages) {
                qovaAddTag(languages, card, language);
            }
            languages->addStretch(1);
            card->body()->addLayout(languages);
        }
        if (!manager.qovaUniqueNumber.isEmpty() || !manager.instagram.isEmpty()) {
            auto* extra = qovaWrapRow();
            if (!manager.qovaUniqueNumber.isEmpty()) {
                qovaAddTag(extra, card, manager.qovaUniqueNumber);
            }
            qovaAddChip(extra, card, design::context().copy(QStringLiteral("Instagram")), QStringLiteral("public"), instagramLink(manager.instagram));
            extra->addStretch(1);
            card->body()->addLayout(extra);
        }
        exclusive->addWidget(card);
    }
    m_column->addWidget(exclusive);

    auto* brochures = new SectionCard(design::context().copy(QStringLiteral("QOVA brochures")), {}, content);
    if (m_bundle.brochures.isEmpty()) {
        brochures->addWidget(page_text::label(design::context().copy(QStringLiteral("No QOVA brochure record matched this project.")),
                                              page_text::Role::secondary, brochures, true));
    }
    for (const QovaBrochureLite& brochure : m_bundle.brochures) {
        SectionCard* card = qovaCard(brochures);
        card->addWidget(page_text::label(brochure.label, page_text::Role::strong, card, true));
        card->addWidget(page_text::label(QStringLiteral("Managed in QOVA \u2022 ") + formatFileSize(brochure.fileSize),
                                         page_text::Role::secondary, card));
        if (!brochure.uploadedAt.isEmpty()) {
            card->addWidget(page_text::label(QStringLiteral("Uploaded ") + formatIsoDate(brochure.uploadedAt),
                                             page_text::Role::caption, card));
        }
        brochures->addWidget(card);
    }
    m_column->addWidget(brochures);

    auto* documents = new SectionCard(design::context().copy(QStringLiteral("QOVA manager documents")), {}, content);
    if (m_bundle.documents.isEmpty()) {
        documents->addWidget(page_text::label(design::context().copy(QStringLiteral("No manager documents linked yet.")), page_text::Role::secondary,
                                              documents, true));
    }
    for (const QovaDocumentLite& document : m_bundle.documents) {
        SectionCard* card = qovaCard(documents);
        auto* row = qovaWrapRow();
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(page_text::label(document.label, page_text::Role::strong, card, true));
        texts->addWidget(page_text::label(formatFileSize(document.fileSize), page_text::Role::secondary, card));
        row->addLayout(texts, 1);
        if (!document.uploadedAt.isEmpty()) {
            row->addWidget(page_text::label(formatIsoDate(document.uploadedAt), page_text::Role::caption, card));
        }
        card->body()->addLayout(row);
        documents->addWidget(card);
    }
    m_column->addWidget(documents);
    m_column->addStretch(1);
}
