// Number and date-time values that print and parse exactly as the back end's own (Dart) code does.
#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

class QDateTime;

namespace dart {

// Dart's double.toString(): "250000.0", "0.1", "1e-7", "1.5e+22", "NaN", "-Infinity".
[[nodiscard]] std::string doubleToString(double value);
[[nodiscard]] QString doubleToQString(double value);

// An instant with microsecond precision and a UTC/local flag, like Dart's DateTime. Local values
// are shown in the system time zone.
class DartDateTime {
public:
    // The Unix epoch in UTC.
    DartDateTime() noexcept = default;

    // Dart's accepted range: ±8.64e15 ms around the epoch. Outside it throws std::out_of_range.
    [[nodiscard]] static DartDateTime fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc);
    [[nodiscard]] static DartDateTime fromMillisecondsSinceEpoch(std::int64_t millis, bool isUtc);
    // UTC stays UTC, local time stays local; a fixed offset or named zone becomes its UTC instant.
    // Throws std::invalid_argument for an invalid QDateTime.
    [[nodiscard]] static DartDateTime fromQDateTime(const QDateTime& dateTime);
    // Local time now, read from appClock().
    [[nodiscard]] static DartDateTime now();

    // DateTime.parse's grammar: "2024-03-01", "20240301", "2024-03-01 12:00", "2024-03-01T12:00:00.123456",
    // "…Z", "…+04:00", "…-0500", "…-05". A zone makes the value UTC; without one it is local. Out-of-range
    // fields roll over ("2024-02-30" is 1 March); fraction digits past the sixth are dropped. An instant
    // outside Dart's range (years beyond ±275,760) gives none.
    [[nodiscard]] static std::optional<DartDateTime> tryParse(const QString& text);
    // As tryParse, throwing std::invalid_argument naming the text when it is not a date-time.
    [[nodiscard]] static DartDateTime parse(const QString& text);

    [[nodiscard]] std::int64_t microsecondsSinceEpoch() const noexcept { return m_micros; }
    [[nodiscard]] std::int64_t millisecondsSinceEpoch() const noexcept;
    [[nodiscard]] bool isUtc() const noexcept { return m_isUtc; }

    // Calendar fields in this value's own zone (UTC, or the system zone for local values).
    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] int second() const;
    [[nodiscard]] int millisecond() const;
    [[nodiscard]] int microsecond() const;
    // 1 = Monday … 7 = Sunday.
    [[nodiscard]] int weekday() const;
    // Seconds east of UTC for this instant (0 for UTC values).
    [[nodiscard]] int offsetFromUtcSeconds() const;

    [[nodiscard]] DartDateTime toUtc() const;
    [[nodiscard]] DartDateTime toLocal() const;
    // Millisecond precision: QDateTime has no microseconds.
    [[nodiscard]] QDateTime toQDateTime() const;
    // Throws std::out_of_range when the sum leaves Dart's range.
    [[nodiscard]] DartDateTime addMicroseconds(std::int64_t micros) const;

    // "2024-03-01T12:00:00.000Z"; "…00.000123Z" when microseconds are set; no "Z" for local values.
    [[nodiscard]] QString toIso8601String() const;
    // "2024-03-01 12:00:00.000Z".
    [[nodiscard]] QString toString() const;

    [[nodiscard]] bool isBefore(const DartDateTime& other) const noexcept {
        return m_micros < other.m_micros;
    }
    [[nodiscard]] bool isAfter(const DartDateTime& other) const noexcept { return m_micros > other.m_micros; }
    [[nodiscard]] bool isAtSameMomentAs(const DartDateTime& other) const noexcept {
        return m_micros == other.m_micros;
    }

    // Ordering compares instants only; equality, like Dart's ==, also needs the same UTC flag.
    [[nodiscard]] std::weak_ordering operator<=>(const DartDateTime& other) const noexcept {
        return m_micros <=> other.m_micros;
    }
    [[nodiscard]] bool operator==(const DartDateTime& other) const noexcept {
        return m_micros == other.m_micros && m_isUtc == other.m_isUtc;
    }

private:
    DartDateTime(std::int64_t micros, bool isUtc) noexcept : m_micros(micros), m_isUtc(isUtc) {}
    struct Fields;
    [[nodiscard]] Fields fields() const;
    [[nodiscard]] QString format(char separator, bool sixDigitYears) const;

    std::int64_t m_micros = 0;
    bool m_isUtc = true;
};

}  // namespace dart
