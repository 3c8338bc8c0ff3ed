// The screens the tab dashboard shows or opens that other features provide. The lead installs them:
//
//   dashboard_openers::setDesktopShell([](QWidget* parent) { return new ProviderDesktopShell(home, parent);
//   }); dashboard_openers::setPage(DashboardPage::home, [](const DashboardPageContext& c, QWidget* parent) {
//   … }); dashboard_openers::setMapsWorkspace([](QWidget* parent) { return new MapsShell(parent); });
//   dashboard_openers::setAgentSetupOffer([](QWidget* context) { ZeltoAgentSetup::offer(context); });
//
// A page without a builder shows a notice that it is not available in this version yet; without a
// desktop shell the agent keeps the tab dashboard at any width.
#pragma once

#include "screens/workspace/mobile/provider_dashboard_state.h"

#include <functional>

class QWidget;

// What a page of the dashboard is built with.
struct DashboardPageContext {
    bool employeeMode = false;
    // Map pages: the space the floating bar takes at the bottom (0 for the third-generation map).
    double bottomInset = 0;
    // Map pages: their back control; it closes the menus and shows the home page.
    std::function<void()> back;
    provider_dashboard::MapExperienceMode mapMode = provider_dashboard::MapExperienceMode::classic;
};

namespace dashboard_openers {

using PageBuilder = std::function<QWidget*(const DashboardPageContext& context, QWidget* parent)>;
using Builder = std::function<QWidget*(QWidget* parent)>;

void setPage(provider_dashboard::DashboardPage page, PageBuilder builder);
[[nodiscard]] PageBuilder page(provider_dashboard::DashboardPage page);
// The desktop workspace shell, opened on its home section.
void setDesktopShell(Builder builder);
[[nodiscard]] const Builder& desktopShell();
// The third-generation maps workspace, pushed over the dashboard.
void setMapsWorkspace(Builder builder);
[[nodiscard]] const Builder& mapsWorkspace();
// Offered once after the dashboard's first frame.
void setAgentSetupOffer(std::function<void(QWidget* context)> offer);
[[nodiscard]] const std::function<void(QWidget*)>& agentSetupOffer();

// "The exclusive catalogue is not available in this version yet." and the like.
[[nodiscard]] QString notAvailableMessage(provider_dashboard::DashboardPage page);

void resetForTests();

}  // namespace dashboard_openers
