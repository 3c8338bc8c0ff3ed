// The live workspace source: every call goes to the market-intelligence client.
#include "services/intelligence/intelligence_v3_workspace_source.h"

namespace {

class LiveWorkspaceSource final : public IntelligenceV3WorkspaceSource {
public:
    // The pointer must not be null, since the calls below dereference it without a check; live()
    // guarantees that.
    explicit LiveWorkspaceSource(std::shared_ptr<CurrentIntelligenceV3Source> source) : m_source(std::move(source)) {}

    QCoro::Task<void> catalog(IntelligenceV3Layer layer, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh,
                              V3BatchSink sink) override {
        return m_source->catalog(layer, std::move(cancel), refresh, std::move(sink));
    }
    QCoro::Task<void> mapCatalog(IntelligenceV3Layer layer, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh,
                                 V3BatchSink sink) override {
        return m_source->mapCatalog(layer, std::move(cancel), refresh, std::move(sink));
    }
    void clearCatalogProgress() override { m_source->clearCatalogProgress(); }
    QCoro::Task<void> directory(QString query, std::shared_ptr<MapsV3CancelToken> cancel, V3ListSink sink) override {
        return m_source->directory(std::move(query), std::move(cancel), std::move(sink));
    }
    QCoro::Task<void> projectDirectory(QString query, std::shared_ptr<MapsV3CancelToken> cancel,
                                       V3ListSink sink) override {
        return m_source->projectDirectory(std::move(query), std::move(cancel), std::move(sink));
    }
    QCoro::Task<IntelligenceV3Publication> category(IntelligenceV3EntityPtr entity, IntelligenceV3Category category,
                                                    std::shared_ptr<MapsV3CancelToken> cancel) override {
        return m_source->category(std::move(entity), category, std::move(cancel));
    }
    QCoro::Task<V3Json> compare(boost::json::object body, std::shared_ptr<MapsV3CancelToken> cancel) override {
        // The comparison is the one call that goes through the client's module API, with the path
        // given here.
        return m_source->modules().post(QStringLiteral("/compare"), std::move(body), std::move(cancel));
    }
    void seedEvidence(const IntelligenceV3Entity& entity, const boost::json::object& answer) override {
        m_source->seedEvidence(entity, answer);
    }
    void forgetEvidence(const IntelligenceV3Entity& entity) override { m_source->forgetEvidence(entity); }
    QCoro::Task<V3Json> areaActivity(QString date, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh) override {
        return m_source->areaActivity(std::move(date), std::move(cancel), refresh);
    }
    // The returned pointer is borrowed: it stays valid while this source or another owner holds
    // the client.
    CurrentIntelligenceV3Source* current() override { return m_source.get(); }

private:
    std::shared_ptr<CurrentIntelligenceV3Source> m_source;
};

}  // namespace

std::shared_ptr<IntelligenceV3WorkspaceSource> IntelligenceV3WorkspaceSource::live(
    std::shared_ptr<CurrentIntelligenceV3Source> source) {
    // The null test runs before the move, so a given client is taken over and an empty argument,
    // the default, gets a new one.
    return std::make_shared<LiveWorkspaceSource>(source ? std::move(source)
                                                        : std::make_shared<CurrentIntelligenceV3Source>());
}
