// Export and checked, undoable import of the CRM's records.
#include "screens/crm/tools/crm_transfer.h"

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
    out += QStringLiteral("  \"") + QString::fromLatin1(key) + QStringLiteral("\": [");
    for (std::size_t i = 0; i < records.size(); ++i) {
        object json = records[i].toJson();
        json.erase("localId");  // a document never carries the client's unsaved marker
        out += (i == 0 ? QStringLiteral("\n    ") : QStringLiteral(",\n    "));
        out += QString::fromStdString(json_write::serialize(json));
    }
    out += records.empty() ? QStringLiteral("]") : QStringLiteral("\n  ]");
    out += last ? QStringLiteral("\n") : QStringLiteral(",\n");
}

// ---- The document's shape -------------------------------------------------------------------------------

enum class FieldKind { text, boolean, number, integer, date, optionalDate, optionalInteger, oneOf };

struct Field {
    std::string_view name;
    FieldKind kind;
    std::vector<QString> choices = {};
};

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
const std::vector<Field>& dealFields() {
    static const std::vector<Field> fields{
        {"id", FieldKind::text},        {"localId", FieldKind::boolean}, {"leadId", FieldKind::text},
        {"clientId", FieldKind::text},  {"projectId", FieldKind::text},  {"stage", FieldKind::oneOf, kStages},
        {"value", FieldKind::number},   {"currency", FieldKind::text},   {"createdAt", FieldKind::date},
        {"updatedAt", FieldKind::date},
    };
    return fields;
}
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

QString quoted(std::string_view text) {
    return u'"' + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) + u'"';
}

// "Lead 3" (counting from 1) and the reason.
[[noreturn]] void refuse(const QString& what, std::size_t index, const QString& reason) {
    throw ImportError(what + u' ' + QString::number(index + 1) + QStringLiteral(": ") + reason);
}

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
        case FieldKind::optionalInteger:
            if (!found.is_int64() && !found.is_uint64()) {
                refuse(what, index, name + QStringLiteral(" must be a whole number."));
            }
            return;
        case FieldKind::date:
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
            QStringList names;
            for (const QString& choice : field.choices) {
                names.append(choice);
            }
            refuse(what, index,
                   name + QStringLiteral(" must be one of ") + names.join(QStringLiteral(", ")) + u'.');
        }
    }
}

template <class T>
std::vector<T> readList(const object& document, std::string_view key, const QString& what,
                        const std::vector<Field>& fields) {
    std::vector<T> records;
    const value* list = document.if_contains(key);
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
        for (const auto& entry : json) {
            const std::string_view name(entry.key().data(), entry.key().size());
            const auto known = std::find_if(fields.begin(), fields.end(),
                                            [&name](const Field& field) { return field.name == name; });
            if (known == fields.end()) {
                refuse(what, i, QStringLiteral("unknown field ") + quoted(name) + u'.');
            }
            checkField(*known, entry.value(), what, i);
        }
        T record;
        try {
            record = T::fromJson(json);
        } catch (const std::exception& failure) {
            refuse(what, i, QString::fromUtf8(failure.what()));
        }
        if (const value* id = json.if_contains("id"); id != nullptr && id->is_string()) {
            const QString text = json_read::textForm(*id);
            if (text.trimmed().isEmpty()) {
                refuse(what, i, QStringLiteral("\"id\" is empty."));
            }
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

constexpr std::array<std::string_view, 6> kSections{"developers", "projects", "leads",
                                                    "clients",    "deals",    "tasks"};

// ---- Plan -------------------------------------------------------------------------------------------------

template <class T>
void planList(const std::vector<T>& incoming, const std::vector<T>& held, std::vector<T>& writes,
              Plan& plan) {
    QHash<QString, int> byId;
    for (int i = static_cast<int>(held.size()) - 1; i >= 0; --i) {
        byId.insert(held[static_cast<std::size_t>(i)].id, i);
    }
    for (const T& record : incoming) {
        const auto found = record.localId ? byId.cend() : byId.constFind(record.id);
        if (found != byId.cend()) {
            const T& existing = held[static_cast<std::size_t>(*found)];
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
        T create = record;
        create.id = crm_home::id();
        create.localId = true;
        plan.documentIds.insert(create.id, record.id);
        writes.push_back(std::move(create));
        ++plan.creates;
    }
}

// ---- Run --------------------------------------------------------------------------------------------------

template <class T>
std::optional<T> heldCopy(const std::vector<T>& held, const QString& id) {
    for (const T& record : held) {
        if (record.id == id) {
            return T::fromJson(record.toJson());
        }
    }
    return std::nullopt;
}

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
    enum class Kind { remove, restore } kind;
    QString section;  // "developers" … "tasks"
    QString id;
    boost::json::object previous;  // restore: the record's client JSON before the import
};

}  // namespace

ImportError::ImportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

QString exportText(const std::vector<Developer>& developers, const std::vector<Project>& projects,
                   const std::vector<Lead>& leads, const std::vector<Client>& clients,
                   const std::vector<Deal>& deals, const std::vector<FollowUpTask>& tasks) {
    QString out = QStringLiteral("{\n  \"format\": \"") + QString::fromLatin1(kFormat) +
                  QStringLiteral("\",\n  \"version\": ") + QString::number(kVersion) +
                  QStringLiteral(",\n  \"exportedAt\": \"") +
                  crm_home::isoText(crm_home::DateTime::now().toUtc()) + QStringLiteral("\",\n");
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

Document read(const boost::json::value& json) {
    if (!json.is_object()) {
        throw ImportError(
            QStringLiteral("The JSON must be an object holding the CRM's lists (leads, clients, …)."));
    }
    const object& document = json.as_object();
    for (const auto& entry : document) {
        const std::string_view key(entry.key().data(), entry.key().size());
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
            continue;
        } else if (std::find(kSections.begin(), kSections.end(), key) == kSections.end()) {
            throw ImportError(
                QStringLiteral("Unknown section ") + quoted(key) +
                QStringLiteral(". Expected developers, projects, leads, clients, deals or tasks."));
        }
    }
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

Plan plan(const Document& document, const AppState& state) {
    Plan out;
    planList(document.developers, state.developers(), out.writes.developers, out);
    planList(document.projects, state.projects(), out.writes.projects, out);
    planList(document.leads, state.leads(), out.writes.leads, out);
    planList(document.clients, state.clients(), out.writes.clients, out);
    planList(document.deals, state.deals(), out.writes.deals, out);
    planList(document.tasks, state.tasks(), out.writes.tasks, out);
    return out;
}

namespace {

// The saved id of a record the document knew as `documentId` (created by this import), or the id as is.
QString mapped(const QHash<QString, QString>& saved, const QString& documentId) {
    return saved.value(documentId, documentId);
}

struct Runner {
    AppState* state;
    std::shared_ptr<const bool> alive;
    std::shared_ptr<Control> control;
    Plan plan;
    QHash<QString, QString> savedIds;  // document id → saved id, for records this import created
    std::vector<Undo> undo;
    std::size_t done = 0;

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
    if (run->control && run->control->cancelRequested.load()) {
        co_return false;
    }
    const std::shared_ptr<const bool> alive = run->alive;
    const bool create = record.localId;
    const QString documentId = create ? run->plan.documentIds.value(record.id) : record.id;
    LaravelRepository& repository = run->state->repository();
    try {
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
        if (*alive) {
            *failure = std::current_exception();
        }
        co_return false;
    }
    if (!*alive) {
        co_return false;
    }
    if (create) {
        run->savedIds.insert(documentId, record.id);
        run->undo.push_back({Undo::Kind::remove, section, record.id, {}});
    } else if (previous) {
        run->undo.push_back({Undo::Kind::restore, section, record.id, previous->toJson()});
    }
    ++run->done;
    run->report();
    co_return true;
}

QCoro::Task<bool> undoOne(Runner* run, Undo step) {
    const std::shared_ptr<const bool> alive = run->alive;
    LaravelRepository& repository = run->state->repository();
    try {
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
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

}  // namespace

QCoro::Task<Outcome> run(AppState& state, Plan plan, std::shared_ptr<Control> control) {
    Runner runner{&state, state.lifeToken(), std::move(control), std::move(plan), {}, {}, 0};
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
    bool going = true;
    Document& writes = runner.plan.writes;
    for (std::size_t i = 0; going && i < writes.developers.size(); ++i) {
        auto step =
            writeOne(self, writes.developers[i], heldCopy(state.developers(), writes.developers[i].id),
                     QStringLiteral("developers"), &failure);
        going = co_await std::move(step);
    }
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
    if (!*alive) {
        outcome.kind = Outcome::Kind::failed;
        outcome.message = QStringLiteral("The CRM was closed.");
        co_return outcome;
    }
    outcome.written = runner.done;
    if (!going) {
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
                ++outcome.notUndone;
            }
        }
        outcome.written = 0;
    }
    if (!runner.stillThere()) {
        co_return outcome;
    }
    auto reread = state.refreshAll();
    co_await std::move(reread);
    if (!*alive || outcome.kind != Outcome::Kind::imported) {
        co_return outcome;
    }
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

}  // namespace crm_transfer
