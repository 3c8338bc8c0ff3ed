// The basemap styles and the CARTO key.
#include "services/maps/map_styles.h"

#include "utils/dotenv.h"

#include <QHostAddress>
#include <QUrl>

namespace {

// Turns an origin template into an address QUrl can parse, so that mayCarryKey can read its scheme
// and host. "{s}." goes first because removing the bare "{s}" first would leave the host beginning
// with a dot.
QString templateOrigin(const QString& origin) {
    // "{s}" is not a valid host character: look at the rest of the address.
    return QString(origin).replace(QLatin1String("{s}."), QString()).replace(QLatin1String("{s}"), QString());
}

}  // namespace

QString toString(MapStyle style) {
    switch (style) {
        case MapStyle::metro:
            return QStringLiteral("MapStyle.metro");
        case MapStyle::dark:
            return QStringLiteral("MapStyle.dark");
        case MapStyle::light:
            return QStringLiteral("MapStyle.light");
        case MapStyle::satellite:
            return QStringLiteral("MapStyle.satellite");
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so
    // compilers can warn when a new style is not handled.
    return QStringLiteral("MapStyle.dark");
}

void MapStyleNotifier::setValue(MapStyle style) {
    if (style != m_value) {
        m_value = style;
        Q_EMIT changed(style);
    }
}

QString MapStyleConfig::urlTemplate() const {
    return cartoStyle.isEmpty() ? tileUrl : map_styles::cartoRasterTileUrl(cartoStyle);
}

namespace map_styles {

QString originSetting(const char* key, const QString& fallback) {
    QString value = appEnv().valueOr(QString::fromLatin1(key), QString()).trimmed();
    // Callers append paths that begin with "/", so every trailing slash goes: "host//" becomes
    // "host". A value made of slashes alone ends up empty and takes the fallback.
    while (value.endsWith(u'/')) {
        value.chop(1);
    }
    return value.isEmpty() ? fallback : value;
}

bool mayCarryKey(const QString& origin) {
    const QUrl url(templateOrigin(origin));
    if (url.scheme() == QLatin1String("https")) {
        return true;
    }
    if (url.scheme() != QLatin1String("http")) {
        return false;
    }
    // The host comes without its port or the brackets of an IPv6 address, so "[::1]:8080" is
    // compared as "::1". No name is looked up: a host name other than localhost gives a null
    // QHostAddress, which is not loopback.
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString openStreetMapTemplate() {
    return originSetting(kOpenStreetMapOriginSetting, QStringLiteral("https://tile.openstreetmap.org")) +
           QStringLiteral("/{z}/{x}/{y}.png");
}

QString cartoRasterTileUrl(const QString& cartoStyle) {
    const QString origin = originSetting(kCartoOriginSetting, QStringLiteral("https://{s}.basemaps.cartocdn.com"));
    QString url = origin + u'/' + cartoStyle + QStringLiteral("/{z}/{x}/{y}{r}.png?key=");
    if (mayCarryKey(origin)) {
        // Spaces become "+" as in a form query: "a b+c" gives "a+b%2Bc". A literal percent sign is
        // already "%25" here, so "%20" can only come from a space.
        url += QString::fromLatin1(QUrl::toPercentEncoding(cartoBasemapApiKey())).replace(QLatin1String("%20"),
                                                                                           QLatin1String("+"));
    }
    return url;
}

std::vector<MapStyleConfig> kMapStyles() {
    const QString osm = openStreetMapTemplate();
    const QStringList carto{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    const QString esri = originSetting(kEsriOriginSetting, QStringLiteral("https://server.arcgisonline.com")) +
                         QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}");
    // Each row sets either tileUrl or cartoStyle, which is what urlTemplate() chooses by. Metro
    // must stay first, since configFor falls back to the front row.
    return {
        {MapStyle::metro, QStringLiteral("Metro"), QStringLiteral("map_outlined"), osm, {}, {}, osm},
        {MapStyle::dark, QStringLiteral("Dark"), QStringLiteral("dark_mode"), {}, QStringLiteral("dark_all"), carto, osm},
        {MapStyle::light, QStringLiteral("Light"), QStringLiteral("light_mode"), {}, QStringLiteral("light_all"), carto,
         osm},
        {MapStyle::satellite, QStringLiteral("Satellite"), QStringLiteral("satellite_alt"), esri, {}, {}, osm},
    };
}

MapStyleConfig configFor(MapStyle style) {
    for (const MapStyleConfig& config : kMapStyles()) {
        if (config.style == style) {
            return config;
        }
    }
    return kMapStyles().front();
}

MapStyleNotifier& mapStyleNotifier() {
    // Created on the first call, and as a QObject it belongs to the thread that makes that call.
    static MapStyleNotifier notifier;
    return notifier;
}

}  // namespace map_styles
