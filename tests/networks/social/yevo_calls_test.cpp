// The social-publishing and media-services calls on the wire: paths, methods and bodies, and an envelope
// of the wrong shape failing the call.
#include "../network_test_support.h"

#include "networks/social/yevo_api.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

using network_tests::NetworkFixture;

// Scripts an answer on a loopback server, runs one call to its end with run(), then checks both
// the typed outcome and the request the server recorded. The answer has to be registered before
// the call, and registering the same method and path again replaces it for the next call.
// lastRequest() moves on with each request, so a body is checked before the next call is made.
class YevoCallsTest : public NetworkFixture {
protected:
    YevoCallsTest() {
        // The server starts before configure(), so the base address handed over belongs to a
        // running server.
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    ~YevoCallsTest() override { backend.stop(); }

    // Parsing first makes the comparison one of JSON values, indifferent to spacing and key order.
    // as_object() throws on any other kind of value, so a body of null cannot be read through
    // here.
    boost::json::object lastBody() { return json_read::parse(backend.lastRequest().body).as_object(); }

    LoopbackServer backend;
};

}  // namespace

TEST_F(YevoCallsTest, PostPathsCarryTheDecimalIdAndNoBody) {
    backend.respondJson("POST", QStringLiteral("/api/yevo/posts/42/image/retry"), 200, R"({"status":true,"message":"Queued"})");
    const auto retried = run(rest_apis::yevoRetryPostImage(42));
    ASSERT_TRUE(retried.ok());
    EXPECT_EQ(retried.value->message, QStringLiteral("Queued"));
    EXPECT_EQ(backend.lastRequest().method, QByteArray("POST"));
    // No body of its own: the shared request layer writes the absent body as JSON null.
    EXPECT_TRUE(backend.lastRequest().body.isEmpty() || backend.lastRequest().body == "null");

    // No "message" in this answer: a true status is enough for success.
    backend.respondJson("POST", QStringLiteral("/api/yevo/posts/42/publish"), 200, R"({"status":true})");
    ASSERT_TRUE(run(rest_apis::yevoPublishPost(42)).ok());
}

TEST_F(YevoCallsTest, BodiesOfTheLogoConnectStartAndConfirmation) {
    backend.respondJson("POST", QStringLiteral("/api/yevo/profile/logo"), 200,
                        R"({"status":true,"data":{"id":41,"logo_url":"https://cdn.example/logo.png"}})");
    const auto logo = run(rest_apis::yevoUploadLogo(QByteArray("\x89PNG", 4)));
    ASSERT_TRUE(logo.ok());
    EXPECT_TRUE(logo.value->hasLogo());
    // The image travels as Base64 text: bytes 89 50 4E become "iVBO", and the single byte 47 left
    // over becomes "Rw==" with its padding.
    EXPECT_EQ(lastBody(), (boost::json::object{{"image", "iVBORw=="}}));

    backend.respondJson("POST", QStringLiteral("/api/yevo/platforms/connect-start"), 200,
                        R"({"status":true,"data":{"auth_url":"https://meta.example/a"}})");
    ASSERT_TRUE(run(rest_apis::yevoConnectStart(QStringLiteral("instagram"))).ok());
    EXPECT_EQ(lastBody(), (boost::json::object{{"platform", "instagram"}}));

    backend.respondJson("POST", QStringLiteral("/api/zelto-media/confirm-payment"), 200, R"({"status":true})");
    ASSERT_TRUE(run(rest_apis::zeltoMediaConfirmPayment(31, QStringLiteral("pi_31"))).ok());
    // Compared as raw bytes, unlike the two bodies above, so this also pins the key order and the
    // order id as a bare number.
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"order_id":31,"payment_intent_id":"pi_31"})"));
}

TEST_F(YevoCallsTest, AnEnvelopeOfTheWrongShapeFailsTheCall) {
    // "status" is the text "true", not a boolean, and is not converted.
    backend.respondJson("GET", QStringLiteral("/api/zelto-media/services"), 200, R"({"status":"true","data":[]})");
    const auto textStatus = run(rest_apis::zeltoMediaServices());
    ASSERT_FALSE(textStatus.ok());
    EXPECT_THROW(std::rethrow_exception(textStatus.failure), json_read::JsonReadError);

    // The same strictness one level down: post_id is the text "7" where a number is expected.
    backend.respondJson("POST", QStringLiteral("/api/yevo/images/edit"), 200, R"({"status":true,"data":{"post_id":"7"}})");
    const auto edit = run(rest_apis::yevoEditImage({{"operation", "enhance"}}));
    ASSERT_FALSE(edit.ok());

    // A missing "data" is accepted, unlike one with a wrong type, and leaves the image address
    // empty.
    backend.respondJson("POST", QStringLiteral("/api/yevo/images/edit"), 200, R"({"status":true})");
    const auto noImage = run(rest_apis::yevoEditImage({{"operation", "enhance"}}));
    ASSERT_TRUE(noImage.ok());
    EXPECT_TRUE(noImage.value->imageUrl.isEmpty());

    // HTTP 200 with a false status is still a failure, and the server's own message becomes the
    // error's text.
    backend.respondJson("POST", QStringLiteral("/api/zelto-media/prepare-order"), 200, R"({"status":false,"message":"Sold out"})");
    const auto refused = run(rest_apis::zeltoMediaPrepareOrder({{"service_id", 1}}));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.networkError().message(), QStringLiteral("Sold out"));
}
