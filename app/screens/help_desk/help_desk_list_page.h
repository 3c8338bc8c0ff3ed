// The help desk's ticket list ("Help Desk"): the support panel (WhatsApp chat, new ticket), the status
// chips and the tickets page by page; a ticket opens its thread.
#pragma once

#include "platform/subscription.h"
#include "screens/help_desk/help_desk_list_state.h"

#include <QWidget>

#include <vector>

class EmptyState;
class ErrorState;
class LoadingState;
class QStackedWidget;
class QVBoxLayout;
class SelectChip;
class VirtualList;

class HelpDeskListScreen final : public QWidget {
    Q_OBJECT
public:
    explicit HelpDeskListScreen(QWidget* parent = nullptr);
    ~HelpDeskListScreen() override;

    [[nodiscard]] HelpDeskListState& state() { return m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] const std::vector<SelectChip*>& chips() const { return m_chips; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void openNewTicket();

    HelpDeskListState m_state;
    std::vector<SelectChip*> m_chips;
    QWidget* m_back = nullptr;
    QStackedWidget* m_area = nullptr;
    LoadingState* m_placeholder = nullptr;
    VirtualList* m_list = nullptr;
    QWidget* m_emptyHolder = nullptr;
    QVBoxLayout* m_emptyColumn = nullptr;
    ErrorState* m_error = nullptr;
    platform::Subscription m_changes;
};
