// What a user asked of the project maps and the launches list: price, area, price per square foot and
// down-payment bounds, statuses, features, dates, district and developer texts. A few values travel to
// the server with the projects request; all of them are applied to the answer on the client.
#pragma once

#include "utils/dart_values.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace projects {

struct ProjectFilters {
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> minArea;
    std::optional<double> maxArea;
    std::optional<double> minPricePerSqft;
    std::optional<double> maxPricePerSqft;
    std::optional<double> minDownPaymentPercent;
    // The single status sent to the server; follows `statuses` (syncStatusFromList).
    std::optional<QString> status;
    QStringList statuses;
    bool includeSoldOut = false;
    QStringList amenities;
    std::optional<QString> district;
    std::optional<QString> developer;
    std::optional<QString> ownershipType;
    QStringList unitTypes;
    QStringList unitLayouts;
    QStringList finishes;
    QStringList saleTypes;
    std::optional<dart::DartDateTime> handoverFrom;
    std::optional<dart::DartDateTime> handoverTo;
    std::optional<dart::DartDateTime> salesStartFrom;
    std::optional<dart::DartDateTime> salesStartTo;
    std::optional<double> minServiceCharge;
    std::optional<double> maxServiceCharge;
    bool hasBrochure = false;
    bool hasPaymentPlan = false;

    // An independent copy (the lists are values, so a copy never shares them).
    [[nodiscard]] ProjectFilters copy() const { return *this; }
    // Every value cleared in place.
    void reset() { *this = ProjectFilters{}; }
    // One for each set bound or date, non-empty list, true flag and non-blank text; `status` does not
    // count. At most 25.
    [[nodiscard]] int activeCount() const;
    [[nodiscard]] bool hasFilters() const { return activeCount() > 0; }
    // `status` becomes the only element of `statuses` (unset for none or several); "sold_out" among the
    // statuses turns `includeSoldOut` on (never off).
    void syncStatusFromList();

    // An ISO 8601 date or date-time; else a quarter before or after a four-digit year ("Q4 2026",
    // "2026 q4", "Handover Q4-2026": the first day of the quarter, local time); else a bare year (1 January,
    // local time); else none.
    [[nodiscard]] static std::optional<dart::DartDateTime> parseProjectDate(const std::optional<QString>& text);

    friend bool operator==(const ProjectFilters&, const ProjectFilters&) = default;
};

}  // namespace projects
