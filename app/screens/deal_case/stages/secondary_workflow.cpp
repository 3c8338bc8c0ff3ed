/*
 * Reads the progress of a four-document sale from one status text. The step whose key equals the
 * status is active and earlier steps are done, so no separate flags are kept. The gate only
 * affects whether the active step can upload.
 */
#include "screens/deal_case/stages/secondary_workflow.h"

#include <algorithm>

SecondaryWorkflow::SecondaryWorkflow(const QString& status, StageGate gate)
    : m_status(status), m_gate(std::move(gate)) {}

// The rows form a chain: each nextStatus is the statusKey of the following row, and done() depends
// on this order.
const std::array<SecondaryStep, 4>& SecondaryWorkflow::steps() {
    static const std::array<SecondaryStep, 4> all = {{
        {1, QStringLiteral("Contract A"), QStringLiteral("العقد"), QStringLiteral("secondary_contract_a"),
         QStringLiteral("contract_a"), QStringLiteral("Upload Contract A"), QStringLiteral("رفع العقد A"),
         QStringLiteral("secondary_contract_b")},
        {2, QStringLiteral("Contract B"), QStringLiteral("العقد B"), QStringLiteral("secondary_contract_b"),
         QStringLiteral("contract_b"), QStringLiteral("Upload Contract B"), QStringLiteral("رفع العقد B"),
         QStringLiteral("secondary_contract_f")},
        {3, QStringLiteral("Contract F"), QStringLiteral("العقد F"), QStringLiteral("secondary_contract_f"),
         QStringLiteral("contract_f"), QStringLiteral("Upload Contract F"), QStringLiteral("رفع العقد F"),
         QStringLiteral("secondary_trustee_appointment")},
        {4, QStringLiteral("Trustee office appointment"), QStringLiteral("موعد مكتب أمين التسجيل"),
         QStringLiteral("secondary_trustee_appointment"), QStringLiteral("trustee"),
         QStringLiteral("Upload trustee office appointment & related documents"),
         QStringLiteral("رفع موعد مكتب أمين التسجيل والمستندات ذات الصلة"), QString()},
    }};
    return all;
}

const SecondaryStep& SecondaryWorkflow::step(int number) {
    return steps()[static_cast<std::size_t>(std::clamp(number, 1, 4) - 1)];
}

// The range check comes first because step() clamps, and 9 would otherwise be compared as step 4.
bool SecondaryWorkflow::active(int number) const {
    return number >= 1 && number <= 4 && m_status == step(number).statusKey;
}

// With "secondary_contract_f", steps 1 and 2 are done and step 3 is not. An unknown status leaves
// every step neither active nor done.
bool SecondaryWorkflow::done(int number) const {
    if (number < 1 || number > 4) {
        return false;
    }
    // No later status exists for the last step, so its own status makes it active and done
    // together.
    if (number == 4) {
        return m_status == step(4).statusKey;
    }
    for (int later = number + 1; later <= 4; ++later) {
        if (m_status == step(later).statusKey) {
            return true;
        }
    }
    return false;
}

bool SecondaryWorkflow::uploadEnabled(int number) const {
    return active(number) && !m_gate.blocks(step(number).stageKey);
}

bool SecondaryWorkflow::commissionEligible() const {
    return m_status == step(4).statusKey;
}
