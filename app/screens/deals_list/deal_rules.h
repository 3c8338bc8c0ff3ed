// The deal card's rules on a deal case: its kind, its step in the four-step flow, whether it is closed,
// the stage the card shows, and the deals list's client-side stage and type filters built on them.
#pragma once

#include "models/deals/booking_data.h"
#include "models/deals/deal_case_status.h"

#include <QColor>
#include <QString>

#include <vector>

// DealKind: the deal case vocabulary's (models/deals/deal_case_status.h).

// Deal kind: "deal_kind" (lower-cased, trimmed) when it names one, else by the service name; a deal
// whose kind cannot be told is off-plan.
[[nodiscard]] DealKind dealKindOf(const BookingData& deal);
// "offplan_pending_payments" is the old name of "offplan_pending_downpayment_upload".
[[nodiscard]] QString normalizeOffplanStatus(const QString& status);
[[nodiscard]] bool dealIsClosedOf(const BookingData& deal);
// The step the stage filter reads (1 to 4).
[[nodiscard]] int dealStepOf(const BookingData& deal);

// How the card shows where a deal stands.
struct DealStageInfo {
    enum class Tone { complete, notStarted, rejected, awaitingApproval, inProgress };
    Tone tone = Tone::inProgress;
    // English texts; the card passes them through the copy table.
    QString stageLabel;
    QString statusText;
    int step = 1;

    friend bool operator==(const DealStageInfo&, const DealStageInfo&) = default;
};
// A QR token or link, or any status at all (a deal with a status has passed the QR step).
[[nodiscard]] bool hasQrOrInferredFromStatus(const BookingData& deal);
[[nodiscard]] DealStageInfo dealStageInfo(const BookingData& deal);
// The tone's colour: green, grey, red, orange, or the given primary colour.
[[nodiscard]] QColor stageColor(DealStageInfo::Tone tone, const QColor& primary);

enum class DealStageFilter { all, reservation, downpayment, spa, closed };
enum class DealTypeFilter { all, offPlan, secondary };

[[nodiscard]] const std::vector<DealStageFilter>& dealStageFilters();
[[nodiscard]] const std::vector<DealTypeFilter>& dealTypeFilters();
// The chips' English labels ("All", "Reservation", "Downpayment", "SPA", "Complete"; "Off-plan",
// "Secondary").
[[nodiscard]] QString stageFilterLabel(DealStageFilter filter);
[[nodiscard]] QString typeFilterLabel(DealTypeFilter filter);
[[nodiscard]] bool passesDealFilters(const BookingData& deal, DealStageFilter stage, DealTypeFilter type);
// The rows that pass both filters, in their order.
[[nodiscard]] std::vector<const BookingData*> applyDealFilters(const std::vector<BookingData>& rows,
                                                               DealStageFilter stage, DealTypeFilter type);
