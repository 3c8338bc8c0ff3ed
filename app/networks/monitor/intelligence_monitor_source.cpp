// The market monitor's data source over the intelligence repository.
#include "networks/monitor/intelligence_monitor_source.h"

#include "networks/single_flight.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/clock.h"

#include <QHash>

namespace {

using RentalOutcome = SharedOutcome<std::optional<IntelligencePageData>>;

// The cursor is sent back exactly as it was received. Without one the query holds only the limit,
// which asks for the first page.
boost::json::object pageQuery(const std::optional<QString>& cursor) {
    boost::json::object query;
    query["limit"] = IntelligenceMonitorSource::kPageSize;
    if (cursor) {
        const QByteArray utf8 = cursor->toUtf8();
        query["cursor"] = boost::json::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return query;
}

// Settles `outcome` with the rental heat map, or none on any failure. Fire and forget.
QCoro::Task<void> settleRentals(std::shared_ptr<RentalOutcome> outcome,
                                std::shared_ptr<IntelligenceMapRepository> repository,
                                std::shared_ptr<MapsV3CancelToken> cancel, bool refresh) {
    try {
        // Asks for the first page of the heat map whatever page of areas is being fetched, so
        // rental rows beyond that page are not joined.
        QCoro::Task<IntelligencePageData> request = repository->get(
            intelligence_endpoints::publishedRentalHeatmap(), pageQuery(std::nullopt), std::move(cancel), refresh);
        IntelligencePageData page = co_await std::move(request);
        outcome->resolve(std::move(page));
    } catch (...) {
        // Nobody awaits this task, so an exception leaving it would go unnoticed, and fetch would
        // sit out the whole limit. Resolving with none lets it go on at once.
        outcome->resolve(std::nullopt);
    }
}

// Both sides of the join take their key from here; a change applied to only one side would stop
// the rows from matching.
QString rentalKey(const boost::json::object& row) { return v2AreaKey(v2Text(row, {"area", "areaName", "name"})); }

// Only the JSON boolean counts: "true" as text and 1 as a number are both false.
bool isTrue(const boost::json::value* value) { return value != nullptr && value->is_bool() && value->get_bool(); }

// Static, so that callers can bind a reference to it where an object is missing and read on
// without a null check or a copy.
const boost::json::object& emptyObject() {
    static const boost::json::object empty;
    return empty;
}

}  // namespace

// Transactions leave the switch and share the final return, so the function has a result on every
// path.
QString monitorDatasetText(MonitorDataset dataset) {
    switch (dataset) {
        case MonitorDataset::areas:
            return QStringLiteral("MonitorDataset.areas");
        case MonitorDataset::buildings:
            return QStringLiteral("MonitorDataset.buildings");
        case MonitorDataset::transactions:
            break;
    }
    return QStringLiteral("MonitorDataset.transactions");
}

IntelligenceV2Layer monitorDatasetLayer(MonitorDataset dataset) {
    switch (dataset) {
        case MonitorDataset::areas:
            return IntelligenceV2Layer::areas;
        case MonitorDataset::buildings:
            return IntelligenceV2Layer::buildings;
        case MonitorDataset::transactions:
            break;
    }
    return IntelligenceV2Layer::transactions;
}

IntelligenceMonitorSource::IntelligenceMonitorSource(std::shared_ptr<IntelligenceMapRepository> repository)
    : m_repository(std::move(repository)) {
    // The scope is built once here, "monitor-v2:42" for user 42, and stays with this source; a
    // change of user needs a new source.
    if (!m_repository) {
        AppStore& store = main::appStore();
        m_repository = std::make_shared<IntelligenceMapRepository>(IntelligenceMapConfig::fromEnvironment(
            store.token(), QStringLiteral("monitor-v2:") + QString::number(store.userId())));
    }
}

IntelligenceMonitorSource::~IntelligenceMonitorSource() = default;

// fetch holds the returned reference across its waits, so the endpoint functions used here must
// return objects that outlive the request, not temporaries.
const IntelligenceEndpoint& IntelligenceMonitorSource::endpointOf(MonitorDataset dataset) {
    switch (dataset) {
        case MonitorDataset::areas:
            return intelligence_endpoints::market();
        case MonitorDataset::buildings:
            return intelligence_endpoints::publishedMarketBuildings();
        case MonitorDataset::transactions:
            break;
    }
    return intelligence_endpoints::transactions();
}

// Starts the rental request for areas, awaits the main page, then waits for whatever time is left
// to the rental figures, and finally builds the page from both. An exception from the main request
// leaves at its co_await, without waiting for the rentals.
QCoro::Task<MonitorPage> IntelligenceMonitorSource::fetch(MonitorDataset dataset,
                                                          std::shared_ptr<MapsV3CancelToken> cancel,
                                                          std::optional<QString> cursor, bool refresh) {
    const IntelligenceEndpoint& endpoint = endpointOf(dataset);
    // The rental heat map runs alongside the main request, for at most kRentalLimit; the request itself
    // goes on (it still fills the cache) when the limit wins.
    std::shared_ptr<RentalOutcome> rentals;
    // Declared outside the branch so that the handle lives as long as fetch does, not just until
    // the timer is set. `rentals` stays null for the other datasets, which skips the wait further
    // down.
    TimerHandle rentalLimit;
    if (dataset == MonitorDataset::areas) {
        rentals = std::make_shared<RentalOutcome>();
        // The weak pointer keeps the timer from holding the outcome alive: once fetch and
        // settleRentals have both let go of it, the callback does nothing.
        rentalLimit = appClock().singleShot(kRentalLimit, [weak = std::weak_ptr<RentalOutcome>(rentals)] {
            if (const auto outcome = weak.lock()) {
                outcome->resolve(std::nullopt);
            }
        });
        // A QCoro task starts running when called and carries on after its Task object is
        // destroyed, so the heat map is already under way when the main request begins. The shared
        // pointers passed in keep what it needs alive.
        [[maybe_unused]] QCoro::Task<void> started = settleRentals(rentals, m_repository, cancel, refresh);
    }
    // Kept alive across the waits: the repository may be replaced by nobody, but the source may go.
    const std::shared_ptr<IntelligenceMapRepository> repository = m_repository;
    // The areas' rows are joined with the rental heat map's as trees; the other datasets' rows are read
    // straight into their records.
    QCoro::Task<IntelligencePageData> request =
        dataset == MonitorDataset::areas
            ? repository->get(endpoint, pageQuery(cursor), cancel, refresh)
            : repository->getRecords(endpoint, pageQuery(cursor), monitorDatasetLayer(dataset), cancel, refresh);
    IntelligencePageData page = co_await std::move(request);

    std::optional<IntelligencePageData> rentalPage;
    // The limit has been running since before the main request, so the two times do not add up: if
    // the main page took 3 s, this waits at most about 2 s more.
    if (rentals) {
        QCoro::Task<std::optional<IntelligencePageData>> waiting = RentalOutcome::wait(rentals);
        rentalPage = co_await std::move(waiting);
    }

    MonitorPage out;
    // Must come before the records are moved out below, because pageDone counts them; on an
    // emptied list a full page of 200 would look like a short one and end the paging.
    out.done = monitor_source_rules::pageDone(page);
    if (dataset == MonitorDataset::areas) {
        out.items = monitor_source_rules::areaEntities(page.items, rentalPage);
    } else {
        out.items = std::move(page.records);
    }
    const boost::json::object& payload =
        page.payload && page.payload->is_object() ? page.payload->get_object() : emptyObject();
    out.source = v2Text(payload, {"source", "dataSource", "provenance"});
    // Only areas get a default source text; for the other datasets an unnamed source stays empty.
    if (out.source.isEmpty() && dataset == MonitorDataset::areas) {
        out.source = QString::fromLatin1(monitor_source_texts::kMarketSource);
    }
    const boost::json::value* updated = payload.if_contains("updatedAt");
    // "lastUpdated" is used only when the "updatedAt" key is missing; an "updatedAt" that is
    // present but null still wins.
    if (updated == nullptr) {
        updated = payload.if_contains("lastUpdated");
    }
    out.updatedAt = v3Date(updated);
    out.nextCursor = page.nextCursor;
    out.cached = page.fromCache;
    out.total = page.total;
    co_return out;
}

// Weighs the signs in a fixed order: anything that announces more rows wins, then an explicit end,
// and the row count decides when the service says nothing.
bool monitor_source_rules::pageDone(const IntelligencePageData& page) {
    const boost::json::object& payload =
        page.payload && page.payload->is_object() ? page.payload->get_object() : emptyObject();
    const boost::json::value* blockValue = payload.if_contains("pagination");
    const boost::json::object& block =
        blockValue != nullptr && blockValue->is_object() ? blockValue->get_object() : emptyObject();
    // The flag inside "pagination" takes precedence over the one beside it. If it is present but
    // not a boolean, it counts as neither true nor false and the outer flag is not consulted.
    const boost::json::value* doneFlag = block.if_contains("isDone");
    if (doneFlag == nullptr) {
        doneFlag = payload.if_contains("isDone");
    }
    const bool flagFalse = doneFlag != nullptr && doneFlag->is_bool() && !doneFlag->get_bool();
    const bool hasMore = isTrue(payload.if_contains("hasMore")) || isTrue(payload.if_contains("has_more")) ||
                         isTrue(block.if_contains("hasMore")) || isTrue(block.if_contains("has_more"));
    // Tested before the true "isDone", so an answer with "isDone": true and the cursor "abc" is
    // still not done.
    if ((page.nextCursor && !page.nextCursor->isEmpty()) || flagFalse || hasMore) {
        return false;
    }
    // Rows arrive either as records or, for areas, as JSON trees in `items`; whichever list is
    // filled gives the count. Without any flag, 199 rows end the paging, while 200 lead to one
    // more fetch, which may turn out empty.
    const std::size_t rows = page.records.empty() ? page.items.size() : page.records.size();
    return isTrue(doneFlag) || rows < static_cast<std::size_t>(IntelligenceMonitorSource::kPageSize);
}

IntelligenceV2Entities monitor_source_rules::areaEntities(const std::vector<boost::json::object>& rows,
                                                          const std::optional<IntelligencePageData>& rentals) {
    // One lookup per fetch: each area key with the rental rows that name it.
    QHash<QString, std::vector<const boost::json::object*>> rentalRows;
    // This pointer and those in rentalRows point into `rentals`, which must stay unchanged until
    // the loop below has copied what it needs.
    const boost::json::value* rentalYear = nullptr;
    bool rentalPayloadIsMap = false;
    if (rentals) {
        for (const boost::json::object& row : rentals->items) {
            // Rental rows without an area name are left out, so an area without a name cannot be
            // matched with them by an empty key.
            if (QString key = rentalKey(row); !key.isEmpty()) {
                rentalRows[key].push_back(&row);
            }
        }
        if (rentals->payload && rentals->payload->is_object()) {
            rentalPayloadIsMap = true;
            rentalYear = rentals->payload->get_object().if_contains("year");
        }
    }
    IntelligenceV2Entities entities;
    entities.reserve(rows.size());
    for (const boost::json::object& row : rows) {
        boost::json::object record = row;
        // The untouched row is nested whole, so the source filled in below and the rental fields
        // show up only at the top level of the record, not among the market metrics.
        record["marketMetrics"] = row;
        if (v2Text(row, {"source"}).isEmpty()) {
            record["source"] = monitor_source_texts::kMarketSource;
        }
        // With two or more rental rows for one key there is no telling which belongs to the area,
        // so none is attached.
        if (const auto found = rentalRows.constFind(rentalKey(row)); found != rentalRows.cend() && found->size() == 1) {
            record["rentalMetrics"] = *found->front();
        }
        // Three cases result: no "rentalYear" key when the heat map is missing or its payload is
        // no object, null when the payload has no "year", and otherwise a copy of that value.
        if (rentalPayloadIsMap) {
            record["rentalYear"] = rentalYear != nullptr ? *rentalYear : boost::json::value(nullptr);
        }
        entities.push_back(makeV2Entity(std::move(record), IntelligenceV2Layer::areas));
    }
    return entities;
}
