// Where the media hub's actions lead: the brand studio here, the installed pages, or the honest page.
#include "screens/zelto_media/zelto_media_pages.h"

#include "screens/navigation/pushed_pages.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "screens/zelto_media/brand_studio_page.h"

namespace zelto_media_pages {

namespace {

// One slot for each page that is supplied from outside. An empty slot means "not installed" and is
// what open() tests for. The brand studio has no slot because open() builds it directly.
struct Installed {
    PageBuilder services;
    PageBuilder yevoDashboard;
    std::function<QWidget*(QWidget*, YevoOverviewData)> aiStudio;
    std::function<QWidget*(QWidget*, YevoBrandProfile)> brief;
};

// A static inside a function is created at the first call, so a setter works even when it runs
// early in the program's start. The setters, open() and the reset share this one set.
Installed& installed() {
    static Installed pages;
    return pages;
}

// Names the route under which open() pushes a page. The switch has no default, which lets the
// compiler warn when a new destination isn't handled; the last return covers values outside the
// enum.
QString routeOf(media_hub::Destination destination) {
    switch (destination) {
        case media_hub::Destination::yevoDashboard:
            return QStringLiteral("/yevo-dashboard");
        case media_hub::Destination::aiStudio:
            return QStringLiteral("/yevo-ai-studio");
        case media_hub::Destination::brief:
            return QStringLiteral("/yevo-brief");
        case media_hub::Destination::brandStudio:
            return QStringLiteral("/brand-studio");
        case media_hub::Destination::services:
            return QStringLiteral("/zelto-media-services");
    }
    return QStringLiteral("/zelto-media");
}

}  // namespace

// Like the other setters, replaces the builder installed before. An empty function uninstalls the
// page again.
void setServicesBuilder(PageBuilder builder) {
    installed().services = std::move(builder);
}

void setYevoDashboardBuilder(PageBuilder builder) {
    installed().yevoDashboard = std::move(builder);
}

void setAiStudioBuilder(std::function<QWidget*(QWidget*, YevoOverviewData)> builder) {
    installed().aiStudio = std::move(builder);
}

void setBriefBuilder(std::function<QWidget*(QWidget*, YevoBrandProfile)> builder) {
    installed().brief = std::move(builder);
}

QString unavailableName(media_hub::Destination destination) {
    switch (destination) {
        case media_hub::Destination::yevoDashboard:
            return QStringLiteral("YEVO");
        case media_hub::Destination::aiStudio:
            return QStringLiteral("AI Content Studio");
        case media_hub::Destination::brief:
            return QStringLiteral("Brand Brief");
        case media_hub::Destination::brandStudio:
            return QStringLiteral("Brand Studio");
        case media_hub::Destination::services:
            return QStringLiteral("ZELTO Media by Tamso");
    }
    return QStringLiteral("ZELTO Media");
}

// Chooses a builder, then pushes its page and waits. A destination whose builder or needed
// overview is absent falls through to the last branch: aiStudio with a builder but no overview
// shows the unavailable page named "AI Content Studio".
QCoro::Task<void> open(QWidget* from, media_hub::Destination destination, std::optional<YevoOverviewData> overview) {
    const Installed& now = installed();
    std::function<QWidget*(QWidget*)> build;
    using D = media_hub::Destination;
    if (destination == D::brandStudio) {
        std::optional<YevoBrandProfile> profile;
        // The studio opens without an overview too; it then gets an empty profile instead of being
        // refused.
        if (overview) {
            profile = overview->profile;
        }
        build = [profile](QWidget* parent) { return BrandStudioPage::gated(profile, std::nullopt, parent); };
    } else if (destination == D::services && now.services) {
        build = now.services;
    } else if (destination == D::yevoDashboard && now.yevoDashboard) {
        build = now.yevoDashboard;
    } else if (destination == D::aiStudio && now.aiStudio && overview) {
        // The builder and its data are copied into the closure, so a later setter call can't
        // change a page already on its way. The data has to be unwrapped here, under the overview
        // test of this branch.
        build = [make = now.aiStudio, data = *overview](QWidget* parent) { return make(parent, data); };
    } else if (destination == D::brief && now.brief && overview) {
        build = [make = now.brief, profile = overview->profile](QWidget* parent) { return make(parent, profile); };
    } else {
        build = [name = unavailableName(destination)](QWidget* parent) { return new FeatureUnavailablePage(name, parent); };
    }
    // The waiting is what callers rely on: the hub reloads its brand once this task has finished.
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(from, std::move(build), routeOf(destination));
    co_await std::move(shown);
}

void resetForTests() {
    installed() = Installed{};
}

}  // namespace zelto_media_pages
