// The page of one property insight: its summary, key figures, what they mean, similar buildings,
// recorded transactions and the data behind them, and "Ask Zelto about this property", which opens
// the personal agent bound to this insight. PropertyInsightPageState holds the rules; this view draws
// them.
#pragma once

#include "screens/insights/insight_page_state.h"

#include <QWidget>

#include <memory>

class PageFrame;
class ZeltoLiquidButton;
class QGridLayout;
class QStackedLayout;

class PropertyInsightPage final : public QWidget {
    Q_OBJECT
public:
    explicit PropertyInsightPage(QString insightId, QWidget* parent = nullptr,
                                 InsightPageEnvironment environment = InsightPageEnvironment::live());
    ~PropertyInsightPage() override;

    [[nodiscard]] PropertyInsightPageState& state() { return *m_state; }
    [[nodiscard]] PageFrame* frame() const { return m_frame; }
    // "Ask Zelto about this property" (null until an insight shows).
    [[nodiscard]] ZeltoLiquidButton* askButton() const;
    // Re-checks access, then opens the agent bound to the insight with the assessment prompt.
    void askZelto();
    // The hand-off's opener (tests); absent: the agent launcher.
    using AgentOpener = std::function<void(QWidget* from, const QString& id, const QString& revision,
                                           const QString& label, const QString& prompt)>;
    static void setAgentOpener(AgentOpener opener);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void addContent(const PropertyInsight& insight);
    void placeTiles();

    std::unique_ptr<PropertyInsightPageState> m_state;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_centre = nullptr;
    PageFrame* m_frame = nullptr;
    QWidget* m_tiles = nullptr;
    QGridLayout* m_tileGrid = nullptr;
    QList<QWidget*> m_tileViews;
    int m_tileColumns = 0;
};
