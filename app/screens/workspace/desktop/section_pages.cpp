// The installed section pages and the honest page for the rest.
#include "screens/workspace/desktop/section_pages.h"

#include "screens/workspace/feature_unavailable_page.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QHash>

namespace section_pages {
namespace {

// Keeps the page builders of the sections in two process-wide tables, one for normal and one for
// full-screen pages, beside a single guide launcher. The setters fill them, and build(),
// buildFullscreen() and showGuide() look them up at each call, so a later installation affects
// pages built after it, not those already open.
QHash<int, Builder>& builders() {
    static QHash<int, Builder> all;
    return all;
}

QHash<int, Builder>& fullscreenBuilders() {
    static QHash<int, Builder> all;
    return all;
}

GuideLauncher& guideLauncher() {
    static GuideLauncher launcher;
    return launcher;
}

// An empty function is never stored, so a key found in a table can be called without another
// check.
void store(QHash<int, Builder>& table, ProviderSectionId section, Builder builder) {
    if (builder) {
        table.insert(static_cast<int>(section), std::move(builder));
    } else {
        table.remove(static_cast<int>(section));
    }
}

}  // namespace

void setBuilder(ProviderSectionId section, Builder builder) { store(builders(), section, std::move(builder)); }

void setFullscreenBuilder(ProviderSectionId section, Builder builder) {
    store(fullscreenBuilders(), section, std::move(builder));
}

bool hasBuilder(ProviderSectionId section) { return builders().contains(static_cast<int>(section)); }

QWidget* build(ProviderSectionId section, const QString& title, QWidget* parent) {
    const auto found = builders().constFind(static_cast<int>(section));
    if (found != builders().constEnd()) {
        return (*found)(parent);
    }
    return new FeatureUnavailablePage(title, parent);
}

QWidget* buildFullscreen(ProviderSectionId section, const QString& title, QWidget* parent) {
    const auto found = fullscreenBuilders().constFind(static_cast<int>(section));
    if (found != fullscreenBuilders().constEnd()) {
        return (*found)(parent);
    }
    // Falls back in two steps: the section's normal builder, then the unavailable page if that is
    // missing too.
    return build(section, title, parent);
}

void setGuideLauncher(GuideLauncher launcher) { guideLauncher() = std::move(launcher); }

void showGuide(QWidget* context, const QString& guideKey) {
    if (guideLauncher()) {
        guideLauncher()(context, guideKey);
        return;
    }
    common::showAppToast(FeatureUnavailablePage::messageFor(design::context().copy(QStringLiteral("Help"))));
}

}  // namespace section_pages
