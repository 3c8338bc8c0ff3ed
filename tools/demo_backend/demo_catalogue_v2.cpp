// The demo back end's whole launch catalogue as the second-generation map reads it: "/api/v1/launch-
// intelligence" with "limit" 2000 (and no map rectangle) answers {"data": [...], "pagination": {...}} over
// the 6,000 projects, three pages behind an opaque cursor. The first project of the second page repeats
// the id of the first page's first project, some projects have no readable location, one has the sync
// status "Archived". ZELTO_DEMO_CATALOGUE_SIZE (up to 60,000) serves that many items instead, the
// projects again under new ids, for the benchmarks. Brochure links point at the stand-in's own project
// files ("<origin>/demo-files/projects/<key>/brochure.pdf"), so the map's brochure downloads.
#include "demo_project_resources.h"

#include "http_stub/backend_json.h"

#include <QString>
#include <QtGlobal>

#include <boost/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>

namespace demo_project_resources {

namespace {

constexpr std::size_t kRepeatedIdAt = 2000;
constexpr std::size_t kArchivedAt = 7;
constexpr std::size_t kMaxCatalogueSize = 60'000;
constexpr std::string_view kOutsideBrochureHost = "https://brochures.zelto.example/";

std::size_t catalogueSize() {
    static const std::size_t size = [] {
        bool ok = false;
        const qulonglong wanted = qEnvironmentVariable("ZELTO_DEMO_CATALOGUE_SIZE").toULongLong(&ok);
        return ok && wanted > 0 ? std::min<std::size_t>(kMaxCatalogueSize, wanted) : projects().size();
    }();
    return size;
}

// The item at `position` of the catalogue: the projects in order, then again under new ids, their
// brochures served from `origin`.
boost::json::object catalogueItem(std::size_t position, const std::string& origin) {
    const std::vector<DemoProject>& all = projects();
    const DemoProject& project = all[position % all.size()];
    boost::json::object item = project.record;
    for (auto& field : item) {
        if (field.value().is_string() && field.value().get_string().starts_with(kOutsideBrochureHost)) {
            field.value() = origin + "/demo-files/projects/" + project.key + "/brochure.pdf";
        }
    }
    if (const std::size_t round = position / all.size(); round > 0) {
        const std::string suffix = "-r" + std::to_string(round);
        for (const char* key : {"project_id", "id"}) {
            if (boost::json::value* id = item.if_contains(key)) {
                const std::string text = id->is_string() ? std::string(id->get_string()) : boost::json::serialize(*id);
                *id = text + suffix;
            }
        }
    }
    if (position == kRepeatedIdAt) {
        const boost::json::object& first = all.front().record;
        for (const char* key : {"project_id", "id"}) {
            item.erase(key);
            if (const boost::json::value* id = first.if_contains(key)) {
                item[key] = *id;
            }
        }
    }
    if (position == kArchivedAt) {
        item["syncStatus"] = "Archived";
    }
    return item;
}

}  // namespace

bool isWholeCatalogueRequest(const RecordedRequest& request) {
    return request.queryItem(u"bbox").isEmpty() && request.queryItem(u"limit").trimmed() == QStringLiteral("2000");
}

ScriptedResponse wholeCataloguePage(const RecordedRequest& request) {
    constexpr std::size_t kPageSize = 2000;
    const std::size_t size = catalogueSize();
    const QString cursor = request.queryItem(u"cursor");
    const std::size_t start =
        cursor.startsWith(QStringLiteral("page-")) ? std::min<std::size_t>(size, cursor.mid(5).toULongLong()) : 0;
    const std::size_t end = std::min(size, start + kPageSize);
    const std::string origin = "http://" + request.header("host").toStdString();
    boost::json::array data;
    data.reserve(end - start);
    for (std::size_t position = start; position < end; ++position) {
        data.push_back(catalogueItem(position, origin));
    }
    const bool done = end >= size;
    boost::json::object pagination{{"total", size},
                                   {"limit", kPageSize},
                                   {"isDone", done},
                                   {"nextCursor", done ? boost::json::value(nullptr) : boost::json::value("page-" + std::to_string(end))}};
    return ScriptedResponse::json(
        200, backend_json::write(boost::json::object{{"data", std::move(data)}, {"pagination", std::move(pagination)}}));
}

}  // namespace demo_project_resources
