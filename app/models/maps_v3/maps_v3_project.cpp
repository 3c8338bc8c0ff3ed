// The one project record of the third-generation map.
#include "models/maps_v3/maps_v3_project.h"

#include "models/maps_v3/maps_v3_models.h"

#include <boost/json/value.hpp>

#include <cmath>

using namespace maps_v3_models;

namespace {

const boost::json::object& emptyObject() {
    static const boost::json::object empty;
    return empty;
}

const boost::json::object& objectAt(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && value->is_object() ? value->get_object() : emptyObject();
}

std::optional<bool> flag(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value != nullptr && value->is_bool()) {
        return value->get_bool();
    }
    return std::nullopt;
}

}  // namespace

MapsV3Project MapsV3Project::fromJson(const boost::json::object& json) {
    return fromJson(boost::json::object(json));
}

MapsV3Project MapsV3Project::fromJson(boost::json::object&& json, ValueMemo* memo) {
    const auto date = [memo](const boost::json::value* value) { return memo ? memo->date(value) : mapsV3Date(value); };
    const auto media = [memo](const boost::json::value* value) {
        return memo ? memo->media(value) : resolveMapsV3Media(value);
    };
    const auto id = mapsV3String(json.if_contains("id"));
    const auto name = mapsV3String(json.if_contains("name"));
    if (!id || !name) {
        throw MapsV3FormatError();
    }
    const boost::json::object& coordinates = objectAt(json, "coordinates");
    const boost::json::object& saleTypes = objectAt(json, "saleTypes");
    MapsV3Project project;
    project.id = *id;
    project.name = *name;
    project.developer = mapsV3String(json.if_contains("developer"));
    project.district = mapsV3String(json.if_contains("district"));
    project.emirate = mapsV3String(json.if_contains("emirate"));
    project.countryCode = mapsV3String(json.if_contains("countryCode"));
    project.latitude = mapsV3Double(coordinates.if_contains("latitude"));
    project.longitude = mapsV3Double(coordinates.if_contains("longitude"));
    project.availabilityStatus = mapsV3String(json.if_contains("availabilityStatus"));
    project.constructionStatus = mapsV3String(json.if_contains("constructionStatus"));
    project.ready = flag(json, "ready");
    project.startingPriceAed = mapsV3Double(json.if_contains("startingPriceAed"));
    project.pricePerSqftAed = mapsV3Double(json.if_contains("pricePerSqftAed"));
    project.handoverDate = date(json.if_contains("handoverDate"));
    project.propertyTypes = mapsV3Strings(json.if_contains("propertyTypes"));
    project.layouts = mapsV3Strings(json.if_contains("layouts"));
    project.ownership = mapsV3String(json.if_contains("ownership"));
    project.serviceCharge = mapsV3String(json.if_contains("serviceCharge"));
    project.brochureAvailable = flag(json, "brochureAvailable");
    project.verificationStatus = mapsV3String(json.if_contains("verificationStatus"));
    project.checkedAt = date(json.if_contains("checkedAt"));
    project.photo = media(json.if_contains("photo"));
    project.developerLogo = media(json.if_contains("developerLogo"));
    project.paymentPlanSummary = mapsV3String(json.if_contains("paymentPlanSummary"));
    project.developerSale = flag(saleTypes, "developer");
    project.resale = flag(saleTypes, "resale");
    project.amenities = mapsV3Strings(json.if_contains("amenities"));
    project.m_raw = std::make_shared<const boost::json::object>(std::move(json));
    return project;
}

MapsV3Project MapsV3Project::enriched(const boost::json::object& extra) const {
    boost::json::object merged = *m_raw;
    for (const auto& entry : extra) {
        merged[entry.key()] = entry.value();
    }
    return fromJson(std::move(merged));
}

std::optional<LatLng> MapsV3Project::location() const {
    if (!latitude || !longitude) {
        return std::nullopt;
    }
    // NaN fails both comparisons.
    if (!(*latitude >= -90.0 && *latitude <= 90.0) || !(*longitude >= -180.0 && *longitude <= 180.0)) {
        return std::nullopt;
    }
    return LatLng{*latitude, *longitude};
}
