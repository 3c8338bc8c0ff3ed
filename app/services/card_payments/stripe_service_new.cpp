/*
 * Takes one card payment through the processor's sheet, using an intent prepared beforehand. pay()
 * guards against a second run, sets the busy flag and picks the sheet; run() then applies the
 * settings, initialises the sheet, presents it and calls the completion callback, in that order.
 * Whatever fails in run() comes back to pay(), which turns it into a StripePaymentFailure with a
 * text for the user. m_maybeCharged is shared between the two and tells the caller whether the
 * card may have been charged despite the failure.
 */
#include "services/card_payments/stripe_service_new.h"

#include "platform/card_payment_sheet.h"
#include "platform/errors.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/dotenv.h"

#include <utility>

namespace {

// The session's busy flag, on for as long as this lives (the whole call, whatever its outcome).
class CardPaymentBusy {
public:
    CardPaymentBusy() { main::appStore().setLoading(true); }
    // Runs when an exception leaves the scope too, so a failed payment does not leave the session
    // busy.
    ~CardPaymentBusy() { main::appStore().setLoading(false); }
    CardPaymentBusy(const CardPaymentBusy&) = delete;
    CardPaymentBusy& operator=(const CardPaymentBusy&) = delete;
};

// A back end that sends JSON null as text gives "null": as missing as an empty value.
QString cardPreparedValue(const QString& value) {
    // " null " and "" both give an empty value; the comparison is case-sensitive.
    const QString trimmed = value.trimmed();
    return trimmed == QLatin1String("null") ? QString() : trimmed;
}

QString cardFailedText() { return QString::fromLatin1(StripeServiceNew::kPaymentFailedText); }

// The processor's text for a failure: its localized message, else its message, else the general one.
QString cardFailureText(std::exception_ptr failure) {
    // Rethrown to sort it by type. Handlers are tried in order, so CardPaymentError has to stand
    // before its base PlatformError, or its localized message would never be used.
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const StripePaymentFailure& error) {
        return error.text();
    } catch (const platform::CardPaymentError& error) {
        if (!error.localizedMessage().trimmed().isEmpty()) {
            return error.localizedMessage().trimmed();
        }
        return error.message().trimmed().isEmpty() ? cardFailedText() : error.message().trimmed();
    } catch (const platform::PlatformError& error) {
        return error.message().trimmed().isEmpty() ? cardFailedText() : error.message().trimmed();
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what()).trimmed();
        return text.isEmpty() ? cardFailedText() : text;
    } catch (...) {
        return cardFailedText();
    }
}

platform::CardPaymentBillingDetails cardBillingDetails() {
    const AppStore& session = main::appStore();
    platform::CardPaymentBillingDetails details;
    details.name = session.userFullName();
    details.email = session.userEmail();
    details.country = QString::fromLatin1(StripeServiceNew::kBillingCountry);
    return details;
}

}  // namespace

StripeServiceNew::StripeServiceNew(double amount, CompletionCallback onComplete, QString publishableKey,
                                   QString paymentIntentId, QString clientSecret, platform::CardPaymentSheet* sheet)
    : m_amount(amount),
      m_onComplete(std::move(onComplete)),
      m_publishableKey(std::move(publishableKey)),
      m_paymentIntentId(std::move(paymentIntentId)),
      m_clientSecret(std::move(clientSecret)),
      m_sheet(sheet) {}

// All three values are needed. A client secret of "null" counts as missing, so run() stops before
// it touches the sheet.
bool StripeServiceNew::usesPreparedIntent() const {
    return !m_publishableKey.trimmed().isEmpty() && !m_paymentIntentId.trimmed().isEmpty() &&
           !cardPreparedValue(m_clientSecret).isEmpty();
}

QCoro::Task<void> StripeServiceNew::pay(StripePayOption option) {
    // Several features pay through one service object each; a second tap must never open a second sheet.
    if (m_paying) {
        // Thrown before the try block, so the flag of the payment already running stays set.
        throw StripePaymentFailure(QString::fromLatin1(kAlreadyPayingText));
    }
    m_paying = true;
    // Cleared for each payment, so a failure before the sheet is shown is not reported as a
    // possible charge.
    m_maybeCharged = false;
    std::exception_ptr failure;
    try {
        const CardPaymentBusy busy;
        // A sheet given to the constructor goes before the platform's own. The result may be null,
        // which run() answers with UnavailableError.
        platform::CardPaymentSheet* sheet = m_sheet != nullptr ? m_sheet : platform_services::get<platform::CardPaymentSheet>();
        QCoro::Task<void> paying = run(option, sheet);
        co_await std::move(paying);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike; otherwise this object would refuse every later
    // payment.
    m_paying = false;
    if (failure) {
        // CardPaymentJournal::charge() reads this flag: true keeps the entry prepared, false drops
        // it.
        throw StripePaymentFailure(cardFailureText(failure), m_maybeCharged);
    }
}

QCoro::Task<void> StripeServiceNew::run(StripePayOption option, platform::CardPaymentSheet* sheet) {
    if (!usesPreparedIntent()) {
        throw StripePaymentFailure(QString::fromLatin1(kSettingsMissingText));
    }
    if (sheet == nullptr) {
        throw platform::UnavailableError(QString(platform::kErrorUnavailable), platform::cardPaymentUnavailableText());
    }
    // The processor's settings are process-wide: every payment applies its own right before its sheet.
    platform::CardPaymentSettings settings;
    settings.publishableKey = m_publishableKey.trimmed();
    settings.merchantIdentifier = appEnv().valueOr(QString::fromLatin1(kMerchantIdentifierSetting), QString()).trimmed();
    settings.returnScheme = appEnv().valueOr(QString::fromLatin1(kReturnSchemeSetting), QString()).trimmed();
    QCoro::Task<void> applying = sheet->applySettings(std::move(settings));
    co_await std::move(applying);

    platform::CardPaymentBillingDetails billing = cardBillingDetails();
    // Only the card option goes on. The other two end here, before the sheet is initialised, so
    // they count as not charged.
    switch (option) {
    case StripePayOption::applePay:
        throw StripePaymentFailure(QString::fromLatin1(kApplePayText));
    case StripePayOption::googlePay:
        throw StripePaymentFailure(QString::fromLatin1(kGooglePayText));
    case StripePayOption::card:
        break;
    }
    platform::CardPaymentSheetSetup setup;
    setup.customFlow = false;
    // The same cleaning as in usesPreparedIntent(), so the value checked there is the value used
    // here.
    setup.clientSecret = cardPreparedValue(m_clientSecret);
    setup.merchantDisplayName = QString::fromLatin1(kMerchantDisplayName);
    setup.darkStyle = main::appStore().isDarkMode();
    setup.allowsDelayedPaymentMethods = false;
    setup.primaryColorArgb = kPrimaryColorArgb;
    setup.billingDetails = std::move(billing);
    setup.amount = m_amount;
    setup.currency = QStringLiteral("AED");
    QCoro::Task<void> initialising = sheet->initialise(std::move(setup));
    co_await std::move(initialising);
    // Set right before the sheet is shown, since from here on a charge is possible. A failure of
    // initialise() still counts as not charged, while an exception other than PlatformError leaves
    // this true.
    m_maybeCharged = true;
    try {
        QCoro::Task<void> presenting = sheet->present();
        co_await std::move(presenting);
    } catch (const platform::PlatformError& error) {
        // The processor's refusal, or no sheet to show: nothing was charged.
        m_maybeCharged = dynamic_cast<const platform::CardPaymentError*>(&error) == nullptr &&
                         dynamic_cast<const platform::UnavailableError*>(&error) == nullptr;
        // Passes on the original exception, so that cardFailureText() can still choose the text by
        // its type.
        throw;
    }

    // Called only after present() ended without a failure. m_maybeCharged is still true here, so
    // an exception from the callback is reported as a possible charge.
    if (m_onComplete) {
        m_onComplete(QVariantMap{{QStringLiteral("transaction_id"), m_paymentIntentId.trimmed()},
                                 {QStringLiteral("client_secret"), cardPreparedValue(m_clientSecret)}});
    }
}
