// The exact reading of the lead-delivery alerts answer, for the home pages' feed (home_feeds keeps the
// record and the requests): which items an answer holds, and each alert's fields with their fallbacks.
#pragma once

#include "screens/home/desktop/home_feeds.h"

#include <boost/json/fwd.hpp>

#include <vector>

namespace lead_home_alerts {

// Has at least one of "crm_url", "crm_link", "lead_count", "delivered_count", "delivered_leads" (any value).
[[nodiscard]] bool looksLikeAlert(const boost::json::object& json);
// The first rule that applies: the answer as a list; "data" as a list; "data"."alerts" as a list; "data"
// when it looks like an alert; the answer's own "alerts" list; the answer when it looks like an alert;
// else nothing. An item that is not an object fails the whole answer (json_read::JsonReadError).
[[nodiscard]] std::vector<boost::json::object> extractItems(const boost::json::value& answer);
// An integer as it is; anything else by its text as a whole signed decimal; else 0.
[[nodiscard]] std::int64_t integerRule(const boost::json::value* value);
// One alert: the keys in order of preference, each next key read only when the previous is absent or
// null (an empty text is a value); delivered falls back to the lead count, the title to "Leads received".
[[nodiscard]] LeadHomeAlert readAlert(const boost::json::object& json);
// Every item of the answer, in its order; logs the number read (never the body).
[[nodiscard]] std::vector<LeadHomeAlert> readAlerts(const boost::json::value& answer);

}  // namespace lead_home_alerts
