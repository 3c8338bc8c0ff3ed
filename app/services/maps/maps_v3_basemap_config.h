// The third-generation maps' basemaps: street, dark and satellite address templates with their
// attributions, the CARTO key rule and the {language} placeholder.
#pragma once

#include <QString>
#include <QStringList>

namespace MapsV3BasemapConfig {

[[nodiscard]] QString streetTilesFor(const QString& languageTag);
[[nodiscard]] QString darkTilesFor(const QString& languageTag);
[[nodiscard]] QString satelliteTilesFor(const QString& languageTag);
[[nodiscard]] QString streetAttributionFor(const QString& languageTag);
[[nodiscard]] QString darkAttributionFor(const QString& languageTag);
[[nodiscard]] QString satelliteAttributionFor(const QString& languageTag);
// The subdomains the dark template's {s} takes.
[[nodiscard]] QStringList darkSubdomains();

// `configured` when not blank, else `builtIn`, with every "{language}" replaced by "ar" or "en".
[[nodiscard]] QString localizedTemplate(const QString& languageTag, const QString& builtIn,
                                        const QString& configured = {});
// Adds "key=<key>" to a CARTO basemap address (https, optionally "{s}." or one label, then the CARTO
// host, then "/") that has no key yet, before any "#"; other addresses and blank keys change nothing.
[[nodiscard]] QString withExistingCartoKey(const QString& url, const QString& key);

}  // namespace MapsV3BasemapConfig
