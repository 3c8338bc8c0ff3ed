// Opens the module an agent answer's "open_agent_module" action names, on the user's behalf, after the
// right each module needs (models/agent/agent_module_rules.h): the market monitor or its insight tab
// (intelligence access; insights allowed), a deal case ("booking_id" a positive integer, team
// permission "deals", the module gate "workspace.deals"), the deal wizard filled from the safe draft
// (team permission "deals", the registry entry, module access), or a registry module (its team
// permission, the registry entry not coming soon, module access; started, not awaited). Nothing here
// changes data: each module opens on screen and the user finishes or cancels there.
//
// The answer is true when a module was opened and false when nothing was (the chat page then says
// "This module is not available for your current account."). The widget layer installs the openers:
//   agent_module_workflow::setEnvironment(environment);
//   const bool opened = co_await openAgentModuleWorkflow(context, payload);
#pragma once

#include <QPointer>
#include <QObject>
#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

struct AgentModuleWorkflowEnvironment {
    // Absent: the session store.
    std::function<bool(QStringView feature)> canAccessTeamFeature;
    // Absent: IntelligenceV2Access::permitted.
    std::function<bool()> intelligencePermitted;
    // Property insights allowed (intelligence and the agent both permitted). Absent: the live rule.
    std::function<bool()> propertyInsightsAllowed;
    // The module gate for a workspace key ("workspace.deals"); it shows its own blocked sheet.
    std::function<QCoro::Task<bool>(QPointer<QObject> context, QString moduleKey)> moduleGate;
    // Opens the market monitor on `tab` and answers what it answers, when it has closed.
    std::function<QCoro::Task<bool>(QPointer<QObject> context, int tab)> openMonitor;
    // Pushes the deal case of `bookingId` inside its module boundary; completes when it has closed.
    std::function<QCoro::Task<void>(QPointer<QObject> context, qint64 bookingId)> openDealCase;
    // Pushes the deal wizard filled from `draft` (in the wizard's own keys) inside its module boundary;
    // completes when it has closed.
    std::function<QCoro::Task<void>(QPointer<QObject> context, boost::json::object draft)> openAddDeal;
    // The registry entry of a module name: none when absent, else whether it is coming soon.
    std::function<std::optional<bool>(const QString& module)> registryComingSoon;
    // The registry's module access (asks the module gate for the module's workspace key).
    std::function<QCoro::Task<bool>(QPointer<QObject> context, QString module)> moduleAccess;
    // Starts a registry module (its onStart, which checks access once more); not awaited.
    std::function<void(QPointer<QObject> context, QString module)> startModule;
};

namespace agent_module_workflow {
void setEnvironment(AgentModuleWorkflowEnvironment environment);
[[nodiscard]] const AgentModuleWorkflowEnvironment& environment();
}  // namespace agent_module_workflow

// See above. A missing opener counts as a refusal (false); an error of a screen reaches the caller.
QCoro::Task<bool> openAgentModuleWorkflow(QPointer<QObject> context, boost::json::object payload);
QCoro::Task<bool> openAgentModuleWorkflow(QPointer<QObject> context, boost::json::object payload,
                                          AgentModuleWorkflowEnvironment environment);
