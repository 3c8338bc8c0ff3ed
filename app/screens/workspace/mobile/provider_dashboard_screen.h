// The root screen of a signed-in agent or employee: the desktop workspace shell for an agent on a
// window at least 600 wide (when installed, dashboard_openers::setDesktopShell), otherwise the tab
// dashboard: one page at a time, a floating bar of tabs with the quick-action button at its end, and
// the assistant and support menus above it. Also the round profile-photo button page headers use.
//
//   navigator->replaceAll(new ProviderDashboardScreen(isEmployee), QStringLiteral("Provider dashboard"));
#pragma once

#include "screens/workspace/mobile/provider_dashboard_state.h"
#include "ui/controls/tap_control.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CachedImageWidget;
class FrameAnimation;
class HomeWidgetLinkCoordinator;
class KivoBottomNav;
class ProviderNavigationQuickAction;
class QuickActionController;
class QuickActionPanel;
class ZeltoAppCanvas;
#include "shell/module_gates/module_gate_views.h"

// The 48 × 48 round button at the end of page headers: the photo when the address is an http(s)
// address with an absolute path (the person icon when it fails to load), else the person icon. The
// label is its tooltip and accessible name.
class ZeltoHomeProfileButton final : public TapControl {
    Q_OBJECT
public:
    ZeltoHomeProfileButton(const QString& imageAddress, const QString& label, QWidget* parent = nullptr);
    // The photo is requested (the address is usable).
    [[nodiscard]] bool requestsPhoto() const { return m_photo != nullptr; }
    // The photo is on screen (loaded).
    [[nodiscard]] bool showsPhoto() const;

protected:
    void paintContent(QPainter& painter) override;

private:
    CachedImageWidget* m_photo = nullptr;
};

class ProviderDashboardScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ProviderDashboardScreen(bool employeeMode, std::optional<int> initialIndex = std::nullopt,
                                     QWidget* parent = nullptr);
    ~ProviderDashboardScreen() override;

    [[nodiscard]] ProviderDashboardState& state() { return *m_state; }
    [[nodiscard]] bool showsDesktopShell() const;
    [[nodiscard]] QWidget* desktopShell() const { return m_desktop; }
    [[nodiscard]] KivoBottomNav* bottomNav() const { return m_nav; }
    [[nodiscard]] ProviderNavigationQuickAction* quickAction() const { return m_quickAction; }
    [[nodiscard]] QuickActionPanel* assistantMenu() const { return m_assistantMenu; }
    [[nodiscard]] QuickActionPanel* supportMenu() const { return m_supportMenu; }
    [[nodiscard]] QWidget* scrim() const;
    // Keeps the stored home-widget selection in its normalised form; made after the first frame.
    [[nodiscard]] HomeWidgetLinkCoordinator* homeWidgetLinks() const { return m_homeWidgets.get(); }
    // The module boundary around the page on screen.
    [[nodiscard]] WorkspaceModuleBoundary* currentPageBoundary() const { return m_page; }

    // A back request (the platform's back key or the mouse's back button): the first one shows
    // "Press back again to exit app", a second within 2 s leaves through the leave action (default:
    // close the window).
    void requestBack();
    void setLeaveAction(std::function<void()> leave) { m_leave = std::move(leave); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Scrim;
    void applyState();
    void chooseLayout();
    void rebuildPage();
    void rebuildBar();
    void layoutTabs();
    void animateMenus(bool forward, std::chrono::milliseconds duration);
    void applyMenuOpacity(double value);
    void openMapsWorkspace();
    [[nodiscard]] double uiScale() const;
    static QCoro::Task<void> tapEntry(QPointer<ProviderDashboardScreen> self, int entry);
    static QCoro::Task<void> forceUpdateCheck(QPointer<ProviderDashboardScreen> self);

    bool m_employeeMode;
    std::unique_ptr<ProviderDashboardState> m_state;
    std::unique_ptr<QuickActionController> m_actions;
    ZeltoAppCanvas* m_tabs;
    QPointer<QWidget> m_desktop;
    QPointer<WorkspaceModuleBoundary> m_page;
    int m_shownIndex = -1;
    std::optional<provider_dashboard::DashboardPageEntry> m_shownPage;
    provider_dashboard::MapExperienceMode m_shownMapMode = provider_dashboard::MapExperienceMode::classic;
    KivoBottomNav* m_nav = nullptr;
    QList<provider_dashboard::ZeltoBottomBarTab> m_navTabs;
    QString m_navLanguage;
    ProviderNavigationQuickAction* m_quickAction = nullptr;
    QuickActionPanel* m_assistantMenu = nullptr;
    QuickActionPanel* m_supportMenu = nullptr;
    Scrim* m_scrim = nullptr;
    FrameAnimation* m_menuAnimation = nullptr;
    bool m_menuForward = true;
    double m_menuScaleBuilt = 0;
    bool m_firstFrameDone = false;
    std::unique_ptr<HomeWidgetLinkCoordinator> m_homeWidgets;
    std::function<void()> m_leave;
};
