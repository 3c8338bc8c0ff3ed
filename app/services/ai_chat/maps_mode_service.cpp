// Gathering the maps mode's live project context.
#include "services/ai_chat/maps_mode_service.h"

#include "models/ai_chat/chat_json_values.h"
#include "models/projects/project_filters.h"
#include "networks/projects/project_api_service.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>

namespace ai_chat {

namespace {

using projects::MarketArea;
using projects::Project;

// Finds projects for a question and loads market areas at the same time, then turns both into
// display blocks, a sorted project list and a JSON context. MapsModeService::gather drives this:
// searchProjects widens its search step by step through attempt, and resultOf filters, sorts and
// cuts what was found before building the blocks and the context. The two loading helpers log a
// standard exception and return an empty list, so one failed source does not cost the other's
// results. The rules in maps_mode hold no state and work on their arguments alone.
const projects::MapBounds kDubaiBounds{{24.8, 54.8}, {25.55, 55.9}};
// Corners are latitude, then longitude. This box encloses the Dubai one completely, so widening
// the search does not exclude an area already covered.
const projects::MapBounds kEmiratesBounds{{22.5, 51.5}, {26.8, 56.8}};
// Sorting value for a project without a minimum price, far above real prices so that it lands
// last. It is used in the comparison only and does not reach a card or the context.
constexpr double kUnpricedRank = 1e18;

boost::json::value optionalText(const std::optional<QString>& text) {
    return text ? boost::json::value(text->toStdString()) : boost::json::value(nullptr);
}

boost::json::value optionalNumber(std::optional<double> number) {
    return number ? boost::json::value(*number) : boost::json::value(nullptr);
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references to a caller's temporaries could dangle after the first wait.
QCoro::Task<QList<Project>> attempt(std::shared_ptr<projects::ApiService> api, projects::MapBounds bounds,
                                    QString search) {
    QList<Project> located;
    try {
        const projects::ProjectFilters noFilters;
        // The budget limits what is requested, before projects without a location are dropped
        // below. Of 140 found with 20 unlocated, 120 are returned.
        QCoro::Task<QList<Project>> reading =
            api->getProjectsInBounds(bounds, noFilters, MapsModeService::kProjectBudget, search);
        const QList<Project> found = co_await std::move(reading);
        for (const Project& project : found) {
            if (project.location) {
                located.append(project);
            }
        }
    } catch (const std::exception& error) {
        qWarning("zelto.ai_chat: a maps-mode project search failed: %s", error.what());
    }
    co_return located;
}

QCoro::Task<QList<MarketArea>> loadMarketAreas(std::shared_ptr<projects::ApiService> api) {
    try {
        QCoro::Task<QList<MarketArea>> reading = api->getMarketAreas();
        // The await has to stay inside the try: an error raised while waiting surfaces at this
        // point, not where the task was created.
        co_return co_await std::move(reading);
    } catch (const std::exception& error) {
        qWarning("zelto.ai_chat: the market areas could not be loaded: %s", error.what());
    }
    co_return QList<MarketArea>{};
}

}  // namespace

MapsModeService::MapsModeService(std::shared_ptr<projects::ApiService> api) : m_api(std::move(api)) {}

// m_api is read only before the first wait, and the helpers hold shared pointers of their own, so
// the API object stays alive while the requests run.
QCoro::Task<MapsModeResult> MapsModeService::gather(QString question) const {
    // Both start at once (tasks run until their first wait); then both are awaited.
    QCoro::Task<QList<Project>> search = maps_mode::searchProjects(m_api, question);
    QCoro::Task<QList<MarketArea>> marketAreas = loadMarketAreas(m_api);
    const QList<Project> found = co_await std::move(search);
    const QList<MarketArea> areas = co_await std::move(marketAreas);
    co_return maps_mode::resultOf(found, areas);
}

namespace maps_mode {

// The attempts run one after another, since each is needed only if the previous one found nothing.
// A failed attempt also returns an empty list and so leads on to the wider one. Availability plays
// no part yet; resultOf checks it later.
QCoro::Task<QList<Project>> searchProjects(std::shared_ptr<projects::ApiService> api, QString question) {
    QCoro::Task<QList<Project>> inDubai = attempt(api, kDubaiBounds, question);
    QList<Project> found = co_await std::move(inDubai);
    if (!found.isEmpty()) {
        co_return found;
    }
    QCoro::Task<QList<Project>> inEmirates = attempt(api, kEmiratesBounds, question);
    found = co_await std::move(inEmirates);
    // With a blank question the attempt just made already had no search words, so a third one
    // would only repeat it.
    if (!found.isEmpty() || question.trimmed().isEmpty()) {
        co_return found;
    }
    QCoro::Task<QList<Project>> anything = attempt(api, kEmiratesBounds, QString());
    co_return co_await std::move(anything);
}

// Matches parts of the status, not the whole: "Fully Booked - Phase 1" is lowered and contains
// "fully booked", so it is unavailable. Entries must be lower case, and a short new word would
// also match inside longer ones.
bool isAvailable(const Project& project) {
    static const std::array<QString, 12> unavailable{
        QStringLiteral("sold"),         QStringLiteral("soldout"),      QStringLiteral("sold out"),
        QStringLiteral("out of stock"), QStringLiteral("out-of-stock"), QStringLiteral("unavailable"),
        QStringLiteral("closed"),       QStringLiteral("inactive"),     QStringLiteral("archived"),
        QStringLiteral("discontinued"), QStringLiteral("fully booked"), QStringLiteral("not available")};
    const QString status = project.status.toLower();
    return std::none_of(unavailable.begin(), unavailable.end(),
                        [&status](const QString& word) { return status.contains(word); });
}

QString shortMoney(std::optional<double> amount) {
    if (!amount) {
        return QStringLiteral("-");
    }
    // The larger limit is tested first, because a million also passes the test for a thousand.
    if (*amount >= 1'000'000) {
        return QString::number(*amount / 1'000'000, 'f', 2) + u'M';
    }
    if (*amount >= 1'000) {
        return QString::number(*amount / 1'000, 'f', 0) + u'K';
    }
    return QString::number(*amount, 'f', 0);
}

ProjectCardData projectCard(const Project& project) {
    ProjectCardData card;
    // The same stable key goes into a pin's projectId, which lets a card be matched with its pin.
    card.id = project.stableId();
    card.name = project.name;
    card.status = project.status;
    card.developerName = project.developerName;
    card.district = project.districtName;
    card.minPrice = project.minPrice;
    card.maxPrice = project.maxPrice;
    card.minArea = project.minArea;
    card.maxArea = project.maxArea;
    card.handover = project.handover;
    return card;
}

std::optional<MapBlockData> mapOf(const QList<Project>& top) {
    MapBlockData map;
    bool centred = false;
    for (const Project& project : top) {
        if (!project.location) {
            continue;
        }
        // The first located project sets the centre. resultOf passes the list sorted by price, so
        // the map opens on the cheapest one with a location.
        if (!centred) {
            map.lat = project.location->latitude;
            map.lng = project.location->longitude;
            map.zoom = MapsModeService::kMapZoom;
            centred = true;
        }
        // resultOf passes at most 10 projects, below this limit of 14; it takes effect for longer
        // lists from other callers.
        if (map.pins.size() >= MapsModeService::kMapPins) {
            break;
        }
        MapPin pin;
        // By the stable key, so that projects with text ids keep pins of their own.
        pin.id = QStringLiteral("p_") + project.stableId();
        pin.lat = project.location->latitude;
        pin.lng = project.location->longitude;
        pin.title = project.name;
        // District "Marina" with a minimum price of 850000 reads "Marina · 850K+".
        pin.subtitle = project.districtName.value_or(QStringLiteral("-")) + QStringLiteral(" · ") +
                       shortMoney(project.minPrice) + u'+';
        pin.projectId = project.stableId();
        map.pins.append(std::move(pin));
    }
    if (!centred) {
        return std::nullopt;
    }
    return map;
}

ChatChip marketChip(const MarketArea& area) {
    QStringList parts;
    if (area.avgPrice) {
        parts.append(shortMoney(area.avgPrice) + QStringLiteral(" avg"));
    }
    if (area.rentalYield) {
        parts.append(QString::number(*area.rentalYield, 'f', 1) + QStringLiteral("% yield"));
    }
    if (area.priceChangePct) {
        // Only the plus needs adding, zero included; a negative number brings its own minus.
        parts.append((*area.priceChangePct >= 0 ? QStringLiteral("+") : QString()) +
                     QString::number(*area.priceChangePct, 'f', 1) + QStringLiteral("% YoY"));
    }
    return ChatChip{area.area, area.area, parts.join(QStringLiteral(" · "))};
}

// Projects are taken as passed, so the caller must cut the list first, while the areas are cut
// here. Absent optional values become null instead of being omitted, which gives all rows of a
// kind the same keys.
boost::json::object contextOf(const QList<Project>& top, const QList<MarketArea>& areas) {
    boost::json::array projectRows;
    for (const Project& project : top) {
        boost::json::array unitTypes;
        for (const QString& type : project.unitTypes) {
            unitTypes.emplace_back(type.toStdString());
        }
        boost::json::object row;
        chat_json::putKey(row, "id", project.stableId());
        row["name"] = project.name.toStdString();
        row["developer"] = optionalText(project.developerName);
        row["district"] = optionalText(project.districtName);
        row["status"] = project.status.toStdString();
        row["minPrice"] = optionalNumber(project.minPrice);
        row["maxPrice"] = optionalNumber(project.maxPrice);
        row["minArea"] = optionalNumber(project.minArea);
        row["maxArea"] = optionalNumber(project.maxArea);
        row["unitTypes"] = std::move(unitTypes);
        row["handover"] = optionalText(project.handover);
        projectRows.emplace_back(std::move(row));
    }
    boost::json::array areaRows;
    // std::min needs both arguments in one type, hence the explicit qsizetype. Twelve areas give 8
    // rows, three give 3.
    for (qsizetype i = 0; i < std::min<qsizetype>(areas.size(), MapsModeService::kContextAreas); ++i) {
        const MarketArea& area = areas[i];
        boost::json::object row;
        row["area"] = area.area.toStdString();
        row["avgPrice"] = optionalNumber(area.avgPrice);
        row["avgPricePerSqft"] = optionalNumber(area.avgPricePerSqft);
        row["rentalYield"] = optionalNumber(area.rentalYield);
        row["priceChangePct"] = optionalNumber(area.priceChangePct);
        row["transactions"] = area.transactions ? boost::json::value(*area.transactions) : boost::json::value(nullptr);
        areaRows.emplace_back(std::move(row));
    }
    boost::json::object context;
    context["source"] = "zelto_maps_live";
    context["projects"] = std::move(projectRows);
    context["market_areas"] = std::move(areaRows);
    return context;
}

MapsModeResult resultOf(const QList<Project>& found, const QList<MarketArea>& areas) {
    MapsModeResult result;
    for (const Project& project : found) {
        // Filtering comes before the cut, so an unavailable project cannot take one of the ten
        // places.
        if (isAvailable(project)) {
            result.projects.append(project);
        }
    }
    // Stability keeps the search order among equal prices and among unpriced projects, which all
    // share one rank. Prices 2.0M, none, 1.2M become 1.2M, 2.0M, none.
    std::stable_sort(result.projects.begin(), result.projects.end(), [](const Project& a, const Project& b) {
        return a.minPrice.value_or(kUnpricedRank) < b.minPrice.value_or(kUnpricedRank);
    });
    // Cards, map and context share this cut list; result.projects keeps the full one. A list
    // shorter than ten is taken whole.
    const QList<Project> top = result.projects.mid(0, MapsModeService::kTopProjects);
    if (!top.isEmpty()) {
        ChatBlock divider;
        divider.type = QStringLiteral("divider");
        result.blocks.append(divider);
        ChatBlock list;
        list.type = QStringLiteral("project_list");
        list.title = QStringLiteral("Live matches");
        for (const Project& project : top) {
            list.projects.append(projectCard(project));
        }
        result.blocks.append(list);
        if (std::optional<MapBlockData> map = mapOf(top)) {
            ChatBlock mapBlock;
            mapBlock.type = QStringLiteral("map");
            mapBlock.map = std::move(map);
            result.blocks.append(mapBlock);
        }
    }
    if (!areas.isEmpty()) {
        ChatBlock snapshot;
        snapshot.type = QStringLiteral("analytics");
        snapshot.title = QStringLiteral("Market snapshot");
        // The chips show the first 6 areas, while the context below takes up to 8 from the same
        // list.
        for (qsizetype i = 0; i < std::min<qsizetype>(areas.size(), MapsModeService::kSnapshotAreas); ++i) {
            snapshot.items.append(marketChip(areas[i]));
        }
        result.blocks.append(snapshot);
    }
    result.context = contextOf(top, areas);
    return result;
}

}  // namespace maps_mode

}  // namespace ai_chat
