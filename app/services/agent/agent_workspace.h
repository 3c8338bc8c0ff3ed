// The agent chat page's own controls, as data: the capability deck's search and grouping, the
// "Workspace pulse" figures with their highlights, and the prompt strip's five prompts. English texts
// here are UI copy keys (the widget layer looks them up in the copy table).
#pragma once

#include "models/ai_chat/agent_records.h"
#include "models/ai_chat/chat_records.h"

#include <QList>
#include <QObject>
#include <QString>

// ---- Capability deck ----

struct AgentCapabilityGroup {
    QString category;
    QList<ZeltoAgentCapability> capabilities;
};

namespace agent_capability_deck {

inline constexpr QLatin1String kTitle{"What ZELTO Agent can do"};
inline constexpr QLatin1String kSubtitle{"Live reads run now • every change waits for approval"};
inline constexpr QLatin1String kSearchHint{"Search leads, deals, listings, ROI…"};
inline constexpr QLatin1String kNoMatch{"No matching capability"};

// The capabilities whose label, description and category, joined by single spaces and lower-cased,
// contain the trimmed, lower-cased query; all of them for an empty query.
[[nodiscard]] QList<ZeltoAgentCapability> filter(const QList<ZeltoAgentCapability>& capabilities, const QString& query);
// Grouped by category: groups in the order their category first occurs, list order inside a group.
[[nodiscard]] QList<AgentCapabilityGroup> group(const QList<ZeltoAgentCapability>& capabilities);
// "APPROVAL" for access "approval", else "LIVE".
[[nodiscard]] QString badge(const ZeltoAgentCapability& capability);

}  // namespace agent_capability_deck

// The deck's state: the query and the groups it shows.
class ZeltoAgentCapabilityDeckState : public QObject {
    Q_OBJECT

public:
    explicit ZeltoAgentCapabilityDeckState(QList<ZeltoAgentCapability> capabilities, QObject* parent = nullptr);

    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] const QList<AgentCapabilityGroup>& groups() const { return m_groups; }
    // Nothing matches: the deck shows "No matching capability".
    [[nodiscard]] bool empty() const { return m_groups.isEmpty(); }
    void setQuery(const QString& query);

Q_SIGNALS:
    void groupsChanged();

private:
    QList<ZeltoAgentCapability> m_capabilities;
    QString m_query;
    QList<AgentCapabilityGroup> m_groups;
};

// ---- Workspace pulse ----

struct PulseMetric {
    QString label;  // "Health", "Follow-ups", "Pipeline", "Support"
    QString value;
    bool highlighted = false;
};

namespace agent_workspace_pulse {

inline constexpr QLatin1String kTitle{"Workspace pulse"};
inline constexpr QLatin1String kLive{"Live"};
inline constexpr QLatin1String kOffline{"Offline"};
inline constexpr QLatin1String kUnavailable{"Live data is unavailable. You can still ask ZELTO Agent."};
inline constexpr QLatin1String kRefresh{"Refresh live data"};
inline constexpr QLatin1String kSessions{"sessions in period"};
inline constexpr QLatin1String kBuildBrief{"Build my brief"};
inline constexpr QLatin1String kAllCapabilities{"All capabilities"};
// What "Build my brief" sends.
inline constexpr QLatin1String kBriefPrompt{
    "Build my grounded daily command brief. Prioritize what needs action and explain why."};
// A health score below this is highlighted.
inline constexpr std::int64_t kHealthyScore = 55;

// Health (highlighted below 55), Follow-ups (above 0), Pipeline (never), Support (open tickets;
// highlighted when urgent tickets are above 0).
[[nodiscard]] QList<PulseMetric> metrics(const ZeltoAgentWorkspaceSummary& summary);

}  // namespace agent_workspace_pulse

// ---- Prompt strip ----

struct AgentPrompt {
    QString glyph;   // "people", "handshake", "map", "notifications", "explore"
    QString label;   // UI copy key
    QString prompt;  // UI copy key: the text sent
};

namespace agent_prompt_strip {
// The five prompts, in order.
[[nodiscard]] const QList<AgentPrompt>& prompts();
}  // namespace agent_prompt_strip
