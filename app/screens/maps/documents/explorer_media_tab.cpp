// The explorer's media tab: the image vault and the masked documents, links never shown.
#include "screens/maps/documents/explorer_media_tab.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "screens/maps/documents/documents_tab_column.h"
#include "kivo/pages/section_card.h"
#include "locale/ui_copy.h"
#include "networks/routing/routing_urls.h"
#include "services/maps/explorer_file_actions.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The name is used twice on purpose: as the button's own text argument and as its accessible name,
// so a screen reader announces the action and not the glyph. Callers pass text that is already
// translated.
KivoIconButton* mediaAction(const QString& icon, const QString& name, QWidget* parent) {
    auto* button = new KivoIconButton(icon, name, 40, 22, parent);
    button->setAccessibleName(name);
    return button;
}

// Turns the zero-based list index into the one-based number people see, so index 0 gives "Image 1"
// and index 4 gives "Image 5". The number makes the line variable, so Arabic goes through the
// dynamic-copy lookup with the finished English line, where the fixed texts of this tab use
// copy().
QString mediaImageLabel(int index) {
    const QString english = QStringLiteral("Image %1").arg(index + 1);
    return design::context().isArabic() ? ui_copy::zeltoArabicDynamicCopy(english) : english;
}

}  // namespace

// The column has to be installed before rebuild() runs, because rebuild() clears it and takes its
// parent widget as the parent of both cards. With both lists still empty, the first build shows
// the two "nothing here" lines until setContent() delivers data.
ExplorerMediaTab::ExplorerMediaTab(ExplorerFileActions& actions, QWidget* parent) : QWidget(parent), m_actions(&actions) {
    setObjectName(QStringLiteral("explorer_media_tab"));
    m_column = documents_tab_column::install(this);
    rebuild();
}

// Equal input returns early, so a repeated load does not tear down the rows and create their
// thumbnails again. The comparison covers order as well: the same two images in swapped order
// count as a change and rebuild the tab.
void ExplorerMediaTab::setContent(const QStringList& images, const QList<MaskedFileItem>& documents) {
    if (images == m_images && documents == m_documents) {
        return;
    }
    m_images = images;
    m_documents = documents;
    rebuild();
}

// Builds the whole tab anew from m_images and m_documents; no row is updated in place. Pointers to
// rows or cards must therefore not be kept across a call.
void ExplorerMediaTab::rebuild() {
    documents_tab_column::clear(m_column);
    QWidget* content = m_column->parentWidget();
    // Each tap handler below copies this guarded pointer. It turns null when the actions object is
    // destroyed, so a tap that comes later does nothing instead of calling into a dead object.
    const QPointer<ExplorerFileActions> actions = m_actions;

    auto* vault = new SectionCard(design::context().copy(QStringLiteral("Image vault")), {}, content);
    if (m_images.isEmpty()) {
        vault->addWidget(page_text::label(design::context().copy(QStringLiteral("No images available.")), page_text::Role::secondary, vault, true));
    }
    for (int index = 0; index < m_images.size(); ++index) {
        // The handlers run long after this loop has moved on, so they capture their own copies of
        // the link and the index. The index stays zero-based there: the row labelled "Image 3"
        // calls shareImage() with 2.
        const QString link = m_images.at(index);
        auto* row = new QWidget(vault);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        CachedImageWidget::Options look;
        look.height = 70;
        look.width = 92;
        look.fit = ImageFit::cover;
        look.radius = 12;
        // Addresses from the payload are fetched only over https or from this computer.
        const bool fetchable = zelto_routing_service::isSecureDestination(QUrl(link));
        // A link that may not be fetched becomes an empty address for the thumbnail alone. The row
        // keeps its label and both buttons, and those pass on the original link, not the emptied
        // one.
        line->addWidget(new CachedImageWidget(fetchable ? link : QString(), look, row));
        // The label takes all the spare width, which pushes the two buttons to the end of the row.
        line->addWidget(page_text::label(mediaImageLabel(index), page_text::Role::strong, row), 1);
        auto* share = mediaAction(QStringLiteral("arrow_forward"), design::context().copy(QStringLiteral("Share image")), row);
        connect(share, &KivoIconButton::tapped, this, [actions, link, index] {
            if (actions) {
                actions->shareImage(link, index);
            }
        });
        line->addWidget(share);
        auto* download = mediaAction(QStringLiteral("download"), design::context().copy(QStringLiteral("Download image")), row);
        connect(download, &KivoIconButton::tapped, this, [actions, link, index] {
            if (actions) {
                actions->downloadImage(link, index);
            }
        });
        line->addWidget(download);
        vault->addWidget(row);
    }
    m_column->addWidget(vault);

    auto* documents = new SectionCard(
        design::context().copy(QStringLiteral("Masked documents")),
        design::context().copy(QStringLiteral("File links stay hidden in the interface. Open and download actions use the source behind the scenes.")),
        content);
    if (m_documents.isEmpty()) {
        documents->addWidget(
            page_text::label(design::context().copy(QStringLiteral("No brochure or document found.")), page_text::Role::secondary, documents, true));
    }
    // Handlers capture the whole item by value, so a later setContent() that replaces m_documents
    // cannot pull the data from under them.
    for (const MaskedFileItem& item : m_documents) {
        auto* card = SectionCard::panel(documents, 6, 16);
        card->setObjectName(QStringLiteral("explorer_document_card"));
        auto* line = new QHBoxLayout();
        line->setSpacing(10);
        auto* icon = new KivoIconButton(item.isPdf ? QStringLiteral("description") : QStringLiteral("upload_file"),
                                        item.isPdf ? QStringLiteral("PDF") : design::context().copy(QStringLiteral("Document")), 36, 22, card);
        // The leading icon button is used as a plain picture of the file's kind, so it must not
        // react to taps like the real actions beside it.
        icon->setInteractive(false);
        line->addWidget(icon);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(page_text::label(item.title, page_text::Role::strong, card, true));
        texts->addWidget(page_text::label(item.isPdf ? design::context().copy(QStringLiteral("Secured PDF asset")) : design::context().copy(QStringLiteral("Secured downloadable asset")),
                                          page_text::Role::caption, card));
        line->addLayout(texts, 1);
        // Viewing is offered for PDFs alone; other files go straight to share and download.
        if (item.isPdf) {
            // The title is part of the spoken name, so the same button on several cards can be
            // told apart, for example "View Floor plan".
            auto* view = mediaAction(QStringLiteral("open_in_full"), design::context().copy(QStringLiteral("View")) + u' ' + item.title, card);
            connect(view, &KivoIconButton::tapped, this, [actions, item] {
                if (actions) {
                    actions->viewDocument(item);
                }
            });
            line->addWidget(view);
        }
        auto* share = mediaAction(QStringLiteral("arrow_forward"), design::context().copy(QStringLiteral("Share")) + u' ' + item.title, card);
        connect(share, &KivoIconButton::tapped, this, [actions, item] {
            if (actions) {
                actions->shareDocument(item);
            }
        });
        line->addWidget(share);
        auto* download = mediaAction(QStringLiteral("download"), design::context().copy(QStringLiteral("Download")) + u' ' + item.title, card);
        connect(download, &KivoIconButton::tapped, this, [actions, item] {
            if (actions) {
                actions->downloadDocument(item);
            }
        });
        line->addWidget(download);
        card->body()->addLayout(line);
        documents->addWidget(card);
    }
    m_column->addWidget(documents);
    // The stretch goes in last, after both cards, and takes the leftover height so that a short
    // tab stays packed at the top.
    m_column->addStretch(1);
}
