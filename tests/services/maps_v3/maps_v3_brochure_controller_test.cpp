// The brochure job controller on a manual clock: the stored request and key, re-attaching, polling in the
// foreground, retry versus restart, the session check and the one PDF download per job.
#include "services/maps_v3/maps_v3_brochure_controller.h"
#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "support/maps_v3_brochure_fake.h"
#include "support/maps_v3_fake_http.h"

#include <QSignalSpy>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Drives the brochure controller through a fake HTTP layer and a fake service, with time moved by
// hand. Submitting stores the request and its key, sends the create call, stores the job id and
// then reads the job every three seconds until it is ready, fails or meets an error. Opening a
// second controller on the same harness plays the page being reopened: it works from the stored
// record alone. Tests compare request counts before and after a step to show what was sent and
// what was not.
const QString kOrigin = QStringLiteral("https://api.example");

// Builds a request the controller accepts with the default arguments. Project ids run p0, p1 and
// so on, and only p0 names a unit. Counts of 0 and 11 give requests that break the rules.
boost::json::object selection(int projects = 2, const char* unit = "u-1") {
    boost::json::array items;
    for (int i = 0; i < projects; ++i) {
        items.push_back({{"id", "p" + std::to_string(i)},
                         {"unit_ids", i == 0 ? boost::json::array{unit} : boost::json::array{}}});
    }
    return {
        {"projects", items},
        {"language", "ar"},
        {"currency", "AED"},
        {"branding", {{"include_photo", false}, {"include_contact", true}, {"include_description", true}}}};
}

// Holds what outlives a page: the stored preferences, the service with its jobs, the account and
// the clock. The HTTP fake and the controllers call back into this object, so it must stay in
// place and outlive them.
struct Harness {
    Harness()
        : http(std::make_shared<FakeBrochureHttp>(
              [this](const MapsV3HttpRequest& r) { return service.answer(r); })) {}

    std::unique_ptr<MapsV3BrochureController> open() {
        auto api = std::make_shared<MapsV3BrochureApi>(
            http, [] { return HeaderMap(); }, [] { return QString::fromLatin1(brochure_test::kBase); });
        // The account is passed as a function, so a test that changes it later is noticed at the
        // controller's next check. The 7 in front is the account the controller belongs to.
        auto controller = std::make_unique<MapsV3BrochureController>(
            QStringLiteral("7"), api, [this] { return account; }, kOrigin, preferences);
        // Initialising restores a stored record, so a controller returned from here has already
        // re-attached or dropped it.
        maps_v3_test::wait(controller->initialize());
        return controller;
    }
    // Reads the store directly instead of asking the controller. With nothing stored it gives an
    // empty object, on which at() throws.
    [[nodiscard]] boost::json::object record(const MapsV3BrochureController& controller) const {
        const std::optional<QString> text = preferences.getText(controller.recordKey());
        return text ? boost::json::parse(text->toStdString()).as_object() : boost::json::object{};
    }

    ManualClock clock;
    ScopedClockOverride useClock{clock};
    fakes::MemoryPreferenceStore preferences;
    brochure_test::FakeBrochureService service;
    std::shared_ptr<FakeBrochureHttp> http;
    std::optional<QString> account = QStringLiteral("7");
};

}  // namespace

TEST(MapsV3BrochureController, SubmitStoresTheRecordFirstThenPollsEveryThreeSecondsUntilReady) {
    Harness h;
    auto controller = h.open();
    // The key joins the percent-encoded origin and the account id, so another server or account
    // has a record of its own.
    EXPECT_EQ(controller->recordKey(),
              QStringLiteral("maps_v3_generated_brochure_v1_https%3A%2F%2Fapi.example_7"));
    ASSERT_TRUE(controller->available());
    boost::json::object storedAtCreate;
    // The override sees a request before the service does; returning nullopt passes it on. Here it
    // only takes a copy of the record at the moment of the create call, the one request with a
    // JSON body.
    h.service.override = [&](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
        if (request.jsonBody) {
            storedAtCreate = h.record(*controller);
        }
        return std::nullopt;
    };
    maps_v3_test::wait(controller->submit(selection()));
    ASSERT_FALSE(storedAtCreate.empty()) << "the record is stored before the service is called";
    // The id comes with the service's answer, so the first write can hold only the request and the
    // key.
    EXPECT_TRUE(storedAtCreate.at("job_id").is_null());
    EXPECT_EQ(storedAtCreate.at("request"), boost::json::value(selection()));
    const boost::json::object record = h.record(*controller);
    EXPECT_EQ(record.at("key").as_string(), controller->key()->toStdString());
    EXPECT_EQ(record.at("job_id").as_string(), controller->jobId()->toStdString());
    EXPECT_TRUE(controller->unresolved());
    EXPECT_TRUE(controller->polling());

    // One millisecond short of the interval nothing has been read; the next step completes the
    // 3'000 ms and causes the first read.
    h.clock.advance(2999ms);
    EXPECT_EQ(h.http->count(controller->jobId().value()), 0);
    h.clock.advance(1ms);
    EXPECT_EQ(controller->job()->state, QStringLiteral("generating"));
    // The second read, six seconds after the submit, finds the job ready.
    h.clock.advance(3s);
    EXPECT_TRUE(controller->job()->ready());
    EXPECT_FALSE(controller->unresolved());
    EXPECT_FALSE(controller->polling()) << "a ready job is no longer polled";
    h.clock.advance(30s);
    // Ten more intervals have passed and the count is still the two reads from above.
    EXPECT_EQ(h.http->count(controller->jobId().value()), 2);
}

TEST(MapsV3BrochureController, ClosingBeforeTheCreateAnswerResendsTheSameKeyOnReopen) {
    Harness h;
    QString firstKey;
    {
        auto controller = h.open();
        // Holds the create call unanswered, which leaves a stored record with a key and no job id.
        h.service.override = [](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
            return request.jsonBody ? std::optional<FakeBrochureHttp::Reply>(FakeBrochureHttp::Held{})
                                    : std::nullopt;
        };
        // Waiting here would not end while the answer is held, so the task is only kept alive. The
        // key is already set when the call returns.
        [[maybe_unused]] auto submitting = controller->submit(selection());
        firstKey = controller->key().value();
        EXPECT_TRUE(controller->busy());
        controller->dispose();
    }
    h.http->release(MapsV3HttpAnswer{500, {}});  // the late answer reaches nobody
    h.service.override = nullptr;
    auto reopened = h.open();
    // One create came from the closed page and one from reopening, since a record without a job id
    // makes the controller send the request again. The same key lets the service recognise the
    // repeat.
    ASSERT_EQ(h.http->count(QStringLiteral("/brochures"), true), 2);
    EXPECT_EQ(FakeBrochureHttp::header(h.http->requests.back(), "Idempotency-Key"), firstKey.toUtf8());
    ASSERT_TRUE(reopened->jobId());
    EXPECT_EQ(h.record(*reopened).at("job_id").as_string(), reopened->jobId()->toStdString());
    EXPECT_EQ(reopened->request(), selection());
    EXPECT_EQ(h.service.jobByKey.size(), 1U) << "the service made one job";
}

TEST(MapsV3BrochureController, ReopeningReattachesToTheStoredJobAndResumesPolling) {
    Harness h;
    QString jobId;
    {
        auto controller = h.open();
        maps_v3_test::wait(controller->submit(selection()));
        jobId = controller->jobId().value();
        // The page goes to the background before it closes; the reopened controller polls all the
        // same, as this setting is not carried over.
        controller->setForeground(false);
        controller->dispose();
    }
    auto reopened = h.open();
    EXPECT_EQ(reopened->jobId(), jobId);
    EXPECT_EQ(h.http->count(QStringLiteral("/brochures"), true), 1) << "nothing is created again";
    // This is the first read of the job, made while opening. The one three seconds later is the
    // second and finds it ready.
    EXPECT_EQ(reopened->job()->state, QStringLiteral("generating"));
    EXPECT_TRUE(reopened->polling());
    EXPECT_GE(reopened->requestRevision(), 1U) << "the page copies the restored choices";
    h.clock.advance(3s);
    EXPECT_TRUE(reopened->job()->ready());
}

TEST(MapsV3BrochureController, UnusableStoredRecordsAreDropped) {
    // Writes the same three fields as the controller does, so each case is wrong only in the part
    // its name gives.
    const auto stored = [](boost::json::object request, const char* key, boost::json::value jobId) {
        return QString::fromStdString(boost::json::serialize(
            boost::json::object{{"request", std::move(request)}, {"key", key}, {"job_id", jobId}}));
    };
    boost::json::object duplicated = selection();
    // Adds a copy of p0 behind p1, which makes three projects, a count within the limit, with one
    // id twice.
    duplicated["projects"].as_array().push_back(duplicated["projects"].as_array().front());
    boost::json::object badCurrency = selection();
    badCurrency["currency"] = "EUR";
    const std::vector<std::pair<const char*, QString>> cases = {
        {"a key that is no UUID", stored(selection(), "key-1", nullptr)},
        {"11 projects", stored(selection(11), "3f2c1a9e-1111-4222-8333-444455556666", nullptr)},
        {"a project twice", stored(duplicated, "3f2c1a9e-1111-4222-8333-444455556666", nullptr)},
        {"another currency", stored(badCurrency, "3f2c1a9e-1111-4222-8333-444455556666", nullptr)},
        {"a job id that is no UUID", stored(selection(), "3f2c1a9e-1111-4222-8333-444455556666", "job")},
        {"no JSON", QStringLiteral("{")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Harness h;
        // Opened only to learn the record's key. The text is stored afterwards, so it is the
        // second open that has to judge it.
        auto probe = h.open();
        (void)h.preferences.setText(probe->recordKey(), text);
        auto controller = h.open();
        // The bad record leaves the store too, so the next opening doesn't meet it again.
        EXPECT_FALSE(h.preferences.contains(controller->recordKey()));
        EXPECT_FALSE(controller->request());
        EXPECT_FALSE(controller->key());
        EXPECT_FALSE(controller->error());
        EXPECT_TRUE(controller->available()) << "the page starts empty and usable";
    }
}

TEST(MapsV3BrochureController, SigningOutWhilePolledExpiresTheSessionAndStopsPolling) {
    Harness h;
    auto controller = h.open();
    maps_v3_test::wait(controller->submit(selection()));
    // The count before signing out; staying equal to it means that not even the due status read
    // was sent.
    const int reads = static_cast<int>(h.http->requests.size());
    h.account.reset();
    // The poll checks the account first and ends with a 401 made locally, since no request goes
    // out.
    h.clock.advance(3s);
    ASSERT_TRUE(controller->error());
    EXPECT_EQ(controller->error()->code(), QStringLiteral("SESSION_EXPIRED"));
    EXPECT_EQ(controller->error()->statusCode(), 401);
    EXPECT_FALSE(controller->available());
    EXPECT_EQ(static_cast<int>(h.http->requests.size()), reads) << "nothing is sent for another account";
    EXPECT_FALSE(controller->polling());
    h.clock.advance(30s);
    EXPECT_EQ(static_cast<int>(h.http->requests.size()), reads);
}

TEST(MapsV3BrochureController, RetryRestartsAFailedJobButReReadsAfterAServerError) {
    Harness h;
    // Sets the state in which the fake's jobs end; it is changed to ready below, before the job is
    // started over.
    h.service.failState = "failed";
    auto controller = h.open();
    maps_v3_test::wait(controller->submit(selection()));
    const QString firstKey = controller->key().value();
    // Two intervals: the first read finds the job generating, the second finds it failed.
    h.clock.advance(6s);
    ASSERT_TRUE(controller->job()->failed());
    EXPECT_TRUE(controller->replaceable());
    h.service.failState = "ready";
    // The failed job can't be read into a better state, so retry sends the unchanged request as a
    // new create call.
    maps_v3_test::wait(controller->retry());
    ASSERT_TRUE(controller->key());
    EXPECT_NE(*controller->key(), firstKey) << "a failed job starts over under a new key";
    EXPECT_EQ(controller->request(), selection());
    EXPECT_EQ(h.http->count(QStringLiteral("/brochures"), true), 2);

    // A 5xx while the job id is known: Retry reads the same job again.
    const QString jobId = controller->jobId().value();
    const QString key = controller->key().value();
    // Capabilities requests still go through, so the error comes from reading the job.
    h.service.override = [](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
        if (!request.url.path().endsWith(QStringLiteral("capabilities"))) {
            return FakeBrochureHttp::json(503, boost::json::object{{"request_id", "x"}});
        }
        return std::nullopt;
    };
    h.clock.advance(3s);
    ASSERT_TRUE(controller->error());
    // The text is built from the status, and the request_id of x does not appear in it.
    EXPECT_EQ(controller->error()->message(), QStringLiteral("HTTP 503 \u00b7 -"));
    // After a 503 the job may still be running, so it must not be given up for a new one.
    EXPECT_FALSE(controller->replaceable());
    EXPECT_FALSE(controller->polling()) << "an error stops polling";
    h.service.override = nullptr;
    // With the job id known and the job not failed, retry takes the reading path: id and key stay
    // the same and the error is cleared.
    maps_v3_test::wait(controller->retry());
    EXPECT_EQ(controller->jobId(), jobId);
    EXPECT_EQ(controller->key(), key);
    EXPECT_FALSE(controller->error());
    EXPECT_EQ(h.http->count(QStringLiteral("/brochures"), true), 2) << "nothing is created again";
}

TEST(MapsV3BrochureController, ExpiredJobsAndRefusedSelectionsMayBeReplaced) {
    Harness h;
    auto controller = h.open();
    // Refuses the create call, so the controller is left with an error, a stored request and no
    // job id.
    h.service.override = [](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
        if (request.jsonBody) {
            return FakeBrochureHttp::json(422, boost::json::object{{"message", "Pick fewer units."}});
        }
        return std::nullopt;
    };
    maps_v3_test::wait(controller->submit(selection()));
    EXPECT_EQ(controller->error()->code(), QStringLiteral("INVALID_SELECTION"));
    EXPECT_TRUE(controller->replaceable()) << "422 before a job exists";
    EXPECT_FALSE(controller->unresolved());
    h.service.override = nullptr;
    // With the refusal lifted, retry sends the request again and this time receives a job id.
    maps_v3_test::wait(controller->retry());
    ASSERT_TRUE(controller->jobId());
    h.service.override = [](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
        // Leaving out create and capabilities requests means that the 410 answers the next status
        // read.
        if (!request.jsonBody && !request.url.path().endsWith(QStringLiteral("capabilities"))) {
            return FakeBrochureHttp::json(
                410, boost::json::object{{"error", {{"code", "JOB_EXPIRED"}, {"message", "Gone."}}}});
        }
        return std::nullopt;
    };
    h.clock.advance(3s);
    EXPECT_EQ(controller->error()->code(), QStringLiteral("JOB_EXPIRED"));
    EXPECT_TRUE(controller->replaceable()) << "410 even with a job id";

    // A local refusal: the request breaks the rules and is never sent.
    Harness fresh;
    auto other = fresh.open();
    // No projects at all breaks the rules. The error carries the same code and status as a refusal
    // by the service, so the page can treat both alike.
    maps_v3_test::wait(other->submit(selection(0)));
    EXPECT_EQ(other->error()->code(), QStringLiteral("INVALID_SELECTION"));
    EXPECT_EQ(other->error()->statusCode(), 422);
    EXPECT_EQ(fresh.http->count(QStringLiteral("/brochures"), true), 0);
}

TEST(MapsV3BrochureController, TheBackgroundStopsPollingAndTheForegroundRediscovers) {
    Harness h;
    auto controller = h.open();
    maps_v3_test::wait(controller->submit(selection()));
    controller->setForeground(false);
    EXPECT_FALSE(controller->polling());
    // Ten intervals pass in the background without a single read.
    h.clock.advance(30s);
    EXPECT_EQ(h.http->count(controller->jobId().value()), 0);
    // Opening has already asked for the capabilities, so the check below looks for one more and
    // not for a fixed total.
    const int discoveries = h.http->count(QStringLiteral("/capabilities"));
    // No time passes after this call, so the capabilities request and the job read belong to the
    // return itself and don't wait for the next interval.
    controller->setForeground(true);
    EXPECT_EQ(h.http->count(QStringLiteral("/capabilities")), discoveries + 1);
    EXPECT_EQ(controller->job()->state, QStringLiteral("generating")) << "the job is read again at once";
    EXPECT_TRUE(controller->polling());
}

TEST(MapsV3BrochureController, TwoQuickExportsDownloadThePdfOnce) {
    Harness h;
    auto controller = h.open();
    maps_v3_test::wait(controller->submit(selection()));
    // Two reads at three seconds each bring the job to ready, which the export needs.
    h.clock.advance(6s);
    ASSERT_TRUE(controller->job()->ready());
    // Holding the download keeps the first export in flight while the second begins.
    h.service.override = [](const MapsV3HttpRequest& request) -> std::optional<FakeBrochureHttp::Reply> {
        if (request.url.path().endsWith(QStringLiteral("/download"))) {
            return FakeBrochureHttp::Held{};
        }
        return std::nullopt;
    };
    QCoro::Task<QByteArray> first = controller->pdf();
    // Joins the download under way instead of starting another, so the single release below
    // completes both tasks.
    QCoro::Task<QByteArray> second = controller->pdf();
    EXPECT_EQ(h.http->count(QStringLiteral("/download")), 1);
    h.http->release(MapsV3HttpAnswer{200, brochure_test::pdfOf(2048)});
    EXPECT_EQ(maps_v3_test::wait(std::move(first)).size(), 2048);
    EXPECT_EQ(maps_v3_test::wait(std::move(second)).size(), 2048);
    // Taken after both exports, so the difference below belongs to the third one alone.
    const int reads = h.http->count(controller->jobId().value());
    EXPECT_EQ(maps_v3_test::wait(controller->pdf()).size(), 2048);
    EXPECT_EQ(h.http->count(QStringLiteral("/download")), 1) << "later exports use the bytes in memory";
    EXPECT_EQ(h.http->count(controller->jobId().value()), reads + 1) << "the status is read before every use";
    controller->dispose();
    EXPECT_FALSE(controller->hasPdf()) << "the PDF goes with the page";
}

TEST(MapsV3BrochureController, AFailedWriteOfTheRecordIsReported) {
    Harness h;
    auto controller = h.open();
    // Switched on after opening, so the first write to fail is the record written by submit.
    h.preferences.failWrites();
    maps_v3_test::wait(controller->submit(selection()));
    ASSERT_TRUE(controller->error());
    EXPECT_EQ(controller->error()->code(), QStringLiteral("PERSISTENCE_FAILED"));
    // A request sent without its stored key could not be repeated under that key after reopening,
    // so the failed write stops the submit before the create call.
    EXPECT_EQ(h.http->count(QStringLiteral("/brochures"), true), 0) << "nothing is sent without the record";
}
