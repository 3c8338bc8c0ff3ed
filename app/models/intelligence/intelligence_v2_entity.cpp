// The second-generation intelligence record and its readers.
#include "models/intelligence/intelligence_v2_entity.h"

#include <QStringList>

#include <cmath>
#include <iterator>

#include "utils/json_read.h"

namespace {

using Paths = std::span<const std::string_view>;

// One row per IntelligenceV2Text value, in the order of the enumerators, because v2TextPaths uses
// the value as the index. Within a row the earlier path wins. The first row fills all 11 places,
// so a longer one needs a larger width.
constexpr std::string_view kTextPaths[][11] = {
    {"buildingName", "building_name", "project_name", "projectName", "name", "title", "areaName", "area_name", "area",
     "normalizedArea", "area.name"},
    {"areaName", "area_name", "areaNameEn", "area", "normalizedArea", "district", "area.name"},
    {"developerName", "developer_name", "developer"},
    {"source", "dataSource", "provenance"},
    {"currency", "currencyCode"},
    {"roomsEn", "bedrooms", "rooms", "bedroom"},
    {"propertyTypeEn", "propertyType", "property_type", "propertyUsageEn"},
    {"transGroup"},
    {"handoverDate"},
    {"completionDate"},
    {"projectId", "project_id"},
    {"projectName", "project_name", "project"},
};
// Checks the number of rows only. Two swapped rows would still compile and make fields read each
// other's paths.
static_assert(std::size(kTextPaths) == kIntelligenceV2Texts);

// Laid out like the text table, with one row per IntelligenceV2Number value in enumerator order.
// The first row already fills its 6 places.
constexpr std::string_view kNumberPaths[][6] = {
    {"priceChangePct", "capitalAppreciationPct", "price_change_pct", "yoyChangePct", "avgCapitalAppreciation",
     "metrics.avgCapitalAppreciation"},
    {"marketMetrics.avgPricePerSqft", "avgPriceSqft", "avgPricePerSqft", "price_per_sqft_aed", "metrics.avgPriceSqft"},
    {"grossYieldPct", "grossYield", "rentalYield", "avgYield", "metrics.avgYield"},
    {"marketMetrics.totalTransactions", "totalTransactions", "transactionCount", "metrics.totalTransactions"},
    {"amount", "actualWorth"},
    {"startingPriceAed", "starting_price_aed"},
    {"areaSqft", "sizeSqft", "size_sqft", "propertySizeSqft"},
    {"procedureArea", "actualArea", "areaSqm", "sizeSqm"},
    {"rentalMetrics.avgAnnualRent"},
    {"rentalMetrics.contractCount"},
};
static_assert(std::size(kNumberPaths) == kIntelligenceV2Numbers);

// These rows do not follow the layer enumeration; v2ServerIdPaths picks them by hand. Row 0 serves
// buildings, 1 areas and market, 2 transactions and 3 projects, so inserting a row means changing
// the indices there.
constexpr std::string_view kServerIdPaths[][5] = {
    {"buildingId", "building_id", "id", "_id", "slug"},
    {"id", "_id", "slug", "normalizedArea"},
    {"transactionId", "id", "_id"},
    {"projectId", "project_id", "id", "_id", "slug"},
};

// The order matters twice: earlier keys win, and recentDate() uses just the first two, so "date"
// has to stay last.
constexpr std::string_view kDateKeys[] = {"transactionDate", "instanceDate", "date"};

// The paths of a row of one of the tables above (its unused places left empty).
template <std::size_t N>
Paths pathsOf(const std::string_view (&row)[N]) {
    // Unused places are empty views, so counting stops at the first of them: a row with 3 paths
    // out of 11 gives a span of 3. The bound N ends the count for a full row. An empty path in the
    // middle would hide those after it.
    std::size_t size = 0;
    while (size < N && !row[size].empty()) {
        ++size;
    }
    return {row, size};
}

// An empty text moves on to the next path, so a blank "buildingName" does not hide a filled
// "name".
QString firstText(const boost::json::object& record, Paths paths) {
    for (const std::string_view path : paths) {
        QString text = v3Text(record, {path});
        if (!text.isEmpty()) {
            return text;
        }
    }
    return {};
}

// Tests whether a number was found, not its value, so a 0 on an early path is kept and ends the
// search.
std::optional<double> firstNumber(const boost::json::object& record, Paths paths) {
    for (const std::string_view path : paths) {
        if (const std::optional<double> number = v3Number(record, {path})) {
            return number;
        }
    }
    return std::nullopt;
}

// Looks at presence only, not at type, and takes each key literally at the top level. The pointer
// leads into the record and is valid only while the record is unchanged.
const boost::json::value* firstPresent(const boost::json::object& record, Paths keys) {
    for (const std::string_view key : keys) {
        const boost::json::value* value = record.if_contains(key);
        if (value != nullptr && !value->is_null()) {
            return value;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const std::string_view> v2TextPaths(IntelligenceV2Text field) {
    return pathsOf(kTextPaths[static_cast<std::size_t>(field)]);
}

std::span<const std::string_view> v2NumberPaths(IntelligenceV2Number field) {
    return pathsOf(kNumberPaths[static_cast<std::size_t>(field)]);
}

std::span<const std::string_view> v2ServerIdPaths(IntelligenceV2Layer layer) {
    switch (layer) {
        case IntelligenceV2Layer::buildings:
            return pathsOf(kServerIdPaths[0]);
        case IntelligenceV2Layer::transactions:
            return pathsOf(kServerIdPaths[2]);
        case IntelligenceV2Layer::projects:
            return pathsOf(kServerIdPaths[3]);
        // Areas and market leave the switch and share the row returned at the end, as would a
        // value outside the enumerators.
        case IntelligenceV2Layer::areas:
        case IntelligenceV2Layer::market:
            break;
    }
    return pathsOf(kServerIdPaths[1]);
}

std::span<const std::string_view> v2DateKeys() {
    return kDateKeys;
}

// Gives a text for strings, numbers and booleans; null, objects and lists give an empty one.
QString v2ValueText(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        const boost::json::string& text = value->get_string();
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    if (value->is_number()) {
        return v3JsonNumberText(*value);
    }
    if (value->is_bool()) {
        return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

IntelligenceV2Row::IntelligenceV2Row(boost::json::object tree) : m_tree(std::move(tree)) {}

IntelligenceV2Row::IntelligenceV2Row(QByteArray block, qsizetype offset, qsizetype size)
    : m_block(std::move(block)), m_offset(offset), m_size(size) {}

// A row holds either a ready tree or a slice of a block of JSON text. A size above zero marks the
// slice, which is parsed when the tree is first asked for.
const boost::json::object& IntelligenceV2Row::tree() const {
    if (m_size > 0) {
        // Threads that arrive together wait for one parse and then read the same tree. If the
        // parse throws, the flag stays unset and the next call tries again.
        std::call_once(m_made, [this] {
            // An object, checked whole with its page.
            boost::json::value parsed = json_read::parse(text());
            m_tree = std::move(parsed.as_object());
        });
    }
    return m_tree;
}

// These names start every key() of an entity, so changing one changes the identity of all records
// in that layer.
QString v2LayerName(IntelligenceV2Layer layer) {
    switch (layer) {
        case IntelligenceV2Layer::buildings:
            return QStringLiteral("buildings");
        case IntelligenceV2Layer::areas:
            return QStringLiteral("areas");
        case IntelligenceV2Layer::transactions:
            return QStringLiteral("transactions");
        case IntelligenceV2Layer::projects:
            return QStringLiteral("projects");
        case IntelligenceV2Layer::market:
            return QStringLiteral("market");
    }
    return {};
}

QString v2SignalName(IntelligenceV2Signal signal) {
    switch (signal) {
        case IntelligenceV2Signal::rising:
            return QStringLiteral("rising");
        case IntelligenceV2Signal::falling:
            return QStringLiteral("falling");
        case IntelligenceV2Signal::stable:
            return QStringLiteral("stable");
        case IntelligenceV2Signal::unavailable:
            return QStringLiteral("unavailable");
    }
    return {};
}

QString v2LocationKindName(IntelligenceV2LocationKind kind) {
    switch (kind) {
        case IntelligenceV2LocationKind::api:
            return QStringLiteral("api");
        case IntelligenceV2LocationKind::area:
            return QStringLiteral("area");
        case IntelligenceV2LocationKind::project:
            return QStringLiteral("project");
        case IntelligenceV2LocationKind::unavailable:
            return QStringLiteral("unavailable");
    }
    return {};
}

const boost::json::value* v2FirstPresent(const boost::json::object& record, V3Paths keys) {
    return firstPresent(record, Paths(keys.begin(), keys.size()));
}

std::optional<double> v2Number(const boost::json::object& record, V3Paths paths) {
    return v3Number(record, paths);
}

QString v2Text(const boost::json::object& record, V3Paths paths) {
    return v3Text(record, paths);
}

std::optional<LatLng> v2Location(const boost::json::object& record) {
    return v3Location(record);
}

// The aliases are compared after v3Normalize, so a new one must be listed in its normalised form.
// "jvc" and its Arabic names all become "jumeirah village circle"; a name without an alias is
// returned normalised.
QString v2AreaKey(const QString& areaName) {
    const QString key = v3Normalize(areaName);
    static const QStringList kCircle = {
        QStringLiteral("jvc"), QStringLiteral("jumeirah village circle (jvc)"),
        QStringLiteral("قرية جميرا الدائرية"), QStringLiteral("جميرا فيلج سيركل")};
    if (kCircle.contains(key)) {
        return QStringLiteral("jumeirah village circle");
    }
    if (key == QStringLiteral("الخليج التجاري")) {
        return QStringLiteral("business bay");
    }
    if (key == QStringLiteral("دبي مارينا")) {
        return QStringLiteral("dubai marina");
    }
    return key;
}

// Starts with an empty cache of its own. The resolved location is kept beside the record and not
// written into it, which lets location() prefer the record's own coordinates.
IntelligenceV2Entity::IntelligenceV2Entity(boost::json::object record, IntelligenceV2Layer layer,
                                           std::optional<LatLng> resolvedLocation,
                                           IntelligenceV2LocationKind resolvedLocationKind)
    : m_row(std::make_shared<const IntelligenceV2Row>(std::move(record))),
      m_fields(std::make_shared<Fields>()),
      m_layer(layer),
      m_resolved(resolvedLocation),
      m_resolvedKind(resolvedLocationKind) {}

// The cache passed in must belong to the same row and layer, because filled slots are returned
// without another look at the record, and the server id and key depend on the layer.
IntelligenceV2Entity::IntelligenceV2Entity(std::shared_ptr<const IntelligenceV2Row> row, std::shared_ptr<Fields> fields,
                                           IntelligenceV2Layer layer)
    : m_row(std::move(row)),
      m_fields(std::move(fields)),
      m_layer(layer),
      m_resolvedKind(IntelligenceV2LocationKind::unavailable) {}

// The first call fills the slot and later ones return it. An empty result is stored as well, so a
// missing field is searched for only once.
const QString& IntelligenceV2Entity::text(IntelligenceV2Text field) const {
    std::optional<QString>& slot = m_fields->texts[static_cast<std::size_t>(field)];
    if (!slot) {
        slot = firstText(record(), v2TextPaths(field));
    }
    return *slot;
}

std::optional<double> IntelligenceV2Entity::number(IntelligenceV2Number field) const {
    // Two levels of optional: the outer one says whether the lookup has been done, the inner one
    // whether it found a number. The dates and the API location are cached in the same way.
    std::optional<std::optional<double>>& slot = m_fields->numbers[static_cast<std::size_t>(field)];
    if (!slot) {
        slot = firstNumber(record(), v2NumberPaths(field));
    }
    return *slot;
}

const QString& IntelligenceV2Entity::serverId() const {
    if (!m_fields->serverId) {
        m_fields->serverId = firstText(record(), v2ServerIdPaths(m_layer));
    }
    return *m_fields->serverId;
}

// Goes by the sign alone, with no dead zone: 0.01 is rising, -0.01 is falling and only an exact 0
// is stable.
IntelligenceV2Signal IntelligenceV2Entity::signal() const {
    const std::optional<double> value = change();
    if (!value) {
        return IntelligenceV2Signal::unavailable;
    }
    if (*value > 0) {
        return IntelligenceV2Signal::rising;
    }
    return *value == 0 ? IntelligenceV2Signal::stable : IntelligenceV2Signal::falling;
}

std::optional<dart::DartDateTime> IntelligenceV2Entity::transactionDate() const {
    if (!m_fields->transactionDate) {
        m_fields->transactionDate = v3Date(firstPresent(record(), kDateKeys));
    }
    return *m_fields->transactionDate;
}

// Leaves out the plain "date" key, so a record that has only that one gets a transactionDate() but
// no recent date.
std::optional<dart::DartDateTime> IntelligenceV2Entity::recentDate() const {
    if (!m_fields->recentDate) {
        m_fields->recentDate = v3Date(firstPresent(record(), Paths(kDateKeys).first(2)));
    }
    return *m_fields->recentDate;
}

// The date as the record writes it, not parsed, so it is filled even where transactionDate()
// cannot read the value.
const QString& IntelligenceV2Entity::dateText() const {
    if (!m_fields->dateText) {
        m_fields->dateText = v2ValueText(firstPresent(record(), kDateKeys));
    }
    return *m_fields->dateText;
}

std::optional<LatLng> IntelligenceV2Entity::apiLocation() const {
    if (!m_fields->apiLocation) {
        m_fields->apiLocation = v2Location(record());
    }
    return *m_fields->apiLocation;
}

// The record's own coordinates win, so a location attached by locatedAt() shows only on a record
// without any.
std::optional<LatLng> IntelligenceV2Entity::location() const {
    if (auto own = apiLocation()) {
        return own;
    }
    return m_resolved;
}

// Must test in the same order as location(), or the kind would describe a different point from the
// one returned.
IntelligenceV2LocationKind IntelligenceV2Entity::locationKind() const {
    if (apiLocation()) {
        return IntelligenceV2LocationKind::api;
    }
    return m_resolved ? m_resolvedKind : IntelligenceV2LocationKind::unavailable;
}

// With a server id the key is the layer name and the id, such as "buildings:42"; the layer keeps
// equal ids from different layers apart.
const QString& IntelligenceV2Entity::key() const {
    if (!m_fields->key) {
        QString key = v2LayerName(m_layer) + QLatin1Char(':');
        if (!serverId().isEmpty()) {
            key += serverId();
        } else {
            // Uses apiLocation() and not location(), so the key stays the same after locatedAt().
            // It has to, because copies share this cache.
            const std::optional<LatLng> point = apiLocation();
            const std::optional<double> value = amount();
            // Missing parts keep their place so that positions cannot shift: a transaction with
            // only title "a" and area "b" gives "transactions:a:b:::null:null".
            const QStringList parts = {
                v3Normalize(title()),
                v3Normalize(area()),
                dateText(),
                value ? v3NumberText(*value) : QString(),
                point ? v3NumberText(point->lat) : QStringLiteral("null"),
                point ? v3NumberText(point->lng) : QStringLiteral("null")};
            key += parts.join(QLatin1Char(':'));
        }
        m_fields->key = std::move(key);
    }
    return *m_fields->key;
}

const QString& IntelligenceV2Entity::searchText() const {
    if (!m_fields->searchText) {
        // The spaces keep the end of one field from running into the start of the next. Text
        // searched for in this has to go through v3Normalize too.
        m_fields->searchText = v3Normalize(title() + QLatin1Char(' ') + area() + QLatin1Char(' ') + developer());
    }
    return *m_fields->searchText;
}

const QString& IntelligenceV2Entity::titleKey() const {
    if (!m_fields->titleKey) {
        m_fields->titleKey = v3Normalize(title());
    }
    return *m_fields->titleKey;
}

IntelligenceV2EntityPtr IntelligenceV2Entity::locatedAt(LatLng location,
                                                        IntelligenceV2LocationKind kind) const {
    // The copy shares the row and the cache with this entity, so nothing is parsed or looked up
    // again. That holds only while no cached field depends on the resolved location, which is the
    // one thing changed here.
    auto copy = std::make_shared<IntelligenceV2Entity>(*this);
    copy->m_resolved = location;
    copy->m_resolvedKind = kind;
    return copy;
}

// Fills the cache ahead of use, so that later calls of these getters only read it. Since key()
// reads the server id first, the API location and amount are looked up here only for a record
// without one.
void IntelligenceV2Entity::warm() const {
    (void)key();
    (void)title();
    (void)area();
    (void)developer();
    (void)signal();
    (void)priceSqft();
    (void)yieldPct();
    (void)transactionDate();
    (void)searchText();
    (void)titleKey();
}

IntelligenceV2EntityPtr makeV2Entity(boost::json::object record, IntelligenceV2Layer layer) {
    return std::make_shared<const IntelligenceV2Entity>(std::move(record), layer);
}
