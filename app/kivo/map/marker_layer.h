// What the map shows under its pointer-bound extras (tiles, shapes and markers) composed once onto an
// opaque picture a margin larger than the view, and kept per zoom. On a pure pan everything moves
// rigidly with the map, so a frame is one copy of the kept picture shifted by the pan instead of the
// tiles, the shapes and thousands of marker pictures blended again; a zoom the cache still holds (a
// pinch back and forth) is a copy too. A picture is composed again when the tiles, shapes, markers,
// their looks or states, the zoom, the pixel ratio change or the view leaves the picture (then only the
// strips it comes to).
// Everything sits at whole logical pixels of the world (markers and circles at their floored world
// pixel, tiles at their floored edges), so a shifted picture equals, pixel for pixel, one composed afresh
// for the same camera.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>
#include <vector>

class MarkerLayerCache {
public:
    // The margin around the view a picture covers, in logical pixels.
    static constexpr int kMargin = 160;
    // How far a view drifts in its picture before the picture slides after it (a pan composes the strips
    // it comes to this wide, a little at a time).
    static constexpr int kSlideStep = 8;
    // Pictures kept (one per zoom) while their bytes stay under kMaxBytes; at least one.
    static constexpr int kMaxLayers = 2;
    static constexpr qint64 kMaxBytes = 48LL * 1024 * 1024;
    // Opaque: a frame copies the picture's rows as they are, with nothing to blend.
    static constexpr QImage::Format kFormat = QImage::Format_RGB32;

    // What a picture shows besides the camera's position: the zoom, the pixel ratio, a generation the
    // view bumps whenever its tiles (but for tiles mended in place), shapes, markers or their looks
    // change, and which items are pressed, hovered or focused.
    struct Key {
        double zoom = 0.0;
        double ratio = 1.0;
        quint64 generation = 0;
        std::array<qint64, 4> marks{};
        friend bool operator==(const Key&, const Key&) = default;
    };

    struct Layer {
        Key key;
        QRect world;   // logical world pixels at the key's zoom the picture covers
        QImage image;  // device pixels, opaque, its device pixel ratio set
        // Where the world's top-left corner shows in the picture (logical pixels): the picture wraps round
        // its edges, so that a pan moves this corner instead of the pixels.
        QPoint origin;
        quint64 lastUse = 0;
    };
    // A part of a world rectangle and where its top-left corner shows in a picture (logical pixels).
    struct Piece {
        QRect world;
        QPoint picture;
    };
    // What of `world` the picture covers, in the (at most four) parts its wrapping cuts it into.
    [[nodiscard]] static std::vector<Piece> pieces(const Layer& layer, const QRect& world);

    // The kept picture for `key` that covers `viewWorld` (logical world pixels), or null.
    [[nodiscard]] const Layer* find(const Key& key, const QRect& viewWorld);
    // A picture for `key` covering `viewWorld` and the margin, for the caller to compose whole; lets go
    // of the pictures of other generations (the caller's generations only grow) and reuses the buffer
    // of one of them, of the least recently used picture or of the one for the same key. While the
    // cache has room for another picture, a spare buffer of the same size is made (and its memory
    // touched) with it, so the frame that first needs a second picture (the first step of a zoom)
    // takes the spare instead of waiting on fresh memory.
    [[nodiscard]] Layer& prepare(const Key& key, const QRect& viewWorld);
    // The world rectangle prepare() would cover for `viewWorld`.
    [[nodiscard]] static QRect coverFor(const QRect& viewWorld) {
        return viewWorld.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    }
    // Whether `layer` covers `viewWorld` with all but kSlideStep of the margin on every side: a view that
    // drifts further has its picture slide after it.
    [[nodiscard]] static bool centred(const Layer& layer, const QRect& viewWorld) {
        constexpr int kept = kMargin - kSlideStep;
        return layer.world.contains(viewWorld.adjusted(-kept, -kept, kept, kept));
    }
    // The kept picture for `key` that the view left, moved to cover `viewWorld` and the margin without
    // copying a pixel (its origin moves): what the two covers share keeps its pixels, and `exposed` is
    // set to the rest (logical world pixels), for the caller to compose whole. Null when no kept picture
    // for the key overlaps the new cover (or the pixel ratio puts the shift or the picture's edges between
    // device pixels).
    [[nodiscard]] Layer* slide(const Key& key, const QRect& viewWorld, QRegion& exposed);
    // The kept picture composed at `zoom` for `generation`, whatever it covers (to be patched in place),
    // or null; every other picture is let go, as it no longer shows what the caller draws.
    [[nodiscard]] Layer* keepOnly(double zoom, quint64 generation);
    void clear();
    [[nodiscard]] qint64 bytes() const;
    [[nodiscard]] std::size_t count() const { return m_layers.size(); }
    // Whether a spare buffer is held (its bytes count in bytes()).
    [[nodiscard]] bool hasSpare() const { return !m_spare.isNull(); }
    // Pictures composed and frames served from a kept picture (for tests and measuring).
    [[nodiscard]] quint64 composed() const { return m_composed; }
    [[nodiscard]] quint64 reused() const { return m_reused; }
    [[nodiscard]] quint64 slid() const { return m_slid; }

private:
    std::vector<Layer> m_layers;
    QImage m_spare;
    quint64 m_clock = 0;
    quint64 m_composed = 0;
    quint64 m_reused = 0;
    quint64 m_slid = 0;
};
