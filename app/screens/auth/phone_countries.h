// The built-in table of telephone countries for the phone fields: calling codes, flags and example numbers.
#pragma once

#include "networks/configs.h"

#include <QList>
#include <QString>

namespace phone_countries {

struct Country {
    QString isoCode;      // "AE"
    QString callingCode;  // "971", digits only
    QString nameEn;
    QString nameAr;
    QString example;  // a national number as dialled inside the country, digits only
};

// Every country of the table, the UAE first, then the other Gulf states, the region, South Asia, Europe.
[[nodiscard]] const QList<Country>& all();
// The UAE (+971): the default of every phone field.
[[nodiscard]] const Country& defaultCountry();
// By two-letter code (case-insensitive); the default when unknown.
[[nodiscard]] const Country& byIsoCode(const QString& isoCode);
// The flag: the two regional-indicator symbols of the two-letter code.
[[nodiscard]] QString flag(const QString& isoCode);
// Countries whose name (either language), two-letter code or calling code contains the query.
[[nodiscard]] QList<Country> search(const QString& query);
// The name in the language ("ar" → Arabic).
[[nodiscard]] QString displayName(const Country& country, const QString& languageCode);
// The record the shared phone-country type carries.
[[nodiscard]] configs::PhoneCountry toPhoneCountry(const Country& country);

}  // namespace phone_countries
