// Answers of a connected and a disconnected account for the spreadsheet pages' tests.
#pragma once

#include "services/crm_integrations/google_sheets_fake_backend.h"

namespace google_sheets_tests {

// Root shared by the scripted answers and the paths the tests compare against. As an inline
// variable it is one object, even when several sources include this header.
inline const QString kBase = QStringLiteral("integrations/google-sheets");

// The two mappings differ in what they carry: 501 has a name, a field mapping and a direction,
// while 502 leaves out all three and is inactive, so tests can see what fills the gaps.
inline void scriptConnected(FakeSheetsBackend& backend) {
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/status"),
               R"({"status":true,"data":{"connected":true,"integration":{"status":"connected","last_sync_at":"2025-03-07T17:05:00Z"}}})");
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/mappings"),
               R"({"data":{"mappings":[{"id":501,"spreadsheet_id":"s1","spreadsheet_name":"Al Waha Leads","sheet_name":"Leads",)"
               R"("field_mapping_json":{"full_name":"full_name","mobile":"phone"},"sync_direction":"inbound","is_active":true},)"
               R"({"id":502,"spreadsheet_id":"s2","sheet_name":"Walk-ins","is_active":false}]}})");
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets"),
               R"({"data":{"spreadsheets":[{"id":"s1","name":"Al Waha Leads"},{"id":"s2","name":"Marina"}]}})");
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets/s1/tabs"),
               R"({"data":{"spreadsheet_name":"Al Waha Leads","tabs":[{"name":"Leads"},{"name":"Walk-ins"}]}})");
    // Four headers but one suggestion, so tests can tell a suggested field from one found through
    // the header's own name.
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets/s1/headers"),
               R"({"data":{"headers":["Full Name","Mobile","E-Mail","Remarks"],"default_mapping":{"mobile":"phone"}}})");
}

// The status alone is scripted, because a refresh of this account ends after that one read.
inline void scriptDisconnected(FakeSheetsBackend& backend) {
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/status"), R"({"status":true,"data":{"connected":false,"integration":null}})");
}

}  // namespace google_sheets_tests
