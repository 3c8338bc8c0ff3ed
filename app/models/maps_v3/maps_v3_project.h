// The one project record of the third-generation map, read from the maps services' camel-case JSON by
// one tolerant constructor that keeps the whole object read-only as `raw`. Copies are cheap (the raw
// object is shared); lists of records are shared read-only (MapsV3ProjectList) and compared by identity.
#pragma once

#include "utils/dart_values.h"
#include "utils/geo/web_mercator.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// A project object without a usable "id" or "name".
class MapsV3FormatError : public std::runtime_error {
public:
    MapsV3FormatError() : std::runtime_error("Project id and name are required.") {}
};

class MapsV3Project {
public:
    // Throws MapsV3FormatError when "id" or "name" reads as absent. Depends only on its input and the
    // public maps host, so it runs on background workers.
    [[nodiscard]] static MapsV3Project fromJson(const boost::json::object& json);
    // The record with `extra`'s keys laid over its raw object (a new value replaces an old one), read again.
    [[nodiscard]] MapsV3Project enriched(const boost::json::object& extra) const;

    QString id;
    QString name;
    std::optional<QString> developer;
    std::optional<QString> district;
    std::optional<QString> emirate;
    std::optional<QString> countryCode;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> availabilityStatus;
    std::optional<QString> constructionStatus;
    std::optional<bool> ready;
    std::optional<double> startingPriceAed;
    std::optional<double> pricePerSqftAed;
    std::optional<dart::DartDateTime> handoverDate;
    QStringList propertyTypes;
    QStringList layouts;
    std::optional<QString> ownership;
    std::optional<QString> serviceCharge;
    std::optional<bool> brochureAvailable;
    std::optional<QString> verificationStatus;
    std::optional<dart::DartDateTime> checkedAt;
    std::optional<QString> photo;
    std::optional<QString> developerLogo;
    std::optional<QString> paymentPlanSummary;
    std::optional<bool> developerSale;
    std::optional<bool> resale;
    QStringList amenities;

    // The whole input object; never changed.
    [[nodiscard]] const boost::json::object& raw() const { return *m_raw; }
    // The point when both coordinates are present and in range (bounds included; NaN is out of range).
    [[nodiscard]] std::optional<LatLng> location() const;

private:
    std::shared_ptr<const boost::json::object> m_raw = std::make_shared<const boost::json::object>();
};

using MapsV3Projects = std::vector<MapsV3Project>;
// A catalogue list: shared read-only, never null where the maps hand one out; "the same list" means the
// same pointer.
using MapsV3ProjectList = std::shared_ptr<const MapsV3Projects>;

[[nodiscard]] inline MapsV3ProjectList makeProjectList(MapsV3Projects projects = {}) {
    return std::make_shared<const MapsV3Projects>(std::move(projects));
}

// Records keyed by id in the order ids first appeared: a later record of an id replaces the earlier
// one in its place.
class MapsV3ProjectsById {
public:
    void put(MapsV3Project project) {
        if (const auto found = m_index.find(project.id); found != m_index.end()) {
            m_order[found->second] = std::move(project);
        } else {
            m_index.emplace(project.id, m_order.size());
            m_order.push_back(std::move(project));
        }
    }
    void putAll(const MapsV3Projects& projects) {
        for (const MapsV3Project& project : projects) {
            put(project);
        }
    }
    [[nodiscard]] const MapsV3Project* find(const QString& id) const {
        const auto found = m_index.find(id);
        return found == m_index.end() ? nullptr : &m_order[found->second];
    }
    [[nodiscard]] const MapsV3Projects& values() const { return m_order; }
    [[nodiscard]] MapsV3ProjectList list() const { return makeProjectList(m_order); }
    [[nodiscard]] MapsV3ProjectList take() { return makeProjectList(std::exchange(m_order, {})); }

private:
    MapsV3Projects m_order;
    std::unordered_map<QString, std::size_t> m_index;
};
