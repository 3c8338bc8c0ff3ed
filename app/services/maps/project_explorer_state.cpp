// The project explorer's loads and values.
#include "services/maps/project_explorer_state.h"

#include "models/projects/loose_project.h"
#include "services/maps/explorer_formats.h"

#include <QEasingCurve>

#include <boost/json.hpp>

#include <algorithm>

namespace project_files {

// Picks the main file from a list, loads the explorer's three sources side by side, and answers
// the page's questions about the project. A load takes a new generation number, waits for all
// three results and stores them together, provided the state object still exists and no newer load
// has begun; changed() then tells the views to read again. The getters look through the stored
// details record by ordered paths, and many fall back to the project given at construction. The
// motion and amenity functions at the end are free-standing and keep no state.
const MaskedFileItem* primaryBrochure(const QList<MaskedFileItem>& files) {
    // A title match goes before file type, so an image called "Sales Brochure" beats a PDF floor
    // plan listed ahead of it. The returned pointer leads into the caller's list and holds only
    // while that list lives unchanged.
    for (const MaskedFileItem& file : files) {
        if (file.title.contains(QLatin1String("brochure"), Qt::CaseInsensitive)) {
            return &file;
        }
    }
    for (const MaskedFileItem& file : files) {
        if (file.isPdf) {
            return &file;
        }
    }
    // Any file is better than none, so the result is null only for an empty list.
    return files.isEmpty() ? nullptr : &files.front();
}

}  // namespace project_files

namespace project_explorer_page {
namespace {

using project_details::JsonX;

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// Each load falls back on its own failure.
QCoro::Task<boost::json::object> detailsOrEmpty(ProjectExplorerState::Loaders loaders, QString key) {
    try {
        // An unset loader skips to the empty record below, the same result as a failed one.
        if (loaders.details) {
            QCoro::Task<boost::json::object> loading = loaders.details(std::move(key));
            // Awaiting inside the try block is what catches a failure that comes after the loader
            // has suspended; handing its task straight back would let that escape. The loaders are
            // taken by value, so the called function stays alive in this frame during the wait.
            co_return co_await std::move(loading);
        }
    } catch (const std::exception&) {
    }
    co_return boost::json::object();
}

// An empty list can mean no units, an unset loader or a failed load; the caller cannot tell these
// apart.
QCoro::Task<QList<boost::json::object>> unitsOrEmpty(ProjectExplorerState::Loaders loaders, QString key) {
    try {
        if (loaders.units) {
            QCoro::Task<QList<boost::json::object>> loading = loaders.units(std::move(key));
            co_return co_await std::move(loading);
        }
    } catch (const std::exception&) {
    }
    co_return QList<boost::json::object>();
}

// The project is a copy of its own, so moving it into the loader leaves the caller's project
// intact.
QCoro::Task<project_files::NetworkBundle> bundleOrEmpty(ProjectExplorerState::Loaders loaders, projects::Project project) {
    try {
        if (loaders.bundle) {
            QCoro::Task<project_files::NetworkBundle> loading = loaders.bundle(std::move(project));
            co_return co_await std::move(loading);
        }
    } catch (const std::exception&) {
    }
    co_return project_files::NetworkBundle();
}

}  // namespace

// Nothing is loaded here. Until the first load() the state reports loading, and the getters answer
// from the project record where they have that fallback.
ProjectExplorerState::ProjectExplorerState(projects::Project project, Loaders loaders, QObject* parent)
    : QObject(parent), m_project(std::move(project)), m_loaders(std::move(loaders)) {}

// Not a coroutine itself, so the new number, the loading flag and the signal take effect before it
// returns. Earlier details, units and documents stay in place during a reload, so the page keeps
// its content until new results arrive.
QCoro::Task<void> ProjectExplorerState::load() {
    // The number is kept in a local before changed() is emitted. If a slot calls load() again,
    // this run holds the older number and its results are discarded.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    return run(QPointer<ProjectExplorerState>(this), generation);
}

// Static and given a QPointer because the object may be destroyed while the loads are pending; the
// pointer then reads as null instead of dangling.
QCoro::Task<void> ProjectExplorerState::run(QPointer<ProjectExplorerState> self, quint64 generation) {
    // Project and loaders are copied before the first wait, while self is known to exist, and the
    // code after it uses these copies.
    const projects::Project project = self->m_project;
    const Loaders loaders = self->m_loaders;
    const QString key = project.stableId();
    // All three start before the first is awaited.
    QCoro::Task<boost::json::object> details = detailsOrEmpty(loaders, key);
    QCoro::Task<QList<boost::json::object>> units = unitsOrEmpty(loaders, key);
    QCoro::Task<project_files::NetworkBundle> bundle = bundleOrEmpty(loaders, project);
    try {
        // The loads are already running, so waiting for them in turn takes about as long as the
        // slowest one, not the sum.
        boost::json::object detailsResult = co_await std::move(details);
        QList<boost::json::object> unitsResult = co_await std::move(units);
        project_files::NetworkBundle bundleResult = co_await std::move(bundle);
        // Tested after the last wait, so nothing can intervene before the results are stored.
        // After two quick calls m_generation is 2; the run holding 1 leaves without storing or
        // emitting, and the loading flag is left to the newer run.
        if (!self || generation != self->m_generation) {
            co_return;
        }
        // The copy has to come before the move on the next line, which empties detailsResult. Both
        // members hold the same record and must be replaced together, or details() and the path
        // readers would disagree.
        self->m_detailsValue = detailsResult;
        self->m_details = std::move(detailsResult);
        self->m_units = std::move(unitsResult);
        self->m_bundle = std::move(bundleResult);
        // Built last because it reads the details and bundle just stored.
        self->m_documents = loaders.documents ? loaders.documents(*self->m_details, project, self->m_bundle)
                                              : QList<MaskedFileItem>();
        self->m_loading = false;
        Q_EMIT self->changed();
    } catch (const std::exception&) {
        // The helpers already turn loader failures into empty results, so what arrives here is
        // something later, such as an exception from the documents function. An outdated run must
        // not put its error over a newer load.
        if (!self || generation != self->m_generation) {
            co_return;
        }
        self->m_error = QStringLiteral("Failed to load project details");
        self->m_loading = false;
        Q_EMIT self->changed();
    }
}

const boost::json::value* ProjectExplorerState::readPath(std::string_view path) const {
    return JsonX::readPath(m_detailsValue, path);
}

std::optional<QString> ProjectExplorerState::readString(std::initializer_list<std::string_view> paths) const {
    return JsonX::str(m_detailsValue, paths);
}

std::optional<double> ProjectExplorerState::readNum(std::initializer_list<std::string_view> paths) const {
    const auto number = JsonX::num2(m_detailsValue, paths);
    return number ? std::optional<double>(number->toDouble()) : std::nullopt;
}

// The paths cover several spellings and a record nested under "project". Their order decides when
// more than one is present: "name" beats "project.name".
QString ProjectExplorerState::name() const {
    return readString({"name", "project_name", "project.name"}).value_or(m_project.name);
}

// Trimmed after the fallback, so the record's status is cleaned as well.
QString ProjectExplorerState::status() const {
    return readString({"status", "availability_status", "project_status", "project.status"})
        .value_or(m_project.status)
        .trimmed();
}

// The source is chosen first and formatted afterwards, so dates from either one appear in the same
// form.
QString ProjectExplorerState::handover() const {
    auto text = readString({"handover", "handoverDate", "handover_date", "project.handover"});
    return formatIsoDate(text ? text : m_project.handover);
}

QString ProjectExplorerState::ownership() const {
    return readString({"ownershipType", "ownership_type", "project.ownershipType"}).value_or(orEmpty(m_project.ownershipType));
}

QString ProjectExplorerState::description() const {
    return readString({"description", "project_description", "project.description"}).value_or(orEmpty(m_project.description));
}

QString ProjectExplorerState::district() const {
    return readString({"district.name", "districtName", "area_name", "project.district.name"})
        .value_or(orEmpty(m_project.districtName));
}

// Without an address it shows the district, which has its own fallback to the project record.
QString ProjectExplorerState::address() const {
    return readString({"location.address", "address", "project.location.address"}).value_or(district());
}

std::optional<projects::LatLng> ProjectExplorerState::latLng() const {
    const auto lat = readNum({"point.lat", "location.lat", "location.latitude", "latitude", "project.location.lat"});
    const auto lng = readNum({"point.lon", "point.lng", "location.lon", "location.lng", "location.longitude", "longitude",
                              "project.location.lng"});
    // A point is never put together from two sources. If the details give a latitude but no
    // longitude, that latitude is ignored and the record's location is used whole, which may
    // itself be missing.
    if (!lat || !lng) {
        return m_project.location;
    }
    return projects::LatLng{*lat, *lng};
}

QString ProjectExplorerState::developer() const {
    return readString({"developer.name", "developerName", "developer_name", "project.developer.name"})
        .value_or(orEmpty(m_project.developerName));
}

// This and the other getters below without a project fallback give an empty text when the details
// lack the value.
QString ProjectExplorerState::developerAbout() const {
    return orEmpty(readString({"developer.about", "project.developer.about"}));
}

QString ProjectExplorerState::developerPhone() const {
    return orEmpty(readString({"developer.phone", "developer.contact"}));
}

QString ProjectExplorerState::developerWebsite() const {
    return orEmpty(readString({"developer.website", "project.developer.website"}));
}

QString ProjectExplorerState::launchDate() const {
    return formatIsoDate(readString({"launchDate", "timeline.launchDate"}));
}

QString ProjectExplorerState::constructionStatus() const {
    return orEmpty(readString({"constructionStatus", "timeline.constructionStatus"}));
}

// Only names from the details are normalised; the record's list is returned as it stands.
QStringList ProjectExplorerState::amenities() const {
    const boost::json::array items = JsonX::list(m_detailsValue, {"amenities", "project.amenities"});
    return items.empty() ? m_project.amenities : normalizeAmenityNames(items);
}

QStringList ProjectExplorerState::images() const {
    QStringList out;
    for (const boost::json::value& item : JsonX::list(m_detailsValue, {"images", "all_images", "project.images", "gallery"})) {
        QString text;
        if (item.is_object()) {
            // An object without "url", or with a null one, leaves the text empty and is dropped
            // below. String values are read directly because serialize would put JSON quotes
            // around them.
            const boost::json::value* url = item.get_object().if_contains("url");
            text = url == nullptr || url->is_null() ? QString()
                   : url->is_string()               ? QString::fromUtf8(url->get_string().data(), qsizetype(url->get_string().size()))
                                                    : QString::fromStdString(boost::json::serialize(*url));
        } else if (item.is_string()) {
            text = QString::fromUtf8(item.get_string().data(), qsizetype(item.get_string().size()));
        } else if (!item.is_null()) {
            text = QString::fromStdString(boost::json::serialize(item));
        }
        text = text.trimmed();
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    // Decided after cleaning, so a list holding only nulls and blanks still gives way to the
    // record's images. The items {"url": " a.jpg "}, "b.jpg" and null give "a.jpg" and "b.jpg".
    return out.isEmpty() ? m_project.images.value_or(QStringList()) : out;
}

// Progress outside 0 to 1 is clamped, so the page never overshoots its place. At 0 it is invisible
// and 0.04 low; at 0.5 the opacity is 0.75 and the rise 0.04 × (1 − 0.875) = 0.005; at 1 it is
// opaque and in place.
PageMotion enterMotion(double t) {
    const double progress = std::clamp(t, 0.0, 1.0);
    return {QEasingCurve(QEasingCurve::OutQuad).valueForProgress(progress),
            kEnterRise * (1.0 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress))};
}

// Mirrors enterMotion: leaving at t matches entering at 1 − t, because the "in" curves are the
// "out" curves reversed. At 0.75 the opacity is 1 − 0.5625 = 0.4375, the same as entering at 0.25.
PageMotion leaveMotion(double t) {
    const double progress = std::clamp(t, 0.0, 1.0);
    return {1.0 - QEasingCurve(QEasingCurve::InQuad).valueForProgress(progress),
            kEnterRise * QEasingCurve(QEasingCurve::InCubic).valueForProgress(progress)};
}

QStringList normalizeAmenityNames(const boost::json::array& items) {
    QStringList out;
    for (const boost::json::value& item : items) {
        std::optional<QString> text;
        if (item.is_object()) {
            text = JsonX::str(item, {"name", "title", "label"});
        } else {
            // JsonX::str looks values up by key, so a bare item is wrapped in a one-key object and
            // goes through the same text conversion as a named one.
            text = JsonX::str(boost::json::value(boost::json::object{{"v", item}}), {"v"});
        }
        // Items without usable text are skipped; the rest keep their order, and repeated names
        // stay.
        if (text && !text->trimmed().isEmpty()) {
            out.append(text->trimmed());
        }
    }
    return out;
}

}  // namespace project_explorer_page
