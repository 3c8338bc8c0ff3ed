// The map snapshot read in one pass (the scanner's lane, else Boost.JSON's events) into compact building entities.
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"

#include "models/intelligence/intelligence_v3_publication.h"
#include "utils/json_scanner.h"
#include "utils/text_blocks.h"
#include "utils/text_index.h"

#include <QHash>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace v3_snapshot_reader {

namespace {

// The members of a feature's "properties" the reader keeps.
enum Prop : int {
    pId, pStatus, pNameEn, pName, pAreaName, pAreaId, pValidation, pFinancialPending, pSalePending, pYield, pGrowth,
    kPropCount
};

constexpr std::array<std::string_view, kPropCount> kPropKeys = {
    "canonicalBuildingId", "locationStatus", "nameEn", "name", "areaName", "canonicalAreaId", "validationStatus",
    "financialReviewPending", "salePriceReviewPending", "grossYieldPct", "capitalAppreciationPct"};

[[gnu::always_inline]] inline int propOf(std::string_view key) {
    // Told apart by length and first letters: one or two comparisons per key.
    switch (key.size()) {
        case 4:
            return json_scan::same(key, "name") ? pName : -1;
        case 6:
            return json_scan::same(key, "nameEn") ? pNameEn : -1;
        case 8:
            return json_scan::same(key, "areaName") ? pAreaName : -1;
        case 13:
            return json_scan::same(key, "grossYieldPct") ? pYield : -1;
        case 14:
            return json_scan::same(key, "locationStatus") ? pStatus : -1;
        case 15:
            return json_scan::same(key, "canonicalAreaId") ? pAreaId : -1;
        case 16:
            return json_scan::same(key, "validationStatus") ? pValidation : -1;
        case 19:
            return json_scan::same(key, "canonicalBuildingId") ? pId : -1;
        case 22:
            if (json_scan::same(key, "financialReviewPending")) {
                return pFinancialPending;
            }
            if (json_scan::same(key, "salePriceReviewPending")) {
                return pSalePending;
            }
            if (json_scan::same(key, "capitalAppreciationPct")) {
                return pGrowth;
            }
            return -1;
        default:
            return -1;
    }
}

// One value as read: a scalar (a text's bytes in the feature's text buffer) or a container.
struct Value {
    boost::json::kind kind = boost::json::kind::null;
    V3LocatedBuildingRow::Scalar scalar;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

enum class Frame : std::uint8_t {
    root, cohort, buildings, features, feature, properties, geometry, coordinates,
};

// What the value after a key is for.
enum class Slot : std::uint8_t {
    none,           // nothing reads it
    rootScalar,     // "snapshotVersion", "generatedAt": kept in the head
    cohort,         // the root's "cohort"
    cohortScalar,   // "sha256", "cohortProfiles"
    buildings,      // the root's "buildings"
    features,       // "buildings"."features"
    properties,     // a feature's "properties"
    geometry,       // a feature's "geometry"
    prop,           // a kept member of "properties"
    type,           // the geometry's "type"
    coordinates,    // the geometry's "coordinates"
    geometryOther,  // any other member of the geometry (it is copied whole into the row)
};

// A value the snapshot repeats (area names and ids), made once from its bytes: the last ones found
// through a small cache by the bytes' hash, in front of the table of all; each given out as a copy
// counted ahead (CopiesAhead).
template <typename T>
class Repeated {
public:
    template <typename Make>
    T get(std::string_view bytes, Make make) {
        const std::uint64_t hash = text_index_detail::hashBytes(bytes.data(), bytes.size());
        Slot& slot = m_recent[hash & (m_recent.size() - 1)];
        if (slot.value != nullptr && slot.hash == hash && json_scan::same(slot.bytes, bytes)) {
            return slot.value->copy();
        }
        const QByteArray probe = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        auto found = m_all.constFind(probe);
        if (found == m_all.cend()) {
            found = m_all.insert(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 &m_values.emplace_back(make()));
        }
        slot.hash = hash;
        slot.bytes.assign(bytes.data(), bytes.size());
        slot.value = *found;
        return slot.value->copy();
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string bytes;
        CopiesAhead<T>* value = nullptr;
    };
    std::vector<Slot> m_recent = std::vector<Slot>(1024);
    std::deque<CopiesAhead<T>> m_values;
    QHash<QByteArray, CopiesAhead<T>*> m_all;
};

// What a snapshot pass builds: the head, the kept features as entities and located rows. A value's
// bytes are in the text itself or, for the event reader, in its copy of the feature's texts.
class Builder {
public:
    explicit Builder(std::size_t expected) : m_buildings(expected) {
        m_text.reserve(1024);
        result.entities.reserve(expected);
        result.located->reserve(static_cast<qsizetype>(expected));
        result.positions.reserve(static_cast<qsizetype>(expected));
    }

    v3_source::SnapshotRead result;
    boost::json::object head;
    bool treeNeeded = false;

protected:
    // Stops the pass: the answer is read from its tree.
    bool needTree(boost::json::error_code& ec) {
        treeNeeded = true;
        ec = boost::json::make_error_code(boost::json::error::exception);
        return false;
    }


    void keep(Value& value, std::string_view bytes) {
        value.offset = static_cast<std::uint32_t>(m_text.size());
        value.size = static_cast<std::uint32_t>(bytes.size());
        m_text.append(bytes.data(), bytes.size());
    }

    [[nodiscard]] std::string_view bytesOf(const Value& value) const {
        return std::string_view((m_base != nullptr ? m_base : m_text.data()) + value.offset, value.size);
    }


    [[nodiscard]] boost::json::value jsonOf(const Value& value) const {
        if (value.kind == boost::json::kind::string) {
            const std::string_view bytes = bytesOf(value);
            return boost::json::value(boost::json::string_view(bytes.data(), bytes.size()));
        }
        return value.scalar.value();
    }


    // ---- One feature ----------------------------------------------------------------------------------

    struct FeatureState {
        std::array<Value, kPropCount> props;
        std::uint32_t seen = 0;
        std::uint32_t propSeen = 0;
        std::uint32_t geometrySeen = 0;
        bool hasProperties = false;
        bool hasGeometry = false;
        bool typeIsPoint = false;
        bool typeFirst = true;
        bool irregular = false;
        std::array<V3LocatedBuildingRow::Scalar, 3> coordinates;
        std::uint8_t coordinateCount = 0;
    };

    void startFeature() {
        m_feature.seen = 0;
        m_feature.propSeen = 0;
        m_feature.geometrySeen = 0;
        m_feature.hasProperties = false;
        m_feature.hasGeometry = false;
        m_feature.typeIsPoint = false;
        m_feature.typeFirst = true;
        m_feature.irregular = false;
        m_feature.coordinateCount = 0;
        m_text.clear();
    }

    [[nodiscard]] const Value* prop(int which) const {
        return (m_feature.propSeen & (1U << which)) != 0 ? &m_feature.props[static_cast<std::size_t>(which)] : nullptr;
    }

    // The tolerant text reader's value (v3Text): a trimmed text, or a finite number's text.
    [[nodiscard]] QString textOf(const Value* value) const {
        if (value == nullptr) {
            return {};
        }
        if (value->kind == boost::json::kind::string) {
            const std::string_view bytes = bytesOf(*value);
            QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
            if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace())) {
                return text.trimmed();
            }
            return text;
        }
        switch (value->kind) {
            case boost::json::kind::int64:
            case boost::json::kind::uint64:
            case boost::json::kind::double_:
                return v3JsonNumberText(value->scalar.value());
            default:
                return {};
        }
    }

    // The same as textOf, a text kept in the snapshot's shared texts.
    QString keptText(const Value* value) {
        if (value != nullptr && value->kind == boost::json::kind::string) {
            return m_buildings.texts().addTrimmedUtf8(bytesOf(*value));
        }
        return textOf(value);
    }

    // The building id (textOf) and its entity key, kept in the snapshot's shared texts.
    V3TextStore::Prefixed idOf(const Value* value) {
        static constexpr QLatin1StringView kPrefix("buildings:");
        if (value != nullptr && value->kind == boost::json::kind::string) {
            return m_buildings.texts().addTrimmedUtf8(kPrefix, bytesOf(*value));
        }
        const QString text = textOf(value);
        return text.isEmpty() ? V3TextStore::Prefixed{} : m_buildings.texts().add(kPrefix, text);
    }

    // A text the snapshot repeats (area names), made once.
    QString sharedText(const Value* value) {
        if (value == nullptr || value->kind != boost::json::kind::string || value->size == 0) {
            return textOf(value);
        }
        return m_areaNames.get(bytesOf(*value), [&] { return textOf(value); });
    }

    QByteArray sharedBytes(std::string_view bytes) {
        return m_areaIds.get(bytes, [&] { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); });
    }

    [[nodiscard]] bool isBool(int which, bool wanted) const {
        const Value* value = prop(which);
        return value != nullptr && value->kind == boost::json::kind::bool_ && value->scalar.boolean == wanted;
    }

    // A figure the map may show: a verified building with no review pending and a finite number for it.
    [[nodiscard]] bool available(int figure) const {
        const Value* validation = prop(pValidation);
        const Value* value = prop(figure);
        if (validation == nullptr || validation->kind != boost::json::kind::string || !json_scan::same(bytesOf(*validation), "verified") ||
            !isBool(pFinancialPending, false) || !isBool(pSalePending, false) || value == nullptr) {
            return false;
        }
        switch (value->kind) {
            case boost::json::kind::int64:
            case boost::json::kind::uint64:
                return true;
            case boost::json::kind::double_:
                return std::isfinite(value->scalar.real);
            default:
                return false;
        }
    }

    [[nodiscard]] static std::optional<double> numberOf(const V3LocatedBuildingRow::Scalar& scalar) {
        double number = 0;
        switch (scalar.kind) {
            case boost::json::kind::int64:
                number = static_cast<double>(scalar.integer);
                break;
            case boost::json::kind::uint64:
                number = static_cast<double>(scalar.unsignedInteger);
                break;
            case boost::json::kind::double_:
                number = scalar.real;
                break;
            default:
                return std::nullopt;
        }
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }

    bool finishFeature(boost::json::error_code& ec) {
        // Kept: an id, a "Point", an approved (or unstated) location, a point on the map.
        if (!m_feature.hasProperties || !m_feature.hasGeometry || !m_feature.typeIsPoint) {
            return true;
        }
        const Value* status = prop(pStatus);
        if (status != nullptr && !(status->kind == boost::json::kind::string &&
                                   json_scan::same(bytesOf(*status), "approved_building_point"))) {
            const QString text = textOf(status);
            if (!text.isEmpty() && text != QLatin1String("approved_building_point")) {
                return true;
            }
        }
        V3TextStore::Prefixed ids = idOf(prop(pId));
        if (ids.text.isEmpty()) {
            return true;
        }
        if (m_feature.irregular) {
            return needTree(ec);
        }
        if (m_feature.coordinateCount < 2) {
            return true;
        }
        const std::optional<double> lng = numberOf(m_feature.coordinates[0]);
        const std::optional<double> lat = numberOf(m_feature.coordinates[1]);
        if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180 || (*lat == 0 && *lng == 0)) {
            return true;
        }
        // The located rows and the positions hold the id and the key too (copied while their block is
        // the store's current one).
        V3TextStore& texts = m_buildings.texts();
        QString locatedId = texts.copy(ids.text);
        QString positionKey = texts.copy(ids.whole);
        V3LocatedBuilding building;
        building.id = std::move(ids.text);
        building.key = std::move(ids.whole);
        building.name = keptText(prop(pNameEn));
        if (building.name.isEmpty()) {
            building.name = keptText(prop(pName));
        }
        building.areaName = sharedText(prop(pAreaName));
        V3LocatedBuildingRow& row = building.row;
        if (const Value* areaId = prop(pAreaId)) {
            if (areaId->kind == boost::json::kind::string) {
                row.areaIdIsText = true;
                row.areaIdText = sharedBytes(bytesOf(*areaId));
            } else {
                row.areaId = areaId->scalar;
            }
        }
        row.coordinates = m_feature.coordinates;
        row.coordinateCount = m_feature.coordinateCount;
        row.typeFirst = m_feature.typeFirst;
        row.yieldAvailable = available(pYield);
        row.growthAvailable = available(pGrowth);
        building.location = LatLng{*lat, *lng};
        IntelligenceV3EntityPtr entity = m_buildings.add(std::move(building));
        // An id given twice is found when the tables are sealed (the tree readers keep the later in the
        // earlier's place).
        result.located->append(std::move(locatedId), entity);
        result.positions.append(std::move(positionKey), result.entities.size());
        result.entities.push_back(std::move(entity));
        return true;
    }

public:
    // The located rows and positions made ready to look up; false when an id came twice.
    [[nodiscard]] bool seal() { return result.located->seal() && result.positions.seal(); }

protected:


    V3LocatedBuildingBlock m_buildings;
    FeatureState m_feature;
    // The text the values' offsets count from when they are not in m_text.
    const char* m_base = nullptr;
    std::string m_text;
    Repeated<QString> m_areaNames;
    Repeated<QByteArray> m_areaIds;
};

// The event reader: Boost.JSON's parser calls it for each member and value of any text.
class Handler : public Builder {
public:
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);

    explicit Handler(std::size_t expected) : Builder(expected) { m_partial.reserve(256); }

    bool rootSeen = false;

    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

    bool on_object_begin(boost::json::error_code& ec) { return begin(true, ec); }
    bool on_array_begin(boost::json::error_code& ec) { return begin(false, ec); }
    bool on_object_end(std::size_t, boost::json::error_code& ec) { return end(ec); }
    bool on_array_end(std::size_t, boost::json::error_code& ec) { return end(ec); }

    bool on_key_part(boost::json::string_view part, std::size_t, boost::json::error_code&) {
        if (m_skip == 0) {
            m_partial.append(part.data(), part.size());
        }
        return true;
    }
    bool on_key(boost::json::string_view part, std::size_t, boost::json::error_code& ec) {
        if (m_skip > 0) {
            return true;
        }
        if (m_partial.empty()) {
            return key(std::string_view(part.data(), part.size()), ec);
        }
        m_partial.append(part.data(), part.size());
        const bool ok = key(m_partial, ec);
        m_partial.clear();
        return ok;
    }
    bool on_string_part(boost::json::string_view part, std::size_t, boost::json::error_code&) {
        if (m_skip == 0 && m_slot != Slot::none) {
            m_partial.append(part.data(), part.size());
        }
        return true;
    }
    bool on_string(boost::json::string_view part, std::size_t, boost::json::error_code& ec) {
        if (m_skip > 0) {
            return true;
        }
        if (m_stack.empty()) {
            return needTree(ec);  // the answer is not an object
        }
        if (m_slot == Slot::none && top() != Frame::coordinates) {
            m_partial.clear();
            return true;
        }
        Value value;
        value.kind = boost::json::kind::string;
        if (m_partial.empty()) {
            keep(value, std::string_view(part.data(), part.size()));
        } else {
            m_partial.append(part.data(), part.size());
            keep(value, m_partial);
            m_partial.clear();
        }
        return scalar(value, ec);
    }
    bool on_number_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_int64(std::int64_t number, boost::json::string_view, boost::json::error_code& ec) {
        Value value;
        value.kind = value.scalar.kind = boost::json::kind::int64;
        value.scalar.integer = number;
        return m_skip > 0 || scalar(value, ec);
    }
    bool on_uint64(std::uint64_t number, boost::json::string_view, boost::json::error_code& ec) {
        Value value;
        value.kind = value.scalar.kind = boost::json::kind::uint64;
        value.scalar.unsignedInteger = number;
        return m_skip > 0 || scalar(value, ec);
    }
    bool on_double(double number, boost::json::string_view, boost::json::error_code& ec) {
        Value value;
        value.kind = value.scalar.kind = boost::json::kind::double_;
        value.scalar.real = number;
        return m_skip > 0 || scalar(value, ec);
    }
    bool on_bool(bool flag, boost::json::error_code& ec) {
        Value value;
        value.kind = value.scalar.kind = boost::json::kind::bool_;
        value.scalar.boolean = flag;
        return m_skip > 0 || scalar(value, ec);
    }
    bool on_null(boost::json::error_code& ec) {
        Value value;
        return m_skip > 0 || scalar(value, ec);
    }


private:
    [[nodiscard]] Frame top() const { return m_stack.back(); }

    bool begin(bool object, boost::json::error_code& ec) {
        if (m_skip > 0) {
            ++m_skip;
            return true;
        }
        if (m_stack.empty()) {
            if (!object || rootSeen) {
                return needTree(ec);
            }
            rootSeen = true;
            m_stack.push_back(Frame::root);
            return true;
        }
        const Slot slot = m_slot;
        m_slot = Slot::none;
        Frame next;
        switch (top()) {
            case Frame::features:
                if (!object) {
                    return skip();
                }
                startFeature();
                next = Frame::feature;
                break;
            case Frame::coordinates:
                m_feature.irregular = true;  // a nested list: not a point's coordinates
                return skip();
            default:
                switch (slot) {
                    case Slot::cohort:
                        if (!object) {
                            return needTree(ec);
                        }
                        head["cohort"] = boost::json::object();
                        next = Frame::cohort;
                        break;
                    case Slot::buildings:
                        if (!object) {
                            return skip();
                        }
                        next = Frame::buildings;
                        break;
                    case Slot::features:
                        if (object) {
                            return skip();
                        }
                        next = Frame::features;
                        break;
                    case Slot::properties:
                        if (!object) {
                            return skip();
                        }
                        m_feature.hasProperties = true;
                        next = Frame::properties;
                        break;
                    case Slot::geometry:
                        if (!object) {
                            return skip();
                        }
                        m_feature.hasGeometry = true;
                        next = Frame::geometry;
                        break;
                    case Slot::coordinates:
                        if (object) {
                            m_feature.irregular = true;
                            return skip();
                        }
                        m_feature.coordinateCount = 0;
                        next = Frame::coordinates;
                        break;
                    case Slot::prop:
                        // A container reads as no text, number or flag, but "canonicalAreaId" is copied into
                        // the row as it is.
                        m_feature.props[static_cast<std::size_t>(m_prop)] = Value{object ? boost::json::kind::object
                                                                                         : boost::json::kind::array};
                        if (m_prop == pAreaId) {
                            m_feature.irregular = true;
                        }
                        return skip();
                    case Slot::rootScalar:
                    case Slot::cohortScalar:
                        return needTree(ec);
                    case Slot::type:
                    case Slot::geometryOther:
                        m_feature.irregular = true;
                        return skip();
                    case Slot::none:
                        return skip();
                }
        }
        m_stack.push_back(next);
        return true;
    }

    bool skip() {
        m_skip = 1;
        return true;
    }

    bool end(boost::json::error_code& ec) {
        if (m_skip > 0) {
            --m_skip;
            return true;
        }
        const Frame frame = top();
        m_stack.pop_back();
        if (frame == Frame::feature) {
            return finishFeature(ec);
        }
        return true;
    }

    // Marks `bit` of the frame's seen members; a member given twice needs the tree.
    bool once(std::uint32_t& seen, int bit, boost::json::error_code& ec) {
        const std::uint32_t mask = 1U << bit;
        if ((seen & mask) != 0) {
            return needTree(ec);
        }
        seen |= mask;
        return true;
    }

    bool key(std::string_view name, boost::json::error_code& ec) {
        m_slot = Slot::none;
        switch (top()) {
            case Frame::root:
                if (name == "snapshotVersion") {
                    m_slot = Slot::rootScalar;
                    m_headKey = "snapshotVersion";
                    return once(m_rootSeen, 0, ec);
                }
                if (name == "generatedAt") {
                    m_slot = Slot::rootScalar;
                    m_headKey = "generatedAt";
                    return once(m_rootSeen, 1, ec);
                }
                if (name == "cohort") {
                    m_slot = Slot::cohort;
                    return once(m_rootSeen, 2, ec);
                }
                if (name == "buildings") {
                    m_slot = Slot::buildings;
                    return once(m_rootSeen, 3, ec);
                }
                return true;
            case Frame::cohort:
                if (name == "sha256" || name == "cohortProfiles") {
                    m_slot = Slot::cohortScalar;
                    m_headKey = name == "sha256" ? "sha256" : "cohortProfiles";
                    return once(m_cohortSeen, name == "sha256" ? 0 : 1, ec);
                }
                return true;
            case Frame::buildings:
                if (name == "features") {
                    m_slot = Slot::features;
                    return once(m_buildingsSeen, 0, ec);
                }
                return true;
            case Frame::feature:
                if (name == "properties") {
                    m_slot = Slot::properties;
                    return once(m_feature.seen, 0, ec);
                }
                if (name == "geometry") {
                    m_slot = Slot::geometry;
                    return once(m_feature.seen, 1, ec);
                }
                return true;
            case Frame::properties:
                m_prop = propOf(name);
                if (m_prop >= 0) {
                    m_slot = Slot::prop;
                    return once(m_feature.propSeen, m_prop, ec);
                }
                return true;
            case Frame::geometry:
                if (name == "type") {
                    m_slot = Slot::type;
                    if (m_feature.geometrySeen == 0) {
                        m_feature.typeFirst = true;
                    }
                    return once(m_feature.geometrySeen, 0, ec);
                }
                if (name == "coordinates") {
                    m_slot = Slot::coordinates;
                    if (m_feature.geometrySeen == 0) {
                        m_feature.typeFirst = false;
                    }
                    return once(m_feature.geometrySeen, 1, ec);
                }
                m_slot = Slot::geometryOther;
                return true;
            default:
                return true;
        }
    }

    bool scalar(const Value& value, boost::json::error_code& ec) {
        if (m_stack.empty()) {
            return needTree(ec);  // the answer is not an object
        }
        if (top() == Frame::coordinates) {
            if (value.kind == boost::json::kind::string || value.kind == boost::json::kind::null ||
                value.kind == boost::json::kind::bool_ || m_feature.coordinateCount >= 3) {
                m_feature.irregular = true;
            } else {
                m_feature.coordinates[m_feature.coordinateCount++] = value.scalar;
            }
            return true;
        }
        const Slot slot = m_slot;
        m_slot = Slot::none;
        switch (slot) {
            case Slot::rootScalar:
                head[m_headKey] = jsonOf(value);
                return true;
            case Slot::cohortScalar:
                head["cohort"].as_object()[m_headKey] = jsonOf(value);
                return true;
            case Slot::prop:
                m_feature.props[static_cast<std::size_t>(m_prop)] = value;
                return true;
            case Slot::type:
                m_feature.typeIsPoint = value.kind == boost::json::kind::string && bytesOf(value) == "Point";
                if (value.kind != boost::json::kind::string) {
                    m_feature.irregular = true;
                }
                return true;
            case Slot::coordinates:
            case Slot::geometryOther:
                m_feature.irregular = true;
                return true;
            case Slot::cohort:
                head["cohort"] = jsonOf(value);
                return true;
            default:
                return true;
        }
    }


    std::vector<Frame> m_stack;
    int m_skip = 0;
    Slot m_slot = Slot::none;
    int m_prop = -1;
    std::string_view m_headKey;
    std::uint32_t m_rootSeen = 0;
    std::uint32_t m_cohortSeen = 0;
    std::uint32_t m_buildingsSeen = 0;
    std::string m_partial;
};


// The usual snapshot read with the scanner, its members asked for in the order they come: no event per
// member or value, and the values' bytes left in the text. False when the scanner gives up or the text
// has anything the event reader treats specially (a member given twice, a container or an unusual
// kind where a value is read, a geometry member other than "type" and "coordinates"): the event reader
// then reads the text from the start and decides.
class UsualReader : public Builder {
public:
    UsualReader(std::string_view body, std::size_t expected) : Builder(expected), m_scan(body) { m_base = body.data(); }

    bool read() {
        boost::json::error_code ec;
        if (!m_scan.beginObject()) {
            return false;
        }
        bool first = true;
        std::string_view key;
        std::uint32_t seen = 0;
        while (m_scan.member(first, key)) {
            bool ok = true;
            if (key == "snapshotVersion" || key == "generatedAt") {
                const int bit = key == "generatedAt" ? 1 : 0;
                Value value;
                ok = once(seen, bit) && scalar(value);
                if (ok) {
                    head[bit == 1 ? "generatedAt" : "snapshotVersion"] = jsonOf(value);
                }
            } else if (key == "cohort") {
                ok = once(seen, 2) && cohort();
            } else if (key == "buildings") {
                ok = once(seen, 3) && buildings(ec);
            } else {
                ok = m_scan.skip();
            }
            if (!ok) {
                return false;
            }
        }
        return m_scan.ok() && m_scan.end() && !treeNeeded;
    }

private:
    // The keys of an object of the record before, in their order: the keys this one's members most
    // likely have (so the scanner compares rather than scans them).
    struct KeyOrder {
        std::array<std::string_view, 24> keys{};
        std::size_t at = 0;
        [[nodiscard]] std::string_view next() const { return at < keys.size() ? keys[at] : std::string_view(); }
        void saw(std::string_view key) {
            if (at < keys.size()) {
                keys[at] = key;
            }
            ++at;
        }
    };

    bool member(bool& first, std::string_view& key, KeyOrder& order) {
        if (!m_scan.member(first, key, order.next())) {
            return false;
        }
        order.saw(key);
        return true;
    }

    static bool once(std::uint32_t& seen, int bit) {
        const std::uint32_t mask = 1U << bit;
        const bool first = (seen & mask) == 0;
        seen |= mask;
        return first;
    }

    // A string, number, flag or null.
    bool scalar(Value& value) {
        value = Value{};
        switch (m_scan.peek()) {
            case '"': {
                std::string_view bytes;
                if (!m_scan.string(bytes)) {
                    return false;
                }
                value.kind = boost::json::kind::string;
                value.offset = static_cast<std::uint32_t>(m_scan.offsetOf(bytes));
                value.size = static_cast<std::uint32_t>(bytes.size());
                return true;
            }
            case 't':
            case 'f':
                value.kind = value.scalar.kind = boost::json::kind::bool_;
                return m_scan.boolean(value.scalar.boolean);
            case 'n':
                value.kind = value.scalar.kind = boost::json::kind::null;
                return m_scan.null();
            case '{':
            case '[':
            case '\0':
                return false;
            default: {
                json_scan::Number number;
                if (!m_scan.number(number)) {
                    return false;
                }
                if (number.isInteger) {
                    value.kind = value.scalar.kind = boost::json::kind::int64;
                    value.scalar.integer = number.integer;
                } else {
                    value.kind = value.scalar.kind = boost::json::kind::double_;
                    value.scalar.real = number.real;
                }
                return true;
            }
        }
    }

    bool cohort() {
        if (m_scan.peek() != '{' || !m_scan.beginObject()) {
            return false;
        }
        head["cohort"] = boost::json::object();
        boost::json::object& cohort = head["cohort"].as_object();
        bool first = true;
        std::string_view key;
        std::uint32_t seen = 0;
        while (m_scan.member(first, key)) {
            if (key == "sha256" || key == "cohortProfiles") {
                const bool sha = key == "sha256";
                Value value;
                if (!once(seen, sha ? 0 : 1) || !scalar(value)) {
                    return false;
                }
                cohort[sha ? "sha256" : "cohortProfiles"] = jsonOf(value);
            } else if (!m_scan.skip()) {
                return false;
            }
        }
        return m_scan.ok();
    }

    bool buildings(boost::json::error_code& ec) {
        if (m_scan.peek() != '{' || !m_scan.beginObject()) {
            return false;
        }
        bool first = true;
        std::string_view key;
        bool featuresSeen = false;
        while (m_scan.member(first, key)) {
            if (key != "features") {
                if (!m_scan.skip()) {
                    return false;
                }
                continue;
            }
            if (featuresSeen || m_scan.peek() != '[' || !m_scan.beginArray()) {
                return false;
            }
            featuresSeen = true;
            bool firstFeature = true;
            while (m_scan.element(firstFeature)) {
                if (!feature(ec)) {
                    return false;
                }
            }
            if (!m_scan.ok()) {
                return false;
            }
        }
        return m_scan.ok();
    }

    bool feature(boost::json::error_code& ec) {
        if (m_scan.peek() != '{') {
            return false;
        }
        const char* start = m_scan.cursor();
        // The shapes from the one that matched most often; for each by its runs, where a repeated value
        // differs step by step (which finds it); else member by member, a new shape in place of the one
        // that matched least.
        for (std::size_t i = 0; i < kShapes; ++i) {
            Shape& shape = m_shapes[m_order[i]];
            if (!shape.valid) {
                continue;
            }
            Outcome outcome = shape.folded ? foldedFeature(shape) : Outcome::changed;
            if (outcome == Outcome::changed) {
                m_scan.rewind(start);
                outcome = shapedFeature(shape);
            }
            switch (outcome) {
                case Outcome::read:
                    ++shape.matches;
                    for (std::size_t at = i; at > 0 && m_shapes[m_order[at - 1]].matches < shape.matches;
                         --at) {
                        std::swap(m_order[at - 1], m_order[at]);
                    }
                    return finishFeature(ec);
                case Outcome::failed:
                    return false;
                case Outcome::other:
                case Outcome::changed:
                    m_scan.rewind(start);
                    break;
            }
        }
        m_featureDepth = m_scan.depth();
        if (!m_scan.beginObject()) {
            return false;
        }
        startFeature();
        m_recording = &m_shapes[m_order.back()];
        m_recording->matches = 0;
        m_recording->valid = false;
        m_recording->folded = false;
        m_recording->size = 0;
        m_recordFrom = start;
        bool first = true;
        std::string_view key;
        m_featureKeys.at = 0;
        while (member(first, key, m_featureKeys)) {
            bool ok = true;
            if (json_scan::same(key, "properties")) {
                ok = once(m_feature.seen, 0) && properties();
            } else if (json_scan::same(key, "geometry")) {
                ok = once(m_feature.seen, 1) && geometry();
            } else {
                ok = skipNoted();
            }
            if (!ok) {
                return false;
            }
        }
        if (!m_scan.ok()) {
            return false;
        }
        if (m_recording != nullptr) {
            m_recording->tail =
                std::string_view(m_recordFrom, static_cast<std::size_t>(m_scan.cursor() - m_recordFrom));
            m_recording->feature = m_feature;
            m_recording->valid = true;
            m_recording = nullptr;
        }
        return finishFeature(ec);
    }

    // ---- A feature written as one read before --------------------------------------------------------

    // The bytes of a feature read member by member between its values, and what each value was for. A feature written alike (the same keys in the same order, the same spacing) is read as a few
    // comparisons of those stretches and its values, with the members' grammar known from the first.
    // A value that the next feature repeats byte for byte (a status, a flag, the geometry's type) then
    // becomes part of the stretch around it, taken as the first read it, until a feature differs there.
    struct Shape {
        enum class Role : std::uint8_t { skip, prop, type, coordinate };
        enum class Repeat : std::uint8_t { unknown, same, differs };
        struct Step {
            std::string_view before;
            std::string_view value;  // as the first feature had it
            Role role = Role::skip;
            std::uint8_t index = 0;
            // The containers open around the value within the feature (a skipped value's own nesting
            // counts from there).
            std::uint8_t depth = 0;
            Repeat repeat = Repeat::unknown;
        };
        // A stretch of the first feature's bytes (with its repeated values), then a value read anew.
        struct Run {
            std::string_view before;
            std::uint8_t step = 0;
        };
        static constexpr std::size_t kMaxSteps = 40;
        std::array<Step, kMaxSteps> steps;
        std::size_t size = 0;
        std::string_view tail;
        // The feature's members, flags and values as that read left them.
        FeatureState feature;
        bool valid = false;
        // The runs, once each value is known to repeat or not.
        std::array<Run, kMaxSteps> runs;
        std::size_t runCount = 0;
        std::string_view runTail;
        bool folded = false;
        // How many features it has read (which it is tried for first).
        std::uint32_t matches = 0;

        void fold() {
            runCount = 0;
            const char* from = size > 0 ? steps[0].before.data() : tail.data();
            for (std::size_t i = 0; i < size; ++i) {
                const Step& step = steps[i];
                if (step.repeat == Repeat::same) {
                    continue;  // inside the stretch
                }
                runs[runCount++] =
                    Run{std::string_view(from, static_cast<std::size_t>(step.value.data() - from)),
                        static_cast<std::uint8_t>(i)};
                from = step.value.data() + step.value.size();
            }
            runTail = std::string_view(from, static_cast<std::size_t>(tail.data() + tail.size() - from));
            folded = true;
        }
    };

    // other: the feature is not written as the shape's; changed: it is, but a value the shape took as
    // repeated differs.
    enum class Outcome : std::uint8_t { read, failed, other, changed };

    // Notes where a value of the feature being read starts and ends (called with the scanner before it).
    void noteStart() {
        static_cast<void>(m_scan.peek());  // past the white space before the value
        m_valueStart = m_scan.cursor();
        m_valueDepth = m_scan.depth() - m_featureDepth;
    }
    void noteEnd(Shape::Role role, int index) {
        if (m_recording == nullptr) {
            return;
        }
        Shape& shape = *m_recording;
        if (shape.size == Shape::kMaxSteps) {
            m_recording = nullptr;
            return;
        }
        const char* end = m_scan.cursor();
        shape.steps[shape.size++] = Shape::Step{
            std::string_view(m_recordFrom, static_cast<std::size_t>(m_valueStart - m_recordFrom)),
            std::string_view(m_valueStart, static_cast<std::size_t>(end - m_valueStart)), role,
            static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(m_valueDepth)};
        m_recordFrom = end;
    }
    bool skipNoted() {
        noteStart();
        if (!m_scan.skip()) {
            return false;
        }
        noteEnd(Shape::Role::skip, 0);
        return true;
    }

    // A feature written as the shape's first starts as that one ended: its members, flags and the
    // values it repeats; the others are read over these.
    void startShapedFeature(const Shape& shape) { m_feature = shape.feature; }

    // The value of `step` read from the text.
    Outcome stepValue(const Shape::Step& step) {
        switch (step.role) {
            case Shape::Role::skip: {
                m_scan.nested(step.depth);
                const bool skipped = m_scan.skip();
                m_scan.nested(-step.depth);
                return skipped ? Outcome::read : Outcome::failed;
            }
            case Shape::Role::prop:
                if (!scalar(m_feature.props[step.index])) {
                    return m_scan.ok() ? Outcome::other : Outcome::failed;
                }
                return Outcome::read;
            case Shape::Role::type: {
                std::string_view type;
                if (m_scan.peek() != '"') {
                    return Outcome::other;
                }
                if (!m_scan.string(type)) {
                    return Outcome::failed;
                }
                m_feature.typeIsPoint = json_scan::same(type, "Point");
                return Outcome::read;
            }
            case Shape::Role::coordinate:
                if (!coordinate(m_feature.coordinates[step.index])) {
                    return m_scan.ok() ? Outcome::other : Outcome::failed;
                }
                return Outcome::read;
        }
        return Outcome::failed;
    }

    // Reads the feature by the shape's runs (its repeated values inside the stretches).
    Outcome foldedFeature(const Shape& shape) {
        startShapedFeature(shape);
        for (std::size_t i = 0; i < shape.runCount; ++i) {
            const Shape::Run& run = shape.runs[i];
            if (!m_scan.follows(run.before)) {
                return mismatch(shape, run.before);
            }
            const Outcome outcome = stepValue(shape.steps[run.step]);
            if (outcome != Outcome::read) {
                return outcome;
            }
        }
        return m_scan.follows(shape.runTail) ? Outcome::read : mismatch(shape, shape.runTail);
    }

    // Why the text does not go on with `stretch` (a run of the shape): changed when it first differs
    // within one of the repeated values the stretch holds, or goes on with a number's byte where a
    // repeated number ends (a longer number); other when it differs between the values (another key,
    // a member left out, other spacing).
    Outcome mismatch(const Shape& shape, std::string_view stretch) const {
        const char* at = m_scan.cursor();
        const std::size_t left = static_cast<std::size_t>(m_scan.textEnd() - at);
        std::size_t differs = 0;
        while (differs < stretch.size() && differs < left && at[differs] == stretch[differs]) {
            ++differs;
        }
        if (differs == left) {
            return Outcome::other;  // the text ends within the stretch
        }
        const char* point = stretch.data() + differs;
        const bool numberByte = json_scan::Scanner::isNumberByte(at[differs]);
        for (std::size_t i = 0; i < shape.size; ++i) {
            if (shape.steps[i].repeat != Shape::Repeat::same) {
                continue;
            }
            const std::string_view value = shape.steps[i].value;
            const char* end = value.data() + value.size();
            if ((point >= value.data() && point < end) || (point == end && numberByte)) {
                return Outcome::changed;
            }
        }
        return Outcome::other;
    }

    // Reads the feature step by step, learning which values repeat the shape's first feature's.
    Outcome shapedFeature(Shape& shape) {
        startShapedFeature(shape);
        // What this feature teaches is kept only once it is known to be written as the shape's.
        std::array<Shape::Repeat, Shape::kMaxSteps> repeats;
        bool learnt = false;
        for (std::size_t i = 0; i < shape.size; ++i) {
            const Shape::Step& step = shape.steps[i];
            if (!m_scan.follows(step.before)) {
                return Outcome::other;
            }
            const char* start = m_scan.cursor();
            const Outcome outcome = stepValue(step);
            if (outcome != Outcome::read) {
                return outcome;
            }
            const std::string_view value(start, static_cast<std::size_t>(m_scan.cursor() - start));
            repeats[i] = step.repeat == Shape::Repeat::differs || !json_scan::same(step.value, value)
                             ? Shape::Repeat::differs
                             : Shape::Repeat::same;
            learnt = learnt || repeats[i] != step.repeat;
        }
        if (!m_scan.follows(shape.tail)) {
            return Outcome::other;
        }
        if (learnt) {
            for (std::size_t i = 0; i < shape.size; ++i) {
                shape.steps[i].repeat = repeats[i];
            }
            shape.fold();
        }
        return Outcome::read;
    }

    bool properties() {
        if (m_scan.peek() != '{' || !m_scan.beginObject()) {
            return false;
        }
        m_feature.hasProperties = true;
        bool first = true;
        std::string_view key;
        m_propertyKeys.at = 0;
        while (member(first, key, m_propertyKeys)) {
            const int which = propOf(key);
            if (which < 0) {
                if (!skipNoted()) {
                    return false;
                }
                continue;
            }
            noteStart();
            if (!once(m_feature.propSeen, which) || !scalar(m_feature.props[static_cast<std::size_t>(which)])) {
                return false;
            }
            noteEnd(Shape::Role::prop, which);
        }
        return m_scan.ok();
    }

    bool geometry() {
        if (m_scan.peek() != '{' || !m_scan.beginObject()) {
            return false;
        }
        m_feature.hasGeometry = true;
        bool first = true;
        std::string_view key;
        m_geometryKeys.at = 0;
        while (member(first, key, m_geometryKeys)) {
            if (json_scan::same(key, "type")) {
                std::string_view type;
                if (m_feature.geometrySeen == 0) {
                    m_feature.typeFirst = true;
                }
                noteStart();
                if (!once(m_feature.geometrySeen, 0) || m_scan.peek() != '"' || !m_scan.string(type)) {
                    return false;
                }
                noteEnd(Shape::Role::type, 0);
                m_feature.typeIsPoint = json_scan::same(type, "Point");
            } else if (json_scan::same(key, "coordinates")) {
                if (m_feature.geometrySeen == 0) {
                    m_feature.typeFirst = false;
                }
                if (!once(m_feature.geometrySeen, 1) || !coordinates()) {
                    return false;
                }
            } else {
                return false;  // copied whole into the row by the event reader
            }
        }
        return m_scan.ok();
    }

    bool coordinates() {
        if (m_scan.peek() != '[' || !m_scan.beginArray()) {
            return false;
        }
        m_feature.coordinateCount = 0;
        bool first = true;
        while (m_scan.element(first)) {
            noteStart();
            if (m_feature.coordinateCount >= 3 ||
                !coordinate(m_feature.coordinates[m_feature.coordinateCount])) {
                return false;
            }
            noteEnd(Shape::Role::coordinate, m_feature.coordinateCount++);
        }
        return m_scan.ok();
    }

    // One of a point's coordinates: a number.
    bool coordinate(V3LocatedBuildingRow::Scalar& scalar) {
        const char next = m_scan.peek();
        json_scan::Number number;
        if (!(next == '-' || (next >= '0' && next <= '9')) || !m_scan.number(number)) {
            return false;
        }
        if (number.isInteger) {
            scalar.kind = boost::json::kind::int64;
            scalar.integer = number.integer;
        } else {
            scalar.kind = boost::json::kind::double_;
            scalar.real = number.real;
        }
        return true;
    }

    json_scan::Scanner m_scan;
    // A few shapes, as the service may leave out members some features lack; m_order from the one
    // that matched most often.
    static constexpr std::size_t kShapes = 4;
    std::array<Shape, kShapes> m_shapes;
    std::array<std::uint8_t, kShapes> m_order = [] {
        std::array<std::uint8_t, kShapes> order{};
        for (std::size_t i = 0; i < kShapes; ++i) {
            order[i] = static_cast<std::uint8_t>(i);
        }
        return order;
    }();
    Shape* m_recording = nullptr;
    // While a feature is read member by member: where the bytes before its next value start, and where
    // its last value started.
    const char* m_recordFrom = nullptr;
    const char* m_valueStart = nullptr;
    int m_featureDepth = 0;
    int m_valueDepth = 0;
    KeyOrder m_featureKeys;
    KeyOrder m_propertyKeys;
    KeyOrder m_geometryKeys;
};

constexpr std::size_t kBytesPerFeature = 400;

}  // namespace

std::optional<v3_source::SnapshotRead> readUsual(std::string_view body) {
    UsualReader usual(body, body.size() / kBytesPerFeature);
    if (!usual.read() || !usual.seal()) {
        return std::nullopt;
    }
    v3_source::SnapshotRead read = std::move(usual.result);
    static_cast<v3_source::SnapshotHead&>(read) = v3_source::readSnapshotHead(usual.head);
    return read;
}

std::optional<v3_source::SnapshotRead> read(std::string_view body) {
    if (std::optional<v3_source::SnapshotRead> usual = readUsual(body)) {
        return usual;
    }
    return readByEvents(body);
}

std::optional<v3_source::SnapshotRead> readByEvents(std::string_view body) {
    const std::size_t expected = body.size() / kBytesPerFeature;
    boost::json::parse_options options;
    options.max_depth = 512;
    boost::json::basic_parser<Handler> parser(options, expected);
    boost::json::error_code error;
    const std::size_t used = parser.write_some(false, body.data(), body.size(), error);
    Handler& handler = parser.handler();
    if (error || handler.treeNeeded || used != body.size() || !handler.rootSeen || !handler.seal()) {
        return std::nullopt;
    }
    v3_source::SnapshotRead read = std::move(handler.result);
    static_cast<v3_source::SnapshotHead&>(read) = v3_source::readSnapshotHead(handler.head);
    return read;
}

}  // namespace v3_snapshot_reader
