// The explorer's developer-network tab: managers with contact links, brochure records, documents.
#include "screens/maps/documents/qova_tab.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/maps/documents/documents_tab_column.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/filters/filter_controls.h"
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
    // Exceptions stop here because this runs from a chip's tap, and Qt does not support exceptions
    // passing through its event handling.
    try {
        // The fully encoded form hands over a plain percent-encoded address: a space in a link
        // goes out as %20.
        common::commonLaunchUrl(link.toString(QUrl::FullyEncoded));
    } catch (const std::exception&) {
        // Nothing is shown on the tab.
    }
}

// A row that wraps from the start edge when its chips do not fit.
maps::ChipFlowLayout* qovaWrapRow(QWidget* card) {
    // The layout is installed on a box of its own, because the callers need a widget to put into
    // the card. They keep the layout and get the box back through rowBox().
    auto* box = new QWidget(card);
    return new maps::ChipFlowLayout(box, 8);
}

// Relies on the layout sitting directly on its box, as qovaWrapRow() sets it up. Chips and tags
// use the box as their parent.
QWidget* rowBox(maps::ChipFlowLayout* row) {
    return row->parentWidget();
}

// A contact without a link gets no chip at all, so callers can pass each field without checking it
// first.
void qovaAddChip(maps::ChipFlowLayout* row, const QString& label, const QString& icon, const std::optional<QUrl>& link) {
    if (!link) {
        return;
    }
    // The parameter refers to a temporary made in the call, gone by the time someone taps. The
    // handler therefore owns a copy of the address.
    const QUrl target = *link;
    auto* chip = new project_explorer_page::ActionChip(icon, label, [target] { qovaLaunchUri(target); }, rowBox(row));
    // A phone number reads left to right in an Arabic row too, its digit groups in their order.
    if (!label.isEmpty() && (label.front().isDigit() || label.front() == u'+')) {
        chip->setLayoutDirection(Qt::LeftToRight);
    }
    row->addWidget(chip);
}

// For tags in a wrapping row. The promo tag is built by hand in rebuild() because it sits in the
// card's head row, but it carries the same object name, so whatever selects by that name finds
// both.
void qovaAddTag(maps::ChipFlowLayout* row, const QString& icon, const QString& text) {
    auto* tag = new project_explorer_page::MiniGlassTag(icon, text, rowBox(row));
    tag->setObjectName(QStringLiteral("qova_tag"));
    row->addWidget(tag);
}

SectionCard* qovaCard(QWidget* parent) {
    auto* card = SectionCard::panel(parent, 6, 16);
    card->setObjectName(QStringLiteral("qova_card"));
    return card;
}

}  // namespace

// m_column has no default value and rebuild() uses it at once, so it must be installed first. The
// bundle is still empty here, which makes the first build show the three empty lines.
QovaTab::QovaTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("explorer_qova_tab"));
    m_column = documents_tab_column::install(this);
    rebuild();
}

// An equal bundle leaves the widgets alone; any difference replaces all three cards. Passing an
// empty bundle is valid and brings the empty lines back.
void QovaTab::setBundle(const QovaProjectBundle& bundle) {
    if (bundle == m_bundle) {
        return;
    }
    m_bundle = bundle;
    rebuild();
}

// Clears the column and builds the three cards from m_bundle in a fixed order: managers,
// brochures, documents. Nothing survives from the previous build, so no widget made here should be
// held on to elsewhere.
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
        auto* head = new QHBoxLayout();
        head->setSpacing(8);
        auto* names = new QVBoxLayout();
        names->setSpacing(2);
        names->addWidget(page_text::label(manager.name, page_text::Role::strong, card, true));
        names->addWidget(page_text::label(manager.title, page_text::Role::secondary, card, true));
        // The names take the spare width, so the promo tag, when there is one, ends up at the far
        // end of the head row. It is aligned to the top to stay level with the name if the texts
        // wrap.
        head->addLayout(names, 1);
        if (!manager.promoCode.isEmpty()) {
            auto* promo = new MiniGlassTag(QStringLiteral("sell"), manager.promoCode, card);
            promo->setObjectName(QStringLiteral("qova_tag"));
            head->addWidget(promo, 0, Qt::AlignTop);
        }
        card->body()->addLayout(head);
        maps::ChipFlowLayout* contacts = qovaWrapRow(card);
        // The number itself is the label here, so this is the chip for which the left-to-right
        // rule in qovaAddChip() matters. The other contacts show a fixed word and keep their
        // address or number out of sight.
        qovaAddChip(contacts, manager.mobile, QStringLiteral("phone"), phoneLink(manager.mobile));
        qovaAddChip(contacts, design::context().copy(QStringLiteral("WhatsApp")), QStringLiteral("chat"),
                    whatsappLink(manager.whatsapp));
        qovaAddChip(contacts, design::context().copy(QStringLiteral("Email")), QStringLiteral("mail_outline"),
                    emailLink(manager.email));
        card->addWidget(rowBox(contacts));
        // The row is made when there is at least one language; otherwise the card would gain an
        // empty box and the spacing around it.
        if (!manager.languages.isEmpty()) {
            maps::ChipFlowLayout* languages = qovaWrapRow(card);
            for (const QString& language : manager.languages) {
                qovaAddTag(languages, QStringLiteral("translate"), language);
            }
            card->addWidget(rowBox(languages));
        }
        // One row serves both the number and the Instagram chip, so either text is enough to
        // create it. The number needs its own check inside, while the chip is left out by
        // qovaAddChip() when no link results.
        if (!manager.qovaUniqueNumber.isEmpty() || !manager.instagram.isEmpty()) {
            maps::ChipFlowLayout* extra = qovaWrapRow(card);
            if (!manager.qovaUniqueNumber.isEmpty()) {
                qovaAddTag(extra, QStringLiteral("verified_user"), manager.qovaUniqueNumber);
            }
            qovaAddChip(extra, design::context().copy(QStringLiteral("Instagram")), QStringLiteral("alternate_email"),
                        instagramLink(manager.instagram));
            card->addWidget(rowBox(extra));
        }
        exclusive->addWidget(card);
    }
    m_column->addWidget(exclusive);

    auto* brochures = new SectionCard(design::context().copy(QStringLiteral("QOVA brochures")), {}, content);
    // The empty line and the loop exclude each other: with no records the loop has nothing to do,
    // and with records the line is not made.
    if (m_bundle.brochures.isEmpty()) {
        brochures->addWidget(page_text::label(design::context().copy(QStringLiteral("No QOVA brochure record matched this project.")),
                                              page_text::Role::secondary, brochures, true));
    }
    for (const QovaBrochureLite& brochure : m_bundle.brochures) {
        SectionCard* card = qovaCard(brochures);
        card->addWidget(page_text::label(brochure.label, page_text::Role::strong, card, true));
        card->addWidget(page_text::label(QStringLiteral("Managed in QOVA \u2022 ") + formatFileSize(brochure.fileSize),
                                         page_text::Role::secondary, card));
        // A record without an upload date loses the whole line, so the word "Uploaded" never
        // stands alone and formatIsoDate() is not called with empty text.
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
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        row->addWidget(GlyphView::inRole(QStringLiteral("folder_shared"), page_text::Role::body, 22, card), 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(page_text::label(document.label, page_text::Role::strong, card, true));
        texts->addWidget(page_text::label(formatFileSize(document.fileSize), page_text::Role::secondary, card));
        // The label and size take the free width between the folder glyph and the date, which
        // lines the dates up at the end of the cards.
        row->addLayout(texts, 1);
        if (!document.uploadedAt.isEmpty()) {
            row->addWidget(page_text::label(formatIsoDate(document.uploadedAt), page_text::Role::caption, card));
        }
        // The row is a bare layout and not a widget, so it goes through the card's body;
        // addWidget() is for widgets such as the wrapping rows' boxes.
        card->body()->addLayout(row);
        documents->addWidget(card);
    }
    m_column->addWidget(documents);
    // Leftover height goes below the last card, so the cards keep their natural size.
    m_column->addStretch(1);
}
