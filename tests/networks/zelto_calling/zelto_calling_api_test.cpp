// The business telephony client: the overview snapshot's derived values, the request context, the
// requests' paths and bodies on a loopback back end, and answers that are not objects.
#include "networks/account_test_support.h"

#include "networks/zelto_calling/zelto_calling_api.h"
#include "support/fakes/scripted_services.h"

#include <boost/json.hpp>

using namespace account_tests;

namespace {

// Parses a JSON literal into the snapshot whose derived values the first test checks without a
// back end. The other tests sign in, script an answer for a method and path on the loopback back
// end, run a client call to its end, and then look at both sides: the result that came back and
// the last request that went out. The script has to be in place before the call, and the last
// request has to be read before the next call replaces it.
CallingSnapshot snapshot(std::string_view json) {
    return CallingSnapshot(json_read::asObject(json_read::parse(json)));
}

}  // namespace

TEST(CallingSnapshotValues, DerivedValuesReadOnlyWhatTheyTrust) {
    // A missing status and a null one mean the same: hidden.
    EXPECT_TRUE(snapshot("{}").hidden());
    EXPECT_TRUE(snapshot(R"({"status":null})").hidden());
    EXPECT_FALSE(snapshot(R"({"status":"active"})").hidden());
    EXPECT_EQ(snapshot(R"({"status":"active"})").status(), QStringLiteral("active"));

    // Only a JSON true switches a flag on. The first two rows swap the wrong types between the
    // fields, so each flag meets both the text "true" and the number 1; the last row leaves both
    // out.
    for (const char* flags : {R"({"purchases_enabled":"true","voice_ready":1})", R"({"purchases_enabled":1,"voice_ready":"true"})", "{}"}) {
        EXPECT_FALSE(snapshot(flags).canBuy()) << flags;
        EXPECT_FALSE(snapshot(flags).ready()) << flags;
    }
    EXPECT_TRUE(snapshot(R"({"purchases_enabled":true,"voice_ready":true})").canBuy());
    EXPECT_TRUE(snapshot(R"({"purchases_enabled":true,"voice_ready":true})").ready());

    // Available is the balance less the reserved seconds, held between 0 and kMaxSeconds: 5400 -
    // 600 gives 4800, while 600 - 900 gives 0 and not -300. Whole seconds are read from a number
    // or from digits in text, 120.9 is cut to 120, and text with spaces around it counts as 0.
    // 1e300 does not fit the integer and also reads as 0. In the last row a plain 64-bit
    // subtraction would overflow, so the limit has to hold there too; balance() itself is not
    // capped.
    const struct {
        const char* json;
        std::int64_t balance;
        std::int64_t available;
    } amounts[] = {
        {R"({"balance_seconds":600,"reserved_seconds":900})", 600, 0},
        {R"({"balance_seconds":5400,"reserved_seconds":600})", 5400, 4800},
        {R"({"balance_seconds":"120"})", 120, 120},
        {R"({"balance_seconds":120.9})", 120, 120},
        {R"({"balance_seconds":" 120 "})", 0, 0},
        {R"({"balance_seconds":"abc"})", 0, 0},
        {R"({"balance_seconds":null})", 0, 0},
        {R"({"balance_seconds":1e300,"reserved_seconds":-9007199254740993})", 0, CallingSnapshot::kMaxSeconds},
        {R"({"balance_seconds":9223372036854775807,"reserved_seconds":-9223372036854775807})",
         9223372036854775807LL, CallingSnapshot::kMaxSeconds},
    };
    for (const auto& a : amounts) {
        EXPECT_EQ(snapshot(a.json).balance(), a.balance) << a.json;
        EXPECT_EQ(snapshot(a.json).available(), a.available) << a.json;
    }

    // An object where a list belongs is treated like a missing list: no rows, no exception.
    EXPECT_TRUE(snapshot(R"({"numbers":{"id":1}})").rows("numbers").empty());
    EXPECT_TRUE(snapshot("{}").rows("calls").empty());
    // Entries that are not objects are dropped and the rest keep their order, so the fifth entry
    // becomes rows[1].
    const auto rows = snapshot(R"({"calls":[{"id":1},2,"x",null,{"id":3}]})").rows("calls");
    // The size is asserted because the next line indexes the list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("id"), boost::json::value(3));
}

class ZeltoCallingApiTest : public AccountFixture {
protected:
    // The client member is already built when this body runs, so signing in comes after its
    // construction and before its first request.
    ZeltoCallingApiTest() { signIn(); }

    // Parsing the body makes the comparisons ignore key order and spacing, while an extra or
    // missing key still fails them.
    [[nodiscard]] boost::json::value lastBody() const {
        return json_read::parse(backend.lastRequest().body.toStdString());
    }

    // Each test gets a fresh fixture and so a fresh client, which matters because the client keeps
    // the context it has read.
    ZeltoCallingApi api;
};

TEST_F(ZeltoCallingApiTest, RequestsCarryThePlatformAndVersion) {
    backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200,
                        R"({"status":"active","balance_seconds":5400,"reserved_seconds":600})");
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/calls"), 200,
                        R"({"url":"https://x/d","call":{"id":9,"from":"+1","to":"+2"}})");
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/calls/9/stop"), 200, "{}");
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/checkout"), 200, R"({"status":"pending","url":"u"})");
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/orders/12/refresh"), 200, R"({"status":"paid"})");

    const auto overview = run(api.overview());
    ASSERT_TRUE(overview.ok());
    EXPECT_EQ(overview.value->available(), 4800);
    // A GET carries the context in its query, platform first; the POST requests below carry the
    // same two values in their JSON bodies.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("platform=windows&app_version=26.10.15"));

    // Without a number the whole body is compared, which proves that number_id is left out and not
    // sent as null.
    const auto reserved = run(api.reserve(QStringLiteral("+971501234567"), std::nullopt, QStringLiteral("k-1")));
    ASSERT_TRUE(reserved.ok());
    EXPECT_EQ(reserved.value->at("url"), boost::json::value("https://x/d"));
    EXPECT_EQ(lastBody(), json_read::parse(R"({"platform":"windows","app_version":"26.10.15","to":"+971501234567",)"
                                           R"("request_key":"k-1"})"));
    ASSERT_TRUE(run(api.reserve(QStringLiteral("+1"), 4, QStringLiteral("k-2"))).ok());
    // A chosen number is sent as a JSON number, not as text.
    EXPECT_EQ(lastBody().as_object().at("number_id"), boost::json::value(4));

    // The call id travels in the path alone, so the body holds nothing but the context.
    EXPECT_TRUE(run(api.stop(QStringLiteral("9"))).ok());
    EXPECT_EQ(lastBody(), json_read::parse(R"({"platform":"windows","app_version":"26.10.15"})"));

    ASSERT_TRUE(run(api.checkout(QStringLiteral("minutes"), 3, QStringLiteral("k-3"))).ok());
    EXPECT_EQ(lastBody(), json_read::parse(R"({"platform":"windows","app_version":"26.10.15","kind":"minutes",)"
                                           R"("item_id":3,"request_key":"k-3"})"));
    // The order id is part of the path as well; an answer to any other path would not reach this
    // call.
    const auto order = run(api.refreshOrder(QStringLiteral("12")));
    ASSERT_TRUE(order.ok());
    EXPECT_EQ(order.value->at("status"), boost::json::value("paid"));
}

TEST_F(ZeltoCallingApiTest, WithoutAVersionTheContextIsThePlatformAlone) {
    // A version of spaces only counts as none: app_version is left out and not sent empty.
    platform.appInfo().description().version = QStringLiteral("  ");
    backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200, "{}");
    ASSERT_TRUE(run(api.overview()).ok());
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("platform=windows"));
    // Read once: a version that turns up later is not picked up by the same client.
    platform.appInfo().description().version = QStringLiteral("1.0");
    EXPECT_EQ(boost::json::value(api.context()), json_read::parse(R"({"platform":"windows"})"));
}

TEST_F(ZeltoCallingApiTest, AnswersThatAreNotObjectsAndRefusalsFail) {
    // Status 200 is not enough. The answer is valid JSON but a list, and the client turns that
    // into a failure.
    backend.respondJson("GET", QStringLiteral("/api/zelto-calling/overview"), 200, "[1,2]");
    const auto listed = run(api.overview());
    // Rethrowing needs a stored exception, so the test stops here if the call succeeded.
    ASSERT_FALSE(listed.ok());
    EXPECT_THROW(std::rethrow_exception(listed.failure), CallingResponseError);
    try {
        std::rethrow_exception(listed.failure);
    } catch (const CallingResponseError& error) {
        EXPECT_STREQ(error.what(), "Invalid Calling response");
    }

    // A bare JSON string is refused in the same way, here on a POST.
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/checkout"), 200, R"("paid")");
    EXPECT_THROW(std::rethrow_exception(run(api.checkout(QStringLiteral("number"), 1, QStringLiteral("k"))).failure),
                 CallingResponseError);
    // A refusal by the server stays a network error with its own code and does not become a
    // CallingResponseError.
    backend.respondJson("POST", QStringLiteral("/api/zelto-calling/calls"), 409, R"({"message":"Busy"})");
    EXPECT_EQ(run(api.reserve(QStringLiteral("+1"), std::nullopt, QStringLiteral("k"))).networkError().code(),
              QStringLiteral("request_not_accepted"));
}
