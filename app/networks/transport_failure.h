// A failure of the HTTP client itself (no usable answer), sorted into the kinds the REST layer maps.
#pragma once

#include <QString>

#include <stdexcept>

class QNetworkReply;

class TransportFailure : public std::runtime_error {
public:
    enum class Kind {
        // No complete answer within the time allowed.
        Timeout,
        // The TLS handshake failed.
        Tls,
        // No route to the host: refused, unknown host, no network.
        Socket,
        // The connection closed before the response header arrived (a stale keep-alive connection).
        ClosedBeforeHeader,
        // Any other client failure: connection cut during the answer, request aborted.
        Interrupted,
        // The address names no host or no usable scheme, so nothing was sent.
        InvalidAddress,
        // A bearer token or password would have left the machine unencrypted, so nothing was sent.
        InsecureDestination,
        // The answer's body was longer than the request allows, so it was cut off and dropped.
        ResponseTooLarge,
    };

    // `description` is the HTTP client's own text for the failure.
    TransportFailure(Kind kind, const QString& description);

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    [[nodiscard]] QString description() const { return QString::fromUtf8(what()); }

    // The failure a finished reply ended with, or Kind::Interrupted for a reply that has no
    // transport-level error (callers ask only after reply->error() says there is one).
    [[nodiscard]] static TransportFailure fromReply(const QNetworkReply& reply);
    // Whether the reply's error is a transport failure rather than an HTTP status with an answer.
    [[nodiscard]] static bool isTransportError(const QNetworkReply& reply);

private:
    Kind m_kind;
};
