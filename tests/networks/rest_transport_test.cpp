// The REST transport against a loopback back end: headers, sharing, bodies, the whole-request bound,
// the half-open resend, session renewal, reset, and what never leaves the machine or reaches a log.
#include "network_test_support.h"

#include "networks/failure_recorder.h"
#include "networks/request_log.h"
#include "networks/response_handling.h"
#include "networks/transport_failure.h"
#include "networks/transport_wire.h"

#include <boost/json.hpp>

#include <atomic>
#include <vector>

namespace {

using namespace network_tests;

// Drives the REST transport against a scripted loopback back end and compares what the caller gets
// with what the back end received and how often the transport sent. The fixture starts the back
// end, points the configuration at it and notes the reported send attempts; a test then scripts
// routes, issues requests and reads those counters. Requests that must overlap are started first
// and gathered by this helper or settled into a SharedOutcome, so the test can act while they are
// in flight. Long waits are crossed by advancing the fixture's clock, with pumpUntil letting the
// socket work catch up before the next step.
QCoro::Task<QList<HttpResponse>> awaitAll(std::vector<QCoro::Task<HttpResponse>> tasks) {
    QList<HttpResponse> responses;
    // QCoro tasks start running when they are created, so awaiting them one by one does not put
    // the requests in sequence. The responses keep the order of the vector, and a task that fails
    // rethrows here, which ends the gathering.
    for (auto& task : tasks) {
        responses.append(co_await task);
    }
    co_return responses;
}

// A renewal that waits for the test to open `gate`, then stores the new token.
QCoro::Task<void> gatedRenewal(std::shared_ptr<SharedOutcome<void>> gate, FakeSession* session, int* calls) {
    // Counted before the wait, so a test can see that a renewal has begun while the gate is still
    // shut and the old token is still in place.
    ++*calls;
    co_await SharedOutcome<void>::wait(gate);
    session->tokenValue = QStringLiteral("new");
}

// Never suspends: the new token is stored by the time the call returns, so a test using it cannot
// observe a renewal in progress. gatedRenewal is the one for that.
QCoro::Task<void> immediateRenewal(FakeSession* session, int* calls) {
    ++*calls;
    session->tokenValue = QStringLiteral("new");
    // The co_return is what makes this a coroutine; without one the body would have to build and
    // return a Task itself.
    co_return;
}

// Clears both the flag and the token, like a real sign-out. Either one alone already keeps the
// authorization header out, as the default header test shows.
QCoro::Task<void> countedSignOut(FakeSession* session, int* calls) {
    ++*calls;
    session->loggedIn = false;
    session->tokenValue.clear();
    co_return;
}

// Compares the whole header value, so the status tells which token a request carried. With "Bearer
// new" as the wanted value, a request sent with "Bearer old" gets 401 and its repeat after the
// renewal gets 200.
ScriptedResponse unauthorizedUnless(const RecordedRequest& request, const QByteArray& bearer) {
    if (request.header("authorization") == bearer) {
        return ScriptedResponse::json(200, R"({"data":"ok"})");
    }
    return ScriptedResponse::json(401, R"({"message":"Unauthenticated."})");
}

// Adds a back end, a record of the transport's sends and counters for the session recovery
// callbacks to the common network fixture. The counters are never reset within a test, so later
// expectations are running totals.
class RestTransportTest : public NetworkFixture {
protected:
    void SetUp() override {
        // Started before its base URL is read, since the configuration must point at the running
        // back end.
        backend.start();
        configure(backend.baseUrl());
        // The observer sees the transport's own sends, not repeats that Qt makes below it. The
        // list keeps the details for the assertions, and the counter gives route handlers the same
        // number.
        transport().setAttemptObserver([this](const RestTransport::SendAttempt& attempt) {
            attempts.append(attempt);
            ++sendCount;
        });
    }

    // Installs a recovery whose renewal stores the token "new" at once, and counts sign-outs and dialogs.
    void installRecovery(bool withRenewal = true) {
        SessionRecovery recovery;
        // Without a renewal function a 401 has nothing to renew with, and recovery goes straight
        // to ending the session.
        if (withRenewal) {
            recovery.renewSession = [this] { return immediateRenewal(&session, &renewCalls); };
        }
        recovery.signOutLocally = [this] { return countedSignOut(&session, &signOuts); };
        // The callback is kept instead of called, so the dialog counts as open until a test calls
        // closeDialog.
        recovery.showSessionExpired = [this](std::function<void()> closed) {
            ++dialogs;
            closeDialog = std::move(closed);
        };
        transport().setSessionRecovery(std::move(recovery));
    }

    // A null body is not the same as emptyBody(): a POST with null sends the JSON text "null",
    // while emptyBody() sends no bytes and no content type.
    [[nodiscard]] static RequestOptions method(RequestMethod verb, JsonBody body = nullptr) {
        RequestOptions options;
        options.method = verb;
        options.request = std::move(body);
        return options;
    }

    LoopbackServer backend;
    // Atomic, because route handlers read it to choose their answer and need not run on the thread
    // that sends.
    std::atomic<int> sendCount{0};
    int renewCalls = 0;
    int signOuts = 0;
    int dialogs = 0;
    // Empty until the first dialog is shown, and calling an empty std::function throws, so tests
    // check it first.
    std::function<void()> closeDialog;
};

TEST_F(RestTransportTest, DefaultHeadersCarryTokenLanguageAndNoCaching) {
    // The first half checks the headers as they arrived at the back end; the second half asks for
    // the header map directly, where no request is needed.
    backend.respondJson("GET", "/api/profile", 200, "{}");
    session.signIn(QStringLiteral("t1"));
    session.language = QStringLiteral("ar");
    ASSERT_TRUE(get(QStringLiteral("profile")).ok());
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.header("authorization"), "Bearer t1");
    EXPECT_EQ(sent.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent.header("accept"), "application/json; charset=utf-8");
    EXPECT_EQ(sent.header("language-code"), "ar");
    EXPECT_EQ(sent.header("cache-control"), "no-cache");

    // The token is still set here, so the signed-out flag alone must keep the header away. The
    // next step is the reverse: signed in, but with an empty token, which must not produce a bare
    // "Bearer ".
    session.loggedIn = false;
    EXPECT_FALSE(transport().buildHeaderTokens().contains(QStringLiteral("authorization")));
    session.signIn(QString());
    EXPECT_FALSE(transport().buildHeaderTokens().contains(QStringLiteral("authorization")));
    // The language passed in wins over the session's own, which was set to "ar" above.
    EXPECT_EQ(
        transport().buildHeaderTokensForLanguage(QStringLiteral("en")).value(QStringLiteral("language-code")),
        QStringLiteral("en"));
    // The scheme stays and the credential goes: "Bearer t1" becomes "Bearer ***", so a log still
    // shows that a token was sent.
    EXPECT_EQ(network_utils::redactedHeadersForLog(
                  {{QStringLiteral("authorization"), QStringLiteral("Bearer t1")}}),
              QStringLiteral(R"({"authorization":"Bearer ***"})"));
}

TEST_F(RestTransportTest, SharingKeyListsTheSortedHeaders) {
    // The key decides which GETs may join one another: the endpoint with its query, the recovery
    // flag, then name:value pairs, all separated by "|". The flag is part of it because a caller
    // who wants the plain 401 must not join a request that would renew the session.
    EXPECT_EQ(RestTransport::sharingKey(QStringLiteral("category-list?per_page=all"), true,
                                        transport().buildHeaderTokens()),
              QStringLiteral(
                  "category-list?per_page=all|recoverAuth:true|accept:application/json; charset=utf-8|"
                  "cache-control:no-cache|content-type:application/json; charset=utf-8|language-code:en"));
    // A token comes right after the recovery flag and ahead of accept. As its value is part of the
    // key, GETs made under different tokens cannot share an answer.
    session.signIn(QStringLiteral("abc"));
    EXPECT_TRUE(RestTransport::sharingKey(QStringLiteral("x"), false, transport().buildHeaderTokens())
                    .startsWith(QStringLiteral("x|recoverAuth:false|authorization:Bearer abc|accept:")));
}

TEST_F(RestTransportTest, IdenticalGetsInFlightShareOneExchange) {
    // The delay keeps the first exchange open while the second GET asks for the same thing; with
    // an instant answer there might be nothing left to join.
    backend.respond("GET", "/api/list", ScriptedResponse::json(200, R"({"data":[]})").withDelay(100ms));
    std::vector<QCoro::Task<HttpResponse>> tasks;
    tasks.push_back(transport().buildHttpResponse(QStringLiteral("list")));
    tasks.push_back(transport().buildHttpResponse(QStringLiteral("list")));
    // One entry for two calls, before the event loop has run. The entry has to be registered
    // during the call itself, or the second call would not find it and would send its own request.
    EXPECT_EQ(transport().sharedGetsInFlight(), 1);
    const auto both = run(awaitAll(std::move(tasks)));
    ASSERT_TRUE(both.ok());
    EXPECT_EQ(both.value->at(0).body, both.value->at(1).body);
    EXPECT_EQ(backend.requestCount(), 1);
    // The entry goes when the exchange ends. This is sharing in flight and no cache, so the GET
    // below reaches the back end again and makes the total 2.
    EXPECT_EQ(transport().sharedGetsInFlight(), 0);

    ASSERT_TRUE(get(QStringLiteral("list")).ok());
    EXPECT_EQ(backend.requestCount(), 2);
}

TEST_F(RestTransportTest, OnlyIdenticalBodylessGetsShare) {
    // The 50 ms delay holds the earlier requests open while the later ones are made. Without it a
    // count of six would not show that sharing was refused.
    backend.onPrefix("*", "/api/", [](const RecordedRequest&) {
        return ScriptedResponse::json(200, "{}").withDelay(50ms);
    });
    RequestOptions explicitHeaders;
    // Other headers give another sharing key, so this GET stands apart from the plain one although
    // the endpoint is the same.
    explicitHeaders.header = HeaderMap{{QStringLiteral("Accept"), QStringLiteral("application/json")}};
    std::vector<QCoro::Task<HttpResponse>> tasks;
    tasks.push_back(transport().buildHttpResponse(QStringLiteral("list")));
    tasks.push_back(transport().buildHttpResponse(QStringLiteral("list"), explicitHeaders));
    // An empty object still counts as a body argument. That is enough to keep this GET out of
    // sharing, even though a GET puts no body on the wire.
    tasks.push_back(transport().buildHttpResponse(
        QStringLiteral("list"), method(RequestMethod::Get, network_utils::jsonBody(boost::json::object{}))));
    // Two equal POSTs must both arrive: they are writes, and merging them would lose one.
    tasks.push_back(transport().buildHttpResponse(QStringLiteral("list"), method(RequestMethod::Post)));
    tasks.push_back(transport().buildHttpResponse(QStringLiteral("list"), method(RequestMethod::Post)));
    // The language is read when a request is made, so the change touches the last GET alone. Its
    // key holds language-code:ar where the first one's holds language-code:en, and they do not
    // join.
    session.language = QStringLiteral("ar");
    tasks.push_back(transport().buildHttpResponse(QStringLiteral("list")));
    ASSERT_TRUE(run(awaitAll(std::move(tasks))).ok());
    EXPECT_EQ(backend.requestCount(), 6);
    // The explicit map went out alone, its name in lower case.
    const auto sent = backend.requestsTo("GET", u"/api/list");
    // Searches the recorded GETs instead of taking one by position, since overlapping requests may
    // arrive in a different order from the calls.
    const bool explicitSeen = std::any_of(sent.begin(), sent.end(), [](const RecordedRequest& request) {
        return request.header("accept") == "application/json" && !request.hasHeader("language-code");
    });
    EXPECT_TRUE(explicitSeen);
}

TEST_F(RestTransportTest, BodiesGoOutAsTheBackEndExpects) {
    backend.onPrefix("*", "/api/", [](const RecordedRequest&) { return ScriptedResponse::json(200, "{}"); });
    // No body was given, yet this POST is not empty: the null value is serialised as the four
    // characters "null" with the JSON content type.
    ASSERT_TRUE(get(QStringLiteral("deal-save"), method(RequestMethod::Post)).ok());
    EXPECT_EQ(backend.lastRequest().body, "null");
    EXPECT_EQ(backend.lastRequest().header("content-type"), "application/json; charset=utf-8");
    // Marked bodiless, a POST or PUT carries nothing: no text, no content type.
    for (const RequestMethod bodiless : {RequestMethod::Post, RequestMethod::Put}) {
        ASSERT_TRUE(get(QStringLiteral("reject"), method(bodiless, network_utils::emptyBody())).ok());
        EXPECT_TRUE(backend.lastRequest().body.isEmpty());
        // An explicit zero length tells the server that no body follows, so it does not wait for
        // one.
        EXPECT_EQ(backend.lastRequest().header("content-length"), "0");
        EXPECT_FALSE(backend.lastRequest().hasHeader("content-type"));
    }

    boost::json::object deal;
    // A double has to go out as 250000.0, neither cut to an integer nor written with an exponent,
    // and the keys keep the order in which they were inserted.
    deal["price"] = 250000.0;
    deal["title"] = "Villa";
    ASSERT_TRUE(
        get(QStringLiteral("deal-save"), method(RequestMethod::Put, network_utils::jsonBody(deal))).ok());
    EXPECT_EQ(backend.lastRequest().method, "PUT");
    EXPECT_EQ(backend.lastRequest().body, R"({"price":250000.0,"title":"Villa"})");

    // A body handed to a DELETE is dropped before sending and the call still succeeds. The same
    // holds for the GET below.
    ASSERT_TRUE(
        get(QStringLiteral("deal/7"), method(RequestMethod::Delete, network_utils::jsonBody(deal))).ok());
    EXPECT_EQ(backend.lastRequest().method, "DELETE");
    EXPECT_TRUE(backend.lastRequest().body.isEmpty());

    ASSERT_TRUE(get(QStringLiteral("list"), method(RequestMethod::Get, network_utils::jsonBody(deal))).ok());
    EXPECT_TRUE(backend.lastRequest().body.isEmpty());
}

TEST_F(RestTransportTest, TheWholeRequestIsBoundedByThirtySeconds) {
    // The answer is delayed to twice the bound, so the timeout is what ends the request.
    backend.respond("GET", "/api/slow", ScriptedResponse::json(200, "{}").withDelay(60s));
    // Settling into a shared outcome starts the request without blocking on it, which leaves the
    // test free to move the clock and look at the state in between.
    auto outcome = std::make_shared<SharedOutcome<HttpResponse>>();
    SharedOutcome<HttpResponse>::settleFrom(outcome, transport().buildHttpResponse(QStringLiteral("slow")));
    // The clock moves only once the request has reached the back end, so the time runs out while
    // waiting for the answer and not before the request was made.
    ASSERT_TRUE(backend.waitForRequests(1));

    // One millisecond short of the bound: 29,999 ms leaves the request open, and the extra 1 ms
    // below brings it to exactly 30,000 ms and ends it.
    clock.advance(29'999ms);
    // Gives a timer that fired too early the chance to settle the outcome. Without this turn of
    // the event loop the next check could pass merely because nothing had been processed.
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    clock.advance(1ms);
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    const auto result = drive(SharedOutcome<HttpResponse>::wait(outcome), clock);
    EXPECT_EQ(result.networkError().code(), QStringLiteral("request_timeout"));
    // There is no status, because no answer arrived.
    EXPECT_EQ(result.networkError().statusCode(), std::nullopt);
}

TEST_F(RestTransportTest, AGetWhoseConnectionClosedBeforeTheHeaderIsSentOnceMore) {
    // Qt's own HTTP layer silently re-sends such a GET once on a fresh connection before it reports the
    // failure, so the back end may see more requests than the transport sent. The route drops every
    // request until the transport itself has sent twice; the transport's own sends are what is counted.
    backend.on("*", "/api/feed", [this](const RecordedRequest&) {
        // The count is 1 during the transport's first send and through a silent repeat of it by
        // Qt, so those are dropped. It becomes 2 with the transport's own resend, which is
        // answered.
        return sendCount.load() < 2 ? ScriptedResponse::dropConnection() : ScriptedResponse::json(200, "{}");
    });
    const auto outcome = get(QStringLiteral("feed"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->statusCode, 200);
    // An ASSERT, since the next two lines index the list and must not run when an attempt is
    // missing.
    ASSERT_EQ(attempts.size(), 2);
    EXPECT_FALSE(attempts.at(0).isResend);
    EXPECT_TRUE(attempts.at(1).isResend);
}

TEST_F(RestTransportTest, OnlyABodylessGetIsResentAfterAnEarlyClose) {
    // Dropped for every method, so the steps below differ in what is sent and not in how the back
    // end behaves. The attempts add up over the test: 1, 2, 3 and 4 for the requests that are not
    // repeated, then 6 because the plain GET is sent twice.
    backend.respond("*", "/api/feed", ScriptedResponse::dropConnection());
    // Here the status line and headers do arrive and the connection closes before the body is
    // complete.
    backend.respond("GET", "/api/cut", ScriptedResponse::closeAfterHeaders(200, R"({"data":[1,2,3]})"));

    const auto post = get(QStringLiteral("feed"), method(RequestMethod::Post));
    EXPECT_EQ(post.networkError().code(), QStringLiteral("connection_interrupted"));
    EXPECT_EQ(attempts.size(), 1);
    // Qt's own silent resend is kept from repeating the write too: the back end saw it once.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/feed").size(), 1);
    // Nor one with a body the back end took: it may have acted on it.
    const JsonBody written = network_utils::jsonBody(boost::json::object{{"a", 1}});
    const auto posted = get(QStringLiteral("feed"), method(RequestMethod::Post, written));
    EXPECT_EQ(posted.networkError().code(), QStringLiteral("connection_interrupted"));
    EXPECT_EQ(attempts.size(), 2);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/feed").size(), 2);

    // It is the body argument that rules out the resend, although this GET carries nothing on the
    // wire.
    const auto withBody = get(QStringLiteral("feed"),
                              method(RequestMethod::Get, network_utils::jsonBody(boost::json::object{})));
    EXPECT_EQ(withBody.networkError().code(), QStringLiteral("connection_interrupted"));
    EXPECT_EQ(attempts.size(), 3);

    // The header did arrive here: the answer was cut, not the connection stale.
    const auto cut = get(QStringLiteral("cut"));
    // The caller sees the same code as after an early close; the difference lies in the attempts,
    // which rise by one instead of two.
    EXPECT_EQ(cut.networkError().code(), QStringLiteral("connection_interrupted"));
    EXPECT_EQ(attempts.size(), 4);

    // A second early close on the resend is final.
    const auto twice = get(QStringLiteral("feed"));
    // The resend happens once at most: two more sends and then the failure is reported, so a back
    // end that keeps closing connections cannot cause a loop.
    EXPECT_EQ(twice.networkError().code(), QStringLiteral("connection_interrupted"));
    EXPECT_EQ(attempts.size(), 6);
}

// Qt closes a new connection under the next request when the first request on it timed out and was
// aborted as its answer came. That POST's body was never taken, so Qt sends it again on a fresh
// connection, and the back end gets it once. Each round is a new client, whose first connection it is.
TEST_F(RestTransportTest, APostWhoseConnectionClosedBeforeItsBodyWasSentGoesThrough) {
    backend.respondJson("POST", "/api/first", 200, "{}");
    backend.respondJson("POST", "/api/next", 200, R"({"ok":true})");
    const RequestOptions options =
        method(RequestMethod::Post, network_utils::jsonBody(boost::json::object{{"a", 1}}));
    // Whether the abort and the answer meet in the way described depends on timing, so the case is
    // repeated to make it likely to occur.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // The options and the back end are shared between the rounds, but the client is not: an
        // older one could already hold further connections, and the next request might then not
        // use the one that was aborted.
        RestTransport client(routing());
        auto first = std::make_shared<SharedOutcome<HttpResponse>>();
        SharedOutcome<HttpResponse>::settleFrom(first,
                                                client.buildHttpResponse(QStringLiteral("first"), options));
        // The back end's record grows over the rounds. In round 0 one request per route is
        // expected, in round 11 twelve, so a single repeated write would show up as a count that
        // is one too high.
        const auto sent = static_cast<qsizetype>(round + 1);
        ASSERT_TRUE(pumpUntil([&] { return backend.requestsTo("POST", u"/api/first").size() == sent; }));
        // Runs out the whole bound at once, which aborts the first request after the back end has
        // already received it.
        clock.advance(RestTransport::kRequestTimeout);
        ASSERT_TRUE(pumpUntil([&] { return first->isSettled(); }));

        const auto next = run(client.buildHttpResponse(QStringLiteral("next"), options));
        // The streamed text is evaluated only when the assertion fails, so asking for the error is
        // no problem on success.
        ASSERT_TRUE(next.ok()) << next.networkError().code().toStdString();
        EXPECT_EQ(next.value->body, R"({"ok":true})");
        // Equality matters here: a smaller count would be a lost write, a larger one a write the
        // back end got twice.
        EXPECT_EQ(backend.requestsTo("POST", u"/api/next").size(), sent);
    }
}

// What Qt's HTTP layer may rewind to send a write again: only a body none of which was taken.
TEST(OneShotBodyTest, RewindsOnlyWhileNoneOfItWasTaken) {
    // Seven bytes. Nothing has been read yet, so the first rewind is allowed; it leaves the body
    // at its start.
    transport_wire::OneShotBody body(QByteArrayLiteral(R"({"a":1})"));
    EXPECT_TRUE(body.reset());
    char start[2];
    ASSERT_EQ(body.read(start, 2), 2);
    // Two bytes, the brace and the quote, are gone. From now on a rewind must fail, since the
    // bytes taken may have reached the back end and a repeat could perform the write twice.
    EXPECT_FALSE(body.reset());
    EXPECT_EQ(body.readAll(), QByteArrayLiteral(R"(a":1})")) << "a refused rewind leaves it where it was";
}

// Three GETs are refused with the old token, share one renewal and are each sent again with the
// new one.
TEST_F(RestTransportTest, ConcurrentUnauthorizedGetsShareOneRenewal) {
    session.signIn(QStringLiteral("old"));
    backend.onPrefix("GET", "/api/r/", [](const RecordedRequest& request) {
        return unauthorizedUnless(request, "Bearer new");
    });
    auto gate = std::make_shared<SharedOutcome<void>>();
    SessionRecovery recovery;
    // The gate is captured by value, so the renewal keeps it alive for as long as it waits on it.
    recovery.renewSession = [this, gate] { return gatedRenewal(gate, &session, &renewCalls); };
    transport().setSessionRecovery(recovery);
    // Counts the routing service's notifications, which lets the test know when the three 401
    // answers have been dealt with. The back end's own count would only say that it had received
    // the requests.
    int routed = 0;
    const auto subscription = routing().addListener([&routed] { ++routed; });

    std::vector<QCoro::Task<HttpResponse>> tasks;
    // Three different paths, so that GET sharing cannot merge them and the renewal is the one
    // thing they have in common.
    for (const char* name : {"r/a", "r/b", "r/c"}) {
        tasks.push_back(transport().buildHttpResponse(QString::fromLatin1(name)));
    }
    auto all = std::make_shared<SharedOutcome<QList<HttpResponse>>>();
    SharedOutcome<QList<HttpResponse>>::settleFrom(all, awaitAll(std::move(tasks)));
    // Each 401 has come back once the routing service has recorded three answers.
    ASSERT_TRUE(pumpUntil([&] { return routed == 3; }));
    // All three answers are in and the gate is still shut, so one call means that the other two
    // joined the running renewal instead of starting their own.
    EXPECT_EQ(renewCalls, 1);
    EXPECT_TRUE(transport().renewalInFlight());

    // Opens the gate. The renewal stores the new token first, and the three waiting GETs then go
    // out again with it.
    gate->resolve({});
    const auto responses = drive(SharedOutcome<QList<HttpResponse>>::wait(all), clock);
    ASSERT_TRUE(responses.ok());
    for (const HttpResponse& response : *responses.value) {
        EXPECT_EQ(response.statusCode, 200);
    }
    EXPECT_EQ(renewCalls, 1);
    // Three refused requests and three repeats. The renewal itself never contacts this back end.
    EXPECT_EQ(backend.requestCount(), 6);
    EXPECT_FALSE(transport().renewalInFlight());
}

TEST_F(RestTransportTest, AWriteAfterARenewalAsksTheUserToSubmitAgain) {
    session.signIn(QStringLiteral("old"));
    installRecovery();
    // This code counts as a session problem and so starts a renewal, unlike "invalid_credentials"
    // in the test below.
    backend.respondJson("POST", "/api/deal-save", 401, R"({"code":"token_expired"})");
    const auto outcome = get(QStringLiteral("deal-save"), method(RequestMethod::Post));
    const ZeltoNetworkException error = outcome.networkError();
    EXPECT_EQ(error.code(), QStringLiteral("session_refreshed_resubmit"));
    EXPECT_EQ(error.message(),
              QStringLiteral("Your session was refreshed. Review your details and submit again."));
    // The error is the transport's own message to the user and not the 401 passed on, so it
    // carries neither a status nor a request id.
    EXPECT_EQ(error.statusCode(), std::nullopt);
    EXPECT_EQ(error.requestId(), std::nullopt);
    EXPECT_EQ(renewCalls, 1);
    // The renewal did take place, so a second submission by the user goes out with the new token.
    // The write itself was not repeated: the back end saw one request.
    EXPECT_EQ(session.tokenValue, QStringLiteral("new"));
    EXPECT_EQ(backend.requestCount(), 1);
}

TEST_F(RestTransportTest, UnauthorizedAnswersWithoutRenewal) {
    // Recovery is fully installed, so what keeps it from running is the property named in each
    // case and not a missing callback.
    installRecovery();
    backend.respondJson("GET", "/api/otp", 401, R"({"code":"invalid_credentials","message":"Wrong code"})");
    backend.respondJson("*", "/api/login", 401, "{}");
    backend.respondJson("GET", "/api/plain", 401, "{}");
    struct Case {
        const char* what;
        QString endpoint;
        RequestOptions options;
        bool signedIn;
    };
    RequestOptions noRecovery;
    // For callers that want to handle the 401 themselves. The flag is also part of the sharing
    // key.
    noRecovery.recoverSessionOnUnauthorized = false;
    const QList<Case> cases = {
        {"a code that is not a session code", QStringLiteral("otp"), {}, true},
        {"the sign-in endpoint", QStringLiteral("login"), method(RequestMethod::Post), true},
        {"an absolute URL", backend.baseUrl() + "/api/plain", {}, true},
        {"recovery switched off", QStringLiteral("plain"), noRecovery, true},
        {"a signed-out user", QStringLiteral("plain"), {}, false},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the last one needs a signed-out user while the others
        // need a token that could be renewed.
        session.loggedIn = c.signedIn;
        session.tokenValue = c.signedIn ? QStringLiteral("old") : QString();
        const auto outcome = get(c.endpoint, c.options);
        // An outcome is ok when an HTTP answer came back, whatever its status. The 401 is
        // therefore a value here and not a failure.
        ASSERT_TRUE(outcome.ok()) << c.what;
        EXPECT_EQ(outcome.value->statusCode, 401) << c.what;
    }
    EXPECT_EQ(renewCalls, 0);
    EXPECT_EQ(signOuts, 0);
}

TEST_F(RestTransportTest, ARenewalWithoutCredentialsEndsTheSession) {
    session.signIn(QStringLiteral("old"));
    // Recovery without a renewal function: the first 401 ends the session, and the caller gets a
    // SessionEndedError in place of a response.
    installRecovery(false);
    backend.respondJson("GET", "/api/me", 401, "{}");
    const auto outcome = get(QStringLiteral("me"));
    ASSERT_FALSE(outcome.ok());
    try {
        // An exception_ptr does not reveal its type, so it is thrown again to tell the expected
        // error from others.
        std::rethrow_exception(outcome.failure);
    } catch (const SessionEndedError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Please Login Again"));
    } catch (const std::exception& error) {
        FAIL() << "unexpected failure " << error.what();
    }
    // Signing out, clearing the busy state and showing the dialog each happen once for the one
    // refused request.
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(session.busyCleared, 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(transport().sessionExpiredDialogShown());
}

TEST_F(RestTransportTest, ASecondUnauthorizedAfterRenewalEndsTheSessionAndReturnsThe401) {
    session.signIn(QStringLiteral("old"));
    installRecovery();
    // The route refuses both tokens. The first request carries the old one, the renewal succeeds,
    // and the repeat with "Bearer new" is refused as well, so there is no point in a second
    // renewal.
    backend.respondJson("GET", "/api/me", 401, "{}");
    const auto outcome = get(QStringLiteral("me"));
    ASSERT_TRUE(outcome.ok());
    // Unlike the case without a renewal, the caller gets the 401 itself as a value, although the
    // session has ended.
    EXPECT_EQ(outcome.value->statusCode, 401);
    EXPECT_EQ(backend.requestCount(), 2);
    EXPECT_EQ(backend.lastRequest().header("authorization"), "Bearer new");
    EXPECT_EQ(renewCalls, 1);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(dialogs, 1);
    // The returned 401 still becomes an error once the usual response handling sees it, so callers
    // that go through that need no special case.
    try {
        (void)network_utils::handleResponse(*outcome.value);
        FAIL() << "a 401 was accepted";
    } catch (const ZeltoNetworkException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("session_expired"));
    }
}

TEST_F(RestTransportTest, OnlyOneSessionExpiredDialogAtATime) {
    installRecovery(false);
    backend.respondJson("GET", "/api/me", 401, "{}");
    for (int round = 0; round < 2; ++round) {
        // Each round signs in anew, because the round before signed the user out and a signed-out
        // user's 401 does not start recovery.
        session.signIn(QStringLiteral("old"));
        (void)get(QStringLiteral("me"));
    }
    // The session ended twice, but the first dialog was never closed, so the second end shows
    // nothing further.
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(closeDialog);
    // Closing is what clears the flag. The session that ends after this may show a dialog again,
    // which makes the total 2.
    closeDialog();
    EXPECT_FALSE(transport().sessionExpiredDialogShown());
    session.signIn(QStringLiteral("old"));
    (void)get(QStringLiteral("me"));
    EXPECT_EQ(dialogs, 2);
}

TEST_F(RestTransportTest, ResetForgetsSharedGetsAndEndsWhatIsInFlight) {
    backend.respond("GET", "/api/slow", ScriptedResponse::json(200, "{}").withDelay(60s));
    auto first = std::make_shared<SharedOutcome<HttpResponse>>();
    SharedOutcome<HttpResponse>::settleFrom(first, transport().buildHttpResponse(QStringLiteral("slow")));
    ASSERT_TRUE(backend.waitForRequests(1));

    // Called through the free function used when the application comes back to the foreground; it
    // has to reach the same transport that the fixture hands out.
    network_utils::resetNetworkTransportAfterBackground();
    ASSERT_TRUE(pumpUntil([&] { return first->isSettled(); }));
    EXPECT_EQ(drive(SharedOutcome<HttpResponse>::wait(first), clock).networkError().code(),
              QStringLiteral("connection_interrupted"));

    auto second = std::make_shared<SharedOutcome<HttpResponse>>();
    SharedOutcome<HttpResponse>::settleFrom(second, transport().buildHttpResponse(QStringLiteral("slow")));
    // A total of two shows that the new GET went out by itself. Had the reset kept the old entry,
    // this identical GET would have joined it and nothing more would have arrived.
    ASSERT_TRUE(backend.waitForRequests(2));
    EXPECT_EQ(transport().sharedGetsInFlight(), 1);
    // Ends the second request by its timeout. The check after it shows that a failed exchange
    // removes its shared entry just as a successful one does.
    clock.advance(RestTransport::kRequestTimeout);
    ASSERT_TRUE(pumpUntil([&] { return second->isSettled(); }));
    EXPECT_EQ(transport().sharedGetsInFlight(), 0);
}

TEST_F(RestTransportTest, ALateCompletionLeavesTheNewerSharedEntryInPlace) {
    // The transport's first send is dropped, so that request sits in its 200 ms wait across the reset;
    // the second (the newer identical GET) hangs; the third (the old request's resend) answers.
    std::atomic<bool> newerHeld{false};
    backend.on("GET", "/api/feed", [this, &newerHeld](const RecordedRequest&) {
        // The count is still 1 while the first send, or Qt's silent repeat of it, is being served,
        // so those are dropped whatever their number.
        if (sendCount.load() == 1) {
            return ScriptedResponse::dropConnection();
        }
        // exchange returns the value from before, so the first request to get here sees false and
        // is held, and the one after it sees true and is answered at once.
        if (!newerHeld.exchange(true)) {
            return ScriptedResponse::json(200, R"({"from":"newer"})").withDelay(60s);
        }
        return ScriptedResponse::json(200, R"({"from":"old"})");
    });
    auto old = std::make_shared<SharedOutcome<HttpResponse>>();
    SharedOutcome<HttpResponse>::settleFrom(old, transport().buildHttpResponse(QStringLiteral("feed")));
    // The next timer due is the resend delay itself, which shows that the drop has been noticed
    // and the wait has begun. Resetting earlier would hit the request while it was still on the
    // wire, which is another case.
    ASSERT_TRUE(pumpUntil([&] { return clock.nextDueIn() == RestTransport::kHalfOpenResendDelay; }));

    transport().resetAfterBackground();
    auto newer = std::make_shared<SharedOutcome<HttpResponse>>();
    SharedOutcome<HttpResponse>::settleFrom(newer, transport().buildHttpResponse(QStringLiteral("feed")));
    // The newer GET was sent during the call and did not join the old request, since the reset had
    // removed that entry.
    EXPECT_EQ(sendCount.load(), 2);
    ASSERT_TRUE(pumpUntil([&] { return newerHeld.load(); }));
    // Moves just far enough to release the old request's resend. The newer one has its full 30
    // seconds and stays open.
    clock.advance(RestTransport::kHalfOpenResendDelay);
    ASSERT_TRUE(pumpUntil([&] { return old->isSettled(); }));
    const auto oldResult = drive(SharedOutcome<HttpResponse>::wait(old), clock);
    ASSERT_TRUE(oldResult.ok());
    EXPECT_EQ(oldResult.value->body, R"({"from":"old"})");

    // The old request's completion left the newer entry alone: a third identical GET joins it.
    EXPECT_EQ(transport().sharedGetsInFlight(), 1);
    auto third = std::make_shared<SharedOutcome<HttpResponse>>();
    SharedOutcome<HttpResponse>::settleFrom(third, transport().buildHttpResponse(QStringLiteral("feed")));
    // Three sends so far: the dropped one, the newer GET and the old request's resend. The third
    // GET adds none, because it joined the newer one. Had the old completion removed the entry by
    // its key, there would be a fourth.
    EXPECT_EQ(sendCount.load(), 3);
    // The newer request runs into its timeout, and the GET that joined it settles with it.
    clock.advance(RestTransport::kRequestTimeout);
    ASSERT_TRUE(pumpUntil([&] { return newer->isSettled() && third->isSettled(); }));
    EXPECT_EQ(transport().sharedGetsInFlight(), 0);
}

TEST_F(RestTransportTest, TransportFailuresAreMappedAndRecorded) {
    QStringList recorded;
    // The recorder gets the original exception, not the error the caller sees, so the test can
    // tell by its type that the failure came from the transport.
    network_failures::setRecorder([&recorded](const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const TransportFailure& error) {
            recorded.append(QStringLiteral("transport"));
        } catch (...) {
            recorded.append(QStringLiteral("other"));
        }
    });
    // The address is taken while the back end runs and used after it has stopped, so nothing
    // listens there and the connection is refused.
    const QString refusedBase = backend.baseUrl();
    backend.stop();
    EXPECT_EQ(get(refusedBase + "/api/x").networkError().code(), QStringLiteral("offline"));

    // Custom mode without an address: the URL names no host.
    environment.loadFromString("ZELTO_DEFAULT_DOMAIN_MODE=custom\n");
    (void)run(routing().initialize(false));
    // Without a host nothing can be connected to, which is reported under another code than a
    // refused connection. It is recorded as a transport failure all the same.
    EXPECT_EQ(get(QStringLiteral("x")).networkError().code(), QStringLiteral("network_unavailable"));
    // The recorder writes into a local list by reference, so it has to be removed before the test
    // returns. The checks above are EXPECTs and do not leave early.
    network_failures::setRecorder({});
    EXPECT_EQ(recorded, (QStringList{QStringLiteral("transport"), QStringLiteral("transport")}));
}

TEST_F(RestTransportTest, APlaceholderAddressFailsAtOnceWithoutBeingSent) {
    // Names under "invalid" never resolve: refused before any lookup, as an unavailable network.
    for (const char* address : {"https://zelto-backend.invalid/api/configurations", "http://api.zelto.INVALID./x",
                                "https://invalid/api/x"}) {
        // The three addresses cover a host below the reserved name, the same in capitals with a
        // trailing dot, and the reserved name standing alone.
        SCOPED_TRACE(address);
        EXPECT_EQ(get(QString::fromLatin1(address)).networkError().code(), QStringLiteral("network_unavailable"));
    }
    // The refusal comes before the send, so the observer saw nothing.
    EXPECT_TRUE(attempts.isEmpty());
    // Only the host counts: a path with the word in it is sent.
    backend.respondJson("GET", "/api/invalid-items", 200, "{}");
    EXPECT_TRUE(get(QStringLiteral("invalid-items")).ok());
}

TEST_F(RestTransportTest, ABearerTokenAndAPasswordNeverTravelUnencryptedToAnotherMachine) {
    session.signIn(QStringLiteral("secret-token"));
    boost::json::object credentials;
    credentials["email"] = "agent@zelto.test";
    credentials["password"] = "hunter2";
    // A password in the body cannot be left out without changing the request, so the whole request
    // is refused before it is sent. The host lies in a range reserved for documentation.
    const auto refused = get(QStringLiteral("http://192.0.2.10/api/login"),
                             method(RequestMethod::Post, network_utils::jsonBody(credentials)));
    EXPECT_EQ(refused.networkError().code(), QStringLiteral("secure_connection_failed"));
    EXPECT_TRUE(attempts.isEmpty());

    auto outcome = std::make_shared<SharedOutcome<HttpResponse>>();
    SharedOutcome<HttpResponse>::settleFrom(
        outcome, transport().buildHttpResponse(QStringLiteral("http://192.0.2.10/api/me")));
    // Without a password in it, the request does go out, but the token is left off while the other
    // headers stay. The attempt is seen as soon as the call returns.
    ASSERT_EQ(attempts.size(), 1);
    EXPECT_FALSE(attempts.at(0).headers.contains(QStringLiteral("authorization")));
    EXPECT_EQ(attempts.at(0).headers.value(QStringLiteral("language-code")), QStringLiteral("en"));
    // Lets the request end by its bound, so the test does not depend on how the network treats the
    // unreachable address.
    clock.advance(RestTransport::kRequestTimeout);
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));

    // To this computer plain http is fine.
    backend.respondJson("GET", "/api/me", 200, "{}");
    ASSERT_TRUE(get(QStringLiteral("me")).ok());
    // The same session and the same scheme, but a loopback host: the token is sent.
    EXPECT_EQ(backend.lastRequest().header("authorization"), "Bearer secret-token");
}

TEST_F(RestTransportTest, RequestLogsHoldNoSecrets) {
    // Decided at compile time, since builds without the log have no lines to examine.
    if constexpr (!request_log::kCompiledIn) {
        GTEST_SKIP() << "release builds write no request log";
    }
    QStringList lines;
    // The sink collects the lines in a local list and is taken away again once both requests are
    // done.
    request_log::setSink([&lines](const QString& line) { lines.append(line); });
    session.signIn(QStringLiteral("secret-token"));
    backend.respondJson("POST", "/api/login", 200, R"({"data":{"api_token":"fresh-token","name":"Sara"}})");
    backend.respondJson("POST", "/api/booking-kyc/12/invitations", 200, R"({"data":{"passport":"P123"}})");
    boost::json::object body;
    body["email"] = "agent@zelto.test";
    body["password"] = "hunter2";
    // Puts a token one level down, which a masking step that looked only at the top-level keys
    // would miss.
    body["nested"] = boost::json::object{{"fcm_token", "device-token"}};
    ASSERT_TRUE(
        get(QStringLiteral("login"), method(RequestMethod::Post, network_utils::jsonBody(body))).ok());
    boost::json::object client;
    client["passport"] = "P123";
    ASSERT_TRUE(get(QStringLiteral("booking-kyc/12/invitations"),
                    method(RequestMethod::Post, network_utils::jsonBody(client)))
                    .ok());
    request_log::setSink({});

    const QString all = lines.join(u'\n');
    // Two lines for each of the two exchanges. The count also guards the loop below, which would
    // pass on an empty log.
    ASSERT_EQ(lines.size(), 4);
    // The five values cover the request header, a top-level field, a nested field, a field in an
    // answer and the passport number, which appears in both directions.
    for (const char* secret : {"secret-token", "hunter2", "device-token", "fresh-token", "P123"}) {
        EXPECT_FALSE(all.contains(QString::fromLatin1(secret))) << secret;
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Bearer ***")));
    EXPECT_TRUE(all.contains(QStringLiteral("a***@zelto.test"))) << "e-mail addresses are masked";
    // Ordinary values stay readable. Together with the two masked forms above this shows that the
    // bodies were logged and not simply left out.
    EXPECT_TRUE(all.contains(QStringLiteral("Sara")));
}

}  // namespace
