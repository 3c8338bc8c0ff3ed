// Draws many overlapping marker pictures without blending the parts that pictures above them hide.
// Pictures are handed in topmost first; a coarse grid of 4-px cells records where opaque pixels
// already lie, and of each picture only the box around its rows of cells with an uncovered cell under
// its ink is kept, each row trimmed to its uncovered span (at a fractional pixel ratio a picture is
// kept whole or left out). Painting then copies the kept parts bottom first, so the
// result is the same, pixel for pixel, as painting every whole picture bottom first.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

// The side of the plan's square cells, in logical pixels.
inline constexpr int kMarkerPlanCell = 4;

// A marker's picture with, for each of its logical rows, the span it paints on and the span it fully
// hides (and the same by rows of cells, for each of the four ways its top can fall in a cell).
struct MarkerSprite {
    QImage image;        // device pixels, its device pixel ratio set
    double ratio = 1.0;
    QSize logicalSize;   // rounded up
    struct Span {
        std::int16_t begin = 0;
        std::int16_t end = 0;  // empty when begin >= end
    };
    std::vector<Span> opaqueRows;  // fully opaque; conservative at fractional pixel ratios
    std::vector<Span> inkRows;     // not fully transparent; generous at fractional pixel ratios
    struct CellRow {
        Span ink;     // the union of its rows' ink
        Span opaque;  // what all four of its rows hide (empty when the picture does not fill the cell row)
    };
    std::array<std::vector<CellRow>, kMarkerPlanCell> cellRows;  // by top % cell

    [[nodiscard]] static std::shared_ptr<const MarkerSprite> make(QImage image);
};

class MarkerDrawPlan {
public:
    static constexpr int kCell = kMarkerPlanCell;

    // Starts a frame of a view of `size` logical pixels; keeps its buffers from the last frame.
    void begin(QSize size);
    // Adds a picture with its top-left corner at `topLeft` (logical pixels), above every picture
    // added after it.
    void addTopmostFirst(const std::shared_ptr<const MarkerSprite>& sprite, QPoint topLeft);
    // Paints the kept parts, bottom first.
    void paint(QPainter& painter) const;

    [[nodiscard]] std::size_t partCount() const { return m_parts.size(); }
    // Device pixels that paint() blends (for measuring).
    [[nodiscard]] qint64 keptPixels() const;

private:
    struct Part {
        std::shared_ptr<const MarkerSprite> sprite;
        QRectF source;  // device pixels of the picture
        QRectF target;  // logical pixels of the view
    };

    [[nodiscard]] std::uint64_t* row(int cellRow) { return m_covered.data() + static_cast<std::size_t>(cellRow) * m_words; }
    // The first and last uncovered cell of [first, last] in a cell row, or false when all are covered.
    [[nodiscard]] bool uncoveredSpan(int cellRow, int first, int last, int& from, int& to);
    void cover(int cellRow, int first, int last);
    void coverOpaqueCells(const MarkerSprite& sprite, int x0, int y0);
    void addPart(const std::shared_ptr<const MarkerSprite>& sprite, QPoint topLeft, const QRect& logical);

    QSize m_size;
    int m_columns = 0;
    int m_rows = 0;
    std::size_t m_words = 0;
    std::vector<std::uint64_t> m_covered;
    std::vector<Part> m_parts;
};
