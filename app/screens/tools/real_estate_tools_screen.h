// The real-estate tools: the calculator hub (eighteen tiles), the tools screen that shows the market
// monitor, and the openers that push each tool's page and finish when it closes.
#pragma once

#include "screens/tools/calculator_hub_rules.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

struct AiToolSpec;
struct CalculatorSpec;
class QGridLayout;

namespace real_estate_tools_screen {

// Pushes a calculator page for `spec` and finishes when it is closed.
[[nodiscard]] QCoro::Task<void> openCalculatorPage(QWidget* context, CalculatorSpec spec);
// Pushes an AI writing tool's page (its own AI client, 60 s a request) and finishes when it is closed.
[[nodiscard]] QCoro::Task<void> openAiToolPage(QWidget* context, AiToolSpec spec);
// The AI writing tools' pages: the listing writer, the valuation and the lead reply.
[[nodiscard]] QCoro::Task<void> openAiListingTool(QWidget* context);
[[nodiscard]] QCoro::Task<void> openAiValuationTool(QWidget* context);
[[nodiscard]] QCoro::Task<void> openAiLeadReplyTool(QWidget* context);
// The mortgage and financing calculators (the mortgage and buyer qualification speak the current language).
[[nodiscard]] QCoro::Task<void> openMortgageTool(QWidget* context);
[[nodiscard]] QCoro::Task<void> openAffordabilityTool(QWidget* context);
[[nodiscard]] QCoro::Task<void> openBuyerQualification(QWidget* context);
[[nodiscard]] QCoro::Task<void> openRefinanceTool(QWidget* context);
// The investment and sale calculators (all but rent against buy speak the current language).
[[nodiscard]] QCoro::Task<void> openRentalRoiTool(QWidget* context);
[[nodiscard]] QCoro::Task<void> openRentVsBuyTool(QWidget* context);
[[nodiscard]] QCoro::Task<void> openPropertyFlipTool(QWidget* context);
[[nodiscard]] QCoro::Task<void> openSellerNetTool(QWidget* context);
// The page that serves `tool`, in the current language.
[[nodiscard]] QCoro::Task<void> openRealEstateCalculatorTool(QWidget* context, RealEstateCalculatorTool tool);

}  // namespace real_estate_tools_screen

// The agent's toolbox: a header, the "Tools" card and the grid of tiles; a tile opens its tool.
class CalculatorHubScreen final : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorHubScreen(QWidget* parent = nullptr);
    [[nodiscard]] int columns() const { return m_columns; }
    // The tiles in hub order.
    [[nodiscard]] const QList<QWidget*>& tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutGrid();

    QWidget* m_gridHost;
    QGridLayout* m_grid;
    QList<QWidget*> m_tiles;
    int m_columns = 0;
};

// The page behind the workspace's market-monitor section: the market monitor opened on its first tab,
// through the builder the monitor installs; its honest "not available" page until it does.
class RealEstateToolsScreen final : public QWidget {
    Q_OBJECT
public:
    // `showCalculators` (set by the sidebar and the home shortcuts) does not change what is shown.
    explicit RealEstateToolsScreen(bool showCalculators = false, QWidget* parent = nullptr);
    [[nodiscard]] bool useMonitorV2() const { return m_useMonitorV2; }

    // MonitorWorkspace opened on `tab` (0: its first), made by the market monitor.
    using MonitorBuilder = std::function<QWidget*(int tab, QWidget* parent)>;
    static void setMonitorBuilder(MonitorBuilder builder);

private:
    bool m_useMonitorV2 = false;
};
