// The HTTP client of the in-app calling service: its own base address and bearer token (.env.public),
// reached outside the main API's routing, with the service's error mapping. JSON objects in and out.
#pragma once

#include "networks/calling/call_records.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <boost/json/object.hpp>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

// Where the client takes its bearer token from, asked anew for every request.
class CallAuthProvider {
public:
    virtual ~CallAuthProvider() = default;
    [[nodiscard]] virtual QCoro::Task<QString> bearerToken() = 0;
};

// The token of the settings (ZeltoCallConfig::rawToken).
class EnvCallAuthProvider final : public CallAuthProvider {
public:
    [[nodiscard]] QCoro::Task<QString> bearerToken() override;
};

// Used by one engine or one screen, on the UI thread. Whoever creates it disposes it (or destroys it):
// requests still waiting then fail with the network error, and later ones too.
class CallingApiClient {
public:
    static constexpr std::chrono::seconds kTimeout{30};

    explicit CallingApiClient(std::unique_ptr<CallAuthProvider> auth = std::make_unique<EnvCallAuthProvider>());
    ~CallingApiClient();
    CallingApiClient(const CallingApiClient&) = delete;
    CallingApiClient& operator=(const CallingApiClient&) = delete;

    // `query`: names to values; null values are left out, the others sent in their text form.
    [[nodiscard]] QCoro::Task<boost::json::object> get(QString path, boost::json::object query = {});
    [[nodiscard]] QCoro::Task<boost::json::object> post(QString path, boost::json::object body);
    void dispose();

    // The base of the settings, the path (given a leading "/") and the query's non-null entries.
    [[nodiscard]] static QUrl uri(const QString& path, const boost::json::object& query = {});
    // The text of an HTTP status without a message of the service's own.
    [[nodiscard]] static QString statusMessage(int status);
    // The answer's outcome: the body as an object (empty when empty, not JSON or not an object), or
    // CallApiException for an "error" object (whatever the status) or a status outside 200–299.
    [[nodiscard]] static boost::json::object readAnswer(int status, const QByteArray& body);

    static constexpr char kNotConfiguredMessage[] =
        "Calling service is not configured. Set ZELTO_CALL_API_BASE_URL and ZELTO_CALL_API_TOKEN in your "
        "environment.";
    static constexpr char kTimeoutMessage[] = "The call server took too long to respond.";
    static constexpr char kNetworkMessage[] = "Network error while contacting the call server.";

private:
    [[nodiscard]] QCoro::Task<boost::json::object> send(QByteArray method, QUrl url, std::optional<QByteArray> body);

    std::unique_ptr<CallAuthProvider> m_auth;
    std::unique_ptr<QNetworkAccessManager> m_http;
};

// The customer-experience calls, and the REST signalling both kinds of call use.
class CxCallApi {
public:
    explicit CxCallApi(CallingApiClient& client) : m_client(client) {}

    [[nodiscard]] QCoro::Task<CallEligibility> eligibility();
    [[nodiscard]] QCoro::Task<CallSession> initiate();
    [[nodiscard]] QCoro::Task<CallStatusResult> status(QString callId);
    [[nodiscard]] QCoro::Task<void> end(QString callId);
    // `offer`: the local description, {"sdp", "type"}.
    [[nodiscard]] QCoro::Task<void> postOffer(QString callId, boost::json::object offer);
    // The remote answer ({"sdp", "type"}), or nullopt while the call is not answered (nothing under
    // "answer", "sdp" or "data", or a value that is not an object).
    [[nodiscard]] QCoro::Task<std::optional<boost::json::object>> getAnswer(QString callId);
    // `candidate`: {"candidate", "sdpMid", "sdpMLineIndex"}, sent as JSON text.
    [[nodiscard]] QCoro::Task<void> postCandidate(QString callId, boost::json::object candidate);
    [[nodiscard]] QCoro::Task<CallbackStatus> callbackStatus();

    // The answer's remote description, as getAnswer reads it.
    [[nodiscard]] static std::optional<boost::json::object> answerOf(const boost::json::object& json);

private:
    CallingApiClient& m_client;
};

// The calls to a sales manager by anonymous call code.
class QovaCallApi {
public:
    explicit QovaCallApi(CallingApiClient& client) : m_client(client) {}

    [[nodiscard]] QCoro::Task<CallEligibility> eligibility(QString code);
    [[nodiscard]] QCoro::Task<CallSession> initiate(QString code);
    [[nodiscard]] QCoro::Task<CallStatusResult> status(QString callId);
    [[nodiscard]] QCoro::Task<void> end(QString callId);
    [[nodiscard]] QCoro::Task<void> addCxAgent(QString callId);
    [[nodiscard]] QCoro::Task<MyCode> myCode();

private:
    CallingApiClient& m_client;
};
