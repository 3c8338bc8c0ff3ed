// Dart's double.toString and DateTime parse/format rules, reproduced so the back end reads our text as its
// own.
#include "utils/dart_values.h"

#include "utils/clock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace dart {

std::string doubleToString(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0) {
        return std::signbit(value) ? "-0.0" : "0.0";
    }
    // Shortest round-trip digits in scientific form, e.g. "-1.5e-07", then laid out the way Dart does.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto ePos = scientific.find('e');
    std::string digits;
    bool negative = false;
    for (char c : scientific.substr(0, ePos)) {
        if (c == '-') {
            negative = true;
        } else if (c != '.') {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(ePos + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    const int digitCount = static_cast<int>(digits.size());
    if (exponent >= -6 && exponent < 21) {
        // Plain decimal layout, always with a fraction part.
        const int pointAt = exponent + 1;  // digits before the decimal point
        if (pointAt <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-pointAt), '0');
            out += digits;
        } else if (pointAt >= digitCount) {
            out += digits;
            out.append(static_cast<std::size_t>(pointAt - digitCount), '0');
            out += ".0";
        } else {
            out += digits.substr(0, static_cast<std::size_t>(pointAt));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(pointAt));
        }
        return out;
    }
    out += digits.front();
    if (digitCount > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    out += std::to_string(std::abs(exponent));
    return out;
}

QString doubleToQString(double value) {
    return QString::fromStdString(doubleToString(value));
}

namespace {

constexpr std::int64_t kMicrosPerMilli = 1000;
constexpr std::int64_t kMicrosPerSecond = 1000 * kMicrosPerMilli;
constexpr std::int64_t kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr std::int64_t kMicrosPerDay = 24 * kMicrosPerHour;
constexpr std::int64_t kMaxMicros = 8'640'000'000'000'000'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Proleptic Gregorian calendar with a year 0, as Dart counts; valid for any month 1..12 and any day
// (days past the month's end simply run on).
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

QTimeZone localZone() {
    QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? zone : QTimeZone::utc();
}

QDateTime utcInstant(std::int64_t micros) {
    return QDateTime::fromMSecsSinceEpoch(floorDiv(micros, kMicrosPerMilli), QTimeZone::utc());
}

int localOffsetSeconds(std::int64_t micros) {
    return localZone().offsetFromUtc(utcInstant(micros));
}

// Local wall-clock time (counted as if it were UTC) to the instant, the way Dart's VM resolves it:
// look the zone offset up one hour before the standard-time guess, so DST transitions land the same way.
std::int64_t localWallToInstant(std::int64_t wallMicros) {
    const QTimeZone zone = localZone();
    const std::int64_t adjustment =
        (zone.standardTimeOffset(utcInstant(wallMicros)) * kMicrosPerSecond) + kMicrosPerHour;
    const int offset = zone.offsetFromUtc(utcInstant(wallMicros - adjustment));
    return wallMicros - offset * kMicrosPerSecond;
}

QString padded(std::int64_t value, int width) {
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString fourDigits(std::int64_t year) {
    const QString digits = padded(year < 0 ? -year : year, 4);
    return year < 0 ? QLatin1Char('-') + digits : digits;
}

QString sixDigits(std::int64_t year) {
    return (year < 0 ? QLatin1Char('-') : QLatin1Char('+')) + padded(year < 0 ? -year : year, 6);
}

}  // namespace

struct DartDateTime::Fields {
    std::int64_t year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
    int microsecond;
    std::int64_t epochDay;
};

DartDateTime DartDateTime::fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc) {
    if (micros < -kMaxMicros || micros > kMaxMicros) {
        throw std::out_of_range("DartDateTime: " + std::to_string(micros) +
                                " microseconds since the epoch is outside the representable range");
    }
    return {micros, isUtc};
}

DartDateTime DartDateTime::fromMillisecondsSinceEpoch(std::int64_t millis, bool isUtc) {
    if (millis < -kMaxMicros / kMicrosPerMilli || millis > kMaxMicros / kMicrosPerMilli) {
        throw std::out_of_range("DartDateTime: " + std::to_string(millis) +
                                " milliseconds since the epoch is outside the representable range");
    }
    return {millis * kMicrosPerMilli, isUtc};
}

DartDateTime DartDateTime::fromQDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid()) {
        throw std::invalid_argument("DartDateTime: invalid QDateTime");
    }
    return fromMillisecondsSinceEpoch(dateTime.toMSecsSinceEpoch(), dateTime.timeSpec() != Qt::LocalTime);
}

DartDateTime DartDateTime::now() {
    return fromQDateTime(appClock().now()).toLocal();
}

std::optional<DartDateTime> DartDateTime::tryParse(const QString& text) {
    // Dart's own grammar. \z rather than $: PCRE's $ would also accept a trailing newline.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
                       R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?\z)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto number = [&match](int group) -> std::int64_t {
        const QStringView captured = match.capturedView(group);
        return captured.isEmpty() ? 0 : captured.toLongLong();
    };
    std::int64_t year = number(1);
    std::int64_t month = number(2) - 1;
    const std::int64_t day = number(3);
    const std::int64_t hour = number(4);
    std::int64_t minute = number(5);
    const std::int64_t second = number(6);
    // Only the first six fraction digits count; the rest are dropped, not rounded.
    std::int64_t fraction = 0;
    const QStringView fractionDigits = match.capturedView(7);
    for (int i = 0; i < 6; ++i) {
        fraction = fraction * 10 + (i < fractionDigits.size() ? fractionDigits[i].digitValue() : 0);
    }
    const bool isUtc = match.capturedLength(8) > 0;
    if (match.capturedLength(9) > 0) {
        const std::int64_t sign = match.capturedView(9) == QLatin1String("-") ? -1 : 1;
        minute -= sign * (number(10) * 60 + number(11));
    }
    // Month overflow carries into the year; everything else is plain arithmetic on the instant.
    year += floorDiv(month, 12);
    month -= floorDiv(month, 12) * 12;
    const std::int64_t days = daysFromCivil(year, month + 1, day);
    // Six-digit years reach ±365 million days, whose microseconds do not fit in 64 bits: a day count
    // outside the range is refused before it is multiplied. The time fields (at most 99 hours, 99
    // minutes plus a 99:99 offset) move the instant by less than the 10 days of slack.
    constexpr std::int64_t kMaxDays = kMaxMicros / kMicrosPerDay + 10;
    if (days < -kMaxDays || days > kMaxDays) {
        return std::nullopt;
    }
    std::int64_t micros = days * kMicrosPerDay + hour * kMicrosPerHour + minute * kMicrosPerMinute +
                          second * kMicrosPerSecond + fraction;
    if (!isUtc) {
        // No zone is a day away from UTC: a wall time further out cannot land inside the range.
        if (micros < -kMaxMicros - kMicrosPerDay || micros > kMaxMicros + kMicrosPerDay) {
            return std::nullopt;
        }
        micros = localWallToInstant(micros);
    }
    if (micros < -kMaxMicros || micros > kMaxMicros) {
        return std::nullopt;
    }
    return DartDateTime(micros, isUtc);
}

DartDateTime DartDateTime::parse(const QString& text) {
    if (auto parsed = tryParse(text)) {
        return *parsed;
    }
    throw std::invalid_argument("DartDateTime: not a date-time: \"" + text.toStdString() + '"');
}

std::int64_t DartDateTime::millisecondsSinceEpoch() const noexcept {
    return floorDiv(m_micros, kMicrosPerMilli);
}

int DartDateTime::offsetFromUtcSeconds() const {
    return m_isUtc ? 0 : localOffsetSeconds(m_micros);
}

DartDateTime::Fields DartDateTime::fields() const {
    const std::int64_t wall = m_micros + offsetFromUtcSeconds() * kMicrosPerSecond;
    const std::int64_t epochDay = floorDiv(wall, kMicrosPerDay);
    std::int64_t inDay = wall - epochDay * kMicrosPerDay;
    const Civil civil = civilFromDays(epochDay);
    Fields f{};
    f.year = civil.year;
    f.month = civil.month;
    f.day = civil.day;
    f.hour = static_cast<int>(inDay / kMicrosPerHour);
    inDay %= kMicrosPerHour;
    f.minute = static_cast<int>(inDay / kMicrosPerMinute);
    inDay %= kMicrosPerMinute;
    f.second = static_cast<int>(inDay / kMicrosPerSecond);
    inDay %= kMicrosPerSecond;
    f.millisecond = static_cast<int>(inDay / kMicrosPerMilli);
    f.microsecond = static_cast<int>(inDay % kMicrosPerMilli);
    f.epochDay = epochDay;
    return f;
}

int DartDateTime::year() const {
    return static_cast<int>(fields().year);
}
int DartDateTime::month() const {
    return fields().month;
}
int DartDateTime::day() const {
    return fields().day;
}
int DartDateTime::hour() const {
    return fields().hour;
}
int DartDateTime::minute() const {
    return fields().minute;
}
int DartDateTime::second() const {
    return fields().second;
}
int DartDateTime::millisecond() const {
    return fields().millisecond;
}
int DartDateTime::microsecond() const {
    return fields().microsecond;
}

int DartDateTime::weekday() const {
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>((fields().epochDay % 7 + 7 + 3) % 7) + 1;
}

DartDateTime DartDateTime::toUtc() const {
    return {m_micros, true};
}

DartDateTime DartDateTime::toLocal() const {
    return {m_micros, false};
}

QDateTime DartDateTime::toQDateTime() const {
    const std::int64_t millis = millisecondsSinceEpoch();
    return m_isUtc ? QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC)
                   : QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
}

DartDateTime DartDateTime::addMicroseconds(std::int64_t micros) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(m_micros, micros, &sum)) {
        throw std::out_of_range("DartDateTime: adding " + std::to_string(micros) +
                                " microseconds leaves the representable range");
    }
    return fromMicrosecondsSinceEpoch(sum, m_isUtc);
}

QString DartDateTime::format(char separator, bool sixDigitYears) const {
    const Fields f = fields();
    const bool wideYear = sixDigitYears && (f.year < -9999 || f.year > 9999);
    QString text = (wideYear ? sixDigits(f.year) : fourDigits(f.year)) % QLatin1Char('-') %
                   padded(f.month, 2) % QLatin1Char('-') % padded(f.day, 2) % QLatin1Char(separator) %
                   padded(f.hour, 2) % QLatin1Char(':') % padded(f.minute, 2) % QLatin1Char(':') %
                   padded(f.second, 2) % QLatin1Char('.') % padded(f.millisecond, 3);
    if (f.microsecond != 0) {
        text += padded(f.microsecond, 3);
    }
    if (m_isUtc) {
        text += QLatin1Char('Z');
    }
    return text;
}

QString DartDateTime::toIso8601String() const {
    return format('T', true);
}

QString DartDateTime::toString() const {
    return format(' ', false);
}

}  // namespace dart
