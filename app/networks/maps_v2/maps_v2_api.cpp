// The second-generation map's catalogue client.
#include "networks/maps_v2/maps_v2_api.h"

#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/resource_api/api_client.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/worker_task.h"

#include <QSet>

#include <boost/json.hpp>

#include <utility>

std::size_t RawCatalog::size() const {
    std::size_t total = 0;
    for (const RawPage& page : pages) {
        total += page->size();
    }
    for (const RawAnswer& answer : answers) {
        total += answer.kept.size();
    }
    return total;
}

void RawCatalog::forEachItem(const std::function<void(std::string_view)>& visit) const {
    for (const RawPage& page : pages) {
        for (const boost::json::object& item : *page) {
            visit(json_write::serialize(item));
        }
    }
    for (const RawAnswer& answer : answers) {
        for (const RawAnswer::Span& item : answer.kept) {
            visit(std::string_view(answer.body.constData() + item.offset, item.size));
        }
    }
}

std::optional<boost::json::value> MapsV2Api::parseInOneBlock(const QByteArray& text) {
    try {
        // Moved into place, never assigned: an assignment would copy the value into another block.
        return std::optional<boost::json::value>(json_read::parseInBlocks(text));
    } catch (const json_read::JsonParseError&) {
        return std::nullopt;
    }
}

MapsV2Api::MapsV2Api() : MapsV2Api(ApiClient::instance().createDio()) {}

MapsV2Api::MapsV2Api(std::unique_ptr<ResourceHttpClient> client) : m_client(std::move(client)) {}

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
        auto decode = [body, dates] { return catalog_page_reader::read(body, dates.get()); };
        QCoro::Task<CatalogPageRecords> decoding = worker_task::run(std::move(decode));
        CatalogPageRecords answer = co_await std::move(decoding);
        RawAnswer raw{std::move(body), {}};
        std::vector<std::size_t> kept;
        kept.reserve(answer.keys.size());
        for (std::size_t i = 0; i < answer.keys.size(); ++i) {
            const QString& key = answer.keys[i];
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
            added->reserve(kept.size());
            for (const std::size_t i : kept) {
                if (answer.recordOf[i] >= 0) {
                    added->push_back(std::move(answer.records[static_cast<std::size_t>(answer.recordOf[i])]));
                }
            }
        }
        catalog.answers.push_back(std::move(raw));
        CatalogChunk page = std::move(added);
        const bool last = answer.last || pages == kMaxPages;
        if (onPage) {
            onPage(page, last);
        }
        if (last) {
            break;
        }
        cursor = std::move(answer.nextCursor);
    }
    co_return catalog;
}

std::vector<CatalogProject> MapsV2Api::parse(const RawItems& items) {
    std::vector<CatalogProject> records;
    records.reserve(items.size());
    HandoverDates dates;
    for (const boost::json::object& item : items) {
        try {
            records.push_back(CatalogProject::from(projects::Project::fromJson(item), &dates));
        } catch (const std::exception&) {
            // An item that cannot be read is left out; the others load.
        }
    }
    return records;
}

QCoro::Task<std::vector<CatalogProject>> MapsV2Api::parseProjects(RawPage items) {
    auto parseAll = [items = std::move(items)] { return MapsV2Api::parse(*items); };
    QCoro::Task<std::vector<CatalogProject>> parsing = worker_task::run(std::move(parseAll));
    co_return co_await std::move(parsing);
}
