// The second-generation detail's events and the building match of transaction rows.
#include "models/intelligence/intelligence_v2_detail.h"

// The first key that is not null decides alone: if its value cannot be read as a date, the later
// keys are not tried.
std::optional<dart::DartDateTime> IntelligenceV2Event::date() const {
    return v3Date(v2FirstPresent(m_fields, {"transactionDate", "instanceDate", "date", "recordedAt"}));
}

std::optional<double> IntelligenceV2Event::amount() const {
    return v2Number(m_fields, {"amount", "actualWorth", "price", "annualRent"});
}

QString IntelligenceV2Event::description() const {
    return v2Text(m_fields, {"procedureNameEn", "transactionType", "type", "status", "description"});
}

QString IntelligenceV2Event::key() const {
    const QString id = v2Text(m_fields, {"transactionId", "id", "_id"});
    // The label in front keeps equal ids of different kinds apart, as in "Transaction:42" and
    // "Building record:42".
    if (!id.isEmpty()) {
        return m_label + QLatin1Char(':') + id;
    }
    // Without an id the contents stand in for it, and missing parts keep their place: a price
    // record with none of them gives "Price record:null::". Two records that agree in all parts
    // therefore share a key.
    const std::optional<dart::DartDateTime> when = date();
    const std::optional<double> value = amount();
    return m_label + QLatin1Char(':') + (when ? when->toIso8601String() : QStringLiteral("null")) +
           QLatin1Char(':') + (value ? v3NumberText(*value) : QString()) + QLatin1Char(':') + description();
}

bool v2BelongsToBuilding(const boost::json::object& row, const IntelligenceV2Entity& entity) {
    const QString buildingId = v2Text(row, {"buildingId", "building_id"});
    // When both sides have an id it settles the question, so differing ids mean no match even if
    // name and area agree.
    if (!buildingId.isEmpty() && !entity.serverId().isEmpty()) {
        return buildingId == entity.serverId();
    }
    const QString name = v2Text(row, {"buildingName", "building_name", "buildingNameEn", "projectNameEn"});
    const QString area = v2Text(row, {"area", "areaName", "area_name", "areaNameEn", "normalizedArea"});
    // A name alone is not enough; both areas must be known too, or the row is refused.
    if (name.isEmpty() || area.isEmpty() || entity.area().isEmpty()) {
        return false;
    }
    return v3Normalize(name) == v3Normalize(entity.title()) &&
           v3Normalize(area) == v3Normalize(entity.area());
}
