// The website builder's family of the main API ("zelto-sites/…"). Today only the dashboard the AI
// Studio reads; the website builder adds its operations here.
#pragma once

#include "models/sites/zelto_sites_dashboard.h"

#include <QCoro/QCoroTask>

namespace ZeltoSitesApi {

// GET "zelto-sites/dashboard": the record read from the answer's "data" (any other value reads as
// defaults). A status outside 2xx or a false "status" fails with ZeltoNetworkException.
[[nodiscard]] QCoro::Task<ZeltoSitesDashboard> dashboard();

}  // namespace ZeltoSitesApi
