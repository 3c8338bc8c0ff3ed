// zelto_demo_backend's deal wizard answers: a deal case saved twice with one idempotency key is one
// case, and its detail reads as the app's record.
#include "demo_backend_process.h"

#include "models/deals/booking_detail.h"

using namespace demo_backend_tests;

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
    const auto id = first.object().at("booking_id");
    EXPECT_EQ(again.object().at("booking_id"), id);
    boost::json::object other = body;
    other["idempotency_key"] = "k-43";
    EXPECT_NE(backend.post(QStringLiteral("booking-save"), other, agent).object().at("booking_id"), id);
    const Answer read = backend.post(QStringLiteral("booking-detail"), {{"booking_id", id}}, agent);
    ASSERT_EQ(read.status, 200);
    const BookingDetailResponse detail = BookingDetailResponse::fromJson(read.object());
    EXPECT_EQ(detail.bookingId(), id.as_int64());
    EXPECT_EQ(backend.post(QStringLiteral("booking-save"), body, {}).status, 401);
}
