// The deal record detail ("service-detail"): the deal record with its agent, reviews, questions, shops,
// zones, taxes and add-ons.
#pragma once

#include "models/deals/booking_data.h"
#include "models/deals/booking_detail.h"
#include "models/deals/service_data.h"
#include "models/deals/shop_model.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The agent who owns a deal record.
struct Provider {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    Provider();
    Provider(const Provider&);
    Provider(Provider&&) noexcept;
    Provider& operator=(const Provider&);
    Provider& operator=(Provider&&) noexcept;
    ~Provider();

    std::optional<QString> address;
    std::optional<std::int64_t> cityId;
    std::optional<QString> cityName;
    std::optional<QString> contactNumber;
    std::optional<std::int64_t> countryId;
    std::optional<QString> createdAt;
    std::optional<QString> description;
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> firstName;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> isFeatured;
    std::optional<QString> lastName;
    std::optional<QString> lastNotificationSeen;
    std::optional<QString> loginType;
    std::optional<QString> profileImage;
    std::optional<boost::json::value> providerId;
    std::optional<QString> providertype;
    std::optional<boost::json::value> providertypeId;
    std::optional<boost::json::value> serviceAddressId;
    std::optional<std::int64_t> stateId;
    std::optional<std::int64_t> status;
    std::optional<QString> timeZone;
    std::optional<boost::json::value> uid;
    std::optional<QString> updatedAt;
    std::optional<QString> userType;
    std::optional<QString> username;

    [[nodiscard]] static Provider fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// An add-on offered with a deal record (not the deal case's ServiceAddon): defaults, every key written.
struct Serviceaddon {
    std::int64_t id = -1;
    QString name;
    QString serviceaddonImage;
    std::int64_t serviceId = -1;
    json_read::JsonNumber price = json_read::JsonNumber(std::int64_t{0});
    std::int64_t status = -1;
    QString deletedAt;
    QString createdAt;
    QString updatedAt;

    [[nodiscard]] static Serviceaddon fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// A question ("title") and its answer ("description") on a deal record.
struct ServiceFaq {
    std::optional<QString> createdAt;
    std::optional<QString> description;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> serviceId;
    std::optional<std::int64_t> status;
    std::optional<QString> title;
    std::optional<QString> updatedAt;

    [[nodiscard]] static ServiceFaq fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct ServiceDetailResponse {
    std::optional<Provider> provider;
    std::optional<std::vector<RatingData>> ratingData;
    std::optional<std::vector<ServiceFaq>> serviceFaq;
    std::optional<ServiceData> serviceDetail;
    // Never none: an absent "shop" is an empty list.
    std::vector<ShopModel> shop;
    std::optional<std::vector<Zones>> zones;
    std::optional<std::vector<TaxData>> taxes;
    std::optional<std::vector<Serviceaddon>> serviceaddon;

    [[nodiscard]] static ServiceDetailResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};
