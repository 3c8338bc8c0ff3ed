// Dates written by ICU's formatters, made once and kept: making a formatter, and above all a pattern
// generator, costs far more than writing one date with it (a list of a few hundred dates spent most of
// its time making them). Each is kept per locale, pattern and time zone on the thread that uses it, as
// ICU's formatters must not be shared between threads.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace icu_dates {

// A date as written, with the place of its first day-of-month field when the pattern has one.
struct Written {
    QString text;
    std::optional<std::pair<int, int>> dayField;
};

// `msecsSinceEpoch` written with the ICU pattern `pattern` for the ICU locale `locale` (such as
// "ar@calendar=gregorian"), in the time zone `zoneId` ("UTC" or an IANA id). Nothing when ICU refuses the
// pattern or the locale.
[[nodiscard]] std::optional<Written> write(double msecsSinceEpoch, const QString& pattern, const QByteArray& locale,
                                           const QByteArray& zoneId);
// The system's time zone id: looked up once (on Linux each lookup reads the file system) and again only
// when the TZ variable changes.
[[nodiscard]] QByteArray localZoneId();
// The same in the system's time zone.
[[nodiscard]] std::optional<Written> writeLocal(double msecsSinceEpoch, const QString& pattern,
                                                const QByteArray& locale);
// The locale's best pattern for an ICU skeleton ("yMMMd", "Hm"); nothing when ICU has no generator for it.
[[nodiscard]] std::optional<QString> bestPattern(const QByteArray& locale, const QString& skeleton);

}  // namespace icu_dates
