// The market-intelligence service's tolerant readers and the intelligence entity.
#include "models/intelligence/intelligence_v3_models.h"

#include "utils/json_read.h"

#include <QDate>
#include <QRegularExpression>

#include <boost/json/array.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace {

// Reads loosely shaped JSON records into text, numbers, dates and map points, and builds the
// intelligence entity on top of these readers. An entity starts from a JSON record, from a
// snapshot building row, or from fields worked out beforehand with an optional kept record. The
// first kind reads a field when it is first asked for and remembers it under a bit flag. The
// others start with their main fields marked as made, and makeRecord() builds their JSON under one
// shared mutex when it is needed. Values that are missing or unfit come back as empty text or
// none.
QString toQString(boost::json::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Follows one key per dot: for "area.name" it finds "area", needs an object there, then looks up
// "name". A JSON null at the end is returned as a found value; nullptr means a key was missing or
// a middle value was no object. The pointer leads into the given object, so it lasts only as long
// as that object stays unchanged.
const boost::json::value* step(const boost::json::object& object, std::string_view path) {
    const boost::json::object* current = &object;
    const boost::json::value* found = nullptr;
    while (true) {
        const std::size_t dot = path.find('.');
        // With no dot left, dot is npos and substr gives the whole rest, so the last key needs no
        // case of its own.
        const std::string_view key = path.substr(0, dot);
        found = current->if_contains(key);
        if (found == nullptr || dot == std::string_view::npos) {
            return found;
        }
        current = found->if_object();
        if (current == nullptr) {
            return nullptr;
        }
        path.remove_prefix(dot + 1);
    }
}

// Null, booleans, lists and objects give empty text, which firstText takes as missing and steps
// over.
QString textOf(const boost::json::value* value) {
    if (value == nullptr) {
        return {};
    }
    if (value->is_string()) {
        return toQString(value->get_string()).trimmed();
    }
    return v3JsonNumberText(*value);
}

// Commas are group marks here, unlike in v2InputNumber, and a percent sign is dropped without
// dividing by 100: "1,250.5 %" reads as 1250.5. The trim comes after the removals because taking
// away the sign can leave a blank at the end.
std::optional<double> parseNumberText(QString text) {
    text.remove(QLatin1Char(','));
    text.remove(QLatin1Char('%'));
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return parsed;
}

// Goes on to the next path when a text is empty, so a blank string under an early name does not
// hide a later one. It is a template because paths come both as V3Paths and as a vector of
// strings.
template <class Paths>
QString firstText(const boost::json::object& object, const Paths& paths) {
    for (const auto& path : paths) {
        QString text = textOf(step(object, path));
        if (!text.isEmpty()) {
            return text;
        }
    }
    return {};
}

// The first present, non-null value among `keys`.
const boost::json::value* firstPresent(const boost::json::object& object, V3Paths keys) {
    // These are plain keys, not dotted paths, and an empty string counts as present and ends the
    // search.
    for (const std::string_view key : keys) {
        const boost::json::value* value = object.if_contains(key);
        if (value != nullptr && !value->is_null()) {
            return value;
        }
    }
    return nullptr;
}

// Coordinates may be numbers or numeric text, and the range limits are included. The exact pair 0,
// 0 counts as no point, while a single zero passes: 0, 55.3 is kept.
std::optional<LatLng> pointOf(const boost::json::value* latitude, const boost::json::value* longitude) {
    const std::optional<double> lat = v3NumberOf(latitude);
    const std::optional<double> lng = v3NumberOf(longitude);
    if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180 || (*lat == 0 && *lng == 0)) {
        return std::nullopt;
    }
    return LatLng{*lat, *lng};
}

// A list of at least two elements read longitude first.
std::optional<LatLng> pointOfList(const boost::json::value* value, std::size_t minimum) {
    const boost::json::array* list = value != nullptr ? value->if_array() : nullptr;
    if (list == nullptr || list->size() < minimum) {
        return std::nullopt;
    }
    // The swap is needed because the list has longitude first and pointOf takes latitude first:
    // [55.27, 25.2] becomes latitude 25.2, longitude 55.27. Further elements are ignored. Since
    // index 1 is read, the minimum passed in must be at least 2.
    return pointOf(&(*list)[1], &(*list)[0]);
}

bool typeIsPoint(const boost::json::object& object) {
    const boost::json::value* type = object.if_contains("type");
    return type != nullptr && type->is_string() && type->get_string() == "Point";
}

// Gives key() its date part. Unlike textOf it keeps outer blanks and writes booleans; a change in
// this form would change the keys of records that have no id.
QString valueText(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        return toQString(value->get_string());
    }
    if (value->is_number()) {
        return v3JsonNumberText(*value);
    }
    if (value->is_bool()) {
        return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

}  // namespace

QString v3StringOf(const boost::json::value* value) {
    return value != nullptr && value->is_string() ? toQString(value->get_string()) : QString();
}

bool v3IsText(const boost::json::value* value, std::string_view text) {
    return value != nullptr && value->is_string() && value->get_string() == text;
}

// Strict where v3NumberOf is tolerant: 5.0 held as a double and the text "5" both give none.
std::optional<std::int64_t> v3IntegerOf(const boost::json::value* value) {
    if (value != nullptr && value->is_int64()) {
        return value->get_int64();
    }
    if (value != nullptr && value->is_uint64()) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    return std::nullopt;
}

// These names are data, not screen copy: key() puts them in front of the id and v3LayerFromName
// reads them back, so renaming one changes the keys of that layer.
QString v3LayerName(IntelligenceV3Layer layer) {
    switch (layer) {
        case IntelligenceV3Layer::buildings:
            return QStringLiteral("buildings");
        case IntelligenceV3Layer::areas:
            return QStringLiteral("areas");
        case IntelligenceV3Layer::transactions:
            return QStringLiteral("transactions");
        case IntelligenceV3Layer::projects:
            return QStringLiteral("projects");
        case IntelligenceV3Layer::market:
            return QStringLiteral("market");
        case IntelligenceV3Layer::all:
            return QStringLiteral("all");
    }
    return {};
}

// Finds the layer by trying the names one by one, with exact case. A new layer must be added to
// this list too, or its name is not recognised.
std::optional<IntelligenceV3Layer> v3LayerFromName(QStringView name) {
    for (const auto layer : {IntelligenceV3Layer::buildings, IntelligenceV3Layer::areas, IntelligenceV3Layer::transactions,
                             IntelligenceV3Layer::projects, IntelligenceV3Layer::market, IntelligenceV3Layer::all}) {
        if (v3LayerName(layer) == name) {
            return layer;
        }
    }
    return std::nullopt;
}

const boost::json::value* v3Resolve(const boost::json::object& object, std::string_view path) {
    return step(object, path);
}

const boost::json::value* v3Resolve(const boost::json::value& value, std::string_view path) {
    const boost::json::object* object = value.if_object();
    return object != nullptr ? step(*object, path) : nullptr;
}

QString v3NumberText(double value) {
    return dart::doubleToQString(value);
}

// Integers are written from their own kind and not through double, so ids above 2^53 keep all
// their digits. Infinity and not-a-number give empty text.
QString v3JsonNumberText(const boost::json::value& value) {
    if (value.is_int64()) {
        return QString::number(value.get_int64());
    }
    if (value.is_uint64()) {
        return QString::number(value.get_uint64());
    }
    if (value.is_double() && std::isfinite(value.get_double())) {
        return v3NumberText(value.get_double());
    }
    return {};
}

QString v3Text(const boost::json::object& object, V3Paths paths) {
    return firstText(object, paths);
}

QString v3Text(const boost::json::object& object, const std::vector<std::string>& paths) {
    return firstText(object, paths);
}

QString v3Text(const boost::json::value& value, V3Paths paths) {
    const boost::json::object* object = value.if_object();
    return object != nullptr ? firstText(*object, paths) : QString();
}

std::optional<double> v3NumberOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return v3NumberOf(toQString(value->get_string()));
    }
    if (value->is_number() && std::isfinite(value->to_number<double>())) {
        return value->to_number<double>();
    }
    return std::nullopt;
}

std::optional<double> v3NumberOf(const QString& text) {
    const std::optional<double> number = parseNumberText(text);
    // "inf" and "nan" parse as numbers, so they are turned into none here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// An unreadable value does not end the search: with "N/A" under the first path, the next path is
// tried.
std::optional<double> v3Number(const boost::json::object& object, V3Paths paths) {
    for (const std::string_view path : paths) {
        if (const auto number = v3NumberOf(step(object, path))) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<double> v3Number(const boost::json::object& object, const std::string& path) {
    return v3NumberOf(step(object, path));
}

std::optional<double> v3Number(const boost::json::value& value, V3Paths paths) {
    const boost::json::object* object = value.if_object();
    return object != nullptr ? v3Number(*object, paths) : std::nullopt;
}

std::optional<dart::DartDateTime> v3Date(const QString& raw) {
    const QString text = raw.trimmed();
    static const QRegularExpression datePrefix(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    if (const QRegularExpressionMatch match = datePrefix.match(text); match.hasMatch()) {
        // Checks the calendar before the general parser sees the text: 2024-02-30 gives none here
        // and is never tried in another form.
        if (!QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()).isValid()) {
            return std::nullopt;
        }
    }
    if (auto parsed = dart::DartDateTime::tryParse(text)) {
        return parsed;
    }
    // Day comes first, so 05/03/2024 is 5 March. The pattern is anchored at both ends, so a time
    // behind the date makes it fail.
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{2})[/-](\\d{2})[/-](\\d{4})$"));
    if (const QRegularExpressionMatch match = dayFirst.match(text); match.hasMatch()) {
        const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
        if (!date.isValid()) {
            return std::nullopt;
        }
        // Counting whole days from 1970-01-01 gives midnight UTC without involving the local time
        // zone: 02/01/1970 is 1 day, or 86,400,000 milliseconds. Earlier dates give negative
        // counts.
        const std::int64_t days = QDate(1970, 1, 1).daysTo(date);
        return dart::DartDateTime::fromMillisecondsSinceEpoch(days * 86'400'000LL, true);
    }
    return std::nullopt;
}

std::optional<dart::DartDateTime> v3Date(const boost::json::value* value) {
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return v3Date(toQString(value->get_string()));
}

std::optional<LatLng> v3Location(const boost::json::object& record) {
    return v3Location(record, record.if_contains("geometry"));
}

// Tries the record itself, then its "location", "center" and "coordinates" objects, then the
// geometry, and last a bare coordinates list. Within a candidate, named fields come before a Point
// list. A pair that pointOf refuses does not end the search; the next source is tried.
std::optional<LatLng> v3Location(const boost::json::object& record, const boost::json::value* geometry) {
    // if_object gives null for anything but an object, so a "coordinates" list leaves its slot
    // empty here and is left to the last line of the method.
    const std::array<const boost::json::object*, 4> candidates = {
        &record,
        record.contains("location") ? record.at("location").if_object() : nullptr,
        record.contains("center") ? record.at("center").if_object() : nullptr,
        record.contains("coordinates") ? record.at("coordinates").if_object() : nullptr,
    };
    for (const boost::json::object* candidate : candidates) {
        if (candidate == nullptr) {
            continue;
        }
        if (auto point = pointOf(firstPresent(*candidate, {"latitude", "lat", "centerLat"}),
                                 firstPresent(*candidate, {"longitude", "lng", "lon", "centerLng"}))) {
            return point;
        }
        if (typeIsPoint(*candidate)) {
            if (auto point = pointOfList(candidate->if_contains("coordinates"), 2)) {
                return point;
            }
        }
    }
    if (geometry != nullptr && geometry->is_object() && typeIsPoint(geometry->get_object())) {
        if (auto point = pointOfList(geometry->get_object().if_contains("coordinates"), 2)) {
            return point;
        }
    }
    return pointOfList(record.if_contains("coordinates"), 2);
}

namespace {

bool isAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The same for a text without non-ASCII letters: lower case and blanks collapsed in one pass.
QString normalizeAscii(const QString& text) {
    // Blanks only shrink and letters map one to one, so the result never outgrows the input and
    // one allocation is enough. The contents start uninitialised, which is why the text must be
    // cut to the written length at the end.
    QString out(text.size(), Qt::Uninitialized);
    QChar* at = out.data();
    qsizetype length = 0;
    bool blank = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || (u >= u'\t' && u <= u'\r')) {
            // A blank is only noted here and written just before the next visible character, so
            // runs become one and trailing blanks vanish. The length test drops leading ones: "
            // Al  Barsha " becomes "al barsha".
            blank = length > 0;
            continue;
        }
        if (blank) {
            at[length++] = QChar(u' ');
            blank = false;
        }
        at[length++] = QChar(u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u);
    }
    out.truncate(length);
    return out;
}

}  // namespace

// Makes the form used for sorting, searching and keys without an id. The ASCII route is a shortcut
// and must give the same result as the general one, or equal titles would stop matching.
QString v3Normalize(const QString& text) {
    if (isAscii(text)) {
        return normalizeAscii(text);
    }
    QString out = text.toLower();
    QString result;
    result.reserve(out.size());
    for (const QChar c : out) {
        const char16_t u = c.unicode();
        // Alef with hamza or madda becomes bare alef, alef maksura becomes yeh, and vowel marks
        // are dropped, so spellings that differ only in these compare as equal.
        if (u == 0x0623 || u == 0x0625 || u == 0x0622) {
            result += QChar(0x0627);
        } else if (u == 0x0649) {
            result += QChar(0x064A);
        } else if ((u >= 0x064B && u <= 0x065F) || u == 0x0670) {
            continue;
        } else {
            result += c;
        }
    }
    return result.simplified();
}

// Copies only the listed fields, in the order of the list and not of the source. Null values are
// left out, so a reader finds such a field missing instead of null.
boost::json::object v3ProjectIdentity(const boost::json::object& project) {
    static constexpr std::array<std::string_view, 20> kKeys = {
        "id",          "name",           "developer",           "district",          "coordinates",
        "startingPriceAed", "handoverDate", "ready",           "constructionStatus", "availabilityStatus",
        "propertyTypes", "layouts",      "verificationStatus",  "catalogueFresh",    "restricted",
        "removedFromCurrentSource", "checkedAt", "photo",       "developerLogo",     "paymentTags"};
    boost::json::object out;
    for (const std::string_view key : kKeys) {
        if (const boost::json::value* value = project.if_contains(key); value != nullptr && !value->is_null()) {
            out[key] = *value;
        }
    }
    return out;
}

// ---- Entity ----------------------------------------------------------------------------------------

IntelligenceV3Entity::IntelligenceV3Entity(boost::json::object record, IntelligenceV3Layer layer)
    : m_layer(layer), m_record(std::move(record)) {}

// The fields the readers below give for the building's row: its "id" is the server id, its "name" the
// title (else its "officialAreaName"), which is also its area; it has no developer, amount or price.
IntelligenceV3Entity::IntelligenceV3Entity(V3LocatedBuilding&& building, const V3LocatedBuildingRow* row)
    : m_building(row),
      m_layer(IntelligenceV3Layer::buildings),
      m_made(fServerId | fTitle | fArea | fDeveloper | fAmount | fStartingPrice | fLocation | fKey),
      m_title(building.name.isEmpty() ? building.areaName : std::move(building.name)),
      m_area(std::move(building.areaName)),
      m_key(building.key.isEmpty() ? QStringLiteral("buildings:") + building.id : std::move(building.key)),
      m_location(building.location) {
    // The id is moved in the body because m_key is built from building.id in the initialiser list.
    // Members initialise in declaration order, so moving the id there could leave the key as
    // "buildings:" with nothing behind it.
    m_serverId = std::move(building.id);
}

// Marks the eight main fields as made whatever they hold, so an empty title or a missing price
// passed in is final and is not looked up in a record.
IntelligenceV3Entity::IntelligenceV3Entity(V3EntityFields&& fields, IntelligenceV3Layer layer, const V3KeptRecord* kept)
    : m_kept(kept),
      m_layer(layer),
      m_made(fServerId | fTitle | fArea | fDeveloper | fAmount | fStartingPrice | fLocation | fKey),
      m_serverId(std::move(fields.serverId)),
      m_title(std::move(fields.title)),
      m_area(std::move(fields.area)),
      m_developer(std::move(fields.developer)),
      m_key(std::move(fields.key)),
      m_sortTitle(std::move(fields.sortTitle)),
      m_searchText(std::move(fields.searchText)),
      m_amount(fields.amount),
      m_startingPrice(fields.startingPrice),
      m_location(fields.location) {
    // An empty sort or search text is left unmade, so sortTitle() or searchText() works it out
    // from the other fields on first use.
    if (!m_sortTitle.isEmpty()) {
        setMade(fSortTitle);
    }
    if (!m_searchText.isEmpty()) {
        setMade(fSearchText);
    }
}

// Gives the number back in the kind it was stored in, so an integer 55 does not turn into the
// double 55.0 in the rebuilt record. Kinds not listed give null.
boost::json::value V3LocatedBuildingRow::Scalar::value() const {
    switch (kind) {
        case boost::json::kind::int64:
            return boost::json::value(integer);
        case boost::json::kind::uint64:
            return boost::json::value(unsignedInteger);
        case boost::json::kind::double_:
            return boost::json::value(real);
        case boost::json::kind::bool_:
            return boost::json::value(boolean);
        default:
            return boost::json::value(nullptr);
    }
}

namespace {

boost::json::string utf8Of(const QString& text) {
    return boost::json::string(text.toStdString());
}

// Guards the first making of a snapshot building's row (rare, short).
std::mutex& recordMutex() {
    // A single mutex serves all entities. As a local static it is created on first use, and the
    // language guards that creation between threads.
    static std::mutex mutex;
    return mutex;
}

// Keeps the entity and its row in one object, with the base holding a pointer to that row. The
// address is taken before the row is constructed, which works because the base constructor only
// stores it. The object must stay where it was made: a copied or moved one would still point at
// the old row.
struct LocatedBuildingEntity final : IntelligenceV3Entity {
    // The base takes the texts of `values`, then the row takes its row (the base moves only texts).
    explicit LocatedBuildingEntity(V3LocatedBuilding&& values)
        : IntelligenceV3Entity(std::move(values), &row), row(std::move(values.row)) {}
    V3LocatedBuildingRow row;
};

}  // namespace

IntelligenceV3EntityPtr makeV3LocatedBuilding(V3LocatedBuilding building) {
    // Must be set before the constructor moves the name away. The title falls back to the area
    // name, so afterwards nothing else would tell whether the building had a name of its own.
    building.row.nameGiven = !building.name.isEmpty();
    return std::make_shared<const LocatedBuildingEntity>(std::move(building));
}

// ---- The snapshot's block of buildings ------------------------------------------------------------

IntelligenceV3Entities makeV3LocatedBuildings(std::vector<V3LocatedBuilding> buildings) {
    // One allocation for them all; each made in its place, which it never leaves.
    const std::shared_ptr<std::optional<LocatedBuildingEntity>[]> block =
        std::make_unique<std::optional<LocatedBuildingEntity>[]>(buildings.size());
    IntelligenceV3Entities out;
    out.reserve(buildings.size());
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        buildings[i].row.nameGiven = !buildings[i].name.isEmpty();
        // Each pointer leads to its own entity but shares the count of the block, so the whole
        // block lives until the last of them is gone. The optional slots start empty and emplace
        // builds the entity in its slot, which its inner pointer to the row requires.
        out.emplace_back(block, &block[i].emplace(std::move(buildings[i])));
    }
    return out;
}

namespace {

// A snapshot building's "geometry" as the service wrote it: a point, its coordinates of their kinds.
boost::json::object snapshotGeometry(const V3LocatedBuildingRow& building) {
    // Kept JSON text takes precedence; without it the point is rebuilt from the stored
    // coordinates.
    if (!building.geometryJson.isEmpty()) {
        // An object, checked when the snapshot was read.
        boost::json::value geometry = json_read::parse(building.geometryJson);
        return std::move(geometry.as_object());
    }
    boost::json::array coordinates;
    coordinates.reserve(building.coordinateCount);
    for (std::size_t i = 0; i < building.coordinateCount; ++i) {
        coordinates.push_back(building.coordinates[i].value());
    }
    boost::json::object geometry(2);
    // A JSON object keeps the order in which members are added, so typeFirst decides which of the
    // two is written first.
    if (building.typeFirst) {
        geometry.emplace("type", "Point");
        geometry.emplace("coordinates", std::move(coordinates));
    } else {
        geometry.emplace("coordinates", std::move(coordinates));
        geometry.emplace("type", "Point");
    }
    return geometry;
}

}  // namespace

// Builds the JSON record once, on demand, although the method is const. Threads that arrive
// together wait on the mutex, and the later ones find the work done and leave.
void IntelligenceV3Entity::makeRecord() const {
    const std::lock_guard<std::mutex> lock(recordMutex());
    // Tested again under the lock because another thread may have finished while this one waited.
    // A relaxed read is enough here, since the mutex already orders it after that thread's writes.
    if (m_recordMade.load(std::memory_order_relaxed)) {
        return;
    }
    if (m_kept != nullptr) {
        m_record = m_kept->tree();
        m_recordMade.store(true, std::memory_order_release);
        return;
    }
    // Without a kept record the data must come from a building row; the pointer is used unchecked,
    // so an entity made from a plain JSON record must not get here.
    const V3LocatedBuildingRow& building = *m_building;
    const boost::json::string id = utf8Of(m_serverId);
    boost::json::object row(16);
    row.emplace("id", id);
    row.emplace("canonicalBuildingId", id);
    row.emplace("rootId", id);
    // m_title may hold the area name in place of a missing name, so the record's own name is
    // written as empty unless one was given.
    row.emplace("name", building.nameGiven ? utf8Of(m_title) : boost::json::string());
    row.emplace("officialAreaName", utf8Of(m_area));
    const std::string_view areaId(building.areaIdText.constData(),
                                  static_cast<std::size_t>(building.areaIdText.size()));
    // The area id has three stored forms: JSON text to parse, plain text, or a scalar with its
    // kind. The JSON flag is tested first, so it wins if both flags are set.
    row.emplace("canonicalAreaId", building.areaIdIsJson   ? json_read::parse(areaId)
                                   : building.areaIdIsText ? boost::json::value(areaId)
                                                           : building.areaId.value());
    row.emplace("identityStatus", "verified");
    row.emplace("locationStatus", "approved_building_point");
    row.emplace("geometry", snapshotGeometry(building));
    row.emplace("mapYieldAvailable", building.yieldAvailable);
    row.emplace("mapGrowthAvailable", building.growthAvailable);
    m_record = std::move(row);
    // The release store must come last: a thread that reads true with acquire then also sees the
    // finished m_record. Set any earlier, the flag would let readers in on a half-built record.
    m_recordMade.store(true, std::memory_order_release);
}

// Returns a copy, and JSON null when there is no geometry. A snapshot building whose record is not
// yet made builds just this member, without the lock and without the rest of the row.
boost::json::value IntelligenceV3Entity::geometry() const {
    if (m_kept != nullptr) {
        const boost::json::value* geometry = record().if_contains("geometry");
        return geometry != nullptr ? *geometry : boost::json::value(nullptr);
    }
    if (m_building != nullptr && !m_recordMade.load(std::memory_order_acquire)) {
        return snapshotGeometry(*m_building);
    }
    const boost::json::value* geometry = m_record.if_contains("geometry");
    return geometry != nullptr ? *geometry : boost::json::value(nullptr);
}

// Only a JSON true counts; a missing key, null, 1 and the text "true" all give false.
bool IntelligenceV3Entity::flag(std::string_view key) const {
    if (m_kept != nullptr) {
        // The kept record is asked first, and the full tree is used only when it has no answer for
        // this key.
        if (const std::optional<bool> known = m_kept->flag(key)) {
            return *known;
        }
        const boost::json::value* value = record().if_contains(key);
        return value != nullptr && value->is_bool() && value->get_bool();
    }
    // Answers from the row's own fields so that a flag test does not force the JSON to be built.
    // The answers must agree with what makeRecord() writes, because the same call reads the record
    // once it exists.
    if (m_building != nullptr && !m_recordMade.load(std::memory_order_acquire)) {
        if (key == "mapYieldAvailable") {
            return m_building->yieldAvailable;
        }
        if (key == "mapGrowthAvailable") {
            return m_building->growthAvailable;
        }
        // Apart from the two map flags, this is the member whose stored kind can be a boolean. The
        // remaining ones are texts or the geometry, so they give false below.
        if (key == "canonicalAreaId") {
            return !m_building->areaIdIsText && m_building->areaId.kind == boost::json::kind::bool_ &&
                   m_building->areaId.boolean;
        }
        return false;
    }
    const boost::json::value* value = m_record.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

// Takes a plain key, not a dotted path. A member the kept record does not hand out is looked up
// through record(); memberNumber follows the same route.
QString IntelligenceV3Entity::memberText(std::string_view key) const {
    if (m_kept != nullptr) {
        if (const boost::json::value* known = m_kept->member(key)) {
            return textOf(known);
        }
    }
    return textOf(record().if_contains(key));
}

std::optional<double> IntelligenceV3Entity::memberNumber(std::string_view key) const {
    if (m_kept != nullptr) {
        if (const boost::json::value* known = m_kept->member(key)) {
            return v3NumberOf(known);
        }
    }
    return v3NumberOf(record().if_contains(key));
}

// Reads m_record directly, as do the other readers below that look in it. This works because
// entities from a building row or ready fields have these flags set from the start, so only those
// made from a JSON record get inside. A new lazy field needs its flag set in those constructors,
// or must go through record().
const QString& IntelligenceV3Entity::serverId() const {
    if (!made(fServerId)) {
        // The layer's own id name is tried before the general "id", so a transaction with both
        // "transactionId" and "id" uses the first. If no name holds text the id stays empty, and
        // key() composes one.
        switch (m_layer) {
            case IntelligenceV3Layer::transactions:
                m_serverId = v3Text(m_record, {"transactionId", "id", "_id"});
                break;
            case IntelligenceV3Layer::projects:
                m_serverId = v3Text(m_record, {"projectId", "project_id", "id", "_id", "slug"});
                break;
            case IntelligenceV3Layer::buildings:
                m_serverId = v3Text(m_record, {"buildingId", "building_id", "id", "_id", "slug"});
                break;
            default:
                m_serverId = v3Text(m_record, {"id", "_id", "slug", "normalizedArea"});
        }
        setMade(fServerId);
    }
    return m_serverId;
}

const QString& IntelligenceV3Entity::title() const {
    if (!made(fTitle)) {
        // Building and project names come before area names, so a record without a name of its own
        // is titled by its area.
        m_title = v3Text(m_record, {"buildingName", "building_name", "project_name", "projectName", "name", "title",
                                    "officialAreaName", "officialName", "areaName", "area_name", "area",
                                    "normalizedArea", "area.name"});
        setMade(fTitle);
    }
    return m_title;
}

const QString& IntelligenceV3Entity::area() const {
    if (!made(fArea)) {
        // An "area" that is an object gives empty text under its plain name and is read by
        // "area.name" at the end.
        m_area = v3Text(m_record, {"officialAreaName", "officialName", "areaName", "area_name", "areaNameEn", "area",
                                   "normalizedArea", "district", "area.name"});
        setMade(fArea);
    }
    return m_area;
}

const QString& IntelligenceV3Entity::developer() const {
    if (!made(fDeveloper)) {
        m_developer = v3Text(m_record, {"developerName", "developer_name", "developer"});
        setMade(fDeveloper);
    }
    return m_developer;
}

std::optional<double> IntelligenceV3Entity::amount() const {
    if (!made(fAmount)) {
        m_amount = v3Number(m_record, {"amount", "actualWorth"});
        // The flag records that the search was done, not that it found something, so a missing
        // amount is not searched for again.
        setMade(fAmount);
    }
    return m_amount;
}

std::optional<double> IntelligenceV3Entity::startingPrice() const {
    if (!made(fStartingPrice)) {
        m_startingPrice = v3Number(m_record, {"startingPriceAed", "starting_price_aed"});
        setMade(fStartingPrice);
    }
    return m_startingPrice;
}

std::optional<LatLng> IntelligenceV3Entity::apiLocation() const {
    if (!made(fLocation)) {
        m_location = v3Location(m_record);
        setMade(fLocation);
    }
    return m_location;
}

IntelligenceV3LocationKind IntelligenceV3Entity::locationKind() const {
    return apiLocation() ? IntelligenceV3LocationKind::api : IntelligenceV3LocationKind::unavailable;
}

// Gives the layer and id, such as "buildings:B12", or a composed key when the record has no id.
// Two records of a layer without ids share a key if title, area, date, amount and point all agree.
const QString& IntelligenceV3Entity::key() const {
    if (!made(fKey)) {
        QString key = v3LayerName(m_layer) + QLatin1Char(':');
        if (!serverId().isEmpty()) {
            key += serverId();
        } else {
            const boost::json::value* date = firstPresent(m_record, {"transactionDate", "instanceDate", "date"});
            const std::optional<LatLng> point = apiLocation();
            const std::optional<double> value = amount();
            // A missing amount leaves its part empty and a missing point writes "null" twice, so
            // the positions stay fixed. A transaction titled "Marina Tower" in "Dubai Marina",
            // dated 2024-03-05 with neither, gets "transactions:marina tower:dubai
            // marina:2024-03-05::null:null".
            const QStringList parts = {v3Normalize(title()),
                                       v3Normalize(area()),
                                       valueText(date),
                                       value ? v3NumberText(*value) : QString(),
                                       point ? v3NumberText(point->lat) : QStringLiteral("null"),
                                       point ? v3NumberText(point->lng) : QStringLiteral("null")};
            key += parts.join(QLatin1Char(':'));
        }
        m_key = std::move(key);
        setMade(fKey);
    }
    return m_key;
}

const QString& IntelligenceV3Entity::sortTitle() const {
    if (!made(fSortTitle)) {
        m_sortTitle = v3Normalize(title());
        setMade(fSortTitle);
    }
    return m_sortTitle;
}

const QString& IntelligenceV3Entity::searchText() const {
    if (!made(fSearchText)) {
        // A search term must go through v3Normalize as well to match this text. An empty part
        // leaves two blanks in a row, which the normalising joins into one.
        m_searchText = v3Normalize(title() + QLatin1Char(' ') + area() + QLatin1Char(' ') + serverId());
        setMade(fSearchText);
    }
    return m_searchText;
}

// Fills the lazily made texts ahead of use. The getters take no lock while they fill a field, so
// calling this before several threads read the entity turns their later calls into plain reads.
// Amount and location are reached only through key(), and only when the record has no id.
void IntelligenceV3Entity::warm() const {
    (void)key();
    (void)title();
    (void)area();
    (void)developer();
    (void)startingPrice();
    (void)sortTitle();
    (void)searchText();
}

std::vector<std::uint32_t> v3TitleRanks(const IntelligenceV3Entities& list) {
    std::vector<std::uint32_t> byTitle(list.size());
    for (std::uint32_t i = 0; i < byTitle.size(); ++i) {
        byTitle[i] = i;
    }
    // Sorts positions and leaves the list itself as it is. Equal titles are ordered by position,
    // which gives each entity its own rank and the same result on every run, although std::sort is
    // not stable.
    std::sort(byTitle.begin(), byTitle.end(), [&list](std::uint32_t a, std::uint32_t b) {
        const int order = QString::compare(list[a]->sortTitle(), list[b]->sortTitle());
        return order != 0 ? order < 0 : a < b;
    });
    std::vector<std::uint32_t> ranks(list.size());
    for (std::uint32_t rank = 0; rank < byTitle.size(); ++rank) {
        // Turns "which entity is at this rank" into "which rank has this entity": titles c, a, b
        // sort to positions 1, 2, 0 and give the ranks 2, 0, 1.
        ranks[byTitle[rank]] = rank;
    }
    return ranks;
}

IntelligenceV3EntityPtr makeV3Entity(boost::json::object record, IntelligenceV3Layer layer) {
    return std::make_shared<const IntelligenceV3Entity>(std::move(record), layer);
}
