// The engagement policy record, the account state, the throttle and the capped plan.
#include "services/engagement/engagement_policy.h"
#include "support/manual_clock.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Builds a local-time moment in March 2025, so tests name just the day and the hour: local(4, 20)
// is 4 March, 20:00.
QDateTime local(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

// Boost.JSON throws on malformed text and on a root that is not an object, so a typo in a test's
// JSON fails the test instead of passing as an empty policy. No fetch time is passed here; the
// round-trip test passes one.
ZeltoEngagementRemotePolicy policyFrom(std::string_view json) {
    return ZeltoEngagementRemotePolicy::fromJson(boost::json::parse(json).as_object());
}

// Keeps the order of the plan, so comparing the keys checks the order as well as the selection.
QStringList keysOf(const QList<ZeltoEngagementAction>& actions) {
    QStringList keys;
    for (const auto& action : actions) {
        keys.append(action.key);
    }
    return keys;
}

class EngagementPolicy : public ::testing::Test {
protected:
    // The clock must be declared before m_override: members are built in declaration order and
    // destroyed in reverse, so the override is gone before the clock it was given.
    EngagementPolicy() : m_override(clock) { clock.setNow(local(1, 9)); }
    ManualClock clock;

private:
    ScopedClockOverride m_override;
};

// One JSON text with the two limits expected from it. The view points at a string literal, which
// outlives the test.
struct LimitCase {
    std::string_view json;
    qint64 interval;
    qint64 batch;
};

// Each limit is read on its own and falls back on its own: the first row takes 30 from a numeric
// string while the absent batch size stays 50. A fraction is cut, not rounded (12.9 gives 12).
// Text, null and a "limits" that is not an object give the defaults 15 and 50, and so do 1e300 and
// -9.3e18, which lie outside the range of qint64.
TEST_F(EngagementPolicy, ReadsLimitsTolerantly) {
    const LimitCase cases[] = {
        {R"({"limits":{"min_event_interval_seconds":"30"}})", 30, 50},
        {R"({"limits":{"min_event_interval_seconds":12.9,"max_events_per_batch":5}})", 12, 5},
        {R"({"limits":{"min_event_interval_seconds":"abc","max_events_per_batch":null}})", 15, 50},
        {R"({"limits":[1]})", 15, 50},
        {R"({"limits":{"min_event_interval_seconds":1e300,"max_events_per_batch":-9.3e18}})", 15, 50},
        {R"({})", 15, 50},
    };
    for (const LimitCase& example : cases) {
        const ZeltoEngagementRemotePolicy policy = policyFrom(example.json);
        EXPECT_EQ(policy.minEventIntervalSeconds, example.interval) << example.json;
        EXPECT_EQ(policy.maxEventsPerBatch, example.batch) << example.json;
    }
}

// The state is trimmed and matched without regard to case, and an unlisted or absent one becomes
// unknown.
TEST_F(EngagementPolicy, ReadsStateAndFlagsStrictly) {
    EXPECT_EQ(policyFrom(R"({"state":"  Subscriber "})").state, ZeltoAccountState::subscriber);
    EXPECT_EQ(policyFrom(R"({"state":"vip"})").state, ZeltoAccountState::unknown);
    EXPECT_EQ(policyFrom(R"({})").state, ZeltoAccountState::unknown);
    // A flag needs a real JSON boolean; the string "true" does not switch it on, although the
    // limits do accept numbers sent as text.
    EXPECT_FALSE(policyFrom(R"({"should_ask_for_review":"true"})").shouldAskForReview);
    EXPECT_TRUE(policyFrom(R"({"should_ask_for_review":true})").shouldAskForReview);

    // A signed-in user without a usable state counts as a subscriber; signed out is always a guest.
    const auto vip = std::optional(policyFrom(R"({"state":"vip"})"));
    EXPECT_EQ(ZeltoEngagementPolicy::accountState(true, vip), ZeltoAccountState::subscriber);
    EXPECT_EQ(ZeltoEngagementPolicy::accountState(false, vip), ZeltoAccountState::guest);
    // A recognised state wins over the sign-in flag: "guest" keeps a signed-in user a guest,
    // whereas "vip" above does not.
    const auto guest = std::optional(policyFrom(R"({"state":"guest"})"));
    EXPECT_EQ(ZeltoEngagementPolicy::accountState(true, guest), ZeltoAccountState::guest);
}

// Ageing affects the parts of a cached policy differently. Once stale, its "guest" state is
// ignored and a signed-in user counts as a subscriber, but its 30 s interval still applies.
TEST_F(EngagementPolicy, TheCachedCopyRoundTripsAndAStaleOneStillLimits) {
    const auto fetched = ZeltoEngagementRemotePolicy::fromJson(
        boost::json::parse(R"({"state":"guest","limits":{"min_event_interval_seconds":30}})").as_object(),
        local(1, 9));
    const ZeltoEngagementRemotePolicy restored = ZeltoEngagementRemotePolicy::fromJson(fetched.toJson());
    EXPECT_EQ(restored.fetchedAt, fetched.fetchedAt);
    EXPECT_EQ(restored.minEventIntervalSeconds, 30);
    // Comparing the serialized text covers the remaining fields and their order without naming
    // them.
    EXPECT_EQ(boost::json::serialize(restored.toJson()), boost::json::serialize(fetched.toJson()));

    clock.setNow(local(1, 16));  // seven hours later
    const std::optional<ZeltoEngagementRemotePolicy> stale = restored;
    EXPECT_FALSE(stale->isFresh());
    EXPECT_EQ(ZeltoEngagementPolicy::accountState(true, stale), ZeltoAccountState::subscriber);
    const QDateTime last = local(1, 16);
    // The interval is inclusive: after 29 s the event is held back, after exactly 30 s it goes
    // out.
    EXPECT_FALSE(
        ZeltoEngagementPolicy::shouldSendEvent(QStringLiteral("app_opened"), last, last.addSecs(29), stale));
    EXPECT_TRUE(
        ZeltoEngagementPolicy::shouldSendEvent(QStringLiteral("app_opened"), last, last.addSecs(30), stale));
    // "user_identified" passes after one second, so the interval does not hold it back.
    EXPECT_TRUE(ZeltoEngagementPolicy::shouldSendEvent(QStringLiteral("user_identified"), last,
                                                       last.addSecs(1), stale));
    // Without a policy the default of 15 s applies, so 14 s is too soon.
    EXPECT_FALSE(ZeltoEngagementPolicy::shouldSendEvent(QStringLiteral("app_opened"), last, last.addSecs(14),
                                                        std::nullopt));
}

TEST_F(EngagementPolicy, FirstSignedOutOpeningAtNineKeepsSixEntries) {
    // The third time is the plan's "now", and the last field says whether the user is signed in.
    // With all three times equal, the first day runs until 09:00 on 2 March.
    const ZeltoEngagementSnapshot snapshot{local(1, 9), local(1, 9), local(1, 9), 1, false};
    const QList<ZeltoEngagementAction> capped =
        ZeltoEngagementPolicy::enforcePushFrequency(snapshot, ZeltoEngagementPolicy::pushPlan(snapshot));
    EXPECT_EQ(keysOf(capped), (QStringList{"new_user_30m", "new_user_4h", "new_user_10h", "active_day_2",
                                           "inactive_day_3", "inactive_day_7"}));
    // Four hours after 09:00; the entries at index 4 and 5 fall three and seven days after the
    // opening, at the same hour.
    EXPECT_EQ(capped[1].sendAt, local(1, 13));
    EXPECT_EQ(capped[4].sendAt, local(4, 9));
    EXPECT_EQ(capped[5].sendAt, local(8, 9));
}

TEST_F(EngagementPolicy, CapsTheFirstDayAndKeepsOnePerLaterDay) {
    const ZeltoEngagementSnapshot snapshot{local(1, 9), local(1, 9), local(1, 9), 1, false};
    // Makes push entries that differ in key, time and priority alone, the values the cap is tested
    // on here.
    const auto at = [](const char* key, const QDateTime& time, int priority) {
        return ZeltoEngagementAction{QString::fromLatin1(key), ZeltoEngagementChannel::push, QString(), time,
                                     priority};
    };
    const QList<ZeltoEngagementAction> actions{
        at("now", local(1, 9), 999),  // due at the snapshot's now: dropped
        at("a", local(1, 10), 1),
        at("b", local(1, 11), 1),
        at("c", local(1, 12), 1),
        at("fourth", local(1, 13), 999),  // fourth before the boundary: dropped whatever its priority
        at("boundary", local(2, 9), 10),  // exactly at the boundary: a per-day entry
        at("early", local(3, 8), 20),
        at("late_equal", local(3, 20), 20),  // equal priority: the earlier keeps the day
        at("late_higher", local(4, 20), 30),
        at("early_lower", local(4, 8), 5),  // replaced by the later, higher one
    };
    // a, b and c use up the three places of the first 24 hours. After that one entry remains per
    // calendar day: boundary on the 2nd, early on the 3rd and late_higher on the 4th.
    EXPECT_EQ(keysOf(ZeltoEngagementPolicy::enforcePushFrequency(snapshot, actions)),
              (QStringList{"a", "b", "c", "boundary", "early", "late_higher"}));
    // One minute before midnight still belongs to the 7th, and the month and day are zero-padded.
    EXPECT_EQ(ZeltoEngagementPolicy::_dayKey(local(7, 23, 59)), QStringLiteral("2025-03-07"));
}

TEST_F(EngagementPolicy, SignedInPlanStartsAMinuteAfterNow) {
    const ZeltoEngagementSnapshot snapshot{local(1, 9), local(1, 9), local(2, 9), 3, true};
    const QList<ZeltoEngagementAction> plan = ZeltoEngagementPolicy::pushPlan(snapshot);
    // An assertion that stops the test, because the lines below index into the plan.
    ASSERT_EQ(plan.size(), 5);
    EXPECT_EQ(plan[0].key, QStringLiteral("subscriber_now"));
    // The cap drops an entry due exactly at "now", so the 60 s offset keeps this first entry
    // eligible.
    EXPECT_EQ(plan[0].sendAt, local(2, 9).addSecs(60));
    EXPECT_EQ(plan[2].sendAt, local(4, 9));
}

}  // namespace
