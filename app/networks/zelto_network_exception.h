// The one error type of the REST layer, its fixed codes and the bilingual texts it shows.
#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace network_codes {
inline constexpr QLatin1String kRequestNotAccepted{"request_not_accepted"};
inline constexpr QLatin1String kSessionExpired{"session_expired"};
inline constexpr QLatin1String kNotAllowed{"not_allowed"};
inline constexpr QLatin1String kNotFound{"not_found"};
inline constexpr QLatin1String kTooManyRequests{"too_many_requests"};
inline constexpr QLatin1String kRequestFailed{"request_failed"};
inline constexpr QLatin1String kServiceTemporarilyUnavailable{"service_temporarily_unavailable"};
inline constexpr QLatin1String kOperationNotCompleted{"operation_not_completed"};
inline constexpr QLatin1String kInvalidResponse{"invalid_response"};
inline constexpr QLatin1String kSessionRefreshedResubmit{"session_refreshed_resubmit"};
inline constexpr QLatin1String kRequestTimeout{"request_timeout"};
inline constexpr QLatin1String kSecureConnectionFailed{"secure_connection_failed"};
inline constexpr QLatin1String kOffline{"offline"};
inline constexpr QLatin1String kNetworkUnavailable{"network_unavailable"};
inline constexpr QLatin1String kConnectionInterrupted{"connection_interrupted"};
inline constexpr QLatin1String kUploadTimeout{"upload_timeout"};
inline constexpr QLatin1String kUploadFailed{"upload_failed"};
inline constexpr QLatin1String kResponseTooLarge{"response_too_large"};
// The user stopped the request: screens take it as the user's choice, never show it as an error.
inline constexpr QLatin1String kRequestCancelled{"request_cancelled"};
}  // namespace network_codes

namespace network_messages {

// The default text of a code in English or Arabic. A code outside the table (a 401's own server
// code) gets the "could not verify the request" text.
[[nodiscard]] QString textFor(const QString& code, bool arabic);
[[nodiscard]] inline QString englishText(const QString& code) {
    return textFor(code, false);
}
// The text of a 401 that carries the back end's own error code.
[[nodiscard]] QString unverifiedRequestText(bool arabic);

// "Please Login Again": a failed session renewal, and the toast when no dialog can be shown.
[[nodiscard]] QString pleaseLoginAgain(bool arabic);
// The "Session expired" dialog.
[[nodiscard]] QString sessionExpiredTitle(bool arabic);
[[nodiscard]] QString sessionExpiredBody(bool arabic);
[[nodiscard]] QString sessionExpiredButton(bool arabic);

}  // namespace network_messages

// A code that callers can test, a message ready to show, and where there was an answer its HTTP
// status and the back end's request id. what() is the message.
class ZeltoNetworkException : public std::runtime_error {
public:
    ZeltoNetworkException(QString code, QString message, std::optional<int> statusCode = std::nullopt,
                          std::optional<QString> requestId = std::nullopt);

    // The code's default text in the chosen language.
    [[nodiscard]] static ZeltoNetworkException fromCode(const QString& code, bool arabic,
                                                        std::optional<int> statusCode = std::nullopt,
                                                        std::optional<QString> requestId = std::nullopt);

    [[nodiscard]] const QString& code() const noexcept { return m_code; }
    [[nodiscard]] const QString& message() const noexcept { return m_message; }
    [[nodiscard]] const std::optional<int>& statusCode() const noexcept { return m_statusCode; }
    [[nodiscard]] const std::optional<QString>& requestId() const noexcept { return m_requestId; }
    // The user cancelled the request: nothing to report.
    [[nodiscard]] bool isCancellation() const noexcept { return m_code == network_codes::kRequestCancelled; }

    // "ZeltoNetworkException(code, status): message" for logs.
    [[nodiscard]] QString toString() const;

private:
    QString m_code;
    QString m_message;
    std::optional<int> m_statusCode;
    std::optional<QString> m_requestId;
};

// A session renewal that cannot happen (no remembered credentials): the session was cleared and the
// user must sign in. what() is the text to show. Passes through the transport's failure mapping as it is.
class SessionEndedError : public std::runtime_error {
public:
    explicit SessionEndedError(const QString& message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};
