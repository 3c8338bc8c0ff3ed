// The second-generation filter sheet's facets.
#include "models/maps_v2/catalog_facets.h"

#include <QHash>

#include <algorithm>

namespace {

// Counts of one facet in the order values first appeared.
class Counter {
public:
    // Adding "Sale", "Rent", "Sale" leaves ("Sale", 2), ("Rent", 1). Comparison is exact, so
    // "Dubai" and "dubai" are counted apart. Empty values are ignored, which is how blank fields
    // trimmed by build drop out.
    void add(const QString& value) {
        if (value.isEmpty()) {
            return;
        }
        const auto found = m_positions.constFind(value);
        if (found != m_positions.cend()) {
            ++m_counts[static_cast<std::size_t>(*found)].second;
            return;
        }
        // The size before the append is the index the new pair will get, so this line has to
        // precede emplace_back.
        m_positions.insert(value, static_cast<qsizetype>(m_counts.size()));
        m_counts.emplace_back(value, 1);
    }
    [[nodiscard]] const std::vector<std::pair<QString, int>>& counts() const { return m_counts; }

    // The sort is stable, so values with equal counts stay in the order they first appeared.
    [[nodiscard]] FacetOptions byCount() const {
        FacetOptions options = inFirstOrder();
        std::stable_sort(options.begin(), options.end(),
                         [](const FacetOption& a, const FacetOption& b) { return a.count > b.count; });
        return options;
    }
    // Sorts on a lower-cased copy made once per value, while the option keeps its original
    // spelling. Values that differ only in case stay in first-seen order.
    [[nodiscard]] FacetOptions byLowerValue() const {
        std::vector<std::pair<QString, FacetOption>> keyed;
        keyed.reserve(m_counts.size());
        for (const auto& [value, count] : m_counts) {
            keyed.emplace_back(value.toLower(), FacetOption{value, count});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        FacetOptions options;
        options.reserve(keyed.size());
        for (auto& entry : keyed) {
            options.push_back(std::move(entry.second));
        }
        return options;
    }

private:
    [[nodiscard]] FacetOptions inFirstOrder() const {
        FacetOptions options;
        options.reserve(m_counts.size());
        for (const auto& [value, count] : m_counts) {
            options.push_back(FacetOption{value, count});
        }
        return options;
    }

    // Maps a value to its index in m_counts. Pairs are only appended, never removed or reordered,
    // so the indexes stay valid; the sorted lists are made from copies.
    QHash<QString, qsizetype> m_positions;
    std::vector<std::pair<QString, int>> m_counts;
};

std::optional<double> positive(double value) {
    return value > 0 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

namespace catalog_facets {

// Gathers everything in one pass over the projects, then orders each facet: areas and developers
// alphabetically, layouts by rank, the rest by count.
CatalogFacets build(const CatalogList& projects) {
    Counter statuses, emirates, areas, developers, unitTypes, unitLayouts, ownership;
    double maxPrice = 0;
    double maxPpsf = 0;
    for (const CatalogProject& record : projects) {
        statuses.add(record.statusKey.trimmed());
        emirates.add(record.emirate.trimmed());
        areas.add(record.districtName.trimmed());
        developers.add(record.developerName.trimmed());
        for (const QString& type : record.unitTypes) {
            unitTypes.add(type.trimmed());
        }
        for (const QString& layout : record.unitLayouts) {
            unitLayouts.add(layout.trimmed());
        }
        ownership.add(record.ownershipKey.trimmed());
        // This is the highest of the projects' minimum prices. A missing price counts as 0 and
        // cannot raise it, and if nothing rises above 0, positive() leaves the facet unset.
        maxPrice = std::max(maxPrice, record.minPrice.value_or(0));
        maxPpsf = std::max(maxPpsf, record.pricePerSqft.value_or(0));
    }
    CatalogFacets facets;
    facets.statuses = statuses.byCount();
    facets.emirates = emirates.byCount();
    facets.areas = areas.byLowerValue();
    facets.developers = developers.byLowerValue();
    facets.unitTypes = unitTypes.byCount();
    facets.unitLayouts = sortLayouts(unitLayouts.counts());
    facets.ownership = ownership.byCount();
    facets.maxPrice = positive(maxPrice);
    facets.maxPpsf = positive(maxPpsf);
    return facets;
}

// "Studio" gives 0, "2 BR" gives 2 and "Penthouse", having no leading digits, gives 999 and so
// sorts behind the usual bedroom counts.
int layoutRank(const QString& layout) {
    const QString text = layout.trimmed().toLower();
    if (text.contains(QLatin1String("studio"))) {
        return 0;
    }
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, so the limit of 128 keeps the run to ASCII.
    while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 128) {
        ++digits;
    }
    if (digits == 0) {
        return 999;
    }
    bool ok = false;
    const int rank = text.left(digits).toInt(&ok);
    // A run of digits too long for an int fails to convert and ranks with the unnumbered layouts.
    return ok ? rank : 999;
}

FacetOptions sortLayouts(const std::vector<std::pair<QString, int>>& counts) {
    std::vector<std::pair<int, FacetOption>> ranked;
    ranked.reserve(counts.size());
    for (const auto& [value, count] : counts) {
        ranked.emplace_back(layoutRank(value), FacetOption{value, count});
    }
    // Equal ranks fall back to the text, so the order does not depend on the counts or on the
    // order of the input.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.value < b.second.value;
    });
    FacetOptions options;
    options.reserve(ranked.size());
    for (auto& entry : ranked) {
        options.push_back(std::move(entry.second));
    }
    return options;
}

}  // namespace catalog_facets
