#include "screens/deal_case/stages/stage_gate.h"

StageGate StageGate::of(const BookingDetailResponse& detail) {
    return StageGate(bookingKycOf(detail.kyc));
}

StageGate StageGate::open() {
    StageGate gate;
    gate.m_allOpen = true;
    return gate;
}

bool StageGate::blocks(const QString& stageKey) const {
    if (m_allOpen) {
        return false;
    }
    return !m_kyc.has_value() || m_kyc->blocks(stageKey);
}
