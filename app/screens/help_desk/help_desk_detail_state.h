// State of one ticket's page: its activity thread page by page, the ticket's current status (what the
// reply and close actions follow), the reply form (a text and one image) and closing the ticket.
#pragma once

#include "models/help_desk/help_desk_records.h"
#include "networks/rest_apis_help_desk.h"
#include "platform/subscription.h"
#include "screens/help_desk/help_desk_paging.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HelpDeskDetailState {
public:
    enum class Area { loading, activities, failed };

    struct Hooks {
        // A short message; `error` for a failure.
        std::function<void(const QString& message, bool error)> toast;
        // The close question; true when the user accepted.
        std::function<QCoro::Task<bool>()> confirmClose;
    };

    HelpDeskDetailState(HelpDeskListData ticket, Hooks hooks);
    ~HelpDeskDetailState();
    HelpDeskDetailState(const HelpDeskDetailState&) = delete;
    HelpDeskDetailState& operator=(const HelpDeskDetailState&) = delete;

    void start();
    // The header's "Reload": page 1 with the busy flag.
    void refresh();
    void loadMore();

    [[nodiscard]] const HelpDeskListData& ticket() const { return m_ticket; }
    [[nodiscard]] qint64 ticketNumber() const { return m_ticket.id.value_or(0); }
    [[nodiscard]] Area area() const;
    [[nodiscard]] const std::vector<HelpDeskActivityData>& activities() const { return m_list->rows(); }
    [[nodiscard]] const QString& failureText() const { return m_paging.failure; }
    [[nodiscard]] const QString& currentStatus() const { return m_status; }
    // "Mark as Closed", "Reply" and the count: while the current status is not closed-like.
    [[nodiscard]] bool canAct() const;
    // The note under the thread: neither the current nor the ticket's own status is closed-like.
    [[nodiscard]] bool showsNote() const;

    // ---- The reply form ----
    [[nodiscard]] bool composing() const { return m_composing; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] const QString& replyError() const { return m_replyError; }
    void openReply();
    void closeReply();
    // Sends the reply; a blank text is refused under the field. Only a reply the back end confirmed
    // closes the form and reloads the thread; a failed one keeps the text and the image. True when sent.
    QCoro::Task<bool> sendReply(QString text, QStringList files);

    // "Mark as Closed": the question, then the request; on success the list is told to reload "open".
    QCoro::Task<void> closeTicket();

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    void load(bool busy);
    static QCoro::Task<void> run(std::weak_ptr<int> alive, HelpDeskDetailState* self, std::uint64_t serial, int page,
                                 std::shared_ptr<rest_apis::HelpDeskActivityList> list);
    static QCoro::Task<bool> reply(std::weak_ptr<int> alive, HelpDeskDetailState* self, QString text, QStringList files);
    static QCoro::Task<void> close(std::weak_ptr<int> alive, HelpDeskDetailState* self);
    void toast(const QString& message, bool error) const;
    void changed();

    HelpDeskListData m_ticket;
    Hooks m_hooks;
    std::shared_ptr<rest_apis::HelpDeskActivityList> m_list = std::make_shared<rest_apis::HelpDeskActivityList>();
    HelpDeskPaging m_paging;
    QString m_status = QStringLiteral("open");
    bool m_composing = false;
    bool m_sending = false;
    QString m_replyError;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
