// Display formats: the back end's PHP date formats as date patterns, dates, ordinals, prices, phones, masks.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

class Languages;

namespace dart {
class DartDateTime;
}

namespace common {

// A text that does not have the shape a format function requires.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Preferences the configuration sync writes and date display reads.
inline constexpr QLatin1String kDateFormatKey{"DATE_FORMAT"};
inline constexpr QLatin1String kTimeFormatKey{"TIME_FORMAT"};

// The back end's PHP date format as a date pattern (Unicode date field symbols): "d/m/Y" → "dd/MM/yyyy",
// "jS F Y" → "dS MMMM yyyy". Letters without a counterpart stay as they are; backslashes are dropped
// after the conversion, keeping the character they escaped.
[[nodiscard]] QString getDateFormat(const QString& phpFormat);
// The back end's PHP time format as a time pattern; a whole-text match of the known formats
// ("H:i" → "HH:mm"), "h:mm a" for any other.
[[nodiscard]] QString getDisplayTimeFormat(const QString& phpFormat);

struct DateDisplaySettings {
    QString datePattern;  // "DATE_FORMAT"; empty until the configuration arrives
    QString timePattern;  // "TIME_FORMAT"
    QString languageCode = QStringLiteral("en");
};

// "DATE_FORMAT" and "TIME_FORMAT" as stored now (absent reads as empty) and the current language.
[[nodiscard]] DateDisplaySettings currentDateSettings();

// An ISO 8601 date-time for display: "-" for an empty text, "null", "-" or a text that is not a
// date-time (or a pattern that cannot be used). A value without a zone is shown in local time, a UTC
// value in UTC. A date pattern with a "dS" day writes the day with its English ordinal ("1st March
// 2024") as long as the day is written in Western digits.
[[nodiscard]] QString formatDate(const QString& text, const DateDisplaySettings& settings,
                                 bool isTime = false, bool showDateWithTime = false);

// The instant in its own zone (UTC, or the system zone for local values) through a date pattern, in
// the language's conventions (Gregorian calendar). ASCII letters that are not date fields are printed
// as they are. Throws FormatError when the pattern cannot be used.
[[nodiscard]] QString formatWithPattern(const dart::DartDateTime& dateTime, const QString& pattern,
                                        const QString& languageCode);

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th …
[[nodiscard]] QString addOrdinalSuffix(long long number);

// "yyyy-MM-dd HH:mm:ss" of the date's day at the time's clock time. Throws FormatError when the date is
// not "yyyy-MM-dd HH:mm:ss" or the time not "HH:mm:ss".
[[nodiscard]] QString getSlotWithDate(const QString& date, const QString& time);

// An ISO 8601 date-time through `pattern`. Throws FormatError for an empty or unparsable text.
[[nodiscard]] QString formatBookingDate(const QString& text,
                                        const QString& pattern = QStringLiteral("M/d/yyyy"),
                                        const QString& languageCode = QStringLiteral("en"));

// A duration "HH:mm" as a label: "2hr", "2hr 30min", "30min"; hours count modulo 24; "" for an empty
// text or a zero duration. Throws FormatError when a part is not a whole number.
[[nodiscard]] QString convertToHourM(const QString& duration, const Languages& language);
[[nodiscard]] QString convertToHourM(const QString& duration);

}  // namespace common

namespace NumExtension {

struct PriceSettings {
    QString currencySymbol;
    QString currencyPosition = QStringLiteral("left");  // "left", "right"; anything else shows no symbol
    int decimals = 2;                                   // clamped to 0…20
};

// The amount rounded to the configured decimals, its integer part grouped by thousands with commas
// (the fraction never is), and the currency symbol directly before ("left") or after ("right") it:
// 1234.5 → "AED1,234.50" / "1,234.50AED".
[[nodiscard]] QString toPriceFormat(double amount, const PriceSettings& settings);

}  // namespace NumExtension

namespace intExt {

// The trimmed phone number, prefixed with the calling code and a blank unless it already starts with it.
[[nodiscard]] QString formatPhoneNumber(const QString& phone, const QString& callingCode);

}  // namespace intExt

namespace common {

// Every character but the last four replaced by "*"; texts of four characters or fewer unchanged.
[[nodiscard]] QString bankAccountWidget(const QString& accountNumber);

}  // namespace common

namespace constant {

// The twelve month labels of the dashboard charts, fixed in the language current at the first call.
[[nodiscard]] const QStringList& months();

}  // namespace constant

namespace common {

// Arabic-Indic and Persian digits folded to ASCII, for amounts the user typed in free text.
[[nodiscard]] QString foldToAsciiDigits(QString text);

// A card's expiry as the user types it, written MM/YY: its digits (Arabic-Indic ones folded), at most
// four, with a slash once the month's two are in ("1230" → "12/30", "123" → "12/3", "1" → "1").
[[nodiscard]] QString cardExpiry(const QString& typed);
// A card number as the user types it, its digits (at most 19, Arabic-Indic ones folded) in groups of
// four: "4242424242424242" → "4242 4242 4242 4242".
[[nodiscard]] QString cardNumber(const QString& typed);

}  // namespace common
