// zelto_demo_backend's media services: the catalogue read by the shop's strict reader (8 services from
// AED 250 to AED 7,500, one duration "45", one 60.0), prepare-order with a card-payment intent, and
// confirm-payment saying yes only for a paid intent, the same order and intent twice counting once; the AI
// image edit taking only its five operations and photos of at most 8192 px a side.
#include "demo_backend_process.h"

#include "models/social/zelto_media_records.h"

#include <QBuffer>
#include <QImage>

using namespace demo_backend_tests;

TEST(DemoBackendMedia, TheCatalogueAndAPaidOrderConfirmedOnce) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // The catalogue is refused without a token, and the same request with the agent's token is
    // read below.
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto-media/services")).status, 401);

    const QList<ZeltoMediaService> services = zelto_media::catalogueOf(
        BaseResponseModelV2::fromJson(backend.call("GET", QStringLiteral("zelto-media/services"), {}, agent).object()));
    // The size is asserted because first() and last() below need a list that is not empty.
    ASSERT_EQ(services.size(), 8);
    EXPECT_EQ(services.first().priceAed, 250);
    EXPECT_EQ(services.first().durationMinutes, 45);
    EXPECT_EQ(services.last().priceAed, 7500);

    // The two preferences and the notes are sent as null, with their keys present, and the booking
    // must still be accepted.
    const boost::json::object booking{{"service_id", services.first().id},
                                      {"customer_name", "Layla Haddad"},
                                      {"customer_email", "layla@al-waha.ae"},
                                      {"customer_phone", "+971501234567"},
                                      {"preferred_date", nullptr},
                                      {"preferred_time", nullptr},
                                      {"notes", nullptr}};
    // A service id alone is not enough to prepare an order. The full booking after it goes to the
    // same path and succeeds.
    EXPECT_EQ(backend.post(QStringLiteral("zelto-media/prepare-order"), {{"service_id", "1"}}, agent).status, 422);
    const Answer prepared = backend.post(QStringLiteral("zelto-media/prepare-order"), booking, agent);
    ASSERT_EQ(prepared.status, 200) << prepared.body.toStdString();
    const ZeltoMediaPrepareResult order = ZeltoMediaPrepareResult::fromJson(prepared.object());
    // The test stops here if the checkout details are missing, because the order id, the intent id
    // and the client secret are all used in the calls below.
    ASSERT_TRUE(order.hasCheckoutDetails());
    // The amount must equal the catalogue price of the booked service, 250 for the first one.
    EXPECT_EQ(order.amountToPay, 250);

    const boost::json::object confirm{{"order_id", order.orderId}, {"payment_intent_id", order.paymentIntentId.toStdString()}};
    // Each call posts the same order and intent again, so its result follows the state of the
    // payment at that moment: false before the card is charged, then true twice.
    const auto confirmed = [&] {
        return BaseResponseModelV2::fromJson(backend.post(QStringLiteral("zelto-media/confirm-payment"), confirm, agent).object());
    };
    EXPECT_FALSE(confirmed().succeeded()) << "not paid yet";
    const QString processor = QStringLiteral("/demo/processor/payment_intents/%1/confirm").arg(order.paymentIntentId);
    // The body is joined by hand without escaping, so the secret must hold no quote or backslash
    // to keep it valid JSON.
    const QByteArray card = QByteArray(R"({"client_secret":")") + order.clientSecret.toUtf8() +
                            R"(","card_number":"4242 4242 4242 4242"})";
    EXPECT_EQ(backend.call("POST", processor, card).status, 200);
    EXPECT_TRUE(confirmed().succeeded());
    EXPECT_TRUE(confirmed().succeeded()) << "the same order and intent again";
    // The intent is paid by now, but it is sent with an order id one higher. The 404 shows that a
    // paid intent does not confirm an order it was not made for.
    const boost::json::object otherOrder{{"order_id", order.orderId + 1},
                                         {"payment_intent_id", order.paymentIntentId.toStdString()}};
    EXPECT_EQ(backend.post(QStringLiteral("zelto-media/confirm-payment"), otherOrder, agent).status, 404);
}

namespace {

// Builds a real PNG of the given size in memory, so that the backend has to decode it to learn its
// sides. A single fill colour compresses well and keeps even a side of 8,193 pixels small.
QByteArray pngOf(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    // The buffer writes into bytes and so must be declared after it, and it has to be open for
    // writing before the image is saved.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(DemoBackendMedia, TheImageEditTakesItsOperationsAndPhotosUpTo8192PxASide) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    struct Case {
        const char* operation;
        QByteArray photo;
        int status;
        const char* message;
    };
    // The sizes sit on both sides of the limit: 8192 by 4 passes, while 8193 by 4 and 4 by 8193
    // fail, so width and height are each tested. The short other side keeps the photos small. An
    // empty operation is answered like a missing one.
    const Case cases[] = {
        {"enhance", pngOf({8192, 4}), 200, "AI edit applied."},
        {"regenerate_region", pngOf({40, 30}), 200, "AI edit applied."},
        {"sharpen", pngOf({40, 30}), 422, "The selected operation is not supported."},
        {"", pngOf({40, 30}), 422, "The source_image and operation fields are required."},
        {"restyle", pngOf({8193, 4}), 422, "The source image is too large (at most 8192 px on a side)."},
        {"remove_object", pngOf({4, 8193}), 422, "The source image is too large (at most 8192 px on a side)."},
        {"background_replace", QByteArray("not a picture"), 422, "The source image could not be read."},
    };
    for (const Case& c : cases) {
        // The photo travels as base64 text inside the JSON, so the bytes that are not a picture
        // still arrive whole and are refused at decoding.
        const boost::json::object body{{"source_image", c.photo.toBase64().toStdString()},
                                       {"operation", c.operation},
                                       {"content_type", "post"},
                                       {"platform", "instagram"}};
        const Answer answer = backend.post(QStringLiteral("yevo/images/edit"), body, agent);
        EXPECT_EQ(answer.status, c.status) << c.operation << " " << answer.body.toStdString();
        // Five rows share the status 422, so the message is what tells which check refused them.
        // EXPECT lets the remaining rows run after a failure, and the operation printed with it
        // names the row.
        EXPECT_EQ(answer.message(), QString::fromUtf8(c.message)) << c.operation;
    }
}
