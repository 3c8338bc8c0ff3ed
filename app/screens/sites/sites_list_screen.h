// "My websites": every site as a card on the kit's virtual list (3, 2 or 1 a row by the width), the
// search on name and slug, the status chips, the sort menu, each card's actions, and "Create site".
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_list_state.h"

#include <QFrame>
#include <QWidget>

class KivoIconButton;
class ListRow;
class QStackedWidget;
class QVBoxLayout;
class VirtualList;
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
    [[nodiscard]] VirtualList* list() const { return m_list; }
    SitesSortMenu* openSortMenu();
    // Asks "Delete website?" and deletes the site when confirmed.
    void askDelete(std::int64_t siteId);

private:
    void render();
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
    VirtualList* m_list = nullptr;
    platform::Subscription m_changes;
};
