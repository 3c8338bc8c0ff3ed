// The values the REST transport passes around: methods, header maps, request bodies and responses.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>

#include <boost/json/fwd.hpp>

#include <memory>

// The methods of the shared request function.
enum class RequestMethod { Get, Post, Put, Delete };

// Header name → value. Kept sorted by name (plain character-code order); the transport writes every
// name in lower case.
using HeaderMap = QMap<QString, QString>;

// A JSON request body. Shared and immutable, so that a request that is sent again (resend, failover,
// renewal) sends exactly the same bytes.
using JsonBody = std::shared_ptr<const boost::json::value>;

// One HTTP answer, whatever its status.
struct HttpResponse {
    int statusCode = 0;
    // Names in lower case, in the order received.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Where the answer came from.
    QUrl url;

    // The first value of a header (name matched case-insensitively); empty when absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
};

namespace network_utils {

// "GET", "POST", "PUT", "DELETE".
[[nodiscard]] QString methodName(RequestMethod method);
// A copy with every header name in lower case (a later duplicate in another case wins).
[[nodiscard]] HeaderMap lowerCaseHeaderNames(const HeaderMap& headers);
// Makes a request body from a JSON value (object, list or anything else JSON can hold).
[[nodiscard]] JsonBody jsonBody(boost::json::value value);
[[nodiscard]] JsonBody jsonBody(boost::json::object value);
// The body of a POST or PUT that carries nothing (Content-Length 0, no content type). Without a body the
// shared request function sends the JSON text "null", which is what its endpoints take; use this where
// an API says "no body at all".
[[nodiscard]] JsonBody emptyBody();
[[nodiscard]] bool isEmptyBody(const JsonBody& body);

}  // namespace network_utils
