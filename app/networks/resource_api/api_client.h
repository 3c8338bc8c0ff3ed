// The resource-API client: its error type, the HTTP client factory, the answer parser and the
// generic list and get of a registered resource.
#pragma once

#include "networks/resource_api/api_config.h"
#include "utils/cancel_handle.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;
class QNetworkRequest;
struct ApiResourceDefinition;

namespace api_errors {
// Why a request got no answer: a time-out, no connection, a certificate that failed, anything else.
enum class NoAnswer { timeout, connection, certificate, other };
}  // namespace api_errors

// Every failure of a resource request; what() is the message to show.
class ApiException : public std::runtime_error {
public:
    explicit ApiException(const QString& message);
    // The failure of a request that got no answer, with that cause's message.
    [[nodiscard]] static ApiException noAnswerOf(api_errors::NoAnswer cause);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
    // "ApiException: " followed by the message.
    [[nodiscard]] QString toString() const;
    // The status of the answer when there was one.
    std::optional<int> statusCode;
    // Why there was no answer, for a request that got none (neither set: not a failure of the transfer).
    std::optional<api_errors::NoAnswer> noAnswer;
};

// The message a failed request gives: no answer (time-out, offline, interrupted) or an answer's
// status and decoded body (none for an empty body).
namespace api_errors {
[[nodiscard]] QString messageFor(NoAnswer cause);
[[nodiscard]] QString messageFor(std::optional<int> status, const std::optional<boost::json::value>& body);
}  // namespace api_errors

// An HTTP client bound to the settings that were current when it was made.
class ResourceHttpClient {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{20'000};
    static constexpr std::chrono::milliseconds kReceiveTimeout{30'000};
    // The whole request, on the application clock.
    static constexpr std::chrono::milliseconds kRequestTimeout{30'000};

    explicit ResourceHttpClient(ApiConfig config);
    ~ResourceHttpClient();
    ResourceHttpClient(const ResourceHttpClient&) = delete;
    ResourceHttpClient& operator=(const ResourceHttpClient&) = delete;

    [[nodiscard]] const ApiConfig& config() const { return m_config; }
    // "Accept" and "Content-Type" JSON; the key header when switched on and the trimmed key is not
    // blank; "Authorization: Bearer …" likewise. Both may go out together.
    [[nodiscard]] const QMap<QString, QString>& headers() const { return m_headers; }
    // The base address followed by `path`.
    [[nodiscard]] QUrl resolve(const QString& path, const boost::json::object& query) const;

    // GET; the decoded answer (a JSON text when the body is not JSON, null when empty). Throws ApiException.
    // The key and the bearer go out only over https or to this computer (else the request goes without
    // them); the whole request is bounded by kRequestTimeout on appClock(). A cancelled token aborts the
    // request on the wire and fails with ZeltoNetworkException "request_cancelled".
    [[nodiscard]] QCoro::Task<boost::json::value> get(QString path, boost::json::object query,
                                                      std::shared_ptr<CancelHandle> cancel = {});
    // The same, answering the body's bytes undecoded (the caller decodes them, off the UI thread).
    [[nodiscard]] QCoro::Task<QByteArray> getBody(QString path, boost::json::object query,
                                                  std::shared_ptr<CancelHandle> cancel = {});

    // A request for `url` carrying this client's key and bearer (not its JSON "Accept" and "Content-Type"), with the same rule for the key
    // and the bearer, redirects kept to the same origin; for transfers of their own (file downloads).
    [[nodiscard]] QNetworkRequest requestFor(const QUrl& url) const;
    [[nodiscard]] QNetworkAccessManager& network() const { return *m_manager; }

private:
    [[nodiscard]] bool carriesSecret(const QString& headerName) const;

    ApiConfig m_config;
    QMap<QString, QString> m_headers;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

class ApiClient {
public:
    [[nodiscard]] static ApiClient& instance();
    // A new client for the current settings of ApiConfigStore.
    [[nodiscard]] std::unique_ptr<ResourceHttpClient> createDio() const;
};

struct ParsedListResponse {
    QList<boost::json::object> items;
    boost::json::object meta;
    boost::json::value raw;
};

namespace ResponseParser {
// A list: its object elements. An object: the first list of "items", "data", "results", "records",
// "rows" (its object elements), else the object itself; meta from "meta"/"pagination"/"pageInfo" or the
// top-level paging keys. Anything else: nothing.
[[nodiscard]] ParsedListResponse parseList(const boost::json::value& answer);
// Not an object: {"value": answer}; else the first object of "item", "data", "result", "record", else
// the answer itself.
[[nodiscard]] boost::json::object parseObject(const boost::json::value& answer);
}  // namespace ResponseParser

// List and get of a registered resource through one client.
class ResourceRepository {
public:
    // `client` must outlive the repository.
    explicit ResourceRepository(ResourceHttpClient& client);

    [[nodiscard]] QCoro::Task<ParsedListResponse> list(const ApiResourceDefinition& resource,
                                                       boost::json::object query = {});
    // The id is percent-encoded into the path.
    [[nodiscard]] QCoro::Task<boost::json::object> getById(const ApiResourceDefinition& resource, QString id,
                                                           boost::json::object query = {});

    // Drops null values and texts that are blank after trimming; everything else passes unchanged.
    [[nodiscard]] static boost::json::object removeEmpty(const boost::json::object& query);

private:
    ResourceHttpClient& m_client;
};
