// The answers of a platform connect start and of an AI image edit.
#pragma once

#include <QString>
#include <QUrl>

#include <boost/json/fwd.hpp>

#include <optional>

struct YevoConnectStartData {
    QString authorizationUrl;  // "auth_url", "authorization_url", "url": the first non-blank, trimmed
    QString state;             // "state", "oauth_state"
    QString redirectUri;       // "redirect_uri", "callback_url"
    QString callbackScheme;    // "callback_scheme", "scheme"
    QString message;           // "message", else the envelope's message

    // `data` may be any JSON value: one that is not an object reads as an empty object. Never fails.
    [[nodiscard]] static YevoConnectStartData fromDynamic(const boost::json::value& data, const QString& fallbackMessage,
                                                          bool success, const QString& platform);

    // The authorization address; absent when blank or not a valid address.
    [[nodiscard]] std::optional<QUrl> authUri() const;
    // The redirect address, else the "redirect_uri" query parameter of authUri(); absent when neither.
    [[nodiscard]] std::optional<QUrl> parsedRedirectUri() const;
    // The callback scheme, else the redirect address's scheme unless it is http or https; else empty.
    [[nodiscard]] QString resolvedCallbackScheme() const;
};

struct YevoImageEditResult {
    QString imageUrl;  // "image_url", empty when absent

    // "post_id", when present, must be a JSON number (it is not kept).
    [[nodiscard]] static YevoImageEditResult fromJson(const boost::json::object& json);
};
