// The byte-bounded LRU of decoded tiles.
#include "kivo/map/tile_image_cache.h"

// Keeps decoded tiles in a recency list, with a hash of iterators into it for lookup. A hit is
// spliced to the front, which leaves the stored iterators valid.
QImage TileImageCache::take(const QString& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) {
        return {};
    }
    m_order.splice(m_order.begin(), m_order, it.value());
    return it.value()->image;
}

void TileImageCache::insert(const QString& key, const QImage& image) {
    ++m_revision;
    // The old entry goes first, so a null or oversized image still removes what the key held.
    if (const auto it = m_index.find(key); it != m_index.end()) {
        m_bytes -= it.value()->bytes;
        m_order.erase(it.value());
        m_index.erase(it);
    }
    const qint64 size = image.sizeInBytes();
    if (image.isNull() || size > m_maxBytes) {
        return;
    }
    m_order.push_front({key, image, size});
    m_index.insert(key, m_order.begin());
    m_bytes += size;
    while (m_bytes > m_maxBytes && !m_order.empty()) {
        const Entry& last = m_order.back();
        m_bytes -= last.bytes;
        // Must precede pop_back, since `last` refers into the list node.
        m_index.remove(last.key);
        m_order.pop_back();
    }
}

void TileImageCache::clear() {
    ++m_revision;
    m_order.clear();
    m_index.clear();
    m_bytes = 0;
}
