// The social-publishing family of the main API ("yevo/…"). Today only the overview the AI Studio reads;
// the social studio adds its calls here.
#pragma once

#include "models/social/yevo_overview.h"

#include <QCoro/QCoroTask>

namespace rest_apis {

// GET "yevo/overview" through the shared request function. The answer must be an object and its
// "data" an object (an empty one when missing), else it fails with json_read::JsonReadError; network
// failures come as ZeltoNetworkException.
[[nodiscard]] QCoro::Task<YevoOverviewData> yevoOverview();

}  // namespace rest_apis
