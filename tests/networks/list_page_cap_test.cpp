// Pages of a list (notifications, deals, the lead store's packages) take at most a megabyte: a page
// with a text of several megabytes fails as "response_too_large" before it is read, while an ordinary
// page arrives.
#include "account_test_support.h"

#include "networks/rest_api_requests.h"
#include "networks/rest_apis_deals.h"
#include "networks/rest_apis_lead_store.h"
#include "networks/rest_apis_lookups.h"

#include <boost/json.hpp>

using namespace account_tests;

namespace {

// Asks three list endpoints for a page holding one item whose text has a chosen length, and checks
// that the size alone decides the result. The helper functions build each answer, the loopback
// back end serves it, and the client functions fetch it. The oversized pass must end in an error
// code, the ordinary one in a single parsed item.
class ListPageCap : public AccountFixture {
protected:
    ListPageCap() { signIn(); }
};

// One list item whose text is `bytes` long, in the answer shape of each list.
std::string notificationsWith(qsizetype bytes) {
    // The filler is plain ASCII, so `bytes` letters add exactly `bytes` bytes; the JSON around
    // them comes on top.
    return R"({"status":true,"all_unread_count":1,"notification_data":[{"id":"1","read_at":null,"created_at":"c","data":{"type":"a","subject":")" +
           std::string(static_cast<std::size_t>(bytes), 'n') + R"("}}]})";
}
std::string dealsWith(qsizetype bytes) {
    return R"({"data":[{"id":1,"project_name":")" + std::string(static_cast<std::size_t>(bytes), 'd') + R"("}]})";
}
std::string packagesWith(qsizetype bytes) {
    return R"({"data":[{"id":1,"title":")" + std::string(static_cast<std::size_t>(bytes), 'p') + R"(","lead_count":10}]})";
}

}  // namespace

TEST_F(ListPageCap, AListPageOverAMegabyteFailsAndAnOrdinaryOneArrives) {
    const qsizetype huge = 7'900'000;
    const qsizetype ordinary = 200'000;
    // If the transport's own limit were the lower one, it could refuse the page and the test would
    // say nothing about the list's limit.
    ASSERT_LT(huge, kDefaultMaxResponseBytes) << "under the transport's own cap: only the list's cap stops it";
    ASSERT_LT(ordinary * 2, rest_requests::kListPageMaxBytes);
    // The same three routes are scripted again on the second pass, with the smaller page.
    for (const qsizetype size : {huge, ordinary}) {
        SCOPED_TRACE(size);
        const bool fits = size == ordinary;
        backend.respondJson("POST", QStringLiteral("/api/notification-list"), 200, notificationsWith(size));
        backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, dealsWith(size));
        backend.respondJson("GET", QStringLiteral("/api/lead-store/packages"), 200, packagesWith(size));

        const auto notifications = run(rest_apis::getNotification(boost::json::object{{"type", ""}}, {}, nullptr));
        const auto deals = run(rest_apis::getBookingList({}, nullptr));
        const auto packages = run(rest_apis::getLeadStorePackages());
        EXPECT_EQ(notifications.ok(), fits);
        EXPECT_EQ(deals.ok(), fits);
        EXPECT_EQ(packages.ok(), fits);
        // A failed outcome has an error to read and a good one has a value, so each is touched
        // only in its own branch.
        if (!fits) {
            EXPECT_EQ(notifications.networkError().code(), QStringLiteral("response_too_large"));
            EXPECT_EQ(deals.networkError().code(), QStringLiteral("response_too_large"));
            EXPECT_EQ(packages.networkError().code(), QStringLiteral("response_too_large"));
        } else {
            ASSERT_EQ((*notifications.value)->size(), 1u);
            ASSERT_EQ((*deals.value)->rows().size(), 1u);
            ASSERT_EQ(packages.value->size(), 1u);
            // One ASCII letter is one QString unit, so 200,000 bytes sent must read back as a size
            // of 200,000: nothing was cut off.
            EXPECT_EQ(packages.value->front().title.size(), ordinary);
        }
    }
}
