// The map snapshot read with simdjson's On-Demand API into compact building entities.
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"

#include "models/intelligence/intelligence_v3_publication.h"
#include "utils/json_ondemand.h"
#include "utils/json_read.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace v3_snapshot_reader {

namespace {

using json_ondemand::Scalar;
namespace od = simdjson::ondemand;

// The members of a feature's "properties" the reader keeps.
enum Prop : int {
    pId, pStatus, pNameEn, pName, pAreaName, pAreaId, pValidation, pFinancialPending, pSalePending, pYield, pGrowth,
    kPropCount
};

// Eleven names: looked for in turn, each compared by its length first.
int propOf(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, Prop>, kPropCount> props = {{
        {"canonicalBuildingId", pId}, {"locationStatus", pStatus}, {"nameEn", pNameEn}, {"name", pName},
        {"areaName", pAreaName}, {"canonicalAreaId", pAreaId}, {"validationStatus", pValidation},
        {"financialReviewPending", pFinancialPending}, {"salePriceReviewPending", pSalePending},
        {"grossYieldPct", pYield}, {"capitalAppreciationPct", pGrowth}}};
    for (const auto& [name, prop] : props) {
        if (key == name) {
            return prop;
        }
    }
    return -1;
}

// One feature's members as read, the last of a key given twice winning (as in the tree). One is read
// into again and again: `present` says which of `props` this feature gave.
struct Feature {
    std::array<Scalar, kPropCount> props;
    std::uint16_t present = 0;
    static_assert(kPropCount <= 16, "a feature's props are told apart by a 16-bit mask");
    bool hasProperties = false;
    bool hasGeometry = false;
    bool typeIsPoint = false;
    // Whether "type" came before "coordinates" (the tree keeps a key where it first came).
    bool typeFirst = true;
    bool geometryKeySeen = false;
    // The geometry holds more than a point's "type" text and up to three numbers as "coordinates": its
    // row keeps it as `geometryText`, its JSON text.
    bool irregular = false;
    std::string_view geometryText;
    std::array<V3LocatedBuildingRow::Scalar, 3> coordinates;
    std::uint8_t coordinateCount = 0;
    // The first two elements of "coordinates" (longitude, latitude) as given, and how many it holds.
    std::array<Scalar, 2> point;
    std::size_t elements = 0;

    [[nodiscard]] const Scalar* prop(int which) const {
        return (present & (1U << which)) != 0 ? &props[static_cast<std::size_t>(which)] : nullptr;
    }
};

V3LocatedBuildingRow::Scalar rowScalar(const Scalar& value) {
    V3LocatedBuildingRow::Scalar out;
    switch (value.kind) {
        case Scalar::Kind::int64:
            out.kind = boost::json::kind::int64;
            out.integer = value.int64;
            break;
        case Scalar::Kind::uint64:
            out.kind = boost::json::kind::uint64;
            out.unsignedInteger = value.uint64;
            break;
        case Scalar::Kind::real:
            out.kind = boost::json::kind::double_;
            out.real = value.real;
            break;
        case Scalar::Kind::boolean:
            out.kind = boost::json::kind::bool_;
            out.boolean = value.boolean;
            break;
        default:
            break;
    }
    return out;
}

bool isNumber(const Scalar& value) {
    return value.kind == Scalar::Kind::int64 || value.kind == Scalar::Kind::uint64 || value.kind == Scalar::Kind::real;
}

// A byte trimming never removes at a text's end: printable ASCII (the white space QString::trimmed
// removes is an ASCII blank or control, or a character past ASCII).
bool printable(char c) {
    return c > ' ' && c < 0x7F;
}

// v3Text's value: a trimmed text, or a number's text.
QString textOf(const Scalar* value) {
    if (value == nullptr) {
        return {};
    }
    if (value->isText()) {
        const std::string_view bytes = value->bytes;
        if (!bytes.empty() && printable(bytes.front()) && printable(bytes.back())) {
            return value->textBytes();
        }
        return value->textBytes().trimmed();
    }
    return isNumber(*value) ? v3JsonNumberText(value->tree()) : QString();
}

bool isText(const Scalar* value, std::string_view text) {
    return value != nullptr && value->isText() && value->bytes == text;
}

bool isBool(const Scalar* value, bool wanted) {
    return value != nullptr && value->kind == Scalar::Kind::boolean && value->boolean == wanted;
}

// v3NumberOf's value (a coordinate, a count): a finite number, or a number's text.
std::optional<double> numberOf(const Scalar& value) {
    double number = 0;
    switch (value.kind) {
        case Scalar::Kind::int64:
            number = static_cast<double>(value.int64);
            break;
        case Scalar::Kind::uint64:
            number = static_cast<double>(value.uint64);
            break;
        case Scalar::Kind::real:
            number = value.real;
            break;
        case Scalar::Kind::text:
            return v3NumberOf(value.textBytes());
        default:
            return std::nullopt;
    }
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

class SnapshotReader {
public:
    explicit SnapshotReader(std::string_view body) : m_document(body) {
        m_compact.reserve(body.size() / kBytesPerFeature);
    }

    // None when the answer is not a JSON object.
    std::optional<v3_source::SnapshotRead> read() {
        od::object root;
        if (m_document.root().get_object().get(root) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        v3_source::SnapshotHead head;
        json_ondemand::forEachMember(root, "the snapshot", [&](std::string_view key, od::value& value) {
            if (key == "snapshotVersion") {
                const Scalar version = json_ondemand::read(value, key);
                head.version = textOf(&version);
            } else if (key == "generatedAt") {
                const Scalar date = json_ondemand::read(value, key);
                head.generatedAt = date.isText() ? v3Date(date.textBytes()) : std::nullopt;
            } else if (key == "cohort") {
                readCohort(value, head);
            } else if (key == "buildings") {
                readBuildings(value);
            }
        });
        m_document.expectEnd();
        v3_source::SnapshotRead read = index();
        static_cast<v3_source::SnapshotHead&>(read) = std::move(head);
        return read;
    }

private:
    static constexpr std::size_t kBytesPerFeature = 400;

    // "cohort": an object's "sha256" (a text) and "cohortProfiles" (a number's whole part, held to the
    // 64-bit range: a count past it is no count a cast could make).
    static void readCohort(od::value& value, v3_source::SnapshotHead& head) {
        head.cohort.clear();
        head.profiles.reset();
        if (json_ondemand::typeOf(value, "cohort") != od::json_type::object) {
            return;
        }
        json_ondemand::forEachMember(value, "cohort", [&](std::string_view key, od::value& member) {
            if (key == "sha256") {
                const Scalar sha = json_ondemand::read(member, key);
                head.cohort = textOf(&sha);
            } else if (key == "cohortProfiles") {
                const std::optional<double> profiles = numberOf(json_ondemand::read(member, key));
                head.profiles = profiles
                                    ? std::optional<std::int64_t>(json_read::JsonNumber(*profiles).toInt64())
                                    : std::nullopt;
            }
        });
    }

    void clearBuilt() { m_compact.clear(); }

    // "buildings"."features": the last list given is the one read.
    void readBuildings(od::value& value) {
        clearBuilt();
        if (json_ondemand::typeOf(value, "buildings") != od::json_type::object) {
            return;
        }
        json_ondemand::forEachMember(value, "buildings", [&](std::string_view key, od::value& member) {
            if (key != "features") {
                return;
            }
            clearBuilt();
            if (json_ondemand::typeOf(member, key) != od::json_type::array) {
                return;
            }
            json_ondemand::forEachElement(member, key, [&](od::value& feature) {
                if (json_ondemand::typeOf(feature, key) == od::json_type::object) {
                    readFeature(feature);
                }
            });
        });
    }

    static void readProperties(od::value& value, Feature& feature) {
        feature.present = 0;
        feature.hasProperties = json_ondemand::typeOf(value, "properties") == od::json_type::object;
        if (!feature.hasProperties) {
            return;
        }
        json_ondemand::forEachMember(value, "properties", [&](std::string_view key, od::value& member) {
            const int prop = propOf(key);
            if (prop >= 0) {
                feature.props[static_cast<std::size_t>(prop)] = json_ondemand::read(member, key);
                feature.present = static_cast<std::uint16_t>(feature.present | (1U << prop));
            }
        });
    }

    static void readGeometry(od::value& value, Feature& feature) {
        feature.typeIsPoint = false;
        feature.typeFirst = true;
        feature.geometryKeySeen = false;
        feature.irregular = false;
        feature.coordinateCount = 0;
        feature.hasGeometry = json_ondemand::typeOf(value, "geometry") == od::json_type::object;
        if (!feature.hasGeometry) {
            return;
        }
        // A member given twice: the tree keeps its last value where it first came.
        bool typeIrregular = false;
        bool coordinatesIrregular = false;
        bool otherMember = false;
        json_ondemand::forEachMember(value, "geometry", [&](std::string_view key, od::value& member) {
            if (key == "type") {
                if (!feature.geometryKeySeen) {
                    feature.typeFirst = true;
                }
                feature.geometryKeySeen = true;
                const Scalar text = json_ondemand::read(member, key);
                feature.typeIsPoint = isText(&text, "Point");
                typeIrregular = !text.isText();
            } else if (key == "coordinates") {
                if (!feature.geometryKeySeen) {
                    feature.typeFirst = false;
                }
                feature.geometryKeySeen = true;
                coordinatesIrregular = !readCoordinates(member, feature);
            } else {
                otherMember = true;
            }
        });
        feature.irregular = typeIrregular || coordinatesIrregular || otherMember;
    }

    // False for anything but a list of at most three numbers.
    static bool readCoordinates(od::value& value, Feature& feature) {
        feature.coordinateCount = 0;
        feature.elements = 0;
        if (json_ondemand::typeOf(value, "coordinates") != od::json_type::array) {
            return false;
        }
        bool regular = true;
        json_ondemand::forEachElement(value, "coordinates", [&](od::value& element) {
            const Scalar read = json_ondemand::read(element, "coordinates");
            if (feature.elements < feature.point.size()) {
                feature.point[feature.elements] = read;
            }
            ++feature.elements;
            if (!isNumber(read) || feature.coordinateCount >= 3) {
                regular = false;
            } else {
                feature.coordinates[feature.coordinateCount++] = rowScalar(read);
            }
        });
        return regular;
    }

    void readFeature(od::value& value) {
        const char* start = nullptr;
        json_ondemand::check(value.current_location().get(start), "a feature");
        Feature& feature = m_feature;
        feature.present = 0;
        feature.hasProperties = false;
        feature.hasGeometry = false;
        feature.typeIsPoint = false;
        feature.typeFirst = true;
        feature.irregular = false;
        feature.coordinateCount = 0;
        feature.elements = 0;
        json_ondemand::forEachMember(value, "a feature", [&](std::string_view key, od::value& member) {
            if (key == "properties") {
                readProperties(member, feature);
            } else if (key == "geometry") {
                const char* at = member.raw_json_token().data();
                readGeometry(member, feature);
                if (feature.irregular) {
                    feature.geometryText =
                        std::string_view(at, static_cast<std::size_t>(m_document.endOfValue(at) - at));
                }
            }
        });
        finishFeature(feature);
    }

    // A figure the map may show: a verified building with no review pending and a finite number for it.
    static bool available(const Feature& feature, int figure) {
        const Scalar* value = feature.prop(figure);
        if (!isText(feature.prop(pValidation), "verified") || !isBool(feature.prop(pFinancialPending), false) ||
            !isBool(feature.prop(pSalePending), false) || value == nullptr) {
            return false;
        }
        return value->kind == Scalar::Kind::int64 || value->kind == Scalar::Kind::uint64 ||
               (value->kind == Scalar::Kind::real && std::isfinite(value->real));
    }

    void finishFeature(const Feature& feature) {
        // Kept: an id, a "Point", an approved (or unstated) location, a point on the map.
        if (!feature.hasProperties || !feature.hasGeometry || !feature.typeIsPoint) {
            return;
        }
        if (!isText(feature.prop(pStatus), "approved_building_point")) {
            const QString status = textOf(feature.prop(pStatus));
            if (!status.isEmpty() && status != QLatin1String("approved_building_point")) {
                return;
            }
        }
        QString id = textOf(feature.prop(pId));
        if (id.isEmpty()) {
            return;
        }
        if (feature.elements < 2) {
            return;
        }
        const std::optional<double> lng = numberOf(feature.point[0]);
        const std::optional<double> lat = numberOf(feature.point[1]);
        if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180 || (*lat == 0 && *lng == 0)) {
            return;
        }
        V3LocatedBuilding building;
        building.key = QStringLiteral("buildings:") + id;
        building.id = std::move(id);
        building.name = textOf(feature.prop(pNameEn));
        if (building.name.isEmpty()) {
            building.name = textOf(feature.prop(pName));
        }
        building.areaName = shared(m_areaNames, feature.prop(pAreaName), [](const Scalar* value) { return textOf(value); });
        V3LocatedBuildingRow& row = building.row;
        if (const Scalar* areaId = feature.prop(pAreaId)) {
            if (areaId->isContainer()) {
                row.areaIdIsJson = true;
                row.areaIdText =
                    QByteArray(areaId->bytes.data(), static_cast<qsizetype>(areaId->bytes.size()));
            } else if (areaId->isText()) {
                row.areaIdIsText = true;
                row.areaIdText = shared(m_areaIds, areaId, [](const Scalar* value) {
                    return QByteArray(value->bytes.data(), static_cast<qsizetype>(value->bytes.size()));
                });
            } else {
                row.areaId = rowScalar(*areaId);
            }
        }
        if (feature.irregular) {
            row.geometryJson =
                QByteArray(feature.geometryText.data(), static_cast<qsizetype>(feature.geometryText.size()));
        } else {
            row.coordinates = feature.coordinates;
            row.coordinateCount = feature.coordinateCount;
            row.typeFirst = feature.typeFirst;
        }
        row.yieldAvailable = available(feature, pYield);
        row.growthAvailable = available(feature, pGrowth);
        building.location = LatLng{*lat, *lng};
        m_compact.push_back(std::move(building));  // made with the others, in one array, once all are read
    }

    // A value the snapshot repeats (area names and ids), made once from its bytes.
    template <typename T, typename Make>
    static T shared(boost::unordered_flat_map<std::string_view, T>& made, const Scalar* value, Make make) {
        if (value == nullptr || !value->isText()) {
            if constexpr (std::is_same_v<T, QString>) {
                return make(value);
            } else {
                return T();
            }
        }
        auto found = made.find(value->bytes);
        if (found == made.end()) {
            found = made.emplace(value->bytes, make(value)).first;
        }
        return found->second;
    }

    // The buildings in feature order, one per key: a later one takes the earlier's place. The indexes take
    // their keys from the entities (the same texts, shared).
    v3_source::SnapshotRead index() {
        IntelligenceV3Entities built = makeV3LocatedBuildings(std::move(m_compact));
        v3_source::SnapshotRead read;
        read.located->reserve(static_cast<qsizetype>(built.size()));
        read.positions.reserve(static_cast<qsizetype>(built.size()));
        read.entities.reserve(built.size());
        for (IntelligenceV3EntityPtr& building : built) {
            read.located->insert(building->serverId(), building);
            const auto [at, added] = read.positions.emplace(building->key(), read.entities.size());
            if (added) {
                read.entities.push_back(std::move(building));
            } else {
                read.entities[*at] = std::move(building);
            }
        }
        return read;
    }

    json_ondemand::Document m_document;
    // The kept buildings in feature order.
    std::vector<V3LocatedBuilding> m_compact;
    Feature m_feature;
    boost::unordered_flat_map<std::string_view, QString> m_areaNames;
    boost::unordered_flat_map<std::string_view, QByteArray> m_areaIds;
};

}  // namespace

std::optional<v3_source::SnapshotRead> read(std::string_view body) {
    try {
        SnapshotReader reader(body);
        return reader.read();
    } catch (const json_read::JsonReadError&) {
        return std::nullopt;  // not JSON
    }
}

}  // namespace v3_snapshot_reader
