// The back end's academy orders on the main REST API: the price of a program (quote), the order with its
// prepared card payment (prepare-order), the report of a finished card payment (confirm-payment) and the
// user's orders page by page (my-orders); with the records they send and read.
#pragma once

#include "utils/dart_values.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct AcademyQuoteRequest {
    std::int64_t courseId = 0;
    std::int64_t programId = 0;
    bool withExam = false;
    std::optional<QString> promoCode;
    double programPrice = 0;
    double examPrice = 0;

    // "promo_code" only when the trimmed code is not blank.
    [[nodiscard]] boost::json::object toJson() const;
};

struct AcademyQuoteResponse {
    double amountToPay = 0;
    std::optional<double> vat;
    std::optional<double> subTotal;
    QString currency = QStringLiteral("AED");

    [[nodiscard]] static AcademyQuoteResponse fromJson(const boost::json::object& json);
};

// One academy order as the back end keeps it.
struct AcademyOrderRecord {
    QString orderUuid;
    std::int64_t courseId = 0;
    std::int64_t programId = 0;
    QString courseName;
    QString courseImage;
    QString category;
    QString programTitle;
    double amountToPay = 0;
    QString currency = QStringLiteral("AED");
    QString paymentStatus;
    QString status;
    QString txnId;
    QString providerOrderId;
    QString providerError;
    std::optional<dart::DartDateTime> createdAt;

    [[nodiscard]] static AcademyOrderRecord fromJson(const boost::json::object& json);
    // `status` when it is not blank, else `paymentStatus`.
    [[nodiscard]] QString effectiveStatus() const;
    // "Paid - Completed", "Paid - Provider Pending", "Failed", "Cancelled", else "Pending Payment".
    [[nodiscard]] QString displayStatus() const;
};

// The card payment the back end prepared for an order: the processor's publishable key, the intent's id
// and its client secret (held in memory for this one payment; never stored, logged or shown).
struct AcademyPreparedPayment {
    QString publishableKey;
    QString paymentIntentId;
    QString clientSecret;
    double amountToPay = 0;

    [[nodiscard]] static AcademyPreparedPayment fromJson(const boost::json::object& json);
    // The three values all non-blank.
    [[nodiscard]] bool usable() const;
};

struct AcademyPrepareOrderRequest {
    QString firstName;
    QString lastName;
    QString email;
    QString mobile;
    std::int64_t courseId = 0;
    std::int64_t programId = 0;
    bool withExam = false;
    double amountToPay = 0;
    std::optional<double> subTotal;
    std::optional<double> vat;
    std::optional<QString> promoCode;
    QString courseName;
    QString courseImage;
    QString courseCategory;
    QString programTitle;
    QString programLanguage;
    QString programLocation;
    std::optional<dart::DartDateTime> programStartDate;
    std::optional<dart::DartDateTime> programEndDate;

    [[nodiscard]] boost::json::object toJson() const;
};

struct AcademyPrepareOrderResponse {
    bool status = false;
    QString message;
    bool requiresPayment = true;
    std::optional<AcademyOrderRecord> order;
    std::optional<AcademyPreparedPayment> payment;

    [[nodiscard]] static AcademyPrepareOrderResponse fromJson(const boost::json::object& json);
};

struct AcademyConfirmPaymentRequest {
    QString orderUuid;
    QString paymentIntentId;
    [[nodiscard]] boost::json::object toJson() const;
};

struct AcademyConfirmPaymentResponse {
    bool status = false;
    QString message;
    std::optional<AcademyOrderRecord> order;

    [[nodiscard]] static AcademyConfirmPaymentResponse fromJson(const boost::json::object& json);
};

struct AcademyOrdersPage {
    std::vector<AcademyOrderRecord> orders;
    std::int64_t currentPage = 1;
    std::int64_t lastPage = 1;

    [[nodiscard]] static AcademyOrdersPage fromJson(const boost::json::object& json);
};

// Each call is one request through the shared request function; failures are ZeltoNetworkException
// (an answer that is not a JSON object: std::runtime_error). Keeps nothing between calls.
class AcademyOrdersApi {
public:
    [[nodiscard]] QCoro::Task<AcademyQuoteResponse> quote(AcademyQuoteRequest request) const;
    [[nodiscard]] QCoro::Task<AcademyPrepareOrderResponse> prepareOrder(AcademyPrepareOrderRequest request) const;
    [[nodiscard]] QCoro::Task<AcademyConfirmPaymentResponse> confirmPayment(AcademyConfirmPaymentRequest request) const;
    [[nodiscard]] QCoro::Task<AcademyOrdersPage> myOrders(int page = 1, std::optional<QString> status = {}) const;

    // "zelto-academy/my-orders?page=N", with "&status=…" (form-encoded) unless blank or "all".
    [[nodiscard]] static QString myOrdersEndpoint(int page, const std::optional<QString>& status);
};
