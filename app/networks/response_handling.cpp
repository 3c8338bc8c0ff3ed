// The response handler: status table, body decoding, JSON checks and the back end's code and message.
#include "networks/response_handling.h"

#include "networks/session_access.h"
#include "utils/json_read.h"
#include "locale/launchers.h"

#include <QStringDecoder>

#include <boost/json.hpp>

namespace network_utils {

namespace {

enum class Charset { Utf8, Ascii, Latin1 };

struct MediaType {
    QByteArray type;
    QByteArray charset;
};

MediaType mediaTypeOf(const HttpResponse& response) {
    QByteArray value = response.header("content-type").trimmed();
    if (value.isEmpty()) {
        value = "application/octet-stream";
    }
    const QList<QByteArray> segments = value.split(';');
    MediaType media;
    media.type = segments.first().trimmed().toLower();
    for (qsizetype i = 1; i < segments.size(); ++i) {
        const QByteArray parameter = segments.at(i).trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals > 0 && parameter.left(equals).trimmed().toLower() == "charset") {
            QByteArray charset = parameter.mid(equals + 1).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) {
                charset = charset.mid(1, charset.size() - 2);
            }
            media.charset = charset.toLower();
        }
    }
    return media;
}

Charset charsetOf(const HttpResponse& response) {
    const MediaType media = mediaTypeOf(response);
    if (media.charset.isEmpty()) {
        return media.type == "application/json" ? Charset::Utf8 : Charset::Latin1;
    }
    if (media.charset == "utf-8" || media.charset == "utf8") {
        return Charset::Utf8;
    }
    if (media.charset == "us-ascii" || media.charset == "ascii") {
        return Charset::Ascii;
    }
    // ISO-8859-1 and its aliases, and every charset this client does not know.
    return Charset::Latin1;
}

std::optional<boost::json::value> parseJson(const QString& text) {
    try {
        return json_read::parse(text.toUtf8());
    } catch (const json_read::JsonParseError&) {
        return std::nullopt;
    }
}

// The body parsed as a JSON object, or null. A body that is not JSON simply has none.
std::optional<boost::json::object> bodyObject(const HttpResponse& response) {
    const std::optional<boost::json::value> decoded = parseJson(responseBodyText(response));
    if (!decoded || !decoded->is_object()) {
        return std::nullopt;
    }
    return decoded->as_object();
}

// The first key whose value is not null, as `a ?? b` reads it.
const boost::json::value* firstPresent(const boost::json::object& object,
                                       std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto* value = object.if_contains(key);
        if (value != nullptr && !value->is_null()) {
            return value;
        }
    }
    return nullptr;
}

std::optional<QString> nonBlankText(const boost::json::value* value) {
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    const auto& text = value->get_string();
    const QString trimmed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

std::optional<QString> requestIdOrNone(const HttpResponse& response) {
    QString id = requestIdOf(response);
    if (id.isEmpty()) {
        return std::nullopt;
    }
    return id;
}

bool isSuccess(int status) {
    return status >= 200 && status <= 206;
}

void throwUnlessSuccess(const HttpResponse& response) {
    // Read first, as the message and code readers may fail on a malformed body whatever the status.
    (void)requestIdOf(response);
    (void)serverMessage(response);
    if (!isSuccess(response.statusCode)) {
        throw exceptionForStatus(response, usesArabicMessages());
    }
}

// The body parsed from its bytes when it is declared UTF-8 (a leading byte-order mark skipped); none
// when it is not, is blank, or does not parse (the caller then reads it through its text).
std::optional<std::string_view> utf8Bytes(const HttpResponse& response) {
    if (charsetOf(response) != Charset::Utf8) {
        return std::nullopt;
    }
    QByteArrayView bytes(response.body);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    if (bytes.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

std::optional<boost::json::value> parseUtf8Json(const HttpResponse& response) {
    const std::optional<std::string_view> bytes = utf8Bytes(response);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        return json_read::parse(*bytes);
    } catch (const json_read::JsonParseError&) {
        return std::nullopt;
    }
}

}  // namespace

QString responseBodyText(const HttpResponse& response) {
    switch (charsetOf(response)) {
        case Charset::Latin1:
            return QString::fromLatin1(response.body);
        case Charset::Ascii:
            for (const char byte : response.body) {
                if (static_cast<unsigned char>(byte) > 0x7f) {
                    throw ResponseDecodingError("the response body is not valid US-ASCII");
                }
            }
            return QString::fromLatin1(response.body);
        case Charset::Utf8: {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            QString text = decoder.decode(response.body);
            if (decoder.hasError()) {
                throw ResponseDecodingError("the response body is not valid UTF-8");
            }
            return text;
        }
    }
    return QString::fromLatin1(response.body);
}

ZeltoNetworkException exceptionForStatus(const HttpResponse& response, bool arabic) {
    namespace codes = network_codes;
    const int status = response.statusCode;
    const std::optional<QString> requestId = requestIdOrNone(response);
    const std::optional<QString> message = serverMessage(response);
    const auto withServerMessage = [&](QLatin1String code) {
        return ZeltoNetworkException(code, message.value_or(network_messages::textFor(code, arabic)), status,
                                     requestId);
    };
    const auto fixed = [&](QLatin1String code) {
        return ZeltoNetworkException::fromCode(code, arabic, status, requestId);
    };

    if (status == 400 || status == 409 || status == 422) {
        return withServerMessage(codes::kRequestNotAccepted);
    }
    if (status == 401) {
        const std::optional<QString> code = serverErrorCode(response);
        if (!code || isSessionErrorCode(*code)) {
            return fixed(codes::kSessionExpired);
        }
        return ZeltoNetworkException(*code, message.value_or(network_messages::unverifiedRequestText(arabic)),
                                     status, requestId);
    }
    if (status == 403) {
        return withServerMessage(codes::kNotAllowed);
    }
    if (status == 404) {
        return withServerMessage(codes::kNotFound);
    }
    if (status == 429) {
        return fixed(codes::kTooManyRequests);
    }
    if (status < 500) {
        return withServerMessage(codes::kRequestFailed);
    }
    // A server error page (HTML, a stack trace) never reaches the user: the fixed text does.
    return fixed(codes::kServiceTemporarilyUnavailable);
}

std::optional<boost::json::value> handleResponse(const HttpResponse& response) {
    if (!isSuccess(response.statusCode)) {
        throwUnlessSuccess(response);
    }
    const bool arabic = usesArabicMessages();
    // A UTF-8 JSON body is read straight from its bytes (the parser checks the UTF-8 itself), once; any
    // other body, or bytes that read refuses, goes through its text as the charset says.
    std::optional<boost::json::value> decoded = parseUtf8Json(response);
    if (!decoded) {
        const QString text = responseBodyText(response);
        if (text.trimmed().isEmpty()) {
            return std::nullopt;
        }
        decoded = parseJson(text);
    }
    if (!decoded) {
        throw ZeltoNetworkException::fromCode(network_codes::kInvalidResponse, arabic, response.statusCode,
                                              requestIdOrNone(response));
    }
    if (decoded->is_object()) {
        const auto* status = decoded->as_object().if_contains("status");
        if (status != nullptr && status->is_bool() && !status->as_bool()) {
            const auto* message = decoded->as_object().if_contains("message");
            QString text =
                (message != nullptr && message->is_string())
                    ? common::parseHtmlString(QString::fromUtf8(
                          message->get_string().data(), static_cast<qsizetype>(message->get_string().size())))
                    : network_messages::textFor(network_codes::kOperationNotCompleted, arabic);
            throw ZeltoNetworkException(network_codes::kOperationNotCompleted, std::move(text),
                                        response.statusCode, requestIdOrNone(response));
        }
    }
    return decoded;
}

std::optional<std::string_view> successfulUtf8Body(const HttpResponse& response) {
    return isSuccess(response.statusCode) ? utf8Bytes(response) : std::nullopt;
}

QString handleResponseText(const HttpResponse& response) {
    throwUnlessSuccess(response);
    return responseBodyText(response);
}

QByteArray handleResponseBytes(const HttpResponse& response) {
    throwUnlessSuccess(response);
    return response.body;
}

const HttpResponse& checkResponse(const HttpResponse& response) {
    throwUnlessSuccess(response);
    return response;
}

HandledResponse handleResponse(const HttpResponse& response, ResponseKind kind) {
    switch (kind) {
        case ResponseKind::Json: {
            std::optional<boost::json::value> value = handleResponse(response);
            if (!value) {
                return std::monostate{};
            }
            return std::move(*value);
        }
        case ResponseKind::String:
            return handleResponseText(response);
        case ResponseKind::FullResponse:
            return checkResponse(response);
        case ResponseKind::BodyBytes:
            return handleResponseBytes(response);
    }
    return std::monostate{};
}

std::optional<QString> serverErrorCode(const HttpResponse& response) {
    const std::optional<boost::json::object> object = bodyObject(response);
    if (!object) {
        return std::nullopt;
    }
    if (const auto* direct = firstPresent(*object, {"error_code", "code"})) {
        return nonBlankText(direct);
    }
    const auto* error = object->if_contains("error");
    if (error != nullptr && error->is_object()) {
        return nonBlankText(error->as_object().if_contains("code"));
    }
    return std::nullopt;
}

std::optional<QString> serverMessage(const HttpResponse& response) {
    const std::optional<boost::json::object> object = bodyObject(response);
    if (!object) {
        return std::nullopt;
    }
    const std::optional<QString> text = nonBlankText(firstPresent(*object, {"message", "error"}));
    if (!text) {
        return std::nullopt;
    }
    return common::parseHtmlString(*text);
}

QString requestIdOf(const HttpResponse& response) {
    return QString::fromUtf8(response.header("x-request-id")).trimmed();
}

bool isSessionErrorCode(QStringView code) {
    const QString normalized = code.trimmed().toString().toLower();
    return normalized == u"session_expired" || normalized == u"unauthenticated" ||
           normalized == u"token_expired" || normalized == u"authentication_required";
}

bool responseRequiresSessionRecovery(const HttpResponse& response) {
    if (response.statusCode != 401) {
        return false;
    }
    const std::optional<QString> code = serverErrorCode(response);
    return !code || isSessionErrorCode(*code);
}

bool usesArabicMessages() {
    return network_session::usesArabicMessages();
}

QString localizedNetworkMessage(const QString& arabic, const QString& english) {
    return usesArabicMessages() ? arabic : english;
}

}  // namespace network_utils
