// The checks of the daily area activity.
#include "models/intelligence/intelligence_v3_area_activity.h"

#include "models/intelligence/intelligence_v3_publication.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <cmath>

namespace {

// Decides whether a service answer about one day's area sales can be shown, and gives out its map
// features once it can. The constructor only stores the answer, the requested date, the arrival
// time and the hosts. verified() tests the form, then the age, then the rows, and asks
// datedFallback() only when the answer is past the normal age limit. features() starts with
// verified() and then ties each map feature to an area row. Nothing is cached, so each call reads
// the payload again.
constexpr std::int64_t kHourMicros = 3'600'000'000LL;

// An empty value fails, and so does NaN, since it is not >= anything. With a minimum of 1, 3
// passes while 2.5 and 0 fail.
bool wholeAtLeast(std::optional<double> value, double minimum) {
    return value && *value >= minimum && std::floor(*value) == *value;
}

bool isDateText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return pattern.match(text).hasMatch();
}

bool hex64(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(text).hasMatch();
}

bool same(const boost::json::value* a, const boost::json::value* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return *a == *b;
}

}  // namespace

V3ActivityHosts V3ActivityHosts::fromSettings() {
    V3ActivityHosts hosts;
    // Trimming comes before the empty test, so a variable that holds only spaces leaves the
    // default in place.
    if (const QString value = qEnvironmentVariable("ZELTO_DUBAI_OPEN_DATA_HOST").trimmed(); !value.isEmpty()) {
        hosts.openData = value;
    }
    if (const QString value = qEnvironmentVariable("ZELTO_OPENSTREETMAP_HOST").trimmed(); !value.isEmpty()) {
        hosts.openStreetMap = value;
    }
    return hosts;
}

IntelligenceV3AreaActivity::IntelligenceV3AreaActivity(boost::json::object payload, QString requestedDate,
                                                       dart::DartDateTime receivedAt, V3ActivityHosts hosts)
    : m_payload(std::move(payload)),
      m_requestedDate(std::move(requestedDate)),
      m_receivedAt(receivedAt),
      m_hosts(std::move(hosts)) {}

// The day the figures are for, as the payload gives it; its form is tested only in verified().
QString IntelligenceV3AreaActivity::date() const {
    return v3Text(m_payload, {"date"});
}

// The rows come as copies and unchecked, so rely on their figures only after verified() has
// returned true.
std::vector<boost::json::object> IntelligenceV3AreaActivity::areas() const {
    return v3Rows(m_payload.if_contains("areas"));
}

// Both the flag and the availability text must say so; a flag of 1 or "true" is not the JSON
// boolean and fails.
bool IntelligenceV3AreaActivity::isLastAvailable() const {
    const boost::json::value* flag = m_payload.if_contains("isLastAvailable");
    return flag != nullptr && *flag == true && v3IsText(m_payload.if_contains("availability"), "last_available");
}

bool IntelligenceV3AreaActivity::verified() const {
    const QString day = date();
    const QString generatedText = v3StringOf(m_payload.if_contains("publicationGeneratedAt"));
    // The publication time must carry its zone, "Z" or an offset such as "+04:00", because it is
    // compared below with the arrival time as an instant.
    static const QRegularExpression zoned(QStringLiteral("(Z|[+-]\\d{2}:\\d{2})$"));
    if (!v3IsText(m_payload.if_contains("status"), "verified") || !isDateText(day) ||
        !zoned.match(generatedText).hasMatch() ||
        !v3IsText(m_payload.if_contains("requestedDate"), m_requestedDate.toStdString())) {
        return false;
    }
    const std::optional<dart::DartDateTime> generatedAt = v3Date(generatedText);
    // A publication time up to 60 seconds after the arrival is let through, which leaves room for
    // clocks that differ a little; anything later is refused.
    if (!generatedAt || generatedAt->microsecondsSinceEpoch() > m_receivedAt.microsecondsSinceEpoch() + 60'000'000LL) {
        return false;
    }
    // Under 48 hours old, the answer goes straight on to the row checks. From exactly 48 hours on,
    // it must also meet the stricter terms of datedFallback().
    if (m_receivedAt.microsecondsSinceEpoch() - generatedAt->microsecondsSinceEpoch() >= 48 * kHourMicros &&
        !datedFallback(*generatedAt)) {
        return false;
    }
    const boost::json::value* areaCount = m_payload.if_contains("areaCount");
    // Year, month and day have fixed widths, so comparing the texts orders the dates. A day before
    // the requested one passes here; a later one does not.
    if (!v3Date(day) || day > m_requestedDate || areaCount == nullptr || !areaCount->is_number()) {
        return false;
    }
    const std::vector<boost::json::object> rows = areas();
    const boost::json::value* totalValue = m_payload.if_contains("totalSalesCount");
    const double count = areaCount->to_number<double>();
    // An answer without areas is refused. The count needs no test for a fraction, since 3.5 cannot
    // equal a number of rows.
    if (count < 1 || count != static_cast<double>(rows.size()) || totalValue == nullptr || !totalValue->is_number() ||
        !wholeAtLeast(totalValue->to_number<double>(), 0)) {
        return false;
    }
    QSet<QString> ids;
    double sum = 0;
    for (const boost::json::object& row : rows) {
        const QString id = v3Text(row, {"canonicalAreaId"});
        const boost::json::value* sales = row.if_contains("dailySalesCount");
        const boost::json::value* rank = row.if_contains("dailySalesRank");
        const QString band = v3StringOf(row.if_contains("activityBand"));
        // Each row needs an id not seen before, which features() relies on when it looks rows up
        // by id. Zero sales are valid, while ranks start at 1 and may repeat.
        if (id.isEmpty() || ids.contains(id) || v3Text(row, {"officialAreaId"}).isEmpty() || v3Text(row, {"nameEn"}).isEmpty() ||
            sales == nullptr || !sales->is_number() || !wholeAtLeast(sales->to_number<double>(), 0) || rank == nullptr ||
            !rank->is_number() || !wholeAtLeast(rank->to_number<double>(), 1) ||
            (band != QLatin1String("top10") && band != QLatin1String("average") && band != QLatin1String("low"))) {
            return false;
        }
        ids.insert(id);
        sum += sales->to_number<double>();
    }
    // The rows must add up to the stated total: sales of 12, 0 and 5 need a total of 17. Whole
    // numbers of this kind add exactly in a double, so no tolerance is needed.
    return sum == totalValue->to_number<double>();
}

// The terms on which an answer of 48 hours or more still counts: it names itself the last
// available one, is complete, carries both hashes and cites the configured open-data host.
bool IntelligenceV3AreaActivity::datedFallback(const dart::DartDateTime& generatedAt) const {
    const QString day = date();
    const QUrl source(v3Text(m_payload, {"source.url"}));
    if (!isLastAvailable() || v3StringOf(m_payload.if_contains("latestCompletedDubaiDate")) != m_requestedDate ||
        !v3IsText(m_payload.if_contains("coverage"), "complete") ||
        !v3IsText(m_payload.if_contains("rankingCoverage"), "all_official_areas") ||
        !hex64(v3Text(m_payload, {"snapshotVersion"})) || !hex64(v3Text(m_payload, {"manifestSha256"})) ||
        v3Text(m_payload, {"source.authority"}) != QLatin1String("DLD") ||
        source.host().compare(QUrl(QStringLiteral("//") + m_hosts.openData).host(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const auto requested = v3Date(m_requestedDate);
    const auto dayDate = v3Date(day);
    if (!requested || !dayDate || !dayDate->isBefore(*requested)) {
        return false;
    }
    const std::int64_t behind = requested->microsecondsSinceEpoch() - dayDate->microsecondsSinceEpoch();
    const std::int64_t sinceRequested = m_receivedAt.microsecondsSinceEpoch() - requested->microsecondsSinceEpoch();
    const std::int64_t afterDay = generatedAt.microsecondsSinceEpoch() - dayDate->microsecondsSinceEpoch();
    // Example, with the requested date starting at hour 0: figures for the day before, published
    // at hour -4 and received at hour 47, are 51 hours old. They pass, being 24 hours behind,
    // received 47 hours after the requested date and published 20 hours after their own day began.
    // Exactly 7 days behind still passes; the 48 and 72 hour limits are exclusive.
    return behind <= 7 * 24 * kHourMicros && sinceRequested < 48 * kHourMicros && afterDay >= 0 && afterDay < 72 * kHourMicros;
}

// All or nothing: one feature that disagrees with its row empties the result. An empty result can
// therefore also mean a verified day without mapped areas.
std::vector<boost::json::object> IntelligenceV3AreaActivity::features() const {
    if (!verified()) {
        return {};
    }
    const boost::json::object coverage = v3Map(m_payload.if_contains("mapCoverage"));
    const boost::json::object collection = v3Map(m_payload.if_contains("mapActivity"));
    std::vector<boost::json::object> features = v3Rows(collection.if_contains("features"));
    const std::vector<boost::json::object> rows = areas();
    const auto count = [](const boost::json::object& object, std::string_view key) {
        return v3IntegerOf(object.if_contains(key));
    };
    const auto rowCount = static_cast<std::int64_t>(rows.size());
    const auto featureCount = static_cast<std::int64_t>(features.size());
    const boost::json::value* approximate = coverage.if_contains("approximate");
    // The coverage block must agree with the lists themselves: 10 rows and 8 features need a total
    // of 10, 8 mapped and 2 unmapped.
    if (!v3IsText(coverage.if_contains("status"), "available") || v3StringOf(coverage.if_contains("date")) != date() ||
        approximate == nullptr || *approximate != true || count(coverage, "totalAreaCount") != rowCount ||
        count(coverage, "mappedAreaCount") != featureCount || count(coverage, "unmappedAreaCount") != rowCount - featureCount ||
        !v3IsText(collection.if_contains("type"), "FeatureCollection")) {
        return {};
    }
    // The map points into `rows`, which must stay alive and unchanged while the features are
    // checked.
    QHash<QString, const boost::json::object*> byId;
    for (const boost::json::object& row : rows) {
        byId.insert(v3StringOf(row.if_contains("canonicalAreaId")), &row);
    }
    // Accepts paths such as /node/123 or /way/45; /relation/9 or a trailing slash fails.
    static const QRegularExpression osmPath(QStringLiteral("^/(node|way)/\\d+$"));
    QSet<QString> seen;
    for (const boost::json::object& feature : features) {
        const boost::json::object properties = v3Map(feature.if_contains("properties"));
        const boost::json::object geometry = v3Map(feature.if_contains("geometry"));
        const auto area = byId.constFind(v3StringOf(properties.if_contains("canonicalAreaId")));
        if (area == byId.cend()) {
            return {};
        }
        const boost::json::object& row = **area;
        const QString id = v3Text(feature, {"id"});
        const boost::json::value* coordinates = geometry.if_contains("coordinates");
        const QUrl source(v3Text(properties, {"locationSourceUrl"}), QUrl::StrictMode);
        const boost::json::value* approximateFeature = properties.if_contains("approximate");
        const boost::json::value* centre = properties.if_contains("officialCentre");
        // The row was found through the property's area id, and the feature's own id must equal
        // that row's id as well. The source link must be plain https, with no user, port, query or
        // fragment. Its host is compared with the setting as written, so that setting must be a
        // bare host name.
        bool ok = v3IsText(feature.if_contains("type"), "Feature") && same(feature.if_contains("id"), row.if_contains("canonicalAreaId")) &&
                  !seen.contains(id) && v3IsText(geometry.if_contains("type"), "Point") && coordinates != nullptr &&
                  coordinates->is_array() && coordinates->get_array().size() == 2 && v3Location(feature) &&
                  v3IsText(properties.if_contains("entityType"), "area") && approximateFeature != nullptr &&
                  *approximateFeature == true && centre != nullptr && *centre == false && source.isValid() &&
                  source.scheme() == QLatin1String("https") && source.userInfo().isEmpty() && source.port() == -1 &&
                  source.host().compare(m_hosts.openStreetMap, Qt::CaseInsensitive) == 0 && !source.hasQuery() &&
                  !source.hasFragment() && osmPath.match(source.path()).hasMatch() &&
                  v3StringOf(properties.if_contains("dailySalesDate")) == date();
        // The figures shown on the map must be the very ones in the area list, so that the two
        // cannot contradict each other.
        for (const char* key : {"officialAreaId", "nameEn", "dailySalesCount", "dailySalesRank", "activityBand"}) {
            ok = ok && same(properties.if_contains(key), row.if_contains(key));
        }
        if (!ok) {
            return {};
        }
        seen.insert(id);
    }
    return features;
}
