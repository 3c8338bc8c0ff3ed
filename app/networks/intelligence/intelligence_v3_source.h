// The client of the market-intelligence service (CurrentIntelligenceV3Source): the catalogue of a map
// layer as a stream of growing batches (stored approved locations, the live map snapshot, then the
// cohort-pinned directory pages, resumable through the shared read cache), the combined and project
// catalogues, the directory searches, an entity's detail, its category publications, the daily area
// activity and a building's research. Every read goes through the shared read cache and carries the
// caller's cancel token, which aborts it on the wire. Large answers are decoded on a worker.
//
// Streams are callbacks: each batch (or list) goes to the sink, which answers whether it still listens;
// the returned task ends with the stream (normally or with its failure).
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "models/intelligence/intelligence_v3_research.h"
#include "networks/intelligence/intelligence_v3_directory_reader.h"
#include "networks/intelligence/intelligence_v3_modules.h"
#include "networks/intelligence/intelligence_v3_prepared_list.h"
#include "networks/intelligence/intelligence_v3_read_cache.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "utils/text_index.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

struct IntelligenceV3Batch {
    std::shared_ptr<const IntelligenceV3Entities> items = std::make_shared<const IntelligenceV3Entities>();
    std::optional<std::int64_t> total;
    bool complete = false;
    bool fromCache = false;
    QString sourceLabel;
    std::optional<dart::DartDateTime> updatedAt;
    std::optional<QString> partialError;
    std::optional<QString> locationWarning;
    QString snapshotVersion;
    // `items` prepared whole for the workspace when the worker that read them did it (a large batch);
    // its list is `items` itself.
    std::shared_ptr<const V3PreparedList> prepared;
};

struct IntelligenceV3Detail {
    V3Json data;
};

using V3BatchSink = std::function<bool(const IntelligenceV3Batch&)>;
using V3ListSink = std::function<bool(const IntelligenceV3Entities&)>;

namespace v3_source_texts {
inline constexpr char kInvalidResponse[] = "Invalid Intelligence response";
inline constexpr char kLocationsUnavailable[] = "Approved locations are temporarily unavailable";
inline constexpr char kMappedUnavailable[] = "Mapped locations could not load";
inline constexpr char kApprovedCohort[] = "ZELTO Intelligence · approved cohort";
inline constexpr char kLastLoaded[] = "Last loaded approved locations";
inline constexpr char kProjectCatalogue[] = "Published project catalogue";
inline constexpr char kCombined[] = "Published buildings, areas and projects";
inline constexpr char kPartial[] = "Some layers are unavailable. Retry to refresh.";
inline constexpr char kAllLayersClosed[] = "All layers closed";
}  // namespace v3_source_texts

class CurrentIntelligenceV3Source {
public:
    static constexpr qint64 kSnapshotMaxBytes = 32LL * 1024 * 1024;
    static constexpr qint64 kMaxBytes = 8LL * 1024 * 1024;
    static constexpr int kPageRows = 100;

    // Defaults: the network, the address setting, the shared read cache, a new project map client.
    explicit CurrentIntelligenceV3Source(std::shared_ptr<MapsV3Http> http = {}, std::optional<QString> serviceBase = {},
                                         std::shared_ptr<IntelligenceV3ReadCache> cache = {},
                                         std::shared_ptr<MapsV3Api> maps = {});
    ~CurrentIntelligenceV3Source();
    CurrentIntelligenceV3Source(const CurrentIntelligenceV3Source&) = delete;
    CurrentIntelligenceV3Source& operator=(const CurrentIntelligenceV3Source&) = delete;

    [[nodiscard]] QCoro::Task<void> catalog(IntelligenceV3Layer layer, std::shared_ptr<MapsV3CancelToken> cancel,
                                            bool refresh, V3BatchSink sink);
    // For buildings the stream stops after the approved locations.
    [[nodiscard]] QCoro::Task<void> mapCatalog(IntelligenceV3Layer layer, std::shared_ptr<MapsV3CancelToken> cancel,
                                               bool refresh, V3BatchSink sink);
    void clearCatalogProgress();

    // The one read of the client (`_get`): a JSON object, shared and (but for directory pages) reused 60 s.
    // The map snapshot's bytes are decoded straight into its buildings, which the catalogue streams take
    // from the cache; its object here is empty.
    [[nodiscard]] QCoro::Task<V3Json> get(QString path, std::shared_ptr<MapsV3CancelToken> cancel, V3Query query = {},
                                          bool refresh = false);

    [[nodiscard]] QCoro::Task<void> directory(QString query, std::shared_ptr<MapsV3CancelToken> cancel, V3ListSink sink);
    [[nodiscard]] QCoro::Task<void> projectDirectory(QString query, std::shared_ptr<MapsV3CancelToken> cancel,
                                                     V3ListSink sink);

    [[nodiscard]] QCoro::Task<IntelligenceV3Detail> detail(IntelligenceV3EntityPtr entity,
                                                           std::shared_ptr<MapsV3CancelToken> cancel, bool refresh);
    [[nodiscard]] QCoro::Task<IntelligenceV3Publication> category(IntelligenceV3EntityPtr entity,
                                                                  IntelligenceV3Category category,
                                                                  std::shared_ptr<MapsV3CancelToken> cancel,
                                                                  std::optional<QString> generation = {},
                                                                  std::int64_t page = 0);
    void seedEvidence(const IntelligenceV3Entity& entity, const boost::json::object& answer);
    void forgetEvidence(const IntelligenceV3Entity& entity);
    [[nodiscard]] QCoro::Task<V3Json> areaActivity(QString date, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh);
    [[nodiscard]] QCoro::Task<std::optional<IntelligenceV3BuildingResearch>> research(
        IntelligenceV3EntityPtr entity, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh);

    [[nodiscard]] IntelligenceV3Modules& modules() const;
    [[nodiscard]] const std::shared_ptr<MapsV3Api>& maps() const;
    [[nodiscard]] const std::shared_ptr<IntelligenceV3ReadCache>& cache() const;
    [[nodiscard]] const QString& snapshotVersion() const;
    [[nodiscard]] const std::optional<QString>& cohort() const;
    [[nodiscard]] std::shared_ptr<const V3LocatedRows> locatedBuildings() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

namespace v3_source {
// A map snapshot's head: its version, cohort, profile count and generation time.
struct SnapshotHead {
    QString version;
    QString cohort;
    std::optional<std::int64_t> profiles;
    std::optional<dart::DartDateTime> generatedAt;
};
// What a map snapshot holds: its head, and its approved buildings as located rows (by canonical id) and
// entities, in feature order.
struct SnapshotRead : SnapshotHead {
    std::shared_ptr<V3LocatedRows> located = std::make_shared<V3LocatedRows>();
    IntelligenceV3Entities entities;
    // Entity key → its position in `entities`.
    TextIndex<std::size_t> positions;
};
// Reads a snapshot answer's bytes (v3_snapshot_reader); none when the body is not a JSON object.
[[nodiscard]] std::optional<SnapshotRead> decodeSnapshot(std::string_view body);
// What the worker adds after decoding, so the UI thread does not when the batch arrives: every entity
// warmed (its search and order texts made) and the entities as one shared list prepared whole for the
// workspace (the batch's items are its list).
// `previous`: the name-order points of the batch before, handed on when the new ones are the same.
[[nodiscard]] std::shared_ptr<const V3PreparedList> prepareSnapshot(const SnapshotRead& read, V3MapPoints previous = {});
}  // namespace v3_source
