// The installed screens of the tab dashboard.
#include "screens/workspace/mobile/dashboard_openers.h"

#include <map>

namespace dashboard_openers {
namespace {

struct Openers {
    std::map<provider_dashboard::DashboardPage, PageBuilder> pages;
    Builder desktopShell;
    Builder mapsWorkspace;
    std::function<void(QWidget*)> agentSetup;
};

// Created on the first call, so a setter may run during another file's static initialisation
// without finding the registry unbuilt.
Openers& openers() {
    static Openers instance;
    return instance;
}

}  // namespace

void setPage(provider_dashboard::DashboardPage page, PageBuilder builder) {
    openers().pages[page] = std::move(builder);
}
// Uses find rather than the subscript operator, so asking for a page never adds an empty entry.
// The result is a copy: replacing the page's builder later does not disturb one a caller already
// holds. An absent page gives an empty function, which tests as false.
PageBuilder page(provider_dashboard::DashboardPage page) {
    const auto found = openers().pages.find(page);
    return found != openers().pages.end() ? found->second : PageBuilder{};
}
void setDesktopShell(Builder builder) {
    openers().desktopShell = std::move(builder);
}
// The reference points into the lasting registry, so it shows whatever was installed last, not the
// builder present at the time of the call.
const Builder& desktopShell() {
    return openers().desktopShell;
}
void setMapsWorkspace(Builder builder) {
    openers().mapsWorkspace = std::move(builder);
}
const Builder& mapsWorkspace() {
    return openers().mapsWorkspace;
}
void setAgentSetupOffer(std::function<void(QWidget*)> offer) {
    openers().agentSetup = std::move(offer);
}
const std::function<void(QWidget*)>& agentSetupOffer() {
    return openers().agentSetup;
}

// Returns the English sentence; the dashboard passes it through the copy table before showing it.
// A value outside the listed pages gives an empty string.
QString notAvailableMessage(provider_dashboard::DashboardPage page) {
    using provider_dashboard::DashboardPage;
    switch (page) {
        case DashboardPage::home:
            return QStringLiteral("The home page is not available in this version yet.");
        case DashboardPage::exclusive:
            return QStringLiteral("The exclusive catalogue is not available in this version yet.");
        case DashboardPage::deals:
            return QStringLiteral("The deals list is not available in this version yet.");
        case DashboardPage::map:
            return QStringLiteral("Maps are not available in this version yet.");
        case DashboardPage::intelligenceMap:
            return QStringLiteral("The intelligence map is not available in this version yet.");
    }
    return {};
}

// Assigns over the same object, so references handed out earlier stay valid and now read as empty
// functions.
void resetForTests() {
    openers() = Openers{};
}

}  // namespace dashboard_openers
