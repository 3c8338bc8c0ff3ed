// zelto_demo_backend's deal wizard answers: a deal case saved twice with one idempotency key is one
// case, and its detail reads as the app's record.
#include "demo_backend_process.h"

#include "models/deals/booking_detail.h"

using namespace demo_backend_tests;

// The key decides which case is meant: k-42 sent twice gives one booking id, while k-43 with the
// same remaining fields gives another.
TEST(DemoBackendWizard, BookingSaveWithASeenKeyAnswersTheSameCase) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    ASSERT_FALSE(agent.isEmpty());
    const boost::json::object body{{"service_id", "3001"},     {"deal_kind", "off_plan"},
                                   {"idempotency_key", "k-42"}, {"buyer_full_name", "Omar Saleh"},
                                   {"total_amount", "1500.00"},  {"kyc_represents", "buyer"}};
    const Answer first = backend.post(QStringLiteral("booking-save"), body, agent);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const Answer again = backend.post(QStringLiteral("booking-save"), body, agent);
    ASSERT_EQ(again.status, 200);
    // auto copies the JSON value, so the id stays valid after the parsed answer it came from is
    // gone.
    const auto id = first.object().at("booking_id");
    EXPECT_EQ(again.object().at("booking_id"), id);
    // Copies the body and changes just the key, which rules out a match on the buyer, the amount
    // or the service.
    boost::json::object other = body;
    other["idempotency_key"] = "k-43";
    EXPECT_NE(backend.post(QStringLiteral("booking-save"), other, agent).object().at("booking_id"), id);
    const Answer read = backend.post(QStringLiteral("booking-detail"), {{"booking_id", id}}, agent);
    ASSERT_EQ(read.status, 200);
    const BookingDetailResponse detail = BookingDetailResponse::fromJson(read.object());
    // as_int64() throws for a JSON string, so this also checks that the id is sent as a number.
    EXPECT_EQ(detail.bookingId(), id.as_int64());
    // An empty token is refused even though the key has been seen and the body was accepted
    // before.
    EXPECT_EQ(backend.post(QStringLiteral("booking-save"), body, {}).status, 401);
}

TEST(DemoBackendWizard, RecordDocumentsAreServedRemovedOnceAndTheNotesHelpAnswers) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    ASSERT_FALSE(agent.isEmpty());
    // The record behind a seeded deal case (a notification's deal record) carries scanned documents.
    const Answer detail = backend.post(QStringLiteral("service-detail"), {{"service_id", 3001}}, agent);
    ASSERT_EQ(detail.status, 200) << detail.body.toStdString();
    // Kept in a named object because documents refers into it and is used until the removal
    // request is built.
    const boost::json::object body = detail.object();
    const boost::json::array& documents = body.at("service_detail").at("attchments_array").as_array();
    ASSERT_EQ(documents.size(), 2U);
    const QString url = QString::fromUtf8(documents.front().at("url").as_string().c_str());
    // Fatal on a mismatch, since the next call cuts the length of the base URL off the front and
    // would otherwise ask for a meaningless path.
    ASSERT_TRUE(url.startsWith(backend.baseUrl() + QStringLiteral("/media/deal-documents/"))) << url.toStdString();
    // What is left is the path from /media/ on. No token is passed: the picture is served without
    // a sign-in.
    const Answer image = backend.call("GET", url.mid(backend.baseUrl().size()));
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.contentType, QByteArray("image/png"));
    // PNG data starts with the byte 0x89 and the letters PNG. The hex escape ends at the P, which
    // is not a hex digit.
    EXPECT_TRUE(image.body.startsWith("\x89PNG"));

    // The id is taken from the list just read, and the same body is sent twice: 200 for the
    // removal, then 404 because that document is gone.
    const boost::json::object removal{{"type", "service_attachment"}, {"id", documents.front().at("id")}};
    EXPECT_EQ(backend.post(QStringLiteral("remove-file"), removal, agent).status, 200);
    EXPECT_EQ(backend.post(QStringLiteral("remove-file"), removal, agent).status, 404) << "already removed";
    // A type the call does not take gives 422, which keeps a bad request apart from the 404 for a
    // missing document.
    EXPECT_EQ(backend.post(QStringLiteral("remove-file"), {{"type", "avatar"}, {"id", 1}}, agent).status, 422);
    const Answer after = backend.post(QStringLiteral("service-detail"), {{"service_id", 3001}}, agent);
    // Two documents less one removal leaves one, so the two refused calls took nothing more away.
    EXPECT_EQ(after.object().at("service_detail").at("attchments_array").as_array().size(), 1U);

    // The help is expected to drop the "Request: " lead-in and put "Deal notes: " before the rest.
    // Just the start of the first block is compared, so text may follow it.
    const Answer chat = backend.post(QStringLiteral("zelto-chat/chat"),
                                     {{"mode", "chat"}, {"message", "Request: buyer pays 10% now"}}, agent);
    ASSERT_EQ(chat.status, 200) << chat.body.toStdString();
    const boost::json::object answer = chat.object();
    EXPECT_TRUE(QString::fromUtf8(answer.at("blocks").as_array().front().at("text").as_string().c_str())
                    .startsWith(QStringLiteral("Deal notes: buyer pays 10% now")));
    EXPECT_EQ(backend.post(QStringLiteral("zelto-chat/chat"), {{"message", "x"}}, {}).status, 401);
}
