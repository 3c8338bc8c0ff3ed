// The calling service's settings.
#include "networks/calling/call_config.h"

#include "networks/routing/routing_urls.h"
#include "utils/dotenv.h"

#include <QUrl>

QString ZeltoCallConfig::env(const char* key) {
    return appEnv().valueOr(QString::fromLatin1(key), QString()).trimmed();
}

QString ZeltoCallConfig::baseUrl() {
    QString base = env(kBaseUrlKey);
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base;
}

QString ZeltoCallConfig::rawToken() {
    return env(kTokenKey);
}

bool ZeltoCallConfig::isConfigured() {
    const QString base = baseUrl();
    if (!base.startsWith(QLatin1String("http")) || base.contains(QLatin1String("your-deployment")) ||
        rawToken().isEmpty()) {
        return false;
    }
    const QUrl url(base);
    return url.isValid() && !url.host().isEmpty() && zelto_routing_service::isSecureDestination(url);
}

bool ZeltoCallConfig::needsHttps() {
    const QString base = baseUrl();
    if (!base.startsWith(QLatin1String("http")) || base.contains(QLatin1String("your-deployment")) ||
        rawToken().isEmpty()) {
        return false;
    }
    const QUrl url(base);
    return url.isValid() && !url.host().isEmpty() && !zelto_routing_service::isSecureDestination(url);
}

QString ZeltoCallConfig::defaultStunUrl() {
    const QString configured = env(kDefaultStunKey);
    return configured.isEmpty() ? QString::fromLatin1(kFallbackStunUrl) : configured;
}
