// The market monitor's page: six tabs (Market, Areas, Transactions, Compare, Calculators, Insights) over
// one MonitorWorkspaceState, with the side rail (84 or 250/330 wide) or, below 600, the bottom bar and
// "More"; the glass app bar unless the page is a section root of the desktop workspace; the sign-in text
// once access is lost or another account signs in. What the page opens of other features (the agent,
// the AI chat, the intelligence map, a record's review, the insights list) comes through its
// environment, which the wiring fills.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "screens/monitor/monitor_workspace_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GlassScaffold;
class IntelligenceV2Controller;
class MonitorBottomBar;
class MonitorFinance;
class MonitorRail;
class MonitorRecordsPage;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

struct MonitorWorkspaceEnvironment {
    // The state's rules and source (absent: MonitorAccess::allowed, IntelligenceV2Access::identity and a
    // new IntelligenceMonitorSource).
    std::function<bool()> allowed;
    std::function<QString()> identity;
    std::shared_ptr<IntelligenceMonitorSource> source;
    // The review controller made at the first review (absent: one over the signed-in user's source).
    std::function<std::unique_ptr<IntelligenceV2Controller>()> makeReviewController;
    // The hand-offs (not awaited); the state asks them only while authorised.
    std::function<void(QWidget* context, const QString& prompt)> askAgent;
    std::function<void(QWidget* context, const QString& prompt)> askAi;
    std::function<void(QWidget* context)> openIntelligenceMap;
    // The record's source and history over the page's review controller; `allowed` is the page's access test.
    std::function<void(QWidget* context, IntelligenceV2EntityPtr record, IntelligenceV2Controller* controller,
                       std::function<bool()> allowed)>
        review;
    // Property insights allowed (the intelligence and agent rights) and the insights list in its module
    // boundary; without a builder the insights tab shows only its heading.
    std::function<bool()> insightsAllowed;
    std::function<QWidget*(QWidget* parent)> insights;
    // Whether the page is a section root (no app bar); none: asked of the parent at construction.
    std::optional<bool> sectionRoot;
    // Follows the session's access signature through the observable stores (tests drive accessChanged).
    bool watchAccess = true;
};

class MonitorWorkspace final : public QWidget {
    Q_OBJECT
public:
    MonitorWorkspace(int tab, MonitorWorkspaceEnvironment environment, QWidget* parent = nullptr);
    ~MonitorWorkspace() override;

    [[nodiscard]] MonitorWorkspaceState& state() { return *m_state; }
    [[nodiscard]] MonitorRecordsPage* records() const { return m_records; }
    // The calculator while tab 4 shows (null otherwise).
    [[nodiscard]] MonitorFinance* finance() const { return m_finance; }
    [[nodiscard]] QWidget* insightsPage() const { return m_insights; }
    [[nodiscard]] QLabel* signInText() const { return m_signIn; }
    // The navigation in use (one of them is null).
    [[nodiscard]] MonitorRail* rail() const { return m_rail; }
    [[nodiscard]] MonitorBottomBar* bottomBar() const { return m_bottomBar; }
    [[nodiscard]] GlassScaffold* scaffold() const { return m_scaffold; }
    // The content shown now.
    [[nodiscard]] QWidget* currentContent() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void arrangeNavigation(int width);
    void placeFrame();
    void showTab();
    [[nodiscard]] QWidget* buildInsights();

    MonitorWorkspaceEnvironment m_environment;
    std::unique_ptr<MonitorWorkspaceState> m_state;
    bool m_sectionRoot = false;
    QVBoxLayout* m_outer;
    GlassScaffold* m_scaffold = nullptr;
    QString m_frameKey;
    QWidget* m_body;
    QHBoxLayout* m_row;
    QVBoxLayout* m_column;
    QStackedWidget* m_stack;
    QLabel* m_signIn;
    MonitorRecordsPage* m_records;
    QWidget* m_financeHost;
    MonitorFinance* m_finance = nullptr;
    QWidget* m_insights = nullptr;
    MonitorRail* m_rail = nullptr;
    MonitorBottomBar* m_bottomBar = nullptr;
    int m_navWidth = -1;
    MonitorNavMode m_navMode = MonitorNavMode::wideRail;
    int m_shownTab = -1;
    QString m_signature;
    bool m_watching = false;
};
