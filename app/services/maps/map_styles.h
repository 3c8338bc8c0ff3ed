// The basemap styles of the classic and second-generation maps (Metro, Dark, Light, Satellite), the
// process-wide current style (dark at every start, never stored) and the CARTO basemap key. No key
// is built in: the back end's "carto_basemap_key", else CARTO_BASEMAP_API_KEY of the settings file.
// Tile service origins are settings (.env.public); paths, placeholders and the query are fixed.
#pragma once

#include "utils/geo/carto_basemap_key.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class MapStyle { metro, dark, light, satellite };

// "MapStyle." followed by the value's name.
[[nodiscard]] QString toString(MapStyle style);

struct MapStyleConfig {
    MapStyle style = MapStyle::dark;
    QString label;
    // An icon name of the design system's icon set.
    QString icon;
    QString tileUrl;
    QString cartoStyle;
    QStringList subdomains;
    QString fallbackUrl;

    // The CARTO template when cartoStyle is set, else tileUrl; computed at each use, so a key that
    // arrives later is used by the next tile layer built.
    [[nodiscard]] QString urlTemplate() const;
};

// Holds the current style; listeners hear of changes only.
class MapStyleNotifier final : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] MapStyle value() const { return m_value; }
    void setValue(MapStyle style);

Q_SIGNALS:
    void changed(MapStyle style);

private:
    MapStyle m_value = MapStyle::dark;
};

namespace map_styles {

// Settings of the tile services' origins (empty: the public services).
inline constexpr char kOpenStreetMapOriginSetting[] = "ZELTO_MAP_OSM_TILE_ORIGIN";
inline constexpr char kCartoOriginSetting[] = "ZELTO_MAP_CARTO_TILE_ORIGIN";
inline constexpr char kEsriOriginSetting[] = "ZELTO_MAP_ESRI_TILE_ORIGIN";

// The style table in Metro, Dark, Light, Satellite order.
[[nodiscard]] std::vector<MapStyleConfig> kMapStyles();
[[nodiscard]] MapStyleConfig configFor(MapStyle style);
[[nodiscard]] MapStyleNotifier& mapStyleNotifier();

[[nodiscard]] QString openStreetMapTemplate();
// "{s}.<CARTO host>/<style>/{z}/{x}/{y}{r}.png?key=<key as a query component>". The key is left out
// unless the CARTO origin is https or this computer.
[[nodiscard]] QString cartoRasterTileUrl(const QString& cartoStyle);

// An origin setting, trimmed and without a trailing "/", or `fallback` when empty.
[[nodiscard]] QString originSetting(const char* key, const QString& fallback);
// True for https origins and for http to this computer (localhost, 127.0.0.0/8, ::1).
[[nodiscard]] bool mayCarryKey(const QString& origin);

}  // namespace map_styles
