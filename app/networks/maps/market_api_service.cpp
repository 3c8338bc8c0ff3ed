// The classic project client's market questions: buildings by cursor page, building and area dossiers.
#include "networks/projects/project_api_service.h"

#include "networks/resource_api/api_client.h"
#include "networks/resource_api/resource_registry.h"

#include <boost/json/value.hpp>

namespace projects {

// Reads one page. The registry is asked first, so an unregistered path fails before any request
// goes out. The rows become records in the answer's order, and fromParts gets the answer's meta
// along with them.
QCoro::Task<maps::MarketBuildingPage> ApiService::getMarketBuildings(QString area, std::optional<QString> cursor) {
    const ApiResourceDefinition* resource = find(QString::fromLatin1(kBuildingsPath));
    if (resource == nullptr) {
        throw ApiException(QStringLiteral("Market Buildings resource not registered"));
    }
    boost::json::object query;
    query["limit"] = kBuildingsPageSize;
    const QString trimmed = area.trimmed();
    if (!trimmed.isEmpty()) {
        query["area"] = trimmed.toStdString();
    }
    if (cursor && !cursor->isEmpty()) {
        query["cursor"] = cursor->toStdString();
    }
    QCoro::Task<ParsedListResponse> listing = m_repository->list(*resource, std::move(query));
    const ParsedListResponse answer = co_await std::move(listing);
    QList<maps::MarketBuilding> items;
    items.reserve(answer.items.size());
    for (const boost::json::object& item : answer.items) {
        items.append(maps::MarketBuilding::fromJson(item));
    }
    co_return maps::MarketBuildingPage::fromParts(std::move(items), answer.meta);
}

// Both dossiers come through here. The request runs as a list request, but the unparsed answer is
// read, because a dossier is one object and not rows.
QCoro::Task<boost::json::object> ApiService::getRaw(QString path, boost::json::object query) {
    const ApiResourceDefinition* resource = find(path);
    if (resource == nullptr) {
        throw ApiException(QStringLiteral("Resource not registered: ") + path);
    }
    QCoro::Task<ParsedListResponse> listing = m_repository->list(*resource, std::move(query));
    const ParsedListResponse answer = co_await std::move(listing);
    if (const boost::json::object* object = answer.raw.if_object()) {
        const boost::json::value* data = object->if_contains("data");
        // {"data":{"a":1}} gives {"a":1}; when "data" is a list, text or null, the whole object is
        // returned with "data" still in it.
        co_return data != nullptr && data->is_object() ? data->get_object() : *object;
    }
    if (const boost::json::array* list = answer.raw.if_array()) {
        // Elements before the first object are passed over: [null,{"a":1}] gives {"a":1}.
        for (const boost::json::value& element : *list) {
            if (element.is_object()) {
                co_return element.get_object();
            }
        }
    }
    // Reached for a list without objects and for a bare value; callers cannot tell this from an
    // empty dossier.
    co_return boost::json::object{};
}

QCoro::Task<boost::json::object> ApiService::getMarketBuildingDetail(QString name) {
    boost::json::object query;
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) {
        query["name"] = trimmed.toStdString();
    }
    QCoro::Task<boost::json::object> reading = getRaw(QString::fromLatin1(kBuildingDetailPath), std::move(query));
    co_return co_await std::move(reading);
}

QCoro::Task<boost::json::object> ApiService::getMarketAreaDetail(QString area) {
    boost::json::object query;
    // Set even for an empty area, where the building question leaves its blank name out.
    query["area"] = area.toStdString();
    QCoro::Task<boost::json::object> reading = getRaw(QString::fromLatin1(kAreaDetailPath), std::move(query));
    co_return co_await std::move(reading);
}

}  // namespace projects
