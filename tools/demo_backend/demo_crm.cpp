// Generated CRM records in the back end's own (snake_case) form, as "crm/<kind>" lists them.
#include "demo_crm.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace demo_crm {
namespace {

using demo_seed::Sequence;
using demo_seed::utcText;

// Dubai keeps UTC+4 all year without summer time, so a fixed offset serves every date.
constexpr int kDubaiOffsetSeconds = 4 * 3600;

// Texts and signed whole numbers only; null, fractions and booleans give an empty text, so a lead
// with a null status simply does not count as "won".
std::string textOf(const boost::json::value& value) {
    if (value.is_string()) {
        return std::string(value.get_string());
    }
    if (value.is_int64()) {
        return std::to_string(value.get_int64());
    }
    return {};
}

// The task loop picks from these with random.below(4), so that number has to change together with
// the length of this list.
const char* kPriorities[] = {"low", "medium", "high", "urgent"};

}  // namespace

// All random values come from one sequence in a fixed order. An added, removed or moved draw
// changes every value drawn after it, and so the demo data that follows.
void seedPipeline(demo_seed::Seed& seed, const QDate& today) {
    const boost::json::array& leads = seed.crm["leads"];
    const boost::json::array& projects = seed.crm["projects"];
    // Without leads nothing is written, not even empty lists. The return also protects leadAt,
    // which would otherwise take a remainder by zero.
    if (leads.empty()) {
        return;
    }
    Sequence random(20250512);
    // Wraps around, so callers may pass any index: with 20 leads, index 21 is the second lead.
    const auto leadAt = [&leads](std::size_t index) -> const boost::json::object& {
        return leads[index % leads.size()].get_object();
    };

    // Clients: the buyers and sellers of the won leads, then a few investors met directly.
    const auto clientCount = static_cast<std::size_t>(seed.scaled(20));
    boost::json::array clients;
    for (const boost::json::value& value : leads) {
        const boost::json::object& lead = value.get_object();
        if (textOf(lead.at("status")) != "won" || clients.size() >= clientCount) {
            continue;
        }
        boost::json::object client;
        // The id and the patterns below read the list's size before this client is added. So ids
        // start at 1, the fourth and eighth clients are investors, the first and sixth are
        // starred, and the third was created 12 days back.
        client["id"] = static_cast<std::int64_t>(clients.size() + 1);
        client["name"] = lead.at("name");
        client["phone"] = lead.at("phone");
        client["email"] = lead.at("email");
        client["type"] = clients.size() % 4 == 3 ? "investor" : "end-user";
        client["notes"] = "";
        client["starred"] = clients.size() % 5 == 0 ? 1 : 0;
        client["created_at"] = utcText(today.addDays(-static_cast<int>(clients.size()) * 6), 12, 0);
        clients.emplace_back(std::move(client));
    }

    // Deals in every stage; projects weighted so the top-projects table has a clear order.
    static const std::array<std::pair<const char*, int>, 7> kStages = {{{"intake", 12},
                                                                        {"shortlist", 10},
                                                                        {"viewing", 9},
                                                                        {"offer", 8},
                                                                        {"contract", 6},
                                                                        {"closed", 9},
                                                                        {"canceled", 5}}};
    boost::json::array deals;
    // Runs on across the stages, so ids are unique over all deals: with the base counts, intake
    // takes 1 to 12 and shortlist starts at 13.
    std::int64_t dealId = 1;
    for (const auto& [stage, baseCount] : kStages) {
        const std::int64_t count = seed.scaled(baseCount);
        for (std::int64_t i = 0; i < count; ++i, ++dealId) {
            // The step of 7 spreads neighbouring deals over the leads: with 20 leads, deals 1, 2
            // and 3 take the indexes 7, 14 and 1.
            const boost::json::object& lead = leadAt(static_cast<std::size_t>(dealId) * 7);
            boost::json::object deal;
            deal["id"] = dealId;
            deal["lead_id"] = lead.at("id");
            // Only these two stages get a client; the others carry null. The std::string makes
            // this a comparison of text, where two plain pointers would compare addresses.
            const bool late = std::string(stage) == "contract" || std::string(stage) == "closed";
            deal["client_id"] =
                late && !clients.empty()
                    ? clients[static_cast<std::size_t>(dealId) % clients.size()].get_object().at("id")
                    : boost::json::value(nullptr);
            if (!projects.empty()) {
                // Earlier projects carry more deals: index = floor(n · r²) for a uniform r.
                const double r = static_cast<double>(random.below(1000)) / 1000.0;
                // r is at most 0.999, so the index stays below the number of projects. With ten
                // projects, r = 0.5 gives index 2 and r = 0.999 gives 9; half of the draws fall
                // into the first quarter of the list.
                const auto index = static_cast<std::size_t>(static_cast<double>(projects.size()) * r * r);
                deal["project_id"] = projects[index].get_object().at("id");
            } else {
                deal["project_id"] = nullptr;
            }
            deal["stage"] = stage;
            // From 850,000 to 5,950,000 in steps of 100,000.
            deal["value"] = 850000.0 + static_cast<double>(random.below(52)) * 100000.0;
            deal["currency"] = "AED";
            const int age = 2 + static_cast<int>(random.below(80));
            // The remainder keeps the minute valid: deal 61 gets minute 1.
            deal["created_at"] = utcText(today.addDays(-age), 10, static_cast<int>(dealId % 60));
            // The whole-number division rounds towards zero: age 10 gives three days back, age 2
            // gives today. As the age is at least 2, the update never comes before the creation.
            deal["updated_at"] = utcText(today.addDays(-age / 3), 16, 0);
            deals.emplace_back(std::move(deal));
        }
    }

    // Tasks: overdue, due today at set hours (some passed by midday), upcoming; about a third done.
    static const std::array<const char*, 10> kTitles = {
        "Call back about the viewing", "Send the payment plan",
        "Confirm the handover date",   "Share floor plans",
        "Follow up on the offer",      "Book a second viewing",
        "Collect passport copy",       "Send the SPA draft",
        "Check mortgage pre-approval", "Introduce the developer's agent"};
    struct Due {
        int days;
        int hour;
        int minute;
    };
    // The done rule below goes by a row's position, so moving a row or inserting one changes which
    // tasks are done.
    static const std::array<Due, 24> kDue = {
        {{-6, 10, 0}, {-3, 15, 30}, {-2, 9, 0},  {-1, 17, 0}, {-1, 11, 0}, {0, 8, 30},
         {0, 10, 0},  {0, 11, 30},  {0, 14, 0},  {0, 16, 30}, {0, 18, 0},  {1, 9, 30},
         {1, 13, 0},  {2, 10, 0},   {3, 12, 0},  {4, 15, 0},  {5, 11, 0},  {7, 10, 30},
         {9, 14, 0},  {12, 9, 0},   {-4, 10, 0}, {-8, 12, 0}, {-1, 9, 0},  {0, 9, 0}}};
    boost::json::array tasks;
    const auto taskCount = static_cast<std::size_t>(seed.scaled(static_cast<std::int64_t>(kDue.size())));
    for (std::size_t n = 0; n < taskCount; ++n) {
        // A larger seed repeats the pattern of due days.
        const std::size_t i = n % kDue.size();
        const boost::json::object& lead = leadAt(n * 11 + 3);
        boost::json::object task;
        task["id"] = static_cast<std::int64_t>(n + 1);
        // Ten titles against 24 due rows: the same title and due time meet again only after 120
        // tasks.
        task["title"] = std::string(kTitles[n % kTitles.size()]) + " — " + textOf(lead.at("name"));
        task["related_type"] = "lead";
        task["related_id"] = lead.at("id");
        task["due_at"] = utcText(today.addDays(kDue[i].days), kDue[i].hour, kDue[i].minute);
        task["priority"] = kPriorities[random.below(4)];
        // Past tasks are mostly done; a few of today's and none of the future ones.
        const bool past = kDue[i].days < 0;
        // In each round of 24, the past rows 1, 2, 4, 20 and 22 are done, and of today's only row
        // 8 (14:00). Rows 0, 3 and 21 stay open, which gives the overdue tasks.
        task["done"] = (past && i % 3 != 0) || (kDue[i].days == 0 && i % 4 == 0) ? 1 : 0;
        task["notes"] = "";
        // The min keeps creation in the past for future tasks: one due in 12 days was created
        // three days ago, one due eight days ago eleven days ago.
        task["created_at"] = utcText(today.addDays(std::min(kDue[i].days, 0) - 3), 9, 0);
        tasks.emplace_back(std::move(task));
    }

    // Activities, oldest first: notes, calls, messages and the system's save entries.
    struct Entry {
        const char* type;
        const char* relatedType;
        const char* message;
    };
    static const std::array<Entry, 10> kEntries = {{
        {"call", "lead", "Called to confirm the viewing time."},
        {"whatsapp", "lead", "Sent the brochure and payment plan on WhatsApp."},
        {"system", "deal", "Deal saved (stage: viewing)."},
        {"email", "lead", "Emailed the floor plans and the service charges."},
        {"meeting", "lead", "Met the family at the sales centre."},
        {"note", "lead", "Prefers a high floor with a sea view."},
        {"system", "deal", "Deal saved (stage: offer)."},
        {"call", "lead", "Left a voicemail about the price change."},
        {"system", "deal", "Deal saved (stage: closed)."},
        {"note", "client", "Asked for the handover checklist."},
    }};
    boost::json::array activities;
    const auto activityCount = static_cast<std::size_t>(seed.scaled(30));
    for (std::size_t i = 0; i < activityCount; ++i) {
        const Entry& entry = kEntries[i % kEntries.size()];
        const boost::json::object& lead = leadAt(i * 13 + 5);
        boost::json::object activity;
        activity["id"] = static_cast<std::int64_t>(i + 1);
        activity["type"] = entry.type;
        activity["related_type"] = entry.relatedType;
        activity["related_id"] = lead.at("id");
        activity["message"] = entry.message;
        // One entry every eight hours (30 over the last ten days at the seed's own size), the newest this
        // morning.
        const int minutesBack = static_cast<int>(activityCount - 1 - i) * 8 * 60;
        const QDateTime at =
            QDateTime(today, QTime(9, 40), QTimeZone(kDubaiOffsetSeconds)).addSecs(-minutesBack * 60);
        // The zeros and the "Z" are fixed text in the format, not computed, so the time must be
        // turned into UTC first: 09:40 in Dubai is written as 05:40.
        activity["at"] = at.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.000000Z'")).toStdString();
        activities.emplace_back(std::move(activity));
    }

    // Stored only now, replacing whatever the seed held under these four names.
    seed.crm["clients"] = std::move(clients);
    seed.crm["deals"] = std::move(deals);
    seed.crm["tasks"] = std::move(tasks);
    seed.crm["activities"] = std::move(activities);
}

}  // namespace demo_crm
