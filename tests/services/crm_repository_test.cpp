// The CRM repository against the loopback back end: list shapes, skipped records, payload texts,
// save answers, encoded ids and the debounced background re-load.
#include "services/crm/crm_repository.h"

#include "networks/network_test_support.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Joins a loopback server and a repository. Each of the seven lists a load asks for is answered
// with an empty list by default, so a test sets only the answers it is about.
class CrmRepository : public network_tests::NetworkFixture {
protected:
    // The server has to be started before its address is passed to configure(), and both must
    // happen before a test sends its first request.
    CrmRepository() {
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
        for (const char* kind :
             {"leads", "clients", "developers", "projects", "deals", "tasks", "activities"}) {
            backend.respondJson("GET", QStringLiteral("/api/crm/") + QString::fromLatin1(kind), 200, "[]");
        }
    }
    ~CrmRepository() override { backend.stop(); }

    bool load() { return run(repository.syncFromRemote()).ok(); }
    // Counts the requests since the server started. A load asks for each list once, so the count
    // for one kind stands for the number of loads.
    int getsOf(const char* kind) const {
        const QString path = QStringLiteral("/api/crm/") + QString::fromLatin1(kind);
        return static_cast<int>(backend.requestsTo("GET", path).size());
    }

    LoopbackServer backend;
    LaravelRepository repository;
};

TEST_F(CrmRepository, LoadReadsServerRecordsAndSkipsAMalformedOne) {
    // Four entries come in and two are kept. Number 43 has an object as its name and the third is
    // a bare text; these two are skipped and counted without failing the load. Numbers may come as
    // texts, and the id 42 becomes the text "42".
    backend.respondJson(
        "GET", "/api/crm/leads", 200,
        R"({"data":[{"id":42,"assigned_to_user_id":"7","budget_min":"1500000","bedrooms":"3",)"
        R"("starred":1,"next_follow_up":"2026-05-01T10:00:00Z","created_at":"2025-12-01T08:30:00.000001Z"},)"
        R"({"id":43,"name":{"first":"x"}},"not a record",{"id":44,"bedrooms":"3.5","starred":"on"}]})");
    backend.respondJson("GET", "/api/crm/clients", 200, R"([{"id":1,"name":"Sara"}])");
    // A null "data", an empty body and an object without "data" each count as an empty list here,
    // so the load as a whole still succeeds.
    backend.respondJson("GET", "/api/crm/developers", 200, R"({"data":null})");
    backend.respondJson("GET", "/api/crm/projects", 200,
                        R"({"data":[{"id":5,"developer_id":12,"handover_year":null},{"id":6}]})");
    backend.respond("GET", "/api/crm/deals", 200, QByteArray());
    backend.respondJson("GET", "/api/crm/tasks", 200, R"({"items":[{"id":1}]})");
    ASSERT_TRUE(load());

    ASSERT_EQ(repository.getLeads().size(), 2U);
    EXPECT_EQ(repository.skippedRecords().leads, 2);
    EXPECT_EQ(repository.skippedRecords().total(), 2);
    const Lead& lead = repository.getLeads()[0];
    EXPECT_EQ(lead.id, QStringLiteral("42"));
    EXPECT_FALSE(lead.localId);
    EXPECT_EQ(lead.assignedToUserId, 7);
    EXPECT_EQ(lead.budgetMin, 1500000.0);
    EXPECT_EQ(lead.bedrooms, 3);
    EXPECT_TRUE(lead.starred);
    ASSERT_TRUE(lead.nextFollowUp.has_value());
    // Times are written with at least milliseconds, while the microseconds of created_at below are
    // kept.
    EXPECT_EQ(crm_home::isoText(*lead.nextFollowUp), QStringLiteral("2026-05-01T10:00:00.000Z"));
    EXPECT_EQ(crm_home::isoText(lead.createdAt), QStringLiteral("2025-12-01T08:30:00.000001Z"));
    // "3.5" is not a whole number and gives 0 rather than 3; likewise "on" is not read as true.
    EXPECT_EQ(repository.getLeads()[1].bedrooms, 0);
    EXPECT_FALSE(repository.getLeads()[1].starred);

    EXPECT_EQ(repository.getClients().size(), 1U);
    EXPECT_TRUE(repository.getDevelopers().empty());
    ASSERT_EQ(repository.getProjects().size(), 2U);
    EXPECT_EQ(repository.getProjects()[0].developerId, QStringLiteral("12"));
    // A null year and a missing one differ: null gives 0, while a project without the key keeps
    // the default 2026.
    EXPECT_EQ(repository.getProjects()[0].handoverYear, 0);
    EXPECT_EQ(repository.getProjects()[1].handoverYear, 2026);
    EXPECT_TRUE(repository.getDeals().empty());
    EXPECT_TRUE(repository.getTasks().empty());
}

TEST_F(CrmRepository, AnAnswerOfTheWrongShapeOrAFailureKeepsThePreviousLists) {
    backend.respondJson("GET", "/api/crm/clients", 200, R"([{"id":1,"name":"Sara"}])");
    ASSERT_TRUE(load());
    // An object under "data" is no list, and that fails the whole load. The clients' answer of the
    // same load is valid and empty, so Sara's staying shows that no list is replaced unless all
    // can be.
    backend.respondJson("GET", "/api/crm/leads", 200, R"({"data":{"id":1}})");
    backend.respondJson("GET", "/api/crm/clients", 200, "[]");
    EXPECT_FALSE(load());
    EXPECT_EQ(repository.getClients().size(), 1U);
    backend.respondJson("GET", "/api/crm/leads", 500, R"({"message":"down"})");
    EXPECT_FALSE(load());
    EXPECT_EQ(repository.getClients().size(), 1U);
}

TEST_F(CrmRepository, ALoadFailsWithTheFailureThatArrivedFirst) {
    // The leads answer is held back by 400 ms, so the 404 for the activities arrives first. The
    // outcome must carry that one, whatever the order of the kinds.
    backend.respond("GET", "/api/crm/leads",
                    ScriptedResponse::json(500, R"({"message":"down"})").withDelay(std::chrono::milliseconds(400)));
    backend.respondJson("GET", "/api/crm/activities", 404, R"({"message":"gone"})");
    const auto outcome = run(repository.syncFromRemote());
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.networkError().statusCode(), 404) << "the activities answered first";
}

TEST(CrmPayloads, LeadPayloadTextsAsTheBackEndExpects) {
    Lead lead;
    lead.name = QStringLiteral("Omar");
    lead.budgetMax = 250000;
    lead.starred = true;
    lead.bedrooms = 3;
    // The whole text is compared, so the order of the keys is fixed along with the values. Numbers
    // and flags go out as texts: 250000 as "250000.0", true as "1". The missing follow-up date
    // stays a real null, and no id is sent while the lead has only its local one.
    EXPECT_EQ(
        json_write::serialize(crm_payloads::leadPayload(lead)),
        R"({"type":"buyer","name":"Omar","phone":"","email":"","source":"","status":"newLead",)"
        R"("priority":"medium","assigned_to":"Unassigned","budget_min":"0.0","budget_max":"250000.0",)"
        R"("preferred_area":"","bedrooms":"3","notes":"","tags":"","next_follow_up":null,"starred":"1",)"
        R"("purchased":"0","cost":"0.0","campaign":""})");
    lead.setServerId(QStringLiteral("12-3"));  // a server id may hold "-": it is still sent
    lead.assignedToUserId = 9;
    const boost::json::object payload = crm_payloads::leadPayload(lead);
    EXPECT_EQ(payload.at("assigned_to_user_id"), "9");
    // The id is looked for at the end of the object, since it must be the last key even after
    // assigned_to_user_id was added.
    EXPECT_EQ(std::prev(payload.end())->key(), "id");
    EXPECT_EQ(payload.at("id"), "12-3");
    Project project;
    // Very large amounts switch to exponent form, without the ".0" that smaller ones get.
    project.priceFrom = 1e21;
    EXPECT_EQ(crm_payloads::projectPayload(project).at("price_from"), "1e+21");
}

TEST_F(CrmRepository, SaveWritesTheServerIdAndKeepsWhatWasSentForMissingFields) {
    // The answer holds only an id and a name. The held lead takes these two from the server and
    // the phone and budget from what was sent.
    backend.respondJson("POST", "/api/crm/leads", 200, R"({"data":{"id":99,"name":"Omar K"}})");
    Lead lead;
    lead.name = QStringLiteral("Omar");
    lead.phone = QStringLiteral("+971500000001");
    lead.budgetMax = 250000;
    ASSERT_TRUE(run(repository.upsertLead(lead)).ok());
    // upsertLead writes into the caller's lead as well, and this is what makes the second save
    // below an update of record 99 instead of a new one.
    EXPECT_EQ(lead.id, QStringLiteral("99"));
    EXPECT_FALSE(lead.localId);
    ASSERT_EQ(repository.getLeads().size(), 1U);
    const Lead& held = repository.getLeads().front();
    EXPECT_EQ(held.id, QStringLiteral("99"));
    EXPECT_EQ(held.name, QStringLiteral("Omar K"));
    EXPECT_EQ(held.phone, QStringLiteral("+971500000001"));
    EXPECT_EQ(held.budgetMax, 250000.0);
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_TRUE(sent.header("Idempotency-Key").isEmpty()) << "no header of its own";
    EXPECT_FALSE(sent.jsonBody().as_object().contains("id"));
    // A successful save also schedules a background load, to bring the lists in line with the
    // server.
    EXPECT_TRUE(repository.isSyncScheduled());

    // Saving it again sends its id last and replaces the held record in place.
    backend.respondJson("POST", "/api/crm/leads", 200, R"({"id":99,"name":"Omar Khan"})");
    // This answer has the record at the top level, without "data"; both forms are accepted.
    ASSERT_TRUE(run(repository.upsertLead(lead)).ok());
    EXPECT_EQ(repository.getLeads().size(), 1U);
    EXPECT_EQ(repository.getLeads().front().name, QStringLiteral("Omar Khan"));
}

TEST_F(CrmRepository, SaveAnsweredWithoutARecordChangesNothing) {
    // A list is no record, so there is no id to take over. The save still counts as successful,
    // but the client keeps its local id and is not added to the list.
    backend.respondJson("POST", "/api/crm/clients", 200, "[1,2]");
    Client client;
    const QString localId = client.id;
    ASSERT_TRUE(run(repository.upsertClient(client)).ok());
    EXPECT_EQ(client.id, localId);
    EXPECT_TRUE(client.localId);
    EXPECT_TRUE(repository.getClients().empty());

    // A refused save must leave the list alone too, so a client never shows up before the server
    // has taken it.
    backend.respondJson("POST", "/api/crm/clients", 500, R"({"message":"no"})");
    EXPECT_FALSE(run(repository.upsertClient(client)).ok());
    EXPECT_TRUE(repository.getClients().empty());
}

TEST_F(CrmRepository, IdsGoIntoPathsPercentEncoded) {
    backend.onPrefix("DELETE", "/api/crm/leads/",
                     [](const RecordedRequest&) { return ScriptedResponse::json(200, "{}"); });
    backend.onPrefix("POST", "/api/crm/leads/",
                     [](const RecordedRequest&) { return ScriptedResponse::json(200, "{}"); });
    // The id holds a space, a slash and a question mark. Unencoded, the slash would add a path
    // segment and the question mark would start a query. The raw path is compared because a
    // decoded one would hide the difference.
    ASSERT_TRUE(run(repository.deleteLead(QStringLiteral("a b/1?x"))).ok());
    EXPECT_EQ(backend.lastRequest().rawPath, QByteArray("/api/crm/leads/a%20b%2F1%3Fx"));
    // No user is sent as an empty text, not as null and not by leaving the key out.
    ASSERT_TRUE(run(repository.assignLead(QStringLiteral("7/8"), std::nullopt)).ok());
    EXPECT_EQ(backend.lastRequest().rawPath, QByteArray("/api/crm/leads/7%2F8/assign"));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"assigned_to_user_id":""})"));
}

TEST_F(CrmRepository, WritesInQuickSuccessionCauseOneReloadTwoSecondsAfterTheLast) {
    backend.respondJson("POST", "/api/crm/tasks", 200, R"({"data":{"id":1}})");
    // The saves happen at 0, 300 and 600 ms of the test clock, which then stands at 900 ms.
    // Another 1600 ms make 2500, only 1.9 s after the last save, so nothing is asked yet, though
    // the first save is more than 2 s old. At 2700 ms the wait is over and one load starts.
    for (int i = 0; i < 3; ++i) {
        FollowUpTask task;
        ASSERT_TRUE(run(repository.upsertTask(task)).ok());
        clock.advance(300ms);
    }
    EXPECT_EQ(getsOf("leads"), 0);
    clock.advance(1600ms);
    EXPECT_EQ(getsOf("leads"), 0);
    clock.advance(200ms);
    // The clock only releases the timer; the requests themselves need the real event loop. The
    // further 50 ms give a second, unwanted load time to show up before the count.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return getsOf("activities") == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(getsOf("leads"), 1);
    EXPECT_FALSE(repository.isSyncScheduled());
}

TEST_F(CrmRepository, DisposeStopsThePendingReload) {
    backend.respondJson("POST", "/api/crm/deals", 200, R"({"data":{"id":1}})");
    Deal deal;
    ASSERT_TRUE(run(repository.upsertDeal(deal)).ok());
    // The save has scheduled a load, and dispose() must cancel it. Five seconds are well past the
    // two-second delay, so a timer still alive would have sent its requests by the check.
    repository.dispose();
    clock.advance(5s);
    QTest::qWait(50);
    EXPECT_EQ(getsOf("leads"), 0);
}

TEST_F(CrmRepository, TeamEmployeesFromTheListAnswer) {
    backend.respondJson(
        "GET", "/api/crm/team/employees", 200,
        R"({"data":[{"id":"17","first_name":"Omar","last_name":"Kaabi","designation":"Agent"}]})");
    const auto outcome = run(repository.getTeamEmployees());
    ASSERT_TRUE(outcome.ok());
    ASSERT_EQ(outcome.value->size(), 1U);
    // The id arrives as text and becomes a number, and the name is joined from first and last name
    // with a space.
    EXPECT_EQ((*outcome.value)[0].id, 17);
    EXPECT_EQ((*outcome.value)[0].name, QStringLiteral("Omar Kaabi"));
}

}  // namespace
