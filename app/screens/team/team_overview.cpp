// The team overview reader and the team requests.
#include "screens/team/team_overview.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_api_requests.h"
#include "networks/rest_transport.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <cmath>

namespace team_records {

// Turns the server's team answers into records and sends the team requests. getTeamOverview()
// fetches the answer, has it checked and passes it to TeamOverview::fromJson(), which hands each
// section to its own reader. The readers are tolerant: wrongly typed single values fall back to
// defaults, while a list section of the wrong type fails the whole answer. The changing requests
// share send(), which builds the options, waits for the response and checks it without returning
// content.
std::optional<std::int64_t> lenientInt(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    if (value->is_double()) {
        const double real = value->get_double();
        // NaN and the infinities have no integer value, so they count as no number.
        if (!std::isfinite(real)) {
            return std::nullopt;
        }
        return json_read::JsonNumber(real).toInt64();
    }
    bool ok = false;
    // Strings and the remaining types are read through their text. A text of " 12 " gives 12;
    // "12.5", an empty text or one beyond 64 bits gives nothing, because toLongLong() accepts only
    // a whole number that fits.
    const qint64 parsed = json_read::textForm(*value).trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
}

// Only true and the number 1, in any of its three numeric forms, count as set. The string "1", the
// number 2, null and an absent key are all false, so an unclear answer never sets a flag.
bool strictFlag(const boost::json::value* value) {
    if (value == nullptr) {
        return false;
    }
    if (value->is_bool()) {
        return value->get_bool();
    }
    if (value->is_int64()) {
        return value->get_int64() == 1;
    }
    if (value->is_uint64()) {
        return value->get_uint64() == 1;
    }
    return value->is_double() && value->get_double() == 1.0;
}

// The role and the full permission map travel together, so one request sets both.
boost::json::object accessBody(const TeamPermissions& permissions, const QString& role) {
    boost::json::object body;
    body["team_role"] = role.toStdString();
    body["team_permissions"] = permissions.toJson();
    return body;
}

}  // namespace team_records

namespace {

const boost::json::object& emptyObject() {
    // Static, so that the reference objectOr() returns stays valid after the call.
    static const boost::json::object empty;
    return empty;
}

// Lets a reader treat a value that is no object as one without keys, so each field takes its
// default. The result refers into the given value and must not outlive it.
const boost::json::object& objectOr(const boost::json::value& value) {
    return value.is_object() ? value.get_object() : emptyObject();
}

// A list, null or absent; anything else fails the whole answer.
const boost::json::array* listOrNull(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || value->is_null()) {
        // Null and an absent key give the same null pointer, which callers take as nothing to
        // read; an empty array gives a real pointer and a loop without steps.
        return nullptr;
    }
    if (!value->is_array()) {
        // The exception leaves TeamOverview::fromJson() and so getTeamOverview(); the caller gets
        // an error rather than an overview that silently lacks its employees.
        throw json_read::JsonReadError(std::string(key), "list", value->is_object() ? "map" : "value");
    }
    return &value->get_array();
}

}  // namespace

TeamSummary TeamSummary::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOr(value);
    TeamSummary summary;
    // An absent or unreadable count becomes 0, so the summary cannot tell "none" from "not given".
    summary.active = team_records::lenientInt(object.if_contains("active")).value_or(0);
    summary.managers = team_records::lenientInt(object.if_contains("managers")).value_or(0);
    summary.members = team_records::lenientInt(object.if_contains("members")).value_or(0);
    return summary;
}

TeamActivity TeamActivity::fromJson(const boost::json::value& value) {
    const boost::json::object& object = objectOr(value);
    TeamActivity activity;
    if (const boost::json::value* action = object.if_contains("action"); action != nullptr && !action->is_null()) {
        activity.action = json_read::textForm(*action);
    }
    // Kept optional, unlike the summary's counts, so that an entry without an employee differs
    // from one with the id 0.
    activity.employeeUserId = team_records::lenientInt(object.if_contains("employee_user_id"));
    if (const boost::json::value* created = object.if_contains("created_at");
        created != nullptr && !created->is_null()) {
        activity.createdAt = dart::DartDateTime::tryParse(json_read::textForm(*created).trimmed());
    }
    if (const boost::json::value* metadata = object.if_contains("metadata");
        metadata != nullptr && metadata->is_object()) {
        activity.metadata = metadata->get_object();
    }
    return activity;
}

TeamPermissionDefinition TeamPermissionDefinition::fromJson(const QString& key, const boost::json::value& value) {
    const boost::json::object& object = objectOr(value);
    TeamPermissionDefinition definition;
    definition.key = key;
    const boost::json::value* label = object.if_contains("label");
    // The key stands in for a missing or null label, so the entry still has a text to show; an
    // empty string from the server is kept as it is.
    definition.label = label != nullptr && !label->is_null() ? json_read::textForm(*label) : key;
    const boost::json::value* description = object.if_contains("description");
    definition.description =
        description != nullptr && !description->is_null() ? json_read::textForm(*description) : QString();
    definition.locked = team_records::strictFlag(object.if_contains("locked"));
    return definition;
}

TeamOverview TeamOverview::fromJson(const std::optional<boost::json::value>& answer) {
    // Works on its own copy, which the unwrapping below can replace. No answer, or one that is not
    // an object, gives an empty root and so an overview of defaults.
    boost::json::object root = answer && answer->is_object() ? answer->get_object() : boost::json::object{};
    if (const boost::json::value* data = root.if_contains("data"); data != nullptr && data->is_object()) {
        // The inner object is copied out first because data points into root; assigning to root
        // directly from its own child would destroy the source during the assignment. An answer
        // {"data": {"summary": …}} is thus read like {"summary": …}.
        boost::json::object inner = data->get_object();
        root = std::move(inner);
    }
    TeamOverview overview;
    if (const boost::json::value* summary = root.if_contains("summary")) {
        overview.summary = TeamSummary::fromJson(*summary);
    }
    if (const boost::json::array* employees = listOrNull(root, "employees")) {
        for (const boost::json::value& entry : *employees) {
            // Entries that are not objects are skipped here, while the activity list below turns
            // such an entry into a record of defaults.
            if (entry.is_object()) {
                const boost::json::object copy = entry.get_object();
                overview.employees.push_back(UserData::fromJson(copy));
                if (const auto plan = json_read::tolerantNumber(copy, "provider_plan_commission_percent")) {
                    // The percentage is kept beside the employee, under the id just read, so the
                    // push_back must come first. Employees without a readable number get no entry;
                    // if an id appears twice, the later number replaces the earlier one.
                    overview.planCommissionPercents[overview.employees.back().id] = plan->toDouble();
                }
            }
        }
    }
    if (const boost::json::value* catalog = root.if_contains("permission_catalog");
        catalog != nullptr && catalog->is_object()) {
        // The catalog is an object keyed by permission, not a list. Boost.JSON iterates in
        // insertion order, so the definitions keep the order of the answer.
        for (const auto& member : catalog->get_object()) {
            overview.permissionCatalog.push_back(TeamPermissionDefinition::fromJson(
                QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())),
                member.value()));
        }
    }
    if (const boost::json::array* activity = listOrNull(root, "recent_activity")) {
        for (const boost::json::value& entry : *activity) {
            overview.recentActivity.push_back(TeamActivity::fromJson(entry));
        }
    }
    // An answer without this flag gives false, so managing must be granted expressly.
    overview.canManagePermissions = team_records::strictFlag(root.if_contains("can_manage_permissions"));
    return overview;
}

namespace rest_apis {

namespace {

QString employeePath(std::int64_t employeeId) {
    return QStringLiteral("team/employees/") + rest_requests::encoded(static_cast<qint64>(employeeId));
}

// The parameters are taken by value because the coroutine's frame must own them while it is
// suspended; the callers pass temporaries and moved bodies.
QCoro::Task<void> send(QString endpoint, RequestMethod method, std::optional<boost::json::object> body) {
    RequestOptions options;
    options.method = method;
    // Removal and restoring pass no body, and the request then keeps the default of
    // RequestOptions.
    if (body) {
        options.request = network_utils::jsonBody(std::move(*body));
    }
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    // Checks the status and a JSON "status": false; the content is not read.
    [[maybe_unused]] const auto decoded = network_utils::handleResponse(response);
}

}  // namespace

QCoro::Task<TeamOverview> getTeamOverview() {
    auto sending = network_utils::buildHttpResponse(QStringLiteral("team/overview"));
    const HttpResponse response = co_await std::move(sending);
    const std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
    // The answer is read only after handleResponse() has accepted the response; an empty optional
    // from it leads to an overview of defaults.
    co_return TeamOverview::fromJson(decoded);
}

QCoro::Task<void> removeEmployeeFromTeam(std::int64_t employeeId) {
    // Employee 7 is removed with a DELETE on team/employees/7; the other changes are PUT requests
    // on a path below it.
    auto sending = send(employeePath(employeeId), RequestMethod::Delete, std::nullopt);
    co_await std::move(sending);
}

QCoro::Task<void> restoreEmployeeToTeam(std::int64_t employeeId) {
    auto sending = send(employeePath(employeeId) + QStringLiteral("/restore"), RequestMethod::Put, std::nullopt);
    co_await std::move(sending);
}

QCoro::Task<void> updateEmployeeTeamStatus(std::int64_t employeeId, bool activate) {
    // The status is sent as the number 1 or 0, not as a JSON boolean.
    boost::json::object body{{"status", activate ? 1 : 0}};
    auto sending = send(employeePath(employeeId) + QStringLiteral("/status"), RequestMethod::Put, std::move(body));
    co_await std::move(sending);
}

// This is the request TeamAccessState::save() uses unless it was given another. For employee 7 it
// puts the body of accessBody() to team/employees/7/access; failures reach the caller as
// exceptions through the awaited task.
QCoro::Task<void> updateEmployeeTeamAccess(std::int64_t employeeId, TeamPermissions permissions, QString role) {
    boost::json::object body = team_records::accessBody(permissions, role);
    auto sending = send(employeePath(employeeId) + QStringLiteral("/access"), RequestMethod::Put, std::move(body));
    co_await std::move(sending);
}

}  // namespace rest_apis
