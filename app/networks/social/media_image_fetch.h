// Images the media pages fetch by address (a post's picture, the brand logo, an AI-edited image): a plain
// GET without the session's headers, only over https or from the back end's own origin, at most 25 MB,
// bounded by the guarded 30 s. Any failure gives nothing.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace media_image_fetch {

inline constexpr qint64 kMaxImageBytes = 25LL * 1024 * 1024;

// https anywhere, else exactly the scheme, host and port of `backendOrigin` (an address of the back end).
[[nodiscard]] bool isFetchable(const QUrl& url, const QUrl& backendOrigin);

// The body of a 200 answer; none for another status, a refused address, more than kMaxImageBytes, a
// time-out or any error. Never sends the bearer. The back end's origin is the current routing's.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> fetchBytes(QString url);
// The same against a given back-end origin.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> fetchBytes(QString url, QUrl backendOrigin);

}  // namespace media_image_fetch
