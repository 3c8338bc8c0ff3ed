// The deal case (the back end's "booking") with its member records, its commission arithmetic, the
// wizard's amount summary and the deals list answer. Classic keys are read strictly; the deal keys
// (kind, buyer, property, commission) tolerantly.
#pragma once

#include "models/deals/service_data.h"
#include "models/pagination.h"
#include "models/user_data.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct CouponData {
    std::optional<std::int64_t> bookingId;
    std::optional<QString> code;
    std::optional<QString> createdAt;
    std::optional<QString> deletedAt;
    std::optional<json_read::JsonNumber> discount;
    std::optional<QString> discountType;
    std::optional<std::int64_t> id;
    std::optional<QString> updatedAt;

    [[nodiscard]] static CouponData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct TaxData {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> providerId;
    std::optional<QString> title;
    std::optional<QString> type;
    std::optional<json_read::JsonNumber> value;

    [[nodiscard]] static TaxData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct ExtraChargesModel {
    std::optional<json_read::JsonNumber> id;
    std::optional<json_read::JsonNumber> bookingId;
    std::optional<QString> title;
    std::optional<json_read::JsonNumber> price;
    std::optional<json_read::JsonNumber> qty;
    std::optional<boost::json::value> createdAt;
    std::optional<boost::json::value> updatedAt;

    [[nodiscard]] static ExtraChargesModel fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// An employee assigned to a deal case.
struct Handyman {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> bookingId;
    std::optional<std::int64_t> handymanId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<UserData> handyman;

    [[nodiscard]] static Handyman fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// An add-on of a deal case, read with defaults instead of none.
struct ServiceAddon {
    std::int64_t id = -1;
    QString name;
    QString serviceName;
    QString serviceaddonImage;
    std::int64_t serviceId = -1;
    std::int64_t serviceAddonId = -1;
    json_read::JsonNumber price = json_read::JsonNumber(std::int64_t{0});
    std::int64_t status = -1;
    QString deletedAt;
    QString createdAt;
    QString updatedAt;
    std::optional<record_json::Translations> translations;

    [[nodiscard]] static ServiceAddon fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct BookingData {
    // Defined in the .cpp: the copies and destructor of this many fields are generated there once, not in
    // every file that copies a record.
    BookingData();
    BookingData(const BookingData&);
    BookingData(BookingData&&) noexcept;
    BookingData& operator=(const BookingData&);
    BookingData& operator=(BookingData&&) noexcept;
    ~BookingData();

    std::optional<QString> address;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> date;
    std::optional<QString> description;
    std::optional<json_read::JsonNumber> discount;
    std::optional<json_read::JsonNumber> amount;
    std::optional<QString> bookingSlot;
    std::optional<QString> durationDiff;
    std::optional<QString> durationDiffHour;
    // Empty, never none, after reading.
    std::optional<std::vector<Handyman>> handyman;
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> paymentId;
    std::optional<QString> paymentMethod;
    std::optional<QString> providerImage;
    // Only the JSON boolean true.
    std::optional<bool> providerIsVerified;
    std::optional<QString> customerImage;
    std::optional<QString> paymentStatus;
    std::optional<std::int64_t> providerId;
    std::optional<QString> providerName;
    std::optional<QStringList> serviceAttchments;
    std::optional<std::vector<TaxData>> taxes;
    std::optional<CouponData> couponData;
    std::optional<std::int64_t> serviceId;
    std::optional<QString> serviceName;
    std::optional<QString> status;
    std::optional<QString> statusLabel;
    std::optional<std::int64_t> quantity;
    std::optional<QString> type;
    std::optional<std::int64_t> bookingAddressId;
    std::optional<json_read::JsonNumber> totalAmount;
    std::optional<std::int64_t> totalReview;
    std::optional<json_read::JsonNumber> totalRating;
    std::optional<std::int64_t> isCancelled;
    std::optional<QString> reason;
    std::optional<QString> startAt;
    std::optional<QString> endAt;
    std::optional<std::vector<ExtraChargesModel>> extraCharges;
    std::optional<QString> bookingType;
    std::optional<PackageData> bookingPackage;
    std::optional<json_read::JsonNumber> advancePaidAmount;
    std::optional<json_read::JsonNumber> finalTotalServicePrice;
    std::optional<json_read::JsonNumber> finalTotalTax;
    std::optional<json_read::JsonNumber> finalSubTotal;
    std::optional<json_read::JsonNumber> finalDiscountAmount;
    std::optional<json_read::JsonNumber> finalCouponDiscountAmount;
    std::optional<std::vector<ServiceAddon>> bookingAddonService;
    std::optional<QString> txnId;
    std::optional<json_read::JsonNumber> redeemedDiscount;
    std::optional<json_read::JsonNumber> redeemedPoints;
    std::optional<QString> qrLink;
    std::optional<QString> qrToken;
    std::optional<QString> qrGeneratedAt;
    // ---- Tolerant deal keys ----
    std::optional<std::int64_t> showNameOnDealPage;
    std::optional<QString> dealKind;
    std::optional<QString> developerTier;
    std::optional<QString> buyerFullName;
    std::optional<QString> buyerMobile;
    std::optional<QString> buyerEmail;
    std::optional<QString> buyerResidencyStatus;
    std::optional<json_read::JsonNumber> propertyPrice;
    std::optional<json_read::JsonNumber> bookingAmount;
    std::optional<json_read::JsonNumber> commissionPct;
    std::optional<json_read::JsonNumber> grossCommissionPct;
    std::optional<json_read::JsonNumber> commissionAmount;
    std::optional<json_read::JsonNumber> grossCommissionAmount;
    // "agent_commission_amount", else "user_commission_amount".
    std::optional<json_read::JsonNumber> agentCommissionAmount;
    std::optional<json_read::JsonNumber> zeltoCommissionAmount;
    std::optional<json_read::JsonNumber> agentCommissionPercent;
    // JSON true, or a number equal to 1.
    std::optional<bool> commissionSnapshotFinalized;
    std::optional<json_read::JsonNumber> commissionLockedAmount;
    std::optional<json_read::JsonNumber> commissionReleasedAmount;
    std::optional<QString> emirate;
    std::optional<QString> cityArea;
    std::optional<QString> developerName;
    std::optional<QString> developerLogoUrl;
    std::optional<QString> projectName;
    std::optional<QString> buildingNumber;
    std::optional<QString> propertyType;
    std::optional<QString> bedrooms;
    std::optional<QString> furnishedStatus;
    std::optional<QString> dateOfOffer;

    [[nodiscard]] static BookingData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;

    // The tolerant readers of the deal keys.
    [[nodiscard]] static std::optional<json_read::JsonNumber> _numOrNull(const boost::json::value* value);
    [[nodiscard]] static std::optional<QString> _strOrNull(const boost::json::value* value);
    [[nodiscard]] static std::optional<std::int64_t> _intOrNull(const boost::json::value* value);

    // The agent's amount when given; else, without a percent, the commission amount (0 when none);
    // else percent of the gross (else plain) commission, in real arithmetic.
    [[nodiscard]] json_read::JsonNumber agentPayableCommission() const;
    // The platform's amount when given; else base − agent share, kept within 0..base (0 for a base
    // below 0).
    [[nodiscard]] json_read::JsonNumber zeltoCommissionShare() const;
    [[nodiscard]] bool isHourlyService() const;
};

// The deal wizard's price summary.
struct BookingAmountModel {
    double finalTotalServicePrice = 0;
    double finalTotalTax = 0;
    double finalSubTotal = 0;
    double finalServiceAddonAmount = 0;
    double finalDiscountAmount = 0;
    std::int64_t finalCouponDiscountAmount = 0;
    double finalGrandTotalAmount = 0;

    // Exactly the five keys the back end takes; the coupon discount always 0.
    [[nodiscard]] boost::json::object toJson() const;
};

// Texts only: a number fails the answer.
struct PaymentBreakdown {
    std::optional<QString> adminEarned;
    std::optional<QString> handymanEarned;
    std::optional<QString> providerEarned;
    std::optional<QString> tax;
    std::optional<QString> discount;

    [[nodiscard]] static PaymentBreakdown fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct BookingListResponse {
    std::optional<std::vector<BookingData>> data;
    std::optional<Pagination> pagination;
    std::optional<QString> totalEarning;
    std::optional<PaymentBreakdown> paymentBreakdown;

    [[nodiscard]] static BookingListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};
