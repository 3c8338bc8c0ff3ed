// The shared read cache: one request per address for simultaneous readers, a request stopped when its
// last reader leaves, answers reused for less than 60 s, at most 160 of them, and the stored approved
// locations with their checks.
#include "intelligence_fake_http.h"
#include "intelligence_test_support.h"
#include "networks/intelligence/intelligence_v3_read_cache.h"
#include "networks/rest_apis.h"
#include "utils/json_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using intel_test::settle;
using intel_test::start;

namespace {

const QDateTime kCacheStart = QDateTime::fromString(QStringLiteral("2026-12-10T08:00:00Z"), Qt::ISODate);

struct CacheRig {
    ManualClock clock{kCacheStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    std::shared_ptr<IntelligenceV3ReadCache> cache = std::make_shared<IntelligenceV3ReadCache>(folder.path());
    int fetches = 0;
    std::vector<std::shared_ptr<SharedOutcome<V3Json>>> pending;
    std::vector<std::shared_ptr<MapsV3CancelToken>> tokens;

    // A fetch held until the test answers it.
    IntelligenceV3ReadCache::Fetch heldFetch() {
        return [this](std::shared_ptr<MapsV3CancelToken> token) {
            ++fetches;
            tokens.push_back(token);
            auto outcome = std::make_shared<SharedOutcome<V3Json>>();
            pending.push_back(outcome);
            return SharedOutcome<V3Json>::wait(outcome);
        };
    }
    IntelligenceV3ReadCache::Fetch answering(int value) {
        return [this, value](std::shared_ptr<MapsV3CancelToken>) -> QCoro::Task<V3Json> {
            ++fetches;
            return SharedOutcome<V3Json>::wait(resolved(value));
        };
    }
    static std::shared_ptr<SharedOutcome<V3Json>> resolved(int value) {
        auto outcome = std::make_shared<SharedOutcome<V3Json>>();
        outcome->resolve(std::make_shared<const boost::json::object>(boost::json::object{{"v", value}}));
        return outcome;
    }
};

TEST(IntelligenceV3ReadCache, SimultaneousReadersShareOneRequest) {
    CacheRig rig;
    auto first = start(rig.cache->read("u", MapsV3CancelToken::create(), rig.heldFetch(), true, false));
    auto second = start(rig.cache->read("u", MapsV3CancelToken::create(), rig.heldFetch(), true, false));
    EXPECT_EQ(rig.fetches, 1);
    rig.pending[0]->resolve(std::make_shared<const boost::json::object>(boost::json::object{{"v", 1}}));
    settle(first);
    settle(second);
    ASSERT_TRUE(first->value && second->value);
    EXPECT_EQ(first->value->get(), second->value->get());
}

TEST(IntelligenceV3ReadCache, TheLastReaderLeavingStopsTheRequest) {
    CacheRig rig;
    auto leaving = MapsV3CancelToken::create();
    auto staying = MapsV3CancelToken::create();
    auto first = start(rig.cache->read("u", leaving, rig.heldFetch(), true, false));
    auto second = start(rig.cache->read("u", staying, rig.heldFetch(), true, false));
    leaving->cancel("closed");
    settle(first);
    EXPECT_EQ(intel_test::describe(first->error), "cancelled: closed");
    EXPECT_FALSE(rig.tokens[0]->isCancelled()) << "another reader still waits";
    staying->cancel("closed");
    settle(second);
    EXPECT_TRUE(rig.tokens[0]->isCancelled());
    EXPECT_EQ(rig.tokens[0]->reason(), "No map readers remain");
    auto third = start(rig.cache->read("u", MapsV3CancelToken::create(), rig.heldFetch(), true, false));
    EXPECT_EQ(rig.fetches, 2) << "a reader after the cancellation starts a new request";
}

TEST(IntelligenceV3ReadCache, AnswersAreReusedForLessThanSixtySeconds) {
    CacheRig rig;
    settle(start(rig.cache->read("u", {}, rig.answering(1), true, false)));
    rig.clock.advance(59s);
    settle(start(rig.cache->read("u", {}, rig.answering(2), true, false)));
    EXPECT_EQ(rig.fetches, 1);
    settle(start(rig.cache->read("u", {}, rig.answering(2), true, true)));
    EXPECT_EQ(rig.fetches, 2) << "a refresh reads again";
    rig.clock.advance(60s);
    auto late = start(rig.cache->read("u", {}, rig.answering(3), true, false));
    settle(late);
    EXPECT_EQ(rig.fetches, 3);
    EXPECT_EQ(late->value->get()->at("v"), 3);
    settle(start(rig.cache->read("uncached", {}, rig.answering(4), false, false)));
    settle(start(rig.cache->read("uncached", {}, rig.answering(4), false, false)));
    EXPECT_EQ(rig.fetches, 5) << "without the cache flag nothing is stored";
}

TEST(IntelligenceV3ReadCache, TheSharedCacheOutlivesASignOut) {
    const std::shared_ptr<IntelligenceV3ReadCache> shared = IntelligenceV3ReadCache::shared();
    const QString url = QStringLiteral("https://intel.example/api/intelligence/snapshot?view=map");
    shared->values.put(url, V3Stamped{v3_wire::nowUtc(), std::make_shared<const boost::json::object>()});
    shared->putEvidence(QStringLiteral("building:b1"), std::make_shared<const boost::json::object>(), true);
    (void)shared->progressOf(QStringLiteral("buildings"));
    rest_apis::clearSessionCaches();
    EXPECT_NE(shared->values.find(url), nullptr) << "answers, evidence and progress live for the whole run";
    EXPECT_NE(shared->evidence.find(QStringLiteral("building:b1")), nullptr);
    EXPECT_EQ(shared->progress.count(QStringLiteral("buildings")), 1U);
    shared->values.remove(url);
    shared->evidence.remove(QStringLiteral("building:b1"));
    shared->progress.erase(QStringLiteral("buildings"));
}

TEST(IntelligenceV3ReadCache, TheHundredAndSixtyFirstAnswerPushesOutTheOldest) {
    CacheRig rig;
    for (int i = 0; i < 161; ++i) {
        settle(start(rig.cache->read(QString::number(i), {}, rig.answering(i), true, false)));
    }
    EXPECT_EQ(rig.cache->values.size(), 160U);
    EXPECT_FALSE(rig.cache->values.contains("0"));
    EXPECT_TRUE(rig.cache->values.contains("1"));
}

IntelligenceV3Entities locatedEntities(int count) {
    IntelligenceV3Entities entities;
    for (int i = 0; i < count; ++i) {
        const std::string id = "b" + std::to_string(i);
        entities.push_back(makeV3Entity(
            boost::json::object{{"id", id},
                                {"canonicalBuildingId", id},
                                {"name", "Tower"},
                                {"canonicalAreaId", nullptr},
                                {"locationStatus", "approved_building_point"},
                                {"mapYieldAvailable", true},
                                {"geometry", {{"type", "Point"}, {"coordinates", {55.1 + i * 0.001, 25.1}}}}},
            IntelligenceV3Layer::buildings));
    }
    entities.push_back(makeV3Entity(boost::json::object{{"id", "nowhere"}}, IntelligenceV3Layer::buildings));
    return entities;
}

TEST(IntelligenceV3ReadCache, StoredLocationsSurviveTheRunAndExpire) {
    CacheRig rig;
    settle(start(rig.cache->saveLocations("", std::nullopt, locatedEntities(2), "v1", 2)));
    EXPECT_FALSE(QFile::exists(rig.cache->locationsFile())) << "no cohort, nothing written";
    settle(start(rig.cache->saveLocations("c1", std::nullopt, locatedEntities(3), "v1", 3)));
    ASSERT_TRUE(QFile::exists(rig.cache->locationsFile()));

    auto nextRun = std::make_shared<IntelligenceV3ReadCache>(rig.folder.path());
    auto restored = start(nextRun->restoreLocations());
    settle(restored);
    ASSERT_TRUE(restored->value && *restored->value);
    const boost::json::object& snapshot = **restored->value;
    EXPECT_EQ(snapshot.at("items").as_array().size(), 3U) << "only located entities";
    EXPECT_EQ(json_read::textForm(snapshot.at("items").as_array()[0]),
              "{id: b0, canonicalBuildingId: b0, name: Tower, locationStatus: approved_building_point, "
              "geometry: {type: Point, coordinates: [55.1, 25.1]}}");
    EXPECT_EQ(v3Text(snapshot, {"savedAt"}), "2026-12-10T08:00:00.000Z");

    rig.clock.advance(25h);
    auto stale = start(nextRun->restoreLocations());
    settle(stale);
    EXPECT_FALSE(*stale->value) << "25 hours old";
}

TEST(IntelligenceV3ReadCache, DamagedFutureOrOversizedStoredSnapshotsAreIgnored) {
    CacheRig rig;
    const auto write = [&](const QByteArray& text) {
        QFile file(rig.cache->locationsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const auto restoreFresh = [&] {
        auto cache = std::make_shared<IntelligenceV3ReadCache>(rig.folder.path());
        auto restored = start(cache->restoreLocations());
        settle(restored);
        return restored->value && *restored->value;
    };
    const QByteArray good = R"({"schema":1,"savedAt":"2026-12-10T07:00:00Z","cohort":"c","snapshotVersion":"v",
        "items":[{"canonicalBuildingId":"b","locationStatus":"approved_building_point","lat":25.1,"lng":55.1}]})";
    write(good);
    EXPECT_TRUE(restoreFresh());
    write(QByteArray(good).replace("07:00:00Z", "08:02:00Z"));
    EXPECT_FALSE(restoreFresh()) << "two minutes in the future";
    write(QByteArray(good).replace(R"("lat":25.1,"lng":55.1)", R"("lat":0,"lng":0)"));
    EXPECT_FALSE(restoreFresh()) << "one item without a point";
    write(good.left(40));
    EXPECT_FALSE(restoreFresh()) << "damaged";
    write(QByteArray(IntelligenceV3ReadCache::kMaxStoredChars, ' ') + good);
    EXPECT_FALSE(restoreFresh()) << "oversized";
    // 25,000 buildings need far more than 2,000,000 characters: a snapshot of 3,000,000 is kept.
    write(QByteArray(3'000'000, ' ') + good);
    EXPECT_TRUE(restoreFresh()) << "a full snapshot above 2,000,000 characters";
}

}  // namespace
