// The help desk's requests: a page of the user's tickets by status, a page of one ticket's activity
// thread, a reply with attachments, closing a ticket; and the process-wide copy of the last ticket list.
#pragma once

#include "models/help_desk/help_desk_records.h"
#include "models/paged_list.h"
#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace rest_apis {

using HelpDeskList = PagedList<HelpDeskListData>;
using HelpDeskActivityList = PagedList<HelpDeskActivityData>;

// GET "helpdesk-list?status=<status>&per_page=25&page=N" into `list`. After a page is read: the
// first-time flag is cleared, the rows applied (page 1 replaces them), `lastPage` told whether fewer
// than 25 came, the busy flag cleared and the list kept as the cached ticket list. A failure (refused,
// unreadable, a value of the wrong type) clears the busy flag and is passed on; the rows stay.
[[nodiscard]] QCoro::Task<std::shared_ptr<HelpDeskList>> getHelpDeskList(
    int page, QString status, std::shared_ptr<HelpDeskList> list, std::function<void(bool isLastPage)> lastPage = {});

// GET "helpdesk-detail?id=<ticket>&per_page=25&page=N" into `list`; `onPage` gets the last-page flag and
// the answer's "status" (empty when absent). Failures as getHelpDeskList.
[[nodiscard]] QCoro::Task<std::shared_ptr<HelpDeskActivityList>> getHelpDeskDetail(
    qint64 ticket, int page, std::shared_ptr<HelpDeskActivityList> list,
    std::function<void(bool isLastPage, const QString& status)> onPage = {});

// POST "helpdesk-closed/<ticket>" with {}. A failure is passed on.
[[nodiscard]] QCoro::Task<BaseResponseModel> helpDeskClosed(qint64 ticket);

// The reply form's text field.
inline constexpr char kHelpDeskReplyField[] = "description";

struct HelpDeskReplyOutcome {
    // The back end took the reply (a success status and no "status": false).
    bool sent = false;
    // Its message, or the sender's text for a failure; may be empty.
    QString message;
};
// Multipart POST "helpdesk-activity-save/<ticket>": the reply text, each file as
// "helpdesk_activity_attachment_<i>" and "attachment_count" when there are files. Sets and clears the
// busy flag; never throws for a refused, failed or unreadable answer (or a file that cannot be read):
// the outcome says so.
[[nodiscard]] QCoro::Task<HelpDeskReplyOutcome> saveHelpDeskActivity(qint64 ticket, QStringList files,
                                                                    QString replyText);

// The last ticket list loaded in this session (none before the first, and after signing out).
[[nodiscard]] std::shared_ptr<HelpDeskList> cachedHelpDeskList();

}  // namespace rest_apis
