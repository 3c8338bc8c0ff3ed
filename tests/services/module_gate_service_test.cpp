// The module controls service against the loopback back end: request, cache, single flight, polling.
#include "services/module_controls_test_support.h"

#include "services/startup/first_frame.h"
#include "services/startup/startup_module_controls.h"
#include "store/reactive.h"
#include "support/fakes/scripted_services.h"
#include "utils/json_read.h"

using namespace module_controls_test;
using network_tests::pumpUntil;

namespace {

// The same one-element list serves as the scripted answer and as the text put in the cache, so a
// test can tell whether a state came from one or the other only by what it did before.
constexpr char kCrmLocked[] = R"([{"module_key":"workspace.crm","status":"locked","title":"CRM paused"}])";

// Counts the service's lifecycle registrations instead of letting a real hook be made. The
// registrar is set through a static function, so it outlives the test unless the fixture takes it
// out again.
class ModuleGateServiceTest : public ModuleControlsFixture {
protected:
    ModuleGateServiceTest() {
        // The lambda keeps a pointer to this fixture, which ties its use to the fixture's
        // lifetime.
        ZeltoModuleGateService::setLifecycleRegistrar([this](ZeltoModuleGateService&) {
            ++lifecycleRegistrations;
            return true;
        });
    }
    // An empty registrar goes back in because the counting lambda would otherwise point at a
    // destroyed fixture when a later test starts the service.
    ~ModuleGateServiceTest() override { ZeltoModuleGateService::setLifecycleRegistrar({}); }

    int lifecycleRegistrations = 0;
};

}  // namespace

TEST_F(ModuleGateServiceTest, AsksWithThePlatformAndTheVersionWithoutItsBuildNumber) {
    // The part from the plus sign on must not reach the server: 2.4.1+215 is sent, and reported by
    // appVersion(), as 2.4.1.
    platform.appInfo().description().version = QStringLiteral("2.4.1+215");
    serve("[]");
    refreshNow();
    ASSERT_EQ(requestCount(), 1);
    const RecordedRequest request = backend.lastRequest();
    EXPECT_EQ(request.rawQuery, QByteArray("platform=windows&app_version=2.4.1"));
    EXPECT_EQ(service().appVersion(), QStringLiteral("2.4.1"));

    // Without the application's version the request goes without it, and the next refresh asks again.
    service().resetForTests();
    platform.appInfo().description().version.clear();
    refreshNow();
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("platform=windows"));
    // There is no reset between these two refreshes, so the 2.5 in the next query shows that a
    // missing version is not remembered as the final result.
    platform.appInfo().description().version = QStringLiteral("2.5");
    refreshNow();
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("platform=windows&app_version=2.5"));
}

TEST_F(ModuleGateServiceTest, AnAnswerReplacesTheControlsCachesTheListAsSentAndCountsOneRevision) {
    // Of these four elements only one control comes out: the empty key and the bare 7 yield none,
    // and the two CRM entries collapse into one, with maintenance replacing locked.
    const std::string list =
        R"([{"module_key":"workspace.crm","status":"locked","sort_order":2.5},{"module_key":""},7,)"
        R"({"module_key":"workspace.crm","status":"maintenance"}])";
    serve(list);
    refreshNow();
    EXPECT_EQ(service().peekRevision(), 1);
    EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("maintenance"))
        << "a later element with the same key wins";
    EXPECT_EQ(service().controlCount(), 1);
    ASSERT_TRUE(cachedText());
    // The comparison is with the full list, so the elements that yield no control and the
    // overridden first CRM entry have to be in the cache too.
    EXPECT_EQ(json_read::parse(cachedText()->toUtf8()), json_read::parse(list)) << "every element is cached";
    EXPECT_TRUE(cachedText()->contains(QStringLiteral("2.5"))) << "reals keep their spelling";

    // An empty list is a valid answer, unlike the unreadable ones in the next test. It clears the
    // controls, is cached as such and counts as a revision, and a module without a control is
    // enabled.
    serve("[]");
    refreshNow();
    EXPECT_EQ(service().peekRevision(), 2);
    EXPECT_EQ(service().controlCount(), 0);
    EXPECT_EQ(cachedText(), QStringLiteral("[]"));
    EXPECT_TRUE(service().isEnabled(QStringLiteral("workspace.crm")));
}

TEST_F(ModuleGateServiceTest, AnswersThatCannotBeReadChangeNothing) {
    // A lock has to be in place first: an answer wrongly taken as an empty list would then show up
    // as an enabled module, a second revision and a changed cache.
    serve(kCrmLocked);
    refreshNow();
    const std::optional<QString> cached = cachedText();
    struct Case {
        int status;
        std::string body;
    };
    // The cases vary one layer at a time: missing data, data or controls of the wrong type, no
    // envelope, no JSON, and a bad HTTP status. The one with status false and the one with code
    // 500 carry an empty list that would lift the lock if only the list were looked at.
    for (const Case& c : {Case{200, R"({"status":true})"}, Case{200, R"({"data":[]})"},
                          Case{200, R"({"data":{"controls":{"module_key":"workspace.crm"}}})"},
                          Case{200, R"({"data":{"controls":null}})"}, Case{200, R"([1,2])"},
                          Case{200, R"({"status":false,"data":{"controls":[]}})"}, Case{200, "<html>"},
                          Case{500, answerWith("[]")}, Case{404, "{}"}}) {
        backend.respondJson("GET", kPath, c.status, c.body);
        refreshNow();
        EXPECT_EQ(service().peekRevision(), 1) << c.body;
        EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("locked")) << c.body;
        EXPECT_EQ(cachedText(), cached) << c.body;
    }
    // With the back end stopped there is no answer at all, and the earlier lock must hold just as
    // it does after a bad one.
    backend.stop();
    refreshNow();
    EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("locked")) << "offline";
}

TEST_F(ModuleGateServiceTest, ThreeConcurrentRefreshesSendOneRequestAndAllEnd) {
    // The delay keeps the first request open while the other two calls are made; with an instant
    // answer they might start flights of their own.
    backend.respond("GET", kPath, ScriptedResponse::json(200, answerWith(kCrmLocked)).withDelay(100ms));
    auto first = std::make_shared<SharedOutcome<void>>();
    auto second = std::make_shared<SharedOutcome<void>>();
    auto third = std::make_shared<SharedOutcome<void>>();
    // Each outcome follows its own refresh() call, so the test can see that every caller is
    // released and not just the one that sent the request.
    SharedOutcome<void>::settleFrom(first, service().refresh());
    SharedOutcome<void>::settleFrom(second, service().refresh());
    SharedOutcome<void>::settleFrom(third, service().refresh());
    EXPECT_TRUE(service().isRefreshing());
    ASSERT_TRUE(pumpUntil([&] { return first->isSettled() && second->isSettled() && third->isSettled(); }));
    EXPECT_EQ(requestCount(), 1);
    // One shared answer is applied once, so three callers still make a single revision.
    EXPECT_EQ(service().peekRevision(), 1);
    EXPECT_FALSE(first->settledFailure() || second->settledFailure() || third->settledFailure());
    refreshNow();
    EXPECT_EQ(requestCount(), 2) << "a refresh after the flight ended starts a new one";
}

TEST_F(ModuleGateServiceTest, FirstStartOfflineLoadsNothingAndHidesOnlyCallingAndRfp) {
    // Nothing is cached and nothing can be fetched, so what follows are the service's defaults: an
    // unlisted module is enabled, except for the two checked below as hidden.
    backend.stop();
    ASSERT_TRUE(run(service().ensureLoaded()).ok());
    EXPECT_EQ(lifecycleRegistrations, 1);
    EXPECT_TRUE(service().isEnabled(QStringLiteral("workspace.crm")));
    EXPECT_TRUE(service().isEnabled(QStringLiteral("zelto_media.yevo.publish")));
    EXPECT_TRUE(service().isHidden(QStringLiteral("workspace.zeltoCalling")));
    EXPECT_TRUE(service().isHidden(QStringLiteral("workspace.zeltoRfp")));
    // A failed fetch leaves the count at 0, although ensureLoaded() itself ended without an error.
    EXPECT_EQ(service().peekRevision(), 0);
    ASSERT_TRUE(run(service().ensureLoaded()).ok());
    EXPECT_EQ(lifecycleRegistrations, 1) << "the lifecycle is hooked once";
}

TEST_F(ModuleGateServiceTest, ALaterStartIsGovernedByTheCacheFromTheFirstLookupAndDoesNotWait) {
    // The text is stored before the service is asked anything, because the first lookup is what
    // reads it.
    ASSERT_TRUE(
        platform.preferences().setText(ZeltoModuleGateService::kCacheKey, QString::fromLatin1(kCrmLocked)));
    EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("locked"))
        << "a lookup before the start reads the cache";
    EXPECT_EQ(service().peekRevision(), 0) << "reading the cache is no revision";

    // The answer is held back for 300 ms so that a start that waited for it would leave the
    // outcome below unsettled.
    backend.respond("GET", kPath, ScriptedResponse::json(200, answerWith("[]")).withDelay(300ms));
    auto loaded = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(loaded, service().ensureLoaded());
    EXPECT_TRUE(loaded->isSettled()) << "known controls: complete at once";
    EXPECT_TRUE(service().isRefreshing()) << "and refresh behind";
    settleRefresh();
    EXPECT_TRUE(service().isEnabled(QStringLiteral("workspace.crm")));
    EXPECT_EQ(service().peekRevision(), 1) << "other controls than the cached ones";
}

TEST_F(ModuleGateServiceTest, ACacheThatCannotBeReadCountsAsEmptyAndIsReplaced) {
    // Each text fails as a list of controls in its own way, for example by being an object or by
    // breaking off. The reset in each round makes the service read the preferences again.
    for (const char* broken : {"not json", R"({"controls":[]})", "[{", ""}) {
        service().resetForTests();
        ASSERT_TRUE(
            platform.preferences().setText(ZeltoModuleGateService::kCacheKey, QString::fromLatin1(broken)));
        // This lookup has to come before the check of the cache, since it triggers the read that
        // drops the broken text.
        EXPECT_TRUE(service().isEnabled(QStringLiteral("workspace.crm"))) << broken;
        EXPECT_FALSE(cachedText()) << "dropped: " << broken;
    }
    service().resetForTests();
    // A number under the cache key is a value of the wrong type. It too counts as no cache, and
    // the next good answer overwrites it with the list.
    ASSERT_TRUE(platform.preferences().setInt(ZeltoModuleGateService::kCacheKey, 3));
    EXPECT_TRUE(service().isEnabled(QStringLiteral("workspace.crm")));
    serve(kCrmLocked);
    refreshNow();
    EXPECT_EQ(json_read::parse(cachedText().value_or(QString()).toUtf8()), json_read::parse(kCrmLocked));
}

TEST_F(ModuleGateServiceTest, AMinimumVersionAboveTheAppAppliesOnlyUntilTheVersionIsKnown) {
    // The control asks for at least 9.0. While the app's version is unknown it is applied and CRM
    // is locked; once 2.4.1 is known it falls short of 9.0 and the control no longer counts.
    ASSERT_TRUE(platform.preferences().setText(
        ZeltoModuleGateService::kCacheKey,
        QStringLiteral(R"([{"module_key":"workspace.crm","status":"locked","min_app_version":"9.0"}])")));
    EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("locked"));
    // The failing answer rules out new controls as the cause: the change below can only come from
    // the version that the refresh read.
    backend.respondJson("GET", kPath, 500, "{}");
    refreshNow();
    EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("enabled"))
        << "the refresh read the app version (2.4.1) even though the fetch failed";
}

TEST_F(ModuleGateServiceTest, PollsEvery60SecondsWhileRetainedAndInTheForeground) {
    serve(kCrmLocked);
    ASSERT_TRUE(run(service().ensureLoaded()).ok());
    EXPECT_EQ(service().peekRevision(), 1);

    // Retains are counted, one for each boundary on screen, so two calls need two releases before
    // the timer stops.
    service().retainPolling();
    service().retainPolling();
    EXPECT_TRUE(service().isPolling());
    // The two steps pin the interval from both sides: no request at 59 s, one at 60 s.
    clock.advance(59s);
    EXPECT_EQ(requestCount(), 1);
    clock.advance(1s);
    settleRefresh();
    EXPECT_EQ(requestCount(), 2);

    service().releasePolling();
    EXPECT_TRUE(service().isPolling()) << "one boundary is still shown";
    clock.advance(60s);
    settleRefresh();
    EXPECT_EQ(requestCount(), 3);
    service().releasePolling();
    EXPECT_FALSE(service().isPolling());
    // This is a third release after two retains. If the count went to -1, the next retain would
    // only bring it back to 0.
    service().releasePolling();
    EXPECT_EQ(service().pollingRetainCount(), 0) << "never below zero";
    // Three whole intervals pass without a request once the last retain is gone.
    clock.advance(180s);
    EXPECT_EQ(requestCount(), 3);
    EXPECT_EQ(service().peekRevision(), 1) << "the same answer at every poll is no revision";
}

TEST_F(ModuleGateServiceTest, APollTellsItsListenersOnlyWhenWhatTheyReadChanges) {
    // CRM locked from 90 s after the start: the window opens between the first and the second poll.
    const QString startsAt = clock.now().addSecs(90).toUTC().toString(Qt::ISODate);
    // The start time is the only condition on the lock. The polls fall at 60 s and 120 s, so the
    // same answer means enabled at the first and locked at the second.
    const std::string windowed = R"([{"module_key":"workspace.crm","status":"locked","starts_at":")" +
                                 startsAt.toStdString() + R"("}])";
    serve(windowed);
    ASSERT_TRUE(run(service().ensureLoaded()).ok());
    int runs = 0;
    QObject owner;
    // The observer runs once when it is set up, which is why the count starts at 1; after that it
    // runs again when the revision it read changes.
    reactive::observe(&owner, [&] {
        (void)service().revision();
        ++runs;
    });
    ASSERT_EQ(runs, 1);
    service().retainPolling();
    const std::optional<QString> cached = cachedText();

    clock.advance(60s);
    settleRefresh();
    EXPECT_EQ(requestCount(), 2);
    EXPECT_EQ(runs, 1) << "an unchanged poll leaves every listener untouched";
    EXPECT_TRUE(service().isEnabled(QStringLiteral("workspace.crm")));
    EXPECT_EQ(cachedText(), cached);

    clock.advance(60s);
    // The check stands before settleRefresh() on purpose: at 120 s the window has been open for 30
    // s, and the timer's tick alone must announce it.
    EXPECT_EQ(runs, 2) << "the tick at which the window has opened tells them, before any answer";
    settleRefresh();
    EXPECT_EQ(runs, 2) << "and the same answer after it does not again";
    EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("locked"));

    // CRM stays locked with this list, but its entry has a title and no start time, so the
    // controls differ from the earlier ones and count as a change.
    serve(kCrmLocked);
    clock.advance(60s);
    settleRefresh();
    EXPECT_EQ(runs, 3) << "other controls are news";
    EXPECT_EQ(json_read::parse(cachedText().value_or(QString()).toUtf8()), json_read::parse(kCrmLocked));
    service().releasePolling();
}

TEST_F(ModuleGateServiceTest, TheBackgroundStopsPollingAndTheReturnRefreshesAtOnce) {
    serve(kCrmLocked);
    ASSERT_TRUE(run(service().ensureLoaded()).ok());
    service().retainPolling();
    // Pausing stops the timer but keeps the retain, so the return can start polling again without
    // the screen asking for it.
    service().didChangeAppLifecycleState(AppLifecycleState::paused);
    EXPECT_FALSE(service().isPolling());
    clock.advance(300s);
    EXPECT_EQ(requestCount(), 1);
    // In the background a retain is only counted. The timer appears on the return, and two
    // releases are needed later to end it.
    service().retainPolling();
    EXPECT_FALSE(service().isPolling()) << "no timer while in the background";

    service().didChangeAppLifecycleState(AppLifecycleState::resumed);
    // The clock has not moved since the return, so this refresh comes from the lifecycle change
    // and not from a poll.
    EXPECT_TRUE(service().isRefreshing());
    EXPECT_TRUE(service().isPolling());
    settleRefresh();
    EXPECT_EQ(requestCount(), 2);

    service().releasePolling();
    service().releasePolling();
    // No retain is left here, which separates the two effects of a return: the refresh happens
    // anyway, the timer does not.
    service().didChangeAppLifecycleState(AppLifecycleState::hidden);
    service().didChangeAppLifecycleState(AppLifecycleState::resumed);
    settleRefresh();
    EXPECT_EQ(requestCount(), 3) << "every return refreshes";
    EXPECT_FALSE(service().isPolling()) << "but polls only for a screen that retains it";
}

TEST_F(ModuleGateServiceTest, StartUpLoadsTheControlsOnlyOnceTheFirstFrameIsOnScreen) {
    serve(kCrmLocked);
    // The hold has to be in place before loading is asked for, or the load could go out at once.
    first_frame::hold();
    auto loaded = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(loaded, startup_module_controls::loadAfterFirstFrame());
    // The event loop runs for a moment so that a request sent too early would reach the back end
    // and be counted.
    QTest::qWait(20);
    EXPECT_EQ(requestCount(), 0) << "nothing goes out before the first frame";
    first_frame::release();
    ASSERT_TRUE(pumpUntil([&] { return loaded->isSettled(); }));
    EXPECT_EQ(requestCount(), 1);
    EXPECT_EQ(service().statusOf(QStringLiteral("workspace.crm")), QStringLiteral("locked"));
    EXPECT_EQ(lifecycleRegistrations, 1);
}
