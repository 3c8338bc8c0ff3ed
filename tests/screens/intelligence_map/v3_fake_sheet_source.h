// A scripted sheet source: every read waits until the test answers it; cancelling its token ends it with
// the cancellation at once. Answers resume the waiting code synchronously (no event loop needed).
#pragma once

#include "services/intelligence/intelligence_v3_sheet_source.h"

#include "support/intelligence_v3_fake_source.h"

namespace v3_fake {

// The request's arguments are kept beside the pending call, so a test can check which generation
// and page were asked for before it answers through call. id is the canonical id of the entity.
struct CategoryRead {
    IntelligenceV3Category category;
    std::optional<QString> generation;
    std::int64_t page = 0;
    QString id;
    std::shared_ptr<Call<IntelligenceV3Publication>> call;
};

// Gets and posts land in the same record: a get leaves body empty and a post has refresh false.
struct ModuleRead {
    QString path;
    boost::json::object body;
    bool refresh = false;
    std::shared_ptr<Call<V3Json>> call;
};

// A read makes a Call, gives it the token, starts the watch, records it in a public vector and
// returns a wait on its outcome. The vector and the waiting code share that outcome, so resolving
// categories.back().call->outcome lets the reader go on. The methods are plain functions rather
// than coroutines, so the record is there as soon as they return, awaited or not.
class FakeSheetSource final : public IntelligenceV3SheetSource {
public:
    QCoro::Task<IntelligenceV3Detail> detail(IntelligenceV3EntityPtr, std::shared_ptr<MapsV3CancelToken> cancel,
                                             bool refresh) override {
        auto call = std::make_shared<Call<IntelligenceV3Detail>>();
        call->token = std::move(cancel);
        // watch() takes no arguments, so the token must already be stored in the call.
        call->watch();
        details.push_back(call);
        // Pushed together with details, so detailRefresh[i] belongs to details[i].
        detailRefresh.push_back(refresh);
        return SharedOutcome<IntelligenceV3Detail>::wait(call->outcome);
    }
    QCoro::Task<IntelligenceV3Publication> category(IntelligenceV3EntityPtr entity, IntelligenceV3Category category,
                                                    std::shared_ptr<MapsV3CancelToken> cancel,
                                                    std::optional<QString> generation, std::int64_t page) override {
        auto call = std::make_shared<Call<IntelligenceV3Publication>>();
        call->token = std::move(cancel);
        call->watch();
        // entity is dereferenced here and must not be null. call is copied, not moved, because the
        // return below still needs it.
        categories.push_back({category, std::move(generation), page, v3CanonicalId(*entity), call});
        return SharedOutcome<IntelligenceV3Publication>::wait(call->outcome);
    }
    // Nothing waits here; ids are noted in call order and repeats are kept.
    void forgetEvidence(const IntelligenceV3Entity& entity) override { forgotten.append(v3CanonicalId(entity)); }
    QCoro::Task<std::optional<IntelligenceV3BuildingResearch>> research(IntelligenceV3EntityPtr,
                                                                        std::shared_ptr<MapsV3CancelToken> cancel,
                                                                        bool) override {
        auto call = std::make_shared<Call<std::optional<IntelligenceV3BuildingResearch>>>();
        call->token = std::move(cancel);
        call->watch();
        researches.push_back(call);
        return SharedOutcome<std::optional<IntelligenceV3BuildingResearch>>::wait(call->outcome);
    }
    QCoro::Task<V3Json> moduleGet(QString path, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh) override {
        return module(std::move(path), {}, std::move(cancel), refresh);
    }
    QCoro::Task<V3Json> modulePost(QString path, boost::json::object body,
                                   std::shared_ptr<MapsV3CancelToken> cancel) override {
        return module(std::move(path), std::move(body), std::move(cancel), false);
    }

    std::vector<std::shared_ptr<Call<IntelligenceV3Detail>>> details;
    std::vector<bool> detailRefresh;
    std::vector<CategoryRead> categories;
    std::vector<std::shared_ptr<Call<std::optional<IntelligenceV3BuildingResearch>>>> researches;
    std::vector<ModuleRead> modules;
    QStringList forgotten;

private:
    // The one path for moduleGet and modulePost, so modules holds both kinds in the order they
    // were asked.
    QCoro::Task<V3Json> module(QString path, boost::json::object body, std::shared_ptr<MapsV3CancelToken> cancel,
                               bool refresh) {
        auto call = std::make_shared<Call<V3Json>>();
        call->token = std::move(cancel);
        call->watch();
        modules.push_back({std::move(path), std::move(body), refresh, call});
        return SharedOutcome<V3Json>::wait(call->outcome);
    }
};

// The text must hold an object at its top level, since as_object() is taken without a check. The
// result is shared and const, the form a module answer has.
inline V3Json json(const char* text) {
    return std::make_shared<const boost::json::object>(json_read::parse(text).as_object());
}

}  // namespace v3_fake
