/*
 * Turns an off-plan status text, a QR flag and a gate into what the stage page shows and permits.
 * The constructor derives the done flags once, and the active, approval, chip, upload, navigation
 * and panel answers are all worked out from those flags, the stored status and the gate. The stage
 * table supplies the status keys that approval is matched against, so it has to agree with the two
 * status lists. The functions in offplan_stage_sheet work straight from the status and need no
 * workflow object; stepOnOpen picks a step, then openKey and onOpenContent name and fill its
 * sheet.
 */
#include "screens/deal_case/stages/offplan_workflow.h"

#include <QStringList>

namespace {

// Holds the statuses that lie beyond the reservation, so membership means step 2 is finished. The
// down payment list is a subset of this one, which keeps the flags in order: a finished down
// payment implies a finished reservation. A new later status belongs in both lists; one missing
// here reads as reservation not done.
const QStringList& reservationDoneStatuses() {
    // Built on the first call and then shared, so returning a reference is valid for the rest of
    // the program.
    static const QStringList all = {
        QStringLiteral("offplan_pending_downpayment_upload"), QStringLiteral("offplan_pending_zelto_approval_downpayment"),
        QStringLiteral("offplan_downpayment_rejected"),       QStringLiteral("offplan_pending_spa_upload"),
        QStringLiteral("offplan_pending_zelto_approval_spa"), QStringLiteral("offplan_spa_rejected"),
        QStringLiteral("offplan_closed"),                     QStringLiteral("offplan_financing_done"),
    };
    return all;
}

// The statuses that lie beyond the down payment. For example, "offplan_spa_rejected" is in both
// lists, so steps 2 and 3 are done and step 4 is the active one, while
// "offplan_downpayment_rejected" is only in the first list and leaves step 3 active.
const QStringList& downpaymentDoneStatuses() {
    static const QStringList all = {
        QStringLiteral("offplan_pending_spa_upload"), QStringLiteral("offplan_pending_zelto_approval_spa"),
        QStringLiteral("offplan_spa_rejected"),       QStringLiteral("offplan_closed"),
        QStringLiteral("offplan_financing_done"),
    };
    return all;
}

// Keeps a step inside the table: 0 becomes 1 and 9 becomes 4.
int clampStep(int step) { return step < 1 ? 1 : (step > 4 ? 4 : step); }

}  // namespace

// The flags are a snapshot of the arguments, so a changed status or QR needs a new object. The QR
// flag is independent of the status: a deal can have a finished reservation and still lack its QR.
OffPlanWorkflow::OffPlanWorkflow(const QString& status, bool qrDone, StageGate gate)
    : m_status(status),
      m_qrDone(qrDone),
      m_reservationDone(reservationDoneStatuses().contains(status)),
      m_downpaymentDone(downpaymentDoneStatuses().contains(status)),
      m_spaDone(status == QLatin1String("offplan_closed") || status == QLatin1String("offplan_financing_done")),
      m_gate(std::move(gate)) {}

// Row i describes step i + 1, which stage() relies on. The pending and rejected statuses of a row
// are in the done list of the step before it but not in its own, so a stage under review or
// rejected stays active.
const std::array<OffPlanStage, 4>& OffPlanWorkflow::stages() {
    static const std::array<OffPlanStage, 4> all = {{
        {1, QString(), QStringLiteral("Generate QR"), QString(), QString(), QString(), QString(), QString(),
         QString()},
        {2, QStringLiteral("reservation"), QStringLiteral("Reservation Form"),
         QStringLiteral("Upload reservation form. After upload, Zelto will review it."),
         QStringLiteral("offplan_pending_zelto_approval_reservation"), QStringLiteral("offplan_reservation_rejected"),
         QStringLiteral("Upload Reservation"), QStringLiteral("Re-Upload Reservation"),
         QStringLiteral("Pending Zelto approval. You will be notified after review.")},
        {3, QStringLiteral("downpayment"), QStringLiteral("Downpayment"),
         QStringLiteral("Upload downpayment proof. After upload, Zelto will review it."),
         QStringLiteral("offplan_pending_zelto_approval_downpayment"), QStringLiteral("offplan_downpayment_rejected"),
         QStringLiteral("Upload Downpayment"), QStringLiteral("Re-Upload Downpayment"),
         QStringLiteral("Pending Zelto approval. Next step unlocks after approval.")},
        {4, QStringLiteral("spa"), QStringLiteral("SPA"),
         QStringLiteral("Upload SPA. After approval, your deal will be closed."),
         QStringLiteral("offplan_pending_zelto_approval_spa"), QStringLiteral("offplan_spa_rejected"),
         QStringLiteral("Upload SPA"), QStringLiteral("Re-Upload SPA"),
         QStringLiteral("Pending Zelto approval. After approval, you will get Congratulations.")},
    }};
    return all;
}

// A step outside 1 to 4 yields the nearest stage rather than failing, so callers that must tell
// such a step apart check the range first.
const OffPlanStage& OffPlanWorkflow::stage(int step) {
    return stages()[static_cast<std::size_t>(clampStep(step) - 1)];
}

bool OffPlanWorkflow::done(int step) const {
    switch (step) {
    case 1: return m_qrDone;
    case 2: return m_reservationDone;
    case 3: return m_downpaymentDone;
    case 4: return m_spaDone;
    default: return false;
    }
}

// Steps 3 and 4 look only at the step before them, not at the QR. Without a QR and with
// "offplan_pending_spa_upload", steps 1 and 4 are therefore both active.
bool OffPlanWorkflow::active(int step) const {
    switch (step) {
    case 1: return !m_qrDone;
    case 2: return m_qrDone && !m_reservationDone;
    case 3: return m_reservationDone && !m_downpaymentDone;
    case 4: return m_downpaymentDone && !m_spaDone;
    default: return false;
    }
}

std::optional<int> OffPlanWorkflow::currentStep() const {
    // The lowest active step wins, so a missing QR makes step 1 current whatever the status says.
    for (int step = 1; step <= 4; ++step) {
        if (active(step)) {
            return step;
        }
    }
    return std::nullopt;
}

// Adds the flags independently: a closed deal without a QR counts 3, not 4.
int OffPlanWorkflow::completedCount() const {
    return int(m_qrDone) + int(m_reservationDone) + int(m_downpaymentDone) + int(m_spaDone);
}

// Places the single status relative to one step. With "offplan_downpayment_rejected", step 2 is
// approved, step 3 rejected and step 4 none.
ZeltoApprovalState OffPlanWorkflow::approval(int step) const {
    // The QR has no review, and the range check must come before stage(), which would clamp a bad
    // step to a real one.
    if (step < 2 || step > 4) {
        return ZeltoApprovalState::none;
    }
    const OffPlanStage& info = stage(step);
    // A done step counts as approved because the status has already moved past it; its own pending
    // and rejected keys no longer match.
    if (done(step)) {
        return ZeltoApprovalState::approved;
    }
    if (m_status == info.rejectedStatus) {
        return ZeltoApprovalState::rejected;
    }
    if (m_status == info.pendingStatus) {
        return ZeltoApprovalState::pending;
    }
    // Reached when the step still waits for its first upload or has not been unlocked.
    return ZeltoApprovalState::none;
}

// The review result is asked before the active flag because a stage under review or rejected is
// also active and would otherwise show as in progress. Step 1 has no review and goes straight to
// the flags.
StageChipKind OffPlanWorkflow::chip(int step) const {
    if (step >= 2) {
        switch (approval(step)) {
        case ZeltoApprovalState::pending: return StageChipKind::pendingApproval;
        case ZeltoApprovalState::rejected: return StageChipKind::rejected;
        default: break;
        }
    }
    if (done(step)) {
        return StageChipKind::complete;
    }
    return active(step) ? StageChipKind::inProgress : StageChipKind::pending;
}

// The status half of the upload rule, without the gate. A step stays active while its document is
// under review, so this remains true then. Step 2 also needs the QR, even after a rejection.
bool OffPlanWorkflow::uploadAllowedByStatus(int step) const {
    const bool rejected = approval(step) == ZeltoApprovalState::rejected;
    switch (step) {
    case 2: return m_qrDone && (active(2) || rejected);
    case 3: return active(3) || rejected;
    case 4: return active(4) || rejected;
    default: return false;
    }
}

// This and blockedByGate() split the same status rule by the gate's answer, so they are never both
// true. When the status does not allow the upload both are false and the gate is not asked.
bool OffPlanWorkflow::uploadEnabled(int step) const {
    return uploadAllowedByStatus(step) && !m_gate.blocks(stage(step).stageKey);
}

bool OffPlanWorkflow::blockedByGate(int step) const {
    return uploadAllowedByStatus(step) && m_gate.blocks(stage(step).stageKey);
}

QString OffPlanWorkflow::uploadLabel(int step) const {
    const OffPlanStage& info = stage(step);
    return approval(step) == ZeltoApprovalState::rejected ? info.reuploadLabel : info.uploadLabel;
}

QString OffPlanWorkflow::pendingBox(int step) const {
    return approval(step) == ZeltoApprovalState::pending ? stage(step).pendingText : QString();
}

// Highlighting marks the step that needs work, while enabling lets the user jump to it and back to
// finished ones. With a QR and "offplan_pending_downpayment_upload", chips 1 to 3 are enabled,
// only chip 3 is highlighted and chip 4 is off.
std::array<StageJumpChip, 4> OffPlanWorkflow::quickNav() const {
    const auto rejected = [this](int step) { return approval(step) == ZeltoApprovalState::rejected; };
    return {{
        {1, QStringLiteral("Open QR"), !m_qrDone, true},
        {2, QStringLiteral("Open Reservation"), active(2) || rejected(2), m_qrDone},
        {3, QStringLiteral("Open Downpayment"), active(3) || rejected(3),
         m_reservationDone || active(3) || rejected(3)},
        {4, QStringLiteral("Open SPA"), active(4) || rejected(4), m_downpaymentDone || active(4) || rejected(4)},
    }};
}

bool OffPlanWorkflow::panelOpen(int step, std::optional<int> expandedStage) const {
    // An explicit choice replaces the current step entirely, so at most one panel is open.
    if (expandedStage.has_value()) {
        return *expandedStage == step;
    }
    // An empty current step equals no number, so every panel is closed once all steps are done.
    return currentStep() == step;
}

bool OffPlanWorkflow::shouldSuggestFinancing(const QString& developerTierKey) {
    return developerTierKey == QLatin1String("green_list") || developerTierKey == QLatin1String("normal_list");
}

namespace offplan_stage_sheet {

// Tests for a closed deal come before the QR test, so a closed deal without a QR gets no sheet.
// Step 1 is returned without asking the gate.
std::optional<int> stepOnOpen(const QString& status, bool qrDone, const StageGate& gate) {
    if (status == QLatin1String("offplan_closed") || status == QLatin1String("offplan_financing_done")) {
        return std::nullopt;
    }
    if (!qrDone) {
        return 1;
    }
    // Zero stands for no match; the statuses compared below are all different, so at most one
    // candidate matches.
    int step = 0;
    for (int candidate = 2; candidate <= 4; ++candidate) {
        const OffPlanStage& info = OffPlanWorkflow::stage(candidate);
        // The stage table has no field for the status that waits for an upload, so it is chosen
        // here.
        const QString upload = candidate == 2   ? QStringLiteral("offplan_pending_reservation")
                               : candidate == 3 ? QStringLiteral("offplan_pending_downpayment_upload")
                                                : QStringLiteral("offplan_pending_spa_upload");
        if (status == upload || status == info.pendingStatus || status == info.rejectedStatus) {
            step = candidate;
        }
    }
    // The zero test must come first, since stage(0) would clamp to the QR stage.
    if (step == 0 || gate.blocks(OffPlanWorkflow::stage(step).stageKey)) {
        return std::nullopt;
    }
    return step;
}

// Booking 42 at step 4 gives "open_stage_42_offplan_pending_spa_upload_step4". Because the status
// is part of the key, a deal that moves on gets a new key and its sheet can show again.
QString openKey(std::int64_t bookingId, const QString& status, int step) {
    return QStringLiteral("open_stage_") + QString::number(bookingId) + u'_' + status + QStringLiteral("_step") +
           QString::number(step);
}

// The subtitle switches to the review text only for the step's own pending status, so a rejected
// stage gets the upload text. Any step other than 1 to 3 gets the SPA texts.
StagePopupContent onOpenContent(int step, const QString& status) {
    const QString review = QStringLiteral("Your documents are under review. You can open this stage to view them.");
    switch (step) {
    case 1:
        return {QStringLiteral("qr_code"), QStringLiteral("Step 1: Generate QR"),
                QStringLiteral("Generate a QR to unlock the next steps."),
                QStringLiteral("Next: Upload Reservation form."), QStringLiteral("Open QR"), 1};
    case 2:
        return {QStringLiteral("task_alt"), QStringLiteral("Step 2: Reservation Form"),
                status.contains(QLatin1String("pending_zelto_approval_reservation"))
                    ? review
                    : QStringLiteral("Upload reservation form to continue."),
                QStringLiteral("After upload, Zelto will review it."), QStringLiteral("Open Reservation"), 2};
    case 3:
        return {QStringLiteral("payments"), QStringLiteral("Step 3: Downpayment"),
                status.contains(QLatin1String("pending_zelto_approval_downpayment"))
                    ? review
                    : QStringLiteral("Upload downpayment proof to continue."),
                QStringLiteral("After upload, Zelto will review it."), QStringLiteral("Open Downpayment"), 3};
    default:
        return {QStringLiteral("description"), QStringLiteral("Step 4: SPA"),
                status.contains(QLatin1String("pending_zelto_approval_spa"))
                    ? review
                    : QStringLiteral("Upload SPA to complete the deal."),
                QStringLiteral("After approval, the deal will be closed."), QStringLiteral("Open SPA"), 4};
    }
}

// The empty step makes the pop-up leave out its progress line. Any key other than the first two
// gets the SPA texts, as in uploadedToast().
StagePopupContent uploadedContent(const QString& stageKey) {
    if (stageKey == QLatin1String("reservation")) {
        return {QStringLiteral("task_alt"), QStringLiteral("Reservation Uploaded ✅"),
                QStringLiteral("Reservation is submitted."),
                QStringLiteral("Waiting for Zelto approval. Downpayment will unlock after approval."),
                QStringLiteral("OK"), std::nullopt};
    }
    if (stageKey == QLatin1String("downpayment")) {
        return {QStringLiteral("payments"), QStringLiteral("Downpayment Uploaded ✅"),
                QStringLiteral("Downpayment proof is submitted."),
                QStringLiteral("Waiting for Zelto approval. SPA will unlock after approval."), QStringLiteral("OK"),
                std::nullopt};
    }
    return {QStringLiteral("description"), QStringLiteral("SPA Uploaded ✅"), QStringLiteral("SPA is submitted."),
            QStringLiteral("Waiting for Zelto approval. After approval, the deal will be closed."),
            QStringLiteral("OK"), std::nullopt};
}

QString uploadedToast(const QString& stageKey) {
    if (stageKey == QLatin1String("reservation")) {
        return QStringLiteral("Reservation uploaded. Waiting for Zelto approval.");
    }
    if (stageKey == QLatin1String("downpayment")) {
        return QStringLiteral("Downpayment uploaded. Waiting for Zelto approval.");
    }
    return QStringLiteral("SPA uploaded. Waiting for Zelto approval.");
}

}  // namespace offplan_stage_sheet
