// Tests for the dashboards, wallet, earnings, bank accounts, notifications, lookups, payment gateways
// and employee actions against the loopback back end, and the caches the sign-out empties.
#include "account_test_support.h"

#include "networks/rest_apis_dashboards.h"
#include "networks/rest_apis_lookups.h"
#include "networks/rest_apis_wallet.h"
#include "store/app_configuration_store.h"
#include "store/store_support.h"

using namespace account_tests;

namespace {

// Fixture for the back end calls that touch money. Tests script an answer on the loopback back
// end, run one call to its end, then look at four places: the returned outcome, the request that
// was recorded, the session store and the preferences. The helpers read a preference by its key
// constant and sign in as another type of user.
class MoneyApiTest : public AccountFixture {
protected:
    // Reads the preference straight from the platform's store, so a test sees what a call wrote
    // there and not what the session store holds in memory.
    [[nodiscard]] bool pref(const char* key) {
        return store_persistence::readBool(platform.preferences(), QString::fromLatin1(key));
    }
    [[nodiscard]] QString prefText(const char* key) {
        return store_persistence::readText(platform.preferences(), QString::fromLatin1(key));
    }
    // Signs in with the shared account text after swapping its user type. The 22 is the length of
    // "user_type":"provider" with its quotes and colon (11 + 1 + 10), so it must change together
    // with the searched text. If the account text no longer held that pair, find() would return
    // npos and replace() would throw std::out_of_range.
    void signInAs(const char* userType) {
        std::string account = kAccount;
        account.replace(account.find(R"("user_type":"provider")"), 22,
                        std::string(R"("user_type":")") + userType + "\"");
        signIn(account);
    }
};

// A fragment without outer braces, appended as the last member of a dashboard answer. The second
// amount is text on purpose: the chart has to read "250.5" as the number 250.5.
constexpr char kRevenue[] = R"("monthly_revenue":{"revenueData":[{"1":100},{"2":"250.5"}]})";

// Builds a list answer whose rows hold nothing but ids from 1 to count. The extra text goes after
// the closing bracket of the list, so it must bring its own leading comma. rows(2) gives
// {"data":[{"id":1},{"id":2}]}, and rows(0) gives an empty list, which the wallet test uses as the
// page after the last.
std::string rows(int count, std::string_view extra = {}) {
    std::string json = R"({"data":[)";
    for (int index = 0; index < count; ++index) {
        json += (index > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(index + 1) + "}";
    }
    return json + "]" + std::string(extra) + "}";
}

}  // namespace

// ---- Dashboards ----------------------------------------------------------------------------------

TEST_F(MoneyApiTest, AgentDashboardIsCachedAndMirroredIntoTheSession) {
    signIn();
    backend.respondJson(
        "GET", QStringLiteral("/api/provider-dashboard"), 200,
        std::string(R"({"total_active_handyman":4,"is_email_verified":1,"notification_unread_count":6,)") +
            R"("commission":{"commission":10,"name":"Std"},)" + kRevenue + "}");
    // Raised by hand so that the check for a cleared flag at the end of this part can only pass if
    // the call lowered it.
    store().setLoading(true);
    const auto first = run(rest_apis::providerDashboard(true));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(rest_apis::cachedProviderDashboardResponse()->totalActiveHandyman, 4);
    EXPECT_EQ(store().totalHandyman(), 4);
    EXPECT_EQ(store().notificationCount(), json_read::JsonNumber(std::int64_t{6}));
    EXPECT_TRUE(pref(rest_apis::kEmailVerifiedKey));
    // The commission is stored as JSON text with a fixed set of keys in a fixed order. The answer
    // sent just commission and name, so the other six keys appear as null. The comparison is on
    // the exact text, so a reordered or dropped key fails here.
    EXPECT_EQ(prefText(rest_apis::kDashboardCommissionKey),
              QStringLiteral(
                  R"({"commission":10,"created_at":null,"id":null,"name":"Std","status":null,"type":null,)"
                  R"("updated_at":null,"deleted_at":null})"));
    // The size is asserted before the index below is used, because a shorter chart would make that
    // access undefined.
    ASSERT_EQ(main::chartData().size(), 2u);
    EXPECT_DOUBLE_EQ(main::chartData()[1].revenue, 250.5);
    EXPECT_FALSE(store().isLoading());

    // A later answer without the commission or the flags: the commission text stays, the rest resets.
    backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 200,
                        std::string(R"({"is_email_verified":0,)") + kRevenue + "}");
    // This answer names neither the employee total nor the unread count, and both fall back to 0
    // instead of keeping 4 and 6. The commission is the exception: without a new one, the stored
    // text survives.
    ASSERT_TRUE(run(rest_apis::providerDashboard()).ok());
    EXPECT_FALSE(pref(rest_apis::kEmailVerifiedKey));
    EXPECT_EQ(store().notificationCount(), json_read::JsonNumber(std::int64_t{0}));
    EXPECT_EQ(store().totalHandyman(), 0);
    EXPECT_TRUE(prefText(rest_apis::kDashboardCommissionKey).contains(QStringLiteral("Std")));

    // A failure clears the busy flag and changes nothing.
    backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 200,
                        std::string(R"({"total_booking":"5","total_active_handyman":9,)") + kRevenue + "}");
    store().setLoading(true);
    // The status is 200, so the failure comes from the body, where total_booking arrives as text.
    // The employee total of 9 in the same answer must not leak out, since a failed answer is
    // dropped as a whole.
    EXPECT_FALSE(run(rest_apis::providerDashboard()).ok());
    EXPECT_FALSE(store().isLoading());
    // The cache still holds the second answer, which had no employee total, so the optional is
    // empty. Neither the 9 of the failed answer nor the 4 of the first one may show up here.
    EXPECT_FALSE(rest_apis::cachedProviderDashboardResponse()->totalActiveHandyman);
    EXPECT_EQ(store().totalHandyman(), 0);
}

TEST_F(MoneyApiTest, EmployeeModeStoresTheTeamRoleOnlyWhenOneCame) {
    signIn();
    // A precondition: the signed-in account already has a role. Without it, the check that the
    // role is kept could not tell keeping from never having one.
    ASSERT_EQ(store().teamRole(), QStringLiteral("manager"));
    backend.respondJson(
        "GET", QStringLiteral("/api/employee-dashboard"), 200,
        std::string(R"({"team_permissions":{"finance":true},"total_active_handyman":3,)") + kRevenue + "}");
    ASSERT_TRUE(run(rest_apis::employeeDashboard(false)).ok());
    EXPECT_EQ(store().teamRole(), QStringLiteral("manager")) << "no role in the answer keeps the stored one";
    // The lookup yields an optional, so the expected value is a present true. An absent key would
    // give an empty optional and fail, as would a stored false.
    EXPECT_EQ(store().teamPermissions().value(u"finance"), std::optional<bool>(true));
    EXPECT_EQ(store().totalHandyman(), 0) << "employee mode leaves the employee count alone";

    backend.respondJson("GET", QStringLiteral("/api/employee-dashboard"), 200,
                        std::string(R"({"team_role":"member",)") + kRevenue + "}");
    ASSERT_TRUE(run(rest_apis::employeeDashboard(false)).ok());
    EXPECT_EQ(store().teamRole(), QStringLiteral("member"));
    // Neither answer named team_management, yet it must read as a present false and not as an
    // empty optional. A permission that the back end leaves out counts as denied.
    EXPECT_EQ(store().teamPermissions().value(u"team_management"), std::optional<bool>(false));
}

TEST_F(MoneyApiTest, EmployeeDashboardWritesItsCounters) {
    signInAs("handyman");
    // The availability comes as the number 1 and the unread count as 2.0. The count is expected as
    // a number built from a double, unlike the whole 6 in the agent's test, so both forms have to
    // get through to the session.
    backend.respondJson(
        "GET", QStringLiteral("/api/handyman-dashboard"), 200,
        std::string(R"({"completed_booking":11,"isHandymanAvailable":1,"notification_unread_count":2.0,)") +
            R"("employee_split_percent":40,"split_status":"pending",)" + kRevenue + "}");
    const auto dashboard = run(rest_apis::handymanDashboard(false));
    ASSERT_TRUE(dashboard.ok());
    EXPECT_EQ(store().completedBooking(), 11);
    EXPECT_EQ(store().handymanAvailability(), 1);
    EXPECT_EQ(store().notificationCount(), json_read::JsonNumber(2.0));
    EXPECT_EQ(rest_apis::cachedHandymanDashboardResponse()->splitStatus, QStringLiteral("pending"));
}

// ---- Wallet --------------------------------------------------------------------------------------

TEST_F(MoneyApiTest, WalletHistoryReportsBalancesAndPages) {
    signIn();
    // The list is shared with the call, which adds to it page by page. The same object goes into
    // all three requests below, so its size shows what each answer did to it.
    auto list = std::make_shared<rest_apis::WalletHistoryList>();
    std::vector<double> balances;
    std::vector<bool> lastPages;
    rest_apis::WalletBalanceCallbacks callbacks;
    // The three balance callbacks push into one vector on purpose: the comparison below then
    // checks their order as well as their amounts. They capture locals by reference, which holds
    // because run() finishes each call before the test goes on.
    callbacks.availableBalance = [&](json_read::JsonNumber n) { balances.push_back(n.toDouble()); };
    callbacks.nonWithdrawableAmount = [&](json_read::JsonNumber n) { balances.push_back(n.toDouble()); };
    callbacks.totalBalance = [&](json_read::JsonNumber n) { balances.push_back(n.toDouble()); };
    callbacks.lastPage = [&](bool last) { lastPages.push_back(last); };

    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200,
                        rows(25, R"(,"available_balance":100,"non_withdrawable_amount":20.5)"));
    ASSERT_TRUE(run(rest_apis::getWalletHistory(1, list, callbacks)).ok());
    EXPECT_EQ(backend.lastRequest().queryItem(u"orderby"), QStringLiteral("desc"));
    // The answer carries no total. The third figure is the sum of the other two: 100 + 20.5 =
    // 120.5.
    EXPECT_EQ(balances, (std::vector<double>{100, 20.5, 120.5}));
    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 200, rows(0));
    // An empty second page adds nothing to the 25 rows and reports itself as the last one, while
    // the 25 rows of page 1 had reported false.
    ASSERT_TRUE(run(rest_apis::getWalletHistory(2, list, callbacks)).ok());
    EXPECT_EQ(list->rows().size(), 25u);
    EXPECT_EQ(lastPages, (std::vector<bool>{false, true}));
    // The second answer had no amounts, so the callbacks still fire and report 0 for each of the
    // three. The vector holds six entries by now, and the last three belong to this call.
    EXPECT_EQ(std::vector<double>(balances.end() - 3, balances.end()), (std::vector<double>{0, 0, 0}));

    backend.respondJson("GET", QStringLiteral("/api/wallet-history"), 503, "{}");
    store().setLoading(true);
    // A failed request for page 1 must not empty the list first: the 25 rows already shown stay,
    // and the busy flag is lowered all the same.
    EXPECT_FALSE(run(rest_apis::getWalletHistory(1, list, callbacks)).ok());
    EXPECT_EQ(list->rows().size(), 25u);
    EXPECT_FALSE(store().isLoading());
}

TEST_F(MoneyApiTest, AFailedBalanceIsReportedNotReplacedByAStaleOne) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/user-wallet-balance"), 200, R"({"balance":250.75})");
    const auto balance = run(rest_apis::getUserWalletBalance());
    ASSERT_TRUE(balance.ok());
    EXPECT_EQ(*balance.value, json_read::JsonNumber(250.75));
    // A 200 answer without a balance. Returning the 250.75 read a moment ago would show the user
    // money that may be gone, so the call has to fail instead.
    backend.respondJson("GET", QStringLiteral("/api/user-wallet-balance"), 200, R"({"status":false})");
    store().setLoading(true);
    EXPECT_FALSE(run(rest_apis::getUserWalletBalance()).ok());
    EXPECT_FALSE(store().isLoading());
}

TEST_F(MoneyApiTest, EarningsFollowTheUserTypeAndBanksAreCached) {
    signInAs("handyman");
    // Just the employee's payout path is scripted. The call below gets no hint about the user
    // type, so finding this path shows that it took the type from the session.
    backend.respondJson("GET", QStringLiteral("/api/handyman-payout-list"), 200, rows(3));
    // Passing no list is allowed: the call then makes one of its own and returns it, and the cache
    // hands out that same result.
    const auto payouts = run(rest_apis::getTotalEarningList(1, nullptr));
    ASSERT_TRUE(payouts.ok());
    EXPECT_EQ(rest_apis::cachedPayoutList(), *payouts.value);

    backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200,
                        R"({"data":[{"id":1,"bank_name":"ENBD","is_default":1},{"id":"2"}]})");
    // The last argument is the user whose accounts are asked for. It travels as the user_id query
    // item, so 7 here must come back as the text "7" in the recorded request.
    const auto banks = run(rest_apis::getBankListDetail({}, nullptr, 1, 7));
    ASSERT_TRUE(banks.ok());
    EXPECT_EQ(backend.lastRequest().queryItem(u"user_id"), QStringLiteral("7"));
    // The second row has its id as the text "2". It is not converted: the row stays in the list
    // with -1 as its id.
    EXPECT_EQ((*banks.value)->rows().at(1).id, -1);
    EXPECT_EQ(rest_apis::cachedBankList(), *banks.value);

    // Both caches were filled above, so the two checks below show that the sign-out's clearing
    // emptied them and that one user's accounts cannot appear for the next.
    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    EXPECT_FALSE(rest_apis::cachedPayoutList());
    EXPECT_FALSE(rest_apis::cachedBankList());
}

TEST_F(MoneyApiTest, BankActionsAndWithdrawalCarryNoSessionToken) {
    signIn();
    backend.onPrefix("POST", QStringLiteral("/api/"), [](const RecordedRequest&) {
        return ScriptedResponse::json(200, R"({"status":true,"message":"Done"})");
    });
    // Deleting puts the id into the path and sends an empty JSON object as the body, whereas
    // choosing the default account below sends the id as a query item.
    ASSERT_TRUE(run(rest_apis::deleteBank(3)).ok());
    EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/api/delete-bank/3"));
    EXPECT_EQ(backend.lastRequest().jsonBody(), boost::json::value(boost::json::object{}));
    ASSERT_TRUE(run(rest_apis::chooseDefaulBank(3)).ok());
    EXPECT_EQ(backend.lastRequest().queryItem(u"id"), QStringLiteral("3"));

    // The amount is typed text and may use Arabic-Indic digits; it must reach the back end as the
    // JSON number 1250.5 and not as text.
    EXPECT_EQ(rest_apis::withdrawalBody(7, 3, QStringLiteral("١٢٥٠.٥")),
              (boost::json::object{{"user_id", 7},
                                   {"payment_method", "bank"},
                                   {"payment_gateway", "bank"},
                                   {"bank", 3},
                                   {"amount", 1250.5}}));
    // Text that is no number becomes 0.0 rather than an error, and a missing bank id does not stop
    // the body from being built.
    EXPECT_EQ(rest_apis::withdrawalBody(7, std::nullopt, QStringLiteral("abc")).at("amount"),
              boost::json::value(0.0));
    boost::json::object body = rest_apis::withdrawalBody(7, 3, QStringLiteral("10"));
    // Planted by hand: the withdrawal has to strip this key before sending, even when its caller
    // put it in.
    body["_token"] = "tok-7";
    ASSERT_TRUE(run(rest_apis::walletMoneyWithdrawal(body)).ok());
    EXPECT_FALSE(backend.lastRequest().jsonBody().as_object().contains("_token"))
        << "the bearer header suffices";

    // The answer for this exact path takes the place of the prefix answer above. Its status is
    // 200, so the failure has to be read from "status":false in the body.
    backend.respondJson("POST", QStringLiteral("/api/withdraw-money"), 200,
                        R"({"status":false,"message":"Too much"})");
    EXPECT_EQ(run(rest_apis::walletMoneyWithdrawal(body)).networkError().code(),
              QStringLiteral("operation_not_completed"));
}

// ---- Notifications, lookups, gateways, employee --------------------------------------------------

TEST_F(MoneyApiTest, NotificationsReplaceTheListAndAreCached) {
    signIn();
    // The list starts with two rows, so finding it empty afterwards shows that the old rows were
    // replaced and not added to.
    auto list = std::make_shared<rest_apis::NotificationList>(2);
    std::optional<bool> last;
    backend.respondJson("POST", QStringLiteral("/api/notification-list"), 200, R"({"all_unread_count":0})");
    ASSERT_TRUE(
        run(rest_apis::getNotification(
                boost::json::object{{"type", "markas_read"}}, [&last](bool value) { last = value; }, list))
            .ok());
    // The answer has no notification_data at all. That counts as an empty list, and so as the last
    // page, not as a failure.
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(last, true);
    EXPECT_EQ(backend.lastRequest().jsonBody(),
              boost::json::value(boost::json::object{{"type", "markas_read"}}));
    EXPECT_EQ(backend.lastRequest().queryItem(u"per_page"), QStringLiteral("25"));
    // The cache holds the very list the caller passed in, so later changes to that list are
    // visible through the cache too.
    EXPECT_EQ(rest_apis::cachedNotificationList(), list);

    backend.respondJson("POST", QStringLiteral("/api/notification-list"), 200,
                        R"({"notification_data":[{"id":1}]})");
    EXPECT_FALSE(run(rest_apis::getNotification({}, {}, list)).ok());
    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    EXPECT_FALSE(rest_apis::cachedNotificationList());
}

TEST_F(MoneyApiTest, LookupsAskTheirPathsAndLanguages) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/subcategory-list"), 200,
                        R"({"data":[{"id":1,"name":"Tower"}]})");
    const auto sub = run(rest_apis::getSubCategoryList(12, QStringLiteral("ar")));
    ASSERT_TRUE(sub.ok());
    // The raw query is compared as bytes, which fixes the order of the two items as well as their
    // values.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("category_id=12&per_page=all"));
    // The language passed to this call decides the header, so a lookup can be asked in a language
    // of its own.
    EXPECT_EQ(backend.lastRequest().header("language-code"), QByteArray("ar"));

    backend.respondJson("GET", QStringLiteral("/api/provider-zones"), 200, R"({"data":{"data":[{"id":4}]}})");
    auto zones = std::make_shared<std::vector<ZoneResponse>>();
    ASSERT_TRUE(run(rest_apis::getZoneWithPagination(7, zones)).ok());
    // The same answer is fetched twice into one list. Two rows mean the second call appended, so a
    // caller who wants a fresh list has to empty it beforehand.
    ASSERT_TRUE(run(rest_apis::getZoneWithPagination(7, zones)).ok());
    EXPECT_EQ(zones->size(), 2u) << "appends, never empties";

    // The inner list is missing. That gives an empty list and a success, unlike the country lookup
    // below, which insists on the shape of its answer.
    backend.respondJson("GET", QStringLiteral("/api/zones"), 200, R"({"data":{}})");
    store().setLoading(true);
    const auto zoneList = run(rest_apis::getZoneList(nullptr));
    ASSERT_TRUE(zoneList.ok());
    EXPECT_TRUE((*zoneList.value)->empty());
    EXPECT_FALSE(store().isLoading());

    backend.respondJson("POST", QStringLiteral("/api/country-list"), 200, R"([{"id":1,"dial_code":"971"}])");
    // This body is a list, so the failure comes from its row: one row that cannot be read fails
    // the whole lookup instead of quietly giving a shorter list.
    EXPECT_FALSE(run(rest_apis::getCountryList()).ok());
    backend.respondJson("POST", QStringLiteral("/api/country-list"), 200, R"({"data":[]})");
    EXPECT_FALSE(run(rest_apis::getCountryList()).ok()) << "a list answer must be a list";
}

TEST_F(MoneyApiTest, GatewaysFollowTheOnlinePaymentSwitch) {
    signIn();
    // The rows cover each branch of the filter. Cash and wallet are dropped in both rounds, stripe
    // depends on the switch, and a bank transfer is kept in both. The match is case-sensitive:
    // "Stripe" with a capital is not the known type, so row 5 stays even while online payment is
    // off.
    backend.respondJson("GET", QStringLiteral("/api/payment-gateways"), 200,
                        R"([{"id":1,"type":"stripe"},{"id":2,"type":"cash"},{"id":3,"type":"wallet"},)"
                        R"({"id":4,"type":"bank_transfer"},{"id":5,"type":"Stripe"}])");
    for (const auto& [online, expected] : {std::pair{false, std::vector<std::int64_t>{4, 5}},
                                           std::pair{true, std::vector<std::int64_t>{1, 4, 5}}}) {
        // The switch is run to its end before the gateways are asked for, because the filter reads
        // the stored setting.
        ASSERT_TRUE(run(main::appConfigurationStore().setOnlinePaymentStatus(online)).ok());
        const auto gateways = run(rest_apis::getPaymentGateways());
        ASSERT_TRUE(gateways.ok());
        std::vector<std::int64_t> kept;
        for (const PaymentSetting& gateway : *gateways.value) {
            // A gateway without an id would show up as -1 in the comparison instead of being
            // overlooked.
            kept.push_back(gateway.id.value_or(-1));
        }
        EXPECT_EQ(kept, expected) << online;
    }
}

TEST_F(MoneyApiTest, EmployeeActionsAndReviews) {
    signInAs("handyman");
    backend.respondJson("POST", QStringLiteral("/api/employee-split/approve"), 200,
                        R"({"message":"Approved"})");
    const auto approved = run(rest_apis::approveEmployeeSplit());
    ASSERT_TRUE(approved.ok());
    EXPECT_EQ(approved.value->message, QStringLiteral("Approved"));
    // The approval has nothing to say beyond its path, but still sends an empty JSON object and
    // not an empty body.
    EXPECT_EQ(backend.lastRequest().body, QByteArray("{}"));

    backend.respondJson("POST", QStringLiteral("/api/handyman-reviews"), 200, R"({"message":"none"})");
    // An answer with a message and no list counts as no reviews, not as a failure.
    const auto reviews = run(rest_apis::handymanReviews(boost::json::object{{"handyman_id", 9}}));
    ASSERT_TRUE(reviews.ok());
    EXPECT_TRUE(reviews.value->empty());
    EXPECT_EQ(backend.lastRequest().queryItem(u"per_page"), QStringLiteral("all"));

    backend.respondJson("GET", QStringLiteral("/api/get-provider-slot"), 200, R"({"data":[]})");
    EXPECT_FALSE(run(rest_apis::getProviderSlot(7)).ok()) << "a slot answer must be a list";
    backend.respondJson("GET", QStringLiteral("/api/get-provider-slot"), 200,
                        R"([{"day":"mon","slot":["09:00"]}])");
    const auto slots = run(rest_apis::getProviderSlot(7));
    ASSERT_TRUE(slots.ok());
    EXPECT_EQ(slots.value->at(0).day, QStringLiteral("mon"));

    backend.respondJson("POST", QStringLiteral("/api/handyman-update-available-status"), 200,
                        R"({"status":false})");
    // The status code is 200 here as well: "status":false alone turns the answer into a failure,
    // just as for a withdrawal.
    EXPECT_EQ(
        run(rest_apis::updateHandymanAvailabilityApi(boost::json::object{{"is_available", 1}, {"id", 7}}))
            .networkError()
            .code(),
        QStringLiteral("operation_not_completed"));
}
