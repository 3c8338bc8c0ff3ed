/*
 * Carries out the steps that move a deal case forward: creating its QR code, following up an
 * uploaded document and retrying a status change that failed. The status changes here go through
 * updateDealStatus, which applies the optional KYC gate, sends the update, and on success reloads
 * an open page and notifies listeners across the app. The flows share the page's DealStageState,
 * which holds the QR busy flag, the stage sheet flag and the failed change. Because the page can
 * close during a request, a PageGuard is taken before the first wait and checked after it before
 * the context or state is used again.
 */
#include "screens/deal_case/stages/deal_stage_actions.h"

#include "networks/failure_text.h"

#include "locale/ui_copy.h"
#include "models/deals/deal_case_status.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "networks/zelto_network_exception.h"
#include "screens/deal_case/deal_case_sections.h"
#include "screens/deal_case/stages/deal_qr_link.h"
#include "screens/deal_case/stages/deal_stage_state.h"
#include "screens/deal_case/stages/secondary_workflow.h"
#include "screens/deal_case/stages/stage_sheets.h"
#include "shell/app_navigator.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "utils/event_bus.h"

#include <QPointer>

#include <chrono>

using namespace std::chrono_literals;

namespace deal_stage_actions {
namespace {

QString copy(const QString& english) { return design::context().copy(english); }

// Empty text is dropped, so callers can pass a failure text without checking it first.
void toast(const QString& text) {
    if (!text.isEmpty()) {
        main::services()->showToast(text);
    }
}

// The page and its stage state are still there.
struct PageGuard {
    // Weak, so that a waiting flow does not keep the stage state alive. A reference to
    // DealStageState held across a wait is valid only while this has not expired.
    std::weak_ptr<void> alive;
    QPointer<QWidget> page;
    [[nodiscard]] bool open() const { return !alive.expired() && page; }
};

// Reads the context, so it must be called while the page is known to exist, before a flow first
// waits.
PageGuard guardOf(DealCaseContext& context) {
    return {context.state<DealStageState>().lifetime(), QPointer<QWidget>(context.page())};
}

// Boost.JSON strings hold UTF-8 while QString holds UTF-16, hence the conversion.
boost::json::string jsonText(const QString& text) { return boost::json::string(text.toUtf8().toStdString()); }

QString couldNotGenerate() {
    return design::context().pick(QStringLiteral("Could not generate QR. Please try again."),
                                  QStringLiteral("تعذر إنشاء QR. يرجى المحاولة مرة أخرى."));
}

QString gateMessage() { return copy(QStringLiteral("This stage waits for the client's KYC to complete.")); }

}  // namespace

QString failureText(const std::exception_ptr& failure) {
    return network_failure::text(failure);
}

// The result is true only when the server accepted the change. False covers a missing record, a
// closed gate and a failed request alike, so a caller that needs the reason must find it out
// itself, as rememberFailure does. The strings are taken by value because the coroutine uses them
// after its caller may have moved on.
QCoro::Task<bool> updateDealStatus(DealCaseContext& context, QString status, std::optional<QString> gateStageKey) {
    const BookingDetailResponse* detail = context.detail();
    if (detail == nullptr || !detail->bookingDetail) {
        co_return false;
    }
    // The gate is tested only when a stage key is given, as the off-plan upload and the retry do.
    // The QR and secondary flows pass none and go straight to the request.
    if (gateStageKey) {
        const StageGate gate = StageGate::of(*detail);
        if (gate.blocks(*gateStageKey)) {
            toast(gateMessage());
            co_return false;
        }
    }
    const PageGuard guard = guardOf(context);
    boost::json::object body;
    // Copied into the body before the wait; `detail` is not read again, since a reload may replace
    // the record meanwhile.
    body["id"] = detail->bookingDetail->id.value_or(0);
    body["status"] = jsonText(status);
    AppStore& store = main::appStore();
    store.setLoading(true);
    bool changed = false;
    QString failure;
    try {
        auto request = rest_apis::bookingUpdate(std::move(body));
        co_await std::move(request);
        // Reached only when the request did not throw, so this flag alone separates success from
        // failure below.
        changed = true;
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (changed) {
        // The reload starts here (it does not wait for its answer); the announcement follows it, also
        // when the page closed meanwhile, so the deals list and the other listeners reload.
        if (guard.open()) {
            context.reload();
        }
        appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateBookings));
    } else if (guard.open()) {
        toast(failure);
    }
    // Runs after success and failure alike, because the request's exception was caught above. It
    // does not depend on the page, as the store outlives it.
    store.setLoading(false);
    co_return changed;
}

QCoro::Task<void> handleGenerateQr(DealCaseContext& context) {
    DealStageState& state = context.state<DealStageState>();
    const BookingDetailResponse* detail = context.detail();
    // The flag stops a second press from starting another generation while the first one waits.
    if (state.generatingQr || detail == nullptr || !detail->bookingDetail) {
        co_return;
    }
    // Read once, so the link built from the answer uses the base that was in force when the
    // generation began.
    const QString publicBase = deal_qr_link::currentPublicBase();
    // A record that already has a QR only opens the sheet; no request is sent and the status is
    // left alone.
    if (deal_qr_link::hasQr(*detail->bookingDetail)) {
        deal_stage_sheets::showQrSheet(
            context, deal_qr_link::shownLink(*detail->bookingDetail, publicBase, deal_qr_link::configuredOrigins()));
        co_return;
    }
    const PageGuard guard = guardOf(context);
    // Kept as a value because the record behind `detail` is overwritten by the answer below, while
    // the id is still needed for the cache and the popup.
    const std::int64_t bookingId = detail->bookingDetail->id.value_or(0);
    state.generatingQr = true;
    context.rebuild();
    AppStore& store = main::appStore();
    store.setLoading(true);
    boost::json::object body;
    body["booking_id"] = bookingId;
    body["customer_id"] = store.userId();

    std::optional<BookingDetailResponse> answer;
    QString failure;
    try {
        auto request = rest_apis::generateBookingQr(std::move(body));
        answer = co_await std::move(request);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (guard.open()) {
        // Runs once. Each break skips the remaining steps but still reaches the clean-up after the
        // block, which a co_return here would miss.
        do {
            // There is no answer only when the request threw, and then `failure` holds its text.
            if (!answer) {
                toast(failure);
                break;
            }
            if (!answer->bookingDetail) {
                toast(couldNotGenerate());
                break;
            }
            const QString link =
                deal_qr_link::shownLink(*answer->bookingDetail, publicBase, deal_qr_link::configuredOrigins());
            // Show the answer at once, and keep the cached entry (if any) in step.
            if (BookingDetailResponse* shown = context.detail()) {
                *shown = *answer;
            }
            // Only an existing entry is replaced; a deal that was not cached is not added.
            if (rest_apis::cachedBookingDetail(bookingId)) {
                rest_apis::replaceCachedBookingDetail(*answer);
            }
            // Checked after the answer has been stored, so the page keeps the new record even when
            // it yields no link to show.
            if (link.isEmpty()) {
                toast(couldNotGenerate());
                break;
            }
            // Judged on the status in the answer, not on the one the page had before. The result
            // of the update is not used: the QR exists either way, and updateDealStatus shows its
            // own toast on failure.
            if (deal_qr_link::generationSetsReservation(deal_case_status::rawStatus(*answer))) {
                auto update = updateDealStatus(context, QStringLiteral("offplan_pending_reservation"));
                co_await std::move(update);
                if (!guard.open()) {
                    break;
                }
            }
            state.suppressNextStageSheet = true;
            StagePopupContent content{QStringLiteral("qr_code"), QStringLiteral("QR Generated 🎉"),
                                      QStringLiteral("Your deal QR is ready."),
                                      QStringLiteral("Next: Upload Reservation form."), QString(), std::nullopt};
            DealCaseContext* page = &context;
            // The button handlers can run long after this coroutine has ended. They hold a plain
            // pointer to the context, so they must test this token before using it.
            const std::weak_ptr<void> alive = state.lifetime();
            deal_stage_sheets::PopupButton view{QStringLiteral("View QR"), [page, alive, link] {
                                                    if (!alive.expired()) {
                                                        rest_apis::startDetached(
                                                            deal_stage_sheets::closeActiveSheetAndShowQr(*page, link),
                                                            "Deal QR sheet");
                                                    }
                                                }};
            deal_stage_sheets::PopupButton next{QStringLiteral("Next: Reservation"),
                                                [page, alive] {
                                                    if (!alive.expired()) {
                                                        rest_apis::startDetached(
                                                            deal_stage_sheets::closeSheetAndScrollTo(*page, 2),
                                                            "Deal stage jump");
                                                    }
                                                },
                                                false};
            // The key depends on the deal alone: deal 42 gives "stage_qr_42" each time, unlike the
            // upload popup, whose key also carries the time.
            deal_stage_sheets::showStagePopup(context, content, QStringLiteral("stage_qr_") + QString::number(bookingId),
                                              view, next);
        } while (false);
    }
    // Outside the page check, so the app's loading flag is lowered even when the page closed
    // during the request.
    store.setLoading(false);
    // `state` is a reference into the page's context, so the busy flag is cleared only while that
    // still exists.
    if (guard.open()) {
        state.generatingQr = false;
        context.rebuild();
    }
}

namespace {

// After a failed stage status change: remembered for the retry and shown on the page.
void rememberFailure(DealCaseContext& context, const QString& status, const QString& stageKey) {
    DealStageState& state = context.state<DealStageState>();
    const BookingDetailResponse* detail = context.detail();
    QString message = copy(QStringLiteral("The document was uploaded, but the deal status was not updated."));
    if (detail != nullptr) {
        // updateDealStatus reports a plain false, so the gate is asked again here to tell a stage
        // that waits for KYC from a request that failed.
        const StageGate gate = StageGate::of(*detail);
        if (gate.blocks(stageKey)) {
            message = gateMessage();
        }
    }
    // Replaces any earlier entry: one failed change is remembered at a time, and the latest wins.
    state.failedStatusUpdate = DealStageState::FailedStatusUpdate{status, stageKey, message};
}

bool closeUploadPage(DealCaseContext& context) {
    QWidget* page = context.page();
    AppNavigator* navigator = page != nullptr ? AppNavigator::of(page) : nullptr;
    // When the deal page itself is on top there is no upload page to close, and popping would
    // close the deal page instead.
    if (navigator == nullptr || navigator->currentPage() == page || !navigator->canPop()) {
        return false;
    }
    return navigator->maybePop();
}

}  // namespace

QCoro::Task<void> offPlanUploadCompleted(DealCaseContext& context, QString stageKey) {
    const PageGuard guard = guardOf(context);
    if (!guard.open()) {
        co_return;
    }
    DealStageState& state = context.state<DealStageState>();
    // Set before the first wait and before the status change, whose reload brings in the new
    // stage.
    state.suppressNextStageSheet = true;
    closeUploadPage(context);
    {
        // The page can also be closed during this pause, which is why the guard is tested again
        // before the state is used.
        clock_utils::DelayAwaiter pause = clock_utils::delay(200ms);
        co_await pause;
    }
    if (!guard.open()) {
        co_return;
    }
    // A key that matches no stage leaves the step at 2, so the status sent is then the pending
    // status of step 2.
    int step = 2;
    for (const OffPlanStage& stage : OffPlanWorkflow::stages()) {
        if (stage.stageKey == stageKey) {
            step = stage.step;
        }
    }
    const QString status = OffPlanWorkflow::stage(step).pendingStatus;
    auto update = updateDealStatus(context, status, stageKey);
    const bool changed = co_await std::move(update);
    if (!guard.open()) {
        co_return;
    }
    if (!changed) {
        // The documents are stored; the stage is not under review yet. Keep the retry on the page.
        rememberFailure(context, status, stageKey);
        // updateDealStatus reloads only after success, so the failure path has to start its own
        // reload to show the stored documents.
        context.reload();
        co_return;
    }
    // A successful change makes any remembered failure obsolete, including one from an earlier
    // upload.
    state.failedStatusUpdate.reset();
    toast(copy(offplan_stage_sheet::uploadedToast(stageKey)));
    // Read from the context again after the waits, since the record may have been replaced or
    // removed; 0 stands in when there is none.
    const std::int64_t bookingId =
        context.detail() != nullptr && context.detail()->bookingDetail ? context.detail()->bookingDetail->id.value_or(0)
                                                                        : 0;
    // The time in milliseconds keeps a second upload for the same stage and deal from reusing the
    // key of the first.
    const QString key = QStringLiteral("stage_") + stageKey + QStringLiteral("_uploaded_") + QString::number(bookingId) +
                        u'_' + QString::number(appClock().now().toMSecsSinceEpoch());
    deal_stage_sheets::showStagePopup(context, offplan_stage_sheet::uploadedContent(stageKey), key,
                                      {QStringLiteral("OK"), {}, true}, deal_stage_sheets::PopupButton{
                                                                           QStringLiteral("Close"), {}, false});
}

QCoro::Task<void> secondaryUploadCompleted(DealCaseContext& context, int step) {
    const PageGuard guard = guardOf(context);
    // Steps outside 1 to 3 are ignored, so SecondaryWorkflow::step is never asked for one.
    if (!guard.open() || step < 1 || step > 3) {
        co_return;
    }
    // A failed change has shown its toast; the step stays active, and its next upload sends it again.
    auto update = updateDealStatus(context, SecondaryWorkflow::step(step).nextStatus);
    co_await std::move(update);
}

QCoro::Task<void> retryFailedStatusUpdate(DealCaseContext& context) {
    DealStageState& state = context.state<DealStageState>();
    if (!state.failedStatusUpdate) {
        co_return;
    }
    // A copy, because the entry in the state can be replaced or cleared by another flow while this
    // one waits.
    const DealStageState::FailedStatusUpdate failed = *state.failedStatusUpdate;
    const PageGuard guard = guardOf(context);
    // Passing the stage key applies the gate again: if KYC is still open no request is sent, and
    // the entry is kept with the waiting message.
    auto update = updateDealStatus(context, failed.status, failed.stageKey);
    const bool changed = co_await std::move(update);
    if (!guard.open()) {
        co_return;
    }
    if (changed) {
        state.failedStatusUpdate.reset();
    } else {
        // Stored anew and not just left in place, so that the message matches the gate as it
        // stands now.
        rememberFailure(context, failed.status, failed.stageKey);
    }
    context.rebuild();
}

}  // namespace deal_stage_actions
