// The chat's maps mode: before a question goes to the AI back end it is matched against live project
// data and the market areas. The result is the "map_context" object sent with the question, the local
// blocks shown after the answer (live matches, a map, a market snapshot) and every available matching
// project, cheapest first.
#pragma once

#include "models/ai_chat/chat_blocks.h"
#include "models/projects/project_record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

namespace projects {
class ApiService;
}

namespace ai_chat {

struct MapsModeResult {
    // Divider, "Live matches", map, "Market snapshot": each only when it has content.
    QList<ChatBlock> blocks;
    // Every available matching project, by minimum price (unpriced last).
    QList<projects::Project> projects;
    // The "map_context" object: "source", "projects" (the top 10), "market_areas" (the first 8).
    boost::json::object context;
};

class MapsModeService {
public:
    static constexpr int kProjectBudget = 140;
    static constexpr int kTopProjects = 10;
    static constexpr int kContextAreas = 8;
    static constexpr int kSnapshotAreas = 6;
    static constexpr int kMapPins = 14;
    static constexpr double kMapZoom = 10.6;

    explicit MapsModeService(std::shared_ptr<projects::ApiService> api);

    // Never fails: a failed search counts as one that found nothing, failed market areas as none, and a
    // dead resource API gives no blocks, no projects and a context with two empty lists.
    [[nodiscard]] QCoro::Task<MapsModeResult> gather(QString question) const;

private:
    std::shared_ptr<projects::ApiService> m_api;
};

// The rules of the result, exposed for the tests.
namespace maps_mode {
// Dubai, then the United Arab Emirates with the question, then (for a question that is not blank) the
// United Arab Emirates without search text; the first attempt that finds a located project wins.
[[nodiscard]] QCoro::Task<QList<projects::Project>> searchProjects(std::shared_ptr<projects::ApiService> api,
                                                                   QString question);
// Empty, or free of every unavailable status ("sold", "closed", "fully booked", …) in any letter case.
[[nodiscard]] bool isAvailable(const projects::Project& project);
// None: "-"; from a million "2.45M"; from a thousand "850K"; below "999".
[[nodiscard]] QString shortMoney(std::optional<double> amount);
[[nodiscard]] ProjectCardData projectCard(const projects::Project& project);
// None when no project has a location.
[[nodiscard]] std::optional<MapBlockData> mapOf(const QList<projects::Project>& top);
[[nodiscard]] ChatChip marketChip(const projects::MarketArea& area);
[[nodiscard]] boost::json::object contextOf(const QList<projects::Project>& top,
                                            const QList<projects::MarketArea>& areas);
[[nodiscard]] MapsModeResult resultOf(const QList<projects::Project>& found, const QList<projects::MarketArea>& areas);
}  // namespace maps_mode

}  // namespace ai_chat
