// The third-generation map's catalogue repository and its snapshot file.
#include "services/maps_v3/maps_v3_catalog_repository.h"

#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_reader.h"
#include "utils/atomic_file.h"
#include "utils/clock.h"
#include "utils/json_ondemand.h"
#include "utils/json_read.h"
#include "utils/worker_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <boost/json.hpp>

#include <string_view>
#include <unordered_map>

// ---- Snapshot file -------------------------------------------------------------------------------

namespace {

// A missing or unopenable file gives nullopt, just like having no snapshot. The whole file is read
// into memory at once, so `NativeMapsV3Cache::read` calls this on a worker.
std::optional<MapsV3Snapshot> readSnapshotFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return maps_v3_cache_native::decodeSnapshot(file.readAll());
}

bool writeSnapshotFile(const QString& path, const MapsV3Snapshot& snapshot) {
    return atomic_file::replace(path, maps_v3_cache_native::encodeSnapshot(snapshot));
}

// Puts writes to the same path in call order: this one touches the file only after `previous` has
// settled. The arguments are taken by value because the coroutine frame must still own them after
// it suspends.
QCoro::Task<void> writeAfter(std::shared_ptr<SharedOutcome<void>> previous, QString path, MapsV3Snapshot snapshot) {
    if (previous) {
        try {
            // Only the end of the earlier write matters here. Its failure is swallowed so that one
            // bad write does not fail the writes queued behind it.
            co_await SharedOutcome<void>::wait(previous);
        } catch (...) {
        }
    }
    const bool written = co_await worker_task::run(
        [path, snapshot = std::move(snapshot)] { return writeSnapshotFile(path, snapshot); });
    // The worker reports failure as false; throwing turns that into a failed outcome for whoever
    // waits on this write.
    if (!written) {
        throw std::runtime_error("the map snapshot could not be written");
    }
}

}  // namespace

NativeMapsV3Cache::NativeMapsV3Cache(QString supportFolder) : m_supportFolder(std::move(supportFolder)) {
    if (m_supportFolder.isEmpty()) {
        m_supportFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
}

// Creates the folder on each call, which does nothing when it already exists. The result of
// `mkpath` is ignored, so a folder that can't be made shows up later as a failed open or write.
QString NativeMapsV3Cache::file() const {
    const QString folder = QDir(m_supportFolder).filePath(QString::fromLatin1(kFolder));
    QDir().mkpath(folder);
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

QCoro::Task<std::optional<MapsV3Snapshot>> NativeMapsV3Cache::read() const {
    const QString path = file();
    try {
        // The lambda holds a copy of the path and not `this`, so the worker never touches the
        // cache object.
        auto readFile = [path] { return readSnapshotFile(path); };
        co_return co_await worker_task::run(std::move(readFile));
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> NativeMapsV3Cache::write(MapsV3Snapshot snapshot) {
    auto outcome = std::make_shared<SharedOutcome<void>>();
    // Swapping in the new outcome before the write starts builds a chain: with writes A, B and C,
    // B waits for A and C waits for B. No write is skipped, so the last snapshot handed in is the
    // last one written.
    auto previous = std::exchange(m_lastWrite, outcome);
    SharedOutcome<void>::settleFrom(outcome, writeAfter(std::move(previous), file(), std::move(snapshot)));
    co_await SharedOutcome<void>::wait(outcome);
}

std::shared_ptr<NativeMapsV3Cache> maps_v3_cache_native::createMapsV3Cache() {
    return std::make_shared<NativeMapsV3Cache>();
}

// ---- Repository ----------------------------------------------------------------------------------

struct MapsV3CatalogRepository::State {
    std::shared_ptr<MapsV3Api> api;
    std::shared_ptr<NativeMapsV3Cache> cache;
    MapsV3ProjectList projects = makeProjectList();
    std::optional<dart::DartDateTime> savedAt;
    // Set only while a refresh is in flight, so callers in that time share one fetch. By contrast
    // `cacheRead` is never cleared, and `paymentRequest` stays after a success until the next
    // successful fetch.
    std::shared_ptr<SharedOutcome<MapsV3ProjectList>> refreshRequest;
    std::shared_ptr<SharedOutcome<void>> cacheRead;
    std::shared_ptr<SharedOutcome<MapsV3PaymentMetadata>> paymentRequest;
    std::shared_ptr<SharedOutcome<void>> lastWrite;
    std::shared_ptr<MapsV3PartialListeners> partialListeners = std::make_shared<MapsV3PartialListeners>();
    // Serial of the fetch whose partial lists may be published, 0 for none. Serials are
    // pre-incremented from 0, so the first fetch is 1 and no fetch is mistaken for "none".
    quint64 activeFetch = 0;
    quint64 fetchSerial = 0;
};

namespace {

using RepositoryState = MapsV3CatalogRepository::State;

// Runs one catalogue scan against a timeout and, only on success, replaces the shared list and
// starts saving it. It holds the state by `shared_ptr`, so the repository object may go away while
// the scan runs.
QCoro::Task<MapsV3ProjectList> fetch(std::shared_ptr<RepositoryState> state) {
    const quint64 serial = ++state->fetchSerial;
    state->activeFetch = serial;
    const std::weak_ptr<RepositoryState> weak = state;
    auto race = std::make_shared<SharedOutcome<MapsV3ProjectList>>();
    SharedOutcome<MapsV3ProjectList>::settleFrom(
        race, state->api->fetchCatalog([weak, serial](const MapsV3ProjectList& projects, std::optional<qint64> total) {
            const auto alive = weak.lock();
            // Drops deliveries from a scan that is over. If fetch 3 times out, `activeFetch` goes
            // to 0, so a late partial from 3 matches neither 0 nor the 4 of the next fetch.
            if (!alive || alive->activeFetch != serial) {
                return;
            }
            alive->partialListeners->publish(projects, total);
        }));
    // The timer ends the wait, not the API call, which is not cancelled here.
    TimerHandle bound = appClock().singleShot(MapsV3CatalogRepository::kFetchTimeout, [race] {
        race->fail(std::make_exception_ptr(
            MapsV3ApiException(QString::fromUtf8(maps_v3_messages::kUnavailable), std::nullopt, true)));
    });
    MapsV3ProjectList projects;
    std::exception_ptr error;
    try {
        projects = co_await SharedOutcome<MapsV3ProjectList>::wait(race);
    } catch (...) {
        // The error is kept and rethrown further down so that the timer and `activeFetch` are
        // tidied up on both paths.
        error = std::current_exception();
    }
    bound.cancel();
    if (state->activeFetch == serial) {
        state->activeFetch = 0;
    }
    // Leaving before the assignments below means a failed fetch keeps the previous list, its time
    // and the payment metadata.
    if (error) {
        std::rethrow_exception(error);
    }
    state->projects = projects;
    // Payment metadata belongs to the list it was fetched beside, so the next `paymentFilters`
    // call asks again. Callers already waiting hold their own pointer to the old outcome.
    state->paymentRequest.reset();
    const dart::DartDateTime now = dart::DartDateTime::now().toUtc();
    state->savedAt = now;
    MapsV3Snapshot snapshot;
    snapshot.savedAt = now;
    snapshot.projects.reserve(projects->size());
    for (const MapsV3Project& project : *projects) {
        snapshot.projects.push_back(project.rawText());
    }
    auto written = std::make_shared<SharedOutcome<void>>();
    state->lastWrite = written;
    // Not awaited; a failed write keeps the previous snapshot.
    SharedOutcome<void>::settleFrom(written, state->cache->write(std::move(snapshot)));
    co_return projects;
}

QCoro::Task<void> readCacheOnce(std::shared_ptr<RepositoryState> state) {
    if (!state->projects->empty()) {
        co_return;
    }
    try {
        auto race = std::make_shared<SharedOutcome<std::optional<MapsV3Snapshot>>>();
        SharedOutcome<std::optional<MapsV3Snapshot>>::settleFrom(race, state->cache->read());
        // A slow read resolves to "no snapshot" and so counts as an empty cache instead of holding
        // up the load.
        TimerHandle bound = appClock().singleShot(MapsV3CatalogRepository::kCacheReadTimeout,
                                                  [race] { race->resolve(std::nullopt); });
        std::optional<MapsV3Snapshot> snapshot = co_await SharedOutcome<std::optional<MapsV3Snapshot>>::wait(race);
        bound.cancel();
        if (!snapshot) {
            co_return;
        }
        const dart::DartDateTime savedAt = snapshot->savedAt;
        auto parse = [objects = std::move(snapshot->projects)] {
            return maps_v3_catalog_repository::parseCachedProjects(objects);
        };
        MapsV3ProjectList records = co_await worker_task::run(std::move(parse));
        // Checked after the awaits because a fetch can finish during them. `savedAt` is tested and
        // not the list, since a fetch that returned zero projects must also win over the cache.
        if (state->savedAt) {
            co_return;  // a fetch finished meanwhile: the network is newer
        }
        state->projects = std::move(records);
        state->savedAt = savedAt;
    } catch (...) {
        // The cache never fails a load.
    }
}

std::shared_ptr<MapsV3CatalogRepository>& sharedSlot() {
    static std::shared_ptr<MapsV3CatalogRepository> slot;
    return slot;
}

}  // namespace

MapsV3CatalogRepository::MapsV3CatalogRepository(std::shared_ptr<MapsV3Api> api, std::shared_ptr<NativeMapsV3Cache> cache)
    : m_state(std::make_shared<State>()) {
    m_state->api = api ? std::move(api) : std::make_shared<MapsV3Api>();
    m_state->cache = cache ? std::move(cache) : maps_v3_cache_native::createMapsV3Cache();
}

MapsV3CatalogRepository::~MapsV3CatalogRepository() = default;

// Created on first use, and again after `setShared(nullptr)`. The reference lasts only as long as
// the slot or another owner keeps that repository, so replacing it can leave earlier references
// dangling.
MapsV3CatalogRepository& MapsV3CatalogRepository::shared() {
    auto& slot = sharedSlot();
    if (!slot) {
        slot = std::make_shared<MapsV3CatalogRepository>(nullptr, nullptr);
    }
    return *slot;
}

void MapsV3CatalogRepository::setShared(std::shared_ptr<MapsV3CatalogRepository> repository) {
    sharedSlot() = std::move(repository);
}

QCoro::Task<MapsV3ProjectList> MapsV3CatalogRepository::refresh(MapsV3Api::Partial partial) {
    const std::shared_ptr<State> state = m_state;
    // Registered before the fetch is joined or started, so a partial delivered early still reaches
    // this caller.
    const quint64 listener = state->partialListeners->add(std::move(partial));
    std::shared_ptr<SharedOutcome<MapsV3ProjectList>> outcome = state->refreshRequest;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<MapsV3ProjectList>>();
        // Stored before `fetch` is called, because a QCoro task begins running at the call and
        // anything it triggers must already find the request in flight.
        state->refreshRequest = outcome;
        SharedOutcome<MapsV3ProjectList>::settleFrom(outcome, fetch(state));
    }
    std::exception_ptr error;
    MapsV3ProjectList projects;
    try {
        projects = co_await MapsV3PartialListeners::waitListening(state->partialListeners, outcome, listener);
    } catch (...) {
        error = std::current_exception();
    }
    // Several callers can wake from one outcome. The first clears the slot and may start a new
    // refresh; the comparison stops a later one from clearing that newer request.
    if (state->refreshRequest == outcome) {
        state->refreshRequest.reset();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    co_return projects;
}

// The file is read at most once per repository state. Later calls wait on the same outcome, so a
// missing or timed-out snapshot is not tried again.
QCoro::Task<void> MapsV3CatalogRepository::readCache() {
    const std::shared_ptr<State> state = m_state;
    if (!state->cacheRead) {
        state->cacheRead = std::make_shared<SharedOutcome<void>>();
        SharedOutcome<void>::settleFrom(state->cacheRead, readCacheOnce(state));
    }
    co_await SharedOutcome<void>::wait(state->cacheRead);
}

QCoro::Task<MapsV3PaymentMetadata> MapsV3CatalogRepository::paymentFilters() {
    const std::shared_ptr<State> state = m_state;
    std::shared_ptr<SharedOutcome<MapsV3PaymentMetadata>> outcome = state->paymentRequest;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<MapsV3PaymentMetadata>>();
        state->paymentRequest = outcome;
        SharedOutcome<MapsV3PaymentMetadata>::settleFrom(outcome, state->api->fetchPaymentFilterMetadata());
    }
    std::exception_ptr error;
    MapsV3PaymentMetadata metadata;
    try {
        metadata = co_await SharedOutcome<MapsV3PaymentMetadata>::wait(outcome);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // Only a failure is forgotten, which lets the next call retry. The comparison matters
        // because a finished fetch may have dropped this request and a newer one may have taken
        // its place.
        if (state->paymentRequest == outcome) {
            state->paymentRequest.reset();
        }
        std::rethrow_exception(error);
    }
    co_return metadata;
}

// The reference points into the shared state, and a refresh or cache read assigns over it. Copy
// the list to keep it across a `co_await`.
const MapsV3ProjectList& MapsV3CatalogRepository::projects() const {
    return m_state->projects;
}

const std::optional<dart::DartDateTime>& MapsV3CatalogRepository::savedAt() const {
    return m_state->savedAt;
}

MapsV3Api& MapsV3CatalogRepository::api() const {
    return *m_state->api;
}

const std::shared_ptr<MapsV3Api>& MapsV3CatalogRepository::apiPointer() const {
    return m_state->api;
}

NativeMapsV3Cache& MapsV3CatalogRepository::cache() const {
    return *m_state->cache;
}

QCoro::Task<void> MapsV3CatalogRepository::lastWrite() const {
    // The local copy pins the write that was latest at the call; one started by a later fetch is
    // not followed. With no write started yet, this completes at once.
    if (const auto written = m_state->lastWrite) {
        co_await SharedOutcome<void>::wait(written);
    }
}
