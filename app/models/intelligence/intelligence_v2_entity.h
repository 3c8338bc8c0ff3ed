// The second-generation intelligence workspace's record: one building, area, transaction, project or
// market row of the "/api/v1/" endpoints, read once through fixed key paths (the readers v2Number, v2Text,
// v2Location, v2AreaKey), with its layer, the location the spatial index found for it and its stable key.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <boost/json/object.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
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

// The texts and figures of a record read through fixed paths (v2Text, v2Number): the fields the screens
// show and filter by for every record, read once per record.
enum class IntelligenceV2Text : std::uint8_t {
    title, area, developer, provenance,
    currency, rooms, propertyType, transGroup,  // the market monitor's table
    handoverDate, completionDate,               // the project cards
    projectId, projectName,                     // the spatial index's project match
};
inline constexpr std::size_t kIntelligenceV2Texts = 12;
enum class IntelligenceV2Number : std::uint8_t {
    change, priceSqft, yieldPct, transactions, amount, startingPrice,
    areaSqft, areaSqm, annualRent, rentalContracts,  // the market monitor's table
};
inline constexpr std::size_t kIntelligenceV2Numbers = 10;

// The paths of a field, in the order they are tried.
[[nodiscard]] std::span<const std::string_view> v2TextPaths(IntelligenceV2Text field);
[[nodiscard]] std::span<const std::string_view> v2NumberPaths(IntelligenceV2Number field);
// The paths of a layer's server id.
[[nodiscard]] std::span<const std::string_view> v2ServerIdPaths(IntelligenceV2Layer layer);
// The keys of the record's date ("transactionDate", "instanceDate", "date"), the first present and not none.
[[nodiscard]] std::span<const std::string_view> v2DateKeys();
// The text form of a value in a key: a text as it is, a number's text form, "true" or "false"; empty else.
[[nodiscard]] QString v2ValueText(const boost::json::value* value);

// A record's row: its tree, or its JSON text (a place in its page's bytes, which the page's rows share)
// made into its tree once, on the first read whole, whichever thread reads first.
class IntelligenceV2Row {
public:
    explicit IntelligenceV2Row(boost::json::object tree);
    // `text` is JSON an object already read whole (so its tree is made without failing).
    IntelligenceV2Row(QByteArray block, qsizetype offset, qsizetype size);
    IntelligenceV2Row(const IntelligenceV2Row&) = delete;
    IntelligenceV2Row& operator=(const IntelligenceV2Row&) = delete;

    [[nodiscard]] const boost::json::object& tree() const;
    // Held as its JSON text (its tree not necessarily made yet).
    [[nodiscard]] bool kept() const { return m_size > 0; }
    [[nodiscard]] std::string_view text() const {
        return {m_block.constData() + m_offset, static_cast<std::size_t>(m_size)};
    }

private:
    QByteArray m_block;
    qsizetype m_offset = 0;
    qsizetype m_size = 0;
    mutable std::once_flag m_made;
    mutable boost::json::object m_tree;
};

class IntelligenceV2Entity {
public:
    // The fields read from the record: computed on first use from its tree, or all given by the reader
    // of a row kept as its text (the key, search text and title key then follow from them).
    struct Fields {
        std::array<std::optional<QString>, kIntelligenceV2Texts> texts;
        std::array<std::optional<std::optional<double>>, kIntelligenceV2Numbers> numbers;
        std::optional<QString> serverId;
        // v3Date of the date keys' value, and of "transactionDate" else "instanceDate" (the recent order).
        std::optional<std::optional<dart::DartDateTime>> transactionDate;
        std::optional<std::optional<dart::DartDateTime>> recentDate;
        // v2ValueText of the date keys' value.
        std::optional<QString> dateText;
        std::optional<std::optional<LatLng>> apiLocation;
        std::optional<QString> key;
        std::optional<QString> searchText;
        std::optional<QString> titleKey;
    };

    IntelligenceV2Entity(
        boost::json::object record, IntelligenceV2Layer layer,
        std::optional<LatLng> resolvedLocation = std::nullopt,
        IntelligenceV2LocationKind resolvedLocationKind = IntelligenceV2LocationKind::unavailable);
    // A row kept as its text, with every field but the key and the normalised texts given.
    // A row kept as its text, with every field but the key and the normalised texts given in `fields`
    // (which may share one block of memory with the row and the page's other rows).
    IntelligenceV2Entity(std::shared_ptr<const IntelligenceV2Row> row, std::shared_ptr<Fields> fields,
                         IntelligenceV2Layer layer);

    // The whole record: a row kept as its text is made into its tree here (once). Per-record detail and
    // save paths only: what every record shows is read through the fields.
    [[nodiscard]] const boost::json::object& record() const { return m_row->tree(); }
    [[nodiscard]] const IntelligenceV2Row& row() const { return *m_row; }
    [[nodiscard]] IntelligenceV2Layer layer() const { return m_layer; }
    [[nodiscard]] const std::optional<LatLng>& resolvedLocation() const { return m_resolved; }
    [[nodiscard]] IntelligenceV2LocationKind resolvedLocationKind() const { return m_resolvedKind; }

    [[nodiscard]] const QString& text(IntelligenceV2Text field) const;
    [[nodiscard]] std::optional<double> number(IntelligenceV2Number field) const;

    [[nodiscard]] const QString& serverId() const;
    [[nodiscard]] const QString& title() const { return text(IntelligenceV2Text::title); }
    [[nodiscard]] const QString& area() const { return text(IntelligenceV2Text::area); }
    [[nodiscard]] const QString& developer() const { return text(IntelligenceV2Text::developer); }
    [[nodiscard]] const QString& provenance() const { return text(IntelligenceV2Text::provenance); }
    [[nodiscard]] std::optional<double> change() const { return number(IntelligenceV2Number::change); }
    [[nodiscard]] IntelligenceV2Signal signal() const;
    [[nodiscard]] std::optional<double> priceSqft() const { return number(IntelligenceV2Number::priceSqft); }
    [[nodiscard]] std::optional<double> yieldPct() const { return number(IntelligenceV2Number::yieldPct); }
    [[nodiscard]] std::optional<double> transactions() const { return number(IntelligenceV2Number::transactions); }
    [[nodiscard]] std::optional<double> amount() const { return number(IntelligenceV2Number::amount); }
    [[nodiscard]] std::optional<double> startingPrice() const { return number(IntelligenceV2Number::startingPrice); }
    [[nodiscard]] std::optional<dart::DartDateTime> transactionDate() const;
    // "transactionDate", else "instanceDate" (the recent order).
    [[nodiscard]] std::optional<dart::DartDateTime> recentDate() const;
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
    [[nodiscard]] const QString& dateText() const;

    // The row and the fields read from it, shared with located copies.
    std::shared_ptr<const IntelligenceV2Row> m_row;
    std::shared_ptr<Fields> m_fields;
    IntelligenceV2Layer m_layer;
    std::optional<LatLng> m_resolved;
    IntelligenceV2LocationKind m_resolvedKind;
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
