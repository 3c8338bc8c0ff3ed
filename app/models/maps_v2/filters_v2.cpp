// The second-generation map's filters: copies, the active count and the matching rule.
#include "models/maps_v2/filters_v2.h"

#include <algorithm>
#include <cmath>

namespace {

// A bound pair passes `value` (inclusive). No value fails; a comparison with a value that is not a number
// does not exclude.
bool within(const std::optional<double>& value, const std::optional<double>& low, const std::optional<double>& high) {
    // Callers ask only when a bound is set, so a project without a price is left out by an active
    // price filter and kept otherwise.
    if (!value) {
        return false;
    }
    if (std::isnan(*value)) {
        return true;
    }
    // An unset bound excludes nothing. With bounds 500,000 and 1,000,000, a value of exactly
    // 500,000 passes and 1,000,001 fails.
    return !(low && *value < *low) && !(high && *value > *high);
}

// One shared value is enough, compared exactly and with case. A record with no values never passes
// an active set.
bool anyIn(const QStringList& values, const QStringList& wanted) {
    return std::any_of(values.cbegin(), values.cend(), [&](const QString& value) { return wanted.contains(value); });
}

// The rules after the ones that depend on prepared values, in their order.
bool matchesSets(const FiltersV2& filters, const CatalogProject& record) {
    // Statuses, like ownership below, are compared with the lowered key, so the filter must hold
    // lower-case values. The emirate, area and developer sets compare the text as the project
    // gives it, case included.
    if (!filters.statuses.isEmpty() && !filters.statuses.contains(record.statusKey)) {
        return false;
    }
    if (!filters.emirates.isEmpty() && !filters.emirates.contains(record.emirate)) {
        return false;
    }
    if (!filters.areas.isEmpty() && !filters.areas.contains(record.districtName)) {
        return false;
    }
    if (!filters.developers.isEmpty() && !filters.developers.contains(record.developerName)) {
        return false;
    }
    if (!filters.unitTypes.isEmpty() && !anyIn(record.unitTypes, filters.unitTypes)) {
        return false;
    }
    if (!filters.unitLayouts.isEmpty() && !anyIn(record.unitLayouts, filters.unitLayouts)) {
        return false;
    }
    return filters.ownership.isEmpty() || filters.ownership.contains(record.ownershipKey);
}

}  // namespace

// The rules are joined by "and", and a rule that is not active is skipped, so the empty filters
// accept any record.
bool FiltersV2::matches(const CatalogProject& record) const {
    const FiltersV2& filters = *this;
    const std::optional<dart::DartDateTime>& handover = record.handoverDate;
    if ((filters.minPrice || filters.maxPrice) && !within(record.minPrice, filters.minPrice, filters.maxPrice)) {
        return false;
    }
    if ((filters.minPpsf || filters.maxPpsf) && !within(record.pricePerSqft, filters.minPpsf, filters.maxPpsf)) {
        return false;
    }
    if (!matchesSets(filters, record)) {
        return false;
    }
    if (filters.handoverFrom || filters.handoverTo) {
        // A record without a readable date fails as soon as either end is set. The strict before
        // and after tests let a date equal to an end pass.
        if (!handover || (filters.handoverFrom && handover->isBefore(*filters.handoverFrom)) ||
            (filters.handoverTo && handover->isAfter(*filters.handoverTo))) {
            return false;
        }
    }
    // The flags work one way: on requires the brochure or plan, off accepts projects with and
    // without it.
    if (filters.hasBrochure && !record.hasBrochure) {
        return false;
    }
    return !filters.hasPaymentPlan || record.hasPaymentPlan;
}

// The static is made once, even under concurrent first calls, so callers can recognise the empty
// value by its pointer.
const FiltersV2Ptr& FiltersV2::empty() {
    static const FiltersV2Ptr value = std::make_shared<const FiltersV2>();
    return value;
}

// Starts from a full copy and overwrites what was given; this object stays unchanged for others
// that share it.
FiltersV2Ptr FiltersV2::copyWith(const FiltersV2Changes& changes) const {
    auto copy = std::make_shared<FiltersV2>(*this);
    copy->minPrice = changes.minPrice.over(minPrice);
    copy->maxPrice = changes.maxPrice.over(maxPrice);
    copy->minPpsf = changes.minPpsf.over(minPpsf);
    copy->maxPpsf = changes.maxPpsf.over(maxPpsf);
    // Pairs each change with its target field so that one loop treats the seven sets alike. A new
    // set needs a pair here, a test in matchesSets and an entry in activeCount.
    const std::pair<const std::optional<QStringList>*, QStringList*> sets[] = {
        {&changes.statuses, &copy->statuses},       {&changes.emirates, &copy->emirates},
        {&changes.areas, &copy->areas},             {&changes.developers, &copy->developers},
        {&changes.unitTypes, &copy->unitTypes},     {&changes.unitLayouts, &copy->unitLayouts},
        {&changes.ownership, &copy->ownership}};
    for (const auto& [given, field] : sets) {
        // An empty list counts as given and clears the set; only an absent one keeps it.
        if (*given) {
            *field = **given;
            // Keeps the first of equal values and the order: a, b, a becomes a, b.
            field->removeDuplicates();
        }
    }
    copy->handoverFrom = changes.handoverFrom.over(handoverFrom);
    copy->handoverTo = changes.handoverTo.over(handoverTo);
    copy->hasBrochure = changes.hasBrochure.value_or(hasBrochure);
    copy->hasPaymentPlan = changes.hasPaymentPlan.value_or(hasPaymentPlan);
    return copy;
}

// A pair counts once however many of its ends are set, and a set counts once whatever its size.
// Both price bounds with three statuses give 2. The number of entries must stay equal to
// kMaxActive.
int FiltersV2::activeCount() const {
    const bool active[] = {minPrice || maxPrice,
                           minPpsf || maxPpsf,
                           !statuses.isEmpty(),
                           !emirates.isEmpty(),
                           !areas.isEmpty(),
                           !developers.isEmpty(),
                           !unitTypes.isEmpty(),
                           !unitLayouts.isEmpty(),
                           !ownership.isEmpty(),
                           handoverFrom || handoverTo,
                           hasBrochure,
                           hasPaymentPlan};
    return static_cast<int>(std::count(std::begin(active), std::end(active), true));
}

// Copies the project and prepares a whole record, date parsing included, for one answer. For
// repeated matching, keep the record and use the other overload.
bool FiltersV2::matches(const projects::Project& project) const {
    const CatalogProject record = CatalogProject::from(project);
    return matches(record);
}
