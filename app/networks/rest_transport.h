// The one REST transport to the main back end: headers, shared GETs, routing, time-outs, resend, renewal.
#pragma once

#include "networks/http_types.h"
#include "networks/single_flight.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class CancelHandle;
class QNetworkAccessManager;
class RequestDeadlines;
class ZeltoRoutingService;
struct MultipartRequest;

// The default cap of an answer body: 8 MiB.
inline constexpr qint64 kDefaultMaxResponseBytes = 8LL * 1024 * 1024;

// The named arguments of buildHttpResponse.
struct RequestOptions {
    // None: the default headers are built (and rebuilt with the new token after a renewal).
    std::optional<HeaderMap> header;
    RequestMethod method = RequestMethod::Get;
    // Off for requests that must never start a renewal (usage tracking, the public developer directory).
    bool recoverSessionOnUnauthorized = true;
    // The JSON body. A GET never sends one; giving one only keeps the GET from being shared or resent.
    JsonBody request;
    // The longest answer body taken, in bytes; a longer one (by its Content-Length or by what arrives)
    // is aborted and fails with "response_too_large". Raise it only where a feature needs more (a
    // catalogue).
    qint64 maxResponseBytes = kDefaultMaxResponseBytes;
    // The caller's bound of the whole exchange (resend, failover and renewal inside it), in place of the
    // 30 s each send gets otherwise. Past it the request fails with "request_timeout" and
    // `timeoutMessage` (the code's own text when empty). GETs share an exchange only with the same bound.
    std::optional<std::chrono::milliseconds> bound;
    // Each send's own bound (one back-end server's attempt), in place of the 30 s: past it that send
    // fails as timed out and a GET moves on to the next server, which gets the full bound again. The
    // last server's time-out fails the request with "request_timeout" and `timeoutMessage`.
    std::optional<std::chrono::milliseconds> attemptBound;
    QString timeoutMessage;
    // Cancelling fails the request at once with "request_cancelled" and aborts its exchange; a shared
    // GET's exchange is aborted only once every caller waiting for it has cancelled. A cancel after the
    // answer changes nothing.
    std::shared_ptr<CancelHandle> cancel;
};

// What the session functions lend the transport for an ended session. Every member may be empty.
// The functions return a task; write them as plain functions or non-capturing lambdas that call a
// coroutine function, never as capturing lambda coroutines.
struct SessionRecovery {
    // Signs in again silently with the remembered credentials and stores the new token. Throws when it
    // cannot: SessionEndedError("Please Login Again") when nothing is remembered, else the sign-in's own
    // failure. Not installed: every renewal fails as if nothing were remembered.
    std::function<QCoro::Task<void>()> renewSession;
    // The local sign-out; its failure is ignored.
    std::function<QCoro::Task<void>()> signOutLocally;
    // Shows the "Session expired" dialog, or the "Please Login Again" toast when no dialog can be shown,
    // and calls `closed` once it is gone (at once when nothing stays on screen).
    std::function<void(std::function<void()> closed)> showSessionExpired;
};

// Everything runs on the UI thread that created the transport. A request that is still running when
// the transport is reset fails as interrupted; its late completion touches nothing of the new state.
class RestTransport {
public:
    static constexpr std::chrono::milliseconds kRequestTimeout{30'000};
    static constexpr std::chrono::milliseconds kHalfOpenResendDelay{200};
    // An upload fails after this long without a byte going out (until the answer's head)…
    static constexpr std::chrono::milliseconds kUploadStallTimeout{30'000};
    // …and after this long in all, however it progresses.
    static constexpr std::chrono::milliseconds kUploadLimit{600'000};

    // One network send, as seen by tests and diagnostics.
    struct SendAttempt {
        QString method;
        QUrl url;
        // The headers as they went out (no bearer token to an unencrypted destination).
        HeaderMap headers;
        // The second send of a GET whose connection closed before the response header.
        bool isResend = false;
    };

    // `routing` must outlive the transport.
    explicit RestTransport(ZeltoRoutingService& routing);
    ~RestTransport();
    RestTransport(const RestTransport&) = delete;
    RestTransport& operator=(const RestTransport&) = delete;

    // Sends `endpoint` (relative to the API base, routed with failover; or an absolute URL, sent as it
    // is) and returns the answer whatever its status. Identical body-less GETs in flight share one
    // exchange. Fails with ZeltoNetworkException for transport failures and for a write after a
    // renewal ("session_refreshed_resubmit"); programming errors and SessionEndedError pass unchanged.
    [[nodiscard]] QCoro::Task<HttpResponse> buildHttpResponse(QString endpoint, RequestOptions options = {});

    // Bearer token (signed in with a token), JSON content type and accept, language code, no caching.
    [[nodiscard]] HeaderMap buildHeaderTokens() const;
    [[nodiscard]] HeaderMap buildHeaderTokensForLanguage(const QString& languageCode) const;
    // An endpoint starting with "http" as it is, any other on the active API base; no failover.
    [[nodiscard]] QUrl buildBaseUrl(const QString& endpoint) const;
    // Renews the session; concurrent callers share one renewal.
    [[nodiscard]] QCoro::Task<void> reGenerateToken();
    // Forgets every shared GET, aborts what is in flight and drops the HTTP client (the next send makes
    // a new one).
    void resetAfterBackground();

    // One multipart POST through the same client, its files streamed from disk: it fails as timed out
    // after kUploadStallTimeout without progress before the answer's head, or after kUploadLimit in all;
    // the answer is capped at kDefaultMaxResponseBytes. Reports progress and honours the request's
    // cancel handle ("request_cancelled"). No routing failover, sharing, resend or renewal. Throws
    // TransportFailure (Interrupted for a file that vanished or changed size while it was sent).
    [[nodiscard]] QCoro::Task<HttpResponse> sendMultipart(MultipartRequest request);

    void setSessionRecovery(SessionRecovery recovery);
    void setAttemptObserver(std::function<void(const SendAttempt&)> observer);

    [[nodiscard]] ZeltoRoutingService& routing() const { return m_routing; }
    [[nodiscard]] qsizetype sharedGetsInFlight() const { return m_inFlightGets->size(); }
    [[nodiscard]] bool sessionExpiredDialogShown() const { return m_sessionExpiredDialogShown; }
    [[nodiscard]] bool renewalInFlight() const { return m_tokenRefreshFlight.isInFlight(); }
    // Whether an answer to a request for `target` (its path and query as sent: "/api/x?y=1") is still to
    // be taken in: its reply has not finished.
    [[nodiscard]] bool awaitsAnswerTo(QByteArrayView target) const;

    // The sharing key of a body-less GET: endpoint, "|recoverAuth:true|", the bearer entry when there is
    // one, then the other header entries sorted by name.
    [[nodiscard]] static QString sharingKey(const QString& endpoint, bool recoverSession,
                                            const HeaderMap& headers);

    // What stops one exchange early: the caller's bound or cancel. Defined in the .cpp.
    struct Control;

private:
    using SharedResponse = SharedOutcome<HttpResponse>;
    // One shared GET in flight: its outcome, how many callers still wait for it, and its control when
    // it has a bound or its first caller can cancel.
    struct SharedGet {
        std::shared_ptr<SharedResponse> outcome;
        std::shared_ptr<Control> control;
        int waiting = 0;
    };
    using InFlightMap = QHash<QString, std::shared_ptr<SharedGet>>;
    using ControlPtr = std::shared_ptr<Control>;
    struct ManagerDeleter {
        void operator()(QNetworkAccessManager* manager) const;
    };

    [[nodiscard]] QNetworkAccessManager& manager();
    // Where the outcome of a request goes when nobody awaits its task: a shared outcome, and the shared
    // GET's in-flight entry (when there is one), which leaves the map first.
    struct Settlement {
        std::shared_ptr<SharedResponse> outcome;
        std::shared_ptr<SharedGet> entry;
        std::weak_ptr<InFlightMap> map;
        QString key;

        void settle(std::optional<HttpResponse> response, const std::exception_ptr& failure);
    };
    // With a settlement the outcome goes there and the task returned gives an empty answer.
    QCoro::Task<HttpResponse> buildOnce(QString endpoint, bool recoverSession,
                                        std::optional<HeaderMap> headers, RequestMethod method, JsonBody body,
                                        bool rebuildDefaultHeaders, qint64 maxBytes, ControlPtr control,
                                        std::optional<Settlement> settlement);
    // What each send of one request carries.
    struct SendParameters {
        HeaderMap headers;
        RequestMethod method;
        JsonBody body;
        qint64 maxBytes;
        ControlPtr control;
    };
    // `send` must outlive the task returned.
    QCoro::Task<HttpResponse> routeOrSend(const QString& endpoint, const SendParameters& send);
    // Sends once; a GET whose connection closed before any answer is sent once more, a moment later.
    QCoro::Task<HttpResponse> sendOnce(QUrl url, HeaderMap headers, RequestMethod method, JsonBody body,
                                       bool isResend, qint64 maxBytes, ControlPtr control);
    QCoro::Task<HttpResponse> buildControlled(QString endpoint, RequestOptions options,
                                              std::optional<HeaderMap> given);
    static QCoro::Task<HttpResponse> waitCancellable(std::shared_ptr<SharedGet> entry,
                                                     std::shared_ptr<CancelHandle> cancel);
    [[nodiscard]] static ControlPtr newControl(const RequestOptions& options,
                                              std::shared_ptr<SharedResponse> outcome);
    QCoro::Task<bool> renewOnce();
    QCoro::Task<void> handleSessionExpired();
    void showSessionExpiredDialog();
    [[nodiscard]] bool shouldRecoverSession(const HttpResponse& response, bool recoverSession,
                                            const QString& endpoint) const;
    [[nodiscard]] static std::optional<HeaderMap> headerWithLatestSessionToken(
        const std::optional<HeaderMap>& headers);
    [[nodiscard]] static std::exception_ptr mapFailure(const std::exception_ptr& failure);
    [[nodiscard]] bool isObserved() const;
    void noteAttempt(const QString& method, const QUrl& url, const HeaderMap& headers, bool isResend) const;

    ZeltoRoutingService& m_routing;
    // Made with the first send (and again after a reset).
    std::unique_ptr<QNetworkAccessManager, ManagerDeleter> m_manager;
    std::shared_ptr<RequestDeadlines> m_deadlines;
    std::shared_ptr<InFlightMap> m_inFlightGets = std::make_shared<InFlightMap>();
    // Carries true: a task's value cannot be std::monostate.
    ZeltoSingleFlight<bool> m_tokenRefreshFlight;
    bool m_sessionExpiredDialogShown = false;
    SessionRecovery m_recovery;
    std::function<void(const SendAttempt&)> m_attemptObserver;
    // Guards the dialog's closing callback against a transport that is gone.
    std::shared_ptr<RestTransport*> m_self = std::make_shared<RestTransport*>(this);
    // The default headers last built, and the session token and language they were built for.
    struct DefaultHeaders {
        QString token;
        QString languageCode;
        HeaderMap headers;
    };
    mutable std::optional<DefaultHeaders> m_defaultHeaders;
};
