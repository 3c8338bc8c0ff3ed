// The deals list, notifications and profile tests' fixture: a signed-in session against the loopback
// back end, with generated deal cases and notifications it serves page by page.
#pragma once

#include "utils/toast_rules.h"

#include "networks/account_test_support.h"
#include "networks/network_task_driver.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "networks/rest_apis_lookups.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/json_read.h"

#include <QApplication>
#include <QTest>

#include <boost/json.hpp>

#include <atomic>
#include <map>
#include <mutex>

namespace deals_tests {

using namespace std::chrono_literals;

inline constexpr char kEmployee[] =
    R"({"id":41,"status":1,"api_token":"tok-41","first_name":"Omar","last_name":"K","email":"omar@zelto.test",)"
    R"("user_type":"handyman","team_role":"member","team_permissions":{"finance":false},"provider_id":7})";

// A deal case as the back end sends it.
inline boost::json::object dealCase(std::int64_t id, std::string_view kind, std::string_view status) {
    boost::json::object deal{{"id", id},
                             {"service_name", "Tower " + std::to_string(id)},
                             {"status", status},
                             {"deal_kind", kind},
                             {"total_amount", 1000 + id},
                             {"type", "fixed"},
                             {"date", "2025-03-01 10:00:00"},
                             {"provider_name", "Layla Haddad"}};
    return deal;
}

// The status of deal case `index` (0-based) of the generated list: every stage of both flows in turn.
inline std::pair<std::string, std::string> stageOf(int index) {
    static const char* offPlan[] = {"offplan_pending_reservation", "offplan_pending_downpayment_upload",
                                    "offplan_pending_spa_upload", "offplan_closed"};
    static const char* secondary[] = {"secondary_contract_a", "secondary_contract_b", "secondary_contract_f",
                                      "secondary_trustee_appointment"};
    if (index % 3 == 2) {
        return {"secondary", secondary[(index / 3) % 4]};
    }
    return {"off_plan", offPlan[index % 4]};
}

class ProfileAreaFixture : public account_tests::AccountFixture {
protected:
    // Each test starts and ends without the last answers an earlier session kept (deal cases,
    // notifications and the rest that the sign-out empties), as a first sign-in does.
    ProfileAreaFixture() {
        rest_apis::clearSessionCaches();
        store().setLoading(false);
        // The pages' toasts show as the application toast (the newest one readable at once).
        toasts::center().setToastContext(qApp);
    }
    ~ProfileAreaFixture() override {
        // Widgets and their detached requests go before the back end.
        QTest::qWait(30);
        rest_apis::clearSessionCaches();
    }

    // "booking-list" answers `total` generated deal cases by "page" and "per_page"; page N waits
    // `delays[N]` first.
    void serveDeals(int total) {
        backend.on("GET", QStringLiteral("/api/booking-list"), [this, total](const RecordedRequest& request) {
            const int page = std::max(1, request.queryItem(u"page").toInt());
            const int perPage = std::max(1, request.queryItem(u"per_page").toInt());
            boost::json::array rows;
            for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) {
                const auto [kind, status] = stageOf(i);
                rows.push_back(dealCase(5001 + i, kind, status));
            }
            ScriptedResponse answer = ScriptedResponse::jsonValue(200, boost::json::object{{"data", rows}});
            std::lock_guard lock(m_mutex);
            if (auto found = m_delays.find(page); found != m_delays.end()) {
                answer.delay = found->second;
            }
            return answer;
        });
    }
    void delayPage(int page, std::chrono::milliseconds delay) {
        std::lock_guard lock(m_mutex);
        m_delays[page] = delay;
    }
    void clearDelays() {
        std::lock_guard lock(m_mutex);
        m_delays.clear();
    }
    [[nodiscard]] QList<RecordedRequest> dealRequests() const { return backend.requestsTo("GET", u"/api/booking-list"); }

    static bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        return network_tests::pumpUntil(done, limit);
    }

    std::shared_ptr<store_test::RecordingServices>& recorder() { return services; }

private:
    std::mutex m_mutex;
    std::map<int, std::chrono::milliseconds> m_delays;
};

}  // namespace deals_tests
