// The CRM's deals pipeline: from 600 of its width a board with one column per stage, where a card is
// dragged to another stage after a 500 ms press (or moved with Ctrl and Left or Right); below it the
// deals of one stage chosen by chips. Both are virtual lists of cards; the page follows the store.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/deals/deals_state.h"

#include <QString>
#include <QWidget>

class AppState;
class QVBoxLayout;
class VirtualBoard;
class VirtualList;
struct VirtualCard;

namespace deal_cards {
inline const QString kDelete = QStringLiteral("delete");
// A deal's card: the lead's name, "Client: …", "Project: …", the value and update time as pills, and
// "Delete"; named by the lead.
[[nodiscard]] VirtualCard card(const Deal& deal, const AppState& state);
}  // namespace deal_cards

class DealsPipelinePage final : public QWidget {
    Q_OBJECT
public:
    explicit DealsPipelinePage(AppState& state, QWidget* parent = nullptr);

    [[nodiscard]] bool showsBoard() const { return m_wide; }
    [[nodiscard]] DealStage selectedStage() const { return m_selected; }
    void selectStage(DealStage stage);
    // The move a drop asks for: the stage change through the store, toasting "Moved to <stage>".
    void dropDeal(const Deal& deal, DealStage stage);
    [[nodiscard]] VirtualBoard* board() const { return m_board; }
    [[nodiscard]] VirtualList* stageList() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showMode();
    void rebuildChips(const std::array<std::vector<Deal>, 7>& groups);
    void runAction(const QString& id, const QString& actionId);
    void openDeal(const QString& id);
    [[nodiscard]] const Deal* dealOf(const QString& id) const;

    AppState& m_state;
    bool m_wide = false;
    DealStage m_selected = DealStage::intake;
    QWidget* m_boardPart;
    VirtualBoard* m_board;
    QWidget* m_listPart;
    QVBoxLayout* m_listColumn = nullptr;
    QWidget* m_chips = nullptr;
    QWidget* m_empty = nullptr;
    VirtualList* m_list;
};
