// The display functions of the third-generation map's records.
#include "models/maps_v3/maps_v3_project_presentation.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "models/maps_v3/maps_v3_models.h"
#include "utils/dart_values.h"

#include <boost/json/value.hpp>

namespace maps_v3_project_presentation {

std::optional<QString> mapsV3DisplayText(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    // The lower-case copy serves the comparison alone, so the returned text keeps its own case.
    // The whole trimmed text must match: " N/A " gives none, while "None yet" is kept.
    const QString lower = text->trimmed().toLower();
    if (lower.isEmpty() || lower == QLatin1String("null") || lower == QLatin1String("undefined") ||
        lower == QLatin1String("none") || lower == QLatin1String("n/a")) {
        return std::nullopt;
    }
    return text->trimmed();
}

std::optional<QString> mapsV3DisplayText(const boost::json::value* value) {
    return mapsV3DisplayText(maps_v3_models::mapsV3String(value));
}

std::optional<QDate> mapsV3CalendarDate(const boost::json::value* value) {
    return mapsV3CalendarDate(maps_v3_models::mapsV3String(value));
}

std::optional<QDate> mapsV3CalendarDate(const std::optional<QString>& value) {
    const auto text = mapsV3DisplayText(value);
    if (!text) {
        return std::nullopt;
    }
    // Cutting at the "T" drops the time and its zone before parsing, so no conversion can move the
    // day: "2026-03-31T22:00:00-05:00" gives 31 March, though its instant falls on 1 April in UTC.
    const QString datePart = text->section(QLatin1Char('T'), 0, 0);
    const auto parsed = dart::DartDateTime::tryParse(datePart);
    if (!parsed) {
        return std::nullopt;
    }
    // The fields in the value's own zone: a date alone is local midnight of that date.
    return QDate(parsed->year(), parsed->month(), parsed->day());
}

}  // namespace maps_v3_project_presentation

namespace maps_v3_project_cards {

QString mapsV3ReadableStatus(const std::optional<QString>& text) {
    const QString language = app_language::currentCode() == QLatin1String("en") ? QStringLiteral("en")
                                                                                 : QStringLiteral("ar");
    const auto shown = maps_v3_project_presentation::mapsV3DisplayText(text);
    if (!shown) {
        return ui_copy::zeltoUiCopy(language, QStringLiteral("Not recorded"));
    }
    // Underscores at the ends become spaces, hence the second trim: "_sold_out_" gives "sold out".
    // "__" gives an empty label, which has to be caught before label[0] is touched.
    QString label = QString(*shown).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
    if (label.isEmpty()) {
        // Only underscores: nothing to name it by.
        return ui_copy::zeltoUiCopy(language, QStringLiteral("Not recorded"));
    }
    // The first character alone is raised and the rest stays as given. The label so formed is what
    // zeltoUiCopy is asked for in either language.
    label[0] = label[0].toUpper();
    return ui_copy::zeltoUiCopy(language, label);
}

QString mapsV3ReadableStatus(const boost::json::value* value) {
    return mapsV3ReadableStatus(maps_v3_models::mapsV3String(value));
}

}  // namespace maps_v3_project_cards
