// The markers of a frame composed once onto a transparent picture a margin larger than the view, and
// kept per zoom. On a pure pan every marker moves rigidly with the map, so a frame copies the kept
// picture shifted by the pan instead of composing thousands of pictures again; a zoom the cache still
// holds (a pinch back and forth) is a copy too. A picture is composed again when the markers, their
// looks or states, the zoom, the pixel ratio change or the view leaves the picture.
// Markers sit at whole logical pixels of the world (their top-left world pixel, floored), so a
// shifted picture equals, pixel for pixel, one composed afresh for the same camera.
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
    // Pictures kept (one per zoom) while their bytes stay under kMaxBytes; at least one.
    static constexpr int kMaxLayers = 2;
    static constexpr qint64 kMaxBytes = 48LL * 1024 * 1024;

    // What a picture shows besides the camera's position: the zoom, the pixel ratio, a generation the
    // view bumps whenever its markers or their looks change, and which items are pressed, hovered or
    // focused.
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
        QImage image;  // device pixels, its device pixel ratio set; transparent where no marker shows
        quint64 lastUse = 0;
    };

    // The kept picture for `key` that covers `viewWorld` (logical world pixels), or null.
    [[nodiscard]] const Layer* find(const Key& key, const QRect& viewWorld);
    // A cleared picture for `key` covering `viewWorld` and the margin, for the caller to compose;
    // reuses the buffer of the least recently used picture (or of the one for the same key). While the
    // cache has room for another picture, a spare buffer of the same size is made (and its memory
    // touched) with it, so the frame that first needs a second picture (the first step of a zoom)
    // takes the spare instead of waiting on fresh memory.
    [[nodiscard]] Layer& prepare(const Key& key, const QRect& viewWorld);
    // The world rectangle prepare() would cover for `viewWorld`.
    [[nodiscard]] static QRect coverFor(const QRect& viewWorld) {
        return viewWorld.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    }
    // The kept picture for `key` that the view left, moved in place to cover `viewWorld` and the margin:
    // what the two covers share keeps its pixels, and `exposed` is set to the rest (logical world
    // pixels), cleared, for the caller to compose. Null when no kept picture for the key overlaps the new
    // cover (or the pixel ratio puts the shift between device pixels).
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
