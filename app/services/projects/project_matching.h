// Client-side matching of projects against the map filters: the rules that decide which projects the
// maps and the launches list show, so that they show exactly the projects that pass.
#pragma once

#include "models/projects/project_filters.h"
#include "models/projects/project_record.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace map_shared {

// With an active filter (or sold-out projects included): the projects that match, in order; otherwise
// every project whose status is not exactly "sold_out".
[[nodiscard]] QList<projects::Project> applyClientFilters(const QList<projects::Project>& list,
                                                          const projects::ProjectFilters& filters);
[[nodiscard]] bool projectMatchesFilters(const projects::Project& project, const projects::ProjectFilters& filters);

// The percent of the first payment-plan item that has one.
[[nodiscard]] std::optional<double> downPaymentPercent(const projects::Project& project);
// Compared lower-cased and trimmed; an empty filter list always passes.
[[nodiscard]] bool containsAny(const QStringList& projectValues, const QStringList& wanted);
[[nodiscard]] bool containsAll(const QStringList& projectValues, const QStringList& wanted);
// Without either bound: true; a missing date: false; the bounds themselves pass.
[[nodiscard]] bool dateWithin(const std::optional<dart::DartDateTime>& date, const std::optional<dart::DartDateTime>& from,
                              const std::optional<dart::DartDateTime>& to);

}  // namespace map_shared
