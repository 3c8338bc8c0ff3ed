// The map's composed pictures kept per zoom.
#include "kivo/map/marker_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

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
    const auto kept = static_cast<std::size_t>(
        std::clamp<qint64>(kMaxBytes / std::max<qint64>(1, layerBytes), 1, kMaxLayers));
    // Pictures of another generation show what no frame asks for again: they go first, their buffer
    // kept as the spare.
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        if (it->key.generation == key.generation) {
            ++it;
            continue;
        }
        if (m_spare.isNull()) {
            m_spare = std::move(it->image);
        }
        it = m_layers.erase(it);
    }
    // The picture for the same key (the view left it) is replaced; otherwise the least recently used
    // one once the cache is full.
    auto slot = std::find_if(m_layers.begin(), m_layers.end(), [&](const Layer& l) { return l.key == key; });
    if (slot == m_layers.end()) {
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
    if (layer.image.size() != pixels || layer.image.format() != kFormat) {
        layer.image = QImage(pixels, kFormat);
    }
    layer.image.setDevicePixelRatio(key.ratio);
    if (m_layers.size() < kept) {
        if (m_spare.size() != pixels || m_spare.format() != kFormat) {
            m_spare = QImage(pixels, kFormat);
            m_spare.fill(Qt::black);  // its pages are mapped now, not in the frame that takes it
        }
    } else {
        m_spare = QImage();
    }
    ++m_composed;
    return layer;
}

MarkerLayerCache::Layer* MarkerLayerCache::slide(const Key& key, const QRect& viewWorld, QRegion& exposed) {
    const QRect world = coverFor(viewWorld);
    const auto old = std::find_if(m_layers.begin(), m_layers.end(),
                                  [&](const Layer& l) { return l.key == key && l.world.intersects(world); });
    if (old == m_layers.end() || old->world.size() != world.size()) {
        return nullptr;
    }
    const QPoint shift = old->world.topLeft() - world.topLeft();
    const QPointF device = QPointF(shift) * key.ratio;
    if (device.x() != std::round(device.x()) || device.y() != std::round(device.y())) {
        return nullptr;
    }
    // In place, row by row in the order that never reads a row already written: no second buffer.
    QImage& image = old->image;
    const int dx = static_cast<int>(device.x());
    const int dy = static_cast<int>(device.y());
    const int width = image.width() - std::abs(dx);
    const int rows = image.height() - std::abs(dy);
    if (width > 0 && rows > 0) {
        uchar* bits = image.bits();
        const qsizetype line = image.bytesPerLine();
        const qsizetype fromX = std::max(0, -dx) * 4;
        const qsizetype toX = std::max(0, dx) * 4;
        const auto move = [&](int row) {
            std::memmove(bits + (row + dy) * line + toX, bits + row * line + fromX,
                         static_cast<std::size_t>(width) * 4);
        };
        if (dy > 0) {
            for (int row = rows - 1; row >= 0; --row) {
                move(row);
            }
        } else {
            for (int row = -dy; row < image.height(); ++row) {
                move(row);
            }
        }
    }
    exposed = QRegion(world) - QRegion(old->world);
    old->world = world;
    old->lastUse = ++m_clock;
    ++m_slid;
    return &*old;
}

MarkerLayerCache::Layer* MarkerLayerCache::keepOnly(double zoom, quint64 generation) {
    std::erase_if(m_layers, [&](const Layer& layer) {
        return layer.key.zoom != zoom || layer.key.generation != generation;
    });
    if (m_layers.empty()) {
        return nullptr;
    }
    m_layers.resize(1);
    return &m_layers.front();
}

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
