// Judging every answer of the main back end in one place: status table, JSON body, server code and message.
#pragma once

#include "networks/http_types.h"
#include "networks/zelto_network_exception.h"

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>

// What handleResponse hands back for a successful answer.
enum class ResponseKind {
    // The decoded JSON value, or none for an empty body.
    Json,
    // The body as text.
    String,
    // The response itself.
    FullResponse,
    // The raw body bytes.
    BodyBytes,
};

namespace network_utils {

// The body bytes are malformed for the charset the answer declares. Not a ZeltoNetworkException: it
// is a fault of the answer that no table covers, and it surfaces as it is.
class ResponseDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The body as text in the charset its "content-type" names: "application/json" without a charset as
// UTF-8, any other type without one (or with an unknown one) as Latin-1, no header as binary (Latin-1).
// Throws ResponseDecodingError for bytes malformed in that charset.
[[nodiscard]] QString responseBodyText(const HttpResponse& response);

// A status outside 200..206 fails with the status table's ZeltoNetworkException (status and request id
// attached). Otherwise: an empty or blank body gives none; a body that is not JSON fails with
// "invalid_response"; an object whose "status" is the boolean false fails with "operation_not_completed";
// anything else is the decoded value.
[[nodiscard]] std::optional<boost::json::value> handleResponse(const HttpResponse& response);
// The bytes handleResponse would read the answer from, for a reader of its own: those of a successful
// status's body declared UTF-8 (a leading byte-order mark left out) that is not blank; none otherwise.
// Such a reader gives way to handleResponse for anything it does not take (text that is not JSON, an
// object whose "status" is false), so the answer fails as handleResponse makes it fail.
[[nodiscard]] std::optional<std::string_view> successfulUtf8Body(const HttpResponse& response);
// The status check only, then the body as text / as bytes / the response itself.
[[nodiscard]] QString handleResponseText(const HttpResponse& response);
[[nodiscard]] QByteArray handleResponseBytes(const HttpResponse& response);
const HttpResponse& checkResponse(const HttpResponse& response);

using HandledResponse = std::variant<std::monostate, boost::json::value, QString, HttpResponse, QByteArray>;
// The same, chosen by `kind` (monostate is the empty JSON body).
[[nodiscard]] HandledResponse handleResponse(const HttpResponse& response, ResponseKind kind);

// The exception the status table gives for a status outside 200..206.
[[nodiscard]] ZeltoNetworkException exceptionForStatus(const HttpResponse& response, bool arabic);

// The back end's error code: "error_code", else "code", else "error"."code" of a JSON object body,
// trimmed; none unless it is non-blank text.
[[nodiscard]] std::optional<QString> serverErrorCode(const HttpResponse& response);
// The back end's "message" (else "error") as plain text, trimmed; none unless it is non-blank text.
// A server error page is never a message: only a JSON object body can carry one.
[[nodiscard]] std::optional<QString> serverMessage(const HttpResponse& response);
// The trimmed "x-request-id" header, or the empty text.
[[nodiscard]] QString requestIdOf(const HttpResponse& response);
// "session_expired", "unauthenticated", "token_expired", "authentication_required" (trimmed, any case).
[[nodiscard]] bool isSessionErrorCode(QStringView code);
// A 401 without a server code or with a session code: the session has ended.
[[nodiscard]] bool responseRequiresSessionRecovery(const HttpResponse& response);

// The session's language decides (network_session::usesArabicMessages()).
[[nodiscard]] bool usesArabicMessages();
[[nodiscard]] QString localizedNetworkMessage(const QString& arabic, const QString& english);

}  // namespace network_utils
