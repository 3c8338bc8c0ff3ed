// The deal confirmation chain's amounts, summary reading, "booking-save" body and deal case save.
#include "services/deal_wizard/deal_confirmation.h"

#include "models/model_json.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_apis_deals.h"
#include "networks/rest_transport.h"
#include "services/deal_wizard/deal_numbers.h"
#include "store/app_configuration_store.h"
#include "locale/main.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QUuid>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace deal_confirmation {

CancellationPolicy configuredCancellationPolicy() {
    const AppConfigurationStore& configuration = main::appConfigurationStore();
    return CancellationPolicy{configuration.cancellationCharge(), configuration.cancellationChargeAmount(),
                              configuration.cancellationChargeHours()};
}

// Free records and a disabled policy give no notice. The language is matched by prefix after
// trimming and lowercasing, so " AR-ae " counts as Arabic, while an empty code gives the English
// text.
std::optional<QString> cancellationNotice(const CancellationPolicy& policy, const ServiceData& record,
                                          const QString& languageCode) {
    if (!policy.enabled || record.isFreeService()) {
        return std::nullopt;
    }
    const bool arabic = languageCode.trimmed().toLower().startsWith(QLatin1String("ar"));
    const QString lead = arabic ? QStringLiteral("*  ") : QStringLiteral("* A ");
    return lead + deal_numbers::decimalText(policy.amount) + QStringLiteral("% ") +
           (arabic ? QStringLiteral("تُطبق الرسوم على الإلغاءات التي تتم خلال")
                   : QStringLiteral("fee applies for cancellations made within")) +
           QLatin1Char(' ') + QString::number(policy.hours) + QLatin1Char(' ') +
           (arabic ? QStringLiteral("ساعات من الوقت المجدول.") : QStringLiteral("hours of the scheduled time."));
}

bool showsWalletBalance(bool walletEnabled, const ServiceData& record) {
    return walletEnabled && record.isFixedService();
}

namespace {

double r(double value, int decimals) {
    return deal_numbers::rounded(value, decimals);
}

// Absent optional numbers become the fallback, so a tax without a value adds 0 and a record
// without a price counts as 0.
double numberOr(const std::optional<json_read::JsonNumber>& number, double fallback = 0.0) {
    return number ? number->toDouble() : fallback;
}

// Sends the JSON body with the usual token headers plus the caller's own. When the handled
// response carries no JSON, the result is an empty object, which `DealCaseSaver::save` then
// rejects because it holds no "booking_id".
QCoro::Task<boost::json::object> postWithHeaders(QString endpoint, boost::json::object body,
                                                 QMap<QString, QString> extraHeaders) {
    RequestOptions options;
    options.method = RequestMethod::Post;
    options.request = network_utils::jsonBody(std::move(body));
    HeaderMap headers = network_utils::buildHeaderTokens();
    for (auto it = extraHeaders.cbegin(); it != extraHeaders.cend(); ++it) {
        headers.insert(it.key(), it.value());
    }
    options.header = std::move(headers);
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    const std::optional<boost::json::value> json = network_utils::handleResponse(response);
    co_return json ? json_read::asObject(*json) : boost::json::object{};
}

QCoro::Task<BookingDetailResponse> readDetail(boost::json::object body) {
    return rest_apis::bookingDetail(std::move(body));
}

// The process-wide list of details read after a save, in the order the cases were first saved.
// `keepSavedDetail` fills it and `main::cachedBookingDetailListSave` exposes it.
std::vector<std::pair<qint64, BookingDetailResponse>>& savedDetails() {
    static std::vector<std::pair<qint64, BookingDetailResponse>> details;
    return details;
}

void keepSavedDetail(qint64 bookingId, const BookingDetailResponse& detail) {
    auto& details = savedDetails();
    const auto kept = std::find_if(details.begin(), details.end(),
                                   [bookingId](const auto& pair) { return pair.first == bookingId; });
    // An id already in the list is overwritten in place, so a repeated save keeps its position and
    // each id appears once.
    if (kept != details.end()) {
        kept->second = detail;
    } else {
        details.emplace_back(bookingId, detail);
    }
}

}  // namespace

// A "percent" tax is taken from `amount`; another type is a flat sum. Each tax is rounded before
// it is added: for 99.99 with two decimals, 5 percent gives 4.9995, counted as 5.00, and a flat
// 2.5 makes the total 7.50.
double calculateTotalTaxAmount(const std::optional<std::vector<TaxData>>& taxes, double amount, int decimals,
                               std::vector<double>* computed) {
    double total = 0;
    if (!taxes) {
        return 0;
    }
    for (const TaxData& tax : *taxes) {
        const double value = numberOr(tax.value);
        const double taxAmount = tax.type == QStringLiteral("percent") ? amount * value / 100.0 : value;
        if (computed != nullptr) {
            // The amount goes in before rounding and is appended, so the caller should pass an
            // empty vector to keep it aligned with `taxes`. Without a tax list the vector is left
            // untouched.
            computed->push_back(taxAmount);
        }
        total += r(taxAmount, decimals);
    }
    return r(total, decimals);
}

// `discount` is a percentage, and tax is charged on the discounted price. Price 1000, discount 10
// and one 5 percent tax give a discount of 100, a subtotal of 900, a tax of 45 and a grand total
// of 945. Each step works on the already rounded result before it, so the shown amounts add up.
BookingAmountModel finalCalculations(double discount, double price, const std::optional<std::vector<TaxData>>& taxes,
                                     int decimals) {
    BookingAmountModel model;
    model.finalTotalServicePrice = r(price, decimals);
    model.finalDiscountAmount = discount == 0 ? 0 : r(model.finalTotalServicePrice / 100.0 * discount, decimals);
    model.finalCouponDiscountAmount = 0;
    model.finalServiceAddonAmount = 0;
    model.finalSubTotal = r(model.finalTotalServicePrice - model.finalDiscountAmount, decimals);
    model.finalTotalTax = calculateTotalTaxAmount(taxes, model.finalSubTotal, decimals);
    model.finalGrandTotalAmount = r(model.finalSubTotal + model.finalTotalTax, decimals);
    return model;
}

QMap<QString, QString> parseDealSummaryFields(const std::optional<QString>& description) {
    QMap<QString, QString> fields;
    if (!description || description->isEmpty()) {
        return fields;
    }
    for (const QString& raw : description->split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Only the first colon separates, so "Time: 10:30" gives the label "Time" and the value
        // "10:30". Lines without a colon, or starting with one, are skipped.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (line.isEmpty() || colon <= 0) {
            continue;
        }
        const QString label = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        // Because blank values are not stored, a later "Price:" with nothing after it does not
        // wipe out an earlier price.
        if (!label.isEmpty() && !value.isEmpty()) {
            fields.insert(label, value);
        }
    }
    return fields;
}

CommissionOverview commissionOverview(const ServiceData& record) {
    const QMap<QString, QString> fields = parseDealSummaryFields(record.description);
    // Labels must match exactly, including case. An absent label gives nullopt, not an empty text.
    const auto field = [&fields](const char* label) -> std::optional<QString> {
        const auto found = fields.constFind(QString::fromLatin1(label));
        return found == fields.cend() ? std::nullopt : std::optional<QString>(*found);
    };
    CommissionOverview overview;
    const std::optional<double> price = deal_numbers::firstNumber(field("Price"));
    // The price in the summary wins when it is above zero; otherwise the record's own price is
    // used, or 0 if it has none.
    overview.price = price && *price > 0 ? *price : numberOr(record.price);
    overview.percent = deal_numbers::firstNumber(field("Commission %"));
    overview.amount = deal_numbers::firstNumber(field("Commission Amount"));
    // A stated commission amount is kept as it is, even if it disagrees with the percentage. Only
    // when it is absent is it derived: 2 percent of 1500000 gives 30000. With neither stated, the
    // amount stays empty.
    if (!overview.amount && overview.percent) {
        overview.amount = *overview.percent * overview.price / 100.0;
    }
    overview.whoPays = field("Who Pays Commission").value_or(QString());
    return overview;
}

QString localDateTimeText(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// A missing or null kind gives an empty text, which `kycCapable` treats as not capable. The text
// is lowercased but not trimmed.
QString dealKindOf(const boost::json::object& dealContext) {
    const auto* kind = dealContext.if_contains("deal_kind");
    return kind == nullptr || kind->is_null() ? QString() : json_read::textForm(*kind).toLower();
}

// Both spellings of the off-plan kind are accepted. `buildBookingSaveBody` adds the "kyc_" fields
// for these kinds only.
bool kycCapable(const boost::json::object& dealContext) {
    const QString kind = dealKindOf(dealContext);
    return kind == QLatin1String("off_plan") || kind == QLatin1String("offplan") ||
           kind == QLatin1String("secondary");
}

bool secondaryKyc(const boost::json::object& dealContext) {
    return kycCapable(dealContext) && dealKindOf(dealContext) == QLatin1String("secondary");
}

// Builds the body in layers whose order matters: fixed fields first, then the deal context, then
// the KYC, shop and amount fields. Later assignments overwrite what the context put in, except for
// the shop fields, which give way to it.
boost::json::object buildBookingSaveBody(const BookingSaveInput& input) {
    // Static empty objects stand in for missing data, so the references below stay valid and the
    // body is still built, with empty or null fields.
    static const ServiceDetailResponse empty;
    const ServiceDetailResponse& data = input.data != nullptr ? *input.data : empty;
    static const ServiceData emptyRecord;
    const ServiceData& record = data.serviceDetail ? *data.serviceDetail : emptyRecord;
    const bool free = record.isFreeService();
    const bool slots = record.isSlotAvailable();
    const auto text = [](const QString& value) { return model_json::toJsonText(value); };

    boost::json::object body;
    body["id"] = "";
    body["service_id"] = text(record.id ? QString::number(*record.id) : QString());
    body["provider_id"] = text(QString::number(input.userId));
    body["customer_id"] = text(QString::number(input.userId));
    body["description"] = text(input.notes);
    body["address"] = text(input.address);
    // A record with slots carries its own booking date; for others the date entered on the page is
    // sent.
    body["date"] = text(slots ? record.bookingDate.value_or(QString()) : input.dateTime);
    body["coupon_id"] = "";
    body["amount"] = record.price ? model_json::toJsonNumber(*record.price) : boost::json::value(nullptr);
    // A free record sends zero whatever total the caller passed, and a missing total counts as
    // zero too.
    body["total_amount"] = text(deal_numbers::fixed(free ? 0.0 : input.totalAmount.value_or(0.0), input.priceDecimals));
    body["quantity"] = "1";
    body["discount"] = text(record.discount ? record.discount->toString() : QString());
    body["booking_address_id"] =
        record.bookingAddressId ? boost::json::value(*record.bookingAddressId) : boost::json::value(nullptr);
    body["type"] = "service";
    body["booking_package"] = nullptr;
    body["service_addon_id"] = boost::json::array{};

    // Keys the deal context may not set. The list includes "tax", "status" and the booking slot
    // keys, which are written further down only under conditions, so the context cannot supply
    // them when those conditions fail.
    static const char* const reserved[] = {"id",          "service_id", "provider_id",        "customer_id",
                                           "type",        "amount",     "total_amount",       "coupon_id",
                                           "quantity",    "booking_address_id", "booking_package", "service_addon_id",
                                           "discount",    "date",       "address",            "description",
                                           "tax",         "booking_date", "booking_slot",     "booking_day",
                                           "status"};
    for (const auto& entry : input.dealContext) {
        const std::string_view key = entry.key();
        bool isReserved = false;
        for (const char* name : reserved) {
            // `key` is a string_view, so this compares characters and not pointers.
            isReserved = isReserved || key == name;
        }
        const boost::json::value& value = entry.value();
        // Nulls and blank strings are dropped, but values such as 0, false or an empty array are
        // passed on.
        if (isReserved || value.is_null() || (value.is_string() && json_read::textForm(value).trimmed().isEmpty())) {
            continue;
        }
        body[key] = value;
    }
    if (kycCapable(input.dealContext)) {
        const bool secondary = secondaryKyc(input.dealContext);
        // Off-plan deals send "buyer" regardless of `kycRepresents`; only secondary deals use the
        // caller's choice. This runs after the context loop, so it replaces a "kyc_represents"
        // found there.
        body["kyc_represents"] = text(secondary ? input.kycRepresents : QStringLiteral("buyer"));
        // The seller's name is sent only for a secondary deal that represents someone other than
        // the buyer.
        if (secondary && input.kycRepresents != QLatin1String("buyer")) {
            body["kyc_seller_name"] = text(input.sellerLegalName.trimmed());
        }
    }
    if (record.visitType.value_or(QString()).trimmed().toLower() == QLatin1String("on_shop") && !data.shop.empty()) {
        // Without a selected shop the first one in the list is used; the condition above
        // guarantees that there is one.
        const ShopModel& shop = input.selectedShop ? *input.selectedShop : data.shop.front();
        boost::json::array images;
        for (const QString& image : shop.shopImage) {
            images.emplace_back(text(image));
        }
        const std::pair<const char*, boost::json::value> shopKeys[] = {
            {"shop_id", shop.id},           {"shop_name", text(shop.name)},
            {"shop_address", text(shop.address)}, {"shop_city", text(shop.cityName)},
            {"shop_state", text(shop.stateName)}, {"shop_country", text(shop.countryName)},
            {"email", text(shop.email)},    {"contact_number", text(shop.contactNumber)},
            {"shop_image", images}};
        for (const auto& [key, value] : shopKeys) {
            // A value from the deal context wins, for instance its own "email" or "contact_number"
            // over the shop's.
            if (!body.contains(key)) {
                body[key] = value;
            }
        }
    }
    // These keys are not in the reserved list, so writing them after the context loop is what
    // makes the computed amounts prevail.
    body["final_total_service_price"] = input.amounts.finalTotalServicePrice;
    body["final_total_tax"] = input.amounts.finalTotalTax;
    body["final_sub_total"] = input.amounts.finalSubTotal;
    body["final_discount_amount"] = input.amounts.finalDiscountAmount;
    body["final_coupon_discount_amount"] = 0;
    if (slots) {
        body["booking_date"] = text(record.bookingDate.value_or(QString()));
        body["booking_slot"] = text(record.bookingSlot.value_or(QString()));
        body["booking_day"] = text(record.bookingDay.value_or(QString()));
    }
    // The "tax" key is left out altogether for a free record or an empty tax list.
    if (!free && data.taxes && !data.taxes->empty()) {
        boost::json::array taxes;
        for (const TaxData& tax : *data.taxes) {
            taxes.emplace_back(tax.toJson());
        }
        body["tax"] = std::move(taxes);
    }
    // The status is sent only when all three hold: the record is not free, takes an advance
    // payment and has a fixed price.
    if (!free && record.isAdvancePayment() && record.isFixedService()) {
        body["status"] = "waiting";
    }
    return body;
}

// Each saver draws a new key when it is constructed. Retries must go through the same saver: a new
// one would send a different key and would not know the stored case id.
DealCaseSaver::DealCaseSaver()
    : DealCaseSaver(&postWithHeaders, &readDetail, QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

DealCaseSaver::DealCaseSaver(Post post, ReadDetail readDetail, QString idempotencyKey)
    : m_post(std::move(post)), m_readDetail(std::move(readDetail)), m_key(std::move(idempotencyKey)) {}

// Works in two stages, posting the case and then reading its detail, with `m_bookingId` marking
// the first as done. If the post answers 77 and the read then fails, the next call skips the post
// and reads case 77. Members are used after each wait, so the saver must outlive the returned
// task.
QCoro::Task<BookingDetailResponse> DealCaseSaver::save(boost::json::object body, bool kycCapable, qint64 userId) {
    if (!m_bookingId) {
        QMap<QString, QString> headers{{QStringLiteral("Idempotency-Key"), m_key}};
        if (kycCapable) {
            headers.insert(QStringLiteral("X-Zelto-Kyc-Version"), QStringLiteral("1"));
        }
        // Set here so that it replaces a key already in the caller's body and matches the header.
        body["idempotency_key"] = model_json::toJsonText(m_key);
        auto posting = m_post(QStringLiteral("booking-save"), std::move(body), std::move(headers));
        const boost::json::object answer = co_await std::move(posting);
        const auto* id = answer.if_contains("booking_id");
        const std::optional<json_read::JsonNumber> number =
            id != nullptr ? json_read::tolerantNumber(*id) : std::nullopt;
        // Throwing before `m_bookingId` is set means the next call posts again, with the same key.
        if (!number) {
            throw std::runtime_error("The deal case was saved without an id.");
        }
        // Stored before the detail is read, so a failure there cannot lose the id.
        m_bookingId = number->toInt64();
    }
    boost::json::object detailBody{{"booking_id", *m_bookingId}, {"customer_id", userId}};
    auto reading = m_readDetail(std::move(detailBody));
    BookingDetailResponse detail = co_await std::move(reading);
    // The coupon arrives beside the booking detail and is copied into it. This must come before
    // the detail is kept, so that the list and the caller get the same content.
    if (detail.bookingDetail && detail.couponData) {
        detail.bookingDetail->couponData = detail.couponData;
    }
    keepSavedDetail(*m_bookingId, detail);
    co_return detail;
}

}  // namespace deal_confirmation

// Gives a reference to the live list, not a snapshot. Saving a new case may reallocate the vector,
// so do not hold references to its elements across a save.
const std::vector<std::pair<qint64, BookingDetailResponse>>& main::cachedBookingDetailListSave() {
    return deal_confirmation::savedDetails();
}
