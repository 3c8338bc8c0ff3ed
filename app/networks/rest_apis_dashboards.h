// The three home dashboards: the agent's, the agency's as an employee sees it in employee mode, and the
// employee's own; each keeps its last answer and the revenue chart for the home pages' first frame,
// mirrors a few values into the session and the preferences, and starts a configuration sync.
#pragma once

#include "locale/main.h"
#include "models/dashboard/dashboard_response.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace rest_apis {

inline constexpr char kDashboardCommissionKey[] = "DASHBOARD_COMMISSION";
inline constexpr char kEmailVerifiedKey[] = "IS_EMAIL_VERIFIED";

// GET "provider-dashboard". A failure clears the busy flag and changes nothing else.
[[nodiscard]] QCoro::Task<DashboardResponse> providerDashboard(bool forceSyncAppConfigurations = false);
// GET "employee-dashboard": as above, plus the team role (when a non-empty text came) and permissions.
[[nodiscard]] QCoro::Task<DashboardResponse> employeeDashboard(bool forceSyncAppConfigurations = false);
// GET "handyman-dashboard". A failure changes nothing (the busy flag is the caller's).
[[nodiscard]] QCoro::Task<HandymanDashBoardResponse> handymanDashboard(
    bool forceSyncAppConfigurations = false);

// The last agent / employee-mode answer, and the last employee answer; none at start and after sign-out.
[[nodiscard]] const std::optional<DashboardResponse>& cachedProviderDashboardResponse();
[[nodiscard]] const std::optional<HandymanDashBoardResponse>& cachedHandymanDashboardResponse();
// The revenue chart of the last dashboard answer of any kind is main::chartData(); empty after sign-out.

}  // namespace rest_apis
