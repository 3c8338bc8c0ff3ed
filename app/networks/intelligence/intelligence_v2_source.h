// The data source of the second-generation intelligence workspace (CurrentIntelligenceV2Source): one
// layer's catalogue paged 200 at a time (at most 50 pages a load) through the "/api/v1/" repository,
// each row made an entity and placed by the spatial index when it has no coordinates of its own, and the
// growing catalogue delivered as batches. An early batch shows the first page before the location
// reference (areas and launch projects) has arrived. An unfinished catalogue resumes at its cursor on the
// next load; a finished one starts again. Detail reads are in intelligence_v2_detail_source.h.
#pragma once

#include "models/intelligence/intelligence_v2_detail.h"
#include "models/intelligence/intelligence_v2_entity.h"
#include "models/intelligence/intelligence_v2_spatial_index.h"
#include "networks/intelligence/intelligence_map_repository.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

struct IntelligenceV2Batch {
    std::shared_ptr<const IntelligenceV2Entities> items = std::make_shared<const IntelligenceV2Entities>();
    std::optional<std::int64_t> total;
    bool complete = false;
    bool cached = false;
    QString source;
    std::optional<dart::DartDateTime> updatedAt;
    std::optional<QString> failure;
    std::optional<QString> locationNotice;
    bool locating = false;
};

namespace v2_source_texts {
inline constexpr char kSomeRecords[] = "Some records could not be loaded. Refresh to try again.";
inline constexpr char kSomeLocations[] = "Some map locations are unavailable. Records remain in the list.";
}  // namespace v2_source_texts

// Answers whether the listener still listens.
using V2BatchSink = std::function<bool(const IntelligenceV2Batch&)>;

class CurrentIntelligenceV2Source {
public:
    static constexpr int kPageSize = 200;
    static constexpr int kMaxPages = 50;

    // The repository of the signed-in user ("intelligence-v2:" + user id) when none is given.
    explicit CurrentIntelligenceV2Source(std::shared_ptr<IntelligenceMapRepository> repository = {});
    virtual ~CurrentIntelligenceV2Source();
    CurrentIntelligenceV2Source(const CurrentIntelligenceV2Source&) = delete;
    CurrentIntelligenceV2Source& operator=(const CurrentIntelligenceV2Source&) = delete;

    // Ends after the last batch, quietly when cancelled, or with the failure of a page.
    [[nodiscard]] virtual QCoro::Task<void> catalog(IntelligenceV2Layer layer,
                                                    std::shared_ptr<MapsV3CancelToken> cancel, bool refresh,
                                                    V2BatchSink sink);
    // One record's detail, dossier, market metrics and history (intelligence_v2_detail_source.cpp). Fails
    // only with IntelligenceV2Cancelled; every other failure ends in the result's message.
    [[nodiscard]] virtual QCoro::Task<IntelligenceV2Detail> detail(IntelligenceV2EntityPtr entity,
                                                                   std::shared_ptr<MapsV3CancelToken> cancel,
                                                                   bool refresh);
    // Forgets every layer's progress, the spatial index and its partial flag.
    virtual void clearCatalogProgress();

    [[nodiscard]] const std::shared_ptr<IntelligenceMapRepository>& repository() const;
    [[nodiscard]] std::shared_ptr<const IntelligenceV2SpatialIndex> index() const;

    // The endpoint of a layer's catalogue.
    [[nodiscard]] static const IntelligenceEndpoint& endpointOf(IntelligenceV2Layer layer);

    struct State;

private:
    std::shared_ptr<State> m_state;
};
