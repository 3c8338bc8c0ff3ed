// Tests that numbers and date-times print and parse exactly as the back end's Dart code does.
#include "utils/dart_values.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

using dart::DartDateTime;

namespace {

// Microseconds since the epoch. The LL suffix makes the product 64-bit, as it is far too large for
// a 32-bit int.
constexpr std::int64_t kMarch1Noon = 1709294400LL * 1'000'000;  // 2024-03-01T12:00:00Z

// Pins the process time zone for one test so local-time results do not depend on the machine.
class ScopedTimeZone {
public:
    // The old state is read in the initialiser list, before TZ is overwritten. The C library may
    // keep the zone it has already loaded, so tzset is needed to make the new value take effect.
    // TZ belongs to the whole process, so no other thread should be working with local time
    // meanwhile.
    explicit ScopedTimeZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // An unset TZ is removed again rather than set to empty text, because the two can select
    // different zones. The final tzset makes the restored zone current for the tests that follow.
    ~ScopedTimeZone() {
        if (m_had) {
            qputenv("TZ", m_old);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the zone a second time, possibly in the middle of another test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Tells an unset variable from one set to empty text, which m_old alone cannot do.
    bool m_had;
    QByteArray m_old;
};

}  // namespace

TEST(DartDoubleToString, MatchesDartLayout) {
    // The digits are the shortest that read back as the same double, so 0.1 stays "0.1" while 0.1
    // + 0.2 needs seventeen digits. 9007199254740993 is 2^53 + 1, which a double cannot hold,
    // hence the final 2. Plain notation is used from 0.000001 up to just below 1e21 and always
    // shows a fraction; outside that range an exponent appears.
    const std::pair<double, const char*> cases[] = {
        {250000.0, "250000.0"},
        {1.0, "1.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {3.14, "3.14"},
        {0.1 + 0.2, "0.30000000000000004"},
        {12345.678, "12345.678"},
        {9007199254740993.0, "9007199254740992.0"},
        {1e20, "100000000000000000000.0"},
        {123456789012345680000.0, "123456789012345680000.0"},
        {1e21, "1e+21"},
        {-1e21, "-1e+21"},
        {1.5e22, "1.5e+22"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.000001, "0.000001"},
        {0.000123, "0.000123"},
        {1e-7, "1e-7"},
        {-1.5e-7, "-1.5e-7"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : cases) {
        // Comparing text rather than numbers lets NaN be checked and keeps -0.0 distinct from 0.0.
        EXPECT_EQ(dart::doubleToString(value), expected) << "for " << expected;
    }
    EXPECT_EQ(dart::doubleToQString(250000.0), QStringLiteral("250000.0"));
}

TEST(DartDateTime, ParsesEveryZonedFormDartAcceptsToTheSameUtcInstant) {
    struct Case {
        const char* text;
        std::int64_t micros;
    };
    // An offset is subtracted to reach UTC: 16:00 at +04:00 and 06:30 at -05:30 are both 12:00Z.
    // February 2024 has 29 days, so its day 30 is 1 March, and month 14 of 2023 is February 2024.
    const Case cases[] = {
        {"2024-03-01T12:00:00Z", kMarch1Noon},
        {"2024-03-01T12:00:00.000Z", kMarch1Noon},
        {"2024-03-01 12:00:00.000Z", kMarch1Noon},
        {"2024-03-01T12:00z", kMarch1Noon},
        {"2024-03-01T12Z", kMarch1Noon},
        {"20240301T120000Z", kMarch1Noon},
        {"2024-03-01T12:00:00 Z", kMarch1Noon},
        {"+002024-03-01T12:00:00Z", kMarch1Noon},
        {"2024-03-01T16:00:00+04:00", kMarch1Noon},
        {"2024-03-01T16:00:00+0400", kMarch1Noon},
        {"2024-03-01T07:00:00-05", kMarch1Noon},
        {"2024-03-01T06:30:00-05:30", kMarch1Noon},
        {"2024-03-01T12:00:00.123456Z", kMarch1Noon + 123456},
        {"2024-03-01T12:00:00,5Z", kMarch1Noon + 500000},
        // Only six fraction digits count; the rest are dropped, as Dart does.
        {"2024-03-01T12:00:00.1234569Z", kMarch1Noon + 123456},
        // Out-of-range fields roll over instead of failing.
        {"2024-02-30T12:00:00Z", kMarch1Noon},
        {"2024-03-01T11:60:00Z", kMarch1Noon},
        {"2023-14-01T12:00:00Z",
         DartDateTime::parse(QStringLiteral("2024-02-01T12:00:00Z")).microsecondsSinceEpoch()},
    };
    for (const auto& c : cases) {
        const auto parsed = DartDateTime::tryParse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        // Text with a numeric offset also yields a UTC value; the offset shifts the instant and is
        // not kept.
        EXPECT_TRUE(parsed->isUtc()) << c.text;
        EXPECT_EQ(parsed->microsecondsSinceEpoch(), c.micros) << c.text;
    }
}

TEST(DartDateTime, RejectsTextOutsideDartsGrammarOrRange) {
    // Most entries break the form: a zone without a time, a one-digit offset, surrounding white
    // space, or a point without digits. The last is well formed and fails only on range, as the
    // final valid instant falls in September 275760.
    const char* invalid[] = {
        "",
        "hello",
        "2024-3-1",
        "2024-03-01T",
        "2024-03-01Z",
        "2024-03-01T12:00:00+4",
        "2024-03-01T12:00:00Z\n",
        " 2024-03-01T12:00:00Z",
        "2024-03-01T12:00:00.Z",
        "2024/03/01",
        "275761-01-01T00:00:00Z",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(DartDateTime::tryParse(QString::fromLatin1(text)).has_value()) << text;
    }
    // parse reports by exception the same failure that tryParse reports with an empty optional.
    EXPECT_THROW((void)DartDateTime::parse(QStringLiteral("2024/03/01")), std::invalid_argument);
}

TEST(DartDateTime, UtcTextRoundTripsExactly) {
    // Three fraction digits are printed, or six when the microseconds are not zero. Years outside
    // 0000 to 9999 need a sign, and the wide ones six digits. The 1969 entry is -1 microsecond,
    // which has to borrow from the second, minute, hour and day to print correctly.
    const char* texts[] = {
        "2024-03-01T12:00:00.000Z",    "2024-03-01T12:00:00.123Z",    "2024-03-01T12:00:00.000001Z",
        "2024-03-01T12:00:00.999999Z", "1969-12-31T23:59:59.999999Z", "0000-01-01T00:00:00.000Z",
        "-0001-12-31T23:59:59.000Z",   "+012345-06-07T08:09:10.011Z", "-012345-06-07T08:09:10.011Z",
        "+275760-09-13T00:00:00.000Z",
    };
    for (const char* text : texts) {
        const auto parsed = DartDateTime::tryParse(QString::fromLatin1(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->toIso8601String(), QString::fromLatin1(text));
        // toString puts a space where the ISO form has a T, and its text must parse back too. The
        // comparison below also requires the UTC flag to survive.
        const auto again = DartDateTime::tryParse(parsed->toString());
        ASSERT_TRUE(again.has_value()) << parsed->toString().toStdString();
        EXPECT_EQ(*again, *parsed) << text;
    }
}

TEST(DartDateTime, FormatsLikeDart) {
    // 7,000,042 microseconds are 7 seconds and 42 microseconds, so the milliseconds print as 000
    // before the 042.
    const auto value = DartDateTime::fromMicrosecondsSinceEpoch(kMarch1Noon + 7'000'042, true);
    EXPECT_EQ(value.toIso8601String(), QStringLiteral("2024-03-01T12:00:07.000042Z"));
    EXPECT_EQ(value.toString(), QStringLiteral("2024-03-01 12:00:07.000042Z"));
    const auto wideYear = DartDateTime::parse(QStringLiteral("+012345-01-02T03:04:05Z"));
    // toString writes a wide year without the plus sign and leading zero that toIso8601String
    // uses.
    EXPECT_EQ(wideYear.toString(), QStringLiteral("12345-01-02 03:04:05.000Z"));
    EXPECT_EQ(wideYear.year(), 12345);
    EXPECT_EQ(DartDateTime().toIso8601String(), QStringLiteral("1970-01-01T00:00:00.000Z"));
    // The fraction .016017 splits into 16 milliseconds and 17 microseconds, not 16,017
    // microseconds. Weekdays count from Monday as 1, so this Friday gives 5.
    const auto fields = DartDateTime::parse(QStringLiteral("2024-03-01T13:14:15.016017Z"));
    EXPECT_EQ(
        std::vector<int>({fields.year(), fields.month(), fields.day(), fields.hour(), fields.minute(),
                          fields.second(), fields.millisecond(), fields.microsecond(), fields.weekday()}),
        std::vector<int>({2024, 3, 1, 13, 14, 15, 16, 17, 5}));
}

TEST(DartDateTime, EqualityNeedsTheSameFlagWhileOrderingComparesInstants) {
    ScopedTimeZone zone("Asia/Dubai");
    const auto utc = DartDateTime::parse(QStringLiteral("2024-03-01T12:00:00Z"));
    const auto local = utc.toLocal();
    // Equality includes the UTC flag, so these differ although they name one instant. They would
    // differ even if the local zone were UTC.
    EXPECT_NE(utc, local);
    EXPECT_TRUE(utc.isAtSameMomentAs(local));
    // The ordering is weak because values that compare as equivalent here need not be equal. Code
    // that sorts or searches by it must not treat equivalence as ==.
    EXPECT_EQ(utc <=> local, std::weak_ordering::equivalent);
    EXPECT_EQ(local.toUtc(), utc);
    const auto later = utc.addMicroseconds(1);
    EXPECT_TRUE(later.isAfter(local));
    EXPECT_TRUE(local.isBefore(later));
    EXPECT_LT(local, later);
}

TEST(DartDateTime, LocalTextIsReadAndWrittenInTheSystemZone) {
    ScopedTimeZone zone("Asia/Dubai");
    // Text without a zone is local: 16:00 in Dubai, four hours ahead, is 12:00 UTC. The output
    // carries no offset either, so it gives the same instant only when read in the same zone.
    const auto local = DartDateTime::parse(QStringLiteral("2024-03-01T16:00:00.250"));
    EXPECT_FALSE(local.isUtc());
    EXPECT_EQ(local.microsecondsSinceEpoch(), kMarch1Noon + 250'000);
    EXPECT_EQ(local.offsetFromUtcSeconds(), 4 * 3600);
    EXPECT_EQ(local.toIso8601String(), QStringLiteral("2024-03-01T16:00:00.250"));
    EXPECT_EQ(local.toString(), QStringLiteral("2024-03-01 16:00:00.250"));
    EXPECT_EQ(local.toUtc().toIso8601String(), QStringLiteral("2024-03-01T12:00:00.250Z"));
    // A date alone means local midnight, not UTC midnight.
    EXPECT_EQ(DartDateTime::parse(QStringLiteral("2024-03-01")).toIso8601String(),
              QStringLiteral("2024-03-01T00:00:00.000"));
}

TEST(DartDateTime, LocalTimesAroundDaylightSavingResolveAsDartDoes) {
    ScopedTimeZone zone("America/New_York");
    // 02:30 does not exist on 2024-03-10; Dart moves it forward to 03:30 daylight time.
    const auto gap = DartDateTime::parse(QStringLiteral("2024-03-10T02:30:00"));
    EXPECT_EQ(gap.toIso8601String(), QStringLiteral("2024-03-10T03:30:00.000"));
    // 03:30 daylight time is four hours behind UTC, giving 07:30Z.
    EXPECT_EQ(gap.toUtc().toIso8601String(), QStringLiteral("2024-03-10T07:30:00.000Z"));
    // 01:30 happens twice on 2024-11-03; Dart takes the first (daylight) one.
    const auto overlap = DartDateTime::parse(QStringLiteral("2024-11-03T01:30:00"));
    // The first 01:30 is at UTC-4 and gives 05:30Z; the second, at UTC-5, would be 06:30Z.
    EXPECT_EQ(overlap.toUtc().toIso8601String(), QStringLiteral("2024-11-03T05:30:00.000Z"));
    EXPECT_EQ(overlap.toIso8601String(), QStringLiteral("2024-11-03T01:30:00.000"));
    // Summer and winter offsets both apply to plain local text.
    EXPECT_EQ(DartDateTime::parse(QStringLiteral("2024-07-01T08:00:00")).toUtc().toIso8601String(),
              QStringLiteral("2024-07-01T12:00:00.000Z"));
    EXPECT_EQ(DartDateTime::parse(QStringLiteral("2024-01-01T07:00:00")).toUtc().toIso8601String(),
              QStringLiteral("2024-01-01T12:00:00.000Z"));
}

TEST(DartDateTime, ConvertsToAndFromQDateTime) {
    ScopedTimeZone zone("Asia/Dubai");
    const QDateTime utcQt(QDate(2024, 3, 1), QTime(12, 0, 0, 5), QTimeZone::utc());
    const auto fromUtc = DartDateTime::fromQDateTime(utcQt);
    EXPECT_TRUE(fromUtc.isUtc());
    // The 5 milliseconds in the QTime become 5000 microseconds.
    EXPECT_EQ(fromUtc.microsecondsSinceEpoch(), kMarch1Noon + 5000);
    EXPECT_EQ(fromUtc.toQDateTime(), utcQt);
    // Checked separately because QDateTime's equality compares only the instant, so the line above
    // would also pass for a local value.
    EXPECT_EQ(fromUtc.toQDateTime().timeSpec(), Qt::UTC);

    const auto fromLocal = DartDateTime::fromQDateTime(utcQt.toLocalTime());
    EXPECT_FALSE(fromLocal.isUtc());
    EXPECT_EQ(fromLocal.toQDateTime().timeSpec(), Qt::LocalTime);

    // A fixed offset is neither UTC nor the system zone. It is converted to a UTC value, so 16:00
    // at four hours ahead becomes 12:00Z.
    const QDateTime offsetQt(QDate(2024, 3, 1), QTime(16, 0), QTimeZone(4 * 3600));
    EXPECT_EQ(DartDateTime::fromQDateTime(offsetQt),
              DartDateTime::fromMicrosecondsSinceEpoch(kMarch1Noon, true));
    EXPECT_THROW((void)DartDateTime::fromQDateTime(QDateTime()), std::invalid_argument);

    // Sub-millisecond precision is lost in QDateTime; pre-epoch values floor, not truncate.
    EXPECT_EQ(DartDateTime::fromMicrosecondsSinceEpoch(-1, true).toQDateTime().toMSecsSinceEpoch(), -1);
    // One microsecond before the epoch belongs to millisecond -1. Truncating division would give 0
    // and move the value forward in time.
    EXPECT_EQ(DartDateTime::fromMicrosecondsSinceEpoch(-1, true).millisecondsSinceEpoch(), -1);
}

TEST(DartDateTime, RejectsInstantsOutsideDartsRange) {
    // 100,000,000 days of 86,400,000,000 microseconds each, the limit on both sides of the epoch.
    // It still fits in 64 bits, so passing it by a little is a range error and not an overflow.
    constexpr std::int64_t kMax = 8'640'000'000'000'000'000;
    EXPECT_NO_THROW((void)DartDateTime::fromMicrosecondsSinceEpoch(kMax, true));
    EXPECT_THROW((void)DartDateTime::fromMicrosecondsSinceEpoch(kMax + 1, true), std::out_of_range);
    // One millisecond below the lower limit, so the check must also cover values given in
    // milliseconds.
    EXPECT_THROW((void)DartDateTime::fromMillisecondsSinceEpoch(-kMax / 1000 - 1, false), std::out_of_range);
    EXPECT_THROW((void)DartDateTime::fromMicrosecondsSinceEpoch(kMax, true).addMicroseconds(1),
                 std::out_of_range);
}

TEST(DartDateTime, RefusesYearsBeyondTheRangeWithoutOverflowing) {
    ScopedTimeZone zone("Asia/Dubai");
    // Six-digit years whose microseconds do not fit in 64 bits used to wrap round into ordinary dates.
    const char* refused[] = {
        "300000-0532T23",
        "586524-01-20T00:00:00Z",
        "+999999-99-99T99:99:99.999999-99:99",
        "-999999-01-01T00:00:00Z",
        "-999999-01-01",
        "+275760-09-13T00:00:00.000001Z",
        "-271821-04-19T23:59:59.999999Z",
        "+275760-09-13T04:00:00.000001",  // local: one microsecond past the end in Dubai
    };
    for (const char* text : refused) {
        EXPECT_FALSE(DartDateTime::tryParse(QString::fromLatin1(text)).has_value()) << text;
    }
    constexpr std::int64_t kMax = 8'640'000'000'000'000'000;
    // Both limits are themselves valid. In the last entry 93 hours are 3 days and 21 hours, so 9
    // September becomes 12 September 21:00, three hours before the end.
    const std::pair<const char*, std::int64_t> edges[] = {
        {"+275760-09-13T00:00:00Z", kMax},
        {"-271821-04-20T00:00:00Z", -kMax},
        {"+275760-09-13T04:00:00", kMax},
        {"+275760-09-09T93:00:00Z", kMax - 3 * 3'600'000'000LL},  // hours past the day roll over
    };
    for (const auto& [text, micros] : edges) {
        const auto parsed = DartDateTime::tryParse(QString::fromLatin1(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->microsecondsSinceEpoch(), micros) << text;
    }

    const auto last = DartDateTime::fromMicrosecondsSinceEpoch(kMax, true);
    // The sum must be checked before it is made. In wrapped 64-bit arithmetic it would come to
    // about -5.8e17, which lies inside the allowed range, so a check on the result would accept
    // it.
    EXPECT_THROW((void)last.addMicroseconds(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
    EXPECT_THROW((void)DartDateTime::fromMicrosecondsSinceEpoch(-kMax, false)
                     .addMicroseconds(std::numeric_limits<std::int64_t>::min()),
                 std::out_of_range);
}
