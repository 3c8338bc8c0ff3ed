// The academy screens' rules without a window: catalogue order, search and filters, figures and
// columns; programs and the enrolment sheet; the payment flow's outcomes on fake operations; My orders'
// pages and search; the curriculum's navigation and notes.
#include "screens/academy/academy_page_state.h"
#include "screens/academy/academy_texts.h"
#include "screens/academy/my_orders_state.h"
#include "screens/academy/payment_flow.h"
#include "screens/academy/programs_state.h"
#include "screens/academy/standard_state.h"

#include "services/card_payments/card_payment_journal.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

bool rulesSettle(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

HadroCourse rulesCourse(std::int64_t id, double price, std::int64_t upcoming, const char* name = "Course") {
    HadroCourse course;
    course.id = id;
    course.nameEn = QString::fromUtf8(name);
    course.price = json_read::JsonNumber(price);
    course.upcomingPrograms = upcoming;
    return course;
}

std::vector<double> pricesOf(const std::vector<HadroCourse>& courses) {
    std::vector<double> prices;
    for (const auto& course : courses) {
        prices.push_back(course.price.toDouble());
    }
    return prices;
}

AcademyOrderRecord rulesOrder(const char* status, const char* uuid = "u") {
    AcademyOrderRecord order;
    order.status = QString::fromUtf8(status);
    order.orderUuid = QString::fromUtf8(uuid);
    return order;
}

template <typename T>
QCoro::Task<T> after(int ms, T value) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    co_return value;
}

QCoro::Task<void> pauseFor(int ms) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

template <typename T>
QCoro::Task<T> failAfter(int ms, std::string text) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    throw std::runtime_error(text);
}

}  // namespace

TEST(AcademyPageRules, OrderSearchFiltersFiguresAndColumns) {
    std::vector<HadroCourse> courses{rulesCourse(1, 900, 2, "Negotiation"), rulesCourse(2, 100, 0, "Real Estate"),
                                     rulesCourse(3, 500, 2, "Leasing")};
    courses[2].hasExam = true;
    courses[1].categoryEn = QStringLiteral("Sales");
    courses[0].code = QStringLiteral("HAD-RE1");
    academy_page::sortCourses(courses);
    EXPECT_EQ(pricesOf(courses), (std::vector<double>{500, 900, 100}));
    using F = academy_page::Filter;
    EXPECT_EQ(pricesOf(academy_page::filtered(courses, {}, F::lowestPrice)), (std::vector<double>{100, 500, 900}));
    EXPECT_EQ(academy_page::filtered(courses, {}, F::available).size(), 2u);
    EXPECT_EQ(pricesOf(academy_page::filtered(courses, {}, F::upcoming)), pricesOf(academy_page::filtered(courses, {}, F::available)));
    EXPECT_EQ(pricesOf(academy_page::filtered(courses, {}, F::withExam)), (std::vector<double>{500}));
    EXPECT_EQ(academy_page::filtered(courses, QStringLiteral("  RE "), F::all).size(), 2u) << "Real name and RE code";

    academy_page::Figures figures = academy_page::figuresOf(courses, 0, 0);
    EXPECT_EQ(figures.available, 3);
    EXPECT_EQ(figures.upcoming, 4);
    academy_page::countOrders({rulesOrder("paid_done"), rulesOrder("paid_provider_failed"), rulesOrder("pending")}, figures);
    EXPECT_EQ(figures.paidCourses, 2);
    EXPECT_EQ(figures.enrolments, 1);

    EXPECT_EQ(academy_page::gridColumns(1179), 3);
    EXPECT_EQ(academy_page::gridColumns(1180), 4);
    EXPECT_EQ(academy_page::gridColumns(359), 1);
    EXPECT_EQ(academy_page::gridColumns(360), 2);
    EXPECT_EQ(academy_page::statsColumns(759), 2);
    EXPECT_EQ(academy_texts::money(99.999), QStringLiteral("AED 100"));
    EXPECT_EQ(academy_texts::money(99.5), QStringLiteral("AED 99.50"));
    EXPECT_EQ(academy_texts::pluralSuffix(10, false), QStringLiteral("s"));
    EXPECT_EQ(academy_texts::pluralSuffix(1, false), QString());
    EXPECT_EQ(academy_texts::pluralSuffix(10, true), QString());
    EXPECT_EQ(academy_texts::twoDigits(7), QStringLiteral("07"));
    EXPECT_EQ(academy_texts::withoutException(QStringLiteral("Exception: Bad code")), QStringLiteral("Bad code"));
}

TEST(AcademyPageRules, ADashboardKeepsCoursesWhenALaterLoadFailsAndCountsOnlyAfterCourses) {
    int orderCalls = 0;
    bool failCourses = false;
    bool failStandard = false;
    AcademyPageState state(
        [&]() -> QCoro::Task<std::vector<HadroCourse>> {
            if (failCourses) {
                return failAfter<std::vector<HadroCourse>>(5, "HadroApiException(null): Could not load Academy courses.");
            }
            return after<std::vector<HadroCourse>>(5, {rulesCourse(1, 100, 1)});
        },
        [&]() -> QCoro::Task<ZeltoStandardSeries> {
            if (failStandard) {
                return failAfter<ZeltoStandardSeries>(5, "Exception: The ZELTO Standard is temporarily unavailable.");
            }
            ZeltoStandardSeries series;
            series.title = QStringLiteral("Standard");
            return after(5, series);
        },
        [&]() -> QCoro::Task<AcademyOrdersPage> {
            ++orderCalls;
            AcademyOrdersPage page;
            page.orders = {rulesOrder("paid_done")};
            return after(5, page);
        });
    (void)state.loadDashboard();
    ASSERT_TRUE(rulesSettle([&] { return !state.loading(); }));
    EXPECT_EQ(state.courses().size(), 1u);
    EXPECT_EQ(state.figures().enrolments, 1);
    EXPECT_EQ(orderCalls, 1);
    EXPECT_EQ(state.generation(), 1);

    failCourses = true;
    failStandard = true;
    (void)state.loadDashboard();
    ASSERT_TRUE(rulesSettle([&] { return !state.loading(); }));
    EXPECT_EQ(state.courses().size(), 1u) << "the courses stay";
    ASSERT_TRUE(state.catalogueError().has_value());
    EXPECT_EQ(*state.catalogueError(), QStringLiteral("HadroApiException(null): Could not load Academy courses."));
    EXPECT_TRUE(state.series().has_value()) << "the spotlight stays";
    EXPECT_EQ(state.standardError(), std::optional<QString>(QStringLiteral("The ZELTO Standard is temporarily unavailable.")));
    EXPECT_EQ(orderCalls, 1) << "no figures after a failed catalogue";
}

TEST(AcademyProgramsRules, OrderCardsSheetChecksAndTotal) {
    std::vector<HadroProgram> programs(3);
    programs[0].startDate = dart::DartDateTime::parse(QStringLiteral("2025-05-01"));
    programs[2].startDate = dart::DartDateTime::parse(QStringLiteral("2025-03-01"));
    programs[1].id = 9;
    academy_programs::sortPrograms(programs);
    EXPECT_EQ(academy_programs::dateLabel(programs[0].startDate), QStringLiteral("2025-03-01"));
    EXPECT_EQ(academy_programs::dateLabel(programs[1].startDate), QStringLiteral("2025-05-01"));
    EXPECT_EQ(programs[2].id, 9);
    EXPECT_EQ(academy_programs::dateLabel(std::nullopt), QStringLiteral("To be announced"));

    const auto now = dart::DartDateTime::parse(QStringLiteral("2025-06-01T10:00:00"));
    HadroProgram full;
    full.lastDateToRegister = dart::DartDateTime::parse(QStringLiteral("2030-01-01"));
    EXPECT_EQ(academy_programs::statusLabel(full, now), QStringLiteral("Full"));
    EXPECT_EQ(academy_programs::seatsLabel(full), QStringLiteral("Full"));
    EXPECT_EQ(academy_programs::actionLabel(full, now), QStringLiteral("Program full"));
    HadroProgram closed;
    closed.availableSeats = 4;
    closed.lastDateToRegister = dart::DartDateTime::parse(QStringLiteral("2025-01-01"));
    EXPECT_EQ(academy_programs::statusLabel(closed, now), QStringLiteral("Registration closed"));
    EXPECT_EQ(academy_programs::actionLabel(closed, now), QStringLiteral("Registration closed"));

    const struct {
        const char* email;
        bool valid;
    } emails[] = {{"a@b.c", true}, {"layla@alwaha.example", true}, {"x@my-domain.com", false}, {"no-at.example", false},
                  {"@b.c", false}, {"null", false}};
    for (const auto& e : emails) {
        academy_programs::SheetFields fields{QStringLiteral("L"), QStringLiteral("H"), QString::fromUtf8(e.email),
                                             QStringLiteral("123456"), {}};
        EXPECT_EQ(academy_programs::check(fields).email.isEmpty(), e.valid) << e.email;
    }
    academy_programs::SheetFields fields{QStringLiteral("null"), {}, QStringLiteral("a@b.c"), QStringLiteral("12345"), QStringLiteral("  ")};
    const auto errors = academy_programs::check(fields);
    EXPECT_EQ(errors.firstName, QStringLiteral("Enter first name"));
    EXPECT_EQ(errors.lastName, QStringLiteral("Enter last name"));
    EXPECT_EQ(errors.mobile, QStringLiteral("Enter a valid mobile number"));
    fields.mobile = QStringLiteral("123456");
    EXPECT_TRUE(academy_programs::check(fields).mobile.isEmpty());

    HadroProgram priced;
    priced.price = json_read::JsonNumber(std::int64_t{1500});
    priced.examPrice = json_read::JsonNumber(std::int64_t{250});
    EXPECT_EQ(academy_texts::money(academy_programs::total(priced, true)), QStringLiteral("AED 1750"));
    EXPECT_EQ(academy_texts::money(1499.5), QStringLiteral("AED 1499.50"));
    HadroCourse examCourse;
    examCourse.hasExam = true;
    EXPECT_TRUE(academy_programs::examOffered(examCourse, HadroProgram{}));
    const AcademyCheckoutInput input = academy_programs::checkout(
        examCourse, priced, {QStringLiteral(" Layla "), QStringLiteral("H"), QStringLiteral("a@b.c"), QStringLiteral("123456"), QStringLiteral("  ")}, true);
    EXPECT_EQ(input.firstName, QStringLiteral("Layla"));
    EXPECT_FALSE(input.promoCode.has_value());
    EXPECT_EQ(input.examPrice, 250);
}

// Two loads at once: both run, each answer is stored as it arrives, and the one arriving last stands.
TEST(AcademyProgramsRules, TheAnswerArrivingLastStands) {
    int call = 0;
    ProgramsState state([&]() -> QCoro::Task<std::vector<HadroProgram>> {
        std::vector<HadroProgram> programs(1);
        programs[0].id = ++call;
        return after(call == 1 ? 60 : 5, programs);
    });
    (void)state.load();
    (void)state.load();
    ASSERT_TRUE(rulesSettle([&] { return !state.programs().empty(); }));
    EXPECT_EQ(state.programs()[0].id, 2) << "the second load answers first";
    EXPECT_FALSE(state.loading());
    ASSERT_TRUE(rulesSettle([&] { return state.programs()[0].id == 1; })) << "the first load's later answer stands";
    EXPECT_EQ(call, 2);
}

namespace {

struct FakeCheckout {
    std::vector<std::string> calls;
    bool confirmFails = false;
    AcademyPrepareOrderResponse prepared;
    AcademyConfirmPaymentResponse confirmed;
    std::optional<std::string> quoteFailure;

    FakeCheckout() {
        prepared.status = true;
        prepared.order = rulesOrder("pending", "order-1");
        prepared.payment = AcademyPreparedPayment{QStringLiteral("pk"), QStringLiteral("pi_1"), QStringLiteral("secret"), 1837.5};
        confirmed.status = true;
        confirmed.order = rulesOrder("paid_done", "order-1");
    }

    AcademyPaymentFlow::Operations operations() {
        AcademyPaymentFlow::Operations ops;
        ops.quote = [this](AcademyQuoteRequest request) -> QCoro::Task<AcademyQuoteResponse> {
            calls.push_back("quote:" + request.promoCode.value_or(QString()).toStdString());
            if (quoteFailure) {
                return failAfter<AcademyQuoteResponse>(1, *quoteFailure);
            }
            AcademyQuoteResponse quote;
            quote.amountToPay = request.promoCode ? 1575 : 1750;
            return after(1, quote);
        };
        ops.prepare = [this](AcademyPrepareOrderRequest) -> QCoro::Task<AcademyPrepareOrderResponse> {
            calls.push_back("prepare");
            return after(1, prepared);
        };
        ops.pay = [this](AcademyPreparedPayment payment, StripePayOption) -> QCoro::Task<void> {
            calls.push_back("pay:" + payment.paymentIntentId.toStdString());
            return pauseFor(1);
        };
        ops.confirm = [this](AcademyConfirmPaymentRequest request) -> QCoro::Task<AcademyConfirmPaymentResponse> {
            calls.push_back("confirm:" + request.orderUuid.toStdString() + ":" + request.paymentIntentId.toStdString());
            if (confirmFails) {
                return failAfter<AcademyConfirmPaymentResponse>(1, "Exception: Network down");
            }
            return after(1, confirmed);
        };
        return ops;
    }
};

AcademyCheckoutInput flowInput() {
    AcademyCheckoutInput input;
    input.course.id = 101;
    input.program.id = 10101;
    input.promoCode = QStringLiteral(" WELCOME10 ");
    return input;
}

}  // namespace

TEST(AcademyPaymentRules, QuoteLabelsAndARefusedPromoKeepThePreviousQuote) {
    FakeCheckout fake;
    AcademyPaymentFlow flow(flowInput(), fake.operations());
    EXPECT_EQ(flow.promo(), QStringLiteral("WELCOME10"));
    EXPECT_EQ(flow.payLabel(), QStringLiteral("Continue to Payment"));
    (void)flow.loadQuote(false);
    ASSERT_TRUE(rulesSettle([&] { return flow.quote().has_value() && !flow.quoting(); }));
    EXPECT_EQ(flow.payLabel(), QStringLiteral("Pay AED 1575"));
    fake.quoteFailure = "Exception: The promo code is not valid.";
    flow.setPromo(QStringLiteral("NOPE"));
    (void)flow.loadQuote(true);
    ASSERT_TRUE(rulesSettle([&] { return !flow.quoting(); }));
    EXPECT_EQ(flow.error(), std::optional<QString>(QStringLiteral("The promo code is not valid.")));
    EXPECT_EQ(flow.quote()->amountToPay, 1575) << "the old summary stays";
}

TEST(AcademyPaymentRules, OutcomesOfTheCheckout) {
    {
        FakeCheckout fake;
        AcademyPaymentFlow flow(flowInput(), fake.operations());
        std::optional<AcademyPaymentFlow::Completion> done;
        flow.onCompleted = [&](const AcademyPaymentFlow::Completion& completion) { done = completion; };
        (void)flow.payNow();
        ASSERT_TRUE(rulesSettle([&] { return !flow.paying(); }));
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ(done->title, QStringLiteral("Payment Successful"));
        EXPECT_EQ(done->text, QString::fromLatin1(AcademyPaymentFlow::kDoneText));
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"quote:WELCOME10", "prepare", "pay:pi_1", "confirm:order-1:pi_1"}))
            << "without a quote, pressing quotes, prepares and pays in one go";
    }
    {
        FakeCheckout fake;
        fake.prepared.requiresPayment = false;
        fake.prepared.payment.reset();
        fake.prepared.order = rulesOrder("paid_done");
        AcademyPaymentFlow flow(flowInput(), fake.operations());
        std::optional<AcademyPaymentFlow::Completion> done;
        flow.onCompleted = [&](const AcademyPaymentFlow::Completion& completion) { done = completion; };
        (void)flow.payNow();
        ASSERT_TRUE(rulesSettle([&] { return done.has_value(); }));
        EXPECT_EQ(fake.calls.back(), "prepare") << "no payment sheet";
    }
    {
        FakeCheckout fake;
        fake.confirmed.order = rulesOrder("paid_provider_failed");
        AcademyPaymentFlow flow(flowInput(), fake.operations());
        std::optional<AcademyPaymentFlow::Completion> done;
        flow.onCompleted = [&](const AcademyPaymentFlow::Completion& completion) { done = completion; };
        (void)flow.payNow();
        ASSERT_TRUE(rulesSettle([&] { return done.has_value(); }));
        EXPECT_EQ(done->title, QStringLiteral("Enrollment Pending"));
    }
    {
        FakeCheckout fake;
        fake.confirmed.status = false;
        AcademyPaymentFlow flow(flowInput(), fake.operations());
        (void)flow.payNow();
        ASSERT_TRUE(rulesSettle([&] { return !flow.paying() && flow.error().has_value(); }));
        EXPECT_EQ(*flow.error(), QString::fromLatin1(AcademyPaymentFlow::kNotVerified));
    }
    {
        FakeCheckout fake;
        fake.prepared.payment.reset();
        AcademyPaymentFlow flow(flowInput(), fake.operations());
        (void)flow.payNow();
        ASSERT_TRUE(rulesSettle([&] { return !flow.paying() && flow.error().has_value(); }));
        EXPECT_EQ(*flow.error(), QString::fromLatin1(AcademyPaymentFlow::kIncomplete));
    }
    {
        FakeCheckout fake;
        fake.confirmed.order.reset();
        fake.prepared.order = rulesOrder("paid_done", "order-1");
        AcademyPaymentFlow flow(flowInput(), fake.operations());
        std::optional<AcademyPaymentFlow::Completion> done;
        flow.onCompleted = [&](const AcademyPaymentFlow::Completion& completion) { done = completion; };
        (void)flow.payNow();
        ASSERT_TRUE(rulesSettle([&] { return done.has_value(); }));
        EXPECT_EQ(done->text, QString::fromLatin1(AcademyPaymentFlow::kDoneText)) << "the prepared order's status";
    }
}

namespace {

// "Pay" on a flow that holds a paid payment, the back end answering again: only the confirmation goes.
void expectOnlyTheConfirmation(AcademyPaymentFlow& flow, FakeCheckout& fake) {
    fake.calls.clear();
    fake.confirmFails = false;
    std::optional<AcademyPaymentFlow::Completion> done;
    flow.onCompleted = [&](const AcademyPaymentFlow::Completion& completion) { done = completion; };
    (void)flow.payNow();
    ASSERT_TRUE(rulesSettle([&] { return done.has_value(); }));
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"confirm:order-1:pi_1"})) << "no new quote, order or charge";
}

}  // namespace

TEST(AcademyPaymentRules, AFailedConfirmationIsRetriedAloneWithTheHeldOrderAndIntent) {
    FakeCheckout fake;
    fake.confirmFails = true;
    AcademyPaymentFlow flow(flowInput(), fake.operations());
    (void)flow.payNow();
    ASSERT_TRUE(rulesSettle([&] { return !flow.paying() && flow.error().has_value(); }));
    EXPECT_EQ(*flow.error(), QStringLiteral("Network down"));
    EXPECT_TRUE(flow.holdsPaidPayment());
    expectOnlyTheConfirmation(flow, fake);
}

TEST(AcademyPaymentRules, AfterARestartAChargedCheckoutOnlyRetriesItsConfirmation) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("card-payments.json"));
    {
        FakeCheckout fake;
        fake.confirmFails = true;
        card_payments::CardPaymentJournal journal(path);
        AcademyPaymentFlow::Operations operations = fake.operations();
        operations.journal = &journal;
        AcademyPaymentFlow flow(flowInput(), std::move(operations));
        (void)flow.payNow();
        ASSERT_TRUE(rulesSettle([&] { return !flow.paying() && flow.error().has_value(); }));
    }
    // The next start, the back end still down: the checkout of that course and program holds the order.
    card_payments::CardPaymentJournal journal(path);
    FakeCheckout fake;
    fake.confirmFails = true;
    AcademyPaymentFlow::Operations operations = fake.operations();
    operations.journal = &journal;
    AcademyPaymentFlow flow(flowInput(), operations);
    AcademyCheckoutInput otherInput = flowInput();
    otherInput.program.id = 10102;
    AcademyPaymentFlow other(otherInput, operations);
    (void)flow.resumeDue();
    ASSERT_TRUE(rulesSettle([&] { return flow.holdsPaidPayment(); }));
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"confirm:order-1:pi_1"})) << "one confirmation at opening";
    // Another program's checkout tries the academy's due payment again, and offers no retry of its own.
    (void)other.resumeDue();
    ASSERT_TRUE(rulesSettle([&] { return fake.calls.size() == 2; }));
    EXPECT_EQ(fake.calls.back(), "confirm:order-1:pi_1");
    EXPECT_FALSE(other.holdsPaidPayment());
    EXPECT_EQ(flow.payLabel(), QString::fromLatin1(AcademyPaymentFlow::kRetryConfirmation));

    expectOnlyTheConfirmation(flow, fake);
    EXPECT_TRUE(journal.due(QString::fromLatin1(AcademyPaymentFlow::kJournalRoad)).empty());
}

TEST(AcademyOrdersRules, PagesFilterSearchAndSupersededLoads) {
    std::vector<std::pair<int, QString>> asked;
    int delay = 5;
    MyOrdersState state([&](int page, QString status) -> QCoro::Task<AcademyOrdersPage> {
        asked.emplace_back(page, status);
        AcademyOrdersPage answer;
        answer.currentPage = page;
        answer.lastPage = 2;
        answer.orders = {rulesOrder(status == u"all" ? "pending" : "paid_done", page == 1 ? "Abc-1" : "xyz-2")};
        return after(delay, answer);
    });
    (void)state.loadFirstPage();
    ASSERT_TRUE(rulesSettle([&] { return !state.loading(); }));
    EXPECT_TRUE(state.wantsMore(800, 1000));
    EXPECT_FALSE(state.wantsMore(700, 1000));
    (void)state.loadMore();
    (void)state.loadMore();
    ASSERT_TRUE(rulesSettle([&] { return !state.loadingMore(); }));
    EXPECT_EQ(asked.size(), 2u) << "one further page at a time";
    EXPECT_EQ(state.items().size(), 2u);
    EXPECT_FALSE(state.wantsMore(1000, 1000)) << "the last page";
    state.setSearch(QStringLiteral("  ABC "));
    EXPECT_EQ(state.visibleItems().size(), 1u);
    state.setSearch(QStringLiteral("none"));
    EXPECT_TRUE(state.visibleItems().empty());
    state.setSearch({});

    delay = 60;
    (void)state.setFilter(QStringLiteral("paid_done"));
    delay = 5;
    (void)state.setFilter(QStringLiteral("cancelled"));
    ASSERT_TRUE(rulesSettle([&] { return !state.loading(); }));
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 120) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(state.statusFilter(), QStringLiteral("cancelled"));
    ASSERT_EQ(state.items().size(), 1u);
    EXPECT_EQ(state.items()[0].status, QStringLiteral("paid_done")) << "the cancelled load's rows, not the older one's";
    EXPECT_EQ(asked.back().second, QStringLiteral("cancelled"));

    AcademyOrderRecord unnamed;
    unnamed.courseId = 12;
    unnamed.amountToPay = 1500.0004;
    EXPECT_EQ(academy_orders::courseTitle(unnamed), QStringLiteral("Course #12"));
    EXPECT_EQ(academy_orders::courseOf(unnamed).displayName(), QStringLiteral("Course #12"));
    EXPECT_EQ(academy_texts::money(unnamed.amountToPay), QStringLiteral("AED 1500"));
    EXPECT_EQ(academy_orders::ifEmpty(QStringLiteral(" x "), QStringLiteral("f")), QStringLiteral(" x "));
    EXPECT_EQ(academy_orders::ifEmpty(QStringLiteral("  "), QStringLiteral("Pending")), QStringLiteral("Pending"));
}

TEST(AcademyStandardRules, NavigationNotesColumnsAndAddresses) {
    std::vector<ZeltoStandardLesson> lessons(3);
    for (int index = 0; index < 3; ++index) {
        lessons[static_cast<std::size_t>(index)].id = index + 1;
        lessons[static_cast<std::size_t>(index)].partNumber = index + 1;
    }
    LessonNavigation navigation(lessons[0], lessons);
    EXPECT_EQ(navigation.position(), 1);
    EXPECT_FALSE(navigation.canGoBack());
    EXPECT_TRUE(navigation.next());
    EXPECT_EQ(navigation.current().id, 2);
    EXPECT_TRUE(navigation.next());
    EXPECT_TRUE(navigation.isFinal());
    EXPECT_FALSE(navigation.canGoForward());
    EXPECT_FALSE(navigation.select(lessons[2]));

    ZeltoStandardLesson stranger;
    stranger.id = 99;
    stranger.partNumber = 7;
    LessonNavigation outside(stranger, lessons);
    EXPECT_EQ(outside.position(), 7);
    EXPECT_FALSE(outside.canGoBack());
    EXPECT_FALSE(outside.canGoForward());
    EXPECT_FALSE(outside.isFinal());

    std::vector<ZeltoStandardLesson> zeros(2);
    LessonNavigation same(zeros[0], zeros);
    EXPECT_TRUE(same.canGoForward());
    EXPECT_FALSE(same.next()) << "every selection of the same id is ignored";

    ZeltoStandardLesson notes;
    notes.summary = QStringLiteral("Intro");
    notes.body = QStringLiteral("intro\n   \nSecond  part\n\nsecond part\n\n") + QString::fromLatin1(academy_standard::kNotesPlaceholder);
    EXPECT_EQ(academy_standard::paragraphs(notes), (QStringList{QStringLiteral("Intro"), QStringLiteral("Second  part")}));

    EXPECT_EQ(academy_standard::gridColumns(900), 3);
    EXPECT_EQ(academy_standard::gridColumns(899), 2);
    EXPECT_EQ(academy_standard::gridColumns(579), 1);
    EXPECT_TRUE(academy_standard::wideLesson(1100, 1.0));
    EXPECT_FALSE(academy_standard::wideLesson(1099, 1.0));
    EXPECT_TRUE(academy_standard::browserAddress(QStringLiteral("https://videos.example/a.mp4")).has_value());
    EXPECT_FALSE(academy_standard::browserAddress(QStringLiteral("http://videos.example/a.mp4")).has_value());
    EXPECT_FALSE(academy_standard::browserAddress(QStringLiteral("javascript:alert(1)")).has_value());
    EXPECT_FALSE(academy_standard::browserAddress(QStringLiteral("https://zelto.ae@evil.example/x")).has_value());
    EXPECT_FALSE(academy_standard::browserAddress(QStringLiteral("https://user:pass@videos.example/a.mp4")).has_value());
}
