// The project record of the project maps: one off-plan project of the launch catalogue with its
// location, prices, areas, dates, features and payment plan, read tolerantly from the catalogue's many
// record shapes (alias keys, nested and flat forms, numbers as text, lists of names or objects); its
// payment-plan item; and a market area of the market-intelligence service. Unrelated to the CRM's
// project record.
#pragma once

#include <boost/json/fwd.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace projects {

struct LatLng {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const LatLng&, const LatLng&) = default;
};

// A record could not be read: an alias that must be an object ("developer", "point", …) holds
// something else.
class ProjectReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PaymentPlanItem {
    std::optional<QString> title;
    // A percentage: 20 for 20 %.
    std::optional<double> percent;
    std::optional<QString> milestone;

    // Any JSON value (a list of items or texts, an object with "items", an object of milestones, a
    // text): the items it holds, possibly none. Never fails.
    [[nodiscard]] static QList<PaymentPlanItem> fromUnknown(const boost::json::value* value);
    friend bool operator==(const PaymentPlanItem&, const PaymentPlanItem&) = default;
};

struct Project {
    std::int64_t id = 0;
    std::optional<QString> idText;
    QString name;
    QString status;
    std::optional<QString> syncStatus;
    std::optional<QString> description;
    std::optional<QStringList> images;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> minArea;
    std::optional<double> maxArea;
    std::optional<LatLng> location;
    std::optional<QString> handover;
    QStringList amenities;
    std::optional<QString> districtName;
    std::optional<QString> developerName;
    std::optional<QString> ownershipType;
    std::optional<double> serviceCharge;
    std::optional<double> noc;
    std::optional<double> eoi;
    std::optional<QString> startOfSales;
    QStringList finishes;
    QStringList unitTypes;
    QStringList unitLayouts;
    QStringList saleTypes;
    std::optional<QString> brochureUrl;
    QList<PaymentPlanItem> paymentPlan;
    std::optional<QString> emirate;
    std::optional<double> pricePerSqft;

    // Never rejects a record for a missing or malformed scalar; throws ProjectReadError when a nested
    // alias ("unitPriceRange", "unitAreaRange", "point", "district", "developer") is present and not an
    // object.
    [[nodiscard]] static Project fromJson(const boost::json::object& json);
    // The key across screens and requests: `idText` trimmed when not empty, else `id` in decimal.
    [[nodiscard]] QString stableId() const;
    friend bool operator==(const Project&, const Project&) = default;
};

struct MarketArea {
    QString area = QStringLiteral("Unknown");
    std::optional<double> avgPrice;
    std::optional<double> avgPricePerSqft;
    std::optional<double> rentalYield;
    std::optional<double> priceChangePct;
    std::optional<std::int64_t> transactions;

    [[nodiscard]] static MarketArea fromJson(const boost::json::object& json);
    friend bool operator==(const MarketArea&, const MarketArea&) = default;
};

// The value rules of the record, exposed for the tests and the other project readers.
namespace model {
// Absent or null: none; numbers as reals; other values as trimmed text without commas, parsed.
[[nodiscard]] std::optional<double> asDouble(const boost::json::value* value);
// Absent or null: 0; an integer as it is; anything else as text parsed as a decimal integer, else 0.
[[nodiscard]] std::int64_t asInt(const boost::json::value* value);
[[nodiscard]] std::optional<LatLng> isValidLatLng(std::optional<double> latitude, std::optional<double> longitude);
// A list's elements ("url" of an object, else the element) as trimmed texts, blanks dropped; none when
// nothing is left or the value is not a list.
[[nodiscard]] std::optional<QStringList> imageUrlsFromUnknown(const boost::json::value* value);
[[nodiscard]] std::optional<QStringList> singleImageUrl(const boost::json::value* value);
// A list's elements ("name" of an object, else the element) as trimmed texts, nulls and blanks dropped.
[[nodiscard]] QStringList namesFromUnknown(const boost::json::value* value);
// A list as names; an object as the keys whose value is true, 1 or the text true; else nothing.
[[nodiscard]] QStringList saleTypesFromUnknown(const boost::json::value* value);
}  // namespace model

}  // namespace projects
