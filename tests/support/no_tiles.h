// A tile provider whose tiles never arrive: maps tested without a network show their background.
#pragma once

#include "networks/tiles/map_tile_provider.h"

class NoTiles final : public MapTileProvider {
public:
    quint64 fetch(const QUrl&, MapsV3TileClient::Callback) override { return ++m_next; }
    void cancel(quint64) override {}

private:
    quint64 m_next = 0;
};
