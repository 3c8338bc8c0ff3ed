// The REST transport: one HTTP client, the request road through routing, and session recovery.
#include "networks/rest_transport.h"

#include "networks/failure_recorder.h"
#include "networks/multipart_request.h"
#include "networks/request_log.h"
#include "networks/response_handling.h"
#include "networks/session_access.h"
#include "networks/transport_failure.h"
#include "networks/transport_wire.h"
#include "networks/zelto_network_exception.h"
#include "networks/routing/routing_service.h"
#include "networks/routing/routing_urls.h"
#include "utils/cancel_handle.h"
#include "utils/clock.h"
#include "utils/json_write.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringList>

#include <boost/json.hpp>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

const QString kJsonMediaType = QStringLiteral("application/json; charset=utf-8");

std::exception_ptr cancelledFailure() {
    return std::make_exception_ptr(ZeltoNetworkException::fromCode(network_codes::kRequestCancelled,
                                                                   network_utils::usesArabicMessages()));
}

}  // namespace

using namespace transport_wire;

struct RestTransport::Control {
    // The caller's bound covers the whole exchange: no send gets the 30 s of its own.
    bool bounded = false;
    // Each send's own bound, when the caller gave one.
    std::optional<std::chrono::milliseconds> attemptBound;
    bool stopped = false;
    QString timeoutMessage;
    // The send in flight, aborted when the exchange stops.
    QPointer<QNetworkReply> current;
    // Failed before anything else runs, so that the callers hear of the stop first.
    std::weak_ptr<SharedResponse> outcome;
    TimerHandle bound;
    // A shared GET leaves the in-flight map, so that the next identical GET starts afresh.
    std::function<void()> onStop;

    [[nodiscard]] std::exception_ptr timeoutFailure() const {
        if (timeoutMessage.isEmpty()) {
            return std::make_exception_ptr(ZeltoNetworkException::fromCode(
                network_codes::kRequestTimeout, network_utils::usesArabicMessages()));
        }
        return std::make_exception_ptr(
            ZeltoNetworkException(QString(network_codes::kRequestTimeout), timeoutMessage));
    }

    void stop(const std::exception_ptr& why) {
        if (stopped) {
            return;
        }
        stopped = true;
        bound.cancel();
        const QPointer<QNetworkReply> reply = current;
        const std::shared_ptr<SharedResponse> pending = outcome.lock();
        if (const std::function<void()> forget = std::move(onStop)) {
            forget();
        }
        if (pending) {
            pending->fail(why);
        }
        // `this` may be gone by now: only locals from here on. The late answer is dropped.
        if (reply && !reply->isFinished()) {
            reply->abort();
        }
    }
};

void RestTransport::ManagerDeleter::operator()(QNetworkAccessManager* manager) const {
    // Later: a reply of this client may be delivering its finished signal right now.
    manager->deleteLater();
}

RestTransport::RestTransport(ZeltoRoutingService& routing)
    : m_routing(routing),
      m_deadlines(std::make_shared<RequestDeadlines>()) {}

RestTransport::~RestTransport() {
    *m_self = nullptr;
}

QNetworkAccessManager& RestTransport::manager() {
    // Made with the first send, not with the transport: the program wires its transport before its
    // first frame and sends nothing until after it.
    if (!m_manager) {
        m_manager.reset(new QNetworkAccessManager);
    }
    return *m_manager;
}

void RestTransport::setSessionRecovery(SessionRecovery recovery) {
    m_recovery = std::move(recovery);
}

void RestTransport::setAttemptObserver(std::function<void(const SendAttempt&)> observer) {
    m_attemptObserver = std::move(observer);
}

// ---- Headers and addresses -----------------------------------------------------------------------

HeaderMap RestTransport::buildHeaderTokens() const {
    return buildHeaderTokensForLanguage(network_session::current().languageCode());
}

HeaderMap RestTransport::buildHeaderTokensForLanguage(const QString& languageCode) const {
    const SessionAccess& session = network_session::current();
    const QString token = session.isLoggedIn() ? session.token() : QString();
    // The same set (shared, not rebuilt) while the session and the language stay: the wire then puts
    // it on each request without encoding it again.
    if (m_defaultHeaders && m_defaultHeaders->token == token && m_defaultHeaders->languageCode == languageCode) {
        return m_defaultHeaders->headers;
    }
    HeaderMap headers;
    if (!token.isEmpty()) {
        headers.insert(QStringLiteral("authorization"), QLatin1String("Bearer ") + token);
    }
    headers.insert(QStringLiteral("content-type"), kJsonMediaType);
    headers.insert(QStringLiteral("accept"), kJsonMediaType);
    headers.insert(QStringLiteral("language-code"), languageCode);
    headers.insert(QStringLiteral("cache-control"), QStringLiteral("no-cache"));
    m_defaultHeaders = DefaultHeaders{token, languageCode, headers};
    return headers;
}

QUrl RestTransport::buildBaseUrl(const QString& endpoint) const {
    if (endpoint.startsWith(QLatin1String("http"))) {
        return QUrl(endpoint);
    }
    return QUrl(m_routing.activeApiBaseUrl() + endpoint);
}

QString RestTransport::sharingKey(const QString& endpoint, bool recoverSession, const HeaderMap& headers) {
    qsizetype length = endpoint.size() + 20;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        length += it.key().size() + it.value().size() + 2;
    }
    QString key;
    key.reserve(length);
    key += endpoint + QLatin1String("|recoverAuth:") +
           (recoverSession ? QLatin1String("true") : QLatin1String("false"));
    // The bearer entry leads, so that keys of different sessions differ early; the others follow by
    // name in character-code order (QMap's order).
    const auto append = [&key](const QString& name, const QString& value) {
        key += u'|' + name + u':' + value;
    };
    const QString authorization = QStringLiteral("authorization");
    if (const auto bearer = headers.constFind(authorization); bearer != headers.cend()) {
        append(bearer.key(), bearer.value());
    }
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (it.key() != authorization) {
            append(it.key(), it.value());
        }
    }
    return key;
}

std::optional<HeaderMap> RestTransport::headerWithLatestSessionToken(
    const std::optional<HeaderMap>& headers) {
    if (!headers) {
        return std::nullopt;
    }
    HeaderMap copy = *headers;
    const QString token = network_session::current().token();
    if (copy.contains(QStringLiteral("authorization")) && !token.isEmpty()) {
        copy.insert(QStringLiteral("authorization"), QLatin1String("Bearer ") + token);
    }
    return copy;
}

// ---- The request road ----------------------------------------------------------------------------

QCoro::Task<HttpResponse> RestTransport::buildHttpResponse(QString endpoint, RequestOptions options) {
    std::optional<HeaderMap> given;
    if (options.header) {
        given = network_utils::lowerCaseHeaderNames(*options.header);
    }
    const qint64 maxBytes = options.maxResponseBytes;
    const bool controlled =
        options.bound.has_value() || options.attemptBound.has_value() || options.cancel != nullptr;
    if (options.cancel && options.cancel->isCancelled()) {
        std::rethrow_exception(cancelledFailure());
    }
    if (options.method != RequestMethod::Get || options.request) {
        if (controlled) {
            co_return co_await buildControlled(std::move(endpoint), std::move(options), std::move(given));
        }
        co_return co_await buildOnce(endpoint, options.recoverSessionOnUnauthorized, given, options.method,
                                     options.request, false, maxBytes, nullptr, std::nullopt);
    }

    const bool rebuildDefaultHeaders = !given.has_value();
    HeaderMap headers = given ? *given : buildHeaderTokens();
    QString key = sharingKey(endpoint, options.recoverSessionOnUnauthorized, headers);
    if (maxBytes != kDefaultMaxResponseBytes) {
        // A GET allowed a longer answer never shares the exchange of one that is not.
        key += QLatin1String("|maxBytes:") + QString::number(maxBytes);
    }
    if (options.bound) {
        key += QLatin1String("|bound:") + QString::number(options.bound->count());
    }
    if (options.attemptBound) {
        key += QLatin1String("|attempt:") + QString::number(options.attemptBound->count());
    }
    std::shared_ptr<SharedGet> entry = m_inFlightGets->value(key);
    if (!entry) {
        entry = std::make_shared<SharedGet>();
        entry->outcome = std::make_shared<SharedResponse>();
        if (controlled) {
            entry->control = newControl(options, entry->outcome);
            entry->control->onStop = [map = std::weak_ptr<InFlightMap>(m_inFlightGets), key,
                                      stopped = std::weak_ptr<SharedGet>(entry)] {
                const auto entries = map.lock();
                const auto it = entries ? entries->constFind(key) : InFlightMap::const_iterator();
                if (entries && it != entries->cend() && it.value() == stopped.lock()) {
                    entries->erase(it);
                }
            };
        }
        // In the map before the request starts: a request that fails at once must still find its entry.
        m_inFlightGets->insert(key, entry);
        // Settles the entry itself when it ends: nobody awaits the task it returns.
        (void)buildOnce(endpoint, options.recoverSessionOnUnauthorized, std::move(headers), RequestMethod::Get,
                        nullptr, rebuildDefaultHeaders, maxBytes, entry->control,
                        Settlement{entry->outcome, entry, m_inFlightGets, std::move(key)});
    }
    ++entry->waiting;
    if (!options.cancel) {
        // Awaited here, without a task of its own (one frame less a request).
        SharedResponse::Awaiter shared(entry->outcome);
        co_return co_await shared;
    }
    co_return co_await waitCancellable(std::move(entry), std::move(options.cancel));
}

RestTransport::ControlPtr RestTransport::newControl(const RequestOptions& options,
                                                    std::shared_ptr<SharedResponse> outcome) {
    auto control = std::make_shared<Control>();
    control->outcome = outcome;
    control->attemptBound = options.attemptBound;
    control->timeoutMessage = options.timeoutMessage;
    if (options.bound) {
        control->bounded = true;
        control->bound = appClock().singleShot(*options.bound, [weak = std::weak_ptr<Control>(control)] {
            if (const auto live = weak.lock()) {
                live->stop(live->timeoutFailure());
            }
        });
    }
    return control;
}

QCoro::Task<HttpResponse> RestTransport::waitCancellable(std::shared_ptr<SharedGet> entry,
                                                         std::shared_ptr<CancelHandle> cancel) {
    // This caller's own view of the shared answer, which its cancel can end early.
    auto mine = std::make_shared<SharedResponse>();
    SharedResponse::settleFrom(mine, SharedResponse::wait(entry->outcome));
    const CancelHandle::Subscription subscription =
        cancel->subscribe([weakMine = std::weak_ptr<SharedResponse>(mine),
                           weakEntry = std::weak_ptr<SharedGet>(entry)] {
            const auto shared = weakEntry.lock();
            if (const auto waiting = weakMine.lock(); waiting && !waiting->isSettled()) {
                // The last caller to leave takes the exchange down with it.
                if (shared && --shared->waiting == 0 && shared->control) {
                    shared->control->stop(cancelledFailure());
                }
                waiting->fail(cancelledFailure());
            }
        });
    entry.reset();
    co_return co_await SharedResponse::wait(std::move(mine));
}

QCoro::Task<HttpResponse> RestTransport::buildControlled(QString endpoint, RequestOptions options,
                                                         std::optional<HeaderMap> given) {
    auto outcome = std::make_shared<SharedResponse>();
    const ControlPtr control = newControl(options, outcome);
    (void)buildOnce(std::move(endpoint), options.recoverSessionOnUnauthorized, std::move(given), options.method,
                    options.request, false, options.maxResponseBytes, control, Settlement{outcome, nullptr, {}, {}});
    CancelHandle::Subscription subscription;
    if (options.cancel) {
        subscription = options.cancel->subscribe([weak = std::weak_ptr<Control>(control)] {
            if (const auto live = weak.lock()) {
                live->stop(cancelledFailure());
            }
        });
    }
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response.emplace(co_await SharedResponse::wait(outcome));
    } catch (...) {
        failure = std::current_exception();
    }
    control->bound.cancel();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*response);
}

void RestTransport::Settlement::settle(std::optional<HttpResponse> response, const std::exception_ptr& failure) {
    if (entry && entry->control) {
        entry->control->bound.cancel();
    }
    // Only this request's own entry: after a reset the key may name a newer request.
    if (const auto entries = map.lock(); entries && entry) {
        const auto it = entries->constFind(key);
        if (it != entries->cend() && it.value() == entry) {
            entries->erase(it);
        }
    }
    if (failure) {
        outcome->fail(failure);
    } else {
        outcome->resolve(std::move(*response));
    }
}

QCoro::Task<HttpResponse> RestTransport::buildOnce(QString endpoint, bool recoverSession,
                                                   std::optional<HeaderMap> headers, RequestMethod method,
                                                   JsonBody body, bool rebuildDefaultHeaders,
                                                   qint64 maxBytes, ControlPtr control,
                                                   std::optional<Settlement> settlement) {
    std::optional<HttpResponse> result;
    std::exception_ptr failure;
    try {
        // Named: the routing's send action refers to it while this frame awaits.
        const SendParameters send{headers ? *headers : buildHeaderTokens(), method, body, maxBytes, control};
        HttpResponse response = co_await routeOrSend(endpoint, send);
        if (!shouldRecoverSession(response, recoverSession, endpoint)) {
            result.emplace(std::move(response));
        } else {
            co_await reGenerateToken();
            if (method != RequestMethod::Get) {
                // A write is never sent twice: the user reviews the form and submits again.
                throw ZeltoNetworkException::fromCode(network_codes::kSessionRefreshedResubmit,
                                                      network_utils::usesArabicMessages());
            }
            std::optional<HeaderMap> retryHeaders =
                rebuildDefaultHeaders ? std::nullopt : headerWithLatestSessionToken(headers);
            HttpResponse second =
                co_await buildOnce(endpoint, false, std::move(retryHeaders), method, body, rebuildDefaultHeaders,
                                   maxBytes, control, std::nullopt);
            bool endedAgain = false;
            try {
                endedAgain = network_utils::responseRequiresSessionRecovery(second);
            } catch (const network_utils::ResponseDecodingError&) {
                endedAgain = false;
            }
            if (endedAgain) {
                co_await handleSessionExpired();
            }
            result.emplace(std::move(second));
        }
    } catch (...) {
        failure = mapFailure(std::current_exception());
    }
    if (settlement) {
        // Handed on here rather than by a coroutine awaiting this one (one frame less a request).
        settlement->settle(std::move(result), failure);
        co_return HttpResponse{};
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*result);
}

bool RestTransport::shouldRecoverSession(const HttpResponse& response, bool recoverSession,
                                         const QString& endpoint) const {
    if (response.statusCode != 401 || !recoverSession || endpoint.startsWith(QLatin1String("http")) ||
        endpoint == u"login" || !network_session::current().isLoggedIn()) {
        return false;
    }
    try {
        return network_utils::responseRequiresSessionRecovery(response);
    } catch (const network_utils::ResponseDecodingError&) {
        // An unreadable body has no server code.
        return true;
    }
}

QCoro::Task<HttpResponse> RestTransport::routeOrSend(const QString& endpoint, const SendParameters& send) {
    // Not a coroutine itself (one frame less a request): it hands over the task it starts.
    if (endpoint.startsWith(QLatin1String("http"))) {
        return sendOnce(QUrl(endpoint), send.headers, send.method, send.body, false, send.maxBytes, send.control);
    }
    // Not a coroutine: it only starts one. `send` lives in the awaiting frame for as long as the routing
    // runs, so the action holds only two pointers (no allocation of its own).
    ZeltoRoutingService::SendAction<HttpResponse> action = [this, &send](QUrl url, ZeltoRoutingTarget) {
        return sendOnce(std::move(url), send.headers, send.method, send.body, false, send.maxBytes, send.control);
    };
    return m_routing.executeRelativeRequest<HttpResponse>(endpoint, network_utils::methodName(send.method),
                                                          std::move(action),
                                                          [](const HttpResponse& response) { return response.statusCode; });
}

QCoro::Task<HttpResponse> RestTransport::sendOnce(QUrl url, HeaderMap headers, RequestMethod method,
                                                  JsonBody body, bool isResend, qint64 maxBytes,
                                                  ControlPtr control) {
    if (control && control->stopped) {
        throw RequestStoppedError("the request was stopped by its caller");
    }
    checkAddress(url);
    const bool secure = zelto_routing_service::isSecureDestination(url);
    const bool sendsBody = method == RequestMethod::Post || method == RequestMethod::Put;
    if (!secure && sendsBody && body && containsPasswordField(*body)) {
        throw TransportFailure(
            TransportFailure::Kind::InsecureDestination,
            QStringLiteral("Refused to send a password unencrypted to %1").arg(url.host()));
    }

    // A POST or PUT the caller marks as bodiless carries nothing, not even a content type for it.
    const bool bodiless = sendsBody && network_utils::isEmptyBody(body);
    HeaderMap sent;
    QNetworkRequest request =
        requestWithHeaders(url, headers, secure, bodiless, isObserved() ? &sent : nullptr);
    const QString name = network_utils::methodName(method);
    QByteArray payload;
    if (sendsBody && !bodiless) {
        payload = body ? json_write::toBytes(*body) : QByteArrayLiteral("null");
    }
    noteAttempt(name, url, sent, isResend);
    request_log::logRequest(name, url, sent, sendsBody && !bodiless ? body.get() : nullptr);

    QNetworkReply* raw = nullptr;
    switch (method) {
        case RequestMethod::Get:
            raw = manager().get(request);
            break;
        case RequestMethod::Post:
        case RequestMethod::Put: {
            request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
            request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
            auto bodyDevice = std::make_unique<OneShotBody>(payload);
            raw = method == RequestMethod::Post ? manager().post(request, bodyDevice.get())
                                                : manager().put(request, bodyDevice.get());
            bodyDevice.release()->setParent(raw);
            break;
        }
        case RequestMethod::Delete:
            raw = manager().deleteResource(request);
            break;
    }
    {
        QPointer<QNetworkReply> reply(raw);
        const ReplyRelease release(raw);
        // The whole exchange is bounded, not only the idle time between bytes: by the caller's bound when
        // it gave one, else each send by its own bound or 30 s.
        bool timedOut = false;
        std::optional<RequestDeadlines::Guard> bound;
        TimerHandle attemptBound;
        if (control) {
            control->current = raw;
        }
        if (control && control->attemptBound) {
            attemptBound = appClock().singleShot(*control->attemptBound, [reply, &timedOut] {
                if (reply && !reply->isFinished()) {
                    timedOut = true;
                    reply->abort();
                }
            });
        } else if (!control || !control->bounded) {
            bound.emplace(RequestDeadlines::watch(m_deadlines, raw, &timedOut, kRequestTimeout));
        }
        const std::shared_ptr<const BodyIntake> intake =
            takeBody(raw, maxBytes, sendsBody ? BodyStart::fromEventLoop : BodyStart::atOnce);
        ReplyFinished finished(raw);
        co_await finished;
        if (control && control->stopped) {
            throw RequestStoppedError("the request was stopped by its caller");
        }
        if (timedOut && control && control->attemptBound) {
            // An error of this server: a GET moves on to the next one.
            std::rethrow_exception(control->timeoutFailure());
        }
        try {
            co_return finishReply(reply.data(), timedOut, *intake, maxBytes, name, url);
        } catch (const TransportFailure& failure) {
            if (isResend || method != RequestMethod::Get || body ||
                failure.kind() != TransportFailure::Kind::ClosedBeforeHeader) {
                throw;
            }
        }
    }
    // The connection was a stale keep-alive one; a fresh one a moment later usually answers. Qt's HTTP
    // layer may already have re-sent the GET once by itself (the back end then sees it twice for one send
    // here); this wait-and-resend, after the first reply is let go, covers the case where that did not
    // help, and it is the only resend the transport makes. (A frame of its own only then: the usual
    // request is one frame.)
    co_await clock_utils::delay(appClock(), kHalfOpenResendDelay);
    co_return co_await sendOnce(std::move(url), std::move(headers), method, std::move(body), true, maxBytes,
                                std::move(control));
}

QCoro::Task<HttpResponse> RestTransport::sendMultipart(MultipartRequest multipart) {
    checkAddress(multipart.url);
    const bool secure = zelto_routing_service::isSecureDestination(multipart.url);
    if (!secure) {
        for (const auto& field : multipart.fields) {
            if (field.first.toLower().contains(QLatin1String("password"))) {
                throw TransportFailure(
                    TransportFailure::Kind::InsecureDestination,
                    QStringLiteral("Refused to send a password unencrypted to %1").arg(multipart.url.host()));
            }
        }
    }

    if (multipart.cancel && multipart.cancel->isCancelled()) {
        std::rethrow_exception(cancelledFailure());
    }
    QStringList fileNames;
    for (const MultipartFile& file : multipart.files) {
        fileNames.append(file.fileName);
    }
    const QByteArray boundary = newMultipartBoundary();
    auto bodyDevice = std::make_unique<MultipartBody>(multipart, boundary);
    const qint64 total = bodyDevice->totalSize();

    HeaderMap sent;
    QNetworkRequest request =
        requestWithHeaders(multipart.url, multipart.headers, secure, true, isObserved() ? &sent : nullptr);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + boundary));
    request.setHeader(QNetworkRequest::ContentLengthHeader, total);
    // Sent from a body that cannot be rewound, like every write: an upload never goes twice.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    noteAttempt(QStringLiteral("POST"), multipart.url, sent, false);
    request_log::logMultipart(multipart.url, sent, multipart.fields, fileNames);

    QNetworkReply* raw = manager().post(request, bodyDevice.get());
    MultipartBody* body = bodyDevice.release();
    body->setParent(raw);
    const QPointer<MultipartBody> guardedBody(body);
    QPointer<QNetworkReply> reply(raw);
    const ReplyRelease release(raw);
    body->setOnFileChanged([reply] {
        if (reply && !reply->isFinished()) {
            reply->abort();
        }
    });

    // Bounds: 30 s without progress until the answer's head (a slow line that keeps sending is not
    // stuck), and kUploadLimit for the whole exchange.
    struct Watch {
        bool stalled = false;
        bool cancelled = false;
        qint64 reported = -1;
        std::chrono::milliseconds lastProgress{};
        TimerHandle stall;
        TimerHandle limit;
        TimerHandle answer;
        bool answerArmed = false;
    };
    const auto watch = std::make_shared<Watch>();
    Clock& clock = appClock();
    watch->lastProgress = clock.monotonic();
    const auto abortReply = [reply] {
        if (reply && !reply->isFinished()) {
            reply->abort();
        }
    };
    const std::weak_ptr<Watch> weakWatch = watch;
    // Re-armed for what is left since the last progress, so that progress costs no timer of its own.
    struct StallCheck {
        static void arm(const std::weak_ptr<Watch>& weak, QPointer<QNetworkReply> target) {
            const auto live = weak.lock();
            if (!live) {
                return;
            }
            Clock& now = appClock();
            const auto due = live->lastProgress + kUploadStallTimeout - now.monotonic();
            live->stall = now.singleShot(due, [weak, target] {
                const auto current = weak.lock();
                if (!current) {
                    return;
                }
                if (appClock().monotonic() - current->lastProgress >= kUploadStallTimeout) {
                    if (target && !target->isFinished()) {
                        current->stalled = true;
                        target->abort();
                    }
                    return;
                }
                arm(weak, target);
            });
        }
    };
    StallCheck::arm(weakWatch, reply);
    watch->limit = clock.singleShot(kUploadLimit, [weakWatch, abortReply] {
        if (const auto live = weakWatch.lock()) {
            live->stalled = true;
            abortReply();
        }
    });
    const auto progress = multipart.progress;
    QObject::connect(raw, &QNetworkReply::uploadProgress, raw, [weakWatch, progress, total](qint64 done, qint64) {
        const auto live = weakWatch.lock();
        if (!live || done <= live->reported) {
            return;
        }
        live->reported = std::min(done, total);
        live->lastProgress = appClock().monotonic();
        if (progress) {
            progress(live->reported, total);
        }
    });
    const std::optional<std::chrono::milliseconds> answerBound = multipart.answerBound;
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [weakWatch, answerBound, abortReply] {
        const auto live = weakWatch.lock();
        if (!live) {
            return;
        }
        live->stall.cancel();
        if (answerBound && !live->answerArmed) {
            live->answerArmed = true;
            live->answer = appClock().singleShot(*answerBound, [weakWatch, abortReply] {
                if (const auto current = weakWatch.lock()) {
                    current->stalled = true;
                    abortReply();
                }
            });
        }
    });
    CancelHandle::Subscription subscription;
    if (multipart.cancel) {
        subscription = multipart.cancel->subscribe([weakWatch, abortReply] {
            if (const auto live = weakWatch.lock()) {
                live->cancelled = true;
                abortReply();
            }
        });
    }
    const std::shared_ptr<const BodyIntake> intake =
        takeBody(raw, kDefaultMaxResponseBytes, BodyStart::fromEventLoop);
    ReplyFinished finished(raw);
    co_await finished;
    watch->stall.cancel();
    watch->limit.cancel();
    watch->answer.cancel();
    subscription.reset();
    if (watch->cancelled) {
        std::rethrow_exception(cancelledFailure());
    }
    if (guardedBody && guardedBody->fileChanged()) {
        throw TransportFailure(TransportFailure::Kind::Interrupted,
                               QStringLiteral("A file changed or went away while it was uploaded"));
    }
    HttpResponse response = finishReply(reply.data(), watch->stalled, *intake, kDefaultMaxResponseBytes,
                                        QStringLiteral("POST"), multipart.url);
    if (progress && watch->reported < total) {
        progress(total, total);
    }
    co_return response;
}

bool RestTransport::isObserved() const {
    return m_attemptObserver || request_log::isActive();
}

void RestTransport::noteAttempt(const QString& method, const QUrl& url, const HeaderMap& headers,
                                bool isResend) const {
    if (m_attemptObserver) {
        m_attemptObserver(SendAttempt{method, url, headers, isResend});
    }
}

// ---- Session recovery ----------------------------------------------------------------------------

QCoro::Task<void> RestTransport::reGenerateToken() {
    // Named first: no temporary with a destructor inside a co_await expression.
    const std::function<QCoro::Task<bool>()> renew = [this] { return renewOnce(); };
    co_await m_tokenRefreshFlight.run(renew);
}

QCoro::Task<bool> RestTransport::renewOnce() {
    std::exception_ptr failure;
    try {
        if (!m_recovery.renewSession) {
            throw SessionEndedError(
                network_messages::pleaseLoginAgain(network_session::currentLanguageIsArabic()));
        }
        co_await m_recovery.renewSession();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    co_await handleSessionExpired();
    std::rethrow_exception(failure);
}

QCoro::Task<void> RestTransport::handleSessionExpired() {
    SessionAccess& session = network_session::current();
    if ((session.isLoggedIn() || !session.token().isEmpty()) && m_recovery.signOutLocally) {
        try {
            co_await m_recovery.signOutLocally();
        } catch (...) {
            // The dialog must appear even when the local sign-out failed.
        }
    }
    network_session::current().clearBusyFlag();
    showSessionExpiredDialog();
}

void RestTransport::showSessionExpiredDialog() {
    if (m_sessionExpiredDialogShown || !m_recovery.showSessionExpired) {
        return;
    }
    m_sessionExpiredDialogShown = true;
    m_recovery.showSessionExpired([self = std::weak_ptr<RestTransport*>(m_self)] {
        if (const auto alive = self.lock(); alive && *alive != nullptr) {
            (*alive)->m_sessionExpiredDialogShown = false;
        }
    });
}

// ---- Failures ------------------------------------------------------------------------------------

std::exception_ptr RestTransport::mapFailure(const std::exception_ptr& failure) {
    const auto mapped = [&failure](QLatin1String code) {
        network_failures::record(failure);
        return std::make_exception_ptr(
            ZeltoNetworkException::fromCode(code, network_utils::usesArabicMessages()));
    };
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException&) {
        return failure;
    } catch (const SessionEndedError&) {
        return failure;
    } catch (const RequestStoppedError&) {
        // Its callers already heard why it stopped; nothing to record.
        return failure;
    } catch (const TransportFailure& transport) {
        switch (transport.kind()) {
            case TransportFailure::Kind::Timeout:
                return mapped(network_codes::kRequestTimeout);
            case TransportFailure::Kind::Tls:
            case TransportFailure::Kind::InsecureDestination:
                return mapped(network_codes::kSecureConnectionFailed);
            case TransportFailure::Kind::Socket:
                return mapped(network_codes::kOffline);
            case TransportFailure::Kind::InvalidAddress:
                return mapped(network_codes::kNetworkUnavailable);
            case TransportFailure::Kind::ClosedBeforeHeader:
            case TransportFailure::Kind::Interrupted:
                return mapped(network_codes::kConnectionInterrupted);
            case TransportFailure::Kind::ResponseTooLarge:
                return mapped(network_codes::kResponseTooLarge);
        }
        return mapped(network_codes::kConnectionInterrupted);
    } catch (const std::logic_error&) {
        // Programming errors and routing state errors are faults to fix, not network conditions.
        return failure;
    } catch (const std::exception&) {
        return mapped(network_codes::kNetworkUnavailable);
    } catch (...) {
        return failure;
    }
}

bool RestTransport::awaitsAnswerTo(QByteArrayView target) const {
    if (!m_manager) {
        return false;
    }
    static constexpr QUrl::FormattingOptions kAsSent =
        QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment | QUrl::FullyEncoded;
    const QList<QNetworkReply*> replies = m_manager->findChildren<QNetworkReply*>();
    return std::any_of(replies.cbegin(), replies.cend(), [target](const QNetworkReply* reply) {
        return !reply->isFinished() && reply->url().toEncoded(kAsSent) == target;
    });
}

void RestTransport::resetAfterBackground() {
    // Callers already waiting keep their pending answers; the next identical GET starts afresh.
    m_inFlightGets = std::make_shared<InFlightMap>();
    // The next send makes a new client.
    std::unique_ptr<QNetworkAccessManager, ManagerDeleter> previous = std::move(m_manager);
    if (!previous) {
        return;
    }
    QList<QPointer<QNetworkReply>> running;
    for (QNetworkReply* reply : previous->findChildren<QNetworkReply*>()) {
        running.append(reply);
    }
    // Connections kept across a long absence are likely dead: what still runs on them ends now.
    for (const QPointer<QNetworkReply>& reply : running) {
        if (reply && !reply->isFinished()) {
            reply->abort();
        }
    }
}
