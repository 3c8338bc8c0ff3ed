// What the third-generation map page does with its start-up inputs: the developer filter of
// `initialDeveloper`, and finding `initialProjectId` (in the catalogue, after waiting up to 35 s for it
// when the id is not one the maps service accepts, else from the maps service).
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_filters.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

class MapsV3CatalogController;

namespace maps_v3_initial {

inline constexpr std::chrono::seconds kCatalogueWait{35};
inline constexpr char kNotLoaded[] = "Project details could not be loaded. Please try again.";
inline constexpr char kNotLoadedArabic[] = "تعذر تحميل تفاصيل المشروع. يرجى المحاولة مرة أخرى.";

// Filters whose developer group holds the normalised name; none for a blank name.
[[nodiscard]] std::optional<MapsV3Filters> developerFilters(const QString& initialDeveloper);
// The project to open; throws (MapsV3ApiException, MapsV3FormatError, MapsV3HttpCancelled) when it cannot
// be had: the page then shows kNotLoaded. `controller` must outlive the task.
[[nodiscard]] QCoro::Task<MapsV3Project> findInitialProject(MapsV3CatalogController& controller, QString projectId);

}  // namespace maps_v3_initial
