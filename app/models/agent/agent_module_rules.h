// What an agent answer's "open_agent_module" action may ask for: the modules it may open with the
// right each one needs, how its payload is read, and the filter that decides which values of a deal the
// agent prepared may reach the deal entry wizard.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

// How a module opens.
enum class AgentModuleKind {
    monitor,           // the market monitor on tab 0
    propertyInsights,  // the market monitor on its property-insight tab (5)
    dealCase,          // the deal case of "booking_id"
    addDeal,           // the deal entry wizard filled from the safe draft
    registry,          // the workspace module registry's entry, started through its onStart
};

struct AgentModuleEntry {
    QLatin1String name;            // the payload's "module"
    AgentModuleKind kind;
    QLatin1String teamPermission;  // empty: none asked here (monitor, insights: intelligence access)
};

namespace agent_modules {

inline constexpr QLatin1String kOpenModuleAction{"open_agent_module"};
inline constexpr int kMonitorTab = 0;
inline constexpr int kPropertyInsightsTab = 5;
// A text value of the safe draft keeps at most this many UTF-16 code units.
inline constexpr qsizetype kDraftTextLimit = 1000;

// The 14 modules, in the order they are documented.
[[nodiscard]] const QList<AgentModuleEntry>& entries();
// The entry named `module` exactly, or none.
[[nodiscard]] std::optional<AgentModuleEntry> entry(const QString& module);
// The payload's "module" as text (a number or a boolean in its JSON text form); none when absent or
// null.
[[nodiscard]] std::optional<QString> moduleName(const boost::json::object& payload);
// The payload's "booking_id" when it is a JSON integer above 0 (a number in text form, a fraction, 0
// or below: none).
[[nodiscard]] std::optional<qint64> bookingId(const boost::json::object& payload);

// The 23 keys of a deal draft an agent may fill.
[[nodiscard]] const QStringList& dealDraftKeys();

}  // namespace agent_modules

// A new map holding only the whitelisted entries of `draft` whose value is text, a number or a
// boolean, in the draft's order; texts cut to their first 1000 UTF-16 code units (999 when the
// 1000th is the first half of a surrogate pair, which UTF-8 cannot carry alone). Anything but a map
// gives an empty map. Never fails.
[[nodiscard]] boost::json::object agentSafeDealDraft(const boost::json::value& draft);

// The safe draft in the deal entry wizard's own keys: "date_of_offer" fills "date_of_offer_text" and
// "description" fills "notes"; "developer_tier" and "show_name_on_deal_page", which the wizard has no
// field for, are dropped; every other key stays as it is.
[[nodiscard]] boost::json::object agentDealDraftForWizard(const boost::json::object& safeDraft);
