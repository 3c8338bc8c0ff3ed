// The client-KYC gate as the stage flows ask it. Fails closed: a deal case whose answer has no "kyc"
// part keeps every protected upload and stage status change waiting (with a message) until a reload
// brings the record; the back end stays the real check.
#pragma once

#include "models/deals/booking_detail.h"
#include "models/deals/booking_kyc.h"

#include <QString>

#include <optional>

class StageGate {
public:
    StageGate() = default;
    explicit StageGate(std::optional<BookingKyc> kyc) : m_kyc(std::move(kyc)) {}
    [[nodiscard]] static StageGate of(const BookingDetailResponse& detail);
    // A gate that blocks nothing (tests and deal cases whose record says so).
    [[nodiscard]] static StageGate open();

    // True when the stage with this key waits: the record blocks it, or there is no record.
    [[nodiscard]] bool blocks(const QString& stageKey) const;
    // No record came with the deal case.
    [[nodiscard]] bool recordMissing() const { return !m_allOpen && !m_kyc.has_value(); }

private:
    std::optional<BookingKyc> m_kyc;
    bool m_allOpen = false;
};

namespace stage_gate {
// The message shown while the record is missing.
inline constexpr char kMissingKycMessage[] =
    "Client KYC status is not available yet. Uploads wait until it loads; pull to refresh or reload.";
}  // namespace stage_gate
