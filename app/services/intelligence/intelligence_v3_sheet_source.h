// What the intelligence workspace's sheets read: an entity's detail, a category's publication page by
// page, a building's research, and the module API's reads and checks. The live form wraps the
// market-intelligence client and its module client; tests give a scripted one. A host that embeds a
// sheet (the opportunity feed) hands its own.
#pragma once

#include "networks/intelligence/intelligence_v3_source.h"
#include "services/intelligence/intelligence_v3_workspace_source.h"

#include <memory>

class IntelligenceV3SheetSource {
public:
    virtual ~IntelligenceV3SheetSource() = default;

    [[nodiscard]] virtual QCoro::Task<IntelligenceV3Detail> detail(IntelligenceV3EntityPtr entity,
                                                                   std::shared_ptr<MapsV3CancelToken> cancel,
                                                                   bool refresh) = 0;
    // An error status of the service comes back as a publication carrying it.
    [[nodiscard]] virtual QCoro::Task<IntelligenceV3Publication> category(IntelligenceV3EntityPtr entity,
                                                                          IntelligenceV3Category category,
                                                                          std::shared_ptr<MapsV3CancelToken> cancel,
                                                                          std::optional<QString> generation,
                                                                          std::int64_t page) = 0;
    virtual void forgetEvidence(const IntelligenceV3Entity& entity) = 0;
    // None when the service has no available research for the building.
    [[nodiscard]] virtual QCoro::Task<std::optional<IntelligenceV3BuildingResearch>> research(
        IntelligenceV3EntityPtr entity, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh) = 0;
    [[nodiscard]] virtual QCoro::Task<V3Json> moduleGet(QString path, std::shared_ptr<MapsV3CancelToken> cancel,
                                                        bool refresh) = 0;
    [[nodiscard]] virtual QCoro::Task<V3Json> modulePost(QString path, boost::json::object body,
                                                         std::shared_ptr<MapsV3CancelToken> cancel) = 0;

    // The live form over `source` (a new client when none).
    [[nodiscard]] static std::shared_ptr<IntelligenceV3SheetSource> live(
        std::shared_ptr<CurrentIntelligenceV3Source> source = {});
    // The live form over the client behind a workspace's source (kept alive with it); a new client when
    // that source has none.
    [[nodiscard]] static std::shared_ptr<IntelligenceV3SheetSource> over(
        std::shared_ptr<IntelligenceV3WorkspaceSource> workspace);
};
