// The rules of the map filter editor's two controls, without a widget: the one parser of typed amounts
// (ASCII, Arabic-Indic and Persian digits, exact thousands groups), the amount range's texts and
// validation, and the facet picker's selection and search.
#pragma once

#include "services/maps_v3/maps_v3_filters.h"

#include <QString>

#include <optional>
#include <vector>

namespace maps_v3_filter_controls {

// Trimmed; Arabic-Indic and Persian digits folded, "٫" → ".", "٬" and white space → ","; then digits, or
// one to three digits followed by groups of "," and three digits, optionally "." and digits. Anything
// else (a sign, a suffix such as "k", ".5", "5.", "1,25") gives none, as does a value that is not finite.
[[nodiscard]] std::optional<double> mapsV3ParseAmount(const QString& typed);

}  // namespace maps_v3_filter_controls

// The texts and the error of one amount range (minimum and maximum in AED).
class MapsV3AmountRangeState {
public:
    static constexpr char kInvalidAmount[] = "Enter a valid positive amount.";
    static constexpr char kMinAboveMax[] = "Minimum must not exceed maximum.";

    // What `changed` reports: the two parsed amounts and whether the texts are valid.
    struct Report {
        std::optional<double> min;
        std::optional<double> max;
        bool valid = true;
    };

    MapsV3AmountRangeState(std::optional<double> initialMin, std::optional<double> initialMax);

    // Empty for none; a whole amount without decimals, else the shortest decimal form; the integer part
    // grouped by "," (1000000 → "1,000,000", 2500.5 → "2,500.5").
    [[nodiscard]] static QString text(std::optional<double> amount);

    // After a keystroke in either field: validates both texts and returns the report.
    Report changed(const QString& minText, const QString& maxText);
    // The same control given new initial bounds: a field whose text does not already parse to its new
    // value takes the new value's text and the error is cleared. True when a text changed.
    bool updateInitial(std::optional<double> previousMin, std::optional<double> previousMax,
                       std::optional<double> newMin, std::optional<double> newMax);

    [[nodiscard]] const QString& minText() const { return m_min; }
    [[nodiscard]] const QString& maxText() const { return m_max; }
    // The English error text, or none.
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }

private:
    QString m_min;
    QString m_max;
    std::optional<QString> m_error;
};

// The facet picker's working selection and search.
class MapsV3FacetPickerState {
public:
    MapsV3FacetPickerState(std::vector<MapsV3FacetValue> values, MapsV3TextSet initialSelection);

    void setSearchText(const QString& text) { m_searchText = text; }
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    // Removes the key when selected, adds it otherwise.
    void toggle(const QString& key);
    void clear() { m_selected.clear(); }
    [[nodiscard]] bool isSelected(const QString& key) const { return m_selected.contains(key); }
    [[nodiscard]] const MapsV3TextSet& selected() const { return m_selected; }
    [[nodiscard]] const std::vector<MapsV3FacetValue>& values() const { return m_values; }
    // The values whose normalised label contains the normalised search, in their order (hidden selected
    // keys stay selected).
    [[nodiscard]] std::vector<MapsV3FacetValue> visible() const;

private:
    std::vector<MapsV3FacetValue> m_values;
    MapsV3TextSet m_selected;
    QString m_searchText;
};
