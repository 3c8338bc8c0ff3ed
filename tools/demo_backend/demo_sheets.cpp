// The demo back end's spreadsheet synchronisation: the agent (layla) has a connected Google account with
// two spreadsheets, mappings and a sync log; the employee (omar) starts disconnected. Asking for the
// connect address stands in for completing the authorisation, so "Refresh status" then shows connected.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QRegularExpression>

#include <boost/json.hpp>

namespace {

// Imitates a Google Sheets integration with one state object per account, kept under
// "google_sheets" in the seed's records. stateOf() finds the signed-in account's state, seeding it
// on the first request, and the handlers read or change it in place and answer through finish().
// Connecting and disconnecting only switch "connected" and "status"; spreadsheets, mappings and
// logs live on beside them. Several routes answer 409 until the account is connected. No sheet is
// ever read: headers come from a fixed table and sync figures from the number of active mappings.
constexpr char kBase[] = "/api/integrations/google-sheets";

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Success answers that carry data share this wrapper, with the payload under "data"; deleting and
// disconnecting send a message instead and use reply() directly.
ScriptedResponse ok(boost::json::object data) {
    return reply(200, boost::json::object{{"status", true}, {"data", std::move(data)}});
}

ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Whole seconds in UTC, ending in "Z"; isoAgo(0) is the present moment. Seeded ages are turned
// into fixed times when the state is made, so they grow older as the program runs.
std::string isoAgo(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}

// Also builds the patterns for onRegex(): the base has no character that is special in a regular
// expression at its place, so it matches literally.
QString path(const char* tail) {
    return QString::fromLatin1(kBase) + QString::fromLatin1(tail);
}

// Keyed by tab name alone, so the "Leads" tab of both seeded spreadsheets has the same six
// headers. "Sheet1" is the tab of spreadsheets made by the template route. A new tab name in the
// seed needs an entry here, or its headers answer 404.
boost::json::object tabHeaders() {
    return boost::json::object{
        {"Leads", boost::json::array{"Full Name", "Mobile", "Email", "Source", "Budget", "Remarks"}},
        {"Walk-ins", boost::json::array{"Name", "Phone", "Project", "Notes"}},
        {"Sheet1", boost::json::array{"Lead Name", "Phone Number", "Email", "Interested Project", "Emirate", "City",
                                      "Status", "Notes", "ZELTO Lead ID", "Sync Status", "Sync Message"}},
    };
}

// Both kinds of account get the two spreadsheets, but only a connected one gets mappings, logs and
// a last sync time. An account that connects later therefore starts with spreadsheets to choose
// from and nothing mapped.
boost::json::object seedAccount(bool connected) {
    boost::json::object state;
    state["connected"] = connected;
    state["status"] = connected ? "connected" : "disconnected";
    state["last_sync_at"] = connected ? boost::json::value(isoAgo(3600 * 3)) : boost::json::value(nullptr);
    state["spreadsheets"] = boost::json::array{
        boost::json::object{{"id", "1aLwHaDemoLeads2025"},
                            {"name", "Al Waha Leads 2025"},
                            {"tabs", boost::json::array{"Leads", "Walk-ins"}}},
        boost::json::object{{"id", "1bMarinaCampaignQ3"},
                            {"name", "Marina campaign Q3"},
                            {"tabs", boost::json::array{"Leads"}}},
    };
    boost::json::array mappings;
    if (connected) {
        mappings.push_back(boost::json::object{
            {"id", 501},
            {"spreadsheet_id", "1aLwHaDemoLeads2025"},
            {"spreadsheet_name", "Al Waha Leads 2025"},
            {"sheet_name", "Leads"},
            {"header_row", 1},
            {"field_mapping_json", boost::json::object{{"full_name", "full_name"},
                                                       {"mobile", "phone"},
                                                       {"email", "email"},
                                                       {"source", "source"},
                                                       {"budget", "budget"},
                                                       {"remarks", "notes"}}},
            {"sync_direction", "both"},
            {"auto_create_leads", true},
            {"notify_in_app", true},
            {"notify_email", false},
            {"is_active", true},
            {"last_sync_at", isoAgo(3600 * 3)}});
        // This mapping differs in shape from the first: its name is null, its flags come as a
        // number, text and booleans, and "header_row" and "last_sync_at" are absent. Code that
        // reads mappings cannot count on those keys or on one flag type.
        mappings.push_back(boost::json::object{
            {"id", 502},
            {"spreadsheet_id", "1bMarinaCampaignQ3"},
            {"spreadsheet_name", nullptr},
            {"sheet_name", "Leads"},
            {"field_mapping_json", boost::json::object{{"full_name", "full_name"}, {"mobile", "phone"}}},
            {"sync_direction", "inbound"},
            {"auto_create_leads", 1},
            {"notify_in_app", "1"},
            {"notify_email", 0},
            {"is_active", false}});
    }
    state["mappings"] = std::move(mappings);
    // Must stay above the highest seeded id, 502. It is set for disconnected accounts too, so the
    // first mapping anyone adds is 503.
    state["next_mapping_id"] = 503;
    boost::json::array logs;
    if (connected) {
        struct Row {
            const char* direction;
            const char* status;
            int row;
            const char* lead;
            const char* message;
            qint64 age;
        };
        // Oldest first, which is also the order of the ids, 9001 to 9006. The ages are in seconds
        // before seeding.
        static const Row rows[] = {
            {"inbound", "success", 12, "Fatima Al Mansoori", "Lead created from the sheet row.", 3600 * 3},
            {"inbound", "duplicate", 13, "Omar Haddad", "A lead with this phone already exists.", 3600 * 3},
            {"outbound", "success", 14, "Priya Nair", "Lead written to the sheet.", 3600 * 3},
            {"inbound", "failed", 15, "", "The row has neither a phone nor an e-mail.", 3600 * 3},
            {"outbound", "retrying", 16, "Daniel Evans", "Google Sheets asked to slow down; retrying.", 3600 * 2},
            {"inbound", "skipped", 17, "Mariam Saeed", "The row was unchanged.", 3600},
        };
        int id = 9001;
        for (const Row& row : rows) {
            boost::json::object log{{"id", id++},
                                    {"direction", row.direction},
                                    {"status", row.status},
                                    {"external_row_number", row.row},
                                    {"message", row.message},
                                    {"created_at", isoAgo(row.age)}};
            // An empty lead text in the table becomes null in the answer, as for row 15, which
            // failed without creating a lead.
            log["lead_name"] = *row.lead == 0 ? boost::json::value(nullptr) : boost::json::value(row.lead);
            logs.push_back(std::move(log));
        }
    }
    // Set even when empty, because the logs route calls as_array() on it.
    state["logs"] = std::move(logs);
    return state;
}

// Turns a column header into the key used in field mappings: lower-case letters and digits, with
// one underscore for each run of anything else. "Phone Number" becomes "phone_number" and
// "Walk-ins" would become "walk_ins". A header with no Latin letter or digit gives an empty key,
// since the bytes of other scripts count as separators.
std::string keyOf(std::string_view header) {
    std::string out;
    bool pending = false;
    for (char c : header) {
        // The cast to unsigned char is needed: tolower() is undefined for negative values, which
        // UTF-8 bytes have where char is signed.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
            // The underscore is written only when another letter or digit follows, and never
            // first, so separators at either end leave no trace: " Full  Name " gives "full_name".
            if (pending && !out.empty()) {
                out += '_';
            }
            pending = false;
            out += lower;
        } else {
            pending = true;
        }
    }
    return out;
}

}  // namespace

// The helper lambdas defined first are copied into each handler by [=, this], so they outlive this
// call. `this` is captured as a pointer, so the DemoBackend must live as long as the server uses
// the handlers.
void DemoBackend::installSheets(StubServer& server) {
    // Per account e-mail: the integration's state.
    const auto stateOf = [this](const RecordedRequest& request) -> boost::json::object* {
        const demo_seed::Account* account = signedIn(request);
        if (account == nullptr) {
            return nullptr;
        }
        // operator[] adds a null value for a new key, and the is_object() tests replace it once.
        // Later requests find the object there and keep the changes made to it.
        boost::json::value& all = m_seed.records["google_sheets"];
        if (!all.is_object()) {
            all = boost::json::object();
        }
        const boost::json::value* email = account->user.if_contains("email");
        // Accounts without an e-mail in text form share the state under "?".
        const std::string key = email != nullptr && email->is_string() ? std::string(email->get_string()) : "?";
        boost::json::value& mine = all.as_object()[key];
        if (!mine.is_object()) {
            // rfind() with position 0 is a prefix test: only an e-mail that begins with "layla"
            // starts out connected.
            mine = seedAccount(key.rfind("layla", 0) == 0);
        }
        return &mine.as_object();
    };
    // Returns the stored spreadsheet itself, or null when this account has none with that id.
    // Another account's templates are not found, as each state has its own list.
    const auto findSheet = [](boost::json::object& state, const QString& id) -> boost::json::object* {
        for (boost::json::value& sheet : state["spreadsheets"].as_array()) {
            if (QString::fromUtf8(sheet.at("id").as_string().c_str()) == id) {
                return &sheet.as_object();
            }
        }
        return nullptr;
    };
    const auto connectedOnly = [](boost::json::object& state) { return state["connected"].as_bool(); };
    const auto unauthorised = [this] { return finish(refused(401, "Unauthenticated.")); };
    const auto notConnected = [this] { return finish(refused(409, "Google Sheets is not connected.")); };

    // Only fixed paths are entered, under their full text; the routes with an id in the path are
    // matched by pattern further down.
    for (const char* tail : {"/status", "/connect-url", "/spreadsheets", "/mappings", "/logs"}) {
        m_methodsByPath[path(tail).toStdString()] = "GET";
    }
    for (const char* tail : {"/template", "/sync-now", "/disconnect"}) {
        m_methodsByPath[path(tail).toStdString()] = "POST";
    }

    // Answers 200 for any signed-in account, connected or not, as this is how the app learns the
    // connection state.
    server.on("GET", path("/status"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        const bool connected = (*state)["connected"].as_bool();
        boost::json::object integration{{"status", (*state)["status"]},
                                        {"last_error", nullptr},
                                        {"last_sync_at", (*state)["last_sync_at"]}};
        // "integration" is null only while disconnected. The mapping count does not depend on the
        // connection: mappings kept from before a disconnect are still counted.
        return finish(ok(boost::json::object{
            {"connected", connected},
            {"reconnect_required", false},
            {"mappings_count", (*state)["mappings"].as_array().size()},
            {"integration", connected || (*state)["status"] != "disconnected" ? boost::json::value(integration)
                                                                             : boost::json::value(nullptr)}}));
    });

    // A GET that changes state: asking for the address is enough to connect the account.
    // "connected" and "status" must change together, because the 409 checks read the first and
    // /status reports both.
    server.on("GET", path("/connect-url"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        // The authorisation would complete in the browser; the demo counts it as done.
        (*state)["connected"] = true;
        (*state)["status"] = "connected";
        return finish(ok(boost::json::object{
            {"connect_url",
             "https://accounts.google.com/o/oauth2/v2/auth?client_id=zelto-demo&scope=spreadsheets&state=demo"}}));
    });

    server.on("GET", path("/spreadsheets"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        if (!connectedOnly(*state)) {
            return notConnected();
        }
        // The link and the modified time are made for each answer, the time always one day back.
        // Tabs are left out; the tabs route gives them.
        boost::json::array sheets;
        for (const boost::json::value& sheet : (*state)["spreadsheets"].as_array()) {
            sheets.push_back(boost::json::object{
                {"id", sheet.at("id")},
                {"name", sheet.at("name")},
                {"webViewLink", "https://docs.google.com/spreadsheets/d/" + std::string(sheet.at("id").as_string())},
                {"modifiedTime", isoAgo(86400)}});
        }
        return finish(ok(boost::json::object{{"spreadsheets", std::move(sheets)}}));
    });

    server.onRegex("GET", path("/spreadsheets/(.+)/tabs"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        static const QRegularExpression pattern(QStringLiteral("/spreadsheets/(.+)/tabs$"));
        // The pattern is matched again here to get the id out of the path. If nothing is captured
        // the id is empty, findSheet() finds no spreadsheet and the answer is 404.
        boost::json::object* sheet = findSheet(*state, pattern.match(request.path).captured(1));
        if (sheet == nullptr) {
            return finish(refused(404, "Spreadsheet not found or not shared with this Google account."));
        }
        boost::json::array tabs;
        std::int64_t index = 0;
        for (const boost::json::value& tab : sheet->at("tabs").as_array()) {
            // The tab's position serves as its "sheet_id", so "Leads" is 0 and "Walk-ins" is 1;
            // the row count is the same for all tabs.
            tabs.push_back(boost::json::object{{"name", tab}, {"sheet_id", index++}, {"row_count", 120}});
        }
        return finish(ok(boost::json::object{{"spreadsheet_name", sheet->at("name")}, {"tabs", std::move(tabs)}}));
    });

    server.onRegex("GET", path("/spreadsheets/(.+)/headers"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        QString tab;
        for (const auto& [key, value] : request.queryItems) {
            if (key == u"sheet_name") {
                // A query string may write a space as "+", so it is turned back before the lookup.
                // Without a sheet_name the tab stays empty, which no entry matches, and the answer
                // is 404.
                tab = QString(value).replace(QLatin1Char('+'), QLatin1Char(' '));
            }
        }
        // Held in a local variable because `headers` points into it until the answer is built.
        const boost::json::object all = tabHeaders();
        const boost::json::value* headers = all.if_contains(tab.toStdString());
        if (headers == nullptr) {
            return finish(refused(404, "Sheet tab not found."));
        }
        // Normalised header on the left, lead field on the right. Only headers listed here get a
        // suggestion.
        static const std::map<std::string, std::string> known{
            {"full_name", "full_name"}, {"name", "full_name"},   {"lead_name", "full_name"},
            {"mobile", "phone"},        {"phone_number", "phone"}, {"project", "interested_project"},
            {"remarks", "notes"},       {"status", "lead_status"}};
        boost::json::object defaults;
        for (const boost::json::value& header : headers->as_array()) {
            // For the "Leads" tab this suggests full_name to full_name, mobile to phone and
            // remarks to notes; "Email", "Source" and "Budget" have no entry and are left for the
            // user to map. The keys have the same normalised form as those in
            // "field_mapping_json".
            const std::string key = keyOf(header.as_string());
            if (auto it = known.find(key); it != known.end()) {
                defaults[key] = it->second;
            }
        }
        return finish(ok(boost::json::object{{"headers", *headers}, {"default_mapping", std::move(defaults)}}));
    });

    server.on("POST", path("/template"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        if (!connectedOnly(*state)) {
            return notConnected();
        }
        boost::system::error_code error;
        // This overload reports bad JSON through `error` instead of throwing. A malformed body, or
        // one without a text "name", is no failure: the default name is used.
        const boost::json::value body = boost::json::parse(request.body.toStdString(), error);
        std::string name = "ZELTO CRM Leads";
        if (!error && body.is_object() && body.as_object().contains("name") && body.at("name").is_string()) {
            name = std::string(body.at("name").as_string());
        }
        // The id is made from the clock in milliseconds. The spreadsheet goes to the front of the
        // list, so it is offered first, and its one tab, "Sheet1", has headers in tabHeaders().
        const std::string id = "1tpl" + std::to_string(QDateTime::currentMSecsSinceEpoch());
        (*state)["spreadsheets"].as_array().insert((*state)["spreadsheets"].as_array().begin(),
                                                    boost::json::object{{"id", id},
                                                                        {"name", name},
                                                                        {"tabs", boost::json::array{"Sheet1"}}});
        return finish(ok(boost::json::object{
            {"id", id}, {"name", name}, {"url", "https://docs.google.com/spreadsheets/d/" + id}}));
    });

    server.on("GET", path("/mappings"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        return finish(ok(boost::json::object{{"mappings", (*state)["mappings"]}}));
    });

    // Accepts a body with non-empty texts for the spreadsheet and the tab and an object for the
    // field mapping, which may be empty. Whether that spreadsheet or tab exists is not checked.
    // All other keys are handed on as sent, since the whole body becomes the mapping.
    const auto readMapping = [](const RecordedRequest& request) -> std::optional<boost::json::object> {
        boost::system::error_code error;
        const boost::json::value body = boost::json::parse(request.body.toStdString(), error);
        if (error || !body.is_object()) {
            return std::nullopt;
        }
        const boost::json::object& in = body.as_object();
        for (const char* key : {"spreadsheet_id", "sheet_name"}) {
            if (!in.contains(key) || !in.at(key).is_string() || in.at(key).as_string().empty()) {
                return std::nullopt;
            }
        }
        if (!in.contains("field_mapping_json") || !in.at("field_mapping_json").is_object()) {
            return std::nullopt;
        }
        // Copied into the result, so nothing refers to `body` after it is gone.
        return in;
    };

    // Checks run in the order sign-in, connection, body. The id is taken only after all three
    // pass, so a refused mapping uses up no number.
    server.on("POST", path("/mappings"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        if (!connectedOnly(*state)) {
            return notConnected();
        }
        std::optional<boost::json::object> mapping = readMapping(request);
        if (!mapping) {
            return finish(refused(422, "The mapping needs a spreadsheet, a tab and a field mapping."));
        }
        // Numbers only go up, so a deleted mapping's id is not given out again. The id is written
        // over any "id" in the body, and the sync fields start as for a mapping that has never
        // run.
        const std::int64_t id = (*state)["next_mapping_id"].as_int64();
        (*state)["next_mapping_id"] = id + 1;
        (*mapping)["id"] = id;
        (*mapping)["last_sync_at"] = nullptr;
        (*mapping)["last_checked_row"] = 1;
        (*state)["mappings"].as_array().push_back(*mapping);
        return finish(ok(boost::json::object{{"mapping", *mapping}}));
    });

    // Replaces the whole mapping: a key missing from the body is lost, apart from the id, which
    // comes from the path, and the last sync time, which is carried over. The body is checked
    // first, so a bad body for an unknown id gives 422, not 404.
    server.onRegex("PUT", path("/mappings/[0-9]+"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        // The route admits only digits here. A number too large for 64 bits gives 0, which no
        // seeded or newly numbered mapping has, so it ends in 404.
        const std::int64_t id = request.path.section(QLatin1Char('/'), -1).toLongLong();
        std::optional<boost::json::object> mapping = readMapping(request);
        if (!mapping) {
            return finish(refused(422, "The mapping needs a spreadsheet, a tab and a field mapping."));
        }
        for (boost::json::value& existing : (*state)["mappings"].as_array()) {
            // The last sync time is read with operator[], not at(), because a seeded mapping may
            // lack it; the missing key then reads as null.
            if (existing.at("id").as_int64() == id) {
                (*mapping)["id"] = id;
                (*mapping)["last_sync_at"] = existing.as_object()["last_sync_at"];
                existing = *mapping;
                return finish(ok(boost::json::object{{"mapping", *mapping}}));
            }
        }
        return finish(refused(404, "Mapping not found."));
    });

    server.onRegex("DELETE", path("/mappings/[0-9]+"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        const std::int64_t id = request.path.section(QLatin1Char('/'), -1).toLongLong();
        boost::json::array& mappings = (*state)["mappings"].as_array();
        for (auto it = mappings.begin(); it != mappings.end(); ++it) {
            if (it->at("id").as_int64() == id) {
                // erase() invalidates the iterator, so the handler must return straight after it
                // and not go on with the loop.
                mappings.erase(it);
                return finish(reply(200, boost::json::object{{"status", true}, {"message", "Mapping deleted."}}));
            }
        }
        return finish(refused(404, "Mapping not found."));
    });

    server.on("POST", path("/sync-now"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        if (!connectedOnly(*state)) {
            return notConnected();
        }
        // One stamp is taken for the account and all its mappings, so their times agree. Inactive
        // mappings are stamped as well, but do not count in the summary.
        const std::string now = isoAgo(0);
        (*state)["last_sync_at"] = now;
        std::int64_t active = 0;
        for (boost::json::value& mapping : (*state)["mappings"].as_array()) {
            mapping.as_object()["last_sync_at"] = now;
            // Only the boolean false marks a mapping as inactive; 1 and "1" count as active. With
            // the seeded pair, 501 is active and 502 is not, so the summary is 12 inbound, 3
            // outbound and 1 duplicate. No log rows are added.
            active += mapping.at("is_active") == boost::json::value(false) ? 0 : 1;
        }
        return finish(ok(boost::json::object{
            {"summary", boost::json::object{{"inbound", 12 * active}, {"outbound", 3 * active},
                                            {"duplicates", active}, {"failed", 0}}}}));
    });

    // Keeps the spreadsheets, mappings, logs and last sync time, so connecting again brings the
    // same mappings back.
    server.on("POST", path("/disconnect"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        (*state)["connected"] = false;
        (*state)["status"] = "disconnected";
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Disconnected."}}));
    });

    server.on("GET", path("/logs"), [=, this](const RecordedRequest& request) {
        boost::json::object* state = stateOf(request);
        if (state == nullptr) {
            return unauthorised();
        }
        QString status;
        QString direction;
        for (const auto& [key, value] : request.queryItems) {
            if (key == u"status") {
                status = value;
            } else if (key == u"direction") {
                direction = value;
            }
        }
        boost::json::array rows;
        for (const boost::json::value& log : (*state)["logs"].as_array()) {
            // Filters compare the whole text, case included, and an empty one lets everything
            // through; both must hold. Of the seeded rows, status "success" leaves sheet rows 12
            // and 14, and direction "inbound" on top of it leaves row 12.
            const bool statusOk = status.isEmpty() || log.at("status") == boost::json::value(status.toStdString());
            const bool directionOk =
                direction.isEmpty() || log.at("direction") == boost::json::value(direction.toStdString());
            if (statusOk && directionOk) {
                rows.push_back(log);
            }
        }
        // Read before `rows` is moved into the answer, as the moved-from array no longer holds
        // them. It counts the filtered rows, all of which are sent as page 1.
        const auto total = rows.size();
        return finish(ok(boost::json::object{
            {"logs", boost::json::object{{"data", std::move(rows)}, {"current_page", 1}, {"per_page", 50},
                                         {"total", total}}}}));
    });
}
