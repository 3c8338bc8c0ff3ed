// Where the quick actions open screens that other features provide. The lead installs them at start:
//
//   workspace_openers::setAgentLauncher([](QWidget* context) { return ZeltoAgentLauncher::open(context); });
//   workspace_openers::setAiLauncher([](QWidget* context) { return ZeltoAiLauncher::open(context); });
//   workspace_openers::setAddDealWizard([](QWidget* parent) { return new AddServices(parent); });
//   workspace_openers::setNewTicketScreen([](QWidget* parent) { return new AddHelpDeskScreen(parent); });
//
// Until one is installed, its entry shows a toast that it is not available in this version yet.
#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace workspace_openers {

// Opens a dialog over `context` and completes when it closes (the launchers apply their own checks).
using Launcher = std::function<QCoro::Task<void>(QWidget* context)>;
// Builds a page that the dashboard pushes over itself.
using PageBuilder = std::function<QWidget*(QWidget* parent)>;

void setAgentLauncher(Launcher launcher);
void setAiLauncher(Launcher launcher);
// The deal wizard; the dashboard wraps it in the "workspace.addDeal" module boundary.
void setAddDealWizard(PageBuilder builder);
// The new-ticket screen, with a completion that does nothing.
void setNewTicketScreen(PageBuilder builder);

[[nodiscard]] const Launcher& agentLauncher();
[[nodiscard]] const Launcher& aiLauncher();
[[nodiscard]] const PageBuilder& addDealWizard();
[[nodiscard]] const PageBuilder& newTicketScreen();

// Removes every installed opener.
void resetForTests();

}  // namespace workspace_openers
