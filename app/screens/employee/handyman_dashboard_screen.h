// The employee workspace: an app bar with the agency card and the notifications bell, one of three tabs
// (home, deals, profile), the bottom navigation and the "Deal Request" button.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class HandymanDashboardState;

class QLabel;
class TapControl;
class ZeltoAppCanvas;
class ZeltoLiquidNavigationBar;
class QVBoxLayout;
class ZeltoLiquidButton;

// What the dashboard opens in other areas; the lead fills them. An empty one shows (or toasts) that
// the page is not available in this version yet.
struct HandymanDashboardOpeners {
    // The deals list as the Deals tab.
    std::function<QWidget*(QWidget* parent)> dealsTab;
    // The notifications page (panel or pushed page).
    std::function<void(QWidget* context)> openNotifications;
    // The deal wizard; true when it closed with a positive result.
    std::function<QCoro::Task<bool>(QWidget* context)> openDealWizard;
    // The profile tab's neighbours (wallet history, help desk, languages, password, edit profile,
    // account deletion, sign-out, routing control) by name.
    std::function<void(QWidget* context, const QString& page)> openPage;
    // Leaves the dashboard after the second back press.
    std::function<void()> leave;
};

class HandymanDashboardScreen final : public QWidget {
    Q_OBJECT
public:
    explicit HandymanDashboardScreen(QWidget* parent = nullptr);
    explicit HandymanDashboardScreen(HandymanDashboardOpeners openers, QWidget* parent = nullptr);

    ~HandymanDashboardScreen() override;
    [[nodiscard]] HandymanDashboardState& state() { return *m_state; }
    [[nodiscard]] QWidget* currentTab() const { return m_tab; }
    [[nodiscard]] const HandymanDashboardOpeners& openers() const { return m_openers; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showTab();
    void openAgencyCard();
    void placeBadge();
    void placeFab();

    HandymanDashboardOpeners m_openers;
    std::unique_ptr<HandymanDashboardState> m_state;
    QLabel* m_title = nullptr;
    QLabel* m_badge = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_tab = nullptr;
    int m_shownIndex = -1;
    TapControl* m_nav[3] = {};
    ZeltoLiquidNavigationBar* m_navigation = nullptr;
    ZeltoLiquidButton* m_fab = nullptr;
    ZeltoAppCanvas* m_canvas = nullptr;
};
