// The detail sheet of one record of the second-generation intelligence workspace: its title, area and
// location kind, a save toggle and four tabs (Overview, History, Insights, Source) filled from the detail
// the data source gathers. It never shows data once the account's read right is gone: it re-checks the
// read right on every notification of the controller. The widget draws IntelligenceV2DetailSheetState
// (intelligence_v2_detail_sheet_state.h); the workspace and, later, the market monitor open it with
// openIntelligenceV2DetailSheet.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class CurrentIntelligenceV2Source;
class IntelligenceV2Controller;
class IntelligenceV2DetailSheetState;
class KivoIconButton;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class V3ProgressBar;
class VirtualList;
class ZeltoLiquidButton;
class ZeltoLiquidTabBar;

// What the sheet is given; everything stays the caller's.
struct IntelligenceV2DetailSheetInputs {
    IntelligenceV2EntityPtr entity;
    // The source the detail is read from; none: the controller's own.
    std::shared_ptr<CurrentIntelligenceV2Source> source;
    // Saved records, and its notifications as the access signal. Watched: the host may end the controller
    // before the sheet is gone (the sheet then reads nothing more).
    QPointer<IntelligenceV2Controller> controller;
    // The page's read check: whether the account may still see intelligence data.
    std::function<bool()> canRead;
};

class IntelligenceV2DetailSheet final : public QWidget {
    Q_OBJECT
public:
    // `close` closes the host's sheet.
    IntelligenceV2DetailSheet(IntelligenceV2DetailSheetInputs inputs, std::function<void()> close,
                              QWidget* parent = nullptr);
    ~IntelligenceV2DetailSheet() override;

    [[nodiscard]] IntelligenceV2DetailSheetState& state() const { return *m_state; }
    [[nodiscard]] QStringList tabLabels() const;
    [[nodiscard]] int currentTab() const { return m_tab; }
    void showTab(int index);
    // The page of a tab (built once, rebuilt when what it shows changes).
    [[nodiscard]] QWidget* page(int index) const;
    [[nodiscard]] VirtualList* historyList() const { return m_history; }
    // The scrollable tab bar over the pages (none while the return notice shows).
    [[nodiscard]] ZeltoLiquidTabBar* tabBar() const { return m_rail; }

private:
    void redraw();
    void rebuildPages();
    std::unique_ptr<IntelligenceV2DetailSheetState> m_state;
    std::function<void()> m_close;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_header = nullptr;
    KivoIconButton* m_save = nullptr;
    V3ProgressBar* m_bar = nullptr;
    QWidget* m_notice = nullptr;
    ZeltoLiquidButton* m_retry = nullptr;
    QWidget* m_body = nullptr;
    ZeltoLiquidTabBar* m_rail = nullptr;
    QStackedLayout* m_pages = nullptr;
    VirtualList* m_history = nullptr;
    int m_tab = 0;
    QString m_headerStamp;
    QString m_pagesStamp;
};

// Shows the sheet over `host`'s window as the workspace shows its record sheets (a bottom sheet at most
// 900 wide, the sheet 92 % of the window high, its close button closing it) and returns the bottom sheet.
QWidget* openIntelligenceV2DetailSheet(IntelligenceV2DetailSheetInputs inputs, QWidget* host);
