// The second-generation map's catalogue client.
#include "networks/maps_v2/maps_v2_api.h"

#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/resource_api/api_client.h"
#include "utils/worker_task.h"

#include <QSet>

#include <boost/json.hpp>

#include <utility>

// Counts kept spans, so an item whose record could not be read still counts here.
std::size_t RawCatalog::size() const {
    std::size_t total = 0;
    for (const RawAnswer& answer : answers) {
        total += answer.kept.size();
    }
    return total;
}

// The views point into each answer's body, so a visitor that needs the text after the catalog is
// gone must copy it.
void RawCatalog::forEachItem(const std::function<void(std::string_view)>& visit) const {
    for (const RawAnswer& answer : answers) {
        for (const RawAnswer::Span& item : answer.kept) {
            visit(std::string_view(answer.body.constData() + item.offset, item.size));
        }
    }
}

MapsV2Api::MapsV2Api() : MapsV2Api(ApiClient::instance().createDio()) {}

MapsV2Api::MapsV2Api(std::unique_ptr<ResourceHttpClient> client) : m_client(std::move(client)) {}

// Defined here because the header only forward-declares ResourceHttpClient, and unique_ptr needs
// the complete type to delete it.
MapsV2Api::~MapsV2Api() = default;

QCoro::Task<RawCatalog> MapsV2Api::fetchAllRaw(PageCallback onPage) {
    RawCatalog catalog;
    QSet<QString> seen;
    std::optional<QString> cursor;
    // The catalogue's pages repeat the same handover texts: each is read as a date once per fetch (the
    // pages are read one after another, never two at once).
    const auto dates = std::make_shared<HandoverDates>();
    for (int pages = 1; pages <= kMaxPages; ++pages) {
        boost::json::object query{{"limit", kPageSize}};
        if (cursor && !cursor->isEmpty()) {
            query["cursor"] = cursor->toStdString();
        }
        QCoro::Task<QByteArray> reading = m_client->getBody(QString::fromLatin1(kPath), std::move(query));
        QByteArray body = co_await std::move(reading);
        // The lambda holds its own reference to the body's shared bytes and to the dates, so both
        // outlive the worker's read.
        auto decode = [body, dates] { return catalog_page_reader::read(body, dates.get()); };
        QCoro::Task<CatalogPageRecords> decoding = worker_task::run(std::move(decode));
        CatalogPageRecords answer = co_await std::move(decoding);
        RawAnswer raw{std::move(body), {}};
        std::vector<std::size_t> kept;
        kept.reserve(answer.keys.size());
        for (std::size_t i = 0; i < answer.keys.size(); ++i) {
            const QString& key = answer.keys[i];
            // Items without a key cannot be compared, so they are all kept: keys "a", "", "a", ""
            // keep items 0, 1 and 3.
            if (!key.isEmpty()) {
                if (seen.contains(key)) {
                    continue;
                }
                seen.insert(key);
            }
            kept.push_back(i);
            raw.kept.push_back({answer.texts[i].offset, answer.texts[i].size});
        }
        auto added = std::make_shared<std::vector<CatalogProject>>();
        if (kept.size() == answer.keys.size()) {
            *added = std::move(answer.records);  // every item kept: the records as read
        } else {
            // With recordOf {0, -1, 1} and kept {1, 2}, only records[1] is added, while both
            // items' texts stay in raw.
            added->reserve(kept.size());
            for (const std::size_t i : kept) {
                if (answer.recordOf[i] >= 0) {
                    added->push_back(std::move(answer.records[static_cast<std::size_t>(answer.recordOf[i])]));
                }
            }
        }
        catalog.answers.push_back(std::move(raw));
        CatalogChunk page = std::move(added);
        // The page limit also counts as the end, so the callback hears lastPage on page 12 even if
        // a cursor remains.
        const bool last = answer.last || pages == kMaxPages;
        if (onPage) {
            // Runs before the next request is sent, so slow work here delays the following page.
            onPage(page, last);
        }
        if (last) {
            break;
        }
        // Reached only when the reader found a non-empty cursor, so the next request cannot start
        // over from the first page.
        cursor = std::move(answer.nextCursor);
    }
    co_return catalog;
}
