// The second-generation catalogue source: resumable paging, the early batch and the location reference.
#include "networks/intelligence/intelligence_v2_source.h"

#include "networks/single_flight.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/worker_task.h"

#include <QSet>

#include <map>

namespace {

// Kept in State::progress between calls, so a walk that stopped midway goes on with the records it
// had. An empty cursor means either that no page has been taken in yet or that the last one has;
// catalog() starts afresh in both cases.
struct V2CatalogProgress {
    IntelligenceV2EntityList records;
    QSet<QString> seenCursors;
    std::optional<QString> cursor;
    std::optional<std::int64_t> total;
};

// With no index set this reads as partial, so a reference that could not be had leads to the
// location notice.
struct V2LocationReference {
    std::shared_ptr<const IntelligenceV2SpatialIndex> index;
    bool partial = true;
};

struct V2ReferenceRows {
    std::vector<boost::json::object> rows;
    bool partial = false;
};

}  // namespace

// The coroutines hold this by shared pointer rather than through the source object, so a read
// still in flight keeps its state alive if the source is destroyed.
struct CurrentIntelligenceV2Source::State {
    std::shared_ptr<IntelligenceMapRepository> repository;
    std::map<IntelligenceV2Layer, std::shared_ptr<V2CatalogProgress>> progress;
    std::shared_ptr<const IntelligenceV2SpatialIndex> index;
    bool indexPartial = false;
    // Goes up with each clearCatalogProgress(), which lets an index build notice that a clear
    // happened while it was running.
    quint64 clears = 0;
};

namespace {

boost::json::object v2PageQuery(const std::optional<QString>& cursor) {
    boost::json::object query;
    query.emplace("limit", CurrentIntelligenceV2Source::kPageSize);
    if (cursor) {
        query.emplace("cursor", cursor->toStdString());
    }
    return query;
}

// Follows the cursors to the end and keeps the rows read so far when it has to stop; partial then
// tells the caller that the list is cut short. The arguments are taken by value because a
// coroutine's reference parameters could dangle after its first suspension.
QCoro::Task<V2ReferenceRows> v2ReadReference(std::shared_ptr<IntelligenceMapRepository> repository,
                                             IntelligenceEndpoint endpoint,
                                             std::shared_ptr<MapsV3CancelToken> token, bool refresh) {
    V2ReferenceRows out;
    std::optional<QString> cursor;
    QSet<QString> seen;
    for (int page = 0; page < CurrentIntelligenceV2Source::kMaxPages; ++page) {
        if (token->isCancelled()) {
            out.partial = true;
            co_return out;
        }
        IntelligencePageData data = co_await repository->get(endpoint, v2PageQuery(cursor), token, refresh);
        if (token->isCancelled()) {
            out.partial = true;
            co_return out;
        }
        for (boost::json::object& item : data.items) {
            out.rows.push_back(std::move(item));
        }
        if (!data.isDone && data.nextCursor && !data.nextCursor->isEmpty()) {
            // A cursor that comes round again would loop until the page limit. With next cursors
            // A, B, A the third page stops the read, its rows included.
            if (seen.contains(*data.nextCursor)) {
                out.partial = true;
                co_return out;
            }
            seen.insert(*data.nextCursor);
            cursor = data.nextCursor;
            continue;
        }
        co_return out;
    }
    // Reached when kMaxPages pages were read and the last one still named a further cursor.
    out.partial = true;
    co_return out;
}

// A failure becomes an empty, partial list, so the index can still be built from the projects
// alone. A failed projects read, by contrast, yields no index at all.
QCoro::Task<V2ReferenceRows> v2ReadAreas(std::shared_ptr<IntelligenceMapRepository> repository,
                                         std::shared_ptr<MapsV3CancelToken> token, bool refresh) {
    try {
        co_return co_await v2ReadReference(repository, intelligence_endpoints::areas(), token, refresh);
    } catch (...) {
        co_return V2ReferenceRows{{}, true};
    }
}

QCoro::Task<V2LocationReference> v2LocationReferenceRead(
    std::shared_ptr<CurrentIntelligenceV2Source::State> state, std::shared_ptr<MapsV3CancelToken> token,
    bool refresh) {
    if (state->index && !refresh) {
        co_return V2LocationReference{state->index, state->indexPartial};
    }
    // Taken before the first suspension; a later reading could already include a clear made during
    // the reads.
    const quint64 clears = state->clears;
    auto areas = std::make_shared<SharedOutcome<V2ReferenceRows>>();
    // Started before the projects are awaited, so the two reads overlap.
    SharedOutcome<V2ReferenceRows>::settleFrom(areas, v2ReadAreas(state->repository, token, refresh));
    V2ReferenceRows projects;
    // A flag carries the failure out because co_await is not allowed inside a catch handler.
    bool projectsFailed = false;
    try {
        projects = co_await v2ReadReference(
            state->repository, intelligence_endpoints::publishedLaunchProjects(), token, refresh);
    } catch (...) {
        projectsFailed = true;
    }
    if (projectsFailed) {
        // The index held before stays in place.
        co_await SharedOutcome<V2ReferenceRows>::wait(areas);
        co_return V2LocationReference{{}, true};
    }
    V2ReferenceRows areaRows = co_await SharedOutcome<V2ReferenceRows>::wait(areas);
    // Cancelled reads return normally with the rows they had, so without this check a truncated
    // index could be stored for later calls.
    if (token->isCancelled()) {
        co_return V2LocationReference{{}, true};
    }
    const bool partial = areaRows.partial || projects.partial;
    // The closure owns both row lists while the worker runs; it is mutable so that the project
    // rows can be moved on into the index.
    auto build = [areaRows = std::move(areaRows.rows), projectRows = std::move(projects.rows)]() mutable {
        return std::make_shared<const IntelligenceV2SpatialIndex>(areaRows, std::move(projectRows));
    };
    std::shared_ptr<const IntelligenceV2SpatialIndex> index = co_await worker_task::run(std::move(build));
    // If the count was 3 at the start and a clear made it 4, the index goes to this caller but is
    // not stored, so the clear is not undone.
    if (state->clears == clears) {
        state->index = index;
        state->indexPartial = partial;
    }
    co_return V2LocationReference{index, partial};
}

IntelligenceV2EntityPtr v2Located(IntelligenceV2EntityPtr entity, const IntelligenceV2SpatialIndex* index) {
    return index != nullptr ? index->locate(entity) : entity;
}

}  // namespace

// Without a repository one is made from the signed-in user's token and a name holding the user id,
// such as "intelligence-v2:42" for user 42.
CurrentIntelligenceV2Source::CurrentIntelligenceV2Source(
    std::shared_ptr<IntelligenceMapRepository> repository)
    : m_state(std::make_shared<State>()) {
    if (!repository) {
        AppStore& store = main::appStore();
        repository = std::make_shared<IntelligenceMapRepository>(IntelligenceMapConfig::fromEnvironment(
            store.token(), QStringLiteral("intelligence-v2:") + QString::number(store.userId())));
    }
    m_state->repository = std::move(repository);
}

CurrentIntelligenceV2Source::~CurrentIntelligenceV2Source() = default;

const std::shared_ptr<IntelligenceMapRepository>& CurrentIntelligenceV2Source::repository() const {
    return m_state->repository;
}

std::shared_ptr<const IntelligenceV2SpatialIndex> CurrentIntelligenceV2Source::index() const {
    return m_state->index;
}

// The areas layer reads a different endpoint from the areas of the location reference, while
// projects share theirs with it. The return after the switch covers a value outside the enum.
const IntelligenceEndpoint& CurrentIntelligenceV2Source::endpointOf(IntelligenceV2Layer layer) {
    switch (layer) {
        case IntelligenceV2Layer::buildings:
            return intelligence_endpoints::publishedMarketBuildings();
        case IntelligenceV2Layer::areas:
            return intelligence_endpoints::publishedMarketAreas();
        case IntelligenceV2Layer::transactions:
            return intelligence_endpoints::transactions();
        case IntelligenceV2Layer::projects:
            return intelligence_endpoints::publishedLaunchProjects();
        case IntelligenceV2Layer::market:
            return intelligence_endpoints::market();
    }
    return intelligence_endpoints::market();
}

// A walk in progress holds its own pointers and carries on with its records; what it gathers after
// this is no longer resumable from here.
void CurrentIntelligenceV2Source::clearCatalogProgress() {
    m_state->progress.clear();
    m_state->index.reset();
    m_state->indexPartial = false;
    ++m_state->clears;
}

// Reads the layer page by page and hands the sink cumulative batches: each holds all the records
// gathered so far, not just the new page. Cancellation ends it quietly, while other failures are
// thrown to the caller. Unless the entry is dropped, the next call resumes at the stored cursor.
QCoro::Task<void> CurrentIntelligenceV2Source::catalog(IntelligenceV2Layer layer,
                                                       std::shared_ptr<MapsV3CancelToken> token, bool refresh,
                                                       V2BatchSink sink) {
    std::shared_ptr<CurrentIntelligenceV2Source::State> state = m_state;
    // 1. A finished catalogue starts again; an unfinished one resumes at its cursor.
    if (auto found = state->progress.find(layer); found != state->progress.end() && !found->second->cursor) {
        state->progress.erase(found);
    }
    std::shared_ptr<V2CatalogProgress>& slot = state->progress[layer];
    if (!slot) {
        slot = std::make_shared<V2CatalogProgress>();
    }
    // A copy, since the slot in the map can be erased by a clear while a page is awaited.
    std::shared_ptr<V2CatalogProgress> progress = slot;
    // The pointer comparison protects an entry that a newer walk put under the same layer after a
    // clear.
    const auto dropProgress = [&state, layer, &progress] {
        if (auto found = state->progress.find(layer);
            found != state->progress.end() && found->second == progress) {
            state->progress.erase(found);
        }
    };
    // 2.
    if (token->isCancelled()) {
        co_return;
    }
    // 3. The location reference, alongside the first page.
    const bool projects = layer == IntelligenceV2Layer::projects;
    std::shared_ptr<SharedOutcome<V2LocationReference>> reference;
    if (!projects) {
        reference = std::make_shared<SharedOutcome<V2LocationReference>>();
        // A resumed walk keeps the index already held even on refresh; just a walk from the first
        // page rebuilds it.
        SharedOutcome<V2LocationReference>::settleFrom(
            reference, v2LocationReferenceRead(state, token, refresh && !progress->cursor));
    }
    // Whatever index is held now places the first page's rows, so the early batch need not wait
    // for the reference.
    std::shared_ptr<const IntelligenceV2SpatialIndex> index = projects ? nullptr : state->index;
    bool partial = false;
    bool cached = false;
    QString source;
    std::optional<dart::DartDateTime> updatedAt;
    const IntelligenceEndpoint endpoint = endpointOf(layer);
    bool listening = true;
    // Once the sink returns false it is not called again. An empty sink counts as listening, so
    // the walk still runs to its end.
    const auto deliver = [&sink, &listening](IntelligenceV2Batch batch) {
        if (listening && sink) {
            listening = sink(batch);
        }
        return listening;
    };
    // 4.
    for (int page = 0; page < kMaxPages && !token->isCancelled(); ++page) {
        const std::optional<QString> usedCursor = progress->cursor;
        IntelligencePageData data;
        try {
            data = co_await state->repository->getRecords(endpoint, v2PageQuery(usedCursor), layer, token, refresh);
        } catch (const IntelligenceApiFailure& failure) {
            if (token->isCancelled()) {
                co_return;
            }
            // After these two statuses the stored cursor is given up and the next call begins at
            // the first page. Other failures keep it, so a retry continues where this one broke
            // off.
            if (failure.statusCode() == 400 || failure.statusCode() == 410) {
                dropProgress();
            }
            throw;
        } catch (...) {
            if (token->isCancelled()) {
                co_return;
            }
            throw;
        }
        if (token->isCancelled()) {
            co_return;
        }
        // 4.3 The rows as entities, placed by the index in use.
        progress->records.reserve(progress->records.size() + data.records.size());
        for (IntelligenceV2EntityPtr& entity : data.records) {
            progress->records.put(v2Located(std::move(entity), index.get()));
        }
        // 4.4
        cached = cached || data.fromCache;
        if (const boost::json::object* body = data.payload->if_object()) {
            source = v2Text(*body, {"source", "dataSource", "provenance"});
            const boost::json::value* at = body->if_contains("updatedAt");
            if (at == nullptr || at->is_null()) {
                at = body->if_contains("lastUpdated");
            }
            updatedAt = v3Date(at);
        }
        // 4.5–4.6
        const bool done = data.isDone || !data.nextCursor || data.nextCursor->isEmpty();
        const auto gathered = static_cast<std::int64_t>(progress->records.size());
        // A total below what is already gathered is ignored, and so is one no larger than the page
        // while more pages follow. With 100 rows and a next cursor, a total of 100 is passed over
        // but 950 is taken; on the last page 100 would be accepted.
        if (data.total && *data.total >= gathered &&
            (done || static_cast<std::int64_t>(data.records.size()) < *data.total)) {
            progress->total = data.total;
        }
        if (done && !progress->total) {
            progress->total = gathered;
        }
        // If the total stands at 250 and the last page leaves 240 gathered, the batch is marked
        // incomplete and carries the missing-records text.
        const bool endedShort = done && progress->total && gathered < *progress->total;
        // 4.7
        if (usedCursor) {
            progress->seenCursors.insert(*usedCursor);
        }
        const bool repeats =
            !done && data.nextCursor &&
            (data.nextCursor == usedCursor || progress->seenCursors.contains(*data.nextCursor));
        const bool stoppedEarly = !done && (page == kMaxPages - 1 || repeats);
        // 4.8
        progress->cursor = done ? std::nullopt : data.nextCursor;
        // 4.9 The early batch, then the location reference joined.
        if (page == 0 && !projects) {
            IntelligenceV2Batch early;
            // The batch gets its own copy of the list, because the entries of the progress list
            // are replaced below once the reference arrives.
            early.items = std::make_shared<const IntelligenceV2Entities>(progress->records.list());
            early.total = progress->total;
            early.cached = cached;
            early.source = source;
            early.updatedAt = updatedAt;
            early.locating = true;
            // Stopping here leaves the entry in the map. If this was the last page its cursor is
            // empty, and the next call discards it.
            if (!deliver(std::move(early))) {
                co_return;
            }
            const V2LocationReference joined = co_await SharedOutcome<V2LocationReference>::wait(reference);
            if (token->isCancelled()) {
                co_return;
            }
            index = joined.index;
            partial = joined.partial;
            // Records from earlier pages and calls are placed again too, since the joined index
            // may differ from the one they were placed with. With no index they stay as they are,
            // and later pages go in unplaced.
            if (index) {
                for (IntelligenceV2EntityPtr& entity : progress->records.list()) {
                    entity = index->locate(entity);
                }
            }
        }
        // 4.10
        if (done || repeats) {
            dropProgress();
        }
        // 4.11
        IntelligenceV2Batch batch;
        batch.items = std::make_shared<const IntelligenceV2Entities>(progress->records.list());
        batch.total = progress->total;
        batch.complete = done && !endedShort;
        batch.cached = cached;
        batch.source = source;
        batch.updatedAt = updatedAt;
        if (stoppedEarly || endedShort) {
            batch.failure = QString::fromLatin1(v2_source_texts::kSomeRecords);
        }
        if (partial) {
            batch.locationNotice = QString::fromLatin1(v2_source_texts::kSomeLocations);
        }
        // 4.12
        if (!deliver(std::move(batch)) || done || stoppedEarly) {
            co_return;
        }
    }
}
