// The calling service's settings.
#include "networks/calling/call_config.h"

#include "networks/routing/routing_urls.h"
#include "utils/dotenv.h"

#include <QUrl>

#include <optional>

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

namespace {

// The base as an address when the settings are filled in (an http base with a host, no
// "your-deployment" placeholder, a token); none otherwise.
std::optional<QUrl> filledInBase() {
    const QString base = ZeltoCallConfig::baseUrl();
    if (!base.startsWith(QLatin1String("http")) || base.contains(QLatin1String("your-deployment")) ||
        ZeltoCallConfig::rawToken().isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(base);
    return url.isValid() && !url.host().isEmpty() ? std::optional<QUrl>(url) : std::nullopt;
}

}  // namespace

bool ZeltoCallConfig::isConfigured() {
    const std::optional<QUrl> url = filledInBase();
    return url && zelto_routing_service::isSecureDestination(*url);
}

bool ZeltoCallConfig::needsHttps() {
    const std::optional<QUrl> url = filledInBase();
    return url && !zelto_routing_service::isSecureDestination(*url);
}

QString ZeltoCallConfig::defaultStunUrl() {
    const QString configured = env(kDefaultStunKey);
    return configured.isEmpty() ? QString::fromLatin1(kFallbackStunUrl) : configured;
}
