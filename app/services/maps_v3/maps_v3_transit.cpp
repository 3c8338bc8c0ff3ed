// The third-generation map's transit stations.
#include "services/maps_v3/maps_v3_transit.h"

#include "models/maps_v3/maps_v3_models.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <set>

namespace {

// The first key that is present and not null decides, and the later names are not tried even if
// its text does not read as a number. With {"lat":null,"lon":"46.7"}, latitude is nothing and
// longitude is parsed from the text.
std::optional<double> coordinate(const boost::json::object& source, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        if (const boost::json::value* value = source.if_contains(key); value != nullptr && !value->is_null()) {
            if (value->is_number()) {
                return value->to_number<double>();
            }
            return maps_v3_models::parseDecimal(json_read::textForm(*value));
        }
    }
    return std::nullopt;
}

// A missing or null value gives an empty string, and so does text of white space only, which lets
// the caller test isEmpty() alone before trying the next name.
QString trimmedText(const boost::json::object& station, std::string_view key) {
    const boost::json::value* value = station.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    return (value->is_string() ? QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()))
                               : json_read::textForm(*value))
        .trimmed();
}

}  // namespace

std::vector<TransitStation> TransitStation::fromResponse(const boost::json::object& page, const QString& fallbackName) {
    std::vector<TransitStation> stations;
    const boost::json::value* items = page.if_contains("items");
    if (items == nullptr || !items->is_array()) {
        return stations;
    }
    for (const boost::json::value& item : items->get_array()) {
        const boost::json::object* station = item.if_object();
        if (station == nullptr) {
            continue;
        }
        const boost::json::value* nested = station->if_contains("coordinates");
        // When "coordinates" is an object, both values are read from it alone; the station's own
        // fields count only when there is no such object. The two sources are never mixed within
        // one station.
        const boost::json::object& source = nested != nullptr && nested->is_object() ? nested->get_object() : *station;
        const auto latitude = coordinate(source, {"latitude", "lat"});
        const auto longitude = coordinate(source, {"longitude", "lng", "lon"});
        if (!latitude || !longitude) {
            continue;
        }
        // Names are tried in a fixed order: "nameAr", then "name", then the caller's fallback.
        // Both fields are read from the station itself, even when its position is nested.
        QString name = trimmedText(*station, "nameAr");
        if (name.isEmpty()) {
            name = trimmedText(*station, "name");
        }
        if (name.isEmpty()) {
            name = fallbackName;
        }
        const QString status = maps_v3_models::mapsV3String(station->if_contains("status"))
                                   .value_or(QString())
                                   .toLower()
                                   .replace(QLatin1Char('_'), QLatin1Char(' '));
        // A station counts as planned when either word occurs anywhere in the lowered status, so
        // "PLANNED_2030" matches; a missing status gives an empty text and therefore false.
        stations.push_back({name, LatLng{*latitude, *longitude},
                            status.contains(QLatin1String("planned")) || status.contains(QLatin1String("future"))});
    }
    return stations;
}

namespace maps_v3_transit {

// The token and the fallback name are taken by value, so the coroutine keeps its own copies while
// suspended; `api` is a reference and must live until the task ends. A failed request leaves
// through the exception, and the stations gathered so far are lost with it.
QCoro::Task<std::vector<TransitStation>> loadStations(MapsV3Api& api, std::shared_ptr<MapsV3CancelToken> cancel,
                                                      QString fallbackName) {
    std::vector<TransitStation> stations;
    std::set<QString> seen;
    std::optional<QString> cursor;
    // The first round runs without a cursor and asks for the first page. The limit is tested only
    // after a page was added: with 4,950 stations and a cursor another page is read, and 100 more
    // make 5,050.
    do {
        // Checked before each request, so a token that fires between two pages stops the load
        // before the next one is sent.
        if (cancel && cancel->isCancelled()) {
            throw MapsV3HttpCancelled(cancel->reason(), QStringLiteral("/transport/stations"));
        }
        if (cursor) {
            if (seen.contains(*cursor)) {
                break;  // a repeating cursor ends the load with what was read
            }
            // Remembered before the request, so a page that names its own cursor as the next one
            // ends the load in the following round instead of looping.
            seen.insert(*cursor);
        }
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("limit"), QString::number(kPageLimit));
        if (cursor) {
            query.addQueryItem(QStringLiteral("cursor"), *cursor);
        }
        const boost::json::object page =
            co_await api.getMap(QStringLiteral("/transport/stations"), query, MapsV3Api::Client::Public,
                                MapsV3Api::kDefaultAttempts, cancel);
        std::vector<TransitStation> read = TransitStation::fromResponse(page, fallbackName);
        stations.insert(stations.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        // Cleared first, so that a page without a readable "nextCursor" ends the loop.
        cursor.reset();
        if (const boost::json::value* meta = page.if_contains("page"); meta != nullptr && meta->is_object()) {
            if (const auto next = maps_v3_models::mapsV3String(meta->get_object().if_contains("nextCursor"))) {
                cursor = next;
            }
        }
    } while (cursor && static_cast<int>(stations.size()) < kMaxStations);
    co_return stations;
}

}  // namespace maps_v3_transit
