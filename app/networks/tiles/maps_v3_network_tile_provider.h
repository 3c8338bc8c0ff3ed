// The network tile provider of every basemap: a bounded MapsV3TileClient over its own network access
// with a size-capped disk cache in the user's cache folder. A cache folder that cannot be written
// only loses the cache; tiles still come from the network.
#pragma once

#include "networks/tiles/map_tile_provider.h"

#include <memory>

class QNetworkAccessManager;

class MapsV3NetworkTileProvider final : public MapTileProvider {
public:
    static constexpr qint64 kDiskCacheBytes = 100LL * 1024 * 1024;

    // `cacheFolder` empty: "<XDG cache>/map-tiles".
    explicit MapsV3NetworkTileProvider(QString cacheFolder = {});
    // Closes the tile client (every waiting tile ends aborted), then releases the network.
    ~MapsV3NetworkTileProvider() override;
    MapsV3NetworkTileProvider(const MapsV3NetworkTileProvider&) = delete;
    MapsV3NetworkTileProvider& operator=(const MapsV3NetworkTileProvider&) = delete;

    quint64 fetch(const QUrl& url, MapsV3TileClient::Callback callback) override;
    void cancel(quint64 id) override;

    [[nodiscard]] MapsV3TileClient& client() { return *m_client; }
    [[nodiscard]] QString cacheFolder() const { return m_cacheFolder; }
    // Bytes the disk cache holds now (0 without a cache).
    [[nodiscard]] qint64 diskCacheBytes() const;

    [[nodiscard]] static QString defaultCacheFolder();

private:
    QString m_cacheFolder;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<MapsV3TileClient> m_client;
};
