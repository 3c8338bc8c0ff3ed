// The market-intelligence service's records as the intelligence map reads them: the tolerant value
// readers every intelligence answer goes through (texts, numbers, dates, map points, name keys), the
// project whitelist, and IntelligenceV3Entity, one building, area, transaction, project or market record
// with its layer and its lazily computed key, server id, title, area, developer, amounts and point; and
// the shared blocks a map snapshot's buildings and their texts are made in.
#pragma once

#include "utils/dart_values.h"
#include "utils/geo/web_mercator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

enum class IntelligenceV3Layer { buildings, areas, transactions, projects, market, all };
enum class IntelligenceV3LocationKind { api, unavailable };

// "buildings", "areas", …: the value name used in entity keys and catalogue progress names.
[[nodiscard]] QString v3LayerName(IntelligenceV3Layer layer);
[[nodiscard]] std::optional<IntelligenceV3Layer> v3LayerFromName(QStringView name);

using V3Paths = std::initializer_list<std::string_view>;

// Key paths ("period.start") resolved step by step through objects only; none for a missing key or a
// step into a non-object.
[[nodiscard]] const boost::json::value* v3Resolve(const boost::json::value& value, std::string_view path);
[[nodiscard]] const boost::json::value* v3Resolve(const boost::json::object& object, std::string_view path);

// The text form of a double as the service's own numbers print ("1200.0", "0.1", "1e-7").
[[nodiscard]] QString v3NumberText(double value);
// The text form of a finite JSON number (integers as digits); empty for anything else.
[[nodiscard]] QString v3JsonNumberText(const boost::json::value& value);

// A JSON text as it is (untrimmed); empty for anything else.
[[nodiscard]] QString v3StringOf(const boost::json::value* value);
// A JSON text equal to `text`.
[[nodiscard]] bool v3IsText(const boost::json::value* value, std::string_view text);
// A JSON number written as an integer.
[[nodiscard]] std::optional<std::int64_t> v3IntegerOf(const boost::json::value* value);

// The trimmed text of the first path holding a non-blank text or a finite number; empty when none.
[[nodiscard]] QString v3Text(const boost::json::value& value, V3Paths paths);
[[nodiscard]] QString v3Text(const boost::json::object& object, V3Paths paths);
[[nodiscard]] QString v3Text(const boost::json::object& object, const std::vector<std::string>& paths);
// The first finite number: JSON numbers, or texts with "," and "%" removed; "NaN"/"Infinity" skipped.
[[nodiscard]] std::optional<double> v3Number(const boost::json::value& value, V3Paths paths);
[[nodiscard]] std::optional<double> v3Number(const boost::json::object& object, V3Paths paths);
[[nodiscard]] std::optional<double> v3Number(const boost::json::object& object, const std::string& path);
// One value read as a number (no path).
[[nodiscard]] std::optional<double> v3NumberOf(const boost::json::value* value);
// A text read as a number as v3NumberOf reads it.
[[nodiscard]] std::optional<double> v3NumberOf(const QString& text);
// Texts only: a real calendar date prefix, then ISO-8601, then "dd/mm/yyyy" (UTC midnight).
[[nodiscard]] std::optional<dart::DartDateTime> v3Date(const boost::json::value* value);
[[nodiscard]] std::optional<dart::DartDateTime> v3Date(const QString& text);
// A map point from the record's own keys, "location", "center", "coordinates", GeoJSON shapes; the point
// 0, 0 and out-of-range values are refused.
[[nodiscard]] std::optional<LatLng> v3Location(const boost::json::object& record);
// The same with `geometry` in place of the record's own "geometry" (nullptr: none).
[[nodiscard]] std::optional<LatLng> v3Location(const boost::json::object& record, const boost::json::value* geometry);
// Lower case, hamza/madda alef → alef, alef maksura → yeh, Arabic vowel marks removed, blanks collapsed.
[[nodiscard]] QString v3Normalize(const QString& text);
// The 20 whitelisted keys of a project record with a non-null value, in whitelist order.
[[nodiscard]] boost::json::object v3ProjectIdentity(const boost::json::object& project);

// What the row of one approved building of the map snapshot is made from, beyond the entity's own
// fields (see IntelligenceV3Entity::record).
struct V3LocatedBuildingRow {
    // A JSON number or boolean as the service wrote it (its kind kept: 5 and 5.0 differ).
    struct Scalar {
        boost::json::kind kind = boost::json::kind::null;
        union {
            std::int64_t integer = 0;
            std::uint64_t unsignedInteger;
            double real;
            bool boolean;
        };
        [[nodiscard]] boost::json::value value() const;
    };
    // "canonicalAreaId" as given: a text (its bytes), an object or list (its JSON text), else a scalar
    // (null when missing).
    bool areaIdIsText = false;
    bool areaIdIsJson = false;
    QByteArray areaIdText;
    Scalar areaId;
    // The "geometry" as given when it is more than a point's "type" and up to three numbers: its JSON
    // text (else empty, and the geometry is the point below).
    QByteArray geometryJson;
    // The point's "coordinates" as given (numbers only), and whether its "type" came first.
    std::array<Scalar, 3> coordinates;
    std::uint8_t coordinateCount = 0;
    bool typeFirst = true;
    bool yieldAvailable = false;
    bool growthAvailable = false;
    bool nameGiven = false;  // set by makeV3LocatedBuilding
};

// One approved building of the map snapshot as few values: its row is made from them only when
// something reads it. Texts are trimmed as the tolerant readers trim them.
struct V3LocatedBuilding {
    QString id;
    QString name;
    QString areaName;
    // Its entity key ("buildings:" and the id); made from the id when empty.
    QString key;
    LatLng location;
    V3LocatedBuildingRow row;
};

// A record kept as its JSON text (a directory row): what the program reads of it often, answered
// without its tree, and its tree, made only when something reads the whole record.
class V3KeptRecord {
public:
    V3KeptRecord() = default;
    V3KeptRecord(const V3KeptRecord&) = delete;
    V3KeptRecord& operator=(const V3KeptRecord&) = delete;
    virtual ~V3KeptRecord() = default;
    // The record's tree.
    [[nodiscard]] virtual boost::json::object tree() const = 0;
    // v3CanonicalId of the record.
    [[nodiscard]] virtual const QString& canonicalId() const = 0;
    // Whether the record's `key` is the boolean true; none when only the tree can tell.
    [[nodiscard]] virtual std::optional<bool> flag(std::string_view key) const = 0;
    // The record's member `key` (a null value when it is missing); nullptr when only the tree can tell.
    [[nodiscard]] virtual const boost::json::value* member(std::string_view key) const = 0;
};

// The fields of an entity worked out by its reader (the values the lazy readers give for its record).
struct V3EntityFields {
    QString serverId;
    QString title;
    QString area;
    QString developer;
    std::optional<double> amount;
    std::optional<double> startingPrice;
    std::optional<LatLng> location;
    QString key;
    // Made when not empty (v3Normalize of the title; of the title, area and server id).
    QString sortTitle;
    QString searchText;
};

class IntelligenceV3Entity {
public:
    IntelligenceV3Entity(boost::json::object record, IntelligenceV3Layer layer);
    // A building of the map snapshot (its fields taken from `building` now, its row on first read from
    // `row`, which the caller keeps beside the entity for the entity's life).
    IntelligenceV3Entity(V3LocatedBuilding&& building, const V3LocatedBuildingRow* row);
    // A record kept as its JSON text: its fields given now, its tree made from `kept` (which the caller
    // keeps beside the entity for the entity's life) on first read.
    IntelligenceV3Entity(V3EntityFields&& fields, IntelligenceV3Layer layer, const V3KeptRecord* kept);
    IntelligenceV3Entity(const IntelligenceV3Entity&) = delete;
    IntelligenceV3Entity& operator=(const IntelligenceV3Entity&) = delete;

    [[nodiscard]] IntelligenceV3Layer layer() const { return m_layer; }
    // Safe to call from several threads: a snapshot building's row is made once, by the first reader.
    [[nodiscard]] const boost::json::object& record() const {
        if ((m_building != nullptr || m_kept != nullptr) && !m_recordMade.load(std::memory_order_acquire)) {
            makeRecord();
        }
        return m_record;
    }
    // The record's member `key` is the boolean true (a snapshot building answers without making its row).
    [[nodiscard]] bool flag(std::string_view key) const;
    // The record's "geometry" (null when it has none); a snapshot building answers without making its row.
    [[nodiscard]] boost::json::value geometry() const;
    // A building of the map snapshot: its row's "id", "canonicalBuildingId" and "rootId" are its server id.
    [[nodiscard]] bool fromSnapshot() const { return m_building != nullptr; }
    // A record kept as its JSON text (null for any other).
    [[nodiscard]] const V3KeptRecord* kept() const { return m_kept; }
    // v3Text and v3Number of the record's member `key` (a kept record answers the few the screens read
    // without making its tree).
    [[nodiscard]] QString memberText(std::string_view key) const;
    [[nodiscard]] std::optional<double> memberNumber(std::string_view key) const;

    [[nodiscard]] const QString& serverId() const;
    [[nodiscard]] const QString& title() const;
    [[nodiscard]] const QString& area() const;
    [[nodiscard]] const QString& developer() const;
    [[nodiscard]] std::optional<double> amount() const;
    [[nodiscard]] std::optional<double> startingPrice() const;
    [[nodiscard]] std::optional<LatLng> apiLocation() const;
    [[nodiscard]] std::optional<LatLng> location() const { return apiLocation(); }
    [[nodiscard]] IntelligenceV3LocationKind locationKind() const;
    [[nodiscard]] const QString& key() const;
    // v3Normalize of the title (the name order), and of the title, area and server id (the search).
    [[nodiscard]] const QString& sortTitle() const;
    [[nodiscard]] const QString& searchText() const;

    // Computes every lazy field now (on the worker that built the entity, before it is handed over).
    void warm() const;

private:
    void makeRecord() const;

    // The fields worked out so far (a bit each; a snapshot building has most of them from the start).
    enum Field : std::uint16_t {
        fServerId = 1U << 0,
        fTitle = 1U << 1,
        fArea = 1U << 2,
        fDeveloper = 1U << 3,
        fAmount = 1U << 4,
        fStartingPrice = 1U << 5,
        fLocation = 1U << 6,
        fKey = 1U << 7,
        fSortTitle = 1U << 8,
        fSearchText = 1U << 9,
    };
    [[nodiscard]] bool made(Field field) const { return (m_made & field) != 0; }
    void setMade(Field field) const { m_made = static_cast<std::uint16_t>(m_made | field); }

    const V3LocatedBuildingRow* m_building = nullptr;
    const V3KeptRecord* m_kept = nullptr;
    IntelligenceV3Layer m_layer;
    mutable std::uint16_t m_made = 0;
    mutable std::atomic<bool> m_recordMade{false};
    mutable boost::json::object m_record;
    mutable QString m_serverId;
    mutable QString m_title;
    mutable QString m_area;
    mutable QString m_developer;
    mutable QString m_key;
    mutable QString m_sortTitle;
    mutable QString m_searchText;
    mutable std::optional<double> m_amount;
    mutable std::optional<double> m_startingPrice;
    mutable std::optional<LatLng> m_location;
};

using IntelligenceV3EntityPtr = std::shared_ptr<const IntelligenceV3Entity>;
using IntelligenceV3Entities = std::vector<IntelligenceV3EntityPtr>;

// Each entity's place in the order by sortTitle(), then list position (a name order made off the UI
// thread for a large list).
[[nodiscard]] std::vector<std::uint32_t> v3TitleRanks(const IntelligenceV3Entities& list);

[[nodiscard]] IntelligenceV3EntityPtr makeV3Entity(boost::json::object record, IntelligenceV3Layer layer);
// A building of the map snapshot (its row as the snapshot reader gives it).
[[nodiscard]] IntelligenceV3EntityPtr makeV3LocatedBuilding(V3LocatedBuilding building);

// The entities makeV3LocatedBuilding gives for each of `buildings`, in order, made in one array: they share
// it, and it (the entities and their rows) lives while any of them does.
[[nodiscard]] IntelligenceV3Entities makeV3LocatedBuildings(std::vector<V3LocatedBuilding> buildings);
