/*
 * Plans a local notification 24 hours before each suitable briefing slot, and withdraws them
 * again. Notification ids come from one reserved block, which is how the reminders are recognised
 * later among everything pending. Scheduling first clears that block, then works through the list
 * from plan(). A process-wide generation lets a newer scheduling or cancelling call stop an older
 * loop.
 */
#include "services/briefings/briefing_reminders.h"

#include "platform/local_notifications.h"
#include "platform/platform_services.h"
#include "utils/clock.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

int g_reminderGeneration = 0;

platform::LocalNotifications& reminderFacility() {
    auto* facility = platform_services::get<platform::LocalNotifications>();
    if (!facility) {
        throw std::runtime_error("Local notifications are not available on this device");
    }
    return *facility;
}

// Withdraws every pending reminder of the block in one pass over what is pending.
void withdrawReminderBlock(platform::LocalNotifications& facility) {
    for (const auto& id : facility.pendingIds()) {
        // Converting back to text demands the exact spelling: an id such as 007 parses as 7 but is
        // not equal to it, so it is left alone.
        bool ok = false;
        const int number = id.toInt(&ok);
        if (ok && number >= briefing_reminders::kFirstId && number <= briefing_reminders::kLastId &&
            id == QString::number(number)) {
            facility.cancel(id);
        }
    }
}

}  // namespace

namespace briefing_reminders {

QString formatDate(const QDateTime& start) {
    // Fixed English names, whatever the device's language. Qt counts weekdays from Monday as 1 and
    // months from 1, hence the minus one below; the start must be a valid date.
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto local = start.toLocalTime();
    const auto date = local.date();
    const int hour = local.time().hour();
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1, %2 %3 %4 at %5:%6 %7")
        .arg(QLatin1String(kDays[date.dayOfWeek() - 1]))
        .arg(date.day())
        .arg(QLatin1String(kMonths[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twelve)
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QString body(const BriefingSlotModel& slot, const QDateTime& now) {
    QStringList lines{QStringLiteral("Date: ") + formatDate(slot.startDateTime(now))};
    const auto host = slot.hostName();
    if (host) {
        lines.push_back(QStringLiteral("Host: ") + *host);
    }
    // Left out when it equals the host, so the same name is not shown twice.
    if (const auto developer = slot.developerName(); developer && (!host || *developer != *host)) {
        lines.push_back(QStringLiteral("Developer: ") + *developer);
    }
    if (slot.bookedForMemberName && !slot.bookedForMemberName->isEmpty()) {
        lines.push_back(QStringLiteral("Member: ") + *slot.bookedForMemberName);
    }
    if (slot.hasZoom()) {
        lines.push_back(QStringLiteral("Zoom link available - tap to view"));
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<Reminder> plan(const std::vector<BriefingSlotModel>& slots, const QDateTime& now) {
    std::vector<Reminder> reminders;
    int next = kFirstId;
    for (const auto& slot : briefing_slots::upcomingOpen(slots, now)) {
        // The block is used up, so the remaining slots get no reminder.
        if (next > kLastId) {
            break;
        }
        const auto at = slot.startDateTime(now).addSecs(-24 * 3600);
        // A slot 30 hours away is announced in 6 hours; one 24 hours away or less is skipped
        // without using up an id.
        if (at <= now) {
            continue;
        }
        reminders.push_back({next++, QStringLiteral("Briefing Tomorrow: ") + slot.title, body(slot, now), at, slot.id});
    }
    return reminders;
}

}  // namespace briefing_reminders

QCoro::Task<void> BriefingSlotNotificationService::scheduleAll(std::vector<BriefingSlotModel> slots,
                                                               std::function<bool()> isActive) {
    // Raised before the activity check, so even a call that stops there ends an older loop.
    const int generation = ++g_reminderGeneration;
    if (!isActive()) {
        co_return;
    }
    auto& facility = reminderFacility();
    // Ids restart at the first of the block, so after a plan of five, a new plan of two would
    // otherwise leave three old reminders behind.
    withdrawReminderBlock(facility);
    for (const auto& reminder : briefing_reminders::plan(slots, appClock().now())) {
        if (generation != g_reminderGeneration || !isActive()) {
            co_return;
        }
        const auto id = QString::number(reminder.id);
        // A refusal ends the loop with an exception, and the reminders planned before it stay.
        if (!facility.schedule({id, reminder.title, reminder.body, reminder.at, reminder.payload})) {
            throw std::runtime_error("A briefing reminder could not be planned");
        }
        // If the call was overtaken while scheduling, the newer withdrawal may have missed this
        // reminder, so it is taken back here.
        if (generation != g_reminderGeneration || !isActive()) {
            facility.cancel(id);
            co_return;
        }
    }
}

QCoro::Task<void> BriefingSlotNotificationService::cancelQuietly() {
    // Stops a scheduling loop from adding more. Where the device has no notification facility,
    // nothing is withdrawn and no error is raised, unlike in scheduleAll().
    ++g_reminderGeneration;
    if (auto* facility = platform_services::get<platform::LocalNotifications>()) {
        withdrawReminderBlock(*facility);
    }
    co_return;
}

int BriefingSlotNotificationService::generation() { return g_reminderGeneration; }
