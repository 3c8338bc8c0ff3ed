// Turns the two category contracts the screens do not read directly (saved building records, rental
// aggregates) into the publication form, after checking them strictly; any other answer passes as it is.
#pragma once

#include "models/intelligence/intelligence_v3_publication.h"

#include <boost/json/object.hpp>

#include <optional>

// Throws IntelligenceV3Error (format) with "Invalid saved building history", "Invalid saved building
// record", "Unmatched rental aggregate publication" or "Unmatched rental aggregate layout".
[[nodiscard]] boost::json::object v3AdaptCategory(const boost::json::object& answer, IntelligenceV3Category category,
                                                  const std::optional<QString>& generation, const QString& categoryId,
                                                  const std::optional<IntelligenceV3Publication>& metrics,
                                                  std::int64_t page, const QString& kind);
