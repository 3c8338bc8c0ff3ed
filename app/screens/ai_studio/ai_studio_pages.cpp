/*
 * Keeps a process-wide table of page builders and openers, and pushes the page a studio action
 * leads to. Wiring code fills the table through the setters; open then picks the most specific
 * builder for its target, falling back to a page that names the module as unavailable. The choice
 * is made at the moment of opening, so a builder installed later counts from the next call on. The
 * table has no lock, so setters and open belong on the same thread.
 */
#include "screens/ai_studio/ai_studio_pages.h"

#include "screens/navigation/pushed_pages.h"
#include "screens/workspace/feature_unavailable_page.h"

#include <map>

namespace ai_studio_pages {
namespace {

// The two maps hold non-empty builders only, because their setters erase instead of storing an
// empty one; open relies on this and calls what it finds unchecked. The chat builder may be empty
// and is tested there.
struct Installed {
    std::map<StudioTarget, PageBuilder> pages;
    ChatPageBuilder chat;
    std::map<StudioTarget, OverviewPageBuilder> withOverview;
    Openers openers;
};

// Created on first use, so a setter may run before main without depending on the order of static
// initialisation.
Installed& installed() {
    static Installed instance;
    return instance;
}

QString routeName(StudioTarget target) {
    switch (target) {
        case StudioTarget::aiChat:
            return QStringLiteral("/zelto-ai");
        case StudioTarget::yevo:
            return QStringLiteral("/yevo-dashboard");
        case StudioTarget::brandStudio:
            return QStringLiteral("/brand-studio");
        case StudioTarget::sites:
            return QStringLiteral("/zelto-sites");
        case StudioTarget::sitesCreate:
            return QStringLiteral("/zelto-sites/create");
        case StudioTarget::sitesList:
            return QStringLiteral("/zelto-sites/list");
        case StudioTarget::sitesLeads:
            return QStringLiteral("/zelto-sites/leads");
        case StudioTarget::contentQueue:
            return QStringLiteral("/yevo-content-queue");
        case StudioTarget::platforms:
            return QStringLiteral("/yevo-platforms");
        case StudioTarget::calls:
            return QStringLiteral("/calls");
    }
    // The switch has no default, so a compiler that warns about enums can report a target added
    // without a route; this line serves values outside the enum.
    return QStringLiteral("/ai-studio");
}

}  // namespace

void setPageBuilder(StudioTarget target, PageBuilder builder) {
    if (builder) {
        installed().pages[target] = std::move(builder);
    } else {
        installed().pages.erase(target);
    }
}

void setCallsBuilder(PageBuilder builder) {
    setPageBuilder(StudioTarget::calls, std::move(builder));
}

void setAiChatBuilder(ChatPageBuilder builder) {
    installed().chat = std::move(builder);
}

void setOverviewPageBuilder(StudioTarget target, OverviewPageBuilder builder) {
    if (builder) {
        installed().withOverview[target] = std::move(builder);
    } else {
        installed().withOverview.erase(target);
    }
}

void setOpeners(Openers openers) {
    installed().openers = std::move(openers);
}

// Both functions inside are empty until setOpeners has run, and calling an empty std::function
// throws, so test them first. The reference stays valid, but setOpeners and resetForTests change
// what it shows.
const Openers& openers() {
    return installed().openers;
}

QString moduleName(StudioTarget target) {
    switch (target) {
        case StudioTarget::aiChat:
            return QStringLiteral("AI Chat");
        case StudioTarget::yevo:
            return QStringLiteral("Social Autopilot");
        case StudioTarget::brandStudio:
            return QStringLiteral("Brand Studio");
        // The four website targets share one name, though routeName keeps their routes apart.
        case StudioTarget::sites:
        case StudioTarget::sitesCreate:
        case StudioTarget::sitesList:
        case StudioTarget::sitesLeads:
            return QStringLiteral("KOLVARIS");
        case StudioTarget::contentQueue:
            return QStringLiteral("Content Queue");
        case StudioTarget::platforms:
            return QStringLiteral("Platforms");
        case StudioTarget::calls:
            return QStringLiteral("Calls");
    }
    return QStringLiteral("AI Studio");
}

QCoro::Task<void> open(QWidget* from, StudioTarget target, std::optional<QString> conversationId,
                       std::optional<YevoOverviewData> overview) {
    // Every branch copies its builder and data into build, so replacing or erasing the installed
    // builder while the page is open cannot touch them.
    std::function<QWidget*(QWidget*)> build;
    const Installed& now = installed();
    const auto withOverview = now.withOverview.find(target);
    // Needs both the data and a builder for it. This branch comes before the chat one, and
    // conversationId is not passed on here.
    if (overview && withOverview != now.withOverview.end()) {
        build = [make = withOverview->second, data = *overview](QWidget* parent) { return make(parent, data); };
    } else if (target == StudioTarget::aiChat && now.chat) {
        build = [chat = now.chat, conversationId](QWidget* parent) { return chat(parent, conversationId); };
    } else if (const auto found = now.pages.find(target); found != now.pages.end()) {
        // A plain builder installed for aiChat is reached only while no chat builder is set.
        build = found->second;
    } else {
        build = [name = moduleName(target)](QWidget* parent) { return new FeatureUnavailablePage(name, parent); };
    }
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(from, std::move(build), routeName(target));
    co_await std::move(shown);
}

void resetForTests() {
    installed() = Installed{};
}

}  // namespace ai_studio_pages
