// The REST client of the third-generation map.
#include "networks/maps_v3/maps_v3_api.h"

#include "models/maps_v3/maps_v3_models.h"
#include "networks/configs.h"
#include "networks/single_flight.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/maps_media.h"
#include "utils/worker_task.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>
#include <set>

// Fetches the map's project catalogue and the data of single projects over HTTP, decodes the JSON
// and turns failed exchanges and bad answers into MapsV3ApiException. A catalogue fetch registers
// its partial callback, joins or starts the client's one running scan and waits for the shared
// outcome; the scan asks the main back end first and the public service when the failure allows
// it. The other calls go through getObject to getBody, which holds the retry loop. The state sits
// behind a shared pointer that the coroutines copy, so a running request does not need the
// MapsV3Api object to live on.
Q_LOGGING_CATEGORY(lcMapsV3Api, "zelto.maps.v3.catalogue")

namespace msg = maps_v3_messages;

namespace {

MapsV3ApiException failure(const char* message, std::optional<int> status = std::nullopt, bool retryable = false) {
    return MapsV3ApiException(QString::fromUtf8(message), status, retryable);
}

// The exception a failed request ends in: 404 and 400 by name, everything else "unavailable".
MapsV3ApiException requestFailure(std::optional<int> status) {
    // An empty optional equals no number, so a request that got no answer passes both named cases
    // and ends as unavailable and retryable.
    if (status == 404) {
        return failure(msg::kNotFound, status);
    }
    if (status == 400) {
        return failure(msg::kBadRequest, status);
    }
    // The mark covers no answer, 408, 429 and 503. A 500 or 502 may be tried again inside getBody,
    // yet the exception that finally leaves it has retryable false.
    const bool retryable = !status || *status == 408 || *status == 429 || *status == 503;
    return failure(msg::kUnavailable, status, retryable);
}

// Decides whether getBody may try again. It is wider than the retryable mark, since every status
// from 500 up counts; a 404 or 400 ends the request at the first answer.
bool isTransient(std::optional<int> status) {
    return !status || *status == 408 || *status == 429 || *status >= 500;
}

// Puts exactly one slash between base and path when at most one stands on each side: "v3/" with
// "/projects" and "v3" with "projects" both give "v3/projects".
QUrl joinUrl(const QString& base, const QString& path, const QUrlQuery& query) {
    QString address = base;
    if (address.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/'))) {
        address.chop(1);
    } else if (!address.endsWith(QLatin1Char('/')) && !path.startsWith(QLatin1Char('/'))) {
        address += QLatin1Char('/');
    }
    QUrl url(address + path);
    if (!query.isEmpty()) {
        url.setQuery(query);
    }
    return url;
}

boost::json::object decodeObject(const QByteArray& body) {
    boost::json::value value = maps_v3_api::decodeBody(body);
    // Callers count on an object at the top, so a well-formed array or number fails with the same
    // message as broken text.
    if (!value.is_object()) {
        throw failure(msg::kMalformed);
    }
    return std::move(value.get_object());
}

}  // namespace

namespace maps_v3_api {

boost::json::value decodeBody(const QByteArray& body) {
    try {
        return json_read::parse(body);
    } catch (const json_read::JsonReadError&) {
        throw failure(msg::kMalformed);
    }
}

// A lookup on a wrong shape yields a null pointer, so a missing page, a page that is no object and
// a missing total all end as none, not as an error. A total sent as text, such as "250", is none
// too.
std::optional<qint64> pageTotal(const boost::json::value* page) {
    const boost::json::object* meta = page != nullptr ? page->if_object() : nullptr;
    const boost::json::value* total = meta != nullptr ? meta->if_contains("total") : nullptr;
    if (total == nullptr) {
        return std::nullopt;
    }
    if (total->is_int64()) {
        return total->get_int64();
    }
    if (total->is_uint64()) {
        return static_cast<qint64>(total->get_uint64());
    }
    // A total of 250.9 gives 250. A value that is not finite has no integer form and gives none.
    if (total->is_double() && std::isfinite(total->get_double())) {
        return json_read::JsonNumber(total->get_double()).toInt64();  // held to the 64-bit range
    }
    return std::nullopt;
}

}  // namespace maps_v3_api

QString MapsV3ApiException::toString() const {
    return QStringLiteral("MapsV3ApiException(%1, %2)")
        .arg(m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null"), m_message);
}

namespace maps_v3_api {

MapsV3ApiPage parseProjectPage(const boost::json::value& answer) {
    const boost::json::object* object = answer.if_object();
    const boost::json::value* items = object != nullptr ? object->if_contains("items") : nullptr;
    // When the answer is no object, items is null as well, so this one test covers both cases and
    // object can be used unchecked further down.
    if (items == nullptr || !items->is_array()) {
        throw failure(msg::kPageMissingItems);
    }
    MapsV3Projects records;
    std::size_t dropped = 0;
    QString firstReason;
    for (const boost::json::value& element : items->get_array()) {
        // An element that is no object is passed over uncounted, so the log line below speaks of
        // refused records alone.
        if (!element.is_object()) {
            continue;
        }
        try {
            // A record that fromJson refuses costs only itself and the rest of the page is kept;
            // an exception of another type ends the whole page.
            records.push_back(MapsV3Project::fromJson(element.get_object()));
        } catch (const MapsV3FormatError& refused) {
            // The test reads dropped before it is raised, so the text is taken at the first
            // refusal only. Three refusals log the count 3 and the first reason.
            firstReason = dropped++ == 0 ? QString::fromUtf8(refused.what()) : firstReason;
        }
    }
    if (dropped > 0) {
        qCInfo(lcMapsV3Api).noquote()
            << "left out" << dropped << "projects of a page, the first:" << firstReason;
    }
    MapsV3ApiPage page;
    page.items = makeProjectList(std::move(records));
    // The announced total does not follow the records kept: a page of 100 with two refused holds
    // 98 and may still announce 250.
    page.total = pageTotal(object->if_contains("page"));
    return page;
}

}  // namespace maps_v3_api

// What one client shares between its calls. Coroutines hold it by shared pointer, so it lives
// until the last running one ends, even after the client is gone.
struct MapsV3Api::State {
    std::shared_ptr<MapsV3Http> http;
    QString publicBase;
    std::function<QString()> catalogueBaseOf;
    // Filled at the first catalogue request and kept from then on, so a later change in what
    // catalogueBaseOf returns has no effect on this client.
    std::optional<QString> catalogueBase;
    // Set while a scan runs: fetchCatalog stores it before it starts runScan, and runScan clears
    // it before it settles the outcome. Null tells the next fetchCatalog to start a new scan.
    std::shared_ptr<SharedOutcome<MapsV3ProjectList>> catalogueRequest;
    std::shared_ptr<MapsV3PartialListeners> partialListeners = std::make_shared<MapsV3PartialListeners>();
    // Turns true once a full catalogue has been parsed and is not set back, so later scans skip
    // the seed page whether or not they succeed.
    bool catalogueLoaded = false;

    const QString& baseOf(Client client) {
        if (client == Client::Public) {
            return publicBase;
        }
        if (!catalogueBase) {
            catalogueBase = catalogueBaseOf();
        }
        return *catalogueBase;
    }

    void publishCatalog(const MapsV3ProjectList& projects, std::optional<qint64> total) const {
        partialListeners->publish(projects, total);
    }
};

namespace {

using State = MapsV3Api::State;

// One GET (with its retries) returning the body of a 2xx answer.
QCoro::Task<QByteArray> getBody(std::shared_ptr<State> state, QString path, QUrlQuery query, MapsV3Api::Client client,
                                int attempts, std::shared_ptr<MapsV3CancelToken> cancel, qint64 maxBytes) {
    MapsV3HttpRequest request;
    request.url = joinUrl(state->baseOf(client), path, query);
    // With 5 s to connect, a main back end that cannot be reached leaves the scan about 30 of its
    // 35 s for the public service.
    request.connectTimeout = client == MapsV3Api::Client::Public ? std::chrono::milliseconds(10'000)
                                                                 : std::chrono::milliseconds(5'000);
    request.receiveTimeout = std::chrono::milliseconds(30'000);
    request.maxBytes = maxBytes;
    request.cancel = cancel;
    for (int attempt = 0;; ++attempt) {
        std::optional<int> status;
        try {
            // The request is handed over as a copyable value and not moved, because a later
            // attempt sends it again.
            MapsV3HttpAnswer answer = co_await state->http->get(request);
            if (answer.status >= 200 && answer.status <= 299) {
                co_return std::move(answer.body);
            }
            status = answer.status;
        } catch (const MapsV3HttpFailure&) {
            // No answer arrived, so there is no status to keep; isTransient counts that as worth
            // another try.
            status.reset();
        }
        // attempt counts from 0. With three attempts the waits are 200 ms and 400 ms and the third
        // transient failure is thrown; with one attempt the first failure is thrown without a
        // wait.
        if (isTransient(status) && attempt + 1 < attempts) {
            co_await clock_utils::delay(MapsV3Api::kFirstBackoff * (1 << attempt));
            // The delay is not given the token, so a cancellation during the wait is noticed here,
            // before another request goes out.
            if (cancel && cancel->isCancelled()) {
                throw MapsV3HttpCancelled(cancel->reason(), path);
            }
            continue;
        }
        throw requestFailure(status);
    }
}

QCoro::Task<boost::json::object> getObject(std::shared_ptr<State> state, QString path, QUrlQuery query,
                                           MapsV3Api::Client client, int attempts,
                                           std::shared_ptr<MapsV3CancelToken> cancel) {
    const QByteArray body = co_await getBody(std::move(state), std::move(path), std::move(query), client, attempts,
                                             std::move(cancel), MapsV3Api::kMaxBytes);
    co_return decodeObject(body);
}

// One GET of the scan; a failure the public service may answer moves it there (one attempt each).
QCoro::Task<QByteArray> getWithFallback(std::shared_ptr<State> state, QString path, QUrlQuery mainQuery,
                                        QUrlQuery fallbackQuery, std::shared_ptr<MapsV3CancelToken> token,
                                        qint64 maxBytes) {
    // C++ allows no co_await inside a catch block, so the handler only notes that the public
    // service may be asked, and the second request follows after it. Only a failed exchange leads
    // there: getBody returns undecoded bytes, so a 2xx answer that later proves malformed causes
    // no second request.
    bool fallback = false;
    try {
        co_return co_await getBody(state, path, mainQuery, MapsV3Api::Client::Catalogue, 1, token, maxBytes);
    } catch (const MapsV3ApiException& error) {
        if (!MapsV3Api::canUsePublicFallback(error)) {
            throw;
        }
        fallback = true;
    }
    Q_ASSERT(fallback);
    co_return co_await getBody(state, path, fallbackQuery, MapsV3Api::Client::Public, 1, token, maxBytes);
}

// Shared by the scan, its watchdog and the seed request. Each holds its own reference, since the
// seed may still be running when the scan's frame is gone.
struct ScanFlags {
    bool finished = false;
    bool timedOut = false;
};

QCoro::Task<void> fetchMarkerSeed(std::shared_ptr<State> state, std::shared_ptr<ScanFlags> flags,
                          std::shared_ptr<MapsV3CancelToken> token) {
    try {
        // Only the main back end is given the view parameter; the public service gets the limit
        // alone.
        QUrlQuery mainQuery;
        mainQuery.addQueryItem(QStringLiteral("view"), QStringLiteral("markers"));
        mainQuery.addQueryItem(QStringLiteral("limit"), QString::number(MapsV3Api::kSeedLimit));
        QUrlQuery fallbackQuery;
        fallbackQuery.addQueryItem(QStringLiteral("limit"), QString::number(MapsV3Api::kSeedLimit));
        QByteArray body = co_await getWithFallback(state, QStringLiteral("/projects"), mainQuery, fallbackQuery, token,
                                                   MapsV3Api::kMaxBytes);
        // The body is moved into the job, so the worker owns the bytes it decodes, and the shared
        // state is touched only after the result is back.
        const MapsV3ApiPage page = co_await worker_task::run(
            [body = std::move(body)] { return maps_v3_api::parseProjectPage(maps_v3_api::decodeBody(body)); });
        // The scan may have ended while this page was travelling or being decoded. Without the
        // check a list of at most 100 could be delivered after the full catalogue.
        if (!flags->finished) {
            state->publishCatalog(page.items, page.total);
        }
    } catch (...) {
        // The seed is only a head start: its failures are dropped.
    }
}

QCoro::Task<MapsV3ProjectList> fetchMarkerCatalog(std::shared_ptr<State> state) {
    const auto flags = std::make_shared<ScanFlags>();
    // This token belongs to the scan alone, so one caller's cancellation cannot stop the requests
    // that other callers are waiting for.
    const auto token = MapsV3CancelToken::create();
    // One deadline spans the main request and the fallback together. The flag is set before the
    // token is cancelled, because the cancellation may resume the code below that reads it.
    TimerHandle watchdog = appClock().singleShot(MapsV3Api::kCatalogueWatchdog, [flags, token] {
        flags->timedOut = true;
        token->cancel(QString::fromUtf8(msg::kDeadline));
    });
    // A client that has already had the full catalogue needs no head start. The returned task is
    // not kept: a QCoro task starts at the call and runs on without its handle.
    if (!state->catalogueLoaded) {
        // Runs beside the catalogue; the scan's end cancels it.
        fetchMarkerSeed(state, flags, token);
    }
    std::exception_ptr error;
    MapsV3ProjectList projects;
    try {
        QUrlQuery mainQuery;
        mainQuery.addQueryItem(QStringLiteral("view"), QStringLiteral("markers"));
        QByteArray body = co_await getWithFallback(state, QStringLiteral("/map-catalogue"), mainQuery, QUrlQuery(),
                                                   token, MapsV3Api::kCatalogueMaxBytes);
        projects = co_await worker_task::run(
            [body = std::move(body)] { return maps_v3_api::parseMarkerCatalog(body); });
        // Set before publishing, so a callback that asks catalogueLoaded already sees true. The
        // full list also goes out as a partial delivery, with its own size as the total.
        state->catalogueLoaded = true;
        state->publishCatalog(projects, static_cast<qint64>(projects->size()));
    } catch (const MapsV3HttpCancelled&) {
        // A cancellation that the watchdog caused becomes a retryable "unavailable" error; any
        // other cancellation is passed on as it is.
        error = flags->timedOut ? std::make_exception_ptr(failure(msg::kUnavailable, std::nullopt, true))
                                : std::current_exception();
    } catch (const MapsV3HttpFailure&) {
        error = flags->timedOut ? std::make_exception_ptr(failure(msg::kUnavailable, std::nullopt, true))
                                : std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    // finished comes before the token's cancellation, so a seed request resumed by it publishes
    // nothing. The failure path needs these steps too, which is why the exception was stored above
    // and is thrown only after them.
    flags->finished = true;
    watchdog.cancel();
    token->cancel(QString::fromUtf8(msg::kScanFinished));
    if (error) {
        std::rethrow_exception(error);
    }
    co_return projects;
}

QCoro::Task<void> runScan(std::shared_ptr<State> state, std::shared_ptr<SharedOutcome<MapsV3ProjectList>> outcome) {
    std::optional<MapsV3ProjectList> projects;
    std::exception_ptr error;
    try {
        projects = co_await fetchMarkerCatalog(state);
    } catch (...) {
        error = std::current_exception();
    }
    // Cleared before the outcome is settled, so a caller that fetches again as soon as it is
    // resumed starts a new scan and does not join the finished one. The comparison lets a scan
    // remove only its own entry.
    if (state->catalogueRequest == outcome) {
        state->catalogueRequest.reset();
    }
    if (error) {
        outcome->fail(error);
    } else {
        outcome->resolve(*projects);
    }
}

}  // namespace

MapsV3Api::MapsV3Api(std::shared_ptr<MapsV3Http> http, QString publicBase, std::function<QString()> catalogueBase)
    : m_state(std::make_shared<State>()) {
    // Empty arguments select the defaults. The catalogue default is a function as well, so its
    // address is built at the first catalogue request and not during construction.
    m_state->http = http ? std::move(http) : MapsV3Http::network();
    m_state->publicBase = publicBase.isEmpty()
                              ? maps_media::originFor(maps_media::publicMapsHost()) + QStringLiteral("/api/maps/v2")
                              : std::move(publicBase);
    m_state->catalogueBaseOf = catalogueBase ? std::move(catalogueBase)
                                             : std::function<QString()>([] {
                                                   return configs::buildZeltoApiUrl(QStringLiteral("zelto/maps/v3"));
                                               });
}

// Releases only this object's hold on the state; a scan in progress has its own and runs to its
// end.
MapsV3Api::~MapsV3Api() = default;

QCoro::Task<MapsV3ProjectList> MapsV3Api::fetchCatalog(Partial partial, std::shared_ptr<MapsV3CancelToken> consumer) {
    // The local copy keeps the state alive across the wait, during which this object may be
    // destroyed. No member is used after this line.
    const std::shared_ptr<State> state = m_state;
    // Registered before a scan is started, because runScan begins to run at the call. Deliveries
    // are not replayed: a caller that joins after the seed page went out gets only the later ones
    // and the result.
    const quint64 listener = state->partialListeners->add(
        [partial = std::move(partial), consumer](const MapsV3ProjectList& projects, std::optional<qint64> total) {
            if ((!consumer || !consumer->isCancelled()) && partial) {
                partial(projects, total);
            }
        });
    std::shared_ptr<SharedOutcome<MapsV3ProjectList>> outcome = state->catalogueRequest;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<MapsV3ProjectList>>();
        // Stored before runScan is called, since that function clears it at the end. In the other
        // order a scan that ended without suspending would leave its settled outcome behind, and
        // later callers would join it.
        state->catalogueRequest = outcome;
        runScan(state, outcome);
    }
    std::exception_ptr error;
    MapsV3ProjectList projects;
    try {
        projects = co_await MapsV3PartialListeners::waitListening(state->partialListeners, outcome, listener);
    } catch (...) {
        error = std::current_exception();
    }
    // A disposed consumer gets the cancellation whatever the scan came to, success or error.
    if (consumer && consumer->isCancelled()) {
        throw MapsV3HttpCancelled(QString::fromUtf8(msg::kConsumerDisposed), QStringLiteral("/map-catalogue"));
    }
    if (error) {
        std::rethrow_exception(error);
    }
    co_return projects;
}

QCoro::Task<boost::json::object> MapsV3Api::getMap(QString path, QUrlQuery query, Client client, int attempts,
                                                   std::shared_ptr<MapsV3CancelToken> cancel) {
    return getObject(m_state, std::move(path), std::move(query), client, attempts, std::move(cancel));
}

QString MapsV3Api::id(const QString& projectId) {
    // The whole trimmed text must match: " ab_1 " gives "ab_1", while "a/b", an empty text and a
    // text of 101 characters are refused.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    const QString trimmed = projectId.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        // The status 400 is set here without a request, as if the service had refused the id.
        throw failure(msg::kInvalidId, 400);
    }
    // The characters the pattern allows are all unreserved in URLs, so the encoding changes
    // nothing now; it would matter if the pattern were widened.
    return QString::fromUtf8(QUrl::toPercentEncoding(trimmed));
}

namespace {

QCoro::Task<boost::json::object> projectCall(std::shared_ptr<State> state, QString projectId, QString suffix,
                                             QUrlQuery query, std::shared_ptr<MapsV3CancelToken> cancel) {
    // The id is checked inside the coroutine, so a bad one is thrown when the task is awaited, not
    // at the call, and nothing is sent.
    const QString path = QStringLiteral("/projects/") + MapsV3Api::id(projectId) + suffix;
    co_return co_await getObject(std::move(state), path, std::move(query), MapsV3Api::Client::Public,
                                 MapsV3Api::kDefaultAttempts, std::move(cancel));
}

}  // namespace

QCoro::Task<boost::json::object> MapsV3Api::project(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel) {
    return projectCall(m_state, std::move(projectId), QString(), QUrlQuery(), std::move(cancel));
}

QCoro::Task<boost::json::object> MapsV3Api::contacts(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel) {
    return projectCall(m_state, std::move(projectId), QStringLiteral("/contacts"), QUrlQuery(), std::move(cancel));
}

QCoro::Task<boost::json::object> MapsV3Api::intelligence(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel) {
    return projectCall(m_state, std::move(projectId), QStringLiteral("/intelligence"), QUrlQuery(), std::move(cancel));
}

QCoro::Task<boost::json::object> MapsV3Api::media(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel) {
    return projectCall(m_state, std::move(projectId), QStringLiteral("/media"), QUrlQuery(), std::move(cancel));
}

QCoro::Task<boost::json::object> MapsV3Api::paymentPlans(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel) {
    return projectCall(m_state, std::move(projectId), QStringLiteral("/payment-plans"), QUrlQuery(), std::move(cancel));
}

QCoro::Task<boost::json::object> MapsV3Api::transportLines(std::shared_ptr<MapsV3CancelToken> cancel) {
    return getMap(QStringLiteral("/transport/lines"), QUrlQuery(), Client::Public, kDefaultAttempts, std::move(cancel));
}

QCoro::Task<boost::json::object> MapsV3Api::units(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel,
                                                  std::optional<QString> cursor) {
    // Asks for one page only; passing the next cursor is the caller's work. Without a cursor the
    // parameter is left out, which asks for the first page.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("100"));
    if (cursor) {
        query.addQueryItem(QStringLiteral("cursor"), *cursor);
    }
    return projectCall(m_state, std::move(projectId), QStringLiteral("/units"), std::move(query), std::move(cancel));
}

namespace {

QCoro::Task<MapsV3PaymentMetadata> paymentFacets(std::shared_ptr<State> state) {
    // Gathers the pages one after another and returns only a complete map; an error on a later
    // page discards what came before.
    MapsV3PaymentMetadata result;
    std::set<QString> seen;
    std::optional<QString> cursor;
    std::optional<qint64> total;
    while (true) {
        if (cursor) {
            // The first page has no cursor, so 100 different cursors allow 101 pages, and the
            // 101st cursor fails before its page is requested. A repeated one must fail by itself,
            // since it would not make the set grow and the loop could run without end.
            if (seen.contains(*cursor)) {
                throw failure(msg::kCursorLoop);
            }
            seen.insert(*cursor);
            if (seen.size() > 100) {
                throw failure(msg::kPageGuard);
            }
        }
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("view"), QStringLiteral("payment-facets"));
        query.addQueryItem(QStringLiteral("limit"), QStringLiteral("100"));
        if (cursor) {
            query.addQueryItem(QStringLiteral("cursor"), *cursor);
        }
        // The empty token means that callers cannot cancel this walk. It has the usual retries but
        // no fallback to the public service.
        const boost::json::object page = co_await getObject(state, QStringLiteral("/projects"), query,
                                                            MapsV3Api::Client::Catalogue, MapsV3Api::kDefaultAttempts, {});
        const boost::json::value* items = page.if_contains("items");
        const boost::json::value* meta = page.if_contains("page");
        if (items == nullptr || !items->is_array() || meta == nullptr || !meta->is_object()) {
            throw failure(msg::kPaymentIncomplete);
        }
        for (const boost::json::value& item : items->get_array()) {
            const boost::json::object* object = item.if_object();
            const auto id = object != nullptr ? maps_v3_models::mapsV3String(object->if_contains("id")) : std::nullopt;
            // One item without a usable id fails the whole result, unlike parseProjectPage, which
            // leaves a refused record out.
            if (!id) {
                throw failure(msg::kPaymentInvalid);
            }
            boost::json::object entry;
            const boost::json::value* plan = object->if_contains("paymentPlan");
            // A project without a plan still gets an entry, holding null, so that it counts in the
            // check of the total.
            entry["paymentPlan"] = plan != nullptr ? *plan : boost::json::value(nullptr);
            result[*id] = std::move(entry);
        }
        const boost::json::object& metaObject = meta->get_object();
        if (const boost::json::value* count = metaObject.if_contains("total"); count != nullptr && count->is_number()) {
            total = count->is_double() ? json_read::JsonNumber(count->get_double()).toInt64()
                                       : count->to_number<qint64>();
        }
        const boost::json::value* next = metaObject.if_contains("nextCursor");
        // A missing, null or blank cursor ends the walk; a cursor that is not text is used in its
        // text form.
        const QString nextText = next == nullptr || next->is_null() ? QString() : json_read::textForm(*next).trimmed();
        if (nextText.isEmpty()) {
            break;
        }
        cursor = nextText;
    }
    // The total, taken from the last page that gave one, must equal the number of different ids.
    // If 250 are announced and one id comes twice, the map holds 249 and the call fails. Without a
    // total there is no check.
    if (total && *total != static_cast<qint64>(result.size())) {
        throw failure(msg::kPaymentIncomplete);
    }
    co_return result;
}

}  // namespace

QCoro::Task<MapsV3PaymentMetadata> MapsV3Api::fetchPaymentFilterMetadata() {
    return paymentFacets(m_state);
}

bool MapsV3Api::canUsePublicFallback(const MapsV3ApiException& failure) {
    // A missing status reads as 0 and matches none of the numbers, so the retryable mark decides;
    // requestFailure sets it when no answer came. A 400, 401 or 403 does not lead to the public
    // service.
    const int status = failure.statusCode().value_or(0);
    return status == 404 || status == 405 || status == 501 || failure.retryable() || status >= 500;
}

bool MapsV3Api::catalogueLoaded() const {
    return m_state->catalogueLoaded;
}

bool MapsV3Api::scanInFlight() const {
    return m_state->catalogueRequest != nullptr;
}

const QString& MapsV3Api::publicBase() const {
    return m_state->publicBase;
}

const std::shared_ptr<MapsV3Http>& MapsV3Api::http() const {
    return m_state->http;
}
