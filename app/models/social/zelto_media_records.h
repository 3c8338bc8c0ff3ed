// The media-services shop's records: a bookable service of the catalogue ("zelto-media/services") and the
// order the back end prepared with its card-payment intent ("zelto-media/prepare-order"), and how the shop
// writes amounts. The readers are strict where the shop relies on a type: a wrong one fails the read
// (json_read::JsonReadError), and with it the whole catalogue or the payment.
#pragma once

#include "models/social/base_response_v2.h"

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

struct ZeltoMediaService {
    std::int64_t id = 0;  // a JSON integer; 0 when absent or null
    QString title;        // JSON strings; empty when absent or null
    QString description;
    double priceAed = 0;  // "price_aed": a JSON number; 0 when absent or null
    // "duration_minutes": a JSON integer as it is; anything else through its text as a decimal integer,
    // absent when that fails ("45" gives 45; 60.0, null and other text give none).
    std::optional<std::int64_t> durationMinutes;
    QString unitLabel;  // in its text form; empty when absent or null

    [[nodiscard]] static ZeltoMediaService fromJson(const boost::json::object& json);
    // The duration when it is above 0.
    [[nodiscard]] std::optional<std::int64_t> shownDuration() const;
};

struct ZeltoMediaPrepareResult {
    std::int64_t orderId = 0;  // "order_id": a JSON integer; 0 when absent or null
    double amountToPay = 0;    // "amount_to_pay": a JSON number; 0 when absent or null
    QString publishableKey;    // texts, trimmed; empty when absent or null
    QString paymentIntentId;
    QString clientSecret;  // held for this payment only: never logged, stored or shown

    // From a whole prepare answer (BaseResponseModelV2::toJson): the object under "data" (an absent or
    // non-object "data" reads as an empty one).
    [[nodiscard]] static ZeltoMediaPrepareResult fromJson(const boost::json::object& answer);
    // The publishable key, the intent id and the client secret are all there.
    [[nodiscard]] bool hasCheckoutDetails() const;
};

namespace zelto_media {

// "AED 250" for a whole amount, "AED 250.50" otherwise.
[[nodiscard]] QString formatAed(double amount);

// The catalogue of a services answer: fails with its message (or "Failed to load services") unless its
// status is true; "data" that is not an array reads as no services; elements that are not objects are
// skipped; the rest are read strictly and sorted by price, lowest first.
[[nodiscard]] QList<ZeltoMediaService> catalogueOf(const BaseResponseModelV2& answer);

// Services by price, lowest first.
void sortByPrice(QList<ZeltoMediaService>& services);

}  // namespace zelto_media
