// The map's promotion index (campaign per pin, shortcuts, cluster counts) and the session's timers on
// the test clock (refresh due at 60 s, not 59.9 s; background; sign-out).
#include "screens/maps_v3/maps_v3_promotion_shortcuts.h"
#include "screens/maps_v3/maps_v3_promotions.h"
#include "services/ai/zelto_ai_config.h"
#include "services/maps_v3/maps_v3_filters.h"
#include "services/promotions/home_promotion_controller.h"
#include "support/manual_clock.h"
#include "support/wait_until.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "utils/worker_pool.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <QAccessible>
#include <QSignalSpy>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

MapsV3Project project(const char* id, const char* developer) {
    return MapsV3Project::fromJson(
        boost::json::parse(std::string(R"({"id":")") + id + R"(","name":"Tower )" + id + R"(","developer":")" +
                           developer + R"(","coordinates":{"latitude":25.1,"longitude":55.2}})")
            .as_object());
}

HomePromotion campaign(const std::string& json) {
    return HomePromotion(boost::json::parse(json).as_object());
}

HomePromotion developerCampaign(const char* id, const char* developer, bool shortcut = true) {
    return campaign(std::string(R"({"id":")") + id + R"(","target_type":"developer","target_id":")" + developer +
                    R"(","target_name":")" + developer + R"(","placements":["map_pin"],"map_show_shortcut":)" +
                    (shortcut ? "true" : "false") + "}");
}

HomePromotion projectCampaign(const char* id, const char* project, bool shortcut = true) {
    return campaign(std::string(R"({"id":")") + id + R"(","target_type":"project","target_id":")" + project +
                    R"(","target_name":"Tower","placements":["map_pin"],"map_show_shortcut":)" +
                    (shortcut ? "true" : "false") + "}");
}

const QString kHost = QStringLiteral("maps.example.test");

}  // namespace

TEST(MapsV3PromotionIndex, MatchesCampaignsToProjectsAndOffersShortcutsOnce) {
    const MapsV3ProjectList catalogue =
        makeProjectList({project("p1", "Emaar"), project("p2", "Emaar"), project("p3", "Sobha")});
    MapsV3PromotionIndex index;
    // p1 has its own campaign after Emaar's: the earlier (developer) one shows; p3's own campaign shows.
    const QList<HomePromotion> campaigns{developerCampaign("c1", "emaar"), projectCampaign("c2", "p1"),
                                         developerCampaign("c3", "EMAAR"), projectCampaign("c4", "p3"),
                                         projectCampaign("c5", "missing")};
    EXPECT_TRUE(index.synchronize(catalogue, campaigns, kHost));
    ASSERT_EQ(index.promotedIds().size(), 3U);
    EXPECT_EQ(index.promotionFor(QStringLiteral("p1"))->id(), QStringLiteral("c1"));
    EXPECT_EQ(index.promotionFor(QStringLiteral("p2"))->id(), QStringLiteral("c1"));
    EXPECT_EQ(index.promotionFor(QStringLiteral("p3"))->id(), QStringLiteral("c4"));
    // c3 repeats Emaar's target only in letter case (another target id): it matched nothing itself.
    QStringList shortcuts;
    for (const HomePromotion& shortcut : index.shortcuts()) {
        shortcuts.append(shortcut.id());
    }
    EXPECT_EQ(shortcuts, (QStringList{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c4")}));

    // The same list and campaigns: nothing to do.
    EXPECT_FALSE(index.synchronize(catalogue, campaigns, kHost));
    // A project campaign first in the feed wins over the developer's.
    EXPECT_TRUE(index.synchronize(catalogue, {projectCampaign("c2", "p1"), developerCampaign("c1", "emaar")}, kHost));
    EXPECT_EQ(index.promotionFor(QStringLiteral("p1"))->id(), QStringLiteral("c2"));
    // A changed revision re-matches with the same catalogue.
    EXPECT_TRUE(index.synchronize(catalogue,
                                  {campaign(R"({"id":"c2","revision":2,"target_type":"project","target_id":"p1",
                                                "placements":["map_pin"],"map_show_shortcut":true})"),
                                   developerCampaign("c1", "emaar")},
                                  kHost));
    // No campaigns: no pins, no shortcuts.
    EXPECT_TRUE(index.synchronize(catalogue, {}, kHost));
    EXPECT_TRUE(index.promotedIds().empty());
    EXPECT_TRUE(index.shortcuts().empty());
}

TEST(MapsV3PromotionIndex, CountsAreCachedPerClusterListUntilTheIndexChanges) {
    const MapsV3ProjectList catalogue = makeProjectList({project("p1", "Emaar"), project("p2", "Sobha")});
    MapsV3PromotionIndex index;
    index.synchronize(catalogue, {projectCampaign("c1", "p1")}, kHost);
    const std::vector<MapsV3Cluster> clusters{{QStringLiteral("k1"), {25, 55}, {QStringLiteral("p1"), QStringLiteral("p2")}},
                                              {QStringLiteral("k2"), {25, 55}, {QStringLiteral("p2")}}};
    EXPECT_EQ(index.countsFor(clusters, 1).at(QStringLiteral("k1")), 1);
    EXPECT_EQ(index.countsFor(clusters, 1).at(QStringLiteral("k2")), 0);
    EXPECT_EQ(index.recounts(), 1);
    index.synchronize(catalogue, {projectCampaign("c1", "p2")}, kHost);
    EXPECT_EQ(index.countsFor(clusters, 1).at(QStringLiteral("k2")), 1);
    EXPECT_EQ(index.recounts(), 2);
}

namespace {

MapsV3Project branded(const char* id, const char* developer, const char* brand) {
    return MapsV3Project::fromJson(
        boost::json::parse(std::string(R"({"id":")") + id + R"(","name":"Tower )" + id + R"(","developer":")" +
                           developer + R"(","developerBrandId":")" + brand + R"("})")
            .as_object());
}

// What every pin of the catalogue shows: project id -> campaign id (the first record of an id that shows
// one), and the shortcut ids; as the index shows it, and as an index matching the feed from nothing does.
struct Matched {
    std::map<QString, QString> pins;
    QStringList shortcuts;
    bool operator==(const Matched&) const = default;
};

Matched matchedNow(const MapsV3PromotionIndex& index, const MapsV3ProjectList& catalogue) {
    Matched out;
    for (const MapsV3Project& project : *catalogue) {
        if (const HomePromotion* shown = index.promotionFor(project.id)) {
            out.pins.try_emplace(project.id, shown->id());
        }
    }
    for (const HomePromotion& shortcut : index.shortcuts()) {
        out.shortcuts.append(shortcut.id());
    }
    return out;
}

Matched matchedAfresh(const MapsV3ProjectList& catalogue, const QList<HomePromotion>& campaigns) {
    MapsV3PromotionIndex fresh;
    fresh.synchronize(catalogue, campaigns, kHost);
    return matchedNow(fresh, catalogue);
}

}  // namespace

// A run of feeds over one catalogue derives its developer keys once, and after each feed every pin, the
// promoted set and the shortcuts are what matching that feed from nothing gives. Emaar is named by its
// brand id and by its display name; p4 is listed twice (its first record Sobha's, its second Emaar's).
TEST(MapsV3PromotionIndex, AFeedOverTheSameCatalogueLooksAgainOnlyAtWhatItCouldChange) {
    const MapsV3ProjectList catalogue =
        makeProjectList({branded("p1", "Emaar Properties", "emaar"), branded("p2", "Emaar", "emaar"),
                         branded("p3", "Sobha Realty", "sobha"), branded("p4", "Sobha Realty", "sobha"),
                         branded("p4", "Emaar", "emaar"), project("p5", "Azizi")});
    const std::vector<std::pair<const char*, QList<HomePromotion>>> feeds{
        {"Emaar's pins", {developerCampaign("c1", "Emaar Properties")}},
        {"a project campaign after Emaar's: Emaar's still shows on p1",
         {developerCampaign("c1", "Emaar Properties"), projectCampaign("c2", "p1"), projectCampaign("c3", "p3")}},
        {"the same project campaign first: it shows", {projectCampaign("c2", "p1"), developerCampaign("c1", "emaar")}},
        {"Emaar's gone, Sobha's in: p4 shows Sobha's through its first record",
         {developerCampaign("c4", "Sobha Realty"), projectCampaign("c2", "p1")}},
        {"a campaign for an unlisted project and one for an unknown developer",
         {projectCampaign("c5", "missing"), developerCampaign("c6", "Nobody"), developerCampaign("c4", "sobha")}},
        {"Sobha's again under a new revision",
         {campaign(R"({"id":"c4","revision":3,"target_type":"developer","target_id":"sobha",
                       "placements":["map_pin"],"map_show_shortcut":true})")}},
        {"no campaigns", {}},
        {"Azizi's by name, without a brand", {developerCampaign("c7", "azizi"), projectCampaign("c8", "p4", false)}},
    };
    MapsV3PromotionIndex index;
    for (const auto& [what, campaigns] : feeds) {
        index.synchronize(catalogue, campaigns, kHost);
        const Matched expected = matchedAfresh(catalogue, campaigns);
        EXPECT_EQ(matchedNow(index, catalogue), expected) << what;
        QSet<QString> promoted;
        for (const auto& [id, shown] : expected.pins) {
            promoted.insert(id);
        }
        EXPECT_EQ(index.promotedIds(), promoted) << what;
    }
    EXPECT_EQ(index.catalogueDerivations(), 1);
    // Spot checks of what matching from nothing gave.
    index.synchronize(catalogue, feeds[3].second, kHost);
    EXPECT_EQ(index.promotionFor(QStringLiteral("p4"))->id(), QStringLiteral("c4"));
    EXPECT_EQ(index.promotionFor(QStringLiteral("p1"))->id(), QStringLiteral("c2"));
    EXPECT_EQ(index.promotionFor(QStringLiteral("p2")), nullptr);
    index.synchronize(catalogue, feeds[0].second, kHost);
    EXPECT_EQ(index.promotionFor(QStringLiteral("p4"))->id(), QStringLiteral("c1")) << "through its second record";
}

// Another catalogue is derived anew: a project that left takes its pin and its campaign's shortcut with
// it; one that came gets its developer's campaign.
TEST(MapsV3PromotionIndex, ANewCatalogueDropsAProjectThatLeftAndMatchesOneThatCame) {
    const QList<HomePromotion> campaigns{developerCampaign("c1", "emaar"), projectCampaign("c2", "p3")};
    const MapsV3ProjectList before =
        makeProjectList({project("p1", "Emaar"), project("p2", "Sobha"), project("p3", "Sobha")});
    const MapsV3ProjectList after =
        makeProjectList({project("p1", "Emaar"), project("p2", "Sobha"), project("p4", "Emaar")});
    MapsV3PromotionIndex index;
    index.synchronize(before, campaigns, kHost);
    EXPECT_EQ(index.shortcuts().size(), 2);
    EXPECT_TRUE(index.synchronize(after, campaigns, kHost));
    EXPECT_EQ(index.catalogueDerivations(), 2);
    EXPECT_EQ(index.promotedIds(), (QSet<QString>{QStringLiteral("p1"), QStringLiteral("p4")}));
    EXPECT_EQ(index.promotionFor(QStringLiteral("p3")), nullptr);
    ASSERT_EQ(index.shortcuts().size(), 1);
    EXPECT_EQ(index.shortcuts().front().id(), QStringLiteral("c1"));
    EXPECT_EQ(matchedNow(index, after), matchedAfresh(after, campaigns));
    // Signed out and back over the same catalogue: nothing derived again.
    index.synchronize(after, {}, kHost);
    index.synchronize(after, campaigns, kHost);
    EXPECT_EQ(index.catalogueDerivations(), 2);
    EXPECT_EQ(matchedNow(index, after), matchedAfresh(after, campaigns));
}

// The counts follow the promoted projects only: a feed that changes which campaign a pin shows, but not
// which pins are promoted, keeps them.
TEST(MapsV3PromotionIndex, CountsStandWhenTheSamePinsStayPromoted) {
    const MapsV3ProjectList catalogue = makeProjectList({project("p1", "Emaar"), project("p2", "Sobha")});
    const std::vector<MapsV3Cluster> clusters{{QStringLiteral("k1"), {25, 55}, {QStringLiteral("p1"), QStringLiteral("p2")}}};
    MapsV3PromotionIndex index;
    index.synchronize(catalogue, {developerCampaign("c1", "emaar")}, kHost);
    EXPECT_EQ(index.countsFor(clusters, 1).at(QStringLiteral("k1")), 1);
    EXPECT_TRUE(index.synchronize(catalogue, {projectCampaign("c2", "p1"), developerCampaign("c1", "emaar")}, kHost));
    EXPECT_EQ(index.countsFor(clusters, 1).at(QStringLiteral("k1")), 1);
    EXPECT_EQ(index.recounts(), 1);
    index.synchronize(catalogue, {projectCampaign("c2", "p1"), projectCampaign("c3", "p2")}, kHost);
    EXPECT_EQ(index.countsFor(clusters, 1).at(QStringLiteral("k1")), 2);
    EXPECT_EQ(index.recounts(), 2);
}

// Counts made on a worker are kept only for the promoted projects they were made under, and never over
// the counts of a later cluster list or of the same list again.
TEST(MapsV3PromotionIndex, CountsFromAWorkerAreKeptOnlyWhileTheyStillHold) {
    const MapsV3ProjectList catalogue = makeProjectList({project("p1", "Emaar"), project("p2", "Sobha")});
    const std::vector<MapsV3Cluster> clusters{{QStringLiteral("k1"), {25, 55}, {QStringLiteral("p1"), QStringLiteral("p2")}}};
    MapsV3PromotionIndex index;
    index.synchronize(catalogue, {projectCampaign("c1", "p1")}, kHost);
    const quint64 promoted = index.promotedVersion();
    const MapsV3PromotionIndex::Counts counts = MapsV3PromotionIndex::count(clusters, index.promotedIds());
    EXPECT_EQ(counts.at(QStringLiteral("k1")), 1);
    EXPECT_EQ(index.counted(2), nullptr);
    EXPECT_TRUE(index.keepCounts(2, promoted, counts));
    ASSERT_NE(index.counted(2), nullptr);
    EXPECT_EQ(index.countsFor(clusters, 2).at(QStringLiteral("k1")), 1);
    EXPECT_EQ(index.recounts(), 0) << "nothing counted here";
    EXPECT_FALSE(index.keepCounts(2, promoted, counts)) << "the same list again";
    EXPECT_FALSE(index.keepCounts(1, promoted, counts)) << "an earlier list";
    index.synchronize(catalogue, {projectCampaign("c1", "p1"), projectCampaign("c2", "p2")}, kHost);
    EXPECT_NE(index.promotedVersion(), promoted);
    EXPECT_EQ(index.counted(2), nullptr) << "the promoted projects changed";
    EXPECT_FALSE(index.keepCounts(3, promoted, counts)) << "made under the promoted projects before";
    EXPECT_EQ(index.countsFor(clusters, 3).at(QStringLiteral("k1")), 2);
}

namespace {

QCoro::Task<std::pair<int, QByteArray>> feedAnswer(QByteArray body) {
    co_return std::pair<int, QByteArray>{200, body};
}

struct MapsV3PromotionSessionTest : ::testing::Test {
    ManualClock clock;
    ScopedClockOverride scoped{clock};
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    QString identity = QStringLiteral("provider:7");

    void SetUp() override { ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok"); }); }
    void TearDown() override { ZeltoAiConfig::instance().setTokenGetter({}); }

    std::unique_ptr<MapsV3PromotionSession> session() {
        auto counter = calls;
        const QByteArray body = QByteArray(R"({"ok":true,"items":[)") +
                                R"({"id":"c1","target_type":"project","target_id":"p1","placements":["map_pin"],)"
                                R"("map_show_shortcut":true}]})";
        auto repository = std::make_unique<HomePromotionRepository>(
            true, [counter, body](QString, QList<QPair<QString, QString>>) {
                ++*counter;
                return feedAnswer(body);
            });
        auto made = std::make_unique<MapsV3PromotionSession>([this] { return identity; }, true, std::move(repository));
        made->setCatalog(makeProjectList({project("p1", "Emaar")}));
        return made;
    }
    // Runs the loop until the workers (a catalogue's keys, the counts) are done and handed back.
    static void settle() {
        for (int i = 0; i < 20; ++i) {
            WorkerPool::current()->waitForDone();
            QCoreApplication::processEvents();
        }
    }
};

}  // namespace

TEST_F(MapsV3PromotionSessionTest, RefreshIsDueAtSixtySecondsNotBefore) {
    auto promotions = session();
    promotions->setActive(true);
    settle();
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(promotions->index().promotedIds().size(), 1U);
    promotions->setActive(true);  // activating again restarts the timers without a second load
    settle();
    EXPECT_EQ(*calls, 1);
    clock.advance(59'900ms);
    promotions->refreshIfDue();
    settle();
    EXPECT_EQ(*calls, 1);
    clock.advance(100ms);
    settle();
    EXPECT_EQ(*calls, 2);  // the 60 s check of the second activation
}

TEST_F(MapsV3PromotionSessionTest, BackgroundStopsTheTimersAndForegroundLoadsWhenDue) {
    auto promotions = session();
    promotions->setActive(true);
    settle();
    promotions->onLifecycleChange(false);
    EXPECT_FALSE(promotions->timersRunning());
    clock.advance(120s);
    settle();
    EXPECT_EQ(*calls, 1);
    promotions->onLifecycleChange(true);
    settle();
    EXPECT_TRUE(promotions->timersRunning());
    EXPECT_EQ(*calls, 2);
}

TEST_F(MapsV3PromotionSessionTest, SigningOutDropsEveryPinWithinASecond) {
    auto promotions = session();
    promotions->setActive(true);
    settle();
    ASSERT_FALSE(promotions->index().promotedIds().empty());
    identity.clear();
    clock.advance(1s);
    settle();
    EXPECT_TRUE(promotions->index().promotedIds().empty());
    EXPECT_EQ(promotions->current(QStringLiteral("c1")), std::nullopt);
    clock.advance(120s);
    settle();
    EXPECT_EQ(*calls, 1);  // nothing is loaded without an account

    promotions->dispose();
    identity = QStringLiteral("provider:8");
    clock.advance(5s);
    settle();
    EXPECT_EQ(*calls, 1);
}

// The promoted members of a cluster list are counted on a worker, once however often they are asked for;
// a count that the promoted projects overtook on its way is dropped, and with nothing promoted the answer
// is at once.
TEST_F(MapsV3PromotionSessionTest, PromotedMembersAreCountedOnAWorkerAndAnOvertakenCountIsDropped) {
    auto promotions = session();
    promotions->setActive(true);
    settle();
    ASSERT_EQ(promotions->index().promotedIds().size(), 1U);
    const std::vector<MapsV3Cluster> clusters{{QStringLiteral("k1"), {25, 55}, {QStringLiteral("p1"), QStringLiteral("p2")}}};
    QSignalSpy counted(promotions.get(), &MapsV3PromotionSession::promotedCounted);
    promotions->countPromoted(clusters, 1);
    promotions->countPromoted(clusters, 1);
    EXPECT_EQ(counted.count(), 0) << "on a worker";
    test_wait::until([&counted] { return counted.count() > 0; });
    WorkerPool::current()->waitForDone();
    settle();
    ASSERT_EQ(counted.count(), 1) << "one worker for the same list";
    EXPECT_EQ(counted.front().front().toULongLong(), 1U);
    ASSERT_NE(promotions->index().counted(1), nullptr);
    EXPECT_EQ(promotions->index().counted(1)->at(QStringLiteral("k1")), 1);
    EXPECT_EQ(promotions->index().recounts(), 0);
    promotions->countPromoted(clusters, 1);
    EXPECT_EQ(counted.count(), 2) << "counted already: at once";

    promotions->countPromoted(clusters, 2);
    identity.clear();  // signed out on the next tick: nothing promoted before the count is back
    clock.advance(1s);
    ASSERT_TRUE(promotions->index().promotedIds().empty());
    settle();
    EXPECT_EQ(counted.count(), 2) << "the overtaken count is dropped";
    EXPECT_EQ(promotions->index().counted(2), nullptr);
    promotions->countPromoted(clusters, 2);
    EXPECT_EQ(counted.count(), 3);
    EXPECT_TRUE(promotions->index().counted(2)->empty());
}

// With more than three shortcuts, "More" opens a sheet 60 % of the window high listing every campaign;
// choosing one closes the sheet and selects it.
TEST(MapsV3PromotionShortcutsWidget, MoreListsEveryCampaignInASheetAndAChoiceSelectsIt) {
    QWidget window;
    window.resize(800, 600);
    QString chosen;
    auto* strip = new MapsV3PromotionShortcuts([](const HomePromotion& c) { return c.id() == u"c2"; },
                                               [&chosen](const HomePromotion& c) { chosen = c.id(); }, &window);
    strip->setShortcuts({developerCampaign("c1", "emaar"), developerCampaign("c2", "sobha"),
                         developerCampaign("c3", "azizi"), developerCampaign("c4", "damac")},
                        156);
    window.show();
    EXPECT_EQ(strip->findChildren<TapControl*>(QRegularExpression(QStringLiteral("^maps-v3-promotion-c"))).size(), 3);
    // The chosen tile is marked selected to assistive technology, the others selectable and not.
    for (const auto& [id, chosenTile] : {std::pair{"c1", false}, std::pair{"c2", true}}) {
        auto* tile = strip->findChild<TapControl*>(QStringLiteral("maps-v3-promotion-") + QLatin1String(id));
        ASSERT_NE(tile, nullptr);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(tile);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::Button);
        EXPECT_TRUE(spoken->state().selectable);
        EXPECT_EQ(spoken->state().selected, chosenTile) << id;
    }
    auto* more = strip->findChild<ZeltoLiquidButton*>(QStringLiteral("maps-v3-promotion-more"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->outlined());
    EXPECT_EQ(more->labelColor(), QColor::fromRgba(0xFFE3BB5B)) << "an outlined gold button";
    more->activate();
    QCoreApplication::processEvents();
    auto* sheet = window.findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    const auto* content = sheet->findChild<QWidget*>(QStringLiteral("maps-v3-promotion-sheet"));
    ASSERT_NE(content, nullptr);
    EXPECT_NEAR(content->height(), 600 * 0.6 - 40, 1);
    auto* selected = sheet->findChild<TapControl*>(QStringLiteral("maps-v3-promotion-more-c2"));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->accessibleName(), QStringLiteral("Clear promotion filter"));
    auto* last = sheet->findChild<TapControl*>(QStringLiteral("maps-v3-promotion-more-c4"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->accessibleName(), QStringLiteral("Show projects: damac"));
    last->activate();
    test_wait::until([&chosen] { return !chosen.isEmpty(); });  // the sheet's closing animation runs in real time
    EXPECT_EQ(chosen, QStringLiteral("c4"));
}

// Held while the map's camera moves, a new catalogue (a page of it arriving mid-drag) is not matched to
// the campaigns and nothing is announced; letting go matches the latest once.
TEST_F(MapsV3PromotionSessionTest, AHeldSessionMatchesTheLatestCatalogueOnceLetGo) {
    auto promotions = session();
    promotions->setActive(true);
    settle();
    ASSERT_EQ(promotions->index().promotedIds().size(), 1U);
    QSignalSpy announced(promotions.get(), &MapsV3PromotionSession::changed);
    promotions->hold(true);
    promotions->setCatalog(makeProjectList({project("p2", "Emaar")}));
    promotions->setCatalog(makeProjectList({project("p2", "Emaar"), project("p3", "Sobha")}));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(promotions->index().promotedIds().contains(QStringLiteral("p1"))) << "still the index before";
    promotions->hold(false);
    EXPECT_EQ(announced.count(), 0) << "its keys are worked out first";
    settle();
    EXPECT_EQ(announced.count(), 1) << "matched once, for the latest catalogue";
    EXPECT_TRUE(promotions->index().promotedIds().empty()) << "the campaign's project is no longer listed";
    promotions->hold(true);
    promotions->hold(false);
    EXPECT_EQ(announced.count(), 1) << "nothing new, nothing announced";
}

// A new catalogue has its keys worked out on a worker: until they are kept the pins are what they were,
// then the latest catalogue is matched once. A catalogue replaced while its identity is worked out, or
// while its keys are, is dropped, never matched, and the latest is worked out after it.
TEST_F(MapsV3PromotionSessionTest, ACatalogueOvertakenWhileWorkedOutIsDroppedAndTheLatestMatched) {
    auto promotions = session();
    promotions->setActive(true);
    settle();
    ASSERT_EQ(promotions->index().promotedIds(), QSet<QString>{QStringLiteral("p1")});
    QSignalSpy announced(promotions.get(), &MapsV3PromotionSession::changed);
    const int derived = promotions->index().catalogueDerivations();

    // Replaced while its identity is worked out.
    const MapsV3ProjectList first = makeProjectList({project("p9", "Emaar")});
    const MapsV3ProjectList second = makeProjectList({project("p1", "Emaar"), project("p2", "Sobha")});
    promotions->setCatalog(first);
    EXPECT_TRUE(promotions->workingOutCatalogue());
    EXPECT_EQ(promotions->index().promotedIds(), QSet<QString>{QStringLiteral("p1")}) << "the pins as they were";
    promotions->setCatalog(second);
    settle();
    EXPECT_FALSE(promotions->workingOutCatalogue());
    EXPECT_EQ(announced.count(), 1) << "matched once, for the latest";
    EXPECT_EQ(promotions->index().catalogueDerivations(), derived + 1) << "the overtaken one never matched";
    EXPECT_TRUE(promotions->index().hasCatalogue(second));
    EXPECT_NE(promotions->index().promotionFor(QStringLiteral("p1")), nullptr);

    // Replaced while its keys are worked out: its identity is kept (the filters have it), its keys not.
    const MapsV3ProjectList third = makeProjectList({project("p3", "Emaar")});
    const MapsV3ProjectList fourth = makeProjectList({project("p1", "Azizi"), project("p4", "Emaar")});
    promotions->setCatalog(third);
    while (maps_v3_filters::keptMapsV3DeveloperIdentity(third) == nullptr) {
        WorkerPool::current()->waitForDone();
        QCoreApplication::processEvents();  // one turn: the keys handed back wait for the next
    }
    ASSERT_TRUE(promotions->workingOutCatalogue());
    ASSERT_FALSE(promotions->index().hasCatalogue(third)) << "the keys come back in a turn of their own";
    promotions->setCatalog(fourth);
    settle();
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(promotions->index().catalogueDerivations(), derived + 2);
    EXPECT_TRUE(promotions->index().hasCatalogue(fourth));
    EXPECT_FALSE(promotions->index().hasCatalogue(third));
    EXPECT_EQ(promotions->index().promotedIds(), QSet<QString>{QStringLiteral("p1")});
    EXPECT_NE(maps_v3_filters::keptMapsV3DeveloperIdentity(fourth), nullptr) << "kept for the filters too";
}
