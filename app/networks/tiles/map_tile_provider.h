// Where a map's tile layer gets tile bytes from: the network (MapsV3NetworkTileProvider) or anything
// else that can answer an address (a painter in the gallery, a fixture in tests).
#pragma once

#include "networks/tiles/maps_v3_tile_client.h"

class MapTileProvider {
public:
    virtual ~MapTileProvider() = default;
    // Asks for the bytes at `url`; `callback` runs once, never inside fetch(). Returns an id for cancel().
    virtual quint64 fetch(const QUrl& url, MapsV3TileClient::Callback callback) = 0;
    // The tile left the view: stop fetching it (its callback gets an aborted result).
    virtual void cancel(quint64 id) = 0;
};
