// The market-intelligence directory pages read with simdjson's On-Demand API into their rows and entities.
#include "networks/intelligence/intelligence_v3_directory_reader.h"

#include "models/intelligence/intelligence_v3_publication.h"
#include "utils/json_ondemand.h"
#include "utils/json_read.h"
#include "utils/key_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace v3_directory {

namespace {

using json_ondemand::Scalar;
namespace od = simdjson::ondemand;

// The members of a row the reader keeps (every one an entity field, its join or a card reads).
enum Member : int {
    // The value of each enumerator is both its index into kMemberNames and RowMembers::values and
    // its bit in the row's masks, so the numbers must run from 0 without gaps and kMemberCount
    // must stay last.
    mBuildingId, mBuildingIdSnake, mId, mUnderscoreId, mSlug, mNormalizedArea,
    mBuildingName, mBuildingNameSnake, mProjectNameSnake, mProjectName, mName, mTitle, mOfficialAreaName,
    mOfficialName, mAreaName, mAreaNameSnake, mArea, mAreaNameEn, mDistrict,
    mDeveloperName, mDeveloperNameSnake, mDeveloper, mAmount, mActualWorth, mStartingPrice, mStartingPriceSnake,
    mLatitude, mLat, mCenterLat, mLongitude, mLng, mLon, mCenterLng, mType, mCoordinates, mLocation, mCenter,
    mGeometry,
    mLocationStatus, mRootId, mCanonicalBuildingId, mMapYield, mMapGrowth, mAliasOf, mCohortBuildingCount,
    kMemberCount
};

// In the order of Member, entry for entry: mSlug is 4, and entry 4 here is "slug". A list that is
// too short still compiles and leaves empty names at its end, so a new member must be put at the
// same place in both.
constexpr std::array<std::string_view, kMemberCount> kMemberNames = {
    "buildingId", "building_id", "id", "_id", "slug", "normalizedArea",
    "buildingName", "building_name", "project_name", "projectName", "name", "title", "officialAreaName",
    "officialName", "areaName", "area_name", "area", "areaNameEn", "district",
    "developerName", "developer_name", "developer", "amount", "actualWorth", "startingPriceAed", "starting_price_aed",
    "latitude", "lat", "centerLat", "longitude", "lng", "lon", "centerLng", "type", "coordinates", "location", "center",
    "geometry",
    "locationStatus", "rootId", "canonicalBuildingId", "mapYieldAvailable", "mapGrowthAvailable", "aliasOf",
    "cohortBuildingCount"};

// The members a map point is read from (v3Location).
constexpr Member kPointMembers[] = {mLatitude, mLat, mCenterLat, mLongitude, mLng, mLon, mCenterLng,
                                    mType, mCoordinates, mLocation, mCenter, mGeometry};

// The members by name.
const KeyIndex& memberTable() {
    // Built once, on the first call, and shared by every page read after that. The number stored
    // with a name is its Member value, which readRow uses directly as index and bit.
    static const KeyIndex table = [] {
        KeyIndex made;
        for (int m = 0; m < kMemberCount; ++m) {
            made.add(kMemberNames[static_cast<std::size_t>(m)], m);
        }
        return made;
    }();
    return table;
}

// v3Text of one value: a trimmed text, or a finite number's text form.
QString textOf(const Scalar* value) {
    // A null pointer stands for a member the row does not have. It gives the same empty text as a
    // boolean, a null, an object or an array, so callers that fall back from one member to the
    // next need only test for an empty text.
    if (value == nullptr) {
        return {};
    }
    switch (value->kind) {
        case Scalar::Kind::text:
            return value->textBytes().trimmed();
        case Scalar::Kind::int64:
            return QString::number(value->int64);
        case Scalar::Kind::uint64:
            return QString::number(value->uint64);
        case Scalar::Kind::real:
            return std::isfinite(value->real) ? v3NumberText(value->real) : QString();
        default:
            return {};
    }
}

QString textOf(const Scalar& value) {
    return textOf(&value);
}

std::optional<double> numberOf(const Scalar* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    // The integer kinds become doubles, so whole numbers beyond 2^53 may be rounded.
    if (value->kind == Scalar::Kind::int64) {
        return static_cast<double>(value->int64);
    }
    if (value->kind == Scalar::Kind::real) {
        return std::isfinite(value->real) ? std::optional<double>(value->real) : std::nullopt;
    }
    if (value->kind == Scalar::Kind::uint64) {
        return static_cast<double>(value->uint64);
    }
    // A number written as text is tried too. Booleans, nulls, objects and arrays give none.
    return value->isText() ? v3NumberOf(value->textBytes()) : std::nullopt;
}

// The ASCII part of what QString::trimmed strips: the space and the characters 0x09 to 0x0D.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One row's kept members as read, the last of a key given twice winning (as in the tree).
struct RowMembers {
    // Not cleared between rows, so a slot may still hold the value of an earlier row. Only the
    // member's bit in `present` tells whether it belongs to this one, so values are to be read
    // through get().
    std::array<Scalar, kMemberCount> values;
    std::uint64_t present = 0;
    static_assert(kMemberCount <= 64, "a row's members are told apart by 64-bit masks");
    // The members' texts made so far (a member's text is made once for the row's fields).
    mutable std::array<QString, kMemberCount> texts;
    // One bit for each member whose slot in `texts` belongs to this row. The const readers below
    // write both, so a RowMembers must not be read from two threads at once.
    mutable std::uint64_t textMade = 0;

    // Clearing the two masks is enough to start a new row: stale values and texts are hidden by
    // their missing bits and overwritten when next needed.
    void reset() {
        present = 0;
        textMade = 0;
    }
    [[nodiscard]] const Scalar* get(int member) const {
        return (present >> member & 1U) != 0 ? &values[static_cast<std::size_t>(member)] : nullptr;
    }
    // v3Text of one member.
    [[nodiscard]] const QString& textOf(int member) const {
        // The reference returned is to this slot, which a later row overwrites, so a text that is
        // to be kept must be copied.
        QString& text = texts[static_cast<std::size_t>(member)];
        if ((textMade >> member & 1U) == 0) {
            // Marked before the text is made, so that an empty result, or a missing member, is
            // remembered as well and not worked out again.
            textMade |= std::uint64_t(1) << member;
            const Scalar* value = get(member);
            if (value != nullptr && value->isText()) {
                const std::string_view bytes = value->bytes;
                // A root id that is the id (most rows) shares its text.
                if (member == mRootId && (textMade >> mId & 1U) != 0 && (present >> mId & 1U) != 0 &&
                    values[mId].isText() && values[mId].bytes == bytes) {
                    text = texts[mId];
                    return text;
                }
                // Most texts have nothing to trim: made straight from their bytes.
                text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
                // A first or last byte of 0x80 or more belongs to a non-ASCII character, which may
                // itself be a space that trimmed() removes (U+00A0 is the bytes C2 A0). Such a
                // text is trimmed to be sure.
                if (!bytes.empty() && (isBlank(bytes.front()) || isBlank(bytes.back()) ||
                                       static_cast<unsigned char>(bytes.front()) >= 0x80 ||
                                       static_cast<unsigned char>(bytes.back()) >= 0x80)) {
                    text = std::move(text).trimmed();
                }
            } else {
                text = v3_directory::textOf(value);
            }
        }
        return text;
    }
    [[nodiscard]] QString text(std::initializer_list<int> members) const {
        // The order of the list is the order of preference, and a blank text counts as missing:
        // with "buildingName" given as "  " and "project_name" as "Tower A", the result is "Tower
        // A".
        for (const int member : members) {
            if ((present >> member & 1U) == 0) {
                continue;
            }
            const QString& text = textOf(member);
            if (!text.isEmpty()) {
                return text;
            }
        }
        return {};
    }
    [[nodiscard]] std::optional<double> number(std::initializer_list<int> members) const {
        // The first member that yields a number wins, zero included: "amount" 0 with "actualWorth"
        // 5 gives 0, while "amount" null gives 5.
        for (const int member : members) {
            if (const std::optional<double> number = numberOf(get(member))) {
                return number;
            }
        }
        return std::nullopt;
    }
    // v3Text's "area.name": the "name" of an "area" object.
    [[nodiscard]] QString areaName() const {
        // "area" may be a text or an object. textOf gives nothing for an object, so callers try
        // the member as a text first and come here when that was empty. The first byte tells an
        // object from an array.
        const Scalar* area = get(mArea);
        if (area == nullptr || !area->isContainer() || area->bytes.empty() || area->bytes.front() != '{') {
            return {};
        }
        return v3Text(area->tree(), {"name"});
    }
};

// The title by the entity's paths, with `name` the record's "name".
QString titleOf(const RowMembers& row, int nameMember) {
    // The building and project names come before the record's own "name". The area names are the
    // last resort, so a row that has only an area is shown under it.
    QString title = row.text({mBuildingName, mBuildingNameSnake, mProjectNameSnake, mProjectName});
    if (!title.isEmpty()) {
        return title;
    }
    title = row.text({nameMember});
    if (!title.isEmpty()) {
        return title;
    }
    title = row.text({mTitle, mOfficialAreaName, mOfficialName, mAreaName, mAreaNameSnake, mArea, mNormalizedArea});
    return title.isEmpty() ? row.areaName() : title;
}

// Only the JSON value true counts; the text "true" or the number 1 does not.
bool isTrue(const Scalar* value) {
    return value != nullptr && value->kind == Scalar::Kind::boolean && value->boolean;
}

// What a row of `kind` and `layer` is made into.
void fillRow(V3DirectoryRow& out, const RowMembers& row, V3DirectoryKind kind, IntelligenceV3Layer layer, bool warm) {
    // `out` must be a newly made row: the point members, the alias and the count are set only when
    // the row has them, and nothing here clears an older value.
    V3EntityFields& fields = out.fields;
    if (layer == IntelligenceV3Layer::buildings) {
        // The server id and the canonical id may differ: a building with "buildingId" "B12", "id"
        // "7" and no "rootId" gets the server id "B12" and the canonical id "7". The canonical id
        // is what joinedOf looks up among the located buildings.
        fields.serverId = row.text({mBuildingId, mBuildingIdSnake, mId, mUnderscoreId, mSlug});
        out.canonicalId = row.text({mRootId, mId});
    } else {
        fields.serverId = row.text({mId, mUnderscoreId, mSlug, mNormalizedArea});
        out.canonicalId = row.text({mCanonicalBuildingId, mRootId, mId});
    }
    // A "name" given as an empty text is neither missing nor null. It is left as it is, and the
    // title then comes from the later members in titleOf.
    out.nameFromOfficial =
        kind == V3DirectoryKind::catalogue && (row.get(mName) == nullptr || row.get(mName)->isNull());
    fields.title = titleOf(row, out.nameFromOfficial ? mOfficialName : mName);
    fields.area = row.text({mOfficialAreaName, mOfficialName, mAreaName, mAreaNameSnake, mAreaNameEn, mArea, mNormalizedArea,
                         mDistrict});
    if (fields.area.isEmpty()) {
        fields.area = row.areaName();
    }
    fields.developer = row.text({mDeveloperName, mDeveloperNameSnake, mDeveloper});
    fields.amount = row.number({mAmount, mActualWorth});
    fields.startingPrice = row.number({mStartingPrice, mStartingPriceSnake});
    const Scalar* status = row.get(mLocationStatus);
    // An exact comparison, with no trimming or change of case, since this flag decides whether the
    // point of the located building replaces the row's own.
    out.approved = status != nullptr && status->isText() && status->bytes == "approved_building_point";
    // Kept under their own names, so that v3Location can read this small object as it would the
    // whole record. The pointer stays null when the row has none of them, which joinedOf and
    // joinedLocation test for.
    boost::json::object pointMembers;
    for (const Member member : kPointMembers) {
        if (const Scalar* value = row.get(member)) {
            pointMembers[kMemberNames[member]] = value->tree();
        }
    }
    if (!pointMembers.empty()) {
        out.pointMembers = std::make_shared<const boost::json::object>(std::move(pointMembers));
    }
    out.yieldAvailable = isTrue(row.get(mMapYield));
    out.growthAvailable = isTrue(row.get(mMapGrowth));
    // A fresh row's members are null: only those given are made.
    if (const Scalar* alias = row.get(mAliasOf)) {
        out.aliasOf = alias->tree();
    }
    if (const Scalar* count = row.get(mCohortBuildingCount)) {
        out.cohortBuildingCount = count->tree();
    }
    // Made last, because both are derived from the title, area and server id settled above.
    if (warm) {
        fields.sortTitle = v3Normalize(fields.title);
        fields.searchText = v3Normalize(fields.title + QLatin1Char(' ') + fields.area + QLatin1Char(' ') + fields.serverId);
    }
}

// Rows of a full page (the catalogue asks for 100).
constexpr int kFullPageRows = 100;

// Walks one body forward, once. Rows and their ids gather in m_rows and m_ids, which always grow
// together, and read() pairs them by index. Since read() moves the results out, a reader serves a
// single call.
class PageReader {
public:
    PageReader(std::string_view body, V3DirectoryKind kind, IntelligenceV3Layer layer, bool warm)
        : m_document(body), m_kind(kind), m_layer(layer), m_warm(warm) {}

    std::optional<V3DirectoryPage> read() {
        od::object root;
        // Only a root that is not an object ends here with none. Text that turns out not to be
        // JSON throws JsonParseError, which the free function read() turns into none.
        if (m_document.root().get_object().get(root) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        const bool catalogue = m_kind == V3DirectoryKind::catalogue;
        const std::string_view rowsKey = catalogue ? "items" : "records";
        // Members are taken in whatever order the body gives them, and keys that belong to the
        // other kind of page are passed over.
        json_ondemand::forEachMember(root, "the answer", [&](std::string_view key, od::value& value) {
            if (key == rowsKey) {
                readRows(value, key);
            } else if (catalogue && key == "meta") {
                readMeta(value);
            } else if (catalogue && key == "nextCursor") {
                m_page.nextCursor = textOf(json_ondemand::read(value, key));
            } else if (!catalogue && key == "cohortSha256") {
                m_page.cohort = textOf(json_ondemand::read(value, key));
            } else if (!catalogue && key == "total") {
                const Scalar total = json_ondemand::read(value, key);
                m_page.total = numberOf(&total);
            }
        });
        m_document.expectEnd();
        // The page's rows are held in one block, which lives while any of them is kept.
        const auto block = std::make_shared<std::vector<V3DirectoryRow>>(std::move(m_rows));
        m_page.rows.reserve(block->size());
        for (std::size_t i = 0; i < block->size(); ++i) {
            // The aliasing constructor: each pointer shares the count of the block but points at
            // its own row. The vector must not grow from here on, or these pointers would dangle.
            m_page.rows.emplace_back(std::move(m_ids[i]), V3DirectoryRowPtr(block, &(*block)[i]));
        }
        // m_page is a member, not a local, so without the move the whole page would be copied.
        return std::move(m_page);
    }

private:
    void readMeta(od::value& value) {
        // Cleared first so that a second "meta" replaces the first one entirely, even when it
        // lacks these members or is not an object.
        m_page.cohort.clear();
        m_page.updatedAt.reset();
        if (json_ondemand::typeOf(value, "meta") != od::json_type::object) {
            return;
        }
        json_ondemand::forEachMember(value, "meta", [&](std::string_view key, od::value& member) {
            if (key == "cohort") {
                m_page.cohort = textOf(json_ondemand::read(member, key));
            } else if (key == "identityCheckedAt") {
                const Scalar date = json_ondemand::read(member, key);
                m_page.updatedAt = date.isText() ? v3Date(date.textBytes()) : std::nullopt;
            }
        });
    }

    void readRows(od::value& value, std::string_view key) {
        // Starts over for the same reason: of two lists under the key only the last counts. The
        // two counts can exceed the rows kept: [{"id":"a"},5,{"id":""}] gives 3 elements, 2
        // objects and 1 row.
        m_rows.clear();
        m_ids.clear();
        m_page.elements = 0;
        m_page.objects = 0;
        if (json_ondemand::typeOf(value, key) != od::json_type::array) {
            return;
        }
        json_ondemand::forEachElement(value, key, [&](od::value& element) {
            ++m_page.elements;
            if (json_ondemand::typeOf(element, key) != od::json_type::object) {
                return;
            }
            ++m_page.objects;
            readRow(element);
        });
    }

    void readRow(od::value& value) {
        // Taken before the members are read, while the position is still at the row's opening
        // brace. Reading them moves the position on.
        const char* start = nullptr;
        json_ondemand::check(value.current_location().get(start), "a row");
        m_row.reset();
        const KeyIndex& table = memberTable();
        json_ondemand::forEachMember(value, "a row", [&](std::string_view key, od::value& member) {
            const int found = table.find(key);
            if (found < 0) {
                return;
            }
            // A repeated key writes the same slot again, which is how the last value wins.
            m_row.values[static_cast<std::size_t>(found)] = json_ondemand::read(member, key);
            m_row.present |= std::uint64_t(1) << found;
        });
        // Made before any other text of the row, because textOf shares it with the root id only
        // once it exists. A row without an id is dropped here, after it was counted as an object.
        QString id = m_row.textOf(mId);
        if (id.isEmpty()) {
            return;
        }
        // The row ends before the next token (a comma or the list's end), white space left out.
        const QByteArray& block = m_document.bytes();
        const char* end = nullptr;
        json_ondemand::check(m_document.root().current_location().get(end), "a row");
        // For `{"id":"a"} ,` the position is at the comma, so one step back over the space leaves
        // `end` just behind the closing brace.
        while (end > start && end[-1] != '}') {
            --end;
        }
        // Sized at the first row kept, so a page without one allocates nothing. A longer page
        // still grows the vector and moves its rows, so pointers to them are taken only in read(),
        // after the last one.
        if (m_rows.empty()) {
            m_rows.reserve(static_cast<std::size_t>(kFullPageRows));
        }
        V3DirectoryRow& row = m_rows.emplace_back();
        fillRow(row, m_row, m_kind, m_layer, m_warm);
        // Copying a QByteArray shares its bytes, so this keeps the page's text alive after the
        // reader has gone. The offset is counted from the start of these same bytes, as
        // V3DirectoryRow::text() expects.
        row.block = block;
        row.offset = static_cast<qsizetype>(start - block.constData());
        row.size = static_cast<qsizetype>(end - start);
        m_ids.push_back(std::move(id));
    }

    json_ondemand::Document m_document;
    V3DirectoryKind m_kind;
    IntelligenceV3Layer m_layer;
    bool m_warm;
    RowMembers m_row;
    V3DirectoryPage m_page;
    std::vector<V3DirectoryRow> m_rows;
    std::vector<QString> m_ids;
};

// A directory row's record: its JSON text and its join, made into its tree when read whole.
class DirectoryRecord final : public V3KeptRecord {
public:
    // `point` may be null: the row is then shown with its own members only.
    DirectoryRecord(V3DirectoryRowPtr row, IntelligenceV3EntityPtr point, IntelligenceV3Layer layer, V3DirectoryKind kind)
        : m_row(std::move(row)), m_point(std::move(point)), m_layer(layer), m_kind(kind) {}

    // The row's members as given, then what the page's reader made of them for the join: the catalogue's
    // "name" from "officialName" when missing or null; for buildings "canonicalBuildingId" set, and with
    // the located building its approved "geometry" (and the catalogue's map flags).
    [[nodiscard]] boost::json::object tree() const override {
        // Parsed anew on each call, so the caller owns the result and may change it without
        // touching the kept row.
        boost::json::value parsed = json_read::parse(m_row->text());  // an object, checked with its page
        boost::json::object& row = parsed.as_object();
        if (m_row->nameFromOfficial) {
            const boost::json::value* official = row.if_contains("officialName");
            // Copied before row["name"] is written: adding a member can move the object's storage
            // and leave `official` dangling. Without an "officialName" the name becomes null.
            boost::json::value name = official != nullptr ? *official : boost::json::value(nullptr);
            row["name"] = std::move(name);
        }
        if (m_layer != IntelligenceV3Layer::buildings) {
            // `row` is a reference into `parsed`, so a plain return would copy the tree.
            return std::move(row);
        }
        row["canonicalBuildingId"] = boost::json::string(m_row->canonicalId.toStdString());
        if (m_point == nullptr) {
            return std::move(row);
        }
        // Read through the entity's accessors: a snapshot building's row is not made for the join.
        if (m_row->approved) {
            // A row that is not approved keeps the "geometry" it was given, even when it has a
            // located building.
            row["geometry"] = m_point->geometry();
        }
        if (m_kind == V3DirectoryKind::catalogue) {
            row["mapYieldAvailable"] = m_point->flag("mapYieldAvailable");
            row["mapGrowthAvailable"] = m_point->flag("mapGrowthAvailable");
        }
        return std::move(row);
    }
    [[nodiscard]] const QString& canonicalId() const override { return m_row->canonicalId; }
    [[nodiscard]] std::optional<bool> flag(std::string_view key) const override {
        // Must agree with tree(): a catalogue row that found its located building answers with
        // that building's flags, any other row with its own. Other keys give nullopt.
        const bool joined = m_kind == V3DirectoryKind::catalogue && m_point != nullptr;
        if (key == "mapYieldAvailable") {
            return joined ? m_point->flag(key) : m_row->yieldAvailable;
        }
        if (key == "mapGrowthAvailable") {
            return joined ? m_point->flag(key) : m_row->growthAvailable;
        }
        return std::nullopt;
    }
    // The pointer leads into the kept row and is good for as long as this record. A member the row
    // lacked gives a pointer to a JSON null; nullptr is returned only for keys other than these
    // two.
    [[nodiscard]] const boost::json::value* member(std::string_view key) const override {
        if (key == "aliasOf") {
            return &m_row->aliasOf;
        }
        if (key == "cohortBuildingCount") {
            return &m_row->cohortBuildingCount;
        }
        return nullptr;
    }

private:
    V3DirectoryRowPtr m_row;
    IntelligenceV3EntityPtr m_point;
    IntelligenceV3Layer m_layer;
    V3DirectoryKind m_kind;
};

struct DirectoryEntity final : IntelligenceV3Entity {
    // The base is constructed before `record`, so it is handed the address of a member that does
    // not exist yet and may only store it. The address also ties the entity to its place: a copied
    // or moved one would point at the record of the old.
    DirectoryEntity(V3EntityFields&& fields, IntelligenceV3Layer layer, V3DirectoryRowPtr row, IntelligenceV3EntityPtr point,
                    V3DirectoryKind kind)
        : IntelligenceV3Entity(std::move(fields), layer, &record), record(std::move(row), std::move(point), layer, kind) {}
    DirectoryRecord record;
};

// The approved point of a row of a joined record whose "geometry" is `point`'s.
std::optional<LatLng> joinedLocation(const V3DirectoryRow& row, const IntelligenceV3Entity& point) {
    if (!row.pointMembers && point.fromSnapshot()) {
        // A snapshot building's record has no point but its geometry's.
        return point.location();
    }
    // Stands in for a row without point members, so that the located building's geometry is the
    // only source of a point.
    static const boost::json::object kNoMembers;
    const boost::json::value geometry = point.geometry();
    return v3Location(row.pointMembers ? *row.pointMembers : kNoMembers, &geometry);
}

}  // namespace

std::optional<V3DirectoryPage> read(std::string_view body, V3DirectoryKind kind, IntelligenceV3Layer layer,
                                    bool warm) {
    // The body may prove malformed at any depth, after rows have been gathered. The exception then
    // discards them all, so a page is never returned in part. Exceptions of other types pass
    // through to the caller.
    try {
        PageReader reader(body, kind, layer, warm);
        return reader.read();
    } catch (const json_read::JsonParseError&) {
        return std::nullopt;  // not JSON
    }
}

namespace {

// `head` stays empty and is there only to be pointed at: a V3Json has to lead to an object, and
// the page travels behind it.
struct DecodedPage {
    boost::json::object head;
    V3DirectoryPage page;
};

// Does two jobs besides deleting. Its type marks the pointers made by answerOf, and `self` gives
// the way back from such a pointer to the page.
struct DecodedPageOwner {
    const DecodedPage* self = nullptr;
    void operator()(DecodedPage* decoded) const { delete decoded; }
};

}  // namespace

V3Json answerOf(V3DirectoryPage page) {
    // The shared pointer on the next line takes ownership, and calls the deleter even if its own
    // construction throws.
    auto* raw = new DecodedPage{{}, std::move(page)};
    const std::shared_ptr<DecodedPage> owner(raw, DecodedPageOwner{raw});
    return V3Json(owner, &raw->head);
}

const V3DirectoryPage* pageOf(const V3Json& answer) {
    // The deleter belongs to the control block, which the aliased answer shares, so it is found
    // although the answer points at `head`. An empty answer has none and gives null. The page
    // lives as long as some copy of the answer.
    const auto* owner = std::get_deleter<DecodedPageOwner>(answer);
    return owner != nullptr ? &owner->self->page : nullptr;
}

namespace {

// What an entity of a kept row is made of: its fields, its layer and the located building it joins.
struct Joined {
    V3EntityFields fields;
    IntelligenceV3Layer layer;
    IntelligenceV3EntityPtr point;
};

Joined joinedOf(const V3DirectoryRow& row, const V3LocatedRows& located, IntelligenceV3Layer layer, V3DirectoryKind kind) {
    // The fields are copied, since the kept row is const and may be joined again later. A search
    // row is a building whatever layer was asked for.
    Joined out{row.fields, kind == V3DirectoryKind::search ? IntelligenceV3Layer::buildings : layer, {}};
    // A catalogue building is looked up even when it is not approved, because its map flags come
    // from the located building. A search row needs the building only for an approved point.
    if (out.layer == IntelligenceV3Layer::buildings && (kind == V3DirectoryKind::catalogue || row.approved)) {
        if (const IntelligenceV3EntityPtr* found = located.find(row.canonicalId)) {
            out.point = *found;
        }
    }
    // Three outcomes: an approved row that found its building takes that building's point, a row
    // with point members of its own uses those, and any other has no location.
    if (out.point != nullptr && row.approved) {
        out.fields.location = joinedLocation(row, *out.point);
    } else if (row.pointMembers) {
        out.fields.location = v3Location(*row.pointMembers);
    }
    // Uses the settled layer, so a search row and a catalogue building with the same server id get
    // the same key.
    out.fields.key = v3LayerName(out.layer) + QLatin1Char(':') + out.fields.serverId;
    return out;
}

}  // namespace

IntelligenceV3EntityPtr entityOf(const V3DirectoryRowPtr& row, const V3LocatedRows& located,
                                 IntelligenceV3Layer layer, V3DirectoryKind kind) {
    Joined joined = joinedOf(*row, located, layer, kind);
    return std::make_shared<const DirectoryEntity>(std::move(joined.fields), joined.layer, row, std::move(joined.point), kind);
}

IntelligenceV3Entities entitiesOf(std::span<const std::pair<QString, V3DirectoryRowPtr>> rows, const V3LocatedRows& located,
                                  IntelligenceV3Layer layer, V3DirectoryKind kind) {
    IntelligenceV3Entities out;
    out.reserve(rows.size());
    // Made in one array, each in its place, which it never leaves: the page's entities live while any of
    // them does.
    const std::shared_ptr<std::optional<DirectoryEntity>[]> block =
        std::make_unique<std::optional<DirectoryEntity>[]>(rows.size());
    // Each entity is built in its slot with emplace, because it holds a pointer to its own record
    // and must not be moved. The pointers put in `out` share the count of the whole array.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const V3DirectoryRowPtr& row = rows[i].second;
        Joined joined = joinedOf(*row, located, layer, kind);
        out.push_back(IntelligenceV3EntityPtr(block, &block[i].emplace(std::move(joined.fields), joined.layer,
                                                                       row, std::move(joined.point), kind)));
    }
    return out;
}

}  // namespace v3_directory
