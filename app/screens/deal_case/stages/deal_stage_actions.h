// What the stage flows do against the back end: the deal status update, the QR generation and the
// completion of a stage upload (off-plan and secondary). Each checks after every wait that its page is
// still open, never passes a failure on and shows failures to the agent.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class DealCaseContext;

namespace deal_stage_actions {

// POST "booking-update" {"id", "status"} with the busy flag raised; on success starts the page's reload
// (page open) and announces "LiveStreamUpdateBookings" once more (page open or not); on failure toasts the failure (page open). With `gateStageKey`
// the client-KYC gate is asked first: a held stage (or a missing record) sends nothing and shows why.
// Returns whether the status was changed.
QCoro::Task<bool> updateDealStatus(DealCaseContext& context, QString status,
                                   std::optional<QString> gateStageKey = std::nullopt);

// The QR action of an off-plan deal case: shows the QR of a deal that has one, otherwise generates it,
// sets "offplan_pending_reservation" unless the deal case is already further on, and confirms once.
QCoro::Task<void> handleGenerateQr(DealCaseContext& context);

// After a successful off-plan upload of `stageKey`: sets the stage's pending-approval status, then
// (only when that went through) toasts and confirms; a failed change stays on the page with a retry.
QCoro::Task<void> offPlanUploadCompleted(DealCaseContext& context, QString stageKey);
// After a successful secondary upload of step 1 to 3: moves the deal case to the next status (a failed
// change is toasted; the step stays active). Step 4 changes nothing.
QCoro::Task<void> secondaryUploadCompleted(DealCaseContext& context, int step);

// Sends the failed status change again (the retry of the page).
QCoro::Task<void> retryFailedStatusUpdate(DealCaseContext& context);

// The failure's text for the agent: a network failure's user message, else its text form.
[[nodiscard]] QString failureText(const std::exception_ptr& failure);

}  // namespace deal_stage_actions
