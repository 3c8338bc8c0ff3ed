// The map filter editor's working copy, counts, facets and texts.
#include "services/maps_v3/maps_v3_filter_editor_state.h"

#include "locale/ui_copy.h"
#include "models/maps_v3/maps_v3_project_presentation.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace maps_v3_filter_editor {

// Keeps the filter editor's working copy of the filters and derives from it the counts, facet
// lists, summaries and button texts. Edits write to m_value and call changed(), while the inputs
// keep the projects and search text that results are counted against. Each amount section also has
// a validity mark and a revision beside the filters, because text that does not parse cannot be
// stored as a bound. The free functions at the top supply the fixed choices, the link between
// facets and filter fields, and the layout thresholds.
const std::array<MapsV3AmountPreset, 6>& presets() {
    // Neighbouring presets share a bound, such as 3,000,000 ending one and starting the next, and
    // an absent bound leaves that side open.
    static const std::array<MapsV3AmountPreset, 6> all{{
        {MapsV3AmountSection::price, "Up to AED 1M", std::nullopt, 1'000'000.0},
        {MapsV3AmountSection::price, "AED 1M\u20133M", 1'000'000.0, 3'000'000.0},
        {MapsV3AmountSection::price, "AED 3M+", 3'000'000.0, std::nullopt},
        {MapsV3AmountSection::pricePerSqft, "Up to AED 1,000", std::nullopt, 1'000.0},
        {MapsV3AmountSection::pricePerSqft, "AED 1,000\u20132,000", 1'000.0, 2'000.0},
        {MapsV3AmountSection::pricePerSqft, "AED 2,000+", 2'000.0, std::nullopt},
    }};
    return all;
}

const std::array<MapsV3FilterChoice, 2>& completionChoices() {
    static const std::array<MapsV3FilterChoice, 2> all{{{"ready", "Ready"}, {"offplan", "Off-plan"}}};
    return all;
}

const std::array<MapsV3FilterChoice, 3>& availabilityChoices() {
    static const std::array<MapsV3FilterChoice, 3> all{
        {{"available", "Available"}, {"launch", "New launch"}, {"sold out", "Sold out"}}};
    return all;
}

const std::array<MapsV3FilterChoice, 4>& paymentChoices() {
    static const std::array<MapsV3FilterChoice, 4> all{{{MapsV3Filters::kPostHandover, "Post-handover"},
                                                         {MapsV3Filters::kMonthly, "Monthly instalments"},
                                                         {MapsV3Filters::kMonthlyOnePercent, "1% monthly"},
                                                         {MapsV3Filters::kNoPostHandover, "No post-handover"}}};
    return all;
}

const char* facetTitle(MapsV3Facet facet) {
    switch (facet) {
    case MapsV3Facet::availability:
        return "Availability";
    case MapsV3Facet::propertyType:
        return "Property type";
    case MapsV3Facet::layout:
        return "Bedroom / layout";
    case MapsV3Facet::developer:
        return "Developer";
    case MapsV3Facet::area:
        return "Area";
    case MapsV3Facet::emirateOrCountry:
        return "Emirate / country";
    case MapsV3Facet::ownership:
        return "Ownership";
    }
    // Reached only when the value matches none of the cases.
    return "";
}

const char* sectionTitle(MapsV3AmountSection section) {
    return section == MapsV3AmountSection::price ? "Starting price" : "Price per square foot";
}

QStringList facetValuesOf(const MapsV3Project& project, MapsV3Facet facet) {
    QStringList values;
    const auto add = [&values](const std::optional<QString>& text) {
        // Repeats are dropped by exact text, so two spellings of one value both remain until a
        // caller normalises them.
        if (text && !values.contains(*text)) {
            values.append(*text);
        }
    };
    switch (facet) {
    case MapsV3Facet::availability:
        add(project.availabilityStatus);
        break;
    case MapsV3Facet::propertyType:
        for (const QString& value : project.propertyTypes) {
            add(value);
        }
        break;
    case MapsV3Facet::layout:
        for (const QString& value : project.layouts) {
            add(value);
        }
        break;
    case MapsV3Facet::developer:
        add(project.developer);
        break;
    case MapsV3Facet::area:
        add(project.district);
        break;
    case MapsV3Facet::emirateOrCountry:
        // Emirate and country share one facet, so a single project can contribute two values here.
        add(project.emirate);
        add(project.countryCode);
        break;
    case MapsV3Facet::ownership:
        add(project.ownership);
        break;
    }
    return values;
}

// Gives a pointer to the filter member, so reading, clearing and assigning a facet's keys all rely
// on this one mapping.
FacetField facetField(MapsV3Facet facet) {
    switch (facet) {
    case MapsV3Facet::availability:
        return &MapsV3Filters::availability;
    case MapsV3Facet::propertyType:
        return &MapsV3Filters::propertyTypes;
    case MapsV3Facet::layout:
        return &MapsV3Filters::layouts;
    case MapsV3Facet::developer:
        return &MapsV3Filters::developers;
    case MapsV3Facet::area:
        return &MapsV3Filters::areas;
    case MapsV3Facet::emirateOrCountry:
        return &MapsV3Filters::emiratesOrCountries;
    case MapsV3Facet::ownership:
        return &MapsV3Filters::ownership;
    }
    return &MapsV3Filters::availability;
}

bool twoColumns(double bodyWidth, double textScale) {
    // Both conditions must hold: a body 680 wide has two columns at scale 1.6 and one at 1.7.
    return bodyWidth >= 680 && textScale < 1.7;
}

bool clearAllAsText(double screenWidth, double textScale) {
    // Either condition is enough. A screen 400 wide still gets the text at scale 1.4, but not at
    // 1.5.
    return screenWidth >= 500 || textScale <= 1.4;
}

bool typedDateEntry(double textScale) {
    return textScale > 1.5;
}

}  // namespace maps_v3_filter_editor

namespace editor = maps_v3_filter_editor;

// The working copy is taken from m_inputs, since `inputs` has already been moved from.
MapsV3FilterEditorState::MapsV3FilterEditorState(MapsV3FilterEditorInputs inputs)
    : m_inputs(std::move(inputs)), m_value(m_inputs.filters) {
    // Later code dereferences the list without a check, so a null one is replaced here.
    if (!m_inputs.projects) {
        m_inputs.projects = makeProjectList();
    }
}

void MapsV3FilterEditorState::update(MapsV3Filters filters) {
    m_value = std::move(filters);
    changed();
}

// Returns a changed copy and leaves the given set alone, so callers can pass a set held in m_value
// and then assign the result.
MapsV3TextSet MapsV3FilterEditorState::toggle(const MapsV3TextSet& keys, const QString& key) {
    MapsV3TextSet next = keys;
    if (!next.erase(key)) {
        next.insert(key);
    }
    return next;
}

// Builds the filters that would result without touching m_value; callers hand them to update().
MapsV3Filters MapsV3FilterEditorState::statusValue(MapsV3TextSet statuses) const {
    return m_value.copyWith({.availability = std::move(statuses)});
}

QString MapsV3FilterEditorState::number(qint64 value) {
    // The locale is fixed, so 12345 is written "12,345" in every app language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

QString MapsV3FilterEditorState::date(const std::optional<QDate>& day) {
    // An invalid date reads the same as an absent one.
    if (!day || !day->isValid()) {
        return ui_copy::inCurrentLanguage("Any");
    }
    // Month and day are padded to two digits, as in 2027-03-05.
    return QStringLiteral("%1-%2-%3")
        .arg(day->year())
        .arg(day->month(), 2, 10, QLatin1Char('0'))
        .arg(day->day(), 2, 10, QLatin1Char('0'));
}

void MapsV3FilterEditorState::reset() {
    m_value = MapsV3Filters::empty();
    for (Range* section : {&m_price, &m_pricePerSqft}) {
        // Empty filters alone would leave an amount section marked invalid, so the mark is reset
        // too. The revision goes up whenever bounds are set by something other than typing;
        // rangeChanged() leaves it as it is.
        ++section->revision;
        section->valid = true;
    }
    changed();
}

int MapsV3FilterEditorState::matchCount() const {
    // The count is worked out on first request and kept in m_count, as several texts ask for it. A
    // blank search skips the search step and tests each project against the filters directly.
    if (!m_count) {
        const MapsV3ProjectList& projects = m_inputs.projects;
        if (!m_inputs.query.trimmed().isEmpty()) {
            m_count = static_cast<int>(maps_v3_filters::searchAndFilterMapsV3(projects, m_inputs.query, m_value)->size());
        } else {
            m_count = static_cast<int>(std::count_if(projects->begin(), projects->end(),
                                                     [this](const MapsV3Project& project) { return m_value.matches(project); }));
        }
    }
    return *m_count;
}

// While this holds, the count line, the empty hint and the apply label avoid the match count,
// because the payment details it depends on are not ready.
bool MapsV3FilterEditorState::paymentCheckPending() const {
    return m_value.requiresPaymentMetadata() && !m_inputs.paymentMetadataReady;
}

QString MapsV3FilterEditorState::title() const {
    return ui_copy::inCurrentLanguage(m_compact ? "Filter" : "Filters");
}

std::optional<QString> MapsV3FilterEditorState::activeLine() const {
    // The compact layout leaves this line out even when filters are set.
    if (m_value.isEmpty() || m_compact) {
        return std::nullopt;
    }
    return ui_copy::inCurrentLanguage("Active filters") + QStringLiteral(": ") + number(m_value.activeCount());
}

bool MapsV3FilterEditorState::clearAllEnabled() const {
    // Text such as "12k" gives no bound, so the filters can be empty while a field still holds
    // something to clear. The validity marks cover that case.
    return !m_value.isEmpty() || !m_price.valid || !m_pricePerSqft.valid;
}

std::optional<QString> MapsV3FilterEditorState::searchLine() const {
    if (m_inputs.query.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return ui_copy::inCurrentLanguage("With search") + QStringLiteral(": ") + m_inputs.query;
}

void MapsV3FilterEditorState::toggleCompletion(const QString& key) {
    m_value.completion = toggle(m_value.completion, key);
    changed();
}

void MapsV3FilterEditorState::toggleAvailability(const QString& key) {
    // Starts from statuses(), the same set facetSelection() gives for availability, so the chips
    // and the picker work on one selection.
    update(statusValue(toggle(statuses(), key)));
}

namespace {

std::optional<bool> MapsV3Filters::*flagField(MapsV3FlagChip chip) {
    switch (chip) {
    case MapsV3FlagChip::developerStock:
        return &MapsV3Filters::developerStock;
    case MapsV3FlagChip::resale:
        return &MapsV3Filters::resale;
    case MapsV3FlagChip::brochure:
        return &MapsV3Filters::brochureAvailable;
    }
    return &MapsV3Filters::developerStock;
}

}  // namespace

bool MapsV3FilterEditorState::flagSelected(MapsV3FlagChip chip) const {
    // The flag has three states; none and false both show as not selected.
    return m_value.*flagField(chip) == true;
}

void MapsV3FilterEditorState::toggleFlag(MapsV3FlagChip chip) {
    std::optional<bool>& flag = m_value.*flagField(chip);
    // A tap moves between true and none. It never stores false, and a flag that was false becomes
    // true.
    if (flag == true) {
        flag.reset();
    } else {
        flag = true;
    }
    changed();
}

MapsV3FilterEditorState::Range& MapsV3FilterEditorState::range(MapsV3AmountSection section) {
    return section == MapsV3AmountSection::price ? m_price : m_pricePerSqft;
}

const MapsV3FilterEditorState::Range& MapsV3FilterEditorState::range(MapsV3AmountSection section) const {
    return section == MapsV3AmountSection::price ? m_price : m_pricePerSqft;
}

int MapsV3FilterEditorState::revision(MapsV3AmountSection section) const {
    return range(section).revision;
}

bool MapsV3FilterEditorState::valid(MapsV3AmountSection section) const {
    return range(section).valid;
}

std::optional<double> MapsV3FilterEditorState::min(MapsV3AmountSection section) const {
    return section == MapsV3AmountSection::price ? m_value.minPrice : m_value.minPricePerSqft;
}

std::optional<double> MapsV3FilterEditorState::max(MapsV3AmountSection section) const {
    return section == MapsV3AmountSection::price ? m_value.maxPrice : m_value.maxPricePerSqft;
}

void MapsV3FilterEditorState::setBounds(MapsV3AmountSection section, std::optional<double> min,
                                        std::optional<double> max) {
    // An absent bound clears its field.
    if (section == MapsV3AmountSection::price) {
        // Each bound travels with a clear flag that is set exactly when the bound is absent. For
        // "Up to AED 1M" the minimum is none with its flag true, and the maximum is 1,000,000 with
        // its flag false.
        m_value = m_value.copyWith({.minPrice = min, .maxPrice = max, .clearMinPrice = !min, .clearMaxPrice = !max});
    } else {
        m_value = m_value.copyWith({.minPricePerSqft = min,
                                    .maxPricePerSqft = max,
                                    .clearMinPricePerSqft = !min,
                                    .clearMaxPricePerSqft = !max});
    }
    changed();
}

void MapsV3FilterEditorState::rangeChanged(MapsV3AmountSection section, std::optional<double> min,
                                           std::optional<double> max, bool valid) {
    // Validity is stored first so that it is already in place when setBounds() calls changed().
    // The revision stays the same because the new bounds came from the fields themselves.
    range(section).valid = valid;
    setBounds(section, min, max);
}

bool MapsV3FilterEditorState::presetSelected(const MapsV3AmountPreset& preset) const {
    // Both sides must be equal, absent bounds included: "Up to AED 1M" is not selected once a
    // minimum is set. Typing the same bounds by hand selects the preset as well.
    return min(preset.section) == preset.min && max(preset.section) == preset.max;
}

void MapsV3FilterEditorState::tapPreset(const MapsV3AmountPreset& preset) {
    // Tapping the selected preset removes its bounds, so the chip works as a switch.
    if (presetSelected(preset)) {
        setBounds(preset.section, std::nullopt, std::nullopt);
    } else {
        setBounds(preset.section, preset.min, preset.max);
    }
    Range& section = range(preset.section);
    // The bounds did not come from the text fields, so the revision marks the change, and any
    // earlier invalid text no longer counts.
    ++section.revision;
    section.valid = true;
}

bool MapsV3FilterEditorState::sectionClearShown(MapsV3AmountSection section) const {
    // Tests whether a bound is present, not its size, so a minimum of 0 still offers the clear
    // action.
    return min(section) || max(section) || !valid(section);
}

void MapsV3FilterEditorState::clearSection(MapsV3AmountSection section) {
    setBounds(section, std::nullopt, std::nullopt);
    // Bad text may have left both bounds empty already, so clearing them is not enough; the
    // validity mark has to be restored as well.
    Range& bounds = range(section);
    ++bounds.revision;
    bounds.valid = true;
}

QString MapsV3FilterEditorState::coverage(MapsV3AmountSection section) const {
    const MapsV3ProjectSequence& projects = *m_inputs.projects;
    // Counts over the whole project list, whatever filters are set. With 1,200 prices among 1,500
    // projects the English text starts "Recorded values: 1,200 / 1,500."
    const auto recorded = std::count_if(projects.begin(), projects.end(), [section](const MapsV3Project& project) {
        return section == MapsV3AmountSection::price ? project.startingPriceAed.has_value()
                                                     : project.pricePerSqftAed.has_value();
    });
    return ui_copy::inCurrentLanguage("Recorded values") + QStringLiteral(": ") + number(recorded) + QStringLiteral(" / ") +
           number(static_cast<qint64>(projects.size())) + QStringLiteral(". ") +
           ui_copy::inCurrentLanguage("Ranges exclude missing values.");
}

const std::vector<MapsV3FacetValue>& MapsV3FilterEditorState::facetValues(MapsV3Facet facet) {
    auto found = m_facetCache.find(facet);
    // Each facet's list is built once, from all projects and not just the matching ones, then
    // reused. Filling the cache is why this method and facetSummary() are not const.
    if (found == m_facetCache.end()) {
        QStringList raw;
        for (const MapsV3Project& project : *m_inputs.projects) {
            raw.append(editor::facetValuesOf(project, facet));
        }
        found = m_facetCache.emplace(facet, maps_v3_filters::buildMapsV3Facets(raw)).first;
    }
    return found->second;
}

MapsV3TextSet MapsV3FilterEditorState::facetSelection(MapsV3Facet facet) const {
    return facet == MapsV3Facet::availability ? statuses() : m_value.*editor::facetField(facet);
}

QString MapsV3FilterEditorState::facetLabel(MapsV3Facet facet, const MapsV3FacetValue& value) const {
    if (facet != MapsV3Facet::availability) {
        return value.label;
    }
    // This status is worded as in availabilityChoices(), so chip and picker show the same text;
    // the others go through the shared status wording.
    if (value.value == QLatin1String("launch")) {
        return ui_copy::inCurrentLanguage("New launch");
    }
    return maps_v3_project_cards::mapsV3ReadableStatus(std::optional<QString>(value.label));
}

QString MapsV3FilterEditorState::facetSummary(MapsV3Facet facet) {
    const std::vector<MapsV3FacetValue>& values = facetValues(facet);
    if (values.empty()) {
        return ui_copy::inCurrentLanguage("Not recorded");
    }
    const MapsV3TextSet selection = facetSelection(facet);
    if (selection.empty()) {
        return ui_copy::inCurrentLanguage("Any");
    }
    QStringList labels;
    for (const QString& key : selection) {
        const auto found = std::find_if(values.begin(), values.end(),
                                        [&key](const MapsV3FacetValue& value) { return value.value == key; });
        // A selected key that no project carries any more is shown as the key itself, so an active
        // filter does not vanish from the summary.
        labels.append(found != values.end() ? facetLabel(facet, *found) : key);
    }
    return labels.join(QStringLiteral(" \u00b7 "));
}

std::vector<MapsV3FacetValue> MapsV3FilterEditorState::pickerValues(MapsV3Facet facet) {
    // The counts keep the other filters but drop this facet's own keys. With them left in, a
    // developer picker would count only projects of the developers already chosen.
    MapsV3Filters counting = m_value;
    (counting.*editor::facetField(facet)).clear();
    const MapsV3ProjectList matching =
        maps_v3_filters::searchAndFilterMapsV3(m_inputs.projects, m_inputs.query, counting);
    std::map<QString, int> counts;
    for (const MapsV3Project& project : *matching) {
        // A set per project makes each key count once, even when two of its values normalise to
        // the same key.
        QSet<QString> keys;
        for (const QString& value : editor::facetValuesOf(project, facet)) {
            keys.insert(maps_v3_filters::normalizeMapsV3Facet(value));
        }
        for (const QString& key : keys) {
            ++counts[key];
        }
    }
    // Works on a copy, because the labels and counts written below must not reach the cached list.
    std::vector<MapsV3FacetValue> values = facetValues(facet);
    for (MapsV3FacetValue& value : values) {
        value.label = facetLabel(facet, value);
        const auto found = counts.find(value.value);
        // Values without a matching project stay in the list with a count of 0.
        value.count = found != counts.end() ? found->second : 0;
    }
    return values;
}

void MapsV3FilterEditorState::applyFacet(MapsV3Facet facet, MapsV3TextSet keys) {
    // Availability is written through statusValue() and update(), the same route
    // toggleAvailability() takes; the other facets are assigned directly.
    if (facet == MapsV3Facet::availability) {
        update(statusValue(std::move(keys)));
        return;
    }
    m_value.*editor::facetField(facet) = std::move(keys);
    changed();
}

QString MapsV3FilterEditorState::handoverLabel() const {
    if (!handoverSet()) {
        return ui_copy::inCurrentLanguage("Choose handover dates");
    }
    // One open end reads as "Any", so a start date alone gives "2027-03-05 – Any" in English.
    return date(m_value.handoverFrom) + QStringLiteral(" \u2013 ") + date(m_value.handoverTo);
}

bool MapsV3FilterEditorState::handoverSet() const {
    return m_value.handoverFrom || m_value.handoverTo;
}

void MapsV3FilterEditorState::setHandover(QDate from, QDate to) {
    // Both ends are passed as present values; removing them is left to clearHandover(), which uses
    // the clear flags.
    m_value = m_value.copyWith({.handoverFrom = from, .handoverTo = to});
    changed();
}

void MapsV3FilterEditorState::clearHandover() {
    m_value = m_value.copyWith({.clearHandoverFrom = true, .clearHandoverTo = true});
    changed();
}

void MapsV3FilterEditorState::togglePaymentType(const QString& key) {
    m_value.paymentPlanTypes = toggle(m_value.paymentPlanTypes, key);
    changed();
}

QString MapsV3FilterEditorState::countLine() const {
    if (paymentCheckPending()) {
        return ui_copy::inCurrentLanguage("Apply to check payment filters");
    }
    return ui_copy::inCurrentLanguage(m_compact ? "Matches" : "Matching projects") + QStringLiteral(": ") + number(matchCount());
}

std::optional<QString> MapsV3FilterEditorState::catalogueLine() const {
    if (m_compact) {
        return std::nullopt;
    }
    // A cached catalogue is reported as such even if it is also marked ready.
    if (m_inputs.catalogueCached) {
        return ui_copy::inCurrentLanguage("Cached catalogue");
    }
    return ui_copy::inCurrentLanguage(m_inputs.catalogueReady ? "Current catalogue" : "Catalogue still loading");
}

std::optional<QString> MapsV3FilterEditorState::emptyHint() const {
    // The pending check comes before the count, so no hint appears while the payment filters
    // cannot be judged yet.
    if (m_compact || paymentCheckPending() || matchCount() != 0) {
        return std::nullopt;
    }
    return ui_copy::inCurrentLanguage("Try fewer filters or a wider range.");
}

QString MapsV3FilterEditorState::applyLabel() const {
    // The count is shown only in the full layout and once it can be relied on, for example "Show
    // results (1,234)".
    if (m_compact || paymentCheckPending()) {
        return ui_copy::inCurrentLanguage("Apply");
    }
    return ui_copy::inCurrentLanguage("Show results") + QStringLiteral(" (") + number(matchCount()) + QLatin1Char(')');
}

bool MapsV3FilterEditorState::applyEnabled() const {
    // Only amount text that does not parse, or a minimum above its maximum, blocks applying; a
    // result of zero matches does not.
    return m_price.valid && m_pricePerSqft.valid;
}
