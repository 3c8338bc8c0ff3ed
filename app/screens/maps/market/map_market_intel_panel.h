// The classic map's floating market panel: the focus area's four headline figures ("Avg yield",
// "Capital growth", "Buildings", "Projects"), and the way to the area's dossier and its buildings
// (pushed on the page stack the panel lies in).
//
//   auto* panel = new maps::MapMarketIntelPanel(api, parent);   // std::shared_ptr<projects::ApiService>
//   panel->setArea(focusDistrict);                               // none or blank: only the hint
//   connect(panel, &maps::MapMarketIntelPanel::closeRequested, panel, &QWidget::hide);
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace maps {

class MarketClient;
class MarketIntelPanelModel;

class MapMarketIntelPanel : public QWidget {
    Q_OBJECT
public:
    // The client (a std::shared_ptr<projects::ApiService> converts) is shared with the pages the panel
    // opens, which may outlive the map page's own reference.
    explicit MapMarketIntelPanel(std::shared_ptr<MarketClient> client, QWidget* parent = nullptr);
    ~MapMarketIntelPanel() override;

    // The map's focus area; a different one loads its figures.
    void setArea(std::optional<QString> area);
    [[nodiscard]] MarketIntelPanelModel& model() { return *m_model; }

Q_SIGNALS:
    // The close button (a cross): the host hides the panel.
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Parts;
    void redraw();
    void openDossier();
    void openBuildings();

    std::shared_ptr<MarketClient> m_client;
    MarketIntelPanelModel* m_model;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace maps
