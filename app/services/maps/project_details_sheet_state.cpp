// The project details sheet's loads and header rules.
#include "services/maps/project_details_sheet_state.h"

#include "networks/projects/project_api_service.h"
#include "utils/dart_values.h"

#include <boost/json/value.hpp>

#include <exception>
#include <utility>

namespace project_details {

namespace {

// Combines a project record that is available at once with a details payload and a unit list that
// arrive later, and works out the sheet's header, banner and location from both. The static
// loaders fetch by the project's id, and the caller hands their results to payloadFinished() and
// unitsFinished(), in either order. Each getter asks reader() for a view of what has arrived and
// falls back to the record.
QString trimmedOr(const std::optional<QString>& preferred, const std::optional<QString>& fallback) {
    return (preferred ? *preferred : fallback.value_or(QString())).trimmed();
}

}  // namespace

ProjectDetailsSheetState::ProjectDetailsSheetState(projects::Project project) : m_project(std::move(project)) {}

// An id text of " P-12 " gives "P-12"; a blank text with integer id 42 gives "42".
std::optional<QString> ProjectDetailsSheetState::tryReadProjectId(const projects::Project& project) {
    // A record read without any id holds 0 and no id text: that is no id, not the project "0".
    const QString id = project.idText.value_or(QString()).trimmed();
    if (!id.isEmpty()) {
        return id;
    }
    return project.id == 0 ? std::nullopt : std::optional<QString>(QString::number(project.id));
}

// The project is taken by value so that it lives in the coroutine across the await. The service is
// held by reference and must outlive the task.
QCoro::Task<std::optional<boost::json::object>> ProjectDetailsSheetState::loadPayload(projects::ApiService& api,
                                                                                      projects::Project project) {
    const std::optional<QString> id = tryReadProjectId(project);
    if (!id) {
        co_return std::nullopt;
    }
    try {
        // Awaited inside the try block so that a failure while waiting is caught here; returning
        // the task itself would let it pass to the caller.
        co_return co_await api.getProjectDetails(*id);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<QList<boost::json::object>> ProjectDetailsSheetState::loadUnits(projects::ApiService& api,
                                                                          projects::Project project) {
    const std::optional<QString> id = tryReadProjectId(project);
    if (!id) {
        co_return QList<boost::json::object>{};
    }
    try {
        co_return co_await api.getProjectUnits(*id);
    } catch (const std::exception&) {
        co_return QList<boost::json::object>{};
    }
}

// The flag is separate because none is also a valid result: judged by m_payload alone, a failed
// load would leave loading() true for good.
void ProjectDetailsSheetState::payloadFinished(std::optional<boost::json::object> payload) {
    m_payload = std::move(payload);
    m_payloadDone = true;
}

void ProjectDetailsSheetState::unitsFinished(QList<boost::json::object> units) {
    m_units = std::move(units);
    m_unitsDone = true;
}

// Copies the whole payload into a JSON value on each call, and each getter that uses it calls it
// anew. Before the payload arrives the extractor gets a null pointer and the units known so far.
OrvandMapExtractor ProjectDetailsSheetState::reader() const {
    if (!m_payload) {
        return OrvandMapExtractor::from(nullptr, m_units);
    }
    const boost::json::value payload(*m_payload);
    return OrvandMapExtractor::from(&payload, m_units);
}

QString ProjectDetailsSheetState::titleText() const {
    // The payload's title wins whenever it is present, even if blank; the record's name is used
    // only when the extractor gives none. The status follows the same rule.
    return trimmedOr(reader().title(), m_project.name);
}

QString ProjectDetailsSheetState::statusText() const {
    return trimmedOr(reader().status(), m_project.status);
}

QString ProjectDetailsSheetState::subtitle() const {
    return subtitleLine(m_project, reader());
}

QStringList ProjectDetailsSheetState::bannerImages() const {
    const QStringList fromPayload = reader().images();
    if (!fromPayload.isEmpty()) {
        return fromPayload;
    }
    return m_project.images.value_or(QStringList());
}

std::optional<projects::LatLng> ProjectDetailsSheetState::location() const {
    if (auto point = reader().locationLatLng()) {
        return point;
    }
    return m_project.location;
}

// District "Marina", no developer and status "Ready" give "Marina • Ready"; dropping blanks avoids
// doubled separators.
QString ProjectDetailsSheetState::subtitleLine(const projects::Project& project, const OrvandMapExtractor& reader) {
    QStringList parts;
    for (const QString& part : {trimmedOr(reader.districtName(), project.districtName),
                                trimmedOr(reader.developerName(), project.developerName),
                                trimmedOr(reader.status(), project.status)}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(" • "));
}

// The text is lowered first, so the search words must be lower case. The order of the tests
// decides when several match: "Completed, sold out" is Green because the sold test comes last.
// Blank or unknown texts end as BlueGrey.
StatusTone ProjectDetailsSheetState::statusColor(const QString& status) {
    const QString lower = status.trimmed().toLower();
    const auto has = [&lower](const char* word) { return lower.contains(QLatin1String(word)); };
    if (has("ready") || has("completed") || has("handover")) {
        return StatusTone::Green;
    }
    if (has("offplan") || has("off-plan") || has("under")) {
        return StatusTone::Orange;
    }
    if (has("sold")) {
        return StatusTone::Red;
    }
    return StatusTone::BlueGrey;
}

QString ProjectDetailsSheetState::statusChipText(const QString& status) {
    const QString trimmed = status.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("N/A") : trimmed.toUpper();
}

QUrl ProjectDetailsSheetState::mapsSearchUrl(const QString& host, projects::LatLng point) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host.trimmed());
    // The leading slash is required, since QUrl treats a relative path after a host as invalid.
    url.setPath(QStringLiteral("/maps/search/"));
    // Latitude goes before longitude; swapping them would search for a different place.
    url.setQuery(QStringLiteral("api=1&query=") + dart::doubleToQString(point.latitude) + QLatin1Char(',') +
                 dart::doubleToQString(point.longitude));
    return url;
}

}  // namespace project_details
