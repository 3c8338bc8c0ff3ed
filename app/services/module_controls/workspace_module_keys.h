// Module keys of the workspace's modules, sidebar sections and block actions, and how a key finds its
// control.
#pragma once

#include "services/module_controls/module_control.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The workspace's modules in registry order; each value's name is used as text (module-control keys,
// home-widget ids).
enum class ServiceKey {
    weeklyBrief,
    zeltoRfp,
    zeltoCalling,
    zeltoMonitor,
    zeltoZero,
    propertyInsights,
    addDeal,
    zeltoMaps,
    intelligenceMap,
    crm,
    buyLeads,
    aiChat,
    zeltoAgent,
    referZelto,
    zeltoConcierge,
    zeltoListing,
    mediaHub,
    zeltoExclusive,
    training,
    zeltoMedia,
    zeltoAcademy,
    zeltoAiStudio,
    pemqaMarketplace,
};

namespace workspace_module_control {

inline constexpr QLatin1String kWorkspacePrefix{"workspace."};
// Calling and requests for proposals: looked up under their own key only, hidden until the back end
// publishes an applying control for them.
inline constexpr QLatin1String kCallingKey{"workspace.zeltoCalling"};
inline constexpr QLatin1String kRfpKey{"workspace.zeltoRfp"};

[[nodiscard]] const std::array<ServiceKey, 23>& allServiceKeys();
// "weeklyBrief", "zeltoRfp", …
[[nodiscard]] QString serviceKeyName(ServiceKey key);
// "workspace." followed by the key's name.
[[nodiscard]] QString workspaceModuleKey(ServiceKey key);
// The key of a sidebar section id; none for the sections no control governs (home, overview, profile,
// bank details, help desk).
[[nodiscard]] std::optional<QString> workspaceSectionKey(const QString& sectionId);
// The key of a server-driven block's action; none for an action no control governs.
[[nodiscard]] std::optional<QString> workspaceActionKey(const QString& action);

// The team permission an employee needs for a workspace module key ("workspace.crm" → "crm"); none for
// keys outside the workspace and for modules open to every team member. Some modules need a second one
// (`secondTeamFeatureOf`: the insight and opportunity modules also need "ai").
[[nodiscard]] std::optional<QString> teamFeatureOf(const QString& moduleKey);
[[nodiscard]] std::optional<QString> secondTeamFeatureOf(const QString& moduleKey);

}  // namespace workspace_module_control

namespace module_control_lookup {

using Controls = QHash<QString, ZeltoModuleControl>;

// The key and each shorter key above it, longest first: "a.b.c" → "a.b.c", "a.b", "a". Empty parts stay.
[[nodiscard]] QStringList keyChain(const QString& key);

// The control that governs `key`: walks its chain (only the key itself for calling and requests for
// proposals); for a key under "workspace." a control counts only when it applies to this app now,
// otherwise the first one found counts. Calling and requests for proposals fall back to a hidden
// control; every other key without a control gives none (enabled).
[[nodiscard]] std::optional<ZeltoModuleControl> resolve(const Controls& controls, const QString& key,
                                                        const std::optional<QString>& appVersion,
                                                        const dart::DartDateTime& now);

}  // namespace module_control_lookup
