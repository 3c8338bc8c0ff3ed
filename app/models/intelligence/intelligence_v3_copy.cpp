// The intelligence screens' copy, number, date and layer helpers.
#include "models/intelligence/intelligence_v3_copy.h"

#include "locale/formats.h"
#include "locale/insight_copy.h"
#include "models/insights/property_insight_models.h"

#include <boost/json/value.hpp>

#include <cmath>

namespace {

// Formats numbers, dates and layer names for display, and reads typed numbers back. Both number
// formatters share one grouping helper and differ only in the decimals they ask for, and text with
// two languages goes through v3Copy, so the language choice is made in one place. Nothing here
// keeps state: the locale passed in picks the words, while digits stay Western.
bool arabic(const QLocale& locale) {
    return locale.language() == QLocale::Arabic;
}

// "1,234.5" with Western digits whatever the language; a left-to-right mark before an Arabic minus.
QString grouped(const QLocale& locale, double value, int decimals) {
    // Rounds before formatting, with halves going away from zero: 1234567.891 at 2 decimals
    // becomes 123456789.1, then 123456789, then 1234567.89.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) {
        rounded = 0;  // no "-0"
    }
    QString text = QLocale(QLocale::English, QLocale::UnitedStates).toString(rounded, 'f', decimals);
    // Zeros are cut only behind a decimal point, so 1,250,000 keeps its own. 7.50 ends as 7.5;
    // 7.00 loses both zeros and then the point.
    if (decimals > 0 && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    if (arabic(locale) && text.startsWith(QLatin1Char('-'))) {
        text.prepend(QChar(0x200E));
    }
    return text;
}

}  // namespace

QString v3Copy(const QLocale& locale, QStringView english, QStringView arabicText) {
    return property_insight_models::insightCopy(locale, english, arabicText);
}

QString v3Value(const QLocale& locale, std::optional<double> value) {
    // Infinity and not-a-number read as missing too, so only finite values reach the formatter.
    if (!value || !std::isfinite(*value)) {
        return v3Copy(locale, u"Unavailable", u"غير متوفر");
    }
    return grouped(locale, *value, 0);
}

QString v3FinancialNumber(const QLocale& locale, double value) {
    return grouped(locale, value, 2);
}

QString v3DateLabel(const QLocale& locale, const std::optional<dart::DartDateTime>& date) {
    if (!date) {
        return v3Copy(locale, u"Date unavailable", u"التاريخ غير متوفر");
    }
    const boost::json::value text(date->toUtc().toIso8601String().toStdString());
    // The language's month names and order, with Western digits as every number of these screens.
    return common::foldToAsciiDigits(property_insight_models::insightDate(locale, text));
}

QString v3LayerLabel(const QLocale& locale, IntelligenceV3Layer layer) {
    switch (layer) {
        case IntelligenceV3Layer::buildings:
            return v3Copy(locale, u"Buildings", u"المباني");
        case IntelligenceV3Layer::areas:
            return v3Copy(locale, u"Areas", u"المناطق");
        case IntelligenceV3Layer::transactions:
            return v3Copy(locale, u"Transactions", u"المعاملات");
        case IntelligenceV3Layer::projects:
            return v3Copy(locale, u"Projects", u"المشاريع");
        case IntelligenceV3Layer::market:
            return v3Copy(locale, u"Market", u"السوق");
        case IntelligenceV3Layer::all:
            return v3Copy(locale, u"All", u"الكل");
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets compilers
    // warn when a new layer has no label.
    return {};
}

std::optional<double> v2InputNumber(const QString& typed) {
    QString text = typed.trimmed();
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        // Each digit is mapped by its distance from its own zero: U+0663 lies 3 past U+0660 and
        // becomes "3".
        if (code >= u'\u0660' && code <= u'\u0669') {
            character = QChar(u'0' + (code - u'\u0660'));
        } else if (code >= u'\u06F0' && code <= u'\u06F9') {
            character = QChar(u'0' + (code - u'\u06F0'));
        } else if (code == u'\u066B' || code == u',') {
            // A comma is a decimal mark here, not a group separator: "12,5" reads as 12.5, and
            // "1,234,5" gets two points and fails the parse below.
            character = u'.';
        }
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
