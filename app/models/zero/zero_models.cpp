// Opportunity feed records and their text helpers.
#include "models/zero/zero_models.h"

#include "locale/icu_dates.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <memory>

namespace {

// Reads opportunity records out of loosely typed JSON and turns their fields into English or
// Arabic display text. ZeroFeed::read wraps the usable items as opportunities, whose accessors
// look into the raw object on demand instead of storing parsed fields. The lookups go through at,
// textAt and timeAt, which turn a missing value into null, empty text or no time. The zero
// functions build the display texts on top of these, with ICU for numbers and dates. The language
// code is compared with exactly "ar" for the wording, and other codes get English.
bool arabic(const QString& languageCode) { return languageCode == u"ar"; }

// Both texts are built before the choice is made, so arguments should be cheap and free of side
// effects.
QString pick(const QString& languageCode, const QString& english, const QString& arabicText) {
    return arabic(languageCode) ? arabicText : english;
}

// ICU and Qt both store UTF-16, so the buffer can be read in place. The length is passed because
// the buffer need not end in a zero, and QString makes its own copy, so the ICU string may go away
// afterwards.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale icuLocale(const QString& languageCode) {
    // The calendar is fixed to Gregorian so that a locale's default calendar cannot change the
    // year shown.
    return icu::Locale(((arabic(languageCode) ? std::string("ar") : std::string("en")) + "@calendar=gregorian").c_str());
}

// A value's text: a string as it is, null as empty, anything else in its JSON text form.
QString textOf(const boost::json::value& value) {
    // Null is handled first, so that a missing key, which at() reports as null, reads as empty
    // text and does not reach textForm.
    if (value.is_null()) {
        return {};
    }
    if (const auto* text = value.if_string()) {
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    return json_read::textForm(value);
}

// Returns a reference into the object, or to one shared null value when the key is missing, so
// callers cannot tell a missing key from an explicit null. The object must outlive the reference.
const boost::json::value& at(const boost::json::object& object, std::string_view key) {
    static const boost::json::value absent;
    const auto* value = object.if_contains(key);
    return value ? *value : absent;
}

QString textAt(const boost::json::object& object, std::string_view key) { return textOf(at(object, key)); }

// A missing key gives empty text, which does not parse, so it ends as no value just like a
// malformed time.
std::optional<QDateTime> timeAt(const boost::json::object& object, std::string_view key) {
    const QDateTime parsed = QDateTime::fromString(textAt(object, key).trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed;
}

// Formats `when` (milliseconds since the epoch) with the best pattern of `skeleton`, in the time zone `zoneId`.
QString formatDate(const QString& languageCode, double when, const QString& skeleton, const QByteArray& zoneId) {
    const QByteArray locale(icuLocale(languageCode).getName());
    const std::optional<QString> pattern = icu_dates::bestPattern(locale, skeleton);
    // Failure is reported as empty text; zeroDate and zeroTime replace that with their "Date
    // unavailable" wording.
    if (!pattern) {
        return {};
    }
    const std::optional<icu_dates::Written> written = icu_dates::write(when, *pattern, locale, zoneId);
    return written ? written->text : QString();
}

QString decimalText(const QString& languageCode, double number, const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icuLocale(languageCode), status);
    // The format takes ownership of the symbols, hence release(). ICU calls pass an earlier error
    // through the same status, so one check after both steps is enough.
    icu::DecimalFormat format(icu::UnicodeString(pattern), symbols.release(), status);
    if (U_FAILURE(status)) {
        // Without a usable format the number still appears, with three fixed decimals and no
        // grouping: 12.5 becomes "12.500".
        return QString::number(number, 'f', 3);
    }
    // ICU rounds halves to the even digit by default. With this mode and up to three decimals,
    // 0.0625 shows as 0.063, not 0.062.
    format.setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    icu::UnicodeString formatted;
    format.format(number, formatted);
    return fromIcu(formatted);
}

QString unavailable(const QString& languageCode) {
    return pick(languageCode, QStringLiteral("Date unavailable"), QStringLiteral("التاريخ غير متاح"));
}

// Translates one code of a layout. The numeric shapes are tried first, then the word table, and a
// code that fits neither is shown with blanks for underscores. The patterns are anchored at both
// ends, so "2br" matches but "2br-plus" falls through to the last step.
QString layoutPiece(const QString& piece, const QString& languageCode) {
    static const QRegularExpression bedrooms(QStringLiteral("^(\\d+)br$"));
    static const QRegularExpression range(QStringLiteral("^(\\d+)-(\\d+)-sqft$"));
    static const QRegularExpression under(QStringLiteral("^under-(\\d+)-sqft$"));
    const bool ar = arabic(languageCode);
    if (const auto match = bedrooms.match(piece); match.hasMatch()) {
        const QString digits = match.captured(1);
        const qlonglong n = digits.toLongLong();
        // Written from the parsed number, so leading zeros go away: "03br" gives "3 bedrooms".
        const QString number = QString::number(n);
        // Zero bedrooms means a studio, so "0br" reads "Studio".
        if (n == 0) {
            return ar ? QStringLiteral("استوديو") : QStringLiteral("Studio");
        }
        if (n == 1) {
            return ar ? QStringLiteral("غرفة نوم واحدة") : QStringLiteral("1 bedroom");
        }
        // Arabic has a dual form, so two bedrooms are written as a word without a digit.
        if (n == 2) {
            return ar ? QStringLiteral("غرفتا نوم") : QStringLiteral("2 bedrooms");
        }
        if (!ar) {
            return number + QStringLiteral(" bedrooms");
        }
        // Arabic takes the plural noun after 3 to 10 and the singular from 11 on, so "5br" and
        // "12br" get different nouns.
        return number + (n <= 10 ? QStringLiteral(" غرف نوم") : QStringLiteral(" غرفة نوم"));
    }
    if (const auto match = range.match(piece); match.hasMatch()) {
        // For example, "500-1200-sqft" gives "500–1,200 sq ft" in English.
        const QString span = decimalText(languageCode, match.captured(1).toDouble(), u"#,##0") + u'–' +
                             decimalText(languageCode, match.captured(2).toDouble(), u"#,##0");
        if (ar) {
            // U+2066 and U+2069 isolate the span as left-to-right text. Without them the two
            // bounds could appear swapped inside an Arabic line.
            return QString(QChar(0x2066)) + span + QChar(0x2069) + QStringLiteral(" قدم²");
        }
        return span + QStringLiteral(" sq ft");
    }
    if (const auto match = under.match(piece); match.hasMatch()) {
        if (ar) {
            return QStringLiteral("أقل من ") + match.captured(1) + QStringLiteral(" قدم²");
        }
        // The digits are used as captured, without grouping: "under-1000-sqft" gives "Under 1000
        // sq ft".
        return QStringLiteral("Under ") + match.captured(1) + QStringLiteral(" sq ft");
    }
    static const QHash<QString, QPair<QString, QString>> words{
        {QStringLiteral("residential"), {QStringLiteral("Residential"), QStringLiteral("سكني")}},
        {QStringLiteral("commercial"), {QStringLiteral("Commercial"), QStringLiteral("تجاري")}},
        {QStringLiteral("apartment"), {QStringLiteral("Apartment"), QStringLiteral("شقة")}},
        {QStringLiteral("villa"), {QStringLiteral("Villa"), QStringLiteral("فيلا")}},
        {QStringLiteral("townhouse"), {QStringLiteral("Townhouse"), QStringLiteral("تاون هاوس")}},
        {QStringLiteral("office"), {QStringLiteral("Office"), QStringLiteral("مكتب")}},
        {QStringLiteral("studio"), {QStringLiteral("Studio"), QStringLiteral("استوديو")}},
        {QStringLiteral("unknown"), {QStringLiteral("Unspecified"), QStringLiteral("غير محدد")}},
    };
    if (const auto found = words.constFind(piece); found != words.constEnd()) {
        return ar ? found->second : found->first;
    }
    // replace changes the string in place, so it works on a copy of the constant argument.
    QString plain = piece;
    return plain.replace(u'_', u' ');
}

// Translates a status word of an evidence value. The lookup is exact and case-sensitive, so
// "sold_out" becomes "Sold out", while an unlisted "pre_launch" only loses its underscore. The
// word "unknown" has a different wording here than in layoutPiece.
QString valueWord(const QString& text, const QString& languageCode) {
    static const QHash<QString, QPair<QString, QString>> words{
        {QStringLiteral("under_construction"), {QStringLiteral("Under construction"), QStringLiteral("قيد الإنشاء")}},
        {QStringLiteral("completed"), {QStringLiteral("Completed"), QStringLiteral("مكتمل")}},
        {QStringLiteral("planned"), {QStringLiteral("Planned"), QStringLiteral("مخطط")}},
        {QStringLiteral("not_started"), {QStringLiteral("Not started"), QStringLiteral("لم يبدأ")}},
        {QStringLiteral("on_hold"), {QStringLiteral("On hold"), QStringLiteral("معلق")}},
        {QStringLiteral("ready"), {QStringLiteral("Ready"), QStringLiteral("جاهز")}},
        {QStringLiteral("sold_out"), {QStringLiteral("Sold out"), QStringLiteral("مباع بالكامل")}},
        {QStringLiteral("delayed"), {QStringLiteral("Delayed"), QStringLiteral("متأخر")}},
        {QStringLiteral("available"), {QStringLiteral("Reported available"), QStringLiteral("متاح حسب المصدر")}},
        {QStringLiteral("on_sale"), {QStringLiteral("Reported on sale"), QStringLiteral("قيد البيع حسب المصدر")}},
        {QStringLiteral("selling"), {QStringLiteral("Reported on sale"), QStringLiteral("قيد البيع حسب المصدر")}},
        {QStringLiteral("unknown"), {QStringLiteral("Not specified"), QStringLiteral("غير محدد")}},
    };
    if (const auto found = words.constFind(text); found != words.constEnd()) {
        return arabic(languageCode) ? found->second : found->first;
    }
    QString plain = text;
    return plain.replace(u'_', u' ');
}

QString unitText(const QString& unit, const QString& languageCode) {
    if (!arabic(languageCode)) {
        return unit;
    }
    static const QHash<QString, QString> units{
        {QStringLiteral("AED"), QStringLiteral("درهم")},
        {QStringLiteral("AED/year"), QStringLiteral("درهم/سنة")},
        {QStringLiteral("transactions"), QStringLiteral("معاملة")},
        {QStringLiteral("contracts"), QStringLiteral("عقد")},
    };
    // The second argument is the fallback, so a unit without an Arabic entry is shown as it came.
    return units.value(unit, unit);
}

// Codes outside the four known ones, empty text included, end as "Unverified", so a new code gains
// no stronger label until it is added here.
QString verificationLabel(const QString& verification, const QString& languageCode) {
    if (verification == u"validated_publication") {
        return pick(languageCode, QStringLiteral("Validated publication"), QStringLiteral("منشور مالي معتمد"));
    }
    if (verification == u"verified") {
        return pick(languageCode, QStringLiteral("Source verified"), QStringLiteral("موثق من المصدر"));
    }
    if (verification == u"recorded") {
        return pick(languageCode, QStringLiteral("Source recorded"), QStringLiteral("مسجل لدى المصدر"));
    }
    if (verification == u"source_reported") {
        return pick(languageCode, QStringLiteral("Source reported"), QStringLiteral("حسب المصدر"));
    }
    return pick(languageCode, QStringLiteral("Unverified"), QStringLiteral("غير موثق"));
}

}  // namespace

// Compares only the language of the locale, so Arabic of any region selects the Arabic text. The
// helpers above compare a language code instead.
QString zeroCopy(const QLocale& locale, const QString& english, const QString& arabicText) {
    return locale.language() == QLocale::Arabic ? arabicText : english;
}

// Returns a copy. A value that is not an object becomes an empty object, so callers can look up
// keys without testing the type.
boost::json::object zeroMap(const boost::json::value& value) {
    if (const auto* object = value.if_object()) {
        return *object;
    }
    return {};
}

// Picks a text from an object keyed by language code, falling back to "en" and then to empty text.
// A value that is not an object, even a plain string, gives empty text.
QString zeroLocalized(const boost::json::value& value, const QString& languageCode) {
    const auto* entries = value.if_object();
    if (!entries) {
        return {};
    }
    // Null counts as missing, but an empty string does not: with "ar" empty and "en" filled,
    // Arabic gets the empty text and no fallback.
    if (const auto* chosen = entries->if_contains(languageCode.toStdString()); chosen && !chosen->is_null()) {
        return textOf(*chosen);
    }
    if (const auto* english = entries->if_contains("en"); english && !english->is_null()) {
        return textOf(*english);
    }
    return {};
}

QString zeroDate(const boost::json::value& value, const QString& languageCode) {
    // Only the date part is read, and it must be followed by the end or a T. Thus
    // "2024-05-01T23:30:00+04:00" stays 1 May whatever its offset, while "2024-05-01 10:00" is
    // refused.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:$|T)"));
    const auto match = shape.match(textOf(value));
    if (!match.hasMatch()) {
        return unavailable(languageCode);
    }
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern lets impossible days such as 2024-02-31 through; QDate rejects them.
    if (!date.isValid()) {
        return unavailable(languageCode);
    }
    // Formatted at noon UTC in UTC, so the written day is the day shown.
    const QDateTime noon(date, QTime(12, 0), QTimeZone::utc());
    const QString text = formatDate(languageCode, static_cast<double>(noon.toMSecsSinceEpoch()), QStringLiteral("yMMMd"),
                                    QByteArrayLiteral("UTC"));
    return text.isEmpty() ? unavailable(languageCode) : text;
}

// Shows a moment in the system time zone, so the day can differ from the one written in the
// source. zeroDate, by contrast, keeps the written day.
QString zeroTime(const QDateTime& when, const QString& languageCode) {
    if (!when.isValid()) {
        return unavailable(languageCode);
    }
    const QString text = formatDate(languageCode, static_cast<double>(when.toMSecsSinceEpoch()), QStringLiteral("yMMMdHm"),
                                    QTimeZone::systemTimeZoneId());
    return text.isEmpty() ? unavailable(languageCode) : text;
}

QString zeroCount(int count, const QString& languageCode) {
    // The pattern asks for at least two digits and no grouping: 7 becomes "07" and 123 stays "123"
    // in English.
    return decimalText(languageCode, count, u"00");
}

QString zeroLayoutLabel(const QString& codes, const QString& languageCode) {
    QStringList labels;
    // Empty parts are skipped, so a doubled separator adds no blank label and empty codes give
    // empty text. "apartment|2br" becomes "Apartment · 2 bedrooms".
    for (const QString& piece : codes.split(u'|', Qt::SkipEmptyParts)) {
        labels.append(layoutPiece(piece, languageCode));
    }
    return labels.join(QStringLiteral(" · "));
}

// Chooses the display form of an evidence value. Dates are settled first, by unit or by shape, and
// return without a unit; numbers, words and other values follow and get their unit at the end.
QString zeroEvidenceValue(const boost::json::object& item, const QString& languageCode) {
    const boost::json::value& value = at(item, "value");
    const QString unit = textAt(item, "unit");
    if (unit == u"date") {
        return zeroDate(value, languageCode);
    }
    static const QRegularExpression dated(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T.*)?$"));
    if (value.is_string()) {
        const QString text = textOf(value);
        if (dated.match(text).hasMatch()) {
            const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
            // A text with a time is shown in local time. If it fits the shape but does not parse,
            // as with "2024-05-01T99:00", it falls to zeroDate below, which shows the day alone.
            if (text.contains(u'T') && parsed.isValid()) {
                // The local date, then a blank and its hour and minute.
                const double when = static_cast<double>(parsed.toMSecsSinceEpoch());
                const QByteArray zone = QTimeZone::systemTimeZoneId();
                // The "jm" skeleton lets the locale decide between a 12-hour and a 24-hour clock.
                return formatDate(languageCode, when, QStringLiteral("yMMMd"), zone) + u' ' +
                       formatDate(languageCode, when, QStringLiteral("jm"), zone);
            }
            return zeroDate(value, languageCode);
        }
    }
    QString shown;
    if (value.is_number()) {
        // Groups thousands and shows up to three decimals without trailing zeros: 1234567.5 gives
        // "1,234,567.5" in English.
        shown = decimalText(languageCode, value.to_number<double>(), u"#,##0.###");
    } else if (value.is_string()) {
        shown = valueWord(textOf(value), languageCode);
    } else if (value.is_null()) {
        // Also covers an item without a "value" key, since at() returns null for it.
        shown = QStringLiteral("—");
    } else {
        shown = json_read::textForm(value);
    }
    if (unit.isEmpty()) {
        return shown;
    }
    return shown + u' ' + unitText(unit, languageCode);
}

// Writes a period with its last included day. It gives empty text when a bound is missing or
// unreadable, or when the end is not after the start, and zeroSourceSummary then leaves the period
// out.
QString zeroPeriod(const boost::json::value& period, const QString& languageCode) {
    const boost::json::object object = zeroMap(period);
    const std::optional<QDateTime> start = timeAt(object, "start");
    const std::optional<QDateTime> end = timeAt(object, "end_exclusive");
    if (!start || !end || *end <= *start) {
        return {};
    }
    // The end is exclusive, so one day of 86400 seconds is taken off: from 2024-01-01 to an
    // exclusive 2024-04-01 the last day shown is 31 March.
    const QDateTime last = end->addSecs(-86400);
    // zeroDate expects a JSON value and reads the leading date, so the times go back to ISO text
    // first.
    const boost::json::value first(start->toString(Qt::ISODate).toStdString());
    const boost::json::value lastDay(last.toString(Qt::ISODate).toStdString());
    return zeroDate(first, languageCode) + QStringLiteral(" – ") + zeroDate(lastDay, languageCode);
}

// Joins source, verification, date and period into one line. The verification label is the only
// part that is always there; for example, "Registry · Source verified" when the item has neither
// date nor period.
QString zeroSourceSummary(const boost::json::object& item, const QString& languageCode) {
    QStringList parts;
    if (const QString source = textAt(item, "source"); !source.isEmpty()) {
        parts.append(source);
    }
    parts.append(verificationLabel(textAt(item, "verification"), languageCode));
    // Null is excluded here because zeroDate would turn it into "Date unavailable" instead of
    // leaving the part out.
    if (const auto* asOf = item.if_contains("as_of"); asOf && !asOf->is_null()) {
        parts.append(pick(languageCode, QStringLiteral("As of"), QStringLiteral("حتى")) + u' ' +
                     zeroDate(*asOf, languageCode));
    }
    if (const QString period = zeroPeriod(at(item, "period"), languageCode); !period.isEmpty()) {
        parts.append(pick(languageCode, QStringLiteral("Period"), QStringLiteral("الفترة")) + QStringLiteral(": ") +
                     period);
    }
    return parts.join(QStringLiteral(" · "));
}

// Gathers items that share the same origin. Groups appear in the order of their first item, and
// items keep their order within a group.
QList<QList<boost::json::object>> zeroEvidenceGroups(const QList<boost::json::object>& items) {
    QList<QList<boost::json::object>> groups;
    QHash<QString, qsizetype> index;
    for (const boost::json::object& item : items) {
        boost::json::array key;
        // A missing field and a null one give the same key, because at() returns null for both.
        // Source, date, period and verification must remain in this list as long as one summary
        // line stands for a whole group.
        for (const char* field : {"source", "as_of", "period", "snapshot", "verification", "layout"}) {
            key.push_back(at(item, field));
        }
        // Serialising the array keeps the fields apart through quotes and commas, which plain
        // joining would not. Members of an object are written in their stored order, so two equal
        // periods with their keys in different order form separate groups.
        const QString text = QString::fromStdString(boost::json::serialize(key));
        if (const auto found = index.constFind(text); found != index.constEnd()) {
            // The index holds positions, not references, because growing the outer list may move
            // the groups.
            groups[*found].append(item);
        } else {
            // The position is taken before the append, when the size equals the index the new
            // group will get.
            index.insert(text, groups.size());
            groups.append(QList<boost::json::object>{item});
        }
    }
    return groups;
}

QString ZeroOpportunity::id() const { return textAt(m_raw, "id"); }

QString ZeroOpportunity::kind() const { return textAt(m_raw, "kind"); }

// Gives a whole score from 0 to 100. A missing score or one that is not a number counts as 0.
int ZeroOpportunity::score() const {
    const boost::json::value& value = at(m_raw, "score");
    if (!value.is_number()) {
        return 0;
    }
    // The fraction is cut off, not rounded: 87.9 becomes 87.
    const double number = std::trunc(value.to_number<double>());
    if (std::isnan(number) || number <= 0) {
        return 0;
    }
    // The limits are checked before the cast, since converting a double outside the range of int
    // is undefined. 250 becomes 100 and -3 has already become 0.
    return number >= 100 ? 100 : static_cast<int>(number);
}

// Only a missing or null market gets the default; an empty string is kept. The default also
// matters to matches, which compares the category with this result.
QString ZeroOpportunity::market() const {
    const QString text = textAt(m_raw, "market");
    return at(m_raw, "market").is_null() ? QStringLiteral("market") : text;
}

// As with the market, the default replaces a missing or null state but not an empty one.
QString ZeroOpportunity::state() const {
    const QString text = textAt(m_raw, "state");
    return at(m_raw, "state").is_null() ? QStringLiteral("active") : text;
}

std::optional<QDateTime> ZeroOpportunity::observedAt() const { return timeAt(m_raw, "observed_at"); }
std::optional<QDateTime> ZeroOpportunity::urgencyAt() const { return timeAt(m_raw, "urgency_at"); }
std::optional<QDateTime> ZeroOpportunity::expiresAt() const { return timeAt(m_raw, "expires_at"); }

// A true flag in the record settles it, but a false flag does not prevent expiry by time. A record
// without a readable expiry time counts as expired, and so does one whose expiry equals the given
// moment.
bool ZeroOpportunity::expired(const QDateTime& now) const {
    const boost::json::value& marked = at(m_raw, "expired");
    if (marked.is_bool() && marked.get_bool()) {
        return true;
    }
    const std::optional<QDateTime> expiry = expiresAt();
    return !expiry || *expiry <= now;
}

// Reads the application clock on each call. To judge several records at the same moment, take the
// time once and use the overload above.
bool ZeroOpportunity::expired() const { return expired(appClock().now()); }

bool ZeroOpportunity::historical() const {
    const boost::json::value& marked = at(m_raw, "historical");
    // Only a JSON true counts; the text "true" or the number 1 does not.
    return marked.is_bool() && marked.get_bool();
}

// Returns a copy, and the three accessors below each make their own. Without a subject object they
// give empty texts.
boost::json::object ZeroOpportunity::subject() const { return zeroMap(at(m_raw, "subject")); }
QString ZeroOpportunity::name() const { return textAt(subject(), "name"); }
QString ZeroOpportunity::area() const { return textAt(subject(), "area"); }
QString ZeroOpportunity::layout() const { return textAt(subject(), "layout"); }

QString ZeroOpportunity::placeLabel() const {
    const QString place = name().trimmed();
    const QString region = area().trimmed();
    QStringList parts;
    if (!place.isEmpty()) {
        parts.append(place);
    }
    // The area is left out when it repeats the name apart from case, so "Marina" and "marina" give
    // just "Marina". With an empty name the comparison fails to match, and the area stands alone.
    if (!region.isEmpty() && region.compare(place, Qt::CaseInsensitive) != 0) {
        parts.append(region);
    }
    return parts.join(QStringLiteral(" · "));
}

boost::json::object ZeroOpportunity::components() const { return zeroMap(at(m_raw, "score_components")); }

QStringList ZeroOpportunity::actions() const {
    QStringList list;
    if (const auto* array = at(m_raw, "actions").if_array()) {
        for (const auto& element : *array) {
            // Entries that are not strings are skipped; order and duplicates are kept.
            if (element.is_string()) {
                list.append(textOf(element));
            }
        }
    }
    return list;
}

// Copies the objects out of the array and skips other entries, so the later helpers can rely on
// having objects.
QList<boost::json::object> ZeroOpportunity::evidence() const {
    QList<boost::json::object> list;
    if (const auto* array = at(m_raw, "evidence").if_array()) {
        for (const auto& element : *array) {
            if (element.is_object()) {
                list.append(element.get_object());
            }
        }
    }
    return list;
}

QString ZeroOpportunity::analysis(const QString& languageCode) const {
    return zeroLocalized(at(m_raw, "analysis"), languageCode);
}
QString ZeroOpportunity::title(const QString& languageCode) const {
    return zeroLocalized(at(m_raw, "title"), languageCode);
}
QString ZeroOpportunity::reason(const QString& languageCode) const {
    return zeroLocalized(at(m_raw, "reason"), languageCode);
}
// Goes from the raw codes of layout() to display text; an empty layout gives an empty label.
QString ZeroOpportunity::layoutLabel(const QString& languageCode) const {
    return zeroLayoutLabel(layout(), languageCode);
}

// Tells whether the record belongs under a filter category. "all" and the record's own market
// match directly, while "market" also takes in the four kinds listed below. A record without a
// market reads as "market", so it matches that category whatever its kind.
bool ZeroOpportunity::matches(const QString& category) const {
    if (category == u"all" || category == market()) {
        return true;
    }
    // The trailing underscore avoids Qt's signals macro.
    static const QStringList signals_{QStringLiteral("market_activity"), QStringLiteral("rental_gap"),
                                      QStringLiteral("price_change"), QStringLiteral("project_update")};
    return category == u"market" && signals_.contains(kind());
}

// The choice rests on the historical flag alone; whether the opportunity has expired plays no
// part.
QString zeroEvidenceCaution(const ZeroOpportunity& opportunity, const QString& languageCode) {
    if (opportunity.historical()) {
        return pick(languageCode,
                    QStringLiteral("Historical market evidence is not an active listing. Verify availability and "
                                   "price before proposing inventory."),
                    QStringLiteral("أدلة سوق تاريخية وليست إعلاناً متاحاً. تحقق من التوفر والسعر قبل عرض أي عقار."));
    }
    return pick(languageCode,
                QStringLiteral("Confirm the specific unit, price and terms with the developer or QOVA. "
                               "Source-reported availability can change."),
                QStringLiteral("تحقق من الوحدة والسعر والشروط مع المطور أو QOVA. قد يتغير التوفر الوارد من المصدر."));
}

// Builds a feed from an answer and tolerates gaps: a missing or wrongly typed part leaves its
// member at the default or empty, and a bad entry is skipped without dropping the rest.
ZeroFeed ZeroFeed::read(const boost::json::object& answer) {
    ZeroFeed feed;
    if (const auto* items = at(answer, "items").if_array()) {
        for (const auto& element : *items) {
            if (const auto* object = element.if_object()) {
                ZeroOpportunity opportunity(*object);
                // An item without an id is dropped. A numeric id is accepted, because id() turns
                // it into text. The test must come before the move below.
                if (!opportunity.id().isEmpty()) {
                    feed.items.append(std::move(opportunity));
                }
            }
        }
    }
    feed.coverage = zeroMap(at(answer, "coverage"));
    if (const auto* warnings = at(answer, "warnings").if_array()) {
        for (const auto& element : *warnings) {
            if (element.is_string()) {
                feed.warnings.append(textOf(element));
            }
        }
    }
    feed.generatedAt = timeAt(answer, "generated_at");
    // Only a string is taken as the cursor, without conversion from other types; otherwise the
    // member keeps its initial value.
    if (const auto* cursor = at(answer, "next_cursor").if_string()) {
        feed.nextCursor = QString::fromUtf8(cursor->data(), static_cast<qsizetype>(cursor->size()));
    }
    return feed;
}

// The status goes into the message for what() and is also kept as a number, so code can use it
// without parsing the text. The text is built before the member is set, so it uses the parameter.
ZeroFailure::ZeroFailure(int status)
    : std::runtime_error("opportunity feed request failed with status " + std::to_string(status)), m_status(status) {}
