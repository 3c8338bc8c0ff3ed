// The live sheet source: every call goes to the market-intelligence client and its module client.
#include "services/intelligence/intelligence_v3_sheet_source.h"

namespace {

// Forwards the sheets' reads to one market-intelligence client: entity calls go to the client
// itself, module calls to the module client it hands out. Nothing is cached, changed or checked on
// the way. The two factories below choose the client and what must stay alive with it: `live`
// holds the client, `over` holds the workspace source it was taken from. Both deal with null
// first, because the forwarding calls use the pointer without a test.
class LiveSheetSource final : public IntelligenceV3SheetSource {
public:
    LiveSheetSource(CurrentIntelligenceV3Source* source, std::shared_ptr<void> keep)
        : m_source(source), m_keep(std::move(keep)) {}

    QCoro::Task<IntelligenceV3Detail> detail(IntelligenceV3EntityPtr entity, std::shared_ptr<MapsV3CancelToken> cancel,
                                             bool refresh) override {
        return m_source->detail(std::move(entity), std::move(cancel), refresh);
    }
    QCoro::Task<IntelligenceV3Publication> category(IntelligenceV3EntityPtr entity, IntelligenceV3Category category,
                                                    std::shared_ptr<MapsV3CancelToken> cancel,
                                                    std::optional<QString> generation, std::int64_t page) override {
        return m_source->category(std::move(entity), category, std::move(cancel), std::move(generation), page);
    }
    void forgetEvidence(const IntelligenceV3Entity& entity) override { m_source->forgetEvidence(entity); }
    QCoro::Task<std::optional<IntelligenceV3BuildingResearch>> research(IntelligenceV3EntityPtr entity,
                                                                        std::shared_ptr<MapsV3CancelToken> cancel,
                                                                        bool refresh) override {
        return m_source->research(std::move(entity), std::move(cancel), refresh);
    }
    QCoro::Task<V3Json> moduleGet(QString path, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh) override {
        return m_source->modules().get(std::move(path), std::move(cancel), {}, refresh);
    }
    QCoro::Task<V3Json> modulePost(QString path, boost::json::object body,
                                   std::shared_ptr<MapsV3CancelToken> cancel) override {
        return m_source->modules().post(std::move(path), std::move(body), std::move(cancel));
    }

private:
    // Owns nothing; it is valid for as long as m_keep holds the object behind it.
    CurrentIntelligenceV3Source* m_source;
    // Typed as void because the owner differs between the factories; it is held and not called.
    std::shared_ptr<void> m_keep;
};

}  // namespace

std::shared_ptr<IntelligenceV3SheetSource> IntelligenceV3SheetSource::live(
    std::shared_ptr<CurrentIntelligenceV3Source> source) {
    if (!source) {
        source = std::make_shared<CurrentIntelligenceV3Source>();
    }
    // Read before the move below, after which `source` is empty and could no longer give the
    // pointer.
    CurrentIntelligenceV3Source* raw = source.get();
    return std::make_shared<LiveSheetSource>(raw, std::move(source));
}

std::shared_ptr<IntelligenceV3SheetSource> IntelligenceV3SheetSource::over(
    std::shared_ptr<IntelligenceV3WorkspaceSource> workspace) {
    CurrentIntelligenceV3Source* current = workspace ? workspace->current() : nullptr;
    if (current == nullptr) {
        return live();
    }
    return std::make_shared<LiveSheetSource>(current, std::move(workspace));
}
