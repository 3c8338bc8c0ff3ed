// State of the ticket list: the status chips, the rows page by page (25 a page), what the list area shows
// (the last list while the first load runs, the placeholder, rows, the empty panel or the error with
// Reload), the reload event the ticket detail sends, and the support chat link.
#pragma once

#include "models/help_desk/help_desk_records.h"
#include "networks/rest_apis_help_desk.h"
#include "platform/subscription.h"
#include "screens/help_desk/help_desk_paging.h"
#include "utils/event_bus.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class HelpDeskListState {
public:
    enum class Area { placeholder, rows, empty, failed };

    HelpDeskListState();
    ~HelpDeskListState();
    HelpDeskListState(const HelpDeskListState&) = delete;
    HelpDeskListState& operator=(const HelpDeskListState&) = delete;

    // The first page of "all", and the reload event while the state lives.
    void start();

    [[nodiscard]] static const std::vector<HelpDeskStatus>& chips();
    [[nodiscard]] static QString chipLabel(HelpDeskStatus status);
    [[nodiscard]] HelpDeskStatus selected() const { return m_selected; }

    void selectChip(HelpDeskStatus status);
    // Pull to refresh: page 1 of the selected chip without the busy flag.
    void refresh();
    // The end of the list: the next page unless the last one came.
    void loadMore();
    // "Reload" on the error panel.
    void retry();
    // A new ticket was sent: back to "all", page 1.
    void ticketSent();
    // The reload event's value: page 1 of that status, and the chip of that status lit with it.
    void reloadFor(const QString& status);

    [[nodiscard]] Area area() const;
    [[nodiscard]] const std::vector<HelpDeskListData>& rows() const;
    [[nodiscard]] const QString& failureText() const { return m_paging.failure; }
    [[nodiscard]] int page() const { return m_paging.page; }
    [[nodiscard]] bool isLastPage() const { return m_paging.lastPage; }
    [[nodiscard]] bool loading() const { return m_paging.running > 0; }

    [[nodiscard]] static bool canAdd();
    [[nodiscard]] static bool canList();
    // The empty panel of the selected chip.
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] bool emptyOffersAdd() const;
    // The support chat: WhatsApp's click-to-chat with the helpline's digits and the greeting.
    [[nodiscard]] static QUrl supportChatLink();

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    void load(HelpDeskStatus status, bool busy);
    static QCoro::Task<void> run(std::weak_ptr<int> alive, HelpDeskListState* self, std::uint64_t serial, int page,
                                 QString status, std::shared_ptr<rest_apis::HelpDeskList> list);
    void changed();

    std::shared_ptr<rest_apis::HelpDeskList> m_list = std::make_shared<rest_apis::HelpDeskList>();
    HelpDeskStatus m_selected = HelpDeskStatus::all;
    HelpDeskPaging m_paging;
    EventBus::Subscription m_reloadEvent;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
