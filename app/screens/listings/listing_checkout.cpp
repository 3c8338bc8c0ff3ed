#include "screens/listings/listing_checkout.h"

#include "locale/app_language.h"

#include "networks/listings/zelto_listing_api.h"
#include "platform/card_payment_sheet.h"
#include "platform/errors.h"
#include "screens/listings/listing_payment_sheets.h"
#include "services/listings/listing_formatting.h"
#include "utils/dotenv.h"

#include <QHash>
#include <QPointer>

#include <stdexcept>

namespace {

QHash<qint64, QString>& unconfirmedIntents() {
    static QHash<qint64, QString> intents;
    return intents;
}

// Confirms once, then up to kConfirmRetries times more; the last failure passes on.
QCoro::Task<void> confirmWithRetries(std::shared_ptr<ZeltoListingApi> api, qint64 listingId, QString intentId) {
    std::exception_ptr failure;
    for (int attempt = 0; attempt <= listing_checkout::kConfirmRetries; ++attempt) {
        try {
            QCoro::Task<void> confirming = api->confirmStripePayment(listingId, listing_checkout::optionName(ZeltoListingPayOption::card),
                                                                     intentId);
            co_await std::move(confirming);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<void> confirmOrRemember(std::shared_ptr<ZeltoListingApi> api, qint64 listingId, QString intentId) {
    try {
        QCoro::Task<void> confirming = confirmWithRetries(api, listingId, intentId);
        co_await std::move(confirming);
    } catch (...) {
        unconfirmedIntents().insert(listingId, intentId);
        throw std::runtime_error(listing_checkout::kUnconfirmedMessage);
    }
    unconfirmedIntents().remove(listingId);
}

}  // namespace

namespace listing_checkout {

QString optionName(ZeltoListingPayOption option) {
    switch (option) {
    case ZeltoListingPayOption::card:
        return QStringLiteral("card");
    case ZeltoListingPayOption::googlePay:
        return QStringLiteral("googlePay");
    case ZeltoListingPayOption::applePay:
        break;
    }
    return QStringLiteral("applePay");
}

QString pickerHeading(double amount, const QString& currency) {
    return app_language::current().uiFormat(QStringLiteral("Pay {amount}"),
                                         {{QStringLiteral("amount"), ZeltoListingFormatting::money(amount, currency, 2)}});
}

QString intentOfSecret(const QString& clientSecret) {
    const auto at = clientSecret.indexOf(QLatin1String("_secret_"));
    return at > 0 ? clientSecret.left(at) : QString();
}

std::optional<QString> unconfirmedIntent(qint64 listingId) {
    const auto found = unconfirmedIntents().constFind(listingId);
    return found == unconfirmedIntents().cend() ? std::nullopt : std::optional<QString>(*found);
}

void forgetUnconfirmed() { unconfirmedIntents().clear(); }

QCoro::Task<ListingPaymentOutcome> pay(std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item, Hooks hooks) {
    if (const auto earlier = unconfirmedIntent(item.id)) {
        QCoro::Task<void> confirming = confirmOrRemember(api, item.id, *earlier);
        co_await std::move(confirming);
        co_return ListingPaymentOutcome::confirmed;
    }
    QCoro::Task<std::optional<ZeltoListingPayOption>> picking = hooks.pickOption(item.totalAmount);
    const std::optional<ZeltoListingPayOption> option = co_await std::move(picking);
    if (!option) {
        co_return ListingPaymentOutcome::dismissed;
    }
    // The wallet tiles are disabled on this computer; nothing is prepared for them.
    if (*option == ZeltoListingPayOption::applePay) {
        throw std::runtime_error("Apple Pay is only available on iOS.");
    }
    if (*option == ZeltoListingPayOption::googlePay) {
        throw std::runtime_error("Google Pay is only available on Android.");
    }
    QCoro::Task<ZeltoListingPaymentIntent> preparing = api->prepareStripePayment(item.id);
    const ZeltoListingPaymentIntent intent = co_await std::move(preparing);
    platform::CardPaymentSheet* sheet = hooks.sheet;
    if (!sheet) {
        throw platform::UnavailableError(QString(platform::kErrorUnavailable), platform::cardPaymentUnavailableText());
    }
    QCoro::Task<void> applying = sheet->applySettings({intent.publishableKey, hooks.merchantIdentifier, hooks.returnScheme});
    co_await std::move(applying);
    platform::CardPaymentSheetSetup setup;
    setup.clientSecret = intent.clientSecret;
    setup.amount = item.totalAmount;
    QCoro::Task<void> initialising = sheet->initialise(setup);
    co_await std::move(initialising);
    QCoro::Task<void> presenting = sheet->present();
    co_await std::move(presenting);
    QCoro::Task<void> confirming = confirmOrRemember(api, item.id, intent.paymentIntentId);
    co_await std::move(confirming);
    co_return ListingPaymentOutcome::confirmed;
}

QCoro::Task<ListingPaymentOutcome> payOver(QWidget* from, std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item) {
    QPointer<QWidget> over(from);
    const listing_payment_sheets::CardSheet card = listing_payment_sheets::cardSheetOver(over);
    Hooks hooks;
    hooks.merchantIdentifier = appEnv().valueOr(QStringLiteral("ZELTO_CARD_MERCHANT_IDENTIFIER"), QString()).trimmed();
    hooks.returnScheme = appEnv().valueOr(QStringLiteral("ZELTO_CARD_RETURN_SCHEME"), QString()).trimmed();
    hooks.sheet = card.sheet;
    hooks.pickOption = [over](double amount) { return listing_payment_sheets::pickOption(over, amount); };
    QCoro::Task<ListingPaymentOutcome> paying = pay(std::move(api), std::move(item), std::move(hooks));
    co_return co_await std::move(paying);
}

}  // namespace listing_checkout
