// The market-intelligence workspace's state: loads with their attempts, layer, view and search rules,
// the directory search, comparisons, and the clearing of private data.
#include "services/intelligence/intelligence_v3_controller.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "utils/worker_task.h"

#include <QPointer>
#include <QTimer>

namespace controller_texts = v3_controller_texts;

namespace {

// The published cohort moved under the reader: the load may start once more.
bool cohortMoved(const std::exception_ptr& error) {
    // The controller keeps one batch per layer and derives the visible list, map points and area
    // names from it in rebuild(), which ends in changed(). Loads and directory searches are
    // coroutines that feed batches through sinks; each holds a cancel token, and loads also carry
    // a generation number, so that late results of a superseded run change nothing. Setters update
    // their field first and then rebuild, starting a load or search only when the current batch
    // does not suffice. clearPrivateData() and dispose() are both final: after either, rebuild(),
    // load() and searchDirectory() return at once.
    try {
        std::rethrow_exception(error);
    } catch (const IntelligenceV3CohortChanged&) {
        return true;
    } catch (const IntelligenceV3TransportError& failure) {
        return failure.status() == 409;
    } catch (...) {
        return false;
    }
}

// Whether a batch carries the approved locations the map draws (the live snapshot stage or later for
// buildings, a complete catalogue for the others).
bool located(IntelligenceV3Layer layer, const IntelligenceV3Batch& batch) {
    const bool snapshotLayer = layer == IntelligenceV3Layer::buildings || layer == IntelligenceV3Layer::all;
    return batch.complete || (snapshotLayer && !batch.fromCache);
}

const IntelligenceV3Entities& noEntities() {
    // A static list lets items() return a reference even when the layer has no batch.
    static const IntelligenceV3Entities none;
    return none;
}

}  // namespace

IntelligenceV3Controller::IntelligenceV3Controller(QString identity, Options options, QObject* parent)
    : QObject(parent),
      m_identity(std::move(identity)),
      m_source(options.source ? std::move(options.source) : IntelligenceV3WorkspaceSource::live()),
      m_points(std::make_shared<const std::vector<V3MapPoint>>()) {
    platform::PreferenceStore* store =
        options.preferences != nullptr ? options.preferences : platform_services::get<platform::PreferenceStore>();
    m_saved = std::make_unique<IntelligenceV3SavedRecords>(m_identity, store);
    // Restored before the first rebuild(), which reads the saved entities.
    m_saved->restore();
    m_storageError = m_saved->storageError();
    rebuild();
}

IntelligenceV3Controller::~IntelligenceV3Controller() {
    // Cancels running work and drops the listeners of changed() before the members go.
    dispose();
}

QString IntelligenceV3Controller::compareKey(const IntelligenceV3Entity& entity) {
    // Areas are identified by their server id, other layers by the canonical id. This key differs
    // from entity.key(), which saved records, search results and the selection use, so the two
    // must not be mixed.
    const QString id = entity.layer() == IntelligenceV3Layer::areas ? entity.serverId() : v3CanonicalId(entity);
    return v3ScopeType(entity) + QLatin1Char(':') + id;
}

void IntelligenceV3Controller::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void IntelligenceV3Controller::rebuild() {
    if (m_disposed || m_cleared) {
        return;
    }
    V3RebuildInput input;
    // The input points into this object's members, so none of them may be replaced before
    // v3RebuildVisible returns.
    input.items = &items();
    input.searchResults = &m_searchResults;
    input.saved = &m_saved->entities();
    if (const IntelligenceV3Batch* current = batch()) {
        input.itemsPrepared = current->prepared;
    }
    input.layer = m_layer;
    input.view = m_view;
    input.searchText = m_searchText;
    input.filters = m_filters;
    input.sort = m_sort;
    // The rebuild may hand back this same list when the points have not changed; the pointer
    // comparison below relies on that.
    input.previousPoints = m_points;
    V3RebuildResult result = v3RebuildVisible(input, m_index);
    // The lists replaced (a whole batch's entities among them) are let go on a worker.
    struct Replaced {
        IntelligenceV3Entities visible;
        V3MapPoints points;
        std::shared_ptr<const V3PreparedList> whole;
    };
    Replaced replaced{std::exchange(m_visible, std::move(result.visible)), std::exchange(m_points, std::move(result.points)),
                      std::exchange(m_visibleWhole, std::move(result.whole))};
    // An unchanged list is still in use by the member, so only the extra reference is dropped here
    // and there is nothing to send to the worker.
    if (replaced.points == m_points) {
        replaced.points.reset();
    }
    if (replaced.whole == m_visibleWhole) {
        replaced.whole.reset();
    }
    if (!replaced.visible.empty() || replaced.points || replaced.whole) {
        worker_task::release(std::move(replaced));
    }
    m_areaNames = std::move(result.areaNames);
    // Emitted after every derived member is replaced, so a listener never sees new records beside
    // old points or area names.
    notify();
    // The entries of batches let go are forgotten in a turn of their own, not in the step a batch takes.
    if (m_index.wantsPrune() && !m_prunePending) {
        m_prunePending = true;
        QTimer::singleShot(0, this, [this] {
            m_prunePending = false;
            if (!m_disposed) {
                m_index.prune();
            }
        });
    }
}

const IntelligenceV3Batch* IntelligenceV3Controller::batch() const {
    // The pointer refers into m_batches and is good only until that layer's entry is erased or the
    // map is cleared; do not keep it across a wait.
    const auto found = m_batches.find(m_layer);
    return found == m_batches.end() ? nullptr : &found->second;
}

const IntelligenceV3Entities& IntelligenceV3Controller::items() const {
    const IntelligenceV3Batch* current = batch();
    return current != nullptr ? *current->items : noEntities();
}

bool IntelligenceV3Controller::isSaved(const IntelligenceV3Entity& entity) const {
    return m_saved->contains(entity.key());
}

const IntelligenceV3Entities& IntelligenceV3Controller::savedEntities() const {
    return m_saved->entities();
}

IntelligenceV3Entities IntelligenceV3Controller::comparisons() const {
    IntelligenceV3Entities out;
    for (const auto& entry : m_compared) {
        out.push_back(entry.second);
    }
    return out;
}

bool IntelligenceV3Controller::isCompared(const IntelligenceV3Entity& entity) const {
    return m_compared.contains(compareKey(entity));
}

// ---- Loading ------------------------------------------------------------------------------------------

QCoro::Task<void> IntelligenceV3Controller::load(bool refresh) {
    // The saved records were restored by the constructor, so there is nothing to wait for.
    if (m_disposed || m_cleared || m_loading) {
        co_return;
    }
    // The number identifies this run; stopLoad() and dispose() raise the counter, which makes
    // every later check of this run fail.
    const int generation = ++m_loadGeneration;
    const IntelligenceV3Layer layer = m_layer;
    std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_loadToken = token;
    // Refreshing means that records are already on show while the new ones arrive.
    m_refreshing = !items().empty();
    m_loading = true;
    m_loadLocated = false;
    m_loadError.reset();
    notify();

    QPointer<IntelligenceV3Controller> self(this);
    // The coroutine can outlive the controller, so self is tested before any member is read.
    const auto current = [&self, generation, &token] {
        return self && !self->m_disposed && self->m_loadGeneration == generation && !token->isCancelled();
    };
    // Kept alive across the waits even when the controller goes.
    std::shared_ptr<IntelligenceV3WorkspaceSource> source = m_source;
    // At most two attempts: the second happens only when the first failed because the cohort
    // moved.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read again for each attempt, as it selects between the map stream and the full one.
        const bool map = m_view == IntelligenceV3View::map;
        V3BatchSink sink = [self, generation, token, layer](const IntelligenceV3Batch& batch) {
            return self && self->takeBatch(generation, token, layer, batch);
        };
        std::exception_ptr failure;
        try {
            QCoro::Task<void> stream = map ? source->mapCatalog(layer, token, refresh, std::move(sink))
                                           : source->catalog(layer, token, refresh, std::move(sink));
            co_await std::move(stream);
        } catch (...) {
            // Kept until current() has been asked, so that an error of a superseded or cancelled
            // load is never shown.
            failure = std::current_exception();
        }
        if (!failure || !current()) {
            break;
        }
        // For example, a 409 on the first attempt goes on to the retry below, while a 409 on the
        // second, or a 500 on the first, sets the error text.
        if (attempt > 0 || !cohortMoved(failure)) {
            m_loadError = QString::fromUtf8(controller_texts::kLoadError);
            break;
        }
        // Records of the old cohort and the source's progress are dropped before the retry, so the
        // second attempt does not mix two cohorts. The list is empty for the layer until its first
        // batch arrives.
        m_batches.erase(layer);
        source->clearCatalogProgress();
        rebuild();
    }
    // Only the run that still owns the generation resets the flags; an older one would otherwise
    // switch off the loading state of its successor.
    if (self && !m_disposed && m_loadGeneration == generation) {
        m_loading = false;
        m_refreshing = false;
        notify();
    }
}

bool IntelligenceV3Controller::takeBatch(int generation, const std::shared_ptr<MapsV3CancelToken>& token,
                                         IntelligenceV3Layer layer, const IntelligenceV3Batch& batch) {
    // Returning false tells the stream that its batches are no longer wanted.
    if (m_disposed || m_loadGeneration != generation || token->isCancelled()) {
        return false;
    }
    // The batch replaced is let go on a worker: it may hold the last references to many entities.
    worker_task::release(std::exchange(m_batches[layer], batch));
    // Once true it stays true for this load, whatever a later batch carries; setView() uses it to
    // decide whether the map must load again.
    m_loadLocated = m_loadLocated || located(layer, batch);
    // Saved and compared records take the batch's newer entities (a few records against thousands).
    const bool comparing = !m_compared.empty();
    // With nothing saved or compared, the walk over the whole batch is skipped.
    if (!m_saved->entities().empty() || comparing) {
        for (const IntelligenceV3EntityPtr& entity : *batch.items) {
            m_saved->refresh(entity);
            if (comparing) {
                if (QString key = compareKey(*entity); m_compared.contains(key)) {
                    m_compared.put(key, entity);
                }
            }
        }
    }
    // Comes after the refresh above, so the rebuilt list already uses the newer saved entities.
    rebuild();
    return true;
}

void IntelligenceV3Controller::stopLoad(const char* reason) {
    // Superseded first: a cancelled stream may resume the load at once, which must then change nothing.
    ++m_loadGeneration;
    // The stopped run can no longer reset these itself, since its generation is out of date. They
    // must be false here, or the next load() would return at once.
    m_loading = false;
    m_refreshing = false;
    if (m_loadToken) {
        m_loadToken->cancel(QString::fromUtf8(reason));
    }
}

QCoro::Task<void> IntelligenceV3Controller::setLayer(IntelligenceV3Layer layer) {
    if (layer == m_layer || m_disposed || m_cleared) {
        co_return;
    }
    // The old layer's search and load are stopped before m_layer changes, so their results cannot
    // land in the new layer's lists.
    if (m_searchToken) {
        m_searchToken->cancel(QString::fromUtf8(controller_texts::kLayerChanged));
    }
    m_searchResults.clear();
    m_searching = false;
    m_searchError.reset();
    stopLoad(controller_texts::kLayerChanged);
    m_layer = layer;
    // Filters and selection belong to the old layer; search text, sort and view carry over.
    m_filters = IntelligenceV3Filters{};
    m_selectedKey.reset();
    m_loadError.reset();
    rebuild();
    const IntelligenceV3Batch* current = batch();
    // Batches of other layers are kept, so going back to a completed layer needs no new load.
    if (current != nullptr && current->complete) {
        co_return;
    }
    co_await load();
}

void IntelligenceV3Controller::setView(IntelligenceV3View view) {
    bool restart = false;
    // Switching to the grid lets a running load go on. Leaving for the map while only a cached,
    // incomplete buildings batch has arrived restarts it; leaving for the saved view stops it
    // without a restart.
    if (view != IntelligenceV3View::grid && m_loading) {
        // The full load stops; when it had not brought the approved locations yet, the map loads them now.
        restart = view == IntelligenceV3View::map && !m_loadLocated;
        stopLoad(controller_texts::kMapView);
    }
    m_view = view;
    rebuild();
    const IntelligenceV3Batch* current = batch();
    const bool gridNeedsMore = view == IntelligenceV3View::grid && (current == nullptr || !current->complete);
    if ((restart || gridNeedsMore) && !m_loading) {
        // QCoro starts a coroutine at once and lets it run on after its task object is destroyed,
        // so nothing has to hold it.
        [[maybe_unused]] QCoro::Task<void> started = load();
    }
}

void IntelligenceV3Controller::setFilters(const IntelligenceV3Filters& filters) {
    m_filters = filters;
    rebuild();
}

void IntelligenceV3Controller::setSort(IntelligenceV3Sort sort) {
    m_sort = sort;
    rebuild();
}

// ---- Search ------------------------------------------------------------------------------------------

void IntelligenceV3Controller::setSearch(const QString& text) {
    // Set before the rebuild, and also what a running directory sink compares its own text with.
    m_searchText = text;
    if (m_searchToken) {
        m_searchToken->cancel(QString::fromUtf8(controller_texts::kQueryChanged));
    }
    m_searchResults.clear();
    m_searchError.reset();
    m_searching = false;
    // Shows the matches among the loaded records at once; directory results are added as they
    // arrive.
    rebuild();
    const bool directoryLayer = m_layer == IntelligenceV3Layer::buildings || m_layer == IntelligenceV3Layer::all ||
                                m_layer == IntelligenceV3Layer::projects;
    if (text.trimmed().isEmpty() || !directoryLayer || m_view == IntelligenceV3View::saved) {
        return;
    }
    const IntelligenceV3Batch* current = batch();
    // A complete batch is searched in memory by the rebuild above, so the directory is asked only
    // while records may still be missing.
    if (current == nullptr || !current->complete) {
        [[maybe_unused]] QCoro::Task<void> started = searchDirectory(text);
    }
}

QCoro::Task<void> IntelligenceV3Controller::searchDirectory(QString text) {
    if (m_disposed || m_cleared) {
        co_return;
    }
    std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    m_searchToken = token;
    m_searching = true;
    notify();

    QPointer<IntelligenceV3Controller> self(this);
    std::shared_ptr<IntelligenceV3WorkspaceSource> source = m_source;
    const IntelligenceV3Layer layer = m_layer;
    // Shared by both streams, so on the combined layer project results join the building results
    // instead of replacing them, with one entry per key.
    auto found = std::make_shared<V3OrderedMap<IntelligenceV3EntityPtr>>();
    auto stopped = std::make_shared<bool>(false);
    V3ListSink sink = [self, token, text, found, stopped](const IntelligenceV3Entities& list) {
        // Cancelling alone does not prove that the stream has stopped calling, so each delivery
        // checks the controller, the token and the text again.
        if (!self || self->m_disposed || self->m_cleared || token->isCancelled() || self->m_searchText != text) {
            *stopped = true;
            return false;
        }
        for (const IntelligenceV3EntityPtr& entity : list) {
            found->put(entity->key(), entity);
        }
        IntelligenceV3Entities results;
        results.reserve(found->size());
        for (const auto& entry : *found) {
            results.push_back(entry.second);
        }
        self->m_searchResults = std::move(results);
        self->rebuild();
        return true;
    };
    // Buildings read stream 0, projects stream 1, and the combined layer both in that order.
    const bool buildings = layer != IntelligenceV3Layer::projects;
    const bool projects = layer == IntelligenceV3Layer::projects || layer == IntelligenceV3Layer::all;
    for (int stream = 0; stream < 2 && !*stopped; ++stream) {
        if ((stream == 0 && !buildings) || (stream == 1 && !projects)) {
            continue;
        }
        try {
            QCoro::Task<void> reading =
                stream == 0 ? source->directory(text, token, sink) : source->projectDirectory(text, token, sink);
            co_await std::move(reading);
        } catch (...) {
            // The loop goes on after an error: on the combined layer a failed building search
            // still lets the project search run, so results and an error can be present together.
            if (self && !m_disposed && !m_cleared && !token->isCancelled()) {
                m_searchError = QString::fromUtf8(controller_texts::kSearchError);
            }
        }
        if (!self || m_disposed || m_cleared || token->isCancelled()) {
            break;
        }
    }
    // A cancelled search leaves the flag alone, because a newer search may already have set it for
    // itself.
    if (self && !m_disposed && !token->isCancelled()) {
        m_searching = false;
        notify();
    }
}

// ---- Selection, saved records, comparisons ------------------------------------------------------------

void IntelligenceV3Controller::select(const IntelligenceV3EntityPtr& entity) {
    m_selectedKey = entity->key();
    notify();
}

void IntelligenceV3Controller::toggleFavorite(const IntelligenceV3EntityPtr& entity) {
    // After clearing, m_saved is an empty replacement without a store, so nothing may be toggled
    // into it.
    if (m_cleared) {
        return;
    }
    m_saved->toggle(entity);
    m_storageError = m_saved->storageError();
    rebuild();
}

bool IntelligenceV3Controller::toggleComparison(const IntelligenceV3EntityPtr& entity) {
    if (m_cleared) {
        return false;
    }
    const QString key = compareKey(*entity);
    // Removal comes before the limits, so a full comparison can still be reduced. The result is
    // true when the set changed and false when the record was refused.
    if (m_compared.contains(key)) {
        m_compared.remove(key);
        notify();
        return true;
    }
    if (m_compared.size() >= kMaxCompared) {
        return false;
    }
    // The first record fixes the layer for the rest; emptying the set lifts that restriction.
    if (!m_compared.empty() && m_compared.begin()->second->layer() != entity->layer()) {
        return false;
    }
    m_compared.put(key, entity);
    notify();
    return true;
}

void IntelligenceV3Controller::clearComparisons() {
    m_compared.clear();
    // Comparisons are not an input of rebuild(), so a notification is enough.
    notify();
}

// ---- Clearing and disposal ----------------------------------------------------------------------------

void IntelligenceV3Controller::clearPrivateData() {
    if (m_searchToken) {
        m_searchToken->cancel(QString::fromUtf8(controller_texts::kAccessChanged));
    }
    m_searchResults.clear();
    m_searching = false;
    m_searchError.reset();
    // Set before stopLoad(), because cancelling may resume a waiting coroutine at once, and it
    // must then find the data closed.
    m_cleared = true;
    stopLoad(controller_texts::kAccessChanged);
    // What memory held (the batches' thousands of entities among it) is let go on a worker. The records
    // stored on the device stay; only the copies in memory go. The index holds the last rebuilt list's
    // entities: they go with the rest.
    struct Held {
        std::map<IntelligenceV3Layer, IntelligenceV3Batch> batches;
        std::unique_ptr<IntelligenceV3SavedRecords> saved;
        V3OrderedMap<IntelligenceV3EntityPtr> compared;
        IntelligenceV3Entities visible;
        std::shared_ptr<const V3PreparedList> visibleWhole;
        V3MapPoints points;
        V3SearchIndex index;
    };
    // Each member is left empty but usable: m_saved and m_points stay non-null, since other
    // methods dereference them without a test. The replacement records get no store, which keeps
    // the clearing away from the device.
    worker_task::release(Held{std::exchange(m_batches, {}),
                              std::exchange(m_saved, std::make_unique<IntelligenceV3SavedRecords>(m_identity, nullptr)),
                              std::exchange(m_compared, {}), std::exchange(m_visible, {}),
                              std::exchange(m_visibleWhole, {}),
                              std::exchange(m_points, std::make_shared<const std::vector<V3MapPoint>>()),
                              std::exchange(m_index, V3SearchIndex())});
    m_searchText.clear();
    m_selectedKey.reset();
    m_areaNames.clear();
    // The shared read cache stays: it holds what the service answers every account alike.
    notify();
}

void IntelligenceV3Controller::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before the tokens are cancelled, so a coroutine resumed by the cancel leaves the members
    // alone. A second call, such as the destructor's after an explicit dispose(), does nothing.
    m_disposed = true;
    ++m_loadGeneration;
    if (m_loadToken) {
        m_loadToken->cancel(QString::fromUtf8(controller_texts::kDisposed));
    }
    if (m_searchToken) {
        m_searchToken->cancel(QString::fromUtf8(controller_texts::kDisposed));
    }
    disconnect(this, &IntelligenceV3Controller::changed, nullptr, nullptr);
}
