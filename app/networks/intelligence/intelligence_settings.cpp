// The market-intelligence service's address setting.
#include "networks/intelligence/intelligence_settings.h"

#include <QHostAddress>
#include <QUrl>

namespace intelligence_settings {

// Gives the addresses that requests and outside pages are built on, or none when one is refused.
// The readers trim the environment variable and put the built-in default in place of a blank one.
// Either value then passes the same check, so a refused setting yields none and does not fall back
// to the default.
std::optional<QString> acceptedBaseUrl(const QString& value) {
    QString text = value.trimmed();
    while (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    if (url.scheme() == QLatin1String("https")) {
        return text;
    }
    // A host name gives a null address here, with no lookup, so plain http passes just for the
    // name localhost in any case or a loopback literal such as 127.0.0.1.
    const QHostAddress address(url.host());
    const bool loopback = url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                          (!address.isNull() && address.isLoopback());
    if (url.scheme() == QLatin1String("http") && loopback) {
        return text;
    }
    return std::nullopt;
}

std::optional<QString> baseUrl() {
    const QString value = qEnvironmentVariable(kBaseUrlKey).trimmed();
    return acceptedBaseUrl(value.isEmpty() ? QString::fromLatin1(kDefaultBaseUrl) : value);
}

std::optional<QString> acceptedSearchBase(const QString& value) {
    QString text = value.trimmed();
    while (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
    }
    const QUrl url(text, QUrl::StrictMode);
    // Stricter than the service's address: the path must be empty once the end slashes are gone,
    // so a host followed by "/" passes and one followed by "/maps" does not.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    return text;
}

namespace {

std::optional<QString> searchBase(const char* key) {
    const QString value = qEnvironmentVariable(key).trimmed();
    return acceptedSearchBase(value.isEmpty() ? QString::fromLatin1(kDefaultSearchBase) : value);
}

}  // namespace

std::optional<QString> mapSearchBase() {
    return searchBase(kMapSearchBaseKey);
}

std::optional<QString> webSearchBase() {
    return searchBase(kWebSearchBaseKey);
}

}  // namespace intelligence_settings
