// The briefing views' shared rules: countdown, badges, slot durations, recordings grouped per briefing,
// duration labels, the access page's messages, the Dubai time line and the native page's layout.
#include "services/briefings/briefing_display.h"

#include <gtest/gtest.h>

namespace {

// Feeds fixed moments, slots, recordings and page sizes to the display rules and compares the
// texts, groups and measures they return. The current time is passed in as an argument, so each
// limit can be tested to the minute. This one moment serves the countdown, the slot badges and the
// recording dates; it is in UTC, which keeps the results apart from the machine's time zone.
const QDateTime kNow(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);

// An absent time stays absent, which the grouping test needs for its last place.
BriefingRecording recordingOf(const QString& id, const QString& eventId, std::optional<QDateTime> at) {
    BriefingRecording made;
    made.id = id;
    made.eventId = eventId;
    made.recordedAt = at;
    return made;
}

}  // namespace

// Whole units are cut off: 47 h 59 min is still "Tomorrow" and 23 h 59 min is "In 23h". Urgent
// starts below 24 hours, and anything under a minute or already past reads "Now".
TEST(BriefingDisplay, CountdownChip) {
    const struct {
        qint64 seconds;
        const char* english;
        const char* arabic;
        bool urgent;
    } rows[] = {
        {48 * 3600, "In 2d", "خلال 2 يوم", false},   {47 * 3600 + 59 * 60, "Tomorrow", "غدًا", false},
        {24 * 3600, "Tomorrow", "غدًا", false},      {23 * 3600 + 59 * 60, "In 23h", "خلال 23 ساعة", true},
        {59 * 60, "In 59m", "خلال 59 دقيقة", true},  {30, "Now", "الآن", true},
        {0, "Now", "الآن", true},                    {-3600, "Now", "الآن", true},
    };
    for (const auto& row : rows) {
        const auto start = kNow.addSecs(row.seconds);
        EXPECT_EQ(briefing_display::countdown(start, kNow, false).text, QString::fromUtf8(row.english)) << row.seconds;
        EXPECT_EQ(briefing_display::countdown(start, kNow, true).text, QString::fromUtf8(row.arabic)) << row.seconds;
        EXPECT_EQ(briefing_display::countdown(start, kNow, false).urgent, row.urgent) << row.seconds;
    }
}

// Cancelled is shown as such for a coming slot. Otherwise a coming slot is "Upcoming" if booked
// and "Open" if not, even when closed. Once over, a booked slot is "Past", while the open one
// shows its raw status, hence the small letter.
TEST(BriefingDisplay, BadgesAndSlotDuration) {
    BriefingSlotModel slot;
    slot.date = QStringLiteral("2026-03-05");
    slot.startTime = QStringLiteral("10:00");
    slot.endTime = QStringLiteral("11:30");
    const struct {
        const char* status;
        bool upcoming;
        const char* badge;
    } rows[] = {{"cancelled", true, "Cancelled"}, {"booked", true, "Upcoming"}, {"open", true, "Open"},
                {"closed", true, "Open"},         {"booked", false, "Past"},    {"open", false, "open"}};
    for (const auto& row : rows) {
        slot.status = QString::fromLatin1(row.status);
        // The clock moves instead of the slot: ten days on is 12 March, after the slot of 5 March.
        const auto now = row.upcoming ? kNow : kNow.addDays(10);
        EXPECT_EQ(briefing_display::badgeLabel(slot, now), QString::fromLatin1(row.badge)) << row.status;
    }
    const auto duration = briefing_display::slotDuration(slot, kNow);
    EXPECT_EQ(duration.hours, 1);
    EXPECT_EQ(duration.minutes, 30);
}

// Recordings with the same event id share a group, but an empty id joins nothing, so "b" and "d"
// stand alone. Groups are ordered by their newest recording: one day old, then three days, then
// the one without a time.
TEST(BriefingDisplay, RecordingsGroupedNewestFirst) {
    const auto groups = briefing_display::groupRecordings({
        recordingOf("a", "e1", kNow.addDays(-10)),
        recordingOf("b", "", kNow.addDays(-1)),
        recordingOf("c", "e1", kNow.addDays(-3)),
        recordingOf("d", "", std::nullopt),
    });
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].front().id, QStringLiteral("b"));
    ASSERT_EQ(groups[1].size(), 2U);
    EXPECT_EQ(groups[1][0].id, QStringLiteral("c"));
    EXPECT_EQ(groups[1][1].id, QStringLiteral("a"));
    EXPECT_EQ(groups[2].front().id, QStringLiteral("d")) << "no recording time sorts last";
    EXPECT_TRUE(briefing_display::groupRecordings({}).empty());

    // Hours appear only from 3600 s on: 725 s is 12:05 and 3725 s is 1:02:05. Negative lengths
    // read as zero, and anything above 31,536,000 s is held at 8760 hours.
    const struct {
        std::int64_t seconds;
        const char* label;
    } labels[] = {{0, "0:00"}, {-5, "0:00"}, {59, "0:59"}, {65, "1:05"}, {725, "12:05"}, {3600, "1:00:00"},
                  {3725, "1:02:05"}, {31'536'000, "8760:00:00"}, {99'999'999, "8760:00:00"}};
    for (const auto& row : labels) {
        EXPECT_EQ(briefing_display::durationLabel(row.seconds), QString::fromLatin1(row.label)) << row.seconds;
    }
}

TEST(BriefingDisplay, AccessMessagesAndDubaiTime) {
    using briefing_display::accessMessage;
    // A known code decides the message, and the last argument selects Arabic. Without a code,
    // status 503 asks for a retry; an unknown code with 403 falls back to the sign-in text.
    EXPECT_EQ(accessMessage(QStringLiteral("BRIEFING_EMAIL_UNVERIFIED"), 401, true, false),
              QStringLiteral("Your account email must be verified before watching this briefing."));
    EXPECT_EQ(accessMessage(QStringLiteral("BRIEFING_ACCOUNT_ROLE"), 403, false, true),
              QStringLiteral("يتطلب هذا القسم حساب شريك أو عضو فريق مخوّل."));
    EXPECT_EQ(accessMessage(std::nullopt, 503, false, false), QStringLiteral("Unable to check briefing access. Please retry."));
    EXPECT_EQ(accessMessage(QStringLiteral("BRIEFING_OTHER"), 403, true, false), QStringLiteral("Sign in to watch your briefing."));

    // Dubai is four hours ahead of UTC, so 20:30 on Monday becomes 00:30 on Tuesday, and the
    // weekday and date must move with it.
    const QDateTime mondayEvening(QDate(2026, 3, 2), QTime(20, 30), Qt::UTC);
    EXPECT_EQ(briefing_display::dubaiTimeLine(mondayEvening, false), QStringLiteral("Tue, 3 Mar 2026 · 12:30 AM Dubai"));
    EXPECT_EQ(briefing_display::dubaiTimeLine(QDateTime(QDate(2026, 3, 2), QTime(16, 0), Qt::UTC), false),
              QStringLiteral("Mon, 2 Mar 2026 · 8:00 PM Dubai"));
    EXPECT_TRUE(briefing_display::dubaiTimeLine(std::nullopt, false).isEmpty());
    EXPECT_TRUE(briefing_display::dubaiTimeLine(mondayEvening, true).endsWith(QStringLiteral("دبي")));
}

TEST(BriefingDisplay, NativePageLayout) {
    const auto sideBySide = briefing_display::layout(1160, 700, 1.0);
    EXPECT_DOUBLE_EQ(sideBySide.contentWidth, 1128);
    EXPECT_DOUBLE_EQ(sideBySide.stageWidth, 831);
    EXPECT_NEAR(sideBySide.neededHeight, 604.9, 0.1);
    EXPECT_TRUE(sideBySide.wide);
    EXPECT_TRUE(sideBySide.fixed);
    // The same page with larger text loses both the side-by-side arrangement and the fixed height.
    const auto large = briefing_display::layout(1160, 700, 1.625);
    EXPECT_FALSE(large.wide);
    EXPECT_FALSE(large.fixed);
    EXPECT_DOUBLE_EQ(briefing_display::layout(800, 700, 1.0).neededHeight, 749.5);
    // The page must be taller than the needed height: at exactly 749.5 it is not fixed, at 750 it
    // is.
    EXPECT_FALSE(briefing_display::layout(800, 749.5, 1.0).fixed);
    EXPECT_TRUE(briefing_display::layout(800, 750, 1.0).fixed);
}
