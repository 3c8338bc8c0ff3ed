// The second-generation intelligence record and its readers.
#include "models/intelligence/intelligence_v2_entity.h"

#include <QStringList>

#include <cmath>

namespace {

QString v2EntityJsonText(const boost::json::value* value) {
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

}  // namespace

struct IntelligenceV2Entity::Lazy {
    std::optional<QString> serverId;
    std::optional<QString> title;
    std::optional<QString> area;
    std::optional<QString> developer;
    std::optional<QString> provenance;
    std::optional<std::optional<double>> change;
    std::optional<std::optional<double>> priceSqft;
    std::optional<std::optional<double>> yieldPct;
    std::optional<std::optional<double>> transactions;
    std::optional<std::optional<double>> amount;
    std::optional<std::optional<double>> startingPrice;
    std::optional<std::optional<dart::DartDateTime>> transactionDate;
    std::optional<std::optional<LatLng>> apiLocation;
    std::optional<QString> key;
    std::optional<QString> searchText;
    std::optional<QString> titleKey;
};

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
    for (const std::string_view key : keys) {
        const boost::json::value* value = record.if_contains(key);
        if (value != nullptr && !value->is_null()) {
            return value;
        }
    }
    return nullptr;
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

IntelligenceV2Entity::IntelligenceV2Entity(boost::json::object record, IntelligenceV2Layer layer,
                                           std::optional<LatLng> resolvedLocation,
                                           IntelligenceV2LocationKind resolvedLocationKind)
    : m_record(std::make_shared<const boost::json::object>(std::move(record))),
      m_layer(layer),
      m_resolved(resolvedLocation),
      m_resolvedKind(resolvedLocationKind),
      m_lazy(std::make_shared<Lazy>()) {}

const QString& IntelligenceV2Entity::serverId() const {
    if (!m_lazy->serverId) {
        switch (m_layer) {
            case IntelligenceV2Layer::transactions:
                m_lazy->serverId = v2Text(record(), {"transactionId", "id", "_id"});
                break;
            case IntelligenceV2Layer::projects:
                m_lazy->serverId = v2Text(record(), {"projectId", "project_id", "id", "_id", "slug"});
                break;
            case IntelligenceV2Layer::buildings:
                m_lazy->serverId = v2Text(record(), {"buildingId", "building_id", "id", "_id", "slug"});
                break;
            case IntelligenceV2Layer::areas:
            case IntelligenceV2Layer::market:
                m_lazy->serverId = v2Text(record(), {"id", "_id", "slug", "normalizedArea"});
                break;
        }
    }
    return *m_lazy->serverId;
}

const QString& IntelligenceV2Entity::title() const {
    if (!m_lazy->title) {
        m_lazy->title =
            v2Text(record(), {"buildingName", "building_name", "project_name", "projectName", "name", "title",
                              "areaName", "area_name", "area", "normalizedArea", "area.name"});
    }
    return *m_lazy->title;
}

const QString& IntelligenceV2Entity::area() const {
    if (!m_lazy->area) {
        m_lazy->area = v2Text(record(), {"areaName", "area_name", "areaNameEn", "area", "normalizedArea",
                                         "district", "area.name"});
    }
    return *m_lazy->area;
}

const QString& IntelligenceV2Entity::developer() const {
    if (!m_lazy->developer) {
        m_lazy->developer = v2Text(record(), {"developerName", "developer_name", "developer"});
    }
    return *m_lazy->developer;
}

const QString& IntelligenceV2Entity::provenance() const {
    if (!m_lazy->provenance) {
        m_lazy->provenance = v2Text(record(), {"source", "dataSource", "provenance"});
    }
    return *m_lazy->provenance;
}

std::optional<double> IntelligenceV2Entity::change() const {
    if (!m_lazy->change) {
        m_lazy->change =
            v2Number(record(), {"priceChangePct", "capitalAppreciationPct", "price_change_pct",
                                "yoyChangePct", "avgCapitalAppreciation", "metrics.avgCapitalAppreciation"});
    }
    return *m_lazy->change;
}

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

std::optional<double> IntelligenceV2Entity::priceSqft() const {
    if (!m_lazy->priceSqft) {
        m_lazy->priceSqft =
            v2Number(record(), {"marketMetrics.avgPricePerSqft", "avgPriceSqft", "avgPricePerSqft",
                                "price_per_sqft_aed", "metrics.avgPriceSqft"});
    }
    return *m_lazy->priceSqft;
}

std::optional<double> IntelligenceV2Entity::yieldPct() const {
    if (!m_lazy->yieldPct) {
        m_lazy->yieldPct = v2Number(
            record(), {"grossYieldPct", "grossYield", "rentalYield", "avgYield", "metrics.avgYield"});
    }
    return *m_lazy->yieldPct;
}

std::optional<double> IntelligenceV2Entity::transactions() const {
    if (!m_lazy->transactions) {
        m_lazy->transactions = v2Number(record(), {"marketMetrics.totalTransactions", "totalTransactions",
                                                   "transactionCount", "metrics.totalTransactions"});
    }
    return *m_lazy->transactions;
}

std::optional<double> IntelligenceV2Entity::amount() const {
    if (!m_lazy->amount) {
        m_lazy->amount = v2Number(record(), {"amount", "actualWorth"});
    }
    return *m_lazy->amount;
}

std::optional<double> IntelligenceV2Entity::startingPrice() const {
    if (!m_lazy->startingPrice) {
        m_lazy->startingPrice = v2Number(record(), {"startingPriceAed", "starting_price_aed"});
    }
    return *m_lazy->startingPrice;
}

std::optional<dart::DartDateTime> IntelligenceV2Entity::transactionDate() const {
    if (!m_lazy->transactionDate) {
        m_lazy->transactionDate =
            v3Date(v2FirstPresent(record(), {"transactionDate", "instanceDate", "date"}));
    }
    return *m_lazy->transactionDate;
}

std::optional<LatLng> IntelligenceV2Entity::apiLocation() const {
    if (!m_lazy->apiLocation) {
        m_lazy->apiLocation = v2Location(record());
    }
    return *m_lazy->apiLocation;
}

std::optional<LatLng> IntelligenceV2Entity::location() const {
    if (auto own = apiLocation()) {
        return own;
    }
    return m_resolved;
}

IntelligenceV2LocationKind IntelligenceV2Entity::locationKind() const {
    if (apiLocation()) {
        return IntelligenceV2LocationKind::api;
    }
    return m_resolved ? m_resolvedKind : IntelligenceV2LocationKind::unavailable;
}

const QString& IntelligenceV2Entity::key() const {
    if (!m_lazy->key) {
        QString key = v2LayerName(m_layer) + QLatin1Char(':');
        if (!serverId().isEmpty()) {
            key += serverId();
        } else {
            const std::optional<LatLng> point = apiLocation();
            const std::optional<double> value = amount();
            const QStringList parts = {
                v3Normalize(title()),
                v3Normalize(area()),
                v2EntityJsonText(v2FirstPresent(record(), {"transactionDate", "instanceDate", "date"})),
                value ? v3NumberText(*value) : QString(),
                point ? v3NumberText(point->lat) : QStringLiteral("null"),
                point ? v3NumberText(point->lng) : QStringLiteral("null")};
            key += parts.join(QLatin1Char(':'));
        }
        m_lazy->key = std::move(key);
    }
    return *m_lazy->key;
}

const QString& IntelligenceV2Entity::searchText() const {
    if (!m_lazy->searchText) {
        // The area's Arabic name too, where the record has one: an area typed in Arabic finds its records.
        m_lazy->searchText =
            v3Normalize(title() + QLatin1Char(' ') + area() + QLatin1Char(' ') + developer() + QLatin1Char(' ') +
                        v2Text(record(), {"areaNameAr", "area_name_ar", "area.nameAr"}));
    }
    return *m_lazy->searchText;
}

const QString& IntelligenceV2Entity::titleKey() const {
    if (!m_lazy->titleKey) {
        m_lazy->titleKey = v3Normalize(title());
    }
    return *m_lazy->titleKey;
}

IntelligenceV2EntityPtr IntelligenceV2Entity::locatedAt(LatLng location,
                                                        IntelligenceV2LocationKind kind) const {
    auto copy = std::make_shared<IntelligenceV2Entity>(*this);
    copy->m_resolved = location;
    copy->m_resolvedKind = kind;
    return copy;
}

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
