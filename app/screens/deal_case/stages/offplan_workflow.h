// The rules of the off-plan stage workflow: from the normalised status, whether the deal has its QR
// and the client-KYC gate, which steps are done, active and current, each stage's approval, chip and
// upload, the quick navigation chips and which panel is open. Recomputed at every layout; no widgets.
#pragma once

#include "screens/deal_case/stages/stage_gate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

enum class ZeltoApprovalState { none, pending, approved, rejected };

// What a step's chip shows.
enum class StageChipKind { complete, inProgress, pendingApproval, rejected, pending };

// One of the four stages (step 1 is the QR).
struct OffPlanStage {
    int step = 1;
    QString stageKey;       // "" for the QR, "reservation", "downpayment", "spa"
    QString title;          // English
    QString description;    // English ("" for step 1)
    QString pendingStatus;  // the pending-approval status this system sets after an upload
    QString rejectedStatus;
    QString uploadLabel;
    QString reuploadLabel;
    QString pendingText;
};

// A jump chip of the quick navigation row.
struct StageJumpChip {
    int stage = 1;
    QString label;  // English
    bool highlighted = false;
    bool enabled = false;
};

class OffPlanWorkflow {
public:
    // `status` is the normalised status ("offplan_pending_payments" already read as the down payment
    // upload); `qrDone` whether "qr_token" or "qr_link" is a non-empty text.
    OffPlanWorkflow(const QString& status, bool qrDone, StageGate gate);

    [[nodiscard]] static const std::array<OffPlanStage, 4>& stages();
    [[nodiscard]] static const OffPlanStage& stage(int step);

    [[nodiscard]] bool qrDone() const { return m_qrDone; }
    [[nodiscard]] bool reservationDone() const { return m_reservationDone; }
    [[nodiscard]] bool downpaymentDone() const { return m_downpaymentDone; }
    [[nodiscard]] bool spaDone() const { return m_spaDone; }
    // Step 1 to 4: the step's own "done" flag.
    [[nodiscard]] bool done(int step) const;
    // Step 1: QR not done; steps 2 to 4: the step's "active" flag.
    [[nodiscard]] bool active(int step) const;
    // 1 to 4, or none when everything is done.
    [[nodiscard]] std::optional<int> currentStep() const;
    // 0 to 4.
    [[nodiscard]] int completedCount() const;
    // Steps 2 to 4 (none for step 1).
    [[nodiscard]] ZeltoApprovalState approval(int step) const;
    [[nodiscard]] StageChipKind chip(int step) const;
    // Steps 2 to 4: the upload is allowed (the gate included).
    [[nodiscard]] bool uploadEnabled(int step) const;
    // Steps 2 to 4: the upload would be allowed but the client-KYC gate holds it.
    [[nodiscard]] bool blockedByGate(int step) const;
    // The upload button's label (re-upload after a rejection).
    [[nodiscard]] QString uploadLabel(int step) const;
    // The orange box of a stage under review, or "".
    [[nodiscard]] QString pendingBox(int step) const;
    [[nodiscard]] std::array<StageJumpChip, 4> quickNav() const;
    // Whether panel `step` is open for the page's `expandedStage` (none: the current step's panel).
    [[nodiscard]] bool panelOpen(int step, std::optional<int> expandedStage) const;
    [[nodiscard]] const StageGate& gate() const { return m_gate; }

    // Commission financing is offered for a green-list or normal-list developer.
    [[nodiscard]] static bool shouldSuggestFinancing(const QString& developerTierKey);

private:
    [[nodiscard]] bool uploadAllowedByStatus(int step) const;

    QString m_status;
    bool m_qrDone = false;
    bool m_reservationDone = false;
    bool m_downpaymentDone = false;
    bool m_spaDone = false;
    StageGate m_gate;
};

// The automatic stage sheet and the stage pop-ups' contents.
struct StagePopupContent {
    QString icon;  // app_icons name
    QString title;
    QString subtitle;
    QString info;
    QString primaryLabel;
    std::optional<int> step;
};

namespace offplan_stage_sheet {
// The step the automatic stage sheet names for a shown off-plan deal case, or none (closed deal, a
// status outside the three stages with a QR, or a step the gate holds).
[[nodiscard]] std::optional<int> stepOnOpen(const QString& status, bool qrDone, const StageGate& gate);
// "open_stage_" + id + "_" + status + "_step" + step.
[[nodiscard]] QString openKey(std::int64_t bookingId, const QString& status, int step);
// The automatic sheet of a step (English texts).
[[nodiscard]] StagePopupContent onOpenContent(int step, const QString& status);
// The confirmation after a stage upload (English texts; "OK" as the primary button).
[[nodiscard]] StagePopupContent uploadedContent(const QString& stageKey);
// The toast after a stage upload whose status update went through.
[[nodiscard]] QString uploadedToast(const QString& stageKey);
}  // namespace offplan_stage_sheet
