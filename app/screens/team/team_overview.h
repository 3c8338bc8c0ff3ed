// The team command centre's data: the overview answer (counts, employees, permission catalogue, recent
// activity) and the requests that archive, restore, suspend, activate and re-permission one employee.
#pragma once

#include "models/team_permissions.h"
#include "models/user_data.h"
#include "utils/dart_values.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Counts read leniently: an integer as it is, a real truncated, a text parsed; anything else 0.
struct TeamSummary {
    std::int64_t active = 0;
    std::int64_t managers = 0;
    std::int64_t members = 0;

    [[nodiscard]] static TeamSummary fromJson(const boost::json::value& value);
};

struct TeamActivity {
    QString action;
    std::optional<std::int64_t> employeeUserId;
    std::optional<dart::DartDateTime> createdAt;
    boost::json::object metadata;

    [[nodiscard]] static TeamActivity fromJson(const boost::json::value& value);
};

struct TeamPermissionDefinition {
    QString key;
    QString label;
    QString description;
    bool locked = false;

    [[nodiscard]] static TeamPermissionDefinition fromJson(const QString& key, const boost::json::value& value);
};

struct TeamOverview {
    TeamSummary summary;
    std::vector<UserData> employees;
    std::vector<TeamPermissionDefinition> permissionCatalog;
    std::vector<TeamActivity> recentActivity;
    bool canManagePermissions = false;
    // Each employee's "provider_plan_commission_percent" by id (the ceiling of the split).
    std::map<std::int64_t, double> planCommissionPercents;

    // The bare object or the same under "data"; anything that is not an object (or no body) is an empty
    // overview. "employees" or "recent_activity" that is neither a list nor null, or an employee the
    // strict account reader refuses, throws json_read::JsonReadError.
    [[nodiscard]] static TeamOverview fromJson(const std::optional<boost::json::value>& answer);
};

namespace team_records {
// An integer, a truncated real or a parsed text; none otherwise.
[[nodiscard]] std::optional<std::int64_t> lenientInt(const boost::json::value* value);
// True only for the JSON value true or the number 1.
[[nodiscard]] bool strictFlag(const boost::json::value* value);
// The body of a team access save: "team_role" and "team_permissions" as an object.
[[nodiscard]] boost::json::object accessBody(const TeamPermissions& permissions, const QString& role);
}  // namespace team_records

namespace rest_apis {
// GET "team/overview".
[[nodiscard]] QCoro::Task<TeamOverview> getTeamOverview();
// DELETE "team/employees/<id>": the employee is archived, never deleted.
[[nodiscard]] QCoro::Task<void> removeEmployeeFromTeam(std::int64_t employeeId);
// PUT "team/employees/<id>/restore".
[[nodiscard]] QCoro::Task<void> restoreEmployeeToTeam(std::int64_t employeeId);
// PUT "team/employees/<id>/status" with {"status": 1} (activate) or {"status": 0} (suspend).
[[nodiscard]] QCoro::Task<void> updateEmployeeTeamStatus(std::int64_t employeeId, bool activate);
// PUT "team/employees/<id>/access" with the role and the permission map as a JSON object.
[[nodiscard]] QCoro::Task<void> updateEmployeeTeamAccess(std::int64_t employeeId, TeamPermissions permissions,
                                                        QString role);
}  // namespace rest_apis
