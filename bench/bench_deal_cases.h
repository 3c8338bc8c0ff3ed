// The deal cases the deals list benchmarks show: every stage of both flows in turn, as the back end
// sends them.
#pragma once

#include <boost/json.hpp>

#include <cstdint>
#include <string>

namespace bench_deals {

// Deal case `index` (0-based).
inline boost::json::object dealCase(int index) {
    static const char* offPlan[] = {"offplan_pending_reservation", "offplan_pending_downpayment_upload",
                                    "offplan_pending_spa_upload", "offplan_closed"};
    static const char* secondary[] = {"secondary_contract_a", "secondary_contract_b", "secondary_contract_f",
                                      "secondary_trustee_appointment"};
    const bool second = index % 3 == 2;
    const std::int64_t id = 5001 + index;
    return {{"id", id},
            {"service_name", "Marina Heights Tower " + std::to_string(id)},
            {"status", second ? secondary[(index / 3) % 4] : offPlan[index % 4]},
            {"deal_kind", second ? "secondary" : "off_plan"},
            {"total_amount", 1'250'000 + id},
            {"type", "fixed"},
            {"date", "2025-03-01 10:00:00"},
            {"provider_name", "Layla Haddad"}};
}

}  // namespace bench_deals
