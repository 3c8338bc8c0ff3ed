// The detail of one deal case: the envelope and the records only it carries (posted request, stage
// documents, reviews, history).
#pragma once

#include "models/deals/booking_data.h"
#include "models/deals/service_data.h"
#include "models/deals/shop_model.h"
#include "models/user_data.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The posted request attached to a deal case.
struct PostJobData {
    std::optional<json_read::JsonNumber> id;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> reason;
    std::optional<json_read::JsonNumber> price;
    std::optional<json_read::JsonNumber> jobPrice;
    std::optional<json_read::JsonNumber> providerId;
    std::optional<json_read::JsonNumber> customerId;
    std::optional<QString> customerName;
    std::optional<QString> status;
    std::optional<QString> customerProfile;
    std::optional<bool> canBid;
    std::optional<QString> createdAt;
    std::optional<std::vector<ServiceData>> service;

    [[nodiscard]] static PostJobData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// A document uploaded for one stage of a deal case.
struct ServiceProof {
    std::optional<std::int64_t> id;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<std::int64_t> serviceId;
    std::optional<std::int64_t> bookingId;
    std::optional<std::int64_t> userId;
    std::optional<QString> handymanName;
    std::optional<QString> serviceName;
    std::optional<QString> stage;
    std::optional<QStringList> attachments;

    [[nodiscard]] static ServiceProof fromJson(const boost::json::object& json);
    // All ten keys, none as JSON null.
    [[nodiscard]] boost::json::object toJson() const;
};

// A review (of a deal case, a deal record or an employee).
struct RatingData {
    std::optional<json_read::JsonNumber> id;
    std::optional<json_read::JsonNumber> rating;
    std::optional<QString> review;
    std::optional<json_read::JsonNumber> serviceId;
    std::optional<json_read::JsonNumber> bookingId;
    std::optional<QString> createdAt;
    std::optional<QString> customerName;
    std::optional<QString> profileImage;
    std::optional<QString> customerProfileImage;
    std::optional<QString> handymanProfileImage;
    std::optional<QString> serviceName;
    std::optional<json_read::JsonNumber> handymanId;
    std::optional<json_read::JsonNumber> customerId;
    std::optional<QString> handymanName;
    std::optional<std::vector<Attachments>> attchmentsArray;

    [[nodiscard]] static RatingData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// One line of a deal case's history.
struct BookingActivity {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> bookingId;
    std::optional<QString> datetime;
    std::optional<QString> activityType;
    std::optional<QString> activityMessage;
    std::optional<QString> activityData;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    [[nodiscard]] static BookingActivity fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct BookingDetailResponse {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    BookingDetailResponse();
    BookingDetailResponse(const BookingDetailResponse&);
    BookingDetailResponse(BookingDetailResponse&&) noexcept;
    BookingDetailResponse& operator=(const BookingDetailResponse&);
    BookingDetailResponse& operator=(BookingDetailResponse&&) noexcept;
    ~BookingDetailResponse();

    // The client-KYC block, kept as the back end sent it for the KYC screens to read; only a JSON
    // object counts (anything else is none, never a failure).
    std::optional<boost::json::object> kyc;
    std::optional<BookingData> bookingDetail;
    std::optional<ServiceData> service;
    std::optional<UserData> customer;
    std::optional<std::vector<BookingActivity>> bookingActivity;
    std::optional<UserData> providerData;
    std::optional<std::vector<RatingData>> ratingData;
    std::optional<CouponData> couponData;
    // The employees of the deal case.
    std::optional<std::vector<UserData>> handymanData;
    // Stage documents.
    std::optional<std::vector<ServiceProof>> serviceProof;
    std::optional<PostJobData> postRequestDetail;
    std::optional<ShopModel> shopData;

    [[nodiscard]] static BookingDetailResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
    // The id of "booking_detail", or none.
    [[nodiscard]] std::optional<std::int64_t> bookingId() const;
};
