// The listing configuration the back end offers a standard listing (packages, paid add-ons, portal fees,
// publication channels), read tolerantly, and the portal-key helpers every listing screen shares.
#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct ZeltoListingPackage {
    qint64 id = 0;
    QString name;
    double price = 0;
    qint64 durationDays = 30;

    // "id" (whole numbers only), "name" else "label", "price", "duration_days" (30 when unreadable).
    [[nodiscard]] static ZeltoListingPackage fromJson(const boost::json::object& json);
};

// One add-on or portal fee.
struct ZeltoListingPaidOption {
    qint64 id = 0;
    QString name;
    QString code;
    QString type;
    QString portalName;
    QString description;
    double price = 0;
    bool active = true;

    // As a package's id, name and price; "code", "type", "portal_name", "description" as text; activity
    // from the first of "active", "is_active", "status" that is present and not null.
    [[nodiscard]] static ZeltoListingPaidOption fromJson(const boost::json::object& json);
};

struct ZeltoListingConfigData {
    std::vector<ZeltoListingPackage> packages;
    std::vector<ZeltoListingPaidOption> addons;      // active ones only
    std::vector<ZeltoListingPaidOption> portalFees;  // active ones only
    QStringList channels{QStringLiteral("zelto")};

    // The answer, or its "data" object when it has one. Throws json_read::JsonReadError when a list key
    // holds something other than a list, or a list member is not an object.
    [[nodiscard]] static ZeltoListingConfigData fromJson(const boost::json::object& answer);
};

namespace listing_config {

// The activity rule: missing or null true; booleans as they are; numbers true exactly at 1; texts
// "no", "inactive", "0", "false", "disabled" (trimmed, any case) false, any other text true.
[[nodiscard]] bool activeValue(const boost::json::value* value);

// What the listings' readers take as numbers: a whole number with an optional sign, or a decimal
// ("12", "-3", "1500.50", "1e3"); surrounding white space ignored; none otherwise.
[[nodiscard]] std::optional<std::int64_t> parseWhole(const QString& text);
[[nodiscard]] std::optional<double> parseNumber(const QString& text);

// The pricing answer's total: the first of "total", "total_amount", "amount", "grand_total",
// "payable_amount" (inside "data" when that is an object) whose text parses as a number; 0 when none.
[[nodiscard]] double extractPricingTotal(const boost::json::object& answer);

}  // namespace listing_config

namespace listing_portals {

// Trimmed, lower-cased, runs of white space and "-" → "_", runs of "_" → "_", one "_" cut at each end.
[[nodiscard]] QString normalizePortalKey(const QString& text);
[[nodiscard]] QString portalDisplayName(const QString& key);
[[nodiscard]] QString portalDescription(const QString& key);
// The icon's name in the app's icon set ("home_work", "apartment", "storefront",
// "public").
[[nodiscard]] QString portalIconName(const QString& key);

[[nodiscard]] inline bool paidOptionIsActive(const ZeltoListingPaidOption& option) { return option.active; }
// The portal an option belongs to, or "" for a global option.
[[nodiscard]] QString inferPortalFromOption(const ZeltoListingPaidOption& option);

[[nodiscard]] std::vector<ZeltoListingPaidOption> optionsForPortal(const std::vector<ZeltoListingPaidOption>& options,
                                                                   const QString& portal);
[[nodiscard]] std::vector<ZeltoListingPaidOption> globalPaidOptions(const std::vector<ZeltoListingPaidOption>& options);
// "zelto" first, then the other portals by display name; each group sorted by name.
[[nodiscard]] std::vector<std::pair<QString, std::vector<ZeltoListingPaidOption>>> groupPaidOptionsByPortal(
    const std::vector<ZeltoListingPaidOption>& options);
// The outside portals a listing may choose, sorted by display name; never "zelto".
[[nodiscard]] QStringList portalListForSelector(const ZeltoListingConfigData& config);
// Keys sorted by display name (plain character-code comparison).
[[nodiscard]] QStringList sortedByDisplayName(QStringList keys);

}  // namespace listing_portals
