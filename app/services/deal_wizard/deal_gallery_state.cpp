// The deal record gallery's rules.
#include "services/deal_wizard/deal_gallery_state.h"

#include <algorithm>

// Pairs a list of image addresses with a record name and builds the page title from that name;
// imagesOf turns a record's attachments into a list the constructor can take.
DealGalleryState::DealGalleryState(QStringList images, QString recordName)
    : m_images(std::move(images)), m_name(std::move(recordName)) {}

QStringList DealGalleryState::imagesOf(const ServiceData& record) {
    QStringList images;
    if (record.attchmentsArray) {
        for (const Attachments& attachment : *record.attchmentsArray) {
            // An attachment without an address still adds an entry, so positions in the list match
            // the record's attachments.
            images << attachment.url.value_or(QString());
        }
    }
    return images;
}

QString DealGalleryState::title(const QString& gallery) const {
    return gallery + QStringLiteral(" - ") + m_name;
}
