// The team command centre's state.
#include "screens/team/partner_team_dashboard_state.h"

#include "kivo/pages/page_states.h"
#include "ui/presentation/design_context.h"
#include "locale/ui_copy.h"
#include "networks/failure_text.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

// Holds a team overview with its filter and search, runs requests against it, and derives the
// texts a page shows. The constructor fills in default collaborators; load() then fetches the
// overview that visibleEmployees() filters and that mayAdd() and the access action depend on.
// Actions go through act() or addEmployee(): a guard, sometimes a dialog or editor, then possibly
// a request, and finally load() again instead of patching the list in place. Each coroutine takes
// a weak reference to m_alive before suspending and checks it before touching members again. The
// static functions after the coroutines change no state.
constexpr std::int64_t kMinute = 60LL * 1000 * 1000;
// These spans count in microseconds, the unit of microsecondsSinceEpoch(), so elapsed times divide
// by them directly.
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The trim drops the joining space when one of the names is missing. With both missing or blank
// the result is empty, which displayName() and activityPerson() take as "no name".
QString joinedName(const UserData& employee) {
    return QString(employee.firstName.value_or(QString()) + QLatin1Char(' ') + employee.lastName.value_or(QString()))
        .trimmed();
}

}  // namespace

// Only collaborators filled in here may be called without a test. confirm, openEditor, openAccess
// and changed can stay empty, so their callers check them first; calling an empty std::function
// throws.
PartnerTeamDashboardState::PartnerTeamDashboardState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.loadOverview) {
        m_collaborators.loadOverview = [] { return rest_apis::getTeamOverview(); };
    }
    if (!m_collaborators.remove) {
        m_collaborators.remove = [](std::int64_t id) { return rest_apis::removeEmployeeFromTeam(id); };
    }
    if (!m_collaborators.restore) {
        m_collaborators.restore = [](std::int64_t id) { return rest_apis::restoreEmployeeToTeam(id); };
    }
    if (!m_collaborators.setStatus) {
        m_collaborators.setStatus = [](std::int64_t id, bool activate) {
            return rest_apis::updateEmployeeTeamStatus(id, activate);
        };
    }
    if (!m_collaborators.hasAccess) {
        m_collaborators.hasAccess = [] { return main::appStore().isTeamManager(); };
    }
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& text) { page_toast::show(text, AppToastType::error); };
    }
}

// Destroying the state releases the only strong reference to m_alive, so the weak pointers held by
// suspended coroutines expire and those coroutines return without using members.
PartnerTeamDashboardState::~PartnerTeamDashboardState() = default;

void PartnerTeamDashboardState::notify() {
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

void PartnerTeamDashboardState::setFilter(const QString& key) {
    m_filter = key;
    notify();
}

// The text is kept as typed; matchesSearch() trims and lowercases it for each comparison.
void PartnerTeamDashboardState::setSearch(const QString& text) {
    m_search = text;
    notify();
}

bool PartnerTeamDashboardState::hasAccess() const {
    return m_collaborators.hasAccess();
}

// m_loading starts out true, so this is false until the first load has ended, and again during
// every reload.
bool PartnerTeamDashboardState::mayAdd() const {
    return hasAccess() && !m_loading && !m_hasError && m_overview.has_value();
}

// Returns copies in the overview's order, so the result stays valid when a later load replaces the
// overview. Without an overview it is empty, whatever the filter.
std::vector<UserData> PartnerTeamDashboardState::visibleEmployees() const {
    std::vector<UserData> visible;
    if (!m_overview) {
        return visible;
    }
    for (const UserData& employee : m_overview->employees) {
        if (passesFilter(employee, m_filter) && matchesSearch(employee, m_search)) {
            visible.push_back(employee);
        }
    }
    return visible;
}

QCoro::Task<void> PartnerTeamDashboardState::load() {
    // Lives in the coroutine frame, not in the object, so it can still be read after the state has
    // been destroyed.
    const std::weak_ptr<int> alive = m_alive;
    if (!hasAccess()) {
        m_overview.reset();
        m_loading = false;
        notify();
        co_return;
    }
    m_loading = true;
    m_hasError = false;
    m_error.clear();
    notify();
    std::optional<TeamOverview> loaded;
    std::exception_ptr failure;
    try {
        // The call sits inside the try as well as the wait, so an exception thrown while starting
        // the request is handled like one from the request itself.
        auto request = m_collaborators.loadOverview();
        loaded = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before either outcome is used: success and failure both write members, and the
    // object may have gone during the wait. Keeping the exception in a local lets one check cover
    // both.
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        m_hasError = true;
        m_error = network_failure::text(failure);
        m_overview.reset();
    } else {
        m_overview = std::move(loaded);
    }
    m_loading = false;
    notify();
}

// Waits for a change request and reloads on success. QCoro tasks start when they are created, so
// the request is already under way when it arrives here, and guards have to be checked before it
// is made.
QCoro::Task<void> PartnerTeamDashboardState::run(QCoro::Task<void> request) {
    const std::weak_ptr<int> alive = m_alive;
    std::exception_ptr failure;
    try {
        co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        // The list stays as it was; no reload.
        m_collaborators.toast(network_failure::text(failure));
        co_return;
    }
    auto loading = load();
    co_await std::move(loading);
}

// The employee is taken by value because the coroutine outlives the caller's expression, and a
// reload replaces the list the employee may have come from.
QCoro::Task<void> PartnerTeamDashboardState::act(Action action, UserData employee) {
    const std::weak_ptr<int> alive = m_alive;
    const std::int64_t id = employee.id;
    switch (action) {
        case Action::edit: {
            if (!hasAccess() || !m_collaborators.openEditor) {
                co_return;
            }
            // The editor does not report whether anything was saved, so the list is reloaded after
            // every close that the state survives.
            auto editing = m_collaborators.openEditor(employee);
            co_await std::move(editing);
            if (!alive.expired()) {
                auto loading = load();
                co_await std::move(loading);
            }
            co_return;
        }
        case Action::access: {
            if (!hasAccess() || !m_overview || !m_collaborators.openAccess) {
                co_return;
            }
            // The catalogue is handed over as a copy, so the sheet's argument does not depend on
            // m_overview staying in place while it is open.
            auto opening =
                m_collaborators.openAccess(employee, m_overview->permissionCatalog, m_overview->canManagePermissions);
            // Unlike the editor, the sheet reports its result, so closing it without saving costs
            // no request.
            const bool saved = co_await std::move(opening);
            if (saved && !alive.expired()) {
                auto loading = load();
                co_await std::move(loading);
            }
            co_return;
        }
        case Action::status:
        case Action::remove: {
            if (!hasAccess() || !m_collaborators.confirm) {
                co_return;
            }
            // Status 1 counts as active; a missing status counts as 0. Status 1 therefore asks to
            // suspend, while 0 or none asks to activate. The direction is fixed before the dialog
            // opens, so the request does what the user confirmed.
            const bool activate = employee.status.value_or(0) != 1;
            const Confirmation kind = action == Action::remove ? Confirmation::remove
                                      : activate               ? Confirmation::activate
                                                               : Confirmation::suspend;
            auto asking = m_collaborators.confirm(kind);
            const bool confirmed = co_await std::move(asking);
            // The alive check belongs before the request is built, since the next statement reads
            // m_collaborators.
            if (!confirmed || alive.expired()) {
                co_return;
            }
            QCoro::Task<void> request =
                action == Action::remove ? m_collaborators.remove(id) : m_collaborators.setStatus(id, activate);
            auto running = run(std::move(request));
            co_await std::move(running);
            co_return;
        }
        case Action::restore: {
            // Stricter than the other actions: restoring is also refused while a load runs or
            // after one failed. It asks for no confirmation.
            if (!mayAdd()) {
                co_return;
            }
            auto running = run(m_collaborators.restore(id));
            co_await std::move(running);
            co_return;
        }
    }
}

QCoro::Task<void> PartnerTeamDashboardState::addEmployee() {
    const std::weak_ptr<int> alive = m_alive;
    if (!mayAdd() || !m_collaborators.openEditor) {
        co_return;
    }
    auto editing = m_collaborators.openEditor(std::nullopt);
    co_await std::move(editing);
    if (!alive.expired()) {
        auto loading = load();
        co_await std::move(loading);
    }
}

// ---- Pure rules ----------------------------------------------------------------------------------

bool PartnerTeamDashboardState::isActive(const UserData& employee) {
    // The removed flag wins over the status: a removed employee with status 1 is not active.
    return !employee.isRemoved && employee.status.value_or(0) == 1;
}

bool PartnerTeamDashboardState::isManager(const UserData& employee) {
    return employee.teamRole && TeamPermissionKeys::isManagerRole(*employee.teamRole);
}

// Removed employees pass only under "removed". One with status 1 and a manager role still fails
// "active" and "manager". A suspended manager passes both "inactive" and "manager".
bool PartnerTeamDashboardState::passesFilter(const UserData& employee, const QString& key) {
    const bool archived = isArchived(employee);
    if (key == QLatin1String("active")) {
        return isActive(employee);
    }
    if (key == QLatin1String("inactive")) {
        return !archived && !isActive(employee);
    }
    if (key == QLatin1String("manager")) {
        return !archived && isManager(employee);
    }
    if (key == QLatin1String("removed")) {
        return archived;
    }
    // Reached for "all" and for any key not handled above.
    return !archived;
}

bool PartnerTeamDashboardState::matchesSearch(const UserData& employee, const QString& search) {
    const QString wanted = search.trimmed().toLower();
    if (wanted.isEmpty()) {
        return true;
    }
    // Joining the fields with spaces lets a search run across neighbours: first name "Sara" and
    // last name "Nouri" match "sara nou". The order of the fields decides which such phrases can
    // match.
    const QStringList parts{employee.displayName.value_or(QString()), employee.firstName.value_or(QString()),
                            employee.lastName.value_or(QString()), employee.email.value_or(QString()),
                            employee.designation.value_or(QString())};
    return parts.join(QLatin1Char(' ')).toLower().contains(wanted);
}

QString PartnerTeamDashboardState::displayName(const UserData& employee) {
    const QString joined = joinedName(employee);
    if (!joined.isEmpty()) {
        return joined;
    }
    if (employee.username && !employee.username->isEmpty()) {
        return *employee.username;
    }
    return design::context().copy("Employee");
}

QString PartnerTeamDashboardState::subtitle(const UserData& employee) {
    if (employee.designation && !employee.designation->isEmpty()) {
        return *employee.designation;
    }
    return employee.email.value_or(QString());
}

int PartnerTeamDashboardState::grantedCount(const UserData& employee) {
    int count = 0;
    for (const auto& [key, granted] : employee.teamPermissions.entries()) {
        count += granted ? 1 : 0;
    }
    return count;
}

QString PartnerTeamDashboardState::lastLoginLabel(const QString& text, const dart::DartDateTime& now,
                                               const QString& languageCode) {
    const std::optional<dart::DartDateTime> parsed = dart::DartDateTime::tryParse(text.trimmed());
    // Text that does not parse as a date is shown as received.
    if (!parsed) {
        return text;
    }
    const dart::DartDateTime local = parsed->toLocal();
    const std::int64_t elapsed = now.microsecondsSinceEpoch() - local.microsecondsSinceEpoch();
    const QString language = languageCode == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en");
    // Also takes negative values, so a login slightly ahead of this device's clock reads "just
    // now".
    if (elapsed < kMinute) {
        return ui_copy::zeltoUiCopy(language, QStringLiteral("just now"));
    }
    // From exactly seven days on, the local calendar date is shown as day/month/year without
    // padding, such as 5/3/2024.
    if (elapsed >= 7 * kDay) {
        return QStringLiteral("%1/%2/%3").arg(local.day()).arg(local.month()).arg(local.year());
    }
    std::int64_t count = 0;
    int unit = 0;
    // Division rounds down to whole units: 90 minutes gives 1 hour, 26 hours gives 1 day. unit
    // indexes the suffix tables below, so their order must stay minutes, hours, days.
    if (elapsed < kHour) {
        count = elapsed / kMinute;
    } else if (elapsed < kDay) {
        count = elapsed / kHour;
        unit = 1;
    } else {
        count = elapsed / kDay;
        unit = 2;
    }
    const QString ago = ui_copy::zeltoUiCopy(language, QStringLiteral("ago"));
    if (language == QLatin1String("ar")) {
        static const char16_t* const kArabicUnits[] = {u" د ", u" س ", u" ي "};
        return QString::number(count) + QString::fromUtf16(kArabicUnits[unit]) + ago;
    }
    static const char* const kUnits[] = {"m ", "h ", "d "};
    return QString::number(count) + QString::fromLatin1(kUnits[unit]) + ago;
}

QString PartnerTeamDashboardState::activityTitle(const QString& code) {
    static const std::pair<const char*, const char*> kTitles[] = {
        {"employee_created", "Employee added"},
        {"employee_access_updated", "Access updated"},
        {"employee_activated", "Employee activated"},
        {"employee_suspended", "Employee suspended"},
        {"employee_removed", "Employee removed"},
    };
    for (const auto& [known, title] : kTitles) {
        if (code == QLatin1String(known)) {
            return design::context().copy(title);
        }
    }
    if (code.isEmpty()) {
        return QString();
    }
    // An unknown code is made readable but not looked up in the copy table: "team_role_changed"
    // becomes "Team role changed".
    QString spaced = code;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    return spaced.left(1).toUpper() + spaced.mid(1).toLower();
}

// Shorter than lastLoginLabel(): the suffixes are not translated and days have no upper limit, so
// ten days gives "10d". Times in the future give "now".
QString PartnerTeamDashboardState::activityTime(const dart::DartDateTime& at, const dart::DartDateTime& now) {
    const std::int64_t elapsed = now.microsecondsSinceEpoch() - at.toLocal().microsecondsSinceEpoch();
    if (elapsed < kMinute) {
        return QStringLiteral("now");
    }
    if (elapsed < kHour) {
        return QString::number(elapsed / kMinute) + QLatin1Char('m');
    }
    if (elapsed < kDay) {
        return QString::number(elapsed / kHour) + QLatin1Char('h');
    }
    return QString::number(elapsed / kDay) + QLatin1Char('d');
}

QString PartnerTeamDashboardState::activityPerson(const TeamActivity& activity,
                                               const std::vector<UserData>& employees) {
    QString person;
    // Kept apart from an empty name: a listed employee without a name ends as "Employee" and does
    // not fall back to the metadata.
    bool matched = false;
    if (activity.employeeUserId) {
        for (const UserData& employee : employees) {
            if (employee.id == *activity.employeeUserId) {
                person = joinedName(employee);
                matched = true;
                break;
            }
        }
    }
    // The recorded display name serves only when the activity has no employee id or the id is not
    // in the list, so a listed employee appears under the current name.
    if (!matched) {
        const boost::json::value* name = activity.metadata.if_contains("display_name");
        if (name != nullptr && !name->is_null()) {
            person = json_read::textForm(*name);
        }
    }
    return person.isEmpty() ? design::context().copy("Employee") : person;
}
