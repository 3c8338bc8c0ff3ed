// Address rules of the routing service: one spelling per origin, which addresses are usable and safe.
#pragma once

#include <QString>

class QUrl;

namespace zelto_routing_service {

// Trimmed, every trailing "/" removed, then one trailing "/api" removed: "https://a.b/api/" and
// "https://a.b" name the same origin.
[[nodiscard]] QString normalizeRoutingUrl(const QString& address);
// After normalisation: not empty, an absolute http or https URL with a host and no fragment.
[[nodiscard]] bool isValidRoutingUrl(const QString& address);
// The normalised address followed by "/api/" ("/" alone when it still ends in "/api"); empty stays empty.
[[nodiscard]] QString ensureApiBase(const QString& address);

// "localhost", any 127.x.x.x address or ::1.
[[nodiscard]] bool isLoopbackHost(const QString& host);
// Where a bearer token or a password may go: https anywhere, plain http only to this computer.
[[nodiscard]] bool isSecureDestination(const QUrl& url);

}  // namespace zelto_routing_service
