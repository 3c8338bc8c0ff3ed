/*
 * Turns the media shop's JSON answers into typed records and writes its prices as text. A
 * catalogue answer goes through catalogueOf, which checks the status, reads the object elements
 * one by one and hands the list to the price sort. A prepare answer is unwrapped from its "data"
 * object into an order and three payment texts, which hasCheckoutDetails then tests. Read errors
 * are not caught here and reach the caller.
 */
#include "models/social/zelto_media_records.h"

#include "models/social/yevo_read.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

double mediaStrictNumber(const boost::json::object& json, std::string_view key) {
    const std::optional<json_read::JsonNumber> value = json_read::number(json, key);
    return value ? value->toDouble() : 0.0;
}

QString mediaTrimmedText(const boost::json::object& json, std::string_view key) {
    return yevo_read::text(json, key).trimmed();
}

}  // namespace

ZeltoMediaService ZeltoMediaService::fromJson(const boost::json::object& json) {
    ZeltoMediaService service;
    service.id = json_read::integer(json, "id").value_or(0);
    service.title = json_read::text(json, "title").value_or(QString());
    service.description = json_read::text(json, "description").value_or(QString());
    service.priceAed = mediaStrictNumber(json, "price_aed");
    if (const boost::json::value* duration = json.if_contains("duration_minutes")) {
        if (duration->is_int64()) {
            service.durationMinutes = duration->get_int64();
        } else if (duration->is_uint64()) {
            // An unsigned value may not fit the signed field, so it is capped before the cast:
            // 2^63 becomes 2^63 - 1 instead of a negative duration.
            service.durationMinutes = static_cast<std::int64_t>(std::min<std::uint64_t>(duration->get_uint64(), INT64_MAX));
        } else if (!duration->is_double()) {
            // A real such as 60.0 is written "60.0", which is no decimal integer.
            bool ok = false;
            const qint64 parsed = json_read::textForm(*duration).toLongLong(&ok);
            if (ok) {
                service.durationMinutes = parsed;
            }
        }
    }
    service.unitLabel = yevo_read::text(json, "unit_label");
    return service;
}

std::optional<std::int64_t> ZeltoMediaService::shownDuration() const {
    if (durationMinutes && *durationMinutes > 0) {
        return durationMinutes;
    }
    return std::nullopt;
}

ZeltoMediaPrepareResult ZeltoMediaPrepareResult::fromJson(const boost::json::object& answer) {
    // Lives beyond the call, so the reference bound below stays valid; a missing "data" then takes
    // the same path as an object without members, and each field gets its fallback.
    static const boost::json::object empty;
    const boost::json::value* data = answer.if_contains("data");
    const boost::json::object& json = data != nullptr && data->is_object() ? data->get_object() : empty;
    ZeltoMediaPrepareResult result;
    result.orderId = json_read::integer(json, "order_id").value_or(0);
    result.amountToPay = mediaStrictNumber(json, "amount_to_pay");
    result.publishableKey = mediaTrimmedText(json, "publishable_key");
    result.paymentIntentId = mediaTrimmedText(json, "payment_intent_id");
    result.clientSecret = mediaTrimmedText(json, "client_secret");
    return result;
}

bool ZeltoMediaPrepareResult::hasCheckoutDetails() const {
    return !publishableKey.isEmpty() && !paymentIntentId.isEmpty() && !clientSecret.isEmpty();
}

namespace zelto_media {

QString formatAed(double amount) {
    // Only an exactly whole amount drops the decimals: 99.999 differs from its floor 99, so it
    // takes the second form and rounds to "AED 100.00".
    if (std::isfinite(amount) && amount == std::floor(amount)) {
        return QStringLiteral("AED ") + QString::number(amount, 'f', 0);
    }
    return QStringLiteral("AED ") + QString::number(amount, 'f', 2);
}

void sortByPrice(QList<ZeltoMediaService>& services) {
    // A stable sort leaves services of equal price in the order they already had.
    std::stable_sort(services.begin(), services.end(),
                     [](const ZeltoMediaService& a, const ZeltoMediaService& b) { return a.priceAed < b.priceAed; });
}

QList<ZeltoMediaService> catalogueOf(const BaseResponseModelV2& answer) {
    if (!answer.succeeded()) {
        throw std::runtime_error(answer.messageOr(QStringLiteral("Failed to load services")).toStdString());
    }
    QList<ZeltoMediaService> services;
    if (answer.data.is_array()) {
        for (const boost::json::value& element : answer.data.get_array()) {
            if (element.is_object()) {
                // One wrongly typed field throws out of this loop, so the caller gets the error
                // and no partial list.
                services.append(ZeltoMediaService::fromJson(element.get_object()));
            }
        }
    }
    sortByPrice(services);
    return services;
}

}  // namespace zelto_media
