// The market monitor's record measures: money, size and yield read from the loaded intelligence records
// (area aggregates, buildings, transactions) with the field picked, non-dirham and implausible values
// refused and square metres turned into square feet; none when nothing trustworthy is left, never 0. Also
// the summary median, the side-by-side comparison of two records and the list filter. All pure.
//
// MonitorRecord holds every measure and the normalised search keys of one record, computed once when the
// record is prepared, so that the lists rebuilt at each keystroke, sort or tab change never read the raw
// JSON or normalise text again (monitorFilter over entities does the same work per call).
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"

#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace monitor_data {

// Square feet in one square metre.
inline constexpr double kSqftPerSqm = 10.7639104167;
// The largest amount (AED) and the largest input any calculator takes.
inline constexpr double kMaxAmount = 1'000'000'000'000.0;
inline constexpr char kCompareLimitation[] =
    "Reported metrics may use different periods and property mixes. No unit availability or net yield is "
    "implied.";

// A number as JSON (null when missing or not finite) and a text as a JSON string: the evidence values.
[[nodiscard]] boost::json::value jsonNumber(const std::optional<double>& value);
[[nodiscard]] boost::json::value jsonText(const QString& text);

}  // namespace monitor_data

// The median of the present, finite values (above 0, or 0 and above without `positiveOnly`); none when
// none is left. An even count gives the mean of the two middle values.
[[nodiscard]] std::optional<double> monitorMedian(std::span<const std::optional<double>> values,
                                                  bool positiveOnly = true);
// The record's money is in dirhams: no "currency"/"currencyCode", or "AED"/"د.إ" in any letter case.
[[nodiscard]] bool monitorAed(const IntelligenceV2Entity& record);
// The amount when in AED, above 0 and at most 1e12.
[[nodiscard]] std::optional<double> monitorAmount(const IntelligenceV2Entity& record);
// The size in square feet: the first number of the square-foot keys when above 0, else the first number
// of the square-metre keys (above 0) times 10.7639104167.
[[nodiscard]] std::optional<double> monitorSqft(const IntelligenceV2Entity& record);
// AED per square foot: the reported price when above 0, else the amount over the size.
[[nodiscard]] std::optional<double> monitorPriceSqft(const IntelligenceV2Entity& record);
// The reported gross yield when it lies in 0 to 100.
[[nodiscard]] std::optional<double> monitorYield(const IntelligenceV2Entity& record);
// The bedrooms and property-type texts exactly as delivered ("" when none).
[[nodiscard]] QString monitorBedrooms(const IntelligenceV2Entity& record);
[[nodiscard]] QString monitorPropertyType(const IntelligenceV2Entity& record);

// The two records side by side, left value first: "subjects", "areas", "reported_price_sqft",
// "reported_gross_yield_pct", "reported_price_change_pct", "reported_transactions" (lists, null where
// absent) and the text "limitation".
[[nodiscard]] boost::json::object compareProperties(const IntelligenceV2Entity& left,
                                                    const IntelligenceV2Entity& right);

// The filter values; "" and none mean no condition.
struct MonitorFilterValues {
    QString query;
    QString propertyType;
    QString bedrooms;
    std::optional<dart::DartDateTime> from;
    std::optional<dart::DartDateTime> to;
    std::optional<double> maxAmount;
};

// The records that pass every set condition, in input order (the reference form: reads and normalises
// each record at each call).
[[nodiscard]] IntelligenceV2Entities monitorFilter(const IntelligenceV2Entities& records,
                                                   const MonitorFilterValues& filter);

// One bit per character code modulo 64: a text can contain another only when its mask holds the other's.
[[nodiscard]] std::uint64_t monitorCharMask(QStringView text);

// One loaded record with its measures and search keys read once.
struct MonitorRecord {
    IntelligenceV2EntityPtr entity;
    // v3Normalize(title) + " " + v2AreaKey(area), and the characters it holds (monitorCharMask).
    QString searchKey;
    std::uint64_t searchMask = 0;
    QString propertyType;
    // v3Normalize(propertyType).
    QString propertyTypeKey;
    QString bedrooms;
    std::optional<double> priceSqft;       // monitorPriceSqft
    std::optional<double> yieldPct;        // monitorYield
    std::optional<double> deliveredYieldPct;  // the entity's yieldPct as delivered (the yield sort)
    std::optional<double> amount;          // monitorAmount
    std::optional<double> transactions;    // the entity's reported count
    std::optional<std::int64_t> dateMicros;  // the transaction date, microseconds since the epoch
    QString monthKey;                        // "2025-03" of the transaction date, "" without one
    int month = 0;                           // 202503 for it (year × 100 + month), 0 without one

    [[nodiscard]] static MonitorRecord prepare(IntelligenceV2EntityPtr entity);
};
using MonitorRecordPtr = std::shared_ptr<const MonitorRecord>;
using MonitorRecords = std::vector<MonitorRecordPtr>;

// The filter over prepared records: the same conditions as monitorFilter on the prepared keys.
struct MonitorPreparedFilter {
    QString queryKey;  // v2AreaKey of the query ("" matches every record)
    std::uint64_t queryMask = 0;
    QString propertyTypeKey;
    bool hasPropertyType = false;
    QString bedrooms;
    std::optional<std::int64_t> fromMicros;
    std::optional<std::int64_t> toMicros;
    std::optional<double> maxAmount;

    [[nodiscard]] static MonitorPreparedFilter from(const MonitorFilterValues& values);
    [[nodiscard]] bool passes(const MonitorRecord& record) const;
};
