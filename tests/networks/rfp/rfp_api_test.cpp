// The RFP service's client on a loopback back end: the failure code of every answer, the 2 MiB cap,
// redirects not followed, the headers and encoded ids it sends, the e-mail sign-in with its token and
// lifetime checks, the session's storage per app account, expiry found before sending, and the account
// check around every wait.
#include "networks/network_task_driver.h"

#include "networks/rfp/rfp_api.h"
#include "support/loopback/loopback_server.h"
#include "support/rfp_memory_store.h"
#include "utils/json_read.h"

#include <QTimer>

#include <boost/json.hpp>

using namespace network_tests;

namespace {

// Exercises ZeltoRfpApi against a scripted loopback back end, with a manual clock and a session
// store held in memory. The fixture builds the client for account "17" and gives it a callback
// that reads `current`, so a test can change the account while a call is running. signIn() puts an
// encoded session into the store and has restore() load it, which must happen before calls that
// need a session. The tests then script an answer, run a call and look at the failure's code and
// status, the session in client and store, and the requests the back end recorded.
const QString kToken = QString(40, u'a') + QString(24, u'F');
// The store key ends in the account id the fixture's client is made for. The tests read and write
// the store under it directly, so it must match the key the client builds.
const QString kKey = QStringLiteral("zelto_rfp_session_v1_17");

// Takes the RfpFailure out of an outcome. A success or an exception of another type is reported as
// a test failure, and the returned code "?" matches no expected code, so the caller's comparison
// fails as well instead of crashing.
template <class T>
RfpFailure rfpError(const Outcome<T>& outcome) {
    try {
        if (outcome.failure) {
            std::rethrow_exception(outcome.failure);
        }
    } catch (const RfpFailure& error) {
        return error;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "expected RfpFailure, got " << error.what();
    }
    // An exception of another type has already been reported above, so this adds a message for the
    // success case alone.
    if (!outcome.failure) {
        ADD_FAILURE() << "expected a failure, the task succeeded";
    }
    return RfpFailure(QStringLiteral("?"));
}

class RfpApiTest : public ::testing::Test {
protected:
    RfpApiTest() : m_clockOverride(clock) {
        // A fixed time makes expiry times computable; the client sees it through the clock
        // override.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
        backend.start();
        // The callback returns `current` at the moment it is asked, not the value from
        // construction. The back end has to be running already, because its base URL is passed in.
        api = std::make_unique<ZeltoRfpApi>(QStringLiteral("17"), [this] { return current; }, store, backend.baseUrl());
    }
    ~RfpApiTest() override {
        // The client is closed while the back end is still there, so no call is left waiting on a
        // server that has gone.
        api->close();
        backend.stop();
    }

    template <class T>
    Outcome<T> run(QCoro::Task<T> task) {
        return drive(std::move(task), clock);
    }

    // A stored session valid for `seconds`, restored into the client.
    void signIn(qint64 seconds = 3600) {
        // The session takes the way of an application start: encoded into the store, then read
        // back by restore(). A failed assertion in here leaves this helper but not the calling
        // test.
        store->values.insert(kKey, RfpSession{QStringLiteral("agent@alwaha.example"), kToken, clock.now().addSecs(seconds)}.encode());
        ASSERT_TRUE(run(api->restore()).ok());
        ASSERT_TRUE(api->session());
    }

    ManualClock clock;
    LoopbackServer backend;
    // Shared with the client, so a test can look at what was stored and put broken values in its
    // place.
    std::shared_ptr<rfp_tests::MemoryRfpStore> store = std::make_shared<rfp_tests::MemoryRfpStore>();
    QString current = QStringLiteral("17");
    std::unique_ptr<ZeltoRfpApi> api;

private:
    // Declared last, so it is set up after the clock it refers to and undone before that clock is
    // destroyed.
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(RfpApiTest, EveryAnswerStatusHasItsCode) {
    signIn();
    // Statuses without a meaning of their own, such as 403 and 418, fall back to "connection", as
    // do redirects and server errors. The session survives all nine answers, so signing in once is
    // enough.
    const struct {
        int status;
        const char* code;
    } cases[] = {
        {400, "validation"}, {422, "validation"}, {404, "missing"},    {409, "conflict"},  {429, "limited"},
        {403, "connection"}, {302, "connection"}, {500, "connection"}, {418, "connection"},
    };
    for (const auto& c : cases) {
        // The Location header is sent with each status, but it matters for the 302: a client that
        // followed it would show up in the record for the other path.
        backend.respond("GET", QStringLiteral("/api/rfp/me"),
                        ScriptedResponse::json(c.status, R"({"message":"no"})").withHeader("Location", backend.baseUrl().toUtf8() + "/api/rfp/elsewhere"));
        const auto outcome = run(api->list());
        EXPECT_EQ(rfpError(outcome).code(), QString::fromLatin1(c.code)) << c.status;
        EXPECT_EQ(rfpError(outcome).status(), std::optional<int>(c.status)) << c.status;
    }
    EXPECT_TRUE(backend.requestsTo("*", u"/api/rfp/elsewhere").isEmpty()) << "a redirect is never followed";
    EXPECT_TRUE(api->session()) << "only a 401 forgets the session";
}

TEST_F(RfpApiTest, SuccessfulBodiesMustBeOneJsonObjectWithinTheCap) {
    signIn();
    const QByteArray prefix = R"({"briefs":[],"pad":")";
    // Builds a valid object of exactly `total` bytes. The prefix has 20 bytes and the closing
    // quote and brace take 2, so a total of 100 needs 78 fill characters.
    const auto padded = [&prefix](qint64 total) -> QByteArray {
        return prefix + QByteArray(total - prefix.size() - 2, 'x') + "\"}";
    };
    // A body of exactly the cap is accepted and one byte more is not. The others fail for their
    // form: an array, nothing at all, an object cut off before its end, and a string with bytes
    // that are not valid UTF-8.
    const struct {
        QByteArray body;
        bool accepted;
    } cases[] = {
        {padded(ZeltoRfpApi::kMaxBodyBytes), true},
        {padded(ZeltoRfpApi::kMaxBodyBytes + 1), false},
        {"[]", false},
        {"", false},
        {"{\"briefs\":[]", false},
        {"{\"briefs\":[],\"x\":\"\xff\xfe\"}", false},
    };
    for (const auto& c : cases) {
        backend.respond("GET", QStringLiteral("/api/rfp/me"), ScriptedResponse::text(200, c.body, "application/json"));
        const auto outcome = run(api->list());
        EXPECT_EQ(outcome.ok(), c.accepted) << c.body.size();
        if (!c.accepted) {
            EXPECT_EQ(rfpError(outcome).code(), QStringLiteral("response")) << c.body.left(40).constData();
            // No status is given, although the answer was a 200: the status was fine and the body
            // was not.
            EXPECT_FALSE(rfpError(outcome).status());
        }
    }
    // This body passes the checks above, being one JSON object of modest size. It fails later,
    // when the briefs are read and turn out not to be a list, and so with another exception type.
    backend.respondJson("GET", QStringLiteral("/api/rfp/me"), 200, R"({"briefs":{}})");
    EXPECT_THROW(std::rethrow_exception(run(api->list()).failure), RfpFormatError);
}

TEST_F(RfpApiTest, AnOversizedRefusalFailsByItsStatus) {
    signIn();
    // One byte over the cap, which would be a "response" failure on a 200. On a refusal the status
    // decides and the size of the body does not matter.
    const QByteArray huge(ZeltoRfpApi::kMaxBodyBytes + 1, 'x');
    backend.respond("GET", QStringLiteral("/api/rfp/me"), ScriptedResponse::text(404, huge, "text/html"));
    auto outcome = run(api->list());
    EXPECT_EQ(rfpError(outcome).code(), QStringLiteral("missing"));
    EXPECT_EQ(rfpError(outcome).status(), std::optional<int>(404));
    EXPECT_TRUE(api->session());

    // Tried after the 404, which leaves the session in place. This call is therefore still signed,
    // and a 401 to a signed call is what drops the session.
    backend.respond("GET", QStringLiteral("/api/rfp/me"), ScriptedResponse::text(401, huge, "text/html"));
    outcome = run(api->list());
    EXPECT_EQ(rfpError(outcome).code(), QStringLiteral("auth"));
    EXPECT_FALSE(api->session()) << "a signed 401 forgets the session whatever its body";
}

TEST_F(RfpApiTest, SignedRequestsCarryTheTokenAndEncodeIds) {
    signIn();
    // An empty object is enough for the calls below, so one route can serve them all and the test
    // can concentrate on what was sent.
    backend.onRegex("*", QStringLiteral("/api/rfp/.*"), [](const RecordedRequest&) { return ScriptedResponse::json(200, "{}"); });
    ASSERT_TRUE(run(api->shortlist(QStringLiteral("b/1 x"), QStringLiteral("r?2"), true, true)).ok());
    RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.method, QByteArray("PATCH"));
    // The ids are encoded as single path segments: "b/1 x" becomes b%2F1%20x and "r?2" becomes
    // r%3F2. Unencoded, the slash would add a segment and the question mark would start a query.
    // The raw path is compared because a decoded one would hide the difference.
    EXPECT_EQ(sent.rawPath, QByteArray("/api/rfp/b%2F1%20x/replies/r%3F2"));
    EXPECT_EQ(sent.header("Authorization"), "Bearer " + kToken.toUtf8());
    EXPECT_EQ(sent.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(sent.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(json_read::parse(sent.body), json_read::parse(R"({"shortlisted":true,"callNotice":true})"));

    // The call notice is asked for here too, but it is left out of the body when the reply is
    // taken off the shortlist.
    ASSERT_TRUE(run(api->shortlist(QStringLiteral("b"), QStringLiteral("r"), false, true)).ok());
    EXPECT_EQ(json_read::parse(backend.lastRequest().body), json_read::parse(R"({"shortlisted":false})"));
    // No rating is sent as an explicit null and not by leaving the field out, so the service can
    // tell clearing a rating from not mentioning it.
    ASSERT_TRUE(run(api->rate(QStringLiteral("b"), QStringLiteral("r"), std::nullopt)).ok());
    EXPECT_EQ(backend.lastRequest().method, QByteArray("PUT"));
    EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/api/rfp/b/replies/r/rating"));
    EXPECT_EQ(json_read::parse(backend.lastRequest().body), json_read::parse(R"({"fitRating":null})"));
    ASSERT_TRUE(run(api->status(QStringLiteral("b"), QStringLiteral("closed"))).ok());
    EXPECT_EQ(json_read::parse(backend.lastRequest().body), json_read::parse(R"({"status":"closed"})"));
    ASSERT_TRUE(run(api->extend(QStringLiteral("b"))).ok());
    EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/api/rfp/b/extend"));
    // The extension has nothing to say, yet it sends an empty object and not an empty body.
    EXPECT_EQ(backend.lastRequest().body, QByteArray("{}"));
}

// The length and the digits are both checked: 64 characters in capitals pass, 63 are too few, and
// 63 with a "z" at the end have the length but are not hexadecimal.
TEST_F(RfpApiTest, RequestCodeNeedsA64HexChallenge) {
    const struct {
        QString challenge;
        bool accepted;
    } cases[] = {{QString(64, u'A'), true}, {QString(63, u'a'), false}, {QString(63, u'a') + u'z', false}};
    for (const auto& c : cases) {
        backend.respondJson("POST", QStringLiteral("/api/rfp/auth/request"), 200,
                            QStringLiteral(R"({"challenge":"%1"})").arg(c.challenge).toStdString());
        const auto outcome = run(api->requestCode(QStringLiteral("  agent@alwaha.example ")));
        EXPECT_EQ(outcome.ok(), c.accepted) << c.challenge.size();
        if (!c.accepted) {
            EXPECT_EQ(rfpError(outcome).code(), QStringLiteral("response"));
        }
    }
    // The address was given with spaces around it and goes out trimmed.
    EXPECT_EQ(json_read::parse(backend.lastRequest().body), json_read::parse(R"({"email":"agent@alwaha.example"})"));
    // Asking for a code comes before there is a session, so the request is unsigned.
    EXPECT_TRUE(backend.lastRequest().header("Authorization").isEmpty());
}

TEST_F(RfpApiTest, VerifyStoresASessionOnlyForAValidTokenAndLifetime) {
    // The accepted answer stands last. Until then the store must stay empty, and afterwards its
    // session is there for the checks below. A lifetime given as the text "3600" counts as a
    // number, while zero, a missing value and "soon" do not.
    const struct {
        std::string answer;
        bool accepted;
    } cases[] = {
        {R"({"email":"a@b.co","accessToken":"TOKEN","expiresInSeconds":0})", false},
        {R"({"email":"a@b.co","accessToken":"TOKEN"})", false},
        {R"({"email":"a@b.co","accessToken":"TOKEN","expiresInSeconds":"soon"})", false},
        {R"({"email":"a@b.co","accessToken":"abc","expiresInSeconds":3600})", false},
        {R"({"email":5,"accessToken":"TOKEN","expiresInSeconds":3600})", false},
        {R"({"email":"a@b.co","accessToken":"TOKEN","expiresInSeconds":"3600"})", true},
    };
    for (const auto& c : cases) {
        std::string answer = c.answer;
        // Swaps the five-letter placeholder for the 64-digit token. The answer with "abc" holds no
        // placeholder and keeps its malformed token.
        if (const auto at = answer.find("TOKEN"); at != std::string::npos) {
            answer.replace(at, 5, kToken.toStdString());
        }
        backend.respondJson("POST", QStringLiteral("/api/rfp/auth/verify"), 200, answer);
        const auto outcome = run(api->verify(QString(64, u'c'), QStringLiteral(" 246810 ")));
        EXPECT_EQ(outcome.ok(), c.accepted) << c.answer;
        // An answer that is refused must leave nothing behind, so the store is checked along with
        // the outcome.
        EXPECT_EQ(store->values.contains(kKey), c.accepted) << c.answer;
        if (!c.accepted) {
            EXPECT_EQ(rfpError(outcome).code(), QStringLiteral("response"));
        }
    }
    ASSERT_TRUE(api->session());
    // The service sends a duration and the client keeps a point in time: 3600 seconds after the
    // clock's present time.
    EXPECT_EQ(api->session()->expiresAt, clock.now().toUTC().addSecs(3600));
    EXPECT_EQ(json_read::parse(backend.lastRequest().body),
              json_read::parse(QStringLiteral(R"({"challenge":"%1","code":"246810"})").arg(QString(64, u'c')).toStdString()));
    // Decoded from the store as a later start would do it, which shows that the session was
    // written in a readable form and not just held in memory.
    const std::optional<RfpSession> stored = RfpSession::decode(store->values.value(kKey), clock.now());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->token, kToken);

    // A 401 to the unsigned verification fails as "auth" and deletes nothing.
    backend.respondJson("POST", QStringLiteral("/api/rfp/auth/verify"), 401, "{}");
    // A wrong code says nothing about the session already held, because this request is not signed
    // with it. A 401 to a signed call does delete it.
    const auto refused = run(api->verify(QString(64, u'c'), QStringLiteral("000000")));
    EXPECT_EQ(rfpError(refused).code(), QStringLiteral("auth"));
    EXPECT_EQ(rfpError(refused).status(), std::optional<int>(401));
    EXPECT_TRUE(store->values.contains(kKey));
}

TEST_F(RfpApiTest, ExpiredSessionsAreNeverSentAndAreDroppedFromTheStore) {
    backend.respondJson("GET", QStringLiteral("/api/rfp/me"), 200, R"({"briefs":[]})");
    signIn(60);
    ASSERT_TRUE(run(api->list()).ok());
    // Taken after one successful call, to show below that the count stays where it is.
    const qsizetype sent = backend.requestCount();
    // One second past the 60-second lifetime.
    clock.advance(std::chrono::seconds(61));
    const auto late = run(api->list());
    EXPECT_EQ(rfpError(late).code(), QStringLiteral("auth"));
    // The failure looks just like a refusal by the service, status included, so callers can treat
    // both in the same way.
    EXPECT_EQ(rfpError(late).status(), std::optional<int>(401));
    EXPECT_EQ(backend.requestCount(), sent) << "nothing leaves with an expired session";

    // At the next start the expired session is deleted.
    const auto restored = run(api->restore());
    ASSERT_TRUE(restored.ok());
    // Finding no usable session is a normal result of restore(), reported as false and not as a
    // failure.
    EXPECT_FALSE(*restored.value);
    EXPECT_FALSE(store->values.contains(kKey));

    // A stored value that cannot be decoded is handled like an expired one: false is returned and
    // the entry is deleted, so it is not met again at the next start.
    store->values.insert(kKey, QStringLiteral("{broken"));
    EXPECT_FALSE(*run(api->restore()).value);
    EXPECT_FALSE(store->values.contains(kKey));
}

TEST_F(RfpApiTest, ASigned401ForgetsAndDeletesTheSession) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/rfp/me"), 401, "{}");
    EXPECT_EQ(rfpError(run(api->list())).code(), QStringLiteral("auth"));
    // The session has to go from both places. Left in the store, it would come back with the next
    // restore().
    EXPECT_FALSE(api->session());
    EXPECT_FALSE(store->values.contains(kKey));
}

TEST_F(RfpApiTest, LogoutForgetsTheSessionEvenWhenTheServiceFails) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/rfp/auth/logout"), 500, "{}");
    // The failure is still reported to the caller, but it does not keep the session alive: the
    // user has signed out on this machine even if the service was not told.
    EXPECT_EQ(rfpError(run(api->logout())).code(), QStringLiteral("connection"));
    EXPECT_FALSE(api->session());
    EXPECT_FALSE(store->values.contains(kKey));
    const qsizetype sent = backend.requestCount();
    // With no session there is no token to revoke, so the second logout succeeds without a
    // request.
    EXPECT_TRUE(run(api->logout()).ok()) << "without a session only the local forget happens";
    EXPECT_EQ(backend.requestCount(), sent);
}

TEST_F(RfpApiTest, AnotherAccountOrAClosedClientSendsNothing) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/rfp/me"), 200, R"({"briefs":[]})");
    // The client belongs to account 17, so after a switch to 18 it must not send that account's
    // session.
    current = QStringLiteral("18");
    EXPECT_EQ(rfpError(run(api->list())).code(), QStringLiteral("account"));
    current.clear();
    // restore() sends nothing, but it reads the stored session, so the account is checked there
    // too. An empty account fails like a different one.
    EXPECT_EQ(rfpError(run(api->restore())).code(), QStringLiteral("account"));
    EXPECT_EQ(backend.requestCount(), 0);

    // The account changes while the answer is on its way: the answer is dropped.
    current = QStringLiteral("17");
    // The answer takes 200 ms and the account changes after 50 ms, so the change falls while the
    // client waits.
    backend.respond("GET", QStringLiteral("/api/rfp/me"), ScriptedResponse::json(200, R"({"briefs":[]})").withDelay(std::chrono::milliseconds(200)));
    // The request starts here, with the right account, so the check before sending passes. The one
    // after the wait has to catch the change.
    auto task = api->list();
    QTimer::singleShot(50, [this] { current = QStringLiteral("18"); });
    EXPECT_EQ(rfpError(run(std::move(task))).code(), QStringLiteral("account"));

    current = QStringLiteral("17");
    // The account is right again, so closing alone is what makes the calls below fail. It also
    // stops requestCode, which needs no session.
    api->close();
    EXPECT_EQ(rfpError(run(api->list())).code(), QStringLiteral("account"));
    EXPECT_EQ(rfpError(run(api->requestCode(QStringLiteral("a@b.co")))).code(), QStringLiteral("account"));
}

TEST_F(RfpApiTest, DroppedConnectionsAndSilentServicesFailAsConnection) {
    signIn();
    boost::json::object payload{{"area", "Marina"}, {"clientRequestId", "id-1"}};
    backend.respond("POST", QStringLiteral("/api/rfp"), ScriptedResponse::dropConnection());
    EXPECT_EQ(rfpError(run(api->publish(payload))).code(), QStringLiteral("connection"));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/rfp").size(), 1) << "a write is never sent twice by itself";

    backend.respond("GET", QStringLiteral("/api/rfp/me"), ScriptedResponse::json(200, R"({"briefs":[]})").withDelay(std::chrono::seconds(5)));
    // Waiting for one request more than before makes sure that the call is in its wait for headers
    // when the clock jumps.
    const qsizetype before = backend.requestCount();
    auto task = api->list();
    ASSERT_TRUE(backend.waitForRequests(before + 1));
    // The timeout for headers runs out well within the test's real time, and silence is reported
    // under the same code as a dropped connection.
    clock.advance(ZeltoRfpApi::kHeadersTimeout);
    EXPECT_EQ(rfpError(run(std::move(task))).code(), QStringLiteral("connection"));

    const ZeltoRfpApi unusable(QStringLiteral("17"), [] { return QStringLiteral("17"); }, store, QStringLiteral("http://rfp.example.com"));
    // Plain http is refused for another host, while https is accepted for it. The back end's own
    // base URL is plain http too and passes, since it is on this machine.
    EXPECT_FALSE(rfp_config::usable(QStringLiteral("http://rfp.example.com")));
    EXPECT_TRUE(rfp_config::usable(QStringLiteral("https://rfp.example.com")));
    EXPECT_TRUE(rfp_config::usable(backend.baseUrl()));
}

TEST_F(RfpApiTest, PublishSendsThePayloadAndReadsTheBrief) {
    signIn();
    // A 201 counts as success just like a 200, and the brief is read from inside the "brief"
    // object.
    backend.respondJson("POST", QStringLiteral("/api/rfp"), 201,
                        R"({"brief":{"id":"rfp-9","status":"open","expiresAt":"2026-03-11T12:00:00Z"}})");
    const boost::json::object payload{{"area", "Marina"}, {"budgetMax", 2500000}, {"clientRequestId", "id-1"}};
    const auto outcome = run(api->publish(payload));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->id(), QStringLiteral("rfp-9"));
    // The payload goes out as it was given, with nothing added or dropped, including the request
    // id supplied by the caller.
    EXPECT_EQ(json_read::parse(backend.lastRequest().body), boost::json::value(payload));
}
