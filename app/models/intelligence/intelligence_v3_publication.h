// One published category record of a building, area or project, with the rules that decide what any
// screen may show of it (validated, verified layouts, figures with their observation thresholds), and
// the small readers used wherever market-intelligence JSON is read.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <boost/json/object.hpp>

#include <optional>
#include <vector>

enum class IntelligenceV3Category { metrics, sales, rentals, newRents, renewals, serviceCharges };

// The request path segment: "metrics", "sales", "rentals", "rentals/new", "rentals/renewal", "service-charges".
[[nodiscard]] QString v3CategorySegment(IntelligenceV3Category category);
// "sales", "rentals", "serviceCharges" for the categories with saved building records; empty otherwise.
[[nodiscard]] QString v3SavedRecordsName(IntelligenceV3Category category);

// The object elements of a list (copies), in order; anything else gives none.
[[nodiscard]] std::vector<boost::json::object> v3Rows(const boost::json::value* value);
// A copy of an object, otherwise an empty object.
[[nodiscard]] boost::json::object v3Map(const boost::json::value* value);
// "canonicalBuildingId", then "rootId", then "id" of the entity's record.
[[nodiscard]] QString v3CanonicalId(const IntelligenceV3Entity& entity);
// "area", "project" or "building".
[[nodiscard]] QString v3ScopeType(const IntelligenceV3Entity& entity);
[[nodiscard]] QString v3ScopeType(IntelligenceV3Layer layer);

class IntelligenceV3Publication {
public:
    IntelligenceV3Publication() = default;
    IntelligenceV3Publication(boost::json::object metrics, QString scopeType, QString scopeId, int httpStatus);

    [[nodiscard]] const boost::json::object& metrics() const { return m_metrics; }
    [[nodiscard]] const QString& scopeType() const { return m_scopeType; }
    [[nodiscard]] const QString& scopeId() const { return m_scopeId; }
    [[nodiscard]] int httpStatus() const { return m_httpStatus; }

    [[nodiscard]] QString status() const;
    [[nodiscard]] std::optional<dart::DartDateTime> asOf() const;
    [[nodiscard]] std::optional<dart::DartDateTime> expires() const;
    // An expiry at or before the application clock's now.
    [[nodiscard]] bool expired() const;
    [[nodiscard]] bool scopeMatches() const;
    [[nodiscard]] bool validated() const;
    [[nodiscard]] QString generation() const;
    // Only a JSON integer of at least 0 (2.0 gives none).
    [[nodiscard]] std::optional<std::int64_t> nextPage() const;
    [[nodiscard]] std::vector<boost::json::object> layouts() const;
    [[nodiscard]] static bool layoutVerified(const boost::json::object& row);
    [[nodiscard]] std::optional<double> metric(const boost::json::object& row, const std::string& figurePath,
                                               const std::string& countPath, double minimum = 1) const;
    [[nodiscard]] std::optional<double> grossYield(const boost::json::object& row) const;
    [[nodiscard]] std::vector<boost::json::object> records() const;

private:
    boost::json::object m_metrics;
    QString m_scopeType;
    QString m_scopeId;
    int m_httpStatus = 0;
    mutable std::optional<bool> m_settled;
    mutable std::optional<std::optional<dart::DartDateTime>> m_expires;
};
