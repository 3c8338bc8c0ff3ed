// "My websites": every site as the builder's site card (3 a row from 1100 wide, 2 from 700, 212 tall in
// rows of several; else a plain column), the search on name and slug, the status chips, the sort menu,
// each card's actions and menu, and the floating "Create site".
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_list_state.h"

#include <QFrame>
#include <QWidget>

#include <cstdint>
#include <unordered_map>
#include <vector>

class KivoIconButton;
class ListRow;
class QGridLayout;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZsSiteCard;
struct ZeltoSiteSummary;
class ZsFilterChips;

// The sort menu: one row a sort, the current one marked; a choice closes it.
class SitesSortMenu final : public QFrame {
    Q_OBJECT
public:
    SitesSortMenu(const QString& current, std::function<void(const QString&)> onChoose, QWidget* parent);
    [[nodiscard]] const std::vector<ListRow*>& rows() const { return m_rows; }

private:
    std::vector<ListRow*> m_rows;
};

class SitesListScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SitesListScreen(QWidget* parent = nullptr);
    ~SitesListScreen() override;

    [[nodiscard]] SitesListState& state() { return m_state; }
    // The cards shown, in order, and how many stand in a row.
    [[nodiscard]] std::vector<ZsSiteCard*> cards() const;
    [[nodiscard]] int columnCount() const;
    [[nodiscard]] ZeltoLiquidButton* createButton() const { return m_create; }
    static constexpr int kRowCardHeight = 212;
    static constexpr int kCardGap = 12;
    SitesSortMenu* openSortMenu();
    // Asks "Delete website?" and deletes the site when confirmed.
    void askDelete(std::int64_t siteId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void showCards();
    void placeCards();
    void placeCreate();
    [[nodiscard]] ZsSiteCard* makeCard(const ZeltoSiteSummary& site);
    [[nodiscard]] static bool sameSummary(const ZeltoSiteSummary& a, const ZeltoSiteSummary& b);
    void cardAction(std::int64_t siteId, const QString& action);
    void create();
    template <class Open>
    void openThenReload(Open open);

    SitesListState m_state;
    KivoIconButton* m_sort = nullptr;
    ZsFilterChips* m_chips = nullptr;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_messageFace = nullptr;
    QVBoxLayout* m_messageColumn = nullptr;
    int m_messageShown = -1;
    QScrollArea* m_scroll = nullptr;
    QGridLayout* m_grid = nullptr;
    ZeltoLiquidButton* m_create = nullptr;
    std::unordered_map<std::int64_t, ZsSiteCard*> m_cards;
    std::vector<ZsSiteCard*> m_shown;
    int m_columns = 0;
    platform::Subscription m_changes;
};
