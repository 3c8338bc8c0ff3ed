// The development log of REST requests: headers, bodies and addresses with every secret taken out.
#pragma once

#include "networks/http_types.h"

#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>

class QUrl;

namespace request_log {

// A release build writes no request log at all.
#ifdef NDEBUG
inline constexpr bool kCompiledIn = false;
#else
inline constexpr bool kCompiledIn = true;
#endif

// JSON text of a copy of the headers in which "authorization" (any case) reads "Bearer ***" and every
// other secret header (isSecretKey: "x-api-key", "cookie", …) "***".
[[nodiscard]] QString redactedHeadersForLog(const HeaderMap& headers);
// Compact JSON text of the body with the value of every secret key, at any depth, replaced by "***",
// and e-mail addresses and phone numbers masked (redactedValueForLog).
[[nodiscard]] QString redactedBodyForLog(const boost::json::value& body);
// The address with the values of its query items redacted as body values are.
[[nodiscard]] QString redactedUrlForLog(const QUrl& url);
// Keys whose values never reach a log (any case): "…token…", "password…", "…secret…", "…_key"/"…-key"
// and camel-case "…Key" (api and map keys), "authorization", "cookie"; one-time codes ("code", "otp",
// "otp_…", "…challenge…"), bank accounts ("account_no", "account_number", "…iban…") and card fields
// ("…card_number…", "…cvc…", "…cvv…").
[[nodiscard]] bool isSecretKey(QStringView key);
// A text value as the log shows it under `key`: "***" for a secret key; a phone number (international
// "+…"/"00…", local "0…", or any number under a key naming a phone) as "+97150***67"; a run of twelve
// or more digits (a card number, blanks or dashes between its groups) as "***1111"; every e-mail address
// in it as "a***@example.com". Other text is returned as it is.
[[nodiscard]] QString redactedValueForLog(QStringView key, const QString& value);
// The client-KYC invitations ("booking-kyc/<id>/invitations") carry a client's personal data: neither
// their request nor their response body is logged.
[[nodiscard]] bool isPersonalDataPath(const QString& endpointOrPath);

// True when a line would be written (debug build, and the "zelto.network.requests" category enabled
// for debug, or a sink installed). Callers skip the formatting otherwise.
[[nodiscard]] bool isActive();
void logRequest(const QString& method, const QUrl& url, const HeaderMap& headers,
                const boost::json::value* body);
void logMultipart(const QUrl& url, const HeaderMap& headers, const QList<QPair<QString, QString>>& fields,
                  const QStringList& fileNames);
void logResponse(const QString& method, const QUrl& url, int status, const QByteArray& body);

// Receives every line instead of the logging category (tests). An empty function removes the sink.
void setSink(std::function<void(const QString& line)> sink);

}  // namespace request_log
