// The client-KYC requests against the loopback back end: paths, bodies, paging and the answer checks.
#include "networks/network_test_support.h"

#include "networks/rest_apis_kyc.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

using network_tests::NetworkFixture;

// Runs a BookingKycRepository against a local HTTP server with scripted answers and checks both
// what it sends and what it makes of the replies. The fixture sets the portal host, starts the
// server, points the network configuration at its address and only then touches the transport.
// Tests script the server first, run one repository call to its end and read the recorded requests
// afterwards. The answer parsers are also tested directly on JSON text, without a server.
class KycRepositoryTest : public NetworkFixture {
protected:
    KycRepositoryTest() {
        // The same host as in the invitation links below, whose answers are checked. It is set
        // through a free function and outlasts the object, so the destructor replaces it.
        kyc_portal::setHost(QStringLiteral("kyc.example.test"));
        // Must run before its address is handed to configure.
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    ~KycRepositoryTest() override {
        backend.stop();
        kyc_portal::setHost(QString());
    }

    LoopbackServer backend;
    BookingKycRepository repository;
};

// Throws on text that is not valid JSON.
boost::json::object answer(std::string_view text) {
    return boost::json::parse(text).as_object();
}

}  // namespace

// Six elements leave two. Dropped are the string id "12", 13 without kyc, 14, which is received
// with no action required, and the bare text. Kept are 12.0, and 15, where a required action
// outweighs the receipt.
TEST(KycReminderAnswer, SkipsUnusableElementsAndClientsWhoNeedNotAct) {
    const auto reminders = booking_kyc_answers::remindersOf(answer(R"({"data": [
        {"booking_id": "12", "kyc": {}},
        {"booking_id": 13},
        {"booking_id": 14, "kyc": {"customer_received": true}},
        {"booking_id": 12.0, "project_name": "Marina", "kyc": {}},
        {"booking_id": 15, "project_name": null, "kyc": {"customer_received": true, "customer_action_required": true}},
        "text"
    ]})"));
    ASSERT_EQ(reminders.size(), 2U);
    // A whole number written as 12.0 counts as an id, the string "12" does not.
    EXPECT_EQ(reminders[0].bookingId, 12);
    EXPECT_EQ(reminders[0].projectName, QStringLiteral("Marina"));
    EXPECT_EQ(reminders[1].bookingId, 15);
    EXPECT_EQ(reminders[1].projectName, QString());
    EXPECT_TRUE(booking_kyc_answers::remindersOf(answer(R"({"data": null})")).empty());
    // Null data means no reminders, but an object where a list belongs is an error.
    EXPECT_THROW((void)booking_kyc_answers::remindersOf(answer(R"({"data": {}})")), json_read::JsonReadError);
    // Only the boolean true asks for more, not the string.
    EXPECT_FALSE(booking_kyc_answers::hasMore(answer(R"({"has_more": "true"})")));
}

// Pages count from 1. Pages one and two say true; page three says 1, a number, which ends the
// reading after three requests.
TEST_F(KycRepositoryTest, RemindersFollowPagesUntilHasMoreIsNotTrue) {
    backend.on("GET", QStringLiteral("/api/booking-kyc/reminders"), [](const RecordedRequest& request) {
        const int page = request.queryItem(u"page").toInt();
        const std::string body = page < 3 ? R"({"data": [{"booking_id": )" + std::to_string(page) +
                                                R"(, "kyc": {}}], "has_more": true})"
                                          : R"({"data": [{"booking_id": 3, "kyc": {}}], "has_more": 1})";
        return ScriptedResponse::json(200, body);
    });
    const auto outcome = run(repository.reminders());
    ASSERT_TRUE(outcome.ok());
    ASSERT_EQ(outcome.value->size(), 3U);
    EXPECT_EQ((*outcome.value)[2].bookingId, 3);
    const auto requests = backend.requestsTo("GET", u"/api/booking-kyc/reminders");
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].queryItem(u"page"), QStringLiteral("1"));
    EXPECT_EQ(requests[2].queryItem(u"page"), QStringLiteral("3"));
}

// The reminder already read from page one is not handed out as a partial result.
TEST_F(KycRepositoryTest, AFailingLaterPageFailsTheWholeCall) {
    backend.on("GET", QStringLiteral("/api/booking-kyc/reminders"), [](const RecordedRequest& request) {
        if (request.queryItem(u"page") == QStringLiteral("2")) {
            return ScriptedResponse::json(500, R"({"message": "boom"})");
        }
        return ScriptedResponse::json(200, R"({"data": [{"booking_id": 1, "kyc": {}}], "has_more": true})");
    });
    const auto outcome = run(repository.reminders());
    EXPECT_FALSE(outcome.ok());
}

// A "kyc" that is not an object still makes the call succeed, with an empty optional inside: ok()
// speaks for the request, has_value() for the record.
TEST_F(KycRepositoryTest, RefreshPostsAnEmptyObjectAndReadsKyc) {
    backend.respondSequence("POST", QStringLiteral("/api/booking-kyc/42/refresh"),
                            {ScriptedResponse::json(200, R"({"kyc": {"gate": "payout", "registered": true}})"),
                             ScriptedResponse::json(200, R"({"kyc": "none"})")});
    const auto first = run(repository.refresh(42));
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(first.value->has_value());
    EXPECT_EQ((*first.value)->gate, QStringLiteral("payout"));
    const auto second = run(repository.refresh(42));
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second.value->has_value());
    EXPECT_EQ(backend.requestsTo("POST", u"/api/booking-kyc/42/refresh").first().body, QByteArray("{}"));
}

// The body is compared byte for byte, so key order counts: request_id, role, customer_email, which
// differs from the argument order.
TEST_F(KycRepositoryTest, InvitationBodyOrderAndAnswerCheck) {
    // Served in turn to the three calls below. All have status 200, so the two refusals come from
    // checking the content; the far expiry date rules out lapse as the cause.
    backend.respondSequence(
        "POST", QStringLiteral("/api/booking-kyc/7/invitations"),
        {ScriptedResponse::json(200, R"({"invitation": {"url": "https://kyc.example.test/kyc/abcdefghijklmnopqrstu",
             "expires_at": "2999-01-01T00:00:00Z", "customer_email": "a@b.co", "role": "seller"}})"),
         ScriptedResponse::json(200, R"({"invitation": {"url": "https://kyc.example.test/kyc/short",
             "expires_at": "2999-01-01T00:00:00Z", "role": "seller"}})"),
         ScriptedResponse::json(200, R"({"invitation": null})")});
    const auto created = run(repository.createInvitation(7, QStringLiteral("a@b.co"), QStringLiteral("rid-1"),
                                                         QStringLiteral("seller")));
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(created.value->role, QStringLiteral("seller"));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/booking-kyc/7/invitations").first().body,
              QByteArray(R"({"request_id":"rid-1","role":"seller","customer_email":"a@b.co"})"));
    EXPECT_FALSE(run(repository.createInvitation(7, QStringLiteral("a@b.co"), QStringLiteral("rid-1"),
                                                 QStringLiteral("seller")))
                     .ok());
    EXPECT_FALSE(run(repository.createInvitation(7, QStringLiteral("a@b.co"), QStringLiteral("rid-1"),
                                                 QStringLiteral("seller")))
                     .ok());
}
