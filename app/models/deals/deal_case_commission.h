// The amounts, option labels and developer tier of a deal case as its cards show them. Every amount
// is a number (0 when missing); a detail without a deal case record gives 0 everywhere.
#pragma once

#include "models/deals/booking_detail.h"

#include <QString>

namespace deal_case_commission {

[[nodiscard]] double propertyPrice(const BookingDetailResponse& detail);
[[nodiscard]] double bookingAmount(const BookingDetailResponse& detail);
// "gross_commission_pct", else "commission_pct", else 0.
[[nodiscard]] double commissionPct(const BookingDetailResponse& detail);
// The gross deal commission: the gross (else plain) commission amount when above 0, else price × percent
// ÷ 100 when both are above 0, else 0.
[[nodiscard]] double commissionAmountCalculated(const BookingDetailResponse& detail);
// The record's payable agent commission; without a record the gross deal commission.
[[nodiscard]] double agentCommissionAmount(const BookingDetailResponse& detail);
// The record's platform share; without a record 0.
[[nodiscard]] double zeltoCommissionAmount(const BookingDetailResponse& detail);
// "agent_commission_percent", 0 when absent.
[[nodiscard]] double agentCommissionPercent(const BookingDetailResponse& detail);
[[nodiscard]] double lockedAmount(const BookingDetailResponse& detail);
[[nodiscard]] double releasedAmount(const BookingDetailResponse& detail);

// Tier keys.
inline constexpr char kGreenList[] = "green_list";
inline constexpr char kNormalList[] = "normal_list";
inline constexpr char kBlackList[] = "black_list";

// The normalised tier of a raw "developer_tier" text: containing "green", "normal", "black" (tested in
// that order), else the lower-cased trimmed text (possibly empty).
[[nodiscard]] QString normalizeTier(const std::optional<QString>& raw);
[[nodiscard]] QString developerTier(const BookingDetailResponse& detail);
// "Green List", "Normal List", "Black List", the key itself, or "-" for the empty key (English; the
// caller passes it through the copy table).
[[nodiscard]] QString tierLabel(const QString& tierKey);
enum class TierTone { green, orange, red, primary };
[[nodiscard]] TierTone tierTone(const QString& tierKey);
// Green and normal lists may finance their commission.
[[nodiscard]] bool offersFinancing(const QString& tierKey);

// The English display label of a stored option (residency, property type, furnishing).
[[nodiscard]] QString enumLabel(const QString& stored);

}  // namespace deal_case_commission
