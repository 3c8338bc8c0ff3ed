// The leads page's content, built once and updated row by row: the kanban board (wide pages), the list,
// or the stage picker with one stage's cards (narrow pages), or "No leads found". A lead's card is
// built again only when the lead or its score changes; a drag between columns, the stage menu and the
// cards' buttons go through the store, and the rows follow the store's change.
#pragma once

#include "kivo/pages/virtual_board.h"
#include "kivo/pages/virtual_list.h"
#include "models/crm/crm_records.h"
#include "screens/crm/leads/lead_cards.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AppState;
class CrmEmptyState;
class LeadsPageState;
class QVBoxLayout;

class LeadsContent final : public QWidget {
    Q_OBJECT
public:
    enum class View { empty, board, list, stage };

    explicit LeadsContent(AppState& store, QWidget* parent = nullptr);

    // Shows the leads at `indexes` (into the store's leads, in order) as the state's view asks.
    void show(const std::vector<int>& indexes, const LeadsPageState& state, bool narrow,
              std::function<void(LeadStatus)> onStage);
    // The height of the board or list (they scroll inside it).
    void setViewHeight(int height);

    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] VirtualBoard* board() const { return m_board; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    // What a drop of the lead on the board's column of `stage` does.
    bool moveToStage(const QString& leadId, LeadStatus stage);

Q_SIGNALS:
    void opened(const QString& leadId);

private:
    void showOnly(QWidget* shown);
    [[nodiscard]] std::vector<LeadCardCache::Card> listCards(const std::vector<int>& indexes);

    AppState* m_store;
    LeadCardCache m_cards;
    View m_view = View::empty;
    CrmEmptyState* m_empty;
    QWidget* m_pickerHost;
    QVBoxLayout* m_picker;
    CrmEmptyState* m_stageEmpty;
    VirtualBoard* m_board;
    VirtualList* m_list;
    std::optional<std::vector<int>> m_pickerCounts;
    std::optional<LeadStatus> m_pickerStage;
};
