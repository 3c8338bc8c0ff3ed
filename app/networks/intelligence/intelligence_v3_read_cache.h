// The one process-wide cache behind every market-intelligence client: answers reused for 60 s (at most
// 160), simultaneous reads of one address sharing one request that stops when its last reader leaves,
// the catalogues' resumable progress, entity detail records, and the last approved building locations,
// kept in memory and in their own file in the application-support folder (replaced atomically).
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "networks/intelligence/v3_ordered_map.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "networks/single_flight.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// An answer shared without copying (a map snapshot is megabytes).
using V3Json = std::shared_ptr<const boost::json::object>;
// Query parameters in order, values in their text form.
using V3Query = std::vector<std::pair<QString, QString>>;

namespace v3_wire {
// Decodes a body on a worker: the object, or none when the body is not JSON or not an object.
[[nodiscard]] QCoro::Task<V3Json> decodeObject(QByteArray body);
// "a=1&b=x" with percent-encoded values (the read cache's key and the request's query).
[[nodiscard]] QString queryText(const V3Query& query);
// The application clock's now, in UTC.
[[nodiscard]] dart::DartDateTime nowUtc();
// Throws the token's cancellation (MapsV3HttpCancelled) when it is cancelled.
void throwIfCancelled(const std::shared_ptr<MapsV3CancelToken>& token, const QString& where);
// `shared`'s outcome, or the cancellation of `token`, whichever comes first.
[[nodiscard]] QCoro::Task<V3Json> raceCancel(std::shared_ptr<SharedOutcome<V3Json>> shared,
                                             std::shared_ptr<MapsV3CancelToken> token, QString where);
}  // namespace v3_wire

// One row of a directory page as a catalogue keeps it (intelligence_v3_directory_reader.h).
struct V3DirectoryRow;
using V3DirectoryRowPtr = std::shared_ptr<const V3DirectoryRow>;

struct V3CatalogProgress {
    V3OrderedMap<V3DirectoryRowPtr> rows;
    // The project catalogue's entities (it is read whole, not by directory pages).
    V3OrderedMap<IntelligenceV3EntityPtr> projects;
    std::optional<QString> after;
    std::optional<QString> cohort;
    bool complete = false;
    std::optional<dart::DartDateTime> loadedAt;

    void reset() {
        rows.clear();
        projects.clear();
        after.reset();
        cohort.reset();
        complete = false;
    }
};

struct V3Stamped {
    dart::DartDateTime at;
    V3Json value;
};

class IntelligenceV3ReadCache : public std::enable_shared_from_this<IntelligenceV3ReadCache> {
public:
    using Fetch = std::function<QCoro::Task<V3Json>(std::shared_ptr<MapsV3CancelToken>)>;

    static constexpr std::chrono::seconds kReuse{60};
    static constexpr std::size_t kMaxValues = 160;
    static constexpr std::size_t kMaxEvidence = 160;
    static constexpr std::size_t kMaxStoredItems = 25'000;
    // The stored text is read only below this size. 25,000 located buildings with canonical UUIDs take
    // about 9 MB, so the cap leaves room for a full cohort and refuses anything far beyond it.
    static constexpr qint64 kMaxStoredChars = 16'000'000;
    static constexpr std::int64_t kStoredLifetimeSeconds = 86'400;
    static constexpr char kLocationsKey[] = "zelto.intelligence.v3.public.locations.v1";

    // `supportFolder`: where the stored locations live ("" keeps them in memory only).
    explicit IntelligenceV3ReadCache(QString supportFolder);

    // The process-wide cache (locations in the platform's application-support folder).
    [[nodiscard]] static std::shared_ptr<IntelligenceV3ReadCache> shared();

    [[nodiscard]] QCoro::Task<V3Json> read(QString url, std::shared_ptr<MapsV3CancelToken> caller, Fetch fetch,
                                           bool cache, bool refresh);
    void forget(const std::function<bool(const QString&)>& test);

    // Stores the snapshot of the located entities (built on a worker); nothing without a cohort and a version.
    [[nodiscard]] QCoro::Task<void> saveLocations(QString cohort, std::optional<dart::DartDateTime> generatedAt,
                                                  IntelligenceV3Entities entities, QString snapshotVersion,
                                                  std::optional<std::int64_t> total);
    // The same for a shared list (nothing copied on the caller's thread).
    [[nodiscard]] QCoro::Task<void> saveLocations(QString cohort, std::optional<dart::DartDateTime> generatedAt,
                                                  std::shared_ptr<const IntelligenceV3Entities> entities,
                                                  QString snapshotVersion, std::optional<std::int64_t> total);
    // The stored snapshot when it passes its checks (read from the device once per run).
    [[nodiscard]] QCoro::Task<V3Json> restoreLocations();
    [[nodiscard]] QString locationsFile() const;
    // A save of the locations is still being built or written.
    [[nodiscard]] bool saving() const { return m_savesInFlight > 0; }

    std::map<QString, std::shared_ptr<V3CatalogProgress>> progress;
    V3OrderedMap<V3Stamped> evidence;
    QHash<QString, std::shared_ptr<SharedOutcome<V3Json>>> pendingEvidence;
    V3OrderedMap<V3Stamped> values;
    V3Json locations;
    bool restored = false;

    [[nodiscard]] V3CatalogProgress& progressOf(const QString& name);
    [[nodiscard]] bool hasInflight(const QString& url) const { return m_inflight.contains(url); }
    void putEvidence(const QString& key, V3Json data, bool trim);

    struct Read;

private:
    QString m_supportFolder;
    QHash<QString, std::shared_ptr<Read>> m_inflight;
    std::shared_ptr<SharedOutcome<void>> m_lastWrite;
    int m_savesInFlight = 0;
};

namespace v3_locations {
// The snapshot object of the located entities (the nine item keys, only non-null values).
[[nodiscard]] boost::json::object snapshotOf(const QString& cohort, const std::optional<dart::DartDateTime>& generatedAt,
                                             const IntelligenceV3Entities& entities, const QString& snapshotVersion,
                                             std::optional<std::int64_t> total, const dart::DartDateTime& savedAt);
// Whether a snapshot may be used at `now`.
[[nodiscard]] bool usable(const boost::json::object& snapshot, const dart::DartDateTime& now);
}  // namespace v3_locations
