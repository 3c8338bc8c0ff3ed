// What the schedule and a slot's details both say of a slot: texts in the current language, dates in its
// locale, and the status pill's tone.
#pragma once

#include "kivo/pages/status_pill.h"
#include "models/briefings/briefing_slot.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace briefing_slot_text {

// English (United States) or Arabic (United Arab Emirates), by the current language.
[[nodiscard]] QLocale locale();
// The slot's start in the device's time in `pattern` of the current language's locale.
[[nodiscard]] QString startText(const BriefingSlotModel& slot, const QDateTime& now, const QString& pattern);
// The status pill's tone: booked success, open warning, cancelled danger, any other neutral.
[[nodiscard]] PillTone pillTone(const QString& status);
// The status badge's text in the current language: "Cancelled", "Upcoming", "Open" and "Past" through the
// copy table, and a past slot's own status as it is, but for "closed" (the one status the table holds for
// a slot; its "open" is another screen's word).
[[nodiscard]] QString badgeText(const BriefingSlotModel& slot, const QDateTime& now);
// "{hours}h {minutes}m" of the slot's duration in the current language.
[[nodiscard]] QString durationText(const BriefingSlotModel& slot, const QDateTime& now);

}  // namespace briefing_slot_text
