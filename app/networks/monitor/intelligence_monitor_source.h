// The market monitor's data source: each dataset (area market aggregates, published buildings, recorded
// transactions) read from its endpoint of the market-intelligence service 200 records a page by cursor,
// the rental heat map fetched alongside the areas (at most 5 s on the application clock) and joined to
// the area that exactly one rental row names, and every row made an IntelligenceV2Entity.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/intelligence/intelligence_map_repository.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

enum class MonitorDataset { areas, buildings, transactions };

inline constexpr MonitorDataset kMonitorDatasets[] = {MonitorDataset::areas, MonitorDataset::buildings,
                                                      MonitorDataset::transactions};

// "MonitorDataset.areas", "MonitorDataset.buildings", "MonitorDataset.transactions".
[[nodiscard]] QString monitorDatasetText(MonitorDataset dataset);
// The record layer of a dataset's entities.
[[nodiscard]] IntelligenceV2Layer monitorDatasetLayer(MonitorDataset dataset);

// One fetched page.
struct MonitorPage {
    IntelligenceV2Entities items;
    std::optional<QString> nextCursor;
    bool done = false;
    bool cached = false;
    QString source;
    std::optional<dart::DartDateTime> updatedAt;
    std::optional<std::int64_t> total;
};

namespace monitor_source_texts {
inline constexpr char kMarketSource[] = "Intelligence Map market aggregates";
}  // namespace monitor_source_texts

class IntelligenceMonitorSource {
public:
    static constexpr int kPageSize = 200;
    static constexpr std::chrono::milliseconds kRentalLimit{5'000};

    // The signed-in user's repository (token read now, cache scope "monitor-v2:" + user id) when none.
    explicit IntelligenceMonitorSource(std::shared_ptr<IntelligenceMapRepository> repository = {});
    virtual ~IntelligenceMonitorSource();
    IntelligenceMonitorSource(const IntelligenceMonitorSource&) = delete;
    IntelligenceMonitorSource& operator=(const IntelligenceMonitorSource&) = delete;

    // The first page (no cursor) or the page at `cursor`. Failures of the main request reach the caller
    // unchanged; a failed or late rental heat map only leaves the areas without rental figures.
    [[nodiscard]] virtual QCoro::Task<MonitorPage> fetch(MonitorDataset dataset,
                                                         std::shared_ptr<MapsV3CancelToken> cancel,
                                                         std::optional<QString> cursor, bool refresh);

    [[nodiscard]] const std::shared_ptr<IntelligenceMapRepository>& repository() const { return m_repository; }

    // The endpoint a dataset is read from.
    [[nodiscard]] static const IntelligenceEndpoint& endpointOf(MonitorDataset dataset);

private:
    std::shared_ptr<IntelligenceMapRepository> m_repository;
};

namespace monitor_source_rules {
// A page is done unless a non-empty cursor, an "isDone" of exactly false, or a true "hasMore"/"has_more"
// says otherwise; then done when "isDone" is true or the page holds fewer than 200 rows.
[[nodiscard]] bool pageDone(const IntelligencePageData& page);
// The areas' rows with the rental row of their area (only when exactly one matches) and the rental year.
[[nodiscard]] IntelligenceV2Entities areaEntities(const std::vector<boost::json::object>& rows,
                                                  const std::optional<IntelligencePageData>& rentals);
}  // namespace monitor_source_rules
