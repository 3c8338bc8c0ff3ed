// Tests for the developer-network bundle client: the records' readers, the main road through the
// project-data id, the fallback by developer name, and failures.
#include "networks/network_task_driver.h"
#include "networks/projects/qova_project_service.h"
#include "support/loopback/loopback_server.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

using network_tests::drive;
using namespace std::chrono_literals;

namespace {

// One loopback server plays both services: the developer network at its root and the project-data
// service below "/outside". The path of a recorded request therefore tells which of the two was
// asked.
class QovaProjectServiceTest : public ::testing::Test {
protected:
    QovaProjectServiceTest() : m_clockOverride(clock) { backend.start(); }

    QovaServiceSettings settings() const {
        // The settings are filled by position: the network's address and key, then the
        // project-data service's address and key. The tests change single fields of a copy.
        return {backend.baseUrl(), QStringLiteral("zelto_0123456789abcdef0123456789abcdef"),
                backend.baseUrl() + QStringLiteral("/outside"), QStringLiteral("orvand-key")};
    }

    static projects::Project project(const QString& id, const QString& developer = QStringLiteral("Alpha Developments")) {
        projects::Project record;
        record.idText = id;
        record.developerName = developer;
        return record;
    }

    void respondJson(const QString& path, std::string_view json) { backend.respondJson("GET", path, 200, json); }

    ManualClock clock;
    LoopbackServer backend;

private:
    ScopedClockOverride m_clockOverride;
};

boost::json::object object(std::string_view json) {
    return json_read::parse(json).as_object();
}

}  // namespace

TEST(QovaRecords, ReadersFollowKeysAliasesAndDefaults) {
    // The number 7 becomes the text "7", and a null name takes the default. "phone" fills the
    // mobile number when "mobile" is absent. Languages are trimmed, with blank and null entries
    // dropped and the 3 kept as text; the pattern is the first one that is not blank.
    const auto named = QovaManagerLite::fromJson(object(
        R"({"id":7,"name":null,"phone":"+971 50","languages":[" English ","",3,null],"developerPatterns":["  ","ALPHA"]})"));
    EXPECT_EQ(named.id, QStringLiteral("7"));
    EXPECT_EQ(named.name, QStringLiteral("QOVA Manager"));
    EXPECT_EQ(named.mobile, QStringLiteral("+971 50"));
    EXPECT_EQ(named.whatsapp, QString());  // "whatsapp" then "mobile": neither present
    EXPECT_EQ(named.languages, (QStringList{QStringLiteral("English"), QStringLiteral("3")}));
    EXPECT_EQ(named.developerPattern, QStringLiteral("ALPHA"));
    // An empty name that is present stays empty; the default is for a null one.
    EXPECT_EQ(QovaManagerLite::fromJson(object(R"({"name":"","mobile":"055"})")).name, QString());
    EXPECT_EQ(QovaManagerLite::fromJson(object(R"({"mobile":"055"})")).whatsapp, QStringLiteral("055"));

    // The fraction is cut off: 2048.7 gives 2048, where rounding would give 2049.
    EXPECT_EQ(QovaBrochureLite::fromJson(object(R"({"fileSize":2048.7})")).fileSize, 2048);
    EXPECT_FALSE(QovaBrochureLite::fromJson(object(R"({"fileSize":1e300})")).fileSize) << "past the range";
    // The smallest 64-bit integer is about -9.22e18, so this lies just below it. The size is then
    // left without a value instead of being cast.
    EXPECT_FALSE(QovaBrochureLite::fromJson(object(R"({"fileSize":-9.3e18})")).fileSize);
    EXPECT_FALSE(QovaBrochureLite::fromJson(object(R"({"fileSize":"2048"})")).fileSize.has_value());
    EXPECT_EQ(QovaBrochureLite::fromJson(object(R"({"fileName":"a.pdf"})")).label, QStringLiteral("a.pdf"));
    EXPECT_EQ(QovaDocumentLite::fromJson(object(R"({"_id":"d1","id":"x"})")).id, QStringLiteral("d1"));
    EXPECT_EQ(QovaDocumentLite::fromJson(object("{}")).label, QStringLiteral("QOVA Document"));

    // `b` has the id of `a` and is dropped in spite of its different label. The two blank
    // documents have no id to compare, so both stay, and the order of the input is kept.
    QovaDocumentLite a;
    a.id = QStringLiteral("1");
    QovaDocumentLite b = a;
    b.label = QStringLiteral("second");
    QovaDocumentLite blank1;
    QovaDocumentLite blank2;
    blank2.label = QStringLiteral("blank two");
    EXPECT_EQ(QovaProjectService::dedupeDocuments({a, blank1, b, blank2}), (QList<QovaDocumentLite>{a, blank1, blank2}));
}

TEST_F(QovaProjectServiceTest, MainRoadReadsBrochuresThenManagersThenDocumentsOneAfterAnother) {
    respondJson(QStringLiteral("/outside/v1/projects/123"), R"({"id":123,"externalId":" p-9 "})");
    // The three objects become brochures and the 7 is skipped. Their contact ids are "c1", "c1"
    // and a blank one, which comes down to a single manager to ask for.
    respondJson(QStringLiteral("/api/v1/qova-brochures"),
                R"({"data":[{"qovaContactId":"c1","label":"Tower A"},{"qovaContactId":"c1"},{"qovaContactId":"  "},7]})");
    respondJson(QStringLiteral("/api/v1/qova-contacts/c1"), R"({"data":{"_id":"c1","name":"Mona","mobile":"050"}})");
    // "d1" comes twice and its first record wins, so three entries give two documents and the
    // label stays "Plan".
    respondJson(QStringLiteral("/api/v1/qova-documents"),
                R"({"data":[{"_id":"d1","label":"Plan"},{"_id":"d1","label":"Again"},{"_id":"d2"}]})");
    QovaProjectService service(settings());
    const auto bundle = drive(service.getBundleForProject(project(QStringLiteral("123"))), clock);
    ASSERT_TRUE(bundle.ok());
    ASSERT_EQ(bundle.value->managers.size(), 1);
    EXPECT_EQ(bundle.value->managers.first().name, QStringLiteral("Mona"));
    EXPECT_EQ(bundle.value->brochures.size(), 3);
    ASSERT_EQ(bundle.value->documents.size(), 2);
    EXPECT_EQ(bundle.value->documents.first().label, QStringLiteral("Plan"));

    const auto requests = backend.requests();
    // One request per step: project, brochures, contact, documents. Each step needs an id from an
    // earlier answer, so the order is fixed. The project-data id arrives as " p-9 " and is trimmed
    // before it goes into the brochure query.
    ASSERT_EQ(requests.size(), 4);
    // The two services take their keys in different headers: a bearer token for the project data,
    // x-api-key for the network.
    EXPECT_EQ(requests.at(0).header("authorization"), QByteArray("Bearer orvand-key"));
    EXPECT_EQ(requests.at(1).queryItem(QStringLiteral("projectId")), QStringLiteral("p-9"));
    EXPECT_EQ(requests.at(1).header("x-api-key"), QByteArray("zelto_0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(requests.at(2).path, QStringLiteral("/api/v1/qova-contacts/c1"));
    EXPECT_EQ(requests.at(3).queryItem(QStringLiteral("qovaContactId")), QStringLiteral("c1"));
}

TEST_F(QovaProjectServiceTest, FallsBackByDeveloperNameWhenTheRoadGivesNothing) {
    // Matching ignores case and works both ways: "ALPHA" lies within the project's "Alpha
    // Developments", and "Alpha Developments LLC" contains it. "Beta" does neither and drops m3,
    // while m4, which has no pattern, is kept.
    respondJson(QStringLiteral("/api/v1/qova-contacts"),
                R"({"data":[{"_id":"m1","developerPatterns":["ALPHA"]},{"_id":"m2","developerPatterns":["Alpha Developments LLC"]},
                            {"_id":"m3","developerPatterns":["Beta"]},{"_id":"m4"}]})");
    respondJson(QStringLiteral("/api/v1/qova-documents"), R"({"data":[]})");
    struct Case {
        QString id;
        QString key;
        bool asksOutside;
    };
    // Three ways to end up without a project-data id: an id that is not all digits, no key for the
    // service, and an answer whose external id is empty. The first two are settled without a
    // request to that service.
    for (const Case& row : {Case{QStringLiteral("12a"), QStringLiteral("orvand-key"), false},
                            Case{QStringLiteral("123"), QString(), false},
                            Case{QStringLiteral("123"), QStringLiteral("orvand-key"), true}}) {
        backend.clearRequests();
        // The outside service answers without "externalId": no id.
        respondJson(QStringLiteral("/outside/v1/projects/123"), R"({"id":123,"externalId":""})");
        QovaServiceSettings configured = settings();
        configured.projectDataKey = row.key;
        QovaProjectService service(configured);
        const auto bundle = drive(service.getBundleForProject(project(row.id)), clock);
        ASSERT_TRUE(bundle.ok());
        QStringList ids;
        for (const auto& manager : bundle.value->managers) {
            ids.append(manager.id);
        }
        EXPECT_EQ(ids, (QStringList{QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m4")})) << row.id.toStdString();
        EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/outside/v1/projects/123")).size(), row.asksOutside ? 1 : 0);
        // Documents are asked for once per kept manager, m1, m2 and m4, even though every answer
        // is empty.
        EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/api/v1/qova-documents")).size(), 3);
    }
    // No developer name: the empty bundle without a request.
    backend.clearRequests();
    QovaProjectService service(settings());
    const auto none = drive(service.getBundleForProject(project(QStringLiteral("x"), QStringLiteral("  "))), clock);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value->isEmpty());
    EXPECT_EQ(backend.requestCount(), 0);
}

TEST_F(QovaProjectServiceTest, APlainHttpDeveloperNetworkIsRefusedBeforeItsKeyGoesOut) {
    respondJson(QStringLiteral("/outside/v1/projects/123"), R"({"id":123,"externalId":"p-9"})");
    QovaServiceSettings plain = settings();
    // The project-data settings stay as they were, so the failure comes from this address. It ends
    // the call: the project has a developer name, yet there is no fallback by that name.
    plain.networkBaseUrl = QStringLiteral("http://network.example");
    QovaProjectService service(plain);
    const auto bundle = drive(service.getBundleForProject(project(QStringLiteral("123"))), clock);
    ASSERT_FALSE(bundle.ok());
    try {
        std::rethrow_exception(bundle.failure);
    } catch (const ZeltoNetworkException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("https_required"));
        EXPECT_EQ(error.message(), QStringLiteral("This service must be reached over https."));
    }
}

TEST_F(QovaProjectServiceTest, ADeveloperNetworkTimeOutEndsTheWholeCall) {
    respondJson(QStringLiteral("/outside/v1/projects/123"), R"({"id":123,"externalId":"p-9"})");
    respondJson(QStringLiteral("/api/v1/qova-brochures"), R"({"data":[{"qovaContactId":"c1"}]})");
    backend.respond("GET", QStringLiteral("/api/v1/qova-contacts/c1"), ScriptedResponse::json(200, "{}").withDelay(3s));
    QovaProjectService service(settings());
    // The test must act while the call is running, so it does not use drive. settleFrom starts the
    // task and stores its result in an object that can be looked at later.
    auto outcome = std::make_shared<SharedOutcome<QovaProjectBundle>>();
    SharedOutcome<QovaProjectBundle>::settleFrom(outcome, service.getBundleForProject(project(QStringLiteral("123"))));
    // The third request is the one for the contact. Moving the clock before it has arrived would
    // not test that request's time limit, since the call would still be at an earlier step.
    ASSERT_TRUE(backend.waitForRequests(3));
    clock.advance(30s);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }));
    try {
        std::rethrow_exception(outcome->settledFailure());
    } catch (const ZeltoNetworkException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("request_timeout"));
    }
    // A manager answering 404 drops that manager only: its documents are still asked for.
    backend.clearRequests();
    backend.respond("GET", QStringLiteral("/api/v1/qova-contacts/c1"), ScriptedResponse::json(404, "{}"));
    respondJson(QStringLiteral("/api/v1/qova-documents"), R"({"data":[{"_id":"d1"}]})");
    const auto bundle = drive(service.getBundleForProject(project(QStringLiteral("123"))), clock);
    ASSERT_TRUE(bundle.ok());
    // The documents are found through the contact id in the brochure, not through the manager's
    // record, so they arrive although the manager is missing.
    EXPECT_TRUE(bundle.value->managers.isEmpty());
    EXPECT_EQ(bundle.value->documents.size(), 1);
}
