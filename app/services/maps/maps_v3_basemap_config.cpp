// The third-generation maps' basemaps.
#include "services/maps/maps_v3_basemap_config.h"

#include "networks/tiles/tile_url_template.h"
#include "services/maps/map_styles.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The bare CARTO host that withExistingCartoKey recognises. An origin written without a scheme
// parses to an empty host and gives the public one.
QString cartoHost() {
    const QString origin =
        map_styles::originSetting(map_styles::kCartoOriginSetting, QStringLiteral("https://{s}.basemaps.cartocdn.com"));
    QString host = QUrl(QString(origin).replace(QLatin1String("{s}."), QString())).host();
    return host.isEmpty() ? QStringLiteral("basemaps.cartocdn.com") : host;
}

}  // namespace

namespace MapsV3BasemapConfig {

QString localizedTemplate(const QString& languageTag, const QString& builtIn, const QString& configured) {
    QString chosen = configured.trimmed().isEmpty() ? builtIn : configured;
    // The templates built below contain no "{language}" of their own, so the tag changes their
    // result only when an origin setting brings the placeholder in.
    return chosen.replace(QLatin1String("{language}"), tile_urls::languageFor(languageTag));
}

QString withExistingCartoKey(const QString& url, const QString& key) {
    // Matches the CARTO host itself, or with "{s}." or one subdomain label in front. The slash
    // after the host keeps longer names that merely begin with it from matching. Built on each
    // call because the host comes from a setting.
    const QRegularExpression carto(
        QStringLiteral("^https://(\\{s\\}\\.|[a-z0-9-]+\\.)?%1/").arg(QRegularExpression::escape(cartoHost())),
        QRegularExpression::CaseInsensitiveOption);
    if (!carto.match(url).hasMatch() || key.trimmed().isEmpty()) {
        return url;
    }
    static const QRegularExpression hasKey(QStringLiteral("[?&]key="), QRegularExpression::CaseInsensitiveOption);
    // A URL that already has a key keeps it, so applying this function twice adds nothing.
    if (hasKey.match(url).hasMatch()) {
        return url;
    }
    // The key has to go before the first "#", since what follows is a fragment and is not sent to
    // the server: "t.png?v=2#a" with key K becomes "t.png?v=2&key=K#a".
    const QStringList parts = url.split(u'#');
    const QString& base = parts.front();
    const QString separator = base.endsWith(u'?') || base.endsWith(u'&') ? QString()
                              : base.contains(u'?')                      ? QStringLiteral("&")
                                                                         : QStringLiteral("?");
    QString result = base + separator + QStringLiteral("key=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(key.trimmed())).replace(QLatin1String("%20"),
                                                                                          QLatin1String("+"));
    if (parts.size() > 1) {
        result += u'#' + parts.mid(1).join(u'#');
    }
    return result;
}

QString streetTilesFor(const QString& languageTag) {
    // The street template passes the same host test, so it gets a key only when its origin setting
    // points to the CARTO host over https.
    return withExistingCartoKey(localizedTemplate(languageTag, map_styles::openStreetMapTemplate()),
                                map_styles::cartoBasemapApiKey());
}

QString darkTilesFor(const QString& languageTag) {
    const QString origin =
        map_styles::originSetting(map_styles::kCartoOriginSetting, QStringLiteral("https://{s}.basemaps.cartocdn.com"));
    const QString url = localizedTemplate(languageTag, origin + QStringLiteral("/dark_all/{z}/{x}/{y}@2x.png"));
    // An empty key makes withExistingCartoKey return the URL unchanged, without an empty "key="
    // parameter.
    return withExistingCartoKey(url, map_styles::mayCarryKey(origin) ? map_styles::cartoBasemapApiKey() : QString());
}

QString satelliteTilesFor(const QString& languageTag) {
    // This service's path puts the row before the column, {z}/{y}/{x}, unlike the other two
    // templates.
    return localizedTemplate(
        languageTag, map_styles::originSetting(map_styles::kEsriOriginSetting,
                                               QStringLiteral("https://server.arcgisonline.com")) +
                         QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}"));
}

QString streetAttributionFor(const QString&) { return QStringLiteral("© OpenStreetMap contributors"); }
QString darkAttributionFor(const QString&) { return QStringLiteral("© OpenStreetMap contributors · © CARTO"); }
QString satelliteAttributionFor(const QString&) { return QStringLiteral("© Esri"); }
QStringList darkSubdomains() { return {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}; }

}  // namespace MapsV3BasemapConfig
