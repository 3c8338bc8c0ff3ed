// The benchmarks' generated CRM store.
#include "crm_bench_data.h"

#include <QRandomGenerator>

// Fills a CRM store with made-up leads, projects, deals and tasks. The fixed seed repeats the same
// random draws on every run, but adding or moving a draw changes the leads generated after it.
// Follow-ups and tasks are dated from the current time, so their distance from now stays the same,
// not their dates. The repository takes the lists before it is moved into the state.
std::unique_ptr<AppState> makeCrmState(int leadCount) {
    QRandomGenerator random(42);
    static const QStringList names{"Sara", "Omar", "Layla", "Ahmed", "Fatima", "Yousef", "Mariam", "Khalid"};
    static const QStringList areas{"Dubai Marina", "JVC", "Downtown", "Palm Jumeirah", "Business Bay"};
    const crm_home::DateTime now = crm_home::DateTime::now();
    std::vector<Lead> leads;
    leads.reserve(static_cast<std::size_t>(leadCount));
    for (int i = 0; i < leadCount; ++i) {
        Lead lead;
        lead.setServerId(QString::number(i + 1));
        lead.name = names[random.bounded(names.size())] + u' ' + QString::number(i);
        lead.phone = QStringLiteral("+97150") + QString::number(1'000'000 + i);
        lead.email = QStringLiteral("lead%1@example.ae").arg(i);
        lead.source = i % 7 == 0 ? QStringLiteral("Website") : QStringLiteral("Referral");
        lead.preferredArea = areas[random.bounded(areas.size())];
        lead.priority = static_cast<Priority>(random.bounded(4));
        lead.status = static_cast<LeadStatus>(random.bounded(7));
        lead.type = random.bounded(2) == 0 ? LeadType::buyer : LeadType::seller;
        lead.budgetMax = random.bounded(8'000'000);
        lead.starred = random.bounded(5) == 0;
        lead.purchased = random.bounded(4) == 0;
        if (random.bounded(3) == 0) {
            // bounded(96) gives 0 to 95, so a follow-up lies between 48 hours ago and 47 hours
            // ahead, an hour being 3,600,000,000 microseconds.
            lead.nextFollowUp =
                now.addMicroseconds((static_cast<std::int64_t>(random.bounded(96)) - 48) * 3'600'000'000);
        }
        leads.push_back(std::move(lead));
    }
    std::vector<Project> projects(200);
    std::vector<Deal> deals(2'000);
    for (std::size_t i = 0; i < deals.size(); ++i) {
        deals[i].stage = static_cast<DealStage>(i % 7);
        deals[i].value = 500'000.0 + static_cast<double>(i) * 1'000;
        deals[i].projectId = projects[i % projects.size()].id;
    }
    std::vector<FollowUpTask> tasks(3'000);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // The cast has to come before the subtraction because i is unsigned: for task 0, 0 - 120
        // would wrap to a huge number instead of meaning 120 hours ago. Task 239 falls 119 hours
        // ahead.
        tasks[i].dueAt = now.addMicroseconds((static_cast<std::int64_t>(i % 240) - 120) * 3'600'000'000);
        tasks[i].done = i % 5 == 0;
    }
    auto repository = std::make_unique<LaravelRepository>();
    repository->replaceHeldLists(std::move(leads), {}, {}, std::move(projects), std::move(deals),
                                 std::move(tasks), {});
    auto state = std::make_unique<AppState>(std::move(repository), [] { return false; });
    [[maybe_unused]] auto refreshing = state->refreshAll();  // synchronous: the lists are held already
    return state;
}
