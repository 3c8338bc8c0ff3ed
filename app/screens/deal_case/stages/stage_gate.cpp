/*
 * Builds the gate from the deal's KYC part through bookingKycOf.
 */
#include "screens/deal_case/stages/stage_gate.h"

StageGate StageGate::of(const BookingDetailResponse& detail) {
    return StageGate(bookingKycOf(detail.kyc));
}
