// Dates written by the kept ICU formatters: each locale, pattern and zone keeps its own.
#include "locale/icu_dates.h"

#include "locale/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// 2024-03-01 23:30 UTC: still the 1st in UTC, already the 2nd in Dubai (UTC+4).
constexpr double kLateOnTheFirst = 1709335800000.0;

TEST(IcuDates, EachLocalePatternAndZoneWritesItsOwnDate) {
    struct Case {
        const char* pattern;
        QByteArray locale;
        QByteArray zone;
        QString expected;
    };
    const Case cases[] = {
        {"d MMM yyyy HH:mm", "en@calendar=gregorian", "UTC", QStringLiteral("1 Mar 2024 23:30")},
        {"d MMM yyyy HH:mm", "en@calendar=gregorian", "Asia/Dubai", QStringLiteral("2 Mar 2024 03:30")},
        // The same pattern and zone again after another zone: not the formatter of the other zone.
        {"d MMM yyyy HH:mm", "en@calendar=gregorian", "UTC", QStringLiteral("1 Mar 2024 23:30")},
        {"yyyy-MM-dd", "en@calendar=gregorian", "Asia/Dubai", QStringLiteral("2024-03-02")},
        {"d MMMM", "ar@numbers=latn", "UTC", QStringLiteral("1 مارس")},
        {"d MMMM", "en", "UTC", QStringLiteral("1 March")},
    };
    for (const Case& c : cases) {
        const auto written = icu_dates::write(kLateOnTheFirst, QString::fromLatin1(c.pattern), c.locale, c.zone);
        ASSERT_TRUE(written.has_value()) << c.pattern << ' ' << c.locale.constData();
        EXPECT_EQ(written->text, c.expected) << c.pattern << ' ' << c.locale.constData() << ' ' << c.zone.constData();
    }
}

TEST(IcuDates, FindsTheDayFieldAndTheLocalesBestPattern) {
    const auto written = icu_dates::write(kLateOnTheFirst, QStringLiteral("MMM d, yyyy"), "en", "UTC");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->text, QStringLiteral("Mar 1, 2024"));
    ASSERT_TRUE(written->dayField.has_value());
    EXPECT_EQ(*written->dayField, (std::pair{4, 5}));
    EXPECT_FALSE(icu_dates::write(kLateOnTheFirst, QStringLiteral("HH"), "en", "UTC")->dayField.has_value());

    EXPECT_EQ(icu_dates::bestPattern("en", QStringLiteral("yMMMd")), QStringLiteral("MMM d, y"));
    const auto arabic = icu_dates::bestPattern("ar@calendar=gregorian", QStringLiteral("yMMMd"));
    ASSERT_TRUE(arabic.has_value());
    EXPECT_NE(*arabic, QStringLiteral("MMM d, y"));
}

TEST(IcuDates, APatternIcuRefusesWritesNothing) {
    // A letter that names no field is refused.
    EXPECT_FALSE(icu_dates::write(kLateOnTheFirst, QStringLiteral("yyyy t"), "en", "UTC").has_value());
}

}  // namespace
