// Reminders a day before each upcoming weekly briefing slot, in the block of local-notification ids
// 3000 to 3999 (no other id is touched). A newer plan, or a withdrawal, stops an older one.
#pragma once

#include "models/briefings/briefing_slot.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace briefing_reminders {

inline constexpr int kFirstId = 3000;
inline constexpr int kLastId = 3999;

struct Reminder {
    int id = 0;
    QString title;
    QString body;
    QDateTime at;
    QString payload;
};

// "Mon, 2 Mar 2026 at 9:05 AM", in English, of `start` in the device's local time.
[[nodiscard]] QString formatDate(const QDateTime& start);
// The lines of a slot's reminder, joined with line breaks.
[[nodiscard]] QString body(const BriefingSlotModel& slot, const QDateTime& now);
// The reminders for `slots` at `now`: not cancelled, upcoming, earliest first, ids from 3000; a slot
// whose reminder time (start − 24 h) is not after `now` takes no id; at most 1,000.
[[nodiscard]] std::vector<Reminder> plan(const std::vector<BriefingSlotModel>& slots, const QDateTime& now);

}  // namespace briefing_reminders

// The process-wide planner over the platform's local notifications. UI thread.
class BriefingSlotNotificationService {
public:
    // Withdraws the block in one pass, then plans afresh while `isActive` holds and no newer run
    // started. Fails when the platform has no local notifications.
    static QCoro::Task<void> scheduleAll(std::vector<BriefingSlotModel> slots, std::function<bool()> isActive);
    // Stops any run and withdraws the block.
    static QCoro::Task<void> cancelQuietly();
    // The current generation (tests).
    [[nodiscard]] static int generation();
};
