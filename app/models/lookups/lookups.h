// The reference lists the forms choose from: countries, states, cities, zones, the agent's service
// addresses, and categories (developers) with their subcategories (projects).
#pragma once

#include "models/deals/service_data.h"
#include "models/pagination.h"

#include <boost/json/object.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct CountryListResponse {
    std::optional<QString> code;
    std::optional<QString> currencyCode;
    std::optional<QString> currencyName;
    std::optional<std::int64_t> dialCode;
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<QString> symbol;

    [[nodiscard]] static CountryListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct StateListResponse {
    std::optional<std::int64_t> countryId;
    std::optional<std::int64_t> id;
    std::optional<QString> name;

    [[nodiscard]] static StateListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct CityListResponse {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> stateId;

    [[nodiscard]] static CityListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// The zone of the zone list; the same shape as the deal record's zone.
using ZoneModel = Zones;

struct AddressResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> providerId;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<std::int64_t> status;
    std::optional<QString> address;
    std::optional<QString> providerName;

    [[nodiscard]] static AddressResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// "data"."data" as a list of zones; empty when either level is missing or the inner one is not a list.
struct ProviderZoneResponse {
    std::vector<ZoneModel> data;

    [[nodiscard]] static ProviderZoneResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct SelectZoneModelResponse {
    std::optional<Pagination> pagination;
    // "data"."data"; none when either level is missing or null.
    std::optional<std::vector<ZoneResponse>> data;

    [[nodiscard]] static SelectZoneModelResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct ServiceAddressesResponse {
    std::optional<Pagination> pagination;
    std::optional<std::vector<AddressResponse>> data;

    [[nodiscard]] static ServiceAddressesResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// A category, shown by the deal wizard as a developer (a subcategory as a project).
struct CategoryData {
    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<std::int64_t> status;
    std::optional<QString> description;
    std::optional<std::int64_t> isFeatured;
    // "green_list", "black_list", "normal_list" or "other".
    std::optional<QString> color;
    std::optional<QString> categoryImage;
    std::optional<std::int64_t> categoryId;
    std::optional<QString> categoryExtension;
    std::optional<QString> categoryName;
    // Number of deal records under it.
    std::optional<std::int64_t> services;

    [[nodiscard]] static CategoryData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct CategoryResponse {
    std::optional<Pagination> pagination;
    std::optional<std::vector<CategoryData>> data;

    [[nodiscard]] static CategoryResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};
