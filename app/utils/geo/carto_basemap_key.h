// The CARTO basemap key, held below the stores so that applying the back end's configuration can hand
// it in. No key is built in: the back end's "carto_basemap_key" when not blank, else
// CARTO_BASEMAP_API_KEY of the settings file, else none. The key is never logged or shown.
#pragma once

#include <QString>

#include <optional>

namespace map_styles {

inline constexpr char kCartoKeySetting[] = "CARTO_BASEMAP_API_KEY";

// The key the maps use now (empty: no key is added to tile addresses).
[[nodiscard]] QString cartoBasemapApiKey();
[[nodiscard]] QString resolveCartoBasemapApiKey(const std::optional<QString>& configured, const QString& environment);
// Keeps the configuration's key trimmed (absent keeps the empty text), replacing the previous one.
void setCartoBasemapEnvironmentKey(const std::optional<QString>& configured);

}  // namespace map_styles
