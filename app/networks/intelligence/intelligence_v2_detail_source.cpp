// The second-generation record detail: detail and dossier payloads matched to the record, the area's
// market metrics and the paged transaction history, one request after another.
#include "networks/intelligence/intelligence_v2_source.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// Builds the detail of one record from several answers, awaited in turn so that a later step sees
// what the earlier ones merged. The record's own fields are the base, accepted payloads are laid
// over them, and history rows from payloads and transaction pages gather in one book. The book
// holds one event per key: a later one replaces the content but keeps the first one's place. A
// failed request does not stop the work; it ends in a message and an incomplete result, while a
// cancelled token throws.
struct V2EventBook {
    std::vector<IntelligenceV2Event> events;
    QHash<QString, std::size_t> index;

    void put(IntelligenceV2Event event) {
        const QString key = event.key();
        if (const auto found = index.constFind(key); found != index.cend()) {
            events[*found] = std::move(event);
            return;
        }
        // The size before the push is the place the event is about to take: with two events held,
        // the third is indexed as 2. Places stay valid because nothing is removed or reordered
        // while the book is filled.
        index.insert(key, events.size());
        events.push_back(std::move(event));
    }
};

struct V2HistoryKey {
    const char* key;
    const char* label;
};

// The order counts: when two lists hold an event with the same key, the list named later here
// wins.
constexpr V2HistoryKey kV2HistoryKeys[] = {
    {"transactions", "Transaction"},       {"recentTransactions", "Transaction"},
    {"transactionHistory", "Transaction"}, {"priceHistory", "Price record"},
    {"rentalHistory", "Rental record"},    {"history", "Building record"},
};

// An empty text on either side is unknown, not different, so a row without an area is not refused
// for it.
bool v2Differs(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && v3Normalize(a) != v3Normalize(b);
}

const boost::json::object* v2MapOf(const boost::json::value* value) {
    return value != nullptr && value->is_object() ? &value->get_object() : nullptr;
}

// One request whose failure is absorbed (none); a cancelled token fails the whole detail.
QCoro::Task<std::optional<IntelligencePageData>> v2Ask(std::shared_ptr<IntelligenceMapRepository> repository,
                                                       IntelligenceEndpoint endpoint,
                                                       boost::json::object query,
                                                       std::shared_ptr<MapsV3CancelToken> token,
                                                       bool refresh) {
    std::optional<IntelligencePageData> page;
    // The call itself is inside the try as well as the await, so a failure thrown before the task
    // exists is absorbed too.
    try {
        QCoro::Task<IntelligencePageData> asking =
            repository->get(endpoint, std::move(query), token, refresh);
        page = co_await std::move(asking);
    } catch (...) {
        page.reset();
    }
    // Checked after success and failure alike: an answer that arrives after the cancel is dropped,
    // and a failure caused by the cancel does not pass for an ordinary one.
    if (token->isCancelled()) {
        throw IntelligenceV2Cancelled();
    }
    co_return page;
}

}  // namespace

QCoro::Task<IntelligenceV2Detail> CurrentIntelligenceV2Source::detail(
    IntelligenceV2EntityPtr entity, std::shared_ptr<MapsV3CancelToken> token, bool refresh) {
    std::shared_ptr<IntelligenceMapRepository> repository = this->repository();
    // v2Ask reads the token without a null check, so one must exist from here on.
    if (!token) {
        token = MapsV3CancelToken::create();
    }
    // 1–2.
    if (token->isCancelled()) {
        throw IntelligenceV2Cancelled();
    }
    IntelligenceV2Detail result;
    // Without a title there is nothing to ask for or match against, so the record goes back as it
    // is with no request made.
    if (entity->title().isEmpty()) {
        result.fields = entity->record();
        co_return result;
    }
    // 3–4.
    boost::json::object merged = entity->record();
    V2EventBook book;
    // A lost request or a rejected detail answer sets this flag and brings the message. The flag
    // below drops when history rows or pages are left out, which alone makes the result incomplete
    // without a message.
    bool failed = false;
    bool complete = true;
    const IntelligenceV2Layer layer = entity->layer();
    const bool buildings = layer == IntelligenceV2Layer::buildings;
    const QString areaName = layer == IntelligenceV2Layer::market ? entity->area() : entity->title();
    const std::string areaText = areaName.toStdString();
    // A row is refused for contradicting the record, not for lacking a member: one with just a
    // date and a price passes, one with building id 7 fails against server id 9. Building names
    // are compared for buildings alone, since an area's rows may name many.
    const auto rejectedRow = [&](const boost::json::object& row) {
        const QString name = v2Text(row, {"buildingName", "building_name", "buildingNameEn"});
        const QString id = v2Text(row, {"buildingId", "building_id"});
        const QString area = v2Text(row, {"area", "areaName", "area_name"});
        return (buildings && v2Differs(name, entity->title())) ||
               (!id.isEmpty() && !entity->serverId().isEmpty() && id != entity->serverId()) ||
               v2Differs(area, entity->area());
    };
    // 5. Detail and dossier.
    std::vector<std::pair<const IntelligenceEndpoint*, boost::json::object>> details;
    if (buildings) {
        for (const IntelligenceEndpoint* endpoint : {&intelligence_endpoints::publishedBuildingDetail(),
                                                     &intelligence_endpoints::buildingDossier()}) {
            details.emplace_back(endpoint, boost::json::object{{"name", entity->title().toStdString()}});
        }
    } else if (layer == IntelligenceV2Layer::areas ||
               (layer == IntelligenceV2Layer::market && !entity->area().isEmpty())) {
        // Layers other than buildings, areas and market ask nothing here or in steps 6 and 7, so
        // they end with their own fields and no events.
        for (const IntelligenceEndpoint* endpoint :
             {&intelligence_endpoints::publishedAreaDetail(), &intelligence_endpoints::areaDossier()}) {
            details.emplace_back(endpoint, boost::json::object{{"area", areaText}});
        }
    }
    for (auto& [endpoint, query] : details) {
        QCoro::Task<std::optional<IntelligencePageData>> asking =
            v2Ask(repository, *endpoint, query, token, refresh);
        const std::optional<IntelligencePageData> answered = co_await std::move(asking);
        if (!answered) {
            failed = true;
            continue;
        }
        const IntelligencePageData& page = *answered;
        result.cached = result.cached || page.fromCache;
        const boost::json::object* payload = v2MapOf(page.payload.get());
        if (payload != nullptr) {
            // The answer may wrap its content in "data"; when that is absent or not an object, the
            // answer itself is read.
            if (const boost::json::object* inner = v2MapOf(payload->if_contains("data"))) {
                payload = inner;
            }
        }
        if (payload == nullptr) {
            continue;
        }
        // An "area" that is plain text gives null here, so the whole payload serves as the part
        // and the text is still read as the area's name below.
        const boost::json::object* part = v2MapOf(payload->if_contains(buildings ? "building" : "area"));
        if (part == nullptr) {
            part = payload;
        }
        const QString name = v2Text(*part, {"buildingName", "building_name", "name"});
        const QString id = v2Text(*part, {"buildingId", "building_id"});
        const QString area = buildings ? v2Text(*part, {"area", "areaName", "area_name"})
                                       : v2Text(*part, {"area", "areaName", "area_name", "name"});
        const bool rejected =
            buildings ? ((!id.isEmpty() && !entity->serverId().isEmpty() && id != entity->serverId()) ||
                         v2Differs(name, entity->title()) || v2Differs(area, entity->area()))
                      : (!area.isEmpty() && v2AreaKey(area) != v2AreaKey(areaName));
        // Leaving before the merge keeps another place's fields and history out of the result.
        if (rejected) {
            failed = true;
            continue;
        }
        // Later writes win: payload over record, then part over payload, and the second endpoint's
        // answer over the first's.
        for (const auto& entry : *payload) {
            merged[entry.key()] = entry.value();
        }
        if (part != payload) {
            for (const auto& entry : *part) {
                merged[entry.key()] = entry.value();
            }
        }
        for (const V2HistoryKey& history : kV2HistoryKeys) {
            const boost::json::value* list = payload->if_contains(history.key);
            if (list == nullptr || list->is_null()) {
                list = part->if_contains(history.key);
            }
            if (list == nullptr || !list->is_array()) {
                continue;
            }
            // An empty list counts too: it says that there is no history, which differs from not
            // knowing.
            result.historyAvailable = true;
            for (const boost::json::value& element : list->get_array()) {
                const boost::json::object* row = element.if_object();
                if (row == nullptr) {
                    continue;
                }
                if (rejectedRow(*row)) {
                    complete = false;
                    continue;
                }
                book.put(IntelligenceV2Event(QString::fromLatin1(history.label), *row));
            }
        }
    }
    // 6. Market metrics of the area.
    if (layer == IntelligenceV2Layer::areas || layer == IntelligenceV2Layer::market) {
        const boost::json::value* metrics = merged.if_contains("marketMetrics");
        // Metrics that the record or the detail answers already brought save this request, unless
        // a refresh is asked for.
        if (metrics == nullptr || metrics->is_null() || refresh) {
            QCoro::Task<std::optional<IntelligencePageData>> asking =
                v2Ask(repository, intelligence_endpoints::market(), {{"limit", 200}}, token, refresh);
            const std::optional<IntelligencePageData> answered = co_await std::move(asking);
            if (answered) {
                const IntelligencePageData& page = *answered;
                result.cached = result.cached || page.fromCache;
                const QString wanted = v2AreaKey(areaName);
                // These pointers look into the answer's items, which outlive them in this block.
                std::vector<const boost::json::object*> matching;
                for (const boost::json::object& row : page.items) {
                    if (v2AreaKey(v2Text(row, {"area", "areaName", "name"})) == wanted) {
                        matching.push_back(&row);
                    }
                }
                // With no match or several, the metrics stay as they were and nothing is marked
                // failed, as no single row can be tied to the area.
                if (matching.size() == 1) {
                    merged["marketMetrics"] = *matching.front();
                }
            } else {
                failed = true;
            }
        }
    }
    // 7. Transaction history.
    if (buildings || layer == IntelligenceV2Layer::areas || layer == IntelligenceV2Layer::market) {
        // At 200 rows asked per page, this bounds a building to 4,000 rows and an area to 600.
        const int maxPages = buildings ? 20 : 3;
        QSet<QString> sent;
        std::optional<QString> cursor;
        std::int64_t seen = 0;
        for (int pageIndex = 0; pageIndex < maxPages; ++pageIndex) {
            boost::json::object query;
            if (buildings) {
                query.emplace("building", entity->title().toStdString());
                query.emplace("area", entity->area().toStdString());
            } else {
                query.emplace("area", areaText);
            }
            query.emplace("limit", 200);
            if (cursor) {
                query.emplace("cursor", cursor->toStdString());
                sent.insert(*cursor);
            }
            QCoro::Task<std::optional<IntelligencePageData>> asking =
                v2Ask(repository, intelligence_endpoints::transactions(), query, token, refresh);
            const std::optional<IntelligencePageData> answered = co_await std::move(asking);
            // Events from earlier pages are kept; without this page there is no cursor to go on
            // with.
            if (!answered) {
                complete = false;
                failed = true;
                break;
            }
            const IntelligencePageData& page = *answered;
            result.cached = result.cached || page.fromCache;
            std::size_t kept = 0;
            const QString wanted = v2AreaKey(areaName);
            for (const boost::json::object& row : page.items) {
                const bool belongs =
                    buildings ? v2BelongsToBuilding(row, *entity)
                              : v2AreaKey(v2Text(row, {"areaName", "area", "area_name"})) == wanted;
                if (belongs) {
                    ++kept;
                    book.put(IntelligenceV2Event(QStringLiteral("Transaction"), row));
                }
            }
            // A page whose rows all belong elsewhere proves nothing about this record's history,
            // while an empty page is a real answer.
            if (page.items.empty() || kept > 0) {
                result.historyAvailable = true;
            }
            if (kept < page.items.size()) {
                complete = false;
            }
            // Foreign rows are counted as well, because the total is compared with what was
            // received: two pages of 200 against a total of 450 leave the history incomplete.
            seen += static_cast<std::int64_t>(page.items.size());
            if (page.isDone || !page.nextCursor || page.nextCursor->isEmpty()) {
                if (page.total && *page.total > seen) {
                    complete = false;
                }
                break;
            }
            // A cursor already sent would start a loop: if the pages return A, B and then A, the
            // third page is the last one read.
            if (pageIndex == maxPages - 1 || sent.contains(*page.nextCursor)) {
                complete = false;
                break;
            }
            cursor = page.nextCursor;
        }
    }
    // 8–9.
    std::vector<IntelligenceV2Event> events = std::move(book.events);
    std::vector<std::pair<std::int64_t, std::size_t>> order;
    order.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::optional<dart::DartDateTime> when = events[i].date();
        // An undated event takes the lowest time, so it lands at the end of the newest-first
        // order.
        order.emplace_back(when ? when->microsecondsSinceEpoch() : std::numeric_limits<std::int64_t>::min(),
                           i);
    }
    // Stability keeps events of the same time, and all undated ones, in the order they entered the
    // book.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [when, i] : order) {
        result.events.push_back(events[i]);
    }
    result.fields = std::move(merged);
    result.complete = complete && !failed;
    if (failed) {
        result.message = QString::fromLatin1(kV2DetailsUnavailable);
    }
    co_return result;
}
