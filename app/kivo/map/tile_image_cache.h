// Decoded map tiles held in memory, least recently used dropped first, bounded by their bytes.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <list>

class TileImageCache {
public:
    static constexpr qint64 kDefaultBytes = 64LL * 1024 * 1024;

    explicit TileImageCache(qint64 maxBytes = kDefaultBytes) : m_maxBytes(maxBytes) {}

    // The image under `key`, marked as just used; a null image when absent.
    [[nodiscard]] QImage take(const QString& key);
    [[nodiscard]] bool contains(const QString& key) const { return m_index.contains(key); }
    // Stores the image and drops the least recently used ones beyond the byte bound. An image larger
    // than the whole bound is not kept.
    void insert(const QString& key, const QImage& image);
    void clear();

    [[nodiscard]] qint64 bytes() const { return m_bytes; }
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }
    [[nodiscard]] qsizetype count() const { return m_index.size(); }
    // Changes whenever an image is stored or dropped.
    [[nodiscard]] quint64 revision() const { return m_revision; }

private:
    struct Entry {
        QString key;
        QImage image;
        qint64 bytes;
    };

    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    quint64 m_revision = 0;
    std::list<Entry> m_order;  // most recent first
    QHash<QString, std::list<Entry>::iterator> m_index;
};
