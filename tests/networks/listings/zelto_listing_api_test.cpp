// The listings client against the loopback back end: the answer decoding table, list and listing
// shapes, every request's method, path, headers and body, the upload's parts and time-outs, the bearer
// and the payment secrets kept out of the request log, and the failure text every listing screen shows.
#include "networks/listings/zelto_listing_api.h"

#include "support/loopback/loopback_server.h"
#include "networks/http_types.h"
#include "networks/network_test_support.h"
#include "networks/request_log.h"

#include <boost/json.hpp>

#include <QFile>
#include <QTemporaryDir>

using network_tests::NetworkFixture;

namespace {

// Checks the listings client at two levels: the decoding functions are called directly on
// hand-made responses and JSON, and the client itself sends real requests to a loopback server.
// For the second level the fixture starts the server, points the transport at it and makes clients
// with a fixed token. A test scripts a route, runs the call to an outcome, then reads what the
// server received. Failures arrive as stored exceptions and are turned into short texts to
// compare. Time-outs are reached by advancing the fixture's clock by hand, after the server has
// seen the request.
HttpResponse answerOf(int status, QByteArray body, QByteArray requestId = {}) {
    HttpResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    // No header is added for an empty id, so a test can tell a missing request id from one that
    // was sent.
    if (!requestId.isEmpty()) {
        response.headers.push_back({QByteArray("x-request-id"), requestId});
    }
    return response;
}

// The fields of a caught network error, copied so they can be compared after the exception is
// gone. The two optionals keep "not given" apart from a zero status or an empty id.
struct DecodedFailure {
    QString code;
    QString message;
    std::optional<int> status;
    std::optional<QString> requestId;
};

// Gives nullopt when decoding succeeds. Only the network error is caught, so an exception of
// another type escapes and fails the calling test.
std::optional<DecodedFailure> decodeFailure(const HttpResponse& response) {
    try {
        (void)listing_api::decode(response);
    } catch (const ZeltoNetworkException& error) {
        return DecodedFailure{error.code(), error.message(), error.statusCode(), error.requestId()};
    }
    return std::nullopt;
}

// The server is started before its base URL is read, and the transport is configured with that URL
// before a test body makes its first call.
class ListingApiTest : public NetworkFixture {
protected:
    ListingApiTest() {
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    // This body runs before the members and the base fixture are destroyed, so the server has
    // stopped by the time they go.
    ~ListingApiTest() override { backend.stop(); }

    // The base URL is given with a closing slash on purpose: the paths the server checks have a
    // single slash, so the client has to join the two without doubling it.
    ZeltoListingApi api() { return {backend.baseUrl() + QStringLiteral("/"), QStringLiteral("tok-9")}; }

    // Turns an outcome into one comparable text: "code|message" for a network error, "read_error"
    // for an answer of the wrong shape, "other: ..." for another standard exception, and "ok" when
    // nothing failed. The client's own errors are caught ahead of std::exception so that they keep
    // their own form.
    template <class T>
    QString failureCode(const network_tests::Outcome<T>& outcome) {
        try {
            if (outcome.failure) {
                std::rethrow_exception(outcome.failure);
            }
        } catch (const ZeltoNetworkException& error) {
            return error.code() + u'|' + error.message();
        } catch (const ZeltoListingReadError&) {
            return QStringLiteral("read_error");
        } catch (const std::exception& error) {
            return QStringLiteral("other: ") + QString::fromUtf8(error.what());
        }
        return QStringLiteral("ok");
    }

    LoopbackServer backend;
};

}  // namespace

TEST(ListingDecode, AnswersBecomeDataOrTheirFailure) {
    EXPECT_TRUE(listing_api::decode(answerOf(200, {})).empty()) << "an empty body is an empty object";
    EXPECT_EQ(listing_api::decode(answerOf(201, R"({"id":5})")).at("id").as_int64(), 5);
    // `carriesStatus` covers the request id as well: the decoder gives both or neither.
    struct Case {
        int status;
        QByteArray body;
        const char* code;
        const char* message;
        bool carriesStatus;
    };
    const auto invalid = listing_api::kInvalidResponseMessage;
    // The rows fix the order of the decoder's checks. A body that is not JSON is an invalid
    // response even on a 502, so parsing comes before the status. A 401 with "[]" is still a
    // failed request, so the status comes before the shape; only a 2xx answer is refused for not
    // being an object. The server's message is used for a 4xx when it is text, and is ignored for
    // a 503. The empty 500 counts as an empty object and so reaches the status check.
    for (const Case& c : std::initializer_list<Case>{
             {502, "<html><body>Bad gateway</body></html>", "invalid_response", invalid, true},
             {200, "<html>", "invalid_response", invalid, true},
             {200, "[1,2]", "invalid_response", invalid, false},
             {200, "\"ok\"", "invalid_response", invalid, false},
             {404, R"({"message":"Listing not found."})", "request_failed", "Listing not found.", true},
             {422, R"({"message":42})", "request_failed", listing_api::kRequestFailedMessage, true},
             {422, R"({"message":{"title":"x"}})", "request_failed", listing_api::kRequestFailedMessage, true},
             {401, "[]", "request_failed", listing_api::kRequestFailedMessage, true},
             {503, R"({"message":"down"})", "service_unavailable", listing_api::kUnavailableMessage, true},
             {500, "", "service_unavailable", listing_api::kUnavailableMessage, true},
         }) {
        const auto failure = decodeFailure(answerOf(c.status, c.body, "req-1"));
        ASSERT_TRUE(failure.has_value()) << c.status << ' ' << c.body.constData();
        EXPECT_EQ(failure->code, QLatin1String(c.code)) << c.body.constData();
        EXPECT_EQ(failure->message, QString::fromUtf8(c.message)) << c.body.constData();
        EXPECT_EQ(failure->status, c.carriesStatus ? std::optional<int>(c.status) : std::nullopt) << c.body.constData();
        // Each row is sent with the id "req-1", so where none comes back it is the decoder that
        // left it out.
        EXPECT_EQ(failure->requestId, c.carriesStatus ? std::optional<QString>(QStringLiteral("req-1")) : std::nullopt);
    }
    EXPECT_EQ(decodeFailure(answerOf(404, "{}"))->requestId, std::nullopt) << "no header, no request id";
}

TEST(ListingDecode, ListAndListingShapes) {
    const auto rows = [](std::string_view json) { return listing_api::readListRows(boost::json::parse(json).as_object()); };
    // Rows may sit one level down, in a paged answer, or directly under "data"; both give the same
    // list.
    EXPECT_EQ(rows(R"({"data":{"data":[{"id":3},{"id":2}],"total":2}})").size(), 2u);
    EXPECT_EQ(rows(R"({"data":[{"id":3}]})").at(0).id, 3);
    // A missing or null list is an empty list, while a value of the wrong kind below is an error.
    EXPECT_TRUE(rows(R"({})").empty());
    EXPECT_TRUE(rows(R"({"data":null})").empty());
    // An inner object without its own "data" list is refused, unlike an answer with no "data" at
    // all. One row that is not an object refuses the whole list.
    for (const char* json : {R"({"data":{"items":[]}})", R"({"data":{"data":{}}})", R"({"data":"x"})",
                             R"({"data":[{"id":1},"row"]})"}) {
        EXPECT_THROW((void)rows(json), ZeltoListingReadError) << json;
    }
    // A text member that is a list or an object loses nothing else: the whole list still loads.
    const auto odd = rows(R"({"data":[{"id":1,"listing_type":"pocket"},{"id":2,"listing_type":["pocket"]},)"
                          R"({"id":3,"status":{"value":"active"}}]})");
    ASSERT_EQ(odd.size(), 3u);
    // A container read as text is written without quotes: ["pocket"] becomes [pocket].
    EXPECT_EQ(odd.at(1).listingType, QStringLiteral("[pocket]"));
    EXPECT_EQ(odd.at(2).status, QStringLiteral("{value: active}"));
    const auto one = [](std::string_view json) { return listing_api::readListing(boost::json::parse(json).as_object()); };
    EXPECT_EQ(one(R"({"data":{"id":8}})").id, 8);
    // Without "data" the answer itself is read as the listing, and an absent type falls back to
    // "standard".
    EXPECT_EQ(one(R"({})").listingType, QStringLiteral("standard"));
    EXPECT_THROW((void)one(R"({"data":[1]})"), ZeltoListingReadError);
}

TEST(ListingFriendlyText, NetworkMessagesOtherErrorsAndBlankOnes) {
    // `auto` keeps the concrete type of the error; through a base-class parameter it would be
    // sliced and the network error could not be recognised.
    const auto text = [](auto error) { return friendlyException(std::make_exception_ptr(error)); };
    EXPECT_EQ(text(ZeltoNetworkException(QStringLiteral("request_failed"), QStringLiteral("  Title is required. "))),
              QStringLiteral("Title is required."));
    // The leading "Exception: " is dropped and the rest is shown as it stands.
    EXPECT_EQ(text(std::runtime_error("Exception: Apple Pay is only available on iOS.")),
              QStringLiteral("Apple Pay is only available on iOS."));
    // Text that is blank once trimmed would leave the screen empty, so the connection message
    // takes its place, as it does for a null exception pointer.
    EXPECT_EQ(text(std::runtime_error("   ")), QString::fromLatin1(listing_api::kConnectionMessage));
    EXPECT_EQ(friendlyException(nullptr), QString::fromLatin1(listing_api::kConnectionMessage));
}

TEST(ListingPaymentIntent, ReadsDataOrTheAnswerItself) {
    const auto intent = [](std::string_view json) { return ZeltoListingPaymentIntent::fromJson(boost::json::parse(json)); };
    EXPECT_EQ(intent(R"({"data":{"client_secret":"cs_1","payment_intent_id":"pi_1"}})").paymentIntentId, QStringLiteral("pi_1"));
    EXPECT_EQ(intent(R"({"client_secret":"cs_2","publishable_key":"pk_test"})").publishableKey, QStringLiteral("pk_test"));
    // A null "data" counts as missing, so the secret is read from the answer itself.
    EXPECT_EQ(intent(R"({"data":null,"client_secret":"cs_3"})").clientSecret, QStringLiteral("cs_3"));
    // A missing secret is not a read error: the caller gets an empty text and has to check for it.
    EXPECT_TRUE(intent(R"({"payment_intent_id":"pi"})").clientSecret.isEmpty());
    EXPECT_THROW((void)intent(R"({"data":[1]})"), ZeltoListingReadError);
}

TEST_F(ListingApiTest, EveryRequestHasItsMethodPathHeadersAndBody) {
    // Routes are told apart by method as well as path: this one and the POST further down share a
    // path. The Arabic name checks that UTF-8 text survives the trip.
    backend.respondJson("GET", QStringLiteral("/api/zelto/listings"), 200, R"({"data":{"data":[{"id":12,"community":"دبي مارينا"}]}})");
    backend.respondJson("GET", QStringLiteral("/api/zelto/listings/12"), 200, R"({"data":{"id":12}})");
    backend.respondJson("PUT", QStringLiteral("/api/zelto/listings/12"), 200, R"({"data":{"id":12,"title":"New"}})");
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings"), 201, R"({"data":{"id":40}})");
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/12/submit"), 200, R"({"message":"ok"})");
    backend.respondJson("GET", QStringLiteral("/api/zelto/listings/config"), 200, R"({"data":{"packages":[]}})");
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/pricing"), 200, R"({"total":1250})");
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/12/stripe/prepare"), 200,
                        R"({"data":{"client_secret":"cs","payment_intent_id":"pi_7","publishable_key":"pk"}})");
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/12/stripe/confirm"), 200, R"({"ok":true})");
    auto client = api();

    const auto list = run(client.myListings());
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value->at(0).community, QStringLiteral("دبي مارينا"));
    // The headers are checked before the next call, since from then on the last request is another
    // one.
    const auto& get = backend.lastRequest();
    EXPECT_EQ(get.header("Authorization"), QByteArray("Bearer tok-9"));
    EXPECT_EQ(get.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(get.header("Content-Type"), QByteArray("application/json"));

    EXPECT_EQ(run(client.listing(12)).value->id, 12);
    EXPECT_EQ(run(client.updateListing(12, {{"title", "New"}})).value->title, QStringLiteral("New"));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"title":"New"})"));
    // Creating returns the whole answer, so the id is read through "data"; updating returns the
    // listing already unwrapped.
    EXPECT_EQ(run(client.createListing({{"title", "A"}})).value->at("data").at("id").as_int64(), 40);
    EXPECT_EQ(run(client.submit(12)).value->at("message").as_string(), "ok");
    EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/api/zelto/listings/12/submit"));
    EXPECT_TRUE(backend.lastRequest().body.isEmpty()) << "the API's submit has no body, not the JSON text null";
    EXPECT_TRUE(run(client.config()).ok());
    // No package is sent as an explicit null and an empty list as [], so all three members are
    // present in the body.
    EXPECT_TRUE(run(client.pricing(std::nullopt, {3}, {}) ).ok());
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"package_id":null,"addon_ids":[3],"portal_fee_ids":[]})"));
    EXPECT_EQ(run(client.prepareStripePayment(12)).value->paymentIntentId, QStringLiteral("pi_7"));
    EXPECT_TRUE(backend.lastRequest().body.isEmpty());
    EXPECT_TRUE(run(client.confirmStripePayment(12, QStringLiteral("card"), QStringLiteral("pi_7"))).ok());
    // Bodies are compared byte for byte, so member order counts: the intent id comes first here
    // although it is the last argument.
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"payment_intent_id":"pi_7","pay_option":"card"})"));
}

TEST_F(ListingApiTest, FailuresReachTheCallerWithTheirCodes) {
    backend.respond("GET", QStringLiteral("/api/zelto/listings"),
                    ScriptedResponse::text(502, "<html>Bad gateway</html>", "text/html"));
    EXPECT_EQ(failureCode(run(api().myListings())), QStringLiteral("invalid_response|") + listing_api::kInvalidResponseMessage);
    // This answer is valid JSON with status 200, so it passes decoding and fails only when the row
    // 7 is read.
    backend.respondJson("GET", QStringLiteral("/api/zelto/listings"), 200, R"({"data":[{"id":1},7]})");
    EXPECT_EQ(failureCode(run(api().myListings())), QStringLiteral("read_error"));
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/3/submit"), 422,
                        R"({"message":"Only drafts can be submitted."})");
    EXPECT_EQ(failureCode(run(api().submit(3))), QStringLiteral("request_failed|Only drafts can be submitted."));
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/3/stripe/prepare"), 200, R"({"data":"pi"})");
    EXPECT_EQ(failureCode(run(api().prepareStripePayment(3))), QStringLiteral("read_error"));
}

TEST_F(ListingApiTest, ARequestTimesOutAfterThirtySeconds) {
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"data":[]})");
    slow.delay = std::chrono::seconds(3);
    backend.respond("GET", QStringLiteral("/api/zelto/listings"), slow);
    // The client is a named local because the task goes on after the statement that starts it.
    auto client = api();
    auto task = client.myListings();
    // The clock may move only once the request is under way; moved earlier, the advance could pass
    // before the request's time limit began.
    ASSERT_TRUE(backend.waitForRequests(1));
    clock.advance(std::chrono::milliseconds(29'900));
    // 29,900 + 200 = 30,100 ms, which is just past the thirty-second limit.
    clock.advance(std::chrono::milliseconds(200));
    const auto outcome = run(std::move(task));
    EXPECT_TRUE(failureCode(outcome).startsWith(QStringLiteral("request_timeout|"))) << failureCode(outcome).toStdString();
}

TEST_F(ListingApiTest, UploadSendsOnePartPerFileInOrderAndStopsAt120Seconds) {
    // Declared first and so destroyed last: the directory and its files are needed by both
    // uploads.
    QTemporaryDir dir;
    QStringList files;
    // The names are out of alphabetical order, so a client that sorted its files would fail the
    // order check below.
    for (const char* name : {"b.jpg", "a.jpg", "c.jpg"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(name) + QByteArray(100, 'x'));
        // The file is closed at the end of each pass, which writes its buffered bytes out before
        // the upload reads them.
        files.push_back(file.fileName());
    }
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/5/media"), 200, R"({"data":{"id":5,"media":[{"url":"u"}]}})");
    auto client = api();
    const auto uploaded = run(client.uploadImages(5, files));
    ASSERT_TRUE(uploaded.ok()) << failureCode(uploaded).toStdString();
    EXPECT_EQ(uploaded.value->media.size(), 1);
    // Taken by value, so it still describes this upload after later requests.
    const auto request = backend.lastRequest();
    ASSERT_EQ(request.parts.size(), 3);
    for (int index = 0; index < 3; ++index) {
        // Every part repeats the same field name; only the order and the file name tell the files
        // apart. The file name is the bare one, without the local directory.
        EXPECT_EQ(request.parts[index].name, QStringLiteral("images[]"));
        EXPECT_EQ(request.parts[index].fileName, QFileInfo(files[index]).fileName());
    }
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok-9"));

    ScriptedResponse stuck = ScriptedResponse::json(200, R"({"data":{}})");
    stuck.delay = std::chrono::seconds(5);
    backend.respond("POST", QStringLiteral("/api/zelto/listings/5/media"), stuck);
    auto task = client.uploadImages(5, files);
    // The server has already received the first upload, so the wait is for one request more than
    // the count so far.
    ASSERT_TRUE(backend.waitForRequests(backend.requestCount() + 1));
    clock.advance(std::chrono::milliseconds(29'000));
    clock.advance(std::chrono::milliseconds(29'000));
    clock.advance(std::chrono::milliseconds(29'000));
    // Three steps of 29,000 ms make 87,000, and this one brings the total to 120,100, past the
    // limit of 120,000. The ordinary thirty seconds went by in the second step, so the upload's
    // own message below shows which limit ended the request.
    clock.advance(std::chrono::milliseconds(33'100));
    const auto outcome = run(std::move(task));
    EXPECT_EQ(failureCode(outcome), QStringLiteral("request_timeout|") + listing_api::kUploadTimeoutMessage);
}

TEST_F(ListingApiTest, NoTokenOrPaymentSecretReachesTheRequestLog) {
    QStringList lines;
    request_log::setSink([&lines](const QString& line) { lines.push_back(line); });
    backend.respondJson("POST", QStringLiteral("/api/zelto/listings/12/stripe/prepare"), 200,
                        R"({"data":{"client_secret":"cs_live_secret_1","payment_intent_id":"pi_7","publishable_key":"pk_x1"}})");
    ASSERT_TRUE(run(api().prepareStripePayment(12)).ok());
    // The sink refers to the local list, so it is replaced by an empty one once the call is over.
    request_log::setSink({});
    const QString log = lines.join(u'\n');
    // Where logging is compiled in, the log must have lines; otherwise the checks below would pass
    // on an empty text.
    if (request_log::kCompiledIn) {
        EXPECT_FALSE(log.isEmpty());
    }
    // The token travels in a request header and the two keys in the answer's body, so both
    // directions are covered.
    EXPECT_FALSE(log.contains(QStringLiteral("tok-9")));
    EXPECT_FALSE(log.contains(QStringLiteral("cs_live_secret_1")));
    EXPECT_FALSE(log.contains(QStringLiteral("pk_x1")));
}
