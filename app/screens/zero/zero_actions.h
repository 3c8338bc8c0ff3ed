// The one way out of the opportunity feed: an opportunity's action key opens the project map, the CRM,
// the media module, the agent with the opportunity's prompt, the market brief or the intelligence
// evidence of its subject. After every wait the account, its access and the opportunity's expiry are
// checked again, so nothing opens for a user whose access changed meanwhile.
#pragma once

#include "screens/zero/zero_screen_hooks.h"

#include <optional>

namespace zero_actions {

// The team permission an action asks first ("maps", "crm", "tools"), none for the others.
[[nodiscard]] std::optional<QString> teamPermission(const QString& key);
// The project to open on the map: the subject's "project_id", else its "id" when it is a project, else
// empty; a number as its decimal text.
[[nodiscard]] QString projectId(const ZeroOpportunity& opportunity);

// The workspace's gate (`_action`): ZeroActions::open only while the hooks' controller is authorized
// and not stale and the opportunity has not expired.
QCoro::Task<void> gate(QPointer<QWidget> context, QString key, ZeroOpportunity opportunity, ZeroScreenHooks hooks);

}  // namespace zero_actions

namespace ZeroActions {

// Runs the action `key` for `opportunity` from `context`; completes when the page it opened has closed,
// the agent's dialog has closed, or at once when it does nothing.
QCoro::Task<void> open(QPointer<QWidget> context, QString key, ZeroOpportunity opportunity, ZeroScreenHooks hooks);

}  // namespace ZeroActions
