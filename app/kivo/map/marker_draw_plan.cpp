// Marker pictures drawn without their hidden parts.
#include "kivo/map/marker_draw_plan.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Works out which parts of overlapping marker pictures can be seen, so hidden pixels are not
// drawn. MarkerSprite::make measures a picture once, noting where each row has ink and where it is
// opaque, and sums this up per grid cell. For each frame, begin clears the grid; the pictures are
// then added from the topmost down, each keeping only what earlier ones left uncovered and then
// marking the cells it hides itself. Finally paint draws the kept parts in reverse, lowest first.
// The result is right only if pictures are added in that order.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Rounds up for negative values too, given a positive divisor: 10 over 8 gives 2, -3 over 8 gives
// 0.
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// The longest run of fully opaque pixels in a row of a premultiplied ARGB32 picture.
MarkerSprite::Span longestOpaqueRun(const QImage& image, int y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    MarkerSprite::Span best;
    int start = -1;
    const int width = image.width();
    // Runs one step past the last pixel, where opaque is false, so a run that reaches the right
    // edge is closed and counted as well.
    for (int x = 0; x <= width; ++x) {
        const bool opaque = x < width && qAlpha(line[x]) == 255;
        if (opaque && start < 0) {
            start = x;
        } else if (!opaque && start >= 0) {
            // Strictly longer, so of two equal runs the left one wins.
            if (x - start > best.end - best.begin) {
                best = {static_cast<std::int16_t>(start), static_cast<std::int16_t>(x)};
            }
            start = -1;
        }
    }
    return best;
}

// The first and one past the last pixel of a row that is not fully transparent (empty: begin >= end).
std::pair<int, int> inkExtent(const QImage& image, int y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int begin = 0;
    int end = image.width();
    while (begin < end && qAlpha(line[begin]) == 0) {
        ++begin;
    }
    while (end > begin && qAlpha(line[end - 1]) == 0) {
        --end;
    }
    return {begin, end};
}

}  // namespace

// Measures a picture and returns it with its row tables. Ink is rounded outwards and opaque spans
// inwards: an error may cost a few extra pixels but must never hide something visible.
std::shared_ptr<const MarkerSprite> MarkerSprite::make(QImage image) {
    auto sprite = std::make_shared<MarkerSprite>();
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
    }
    sprite->ratio = ratio;
    const bool fractional = ratio != std::floor(ratio);
    // Rounded up so a part row still counts: 33 device rows at ratio 2 make 17 logical rows.
    const int height = static_cast<int>(std::ceil(image.height() / ratio));
    sprite->logicalSize = QSize(static_cast<int>(std::ceil(image.width() / ratio)), height);
    sprite->opaqueRows.resize(static_cast<std::size_t>(height));
    sprite->inkRows.resize(static_cast<std::size_t>(height));
    // At a fractional ratio the picture may land half a device pixel off: its neighbours count too.
    const int slack = fractional ? 1 : 0;
    // Finds the device rows behind each logical row. At ratio 1.5, row 1 spans device rows 1 and
    // 2, and the slack widens that to 0 to 3.
    for (int y = 0; y < height; ++y) {
        const int first = static_cast<int>(std::floor(y * ratio)) - slack;
        const int last = static_cast<int>(std::ceil((y + 1) * ratio)) + slack;
        // Ink: any device row the logical row may show.
        int inkBegin = image.width();
        int inkEnd = 0;
        for (int row = std::max(0, first); row < std::min(image.height(), last); ++row) {
            const auto [begin, end] = inkExtent(image, row);
            inkBegin = std::min(inkBegin, begin);
            inkEnd = std::max(inkEnd, end);
        }
        if (inkBegin < inkEnd) {
            sprite->inkRows[static_cast<std::size_t>(y)] = {
                static_cast<std::int16_t>(std::max(0, static_cast<int>(std::floor(inkBegin / ratio)) - slack)),
                static_cast<std::int16_t>(static_cast<int>(std::ceil(inkEnd / ratio)) + slack)};
        }
        // Opaque: every device row that makes up the logical row, all inside the picture.
        if (first < 0 || last > image.height() || first >= last) {
            continue;
        }
        // Keeps the columns that lie in the longest opaque run of every device row. This may miss
        // opaque pixels outside those runs, but never includes one that is not opaque.
        int begin = 0;
        int end = image.width();
        for (int row = first; row < last; ++row) {
            const Span run = longestOpaqueRun(image, row);
            begin = std::max<int>(begin, run.begin);
            end = std::min<int>(end, run.end);
        }
        // At ratio 2, device columns 3 to 20 become logical 2 to 10: column 1 is only half opaque
        // and is left out.
        const int logicalBegin = static_cast<int>(std::ceil(begin / ratio)) + slack;
        const int logicalEnd = static_cast<int>(std::floor(end / ratio)) - slack;
        if (logicalBegin < logicalEnd) {
            sprite->opaqueRows[static_cast<std::size_t>(y)] = {static_cast<std::int16_t>(logicalBegin),
                                                               static_cast<std::int16_t>(logicalEnd)};
        }
    }
    // A picture's top can fall on any pixel row of a cell, so there is one table per offset. The
    // plan then only looks up a row and never reads pixels again.
    for (int phase = 0; phase < kMarkerPlanCell; ++phase) {
        auto& rows = sprite->cellRows[static_cast<std::size_t>(phase)];
        // With cells of 8, a height of 20 and an offset of 5, the picture touches ceil(25 / 8) = 4
        // rows of cells, the first starting at y = -5.
        rows.resize(static_cast<std::size_t>(ceilDiv(height + phase, kMarkerPlanCell)));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int top = static_cast<int>(k) * kMarkerPlanCell - phase;
            int inkBegin = std::numeric_limits<std::int16_t>::max();
            int inkEnd = 0;
            int opaqueBegin = 0;
            int opaqueEnd = std::numeric_limits<std::int16_t>::max();
            // Over the rows of a cell, ink is joined and opaque is intersected: one inked row
            // makes the cell matter, while hiding what lies below needs all of them.
            for (int y = top; y < top + kMarkerPlanCell; ++y) {
                if (y < 0 || y >= height) {
                    // A cell that reaches above or below the picture cannot be hidden by it; an
                    // end of 0 empties the opaque span for good.
                    opaqueEnd = 0;
                    continue;
                }
                const Span ink = sprite->inkRows[static_cast<std::size_t>(y)];
                if (ink.begin < ink.end) {
                    inkBegin = std::min<int>(inkBegin, ink.begin);
                    inkEnd = std::max<int>(inkEnd, ink.end);
                }
                opaqueBegin = std::max<int>(opaqueBegin, sprite->opaqueRows[static_cast<std::size_t>(y)].begin);
                opaqueEnd = std::min<int>(opaqueEnd, sprite->opaqueRows[static_cast<std::size_t>(y)].end);
            }
            if (inkBegin < inkEnd) {
                rows[k].ink = {static_cast<std::int16_t>(inkBegin), static_cast<std::int16_t>(inkEnd)};
            }
            if (opaqueBegin < opaqueEnd) {
                rows[k].opaque = {static_cast<std::int16_t>(opaqueBegin), static_cast<std::int16_t>(opaqueEnd)};
            }
        }
    }
    // Moved only now, since the loops above still read the image.
    sprite->image = std::move(image);
    return sprite;
}

// Must run before each new set of pictures: it sizes the grid, with cut-off cells at the right and
// bottom counted in, and drops the old cover and parts. An invalid size becomes an empty view.
void MarkerDrawPlan::begin(QSize size) {
    m_size = size.expandedTo(QSize(0, 0));
    m_columns = ceilDiv(m_size.width(), kCell);
    m_rows = ceilDiv(m_size.height(), kCell);
    // One bit per cell, 64 to a word, and at least one word a row even when the view has no width.
    m_words = static_cast<std::size_t>(ceilDiv(std::max(1, m_columns), 64));
    m_covered.assign(m_words * static_cast<std::size_t>(m_rows), 0);
    m_parts.clear();
}

// Finds the first and last uncovered cell between first and last, both included; covered cells may
// lie in between. With 2 to 9 asked for and 2, 3 and 6 covered, it gives 4 to 9. It returns false
// if all are covered, and then leaves to unset. The range must lie within the grid.
bool MarkerDrawPlan::uncoveredSpan(int cellRow, int first, int last, int& from, int& to) {
    const std::uint64_t* bits = row(cellRow);
    const auto freeBits = [&](int word) {
        std::uint64_t free = ~bits[word];
        if (word == first / 64) {
            free &= ~0ULL << (first % 64);
        }
        // With last at bit 63 the whole word counts, and the mask would need a shift by 64, which
        // C++ leaves undefined.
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
    // Searches from the right and is sure to find something, since the cell at from is itself
    // free.
    for (int word = last / 64; word >= from / 64; --word) {
        if (const std::uint64_t free = freeBits(word)) {
            to = word * 64 + 63 - std::countl_zero(free);
            break;
        }
    }
    return true;
}

// Marks first to last, both included, as hidden, with the same edge masks as uncoveredSpan. Bits
// are only ever set, so covering a cell twice does no harm.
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

// Adds one picture below all those added before. Its own opaque cells are marked only after it has
// been tested, as it would otherwise hide itself.
void MarkerDrawPlan::addTopmostFirst(const std::shared_ptr<const MarkerSprite>& shared, QPoint topLeft) {
    const MarkerSprite& sprite = *shared;
    const int x0 = topLeft.x();
    const int y0 = topLeft.y();
    const int w = sprite.logicalSize.width();
    const int h = sprite.logicalSize.height();
    if (w <= 0 || h <= 0 || x0 >= m_size.width() || y0 >= m_size.height() || x0 + w <= 0 || y0 + h <= 0) {
        return;
    }
    // Rounding down matters for pictures that start left of or above the view: y = -3 with cells
    // of 8 belongs to row -1, not 0, before the clamp.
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
            // One uncovered cell is enough, so the whole picture is added once and the search
            // ends; where the gap lies does not matter.
            if (uncoveredSpan(cellRow, columnFrom, columnTo, from, to)) {
                const QRectF whole(QPointF(0, 0), QSizeF(sprite.image.size()));
                m_parts.push_back({shared, whole, QRectF(QPointF(x0, y0), whole.size() / sprite.ratio)});
                break;
            }
        }
        coverOpaqueCells(sprite, x0, y0);
        return;
    }
    // The box around the rows of cells with an uncovered cell under the picture's ink, each trimmed
    // to its uncovered span: one copy a picture costs less than the hidden pixels the box takes along.
    const int phase = y0 - floorDiv(y0, kCell) * kCell;
    // For y0 = -3 and cells of 8 the offset is 5 and baseRow is -1. The table starts at baseRow,
    // so row 0 of the view is read from its entry 1.
    const auto& rows = sprite.cellRows[static_cast<std::size_t>(phase)];
    const int baseRow = floorDiv(y0, kCell);
    QRect box;  // logical pixels of the view
    for (int cellRow = firstRow; cellRow <= lastRow; ++cellRow) {
        const MarkerSprite::Span ink = rows[static_cast<std::size_t>(cellRow - baseRow)].ink;
        if (ink.begin >= ink.end) {
            continue;
        }
        const int inkLeft = x0 + ink.begin;
        const int inkRight = std::min(x0 + w, x0 + static_cast<int>(ink.end));
        const int first = std::max(0, floorDiv(inkLeft, kCell));
        const int last = std::min(m_columns - 1, floorDiv(inkRight - 1, kCell));
        int from = 0;
        int to = 0;
        if (first > last || !uncoveredSpan(cellRow, first, last, from, to)) {
            continue;
        }
        // Trims to both the ink and the uncovered cells. Ink from 13 to 30 with cells 2 to 3 free,
        // 8 wide, leaves 16 to 30.
        const int left = std::max(inkLeft, from * kCell);
        const int right = std::min(inkRight, (to + 1) * kCell);
        const int top = std::max(y0, cellRow * kCell);
        const int bottom = std::min(y0 + h, cellRow * kCell + kCell);
        box = box.united(QRect(left, top, right - left, bottom - top));
    }
    // The box stays empty when the picture is hidden or has no ink in view; nothing is drawn then.
    if (!box.isEmpty()) {
        addPart(shared, topLeft, box);
    }
    coverOpaqueCells(sprite, x0, y0);
}

// Turns a box of the view into a source rectangle in device pixels and the matching target.
void MarkerDrawPlan::addPart(const std::shared_ptr<const MarkerSprite>& sprite, QPoint topLeft, const QRect& logical) {
    const double ratio = sprite->ratio;
    const QRectF whole(QPointF(0, 0), QSizeF(sprite->image.size()));
    const QRectF source = QRectF((logical.left() - topLeft.x()) * ratio, (logical.top() - topLeft.y()) * ratio,
                                 logical.width() * ratio, logical.height() * ratio)
                              .intersected(whole);
    // The target comes from the clipped source, not from the box, so the scale stays exact. A
    // picture of 33 rows at ratio 2 has 17 logical rows, which would ask for 34; the clip leaves
    // 33, drawn 16.5 high.
    if (!source.isEmpty()) {
        m_parts.push_back({sprite, source, QRectF(source.topLeft() / ratio + QPointF(topLeft), source.size() / ratio)});
    }
}

void MarkerDrawPlan::coverOpaqueCells(const MarkerSprite& sprite, int x0, int y0) {
    // What this picture hides from the ones below it: cells wholly inside its opaque pixels.
    const int phase = y0 - floorDiv(y0, kCell) * kCell;
    const auto& rows = sprite.cellRows[static_cast<std::size_t>(phase)];
    const int baseRow = floorDiv(y0, kCell);
    const int firstRow = std::max(0, baseRow);
    const int lastRow = std::min(m_rows - 1, baseRow + static_cast<int>(rows.size()) - 1);
    for (int cellRow = firstRow; cellRow <= lastRow; ++cellRow) {
        const MarkerSprite::Span opaque = rows[static_cast<std::size_t>(cellRow - baseRow)].opaque;
        if (opaque.begin >= opaque.end) {
            continue;
        }
        // Rounds inwards to whole cells. With x0 = 5, an opaque span of 2 to 30 and cells of 8,
        // the pixels 7 to 35 hide cells 1 to 3, that is 8 to 32.
        const int first = std::max(0, ceilDiv(x0 + opaque.begin, kCell));
        const int last = std::min(m_columns - 1, floorDiv(x0 + opaque.end, kCell) - 1);
        if (first <= last) {
            cover(cellRow, first, last);
        }
    }
}

void MarkerDrawPlan::paint(QPainter& painter) const {
    // Parts were stored topmost first, so walking backwards paints the lowest first and the upper
    // ones over it.
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) {
        painter.drawImage(part->target, part->sprite->image, part->source);
    }
}

// Adds up the device pixels of the stored source rectangles; where parts overlap, the pixels count
// once for each, and fractions of a part are dropped.
qint64 MarkerDrawPlan::keptPixels() const {
    qint64 pixels = 0;
    for (const Part& part : m_parts) {
        pixels += static_cast<qint64>(part.source.width() * part.source.height());
    }
    return pixels;
}
