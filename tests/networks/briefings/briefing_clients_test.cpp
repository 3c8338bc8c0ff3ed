// The native briefing client and the weekly briefing slot client against a loopback back end: status and
// denial codes, playback checks, source routing and its memory, legacy cursors with the key, numbered pages.
#include "networks/network_test_support.h"

#include "locale/app_language.h"
#include "networks/briefings/briefing_slot_api.h"
#include "networks/briefings/native_briefing_api.h"
#include "utils/dotenv.h"

#include <boost/json.hpp>

using namespace network_tests;

namespace {

// SetUp() writes this key into the environment text, and the cursor test expects it back in the
// X-API-Key header.
constexpr char kKey[] = "zelto_0123456789abcdef0123456789abcdef";

// Runs the main back end and the legacy one on a single loopback server. The "/legacy" prefix in
// the configured base URL keeps the two sets of routes apart.
class BriefingClientTest : public NetworkFixture {
protected:
    void SetUp() override {
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
        // The legacy base URL is built from the server's address, so this has to come after
        // backend.start().
        appEnv().loadFromString(QStringLiteral("ZELTO_BRIEFING_LEGACY_BASE_URL=%1/legacy\nZELTO_BRIEFING_LEGACY_API_KEY=%2\n")
                                    .arg(backend.baseUrl(), QLatin1String(kKey)));
        // The slot functions are free functions and reach the router through this pointer. It
        // refers to a fixture member, so TearDown() has to clear it before the fixture is
        // destroyed.
        briefing_slot_api::setSource(&router);
    }
    void TearDown() override {
        briefing_slot_api::setSource(nullptr);
        // The environment outlives the fixture, so the legacy settings are replaced with an empty
        // text for the tests that follow.
        appEnv().loadFromString(QString());
        backend.stop();
    }

    // Rethrows the stored exception to get the typed failure back. If there is none, the test is
    // marked as failed and a BriefingFailure with status 0 is returned, so the caller's
    // expectations still run.
    template <class T>
    BriefingFailure failureOf(const Outcome<T>& outcome) {
        try {
            if (outcome.failure) {
                std::rethrow_exception(outcome.failure);
            }
        } catch (const BriefingFailure& failure) {
            return failure;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "not a BriefingFailure: " << other.what();
        }
        ADD_FAILURE() << "no failure";
        return BriefingFailure(0);
    }

    // Gives "code: message" for a network exception and the plain what() text for others. Success
    // gives "no failure" without failing the test, so the result can also be streamed as the
    // explanation of an ASSERT_TRUE.
    template <class T>
    std::string messageOf(const Outcome<T>& outcome) {
        try {
            if (outcome.failure) {
                std::rethrow_exception(outcome.failure);
            }
        } catch (const ZeltoNetworkException& error) {
            return error.code().toStdString() + ": " + error.message().toStdString();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no failure";
    }

    // The host list names the loopback address. The playback test gets a URL on that host accepted
    // and one on a different host refused.
    NativeBriefingApi api() {
        return NativeBriefingApi(transport().buildBaseUrl(QString()), {QStringLiteral("127.0.0.1")});
    }

    // A 404 from the source endpoint is taken as the legacy source, so tests that call this get
    // their slots from the "/legacy" routes.
    void legacySource() { backend.respond("GET", QStringLiteral("/api/zelto/briefings/source"), 404, "{}"); }

    LoopbackServer backend;
    // The router remembers the source between calls. GoogleTest builds a new fixture for each
    // test, so no test starts with a source remembered by another.
    BriefingSourceRouter router;
};

// The day is padded in the date but not in the id: legacySlot(2) has the id "s2" and the date
// "2026-03-02".
std::string legacySlot(int day) {
    return R"({"_id":"s)" + std::to_string(day) + R"(","date":"2026-03-)" + (day < 10 ? "0" : "") + std::to_string(day) +
           R"(","startTime":"10:00","endTime":"11:00","status":"open"})";
}

}  // namespace

TEST_F(BriefingClientTest, NativeClientAnswersAndFailures) {
    auto client = api();
    backend.respondJson("GET", QStringLiteral("/api/mobile/v1/briefing/current"), 200, R"({"item":null})");
    const auto none = run(client.current());
    ASSERT_TRUE(none.ok());
    // There are two layers here: the call succeeded, and the optional it returned is empty because
    // "item" was null.
    EXPECT_FALSE(none.value->has_value());
    EXPECT_EQ(backend.lastRequest().queryItems, (QList<QPair<QString, QString>>{{"platform", "windows"}}));

    // A null wantCode means the failure carries no code. "{}" fails with 503 although
    // {"item":null} succeeds, so the key itself has to be present. Denial codes match by exact
    // case: the lower-case one is dropped while its status 403 is kept. A body that isn't JSON
    // does not hide the status either.
    const struct {
        int status;
        const char* body;
        int wantStatus;
        const char* wantCode;
    } rows[] = {
        {200, "{}", 503, nullptr},
        {200, "[]", 503, nullptr},
        {204, "", 204, nullptr},
        {403, R"({"code":"BRIEFING_EMAIL_UNVERIFIED"})", 403, "BRIEFING_EMAIL_UNVERIFIED"},
        {403, R"({"code":"briefing_email_unverified"})", 403, nullptr},
        {403, "<html>no</html>", 403, nullptr},
    };
    for (const auto& row : rows) {
        backend.respond("GET", QStringLiteral("/api/mobile/v1/briefing/current"), row.status, row.body);
        const auto failure = failureOf(run(client.current()));
        EXPECT_EQ(failure.statusCode(), row.wantStatus) << row.body;
        EXPECT_EQ(failure.code(), row.wantCode ? std::optional<QString>(row.wantCode) : std::nullopt) << row.body;
    }

    // "allowed" has to be a JSON boolean; the string "true" is reported as 503 and not read as a
    // yes.
    backend.respondJson("GET", QStringLiteral("/api/mobile/v1/briefing/eligibility"), 200, R"({"item":{"allowed":"true"}})");
    EXPECT_EQ(failureOf(run(client.checkEligibility())).statusCode(), 503);
    backend.respondJson("GET", QStringLiteral("/api/mobile/v1/briefing/eligibility"), 200, R"({"item":{"allowed":true}})");
    EXPECT_TRUE(run(client.checkEligibility()).ok());

    // Of the four entries, the number, the empty id and the missing id are skipped, and "a1"
    // remains. One bad recording doesn't fail the list, unlike a bad record in the legacy slot
    // list.
    backend.respondJson("GET", QStringLiteral("/api/mobile/v1/academy/briefings"), 200,
                        R"({"items":[{"id":"a1","title":"One"},3,{"id":""},{"title":"no id"}]})");
    const auto list = run(client.recordings());
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.value->size(), 1U);
    EXPECT_EQ(list.value->front().title, QStringLiteral("One"));
}

TEST_F(BriefingClientTest, PlaybackIsPostedAndChecked) {
    auto client = api();
    const auto before = backend.requestCount();
    // The first id has the right length but upper-case letters, the second is one character short.
    // Both are refused with 404 before a request is made, which the unchanged request count
    // proves.
    EXPECT_EQ(failureOf(run(client.playback(QString(32, QLatin1Char('A'))))).statusCode(), 404);
    EXPECT_EQ(failureOf(run(client.playback(QString(31, QLatin1Char('a'))))).statusCode(), 404);
    EXPECT_EQ(backend.requestCount(), before) << "a bad video id sends nothing";

    const auto id = QStringLiteral("0123456789abcdef0123456789abcdef");
    // The playback URL is put on the loopback server itself, so that its host is one given to the
    // client in api().
    backend.respondJson("POST", QStringLiteral("/api/mobile/v1/academy/briefings/") + id + QStringLiteral("/playback"), 200,
                        (R"({"item":{"hlsUrl":")" + backend.baseUrl().toStdString() +
                         R"(/hls/manifest/video.m3u8","expiresInSeconds":600}})"));
    const auto playback = run(client.playback(id));
    ASSERT_TRUE(playback.ok()) << messageOf(playback);
    EXPECT_EQ(playback.value->expiresIn.count(), 600);
    // The POST carries an empty JSON object, not an empty body.
    EXPECT_EQ(backend.lastRequest().body, QByteArray("{}"));

    backend.respondJson("POST", QStringLiteral("/api/mobile/v1/briefing/live/playback"), 200,
                        R"({"item":{"hlsUrl":"http://evil.example/manifest/video.m3u8","expiresInSeconds":600}})");
    // Without a video id the live route is used. The answer is well formed and has status 200, but
    // its URL lies on a foreign host, so the client reports 503.
    EXPECT_EQ(failureOf(run(client.playback(std::nullopt))).statusCode(), 503);
    backend.respondJson("POST", QStringLiteral("/api/mobile/v1/briefing/live/playback"), 409,
                        R"({"code":"BRIEFING_HOST_NOT_STARTED"})");
    // A refusal by the server keeps its own status, here 409, where an unacceptable answer becomes
    // 503.
    EXPECT_EQ(failureOf(run(client.playback(std::nullopt))).statusCode(), 409);
    client.close();
    EXPECT_EQ(failureOf(run(client.current())).statusCode(), 503) << "a closed client refuses";
}

TEST_F(BriefingClientTest, LegacySourceFollowsCursorsWithTheKey) {
    legacySource();
    // Serves two pages: a request without query items gets day 2 and the cursor "c2", and a
    // request with a cursor gets day 3 and isDone.
    backend.on("GET", QStringLiteral("/legacy/api/v1/briefing-slots"), [](const RecordedRequest& request) {
        const auto cursor = request.queryItems.isEmpty() ? QString() : request.queryItems.front().second;
        if (cursor.isEmpty()) {
            return ScriptedResponse::json(200, R"({"data":[)" + legacySlot(2) + "],"
                                                   R"("pagination":{"isDone":false,"nextCursor":"c2"}})");
        }
        return ScriptedResponse::json(200, R"({"data":[)" + legacySlot(3) + R"(],"pagination":{"isDone":true}})");
    });
    const auto slots = run(briefing_slot_api::listAll());
    ASSERT_TRUE(slots.ok()) << messageOf(slots);
    ASSERT_EQ(slots.value->size(), 2U);
    EXPECT_EQ(slots.value->at(1).id, QStringLiteral("s3"));
    const auto requests = backend.requestsTo("GET", u"/legacy/api/v1/briefing-slots");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].queryItems.front(), (QPair<QString, QString>{"cursor", "c2"}));
    // Legacy requests identify themselves with the key alone; the Authorization header is checked
    // to be absent.
    EXPECT_EQ(requests[0].header("X-API-Key"), QByteArray(kKey));
    EXPECT_TRUE(requests[0].header("authorization").isEmpty());

    // A cursor seen before ends the list.
    backend.respondJson("GET", QStringLiteral("/legacy/api/v1/briefing-slots"), 200,
                        R"({"data":[],"pagination":{"isDone":false,"nextCursor":"again"}})");
    // Every page names "again" as the next cursor. The first answer makes it known, the second
    // repeats it, and the call fails instead of asking for ever.
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())), "Invalid briefing page");

    // A record whose "maxAttendees" is not a number fails the whole list, not only itself.
    backend.respondJson("GET", QStringLiteral("/legacy/api/v1/briefing-slots"), 200,
                        R"({"data":[)" + legacySlot(2) + R"(,{"_id":"bad","maxAttendees":"many"}]})");
    const auto unreadable = run(briefing_slot_api::listAll());
    EXPECT_FALSE(unreadable.ok());
    EXPECT_NE(messageOf(unreadable).find("maxAttendees"), std::string::npos) << messageOf(unreadable);

    // The route is scripted with the decoded path, while rawPath below shows what was sent: the
    // slash in the id is escaped as %2F, so the id stays one path segment.
    backend.respond("GET", QStringLiteral("/legacy/api/v1/briefing-slots/s/1"), ScriptedResponse::json(200, R"({"data":)" + legacySlot(4) + "}"));
    const auto one = run(briefing_slot_api::getById(QStringLiteral("s/1")));
    ASSERT_TRUE(one.ok()) << messageOf(one);
    EXPECT_EQ(one.value->id, QStringLiteral("s4"));
    EXPECT_EQ(backend.lastRequest().rawPath, QByteArray("/legacy/api/v1/briefing-slots/s%2F1"));
    // An id with the "qova:" prefix belongs to the other source. While the legacy source is active
    // it is refused, and the message asks for a fresh list.
    EXPECT_EQ(messageOf(run(briefing_slot_api::getById(QStringLiteral("qova:") + QString(36, QLatin1Char('a'))))),
              "Briefing source changed; refresh the list");
}

TEST_F(BriefingClientTest, ALegacyBaseLeftBlankIsNotConfiguredAndSendsNothing) {
    legacySource();
    // Empty, blank, a lone slash, no scheme, and a scheme other than HTTP: each gives
    // not_configured.
    for (const char* base : {"", "   ", "/", "legacy.example", "ftp://legacy.example"}) {
        appEnv().loadFromString(QStringLiteral("ZELTO_BRIEFING_LEGACY_BASE_URL=%1\n").arg(QLatin1String(base)));
        // Drops the remembered source, so each base starts with a new lookup.
        router.forget();
        EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())), "not_configured: Weekly Briefings are not configured yet.")
            << base;
        EXPECT_EQ(messageOf(run(briefing_slot_api::getById(QStringLiteral("s1")))),
                  "not_configured: Weekly Briefings are not configured yet.")
            << base;
        // Only the source was asked; no slot request reached the main back end.
        for (const RecordedRequest& request : backend.requests()) {
            EXPECT_EQ(request.path, QStringLiteral("/api/zelto/briefings/source")) << base;
        }
    }
    // The last base of the loop is still loaded, so the same failure comes back with its text in
    // Arabic and its code unchanged.
    app_language::set(u"ar");
    EXPECT_EQ(QString::fromStdString(messageOf(run(briefing_slot_api::listAll()))),
              QStringLiteral("not_configured: لم يتم إعداد اللقاءات الأسبوعية بعد."));
    // The language is application state that outlasts this test, and other tests compare English
    // messages. The expectation above is non-fatal, so this line is reached even when it fails.
    app_language::set(u"en");
}

TEST_F(BriefingClientTest, AnswersAreChecked) {
    legacySource();
    // Status 200 isn't enough: an HTML body is reported as invalid_response.
    backend.respond("GET", QStringLiteral("/legacy/api/v1/briefing-slots"), ScriptedResponse::text(200, "<html></html>", "text/html"));
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())),
              "invalid_response: Weekly Briefings received an unexpected response. Please try again.");
    ScriptedResponse unavailable = ScriptedResponse::json(503, "{}");
    // The request id from the answer's header has to survive into the exception, next to the
    // status.
    unavailable.headers.append(qMakePair(QByteArray("x-request-id"), QByteArray("r-1")));
    backend.respond("GET", QStringLiteral("/legacy/api/v1/briefing-slots"), unavailable);
    const auto failed = run(briefing_slot_api::listAll());
    EXPECT_EQ(messageOf(failed), "service_unavailable: Weekly Briefings is temporarily unavailable. Please try again shortly.");
    EXPECT_EQ(failed.networkError().requestId(), QStringLiteral("r-1"));
    EXPECT_EQ(failed.networkError().statusCode(), 503);
    backend.respondJson("GET", QStringLiteral("/legacy/api/v1/briefing-slots"), 422, "{}");
    // "request_failed" is 14 characters long, so this compares the code and leaves the message
    // open.
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())).substr(0, 14), "request_failed");
}

TEST_F(BriefingClientTest, SourceIsRememberedThirtySecondsAndPausesClearIt) {
    backend.respondJson("GET", QStringLiteral("/api/zelto/briefings/source"), 200, R"({"data":{"mode":"legacy"}})");
    EXPECT_TRUE(run(router.resolve()).ok());
    // At 10 seconds the answer from second 0 is still used. The next step reaches second 31, past
    // the thirty seconds, and causes the second request.
    clock.advance(std::chrono::seconds(10));
    EXPECT_EQ(*run(router.resolve()).value, QStringLiteral("legacy"));
    EXPECT_EQ(backend.requestsTo("GET", u"/api/zelto/briefings/source").size(), 1);
    clock.advance(std::chrono::seconds(21));
    EXPECT_TRUE(run(router.resolve()).ok());
    EXPECT_EQ(backend.requestsTo("GET", u"/api/zelto/briefings/source").size(), 2);

    backend.respondJson("GET", QStringLiteral("/api/zelto/briefings/source"), 200,
                        R"({"data":{"mode":"qova_v2","v2_available":false}})");
    // Another 31 seconds outdate the source remembered by the last resolve(). Both listAll() calls
    // then ask again, which takes the count from 2 to 4.
    clock.advance(std::chrono::seconds(31));
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())), "QOVA briefings are paused");
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())), "QOVA briefings are paused");
    EXPECT_EQ(backend.requestsTo("GET", u"/api/zelto/briefings/source").size(), 4) << "a pause is not remembered";

    // No clock step is needed here, since the pause before it left nothing remembered. A mode that
    // isn't known fails and isn't treated as legacy.
    backend.respondJson("GET", QStringLiteral("/api/zelto/briefings/source"), 200, R"({"data":{"mode":"other"}})");
    EXPECT_EQ(messageOf(run(router.resolve())), "Invalid briefing source");
}

TEST_F(BriefingClientTest, CurrentSourceReadsNumberedPages) {
    backend.respondJson("GET", QStringLiteral("/api/zelto/briefings/source"), 200,
                        R"({"data":{"mode":"qova_v2","v2_available":true}})");
    // Builds one numbered page. The id is "qova:" plus 35 letters and the page number, which makes
    // 36 characters for a single digit. lastText goes into "last_page" unquoted, so a test can
    // write a number in a form std::to_string would not give.
    const auto page = [](int number, int last, bool empty = false, const char* lastText = nullptr) {
        const std::string slot = R"({"_id":"qova:)" + std::string(35, 'a') + std::to_string(number) +
                                 R"(","source":"qova_v2","startsAt":"2026-03-02T06:00:00Z"})";
        return R"({"data":[)" + (empty ? std::string() : slot) + R"(],"current_page":)" + std::to_string(number) +
               R"(,"last_page":)" + (lastText ? std::string(lastText) : std::to_string(last)) + "}";
    };
    const auto answer = [this, &page](int last, int emptyPage, const char* lastText = nullptr) {
        // The handler holds page by reference, so it may run only while this test body is active.
        // The other values are copied, because they are parameters that end when answer() returns.
        backend.on("GET", QStringLiteral("/api/zelto/briefings/v2/slots"),
                   [&page, last, emptyPage, lastText](const RecordedRequest& request) {
                       const int number = request.queryItems.front().second.toInt();
                       return ScriptedResponse::json(200, page(number, last, number == emptyPage, lastText));
                   });
    };
    // Pages are numbered from 1, so an emptyPage of 0 leaves none empty and three pages give three
    // slots.
    answer(3, 0);
    const auto slots = run(briefing_slot_api::listAll());
    ASSERT_TRUE(slots.ok()) << messageOf(slots);
    EXPECT_EQ(slots.value->size(), 3U);
    // Page 2 of 3 has no slots. The whole list fails, and the slots of the other pages are not
    // returned as if they were complete.
    answer(3, 2);
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())), "Incomplete briefing pages");
    // 2.0 equals 2 in value, but a page number written as a fraction is refused.
    answer(2, 0, "2.0");
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())), "Invalid briefing page");
    answer(0, 0);
    EXPECT_EQ(run(briefing_slot_api::listAll()).value->size(), 1U) << "last page 0 ends after page 1";
    // The answer claims to be page 2 when page 1 was asked for, so the page number is checked
    // against the request.
    backend.respondJson("GET", QStringLiteral("/api/zelto/briefings/v2/slots"), 200,
                        R"({"data":[],"current_page":2,"last_page":3})");
    EXPECT_EQ(messageOf(run(briefing_slot_api::listAll())), "Invalid briefing page");

    // The path takes the id without its "qova:" prefix.
    backend.respondJson("GET", QStringLiteral("/api/zelto/briefings/v2/slots/") + QString(36, QLatin1Char('b')), 200,
                        R"({"data":{"_id":"qova:x","title":"One"}})");
    const auto one = run(briefing_slot_api::getById(QStringLiteral("qova:") + QString(36, QLatin1Char('b'))));
    ASSERT_TRUE(one.ok()) << messageOf(one);
    EXPECT_EQ(one.value->title, QStringLiteral("One"));
    // With 35 characters after the prefix the id has the wrong shape, and it gets the same message
    // as an id from the other source.
    EXPECT_EQ(messageOf(run(briefing_slot_api::getById(QStringLiteral("qova:") + QString(35, QLatin1Char('b'))))),
              "Briefing source changed; refresh the list");
}
