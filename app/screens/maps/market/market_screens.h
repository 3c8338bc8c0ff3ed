// The market pages the classic map's market panel opens: an area's (or any) dossier, an area's buildings
// as a grid that loads further pages of 50 as the user reaches the last row, and one building's detail
// with its headline figures and dossier. Each is a pushed page that owns its state; the market client
// is shared with the panel that opened it.
#pragma once

#include "models/maps/market_building.h"
#include "services/maps/market_panel_model.h"

#include <QString>
#include <QWidget>

#include <memory>

class QScrollArea;
class QStackedWidget;
class VirtualList;

namespace maps {

class MarketBuildingsListModel;
class MarketBuildingDetailModel;
class MarketClient;

// A column at most 900 pixels wide and centred from 1100 pixels of page width, the full width below.
class MarketColumn final : public QWidget {
    Q_OBJECT
public:
    explicit MarketColumn(QWidget* parent = nullptr);
    // Replaces the column's content.
    void setContent(QWidget* content);
    [[nodiscard]] QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int pageWidth);
    QScrollArea* m_scroll;
    QWidget* m_holder;
    QWidget* m_content = nullptr;
};

class DossierScreen final : public QWidget {
    Q_OBJECT
public:
    DossierScreen(QString title, QString subtitle, QString icon, DossierScreenModel::Loader loader,
                  QWidget* parent = nullptr);
    [[nodiscard]] DossierScreenModel& model() { return *m_model; }

private:
    void redraw();
    QString m_title;
    QString m_subtitle;
    QString m_icon;
    DossierScreenModel* m_model;
    MarketColumn* m_column;
};

class MarketBuildingsListScreen final : public QWidget {
    Q_OBJECT
public:
    MarketBuildingsListScreen(std::shared_ptr<MarketClient> client, QString area, QWidget* parent = nullptr);
    ~MarketBuildingsListScreen() override;
    [[nodiscard]] MarketBuildingsListModel& model() { return *m_model; }
    [[nodiscard]] VirtualList* grid() const { return m_grid; }

private:
    void redraw();
    // The grid built its visible cells: the last one tells the model (a scroll, or a redraw).
    void cellsBuilt(bool byScroll);
    void open(const QString& key);
    std::shared_ptr<MarketClient> m_client;
    MarketBuildingsListModel* m_model;
    QStackedWidget* m_body;
    QWidget* m_stateBox;
    VirtualList* m_grid;
};

class MarketBuildingDetailScreen final : public QWidget {
    Q_OBJECT
public:
    MarketBuildingDetailScreen(std::shared_ptr<MarketClient> client, MarketBuilding building,
                               QWidget* parent = nullptr);
    ~MarketBuildingDetailScreen() override;
    [[nodiscard]] MarketBuildingDetailModel& model() { return *m_model; }

private:
    void redraw();
    std::shared_ptr<MarketClient> m_client;
    MarketBuildingDetailModel* m_model;
    MarketColumn* m_column;
};

namespace market_screens {
// "Retry", "Dossier", … and the other texts of the market pages in the current language.
// Pushes `page` on the page stack `from` lies in (the window's root one when there is none).
void push(QWidget* from, QWidget* page, const QString& routeName);
}  // namespace market_screens

}  // namespace maps
