// The second-generation map's client of the launch catalogue: every page of "/api/v1/launch-intelligence"
// (2,000 items a page, at most 12 pages), duplicates dropped by "project_id" else "id", each page decoded
// on a background worker and handed on once, with the answers kept as their text for the catalogue file.
#pragma once

#include "models/maps_v2/catalog_project.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class ResourceHttpClient;

// One answer of a fetch kept as its text, with where the items the fetch kept are in it (their own
// texts are written out as the answer gave them).
struct RawAnswer {
    QByteArray body;
    struct Span {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    std::vector<Span> kept;
};

// The raw items of a whole fetch, answer by answer in order.
struct RawCatalog {
    std::vector<RawAnswer> answers;
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    // Every kept item in order, as its JSON text as the answer gave it.
    void forEachItem(const std::function<void(std::string_view)>& visit) const;
};

class MapsV2Api {
public:
    static constexpr char kPath[] = "/api/v1/launch-intelligence";
    static constexpr int kPageSize = 2000;
    static constexpr int kMaxPages = 12;

    // The records of the items this page added (duplicates of earlier items already dropped; an item that
    // cannot be read has no record) and whether it ended the fetch (the last page, or the 12th).
    using PageCallback = std::function<void(const CatalogChunk& added, bool lastPage)>;

    // Over a new client of the resource-API settings as they stand now.
    MapsV2Api();
    explicit MapsV2Api(std::unique_ptr<ResourceHttpClient> client);
    ~MapsV2Api();
    MapsV2Api(const MapsV2Api&) = delete;
    MapsV2Api& operator=(const MapsV2Api&) = delete;

    // Every page until the last or the 12th, each answer read into records on a background worker in one
    // pass (catalog_page_reader); `onPage` runs after each page and is not awaited. A failed request ends
    // the fetch with the client's failure (no retry).
    [[nodiscard]] QCoro::Task<RawCatalog> fetchAllRaw(PageCallback onPage = {});

private:
    std::unique_ptr<ResourceHttpClient> m_client;
};
