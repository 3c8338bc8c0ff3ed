// The home page of the referral and concierge modules: the Apply tab (hero with the figures, the module
// card, how it works) and the My Requests tab (hero, the five filter chips with counts, the request
// cards in a grid), the wizard of the mode and the request details of a card.
#pragma once

#include "screens/service_requests/service_centre_state.h"

#include <QFuture>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ResponsiveShell;
class SelectChip;
class VirtualList;

class ZeltoServiceCenterLuxScreen final : public QWidget {
    Q_OBJECT
public:
    // What the screen reaches outside itself; the back end, the wizards' sheets and the page stack unless
    // a test gives its own.
    struct Links {
        ServiceCentreState::Loader loader;
        std::function<QFuture<QVariant>(QWidget* context)> openWizard;
        std::function<void(QWidget* context, std::int64_t id)> openDetails;
    };

    explicit ZeltoServiceCenterLuxScreen(const QString& focus, QWidget* parent = nullptr);
    ZeltoServiceCenterLuxScreen(const QString& focus, Links links, QWidget* parent = nullptr);
    ~ZeltoServiceCenterLuxScreen() override;

    [[nodiscard]] ServiceCentreState& state() { return m_state; }
    [[nodiscard]] ResponsiveShell* shell() const { return m_shell; }
    [[nodiscard]] VirtualList* grid() const { return m_grid; }
    // The main action: the mode's wizard, then on a new id the toast, a load and the new request's page.
    void startWizard();
    void load();

private:
    void rebuild();
    [[nodiscard]] QWidget* hero();
    [[nodiscard]] QWidget* figures();
    [[nodiscard]] QWidget* moduleCard();
    [[nodiscard]] QWidget* journey();
    [[nodiscard]] QWidget* chips();
    void showCards();
    static QCoro::Task<void> runWizard(QPointer<ZeltoServiceCenterLuxScreen> self);

    Links m_links;
    ServiceCentreState m_state;
    ResponsiveShell* m_shell;
    SelectChip* m_applyTab;
    SelectChip* m_requestsTab;
    QStackedWidget* m_tabs;
    QWidget* m_applyHero;
    QWidget* m_requestsHero;
    QWidget* m_chips;
    QWidget* m_area;
    VirtualList* m_grid;
};
