// The team access sheet's state.
#include "screens/team/team_access_state.h"

#include "kivo/pages/page_states.h"
#include "ui/presentation/design_context.h"
#include "networks/failure_text.h"

#include <boost/json.hpp>

// Holds the edited copy of one employee's role and permission map, and sends both in one request.
// Edits go through setValue() and chooseRole(), which check the right to manage, change the copy
// and then call the changed hook so that the owner can redraw. save() is a coroutine that can
// outlive the object, so it checks m_alive after waiting and before it touches a member. A failed
// save keeps the edits and shows the failure's text; a successful one ends with closeSaved.
TeamAccessState::TeamAccessState(UserData employee, std::vector<TeamPermissionDefinition> catalog, bool canManage,
                                 Collaborators collaborators)
    : m_employee(std::move(employee)),
      m_catalog(std::move(catalog)),
      m_canManage(canManage),
      m_collaborators(std::move(collaborators)) {
    // Letter case does not matter: "Manager" and "MANAGER" both give the manager role. A missing
    // role or any other text gives member.
    m_role = m_employee.teamRole && m_employee.teamRole->toLower() == QLatin1String("manager")
                 ? QString::fromLatin1(TeamPermissionKeys::kRoleManager)
                 : QString::fromLatin1(TeamPermissionKeys::kRoleMember);
    // The record's map was read for its own role; normalise it again for the role shown here.
    m_permissions = TeamPermissionKeys::fromJson(boost::json::value(m_employee.teamPermissions.toJson()), m_role);
    // Defaults fill only what the caller left empty, so save() can call save and toast unchecked.
    // The hooks changed and closeSaved have no default and are tested before each call.
    if (!m_collaborators.save) {
        m_collaborators.save = [](std::int64_t id, TeamPermissions permissions, QString role) {
            return rest_apis::updateEmployeeTeamAccess(id, std::move(permissions), std::move(role));
        };
    }
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& text) { page_toast::show(text, AppToastType::error); };
    }
}

TeamAccessState::~TeamAccessState() = default;

void TeamAccessState::notify() {
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

QString TeamAccessState::headerTitle() const {
    const QString name =
        QString(m_employee.firstName.value_or(QString()) + QLatin1Char(' ') + m_employee.lastName.value_or(QString()))
            .trimmed();
    return name.isEmpty() ? design::context().copy("Employee access") : name;
}

bool TeamAccessState::value(const QString& key) const {
    // A key without an entry in the map reads as not granted.
    return m_permissions.value(key).value_or(false);
}

bool TeamAccessState::isLocked(const TeamPermissionDefinition& definition) const {
    // Any one reason locks: the catalog's flag, no right to manage, or team management while the
    // role is not manager. The last depends on m_role, so the answer can change after
    // chooseRole().
    return definition.locked || !m_canManage ||
           (definition.key == QLatin1String(TeamPermissionKeys::kTeamManagement) &&
            m_role != QLatin1String(TeamPermissionKeys::kRoleManager));
}

void TeamAccessState::setValue(const TeamPermissionDefinition& definition, bool granted) {
    if (isLocked(definition)) {
        return;
    }
    m_permissions.set(definition.key, granted);
    notify();
}

void TeamAccessState::chooseRole(const QString& role) {
    if (!m_canManage) {
        return;
    }
    m_role = role;
    // Keeps the rule that a non-manager never holds team management after a role choice. Going
    // back to manager unlocks the permission but does not restore it; it stays off until granted
    // again.
    if (role != QLatin1String(TeamPermissionKeys::kRoleManager)) {
        m_permissions.set(QString::fromLatin1(TeamPermissionKeys::kTeamManagement), false);
    }
    notify();
}

QCoro::Task<void> TeamAccessState::save() {
    if (m_saving || !m_canManage) {
        co_return;
    }
    // Taken before the first suspension, while the object surely exists. It does not keep the
    // object alive; it only tells later whether m_alive was destroyed with it.
    const std::weak_ptr<int> alive = m_alive;
    m_saving = true;
    notify();
    std::exception_ptr failure;
    try {
        // The role and the map are passed by value, so edits made while the request runs do not
        // alter what is being sent.
        auto sending = m_collaborators.save(m_employee.id, m_permissions, m_role);
        co_await std::move(sending);
    } catch (...) {
        // The exception is only stored here, so that success and failure both pass the check below
        // before any member is used.
        failure = std::current_exception();
    }
    if (alive.expired()) {
        co_return;
    }
    // Cleared before either notification, so that the redraw enables the save button again, after
    // a failure for another try.
    m_saving = false;
    if (failure) {
        m_collaborators.toast(network_failure::text(failure));
        notify();
        co_return;
    }
    notify();
    if (m_collaborators.closeSaved) {
        // Must stay the last step: the hook may destroy this object, so no member may be read
        // after it.
        m_collaborators.closeSaved();
    }
}

QString TeamAccessState::iconFor(const QString& key) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"home", "dashboard"},        {"exclusive", "workspace_premium"}, {"deals", "handshake"},
        {"crm", "people"},            {"ai", "auto_awesome"},             {"maps", "map"},
        {"intelligence_map", "hub"},  {"tools", "calculate"},             {"calls", "phone"},
        {"support", "support_agent"}, {"lead_store", "storefront"},       {"finance", "account_balance_wallet"},
        {"team_management", "manage_accounts"},
    };
    // The first equal key wins, and the comparison is case-sensitive. A key not in the table gets
    // the general icon below, so a new catalog entry still shows one.
    for (const auto& [known, icon] : kIcons) {
        if (key == QLatin1String(known)) {
            return QString::fromLatin1(icon);
        }
    }
    return QStringLiteral("check_circle");
}
