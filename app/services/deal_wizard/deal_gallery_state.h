// The gallery of a deal record's documents: the list of its images, the page's title, and the one
// image shown at full size with its neighbours. No widgets: DealGalleryPage draws it.
#pragma once

#include "models/deals/service_data.h"

#include <QString>
#include <QStringList>

#include <optional>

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

    // The image shown at full size, or none while the grid shows.
    [[nodiscard]] std::optional<int> current() const { return m_current; }
    // Shows the image at `index` at full size (nothing for an index outside the list).
    void open(int index);
    // Back to the grid.
    void close() { m_current.reset(); }
    [[nodiscard]] bool hasPrevious() const { return m_current && *m_current > 0; }
    [[nodiscard]] bool hasNext() const { return m_current && *m_current + 1 < count(); }
    // The neighbours; nothing at the ends (no wrapping round).
    void previous();
    void next();
    // "2 / 5" of the image shown; empty while the grid shows.
    [[nodiscard]] QString position() const;
    // The "+N" tile of the record header: the images beyond the first two; 0 when there are none.
    [[nodiscard]] int moreThanTwo() const { return std::max(0, count() - 2); }

private:
    QStringList m_images;
    QString m_name;
    std::optional<int> m_current;
};
