// The transit stations of the third-generation map: read from "/transport/stations" by cursor pages of
// 100 until the cursor ends, repeats, or 5,000 stations were read (the last page may pass it); stations
// without readable coordinates are dropped.
#pragma once

#include "utils/geo/web_mercator.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <memory>
#include <vector>

class MapsV3Api;
class MapsV3CancelToken;

struct TransitStation {
    QString name;
    LatLng point;
    bool planned = false;

    // The page's stations in order (an empty list when "items" is not a list). `fallbackName` is
    // "Station" in the user's language.
    [[nodiscard]] static std::vector<TransitStation> fromResponse(const boost::json::object& page,
                                                                  const QString& fallbackName);
};

namespace maps_v3_transit {
inline constexpr int kPageLimit = 100;
inline constexpr int kMaxStations = 5000;
inline constexpr char kUnavailable[] = "Transit data is unavailable.";
// Loads every page; throws the request's failure (MapsV3ApiException, or MapsV3HttpCancelled when
// `cancel` fires). A cancelled token ends the loop with MapsV3HttpCancelled too.
[[nodiscard]] QCoro::Task<std::vector<TransitStation>> loadStations(MapsV3Api& api,
                                                                   std::shared_ptr<MapsV3CancelToken> cancel,
                                                                   QString fallbackName);
}  // namespace maps_v3_transit
