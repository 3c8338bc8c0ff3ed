// Home promotions: the feed's numbers, window, count and statuses; the controller's server-corrected
// clock and dropped late answers; the host's rules (cooldown key, 23 h against 24 h, one popup and one
// edge card per run, the edge card paused under the pointer) on the manual clock.
#include "platform/platform_services.h"
#include "services/ai/zelto_ai_config.h"
#include "services/promotions/home_promotion_presenter.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

HomePromotion record(std::string_view json) {
    return HomePromotion(boost::json::parse(json).as_object());
}

// The shared pointer is taken by value, so the coroutine itself keeps the reply alive. The pair is
// copied before returning, and a later change by the test cannot alter an answer already given.
QCoro::Task<std::pair<int, QByteArray>> answer(std::shared_ptr<std::pair<int, QByteArray>> reply) {
    std::pair<int, QByteArray> copy = *reply;
    co_return copy;
}

// Answers the feed from `reply` (changed between loads by the test).
HomePromotionRepository::Fetch fetchFrom(std::shared_ptr<std::pair<int, QByteArray>> reply,
                                         std::shared_ptr<int> calls = nullptr) {
    // Path and query are ignored. The pointer is captured and not the pair, so each fetch reads
    // the status and body that are current at that moment.
    return [reply, calls](QString, QList<QPair<QString, QString>>) {
        if (calls) {
            ++*calls;
        }
        return answer(reply);
    };
}

// The items are pasted in as raw text, which lets a test send broken entries. The time is written
// in whole seconds, so up to 999 ms are lost, and callers pass UTC so that the text carries its
// zone.
QByteArray feed(const QDateTime& server, const std::string& items) {
    return QByteArray::fromStdString(R"({"ok":true,"server_time":")" +
                                     server.toString(Qt::ISODate).toStdString() + R"(","items":[)" + items + "]}");
}

// Several passes, because handling one event can post another, as when a finished coroutine
// resumes the one awaiting it.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Runs a load to its end (the fetches here answer at once).
void drive(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), QCoreApplication::instance(), [] {});
    settle();
}

// Puts every test on a manual clock, with a session token and fake preferences. The
// shown-this-session record is static and outlives a presenter, so it is cleared before and after
// each test.
class PromotionsTest : public ::testing::Test {
protected:
    PromotionsTest() : m_clockOverride(clock) {
        platform_services::setRegistry(&platform.registry());
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok"); });
        HomePromotionPresenter::sessionShown().clear();
    }
    ~PromotionsTest() override {
        ZeltoAiConfig::instance().setTokenGetter({});
        HomePromotionPresenter::sessionShown().clear();
        platform_services::setRegistry(nullptr);
    }
    ManualClock clock;
    fakes::FakePlatform platform;

private:
    // Declared after the clock, so it is built later and destroyed earlier. The override never
    // refers to a clock that is gone.
    ScopedClockOverride m_clockOverride;
};

TEST(HomePromotionRecord, NumbersTextsAndPlacements) {
    const HomePromotion p = record(
        R"({"id":0,"revision":2.9,"target_type":"project","target_id":7,"delay_seconds":90,"display_seconds":2,
            "cooldown_hours":1000,"placements":"home","title":"Tower","title_ar":"   ","cta":"   ",
            "developer_name":"  Emaar  ","target_name":"Creek","map_show_shortcut":"1"})");
    // An id of 0 is a real id and is not treated as missing. Numeric ids are turned into text.
    EXPECT_EQ(p.id(), QStringLiteral("0"));
    EXPECT_EQ(p.targetId(), QStringLiteral("7"));
    // Fractions are cut, so 2.9 becomes 2. The times are then held within limits: a delay of 90 s
    // is lowered to 60, a display time of 2 s is raised to 5, and a cooldown of 1000 h is lowered
    // to 720.
    EXPECT_EQ(p.revision(), 2);
    EXPECT_EQ(p.delaySeconds(), 60);
    EXPECT_EQ(p.displaySeconds(), 5);
    EXPECT_EQ(p.cooldownHours(), 720);
    EXPECT_FALSE(p.placed(QStringLiteral("home"))) << "a single text places nowhere";
    EXPECT_EQ(p.copy(true, "title"), QStringLiteral("Tower")) << "a blank Arabic form falls back";
    EXPECT_EQ(p.copy(false, "cta", QStringLiteral("Open")), QStringLiteral("Open"));
    EXPECT_EQ(p.identityLabel(), QStringLiteral("Emaar · Creek"));
    EXPECT_EQ(record(R"({"developer_name":"Emaar"})").identityLabel(), QStringLiteral("Emaar")) << "no dangling separator";
    // Equal developer and target names are shown once instead of as a pair.
    EXPECT_EQ(record(R"({"developer_name":"Emaar","target_name":"Emaar"})").identityLabel(), QStringLiteral("Emaar"));
    EXPECT_TRUE(p.mapShowShortcut());
    // Revision 0 is raised to 1, the value that a record without a revision also has in the
    // cooldown key tested below.
    EXPECT_EQ(record(R"({"revision":0,"display_seconds":"20"})").revision(), 1);
    EXPECT_EQ(record(R"({"display_seconds":"20"})").displaySeconds(), 12) << "a number as text reads the default";
    // The record itself accepts http as well as https and refuses other schemes. Which http hosts
    // may be loaded is decided separately by promotion_art::allowed.
    EXPECT_EQ(record(R"({"image_url":"ftp://x/y.png"})").imageUrl(), std::nullopt);
    EXPECT_EQ(record(R"({"image_url":"http://x/y.png"})").imageUrl(), QStringLiteral("http://x/y.png"));
    EXPECT_TRUE(record(R"({"card_style":"image_only"})").imageOnly());
    EXPECT_TRUE(record(R"({"open_behavior":"map"})").opensMap());
}

TEST(HomePromotionRecord, WindowStartIncludedEndExcludedAndUnreadableDates) {
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-05-01T10:00:00Z"), Qt::ISODate);
    // The object is left open on purpose; each case adds its own fields and the closing brace.
    const std::string base = R"({"target_type":"developer","target_id":"d")";
    EXPECT_TRUE(record(base + "}").eligible(now));
    // The window covers start <= now < end. The same instant is therefore inside as a start and
    // outside as an end.
    EXPECT_TRUE(record(base + R"(,"starts_at":"2026-05-01T10:00:00Z"})").eligible(now));
    EXPECT_FALSE(record(base + R"(,"ends_at":"2026-05-01T10:00:00Z"})").eligible(now));
    // A start that cannot be read makes the promotion ineligible, while null on the next line
    // means that there is no start limit.
    EXPECT_FALSE(record(base + R"(,"starts_at":"soon"})").eligible(now));
    EXPECT_TRUE(record(base + R"(,"starts_at":null})").eligible(now));
    EXPECT_FALSE(record(R"({"target_type":"area","target_id":"d"})").eligible(now));
    EXPECT_FALSE(record(R"({"target_type":"project","target_id":""})").eligible(now));
}

TEST(HomePromotionFeedRead, CountStatusesAndValidity) {
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-05-01T10:00:00Z"), Qt::ISODate);
    std::string many;
    for (int i = 0; i < 150; ++i) {
        // The first ten entries are the bare number 5 and not objects, the other 140 are valid.
        many += (i ? "," : "") + std::string(i < 10 ? "5" : R"({"id":)" + std::to_string(i) + R"(,"target_id":"t"})");
    }
    // 90 shows the order of the steps: the list is cut to 100 entries first, and then the ten bad
    // ones are dropped. Dropping first would leave 140 and give 100.
    EXPECT_EQ(home_promotion_feed::read(200, feed(now, many), now).items.size(), 90);
    // An entry needs both an id and a non-empty target_id. Just the last of the five has them.
    const QByteArray dropped = feed(now, R"({"id":1},{"target_id":null,"id":2},{"target_id":"","id":3},{"target_id":"x"},{"id":4,"target_id":"t"})");
    EXPECT_EQ(home_promotion_feed::read(200, dropped, now).items.size(), 1);
    // Only 200 counts as an answer here; 201 and 204 throw like a server error does.
    for (const int status : {201, 204, 500}) {
        EXPECT_THROW((void)home_promotion_feed::read(status, feed(now, ""), now), home_promotion_feed::FeedError)
            << status;
    }
    // ok must be the boolean true and not the text, items must be an array, and the body must be a
    // JSON object.
    for (const char* body : {R"({"ok":"true","items":[]})", R"({"ok":true,"items":{}})", "[]", "not json"}) {
        EXPECT_THROW((void)home_promotion_feed::read(200, body, now), home_promotion_feed::FeedError) << body;
    }
    // An unreadable server time falls back to the time passed in, so it causes no clock correction
    // and does not fail the feed.
    EXPECT_EQ(home_promotion_feed::read(200, R"({"ok":true,"items":[],"server_time":"later"})", now).serverTime, now);
}

TEST_F(PromotionsTest, ControllerCorrectsTheClockByTheServerAndDropsLateAnswers) {
    // The device clock runs 2 hours fast; the window closes at the server's time.
    const QDateTime server = clock.now().toUTC().addSecs(-2 * 3600);
    auto reply = std::make_shared<std::pair<int, QByteArray>>(
        200, feed(server, R"({"id":"a","target_type":"project","target_id":"p","placements":["home"],"ends_at":")" +
                              server.addSecs(60).toString(Qt::ISODate).toStdString() + R"("})"));
    HomePromotionRepository repository(false, fetchFrom(reply));
    HomePromotionController controller(&repository);
    drive(controller.load());
    // The promotion ends 60 s after the server's time, which the device clock passed almost two
    // hours ago. It is listed only because the offset of about -7,200,000 ms is applied.
    EXPECT_EQ(controller.forPlacement(QStringLiteral("home")).size(), 1);
    // The tolerance of one second covers the milliseconds lost when the feed writes its time.
    EXPECT_NEAR(controller.serverOffsetMs(), -2 * 3600 * 1000, 1000);
    clock.advance(61s);
    EXPECT_TRUE(controller.forPlacement(QStringLiteral("home")).isEmpty());
    EXPECT_EQ(controller.find(QStringLiteral("a")), std::nullopt) << "its window closed";

    // A failed load empties the list; a load overtaken by clear() changes nothing.
    reply->first = 503;
    drive(controller.load());
    EXPECT_TRUE(controller.items().isEmpty());
    reply->first = 200;
    controller.clear();
    EXPECT_FALSE(controller.loading());
    EXPECT_TRUE(controller.items().isEmpty());

    // An empty token means no session, and load() then reports it by throwing.
    ZeltoAiConfig::instance().setTokenGetter([] { return QString(); });
    bool refused = false;
    // The lambda takes its pointers as parameters instead of capturing them. Parameters are copied
    // into the coroutine, whereas captures live in the temporary lambda and would be gone if the
    // coroutine resumed later.
    QCoro::connect(
        [](HomePromotionRepository* r, bool* flag) -> QCoro::Task<void> {
            try {
                (void)co_await r->load();
            } catch (const std::runtime_error& error) {
                *flag = QString::fromUtf8(error.what()) == QStringLiteral("No session");
            }
        }(&repository, &refused),
        QCoreApplication::instance(), [] {});
    settle();
    EXPECT_TRUE(refused);
}

// Adds a presenter whose signals are written into one list. Popups and edge cards share it, so the
// tests see their order relative to each other.
class PresenterTest : public PromotionsTest {
protected:
    std::unique_ptr<HomePromotionPresenter> presenter(const std::string& items, const QString& scope = QStringLiteral("7")) {
        reply = std::make_shared<std::pair<int, QByteArray>>(200, feed(clock.now().toUTC(), items));
        auto made = std::make_unique<HomePromotionPresenter>(
            scope, [this] { return onTop; }, std::make_unique<HomePromotionRepository>(false, fetchFrom(reply, calls)));
        // Connected before the events are processed, so nothing the presenter emits after its
        // first load is lost.
        connect(made.get());
        settle();
        return made;
    }
    void connect(HomePromotionPresenter* p) {
        QObject::connect(p, &HomePromotionPresenter::popupRequested, [this](const HomePromotion& promotion) {
            shown << QStringLiteral("popup:") + promotion.id();
        });
        QObject::connect(p, &HomePromotionPresenter::edgeRequested, [this](const HomePromotion& promotion) {
            shown << QStringLiteral("edge:") + promotion.id();
        });
        QObject::connect(p, &HomePromotionPresenter::edgeHidden, [this] { shown << QStringLiteral("edge hidden"); });
    }
    void advance(std::chrono::milliseconds step) {
        // The clock moves in one jump, and settle() then lets the timers that have become due do
        // their work.
        clock.advance(step);
        settle();
    }
    std::shared_ptr<std::pair<int, QByteArray>> reply;
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    bool onTop = true;
    QStringList shown;
};

// Only A has a delay to wait out. B is a second popup that must stay back, and E gives no display
// time, so it gets the default of 12 s.
constexpr char kTwoPopupsAndEdge[] =
    R"({"id":"A","target_type":"developer","target_id":"a","placements":["popup"],"delay_seconds":2},
       {"id":"B","target_type":"developer","target_id":"b","placements":["popup"]},
       {"id":"E","target_type":"project","target_id":"e","placements":["edge"],"delay_seconds":0})";

TEST_F(PresenterTest, OnePopupThenOneEdgeCardARunAndTheCooldownKey) {
    auto host = presenter(kTwoPopupsAndEdge);
    EXPECT_EQ(*calls, 1);
    advance(1s);
    EXPECT_TRUE(shown.isEmpty()) << "A waits its delay";
    advance(2s);
    ASSERT_EQ(shown, QStringList{QStringLiteral("popup:A")});
    // The key is made of a fixed prefix, the scope 7, the id A, the revision 1 and the kind. A new
    // revision would give a different key and so start without a cooldown.
    const QString key = QStringLiteral("home_promotion_v1:7:A:1:popup");
    // The time is stored when the popup appears, before it is closed.
    EXPECT_TRUE(platform.preferences().getInt(key).has_value());
    host->popupClosed();  // dismissed
    advance(1s);
    advance(1s);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("popup:A"), QStringLiteral("edge:E")})) << "B is not a second popup";
    advance(12s);
    EXPECT_EQ(shown.last(), QStringLiteral("edge hidden"));
    advance(30s);
    EXPECT_EQ(shown.size(), 3) << "one edge card a run";
    // By now 47 s have passed since the start, and this step leads to 107 s. That crosses the
    // one-minute reload once and makes two calls in all.
    advance(60s);
    EXPECT_EQ(*calls, 2) << "reloaded every minute";
}

TEST_F(PresenterTest, CooldownHoldsTwentyThreeHoursAndEndsAtTwentyFour) {
    const qint64 now = clock.now().toUTC().toMSecsSinceEpoch();
    const QString key = QStringLiteral("home_promotion_v1:7:A:1:popup");
    // Stored as milliseconds since the epoch, the same form the presenter compares with the clock.
    ASSERT_TRUE(platform.preferences().setInt(key, now - 23 * 3600 * 1000));
    {
        auto host = presenter(R"({"id":"A","target_type":"developer","target_id":"a","placements":["popup"],"delay_seconds":0})");
        advance(2s);
        EXPECT_TRUE(shown.isEmpty()) << "shown 23 hours ago";
    }
    // The clock has moved 2 s since now was read, so this entry is 24 h and 2 s old when the
    // second presenter starts. The first one has been destroyed by then and showed nothing that
    // could block the popup.
    ASSERT_TRUE(platform.preferences().setInt(key, now - 24 * 3600 * 1000));
    auto host = presenter(R"({"id":"A","target_type":"developer","target_id":"a","placements":["popup"],"delay_seconds":0})");
    advance(2s);
    EXPECT_EQ(shown, QStringList{QStringLiteral("popup:A")}) << "24 hours later";
}

TEST_F(PresenterTest, EdgeCountdownPausesUnderThePointer) {
    auto host = presenter(R"({"id":"E","target_type":"project","target_id":"e","placements":["edge"],"delay_seconds":0})");
    advance(1s);
    ASSERT_EQ(shown, QStringList{QStringLiteral("edge:E")});
    advance(9s);
    host->setEdgeInteraction(true, false, false);  // pointer over it at second 10 of 12
    // Far longer than the 2 s left, so the card would be gone if the countdown were still running.
    // The whole test takes 42 s and ends before the one-minute reload.
    advance(30s);
    EXPECT_TRUE(host->edgePromotion().has_value());
    host->setEdgeInteraction(false, false, false);
    advance(1s);
    EXPECT_TRUE(host->edgePromotion().has_value());
    advance(1s);
    EXPECT_FALSE(host->edgePromotion().has_value()) << "gone 2 s after the pointer left";
}

TEST_F(PresenterTest, NothingWhileCoveredOrWithoutAScope) {
    onTop = false;
    auto covered = presenter(kTwoPopupsAndEdge);
    advance(5s);
    EXPECT_TRUE(shown.isEmpty());
    onTop = true;
    // The 2 s delay of A ran out while the home was covered. Uncovering it is enough, and no new
    // load is needed.
    advance(4s);
    EXPECT_EQ(shown, QStringList{QStringLiteral("popup:A")}) << "presented once the home is on top";

    HomePromotionPresenter::sessionShown().clear();
    *calls = 0;
    shown.clear();
    auto signedOut = presenter(kTwoPopupsAndEdge, QString());
    // The first presenter is still alive and counts into the same calls. It reaches only 14 s
    // here, well before its reload at one minute, so a count of 0 speaks for both.
    advance(5s);
    EXPECT_EQ(*calls, 0) << "no request without a scope";
}

TEST_F(PresenterTest, OpeningRechecksEligibilityAndLeavingTheForegroundClosesThePopup) {
    auto host = presenter(kTwoPopupsAndEdge);
    advance(3s);
    ASSERT_EQ(shown, QStringList{QStringLiteral("popup:A")});
    bool closed = false;
    QObject::connect(host.get(), &HomePromotionPresenter::popupCloseRequested, [&closed] { closed = true; });
    host->setResumed(false);
    EXPECT_TRUE(closed);
    // A is still in the feed and eligible; being in the background is enough to refuse the
    // opening.
    EXPECT_FALSE(host->beginOpen(QStringLiteral("A")).has_value()) << "not in the foreground";
    host->setResumed(true);
    settle();
    ASSERT_TRUE(host->beginOpen(QStringLiteral("A")).has_value());
    // The opening of A stays pending until endOpen(). B is in the feed and is refused for that
    // reason alone.
    EXPECT_FALSE(host->beginOpen(QStringLiteral("B")).has_value()) << "one opening at a time";
    host->endOpen();
    // No opening is pending any more, so this refusal comes from the unknown id.
    EXPECT_FALSE(host->beginOpen(QStringLiteral("missing")).has_value());
}

}  // namespace

namespace {

TEST(PromotionTitle, PassDurationFollowsTheOverflowWithinItsBounds) {
    const struct {
        double overflow;
        int seconds;
        int ms;
    } cases[] = {{160, 12, 5000}, {8, 12, 600}, {1000, 12, 10000}, {1000, 8, 6000}, {1000, 2, 1000}, {100000, 500, 118000}};
    for (const auto& c : cases) {
        EXPECT_EQ(promotion_title::passMs(c.overflow, c.seconds), c.ms) << c.overflow << " " << c.seconds;
    }
}

TEST(PromotionArt, HttpsOrTheBackEndsOwnOriginAndInitials) {
    // For plain http the whole origin has to match, port included: 8787 passes and 9999 on the
    // same host does not. Without a known origin only https is left.
    const QString origin = QStringLiteral("http://127.0.0.1:8787");
    EXPECT_TRUE(promotion_art::allowed(QStringLiteral("https://cdn.example.com/a.png"), origin));
    EXPECT_TRUE(promotion_art::allowed(QStringLiteral("http://127.0.0.1:8787/demo-media/promotions/1.png"), origin));
    EXPECT_FALSE(promotion_art::allowed(QStringLiteral("http://127.0.0.1:9999/a.png"), origin));
    EXPECT_FALSE(promotion_art::allowed(QStringLiteral("http://images.example.com/a.png"), origin));
    EXPECT_FALSE(promotion_art::allowed(QStringLiteral("http://images.example.com/a.png"), QString()));
    // Takes the first letters of the first two words and ignores extra spaces and further words.
    // One word gives one letter, in Arabic script too, and blank text gives none.
    EXPECT_EQ(promotion_art::initials(QStringLiteral("  Emaar   Properties   Group ")), QStringLiteral("EP"));
    EXPECT_EQ(promotion_art::initials(QStringLiteral("   ")), QString());
    EXPECT_EQ(promotion_art::initials(QStringLiteral("نخيل")), QStringLiteral("ن"));
}

}  // namespace
