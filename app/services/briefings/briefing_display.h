// The display rules the briefing views share, without widgets: recordings grouped per briefing and
// their durations, the slot tile's badge and duration, the countdown chip, the access page's message,
// the Dubai time line and the native page's layout from its available size.
#pragma once

#include "models/briefings/briefing_slot.h"
#include "models/briefings/native_briefing_records.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace briefing_display {

// Newest first (none as the start of 1970), grouped by "event:<eventId>" or "video:<id>", groups in
// the order their keys first appear.
[[nodiscard]] std::vector<std::vector<BriefingRecording>> groupRecordings(const std::vector<BriefingRecording>& recordings);
// "0:59", "12:05", "1:02:05"; clamped to 0..365 days.
[[nodiscard]] QString durationLabel(std::int64_t seconds);

// The slot tile's badge (English; the copy table has the Arabic): "Cancelled", "Upcoming", "Open",
// "Past", or the status itself.
[[nodiscard]] QString badgeLabel(const BriefingSlotModel& slot, const QDateTime& now);
// Whole hours and the minutes left over from start to end.
struct SlotDuration {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
};
[[nodiscard]] SlotDuration slotDuration(const BriefingSlotModel& slot, const QDateTime& now);

// The countdown chip until `start`: its text in the language and whether it is urgent (< 24 h).
struct Countdown {
    QString text;
    bool urgent = false;
};
[[nodiscard]] Countdown countdown(const QDateTime& start, const QDateTime& now, bool arabic);

// The access page's message for a denial.
[[nodiscard]] QString accessMessage(const std::optional<QString>& code, int statusCode, bool requiresSignIn, bool arabic);

// "Tue, 3 Mar 2026 · 12:30 AM Dubai" (Arabic names and "دبي" in Arabic); empty without a moment.
[[nodiscard]] QString dubaiTimeLine(const std::optional<QDateTime>& moment, bool arabic);

// The native page's layout in an area `width` × `height` with the user's text scale.
struct Layout {
    bool compactText = true;
    double contentWidth = 0;
    bool wide = false;
    double stageWidth = 0;
    // The height the fixed layout needs; fixed when the area is taller.
    double neededHeight = 0;
    bool fixed = false;
};
[[nodiscard]] Layout layout(double width, double height, double textScale);

}  // namespace briefing_display
