// Reading and writing the deal case, its member records and the deals list answer.
#include "models/deals/booking_data.h"

#include "models/deals/shop_model.h"

#include <boost/json.hpp>

#include <algorithm>

using json_read::integer;
using json_read::JsonNumber;
using json_read::number;
using json_read::text;
using model_json::put;
using model_json::putOrNull;

namespace {

const boost::json::value* find(const boost::json::object& json, std::string_view key) {
    return json.if_contains(key);
}

void putStringIfNotEmpty(boost::json::object& json, std::string_view key, const QString& value) {
    if (!value.isEmpty()) {
        json[key] = model_json::toJsonText(value);
    }
}

}  // namespace

CouponData CouponData::fromJson(const boost::json::object& json) {
    CouponData coupon;
    coupon.bookingId = integer(json, "booking_id");
    coupon.code = text(json, "code");
    coupon.createdAt = text(json, "created_at");
    coupon.deletedAt = text(json, "deleted_at");
    coupon.discount = number(json, "discount");
    coupon.discountType = text(json, "discount_type");
    coupon.id = integer(json, "id");
    coupon.updatedAt = text(json, "updated_at");
    return coupon;
}

boost::json::object CouponData::toJson() const {
    boost::json::object json;
    putOrNull(json, "booking_id", bookingId);
    putOrNull(json, "code", code);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "deleted_at", deletedAt);
    putOrNull(json, "discount", discount);
    putOrNull(json, "discount_type", discountType);
    putOrNull(json, "id", id);
    putOrNull(json, "updated_at", updatedAt);
    return json;
}

TaxData TaxData::fromJson(const boost::json::object& json) {
    return TaxData{integer(json, "id"), integer(json, "provider_id"), text(json, "title"), text(json, "type"),
                   number(json, "value")};
}

boost::json::object TaxData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "provider_id", providerId);
    putOrNull(json, "title", title);
    putOrNull(json, "type", type);
    putOrNull(json, "value", value);
    return json;
}

ExtraChargesModel ExtraChargesModel::fromJson(const boost::json::object& json) {
    return ExtraChargesModel{number(json, "id"),
                             number(json, "booking_id"),
                             text(json, "title"),
                             number(json, "price"),
                             number(json, "qty"),
                             record_json::anyValue(json, "created_at"),
                             record_json::anyValue(json, "updated_at")};
}

boost::json::object ExtraChargesModel::toJson() const {
    boost::json::object json;
    put(json, "id", id);
    put(json, "booking_id", bookingId);
    putOrNull(json, "title", title);
    putOrNull(json, "price", price);
    putOrNull(json, "qty", qty);
    record_json::putAny(json, "created_at", createdAt);
    record_json::putAny(json, "updated_at", updatedAt);
    return json;
}

Handyman Handyman::fromJson(const boost::json::object& json) {
    Handyman link;
    link.id = integer(json, "id");
    link.bookingId = integer(json, "booking_id");
    link.handymanId = integer(json, "handyman_id");
    link.createdAt = text(json, "created_at");
    link.updatedAt = text(json, "updated_at");
    link.deletedAt = text(json, "deleted_at");
    link.handyman = record_json::member<UserData>(json, "handyman");
    return link;
}

boost::json::object Handyman::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "booking_id", bookingId);
    putOrNull(json, "handyman_id", handymanId);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "updated_at", updatedAt);
    putOrNull(json, "deleted_at", deletedAt);
    record_json::putMember(json, "handyman", handyman);
    return json;
}

ServiceAddon ServiceAddon::fromJson(const boost::json::object& json) {
    ServiceAddon addon;
    addon.id = record_json::integerOr(json, "id", -1);
    addon.name = record_json::stringOrEmpty(json, "name");
    addon.serviceName = record_json::stringOrEmpty(json, "service_name");
    addon.serviceaddonImage = record_json::stringOrEmpty(json, "serviceaddon_image");
    addon.serviceId = record_json::integerOr(json, "service_id", -1);
    addon.serviceAddonId = record_json::integerOr(json, "service_addon_id", -1);
    addon.price = record_json::numberOrZero(json, "price");
    addon.status = record_json::integerOr(json, "status", -1);
    addon.deletedAt = record_json::stringOrEmpty(json, "deleted_at");
    addon.createdAt = record_json::stringOrEmpty(json, "created_at");
    addon.updatedAt = record_json::stringOrEmpty(json, "updated_at");
    addon.translations = record_json::translations(json, "translations");
    return addon;
}

boost::json::object ServiceAddon::toJson() const {
    boost::json::object json;
    json["id"] = id;
    json["name"] = model_json::toJsonText(name);
    json["service_name"] = model_json::toJsonText(serviceName);
    json["serviceaddon_image"] = model_json::toJsonText(serviceaddonImage);
    if (serviceId > 0) {
        json["service_id"] = serviceId;
    }
    if (serviceAddonId > 0) {
        json["service_addon_id"] = serviceAddonId;
    }
    json["price"] = model_json::toJsonNumber(price);
    json["status"] = status;
    putStringIfNotEmpty(json, "deleted_at", deletedAt);
    putStringIfNotEmpty(json, "created_at", createdAt);
    putStringIfNotEmpty(json, "updated_at", updatedAt);
    record_json::putTranslations(json, "translations", translations);
    return json;
}

std::optional<JsonNumber> BookingData::_numOrNull(const boost::json::value* value) {
    return value == nullptr ? std::nullopt : json_read::tolerantNumber(*value);
}

std::optional<QString> BookingData::_strOrNull(const boost::json::value* value) {
    return value == nullptr ? std::nullopt : json_read::tolerantText(*value, json_read::Placeholders::Keep);
}

std::optional<std::int64_t> BookingData::_intOrNull(const boost::json::value* value) {
    return value == nullptr ? std::nullopt : json_read::tolerantInt(*value);
}

BookingData::BookingData() = default;
BookingData::BookingData(const BookingData&) = default;
BookingData::BookingData(BookingData&&) noexcept = default;
BookingData& BookingData::operator=(const BookingData&) = default;
BookingData& BookingData::operator=(BookingData&&) noexcept = default;
BookingData::~BookingData() = default;

BookingData BookingData::fromJson(const boost::json::object& json) {
    BookingData b;
    b.address = text(json, "address");
    // Validated only.
    (void)text(json, "visit_type");
    b.customerId = integer(json, "customer_id");
    b.customerName = text(json, "customer_name");
    b.date = text(json, "date");
    b.description = text(json, "description");
    b.discount = number(json, "discount");
    b.amount = number(json, "amount");
    b.bookingSlot = text(json, "booking_slot");
    b.durationDiff = text(json, "duration_diff");
    b.durationDiffHour = text(json, "duration_diff_hour");
    b.handyman = record_json::list<Handyman>(json, "handyman").value_or(std::vector<Handyman>{});
    b.id = integer(json, "id");
    b.paymentId = integer(json, "payment_id");
    b.paymentMethod = text(json, "payment_method");
    b.providerImage = text(json, "provider_image");
    const auto* verified = find(json, "provider_is_verified");
    b.providerIsVerified = verified != nullptr && verified->is_bool() && verified->get_bool();
    b.customerImage = text(json, "customer_image");
    b.paymentStatus = text(json, "payment_status");
    b.providerId = integer(json, "provider_id");
    b.providerName = text(json, "provider_name");
    b.serviceAttchments = json_read::textList(json, "service_attchments");
    b.taxes = record_json::list<TaxData>(json, "taxes");
    b.couponData = record_json::member<CouponData>(json, "coupon_data");
    b.serviceId = integer(json, "service_id");
    b.serviceName = text(json, "service_name");
    b.status = text(json, "status");
    b.statusLabel = text(json, "status_label");
    b.quantity = integer(json, "quantity");
    b.type = text(json, "type");
    b.bookingAddressId = integer(json, "booking_address_id");
    b.totalAmount = number(json, "total_amount");
    b.totalReview = integer(json, "total_review");
    b.totalRating = number(json, "total_rating");
    b.isCancelled = integer(json, "is_cancelled");
    b.reason = text(json, "reason");
    b.startAt = text(json, "start_at");
    b.endAt = text(json, "end_at");
    b.extraCharges = record_json::list<ExtraChargesModel>(json, "extra_charges");
    b.bookingType = text(json, "booking_type");
    b.bookingPackage = record_json::member<PackageData>(json, "booking_package");
    b.advancePaidAmount = number(json, "advance_paid_amount");
    b.finalTotalServicePrice = number(json, "final_total_service_price");
    b.finalTotalTax = number(json, "final_total_tax");
    b.finalSubTotal = number(json, "final_sub_total");
    b.finalDiscountAmount = number(json, "final_discount_amount");
    b.finalCouponDiscountAmount = number(json, "final_coupon_discount_amount");
    b.bookingAddonService = record_json::list<ServiceAddon>(json, "BookingAddonService");
    b.txnId = text(json, "txn_id");
    // Validated only: a malformed shop fails the answer.
    (void)record_json::member<ShopModel>(json, "shop_data");
    b.redeemedDiscount = number(json, "redeemed_discount");
    b.redeemedPoints = number(json, "redeemed_points");
    b.qrLink = text(json, "qr_link");
    b.qrToken = text(json, "qr_token");
    b.qrGeneratedAt = text(json, "qr_generated_at");
    b.showNameOnDealPage = _intOrNull(find(json, "show_name_on_deal_page"));
    b.dealKind = _strOrNull(find(json, "deal_kind"));
    b.developerTier = _strOrNull(find(json, "developer_tier"));
    b.buyerFullName = _strOrNull(find(json, "buyer_full_name"));
    b.buyerMobile = _strOrNull(find(json, "buyer_mobile"));
    b.buyerEmail = _strOrNull(find(json, "buyer_email"));
    b.buyerResidencyStatus = _strOrNull(find(json, "buyer_residency_status"));
    b.propertyPrice = _numOrNull(find(json, "property_price"));
    b.bookingAmount = _numOrNull(find(json, "booking_amount"));
    b.commissionPct = _numOrNull(find(json, "commission_pct"));
    b.grossCommissionPct = _numOrNull(find(json, "gross_commission_pct"));
    b.commissionAmount = _numOrNull(find(json, "commission_amount"));
    b.grossCommissionAmount = _numOrNull(find(json, "gross_commission_amount"));
    const auto* agentAmount = find(json, "agent_commission_amount");
    if (agentAmount == nullptr || agentAmount->is_null()) {
        agentAmount = find(json, "user_commission_amount");
    }
    b.agentCommissionAmount = _numOrNull(agentAmount);
    b.zeltoCommissionAmount = _numOrNull(find(json, "zelto_commission_amount"));
    b.agentCommissionPercent = _numOrNull(find(json, "agent_commission_percent"));
    const auto* finalized = find(json, "commission_snapshot_finalized");
    b.commissionSnapshotFinalized =
        finalized != nullptr && ((finalized->is_bool() && finalized->get_bool()) ||
                                 (finalized->is_number() && finalized->to_number<double>() == 1.0));
    b.commissionLockedAmount = _numOrNull(find(json, "commission_locked_amount"));
    b.commissionReleasedAmount = _numOrNull(find(json, "commission_released_amount"));
    b.emirate = _strOrNull(find(json, "emirate"));
    b.cityArea = _strOrNull(find(json, "city_area"));
    b.developerName = _strOrNull(find(json, "developer_name"));
    b.developerLogoUrl = _strOrNull(find(json, "developer_logo_url"));
    b.projectName = _strOrNull(find(json, "project_name"));
    b.buildingNumber = _strOrNull(find(json, "building_number"));
    b.propertyType = _strOrNull(find(json, "property_type"));
    b.bedrooms = _strOrNull(find(json, "bedrooms"));
    b.furnishedStatus = _strOrNull(find(json, "furnished_status"));
    b.dateOfOffer = _strOrNull(find(json, "date_of_offer"));
    return b;
}

boost::json::object BookingData::toJson() const {
    boost::json::object json;
    putOrNull(json, "address", address);
    putOrNull(json, "customer_id", customerId);
    putOrNull(json, "customer_name", customerName);
    putOrNull(json, "date", date);
    putOrNull(json, "description", description);
    putOrNull(json, "discount", discount);
    putOrNull(json, "amount", amount);
    putOrNull(json, "booking_slot", bookingSlot);
    putOrNull(json, "duration_diff", durationDiff);
    putOrNull(json, "duration_diff_hour", durationDiffHour);
    record_json::putListOrNull(json, "handyman", handyman);
    putOrNull(json, "id", id);
    putOrNull(json, "payment_id", paymentId);
    putOrNull(json, "payment_method", paymentMethod);
    putOrNull(json, "provider_image", providerImage);
    record_json::putBoolOrNull(json, "provider_is_verified", providerIsVerified);
    putOrNull(json, "customer_image", customerImage);
    putOrNull(json, "payment_status", paymentStatus);
    putOrNull(json, "provider_id", providerId);
    putOrNull(json, "provider_name", providerName);
    record_json::putTextList(json, "service_attchments", serviceAttchments);
    record_json::putList(json, "taxes", taxes);
    record_json::putMember(json, "coupon_data", couponData);
    putOrNull(json, "service_id", serviceId);
    putOrNull(json, "service_name", serviceName);
    putOrNull(json, "status", status);
    putOrNull(json, "status_label", statusLabel);
    putOrNull(json, "quantity", quantity);
    putOrNull(json, "type", type);
    putOrNull(json, "booking_address_id", bookingAddressId);
    putOrNull(json, "total_amount", totalAmount);
    putOrNull(json, "total_review", totalReview);
    putOrNull(json, "total_rating", totalRating);
    putOrNull(json, "is_cancelled", isCancelled);
    putOrNull(json, "reason", reason);
    putOrNull(json, "start_at", startAt);
    putOrNull(json, "end_at", endAt);
    record_json::putList(json, "extra_charges", extraCharges);
    putOrNull(json, "booking_type", bookingType);
    record_json::putMember(json, "booking_package", bookingPackage);
    putOrNull(json, "advance_paid_amount", advancePaidAmount);
    putOrNull(json, "final_total_service_price", finalTotalServicePrice);
    putOrNull(json, "final_total_tax", finalTotalTax);
    putOrNull(json, "final_sub_total", finalSubTotal);
    putOrNull(json, "final_discount_amount", finalDiscountAmount);
    putOrNull(json, "final_coupon_discount_amount", finalCouponDiscountAmount);
    record_json::putList(json, "BookingAddonService", bookingAddonService);
    putOrNull(json, "txn_id", txnId);
    putOrNull(json, "redeemed_discount", redeemedDiscount);
    putOrNull(json, "redeemed_points", redeemedPoints);
    putOrNull(json, "qr_link", qrLink);
    putOrNull(json, "qr_token", qrToken);
    putOrNull(json, "qr_generated_at", qrGeneratedAt);
    putOrNull(json, "show_name_on_deal_page", showNameOnDealPage);
    putOrNull(json, "deal_kind", dealKind);
    putOrNull(json, "developer_tier", developerTier);
    putOrNull(json, "buyer_full_name", buyerFullName);
    putOrNull(json, "buyer_mobile", buyerMobile);
    putOrNull(json, "buyer_email", buyerEmail);
    putOrNull(json, "buyer_residency_status", buyerResidencyStatus);
    putOrNull(json, "property_price", propertyPrice);
    putOrNull(json, "booking_amount", bookingAmount);
    putOrNull(json, "commission_pct", commissionPct);
    putOrNull(json, "gross_commission_pct", grossCommissionPct);
    putOrNull(json, "commission_amount", commissionAmount);
    putOrNull(json, "gross_commission_amount", grossCommissionAmount);
    putOrNull(json, "agent_commission_amount", agentCommissionAmount);
    putOrNull(json, "zelto_commission_amount", zeltoCommissionAmount);
    putOrNull(json, "agent_commission_percent", agentCommissionPercent);
    record_json::putBoolOrNull(json, "commission_snapshot_finalized", commissionSnapshotFinalized);
    putOrNull(json, "commission_locked_amount", commissionLockedAmount);
    putOrNull(json, "commission_released_amount", commissionReleasedAmount);
    putOrNull(json, "emirate", emirate);
    putOrNull(json, "city_area", cityArea);
    putOrNull(json, "developer_name", developerName);
    putOrNull(json, "developer_logo_url", developerLogoUrl);
    putOrNull(json, "project_name", projectName);
    putOrNull(json, "building_number", buildingNumber);
    putOrNull(json, "property_type", propertyType);
    putOrNull(json, "bedrooms", bedrooms);
    putOrNull(json, "furnished_status", furnishedStatus);
    putOrNull(json, "date_of_offer", dateOfOffer);
    return json;
}

namespace {

double commissionBase(const BookingData& booking) {
    if (booking.grossCommissionAmount) {
        return booking.grossCommissionAmount->toDouble();
    }
    return booking.commissionAmount ? booking.commissionAmount->toDouble() : 0.0;
}

}  // namespace

JsonNumber BookingData::agentPayableCommission() const {
    if (agentCommissionAmount) {
        return *agentCommissionAmount;
    }
    if (!agentCommissionPercent) {
        return commissionAmount.value_or(JsonNumber(std::int64_t{0}));
    }
    return JsonNumber(commissionBase(*this) * (agentCommissionPercent->toDouble() / 100.0));
}

JsonNumber BookingData::zeltoCommissionShare() const {
    if (zeltoCommissionAmount) {
        return *zeltoCommissionAmount;
    }
    const double base = commissionBase(*this);
    if (base <= 0) {
        return JsonNumber(0.0);
    }
    return JsonNumber(std::clamp(base - agentPayableCommission().toDouble(), 0.0, base));
}

bool BookingData::isHourlyService() const {
    return type && *type != QLatin1String("null") && *type == QLatin1String("hourly");
}

boost::json::object BookingAmountModel::toJson() const {
    return boost::json::object{{"final_total_service_price", finalTotalServicePrice},
                               {"final_total_tax", finalTotalTax},
                               {"final_sub_total", finalSubTotal},
                               {"final_discount_amount", finalDiscountAmount},
                               {"final_coupon_discount_amount", 0}};
}

PaymentBreakdown PaymentBreakdown::fromJson(const boost::json::object& json) {
    return PaymentBreakdown{text(json, "admin_earned"), text(json, "handyman_earned"),
                            text(json, "provider_earned"), text(json, "tax"), text(json, "discount")};
}

boost::json::object PaymentBreakdown::toJson() const {
    boost::json::object json;
    putOrNull(json, "admin_earned", adminEarned);
    putOrNull(json, "handyman_earned", handymanEarned);
    putOrNull(json, "provider_earned", providerEarned);
    putOrNull(json, "tax", tax);
    putOrNull(json, "discount", discount);
    return json;
}

BookingListResponse BookingListResponse::fromJson(const boost::json::object& json) {
    BookingListResponse response;
    response.data = record_json::list<BookingData>(json, "data");
    response.pagination = record_json::member<Pagination>(json, "pagination");
    response.totalEarning = text(json, "total_earning");
    response.paymentBreakdown = record_json::member<PaymentBreakdown>(json, "payment_breakdown");
    return response;
}

boost::json::object BookingListResponse::toJson() const {
    boost::json::object json;
    record_json::putList(json, "data", data);
    record_json::putMember(json, "pagination", pagination);
    putOrNull(json, "total_earning", totalEarning);
    record_json::putMember(json, "payment_breakdown", paymentBreakdown);
    return json;
}
