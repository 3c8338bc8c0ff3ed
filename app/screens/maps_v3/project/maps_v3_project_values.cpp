// The project page's small rules: record lists, amounts, summaries, sizes, dates and coordinates.
#include "screens/maps_v3/project/maps_v3_project_values.h"

#include "locale/icu_dates.h"
#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "ui/presentation/design_context.h"

#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace maps_v3_project_sheet {
namespace {

// English, or Arabic written with Western digits.
QByteArray icuLocale(const QString& languageCode) {
    // The match is exact: "ar" alone gives Arabic, and any other code is written in English.
    return languageCode == QLatin1String("ar") ? QByteArrayLiteral("ar@numbers=latn") : QByteArrayLiteral("en");
}

}  // namespace

std::vector<boost::json::object> mapsV3Records(const boost::json::object& map, std::initializer_list<std::string_view> keys) {
    // The first key that holds an array wins, even an empty one. With keys "a" and "b", an empty
    // array under "a" gives an empty result without looking at "b", while a null or an object
    // under "a" moves on to "b". List the preferred key first.
    for (const std::string_view key : keys) {
        const boost::json::value* value = map.if_contains(key);
        if (value != nullptr && value->is_array()) {
            return listOfMaps(value);
        }
    }
    return {};
}

std::vector<boost::json::object> listOfMaps(const boost::json::value* value) {
    std::vector<boost::json::object> out;
    // get_array() below does not check the type, so this test has to come first.
    if (value == nullptr || !value->is_array()) {
        return out;
    }
    for (const boost::json::value& element : value->get_array()) {
        // Elements that are not objects are dropped, so the result can be shorter than the array
        // and its indexes need not match. The objects are copied and do not depend on the source
        // value.
        if (element.is_object()) {
            out.push_back(element.get_object());
        }
    }
    return out;
}

QString groupedNumber(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    // The sign is set aside so that the comma loop counts digits alone; with it, -123456 would
    // come out as "-,123,456". Two decimals are always written, so the zero stripping stops at the
    // point: "100.00" becomes "100." and then "100".
    QString text = QString::number(std::fabs(rounded), 'f', 2);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point);
    // Works from the right, so a comma already placed never shifts the next position. For
    // 1234567.5 the whole part has 7 digits: commas go in at 4 and then 1, giving "1,234,567" and
    // finally "1,234,567.5".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) {
        whole.insert(i, u',');
    }
    // The sign is taken from the rounded value, so -0.001 is written "0" and not "-0".
    return (rounded < 0 ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString aed(std::optional<double> value) {
    // NaN and infinities are treated like a missing amount, so groupedNumber gets finite values
    // from here.
    if (!value || !std::isfinite(*value)) {
        return DesignContext::instance().copy(QStringLiteral("Not recorded"));
    }
    return QStringLiteral("AED ") + groupedNumber(*value);
}

QString aed(const boost::json::value* value) {
    return aed(maps_v3_models::mapsV3Double(value));
}

std::optional<QString> mapsV3Summary(const std::optional<QString>& text) {
    const std::optional<QString> shown = maps_v3_project_presentation::mapsV3DisplayText(text);
    // There are three outcomes: nullopt when there is no text to show, an empty string when there
    // is text but no part of it is kept, and otherwise the kept parts joined. Callers that show
    // the result should test for both absence and emptiness.
    if (!shown) {
        return std::nullopt;
    }
    QStringList parts;
    for (const QString& part : shown->split(u'|')) {
        if (const auto kept = maps_v3_project_presentation::mapsV3DisplayText(std::optional<QString>(part))) {
            parts << *kept;
        }
    }
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> mapsV3Summary(const boost::json::value* value) {
    return mapsV3Summary(maps_v3_project_presentation::mapsV3DisplayText(value));
}

bool compactHero(double width, double textScale) {
    return width < kNarrowWidth && textScale >= 1.7;
}

double heroHeight(double width, double textScale) {
    // Comes first, so the narrow formula at the end is used only below a text scale of 1.7, where
    // it stays under 341 and so meets the fixed 340 almost without a jump.
    if (compactHero(width, textScale)) {
        return 340;
    }
    // Text smaller than normal does not shrink the hero, and growth stops at scale 2. At 1.5
    // `grow` is 0.5: a wide page gets 282 + 45 = 327, a narrow one 222 + 85 = 307.
    const double grow = std::clamp(textScale - 1.0, 0.0, 1.0);
    if (width >= kNarrowWidth) {
        return std::clamp(282.0 + 90.0 * grow, 282.0, 372.0);
    }
    return std::clamp(222.0 + 170.0 * grow, 222.0, 392.0);
}

double tabHeight(double textScale) {
    // Gives 52 at scale 1, 63 at 1.5 and at most 96 from scale 3 on.
    return 52.0 + 22.0 * std::clamp(textScale - 1.0, 0.0, 2.0);
}

int factColumns(double width, double textScale) {
    if (width >= 600) {
        return 3;
    }
    if (width >= 300) {
        // Text size matters only between 300 and 599 px; wider pages keep three columns at any
        // scale.
        return textScale >= 1.6 ? 1 : 2;
    }
    return 1;
}

int keyFactColumns(double width) {
    return width >= 900 ? 4 : width >= 600 ? 2 : 1;
}

double cellWidth(double width, int columns, double gap) {
    // There is one gap fewer than columns: 320 px in 2 columns with a gap of 10 gives 155 each.
    // `columns` must be at least 1.
    return (width - gap * (columns - 1)) / columns;
}

QString checkedText(const dart::DartDateTime& moment, const QString& languageCode) {
    const std::optional<icu_dates::Written> written = icu_dates::writeLocal(
        static_cast<double>(moment.millisecondsSinceEpoch()), QStringLiteral("d MMM yyyy · HH:mm"), icuLocale(languageCode));
    // A moment that cannot be written gives empty text, unlike shortDate, which falls back to the
    // ISO form.
    return written ? written->text : QString();
}

QString shortDate(const QDate& date, const QString& languageCode) {
    const QByteArray locale = icuLocale(languageCode);
    const std::optional<QString> pattern = icu_dates::bestPattern(locale, QStringLiteral("yMMMd"));
    // Noon UTC of that day, written in UTC: the calendar day as given, in every time zone.
    const double noon = static_cast<double>(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    const std::optional<icu_dates::Written> written =
        pattern ? icu_dates::write(noon, *pattern, locale, QByteArrayLiteral("UTC")) : std::nullopt;
    return written ? written->text : date.toString(Qt::ISODate);
}

QString handoverText(const MapsV3Project& project, const QString& languageCode) {
    if (!project.handoverDate) {
        return DesignContext::instance().copy(QStringLiteral("Not recorded"));
    }
    // A recorded calendar day is used as it is, because going through a moment could shift it.
    // Otherwise the moment is read in local time: 22:30 UTC on 31 March is 1 April in a zone four
    // hours ahead.
    if (project.handoverDay) {
        return shortDate(*project.handoverDay, languageCode);
    }
    const dart::DartDateTime local = project.handoverDate->toLocal();
    return shortDate(QDate(local.year(), local.month(), local.day()), languageCode);
}

QString coordinateText(double value) {
    QString text = QString::number(value, 'g', 17);
    // The shortest form that reads back as the same number.
    for (int precision = 1; precision <= 17; ++precision) {
        // For 25.2, one digit gives "3e+01" and two give "25", which both read back as other
        // numbers; three give "25.2" and the loop stops.
        const QString candidate = QString::number(value, 'g', precision);
        if (candidate.toDouble() == value) {
            text = candidate;
            break;
        }
    }
    // Keeps a whole number looking like a coordinate: "55" becomes "55.0".
    if (!text.contains(u'.') && !text.contains(u'e')) {
        text += QStringLiteral(".0");
    }
    return text;
}

}  // namespace maps_v3_project_sheet
