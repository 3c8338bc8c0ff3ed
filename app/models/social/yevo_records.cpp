/*
 * Reads the two answers and works out, on demand, the addresses a platform connect needs. The
 * start record keeps plain texts; resolvedCallbackScheme asks parsedRedirectUri, which may ask
 * authUri, and each parses afresh through yevoAddress, so changing a text field takes effect at
 * the next call.
 */
#include "models/social/yevo_records.h"

#include "models/social/yevo_read.h"

#include <QUrlQuery>

namespace {

std::optional<QUrl> yevoAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // Strict mode rejects a malformed address, such as one with a stray space, where the tolerant
    // mode would repair it.
    QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace

YevoConnectStartData YevoConnectStartData::fromDynamic(const boost::json::value& data, const QString& fallbackMessage,
                                                       bool success, const QString& platform) {
    // The answer may also name the platform and a status; neither is kept.
    (void)success;
    (void)platform;
    static const boost::json::object empty;
    // With the empty object every pick misses, and the message becomes `fallbackMessage`.
    const boost::json::object& json = data.is_object() ? data.get_object() : empty;
    YevoConnectStartData start;
    start.authorizationUrl = yevo_read::pick(json, {"auth_url", "authorization_url", "url"});
    start.state = yevo_read::pick(json, {"state", "oauth_state"});
    start.redirectUri = yevo_read::pick(json, {"redirect_uri", "callback_url"});
    start.callbackScheme = yevo_read::pick(json, {"callback_scheme", "scheme"});
    start.message = yevo_read::pick(json, {"message"}, fallbackMessage);
    return start;
}

std::optional<QUrl> YevoConnectStartData::authUri() const { return yevoAddress(authorizationUrl); }

std::optional<QUrl> YevoConnectStartData::parsedRedirectUri() const {
    if (!redirectUri.trimmed().isEmpty()) {
        // A redirect text that is present but malformed ends here as absent; the query parameter
        // is not tried.
        return yevoAddress(redirectUri);
    }
    const std::optional<QUrl> auth = authUri();
    if (!auth) {
        return std::nullopt;
    }
    return yevoAddress(QUrlQuery(*auth).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
}

QString YevoConnectStartData::resolvedCallbackScheme() const {
    const QString own = callbackScheme.trimmed();
    if (!own.isEmpty()) {
        return own;
    }
    const std::optional<QUrl> redirect = parsedRedirectUri();
    if (!redirect) {
        return {};
    }
    const QString scheme = redirect->scheme();
    if (scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return {};
    }
    return scheme;
}

YevoImageEditResult YevoImageEditResult::fromJson(const boost::json::object& json) {
    (void)json_read::number(json, "post_id");
    return YevoImageEditResult{yevo_read::text(json, "image_url")};
}
