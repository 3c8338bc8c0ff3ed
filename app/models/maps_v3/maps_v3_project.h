// The one project record of the third-generation map, read from the maps services' camel-case JSON by
// one tolerant constructor that keeps the whole object read-only as `raw`. Copies are cheap (the raw
// object is shared); lists of records are shared read-only (MapsV3ProjectList) and compared by identity.
#pragma once

#include "models/maps_v3/maps_v3_models.h"
#include "utils/dart_values.h"
#include "utils/geo/web_mercator.h"

#include <boost/iterator/indirect_iterator.hpp>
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
    // The same, keeping `json` itself as the raw object; `memo`, when given, reads the dates and media
    // addresses of a list's records once per text.
    [[nodiscard]] static MapsV3Project fromJson(boost::json::object&& json, maps_v3_models::ValueMemo* memo = nullptr);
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

// A read-only run of records, read like a vector: either records of its own or a choice, in its own
// order, of another list's records, which it shares (keeping that list alive) instead of copying.
class MapsV3ProjectSequence {
    using Pointers = std::vector<const MapsV3Project*>;

public:
    using value_type = MapsV3Project;
    using size_type = std::size_t;
    using const_iterator = boost::indirect_iterator<Pointers::const_iterator>;
    using iterator = const_iterator;

    MapsV3ProjectSequence() = default;
    explicit MapsV3ProjectSequence(MapsV3Projects records)
        : m_owner(std::make_shared<const MapsV3Projects>(std::move(records))) {
        const auto& own = *std::static_pointer_cast<const MapsV3Projects>(m_owner);
        m_records.reserve(own.size());
        for (const MapsV3Project& record : own) {
            m_records.push_back(&record);
        }
    }
    // `records` point into `owner`'s records; the sequence keeps `owner` alive.
    MapsV3ProjectSequence(std::shared_ptr<const void> owner, Pointers records)
        : m_owner(std::move(owner)), m_records(std::move(records)) {}

    [[nodiscard]] size_type size() const { return m_records.size(); }
    [[nodiscard]] bool empty() const { return m_records.empty(); }
    [[nodiscard]] const MapsV3Project& operator[](size_type i) const { return *m_records[i]; }
    [[nodiscard]] const MapsV3Project& at(size_type i) const { return *m_records.at(i); }
    [[nodiscard]] const MapsV3Project& front() const { return *m_records.front(); }
    [[nodiscard]] const MapsV3Project& back() const { return *m_records.back(); }
    [[nodiscard]] const_iterator begin() const { return const_iterator(m_records.begin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(m_records.end()); }
    // The records as they are kept (pointers into the records this sequence shares).
    [[nodiscard]] const Pointers& records() const { return m_records; }

private:
    std::shared_ptr<const void> m_owner;
    Pointers m_records;
};

// A catalogue list: shared read-only, never null where the maps hand one out; "the same list" means the
// same pointer.
using MapsV3ProjectList = std::shared_ptr<const MapsV3ProjectSequence>;

[[nodiscard]] inline MapsV3ProjectList makeProjectList(MapsV3Projects projects = {}) {
    return std::make_shared<const MapsV3ProjectSequence>(std::move(projects));
}
// A list of `source`'s records (pointers into it, in the order given) sharing them without a copy.
[[nodiscard]] inline MapsV3ProjectList shareProjectList(const MapsV3ProjectList& source,
                                                        std::vector<const MapsV3Project*> records) {
    return std::make_shared<const MapsV3ProjectSequence>(source, std::move(records));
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
    template <class Records>  // MapsV3Projects or MapsV3ProjectSequence
    void putAll(const Records& projects) {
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
