// The screens a start or a recovery can open, by route, with the builders later screens install.
#pragma once

#include <QString>

#include <functional>

class QWidget;
enum class FirstScreen;

// workspaceEmployee: the employee workspace a sign-in opens; workspaceEmployeeMode: the agent's workspace
// limited by the employee's team permissions, where start-up takes a signed-in employee.
enum class AppRoute { splash, maintenance, workspace, workspaceEmployee, signIn, access, workspaceEmployeeMode };

namespace app_routes {

using Builder = std::function<QWidget*(QWidget* parent)>;

// "Splash", "Maintenance", "Provider dashboard", "Provider dashboard (employee)", "Sign in", "Access",
// "Provider dashboard (employee mode)".
[[nodiscard]] QString name(AppRoute route);
[[nodiscard]] AppRoute forFirstScreen(FirstScreen screen);

// Builds the route's page: the installed builder, else the built-in screen (splash, maintenance)
// or a placeholder page for screens that are not part of this build yet.
[[nodiscard]] QWidget* build(AppRoute route, QWidget* parent = nullptr);
// Installs the real screen of a route (the sign-in, access and workspace features do); an empty
// builder restores the default.
void setBuilder(AppRoute route, Builder builder);

// Replaces the root navigator's whole stack with the route's page (guarded), as the only page.
void openAsOnlyPage(AppRoute route);

}  // namespace app_routes
