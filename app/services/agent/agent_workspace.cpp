// The capability deck's filter and groups, the pulse figures and the prompt strip.
#include "services/agent/agent_workspace.h"

#include <algorithm>

namespace agent_capability_deck {

// Turns the records it is given into what the agent page shows: capability groups narrowed by a
// search text, four summary figures with highlight flags, and a fixed list of prompts. The deck
// state keeps the full capability list and, for each new query, runs it through filter and then
// group, so shortening a query brings entries back. The free functions work from their arguments
// alone, apart from the prompt list, which is kept after its first use.
QList<ZeltoAgentCapability> filter(const QList<ZeltoAgentCapability>& capabilities, const QString& query) {
    const QString needle = query.trimmed().toLower();
    // A query of spaces alone is trimmed to nothing and counts as no search.
    if (needle.isEmpty()) {
        return capabilities;
    }
    QList<ZeltoAgentCapability> shown;
    for (const ZeltoAgentCapability& capability : capabilities) {
        // Because the three texts are joined, a query may span two of them: label "ROI" with
        // description "Compare yields" is found by "roi compare".
        const QString haystack =
            (capability.label + u' ' + capability.description + u' ' + capability.category).toLower();
        if (haystack.contains(needle)) {
            shown.append(capability);
        }
    }
    return shown;
}

QList<AgentCapabilityGroup> group(const QList<ZeltoAgentCapability>& capabilities) {
    QList<AgentCapabilityGroup> groups;
    for (const ZeltoAgentCapability& capability : capabilities) {
        // Searched afresh for each capability, since an append to groups can invalidate earlier
        // iterators. Categories CRM, Maps, CRM give CRM with two entries, then Maps with one.
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&capability](const AgentCapabilityGroup& g) { return g.category == capability.category; });
        if (found == groups.end()) {
            groups.append({capability.category, {capability}});
        } else {
            found->capabilities.append(capability);
        }
    }
    return groups;
}

QString badge(const ZeltoAgentCapability& capability) {
    return capability.access == QLatin1String("approval") ? QStringLiteral("APPROVAL") : QStringLiteral("LIVE");
}

}  // namespace agent_capability_deck

// The groups are built from m_capabilities, not from the moved-from parameter, so m_capabilities
// must stay declared before m_groups.
ZeltoAgentCapabilityDeckState::ZeltoAgentCapabilityDeckState(QList<ZeltoAgentCapability> capabilities, QObject* parent)
    : QObject(parent), m_capabilities(std::move(capabilities)), m_groups(agent_capability_deck::group(m_capabilities)) {}

void ZeltoAgentCapabilityDeckState::setQuery(const QString& query) {
    m_query = query;
    // Query and groups are both updated before the signal, so a slot reading them sees a matching
    // pair.
    m_groups = agent_capability_deck::group(agent_capability_deck::filter(m_capabilities, query));
    Q_EMIT groupsChanged();
}

namespace agent_workspace_pulse {

QList<PulseMetric> metrics(const ZeltoAgentWorkspaceSummary& summary) {
    // Health 54 is highlighted and 55 is not. Support shows one count but is flagged by another:
    // 12 open tickets with none urgent stay plain.
    return {
        {QStringLiteral("Health"), QString::number(summary.healthScore), summary.healthScore < kHealthyScore},
        {QStringLiteral("Follow-ups"), QString::number(summary.overdueFollowUps), summary.overdueFollowUps > 0},
        {QStringLiteral("Pipeline"), QString::number(summary.pipelineCount), false},
        {QStringLiteral("Support"), QString::number(summary.openTickets), summary.urgentTickets > 0},
    };
}

}  // namespace agent_workspace_pulse

namespace agent_prompt_strip {

const QList<AgentPrompt>& prompts() {
    static const QList<AgentPrompt> list{
        {QStringLiteral("people"), QStringLiteral("Prioritize my leads"),
         QStringLiteral("Review my CRM leads and tell me who I should contact first today.")},
        {QStringLiteral("handshake"), QStringLiteral("Prepare a deal"),
         QStringLiteral("Help me prepare a Close a Deal submission. Ask me for any missing details.")},
        {QStringLiteral("map"), QStringLiteral("Find projects & brochures"),
         QStringLiteral("Find suitable projects in Zelto Maps and show me the available brochures.")},
        {QStringLiteral("notifications"), QStringLiteral("Plan reminders"),
         QStringLiteral("Show my active reminders and help me plan this week.")},
        {QStringLiteral("explore"), QStringLiteral("Help me use ZELTO"),
         QStringLiteral("Use the ZELTO app guide to help me choose the right feature and explain my next step.")},
    };
    return list;
}

}  // namespace agent_prompt_strip
