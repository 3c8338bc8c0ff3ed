// The deal record gallery's rules.
#include "services/deal_wizard/deal_gallery_state.h"

#include <algorithm>

DealGalleryState::DealGalleryState(QStringList images, QString recordName)
    : m_images(std::move(images)), m_name(std::move(recordName)) {}

QStringList DealGalleryState::imagesOf(const ServiceData& record) {
    QStringList images;
    if (record.attchmentsArray) {
        for (const Attachments& attachment : *record.attchmentsArray) {
            images << attachment.url.value_or(QString());
        }
    }
    return images;
}

QString DealGalleryState::title(const QString& gallery) const {
    return gallery + QStringLiteral(" - ") + m_name;
}

void DealGalleryState::open(int index) {
    if (index >= 0 && index < count()) {
        m_current = index;
    }
}

void DealGalleryState::previous() {
    if (hasPrevious()) {
        m_current = *m_current - 1;
    }
}

void DealGalleryState::next() {
    if (hasNext()) {
        m_current = *m_current + 1;
    }
}

QString DealGalleryState::position() const {
    if (!m_current) {
        return {};
    }
    return QString::number(*m_current + 1) + QStringLiteral(" / ") + QString::number(count());
}
