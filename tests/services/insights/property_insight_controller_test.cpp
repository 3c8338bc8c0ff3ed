// The insight feed's controller on the manual clock: polling a feed that is being generated, the
// freshness rule, failures, and losing the account while a request is in flight.
#include "services/insights/property_insight_controller.h"

#include "insight_test_support.h"
#include "support/manual_clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace insight_tests;
using namespace std::chrono_literals;

namespace insight_controller_tests {
namespace {

// Drives a real PropertyInsightController over a real PropertyInsightRepository, with a manual
// clock, a scoped token and a scripted server around them. Requests leave through server.sender(),
// are recorded in server.requests and draw their replies from server.answers. The controller asks
// for permission, identity and visibility through callbacks that read the fixture's fields, so a
// test can change a field while a request or a poll is outstanding. Time moves only through
// advance(), which makes the poll intervals exact.
class InsightControllerTest : public ::testing::Test {
protected:
    ManualClock clock;
    // Members are destroyed in reverse order, so the override ends before the clock it refers to,
    // and the repository before the server it sends through.
    ScopedClockOverride clockOverride{clock};
    ScopedToken token;
    ScriptedServer server;
    PropertyInsightRepository repository{server.sender()};
    bool allowed = true;
    bool visible = true;
    QString identity = QStringLiteral("42:agent");

    // The lambdas capture the fixture, not the current values, so a later change to allowed,
    // identity or visible reaches a controller that already exists.
    std::unique_ptr<PropertyInsightController> make(std::optional<PropertyInsightFeed> feed = {},
                                                    std::optional<QDateTime> loadedAt = {}) {
        return std::make_unique<PropertyInsightController>(
            &repository, [this] { return allowed; }, [this] { return identity; }, std::move(feed),
            [this] { return visible; }, std::move(loadedAt));
    }

    // Settles on both sides of the step: work the test has just started gets going before time
    // moves, and what the step released has run before the test looks.
    void advance(std::chrono::milliseconds step) {
        insight_tests::settle();
        clock.advance(step);
        insight_tests::settle();
    }

    // The single item "old" stands for what was on show before the load under test.
    static PropertyInsightFeed readyFeed() {
        return PropertyInsightFeed::read(boost::json::object{{"status", "ready"}, {"items", boost::json::array{boost::json::object{{"id", "old"}}}}});
    }
};

TEST_F(InsightControllerTest, AGeneratingFeedIsPolledSixTimesTwentySecondsApartThenNoMore) {
    // Each poll must find the feed still generating for the next one to follow, so this one answer
    // has to serve all seven requests.
    server.answers = {{200, feedBody("generating")}};
    auto controller = make();
    controller->setActive(true);
    (void)controller->load({.refresh = true});
    advance(1s);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, u"v1/property-insights/refresh");
    // Request 0 is the refresh, so before poll n the list holds n requests and after it n + 1:
    // seven after the sixth poll.
    for (int poll = 1; poll <= 6; ++poll) {
        advance(19s);
        EXPECT_EQ(server.requests.size(), poll) << "no poll before 20 s";
        advance(1s);
        ASSERT_EQ(server.requests.size(), poll + 1);
        EXPECT_EQ(server.requests.last().path, u"v1/property-insights");
    }
    EXPECT_EQ(controller->automaticPolls(), 6);
    // Thirty intervals of 20 s pass without an eighth request, although the last answer still said
    // generating.
    advance(10min);
    EXPECT_EQ(server.requests.size(), 7);

    // A manual refresh starts the count again; a ready answer ends polling.
    server.answers = {{200, feedBody("generating")}, {200, feedBody("ready", 3)}};
    (void)controller->load({.refresh = true});
    // The refresh is request 8 and gets the generating answer; the poll that follows is request 9
    // and gets the ready one with three items.
    advance(21s);
    advance(1s);
    EXPECT_EQ(server.requests.size(), 9);
    ASSERT_TRUE(controller->feed());
    EXPECT_EQ(controller->feed()->items.size(), 3);
    EXPECT_EQ(controller->automaticPolls(), 0);
    EXPECT_FALSE(controller->pollScheduled());
}

TEST_F(InsightControllerTest, HiddenOrInactiveControllersDoNotPoll) {
    server.answers = {{200, feedBody("queued")}};
    auto controller = make();
    controller->setActive(true);
    (void)controller->load({.refresh = true});
    advance(1s);
    EXPECT_TRUE(controller->pollScheduled());
    // Nobody tells the controller about the change. It finds out by asking, so the poll already
    // scheduled sends nothing when its time comes.
    visible = false;
    advance(20s);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(controller->active());
    visible = true;
    // The feed is still queued, so becoming active again schedules a poll without a new load.
    // Deactivating must cancel it: three intervals then pass in silence.
    controller->setActive(true);
    EXPECT_TRUE(controller->pollScheduled());
    controller->setActive(false);
    advance(1min);
    EXPECT_EQ(server.requests.size(), 1);
}

// Both ages have to be high enough for a reload. The rows put the attempt limit above 10 s and at
// most 40 s, and the feed's limit above 200 s and at most 300 s.
TEST_F(InsightControllerTest, FreshnessReloadsOnlyAnOldFeedAfterAnOldAttempt) {
    struct Case {
        const char* what;
        std::chrono::seconds sinceAttempt;  // 0: no earlier attempt
        std::chrono::seconds sinceLoad;
        bool reloads;
    };
    for (const Case& example : {Case{"attempt 10 s ago", 10s, 400s, false}, Case{"loaded 200 s ago", 40s, 200s, false},
                                Case{"attempt 40 s, loaded 400 s ago", 40s, 400s, true},
                                Case{"never attempted, loaded 300 s ago", 0s, 300s, true}}) {
        server.requests.clear();
        server.answers = {{500, "down"}, {200, feedBody("ready")}};
        // The load time is set back only by the difference, because the steps below add the rest:
        // for 40 s and 400 s it starts 360 s old and ages another 40 s.
        auto controller = make(readyFeed(), clock.now().addSecs(-(example.sinceLoad.count() - example.sinceAttempt.count())));
        controller->setActive(true);
        if (example.sinceAttempt.count() > 0) {
            (void)controller->load();  // fails: the attempt counts, the feed stays
            advance(1s);
            // The second spent waiting for the failure is part of sinceAttempt, so 40 s is made of
            // 1 s and 39 s.
            advance(example.sinceAttempt - 1s);
        } else {
            // No attempt uses up the 500 here, so it is removed to let the freshness check meet
            // the ready answer, as in the other rows.
            server.answers.pop_front();
        }
        // Counted after the failed attempt, so a higher number can only come from
        // checkFreshness().
        const qsizetype before = server.requests.size();
        (void)controller->checkFreshness();
        advance(1s);
        EXPECT_EQ(server.requests.size() > before, example.reloads) << example.what;
    }
}

// Both calls come before the event loop turns, so the first must mark itself as running before it
// waits for anything.
TEST_F(InsightControllerTest, ALoadWhileOneRunsIsIgnored) {
    auto controller = make();
    (void)controller->load();
    (void)controller->load({.refresh = true});
    advance(1s);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(InsightControllerTest, AnAccountChangeMidRequestDropsTheAnswerAndEmptiesIt) {
    auto controller = make(readyFeed(), clock.now());
    (void)controller->load({.refresh = true});
    // Lets the request leave under the first identity; otherwise the change would come before the
    // sending instead of during the flight.
    insight_tests::settle();
    identity = QStringLiteral("43:agent");
    advance(1s);
    EXPECT_FALSE(controller->feed());
    EXPECT_FALSE(controller->loading());
    EXPECT_FALSE(controller->authorized());

    // With the first identity back, the missing permission is the reason left for sending nothing.
    identity = QStringLiteral("42:agent");
    allowed = false;
    (void)controller->load();
    insight_tests::settle();
    EXPECT_EQ(server.requests.size(), 1) << "an unauthorised controller sends nothing";
}

// A refusal (401 or 403) takes the feed away, while a rate limit, a server error, an unusable
// answer or a broken connection leaves it. A 200 whose body is an array counts as 503, and a
// broken connection has no status.
TEST_F(InsightControllerTest, FailuresKeepOrDropTheFeedByStatus) {
    struct Case {
        Answer answer;
        std::optional<int> status;
        bool keepsFeed;
    };
    for (const Case& example : {Case{{429, "{}"}, 429, true}, Case{{503, "{}"}, 503, true},
                                Case{{200, "[]"}, 503, true}, Case{{0, {}, true}, std::nullopt, true},
                                Case{{401, "{}"}, 401, false}, Case{{403, "{}"}, 403, false}}) {
        server.answers = {example.answer};
        auto controller = make(readyFeed(), clock.now());
        controller->setActive(true);
        (void)controller->load({.refresh = true});
        advance(1s);
        EXPECT_TRUE(controller->failed());
        EXPECT_EQ(controller->failureStatus(), example.status) << example.answer.status;
        EXPECT_EQ(controller->feed().has_value(), example.keepsFeed) << example.answer.status;
        EXPECT_FALSE(controller->pollScheduled());
    }
}

// The feed goes as soon as load() is called with preferences, before any answer, so the failed
// save has nothing old to fall back on.
TEST_F(InsightControllerTest, PreferencesHideTheOldFeedAndAFailedSaveLeavesItEmpty) {
    server.answers = {{500, "{}"}};
    auto controller = make(readyFeed(), clock.now());
    (void)controller->load({.preferences = boost::json::object{{"preferences", boost::json::object{}}}});
    EXPECT_FALSE(controller->feed());
    EXPECT_TRUE(controller->loading());
    advance(1s);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, u"v1/property-insights/preferences");
    EXPECT_TRUE(controller->failed());
    EXPECT_FALSE(controller->feed());
}

TEST_F(InsightControllerTest, AfterDisposeNoPollFiresAndNoListenerHears) {
    server.answers = {{200, feedBody("generating")}};
    auto controller = make();
    controller->setActive(true);
    (void)controller->load({.refresh = true});
    advance(1s);
    ASSERT_TRUE(controller->pollScheduled());
    // Created after the load, so the changes of loading are not counted. The controller object
    // lives on, so it is dispose() and not the destructor that must stop the poll and silence
    // clear().
    QSignalSpy changes(controller.get(), &PropertyInsightController::changed);
    controller->dispose();
    controller->clear();
    advance(1min);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
}  // namespace insight_controller_tests
