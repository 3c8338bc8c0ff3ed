// Property insight pushes: which payloads announce an insight, and opening it for the right account,
// with retries, one page at a time, the newest tap winning.
#include "services/insights/property_insight_access.h"

#include "insight_test_support.h"
#include "support/manual_clock.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

using namespace insight_tests;
using namespace property_insight_access;
using namespace std::chrono_literals;

namespace insight_access_tests {
namespace {

// Covers the way from a push payload to an insight page. notificationId extracts an id from the
// payload, openNotification checks the recipient and retries until the app is ready, and open
// shows one page at a time. The fixture supplies the environment as callbacks over its own fields
// and runs on a manual clock, so retries and the five seconds of a page pass without real waiting.
// A tap counter makes a newer tap replace an older one that is still waiting.
const QString kId = QStringLiteral("3f2b8c1e-9a4d-4e2f-8b1a-0c9d7e6f5a41");
const QString kOtherId = QStringLiteral("7a1c2d3e-4f5a-4b6c-8d9e-0f1a2b3c4d5e");

boost::json::object parsed(const std::string& text) {
    return boost::json::parse(text).as_object();
}

TEST(InsightPushData, NotificationIdFollowsTheLookupOrderAndIdRule) {
    const std::string id = kId.toStdString();
    const std::string upper = kId.toUpper().toStdString();
    struct Case {
        std::string payload;
        std::optional<QString> expected;
    };
    // The id keeps its letter case but must have the dashed form, with no braces or outer blanks.
    // The announcing fields may be nested in additional_data, as an object or as JSON text, but a
    // different type at the top level wins over a matching nested one. Broken nested JSON rejects
    // the whole payload, while nested JSON that is valid but not an object is ignored.
    for (const Case& example : std::initializer_list<Case>{
             {R"({"type":"zelto_property_insight","insight_id":")" + id + R"("})", kId},
             {R"({"type":"zelto_property_insight","insight_id":")" + upper + R"("})", kId.toUpper()},
             {R"({"type":"zelto_property_insight","insight_id":"{)" + id + R"(}"})", std::nullopt},
             {R"({"type":"zelto_property_insight","insight_id":"3f2b8c1e9a4d4e2f8b1a0c9d7e6f5a41"})", std::nullopt},
             {R"({"type":"zelto_property_insight","insight_id":")" + id + R"( "})", std::nullopt},
             {R"({"type":"zelto_property_insight","insight_id":17})", std::nullopt},
             {R"({"additional_data":"{\"notification-type\":\"zelto_property_insight\",\"insight_id\":\")" + id +
                  R"(\"}"})",
              kId},
             {R"({"additional_data":{"type":"zelto_property_insight","insight_id":")" + id + R"("}})", kId},
             {R"({"notification_type":"deal_update","additional_data":{"type":"zelto_property_insight","insight_id":")" +
                  id + R"("}})",
              std::nullopt},
             {R"({"type":"zelto_property_insight","insight_id":")" + id + R"(","additional_data":"{not json"})",
              std::nullopt},
             {R"({"type":"zelto_property_insight","insight_id":")" + id + R"(","additional_data":"[1]"})", kId},
             {R"({"type":"other","insight_id":")" + id + R"("})", std::nullopt}}) {
        EXPECT_EQ(notificationId(parsed(example.payload)), example.expected) << example.payload;
    }
    // Key and value pairs from a push become an object that the same lookup accepts.
    EXPECT_EQ(notificationId(pushData({{QStringLiteral("type"), QStringLiteral("zelto_property_insight")},
                                       {QStringLiteral("insight_id"), kId}})),
              kId);
}

class InsightOpeningTest : public ::testing::Test {
protected:
    // The clock is declared before the override that refers to it, so it is destroyed after the
    // override has ended.
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    PropertyInsightAccess access;
    bool allowed = true;
    bool navigatorReady = true;
    // No value means that nobody is signed in.
    std::optional<qint64> user = 42;
    QStringList opened;

    void SetUp() override {
        // The callbacks read the fields at the time of the call, so a test can change the account
        // or readiness while an attempt is pending. The page callback hands over to a static
        // coroutine, which keeps its own copy of the id.
        access.setEnvironment({.allowed = [this] { return allowed; },
                               .signedInUserId = [this] { return user; },
                               .navigatorReady = [this] { return navigatorReady; },
                               .pushPage = [this](QString id) { return showPage(this, std::move(id)); }});
    }

    // The page stays on screen for 5 s.
    static QCoro::Task<void> showPage(InsightOpeningTest* test, QString id) {
        // The id is noted before the first suspension, so a page counts as opened as soon as it is
        // pushed.
        test->opened.append(id);
        co_await clock_utils::delay(5s);
    }

    // The first settle lets queued work set its timers before time moves, and the second runs
    // whatever has become due.
    void advance(std::chrono::milliseconds step) {
        insight_tests::settle();
        clock.advance(step);
        insight_tests::settle();
    }

    // The recipient travels as text inside additional_data while type and id stay at the top
    // level. Without a recipient the nested object is absent.
    static boost::json::object push(const QString& id, std::optional<qint64> recipient) {
        boost::json::object data{{"type", "zelto_property_insight"}, {"insight_id", id.toStdString()}};
        if (recipient) {
            data["additional_data"] = boost::json::object{{"recipient_user_id", std::to_string(*recipient)}};
        }
        return data;
    }
};

TEST_F(InsightOpeningTest, APushForAnotherAccountOpensNothing) {
    user = 43;
    (void)access.openNotification(push(kId, 42));
    // Longer than the 30 attempts last, so a late retry would show up as well.
    advance(40s);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(InsightOpeningTest, ARecipientPushWaitsForItsAccountUpToThirtyAttempts) {
    // Both conditions fail at first, an account and a navigator; ten seconds later they are met
    // and the next attempt opens the page.
    user.reset();
    navigatorReady = false;
    (void)access.openNotification(push(kId, 42));
    advance(10s);
    user = 42;
    navigatorReady = true;
    advance(1s);
    EXPECT_EQ(opened, QStringList{kId});

    opened.clear();
    navigatorReady = false;
    // Lets the first page finish its five seconds, because an open page would block the second
    // push and hide what is being tested.
    advance(10s);
    (void)access.openNotification(push(kOtherId, 42));
    advance(30s);
    navigatorReady = true;
    advance(5s);
    EXPECT_TRUE(opened.isEmpty()) << "attempts end after 30";
}

TEST_F(InsightOpeningTest, WithoutARecipientOneAttemptIsMade) {
    navigatorReady = false;
    (void)access.openNotification(push(kId, std::nullopt));
    // The navigator becomes ready right after the call, which is already too late: without a
    // recipient the single attempt was made during the call.
    navigatorReady = true;
    advance(5s);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(InsightOpeningTest, OfTwoQuickTapsOnlyTheSecondOpens) {
    // With the navigator ready the first tap would open at once, so both taps have to be waiting
    // for the newer one to replace the older.
    navigatorReady = false;
    (void)access.openNotification(push(kId, 42));
    (void)access.openNotification(push(kOtherId, 42));
    navigatorReady = true;
    advance(1s);
    advance(1s);
    EXPECT_EQ(opened, QStringList{kOtherId});
    EXPECT_EQ(access.tapGeneration(), 2);
}

TEST_F(InsightOpeningTest, OnePageAtATimeOnlyWhenAllowedAndValid) {
    (void)access.open(kId);
    (void)access.open(kOtherId);
    // No settling is needed, since open runs up to the page's delay within the call. The second
    // request is dropped while the first page is shown.
    EXPECT_EQ(opened, QStringList{kId});
    EXPECT_TRUE(access.opening());
    advance(5s);
    EXPECT_FALSE(access.opening());
    (void)access.open(kOtherId);
    EXPECT_EQ(opened.size(), 2);
    advance(5s);

    allowed = false;
    (void)access.open(kId);
    // Permission is restored so that the next call can fail only because of its malformed id.
    allowed = true;
    (void)access.open(QStringLiteral("42"));
    EXPECT_EQ(opened.size(), 2);
}

}  // namespace
}  // namespace insight_access_tests
