// The intelligence map's market layers on the test clock against a scripted source: the 20 nearby
// buildings and their request key, the 350 ms start, the 60 s reuse and 300 s display of publications,
// withheld buildings, comparison answers, layout choice and period groups, the automatic mode of each
// layer, and the area activity of yesterday in UTC+4.
#include "services/intelligence/intelligence_v3_map_insights.h"

#include "support/intelligence_v3_fake_source.h"
#include "support/manual_clock.h"
#include "utils/worker_pool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using v3_fake::FakeSource;

// The extra text is pasted right after the last field, so it has to start with a comma to keep the
// JSON valid. All these buildings share one position and differ by id and name.
IntelligenceV3EntityPtr locatedBuilding(int i, const char* extra = "") {
    const std::string json = R"({"id":"b)" + std::to_string(i) + R"(","name":"B)" + std::to_string(i) +
                             R"(","lat":25.1,"lng":55.1)" + extra + "}";
    return v3_fake::entity(json.c_str());
}

IntelligenceV3Entities locatedBuildings(int count) {
    IntelligenceV3Entities out;
    for (int i = 0; i < count; ++i) {
        out.push_back(locatedBuilding(i));
    }
    return out;
}

// The counts and medians are fixed, so rows differ by key, period and yield alone. std::to_string
// writes 7 as 7.000000, which is still a valid JSON number.
std::string layoutRowText(const char* key, const char* start, const char* end, double yieldPct) {
    return std::string(R"({"key":")") + key + R"(","period":{"start":")" + start + R"(","endExclusive":")" + end +
           R"("},"sales":{"medianPriceAED":1000000,"count":6},"rentals":{"all":{"medianAnnualRentAED":70000,"count":6}},)" +
           R"("returns":{"grossYieldPct":)" + std::to_string(yieldPct) + "}}";
}

const std::string kRowA = layoutRowText("apartment|1|mid", "2025-01-01", "2026-01-01", 7);

// The rows are pasted between the brackets as they are, so several must already be joined by
// commas. The default snapshot is the "s1" that the tests observe with; another one makes a
// publication that does not belong to the view.
std::string metricsText(const QString& id, const std::string& rows = kRowA, const char* status = "validated",
                    const char* snapshot = "s1") {
    return std::string(R"({"status":")") + status + R"(","snapshotVersion":")" + snapshot +
           R"(","asOfDate":"2026-01-31","scope":{"type":"building","id":")" + id.toStdString() + R"("},"layouts":[)" +
           rows + "]}";
}

V3Json answerOf(const std::string& text) {
    return std::make_shared<const boost::json::object>(json_read::parse(QByteArray::fromStdString(text)).as_object());
}

// A comparison answer with every asked building published.
V3Json comparedAnswer(const IntelligenceV3Entities& asked, const std::string& rows = kRowA) {
    std::string items;
    for (const auto& b : asked) {
        items += (items.empty() ? "" : ",") + std::string(R"({"id":")") + b->serverId().toStdString() +
                 R"(","ok":true,"data":{"metrics":)" + metricsText(b->serverId(), rows) + "}}";
    }
    return answerOf(R"({"items":[)" + items + "]}");
}

IntelligenceV3Publication publicationOf(const QString& id, const std::string& text, int status = 200) {
    return {json_read::parse(QByteArray::fromStdString(text)).as_object(), QStringLiteral("building"), id, status};
}

// The order of the members matters. The clock override is in place before the insights are built
// and is lifted after they are destroyed, so their timers run on the manual clock throughout. The
// read right is looked up through this fixture on each call, so a test can withdraw it in the
// middle of a load.
struct InsightsFixture {
    explicit InsightsFixture(IntelligenceV3Insight mode = IntelligenceV3Insight::rentalYield)
        : use(clock), source(std::make_shared<FakeSource>()), insights([this] { return canRead; }, mode, source) {}

    ManualClock clock;
    ScopedClockOverride use;
    bool canRead = true;
    std::shared_ptr<FakeSource> source;
    IntelligenceV3MapInsights insights;
};

}  // namespace

TEST(IntelligenceV3MapInsights, TwentyDistinctNearbyBuildingsLoadAfter350msInChunksOfTen) {
    InsightsFixture f;
    IntelligenceV3Entities picks = locatedBuildings(25);
    // Three picks that must not count are put among the first places: one whose canonical id
    // repeats b0, a project, and an entry without coordinates. With them skipped, the limit of 20
    // is filled by b0 to b19 and b20 to b24 are left out.
    picks.insert(picks.begin() + 1, v3_fake::entity(R"({"id":"x","canonicalBuildingId":"b0","lat":25,"lng":55})"));
    picks.insert(picks.begin() + 2, v3_fake::entity(R"({"id":"p","lat":25,"lng":55})", IntelligenceV3Layer::projects));
    picks.insert(picks.begin() + 3, v3_fake::entity(R"({"id":"unlocated"})"));
    f.insights.observe(picks, QStringLiteral("s1"), picks);
    ASSERT_EQ(f.insights.nearby().size(), 20U);
    EXPECT_EQ(f.insights.nearby()[1]->serverId(), QStringLiteral("b1")) << "the same canonical id counts once";
    QStringList ids;
    for (int i = 0; i < 20; ++i) {
        ids.append(QStringLiteral("b%1").arg(i));
    }
    // The ids are sorted as text, so b10 stands before b2. Sorting makes the key depend on which
    // buildings are near and not on the order in which they were found.
    ids.sort();
    EXPECT_EQ(f.insights.requestKey(), QStringLiteral("s1:") + ids.join(QLatin1Char('|')));
    EXPECT_TRUE(f.insights.loading());
    // One millisecond short of the start nothing may have been sent; the next step reaches 350 ms
    // exactly.
    f.clock.advance(349ms);
    EXPECT_TRUE(f.source->compareBodies.empty());
    f.clock.advance(1ms);
    // Twenty ids make two bodies of ten. Both go out together, as the first has not been answered
    // yet.
    ASSERT_EQ(f.source->compareBodies.size(), 2U);
    EXPECT_EQ(f.source->compareBodies[0].at("ids").as_array().size(), 10U);
    EXPECT_EQ(f.source->compareBodies[0].at("scope").as_string(), "building");

    IntelligenceV3Entities reversed(f.insights.nearby().rbegin(), f.insights.nearby().rend());
    f.insights.observe(reversed, QStringLiteral("s1"), picks);
    // A full second is well past the 350 ms, so a load wrongly planned by the reordered list would
    // show here. The running request must stay alive as well.
    f.clock.advance(1s);
    EXPECT_EQ(f.source->compareBodies.size(), 2U) << "the same set in another order starts nothing";
    EXPECT_FALSE(f.source->compares[0]->token->isCancelled());
}

TEST(IntelligenceV3MapInsights, PublicationsAreReusedFor60sAndShownFor300s) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    f.insights.observe(two, QStringLiteral("s1"), two);
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->compares.size(), 1U);
    // The answer arrives 350 ms into the test, and the 60 s and 300 s below are counted from here.
    f.source->compares[0]->outcome->resolve(comparedAnswer(two));
    EXPECT_FALSE(f.insights.loading());
    EXPECT_FALSE(f.insights.error());
    EXPECT_EQ(f.insights.layout(), QStringLiteral("apartment|1|mid"));
    ASSERT_EQ(f.insights.values().size(), 2U);
    EXPECT_DOUBLE_EQ(f.insights.values()[0].figure, 7.0);
    EXPECT_EQ(f.source->seeded, (QStringList{"b0", "b1"})) << "the answers seed the evidence cache";

    // The publications are 59 s old when observed. The next second gives a wrongly planned load
    // time to start before the count is checked.
    f.clock.advance(59s);
    f.insights.observe(two, QStringLiteral("s1"), two);
    f.clock.advance(1s);
    EXPECT_EQ(f.source->compares.size(), 1U) << "reused within 60 s";
    // At 61 s the publications are past the reuse window, so this observe plans a reload. Their
    // display window of 300 s is still open.
    f.clock.advance(1s);
    f.insights.observe(two, QStringLiteral("s1"), two);
    EXPECT_TRUE(f.insights.loading());
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->compares.size(), 2U) << "older than 60 s: asked again";
    EXPECT_EQ(f.insights.values().size(), 2U) << "still shown while the reload runs";
    // The publications are now 61 s + 350 ms + 240 s old, a little over 301 s. The second request
    // is never answered, so nothing has renewed them.
    f.clock.advance(240s);
    EXPECT_TRUE(f.insights.values().empty()) << "300 s after they arrived";
    EXPECT_TRUE(f.insights.layouts().empty());
}

TEST(IntelligenceV3MapInsights, AWithheldBuildingIsNotAskedAgainWithin60s) {
    InsightsFixture f;
    const IntelligenceV3Entities one = {locatedBuilding(1)};
    f.insights.observe(one, QStringLiteral("s1"), one);
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->categories.size(), 1U) << "a single building is read through its category";
    // The read itself succeeds with status 200; it is the body that says the figures are withheld.
    // That is an answer to remember, not an error to retry.
    f.source->categories[0]->outcome->resolve(publicationOf(QStringLiteral("b1"), metricsText(QStringLiteral("b1"), kRowA, "withheld")));
    EXPECT_EQ(f.insights.withheldCount(), 1U);
    EXPECT_FALSE(f.insights.error()) << "withheld is not a failure";

    // b1 is still near but was answered less than a second ago. Leaving it out makes b2 a single
    // building again, which is why the category is read and no comparison is sent.
    const IntelligenceV3Entities both = {locatedBuilding(1), locatedBuilding(2)};
    f.insights.observe(both, QStringLiteral("s1"), both);
    f.clock.advance(350ms);
    EXPECT_EQ(f.source->categoryIds, (QStringList{"b1", "b2"})) << "only the other building is asked";
    EXPECT_TRUE(f.source->compares.empty());
}

TEST(IntelligenceV3MapInsights, ComparisonAnswerRules) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    f.insights.observe(two, QStringLiteral("s1"), two);
    f.clock.advance(350ms);
    // Of the three rows, "zz" was never asked for and is ignored, b0 has nothing to publish, and
    // b1 is kept. Hence one publication and no error.
    f.source->compares[0]->outcome->resolve(answerOf(
        R"({"items":[{"id":"zz","ok":true,"data":{"metrics":)" + metricsText(QStringLiteral("zz")) +
        R"(}},{"id":"b0","ok":false,"httpStatus":404},{"id":"b1","ok":true,"data":{"metrics":)" +
        metricsText(QStringLiteral("b1")) + "}}]}"));
    EXPECT_FALSE(f.insights.error()) << "a 404 row and a row not asked for are no failures";
    EXPECT_EQ(f.insights.publicationCount(), 1U);

    // The layout is pinned first so that the new snapshot has something to undo: it must clear the
    // choice and the pin along with the publications.
    f.insights.setLayout(QStringLiteral("apartment|1|mid"));
    f.insights.observe(two, QStringLiteral("s2"), two);
    EXPECT_EQ(f.insights.publicationCount(), 0U) << "a new snapshot empties the caches";
    EXPECT_FALSE(f.insights.layout());
    EXPECT_FALSE(f.insights.layoutPinned());
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->compares.size(), 2U);
    // Both buildings were asked for and neither came back. A missing row is a failure, unlike a
    // row that says 404.
    f.source->compares[1]->outcome->resolve(answerOf(R"({"items":[]})"));
    EXPECT_EQ(f.insights.error(), QString::fromUtf8(v3_insight_texts::kFinancialError)) << "Missing comparison results";
    EXPECT_FALSE(f.insights.loading());

    f.insights.retry();
    // The clock has not moved since retry() was called, so the 350 ms wait does not apply to it.
    ASSERT_EQ(f.source->compares.size(), 3U) << "retry reloads at once";
    // The view is on snapshot s2, but b1's figures come marked s1. They are neither stored nor
    // counted as withheld, and the source is told to forget b1 so its old copy is not served
    // again.
    f.source->compares[2]->outcome->resolve(answerOf(
        R"({"items":[{"id":"b0","ok":false,"httpStatus":503},{"id":"b1","ok":true,"data":{"metrics":)" +
        metricsText(QStringLiteral("b1"), kRowA, "validated", "s1") + "}}]}"));
    EXPECT_EQ(f.insights.error(), QString::fromUtf8(v3_insight_texts::kFinancialError)) << "503 counts";
    EXPECT_EQ(f.insights.withheldCount(), 0U);
    EXPECT_EQ(f.insights.publicationCount(), 0U) << "another snapshot's publication is not kept";
    EXPECT_EQ(f.source->forgotten, QStringList{"b1"});
}

TEST(IntelligenceV3MapInsights, LayoutChoiceAndPeriodGroups) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    f.insights.observe(two, QStringLiteral("s1"), two);
    f.clock.advance(350ms);
    // b0 offers "a" and "b" for 2025. b1 offers "a" for 2024 and a row whose period starts a year
    // after it ends, which makes it invalid.
    const std::string later = layoutRowText("a", "2025-01-01", "2026-01-01", 7) + "," + layoutRowText("b", "2025-01-01", "2026-01-01", 5);
    const std::string earlier = layoutRowText("a", "2024-01-01", "2025-01-01", 6) + "," +
                                layoutRowText("empty", "2026-01-01", "2025-01-01", 4);
    f.source->compares[0]->outcome->resolve(answerOf(
        R"({"items":[{"id":"b0","ok":true,"data":{"metrics":)" + metricsText(QStringLiteral("b0"), later) +
        R"(}},{"id":"b1","ok":true,"data":{"metrics":)" + metricsText(QStringLiteral("b1"), earlier) + "}}]}"));
    const auto keys = [&] {
        QStringList out;
        for (const auto& row : f.insights.layouts()) {
            out.append(v3Text(row, {"key"}));
        }
        return out;
    };
    EXPECT_EQ(keys(), (QStringList{"a", "b"})) << "equal counts by key; a layout without a valid period is not offered";
    // Figures of different periods are not mixed. Layout "a" has one building in each of two
    // periods, and on this tie the 2025 group wins, so b1 is left out.
    const auto values = f.insights.valuesForLayout(QStringLiteral("a"));
    ASSERT_EQ(values.size(), 1U);
    EXPECT_EQ(values[0].entity->serverId(), QStringLiteral("b0")) << "equal groups: the later period";

    // "b" is pinned because "a" would be chosen without a pin. Pinning "a" could not show whether
    // the pin was respected.
    f.insights.setLayout(QStringLiteral("b"));
    EXPECT_TRUE(f.insights.layoutPinned());
    f.insights.observe(two, QStringLiteral("s1"), two);
    EXPECT_EQ(f.insights.layout(), QStringLiteral("b")) << "pinned while offered";
    // Both buildings stay near, but b1 alone is visible. Layouts are offered from the visible
    // buildings, and b1 has no "b", so the pin is dropped and not kept for later.
    const IntelligenceV3Entities onlyB1 = {two[1]};
    f.insights.observe(two, QStringLiteral("s1"), onlyB1);
    EXPECT_EQ(f.insights.layout(), QStringLiteral("a")) << "no longer offered: the first offered one";
    EXPECT_FALSE(f.insights.layoutPinned());
}

TEST(IntelligenceV3MapInsights, FollowLayerAndModes) {
    struct Case {
        IntelligenceV3Insight from;
        bool manual;
        IntelligenceV3Layer layer;
        IntelligenceV3Insight to;
    };
    using I = IntelligenceV3Insight;
    using L = IntelligenceV3Layer;
    // An automatic mode follows the layer: activity for areas and all, rental yield for buildings,
    // off for transactions and market. A manual mode survives areas and transactions, but projects
    // switch even that one off.
    const Case cases[] = {
        {I::rentalYield, false, L::areas, I::activity},     {I::rentalYield, false, L::all, I::activity},
        {I::activity, false, L::buildings, I::rentalYield}, {I::rentalYield, false, L::transactions, I::off},
        {I::rentalYield, false, L::market, I::off},         {I::growth, true, L::projects, I::off},
        {I::growth, true, L::areas, I::growth},             {I::growth, true, L::transactions, I::growth},
    };
    for (const Case& c : cases) {
        // The fixture starts switched off, so each case enters its mode through setMode together
        // with its manual flag.
        InsightsFixture f(I::off);
        f.insights.setMode(c.from, c.manual);
        f.insights.followLayer(c.layer);
        EXPECT_EQ(f.insights.mode(), c.to) << v3LayerName(c.layer).toStdString() << " manual " << c.manual;
        if (c.layer == L::projects) {
            EXPECT_FALSE(f.insights.manual()) << "switched off automatically";
        }
    }

    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    f.insights.observe(two, QStringLiteral("s1"), two);
    f.clock.advance(350ms);
    f.source->compares[0]->outcome->resolve(comparedAnswer(two));
    // After 61 s the observe below plans a reload. Choosing the mode again before its 350 ms are
    // over must replace that plan and not add to it, so the total ends at two requests and not
    // three.
    f.clock.advance(61s);
    f.insights.observe(two, QStringLiteral("s1"), two);
    f.insights.setMode(I::rentalYield);
    EXPECT_EQ(f.insights.layout(), QStringLiteral("apartment|1|mid")) << "the same mode keeps the layout";
    // Without a second argument setMode marks the mode as chosen by hand, even when the mode
    // itself stays the same.
    EXPECT_TRUE(f.insights.manual());
    f.clock.advance(350ms);
    EXPECT_EQ(f.source->compares.size(), 2U) << "and restarts the load";
}

TEST(IntelligenceV3MapInsights, ActivityLoadsYesterdayInDubaiOnceAndRetriesWithRefresh) {
    struct DateCase {
        const char* now;
        const char* requested;
    };
    // The day changes at 20:00 UTC. One second earlier it is 23:59:59 on 1 March in UTC+4, so
    // yesterday is 28 February; at 20:00:00 it is already 2 March and yesterday is 1 March. The
    // last case lands on a leap day.
    const DateCase dates[] = {
        {"2026-03-01T19:59:59Z", "2026-02-28"},
        {"2026-03-01T20:00:00Z", "2026-03-01"},
        {"2024-03-01T00:00:00Z", "2024-02-29"},
    };
    for (const DateCase& d : dates) {
        ManualClock clock(QDateTime::fromString(QString::fromLatin1(d.now), Qt::ISODate));
        ScopedClockOverride use(clock);
        EXPECT_EQ(IntelligenceV3MapInsights::requestedDate(), QString::fromLatin1(d.requested)) << d.now;
    }

    InsightsFixture f(IntelligenceV3Insight::off);
    f.insights.setMode(IntelligenceV3Insight::activity);
    // The request is there without any move of the clock: the activity does not wait the 350 ms
    // that building figures do.
    ASSERT_EQ(f.source->activities.size(), 1U);
    EXPECT_EQ(f.source->activityDates[0], IntelligenceV3MapInsights::requestedDate());
    // No buildings and no snapshot are given, since the activity does not depend on them. An
    // observe while a read is running must not send a second one.
    f.insights.observe({}, QString(), {});
    EXPECT_EQ(f.source->activities.size(), 1U) << "nothing more while it loads";
    f.source->activities[0]->outcome->resolve(answerOf("{}"));
    EXPECT_EQ(f.insights.error(), QString::fromUtf8(v3_insight_texts::kActivityError)) << "not verified";
    // An answer that is not verified is kept beside the error, whereas the failed read further
    // down removes the activity.
    ASSERT_TRUE(f.insights.activity());
    f.insights.observe({}, QString(), {});
    EXPECT_EQ(f.source->activities.size(), 1U) << "an error shows: observing loads nothing";
    f.insights.retry();
    ASSERT_EQ(f.source->activities.size(), 2U);
    // The refresh flag marks the retry as a demand for a new read, so the source need not repeat
    // the answer that has just failed.
    EXPECT_TRUE(f.source->activityRefresh[1]);
    f.source->activities[1]->fail(IntelligenceV3TransportError(503, QStringLiteral("503")));
    EXPECT_FALSE(f.insights.activity()) << "a failed read drops the activity";
    EXPECT_FALSE(f.insights.loading());
}

TEST(IntelligenceV3MapInsights, LateAnswersAfterALossOfAccessChangeNothing) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    f.insights.observe(two, QStringLiteral("s1"), two);
    f.clock.advance(350ms);
    // The right is withdrawn while the request is running, and the insights are not told. They
    // have to ask again when the answer arrives.
    f.canRead = false;
    // The spy starts after the load was sent, so its count covers the late answer and not the
    // signals of the setup.
    QSignalSpy spy(&f.insights, &IntelligenceV3MapInsights::changed);
    f.source->compares[0]->outcome->resolve(comparedAnswer(two));
    EXPECT_EQ(f.insights.publicationCount(), 0U);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(f.insights.values().empty());
    // Dropping the late answer leaves the list of nearby buildings as it was; revoke() is what
    // clears it and ends the loading state.
    f.insights.revoke();
    EXPECT_TRUE(f.insights.nearby().empty());
    EXPECT_FALSE(f.insights.loading());
}

namespace {

// Located buildings without figures ("c0", "c1" …).
IntelligenceV3Entities others(std::size_t count) {
    IntelligenceV3Entities out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string json = R"({"id":"c)" + std::to_string(i) + R"(","lat":25.2,"lng":55.2})";
        out.push_back(v3_fake::entity(json.c_str()));
    }
    return out;
}

// Every thread of the worker pool kept busy until release(): what is handed to it waits.
class HeldPool {
public:
    // One task is queued per pool thread. Each reports that it has started, waits at the gate and
    // reports again once through. The pool is shared and not owned.
    HeldPool() : m_pool(WorkerPool::current()), m_threads(m_pool->maxThreadCount()) {
        for (int i = 0; i < m_threads; ++i) {
            m_pool->start([this] {
                m_started.release();
                m_gate.acquire();
                m_passed.release();
            });
        }
        // The constructor waits until all threads are taken. Without this a ranking handed over
        // right afterwards could still find a free thread and finish too early.
        m_started.acquire(m_threads);
    }
    // A failed ASSERT leaves the test early; the gate is then opened here, so the pool is not left
    // blocked for the tests that follow.
    ~HeldPool() { release(); }
    // Returns once every held thread is past the gate: none of them touches this object afterwards.
    void release() {
        // The exchange leaves zero behind, so a second call, such as the destructor's after an
        // explicit release, opens nothing and waits for nothing.
        const int held = std::exchange(m_threads, 0);
        m_gate.release(held);
        m_passed.acquire(held);
    }

private:
    QThreadPool* m_pool;
    int m_threads;
    QSemaphore m_started;
    QSemaphore m_gate;
    QSemaphore m_passed;
};

// Spins the event loop until the worker's ranking is swapped in (or 5 s pass).
bool rankingSettles(const IntelligenceV3MapInsights& insights) {
    // Real time is measured, because the manual clock stands still while the worker runs.
    QElapsedTimer waited;
    waited.start();
    while (insights.layoutPending() && waited.elapsed() < 5000) {
        // The worker's result is delivered through this thread's event loop, so sleeping here
        // would never let it in. A timeout shows as false, which the callers assert on.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return !insights.layoutPending();
}

}  // namespace

TEST(IntelligenceV3MapInsights, LayoutsAreRankedOncePerChangeOfWhatIsShownFromFiguresReadOnce) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    IntelligenceV3Entities visible = others(12);
    visible.insert(visible.begin(), two.begin(), two.end());
    f.insights.observe(two, QStringLiteral("s1"), visible);
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->compares.size(), 1U);
    f.source->compares[0]->outcome->resolve(comparedAnswer(two));
    // The values are there without spinning the event loop: with 14 visible buildings the ranking
    // is done on this thread.
    ASSERT_EQ(f.insights.values().size(), 2U);
    EXPECT_EQ(f.insights.figuresMade(), 2U) << "each answer's layout figures are read once";
    // The counter is read after values(), so a ranking made on that reading is already in the
    // number that the later checks compare with.
    const std::uint64_t passes = f.insights.layoutPasses();

    // The camera rests again and again over the same buildings, listed in another order each time.
    for (int rest = 0; rest < 5; ++rest) {
        // Turning 14 entries by 3 five times gives starts at 3, 6, 9, 12 and 1. No order repeats,
        // so an unchanged count cannot come from having seen the same list.
        std::rotate(visible.begin(), visible.begin() + 3, visible.end());
        f.insights.observe(two, QStringLiteral("s1"), visible);
        (void)f.insights.layouts();
        (void)f.insights.values();
        (void)f.insights.valuesForLayout(QStringLiteral("apartment|1|mid"));
    }
    EXPECT_EQ(f.insights.layoutPasses(), passes) << "a rest over the same buildings ranks nothing";
    EXPECT_EQ(f.insights.figuresMade(), 2U);
    EXPECT_EQ(f.insights.values().size(), 2U);

    // One of them leaves the view: ranked once more, from the figures already read.
    IntelligenceV3Entities shown;
    // Entities are compared by pointer, which works because both lists share the same objects. Of
    // 14 buildings 13 remain.
    std::copy_if(visible.begin(), visible.end(), std::back_inserter(shown),
                 [&](const IntelligenceV3EntityPtr& b) { return b != two[1]; });
    f.insights.observe(two, QStringLiteral("s1"), shown);
    (void)f.insights.values();
    // Leaving the view costs one ranking, while the figures of the remaining building are not read
    // from its answer again.
    EXPECT_EQ(f.insights.layoutPasses(), passes + 1);
    EXPECT_EQ(f.insights.values().size(), 1U);
    EXPECT_EQ(f.insights.figuresMade(), 2U);
}

TEST(IntelligenceV3MapInsights, ManyBuildingsAreRankedOnTheWorkerAndAStaleRankingIsDropped) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    // The crowd alone is 50 above the threshold, so adding or leaving out one of the figured
    // buildings never changes where the ranking runs.
    const IntelligenceV3Entities crowd = others(IntelligenceV3MapInsights::kWorkerThreshold + 50);
    IntelligenceV3Entities first = crowd;
    first.insert(first.end(), two.begin(), two.end());
    f.insights.observe(two, QStringLiteral("s1"), first);
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->compares.size(), 1U);
    QSignalSpy changes(&f.insights, &IntelligenceV3MapInsights::changed);
    // The pool is blocked before the answer arrives, so the ranking it causes has to wait in the
    // queue and the state in between can be checked.
    HeldPool held;
    f.source->compares[0]->outcome->resolve(comparedAnswer(two));
    EXPECT_TRUE(f.insights.layoutPending()) << "the answer's ranking runs on the worker";
    EXPECT_TRUE(f.insights.values().empty()) << "until it answers, the ranking before stays";

    // The view changes before the worker answers: only the later ranking is swapped in.
    IntelligenceV3Entities second = crowd;
    second.push_back(two[0]);
    // The ranking for the first view is still queued. This one asks for another without b1, so the
    // earlier result no longer fits when it comes.
    f.insights.observe(two, QStringLiteral("s1"), second);
    held.release();
    ASSERT_TRUE(rankingSettles(f.insights));
    // The stale ranking runs beside the later one and may answer after it.
    QElapsedTimer waited;
    waited.start();
    while (f.insights.staleLayoutPasses() < 1 && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The outdated ranking is counted when it is thrown away. Exactly one was overtaken, and its
    // result with both buildings must not replace the later one.
    EXPECT_EQ(f.insights.staleLayoutPasses(), 1U);
    ASSERT_EQ(f.insights.values().size(), 1U);
    EXPECT_EQ(f.insights.values()[0].entity, two[0]);
    EXPECT_EQ(f.insights.layout(), QStringLiteral("apartment|1|mid"));
    // The number of signals so far is the baseline for the end of the test, where another ranking
    // must not add to it.
    const qsizetype told = changes.size();
    EXPECT_GT(told, 0) << "the swapped ranking is announced";

    // The same buildings again, in another order: the worker is not asked.
    const std::uint64_t passes = f.insights.layoutPasses();
    std::reverse(second.begin(), second.end());
    f.insights.observe(two, QStringLiteral("s1"), second);
    // The set of visible buildings is the same, so no ranking is even queued; the state is settled
    // without running the event loop.
    EXPECT_FALSE(f.insights.layoutPending());
    EXPECT_EQ(f.insights.layoutPasses(), passes);

    // Other buildings without figures come into view: ranked on the worker, the same figures, no news.
    IntelligenceV3Entities third = others(IntelligenceV3MapInsights::kWorkerThreshold + 60);
    third.push_back(two[0]);
    f.insights.observe(two, QStringLiteral("s1"), third);
    ASSERT_TRUE(rankingSettles(f.insights));
    EXPECT_EQ(f.insights.layoutPasses(), passes + 1);
    EXPECT_EQ(f.insights.values().size(), 1U);
    EXPECT_EQ(changes.size(), told) << "the same buildings with figures: nothing to redraw";
}

TEST(IntelligenceV3MapInsights, ARankingOfAViewReplacedMeanwhileIsDroppedWhateverTheNewListsAddress) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    const IntelligenceV3Entities crowd = others(IntelligenceV3MapInsights::kWorkerThreshold + 50);
    // Each call builds a new list that lives as long as the call it is passed to. The entities
    // inside stay the same objects, so a view has to be told apart by its contents.
    const auto with = [&crowd](const IntelligenceV3Entities& figured) {
        IntelligenceV3Entities view = crowd;
        view.insert(view.end(), figured.begin(), figured.end());
        return view;
    };
    f.insights.observe(two, QStringLiteral("s1"), with(two));
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->compares.size(), 1U);
    f.source->compares[0]->outcome->resolve(comparedAnswer(two));
    // The first ranking has to be finished before the pool is blocked below, or it would be stuck
    // behind the gate itself.
    ASSERT_TRUE(rankingSettles(f.insights));
    ASSERT_EQ(f.insights.values().size(), 2U);

    // Two more views while the worker is busy: the first list is gone by the time the third is made, which
    // the allocator may place where the first was. The third view's figures are what shows.
    HeldPool held;
    // Both views hold one building with figures, b0 in the first and b1 in the second. The number
    // of values alone could not tell whose ranking won, so the entity is checked at the end.
    f.insights.observe(two, QStringLiteral("s1"), with({two[0]}));
    f.insights.observe(two, QStringLiteral("s1"), with({two[1]}));
    EXPECT_TRUE(f.insights.layoutPending()) << "a new view, not the one ranked first";
    held.release();
    ASSERT_TRUE(rankingSettles(f.insights));
    ASSERT_EQ(f.insights.values().size(), 1U);
    EXPECT_EQ(f.insights.values()[0].entity, two[1]);
}

TEST(IntelligenceV3MapInsights, FiguresLeavingTheirWindowAreRankedAgainOnTheWorkerForManyBuildings) {
    InsightsFixture f;
    const IntelligenceV3Entities two = locatedBuildings(2);
    IntelligenceV3Entities view = others(IntelligenceV3MapInsights::kWorkerThreshold + 50);
    view.insert(view.end(), two.begin(), two.end());
    f.insights.observe(two, QStringLiteral("s1"), view);
    f.clock.advance(350ms);
    ASSERT_EQ(f.source->compares.size(), 1U);
    // b0's access ends in 100 s; b1's figures stay for their 300 s.
    const QString ends = f.clock.now().addSecs(100).toUTC().toString(Qt::ISODate);
    std::string b0 = metricsText(QStringLiteral("b0"));
    // The field is inserted at position 1, right behind the opening brace, so its text ends with
    // the comma that separates it from the status.
    b0.insert(1, R"("accessExpiresAt":")" + ends.toStdString() + R"(",)");
    f.source->compares[0]->outcome->resolve(answerOf(
        R"({"items":[{"id":"b0","ok":true,"data":{"metrics":)" + b0 + R"(}},{"id":"b1","ok":true,"data":{"metrics":)" +
        metricsText(QStringLiteral("b1")) + "}}]}"));
    ASSERT_TRUE(rankingSettles(f.insights));
    ASSERT_EQ(f.insights.values().size(), 2U);
    // The spy is set after the first ranking has settled, so a signal counted here comes from the
    // expiry.
    QSignalSpy changes(&f.insights, &IntelligenceV3MapInsights::changed);
    const std::uint64_t passes = f.insights.layoutPasses();

    HeldPool held;
    // No new view is observed; the passing of time alone has to start the ranking. b0 ends here,
    // while b1 still has about 200 s of its 300 s.
    f.clock.advance(100s);
    EXPECT_TRUE(f.insights.layoutPending()) << "the expiry is ranked on the worker, as a change of view is";
    // Reading the values while the worker is held must not set off a ranking on this thread. The
    // expired figure therefore stays visible until the worker's result is swapped in.
    EXPECT_EQ(f.insights.values().size(), 2U) << "read meanwhile, the ranking before stays";
    EXPECT_EQ(f.insights.layoutPasses(), passes) << "nothing ranked on the UI thread";
    held.release();
    ASSERT_TRUE(rankingSettles(f.insights));
    ASSERT_EQ(f.insights.values().size(), 1U);
    // The remaining entity proves that b0, whose access ended, was the one removed, and that b1's
    // longer window was not cut short with it.
    EXPECT_EQ(f.insights.values()[0].entity, two[1]);
    EXPECT_GT(changes.size(), 0) << "the expired figure leaves the map without another change";
}
