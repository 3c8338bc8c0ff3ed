// The booking sheet's checks in order, its request, the prepare strictness and the retried confirmation;
// the shop's catalogue, selection and "Confirm Payment".
#include "media_shop_support.h"

#include "services/card_payments/card_payment_journal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace media_shop_tests;

// Each failing row expects the earliest of the checks, in the order name, email, phone, card
// gateway. The first row breaks all four (blank name, "x" as email, one digit, no gateway) yet
// expects only kNameRequired, so moving a check changes which message a row gets.
TEST(MediaBookingRules, ChecksTheFormInOrder) {
    struct Case {
        const char* name;
        const char* email;
        const char* phone;
        bool gateway;
        // Null stands for a form that passes. The loop turns it into an empty string, the same
        // value that a missing failure gets from value_or, so both outcomes go through one
        // comparison.
        const char* failure;
    };
    // The rows sit on the edges of the rules. A hyphen inside a domain label passes ("al-waha"),
    // but one at its start ("-waha") or end ("waha-") is refused. Spaces around a value don't
    // count: " 12345 " is five characters and too short, while "123456" is just long enough.
    const Case cases[] = {
        {" ", "x", "1", false, MediaBookingFlow::kNameRequired},
        {"Layla", "layla@", "1", false, MediaBookingFlow::kEmailRequired},
        {"Layla", "layla@-waha.ae", "+97150", true, MediaBookingFlow::kEmailRequired},
        {"Layla", "layla@waha-.ae", "+97150", true, MediaBookingFlow::kEmailRequired},
        {"Layla", " layla@al-waha.ae ", " 12345 ", true, MediaBookingFlow::kPhoneRequired},
        {"Layla", "layla@mail.al-waha.ae", "123456", false, MediaBookingFlow::kNotConfigured},
        {"Layla", "l.h+1@sub.waha.ae", "123456", true, nullptr},
        {"Layla", "layla@al-waha.ae", "123456", true, nullptr},
    };
    for (const Case& c : cases) {
        // Date, time and notes stay empty in each row, and the last two rows still pass, so these
        // three are optional.
        const MediaBookingForm form{QString::fromUtf8(c.name), QString::fromUtf8(c.email), QString::fromUtf8(c.phone), {}, {}, {}};
        const std::optional<QString> failure = MediaBookingFlow::firstFailure(form, c.gateway);
        EXPECT_EQ(failure.value_or(QString()), QString::fromUtf8(c.failure ? c.failure : "")) << c.email;
    }
}

// Name, email, phone and notes go out without their outer spaces. The time of three spaces trims
// to nothing and is sent as null, not as an empty string.
TEST(MediaBookingRules, TheBookingRequestTrimsAndWritesDatesAndNulls) {
    MediaBookingForm form{QStringLiteral(" Layla "), QStringLiteral(" layla@al-waha.ae "), QStringLiteral(" 0501234567 "),
                          QDate(2025, 3, 7), QStringLiteral("   "), QStringLiteral(" Sea view ")};
    boost::json::object request = MediaBookingFlow::bookingRequest(8, form);
    // Object equality in Boost.JSON needs the same set of keys but ignores their order, so an
    // extra or a dropped key fails here while a reordering does not.
    EXPECT_EQ(request, (boost::json::object{{"service_id", 8},
                                            {"customer_name", "Layla"},
                                            {"customer_email", "layla@al-waha.ae"},
                                            {"customer_phone", "0501234567"},
                                            {"preferred_date", "2025-03-07"},
                                            {"preferred_time", nullptr},
                                            {"notes", "Sea view"}}));
    // Without a date the key must stay in the request with a null value; at() would throw if it
    // were left out.
    form.preferredDate.reset();
    EXPECT_TRUE(MediaBookingFlow::bookingRequest(8, form).at("preferred_date").is_null());
    EXPECT_EQ(MediaBookingFlow::latestDate(), MediaBookingFlow::earliestDate().addDays(365));
}

// The form is valid from the start, so the gateway is the one check left that can stop the first
// submit. That submit must end before any back-end step; after loadGateway the same flow runs
// through prepare, pay and confirm.
TEST(MediaBookingRules, PaysPreparesOnceAndConfirms) {
    FakeMediaBackEnd fake;
    // The flow's operations hold a pointer to the fake, so the fake is declared first and
    // destroyed last. The other tests keep the same order.
    MediaBookingFlow flow(mediaService(1, 250), mediaForm(), fake.booking());
    std::optional<MediaBookedOrder> paid;
    // The callback fires once the booking is through; filling `paid` also gives the wait below
    // something to watch.
    flow.onPaid = [&](const MediaBookedOrder& order) { paid = order; };
    EXPECT_EQ(flow.payLabel(), QStringLiteral("Pay AED 250"));
    (void)flow.submit();
    ASSERT_TRUE(mediaSettle([&] { return !flow.submitting(); }));
    EXPECT_EQ(flow.error().value_or(QString()), QString::fromLatin1(MediaBookingFlow::kNotConfigured))
        << "a pay before the card set-up finished";
    EXPECT_TRUE(fake.calls.empty());

    (void)flow.loadGateway();
    ASSERT_TRUE(mediaSettle([&] { return flow.hasCardGateway(); }));
    (void)flow.submit();
    ASSERT_TRUE(mediaSettle([&] { return paid.has_value(); }));
    // 31 and pi_31 come from the fake's prepare answer. Loading the gateways isn't recorded, so
    // the list holds just the three payment steps.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"prepare", "pay:pi_31", "confirm:31:pi_31"}));
    EXPECT_TRUE(paid->confirmed);
    EXPECT_EQ(paid->order.orderId, 31);
    EXPECT_EQ(fake.lastBooking.at("service_id").as_int64(), 1);
}

// Once the card is charged, a further submit must not prepare or pay again, or the customer would
// pay twice. The flow keeps the paid order and repeats only the confirmation until it is accepted.
TEST(MediaBookingRules, AFailedConfirmationAfterAPaidCardRetriesOnlyTheConfirmation) {
    FakeMediaBackEnd fake;
    // One answer for each submit: a refusal with a message, which is shown as it is; a refusal
    // without one, which falls back to kConfirmFailed; then acceptance.
    fake.confirmAnswers = {R"({"status": false, "message": "Payment not verified yet"})", R"({"status": false})",
                           R"({"status": true})"};
    MediaBookingFlow flow(mediaService(1, 250), mediaForm(), fake.booking());
    std::optional<MediaBookedOrder> paid;
    flow.onPaid = [&](const MediaBookedOrder& order) { paid = order; };
    (void)flow.loadGateway();
    ASSERT_TRUE(mediaSettle([&] { return flow.hasCardGateway(); }));

    (void)flow.submit();
    ASSERT_TRUE(mediaSettle([&] { return !flow.submitting() && flow.error(); }));
    EXPECT_EQ(*flow.error(), QStringLiteral("Payment not verified yet"));
    EXPECT_TRUE(flow.holdsPaidOrder());
    EXPECT_EQ(flow.payLabel(), QStringLiteral("Retry confirmation"));
    // This must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(flow.heldOrder());
    EXPECT_FALSE(flow.heldOrder()->confirmed) << "closing now hands the order back, still due";

    (void)flow.submit();
    ASSERT_TRUE(mediaSettle([&] { return !flow.submitting(); }));
    EXPECT_EQ(*flow.error(), QString::fromLatin1(MediaBookingFlow::kConfirmFailed));
    (void)flow.submit();
    ASSERT_TRUE(mediaSettle([&] { return paid.has_value(); }));
    // Three submits leave one prepare, one pay and three confirmations, each with the same order
    // and intent.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"prepare", "pay:pi_31", "confirm:31:pi_31", "confirm:31:pi_31",
                                                    "confirm:31:pi_31"}));
    EXPECT_FALSE(flow.holdsPaidOrder());
}

// Each row stops the booking before a confirmation: on a refused prepare, on an unusable prepare
// answer or on a card failure. The user must then see an error, keep what was typed and have no
// paid order held.
TEST(MediaBookingRules, PrepareStrictnessAndCardFailuresKeepTheForm) {
    struct Case {
        const char* prepare;
        std::optional<std::string> payFailure;
        // Null means that some error must appear but its wording is not fixed, as in the row whose
        // order_id is the text "3".
        const char* error;
        std::vector<std::string> calls;
    };
    // The fourth row lacks only client_secret and is already incomplete, so the card step is not
    // reached. The last row has all the fields, so "pay:pi" is recorded, and the text thrown by
    // the card step becomes the error unchanged.
    const Case cases[] = {
        {R"({"status": false})", std::nullopt, MediaBookingFlow::kOrderFailed, {"prepare"}},
        {R"({"status": false, "message": "Service paused"})", std::nullopt, "Service paused", {"prepare"}},
        {R"({"status": true})", std::nullopt, MediaBookingFlow::kIncomplete, {"prepare"}},
        {R"({"status": true, "data": {"order_id": 3, "publishable_key": "pk", "payment_intent_id": "pi"}})", std::nullopt,
         MediaBookingFlow::kIncomplete, {"prepare"}},
        {R"({"status": true, "data": {"order_id": "3"}})", std::nullopt, nullptr, {"prepare"}},
        {R"({"status": true, "data": {"order_id": 3, "publishable_key": "pk", "payment_intent_id": "pi", "client_secret": "s"}})",
         std::string("The payment has been canceled"), "The payment has been canceled", {"prepare", "pay:pi"}},
    };
    for (const Case& c : cases) {
        // A new fake for each row starts with an empty call list, so a row's expected calls don't
        // depend on the rows before it.
        FakeMediaBackEnd fake;
        fake.prepareAnswer = c.prepare;
        fake.payFailure = c.payFailure;
        MediaBookingFlow flow(mediaService(1, 250), mediaForm(), fake.booking());
        (void)flow.loadGateway();
        ASSERT_TRUE(mediaSettle([&] { return flow.hasCardGateway(); }));
        // Written after the flow was built, so the check at the end shows that the flow's own form
        // survives the failure.
        flow.form().notes = QStringLiteral("Keep me");
        (void)flow.submit();
        ASSERT_TRUE(mediaSettle([&] { return !flow.submitting(); })) << c.prepare;
        ASSERT_TRUE(flow.error()) << c.prepare;
        if (c.error != nullptr) {
            EXPECT_EQ(*flow.error(), QString::fromUtf8(c.error)) << c.prepare;
        }
        EXPECT_EQ(fake.calls, c.calls) << c.prepare;
        EXPECT_FALSE(flow.holdsPaidOrder()) << c.prepare;
        EXPECT_EQ(flow.form().notes, QStringLiteral("Keep me"));
    }
}

// With withStripe off the fake still answers with one gateway, but of type "Stripe". The type is
// compared with its case, so only the lower-case "stripe" enables card payment.
TEST(MediaBookingRules, OnlyAGatewayOfTypeStripeCounts) {
    FakeMediaBackEnd fake;
    fake.withStripe = false;
    MediaBookingFlow flow(mediaService(1, 250), mediaForm(), fake.booking());
    (void)flow.loadGateway();
    // The expected result is that nothing changes, which leaves no condition for mediaSettle to
    // wait on, so the loop runs a fixed number of turns.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_FALSE(flow.hasCardGateway());
}

TEST(MediaShopRules, LoadsSortedSelectsAndClearsTheOrder) {
    FakeMediaBackEnd fake;
    ZeltoMediaShopState state(fake.shop());
    // The state counts as loading before the first request is made, so a page shown early has no
    // moment that looks like an empty catalogue.
    EXPECT_TRUE(state.loading());
    (void)state.loadServices();
    ASSERT_TRUE(mediaSettle([&] { return !state.loading(); }));
    ASSERT_EQ(state.services().size(), 2);
    // The fake lists service 8 before service 1, so this order comes from the state's sorting.
    EXPECT_EQ(state.services()[0].id, 1);
    EXPECT_EQ(state.selected(), nullptr);
    // select takes a service id, not a position: id 8 is the entry at index 1.
    state.select(8);
    ASSERT_NE(state.selected(), nullptr);
    EXPECT_TRUE(state.isSelected(state.services()[1]));
    state.setBookedOrder(MediaBookedOrder{ZeltoMediaPrepareResult{31, 7500, {}, {}, {}}, QStringLiteral("pi_31"), true});
    state.select(1);
    EXPECT_FALSE(state.order()) << "another service removes the order panel";

    // The only entry has a text id and no price. The reload fails as a whole: the error is set,
    // and the two services and the selection from the first load are dropped rather than kept
    // beside it.
    fake.servicesAnswer = R"({"status": true, "data": [{"id": "8", "title": "Drone video"}]})";
    (void)state.loadServices();
    ASSERT_TRUE(mediaSettle([&] { return !state.loading(); }));
    ASSERT_TRUE(state.error());
    EXPECT_TRUE(state.services().isEmpty());
    EXPECT_EQ(state.selected(), nullptr);
}

TEST(MediaShopRules, ConfirmPaymentSendsOnlyWhileDueAndReportsTheBackEndsAnswer) {
    FakeMediaBackEnd fake;
    ZeltoMediaShopState state(fake.shop());
    QStringList toasts;
    state.onToast = [&](const QString& text) { toasts.append(text); };
    std::optional<bool> answer;
    // Runs confirmPayment to its end and reports whether it got there in time. The answer is
    // cleared first, or the result of an earlier call would end the wait at once.
    const auto confirm = [&] {
        answer.reset();
        // State and result are passed as parameters, not captured. The lambda object is gone after
        // this statement while its coroutine is still suspended, so captures would dangle; the
        // parameters refer to locals that outlive the wait.
        [](ZeltoMediaShopState& s, std::optional<bool>& out) -> QCoro::Task<void> {
            out = co_await s.confirmPayment();
        }(state, answer);
        return mediaSettle([&] { return answer.has_value(); });
    };
    state.setBookedOrder(MediaBookedOrder{ZeltoMediaPrepareResult{31, 250, {}, {}, {}}, QStringLiteral("pi_31"), true});
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(fake.calls.empty()) << "already confirmed by the booking sheet";

    fake.confirmThrows = "Exception: The server is not reachable.";
    state.setBookedOrder(MediaBookedOrder{ZeltoMediaPrepareResult{32, 250, {}, {}, {}}, QStringLiteral("pi_32"), false});
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(*answer);
    // The "Exception: " prefix of the thrown text is cut off before the toast shows it.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("The server is not reachable.")});
    // A failed attempt leaves the order in place and still due, which is what lets the next call
    // try again.
    EXPECT_FALSE(state.order()->confirmed);

    fake.confirmThrows.reset();
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(state.order()->confirmed);
    // Both calls belong to order 32, one failed and one accepted; order 31 was confirmed
    // beforehand and never reached the back end.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"confirm:32:pi_32", "confirm:32:pi_32"}));
}

TEST(MediaShopRules, AChargedOrderOfAnEarlierRunIsConfirmedOnOpeningOrOfferedWithConfirmPayment) {
    // A booking paid by card whose confirmation failed, then the program ended.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("card-payments.json"));
    {
        FakeMediaBackEnd fake;
        fake.confirmThrows = "Exception: The server is not reachable.";
        MediaBookingFlow::Operations booking = fake.booking();
        // The flow gets a plain pointer to the journal, so the journal is declared before the flow
        // and outlives it. Both end with this block, and only the file at `path` carries the
        // payment over.
        card_payments::CardPaymentJournal journal(path);
        booking.journal = &journal;
        MediaBookingFlow flow(ZeltoMediaService{}, MediaBookingForm{QStringLiteral("Layla"), QStringLiteral("layla@alwaha.ae"),
                                                                    QStringLiteral("0501234567"), std::nullopt, {}, {}},
                              std::move(booking));
        (void)flow.loadGateway();
        ASSERT_TRUE(mediaSettle([&] { return flow.hasCardGateway(); }));
        (void)flow.submit();
        ASSERT_TRUE(mediaSettle([&] { return !flow.submitting() && flow.holdsPaidOrder(); }));
        // Charged but unconfirmed, the payment must already be on file here, since the next run
        // has nothing else to learn of it from.
        ASSERT_EQ(journal.due(QString::fromLatin1(MediaBookingFlow::kJournalRoad)).size(), 1U);
    }
    // The next start: the shop opens with the journal of the last run, once as the back end answers, once
    // while it is still down.
    QFile::copy(path, path + QStringLiteral(".kept"));
    // Both rounds start from the kept copy, so what the first round writes to the journal can't
    // influence the second.
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "still down" : "answering");
        // QFile::copy doesn't overwrite an existing file, so the old journal has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(path + QStringLiteral(".kept"), path));
        card_payments::CardPaymentJournal journal(path);
        FakeMediaBackEnd fake;
        if (down) {
            fake.confirmThrows = "Exception: The server is not reachable.";
        }
        ZeltoMediaShopState::Operations shop = fake.shop();
        shop.journal = &journal;
        ZeltoMediaShopState state(std::move(shop));
        (void)state.loadServices();
        const QString road = QString::fromLatin1(MediaBookingFlow::kJournalRoad);
        // The two rounds end differently: while the back end is down the order appears in the
        // state, and when it answers the journal has nothing due any more.
        ASSERT_TRUE(mediaSettle([&] { return !state.loading() && (down ? state.order().has_value() : journal.due(road).empty()); }));
        // entries() still lists the payment after its confirmation, when due() no longer does, so
        // the expected call can be built from it in both rounds.
        const std::string intent = journal.entries().front().intent.toStdString();
        // Nothing here calls confirmPayment; loading the services is enough to send the
        // confirmation for the journalled order.
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"services", "confirm:" + journal.entries().front().order.toStdString() + ":" + intent}))
            << "the same order and intent, once";
        EXPECT_EQ(state.order().has_value(), down) << "offered with \"Confirm Payment\" only while it stays unconfirmed";
        EXPECT_EQ(journal.due(road).empty(), !down);
    }
}
