// Marker pictures drawn without their hidden parts.
#include "kivo/map/marker_draw_plan.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// The longest run of fully opaque pixels in a row of a premultiplied ARGB32 picture.
MarkerSprite::Span longestOpaqueRun(const QImage& image, int y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    MarkerSprite::Span best;
    int start = -1;
    const int width = image.width();
    for (int x = 0; x <= width; ++x) {
        const bool opaque = x < width && qAlpha(line[x]) == 255;
        if (opaque && start < 0) {
            start = x;
        } else if (!opaque && start >= 0) {
            if (x - start > best.end - best.begin) {
                best = {static_cast<std::int16_t>(start), static_cast<std::int16_t>(x)};
            }
            start = -1;
        }
    }
    return best;
}

}  // namespace

std::shared_ptr<const MarkerSprite> MarkerSprite::make(QImage image) {
    auto sprite = std::make_shared<MarkerSprite>();
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
    }
    sprite->ratio = ratio;
    const bool fractional = ratio != std::floor(ratio);
    sprite->logicalSize = QSize(static_cast<int>(std::ceil(image.width() / ratio)),
                                static_cast<int>(std::ceil(image.height() / ratio)));
    sprite->opaqueRows.resize(static_cast<std::size_t>(sprite->logicalSize.height()));
    for (int y = 0; y < sprite->logicalSize.height(); ++y) {
        // The device rows that make up logical row y, all of them inside the picture; at a fractional
        // ratio the picture may land half a device pixel off, so its neighbours count too.
        const int slack = fractional ? 1 : 0;
        const int first = static_cast<int>(std::floor(y * ratio)) - slack;
        const int last = static_cast<int>(std::ceil((y + 1) * ratio)) + slack;
        if (first < 0 || last > image.height() || first >= last) {
            continue;
        }
        int begin = 0;
        int end = image.width();
        for (int row = first; row < last; ++row) {
            const Span run = longestOpaqueRun(image, row);
            begin = std::max<int>(begin, run.begin);
            end = std::min<int>(end, run.end);
        }
        const int logicalBegin = static_cast<int>(std::ceil(begin / ratio)) + slack;
        const int logicalEnd = static_cast<int>(std::floor(end / ratio)) - slack;
        if (logicalBegin < logicalEnd) {
            sprite->opaqueRows[static_cast<std::size_t>(y)] = {static_cast<std::int16_t>(logicalBegin),
                                                               static_cast<std::int16_t>(logicalEnd)};
        }
    }
    sprite->image = std::move(image);
    return sprite;
}

void MarkerDrawPlan::begin(QSize size) {
    m_size = size.expandedTo(QSize(0, 0));
    m_columns = ceilDiv(m_size.width(), kCell);
    m_rows = ceilDiv(m_size.height(), kCell);
    m_words = static_cast<std::size_t>(ceilDiv(std::max(1, m_columns), 64));
    m_covered.assign(m_words * static_cast<std::size_t>(m_rows), 0);
    m_parts.clear();
}

bool MarkerDrawPlan::uncoveredSpan(int cellRow, int first, int last, int& from, int& to) {
    const std::uint64_t* bits = row(cellRow);
    const auto freeBits = [&](int word) {
        std::uint64_t free = ~bits[word];
        if (word == first / 64) {
            free &= ~0ULL << (first % 64);
        }
        if (word == last / 64 && last % 64 != 63) {
            free &= (1ULL << (last % 64 + 1)) - 1;
        }
        return free;
    };
    from = -1;
    for (int word = first / 64; word <= last / 64; ++word) {
        if (const std::uint64_t free = freeBits(word)) {
            from = word * 64 + std::countr_zero(free);
            break;
        }
    }
    if (from < 0) {
        return false;
    }
    for (int word = last / 64; word >= from / 64; --word) {
        if (const std::uint64_t free = freeBits(word)) {
            to = word * 64 + 63 - std::countl_zero(free);
            break;
        }
    }
    return true;
}

void MarkerDrawPlan::cover(int cellRow, int first, int last) {
    std::uint64_t* bits = row(cellRow);
    for (int word = first / 64; word <= last / 64; ++word) {
        std::uint64_t mask = ~0ULL;
        if (word == first / 64) {
            mask &= ~0ULL << (first % 64);
        }
        if (word == last / 64 && last % 64 != 63) {
            mask &= (1ULL << (last % 64 + 1)) - 1;
        }
        bits[word] |= mask;
    }
}

void MarkerDrawPlan::addTopmostFirst(const std::shared_ptr<const MarkerSprite>& shared, QPoint topLeft) {
    const MarkerSprite& sprite = *shared;
    const int x0 = topLeft.x();
    const int y0 = topLeft.y();
    const int w = sprite.logicalSize.width();
    const int h = sprite.logicalSize.height();
    if (w <= 0 || h <= 0 || x0 >= m_size.width() || y0 >= m_size.height() || x0 + w <= 0 || y0 + h <= 0) {
        return;
    }
    const int firstRow = std::max(0, floorDiv(y0, kCell));
    const int lastRow = std::min(m_rows - 1, floorDiv(y0 + h - 1, kCell));
    const int firstColumn = std::max(0, floorDiv(x0, kCell));
    const int lastColumn = std::min(m_columns - 1, floorDiv(x0 + w - 1, kCell));

    if (sprite.ratio != std::floor(sprite.ratio)) {
        // Cell edges fall between device pixels: the picture is kept whole unless every cell it may
        // touch is hidden.
        const int rowFrom = std::max(0, firstRow - 1);
        const int rowTo = std::min(m_rows - 1, lastRow + 1);
        const int columnFrom = std::max(0, firstColumn - 1);
        const int columnTo = std::min(m_columns - 1, lastColumn + 1);
        for (int cellRow = rowFrom; cellRow <= rowTo; ++cellRow) {
            int from = 0;
            int to = 0;
            if (uncoveredSpan(cellRow, columnFrom, columnTo, from, to)) {
                const QRectF whole(QPointF(0, 0), QSizeF(sprite.image.size()));
                m_parts.push_back({shared, whole, QRectF(QPointF(x0, y0), whole.size() / sprite.ratio)});
                break;
            }
        }
        coverOpaqueCells(sprite, x0, y0, firstRow, lastRow);
        return;
    }
    // The kept part being grown over cell rows with the same span: left, right, top, bottom.
    int open[4] = {0, 0, 0, 0};
    bool isOpen = false;
    const QRectF whole(QPointF(0, 0), QSizeF(sprite.image.size()));
    const auto flush = [&] {
        if (!isOpen) {
            return;
        }
        isOpen = false;
        const QRectF local(open[0] - x0, open[2] - y0, open[1] - open[0], open[3] - open[2]);
        const QRectF source =
            QRectF(local.topLeft() * sprite.ratio, local.size() * sprite.ratio).intersected(whole);
        if (!source.isEmpty()) {
            m_parts.push_back({shared, source,
                               QRectF(source.topLeft() / sprite.ratio + QPointF(x0, y0), source.size() / sprite.ratio)});
        }
    };
    for (int cellRow = firstRow; cellRow <= lastRow; ++cellRow) {
        const int top = std::max(y0, cellRow * kCell);
        const int bottom = std::min(y0 + h, cellRow * kCell + kCell);
        int from = 0;
        int to = 0;
        if (!uncoveredSpan(cellRow, firstColumn, lastColumn, from, to)) {
            flush();
            continue;
        }
        const int left = std::max(x0, from * kCell);
        const int right = std::min(x0 + w, (to + 1) * kCell);
        if (isOpen && open[0] == left && open[1] == right && open[3] == top) {
            open[3] = bottom;
            continue;
        }
        flush();
        open[0] = left;
        open[1] = right;
        open[2] = top;
        open[3] = bottom;
        isOpen = true;
    }
    flush();
    coverOpaqueCells(sprite, x0, y0, firstRow, lastRow);
}

void MarkerDrawPlan::coverOpaqueCells(const MarkerSprite& sprite, int x0, int y0, int firstRow, int lastRow) {
    // What this picture hides from the ones below it: cells wholly inside its opaque pixels.
    const int w = sprite.logicalSize.width();
    const int h = sprite.logicalSize.height();
    for (int cellRow = firstRow; cellRow <= lastRow; ++cellRow) {
        const int local = cellRow * kCell - y0;
        if (local < 0 || local + kCell > h) {
            continue;
        }
        int begin = 0;
        int end = w;
        for (int y = local; y < local + kCell; ++y) {
            const MarkerSprite::Span span = sprite.opaqueRows[static_cast<std::size_t>(y)];
            begin = std::max<int>(begin, span.begin);
            end = std::min<int>(end, span.end);
        }
        if (begin >= end) {
            continue;
        }
        const int first = std::max(0, ceilDiv(x0 + begin, kCell));
        const int last = std::min(m_columns - 1, floorDiv(x0 + end, kCell) - 1);
        if (first <= last) {
            cover(cellRow, first, last);
        }
    }
}

void MarkerDrawPlan::paint(QPainter& painter) const {
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) {
        painter.drawImage(part->target, part->sprite->image, part->source);
    }
}

qint64 MarkerDrawPlan::keptPixels() const {
    qint64 pixels = 0;
    for (const Part& part : m_parts) {
        pixels += static_cast<qint64>(part.source.width() * part.source.height());
    }
    return pixels;
}
