// The second-generation map's catalogue file: "zelto_maps_v2_catalog.json" in the application-support
// folder, {"savedAt": local ISO-8601 time, "items": the raw catalogue items, each as the answer gave it},
// used for seven days, written
// through a ".part" file renamed over the old one. Encoding and decoding run on background workers; no
// failure ever reaches the caller.
#pragma once

#include "networks/maps_v2/maps_v2_api.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

class CatalogCache {
public:
    static constexpr char kFileName[] = "zelto_maps_v2_catalog.json";
    static constexpr std::chrono::seconds kMaxAge{604'800};

    // `supportFolder`: the application-support folder (the platform's when empty).
    explicit CatalogCache(QString supportFolder = {});

    // The cached items' records when the file is there, readable, an object with an "items" list of at least
    // one readable item and a readable "savedAt" no more than seven days ago (a future one counts as
    // fresh); none otherwise. The file is read as a page of the catalogue is (catalog_page_reader).
    [[nodiscard]] QCoro::Task<std::optional<CatalogChunk>> load() const;
    // Writes the file; completes when done (a failure leaves the previous file as it was).
    [[nodiscard]] QCoro::Task<void> save(RawCatalog items) const;
    // The file's path; none when the folder cannot be found or made.
    [[nodiscard]] std::optional<QString> file() const;

    struct Decoded {
        QString savedAt;
        std::vector<CatalogProject> records;
    };
    // The file content for `items` saved at `savedAt`: "savedAt" first, then "items".
    [[nodiscard]] static QByteArray encode(const RawCatalog& items, const QString& savedAt);
    // "savedAt" as text ("" when missing) and the records of the "items" list's objects; none unless one
    // could be read.
    [[nodiscard]] static std::optional<Decoded> decode(const QByteArray& text);

private:
    QString m_supportFolder;
};
