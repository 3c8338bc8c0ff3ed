// The stand-in AI service's administration endpoints ("zelto-chat/admin/…"): only the administrator's
// token is let in (401 without a session, 403 for every other account); writes are kept for the run and
// change what the chat offers; a grant or a limit update repeated with the same "Idempotency-Key"
// answers as the first time without acting again.
#include "demo_ai_admin.h"
#include "demo_ai_chat.h"
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <QString>

#include <algorithm>
#include <array>

namespace {

// Serves the administration routes over one DemoAiAdmin state held by the backend. make() seeds
// that state, and installAiAdmin wraps each route in a gate that checks scenario, session and
// account type, parses the body and hands both to the route. The routes change the JSON rows in
// place through shared lookup, upsert and delete helpers. The chatModels, chatModes and
// chatImageTypes functions filter the same rows for the chat, so a write shows on the chat's next
// read. The stats route also reads m_aiChat, so installAiChat must have run before such a request
// arrives.
constexpr std::int64_t kAdminAccountId = 1900;

ScriptedResponse adminAnswer(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Refusals share one shape, "ok" false plus a message, so a client can read the reason the same
// way for each status.
ScriptedResponse adminRefusal(int status, std::string_view message) {
    return adminAnswer(status, boost::json::object{{"ok", false}, {"message", message}});
}

ScriptedResponse adminDone() {
    return adminAnswer(200, boost::json::object{{"ok", true}});
}

// Yields the body only when it is a JSON object. Broken JSON makes jsonBody() throw, which ends in
// the same empty result as an array or a bare number, so callers have a single case to handle.
std::optional<boost::json::object> adminBodyOf(const RecordedRequest& request) {
    try {
        boost::json::value parsed = request.jsonBody();
        if (parsed.is_object()) {
            // The object is moved out of the local value, which spares a deep copy of the body.
            return std::move(parsed.get_object());
        }
    } catch (const std::exception&) {
        // Not JSON: no body.
    }
    return std::nullopt;
}

// A missing field, a null and a value of another type all come back as an empty string, so callers
// test required text with empty() alone.
std::string adminText(const boost::json::object& row, std::string_view key) {
    const auto* value = row.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Accepts whole JSON numbers only: 5 gives 5, while 5.0, "5" and true give no value. Callers can
// therefore tell a missing or malformed number from a real 0.
std::optional<std::int64_t> adminInteger(const boost::json::object& row, std::string_view key) {
    const auto* value = row.if_contains(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    // Boost.JSON may hold a whole number as unsigned. It is taken only up to INT64_MAX, because
    // the cast would turn a larger one negative.
    if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    return std::nullopt;
}

// Only a JSON true counts. A missing field, a 1 or the string "true" reads as false.
bool adminFlag(const boost::json::object& row, std::string_view key) {
    const auto* value = row.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

// Finds the first row whose field equals the wanted value, type included, so the string "1001"
// does not match the number 1001. The pointer leads into the array itself: writes through it
// change the stored row, and a push_back on that array may invalidate it.
boost::json::object* adminRowBy(boost::json::array& rows, std::string_view key, const boost::json::value& wanted) {
    for (boost::json::value& row : rows) {
        if (row.is_object() && row.get_object().if_contains(key) != nullptr && row.get_object().at(key) == wanted) {
            return &row.get_object();
        }
    }
    return nullptr;
}

// Reads the id from the last path segment: ".../modes/12" gives 12, ".../modes/abc" gives no
// value.
std::optional<std::int64_t> adminPathId(const RecordedRequest& request) {
    bool ok = false;
    const qlonglong id = request.path.section(u'/', -1).toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(id) : std::nullopt;
}

// Models are addressed by their key and carry no numeric id, so this step leaves nextId alone.
// "configured" and "enabled" are separate switches, and the rows cover a model that is configured
// but off as well as one that is on but not configured.
void adminSeedModels(DemoAiAdmin& admin) {
    struct Model {
        const char* key;
        const char* label;
        const char* provider;
        bool configured;
        bool enabled;
        // The slots are fixed at three, and unused ones are nullptr. The loop below drops those,
        // so the JSON list holds real capabilities only.
        std::array<const char*, 3> capabilities;
    };
    for (const Model& model : {Model{"zelto-swift", "Zelto Swift", "zelto", true, true, {"text", nullptr, nullptr}},
                               Model{"zelto-deep", "Zelto Deep Research", "zelto", true, true, {"text", "law", nullptr}},
                               Model{"zelto-vision", "Zelto Vision", "zelto", true, true, {"image", nullptr, nullptr}},
                               Model{"gpt-4o", "GPT-4o", "openai", true, false, {"text", "image", nullptr}},
                               Model{"claude-sonnet", "Claude Sonnet", "anthropic", true, false, {"text", "law", nullptr}},
                               Model{"gemini-pro", "Gemini Pro", "google", false, true, {"text", nullptr, nullptr}}}) {
        boost::json::array capabilities;
        for (const char* capability : model.capabilities) {
            if (capability != nullptr) {
                capabilities.emplace_back(capability);
            }
        }
        admin.models.push_back(boost::json::object{{"key", model.key},
                                                   {"label", model.label},
                                                   {"provider", model.provider},
                                                   {"configured", model.configured},
                                                   {"enabled", model.enabled},
                                                   {"capabilities", std::move(capabilities)}});
    }
}

// One counter numbers all three lists without a gap: modes get 1 to 5, image types 6 to 13 and
// knowledge seeds 14 to 25. An id therefore names one row across the lists, and nextId must be set
// after the last of them.
void adminSeedCatalogue(DemoAiAdmin& admin) {
    std::int64_t id = 1;
    // The binding order must follow the tuple order. Several neighbouring fields are plain
    // strings, so a swap would compile and put the text under the wrong name.
    for (const auto& [key, title, subtitle, icon, prompt, seedTag, enabled, builtIn] :
         {std::tuple{"chat", "Chat", "Ask anything about real estate", "chat_bubble_outline",
                     "You are Zelto, a helpful UAE real-estate assistant.", "general", true, true},
          std::tuple{"law", "Law", "UAE property law and regulations", "gavel",
                     "Answer from UAE property law; cite RERA and DLD rules.", "law", true, true},
          std::tuple{"maps", "Maps", "Answers from live project data", "map",
                     "Answer from the live project context you are given.", "maps", true, true},
          std::tuple{"image", "Image", "Create visuals for listings and posts", "image",
                     "Write one image prompt for the user's request.", "general", true, true},
          std::tuple{"invest", "Invest", "ROI & flip analysis", "trending_up",
                     "Work out yields, ROI and flip margins step by step.", "all", false, false}}) {
        admin.modes.push_back(boost::json::object{{"id", id++}, {"key", key}, {"title", title}, {"subtitle", subtitle},
                                                  {"icon", icon}, {"system_prompt", prompt}, {"seed_tag", seedTag},
                                                  {"enabled", enabled}, {"is_builtin", builtIn}});
    }
    for (const auto& [key, label, icon, aspect, size, enabled, builtIn] :
         {std::tuple{"auto", "Auto", "auto_awesome", "1:1", "1024x1024", true, true},
          std::tuple{"exterior", "Exterior render", "apartment", "16:9", "1536x1024", true, true},
          std::tuple{"interior", "Interior render", "home", "16:9", "1536x1024", true, true},
          std::tuple{"floor_plan", "Floor plan", "map", "1:1", "1024x1024", true, false},
          std::tuple{"social_post", "Social post", "campaign", "1:1", "1024x1024", true, false},
          std::tuple{"poster", "Poster", "campaign", "3:4", "1024x1536", false, false},
          std::tuple{"brochure_cover", "Brochure cover", "auto_awesome", "3:4", "1024x1536", false, false},
          std::tuple{"story", "Story", "bolt", "9:16", "1024x1792", false, false}}) {
        // The template is built from the label, for example "A photorealistic Floor plan of
        // {prompt}". "{prompt}" stays in the stored text as a literal marker.
        admin.presets.push_back(boost::json::object{
            {"id", id++}, {"key", key}, {"label", label}, {"icon", icon}, {"aspect", aspect}, {"size", size},
            {"prompt_template", std::string("A photorealistic ") + label + " of {prompt}"},
            {"ai_instructions", "Add light, materials and the view."}, {"enabled", enabled}, {"is_builtin", builtIn}});
    }
    const std::array<std::tuple<const char*, const char*, const char*>, 12> seeds{{
        {"law", "text", "RERA escrow rules for off-plan payments"},
        {"law", "link", "Dubai Land Department: registration fees"},
        {"law", "text", "Tenancy law: rent increase index"},
        {"law", "text", "Strata law and service charges"},
        {"maps", "text", "Business Bay launch calendar"},
        {"maps", "link", "Dubai Hills master plan"},
        {"maps", "text", "Creek Harbour handover schedule"},
        {"general", "text", "Golden visa through property"},
        {"general", "text", "Mortgage caps for expatriates"},
        {"general", "link", "Dubai market report Q3"},
        {"all", "text", "Agency tone of voice"},
        {"all", "text", "Commission and fee glossary"},
    }};
    // Gives the seeds varied but repeatable chunk counts. From 3 the step chunks % 11 + 2 runs 5,
    // 7, 9, 11, then 2, 4 and so on up to 12, and it cannot leave the range 2 to 12.
    int chunks = 3;
    for (const auto& [modeTag, sourceType, title] : seeds) {
        admin.seeds.push_back(boost::json::object{{"id", id++}, {"title", title}, {"source_type", sourceType},
                                                  {"mode_tag", modeTag}, {"status", "ready"}, {"chunk_count", chunks}});
        chunks = chunks % 11 + 2;
    }
    // The counter stands at 26 here, so rows created during the run start at 126, clear of the
    // seeded ids.
    admin.nextId = id + 100;
}

// Fills limits, wallets and ledger by formula rather than at random, so each run starts with the
// same figures.
void adminSeedMoney(DemoAiAdmin& admin) {
    // The global limit has a null user_id. adminUpdateLimit compares scope and user_id together,
    // so this null is what lets it find the row again.
    admin.limits.push_back(boost::json::object{
        {"scope", "global"}, {"user_id", nullptr}, {"daily_limit", 0}, {"monthly_limit", 300}, {"enabled", true}});
    // "enabled" is the number 1 here, not a boolean. The limits list sends it as it is, so a
    // reader of that list meets both forms; an update of this user's limit replaces it with a
    // boolean.
    admin.limits.push_back(boost::json::object{
        {"scope", "user"}, {"user_id", 1001}, {"daily_limit", 50}, {"monthly_limit", 0}, {"enabled", 1}});
    admin.limits.push_back(boost::json::object{
        {"scope", "user"}, {"user_id", 1002}, {"daily_limit", 20}, {"monthly_limit", 400}, {"enabled", false}});
    for (int i = 0; i < 30; ++i) {
        // The first two wallets belong to users 1001 and 1002, the other 28 to users 2002 to 2029.
        const std::int64_t user = i == 0 ? 1001 : i == 1 ? 1002 : 2000 + i;
        // The remainder lies between 0 and 479, so balances stay between 21 and 500: i = 1 gives
        // 463, i = 13 gives 499.
        admin.wallets.push_back(boost::json::object{{"user_id", user}, {"balance", 500 - (i * 37) % 480}});
    }
    static constexpr std::array<const char*, 4> kModels{"zelto-swift", "zelto-deep", "zelto-vision", "gpt-4o"};
    for (int i = 0; i < 80; ++i) {
        // Each third entry goes to user 1001. The others fall on 2002 to 2029, the same range as
        // the wallets, so a seeded ledger entry always has a wallet behind it. For example, i = 5
        // gives user 2007.
        const std::int64_t user = i % 3 == 0 ? 1001 : 2000 + (i % 28) + 2;
        // Each tenth entry is a grant: it adds credits, so the amount is positive, and no model is
        // involved. Spending entries below are negative.
        if (i % 10 == 9) {
            admin.ledger.push_back(
                boost::json::object{{"user_id", user}, {"reason", "grant"}, {"model_key", nullptr}, {"credits_charged", 250}});
        } else {
            // There are four models, so i % 4 == 2 also picks index 2 of kModels, and image
            // entries always name zelto-vision. With i = 6 the row is an image costing 8; with i =
            // 5 it is a chat on zelto-deep costing 3.
            const bool image = i % 4 == 2;
            admin.ledger.push_back(boost::json::object{{"user_id", user},
                                                       {"reason", image ? "image" : "chat"},
                                                       {"model_key", kModels[static_cast<std::size_t>(i) % kModels.size()]},
                                                       {"credits_charged", image ? -8 : -(1 + i % 3)}});
        }
    }
}

// A refusal, or nothing when the body is a valid mode / image type.
std::optional<ScriptedResponse> adminUpsert(DemoAiAdmin& admin, boost::json::array& rows, const boost::json::object& body,
                                            std::string_view nameKey, bool mode) {
    // The key decides between update and insert, and nameKey says which field holds the display
    // name: "title" for modes, "label" for image types. Both are needed even for an update.
    const std::string key = adminText(body, "key");
    const std::string name = adminText(body, nameKey);
    if (key.empty() || name.empty()) {
        return adminRefusal(422, "The key and the name are required.");
    }
    boost::json::object* row = adminRowBy(rows, "key", boost::json::value(key));
    // The prompt is required only when the mode does not exist yet. An update may leave it out,
    // and the stored prompt then stays.
    if (row == nullptr && mode && adminText(body, "system_prompt").empty()) {
        return adminRefusal(422, "A custom mode needs a system prompt.");
    }
    // All checks are done by now, so a refused request neither adds a row nor uses up an id. The
    // pointer is taken from back() after the push_back, since the array may have moved its
    // elements.
    if (row == nullptr) {
        rows.push_back(boost::json::object{{"id", admin.nextId++}, {"key", key}, {"is_builtin", false}});
        row = &rows.back().get_object();
    }
    // Merges the body into the row: fields sent replace the stored ones, and fields left out keep
    // their value. The key, the id and the built-in mark are skipped, so a request cannot renumber
    // a row or change whether adminDelete may remove it.
    for (const auto& [field, value] : body) {
        if (field != "key" && field != "id" && field != "is_builtin") {
            (*row)[field] = value;
        }
    }
    return std::nullopt;
}

// Shared by modes, image types and seeds. builtInsStay turns on the refusal for rows marked
// "is_builtin".
ScriptedResponse adminDelete(boost::json::array& rows, const RecordedRequest& request, bool builtInsStay) {
    const auto id = adminPathId(request);
    const auto found = std::find_if(rows.begin(), rows.end(), [&id](const boost::json::value& row) {
        // The test of id comes first because two empty optionals compare equal: without it, a path
        // with no number would match a row that has no id. As it stands, such a path ends in the
        // 404.
        return id && row.is_object() && adminInteger(row.get_object(), "id") == id;
    });
    if (found == rows.end()) {
        return adminRefusal(404, "Not found.");
    }
    if (builtInsStay && adminFlag(found->get_object(), "is_builtin")) {
        return adminRefusal(422, "Built-in records cannot be deleted.");
    }
    // The row is erased at once, so repeating the same delete gets the 404.
    rows.erase(found);
    return adminDone();
}

// Sets the limit for a scope and user, creating the row when there is none. Each pair of scope and
// user_id keeps one row, because a second update finds and overwrites the first.
ScriptedResponse adminUpdateLimit(DemoAiAdmin& admin, const boost::json::object& body) {
    const std::string scope = adminText(body, "scope");
    const auto daily = adminInteger(body, "daily_limit");
    const auto monthly = adminInteger(body, "monthly_limit");
    const auto user = adminInteger(body, "user_id");
    // 0 is a valid limit, but a negative, fractional or missing one is refused. user_id matters
    // only for the "user" scope, where it must be above 0.
    if ((scope != "global" && scope != "user") || !daily || !monthly || *daily < 0 || *monthly < 0 ||
        (scope == "user" && (!user || *user <= 0))) {
        return adminRefusal(422, "A limit needs its scope, whole limits of 0 or more and, for a user, the user id.");
    }
    // For the global scope a user_id in the body is dropped and null is used, so the update
    // reaches the one global row.
    const boost::json::value userValue = scope == "user" ? boost::json::value(*user) : boost::json::value(nullptr);
    boost::json::object* row = nullptr;
    for (boost::json::value& candidate : admin.limits) {
        auto& object = candidate.get_object();
        if (adminText(object, "scope") == scope && object.at("user_id") == userValue) {
            row = &object;
        }
    }
    // A new row starts with its identity only. The three assignments after this block fill in the
    // rest, for new and known rows alike.
    if (row == nullptr) {
        admin.limits.push_back(boost::json::object{{"scope", scope}, {"user_id", userValue}});
        row = &admin.limits.back().get_object();
    }
    (*row)["daily_limit"] = *daily;
    (*row)["monthly_limit"] = *monthly;
    (*row)["enabled"] = adminFlag(body, "enabled");
    return adminDone();
}

// Adds the credits to the wallet and records them in the ledger together, so the two lists agree
// after each grant.
ScriptedResponse adminGrant(DemoAiAdmin& admin, const boost::json::object& body) {
    const auto user = adminInteger(body, "user_id");
    const auto credits = adminInteger(body, "credits");
    if (!user || !credits || *credits <= 0) {
        return adminRefusal(422, "A grant needs a user id and credits above 0.");
    }
    // A user without a wallet gets one at 0 first, so the addition below works for both cases. A
    // grant of 100 to user 1002 in the seeded state takes the balance from 463 to 563.
    boost::json::object* wallet = adminRowBy(admin.wallets, "user_id", boost::json::value(*user));
    if (wallet == nullptr) {
        admin.wallets.push_back(boost::json::object{{"user_id", *user}, {"balance", 0}});
        wallet = &admin.wallets.back().get_object();
    }
    (*wallet)["balance"] = adminInteger(*wallet, "balance").value_or(0) + *credits;
    const std::string reason = adminText(body, "reason");
    // Inserting at the front keeps the ledger newest first. The amount is positive, as in the
    // seeded grants, and an empty or missing reason is stored as "grant".
    admin.ledger.insert(admin.ledger.begin(), boost::json::object{{"user_id", *user},
                                                                  {"reason", reason.empty() ? "grant" : reason},
                                                                  {"model_key", nullptr},
                                                                  {"credits_charged", *credits}});
    return adminDone();
}

}  // namespace

namespace demo_ai_admin {

// Builds a fresh state in shared ownership. Both install functions call it only when the backend
// has none yet.
std::shared_ptr<DemoAiAdmin> make() {
    auto admin = std::make_shared<DemoAiAdmin>();
    adminSeedModels(*admin);
    adminSeedCatalogue(*admin);
    adminSeedMoney(*admin);
    return admin;
}

// Puts "auto" first even if no model is available; it is not a stored row and so cannot be
// switched off. From the seeded state the list is "auto" plus the three zelto models.
boost::json::array chatModels(const DemoAiAdmin& admin) {
    boost::json::array models{boost::json::object{
        {"key", "auto"}, {"label", "Auto"}, {"provider", "zelto"}, {"capabilities", boost::json::array{"text", "maps", "law"}}}};
    for (const boost::json::value& row : admin.models) {
        const auto& model = row.get_object();
        // Both switches must be true, so enabling a model that is not configured does not bring it
        // into the chat.
        if (adminFlag(model, "enabled") && adminFlag(model, "configured")) {
            models.push_back(boost::json::object{{"key", model.at("key")}, {"label", model.at("label")},
                                                 {"provider", model.at("provider")}, {"capabilities", model.at("capabilities")}});
        }
    }
    return models;
}

// Copies only what the chat shows, so the system prompt stays in the administration lists. A mode
// saved without "enabled" counts as off and is left out.
boost::json::array chatModes(const DemoAiAdmin& admin) {
    boost::json::array modes;
    for (const boost::json::value& row : admin.modes) {
        const auto& mode = row.get_object();
        if (adminFlag(mode, "enabled")) {
            // key and title can be read with at(), because adminUpsert refuses a mode without
            // them. subtitle and icon are optional there, so a missing one is sent as null.
            modes.push_back(boost::json::object{{"key", mode.at("key")}, {"title", mode.at("title")},
                                                {"subtitle", mode.contains("subtitle") ? mode.at("subtitle") : nullptr},
                                                {"icon", mode.contains("icon") ? mode.at("icon") : nullptr}});
        }
    }
    return modes;
}

boost::json::array chatImageTypes(const DemoAiAdmin& admin) {
    boost::json::array types;
    for (const boost::json::value& row : admin.presets) {
        const auto& preset = row.get_object();
        if (adminFlag(preset, "enabled")) {
            // The stored "label" goes out under the name "title", which is how the chat's list
            // calls it. Sizes and templates are not passed on.
            types.push_back(boost::json::object{{"key", preset.at("key")}, {"title", preset.at("label")}});
        }
    }
    return types;
}

}  // namespace demo_ai_admin

// Prepares the state and the administrator's account, then registers the routes. The handlers
// capture this, so the backend must outlive their use by the server.
void DemoBackend::installAiAdmin(StubServer& server) {
    // installAiChat creates the state in the same way when it runs first. Whichever comes second
    // keeps the existing one, so console and chat work on the same rows.
    if (!m_aiAdmin) {
        m_aiAdmin = demo_ai_admin::make();
    }
    // The lookup keeps a second install from adding the account twice.
    if (account(kAdminAccountId) == nullptr) {
        m_seed.accounts.push_back({"Zelto@2025", boost::json::object{{"id", kAdminAccountId},
                                                                     {"username", "zelto.admin"},
                                                                     {"first_name", "Zelto"},
                                                                     {"last_name", "Admin"},
                                                                     {"display_name", "Zelto Admin"},
                                                                     {"email", "admin@zelto.example"},
                                                                     {"contact_number", "+971500000900"},
                                                                     {"user_type", "super_admin"},
                                                                     {"status", 1},
                                                                     {"city_name", "Dubai"},
                                                                     {"time_zone", "Asia/Dubai"}}});
    }
    using Request = const RecordedRequest&;
    // The scenario, the session and the administrator's right first; then the idempotency key of a
    // grant or a limit update.
    const auto admin = [this](auto route, bool idempotent = false) {
        // Wraps a route as a server handler. The route is copied into it, so the handler stays
        // usable after this function returns.
        return [this, route, idempotent](const RecordedRequest& request) {
            // The outage comes before the session check, so a caller without a session also gets
            // 503 while the service is down.
            if (m_scenario == Scenario::down) {
                return finish(adminRefusal(503, "Service unavailable."));
            }
            const demo_seed::Account* caller = signedIn(request);
            if (caller == nullptr) {
                return finish(adminRefusal(401, "Unauthenticated."));
            }
            // The right comes from the account's user_type, not its id: the type is lowered and
            // must contain "admin", so "super_admin" passes. An account without the field has an
            // empty type and gets 403.
            const auto type = QString::fromStdString(adminText(caller->user, "user_type")).toLower();
            if (!type.contains(QLatin1String("admin"))) {
                return finish(adminRefusal(403, "This action is unauthorized."));
            }
            const std::string key = request.header("idempotency-key").trimmed().toStdString();
            // The path is part of the remembered key, so one Idempotency-Key used for both a limit
            // and a grant stands for two separate requests. The line break keeps the two parts
            // apart.
            const std::string remembered = request.path.toStdString() + '\n' + key;
            // Without a key each request acts. With a known one the stored status and body are
            // sent and the route is not run, whatever the new body says.
            if (idempotent && !key.empty()) {
                if (const auto known = m_aiAdmin->answered.find(remembered); known != m_aiAdmin->answered.end()) {
                    return finish(ScriptedResponse::json(known->second.first, known->second.second));
                }
            }
            const auto body = adminBodyOf(request);
            // A missing or unreadable body becomes an empty object. Reading routes ignore it, and
            // writing routes refuse it through their own field checks, so no route needs a case
            // for "no body".
            ScriptedResponse answer = route(request, body ? *body : boost::json::object{}, *m_aiAdmin);
            // Stored only after the route has run, and refusals are stored too: a request answered
            // with 422 gets that same 422 again under the same key.
            if (idempotent && !key.empty()) {
                m_aiAdmin->answered[remembered] = {answer.status, answer.body.toStdString()};
            }
            return finish(std::move(answer));
        };
    };
    // Conversations, messages, seeds and saved items are counted from the live state. The
    // activity, credit and token figures are constants and do not move with use.
    server.on("GET", QStringLiteral("/api/zelto-chat/admin/stats"), admin([this](Request, const boost::json::object&, DemoAiAdmin& state) {
        std::size_t messages = 0;
        for (const auto& conversation : m_aiChat->conversations) {
            messages += conversation.messages.size();
        }
        return adminAnswer(200, boost::json::object{{"stats", boost::json::object{
                                                                  {"conversations", m_aiChat->conversations.size()},
                                                                  {"messages", messages},
                                                                  {"active_users_30d", 27},
                                                                  {"messages_today", 42},
                                                                  {"credits_spent_30d", 1840},
                                                                  {"tokens_30d", 2315400},
                                                                  {"seeds", state.seeds.size()},
                                                                  {"saved_items", m_aiChat->saved.size()}}}});
    }));
    // Builds a listing route from a pointer to the DemoAiAdmin array and the field name to send it
    // under. The rows go out whole, switched-off ones included, since the console has to show and
    // edit them.
    const auto list = [](boost::json::array DemoAiAdmin::*rows, const char* key) {
        return [rows, key](Request, const boost::json::object&, DemoAiAdmin& state) {
            return adminAnswer(200, boost::json::object{{key, state.*rows}});
        };
    };
    server.on("GET", QStringLiteral("/api/zelto-chat/admin/models"), admin(list(&DemoAiAdmin::models, "models")));
    server.on("GET", QStringLiteral("/api/zelto-chat/admin/modes"), admin(list(&DemoAiAdmin::modes, "modes")));
    server.on("GET", QStringLiteral("/api/zelto-chat/admin/image-presets"), admin(list(&DemoAiAdmin::presets, "presets")));
    server.on("GET", QStringLiteral("/api/zelto-chat/admin/seeds"), admin(list(&DemoAiAdmin::seeds, "seeds")));
    server.on("POST", QStringLiteral("/api/zelto-chat/admin/models/toggle"),
              admin([](Request, const boost::json::object& body, DemoAiAdmin& state) {
                  boost::json::object* model = adminRowBy(state.models, "key", boost::json::value(adminText(body, "model_key")));
                  const auto* enabled = body.if_contains("enabled");
                  // An unknown model gives 404, and a known one with a missing or non-boolean
                  // switch gives 422. The switch is checked directly rather than with adminFlag,
                  // which would take a missing value as "off".
                  if (model == nullptr || enabled == nullptr || !enabled->is_bool()) {
                      return adminRefusal(model == nullptr ? 404 : 422, "Unknown model or switch.");
                  }
                  (*model)["enabled"] = enabled->get_bool();
                  return adminDone();
              }));
    server.on("POST", QStringLiteral("/api/zelto-chat/admin/modes"), admin([](Request, const boost::json::object& body, DemoAiAdmin& state) {
        // adminUpsert returns a value only when it refuses, so an empty result means the row has
        // been written.
        auto refused = adminUpsert(state, state.modes, body, "title", true);
        return refused ? std::move(*refused) : adminDone();
    }));
    server.on("POST", QStringLiteral("/api/zelto-chat/admin/image-presets"),
              admin([](Request, const boost::json::object& body, DemoAiAdmin& state) {
                  // Image types go through the same upsert with "label" as their name and no
                  // demand for a system prompt.
                  auto refused = adminUpsert(state, state.presets, body, "label", false);
                  return refused ? std::move(*refused) : adminDone();
              }));
    server.on("POST", QStringLiteral("/api/zelto-chat/admin/seeds"), admin([](Request, const boost::json::object& body, DemoAiAdmin& state) {
        const std::string type = adminText(body, "source_type");
        // The content sits in the field named after the type. An unknown type is looked up under
        // "text" here and refused by the next check.
        const std::string content = adminText(body, type == "link" ? "link" : "text");
        if ((type != "text" && type != "link") || content.empty()) {
            return adminRefusal(422, "A seed needs its text or its link.");
        }
        const std::string title = adminText(body, "title");
        // The seed is "ready" at once, and its id comes from the counter shared with modes and
        // image types. Without a title the start of the content serves as one. The content itself
        // is not kept; only its size counts, so 1200 bytes give 1200 / 500 + 1 = 3 chunks.
        state.seeds.push_back(boost::json::object{{"id", state.nextId++},
                                                  {"title", title.empty() ? content.substr(0, 40) : title},
                                                  {"source_type", type},
                                                  {"mode_tag", adminText(body, "mode_tag")},
                                                  {"status", "ready"},
                                                  {"chunk_count", static_cast<std::int64_t>(content.size() / 500 + 1)}});
        return adminDone();
    }));
    // The pattern lets any single segment through, so a non-numeric id still reaches adminDelete
    // and gets its 404.
    server.onRegex("DELETE", QStringLiteral("^/api/zelto-chat/admin/modes/[^/]+$"),
                   admin([](Request request, const boost::json::object&, DemoAiAdmin& state) {
                       return adminDelete(state.modes, request, true);
                   }));
    server.onRegex("DELETE", QStringLiteral("^/api/zelto-chat/admin/image-presets/[^/]+$"),
                   admin([](Request request, const boost::json::object&, DemoAiAdmin& state) {
                       return adminDelete(state.presets, request, true);
                   }));
    server.onRegex("DELETE", QStringLiteral("^/api/zelto-chat/admin/seeds/[^/]+$"),
                   admin([](Request request, const boost::json::object&, DemoAiAdmin& state) {
                       // Seeds carry no built-in mark, so the seeded ones can be deleted like
                       // those added during the run.
                       return adminDelete(state.seeds, request, false);
                   }));
    server.on("GET", QStringLiteral("/api/zelto-chat/admin/limits"), admin([](Request, const boost::json::object&, DemoAiAdmin& state) {
        // "enabled_env" reports the service-wide limitsEnforced flag, which is separate from the
        // "enabled" switch of each limit.
        return adminAnswer(200, boost::json::object{{"limits", state.limits}, {"enabled_env", state.limitsEnforced}});
    }));
    // The final true turns on replay by Idempotency-Key. A late retry then cannot overwrite a
    // newer limit set in the meantime.
    server.on("POST", QStringLiteral("/api/zelto-chat/admin/limits"),
              admin([](Request, const boost::json::object& body, DemoAiAdmin& state) { return adminUpdateLimit(state, body); },
                    true));
    server.on("GET", QStringLiteral("/api/zelto-chat/admin/credits"), admin([](Request, const boost::json::object&, DemoAiAdmin& state) {
        return adminAnswer(200, boost::json::object{{"wallets", state.wallets}, {"ledger", state.ledger}});
    }));
    // Replay matters most here, because a grant adds to the balance: without it, a retry of 100
    // credits would add 200 in all.
    server.on("POST", QStringLiteral("/api/zelto-chat/admin/credits/grant"),
              admin([](Request, const boost::json::object& body, DemoAiAdmin& state) { return adminGrant(state, body); }, true));
}
