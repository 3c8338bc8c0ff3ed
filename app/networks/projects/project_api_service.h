// The project maps' client of the resource API: the projects in a map rectangle (read page by page by
// cursor up to a budget, parsed off the UI thread), one project's record, a project's units and the
// market areas. Every screen that needs one makes its own; nothing is cached between calls.
#pragma once

#include "models/projects/project_filters.h"
#include "models/projects/project_record.h"
#include "networks/maps/market_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>

class ResourceHttpClient;
class ResourceRepository;
struct ApiResourceDefinition;

namespace projects {

// A map rectangle: south-west and north-east corners, latitude and longitude in degrees.
struct MapBounds {
    LatLng southWest;
    LatLng northEast;
};

struct ProjectsInBoundsOptions {
    // Asked before each page and after each answer: true stops the reading (not an error).
    std::function<bool()> isCancelled;
    // The projects read so far (a new list each time) and whether the reading is done or full.
    std::function<void(const QList<Project>& projects, bool finished)> onPage;
    // Only the records this page added or replaced, in order (no copy of the whole collection).
    std::function<void(const QList<Project>& pageRecords, bool finished)> onPageRecords;
    // Projects without a location are dropped unless this is false.
    bool requireLocation = true;
};

class ApiService : public maps::MarketClient {
public:
    static constexpr char kProjectsPath[] = "/api/v1/launch-intelligence";
    static constexpr char kUnitsPath[] = "/api/v1/qova-inventory";
    static constexpr char kMarketAreasPath[] = "/api/v1/market-intelligence/areas";
    static constexpr int kFirstPageSize = 50;
    static constexpr int kLaterPageSize = 200;
    static constexpr int kMaxPages = 60;
    static constexpr int kUnitsLimit = 200;

    using ResourceLookup = std::function<const ApiResourceDefinition*(const QString& path)>;

    // Over a new client of the process-wide resource-API settings.
    ApiService();
    // Over `client`; `lookup` finds the registered resources (the built-in registry when empty).
    explicit ApiService(std::unique_ptr<ResourceHttpClient> client, ResourceLookup lookup = {});
    ~ApiService() override;
    ApiService(const ApiService&) = delete;
    ApiService& operator=(const ApiService&) = delete;

    // The distinct projects (by `Project::stableId`) that are not archived, in the order first read;
    // stops after `budget` projects (the page that crosses it counts in full), at 60 pages, at the last
    // page, or when cancelled. A record that cannot be read is skipped. Throws std::runtime_error when
    // the resource is not registered and the resource client's ApiException when a request fails.
    [[nodiscard]] QCoro::Task<QList<Project>> getProjectsInBounds(MapBounds bounds, ProjectFilters filters, int budget,
                                                                  QString search, ProjectsInBoundsOptions options = {});
    // The catalogue record with that id (callers pass `Project::stableId`).
    [[nodiscard]] QCoro::Task<boost::json::object> getProjectDetails(QString id);
    // The first page (at most 200 rows) of the project's units.
    [[nodiscard]] QCoro::Task<QList<boost::json::object>> getProjectUnits(QString projectExternalId);
    // Throws ApiException "Resource not registered: …" when the resource is not registered.
    [[nodiscard]] QCoro::Task<QList<MarketArea>> getMarketAreas();
    // The rows of a registered resource, listed without a query.
    [[nodiscard]] QCoro::Task<QList<boost::json::object>> getList(QString path);

    // One page's query: "bbox" (west,south,east,north), "limit", "offset" 0, the bounds of the filter
    // rounded to integers, its status and the trimmed search text.
    [[nodiscard]] static boost::json::object buildProjectsQuery(const MapBounds& bounds, const ProjectFilters& filters,
                                                                int limit, const QString& search);
    // The market questions (market_api_service.cpp).
    [[nodiscard]] QCoro::Task<maps::MarketBuildingPage> getMarketBuildings(QString area,
                                                                           std::optional<QString> cursor = {}) override;
    [[nodiscard]] QCoro::Task<boost::json::object> getMarketBuildingDetail(QString name) override;
    [[nodiscard]] QCoro::Task<boost::json::object> getMarketAreaDetail(QString area) override;

    // Each item read as a Project; unreadable items are left out.
    [[nodiscard]] static QList<Project> parseProjects(const QList<boost::json::object>& items);

private:
    // A registered resource's answer as one object (the market details).
    [[nodiscard]] QCoro::Task<boost::json::object> getRaw(QString path, boost::json::object query);
    [[nodiscard]] const ApiResourceDefinition* find(const QString& path) const;

    std::unique_ptr<ResourceHttpClient> m_client;
    std::unique_ptr<ResourceRepository> m_repository;
    ResourceLookup m_lookup;
};

}  // namespace projects
