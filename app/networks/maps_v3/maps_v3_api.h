// The REST client of the third-generation map: the whole catalogue through one shared scan (the seed
// page of 100 early, a 35 s watchdog, the public maps service as fallback), per-project calls with
// retries and backoff, and the payment facets by cursor pages. Every failure reaches callers as a
// MapsV3ApiException whose message is ready to show, or as the HTTP seam's cancellation.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "networks/single_flight.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrlQuery>

#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

class MapsV3ApiException : public std::runtime_error {
public:
    MapsV3ApiException(QString message, std::optional<int> statusCode, bool retryable)
        : std::runtime_error(message.toStdString()),
          m_message(std::move(message)),
          m_statusCode(statusCode),
          m_retryable(retryable) {}

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] std::optional<int> statusCode() const { return m_statusCode; }
    [[nodiscard]] bool retryable() const { return m_retryable; }
    // "MapsV3ApiException(503, ZELTO Maps is temporarily unavailable.)"; "null" without a status.
    [[nodiscard]] QString toString() const;

private:
    QString m_message;
    std::optional<int> m_statusCode;
    bool m_retryable;
};

namespace maps_v3_messages {
inline constexpr char kUnavailable[] = "ZELTO Maps is temporarily unavailable.";
inline constexpr char kNotFound[] = "Project not found.";
inline constexpr char kBadRequest[] = "The map request was not valid.";
inline constexpr char kMalformed[] = "Malformed Maps response.";
inline constexpr char kInvalidId[] = "Invalid project id.";
inline constexpr char kCatalogueIncomplete[] = "The map catalogue was incomplete.";
inline constexpr char kCatalogueInvalid[] = "The map catalogue was invalid.";
inline constexpr char kPageMissingItems[] = "Project page is missing items.";
inline constexpr char kCursorLoop[] = "The catalogue returned a cursor loop.";
inline constexpr char kPageGuard[] = "The catalogue exceeded its page guard.";
inline constexpr char kPaymentIncomplete[] = "The payment filters were incomplete.";
inline constexpr char kPaymentInvalid[] = "The payment filters were invalid.";
inline constexpr char kDeadline[] = "Catalogue deadline exceeded.";
inline constexpr char kScanFinished[] = "Catalogue scan finished.";
inline constexpr char kConsumerDisposed[] = "Catalogue consumer disposed.";
inline constexpr char kInvestmentUnavailable[] = "Investment information is unavailable.";
inline constexpr char kInvestmentMalformed[] = "Malformed investment response.";
}  // namespace maps_v3_messages

struct MapsV3ApiPage {
    MapsV3ProjectList items = makeProjectList();
    std::optional<qint64> total;
};

// Project id → {"paymentPlan": value}.
using MapsV3PaymentMetadata = std::map<QString, boost::json::object>;

namespace maps_v3_api {
// A decoded project page's records (its tree read on a background worker); throws MapsV3ApiException.
[[nodiscard]] MapsV3ApiPage parseProjectPage(const boost::json::value& answer);
// The whole catalogue straight from the answer's bytes with simdjson's On-Demand API
// (maps_v3_catalog_reader.cpp): "items" a list of objects with id and name whose length "count" gives
// ("The map catalogue was incomplete." or "…invalid." otherwise, once the whole answer is read), each
// item a record without the heavy keys; "Malformed Maps response." for text that is not JSON. (The seed
// page of 100 is an ordinary answer, read from its tree.)
[[nodiscard]] MapsV3ProjectList parseMarkerCatalog(const QByteArray& body);
// An answer's JSON; throws "Malformed Maps response." for text that is not JSON.
[[nodiscard]] boost::json::value decodeBody(const QByteArray& body);
// The keys a catalogue record does without (description, units, payment plans, media, …).
[[nodiscard]] bool isHeavyKey(std::string_view key);
// A page's "total" when it is a number (a fraction cut toward zero), of its "page" object.
[[nodiscard]] std::optional<qint64> pageTotal(const boost::json::value* page);
}  // namespace maps_v3_api

class MapsV3Api;

// The partial-delivery callbacks of the callers waiting for one shared catalogue operation.
class MapsV3PartialListeners {
public:
    using Partial = std::function<void(const MapsV3ProjectList&, std::optional<qint64>)>;

    quint64 add(Partial partial) {
        m_entries.emplace_back(++m_next, std::move(partial));
        return m_next;
    }
    void remove(quint64 id) {
        std::erase_if(m_entries, [id](const auto& entry) { return entry.first == id; });
    }
    // Every callback registered at this moment, in registration order (a copy: callbacks may add or remove).
    void publish(const MapsV3ProjectList& projects, std::optional<qint64> total) const {
        const auto entries = m_entries;
        for (const auto& entry : entries) {
            if (entry.second) {
                entry.second(projects, total);
            }
        }
    }

    // Waits for `outcome` with `partial` registered meanwhile; removes it afterwards, also on failure.
    template <class T>
    static QCoro::Task<T> waitListening(std::shared_ptr<MapsV3PartialListeners> listeners,
                                       std::shared_ptr<SharedOutcome<T>> outcome, quint64 id) {
        std::exception_ptr error;
        std::optional<T> value;
        try {
            value = co_await SharedOutcome<T>::wait(outcome);
        } catch (...) {
            error = std::current_exception();
        }
        listeners->remove(id);
        if (error) {
            std::rethrow_exception(error);
        }
        co_return std::move(*value);
    }

private:
    std::vector<std::pair<quint64, Partial>> m_entries;
    quint64 m_next = 0;
};

class MapsV3Api {
public:
    // A partial delivery: the projects so far and the announced total, if any.
    using Partial = std::function<void(const MapsV3ProjectList&, std::optional<qint64>)>;
    enum class Client { Public, Catalogue };

    static constexpr std::chrono::seconds kCatalogueWatchdog{35};
    static constexpr int kSeedLimit = 100;
    static constexpr int kDefaultAttempts = 3;
    static constexpr std::chrono::milliseconds kFirstBackoff{200};
    // The catalogue answer may be this large; every other answer keeps the transport's 8 MB.
    static constexpr qint64 kCatalogueMaxBytes = 64LL * 1024 * 1024;
    static constexpr qint64 kMaxBytes = 8LL * 1024 * 1024;

    // `http` sends (a real network client when none); `publicBase` is the public maps service's base
    // ("https://" + host + "/api/maps/v2" when empty); `catalogueBase` gives the main back end's
    // "…/zelto/maps/v3" base, asked once at the first catalogue request.
    explicit MapsV3Api(std::shared_ptr<MapsV3Http> http = {}, QString publicBase = {},
                       std::function<QString()> catalogueBase = {});
    ~MapsV3Api();
    MapsV3Api(const MapsV3Api&) = delete;
    MapsV3Api& operator=(const MapsV3Api&) = delete;

    // Joins the running scan or starts one. The consumer token only silences deliveries and turns the
    // result into a cancellation ("Catalogue consumer disposed."); it never stops the shared scan.
    [[nodiscard]] QCoro::Task<MapsV3ProjectList> fetchCatalog(Partial partial,
                                                             std::shared_ptr<MapsV3CancelToken> consumer = {});

    [[nodiscard]] QCoro::Task<boost::json::object> project(QString projectId,
                                                           std::shared_ptr<MapsV3CancelToken> cancel = {});
    [[nodiscard]] QCoro::Task<boost::json::object> contacts(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel);
    [[nodiscard]] QCoro::Task<boost::json::object> intelligence(QString projectId,
                                                                std::shared_ptr<MapsV3CancelToken> cancel);
    [[nodiscard]] QCoro::Task<boost::json::object> media(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel);
    [[nodiscard]] QCoro::Task<boost::json::object> paymentPlans(QString projectId,
                                                                std::shared_ptr<MapsV3CancelToken> cancel);
    [[nodiscard]] QCoro::Task<boost::json::object> units(QString projectId, std::shared_ptr<MapsV3CancelToken> cancel,
                                                         std::optional<QString> cursor = {});
    // The published transport lines: GET "/transport/lines" of the public service.
    [[nodiscard]] QCoro::Task<boost::json::object> transportLines(std::shared_ptr<MapsV3CancelToken> cancel = {});
    // Every project's payment plans, by cursor pages of 100 (at most 101 pages; a repeated cursor fails).
    [[nodiscard]] QCoro::Task<MapsV3PaymentMetadata> fetchPaymentFilterMetadata();

    // The public maps service's investment evidence and AI analysis of a project ("/api/investment-…"
    // with the query "projectId"; maps_v3_investment_api.cpp). The analysis may answer the service's
    // pending notice (404 or 200 with "status" "pending" or "refreshing").
    [[nodiscard]] QCoro::Task<boost::json::object> investmentEvidence(QString projectId,
                                                                      std::shared_ptr<MapsV3CancelToken> cancel);
    [[nodiscard]] QCoro::Task<boost::json::object> investmentAnalysis(QString projectId,
                                                                      std::shared_ptr<MapsV3CancelToken> cancel);
    [[nodiscard]] QCoro::Task<boost::json::object> investment(QString projectId, bool analysis,
                                                              std::shared_ptr<MapsV3CancelToken> cancel);

    // One GET returning a JSON object, with `attempts` tries for time-outs, dropped connections, 408,
    // 429 and 5xx, waiting 200 ms × 2^i between them (on appClock()).
    [[nodiscard]] QCoro::Task<boost::json::object> getMap(QString path, QUrlQuery query = {},
                                                          Client client = Client::Public,
                                                          int attempts = kDefaultAttempts,
                                                          std::shared_ptr<MapsV3CancelToken> cancel = {});

    // The trimmed id when it matches ^[A-Za-z0-9_-]{1,100}$; else throws "Invalid project id." (400).
    [[nodiscard]] static QString id(const QString& projectId);
    // 404, 405, 501, any 5xx and anything retryable move the catalogue to the public service.
    [[nodiscard]] static bool canUsePublicFallback(const MapsV3ApiException& failure);

    [[nodiscard]] bool catalogueLoaded() const;
    [[nodiscard]] bool scanInFlight() const;
    [[nodiscard]] const QString& publicBase() const;
    // The HTTP seam every request of this client goes through.
    [[nodiscard]] const std::shared_ptr<MapsV3Http>& http() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
