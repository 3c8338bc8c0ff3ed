// The market-intelligence client: the one read, the catalogue streams and the directory searches.
// Detail, categories and research are in intelligence_v3_source_detail.cpp.
#include "networks/intelligence/intelligence_v3_source.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "networks/intelligence/intelligence_settings.h"
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "networks/intelligence/intelligence_v3_source_state.h"
#include "networks/single_flight.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/worker_task.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <boost/json/array.hpp>

#include <cmath>
#include <deque>

namespace texts = v3_source_texts;
using SourceState = CurrentIntelligenceV3Source::State;

namespace {

// A missing key, a null and a non-boolean such as the text "true" or the number 1 all read as
// false, so only an explicit true sets a flag.
bool isTrue(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

// A missing number stays missing, so a stored record without a total gives a batch with an open
// total and not a total of zero.
std::optional<std::int64_t> wholePart(std::optional<double> value) {
    if (!value) {
        return std::nullopt;
    }
    return json_read::JsonNumber(*value).toInt64();  // held to the 64-bit range
}

// Entities in first-arrival order, one per key (a later one replaces the earlier in its place).
struct EntityIndex {
    // The index gives each key's position in the list. Entities are never removed singly, so a
    // position stays right until clear() empties both together.
    IntelligenceV3Entities list;
    TextIndex<std::size_t> index;

    // The list's size is offered as the position and kept only when the key is new. Putting A, B
    // and then a newer A leaves the list as newer A, B, with the index unchanged. The key is read
    // before the entity is moved.
    void put(IntelligenceV3EntityPtr entity) {
        const auto [at, added] = index.emplace(entity->key(), list.size());
        if (added) {
            list.push_back(std::move(entity));
        } else {
            list[*at] = std::move(entity);
        }
    }
    void clear() {
        list.clear();
        index.clear();
    }
    // Copies the list of pointers, so a batch or a worker holding the result does not see later
    // puts.
    [[nodiscard]] std::shared_ptr<const IntelligenceV3Entities> items() const {
        return std::make_shared<const IntelligenceV3Entities>(list);
    }
};

// Warms the entity before anyone else holds it, on whichever thread calls: a worker for the stored
// buildings, the stream's own thread for projects.
IntelligenceV3EntityPtr warmEntity(boost::json::object record, IntelligenceV3Layer layer) {
    IntelligenceV3EntityPtr entity = makeV3Entity(std::move(record), layer);
    entity->warm();
    return entity;
}

// What the worker makes of a map snapshot: the entities indexed by key.
struct SnapshotRead : v3_source::SnapshotHead {
    std::shared_ptr<V3LocatedRows> located = std::make_shared<V3LocatedRows>();
    EntityIndex entities;
};

// Turns the reader's result into the indexed form without rebuilding anything: the positions are
// taken as they come, so they must describe the entities in their present order.
SnapshotRead indexed(v3_source::SnapshotRead read) {
    // The cast moves only the head part out of the read; its rows, entities and positions are
    // still whole and are moved by the following steps.
    SnapshotRead out{{std::move(static_cast<v3_source::SnapshotHead&>(read))}, std::move(read.located), {}};
    out.entities.list = std::move(read.entities);
    out.entities.index = std::move(read.positions);
    return out;
}

// A snapshot answer as the read cache holds it: the buildings decoded from its bytes, behind an empty
// object (the cache's value type); the read recovers them through the value's owner.
struct DecodedSnapshot {
    // Stays empty. Its address is what the answer points at, so a non-null answer means a decoded
    // snapshot although the object holds no keys.
    boost::json::object head;
    SnapshotRead read;
    // The same entities prepared as a list; streams share this list and do not copy the one in the
    // read.
    std::shared_ptr<const V3PreparedList> prepared;
};

// A list prepared whole for the workspace on the worker that read it (the batch's items are its list).
std::shared_ptr<const V3PreparedList> preparedWhole(const IntelligenceV3Entities& list, V3MapPoints previous) {
    // The copy made here is of pointers, so the entities themselves are shared with the caller's
    // list.
    return v3PrepareList(std::make_shared<const IntelligenceV3Entities>(list), std::move(previous));
}

// The buildings batch of a prepared list: its items are the prepared list itself, whose points the next
// preparation compares its own with.
void takePrepared(SourceState& state, IntelligenceV3Batch& batch, std::shared_ptr<const V3PreparedList> prepared) {
    // The points and the list are read before the last line moves the prepared list into the
    // batch.
    state.buildingPoints = prepared->namePoints;
    batch.items = prepared->list;
    batch.prepared = std::move(prepared);
}

// Serves both as the deleter and as the mark by which decodedOf() recognises an answer made by
// answerOf().
struct DecodedSnapshotOwner {
    // The same pointer the deleter is called with, kept here because std::get_deleter gives back
    // the deleter and not the object it owns.
    const DecodedSnapshot* self = nullptr;
    // Thousands of entities take long to free: while the application runs, on a worker, so the turn in
    // which the read cache lets go of an answer does not hold the UI thread.
    void operator()(DecodedSnapshot* decoded) const {
        // Without an application object the worker route is not taken, and the snapshot is freed
        // directly on the current thread.
        if (QCoreApplication::instance() != nullptr) {
            worker_task::release(std::unique_ptr<DecodedSnapshot>(decoded));
        } else {
            delete decoded;
        }
    }
};

// Builds a pointer that shares ownership of the whole snapshot but points at its empty head.
// Holding the answer therefore keeps the entities, the located rows and the prepared list alive.
V3Json answerOf(std::unique_ptr<DecodedSnapshot> decoded) {
    DecodedSnapshot* raw = decoded.release();
    const std::shared_ptr<DecodedSnapshot> owner(raw, DecodedSnapshotOwner{raw});
    return V3Json(owner, &raw->head);
}

// Gives null for an empty answer and for one made in another way, as its deleter has another type.
// The result lives only as long as the answer, so the caller must keep the answer while using it.
const DecodedSnapshot* decodedOf(const V3Json& answer) {
    const auto* owner = std::get_deleter<DecodedSnapshotOwner>(answer);
    return owner != nullptr ? owner->self : nullptr;
}

QCoro::Task<V3Json> decodeSnapshotAnswer(QByteArray body, V3MapPoints previous) {
    // The bytes are moved into the closure because the reader works on a view of them, which has
    // to stay valid for the whole run on the worker.
    auto decode = [body = std::move(body), previous = std::move(previous)]() -> V3Json {
        std::optional<v3_source::SnapshotRead> read =
            v3_source::decodeSnapshot(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
        // Unreadable bytes become a null answer, which fetchJson() turns into the invalid-response
        // error.
        if (!read) {
            return {};
        }
        auto decoded = std::make_unique<DecodedSnapshot>();
        // Has to come before the next step: the preparation reads the entities in place, and
        // indexed() then moves them out.
        decoded->prepared = v3_source::prepareSnapshot(*read, previous);
        decoded->read = indexed(std::move(*read));
        return answerOf(std::move(decoded));
    };
    co_return co_await worker_task::run(std::move(decode));
}

// The stored snapshot's items as entities and located rows.
SnapshotRead readStored(const boost::json::object& stored) {
    SnapshotRead read;
    for (boost::json::object& item : v3Rows(stored.if_contains("items"))) {
        // The id is taken before the record is moved into the entity.
        const QString id = v3Text(item, {"canonicalBuildingId", "rootId", "id"});
        IntelligenceV3EntityPtr entity = warmEntity(std::move(item), IntelligenceV3Layer::buildings);
        // The located rows get a copy of the pointer first; the put after it gives the pointer
        // away. Both refer to the same entity.
        read.located->insert(id, entity);
        read.entities.put(std::move(entity));
    }
    return read;
}

struct Replayed {
    // The buildings already known from the map, overlaid with the directory rows.
    EntityIndex entities;
    // The directory rows alone, which make up the list once the catalogue is complete.
    EntityIndex directory;
    // The list the replay's batch carries, prepared whole.
    std::shared_ptr<const V3PreparedList> prepared;
};

using KeptRows = std::vector<std::pair<QString, V3DirectoryRowPtr>>;

// Directory rows' entities, joined with the approved locations, their texts made.
IntelligenceV3Entities warmRows(std::span<const std::pair<QString, V3DirectoryRowPtr>> rows, const V3LocatedRows& located,
                                IntelligenceV3Layer layer, V3DirectoryKind kind) {
    // The entities keep the order of the rows; the page loop relies on this when it pairs each
    // entity with its row.
    IntelligenceV3Entities entities = v3_directory::entitiesOf(rows, located, layer, kind);
    for (const IntelligenceV3EntityPtr& entity : entities) {
        entity->warm();
    }
    return entities;
}

// Lays the kept rows over the given entities. With A and B from the map and rows for B and C, the
// entities become A, the row's B, C, while the directory holds only B and C.
Replayed replayRows(EntityIndex entities, KeptRows rows, std::shared_ptr<const V3LocatedRows> located,
                    IntelligenceV3Layer layer) {
    Replayed out{std::move(entities), {}};
    for (IntelligenceV3EntityPtr& entity : warmRows(rows, *located, layer, V3DirectoryKind::catalogue)) {
        // Copied into the directory first, because the next line moves the pointer away.
        out.directory.put(entity);
        out.entities.put(std::move(entity));
    }
    return out;
}

// One stream's working state and its emission.
struct CatalogRun {
    IntelligenceV3Layer layer = IntelligenceV3Layer::buildings;
    V3BatchSink sink;
    // What an unfinished catalogue shows: the map's buildings with the pages read so far laid over
    // them.
    EntityIndex entities;
    // Only what the directory pages gave, used for the finished list and for the count checked
    // against the snapshot.
    EntityIndex directory;
    std::shared_ptr<V3LocatedRows> located = std::make_shared<V3LocatedRows>();
    // Set when the live snapshot could not be read, and then carried on each later batch of this
    // stream.
    std::optional<QString> warning;
    // Turns false when the sink first refuses a batch and never turns back, so a sink that has
    // refused is not called again.
    bool subscribed = true;
    // The shared list `entities` stands for until the stream changes it (its index is `entities.index`).
    std::shared_ptr<const IntelligenceV3Entities> taken;
    // The whole preparation of the last batch of `entities` given out, which the next page's grows from.
    std::shared_ptr<const V3PreparedList> prepared;

    // Stands for `list` with its key index, without copying the list.
    void takeList(TextIndex<std::size_t> index, std::shared_ptr<const IntelligenceV3Entities> list) {
        // From here the index describes the shared list and not this empty one, so ownList() must
        // run before anything is put.
        entities.list.clear();
        entities.index = std::move(index);
        taken = std::move(list);
    }
    // Copies the shared list in, before the stream changes it.
    void ownList() {
        if (taken) {
            // The exchange empties the shared pointer, so a second call does nothing and does not
            // overwrite entities added since.
            entities.list = *std::exchange(taken, {});
        }
    }
    // While a shared list stands in, the own list is empty and its size would wrongly read as
    // zero.
    [[nodiscard]] std::size_t entityCount() const { return taken ? taken->size() : entities.list.size(); }

    // False tells the stream to end. With an empty sink the answer stays true, so the stream runs
    // to its end and fills the progress without giving anything out.
    bool emit(IntelligenceV3Batch batch) {
        if (subscribed && sink) {
            subscribed = sink(batch);
        }
        return subscribed;
    }
};

// A directory page's bytes read on a worker into its rows (an answer pageOf gives back), or none.
QCoro::Task<V3Json> decodeDirectoryAnswer(QByteArray body, V3DirectoryKind kind, IntelligenceV3Layer layer) {
    // The closure owns the bytes, since the reader is given only a view of them.
    auto decode = [body = std::move(body), kind, layer]() -> V3Json {
        std::optional<V3DirectoryPage> page = v3_directory::read(
            std::string_view(body.constData(), static_cast<std::size_t>(body.size())), kind, layer, true);
        return page ? v3_directory::answerOf(std::move(*page)) : V3Json();
    };
    co_return co_await worker_task::run(std::move(decode));
}

// Which directory page `path` reads, if any.
struct DirectoryPath {
    V3DirectoryKind kind = V3DirectoryKind::catalogue;
    IntelligenceV3Layer layer = IntelligenceV3Layer::buildings;
};

// Compares whole paths. The catalogue builds its path from the layer's name, and the result must
// equal one of these: any other path is decoded as a plain object, which directoryPage() refuses.
std::optional<DirectoryPath> directoryPathOf(const QString& path) {
    if (path == QLatin1String("/api/intelligence/v2/buildings")) {
        return DirectoryPath{V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings};
    }
    if (path == QLatin1String("/api/intelligence/v2/areas")) {
        return DirectoryPath{V3DirectoryKind::catalogue, IntelligenceV3Layer::areas};
    }
    if (path == QLatin1String("/api/intelligence/directory")) {
        return DirectoryPath{V3DirectoryKind::search, IntelligenceV3Layer::buildings};
    }
    return std::nullopt;
}

// The rows of a directory answer (its reader's page: every answer of a directory path is read by it).
const V3DirectoryPage& directoryPage(const V3Json& answer) {
    if (const V3DirectoryPage* page = v3_directory::pageOf(answer)) {
        // The page belongs to the answer, so a caller must hold the answer for as long as it uses
        // this reference.
        return *page;
    }
    throw IntelligenceV3Error::format(texts::kInvalidResponse);
}

// Performs one request and decodes it by kind. The parameters are taken by value because the
// coroutine suspends and may outlast whatever its caller held.
QCoro::Task<V3Json> fetchJson(std::shared_ptr<MapsV3Http> http, QString base, QString path, V3Query query,
                              qint64 maxBytes, bool snapshot, V3MapPoints previousPoints,
                              std::shared_ptr<MapsV3CancelToken> token) {
    // The base is empty when no address was given and the settings had none; it is refused before
    // a URL is built.
    if (base.isEmpty()) {
        throw IntelligenceV3TransportError(std::nullopt, QStringLiteral("the intelligence address was refused"));
    }
    QUrl url(base + path);
    if (!query.empty()) {
        // The query text is already encoded. Strict mode takes it as it stands, where the tolerant
        // mode would try to repair a stray percent sign.
        url.setQuery(v3_wire::queryText(query), QUrl::StrictMode);
    }
    MapsV3HttpRequest request;
    request.url = url;
    request.connectTimeout = std::chrono::seconds(20);
    request.receiveTimeout = std::chrono::seconds(30);
    request.maxBytes = maxBytes;
    request.cancel = token;
    MapsV3HttpAnswer answer;
    try {
        answer = co_await http->get(request);
    } catch (const MapsV3HttpFailure& failure) {
        // A request broken off by cancellation can surface as an ordinary failure, so the token
        // decides which of the two the caller sees.
        if (token->isCancelled()) {
            throw MapsV3HttpCancelled(token->reason(), path);
        }
        throw IntelligenceV3TransportError(std::nullopt, QString::fromUtf8(failure.what()));
    }
    // Anything outside 200 to 299 is an error that carries its status; runReader() looks for 409
    // among them.
    if (answer.status < 200 || answer.status > 299) {
        throw IntelligenceV3TransportError(answer.status, QStringLiteral("status %1").arg(answer.status));
    }
    V3Json decoded;
    if (snapshot) {
        decoded = co_await decodeSnapshotAnswer(std::move(answer.body), std::move(previousPoints));
    } else if (const std::optional<DirectoryPath> directory = directoryPathOf(path)) {
        decoded = co_await decodeDirectoryAnswer(std::move(answer.body), directory->kind, directory->layer);
    } else {
        decoded = co_await v3_wire::decodeObject(std::move(answer.body));
    }
    // Decoding ran elsewhere and took time, so the token is asked again. This comes before the
    // null check, so a cancelled read is reported as cancelled even when its bytes were
    // unreadable.
    if (token->isCancelled()) {
        throw MapsV3HttpCancelled(token->reason(), path);
    }
    if (!decoded) {
        throw IntelligenceV3Error::format(texts::kInvalidResponse);
    }
    co_return decoded;
}

// Declared ahead because the calls form a circle: dispatchCatalog() starts both of these, and the
// readers of runAll() call dispatchCatalog() for each layer.
QCoro::Task<void> runProjects(std::shared_ptr<SourceState> state, std::shared_ptr<MapsV3CancelToken> token, bool refresh,
                              V3BatchSink sink);
QCoro::Task<void> runAll(std::shared_ptr<SourceState> state, std::shared_ptr<MapsV3CancelToken> token, bool mapOnly,
                         bool refresh, V3BatchSink sink);

// Buildings pass through all the steps below: stored locations, live snapshot, kept progress, then
// the remaining pages. Areas begin at the progress step. Each step may give out a batch, and a
// refused batch ends the stream before the next read.
QCoro::Task<void> runDirectoryCatalog(std::shared_ptr<SourceState> state, IntelligenceV3Layer layer,
                                      std::shared_ptr<MapsV3CancelToken> token, bool refresh, bool mapOnly,
                                      V3BatchSink sink) {
    const bool buildings = layer == IntelligenceV3Layer::buildings;
    CatalogRun run;
    run.layer = layer;
    run.sink = std::move(sink);
    if (buildings) {
        // Shared at once, because the directory search joins its rows with this table. Each later
        // step that replaces the run's table replaces the shared one too.
        state->locatedBuildings = run.located;
    }
    // Stays unset when the live snapshot fails; the pages are then checked only against the cohort
    // of the progress.
    std::optional<QString> snapshotCohort;
    // The snapshot's own count of buildings: the total shown on the batches and the number the
    // finished directory must reach.
    std::optional<std::int64_t> profiles;
    // 1. The stored approved locations.
    if (buildings && !refresh) {
        const V3Json stored = co_await state->cache->restoreLocations();
        if (stored && !token->isCancelled()) {
            // Remembered so that the live snapshot can be compared with the version the stored
            // locations came from.
            state->snapshotVersion = v3Text(*stored, {"snapshotVersion"});
            state->cohort = v3Text(*stored, {"cohort"});
            // Captures the pointer to the stored record, which keeps it alive while the worker
            // reads it.
            auto readKept = [stored, previous = state->buildingPoints] {
                DecodedSnapshot kept{{}, readStored(*stored), {}};
                kept.prepared = preparedWhole(kept.read.entities.list, previous);
                return kept;
            };
            DecodedSnapshot kept = co_await worker_task::run(std::move(readKept));
            run.entities = std::move(kept.read.entities);
            run.located = kept.read.located;
            state->locatedBuildings = run.located;
            IntelligenceV3Batch batch;
            // Kept for the run before the next line moves the pointer into the batch.
            run.prepared = kept.prepared;
            takePrepared(*state, batch, std::move(kept.prepared));
            batch.total = wholePart(v3Number(*stored, {"total"}));
            batch.fromCache = true;
            batch.sourceLabel = QString::fromUtf8(texts::kLastLoaded);
            batch.updatedAt = v3Date(stored->if_contains("generatedAt"));
            batch.snapshotVersion = v3Text(*stored, {"snapshotVersion"});
            // A refusal here ends the stream before any network read.
            if (!run.emit(std::move(batch))) {
                co_return;
            }
        }
    }
    // 2. The live map snapshot.
    if (buildings) {
        try {
            const V3Json answer = co_await state->get(QStringLiteral("/api/intelligence/snapshot"), token,
                                                      {{QStringLiteral("view"), QStringLiteral("map")}}, refresh);
            // The decoded buildings stay where the answer holds them (every snapshot answer is read by
            // its reader); nothing is copied here.
            const DecodedSnapshot* decoded = decodedOf(answer);
            if (decoded == nullptr) {
                // Thrown inside the try, so it ends as the locations warning and the stream goes
                // on.
                throw IntelligenceV3Error::format(texts::kInvalidResponse);
            }
            const SnapshotRead& read = decoded->read;
            std::shared_ptr<const V3PreparedList> prepared = decoded->prepared;
            // Checked before the shared state is touched, so a cancelled stream does not change
            // the version, the cohort or the located buildings.
            v3_wire::throwIfCancelled(token, QStringLiteral("/api/intelligence/snapshot"));
            // With version "1" known and "2" arriving, the evidence and the cached v2 answers
            // belong to the former snapshot and are dropped. An empty known version means nothing
            // was read before, so nothing is dropped. The comparison must precede the assignment
            // after it.
            if (!state->snapshotVersion.isEmpty() && state->snapshotVersion != read.version) {
                state->cache->evidence.clear();
                state->cache->forget(
                    [](const QString& url) { return url.contains(QLatin1String("/api/intelligence/v2/")); });
            }
            state->snapshotVersion = read.version;
            snapshotCohort = read.cohort;
            profiles = read.profiles;
            state->cohort = read.cohort;
            // The index is copied while the list is shared: other reads may get the same cached
            // answer, so its contents must stay unchanged. The positions hold only while the
            // prepared list keeps the order of the read's entities.
            run.takeList(read.entities.index, prepared->list);
            run.located = read.located;
            state->locatedBuildings = run.located;
            run.prepared = prepared;
            IntelligenceV3Batch batch;
            takePrepared(*state, batch, prepared);
            batch.total = profiles;
            batch.sourceLabel = QString::fromUtf8(texts::kApprovedCohort);
            batch.updatedAt = read.generatedAt;
            batch.snapshotVersion = state->snapshotVersion;
            if (!run.emit(std::move(batch))) {
                co_return;
            }
            // Saved in the background; the stream does not wait for it.
            (void)state->cache->saveLocations(read.cohort, read.generatedAt, prepared->list, state->snapshotVersion,
                                              profiles);
        } catch (...) {
            // Cancellation ends the stream. Any other failure becomes a warning, and the stream
            // goes on with the stored buildings if there were some.
            if (token->isCancelled()) {
                throw;
            }
            run.warning = QString::fromUtf8(texts::kLocationsUnavailable);
        }
    }
    // 3. The map needs nothing more.
    if (buildings && mapOnly) {
        // With neither stored nor live buildings the map has nothing to show. With stored
        // buildings and a failed snapshot, the stored batch has already been given out, and the
        // warning is then raised as the error.
        if (run.entityCount() == 0) {
            throw IntelligenceV3Error::state(texts::kMappedUnavailable);
        }
        if (run.warning) {
            throw IntelligenceV3Error(IntelligenceV3Error::Kind::state, *run.warning);
        }
        co_return;
    }
    // 4. The progress of this layer.
    const QString name = v3LayerName(layer);
    // The run holds the slot by its own pointer because it suspends at its reads, and
    // clearCatalogProgress() may erase the entry in the meantime.
    const std::shared_ptr<V3CatalogProgress> progressSlot = [&] {
        (void)state->cache->progressOf(name);
        return state->cache->progress[name];
    }();
    V3CatalogProgress& progress = *progressSlot;
    // Rows of two cohorts must not mix: progress from cohort "a" is dropped when the snapshot
    // reports "b". When the snapshot failed there is nothing to compare with, and the progress is
    // kept.
    if (refresh || (snapshotCohort && progress.cohort && *progress.cohort != *snapshotCohort)) {
        progress.reset();
    }
    const auto label = QString::fromUtf8(texts::kApprovedCohort);
    // 5. Replay what earlier streams read.
    if (!progress.rows.empty()) {
        // The rows are copied here because the worker must not walk the shared progress while
        // another stream may be changing it.
        KeptRows rows;
        rows.reserve(progress.rows.size());
        for (const auto& entry : progress.rows) {
            rows.push_back(entry);
        }
        std::shared_ptr<const V3LocatedRows> located = run.located;
        Replayed replayed = co_await worker_task::run(
            [entities = std::move(run.entities), taken = std::exchange(run.taken, {}), rows = std::move(rows), located,
             layer, complete = progress.complete, previous = state->buildingPoints]() mutable {
                if (taken) {
                    // The shared list is copied on the worker, so that the index moved in with the
                    // entities has its list again before rows are put.
                    entities.list = *taken;
                }
                Replayed out = replayRows(std::move(entities), std::move(rows), located, layer);
                // A complete catalogue shows the directory's rows alone. An incomplete one also
                // shows the map's buildings that no page has reached yet.
                out.prepared = preparedWhole(complete ? out.directory.list : out.entities.list, std::move(previous));
                return out;
            });
        run.entities = std::move(replayed.entities);
        run.directory = std::move(replayed.directory);
        // Only an unfinished replay goes on to further pages, which grow from this preparation; a
        // complete one ends the stream below.
        if (!progress.complete) {
            run.prepared = replayed.prepared;
        }
        IntelligenceV3Batch batch;
        batch.items = replayed.prepared->list;
        batch.prepared = std::move(replayed.prepared);
        batch.total = buildings ? profiles : std::nullopt;
        batch.complete = progress.complete;
        batch.fromCache = true;
        batch.sourceLabel = label;
        batch.locationWarning = run.warning;
        batch.snapshotVersion = state->snapshotVersion;
        // A complete catalogue is served from the kept rows alone, with no directory page read.
        if (!run.emit(std::move(batch)) || progress.complete) {
            co_return;
        }
    }
    // 6. The directory pages.
    run.ownList();
    // An earlier stream that stopped early left its cursor here, so the reading resumes after the
    // last page kept.
    std::optional<QString> after = progress.after;
    QSet<QString> seen;
    const QString path = QStringLiteral("/api/intelligence/v2/") + name;
    for (int page = 0;; ++page) {
        // Pages 0 to 499 are read; a catalogue that still has a cursor after them fails here
        // instead of running on.
        if (page >= 500) {
            throw IntelligenceV3Error::state("Catalogue pagination limit reached");
        }
        V3Query query{{QStringLiteral("limit"), QString::number(CurrentIntelligenceV3Source::kPageRows)}};
        if (after) {
            query.emplace_back(QStringLiteral("after"), *after);
        }
        // From the second page on, or at once when resuming, the request names the cohort, so the
        // service can answer for the same one or refuse.
        if (progress.cohort) {
            query.emplace_back(QStringLiteral("cohort"), *progress.cohort);
        }
        const V3Json answer = co_await state->get(path, token, std::move(query), false);
        // A reference into the answer, which stays in scope until the end of this turn of the
        // loop.
        const V3DirectoryPage& read = directoryPage(answer);
        const QString& pageCohort = read.cohort;
        // Checked before any row is kept. An empty cohort, one unlike that of the earlier pages
        // and one unlike the snapshot's all stop the stream, as the rows would come from different
        // states of the catalogue.
        if (pageCohort.isEmpty() || (progress.cohort && *progress.cohort != pageCohort) ||
            (snapshotCohort && !snapshotCohort->isEmpty() && *snapshotCohort != pageCohort)) {
            throw IntelligenceV3CohortChanged();
        }
        if (!progress.cohort) {
            progress.cohort = pageCohort;
        }
        // The shared cohort is what directory searches pin themselves to; it follows the buildings
        // and is left alone by areas.
        if (buildings) {
            state->cohort = progress.cohort;
        }
        // A page larger than was asked for is refused whole, before any of it enters the progress.
        if (read.elements > static_cast<std::size_t>(CurrentIntelligenceV3Source::kPageRows)) {
            throw IntelligenceV3Error::format(texts::kInvalidResponse);
        }
        IntelligenceV3Entities made = warmRows(read.rows, *run.located, layer, V3DirectoryKind::catalogue);
        for (std::size_t i = 0; i < made.size(); ++i) {
            // The progress keeps the raw rows and not the entities, so a later replay can join
            // them with the located buildings of that time.
            progress.rows.put(read.rows[i].first, read.rows[i].second);
            // The directory takes a copy of the pointer before the next line moves it.
            run.directory.put(made[i]);
            run.entities.put(std::move(made[i]));
        }
        const QString next = read.nextCursor;
        const bool last = next.isEmpty();
        // Saved before the batch is given out: if the sink refuses it, the next stream replays the
        // rows just kept and continues after them.
        progress.after = last ? std::nullopt : std::optional<QString>(next);
        // The finished directory must hold as many distinct buildings as the snapshot counted:
        // 1199 rows against 1200 profiles is an error. Keys are counted once, so a repeated row
        // does not fill a gap. The progress is dropped first, or the next stream would replay the
        // rejected rows.
        if (buildings && last && profiles &&
            static_cast<std::int64_t>(run.directory.list.size()) != *profiles) {
            progress.reset();
            throw IntelligenceV3Error::format("Catalogue coverage differs from the pinned snapshot");
        }
        progress.complete = last;
        IntelligenceV3Batch batch;
        // The last page switches from the mixed list to the directory's own, so map buildings that
        // no page confirmed are no longer in the final batch.
        if (last) {
            // The whole catalogue is prepared on a worker, as the snapshot is.
            auto prepare = [list = run.directory.list, previous = state->buildingPoints]() mutable {
                return preparedWhole(list, std::move(previous));
            };
            std::shared_ptr<const V3PreparedList> whole = co_await worker_task::run(std::move(prepare));
            batch.items = whole->list;
            batch.prepared = std::move(whole);
        } else {
            // A page's list is the one before grown by the page: prepared on a worker from the one before.
            auto prepare = [list = run.entities.items(), before = run.prepared,
                            previous = run.prepared ? run.prepared->namePoints : state->buildingPoints]() mutable {
                return v3PrepareGrown(std::move(list), before, std::move(previous));
            };
            std::shared_ptr<const V3PreparedList> grown = co_await worker_task::run(std::move(prepare));
            // Becomes the base for the next page's growth.
            run.prepared = grown;
            batch.items = grown->list;
            batch.prepared = std::move(grown);
        }
        // Buildings show the snapshot's count throughout. Areas have no such count, so their total
        // is open until the last page and is then the number of rows read.
        batch.total = buildings ? profiles
                                : (last ? std::optional<std::int64_t>(static_cast<std::int64_t>(run.directory.list.size()))
                                        : std::nullopt);
        batch.complete = last;
        batch.sourceLabel = label;
        batch.updatedAt = read.updatedAt;
        batch.locationWarning = run.warning;
        batch.snapshotVersion = state->snapshotVersion;
        if (!run.emit(std::move(batch)) || last) {
            co_return;
        }
        // Cursors c1, c2, c1 stop here at the second c1; following it would read the same pages
        // again until the page limit.
        if (seen.contains(next)) {
            throw IntelligenceV3Error::format("Repeated catalogue cursor");
        }
        seen.insert(next);
        after = next;
    }
}

// Every catalogue request comes through here, from the public methods and from the readers of the
// combined layer alike.
QCoro::Task<void> dispatchCatalog(std::shared_ptr<SourceState> state, IntelligenceV3Layer layer,
                                  std::shared_ptr<MapsV3CancelToken> token, bool refresh, bool mapOnly, V3BatchSink sink) {
    // The streams below use the token without a null check, so one is made when the caller gave
    // none.
    if (!token) {
        token = MapsV3CancelToken::create();
    }
    switch (layer) {
        case IntelligenceV3Layer::projects:
            // The map-only flag is not passed on, so projects load in the same way for the map and
            // for the full catalogue.
            co_await runProjects(std::move(state), std::move(token), refresh, std::move(sink));
            co_return;
        case IntelligenceV3Layer::all:
            // The two flags stand in the opposite order here, map-only before refresh. Both are
            // bool, so the compiler does not notice a swap.
            co_await runAll(std::move(state), std::move(token), mapOnly, refresh, std::move(sink));
            co_return;
        case IntelligenceV3Layer::buildings:
        case IntelligenceV3Layer::areas:
            co_await runDirectoryCatalog(std::move(state), layer, std::move(token), refresh, mapOnly, std::move(sink));
            co_return;
        default:
            throw IntelligenceV3Error(IntelligenceV3Error::Kind::argument,
                                      QStringLiteral("The approved feed provides buildings and areas"));
    }
}

// ---- Projects and the combined catalogue ------------------------------------------------------------

bool listed(const boost::json::object& raw) {
    // Hides a project only on an explicit true; a missing flag leaves it listed.
    return !isTrue(raw, "restricted") && !isTrue(raw, "removedFromCurrentSource");
}

// Builds a fresh list from what has arrived so far, for the batches given out during loading.
IntelligenceV3Entities listedProjects(const MapsV3ProjectList& projects) {
    IntelligenceV3Entities out;
    out.reserve(projects->size());
    for (const MapsV3Project& project : *projects) {
        if (const boost::json::object raw = project.raw(); listed(raw)) {
            out.push_back(warmEntity(v3ProjectIdentity(raw), IntelligenceV3Layer::projects));
        }
    }
    return out;
}

IntelligenceV3Batch projectBatch(IntelligenceV3Entities items, std::optional<std::int64_t> total, bool complete,
                                 bool fromCache) {
    IntelligenceV3Batch batch;
    batch.items = std::make_shared<const IntelligenceV3Entities>(std::move(items));
    batch.total = total;
    batch.complete = complete;
    batch.fromCache = fromCache;
    batch.sourceLabel = QString::fromUtf8(texts::kProjectCatalogue);
    return batch;
}

QCoro::Task<void> runProjects(std::shared_ptr<SourceState> state, std::shared_ptr<MapsV3CancelToken> token, bool refresh,
                              V3BatchSink sink) {
    // Checked first, so a cancelled request does not even give out the kept projects.
    v3_wire::throwIfCancelled(token, QStringLiteral("/projects"));
    // The reference is used again after the fetch has suspended. This entry has its own name, and
    // clearCatalogProgress() erases only those of buildings and areas.
    V3CatalogProgress& progress = state->cache->progressOf(QStringLiteral("project-markers"));
    const dart::DartDateTime now = dart::DartDateTime::fromQDateTime(appClock().now());
    // The limit is 300 million microseconds, five minutes: a list 299 seconds old is given out
    // again, one exactly 300 seconds old is read anew.
    if (!refresh && progress.complete && progress.loadedAt &&
        now.microsecondsSinceEpoch() - progress.loadedAt->microsecondsSinceEpoch() < 300'000'000LL) {
        IntelligenceV3Entities items;
        for (const auto& entry : progress.projects) {
            items.push_back(entry.second);
        }
        (void)sink(projectBatch(std::move(items), std::nullopt, true, true));
        co_return;
    }
    // Shared between this coroutine and the callback handed to the fetch, so that a refusal seen
    // by the callback is known here afterwards.
    auto closed = std::make_shared<bool>(false);
    auto partial = [token, closed, sink](const MapsV3ProjectList& projects, std::optional<qint64> total) {
        if (token->isCancelled() || *closed) {
            return;
        }
        // After a refusal the callback ignores further pages, and the result of the fetch is not
        // kept.
        if (!sink(projectBatch(listedProjects(projects), total, false, false))) {
            *closed = true;
        }
    };
    MapsV3ProjectList projects;
    try {
        projects = co_await state->maps->fetchCatalog(partial, token);
    } catch (...) {
        // Once the sink has refused, nobody waits for the outcome, so a failure ends quietly.
        if (*closed) {
            co_return;
        }
        throw;
    }
    // Leaves before the kept projects are replaced, so a cancelled or refused load does not
    // disturb the earlier list.
    if (token->isCancelled() || *closed) {
        co_return;
    }
    // From here to the final list nothing suspends, so no other stream on this thread can see the
    // projects half filled.
    progress.projects.clear();
    for (const MapsV3Project& project : *projects) {
        if (const boost::json::object raw = project.raw(); listed(raw)) {
            progress.projects.put(project.id,
                                  warmEntity(v3ProjectIdentity(raw), IntelligenceV3Layer::projects));
        }
    }
    progress.complete = true;
    // The time is read again, so the five minutes count from the end of the load and not from its
    // start.
    progress.loadedAt = dart::DartDateTime::fromQDateTime(appClock().now());
    IntelligenceV3Entities items;
    items.reserve(progress.projects.size());
    for (const auto& entry : progress.projects) {
        items.push_back(entry.second);
    }
    (void)sink(projectBatch(std::move(items), std::nullopt, true, false));
}

// The combined layer's batch of the layers' latest: its items are merged (and prepared whole) on a worker.
struct CombinedBatch {
    // Carries the totals and labels as they were at publishing; its items are filled in after the
    // merge.
    IntelligenceV3Batch batch;
    // One shared list per layer, in the order in which the layers first reported.
    std::vector<std::shared_ptr<const IntelligenceV3Entities>> parts;
};

// Joins the two readers of the combined layer. Each layer's batch replaces its former one and
// publish() queues a combined batch, which giveOut() merges and hands to the sink.
struct Combined : std::enable_shared_from_this<Combined> {
    // The latest batch of each layer, by layer name.
    V3OrderedMap<IntelligenceV3Batch> batches;
    QStringList failures;
    // Readers not yet finished; giveOut() cancels the token only while there is one left to stop.
    int running = 2;
    // Set when the sink refuses, when a merge fails or when the load ends; after that nothing more
    // is published.
    bool closed = false;
    std::shared_ptr<MapsV3CancelToken> token;
    V3BatchSink sink;
    // The combined batches waiting for their merge, in the order they were published (each is given out),
    // and whether one is being merged.
    std::deque<CombinedBatch> waiting;
    bool merging = false;
    // Settled when the last waiting batch was given out (none while none waits).
    std::shared_ptr<SharedOutcome<void>> drained;
    // The points of the last combined batch given out, which the next preparation compares its own
    // with.
    V3MapPoints points;

    void publish() {
        if (closed || token->isCancelled()) {
            return;
        }
        CombinedBatch next;
        IntelligenceV3Batch& out = next.batch;
        std::optional<std::int64_t> total = std::int64_t{0};
        // Complete needs all three layers present, none failed and each complete in itself.
        bool complete = batches.size() == 3 && failures.isEmpty();
        for (const auto& [layer, batch] : batches) {
            next.parts.push_back(batch.items);
            // One open total opens the sum: 100, none and 20 give none, because a missing sum is
            // not picked up again by later layers.
            total = total && batch.total ? std::optional<std::int64_t>(*total + *batch.total) : std::nullopt;
            complete = complete && batch.complete;
            if (batch.updatedAt && (!out.updatedAt || batch.updatedAt->isAfter(*out.updatedAt))) {
                out.updatedAt = batch.updatedAt;
            }
        }
        // With one or two layers present a sum would pass for the whole, so it is held back until
        // all three have reported.
        out.total = batches.size() == 3 ? total : std::nullopt;
        out.complete = complete;
        out.sourceLabel = QString::fromUtf8(texts::kCombined);
        if (!failures.isEmpty()) {
            out.partialError = QString::fromUtf8(texts::kPartial);
        }
        if (const IntelligenceV3Batch* buildings = batches.find(QStringLiteral("buildings"))) {
            out.snapshotVersion = buildings->snapshotVersion;
        }
        waiting.push_back(std::move(next));
        // At most one merge loop runs. A batch published meanwhile only joins the queue, which
        // keeps the batches in order.
        if (!merging) {
            merging = true;
            drained = std::make_shared<SharedOutcome<void>>();
            // The flag and the outcome are set first because the coroutine starts running at the
            // call. The task itself may be dropped, since the coroutine owns this object through
            // its argument.
            [[maybe_unused]] QCoro::Task<void> started = giveOut(shared_from_this());
        }
    }

    // Merges and gives out the waiting batches one after another, the UI thread only taking each result.
    static QCoro::Task<void> giveOut(std::shared_ptr<Combined> self) {
        // Asked again after each merge, so batches queued while the worker was busy are taken as
        // well.
        while (!self->waiting.empty()) {
            CombinedBatch next = std::move(self->waiting.front());
            self->waiting.pop_front();
            // Only the parts are moved to the worker; the batch stays here to receive the merged
            // list.
            auto merge = [parts = std::move(next.parts), previous = self->points]() mutable {
                auto items = std::make_shared<IntelligenceV3Entities>();
                std::size_t size = 0;
                for (const auto& part : parts) {
                    size += part->size();
                }
                items->reserve(size);
                for (const auto& part : parts) {
                    items->insert(items->end(), part->begin(), part->end());
                }
                std::shared_ptr<const V3PreparedList> prepared =
                    v3PrepareList(std::shared_ptr<const IntelligenceV3Entities>(std::move(items)), std::move(previous));
                return prepared;
            };
            std::shared_ptr<const V3PreparedList> prepared;
            try {
                prepared = co_await worker_task::run(std::move(merge));
            } catch (...) {
                // The prepared list is null in this case; closing the load makes the next check
                // leave the loop before it is used.
                self->closed = true;
            }
            // The load may have been closed or cancelled while the merge ran, and its result is
            // then dropped.
            if (self->closed || self->token->isCancelled()) {
                break;
            }
            // Taken before the pointer is moved into the batch.
            self->points = prepared->namePoints;
            next.batch.items = prepared->list;
            next.batch.prepared = std::move(prepared);
            if (!self->sink(next.batch)) {
                self->closed = true;
                // A refusal also has to stop the readers, which would otherwise go on reading
                // pages for nobody.
                if (self->running > 0 && !self->token->isCancelled()) {
                    self->token->cancel(QString::fromUtf8(texts::kAllLayersClosed));
                }
                break;
            }
        }
        // After an early end, the batches still waiting are dropped here.
        self->waiting.clear();
        self->merging = false;
        // Resolved last, when the queue is empty and the flag is down, because runAll() may be
        // waiting on it to finish the load.
        self->drained->resolve({});
    }
};

// Reads its layers one after another and keeps failures to itself: they are noted in the shared
// state, so the other reader goes on. After a failure the remaining layers are skipped, so failed
// buildings mean that areas are not read.
QCoro::Task<void> runReader(std::shared_ptr<SourceState> state, std::shared_ptr<Combined> combined,
                            std::vector<IntelligenceV3Layer> layers, bool mapOnly, bool refresh) {
    for (const IntelligenceV3Layer layer : layers) {
        const QString name = v3LayerName(layer);
        // The sink does not keep the shared state alive; when that is gone or closed, the false it
        // returns ends the layer's stream.
        const std::weak_ptr<Combined> weak = combined;
        V3BatchSink sink = [weak, name](const IntelligenceV3Batch& batch) {
            const auto alive = weak.lock();
            if (!alive || alive->closed) {
                return false;
            }
            alive->batches.put(name, batch);
            alive->publish();
            return !alive->closed;
        };
        try {
            co_await dispatchCatalog(state, layer, combined->token, refresh, mapOnly, std::move(sink));
        } catch (...) {
            // After a cancellation nothing is noted or published; the reader simply ends.
            if (!combined->token->isCancelled()) {
                bool cohortMoved = false;
                try {
                    // Thrown again only to sort the failure by type; the last handler lets every
                    // other kind count as an ordinary failure.
                    throw;
                } catch (const IntelligenceV3CohortChanged&) {
                    cohortMoved = true;
                } catch (const IntelligenceV3TransportError& error) {
                    // A 409 answer is treated like a changed cohort.
                    cohortMoved = error.status() == 409;
                } catch (...) {
                }
                if (cohortMoved) {
                    // Buildings and areas are dropped together, as both belong to the former
                    // cohort. Projects do not depend on it and stay in the next combined batch.
                    combined->batches.remove(QStringLiteral("buildings"));
                    combined->batches.remove(QStringLiteral("areas"));
                }
                // Noted before publishing, so that the batch already carries the partial error and
                // is not complete.
                combined->failures.append(name);
                combined->publish();
            }
            break;
        }
    }
    --combined->running;
}

QCoro::Task<void> runAll(std::shared_ptr<SourceState> state, std::shared_ptr<MapsV3CancelToken> token, bool mapOnly,
                         bool refresh, V3BatchSink sink) {
    auto combined = std::make_shared<Combined>();
    combined->token = token;
    combined->sink = std::move(sink);
    // The coroutine starts at the call, so both readers are under way before either is awaited,
    // and projects need not wait for buildings.
    QCoro::Task<void> first =
        runReader(state, combined, {IntelligenceV3Layer::buildings, IntelligenceV3Layer::areas}, mapOnly, refresh);
    QCoro::Task<void> second = runReader(state, combined, {IntelligenceV3Layer::projects}, mapOnly, refresh);
    co_await std::move(first);
    co_await std::move(second);
    // The batches still merging are given out before the load ends.
    if (combined->merging) {
        co_await SharedOutcome<void>::wait(combined->drained);
    }
    combined->closed = true;
}

}  // namespace

namespace v3_source {

// Warms every entity before preparing the list. The list is copied, so the read stays whole and
// can still be moved by the caller.
std::shared_ptr<const V3PreparedList> prepareSnapshot(const SnapshotRead& read, V3MapPoints previous) {
    for (const IntelligenceV3EntityPtr& entity : read.entities) {
        entity->warm();
    }
    return preparedWhole(read.entities, std::move(previous));
}

std::optional<SnapshotRead> decodeSnapshot(std::string_view body) {
    return v3_snapshot_reader::read(body);
}

}  // namespace v3_source

// ---- State and the one read -----------------------------------------------------------------------

QCoro::Task<V3Json> SourceState::get(QString path, std::shared_ptr<MapsV3CancelToken> cancel, V3Query query, bool refresh) {
    v3_wire::throwIfCancelled(cancel, path);
    // Made of the base, the path and the query, so the predicates that forget cached answers can
    // look for a piece of the path in it.
    const QString key = base + path + QLatin1Char('?') + v3_wire::queryText(query);
    static const QRegularExpression directoryPage(QStringLiteral("/v2/(buildings|areas)$"));
    // Catalogue pages are read with storing off; their rows are kept in the catalogue progress
    // instead.
    const bool store = !directoryPage.match(path).hasMatch();
    const bool snapshot = path == QLatin1String("/api/intelligence/snapshot");
    const qint64 maxBytes = snapshot ? CurrentIntelligenceV3Source::kSnapshotMaxBytes : CurrentIntelligenceV3Source::kMaxBytes;
    // A snapshot's buildings are prepared with the points of the batch before (handed on when the same).
    V3MapPoints previousPoints = snapshot ? buildingPoints : V3MapPoints();
    // The fetch holds copies and not this state, and uses the token it is called with, which need
    // not be the caller's own.
    IntelligenceV3ReadCache::Fetch fetch = [http = http, base = base, path, query, maxBytes, snapshot,
                                            previousPoints = std::move(previousPoints)](
                                               std::shared_ptr<MapsV3CancelToken> token) {
        // The points are copied and not moved, so the closure can be called again; fetchJson()
        // takes its arguments by value and does not lean on the closure afterwards.
        return fetchJson(http, base, path, query, maxBytes, snapshot, previousPoints, std::move(token));
    };
    co_return co_await cache->read(key, std::move(cancel), std::move(fetch), store, refresh);
}

// Each missing part is replaced by a default, so the streams can use the state without null
// checks.
CurrentIntelligenceV3Source::CurrentIntelligenceV3Source(std::shared_ptr<MapsV3Http> http,
                                                         std::optional<QString> serviceBase,
                                                         std::shared_ptr<IntelligenceV3ReadCache> cache,
                                                         std::shared_ptr<MapsV3Api> maps)
    : m_state(std::make_shared<State>()) {
    m_state->http = http ? std::move(http) : MapsV3Http::network();
    // A given base wins even when empty. With neither a given one nor a setting the base is empty,
    // and the first request fails instead of the constructor.
    m_state->base = serviceBase ? *serviceBase : intelligence_settings::baseUrl().value_or(QString());
    m_state->cache = cache ? std::move(cache) : IntelligenceV3ReadCache::shared();
    m_state->maps = maps ? std::move(maps) : std::make_shared<MapsV3Api>();
    // Built last, because it needs the transport and the base settled above.
    m_state->modules = std::make_unique<IntelligenceV3Modules>(m_state->http, m_state->base);
}

// Running streams hold the state by shared pointer, so they are not cut off when the client goes;
// stopping them takes their token or a refusing sink.
CurrentIntelligenceV3Source::~CurrentIntelligenceV3Source() = default;

QCoro::Task<void> CurrentIntelligenceV3Source::catalog(IntelligenceV3Layer layer,
                                                       std::shared_ptr<MapsV3CancelToken> cancel, bool refresh,
                                                       V3BatchSink sink) {
    // The false is the map-only flag: buildings go on from the snapshot to the directory pages.
    return dispatchCatalog(m_state, layer, std::move(cancel), refresh, false, std::move(sink));
}

QCoro::Task<void> CurrentIntelligenceV3Source::mapCatalog(IntelligenceV3Layer layer,
                                                          std::shared_ptr<MapsV3CancelToken> cancel, bool refresh,
                                                          V3BatchSink sink) {
    // The true makes buildings end after the snapshot; the other layers read as in catalog().
    return dispatchCatalog(m_state, layer, std::move(cancel), refresh, true, std::move(sink));
}

// Makes the next load of buildings and areas start from the beginning, while the kept projects
// stay.
void CurrentIntelligenceV3Source::clearCatalogProgress() {
    m_state->cache->progress.erase(QStringLiteral("buildings"));
    m_state->cache->progress.erase(QStringLiteral("areas"));
    // Wider than the match used when the snapshot changes, which needs "/v2/" too: here the
    // snapshot and the searches are forgotten as well.
    m_state->cache->forget([](const QString& url) { return url.contains(QLatin1String("/intelligence/")); });
    // Without a cohort the next directory search pins itself to that of its first page.
    m_state->cohort.reset();
    // A new table is set instead of emptying the old one, which running streams and earlier
    // callers may still hold.
    m_state->locatedBuildings = std::make_shared<V3LocatedRows>();
    m_state->buildingPoints.reset();
    m_state->cache->evidence.clear();
}

QCoro::Task<V3Json> CurrentIntelligenceV3Source::get(QString path, std::shared_ptr<MapsV3CancelToken> cancel,
                                                     V3Query query, bool refresh) {
    return m_state->get(std::move(path), std::move(cancel), std::move(query), refresh);
}

IntelligenceV3Modules& CurrentIntelligenceV3Source::modules() const {
    return *m_state->modules;
}

const std::shared_ptr<MapsV3Api>& CurrentIntelligenceV3Source::maps() const {
    return m_state->maps;
}

const std::shared_ptr<IntelligenceV3ReadCache>& CurrentIntelligenceV3Source::cache() const {
    return m_state->cache;
}

const QString& CurrentIntelligenceV3Source::snapshotVersion() const {
    return m_state->snapshotVersion;
}

const std::optional<QString>& CurrentIntelligenceV3Source::cohort() const {
    return m_state->cohort;
}

// The table of this moment: a later catalogue stream puts another in its place, so the result
// should be fetched again and not kept.
std::shared_ptr<const V3LocatedRows> CurrentIntelligenceV3Source::locatedBuildings() const {
    return m_state->locatedBuildings;
}

// ---- Directory searches -------------------------------------------------------------------------------

namespace {

QCoro::Task<void> runDirectory(std::shared_ptr<SourceState> state, QString query, std::shared_ptr<MapsV3CancelToken> token,
                               V3ListSink sink) {
    // The search starts from the cohort of the loaded buildings, so its results fit what is shown.
    // When none is loaded, the first page decides.
    std::optional<QString> pinned = state->cohort;
    EntityIndex matches;
    for (int page = 0;; ++page) {
        if (page >= 500) {
            throw IntelligenceV3Error::state("Directory pagination limit reached");
        }
        const V3Json answer = co_await state->get(QStringLiteral("/api/intelligence/directory"), token,
                                                  {{QStringLiteral("q"), query}, {QStringLiteral("page"), QString::number(page)}}, false);
        const V3DirectoryPage& read = directoryPage(answer);
        const QString& pageCohort = read.cohort;
        if (pageCohort.isEmpty() || (pinned && *pinned != pageCohort)) {
            throw IntelligenceV3CohortChanged();
        }
        // Fetched for each page, because a catalogue stream may have replaced the table while the
        // page was being read.
        const std::shared_ptr<const V3LocatedRows> located = state->locatedBuildings;
        for (IntelligenceV3EntityPtr& entity : warmRows(read.rows, *located, IntelligenceV3Layer::buildings, V3DirectoryKind::search)) {
            matches.put(std::move(entity));
        }
        // The sink gets all matches found so far, not just those of this page.
        if (!sink(matches.list)) {
            co_return;
        }
        const std::optional<double> total = read.total;
        // A page of fewer than 50 objects is the last. A known total also ends the search without
        // an extra empty page: with 100 matches, page 1 stops because 100 is not above 50 times 2.
        if (read.objects < 50 || (total && *total <= 50.0 * (page + 1))) {
            co_return;
        }
        if (!pinned) {
            pinned = pageCohort;
        }
    }
}

// Follows cursors instead of page numbers. After 100 pages it ends quietly with the matches
// already given out, where the directory search raises an error at its limit.
QCoro::Task<void> runProjectDirectory(std::shared_ptr<SourceState> state, QString query,
                                      std::shared_ptr<MapsV3CancelToken> token, V3ListSink sink) {
    EntityIndex matches;
    std::optional<QString> cursor;
    QSet<QString> seen;
    for (int page = 0; page < 100; ++page) {
        V3Query parameters{{QStringLiteral("search"), query}, {QStringLiteral("limit"), QStringLiteral("50")}};
        if (cursor) {
            parameters.emplace_back(QStringLiteral("cursor"), *cursor);
        }
        const V3Json answer = co_await state->modules->get(QStringLiteral("/projects"), token, std::move(parameters));
        for (const boost::json::object& item : v3Rows(answer->if_contains("items"))) {
            // An item without an id is skipped, as are hidden projects.
            if (listed(item) && !v3Text(item, {"id"}).isEmpty()) {
                matches.put(warmEntity(v3ProjectIdentity(item), IntelligenceV3Layer::projects));
            }
        }
        if (!sink(matches.list)) {
            // A refusal ends the search before the next page is asked for.
            co_return;
        }
        const QString next = v3Text(v3Map(answer->if_contains("page")), {"nextCursor"});
        if (next.isEmpty()) {
            co_return;
        }
        // A cursor seen before would lead back into pages already read, so it is an error.
        if (seen.contains(next)) {
            throw IntelligenceV3Error::format("Project search cursor repeated");
        }
        seen.insert(next);
        cursor = next;
    }
}

}  // namespace

QCoro::Task<void> CurrentIntelligenceV3Source::directory(QString query, std::shared_ptr<MapsV3CancelToken> cancel,
                                                         V3ListSink sink) {
    // The token is made here when missing, since the searches do not pass through
    // dispatchCatalog().
    return runDirectory(m_state, std::move(query), cancel ? std::move(cancel) : MapsV3CancelToken::create(),
                        std::move(sink));
}

QCoro::Task<void> CurrentIntelligenceV3Source::projectDirectory(QString query, std::shared_ptr<MapsV3CancelToken> cancel,
                                                                V3ListSink sink) {
    return runProjectDirectory(m_state, std::move(query), cancel ? std::move(cancel) : MapsV3CancelToken::create(),
                               std::move(sink));
}
