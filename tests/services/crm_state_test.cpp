// The CRM store: load states, keyed changes, the busy counter, lead scores, duplicates and the
// confirmed-save warning.
#include "services/crm/crm_state.h"

#include "services/crm/lead_search.h"
#include "services/crm_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using crm_home::DateTime;
using crm_tests::CrmStoreFixture;

// Runs an AppState against a scripted loopback back end and checks what it holds, what it reports
// and what it posts. A test scripts its answers first, then calls load(), then starts changes
// through run() and reads both the store and the requests the back end recorded. A later script
// for the same method and path replaces the earlier one, which lets a test turn a failure into a
// success halfway. Saves and deletes raise a busy counter and post an activity after the main
// request, so several tests look at both once the work is over.
class CrmState : public CrmStoreFixture {};

// Fills in just the fields the score tests vary. The follow-up is given in minutes from the
// current clock: -60 is an hour overdue, and nullopt leaves the lead without a follow-up.
Lead makeLead(Priority priority, LeadStatus status, double budgetMax, bool starred,
              std::optional<std::int64_t> followUpInMinutes) {
    Lead lead;
    lead.priority = priority;
    lead.status = status;
    lead.budgetMax = budgetMax;
    lead.starred = starred;
    if (followUpInMinutes) {
        // One minute is 60,000,000 microseconds. The 64-bit type matters: 25 hours is 1,500
        // minutes, or 90,000,000,000 microseconds, which a 32-bit int cannot hold.
        lead.nextFollowUp = DateTime::now().addMicroseconds(*followUpInMinutes * 60'000'000);
    }
    return lead;
}

TEST_F(CrmState, LeadScoreTable) {
    struct Case {
        Lead lead;
        int score;
        const char* what;
    };
    // The rows pin the edges of the score. A total of 115 is cut to 100. A budget of 199,999 adds
    // nothing while 400,000 adds 2, which fits one point per full 200,000. A follow-up 24 h 59 min
    // ahead still earns 15 and one 25 h ahead earns none, so the limit is a full 25 hours, not 24.
    const Case cases[] = {
        {makeLead(Priority::urgent, LeadStatus::qualified, 10'000'000, true, -60), 100, "115 clamped"},
        {makeLead(Priority::high, LeadStatus::viewing, 0, false, std::nullopt), 50, "high viewing"},
        {makeLead(Priority::low, LeadStatus::newLead, 199'999, false, std::nullopt), 0,
         "budget below a step"},
        {makeLead(Priority::medium, LeadStatus::won, 400'000, false, std::nullopt), 2, "two budget steps"},
        {makeLead(Priority::medium, LeadStatus::newLead, 0, false, 24 * 60 + 59), 15, "24 h 59 min ahead"},
        {makeLead(Priority::medium, LeadStatus::newLead, 0, false, 25 * 60), 0, "25 h ahead"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppState::leadScore(c.lead), c.score) << c.what;
    }
}

// Nothing but the clock changes between these reads, so a cached score has to expire with time and
// not just when the leads change. scoreAt() takes the position in the list, not the id.
TEST_F(CrmState, CachedScoresFollowTheClockAcrossTheFollowUpLine) {
    backend.respondJson(
        "GET", "/api/crm/leads", 200,
        R"([{"id":"1","next_follow_up":"2026-03-06T11:00:00Z"},{"id":"2","priority":"high"}])");
    load();
    EXPECT_EQ(state->scoreAt(0), 0);  // 25 h ahead
    EXPECT_EQ(state->scoreAt(1), 25);
    clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0, 1), QTimeZone::utc()));
    EXPECT_EQ(state->scoreAt(0), 15);  // 24 h 59 min 59 s ahead
    // Now the follow-up is 26 hours ahead, so the 15 points must go again. A cache that assumed
    // time only moves forward would keep them.
    clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()));
    EXPECT_EQ(state->scoreAt(0), 0);  // the clock went back
}

TEST_F(CrmState, InitRunsOnceAndKeepsItsError) {
    backend.respondJson("GET", "/api/crm/leads", 503, R"({"message":"down"})");
    // A failed list does not fail the task: init() ends normally and leaves the exception in
    // loadError(), so callers must look there.
    ASSERT_TRUE(run(state->init()).ok());
    EXPECT_FALSE(state->loaded());
    EXPECT_TRUE(state->loadError() != nullptr);
    backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":"1","name":"Sara"}])");
    const int before = notifications;
    // After a failure init() may run again, and success clears the stored error.
    load();
    EXPECT_EQ(state->loadError(), nullptr);
    EXPECT_GE(notifications, before + 2);
    EXPECT_EQ(state->nameOfLead(QStringLiteral("1")), QStringLiteral("Sara"));
    EXPECT_EQ(state->nameOfLead(QStringLiteral("2")), QStringLiteral("Unknown"));
    // Forgets the recorded requests so that the zero below speaks for the third init() alone,
    // which must do nothing once the store is loaded.
    backend.clearRequests();
    ASSERT_TRUE(run(state->init()).ok());
    EXPECT_EQ(backend.requestCount(), 0);
}

// A change holds the key "lead:" plus the id until its request ends. The key belongs to the lead
// and not to the kind of change, so a status change is refused while a star is being saved.
TEST_F(CrmState, ASecondChangeOfTheSameLeadIsRefusedWhileTheFirstRuns) {
    backend.respondJson("GET", "/api/crm/leads", 200, R"([{"id":"1","name":"Sara"}])");
    load();
    ScriptedResponse slow = ScriptedResponse::json(200, R"({"data":{"id":"1","starred":1}})");
    // The delay keeps the first request open while the second and third changes are tried.
    slow.delay = 300ms;
    backend.respond("POST", "/api/crm/leads", slow);
    backend.clearRequests();
    const Lead lead = state->leads().front();
    // The task is kept and not yet waited for. It starts running at the call, so the key is
    // already held on the next line.
    auto first = state->toggleLeadStar(lead);
    EXPECT_TRUE(state->isMutating(QStringLiteral("lead:1")));
    const auto second = run(state->toggleLeadStar(lead));
    ASSERT_TRUE(second.ok());
    // A refusal is a normal outcome holding false, not an exception, so ok() alone does not tell
    // whether the change was made.
    EXPECT_FALSE(*second.value);
    const auto third = run(state->changeLeadStatus(lead, LeadStatus::won));
    EXPECT_FALSE(*third.value);
    const auto done = run(std::move(first));
    ASSERT_TRUE(done.ok());
    EXPECT_TRUE(*done.value);
    EXPECT_FALSE(state->isMutating(QStringLiteral("lead:1")));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/crm/leads").size(), 1);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/activities").isEmpty());  // a star writes no activity
    EXPECT_TRUE(state->leads().front().starred);
    EXPECT_FALSE(lead.starred);  // the listed record itself was never changed
}

// Operations nest by counting. A blank label leaves the current one in place, and the default
// label returns when the count reaches zero.
TEST_F(CrmState, BusyCounterNestsAndKeepsItsLabel) {
    AppBusyController& busy = state->busy();
    busy.start(QStringLiteral("Saving lead"));
    busy.start(QStringLiteral("   "));
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(busy.label(), QStringLiteral("Saving lead"));
    busy.end();
    EXPECT_TRUE(busy.isBusy());
    busy.end();
    // One end() more than there were starts: the count must stay at 0, since at -1 the next
    // start() would not show as busy.
    busy.end();
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(busy.label(), QStringLiteral("Loading..."));

    // A re-read of the lists is a busy operation of its own, nested inside whatever runs it.
    QStringList labels;
    // The refresh sets its label and is over before run() returns, so the label can be seen only
    // from a listener.
    const int listener = busy.addListener([&] { labels.append(busy.label()); });
    busy.start(QStringLiteral("Deleting lead"));
    ASSERT_TRUE(run(state->refreshAll()).ok());
    EXPECT_TRUE(labels.contains(QStringLiteral("Refreshing data")));
    EXPECT_EQ(busy.count(), 1);
    busy.end();
    // The listener holds a reference to the local list, while the controller lives on with the
    // fixture's store, so it must be removed before the test ends.
    busy.removeListener(listener);
}

TEST_F(CrmState, DuplicatesByTrimmedPhoneOrCaselessEmailExcludingTheLeadItself) {
    backend.respondJson(
        "GET", "/api/crm/leads", 200,
        R"([{"id":"1","name":"Sara","phone":"+971 1","email":""},)"
        R"({"id":"2","name":"Omar","phone":"","email":" Omar@Mail.ae "},{"id":"3","name":"Empty"}])");
    load();
    // The phone matches lead 1, but lead 1 is the one being edited, so it does not count as its
    // own duplicate.
    EXPECT_FALSE(state->findDuplicateLead(QStringLiteral("+971 1"), {}, QStringLiteral("1")).has_value());
    EXPECT_EQ(state->findDuplicateLead(QStringLiteral("+971 1 "), {}, std::nullopt)->id, QStringLiteral("1"));
    // The stored address has outer spaces and capitals, so both sides must be brought to the same
    // form before they are compared.
    EXPECT_EQ(state->findDuplicateLead({}, QStringLiteral("omar@mail.ae"), QStringLiteral("9"))->name,
              QStringLiteral("Omar"));
    // Lead 3 has neither phone nor email. Empty input must match nothing, or it would pair with
    // such leads.
    EXPECT_FALSE(state->findDuplicateLead({}, {}, std::nullopt).has_value());

    backend.respondJson("POST", "/api/crm/leads", 200, R"({"data":{"id":"9"}})");
    Lead fresh;
    fresh.email = QStringLiteral("OMAR@mail.ae");
    // A duplicate does not block the save. It is just named in the activity message.
    ASSERT_TRUE(run(state->saveLead(fresh)).ok());
    const auto body = backend.requestsTo("POST", u"/api/crm/activities").last().jsonBody().as_object();
    EXPECT_EQ(body.at("message"), "Lead saved (duplicate detected with Omar).");
    EXPECT_EQ(body.at("related_id").as_string(), "9");
    EXPECT_EQ(state->busy().count(), 0);
}

// New records have no id of their own, so the activity must take it from the save's answer. The
// back end sends the number 301 and the activity carries the text "301".
TEST_F(CrmState, TheSavedActivityNamesTheIdTheBackEndGave) {
    struct Case {
        const char* path;
        std::function<QCoro::Task<void>(AppState&)> save;
        const char* message;
    };
    const Case cases[] = {
        {"/api/crm/leads", [](AppState& s) { return s.saveLead(Lead{}); }, "Lead saved."},
        {"/api/crm/clients", [](AppState& s) { return s.saveClient(Client{}); }, "Client saved."},
        {"/api/crm/developers", [](AppState& s) { return s.saveDeveloper(Developer{}); }, "Developer saved."},
        {"/api/crm/projects", [](AppState& s) { return s.saveProject(Project{}); }, "Project saved."},
        {"/api/crm/deals", [](AppState& s) { return s.saveDeal(Deal{}); }, "Deal saved"},
        {"/api/crm/tasks", [](AppState& s) { return s.saveTask(FollowUpTask{}); }, "Task saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        backend.respondJson("POST", QString::fromLatin1(c.path), 200, R"({"data":{"id":301}})");
        ASSERT_TRUE(run(c.save(*state)).ok());
        // All rows post to the same activities path, so the last request is the one that belongs
        // to the current row.
        const auto body = backend.requestsTo("POST", u"/api/crm/activities").last().jsonBody().as_object();
        EXPECT_TRUE(QString::fromStdString(std::string(body.at("message").as_string()))
                        .startsWith(QString::fromLatin1(c.message)));
        EXPECT_EQ(body.at("related_id").as_string(), "301");
    }
}

// Here the client is stored but its activity is refused. The outcome counts as failed, yet a
// second save would create the client twice, hence an exception type of its own.
TEST_F(CrmState, AFailedActivityAfterASaveRaisesTheWarningWithTheSavedRecordShown) {
    backend.respondJson("POST", "/api/crm/clients", 200, R"({"data":{"id":"4","name":"Sara"}})");
    backend.respondJson("POST", "/api/crm/activities", 500, R"({"message":"no"})");
    Client client;
    client.name = QStringLiteral("Sara");
    const auto outcome = run(state->saveClient(client));
    // Must be an ASSERT: rethrowing a null exception pointer is undefined behaviour. An exception
    // of another type passes the catch below and fails the test.
    ASSERT_FALSE(outcome.ok());
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const CrmSaveWarning& warning) {
        EXPECT_EQ(warning.message(),
                  QStringLiteral("Client saved. Activity history could not be updated. Refresh to "
                                 "check it; do not save again."));
    }
    // The clients list is still scripted as "[]", so the client shown comes from the save and not
    // from reading the list again.
    ASSERT_EQ(state->clients().size(), 1U);
    EXPECT_EQ(state->nameOfClient(QStringLiteral("4")), QStringLiteral("Sara"));
    EXPECT_EQ(state->busy().count(), 0);
}

// Only the phone decides here. The first lead shares the client's name but has no phone, so it
// becomes a new local client; " 050 " is trimmed and finds client 1; "051" finds nobody and the
// new client takes its type from the lead.
TEST_F(CrmState, ConvertLeadToClientReusesAClientWithTheSamePhone) {
    backend.respondJson("GET", "/api/crm/clients", 200,
                        R"([{"id":"1","name":"Known","phone":"050","type":"end-user"}])");
    load();
    Lead lead;
    lead.name = QStringLiteral("Known");
    EXPECT_TRUE(state->convertLeadToClient(lead).localId);
    lead.phone = QStringLiteral(" 050 ");
    lead.type = LeadType::seller;
    EXPECT_EQ(state->convertLeadToClient(lead).id, QStringLiteral("1"));
    lead.phone = QStringLiteral("051");
    EXPECT_EQ(state->convertLeadToClient(lead).type, QStringLiteral("seller"));
}

TEST_F(CrmState, TeamMembersOnlyForManagersAndCachedOnSuccess) {
    backend.respondJson("GET", "/api/crm/team/employees", 200, R"([{"id":3,"email":"a@b"}])");
    manager = false;
    // For a non-manager the answer is an empty list without a request. That empty list is not
    // cached, since the same store fetches the team as soon as the role changes.
    EXPECT_TRUE(run(state->loadTeamEmployees()).value->empty());
    EXPECT_TRUE(backend.requestsTo("GET", u"/api/crm/team/employees").isEmpty());
    manager = true;
    EXPECT_EQ(run(state->loadTeamEmployees()).value->size(), 1U);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/crm/team/employees").size(), 1);
    EXPECT_EQ(run(state->loadTeamEmployees()).value->size(), 1U);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/crm/team/employees").size(), 1);
}

// Results are positions in leads(), best score first, with equal scores in list order. For "s" the
// urgent Sam at 1 leads, then 0 and 2; Omar matches through his tag.
TEST_F(CrmState, SearchNarrowsAndRanksByScore) {
    backend.respondJson("GET", "/api/crm/leads", 200,
                        R"([{"id":"1","name":"Sara Ali"},{"id":"2","name":"Sam","priority":"urgent"},)"
                        R"({"id":"3","name":"Omar","tags":"sa"}])");
    load();
    LeadSearch search(*state);
    EXPECT_EQ(search.run(QStringLiteral("s")), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(search.run(QStringLiteral("sar")), (std::vector<int>{0}));
    EXPECT_EQ(search.run(QStringLiteral("sa")), (std::vector<int>{1, 0, 2}));  // widening starts over
    // Words match in any order and without regard to case.
    EXPECT_EQ(search.run(QStringLiteral("ALI sara")), (std::vector<int>{0}));
    EXPECT_EQ(search.run(QStringLiteral("om")), (std::vector<int>{2}));

    // Erased back to a text typed on the way: its matches, until the store's leads change.
    EXPECT_EQ(search.run(QStringLiteral("o")), (std::vector<int>{2}));
    std::vector<Lead> reordered{state->leads()[2], state->leads()[0], state->leads()[1]};
    // The lists are replaced together, so the six untouched ones are handed back as they are.
    state->repository().replaceHeldLists(std::move(reordered), state->clients(), state->developers(), state->projects(),
                                         state->deals(), state->tasks(), state->activities());
    // The scripted answer still lists Omar last. Finding him at 0 below shows that refreshAll()
    // takes up the lists the repository holds, and that remembered matches were dropped, since the
    // old position was 2.
    ASSERT_TRUE(run(state->refreshAll()).ok());
    EXPECT_EQ(search.run(QStringLiteral("om")), (std::vector<int>{0}));
    EXPECT_EQ(search.run(QStringLiteral("o")), (std::vector<int>{0}));
}

TEST_F(CrmState, ADisposedStoreNotifiesNobody) {
    load();
    const int before = notifications;
    state->dispose();
    state->notifyListeners();
    // Work after dispose() still completes without an error; it just reaches no listener.
    ASSERT_TRUE(run(state->refreshAll()).ok());
    EXPECT_EQ(notifications, before);
}

}  // namespace

namespace {

// The first half checks that a failed request releases the key and leaves the star as it was. The
// second half deletes a lead and checks the list, the index and the log.
TEST_F(CrmState, AFailedChangeFreesItsKeyAndADeleteLogsAndRefreshes) {
    backend.respondJson("GET", "/api/crm/leads", 200,
                        R"([{"id":"1","name":"Sara"},{"id":"2","name":"Omar"}])");
    load();
    backend.respondJson("POST", "/api/crm/leads", 500, R"({"message":"no"})");
    const auto failed = run(state->toggleLeadStar(state->leads().front()));
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(state->isMutating(QStringLiteral("lead:1")));
    EXPECT_FALSE(state->leads().front().starred);

    // The id is part of the path, so the handler is registered for the prefix.
    backend.onPrefix("DELETE", "/api/crm/leads/",
                     [](const RecordedRequest&) { return ScriptedResponse::json(200, "{}"); });
    ASSERT_TRUE(run(state->deleteLead(QStringLiteral("1"))).ok());
    ASSERT_EQ(state->leads().size(), 1U);
    EXPECT_EQ(state->leads().front().id, QStringLiteral("2"));
    // Omar moved from position 1 to 0, so the index from id to position must be rebuilt after a
    // delete.
    EXPECT_EQ(state->leadIndex(QStringLiteral("2")), 0);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/crm/activities").last().jsonBody().as_object().at("message"),
              "Lead deleted.");
    EXPECT_EQ(state->busy().count(), 0);
}

}  // namespace
