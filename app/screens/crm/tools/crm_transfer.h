// Export of the CRM's records as one JSON document, and its import: the whole text is checked before
// anything is written, then the records are saved one by one with progress; a failure or a cancel undoes
// what was already written, so nothing is left half-imported.
#pragma once

#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <boost/json/value.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class AppState;
class CrmImportJournal;

namespace crm_transfer {

inline constexpr char kFormat[] = "zelto-crm-export";
inline constexpr int kVersion = 1;

// The document: {"format": "zelto-crm-export", "version": 1, "exportedAt": …, "developers": [...],
// "projects": [...], "leads": [...], "clients": [...], "deals": [...], "tasks": [...]}, each record in its
// client JSON, one record a line. The activity log is the system's own history and is not exported.
[[nodiscard]] QString exportText(const AppState& state);
[[nodiscard]] QString exportText(const std::vector<Developer>& developers,
                                 const std::vector<Project>& projects, const std::vector<Lead>& leads,
                                 const std::vector<Client>& clients, const std::vector<Deal>& deals,
                                 const std::vector<FollowUpTask>& tasks);

// Why a text cannot be imported; the message is ready to show after "Import failed: ".
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message);
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The records a valid document holds, in the order they are written (developers and projects first, so
// that deals and tasks can point at what was just created).
struct Document {
    std::vector<Developer> developers;
    std::vector<Project> projects;
    std::vector<Lead> leads;
    std::vector<Client> clients;
    std::vector<Deal> deals;
    std::vector<FollowUpTask> tasks;

    [[nodiscard]] std::size_t size() const {
        return developers.size() + projects.size() + leads.size() + clients.size() + deals.size() +
               tasks.size();
    }
};

// The text as JSON, or ImportError naming where it stops being JSON. Pure: may run off the UI thread.
[[nodiscard]] boost::json::value parseJson(const QString& text);
// Checks a parsed document and reads its records (on the UI thread: records take their defaults from
// the app's clock).
[[nodiscard]] Document read(const boost::json::value& json);
// parseJson then read. Throws ImportError for text that is not JSON, a document of another
// format or version, an unknown section or field, a record of the wrong shape or with a value of the wrong
// kind (an unknown stage, a date that is not a date …), and an id given twice in one list.
[[nodiscard]] Document parse(const QString& text);

// One write of the import: create a record (none with that id in the store) or update one that differs.
struct Plan {
    Document writes;  // only the records that need a write; a new record carries a fresh local id
    // The id each new record had in the document (its fresh local id → the document's id), so that what
    // points at it in the document can be pointed at the saved record.
    QHash<QString, QString> documentIds;
    // Document id → the id a journal of an earlier, unfinished run of the same document saved it under:
    // what points at that row is pointed at the saved record.
    QHash<QString, QString> savedIds;
    std::size_t creates = 0;
    std::size_t updates = 0;
    std::size_t unchanged = 0;  // equal to what the store holds: not written

    [[nodiscard]] std::size_t total() const { return creates + updates; }
};
// Compares the document with the store (on the UI thread). With `journalIds` (the rows an unfinished
// run of this document wrote, CrmImportJournal::savedIds), a row the journal saved is the store's
// record of its saved id, and a row whose write was sent but never answered is the store's record of
// the same content, when there is one: both are updated (or left as they are), never created again.
[[nodiscard]] Plan plan(const Document& document, const AppState& state,
                        const QHash<QString, QString>* journalIds = nullptr);

// Shared between the running import and whoever may stop it.
struct Control {
    std::atomic<bool> cancelRequested{false};
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Written before and after every write; none: no journal. A journal that cannot be written stops
    // the import as a failed write would.
    std::shared_ptr<CrmImportJournal> journal;
};

struct Outcome {
    enum class Kind { imported, cancelled, failed };
    Kind kind = Kind::imported;
    std::size_t written = 0;
    std::size_t unchanged = 0;
    // failed: why; imported: a warning when the activity entry could not be written.
    QString message;
    // Writes that could not be undone after a cancel or failure (the back end then differs from before).
    std::size_t notUndone = 0;
};

// Writes the plan through the store's repository under the busy label "Importing data", then re-reads
// every list and records "Data imported from JSON.". After a cancel or a failed write, undoes the writes
// already made (deletes what it created, saves back the previous form of what it updated), re-reads the
// lists and reports it. The journal is cleared once the import finished or was wholly taken back; it
// stays when the store went away in the middle.
[[nodiscard]] QCoro::Task<Outcome> run(AppState& state, Plan plan, std::shared_ptr<Control> control);

// Takes back what an unfinished import wrote, as a cancel would have (records it created are deleted,
// records it updated get their previous form back), re-reads the lists and clears the journal when
// everything was taken back.
[[nodiscard]] QCoro::Task<Outcome> undoInterrupted(AppState& state, std::shared_ptr<CrmImportJournal> journal);

}  // namespace crm_transfer
