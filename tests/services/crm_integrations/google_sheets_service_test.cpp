// The spreadsheet synchronisation client: the tolerant readers of its records, the paths and queries it
// sends, and how it treats answers of the wrong shape.
#include "services/crm_integrations/google_sheets_fake_backend.h"

#include "services/crm_integrations/google_sheets_models.h"
#include "services/crm_integrations/google_sheets_service.h"

#include <gtest/gtest.h>

using namespace google_sheets_tests;

namespace {

// Tests the spreadsheet client from its smallest parts upwards: single-value readers, records
// built by fromJson, endpoint strings, then whole service calls. A service test gives the sender()
// of a FakeSheetsBackend to the service, scripts answers with on() and runs each call with
// finish(), which rethrows a failure. Newer scripts are tried first, so scripting a path again
// replaces its answer for later calls. Matching is by method and path prefix, so a new short path
// also hides older, longer ones of the same method. The backend must outlive the service, because
// its sender keeps a pointer to it.
boost::json::object object(const char* json) {
    return boost::json::parse(json).as_object();
}

// Gives a null pointer when "v" is missing and a pointer to a JSON null when it is there but null,
// so the tables can test both. The pointer is valid just as long as the object passed in.
const boost::json::value* valueOf(const boost::json::object& json) {
    return json.if_contains("v");
}

}  // namespace

TEST(GoogleSheetsReaders, AsIntFollowsTheTable) {
    struct Case {
        const char* json;
        std::int64_t fallback;
        std::int64_t expected;
    };
    // Numbers are cut towards zero, 12.9 to 12 and -7.9 to -7, but text must be a whole integer:
    // "12.5" gives the fallback 0, not 12. Text may have outer spaces, a sign or a hex prefix, so
    // "0x1F" is 16 + 15 = 31. A boolean is not a number and gives the fallback.
    const Case cases[] = {
        {R"({"v":"12"})", 0, 12},     {R"({"v":12.9})", 0, 12},     {R"({"v":" -3 "})", 0, -3},
        {R"({"v":"12.5"})", 0, 0},    {R"({"v":"abc"})", 7, 7},     {R"({"v":-7.9})", 0, -7},
        {R"({"v":"0x1F"})", 0, 31},   {R"({"v":null})", 4, 4},      {R"({})", 5, 5},
        {R"({"v":true})", 9, 9},      {R"({"v":42})", 0, 42},       {R"({"v":"+8"})", 0, 8},
    };
    for (const Case& c : cases) {
        const auto json = object(c.json);
        EXPECT_EQ(google_sheets_read::asInt(valueOf(json), c.fallback), c.expected) << c.json;
    }
}

TEST(GoogleSheetsReaders, AsBoolIsTrueUnlessClearlyFalse) {
    struct Case {
        const char* json;
        bool expected;
    };
    // A missing or null flag reads as true, and so does unknown text such as "yes". What turns it
    // off is false, a numeric zero, "0" or "false" in either case shown.
    const Case cases[] = {
        {R"({})", true},           {R"({"v":null})", true},     {R"({"v":"yes"})", true},  {R"({"v":"TRUE"})", true},
        {R"({"v":"0"})", false},   {R"({"v":"false"})", false}, {R"({"v":"False"})", false}, {R"({"v":0})", false},
        {R"({"v":0.0})", false},   {R"({"v":2})", true},        {R"({"v":false})", false}, {R"({"v":"1"})", true},
    };
    for (const Case& c : cases) {
        const auto json = object(c.json);
        EXPECT_EQ(google_sheets_read::asBool(valueOf(json)), c.expected) << c.json;
    }
}

TEST(GoogleSheetsReaders, DatesParseIsoOrNothing) {
    EXPECT_TRUE(google_sheets_read::parseDate(QStringLiteral("2025-03-07T21:05:00Z")).has_value());
    // Six fraction digits and an offset other than Z must not make the date unreadable.
    EXPECT_TRUE(google_sheets_read::parseDate(QStringLiteral("2025-03-07T21:05:00.123456+04:00")).has_value());
    EXPECT_TRUE(google_sheets_read::parseDate(QStringLiteral("2025-03-07")).has_value());
    EXPECT_FALSE(google_sheets_read::parseDate(QStringLiteral("yesterday")).has_value());
    EXPECT_FALSE(google_sheets_read::parseDate(QString()).has_value());
}

TEST(GoogleSheetsRecords, ConnectionStatusReadsOnlyTheBooleanTrue) {
    // The two fields are read separately: the text "true" does not count as connected, while the
    // nested status is still taken as it stands.
    auto status = GoogleSheetsConnectionStatus::fromJson(object(R"({"connected":"true","integration":{"status":"connected"}})"));
    EXPECT_FALSE(status.connected);
    EXPECT_EQ(status.status, QStringLiteral("connected"));
    status = GoogleSheetsConnectionStatus::fromJson(object(R"({"connected":1})"));
    EXPECT_FALSE(status.connected);
    EXPECT_EQ(status.status, QStringLiteral("disconnected"));
    EXPECT_FALSE(status.lastError);
    EXPECT_FALSE(status.lastSyncAt);
    // The reverse case: the flag is true although the status is expired, so connected must not be
    // worked out from status.
    status = GoogleSheetsConnectionStatus::fromJson(
        object(R"({"connected":true,"integration":{"status":"expired","last_error":"token revoked","last_sync_at":"2025-01-02T10:00:00Z"}})"));
    EXPECT_TRUE(status.connected);
    EXPECT_EQ(status.lastError, QStringLiteral("token revoked"));
    EXPECT_TRUE(status.lastSyncAt);
    // A list where an object is expected is treated like a missing integration and gives the
    // default status.
    status = GoogleSheetsConnectionStatus::fromJson(object(R"({"integration":[1,2]})"));
    EXPECT_EQ(status.status, QStringLiteral("disconnected"));
}

TEST(GoogleSheetsRecords, MappingAndSpreadsheetDefaults) {
    // The mapping arrives here as text that contains JSON. It is not parsed a second time, so the
    // mapping stays empty.
    auto mapping = GoogleSheetsMapping::fromJson(object(R"({"field_mapping_json":"{\"full_name\":\"full_name\"}"})"));
    EXPECT_EQ(mapping.id, 0);
    EXPECT_TRUE(mapping.fieldMapping.empty());
    EXPECT_EQ(mapping.syncDirection, QStringLiteral("both"));
    EXPECT_FALSE(mapping.spreadsheetName);
    // None of these flags is in the record, and missing flags read as true.
    EXPECT_TRUE(mapping.autoCreateLeads && mapping.notifyInApp && mapping.notifyEmail && mapping.isActive);

    // The two adjacent raw strings join into one JSON text; the comma ending the first belongs to
    // it.
    mapping = GoogleSheetsMapping::fromJson(object(
        R"({"id":"17","spreadsheet_name":"Leads","field_mapping_json":{"full_name":"full_name","remarks":null,"n":5},)"
        R"("is_active":"0","notify_email":0,"last_sync_at":"not a date"})"));
    EXPECT_EQ(mapping.id, 17);
    // The null remarks still counts as an entry, with an empty value, and the number 5 becomes the
    // text "5". Asserting the size shows that no entry was dropped.
    ASSERT_EQ(mapping.fieldMapping.size(), 3u);
    EXPECT_EQ(google_sheets_mapping::valueOf(mapping.fieldMapping, QStringLiteral("remarks")), QString());
    EXPECT_EQ(google_sheets_mapping::valueOf(mapping.fieldMapping, QStringLiteral("n")), QStringLiteral("5"));
    EXPECT_FALSE(mapping.isActive);
    EXPECT_FALSE(mapping.notifyEmail);
    EXPECT_FALSE(mapping.lastSyncAt);

    const auto sheet = GoogleSpreadsheet::fromJson(object(R"({"webViewLink":"https://x"})"));
    EXPECT_EQ(sheet.name, QStringLiteral("Untitled spreadsheet"));
    EXPECT_TRUE(sheet.id.isEmpty());
}

TEST(GoogleSheetsRecords, SyncLogRowNumberAndNames) {
    auto log = GoogleSheetsSyncLog::fromJson(object(R"({"external_row_number":null,"status":"queued"})"));
    EXPECT_FALSE(log.externalRowNumber);
    EXPECT_FALSE(log.leadName);
    log = GoogleSheetsSyncLog::fromJson(object(R"({"external_row_number":"12","lead_name":"Sara"})"));
    EXPECT_EQ(log.externalRowNumber, 12);
    log = GoogleSheetsSyncLog::fromJson(object(R"({"external_row_number":"x"})"));
    // An unreadable row number gives 0, while null gives no value. An empty optional does not
    // equal 0, so this line checks that a value is present as well.
    EXPECT_EQ(log.externalRowNumber, 0);
}

TEST(GoogleSheetsRecords, MappingBodyKeepsTheBackEndsKeyOrder) {
    GoogleSheetsMappingBody body;
    body.spreadsheetId = QStringLiteral("  abc  ");
    body.sheetName = QStringLiteral("Leads");
    body.fieldMapping = {{QStringLiteral("full_name"), QStringLiteral("full_name")}, {QStringLiteral("remarks"), QString()}};
    const boost::json::object json = body.toJson();
    std::vector<std::string> keys;
    // boost::json::object iterates in insertion order as long as nothing is erased, so the
    // collected keys show the order in which toJson() added them.
    for (const auto& entry : json) {
        keys.emplace_back(entry.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"spreadsheet_id", "spreadsheet_name", "sheet_name", "header_row", "field_mapping_json",
                                              "sync_direction", "auto_create_leads", "notify_in_app", "notify_email", "is_active"}));
    EXPECT_EQ(json.at("spreadsheet_id"), "abc");
    // An unset name is sent as null; the key is not left out.
    EXPECT_TRUE(json.at("spreadsheet_name").is_null());
    EXPECT_EQ(json.at("header_row"), 1);
    EXPECT_TRUE(json.at("field_mapping_json").is_object());
    // An unmapped field goes out as an empty string, the same value that a null reads back as.
    EXPECT_EQ(json.at("field_mapping_json").at("remarks"), "");
}

TEST(GoogleSheetsService, PathsEncodeIdsAndQueries) {
    // The slash must become %2F, or the id would split into two path segments.
    EXPECT_EQ(GoogleSheetsIntegrationService::tabsEndpoint(QStringLiteral("a b/c")),
              QStringLiteral("integrations/google-sheets/spreadsheets/a%20b%2Fc/tabs"));
    // These marks stay as they are, so the encoder must not escape all punctuation.
    EXPECT_EQ(GoogleSheetsIntegrationService::tabsEndpoint(QStringLiteral("x!~*'()y")),
              QStringLiteral("integrations/google-sheets/spreadsheets/x!~*'()y/tabs"));
    // In the query a space becomes +, unlike the %20 used in the path.
    EXPECT_EQ(GoogleSheetsIntegrationService::headersEndpoint(QStringLiteral("id1"), QStringLiteral("Leads 2024")),
              QStringLiteral("integrations/google-sheets/spreadsheets/id1/headers?sheet_name=Leads+2024&header_row=1"));
    // Left raw, & and = would start new parameters and + would be read as a space.
    EXPECT_EQ(GoogleSheetsIntegrationService::headersEndpoint(QStringLiteral("id1"), QStringLiteral("A&B=C+")),
              QStringLiteral("integrations/google-sheets/spreadsheets/id1/headers?sheet_name=A%26B%3DC%2B&header_row=1"));
    EXPECT_EQ(GoogleSheetsIntegrationService::logsEndpoint(std::nullopt, std::nullopt),
              QStringLiteral("integrations/google-sheets/logs?per_page=50"));
    // The arguments are direction and then status, but the query puts status first. Swapping the
    // two arguments would still compile, since both have the same type.
    EXPECT_EQ(GoogleSheetsIntegrationService::logsEndpoint(QStringLiteral("inbound"), QStringLiteral("failed")),
              QStringLiteral("integrations/google-sheets/logs?per_page=50&status=failed&direction=inbound"));
    // An empty filter is left out just like an absent one, so no bare "status=" is sent.
    EXPECT_EQ(GoogleSheetsIntegrationService::logsEndpoint(QString(), QString()),
              QStringLiteral("integrations/google-sheets/logs?per_page=50"));
}

TEST(GoogleSheetsService, AnswersOfTheWrongShape) {
    FakeSheetsBackend backend;
    const GoogleSheetsIntegrationService service(backend.sender());
    // An empty body, a list or a scalar: "Invalid server response.".
    for (const std::string& body : {std::string(), std::string("[]"), std::string("3")}) {
        // Each pass puts its script in front of the last one, so the newest body answers. An empty
        // string is stored as no body at all.
        backend.on(RequestMethod::Delete, QStringLiteral("integrations/google-sheets/mappings/"), body);
        try {
            finish(service.deleteMapping(4));
            // Reached when nothing was thrown. An exception of another type passes the catch below
            // and fails the test as well.
            ADD_FAILURE() << "no failure for " << body;
        } catch (const GoogleSheetsError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Invalid server response."));
        }
    }
    // "data" missing reads as defaults throughout.
    backend.on(RequestMethod::Get, QStringLiteral("integrations/google-sheets/status"), R"({"status":true})");
    // The top-level "status" must not be mistaken for the connection's status, which is looked for
    // under "data".
    const auto status = finish(service.getStatus());
    EXPECT_FALSE(status.connected);
    EXPECT_EQ(status.status, QStringLiteral("disconnected"));
    backend.on(RequestMethod::Post, QStringLiteral("integrations/google-sheets/sync-now"), R"({"data":{"summary":null}})");
    // A null summary gives an empty map, not a failure.
    EXPECT_TRUE(finish(service.syncNow()).empty());
    // Lists skip what is not an object; headers take every item's text form.
    backend.on(RequestMethod::Get, QStringLiteral("integrations/google-sheets/spreadsheets/s1/headers"),
               R"({"data":{"headers":["Full Name",12,null],"default_mapping":{"full_name":"full_name"}}})");
    const auto headers = finish(service.getHeaders(QStringLiteral("s1"), QStringLiteral("Leads")));
    // The null becomes the text "null" instead of being dropped, so the headers keep their number
    // and positions.
    EXPECT_EQ(headers.headers, (QStringList{QStringLiteral("Full Name"), QStringLiteral("12"), QStringLiteral("null")}));
    backend.on(RequestMethod::Get, QStringLiteral("integrations/google-sheets/mappings"), R"({"data":{"mappings":[1,{"id":3},"x"]}})");
    // The 1 and the "x" are skipped, which leaves the object with id 3.
    ASSERT_EQ(finish(service.getMappings()).size(), 1u);
    // The logs come from "logs"."data"; a "logs" list is no page.
    backend.on(RequestMethod::Get, QStringLiteral("integrations/google-sheets/logs"), R"({"data":{"logs":[{"status":"success"}]}})");
    EXPECT_TRUE(finish(service.getLogs(std::nullopt, std::nullopt)).empty());
    backend.on(RequestMethod::Get, QStringLiteral("integrations/google-sheets/logs"),
               R"({"data":{"logs":{"data":[{"status":"success"},7,{"status":"failed"}]}}})");
    // The 7 is skipped, so two of the three items remain.
    EXPECT_EQ(finish(service.getLogs(std::nullopt, std::nullopt)).size(), 2u);
}

TEST(GoogleSheetsService, SaveWithoutTheMappingIsReadBackOnce) {
    FakeSheetsBackend backend;
    const GoogleSheetsIntegrationService service(backend.sender());
    GoogleSheetsMappingBody body;
    body.spreadsheetId = QStringLiteral("s1");
    body.sheetName = QStringLiteral("Leads");
    // The answer has "data" but no mapping, so the service has to fetch the list to find what was
    // saved. Both calls use the same path; the method tells their scripts apart.
    backend.on(RequestMethod::Post, QStringLiteral("integrations/google-sheets/mappings"), R"({"data":{}})");
    backend.on(RequestMethod::Get, QStringLiteral("integrations/google-sheets/mappings"),
               R"({"data":{"mappings":[{"id":9,"spreadsheet_id":"s1","sheet_name":"Leads"}]}})");
    const GoogleSheetsMapping created = finish(service.createMapping(body));
    EXPECT_EQ(created.id, 9);
    // The read-back must not repeat the create, which could store the mapping twice.
    EXPECT_EQ(backend.count(RequestMethod::Post, QStringLiteral("integrations/google-sheets/mappings")), 1);

    // Not in the list either: a failure, not a success, and no second create.
    backend.on(RequestMethod::Get, QStringLiteral("integrations/google-sheets/mappings"), R"({"data":{"mappings":[]}})");
    // "mapping" is text here, not an object, so it counts as missing. The read-back then meets the
    // empty list scripted just above, which hides the earlier list with id 9.
    backend.on(RequestMethod::Put, QStringLiteral("integrations/google-sheets/mappings/9"), R"({"data":{"mapping":"saved"}})");
    EXPECT_THROW(finish(service.updateMapping(9, body)), GoogleSheetsError);
    EXPECT_EQ(backend.count(RequestMethod::Put, QStringLiteral("integrations/google-sheets/mappings/9")), 1);
    // The body went as a nested object.
    ASSERT_TRUE(backend.requests().front().body);
    // Requests are kept in the order sent and not cleared in this test, so the front one is the
    // create from the first half.
    EXPECT_TRUE(backend.requests().front().body->at("field_mapping_json").is_object());
}

TEST(GoogleSheetsService, SyncNowSendsTheMappingIdWhenGiven) {
    FakeSheetsBackend backend;
    const GoogleSheetsIntegrationService service(backend.sender());
    backend.on(RequestMethod::Post, QStringLiteral("integrations/google-sheets/sync-now"),
               R"({"data":{"summary":{"inbound":12,"duplicates":"3"}}})");
    const auto summary = finish(service.syncNow(5));
    // Summary values are kept as text, so the number 12 is compared as "12".
    EXPECT_EQ(summary.at(QStringLiteral("inbound")), QStringLiteral("12"));
    EXPECT_EQ(backend.requests().back().body->at("mapping_id"), 5);
    (void)finish(service.syncNow());
    // Without an id the body is still sent, as an empty object: no mapping_id key, not even a null
    // one. The newest request is at the back.
    EXPECT_TRUE(backend.requests().back().body->as_object().empty());
}
