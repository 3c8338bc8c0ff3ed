// The per-payment card service on a fake sheet: what it hands the sheet and in which order, its failure
// table (blank prepared values, the wallets, a settings failure, a closed or declined sheet), the single
// completion callback before pay() completes, the session's busy flag after every outcome, and a second
// pay() refused while one runs.
#include "services/card_payments/card_payment_outcome.h"

#include "platform/card_payment_sheet.h"
#include "platform/platform_services.h"
#include "services/card_payments/stripe_service_new.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "support/fakes/fake_platform.h"
#include "utils/dotenv.h"

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using card_payment_tests::Ended;
using card_payment_tests::payInto;

namespace {

// What the sheet does when presented.
enum class SheetAnswer { pays, fails, waits };

// Stands in for the platform's sheet: it notes each call in order, keeps the values handed over,
// and fails or waits as the test sets its fields.
class ScriptedCardSheet final : public platform::CardPaymentSheet {
public:
    // Holds the calls in the order they came. A test may append its own mark to place another
    // event in the same sequence.
    QStringList calls;
    platform::CardPaymentSettings settings;
    platform::CardPaymentSheetSetup setup;
    std::optional<platform::PlatformError> settingsFailure;
    SheetAnswer answer = SheetAnswer::pays;
    // The type of the failure matters: this one is reported as not charged, while a failure set in
    // presentBreaks is reported as possibly charged.
    std::optional<platform::CardPaymentError> presentFailure;
    // A failure of the sheet itself (its connection to the processor broke), not the processor's refusal.
    std::optional<platform::PlatformError> presentBreaks;
    bool busyWhilePresented = false;
    // Used only when the answer is waits. It is started and finished once, so a test that presents
    // the same sheet again switches the answer first.
    QPromise<void> held;

    QCoro::Task<void> applySettings(platform::CardPaymentSettings given) override {
        // Noted before the failure is thrown, so a refused settings call still appears in the
        // list.
        calls.push_back(QStringLiteral("settings"));
        settings = std::move(given);
        if (settingsFailure) {
            throw *settingsFailure;
        }
        // The co_return makes this function a coroutine, so the exception above travels in the
        // task and reaches the service when it awaits, not at the call.
        co_return;
    }
    QCoro::Task<void> initialise(platform::CardPaymentSheetSetup given) override {
        calls.push_back(QStringLiteral("initialise"));
        setup = std::move(given);
        co_return;
    }
    QCoro::Task<void> present() override {
        calls.push_back(QStringLiteral("present"));
        // Sampled on entry, before waiting or throwing, so it shows the session's state while the
        // sheet is up whatever the outcome.
        busyWhilePresented = main::appStore().isLoading();
        if (answer == SheetAnswer::waits) {
            held.start();
            QFuture<void> closing = held.future();
            co_await closing;
        }
        // Read only after the wait, so a test can choose the failure while the sheet is already
        // open.
        if (presentFailure) {
            throw *presentFailure;
        }
        if (presentBreaks) {
            throw *presentBreaks;
        }
    }
};

class StripeServiceTest : public ::testing::Test {
protected:
    StripeServiceTest() {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        main::setServices(services);
        // The session supplies the billing details: the first and last names are joined with a
        // space for the sheet, and the email is passed on as it is.
        QCoro::waitFor(main::appStore().setFirstName(QStringLiteral("Layla")));
        QCoro::waitFor(main::appStore().setLastName(QStringLiteral("Haddad")));
        QCoro::waitFor(main::appStore().setUserEmail(QStringLiteral("layla@alwaha.example")));
        QCoro::waitFor(main::appStore().setContactNumber(QStringLiteral("+971501234567")));
        // appEnv() is shared by the whole process, so it is saved before the test values are
        // loaded and put back by the destructor.
        m_savedEnv = appEnv();
        appEnv().loadFromString(QStringLiteral("ZELTO_CARD_MERCHANT_IDENTIFIER=merchant.test\nZELTO_CARD_RETURN_SCHEME=zelto-test\n"));
    }
    // The registry pointer leads into the platform member. It is cleared in the destructor's body,
    // which runs before the members are destroyed, so it is never left pointing at a dead object.
    ~StripeServiceTest() override {
        appEnv() = m_savedEnv;
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }

    // Pays with `option` on `sheet` and lets the event loop run until the payment ended.
    Ended payOn(ScriptedCardSheet& sheet, StripePayOption option, QString key = QStringLiteral("pk_test_1"),
                QString intent = QStringLiteral("pi_1"), QString secret = QStringLiteral("pi_1_secret_abc")) {
        // The service gets the sheet as a raw pointer and the callback captures the fixture, so
        // both must outlive the payment. That holds because waitFor returns only once the payment
        // has ended.
        StripeServiceNew service(1500, [this](const QVariantMap& result) { completions.push_back(result); }, key, intent,
                                 secret, &sheet);
        Ended ended;
        QCoro::waitFor(payInto(service, option, ended));
        // Checked here for every payment made through this helper, so a failure that left the
        // service marked as paying would show in each test that uses it.
        EXPECT_FALSE(service.isPaying());
        return ended;
    }

    fakes::FakePlatform platform;
    std::shared_ptr<store_test::RecordingServices> services = std::make_shared<store_test::RecordingServices>();
    // Lasts for one test and gathers the results of all its payments; the loops do not empty it
    // between cases.
    QList<QVariantMap> completions;

private:
    DotEnv m_savedEnv;
};

}  // namespace

TEST_F(StripeServiceTest, EachFailureEndsWithItsTextWithoutCallbackOrBusyFlag) {
    using platform::CardPaymentError;
    struct Case {
        const char* name;
        StripePayOption option;
        QString key, intent, secret;
        // An UnavailableError put in here is kept, and later thrown, as a plain PlatformError, so
        // the service has only that type to go by.
        std::optional<platform::PlatformError> settingsFailure;
        std::optional<CardPaymentError> presentFailure;
        // Shows how far the payment got: an empty list means it was refused before the sheet was
        // touched.
        QStringList calls;
        QString text;
    };
    const QString key = QStringLiteral("pk_test_1");
    const QString intent = QStringLiteral("pi_1");
    const QString secret = QStringLiteral("pi_1_secret_abc");
    const QString missing = QStringLiteral("Stripe gateway settings are not available.");
    const QStringList all{"settings", "initialise", "present"};
    // Blank values, and a secret that is the text "null", stop before any call. The wallets stop
    // after the settings, on a computer that is neither Android nor iOS. For a failed sheet the
    // localized text wins, then the message; a message of one space counts as none and gives the
    // general text.
    const Case cases[] = {
        {"blank secret", StripePayOption::card, key, intent, QStringLiteral("  "), {}, {}, {}, missing},
        {"secret sent as null", StripePayOption::card, key, intent, QStringLiteral("null"), {}, {}, {}, missing},
        {"blank key", StripePayOption::card, QString(), intent, secret, {}, {}, {}, missing},
        {"blank intent", StripePayOption::googlePay, key, QStringLiteral("\t"), secret, {}, {}, {}, missing},
        {"Google Pay", StripePayOption::googlePay, key, intent, secret, {}, {}, {"settings"},
         QStringLiteral("Google Pay is only available on Android.")},
        {"Apple Pay", StripePayOption::applePay, key, intent, secret, {}, {}, {"settings"},
         QStringLiteral("Apple Pay is only available on iOS.")},
        {"no sheet on this computer", StripePayOption::card, key, intent, secret,
         platform::UnavailableError(QStringLiteral("unavailable"), QStringLiteral("Card payment is not available on this device.")),
         {}, {"settings"}, QStringLiteral("Card payment is not available on this device.")},
        {"closed sheet, localized text", StripePayOption::card, key, intent, secret, {},
         CardPaymentError(QStringLiteral("canceled"), QStringLiteral("The payment was cancelled."), QStringLiteral("أُلغي الدفع.")),
         all, QStringLiteral("أُلغي الدفع.")},
        {"declined, message only", StripePayOption::card, key, intent, secret, {},
         CardPaymentError(QStringLiteral("card_declined"), QStringLiteral("Your card was declined.")), all,
         QStringLiteral("Your card was declined.")},
        {"processor gave no text", StripePayOption::card, key, intent, secret, {},
         CardPaymentError(QStringLiteral("failed"), QStringLiteral(" ")), all, QStringLiteral("Payment failed. Try again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sheet for each case starts with an empty call list and no leftover failure.
        ScriptedCardSheet sheet;
        sheet.settingsFailure = c.settingsFailure;
        sheet.presentFailure = c.presentFailure;
        const Ended ended = payOn(sheet, c.option, c.key, c.intent, c.secret);
        ASSERT_TRUE(ended.done);
        // A payment that wrongly succeeds shows up as "<paid>" in the comparison instead of an
        // empty optional being read.
        EXPECT_EQ(ended.failure.value_or(QStringLiteral("<paid>")), c.text);
        EXPECT_FALSE(ended.maybeCharged) << "refused before or by the processor: nothing was charged";
        EXPECT_EQ(sheet.calls, c.calls);
        EXPECT_TRUE(completions.isEmpty());
        // The store is shared by all the cases, so a busy flag left by one of them would carry
        // over into the next.
        EXPECT_FALSE(main::appStore().isLoading());
    }
}

TEST_F(StripeServiceTest, ASheetThatBreaksWhilePresentedMayHaveCharged) {
    ScriptedCardSheet sheet;
    // This is not a CardPaymentError, so the processor's decision is unknown. The service passes
    // on the text and sets maybeCharged, the flag with which the journal keeps an entry as
    // prepared.
    sheet.presentBreaks = platform::PlatformError(QStringLiteral("network"), QStringLiteral("The connection was lost."));
    const Ended ended = payOn(sheet, StripePayOption::card);
    EXPECT_EQ(ended.failure, QStringLiteral("The connection was lost."));
    EXPECT_TRUE(ended.maybeCharged);
    EXPECT_TRUE(completions.isEmpty());
}

TEST_F(StripeServiceTest, APaidSheetCallsBackOnceWithTheIntentThenCompletes) {
    ScriptedCardSheet sheet;
    StripeServiceNew service(1500,
                             [&](const QVariantMap& result) {
                                 completions.push_back(result);
                                 // The mark goes into the sheet's own list, so one comparison
                                 // proves that the callback comes after present has returned.
                                 sheet.calls.push_back(QStringLiteral("complete"));
                             },
                             QStringLiteral(" pk_test_1 "), QStringLiteral("pi_1"), QStringLiteral("pi_1_secret_abc"), &sheet);
    Ended ended;
    QCoro::Task<void> paying = payInto(service, StripePayOption::card, ended);
    QCoro::waitFor(std::move(paying));
    ASSERT_TRUE(ended.done);
    // The message is evaluated only when the check fails, and failure holds a value then, so the
    // empty optional is not dereferenced on the normal path.
    EXPECT_FALSE(ended.failure.has_value()) << ended.failure->toStdString();
    EXPECT_EQ(sheet.calls, (QStringList{"settings", "initialise", "present", "complete"}));
    ASSERT_EQ(completions.size(), 1);
    // The whole map is compared, so an added key would fail the test just as a missing one would.
    EXPECT_EQ(completions.front(), (QVariantMap{{QStringLiteral("transaction_id"), QStringLiteral("pi_1")},
                                                {QStringLiteral("client_secret"), QStringLiteral("pi_1_secret_abc")}}));
    EXPECT_TRUE(sheet.busyWhilePresented);
    EXPECT_FALSE(main::appStore().isLoading());

    // The settings and the sheet's parameters, from the prepared payment, .env.public and the session.
    EXPECT_EQ(sheet.settings.publishableKey, QStringLiteral("pk_test_1"));
    EXPECT_EQ(sheet.settings.merchantIdentifier, QStringLiteral("merchant.test"));
    EXPECT_EQ(sheet.settings.returnScheme, QStringLiteral("zelto-test"));
    const platform::CardPaymentSheetSetup& setup = sheet.setup;
    EXPECT_EQ(setup.clientSecret, QStringLiteral("pi_1_secret_abc"));
    EXPECT_EQ(setup.merchantDisplayName, QStringLiteral("ZELTO AI"));
    EXPECT_FALSE(setup.customFlow);
    EXPECT_FALSE(setup.allowsDelayedPaymentMethods);
    // Read in the order the field's name gives: alpha ff, so fully opaque, then red ff, green 5a
    // and blue 1f.
    EXPECT_EQ(setup.primaryColorArgb, 0xFFFF5A1Fu);
    EXPECT_EQ(setup.billingDetails.name, QStringLiteral("Layla Haddad"));
    EXPECT_EQ(setup.billingDetails.email, QStringLiteral("layla@alwaha.example"));
    EXPECT_EQ(setup.billingDetails.country, QStringLiteral("AE"));
    for (const QString& blank : {setup.billingDetails.city, setup.billingDetails.line1, setup.billingDetails.line2,
                                 setup.billingDetails.postalCode, setup.billingDetails.state}) {
        EXPECT_TRUE(blank.isEmpty()) << blank.toStdString();
    }
}

TEST_F(StripeServiceTest, TheSheetTakesTheSessionsStyleAndTheSettingsComeAgainEachTime) {
    // The store lasts through both rounds while the sheet and the service are new. Going from dark
    // to light shows that the style is read for each payment.
    for (const bool dark : {true, false}) {
        QCoro::waitFor(main::appStore().setDarkMode(dark));
        ScriptedCardSheet sheet;
        ASSERT_FALSE(payOn(sheet, StripePayOption::card).failure.has_value());
        EXPECT_EQ(sheet.setup.darkStyle, dark);
        EXPECT_EQ(sheet.calls.count(QStringLiteral("settings")), 1) << "every payment applies its own settings";
    }
}

TEST_F(StripeServiceTest, ASecondPayWhileOneRunsIsRefusedAndTheFirstGoesOn) {
    ScriptedCardSheet sheet;
    sheet.answer = SheetAnswer::waits;
    StripeServiceNew service(
        1500, [this](const QVariantMap& result) { completions.push_back(result); }, QStringLiteral("pk_test_1"),
        QStringLiteral("pi_1"), QStringLiteral("pi_1_secret_abc"), &sheet);
    Ended first;
    // The payment runs as far as it can right here and then stays suspended. The task is kept in a
    // variable, as it is awaited only after the sheet has closed.
    QCoro::Task<void> paying = payInto(service, StripePayOption::card, first);
    // Runs the event loop for up to two seconds until the sheet is up; the checks that follow mean
    // something only from that point on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.calls.contains(QStringLiteral("present")); }, 2000));
    EXPECT_TRUE(service.isPaying());
    EXPECT_TRUE(main::appStore().isLoading());

    Ended second;
    QCoro::Task<void> again = payInto(service, StripePayOption::card, second);
    // Checked without running the event loop in between, so the refusal has to come before the
    // second call suspends at all.
    EXPECT_TRUE(second.done) << "refused at once";
    EXPECT_EQ(second.failure.value_or(QString()), QStringLiteral("This payment is already in progress."));
    EXPECT_EQ(sheet.calls.count(QStringLiteral("present")), 1) << "no second sheet";
    // The refused call must not clear the busy flag on its way out, because the flag belongs to
    // the payment that is still open.
    EXPECT_TRUE(main::appStore().isLoading()) << "the first payment still runs";

    // Set before the promise is finished, since present looks for its failure as soon as it wakes.
    sheet.presentFailure = platform::CardPaymentError(QStringLiteral("canceled"), QStringLiteral("The payment was cancelled."));
    sheet.held.finish();
    QCoro::waitFor(std::move(paying));
    EXPECT_EQ(first.failure.value_or(QString()), QStringLiteral("The payment was cancelled."));
    EXPECT_TRUE(completions.isEmpty());
    EXPECT_FALSE(main::appStore().isLoading());
    // The same service is used again below, so its paying mark must be gone after a failure too,
    // or the retry would be refused as already in progress.
    EXPECT_FALSE(service.isPaying());

    // The closed sheet may be opened again for the same payment.
    sheet.answer = SheetAnswer::pays;
    sheet.presentFailure.reset();
    Ended retried;
    QCoro::waitFor(payInto(service, StripePayOption::card, retried));
    EXPECT_FALSE(retried.failure.has_value());
    // One result for three calls to pay(): the refused call and the closed sheet added none.
    EXPECT_EQ(completions.size(), 1);
}
