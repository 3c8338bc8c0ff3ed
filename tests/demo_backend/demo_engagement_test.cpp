// The demo back end's usage-tracking routes: events single and batched, sessions and the policy.
#include "demo_backend_process.h"

#include "services/engagement/engagement_policy.h"

using namespace demo_backend_tests;

namespace {

// Sends the same event without and then with a token, so the 401 can only come from the missing
// sign-in. Malformed bodies come next, then a session's start and end, and the policy last.
TEST(DemoEngagement, AcceptsEventsSessionsAndAnswersThePolicyForASignedInAccount) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // The smallest event used here. Its properties are an empty object, which the server must
    // accept.
    const boost::json::object event{
        {"event", "app_opened"}, {"platform", "windows"}, {"properties", boost::json::object{}}};

    EXPECT_EQ(backend.post(QStringLiteral("zelto-engagement/events"), event).status, 401);

    const QString token = backend.signIn(kAgentEmail);
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(backend.post(QStringLiteral("zelto-engagement/events"), event, token).status, 200);
    // The same event three times in one batch: repeats are not merged, so recorded must be 3.
    const Answer batch = backend.post(QStringLiteral("zelto-engagement/events/batch"),
                                      {{"events", boost::json::array{event, event, event}}}, token);
    ASSERT_EQ(batch.status, 200);
    EXPECT_EQ(json_read::integer(batch.object(), "recorded"), 3);
    // Here events is a text instead of a list. The token is valid, so the 422 is about the body.
    EXPECT_EQ(backend.post(QStringLiteral("zelto-engagement/events/batch"), {{"events", "x"}}, token).status,
              422);
    // An event without its name is refused, although the platform is given.
    EXPECT_EQ(
        backend.post(QStringLiteral("zelto-engagement/events"), {{"platform", "windows"}}, token).status,
        422);
    // Start and end carry the same session id, and start is sent first.
    EXPECT_EQ(backend.post(QStringLiteral("zelto-engagement/session/start"), {{"session_id", "ses-1"}}, token)
                  .status,
              200);
    EXPECT_EQ(
        backend.post(QStringLiteral("zelto-engagement/session/end"), {{"session_id", "ses-1"}}, token).status,
        200);

    const Answer policy = backend.call("GET", QStringLiteral("zelto-engagement/policy"), {}, token);
    ASSERT_EQ(policy.status, 200);
    const boost::json::object answer = policy.object();
    const boost::json::object* data = json_read::object(answer, "data");
    // The pointer is null when the answer has no data object, so the test must stop before it is
    // dereferenced.
    ASSERT_NE(data, nullptr);
    // Goes through the app's own reader, so the three values below also prove that the server's
    // field names are the ones the app looks for.
    const ZeltoEngagementRemotePolicy read = ZeltoEngagementRemotePolicy::fromJson(*data);
    EXPECT_EQ(read.state, ZeltoAccountState::subscriber);
    EXPECT_EQ(read.maxEventsPerBatch, 50);
    EXPECT_EQ(read.minEventIntervalSeconds, 15);
}

}  // namespace
