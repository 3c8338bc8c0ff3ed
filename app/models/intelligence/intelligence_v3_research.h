// AI-written research of a building, accepted only when it belongs to the building, a checker approved
// it, it is less than 7 days old and every claim cites valid https sources.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <boost/json/object.hpp>

#include <optional>
#include <vector>

class IntelligenceV3BuildingResearch {
public:
    static constexpr std::int64_t kLifetimeSeconds = 604'800;

    // None when the research "status" is not "available"; throws IntelligenceV3Error (format) when a
    // check fails.
    [[nodiscard]] static std::optional<IntelligenceV3BuildingResearch> parse(const boost::json::object& research,
                                                                            const boost::json::object& evidence,
                                                                            const QString& buildingId,
                                                                            const dart::DartDateTime& now);

    [[nodiscard]] const boost::json::object& record() const { return m_record; }
    [[nodiscard]] const dart::DartDateTime& generatedAt() const { return m_generatedAt; }
    [[nodiscard]] std::vector<boost::json::object> sources() const;
    // "summary", "highlights" or "considerations".
    [[nodiscard]] std::vector<boost::json::object> claims(std::string_view section) const;
    [[nodiscard]] dart::DartDateTime expiresAt() const;

private:
    IntelligenceV3BuildingResearch(boost::json::object record, dart::DartDateTime generatedAt)
        : m_record(std::move(record)), m_generatedAt(generatedAt) {}

    boost::json::object m_record;
    dart::DartDateTime m_generatedAt;
};
