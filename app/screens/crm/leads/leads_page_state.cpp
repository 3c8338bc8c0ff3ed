// The leads page's filters, focus, order and counters.
#include "screens/crm/leads/leads_page_state.h"

#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "ui/presentation/design_context.h"

#include <algorithm>
#include <numeric>

namespace leads_rules {

// Decides which leads the page shows, in what order, and which counters and pills go with them.
// The filter fields of LeadsPageState are the shared state: a focus or a reset writes them, and
// the filtering, pills and active focus are worked out from them on each call, with no cached
// result. Leads are read from the store, and the only thing written back is the pending focus,
// which is cleared once taken. The free functions in leads_rules hold the tests on a single lead,
// so the filters and the counters agree on what hot or due means.
bool isHot(const Lead& lead) {
    return lead.priority == Priority::high || lead.priority == Priority::urgent || lead.starred;
}

bool isDueFollowUp(const Lead& lead, const crm_home::DateTime& now) {
    // There is no lower bound, so overdue follow-ups pass. With now at 10:00, one set for 09:59
    // tomorrow is due and one for exactly 10:00 tomorrow is not.
    return lead.nextFollowUp &&
           lead.nextFollowUp->microsecondsSinceEpoch() < now.microsecondsSinceEpoch() + kDueWindowMicros;
}

bool matchesQuery(const Lead& lead, const QString& query) {
    const QString needle = query.trimmed();
    if (needle.isEmpty()) {
        return true;
    }
    // The needle is looked for as one piece, inner spaces included, and within one field at a
    // time: "anna garden" does not match a lead named Anna whose preferred area is Garden.
    for (const QString* field :
         {&lead.name, &lead.phone, &lead.email, &lead.source, &lead.tags, &lead.preferredArea}) {
        if (field->contains(needle, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

std::vector<Lead> inStage(const std::vector<Lead>& leads, LeadStatus stage) {
    std::vector<Lead> out;
    std::copy_if(leads.begin(), leads.end(), std::back_inserter(out),
                 [stage](const Lead& lead) { return lead.status == stage; });
    return out;
}

int countInStage(const std::vector<Lead>& leads, LeadStatus stage) {
    return static_cast<int>(
        std::count_if(leads.begin(), leads.end(), [stage](const Lead& lead) { return lead.status == stage; }));
}

void sortByScore(std::vector<Lead>& leads, const crm_home::DateTime& now) {
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(leads.size());
    for (std::size_t i = 0; i < leads.size(); ++i) {
        // Each score is worked out once and paired with the lead's position, so the sort moves
        // small pairs instead of whole leads.
        keys.emplace_back(AppState::leadScore(leads[i], now), i);
    }
    // Only the score is compared; the stable sort then keeps equal scores in their given order.
    // Scores 40, 70, 40 give positions 1, 0, 2.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Lead> sorted;
    sorted.reserve(leads.size());
    for (const auto& key : keys) {
        // Each position occurs once in the keys, so no lead is moved from twice.
        sorted.push_back(std::move(leads[key.second]));
    }
    leads = std::move(sorted);
}

}  // namespace leads_rules

LeadsPageState::LeadsPageState(AppState& store) : m_store(&store) {
    takePendingFocus();
}

// The pending focus works once: it is copied, then cleared, so a later call does not apply it
// again. With none pending, the current filters and view stay as they are.
void LeadsPageState::takePendingFocus() {
    const std::optional<LeadsFocus> pending = m_store->pendingLeadsFocus;
    m_store->pendingLeadsFocus.reset();
    if (pending) {
        applyFocus(*pending);
    }
}

bool LeadsPageState::passes(const Lead& lead, const crm_home::DateTime& now) const {
    return passesFilters(lead, now) && leads_rules::matchesQuery(lead, query);
}

std::vector<int> LeadsPageState::visibleIndexes(LeadSearch& search, const crm_home::DateTime& now) const {
    const std::vector<int>& matches = search.run(query);
    // Without filters the search result is the answer, in the order the search gave; the loop
    // below keeps that order too, as nothing is sorted here.
    if (!hasActiveFilters()) {
        return matches;
    }
    const std::vector<Lead>& all = m_store->leads();
    std::vector<int> kept;
    kept.reserve(matches.size());
    for (const int index : matches) {
        // The search's indexes are used unchecked, so they must refer to the store's present list
        // of leads.
        if (passesFilters(all[static_cast<std::size_t>(index)], now)) {
            kept.push_back(index);
        }
    }
    return kept;
}

bool LeadsPageState::passesFilters(const Lead& lead, const crm_home::DateTime& now) const {
    if (starredOnly && !lead.starred) {
        return false;
    }
    if (purchasedOnly && !lead.purchased) {
        return false;
    }
    if (websiteOnly && !lead.isWebsiteLead()) {
        return false;
    }
    if (hotOnly && !leads_rules::isHot(lead)) {
        return false;
    }
    if (dueFollowUpOnly && !leads_rules::isDueFollowUp(lead, now)) {
        return false;
    }
    if (typeFilter && lead.type != *typeFilter) {
        return false;
    }
    if (statusFilter && lead.status != *statusFilter) {
        return false;
    }
    if (priorityFilter && lead.priority != *priorityFilter) {
        return false;
    }
    // The assignee must match exactly, including case and surrounding spaces.
    return assigneeFilter == kAllAssignees || lead.assignedTo == assigneeFilter;
}

std::vector<Lead> LeadsPageState::filteredLeads(const crm_home::DateTime& now) const {
    const std::vector<Lead>& all = m_store->leads();
    // Scores are read by lead position, so this list must run parallel to the store's leads.
    const std::vector<int>& scores = m_store->scores();
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (passes(all[i], now)) {
            kept.push_back(i);
        }
    }
    // Sorting positions leaves the store's list untouched, and only the leads that passed are
    // copied afterwards. Equal scores stay in store order.
    std::stable_sort(kept.begin(), kept.end(),
                     [&scores](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
    std::vector<Lead> out;
    out.reserve(kept.size());
    for (std::size_t index : kept) {
        out.push_back(all[index]);
    }
    return out;
}

// The search text does not count as a filter. A new filter has to be added here as well as in
// passesFilters, resetFilters and filterPills, or visibleIndexes will skip it when it is the only
// one set.
bool LeadsPageState::hasActiveFilters() const {
    return typeFilter || statusFilter || priorityFilter || assigneeFilter != kAllAssignees || starredOnly ||
           purchasedOnly || websiteOnly || hotOnly || dueFollowUpOnly;
}

// The search text, the view and the mobile stage are kept.
void LeadsPageState::resetFilters() {
    typeFilter.reset();
    statusFilter.reset();
    priorityFilter.reset();
    assigneeFilter = kAllAssignees;
    starredOnly = false;
    purchasedOnly = false;
    websiteOnly = false;
    hotOnly = false;
    dueFollowUpOnly = false;
}

// Clearing the four focus flags first leaves at most one set afterwards. The type, status,
// priority, assignee and starred filters stay and combine with the new focus.
void LeadsPageState::applyFocus(LeadsFocus focus) {
    purchasedOnly = false;
    websiteOnly = false;
    hotOnly = false;
    dueFollowUpOnly = false;
    switch (focus) {
        case LeadsFocus::all:
            // Returns before the view is changed, so this focus keeps the board if it is showing;
            // the others switch to the list.
            return;
        case LeadsFocus::purchased:
            purchasedOnly = true;
            break;
        case LeadsFocus::website:
            websiteOnly = true;
            break;
        case LeadsFocus::hot:
            hotOnly = true;
            break;
        case LeadsFocus::dueFollowUp:
            dueFollowUpOnly = true;
            break;
    }
    kanbanView = false;
}

// The flags are public and can be set together, so the order of the tests decides: purchased with
// hot reports purchased. The starred filter is not a focus.
std::optional<LeadsFocus> LeadsPageState::activeFocus() const {
    if (purchasedOnly) {
        return LeadsFocus::purchased;
    }
    if (websiteOnly) {
        return LeadsFocus::website;
    }
    if (hotOnly) {
        return LeadsFocus::hot;
    }
    if (dueFollowUpOnly) {
        return LeadsFocus::dueFollowUp;
    }
    return std::nullopt;
}

QStringList LeadsPageState::assigneeOptions() const {
    QStringList options{kAllAssignees};
    for (const Lead& lead : m_store->leads()) {
        // Trimming serves only the blank test. The text is offered unchanged because passesFilters
        // compares it exactly, so "Ana" and "Ana " are two options.
        if (!lead.assignedTo.trimmed().isEmpty() && !options.contains(lead.assignedTo)) {
            options.append(lead.assignedTo);
        }
    }
    return options;
}

LeadStats LeadsPageState::stats(int visible, const crm_home::DateTime& now) const {
    LeadStats stats;
    stats.visible = visible;
    for (const Lead& lead : m_store->leads()) {
        // The counters overlap: a starred, purchased lead adds one to both hot and purchased, so
        // their sum can exceed the number of leads.
        stats.hot += leads_rules::isHot(lead) ? 1 : 0;
        stats.dueFollowUp += leads_rules::isDueFollowUp(lead, now) ? 1 : 0;
        stats.purchased += lead.purchased ? 1 : 0;
        stats.website += lead.isWebsiteLead() ? 1 : 0;
    }
    return stats;
}

QList<LeadFilterPill> LeadsPageState::filterPills() const {
    QList<LeadFilterPill> pills;
    if (!hasActiveFilters()) {
        return pills;
    }
    const auto named = [](const QString& english, const QString& value) {
        // The template is translated first and the value put in afterwards, so the lookup uses the
        // fixed English text with its placeholder.
        return LeadFilterPill{ui_copy::formatZeltoUiCopy(design::context().copy(english), {{QStringLiteral("value1"), value}})};
    };
    if (typeFilter) {
        pills.append(named(QStringLiteral("Type: {value1}"), design::context().copy(crm_home::enumLabel(*typeFilter))));
    }
    if (statusFilter) {
        pills.append(
            named(QStringLiteral("Status: {value1}"), design::context().copy(crm_home::enumLabel(*statusFilter))));
    }
    if (priorityFilter) {
        pills.append(
            named(QStringLiteral("Priority: {value1}"), design::context().copy(crm_home::enumLabel(*priorityFilter))));
    }
    if (assigneeFilter != kAllAssignees) {
        // The assignee is the user's own data and goes in untranslated, unlike the enum labels
        // above.
        pills.append(named(QStringLiteral("Assignee: {value1}"), assigneeFilter));
    }
    // The order of this table is the order of the pills.
    const std::pair<bool, const char*> flags[] = {{starredOnly, "Starred"},
                                                  {purchasedOnly, "Purchased"},
                                                  {websiteOnly, "Website"},
                                                  {hotOnly, "Hot"},
                                                  {dueFollowUpOnly, "Due follow-up"}};
    for (const auto& [on, text] : flags) {
        if (on) {
            pills.append({design::context().copy(QString::fromLatin1(text))});
        }
    }
    // The early return above means this pill always follows at least one filter pill.
    pills.append({design::context().copy(QStringLiteral("Clear filters")), true});
    return pills;
}
