// Running a CRM import: the writes with their journal, progress and cancel, and taking them back.
#include "screens/crm/tools/crm_transfer.h"

#include "screens/crm/tools/crm_import_journal.h"
#include "services/crm/crm_state.h"

#include <optional>
#include <stdexcept>

namespace crm_transfer {
namespace {

// Carries out an import plan against the repository one record at a time, and takes written
// records back after a cancel, a failure or an interrupted run. Developers come first and tasks
// last, so that ids from earlier saves can be put into the records that name them. With a journal,
// each import write is announced, sent, then confirmed, and it leaves an undo step in the shared
// Runner. heldCopy supplies the store's present form of a record; it must be taken before the
// write, because it is what an undo saves back. After an await the life token is checked before
// the state is touched again.
template <class T>
std::optional<T> heldCopy(const std::vector<T>& held, const QString& id) {
    for (const T& record : held) {
        if (record.id == id) {
            return T::fromJson(record.toJson());
        }
    }
    return std::nullopt;
}

// The pointer must not be null, as rethrow_exception needs a real exception; run() tests it before
// calling. An exception with a blank message, or one not derived from std::exception, gets the
// general sentence.
QString errorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what()).trimmed();
        return text.isEmpty() ? QStringLiteral("The back end did not accept a record.") : text;
    } catch (...) {
        return QStringLiteral("The back end did not accept a record.");
    }
}

// One undo step: what to call on the repository to take a write back.
struct Undo {
    // remove takes back a create and needs just the id; restore takes back an update by saving
    // `previous` over the record.
    enum class Kind { remove, restore } kind;
    QString section;  // "developers" … "tasks"
    QString id;
    boost::json::object previous;  // restore: the record's client JSON before the import
};

// The saved id of a record the document knew as `documentId` (created by this import), or the id as is.
QString mapped(const QHash<QString, QString>& saved, const QString& documentId) {
    // The second argument is the fallback: with saved = {d1 → 57}, d1 gives 57 while d9 comes back
    // as d9.
    return saved.value(documentId, documentId);
}

// What one run carries between its steps. It lives in the frame of run() or undoInterrupted(),
// which stays suspended while a step runs, so the steps can hold a plain pointer to it.
struct Runner {
    AppState* state;
    // Turns false when the state is gone. The flag is shared, so it can still be read then, while
    // `state` must not be used.
    std::shared_ptr<const bool> alive;
    std::shared_ptr<Control> control;
    Plan plan;
    QHash<QString, QString> savedIds;  // document id → saved id, for records this import (or its journal) saved
    // In write order and walked backwards, so that a new deal is deleted before the project it
    // names.
    std::vector<Undo> undo;
    std::size_t done = 0;

    // The token is tested first: once it is false, disposed() would be a call on a state that no
    // longer exists.
    [[nodiscard]] bool stillThere() const { return *alive && !state->disposed(); }
    void report() const {
        if (control && control->progress) {
            control->progress(done, plan.total());
        }
    }
};

// Writes one record; false when the run must stop (cancel or failure; `failure` is then set on a failure).
template <class T>
QCoro::Task<bool> writeOne(Runner* run, T record, std::optional<T> previous, QString section,
                           std::exception_ptr* failure) {
    // A cancel takes effect here, before a write is sent. One already sent is let finish, so that
    // its result is known and can be undone.
    if (run->control && run->control->cancelRequested.load()) {
        co_return false;
    }
    const std::shared_ptr<const bool> alive = run->alive;
    // Read before the save, like documentId below: documentIds is keyed by the local id, while
    // record.id is read again after the save as the saved one.
    const bool create = record.localId;
    const QString documentId = run->plan.documentIds.value(record.id, record.id);
    CrmImportJournal* journal = run->control ? run->control->journal.get() : nullptr;
    // The row is written before the request. If the program ends while the request is under way,
    // the row without a saved id shows that the write may have arrived, and the stored previous
    // form lets a later session restore an update.
    if (journal != nullptr &&
        !journal->intend(section, documentId, previous ? std::optional(previous->toJson()) : std::nullopt)) {
        *failure = std::make_exception_ptr(std::runtime_error("The import journal could not be written."));
        co_return false;
    }
    LaravelRepository& repository = run->state->repository();
    try {
        // The closing else stands for FollowUpTask, so a new record type needs its own branch
        // before it.
        if constexpr (std::is_same_v<T, Developer>) {
            auto saving = repository.upsertDeveloper(record);
            co_await std::move(saving);
        } else if constexpr (std::is_same_v<T, Project>) {
            auto saving = repository.upsertProject(record);
            co_await std::move(saving);
        } else if constexpr (std::is_same_v<T, Lead>) {
            auto saving = repository.upsertLead(record);
            co_await std::move(saving);
        } else if constexpr (std::is_same_v<T, Client>) {
            auto saving = repository.upsertClient(record);
            co_await std::move(saving);
        } else if constexpr (std::is_same_v<T, Deal>) {
            auto saving = repository.upsertDeal(record);
            co_await std::move(saving);
        } else {
            auto saving = repository.upsertTask(record);
            co_await std::move(saving);
        }
    } catch (...) {
        // With the state gone `failure` stays unset; run() tests the token before it looks at it.
        if (*alive) {
            *failure = std::current_exception();
        }
        co_return false;
    }
    // Returns before the journal is told, so this row keeps no saved id and later counts as
    // unanswered.
    if (!*alive) {
        co_return false;
    }
    // Not checked: the record is saved, and a journal that fails now only lacks its id (a re-import
    // then finds the record by its content).
    if (journal != nullptr) {
        (void)journal->saved(section, documentId, record.id);
    }
    if (create) {
        // From here on, a record that names documentId is pointed at the saved id.
        run->savedIds.insert(documentId, record.id);
        run->undo.push_back({Undo::Kind::remove, section, record.id, {}});
    } else if (previous) {
        run->undo.push_back({Undo::Kind::restore, section, record.id, previous->toJson()});
    }
    ++run->done;
    run->report();
    co_return true;
}

// Takes back one write. An exception from the repository becomes false, so the caller can count it
// and go on with the other steps. The cancel flag is not looked at, since it is already set when a
// cancel led here.
QCoro::Task<bool> undoOne(Runner* run, Undo step) {
    const std::shared_ptr<const bool> alive = run->alive;
    LaravelRepository& repository = run->state->repository();
    try {
        // Both chains below treat a section they do not name as tasks, so these strings must match
        // the ones run() passes to writeOne.
        if (step.kind == Undo::Kind::remove) {
            if (step.section == u"developers") {
                auto removing = repository.deleteDeveloper(step.id);
                co_await std::move(removing);
            } else if (step.section == u"projects") {
                auto removing = repository.deleteProject(step.id);
                co_await std::move(removing);
            } else if (step.section == u"leads") {
                auto removing = repository.deleteLead(step.id);
                co_await std::move(removing);
            } else if (step.section == u"clients") {
                auto removing = repository.deleteClient(step.id);
                co_await std::move(removing);
            } else if (step.section == u"deals") {
                auto removing = repository.deleteDeal(step.id);
                co_await std::move(removing);
            } else {
                auto removing = repository.deleteTask(step.id);
                co_await std::move(removing);
            }
        } else if (step.section == u"developers") {
            Developer record = Developer::fromJson(step.previous);
            auto saving = repository.upsertDeveloper(record);
            co_await std::move(saving);
        } else if (step.section == u"projects") {
            Project record = Project::fromJson(step.previous);
            auto saving = repository.upsertProject(record);
            co_await std::move(saving);
        } else if (step.section == u"leads") {
            Lead record = Lead::fromJson(step.previous);
            auto saving = repository.upsertLead(record);
            co_await std::move(saving);
        } else if (step.section == u"clients") {
            Client record = Client::fromJson(step.previous);
            auto saving = repository.upsertClient(record);
            co_await std::move(saving);
        } else if (step.section == u"deals") {
            Deal record = Deal::fromJson(step.previous);
            auto saving = repository.upsertDeal(record);
            co_await std::move(saving);
        } else {
            FollowUpTask record = FollowUpTask::fromJson(step.previous);
            auto saving = repository.upsertTask(record);
            co_await std::move(saving);
        }
    } catch (...) {
        co_return false;
    }
    co_return *alive;
}

// Points a task at the saved record of what it names, when this import created that record.
void remapTask(FollowUpTask& task, const QHash<QString, QString>& saved) {
    task.relatedId = mapped(saved, task.relatedId);
}

// Pairs start() with end() on each way out of the coroutine. The token is tested because the state
// may go away while the coroutine waits.
struct BusyGuard {
    AppState* state;
    std::shared_ptr<const bool> alive;
    BusyGuard(AppState* s, std::shared_ptr<const bool> a) : state(s), alive(std::move(a)) {
        state->busy().start(QStringLiteral("Importing data"));
    }
    ~BusyGuard() {
        if (*alive) {
            state->busy().end();
        }
    }
    // A copy would call end() a second time for one start().
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

}  // namespace

QCoro::Task<Outcome> run(AppState& state, Plan plan, std::shared_ptr<Control> control) {
    Runner runner{&state, state.lifeToken(), std::move(control), std::move(plan), {}, {}, 0};
    // Starts from the ids an earlier run of the same document saved, so references to records that
    // need no write this time are mapped too.
    runner.savedIds = runner.plan.savedIds;
    Runner* self = &runner;
    Outcome outcome;
    outcome.unchanged = runner.plan.unchanged;
    if (!runner.stillThere()) {
        outcome.kind = Outcome::Kind::failed;
        outcome.message = QStringLiteral("The CRM was closed.");
        co_return outcome;
    }
    const std::shared_ptr<const bool> alive = runner.alive;
    BusyGuard busy(&state, alive);
    runner.report();
    std::exception_ptr failure;
    // Once false, the conditions of all the remaining loops fail, so no later section starts.
    bool going = true;
    Document& writes = runner.plan.writes;
    for (std::size_t i = 0; going && i < writes.developers.size(); ++i) {
        auto step =
            writeOne(self, writes.developers[i], heldCopy(state.developers(), writes.developers[i].id),
                     QStringLiteral("developers"), &failure);
        going = co_await std::move(step);
    }
    // Say the document's developer d1 is new and was saved as 57: writeOne stored d1 → 57, so a
    // project with developerId d1 is sent with 57. Written before its developer, it would carry an
    // id the back end does not know.
    for (std::size_t i = 0; going && i < writes.projects.size(); ++i) {
        Project record = writes.projects[i];
        record.developerId = mapped(runner.savedIds, record.developerId);
        auto step = writeOne(self, record, heldCopy(state.projects(), record.id), QStringLiteral("projects"),
                             &failure);
        going = co_await std::move(step);
    }
    for (std::size_t i = 0; going && i < writes.leads.size(); ++i) {
        auto step = writeOne(self, writes.leads[i], heldCopy(state.leads(), writes.leads[i].id),
                             QStringLiteral("leads"), &failure);
        going = co_await std::move(step);
    }
    for (std::size_t i = 0; going && i < writes.clients.size(); ++i) {
        auto step = writeOne(self, writes.clients[i], heldCopy(state.clients(), writes.clients[i].id),
                             QStringLiteral("clients"), &failure);
        going = co_await std::move(step);
    }
    for (std::size_t i = 0; going && i < writes.deals.size(); ++i) {
        // The copy is remapped and the plan keeps the document's ids. Leads, clients and projects
        // are done by now, so the ids of new ones are in savedIds.
        Deal record = writes.deals[i];
        record.leadId = mapped(runner.savedIds, record.leadId);
        record.clientId = mapped(runner.savedIds, record.clientId);
        record.projectId = mapped(runner.savedIds, record.projectId);
        auto step =
            writeOne(self, record, heldCopy(state.deals(), record.id), QStringLiteral("deals"), &failure);
        going = co_await std::move(step);
    }
    for (std::size_t i = 0; going && i < writes.tasks.size(); ++i) {
        FollowUpTask record = writes.tasks[i];
        remapTask(record, runner.savedIds);
        auto step =
            writeOne(self, record, heldCopy(state.tasks(), record.id), QStringLiteral("tasks"), &failure);
        going = co_await std::move(step);
    }
    // Comes before the undo: without the state there is no repository to undo through, and the
    // journal is left uncleared so that the writes can be dealt with later.
    if (!*alive) {
        outcome.kind = Outcome::Kind::failed;
        outcome.message = QStringLiteral("The CRM was closed.");
        co_return outcome;
    }
    outcome.written = runner.done;
    if (!going) {
        // A stop without an exception is a cancel. With three writes and a cancel during the
        // second, the second still finishes, the third is not sent, and two steps are undone.
        outcome.kind = failure ? Outcome::Kind::failed : Outcome::Kind::cancelled;
        if (failure) {
            outcome.message = errorText(failure);
        }
        // Take back what was written, newest first.
        for (auto step = runner.undo.rbegin(); step != runner.undo.rend(); ++step) {
            auto undoing = undoOne(self, *step);
            const bool undone = co_await std::move(undoing);
            if (!*alive) {
                co_return outcome;
            }
            if (!undone) {
                // The loop goes on, so one failed step does not leave the older writes in place as
                // well.
                ++outcome.notUndone;
            }
        }
        outcome.written = 0;
    }
    // Finished, or wholly taken back: nothing to offer at the next start.
    if (runner.control && runner.control->journal && outcome.notUndone == 0) {
        runner.control->journal->clear();
    }
    if (!runner.stillThere()) {
        co_return outcome;
    }
    // Done after a cancel or failure too, since the writes and their undo both went to the back
    // end.
    auto reread = state.refreshAll();
    co_await std::move(reread);
    if (!*alive || outcome.kind != Outcome::Kind::imported) {
        co_return outcome;
    }
    // The records are saved by now, so a failed log entry takes nothing back: the kind stays
    // imported and the message serves as a warning.
    try {
        auto logging = state.log(ActivityType::system, QStringLiteral("app"), QStringLiteral("import"),
                                 QStringLiteral("Data imported from JSON."));
        co_await std::move(logging);
    } catch (...) {
        outcome.message = QStringLiteral(
            "Data imported from JSON. Activity history could not be updated. Refresh "
            "to check it; do not save again.");
    }
    co_return outcome;
}

// Builds the undo list from the journal's rows instead of from a live run. The kind is cancelled
// in every case, so the caller has to read notUndone to learn how it went.
QCoro::Task<Outcome> undoInterrupted(AppState& state, std::shared_ptr<CrmImportJournal> journal) {
    Outcome outcome;
    outcome.kind = Outcome::Kind::cancelled;
    const std::optional<CrmImportJournal::Interrupted> left = journal ? journal->interrupted() : std::nullopt;
    if (!left) {
        co_return outcome;
    }
    // Without a control there is no cancel, progress or journal writing; undoOne needs just the
    // state and the token.
    Runner runner{&state, state.lifeToken(), nullptr, Plan{}, {}, {}, 0};
    Runner* self = &runner;
    const std::shared_ptr<const bool> alive = runner.alive;
    BusyGuard busy(&state, alive);
    std::size_t unanswered = 0;
    for (const CrmImportJournal::Row& row : left->rows) {
        if (row.savedId.isEmpty()) {
            ++unanswered;  // sent, never answered: the store's lists show whether it arrived
        } else if (row.previous) {
            runner.undo.push_back({Undo::Kind::restore, row.section, row.savedId, *row.previous});
        } else {
            runner.undo.push_back({Undo::Kind::remove, row.section, row.savedId, {}});
        }
    }
    for (auto step = runner.undo.rbegin(); step != runner.undo.rend(); ++step) {
        auto undoing = undoOne(self, *step);
        const bool undone = co_await std::move(undoing);
        if (!*alive) {
            co_return outcome;
        }
        if (!undone) {
            ++outcome.notUndone;
        }
    }
    // A step that failed may be tried again from the journal; a write never answered cannot be.
    if (outcome.notUndone == 0) {
        journal->clear();
    }
    // Added after the test above, so unanswered writes are reported but do not keep the journal.
    // Five rows with one unanswered give four steps; if all four succeed, the journal is cleared
    // and 1 is reported.
    outcome.notUndone += unanswered;
    if (runner.stillThere()) {
        auto reread = state.refreshAll();
        co_await std::move(reread);
    }
    co_return outcome;
}

}  // namespace crm_transfer
