// Where the CRM's record dialogs are installed: the lead details and editors, the client, project, deal
// and task editors. An opener left unset shows the honest "not available in this version yet" notice.
//
// Install from app/main (or the feature that brings the dialog), once:
//   crm_openers::set().openLeadDetails = [](QWidget* context, AppState& state, const Lead& lead) ->
//   QCoro::Task<void> {…};
#pragma once

#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AppState;
class QWidget;

namespace crm_openers {

template <class Record>
using RecordOpener =
    std::function<QCoro::Task<void>(QWidget* context, AppState& state, std::optional<Record> record)>;

struct Openers {
    std::function<QCoro::Task<void>(QWidget* context, AppState& state, Lead lead)> openLeadDetails;
    RecordOpener<Lead> showLeadEditor;
    RecordOpener<Client> openClientEditor;
    RecordOpener<Project> openProjectEditor;
    RecordOpener<Deal> openDealEditor;
    RecordOpener<FollowUpTask> openTaskEditor;
};

// The installed openers (writable).
[[nodiscard]] Openers& set();

}  // namespace crm_openers

namespace crm_home {

// Each waits until the dialog closes; without an installed dialog it toasts
// "<name> is not available in this version yet" and returns.
QCoro::Task<void> openLeadDetails(QWidget* context, AppState& state, Lead lead);
QCoro::Task<void> showCrmLeadEditor(QWidget* context, AppState& state,
                                    std::optional<Lead> lead = std::nullopt);
QCoro::Task<void> openClientEditor(QWidget* context, AppState& state,
                                   std::optional<Client> client = std::nullopt);
QCoro::Task<void> openProjectEditor(QWidget* context, AppState& state,
                                    std::optional<Project> project = std::nullopt);
QCoro::Task<void> openDealEditor(QWidget* context, AppState& state, std::optional<Deal> deal = std::nullopt);
QCoro::Task<void> openTaskEditor(QWidget* context, AppState& state,
                                 std::optional<FollowUpTask> task = std::nullopt);

}  // namespace crm_home
