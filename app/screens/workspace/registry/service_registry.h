// The single table of the workspace's 23 modules: presentation, titles in both languages and the
// opener that leads to each module's entry screen after the access decision.
#pragma once

#include "services/module_controls/workspace_module_keys.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

// How a module opens.
enum class ServiceOpenKind {
    // A new page on the caller's navigator: the module's entry screen inside a WorkspaceModuleBoundary.
    modulePage,
    // The entry screen pushed as it is: it wraps itself in its own boundary.
    selfGuardedPage,
    // The owning feature's opener, which runs its own gates and pushes its page.
    accessOpener,
    // Announced, not openable.
    none,
};

struct ServiceDefinition {
    ServiceKey key{};
    // A name of the app's icon set (app_icons); a missing glyph draws as a plain circle.
    QString icon;
    std::optional<QColor> color;
    // "assets/modules/…", or none.
    std::optional<QString> assetPath;
    // In the current language, evaluated at each use.
    std::function<QString()> title;
    std::function<QString()> subtitle;
    bool comingSoon = false;
    ServiceOpenKind openKind = ServiceOpenKind::modulePage;
    // Starts the module's screen from the caller's widget; run only by onStart. Empty when comingSoon.
    std::function<void(QWidget* context)> open;

    // Nothing for a coming-soon module; otherwise the access decision (which may show the blocked
    // sheet), then, when it allows and `context` still exists, `open`. Completes once the open action
    // has started.
    [[nodiscard]] QCoro::Task<void> onStart(QPointer<QWidget> context) const;
};

namespace service_registry {

using PageBuilder = std::function<QWidget*(QWidget* parent)>;
using Opener = std::function<void(QWidget* context)>;

// The module catalogue order (the agent's home and the initial home layout follow it): addDeal,
// zeltoMaps, intelligenceMap, crm, buyLeads, zeltoAgent, aiChat, referZelto, zeltoConcierge,
// zeltoListing, mediaHub, zeltoExclusive, training, zeltoMedia, zeltoAcademy, zeltoAiStudio,
// pemqaMarketplace, zeltoMonitor, propertyInsights, zeltoCalling, zeltoZero, zeltoRfp, weeklyBrief.
[[nodiscard]] const std::array<ServiceKey, 23>& catalogueOrder();

// A new map holding every key's definition; nothing is cached (titles follow the language at use).
[[nodiscard]] std::map<ServiceKey, ServiceDefinition> buildServiceRegistry();
[[nodiscard]] ServiceDefinition definitionOf(ServiceKey key);

// Installs a module's real entry screen (called from app/main by each feature as it lands):
//   service_registry::setPageBuilder(ServiceKey::crm, [](QWidget* parent) { return new CrmApp(parent); });
// Module pages are wrapped in WorkspaceModuleBoundary("workspace.<name>") by the registry;
// self-guarded pages (weeklyBrief, zeltoRfp, zeltoCalling) are pushed as they are. Without a builder
// the module opens an honest page saying it is not available in this version yet. An empty builder
// removes the installed one.
void setPageBuilder(ServiceKey key, PageBuilder builder);
// Installs the owning feature's opener of an access-opener module (zeltoMonitor, propertyInsights,
// zeltoZero); it runs its own gates. Without one the registry checks the module's gates and opens the
// honest page.
void setAccessOpener(ServiceKey key, Opener opener);

}  // namespace service_registry
