// What the deal confirmation chain computes: the amounts of a deal case (finalCalculations), the
// deal summary read back from a deal record's description, the commission overview, the "booking-save"
// body, and the deal case save that creates one case per deal record whatever is retried.
#pragma once

#include "models/deals/booking_data.h"
#include "models/deals/booking_detail.h"
#include "models/deals/service_detail.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace deal_confirmation {

// Each amount rounded to `decimals` through its fixed-point text. Writes every tax's computed amount
// into `computed` (same order as `taxes`) when given.
[[nodiscard]] double calculateTotalTaxAmount(const std::optional<std::vector<TaxData>>& taxes, double amount,
                                             int decimals, std::vector<double>* computed = nullptr);
[[nodiscard]] BookingAmountModel finalCalculations(double discount, double price,
                                                   const std::optional<std::vector<TaxData>>& taxes,
                                                   int decimals);

// "Label: value" lines of a deal summary; a later label replaces an earlier one.
[[nodiscard]] QMap<QString, QString> parseDealSummaryFields(const std::optional<QString>& description);

struct CommissionOverview {
    double price = 0;
    std::optional<double> percent;
    std::optional<double> amount;
    QString whoPays;
};
[[nodiscard]] CommissionOverview commissionOverview(const ServiceData& record);

// The configuration's cancellation charge.
struct CancellationPolicy {
    bool enabled = false;
    double amount = 0;
    qint64 hours = 0;
};
[[nodiscard]] CancellationPolicy configuredCancellationPolicy();
// The final confirmation's notice: "* A 5.0% fee applies for cancellations made within 24 hours of the
// scheduled time." (in Arabic without the "A"); none while the switch is off or for a free record.
[[nodiscard]] std::optional<QString> cancellationNotice(const CancellationPolicy& policy, const ServiceData& record,
                                                        const QString& languageCode);
// The confirmation page's wallet balance line: the wallet switched on and a fixed-price record.
[[nodiscard]] bool showsWalletBalance(bool walletEnabled, const ServiceData& record);

// "2025-03-01 14:05:09.123" with the microseconds' three further digits when they are not zero.
[[nodiscard]] QString localDateTimeText(const QDateTime& when);

struct BookingSaveInput {
    const ServiceDetailResponse* data = nullptr;
    // The run-time texts of the confirmation page.
    QString notes;
    QString address;
    QString dateTime;
    std::optional<double> totalAmount;
    BookingAmountModel amounts;
    boost::json::object dealContext;
    QString kycRepresents = QStringLiteral("buyer");
    QString sellerLegalName;
    std::optional<ShopModel> selectedShop;
    qint64 userId = 0;
    int priceDecimals = 0;
};

[[nodiscard]] QString dealKindOf(const boost::json::object& dealContext);
[[nodiscard]] bool kycCapable(const boost::json::object& dealContext);
[[nodiscard]] bool secondaryKyc(const boost::json::object& dealContext);
[[nodiscard]] boost::json::object buildBookingSaveBody(const BookingSaveInput& input);

// Saves the deal case of one deal record. Every attempt carries the same idempotency key (header
// "Idempotency-Key" and body "idempotency_key"), so a repeated "booking-save" gives the same case;
// once "booking-save" has answered, a retry only reads "booking-detail" again.
class DealCaseSaver {
public:
    using Post = std::function<QCoro::Task<boost::json::object>(QString endpoint, boost::json::object body,
                                                                QMap<QString, QString> extraHeaders)>;
    using ReadDetail = std::function<QCoro::Task<BookingDetailResponse>(boost::json::object body)>;

    DealCaseSaver();
    // For tests: the transport and the key.
    DealCaseSaver(Post post, ReadDetail readDetail, QString idempotencyKey);

    [[nodiscard]] const QString& idempotencyKey() const { return m_key; }
    [[nodiscard]] std::optional<qint64> bookingId() const { return m_bookingId; }
    // Fails with the transport's error; the case id read so far is kept for the retry.
    [[nodiscard]] QCoro::Task<BookingDetailResponse> save(boost::json::object body, bool kycCapable, qint64 userId);

private:
    Post m_post;
    ReadDetail m_readDetail;
    QString m_key;
    std::optional<qint64> m_bookingId;
};

}  // namespace deal_confirmation
