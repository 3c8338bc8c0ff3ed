// What the second-generation filter sheet offers: for each facet the values the whole catalogue carries
// with how many projects carry them, in the facet's order, and the highest price and price per square foot.
#pragma once

#include "models/maps_v2/catalog_project.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct FacetOption {
    QString value;
    int count = 0;
    friend bool operator==(const FacetOption&, const FacetOption&) = default;
};

using FacetOptions = std::vector<FacetOption>;

struct CatalogFacets {
    FacetOptions statuses;     // lower-case; by count, highest first
    FacetOptions emirates;     // by count
    FacetOptions areas;        // by lower-cased value
    FacetOptions developers;   // by lower-cased value
    FacetOptions unitTypes;    // by count
    FacetOptions unitLayouts;  // by layout rank, then value
    FacetOptions ownership;    // lower-case; by count
    // The highest minimum price and price per square foot of the catalogue; none unless above 0.
    std::optional<double> maxPrice;
    std::optional<double> maxPpsf;

    friend bool operator==(const CatalogFacets&, const CatalogFacets&) = default;
};

namespace catalog_facets {

// The facets of `projects`, in one pass (values trimmed; statuses and ownership lower-cased; empty values
// not counted).
[[nodiscard]] CatalogFacets build(const CatalogList& projects);
// A studio 0; else the number of the leading digits of the trimmed, lower-cased text; else 999.
[[nodiscard]] int layoutRank(const QString& layout);
// The layout options in order: by rank, lowest first, then by value (code-unit order).
[[nodiscard]] FacetOptions sortLayouts(const std::vector<std::pair<QString, int>>& counts);

}  // namespace catalog_facets
