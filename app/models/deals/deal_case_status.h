// The deal case vocabulary: the two deal kinds, every status key of the off-plan and secondary flows with
// its step, phase and who sets it, how a deal case's kind and status are read, and the status labels in
// English and Arabic. The one place these keys are defined; the deals list reads the same keys.
#pragma once

#include "models/deals/booking_detail.h"

#include <QString>

#include <optional>
#include <vector>

// The kinds of a deal case, in this order.
enum class DealKind { offPlan, secondary };

namespace deal_case_status {

// "DealKind.offPlan" / "DealKind.secondary".
[[nodiscard]] QString dealKindName(DealKind kind);

// A text from a back-end record counts as empty when absent, empty or the four letters "null".
[[nodiscard]] bool countsAsEmpty(const std::optional<QString>& text);
// The text, or the empty text when it counts as empty.
[[nodiscard]] QString textOrEmpty(const std::optional<QString>& text);

// "secondary" (lower-cased, trimmed) is secondary; anything else, no record included, is off-plan.
[[nodiscard]] DealKind resolveDealKind(const BookingDetailResponse& detail);
// The record's "status" exactly as sent; empty without a record or a status.
[[nodiscard]] QString rawStatus(const BookingDetailResponse& detail);
// "offplan_pending_payments" becomes "offplan_pending_downpayment_upload"; anything else is unchanged.
[[nodiscard]] QString normalizeOffplanStatusForUI(const QString& status);

enum class Phase { awaitingUpload, underReview, rejected, closed, financingDone, contract };
enum class SetBy { thisSystem, backEnd };

struct StatusRow {
    const char* key;
    DealKind kind;
    int step;  // 1..4; 5 for the off-plan states after the SPA
    Phase phase;
    SetBy setBy;
    const char* english;
    const char* arabic;
};
// Every status key: the off-plan rows, then the secondary rows in step order.
[[nodiscard]] const std::vector<StatusRow>& statusTable();
// The row of an exact key (case, spaces and underscores matter), or null.
[[nodiscard]] const StatusRow* findStatus(const QString& status);

// The label in the current language (english: the language object is the English one). Off-plan keys go
// through the copy table, secondary keys use their own Arabic; any other status is the text with every
// "_" made a space (in Arabic through the dynamic copy). The empty status has the empty label.
[[nodiscard]] QString statusLabel(const QString& status, bool english);

// The status chip of a step, without its drawing.
struct ChipSpec {
    enum class Rule { override, complete, inProgress, pending };
    Rule rule = Rule::pending;
    QString text;
};
// The first rule that applies: an override text that does not count as empty with an override colour;
// done; active; otherwise pending. Fixed texts by language; in Arabic the text passes the dynamic copy.
[[nodiscard]] ChipSpec statusChipSpec(bool active, bool done, const std::optional<QString>& overrideText,
                                      bool hasOverrideColor, bool english);

}  // namespace deal_case_status
