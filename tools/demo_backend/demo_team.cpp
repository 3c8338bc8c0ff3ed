// The demo back end's team: the agency's eight employees with their roles, permissions and statuses,
// the team overview, and archiving, restoring, suspending, activating and re-permissioning one of them.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <array>

namespace {

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The boolean status in this body marks success or failure of the call; it is unrelated to the 0
// or 1 status stored on an employee row.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// An empty, malformed or non-object body comes back as an empty object instead of an exception, so
// callers look fields up with if_contains and treat a bad body like one with missing fields.
boost::json::object jsonBody(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

// Gives the UTC time that many seconds before now, so isoAgo(3600) is one hour ago and isoAgo(0)
// is the present. The text is fixed when it is made: seeded times do not move on while the program
// runs.
std::string isoAgo(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}

// Builds the rows from a short table and derives permissions, counts, phone numbers and creation
// dates from each row's position. Reordering the table therefore changes those values for the
// members that move.
boost::json::array seedTeam() {
    struct Member {
        std::int64_t id;
        const char* first;
        const char* last;
        const char* designation;
        const char* role;
        int status;
        bool removed;
        qint64 lastLogin;
    };
    static const std::array<Member, 8> members{{
        {2101, "Omar", "Al Kaabi", "Senior broker", "manager", 1, false, 600},
        {2102, "Sara", "Nasser", "Leasing agent", "member", 1, false, 5400},
        {2103, "Yousef", "Haddad", "Off-plan specialist", "member", 1, false, 86400 * 2},
        {2104, "Mariam", "Saleh", "Client relations", "member", 0, false, 86400 * 9},
        {2105, "Khalid", "Rahman", "Broker", "MANAGER", 1, false, 45},
        {2106, "Aisha", "Farouk", "", "member", 1, false, 3600 * 5},
        {2107, "Hassan", "Ali", "Junior broker", "member", 0, true, 86400 * 40},
        {2108, "Layan", "Odeh", "Secondary market", "member", 1, false, 86400 * 6},
    }};
    boost::json::array team;
    int index = 0;
    for (const Member& member : members) {
        const std::string first = member.first;
        // With index counting from 0, lead_store is granted at 0, 3 and 6 (ids 2101, 2104, 2107)
        // and finance at 0 and 4 (ids 2101, 2105).
        boost::json::object permissions{{"crm", true}, {"lead_store", index % 3 == 0}, {"finance", index % 4 == 0}};
        // For index 2 (id 2103) this gives a contact number ending in 12, 10 leads, 3 deals and a
        // creation date 210 days back. Starting the suffix at 10 keeps it two digits wide for all
        // eight rows.
        team.push_back(boost::json::object{
            {"id", member.id},
            {"first_name", member.first},
            {"last_name", member.last},
            {"username", QString::fromUtf8(member.first).toLower().toStdString()},
            {"display_name", first + " " + member.last},
            {"email", QString::fromUtf8(member.first).toLower().toStdString() + "@alwaha.example"},
            {"designation", member.designation},
            {"contact_number", "971-5012345" + std::to_string(10 + index)},
            {"user_type", "handyman"},
            {"status", member.status},
            {"is_removed", member.removed},
            {"team_role", member.role},
            {"team_permissions", permissions},
            {"assigned_leads_count", 4 + index * 3},
            {"assigned_deals_count", index + 1},
            {"last_login_at", isoAgo(member.lastLogin)},
            {"employee_split_percent", 40.0},
            {"provider_plan_commission_percent", 2.0},
            {"created_at", isoAgo(86400 * (120 + index * 45))},
        });
        ++index;
    }
    return team;
}

// Returns a pointer into the array itself, so writes through it change the stored row; it must not
// be kept once rows are added or erased. Removed employees are found too, which restoring relies
// on. No match gives nullptr.
boost::json::object* employeeById(boost::json::array& team, std::int64_t id) {
    for (boost::json::value& row : team) {
        if (row.is_object() && row.get_object().at("id") == boost::json::value(id)) {
            return &row.get_object();
        }
    }
    return nullptr;
}

// Expects team_activity to be an array already, which installTeam sees to when it seeds the team;
// as_array throws otherwise. The name is copied into the entry, so the entry still reads properly
// if the row changes later.
void addActivity(boost::json::object& data, const char* action, std::int64_t employeeId, const boost::json::object& employee) {
    boost::json::array& activity = data["team_activity"].as_array();
    const std::string name = std::string(employee.at("first_name").as_string()) + " " +
                             std::string(employee.at("last_name").as_string());
    // Inserting at the front keeps the newest entry first, the order the overview hands out.
    activity.insert(activity.begin(),
                    boost::json::object{{"action", action},
                                        {"employee_user_id", employeeId},
                                        {"created_at", isoAgo(0)},
                                        {"metadata", boost::json::object{{"display_name", name}}}});
}

}  // namespace

// Seeds the records if needed, then registers the handlers. They capture this and work on
// m_seed.records directly, so the back end must outlive any request the server passes to them, and
// a change made by one is seen by the next overview.
void DemoBackend::installTeam(StubServer& server) {
    boost::json::object& data = m_seed.records;
    // Looking up a missing key inserts null, so this test covers both an absent and a wrongly
    // typed entry. An existing array is kept with its edits, and the activity list is seeded only
    // along with the team.
    if (!data["team_employees"].is_array()) {
        data["team_employees"] = seedTeam();
        // Listed newest first to match addActivity. Id 2199 has no row in the seeded team, so its
        // entry carries its own display name.
        data["team_activity"] = boost::json::array{
            boost::json::object{{"action", "employee_access_updated"}, {"employee_user_id", 2102}, {"created_at", isoAgo(3600)}},
            boost::json::object{{"action", "employee_suspended"}, {"employee_user_id", 2104}, {"created_at", isoAgo(86400)}},
            boost::json::object{{"action", "employee_removed"},
                                {"employee_user_id", 2199},
                                {"created_at", isoAgo(86400 * 3)},
                                {"metadata", boost::json::object{{"display_name", "Former teammate"}}}},
        };
    }

    server.on("GET", QStringLiteral("/api/team/overview"), [this](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::json::object& records = m_seed.records;
        const boost::json::array& team = records["team_employees"].as_array();
        std::int64_t active = 0;
        std::int64_t managers = 0;
        std::int64_t members = 0;
        for (const boost::json::value& row : team) {
            const boost::json::object& employee = row.as_object();
            // Removed employees are left out of the three totals but stay in the employees list of
            // the reply. The untouched seed gives 6 active, 2 managers and 5 members, since 2107
            // is skipped and 2104 counts as a member but not as active.
            if (employee.at("is_removed").as_bool()) {
                continue;
            }
            active += employee.at("status") == boost::json::value(1) ? 1 : 0;
            // Lower-casing makes the seeded "MANAGER" of 2105 count as a manager; any other role
            // text counts as a member.
            const bool manager = QString::fromUtf8(employee.at("team_role").as_string().c_str()).toLower() == "manager";
            (manager ? managers : members) += 1;
        }
        const bool owner = user->user.at("user_type") == boost::json::value("provider");
        boost::json::object catalog;
        // The declared size must equal the number of pairs. A larger size would leave null
        // pointers at the end, which the std::string built from key below cannot take.
        const std::array<std::pair<const char*, const char*>, 13> labels{{
            {"home", "Dashboard"}, {"exclusive", "Exclusive"}, {"deals", "Deals"}, {"crm", "CRM"}, {"ai", "ZELTO AI"},
            {"maps", "ZELTO Maps"}, {"intelligence_map", "Intelligence Map"}, {"tools", "Real estate tools"},
            {"calls", "Calls"}, {"support", "Support"}, {"lead_store", "Lead Store"}, {"finance", "Team finance"},
            {"team_management", "Manage employees"},
        }};
        for (const auto& [key, label] : labels) {
            // Building a std::string compares the text rather than two pointers. Only home comes
            // out locked.
            catalog[key] = boost::json::object{{"label", label}, {"description", ""}, {"locked", std::string(key) == "home"}};
        }
        // Boost.JSON turns a braced list of key and value pairs into an object, which is how
        // summary gets its shape.
        return finish(reply(200, boost::json::object{
                                     {"status", true},
                                     {"data", boost::json::object{
                                                  {"summary", {{"active", active}, {"managers", managers}, {"members", members}}},
                                                  {"employees", team},
                                                  {"permission_catalog", catalog},
                                                  {"recent_activity", records["team_activity"]},
                                                  {"can_manage_permissions", owner},
                                              }}}));
    });

    // Shared by the four routes below, with what choosing the change; anything other than remove,
    // restore or status is handled as an access update. The sign-in check and employee lookup come
    // first, so a 401 or 404 leaves the records untouched.
    const auto action = [this](const RecordedRequest& request, const std::string& what) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        // The pattern is not anchored at the end, so it reads the id with or without a trailing
        // action: /api/team/employees/2104/status yields 2104. Being static, it is built once.
        static const QRegularExpression idPattern(QStringLiteral("/api/team/employees/(\\d+)"));
        const QRegularExpressionMatch match = idPattern.match(request.path);
        boost::json::object& records = m_seed.records;
        // A number too large for toLongLong becomes 0, which matches no seeded id and so ends in
        // the 404 below.
        boost::json::object* employee =
            match.hasMatch() ? employeeById(records["team_employees"].as_array(), match.captured(1).toLongLong()) : nullptr;
        if (employee == nullptr) {
            return finish(refused(404, "Employee not found."));
        }
        const std::int64_t id = employee->at("id").as_int64();
        // Removal only sets a flag and keeps the row, role and permissions, so restoring brings
        // the employee back as they were. The seeded 2107 returns with status 0, still suspended.
        if (what == "remove") {
            (*employee)["is_removed"] = true;
            addActivity(records, "employee_removed", id, *employee);
        } else if (what == "restore") {
            (*employee)["is_removed"] = false;
            addActivity(records, "employee_restored", id, *employee);
        } else if (what == "status") {
            const boost::json::object body = jsonBody(request);
            const boost::json::value* status = body.if_contains("status");
            // Only a JSON integer passes: true, "1" and 1.0 are refused before anything is
            // changed.
            if (status == nullptr || !status->is_int64()) {
                return finish(refused(422, "The status field must be 0 or 1."));
            }
            (*employee)["status"] = status->as_int64() == 1 ? 1 : 0;
            addActivity(records, status->as_int64() == 1 ? "employee_activated" : "employee_suspended", id, *employee);
        } else {
            const boost::json::object body = jsonBody(request);
            // Role and permissions are handled independently; a field that is absent or of the
            // wrong type leaves the stored value alone.
            if (const boost::json::value* role = body.if_contains("team_role"); role != nullptr && role->is_string()) {
                (*employee)["team_role"] = *role;
            }
            // The permissions object is replaced whole, not merged. Sending just {"crm": false}
            // drops the stored lead_store and finance keys, so a caller must send the full set.
            if (const boost::json::value* permissions = body.if_contains("team_permissions");
                permissions != nullptr && permissions->is_object()) {
                (*employee)["team_permissions"] = *permissions;
            }
            addActivity(records, "employee_access_updated", id, *employee);
        }
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Team updated."}}));
    };
    // Each route captures action by copy, because the local variable is gone once installTeam
    // returns while the handlers stay registered.
    server.onRegex("DELETE", QStringLiteral("/api/team/employees/\\d+"),
                   [action](const RecordedRequest& request) { return action(request, "remove"); });
    server.onRegex("PUT", QStringLiteral("/api/team/employees/\\d+/restore"),
                   [action](const RecordedRequest& request) { return action(request, "restore"); });
    server.onRegex("PUT", QStringLiteral("/api/team/employees/\\d+/status"),
                   [action](const RecordedRequest& request) { return action(request, "status"); });
    server.onRegex("PUT", QStringLiteral("/api/team/employees/\\d+/access"),
                   [action](const RecordedRequest& request) { return action(request, "access"); });
}
