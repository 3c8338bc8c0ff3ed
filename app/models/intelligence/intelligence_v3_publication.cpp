// The publication checks of the market-intelligence records.
#include "models/intelligence/intelligence_v3_publication.h"

#include "utils/clock.h"

#include <QDateTime>

#include <cmath>

// Decides what may be taken from one published record, and supplies the small JSON, path and scope
// helpers this needs. validated() is the gate: layouts(), metric() and records() give nothing
// unless it holds, and grossYield() passes it through metric(). metric() also asks
// layoutVerified() about the row and compares observation counts with a minimum before it reads
// the figure. Results that cannot change are kept in the mutable members m_settled and m_expires,
// while expiry is compared with the application clock on each call.
QString v3CategorySegment(IntelligenceV3Category category) {
    switch (category) {
        case IntelligenceV3Category::metrics:
            return QStringLiteral("metrics");
        case IntelligenceV3Category::sales:
            return QStringLiteral("sales");
        case IntelligenceV3Category::rentals:
            return QStringLiteral("rentals");
        case IntelligenceV3Category::newRents:
            return QStringLiteral("rentals/new");
        case IntelligenceV3Category::renewals:
            return QStringLiteral("rentals/renewal");
        case IntelligenceV3Category::serviceCharges:
            return QStringLiteral("service-charges");
    }
    return {};
}

// These names are not interchangeable with the path segments: service charges are "serviceCharges"
// here and "service-charges" in v3CategorySegment(). The default also takes in newRents and
// renewals, which get no name of their own.
QString v3SavedRecordsName(IntelligenceV3Category category) {
    switch (category) {
        case IntelligenceV3Category::sales:
            return QStringLiteral("sales");
        case IntelligenceV3Category::rentals:
            return QStringLiteral("rentals");
        case IntelligenceV3Category::serviceCharges:
            return QStringLiteral("serviceCharges");
        default:
            return {};
    }
}

// Null is accepted, so the result of if_contains() can be passed straight in. Skipped elements
// close the gap, so an index in the result may differ from the index in the source list.
std::vector<boost::json::object> v3Rows(const boost::json::value* value) {
    std::vector<boost::json::object> rows;
    if (value == nullptr || !value->is_array()) {
        return rows;
    }
    for (const boost::json::value& element : value->get_array()) {
        if (element.is_object()) {
            rows.push_back(element.get_object());
        }
    }
    return rows;
}

boost::json::object v3Map(const boost::json::value* value) {
    if (value != nullptr && value->is_object()) {
        return value->get_object();
    }
    return {};
}

// A snapshot entity answers with its server id and a kept one with its stored canonical id. The
// record's fields, in the order given, matter only for the remaining entities.
QString v3CanonicalId(const IntelligenceV3Entity& entity) {
    if (entity.fromSnapshot()) {
        return entity.serverId();
    }
    if (const V3KeptRecord* kept = entity.kept()) {
        return kept->canonicalId();
    }
    return v3Text(entity.record(), {"canonicalBuildingId", "rootId", "id"});
}

QString v3ScopeType(IntelligenceV3Layer layer) {
    if (layer == IntelligenceV3Layer::areas) {
        return QStringLiteral("area");
    }
    if (layer == IntelligenceV3Layer::projects) {
        return QStringLiteral("project");
    }
    // Any layer other than areas and projects counts as a building, including one added to the
    // enumeration later.
    return QStringLiteral("building");
}

QString v3ScopeType(const IntelligenceV3Entity& entity) {
    return v3ScopeType(entity.layer());
}

IntelligenceV3Publication::IntelligenceV3Publication(boost::json::object metrics, QString scopeType, QString scopeId,
                                                     int httpStatus)
    : m_metrics(std::move(metrics)),
      m_scopeType(std::move(scopeType)),
      m_scopeId(std::move(scopeId)),
      m_httpStatus(httpStatus) {}

QString IntelligenceV3Publication::status() const {
    return v3Text(m_metrics, {"status"});
}

std::optional<dart::DartDateTime> IntelligenceV3Publication::asOf() const {
    return v3Date(m_metrics.if_contains("asOfDate"));
}

std::optional<dart::DartDateTime> IntelligenceV3Publication::expires() const {
    // Read once: the record never changes, and every figure's rule asks for it.
    if (!m_expires) {
        m_expires = v3Date(m_metrics.if_contains("accessExpiresAt"));
    }
    return *m_expires;
}

bool IntelligenceV3Publication::expired() const {
    const auto at = expires();
    // Without an expiry date the record does not expire. The end is exclusive: with an expiry of
    // 10:00:00 the record is already expired when the clock reads 10:00:00.
    return at && !at->isAfter(dart::DartDateTime::fromQDateTime(appClock().now()));
}

bool IntelligenceV3Publication::scopeMatches() const {
    const boost::json::value* scope = m_metrics.if_contains("scope");
    if (scope == nullptr || !scope->is_object()) {
        return false;
    }
    const boost::json::value* type = scope->get_object().if_contains("type");
    const boost::json::value* id = scope->get_object().if_contains("id");
    // Only JSON strings can match, compared exactly and with case: a numeric id 42 does not equal
    // the text "42".
    const auto equalsText = [](const boost::json::value* value, const QString& text) {
        return value != nullptr && value->is_string() &&
               QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size())) == text;
    };
    return equalsText(type, m_scopeType) && equalsText(id, m_scopeId);
}

bool IntelligenceV3Publication::validated() const {
    // What does not depend on the clock is worked out once (the record never changes); the access
    // expiry is checked against the clock on every call.
    if (!m_settled) {
        // All of these must hold together. A default-constructed publication has HTTP status 0 and
        // so can never be validated.
        m_settled = m_httpStatus == 200 && status() == QLatin1String("validated") &&
                    !v3Text(m_metrics, {"snapshotVersion"}).isEmpty() && asOf().has_value() && scopeMatches();
    }
    // A record that passed earlier starts to fail once its expiry is reached, so callers should
    // ask again rather than keep the answer.
    return *m_settled && !expired();
}

QString IntelligenceV3Publication::generation() const {
    return v3Text(m_metrics, {"generation"});
}

std::optional<std::int64_t> IntelligenceV3Publication::nextPage() const {
    const boost::json::value* next = m_metrics.if_contains("nextPage");
    if (next != nullptr && next->is_int64() && next->get_int64() >= 0) {
        return next->get_int64();
    }
    if (next != nullptr && next->is_uint64()) {
        return static_cast<std::int64_t>(next->get_uint64());
    }
    return std::nullopt;
}

std::vector<boost::json::object> IntelligenceV3Publication::layouts() const {
    std::vector<boost::json::object> rows;
    if (!validated()) {
        return rows;
    }
    for (boost::json::object& row : v3Rows(m_metrics.if_contains("layouts"))) {
        if (!v3Text(row, {"key"}).isEmpty()) {
            // v3Rows() returned copies, so moving the row out leaves m_metrics intact. Rows are
            // not filtered by layoutVerified() here; metric() does that for each figure.
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

bool IntelligenceV3Publication::layoutVerified(const boost::json::object& row) {
    if (v3Text(row, {"key"}).isEmpty()) {
        return false;
    }
    // An absent status counts as accepted, so only a different word refuses the row: "pending" in
    // either field is enough.
    const auto accepted = [](const QString& text) {
        return text.isEmpty() || text == QLatin1String("verified") || text == QLatin1String("validated");
    };
    return accepted(v3Text(row, {"evidence.validationStatus"})) && accepted(v3Text(row, {"status"}));
}

namespace {

bool enough(std::optional<double> count, double minimum) {
    // The count must be present, whole and large enough: with a minimum of 5, a count of 5 passes
    // while 4, 5.5 and a missing count fail.
    return count && *count >= minimum && std::floor(*count) == *count;
}

}  // namespace

std::optional<double> IntelligenceV3Publication::metric(const boost::json::object& row, const std::string& figurePath,
                                                        const std::string& countPath, double minimum) const {
    if (!validated() || !layoutVerified(row)) {
        return std::nullopt;
    }
    std::optional<double> count = v3Number(row, countPath);
    static const std::string kAppreciation = "returns.appreciationPct.";
    // Appreciation figures need two sufficient counts: the sample of the period and the number of
    // priced sales.
    if (figurePath.starts_with(kAppreciation)) {
        // The period is the text after the last dot: "returns.appreciationPct.1y" gives "1y", so
        // the fallback count is read from "evidence.appreciation.1y.salesSampleSize".
        const std::string period = figurePath.substr(figurePath.rfind('.') + 1);
        if (!count) {
            count = v3Number(row, "evidence.appreciation." + period + ".salesSampleSize");
        }
        std::optional<double> priced = v3Number(row, "sales.pricePerSqftCount");
        // The fallback applies only to a missing count. A pricePerSqftCount of 2 is not rescued by
        // a sales.count of 40.
        if (!priced) {
            priced = v3Number(row, "sales.count");
        }
        if (!enough(priced, minimum)) {
            return std::nullopt;
        }
    }
    if (!enough(count, minimum)) {
        return std::nullopt;
    }
    return v3Number(row, figurePath);
}

std::optional<double> IntelligenceV3Publication::grossYield(const boost::json::object& row) const {
    const QString basis = v3Text(row, {"yieldRentBasis"});
    static const QString kNew = QStringLiteral("same_layout_median_sale_and_new_annual_rent");
    static const QString kAll = QStringLiteral("same_layout_median_sale_and_annual_rent");
    // An empty basis is accepted and treated as all rents below; an unknown one gives no yield.
    if (!basis.isEmpty() && basis != kNew && basis != kAll) {
        return std::nullopt;
    }
    const std::string kind = basis == kNew ? "new" : "all";
    // The yield is shown only if both medians behind it could be shown, each from at least 5
    // observations. For the new-rent basis the second count is "rentals.new.count".
    if (!metric(row, "sales.medianPriceAED", "sales.count", 5) ||
        !metric(row, "rentals." + kind + ".medianAnnualRentAED", "rentals." + kind + ".count", 5)) {
        return std::nullopt;
    }
    // Read directly, because the two metric() calls have already checked the publication and the
    // row.
    return v3Number(row, std::string("returns.grossYieldPct"));
}

std::vector<boost::json::object> IntelligenceV3Publication::records() const {
    std::vector<boost::json::object> rows;
    if (!validated() || m_scopeType != QLatin1String("building")) {
        return rows;
    }
    const boost::json::value* list = m_metrics.if_contains("records");
    // "items" is used only when "records" is absent or null; an empty "records" list stays the
    // answer.
    if (list == nullptr || list->is_null()) {
        list = m_metrics.if_contains("items");
    }
    for (boost::json::object& row : v3Rows(list)) {
        const QString building = v3Text(row, {"canonicalBuildingId", "buildingId"});
        // A row that names no building is kept, since the publication's own scope already matched;
        // one that names another building is dropped.
        if (building.isEmpty() || building == m_scopeId) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}
