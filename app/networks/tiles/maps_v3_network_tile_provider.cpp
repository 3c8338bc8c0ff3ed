// The network tile provider with its disk cache.
#include "networks/tiles/maps_v3_network_tile_provider.h"

#include <QDir>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace {

Q_LOGGING_CATEGORY(lcTiles, "zelto.map.tiles")

}  // namespace

QString MapsV3NetworkTileProvider::defaultCacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/ZELTO/map-tiles");
}

MapsV3NetworkTileProvider::MapsV3NetworkTileProvider(QString cacheFolder)
    : m_cacheFolder(cacheFolder.isEmpty() ? defaultCacheFolder() : std::move(cacheFolder)),
      m_network(std::make_unique<QNetworkAccessManager>()) {
    if (QDir().mkpath(m_cacheFolder) && QFileInfo(m_cacheFolder).isWritable()) {
        auto* cache = new QNetworkDiskCache(m_network.get());
        cache->setCacheDirectory(m_cacheFolder);
        // The cache trims itself only as a tile is stored, and the tiles on the wire are written beside
        // it as they come: room is left for them, so the folder stays within kDiskCacheBytes.
        cache->setMaximumCacheSize(kDiskCacheBytes -
                                   static_cast<qint64>(MapsV3TileClient::maxConcurrent) * MapsV3TileClient::maxBodyBytes);
        m_network->setCache(cache);
    } else {
        qCWarning(lcTiles) << "map tiles are not cached: the cache folder cannot be written" << m_cacheFolder;
    }
    m_client = std::make_unique<MapsV3TileClient>(*m_network);
}

MapsV3NetworkTileProvider::~MapsV3NetworkTileProvider() {
    m_client->close();
    m_client.reset();
}

quint64 MapsV3NetworkTileProvider::fetch(const QUrl& url, MapsV3TileClient::Callback callback) {
    return m_client->send(url, std::move(callback));
}

void MapsV3NetworkTileProvider::cancel(quint64 id) { m_client->abort(id); }

qint64 MapsV3NetworkTileProvider::diskCacheBytes() const {
    auto* cache = qobject_cast<QNetworkDiskCache*>(m_network->cache());
    return cache ? cache->cacheSize() : 0;
}
