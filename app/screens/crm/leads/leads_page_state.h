// The leads page's rules without widgets: search and filters, the focus shortcuts, the order by lead
// score, the counters of the stats strip, the filter pills and the assignee options; and the boards'
// grouping by stage and the stage-move rule.
#pragma once

#include "models/crm/crm_records.h"
#include "services/crm/crm_state.h"
#include "services/crm/lead_search.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace leads_rules {

inline constexpr std::array<LeadStatus, 7> kStages = {LeadStatus::newLead,     LeadStatus::contacted,
                                                      LeadStatus::qualified,   LeadStatus::viewing,
                                                      LeadStatus::negotiating, LeadStatus::won,
                                                      LeadStatus::lost};
inline constexpr std::int64_t kDueWindowMicros = 86'400'000'000LL;

// High or urgent priority, or starred (the score plays no part).
[[nodiscard]] bool isHot(const Lead& lead);
// A follow-up set and strictly before now + 24 hours (overdue ones count).
[[nodiscard]] bool isDueFollowUp(const Lead& lead, const crm_home::DateTime& now);
// The trimmed, lower-cased query is empty or is contained in the name, phone, e-mail, source, tags or
// preferred area (any case).
[[nodiscard]] bool matchesQuery(const Lead& lead, const QString& query);

// The leads of `stage`, in the order given.
[[nodiscard]] std::vector<Lead> inStage(const std::vector<Lead>& leads, LeadStatus stage);
[[nodiscard]] int countInStage(const std::vector<Lead>& leads, LeadStatus stage);
// A board or menu move of `lead` to `stage` saves only when the stage differs.
[[nodiscard]] inline bool movesTo(const Lead& lead, LeadStatus stage) {
    return lead.status != stage;
}
// The leads sorted by lead score, highest first, keeping the given order among equal scores.
void sortByScore(std::vector<Lead>& leads, const crm_home::DateTime& now);

}  // namespace leads_rules

struct LeadStats {
    int visible = 0;
    int hot = 0;
    int dueFollowUp = 0;
    int purchased = 0;
    int website = 0;
    bool operator==(const LeadStats&) const = default;
};

// One pill of the active filters; `clears` marks "Clear filters".
struct LeadFilterPill {
    QString text;  // already in the current language
    bool clears = false;
};

class LeadsPageState {
public:
    static inline const QString kAllAssignees = QStringLiteral("All");

    // Takes the store's pending focus (setting it back to none) and applies it.
    explicit LeadsPageState(AppState& store);

    QString query;
    std::optional<LeadType> typeFilter;
    std::optional<LeadStatus> statusFilter;
    std::optional<Priority> priorityFilter;
    QString assigneeFilter = kAllAssignees;
    bool starredOnly = false;
    bool purchasedOnly = false;
    bool websiteOnly = false;
    bool hotOnly = false;
    bool dueFollowUpOnly = false;
    bool kanbanView = true;
    LeadStatus mobileStage = LeadStatus::newLead;

    // Takes the store's pending focus again (a page rebuilt while the state lives).
    void takePendingFocus();

    [[nodiscard]] bool passes(const Lead& lead, const crm_home::DateTime& now) const;
    // Every filter but the search text.
    [[nodiscard]] bool passesFilters(const Lead& lead, const crm_home::DateTime& now) const;
    // Indexes into the store's leads that hold every word of the search text (through `search`, which
    // narrows its previous matches while the text grows) and pass every filter, highest score first.
    [[nodiscard]] std::vector<int> visibleIndexes(LeadSearch& search, const crm_home::DateTime& now) const;
    // The store's leads that pass every filter, highest score first.
    [[nodiscard]] std::vector<Lead> filteredLeads(const crm_home::DateTime& now) const;
    [[nodiscard]] std::vector<Lead> filteredLeads() const { return filteredLeads(crm_home::DateTime::now()); }
    [[nodiscard]] bool hasActiveFilters() const;
    void resetFilters();
    void applyFocus(LeadsFocus focus);
    // First match of purchased, website, hot, due follow-up; none when no focus flag is set.
    [[nodiscard]] std::optional<LeadsFocus> activeFocus() const;
    // "All", then each distinct non-blank assignee text of the store's leads in their order.
    [[nodiscard]] QStringList assigneeOptions() const;
    // The strip's values: the visible count is given, the rest count the whole store.
    [[nodiscard]] LeadStats stats(int visible, const crm_home::DateTime& now) const;
    // The pills of the set filters, then "Clear filters"; empty without active filters.
    [[nodiscard]] QList<LeadFilterPill> filterPills() const;

    [[nodiscard]] AppState& store() const { return *m_store; }

private:
    AppState* m_store;
};
