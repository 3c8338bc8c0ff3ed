// The help desk's ticket list ("Help Desk"): the glass header (back, "+" for a new ticket), the support
// panel (WhatsApp chat, new ticket), the status chips and the ticket cards page by page; a card opens its
// thread.
#pragma once

#include "kivo/pages/paged_cards.h"
#include "platform/subscription.h"
#include "screens/help_desk/help_desk_list_state.h"

#include <QWidget>

#include <vector>

class EmptyState;
class HelpDeskErrorPanel;
class HelpDeskListShimmer;
class QStackedWidget;
class QVBoxLayout;
class SelectChip;
class VirtualList;
struct VirtualCard;

class HelpDeskListScreen final : public QWidget {
    Q_OBJECT
public:
    explicit HelpDeskListScreen(QWidget* parent = nullptr);
    ~HelpDeskListScreen() override;

    [[nodiscard]] HelpDeskListState& state() { return m_state; }
    // The list of the ticket cards, in the rows' order.
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] HelpDeskListShimmer* placeholder() const { return m_placeholder; }
    [[nodiscard]] const std::vector<SelectChip*>& chips() const { return m_chips; }

private:
    void render();
    void openNewTicket();

    HelpDeskListState m_state;
    std::vector<SelectChip*> m_chips;
    // The rows shown with their cards.
    struct Shown {
        HelpDeskListData ticket;
        std::shared_ptr<const VirtualCard> card;
    };
    std::vector<Shown> m_shown;
    PagedCards m_look;
    // The session's busy flag as last drawn.
    bool m_busy = false;
    QStackedWidget* m_area = nullptr;
    HelpDeskListShimmer* m_placeholder = nullptr;
    VirtualList* m_list = nullptr;
    QWidget* m_emptyHolder = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    HelpDeskErrorPanel* m_error = nullptr;
    platform::Subscription m_changes;
};
