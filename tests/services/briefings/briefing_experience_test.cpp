// The briefing experience: modes and revisions, notifying only on a change, withdrawing reminders on
// the move to the native experience, failures before and after the first answer, polling while
// retained and in the foreground.
#include "services/briefings/briefing_experience_service.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <QCoreApplication>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <deque>

namespace {

struct Script {
    // Needs at least one entry before a request arrives, because back() on an empty deque is
    // undefined.
    std::deque<std::string> answers;  // "fail" throws
    int requests = 0;
    int cancels = 0;
};

// The coroutine takes the shared pointer by value, so its frame keeps the script alive. A throw in
// here does not leave the call itself: the task stores it and rethrows it to whoever awaits the
// result.
QCoro::Task<boost::json::object> scriptedExperience(std::shared_ptr<Script> script) {
    ++script->requests;
    // Answers are used up from the front until one is left, and that one serves every later
    // request: {a, b} gives a, b, b. The text is copied before pop_front destroys the original.
    std::string next = script->answers.size() > 1 ? script->answers.front() : script->answers.back();
    if (script->answers.size() > 1) {
        script->answers.pop_front();
    }
    if (next == "fail") {
        throw std::runtime_error("Briefing experience unavailable");
    }
    co_return json_read::asObject(json_read::parse(next));
}

QCoro::Task<void> countedCancel(std::shared_ptr<Script> script) {
    ++script->cancels;
    co_return;
}

class BriefingExperienceTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so script exists before these lambdas copy it, and
    // the manual clock is in force before the service is built.
    BriefingExperienceTest()
        : m_clockOverride(clock),
          service([s = script] { return scriptedExperience(s); }, [s = script] { return countedCancel(s); }) {
        QObject::connect(&service, &BriefingExperienceService::changed, [this] { ++notified; });
    }
    void answer(std::initializer_list<std::string> answers) { script->answers = answers; }
    void refresh() {
        // The service is the context of the continuation, and processEvents lets queued work run,
        // so a test can check the outcome as soon as refresh() returns.
        QCoro::connect(service.refresh(), &service, [] {});
        QCoreApplication::processEvents();
    }

    ManualClock clock;
    std::shared_ptr<Script> script = std::make_shared<Script>();

private:
    ScopedClockOverride m_clockOverride;

protected:
    BriefingExperienceService service;
    int notified = 0;
};

}  // namespace

TEST_F(BriefingExperienceTest, RevisionsDecideAndOnlyChangesNotify) {
    answer({R"({"mode":"native","revision":3})"});
    refresh();
    EXPECT_EQ(service.mode(), BriefingExperienceMode::native);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(script->cancels, 1);

    answer({R"({"mode":"legacy","revision":2})"});
    refresh();
    EXPECT_EQ(service.mode(), BriefingExperienceMode::native) << "an older revision is ignored";
    answer({R"({"mode":"native","revision":4})"});
    refresh();
    EXPECT_EQ(service.revision(), 4);
    EXPECT_EQ(notified, 1) << "a higher revision of the same mode is stored quietly";
    EXPECT_EQ(script->cancels, 1);
    // The revision equals the stored 4 but the mode differs, and the answer is still taken. A
    // lower revision is refused, as 2 was against 3; an equal one is not.
    answer({R"({"mode":"legacy","revision":4})"});
    refresh();
    EXPECT_EQ(service.mode(), BriefingExperienceMode::legacy);
    EXPECT_EQ(notified, 2);
    answer({"fail"});
    refresh();
    EXPECT_EQ(service.mode(), BriefingExperienceMode::legacy) << "a failure after the first answer changes nothing";
    EXPECT_FALSE(service.unavailable());
}

TEST_F(BriefingExperienceTest, BadAnswersBeforeTheFirstShowUnavailable) {
    // A revision given as text, as zero or as a fraction, an unknown mode and a thrown error all
    // run against one service, so none of them may count as its first answer.
    for (const char* bad : {R"({"mode":"legacy","revision":"3"})", R"({"mode":"legacy","revision":0})",
                            R"({"mode":"legacy","revision":1.5})", R"({"mode":"other","revision":1})", "fail"}) {
        answer({bad});
        refresh();
        EXPECT_TRUE(service.unavailable()) << bad;
        EXPECT_FALSE(service.mode()) << bad;
    }
    answer({R"({"mode":"legacy","revision":1})"});
    refresh();
    EXPECT_FALSE(service.unavailable());
    EXPECT_EQ(script->cancels, 0) << "legacy withdraws no reminder";
}

TEST_F(BriefingExperienceTest, PollsWhileRetainedAndInTheForeground) {
    answer({R"({"mode":"legacy","revision":1})"});
    service.retain();
    service.retain();
    QCoreApplication::processEvents();
    // An upper bound, since two retains may ask once or twice; the later checks therefore count
    // from the number reached here.
    EXPECT_LE(script->requests, 2);
    EXPECT_TRUE(service.polling());
    const int before = script->requests;
    clock.advance(std::chrono::seconds(30));
    QCoreApplication::processEvents();
    EXPECT_EQ(script->requests, before + 1);
    service.didChangeAppLifecycleState(AppLifecycleState::paused);
    EXPECT_FALSE(service.polling());
    // Sixty seconds would hold two polls at 30 s each, yet the count must stay put while the app
    // is paused.
    clock.advance(std::chrono::seconds(60));
    EXPECT_EQ(script->requests, before + 1);
    service.didChangeAppLifecycleState(AppLifecycleState::resumed);
    QCoreApplication::processEvents();
    EXPECT_EQ(script->requests, before + 2) << "a return to the foreground asks at once";
    // Retains are counted: two were taken, so the first release leaves one holder and polling
    // stops at the second.
    service.release();
    EXPECT_TRUE(service.polling());
    service.release();
    EXPECT_FALSE(service.polling());
}
