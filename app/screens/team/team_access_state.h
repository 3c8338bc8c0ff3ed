// State of the team access sheet: one employee's role and feature permissions, their locks, and the
// save of both with one request.
#pragma once

#include "screens/team/team_overview.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TeamAccessState {
public:
    struct Collaborators {
        // rest_apis::updateEmployeeTeamAccess by default.
        std::function<QCoro::Task<void>(std::int64_t, TeamPermissions, QString role)> save;
        // A failure's text (the process-wide toast by default).
        std::function<void(const QString&)> toast;
        // Closes the sheet with true after a successful save. The state may be gone when it returns.
        std::function<void()> closeSaved;
        std::function<void()> changed;
    };

    TeamAccessState(UserData employee, std::vector<TeamPermissionDefinition> catalog, bool canManage,
                    Collaborators collaborators = {});
    ~TeamAccessState();
    TeamAccessState(const TeamAccessState&) = delete;
    TeamAccessState& operator=(const TeamAccessState&) = delete;

    // The employee's name, or "Employee access" (copied).
    [[nodiscard]] QString headerTitle() const;
    [[nodiscard]] const QString& role() const { return m_role; }
    [[nodiscard]] const TeamPermissions& permissions() const { return m_permissions; }
    [[nodiscard]] const std::vector<TeamPermissionDefinition>& catalog() const { return m_catalog; }
    [[nodiscard]] bool canManage() const { return m_canManage; }
    [[nodiscard]] bool isSaving() const { return m_saving; }

    [[nodiscard]] bool value(const QString& key) const;
    [[nodiscard]] bool isLocked(const TeamPermissionDefinition& definition) const;
    // Ignored on a locked tile.
    void setValue(const TeamPermissionDefinition& definition, bool granted);
    // Ignored without the can-manage flag; any role but manager also switches team management off.
    void chooseRole(const QString& role);
    // One save at a time; the role and map as they are now.
    QCoro::Task<void> save();

    // The icon name of a permission tile.
    [[nodiscard]] static QString iconFor(const QString& key);

private:
    void notify();

    UserData m_employee;
    std::vector<TeamPermissionDefinition> m_catalog;
    bool m_canManage;
    Collaborators m_collaborators;
    QString m_role;
    TeamPermissions m_permissions;
    bool m_saving = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
