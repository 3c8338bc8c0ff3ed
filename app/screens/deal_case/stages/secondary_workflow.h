// The rules of the secondary (resale) workflow: four document steps driven by the raw status, the
// upload of the active step, the status each completed upload sets and the commission note.
#pragma once

#include "screens/deal_case/stages/stage_gate.h"

#include <QString>

#include <array>

struct SecondaryStep {
    int step = 1;
    QString title;        // English
    QString titleArabic;
    QString statusKey;
    QString stageKey;
    QString uploadLabel;  // English
    QString uploadLabelArabic;
    QString nextStatus;   // "" for the last step (its uploads leave the status unchanged)
};

class SecondaryWorkflow {
public:
    // `status` is the raw status, compared exactly.
    SecondaryWorkflow(const QString& status, StageGate gate);

    [[nodiscard]] static const std::array<SecondaryStep, 4>& steps();
    [[nodiscard]] static const SecondaryStep& step(int number);

    [[nodiscard]] bool active(int step) const;
    [[nodiscard]] bool done(int step) const;
    // Only the active step has an upload row.
    [[nodiscard]] bool hasUploadRow(int step) const { return active(step); }
    // The row's button works (the client-KYC gate does not hold the step).
    [[nodiscard]] bool uploadEnabled(int step) const;
    // The final status: the commission is eligible for withdrawal.
    [[nodiscard]] bool commissionEligible() const;
    [[nodiscard]] const StageGate& gate() const { return m_gate; }

private:
    QString m_status;
    StageGate m_gate;
};
