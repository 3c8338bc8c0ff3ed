// A tile source whose tiles never arrive: map pages tested without a network.
#pragma once

#include "networks/tiles/map_tile_provider.h"

class NoMapTiles final : public MapTileProvider {
public:
    quint64 fetch(const QUrl&, MapsV3TileClient::Callback) override { return ++m_next; }
    void cancel(quint64) override {}

private:
    quint64 m_next = 0;
};
