// The engagement service: openings, sessions, the event queue and its delivery to the back end.
#include "engagement_test_support.h"

#include <QRegularExpression>

#include <atomic>
#include <memory>

using namespace engagement_test;

namespace {

using EngagementService = EngagementFixture;

// A stored queue length with the requests it should produce. The sizes are in sending order, and a
// post of a lone event counts as size 1.
struct BatchCase {
    int queued;  // stored events (a queue written before the cap of 100 can hold more)
    QList<std::size_t> sizes;
    bool lastIsSingle;
};

class EngagementBatching : public EngagementFixture, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(EngagementBatching, SendsTheQueueInBatchesOfFiftyAndARemainderOfOneAlone) {
    const BatchCase& example = GetParam();
    // Signing in comes before seeding, because the queue is stored under the prefix of the current
    // user; seeded earlier, it would sit under another key and the flush would not find it.
    signIn(7);
    seedQueue(example.queued);
    ASSERT_TRUE(run(service().flushQueue()).ok());

    EXPECT_EQ(batchSizes(), example.sizes);
    // Full batches go to the batch path and a lone event to the single-event path. With 51 events,
    // k0 to k49 travel together and k50 follows by itself; with 120 the last batch holds 20, so
    // nothing goes to the single path.
    EXPECT_EQ(backend.requestsTo("POST", kEvents).size(), example.lastIsSingle ? 1 : 0);
    if (example.lastIsSingle) {
        // A single event travels as itself, not wrapped in "events".
        const std::string lastKey = "k" + std::to_string(example.queued - 1);
        EXPECT_EQ(parse(backend.requestsTo("POST", kEvents).back().body).at("idempotency_key").as_string(),
                  lastKey);
    }
    EXPECT_TRUE(storedQueue().empty());
}

// 120 leaves a remainder of several events, 51 a remainder of one, and 1 never fills a batch at
// all.
INSTANTIATE_TEST_SUITE_P(Queues, EngagementBatching,
                         ::testing::Values(BatchCase{120, {50, 50, 20}, false}, BatchCase{51, {50, 1}, true},
                                           BatchCase{1, {1}, true}));

// Events leave the store batch by batch as they are accepted. The first 50 are gone, the 500 stops
// the flush, and 120 - 50 = 70 events stay, starting at k50.
TEST_F(EngagementService, AFailingSecondBatchKeepsItsEventsAndTheRestForTheNextFlush) {
    signIn(7);
    seedQueue(120);
    backend.respondSequence(
        "POST", kBatch,
        {ScriptedResponse::json(200, kOk), ScriptedResponse::json(500, R"({"message":"down"})")});
    // The flush reports success even though a batch was refused; the failure shows in the events
    // that are left.
    ASSERT_TRUE(run(service().flushQueue()).ok());

    const boost::json::array left = storedQueue();
    ASSERT_EQ(left.size(), 70u);
    EXPECT_EQ(left.front().at("idempotency_key").as_string(), "k50");
    EXPECT_EQ(left.back().at("idempotency_key").as_string(), "k119");

    // The next flush, after the next tracked event, sends what was kept and the new event.
    backend.respondJson("POST", kBatch, 200, kOk);
    ASSERT_TRUE(run(service().trackNotificationOpened()).ok());
    EXPECT_TRUE(storedQueue().empty());
    // The list includes the refused request: 50 accepted, 50 refused, then the 70 kept events plus
    // the new one, 71 in all, as 50 and 21.
    EXPECT_EQ(batchSizes(), (QList<std::size_t>{50, 50, 50, 21}));
}

TEST_F(EngagementService, TheCachedPolicyBatchSizeApplies) {
    signIn(7);
    const QString cacheKey = QStringLiteral("zelto_engagement_7_remote_policy_json");
    // The policy is written straight to the preferences under user 7's prefix, before the service
    // initializes, so the limit comes from the cache and not from an answer of the back end.
    ASSERT_TRUE(
        platform.preferences().setText(cacheKey, QStringLiteral(R"({"limits":{"max_events_per_batch":5}})")));
    seedQueue(11);
    ASSERT_TRUE(run(service().initialize()).ok());  // adds "app_opened": 12 events
    // The limit of 5 splits the 12 events into 5, 5 and 2.
    EXPECT_EQ(batchSizes(), (QList<std::size_t>{5, 5, 2}));
    settle();

    // A size below one still sends one event at a time.
    service().resetForTests();
    // Forgets the first round's requests, so the sizes checked below belong to the second round
    // alone.
    backend.clearRequests();
    ASSERT_TRUE(
        platform.preferences().setText(cacheKey, QStringLiteral(R"({"limits":{"max_events_per_batch":0}})")));
    seedQueue(1);
    ASSERT_TRUE(run(service().initialize()).ok());
    // The seeded event and "app_opened" travel one by one. The limit of 0 has to be raised to 1,
    // since a batch of no events would never shorten the queue.
    EXPECT_EQ(batchSizes(), (QList<std::size_t>{1, 1}));
}

// The 100 seeded events and the tracked one make 101, so the oldest, k0, is dropped and k1 becomes
// the front. Both paths answer 500, because a success on either could shorten the queue for
// another reason.
TEST_F(EngagementService, KeepsOnlyTheNewestHundredWhileEverySendFails) {
    signIn(7);
    backend.respondJson("POST", kEvents, 500, R"({"message":"down"})");
    backend.respondJson("POST", kBatch, 500, R"({"message":"down"})");
    seedQueue(100);
    ASSERT_TRUE(run(service().trackNotificationOpened()).ok());

    const boost::json::array kept = storedQueue();
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front().at("idempotency_key").as_string(), "k1");
    EXPECT_EQ(kept.back().at("event").as_string(), "notification_opened");
}

TEST_F(EngagementService, EventsCarryTheirFieldsInWireOrder) {
    signIn(7);
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_launch"))).ok());
    settle();

    const QList<boost::json::object> sent = sentEvents();
    ASSERT_EQ(sent.size(), 1);
    const boost::json::object& event = sent.front();
    std::vector<std::string> keys;
    // A Boost.JSON object iterates in insertion order, so this list shows the order in which the
    // fields are written. Comparing two objects with == ignores that order, hence the separate
    // check.
    for (const auto& entry : event) {
        keys.emplace_back(entry.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"event", "user_type", "occurred_at", "state", "session_id",
                                              "device_id", "platform", "properties", "idempotency_key"}));
    EXPECT_EQ(event.at("user_type").as_string(), "provider");
    EXPECT_EQ(event.at("state").as_string(), "subscriber");
    EXPECT_EQ(event.at("platform").as_string(), "windows");
    // The trailing Z marks the time as UTC, whatever the zone of the machine.
    EXPECT_TRUE(QString::fromStdString(std::string(event.at("occurred_at").as_string())).endsWith(u'Z'));
    EXPECT_EQ(event.at("properties"), (boost::json::object{{"source", "app_launch"}, {"open_count", 1}}));
    // The three identifiers differ in shape: the device id is 24 hex digits, while the session and
    // event ids carry a decimal number before a random-looking tail of 12 and 8 hex digits.
    const QString device = QString::fromStdString(std::string(event.at("device_id").as_string()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^dev-[0-9a-f]{24}$")).match(device).hasMatch())
        << device.toStdString();
    const QString sessionId = QString::fromStdString(std::string(event.at("session_id").as_string()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ses-\\d+-[0-9a-f]{12}$")).match(sessionId).hasMatch());
    const QString key = QString::fromStdString(std::string(event.at("idempotency_key").as_string()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^evt-\\d+-[0-9a-f]{8}$")).match(key).hasMatch())
        << key.toStdString();

    const auto start = parse(backend.requestsTo("POST", kSessionStart).front().body).as_object();
    EXPECT_EQ(start.at("properties"), (boost::json::object{{"source", "app_launch"}}));
    // at() throws when a key is missing, so this also proves that app_version is sent as an
    // explicit null and not left out.
    EXPECT_TRUE(start.at("app_version").is_null());
}

// The openings fall at 0, 23 and 28 s, with the pause at 20 s. The second is 23 s after the first
// and passes the default interval of 15 s; the third comes just 5 s after the second and sends no
// "app_opened".
TEST_F(EngagementService, APauseAndQuickResumesCountEveryOpeningButThrottleAppOpened) {
    signIn(7);
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_launch"))).ok());
    clock.advance(20s);
    ASSERT_TRUE(run(service().trackAppBackgrounded()).ok());
    EXPECT_FALSE(service().sessionId());
    const auto end = parse(backend.requestsTo("POST", kSessionEnd).front().body).as_object();
    // The length runs from the opening to the pause, by the test's clock.
    EXPECT_EQ(end.at("duration_seconds"), 20);

    clock.advance(3s);
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_resumed"))).ok());
    clock.advance(5s);
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_resumed"))).ok());
    settle();

    // The pause closed the first session, so the first resume starts another; the second resume
    // finds that one open and keeps it.
    EXPECT_EQ(backend.requestsTo("POST", kSessionStart).size(), 2);
    EXPECT_EQ(countSent("app_backgrounded"), 1);
    EXPECT_EQ(countSent("app_opened"), 2);
    // The last event sent belongs to the second opening, so it carries 2 although the stored count
    // goes on to 3.
    EXPECT_EQ(sentEvents().back().at("properties").at("open_count"), 2);
    // The throttled resume still counts as an opening.
    EXPECT_EQ(platform.preferences().getInt(QStringLiteral("zelto_engagement_7_open_count")), 3);
}

TEST_F(EngagementService, SignedOutOpeningsCountUnderTheAnonymousPrefixAndSendNothing) {
    // A user id is stored but nobody is logged in: the count still goes to the anonymous prefix,
    // so the id alone does not select a user's prefix.
    ASSERT_TRUE(run(store().setUserId(-3)).ok());
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_launch"))).ok());
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_resumed"))).ok());
    settle();

    EXPECT_EQ(platform.preferences().getInt(QStringLiteral("zelto_engagement_anon_open_count")), 2);
    // Covers the policy and session requests too, not just the events.
    EXPECT_EQ(backend.requestCount(), 0);
    EXPECT_FALSE(service().sessionId());
}

TEST_F(EngagementService, SignInOpensALoginSessionAndForcesThePolicy) {
    // This opening happens signed out and starts no session, so the first session start recorded
    // below comes from the sign-in.
    ASSERT_TRUE(run(service().trackAppOpened(QStringLiteral("app_launch"))).ok());
    signIn(9, QStringLiteral("handyman"));
    ASSERT_TRUE(run(service().identifyLoggedInUser()).ok());
    settle();
    // settle() waits for the flush alone, so the policy request needs its own wait. The request is
    // recorded before its answer is handled, hence the second wait for the policy itself.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return backend.requestsTo("GET", kPolicy).size() == 1; }));
    ASSERT_TRUE(network_tests::pumpUntil([] { return service().remotePolicy().has_value(); }));

    const auto start = parse(backend.requestsTo("POST", kSessionStart).front().body).as_object();
    EXPECT_EQ(start.at("properties").at("source"), "login");
    EXPECT_EQ(start.at("user_type"), "handyman");
    EXPECT_EQ(countSent("user_identified"), 1);
    // A missing value reads as 0 and fails the check, so the first-open time must have been stored
    // under the new user's prefix.
    EXPECT_GE(platform.preferences().getInt(QStringLiteral("zelto_engagement_9_first_open_ms")).value_or(0),
              1);
    EXPECT_TRUE(
        platform.preferences().getText(QStringLiteral("zelto_engagement_9_remote_policy_json")).has_value());

    // A second sign-in within 900 s still asks again.
    ASSERT_TRUE(run(service().identifyLoggedInUser()).ok());
    ASSERT_TRUE(network_tests::pumpUntil([this] { return backend.requestsTo("GET", kPolicy).size() == 2; }));
}

TEST_F(EngagementService, SignUpPropertiesAndLogoutReset) {
    signIn(7);
    ASSERT_TRUE(run(service().trackSignupCompleted(
                        boost::json::object{{"user_type", "provider"}, {"contact_number", "   "}}))
                    .ok());
    const boost::json::object signup = sentEvents().back();
    // The contact number itself is not sent, only whether there is one; a number made of spaces
    // counts as none.
    EXPECT_EQ(signup.at("properties"),
              (boost::json::object{{"user_type", "provider"}, {"has_contact_number", false}}));

    ASSERT_TRUE(run(service().startSession(QStringLiteral("app_launch"))).ok());
    // Resetting for a logout ends the open session at the back end as well as locally, so it has
    // to run while the user is still signed in.
    ASSERT_TRUE(run(service().resetForLogout()).ok());
    EXPECT_FALSE(service().sessionId());
    EXPECT_EQ(backend.requestsTo("POST", kSessionEnd).size(), 1);
    EXPECT_FALSE(service().remotePolicy());
}

// A policy answer that arrives after the sign-out is not taken.
TEST_F(EngagementService, APolicyAnswerAfterTheSignOutIsDropped) {
    signIn(7);
    // The scripted answer and the test share ownership of the flag, which holds the answer back
    // while it is true.
    const auto held = std::make_shared<std::atomic<bool>>(true);
    backend.respond(
        "GET", kPolicy,
        ScriptedResponse::json(200, R"({"status":true,"data":{"limits":{"max_events_per_batch":3}}})")
            .withHold(held));
    ASSERT_TRUE(run(service().identifyLoggedInUser()).ok());
    // Waits until the request has arrived, so the logout really happens while an answer is
    // pending; without this the test could pass with no request under way.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return backend.requestsTo("GET", kPolicy).size() == 1; }));
    ASSERT_TRUE(run(service().resetForLogout()).ok());
    signOut();
    held->store(false);
    // Something that must not happen cannot be polled for, so this waits a fixed time before
    // checking.
    QTest::qWait(300);  // the held answer arrives
    EXPECT_FALSE(service().remotePolicy()) << "a policy taken after the sign-out";
    // The late answer must not reach user 7's cache either, or the next start could load it from
    // there.
    EXPECT_FALSE(
        platform.preferences().getText(QStringLiteral("zelto_engagement_7_remote_policy_json")).has_value());
}

// A device id of spaces counts as missing. The replacement is stored and used in the same event,
// so both places must agree.
TEST_F(EngagementService, ReplacesABlankStoredDeviceId) {
    ASSERT_TRUE(
        platform.preferences().setText(QStringLiteral("zelto_engagement_device_id"), QStringLiteral("   ")));
    signIn(7);
    ASSERT_TRUE(run(service().trackNotificationOpened()).ok());
    const QString stored =
        platform.preferences().getText(QStringLiteral("zelto_engagement_device_id")).value_or(QString());
    EXPECT_TRUE(stored.startsWith(QStringLiteral("dev-")));
    EXPECT_EQ(sentEvents().front().at("device_id").as_string(), stored.toStdString());
}

}  // namespace

TEST_F(EngagementService, EventsTrackedDuringAFailingFlushAreStoredAtOnceAndKept) {
    signIn(7);
    seedQueue(3);
    backend.respond("POST", kBatch, ScriptedResponse::json(500, R"({"message":"down"})").withDelay(300ms));
    // A QCoro task starts running at once and returns at its first suspension, so the flush is
    // already waiting for the delayed answer when the next line checks it.
    QCoro::Task<void> flushing = service().flushQueue();
    ASSERT_TRUE(service().isFlushing());
    // Tracking during a flush returns without waiting for it and adds to the stored queue: 3
    // seeded events plus 2 make 5.
    ASSERT_TRUE(run(service().trackNotificationOpened()).ok());
    ASSERT_TRUE(run(service().trackSignupCompleted({})).ok());
    ASSERT_EQ(storedQueue().size(), 5u) << "stored the moment they are queued, so an exit now loses none";
    EXPECT_EQ(storedQueue()[4].at("event").as_string(), "signup_completed");

    // The task can be moved but not copied, so it is handed over to be awaited to its end.
    ASSERT_TRUE(run(std::move(flushing)).ok());
    const boost::json::array kept = storedQueue();
    ASSERT_EQ(kept.size(), 5u) << "the failed batch and the events tracked meanwhile are all kept";
    // The refused events keep their place ahead of the newer ones. A flush that wrote back the
    // queue it had read at its start would lose the events at index 3 and 4.
    EXPECT_EQ(kept[3].at("event").as_string(), "notification_opened");
    EXPECT_EQ(kept[4].at("event").as_string(), "signup_completed");

    backend.respondJson("POST", kBatch, 200, kOk);
    ASSERT_TRUE(run(service().flushQueue()).ok());
    EXPECT_TRUE(storedQueue().empty());
    // Two requests in all: the refused 3 and then all 5, so tracking during the flush did not
    // start a second one alongside it.
    EXPECT_EQ(batchSizes(), (QList<std::size_t>{3, 5}));
}
