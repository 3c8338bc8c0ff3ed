// The gallery of a deal record's documents: the list of its images, the page's title and the count of
// the header's "+N" tile. No widgets: DealGalleryPage and the record header draw it.
#pragma once

#include "models/deals/service_data.h"

#include <QString>
#include <QStringList>

#include <algorithm>

class DealGalleryState {
public:
    DealGalleryState(QStringList images, QString recordName);

    // The addresses of a record's stored attachments, in their order ("url", empty when absent).
    [[nodiscard]] static QStringList imagesOf(const ServiceData& record);

    [[nodiscard]] const QStringList& images() const { return m_images; }
    [[nodiscard]] int count() const { return static_cast<int>(m_images.size()); }
    // "Gallery - " and the record's name (the name may be empty); `gallery` is "Gallery" in the
    // user's language.
    [[nodiscard]] QString title(const QString& gallery) const;

    // The "+N" tile of the record header: the images beyond the first two; 0 when there are none.
    [[nodiscard]] int moreThanTwo() const { return std::max(0, count() - 2); }

private:
    QStringList m_images;
    QString m_name;
};
