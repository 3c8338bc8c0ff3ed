// The stores' neighbours in the running application: the deal wizard's time-slot load asks the back end
// for the signed-in account's weekly slots, and a failed load ends with no slots and the busy flag off.
#include "main/app_store_services.h"
#include "networks/account_test_support.h"
#include "store/time_slot_store.h"

using namespace account_tests;

namespace {

class AppStoreServicesTest : public AccountFixture {
protected:
    AppStoreServicesTest() {
        // Installed before the time-slot store is first used: it keeps the services it was built with.
        main::setServices(std::make_shared<AppStoreServices>());
    }
};

}  // namespace

TEST_F(AppStoreServicesTest, TheTimeSlotLoadAsksTheBackEndForTheAccountsSlots) {
    signIn();
    struct Case {
        const char* answer;
        bool available;
    };
    const std::vector<Case> cases = {
        {R"([{"day":"mon","slot":[]},{"day":"tue","slot":["09:00"]}])", true},
        {R"([{"day":"mon","slot":[]},{"day":"tue"}])", false},
        {"[]", false},
    };
    for (const Case& entry : cases) {
        backend.respondJson("GET", QStringLiteral("/api/get-provider-slot"), 200, entry.answer);
        const auto before = backend.requestsTo("GET", u"/api/get-provider-slot").size();
        ASSERT_TRUE(run(main::timeSlotStore().timeSlotForProvider()).ok()) << entry.answer;
        const auto requests = backend.requestsTo("GET", u"/api/get-provider-slot");
        ASSERT_EQ(requests.size(), before + 1) << entry.answer;
        EXPECT_EQ(requests.last().queryItem(u"provider_id"), QStringLiteral("7"));
        EXPECT_EQ(main::timeSlotStore().isTimeSlotAvailable(), entry.available) << entry.answer;
        EXPECT_FALSE(store().isLoading());
    }

    // A failure after slots were found: no slots, the busy flag off, and the call itself does not fail.
    backend.respondJson("GET", QStringLiteral("/api/get-provider-slot"), 200,
                        R"([{"day":"tue","slot":["09:00"]}])");
    ASSERT_TRUE(run(main::timeSlotStore().timeSlotForProvider()).ok());
    ASSERT_TRUE(main::timeSlotStore().isTimeSlotAvailable());
    backend.respondJson("GET", QStringLiteral("/api/get-provider-slot"), 500, R"({"message":"Down"})");
    ASSERT_TRUE(run(main::timeSlotStore().timeSlotForProvider()).ok());
    EXPECT_FALSE(main::timeSlotStore().isTimeSlotAvailable());
    EXPECT_FALSE(store().isLoading());
}
