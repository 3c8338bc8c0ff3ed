/*
 * Fetches the QOVA experience choices and, guided by them, merges official managed contacts into a
 * project's map contacts or lists directory members. Choices are cached for a limited time, and
 * concurrent callers share one load through a state object that running coroutines keep alive.
 * mapContacts first asks for the choices, then returns the payload untouched, strips it, or merges
 * in an assignment that has passed strict checks. Malformed answers raise exceptions, which
 * choices and members pass to their caller, while mapContacts and applicationsOpen turn them into
 * a usable result.
 */
#include "networks/qova/public_qova_network.h"

#include "models/qova/qova_directory.h"
#include "networks/network_utils.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/query_encoder.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

// Held by shared_ptr and copied into each coroutine that reads through it, so a request still
// running when the network object is destroyed keeps valid state.
struct PublicQovaNetwork::State {
    Read read;
    Now now;
    std::optional<PublicQovaChoices> cached;
    // Written together with cached and cleared together with it; a cached value counts as fresh
    // only while its age is below kChoicesLifetime.
    std::optional<std::chrono::milliseconds> storedAt;
    // Set only while a load is running. Callers that find it set wait on the same outcome instead
    // of sending a second request.
    std::shared_ptr<SharedOutcome<PublicQovaChoices>> inFlight;
    // Counts loads begun, failed ones included; callers that join a running load or hit the cache
    // do not raise it.
    int loads = 0;
};

namespace {

constexpr char kContactsNotice[] = "Contacts are assigned by the official ZELTO directory for this developer.";
constexpr char kDeveloperNotice[] = "A developer name is required to match the official QOVA directory.";
constexpr char kFallbackNotice[] = "Official QOVA contacts are temporarily unavailable. Other project contacts are shown.";

bool isSource(const boost::json::value* value) {
    return value != nullptr && value->is_string() &&
           (value->get_string() == "legacy" || value->get_string() == "zeltoai" || value->get_string() == "hidden");
}

// The value must already be known to be a string, because get_string does not convert other kinds.
// The explicit size keeps text containing a zero character whole.
QString textOf(const boost::json::value& value) {
    return QString::fromUtf8(value.get_string().data(), static_cast<qsizetype>(value.get_string().size()));
}

// A missing key and a value of another type both count as not equal, so callers need no separate
// presence check.
bool stringEquals(const boost::json::object& object, std::string_view key, std::string_view expected) {
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr && value->is_string() && value->get_string() == expected;
}

// All four fields must be valid or the whole answer is refused; there are no per-field defaults.
PublicQovaChoices readChoices(const boost::json::object& body) {
    const boost::json::value* data = body.if_contains("data");
    if (data == nullptr || !data->is_object()) {
        throw QovaFormatError("Invalid public QOVA choices");
    }
    const boost::json::object& object = data->get_object();
    const boost::json::value* directory = object.if_contains("directory_source");
    const boost::json::value* maps = object.if_contains("maps_source");
    const boost::json::value* applications = object.if_contains("applications_main");
    // Checked but not returned. Only an integer passes: 3 is accepted, while "3" and 3.0 are
    // refused.
    const boost::json::value* version = object.if_contains("version");
    if (!isSource(directory) || !isSource(maps) || applications == nullptr || !applications->is_bool() ||
        version == nullptr || !(version->is_int64() || version->is_uint64())) {
        throw QovaFormatError("Invalid public QOVA choices");
    }
    return {textOf(*directory), textOf(*maps), applications->get_bool()};
}

// The payload's contacts that are not the network's, each with the payload's kind where it has none.
std::vector<boost::json::object> otherContacts(const boost::json::object& payload) {
    // "items" when it is a list, else "contacts" when that is; anything else there counts as no list.
    const auto listAt = [&payload](std::string_view key) -> const boost::json::array* {
        const boost::json::value* value = payload.if_contains(key);
        return value != nullptr ? value->if_array() : nullptr;
    };
    const boost::json::array* list = listAt("items");
    if (list == nullptr) {
        list = listAt("contacts");
    }
    std::vector<boost::json::object> out;
    if (list == nullptr) {
        return out;
    }
    const boost::json::value* payloadKind = payload.if_contains("kind");
    for (const boost::json::value& element : *list) {
        const boost::json::object* contact = element.if_object();
        if (contact == nullptr) {
            continue;
        }
        const boost::json::value* kind = contact->if_contains("kind");
        // A contact's own kind beats the payload's. With a payload kind of "qova", a contact
        // without a kind is dropped, but one marked "non_qova" stays. A kind that is present but
        // null still counts as the contact's own, so that contact stays too.
        const boost::json::value* effective = kind != nullptr ? kind : payloadKind;
        if (effective != nullptr && effective->is_string() && effective->get_string() == "qova") {
            continue;
        }
        boost::json::object copy = *contact;
        // The answer built later carries no top-level kind, so an inherited kind has to be written
        // into the contact or mergeAssignment could not recognise "non_qova" entries.
        if (kind == nullptr && payloadKind != nullptr) {
            copy["kind"] = *payloadKind;
        }
        out.push_back(std::move(copy));
    }
    return out;
}

boost::json::array toArray(std::vector<boost::json::object> contacts) {
    boost::json::array array;
    array.reserve(contacts.size());
    for (boost::json::object& contact : contacts) {
        array.emplace_back(std::move(contact));
    }
    return array;
}

// Without a notice the "qova_notice" key is left out entirely rather than set to null.
boost::json::object answerOf(std::vector<boost::json::object> contacts, const char* notice = nullptr) {
    boost::json::object answer;
    answer["items"] = toArray(std::move(contacts));
    if (notice != nullptr) {
        answer["qova_notice"] = notice;
    }
    return answer;
}

// Steps 6 to 12 of the official assignment; throws QovaFormatError on any broken rule.
boost::json::object mergeAssignment(const boost::json::object& assignment, bool preAssigned,
                                    std::vector<boost::json::object> others) {
    const boost::json::value* dataValue = assignment.if_contains("data");
    const boost::json::object* data = dataValue != nullptr ? dataValue->if_object() : nullptr;
    if (!stringEquals(assignment, "source", "zeltoai") || data == nullptr) {
        throw QovaFormatError("Invalid managed QOVA contacts");
    }
    const boost::json::value* authoritative = data->if_contains("authoritative");
    const boost::json::value* contacts = data->if_contains("contacts");
    const boost::json::value* kindValue = data->if_contains("kind");
    const bool kindOk = kindValue != nullptr && kindValue->is_string() &&
                        (kindValue->get_string() == "qova" || kindValue->get_string() == "non_qova" ||
                         kindValue->get_string() == "none");
    if (authoritative == nullptr || !authoritative->is_bool() || contacts == nullptr || !contacts->is_array() || !kindOk) {
        throw QovaFormatError("Invalid managed QOVA contacts");
    }
    const std::string_view kind = kindValue->get_string();
    // A non-authoritative answer is valid only as kind "none" with an empty contact list, and then
    // the payload's other contacts are returned with no notice. Kind "qova", or even one contact,
    // is a contradiction and throws.
    if (!authoritative->get_bool()) {
        if (kind == "none" && contacts->get_array().empty()) {
            return answerOf(std::move(others));
        }
        throw QovaFormatError("Invalid unmanaged assignment");
    }
    // An authoritative answer must name a real kind, because each managed contact is compared with
    // it below. Its contact list may be empty; the payload's "non_qova" contacts are still dropped
    // then.
    if (kind == "none") {
        throw QovaFormatError("Invalid authoritative assignment");
    }
    // Anchored at the very end: "$" alone would also take a person id followed by a line break.
    static const QRegularExpression zeltoId(
        QRegularExpression::anchoredPattern(QStringLiteral("ZLT-[A-F0-9]{16}")));
    std::vector<boost::json::object> managed;
    QSet<QString> ids;
    // Every text person id the managed contacts carry, the empty one too: a payload contact carrying
    // one of them gives way to the managed contact.
    QSet<QString> carried;
    for (const boost::json::value& element : contacts->get_array()) {
        const boost::json::object* contact = element.if_object();
        if (contact == nullptr) {
            throw QovaTypeError("Invalid managed person");
        }
        boost::json::object copy = *contact;
        // A pre-assigned payload's contacts need not carry these two fields themselves, so they
        // are stamped here and pass the check below. Contacts fetched from the service must
        // already carry them.
        if (preAssigned) {
            copy["source"] = "zeltoai";
            copy["kind"] = kind;
        }
        if (!stringEquals(copy, "source", "zeltoai") || !stringEquals(copy, "kind", kind)) {
            throw QovaFormatError("Invalid managed person");
        }
        const boost::json::value* id = copy.if_contains("zeltoId");
        const bool idIsText = id != nullptr && id->is_string();
        // Only kind "qova" requires an id, as in "ZLT-0123456789ABCDEF": exactly sixteen digits or
        // capital letters A to F. A "non_qova" contact may have no id, or one in another form.
        if (kind == "qova" && !(idIsText && zeltoId.match(textOf(*id)).hasMatch())) {
            throw QovaFormatError("Invalid managed person");
        }
        if (idIsText) {
            const QString text = textOf(*id);
            // A repeated non-empty id rejects the whole assignment rather than dropping one
            // contact. Empty ids may repeat, which "non_qova" contacts can do.
            if (!text.isEmpty() && ids.contains(text)) {
                throw QovaFormatError("Invalid managed person");
            }
            if (!text.isEmpty()) {
                ids.insert(text);
            }
            carried.insert(text);
        }
        managed.push_back(std::move(copy));
    }
    std::vector<boost::json::object> items;
    for (boost::json::object& other : others) {
        // Once the assignment is authoritative, the payload's own "non_qova" contacts give way
        // whatever the assignment's kind is, even without a matching id.
        if (stringEquals(other, "kind", "non_qova")) {
            continue;
        }
        const boost::json::value* id = other.if_contains("zeltoId");
        // Payload contacts without a text id can't be matched and are kept. If ids A and B are
        // managed and the payload holds B and C, the result is C, A, B.
        if (id != nullptr && id->is_string() && carried.contains(textOf(*id))) {
            continue;
        }
        items.push_back(std::move(other));
    }
    // Managed contacts follow the remaining payload contacts, each group in its original order.
    for (boost::json::object& contact : managed) {
        items.push_back(std::move(contact));
    }
    return answerOf(std::move(items), kContactsNotice);
}

// Both pointers are taken by value so that they live in the coroutine frame: the caller discards
// the task, and the load runs on without it.
QCoro::Task<void> runLoad(std::shared_ptr<PublicQovaNetwork::State> state,
                          std::shared_ptr<SharedOutcome<PublicQovaChoices>> outcome) {
    std::exception_ptr failure;
    std::optional<PublicQovaChoices> choices;
    try {
        QCoro::Task<HttpResponse> reading = state->read(QStringLiteral("zelto/qova/experience"));
        const HttpResponse response = co_await std::move(reading);
        // A 404 means the service offers no choices, so the legacy set is used and cached like a
        // real answer. Other statuses apart from 200 throw in body().
        choices = response.statusCode == 404 ? PublicQovaChoices::allLegacy()
                                             : readChoices(PublicQovaNetwork::body(response));
    } catch (...) {
        // Kept for after the catch block, so that success and failure both pass through the same
        // clearing of inFlight.
        failure = std::current_exception();
    }
    // Cleared before the outcome is settled, so a caller arriving later doesn't join a finished
    // load. The comparison leaves any other load's entry alone.
    if (state->inFlight == outcome) {
        state->inFlight.reset();
    }
    if (choices) {
        state->cached = *choices;
        state->storedAt = state->now();
        outcome->resolve(*choices);
    } else {
        // A failure is not cached: everyone waiting on this load receives it, and the next call to
        // choices starts a new one unless an earlier value is still fresh.
        outcome->fail(failure);
    }
}

}  // namespace

PublicQovaChoices PublicQovaChoices::allLegacy() {
    return {QStringLiteral("legacy"), QStringLiteral("legacy"), false};
}

PublicQovaNetwork::PublicQovaNetwork(Read read, Now now) : m_state(std::make_shared<State>()) {
    // An empty function selects the real request; passing one replaces the transport. The clock
    // below works the same way and is monotonic by default, so changes to the system time don't
    // affect cache age.
    m_state->read = read ? std::move(read) : Read(&PublicQovaNetwork::read);
    m_state->now = now ? std::move(now) : Now([] { return appClock().monotonic(); });
}

PublicQovaNetwork& PublicQovaNetwork::shared() {
    static PublicQovaNetwork instance;
    return instance;
}

int PublicQovaNetwork::loadsStarted() const {
    return m_state->loads;
}

QCoro::Task<PublicQovaChoices> PublicQovaNetwork::choices() {
    const std::shared_ptr<State> state = m_state;
    // The comparison is strict, so a value whose age equals the lifetime is loaded again.
    if (state->cached && state->storedAt && state->now() - *state->storedAt < kChoicesLifetime) {
        // A copy: QCoro's return_value moves from any non-const lvalue handed to it.
        PublicQovaChoices cached = *state->cached;
        co_return cached;
    }
    std::shared_ptr<SharedOutcome<PublicQovaChoices>> outcome = state->inFlight;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<PublicQovaChoices>>();
        // Must be stored before runLoad starts. A QCoro task runs at once up to its first
        // suspension, so a read that finishes immediately would clear inFlight first, and storing
        // it afterwards would leave a finished load behind.
        state->inFlight = outcome;
        ++state->loads;
        (void)runLoad(state, outcome);
    }
    auto waiting = SharedOutcome<PublicQovaChoices>::wait(std::move(outcome));
    co_return co_await std::move(waiting);
}

// Drops only the stored value. A load already running is left in place: later callers join it, and
// its answer fills the cache when it succeeds.
void PublicQovaNetwork::reset() {
    m_state->cached.reset();
    m_state->storedAt.reset();
}

QCoro::Task<std::vector<boost::json::object>> PublicQovaNetwork::members(QString placement) {
    // As this is a coroutine, the exception reaches the caller when the task is awaited, and no
    // request is sent.
    if (placement != QLatin1String("directory") && placement != QLatin1String("maps")) {
        throw std::invalid_argument("Invalid placement");
    }
    const QString path = QStringLiteral("zelto/qova/members?") +
                         query_encoder::encode({{QStringLiteral("placement"), placement}});
    QCoro::Task<boost::json::object> reading = publicBody(path);
    const boost::json::object answer = co_await std::move(reading);
    const boost::json::value* data = answer.if_contains("data");
    if (!stringEquals(answer, "source", "zeltoai") || data == nullptr || !data->is_array()) {
        throw QovaFormatError("Invalid QOVA directory");
    }
    std::vector<boost::json::object> members;
    for (const boost::json::value& element : data->get_array()) {
        if (!element.is_object()) {
            throw QovaTypeError("Invalid QOVA directory");
        }
        members.push_back(element.get_object());
    }
    // Runs after every element is known to be an object, so the type error takes precedence:
    // [{"id":"x"}, 5] raises QovaTypeError, not the identity error. One bad id rejects the whole
    // list, while an empty list is valid.
    for (const boost::json::object& member : members) {
        const boost::json::value* id = member.if_contains("id");
        if (id == nullptr || !id->is_string() || !id->get_string().starts_with("zeltoai:")) {
            throw QovaFormatError("Invalid official QOVA identity");
        }
    }
    co_return members;
}

QCoro::Task<boost::json::object> PublicQovaNetwork::mapContacts(boost::json::object payload,
                                                                std::optional<QString> developer) {
    // Collected before the try block because the fallback at the end needs it when anything inside
    // fails.
    std::vector<boost::json::object> others = otherContacts(payload);
    try {
        QCoro::Task<PublicQovaChoices> asking = this->choices();
        const PublicQovaChoices choices = co_await std::move(asking);
        // The payload goes back exactly as it came, its "qova" contacts included; the other
        // branches build a new answer that keeps only items and a notice.
        if (choices.mapsSource == QLatin1String("legacy")) {
            co_return payload;
        }
        if (choices.mapsSource == QLatin1String("hidden")) {
            co_return answerOf(std::move(others));
        }
        // A missing developer and one made only of spaces are treated alike: no contact request is
        // sent, and the answer explains that a name is needed.
        const QString name = developer.value_or(QString()).trimmed();
        if (name.isEmpty()) {
            co_return answerOf(std::move(others), kDeveloperNotice);
        }
        const boost::json::value* authoritative = payload.if_contains("authoritative");
        // Both marks are needed: a boolean "authoritative", true or false, and the admin directory
        // as source. Such a payload already contains the assignment, so a second request is
        // unnecessary.
        const bool preAssigned = authoritative != nullptr && authoritative->is_bool() &&
                                 stringEquals(payload, "source", "zelto-admin-directory");
        boost::json::object assignment;
        if (preAssigned) {
            // Wraps the payload in the shape of a service answer, so that mergeAssignment applies
            // the same checks to both origins.
            assignment["source"] = "zeltoai";
            assignment["data"] = payload;
        } else {
            const QString path = QStringLiteral("zelto/qova/contacts?") +
                                 query_encoder::encode({{QStringLiteral("developer"), name}});
            QCoro::Task<boost::json::object> reading = publicBody(path);
            assignment = co_await std::move(reading);
        }
        // The contacts are passed as a copy on purpose: if a check throws, the fallback below
        // still needs them intact.
        co_return mergeAssignment(assignment, preAssigned, others);
    } catch (...) {
    }
    // Reached after any failure, from loading the choices to a broken assignment. The caller gets
    // the payload's other contacts, and the retry flag sets this answer apart from a regular one.
    boost::json::object fallback = answerOf(std::move(others), kFallbackNotice);
    fallback["qova_retry"] = true;
    co_return fallback;
}

QCoro::Task<boost::json::object> PublicQovaNetwork::publicBody(QString path) {
    // Taken before the first suspension, so the read function outlives this object if it is
    // destroyed while the request is running.
    const std::shared_ptr<State> state = m_state;
    QCoro::Task<HttpResponse> reading = state->read(std::move(path));
    const HttpResponse response = co_await std::move(reading);
    co_return body(response);
}

QCoro::Task<boost::json::object> PublicQovaNetwork::sharedMapContacts(boost::json::object payload,
                                                                      std::optional<QString> developer) {
    QCoro::Task<boost::json::object> contacts = shared().mapContacts(std::move(payload), std::move(developer));
    co_return co_await std::move(contacts);
}

// Any failure to obtain the choices counts as closed, so callers never see an exception from the
// load.
QCoro::Task<bool> PublicQovaNetwork::applicationsOpen() {
    try {
        QCoro::Task<PublicQovaChoices> asked = shared().choices();
        const PublicQovaChoices choices = co_await std::move(asked);
        co_return choices.applicationsMain;
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<HttpResponse> PublicQovaNetwork::read(QString path) {
    RequestOptions options;
    options.header = HeaderMap{{QStringLiteral("accept"), QStringLiteral("application/json")}};
    // A 401 here must not start session recovery; it comes back as an ordinary response, which
    // body() refuses like other statuses that are not 200.
    options.recoverSessionOnUnauthorized = false;
    auto sending = network_utils::buildHttpResponse(std::move(path), std::move(options));
    co_return co_await std::move(sending);
}

boost::json::object PublicQovaNetwork::body(const HttpResponse& response) {
    // A substring test, so "application/json; charset=utf-8" passes. A page of another type sent
    // with status 200 is refused before parsing.
    if (response.statusCode != 200 || !response.header("content-type").contains("application/json")) {
        throw QovaFormatError("QOVA service is temporarily unavailable. Please try again.");
    }
    // Decoded into blocks freed at once: a directory answer holds thousands of small objects.
    boost::json::value decoded = [&response] {
        try {
            return json_read::parseInBlocks(response.body);
        } catch (const std::exception&) {
            // Parser errors are turned into the same type as the other format failures, so callers
            // handle one kind of exception for a bad body.
            throw QovaFormatError("Invalid QOVA response");
        }
    }();
    // Valid JSON that is a list, a number or null is refused too, since callers look up keys
    // directly.
    if (!decoded.is_object()) {
        throw QovaFormatError("Invalid QOVA response");
    }
    return std::move(decoded.get_object());
}
