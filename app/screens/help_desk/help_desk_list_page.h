// The help desk's ticket list ("Help Desk"): the glass header (back, "+" for a new ticket), the support
// panel (WhatsApp chat, new ticket), the status chips and the ticket cards page by page; a card opens its
// thread.
#pragma once

#include "platform/subscription.h"
#include "screens/help_desk/help_desk_list_state.h"

#include <QWidget>

#include <vector>

class EmptyState;
class HelpDeskErrorPanel;
class HelpDeskItemComponent;
class HelpDeskListShimmer;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SelectChip;

class HelpDeskListScreen final : public QWidget {
    Q_OBJECT
public:
    explicit HelpDeskListScreen(QWidget* parent = nullptr);
    ~HelpDeskListScreen() override;

    [[nodiscard]] HelpDeskListState& state() { return m_state; }
    // The scroll view of the ticket cards, and the cards shown, in the rows' order.
    [[nodiscard]] QScrollArea* list() const { return m_list; }
    [[nodiscard]] const std::vector<HelpDeskItemComponent*>& cards() const { return m_cards; }
    [[nodiscard]] HelpDeskListShimmer* placeholder() const { return m_placeholder; }
    [[nodiscard]] const std::vector<SelectChip*>& chips() const { return m_chips; }

private:
    void render();
    void openNewTicket();

    HelpDeskListState m_state;
    std::vector<SelectChip*> m_chips;
    std::vector<HelpDeskItemComponent*> m_cards;
    QStackedWidget* m_area = nullptr;
    HelpDeskListShimmer* m_placeholder = nullptr;
    QScrollArea* m_list = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QWidget* m_emptyHolder = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    HelpDeskErrorPanel* m_error = nullptr;
    platform::Subscription m_changes;
};
