// The card payment service against zelto_demo_backend, offscreen, on the test processor's card sheet: a
// declined card, a closed sheet and the test card, each on an intent the stand-in prepared for a quoted
// listing; the listing's confirm then reads the intent paid. The development log (requests and every
// message) holds neither the client secret nor a card number afterwards. Pictures of the sheet in English
// and Arabic, light and dark, go to the roads' folder.
#include "demo_backend/demo_backend_process.h"
#include "demo_backend/stand_in_session.h"
#include "locale/app_language.h"
#include "networks/listings/zelto_listing_api.h"
#include "networks/request_log.h"
#include "probes/contrast_probe.h"
#include "screens/listings/listing_payment_sheets.h"
#include "services/card_payments/card_payment_outcome.h"
#include "services/listings/listing_status.h"
#include "support/test_paths.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLoggingCategory>

#include <mutex>

using card_payment_tests::Ended;
using card_payment_tests::payInto;

namespace {

using network_tests::pumpUntil;

// Every line the development log and Qt's message handler receive while it lives.
class CardPaymentLog {
public:
    CardPaymentLog() {
        // The captured lines are static and outlive each instance, so they are emptied here to
        // keep an earlier test's lines out.
        lines().clear();
        // Qt takes a plain function pointer, which cannot carry an object; that is why capture and
        // its storage are static. Only one instance should live at a time, since both would share
        // the same lines.
        m_previous = qInstallMessageHandler(&CardPaymentLog::capture);
        request_log::setSink([](const QString& line) { record(line); });
    }
    ~CardPaymentLog() {
        request_log::setSink({});
        qInstallMessageHandler(m_previous);
    }
    // A copy would put the previous handler back a second time, possibly while the other instance
    // still relies on its own.
    CardPaymentLog(const CardPaymentLog&) = delete;
    CardPaymentLog& operator=(const CardPaymentLog&) = delete;
    // Returns a copy made under the lock, so the caller can walk through it while other threads go
    // on logging.
    [[nodiscard]] static QStringList text() {
        const std::lock_guard lock(mutex());
        return lines();
    }

private:
    // Messages are stored and not handed on to the previous handler, so they do not appear in the
    // console while the log lives.
    static void capture(QtMsgType, const QMessageLogContext&, const QString& message) { record(message); }
    static void record(const QString& line) {
        const std::lock_guard lock(mutex());
        lines().push_back(line);
    }
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }
    // Qt calls a message handler on whichever thread logs, so access to the list has to be
    // serialised.
    static std::mutex& mutex() {
        static std::mutex guard;
        return guard;
    }
    QtMessageHandler m_previous = nullptr;
};

class CardPaymentRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // running backend, a signed-in agent, a listing and a shown window.
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        session = std::make_unique<demo_backend_tests::StandInSession>(backend.baseUrl());
        ASSERT_TRUE(session->run(main::appStore().restoreSession()));
        ASSERT_TRUE(session->run(main::appStore().setFirstName(QStringLiteral("Layla"))));
        ASSERT_TRUE(session->run(main::appStore().setLastName(QStringLiteral("Haddad"))));
        agent = backend.signIn(demo_backend_tests::kAgentEmail);
        ASSERT_FALSE(agent.isEmpty());
        const demo_backend_tests::Answer list = backend.call("GET", QStringLiteral("zelto/listings"), {}, agent);
        for (const ZeltoListingItem& item : listing_api::readListRows(list.object())) {
            // Takes the first listing that awaits payment and is not a pocket one. If none
            // matches, listingId stays 0 and the check after the loop stops the test.
            if (!listing_status::isPocket(item) && listing_status::statusKey(item) == QLatin1String("pending_payment")) {
                listingId = item.id;
                break;
            }
        }
        ASSERT_GT(listingId, 0);
        window.resize(1280, 800);
        // The window must be shown, because openSheet waits for isVisible(), which is false for
        // children of a hidden window.
        window.show();
    }
    void TearDown() override {
        // Language and theme are process-wide, so the picture test's last round, Arabic and dark,
        // would otherwise carry over into the tests that follow.
        app_language::set(u"en");
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        DesignContext::instance().setDarkMode(false);
        QTest::qWait(20);
        // The session goes first, while the backend it talks to is still running.
        session.reset();
    }

    // The listing's quote prepared again: the three keys of a new intent.
    ZeltoListingPaymentIntent prepare() {
        const demo_backend_tests::Answer prepared =
            backend.call("POST", QStringLiteral("zelto/listings/%1/stripe/prepare").arg(listingId), "null", agent);
        EXPECT_EQ(prepared.status, 200) << prepared.body.toStdString();
        const ZeltoListingPaymentIntent intent = ZeltoListingPaymentIntent::fromJson(boost::json::value(prepared.object()));
        // Each secret is remembered so that the log can be searched for all of them at the end.
        secrets.push_back(intent.clientSecret);
        return intent;
    }
    // The listing's confirm step with the intent: its HTTP status.
    int confirm(const QString& intentId) {
        // The id is put into the JSON as it stands, without escaping, which suits ids made of
        // letters, digits and underscores.
        const QByteArray body = R"({"payment_intent_id":")" + intentId.toUtf8() + R"(","pay_option":"card"})";
        return backend.call("POST", QStringLiteral("zelto/listings/%1/stripe/confirm").arg(listingId), body, agent).status;
    }
    // The card sheet once it is in view.
    QWidget* openSheet() {
        QWidget* found = nullptr;
        // The pointer is looked up afresh at each poll. After a timeout it can be null, so callers
        // check it before use.
        pumpUntil([&] {
            found = window.findChild<QWidget*>(QStringLiteral("listing_card_sheet"));
            auto* pay = window.findChild<QWidget*>(QStringLiteral("listing_card_pay"));
            return found != nullptr && found->isVisible() && pay != nullptr && pay->isVisible();
        });
        QTest::qWait(350);  // slid in
        return found;
    }
    void typeCard(QWidget& sheet, const QString& number) {
        // Fields are recognised by their accessible names in the current language, so this works
        // for any language in the copy table. A field that is neither number nor expiry is taken
        // for the CVC.
        for (GlassTextField* field : sheet.findChildren<GlassTextField*>()) {
            const QString name = field->lineEdit()->accessibleName();
            QLineEdit* edit = field->lineEdit();
            edit->clear();
            if (name == design::context().copy(QStringLiteral("Card number"))) {
                QTest::keyClicks(edit, number);
            } else if (name == design::context().copy(QStringLiteral("Expiry (MM/YY)"))) {
                QTest::keyClicks(edit, QStringLiteral("12/30"));
            } else {
                QTest::keyClicks(edit, QStringLiteral("123"));
            }
        }
    }
    void pressPay(QWidget& sheet) {
        auto* pay = sheet.findChild<ZeltoLiquidButton*>(QStringLiteral("listing_card_pay"));
        ASSERT_NE(pay, nullptr);
        QTest::mouseClick(pay, Qt::LeftButton, {}, pay->rect().center());
    }
    void shoot(const QString& name) {
        QDir().mkpath(test_paths::picturesDir());
        window.grab().save(QDir(test_paths::picturesDir()).filePath(name));
    }

    // Declared first and so destroyed last: the session and the window are gone before the backend
    // process ends.
    demo_backend_tests::DemoBackendProcess backend;
    std::unique_ptr<demo_backend_tests::StandInSession> session;
    QString agent;
    qint64 listingId = 0;
    QStringList secrets;
    QWidget window;
    // Collected across all steps of a test, so the one entry after the paid step also shows that
    // the earlier steps added none.
    QList<QVariantMap> completions;
};

}  // namespace

TEST_F(CardPaymentRoad, DeclinedClosedThenPaidAndNoSecretInTheLog) {
    // Installed before the sheet and the payments, so what they log is captured; the requests made
    // in SetUp came earlier and are not in it.
    const CardPaymentLog log;
    // Switches on the app's quieter categories too. Messages that are filtered out do not reach
    // the handler, and a secret in them would go unnoticed.
    QLoggingCategory::setFilterRules(QStringLiteral("zelto.*=true"));
    // The result owns the sheet, while each service gets only the raw pointer, so it has to live
    // through all steps.
    auto sheet = listing_payment_sheets::cardSheetOver(&window, backend.baseUrl() + QStringLiteral("/demo/processor/"));
    ASSERT_NE(sheet.owned, nullptr) << "a processor on this computer gets the test processor's sheet";

    struct Step {
        const char* name;
        const char* card;  // none: the sheet is closed
        std::optional<QString> failure;
        int confirmStatus;
    };
    // The paid step stands last: once the listing is paid, the 422 answers and the empty
    // completions expected of the other two would no longer be a fair test.
    const Step steps[] = {
        {"declined", "4000 0000 0000 0002", QStringLiteral("Your card was declined."), 422},
        {"closed", nullptr, QStringLiteral("The payment was cancelled."), 422},
        {"paid", "4242 4242 4242 4242", std::nullopt, 200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step gets an intent of its own, so a declined or cancelled attempt cannot influence
        // the next one.
        const ZeltoListingPaymentIntent intent = prepare();
        StripeServiceNew service(
            1250, [this](const QVariantMap& result) { completions.push_back(result); }, intent.publishableKey,
            intent.paymentIntentId, intent.clientSecret, sheet.sheet);
        Ended ended;
        // The task starts at once and goes on as events are pumped, so the test can act on the
        // sheet meanwhile. The task is kept in a variable while ended, set when the payment
        // finishes, is polled.
        QCoro::Task<void> paying = payInto(service, StripePayOption::card, ended);
        QWidget* open = openSheet();
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(main::appStore().isLoading());
        if (step.card != nullptr) {
            typeCard(*open, QString::fromLatin1(step.card));
            pressPay(*open);
        } else {
            window.findChild<ZeltoBottomSheet*>()->dismiss();
        }
        ASSERT_TRUE(pumpUntil([&] { return ended.done; }));
        EXPECT_EQ(ended.failure, step.failure);
        EXPECT_FALSE(main::appStore().isLoading());
        // The backend's answer is compared as well as the app's: 422 while the intent is unpaid,
        // 200 once the processor has taken the payment.
        EXPECT_EQ(confirm(intent.paymentIntentId), step.confirmStatus);
        if (!step.failure) {
            ASSERT_EQ(completions.size(), 1);
            EXPECT_EQ(completions.front().value(QStringLiteral("transaction_id")).toString(), intent.paymentIntentId);
            EXPECT_EQ(confirm(intent.paymentIntentId), 200) << "a second confirmation counts once";
        } else {
            EXPECT_TRUE(completions.isEmpty());
        }
        // The dismissed sheet lingers for a moment; without this wait the next step's findChild
        // could pick up the old sheet.
        pumpUntil([&] { return window.findChild<ZeltoBottomSheet*>() == nullptr; });
    }
    // Read afresh from the backend, so the paid state comes from what it stored and not from
    // anything the app remembers.
    const demo_backend_tests::Answer reread = backend.call("GET", QStringLiteral("zelto/listings/%1").arg(listingId), {}, agent);
    EXPECT_TRUE(listing_status::isPaymentPaid(listing_api::readListing(reread.object())));

    QLoggingCategory::setFilterRules(QString());
    const QStringList lines = CardPaymentLog::text();
    // With an empty log the loops below would pass without having looked at anything.
    EXPECT_FALSE(lines.isEmpty()) << "the requests were logged";
    for (const QString& line : lines) {
        for (const QString& secret : secrets) {
            // Only the part after the marker is searched for: of pi_1_secret_x that is x. The part
            // before it is the intent's id, which is sent in ordinary requests and may appear in
            // the log.
            EXPECT_FALSE(line.contains(secret.section(QStringLiteral("_secret_"), 1))) << line.toStdString();
        }
        // Both spellings are looked for, since the number is typed with spaces but could be passed
        // on as bare digits.
        for (const char* number : {"4242424242424242", "4242 4242 4242 4242", "4000000000000002", "4000 0000 0000 0002"}) {
            EXPECT_FALSE(line.contains(QLatin1String(number))) << line.toStdString();
        }
    }
}

TEST_F(CardPaymentRoad, PicturesOfTheSheetInBothLanguagesAndThemes) {
    auto sheet = listing_payment_sheets::cardSheetOver(&window, backend.baseUrl() + QStringLiteral("/demo/processor/"));
    // One intent serves all four rounds, because each of them ends with a dismissed sheet and none
    // pays it.
    const ZeltoListingPaymentIntent intent = prepare();
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            // Language is held in two places and the direction in a third; all are set before the
            // sheet is built so that it comes up wholly in one language.
            app_language::set(arabic ? u"ar" : u"en");
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            StripeServiceNew service(1250, {}, intent.publishableKey, intent.paymentIntentId, intent.clientSecret, sheet.sheet);
            Ended ended;
            QCoro::Task<void> paying = payInto(service, StripePayOption::card, ended);
            QWidget* open = openSheet();
            ASSERT_NE(open, nullptr);
            const QString name = QStringLiteral("card-sheet-%1-%2.png").arg(arabic ? u"ar" : u"en", dark ? u"dark" : u"light");
            SCOPED_TRACE(name.toStdString());
            shoot(name);
            // Every text readable, every control named in the sheet's language.
            for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&window, window.grab().toImage())) {
                ADD_FAILURE() << fault.text.toStdString() << " at " << fault.ratio << ":1, needs " << fault.required;
            }
            auto* shownSheet = window.findChild<ZeltoBottomSheet*>();
            ASSERT_NE(shownSheet, nullptr);
            EXPECT_EQ(shownSheet->accessibleName(), design::context().copy(QStringLiteral("Test card payment")));
            EXPECT_TRUE(shownSheet->accessibleDescription().contains(QStringLiteral("ZELTO AI")));
            QStringList fieldNames;
            for (GlassTextField* field : open->findChildren<GlassTextField*>()) {
                fieldNames.push_back(field->lineEdit()->accessibleName());
            }
            const QStringList expected{design::context().copy(QStringLiteral("Card number")),
                                       design::context().copy(QStringLiteral("Expiry (MM/YY)")),
                                       design::context().copy(QStringLiteral("CVC"))};
            // The comparison includes the order: findChildren lists siblings as they were added,
            // so number, expiry and CVC must be created in this order.
            EXPECT_EQ(fieldNames, expected);
            if (arabic) {
                // The expected names come from the same copy table as the sheet's. If the Arabic
                // entry were missing, both sides would be English and agree, so this checks that a
                // translation is really there.
                EXPECT_NE(fieldNames.front(), QStringLiteral("Card number"));
            }
            window.findChild<ZeltoBottomSheet*>()->dismiss();
            ASSERT_TRUE(pumpUntil([&] { return ended.done; }));
            pumpUntil([&] { return window.findChild<ZeltoBottomSheet*>() == nullptr; });
        }
    }
}
