// The project details sheet's rules: the record shown at once, refined by the payload and the units, the
// header texts and status tones, the banner and location fall-backs, the map search link, and loads that
// never fail (a dead or garbled back end leaves the record's values).
#include "networks/network_test_support.h"
#include "networks/projects/project_api_service.h"
#include "networks/resource_api/api_client.h"
#include "services/maps/project_details_sheet_state.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

using network_tests::drive;
using project_details::ProjectDetailsSheetState;
using project_details::StatusTone;

namespace {

// The name is padded to exercise trimming, and the location is left unset so that location() has
// no value until a test supplies one. The id 7 is what the load tests expect in the request path
// and in the units query.
projects::Project record() {
    projects::Project project;
    project.id = 7;
    project.name = QStringLiteral(" Azure Residences ");
    project.status = QStringLiteral("Off-Plan");
    project.districtName = QStringLiteral("JVC");
    project.developerName = QStringLiteral("Emaar");
    project.images = QStringList{QStringLiteral("https://x/record.jpg")};
    return project;
}

// Turns literal JSON into the object form that payloadFinished and unitsFinished take, so these
// tests need no server.
boost::json::object mapOf(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

}  // namespace

// The sheet is usable from construction: the getters answer from the record, then prefer what the
// payload brings. The units arrive separately from the payload and must survive it.
TEST(ProjectDetailsSheetState, ShowsTheRecordWhileLoadingThenRefines) {
    ProjectDetailsSheetState state(record());
    EXPECT_TRUE(state.loading());
    EXPECT_EQ(state.titleText(), QStringLiteral("Azure Residences"));
    EXPECT_EQ(state.subtitle(), QStringLiteral("JVC • Emaar • Off-Plan"));
    EXPECT_EQ(state.bannerImages(), QStringList{QStringLiteral("https://x/record.jpg")});
    EXPECT_EQ(state.location(), std::nullopt);

    // The units come first here. They are readable at once, but they do not end loading by
    // themselves.
    state.unitsFinished({mapOf(R"({"unit":"101"})")});
    EXPECT_TRUE(state.loading());
    EXPECT_EQ(state.reader().units().size(), 1);

    // The payload gives no developer, so each fact has to fall back on its own: the subtitle
    // becomes the payload's "JLT" and "Ready" around the record's "Emaar". The longitude is
    // written as the integer 55 and must still read as a coordinate.
    state.payloadFinished(mapOf(R"({"project":{"name":"Azure II","status":"Ready"},"district":{"name":"JLT"},
                                    "media":{"images":["https://x/payload.jpg"]},"location":{"lat":25.1,"lng":55}})"));
    EXPECT_FALSE(state.loading());
    EXPECT_EQ(state.titleText(), QStringLiteral("Azure II"));
    EXPECT_EQ(state.statusText(), QStringLiteral("Ready"));
    EXPECT_EQ(state.subtitle(), QStringLiteral("JLT • Emaar • Ready"));
    // Payload images replace the record's list; they are not appended to it.
    EXPECT_EQ(state.bannerImages(), QStringList{QStringLiteral("https://x/payload.jpg")});
    EXPECT_EQ(state.location(), (projects::LatLng{25.1, 55}));
    // Applying the payload must not drop units that were stored before it.
    EXPECT_EQ(state.reader().units().size(), 1);
}

// Covers both ends of the fall-back: no usable value anywhere, and a missing payload over a record
// that has values.
TEST(ProjectDetailsSheetState, BlankFactsFallBackOrDisappear) {
    projects::Project bare;
    ProjectDetailsSheetState state(bare);
    // A status of two spaces counts as absent, and an empty image list is accepted without leaving
    // a banner entry.
    state.payloadFinished(mapOf(R"({"status":"  ","images":[]})"));
    state.unitsFinished({});
    EXPECT_EQ(state.statusText(), QString());
    // The "N/A" placeholder belongs to the chip alone. statusText() stays empty, which keeps the
    // placeholder out of the subtitle.
    EXPECT_EQ(ProjectDetailsSheetState::statusChipText(state.statusText()), QStringLiteral("N/A"));
    EXPECT_EQ(ProjectDetailsSheetState::statusColor(QStringLiteral("N/A")), StatusTone::BlueGrey);
    EXPECT_EQ(state.subtitle(), QString());
    EXPECT_TRUE(state.bannerImages().isEmpty());

    projects::Project located = record();
    located.location = projects::LatLng{25.2, 55.3};
    ProjectDetailsSheetState garbled(located);
    // An empty optional stands for a load that brought nothing, so the record's location and
    // trimmed name remain.
    garbled.payloadFinished(std::nullopt);
    EXPECT_EQ(garbled.location(), (projects::LatLng{25.2, 55.3}));
    EXPECT_EQ(garbled.titleText(), QStringLiteral("Azure Residences"));
}

// Tones are matched on words inside the status, ignoring case, so "Handover Q4" is green. Order
// matters when two words match: "Sold out, ready" is green although "Sold Out" alone is red. A
// status without a known word, such as "Launching", gets the neutral tone. The chip only trims and
// upper-cases, so "offplan" keeps its spelling without a hyphen.
TEST(ProjectDetailsSheetState, StatusTonesAndChipText) {
    const struct {
        const char* status;
        StatusTone tone;
        const char* chip;
    } rows[] = {
        {"Off-Plan", StatusTone::Orange, "OFF-PLAN"},
        {"offplan", StatusTone::Orange, "OFFPLAN"},
        {"Under Construction", StatusTone::Orange, "UNDER CONSTRUCTION"},
        {"Completed", StatusTone::Green, "COMPLETED"},
        {"Sold out, ready", StatusTone::Green, "SOLD OUT, READY"},
        {"Handover Q4", StatusTone::Green, "HANDOVER Q4"},
        {"Sold Out", StatusTone::Red, "SOLD OUT"},
        {"Launching", StatusTone::BlueGrey, "LAUNCHING"},
        {"  ", StatusTone::BlueGrey, "N/A"},
    };
    for (const auto& row : rows) {
        const QString status = QString::fromUtf8(row.status);
        EXPECT_EQ(ProjectDetailsSheetState::statusColor(status), row.tone) << row.status;
        EXPECT_EQ(ProjectDetailsSheetState::statusChipText(status), QString::fromUtf8(row.chip)) << row.status;
    }
}

// Whole coordinates keep one decimal, so 25 and -55 become "25.0,-55.0", while 25.2048 is written
// without extra digits. The host is passed in by the caller.
TEST(ProjectDetailsSheetState, MapSearchLink) {
    const struct {
        projects::LatLng point;
        const char* url;
    } rows[] = {
        {{25.2048, 55.2708}, "https://maps.example.test/maps/search/?api=1&query=25.2048,55.2708"},
        {{25, -55}, "https://maps.example.test/maps/search/?api=1&query=25.0,-55.0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ProjectDetailsSheetState::mapsSearchUrl(QStringLiteral("maps.example.test"), row.point).toString(),
                  QString::fromUtf8(row.url));
    }
}

// Runs the real API service against a loopback server under a manual clock, so the loads pass
// through actual requests and response parsing.
class ProjectDetailsSheetLoads : public ::testing::Test {
protected:
    ProjectDetailsSheetLoads() : m_override(clock) {
        // The server is started before its base URL is read, because the client is built from that
        // address.
        backend.start();
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("zelto_key");
        api = std::make_unique<projects::ApiService>(std::make_unique<ResourceHttpClient>(settings));
    }

    ManualClock clock;
    LoopbackServer backend;
    std::unique_ptr<projects::ApiService> api;

private:
    // Declared after the clock, so it is built from a live clock and destroyed before it.
    ScopedClockOverride m_override;
};

// Two layers are checked: ok() says that the task completed, and the value inside says whether any
// data came. A failed load must complete with an empty value rather than fail the task.
TEST_F(ProjectDetailsSheetLoads, LoadsByTheRecordIdAndNeverFail) {
    backend.respondJson("GET", QStringLiteral("/api/v1/launch-intelligence/7"), 200,
                        R"({"data":{"id":7,"name":"Azure II"}})");
    backend.respondJson("GET", QStringLiteral("/api/v1/qova-inventory"), 200, R"({"items":[{"unit":"101"}]})");
    const auto payload = drive(ProjectDetailsSheetState::loadPayload(*api, record()), clock);
    ASSERT_TRUE(payload.ok());
    ASSERT_TRUE(payload.value->has_value());
    const auto units = drive(ProjectDetailsSheetState::loadUnits(*api, record()), clock);
    ASSERT_TRUE(units.ok());
    EXPECT_EQ(units.value->size(), 1);
    // The units load ran last, so lastRequest() is its request, and the numeric id has been sent
    // as text.
    EXPECT_EQ(backend.lastRequest().queryItem(u"projectExternalId"), QStringLiteral("7"));

    // The same two paths now answer badly in different ways: an error status for the payload, and
    // a 200 whose body is not JSON for the units.
    backend.respondJson("GET", QStringLiteral("/api/v1/launch-intelligence/7"), 500, R"({"error":"boom"})");
    backend.respondJson("GET", QStringLiteral("/api/v1/qova-inventory"), 200, R"(<html>not json)");
    const auto failedPayload = drive(ProjectDetailsSheetState::loadPayload(*api, record()), clock);
    ASSERT_TRUE(failedPayload.ok());
    EXPECT_FALSE(failedPayload.value->has_value());
    const auto garbledUnits = drive(ProjectDetailsSheetState::loadUnits(*api, record()), clock);
    ASSERT_TRUE(garbledUnits.ok());
    EXPECT_TRUE(garbledUnits.value->isEmpty());
}

// A numeric id is read as text, a text id is trimmed, and a blank one counts as none.
TEST_F(ProjectDetailsSheetLoads, NoIdAsksNothing) {
    projects::Project blank;
    blank.idText = QStringLiteral("   ");
    EXPECT_EQ(ProjectDetailsSheetState::tryReadProjectId(record()), QStringLiteral("7"));
    EXPECT_EQ(ProjectDetailsSheetState::tryReadProjectId(blank), std::nullopt);
    blank.idText = QStringLiteral(" PRJ-9 ");
    EXPECT_EQ(ProjectDetailsSheetState::tryReadProjectId(blank), QStringLiteral("PRJ-9"));
    // With the text id removed as well, the project has no id left for either loader to use.
    blank.idText.reset();
    const auto payload = drive(ProjectDetailsSheetState::loadPayload(*api, blank), clock);
    const auto units = drive(ProjectDetailsSheetState::loadUnits(*api, blank), clock);
    ASSERT_TRUE(payload.ok() && units.ok());
    EXPECT_FALSE(payload.value->has_value());
    EXPECT_TRUE(units.value->isEmpty());
    // The empty results alone could also come from failed requests; the zero count shows that
    // nothing was sent.
    EXPECT_EQ(backend.requestCount(), 0);
}
