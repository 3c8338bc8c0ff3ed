// Export and checked, undoable import of the CRM's records.
#include "screens/crm/tools/crm_transfer.h"

#include "screens/crm/tools/crm_import_journal.h"
#include "services/crm/crm_state.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <QSet>

#include <array>
#include <optional>
#include <string_view>

namespace crm_transfer {
namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

// ---- Export ---------------------------------------------------------------------------------------------

template <class T>
void appendList(QString& out, const char* key, const std::vector<T>& records, bool last) {
    // Builds one section of the export by hand and appends it to `out`. `key` goes in unescaped,
    // so it must be a plain name. `last` decides the comma after the section: JSON allows no
    // trailing comma, so exactly the final call of an export passes true.
    out += QStringLiteral("  \"") + QString::fromLatin1(key) + QStringLiteral("\": [");
    for (std::size_t i = 0; i < records.size(); ++i) {
        object json = records[i].toJson();
        json.erase("localId");  // a document never carries the client's unsaved marker
        // The separator goes before each record rather than after it, so nothing has to be removed
        // at the end. Two records give "[", newline, the first, a comma, newline, the second.
        out += (i == 0 ? QStringLiteral("\n    ") : QStringLiteral(",\n    "));
        out += QString::fromStdString(json_write::serialize(json));
    }
    // An empty list stays on one line as "[]"; otherwise the closing bracket gets its own line,
    // indented like the section's key.
    out += records.empty() ? QStringLiteral("]") : QStringLiteral("\n  ]");
    out += last ? QStringLiteral("\n") : QStringLiteral(",\n");
}

// ---- The document's shape -------------------------------------------------------------------------------

enum class FieldKind { text, boolean, number, integer, date, optionalDate, optionalInteger, oneOf };

// One allowed field of a record. `name` is only a view, so it must point to text that outlives the
// table, as the string literals below do. `choices` is filled for `oneOf` alone and stays empty
// for the other kinds.
struct Field {
    std::string_view name;
    FieldKind kind;
    std::vector<QString> choices = {};
};

// These lists are matched exactly, including case: "buyer" is accepted, "Buyer" is refused. They
// also appear, in this order, in the message for a wrong value.
const std::vector<QString> kLeadTypes{QStringLiteral("seller"), QStringLiteral("buyer")};
const std::vector<QString> kLeadStatuses{QStringLiteral("newLead"),     QStringLiteral("contacted"),
                                         QStringLiteral("qualified"),   QStringLiteral("viewing"),
                                         QStringLiteral("negotiating"), QStringLiteral("won"),
                                         QStringLiteral("lost")};
const std::vector<QString> kPriorities{QStringLiteral("low"), QStringLiteral("medium"),
                                       QStringLiteral("high"), QStringLiteral("urgent")};
const std::vector<QString> kStages{QStringLiteral("intake"),   QStringLiteral("shortlist"),
                                   QStringLiteral("viewing"),  QStringLiteral("offer"),
                                   QStringLiteral("contract"), QStringLiteral("closed"),
                                   QStringLiteral("canceled")};

// The fields a lead may have in a document. A name that is not in the table makes the import fail,
// so a field newly written by the record's `toJson` must be added here too, or an export could not
// be read back. "localId" is accepted although `appendList` leaves it out. The table is built on
// the first call and copies the choice lists, which must be initialised by then.
const std::vector<Field>& leadFields() {
    static const std::vector<Field> fields{
        {"id", FieldKind::text},
        {"localId", FieldKind::boolean},
        {"type", FieldKind::oneOf, kLeadTypes},
        {"name", FieldKind::text},
        {"phone", FieldKind::text},
        {"email", FieldKind::text},
        {"source", FieldKind::text},
        {"status", FieldKind::oneOf, kLeadStatuses},
        {"priority", FieldKind::oneOf, kPriorities},
        {"assignedTo", FieldKind::text},
        {"assignedToUserId", FieldKind::optionalInteger},
        {"budgetMin", FieldKind::number},
        {"budgetMax", FieldKind::number},
        {"preferredArea", FieldKind::text},
        {"bedrooms", FieldKind::integer},
        {"starred", FieldKind::boolean},
        {"createdAt", FieldKind::date},
        {"updatedAt", FieldKind::date},
        {"notes", FieldKind::text},
        {"tags", FieldKind::text},
        {"nextFollowUp", FieldKind::optionalDate},
        {"purchased", FieldKind::boolean},
        {"cost", FieldKind::number},
        {"campaign", FieldKind::text},
    };
    return fields;
}
// Unlike a lead's "type", a client's is free text here, so any string passes the shape check.
const std::vector<Field>& clientFields() {
    static const std::vector<Field> fields{
        {"id", FieldKind::text},    {"localId", FieldKind::boolean}, {"name", FieldKind::text},
        {"phone", FieldKind::text}, {"email", FieldKind::text},      {"type", FieldKind::text},
        {"notes", FieldKind::text}, {"starred", FieldKind::boolean}, {"createdAt", FieldKind::date},
    };
    return fields;
}
const std::vector<Field>& developerFields() {
    static const std::vector<Field> fields{
        {"id", FieldKind::text},    {"localId", FieldKind::boolean},  {"name", FieldKind::text},
        {"phone", FieldKind::text}, {"email", FieldKind::text},       {"website", FieldKind::text},
        {"notes", FieldKind::text}, {"featured", FieldKind::boolean},
    };
    return fields;
}
// "developerId" is checked only for being text. Whether such a developer exists, in the document
// or in the store, is not looked up while reading.
const std::vector<Field>& projectFields() {
    static const std::vector<Field> fields{
        {"id", FieldKind::text},          {"localId", FieldKind::boolean},
        {"name", FieldKind::text},        {"developerId", FieldKind::text},
        {"location", FieldKind::text},    {"propertyType", FieldKind::text},
        {"priceFrom", FieldKind::number}, {"handoverYear", FieldKind::integer},
        {"paymentPlan", FieldKind::text}, {"active", FieldKind::boolean},
        {"notes", FieldKind::text},
    };
    return fields;
}
// "leadId", "clientId" and "projectId" are likewise checked as plain text; only "stage" is tied to
// a fixed list.
const std::vector<Field>& dealFields() {
    static const std::vector<Field> fields{
        {"id", FieldKind::text},        {"localId", FieldKind::boolean}, {"leadId", FieldKind::text},
        {"clientId", FieldKind::text},  {"projectId", FieldKind::text},  {"stage", FieldKind::oneOf, kStages},
        {"value", FieldKind::number},   {"currency", FieldKind::text},   {"createdAt", FieldKind::date},
        {"updatedAt", FieldKind::date},
    };
    return fields;
}
// Shares `kPriorities` with the leads, so a change to that list alters what both sections accept.
const std::vector<Field>& taskFields() {
    static const std::vector<Field> fields{
        {"id", FieldKind::text},
        {"localId", FieldKind::boolean},
        {"title", FieldKind::text},
        {"relatedType", FieldKind::text},
        {"relatedId", FieldKind::text},
        {"dueAt", FieldKind::date},
        {"priority", FieldKind::oneOf, kPriorities},
        {"done", FieldKind::boolean},
        {"notes", FieldKind::text},
    };
    return fields;
}

// The length is passed explicitly because a string_view need not end in a null character.
QString quoted(std::string_view text) {
    return u'"' + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) + u'"';
}

// "Lead 3" (counting from 1) and the reason.
[[noreturn]] void refuse(const QString& what, std::size_t index, const QString& reason) {
    // Row index 2 of the leads reads "Lead 3: ...". Since this always throws, callers need no
    // return after it, and `checkField` can end its last case with the call.
    throw ImportError(what + u' ' + QString::number(index + 1) + QStringLiteral(": ") + reason);
}

// Checks the JSON type of one value before `fromJson` sees it, so a wrong type is reported with
// its row and field name. Returns normally when the value fits and throws `ImportError` through
// `refuse` otherwise.
void checkField(const Field& field, const value& found, const QString& what, std::size_t index) {
    const QString name = quoted(field.name);
    if (found.is_null()) {
        return;  // a missing value: the record's default
    }
    switch (field.kind) {
        case FieldKind::text:
            if (!found.is_string()) {
                refuse(what, index, name + QStringLiteral(" must be text."));
            }
            return;
        case FieldKind::boolean:
            if (!found.is_bool()) {
                refuse(what, index, name + QStringLiteral(" must be true or false."));
            }
            return;
        case FieldKind::number:
            if (!found.is_number()) {
                refuse(what, index, name + QStringLiteral(" must be a number."));
            }
            return;
        case FieldKind::integer:
        // The test is on how the number is stored, not on its value: 3 is held as an integer and
        // passes, while 3.0 is held as a double and is refused. A `number` field takes both.
        case FieldKind::optionalInteger:
            if (!found.is_int64() && !found.is_uint64()) {
                refuse(what, index, name + QStringLiteral(" must be a whole number."));
            }
            return;
        case FieldKind::date:
        // The optional kinds are treated exactly like the required ones here, because null has
        // already been let through for every kind. They differ only in what they tell the reader
        // of the table.
        case FieldKind::optionalDate:
            if (!found.is_string() || !crm_home::DateTime::tryParse(json_read::textForm(found))) {
                refuse(what, index,
                       name + QStringLiteral(" must be a date and time such as 2025-01-31T09:30:00.000Z."));
            }
            return;
        case FieldKind::oneOf: {
            const QString text = found.is_string() ? json_read::textForm(found) : QString();
            for (const QString& choice : field.choices) {
                if (found.is_string() && choice == text) {
                    return;
                }
            }
            // Reached only when no choice matched, which includes a value that is not a string.
            // For a lead's type in the first row the message is: Lead 1: "type" must be one of
            // seller, buyer.
            QStringList names;
            for (const QString& choice : field.choices) {
                names.append(choice);
            }
            refuse(what, index,
                   name + QStringLiteral(" must be one of ") + names.join(QStringLiteral(", ")) + u'.');
        }
    }
}

// Turns one section into records, or throws at the first bad row, so a caller gets either the
// complete list or nothing. Each row passes through three steps: field names and types against
// `fields`, conversion by `T::fromJson`, then the id. `what` is the singular name used in
// messages.
template <class T>
std::vector<T> readList(const object& document, std::string_view key, const QString& what,
                        const std::vector<Field>& fields) {
    std::vector<T> records;
    const value* list = document.if_contains(key);
    // A section that is absent or null counts as empty, so a document may hold just some of the
    // lists.
    if (list == nullptr || list->is_null()) {
        return records;
    }
    if (!list->is_array()) {
        throw ImportError(quoted(key) + QStringLiteral(" must be a list."));
    }
    QHash<QString, std::size_t> seen;
    records.reserve(list->as_array().size());
    for (std::size_t i = 0; i < list->as_array().size(); ++i) {
        const value& item = list->as_array()[i];
        if (!item.is_object()) {
            refuse(what, i, QStringLiteral("is not a JSON object."));
        }
        const object& json = item.as_object();
        // Walks the fields that are present, not the table, so a missing field is no error at this
        // point. An unknown name is refused instead of skipped; otherwise a misspelt field would
        // be lost without a word.
        for (const auto& entry : json) {
            const std::string_view name(entry.key().data(), entry.key().size());
            const auto known = std::find_if(fields.begin(), fields.end(),
                                            [&name](const Field& field) { return field.name == name; });
            if (known == fields.end()) {
                refuse(what, i, QStringLiteral("unknown field ") + quoted(name) + u'.');
            }
            checkField(*known, entry.value(), what, i);
        }
        // Declared outside the try block so that it is still in scope for the push below; `T`
        // therefore needs a default constructor.
        T record;
        try {
            record = T::fromJson(json);
        } catch (const std::exception& failure) {
            // Whatever `fromJson` throws as a std::exception is rethrown as an `ImportError`
            // naming the row, so callers have one error type to handle for bad rows.
            refuse(what, i, QString::fromUtf8(failure.what()));
        }
        // A row without an id, or with a null one, skips both the empty and the duplicate check.
        if (const value* id = json.if_contains("id"); id != nullptr && id->is_string()) {
            // Trimming serves only the emptiness test. Ids are compared as written, so "a" and "a
            // " count as two different ids.
            const QString text = json_read::textForm(*id);
            if (text.trimmed().isEmpty()) {
                refuse(what, i, QStringLiteral("\"id\" is empty."));
            }
            // `seen` maps an id to the row that first used it. If rows 0 and 2 of the leads both
            // have id "a", the message is: Lead 3: repeats the id "a" of lead 1. The map lives for
            // one call, so ids are compared within one section only.
            if (const auto earlier = seen.constFind(text); earlier != seen.cend()) {
                refuse(what, i,
                       QStringLiteral("repeats the id \"") + text + QStringLiteral("\" of ") +
                           what.toLower() + u' ' + QString::number(*earlier + 1) + u'.');
            }
            seen.insert(text, i);
        }
        records.push_back(std::move(record));
    }
    return records;
}

// The section names `read` accepts. A new section also needs its own call in `exportText`, `read`
// and `plan`, and its name in the messages of `read`.
constexpr std::array<std::string_view, 6> kSections{"developers", "projects", "leads",
                                                    "clients",    "deals",    "tasks"};

// ---- Plan -------------------------------------------------------------------------------------------------

// The record's fields without what the back end decides (its id and times).
template <class T>
object content(const T& record) {
    // Lets a row of the document be compared with the stored record it became, whose id and times
    // may differ from the document's. Boost.JSON compares objects without regard to key order, so
    // only names and values count.
    object json = record.toJson();
    for (const char* key : {"id", "localId", "createdAt", "updatedAt"}) {
        json.erase(key);
    }
    return json;
}

// The id of the store's record that an earlier, unfinished run wrote for `record`'s row: the journal's
// saved id, or, for a write whose answer never came, a held record of the same content not yet taken.
template <class T>
std::optional<QString> journalTarget(const T& record, const QString& section, const std::vector<T>& held,
                                     const QHash<QString, QString>& journalIds, QSet<QString>& taken) {
    // The key is built from the document's own id, so this must run before `planList` replaces
    // `record.id`. A row the journal does not know gives no target and is then matched by its id
    // like any other.
    const auto row = journalIds.constFind(CrmImportJournal::rowKey(section, record.id));
    if (row == journalIds.cend()) {
        return std::nullopt;
    }
    // An id was saved, so it is returned as it stands, without checking that the store still holds
    // it; `planList` does that.
    if (!row->isEmpty()) {
        taken.insert(*row);
        return *row;
    }
    // The journal has the row but no id, so the held records are searched in order for equal
    // content. `taken` keeps two identical rows from claiming one record: with equal held records
    // A and B, the first row gets A and the second gets B.
    const object wanted = content(record);
    for (const T& candidate : held) {
        if (!taken.contains(candidate.id) && content(candidate) == wanted) {
            taken.insert(candidate.id);
            return candidate.id;
        }
    }
    return std::nullopt;
}

// Sorts each incoming record into exactly one of three outcomes: unchanged, update or create.
// Unchanged records are only counted; the other two are also appended to `writes`, in the
// document's order. The counters and id maps in `plan` add up over the calls for the different
// sections.
template <class T>
void planList(const std::vector<T>& incoming, const std::vector<T>& held, std::vector<T>& writes, Plan& plan,
              const QString& section, const QHash<QString, QString>* journalIds) {
    QHash<QString, int> byId;
    // Runs backwards because `insert` replaces an earlier entry: if an id occurs more than once,
    // the first record holding it wins. Ids x, y, x leave x at index 0. With nothing held the loop
    // starts at -1 and does not run.
    for (int i = static_cast<int>(held.size()) - 1; i >= 0; --i) {
        byId.insert(held[static_cast<std::size_t>(i)].id, i);
    }
    QSet<QString> taken;
    if (journalIds != nullptr) {
        // Every saved id is reserved before the first row is handled. Otherwise a row matched by
        // content could claim a record that the journal has saved for a later row.
        for (const QString& saved : *journalIds) {
            taken.insert(saved);
        }
    }
    for (const T& incomingRecord : incoming) {
        T record = incomingRecord;
        if (journalIds != nullptr) {
            // The target must also still be in the store. If it is not, the row keeps its document
            // id and goes through the ordinary lookup below, which may end in a create.
            if (const std::optional<QString> target = journalTarget(record, section, held, *journalIds, taken);
                target && byId.contains(*target)) {
                // Both maps are filled before `record.id` is overwritten, since they need the
                // document's id. Clearing `localId` afterwards is what lets the lookup below find
                // the target.
                plan.savedIds.insert(record.id, *target);
                plan.documentIds.insert(*target, record.id);
                record.id = *target;
                record.localId = false;
            }
        }
        // A record marked `localId` is not looked up at all and becomes a create, even if a held
        // record has the same id.
        const auto found = record.localId ? byId.cend() : byId.constFind(record.id);
        if (found != byId.cend()) {
            const T& existing = held[static_cast<std::size_t>(*found)];
            // Compares the whole serialised records, not just `content`, so a difference in any
            // field that `toJson` writes makes this an update.
            if (existing.toJson() == record.toJson()) {
                ++plan.unchanged;
                continue;
            }
            T update = record;
            update.localId = false;
            writes.push_back(std::move(update));
            ++plan.updates;
            continue;
        }
        // The record gets a fresh id instead of the document's, and `documentIds` keeps the way
        // back from new to old. References in other rows, such as a deal's "leadId", are copied as
        // they are and still hold the document's ids.
        T create = record;
        create.id = crm_home::id();
        create.localId = true;
        plan.documentIds.insert(create.id, record.id);
        writes.push_back(std::move(create));
        ++plan.creates;
    }
}

}  // namespace

// Keeps the text twice: as UTF-8 for `what()`, and as a QString so that the interface can show it
// without converting back.
ImportError::ImportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

QString exportText(const std::vector<Developer>& developers, const std::vector<Project>& projects,
                   const std::vector<Lead>& leads, const std::vector<Client>& clients,
                   const std::vector<Deal>& deals, const std::vector<FollowUpTask>& tasks) {
    // The header is joined as plain text, so `kFormat` must contain nothing that JSON would need
    // escaped. The time is converted to UTC first, which makes it independent of the machine's
    // time zone.
    QString out = QStringLiteral("{\n  \"format\": \"") + QString::fromLatin1(kFormat) +
                  QStringLiteral("\",\n  \"version\": ") + QString::number(kVersion) +
                  QStringLiteral(",\n  \"exportedAt\": \"") +
                  crm_home::isoText(crm_home::DateTime::now().toUtc()) + QStringLiteral("\",\n");
    // The same order as in `read` and `plan`: developers come before the projects that name them,
    // and leads, clients and projects before the deals.
    appendList(out, "developers", developers, false);
    appendList(out, "projects", projects, false);
    appendList(out, "leads", leads, false);
    appendList(out, "clients", clients, false);
    appendList(out, "deals", deals, false);
    appendList(out, "tasks", tasks, true);
    out += QStringLiteral("}\n");
    return out;
}

QString exportText(const AppState& state) {
    return exportText(state.developers(), state.projects(), state.leads(), state.clients(), state.deals(),
                      state.tasks());
}

boost::json::value parseJson(const QString& text) {
    // Parsing works on the UTF-8 bytes, and the failure's offset counts bytes too, so the position
    // below has to be worked out from `bytes` and not from `text`.
    const QByteArray bytes = text.toUtf8();
    try {
        return json_read::parse(bytes);
    } catch (const json_read::JsonParseError& failure) {
        // Line and column of where the text stops being JSON.
        const std::size_t offset =
            std::min<std::size_t>(failure.offset(), static_cast<std::size_t>(bytes.size()));
        const QByteArray before = bytes.left(static_cast<qsizetype>(offset));
        const int line = static_cast<int>(before.count('\n')) + 1;
        const int column =
            static_cast<int>(QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)).size()) + 1;
        throw ImportError(QStringLiteral("The text is not valid JSON (line ") + QString::number(line) +
                          QStringLiteral(", column ") + QString::number(column) + QStringLiteral(")."));
    }
}

// Checks the top-level keys first, then reads the sections one after another. The first problem
// throws, so no partly filled `Document` is returned. Nothing here touches the store.
Document read(const boost::json::value& json) {
    if (!json.is_object()) {
        throw ImportError(
            QStringLiteral("The JSON must be an object holding the CRM's lists (leads, clients, …)."));
    }
    const object& document = json.as_object();
    for (const auto& entry : document) {
        const std::string_view key(entry.key().data(), entry.key().size());
        // "format" and "version" are checked only if present, so a document written by hand may
        // leave them out.
        if (key == "format") {
            if (!entry.value().is_string() || json_read::textForm(entry.value()) != QLatin1String(kFormat)) {
                throw ImportError(QStringLiteral("This is not a ZELTO CRM export (\"format\" must be \"") +
                                  QString::fromLatin1(kFormat) + QStringLiteral("\")."));
            }
        } else if (key == "version") {
            if (!entry.value().is_int64() || entry.value().as_int64() != kVersion) {
                throw ImportError(QStringLiteral("This export's version is not supported (expected ") +
                                  QString::number(kVersion) + QStringLiteral(")."));
            }
        } else if (key == "exportedAt") {
            // The export time is informational; its value is accepted whatever its type.
            continue;
        } else if (std::find(kSections.begin(), kSections.end(), key) == kSections.end()) {
            throw ImportError(
                QStringLiteral("Unknown section ") + quoted(key) +
                QStringLiteral(". Expected developers, projects, leads, clients, deals or tasks."));
        }
    }
    // Tests for the key alone: {"leads": []} or {"leads": null} passes and gives an empty
    // document, while {} or a document with only a header is refused.
    const bool any = std::any_of(kSections.begin(), kSections.end(),
                                 [&document](std::string_view key) { return document.contains(key); });
    if (!any) {
        throw ImportError(QStringLiteral(
            "Nothing to import: the JSON has no developers, projects, leads, clients, deals or tasks."));
    }
    Document out;
    out.developers =
        readList<Developer>(document, "developers", QStringLiteral("Developer"), developerFields());
    out.projects = readList<Project>(document, "projects", QStringLiteral("Project"), projectFields());
    out.leads = readList<Lead>(document, "leads", QStringLiteral("Lead"), leadFields());
    out.clients = readList<Client>(document, "clients", QStringLiteral("Client"), clientFields());
    out.deals = readList<Deal>(document, "deals", QStringLiteral("Deal"), dealFields());
    out.tasks = readList<FollowUpTask>(document, "tasks", QStringLiteral("Task"), taskFields());
    return out;
}

Document parse(const QString& text) {
    return read(parseJson(text));
}

// Works out what an import would write without changing the store, which it only reads.
// `journalIds` is null for a run that does not resume an earlier one; every row is then matched by
// its own id. The section names passed here become part of the journal's row keys, so they must
// equal those used when the journal was written.
Plan plan(const Document& document, const AppState& state, const QHash<QString, QString>* journalIds) {
    Plan out;
    planList(document.developers, state.developers(), out.writes.developers, out, QStringLiteral("developers"),
             journalIds);
    planList(document.projects, state.projects(), out.writes.projects, out, QStringLiteral("projects"),
             journalIds);
    planList(document.leads, state.leads(), out.writes.leads, out, QStringLiteral("leads"), journalIds);
    planList(document.clients, state.clients(), out.writes.clients, out, QStringLiteral("clients"), journalIds);
    planList(document.deals, state.deals(), out.writes.deals, out, QStringLiteral("deals"), journalIds);
    planList(document.tasks, state.tasks(), out.writes.tasks, out, QStringLiteral("tasks"), journalIds);
    return out;
}

}  // namespace crm_transfer
