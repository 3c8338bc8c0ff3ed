// The market panel's and the dossier page's state.
#include "services/maps/market_panel_model.h"

#include "models/projects/api_pick.h"

#include <QPointer>

#include <boost/json/value.hpp>

#include <exception>

namespace maps {

// Holds the figures of the area in focus and, separately, a dossier page fed by whatever loader it
// is given. setArea() passes a changed area to maybeLoad(), which numbers a request and starts
// load(); an answer is stored only if its area is still the current one. The dossier model calls
// its loader on each load() and builds the report from the answer.
MarketIntelPanelModel::MarketIntelPanelModel(MarketClient& client, QObject* parent)
    : QObject(parent), m_client(client) {}

void MarketIntelPanelModel::setArea(std::optional<QString> area) {
    // None and an empty text count as the same area. The flag makes the first call count as a
    // change even when it gives none.
    const bool differs = !m_areaGiven || area.value_or(QString()) != m_area.value_or(QString());
    m_areaGiven = true;
    m_area = std::move(area);
    if (differs) {
        Q_EMIT changed();
        maybeLoad();
    }
}

void MarketIntelPanelModel::maybeLoad() {
    if (!m_area || m_area->isEmpty() || m_area == m_loadedArea) {
        return;
    }
    m_loading = true;
    Q_EMIT changed();
    (void)load(*m_area, ++m_ticket);
}

// The area is taken by value because m_area may be replaced while the request is waiting; the copy
// is what the answer is checked against.
QCoro::Task<void> MarketIntelPanelModel::load(QString area, int ticket) {
    QPointer<MarketIntelPanelModel> self(this);
    std::optional<boost::json::object> answer;
    try {
        QCoro::Task<boost::json::object> reading = m_client.getMarketAreaDetail(area);
        answer = co_await std::move(reading);
    } catch (const std::exception&) {
        answer.reset();
    }
    if (!self) {
        co_return;
    }
    if (answer) {
        // Only the answer for the area given last is applied.
        if (m_area != area) {
            co_return;
        }
        m_data = std::move(*answer);
        // Set on success alone, so after a failure maybeLoad() will ask for the same area again.
        m_loadedArea = area;
        m_loading = false;
        Q_EMIT changed();
        co_return;
    }
    // A failure ends the loading state only for the newest request: if ticket 1 fails after ticket
    // 2 was issued, the panel goes on loading. Earlier figures are kept.
    if (ticket == m_ticket) {
        m_loading = false;
        Q_EMIT changed();
    }
}

MarketIntelPanelModel::Figures MarketIntelPanelModel::figures() const {
    const boost::json::value* areaValue = m_data.if_contains("area");
    // Stands in when "area" is missing or not an object, so the project count becomes a dash. It
    // is a named local because the reference below may bind to it.
    const boost::json::object empty;
    const boost::json::object& area = areaValue != nullptr && areaValue->is_object() ? areaValue->get_object() : empty;
    return {fmtPct(api::pickDouble(m_data, {"avgYield"})), fmtPct(api::pickDouble(m_data, {"avgCapitalAppreciation"})),
            fmtInt(api::pickInt(m_data, {"buildingCount"})), fmtInt(api::pickInt(area, {"projectCount"}))};
}

QString MarketIntelPanelModel::fmtPct(std::optional<double> value) {
    return value ? QString::number(*value, 'f', 1) + u'%' : QStringLiteral("\u2014");
}

QString MarketIntelPanelModel::fmtInt(std::optional<std::int64_t> value) {
    return value ? QString::number(*value) : QStringLiteral("\u2014");
}

DossierScreenModel::DossierScreenModel(Loader loader, QObject* parent) : QObject(parent), m_loader(std::move(loader)) {}

QCoro::Task<void> DossierScreenModel::load() {
    QPointer<DossierScreenModel> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    std::optional<boost::json::object> answer;
    try {
        // Called inside the try block, so a std::exception thrown before any task exists, such as
        // from an empty std::function, also ends in the error text.
        QCoro::Task<boost::json::object> reading = m_loader();
        answer = co_await std::move(reading);
    } catch (const std::exception&) {
        answer.reset();
    }
    if (!self) {
        co_return;
    }
    if (answer) {
        m_data = std::move(*answer);
        m_report = buildDossier(m_data);
    } else {
        m_error = QStringLiteral("Could not load this dossier.");
    }
    m_loading = false;
    Q_EMIT changed();
}

}  // namespace maps
