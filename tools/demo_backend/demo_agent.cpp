// The stand-in's personal agent, over the AI service's routes (registered after them, so these win):
// the agent's name per account, capabilities in several categories, answers that open the app's
// modules ("open_agent_module", a deal draft among them) and approvals that save a CRM task, and an
// employee without the team rights "deals" and "ai".
#include "demo_ai_chat.h"
#include "demo_backend.h"

#include <boost/json.hpp>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using demo_ai_http::aiBodyOf;
using demo_ai_http::aiJson;
using demo_ai_http::aiRefusal;

// Account id handed to the employee variant that installAgent registers.
constexpr std::int64_t kRestrictedEmployeeId = 1003;
// Seconds east of UTC, 14400, in the unit QDateTime::toOffsetFromUtc takes. A fixed offset is
// enough because Dubai keeps no daylight saving time.
constexpr int kDubaiUtcOffset = 4 * 3600;

// One text block of an answer. The JSON value copies the characters, so callers may pass a view of
// a temporary string, as the approval route does with its concatenated reply.
boost::json::object agentText(std::string_view text) {
    return {{"type", "text"}, {"text", text}};
}

// One button of an "actions" block. The action name is the same for every button; the "module" key
// in the payload tells them apart, so each caller must put it there.
boost::json::object moduleAction(std::string id, std::string title, boost::json::object payload) {
    return {{"id", std::move(id)}, {"title", std::move(title)}, {"action", "open_agent_module"}, {"payload", std::move(payload)}};
}

// A deal the agent prepared: every key the app may take, one it must drop, and a description far
// past the 1,000 characters it keeps.
boost::json::object preparedDeal() {
    std::string description = "Two-bedroom corner unit on a high floor with a full marina view; the buyer asked for the "
                              "3-year post-handover payment plan. ";
    // The loop stops at or a little past 5000 characters, and the resize then cuts to exactly
    // 5000. The text is plain ASCII, so the cut can't split a multi-byte character.
    while (description.size() < 5000) {
        description += "Viewing notes: balcony faces the marina, service charge confirmed with the developer. ";
    }
    description.resize(5000);
    // The amounts are typed in, not calculated, so they must be changed together: 2 percent of
    // 1,850,000 is the commission of 37,000, and the booking amount of 185,000 is a tenth of the
    // price.
    return {{"deal_kind", "off_plan"},
            {"emirate", "Dubai"},
            {"city_area", "Dubai Marina"},
            {"buyer_full_name", "Ahmed Al Mansoori"},
            {"buyer_mobile", "+971501112233"},
            {"buyer_nationality", "United Arab Emirates"},
            {"buyer_email", "ahmed.mansoori@example.com"},
            {"buyer_residency_status", "resident"},
            {"buyer_address", "Al Wasl Road, Jumeirah 2, Dubai"},
            {"developer_name", "Emaar Properties"},
            {"developer_tier", "A"},
            {"project_name", "Marina Vista"},
            {"property_price", 1850000},
            {"booking_amount", 185000},
            {"commission_pct", 2},
            {"commission_amount", 37000},
            {"date_of_offer", "2026-12-15"},
            {"building_number", "Tower 2"},
            {"property_type", "apartment"},
            {"bedrooms", 2},
            {"furnished_status", "unfurnished"},
            {"description", description},
            {"show_name_on_deal_page", true},
            {"buyer_id_number", "784-1990-1234567-1"}};
}

// Goes through QString so that letters outside ASCII are lowered too, which a byte-by-byte tolower
// on UTF-8 would not do.
std::string agentLowered(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// True when at least one phrase occurs anywhere in the text, even inside a longer word: "module"
// also matches "modules". The search is case-sensitive, so the text must come from agentLowered
// and the phrases must be written in lower case. An empty list gives false.
bool agentMentions(const std::string& lower, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&lower](const char* word) { return lower.find(word) != std::string::npos; });
}

}  // namespace

namespace demo_agent {

// Picks the reply by the first group of phrases that matches, so the order of the branches
// matters: "prepare a deal in the deals module" gets the deal draft, not the module list. The
// capability prompt "Help me prepare a Close a Deal submission." lands in the first branch through
// "close a deal". The message is lowered for matching only; the fallback receives it unchanged.
boost::json::array answer(const std::string& message, const std::string& actionId, bool& proposed, const DemoAiChat& chat) {
    const std::string lower = agentLowered(message);
    // Cleared before any branch, because the two early returns propose nothing and must not leave
    // the caller's old value standing. Only the fallback at the end is given the flag to change.
    proposed = false;
    if (agentMentions(lower, {"close a deal", "deal draft", "prepare a deal", "draft the deal"})) {
        return {agentText("I prepared the Close a Deal submission for **Ahmed Al Mansoori** at Marina Vista. Open it to "
                          "check every field before you submit."),
                boost::json::object{{"type", "actions"},
                                    {"actions", boost::json::array{moduleAction(
                                                    "open-add-deal", "Open the deal form",
                                                    {{"module", "addDeal"}, {"draft", preparedDeal()}})}}}};
    }
    // These phrases are broad, which is why they are tested after the deal phrases.
    if (agentMentions(lower, {"module", "workflow", "open my"})) {
        boost::json::array actions;
        // Each row gives one plain button; the three buttons that need more than a module name are
        // added after the loop, making fifteen in all.
        const struct {
            const char* module;
            const char* title;
        } modules[] = {
            {"zeltoMonitor", "Market monitor"},  {"propertyInsights", "Property insights"}, {"crm", "CRM"},
            {"buyLeads", "Buy leads"},           {"zeltoMaps", "Zelto Maps"},               {"intelligenceMap", "Intelligence Map"},
            {"zeltoListing", "Listings"},        {"referZelto", "Zelto Refer"},             {"zeltoConcierge", "Concierge"},
            {"zeltoAiStudio", "AI Studio"},      {"aiChat", "Zelto AI"},                    {"pemqaMarketplace", "Services marketplace"},
        };
        // The button id is derived from the module name, so "crm" gives the id "open-crm" and the
        // payload {"module": "crm"}. Module names must stay unique here for the ids to stay
        // unique.
        for (const auto& module : modules) {
            actions.push_back(moduleAction(std::string("open-") + module.module, module.title, {{"module", module.module}}));
        }
        // The booking id goes out as a JSON number, taken from the chat state where installAgent
        // stored it.
        actions.push_back(moduleAction("open-deal-case", "Open the deal case",
                                       {{"module", "deals"}, {"booking_id", chat.agentBookingId}}));
        actions.push_back(moduleAction("open-add-deal", "Open the deal form", {{"module", "addDeal"}, {"draft", preparedDeal()}}));
        // The booking id as text: the app opens nothing for it.
        actions.push_back(moduleAction("open-deal-case-text", "Open deal case #12",
                                       {{"module", "deals"}, {"booking_id", "12"}}));
        return {agentText("Here is every workspace module I can open for you. Nothing changes until you act there."),
                boost::json::object{{"type", "actions"}, {"actions", std::move(actions)}}};
    }
    // Everything else goes to the general answers, the only branch that uses actionId.
    return demo_ai_answers::agentAnswer(message, actionId, proposed);
}

}  // namespace demo_agent

// Needs the seed filled and m_aiChat created beforehand, since the booking id is read once, here.
// The handlers capture this and work on the live seed and chat state, so the backend must outlive
// the server's use of them.
void DemoBackend::installAgent(StubServer& server) {
    if (m_aiChat && !m_seed.dealCases.empty()) {
        // Takes the first seeded deal case. A missing id, or one that isn't a signed integer, is
        // stored as 0.
        const boost::json::value* id = m_seed.dealCases.front().as_object().if_contains("id");
        m_aiChat->agentBookingId = id != nullptr && id->is_int64() ? id->as_int64() : 0;
    }
    // An employee whose team may not use deals or the AI (a copy of the seeded employee).
    addEmployeeVariant({kRestrictedEmployeeId, "sara.alhashimi", "Sara", "Al Hashimi", "sara@alwaha.example",
                        "+971552468013", "Sales Coordinator", {"deals", "ai"}});

    // The agent's name, one per account.
    auto names = std::make_shared<std::map<std::int64_t, std::string>>();
    // The agent's own agent is named "Atlas", so the one-time set-up offer stays out of the way of the
    // other roads; ZELTO_DEMO_AGENT_NAMES=none starts every agent unnamed (the set-up offer's road).
    if (qEnvironmentVariable("ZELTO_DEMO_AGENT_NAMES") != QLatin1String("none")) {
        // Only the first provider account in seed order gets the preset name; every other account
        // starts unnamed.
        const auto agent = std::find_if(m_seed.accounts.begin(), m_seed.accounts.end(), [](const demo_seed::Account& a) {
            return a.user.at("user_type") == boost::json::value("provider");
        });
        // With no provider in the seed, the map simply stays empty.
        if (agent != m_seed.accounts.end()) {
            (*names)[agent->user.at("id").as_int64()] = "Atlas";
        }
    }
    // Wraps a route with the checks shared by all four agent routes and passes it the caller's
    // user id. It takes any callable, but the route's result must be something finish accepts and
    // must lead to the same return type as the refusals.
    const auto guarded = [this](auto route) {
        return [this, route](const RecordedRequest& request) {
            // Tested on each request and before the sign-in, so a change of scenario works at once
            // and an outage answers 503 even to a caller without a session.
            if (m_scenario == Scenario::down) {
                return finish(aiRefusal(503, "Service unavailable."));
            }
            const demo_seed::Account* caller = signedIn(request);
            if (caller == nullptr) {
                return finish(aiRefusal(401, "Unauthenticated."));
            }
            return finish(route(request, caller->user.at("id").as_int64()));
        };
    };
    using Request = const RecordedRequest&;
    // The map is shared between the two profile handlers through the shared pointer, so a name
    // saved by the POST is visible to the next GET.
    server.on("GET", QStringLiteral("/api/v1/zelto-agent/profile"), guarded([names](Request, std::int64_t user) {
        // Uses find, not operator[], because operator[] would insert an empty name and the account
        // would then no longer count as unnamed.
        const auto found = names->find(user);
        // Stays JSON null for an unnamed agent, giving {"ok": true, "profile": null}.
        boost::json::value profile = nullptr;
        if (found != names->end()) {
            profile = boost::json::object{{"display_name", found->second}};
        }
        return aiJson(200, boost::json::object{{"ok", true}, {"profile", profile}});
    }));
    server.on("POST", QStringLiteral("/api/v1/zelto-agent/profile"), guarded([names](Request request, std::int64_t user) {
        const auto body = aiBodyOf(request);
        const auto* value = body ? body->if_contains("display_name") : nullptr;
        // Trims the ends and folds inner runs of whitespace, so "  Max   Two " is stored as "Max
        // Two". An unusable body, a missing key and a value that isn't a string all become an
        // empty name, which the length check refuses.
        const QString name = value != nullptr && value->is_string()
                                 ? QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size())).simplified()
                                 : QString();
        // Measured after the clean-up, so spaces can't pad a name to the minimum. QString counts
        // UTF-16 units, not UTF-8 bytes: a two-letter Arabic name counts as 2, not 4. A refusal
        // leaves the earlier name in place.
        if (name.size() < 2 || name.size() > 40) {
            return aiRefusal(422, "The name must have 2 to 40 characters.");
        }
        (*names)[user] = name.toStdString();
        // Returns the stored name, so the client sees the cleaned-up form.
        return aiJson(200, boost::json::object{{"ok", true}, {"profile", boost::json::object{{"display_name", (*names)[user]}}}});
    }));
    server.on("GET", QStringLiteral("/api/v1/zelto-agent/capabilities"), guarded([](Request, std::int64_t) {
        boost::json::array list;
        // All rows must hold seven string literals: the list's type is deduced from them, and a
        // row of another size or type would not compile. Rows are sent in this order. "approval"
        // marks the two that prepare something for the user to confirm; the rest are "read".
        for (const auto& [key, label, description, category, prompt, access, icon] : {
                 std::tuple{"daily_brief", "Daily command brief", "What needs action today across your CRM, deals and support.",
                            "Your day", "Build my grounded daily command brief.", "read", "radar"},
                 std::tuple{"followups", "Today's follow-ups", "Overdue and due CRM follow-ups, newest first.", "CRM",
                            "What are my follow-ups today?", "read", "event"},
                 std::tuple{"lead_priority", "Prioritise leads", "Ranks your CRM leads by intent and last contact.", "CRM",
                            "Review my CRM leads and tell me who I should contact first today.", "read", "people"},
                 std::tuple{"create_task", "Create a follow-up task", "Prepares a CRM task for your approval.", "CRM",
                            "Create a follow-up task for my next lead", "approval", "notifications"},
                 std::tuple{"pipeline", "Pipeline review", "CRM deals by stage with the ones waiting for KYC.", "Deals",
                            "Give me a full summary of my pipeline report", "read", "pipeline"},
                 std::tuple{"draft_deal", "Prepare a Close a Deal submission", "Fills the deal form for you to check.", "Deals",
                            "Help me prepare a Close a Deal submission.", "approval", "handshake"},
                 std::tuple{"listing_readiness", "Listing readiness", "Which listings miss photos, permits or prices.",
                            "Listings", "Which of my listings are not ready to publish?", "read", "listing"},
                 std::tuple{"market", "Market pulse", "Prices and launches in an area this quarter.", "Market",
                            "How is Dubai Marina doing this quarter?", "read", "map"},
                 std::tuple{"roi", "ROI calculator", "Rental yield and payment plan arithmetic.", "Market",
                            "Work out the ROI of a 1.85M apartment renting at 120K.", "read", "calculate"},
                 std::tuple{"wallet", "Wallet summary", "Balance and last payouts, read only.", "Business",
                            "Summarise my wallet this month.", "read", "wallet"},
                 std::tuple{"support", "Support tickets", "Open and urgent tickets with their last reply.", "Business",
                            "Which support tickets need me?", "read", "support"}}) {
            list.push_back(boost::json::object{{"key", key},          {"label", label},   {"description", description},
                                               {"category", category}, {"prompt", prompt}, {"access", access},
                                               {"icon", icon}});
        }
        // Sent last and deliberately incomplete, so a client can be seen handling an entry without
        // a prompt after eleven full ones.
        list.push_back(boost::json::object{{"key", "broken"}, {"label", "Without a prompt"}});
        return aiJson(200, boost::json::object{{"ok", true}, {"capabilities", std::move(list)}});
    }));
    // An approval saves the follow-up task the answer proposed in the CRM; a rejection changes nothing.
    server.onRegex("POST", QStringLiteral("^/api/v1/zelto-agent/actions/[^/]+/(approve|reject)$"),
                   guarded([this](Request request, std::int64_t) {
                       // The id is the second section from the end: ".../actions/abc/approve"
                       // gives "abc". The route pattern guarantees that it isn't empty.
                       const std::string id = request.path.section(u'/', -2, -2).toStdString();
                       // Looks up and consumes the action in one step, before the decision is
                       // read. Each action can therefore be decided once: a repeated approval, or
                       // an approval after a rejection, gets 404 and can't save a second task.
                       if (!m_aiChat || m_aiChat->pendingActions.erase(id) == 0) {
                           return aiRefusal(404, "Action not found.");
                       }
                       // The pattern admits only the two endings, so anything but approve is a
                       // rejection. It returns before the CRM is touched.
                       if (!request.path.endsWith(u"/approve")) {
                           return aiJson(200, boost::json::object{
                                                     {"ok", true},
                                                     {"blocks", boost::json::array{agentText("Understood, nothing was changed.")}}});
                       }
                       // A reference into the seed, so the task appended below is there for later
                       // reads of the CRM data.
                       boost::json::array& tasks = m_seed.crm["tasks"];
                       // One above the highest existing id, not the count, so gaps can't cause a
                       // duplicate: ids 3, 7 and 5 give 8. An empty list gives 1.
                       std::int64_t next = 1;
                       for (const boost::json::value& task : tasks) {
                           next = std::max(next, task.as_object().at("id").as_int64() + 1);
                       }
                       const boost::json::array& leads = m_seed.crm["leads"];
                       // Without a matching lead the task is still saved, with a null related_id
                       // and the default name in its title.
                       boost::json::value leadId = nullptr;
                       std::string leadName = "Ahmed Al Mansoori";
                       for (const boost::json::value& lead : leads) {
                           const auto& name = lead.as_object().at("name");
                           // The first lead whose name contains "Ahmed", with that capital, wins;
                           // its id and name are taken together so that title and link agree. The
                           // type check comes first because as_string throws on a name that isn't
                           // a string.
                           if (name.is_string() && std::string_view(name.as_string()).find("Ahmed") != std::string_view::npos) {
                               leadId = lead.as_object().at("id");
                               leadName = std::string(name.as_string());
                               break;
                           }
                       }
                       // The day is taken from Dubai's calendar, not UTC's. At 21:00 UTC on 1
                       // March it is already 01:00 on 2 March there, so tomorrow is 3 March.
                       const QDate tomorrow =
                           QDateTime::currentDateTimeUtc().toOffsetFromUtc(kDubaiUtcOffset).date().addDays(1);
                       // The hour must match the "tomorrow at 10:00" in the reply below.
                       const std::string due = demo_seed::utcText(tomorrow, 10, 0);
                       const std::string title = "Follow up on the offer — " + leadName;
                       // done is the number 0, not a boolean, and created_at is ISO text in UTC.
                       tasks.push_back(boost::json::object{{"id", next},
                                                           {"title", title},
                                                           {"related_type", "lead"},
                                                           {"related_id", leadId},
                                                           {"due_at", due},
                                                           {"priority", "high"},
                                                           {"done", 0},
                                                           {"notes", "Prepared by Zelto Agent and approved."},
                                                           {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}});
                       // Returns the new task's id beside the confirmation, which quotes the same
                       // title that was saved.
                       return aiJson(200, boost::json::object{
                                                 {"ok", true},
                                                 {"task_id", next},
                                                 {"blocks", boost::json::array{agentText(
                                                                "Done: **" + title + "** is saved in your CRM for tomorrow at 10:00.")}}});
                   }));
}
