// The services marketplace's seller workspace ("PEMQA Marketplace"): the tab bar (Overview, Services,
// Orders, Profile) over the loading view, the error view or the selected tab's page.
#pragma once

#include "platform/subscription.h"
#include "screens/pemqa_marketplace/marketplace_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

// Declares the workspace widget, which owns its state object by value and keeps plain pointers to
// the child widgets it updates. Nested stacked widgets choose what is visible: one for the whole
// area, one for the pages, and one each for services and orders. Separate render methods handle
// the four pages.
class GlassButton;
class KivoIconButton;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class VirtualList;
class ZeltoLiquidTabBar;

namespace pemqa_views {
class ErrorView;
}

class PemqaMarketplaceScreen final : public QWidget {
    Q_OBJECT
public:
    explicit PemqaMarketplaceScreen(int initialTab = 0, QWidget* parent = nullptr);
    ~PemqaMarketplaceScreen() override;

    // Hands out a mutable reference to a member, so it must not be used after the screen is gone.
    [[nodiscard]] PemqaMarketplaceState& state() { return m_state; }
    [[nodiscard]] ZeltoLiquidTabBar* tabBar() const { return m_tabBar; }
    [[nodiscard]] VirtualList* servicesList() const { return m_services; }
    [[nodiscard]] VirtualList* ordersList() const { return m_orders; }
    [[nodiscard]] GlassButton* newServiceButton() const { return m_newService; }
    [[nodiscard]] QWidget* currentPage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void renderOverview();
    void renderServices();
    void renderOrders();
    void renderProfile();
    void arrangeWidths();
    void placeNewService();
    void openEditor(std::optional<boost::json::object> service, bool generate);
    void openOrder(const QString& publicId);
    void editProfile();
    // Static, with a QPointer instead of this, because the screen can be deleted while the awaited
    // page is open; the pointer then reads null. The task is taken by value, so the coroutine owns
    // it for the whole wait.
    static QCoro::Task<void> reloadAfter(QPointer<PemqaMarketplaceScreen> self, QCoro::Task<void> page);
    static QCoro::Task<void> reloadAfterSave(QPointer<PemqaMarketplaceScreen> self, QCoro::Task<bool> sheet);

    PemqaMarketplaceState m_state;
    QWidget* m_back = nullptr;
    KivoIconButton* m_reload = nullptr;
    GlassButton* m_newService = nullptr;
    ZeltoLiquidTabBar* m_tabBar = nullptr;
    QStackedWidget* m_area = nullptr;
    QWidget* m_loading = nullptr;
    pemqa_views::ErrorView* m_error = nullptr;
    QStackedWidget* m_pages = nullptr;
    QVBoxLayout* m_overview = nullptr;
    QGridLayout* m_metrics = nullptr;
    VirtualList* m_services = nullptr;
    QWidget* m_servicesEmpty = nullptr;
    QStackedWidget* m_servicesArea = nullptr;
    VirtualList* m_orders = nullptr;
    QWidget* m_ordersEmpty = nullptr;
    QStackedWidget* m_ordersArea = nullptr;
    QVBoxLayout* m_profile = nullptr;
    int m_metricColumns = 0;
    // A page was opened from here: load again once it has closed.
    bool m_reloadOnShow = false;
    // Members are destroyed in reverse order, so this goes before m_state, and before QWidget's
    // destructor deletes the child widgets. Keep it declared below m_state.
    platform::Subscription m_changes;
};
