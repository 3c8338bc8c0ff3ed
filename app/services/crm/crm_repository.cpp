// LaravelRepository: requests under "crm/", snake_case payloads out, camelCase records in.
#include "services/crm/crm_repository.h"

#include "models/model_json.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_api_requests.h"
#include "networks/rest_apis.h"
#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <QLoggingCategory>

#include <cmath>
#include <exception>

// Keeps seven lists of CRM records in memory in step with the back end. A full load sends seven
// GETs at once, reads the answers into local lists and swaps them in together. A save or delete
// goes to the server first, then patches the held list and schedules a delayed full load, which
// picks up what the answer did not tell. The payload functions turn records into request bodies,
// and fix() turns server records back into the keys that fromJson() is given. Coroutines share a
// small state object with the repository and look at it after waiting, before they touch a member.
Q_LOGGING_CATEGORY(lcCrmRepository, "zelto.crm.repository")

namespace {

using boost::json::object;
using boost::json::value;

void putText(object& json, std::string_view key, const QString& text) {
    json[key] = model_json::toJsonText(text);
}
// Flags travel as text, so false is sent as "0" and is not left out.
void putFlag(object& json, std::string_view key, bool flag) {
    json[key] = flag ? "1" : "0";
}
void putReal(object& json, std::string_view key, double real) {
    putText(json, key, dart::doubleToQString(real));
}
void putInt(object& json, std::string_view key, std::int64_t whole) {
    putText(json, key, QString::number(whole));
}
// boost::json::object keeps insertion order, so the payload functions call this after their other
// keys. A record still marked local is sent without any id.
void putIdLast(object& json, const CrmRecordId& record) {
    if (!record.localId) {
        putText(json, "id", record.id);
    }
}

// The list rule: {"data": [...]} or a bare list; "data" null, an empty body or any other shape is
// empty; "data" holding something else fails.
const boost::json::array* listOf(const std::optional<value>& answer) {
    if (!answer) {
        return nullptr;
    }
    if (answer->is_object()) {
        const object& body = answer->get_object();
        const value* data = body.if_contains("data");
        if (data == nullptr || data->is_null()) {
            return nullptr;
        }
        if (!data->is_array()) {
            throw json_read::JsonReadError("data", "list", data->is_object() ? "object" : "value");
        }
        return &data->get_array();
    }
    return answer->is_array() ? &answer->get_array() : nullptr;
}

// The save rule: the object under "data", else the whole object, else nothing.
std::optional<object> itemOf(const std::optional<value>& answer) {
    if (!answer || !answer->is_object()) {
        return std::nullopt;
    }
    const object& body = answer->get_object();
    if (const value* data = body.if_contains("data"); data != nullptr && data->is_object()) {
        return data->get_object();
    }
    return body;
}

// One bad record costs only itself: its read error is caught, counted and logged, and the loop
// goes on. listOf() is called outside the try, so a wrong overall shape still fails the whole
// load, and exceptions of other types pass through as well.
template <class T>
std::vector<T> readList(const std::optional<value>& answer, int& skipped, const char* kind) {
    std::vector<T> items;
    const boost::json::array* list = listOf(answer);
    if (list == nullptr) {
        return items;
    }
    items.reserve(list->size());
    for (const value& element : *list) {
        try {
            if (!element.is_object()) {
                throw json_read::JsonReadError("item", "object", "value");
            }
            items.push_back(T::fromJson(crm_payloads::fix(element.get_object())));
        } catch (const json_read::JsonReadError& error) {
            ++skipped;
            qCWarning(lcCrmRepository) << "skipped an unreadable" << kind << "record:" << error.what();
        }
    }
    return items;
}

// The parameters are taken by value because they must live in the coroutine frame, not in the
// caller's temporaries. Without a body, options.request keeps its default.
QCoro::Task<std::optional<value>> send(QString path, RequestMethod method, std::optional<object> body) {
    RequestOptions options;
    options.method = method;
    if (body) {
        options.request = network_utils::jsonBody(std::move(*body));
    }
    auto awaiting1 = network_utils::buildHttpResponse(std::move(path), std::move(options));
    const HttpResponse response = co_await std::move(awaiting1);
    co_return network_utils::handleResponse(response);
}

// One answer of a full load, or its failure, with its place in the order of arrival.
struct Arrival {
    std::optional<value> answer;
    // Set when the request failed. Test this and not the answer, because a request that succeeded
    // may also leave the answer empty.
    std::exception_ptr failure;
    // Counts from 1 in order of completion; a smaller number finished earlier.
    int order = 0;
};

// Wraps a request so that awaiting it does not throw the request's failure: the exception is
// stored instead. That lets the caller wait for all the requests before it decides what to raise.
// The counter is shared by the wrappers of one load and is raised after the wait, so it records
// completion and not start.
QCoro::Task<Arrival> arrive(QCoro::Task<std::optional<value>> request, std::shared_ptr<int> arrivals) {
    Arrival arrival;
    try {
        arrival.answer = co_await std::move(request);
    } catch (...) {
        arrival.failure = std::current_exception();
    }
    arrival.order = ++*arrivals;
    co_return arrival;
}

// Only the id is encoded; the path is joined as it stands.
QString idPath(const QString& path, const QString& id) {
    return path + u'/' + rest_requests::encoded(id);
}

}  // namespace

namespace crm_payloads {

object leadPayload(const Lead& lead) {
    object json;
    putText(json, "type", crm_home::enumLabel(lead.type));
    putText(json, "name", lead.name);
    putText(json, "phone", lead.phone);
    putText(json, "email", lead.email);
    putText(json, "source", lead.source);
    putText(json, "status", crm_home::enumLabel(lead.status));
    putText(json, "priority", crm_home::enumLabel(lead.priority));
    putText(json, "assigned_to", lead.assignedTo);
    // An unset user id leaves the key out, whereas an unset follow-up time below is sent as an
    // explicit null.
    if (lead.assignedToUserId) {
        putInt(json, "assigned_to_user_id", *lead.assignedToUserId);
    }
    putReal(json, "budget_min", lead.budgetMin);
    putReal(json, "budget_max", lead.budgetMax);
    putText(json, "preferred_area", lead.preferredArea);
    putInt(json, "bedrooms", lead.bedrooms);
    putText(json, "notes", lead.notes);
    putText(json, "tags", lead.tags);
    json["next_follow_up"] = lead.nextFollowUp
                                 ? value(model_json::toJsonText(crm_home::isoText(*lead.nextFollowUp)))
                                 : value(nullptr);
    putFlag(json, "starred", lead.starred);
    putFlag(json, "purchased", lead.purchased);
    putReal(json, "cost", lead.cost);
    putText(json, "campaign", lead.campaign);
    putIdLast(json, lead);
    return json;
}

object clientPayload(const Client& client) {
    object json;
    putText(json, "name", client.name);
    putText(json, "phone", client.phone);
    putText(json, "email", client.email);
    putText(json, "type", client.type);
    putText(json, "notes", client.notes);
    putFlag(json, "starred", client.starred);
    putIdLast(json, client);
    return json;
}

object developerPayload(const Developer& developer) {
    object json;
    putText(json, "name", developer.name);
    putText(json, "phone", developer.phone);
    putText(json, "email", developer.email);
    putText(json, "website", developer.website);
    putText(json, "notes", developer.notes);
    putFlag(json, "featured", developer.featured);
    putIdLast(json, developer);
    return json;
}

// The developer is sent as a reference by id, in text form like the record's own id.
object projectPayload(const Project& project) {
    object json;
    putText(json, "name", project.name);
    putText(json, "developer_id", project.developerId);
    putText(json, "location", project.location);
    putText(json, "property_type", project.propertyType);
    putReal(json, "price_from", project.priceFrom);
    putInt(json, "handover_year", project.handoverYear);
    putText(json, "payment_plan", project.paymentPlan);
    putFlag(json, "active", project.active);
    putText(json, "notes", project.notes);
    putIdLast(json, project);
    return json;
}

// Lead, client and project are sent by id only; their own data is saved through their own
// requests.
object dealPayload(const Deal& deal) {
    object json;
    putText(json, "lead_id", deal.leadId);
    putText(json, "client_id", deal.clientId);
    putText(json, "project_id", deal.projectId);
    putText(json, "stage", crm_home::enumLabel(deal.stage));
    putReal(json, "value", deal.value);
    putText(json, "currency", deal.currency);
    putIdLast(json, deal);
    return json;
}

// The related record is named by a pair, its type and its id, and activityPayload() does the same.
object taskPayload(const FollowUpTask& task) {
    object json;
    putText(json, "title", task.title);
    putText(json, "related_type", task.relatedType);
    putText(json, "related_id", task.relatedId);
    putText(json, "due_at", crm_home::isoText(task.dueAt));
    putText(json, "priority", crm_home::enumLabel(task.priority));
    putFlag(json, "done", task.done);
    putText(json, "notes", task.notes);
    putIdLast(json, task);
    return json;
}

object activityPayload(const Activity& activity) {
    object json;
    putText(json, "type", crm_home::enumLabel(activity.type));
    putText(json, "related_type", activity.relatedType);
    putText(json, "related_id", activity.relatedId);
    putText(json, "message", activity.message);
    putText(json, "at", crm_home::isoText(activity.at));
    putIdLast(json, activity);
    return json;
}

// Only true, the integer 1 and the texts "1", "true" and "yes" count as true, in any letter case
// and with spaces around them. So " TRUE " is true, while 2, null and the floating-point number
// 1.0 are false.
bool asBool(const value& v) {
    if (v.is_bool()) {
        return v.get_bool();
    }
    if (v.is_int64()) {
        return v.get_int64() == 1;
    }
    if (v.is_uint64()) {
        return v.get_uint64() == 1;
    }
    if (v.is_string()) {
        const QString text = json_read::textForm(v).trimmed().toLower();
        return text == u"1" || text == u"true" || text == u"yes";
    }
    return false;
}

double asDouble(const value& v) {
    if (v.is_int64() || v.is_uint64() || v.is_double()) {
        return v.to_number<double>();
    }
    if (v.is_string()) {
        bool ok = false;
        const double parsed = json_read::textForm(v).trimmed().toDouble(&ok);
        return ok && std::isfinite(parsed) ? parsed : 0.0;
    }
    return 0.0;
}

// Text must be a whole decimal number: " 3 " gives 3, but "3.5" and "" give 0. Null, booleans,
// lists and objects give 0 too.
std::int64_t asInt(const value& v) {
    if (v.is_int64()) {
        return v.get_int64();
    }
    // The parser uses uint64 only for numbers too large for int64, so these go through double, as
    // fractions do.
    if (v.is_uint64() || v.is_double()) {
        return json_read::JsonNumber(v.to_number<double>()).toInt64();
    }
    if (v.is_string()) {
        bool ok = false;
        const qlonglong parsed = json_read::textForm(v).trimmed().toLongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    return 0;
}

// Works on its own copy of the item. The order matters: aliases are copied first, because the
// conversions further down look up camelCase names such as "budgetMin". Snake_case keys stay in
// the result beside their copies. A key the server left out is not added, and upsert() relies on
// that to keep the value it sent.
object fix(object item) {
    // Only the client's own copies say whether an id is local.
    item.erase("localId");
    // A numeric id such as 42 becomes "42", so that ids compare as text; an id of another kind is
    // left as it is.
    if (value* id = item.if_contains("id"); id != nullptr && (id->is_int64() || id->is_uint64())) {
        *id = model_json::toJsonText(json_read::textForm(*id));
    }
    struct Alias {
        const char* server;
        const char* client;
        // For foreign ids: a number such as 17 is turned into "17", while null and text stay as
        // they are.
        bool asText;
    };
    static constexpr Alias kAliases[] = {
        {"assigned_to", "assignedTo", false},
        {"assigned_to_user_id", "assignedToUserId", false},
        {"budget_min", "budgetMin", false},
        {"budget_max", "budgetMax", false},
        {"preferred_area", "preferredArea", false},
        {"next_follow_up", "nextFollowUp", false},
        {"developer_id", "developerId", true},
        {"property_type", "propertyType", false},
        {"price_from", "priceFrom", false},
        {"handover_year", "handoverYear", false},
        {"payment_plan", "paymentPlan", false},
        {"lead_id", "leadId", true},
        {"client_id", "clientId", true},
        {"project_id", "projectId", true},
        {"related_type", "relatedType", false},
        {"related_id", "relatedId", true},
        {"due_at", "dueAt", false},
    };
    for (const Alias& alias : kAliases) {
        const value* found = item.if_contains(alias.server);
        if (found == nullptr) {
            continue;
        }
        // Copied before the write below, since inserting a new key can move the object's storage
        // and leave the found pointer dangling.
        value copy = *found;
        if (alias.asText && !copy.is_null() && !copy.is_string()) {
            copy = model_json::toJsonText(json_read::textForm(copy));
        }
        // Overwrites a camelCase key that is already there, so for these fields the snake_case
        // value wins, unlike the two times below.
        item[alias.client] = std::move(copy);
    }
    // The server's own times are kept; a camelCase key, when the server sends one, wins.
    for (const auto& [server, client] :
         {std::pair{"created_at", "createdAt"}, std::pair{"updated_at", "updatedAt"}}) {
        if (const value* found = item.if_contains(server); found != nullptr && !item.contains(client)) {
            value copy = *found;
            item[client] = std::move(copy);
        }
    }
    // From here on a key that is present always ends up with the right type, even when it was
    // null: a null flag becomes false and a null number 0.
    for (const char* key : {"starred", "purchased", "featured", "active", "done"}) {
        if (value* found = item.if_contains(key)) {
            *found = asBool(*found);
        }
    }
    for (const char* key : {"budgetMin", "budgetMax", "cost", "priceFrom", "value"}) {
        if (value* found = item.if_contains(key)) {
            *found = asDouble(*found);
        }
    }
    for (const char* key : {"bedrooms", "handoverYear"}) {
        if (value* found = item.if_contains(key)) {
            *found = asInt(*found);
        }
    }
    return item;
}

}  // namespace crm_payloads

LaravelRepository::LaravelRepository() = default;

// In-flight coroutines hold the shared state and not the repository, so these flags are how they
// learn that it is gone. Both are set because full loads test disposed while saves and deletes
// test destroyed.
LaravelRepository::~LaravelRepository() {
    m_state->disposed = true;
    m_state->destroyed = true;
}

QCoro::Task<void> LaravelRepository::init() {
    auto awaiting2 = syncFromRemote();
    co_await std::move(awaiting2);
}

// Nothing is written to a member until all seven answers have arrived and been read. A failure
// along the way is raised to the caller and leaves lists, skip counts and generation untouched.
QCoro::Task<void> LaravelRepository::syncFromRemote() {
    if (m_state->disposed) {
        co_return;
    }
    // This copy lives in the coroutine frame, so the flags can still be read after the repository
    // has been destroyed.
    const std::shared_ptr<Shared> state = m_state;
    // Started together; each is awaited so that none outlives this load.
    QCoro::Task<std::optional<value>> requests[] = {
        send(QStringLiteral("crm/leads"), RequestMethod::Get, std::nullopt),
        send(QStringLiteral("crm/clients"), RequestMethod::Get, std::nullopt),
        send(QStringLiteral("crm/developers"), RequestMethod::Get, std::nullopt),
        send(QStringLiteral("crm/projects"), RequestMethod::Get, std::nullopt),
        send(QStringLiteral("crm/deals"), RequestMethod::Get, std::nullopt),
        send(QStringLiteral("crm/tasks"), RequestMethod::Get, std::nullopt),
        send(QStringLiteral("crm/activities"), RequestMethod::Get, std::nullopt),
    };
    // Each answer notes when it arrived, so that the failure that came first is the one raised.
    const auto arrivals = std::make_shared<int>(0);
    // The position ties everything together: index 0 is leads and index 6 is activities, here, in
    // the requests and in the answers read below.
    QCoro::Task<Arrival> arriving[] = {
        arrive(std::move(requests[0]), arrivals), arrive(std::move(requests[1]), arrivals),
        arrive(std::move(requests[2]), arrivals), arrive(std::move(requests[3]), arrivals),
        arrive(std::move(requests[4]), arrivals), arrive(std::move(requests[5]), arrivals),
        arrive(std::move(requests[6]), arrivals),
    };
    std::optional<value> answers[7];
    std::exception_ptr failure;
    int failureOrder = 0;
    // Waits in list order, which need not be the order of arrival. If deals failed second and
    // leads failed fifth, leads is seen first here, but deals has the lower order and replaces it
    // as the failure to raise.
    for (int i = 0; i < 7; ++i) {
        Arrival arrival = co_await std::move(arriving[i]);
        if (arrival.failure) {
            if (!failure || arrival.order < failureOrder) {
                failure = arrival.failure;
                failureOrder = arrival.order;
            }
        } else {
            answers[i] = std::move(arrival.answer);
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    // The destructor sets disposed too, so this one test covers a repository that was only
    // disposed and one that no longer exists.
    if (state->disposed) {
        co_return;
    }
    CrmSkippedRecords skipped;
    // Read into locals first because readList() can still throw on a wrong shape; the moves into
    // the members come only after all seven have succeeded.
    auto leads = readList<Lead>(answers[0], skipped.leads, "lead");
    auto clients = readList<Client>(answers[1], skipped.clients, "client");
    auto developers = readList<Developer>(answers[2], skipped.developers, "developer");
    auto projects = readList<Project>(answers[3], skipped.projects, "project");
    auto deals = readList<Deal>(answers[4], skipped.deals, "deal");
    auto tasks = readList<FollowUpTask>(answers[5], skipped.tasks, "task");
    auto activities = readList<Activity>(answers[6], skipped.activities, "activity");
    m_leads = std::move(leads);
    m_clients = std::move(clients);
    m_developers = std::move(developers);
    m_projects = std::move(projects);
    m_deals = std::move(deals);
    m_tasks = std::move(tasks);
    m_activities = std::move(activities);
    m_skipped = skipped;
    ++m_generation;
}

// Saves one record and merges the answer over what was sent. The caller must keep the record alive
// until the task ends, because its id is written after the wait. The held list must be a member of
// this repository, as it is touched only after the destroyed check. A repository that was merely
// disposed still updates its list, but no re-load follows.
template <class T>
QCoro::Task<void> LaravelRepository::upsert(QString path, object payload, T& record, std::vector<T>& held) {
    const std::shared_ptr<Shared> state = m_state;
    // What was sent stays for every field the answer leaves out.
    object sent = record.toJson();
    auto awaiting3 = send(std::move(path), RequestMethod::Post, std::move(payload));
    const std::optional<value> answer = co_await std::move(awaiting3);
    if (state->destroyed) {
        co_return;
    }
    std::optional<object> item = itemOf(answer);
    // Without an object in the answer there is nothing to merge: record, list and generation stay
    // as they are and no re-load is scheduled.
    if (!item) {
        co_return;
    }
    object fixed = crm_payloads::fix(std::move(*item));
    const value* serverId = fixed.if_contains("id");
    // fix() has already turned a numeric id into text, so a missing, null or empty id is what
    // fails this test.
    const bool hasServerId = serverId != nullptr && serverId->is_string() && !serverId->get_string().empty();
    if (hasServerId) {
        sent.erase("localId");
    }
    // Answer fields win over sent ones. Sent {"id": "a", "name": "X", "notes": "n"} with the
    // answer {"id": 42, "name": "Y"} gives id "42", name "Y" and notes "n". An unusable id is
    // passed over, so the record keeps its own.
    for (auto& entry : fixed) {
        if (entry.key() == "id" && !hasServerId) {
            continue;
        }
        sent[entry.key()] = entry.value();
    }
    T saved = T::fromJson(sent);
    // Only the id goes back into the caller's record; other values changed by the server appear in
    // the held copy.
    if (hasServerId) {
        record.setServerId(saved.id);
    }
    const auto found =
        std::find_if(held.begin(), held.end(), [&saved](const T& each) { return each.id == saved.id; });
    // A held record with the same id is replaced in its place, otherwise the saved one goes to the
    // front.
    if (found != held.end()) {
        *found = std::move(saved);
    } else {
        held.insert(held.begin(), std::move(saved));
    }
    ++m_generation;
    scheduleFullSync();
}

// The list is changed only after the request has come back, so a request that throws leaves the
// record in place. The id is kept in the frame because the erase needs it after the wait.
template <class T>
QCoro::Task<void> LaravelRepository::remove(QString path, QString id, std::vector<T>& held) {
    const std::shared_ptr<Shared> state = m_state;
    auto awaiting4 = send(idPath(path, id), RequestMethod::Delete, std::nullopt);
    [[maybe_unused]] const auto answer = co_await std::move(awaiting4);
    if (state->destroyed) {
        co_return;
    }
    std::erase_if(held, [&id](const T& each) { return each.id == id; });
    ++m_generation;
    scheduleFullSync();
}

// Like the other typed saves below, this only picks the path, the payload and the held list; the
// work and the lifetime rule for the record are those of upsert().
QCoro::Task<void> LaravelRepository::upsertLead(Lead& record) {
    return upsert(QStringLiteral("crm/leads"), crm_payloads::leadPayload(record), record, m_leads);
}
QCoro::Task<void> LaravelRepository::upsertClient(Client& record) {
    return upsert(QStringLiteral("crm/clients"), crm_payloads::clientPayload(record), record, m_clients);
}
QCoro::Task<void> LaravelRepository::upsertDeveloper(Developer& record) {
    return upsert(QStringLiteral("crm/developers"), crm_payloads::developerPayload(record), record,
                  m_developers);
}
QCoro::Task<void> LaravelRepository::upsertProject(Project& record) {
    return upsert(QStringLiteral("crm/projects"), crm_payloads::projectPayload(record), record, m_projects);
}
QCoro::Task<void> LaravelRepository::upsertDeal(Deal& record) {
    return upsert(QStringLiteral("crm/deals"), crm_payloads::dealPayload(record), record, m_deals);
}
QCoro::Task<void> LaravelRepository::upsertTask(FollowUpTask& record) {
    return upsert(QStringLiteral("crm/tasks"), crm_payloads::taskPayload(record), record, m_tasks);
}
// Goes through the same upsert as the others, so an activity whose saved id is already held
// replaces that entry.
QCoro::Task<void> LaravelRepository::addActivity(Activity& record) {
    return upsert(QStringLiteral("crm/activities"), crm_payloads::activityPayload(record), record,
                  m_activities);
}

QCoro::Task<void> LaravelRepository::deleteLead(QString id) {
    return remove(QStringLiteral("crm/leads"), std::move(id), m_leads);
}
QCoro::Task<void> LaravelRepository::deleteClient(QString id) {
    return remove(QStringLiteral("crm/clients"), std::move(id), m_clients);
}
QCoro::Task<void> LaravelRepository::deleteDeveloper(QString id) {
    return remove(QStringLiteral("crm/developers"), std::move(id), m_developers);
}
QCoro::Task<void> LaravelRepository::deleteProject(QString id) {
    return remove(QStringLiteral("crm/projects"), std::move(id), m_projects);
}
QCoro::Task<void> LaravelRepository::deleteDeal(QString id) {
    return remove(QStringLiteral("crm/deals"), std::move(id), m_deals);
}
QCoro::Task<void> LaravelRepository::deleteTask(QString id) {
    return remove(QStringLiteral("crm/tasks"), std::move(id), m_tasks);
}
QCoro::Task<void> LaravelRepository::deleteActivity(QString id) {
    return remove(QStringLiteral("crm/activities"), std::move(id), m_activities);
}

// No user is sent as an empty text, not left out. The answer is not merged and the held lead does
// not change here, nor does the generation; the new assignee shows up with the scheduled full
// load.
QCoro::Task<void> LaravelRepository::assignLead(QString leadId, std::optional<std::int64_t> userId) {
    const std::shared_ptr<Shared> state = m_state;
    object body;
    putText(body, "assigned_to_user_id", userId ? QString::number(*userId) : QString());
    auto awaiting5 = send(idPath(QStringLiteral("crm/leads"), leadId) + QStringLiteral("/assign"),
                          RequestMethod::Post, std::move(body));
    [[maybe_unused]] const auto answer = co_await std::move(awaiting5);
    if (state->destroyed) {
        co_return;
    }
    scheduleFullSync();
}

// Stricter than the full load: one element that is not an object fails the whole call. The
// elements are read with the server's own keys, without fix(), and the result goes to the caller
// without being held. No member is used after the wait, so no state check is needed.
QCoro::Task<std::vector<CrmTeamEmployee>> LaravelRepository::getTeamEmployees() {
    auto awaiting6 = send(QStringLiteral("crm/team/employees"), RequestMethod::Get, std::nullopt);
    const std::optional<value> answer = co_await std::move(awaiting6);
    std::vector<CrmTeamEmployee> employees;
    if (const boost::json::array* list = listOf(answer)) {
        for (const value& element : *list) {
            if (!element.is_object()) {
                throw json_read::JsonReadError("item", "object", "value");
            }
            employees.push_back(CrmTeamEmployee::fromJson(element.get_object()));
        }
    }
    co_return employees;
}

// Counts as one change however many lists differ, and clears the skip counts of the previous load.
void LaravelRepository::replaceHeldLists(std::vector<Lead> leads, std::vector<Client> clients,
                                         std::vector<Developer> developers, std::vector<Project> projects,
                                         std::vector<Deal> deals, std::vector<FollowUpTask> tasks,
                                         std::vector<Activity> activities) {
    m_leads = std::move(leads);
    m_clients = std::move(clients);
    m_developers = std::move(developers);
    m_projects = std::move(projects);
    m_deals = std::move(deals);
    m_tasks = std::move(tasks);
    m_activities = std::move(activities);
    m_skipped = {};
    ++m_generation;
}

// Stops background loading for good, since nothing sets the flag back. The held lists stay
// readable, and saves already under way still finish and update them.
void LaravelRepository::dispose() {
    m_state->disposed = true;
    m_syncTimer.cancel();
}

// The delay gives further writes time to finish before everything is fetched again. The handle is
// kept in a member so that dispose() can cancel the timer.
void LaravelRepository::scheduleFullSync(std::chrono::milliseconds delay) {
    if (m_state->disposed) {
        return;
    }
    m_syncTimer = appClock().singleShot(delay, [this] {
        if (m_state->disposed) {
            return;
        }
        // At most one background load runs at a time. Calls that come due meanwhile only set a
        // flag, so several of them lead to a single further load.
        if (m_syncing) {
            m_resyncPending = true;
            return;
        }
        // Set before the start, because a QCoro task begins running as soon as it is created.
        m_syncing = true;
        rest_apis::startDetached(runBackgroundSync(this, m_state), "crm background re-load");
    });
}

// Static, with the shared state passed by value, so that the end of the coroutine can tell whether
// self still exists before using it.
QCoro::Task<void> LaravelRepository::runBackgroundSync(LaravelRepository* self,
                                                       std::shared_ptr<Shared> state) {
    try {
        auto awaiting7 = self->syncFromRemote();
        co_await std::move(awaiting7);
    } catch (...) {
        // A failed background re-load keeps the lists as they were; the next write tries again.
    }
    // Must come before any use of self, which dangles once the repository has been destroyed.
    if (state->destroyed) {
        co_return;
    }
    self->m_syncing = false;
    // Covers writes that the running load may have missed. If a load runs from second 2 to second
    // 7 and a timer fires at second 5, the flag is found here and the next load is due at 7.3
    // seconds. The flag is cleared first so that it causes one load only.
    if (self->m_resyncPending) {
        self->m_resyncPending = false;
        self->scheduleFullSync(std::chrono::milliseconds(300));
    }
}
