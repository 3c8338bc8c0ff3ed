// The map's composed pictures kept per zoom.
#include "kivo/map/marker_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Keeps composed map pictures in a small list, each tied to a key and to the world rectangle it
// covers. find() serves a picture that still covers the view, slide() moves one along with a pan
// and reports the strips left to compose, and prepare() hands out a buffer to compose whole. A
// slid picture wraps round its edges, so it has to be read and written through pieces(). The three
// stamp what they return from one clock, by which prepare() picks the picture to give up. The
// pointers lead into the list and go stale once prepare(), keepOnly() or clear() changes it.
const MarkerLayerCache::Layer* MarkerLayerCache::find(const Key& key, const QRect& viewWorld) {
    for (Layer& layer : m_layers) {
        if (layer.key == key && layer.world.contains(viewWorld)) {
            layer.lastUse = ++m_clock;
            ++m_reused;
            return &layer;
        }
    }
    return nullptr;
}

MarkerLayerCache::Layer& MarkerLayerCache::prepare(const Key& key, const QRect& viewWorld) {
    const QRect world = coverFor(viewWorld);
    const QSize pixels(static_cast<int>(std::ceil(world.width() * key.ratio)),
                       static_cast<int>(std::ceil(world.height() * key.ratio)));
    const qint64 layerBytes = static_cast<qint64>(pixels.width()) * pixels.height() * 4;
    // An 800 x 600 view covers 1120 x 920 with its margins; at ratio 2 that is about 16.5 million
    // bytes, three would fit and the clamp gives 2. A picture larger than the whole budget still
    // gets one place.
    const auto kept = static_cast<std::size_t>(
        std::clamp<qint64>(kMaxBytes / std::max<qint64>(1, layerBytes), 1, kMaxLayers));
    // Pictures of another generation show what no frame asks for again: they go first, their buffer
    // kept as the spare.
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        if (it->key.generation == key.generation) {
            ++it;
            continue;
        }
        // Only the first buffer let go is saved; its size may be wrong for this picture, which is
        // checked further down.
        if (m_spare.isNull()) {
            m_spare = std::move(it->image);
        }
        it = m_layers.erase(it);
    }
    // The picture for the same key (the view left it) is replaced; otherwise the least recently used
    // one once the cache is full.
    auto slot = std::find_if(m_layers.begin(), m_layers.end(), [&](const Layer& l) { return l.key == key; });
    if (slot == m_layers.end()) {
        // The number allowed shrinks when the view or the ratio grows, so the oldest go until the
        // list fits; if it is then exactly full, the oldest one left is overwritten.
        while (m_layers.size() > kept) {
            m_layers.erase(
                std::min_element(m_layers.begin(), m_layers.end(),
                                 [](const Layer& a, const Layer& b) { return a.lastUse < b.lastUse; }));
        }
        if (m_layers.size() < kept) {
            m_layers.emplace_back();
            slot = m_layers.end() - 1;
            slot->image = std::exchange(m_spare, QImage());
        } else {
            slot = std::min_element(m_layers.begin(), m_layers.end(),
                                    [](const Layer& a, const Layer& b) { return a.lastUse < b.lastUse; });
        }
    }
    Layer& layer = *slot;
    layer.key = key;
    layer.world = world;
    layer.lastUse = ++m_clock;
    // A buffer that fits is reused with its old pixels still in it, which is why the caller has to
    // compose all of it.
    if (layer.image.size() != pixels || layer.image.format() != kFormat) {
        layer.image = QImage(pixels, kFormat);
    }
    layer.image.setDevicePixelRatio(key.ratio);
    // A reused picture may have been slid; without this reset its corner would still be taken to
    // lie somewhere inside the picture.
    layer.origin = {};
    if (m_layers.size() < kept) {
        if (m_spare.size() != pixels || m_spare.format() != kFormat) {
            m_spare = QImage(pixels, kFormat);
            m_spare.fill(Qt::black);  // its pages are mapped now, not in the frame that takes it
        }
    } else {
        // With no place left for another picture, a spare would only hold memory.
        m_spare = QImage();
    }
    ++m_composed;
    return layer;
}

MarkerLayerCache::Layer* MarkerLayerCache::slide(const Key& key, const QRect& viewWorld, QRegion& exposed) {
    const QRect world = coverFor(viewWorld);
    const auto old = std::find_if(m_layers.begin(), m_layers.end(),
                                  [&](const Layer& l) { return l.key == key && l.world.intersects(world); });
    // The wrapping works modulo the cover's size, so a resized view can't keep its picture.
    if (old == m_layers.end() || old->world.size() != world.size()) {
        return nullptr;
    }
    const QPoint shift = world.topLeft() - old->world.topLeft();
    const QPointF device = QPointF(shift) * key.ratio;
    const QSizeF pixels = QSizeF(world.size()) * key.ratio;
    // The shift and the edges must fall on whole device pixels: at ratio 1.5 a shift of 8 is 12
    // and passes, a shift of 3 is 4.5 and does not. Until here nothing has been changed, exposed
    // included.
    if (device.x() != std::round(device.x()) || device.y() != std::round(device.y()) ||
        QSizeF(old->image.size()) != pixels) {
        return nullptr;
    }
    // The remainder of a negative number is negative in C++, so the size is added back: -8 in 1120
    // becomes 1112.
    const auto wrap = [](int value, int size) { return ((value % size) + size) % size; };
    old->origin = QPoint(wrap(old->origin.x() + shift.x(), world.width()),
                         wrap(old->origin.y() + shift.y(), world.height()));
    // Has to be taken before the old rectangle is overwritten. From then on the picture counts as
    // covering these strips, so the caller must compose them before it is shown.
    exposed = QRegion(world) - QRegion(old->world);
    old->world = world;
    old->lastUse = ++m_clock;
    ++m_slid;
    return &*old;
}

std::vector<MarkerLayerCache::Piece> MarkerLayerCache::pieces(const Layer& layer, const QRect& world) {
    std::vector<Piece> out;
    const QRect part = world & layer.world;
    if (part.isEmpty()) {
        return out;
    }
    const QSize size = layer.world.size();
    const QPoint local = part.topLeft() - layer.world.topLeft();
    // Neither term is negative, so a plain remainder will do, and the early return above has ruled
    // out a size of zero.
    const int x = (local.x() + layer.origin.x()) % size.width();
    const int y = (local.y() + layer.origin.y()) % size.height();
    // Up to the picture's edge, then on from its other side.
    const int firstWidth = std::min(part.width(), size.width() - x);
    const int firstHeight = std::min(part.height(), size.height() - y);
    // With a width of 1120 and the origin at 8, the whole cover splits into 1112 columns read from
    // 8 on and 8 columns read from 0. A part that doesn't cross the edge leaves the second width
    // at 0, which the loop skips.
    const struct {
        int from, width, picture;
    } columns[] = {{part.left(), firstWidth, x}, {part.left() + firstWidth, part.width() - firstWidth, 0}};
    const struct {
        int from, height, picture;
    } rows[] = {{part.top(), firstHeight, y}, {part.top() + firstHeight, part.height() - firstHeight, 0}};
    for (const auto& row : rows) {
        for (const auto& column : columns) {
            if (column.width > 0 && row.height > 0) {
                out.push_back({QRect(column.from, row.from, column.width, row.height),
                               QPoint(column.picture, row.picture)});
            }
        }
    }
    return out;
}

MarkerLayerCache::Layer* MarkerLayerCache::keepOnly(double zoom, quint64 generation) {
    std::erase_if(m_layers, [&](const Layer& layer) {
        return layer.key.zoom != zoom || layer.key.generation != generation;
    });
    if (m_layers.empty()) {
        return nullptr;
    }
    // Pictures that match can still differ in ratio or marks; the first in the list stays,
    // whatever its last use.
    m_layers.resize(1);
    return &m_layers.front();
}

// The clock and the counters run on; only the buffers are freed.
void MarkerLayerCache::clear() {
    m_layers.clear();
    m_spare = QImage();
}

qint64 MarkerLayerCache::bytes() const {
    qint64 total = 0;
    for (const Layer& layer : m_layers) {
        total += layer.image.sizeInBytes();
    }
    return total + m_spare.sizeInBytes();
}
