/*
 * Takes a listing through card payment: choose an option, prepare an intent on the server, present
 * the card sheet, then confirm the charge with the server. The payment journal ties these steps
 * together, since an entry that is still due is confirmed before a new payment may start. The
 * confirmation, with its retries, is handed to the journal as a callback, which serves pay() and
 * settleDue() alike. payOver() supplies the real sheet, journal and picker, while pay() works with
 * whatever Hooks it is given. Failures leave as exceptions; only a closed picker returns
 * dismissed.
 */
#include "screens/listings/listing_checkout.h"

#include "locale/app_language.h"

#include "networks/listings/zelto_listing_api.h"
#include "platform/card_payment_sheet.h"
#include "platform/errors.h"
#include "screens/listings/listing_payment_sheets.h"
#include "services/card_payments/card_payment_journal.h"
#include "services/card_payments/card_payment_settling.h"
#include "services/listings/listing_formatting.h"
#include "utils/dotenv.h"

#include <QPointer>

#include <stdexcept>

namespace {

using card_payments::CardPaymentJournal;
using card_payments::ConfirmAnswer;
using card_payments::JournalEntry;

// Confirms once, then up to kConfirmRetries times more; the last failure's answer.
QCoro::Task<ConfirmAnswer> confirmWithRetries(std::shared_ptr<ZeltoListingApi> api, JournalEntry entry) {
    ConfirmAnswer answer = ConfirmAnswer::unreachable;
    // The bound is inclusive, so kConfirmRetries of 2 would mean three attempts in all, made
    // without a pause between them. A refusal ends the loop early, because asking again is of use
    // only when the answer may change.
    for (int attempt = 0; attempt <= listing_checkout::kConfirmRetries; ++attempt) {
        try {
            // The order is the listing's id as text, as pay() writes it into the entry, and is
            // turned back into a number here. The option is fixed to card because wallet payments
            // end before an entry is made.
            QCoro::Task<void> confirming = api->confirmStripePayment(entry.order.toLongLong(),
                                                                     listing_checkout::optionName(ZeltoListingPayOption::card),
                                                                     entry.intent);
            co_await std::move(confirming);
            co_return ConfirmAnswer::confirmed;
        } catch (...) {
            answer = card_payments::confirmAnswerOf(std::current_exception());
        }
        if (answer == ConfirmAnswer::refused) {
            break;
        }
    }
    co_return answer;
}

CardPaymentJournal::Confirmer confirmerFor(std::shared_ptr<ZeltoListingApi> api) {
    // The lambda holds its own reference to the API and passes it on by value, so a running
    // confirmation does not depend on the lambda staying alive.
    return [api](JournalEntry entry) { return confirmWithRetries(api, std::move(entry)); };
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

QString pickerHeading(double amount) {
    // The currency is fixed to AED, as the picker is given only an amount.
    return QStringLiteral("Pay ") + ZeltoListingFormatting::money(amount, QStringLiteral("AED"), 2);
}

QString intentOfSecret(const QString& clientSecret) {
    const auto at = clientSecret.indexOf(QLatin1String("_secret_"));
    // The intent is the part before the marker: "abc_secret_xyz" gives "abc". Without the marker
    // (-1), or with nothing before it (0), the result is empty.
    return at > 0 ? clientSecret.left(at) : QString();
}

bool awaitsConfirmation(qint64 listingId) {
    const std::optional<JournalEntry> due =
        CardPaymentJournal::shared().dueFor(QString::fromLatin1(kJournalRoad), QString::number(listingId));
    // An entry that is only prepared does not count, so such a listing still shows its ordinary
    // pay label; pay() deals with that entry itself.
    return due && due->step == card_payments::PaymentStep::charged;
}

QCoro::Task<void> settleDue(std::shared_ptr<ZeltoListingApi> api) {
    if (!api) {
        co_return;
    }
    QCoro::Task<std::vector<JournalEntry>> settling =
        CardPaymentJournal::shared().settle(QString::fromLatin1(kJournalRoad), confirmerFor(api));
    (void)co_await std::move(settling);
}

QCoro::Task<ListingPaymentOutcome> pay(std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item, Hooks hooks) {
    CardPaymentJournal& journal = CardPaymentJournal::orInMemory(hooks.journal);
    const QString listing = QString::number(item.id);
    // A payment of this listing that may have been charged is confirmed, never paid again.
    if (const std::optional<JournalEntry> earlier = journal.dueFor(QString::fromLatin1(kJournalRoad), listing)) {
        QCoro::Task<ConfirmAnswer> confirming = journal.confirmOne(*earlier, confirmerFor(api));
        const ConfirmAnswer answer = co_await std::move(confirming);
        if (answer == ConfirmAnswer::confirmed) {
            co_return ListingPaymentOutcome::confirmed;
        }
        // A charged entry that is not confirmed stops here whatever the answer, since paying again
        // could charge twice. A prepared entry stops only when the server is unreachable, because
        // it is then unknown whether the charge went through; prepared and refused goes on to the
        // picker.
        if (earlier->step == card_payments::PaymentStep::charged || answer == ConfirmAnswer::unreachable) {
            throw std::runtime_error(main::languages().ui(QString::fromLatin1(kUnconfirmedMessage)).toStdString());
        }
        // Refused while only prepared: that intent was never charged, and a new payment follows.
    }
    QCoro::Task<std::optional<ZeltoListingPayOption>> picking = hooks.pickOption(item.totalAmount);
    const std::optional<ZeltoListingPayOption> option = co_await std::move(picking);
    // Closing the picker ends the payment before anything is prepared on the server.
    if (!option) {
        co_return ListingPaymentOutcome::dismissed;
    }
    QCoro::Task<ZeltoListingPaymentIntent> preparing = api->prepareStripePayment(item.id);
    const ZeltoListingPaymentIntent intent = co_await std::move(preparing);
    platform::CardPaymentSheet* sheet = hooks.sheet;
    if (sheet) {
        QCoro::Task<void> applying =
            sheet->applySettings({intent.publishableKey, hooks.merchantIdentifier, hooks.returnScheme});
        co_await std::move(applying);
    }
    // No wallet offers its sheet on this computer: a wallet payment ends here, after its prepare, and
    // its intent is never charged.
    if (*option == ZeltoListingPayOption::applePay) {
        throw std::runtime_error("Apple Pay is only available on iOS.");
    }
    if (*option == ZeltoListingPayOption::googlePay) {
        throw std::runtime_error("Google Pay is only available on Android.");
    }
    // Reached only for the card option, and after the prepare: without a sheet the intent exists
    // on the server but is not charged.
    if (!sheet) {
        throw platform::UnavailableError(QString(platform::kErrorUnavailable), platform::cardPaymentUnavailableText());
    }
    platform::CardPaymentSheetSetup setup;
    setup.clientSecret = intent.clientSecret;
    // The same total that the picker was given, so heading and sheet speak of one amount.
    setup.amount = item.totalAmount;
    QCoro::Task<void> initialising = sheet->initialise(setup);
    co_await std::move(initialising);
    // Written before the processor is asked.
    JournalEntry entry{QString::fromLatin1(kJournalRoad), listing, listing, intent.paymentIntentId.trimmed(),
                       card_payments::PaymentStep::prepared};
    QCoro::Task<void> charging = journal.charge(entry, [sheet] { return sheet->present(); });
    co_await std::move(charging);
    // Reached only when the charge ended without an exception. The local entry is moved on to
    // charged, so that confirmOne receives the step the payment has really reached.
    entry.step = card_payments::PaymentStep::charged;
    QCoro::Task<ConfirmAnswer> confirming = journal.confirmOne(entry, confirmerFor(api));
    // The card has been charged by now, so the message speaks of a missing confirmation, not of a
    // failed payment. Another pay() for this listing asks the journal first and confirms an entry
    // that is still due.
    if (co_await std::move(confirming) != ConfirmAnswer::confirmed) {
        throw std::runtime_error(main::languages().ui(QString::fromLatin1(kUnconfirmedMessage)).toStdString());
    }
    co_return ListingPaymentOutcome::confirmed;
}

QCoro::Task<ListingPaymentOutcome> payOver(QWidget* from, std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item) {
    QPointer<QWidget> over(from);
    // The sheet pointer in the hooks is taken from this object, which stays in the coroutine's
    // frame until the payment has ended.
    const listing_payment_sheets::CardSheet card = listing_payment_sheets::cardSheetOver(over);
    Hooks hooks;
    hooks.merchantIdentifier = appEnv().valueOr(QStringLiteral("ZELTO_CARD_MERCHANT_IDENTIFIER"), QString()).trimmed();
    hooks.returnScheme = appEnv().valueOr(QStringLiteral("ZELTO_CARD_RETURN_SCHEME"), QString()).trimmed();
    hooks.sheet = card.sheet;
    hooks.journal = &CardPaymentJournal::shared();
    // Captures the QPointer, not the raw widget: the page may close while the payment waits, and
    // the pointer is then null instead of dangling.
    hooks.pickOption = [over](double amount) { return listing_payment_sheets::pickOption(over, amount); };
    QCoro::Task<ListingPaymentOutcome> paying = pay(std::move(api), std::move(item), std::move(hooks));
    co_return co_await std::move(paying);
}

}  // namespace listing_checkout
