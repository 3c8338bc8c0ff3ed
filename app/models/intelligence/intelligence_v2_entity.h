// The second-generation intelligence workspace's record: one building, area, transaction, project or
// market row of the "/api/v1/" endpoints, read once through fixed key paths (the readers v2Number, v2Text,
// v2Location, v2AreaKey), with its layer, the location the spatial index found for it and its stable key.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <QHash>
#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>
#include <vector>

enum class IntelligenceV2Layer { buildings, areas, transactions, projects, market };
enum class IntelligenceV2Signal { rising, falling, stable, unavailable };
enum class IntelligenceV2LocationKind { api, area, project, unavailable };

inline constexpr IntelligenceV2Layer kIntelligenceV2Layers[] = {
    IntelligenceV2Layer::buildings, IntelligenceV2Layer::areas, IntelligenceV2Layer::transactions,
    IntelligenceV2Layer::projects, IntelligenceV2Layer::market};

// "buildings", "areas", "transactions", "projects", "market".
[[nodiscard]] QString v2LayerName(IntelligenceV2Layer layer);
// "rising", "falling", "stable", "unavailable".
[[nodiscard]] QString v2SignalName(IntelligenceV2Signal signal);
// "api", "area", "project", "unavailable".
[[nodiscard]] QString v2LocationKindName(IntelligenceV2LocationKind kind);

// The first finite number over the paths: JSON numbers, or texts with "," and "%" removed.
[[nodiscard]] std::optional<double> v2Number(const boost::json::object& record, V3Paths paths);
// The trimmed text of the first path holding a non-blank text or a finite number; empty when none.
[[nodiscard]] QString v2Text(const boost::json::object& record, V3Paths paths);
// The record's own point: flat keys, "location", "center", "coordinates", GeoJSON points; 0,0 refused.
[[nodiscard]] std::optional<LatLng> v2Location(const boost::json::object& record);
// The value of the first key present and not none; none when every one is missing or none.
[[nodiscard]] const boost::json::value* v2FirstPresent(const boost::json::object& record, V3Paths keys);
// The comparison key of an area name: normalised, with the known aliases of a few areas folded.
[[nodiscard]] QString v2AreaKey(const QString& areaName);

class IntelligenceV2Entity {
public:
    IntelligenceV2Entity(
        boost::json::object record, IntelligenceV2Layer layer,
        std::optional<LatLng> resolvedLocation = std::nullopt,
        IntelligenceV2LocationKind resolvedLocationKind = IntelligenceV2LocationKind::unavailable);

    [[nodiscard]] const boost::json::object& record() const { return *m_record; }
    [[nodiscard]] IntelligenceV2Layer layer() const { return m_layer; }
    [[nodiscard]] const std::optional<LatLng>& resolvedLocation() const { return m_resolved; }
    [[nodiscard]] IntelligenceV2LocationKind resolvedLocationKind() const { return m_resolvedKind; }

    [[nodiscard]] const QString& serverId() const;
    [[nodiscard]] const QString& title() const;
    [[nodiscard]] const QString& area() const;
    [[nodiscard]] const QString& developer() const;
    [[nodiscard]] const QString& provenance() const;
    [[nodiscard]] std::optional<double> change() const;
    [[nodiscard]] IntelligenceV2Signal signal() const;
    [[nodiscard]] std::optional<double> priceSqft() const;
    [[nodiscard]] std::optional<double> yieldPct() const;
    [[nodiscard]] std::optional<double> transactions() const;
    [[nodiscard]] std::optional<double> amount() const;
    [[nodiscard]] std::optional<double> startingPrice() const;
    [[nodiscard]] std::optional<dart::DartDateTime> transactionDate() const;
    [[nodiscard]] std::optional<LatLng> apiLocation() const;
    [[nodiscard]] std::optional<LatLng> location() const;
    [[nodiscard]] IntelligenceV2LocationKind locationKind() const;
    [[nodiscard]] const QString& key() const;
    // The workspace's search text (v3Normalize of title, area, developer and the area's Arabic name) and
    // normalised title.
    [[nodiscard]] const QString& searchText() const;
    [[nodiscard]] const QString& titleKey() const;

    // A copy over the same record placed at `location`.
    [[nodiscard]] std::shared_ptr<const IntelligenceV2Entity> locatedAt(
        LatLng location, IntelligenceV2LocationKind kind) const;
    // Computes the lazy fields now (before the entity is handed to another thread).
    void warm() const;

private:
    // Shared with located copies: the raw record is held once.
    std::shared_ptr<const boost::json::object> m_record;
    IntelligenceV2Layer m_layer;
    std::optional<LatLng> m_resolved;
    IntelligenceV2LocationKind m_resolvedKind;

    // The fields read from the record, computed on first use and shared with located copies.
    struct Lazy;
    std::shared_ptr<Lazy> m_lazy;
};

using IntelligenceV2EntityPtr = std::shared_ptr<const IntelligenceV2Entity>;
using IntelligenceV2Entities = std::vector<IntelligenceV2EntityPtr>;

[[nodiscard]] IntelligenceV2EntityPtr makeV2Entity(boost::json::object record, IntelligenceV2Layer layer);

// Entities in first-arrival order, one per key: a later one replaces the earlier in its place.
class IntelligenceV2EntityList {
public:
    void put(IntelligenceV2EntityPtr entity) {
        const QString& key = entity->key();
        if (const auto found = m_index.constFind(key); found != m_index.cend()) {
            m_list[*found] = std::move(entity);
            return;
        }
        m_index.insert(key, m_list.size());
        m_list.push_back(std::move(entity));
    }
    void reserve(std::size_t size) {
        m_list.reserve(size);
        m_index.reserve(static_cast<qsizetype>(size));
    }
    [[nodiscard]] const IntelligenceV2Entities& list() const { return m_list; }
    [[nodiscard]] IntelligenceV2Entities& list() { return m_list; }
    [[nodiscard]] std::size_t size() const { return m_list.size(); }
    void clear() {
        m_list.clear();
        m_index.clear();
    }

private:
    IntelligenceV2Entities m_list;
    QHash<QString, std::size_t> m_index;
};
