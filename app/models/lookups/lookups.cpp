// Reading and writing the reference lists.
#include "models/lookups/lookups.h"

#include "models/record_json.h"

#include <boost/json.hpp>

using json_read::integer;
using json_read::text;
using model_json::putOrNull;

namespace {

// "data"."data": the inner value, or nullptr when either level is missing or null. An outer "data"
// that is present but not an object fails.
const boost::json::value* innerData(const boost::json::object& json) {
    // The inner value is returned whatever its kind, so each caller has to test for a list itself.
    // The pointer leads into `json` and is good only while that object lives unchanged.
    const boost::json::object* outer = json_read::object(json, "data");
    if (outer == nullptr) {
        return nullptr;
    }
    const auto* inner = outer->if_contains("data");
    // A JSON null is folded into the missing case, so callers need only one pointer test.
    return inner == nullptr || inner->is_null() ? nullptr : inner;
}

}  // namespace

// The values are matched to the members by position, so this order has to follow the declaration
// in the header. Swapping two of the same type, such as dial_code and id, would still compile and
// quietly fill the wrong members.
CountryListResponse CountryListResponse::fromJson(const boost::json::object& json) {
    return CountryListResponse{text(json, "code"),          text(json, "currency_code"),
                               text(json, "currency_name"), integer(json, "dial_code"),
                               integer(json, "id"),         text(json, "name"),
                               text(json, "symbol")};
}

// Uses the same keys as fromJson, so a key renamed in one has to be renamed in the other.
boost::json::object CountryListResponse::toJson() const {
    boost::json::object json;
    putOrNull(json, "code", code);
    putOrNull(json, "currency_code", currencyCode);
    putOrNull(json, "currency_name", currencyName);
    putOrNull(json, "dial_code", dialCode);
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    putOrNull(json, "symbol", symbol);
    return json;
}

StateListResponse StateListResponse::fromJson(const boost::json::object& json) {
    return StateListResponse{integer(json, "country_id"), integer(json, "id"), text(json, "name")};
}

boost::json::object StateListResponse::toJson() const {
    boost::json::object json;
    putOrNull(json, "country_id", countryId);
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    return json;
}

// The record's own id comes first and the parent's last, unlike StateListResponse, which starts
// with the parent. {"id": 7, "name": "X", "state_id": 3} fills id with 7 and stateId with 3.
CityListResponse CityListResponse::fromJson(const boost::json::object& json) {
    return CityListResponse{integer(json, "id"), text(json, "name"), integer(json, "state_id")};
}

boost::json::object CityListResponse::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    putOrNull(json, "state_id", stateId);
    return json;
}

// Latitude and longitude are kept as text, so whoever computes with them has to convert them
// first. This list is positional too.
AddressResponse AddressResponse::fromJson(const boost::json::object& json) {
    return AddressResponse{integer(json, "id"),        integer(json, "provider_id"), text(json, "latitude"),
                           text(json, "longitude"),    integer(json, "status"),      text(json, "address"),
                           text(json, "provider_name")};
}

boost::json::object AddressResponse::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "provider_id", providerId);
    putOrNull(json, "latitude", latitude);
    putOrNull(json, "longitude", longitude);
    putOrNull(json, "status", status);
    putOrNull(json, "address", address);
    putOrNull(json, "provider_name", providerName);
    return json;
}

ProviderZoneResponse ProviderZoneResponse::fromJson(const boost::json::object& json) {
    ProviderZoneResponse response;
    // The tolerant reader: an inner value that is missing, null or not a list leaves `data` empty,
    // so a caller cannot tell these cases from an empty list.
    if (const auto* inner = innerData(json); inner != nullptr && inner->is_array()) {
        response.data = record_json::readObjects<ZoneModel>(inner->get_array(), "data");
    }
    return response;
}

boost::json::object ProviderZoneResponse::toJson() const {
    return boost::json::object{{"data", record_json::toArray(data)}};
}

// Keeps three cases apart: no inner value leaves `data` unset, an empty list gives a set but empty
// vector, and anything that is not a list goes to record_json::fail.
SelectZoneModelResponse SelectZoneModelResponse::fromJson(const boost::json::object& json) {
    SelectZoneModelResponse response;
    response.pagination = record_json::member<Pagination>(json, "pagination");
    if (const auto* inner = innerData(json)) {
        if (!inner->is_array()) {
            // The get_array call below requires an array, so fail must not return.
            record_json::fail("data", "list", *inner);
        }
        response.data = record_json::readObjects<ZoneResponse>(inner->get_array(), "data");
    }
    return response;
}

boost::json::object SelectZoneModelResponse::toJson() const {
    boost::json::object json;
    record_json::putMember(json, "pagination", pagination);
    // Unset data leaves the key out, while an empty vector is written as {"data": {"data": []}}.
    // Both levels are written because fromJson looks for the list one level down.
    if (data) {
        json["data"] = boost::json::object{{"data", record_json::toArray(*data)}};
    }
    return json;
}

// Unlike in the zone answers, the list sits directly under "data" here, so innerData is not used.
ServiceAddressesResponse ServiceAddressesResponse::fromJson(const boost::json::object& json) {
    return ServiceAddressesResponse{record_json::member<Pagination>(json, "pagination"),
                                    record_json::list<AddressResponse>(json, "data")};
}

boost::json::object ServiceAddressesResponse::toJson() const {
    boost::json::object json;
    record_json::putMember(json, "pagination", pagination);
    record_json::putList(json, "data", data);
    return json;
}

// Assigned by member name, so the order here is free, unlike in the positional readers above.
CategoryData CategoryData::fromJson(const boost::json::object& json) {
    CategoryData c;
    c.id = integer(json, "id");
    c.name = text(json, "name");
    c.status = integer(json, "status");
    c.description = text(json, "description");
    c.isFeatured = integer(json, "is_featured");
    c.color = text(json, "color");
    c.categoryImage = text(json, "category_image");
    c.categoryId = integer(json, "category_id");
    c.categoryExtension = text(json, "category_extension");
    c.categoryName = text(json, "category_name");
    c.services = integer(json, "services");
    return c;
}

boost::json::object CategoryData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "name", name);
    putOrNull(json, "status", status);
    putOrNull(json, "description", description);
    putOrNull(json, "is_featured", isFeatured);
    putOrNull(json, "color", color);
    putOrNull(json, "category_image", categoryImage);
    putOrNull(json, "category_id", categoryId);
    putOrNull(json, "category_extension", categoryExtension);
    putOrNull(json, "category_name", categoryName);
    putOrNull(json, "services", services);
    return json;
}

CategoryResponse CategoryResponse::fromJson(const boost::json::object& json) {
    return CategoryResponse{record_json::member<Pagination>(json, "pagination"),
                            record_json::list<CategoryData>(json, "data")};
}

boost::json::object CategoryResponse::toJson() const {
    boost::json::object json;
    record_json::putMember(json, "pagination", pagination);
    record_json::putList(json, "data", data);
    return json;
}
