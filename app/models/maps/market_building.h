// A building of the market-intelligence service with its market figures, read tolerantly from the
// buildings answer (alias keys, numbers as text), and one cursor page of them.
#pragma once

#include <boost/json/fwd.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace maps {

struct MarketBuilding {
    QString name = QStringLiteral("Unknown");
    std::optional<QString> area;
    std::optional<QString> masterProject;
    std::optional<double> avgPriceSqft;
    // Percentages as sent: 4.8 means 4.8 %.
    std::optional<double> grossYieldPct;
    std::optional<double> capitalAppreciationPct;
    std::optional<double> totalVolume;
    std::optional<std::int64_t> salesCount;
    std::optional<std::int64_t> rentalContractCount;
    QStringList propertyTypes;
    QStringList propertyUsages;

    // Each field from the first of its keys that is present and not null; never fails.
    [[nodiscard]] static MarketBuilding fromJson(const boost::json::object& json);
    // A list's elements as trimmed texts (null as ""), empty texts dropped; anything else: empty.
    [[nodiscard]] static QStringList strList(const boost::json::value* value);
    friend bool operator==(const MarketBuilding&, const MarketBuilding&) = default;
};

struct MarketBuildingPage {
    QList<MarketBuilding> items;
    // None when the page is the last one.
    std::optional<QString> nextCursor;
    bool isDone = true;

    // From the paging data: "nextCursor" as text; done when "isDone" or "is_done" is the boolean true or
    // the cursor is missing or empty.
    [[nodiscard]] static MarketBuildingPage fromParts(QList<MarketBuilding> items, const boost::json::object& meta);
};

}  // namespace maps
