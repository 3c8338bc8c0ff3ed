// The CRM's nine pages by index (0 dashboard, 1 leads, 2 deals, 3 projects, 4 developers, 5 clients,
// 6 tasks, 7 activity, 8 Google Sheets) and where each feature installs its page.
//
// Install once before the CRM opens (app/main/workspace_wiring.cpp):
//   crm_pages::setBuilder(0, [](AppState& state, QWidget* parent) { return new DashboardPage(state, parent);
//   });
// The builder is called afresh whenever the page is chosen and whenever the store notifies; it may read
// CrmResponsive::isMobile(parent) to pick a mobile form. An index without a builder shows the honest
// "<title> is not available in this version yet" page.
#pragma once

#include <QString>

#include <functional>

class AppState;
class QWidget;

namespace crm_pages {

inline constexpr int kCount = 9;
enum Index : int {
    dashboard = 0,
    leads = 1,
    deals = 2,
    projects = 3,
    developers = 4,
    clients = 5,
    tasks = 6,
    activity = 7,
    googleSheets = 8,
};

using Builder = std::function<QWidget*(AppState& state, QWidget* parent)>;

// An empty builder removes the installed one. Out-of-range indexes are ignored.
void setBuilder(int index, Builder builder);
[[nodiscard]] bool hasBuilder(int index);

// The page's English title ("Zelto CRM", "Leads", … "Google Sheets") and its icon name.
[[nodiscard]] QString title(int index);
[[nodiscard]] QString icon(int index);

// The installed page, or the honest notice naming the page's title in the current language.
[[nodiscard]] QWidget* build(int index, AppState& state, QWidget* parent);

}  // namespace crm_pages
