// Client-side JSON of the CRM records: tolerant of missing keys and nulls, strict about JSON types.
#include "models/crm/crm_records.h"

#include "models/model_json.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <array>

namespace {

using boost::json::object;
using boost::json::value;
using crm_home::DateTime;

// Finds the enumerator by comparing the text with the label of each candidate, so reading and
// writing share enumLabel as their one spelling. The comparison is exact: "won" is found, "Won"
// gives the fallback, as do a missing key, a null and any value that isn't a string.
template <class E, std::size_t N>
E enumFrom(const object& json, std::string_view key, const std::array<E, N>& values, E fallback) {
    const value* found = json.if_contains(key);
    if (found == nullptr || !found->is_string()) {
        return fallback;
    }
    const QString text = json_read::textForm(*found);
    for (E candidate : values) {
        if (crm_home::enumLabel(candidate) == text) {
            return candidate;
        }
    }
    return fallback;
}

// These lists bound what enumFrom can return. An enumerator added to the header but not here would
// still be written by toJson, yet read back as the fallback.
constexpr std::array kLeadTypes{LeadType::seller, LeadType::buyer};
constexpr std::array kLeadStatuses{LeadStatus::newLead, LeadStatus::contacted,   LeadStatus::qualified,
                                   LeadStatus::viewing, LeadStatus::negotiating, LeadStatus::won,
                                   LeadStatus::lost};
constexpr std::array kPriorities{Priority::low, Priority::medium, Priority::high, Priority::urgent};
constexpr std::array kStages{DealStage::intake,   DealStage::shortlist, DealStage::viewing, DealStage::offer,
                             DealStage::contract, DealStage::closed,    DealStage::canceled};
constexpr std::array kActivityTypes{ActivityType::note,    ActivityType::call,     ActivityType::email,
                                    ActivityType::meeting, ActivityType::whatsapp, ActivityType::system};

// The fallback replaces only an absent text; an empty one that json_read::text returns is kept.
QString textOr(const object& json, std::string_view key, const QString& fallback = {}) {
    return json_read::text(json, key).value_or(fallback);
}
// An absent number becomes 0, so afterwards a budget or price nobody entered looks the same as a
// true zero.
double realOr(const object& json, std::string_view key) {
    const auto number = json_read::number(json, key);
    return number ? number->toDouble() : 0.0;
}
std::int64_t intOr(const object& json, std::string_view key, std::int64_t fallback) {
    const auto number = json_read::number(json, key);
    return number ? number->toInt64() : fallback;
}
bool boolOr(const object& json, std::string_view key, bool fallback) {
    return json_read::boolean(json, key).value_or(fallback);
}
// A missing date is passed on as empty text, so tryParse alone decides whether there is a date.
std::optional<DateTime> dateOrNone(const object& json, std::string_view key) {
    return DateTime::tryParse(json_read::text(json, key).value_or(QString()));
}
// The fallback is the moment of reading. Two reads of the same JSON without the date can therefore
// give records that differ under operator==.
DateTime dateOrNow(const object& json, std::string_view key) {
    return dateOrNone(json, key).value_or(DateTime::now());
}

// An id in the JSON means a saved record unless the JSON also carries a true "localId". Without an
// id the record gets a fresh temporary one and counts as unsaved. The flag must be set in both
// branches, because a new record starts with it true: {"id": "5"} has to end up as saved.
void readId(CrmRecordId& record, const object& json) {
    if (const auto id = json_read::text(json, "id")) {
        record.id = *id;
        record.localId = json_read::boolean(json, "localId").value_or(false);
    } else {
        record.id = crm_home::id();
        record.localId = true;
    }
}
// Temporary ids are written like any other, so the id alone doesn't tell a reader that the record
// is unsaved; writeLocalFlag adds that.
void writeId(object& json, const CrmRecordId& record) {
    json["id"] = model_json::toJsonText(record.id);
}
// Kept in the client copy only, so that a copy of an unsaved record stays unsaved.
void writeLocalFlag(object& json, const CrmRecordId& record) {
    if (record.localId) {
        json["localId"] = true;
    }
}
void putText(object& json, std::string_view key, const QString& text) {
    json[key] = model_json::toJsonText(text);
}
// The text keeps the value's own zone, with no conversion to UTC on the way out.
void putDate(object& json, std::string_view key, const DateTime& date) {
    putText(json, key, crm_home::isoText(date));
}

}  // namespace

namespace crm_home {

QString enumLabel(LeadType value) {
    return value == LeadType::seller ? QStringLiteral("seller") : QStringLiteral("buyer");
}
// The enumerator's number is the index, so the names must stand in the order of the enum's
// declaration: LeadStatus::won is 5 and picks names[5], "won". Inserting an enumerator without its
// name at the same place would shift every later label, in the JSON as well as on the pages.
QString enumLabel(LeadStatus value) {
    static const std::array<QString, 7> names{"newLead",     "contacted", "qualified", "viewing",
                                              "negotiating", "won",       "lost"};
    return names[static_cast<std::size_t>(value)];
}
// Indexed by enumerator number, so the order runs from low (0) to urgent (3) as declared.
QString enumLabel(Priority value) {
    static const std::array<QString, 4> names{"low", "medium", "high", "urgent"};
    return names[static_cast<std::size_t>(value)];
}
// Indexed by declaration order as well. The texts are also the stored form: respelling "canceled"
// would make JSON written earlier read back as the fallback stage, intake.
QString enumLabel(DealStage value) {
    static const std::array<QString, 7> names{"intake",   "shortlist", "viewing", "offer",
                                              "contract", "closed",    "canceled"};
    return names[static_cast<std::size_t>(value)];
}
// Same rule: position must equal the enumerator's number, from note (0) to system (5).
QString enumLabel(ActivityType value) {
    static const std::array<QString, 6> names{"note", "call", "email", "meeting", "whatsapp", "system"};
    return names[static_cast<std::size_t>(value)];
}

// Two ids made within the same microsecond differ only by the random part, 0 to 1048575, so a
// clash is unlikely but not excluded. For example, 1000 microseconds and random 7 give "1000-7".
QString id() {
    const std::int64_t micros = DateTime::now().microsecondsSinceEpoch();
    const quint32 random = QRandomGenerator::global()->bounded(1U << 20U);
    return QString::number(micros) + u'-' + QString::number(random);
}

// Pads to at least two digits and never cuts: 0 gives "00", 9 gives "09", 10 gives "10" and 123
// stays "123". Meant for values that aren't negative, since the zero is put before any sign.
QString two(std::int64_t value) {
    return value > 9 ? QString::number(value) : QStringLiteral("0") + QString::number(value);
}
// Uses the fields as stored, so a UTC value shows its UTC day; convert first where the local day
// is wanted. March 5 of 2026 gives "2026-03-05".
QString fmtDate(const DateTime& value) {
    return QString::number(value.year()) + u'-' + two(value.month()) + u'-' + two(value.day());
}
// Seconds are dropped, not rounded: 14:05:59 gives "14:05".
QString fmtTime(const DateTime& value) {
    return two(value.hour()) + u':' + two(value.minute());
}
QString fmtDateTime(const DateTime& value) {
    return fmtDate(value) + u' ' + fmtTime(value);
}
bool isSameDay(const DateTime& a, const DateTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}
// Only UTC values are converted, the others being local already. On a computer at UTC+4, 21:30 UTC
// on the 1st counts as the 2nd, where isSameDay would take the 1st.
bool isSameLocalDay(const DateTime& a, const DateTime& b) {
    return isSameDay(a.isUtc() ? a.toLocal() : a, b.isUtc() ? b.toLocal() : b);
}
QString isoText(const DateTime& value) {
    return value.toIso8601String();
}

}  // namespace crm_home

// The source is tried first and settles the matter when it matches; otherwise one matching tag is
// enough. "website" must be the whole source, so "website form" doesn't count, while the other
// source text need only be the beginning.
bool Lead::isWebsiteLead() const {
    const QStringView src = QStringView(source).trimmed();
    if (src.compare(u"website", Qt::CaseInsensitive) == 0 ||
        src.startsWith(u"zelto sites", Qt::CaseInsensitive)) {
        return true;
    }
    // Tags split on runs of commas, semicolons and white space, compared without case; no allocation,
    // since the dashboard asks this of every lead at each build.
    const QStringView all(tags);
    qsizetype start = 0;
    // The loop runs one step past the last character so that the end closes the final tag. The end
    // test must come first in the condition, since it keeps all[i] from being read out of range.
    for (qsizetype i = 0; i <= all.size(); ++i) {
        const bool separator = i == all.size() || all[i] == u',' || all[i] == u';' || all[i].isSpace();
        if (!separator) {
            continue;
        }
        // For "vip, website" the comma at 3 yields "vip", the space at 4 an empty piece, and the
        // end at 12 the seven characters from 5, "website". Empty pieces between neighbouring
        // separators match nothing and need no special case.
        const QStringView piece = all.mid(start, i - start);
        if (piece.compare(u"website", Qt::CaseInsensitive) == 0 ||
            piece.compare(u"zelto_sites", Qt::CaseInsensitive) == 0) {
            return true;
        }
        start = i + 1;
    }
    return false;
}

// Writes each field even when it is empty or zero, so the copy shows the whole record; only
// "localId" is left out, when the record is saved. Keys must match those in fromJson, or the field
// silently falls back to its default on the next read.
object Lead::toJson() const {
    object json;
    writeId(json, *this);
    putText(json, "type", crm_home::enumLabel(type));
    putText(json, "name", name);
    putText(json, "phone", phone);
    putText(json, "email", email);
    putText(json, "source", source);
    putText(json, "status", crm_home::enumLabel(status));
    putText(json, "priority", crm_home::enumLabel(priority));
    putText(json, "assignedTo", assignedTo);
    model_json::putOrNull(json, "assignedToUserId", assignedToUserId);
    json["budgetMin"] = budgetMin;
    json["budgetMax"] = budgetMax;
    putText(json, "preferredArea", preferredArea);
    json["bedrooms"] = bedrooms;
    json["starred"] = starred;
    putDate(json, "createdAt", createdAt);
    putDate(json, "updatedAt", updatedAt);
    putText(json, "notes", notes);
    putText(json, "tags", tags);
    // No follow-up is written as an explicit null. Both branches are wrapped in `value` because
    // the conditional needs one common type.
    json["nextFollowUp"] =
        nextFollowUp ? value(model_json::toJsonText(crm_home::isoText(*nextFollowUp))) : value(nullptr);
    json["purchased"] = purchased;
    json["cost"] = cost;
    putText(json, "campaign", campaign);
    writeLocalFlag(json, *this);
    return json;
}

// The fallbacks repeat the initialisers in the header, so a lead read from sparse JSON looks like
// a newly made one. Change the two together.
Lead Lead::fromJson(const object& json) {
    Lead lead;
    readId(lead, json);
    lead.type = enumFrom(json, "type", kLeadTypes, LeadType::buyer);
    lead.name = textOr(json, "name");
    lead.phone = textOr(json, "phone");
    lead.email = textOr(json, "email");
    lead.source = textOr(json, "source");
    lead.status = enumFrom(json, "status", kLeadStatuses, LeadStatus::newLead);
    lead.priority = enumFrom(json, "priority", kPriorities, Priority::medium);
    lead.assignedTo = textOr(json, "assignedTo", QStringLiteral("Unassigned"));
    lead.assignedToUserId.reset();
    // The assignee may arrive as a number or as text: 42 and "42" both give 42. Null, empty text,
    // "4x" and a number too large for 64 bits leave the lead without an assigned user, and no
    // error is raised.
    if (const value* assignee = json.if_contains("assignedToUserId")) {
        if (assignee->is_int64()) {
            lead.assignedToUserId = assignee->get_int64();
        } else {
            const QString text = assignee->is_null() ? QString() : json_read::textForm(*assignee);
            bool ok = false;
            const qlonglong parsed = text.toLongLong(&ok, 10);
            if (ok) {
                lead.assignedToUserId = parsed;
            }
        }
    }
    lead.budgetMin = realOr(json, "budgetMin");
    lead.budgetMax = realOr(json, "budgetMax");
    lead.preferredArea = textOr(json, "preferredArea");
    lead.bedrooms = intOr(json, "bedrooms", 0);
    lead.starred = boolOr(json, "starred", false);
    // The two dates fall back separately, each reading the clock itself, so they need not be equal
    // when both are missing.
    lead.createdAt = dateOrNow(json, "createdAt");
    lead.updatedAt = dateOrNow(json, "updatedAt");
    lead.notes = textOr(json, "notes");
    lead.tags = textOr(json, "tags");
    lead.nextFollowUp = dateOrNone(json, "nextFollowUp");
    lead.purchased = boolOr(json, "purchased", false);
    lead.cost = realOr(json, "cost");
    lead.campaign = textOr(json, "campaign");
    return lead;
}

// `type` is free text here, not an enumeration, so a kind of client this code doesn't know
// survives reading and writing unchanged.
object Client::toJson() const {
    object json;
    writeId(json, *this);
    putText(json, "name", name);
    putText(json, "phone", phone);
    putText(json, "email", email);
    putText(json, "type", type);
    putText(json, "notes", notes);
    json["starred"] = starred;
    putDate(json, "createdAt", createdAt);
    writeLocalFlag(json, *this);
    return json;
}

// Only an absent type becomes "end-user"; any other text is taken as it stands.
Client Client::fromJson(const object& json) {
    Client client;
    readId(client, json);
    client.name = textOr(json, "name");
    client.phone = textOr(json, "phone");
    client.email = textOr(json, "email");
    client.type = textOr(json, "type", QStringLiteral("end-user"));
    client.notes = textOr(json, "notes");
    client.starred = boolOr(json, "starred", false);
    client.createdAt = dateOrNow(json, "createdAt");
    return client;
}

object Developer::toJson() const {
    object json;
    writeId(json, *this);
    putText(json, "name", name);
    putText(json, "phone", phone);
    putText(json, "email", email);
    putText(json, "website", website);
    putText(json, "notes", notes);
    json["featured"] = featured;
    writeLocalFlag(json, *this);
    return json;
}

// No field falls back to the clock, so two reads of the same JSON compare equal as long as it
// carries an id; without one, each read makes its own temporary id.
Developer Developer::fromJson(const object& json) {
    Developer developer;
    readId(developer, json);
    developer.name = textOr(json, "name");
    developer.phone = textOr(json, "phone");
    developer.email = textOr(json, "email");
    developer.website = textOr(json, "website");
    developer.notes = textOr(json, "notes");
    developer.featured = boolOr(json, "featured", false);
    return developer;
}

object Project::toJson() const {
    object json;
    writeId(json, *this);
    putText(json, "name", name);
    // The link is a plain copy of the developer's id. setServerId changes only the record it is
    // called on, so a project pointing at a temporary id has to be updated separately once the
    // developer is saved.
    putText(json, "developerId", developerId);
    putText(json, "location", location);
    putText(json, "propertyType", propertyType);
    json["priceFrom"] = priceFrom;
    json["handoverYear"] = handoverYear;
    putText(json, "paymentPlan", paymentPlan);
    json["active"] = active;
    putText(json, "notes", notes);
    writeLocalFlag(json, *this);
    return json;
}

Project Project::fromJson(const object& json) {
    Project project;
    readId(project, json);
    project.name = textOr(json, "name");
    project.developerId = textOr(json, "developerId");
    project.location = textOr(json, "location");
    project.propertyType = textOr(json, "propertyType", QStringLiteral("apartment"));
    project.priceFrom = realOr(json, "priceFrom");
    // This year, like "apartment" and the active flag below, repeats the header's initialiser;
    // keep them in step. A project whose JSON doesn't mention "active" counts as active.
    project.handoverYear = intOr(json, "handoverYear", 2026);
    project.paymentPlan = textOr(json, "paymentPlan");
    project.active = boolOr(json, "active", true);
    project.notes = textOr(json, "notes");
    return project;
}

object Deal::toJson() const {
    object json;
    writeId(json, *this);
    // Lead, client and project are linked by id text alone. Nothing here checks that the records
    // exist, and an unset link is written as empty text.
    putText(json, "leadId", leadId);
    putText(json, "clientId", clientId);
    putText(json, "projectId", projectId);
    putText(json, "stage", crm_home::enumLabel(stage));
    // Inside this struct `value` is the deal's amount; the member hides the alias for the JSON
    // type declared at the top.
    json["value"] = value;
    putText(json, "currency", currency);
    putDate(json, "createdAt", createdAt);
    putDate(json, "updatedAt", updatedAt);
    writeLocalFlag(json, *this);
    return json;
}

Deal Deal::fromJson(const object& json) {
    Deal deal;
    readId(deal, json);
    deal.leadId = textOr(json, "leadId");
    deal.clientId = textOr(json, "clientId");
    deal.projectId = textOr(json, "projectId");
    // An unknown stage isn't preserved: "archived" reads as intake, and the next toJson writes
    // "intake" in its place.
    deal.stage = enumFrom(json, "stage", kStages, DealStage::intake);
    deal.value = realOr(json, "value");
    deal.currency = textOr(json, "currency", QStringLiteral("AED"));
    deal.createdAt = dateOrNow(json, "createdAt");
    deal.updatedAt = dateOrNow(json, "updatedAt");
    return deal;
}

object FollowUpTask::toJson() const {
    object json;
    writeId(json, *this);
    putText(json, "title", title);
    putText(json, "relatedType", relatedType);
    // Means something only together with "relatedType", which tells what kind of record the id
    // belongs to.
    putText(json, "relatedId", relatedId);
    putDate(json, "dueAt", dueAt);
    putText(json, "priority", crm_home::enumLabel(priority));
    json["done"] = done;
    putText(json, "notes", notes);
    writeLocalFlag(json, *this);
    return json;
}

FollowUpTask FollowUpTask::fromJson(const object& json) {
    FollowUpTask task;
    readId(task, json);
    task.title = textOr(json, "title");
    task.relatedType = textOr(json, "relatedType");
    task.relatedId = textOr(json, "relatedId");
    // A task without a readable due date falls due at the moment it is read, and that time becomes
    // fixed once the task is written back.
    task.dueAt = dateOrNow(json, "dueAt");
    task.priority = enumFrom(json, "priority", kPriorities, Priority::medium);
    task.done = boolOr(json, "done", false);
    task.notes = textOr(json, "notes");
    return task;
}

// The activity's time is stored under the short key "at"; there are no separate created and
// updated dates.
object Activity::toJson() const {
    object json;
    writeId(json, *this);
    putText(json, "type", crm_home::enumLabel(type));
    putText(json, "relatedType", relatedType);
    putText(json, "relatedId", relatedId);
    putText(json, "message", message);
    putDate(json, "at", at);
    writeLocalFlag(json, *this);
    return json;
}

Activity Activity::fromJson(const object& json) {
    Activity activity;
    readId(activity, json);
    // An activity of an unknown type is shown as a note, with its message and links kept.
    activity.type = enumFrom(json, "type", kActivityTypes, ActivityType::note);
    activity.relatedType = textOr(json, "relatedType");
    activity.relatedId = textOr(json, "relatedId");
    activity.message = textOr(json, "message");
    activity.at = dateOrNow(json, "at");
    return activity;
}

// Unlike the records above, this one has no temporary id or local flag and is only read, never
// written; its keys use underscores.
CrmTeamEmployee CrmTeamEmployee::fromJson(const object& json) {
    // More lenient than textOr: any non-null value is taken through its text form, so a number in
    // a name field is accepted.
    const auto textOf = [&json](std::string_view key) -> std::optional<QString> {
        const value* found = json.if_contains(key);
        if (found == nullptr || found->is_null()) {
            return std::nullopt;
        }
        return json_read::textForm(*found);
    };
    CrmTeamEmployee employee;
    // Each part is trimmed, then the whole, so a missing first or last name leaves no stray space:
    // "A" and nothing give "A ", then "A". With both missing only the space remains, which trims
    // to empty and leads to the email.
    const QString joined = textOf("first_name").value_or(QString()).trimmed() + u' ' +
                           textOf("last_name").value_or(QString()).trimmed();
    employee.name = joined.trimmed();
    if (employee.name.isEmpty()) {
        // "Employee" is used only when the email is missing or null.
        employee.name = textOf("email").value_or(QStringLiteral("Employee"));
    }
    if (const value* id = json.if_contains("id"); id != nullptr && id->is_int64()) {
        employee.id = id->get_int64();
    } else {
        // Text that isn't a whole number gives 0, as does a missing id, so 0 can't be told apart
        // from an unreadable id.
        employee.id = textOf("id").value_or(QString()).toLongLong();
    }
    employee.designation = textOf("designation").value_or(QString());
    return employee;
}
