// The services marketplace's client: the seller's dashboard, services, orders and profile on the main
// back end ("pemqa-marketplace/…"). It holds no state, keeps no cache and retries nothing; records stay
// JSON objects that the screens read tolerantly. Public ids go into paths percent-encoded.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

// A successful answer of the wrong shape: "Invalid PEMQA list response.", "Invalid PEMQA response." or
// "Invalid PEMQA data.". what() is the message (shown as it is).
class PemqaFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace pemqa_api {

inline constexpr char kInvalidList[] = "Invalid PEMQA list response.";
inline constexpr char kInvalidResponse[] = "Invalid PEMQA response.";
inline constexpr char kInvalidData[] = "Invalid PEMQA data.";

// The order actions the seller may be offered ("available_actions").
inline constexpr char kAccepted[] = "accepted";
inline constexpr char kInProgress[] = "in_progress";
inline constexpr char kDelivered[] = "delivered";
inline constexpr char kRejectedBySeller[] = "rejected_by_seller";

// Unwrapping a decoded answer (also what the requests below do with theirs). A list answer: an object
// whose "data" is a list, its object elements kept in order (others dropped); else kInvalidList. A map
// answer: an object (else kInvalidResponse) whose "data" is an object (else kInvalidData).
[[nodiscard]] std::vector<boost::json::object> unwrapList(const std::optional<boost::json::value>& decoded);
[[nodiscard]] boost::json::object unwrapMap(const std::optional<boost::json::value>& decoded);

// The bodies: "action" then "reason" (trimmed) only when a reason is given and not blank; "note"
// (trimmed) then "external_links".
[[nodiscard]] boost::json::object transitionBody(const QString& action, const std::optional<QString>& reason);
[[nodiscard]] boost::json::object deliveryBody(const QStringList& links, const QString& note);
// "pemqa-marketplace/" + the rest, with the id percent-encoded.
[[nodiscard]] QString servicePath(const QString& publicId);
[[nodiscard]] QString orderPath(const QString& publicId);

}  // namespace pemqa_api

// Every operation fails with the REST layer's ZeltoNetworkException (transport, refusal, session) or
// with PemqaFormatError; nothing is returned in part.
class PemqaMarketplaceApi {
public:
    // GET "pemqa-marketplace/dashboard": the object with "stats" and "profile".
    [[nodiscard]] QCoro::Task<boost::json::object> dashboard() const;
    // GET "pemqa-marketplace/services": the service summaries.
    [[nodiscard]] QCoro::Task<std::vector<boost::json::object>> services() const;
    // POST "pemqa-marketplace/services" without an id, PUT "…/services/<id>" with one.
    [[nodiscard]] QCoro::Task<boost::json::object> saveService(boost::json::object body,
                                                               std::optional<QString> publicId = {}) const;
    // POST "…/services/<id>/publish" with {"publish": publish}.
    [[nodiscard]] QCoro::Task<boost::json::object> setPublished(QString publicId, bool publish) const;
    // POST "…/services/generate" with the generator's body.
    [[nodiscard]] QCoro::Task<boost::json::object> generateService(boost::json::object body) const;
    // GET "pemqa-marketplace/orders": the order records.
    [[nodiscard]] QCoro::Task<std::vector<boost::json::object>> orders() const;
    // GET "…/orders/<id>".
    [[nodiscard]] QCoro::Task<boost::json::object> order(QString publicId) const;
    // POST "…/orders/<id>/transition" with transitionBody.
    [[nodiscard]] QCoro::Task<boost::json::object> transitionOrder(QString publicId, QString action,
                                                                   std::optional<QString> reason = {}) const;
    // POST "…/orders/<id>/deliver" with deliveryBody.
    [[nodiscard]] QCoro::Task<boost::json::object> deliver(QString publicId, QStringList links, QString note) const;
    // PUT "pemqa-marketplace/profile" with the profile body.
    [[nodiscard]] QCoro::Task<boost::json::object> updateProfile(boost::json::object body) const;

    // The one instance every screen uses.
    [[nodiscard]] static const PemqaMarketplaceApi& instance();
};
