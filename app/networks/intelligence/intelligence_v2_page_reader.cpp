// The second-generation catalogue's pages read with simdjson's On-Demand API into their records.
#include "networks/intelligence/intelligence_v2_page_reader.h"

#include "utils/json_ondemand.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json/parse.hpp>

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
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
    [[nodiscard]] int find(std::string_view key) const {
        if (key.size() >= byLength.size()) {
            return -1;
        }
        for (const int m : byLength[key.size()]) {
            const std::string_view name = names[static_cast<std::size_t>(m)];
            if (name.front() == key.front() && std::memcmp(name.data(), key.data(), key.size()) == 0) {
                return m;
            }
        }
        return -1;
    }

    std::vector<std::string_view> names;
    // The text and number fields (a bit each) whose paths start at each member.
    std::vector<std::uint32_t> textFieldsOf;
    std::vector<std::uint32_t> numberFieldsOf;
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
        if (byLength.size() <= name.size()) {
            byLength.resize(name.size() + 1);
        }
        byLength[name.size()].push_back(static_cast<int>(names.size() - 1));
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

    std::vector<std::vector<int>> byLength;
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
        case Scalar::Kind::text: {
            const boost::json::value text = value.tree();
            return v3NumberOf(&text);
        }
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

// The deepest a container is opened here; one deeper is left to the tree's parser, which decides with
// its own limit (the disk cache's), so that no answer the tree refuses is read here.
constexpr std::size_t kDeepest = IntelligenceDiskCache::kMaxPayloadDepth - 8;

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

// Passes over `value`, validating it whole as the tree's parser would, no deeper than kDeepest.
void skipChecked(od::value& value, std::string_view member) {
    json_ondemand::skip(value, member, kDeepest);
}

// A row read: its text (a place in the answer's padded copy, which the page's rows share) and its fields,
// in one block of memory with the page's other rows.
struct KeptRow {
    KeptRow(const QByteArray& block, qsizetype offset, qsizetype size) : row(block, offset, size) {}
    IntelligenceV2Row row;
    IntelligenceV2Entity::Fields fields;
};
// The rows of a list, made where they stay (a row is not moved: its tree is made in place), a few dozen
// to each block of memory.
class KeptRows {
public:
    KeptRows() = default;
    KeptRows(const KeptRows&) = delete;
    KeptRows& operator=(const KeptRows&) = delete;
    ~KeptRows() {
        for (std::size_t i = 0; i < m_size; ++i) {
            at(i).~KeptRow();
        }
    }
    template <typename... Args>
    KeptRow& emplace_back(Args&&... args) {
        if (m_size == m_chunks.size() * kChunk) {
            m_chunks.push_back(std::make_unique_for_overwrite<Chunk>());
        }
        auto* row = ::new (static_cast<void*>(m_chunks.back()->rows + (m_size % kChunk) * sizeof(KeptRow)))
            KeptRow(std::forward<Args>(args)...);
        ++m_size;
        return *row;
    }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] KeptRow& at(std::size_t i) {
        return *std::launder(reinterpret_cast<KeptRow*>(m_chunks[i / kChunk]->rows + (i % kChunk) * sizeof(KeptRow)));
    }

private:
    static constexpr std::size_t kChunk = 64;
    struct Chunk {
        alignas(KeptRow) unsigned char rows[kChunk * sizeof(KeptRow)];
    };
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::size_t m_size = 0;
};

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

// The parts of one object (the answer, or its "data") the page rules read.
struct Level {
    std::array<RowList, std::size(kListKeys)> lists;
    std::array<Paging, std::size(kPagingKeys)> paging;
    Paging direct;
    std::size_t members = 0;
    void reset() {
        for (RowList& list : lists) {
            list = RowList{};
        }
        for (Paging& p : paging) {
            p.reset(false);
        }
        direct.reset(true);
        members = 0;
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
};

// repoQueryValueText of a cursor.
QString cursorText(const Scalar& value) {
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

// The entities of the rows kept, made in one block of memory: the rows' block and the entities' live
// while any entity does.
IntelligenceV2Entities entitiesOf(const std::shared_ptr<KeptRows>& rows, IntelligenceV2Layer layer) {
    IntelligenceV2Entities out;
    if (!rows || rows->empty()) {
        return out;
    }
    auto entities = std::make_shared<std::vector<IntelligenceV2Entity>>();
    entities->reserve(rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        KeptRow& row = rows->at(i);
        entities->emplace_back(std::shared_ptr<const IntelligenceV2Row>(rows, &row.row),
                               std::shared_ptr<IntelligenceV2Entity::Fields>(rows, &row.fields), layer);
    }
    out.reserve(rows->size());
    for (IntelligenceV2Entity& entity : *entities) {
        out.emplace_back(entities, &entity);
    }
    return out;
}

class PageReader {
public:
    PageReader(std::string_view body, IntelligenceV2Layer layer)
        : m_document(body, kDeepest + 8), m_layer(layer), m_row(memberTable().size()) {}

    std::optional<IntelligencePageData> read(const IntelligenceEndpoint& endpoint) {
        od::object root;
        if (m_document.root().get_object().get(root) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        m_top.reset();
        m_data.reset();
        json_ondemand::forEachMember(root, "the answer", [&](std::string_view key, od::value& value) {
            ++m_top.members;
            if (key == "data") {
                readData(value);
            } else if (key == "error") {
                m_error = true;
                skipChecked(value, key);
            } else if (key == "pagination" || key == "isDone") {
                // Kept in the payload too (the market monitor's end of the list reads them).
                const char* start = nullptr;
                json_ondemand::check(value.current_location().get(start), key);
                const bool scalar = key == "isDone";
                (void)readLevelMember(m_top, key, value);
                if (scalar) {
                    m_head[key] = m_top.direct.values[2]->tree();
                } else {
                    m_head[key] = json_read::parse(std::string_view(start, static_cast<std::size_t>(m_document.endOfValue(start) - start)));
                }
            } else if (!readLevelMember(m_top, key, value)) {
                if (indexOf(kHeadKeys, key) >= 0) {
                    m_head[key] = readValue(value, key).tree();
                } else {
                    skipChecked(value, key);
                }
            }
        });
        m_document.expectEnd();

        // The rows: the "data" list, or the first list of "data" (or of the answer when it has none).
        if (m_error && !m_hasData) {
            return std::nullopt;  // an "error" answer: the tree gives its failure
        }
        RowList* rows = nullptr;
        if (m_hasData) {
            if (m_dataKind == od::json_type::array) {
                rows = &m_dataRows;
            } else if (m_dataKind == od::json_type::object && m_data.members > 0) {
                rows = const_cast<RowList*>(m_data.firstList());
            }
        } else {
            rows = const_cast<RowList*>(m_top.firstList());
        }
        if (rows == nullptr) {
            return std::nullopt;  // rows made of a map's members, or none: the tree's rules
        }
        if (rows->firstSeen && !accepts(endpoint, rows->firstKeys)) {
            return std::nullopt;  // refused: the tree gives its failure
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
        IntelligencePageData page;
        const Scalar* cursor = presentOf(paging->values[0], paging->values[1]);
        const QString cursorValue = cursor != nullptr ? cursorText(*cursor) : QString();
        page.isDone = isTrue(paging->values[2]) || isTrue(paging->values[3]) || cursorValue.isEmpty();
        page.nextCursor = page.isDone ? std::nullopt : std::optional<QString>(cursorValue);
        if (const Scalar* total = presentOf(paging->values[4], paging->values[5]);
            total != nullptr && total->kind != Scalar::Kind::boolean) {
            page.total = json_ondemand::tolerantInt(*total);
        }
        page.payload = std::make_shared<const boost::json::value>(std::move(m_head));
        page.records = entitiesOf(rows->rows, m_layer);
        return page;
    }

private:
    static bool accepts(const IntelligenceEndpoint& endpoint, const std::vector<std::string>& keys) {
        const auto has = [&keys](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
        if (has("torvaneCode") && has("askingPrice") && has("purchasePrice") && has("buyerStatus")) {
            return false;
        }
        return endpoint.contractKeys.isEmpty() ||
               std::any_of(endpoint.contractKeys.begin(), endpoint.contractKeys.end(),
                           [&](const QString& key) { return has(key.toStdString()); });
    }

    // A value read whole (a container as its checked text).
    Scalar readValue(od::value& value, std::string_view key) {
        const char first = *value.raw_json_token().data();
        if (first != '{' && first != '[') {
            return json_ondemand::read(value, key);
        }
        const char* start = nullptr;
        json_ondemand::check(value.current_location().get(start), key);
        skipChecked(value, key);
        Scalar out;
        out.kind = Scalar::Kind::container;
        out.bytes = std::string_view(start, static_cast<std::size_t>(m_document.endOfValue(start) - start));
        return out;
    }

    void readData(od::value& value) {
        m_hasData = true;
        m_dataRows = RowList{};
        m_data.reset();
        m_dataKind = json_ondemand::typeOf(value, "data");
        if (m_dataKind == od::json_type::array) {
            readRows(value, "data", m_dataRows);
        } else if (m_dataKind == od::json_type::object) {
            json_ondemand::forEachMember(value, "data", [&](std::string_view key, od::value& member) {
                ++m_data.members;
                if (!readLevelMember(m_data, key, member)) {
                    skipChecked(member, key);
                }
            });
        } else {
            skipChecked(value, "data");
        }
    }

    // A member of the answer or of "data" the page rules read; false for any other.
    bool readLevelMember(Level& level, std::string_view key, od::value& value) {
        if (const int list = indexOf(kListKeys, key); list >= 0) {
            RowList& rows = level.lists[static_cast<std::size_t>(list)];
            rows = RowList{};
            if (json_ondemand::typeOf(value, key) == od::json_type::array) {
                rows.isArray = true;
                readRows(value, key, rows);
            } else {
                skipChecked(value, key);
            }
            return true;
        }
        if (const int paging = indexOf(kPagingKeys, key); paging >= 0) {
            Paging& read = level.paging[static_cast<std::size_t>(paging)];
            const bool object = json_ondemand::typeOf(value, key) == od::json_type::object;
            read.reset(object);
            if (object) {
                readPaging(value, key, read);
            } else {
                skipChecked(value, key);
            }
            return true;
        }
        if (const int member = indexOf(kPagingMembers, key); member >= 0) {
            level.direct.values[static_cast<std::size_t>(member)] = readValue(value, key);
            return true;
        }
        return false;
    }

    void readPaging(od::value& value, std::string_view what, Paging& paging) {
        if (static_cast<std::size_t>(value.current_depth()) >= kDeepest) {
            json_ondemand::fail(simdjson::DEPTH_ERROR, what);
        }
        json_ondemand::forEachMember(value, what, [&](std::string_view key, od::value& member) {
            if (const int m = indexOf(kPagingMembers, key); m >= 0) {
                paging.values[static_cast<std::size_t>(m)] = readValue(member, key);
            } else {
                skipChecked(member, key);
            }
        });
    }

    void readRows(od::value& value, std::string_view key, RowList& list) {
        if (static_cast<std::size_t>(value.current_depth()) >= kDeepest) {
            json_ondemand::fail(simdjson::DEPTH_ERROR, key);
        }
        list.isArray = true;
        json_ondemand::forEachElement(value, key, [&](od::value& element) {
            if (json_ondemand::typeOf(element, key) != od::json_type::object) {
                skipChecked(element, key);
                return;
            }
            readRow(element, list);
        });
    }

    void readRow(od::value& value, RowList& list) {
        if (static_cast<std::size_t>(value.current_depth()) >= kDeepest) {
            json_ondemand::fail(simdjson::DEPTH_ERROR, "a row");
        }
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
            const int found = table.find(key);
            if (found < 0) {
                skipChecked(member, key);
                return;
            }
            m_row.set(found, readValue(member, key), table);
        });
        const char* end = m_document.endOfValue(start);
        if (!list.rows) {
            list.rows = std::make_shared<KeptRows>();
        }
        KeptRow& row = list.rows->emplace_back(m_document.bytes(), static_cast<qsizetype>(start - m_document.bytes().constData()),
                                               static_cast<qsizetype>(end - start));
        fillFields(row.fields, m_row, m_layer);
    }

    json_ondemand::PageDocument m_document;
    IntelligenceV2Layer m_layer;
    RowMembers m_row;
    Level m_top;
    Level m_data;
    bool m_hasData = false;
    bool m_error = false;
    od::json_type m_dataKind = od::json_type::null;
    RowList m_dataRows;
    boost::json::object m_head;
};

}  // namespace

std::optional<IntelligencePageData> read(std::string_view body, const IntelligenceEndpoint& endpoint,
                                         IntelligenceV2Layer layer) {
    PageReader reader(body, layer);
    return reader.read(endpoint);
}

IntelligencePageData readTree(std::shared_ptr<const boost::json::value> payload, const IntelligenceEndpoint& endpoint,
                              IntelligenceV2Layer layer) {
    IntelligencePageData page = intelligence_map_wire::parsePage(endpoint, std::move(payload));
    page.records.reserve(page.items.size());
    for (boost::json::object& item : page.items) {
        page.records.push_back(makeV2Entity(std::move(item), layer));
    }
    page.items.clear();
    return page;
}

IntelligencePageData decode(std::string_view body, const IntelligenceEndpoint& endpoint, IntelligenceV2Layer layer) {
    try {
        if (std::optional<IntelligencePageData> page = read(body, endpoint, layer)) {
            return std::move(*page);
        }
    } catch (const json_read::JsonParseError&) {
        // Text simdjson does not take (a form it refuses, nesting near the tree's limit): the tree's
        // parser decides, and an answer it takes is read from its tree.
    }
    return readTree(parseTree(body), endpoint, layer);
}

std::shared_ptr<const boost::json::value> parseTree(std::string_view body) {
    std::optional<boost::json::value> decoded =
        json_read::tryParse(body, IntelligenceDiskCache::kMaxPayloadDepth);
    if (!decoded) {
        throw IntelligenceApiFailure(QStringLiteral("Intelligence returned an unreadable answer."));
    }
    return std::make_shared<const boost::json::value>(std::move(*decoded));
}

}  // namespace v2_page
