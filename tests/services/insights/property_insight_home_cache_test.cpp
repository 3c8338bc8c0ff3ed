// The home cache of property insights: bound to one identity and token, fresh for 120 s from arrival.
#include "services/insights/property_insight_home_cache.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace insight_home_cache_tests {
namespace {

// Takes one cache through binding, ageing, re-binding and clearing. read() binds the cache to the
// identity and token it is given and drops what another pair had stored, while save() keeps a feed
// only for the pair already bound. The order therefore matters: a read has to come before the save
// it makes possible.
TEST(InsightHomeCache, ServesTheBoundAccountForTwoMinutesFromArrival) {
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    PropertyInsightHomeCache cache;
    const QString agent = QStringLiteral("42:7:provider");
    const QString token = QStringLiteral("t1");
    PropertyInsightFeed feed;
    feed.status = QStringLiteral("ready");

    cache.save(agent, token, feed, clock.now());
    EXPECT_FALSE(cache.read(agent, token)) << "nothing is stored before the cache is bound";
    // Arrived 20 s ago, so 99 s more make 119 s and one further second reaches 120 s, which is
    // already too old.
    cache.save(agent, token, feed, clock.now().addSecs(-20));
    ASSERT_TRUE(cache.read(agent, token));
    EXPECT_EQ(cache.read(agent, token)->feed.status, u"ready");
    clock.advance(99s);
    EXPECT_TRUE(cache.read(agent, token)) << "119 s after arrival";
    clock.advance(1s);
    EXPECT_FALSE(cache.read(agent, token)) << "120 s after arrival";

    cache.save(agent, token, feed, clock.now());
    EXPECT_FALSE(cache.read(QStringLiteral("43:7:provider"), token)) << "another account re-binds";
    EXPECT_FALSE(cache.read(agent, token)) << "and the old snapshot is gone";
    // The read just above bound the first account again, so this feed is stored and the new token
    // has something to drop.
    cache.save(agent, token, feed, clock.now());
    EXPECT_FALSE(cache.read(agent, QStringLiteral("t2"))) << "a new session re-binds";
    cache.save(agent, QStringLiteral("t2"), feed, clock.now());
    EXPECT_FALSE(cache.read(agent, QString())) << "an empty token forgets everything";
    cache.save(agent, QString(), feed, clock.now());
    EXPECT_FALSE(cache.read(agent, QString())) << "nothing is saved without a token";
    cache.save(agent, QString(), feed, clock.now());
    // Also binds the pair again; without it the next save would be ignored and clear() would have
    // nothing to remove.
    ASSERT_FALSE(cache.read(agent, token));
    cache.save(agent, token, feed, clock.now());
    cache.clear();
    EXPECT_FALSE(cache.read(agent, token));
}

}  // namespace
}  // namespace insight_home_cache_tests
