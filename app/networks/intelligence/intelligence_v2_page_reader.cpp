// The second-generation catalogue's pages read with simdjson's On-Demand API into their records.
#include "networks/intelligence/intelligence_v2_page_reader.h"

#include "utils/json_ondemand.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/key_index.h"

#include <boost/json/parse.hpp>

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace v2_page {

namespace {

using json_ondemand::Scalar;
namespace od = simdjson::ondemand;

// ---- The row members the fields are read from ----------------------------------------------------

// A field's path: the row member it starts at, and the rest of the path inside that member (empty when
// the member itself is the value).
struct PathRef {
    int member = -1;
    std::string_view rest;
};

// The point members (v3Location's keys), in the order the fast path reads them.
constexpr std::string_view kLatitudeKeys[] = {"latitude", "lat", "centerLat"};
constexpr std::string_view kLongitudeKeys[] = {"longitude", "lng", "lon", "centerLng"};
constexpr std::string_view kOtherPointKeys[] = {"type", "coordinates", "location", "center", "geometry"};

constexpr IntelligenceV2Layer kLayers[] = {IntelligenceV2Layer::buildings, IntelligenceV2Layer::areas,
                                           IntelligenceV2Layer::transactions, IntelligenceV2Layer::projects,
                                           IntelligenceV2Layer::market};

// Every member a field reads, numbered, with each field's paths resolved to them once.
class MemberTable {
public:
    MemberTable() {
        for (std::size_t f = 0; f < kIntelligenceV2Texts; ++f) {
            texts[f] = refsOf(v2TextPaths(static_cast<IntelligenceV2Text>(f)));
        }
        for (std::size_t f = 0; f < kIntelligenceV2Numbers; ++f) {
            numbers[f] = refsOf(v2NumberPaths(static_cast<IntelligenceV2Number>(f)));
        }
        for (const IntelligenceV2Layer layer : kLayers) {
            serverIds[static_cast<std::size_t>(layer)] = refsOf(v2ServerIdPaths(layer));
        }
        dates = refsOf(v2DateKeys());
        latitudes = refsOf(kLatitudeKeys);
        longitudes = refsOf(kLongitudeKeys);
        for (const auto keys : {std::span<const std::string_view>(kLatitudeKeys), std::span<const std::string_view>(kLongitudeKeys),
                                std::span<const std::string_view>(kOtherPointKeys)}) {
            for (const std::string_view key : keys) {
                pointMembers.push_back(memberOf(key));
            }
        }
        // Sized once every member is numbered: the keys above add members of their own.
        textFieldsOf.resize(names.size());
        numberFieldsOf.resize(names.size());
        for (std::size_t f = 0; f < kIntelligenceV2Texts; ++f) {
            for (const PathRef& path : texts[f]) {
                textFieldsOf[static_cast<std::size_t>(path.member)] |= std::uint32_t(1) << f;
            }
        }
        for (std::size_t f = 0; f < kIntelligenceV2Numbers; ++f) {
            for (const PathRef& path : numbers[f]) {
                numberFieldsOf[static_cast<std::size_t>(path.member)] |= std::uint32_t(1) << f;
            }
        }
    }

    [[nodiscard]] std::size_t size() const { return names.size(); }
    [[nodiscard]] int find(std::string_view key) const { return m_index.find(key); }

    std::vector<std::string_view> names;
    // The text and number fields (a bit each) whose paths start at each member.
    std::vector<std::uint32_t> textFieldsOf;
    std::vector<std::uint32_t> numberFieldsOf;
    static_assert(kIntelligenceV2Texts <= 32 && kIntelligenceV2Numbers <= 32,
                  "a row's text and number fields are told apart by 32-bit masks");
    std::array<std::vector<PathRef>, kIntelligenceV2Texts> texts;
    std::array<std::vector<PathRef>, kIntelligenceV2Numbers> numbers;
    std::array<std::vector<PathRef>, std::size(kLayers)> serverIds;
    std::vector<PathRef> dates;
    std::vector<PathRef> latitudes;
    std::vector<PathRef> longitudes;
    std::vector<int> pointMembers;

private:
    int memberOf(std::string_view name) {
        const auto found = std::find(names.begin(), names.end(), name);
        if (found != names.end()) {
            return static_cast<int>(found - names.begin());
        }
        names.push_back(name);
        m_index.add(name, static_cast<int>(names.size() - 1));
        return static_cast<int>(names.size() - 1);
    }
    std::vector<PathRef> refsOf(std::span<const std::string_view> paths) {
        std::vector<PathRef> out;
        for (const std::string_view path : paths) {
            const std::size_t dot = path.find('.');
            out.push_back(PathRef{memberOf(path.substr(0, dot)),
                                  dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1)});
        }
        return out;
    }

    KeyIndex m_index;
};

const MemberTable& memberTable() {
    static const MemberTable table;
    return table;
}

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// v3Text of one value: a trimmed text, or a finite number's text form.
QString textOf(const Scalar& value) {
    switch (value.kind) {
        case Scalar::Kind::text: {
            // Most texts have nothing to trim (no blank or other letter at either end): made as they are.
            const std::string_view bytes = value.bytes;
            QString text = value.textBytes();
            if (!bytes.empty() && (isBlank(bytes.front()) || isBlank(bytes.back()) ||
                                   static_cast<unsigned char>(bytes.front()) >= 0x80 ||
                                   static_cast<unsigned char>(bytes.back()) >= 0x80)) {
                text = std::move(text).trimmed();
            }
            return text;
        }
        case Scalar::Kind::int64:
            return QString::number(value.int64);
        case Scalar::Kind::uint64:
            return QString::number(value.uint64);
        case Scalar::Kind::real:
            return std::isfinite(value.real) ? v3NumberText(value.real) : QString();
        default:
            return {};
    }
}

// v3NumberOf of one value.
std::optional<double> numberOf(const Scalar& value) {
    switch (value.kind) {
        case Scalar::Kind::int64:
            return static_cast<double>(value.int64);
        case Scalar::Kind::uint64:
            return static_cast<double>(value.uint64);
        case Scalar::Kind::real:
            return std::isfinite(value.real) ? std::optional<double>(value.real) : std::nullopt;
        case Scalar::Kind::text:
            return v3NumberOf(value.textBytes());
        default:
            return std::nullopt;
    }
}

// v2ValueText of one value.
QString valueTextOf(const Scalar& value) {
    switch (value.kind) {
        case Scalar::Kind::text:
            return value.textBytes();
        case Scalar::Kind::boolean:
            return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return textOf(value);
    }
}

// One row's members as read, the last of a key given twice winning (as in the tree).
class RowMembers {
public:
    explicit RowMembers(std::size_t size) : m_values(size), m_seen(size, 0), m_trees(size), m_treeMade(size, 0) {}

    void next() {
        ++m_serial;
        textFields = 0;
        numberFields = 0;
    }
    void set(int member, Scalar value, const MemberTable& table) {
        m_values[static_cast<std::size_t>(member)] = value;
        m_seen[static_cast<std::size_t>(member)] = m_serial;
        textFields |= table.textFieldsOf[static_cast<std::size_t>(member)];
        numberFields |= table.numberFieldsOf[static_cast<std::size_t>(member)];
    }
    // The fields some member of the row is read for (a field without any is empty).
    std::uint32_t textFields = 0;
    std::uint32_t numberFields = 0;
    [[nodiscard]] const Scalar* get(int member) const {
        return m_seen[static_cast<std::size_t>(member)] == m_serial ? &m_values[static_cast<std::size_t>(member)] : nullptr;
    }
    // The tree of a member holding an object (made once for the row); null for any other.
    [[nodiscard]] const boost::json::value* objectTree(int member) const {
        const Scalar* value = get(member);
        if (value == nullptr || !value->isContainer() || value->bytes.empty() || value->bytes.front() != '{') {
            return nullptr;
        }
        const auto m = static_cast<std::size_t>(member);
        if (m_treeMade[m] != m_serial) {
            m_trees[m] = value->tree();
            m_treeMade[m] = m_serial;
        }
        return &m_trees[m];
    }

    [[nodiscard]] QString text(const std::vector<PathRef>& paths) const {
        for (const PathRef& path : paths) {
            QString text;
            if (path.rest.empty()) {
                if (const Scalar* value = get(path.member)) {
                    text = textOf(*value);
                }
            } else if (const boost::json::value* tree = objectTree(path.member)) {
                text = v3Text(*tree, {path.rest});
            }
            if (!text.isEmpty()) {
                return text;
            }
        }
        return {};
    }
    [[nodiscard]] std::optional<double> number(const std::vector<PathRef>& paths) const {
        for (const PathRef& path : paths) {
            std::optional<double> number;
            if (path.rest.empty()) {
                if (const Scalar* value = get(path.member)) {
                    number = numberOf(*value);
                }
            } else if (const boost::json::value* tree = objectTree(path.member)) {
                number = v3Number(*tree, {path.rest});
            }
            if (number) {
                return number;
            }
        }
        return std::nullopt;
    }
    // The first of `keys` present and not null.
    [[nodiscard]] const Scalar* firstPresent(const std::vector<PathRef>& keys, std::size_t count) const {
        for (std::size_t i = 0; i < count && i < keys.size(); ++i) {
            const Scalar* value = get(keys[i].member);
            if (value != nullptr && !value->isNull()) {
                return value;
            }
        }
        return nullptr;
    }

private:
    std::vector<Scalar> m_values;
    std::vector<std::uint32_t> m_seen;
    mutable std::vector<boost::json::value> m_trees;
    mutable std::vector<std::uint32_t> m_treeMade;
    std::uint32_t m_serial = 1;
};

std::optional<dart::DartDateTime> dateOf(const Scalar* value) {
    return value != nullptr && value->isText() ? v3Date(value->textBytes()) : std::nullopt;
}

// v3Location of the row: its own latitude and longitude read straight, else the point members' tree.
std::optional<LatLng> locationOf(const RowMembers& row, const MemberTable& table) {
    const Scalar* lat = row.firstPresent(table.latitudes, table.latitudes.size());
    const Scalar* lng = row.firstPresent(table.longitudes, table.longitudes.size());
    if (lat != nullptr && lng != nullptr) {
        const std::optional<double> a = numberOf(*lat);
        const std::optional<double> b = numberOf(*lng);
        if (a && b && std::abs(*a) <= 90 && std::abs(*b) <= 180 && !(*a == 0 && *b == 0)) {
            return LatLng{*a, *b};
        }
    }
    boost::json::object members;
    for (const int member : table.pointMembers) {
        if (const Scalar* value = row.get(member)) {
            members[table.names[static_cast<std::size_t>(member)]] = value->tree();
        }
    }
    return members.empty() ? std::nullopt : v2Location(members);
}

void fillFields(IntelligenceV2Entity::Fields& fields, const RowMembers& row, IntelligenceV2Layer layer) {
    const MemberTable& table = memberTable();
    for (std::size_t f = 0; f < kIntelligenceV2Texts; ++f) {
        fields.texts[f] = (row.textFields >> f & 1U) != 0 ? row.text(table.texts[f]) : QString();
    }
    for (std::size_t f = 0; f < kIntelligenceV2Numbers; ++f) {
        fields.numbers[f] = (row.numberFields >> f & 1U) != 0 ? row.number(table.numbers[f]) : std::nullopt;
    }
    fields.serverId = row.text(table.serverIds[static_cast<std::size_t>(layer)]);
    const Scalar* date = row.firstPresent(table.dates, table.dates.size());
    fields.transactionDate = dateOf(date);
    fields.dateText = date != nullptr ? valueTextOf(*date) : QString();
    fields.recentDate = dateOf(row.firstPresent(table.dates, 2));
    fields.apiLocation = locationOf(row, table);
}

// ---- The page ---------------------------------------------------------------------------------------

constexpr std::string_view kListKeys[] = {"items", "results", "records", "rows", "areas", "buildings", "projects",
                                          "transactions", "markers", "cells", "heatmap", "dataPoints", "stations",
                                          "lines"};
constexpr std::string_view kPagingKeys[] = {"pagination", "meta", "pageInfo"};
// The answer's own members kept in the page's payload (besides "pagination" and "isDone").
constexpr std::string_view kHeadKeys[] = {"source", "dataSource", "provenance", "updatedAt", "lastUpdated", "hasMore",
                                          "has_more"};

template <std::size_t N>
int indexOf(const std::string_view (&keys)[N], std::string_view key) {
    for (std::size_t i = 0; i < N; ++i) {
        if (keys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A row read: its text (a place in the answer's padded copy, which the page's rows share) and its fields.
struct KeptRow {
    KeptRow(const QByteArray& block, qsizetype offset, qsizetype size) : row(block, offset, size) {}
    IntelligenceV2Row row;
    IntelligenceV2Entity::Fields fields;
};
// The rows of a list, made where they stay (a row is not moved: its tree is made in place).
using KeptRows = std::deque<KeptRow>;

// A list of rows as read (its last value, when a key is given twice).
struct RowList {
    bool isArray = false;
    std::shared_ptr<KeptRows> rows;
    // The keys of its first object element (the page rules' checks read them).
    std::vector<std::string> firstKeys;
    bool firstSeen = false;
};

// The members a paging object is read from.
struct Paging {
    bool isObject = false;
    // "nextCursor", "next_cursor", "isDone", "is_done", "total", "count".
    std::array<std::optional<Scalar>, 6> values;
    void reset(bool object) {
        isObject = object;
        values = {};
    }
    [[nodiscard]] bool hasCursorOrDone() const {
        return values[0] || values[1] || values[2] || values[3];
    }
};
constexpr std::string_view kPagingMembers[] = {"nextCursor", "next_cursor", "isDone", "is_done", "total", "count"};

// One member of a level as the page rules see it when the level holds no list: its kind, and an
// object's or a number's JSON text. A key given twice keeps its first place and its last value.
struct Shape {
    std::string key;
    od::json_type type = od::json_type::null;
    std::string_view text;
};

// The parts of one object (the answer, or its "data") the page rules read.
struct Level {
    std::array<RowList, std::size(kListKeys)> lists;
    std::array<Paging, std::size(kPagingKeys)> paging;
    Paging direct;
    std::vector<Shape> shape;
    // The level's own text (a place in the padded copy).
    std::string_view text;
    void reset() {
        for (RowList& list : lists) {
            list = RowList{};
        }
        for (Paging& p : paging) {
            p.reset(false);
        }
        direct.reset(true);
        shape.clear();
        text = {};
    }
    [[nodiscard]] const RowList* firstList() const {
        for (const RowList& list : lists) {
            if (list.isArray) {
                return &list;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const Paging* firstPaging() const {
        for (const Paging& p : paging) {
            if (p.isObject) {
                return &p;
            }
        }
        return nullptr;
    }
    Shape& shapeOf(std::string_view key, od::json_type type) {
        auto found = std::find_if(shape.begin(), shape.end(),
                                  [key](const Shape& member) { return member.key == key; });
        if (found == shape.end()) {
            found = shape.insert(shape.end(), Shape{std::string(key), type, {}});
        }
        *found = Shape{std::move(found->key), type, {}};
        return *found;
    }
};

// repoQueryValueText of a value (a cursor, an error's text).
QString queryText(const Scalar& value) {
    switch (value.kind) {
        case Scalar::Kind::text:
            return value.textBytes();
        case Scalar::Kind::int64:
        case Scalar::Kind::uint64:
        case Scalar::Kind::real:
            return textOf(value);
        case Scalar::Kind::boolean:
            return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return QString::fromStdString(json_write::serialize(value.tree()));
    }
}

bool isTrue(const std::optional<Scalar>& value) {
    return value && value->kind == Scalar::Kind::boolean && value->boolean;
}

const Scalar* presentOf(const std::optional<Scalar>& a, const std::optional<Scalar>& b) {
    if (a && !a->isNull()) {
        return &*a;
    }
    if (b && !b->isNull()) {
        return &*b;
    }
    return nullptr;
}

// The entities of the rows kept: the rows' block and the entities' live while any entity does.
IntelligenceV2Entities entitiesOf(const std::shared_ptr<KeptRows>& rows, IntelligenceV2Layer layer) {
    IntelligenceV2Entities out;
    if (!rows || rows->empty()) {
        return out;
    }
    auto entities = std::make_shared<std::vector<IntelligenceV2Entity>>();
    entities->reserve(rows->size());
    for (KeptRow& row : *rows) {
        entities->emplace_back(std::shared_ptr<const IntelligenceV2Row>(rows, &row.row),
                               std::shared_ptr<IntelligenceV2Entity::Fields>(rows, &row.fields), layer);
    }
    out.reserve(rows->size());
    for (IntelligenceV2Entity& entity : *entities) {
        out.emplace_back(entities, &entity);
    }
    return out;
}

// The rows a level without a list gives (repoItemsOfMap), as the JSON text of their list: one per
// member when every member is an object (its members after "name", the member's key) or every one a
// number ("name" and "value"), else the level itself as the one row.
std::string rowsOfMap(const Level& level) {
    const auto every = [&level](od::json_type type) {
        return std::all_of(level.shape.begin(), level.shape.end(),
                           [type](const Shape& member) { return member.type == type; });
    };
    const bool objects = every(od::json_type::object);
    if (!objects && !every(od::json_type::number)) {
        return "[" + std::string(level.text) + "]";
    }
    std::string rows = "[";
    for (const Shape& member : level.shape) {
        rows += rows.size() > 1 ? ",{\"name\":" : "{\"name\":";
        rows += json_write::serialize(boost::json::value(boost::json::string_view(member.key)));
        if (!objects) {
            rows += ",\"value\":";
            rows += member.text;
            rows += '}';
            continue;
        }
        // The object's members after the name (none: the object's text is "{" and white space before "}").
        const std::string_view members = member.text.substr(1);
        const bool empty = members.find_first_not_of(" \t\r\n") == members.size() - 1;
        if (empty) {
            rows += '}';
        } else {
            rows += ',';
            rows += members;
        }
    }
    return rows + "]";
}

// A page's failure, as the page rules give it.
[[noreturn]] void refuse(const QString& message) {
    throw IntelligenceApiFailure(message);
}

class PageReader {
public:
    PageReader(std::string_view body, const IntelligenceEndpoint& endpoint,
               std::optional<IntelligenceV2Layer> layer)
        : m_document(body), m_endpoint(endpoint), m_layer(layer), m_row(memberTable().size()) {}

    IntelligencePageData read() {
        IntelligencePageData page = readPage();
        // Asked for as items, the page keeps the whole answer (the details read all of it).
        if (!m_layer) {
            page.payload = std::make_shared<const boost::json::value>(json_read::parse(m_document.text()));
        }
        return page;
    }

private:
    IntelligencePageData readPage() {
        IntelligencePageData page;
        od::json_type type{};
        json_ondemand::check(m_document.root().type().get(type), "the answer");
        if (type == od::json_type::array) {
            // The answer as a list of rows, with no paging.
            od::array list;
            json_ondemand::check(m_document.root().get_array().get(list), "the answer");
            RowList rows;
            readRows(list, "the answer", rows);
            m_document.expectEnd();
            checkFirstRow(rows.firstKeys);
            giveRows(page, rows.rows);
            return page;
        }
        if (type != od::json_type::object) {
            // A lone scalar, read by the tree's parser (a few bytes).
            if (!json_read::parse(m_document.text()).is_null()) {
                unexpectedShape();
            }
            return page;  // null: no rows, done
        }
        od::object root;
        json_ondemand::check(m_document.root().get_object().get(root), "the answer");
        readTop(root);
        m_document.expectEnd();

        if (m_error && !m_hasData) {
            refuse(m_errorText.isNull() ? QStringLiteral("Intelligence request failed.") : m_errorText);
        }
        // The rows: "data" as a list, else the first list of "data" (or of the answer when it has none),
        // else the rows of its members.
        const Level& level = m_hasData ? m_data : m_top;
        const RowList* rows =
            m_hasData && m_dataKind == od::json_type::array ? &m_dataRows : level.firstList();
        RowList ofMap;
        if (m_hasData && m_dataKind != od::json_type::array && m_dataKind != od::json_type::object) {
            if (m_dataKind != od::json_type::null) {
                unexpectedShape();
            }
        } else if (rows == nullptr) {
            if (level.shape.empty()) {
                return page;  // an empty object: no rows, no cursor, done, no total
            }
            ofMap = readRowsOfMap(level);
            rows = &ofMap;
            checkFirstRow(rows->firstKeys);
        } else {
            checkFirstRow(rows->firstKeys);
        }
        // The paging: the answer's, else "data"'s (or "data" itself when it holds a cursor), else the answer.
        const Paging* paging = m_top.firstPaging();
        if (paging == nullptr && m_hasData && m_dataKind == od::json_type::object) {
            paging = m_data.firstPaging();
            if (paging == nullptr && m_data.direct.hasCursorOrDone()) {
                paging = &m_data.direct;
            }
        }
        if (paging == nullptr) {
            paging = &m_top.direct;
        }
        const Scalar* cursor = presentOf(paging->values[0], paging->values[1]);
        const QString cursorValue = cursor != nullptr ? queryText(*cursor) : QString();
        page.isDone = isTrue(paging->values[2]) || isTrue(paging->values[3]) || cursorValue.isEmpty();
        page.nextCursor = page.isDone ? std::nullopt : std::optional<QString>(cursorValue);
        if (const Scalar* total = presentOf(paging->values[4], paging->values[5]);
            total != nullptr && total->kind != Scalar::Kind::boolean) {
            page.total = json_ondemand::tolerantInt(*total);
        }
        if (m_layer) {
            page.payload = std::make_shared<const boost::json::value>(std::move(m_head));
        }
        giveRows(page, rows != nullptr ? rows->rows : nullptr);
        return page;
    }

    // The rows kept as the layer's records, or as items when no layer is asked for.
    void giveRows(IntelligencePageData& page, const std::shared_ptr<KeptRows>& rows) const {
        if (!rows) {
            return;
        }
        if (m_layer) {
            page.records = entitiesOf(rows, *m_layer);
            return;
        }
        page.items.reserve(rows->size());
        for (const KeptRow& row : *rows) {
            page.items.push_back(std::move(json_read::parse(row.row.text()).get_object()));
        }
    }

    [[noreturn]] void unexpectedShape() const {
        refuse(QStringLiteral("Unexpected response shape for %1.").arg(m_endpoint.name));
    }

    // The first row's keys as the page rules check them: no unrelated payload, and the endpoint's contract.
    void checkFirstRow(const std::vector<std::string>& keys) const {
        if (keys.empty()) {
            return;
        }
        const auto has = [&keys](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
        if (has("torvaneCode") && has("askingPrice") && has("purchasePrice") && has("buyerStatus")) {
            refuse(QStringLiteral("The server returned an unrelated payload for %1.").arg(m_endpoint.name));
        }
        if (!m_endpoint.contractKeys.isEmpty() &&
            std::none_of(m_endpoint.contractKeys.begin(), m_endpoint.contractKeys.end(),
                         [&](const QString& key) { return has(key.toStdString()); })) {
            refuse(QStringLiteral("The %1 response does not match its contract.").arg(m_endpoint.name));
        }
    }

    void readTop(od::object& root) {
        m_top.reset();
        m_data.reset();
        m_top.text = m_document.text();
        json_ondemand::forEachMember(root, "the answer", [&](std::string_view key, od::value& value) {
            if (key == "data") {
                readData(value);
                m_top.shapeOf(key, m_dataKind);
            } else if (key == "error") {
                m_error = true;
                const Scalar error = readValue(value, key);
                m_errorText = error.isNull() ? QString() : queryText(error);
                remember(m_top, key, error);
            } else if (key == "pagination" || key == "isDone") {
                // Kept in the payload too (the market monitor's end of the list reads them).
                m_head[key] = readLevelMember(m_top, key, value).tree();
            } else {
                const Scalar read = readLevelMember(m_top, key, value);
                if (indexOf(kHeadKeys, key) >= 0) {
                    m_head[key] = read.tree();
                }
            }
        });
    }

    // A value read whole (a container as its text, checked when its tree is made).
    Scalar readValue(od::value& value, std::string_view key) {
        const char first = *value.raw_json_token().data();
        if (first != '{' && first != '[') {
            return json_ondemand::read(value, key);
        }
        Scalar out;
        out.kind = Scalar::Kind::container;
        out.bytes = m_document.textOf(value, key);
        return out;
    }

    static void remember(Level& level, std::string_view key, const Scalar& value) {
        const od::json_type type =
            value.kind == Scalar::Kind::container
                ? (value.bytes.front() == '{' ? od::json_type::object : od::json_type::array)
            : value.kind == Scalar::Kind::int64 || value.kind == Scalar::Kind::uint64 ||
                    value.kind == Scalar::Kind::real
                ? od::json_type::number
                : od::json_type::string;
        Shape& shape = level.shapeOf(key, value.isNull() ? od::json_type::null : type);
        if (shape.type == od::json_type::object || shape.type == od::json_type::number) {
            shape.text = value.bytes;
        }
    }

    void readData(od::value& value) {
        m_hasData = true;
        m_dataRows = RowList{};
        m_data.reset();
        m_dataKind = json_ondemand::typeOf(value, "data");
        if (m_dataKind == od::json_type::array) {
            od::array list;
            json_ondemand::check(value.get_array().get(list), "data");
            readRows(list, "data", m_dataRows);
        } else if (m_dataKind == od::json_type::object) {
            const char* start = nullptr;
            json_ondemand::check(value.current_location().get(start), "data");
            json_ondemand::forEachMember(value, "data", [&](std::string_view key, od::value& member) {
                (void)readLevelMember(m_data, key, member);
            });
            m_data.text =
                std::string_view(start, static_cast<std::size_t>(m_document.endOfValue(start) - start));
        }
    }

    // A member of the answer or of "data" as the page rules read it (its rows, its paging, its shape);
    // the value read (a list of rows or a paging object as its text).
    Scalar readLevelMember(Level& level, std::string_view key, od::value& value) {
        const od::json_type type = json_ondemand::typeOf(value, key);
        const int list = indexOf(kListKeys, key);
        const int paging = indexOf(kPagingKeys, key);
        Scalar read;
        if ((list >= 0 && type == od::json_type::array) || (paging >= 0 && type == od::json_type::object)) {
            const char* start = nullptr;
            json_ondemand::check(value.current_location().get(start), key);
            if (list >= 0) {
                RowList& rows = level.lists[static_cast<std::size_t>(list)];
                rows = RowList{};
                od::array elements;
                json_ondemand::check(value.get_array().get(elements), key);
                readRows(elements, key, rows);
            } else {
                Paging& read = level.paging[static_cast<std::size_t>(paging)];
                read.reset(true);
                json_ondemand::forEachMember(value, key, [&](std::string_view name, od::value& member) {
                    if (const int m = indexOf(kPagingMembers, name); m >= 0) {
                        read.values[static_cast<std::size_t>(m)] = readValue(member, name);
                    }
                });
            }
            read.kind = Scalar::Kind::container;
            read.bytes =
                std::string_view(start, static_cast<std::size_t>(m_document.endOfValue(start) - start));
        } else {
            if (list >= 0) {
                level.lists[static_cast<std::size_t>(list)] = RowList{};
            } else if (paging >= 0) {
                level.paging[static_cast<std::size_t>(paging)].reset(false);
            }
            read = readValue(value, key);
            if (const int member = indexOf(kPagingMembers, key); member >= 0) {
                level.direct.values[static_cast<std::size_t>(member)] = read;
            }
        }
        remember(level, key, read);
        return read;
    }

    void readRows(od::array& elements, std::string_view key, RowList& list) {
        readRows(m_document, elements, key, list);
    }

    // The rows of `elements`, a list in `document`.
    void readRows(json_ondemand::Document& document, od::array& elements, std::string_view key,
                  RowList& list) {
        list.isArray = true;
        json_ondemand::forEachElement(elements, key, [&](od::value& element) {
            if (json_ondemand::typeOf(element, key) == od::json_type::object) {
                readRow(document, element, list);
            }
        });
    }

    // The rows a level without a list gives, read from their text as rows of a list are.
    RowList readRowsOfMap(const Level& level) {
        json_ondemand::Document document(rowsOfMap(level));
        od::array elements;
        json_ondemand::check(document.root().get_array().get(elements), "the rows");
        RowList rows;
        readRows(document, elements, "the rows", rows);
        document.expectEnd();
        return rows;
    }

    void readRow(json_ondemand::Document& document, od::value& value, RowList& list) {
        const char* start = nullptr;
        json_ondemand::check(value.current_location().get(start), "a row");
        const bool first = !list.firstSeen;
        list.firstSeen = true;
        m_row.next();
        const MemberTable& table = memberTable();
        json_ondemand::forEachMember(value, "a row", [&](std::string_view key, od::value& member) {
            if (first) {
                list.firstKeys.emplace_back(key);
            }
            if (const int found = table.find(key); found >= 0) {
                m_row.set(found, readValue(member, key), table);
            }
        });
        const char* end = document.endOfValue(start);
        if (!list.rows) {
            list.rows = std::make_shared<KeptRows>();
        }
        KeptRow& row =
            list.rows->emplace_back(document.bytes(), static_cast<qsizetype>(document.offsetOf(start)),
                                    static_cast<qsizetype>(end - start));
        if (m_layer) {
            fillFields(row.fields, m_row, *m_layer);
        }
    }

    json_ondemand::Document m_document;
    const IntelligenceEndpoint& m_endpoint;
    std::optional<IntelligenceV2Layer> m_layer;
    RowMembers m_row;
    Level m_top;
    Level m_data;
    bool m_hasData = false;
    bool m_error = false;
    QString m_errorText;
    od::json_type m_dataKind = od::json_type::null;
    RowList m_dataRows;
    boost::json::object m_head;
};

}  // namespace

IntelligencePageData read(std::string_view body, const IntelligenceEndpoint& endpoint,
                          std::optional<IntelligenceV2Layer> layer) {
    try {
        PageReader reader(body, endpoint, layer);
        return reader.read();
    } catch (const json_read::JsonReadError&) {
        // Not JSON.
        throw IntelligenceApiFailure(QStringLiteral("Intelligence returned an unreadable answer."));
    }
}

}  // namespace v2_page
