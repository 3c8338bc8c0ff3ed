// The weekly briefing slot record and the native briefing records: reading, Dubai times, derived names,
// the playback address checks and the failure's denial code.
#include "models/briefings/briefing_slot.h"
#include "models/briefings/native_briefing_records.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// Each call parses its text anew, so a test can hand in a single field and see how the record
// treats the keys left out. A JsonReadError from the read leaves this helper unchanged, which the
// EXPECT_THROW checks rely on.
BriefingSlotModel slotOf(std::string_view json) {
    return BriefingSlotModel::fromJson(json_read::asObject(json_read::parse(json)));
}

// Seconds are zero. Expected times are given in UTC, so the four-hour Dubai offset shows up
// directly in the numbers.
QDateTime utc(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

// The fixed reference instant, 20 February 2026 at 08:00 UTC, serves both as the fallback for
// unreadable times and as the present moment, so no result depends on the machine's clock.
const QDateTime kNow = utc(2026, 2, 20, 8, 0);

}  // namespace

// Dubai is UTC+4 all year round, so 10:30 there is 06:30 UTC, and 02:15 on 2 March falls on 1
// March at 22:15 UTC. A conversion that kept the date would fail on the second row.
TEST(BriefingSlotRecord, ReadsDubaiWallClockTimes) {
    // The middle rows pin how loosely the texts are read: "9" means 09:00, the seconds of 09:30:45
    // are dropped, and 31 April rolls over to 1 May. A slashed date, an empty time or a day of
    // "xx" gives the fallback instead of an error.
    const struct {
        const char* json;
        // A startsAt instant loses to date and startTime in the first row that has one, which
        // stays at 06:30 UTC. With the source "qova_v2" the instant wins, giving 9 January at
        // 05:00.
        QDateTime start;
    } rows[] = {
        {R"({"date":"2026-03-02","startTime":"10:30"})", utc(2026, 3, 2, 6, 30)},
        {R"({"date":"2026-03-02","startTime":"02:15"})", utc(2026, 3, 1, 22, 15)},
        {R"({"date":"2026-03-02","startTime":"9"})", utc(2026, 3, 2, 5, 0)},
        {R"({"date":"2026-03-02","startTime":"09:30:45"})", utc(2026, 3, 2, 5, 30)},
        {R"({"date":"2026-04-31","startTime":"10:00"})", utc(2026, 5, 1, 6, 0)},
        {R"({"date":"2026-03-02","startTime":"10:30","startsAt":"2026-03-02T05:00:00Z"})", utc(2026, 3, 2, 6, 30)},
        {R"({"date":"2026-03-02","startTime":"10:30","startsAt":"2026-01-09T05:00:00Z","source":"qova_v2"})",
         utc(2026, 1, 9, 5, 0)},
        {R"({"date":"02/03/2026","startTime":"10:30"})", kNow},
        {R"({"date":"2026-03-02","startTime":""})", kNow},
        {R"({"date":"2026-03-xx","startTime":"10:00"})", kNow},
    };
    for (const auto& row : rows) {
        // QDateTime equality compares instants, so the check holds whichever time zone the
        // returned value carries. The JSON is printed to tell the rows apart.
        EXPECT_EQ(slotOf(row.json).startDateTime(kNow), row.start) << row.json;
    }
    // This slot names no title, time zone or capacity, so the checks below also cover the defaults
    // for absent keys. The end time takes the same four-hour shift: 11:30 becomes 07:30 UTC.
    const auto slot = slotOf(R"({"date":"2026-03-02","startTime":"10:30","endTime":"11:30","status":"open"})");
    EXPECT_EQ(slot.endDateTime(kNow), utc(2026, 3, 2, 7, 30));
    EXPECT_EQ(slot.timezone, QStringLiteral("Asia/Dubai"));
    EXPECT_EQ(slot.title, QStringLiteral("ZELTO Briefing"));
    EXPECT_EQ(slot.maxAttendees, 1);
    EXPECT_TRUE(slot.isUpcoming(kNow));
    EXPECT_FALSE(slotOf(R"({"date":"02/03/2026","startTime":"10:30"})").isUpcoming(kNow)) << "unreadable → now";
}

TEST(BriefingSlotRecord, ReadsFieldsByTheirRules) {
    // The id exceeds 32 bits, so it has to be held in a 64-bit integer. The next two lines show
    // that text and fractions give none instead of a converted or rounded id.
    EXPECT_EQ(slotOf(R"({"zoomMeetingId":81234567890})").zoomMeetingId, 81234567890);
    EXPECT_FALSE(slotOf(R"({"zoomMeetingId":"81234567890"})").zoomMeetingId);
    EXPECT_FALSE(slotOf(R"({"zoomMeetingId":8.5})").zoomMeetingId);
    // The fraction is cut off, not rounded: 25.9 gives 25, where rounding would give 26.
    EXPECT_EQ(slotOf(R"({"maxAttendees":25.9})").maxAttendees, 25);
    EXPECT_EQ(slotOf(R"({"maxAttendees":9.2e18})").maxAttendees, 9200000000000000000);
    // INT64_MAX is about 9.223e18, so 9.2e18 still fits while 9.3e18 is held at the limit.
    // Converting an out-of-range double to an integer is undefined in C++, so the limit has to be
    // applied before the cast.
    EXPECT_EQ(slotOf(R"({"maxAttendees":9.3e18})").maxAttendees, INT64_MAX) << "a number never fails the read";
    EXPECT_EQ(slotOf(R"({"maxAttendees":-1e300})").maxAttendees, INT64_MIN);
    EXPECT_EQ(slotOf(R"({"maxAttendees":null})").maxAttendees, 1);
    // A capacity sent as text fails the whole read, while null takes the default of 1. The meeting
    // id above treats text as absent instead.
    EXPECT_THROW((void)slotOf(R"({"maxAttendees":"25"})"), json_read::JsonReadError);
    EXPECT_EQ(slotOf(R"({"title":null})").title, QStringLiteral("ZELTO Briefing"));
    // An empty title is kept as sent, and the default replaces it for null alone. QString compares
    // null and empty strings as equal, so this check accepts either.
    EXPECT_EQ(slotOf(R"({"title":""})").title, QString());
    EXPECT_EQ(slotOf(R"({"_id":12})").id, QStringLiteral("12"));
    EXPECT_FALSE(slotOf(R"({"status":"Cancelled"})").isCancelled());
    EXPECT_TRUE(slotOf(R"({"status":"cancelled"})").isCancelled());
    // Without the matching source the instant is not stored at all, so code that reads the field
    // directly must expect none.
    EXPECT_FALSE(slotOf(R"({"startsAt":"2026-03-02T05:00:00Z"})").startsAt);
    EXPECT_FALSE(slotOf(R"({"bookedAt":"yesterday"})").bookedAt);
    EXPECT_FALSE(slotOf(R"({"zoomJoinUrl":""})").hasZoom());
}

TEST(BriefingSlotRecord, NamesHostAndDeveloper) {
    // With no developer or company given, the host name stands in for the developer, trimmed of
    // its blanks. Both names are then equal, so no distinct developer is reported.
    const auto sara = slotOf(R"({"bookedByName":"  Sara  "})");
    EXPECT_EQ(sara.hostName(), QStringLiteral("Sara"));
    EXPECT_EQ(sara.developerName(), QStringLiteral("Sara"));
    EXPECT_EQ(sara.primaryHostOrDeveloper(), QStringLiteral("Sara"));
    EXPECT_FALSE(sara.hasDistinctDeveloper());

    const auto harbor = slotOf(R"({"bookedByName":"Sara","contact":{"company_name":"Harbor Homes"}})");
    EXPECT_EQ(harbor.developerName(), QStringLiteral("Harbor Homes"));
    EXPECT_TRUE(harbor.hasDistinctDeveloper());
    // The comparison disregards case and surrounding blanks: "sara " and "Sara" count as the same
    // name.
    EXPECT_FALSE(slotOf(R"({"bookedByName":"Sara","contact":{"company_name":"sara "}})").hasDistinctDeveloper());
    // A contact that is text instead of an object is passed over without failing the record, and
    // the search goes on to the booker's display name.
    EXPECT_EQ(slotOf(R"({"contact":"text","bookedBy":{"displayName":"Palm Devs"}})").developerName(),
              QStringLiteral("Palm Devs"));
    EXPECT_TRUE(slotOf(R"({"developer":"Emaar"})").hasDistinctDeveloper()) << "no host counts as different";
}

TEST(NativeBriefingRecords, EventWaitingAndDubaiTime) {
    const auto read = [](std::string_view json) {
        return BriefingEvent::fromJson(json_read::asObject(json_read::parse(json)));
    };
    EXPECT_TRUE(read(R"({"status":"scheduled","live":false})").waitingAt(kNow));
    // A start a week ahead and a missing start both count as waiting. An end one day before the
    // reference instant rules it out even though the status still says scheduled.
    EXPECT_TRUE(read(R"({"status":"scheduled","startsAt":"2026-02-27T10:00:00Z"})").waitingAt(kNow));
    EXPECT_FALSE(read(R"({"status":"scheduled","endsAt":"2026-02-19T10:00:00Z"})").waitingAt(kNow));
    EXPECT_FALSE(read(R"({"status":"ended"})").waitingAt(kNow));
    EXPECT_FALSE(read(R"({"status":"live","live":true})").waitingAt(kNow));
    // The flag needs a JSON boolean; the text "true" reads as false and does not throw.
    EXPECT_FALSE(read(R"({"status":"scheduled","live":"true"})").live);
    // The result carries the Dubai clock reading in UTC fields: 20:30 plus four hours is 00:30 on
    // the next day. It is a shifted value for display and must not be compared with real instants.
    EXPECT_EQ(native_briefing::briefingDubaiTime(utc(2026, 3, 1, 20, 30)), utc(2026, 3, 2, 0, 30));
}

TEST(NativeBriefingRecords, RecordingPresentersAndMetadata) {
    const auto read = [](std::string_view json) {
        return BriefingRecording::fromJson(json_read::asObject(json_read::parse(json)));
    };
    // The blank presenter name is skipped, so the line starts with the developer and takes the
    // project from the nested presenter object. The duration arrives as text and still becomes 65.
    const auto nested = read(R"({"id":"a","presenterName":" ","developerName":"Emaar",)"
                             R"("presenter":{"projectName":"Creek Vista"},"durationSeconds":"65"})");
    EXPECT_EQ(nested.presenterLine, QStringLiteral("Emaar \u00B7 Creek Vista"));
    EXPECT_EQ(nested.metadata(), nested.presenterLine);
    EXPECT_EQ(nested.durationSeconds, 65);
    EXPECT_EQ(read(R"({"durationSeconds":"x"})").durationSeconds, 0);
    // The entry 3 is not an object and is dropped, leaving two presenters. Their lines are
    // identical, so the metadata shows the line once although the list keeps both.
    const auto twice = read(R"({"presenters":[{"name":"Sara","developer":"Emaar","projectName":"Vista"},3,)"
                            R"({"name":"Sara","developer":"Emaar","projectName":"Vista"}]})");
    EXPECT_EQ(twice.presenters.size(), 2U);
    EXPECT_EQ(twice.metadata(), QStringLiteral("Sara \u00B7 Emaar \u00B7 Vista"));
    EXPECT_EQ(read(R"({"presenterName":7,"developer":{"x":1}})").presenterLine, QString());
}

TEST(NativeBriefingRecords, FailureKeepsOnlyWellFormedCodes) {
    EXPECT_EQ(BriefingFailure(403, QStringLiteral("BRIEFING_EMAIL_UNVERIFIED")).code(),
              QStringLiteral("BRIEFING_EMAIL_UNVERIFIED"));
    EXPECT_FALSE(BriefingFailure(403, QStringLiteral("briefing_email_unverified")).code());
    // The prefix may be followed by at most 64 characters, so 73 in total pass and 74 do not. A
    // code that breaks the pattern yields none, as the lowercase one above does.
    EXPECT_FALSE(BriefingFailure(403, QStringLiteral("BRIEFING_") + QString(65, QLatin1Char('A'))).code());
    EXPECT_TRUE(BriefingFailure(403, QStringLiteral("BRIEFING_") + QString(64, QLatin1Char('A'))).code());
    EXPECT_STREQ(BriefingFailure(204).what(), "Briefing unavailable (204)");
    EXPECT_TRUE(native_briefing::isBriefingVideoId(QString(32, QLatin1Char('a'))));
    EXPECT_FALSE(native_briefing::isBriefingVideoId(QString(32, QLatin1Char('A'))));
    EXPECT_FALSE(native_briefing::isBriefingVideoId(QString(31, QLatin1Char('a'))));
}

TEST(NativeBriefingRecords, PlaybackAddressChecks) {
    const QStringList domains{QStringLiteral("videodelivery.example"), QStringLiteral("127.0.0.1")};
    // The expiry is pasted in unquoted, so a row can send a JSON number or, with its own quotes, a
    // JSON text. Both values go into one arg call, so a percent sign inside the address is not
    // taken for a placeholder.
    const auto read = [&domains](const QString& url, std::string_view expiry) {
        const auto json = QStringLiteral(R"({"item":{"hlsUrl":"%1","expiresInSeconds":%2}})")
                              .arg(url, QString::fromUtf8(expiry.data(), qsizetype(expiry.size())));
        return native_briefing::readPlayback(json_read::asObject(json_read::parse(json.toUtf8())), domains);
    };
    const QString good = QStringLiteral("https://cdn1.videodelivery.example/abc/manifest/video.m3u8");
    // The lifetime must lie between 30 and 3600 seconds, both included. The host must be a
    // subdomain of a listed domain, compared without case: the bare domain fails, and so does a
    // name that merely ends in the same letters with no dot before them. The listed IP address is
    // matched whole and may use plain http with a port.
    const struct {
        QString url;
        const char* expiry;
        bool accepted;
    } rows[] = {
        {good, "600", true},
        {good + QStringLiteral("?token=x"), "600", true},
        {QStringLiteral("https://CDN1.VideoDelivery.example/abc/manifest/video.m3u8"), "600", true},
        {good, "\"600\"", true},
        {good, "29", false},
        {good, "30", true},
        {good, "3600", true},
        {good, "3601", false},
        {QStringLiteral("http://cdn1.videodelivery.example/abc/manifest/video.m3u8"), "600", false},
        {QStringLiteral("https://u:p@cdn1.videodelivery.example/abc/manifest/video.m3u8"), "600", false},
        {QStringLiteral("https://videodelivery.example/abc/manifest/video.m3u8"), "600", false},
        {QStringLiteral("https://evilvideodelivery.example/abc/manifest/video.m3u8"), "600", false},
        {QStringLiteral("https://cdn1.videodelivery.example/abc/manifest/audio.m3u8"), "600", false},
        {QStringLiteral("http://127.0.0.1:8787/hls/manifest/video.m3u8"), "600", true},
        {QStringLiteral("http://a.127.0.0.1/hls/manifest/video.m3u8"), "600", false},
    };
    for (const auto& row : rows) {
        if (row.accepted) {
            EXPECT_EQ(read(row.url, row.expiry).expiresIn.count() > 0, true) << row.url.toStdString();
        } else {
            // The expiry is printed too, because several rows share one address and differ in
            // nothing else.
            EXPECT_THROW((void)read(row.url, row.expiry), BriefingFailure) << row.url.toStdString() << row.expiry;
        }
    }
    // An item of the wrong JSON type is reported as a BriefingFailure, so callers of the playback
    // read meet the same error type as for a refused address.
    EXPECT_THROW((void)native_briefing::readPlayback(json_read::asObject(json_read::parse(R"({"item":[]})")), domains),
                 BriefingFailure);
}
