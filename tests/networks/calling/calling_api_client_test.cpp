// The in-app calling service's client: its settings, the address it builds, the error mapping of every
// answer, the two endpoint families on a loopback back end, and the tolerant records.
#include "networks/network_task_driver.h"

#include "networks/calling/call_config.h"
#include "networks/calling/calling_api_client.h"
#include "support/loopback/loopback_server.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

using namespace network_tests;

namespace {

// The result refers into value, so when it comes from a temporary, as in objectOf(parsed(...)), it
// must be used or copied within the same expression. A value that is not an object throws.
const boost::json::object& objectOf(const boost::json::value& value) {
    return value.as_object();
}

boost::json::value parsed(std::string_view text) {
    return json_read::parse(text);
}

// The failure of a driven task as CallApiException; fails the test when it is anything else.
template <class T>
CallApiException callError(const Outcome<T>& outcome) {
    // An exception_ptr shows its type only by being rethrown, so the failure is thrown again here
    // and sorted by the catch clauses. Something not derived from std::exception would leave this
    // function.
    try {
        if (outcome.failure) {
            std::rethrow_exception(outcome.failure);
        }
    } catch (const CallApiException& error) {
        return error;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "expected CallApiException, got " << error.what();
    }
    // A successful task passes through the try block without doing anything and is reported here.
    // The condition keeps a failure of the wrong type from being reported twice.
    if (!outcome.failure) {
        ADD_FAILURE() << "expected a failure, the task succeeded";
    }
    // ADD_FAILURE does not stop the test, so the caller still needs an exception to look at. This
    // one has an empty message and no status.
    return CallApiException(QString());
}

// Settings of the test's own; the process-wide ones come back afterwards.
class CallSettingsTest : public ::testing::Test {
protected:
    // Members are built in declaration order: clock first, then the copy of the settings, then the
    // override that needs the clock. Destruction runs the other way, so the override ends while
    // clock still exists.
    CallSettingsTest() : m_saved(appEnv()), m_clockOverride(clock) {}
    // The destructor body runs before the members are destroyed, so m_saved can still be copied
    // back here.
    ~CallSettingsTest() override { appEnv() = m_saved; }

    // A null stun leaves the STUN line out altogether, while an empty but non-null one writes the
    // key with no value. The three-argument arg() fills the markers in one pass, so a "%2" inside
    // a base or token would stay plain text.
    static void settings(const QString& base, const QString& token, const QString& stun = QString()) {
        appEnv().loadFromString(QStringLiteral("ZELTO_CALL_API_BASE_URL=%1\nZELTO_CALL_API_TOKEN=%2\n%3")
                                    .arg(base, token,
                                         stun.isNull() ? QString() : QStringLiteral("ZELTO_CALL_DEFAULT_STUN_URL=") + stun));
    }

    ManualClock clock;

private:
    DotEnv m_saved;
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(CallSettingsTest, ConfigurationNeedsAnHttpBaseWithoutPlaceholderAndAToken) {
    const struct {
        const char* base;
        const char* token;
        const char* readBase;
        bool configured;
    } cases[] = {
        {"  https://calls.example.com//  ", " tok ", "https://calls.example.com", true},
        {"http://127.0.0.1:8080/", "tok", "http://127.0.0.1:8080", true},
        {"http://localhost:9", "tok", "http://localhost:9", true},
        {"https://calls.example.com", "  ", "https://calls.example.com", false},
        {"calls.example.com", "tok", "calls.example.com", false},
        {"ftp://calls.example.com", "tok", "ftp://calls.example.com", false},
        {"https://your-deployment.example.com", "tok", "https://your-deployment.example.com", false},
        {"", "tok", "", false},
        // The token never travels in clear to another machine.
        {"http://calls.example.com", "tok", "http://calls.example.com", false},
    };
    for (const auto& c : cases) {
        settings(QString::fromLatin1(c.base), QString::fromLatin1(c.token));
        EXPECT_EQ(ZeltoCallConfig::baseUrl(), QString::fromLatin1(c.readBase)) << c.base;
        EXPECT_EQ(ZeltoCallConfig::isConfigured(), c.configured) << c.base << " / " << c.token;
    }
    // The last row of the table left a base and a token behind. Both reading as empty now shows
    // that loading replaces the earlier settings instead of merging into them.
    appEnv().loadFromString(QString());
    EXPECT_EQ(ZeltoCallConfig::baseUrl(), QString());
    EXPECT_EQ(ZeltoCallConfig::rawToken(), QString());
    EXPECT_FALSE(ZeltoCallConfig::isConfigured());
}

TEST_F(CallSettingsTest, AddressKeepsOnlyTheQueryValuesThatAreNotNull) {
    // Three trailing slashes in the base, and a path once without and once with a leading slash,
    // must still give exactly one slash at the join.
    settings(QStringLiteral("https://calls.example.com///"), QStringLiteral("t"));
    EXPECT_EQ(CallingApiClient::uri(QStringLiteral("api/cx-call/status")).toString(),
              QStringLiteral("https://calls.example.com/api/cx-call/status"));
    // The null entry is dropped, the number 3 becomes the text "3", and the space in "c 1" has to
    // be escaped. The declaration copies the object, which is needed because the parsed value is a
    // temporary.
    boost::json::object query = objectOf(parsed(R"({"callId":"c 1","n":3,"gone":null})"));
    // FullyEncoded is needed to see the %20; the default form of QUrl::toString would show a plain
    // space.
    EXPECT_EQ(CallingApiClient::uri(QStringLiteral("/x"), query).toString(QUrl::FullyEncoded),
              QStringLiteral("https://calls.example.com/x?callId=c%201&n=3"));
    // When every value is null the address has no query at all, not even a bare question mark.
    EXPECT_FALSE(CallingApiClient::uri(QStringLiteral("/x"), objectOf(parsed(R"({"a":null})"))).hasQuery());
}

TEST(CallingAnswers, ErrorMappingFollowsTheErrorObjectThenTheStatus) {
    // An error object turns even a 200 into a failure and its numeric status wins, so 200 with
    // status 409 reports 409. A status given as the text "409" is ignored and the HTTP status 200
    // stays. A numeric code 7 becomes "7". An error that is plain text is no error object, so that
    // 200 is accepted, as are 200 answers that are not JSON or are a list. Without an error
    // object, a top-level message replaces the standard text for the status.
    const struct {
        int status;
        const char* body;
        const char* message;  // nullptr: the answer is accepted
        int failedStatus;
        const char* code;  // nullptr: none
    } cases[] = {
        {200, R"({"ok":1})", nullptr, 0, nullptr},
        {204, "", nullptr, 0, nullptr},
        {200, "not json", nullptr, 0, nullptr},
        {200, "[1,2]", nullptr, 0, nullptr},
        {200, R"({"error":{"message":"Busy line","status":409,"code":"busy"}})", "Busy line", 409, "busy"},
        {200, R"({"error":{"status":"409"}})", "Request failed", 200, nullptr},
        {400, R"({"error":{"message":"Bad","code":7}})", "Bad", 400, "7"},
        {200, R"({"error":"plain text"})", nullptr, 0, nullptr},
        {503, "", "No agent is available right now.", 503, nullptr},
        {503, R"({"message":"Queue full"})", "Queue full", 503, nullptr},
        {401, "{}", "You are not authorized to use calling.", 401, nullptr},
        {403, "{}", "Calling is not available for your account.", 403, nullptr},
        {404, "{}", "Not found.", 404, nullptr},
        {409, "{}", "A conflict occurred with the current call.", 409, nullptr},
        {402, "{}", "Request failed (402).", 402, nullptr},
        {500, "<html>oops</html>", "Request failed (500).", 500, nullptr},
        {302, "", "Request failed (302).", 302, nullptr},
    };
    for (const auto& c : cases) {
        const QByteArray body(c.body);
        // A null message marks an accepted answer, so this has to be settled before the block
        // below, which turns the message into a QString and expects an exception.
        if (c.message == nullptr) {
            EXPECT_NO_THROW((void)CallingApiClient::readAnswer(c.status, body)) << c.body;
            continue;
        }
        try {
            (void)CallingApiClient::readAnswer(c.status, body);
            // Reached when nothing was thrown. The macro records the failure without throwing, so
            // the handler below does not run for it.
            ADD_FAILURE() << "accepted " << c.status << ' ' << c.body;
        } catch (const CallApiException& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.body;
            // Comparing whole optionals keeps a missing status distinct from 0, and on the next
            // line a missing code distinct from an empty one.
            EXPECT_EQ(error.status(), std::optional<int>(c.failedStatus)) << c.body;
            EXPECT_EQ(error.code(), c.code ? std::optional<QString>(QString::fromLatin1(c.code)) : std::nullopt);
        }
    }
    // The text puts the status before the code, while the constructor takes the code before the
    // status. Absent values are written as null.
    EXPECT_EQ(CallApiException(QStringLiteral("m")).toString(), QStringLiteral("CallApiException(null/null): m"));
    EXPECT_EQ(CallApiException(QStringLiteral("m"), QStringLiteral("c"), 409).toString(),
              QStringLiteral("CallApiException(409/c): m"));
}

// Adds a running loopback server and one client to the saved settings and manual clock of the base
// class. The base destructor runs last, so the process-wide settings return only after the client
// and server have been shut down.
class CallingClientTest : public CallSettingsTest {
protected:
    CallingClientTest() {
        // The server has to be started before its address can go into the settings. The client
        // member already exists by then, so it must read the settings when a request is made and
        // not when it is built; tests that call settings() later depend on that too.
        backend.start();
        settings(backend.baseUrl(), QStringLiteral("call-secret"));
    }
    ~CallingClientTest() override {
        // The client goes first, so no request is still waiting when the server stops. Some tests
        // have already called dispose() or stop() themselves, so both have to bear a second call.
        client.dispose();
        backend.stop();
    }

    template <class T>
    Outcome<T> run(QCoro::Task<T> task) {
        // Drives the task to its end on the manual clock, so a timeout cannot come from real time
        // passing.
        return drive(std::move(task), clock);
    }

    LoopbackServer backend;
    // Declared before cx and qova because both are built from it. They share this one client, so
    // disposing it ends the calls made through them.
    CallingApiClient client;
    CxCallApi cx{client};
    QovaCallApi qova{client};
};

TEST_F(CallingClientTest, NothingIsSentWithoutAUsableConfiguration) {
    // With this answer in place, an eligibility request sent by mistake would succeed and be
    // counted, so the failures below must come from the client itself.
    backend.respondJson("GET", QStringLiteral("/api/cx-call/eligibility"), 200, R"({"eligible":true})");
    // Both bases lead to the running server. The first lacks a scheme; the second is a reachable
    // http address with the placeholder in its path, so the placeholder check covers more than the
    // host name.
    const QStringList bases = {QStringLiteral("127.0.0.1:%1").arg(backend.port()),
                               QString(backend.baseUrl() + QStringLiteral("/your-deployment"))};
    for (const QString& base : bases) {
        settings(base, QStringLiteral("tok"));
        const auto outcome = run(cx.eligibility());
        EXPECT_EQ(callError(outcome).message(), QString::fromUtf8(CallingApiClient::kNotConfiguredMessage));
        // No answer was received, so the exception must not carry an HTTP status.
        EXPECT_FALSE(callError(outcome).status().has_value());
    }
    settings(backend.baseUrl(), QString());
    EXPECT_FALSE(run(qova.myCode()).ok());
    // The count covers the whole test so far: two unusable bases and one empty token, in both
    // endpoint families.
    EXPECT_EQ(backend.requestCount(), 0);

    // Set up, but plain http to another computer: the token is withheld, and the failure says why.
    settings(QStringLiteral("http://calls.example.com"), QStringLiteral("tok"));
    EXPECT_TRUE(ZeltoCallConfig::needsHttps());
    EXPECT_EQ(callError(run(cx.eligibility())).message(), QStringLiteral("This service must be reached over https."));
    EXPECT_EQ(backend.requestCount(), 0);
}

TEST_F(CallSettingsTest, OnlyAPlainHttpBaseToAnotherComputerNeedsHttps) {
    // The answer is true when https is the one thing lacking. With an empty token, a placeholder
    // host or no scheme the service is not set up in the first place, which is a different message
    // to the user, so those rows give false.
    const struct {
        const char* base;
        const char* token;
        bool needsHttps;
    } cases[] = {
        {"http://calls.example.com", "tok", true},
        {"https://calls.example.com", "tok", false},
        {"http://127.0.0.1:8080", "tok", false},
        {"http://calls.example.com", "", false},  // not set up at all
        {"http://your-deployment.example.com", "tok", false},
        {"calls.example.com", "tok", false},
    };
    for (const auto& c : cases) {
        settings(QString::fromLatin1(c.base), QString::fromLatin1(c.token));
        EXPECT_EQ(ZeltoCallConfig::needsHttps(), c.needsHttps) << c.base << " / " << c.token;
    }
}

TEST_F(CallingClientTest, CustomerExperienceCallsSendTheirRequestsAndReadTheirRecords) {
    // The scripted answers use alternative key names and loose types on purpose: "allowed":"YES"
    // has to be read as eligible, and "detail" as the reason.
    backend.respondJson("GET", QStringLiteral("/api/cx-call/eligibility"), 200, R"({"allowed":"YES","detail":"ok"})");
    // The list mixes an object with a bare address string. Only the object is kept, with its three
    // fields, which is why one server of size 3 is checked below.
    backend.respondJson("POST", QStringLiteral("/api/cx-call/initiate"), 200,
                        R"({"call_id":"c-1","agentName":"Mona","ice_servers":[{"urls":"turn:t","username":"u",)"
                        R"("credential":"p"},"stun:x"]})");
    backend.respondJson("GET", QStringLiteral("/api/cx-call/status"), 200, R"({"state":"CONNECTED","cx_agent_joined":1})");
    // An empty 204 has to count as success for a call that returns no record.
    backend.respondJson("POST", QStringLiteral("/api/cx-call/end"), 204, "");
    backend.respondJson("POST", QStringLiteral("/api/cx-call/signaling/offer"), 200, "{}");
    backend.respondJson("POST", QStringLiteral("/api/cx-call/signaling/candidate"), 200, "{}");
    backend.respondJson("GET", QStringLiteral("/api/cx-call/callback/status"), 200, R"({"queued":true,"queuePosition":"3"})");

    const auto eligibility = run(cx.eligibility());
    ASSERT_TRUE(eligibility.ok());
    EXPECT_TRUE(eligibility.value->eligible);
    EXPECT_EQ(eligibility.value->reason, QStringLiteral("ok"));
    // Taken as a copy, because the next request changes what lastRequest() returns.
    const RecordedRequest asked = backend.lastRequest();
    EXPECT_EQ(asked.header("Authorization"), QByteArray("Bearer call-secret"));
    EXPECT_EQ(asked.header("Accept"), QByteArray("application/json"));
    // The content type is sent on this GET as well, although it has no JSON body to describe.
    EXPECT_EQ(asked.header("Content-Type"), QByteArray("application/json; charset=utf-8"));

    const auto session = run(cx.initiate());
    ASSERT_TRUE(session.ok());
    EXPECT_EQ(session.value->callId, QStringLiteral("c-1"));
    EXPECT_EQ(session.value->peerLabel(), QStringLiteral("Mona"));
    ASSERT_EQ(session.value->iceServers.iceServers.size(), 1u);
    EXPECT_EQ(session.value->iceServers.iceServers[0].size(), 3u);
    // Bodies are compared as parsed JSON, so key order and spacing do not matter. Calling
    // initiate() without arguments sends english as the language.
    EXPECT_EQ(parsed(backend.lastRequest().body.toStdString()), parsed(R"({"preferredLanguage":"english"})"));

    const auto status = run(cx.status(QStringLiteral("c-1")));
    ASSERT_TRUE(status.ok());
    // "CONNECTED" maps to active, and the number 1 under cx_agent_joined reads as true.
    EXPECT_EQ(status.value->state, CallState::active);
    EXPECT_TRUE(status.value->cxAgentJoined);
    // The whole list is compared, so an additional query item would fail the test as well.
    EXPECT_EQ(backend.lastRequest().queryItems, (QList<QPair<QString, QString>>{{QStringLiteral("callId"), QStringLiteral("c-1")}}));

    EXPECT_TRUE(run(cx.end(QStringLiteral("c-1"))).ok());
    EXPECT_EQ(parsed(backend.lastRequest().body.toStdString()), parsed(R"({"callId":"c-1"})"));

    EXPECT_TRUE(run(cx.postOffer(QStringLiteral("c-1"), objectOf(parsed(R"({"sdp":"v=0","type":"offer"})")))).ok());
    // The offer is nested as a JSON object beside the call id, unlike the candidate further down.
    EXPECT_EQ(parsed(backend.lastRequest().body.toStdString()),
              parsed(R"({"callId":"c-1","offer":{"sdp":"v=0","type":"offer"}})"));

    const boost::json::object candidate =
        objectOf(parsed(R"({"candidate":"candidate:1 1 UDP 1 127.0.0.1 9 typ host","sdpMid":"0","sdpMLineIndex":0})"));
    EXPECT_TRUE(run(cx.postCandidate(QStringLiteral("c-1"), candidate)).ok());
    const boost::json::value sent = parsed(backend.lastRequest().body.toStdString());
    // The candidate is sent as a string that itself holds JSON, so it takes a second parse to get
    // the original object back. Sending it as a nested object would fail here.
    ASSERT_TRUE(sent.as_object().at("candidate").is_string());
    EXPECT_EQ(parsed(std::string_view(sent.as_object().at("candidate").as_string())), boost::json::value(candidate));

    const auto queue = run(cx.callbackStatus());
    ASSERT_TRUE(queue.ok());
    // "queued" stands in for the pending flag, and the position is read as a number although it
    // arrives as the text "3".
    EXPECT_TRUE(queue.value->pending);
    EXPECT_EQ(queue.value->position, 3);
}

TEST_F(CallingClientTest, AnswerIsAnObjectUnderAnswerSdpOrData) {
    // The keys are tried in the order answer, sdp, data, and a null is passed over. The first
    // value that is not null decides: with "answer":"v=0" the search ends at a string, so the
    // object under data is not used and there is no answer.
    const struct {
        const char* body;
        bool answered;
    } cases[] = {
        {R"({"answer":{"sdp":"v=0","type":"answer"}})", true},
        {R"({"answer":null,"sdp":{"sdp":"v=0","type":"answer"}})", true},
        {R"({"data":{"sdp":"v=0","type":"answer"}})", true},
        {R"({"sdp":"v=0"})", false},
        {R"({"answer":"v=0","data":{"sdp":"v=0"}})", false},
        {"{}", false},
    };
    for (const auto& c : cases) {
        backend.respondJson("GET", QStringLiteral("/api/cx-call/signaling/answer"), 200, c.body);
        const auto answer = run(cx.getAnswer(QStringLiteral("c-1")));
        // Having no answer yet is a successful call with an empty optional, so that a caller can
        // ask again without handling an exception.
        ASSERT_TRUE(answer.ok()) << c.body;
        EXPECT_EQ(answer.value->has_value(), c.answered) << c.body;
        if (c.answered) {
            // The first star takes the value of the task, the second the answer object inside it.
            EXPECT_EQ((**answer.value).at("sdp"), boost::json::value("v=0"));
        }
    }
}

TEST_F(CallingClientTest, CallsByCodeSendTheCodeAndFailAsTheServiceSays) {
    backend.respondJson("GET", QStringLiteral("/api/qova-call/eligibility"), 200, R"({"eligible":false,"reason":"Unknown code"})");
    backend.respondJson("POST", QStringLiteral("/api/qova-call/initiate"), 200, R"({"id":77,"qova_name":"Omar"})");
    backend.respondJson("GET", QStringLiteral("/api/qova-call/status"), 200, R"({"callStatus":"completed"})");
    // The refusal arrives with HTTP 200, so the failure and its 409 can come from the error object
    // alone.
    backend.respondJson("POST", QStringLiteral("/api/qova-call/add-cx-agent"), 200,
                        R"({"error":{"message":"An agent already joined.","status":409}})");
    // A 204 without a body must still give a record; its code is then empty.
    backend.respondJson("GET", QStringLiteral("/api/qova-call/my-code"), 204, "");
    backend.respondJson("POST", QStringLiteral("/api/qova-call/end"), 503, "");

    const auto eligibility = run(qova.eligibility(QStringLiteral("4821")));
    ASSERT_TRUE(eligibility.ok());
    EXPECT_FALSE(eligibility.value->eligible);
    EXPECT_EQ(backend.lastRequest().queryItems, (QList<QPair<QString, QString>>{{QStringLiteral("qovaCallCode"), QStringLiteral("4821")}}));
    const auto session = run(qova.initiate(QStringLiteral("4821")));
    ASSERT_TRUE(session.ok());
    // The service sends the id as the number 77, and the session holds it as text, the form in
    // which later calls take it.
    EXPECT_EQ(session.value->callId, QStringLiteral("77"));
    EXPECT_EQ(session.value->peerLabel(), QStringLiteral("Omar"));
    // The answer names no ICE servers, so this single entry is the default one.
    EXPECT_EQ(session.value->iceServers.iceServers.size(), 1u);
    EXPECT_EQ(parsed(backend.lastRequest().body.toStdString()), parsed(R"({"qovaCallCode":"4821"})"));
    const auto status = run(qova.status(QStringLiteral("77")));
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.value->state, CallState::ended);

    const auto joined = callError(run(qova.addCxAgent(QStringLiteral("77"))));
    EXPECT_EQ(joined.message(), QStringLiteral("An agent already joined."));
    EXPECT_EQ(joined.status(), 409);
    const auto code = run(qova.myCode());
    ASSERT_TRUE(code.ok());
    EXPECT_EQ(code.value->code, QString());
    const auto ended = callError(run(qova.end(QStringLiteral("77"))));
    // The 503 has an empty body, so the message is the standard one for that status.
    EXPECT_EQ(ended.message(), QStringLiteral("No agent is available right now."));
    EXPECT_EQ(ended.status(), 503);
}

TEST_F(CallingClientTest, SilentServerTimesOutAndALostOneIsANetworkError) {
    // The delay is far longer than the test should take. The client's limit is measured on the
    // manual clock, so the test moves time forward instead of waiting.
    backend.respond("GET", QStringLiteral("/api/qova-call/my-code"),
                    ScriptedResponse{.status = 200, .body = "{}", .delay = std::chrono::seconds(5)});
    // run() would not return before the task is over. Settling into a shared outcome leaves the
    // request open while the test moves the clock.
    auto outcome = std::make_shared<SharedOutcome<MyCode>>();
    SharedOutcome<MyCode>::settleFrom(outcome, qova.myCode());
    // The request has to be under way before the clock moves, otherwise the time would pass before
    // there is anything to time out.
    ASSERT_TRUE(backend.waitForRequests(1));
    clock.advance(CallingApiClient::kTimeout - std::chrono::milliseconds(1));
    // Lets the event loop run briefly, so a timeout that came one millisecond early would show as
    // a settled outcome.
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    // Now exactly kTimeout has passed, and reaching the limit is enough.
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    // callError() takes an Outcome, so the bare exception of the shared outcome is wrapped in one.
    Outcome<MyCode> timedOut;
    timedOut.failure = outcome->settledFailure();
    EXPECT_EQ(callError(timedOut).message(), QString::fromUtf8(CallingApiClient::kTimeoutMessage));

    // With the server gone the connection itself fails, which must read as a network error and not
    // as a timeout.
    backend.stop();
    EXPECT_EQ(callError(run(qova.myCode())).message(), QString::fromUtf8(CallingApiClient::kNetworkMessage));
}

TEST_F(CallingClientTest, DisposingEndsWhatWaitsAndRefusesWhatFollows) {
    backend.respond("GET", QStringLiteral("/api/qova-call/my-code"),
                    ScriptedResponse{.status = 200, .body = "{}", .delay = std::chrono::seconds(5)});
    auto outcome = std::make_shared<SharedOutcome<MyCode>>();
    SharedOutcome<MyCode>::settleFrom(outcome, qova.myCode());
    ASSERT_TRUE(backend.waitForRequests(1));
    // The clock has not moved, so the timeout cannot be what ends the waiting request; disposing
    // the client has to do it.
    client.dispose();
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    Outcome<MyCode> lost;
    lost.failure = outcome->settledFailure();
    EXPECT_EQ(callError(lost).message(), QString::fromUtf8(CallingApiClient::kNetworkMessage));
    // The server is still running, so this refusal comes from the disposed client.
    EXPECT_EQ(callError(run(qova.myCode())).message(), QString::fromUtf8(CallingApiClient::kNetworkMessage));
}

TEST(CallingRecords, ValueReadersAreTolerant) {
    const boost::json::object values = objectOf(parsed(
        R"({"t":"  TRUE ","one":"1","yes":"Yes","on":"on","n1":1,"b":true,"two":"2","no":"no","f":false,)"
        R"("real":3.9,"neg":-3.9,"text":" 12 ","letters":"ab","st1":"CONNECTED","st2":"completed","st3":"busy",)"
        R"("st4":"Ringing","st5":"missed","st6":"active","nul":null})"));
    // pick() returns a pointer, null for an absent key, which refers into values. The lambda
    // therefore holds values by reference, and values outlives its uses.
    const auto at = [&values](std::string_view key) { return call_values::pick(values, {key}); };
    // Text is trimmed and compared without regard to case, so "  TRUE " and "Yes" both count as
    // true.
    for (const char* key : {"t", "one", "yes", "on", "n1", "b"}) {
        EXPECT_TRUE(call_values::asBool(at(key))) << key;
    }
    // The text "2" and the number 3.9 are not true: being non-zero is not enough. Null and absent
    // keys give false without throwing.
    for (const char* key : {"two", "no", "f", "nul", "absent", "real"}) {
        EXPECT_FALSE(call_values::asBool(at(key))) << key;
    }
    EXPECT_EQ(call_values::asInt(at("real")), 3);
    // Fractions are cut towards zero; rounding down would give -4 here.
    EXPECT_EQ(call_values::asInt(at("neg")), -3);
    EXPECT_EQ(call_values::asInt(at("text")), 12);
    EXPECT_EQ(call_values::asInt(at("n1")), 1);
    // Text that is no number gives no value, so a caller can tell it from a real 0.
    EXPECT_EQ(call_values::asInt(at("letters")), std::nullopt);
    EXPECT_EQ(call_values::asInt(at("absent")), std::nullopt);
    EXPECT_EQ(call_values::parseState(at("st1")), CallState::active);
    EXPECT_EQ(call_values::parseState(at("st2")), CallState::ended);
    // A state word that is not known becomes unknown instead of making the whole record
    // unreadable.
    EXPECT_EQ(call_values::parseState(at("st3")), CallState::unknown);
    EXPECT_EQ(call_values::parseState(at("st4")), CallState::ringing);
    EXPECT_EQ(call_values::parseState(at("st5")), CallState::missed);
    EXPECT_EQ(call_values::parseState(at("st6")), CallState::active);
    EXPECT_EQ(call_values::parseState(nullptr), CallState::unknown);
    EXPECT_EQ(call_values::asString(nullptr), QString());
    // A null under the first key is passed over, but 0 is a real value and is returned.
    EXPECT_EQ(call_values::pick(objectOf(parsed(R"({"a":null,"b":0})")), {"a", "b"})->as_int64(), 0);

    EXPECT_EQ(toString(CallPhase::queued), QStringLiteral("CallPhase.queued"));
    EXPECT_EQ(toString(CallState::missed), QStringLiteral("CallState.missed"));
    EXPECT_EQ(toString(CallKind::qova), QStringLiteral("CallKind.qova"));
}

TEST_F(CallSettingsTest, IceListKeepsObjectsElseTheDefaultStunEntry) {
    settings(QStringLiteral("https://c.example"), QStringLiteral("t"), QStringLiteral("stun:stun.example.net:3478"));
    // The 7 in the list is no object and is dropped; the object beside it is kept unchanged,
    // including the list under urls.
    const IceServersConfig given = IceServersConfig::fromJson(
        objectOf(parsed(R"({"iceServers":[{"urls":["stun:a","turn:b"],"username":"u","credential":"c"},7]})")));
    ASSERT_EQ(given.iceServers.size(), 1u);
    EXPECT_EQ(boost::json::value(given.toPeerConfig()),
              parsed(R"({"iceServers":[{"urls":["stun:a","turn:b"],"username":"u","credential":"c"}]})"));
    const boost::json::value fallback = parsed(R"({"iceServers":[{"urls":"stun:stun.example.net:3478"}]})");
    // None of the three bodies yields a server object: the first has no list, the second a list
    // without objects, and the third an object where a list belongs. All of them must end in the
    // configured STUN entry, so a call has at least one server.
    for (const char* body : {"{}", R"({"servers":["stun:x",1]})", R"({"ice_servers":{"urls":"stun:x"}})"}) {
        EXPECT_EQ(boost::json::value(IceServersConfig::fromJson(objectOf(parsed(body))).toPeerConfig()), fallback) << body;
    }
    // An empty but non-null value writes the STUN key with nothing after it, and the built-in
    // address has to take over.
    settings(QStringLiteral("https://c.example"), QStringLiteral("t"), QStringLiteral(""));
    EXPECT_EQ(IceServersConfig::fromJson({}).iceServers.at(0).at("urls"),
              boost::json::value(ZeltoCallConfig::kFallbackStunUrl));

    CallSession session;
    EXPECT_EQ(session.peerLabel(), QStringLiteral("Connecting…"));
    // An agent name that is set but empty must not hide the other name.
    session.agentName = QString();
    session.qovaName = QStringLiteral("Q");
    EXPECT_EQ(session.peerLabel(), QStringLiteral("Q"));
}

TEST_F(CallSettingsTest, PeerServersKeepOnlyIceAddresses) {
    settings(QStringLiteral("https://c.example"), QStringLiteral("t"), QStringLiteral("stun:stun.example.net:3478"));
    // Of the four entries two survive. The first loses the 7 and the https address, and its TURN
    // address is trimmed but keeps its capitals, so the scheme check ignores case. The file entry
    // has no usable address left, and the last one has no urls at all. A single string under urls
    // becomes a list of one, and the numeric username 5 becomes "5".
    const IceServersConfig config = IceServersConfig::fromJson(objectOf(parsed(
        R"({"iceServers":[{"urls":["stun:a:3478"," TURN:b:3478?transport=udp",7,"https://evil"],"username":"u",)"
        R"("credential":"c"},{"urls":"file:///etc/passwd"},{"urls":"turns:t:5349","username":5},{"username":"x"}]})")));
    const std::vector<platform::CallIceServer> servers = config.toPeerServers();
    ASSERT_EQ(servers.size(), 2u);
    EXPECT_EQ(servers[0].urls, QStringList({QStringLiteral("stun:a:3478"), QStringLiteral("TURN:b:3478?transport=udp")}));
    EXPECT_EQ(servers[0].username, QStringLiteral("u"));
    EXPECT_EQ(servers[0].credential, QStringLiteral("c"));
    EXPECT_EQ(servers[1].urls, QStringList({QStringLiteral("turns:t:5349")}));
    EXPECT_EQ(servers[1].username, QStringLiteral("5"));
    EXPECT_EQ(servers[1].credential, QString());

    // The default entry passes through the same filter, so the configured address needs an
    // accepted scheme as well.
    const std::vector<platform::CallIceServer> fallback = IceServersConfig::fromJson({}).toPeerServers();
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].urls, QStringList({QStringLiteral("stun:stun.example.net:3478")}));
}
