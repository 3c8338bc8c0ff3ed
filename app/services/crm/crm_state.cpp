// AppState: every CRM change is confirmed by the back end first, then the store takes the list,
// writes the activity entry and notifies.
#include "services/crm/crm_state.h"

#include <algorithm>
#include <limits>

namespace {

// Coroutines forward loads, saves and deletes to the repository, and after each wait the store
// copies the repository's lists into its own vectors. Replacing a list also rebuilds what hangs on
// it: the position index by id and, for leads, the search keys and cached scores. A save runs in a
// fixed order: write, take the list, log, notify. Deletes log first and then refresh everything. A
// shared life flag tells a resumed coroutine whether the store still exists, while a separate
// disposed flag silences notifications. Keyed changes wrap a save and refuse a second one for the
// same record while the first runs.
constexpr std::int64_t kHourMicros = std::int64_t{3600} * 1000 * 1000;
// Starts with a space because logConfirmedSave appends it straight to the save text.
const QString kActivityFailed =
    QStringLiteral(" Activity history could not be updated. Refresh to check it; do not save again.");

// The positions fit only the vector they were built from, so a list and its index must be replaced
// together, as the take methods do.
template <class T>
QHash<QString, int> indexById(const std::vector<T>& records) {
    QHash<QString, int> index;
    index.reserve(static_cast<qsizetype>(records.size()));
    // QHash::insert overwrites an existing key, so walking backwards leaves the lowest position in
    // place. For ids a, b, a the key a is first stored as 2 and finally as 0.
    for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
        index.insert(records[static_cast<std::size_t>(i)].id, i);  // the first record of an id wins
    }
    return index;
}

// An id missing from the index gives "Unknown" instead of an error, so a record may point to one
// that is no longer listed.
template <class T>
QString nameIn(const std::vector<T>& records, const QHash<QString, int>& index, const QString& id) {
    const auto found = index.constFind(id);
    return found == index.cend() ? QStringLiteral("Unknown") : records[static_cast<std::size_t>(*found)].name;
}

// Copies a record through its client JSON, as every change of a listed record does.
template <class T>
T copyOf(const T& record) {
    // A value that toJson leaves out does not reach the copy, so a new record field must go
    // through both conversions to survive a keyed change.
    return T::fromJson(record.toJson());
}

}  // namespace

// ---- CrmNotifier, AppBusyController, CrmSaveWarning ---------------------------------------------

int CrmNotifier::addListener(Listener listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot hit a newer
    // listener.
    const int id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void CrmNotifier::removeListener(int id) {
    // An unknown id is ignored, so removing a listener twice does no harm.
    m_listeners.erase(id);
}

void CrmNotifier::notifyAll() {
    // A copy: a listener may add or remove listeners.
    const auto listeners = m_listeners;
    // The map is ordered by id, so listeners run in the order they were added. One removed during
    // this round is still called from the copy, and one added waits for the next round.
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

// Calls nest: each start needs its own end. A blank label raises the count but keeps the text
// already shown.
void AppBusyController::start(const QString& label) {
    ++m_count;
    if (!label.trimmed().isEmpty()) {
        m_label = label.trimmed();
    }
    notifyAll();
}

// The count stops at 0, and the idle label returns only there. In syncNow the nested refresh
// raises the count to 2 and sets "Refreshing data"; when it ends, the count is 1 and that label
// stays.
void AppBusyController::end() {
    if (m_count > 0) {
        --m_count;
    }
    if (m_count == 0) {
        m_label = kIdleLabel;
    }
    notifyAll();
}

// The base class gets the text as UTF-8 for what(), while message() returns the original QString
// without converting back.
CrmSaveWarning::CrmSaveWarning(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

// ---- AppState ------------------------------------------------------------------------------------

struct AppState::BusyScope {
    // Lives as a local in a coroutine, so the busy state spans its waits and ends on each way out,
    // exceptions included. The life flag is copied because the scope can outlast the store.
    BusyScope(AppState& state, const QString& label) : busy(&state.m_busy), alive(state.m_alive) {
        busy->start(label);
    }
    ~BusyScope() {
        // If the store was destroyed while the coroutine was suspended, the busy pointer dangles
        // and must not be touched.
        if (*alive) {
            busy->end();
        }
    }
    // A copied scope would call end twice for a single start.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    AppBusyController* busy;
    std::shared_ptr<bool> alive;
};

AppState::AppState(std::unique_ptr<LaravelRepository> repository, IsTeamManager isTeamManager)
    : m_repository(std::move(repository)), m_isTeamManager(std::move(isTeamManager)) {}

// The body runs before the members are destroyed. Suspended coroutines hold their own reference to
// the flag, so they can still read it once the store is gone.
AppState::~AppState() {
    *m_alive = false;
}

// A disposed store can still have coroutines finishing, and this check keeps their late changes
// from reaching listeners.
void AppState::notifyListeners() {
    if (!m_disposed) {
        notifyAll();
    }
}

// Disposing is not destruction: the life flag stays true and members remain readable. The disposed
// flag is set first, so nothing that happens during the repository's disposal is announced.
void AppState::dispose() {
    m_disposed = true;
    m_repository->dispose();
    m_busy.dispose();
    clearListeners();
}

// Hands over the pointer and the life flag as arguments, so both are stored in the coroutine's own
// frame.
QCoro::Task<void> AppState::init() {
    return runInit(this, m_alive);
}

QCoro::Task<void> AppState::runInit(AppState* self, std::shared_ptr<bool> alive) {
    // A second call during loading returns at once and does not wait for the first. After a failed
    // load both flags are false, so init can be called again.
    if (self->m_loaded || self->m_loading) {
        co_return;
    }
    // Set before the first wait, so that a call arriving meanwhile sees the load in progress.
    self->m_loading = true;
    self->m_loadError = nullptr;
    self->notifyListeners();
    try {
        auto awaiting1 = self->m_repository->init();
        co_await std::move(awaiting1);
        // Must come before any use of self, which dangles if the store was destroyed during the
        // wait. Only then can the disposed flag be read.
        if (!*alive) {
            co_return;
        }
        // Disposed during the wait: the lists are left alone and the store does not count as
        // loaded.
        if (self->m_disposed) {
            self->m_loading = false;
            self->notifyListeners();
            co_return;
        }
        auto awaiting2 = self->refreshAll();
        co_await std::move(awaiting2);
        self->m_loaded = true;
    } catch (...) {
        // The exception may also arrive after the store's destruction, when there is no member
        // left to hold it.
        if (!*alive) {
            co_return;
        }
        // The failure is kept for loadError and not rethrown, so the task of init completes
        // normally and callers must check loadError.
        self->m_loadError = std::current_exception();
    }
    self->m_loading = false;
    self->notifyListeners();
}

// List, index, search keys and scores share positions, so they are renewed here together. A
// position from before this call may afterwards mean another lead.
void AppState::takeLeads() {
    m_leads = m_repository->getLeads();
    m_leadById = indexById(m_leads);
    m_leadSearchKeys.clear();
    m_leadSearchKeys.reserve(m_leads.size());
    for (const Lead& lead : m_leads) {
        // The line breaks keep fields apart: a search text without one cannot match across the end
        // of the name and the start of the phone number.
        const QString key = lead.name + u'\n' + lead.phone + u'\n' + lead.email + u'\n' + lead.source +
                            u'\n' + lead.preferredArea + u'\n' + lead.tags;
        m_leadSearchKeys.push_back(key.toLower());
    }
    ++m_leadsGeneration;
    // Both steps force a rescore at the next read. With no leads the sizes match at 0, so there it
    // is the lowest possible instant that marks the cache as expired.
    m_scores.clear();
    m_scoresValidUntil = std::numeric_limits<std::int64_t>::min();
}
void AppState::takeClients() {
    m_clients = m_repository->getClients();
    m_clientById = indexById(m_clients);
}
void AppState::takeDevelopers() {
    m_developers = m_repository->getDevelopers();
    m_developerById = indexById(m_developers);
}
void AppState::takeProjects() {
    m_projects = m_repository->getProjects();
    m_projectById = indexById(m_projects);
}
// Deals, tasks and activities have no index by id, so replacing the list is enough.
void AppState::takeDeals() {
    m_deals = m_repository->getDeals();
}
void AppState::takeTasks() {
    m_tasks = m_repository->getTasks();
}
void AppState::takeActivities() {
    m_activities = m_repository->getActivities();
}

// Copies what the repository already holds and waits for nothing itself. Listeners are told once,
// after all seven lists are in place, so they do not see new leads beside old deals. A disposed
// store takes nothing.
QCoro::Task<void> AppState::refreshAll() {
    BusyScope busy(*this, QStringLiteral("Refreshing data"));
    if (m_disposed) {
        co_return;
    }
    takeLeads();
    takeClients();
    takeDevelopers();
    takeProjects();
    takeDeals();
    takeTasks();
    takeActivities();
    notifyListeners();
}

QCoro::Task<void> AppState::syncNow() {
    // A local copy of the pointer, since the member itself is gone once the store is destroyed.
    // The coroutines below that check the flag after a wait do the same.
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Syncing"));
    // If this throws, the lists stay as they were and the exception goes to the caller, while the
    // busy scope still ends.
    auto awaiting3 = m_repository->syncFromRemote();
    co_await std::move(awaiting3);
    if (!*alive) {
        co_return;
    }
    // The repository now holds fresh lists: the store takes them all, not only the activities.
    auto awaiting4 = refreshAll();
    co_await std::move(awaiting4);
    auto awaiting5 = log(ActivityType::system, QStringLiteral("app"), QStringLiteral("sync"),
                         QStringLiteral("Sync completed (stub)."));
    co_await std::move(awaiting5);
}

QCoro::Task<void> AppState::importData() {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Importing data"));
    auto awaiting6 = refreshAll();
    co_await std::move(awaiting6);
    auto awaiting7 = log(ActivityType::system, QStringLiteral("app"), QStringLiteral("import"),
                         QStringLiteral("Data imported from JSON."));
    co_await std::move(awaiting7);
}

QCoro::Task<std::vector<CrmTeamEmployee>> AppState::loadTeamEmployees() {
    if (!isTeamManager()) {
        co_return std::vector<CrmTeamEmployee>{};
    }
    // Only a non-empty result is reused. An empty one looks like "not loaded yet", so the next
    // call asks the repository again.
    if (!m_teamEmployees.empty()) {
        // A copy: a member handed to co_return may be moved from.
        std::vector<CrmTeamEmployee> cached = m_teamEmployees;
        co_return cached;
    }
    const std::shared_ptr<bool> alive = m_alive;
    try {
        auto awaiting8 = m_repository->getTeamEmployees();
        // Held in a local first, because writing to the member is allowed only after the life
        // check.
        std::vector<CrmTeamEmployee> employees = co_await std::move(awaiting8);
        if (!*alive) {
            co_return std::vector<CrmTeamEmployee>{};
        }
        m_teamEmployees = std::move(employees);
        notifyListeners();
    } catch (...) {
        // With the store still alive, a failed load is swallowed: the caller gets whatever the
        // member holds, normally an empty list, and a later call tries again.
        if (!*alive) {
            co_return std::vector<CrmTeamEmployee>{};
        }
    }
    std::vector<CrmTeamEmployee> result = m_teamEmployees;
    co_return result;
}

QString AppState::nameOfLead(const QString& id) const {
    return nameIn(m_leads, m_leadById, id);
}
QString AppState::nameOfClient(const QString& id) const {
    return nameIn(m_clients, m_clientById, id);
}
QString AppState::nameOfDeveloper(const QString& id) const {
    return nameIn(m_developers, m_developerById, id);
}
QString AppState::nameOfProject(const QString& id) const {
    return nameIn(m_projects, m_projectById, id);
}
// The position fits leads(), scoreAt and searchKeyAt, and holds until leadsGeneration changes.
std::optional<int> AppState::leadIndex(const QString& id) const {
    const auto found = m_leadById.constFind(id);
    return found == m_leadById.cend() ? std::nullopt : std::optional<int>(*found);
}

std::optional<Lead> AppState::findDuplicateLead(const QString& phone, const QString& email,
                                                const std::optional<QString>& excludeId) const {
    // Phones are compared as typed apart from outer spaces, so "555 01" and "55501" differ.
    // E-mails also ignore case.
    const QString p = phone.trimmed();
    const QString e = email.trimmed().toLower();
    if (p.isEmpty() && e.isEmpty()) {
        return std::nullopt;
    }
    for (const Lead& lead : m_leads) {
        // Leaves out the lead being edited, which would otherwise be reported as its own
        // duplicate.
        if (excludeId && lead.id == *excludeId) {
            continue;
        }
        // The empty checks matter on each side: without them a lead with no phone would match the
        // first other lead that has none. Either field is enough for a match, and the first one in
        // list order is returned.
        if ((!p.isEmpty() && p == lead.phone.trimmed()) ||
            (!e.isEmpty() && e == lead.email.trimmed().toLower())) {
            return lead;
        }
    }
    return std::nullopt;
}

// Saves nothing. A client with the same trimmed phone is returned as it is, so converting a lead
// twice does not yield a second client once the first is saved and listed. A blank phone skips
// this search.
Client AppState::convertLeadToClient(const Lead& lead) const {
    const QString phone = lead.phone.trimmed();
    if (!phone.isEmpty()) {
        for (const Client& client : m_clients) {
            if (client.phone.trimmed() == phone) {
                return client;
            }
        }
    }
    Client client;
    client.name = lead.name;
    client.phone = lead.phone;
    client.email = lead.email;
    // Each lead type other than buyer becomes "seller".
    client.type = lead.type == LeadType::buyer ? QStringLiteral("buyer") : QStringLiteral("seller");
    return client;
}

// The parts can add up to 40 + 25 + 30 + 10 + 15 = 120, hence the clamp. A starred, qualified lead
// of high priority with a budget of 1,500,000 and a follow-up tomorrow gets 25 + 20 + 7 + 10 + 15
// = 77.
int AppState::leadScore(const Lead& lead, const crm_home::DateTime& now) {
    int score = 0;
    if (lead.priority == Priority::urgent) {
        score += 40;
    } else if (lead.priority == Priority::high) {
        score += 25;
    }
    if (lead.status == LeadStatus::qualified) {
        score += 20;
    } else if (lead.status == LeadStatus::viewing) {
        score += 25;
    }
    if (lead.budgetMax > 0) {
        // One point for each full 200,000, with the limit of 30 reached at 6,000,000. Limiting
        // before the cast keeps a huge budget within the range of int.
        score += static_cast<int>(std::min(30.0, std::floor(lead.budgetMax / 200000.0)));
    }
    if (lead.starred) {
        score += 10;
    }
    if (lead.nextFollowUp) {
        const std::int64_t diff = lead.nextFollowUp->microsecondsSinceEpoch() - now.microsecondsSinceEpoch();
        // 24 h 59 min counts as 24 and earns the bonus, exactly 25 h does not. An overdue
        // follow-up gives a negative difference and keeps the bonus, however old it is.
        if (diff / kHourMicros <= 24) {  // whole hours, truncated toward zero
            score += 15;
        }
    }
    return std::clamp(score, 0, 100);
}

int AppState::leadScore(const Lead& lead) {
    return leadScore(lead, crm_home::DateTime::now());
}

// Const because it changes only the mutable cache. Besides the leads themselves, time is the one
// input that alters a score.
void AppState::rescoreIfDue() const {
    const crm_home::DateTime now = crm_home::DateTime::now();
    const std::int64_t nowMicros = now.microsecondsSinceEpoch();
    // A clock set back is checked as well, because a follow-up that had earned its bonus may then
    // be more than 25 hours away again.
    if (m_scores.size() == m_leads.size() && nowMicros <= m_scoresValidUntil &&
        nowMicros >= m_scoresComputedAt) {
        return;
    }
    m_scores.resize(m_leads.size());
    std::int64_t validUntil = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < m_leads.size(); ++i) {
        const Lead& lead = m_leads[i];
        m_scores[i] = leadScore(lead, now);
        if (lead.nextFollowUp) {
            // The follow-up bonus starts once fewer than 25 hours are left.
            const std::int64_t line = lead.nextFollowUp->microsecondsSinceEpoch() - 25 * kHourMicros;
            // Lines already passed need no expiry, since the bonus does not end as time moves on.
            // If none lies ahead, the scores hold until the leads change or the clock goes back.
            if (line >= nowMicros) {
                validUntil = std::min(validUntil, line);
            }
        }
    }
    m_scoresComputedAt = nowMicros;
    m_scoresValidUntil = validUntil;
}

// The index is not checked; it must be below leads().size().
int AppState::scoreAt(std::size_t index) const {
    rescoreIfDue();
    return m_scores[index];
}

// The reference points at the cache itself, which a later rescore or takeLeads rewrites. Do not
// keep it across a wait.
const std::vector<int>& AppState::scores() const {
    rescoreIfDue();
    return m_scores;
}

// ---- Writes --------------------------------------------------------------------------------------

QCoro::Task<void> AppState::log(ActivityType type, QString relatedType, QString relatedId, QString message) {
    const std::shared_ptr<bool> alive = m_alive;
    Activity activity;
    activity.type = type;
    activity.relatedType = std::move(relatedType);
    activity.relatedId = std::move(relatedId);
    activity.message = std::move(message);
    // A failed write throws here, before the list is taken, so the activities stay unchanged and
    // the caller decides what the failure means.
    auto awaiting9 = m_repository->addActivity(activity);
    co_await std::move(awaiting9);
    if (!*alive) {
        co_return;
    }
    takeActivities();
    notifyListeners();
}

QCoro::Task<void> AppState::logConfirmedSave(QString relatedType, QString relatedId, QString text) {
    bool failed = false;
    try {
        // The text is copied, not moved, because the warning below needs it again.
        auto awaiting10 = log(ActivityType::system, std::move(relatedType), std::move(relatedId), text);
        co_await std::move(awaiting10);
    } catch (...) {
        failed = true;
    }
    // The record is already saved and its list taken. The throw skips the notification at the end
    // of the calling save, so listeners are told here.
    if (failed) {
        notifyListeners();
        // A distinct type lets callers tell this from a failed save. The message reads, for
        // instance, "Client saved. Activity history could not be updated." and so on.
        throw CrmSaveWarning(text + kActivityFailed);
    }
}

QCoro::Task<void> AppState::saveLead(Lead lead, bool logIt) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Saving lead"));
    // Looked up before the write, against the list as it stands. A duplicate does not stop the
    // save, it only changes the log text. The result is a copy, so it survives takeLeads replacing
    // the list.
    const std::optional<Lead> duplicate = findDuplicateLead(lead.phone, lead.email, lead.id);
    // If the back end refuses, this throws: the list keeps the old record and nothing is logged.
    auto awaiting11 = m_repository->upsertLead(lead);
    co_await std::move(awaiting11);
    if (!*alive) {
        co_return;
    }
    // Taken before logging, so the saved lead is in the store even when the activity entry fails.
    takeLeads();
    if (logIt) {
        const QString text = duplicate ? QStringLiteral("Lead saved (duplicate detected with ") +
                                             duplicate->name + QStringLiteral(").")
                                       : QStringLiteral("Lead saved.");
        // The saved record's id: a new one has the back end's by now, not the temporary one.
        auto awaiting12 = logConfirmedSave(QStringLiteral("lead"), lead.id, text);
        co_await std::move(awaiting12);
    }
    notifyListeners();
}

// Same order as saveLead, but without a duplicate search and with no way to skip the log entry.
QCoro::Task<void> AppState::saveClient(Client client) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Saving client"));
    auto awaiting13 = m_repository->upsertClient(client);
    co_await std::move(awaiting13);
    if (!*alive) {
        co_return;
    }
    takeClients();
    auto awaiting14 = logConfirmedSave(QStringLiteral("client"), client.id, QStringLiteral("Client saved."));
    co_await std::move(awaiting14);
    notifyListeners();
}

QCoro::Task<void> AppState::saveDeveloper(Developer developer) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Saving developer"));
    auto awaiting15 = m_repository->upsertDeveloper(developer);
    co_await std::move(awaiting15);
    if (!*alive) {
        co_return;
    }
    // Only the developers are taken: projects, deals and the other lists keep their current state
    // after a save.
    takeDevelopers();
    auto awaiting16 =
        logConfirmedSave(QStringLiteral("developer"), developer.id, QStringLiteral("Developer saved."));
    co_await std::move(awaiting16);
    notifyListeners();
}

QCoro::Task<void> AppState::saveProject(Project project) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Saving project"));
    auto awaiting17 = m_repository->upsertProject(project);
    co_await std::move(awaiting17);
    if (!*alive) {
        co_return;
    }
    takeProjects();
    auto awaiting18 =
        logConfirmedSave(QStringLiteral("project"), project.id, QStringLiteral("Project saved."));
    co_await std::move(awaiting18);
    notifyListeners();
}

// The log text carries the stage, so a stage change, which is an ordinary save, can be followed in
// the activity history.
QCoro::Task<void> AppState::saveDeal(Deal deal) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Saving deal"));
    auto awaiting19 = m_repository->upsertDeal(deal);
    co_await std::move(awaiting19);
    if (!*alive) {
        co_return;
    }
    takeDeals();
    auto awaiting20 = logConfirmedSave(
        QStringLiteral("deal"), deal.id,
        QStringLiteral("Deal saved (stage: ") + crm_home::enumLabel(deal.stage) + QStringLiteral(")."));
    co_await std::move(awaiting20);
    notifyListeners();
}

// The log text names the due time but not the done flag, so ticking a task off leaves the same
// kind of entry as editing it.
QCoro::Task<void> AppState::saveTask(FollowUpTask task) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Saving task"));
    auto awaiting21 = m_repository->upsertTask(task);
    co_await std::move(awaiting21);
    if (!*alive) {
        co_return;
    }
    takeTasks();
    auto awaiting22 = logConfirmedSave(
        QStringLiteral("task"), task.id,
        QStringLiteral("Task saved (due: ") + crm_home::fmtDateTime(task.dueAt) + QStringLiteral(")."));
    co_await std::move(awaiting22);
    notifyListeners();
}

template <class Delete>
QCoro::Task<void> AppState::runDelete(QString label, Delete remove, QString relatedType, QString id,
                                      QString message) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, label);
    // std::unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
    auto awaiting23 = (m_repository.get()->*remove)(id);
    co_await std::move(awaiting23);
    if (!*alive) {
        co_return;
    }
    // Uses log directly, so a failure here reaches the caller as it was thrown, not as a
    // CrmSaveWarning.
    auto awaiting24 = log(ActivityType::system, std::move(relatedType), id, std::move(message));
    co_await std::move(awaiting24);
    if (!*alive) {
        co_return;
    }
    // Takes all lists, not just the one concerned, because a delete can reach further, as with a
    // developer's projects.
    auto awaiting25 = refreshAll();
    co_await std::move(awaiting25);
}

QCoro::Task<void> AppState::deleteLead(QString id) {
    return runDelete(QStringLiteral("Deleting lead"), &LaravelRepository::deleteLead, QStringLiteral("lead"),
                     std::move(id), QStringLiteral("Lead deleted."));
}
QCoro::Task<void> AppState::deleteClient(QString id) {
    return runDelete(QStringLiteral("Deleting client"), &LaravelRepository::deleteClient,
                     QStringLiteral("client"), std::move(id), QStringLiteral("Client deleted."));
}
QCoro::Task<void> AppState::deleteDeveloper(QString id) {
    return runDelete(QStringLiteral("Deleting developer"), &LaravelRepository::deleteDeveloper,
                     QStringLiteral("developer"), std::move(id),
                     QStringLiteral("Developer deleted (and related projects removed)."));
}
QCoro::Task<void> AppState::deleteProject(QString id) {
    return runDelete(QStringLiteral("Deleting project"), &LaravelRepository::deleteProject,
                     QStringLiteral("project"), std::move(id), QStringLiteral("Project deleted."));
}
QCoro::Task<void> AppState::deleteDeal(QString id) {
    return runDelete(QStringLiteral("Deleting deal"), &LaravelRepository::deleteDeal, QStringLiteral("deal"),
                     std::move(id), QStringLiteral("Deal deleted."));
}
QCoro::Task<void> AppState::deleteTask(QString id) {
    return runDelete(QStringLiteral("Deleting task"), &LaravelRepository::deleteTask, QStringLiteral("task"),
                     std::move(id), QStringLiteral("Task deleted."));
}

// Writes no activity entry of its own. The full refresh brings in whatever the repository changed
// along with the lead.
QCoro::Task<void> AppState::assignLead(QString leadId, std::optional<std::int64_t> userId) {
    const std::shared_ptr<bool> alive = m_alive;
    BusyScope busy(*this, QStringLiteral("Assigning lead"));
    auto awaiting26 = m_repository->assignLead(std::move(leadId), userId);
    co_await std::move(awaiting26);
    if (!*alive) {
        co_return;
    }
    auto awaiting27 = refreshAll();
    co_await std::move(awaiting27);
}

// ---- Keyed changes -------------------------------------------------------------------------------

QCoro::Task<bool> AppState::mutate(QString key, std::function<QCoro::Task<void>()> action) {
    // A refused change is dropped, not queued: the action is not called and the caller gets false.
    if (m_mutationKeys.contains(key)) {
        co_return false;
    }
    // Entered before the action starts, so the key is held during all of its waits.
    m_mutationKeys.insert(key);
    const std::shared_ptr<bool> alive = m_alive;
    std::exception_ptr failure;
    try {
        // The action is a parameter kept in this coroutine's frame, so what its lambda captured
        // lives until the wait is over. Calling it inside the try also covers an exception from
        // the call itself.
        auto awaiting28 = action();
        co_await std::move(awaiting28);
    } catch (...) {
        failure = std::current_exception();
    }
    // The key is released after success and failure alike, or the record would stay locked. A
    // destroyed store has no key set left to update.
    if (*alive) {
        m_mutationKeys.remove(key);
    }
    // Passed on unchanged, so a CrmSaveWarning still reaches the caller as such. True therefore
    // means that the action ended without an exception.
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return true;
}

QCoro::Task<bool> AppState::changeLeadStatus(Lead lead, LeadStatus status) {
    Lead copy = copyOf(lead);
    copy.status = status;
    copy.updatedAt = crm_home::DateTime::now();
    // Status and star changes share the key, "lead:42" for id 42, so they shut each other out for
    // one lead but not for others. A direct call of saveLead takes no key.
    return mutate(QStringLiteral("lead:") + lead.id, [this, copy]() { return saveLead(copy); });
}

QCoro::Task<bool> AppState::toggleLeadStar(Lead lead) {
    Lead copy = copyOf(lead);
    copy.starred = !copy.starred;
    // False leaves out the activity entry, so starring a lead does not fill the history.
    return mutate(QStringLiteral("lead:") + lead.id, [this, copy]() { return saveLead(copy, false); });
}

// Unlike a lead's star, this one is logged as "Client saved.", because saveClient logs each save.
QCoro::Task<bool> AppState::toggleClientStar(Client client) {
    Client copy = copyOf(client);
    copy.starred = !copy.starred;
    return mutate(QStringLiteral("client:") + client.id, [this, copy]() { return saveClient(copy); });
}

// The caller's deal is not altered. The new stage shows in the list only after the save has gone
// through.
QCoro::Task<bool> AppState::changeDealStage(Deal deal, DealStage stage) {
    Deal copy = copyOf(deal);
    copy.stage = stage;
    return mutate(QStringLiteral("deal:") + deal.id, [this, copy]() { return saveDeal(copy); });
}

// Sets the given value instead of flipping it, so repeating the call gives the same result.
QCoro::Task<bool> AppState::setTaskDone(FollowUpTask task, bool done) {
    FollowUpTask copy = copyOf(task);
    copy.done = done;
    return mutate(QStringLiteral("task:") + task.id, [this, copy]() { return saveTask(copy); });
}
