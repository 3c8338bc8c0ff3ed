// Reading and writing the deal case detail.
#include "models/deals/booking_detail.h"

#include "models/deals/booking_kyc.h"

#include <boost/json.hpp>

using json_read::integer;
using json_read::number;
using json_read::text;
using model_json::put;
using model_json::putOrNull;

PostJobData PostJobData::fromJson(const boost::json::object& json) {
    PostJobData job;
    job.id = number(json, "id");
    job.title = text(json, "title");
    job.description = text(json, "description");
    job.reason = text(json, "reason");
    job.price = number(json, "price");
    job.jobPrice = number(json, "job_price");
    job.providerId = number(json, "provider_id");
    job.customerId = number(json, "customer_id");
    job.customerName = text(json, "customer_name");
    job.status = text(json, "status");
    job.customerProfile = text(json, "customer_profile");
    job.canBid = json_read::boolean(json, "can_bid");
    job.createdAt = text(json, "created_at");
    job.service = record_json::list<ServiceData>(json, "service");
    return job;
}

boost::json::object PostJobData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "title", title);
    putOrNull(json, "description", description);
    putOrNull(json, "reason", reason);
    putOrNull(json, "price", price);
    putOrNull(json, "job_price", jobPrice);
    putOrNull(json, "provider_id", providerId);
    putOrNull(json, "customer_id", customerId);
    putOrNull(json, "customer_name", customerName);
    putOrNull(json, "status", status);
    putOrNull(json, "customer_profile", customerProfile);
    record_json::putBoolOrNull(json, "can_bid", canBid);
    putOrNull(json, "created_at", createdAt);
    record_json::putList(json, "service", service);
    return json;
}

ServiceProof ServiceProof::fromJson(const boost::json::object& json) {
    ServiceProof proof;
    proof.id = integer(json, "id");
    proof.title = text(json, "title");
    proof.description = text(json, "description");
    proof.serviceId = integer(json, "service_id");
    proof.bookingId = integer(json, "booking_id");
    proof.userId = integer(json, "user_id");
    proof.handymanName = text(json, "handyman_name");
    proof.serviceName = text(json, "service_name");
    proof.stage = text(json, "stage");
    proof.attachments = json_read::textList(json, "attachments");
    return proof;
}

boost::json::object ServiceProof::toJson() const {
    boost::json::object json;
    put(json, "id", id);
    put(json, "title", title);
    put(json, "description", description);
    put(json, "service_id", serviceId);
    put(json, "booking_id", bookingId);
    put(json, "user_id", userId);
    put(json, "handyman_name", handymanName);
    put(json, "service_name", serviceName);
    put(json, "stage", stage);
    record_json::putTextList(json, "attachments", attachments);
    return json;
}

RatingData RatingData::fromJson(const boost::json::object& json) {
    RatingData rating;
    rating.id = number(json, "id");
    rating.rating = number(json, "rating");
    rating.review = text(json, "review");
    rating.serviceId = number(json, "service_id");
    rating.bookingId = number(json, "booking_id");
    rating.createdAt = text(json, "created_at");
    rating.customerName = text(json, "customer_name");
    rating.profileImage = text(json, "profile_image");
    rating.customerProfileImage = text(json, "customer_profile_image");
    rating.handymanProfileImage = text(json, "handyman_profile_image");
    rating.serviceName = text(json, "service_name");
    rating.handymanId = number(json, "handyman_id");
    rating.customerId = number(json, "customer_id");
    rating.handymanName = text(json, "handyman_name");
    rating.attchmentsArray = record_json::list<Attachments>(json, "attchments_array");
    return rating;
}

boost::json::object RatingData::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "rating", rating);
    putOrNull(json, "review", review);
    putOrNull(json, "service_id", serviceId);
    putOrNull(json, "booking_id", bookingId);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "customer_name", customerName);
    putOrNull(json, "profile_image", profileImage);
    putOrNull(json, "customer_profile_image", customerProfileImage);
    putOrNull(json, "handyman_profile_image", handymanProfileImage);
    putOrNull(json, "service_name", serviceName);
    putOrNull(json, "handyman_id", handymanId);
    putOrNull(json, "customer_id", customerId);
    putOrNull(json, "handyman_name", handymanName);
    record_json::putList(json, "attchments_array", attchmentsArray);
    return json;
}

BookingActivity BookingActivity::fromJson(const boost::json::object& json) {
    return BookingActivity{
        integer(json, "id"),         integer(json, "booking_id"),    text(json, "datetime"),
        text(json, "activity_type"), text(json, "activity_message"), text(json, "activity_data"),
        text(json, "created_at"),    text(json, "updated_at")};
}

boost::json::object BookingActivity::toJson() const {
    boost::json::object json;
    putOrNull(json, "id", id);
    putOrNull(json, "booking_id", bookingId);
    putOrNull(json, "datetime", datetime);
    putOrNull(json, "activity_type", activityType);
    putOrNull(json, "activity_message", activityMessage);
    putOrNull(json, "activity_data", activityData);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "updated_at", updatedAt);
    return json;
}

BookingDetailResponse::BookingDetailResponse() = default;
BookingDetailResponse::BookingDetailResponse(const BookingDetailResponse&) = default;
BookingDetailResponse::BookingDetailResponse(BookingDetailResponse&&) noexcept = default;
BookingDetailResponse& BookingDetailResponse::operator=(const BookingDetailResponse&) = default;
BookingDetailResponse& BookingDetailResponse::operator=(BookingDetailResponse&&) noexcept = default;
BookingDetailResponse::~BookingDetailResponse() = default;

BookingDetailResponse BookingDetailResponse::fromJson(const boost::json::object& json) {
    BookingDetailResponse detail;
    if (const auto* kyc = json.if_contains("kyc"); kyc != nullptr && kyc->is_object()) {
        detail.kyc = kyc->get_object();
    }
    detail.bookingDetail = record_json::member<BookingData>(json, "booking_detail");
    detail.service = record_json::member<ServiceData>(json, "service");
    detail.customer = record_json::member<UserData>(json, "customer");
    detail.bookingActivity = record_json::list<BookingActivity>(json, "booking_activity");
    detail.providerData = record_json::member<UserData>(json, "provider_data");
    detail.ratingData = record_json::list<RatingData>(json, "rating_data");
    detail.couponData = record_json::member<CouponData>(json, "coupon_data");
    detail.handymanData = record_json::list<UserData>(json, "handyman_data");
    detail.serviceProof = record_json::list<ServiceProof>(json, "service_proof");
    detail.postRequestDetail = record_json::member<PostJobData>(json, "post_request_detail");
    detail.shopData = record_json::member<ShopModel>(json, "shop_data");
    return detail;
}

boost::json::object BookingDetailResponse::toJson() const {
    boost::json::object json;
    if (kyc) {
        // Written as the KYC record writes itself, not as the back end sent it.
        json["kyc"] = BookingKyc::fromJson(*kyc).toJson();
    }
    record_json::putMember(json, "booking_detail", bookingDetail);
    record_json::putMember(json, "service", service);
    record_json::putMember(json, "customer", customer);
    record_json::putList(json, "booking_activity", bookingActivity);
    record_json::putMember(json, "provider_data", providerData);
    record_json::putList(json, "rating_data", ratingData);
    record_json::putMember(json, "coupon_data", couponData);
    record_json::putList(json, "handyman_data", handymanData);
    record_json::putList(json, "service_proof", serviceProof);
    record_json::putMember(json, "post_request_detail", postRequestDetail);
    record_json::putMember(json, "shop_data", shopData);
    return json;
}

std::optional<std::int64_t> BookingDetailResponse::bookingId() const {
    return bookingDetail ? bookingDetail->id : std::nullopt;
}
