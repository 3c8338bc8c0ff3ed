// The catalogue of the intelligence workspace: the full screen in the grid and saved views and the side
// panel beside the map on wide windows. A summary (count and order, where the data stands, the
// comparison and "About the data"), then one card a record on the kit's virtual list, which lays out
// and paints only the rows in view (in columns in the grid view), or the loading and empty states.
// It draws the workspace controller and keeps no state of its own besides the cards it built.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "kivo/pages/page_states.h"
#include "services/intelligence/intelligence_v3_workspace_list.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class IntelligenceV3Controller;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class V3LoadingState;
class VirtualList;
class ZeltoLiquidButton;
struct VirtualCard;

// What a catalogue asks of its workspace.
struct IntelligenceV3CatalogHooks {
    std::function<bool()> canRead;
    std::function<void(const IntelligenceV3EntityPtr&)> open;
    std::function<void()> compare;
    std::function<void()> aboutData;
    // Empties the search field and the controller's search and filters.
    std::function<void()> resetSearchAndFilters;
    // Switches the view (through the workspace, which closes the search first).
    std::function<void(IntelligenceV3View)> selectView;
    // The space the floating navigation needs below the last row.
    std::function<double()> navigationClearance;
};

namespace v3_catalog {
// The card of one record (texts in the current language).
[[nodiscard]] VirtualCard card(const IntelligenceV3Entity& entity, bool saved, bool compared);
}  // namespace v3_catalog

class IntelligenceV3Catalog final : public QWidget {
    Q_OBJECT
public:
    // `top` (the header and the status strip of a full-screen catalogue) sits above the summary; none in
    // the side panel.
    IntelligenceV3Catalog(IntelligenceV3Controller* controller, IntelligenceV3CatalogHooks hooks, bool workspaceHeader,
                          QWidget* parent = nullptr);
    void setTop(QWidget* top);
    // Draws the controller as it stands.
    void refresh();
    // The number of columns for a grid this wide at this text scale (one outside the grid view).
    void setColumnsRule(std::function<int(int width)> rule);

    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] ZeltoLiquidButton* compareButton() const { return m_compare; }
    [[nodiscard]] bool workspaceHeader() const { return m_workspaceHeader; }
    // The texts of the notices shown now, in order.
    [[nodiscard]] QStringList notices() const;
    [[nodiscard]] bool showsLoading() const;
    [[nodiscard]] bool showsEmpty() const;
    [[nodiscard]] EmptyState* emptyState() const { return m_empty; }

private:
    void build();
    void refreshSummary();
    void refreshList();
    void refreshBody();
    void openSortMenu();
    void onAction(const QString& key, const QString& actionId);
    [[nodiscard]] std::shared_ptr<const VirtualCard> cardFor(const IntelligenceV3EntityPtr& entity, bool saved,
                                                             bool compared);

    IntelligenceV3Controller* m_controller;
    IntelligenceV3CatalogHooks m_hooks;
    bool m_workspaceHeader;
    std::function<int(int)> m_columnsRule;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_top = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_sort = nullptr;
    QLabel* m_savedNote = nullptr;
    QLabel* m_locations = nullptr;
    ZeltoLiquidButton* m_compare = nullptr;
    ZeltoLiquidButton* m_about = nullptr;
    QLabel* m_updated = nullptr;
    QVBoxLayout* m_noticeColumn = nullptr;
    QList<QLabel*> m_notices;
    ZeltoLiquidButton* m_openGrid = nullptr;
    QStackedWidget* m_body = nullptr;
    V3LoadingState* m_loading = nullptr;
    QPointer<EmptyState> m_empty;
    QWidget* m_emptyHolder = nullptr;
    QString m_emptyKind;
    VirtualList* m_list = nullptr;
    QWidget* m_listHolder = nullptr;
    QHash<QString, IntelligenceV3EntityPtr> m_byKey;
    // Cards by key with the saved and compared flags they were built with.
    struct Built {
        std::shared_ptr<const VirtualCard> card;
        const IntelligenceV3Entity* entity = nullptr;
        bool saved = false;
        bool compared = false;
        QString language;
    };
    QHash<QString, Built> m_cards;
};
