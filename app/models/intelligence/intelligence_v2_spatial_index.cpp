// The name-based placement of second-generation intelligence records.
#include "models/intelligence/intelligence_v2_spatial_index.h"

#include <boost/json/array.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace {

// The v2IndexSingle canonical key of an alias set, none for an ambiguous one.
std::optional<QString> v2IndexSingle(const QSet<QString>& keys) {
    // A key's set grows past one when area rows with different canonical names claim the same
    // alias; such a name then resolves to nothing instead of to an arbitrary pick.
    if (keys.size() == 1) {
        return *keys.cbegin();
    }
    return std::nullopt;
}

// Equal as their texts are: the same value with the same sign (0.0 and -0.0 print differently).
bool v2IndexSameNumber(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// One location for the list: none when empty or when its members stand at different points.
std::optional<LatLng> v2IndexUniqueLocation(const IntelligenceV2Entities& projects) {
    std::optional<LatLng> found;
    for (const IntelligenceV2EntityPtr& project : projects) {
        const std::optional<LatLng> point = project->location();
        if (!point) {
            // A project without a point neither sets nor contradicts the answer; only the points
            // that exist have to agree.
            continue;
        }
        if (!found) {
            found = point;
        } else if (!v2IndexSameNumber(point->lat, found->lat) || !v2IndexSameNumber(point->lng, found->lng)) {
            // The comparison is exact, with no tolerance: 25.1 against 25.1001 already counts as
            // two places and gives none.
            return std::nullopt;
        }
    }
    return found;
}

QString v2IndexJsonString(const boost::json::value* value) {
    // A number, null or missing key yields an empty text, which the constructor drops when it
    // builds the alias keys.
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    const boost::json::string& text = value->get_string();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString v2GeoName(const QString& name) {
    // ASCII names (nearly all) in one pass: lower case, separators and blanks collapsed into one space,
    // trimmed: what v3Normalize gives them.
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QString out;
        out.reserve(name.size());
        bool pendingSpace = false;
        for (const QChar c : name) {
            const char16_t u = c.unicode();
            const bool blank = u == u' ' || (u >= u'\t' && u <= u'\r') || u == u'-' || u == u'_' ||
                               u == u'/' || u == u'.' || u == u',' || u == u'(' || u == u')';
            if (blank) {
                // The space is only remembered here and written before the next kept character, so
                // leading and trailing blanks leave no trace: "Al-Barsha (South)" gives "al barsha
                // south", the closing bracket's space never being written.
                pendingSpace = !out.isEmpty();
                continue;
            }
            if (pendingSpace) {
                out += QLatin1Char(' ');
                pendingSpace = false;
            }
            out += (u >= u'A' && u <= u'Z') ? QChar(u + 32) : c;
        }
        return out;
    }
    // Each separator becomes a space; v3Normalize collapses the runs and trims.
    QString spaced = name;
    for (QChar& character : spaced) {
        switch (character.unicode()) {
            case u'-':
            case u'_':
            case u'/':
            case u'.':
            case u',':
            case u'(':
            case u')':
                character = QLatin1Char(' ');
                break;
            default:
                break;
        }
    }
    return v3Normalize(spaced);
}

IntelligenceV2SpatialIndex::IntelligenceV2SpatialIndex(const std::vector<boost::json::object>& areaRows,
                                                       std::vector<boost::json::object> projectRows) {
    for (const boost::json::object& row : areaRows) {
        // The first usable name of the row becomes the canonical key, and every text name of the
        // row is then filed as an alias of it. With "Palm One" first and "P-One" among the others,
        // both "palm one" and "p one" lead to "palm one".
        const QString canonical = v2GeoName(v2Text(row, {"normalizedArea", "areaName", "name", "slug"}));
        if (canonical.isEmpty()) {
            continue;
        }
        QStringList names;
        for (const char* key : {"normalizedArea", "areaName", "name", "slug"}) {
            names.push_back(v2IndexJsonString(row.if_contains(key)));
        }
        if (const boost::json::value* extra = row.if_contains("dldAreaNames");
            extra != nullptr && extra->is_array()) {
            for (const boost::json::value& name : extra->get_array()) {
                names.push_back(v2IndexJsonString(&name));
            }
        }
        for (const QString& name : names) {
            const QString key = v2GeoName(name);
            if (!key.isEmpty()) {
                // Rows repeating the same canonical key add nothing to the set; a different one
                // makes the alias ambiguous.
                m_aliases[key].insert(canonical);
            }
        }
    }

    // Area key → (project key → point); a later project of a key replaces the earlier point.
    QHash<QString, QHash<QString, LatLng>> points;
    // The aliases must be complete before this loop, since each project's area is resolved through
    // them.
    for (boost::json::object& row : projectRows) {
        IntelligenceV2EntityPtr project = makeV2Entity(std::move(row), IntelligenceV2Layer::projects);
        const std::optional<LatLng> point = project->apiLocation();
        // A project without its own point enters none of the lookups, so it can neither place a
        // record nor shift a centre.
        if (!point) {
            continue;
        }
        if (!project->serverId().isEmpty()) {
            // Projects sharing an id are all kept; whether they agree on one point is decided in
            // locate.
            m_projectsById[project->serverId()].push_back(project);
        }
        QString areaKey = geoNameOf(project->area());
        // This must follow the same rule as areaOf, or lookups would miss what is stored here: a
        // known alias becomes its canonical key, an unknown name keeps its own key, and an
        // ambiguous one becomes empty. A project with an empty area key stays reachable by id
        // only.
        if (const auto found = m_aliases.constFind(areaKey); found != m_aliases.cend()) {
            areaKey = v2IndexSingle(*found).value_or(QString());
        }
        if (areaKey.isEmpty()) {
            continue;
        }
        const QString titleKey = v2GeoName(project->title());
        if (!titleKey.isEmpty()) {
            m_projectsByAreaTitle[areaKey + QLatin1Char(':') + titleKey].push_back(project);
        }
        // Keyed by project, so a project listed twice weighs once in its area's centre.
        points[areaKey].insert(project->key(), *point);
    }
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    for (auto area = points.cbegin(); area != points.cend(); ++area) {
        double latitudes = 0;
        double sines = 0;
        double cosines = 0;
        for (const LatLng& point : area.value()) {
            latitudes += point.lat;
            // Longitudes are averaged as directions on a circle, because a plain mean fails across
            // the 180 degree line: 179 and -179 would give 0, while the summed sines and cosines
            // point to 180. The sums need no division, as atan2 depends only on their ratio.
            sines += std::sin(point.lng / kDegrees);
            cosines += std::cos(point.lng / kDegrees);
        }
        // Never zero: an area gets its entry in points only together with a first point.
        const auto count = static_cast<double>(area.value().size());
        m_areaCentres.insert(area.key(), LatLng{latitudes / count, std::atan2(sines, cosines) * kDegrees});
    }
}

QString IntelligenceV2SpatialIndex::geoNameOf(const QString& name) const {
    // Area names repeat across thousands of records: each is normalised once.
    const std::lock_guard<std::mutex> lock(m_namesLock);
    if (const auto found = m_names.constFind(name); found != m_names.cend()) {
        return *found;
    }
    QString key = v2GeoName(name);
    m_names.insert(name, key);
    return key;
}

QString IntelligenceV2SpatialIndex::areaOf(const QString& name) const {
    const QString key = geoNameOf(name);
    if (const auto found = m_aliases.constFind(key); found != m_aliases.cend()) {
        // An empty result means a blank or ambiguous name, and no centre or title is ever stored
        // under an empty area key.
        return v2IndexSingle(*found).value_or(QString());
    }
    return key;
}

std::optional<LatLng> IntelligenceV2SpatialIndex::areaCentre(const QString& areaKey) const {
    if (const auto found = m_areaCentres.constFind(areaKey); found != m_areaCentres.cend()) {
        return *found;
    }
    return std::nullopt;
}

IntelligenceV2EntityPtr IntelligenceV2SpatialIndex::locate(const IntelligenceV2EntityPtr& entity) const {
    // A record's own point always wins over a match by name, and projects are never placed through
    // other projects.
    if (entity->apiLocation() || entity->layer() == IntelligenceV2Layer::projects) {
        return entity;
    }
    QString areaName = entity->area();
    // An area row may carry its name only as its title.
    if (entity->layer() == IntelligenceV2Layer::areas && areaName.isEmpty()) {
        areaName = entity->title();
    }
    const QString areaKey = areaOf(areaName);
    std::optional<LatLng> match;
    // Area and market records skip the project match and go straight to the area centre.
    if (entity->layer() == IntelligenceV2Layer::buildings ||
        entity->layer() == IntelligenceV2Layer::transactions) {
        const QString& projectId = entity->text(IntelligenceV2Text::projectId);
        if (!projectId.isEmpty()) {
            if (const auto found = m_projectsById.constFind(projectId); found != m_projectsById.cend()) {
                // Matching by id needs no area. If the projects under the id disagree, match stays
                // empty and the title is still tried.
                match = v2IndexUniqueLocation(*found);
            }
        }
        // Titles are compared only within one area, so projects of the same name in different
        // areas are not confused.
        if (!match && !areaKey.isEmpty()) {
            QStringList candidates;
            for (const QString& name :
                 {entity->title(), entity->text(IntelligenceV2Text::projectName)}) {
                if (!name.isEmpty() && !candidates.contains(name)) {
                    candidates.push_back(name);
                }
            }
            IntelligenceV2Entities gathered;
            QSet<QString> seen;
            for (const QString& candidate : candidates) {
                // The key must be built as in the constructor. A candidate made only of separators
                // finds nothing, because empty titles are not stored.
                const auto found =
                    m_projectsByAreaTitle.constFind(areaKey + QLatin1Char(':') + v2GeoName(candidate));
                if (found == m_projectsByAreaTitle.cend()) {
                    continue;
                }
                for (const IntelligenceV2EntityPtr& project : *found) {
                    // Candidates that differ only in case or separators, such as "Park-View" and
                    // "Park View", reach the same projects, which are gathered once.
                    if (!seen.contains(project->key())) {
                        seen.insert(project->key());
                        gathered.push_back(project);
                    }
                }
            }
            // Both names are judged together: if the title leads to one point and the project name
            // to another, there is no project match and the area centre is used.
            match = v2IndexUniqueLocation(gathered);
        }
    }
    if (match) {
        return entity->locatedAt(*match, IntelligenceV2LocationKind::project);
    }
    if (const std::optional<LatLng> centre = areaCentre(areaKey)) {
        return entity->locatedAt(*centre, IntelligenceV2LocationKind::area);
    }
    // With no match and no centre, the caller gets back the same pointer, not a copy.
    return entity;
}
