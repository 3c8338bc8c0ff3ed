// The card payment's sequence on a fake sheet and a fake listings client: a dismissed picker sends
// nothing, a wallet option fails after its prepare, the sheet gets the back end's key and client secret, a
// sheet error sends no confirm, and a confirm failing after the sheet is retried with the same intent
// and, when it still fails, confirmed by the next payment (in this run or after a restart, from the
// journal's file) instead of a second charge; a payment killed before the processor charges normally.
#include "networks/listings/zelto_listing_api.h"
#include "networks/zelto_network_exception.h"
#include "platform/card_payment_sheet.h"
#include "platform/errors.h"
#include "screens/listings/listing_checkout.h"
#include "services/card_payments/card_payment_journal.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Scripted back end: it counts prepares and logs each confirm before deciding how to answer, so a
// confirm that throws still shows up in the log.
class CheckoutFakeApi final : public ZeltoListingApi {
public:
    CheckoutFakeApi() : ZeltoListingApi(QStringLiteral("http://127.0.0.1:1"), QString()) {}
    int prepares = 0;
    QStringList confirms;
    // How many coming confirms still throw as unavailable. Each such throw takes one off, so 3
    // means calls one to three fail and the fourth succeeds.
    int failingConfirms = 0;
    // The back end's answer for an intent that was never charged.
    QStringList unpaidIntents;

    QCoro::Task<ZeltoListingPaymentIntent> prepareStripePayment(qint64 id) override {
        // The intent is built from the listing's id alone: id 42 gives pi_42 and pi_42_secret_x
        // every time. Two prepares for one listing therefore return the same intent, and only this
        // counter tells a second one from the first.
        ++prepares;
        co_return ZeltoListingPaymentIntent{QStringLiteral("pk_test_1"), QStringLiteral("pi_%1_secret_x").arg(id),
                                            QStringLiteral("pi_%1").arg(id)};
    }
    QCoro::Task<void> confirmStripePayment(qint64 id, QString option, QString intent) override {
        // Logged as id|option|intent, for example 42|card|pi_42, so one string comparison checks
        // all three arguments.
        confirms.push_back(QString::number(id) + u'|' + option + u'|' + intent);
        // Tested before the countdown, so an unpaid answer uses up none of failingConfirms. It
        // carries status 422, which sets it apart from the outage below: the last test expects it
        // to be asked once, while an outage is retried.
        if (unpaidIntents.contains(intent)) {
            throw ZeltoNetworkException(QStringLiteral("request_failed"), QStringLiteral("The payment has not been completed."), 422);
        }
        if (failingConfirms > 0) {
            --failingConfirms;
            throw ZeltoNetworkException(QStringLiteral("service_unavailable"), QStringLiteral("down"));
        }
        co_return;
    }
};

class FakeCardSheet final : public platform::CardPaymentSheet {
public:
    platform::CardPaymentSettings settings;
    platform::CardPaymentSheetSetup setup;
    // The message to fail with. It stays set, so every presentation throws until a test resets it.
    std::optional<QString> failure;
    int presented = 0;

    QCoro::Task<void> applySettings(platform::CardPaymentSettings given) override {
        settings = std::move(given);
        co_return;
    }
    QCoro::Task<void> initialise(platform::CardPaymentSheetSetup given) override {
        setup = std::move(given);
        co_return;
    }
    QCoro::Task<void> present() override {
        // Counted before the throw, so a declined presentation counts too.
        ++presented;
        if (failure) {
            throw platform::CardPaymentError(QStringLiteral("card_declined"), *failure);
        }
        co_return;
    }
};

// One payment's result: outcome is set when the payment returned and stays empty when it threw, in
// which case failure holds the text. Comparing outcome with a value therefore also fails for a
// payment that threw.
struct CheckoutRun {
    std::optional<ListingPaymentOutcome> outcome;
    QString failure;
};

// Takes its arguments by value so that the coroutine's own frame keeps them alive across
// suspensions; references could outlive what the caller passed.
QCoro::Task<CheckoutRun> runCheckout(std::shared_ptr<ZeltoListingApi> api, ZeltoListingItem item, listing_checkout::Hooks hooks) {
    CheckoutRun run;
    try {
        QCoro::Task<ListingPaymentOutcome> paying = listing_checkout::pay(std::move(api), std::move(item), std::move(hooks));
        run.outcome = co_await std::move(paying);
    } catch (...) {
        // Keeps the text made by friendlyException, so the tests compare messages in that form and
        // not exception types.
        run.failure = friendlyException(std::current_exception());
    }
    co_return run;
}

class ListingCheckout : public ::testing::Test {
protected:
    // Runs one whole payment and blocks until it ends. The hooks carry bare pointers to the
    // fixture's journal and sheet, which stay valid because nothing replaces them before waitFor
    // returns. The journal pointer is fetched on each call, so a journal swapped in between
    // payments is the one used next.
    CheckoutRun pay(std::optional<ZeltoListingPayOption> choice) {
        listing_checkout::Hooks hooks;
        hooks.journal = journal.get();
        hooks.sheet = &sheet;
        hooks.merchantIdentifier = QStringLiteral("merchant.test");
        hooks.returnScheme = QStringLiteral("zelto");
        // This lambda is a plain function that hands its captures to a static coroutine as
        // arguments. Were it a coroutine itself, it would read them through the closure, which may
        // be gone by the time it resumes.
        hooks.pickOption = [this, choice](double amount) { return pickWith(this, choice, amount); };
        return QCoro::waitFor(runCheckout(api, item, std::move(hooks)));
    }
    static QCoro::Task<std::optional<ZeltoListingPayOption>> pickWith(ListingCheckout* self, std::optional<ZeltoListingPayOption> choice,
                                                                      double amount) {
        ++self->pickerShown;
        self->shownAmount = amount;
        co_return choice;
    }

    [[nodiscard]] std::optional<card_payments::JournalEntry> due() const {
        return journal->dueFor(QString::fromLatin1(listing_checkout::kJournalRoad), QStringLiteral("42"));
    }

    // Must stay declared before the journal, whose initialiser asks it for a path; members are
    // initialised in declaration order.
    QTemporaryDir dir;
    std::unique_ptr<card_payments::CardPaymentJournal> journal =
        std::make_unique<card_payments::CardPaymentJournal>(dir.filePath(QStringLiteral("card-payments.json")));
    std::shared_ptr<CheckoutFakeApi> api = std::make_shared<CheckoutFakeApi>();
    FakeCardSheet sheet;
    ZeltoListingItem item = ZeltoListingItem::fromJson(
        boost::json::parse(R"({"id":42,"status":"pending_payment","total_amount":1500,"currency":"USD"})").as_object());
    int pickerShown = 0;
    double shownAmount = 0;
};

}  // namespace

TEST_F(ListingCheckout, ADismissedPickerSendsNothingAndAWalletFailsAfterItsPrepare) {
    EXPECT_EQ(pay(std::nullopt).outcome, ListingPaymentOutcome::dismissed);
    EXPECT_EQ(api->prepares, 0);
    EXPECT_EQ(shownAmount, 1500);
    EXPECT_EQ(listing_checkout::pickerHeading(shownAmount), QStringLiteral("Pay AED 1500.00"));
    const std::pair<ZeltoListingPayOption, QString> wallets[] = {
        {ZeltoListingPayOption::googlePay, QStringLiteral("Google Pay is only available on Android.")},
        {ZeltoListingPayOption::applePay, QStringLiteral("Apple Pay is only available on iOS.")},
    };
    // Expected running total: the fake's counter is not reset between wallets, so it has to read 1
    // and then 2.
    int prepares = 0;
    for (const auto& [option, message] : wallets) {
        // Cleared each round, otherwise the second wallet could pass on the key left by the first.
        sheet.settings = {};
        EXPECT_EQ(pay(option).failure, message);
        EXPECT_EQ(api->prepares, ++prepares) << message.toStdString() << ": prepared first";
        EXPECT_EQ(sheet.settings.publishableKey, QStringLiteral("pk_test_1")) << "the settings applied before it fails";
    }
    EXPECT_EQ(sheet.presented, 0);
    EXPECT_TRUE(api->confirms.isEmpty());
    EXPECT_FALSE(due().has_value()) << "a wallet's intent is never charged, so nothing waits to be confirmed";
}

TEST_F(ListingCheckout, TheSheetGetsTheBackEndsKeyAndAnErrorEndsBeforeConfirming) {
    sheet.failure = QStringLiteral("Your card was declined.");
    EXPECT_EQ(pay(ZeltoListingPayOption::card).failure, QStringLiteral("Your card was declined."));
    EXPECT_EQ(sheet.settings.publishableKey, QStringLiteral("pk_test_1"));
    EXPECT_EQ(sheet.settings.merchantIdentifier, QStringLiteral("merchant.test"));
    EXPECT_EQ(sheet.setup.clientSecret, QStringLiteral("pi_42_secret_x"));
    EXPECT_EQ(sheet.setup.merchantDisplayName, QStringLiteral("ZELTO"));
    EXPECT_FALSE(sheet.setup.allowsDelayedPaymentMethods);
    EXPECT_TRUE(api->confirms.isEmpty());
    // The same sheet now succeeds. The confirm log is compared whole afterwards, so an entry from
    // the declined attempt would show.
    sheet.failure.reset();
    EXPECT_EQ(pay(ZeltoListingPayOption::card).outcome, ListingPaymentOutcome::confirmed);
    EXPECT_EQ(api->confirms, QStringList{QStringLiteral("42|card|pi_42")});
}

TEST_F(ListingCheckout, AFailingConfirmIsRetriedAndThenConfirmedByTheNextPayment) {
    // The first try and two retries fail and the third retry succeeds, which makes four logged
    // confirms.
    api->failingConfirms = 3;
    EXPECT_EQ(pay(ZeltoListingPayOption::card).outcome, ListingPaymentOutcome::confirmed) << "three retries";
    EXPECT_EQ(api->confirms.size(), 4);

    api->confirms.clear();
    // One more failure than before uses up all four tries. The countdown is then at zero, so the
    // next payment's first confirm succeeds.
    api->failingConfirms = 4;
    EXPECT_EQ(pay(ZeltoListingPayOption::card).failure, QString::fromLatin1(listing_checkout::kUnconfirmedMessage));
    EXPECT_EQ(api->confirms.size(), 4);
    // Stops the test here if nothing is due, because the next lines dereference the entry.
    ASSERT_TRUE(due().has_value());
    EXPECT_EQ(due()->intent, QStringLiteral("pi_42"));
    EXPECT_EQ(due()->step, card_payments::PaymentStep::charged);
    // The counters run on from the earlier payments, so the next one is checked against these
    // values and not against zero.
    const int prepares = api->prepares;
    const int pickers = pickerShown;
    api->confirms.clear();
    EXPECT_EQ(pay(ZeltoListingPayOption::card).outcome, ListingPaymentOutcome::confirmed);
    EXPECT_EQ(api->prepares, prepares) << "no second charge prepared";
    EXPECT_EQ(pickerShown, pickers);
    EXPECT_EQ(api->confirms, QStringList{QStringLiteral("42|card|pi_42")});
    EXPECT_FALSE(due().has_value());
}

TEST_F(ListingCheckout, AfterARestartTheChargedIntentIsConfirmedAndANeverChargedOneIsPaidAnew) {
    api->failingConfirms = 4;
    EXPECT_EQ(pay(ZeltoListingPayOption::card).failure, QString::fromLatin1(listing_checkout::kUnconfirmedMessage));
    // The program ends; the next start reads the journal's file.
    journal = std::make_unique<card_payments::CardPaymentJournal>(journal->path());
    api->confirms.clear();
    EXPECT_EQ(pay(ZeltoListingPayOption::card).outcome, ListingPaymentOutcome::confirmed);
    // The fake outlives the simulated restart, so this total and the sheet's still include the
    // first payment: 1 means that the second added none.
    EXPECT_EQ(api->prepares, 1) << "no second intent for a charged listing";
    EXPECT_EQ(sheet.presented, 1);
    EXPECT_EQ(api->confirms, QStringList{QStringLiteral("42|card|pi_42")});

    // Killed while the sheet was open: only "prepared" was written, and the back end says not paid.
    ASSERT_TRUE(journal->record({QStringLiteral("listing"), QStringLiteral("42"), QStringLiteral("42"), QStringLiteral("pi_old"),
                                 card_payments::PaymentStep::prepared}));
    // Reopened after the record, so the entry must come from the file and not from the old
    // object's memory.
    journal = std::make_unique<card_payments::CardPaymentJournal>(journal->path());
    api->unpaidIntents = {QStringLiteral("pi_old")};
    api->confirms.clear();
    EXPECT_EQ(pay(ZeltoListingPayOption::card).outcome, ListingPaymentOutcome::confirmed);
    EXPECT_EQ(api->confirms, (QStringList{QStringLiteral("42|card|pi_old"), QStringLiteral("42|card|pi_42")}))
        << "asked once about the old intent, then a new payment";
    // One from the first payment and one for the new charge; asking about pi_old prepared nothing.
    EXPECT_EQ(api->prepares, 2);
    EXPECT_FALSE(due().has_value());
}
