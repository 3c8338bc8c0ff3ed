// The one source of the third-generation map's catalogue for the whole run: the last catalogue in
// memory, filled from the snapshot file once at the first load, refreshed through one shared fetch
// (35 s bound), written back to the snapshot after every fetch (replaced atomically), and the payment
// facets memoised until the next fetch. Parsing, encoding and decoding run on background workers.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/single_flight.h"
#include "utils/dart_values.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// The content of the snapshot file.
struct MapsV3Snapshot {
    static constexpr int kSchemaVersion = 1;

    int schemaVersion = kSchemaVersion;
    dart::DartDateTime savedAt;
    // Each project's object as JSON text: written, the records' raw texts; read, the file's own texts.
    std::vector<MapsV3RawJson> projects;
};

namespace maps_v3_cache_native {
// The snapshot file's text read with simdjson's On-Demand API: an object with "schemaVersion" the number
// 1, a readable "savedAt" and a "projects" list (each object's text as the file gives it, non-objects
// dropped; the last of a member given twice counts); none for anything else.
[[nodiscard]] std::optional<MapsV3Snapshot> decodeSnapshot(const QByteArray& text);
// The file's text: "schemaVersion", "savedAt" and the "projects" list of the projects' texts, without
// white space between the tokens.
[[nodiscard]] QByteArray encodeSnapshot(const MapsV3Snapshot& snapshot);
}  // namespace maps_v3_cache_native

// The snapshot file "catalogue_v1.json" in "zelto_maps_v3" of the application-support folder.
class NativeMapsV3Cache {
public:
    static constexpr char kFolder[] = "zelto_maps_v3";
    static constexpr char kFileName[] = "catalogue_v1.json";

    // `supportFolder`: the per-user application-support folder (the platform's when empty).
    explicit NativeMapsV3Cache(QString supportFolder = {});

    // None for a missing, unreadable or invalid file; never throws.
    [[nodiscard]] QCoro::Task<std::optional<MapsV3Snapshot>> read() const;
    // Encodes on a worker, writes "….part", flushes, renames over the file (never deleting it first).
    // Throws on failure. Writes are serialised: a later one starts after the earlier one ended.
    [[nodiscard]] QCoro::Task<void> write(MapsV3Snapshot snapshot);
    // The file's path, creating its folder.
    [[nodiscard]] QString file() const;

private:
    QString m_supportFolder;
    std::shared_ptr<SharedOutcome<void>> m_lastWrite;
};

namespace maps_v3_cache_native {
// The platform's snapshot store: the snapshot file in the per-user application-support folder.
[[nodiscard]] std::shared_ptr<NativeMapsV3Cache> createMapsV3Cache();
}  // namespace maps_v3_cache_native

namespace maps_v3_catalog_repository {
// Records of cached project objects, read once from their texts with simdjson's On-Demand API (objects
// without id or name left out, said in the log; a repeated id keeps its first place); none when a text is
// not JSON.
[[nodiscard]] MapsV3ProjectList parseCachedProjects(const std::vector<MapsV3RawJson>& objects);
}  // namespace maps_v3_catalog_repository

class MapsV3CatalogRepository {
public:
    static constexpr std::chrono::seconds kFetchTimeout{35};
    static constexpr std::chrono::seconds kCacheReadTimeout{2};

    MapsV3CatalogRepository(std::shared_ptr<MapsV3Api> api, std::shared_ptr<NativeMapsV3Cache> cache);
    ~MapsV3CatalogRepository();
    MapsV3CatalogRepository(const MapsV3CatalogRepository&) = delete;
    MapsV3CatalogRepository& operator=(const MapsV3CatalogRepository&) = delete;

    // The process-wide repository (made at its first use, kept for the run).
    [[nodiscard]] static MapsV3CatalogRepository& shared();
    // Tests and the application's wiring may replace it; nullptr restores the built-in one.
    static void setShared(std::shared_ptr<MapsV3CatalogRepository> repository);

    // Joins the fetch in flight or starts one; `partial` gets every delivery while this caller waits.
    [[nodiscard]] QCoro::Task<MapsV3ProjectList> refresh(MapsV3Api::Partial partial);
    // The first call of the run fills memory from the snapshot when memory is empty; later calls
    // return the same operation. Never fails.
    [[nodiscard]] QCoro::Task<void> readCache();
    [[nodiscard]] QCoro::Task<MapsV3PaymentMetadata> paymentFilters();

    [[nodiscard]] const MapsV3ProjectList& projects() const;
    [[nodiscard]] const std::optional<dart::DartDateTime>& savedAt() const;
    [[nodiscard]] MapsV3Api& api() const;
    [[nodiscard]] const std::shared_ptr<MapsV3Api>& apiPointer() const;
    [[nodiscard]] NativeMapsV3Cache& cache() const;
    // The last snapshot write started by a fetch, when one ran (tests wait for it).
    [[nodiscard]] QCoro::Task<void> lastWrite() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
