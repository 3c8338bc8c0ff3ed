// The state of the classic map's market panel and of an area's dossier page: which area's figures
// are loaded, the four headline figures as texts, and the dossier's loading, error and report. Plain
// state classes; the views draw them and redraw on changed().
#pragma once

#include "models/maps/dossier.h"
#include "networks/maps/market_client.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace maps {

class MarketIntelPanelModel : public QObject {
    Q_OBJECT
public:
    struct Figures {
        QString avgYield;       // "Avg yield"
        QString capitalGrowth;  // "Capital growth"
        QString buildings;      // "Buildings"
        QString projects;       // "Projects"
    };

    // `client` must outlive the model.
    explicit MarketIntelPanelModel(MarketClient& client, QObject* parent = nullptr);

    // The host's focus area; a different one (as text) loads it. The first call loads too.
    void setArea(std::optional<QString> area);
    // Loads the area's figures unless it is blank or already loaded.
    void maybeLoad();

    [[nodiscard]] const std::optional<QString>& area() const { return m_area; }
    // False: the panel shows only its hint ("Pan the map to an area to see market data.").
    [[nodiscard]] bool showsArea() const { return m_area && !m_area->trimmed().isEmpty(); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const boost::json::object& data() const { return m_data; }
    [[nodiscard]] const std::optional<QString>& loadedArea() const { return m_loadedArea; }
    // From the last answer: "avgYield", "avgCapitalAppreciation", "buildingCount" and the "area" object's
    // "projectCount"; "—" where missing or unreadable.
    [[nodiscard]] Figures figures() const;

    // None "—"; else one decimal and "%": 6.27 → "6.3%".
    [[nodiscard]] static QString fmtPct(std::optional<double> value);
    // None "—"; else the integer.
    [[nodiscard]] static QString fmtInt(std::optional<std::int64_t> value);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(QString area, int ticket);

    MarketClient& m_client;
    std::optional<QString> m_area;
    bool m_areaGiven = false;
    bool m_loading = false;
    boost::json::object m_data;
    std::optional<QString> m_loadedArea;
    int m_ticket = 0;
};

// An area's (or any) dossier page: loads once when it starts and again on each retry.
class DossierScreenModel : public QObject {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<boost::json::object>()>;

    explicit DossierScreenModel(Loader loader, QObject* parent = nullptr);

    // Placeholders, then the report, or "Could not load this dossier." with "Retry".
    QCoro::Task<void> load();
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const boost::json::object& data() const { return m_data; }
    // The report of the answer, built once per answer.
    [[nodiscard]] const DossierReport& report() const { return m_report; }

Q_SIGNALS:
    void changed();

private:
    Loader m_loader;
    bool m_loading = true;
    QString m_error;
    boost::json::object m_data;
    DossierReport m_report;
};

}  // namespace maps
