// The map filter editor's state, without a widget: a working copy of the catalogue filters edited in six
// sections (status, two amount ranges with presets, property and layout, location and developer,
// handover and payment), the live match count, the facet choices collected once per editor, and every
// text the editor shows (in the current language). Nothing leaves the editor until the user applies.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_filters.h"

#include <QDate>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

// What the editor is opened with; fixed for its lifetime.
struct MapsV3FilterEditorInputs {
    MapsV3Filters filters;
    MapsV3ProjectList projects = makeProjectList();
    QString query;
    bool catalogueReady = false;
    bool catalogueCached = false;
    bool paymentMetadataReady = false;
};

enum class MapsV3AmountSection { price, pricePerSqft };

// The facets, in the order the editor shows them.
enum class MapsV3Facet { availability, propertyType, layout, developer, area, emirateOrCountry, ownership };

struct MapsV3AmountPreset {
    MapsV3AmountSection section;
    const char* label;  // English
    std::optional<double> min;
    std::optional<double> max;
};

// A chip of the editor: its key (what the filters store) and its English label.
struct MapsV3FilterChoice {
    const char* key;
    const char* label;
};

namespace maps_v3_filter_editor {
// "Up to AED 1M", "AED 1M–3M", "AED 3M+", then the three price-per-square-foot presets.
[[nodiscard]] const std::array<MapsV3AmountPreset, 6>& presets();
[[nodiscard]] const std::array<MapsV3FilterChoice, 2>& completionChoices();
[[nodiscard]] const std::array<MapsV3FilterChoice, 3>& availabilityChoices();
[[nodiscard]] const std::array<MapsV3FilterChoice, 4>& paymentChoices();
// The English title of a facet ("Availability", "Property type" …) and of a section.
[[nodiscard]] const char* facetTitle(MapsV3Facet facet);
[[nodiscard]] const char* sectionTitle(MapsV3AmountSection section);
// The facet's raw values of one project (texts only, each distinct form once).
[[nodiscard]] QStringList facetValuesOf(const MapsV3Project& project, MapsV3Facet facet);
// The filter field a facet sets.
using FacetField = MapsV3TextSet MapsV3Filters::*;
[[nodiscard]] FacetField facetField(MapsV3Facet facet);
// Layout rules: sections in two columns; "Clear all" as a text button (else an icon).
[[nodiscard]] bool twoColumns(double bodyWidth, double textScale);
[[nodiscard]] bool clearAllAsText(double screenWidth, double textScale);
// The handover dates are typed instead of picked on a calendar above text scale 1.5.
[[nodiscard]] bool typedDateEntry(double textScale);
}  // namespace maps_v3_filter_editor

// The stock and document chips of "Project status".
enum class MapsV3FlagChip { developerStock, resale, brochure };

class MapsV3FilterEditorState {
public:
    explicit MapsV3FilterEditorState(MapsV3FilterEditorInputs inputs);

    [[nodiscard]] const MapsV3FilterEditorInputs& inputs() const { return m_inputs; }
    [[nodiscard]] const MapsV3Filters& value() const { return m_value; }
    // Replaces the working copy.
    void update(MapsV3Filters filters);
    // While the on-screen keyboard takes space: shorter header and footer.
    void setCompact(bool compact) { m_compact = compact; }
    [[nodiscard]] bool compact() const { return m_compact; }

    [[nodiscard]] static MapsV3TextSet toggle(const MapsV3TextSet& keys, const QString& key);
    [[nodiscard]] MapsV3TextSet statuses() const { return m_value.availability; }
    [[nodiscard]] MapsV3Filters statusValue(MapsV3TextSet statuses) const;
    // Grouped, no decimals ("1,250").
    [[nodiscard]] static QString number(qint64 value);
    // "Any", or "2027-03-01".
    [[nodiscard]] static QString date(const std::optional<QDate>& day);
    // "Clear all": the empty filters (the project restriction too), both ranges re-created and valid.
    void reset();

    // Counting.
    [[nodiscard]] int matchCount() const;
    [[nodiscard]] bool paymentCheckPending() const;

    // Header.
    [[nodiscard]] QString title() const;
    [[nodiscard]] std::optional<QString> activeLine() const;
    [[nodiscard]] bool clearAllEnabled() const;
    [[nodiscard]] std::optional<QString> searchLine() const;

    // "Project status".
    void toggleCompletion(const QString& key);
    void toggleAvailability(const QString& key);
    [[nodiscard]] bool flagSelected(MapsV3FlagChip chip) const;
    // Clears a set flag; sets an unset one to true (never to false).
    void toggleFlag(MapsV3FlagChip chip);

    // The amount ranges.
    [[nodiscard]] int revision(MapsV3AmountSection section) const;
    [[nodiscard]] bool valid(MapsV3AmountSection section) const;
    [[nodiscard]] std::optional<double> min(MapsV3AmountSection section) const;
    [[nodiscard]] std::optional<double> max(MapsV3AmountSection section) const;
    // What the range control reported after an edit (its revision stays).
    void rangeChanged(MapsV3AmountSection section, std::optional<double> min, std::optional<double> max, bool valid);
    [[nodiscard]] bool presetSelected(const MapsV3AmountPreset& preset) const;
    void tapPreset(const MapsV3AmountPreset& preset);
    [[nodiscard]] bool sectionClearShown(MapsV3AmountSection section) const;
    void clearSection(MapsV3AmountSection section);
    // "Recorded values: n / N. Ranges exclude missing values."
    [[nodiscard]] QString coverage(MapsV3AmountSection section) const;

    // Facets.
    // The facet's choices, collected from every project at the first call and kept.
    [[nodiscard]] const std::vector<MapsV3FacetValue>& facetValues(MapsV3Facet facet);
    [[nodiscard]] MapsV3TextSet facetSelection(MapsV3Facet facet) const;
    // "Not recorded", "Any", or the selected keys' labels joined by " · ".
    [[nodiscard]] QString facetSummary(MapsV3Facet facet);
    [[nodiscard]] QString facetLabel(MapsV3Facet facet, const MapsV3FacetValue& value) const;
    // The picker's choices: cached order, display labels, and counts over the projects that match the
    // search and the working copy without this facet's own field.
    [[nodiscard]] std::vector<MapsV3FacetValue> pickerValues(MapsV3Facet facet);
    void applyFacet(MapsV3Facet facet, MapsV3TextSet keys);

    // "Handover & payment".
    [[nodiscard]] QString handoverLabel() const;
    [[nodiscard]] bool handoverSet() const;
    void setHandover(QDate from, QDate to);
    void clearHandover();
    void togglePaymentType(const QString& key);

    // Footer.
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] std::optional<QString> catalogueLine() const;
    [[nodiscard]] std::optional<QString> emptyHint() const;
    [[nodiscard]] QString applyLabel() const;
    [[nodiscard]] bool applyEnabled() const;

private:
    struct Range {
        int revision = 0;
        bool valid = true;
    };
    [[nodiscard]] Range& range(MapsV3AmountSection section);
    [[nodiscard]] const Range& range(MapsV3AmountSection section) const;
    void setBounds(MapsV3AmountSection section, std::optional<double> min, std::optional<double> max);
    void changed() { m_count.reset(); }

    MapsV3FilterEditorInputs m_inputs;
    MapsV3Filters m_value;
    Range m_price;
    Range m_pricePerSqft;
    bool m_compact = false;
    std::map<MapsV3Facet, std::vector<MapsV3FacetValue>> m_facetCache;
    mutable std::optional<int> m_count;
};
