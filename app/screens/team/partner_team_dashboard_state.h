// State of the team command centre: the loaded overview, its filter and search, the derived list and
// texts, and the actions on one employee (edit, access, suspend or activate, remove, restore, add).
#pragma once

#include "screens/team/team_overview.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PartnerTeamDashboardState {
public:
    enum class Confirmation { remove, suspend, activate };
    enum class Action { edit, access, status, remove, restore };

    struct Collaborators {
        // The four requests; rest_apis by default.
        std::function<QCoro::Task<TeamOverview>()> loadOverview;
        std::function<QCoro::Task<void>(std::int64_t)> remove;
        std::function<QCoro::Task<void>(std::int64_t)> restore;
        std::function<QCoro::Task<void>(std::int64_t, bool activate)> setStatus;
        // The access rule; AppStore::isTeamManager by default.
        std::function<bool()> hasAccess;
        // The confirmation dialog of remove / suspend / activate: true to go on. No default: nothing
        // that needs a confirmation happens without one.
        std::function<QCoro::Task<bool>(Confirmation)> confirm;
        // The employee editor (none: add); completes when it has closed.
        std::function<QCoro::Task<void>(std::optional<UserData>)> openEditor;
        // The team access sheet; true when it saved.
        std::function<QCoro::Task<bool>(UserData, std::vector<TeamPermissionDefinition>, bool canManage)> openAccess;
        // A failure's text (the process-wide toast by default).
        std::function<void(const QString&)> toast;
        // Called after every change of what the page shows.
        std::function<void()> changed;
    };

    struct FilterChip {
        const char* key;
        const char* label;
    };
    static constexpr FilterChip kFilters[] = {{"all", "All"},
                                              {"active", "Active"},
                                              {"inactive", "Suspended"},
                                              {"manager", "Managers"},
                                              {"removed", "Archived"}};
    static constexpr int kMaxActivities = 8;

    explicit PartnerTeamDashboardState(Collaborators collaborators = {});
    ~PartnerTeamDashboardState();
    PartnerTeamDashboardState(const PartnerTeamDashboardState&) = delete;
    PartnerTeamDashboardState& operator=(const PartnerTeamDashboardState&) = delete;

    [[nodiscard]] const std::optional<TeamOverview>& overview() const { return m_overview; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] bool hasError() const { return m_hasError; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QString& filter() const { return m_filter; }
    [[nodiscard]] const QString& search() const { return m_search; }
    void setFilter(const QString& key);
    void setSearch(const QString& text);

    [[nodiscard]] bool hasAccess() const;
    // Access, no load running, no error and an overview loaded.
    [[nodiscard]] bool mayAdd() const;
    [[nodiscard]] std::vector<UserData> visibleEmployees() const;

    // The load: without access it drops the overview; otherwise the overview stays on screen while
    // the request runs, a success replaces it and a failure drops it and keeps the error.
    QCoro::Task<void> load();
    // An action from an employee card's menu (or its access button); each checks its guard first.
    QCoro::Task<void> act(Action action, UserData employee);
    // "Add employee": under may-add, the editor without an employee, then a load.
    QCoro::Task<void> addEmployee();

    // ---- Texts and rules of the cards (pure) ----
    [[nodiscard]] static bool isArchived(const UserData& employee) { return employee.isRemoved; }
    [[nodiscard]] static bool isActive(const UserData& employee);
    [[nodiscard]] static bool isManager(const UserData& employee);
    [[nodiscard]] static bool passesFilter(const UserData& employee, const QString& key);
    [[nodiscard]] static bool matchesSearch(const UserData& employee, const QString& search);
    // First and last name, else the username, else "Employee" (copied).
    [[nodiscard]] static QString displayName(const UserData& employee);
    [[nodiscard]] static QString subtitle(const UserData& employee);
    // Granted keys of the map normalised for the employee's role.
    [[nodiscard]] static int grantedCount(const UserData& employee);
    // The last-login label at `now` for the session language code.
    [[nodiscard]] static QString lastLoginLabel(const QString& text, const dart::DartDateTime& now,
                                                const QString& languageCode);
    [[nodiscard]] static QString activityTitle(const QString& code);
    [[nodiscard]] static QString activityTime(const dart::DartDateTime& at, const dart::DartDateTime& now);
    [[nodiscard]] static QString activityPerson(const TeamActivity& activity, const std::vector<UserData>& employees);

private:
    void notify();
    [[nodiscard]] QCoro::Task<void> run(QCoro::Task<void> request);

    Collaborators m_collaborators;
    std::optional<TeamOverview> m_overview;
    QString m_error;
    bool m_hasError = false;
    bool m_loading = true;
    QString m_filter = QStringLiteral("all");
    QString m_search;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
