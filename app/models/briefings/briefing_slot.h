// One weekly briefing slot, as either slot source delivers it: a dated window in Dubai time (or, from
// the current source, exact instants), its status, Zoom meeting and the people named on the booking.
#pragma once

#include <QDateTime>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct BriefingSlotModel {
    // The marker of a record of the current slot source; only such records carry exact instants.
    static constexpr char kCurrentSource[] = "qova_v2";

    QString id;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    QString date;
    QString startTime;
    QString endTime;
    QString timezone = QStringLiteral("Asia/Dubai");
    QString title = QStringLiteral("ZELTO Briefing");
    QString slotType;
    QString status;
    std::optional<QString> zoomJoinUrl;
    std::optional<std::int64_t> zoomMeetingId;
    std::optional<QString> zoomMeetingPassword;
    std::optional<QString> bookedByQovaContactId;
    std::optional<QString> bookedByName;
    std::optional<QString> developer;
    std::optional<QString> bookedForMemberName;
    std::optional<QString> bookedForMemberPhone;
    std::optional<QDateTime> bookedAt;
    std::int64_t maxAttendees = 1;
    std::optional<QString> location;
    std::optional<QString> notes;

    // Never fails for a missing key, a null or a value of another type, except a present
    // "maxAttendees" that is not a number: json_read::JsonReadError naming it.
    [[nodiscard]] static BriefingSlotModel fromJson(const boost::json::object& json);

    // The start (end) as a UTC instant: the exact instant when set, else date and time read as Dubai
    // wall-clock time (UTC+4, no daylight saving; out-of-range fields roll over); `now` when the
    // date or the time cannot be read.
    [[nodiscard]] QDateTime startDateTime(const QDateTime& now) const;
    [[nodiscard]] QDateTime endDateTime(const QDateTime& now) const;
    // The same on appClock().
    [[nodiscard]] QDateTime startDateTime() const;
    [[nodiscard]] QDateTime endDateTime() const;

    [[nodiscard]] bool isUpcoming(const QDateTime& now) const { return startDateTime(now) > now; }
    [[nodiscard]] bool isUpcoming() const;
    [[nodiscard]] bool isCancelled() const { return status == QLatin1String("cancelled"); }
    [[nodiscard]] bool hasZoom() const { return zoomJoinUrl && !zoomJoinUrl->isEmpty(); }
    [[nodiscard]] std::optional<QString> hostName() const;
    [[nodiscard]] std::optional<QString> developerName() const;
    [[nodiscard]] std::optional<QString> primaryHostOrDeveloper() const;
    [[nodiscard]] bool hasDistinctDeveloper() const;
};

namespace briefing_slots {

// The first candidate whose text form, trimmed, is not empty (already trimmed); null candidates skip.
[[nodiscard]] std::optional<QString> firstNonEmpty(const std::vector<const boost::json::value*>& candidates);

// Dubai wall-clock date and time (date "YYYY-MM-DD", time "HH[:MM[:SS]]") as a UTC instant; none when
// either cannot be read.
[[nodiscard]] std::optional<QDateTime> dubaiWallClock(const QString& date, const QString& time);

// The slots of `slots` that are upcoming at `now` and not cancelled, earliest first.
[[nodiscard]] std::vector<BriefingSlotModel> upcomingOpen(const std::vector<BriefingSlotModel>& slots,
                                                          const QDateTime& now);

}  // namespace briefing_slots
