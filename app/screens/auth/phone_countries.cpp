// The built-in table of telephone countries.
#include "screens/auth/phone_countries.h"

namespace phone_countries {

namespace {

// Holds a fixed list of countries and answers lookups on it by two-letter code, by free text and
// by language. The list is built once, on first use, and shared: all, defaultCountry and byIsoCode
// return references into it, while search returns copies of the matching rows. Row order carries
// meaning, since the first row is the default and the fallback for an unknown code, and search
// results keep the same order. The remaining functions are pure conversions from a code or a row
// to a flag, a name or the shared phone record.
QList<Country> buildTable() {
    // The names go through fromUtf8 because they hold Arabic and letters such as "ü"; codes and
    // example numbers are plain ASCII.
    auto c = [](const char* iso, const char* code, const char* en, const char* ar, const char* example) {
        return Country{QString::fromLatin1(iso), QString::fromLatin1(code), QString::fromUtf8(en),
                       QString::fromUtf8(ar), QString::fromLatin1(example)};
    };
    // Calling codes are not unique: the United States and Canada both have "1", so a row is
    // identified by its two-letter code.
    return {
        c("AE", "971", "UAE", "الإمارات", "501234567"),
        c("SA", "966", "Saudi Arabia", "السعودية", "512345678"),
        c("QA", "974", "Qatar", "قطر", "33123456"),
        c("KW", "965", "Kuwait", "الكويت", "50012345"),
        c("BH", "973", "Bahrain", "البحرين", "36001234"),
        c("OM", "968", "Oman", "عُمان", "92123456"),
        c("EG", "20", "Egypt", "مصر", "1001234567"),
        c("JO", "962", "Jordan", "الأردن", "790123456"),
        c("LB", "961", "Lebanon", "لبنان", "71123456"),
        c("IQ", "964", "Iraq", "العراق", "7912345678"),
        c("SY", "963", "Syria", "سوريا", "944567890"),
        c("MA", "212", "Morocco", "المغرب", "650123456"),
        c("TR", "90", "Türkiye", "تركيا", "5012345678"),
        c("IR", "98", "Iran", "إيران", "9123456789"),
        c("IN", "91", "India", "الهند", "8123456789"),
        c("PK", "92", "Pakistan", "باكستان", "3012345678"),
        c("BD", "880", "Bangladesh", "بنغلاديش", "1812345678"),
        c("LK", "94", "Sri Lanka", "سريلانكا", "712345678"),
        c("NP", "977", "Nepal", "نيبال", "9841234567"),
        c("PH", "63", "Philippines", "الفلبين", "9051234567"),
        c("GB", "44", "United Kingdom", "المملكة المتحدة", "7400123456"),
        c("IE", "353", "Ireland", "أيرلندا", "850123456"),
        c("DE", "49", "Germany", "ألمانيا", "15123456789"),
        c("FR", "33", "France", "فرنسا", "612345678"),
        c("IT", "39", "Italy", "إيطاليا", "3123456789"),
        c("ES", "34", "Spain", "إسبانيا", "612345678"),
        c("NL", "31", "Netherlands", "هولندا", "612345678"),
        c("BE", "32", "Belgium", "بلجيكا", "470123456"),
        c("CH", "41", "Switzerland", "سويسرا", "781234567"),
        c("AT", "43", "Austria", "النمسا", "664123456"),
        c("SE", "46", "Sweden", "السويد", "701234567"),
        c("NO", "47", "Norway", "النرويج", "40612345"),
        c("DK", "45", "Denmark", "الدنمارك", "32123456"),
        c("PL", "48", "Poland", "بولندا", "512345678"),
        c("PT", "351", "Portugal", "البرتغال", "912345678"),
        c("GR", "30", "Greece", "اليونان", "6912345678"),
        c("RU", "7", "Russia", "روسيا", "9123456789"),
        c("US", "1", "United States", "الولايات المتحدة", "2015550123"),
        c("CA", "1", "Canada", "كندا", "5062345678"),
        c("CN", "86", "China", "الصين", "13123456789"),
        c("ZA", "27", "South Africa", "جنوب أفريقيا", "711234567"),
        c("NG", "234", "Nigeria", "نيجيريا", "8021234567"),
        c("KE", "254", "Kenya", "كينيا", "712123456"),
        c("AU", "61", "Australia", "أستراليا", "412345678"),
    };
}

}  // namespace

const QList<Country>& all() {
    // A function-local static, so it is ready whenever it is first asked for and its rows stay at
    // the same address until the program ends.
    static const QList<Country> table = buildTable();
    return table;
}

const Country& defaultCountry() {
    // front() needs a table with at least one row, and moving another row to the top changes the
    // default everywhere.
    return all().front();
}

const Country& byIsoCode(const QString& isoCode) {
    for (const Country& country : all()) {
        if (country.isoCode.compare(isoCode, Qt::CaseInsensitive) == 0) {
            return country;
        }
    }
    // An empty or unknown code ends here, so the result alone does not tell such a code from "AE".
    return defaultCountry();
}

QString flag(const QString& isoCode) {
    QString result;
    for (const QChar letter : isoCode.toUpper()) {
        if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) {
            // One character outside A to Z drops the whole flag, including the symbols already
            // added. An empty code also gives an empty string.
            return {};
        }
        // The regional-indicator symbols run in alphabetical order from A: for "AE", A gives
        // 0x1F1E6 and E, four further on, gives 0x1F1EA.
        const char32_t symbol = 0x1F1E6U + static_cast<char32_t>(letter.unicode() - u'A');
        // These symbols lie above 0xFFFF, so each takes two QChars and a two-letter flag has a
        // size() of four.
        result += QString::fromUcs4(&symbol, 1);
    }
    return result;
}

QList<Country> search(const QString& query) {
    const QString q = query.trimmed();
    if (q.isEmpty()) {
        return all();
    }
    QString digits = q;
    // Lets "+97" be typed as it is written on a phone: the digits "97" then find the UAE, Qatar,
    // Bahrain and Nepal, in table order.
    digits.remove(QLatin1Char('+'));
    QList<Country> found;
    for (const Country& country : all()) {
        // Names match anywhere, the two-letter code only as a whole and the calling code only from
        // its start, so "71" does not find 971. The digits are tested for emptiness because every
        // string starts with an empty one, and a lone "+" would otherwise match the whole table.
        if (country.nameEn.contains(q, Qt::CaseInsensitive) || country.nameAr.contains(q) ||
            country.isoCode.compare(q, Qt::CaseInsensitive) == 0 ||
            (!digits.isEmpty() && country.callingCode.startsWith(digits))) {
            found.append(country);
        }
    }
    return found;
}

QString displayName(const Country& country, const QString& languageCode) {
    return languageCode == QLatin1String("ar") ? country.nameAr : country.nameEn;
}

// For the UAE this gives the display name "UAE (AE) [+971]", the full example "+971501234567" and
// the key "971-AE-0". The names in the record are the English ones, whatever the language in use.
configs::PhoneCountry toPhoneCountry(const Country& country) {
    configs::PhoneCountry record;
    record.phoneCode = country.callingCode;
    record.countryCode = country.isoCode;
    record.e164Sc = 0;
    record.geographic = true;
    record.level = 1;
    record.name = country.nameEn;
    record.example = country.example;
    record.displayName =
        QStringLiteral("%1 (%2) [+%3]").arg(country.nameEn, country.isoCode, country.callingCode);
    record.fullExampleWithPlusSign = QLatin1Char('+') + country.callingCode + country.example;
    record.displayNameNoCountryCode = QStringLiteral("%1 (%2)").arg(country.nameEn, country.isoCode);
    // The closing 0 repeats the value put into e164Sc above; the two have to change together.
    record.e164Key = QStringLiteral("%1-%2-0").arg(country.callingCode, country.isoCode);
    return record;
}

}  // namespace phone_countries
