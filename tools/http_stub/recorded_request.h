// One request as a stub server received it: for routes to answer and for tests to inspect afterwards.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

namespace boost::json {
class value;
}

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct RecordedPart {
    QString name;
    QString fileName;  // empty when the part carries no filename
    QByteArray contentType;
    RawHeaders headers;
    QByteArray body;

    [[nodiscard]] QByteArray header(QByteArrayView name) const;
};

struct RecordedRequest {
    QByteArray method;
    // The path percent-decoded (UTF-8); routes match against this.
    QString path;
    // The path and the query exactly as they appeared on the request line, to check the client's encoding.
    QByteArray rawPath;
    QByteArray rawQuery;
    // Query items in the order sent, percent-decoded only ('+' stays '+', as QUrlQuery sends it).
    QList<QPair<QString, QString>> queryItems;
    // Header names keep the client's spelling; the order is by name, as the HTTP library keeps them.
    RawHeaders headers;
    // The body exactly as sent, multipart bodies included.
    QByteArray body;
    // Filled when the body is multipart/form-data, in the order sent.
    QList<RecordedPart> parts;
    // Increases across every stub server of the process, so tests can order requests seen by
    // several servers (failover).
    std::uint64_t sequence = 0;

    // The first value of a header, found case-insensitively; empty when absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
    [[nodiscard]] QList<QByteArray> headerValues(QByteArrayView name) const;

    // The first value of a query item; empty when absent.
    [[nodiscard]] QString queryItem(QStringView name) const;
    [[nodiscard]] bool hasQueryItem(QStringView name) const;

    // The first part with that name, or nullptr.
    [[nodiscard]] const RecordedPart* part(QStringView name) const;

    // The body parsed as JSON; throws boost::system::system_error when it is not JSON.
    [[nodiscard]] boost::json::value jsonBody() const;
};

namespace loopback_detail {
// Splits a multipart body at `boundary` (without the leading dashes). Malformed input yields the
// parts that could be read before the fault.
[[nodiscard]] QList<RecordedPart> parseMultipart(const QByteArray& body, const QByteArray& boundary);
// The boundary parameter of a multipart Content-Type value (quotes removed), or empty.
[[nodiscard]] QByteArray multipartBoundary(const QByteArray& contentType);
}  // namespace loopback_detail
