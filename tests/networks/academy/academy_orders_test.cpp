// The academy orders client: request bodies and their key order, the my-orders query, the records'
// tolerant reads and the effective and display status.
#include "networks/account_test_support.h"

#include "networks/academy/academy_orders_api.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

using namespace account_tests;

namespace {

// Tests the orders client from the request bodies it builds to the answers it reads. The plain
// tests serialize request structures, build the query and read records from JSON literals; the
// fixture test sends calls to the loopback back end. Key order is part of what is checked, because
// whole bodies and key lists are compared as text. The readers are given missing, null and
// mistyped values, since they have to answer with defaults and not fail.
boost::json::object ordersObject(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

// boost::json::object iterates in insertion order, so the joined names show the order in which
// toJson added them.
std::string keysOf(const boost::json::object& body) {
    std::string keys;
    for (const auto& entry : body) {
        keys += (keys.empty() ? "" : ",") + std::string(entry.key());
    }
    return keys;
}

}  // namespace

TEST(AcademyOrders, RequestsLeaveOutBlankValuesAndKeepTheirKeyOrder) {
    // A promo code of blanks counts as none and its key is left out. Once set it is trimmed and
    // takes its place between with_exam and program_price, not at the end.
    AcademyQuoteRequest quote{1, 2, true, QStringLiteral("   "), 1500, 250};
    EXPECT_EQ(keysOf(quote.toJson()), "course_id,program_id,with_exam,program_price,exam_price");
    quote.promoCode = QStringLiteral("  WELCOME10 ");
    // The prices are doubles, so a whole amount is written as 1500.0.
    EXPECT_EQ(json_write::serialize(quote.toJson()),
              R"({"course_id":1,"program_id":2,"with_exam":true,"promo_code":"WELCOME10","program_price":1500.0,"exam_price":250.0})");

    // The last name, email and mobile are never set, yet their keys are sent. The totals and the
    // promo code are left out until they have a value.
    AcademyPrepareOrderRequest prepare;
    prepare.firstName = QStringLiteral(" Layla ");
    prepare.amountToPay = 1837.5;
    prepare.courseName = QStringLiteral("Course");
    prepare.programTitle = QStringLiteral("Program #3");
    prepare.programStartDate = dart::DartDateTime::parse(QStringLiteral("2026-03-01T09:00:00Z"));
    const boost::json::object body = prepare.toJson();
    EXPECT_EQ(keysOf(body), "first_name,last_name,email,mobile,course_id,program_id,with_exam,amount_to_pay,"
                            "course_name,program_title,program_start_date");
    EXPECT_EQ(body.at("first_name").as_string(), "Layla");
    // The date is written with milliseconds even though its source text had none.
    EXPECT_EQ(body.at("program_start_date").as_string(), "2026-03-01T09:00:00.000Z");
    prepare.subTotal = 1750;
    prepare.vat = 87.5;
    prepare.promoCode = QStringLiteral("X");
    // The cut at 96 characters ends three letters into the promo code's key. That is enough to
    // show that the totals and the code come after amount_to_pay and before the course name.
    EXPECT_EQ(keysOf(prepare.toJson()).substr(0, 96),
              "first_name,last_name,email,mobile,course_id,program_id,with_exam,amount_to_pay,sub_total,vat,pro");
}

TEST(AcademyOrders, MyOrdersQueryNamesThePageAndAStatusOtherThanAll) {
    EXPECT_EQ(AcademyOrdersApi::myOrdersEndpoint(1, {}), QStringLiteral("zelto-academy/my-orders?page=1"));
    EXPECT_EQ(AcademyOrdersApi::myOrdersEndpoint(2, QStringLiteral("all")),
              QStringLiteral("zelto-academy/my-orders?page=2"));
    EXPECT_EQ(AcademyOrdersApi::myOrdersEndpoint(1, QStringLiteral(" paid done ")),
              QStringLiteral("zelto-academy/my-orders?page=1&status=paid+done"));
}

TEST(AcademyOrders, RecordsReadTolerantlyAndJudgeTheEffectiveStatus) {
    // An empty status falls back to payment_status, but a status that is set wins over it: a
    // cancelled order stays cancelled even when its payment is done. "PAID_DONE" in capitals shows
    // the same text as a record with no status.
    const struct {
        const char* json;
        const char* shown;
    } statuses[] = {
        {R"({"status":"","payment_status":"paid_done"})", "Paid - Completed"},
        {R"({"status":"PAID_DONE"})", "Pending Payment"},
        {R"({"status":"paid_provider_failed"})", "Paid - Provider Pending"},
        {R"({"status":"payment_failed"})", "Failed"},
        {R"({"status":"cancelled","payment_status":"paid_done"})", "Cancelled"},
        {R"({})", "Pending Payment"},
    };
    for (const auto& c : statuses) {
        EXPECT_EQ(AcademyOrderRecord::fromJson(ordersObject(c.json)).displayStatus(), QString::fromUtf8(c.shown))
            << c.json;
    }
    // The amount is a text with a thousands comma and reads as 1250.5, the title comes from the
    // alias course_title, and a null currency becomes "AED".
    const AcademyOrderRecord order = AcademyOrderRecord::fromJson(
        ordersObject(R"({"amount_to_pay":"1,250.50","course_title":"T","currency":null,"created_at":"2026-01-02"})"));
    EXPECT_EQ(order.amountToPay, 1250.5);
    EXPECT_EQ(order.courseName, QStringLiteral("T"));
    EXPECT_EQ(order.currency, QStringLiteral("AED"));
    ASSERT_TRUE(order.createdAt.has_value());
    EXPECT_EQ(AcademyOrderRecord::fromJson(ordersObject(R"({"amount_to_pay":"free"})")).amountToPay, 0);

    // A missing flag means that payment is required; only an explicit no, such as 0 or "no", turns
    // it off. A default of false would treat an unclear answer as an order with nothing to pay.
    EXPECT_TRUE(AcademyPrepareOrderResponse::fromJson(ordersObject(R"({"data":{}})")).requiresPayment);
    EXPECT_FALSE(AcademyPrepareOrderResponse::fromJson(ordersObject(R"({"data":{"requires_payment":0}})")).requiresPayment);
    EXPECT_FALSE(AcademyPrepareOrderResponse::fromJson(ordersObject(R"({"data":{"requires_payment":"no"}})")).requiresPayment);
    EXPECT_FALSE(AcademyPrepareOrderResponse::fromJson(ordersObject(R"({"message":"x"})")).status);

    // The orders sit in a list inside the "data" object, next to the page numbers. The 3 is
    // dropped as no object, and the page "2" is read from a text.
    const AcademyOrdersPage page = AcademyOrdersPage::fromJson(
        ordersObject(R"({"data":{"data":[{"order_uuid":"a"},3],"current_page":"2","last_page":3}})"));
    EXPECT_EQ(page.orders.size(), 1u);
    EXPECT_EQ(page.currentPage, 2);
    EXPECT_EQ(page.lastPage, 3);
    // A list directly under "data" is not taken as a page, so the order in it is not read and the
    // page number falls back to 1.
    const AcademyOrdersPage bare = AcademyOrdersPage::fromJson(ordersObject(R"({"data":[{"order_uuid":"a"}]})"));
    EXPECT_TRUE(bare.orders.empty());
    EXPECT_EQ(bare.currentPage, 1);
}

// The api member is constructed before the constructor's body signs in, so the client exists
// before the session does.
class AcademyOrdersClientTest : public AccountFixture {
protected:
    AcademyOrdersClientTest() { signIn(); }
    AcademyOrdersApi api;
};

TEST_F(AcademyOrdersClientTest, PrepareAndConfirmTravelOnTheMainApi) {
    backend.respondJson("POST", QStringLiteral("/api/zelto-academy/prepare-order"), 200,
                        R"({"status":true,"message":"ok","data":{"order":{"order_uuid":"u-1","status":"pending"},)"
                        R"("payment":{"publishable_key":"pk","payment_intent_id":"pi_1","client_secret":"s",)"
                        R"("amount_to_pay":1837.5}}})");
    const auto prepared = run(api.prepareOrder({}));
    ASSERT_TRUE(prepared.ok());
    // Stops the test before the payment is dereferenced, which would be undefined on an empty
    // optional.
    ASSERT_TRUE(prepared.value->payment.has_value());
    EXPECT_TRUE(prepared.value->payment->usable());
    EXPECT_EQ(prepared.value->order->orderUuid, QStringLiteral("u-1"));

    // The HTTP status is 200, but "status": false in the body makes the call fail with the body's
    // message.
    backend.respondJson("POST", QStringLiteral("/api/zelto-academy/confirm-payment"), 200,
                        R"({"status":false,"message":"Not paid"})");
    const auto refused = run(api.confirmPayment({QStringLiteral(" u-1 "), QStringLiteral("pi_1")}));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.networkError().message(), QStringLiteral("Not paid"));
    // The order id was passed with blanks around it and is sent trimmed.
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"order_uuid":"u-1","payment_intent_id":"pi_1"})"));

    backend.respondJson("GET", QStringLiteral("/api/zelto-academy/my-orders"), 200, R"([1,2])");
    EXPECT_FALSE(run(api.myOrders()).ok()) << "an answer that is not an object fails";
}
