// The project page's Investment tab: the published investment evidence (the project card, the unit
// comparison chosen in a drop-down, the evidence rules) and the checked AI brief, each with its loading
// row, its failure notice with Retry and, for the brief, the pending and refreshing notices. It draws
// MapsV3InvestmentTabState and stays alive while other tabs are shown (its loads run once).
#pragma once

#include "services/maps_v3/maps_v3_investment.h"

#include <QHash>
#include <QWidget>

class MapsV3Api;
class QScrollArea;
class QVBoxLayout;

class MapsV3InvestmentTab final : public QWidget {
    Q_OBJECT
public:
    MapsV3InvestmentTab(const QString& projectId, MapsV3Api* api, QWidget* parent = nullptr);
    ~MapsV3InvestmentTab() override;

    // The sheet shows another project or uses another client: the loads start again.
    void setInputs(const QString& projectId, MapsV3Api* api);
    [[nodiscard]] MapsV3InvestmentTabState& state() { return *m_state; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

protected:
    // The loads start when the tab is first shown; later showings load nothing.
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void drawEvidence();
    void drawBrief();
    // `part` names the part the notice's Retry loads again.
    void notice(QVBoxLayout* into, const QString& part, const QString& text, std::function<void()> retry);
    void loadingRow(QVBoxLayout* into, const QString& text);
    void render(const MapsV3InvestmentItems& items, QVBoxLayout* into);

    std::unique_ptr<MapsV3InvestmentTabState> m_state;
    QScrollArea* m_scroll;
    QWidget* m_evidencePart = nullptr;
    QWidget* m_briefPart = nullptr;
    QVBoxLayout* m_column = nullptr;
    // Open collapsible entries by key, kept across redraws.
    QHash<QString, bool> m_open;
    bool m_started = false;
};
