// The option lists the classic filter panel offers: fixed entries merged with what the loaded projects
// hold (case-insensitively, the first form written wins), sorted by their lower-cased text.
//
//   map_shared::mergeOptions({"Studio"}, {" studio ", "Sky villa"})   // {"Sky villa", "Studio"}
#pragma once

#include "models/projects/project_record.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace map_shared {

struct FilterOptions {
    QStringList unitTypes;
    QStringList unitLayouts;
    QStringList finishes;
    QStringList saleTypes;
    QStringList amenities;
    QStringList districts;
    QStringList developers;
    // "Freehold", "Leasehold": fixed, not merged.
    QStringList ownership;
    friend bool operator==(const FilterOptions&, const FilterOptions&) = default;
};

// The fixed entries under their lower-cased trimmed keys, then each found text trimmed (blanks skipped)
// unless its key is taken; the values sorted by key in plain character order.
[[nodiscard]] QStringList mergeOptions(const QStringList& fixed, const QStringList& found);
// Every list of `projects` merged with its fixed entries; districts and developers from the projects only.
[[nodiscard]] FilterOptions buildFilterOptions(const QList<projects::Project>& projects);
[[nodiscard]] FilterOptions buildFilterOptions(const QList<std::shared_ptr<const projects::Project>>& projects);

}  // namespace map_shared
