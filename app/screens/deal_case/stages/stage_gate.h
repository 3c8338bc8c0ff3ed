// The client-KYC gate as the stage flows ask it. A deal case whose answer has no "kyc" part is never
// gated; the back end stays the real check.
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
    // A gate that blocks nothing (tests and deal cases without a record).
    [[nodiscard]] static StageGate open() { return {}; }

    // True when the deal case has a record and the record locks the stage with this key.
    [[nodiscard]] bool blocks(const QString& stageKey) const { return m_kyc.has_value() && m_kyc->blocks(stageKey); }
    [[nodiscard]] bool hasRecord() const { return m_kyc.has_value(); }

private:
    std::optional<BookingKyc> m_kyc;
};
