// The response handler: every row of the status table, JSON rules, server code and message, languages.
#include "network_task_driver.h"
#include "networks/http_types.h"
#include "networks/network_utils.h"

#include "networks/response_handling.h"

#include <QSet>

#include <boost/json.hpp>

namespace {

using namespace network_tests;
using network_utils::handleResponse;

// Builds a response as if it had come from the network. An empty content type adds no header at
// all, which is how the charset test gets a response that declares nothing.
HttpResponse answer(int status, QByteArray body, QByteArray contentType = "application/json") {
    HttpResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    if (!contentType.isEmpty()) {
        response.headers.append(qMakePair(QByteArray("content-type"), contentType));
    }
    return response;
}

// Returns the failure so that a test can check several of its fields. If the handler accepts the
// response, the test is marked as failed and an empty exception is returned, so the caller's
// comparisons still run. Exceptions of other types pass through to the test.
ZeltoNetworkException failureOf(const HttpResponse& response) {
    try {
        (void)handleResponse(response);
    } catch (const ZeltoNetworkException& error) {
        return error;
    }
    ADD_FAILURE() << "no ZeltoNetworkException for status " << response.statusCode;
    return {QString(), QString()};
}

// The session is declared before the override built on it, so it is created first and destroyed
// last. Tests can change session.language midway, and the next failure uses the new language.
class ResponseHandling : public ::testing::Test {
protected:
    ResponseHandling() : m_override(session) {}
    FakeSession session;

private:
    network_session::ScopedSessionOverride m_override;
};

TEST_F(ResponseHandling, StatusTableGivesCodeMessageStatusAndRequestId) {
    // One response and the failure it must become. Status and request id are checked for each row
    // as well, in the loop.
    struct Row {
        int status;
        const char* body;
        // For a 401 the code decides. With no code, a code that is not a string such as 42, or "
        // TOKEN_EXPIRED ", the result is session_expired and the server's message is ignored.
        // Another code is passed on trimmed, so " invalid_credentials " becomes
        // invalid_credentials. It may stand at the top level, inside "error" or as "error_code".
        const char* code;
        // The server's own message is used for 400, 403, 422 and the general request_failed rows,
        // with tags removed and entities decoded: "<b>Email</b> &amp; phone" reads "Email &
        // phone". Rows for 429 and 5xx ignore it, which keeps the database text of the 500 row
        // away from the user.
        const char* message;
    };
    // Being in the 2xx range is not enough to succeed: 207 is a failure here, next to 100, 302 and
    // 418, and all four share request_failed. In the 403 row a plain string under "error" serves
    // as the message.
    const QList<Row> rows = {
        {400, R"({"message":"Name is required"})", "request_not_accepted", "Name is required"},
        {409, "{}", "request_not_accepted", "Please check the information and try again."},
        {422, R"({"message":"<b>Email</b> &amp; phone"})", "request_not_accepted", "Email & phone"},
        {401, R"({"message":"nope"})", "session_expired",
         "Your secure session has ended. Please sign in again."},
        {401, R"({"code":" TOKEN_EXPIRED ","message":"expired"})", "session_expired",
         "Your secure session has ended. Please sign in again."},
        {401, R"({"code":42,"message":"x"})", "session_expired",
         "Your secure session has ended. Please sign in again."},
        {401, R"({"error":{"code":" invalid_credentials "},"message":"Wrong password"})",
         "invalid_credentials", "Wrong password"},
        {401, R"({"error_code":"device_blocked"})", "device_blocked",
         "This service could not verify the request. Please try again."},
        {403, R"({"error":"Employees cannot do this"})", "not_allowed", "Employees cannot do this"},
        {403, "{}", "not_allowed", "This action is not available for your account."},
        {404, "", "not_found", "The requested information is no longer available."},
        {429, R"({"message":"slow down"})", "too_many_requests",
         "Too many requests were sent. Please wait a moment and try again."},
        {207, "{}", "request_failed", "The request could not be completed. Please try again."},
        {302, R"({"message":"moved"})", "request_failed", "moved"},
        {418, "{}", "request_failed", "The request could not be completed. Please try again."},
        {100, "", "request_failed", "The request could not be completed. Please try again."},
        {500, R"({"message":"SQLSTATE[42S02] base table not found"})", "service_temporarily_unavailable",
         "ZELTO is temporarily unavailable. Please try again in a moment."},
        {503, "<html><body><h1>502 Bad Gateway</h1></body></html>", "service_temporarily_unavailable",
         "ZELTO is temporarily unavailable. Please try again in a moment."},
    };
    for (const Row& row : rows) {
        HttpResponse response = answer(row.status, row.body);
        // The blanks around the id are deliberate: it has to come out trimmed as "req-1", whatever
        // the status.
        response.headers.append(qMakePair(QByteArray("x-request-id"), QByteArray("  req-1  ")));
        const ZeltoNetworkException error = failureOf(response);
        // The texts are compared as std::string so that a mismatch prints readably, and the row's
        // status and body tell which entry failed.
        EXPECT_EQ(error.code().toStdString(), row.code) << row.status << " " << row.body;
        EXPECT_EQ(error.message().toStdString(), row.message) << row.status << " " << row.body;
        EXPECT_EQ(error.statusCode(), row.status);
        EXPECT_EQ(error.requestId(), QStringLiteral("req-1"));
    }
}

TEST_F(ResponseHandling, ServerErrorPagesNeverBecomeTheMessage) {
    // An HTML page is not a message, whatever the status.
    const ZeltoNetworkException error = failureOf(answer(422, "<html><p>Whoops</p></html>", "text/html"));
    EXPECT_EQ(error.message(), QStringLiteral("Please check the information and try again."));
    // Without the header the request id is absent, not an empty string.
    EXPECT_EQ(failureOf(answer(404, "")).requestId(), std::nullopt);
}

TEST_F(ResponseHandling, SuccessfulBodiesAreDecodedOrRejected) {
    // A success without content has no value. A body of nothing but white space is treated the
    // same and is not reported as broken JSON.
    EXPECT_EQ(handleResponse(answer(204, "")), std::nullopt);
    EXPECT_EQ(handleResponse(answer(200, " \n\t ")), std::nullopt);
    EXPECT_EQ(handleResponse(answer(201, "[1,2]")), boost::json::value(boost::json::array{1, 2}));
    // The top level may be a bare string or other scalar, so callers must check the type before
    // reading members.
    EXPECT_EQ(handleResponse(answer(206, "\"text\"")), boost::json::value("text"));
    // "status" is judged only when it is the boolean false.
    EXPECT_EQ(handleResponse(answer(200, R"({"status":"false"})"))->at("status").as_string(), "false");
    // The number 0 is passed through as data, even though it is often used to mean false.
    EXPECT_EQ(handleResponse(answer(200, R"({"status":0})"))->at("status").as_int64(), 0);

    // A 200 whose body is not JSON still fails, and the failure keeps the status 200. Code that
    // looks at the status alone would take it for a success.
    const auto html = failureOf(answer(200, "<html>Maintenance</html>", "text/html"));
    EXPECT_EQ(html.code(), QStringLiteral("invalid_response"));
    EXPECT_EQ(html.statusCode(), 200);
    // The same response is accepted when the caller asks for text, since then the body does not
    // have to be JSON.
    EXPECT_EQ(network_utils::handleResponseText(answer(200, "<html>Maintenance</html>", "text/html")),
              QStringLiteral("<html>Maintenance</html>"));

    // The boolean false under "status" turns a 200 into a failure. The message is cleaned of tags
    // in the same way as for error statuses.
    const auto refused = failureOf(answer(200, R"({"status":false,"message":"Slot <i>taken</i>"})"));
    EXPECT_EQ(refused.code(), QStringLiteral("operation_not_completed"));
    EXPECT_EQ(refused.message(), QStringLiteral("Slot taken"));
    EXPECT_EQ(refused.statusCode(), 200);
    // A message that is not a string is not converted, so 7 gives way to the standard sentence.
    const auto silent = failureOf(answer(200, R"({"status":false,"message":7})"));
    EXPECT_EQ(silent.message(), QStringLiteral("The operation could not be completed. Please try again."));
}

TEST_F(ResponseHandling, ResultKindsSkipTheBodyChecks) {
    // As JSON this body would be refused for its false status. The raw kinds below hand it over
    // untouched, leaving the judgement to the caller.
    const HttpResponse refused = answer(200, R"({"status":false})");
    const auto full = network_utils::handleResponse(refused, ResponseKind::FullResponse);
    // std::get throws when the variant holds another alternative, so this line also checks which
    // type was returned.
    EXPECT_EQ(std::get<HttpResponse>(full).body, refused.body);
    EXPECT_EQ(std::get<QByteArray>(network_utils::handleResponse(refused, ResponseKind::BodyBytes)),
              refused.body);
    // An empty body asked for as JSON is std::monostate in this overload, where the one without a
    // kind returns std::nullopt.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        network_utils::handleResponse(answer(200, ""), ResponseKind::Json)));
    // Asking for raw bytes skips the checks on the body but not the one on the status: a 500 still
    // throws.
    EXPECT_THROW((void)network_utils::handleResponse(answer(500, ""), ResponseKind::BodyBytes),
                 ZeltoNetworkException);
}

TEST_F(ResponseHandling, BodyTextFollowsTheDeclaredCharset) {
    // Five bytes, the last two being é in UTF-8. Read as Latin-1 they give five characters instead
    // of four, so the two decodings cannot be confused.
    const QByteArray cafe = "caf\xc3\xa9";
    // JSON without a charset is read as UTF-8. Plain text without one, and a response with no
    // content type, fall back to Latin-1.
    EXPECT_EQ(network_utils::responseBodyText(answer(200, cafe, "application/json")), QStringLiteral("café"));
    EXPECT_EQ(network_utils::responseBodyText(answer(200, cafe, "text/plain")), QString::fromLatin1(cafe));
    EXPECT_EQ(network_utils::responseBodyText(answer(200, cafe, "")), QString::fromLatin1(cafe));
    // Quotes around the charset and capital letters in its name are accepted.
    EXPECT_EQ(network_utils::responseBodyText(answer(200, cafe, "text/plain; charset=\"UTF-8\"")),
              QStringLiteral("café"));
    // An unknown charset falls back to Latin-1 and does not fail the request.
    EXPECT_EQ(network_utils::responseBodyText(answer(200, cafe, "text/plain; charset=klingon")),
              QString::fromLatin1(cafe));
    // Bytes malformed for the charset fail the handler with the decoding failure, whatever the status.
    EXPECT_THROW((void)handleResponse(answer(200, "\xff\xfe", "application/json")),
                 network_utils::ResponseDecodingError);
    // The 404 would normally become not_found, but the unreadable body takes precedence, so
    // callers must be ready for this exception on error statuses too.
    EXPECT_THROW((void)handleResponse(answer(404, "\xff\xfe", "application/json")),
                 network_utils::ResponseDecodingError);
}

TEST_F(ResponseHandling, MessagesFollowTheSessionLanguage) {
    // Letter case and a region suffix do not matter: "AR" and "ar-AE" both select Arabic.
    for (const char* code : {"ar", "AR", "ar-AE"}) {
        session.language = QString::fromLatin1(code);
        EXPECT_EQ(failureOf(answer(503, "")).message(),
                  QStringLiteral("خدمة زيلتو غير متاحة مؤقتًا. يرجى المحاولة بعد قليل."))
            << code;
    }
    // English is the fallback for other languages and for an empty setting, not just for "en".
    for (const char* code : {"en", "ur", ""}) {
        session.language = QString::fromLatin1(code);
        EXPECT_EQ(failureOf(answer(503, "")).message(),
                  QStringLiteral("ZELTO is temporarily unavailable. Please try again in a moment."))
            << code;
    }
    session.language = QStringLiteral("ar");
    // The back end's own message is shown as it came.
    EXPECT_EQ(failureOf(answer(422, R"({"message":"Invalid"})")).message(), QStringLiteral("Invalid"));
    // This answer has a code but no message, so a standard text is needed, and that one does
    // follow the language.
    EXPECT_EQ(failureOf(answer(401, R"({"code":"otp_wrong"})")).message(),
              QStringLiteral("تعذر على هذه الخدمة التحقق من الطلب. يرجى المحاولة مرة أخرى."));
}

TEST(NetworkMessages, EveryCodeHasBothTexts) {
    // The list is kept by hand. A new code is covered by this test only once it is added here.
    const QStringList codes = {"request_not_accepted",
                               "session_expired",
                               "not_allowed",
                               "not_found",
                               "too_many_requests",
                               "request_failed",
                               "service_temporarily_unavailable",
                               "operation_not_completed",
                               "invalid_response",
                               "session_refreshed_resubmit",
                               "request_timeout",
                               "secure_connection_failed",
                               "offline",
                               "network_unavailable",
                               "connection_interrupted",
                               "upload_timeout",
                               "upload_failed"};
    QSet<QString> english;
    for (const QString& code : codes) {
        // The second argument selects Arabic when true and English when false.
        const QString en = network_messages::textFor(code, false);
        const QString ar = network_messages::textFor(code, true);
        // A code that yields the unverified-request text is treated as having no text of its own.
        // Equal English and Arabic texts point to a missing translation.
        EXPECT_NE(en, network_messages::unverifiedRequestText(false)) << code.toStdString();
        EXPECT_NE(en, ar) << code.toStdString();
        english.insert(en);
    }
    // A set drops duplicates, so the sizes agree only if all 17 English texts differ. Two codes
    // sharing one sentence would leave 16.
    EXPECT_EQ(english.size(), codes.size());
    EXPECT_EQ(network_messages::pleaseLoginAgain(false), QStringLiteral("Please Login Again"));
    EXPECT_EQ(network_messages::sessionExpiredTitle(true), QStringLiteral("انتهت الجلسة"));
}

}  // namespace
