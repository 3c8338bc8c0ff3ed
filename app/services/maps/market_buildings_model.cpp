// The buildings list's and the building detail's state.
#include "services/maps/market_buildings_model.h"

#include <QPointer>

#include <boost/json/value.hpp>

#include <exception>

namespace maps {

// Keeps the buildings list of one area and the detail page of one building, turning client answers
// into state that views redraw on changed(). The list starts with load(), which resets everything
// and fetches the first page; cellBuilt() then schedules loadMore(), which continues from the
// stored cursor. A generation counter ties list answers to the load() they belong to. The detail
// model mixes figures already held in the list's record with a dossier fetched by name.
QString marketFigure(std::optional<double> value) {
    return value ? formatScalar(boost::json::value(*value)) : QStringLiteral("\u2014");
}

// The value is already a percentage and is not multiplied by 100: 6.27 gives "6.3%". A known 0
// gives "0.0%", so the dash stands for unknown alone.
QString marketPercent(std::optional<double> value) {
    return value ? QString::number(*value, 'f', 1) + u'%' : QStringLiteral("\u2014");
}

MarketBuildingsListModel::MarketBuildingsListModel(MarketClient& client, QString area, QObject* parent)
    : QObject(parent), m_client(client), m_area(std::move(area)) {}

int MarketBuildingsListModel::columnsFor(int width) {
    if (width >= 1100) {
        return 3;
    }
    return width >= 700 ? 2 : 1;
}

QString MarketBuildingsListModel::title() const {
    return m_area + QStringLiteral(" \u2022 Buildings");
}

// Items and cursor are emptied before the request, so after a failure no cursor is left and
// loadMore() does nothing until another load() succeeds.
QCoro::Task<void> MarketBuildingsListModel::load() {
    QPointer<MarketBuildingsListModel> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    m_items.clear();
    m_cursor.reset();
    m_done = false;
    m_failedAt.reset();
    Q_EMIT changed();
    std::optional<MarketBuildingPage> page;
    try {
        QCoro::Task<MarketBuildingPage> reading = m_client.getMarketBuildings(m_area);
        page = co_await std::move(reading);
    } catch (const std::exception&) {
        page.reset();
    }
    // The model may be destroyed during the await, so self is tested before any member is read.
    // The generation test drops a superseded answer: if a retry raised it from 1 to 2, the answer
    // to 1 must not overwrite the newer state.
    if (!self || generation != m_generation) {
        co_return;
    }
    if (page) {
        m_items = std::move(page->items);
        m_cursor = page->nextCursor;
        m_done = page->isDone;
    } else {
        m_error = QStringLiteral("Could not load buildings.");
    }
    m_loading = false;
    Q_EMIT changed();
}

QCoro::Task<void> MarketBuildingsListModel::loadMore() {
    if (m_loading || m_loadingMore || m_done || !m_cursor) {
        co_return;
    }
    QPointer<MarketBuildingsListModel> self(this);
    // Read without raising it: a further page belongs to the current list, and only load() starts
    // a new one.
    const int generation = m_generation;
    m_loadingMore = true;
    Q_EMIT changed();
    std::optional<MarketBuildingPage> page;
    try {
        QCoro::Task<MarketBuildingPage> reading = m_client.getMarketBuildings(m_area, m_cursor);
        page = co_await std::move(reading);
    } catch (const std::exception&) {
        page.reset();
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    m_loadingMore = false;
    if (page) {
        m_items.append(std::move(page->items));
        m_cursor = page->nextCursor;
        m_done = page->isDone;
        m_failedAt.reset();
    } else {
        // Items and cursor stay as they were, so the next attempt asks for the same page again.
        // The monotonic clock keeps the pause independent of changes to the wall time.
        m_failedAt = appClock().monotonic();
    }
    Q_EMIT changed();
}

void MarketBuildingsListModel::cellBuilt(int index, int columns, bool byScroll) {
    // With 20 items and 3 columns the limit is 17, so cells 17, 18 and 19 pass. The lower bound of
    // 1 lets the last cell pass even when columns is 0.
    if (m_done || index < m_items.size() - std::max(1, columns)) {
        return;
    }
    // The changed() after a failure makes views redraw, which can build the last cells again;
    // without this test each failure could start the next request at once. After a failure at 10
    // s, a scroll at 12.9 s is ignored and one at 13 s passes.
    if (m_failedAt && (!byScroll || appClock().monotonic() - *m_failedAt < kRetryPause)) {
        return;
    }
    if (m_nextFrame.isPending()) {
        return;
    }
    QPointer<MarketBuildingsListModel> self(this);
    // loadMore() emits changed() before it first suspends, so it is put off until the cell
    // building that led here has returned. The pending test above folds several cells of one row
    // into one request.
    m_nextFrame = appClock().singleShot(std::chrono::milliseconds::zero(), [self] {
        if (self) {
            (void)self->loadMore();
        }
    });
}

MarketBuildingDetailModel::MarketBuildingDetailModel(MarketClient& client, MarketBuilding building, QObject* parent)
    : QObject(parent), m_client(client), m_building(std::move(building)) {}

QCoro::Task<void> MarketBuildingDetailModel::load() {
    QPointer<MarketBuildingDetailModel> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    std::optional<boost::json::object> answer;
    try {
        QCoro::Task<boost::json::object> reading = m_client.getMarketBuildingDetail(m_building.name);
        answer = co_await std::move(reading);
    } catch (const std::exception&) {
        answer.reset();
    }
    if (!self) {
        co_return;
    }
    if (answer) {
        m_data = std::move(*answer);
        // The key is removed from a copy, so data() still gives the full answer while the report
        // leaves that part out.
        boost::json::object shown = m_data;
        shown.erase("building");
        m_report = buildDossier(shown);
    } else {
        m_error = QStringLiteral("Could not load building dossier.");
    }
    m_loading = false;
    Q_EMIT changed();
}

// An unknown area gives none even when the master project is known. An area that is known but
// empty is skipped instead, so the result can be the master project alone or an empty text.
std::optional<QString> MarketBuildingDetailModel::subtitle() const {
    if (!m_building.area) {
        return std::nullopt;
    }
    QStringList parts;
    for (const std::optional<QString>& part : {m_building.area, m_building.masterProject}) {
        if (part && !part->isEmpty()) {
            parts.append(*part);
        }
    }
    return parts.join(QStringLiteral(" \u2022 "));
}

QList<MarketBuildingDetailModel::Figure> MarketBuildingDetailModel::figures() const {
    const auto count = [](std::optional<std::int64_t> value) {
        return value ? QString::number(*value) : QStringLiteral("\u2014");
    };
    return {{QStringLiteral("AED/sqft"), marketFigure(m_building.avgPriceSqft)},
            {QStringLiteral("Gross yield"), marketPercent(m_building.grossYieldPct)},
            {QStringLiteral("Capital growth"), marketPercent(m_building.capitalAppreciationPct)},
            {QStringLiteral("Total volume"), marketFigure(m_building.totalVolume)},
            {QStringLiteral("Sales"), count(m_building.salesCount)},
            {QStringLiteral("Rentals"), count(m_building.rentalContractCount)}};
}

// Usages "Residential", "Retail" and types "Retail", "Shop" give "Residential", "Retail", "Shop".
// The linear search keeps the order, which a set would lose.
QStringList MarketBuildingDetailModel::tags() const {
    QStringList out;
    for (const QStringList* list : {&m_building.propertyUsages, &m_building.propertyTypes}) {
        for (const QString& tag : *list) {
            if (!out.contains(tag)) {
                out.append(tag);
            }
        }
    }
    return out;
}

}  // namespace maps
