// The shared read cache of the market-intelligence clients and the stored approved locations.
#include "networks/intelligence/intelligence_v3_read_cache.h"

#include "models/intelligence/intelligence_v3_publication.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/worker_task.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <boost/json/array.hpp>

#include <array>

// One fetch in progress, shared by all callers of read() that ask for the same URL meanwhile. The
// fetch gets this token rather than a caller's, so one caller giving up cannot end it for the
// others.
struct IntelligenceV3ReadCache::Read {
    std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create();
    std::shared_ptr<SharedOutcome<V3Json>> outcome = std::make_shared<SharedOutcome<V3Json>>();
    // Calls of read() now waiting on the outcome; when the last one leaves before `done` is set,
    // the fetch is cancelled.
    int readers = 0;
    bool done = false;
};

namespace {

using v3_wire::nowUtc;

// Ages are compared in microseconds and the limit is exclusive: with `within` at 60 s, an entry
// aged 59.9 s is fresh and one aged exactly 60 s is not.
bool fresh(const dart::DartDateTime& at, std::chrono::seconds within) {
    return nowUtc().microsecondsSinceEpoch() - at.microsecondsSinceEpoch() <
           std::chrono::duration_cast<std::chrono::microseconds>(within).count();
}

// Runs the fetch and settles the shared read; marks it done and leaves `inflight` before waking readers.
QCoro::Task<void> runRead(std::weak_ptr<IntelligenceV3ReadCache> weakCache, QString url,
                          std::shared_ptr<IntelligenceV3ReadCache::Read> read, QCoro::Task<V3Json> fetch, bool store,
                          std::function<void(const QString&, const std::shared_ptr<IntelligenceV3ReadCache::Read>&,
                                             const V3Json*)>
                              finish) {
    V3Json answer;
    std::exception_ptr failure;
    try {
        // read() drops the task of this coroutine, so a failure must be caught here and handed on
        // through the outcome; nobody would see it otherwise.
        answer = co_await std::move(fetch);
    } catch (...) {
        failure = std::current_exception();
    }
    // Set before the outcome is settled: a reader woken by it may be the last one, and must see a
    // finished read rather than cancel its token.
    read->done = true;
    if (weakCache.lock()) {
        // A null answer still removes the read from the in-flight table but stores nothing. That
        // covers a failure, a read started without caching, and a fetch that returned although its
        // token was cancelled.
        finish(url, read, failure || !store || read->token->isCancelled() ? nullptr : &answer);
    }
    if (failure) {
        read->outcome->fail(failure);
    } else {
        read->outcome->resolve(answer);
    }
}

// Turns an exception already caught into a task that fails when awaited. The `co_return` is never
// reached, but it makes this a coroutine, so the rethrow lands in the task instead of in the
// caller.
QCoro::Task<V3Json> failedFetch(std::exception_ptr failure) {
    std::rethrow_exception(failure);
    co_return V3Json();
}

QString isoText(const dart::DartDateTime& at) {
    return at.toIso8601String();
}

boost::json::value locationsText(const QString& text) {
    return boost::json::string(text.toStdString());
}

std::optional<QByteArray> readSmallFile(const QString& path, qint64 limit) {
    QFile file(path);
    // A coarse check before reading: `limit` counts UTF-16 units, and UTF-8 needs at most three
    // bytes for each, so a file of four times that many bytes is surely too long. The caller
    // checks the exact length after decoding.
    if (!file.exists() || !file.open(QIODevice::ReadOnly) || file.size() >= limit * 4) {
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace

namespace v3_wire {

// Parses on a worker. Malformed JSON and JSON that is not an object both give a null result, so
// callers test the pointer; any other exception passes through.
QCoro::Task<V3Json> decodeObject(QByteArray body) {
    auto decode = [body = std::move(body)]() -> V3Json {
        try {
            boost::json::value value = json_read::parse(body);
            if (!value.is_object()) {
                return {};
            }
            return std::make_shared<const boost::json::object>(std::move(value.get_object()));
        } catch (const json_read::JsonReadError&) {
            return {};
        }
    };
    co_return co_await worker_task::run(std::move(decode));
}

dart::DartDateTime nowUtc() {
    return dart::DartDateTime::fromQDateTime(appClock().now());
}

void throwIfCancelled(const std::shared_ptr<MapsV3CancelToken>& token, const QString& where) {
    if (token && token->isCancelled()) {
        throw MapsV3HttpCancelled(token->reason(), where);
    }
}

// Waits for the shared outcome or the caller's cancellation, whichever comes first. Both settle a
// private outcome, so a cancelled caller leaves `shared` untouched for the other readers.
QCoro::Task<V3Json> raceCancel(std::shared_ptr<SharedOutcome<V3Json>> shared, std::shared_ptr<MapsV3CancelToken> token,
                               QString where) {
    auto race = std::make_shared<SharedOutcome<V3Json>>();
    // Declared outside the `if` so that the subscription lasts until the wait below is over.
    CancelHandle::Subscription subscription;
    if (token) {
        subscription = token->handle().subscribe([race, token, where] {
            race->fail(std::make_exception_ptr(MapsV3HttpCancelled(token->reason(), where)));
        });
    }
    SharedOutcome<V3Json>::settleFrom(race, SharedOutcome<V3Json>::wait(shared));
    co_return co_await SharedOutcome<V3Json>::wait(race);
}

// Names and values are both encoded, so a separator inside a value cannot split it: q = "a&b" and
// n = "2" give "q=a%26b&n=2". No leading "?" is added, and an empty query gives an empty text.
QString queryText(const V3Query& query) {
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(query.size()));
    for (const auto& [name, value] : query) {
        parts.append(QString::fromUtf8(QUrl::toPercentEncoding(name)) + QLatin1Char('=') +
                     QString::fromUtf8(QUrl::toPercentEncoding(value)));
    }
    return parts.join(QLatin1Char('&'));
}

}  // namespace v3_wire

namespace v3_locations {

// Builds the object that usable() later checks. Entities without a location are left out, while
// `total` is stored as given, so it can differ from the number of items.
boost::json::object snapshotOf(const QString& cohort, const std::optional<dart::DartDateTime>& generatedAt,
                               const IntelligenceV3Entities& entities, const QString& snapshotVersion,
                               std::optional<std::int64_t> total, const dart::DartDateTime& savedAt) {
    // usable() needs "canonicalBuildingId" and "locationStatus" in every stored item, and a
    // location it can read; dropping one of those keys here would make it refuse any snapshot that
    // has items.
    static constexpr std::array<std::string_view, 9> kItemKeys = {
        "id",        "canonicalBuildingId", "rootId",         "name",    "officialAreaName",
        "canonicalAreaId", "identityStatus", "locationStatus", "geometry"};
    boost::json::array items;
    items.reserve(entities.size());
    for (const IntelligenceV3EntityPtr& entity : entities) {
        if (!entity->location()) {
            continue;
        }
        boost::json::object item;
        for (const std::string_view key : kItemKeys) {
            if (const boost::json::value* value = entity->record().if_contains(key); value != nullptr && !value->is_null()) {
                item[key] = *value;
            }
        }
        items.push_back(std::move(item));
    }
    boost::json::object snapshot;
    // Must stay equal to the number usable() accepts; changing it in both places makes snapshots
    // already on the device unusable.
    snapshot["schema"] = 1;
    snapshot["savedAt"] = locationsText(isoText(savedAt.toUtc()));
    snapshot["cohort"] = locationsText(cohort);
    snapshot["snapshotVersion"] = locationsText(snapshotVersion);
    snapshot["total"] = total ? boost::json::value(*total) : boost::json::value(nullptr);
    snapshot["generatedAt"] = generatedAt ? locationsText(isoText(*generatedAt)) : boost::json::value(nullptr);
    snapshot["items"] = std::move(items);
    return snapshot;
}

// Accepts or refuses a snapshot as a whole: a single bad item is enough to refuse it, and nothing
// is repaired or filtered.
bool usable(const boost::json::object& snapshot, const dart::DartDateTime& now) {
    const boost::json::value* schema = snapshot.if_contains("schema");
    if (schema == nullptr || !schema->is_number() || schema->to_number<double>() != 1) {
        return false;
    }
    const auto savedAt = v3Date(snapshot.if_contains("savedAt"));
    const std::int64_t age = savedAt ? now.microsecondsSinceEpoch() - savedAt->microsecondsSinceEpoch() : 0;
    // A save time up to 60 s ahead of `now` is tolerated: 30 s ahead gives an age of -30,000,000
    // and passes, 90 s ahead is refused. An age exactly equal to the lifetime still passes.
    if (!savedAt || age > IntelligenceV3ReadCache::kStoredLifetimeSeconds * 1'000'000LL || age < -60'000'000LL) {
        return false;
    }
    if (v3Text(snapshot, {"cohort"}).isEmpty() || v3Text(snapshot, {"snapshotVersion"}).isEmpty()) {
        return false;
    }
    const boost::json::value* items = snapshot.if_contains("items");
    if (items == nullptr || !items->is_array()) {
        // A snapshot without an item array is accepted, as is one whose array is empty.
        return true;
    }
    std::size_t count = 0;
    for (const boost::json::value& element : items->get_array()) {
        const boost::json::object* item = element.if_object();
        if (item == nullptr) {
            continue;
        }
        // Counts objects only, as other elements were skipped above; exactly kMaxStoredItems pass
        // and one more refuses the snapshot.
        if (++count > IntelligenceV3ReadCache::kMaxStoredItems) {
            return false;
        }
        const boost::json::value* status = item->if_contains("locationStatus");
        if (v3Text(*item, {"canonicalBuildingId"}).isEmpty() || status == nullptr || !status->is_string() ||
            status->get_string() != "approved_building_point" || !v3Location(*item)) {
            return false;
        }
    }
    return true;
}

}  // namespace v3_locations

IntelligenceV3ReadCache::IntelligenceV3ReadCache(QString supportFolder) : m_supportFolder(std::move(supportFolder)) {}

std::shared_ptr<IntelligenceV3ReadCache> IntelligenceV3ReadCache::shared() {
    // Lives for the whole run: the service answers every account alike (no credentials are sent), so a
    // sign-out or another account keeps what was read.
    static const std::shared_ptr<IntelligenceV3ReadCache> instance =
        std::make_shared<IntelligenceV3ReadCache>(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return instance;
}

// Creates the entry on first use. The reference is to an object held through a shared pointer, so
// it stays valid when the table grows, for as long as the entry keeps that pointer.
V3CatalogProgress& IntelligenceV3ReadCache::progressOf(const QString& name) {
    auto& slot = progress[name];
    if (!slot) {
        slot = std::make_shared<V3CatalogProgress>();
    }
    return *slot;
}

// With `trim` false the table may grow beyond kMaxEvidence until a later call trims it.
void IntelligenceV3ReadCache::putEvidence(const QString& key, V3Json data, bool trim) {
    evidence.put(key, V3Stamped{nowUtc(), std::move(data)});
    if (trim) {
        evidence.trimTo(kMaxEvidence);
    }
}

// Answers from the stored values when allowed, else joins the read in progress for the URL or
// starts one. `refresh` skips the stored value but still joins. The caller that starts a read
// decides by its `cache` whether the answer is stored; a joining caller's `fetch` is not called.
QCoro::Task<V3Json> IntelligenceV3ReadCache::read(QString url, std::shared_ptr<MapsV3CancelToken> caller, Fetch fetch,
                                                  bool cache, bool refresh) {
    if (caller && caller->isCancelled()) {
        throw MapsV3HttpCancelled(caller->reason(), url);
    }
    if (cache && !refresh) {
        if (const V3Stamped* stored = values.find(url); stored != nullptr && fresh(stored->at, kReuse)) {
            co_return stored->value;
        }
    }
    std::shared_ptr<Read> read = m_inflight.value(url);
    // A read whose readers have all left is cancelled but may still be in the table; a new caller
    // must not join it, so it is replaced.
    if (!read || read->token->isCancelled()) {
        read = std::make_shared<Read>();
        m_inflight.insert(url, read);
        QCoro::Task<V3Json> task;
        try {
            task = fetch(read->token);
        } catch (...) {
            // Without this, a `fetch` that throws before returning its task would leave an entry
            // that never settles, and later callers for the URL would wait on it.
            task = failedFetch(std::current_exception());
        }
        // Weak, so a running fetch does not keep the cache alive. The cache must be owned by a
        // shared pointer: otherwise this is empty, and answers are neither stored nor removed from
        // the in-flight table.
        const std::weak_ptr<IntelligenceV3ReadCache> weak = weak_from_this();
        runRead(weak, url, read, std::move(task), cache,
                [weak](const QString& key, const std::shared_ptr<Read>& finished, const V3Json* answer) {
                    const auto self = weak.lock();
                    if (!self) {
                        return;
                    }
                    if (answer != nullptr) {
                        self->values.put(key, V3Stamped{nowUtc(), *answer});
                        self->values.trimTo(kMaxValues);
                    }
                    // The entry may by now be a newer read that replaced this one after its
                    // cancellation; only the read's own entry is removed.
                    if (self->m_inflight.value(key) == finished) {
                        self->m_inflight.remove(key);
                    }
                });
    }
    ++read->readers;
    std::exception_ptr failure;
    V3Json answer;
    try {
        answer = co_await v3_wire::raceCancel(read->outcome, caller, url);
    } catch (...) {
        // Held until the reader count is corrected below, so that a failed or cancelled wait is
        // counted out like a successful one.
        failure = std::current_exception();
    }
    --read->readers;
    // With two readers, the first to cancel takes the count from 2 to 1 and the fetch goes on; the
    // second takes it to 0 and stops it. After a normal finish `done` is set and nothing is
    // cancelled.
    if (read->readers == 0 && !read->done) {
        read->token->cancel(QStringLiteral("No map readers remain"));
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return answer;
}

// Drops stored values only; a read in progress for a matching URL goes on and may store its answer
// afterwards.
void IntelligenceV3ReadCache::forget(const std::function<bool(const QString&)>& test) {
    values.removeIf(test);
}

// An empty support folder gives an empty path, which the write below takes as "keep nothing on the
// device".
QString IntelligenceV3ReadCache::locationsFile() const {
    if (m_supportFolder.isEmpty()) {
        return {};
    }
    return QDir(m_supportFolder).filePath(QString::fromLatin1(kLocationsKey) + QStringLiteral(".json"));
}

namespace {

bool writeAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target on commit, so an interrupted or
    // short write leaves the earlier snapshot whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QCoro::Task<void> writeLocationsAfter(std::shared_ptr<SharedOutcome<void>> previous, QString path, V3Json snapshot) {
    if (previous) {
        co_await SharedOutcome<void>::wait(previous);
    }
    if (path.isEmpty()) {
        co_return;
    }
    auto write = [path, snapshot] { return writeAtomically(path, json_write::toBytes(*snapshot)); };
    co_await worker_task::run(std::move(write));
}

}  // namespace

QCoro::Task<void> IntelligenceV3ReadCache::saveLocations(QString cohort, std::optional<dart::DartDateTime> generatedAt,
                                                         IntelligenceV3Entities entities, QString snapshotVersion,
                                                         std::optional<std::int64_t> total) {
    return saveLocations(std::move(cohort), std::move(generatedAt),
                         std::make_shared<const IntelligenceV3Entities>(std::move(entities)), std::move(snapshotVersion),
                         total);
}

QCoro::Task<void> IntelligenceV3ReadCache::saveLocations(QString cohort, std::optional<dart::DartDateTime> generatedAt,
                                                         std::shared_ptr<const IntelligenceV3Entities> entities,
                                                         QString snapshotVersion, std::optional<std::int64_t> total) {
    // usable() refuses a snapshot with either text empty, so such a save could never be restored.
    if (cohort.isEmpty() || snapshotVersion.isEmpty()) {
        co_return;
    }
    const dart::DartDateTime savedAt = nowUtc();
    ++m_savesInFlight;
    try {
        V3Json snapshot = co_await worker_task::run(
            [cohort, generatedAt, entities = std::move(entities), snapshotVersion, total, savedAt] {
                return V3Json(std::make_shared<const boost::json::object>(
                    v3_locations::snapshotOf(cohort, generatedAt, *entities, snapshotVersion, total, savedAt)));
            });
        // Set before the write, so the snapshot is available in memory even if the file cannot be
        // written.
        locations = snapshot;
        // Writes one after another, so the newest save is the one left on the device.
        auto outcome = std::make_shared<SharedOutcome<void>>();
        // Nothing suspends between setting `locations` and taking this place in the queue, so the
        // file writes follow the order in which the memory copies were set.
        auto previous = std::exchange(m_lastWrite, outcome);
        SharedOutcome<void>::settleFrom(outcome, writeLocationsAfter(std::move(previous), locationsFile(), std::move(snapshot)));
        co_await SharedOutcome<void>::wait(outcome);
    } catch (...) {
        // A full disk or a locked file leaves the memory copy; the next run simply has no stored snapshot.
    }
    // Reached after success and failure alike, because the handler above swallows every exception;
    // the early return comes before the increment.
    --m_savesInFlight;
}

QCoro::Task<V3Json> IntelligenceV3ReadCache::restoreLocations() {
    if (!restored) {
        // Set before the first suspension, so a second call does not read the file again; a failed
        // read is not retried either.
        restored = true;
        const QString path = locationsFile();
        try {
            auto readFile = [path]() -> V3Json {
                const std::optional<QByteArray> bytes = readSmallFile(path, kMaxStoredChars);
                if (!bytes || QString::fromUtf8(*bytes).size() >= kMaxStoredChars) {
                    return {};
                }
                const boost::json::value value = json_read::parse(*bytes);
                return std::make_shared<const boost::json::object>(v3Map(&value));
            };
            V3Json decoded = co_await worker_task::run(std::move(readFile));
            if (decoded) {
                locations = decoded;
            }
        } catch (...) {
        }
    }
    // A copy of the pointer, so the snapshot checked is the one returned even if a save replaces
    // `locations` during the check.
    const V3Json current = locations;
    if (!current) {
        co_return V3Json();
    }
    // Checked on every call, not just after reading the file, since a snapshot held in memory can
    // outlive its lifetime. A refused one yields null but stays in `locations`.
    const dart::DartDateTime now = nowUtc();
    auto check = [current, now] { return v3_locations::usable(*current, now); };
    const bool ok = co_await worker_task::run(std::move(check));
    co_return ok ? current : V3Json();
}
