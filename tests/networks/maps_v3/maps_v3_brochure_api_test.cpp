// The collection-brochure client: capabilities, job answers, the error rules and the PDF checks.
#include "networks/maps_v3/maps_v3_brochure_api.h"
#include "support/maps_v3_brochure_fake.h"
#include "support/maps_v3_fake_http.h"

#include <gtest/gtest.h>

using brochure_test::capabilities;
using brochure_test::job;

namespace {

// It has to have the form of a UUID, since status() refuses other ids before sending and the job
// reader refuses them in answers.
constexpr char kJobId[] = "0b0c0001-0000-4000-8000-00000000abcd";

// The accept value is only a default: download() sends application/pdf in its place.
HeaderMap sessionHeaders() {
    return {{QStringLiteral("authorization"), QStringLiteral("Bearer secret")},
            {QStringLiteral("accept"), QStringLiteral("application/json")}};
}

struct Fixture {
    explicit Fixture(FakeBrochureHttp::Handler handler,
                     QString base = QString::fromLatin1(brochure_test::kBase))
        : http(std::make_shared<FakeBrochureHttp>(std::move(handler))),
          api(http, sessionHeaders, [base] { return base; }) {}
    // Declared before api because members are initialised in this order and api is built from
    // http. The fake is shared, so tests can read the recorded requests while the client uses it.
    std::shared_ptr<FakeBrochureHttp> http;
    MapsV3BrochureApi api;
};

// The exception a task ends with; fails the test when it ends without one.
template <class T>
MapsV3BrochureException failureOf(QCoro::Task<T> task) {
    try {
        maps_v3_test::wait(std::move(task));
    } catch (const MapsV3BrochureException& error) {
        return error;
    }
    ADD_FAILURE() << "no MapsV3BrochureException";
    // Only there to satisfy the return type. The failure is already recorded, and the caller's
    // comparisons can still run on the empty texts.
    return {QString(), QString()};
}

// Gives a client that has already passed discover(), which the other calls need before they send
// anything. The capabilities request is thus the first one recorded, and a test finds its own with
// requests.back().
Fixture discovered(FakeBrochureHttp::Handler then) {
    // The handler is copied into the lambda because the fixture, and with it the lambda, outlives
    // this function's parameter.
    Fixture fixture([then](const MapsV3HttpRequest& request) -> FakeBrochureHttp::Reply {
        if (request.url.path().endsWith(QStringLiteral("/capabilities"))) {
            return FakeBrochureHttp::json(200, capabilities());
        }
        return then(request);
    });
    maps_v3_test::wait(fixture.api.discover());
    return fixture;
}

}  // namespace

TEST(MapsV3BrochureApi, CapabilitiesOutsideTheProtocolMakeTheServiceUnavailable) {
    const QString fallback = QString::fromLatin1(maps_v3_brochure::kNotAvailable);
    struct Case {
        const char* name;
        std::function<void(boost::json::object&)> change;
        QString message;
    };
    // Each case spoils an answer that is otherwise valid. A wrong limit, a missing language or
    // currency, another protocol or a flag of the wrong type all count as an unavailable service,
    // not as an unreadable answer.
    const std::vector<Case> cases = {
        {"12 projects", [](auto& c) { c["max_projects"] = 12; }, fallback},
        {"no fa",
         [](auto& c) {
             c["languages"] = {"en", "ar"};
         },
         fallback},
        {"no ALL",
         [](auto& c) {
             c["currencies"] = {"AED", "USD", "RUB"};
         },
         fallback},
        {"another protocol", [](auto& c) { c["protocol"] = "zelto-brochures-2"; }, fallback},
        {"600-character message",
         [](auto& c) {
             // A service that declares itself unavailable may give its own reason, which is shown
             // trimmed as in the maintenance case below. A text of 600 characters is too long and
             // gives way to the standard one.
             c["available"] = false;
             c["message"] = std::string(600, 'm');
         },
         fallback},
        {"40-character message, trimmed",
         [](auto& c) {
             c["available"] = false;
             c["message"] = "  Brochures are paused for maintenance.  ";
         },
         QStringLiteral("Brochures are paused for maintenance.")},
        {"available as text", [](auto& c) { c["available"] = "true"; }, fallback},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        boost::json::object answer = capabilities();
        entry.change(answer);
        Fixture fixture([answer](const MapsV3HttpRequest&) { return FakeBrochureHttp::json(200, answer); });
        const MapsV3BrochureException error = failureOf(fixture.api.discover());
        EXPECT_EQ(error.code(), QStringLiteral("SERVICE_UNAVAILABLE"));
        EXPECT_EQ(error.message(), entry.message);
        EXPECT_FALSE(fixture.api.available());
        // Nothing else is asked of a service that is not available.
        EXPECT_EQ(failureOf(fixture.api.status(QString::fromLatin1(kJobId))).code(),
                  QStringLiteral("SERVICE_UNAVAILABLE"));
        EXPECT_EQ(fixture.http->requests.size(), 1U);
    }
}

TEST(MapsV3BrochureApi, DiscoverSendsTheSessionHeadersWithoutRedirectsAndAvailabilityFollowsEachCall) {
    int calls = 0;
    Fixture fixture([&calls](const MapsV3HttpRequest&) {
        // The first answer is good and the later ones are not, so the second discover() has to
        // take back an availability that was already granted.
        return ++calls == 1 ? FakeBrochureHttp::json(200, capabilities())
                            : FakeBrochureHttp::raw(200, "<html>");
    });
    maps_v3_test::wait(fixture.api.discover());
    EXPECT_TRUE(fixture.api.available());
    const MapsV3HttpRequest& sent = fixture.http->requests.front();
    EXPECT_EQ(sent.url.toString(), QStringLiteral("https://api.example/api/v2/brochures/capabilities"));
    // With redirects off, a 3xx answer comes back to the client as it is, instead of carrying the
    // session headers on to another URL.
    EXPECT_FALSE(sent.followRedirects);
    // The timeouts differ by call: 40 seconds here, 120 for a download and 360 for creating a job.
    EXPECT_EQ(sent.receiveTimeout, std::chrono::seconds(40));
    EXPECT_EQ(FakeBrochureHttp::header(sent, "authorization"), QByteArray("Bearer secret"));
    // A body that is no JSON is an invalid response, unlike readable capabilities with wrong
    // values, which give SERVICE_UNAVAILABLE. Both leave the client unavailable.
    EXPECT_EQ(failureOf(fixture.api.discover()).code(), QStringLiteral("RESPONSE_INVALID"));
    EXPECT_FALSE(fixture.api.available()) << "every discover starts unavailable";
}

TEST(MapsV3BrochureApi, BearerTokenStaysOffPlainHttpToAnotherComputer) {
    // The loopback address is exempt from the https rule, so the token is sent even over plain
    // http.
    Fixture local([](const MapsV3HttpRequest&) { return FakeBrochureHttp::json(200, capabilities()); },
                  QStringLiteral("http://127.0.0.1:8080/api/v2/brochures"));
    maps_v3_test::wait(local.api.discover());
    EXPECT_FALSE(FakeBrochureHttp::header(local.http->requests.front(), "authorization").isEmpty());
    // To another computer over plain http nothing is sent, and the failure says why.
    Fixture remote([](const MapsV3HttpRequest&) { return FakeBrochureHttp::json(200, capabilities()); },
                   QStringLiteral("http://brochures.example/api/v2/brochures"));
    const MapsV3BrochureException error = failureOf(remote.api.discover());
    // This code is in lower case, unlike the others in these tests, so compare it exactly as
    // written.
    EXPECT_EQ(error.code(), QStringLiteral("https_required"));
    EXPECT_EQ(error.message(), QStringLiteral("This service must be reached over https."));
    EXPECT_TRUE(remote.http->requests.empty());
    EXPECT_FALSE(remote.api.available());
}

TEST(MapsV3BrochureApi, JobAnswersAreCheckedStrictly) {
    struct Case {
        const char* name;
        boost::json::object answer;
        bool accepted;
    };
    // Takes the object by value and returns the changed copy, so that no case sees another's
    // change.
    const auto with = [](boost::json::object json, const char* key, boost::json::value value) {
        json[key] = std::move(value);
        return json;
    };
    const std::string id = kJobId;
    // A ready job needs a size from 5 to 41,943,040 bytes (40 * 1024 * 1024); a queued one may
    // leave it out. Digits as text are accepted, but 11 of them are refused even though
    // "00000002048" has a value within range, and so is the real number 2048.0. The file name must
    // carry exactly eight characters after its prefix, hyphens included: "0b0c-001" passes, while
    // "0b0c000" with seven and "0b0c00011" with nine fail.
    const std::vector<Case> cases = {
        {"queued without a size", job(id, "queued"), true},
        {"ready with 2048", job(id, "ready", 2048), true},
        {"ready with the text 2048", with(job(id, "ready"), "byte_size", "2048"), true},
        {"ready with 5 bytes", job(id, "ready", 5), true},
        {"ready with 40 MiB", with(job(id, "ready"), "byte_size", 41'943'040), true},
        {"ready without a size", job(id, "ready"), false},
        {"ready with 4", job(id, "ready", 4), false},
        {"ready with 41,943,041", with(job(id, "ready"), "byte_size", 41'943'041), false},
        {"ready with a real size", with(job(id, "ready"), "byte_size", 2048.0), false},
        {"ready with an 11-digit text", with(job(id, "ready"), "byte_size", "00000002048"), false},
        {"hyphens in the file name", with(job(id, "queued"), "filename", "ZELTO-collection-0b0c-001.pdf"),
         true},
        {"7 characters", with(job(id, "queued"), "filename", "ZELTO-collection-0b0c000.pdf"), false},
        {"9 characters", with(job(id, "queued"), "filename", "ZELTO-collection-0b0c00011.pdf"), false},
        {"another prefix", with(job(id, "queued"), "filename", "ZELTO-brochure-0b0c0001.pdf"), false},
        {"another protocol", with(job(id, "queued"), "protocol", "zelto-brochures-2"), false},
        {"an unknown state", with(job(id, "queued"), "state", "paused"), false},
        {"an id that is no UUID", with(job(id, "queued"), "id", "job-1"), false},
        {"a numeric id", with(job(id, "queued"), "id", 7), false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The handler may hold the case by reference, since the fixture ends within the same turn
        // of the loop.
        Fixture fixture = discovered(
            [&entry](const MapsV3HttpRequest&) { return FakeBrochureHttp::json(200, entry.answer); });
        if (entry.accepted) {
            const MapsV3BrochureJob read =
                maps_v3_test::wait(fixture.api.status(QString::fromLatin1(kJobId)));
            EXPECT_EQ(read.id, QString::fromLatin1(kJobId));
        } else {
            // A job answer that breaks the rules ends in a format error of its own type, without
            // one of the codes checked elsewhere, such as RESPONSE_INVALID.
            EXPECT_THROW(maps_v3_test::wait(fixture.api.status(QString::fromLatin1(kJobId))),
                         MapsV3BrochureFormatError);
        }
    }
    // The table only shows that a size given as text is accepted; this shows that it is read as
    // the number 2048.
    const MapsV3BrochureJob text = MapsV3BrochureJob::fromJson(with(job(id, "ready"), "byte_size", "2048"));
    EXPECT_EQ(text.byteSize, 2048);
    boost::json::object failed = job(id, "failed");
    // The server nests the code and message under "error", and the reader puts them directly on
    // the job. A failed job is final, so it must not count as pending.
    failed["error"] = {{"code", "UNIT_UNAVAILABLE"}, {"message", "No availability."}};
    const MapsV3BrochureJob failedJob = MapsV3BrochureJob::fromJson(failed);
    EXPECT_EQ(failedJob.code, QStringLiteral("UNIT_UNAVAILABLE"));
    EXPECT_EQ(failedJob.message, QStringLiteral("No availability."));
    EXPECT_FALSE(failedJob.pending());
}

TEST(MapsV3BrochureApi, FailedExchangesFollowTheErrorRules) {
    struct Case {
        const char* name;
        FakeBrochureHttp::Reply reply;
        QString code;
        QString message;
        // Stays empty when no answer came, and also for a 200 whose body cannot be read.
        std::optional<int> status;
    };
    // The same body is sent with 401, 403 and 429, and only 429 lets its code and message through.
    const boost::json::object serverError{{"error", {{"code", "TOO_MANY_JOBS"}, {"message", "Wait."}}}};
    // The status is looked at first: 401, 403 and 404 have fixed texts whatever the body says.
    // After that an error object from the server wins, with numbers turned into text (4091 becomes
    // "4091") and general wording where it is empty. Without such an object, 422 blames the
    // selection and 502 or 503 becomes a line with the status and request id, where an id that is
    // no UUID, like "abc", shows as "-".
    const std::vector<Case> cases = {
        {"401 whatever its body", FakeBrochureHttp::json(401, serverError), QStringLiteral("SESSION_EXPIRED"),
         QString::fromLatin1(maps_v3_brochure::kSessionExpired), 401},
        {"403", FakeBrochureHttp::json(403, serverError), QStringLiteral("ACCESS_DENIED"),
         QString::fromLatin1(maps_v3_brochure::kAccessDenied), 403},
        {"404", FakeBrochureHttp::raw(404, "<html>"), QStringLiteral("SERVICE_UNAVAILABLE"),
         QString::fromLatin1(maps_v3_brochure::kServiceMissing), 404},
        {"the server's own code", FakeBrochureHttp::json(429, serverError), QStringLiteral("TOO_MANY_JOBS"),
         QStringLiteral("Wait."), 429},
        {"a code and a message given as numbers",
         FakeBrochureHttp::json(409, boost::json::object{{"error", {{"code", 4091}, {"message", 12.5}}}}),
         QStringLiteral("4091"), QStringLiteral("12.5"), 409},
        {"an error object without texts",
         FakeBrochureHttp::json(409, boost::json::object{{"error", boost::json::object{}}}),
         QStringLiteral("REQUEST_FAILED"), QStringLiteral("The brochure request failed."), 409},
        {"422 with a message",
         FakeBrochureHttp::json(422, boost::json::object{{"message", "Pick fewer units."}}),
         QStringLiteral("INVALID_SELECTION"), QStringLiteral("Pick fewer units."), 422},
        {"422 without one", FakeBrochureHttp::json(422, boost::json::object{}),
         QStringLiteral("INVALID_SELECTION"), QString::fromLatin1(maps_v3_brochure::kReviewSelection), 422},
        {"503 with a request id that is no UUID",
         FakeBrochureHttp::json(503, boost::json::object{{"request_id", "abc"}}),
         QStringLiteral("BROCHURE_HTTP_ERROR"), QStringLiteral("HTTP 503 \u00b7 -"), 503},
        {"502 with a UUID request id",
         FakeBrochureHttp::json(502,
                                boost::json::object{{"request_id", "0b0c0001-0000-4000-8000-000000000001"}}),
         QStringLiteral("BROCHURE_HTTP_ERROR"),
         QStringLiteral("HTTP 502 \u00b7 0b0c0001-0000-4000-8000-000000000001"), 502},
        {"no answer", FakeBrochureHttp::Dropped{}, QStringLiteral("NETWORK_INTERRUPTED"),
         QString::fromLatin1(maps_v3_brochure::kInterrupted), std::nullopt},
        {"a redirect", FakeBrochureHttp::raw(302, {}), QStringLiteral("REQUEST_FAILED"),
         QString::fromLatin1(maps_v3_brochure::kRequestFailedRetry), 302},
        {"an answer that is no object", FakeBrochureHttp::raw(200, "[1]"), QStringLiteral("RESPONSE_INVALID"),
         QString::fromLatin1(maps_v3_brochure::kUnreadable), std::nullopt},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Only requests after the capabilities get the case's reply, so the failure below comes
        // from create() and not from discover().
        Fixture fixture = discovered([&entry](const MapsV3HttpRequest&) { return entry.reply; });
        const MapsV3BrochureException error =
            failureOf(fixture.api.create(boost::json::object{{"projects", boost::json::array{}}},
                                         QStringLiteral("3f2c1a9e-1111-4222-8333-444455556666")));
        EXPECT_EQ(error.code(), entry.code);
        EXPECT_EQ(error.message(), entry.message);
        EXPECT_EQ(error.statusCode(), entry.status);
    }
}

TEST(MapsV3BrochureApi, CreateSendsTheRequestUnderItsKey) {
    Fixture fixture = discovered(
        [](const MapsV3HttpRequest&) { return FakeBrochureHttp::json(201, job(kJobId, "queued")); });
    const boost::json::object body{
        {"projects", boost::json::array{{{"id", "p1"}, {"unit_ids", boost::json::array{}}}}},
        {"language", "en"}};
    const MapsV3BrochureJob created =
        maps_v3_test::wait(fixture.api.create(body, QStringLiteral("3f2c1a9e-1111-4222-8333-444455556666")));
    EXPECT_TRUE(created.pending());
    const MapsV3HttpRequest& sent = fixture.http->requests.back();
    // A job is created at the base URL itself, with no path added.
    EXPECT_EQ(sent.url.toString(), QString::fromLatin1(brochure_test::kBase));
    // An assertion and not an expectation, because the next line dereferences the body.
    ASSERT_TRUE(sent.jsonBody);
    // Both sides are compared as parsed JSON, so the order of keys and the spacing of the sent
    // text do not matter.
    EXPECT_EQ(boost::json::parse(sent.jsonBody->toStdString()), boost::json::value(body));
    // The caller chooses the key and it is sent unchanged, so that a repeat under the same key can
    // be recognised as the same request.
    EXPECT_EQ(FakeBrochureHttp::header(sent, "Idempotency-Key"),
              QByteArray("3f2c1a9e-1111-4222-8333-444455556666"));
    EXPECT_EQ(sent.receiveTimeout, std::chrono::seconds(360));
    // The id becomes part of the URL path, where "../other" would point to another resource.
    EXPECT_THROW(maps_v3_test::wait(fixture.api.status(QStringLiteral("../other"))),
                 MapsV3BrochureFormatError);
    EXPECT_EQ(fixture.http->requests.size(), 2U) << "a bad id is refused before anything is sent";
}

TEST(MapsV3BrochureApi, DownloadTakesExactlyTheAnnouncedPdf) {
    struct Case {
        const char* name;
        QByteArray body;
        bool accepted;
    };
    // Each refused body breaks one rule where possible: 2047 and 2049 bytes have the header but
    // the wrong length, while 2048 bytes of "x" have the right length and no header.
    const std::vector<Case> cases = {
        {"exact", brochure_test::pdfOf(2048), true},
        {"one byte short", brochure_test::pdfOf(2047), false},
        {"one byte long", brochure_test::pdfOf(2049), false},
        {"no PDF header", QByteArray(2048, 'x'), false},
        {"nothing", QByteArray(), false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        Fixture fixture =
            discovered([&entry](const MapsV3HttpRequest&) { return FakeBrochureHttp::raw(200, entry.body); });
        // The job is built here and not fetched with status(), so the only requests are the
        // capabilities and the download.
        const MapsV3BrochureJob ready = MapsV3BrochureJob::fromJson(job(kJobId, "ready", 2048));
        if (entry.accepted) {
            EXPECT_EQ(maps_v3_test::wait(fixture.api.download(ready)), entry.body);
            const MapsV3HttpRequest& sent = fixture.http->requests.back();
            EXPECT_TRUE(sent.url.path().endsWith(QStringLiteral("/download")));
            EXPECT_EQ(FakeBrochureHttp::header(sent, "accept"), QByteArray("application/pdf"));
            // The transfer is capped at the general PDF limit, not at the 2048 bytes announced, so
            // a body one byte too long does arrive and is refused by the length check.
            EXPECT_EQ(sent.maxBytes, maps_v3_brochure::kMaxPdfBytes);
            EXPECT_EQ(sent.receiveTimeout, std::chrono::seconds(120));
        } else {
            const MapsV3BrochureException error = failureOf(fixture.api.download(ready));
            // Wrong length, missing header and empty body share one code and one text; callers
            // cannot tell them apart.
            EXPECT_EQ(error.code(), QStringLiteral("PDF_INVALID"));
            EXPECT_EQ(error.message(), QString::fromLatin1(maps_v3_brochure::kPdfInvalid));
        }
    }
    Fixture fixture = discovered([](const MapsV3HttpRequest&) { return FakeBrochureHttp::Dropped{}; });
    // A job that is still queued is refused before anything is sent: a request would have been
    // dropped by this handler and given NETWORK_INTERRUPTED, as the ready job does next.
    EXPECT_EQ(failureOf(fixture.api.download(MapsV3BrochureJob::fromJson(job(kJobId, "queued")))).code(),
              QStringLiteral("PDF_NOT_READY"));
    EXPECT_EQ(failureOf(fixture.api.download(MapsV3BrochureJob::fromJson(job(kJobId, "ready", 2048)))).code(),
              QStringLiteral("NETWORK_INTERRUPTED"))
        << "a download cut off (too large, dropped) has no status";
}
