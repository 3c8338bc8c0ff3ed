// The "Modules" block of the mobile home: heading, all/favourites tabs, the module grid paged to six
// cards, and the entry to the module manager.
#pragma once

#include "screens/home/modules/home_module_catalog.h"
#include "screens/home/modules/provider_home_layout.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class ZeltoHomeModuleCard;
class ZeltoHomeSectionHeading;
class ZeltoOverlayTabBar;

// The block's state and rules, without widgets: the layout, the selected tab and whether the grid is
// expanded. The catalogue is asked for at each use (module controls and permissions may change).
class HomeModulesState {
public:
    using CatalogProvider = std::function<QList<ServiceKey>()>;
    explicit HomeModulesState(CatalogProvider catalog);

    [[nodiscard]] const ProviderHomeLayout& layout() const { return m_layout; }
    void setLayout(ProviderHomeLayout layout);
    [[nodiscard]] HomeModulesTab tab() const { return m_tab; }
    // Choosing a tab collapses the grid.
    void selectTab(HomeModulesTab tab);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    void toggleExpanded();

    [[nodiscard]] QList<ServiceKey> catalog() const { return m_catalog(); }
    // The list before paging, and the page on screen.
    [[nodiscard]] QList<ServiceKey> modules() const;
    [[nodiscard]] QList<ServiceKey> page() const;
    [[nodiscard]] bool showsToggle() const;
    // "Edit" is offered on the favourites tab only.
    [[nodiscard]] bool offersEdit() const { return m_tab == HomeModulesTab::favorites; }

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    void changed();
    CatalogProvider m_catalog;
    ProviderHomeLayout m_layout = ProviderHomeLayout::initial();
    HomeModulesTab m_tab = HomeModulesTab::all;
    bool m_expanded = false;
    std::function<void()> m_onChanged;
};

class HomeModulesBlock final : public QWidget {
    Q_OBJECT
public:
    // `employeeMode` picks the employee catalogue. The block starts with the initial layout; the main
    // page calls loadStoredLayout() when it starts.
    explicit HomeModulesBlock(bool employeeMode, QWidget* parent = nullptr);
    // Another catalogue source (tests, previews); nothing is observed.
    HomeModulesBlock(QWidget* parent, HomeModulesState::CatalogProvider catalog);

    [[nodiscard]] HomeModulesState& state() { return m_state; }
    // Loads the signed-in user's layout (addDeal pinned first) and shows it, when the block still
    // exists once it is read.
    [[nodiscard]] static QCoro::Task<void> loadStoredLayout(QPointer<HomeModulesBlock> block);
    // Opens the module manager over the window; a saved layout becomes the block's at once and is then
    // stored for the signed-in user.
    [[nodiscard]] static QCoro::Task<void> editFavorites(QPointer<HomeModulesBlock> block);
    // Rebuilds from the state (the page calls it when module controls or permissions change).
    void rebuild();

    [[nodiscard]] ZeltoHomeSectionHeading* heading() const { return m_heading; }
    [[nodiscard]] ZeltoOverlayTabBar* tabs() const { return m_tabs; }
    [[nodiscard]] QList<ZeltoHomeModuleCard*> cards() const { return m_cards; }
    [[nodiscard]] int columns() const { return m_columns; }

Q_SIGNALS:
    // The layout changed (loaded or saved).
    void layoutChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Rebuilds now, or once the block is shown again when another page stands in front of it.
    void rebuildWhenShown();
    void build();
    void layoutGrid();
    [[nodiscard]] double gridWidth() const;

    HomeModulesState m_state;
    QVBoxLayout* m_column;
    ZeltoHomeSectionHeading* m_heading;
    ZeltoOverlayTabBar* m_tabs;
    QLabel* m_empty;
    QWidget* m_grid;
    QWidget* m_toggle;
    QList<ZeltoHomeModuleCard*> m_cards;
    int m_columns = 0;
    bool m_employeeMode = false;
    bool m_built = false;
    bool m_stale = false;
};
