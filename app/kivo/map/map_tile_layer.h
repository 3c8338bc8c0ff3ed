// A raster tile layer: works out which 256-px tiles a camera shows (plus one ring kept around it),
// asks its provider for them, cancels those that left, decodes PNGs off the UI thread into a
// byte-bounded memory cache and paints them (with a coarser tile as the stand-in while one loads).
// A tile that fails (an error status, no answer, too large, not an image) is asked from the
// fallback template, then left to the background colour. Above the native zoom tiles are scaled up.
#pragma once

#include "kivo/map/tile_image_cache.h"
#include "networks/tiles/map_tile_provider.h"
#include "utils/geo/map_camera.h"

#include <QCache>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QRect>
#include <QStringList>

#include <array>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

struct TileLayerOptions {
    QString urlTemplate;
    QString fallbackTemplate;
    QStringList subdomains;
    int maxNativeZoom = 19;
    int keepBuffer = 1;
    bool highResolution = false;
    QString languageTag;
    QColor background = QColor(0xE8, 0xE4, 0xDC);
    QString attribution;
    // The attribution in the bottom-right corner whatever the reading direction (else at its end edge).
    bool attributionAtRight = false;
};

class MapTileLayer final : public QObject {
    Q_OBJECT

public:
    MapTileLayer(std::shared_ptr<MapTileProvider> provider, TileLayerOptions options, QObject* parent = nullptr);
    ~MapTileLayer() override;

    // The same template keeps the layer as it is; another one drops the tiles being fetched and loads
    // the new ones through the same provider.
    void setOptions(TileLayerOptions options);
    [[nodiscard]] const TileLayerOptions& options() const { return m_options; }
    [[nodiscard]] MapTileProvider& provider() { return *m_provider; }

    // Asks for every tile the camera shows and the ring around it; cancels the ones no longer wanted.
    void update(const MapCamera& camera);
    // Paints the background and the tiles the cache holds (view coordinates).
    void paint(QPainter& painter, const MapCamera& camera);
    // Paints the background and the tiles the cache holds over `world` (whole logical world pixels at the
    // camera's zoom, north up), the painter's corner at its top-left, where they reach into `area` (the
    // painter's places); each tile's edges at its floored world pixels, so that two pictures of one world
    // meet without a seam.
    // `kept`: the painting goes into a picture that is kept and composed again strip by strip (a pan's
    // strips, a few pixels wide): tiles scaled to a zoom between the tile zooms are then scaled once, whole,
    // into pictures of their own when the whole picture is painted, and each strip copies its part of them
    // unscaled. The pixels are the same either way, but for the filter's rounding (a level of a channel at most).
    void paintWorld(QPainter& painter, const MapCamera& camera, const QRect& world, const QRect& area,
                    bool kept = false);
    // The tiles decoded since the last call (zoom, column, row), for a kept picture of them to draw again;
    // `all` when the layer came to show other tiles altogether (another template), or too many arrived.
    struct Arrivals {
        std::vector<std::array<int, 3>> tiles;
        bool all = false;
    };
    [[nodiscard]] Arrivals takeArrivals();

    // The zoom of the tiles shown at a camera zoom: rounded, at most the native zoom.
    [[nodiscard]] int tileZoom(double zoom) const;
    // Columns and rows shown at the tile zoom (columns unwrapped), without the kept ring.
    [[nodiscard]] QRect visibleTiles(const MapCamera& camera) const;
    [[nodiscard]] int loadingCount() const;
    [[nodiscard]] int failedCount() const;
    [[nodiscard]] TileImageCache& images() { return m_images; }
    // The tiles kept scaled for kept pictures (see paintWorld), all together under kScaledBytes.
    static constexpr qint64 kScaledBytes = 48LL * 1024 * 1024;
    [[nodiscard]] qsizetype scaledCount() const { return m_scaled.count(); }

Q_SIGNALS:
    // A tile finished loading (or failed for good): the view repaints.
    void tilesChanged();

private:
    struct Tile {
        quint64 request = 0;
        bool usingFallback = false;
        bool failed = false;
    };

    [[nodiscard]] QString imageKey(int z, int x, int y) const;
    // `tile` scaled to `size` (logical pixels) at the device pixel ratio `ratio` (a whole number) over the
    // background, as drawing it into a rectangle of that size at a whole pixel would show it.
    [[nodiscard]] const QImage& scaled(const QImage& tile, QSize size, int ratio);
    // That picture if kept, or null.
    [[nodiscard]] const QImage* keptScaled(const QImage& tile, QSize size, int ratio);
    void request(int z, int x, int y, bool fallback);
    void onFetched(int z, int x, int y, bool fallback, const TileFetchResult& result);
    void failOrFallBack(int z, int x, int y, bool fallback);
    void cancelAll();

    std::shared_ptr<MapTileProvider> m_provider;
    TileLayerOptions m_options;
    TileImageCache m_images;
    QHash<QString, Tile> m_tiles;  // by imageKey
    quint64 m_generation = 0;
    quint64 m_tilesRevision = 0;  // changes whenever m_tiles gains or loses a tile
    // What the last update() worked out: while the same tiles are wanted and neither the tiles being
    // fetched nor the decoded ones changed, another update has nothing to do (a pan within a tile).
    struct Wanted {
        int zoom = 0;
        QRect tiles;
        quint64 generation = 0;
        quint64 tilesRevision = 0;
        quint64 imagesRevision = 0;
        friend bool operator==(const Wanted&, const Wanted&) = default;
    };
    std::optional<Wanted> m_lastWanted;
    Arrivals m_arrivals;
    struct ScaledKey {
        qint64 tile = 0;  // the tile image's cache key: a tile decoded again is another image
        QSize size;
        int ratio = 1;
        QRgb background = 0;  // under the tile, in its picture
        friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
        friend size_t qHash(const ScaledKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.tile, key.size.width(), key.size.height(), key.ratio, key.background);
        }
    };
    QCache<ScaledKey, QImage> m_scaled{kScaledBytes};
    QImage m_oversized;  // the last scaled picture too large to keep
};
