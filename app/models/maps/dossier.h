// A market dossier: whatever JSON object the market-intelligence service returns for an area or a
// building, turned into a readable report without knowing its schema: keys become labels, scalar values
// short texts, nested objects titled sections and lists of objects titled cards. The report is plain
// data; the dossier view draws it.
//
//   humanizeKey("avg_price_sqft")   // "Avg Price Sqft"
//   formatScalar(2'500'000)         // "2.5M"
#pragma once

#include <boost/json/fwd.hpp>

#include <QString>
#include <QStringList>

#include <vector>

namespace maps {

// Runs of "_" and "-" as one space, a space before an upper-case letter that follows a lower-case
// letter or digit, each word's first letter upper-cased: "buildingCount" → "Building Count".
[[nodiscard]] QString humanizeKey(const QString& key);
// null "—"; booleans "Yes"/"No"; a number from 1,000,000 "2.5M", from 1,000 "1.5K", a real with a
// fraction "12.50", else whole ("7"); anything else its text.
[[nodiscard]] QString formatScalar(const boost::json::value& value);
// The value of an entry labelled `label`: a four-digit whole number under a label holding the word
// "Year" or "Years" ("Completion Year", "Handover Years") is a year and reads as one ("2019", never "2.0K"); anything else
// as formatScalar.
[[nodiscard]] QString formatEntry(const QString& label, const boost::json::value& value);
// null, blank text, [] and {}.
[[nodiscard]] bool isEmptyValue(const boost::json::value& value);

struct DossierRow {
    QString label;
    QString value;
    friend bool operator==(const DossierRow&, const DossierRow&) = default;
};

struct DossierSection;

// One object of the dossier: its scalar entries (one panel of rows; none when there are none), then a
// section per structured entry, in the object's order; empty values left out.
struct DossierReport {
    std::vector<DossierRow> rows;
    std::vector<DossierSection> sections;
};

struct DossierSection {
    enum class Kind {
        cards,   // a list holding objects: one card per object, up to the cap
        tags,    // a list without objects: one tag per scalar that is not empty
        object,  // an object: its report below the heading
    };
    Kind kind = Kind::object;
    // The entry's label; for cards followed by " (" the number of elements of the whole list and ")".
    QString title;
    std::vector<DossierReport> cards;
    QStringList tags;
    // For Kind::object: exactly one report.
    std::vector<DossierReport> object;
};

struct DossierLimits {
    // Objects shown of a list: 30 at the first two levels, 6 further down.
    static constexpr int kCardsNear = 30;
    static constexpr int kCardsDeep = 6;
    static constexpr int kDeepFrom = 2;
    // Levels below which nothing more is shown, and rows, tags and cards in one report at most: bounds a
    // report built from a hostile answer (a list of 10,000 objects, nesting 50 deep).
    static constexpr int kMaxDepth = 12;
    static constexpr int kMaxEntries = 4'000;
};

// The report of `data` at `depth` (0 for a whole dossier).
[[nodiscard]] DossierReport buildDossier(const boost::json::object& data, int depth = 0);

}  // namespace maps
