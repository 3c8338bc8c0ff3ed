// The loopback back end as a Qt client sees it: scripted answers, recorded requests, delays, broken
// connections, several servers at once and stopping under load.
#include "support/loopback/loopback_server.h"

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Holds copies of what a test needs from a reply, so the checks can run after the reply itself has
// been released.
struct Outcome {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Stays 0 when no status line arrived, because an unset attribute converts to 0; tests use
    // that to tell a broken connection from an HTTP error.
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QList<QNetworkReply::RawHeaderPair> headers;

    // Returns the first header whose name matches in any letter case. A missing header and one
    // with an empty value both give an empty array, so this cannot tell them apart.
    [[nodiscard]] QByteArray header(const QByteArray& name) const {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return {};
    }
};

// A reply is let go of with deleteLater: the coroutine that awaits it resumes inside the reply's own
// finished() signal, and deleting a reply there (a transfer time-out's abort is still on the stack)
// reads freed memory.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};
using Reply = std::unique_ptr<QNetworkReply, DeleteLater>;

// Takes the reply by value, so the coroutine frame owns it across the wait and hands it to the
// deleter once the outcome has been filled in.
QCoro::Task<Outcome> finish(Reply reply) {
    co_await reply.get();
    Outcome outcome;
    outcome.error = reply->error();
    outcome.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply may already be closed, and reading a closed device only produces a Qt
    // warning, so the body stays empty in that case.
    if (reply->isOpen()) {
        outcome.body = reply->readAll();
    }
    outcome.contentType = reply->rawHeader("Content-Type");
    outcome.headers = reply->rawHeaderPairs();
    co_return outcome;
}

// Request, verb and body are taken by value because a coroutine keeps its parameters in its frame;
// references to a caller's temporaries could dangle after the first suspension. The access manager
// is a plain pointer and has to outlive the task.
QCoro::Task<Outcome> send(QNetworkAccessManager* nam, QNetworkRequest request, QByteArray verb,
                          QByteArray body) {
    // A GET goes through get() and ignores the body argument; other verbs, POST included, are sent
    // as custom requests with the body attached.
    Reply reply(verb == "GET" ? nam->get(request) : nam->sendCustomRequest(request, verb, body));
    co_return co_await finish(std::move(reply));
}

QCoro::Task<Outcome> postMultipart(QNetworkAccessManager* nam, QNetworkRequest request,
                                   std::unique_ptr<QHttpMultiPart> multipart) {
    Reply reply(nam->post(request, multipart.get()));
    // Qt reads the parts while it sends, so the multipart has to live as long as the reply.
    // Ownership passes to the reply only after post() has returned one to be the parent.
    multipart.release()->setParent(reply.get());
    co_return co_await finish(std::move(reply));
}

// Gives each test a fresh, started server and its own client. The client is declared last and so
// destroyed first, which ends its connections before the server goes away.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    Outcome get(const QString& pathAndQuery) { return fetch("GET", pathAndQuery); }

    // Sends one request and runs the event loop until it has finished. The URL of the request
    // passed in is overwritten here, so that argument is for other settings, such as a transfer
    // time-out.
    Outcome fetch(const QByteArray& verb, const QString& pathAndQuery, const QByteArray& body = {},
                  QNetworkRequest request = QNetworkRequest()) {
        request.setUrl(server.url(pathAndQuery));
        return QCoro::waitFor(send(&nam, request, verb, body));
    }

    LoopbackServer server;
    QNetworkAccessManager nam;
};

TEST_F(Loopback, AnswersWithScriptedStatusBodyHeadersAndContentType) {
    server.respond("GET", "/api/v1/leads",
                   ScriptedResponse::json(201, R"({"items":[]})").withHeader("X-Request-Id", "req-7"));
    server.respond("GET", "/logo", ScriptedResponse::text(200, "png?", "image/png"));

    const Outcome json = get("/api/v1/leads");
    EXPECT_EQ(json.error, QNetworkReply::NoError);
    EXPECT_EQ(json.status, 201);
    EXPECT_EQ(json.body, R"({"items":[]})");
    EXPECT_EQ(json.contentType, "application/json; charset=utf-8");
    // Asks for the header in small letters although it was scripted with capitals, since HTTP
    // header names ignore case.
    EXPECT_EQ(json.header("x-request-id"), "req-7");

    const Outcome text = get("/logo");
    EXPECT_EQ(text.contentType, "image/png");
    EXPECT_EQ(text.body, "png?");
}

TEST_F(Loopback, ErrorStatusesReachTheClientWithTheirBody) {
    server.respondJson("POST", "/login", 401, R"({"message":"bad password"})");
    const Outcome outcome = fetch("POST", "/login", "{}");
    // Qt reports a 401 as an error, yet the status and the body remain readable, which client code
    // relies on to show the server's message.
    EXPECT_EQ(outcome.error, QNetworkReply::AuthenticationRequiredError);
    EXPECT_EQ(outcome.status, 401);
    EXPECT_EQ(outcome.body, R"({"message":"bad password"})");
}

TEST_F(Loopback, UnknownRouteAnswers404WithJsonAndIsRecorded) {
    // Registers one route so that the 404 below comes from a path that does not match, not from an
    // empty route list.
    server.respond("GET", "/known", 200, "{}");
    const Outcome outcome = get("/unknown?x=1");
    EXPECT_EQ(outcome.status, 404);
    const auto body = boost::json::parse(outcome.body.toStdString());
    // The JSON of the 404 names the path without its query; the query is found in the recorded
    // request instead.
    EXPECT_EQ(body.at("path").as_string(), "/unknown");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().path, "/unknown");
    EXPECT_EQ(server.lastRequest().queryItem(u"x"), "1");
}

TEST_F(Loopback, SequenceAnswersInOrderThenRepeatsTheLast) {
    // Two answers serve three requests: 503, then 200, then 200 again, because the last answer
    // stays in place once the list is used up.
    server.respondSequence("GET", "/flaky",
                           {ScriptedResponse::json(503, "{}"), ScriptedResponse::json(200, R"({"n":2})")});
    EXPECT_EQ(get("/flaky").status, 503);
    EXPECT_EQ(get("/flaky").status, 200);
    EXPECT_EQ(get("/flaky").body, R"({"n":2})");
    EXPECT_EQ(server.requestsTo("GET", u"/flaky").size(), 3);
}

TEST_F(Loopback, RoutesMatchExactlyByPrefixOrByPatternAndTheLatestWins) {
    server.respond("GET", "/a", 200, "exact");
    // The star accepts any verb; the handler puts the verb it received into the body, so the
    // DELETE below shows that the request reached it.
    server.onPrefix("*", "/files/", [](const RecordedRequest& request) {
        return ScriptedResponse::text(200, request.method + " prefix");
    });
    server.onRegex("GET", R"(/leads/\d+)",
                   [](const RecordedRequest&) { return ScriptedResponse::text(200, "regex"); });

    EXPECT_EQ(get("/a").body, "exact");
    // An exact route does not cover paths beneath it, unlike the prefix route registered above.
    EXPECT_EQ(get("/a/b").status, 404);
    EXPECT_EQ(fetch("DELETE", "/files/x/y").body, "DELETE prefix");
    EXPECT_EQ(get("/leads/42").body, "regex");
    EXPECT_EQ(get("/leads/42x").status, 404);  // the pattern must match the whole path

    // Registering the same verb and path again takes precedence over the earlier route, so a test
    // can change an answer halfway through.
    server.respond("GET", "/a", 200, "override");
    EXPECT_EQ(get("/a").body, "override");
    server.clearRoutes();
    EXPECT_EQ(get("/a").status, 404);
}

TEST_F(Loopback, RecordsMethodPathQueryHeadersAndBody) {
    // The route is written with a plain blank while the client sends %20, so matching works on the
    // decoded path.
    server.respondJson("*", "/api/v1/leads/a b/notes", 200, "{}");
    QNetworkRequest request;
    request.setRawHeader("Authorization", "Bearer abc");
    request.setRawHeader("X-Platform", "windows");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QUrl url = server.url("/api/v1/leads/a%20b/notes");
    QUrlQuery query;
    // The name "page" appears twice with another name in between, so the checks below notice if
    // repeats are merged or the order is lost.
    query.setQueryItems({{"page", "2"}, {"q", "Dubai Marina"}, {"page", "3"}});
    url.setQuery(query);
    request.setUrl(url);

    // Calls send() directly because fetch() would replace the URL prepared above, query included.
    const Outcome outcome =
        QCoro::waitFor(send(&nam, request, "PATCH", R"({"title":"Villa","price":250000.0})"));
    ASSERT_EQ(outcome.status, 200);

    const RecordedRequest recorded = server.lastRequest();
    EXPECT_EQ(recorded.method, "PATCH");
    EXPECT_EQ(recorded.path, "/api/v1/leads/a b/notes");
    EXPECT_EQ(recorded.rawPath, "/api/v1/leads/a%20b/notes");
    EXPECT_EQ(recorded.rawQuery, "page=2&q=Dubai%20Marina&page=3");
    const QList<QPair<QString, QString>> expectedQuery = {
        {"page", "2"}, {"q", "Dubai Marina"}, {"page", "3"}};
    EXPECT_EQ(recorded.queryItems, expectedQuery);
    // With a repeated name, the single-value lookup gives the first value, here 2 and not 3; the
    // full list is in queryItems.
    EXPECT_EQ(recorded.queryItem(u"page"), "2");
    EXPECT_FALSE(recorded.hasQueryItem(u"missing"));
    EXPECT_EQ(recorded.header("authorization"), "Bearer abc");
    EXPECT_EQ(recorded.header("X-PLATFORM"), "windows");
    EXPECT_EQ(recorded.header("content-type"), "application/json");
    EXPECT_FALSE(recorded.hasHeader("REMOTE_ADDR"));  // the HTTP library's own bookkeeping stays out
    EXPECT_EQ(recorded.body, R"({"title":"Villa","price":250000.0})");
    EXPECT_EQ(recorded.jsonBody().at("title").as_string(), "Villa");
    // The price has to stay a floating-point number through parsing: 250000.0 read as an integer
    // would hide a client that sends the wrong JSON type.
    EXPECT_TRUE(recorded.jsonBody().at("price").is_double());
}

TEST_F(Loopback, AnswersUncompressedWhateverTheClientAccepts) {
    // A JSON body big enough that a server would compress it for a client that accepts gzip.
    const QByteArray big = "[" + QByteArray("1,").repeated(4000) + "1]";
    server.respond("GET", "/big", ScriptedResponse::json(200, big.toStdString()));
    const Outcome outcome = get("/big");
    EXPECT_EQ(outcome.body, big);
    // Qt unpacks gzip answers by itself, so the body would look the same either way; the absent
    // header is what shows that the answer was sent plain.
    EXPECT_TRUE(outcome.header("Content-Encoding").isEmpty());
    // Confirms that the client did offer compression, without which the check above would prove
    // nothing.
    EXPECT_FALSE(server.lastRequest().header("Accept-Encoding").isEmpty());
}

TEST_F(Loopback, RecordsMultipartPartsAndTheRawBody) {
    server.respondJson("POST", "/upload", 200, "{}");
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="title")");
    field.setBody("Marina view");
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   R"(form-data; name="document"; filename="plan.pdf")");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "application/pdf");
    // The length is given because the data contains a zero byte, where a plain C string would end:
    // 8 + 2 + 16 + 2 + 1 + 1 = 30 bytes. The middle line starts with two hyphens to resemble a
    // delimiter without being one.
    const QByteArray pdf = QByteArray("%PDF-1.4\r\n--not-a-boundary\r\n\0\xff", 30);
    file.setBody(pdf);
    multipart->append(field);
    multipart->append(file);
    // Read now because the multipart is moved into the coroutine below and is gone once the
    // request has finished.
    const QByteArray boundary = multipart->boundary();

    QNetworkRequest request(server.url("/upload"));
    const Outcome outcome = QCoro::waitFor(postMultipart(&nam, request, std::move(multipart)));
    ASSERT_EQ(outcome.status, 200);

    const RecordedRequest recorded = server.lastRequest();
    EXPECT_TRUE(recorded.header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_TRUE(recorded.body.contains(boundary));
    // Stops here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(recorded.parts.size(), 2);
    EXPECT_EQ(recorded.parts[0].name, "title");
    EXPECT_TRUE(recorded.parts[0].fileName.isEmpty());
    EXPECT_EQ(recorded.parts[0].body, "Marina view");
    // The pointer refers to a part of the recorded request, which is why that request is kept in a
    // local variable.
    const RecordedPart* document = recorded.part(u"document");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->fileName, "plan.pdf");
    EXPECT_EQ(document->contentType, "application/pdf");
    EXPECT_EQ(document->body, pdf);
}

// Feeds the parser directly, without a server or client, to cover bodies that Qt's own multipart
// writer would not produce.
TEST(LoopbackMultipart, ReadsWhatCanBeReadFromOddBodies) {
    struct Case {
        const char* what;
        QByteArray contentType;
        QByteArray body;
        QStringList names;
    };
    // The expected names show how the parser copes: text before the first delimiter is skipped, a
    // part without headers counts with an empty name, and an escaped quote in a name is decoded.
    // Parameter names match in any case, and a part with no delimiter after it is dropped, so the
    // cut body yields "a" but not "b".
    const QList<Case> cases = {
        {"quoted boundary, preamble, part without headers",
         R"(multipart/form-data; boundary="b 1")",
         "preamble\r\n--b 1\r\n\r\nraw\r\n--b 1\r\nContent-Disposition: form-data; "
         "name=\"a\\\"q\"\r\n\r\nx\r\n--b 1--\r\n",
         {"", "a\"q"}},
        {"unquoted boundary and parameters in another case",
         "multipart/form-data; BOUNDARY=zz",
         "--zz\r\ncontent-disposition: form-data; NAME=n; filename=f.txt\r\n\r\nv\r\n--zz--",
         {"n"}},
        {"body cut before the closing delimiter keeps the complete parts",
         "multipart/form-data; boundary=zz",
         "--zz\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--zz\r\nContent-Disposition: "
         "form-data; name=\"b\"\r\n\r\n2",
         {"a"}},
        {"no boundary parameter", "multipart/form-data", "--zz\r\n\r\nx\r\n--zz--", {}},
    };
    for (const auto& c : cases) {
        const auto parts =
            loopback_detail::parseMultipart(c.body, loopback_detail::multipartBoundary(c.contentType));
        QStringList names;
        for (const auto& part : parts) {
            names.append(part.name);
        }
        EXPECT_EQ(names, c.names) << c.what;
    }
    // The table above compares names alone, so this repeats its second body to check the unquoted
    // file name and the content, which must not include the line break before the delimiter.
    const auto parts = loopback_detail::parseMultipart(
        "--zz\r\ncontent-disposition: form-data; NAME=n; filename=f.txt\r\n\r\nv\r\n--zz--", "zz");
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0].fileName, "f.txt");
    EXPECT_EQ(parts[0].body, "v");
}

TEST_F(Loopback, ShortDelayAnswersLateAndLongDelayTripsTheClientTimeout) {
    server.respond("GET", "/slow", ScriptedResponse::json(200, "{}").withDelay(40ms));
    // Ten seconds is far longer than the client waits below, so the time-out decides the result
    // and not the answer.
    server.respond("GET", "/stuck", ScriptedResponse::json(200, "{}").withDelay(10s));

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(get("/slow").status, 200);
    EXPECT_GE(timer.elapsed(), 40);

    QNetworkRequest request;
    // After 30 ms without progress Qt aborts the transfer, which shows up as a cancelled operation
    // and not as a server error.
    request.setTransferTimeout(30);
    timer.restart();
    const Outcome outcome = fetch("GET", "/stuck", {}, request);
    EXPECT_EQ(outcome.error, QNetworkReply::OperationCanceledError);
    // The generous limit allows for a slow machine while still proving that the client did not sit
    // out the ten seconds.
    EXPECT_LT(timer.elapsed(), 2000);
    // The request is already on record although its answer is still being held back, so recording
    // does not wait for the delay to end.
    EXPECT_EQ(server.requestsTo("GET", u"/stuck").size(), 1);
    // The fixture's server now stops with that delay still pending.
}

TEST_F(Loopback, DroppedConnectionFailsTheGetBeforeAnyHeaderAndIsRecorded) {
    server.respond("GET", "/drop", ScriptedResponse::dropConnection());
    const Outcome outcome = get("/drop");
    EXPECT_EQ(outcome.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(outcome.status, 0);  // no status line ever arrived
    // Qt's HTTP layer itself re-sends a request whose connection closed before the answer, so the
    // server may see the same GET more than once.
    EXPECT_GE(server.requestsTo("GET", u"/drop").size(), 1);
}

TEST_F(Loopback, ConnectionClosedAfterHeadersCutsTheAnswerShort) {
    server.respond("GET", "/cut", ScriptedResponse::closeAfterHeaders(200, R"({"items":[1,2,3]})"));
    // Without a body there are no missing bytes to notice, yet this route must fail the same way
    // and not pass for a complete, empty answer.
    server.respond("GET", "/cut-empty", ScriptedResponse::closeAfterHeaders(200));
    for (const QString& path : {QStringLiteral("/cut"), QStringLiteral("/cut-empty")}) {
        const Outcome outcome = get(path);
        EXPECT_EQ(outcome.error, QNetworkReply::RemoteHostClosedError) << path.toStdString();
        EXPECT_EQ(outcome.status, 200) << path.toStdString();  // the header did arrive
        EXPECT_TRUE(outcome.body.isEmpty()) << path.toStdString();
    }
}

TEST_F(Loopback, DropThenAnswerSequenceLetsQtsOwnResendSucceed) {
    // Documents what later transport tests build on: after a drop, the next answer on the route is what
    // Qt's silent re-send (or the client's own retry) receives.
    server.respondSequence("GET", "/once",
                           {ScriptedResponse::dropConnection(), ScriptedResponse::json(200, "{}")});
    // Either outcome is accepted, but the attempt count has to agree with it: a success takes two
    // requests, the dropped one and the one answered 200, while a closed-connection error means
    // the server saw a single request.
    const Outcome outcome = get("/once");
    const auto attempts = server.requestsTo("GET", u"/once").size();
    if (outcome.error == QNetworkReply::NoError) {
        EXPECT_EQ(attempts, 2);
    } else {
        EXPECT_EQ(outcome.error, QNetworkReply::RemoteHostClosedError);
        EXPECT_EQ(attempts, 1);
    }
}

TEST_F(Loopback, HandlerThatThrowsAnswers500) {
    server.on("GET", "/boom",
              [](const RecordedRequest&) -> ScriptedResponse { throw std::runtime_error("kaput"); });
    const Outcome outcome = get("/boom");
    EXPECT_EQ(outcome.status, 500);
    // The exception's message is passed on in the body, so a failing handler can be diagnosed from
    // the client's side.
    EXPECT_TRUE(outcome.body.contains("kaput"));
}

TEST(LoopbackServers, ThreeRunAtOnceOnTheirOwnPortsAndOrderTheirRequests) {
    LoopbackServer primary;
    LoopbackServer secondary;
    LoopbackServer tertiary;
    std::array<LoopbackServer*, 3> servers = {&primary, &secondary, &tertiary};
    for (int i = 0; i < 3; ++i) {
        servers[i]->start();
        // Puts the server's index into its answer, so a request that reached the wrong port shows
        // up in the body.
        servers[i]->respondJson("GET", "/health", 200, "{\"server\":" + std::to_string(i) + "}");
    }
    EXPECT_NE(primary.port(), secondary.port());
    EXPECT_NE(secondary.port(), tertiary.port());
    EXPECT_NE(primary.port(), tertiary.port());
    EXPECT_EQ(primary.baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(primary.port()));

    QNetworkAccessManager nam;
    // The order 2, 0, 1 differs from the order of starting, so the sequence checks below cannot
    // pass by following that order.
    for (int i : {2, 0, 1}) {
        QNetworkRequest request(servers[i]->url("/health"));
        const Outcome outcome = QCoro::waitFor(send(&nam, request, "GET", {}));
        EXPECT_EQ(outcome.body, "{\"server\":" + QByteArray::number(i) + "}");
    }
    // Sequence numbers have to be comparable between servers. With a separate count per server,
    // each one's single request would carry the same number and these strict comparisons would
    // fail.
    EXPECT_LT(tertiary.lastRequest().sequence, primary.lastRequest().sequence);
    EXPECT_LT(primary.lastRequest().sequence, secondary.lastRequest().sequence);
}

TEST(LoopbackServers, StopReturnsPromptlyWhileADelayedRequestIsPendingAndTheClientSeesTheClose) {
    LoopbackServer server;
    server.start();
    server.respond("GET", "/slow", ScriptedResponse::json(200, "{}").withDelay(10s));
    QNetworkAccessManager nam;
    // A plain unique_ptr will do here: the reply is destroyed at the end of the test body, outside
    // its own signals, and before the access manager declared above it.
    std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(server.url("/slow"))));
    // Stopping before the request has arrived would test an idle server, so this waits until it is
    // on record and its delay is running.
    ASSERT_TRUE(server.waitForRequests(1, 2s));

    QElapsedTimer timer;
    timer.start();
    server.stop();
    // The answer is due after ten seconds, so returning within one shows that stop() does not wait
    // for the delay to run out.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(server.isRunning());

    // Lets the event loop deliver the closed connection to the client, and bounds the wait so that
    // a lost signal fails the test instead of hanging it.
    ASSERT_TRUE(QCoro::waitFor(qCoro(reply.get()).waitForFinished(2s)));
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 0);
    server.stop();  // a second stop is harmless
}

TEST(LoopbackServers, StartingAgainOnTheSamePortKeepsRoutesAndRecords) {
    LoopbackServer server;
    server.start();
    // Kept so that the restart can ask for the same port, which leaves URLs handed out earlier
    // valid.
    const quint16 port = server.port();
    server.respondJson("GET", "/ping", 200, "{}");
    QNetworkAccessManager nam;
    EXPECT_EQ(QCoro::waitFor(send(&nam, QNetworkRequest(server.url("/ping")), "GET", {})).status, 200);

    server.stop();
    // The URL can still be built while the server is stopped; the connection is refused because
    // nothing listens on that port any more.
    const Outcome down = QCoro::waitFor(send(&nam, QNetworkRequest(server.url("/ping")), "GET", {}));
    EXPECT_EQ(down.error, QNetworkReply::ConnectionRefusedError);

    server.start(port);
    EXPECT_EQ(server.port(), port);
    // No route has been registered since the restart, so the 200 shows that the old one is still
    // in place.
    EXPECT_EQ(QCoro::waitFor(send(&nam, QNetworkRequest(server.url("/ping")), "GET", {})).status, 200);
    // Counts the requests before the stop and after the restart; the refused one in between never
    // reached the server.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST(LoopbackServers, WaitForRequestsTimesOutWhenNothingComes) {
    LoopbackServer server;
    server.start();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(server.waitForRequests(1, 20ms));
    // The lower limit shows that the call really waited instead of giving up at once, and the
    // upper one that it ended on its own time-out.
    EXPECT_GE(timer.elapsed(), 20);
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(Loopback, ADelayedRequestDoesNotHoldUpOthers) {
    server.respond("GET", "/slow", ScriptedResponse::json(200, "{}").withDelay(10s));
    server.respondJson("GET", "/fast", 200, R"({"fast":true})");
    // Started directly on the access manager because get() would block until the delayed answer
    // arrived.
    std::unique_ptr<QNetworkReply> slow(nam.get(QNetworkRequest(server.url("/slow"))));
    // Makes sure the slow request is in the server's hands first; otherwise the fast one might
    // simply have overtaken it on the way.
    ASSERT_TRUE(server.waitForRequests(1, 2s));

    const Outcome fast = get("/fast");
    EXPECT_EQ(fast.status, 200);
    // The slow reply must still be open here, which shows that the fast answer came during the
    // delay and not after it.
    EXPECT_FALSE(slow->isFinished());
    EXPECT_EQ(server.requestCount(), 2);
}

}  // namespace
