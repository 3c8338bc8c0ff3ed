// The third-generation map's REST client: retries and backoff, the shared catalogue scan with its seed,
// watchdog and public fallback, and the payment facets' cursor guard.
#include "networks/maps_v3/maps_v3_api.h"
#include "support/manual_clock.h"
#include "support/maps_v3_fake_http.h"
#include "support/wait_until.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace {

// The two bases share path endings, so tests tell them apart by their start. Catalogue scans and
// payment facets go to kMain first, while project(), units() and the catalogue fallback are
// expected on kPublic.
constexpr char kPublic[] = "https://maps.example/api/maps/v2";
constexpr char kMain[] = "https://api.example/zelto/maps/v3";

// The stated count is given apart from the real number of items, so that a test can make them
// disagree: catalogueOf(3, 2) lists p0, p1 and p2 but declares 2, which the parser must refuse as
// incomplete.
std::string catalogueOf(int count, int declared) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += (i ? "," : "") + std::string(R"({"id":"p)") + std::to_string(i) + R"(","name":"P)" +
                 std::to_string(i) + R"(","description":"long","amenities":["Pool"]})";
    }
    return R"({"items":[)" + items + R"(],"count":)" + std::to_string(declared) + "}";
}

std::shared_ptr<MapsV3Api> apiWith(std::shared_ptr<FakeMapsV3Http> http) {
    return std::make_shared<MapsV3Api>(std::move(http), kPublic, [] { return QString::fromLatin1(kMain); });
}

// The outcome of one call. Once done is true, exactly one of value and error is set; before that
// both are empty.
template <class T>
struct Running {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

// Both parameters are taken by value, because they then live in the coroutine's own frame. A
// reference to out would dangle as soon as start() returns while the call is still suspended.
template <class T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Running<T>> out) {
    try {
        out->value = co_await std::move(task);
    } catch (...) {
        out->error = std::current_exception();
    }
    // Reached after success and failure alike, so a failed call also ends the wait, and whoever
    // sees done finds value or error already in place.
    out->done = true;
}

template <class T>
std::shared_ptr<Running<T>> start(QCoro::Task<T> task) {
    auto out = std::make_shared<Running<T>>();
    // The call runs at once up to its first suspension and goes on after the returned task is
    // dropped, so tests can look at the first request right after start(). The shared result is
    // the only link to it from then on.
    capture(std::move(task), out);
    return out;
}

// Parsing runs on workers: waits in real time until the call ends.
template <class T>
void settle(const std::shared_ptr<Running<T>>& running) {
    test_wait::until([&] { return running->done; });
}

// Waits until the call ends or sleeps on the test clock (a backoff), whichever comes first.
template <class T>
void settleOrSleep(const std::shared_ptr<Running<T>>& running, const ManualClock& clock) {
    // A backoff ends only when the test advances the clock, so waiting for done alone could not
    // succeed there. A pending timer tells the test that it is time to advance.
    test_wait::until([&] { return running->done || clock.pendingTimers() > 0; });
}

template <class T>
MapsV3ApiException failureOf(const std::shared_ptr<Running<T>>& running) {
    try {
        // Use this only on a run that has ended in failure, since rethrowing needs a stored
        // exception. An exception of another type is not caught here and goes on to the test body.
        std::rethrow_exception(running->error);
    } catch (const MapsV3ApiException& error) {
        return error;
    }
}

}  // namespace

TEST(MapsV3Api, RetriesTransientStatusesWithBackoff) {
    ManualClock clock;
    // The override has to be in place before the call starts, so that its backoff timers land on
    // the manual clock and not on real time.
    ScopedClockOverride use(clock);
    std::vector<int> statuses{503, 503, 200};
    auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl&) {
        const int status = statuses.front();
        // Each request uses up one status, so the list must hold as many entries as the client
        // sends requests: here 503, 503 and 200 for three.
        statuses.erase(statuses.begin());
        return FakeMapsV3Http::json(status, R"({"ok":true})");
    });
    auto api = apiWith(http);
    auto running = start(api->project(QStringLiteral("p1")));
    settleOrSleep(running, clock);
    EXPECT_EQ(http->requests.size(), 1u);
    // Stopping one millisecond short pins the delay from both sides: a shorter backoff would
    // already have sent the second request, and a longer one would still show a single request
    // after the next step.
    clock.advance(std::chrono::milliseconds(199));
    EXPECT_EQ(http->requests.size(), 1u) << "waits 200 ms";
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(http->requests.size(), 2u);
    // The second delay counts from the second request, so the third goes out at 200 + 400 = 600 ms
    // on the test clock.
    clock.advance(std::chrono::milliseconds(399));
    EXPECT_EQ(http->requests.size(), 2u) << "then 400 ms";
    clock.advance(std::chrono::milliseconds(1));
    // The 200 answer is parsed on a worker, which the manual clock does not drive, so this last
    // step waits in real time.
    settle(running);
    ASSERT_TRUE(running->value) << "answered";
    EXPECT_TRUE(running->value->contains("ok"));
    EXPECT_EQ(http->requests[0].toString(), QStringLiteral("https://maps.example/api/maps/v2/projects/p1"));
}

TEST(MapsV3Api, FailuresByStatus) {
    struct Case {
        int status;
        int requests;
        const char* message;
        bool retryable;
    };
    // The number of attempts and the retryable flag are separate rules: 500 is tried three times
    // like 503, yet only 503 is reported to the caller as retryable. The 4xx answers end the call
    // on the first request.
    const Case cases[] = {
        {503, 3, "ZELTO Maps is temporarily unavailable.", true},
        {500, 3, "ZELTO Maps is temporarily unavailable.", false},
        {404, 1, "Project not found.", false},
        {400, 1, "The map request was not valid.", false},
        {403, 1, "ZELTO Maps is temporarily unavailable.", false},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        ScopedClockOverride use(clock);
        auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl&) { return FakeMapsV3Http::json(c.status, "{}"); });
        auto api = apiWith(http);
        auto running = start(api->media(QStringLiteral("p1"), {}));
        // Each turn waits for a backoff and then jumps 1000 ms, more than either delay of 200 or
        // 400 ms. Two jumps are enough for three requests; the bound of four keeps a client that
        // never gives up from looping here for good.
        for (int i = 0; i < 4 && !running->done; ++i) {
            settleOrSleep(running, clock);
            clock.advance(std::chrono::milliseconds(1000));
        }
        settle(running);
        const MapsV3ApiException error = failureOf(running);
        EXPECT_EQ(static_cast<int>(http->requests.size()), c.requests) << c.status;
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.status;
        EXPECT_EQ(error.statusCode(), c.status);
        EXPECT_EQ(error.retryable(), c.retryable) << c.status;
    }
}

TEST(MapsV3Api, MalformedBodiesAreNotRetried) {
    // The first body is valid JSON but not an object, the second is no JSON at all. Both must give
    // the same message, and after one request, although the status is 200.
    for (const char* body : {"[1,2]", "not json"}) {
        auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl&) { return FakeMapsV3Http::json(200, body); });
        auto api = apiWith(http);
        auto running = start(api->project(QStringLiteral("p1")));
        settle(running);
        EXPECT_EQ(failureOf(running).message(), QStringLiteral("Malformed Maps response.")) << body;
        EXPECT_EQ(http->requests.size(), 1u);
    }
}

TEST(MapsV3Api, BadIdsAreSentNowhere) {
    auto http = std::make_shared<FakeMapsV3Http>([](const QUrl&) { return FakeMapsV3Http::json(200, "{}"); });
    auto api = apiWith(http);
    // A path separator, an inner space, a length of 101 characters and an empty id are each
    // refused.
    for (const QString& id : {QStringLiteral("a/b"), QStringLiteral("a b"), QString(101, QLatin1Char('x')), QString()}) {
        auto running = start(api->units(id, {}));
        settle(running);
        const MapsV3ApiException error = failureOf(running);
        EXPECT_EQ(error.message(), QStringLiteral("Invalid project id."));
        // The client makes up this 400 itself, as no server was asked; callers see the same status
        // as for a request the service had refused.
        EXPECT_EQ(error.statusCode(), 400);
    }
    EXPECT_TRUE(http->requests.empty());
    // Spaces around an id are trimmed before the check, unlike the inner space refused above. The
    // same fake serves the whole test, so a count of one also shows that the bad ids sent nothing.
    auto trimmed = start(api->units(QStringLiteral("  p_1-x  "), {}, QStringLiteral("c2")));
    settle(trimmed);
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_EQ(http->requests[0].toString(),
              QStringLiteral("https://maps.example/api/maps/v2/projects/p_1-x/units?limit=100&cursor=c2"));
}

TEST(MapsV3Api, CatalogueFallsBackToThePublicServiceOnServerFailures) {
    struct Case {
        std::optional<int> status;  // none: no answer
        bool fallback;
    };
    // The status decides: a missing route, a gateway failure or no answer at all sends the scan on
    // to the public service, while 400, 401 and 403 count as a real refusal and reach the caller.
    const Case cases[] = {{404, true}, {405, true}, {501, true}, {502, true}, {std::nullopt, true},
                          {401, false}, {403, false}, {400, false}};
    for (const Case& c : cases) {
        auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl& url) -> FakeMapsV3Http::Reply {
            if (url.toString().startsWith(QLatin1String(kMain))) {
                if (!c.status) {
                    return FakeMapsV3Http::Dropped{};
                }
                return FakeMapsV3Http::json(*c.status, "{}");
            }
            if (url.path().endsWith(QLatin1String("/map-catalogue"))) {
                return FakeMapsV3Http::json(200, catalogueOf(2, 2));
            }
            // Other paths, such as the seed's /projects, fail on the public base, so the two
            // records expected below can only come from the catalogue answer.
            return FakeMapsV3Http::json(500, "{}");
        });
        auto api = apiWith(http);
        auto running = start(api->fetchCatalog({}));
        settle(running);
        ASSERT_TRUE(running->done);
        const QString publicCatalogue = QString::fromLatin1(kPublic) + QStringLiteral("/map-catalogue");
        // The whole URL is compared, not just the path, because the scan on the main base ends in
        // /map-catalogue too and would be counted as a fallback.
        const auto publicCalls = std::count_if(http->requests.begin(), http->requests.end(),
                                               [&](const QUrl& url) { return url.toString() == publicCatalogue; });
        EXPECT_EQ(publicCalls, c.fallback ? 1 : 0) << c.status.value_or(0);
        if (c.fallback) {
            ASSERT_TRUE(running->value) << c.status.value_or(0);
            EXPECT_EQ((*running->value)->size(), 2u);
        } else {
            EXPECT_EQ(failureOf(running).message(),
                      c.status == 400 ? QStringLiteral("The map request was not valid.")
                                      : QStringLiteral("ZELTO Maps is temporarily unavailable."));
        }
    }
}

TEST(MapsV3Api, CatalogueRules) {
    struct Case {
        std::string body;
        const char* message;
    };
    // The first two bodies fail on their count (three items against 2, and a count given as text),
    // the last two on an item that is no object or has no name.
    const Case cases[] = {
        {catalogueOf(3, 2), "The map catalogue was incomplete."},
        {R"({"items":[],"count":"0"})", "The map catalogue was incomplete."},
        {R"({"items":[1],"count":1})", "The map catalogue was invalid."},
        {R"({"items":[{"id":"a"}],"count":1})", "The map catalogue was invalid."},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(
            {
                try {
                    (void)maps_v3_api::parseMarkerCatalog(QByteArray::fromStdString(c.body));
                } catch (const MapsV3ApiException& error) {
                    EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.body;
                    // The exception is thrown on after its message is checked; swallowed here, it
                    // would make EXPECT_THROW report that nothing was thrown.
                    throw;
                }
            },
            MapsV3ApiException);
    }
    // The count of 3 matches the items as sent, duplicates included: a, b, a passes the count
    // check and only then shrinks to two records.
    const MapsV3ProjectList list = maps_v3_api::parseMarkerCatalog(
        R"({"items":[{"id":"a","name":"A1","amenities":["Gym"],"paymentPlan":[]},{"id":"b","name":"B"},{"id":"a","name":"A2"}],"count":3})");
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].name, "A2") << "a later duplicate replaces the record in its first place";
    // The first "a" had amenities and its replacement has none, so nothing of the older record may
    // be carried over.
    EXPECT_FALSE((*list)[0].raw().contains("amenities"));
    // A project page is read more leniently than the catalogue: the number 3 and the nameless "b"
    // are skipped instead of failing the page. The total is cut, not rounded, so 1450.9 gives
    // 1450.
    const MapsV3ApiPage page = maps_v3_api::parseProjectPage(
        json_read::parse(R"({"items":[{"id":"a","name":"A"},3,{"id":"b"}],"page":{"total":1450.9}})"));
    EXPECT_EQ(page.items->size(), 1u);
    EXPECT_EQ(page.total, 1450);
}

TEST(MapsV3Api, OneSharedScanDeliversTheSeedThenTheWholeList) {
    // Both answers are held (the seed's is asked for first): a seed answered at once may be parsed and
    // delivered before the later callers have joined.
    auto http = std::make_shared<FakeMapsV3Http>(
        [](const QUrl&) -> FakeMapsV3Http::Reply { return FakeMapsV3Http::Held{}; });
    auto api = apiWith(http);
    // Held by the callbacks too, so that a failed expectation never leaves them pointing at a gone frame.
    using Deliveries = std::vector<std::pair<std::size_t, std::optional<qint64>>>;
    const auto firstDeliveries = std::make_shared<Deliveries>();
    const auto secondDeliveries = std::make_shared<Deliveries>();
    const Deliveries& first = *firstDeliveries;
    const Deliveries& second = *secondDeliveries;
    auto consumerToken = MapsV3CancelToken::create();
    auto a = start(api->fetchCatalog(
        [firstDeliveries](const MapsV3ProjectList& l, std::optional<qint64> t) { firstDeliveries->emplace_back(l->size(), t); }));
    auto b = start(api->fetchCatalog(
        [secondDeliveries](const MapsV3ProjectList& l, std::optional<qint64> t) { secondDeliveries->emplace_back(l->size(), t); }));
    // This caller joins the same scan without a callback but with a token, so that it can leave
    // while the other two stay.
    auto c = start(api->fetchCatalog({}, consumerToken));
    // The oldest held request is the seed's. Its total of 1450 is handed on beside a list of one
    // record, so a callback can tell a partial list from the whole one.
    http->release(
        MapsV3HttpAnswer{200, QByteArray(R"({"items":[{"id":"s1","name":"Seed"}],"page":{"total":1450}})")});
    test_wait::until([&] { return !first.empty(); });
    EXPECT_EQ(http->countPath(QStringLiteral("/map-catalogue")), 1) << "one scan";
    EXPECT_EQ(http->countPath(QStringLiteral("/projects")), 1) << "one seed";
    // The seed was asked for first, so the last request is the scan itself.
    EXPECT_TRUE(http->requests.back().toString().contains(QLatin1String("view=markers")));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], std::make_pair(std::size_t(1), std::optional<qint64>(1450)));
    // Cancelled while the scan's answer is still held: only this caller's wait may end, and the
    // results for the other two below prove that the scan went on.
    consumerToken->cancel(QStringLiteral("gone"));
    http->release(MapsV3HttpAnswer{200, QByteArray::fromStdString(catalogueOf(5, 5))});
    settle(a);
    settle(b);
    settle(c);
    ASSERT_TRUE(a->value && b->value);
    EXPECT_EQ(*a->value, *b->value) << "both get the same list";
    EXPECT_EQ(first.back(), std::make_pair(std::size_t(5), std::optional<qint64>(5)));
    // Two deliveries for each listening caller: the seed, then the whole list with its own total.
    EXPECT_EQ(second.size(), 2u);
    try {
        std::rethrow_exception(c->error);
    } catch (const MapsV3HttpCancelled& cancelled) {
        // The caller sees the client's fixed reason, not the "gone" given to the token.
        EXPECT_EQ(cancelled.reason(), QStringLiteral("Catalogue consumer disposed."));
    }
    EXPECT_TRUE(api->catalogueLoaded());
    // With a catalogue loaded, the new scan sends only the catalogue request, so the single
    // release below is enough to end it.
    auto again = start(api->fetchCatalog({}));
    EXPECT_EQ(http->countPath(QStringLiteral("/projects")), 1) << "a later scan skips the seed";
    http->release(MapsV3HttpAnswer{200, QByteArray::fromStdString(catalogueOf(1, 1))});
    settle(again);
    EXPECT_TRUE(again->value);
}

TEST(MapsV3Api, WatchdogEndsAScanAfter35Seconds) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    auto http = std::make_shared<FakeMapsV3Http>([](const QUrl&) { return FakeMapsV3Http::Held{}; });
    auto api = apiWith(http);
    auto running = start(api->fetchCatalog({}));
    // One millisecond short of the limit the scan must still be waiting; the next step reaches
    // 35,000 ms and ends it, though its request is never answered.
    clock.advance(std::chrono::milliseconds(34'999));
    EXPECT_FALSE(running->done);
    clock.advance(std::chrono::milliseconds(1));
    settle(running);
    const MapsV3ApiException error = failureOf(running);
    EXPECT_EQ(error.message(), QStringLiteral("ZELTO Maps is temporarily unavailable."));
    // No server answered, so there is no status to report, yet the caller may try again.
    EXPECT_FALSE(error.statusCode());
    EXPECT_TRUE(error.retryable());
    // A timed-out scan must not stay registered, or later callers would join it and wait for an
    // answer that never comes.
    EXPECT_FALSE(api->scanInFlight());
}

TEST(MapsV3Api, CatalogueMayCarry64MegabytesOtherAnswers8) {
    auto http = std::make_shared<FakeMapsV3Http>([](const QUrl& url) {
        return url.path().endsWith(QLatin1String("/map-catalogue")) ? FakeMapsV3Http::json(200, catalogueOf(1, 1))
                                                                    : FakeMapsV3Http::json(200, R"({"items":[]})");
    });
    auto api = apiWith(http);
    auto running = start(api->fetchCatalog({}));
    settle(running);
    // The fake notes the size limit of each request at the same index as its URL. The limits are
    // in bytes: 67,108,864 for the catalogue and 8,388,608 for anything else, here the seed.
    for (std::size_t i = 0; i < http->requests.size(); ++i) {
        const bool catalogue = http->requests[i].path().endsWith(QLatin1String("/map-catalogue"));
        EXPECT_EQ(http->maxBytes[i], catalogue ? 64LL * 1024 * 1024 : 8LL * 1024 * 1024);
    }
}

TEST(MapsV3Api, PaymentFacetsFollowCursorsWithAGuard) {
    struct Case {
        std::vector<std::string> pages;
        const char* message;  // nullptr: succeeds
    };
    // Pages are followed until a cursor is missing or blank, as " " is in the first case; only
    // then is the total compared with the items collected, so an earlier page may leave it out. A
    // cursor seen before is a loop. Two items against a total of 3, or no total at all, is
    // incomplete, and a blank id is invalid.
    const Case cases[] = {
        {{R"({"items":[{"id":"a","paymentPlan":[1]}],"page":{"nextCursor":"c1"}})",
          R"({"items":[{"id":" b "}],"page":{"nextCursor":" ","total":2}})"},
         nullptr},
        {{R"({"items":[],"page":{"nextCursor":"c1"}})", R"({"items":[],"page":{"nextCursor":"c1"}})"},
         "The catalogue returned a cursor loop."},
        {{R"({"items":[{"id":"a"}],"page":{"nextCursor":"c1"}})", R"({"items":[{"id":"b"}],"page":{"total":3}})"},
         "The payment filters were incomplete."},
        {{R"({"items":[{"id":"  "}],"page":{}})"}, "The payment filters were invalid."},
        {{R"({"items":[]})"}, "The payment filters were incomplete."},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl&) {
            // The last page is repeated if the client asks for more than the case provides, so
            // going on too far shows up as a wrong result and not as a read past the end.
            return FakeMapsV3Http::json(200, c.pages[std::min(next++, c.pages.size() - 1)]);
        });
        auto api = apiWith(http);
        auto running = start(api->fetchPaymentFilterMetadata());
        settle(running);
        if (c.message == nullptr) {
            ASSERT_TRUE(running->value);
            EXPECT_EQ(running->value->size(), 2u);
            EXPECT_TRUE(running->value->at(QStringLiteral("a")).contains("paymentPlan"));
            EXPECT_TRUE(http->requests[1].toString().contains(QLatin1String("cursor=c1")));
            EXPECT_TRUE(http->requests[0].toString().startsWith(QLatin1String(kMain)));
        } else {
            EXPECT_EQ(failureOf(running).message(), QString::fromUtf8(c.message));
        }
    }
    // Every page names a new cursor, c1, c2 and so on, so the loop check never fires and only the
    // page guard can stop the walk, after 101 requests.
    int page = 0;
    auto endless = std::make_shared<FakeMapsV3Http>([&](const QUrl&) {
        return FakeMapsV3Http::json(200, R"({"items":[],"page":{"nextCursor":"c)" + std::to_string(++page) + R"("}})");
    });
    auto api = apiWith(endless);
    auto running = start(api->fetchPaymentFilterMetadata());
    settle(running);
    EXPECT_EQ(failureOf(running).message(), QStringLiteral("The catalogue exceeded its page guard."));
    EXPECT_EQ(endless->requests.size(), 101u);
}
