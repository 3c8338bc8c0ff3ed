// The market-intelligence questions of the project map: an area's buildings by cursor pages of 50, a
// building's dossier and an area's dossier. The classic project client answers them
// (projects::ApiService); the market screens' state classes ask through this interface.
#pragma once

#include "models/maps/market_building.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace maps {

class MarketClient {
public:
    static constexpr char kBuildingsPath[] = "/api/v1/market-intelligence/buildings";
    static constexpr char kBuildingDetailPath[] = "/api/v1/market-intelligence/building-detail";
    static constexpr char kAreaDetailPath[] = "/api/v1/market-intelligence/area-detail";
    static constexpr int kBuildingsPageSize = 50;

    virtual ~MarketClient() = default;

    // "limit" 50, "area" trimmed (left out when blank), "cursor" when given and not empty. Throws
    // ApiException "Market Buildings resource not registered" or the request's failure.
    [[nodiscard]] virtual QCoro::Task<MarketBuildingPage> getMarketBuildings(QString area,
                                                                            std::optional<QString> cursor = {}) = 0;
    // "name" trimmed (left out when blank). The answer's "data" object, else the answer; a list's first
    // object, else an empty object.
    [[nodiscard]] virtual QCoro::Task<boost::json::object> getMarketBuildingDetail(QString name) = 0;
    // "area" as given; read as the building detail is.
    [[nodiscard]] virtual QCoro::Task<boost::json::object> getMarketAreaDetail(QString area) = 0;

protected:
    MarketClient() = default;
    MarketClient(const MarketClient&) = default;
    MarketClient& operator=(const MarketClient&) = default;
};

}  // namespace maps
