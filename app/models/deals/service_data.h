// The deal record (the back end's "service") with its member records, and the deal wizard's two choice
// records. Typed fields are read strictly: a wrong JSON type fails the whole answer.
#pragma once

#include "models/record_json.h"
#include "utils/json_read.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct Attachments {
    std::optional<std::int64_t> id;
    std::optional<QString> url;
    std::optional<QString> name;

    [[nodiscard]] static Attachments fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct SlotData {
    std::optional<QString> day;
    std::optional<QStringList> slot;

    [[nodiscard]] static SlotData fromJson(const boost::json::object& json);
    // "slot" only when present, repeated times written once (first kept, order kept).
    [[nodiscard]] boost::json::object toJson() const;
};

// The zone of a deal record; the zone lookups and the agent's zone mapping have the same shape.
struct Zones {
    std::optional<std::int64_t> id;
    std::optional<QString> name;

    [[nodiscard]] static Zones fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};
using ZoneResponse = Zones;
using ProviderZonesMapping = Zones;

struct ProviderAddressMapping {
    std::optional<QString> address;
    std::optional<QString> createdAt;
    std::optional<std::int64_t> id;
    // Coordinates arrive as texts here.
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<std::int64_t> providerId;
    std::optional<boost::json::value> status;
    std::optional<QString> updatedAt;

    [[nodiscard]] static ProviderAddressMapping fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct ServiceAddressMapping {
    std::optional<QString> createdAt;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> providerAddressId;
    std::optional<ProviderAddressMapping> providerAddressMapping;
    std::optional<std::int64_t> serviceId;
    std::optional<QString> updatedAt;

    [[nodiscard]] static ServiceAddressMapping fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct PackageData;

struct ServiceData {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    ServiceData();
    ServiceData(const ServiceData&);
    ServiceData(ServiceData&&) noexcept;
    ServiceData& operator=(const ServiceData&);
    ServiceData& operator=(ServiceData&&) noexcept;
    ~ServiceData();

    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<QString> providerImage;
    // The developer ("category").
    std::optional<std::int64_t> categoryId;
    std::optional<std::int64_t> subcategoryId;
    // The agent ("provider").
    std::optional<std::int64_t> providerId;
    std::optional<json_read::JsonNumber> price;
    std::optional<boost::json::value> priceFormat;
    // "fixed", "hourly", …
    std::optional<QString> type;
    std::optional<json_read::JsonNumber> discount;
    // Hours, a colon and minutes.
    std::optional<QString> duration;
    std::optional<std::int64_t> status;
    std::optional<json_read::JsonNumber> isSlot;
    // "on_site", "online" or "on_shop".
    std::optional<QString> visitType;
    std::optional<QString> description;
    std::optional<std::int64_t> isFeatured;
    std::optional<QString> providerName;
    std::optional<std::int64_t> cityId;
    std::optional<QString> categoryName;
    std::optional<QStringList> attchments;
    std::optional<std::vector<Attachments>> attchmentsArray;
    std::optional<std::vector<SlotData>> slots;
    std::optional<QString> subcategoryName;
    std::optional<record_json::Translations> translations;
    std::optional<json_read::JsonNumber> totalReview;
    std::optional<json_read::JsonNumber> totalRating;
    std::optional<std::int64_t> isFavourite;
    std::optional<QString> reason;
    // Text or empty: never fail.
    QString rejectReason;
    QString serviceRequestStatus;
    std::optional<std::vector<ServiceAddressMapping>> serviceAddressMapping;
    // Packages that contain this deal record.
    std::optional<std::vector<PackageData>> servicePackage;
    std::optional<json_read::JsonNumber> advancePaymentSetting;
    std::optional<json_read::JsonNumber> isEnableAdvancePayment;
    std::optional<json_read::JsonNumber> advancePaymentAmount;
    // Written as JSON null when none.
    std::optional<std::vector<Zones>> zones;
    std::optional<QString> bookingSlot;
    std::optional<QString> bookingDate;
    std::optional<QString> bookingDay;

    // Filled by the deal case confirmation from its form; never read from nor written to JSON.
    std::optional<QString> bookingDescription;
    std::optional<QString> couponCode;
    std::optional<QString> dateTimeVal;
    std::optional<std::int64_t> bookingAddressId;

    [[nodiscard]] static ServiceData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;

    // "price" none or 0.
    [[nodiscard]] bool isFreeService() const;
    // "type" is "fixed" / "hourly" (none and the text "null" count as the empty text).
    [[nodiscard]] bool isFixedService() const;
    [[nodiscard]] bool isHourlyService() const;
    [[nodiscard]] bool isAdvancePayment() const;
    [[nodiscard]] bool isSlotAvailable() const;
    [[nodiscard]] bool isOnlineService() const;
};

// A package of deal records.
struct PackageData {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    PackageData();
    PackageData(const PackageData&);
    PackageData(PackageData&&) noexcept;
    PackageData& operator=(const PackageData&);
    PackageData& operator=(PackageData&&) noexcept;
    ~PackageData();

    std::optional<std::int64_t> id;
    std::optional<QString> name;
    std::optional<QString> categoryName;
    std::optional<QString> subcategoryName;
    std::optional<QString> description;
    std::optional<json_read::JsonNumber> price;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<std::int64_t> status;
    std::optional<QString> packageType;
    std::optional<std::vector<ServiceData>> services;
    std::optional<std::vector<Attachments>> attchmentsArray;
    std::optional<QStringList> attchments;
    std::optional<std::int64_t> categoryId;
    std::optional<std::int64_t> subcategoryId;
    std::optional<boost::json::value> isFeatured;
    std::optional<record_json::Translations> translations;

    [[nodiscard]] static PackageData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// The deal wizard's visit type: the value it sends as "visit_type".
struct VisitTypeData {
    QString key;
};

// A stored value and its label in the current language (the wizard's "Active" / "Inactive").
struct StaticDataModel {
    QString key;
    QString value;
};
