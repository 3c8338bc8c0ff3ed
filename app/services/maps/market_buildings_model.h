// The state of an area's buildings list (first page, further pages by cursor as the user reaches the
// last row) and of one building's detail page (headline figures from the list's record, the dossier
// from the detail answer). Plain state classes; the views draw them and redraw on changed().
#pragma once

#include "models/maps/dossier.h"
#include "models/maps/market_building.h"
#include "networks/maps/market_client.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <chrono>
#include <optional>

namespace maps {

class MarketBuildingsListModel : public QObject {
    Q_OBJECT
public:
    // After a further page failed, it is asked again only on a new scroll at least this much later.
    static constexpr std::chrono::milliseconds kRetryPause{3'000};

    // `client` must outlive the model. Call load() when the screen starts.
    MarketBuildingsListModel(MarketClient& client, QString area, QObject* parent = nullptr);

    // The first page (start and "Retry"): items emptied, placeholders while it loads.
    QCoro::Task<void> load();
    // The next page, when none is loading, the list is not done and a cursor is known.
    QCoro::Task<void> loadMore();
    // The grid built the cell at `index` with `columns` columns; `byScroll` when a user scroll brought
    // it into view. A cell of the last row asks for the next page after the current frame.
    void cellBuilt(int index, int columns, bool byScroll);

    // 3 columns from 1100 pixels, 2 from 700, else 1.
    [[nodiscard]] static int columnsFor(int width);
    // The area followed by " • Buildings".
    [[nodiscard]] QString title() const;

    [[nodiscard]] const QString& area() const { return m_area; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    // "Could not load buildings." after a failed first page.
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const QList<MarketBuilding>& items() const { return m_items; }
    [[nodiscard]] const std::optional<QString>& cursor() const { return m_cursor; }
    [[nodiscard]] bool done() const { return m_done; }

Q_SIGNALS:
    void changed();

private:
    MarketClient& m_client;
    QString m_area;
    bool m_loading = true;
    bool m_loadingMore = false;
    QString m_error;
    QList<MarketBuilding> m_items;
    std::optional<QString> m_cursor;
    bool m_done = false;
    int m_generation = 0;
    // When the last further page failed; none after a success.
    std::optional<std::chrono::milliseconds> m_failedAt;
    TimerHandle m_nextFrame;
};

class MarketBuildingDetailModel : public QObject {
    Q_OBJECT
public:
    struct Figure {
        QString label;
        QString value;
        friend bool operator==(const Figure&, const Figure&) = default;
    };

    // `client` must outlive the model. Call load() when the screen starts.
    MarketBuildingDetailModel(MarketClient& client, MarketBuilding building, QObject* parent = nullptr);

    QCoro::Task<void> load();

    [[nodiscard]] const MarketBuilding& building() const { return m_building; }
    // The non-empty ones of area and master project joined by " • ", when the area is known.
    [[nodiscard]] std::optional<QString> subtitle() const;
    // "AED/sqft", "Gross yield", "Capital growth", "Total volume", "Sales", "Rentals" from the list's
    // record; "—" where unknown.
    [[nodiscard]] QList<Figure> figures() const;
    // The usages then the types, each text once, in first-seen order.
    [[nodiscard]] QStringList tags() const;

    [[nodiscard]] bool loading() const { return m_loading; }
    // "Could not load building dossier." after a failure.
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const boost::json::object& data() const { return m_data; }
    // The answer without its "building" key.
    [[nodiscard]] const DossierReport& report() const { return m_report; }

Q_SIGNALS:
    void changed();

private:
    MarketClient& m_client;
    MarketBuilding m_building;
    bool m_loading = true;
    QString m_error;
    boost::json::object m_data;
    DossierReport m_report;
};

// A market figure as the cards and the detail page write it: formatScalar's compact number.
[[nodiscard]] QString marketFigure(std::optional<double> value);
// A percentage with one decimal and "%", or "—".
[[nodiscard]] QString marketPercent(std::optional<double> value);

}  // namespace maps
