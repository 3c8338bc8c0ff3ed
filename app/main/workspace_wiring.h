// Where the workspace's features meet: the routes of the workspace, the pages of its sections and the
// openers one feature offers another. Called once when the root is built.
#pragma once

namespace workspace_wiring {

void install();

}  // namespace workspace_wiring
