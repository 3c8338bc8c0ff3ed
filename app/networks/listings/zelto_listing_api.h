// The listings service's client: the agent's listings, one listing, create, update, submit, image upload,
// the configuration, the pricing estimate and the card-payment prepare and confirm. It sends to the root
// address of the back-end target chosen when the listings module opened, with headers of its own, without
// failover or session renewal; every answer passes listing_api::decode. It keeps no state besides its
// two fixed texts, so calls may overlap. UI thread.
#pragma once

#include "models/listings/listing_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CancelHandle;
struct HttpResponse;

// The prepared card payment: lives for one payment, never stored or logged.
struct ZeltoListingPaymentIntent {
    QString publishableKey;
    QString clientSecret;
    QString paymentIntentId;
    // The answer's "data" when present and not null, else the answer itself; it must be an object
    // (ZeltoListingReadError otherwise). Each key is read as text, "" when missing or null.
    [[nodiscard]] static ZeltoListingPaymentIntent fromJson(const boost::json::value& answer);
};

namespace listing_api {

inline constexpr char kInvalidResponseMessage[] = "Listings received an unexpected response. Please try again.";
inline constexpr char kRequestFailedMessage[] = "The listing request could not be completed. Please try again.";
inline constexpr char kUnavailableMessage[] = "Listings is temporarily unavailable. Please try again shortly.";
inline constexpr char kUploadTimeoutMessage[] = "The image upload timed out. Please try again.";
inline constexpr char kConnectionMessage[] =
    "Could not complete this action. Please check your connection and try again.";

inline constexpr std::chrono::milliseconds kRequestLimit{30'000};
inline constexpr std::chrono::milliseconds kUploadLimit{120'000};

// An answer as data or ZeltoNetworkException: the body (empty counts as "{}") must be JSON, else
// "invalid_response" with the status and request id (an HTML error page of a proxy included); 2xx must
// be an object ("invalid_response" without status otherwise); below 500 "request_failed" with the body's
// text "message" or the generic text; 500 and above "service_unavailable". Messages are English.
[[nodiscard]] boost::json::object decode(const HttpResponse& response);

// The rows of a list answer: "data"."data" when "data" is an object holding it, "data" when it is a
// list, none without "data". Any other shape, or a row that is not an object: ZeltoListingReadError.
[[nodiscard]] std::vector<ZeltoListingItem> readListRows(const boost::json::object& answer);
// The answer's "data" (missing or null: an empty object, a record of defaults); not an object:
// ZeltoListingReadError.
[[nodiscard]] ZeltoListingItem readListing(const boost::json::object& answer);

// The pricing body: "package_id" (null when none), "addon_ids", "portal_fee_ids", in that order.
[[nodiscard]] boost::json::object pricingBody(std::optional<qint64> packageId, const QList<qint64>& addonIds,
                                              const QList<qint64>& portalFeeIds);

}  // namespace listing_api

// The text every listing screen shows for a failure: a ZeltoNetworkException's message; any other
// error's text without its first "Exception: "; trimmed; the connection text when nothing is left.
[[nodiscard]] QString friendlyException(const std::exception_ptr& failure);

class ZeltoListingApi {
public:
    // `baseUrl`: the root address of the back-end target (no trailing "/api/"); `token`: the session's,
    // empty when none. The bearer goes out only over https or to this computer (the transport's rule).
    ZeltoListingApi(QString baseUrl, QString token);
    virtual ~ZeltoListingApi();
    ZeltoListingApi(const ZeltoListingApi&) = delete;
    ZeltoListingApi& operator=(const ZeltoListingApi&) = delete;

    // A client for the routing service's current target and the signed-in session.
    [[nodiscard]] static std::shared_ptr<ZeltoListingApi> forCurrentSession();

    [[nodiscard]] const QString& baseUrl() const { return m_baseUrl; }
    [[nodiscard]] bool hasToken() const { return !m_token.isEmpty(); }

    // GET "/api/zelto/listings".
    [[nodiscard]] virtual QCoro::Task<std::vector<ZeltoListingItem>> myListings();
    // GET "/api/zelto/listings/<id>".
    [[nodiscard]] virtual QCoro::Task<ZeltoListingItem> listing(qint64 id);
    // POST "/api/zelto/listings" with the payload: the decoded answer.
    [[nodiscard]] virtual QCoro::Task<boost::json::object> createListing(boost::json::object payload);
    // PUT "/api/zelto/listings/<id>" with the payload.
    [[nodiscard]] virtual QCoro::Task<ZeltoListingItem> updateListing(qint64 id, boost::json::object payload);
    // POST "/api/zelto/listings/<id>/submit", no body: the decoded answer.
    [[nodiscard]] virtual QCoro::Task<boost::json::object> submit(qint64 id);
    // Multipart POST "/api/zelto/listings/<id>/media": one part "images[]" per file in order, streamed
    // from disk; fails after 120 s in all with kUploadTimeoutMessage (and the upload is aborted).
    [[nodiscard]] virtual QCoro::Task<ZeltoListingItem> uploadImages(
        qint64 id, QStringList files, std::function<void(qint64 sent, qint64 total)> progress = {},
        std::shared_ptr<CancelHandle> cancel = {});
    // GET "/api/zelto/listings/config": the answer object.
    [[nodiscard]] virtual QCoro::Task<boost::json::object> config();
    // POST "/api/zelto/listings/pricing" with listing_api::pricingBody: the answer object.
    [[nodiscard]] virtual QCoro::Task<boost::json::object> pricing(std::optional<qint64> packageId,
                                                                   QList<qint64> addonIds,
                                                                   QList<qint64> portalFeeIds);
    // POST "/api/zelto/listings/<id>/stripe/prepare", no body.
    [[nodiscard]] virtual QCoro::Task<ZeltoListingPaymentIntent> prepareStripePayment(qint64 id);
    // POST "/api/zelto/listings/<id>/stripe/confirm" with {"payment_intent_id", "pay_option"}.
    [[nodiscard]] virtual QCoro::Task<void> confirmStripePayment(qint64 id, QString payOption,
                                                                 QString paymentIntentId);

private:
    enum class Verb { Get, Post, Put };
    [[nodiscard]] QCoro::Task<boost::json::object> send(Verb verb, QString path,
                                                        std::optional<boost::json::object> body);
    [[nodiscard]] QString address(const QString& path) const;

    QString m_baseUrl;
    QString m_token;
};
