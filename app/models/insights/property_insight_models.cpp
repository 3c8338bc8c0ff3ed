// Property insight records and their reading and formatting helpers.
#include "models/insights/property_insight_models.h"

#include "locale/icu_dates.h"
#include "locale/insight_copy.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>

#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace property_insight_models {
namespace {

// ICU and Qt both hold UTF-16 in 16-bit units, so the buffer can be read as QChar. The length is
// passed because the buffer need not end in a zero, and QString copies the units, so the result
// outlives the ICU string.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Takes the language alone, so the territory of the UI locale has no effect: ar_AE and ar_EG both
// become "ar". The keywords are appended as they stand and so must bring their own "@".
icu::Locale icuLocale(const QLocale& locale, const char* keywords = "") {
    const QString language = QLocale::languageToCode(locale.language());
    return icu::Locale((language.toStdString() + keywords).c_str());
}

// A value's text: a string as it is, null as empty, anything else in its JSON text form.
QString textOf(const boost::json::value& value) {
    if (value.is_null()) {
        return {};
    }
    if (const auto* text = value.if_string()) {
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    return json_read::textForm(value);
}

std::optional<double> decimal(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    // Text of the right shape can still be out of range: "1e999" matches the pattern but has no
    // finite double, so it gives null too.
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}


// A missing key and a null both come back empty, so callers cannot tell them apart. Values that
// are not strings are written out, so a numeric id still reads as text.
QString textAt(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    if (!value || value->is_null()) {
        return {};
    }
    if (const auto* text = value->if_string()) {
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    return json_read::textForm(*value);
}

// Gives a shared null for a missing key, so the readers can be chained without a pointer check.
// Otherwise the reference points into the object and is valid only while that object lives.
const boost::json::value& at(const boost::json::object& object, std::string_view key) {
    static const boost::json::value absent;
    const auto* value = object.if_contains(key);
    return value ? *value : absent;
}

}  // namespace

boost::json::object insightMap(const boost::json::value& value) {
    if (const auto* object = value.if_object()) {
        return *object;
    }
    return {};
}

QList<boost::json::object> insightRows(const boost::json::value& value) {
    QList<boost::json::object> rows;
    if (const auto* list = value.if_array()) {
        for (const auto& element : *list) {
            if (element.is_object()) {
                rows.append(element.get_object());
            }
        }
    }
    return rows;
}

// A null entry counts as missing but an empty string counts as a translation. For Arabic, {"ar":
// null, "en": "Hi"} gives "Hi", while {"ar": "", "en": "Hi"} gives an empty text.
QString localized(const QLocale& locale, const boost::json::value& value) {
    if (const auto* entries = value.if_object()) {
        const std::string language = QLocale::languageToCode(locale.language()).toStdString();
        if (const auto* chosen = entries->if_contains(language); chosen && !chosen->is_null()) {
            return textOf(*chosen);
        }
        if (const auto* english = entries->if_contains("en"); english && !english->is_null()) {
            return textOf(*english);
        }
        return {};
    }
    // Outside an object only a string is taken. A bare number or boolean gives an empty text,
    // although the same value inside a language entry would be written out.
    if (value.is_string()) {
        return textOf(value);
    }
    return {};
}

QString insightValue(const QLocale& locale, const boost::json::object& row) {
    const auto* raw = row.if_contains("value");
    // A missing value, a null (read as empty text) and an unreadable text all end as no number,
    // and the dash is then returned without the unit.
    const std::optional<double> number = raw ? decimal(textOf(*raw)) : std::nullopt;
    if (!number) {
        return QStringLiteral("—");
    }
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once the status holds a failure, so the one check after both
    // constructors covers the symbols and the format.
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icuLocale(locale), status);
    // The format takes ownership of the symbols, hence release(). The pattern shows at most two
    // decimals and drops trailing zeros: in English 1234.5 gives "1,234.5" and 1200 gives "1,200".
    icu::DecimalFormat format(icu::UnicodeString(u"#,##0.##"), symbols.release(), status);
    QString text;
    if (U_SUCCESS(status)) {
        icu::UnicodeString formatted;
        format.format(*number, formatted);
        text = fromIcu(formatted);
    } else {
        // Without ICU data for the format the number is still shown, but ungrouped and with two
        // fixed decimals: 1200 gives "1200.00".
        text = QString::number(*number, 'f', 2);
    }
    const auto* unitValue = row.if_contains("unit");
    const QString unit = unitValue ? textOf(*unitValue) : QString();
    // The percent sign sits against the number, as in "6.5%", while another unit is set apart, as
    // in "1,200 AED".
    if (unit == u"%") {
        return text + unit;
    }
    if (!unit.isEmpty()) {
        return text + u' ' + unit;
    }
    return text;
}

// Reads the value exactly as insightValue does, so this is null in the same cases in which that
// one shows the dash.
std::optional<double> insightNumber(const boost::json::object& metric) {
    const auto* raw = metric.if_contains("value");
    return raw ? decimal(textOf(*raw)) : std::nullopt;
}

namespace {

// The English and Arabic words of one figure. The members point at string literals, so a row owns
// nothing and can be constexpr.
struct MetricCopy {
    const char16_t* field;
    const char16_t* name;
    const char16_t* nameAr;
    const char16_t* explanation;
    const char16_t* explanationAr;
};

// Rows are found by an exact, case-sensitive match on the first member. A new row needs all five
// texts, since one left out would be a null pointer handed on to insightCopy.
constexpr MetricCopy kMetrics[] = {
    {u"price_sqft", u"Price per sq ft", u"السعر للقدم المربع", u"Reported building price for each square foot.",
     u"السعر الوارد للمبنى لكل قدم مربع."},
    {u"price_aed", u"Asking price", u"سعر الطلب", u"The asking price in the available data.",
     u"سعر الطلب في البيانات المتاحة."},
    {u"gross_yield", u"Rental yield before costs", u"العائد الإيجاري قبل التكاليف",
     u"Annual rent as a share of price, before fees and other costs.",
     u"الإيجار السنوي كنسبة من السعر، قبل الرسوم والتكاليف الأخرى."},
    {u"change_pct", u"Past price change", u"تغير السعر السابق", u"Historical price movement reported by the source.",
     u"تغير السعر التاريخي الوارد من المصدر."},
    {u"transactions", u"Recorded transactions", u"المعاملات المسجلة", u"The transaction count reported by the source.",
     u"عدد المعاملات الوارد من المصدر."},
    {u"amount", u"Transaction amount", u"مبلغ المعاملة", u"The recorded value of the transaction.",
     u"قيمة المعاملة المسجلة."},
    {u"cohort_median", u"Typical price of similar buildings", u"السعر المعتاد للمباني المشابهة",
     u"The middle price among similar buildings in the same area.",
     u"السعر الأوسط بين المباني المشابهة في المنطقة نفسها."},
    {u"relative_gap", u"Price compared with similar buildings", u"السعر مقارنة بالمباني المشابهة",
     u"How this building compares with the middle price of similar buildings.",
     u"مقارنة هذا المبنى بالسعر الأوسط للمباني المشابهة."},
};

// Kept outside the table as the answer for a key without a row. An empty key ends here as well,
// because no table row has an empty field.
constexpr MetricCopy kOtherMetric{u"", u"Other reported figure", u"بيانات أخرى واردة",
                                  u"A figure included in the available property data.",
                                  u"رقم وارد في البيانات العقارية المتاحة."};

// Both possible results have static storage, so callers may keep the reference.
const MetricCopy& metricCopy(const QString& field) {
    for (const MetricCopy& metric : kMetrics) {
        if (field == QStringView(metric.field)) {
            return metric;
        }
    }
    return kOtherMetric;
}

}  // namespace

QString insightMetricName(const QLocale& locale, const QString& field) {
    const MetricCopy& metric = metricCopy(field);
    return insightCopy(locale, metric.name, metric.nameAr);
}

QString insightMetricExplanation(const QLocale& locale, const QString& field) {
    const MetricCopy& metric = metricCopy(field);
    return insightCopy(locale, metric.explanation, metric.explanationAr);
}

QString insightDate(const QLocale& locale, const boost::json::value& value) {
    const QString notSupplied = insightCopy(locale, u"Not supplied", u"غير وارد");
    // A null or missing date becomes empty text, which does not parse. Qt reads a text without an
    // offset as local time, and one with "Z" or an offset as that exact instant.
    const QDateTime parsed = QDateTime::fromString(textOf(value).trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return notSupplied;
    }
    // The calendar keyword asks for Gregorian dates even for a language whose default calendar is
    // another one, such as Thai. QByteArray copies the name, which belongs to a temporary locale
    // that is gone after this statement.
    const QByteArray where(icuLocale(locale, "@calendar=gregorian").getName());
    const std::optional<QString> pattern = icu_dates::bestPattern(where, QStringLiteral("yMMMd"));
    // Writing is tried only with a pattern, so a failure of either step falls through to the "Not
    // supplied" text.
    const std::optional<icu_dates::Written> written =
        pattern ? icu_dates::writeLocal(static_cast<double>(parsed.toMSecsSinceEpoch()), *pattern, where) : std::nullopt;
    return written ? written->text : notSupplied;
}

std::optional<QString> insightBudgetText(const QString& typed) {
    QString text = typed.trimmed();
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        // Each digit is moved by its distance from its own zero: U+0663 lies 3 after U+0660 and
        // becomes "3". The two Arabic separators are folded in the same pass, so they meet the
        // grouping rule below just as typed commas do.
        if (code >= u'\u0660' && code <= u'\u0669') {
            character = QChar(u'0' + (code - u'\u0660'));
        } else if (code >= u'\u06F0' && code <= u'\u06F9') {
            character = QChar(u'0' + (code - u'\u06F0'));
        } else if (code == u'\u066C') {
            character = u',';
        } else if (code == u'\u066B') {
            character = u'.';
        }
    }
    // Once there is a comma the whole text must be a grouped amount. "1,250,000.5" becomes
    // "1250000.5", whereas "12,50", "1,000." and "-1,000" give null. Text without a comma is
    // returned unchecked, so a result here is not yet proof of a number.
    if (text.contains(u',')) {
        static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
        if (!grouped.match(text).hasMatch()) {
            return std::nullopt;
        }
        text.remove(u',');
    }
    return text;
}

// The folded text still has to pass decimal(), which is where words and empty input are refused.
// The result is finite but may be zero or negative, since a sign is accepted when there are no
// commas.
std::optional<double> insightBudgetNumber(const QString& typed) {
    const std::optional<QString> text = insightBudgetText(typed);
    return text ? decimal(*text) : std::nullopt;
}

}  // namespace property_insight_models

using namespace property_insight_models;

QString PropertyInsight::id() const { return textAt(m_raw, "id"); }
QString PropertyInsight::revision() const { return textAt(m_raw, "revision"); }

// Null covers a missing, null or unreadable expiry alike, and expired() treats all three as not
// expired.
std::optional<QDateTime> PropertyInsight::expiresAt() const {
    const QDateTime parsed = QDateTime::fromString(textAt(m_raw, "expires_at").trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed;
}

// The boundary counts as expired: at exactly the expiry time this is already true. QDateTime
// compares instants, so the two times may be in different zones.
bool PropertyInsight::expired(const QDateTime& now) const {
    const std::optional<QDateTime> expiry = expiresAt();
    return expiry && *expiry <= now;
}

bool PropertyInsight::expired() const { return expired(appClock().now()); }

QString PropertyInsight::kind() const { return textAt(m_raw, "kind"); }

// Only a missing or null confidence falls back to "limited"; an empty string is returned as it is.
QString PropertyInsight::confidence() const {
    const auto* value = m_raw.if_contains("confidence");
    return value && !value->is_null() ? textAt(m_raw, "confidence") : QStringLiteral("limited");
}

// Returns a copy, so name() and area() each copy the whole subject to read one text. Callers that
// use either more than once do well to keep the result.
boost::json::object PropertyInsight::subject() const { return insightMap(at(m_raw, "subject")); }
QString PropertyInsight::name() const { return textAt(subject(), "name"); }
QString PropertyInsight::area() const { return textAt(subject(), "area"); }

QString PropertyInsight::contextLabel() const {
    const QString label = name();
    const QString where = area();
    if (where.isEmpty() || where == label) {
        return label;
    }
    return label + QStringLiteral(" · ") + where;
}

QList<boost::json::object> PropertyInsight::evidence() const { return insightRows(at(m_raw, "evidence")); }
QList<boost::json::object> PropertyInsight::alternatives() const { return insightRows(at(m_raw, "alternatives")); }
QList<boost::json::object> PropertyInsight::history() const { return insightRows(at(m_raw, "history")); }
// A missing, null, non-object or empty analysis all count as not analysed.
bool PropertyInsight::analyzed() const { return !insightMap(at(m_raw, "analysis")).empty(); }

QString PropertyInsight::title(const QLocale& locale) const { return localized(locale, at(m_raw, "title")); }
QString PropertyInsight::summary(const QLocale& locale) const { return localized(locale, at(m_raw, "summary")); }

QString PropertyInsight::analysis(const QLocale& locale, std::string_view key) const {
    // The copy made by insightMap lives until the end of this statement, so the reference taken
    // into it by at() holds while localized builds its own text. Splitting the line must keep that
    // copy in a variable.
    return localized(locale, at(insightMap(at(m_raw, "analysis")), key));
}

bool PropertyInsightFeed::pending() const {
    return status == u"queued" || status == u"generating";
}

PropertyInsightFeed PropertyInsightFeed::read(const boost::json::object& answer, const QDateTime& now) {
    PropertyInsightFeed feed;
    // insightRows returns copies, so each row can be moved out below without changing the answer.
    for (auto& row : insightRows(at(answer, "items"))) {
        PropertyInsight insight(std::move(row));
        // An insight without an expiry stays, since expired() is false for it; one without an id
        // is dropped whatever its date.
        if (!insight.id().isEmpty() && !insight.expired(now)) {
            feed.items.append(std::move(insight));
        }
    }
    feed.preferences = insightMap(at(answer, "preferences"));
    // A missing or null status leaves the "idle" that the struct starts with.
    if (const auto* status = answer.if_contains("status"); status && !status->is_null()) {
        feed.status = textAt(answer, "status");
    }
    // Only a JSON true switches a flag on. A missing key, null, 1 or the text "true" all read as
    // false.
    const auto isTrue = [&answer](std::string_view key) {
        const auto* value = answer.if_contains(key);
        return value && value->is_bool() && value->get_bool();
    };
    feed.notificationsEnabled = isTrue("notifications_enabled");
    feed.pushEnabled = isTrue("push_enabled");
    return feed;
}

PropertyInsightFeed PropertyInsightFeed::read(const boost::json::object& answer) {
    // The clock is read once, so the rows of one answer are all judged against the same instant.
    return read(answer, appClock().now());
}

PropertyInsightFailure::PropertyInsightFailure(int status)
    : std::runtime_error("property insight request failed with status " + std::to_string(status)), m_status(status) {}
