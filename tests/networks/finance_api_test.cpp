// The finance requests of the main API against the loopback back end: the page answer's shapes, the
// last-page report, page 1 emptying the list only once answered, a failed page leaving the rows, the
// request by id, the application's body and refusals, the request of a deal case.
#include "account_test_support.h"

#include "networks/rest_apis_finance.h"
#include "networks/zelto_network_exception.h"

using namespace account_tests;

namespace {

// Builds the rows without the enclosing brackets, so callers can wrap them in any answer shape or
// append a broken item. A count of 2 from id 100 gives ids 100 and 101 with one comma between
// them; a count of 0 gives an empty text.
std::string financeRequestRows(int count, int firstId = 1) {
    std::string rows;
    for (int index = 0; index < count; ++index) {
        rows += (index > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(firstId + index) +
                R"(,"booking_id":42,"status":"pending"})";
    }
    return rows;
}

// Rethrowing is the way to reach the text behind an exception_ptr. The pointer must be set, which
// is why callers first assert that the outcome failed.
std::string financeFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

// Requests go through the fixture's backend and add to one list per test, so a test can see what a
// later page does to the rows of an earlier one.
class FinanceApiTest : public AccountFixture {
protected:
    // Runs one page into `list`; the last-page report, none when it was not called.
    std::optional<bool> page(int number, const std::string& answer, const QString& status = {}, bool* ok = nullptr) {
        backend.respondJson("GET", QStringLiteral("/api/finance/my-requests"), 200, answer);
        // Stays empty unless the callback runs, which keeps "no report" apart from a report of
        // false.
        std::optional<bool> last;
        const auto outcome = run(rest_apis::getMyFinanceRequests(number, [&last](bool value) { last = value; }, list, status));
        if (ok != nullptr) {
            *ok = outcome.ok();
        }
        return last;
    }
    // Shared by all page() calls of a test, while googletest builds a new fixture, and so a new
    // list, for each test.
    std::shared_ptr<rest_apis::FinanceRequestPages> list = std::make_shared<rest_apis::FinanceRequestPages>();
};

}  // namespace

TEST_F(FinanceApiTest, PageAnswersInEveryShapeAndTheirLastPageReport) {
    signIn();
    struct Case {
        std::string answer;
        std::size_t rows;
        bool last;
    };
    // The rows cover a nested data list, a plain data list, an items list, a null data and a bare
    // array. 25 rows fill a page of 25, so more may follow and last is false; 3 rows or none mean
    // the end.
    for (const Case& c : {Case{R"({"data":{"data":[)" + financeRequestRows(25) + "]}}", 25, false},
                          Case{R"({"data":[)" + financeRequestRows(3) + "]}", 3, true},
                          Case{R"({"data":{"items":[]}})", 0, true}, Case{R"({"data":null})", 0, true},
                          Case{R"([])", 0, true}}) {
        EXPECT_EQ(page(1, c.answer), std::optional<bool>(c.last)) << c.answer;
        // Each case asks for page 1, which replaces the rows: after 25 the second case leaves 3,
        // not 28.
        EXPECT_EQ(list->rows().size(), c.rows) << c.answer;
    }
    const RecordedRequest sent = backend.lastRequest();
    // With no status given the parameter is left out altogether instead of being sent empty.
    EXPECT_EQ(QString::fromLatin1(sent.rawQuery), QStringLiteral("per_page=25&page=1&include_advanced=1"));
    (void)page(2, R"({"data":[]})", QStringLiteral("in_review"));
    EXPECT_EQ(QString::fromLatin1(backend.lastRequest().rawQuery),
              QStringLiteral("per_page=25&page=2&include_advanced=1&status=in_review"));
}

TEST_F(FinanceApiTest, PageOneEmptiesOnlyOnceAnsweredAndAFailedPageKeepsTheRows) {
    signIn();
    (void)page(1, R"({"data":[)" + financeRequestRows(25) + "]}");
    ASSERT_EQ(list->rows().size(), 25U);
    // Starts as true, so the false expected below can only come from the outcome of the page.
    bool ok = true;
    // The check is on the optional itself: it passes only when nothing was reported, and a report
    // of false would fail it. Rows 100 and 101 are valid, but the 7 after them rejects the whole
    // page, so the list stays at 25 instead of growing to 27.
    EXPECT_FALSE(page(2, R"({"data":[)" + financeRequestRows(2, 100) + R"(,7]})", {}, &ok)) << "a failed page reports nothing";
    EXPECT_FALSE(ok) << "an item that is not an object fails the page";
    EXPECT_EQ(list->rows().size(), 25U) << "and nothing of it is added";

    backend.respondJson("GET", QStringLiteral("/api/finance/my-requests"), 500, R"({"message":"down"})");
    // Called directly because page() would script a 200 answer over the 500. The empty callback
    // shows that the last-page report is optional.
    EXPECT_FALSE(run(rest_apis::getMyFinanceRequests(1, {}, list)).ok());
    EXPECT_EQ(list->rows().size(), 25U) << "a failed first page leaves the list as it was";

    EXPECT_EQ(page(1, R"({"data":[]})", QStringLiteral("paid")), std::optional<bool>(true));
    EXPECT_TRUE(list->rows().empty()) << "a filter that matches nothing empties the list";
}

TEST_F(FinanceApiTest, RequestByIdNeedsItsData) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/finance/17"), 200, R"({"data":{"id":17,"status":"paid"}})");
    const auto found = run(rest_apis::getFinanceRequestById(17));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value->id, 17);
    // No data key, a null data and a bare array are all answered with status 200, yet each must
    // fail, since a request looked up by id has to exist.
    for (const char* answer : {R"({"status":true})", R"({"data":null})", "[]"}) {
        backend.respondJson("GET", QStringLiteral("/api/finance/17"), 200, answer);
        const auto missing = run(rest_apis::getFinanceRequestById(17));
        ASSERT_FALSE(missing.ok());
        EXPECT_EQ(financeFailureText(missing.failure), "Invalid response") << answer;
    }
    backend.respondJson("GET", QStringLiteral("/api/finance/17"), 200, R"({"data":[1]})");
    EXPECT_FALSE(run(rest_apis::getFinanceRequestById(17)).ok()) << "a data that is not an object fails";
}

TEST_F(FinanceApiTest, ApplicationSendsItsBodyAndPassesRefusalsOn) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/finance/apply"), 200,
                        R"({"status":true,"data":{"id":900,"booking_id":42,"status":"pending"}})");
    const auto filed = run(rest_apis::applyFinanceRequest(true, 42, 70, 2.5));
    ASSERT_TRUE(filed.ok());
    EXPECT_EQ(filed.value->id, 900);
    // The body is compared byte for byte, so key order and number format count as well: the whole
    // number 70 goes out as 70.0.
    EXPECT_EQ(backend.lastRequest().body,
              QByteArray(R"({"booking_id":42,"finance_percent":70.0,"interest_percent":2.5,"accepted_terms":true,)"
                         R"("include_advanced":1})"));

    // A 200 with status true is still a failure when the filed request is missing from the answer.
    backend.respondJson("POST", QStringLiteral("/api/finance/apply"), 200, R"({"status":true,"message":"ok"})");
    const auto empty = run(rest_apis::applyFinanceRequest(true, 42, 70, 2.5));
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(financeFailureText(empty.failure), "Invalid response (data is null)");

    backend.respondJson("POST", QStringLiteral("/api/finance/apply"), 409,
                        R"({"status":false,"message":"You already applied."})");
    const auto refused = run(rest_apis::applyFinanceRequest(true, 42, 70, 2.5));
    ASSERT_FALSE(refused.ok());
    // The server's own sentence reaches the caller unchanged, so it can be shown to the user.
    EXPECT_EQ(refused.networkError().message(), QStringLiteral("You already applied."));
}

TEST_F(FinanceApiTest, RequestOfADealCaseIsNoneWithoutData) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/finance/by-booking"), 200, R"({"data":null})");
    const auto none = run(rest_apis::fetchFinanceRequestByBooking(42));
    ASSERT_TRUE(none.ok());
    // There are two levels here: the outcome holds a value, and that value is an empty optional.
    // Unlike the lookup by id, null data is a normal answer meaning that the deal case has no
    // request.
    EXPECT_FALSE(*none.value);
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"booking_id":42,"include_advanced":1})"));
    // The ids come as strings this time and must still be read as numbers, "42" as 42.
    backend.respondJson("POST", QStringLiteral("/api/finance/by-booking"), 200, R"({"data":{"id":"5","booking_id":"42"}})");
    const auto found = run(rest_apis::fetchFinanceRequestByBooking(42));
    // The order matters: ok() guards the first dereference, and the inner optional is checked
    // before the next line reads through it.
    ASSERT_TRUE(found.ok() && *found.value);
    EXPECT_EQ((*found.value)->bookingId, 42);
}
