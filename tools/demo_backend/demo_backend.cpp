// The demo back end's routes: sign-in, configuration, module controls, deal cases and the CRM lists.
#include "demo_backend.h"
#include "demo_maps.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <iterator>
#include <utility>

namespace {

// A request the back end turns down; the route's wrapper answers it.
struct Refusal {
    // Complete when thrown, status and body included, so handler() has nothing to add but
    // finish().
    ScriptedResponse answer;
};

ScriptedResponse answer(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

boost::json::object failureBody(std::string_view message) {
    return boost::json::object{{"status", false}, {"message", message}};
}

// Builds the refusal without throwing it; callers write "throw refusal(...)", which lets the
// compiler see that the path ends there.
Refusal refusal(int status, std::string_view message) {
    return Refusal{answer(status, failureBody(message))};
}

// A 422 naming the field, the way the back end's validation answers.
Refusal invalid(std::string_view field, const std::string& message) {
    // The message appears twice: at the top level, as in other failures, and in a one-element
    // array under errors, keyed by the field. A client can show either without knowing which check
    // failed.
    boost::json::object body = failureBody(message);
    body["errors"] = boost::json::object{{field, boost::json::array{boost::json::string(message)}}};
    return Refusal{answer(422, body)};
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text made up of nothing but white space has no first character to keep; without this return,
    // substr would be given npos as its start and throw.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Keeps the ASCII digits in order and drops the rest, so "+971 50-123" becomes "97150123". Phone
// numbers are compared in this form, and wholeNumber uses the length of the result to detect other
// characters.
std::string digits(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return c >= '0' && c <= '9'; });
    return kept;
}

// The request body as an object; an empty body and JSON null (what the app sends for a POST without
// fields) are an empty object.
boost::json::object objectBody(const RecordedRequest& request) {
    // Checked before parsing because the JSON parser reports empty text as an error, which would
    // turn a POST without fields into a 422.
    if (request.body.trimmed().isEmpty()) {
        return {};
    }
    // With an error code passed in, parse reports bad JSON instead of throwing. That matters
    // because handler() catches Refusal and no other exception type, so the failure has to be
    // turned into one here.
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    if (error) {
        throw refusal(422, "The request body is not valid JSON: " + error.message() + ".");
    }
    if (value.is_null()) {
        return {};
    }
    if (!value.is_object()) {
        throw refusal(422, "The request body must be a JSON object.");
    }
    return std::move(value.get_object());
}

// A field's text, trimmed: strings as they are, numbers in their decimal form, anything else empty.
std::string text(const boost::json::object& body, std::string_view key) {
    // A missing key, null, a boolean, an array and an object all come back as empty, so callers
    // can't tell them apart. The number 0 comes back as "0", which is not empty and therefore
    // satisfies required().
    const boost::json::value* value = body.if_contains(key);
    if (value == nullptr) {
        return {};
    }
    if (value->is_string()) {
        return trimmed(value->get_string());
    }
    if (value->is_int64() || value->is_uint64() || value->is_double()) {
        return backend_json::write(*value);
    }
    return {};
}

// Returns the trimmed text, or throws a 422 naming the field. A value of spaces counts as missing.
// It must run beneath handler(), which turns the throw into an answer.
std::string required(const boost::json::object& body, std::string_view key) {
    std::string value = text(body, key);
    if (value.empty()) {
        throw invalid(key, "The " + std::string(key) + " field is required.");
    }
    return value;
}

std::string nowText() {
    // The fraction is a fixed run of zeros in quotes, not a measured one, so two saves within the
    // same second get equal times.
    return QDateTime::currentDateTimeUtc()
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.000000Z'"))
        .toStdString();
}

// Differs from text() in that it neither trims nor drops anything: null becomes the word "null"
// and true becomes "true". Code that must treat null as empty has to check for it first, as
// stored() does for numbers.
std::string textOf(const boost::json::value& value) {
    return value.is_string() ? std::string(value.get_string()) : backend_json::write(value);
}

std::string maskedTarget(const std::string& target, bool email) {
    if (email) {
        const auto at = target.find('@');
        return target.substr(0, 1) + "***" + (at == std::string::npos ? std::string() : target.substr(at));
    }
    return target.size() <= 8
               ? target
               : target.substr(0, 6) + std::string(target.size() - 8, '*') + target.substr(target.size() - 2);
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // Digits alone are accepted, so "-5", "+5" and "1.0" give nothing, while "007" gives 7. The
    // limit of 18 characters keeps the value inside 64 bits, so std::stoll below can't throw for
    // being out of range.
    if (text.empty() || text.size() > 18 || digits(text).size() != text.size()) {
        return std::nullopt;
    }
    return std::stoll(std::string(text));
}

// Two decimals with a point whatever the process's locale, as the back end writes amounts as text.
std::string money(double amount) {
    std::array<char, 64> buffer{};
    // to_chars writes no terminating zero, so the text ends at written.ptr. An amount of 12.5
    // becomes "12.50".
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount, std::chars_format::fixed, 2);
    return std::string(buffer.data(), written.ptr);
}

// A missing key, null or a number held as text counts as 0.0, so a deal case without a commission
// adds nothing to the sums in bookingList instead of failing the request.
double numberOr(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    return value != nullptr && value->is_number() ? value->to_number<double>() : 0.0;
}

// The "handyman" field is a list of link objects, and one link with the employee's id in
// handyman_id is enough. A deal case without such a list belongs to nobody.
bool assignedTo(const boost::json::object& dealCase, std::int64_t employeeId) {
    const boost::json::value* team = dealCase.if_contains("handyman");
    if (team == nullptr || !team->is_array()) {
        return false;
    }
    return std::any_of(
        team->get_array().begin(), team->get_array().end(), [employeeId](const boost::json::value& link) {
            const auto* id = link.is_object() ? link.get_object().if_contains("handyman_id") : nullptr;
            // JSON values are compared, type included, so an id stored as the text "7" doesn't
            // match the number 7.
            return id != nullptr && *id == boost::json::value(employeeId);
        });
}

bool hasTeam(const boost::json::object& dealCase) {
    const boost::json::value* team = dealCase.if_contains("handyman");
    return team != nullptr && team->is_array() && !team->get_array().empty();
}

// The lead must be a JSON object, since get_object doesn't check. A null assignee equals no number
// and so reads as unassigned; stored() writes that null when a client clears the field.
bool leadAssignedTo(const boost::json::value& lead, std::int64_t userId) {
    const boost::json::value* assignee = lead.get_object().if_contains("assigned_to_user_id");
    return assignee != nullptr && *assignee == boost::json::value(userId);
}

// The user type "handyman" is what marks an employee throughout. It decides whether detailOf adds
// counts, whether the lead and deal case lists are narrowed, and who owns a new lead.
bool isEmployee(const demo_seed::Account& account) {
    return account.user.at("user_type") == boost::json::value("handyman");
}

std::int64_t idOf(const demo_seed::Account& account) {
    // Both steps throw when the seed breaks the rule that each account has an id held as a signed
    // integer, and handler() doesn't catch those exceptions.
    return account.user.at("id").as_int64();
}

std::string displayName(const demo_seed::Account& account) {
    const std::string shown = text(account.user, "display_name");
    // The outer trim removes the joining space when one of the two names is missing.
    return shown.empty() ? trimmed(text(account.user, "first_name") + " " + text(account.user, "last_name"))
                         : shown;
}

// How the back end stores each CRM kind's fields: the client sends every value as text.
struct CrmFields {
    // Kept as floating-point numbers; an empty value is stored as 0.0.
    std::vector<std::string_view> reals;
    // Kept as whole numbers without a sign; an empty value is stored as null, which suits
    // references to other records.
    std::vector<std::string_view> integers;
    // Kept as the numbers 1 and 0, not as JSON booleans.
    std::vector<std::string_view> flags;
    // The one field each save must carry, updates included.
    std::string_view required;
    // Names the record in the messages, as in "Lead 12 not found."
    std::string_view noun;
};

const CrmFields& crmFields(const std::string& kind) {
    static const std::map<std::string, CrmFields> kFields = {
        {"leads",
         {{"budget_min", "budget_max", "cost"},
          {"bedrooms", "assigned_to_user_id"},
          {"starred", "purchased"},
          "name",
          "Lead"}},
        {"clients", {{}, {}, {"starred"}, "name", "Client"}},
        {"developers", {{}, {}, {"featured"}, "name", "Developer"}},
        {"projects", {{"price_from"}, {"developer_id", "handover_year"}, {"active"}, "name", "Project"}},
        {"deals", {{"value"}, {"lead_id", "client_id", "project_id"}, {}, "lead_id", "Deal"}},
        {"tasks", {{}, {"related_id"}, {"done"}, "title", "Task"}},
        {"activities", {{}, {"related_id"}, {}, "message", "Activity"}},
    };
    // Throws std::out_of_range for a kind missing from the table, and handler() doesn't catch
    // that. A kind added to demo_seed::crmKinds() therefore needs a row here too. crmSave is
    // registered for those kinds alone, and crmDelete checks the seed's kinds before asking.
    return kFields.at(kind);
}

// A payload value in the type the back end keeps for the field.
boost::json::value stored(const CrmFields& fields, std::string_view key, const boost::json::value& value) {
    const auto listed = [key](const std::vector<std::string_view>& keys) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    const bool real = listed(fields.reals);
    const bool integer = listed(fields.integers);
    if (listed(fields.flags)) {
        // Whatever form the flag arrives in is reduced to text first: true, 1, "1" and "TRUE" all
        // store 1. Anything else stores 0, null and "yes" among them, so a flag is never refused.
        const std::string flag = value.is_bool() ? (value.get_bool() ? "1" : "0") : lower(textOf(value));
        return flag == "1" || flag == "true" ? 1 : 0;
    }
    // Fields in none of the three lists keep the JSON value they came with, null, arrays and
    // objects included.
    if (!real && !integer) {
        return value;
    }
    // Null is caught before textOf, which would turn it into the word "null" and have the field
    // refused as a bad number instead of cleared.
    const std::string number = value.is_null() ? std::string() : trimmed(textOf(value));
    if (number.empty()) {
        return real ? boost::json::value(0.0) : boost::json::value(nullptr);
    }
    if (real) {
        double parsed = 0;
        // from_chars reads a decimal point whatever the locale. Checking that it reached the end
        // refuses text with a tail: "1,500" stops at the comma after 1 and is turned down instead
        // of being stored as 1.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
        if (error == std::errc() && end == number.data() + number.size()) {
            return parsed;
        }
    } else if (const auto whole = wholeNumber(number)) {
        return *whole;
    }
    // Reached by both kinds of number when the text doesn't parse in full. The throw leaves the
    // stored row as it was, because crmSave fills a copy.
    throw invalid(key, "The " + std::string(key) + " field must be " + (real ? "a number." : "an integer."));
}

// Group 1 is the kind and group 2 the record id, which is an empty text for a list path such as
// /api/crm/leads. The pattern is built once and shared by the three CRM routes.
const QRegularExpression& crmPathPattern() {
    static const QRegularExpression pattern(QStringLiteral("^/api/crm/([a-z]+)(?:/(\\d+))?$"));
    return pattern;
}

}  // namespace

std::optional<Scenario> parseScenario(std::string_view name) {
    // Names are matched through scenarioName, so the spelling lives in one place. The list itself
    // is kept by hand: a new scenario left out of it has a name but can't be chosen by it. The
    // match is exact, case included.
    for (const Scenario scenario :
         {Scenario::normal, Scenario::maintenance, Scenario::down, Scenario::slow, Scenario::invalidJson,
          Scenario::moduleMaintenance, Scenario::tilesFlaky, Scenario::aiLimited, Scenario::callingLocked, Scenario::monitorMaintenance,
          Scenario::mapsV3Fallback, Scenario::mediaControls, Scenario::mediaEditNoImage,
          Scenario::yevoPublishLocked, Scenario::intelligenceCohortChange, Scenario::intelligenceDown,
          Scenario::yevoV2LinkedinOff, Scenario::intelligenceV2Foreign, Scenario::qovaLegacy, Scenario::qovaHidden,
          Scenario::qovaMissing, Scenario::picksStale, Scenario::zeroCursorExpired, Scenario::zeroRateLimited,
          Scenario::zeroFailing, Scenario::monitorRepeatedCursor, Scenario::monitorDeniedMore,
          Scenario::monitorShortTotal}) {
        if (scenarioName(scenario) == name) {
            return scenario;
        }
    }
    return std::nullopt;
}

std::string_view scenarioName(Scenario scenario) {
    // There is no default label, so a compiler can warn about a scenario without a name. The
    // return after the switch covers values outside the enumeration.
    switch (scenario) {
        case Scenario::normal:
            return "normal";
        case Scenario::maintenance:
            return "maintenance";
        case Scenario::down:
            return "down";
        case Scenario::slow:
            return "slow";
        case Scenario::invalidJson:
            return "invalid-json";
        case Scenario::moduleMaintenance:
            return "module-maintenance";
        case Scenario::tilesFlaky:
            return "tiles-flaky";
        case Scenario::aiLimited:
            return "ai-limited";
        case Scenario::callingLocked:
            return "calling-locked";
        case Scenario::monitorMaintenance:
            return "monitor-maintenance";
        case Scenario::mapsV3Fallback:
            return "maps-v3-fallback";
        case Scenario::mediaControls:
            return "media-controls";
        case Scenario::mediaEditNoImage:
            return "media-edit-no-image";
        case Scenario::yevoPublishLocked:
            return "yevo-publish-locked";
        case Scenario::intelligenceCohortChange:
            return "intelligence-cohort-change";
        case Scenario::intelligenceDown:
            return "intelligence-down";
        case Scenario::yevoV2LinkedinOff:
            return "yevo-v2-linkedin-off";
        case Scenario::intelligenceV2Foreign:
            return "intelligence-v2-foreign";
        case Scenario::qovaLegacy:
            return "qova-legacy";
        case Scenario::qovaHidden:
            return "qova-hidden";
        case Scenario::qovaMissing:
            return "qova-missing";
        case Scenario::picksStale:
            return "picks-stale";
        case Scenario::zeroCursorExpired:
            return "zero-cursor-expired";
        case Scenario::zeroRateLimited:
            return "zero-rate-limited";
        case Scenario::zeroFailing:
            return "zero-failing";
        case Scenario::monitorRepeatedCursor:
            return "monitor-repeated-cursor";
        case Scenario::monitorDeniedMore:
            return "monitor-denied-more";
        case Scenario::monitorShortTotal:
            return "monitor-short-total";
    }
    return "normal";
}

DemoBackend::DemoBackend(demo_seed::Seed seed, Scenario scenario, std::chrono::milliseconds delay)
    : m_seed(std::move(seed)), m_scenario(scenario), m_delay(delay), m_random(std::random_device{}()) {}

// ---- Routes --------------------------------------------------------------------------------------

StubServer::Handler DemoBackend::handler(Route route) {
    // Both ways out pass through finish(), so a refusal is delayed or spoiled by the scenario just
    // like a success. Routes can therefore throw from any depth. The handler holds this and a
    // member pointer, so the back end must stay alive and in place while the server uses it.
    return [this, route](const RecordedRequest& request) {
        try {
            return finish((this->*route)(request));
        } catch (const Refusal& refused) {
            return finish(refused.answer);
        }
    };
}

void DemoBackend::add(StubServer& server, const char* method, const std::string& path, Route route) {
    // A path may be added several times with different methods, and the list grows in that order:
    // GET then POST gives "GET, POST". unknownRoute prints that text as it stands, so a route
    // registered around add() doesn't appear in it.
    std::string& methods = m_methodsByPath[path];
    methods += methods.empty() ? method : std::string(", ") + method;
    server.on(method, QString::fromStdString(path), handler(route));
}

void DemoBackend::install(StubServer& server) {
    // Registered first, so every other route wins over it.
    server.onPrefix("*", QStringLiteral("/"), handler(&DemoBackend::unknownRoute));
    add(server, "POST", "/api/configurations", &DemoBackend::configurations);
    add(server, "POST", "/api/login", &DemoBackend::login);
    add(server, "POST", "/api/auth/otp/start", &DemoBackend::startOtp);
    add(server, "POST", "/api/auth/otp/verify", &DemoBackend::verifyOtp);
    add(server, "GET", "/api/user-detail", &DemoBackend::userDetail);
    add(server, "GET", "/api/logout", &DemoBackend::logout);
    add(server, "GET", "/api/zelto/module-controls", &DemoBackend::moduleControls);
    add(server, "GET", "/api/booking-list", &DemoBackend::bookingList);
    // The kinds come from the seed module, so each one gets its list and save routes on the same
    // path, and crmList and crmSave recover the kind from that path.
    for (const std::string& kind : demo_seed::crmKinds()) {
        add(server, "GET", "/api/crm/" + kind, &DemoBackend::crmList);
        add(server, "POST", "/api/crm/" + kind, &DemoBackend::crmSave);
    }
    // The pattern takes any lower-case word as a kind, so crmDelete has to check for itself that
    // the kind exists. Registered around add(), it leaves no entry in m_methodsByPath.
    server.onRegex("DELETE", QStringLiteral("/api/crm/[a-z]+/\\d+"), handler(&DemoBackend::crmDelete));
    installRecords(server);
    installSignUp(server);
    installWallet(server);
    installEngagement(server);
    installProfile(server);
    installWizard(server);
    installTeam(server);
    installBlocks(server);
    installHome(server);
    installLeadStore(server);
    installSheets(server);
    installCatalogue(server);
    installProjectResources(server);
    installProjectFiles(server);
    installMaps(server);
    installMapsV3(server);
    installTransportLines(server);
    installBrochures(server);
    installInvestment(server);
    installIntelligence(server);
    installIntelligenceV2(server);
    installDealCases(server);
    installFinance(server);
    installHelpDesk(server);
    installBriefings(server);
    installServiceRequests(server);
    installMarketplace(server);
    installListings(server);
    installAcademy(server);
    installInsights(server);
    installZeltoZero(server);
    installMedia(server);
    installYevo(server);
    installYevoV2(server);
    installQova(server);
    installExclusive(server);
    installSites(server);
    installKyc(server);
    installPromotions(server);
    installAiChat(server);
    installAiAdmin(server);
    installAgent(server);
    installVoice(server);
    installCalling(server);
    installTelephony(server);
    installRfp(server);
    installTiles(server);
    m_oauth.install(server);
    if (m_scenario == Scenario::down) {
        // Registered last, so it takes every request before any state changes.
        server.onPrefix("*", QStringLiteral("/"), [](const RecordedRequest&) {
            return answer(503, failureBody("Service temporarily unavailable. Please try again shortly."));
        });
    }
}

// Each route's last step. It takes the response by value and changes that copy, leaving the status
// alone: under invalidJson a 200 still says 200, but its body no longer parses. The process runs
// one scenario, so at most one of the two changes applies.
ScriptedResponse DemoBackend::finish(ScriptedResponse response) const {
    if (m_scenario == Scenario::invalidJson) {
        // What a PHP back end sends when a notice is printed before the JSON.
        response.body.prepend(
            "<br />\n<b>Warning</b>:  Undefined array key \"locale\" in <b>/var/www/api/app/Http/Middleware/"
            "SetLanguage.php</b> on line <b>21</b><br />\n");
    }
    if (m_scenario == Scenario::slow) {
        response = response.withDelay(m_delay);
    }
    return response;
}

ScriptedResponse DemoBackend::unknownRoute(const RecordedRequest& request) {
    const std::string path = request.path.toStdString();
    // This handler runs when no other route took the request, so a path found in the map has a
    // route but not for this method. A GET of /api/login gives 405 with "Supported methods:
    // POST."; a path outside the map gives 404.
    if (const auto known = m_methodsByPath.find(path); known != m_methodsByPath.end()) {
        return answer(
            405, failureBody("The " + request.method.toStdString() + " method is not supported for route " +
                             path.substr(1) + ". Supported methods: " + known->second + "."));
    }
    // The leading slash is dropped from the message. The min covers an empty path, for which
    // substr(1) would throw.
    return answer(404, failureBody("The route " + path.substr(std::min<std::size_t>(1, path.size())) +
                                   " could not be found."));
}

// ---- Accounts and sessions -----------------------------------------------------------------------

const demo_seed::Account* DemoBackend::account(std::int64_t id) const {
    // The result points into m_seed.accounts. addEmployeeVariant appends to that container, so
    // don't keep the pointer across a call to it.
    for (const auto& candidate : m_seed.accounts) {
        if (idOf(candidate) == id) {
            return &candidate;
        }
    }
    return nullptr;
}

void DemoBackend::addEmployeeVariant(const EmployeeVariant& variant) {
    // Makes the call repeatable: a variant whose id is already taken is skipped without a word,
    // and so is any variant when the seed has no employee to copy.
    if (account(variant.id) != nullptr) {
        return;
    }
    const auto employee = std::find_if(m_seed.accounts.begin(), m_seed.accounts.end(), [](const demo_seed::Account& a) {
        return a.user.at("user_type") == boost::json::value("handyman");
    });
    if (employee == m_seed.accounts.end()) {
        return;
    }
    // The first employee serves as the template. What isn't overwritten below carries over, the
    // password included, so the variant signs in with its own email and the template's password.
    demo_seed::Account copy = *employee;
    copy.user["id"] = variant.id;
    copy.user["username"] = variant.username;
    copy.user["first_name"] = variant.firstName;
    copy.user["last_name"] = variant.lastName;
    copy.user["display_name"] = variant.firstName + " " + variant.lastName;
    copy.user["email"] = variant.email;
    copy.user["contact_number"] = variant.phone;
    copy.user["designation"] = variant.designation;
    // Starts from the template's permissions, or from an empty object if it has none in that form.
    // The loop then switches off the named ones and leaves the others as they were.
    boost::json::object permissions = copy.user.contains("team_permissions") && copy.user.at("team_permissions").is_object()
                                          ? copy.user.at("team_permissions").as_object()
                                          : boost::json::object{};
    for (const std::string& permission : variant.withoutPermissions) {
        permissions[permission] = false;
    }
    copy.user["team_permissions"] = std::move(permissions);
    m_seed.accounts.push_back(std::move(copy));
}

// Null covers three cases alike: no Bearer header, a token not in m_tokens, and a token whose
// account no longer exists. Routes that also serve visitors call this one; those that need an
// account call requireSignedIn.
const demo_seed::Account* DemoBackend::signedIn(const RecordedRequest& request) const {
    const QByteArray header = request.header("authorization").trimmed();
    if (!header.startsWith("Bearer ")) {
        return nullptr;
    }
    // Seven is the length of "Bearer ", space included. logout cuts the token out the same way,
    // and the two must agree or a sign-out would erase nothing.
    const auto token = m_tokens.find(header.mid(7).trimmed().toStdString());
    return token == m_tokens.end() ? nullptr : account(token->second);
}

const demo_seed::Account& DemoBackend::requireSignedIn(const RecordedRequest& request) const {
    const demo_seed::Account* found = signedIn(request);
    // Throws instead of returning null, so callers get a reference they can use at once, provided
    // they run beneath handler().
    if (found == nullptr) {
        throw refusal(401, "Unauthenticated.");
    }
    return *found;
}

boost::json::object DemoBackend::signInUser(const demo_seed::Account& signingIn) {
    static constexpr char kHex[] = "0123456789abcdef";
    // A token is a running number, a bar and 40 hex digits, such as "12|" followed by the digits.
    // The number keeps tokens distinct even if the random parts were equal, and keepSessionsIn
    // reads it back to carry on counting.
    std::string token = std::to_string(m_nextToken++) + "|";
    for (int i = 0; i < 40; ++i) {
        token += kHex[m_random() % 16];
    }
    // The token must be in the map before saveSessions, which writes out the whole map; the other
    // way round, this session would be missing after a restart.
    m_tokens[token] = idOf(signingIn);
    saveSessions();
    // The token and sign-in time go into the copy that detailOf returns, so they reach the reply
    // but not the seed's account.
    boost::json::object user = detailOf(signingIn);
    user["api_token"] = token;
    user["last_login_at"] = nowText();
    return user;
}

boost::json::object DemoBackend::detailOf(const demo_seed::Account& described) const {
    boost::json::object user = described.user;
    if (isEmployee(described)) {
        const std::int64_t id = idOf(described);
        const auto& leads = m_seed.crm.at("leads");
        // Counted on each call instead of stored, so a lead saved, reassigned or deleted through
        // the CRM routes shows in the next reply. Other accounts get their record without these
        // two counts.
        user["assigned_leads_count"] =
            std::count_if(leads.begin(), leads.end(),
                          [id](const boost::json::value& lead) { return leadAssignedTo(lead, id); });
        user["assigned_deals_count"] = std::count_if(
            m_seed.dealCases.begin(), m_seed.dealCases.end(),
            [id](const boost::json::value& dealCase) { return assignedTo(dealCase.get_object(), id); });
    }
    return user;
}

ScriptedResponse DemoBackend::configurations(const RecordedRequest& request) {
    const boost::json::object body = objectBody(request);
    boost::json::object configuration = m_seed.configuration;
    // The token is looked at when the query says is_authenticated=1; otherwise the caller is
    // treated as a visitor. An unknown token is no error here: the answer is still a 200, with
    // is_user_authorized false.
    const demo_seed::Account* user =
        request.queryItem(u"is_authenticated") == QLatin1String("1") ? signedIn(request) : nullptr;
    // A session is accepted only for the account its token belongs to.
    const std::string claimed = text(body, "user_id");
    // A body without a user_id leaves the decision to the token. If the token belongs to account
    // 41 and the body claims 7, the session is reported as not authorized.
    const bool authorized = user != nullptr && (claimed.empty() || claimed == std::to_string(idOf(*user)));
    configuration["is_user_authorized"] = authorized;
    if (m_scenario == Scenario::maintenance) {
        configuration["maintenance_mode"] = 1;
    }
    return answer(200, configuration);
}

ScriptedResponse DemoBackend::login(const RecordedRequest& request) {
    const boost::json::object body = objectBody(request);
    const std::string email = lower(required(body, "email"));
    // Called for its check alone. The password is then read again from the body because required()
    // returns trimmed text, and spaces at the ends of a password have to count.
    required(body, "password");
    const boost::json::value* password = body.if_contains("password");
    for (const auto& candidate : m_seed.accounts) {
        if (lower(textOf(candidate.user.at("email"))) == email) {
            // A password sent as a number gets past required() but isn't a string, so it ends in
            // the same 422 as a wrong one. The break below stops at the first account with this
            // email.
            if (password->is_string() && password->get_string() == candidate.password) {
                return answer(200, {{"status", true},
                                    {"message", "Signed in successfully."},
                                    {"data", signInUser(candidate)}});
            }
            break;
        }
    }
    return answer(422, failureBody("These credentials do not match our records."));
}

ScriptedResponse DemoBackend::startOtp(const RecordedRequest& request) {
    const boost::json::object body = objectBody(request);
    std::string target = required(body, "to");
    std::string type = lower(text(body, "type"));
    if (type.empty()) {
        type = target.find('@') != std::string::npos ? "email" : "phone";
    }
    if (type != "email" && type != "phone") {
        throw invalid("type", "The selected type is invalid.");
    }
    const bool email = type == "email";
    if (email && target.find('@') == std::string::npos) {
        throw invalid("to", "The to field must be a valid email address.");
    }
    if (!email && digits(target).size() < 6) {
        throw invalid("to", "The to field must be a valid phone number.");
    }
    // One spelling per contact: emails in lower case, phones as a plus sign and digits, so "971
    // 50-123 4567" becomes "+971501234567". The account search below and the check in verifyOtp
    // both rely on this form.
    target = email ? lower(target) : "+" + digits(target);

    // Starts without an account. A target that matches none still gets a challenge, since the same
    // flow serves new users, and verifyOtp later asks them for a profile.
    Challenge challenge{target, type, std::nullopt};
    for (const auto& candidate : m_seed.accounts) {
        const std::string known = email ? lower(textOf(candidate.user.at("email")))
                                        : "+" + digits(textOf(candidate.user.at("contact_number")));
        if (known == target) {
            challenge.accountId = idOf(candidate);
        }
    }
    const std::string id =
        "otp-" + std::to_string(m_nextChallenge++) + "-" + std::to_string(m_random() % 1000000);
    // Read before the next line moves the challenge into the map, after which its contents can't
    // be relied on.
    const bool exists = challenge.accountId.has_value();
    m_challenges[id] = std::move(challenge);
    const std::string channel = text(body, "channel");
    return answer(200, {{"status", true},
                        {"message", "Code sent"},
                        {"challenge_id", id},
                        {"channel", channel.empty() ? (email ? "email" : "sms") : channel},
                        {"masked_target", maskedTarget(target, email)},
                        {"account_exists", exists}});
}

ScriptedResponse DemoBackend::verifyOtp(const RecordedRequest& request) {
    const boost::json::object body = objectBody(request);
    const std::string id = required(body, "challenge_id");
    const std::string code = required(body, "code");
    const auto found = m_challenges.find(id);
    // An id that was never issued and one already used up look the same here, and both are
    // reported as expired.
    if (found == m_challenges.end()) {
        throw invalid("challenge_id", "This code has expired. Request a new one.");
    }
    // A copy, not a reference: the erase below destroys the map's entry, while the target and
    // account id are still needed for the reply.
    const Challenge challenge = found->second;
    const bool email = challenge.targetType == "email";
    const std::string to = text(body, "to");
    // The contact is optional, but if sent it has to match once it is normalised the way startOtp
    // did it. The challenge's own type picks the rule, not the form of the text.
    if (!to.empty() && (email ? lower(to) : "+" + digits(to)) != challenge.target) {
        throw invalid("to", "This code was sent to another contact.");
    }
    if (code != m_seed.oneTimeCode) {
        throw invalid("code", "The code you entered is incorrect.");
    }
    // Placed after all the checks, so a mistyped code leaves the challenge in place for another
    // try, while a correct one uses it up.
    m_challenges.erase(found);
    boost::json::object reply{{"status", true}};
    // The account is looked up again by id. No account at the start and an account not found now
    // both lead to the profile branch, whose id is the old one with a prefix: "otp-3-4821" becomes
    // "signup-otp-3-4821".
    if (const demo_seed::Account* known = challenge.accountId ? account(*challenge.accountId) : nullptr) {
        reply["message"] = "Signed in successfully.";
        reply["data"] = signInUser(*known);
    } else {
        reply["message"] = "Complete your profile to create your account.";
        reply["requires_profile"] = true;
        reply["signup_challenge_id"] = "signup-" + id;
    }
    reply["target_type"] = challenge.targetType;
    reply["target"] = challenge.target;
    reply["masked_target"] = maskedTarget(challenge.target, email);
    return answer(200, reply);
}

ScriptedResponse DemoBackend::userDetail(const RecordedRequest& request) {
    (void)requireSignedIn(request);
    // A missing id reaches wholeNumber as empty text and is refused with a 422, whereas a
    // well-formed id without an account gives a 404.
    const auto id = wholeNumber(request.queryItem(u"id").trimmed().toStdString());
    if (!id) {
        throw invalid("id", "The id field must be an integer.");
    }
    const demo_seed::Account* described = account(*id);
    if (described == nullptr) {
        return answer(404, failureBody("User not found."));
    }
    return answer(200, {{"status", true}, {"data", detailOf(*described)}});
}

ScriptedResponse DemoBackend::logout(const RecordedRequest& request) {
    (void)requireSignedIn(request);
    // Ends this one session; other tokens of the same account stay valid. Saving afterwards keeps
    // the token from coming back at the next start.
    m_tokens.erase(request.header("authorization").trimmed().mid(7).trimmed().toStdString());
    saveSessions();
    return answer(200, {{"status", true}, {"message", "Logged out successfully."}});
}

void DemoBackend::keepSessionsIn(const QString& path) {
    // Set before the file is opened, so a first run without a file still turns saving on, and the
    // next sign-in creates it. Until this is called, sessions live in memory alone.
    m_sessionsPath = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // One session a line: the token, a tab and the account's id.
    while (!file.atEnd()) {
        const QList<QByteArray> parts = file.readLine().trimmed().split('\t');
        bool ok = false;
        const std::int64_t id = parts.value(1).toLongLong(&ok);
        // value(1) is empty for a line without a tab, so the conversion fails and the line is
        // skipped. Accounts must be in place by now: a session for an employee variant added later
        // would be dropped.
        if (parts.size() != 2 || !ok || account(id) == nullptr) {
            continue;
        }
        const std::string token = parts.at(0).toStdString();
        m_tokens[token] = id;
        // Later tokens number on from the kept ones, so none is issued twice.
        m_nextToken = std::max<std::uint64_t>(m_nextToken, QByteArray::fromStdString(token).split('|').value(0).toULongLong() + 1);
    }
}

void DemoBackend::saveSessions() const {
    if (m_sessionsPath.isEmpty()) {
        return;
    }
    // QSaveFile writes to a temporary file and replaces the old one on commit, so a failed or
    // interrupted write leaves the earlier sessions intact. The whole map is written each time.
    QSaveFile file(m_sessionsPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    // Set before any token is written, so the file is limited to its owner from the first byte of
    // content.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const auto& [token, id] : m_tokens) {
        file.write(QByteArray::fromStdString(token) + '\t' + QByteArray::number(static_cast<qlonglong>(id)) + '\n');
    }
    (void)file.commit();
}

ScriptedResponse DemoBackend::moduleControls(const RecordedRequest& /*request*/) {
    // The scenarios edit a copy, so the seed stays as loaded and repeated requests don't pile up
    // extra rows.
    boost::json::array controls = m_seed.moduleControls;
    if (m_scenario == Scenario::moduleMaintenance) {
        // The seed carries the workspace-wide maintenance switched off; this scenario switches it on.
        for (boost::json::value& control : controls) {
            // if_object gives null for an entry that isn't an object, and the loop passes over it.
            boost::json::object* entry = control.if_object();
            if (entry != nullptr && (text(*entry, "module_key") == "workspace" ||
                                     text(*entry, "module_key") == "workspace.pemqaMarketplace")) {
                (*entry)["is_active"] = true;
            }
        }
    }
    if (m_scenario == Scenario::callingLocked) {
        for (boost::json::value& control : controls) {
            boost::json::object* entry = control.if_object();
            if (entry != nullptr && text(*entry, "module_key") == "workspace.zeltoCalling") {
                (*entry)["status"] = "locked";
            }
        }
    }
    std::vector<std::pair<const char*, const char*>> mediaControls;
    if (m_scenario == Scenario::monitorMaintenance) {
        controls.push_back(boost::json::object{{"module_key", "workspace.zeltoMonitor"}, {"parent_key", "workspace"},
                                               {"target_type", "module"}, {"status", "maintenance"},
                                               {"title", "Zelto Monitor under maintenance"},
                                               {"message", "Market data is being refreshed. Please try again later."},
                                               {"cta_label", nullptr},
                                               {"cta_action", nullptr}, {"platform", "all"}, {"min_app_version", nullptr},
                                               {"max_app_version", nullptr}, {"starts_at", nullptr}, {"ends_at", nullptr},
                                               {"meta", {{"title_ar", "مراقب زيلتو قيد الصيانة"}, {"message_ar", "يجري تحديث بيانات السوق. يرجى المحاولة لاحقاً."}}},
                                               {"sort_order", 60}, {"is_active", true}});
    }
    if (m_scenario == Scenario::mediaControls) {
        mediaControls = {{"zelto_media.yevo.card", "hidden"}, {"zelto_media.yevo.brand_studio", "maintenance"}};
    } else if (m_scenario == Scenario::yevoPublishLocked) {
        mediaControls = {{"zelto_media.yevo.publish", "locked"}};
    }
    {
        // The list is empty in other scenarios, so nothing is added then. Each pair supplies the
        // key and status; the remaining fields are the same for each row, with null texts and no
        // version or time limits.
        for (const auto& [key, status] : mediaControls) {
            controls.push_back(boost::json::object{{"module_key", key},       {"parent_key", "workspace.zeltoMedia"},
                                                   {"target_type", "feature"}, {"status", status},
                                                   {"title", nullptr},         {"message", nullptr},
                                                   {"cta_label", nullptr},     {"cta_action", nullptr},
                                                   {"platform", "all"},        {"min_app_version", nullptr},
                                                   {"max_app_version", nullptr}, {"starts_at", nullptr},
                                                   {"ends_at", nullptr},       {"meta", boost::json::object{}},
                                                   {"sort_order", 90},         {"is_active", true}});
        }
    }
    // Called after the scenario changes, so it receives the list in its final form, just before
    // that is moved into the reply.
    demo_maps::appendRolloutControl(controls);
    return answer(200, {{"status", true}, {"data", {{"controls", std::move(controls)}}}});
}

// ---- Deal cases ----------------------------------------------------------------------------------

ScriptedResponse DemoBackend::bookingList(const RecordedRequest& request) {
    const demo_seed::Account& user = requireSignedIn(request);
    // A missing or blank number takes the fallback, but text that isn't all digits is a 422, and
    // that includes "-1".
    const auto queryNumber = [&request](const char16_t* key, std::int64_t fallback) {
        const QString value = request.queryItem(QStringView(key)).trimmed();
        if (value.isEmpty()) {
            return fallback;
        }
        const auto parsed = wholeNumber(value.toStdString());
        if (!parsed) {
            throw invalid(QString::fromUtf16(key).toStdString(),
                          "The " + QString::fromUtf16(key).toStdString() + " field must be an integer.");
        }
        return *parsed;
    };
    const std::int64_t page = std::max<std::int64_t>(1, queryNumber(u"page", 1));
    // Out-of-range numbers are pulled in instead of refused: per_page=0 gives 1 and 500 gives 100,
    // which also rules out a division by zero in the page count below. A page of 0 is read as 1.
    const std::int64_t perPage = std::clamp<std::int64_t>(queryNumber(u"per_page", 25), 1, 100);
    const QStringList statuses = request.queryItem(u"status").split(u',', Qt::SkipEmptyParts);
    const QString search = request.queryItem(u"search").trimmed();
    std::vector<std::int64_t> employees;
    // The key may occur several times, so the whole query is walked to collect each value. A deal
    // case then passes if any one of these employees is on its team; an empty list means no
    // filter.
    for (const auto& [key, value] : request.queryItems) {
        if (key == QLatin1String("handyman_id") && !value.trimmed().isEmpty()) {
            employees.push_back(value.trimmed().toLongLong());
        }
    }
    if (isEmployee(user)) {
        // An employee sees the deal cases assigned to them, whatever the filter says.
        employees = {idOf(user)};
    }

    boost::json::array matching;
    double agentEarned = 0;
    double platformEarned = 0;
    double employeeEarned = 0;
    for (const boost::json::value& row : m_seed.dealCases) {
        const boost::json::object& dealCase = row.get_object();
        const QString status = QString::fromStdString(textOf(dealCase.at("status")));
        if (!statuses.isEmpty() && !statuses.contains(status)) {
            continue;
        }
        if (!employees.empty() &&
            std::none_of(employees.begin(), employees.end(),
                         [&dealCase](std::int64_t id) { return assignedTo(dealCase, id); })) {
            continue;
        }
        if (!search.isEmpty()) {
            // The searchable fields are joined with spaces into one text, so a single search box
            // finds a case by id, customer, service or phone, ignoring case.
            const QString haystack = QString::fromStdString(
                textOf(dealCase.at("id")) + " " + textOf(dealCase.at("customer_name")) + " " +
                textOf(dealCase.at("service_name")) + " " + textOf(dealCase.at("buyer_mobile")));
            if (!haystack.contains(search, Qt::CaseInsensitive)) {
                continue;
            }
        }
        // The sums are taken while filtering, before the page is cut, so they cover all matching
        // cases and not just the rows sent. Unpaid cases are listed but add nothing.
        if (dealCase.at("payment_status") == boost::json::value("paid")) {
            const double agentShare = numberOr(dealCase, "agent_commission_amount");
            // The employees' split of the agent's commission (40 % in the demo agency).
            const double employeeShare = hasTeam(dealCase) ? agentShare * 0.4 : 0.0;
            // With a team, an agent commission of 1000 splits into 400 for the employees and 600
            // for the agent; without one the agent keeps the full 1000. The platform's part is
            // separate and isn't split.
            agentEarned += agentShare - employeeShare;
            employeeEarned += employeeShare;
            platformEarned += numberOr(dealCase, "zelto_commission_amount");
        }
        matching.push_back(row);
    }

    const auto total = static_cast<std::int64_t>(matching.size());
    // Division rounded up: 51 rows at 25 a page give (51 + 24) / 25 = 3. The max reports one page
    // even when nothing matches.
    const std::int64_t pages = std::max<std::int64_t>(1, (total + perPage - 1) / perPage);
    boost::json::array rows;
    // Page 3 of those 51 rows runs from index 50 to min(51, 75), which is one row. A page past the
    // end leaves the loop unentered and returns an empty list, not an error.
    for (std::int64_t index = (page - 1) * perPage; index < std::min(total, page * perPage); ++index) {
        rows.push_back(matching[static_cast<std::size_t>(index)]);
    }
    boost::json::object reply{{"status", true}, {"data", std::move(rows)}};
    reply["pagination"] = {{"totalPages", pages}, {"total_items", total}, {"currentPage", page}};
    // The headline figure follows the reader's role, while the breakdown below carries the sums
    // for all sides. Amounts go out as text with two decimals.
    reply["total_earning"] = money(isEmployee(user) ? employeeEarned : agentEarned);
    reply["payment_breakdown"] = {{"admin_earned", money(platformEarned)},
                                  {"handyman_earned", money(employeeEarned)},
                                  {"provider_earned", money(agentEarned)},
                                  {"tax", money(0)},
                                  {"discount", money(0)}};
    return answer(200, reply);
}

// ---- CRM -----------------------------------------------------------------------------------------

ScriptedResponse DemoBackend::crmList(const RecordedRequest& request) {
    const demo_seed::Account& user = requireSignedIn(request);
    const std::string kind = crmPathPattern().match(request.path).captured(1).toStdString();
    const boost::json::array& rows = m_seed.crm.at(kind);
    if (kind != "leads" || !isEmployee(user)) {
        return answer(200, {{"status", true}, {"data", rows}});
    }
    // An employee's lead list holds the leads assigned to them.
    boost::json::array own;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(own),
                 [id = idOf(user)](const boost::json::value& lead) { return leadAssignedTo(lead, id); });
    return answer(200, {{"status", true}, {"data", std::move(own)}});
}

ScriptedResponse DemoBackend::crmSave(const RecordedRequest& request) {
    const demo_seed::Account& user = requireSignedIn(request);
    const std::string kind = crmPathPattern().match(request.path).captured(1).toStdString();
    const CrmFields& fields = crmFields(kind);
    const boost::json::object body = objectBody(request);
    // Checked for updates as well as new records, so a client changing one field of a lead must
    // still send its name.
    required(body, fields.required);
    boost::json::array& rows = m_seed.crm.at(kind);

    boost::json::object* row = nullptr;
    if (const std::string id = text(body, "id"); !id.empty()) {
        // An id that isn't all digits leaves wanted empty and matches no row, so it ends in the
        // 404 below instead of creating a new record.
        const auto wanted = wholeNumber(id);
        for (boost::json::value& candidate : rows) {
            if (wanted && candidate.get_object().at("id") == boost::json::value(*wanted)) {
                row = &candidate.get_object();
            }
        }
        if (row == nullptr) {
            return answer(404, failureBody(std::string(fields.noun) + " " + id + " not found."));
        }
    }
    // The changes go into a copy because stored() can throw on any field. If the third field is
    // bad, the first two haven't touched the kept row. An update starts from the old row, so
    // fields the client leaves out keep their values.
    boost::json::object saved = row != nullptr ? *row : boost::json::object{};
    // The program's own entries (a sync, an import) name what they are about in words, not by a record id.
    const bool appEntry = kind == "activities" && text(body, "related_type") == "app";
    for (const auto& [key, value] : body) {
        if (appEntry && key == "related_id") {
            saved[key] = value;
        } else if (key != "id" && key != "created_at" && key != "updated_at") {
            saved[key] = stored(fields, key, value);
        }
    }
    const std::string now = nowText();
    if (row == nullptr) {
        // One above the highest id in use: rows 3 and 7 give 8, and an empty list gives 1.
        // Deleting the highest row frees its id for the next record.
        std::int64_t next = 1;
        for (const boost::json::value& existing : rows) {
            next = std::max(next, existing.get_object().at("id").as_int64() + 1);
        }
        saved["id"] = next;
        saved["created_at"] = now;
        // Applies to new leads without an assignee; one named in the body is kept. An update never
        // reassigns the lead here.
        if (kind == "leads" && isEmployee(user) && text(saved, "assigned_to_user_id").empty()) {
            // Otherwise the employee's next list would not show the lead they just created.
            saved["assigned_to_user_id"] = idOf(user);
            saved["assigned_to"] = displayName(user);
        }
    }
    saved["updated_at"] = now;
    if (row != nullptr) {
        *row = saved;
    } else {
        // Rows are added here and not earlier because row points into this array, and growing it
        // could move the elements.
        rows.emplace_back(saved);
    }
    return answer(200,
                  {{"status", true}, {"message", std::string(fields.noun) + " saved."}, {"data", saved}});
}

ScriptedResponse DemoBackend::crmDelete(const RecordedRequest& request) {
    const QRegularExpressionMatch match = crmPathPattern().match(request.path);
    const std::string kind = match.captured(1).toStdString();
    const auto rows = m_seed.crm.find(kind);
    // The route's pattern lets any word through, so an unknown kind is handed to unknownRoute and
    // gets its 404 before the sign-in check. This also keeps crmFields, which throws for unknown
    // kinds, from being reached with one.
    if (rows == m_seed.crm.end()) {
        return unknownRoute(request);
    }
    (void)requireSignedIn(request);
    const boost::json::value id(match.captured(2).toLongLong());
    // The size before and after tells whether a row went, so no separate search is needed. If
    // nothing matched, erase gets an empty range and the 404 follows.
    const auto before = rows->second.size();
    rows->second.erase(
        std::remove_if(rows->second.begin(), rows->second.end(),
                       [&id](const boost::json::value& row) { return row.get_object().at("id") == id; }),
        rows->second.end());
    if (rows->second.size() == before) {
        return answer(404, failureBody(std::string(crmFields(kind).noun) + " " + textOf(id) + " not found."));
    }
    return answer(200, {{"status", true}, {"message", std::string(crmFields(kind).noun) + " deleted."}});
}
