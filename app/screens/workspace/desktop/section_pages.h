// Where later features install the real page of a workspace section. Until one is installed, the
// section shows an honest page: "<section name> is not available in this version yet".
//
// Call from app/main (buildRoot), once, before the workspace opens:
//   section_pages::setBuilder(ProviderSectionId::deals,
//                             [](QWidget* parent) { return new DealsPage(parent); });
//   section_pages::setFullscreenBuilder(ProviderSectionId::zeltoMaps, …);   // optional variant
//   section_pages::setGuideLauncher([](QWidget* context, const QString& guideKey) { … });
//
// The builder makes the section's root page with `parent` as its parent. The shell places it inside
// the section's own navigator (AppNavigator::of(page) pushes detail pages inside the pane), under a
// WorkspaceModuleBoundary for the section's module-control key and a DesktopNavigationGuard (a
// builder that throws shows "This page could not open"). A page may:
//   - read its pane's width with media_size::of(this) (kivo/pages/media_size.h), never the window's;
//   - implement SectionActivity (kivo/pages/section_activity.h) to pause timers and polls while its
//     section is kept alive but hidden;
//   - register its header actions with ProviderDesktopUtilityRegistration (utility_registration.h);
//   - leave out its back button: page_navigation::hidesBackButton(this) is true on a section root.
#pragma once

#include "screens/workspace/desktop/section_catalogue.h"

#include <QString>

#include <functional>

class QWidget;

namespace section_pages {

using Builder = std::function<QWidget*(QWidget* parent)>;

// An empty builder removes the installed one (the honest page comes back).
void setBuilder(ProviderSectionId section, Builder builder);
// The full-screen variant; without one the full-screen route shows the section's own page.
void setFullscreenBuilder(ProviderSectionId section, Builder builder);
[[nodiscard]] bool hasBuilder(ProviderSectionId section);

// The section's page: the installed builder's, or the honest page naming `title`.
[[nodiscard]] QWidget* build(ProviderSectionId section, const QString& title, QWidget* parent);
[[nodiscard]] QWidget* buildFullscreen(ProviderSectionId section, const QString& title, QWidget* parent);

// The built-in guides (the AI Studio's "Help"); without a launcher a toast says the guide is not
// available in this version yet.
using GuideLauncher = std::function<void(QWidget* context, const QString& guideKey)>;
void setGuideLauncher(GuideLauncher launcher);
void showGuide(QWidget* context, const QString& guideKey);

}  // namespace section_pages
