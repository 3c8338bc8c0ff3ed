/*
 * Reads a briefing slot from JSON and works out when it starts and ends, who hosts it and which
 * slots of a list are still open. fromJson fills the model, and the later questions are answered
 * from its fields. Start and end come from a stored instant if there is one, else from the date
 * and time texts read as Dubai time, else from the `now` passed in. The forms without `now` ask
 * the app clock, while upcomingOpen uses one `now` for both filtering and sorting.
 */
#include "models/briefings/briefing_slot.h"

#include "utils/checked_integer.h"
#include "utils/clock.h"
#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Makes a missing key and an explicit null the same for the readers below. The pointer leads into
// `json` and is good only while that object lives unchanged.
const boost::json::value* slotValue(const boost::json::object& json, std::string_view key) {
    const auto* found = json.if_contains(key);
    return found && !found->is_null() ? found : nullptr;
}

// The fallback covers a missing or null value only; an empty string in the JSON is kept and does
// not bring the default back.
QString slotText(const boost::json::object& json, std::string_view key, const QString& fallback) {
    const auto* value = slotValue(json, key);
    return value ? json_read::textForm(*value) : fallback;
}

std::optional<QString> slotOptionalText(const boost::json::object& json, std::string_view key) {
    const auto* value = slotValue(json, key);
    return value ? std::optional<QString>(json_read::textForm(*value)) : std::nullopt;
}

std::optional<QDateTime> slotInstant(const boost::json::object& json, std::string_view key) {
    const auto* value = slotValue(json, key);
    if (!value) {
        return std::nullopt;
    }
    const auto parsed = dart::DartDateTime::tryParse(json_read::textForm(*value));
    // Text that is no date counts as absent rather than failing the slot, so the start and end can
    // still fall back to the date and time texts.
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->toQDateTime().toUTC();
}

std::optional<QString> trimmedPresent(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    auto trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Text that is not wholly a number gives nothing instead of 0, which could pass for a real hour or
// minute. "08" reads as 8.
std::optional<int> slotPart(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

BriefingSlotModel BriefingSlotModel::fromJson(const boost::json::object& json) {
    BriefingSlotModel slot;
    const boost::json::object* contact = nullptr;
    for (const std::string_view key : {"contact", "bookedByContact", "bookedBy"}) {
        // The first key that holds an object wins; a plain string under "contact" is passed over
        // and the search goes on to the next key.
        if (const auto* value = json.if_contains(key); value && value->is_object()) {
            contact = &value->get_object();
            break;
        }
    }
    // Listed in order of preference: the slot's own developer keys, then the contact's, then the
    // booker's name. A blank developer with a contact company_name of "Alpha" gives "Alpha".
    std::vector<const boost::json::value*> candidates;
    for (const std::string_view key : {"developer", "developerName", "developer_name"}) {
        candidates.push_back(slotValue(json, key));
    }
    for (const std::string_view key : {"developer", "developerName", "developer_name", "company_name", "companyName",
                                       "display_name", "displayName", "name"}) {
        // Without a contact these entries are null, which firstNonEmpty skips.
        candidates.push_back(contact ? slotValue(*contact, key) : nullptr);
    }
    candidates.push_back(slotValue(json, "bookedByName"));
    slot.developer = briefing_slots::firstNonEmpty(candidates);

    slot.id = slotText(json, "_id", QString());
    // The instants are read only for slots of the current source; for others they stay unset, and
    // the times come from the date and time texts.
    if (const auto* source = json.if_contains("source");
        source && source->is_string() && source->get_string() == kCurrentSource) {
        slot.startsAt = slotInstant(json, "startsAt");
        slot.endsAt = slotInstant(json, "endsAt");
    }
    slot.date = slotText(json, "date", QString());
    slot.startTime = slotText(json, "startTime", QString());
    slot.endTime = slotText(json, "endTime", QString());
    // The fallback here, as for the title, is the value the new model already holds.
    slot.timezone = slotText(json, "timezone", slot.timezone);
    slot.title = slotText(json, "title", slot.title);
    slot.slotType = slotText(json, "slotType", QString());
    slot.status = slotText(json, "status", QString());
    slot.zoomJoinUrl = slotOptionalText(json, "zoomJoinUrl");
    // Only whole numbers that fit a signed 64-bit integer are taken; a text, a fraction or a
    // larger number leaves the id unset, since an altered id would name another meeting.
    if (const auto* meeting = slotValue(json, "zoomMeetingId"); meeting && meeting->is_int64()) {
        slot.zoomMeetingId = meeting->get_int64();
    } else if (meeting && meeting->is_uint64() && meeting->get_uint64() <= INT64_MAX) {
        slot.zoomMeetingId = static_cast<std::int64_t>(meeting->get_uint64());
    }
    slot.zoomMeetingPassword = slotOptionalText(json, "zoomMeetingPassword");
    slot.bookedByQovaContactId = slotOptionalText(json, "bookedByQovaContactId");
    slot.bookedByName = slotOptionalText(json, "bookedByName");
    slot.bookedForMemberName = slotOptionalText(json, "bookedForMemberName");
    slot.bookedForMemberPhone = slotOptionalText(json, "bookedForMemberPhone");
    slot.bookedAt = slotInstant(json, "bookedAt");
    if (const auto* attendees = slotValue(json, "maxAttendees")) {
        if (attendees->is_int64()) {
            slot.maxAttendees = attendees->get_int64();
        } else if (attendees->is_uint64()) {
            // The smaller value is taken before the cast, because a number above the signed range
            // would otherwise turn negative.
            slot.maxAttendees = static_cast<std::int64_t>(std::min<std::uint64_t>(attendees->get_uint64(), INT64_MAX));
        } else if (attendees->is_double()) {
            // Any number is a count: one past the range saturates rather than failing the list.
            slot.maxAttendees = checked_integer::clamped<std::int64_t>(attendees->get_double());
        } else {
            // A value of another kind, such as a text, makes fromJson throw, unlike an odd meeting
            // id, which is ignored. Missing or null does not get here and leaves the field as it
            // was.
            throw json_read::JsonReadError("maxAttendees", "number", json_read::textForm(*attendees).toStdString());
        }
    }
    slot.location = slotOptionalText(json, "location");
    slot.notes = slotOptionalText(json, "notes");
    return slot;
}

QDateTime BriefingSlotModel::startDateTime(const QDateTime& now) const {
    if (startsAt) {
        return *startsAt;
    }
    // When the date or time cannot be read the slot counts as starting at `now`, so callers always
    // get a time and cannot tell this case from the result.
    return briefing_slots::dubaiWallClock(date, startTime).value_or(now);
}

QDateTime BriefingSlotModel::endDateTime(const QDateTime& now) const {
    if (endsAt) {
        return *endsAt;
    }
    return briefing_slots::dubaiWallClock(date, endTime).value_or(now);
}

// These three read the clock anew on each call; to compare several slots or both ends of one, pass
// a single `now` instead.
QDateTime BriefingSlotModel::startDateTime() const { return startDateTime(appClock().now()); }
QDateTime BriefingSlotModel::endDateTime() const { return endDateTime(appClock().now()); }
bool BriefingSlotModel::isUpcoming() const { return isUpcoming(appClock().now()); }

std::optional<QString> BriefingSlotModel::hostName() const { return trimmedPresent(bookedByName); }
std::optional<QString> BriefingSlotModel::developerName() const { return trimmedPresent(developer); }

std::optional<QString> BriefingSlotModel::primaryHostOrDeveloper() const {
    // The host is preferred; the developer is used only when the booker's name is missing or
    // blank.
    if (auto host = hostName()) {
        return host;
    }
    return developerName();
}

bool BriefingSlotModel::hasDistinctDeveloper() const {
    const auto developerText = developerName();
    if (!developerText) {
        return false;
    }
    const auto host = hostName();
    // Case is ignored, so "ALPHA" and "Alpha" are one name. With no host to compare, a developer
    // counts as distinct.
    return !host || developerText->toLower() != host->toLower();
}

namespace briefing_slots {

std::optional<QString> firstNonEmpty(const std::vector<const boost::json::value*>& candidates) {
    for (const auto* candidate : candidates) {
        if (!candidate || candidate->is_null()) {
            continue;
        }
        // Trimmed before the test, so a value of blanks is passed over and the next candidate gets
        // its turn.
        auto text = json_read::textForm(*candidate).trimmed();
        if (!text.isEmpty()) {
            return text;
        }
    }
    return std::nullopt;
}

// Reads date and time as Dubai wall clock and returns the instant in UTC, or nothing when a needed
// part is not a number.
std::optional<QDateTime> dubaiWallClock(const QString& date, const QString& time) {
    const auto dateParts = date.split(QLatin1Char('-'));
    if (dateParts.size() < 3 || time.isEmpty()) {
        return std::nullopt;
    }
    const auto timeParts = time.split(QLatin1Char(':'));
    const auto year = slotPart(dateParts[0]);
    const auto month = slotPart(dateParts[1]);
    const auto day = slotPart(dateParts[2]);
    const auto hour = slotPart(timeParts[0]);
    // A time without minutes is on the hour, so "9" means 9:00; anything after the minutes is
    // ignored.
    const auto minute = timeParts.size() > 1 ? slotPart(timeParts[1]) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute) {
        return std::nullopt;
    }
    // Calendar arithmetic from the first of the year's first month, so that every field rolls over.
    const QDate base(*year, 1, 1);
    // There is no year 0 in QDate, so such a date stops here.
    if (!base.isValid()) {
        return std::nullopt;
    }
    const QDate monthStart = base.addMonths(*month - 1);
    const QDateTime midnight(monthStart, QTime(0, 0), Qt::UTC);
    // Dubai is four hours ahead of UTC all year, hence the hour minus 4. Day 30 of month 2 at
    // 02:15, in a year that is not a leap year, is 29 days less 2 hours plus 15 minutes after the
    // month's start: day 1 of month 3 at 22:15 UTC.
    const auto minutes = static_cast<qint64>(*day - 1) * 24 * 60 + static_cast<qint64>(*hour - 4) * 60 + *minute;
    return midnight.addSecs(minutes * 60);
}

std::vector<BriefingSlotModel> upcomingOpen(const std::vector<BriefingSlotModel>& slots, const QDateTime& now) {
    std::vector<BriefingSlotModel> kept;
    for (const auto& slot : slots) {
        if (!slot.isCancelled() && slot.isUpcoming(now)) {
            kept.push_back(slot);
        }
    }
    // Slots with the same start keep their order from the input. The shared `now` gives slots
    // without a readable start one fixed place; a clock read inside the comparison could change
    // its answers during the sort.
    std::stable_sort(kept.begin(), kept.end(), [&now](const BriefingSlotModel& a, const BriefingSlotModel& b) {
        return a.startDateTime(now) < b.startDateTime(now);
    });
    return kept;
}

}  // namespace briefing_slots
