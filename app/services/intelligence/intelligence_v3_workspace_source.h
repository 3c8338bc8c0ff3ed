// What the intelligence workspace and its map insights read of the market-intelligence client: the
// catalogue streams, the directory searches, a category publication, the module API's comparison, the
// evidence cache and the daily area activity. The live form wraps CurrentIntelligenceV3Source; tests give
// a scripted one.
#pragma once

#include "networks/intelligence/intelligence_v3_source.h"

#include <memory>

class IntelligenceV3WorkspaceSource {
public:
    virtual ~IntelligenceV3WorkspaceSource() = default;

    [[nodiscard]] virtual QCoro::Task<void> catalog(IntelligenceV3Layer layer, std::shared_ptr<MapsV3CancelToken> cancel,
                                                    bool refresh, V3BatchSink sink) = 0;
    [[nodiscard]] virtual QCoro::Task<void> mapCatalog(IntelligenceV3Layer layer,
                                                       std::shared_ptr<MapsV3CancelToken> cancel, bool refresh,
                                                       V3BatchSink sink) = 0;
    virtual void clearCatalogProgress() = 0;
    [[nodiscard]] virtual QCoro::Task<void> directory(QString query, std::shared_ptr<MapsV3CancelToken> cancel,
                                                      V3ListSink sink) = 0;
    [[nodiscard]] virtual QCoro::Task<void> projectDirectory(QString query, std::shared_ptr<MapsV3CancelToken> cancel,
                                                             V3ListSink sink) = 0;

    [[nodiscard]] virtual QCoro::Task<IntelligenceV3Publication> category(IntelligenceV3EntityPtr entity,
                                                                          IntelligenceV3Category category,
                                                                          std::shared_ptr<MapsV3CancelToken> cancel) = 0;
    // POST "/compare" of the module API with a checked selection body.
    [[nodiscard]] virtual QCoro::Task<V3Json> compare(boost::json::object body,
                                                      std::shared_ptr<MapsV3CancelToken> cancel) = 0;
    virtual void seedEvidence(const IntelligenceV3Entity& entity, const boost::json::object& answer) = 0;
    virtual void forgetEvidence(const IntelligenceV3Entity& entity) = 0;
    [[nodiscard]] virtual QCoro::Task<V3Json> areaActivity(QString date, std::shared_ptr<MapsV3CancelToken> cancel,
                                                           bool refresh) = 0;

    // The live client behind this source, for the sheets that read more of it; none for a scripted one.
    [[nodiscard]] virtual CurrentIntelligenceV3Source* current() { return nullptr; }

    // The live form over `source` (a new client when none).
    [[nodiscard]] static std::shared_ptr<IntelligenceV3WorkspaceSource> live(
        std::shared_ptr<CurrentIntelligenceV3Source> source = {});
};
