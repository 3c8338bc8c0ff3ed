// The market building record.
#include "models/maps/market_building.h"

#include "models/projects/api_pick.h"
#include "utils/json_read.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace maps {

// Reads market buildings from JSON and pairs them with paging data as a cursor page. fromJson
// looks up its fields under one or more accepted keys and passes the two list fields through
// strList. fromParts takes over buildings already read and settles the cursor and the done flag
// together, so that a finished page carries no cursor.
QStringList MarketBuilding::strList(const boost::json::value* value) {
    QStringList out;
    if (value == nullptr || !value->is_array()) {
        return out;
    }
    for (const boost::json::value& element : value->get_array()) {
        const QString text = element.is_null() ? QString() : json_read::textForm(element).trimmed();
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    return out;
}

MarketBuilding MarketBuilding::fromJson(const boost::json::object& json) {
    MarketBuilding building;
    building.name = api::pickString(json, {"name", "buildingName", "project"}).value_or(QStringLiteral("Unknown"));
    building.area = api::pickString(json, {"area", "areaName"});
    building.masterProject = api::pickString(json, {"masterProject"});
    building.avgPriceSqft = api::pickDouble(json, {"avgPriceSqft", "avgPricePerSqft"});
    building.grossYieldPct = api::pickDouble(json, {"grossYieldPct", "grossYield"});
    building.capitalAppreciationPct = api::pickDouble(json, {"capitalAppreciationPct", "capitalAppreciation"});
    building.totalVolume = api::pickDouble(json, {"totalVolume"});
    building.salesCount = api::pickInt(json, {"salesCount"});
    building.rentalContractCount = api::pickInt(json, {"rentalContractCount"});
    // A missing key arrives as nullptr, which strList accepts and answers with an empty list.
    building.propertyTypes = strList(json.if_contains("propertyTypes"));
    building.propertyUsages = strList(json.if_contains("propertyUsages"));
    return building;
}

MarketBuildingPage MarketBuildingPage::fromParts(QList<MarketBuilding> items, const boost::json::object& meta) {
    // Only the JSON boolean true counts; 1 or "true" does not end the paging.
    const auto isTrue = [&meta](std::string_view key) {
        const boost::json::value* value = meta.if_contains(key);
        return value != nullptr && value->is_bool() && value->get_bool();
    };
    MarketBuildingPage page;
    page.items = std::move(items);
    const boost::json::value* next = meta.if_contains("nextCursor");
    if (next != nullptr && !next->is_null()) {
        page.nextCursor = json_read::textForm(*next);
    }
    // Has to follow the cursor's reading above, since a missing or empty cursor also means done.
    page.isDone = isTrue("isDone") || isTrue("is_done") || !page.nextCursor || page.nextCursor->isEmpty();
    // A cursor sent along with a true flag is dropped: {"nextCursor": "c9", "isDone": true} gives
    // a done page without a cursor.
    if (page.isDone) {
        page.nextCursor.reset();
    }
    return page;
}

}  // namespace maps
