// zelto_demo_backend's deal, dashboard, money, notification, lookup, gateway and employee answers read
// with the app's own records: the stand-in must answer exactly what the readers accept.
#include "demo_backend_process.h"

#include "models/dashboard/dashboard_response.h"
#include "models/deals/booking_data.h"
#include "models/deals/booking_detail.h"
#include "models/deals/service_detail.h"
#include "models/deals/service_review.h"
#include "models/deals/shop_model.h"
#include "models/lookups/lookups.h"
#include "models/notifications/notification_list.h"
#include "models/payments/payment_records.h"
#include "models/wallet/wallet_records.h"

using namespace demo_backend_tests;

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own program on its
// own port. The deal deleted in one test and the money withdrawn in another therefore never reach
// the next test, and the seeded counts can be checked exactly.
class DemoBackendRecords : public ::testing::Test {
protected:
    // Uses fatal assertions on purpose: after one fails in SetUp, GoogleTest does not run the test
    // body. The bodies can therefore use both tokens without checking them again.
    void SetUp() override {
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        agent = backend.signIn(kAgentEmail);
        employee = backend.signIn(kEmployeeEmail);
        // signIn() gives an empty string when the answer carries no token. call() sends no
        // authorization header for an empty token, so without this check a failed sign-in would
        // only show up later as unexplained 401 answers.
        ASSERT_FALSE(agent.isEmpty());
        ASSERT_FALSE(employee.isEmpty());
    }

    // An empty token sends the request with no authorization header at all; that is how the tests
    // below ask as a signed-out user.
    Answer get(const QString& path, const QString& token) { return backend.call("GET", path, {}, token); }

    // For answers whose top level is a JSON array, such as the country list; read() takes those
    // that are objects. A wrong status is reported without stopping, so the body is still parsed.
    // Nothing here catches exceptions, so a row that is not an object ends the test.
    template <class T>
    std::vector<T> list(const Answer& answer) {
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        // Held in a variable so that the document lives through the whole loop; a range-for would
        // not keep a temporary alive that was passed into asArray().
        const boost::json::value json = json_read::parse(answer.body);
        std::vector<T> rows;
        for (const boost::json::value& row : json_read::asArray(json)) {
            rows.push_back(T::fromJson(row.as_object()));
        }
        return rows;
    }

    // Its destructor ends the child process when the fixture goes away, also after a failed
    // assertion.
    DemoBackendProcess backend;
    QString agent;
    QString employee;
};

// T appears only in the return type, so callers must name it. For a body that is not a JSON
// object, Answer::object() records a failure and gives an empty object, and T::fromJson() then
// runs on that.
template <class T>
T read(const Answer& answer) {
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    return T::fromJson(answer.object());
}

}  // namespace

// One deal case goes through all four calls. Its id comes from the first row of the list, so the
// test depends on no particular seeded id.
TEST_F(DemoBackendRecords, DealCasesListDetailUpdateAndQrReadAsTheAppsRecords) {
    const BookingListResponse page =
        read<BookingListResponse>(get(QStringLiteral("booking-list?per_page=25&page=1"), agent));
    // Fatal, as are the size checks in these tests, because the next lines dereference the
    // optional or index into the rows.
    ASSERT_TRUE(page.data);
    ASSERT_EQ(page.data->size(), 25u) << "a full first page of the 60 deal cases";
    const std::int64_t id = *page.data->front().id;

    const QString caseId = QString::number(id);
    const BookingDetailResponse detail = read<BookingDetailResponse>(
        backend.post(QStringLiteral("booking-detail"),
                     {{"booking_id", caseId.toStdString()}, {"include_commission_breakdown", 1}}, agent));
    EXPECT_EQ(detail.bookingId(), id);
    EXPECT_TRUE(detail.kyc);

    const BaseResponseModel updated = read<BaseResponseModel>(backend.post(
        QStringLiteral("booking-update"), {{"booking_id", id}, {"show_name_on_deal_page", 1}}, agent));
    EXPECT_EQ(updated.status, true);
    // Must come after the update: showNameOnDealPage is expected to be 1 here because the call
    // above wrote it, which shows that the change outlives its own request.
    const BookingDetailResponse qr = read<BookingDetailResponse>(
        backend.post(QStringLiteral("booking-generate-qr"),
                     {{"booking_id", caseId.toStdString()}, {"user_id", kAgentId}}, agent));
    EXPECT_TRUE(qr.bookingDetail->qrLink->startsWith(QStringLiteral("https://")));
    EXPECT_EQ(qr.bookingDetail->showNameOnDealPage, 1);
    // An unknown id must give a 404, not a 200 with an empty detail.
    EXPECT_EQ(backend.post(QStringLiteral("booking-detail"), {{"booking_id", "999999"}}, agent).status, 404);
}

TEST_F(DemoBackendRecords, DealRecordsAndShopsReadAsTheAppsRecords) {
    const ServiceDetailResponse detail = read<ServiceDetailResponse>(
        backend.post(QStringLiteral("service-detail"), {{"service_id", 301}}, agent));
    ASSERT_TRUE(detail.serviceDetail);
    EXPECT_EQ(detail.serviceDetail->id, 301);
    EXPECT_TRUE(detail.serviceDetail->translations);
    EXPECT_FALSE(detail.shop.empty());

    const ShopListResponse shops =
        read<ShopListResponse>(get(QStringLiteral("shop-list?per_page=10&page=1&provider_id=1001"), agent));
    // Guards the index below; the latitude is then compared for shops.data[0], so the order of the
    // shops matters as well as their number.
    ASSERT_EQ(shops.data.size(), 2u);
    EXPECT_DOUBLE_EQ(shops.data[0].latitude, 25.0605);

    // Goes through call() because post() can only send an object, and the body here is the JSON
    // literal null.
    const CommonResponseModel deleted =
        read<CommonResponseModel>(backend.call("POST", QStringLiteral("service-delete/302"), "null", agent));
    EXPECT_TRUE(deleted.message);
    // Reading the same id again proves that the delete took effect and was not merely
    // acknowledged.
    EXPECT_EQ(backend.post(QStringLiteral("service-detail"), {{"service_id", 302}}, agent).status, 404);
}

TEST_F(DemoBackendRecords, DashboardsReadAsTheAppsRecords) {
    const DashboardResponse agency =
        read<DashboardResponse>(get(QStringLiteral("provider-dashboard"), agent));
    EXPECT_EQ(agency.chart.size(), 12u);
    EXPECT_EQ(agency.totalBooking, 60);
    EXPECT_TRUE(agency.commission);
    EXPECT_GT(agency.leadStoreSummary->progress(), 0.0);
    ASSERT_TRUE(agency.upcommingBooking);
    EXPECT_FALSE(agency.upcommingBooking->empty());

    // The employee's token is used for two dashboards of different shape: the first is read with
    // the agency's record type, the second with the handyman one.
    const DashboardResponse employeeMode =
        read<DashboardResponse>(get(QStringLiteral("employee-dashboard"), employee));
    EXPECT_TRUE(employeeMode.teamRole);
    const HandymanDashBoardResponse own =
        read<HandymanDashBoardResponse>(get(QStringLiteral("handyman-dashboard"), employee));
    EXPECT_EQ(own.isHandymanAvailable, 1);
    EXPECT_EQ(own.chart.size(), 12u);
    // Signed out, the path that answered the agent above gives 401.
    EXPECT_EQ(get(QStringLiteral("provider-dashboard"), QString()).status, 401);
}

// The balance is read first and last, with a refused and an accepted withdrawal in between. The
// last check would therefore also fail if the refused amount had been taken off.
TEST_F(DemoBackendRecords, MoneyAnswersReadAsTheAppsRecordsAndAWithdrawalMovesTheBalance) {
    const WalletResponse before = read<WalletResponse>(get(QStringLiteral("user-wallet-balance"), agent));
    ASSERT_TRUE(before.balance);
    const WalletHistoryListResponse history = read<WalletHistoryListResponse>(
        get(QStringLiteral("wallet-history?per_page=25&page=1&orderby=desc"), agent));
    EXPECT_FALSE(history.data->empty());
    // The history's total has to be the withdrawable balance plus the part that cannot be
    // withdrawn: with 1000 and 200 it would have to say 1200. Both requests must come before the
    // withdrawal, or the two sides would describe different moments.
    EXPECT_DOUBLE_EQ(history.totalBalance.toDouble(),
                     before.balance->toDouble() + history.nonWithdrawableAmount.toDouble());
    EXPECT_FALSE(
        read<TotalEarningResponse>(get(QStringLiteral("provider-payout-list?per_page=25&page=1"), agent))
            .data->empty());
    // 403 and not 401: the employee is signed in, but this list is not open to that account.
    EXPECT_EQ(get(QStringLiteral("provider-payout-list?per_page=25&page=1"), employee).status, 403);
    const BankListResponse banks = read<BankListResponse>(
        get(QStringLiteral("user-bank-detail?per_page=25&page=1&user_id=1001"), agent));
    ASSERT_EQ(banks.data.size(), 2u);
    EXPECT_EQ(banks.pagination.perPage, 25);

    // An amount far above the balance is refused with HTTP 200 and "status" false, so a caller
    // that looks only at the HTTP status would take it for a success.
    const Answer refused = backend.post(QStringLiteral("withdraw-money"),
                                        {{"user_id", kAgentId}, {"bank", 51}, {"amount", 1.0e9}}, agent);
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(BaseResponseModel::fromJson(refused.object()).status, false)
        << "the app reads this as a failure";
    // Names the same account, 51, as the refused request but an amount the balance covers. The
    // fraction in 250.5 also shows that amounts are not cut to whole numbers.
    const BaseResponseModel sent = read<BaseResponseModel>(backend.post(QStringLiteral("withdraw-money"),
                                                                        {{"user_id", kAgentId},
                                                                         {"payment_method", "bank"},
                                                                         {"payment_gateway", "bank"},
                                                                         {"bank", 51},
                                                                         {"amount", 250.5}},
                                                                        agent));
    EXPECT_EQ(sent.status, true);
    const WalletResponse after = read<WalletResponse>(get(QStringLiteral("user-wallet-balance"), agent));
    EXPECT_DOUBLE_EQ(after.balance->toDouble(), before.balance->toDouble() - 250.5);
    // Payout account changes need the proof of a confirmed one-time code (demo_wallet_test.cpp).
    EXPECT_EQ(backend.post(QStringLiteral("default-bank?id=52"), {}, agent).status, 403);
    // Account 51 took the withdrawal above, yet the same session may not delete it. The empty
    // braces become an empty JSON object here, so the body sent is "{}" and not nothing.
    EXPECT_EQ(backend.post(QStringLiteral("delete-bank/51"), {}, agent).status, 403);
}

// The order of the two notification requests matters: the second marks everything as read, so the
// unread count of 40 can only be seen before it.
TEST_F(DemoBackendRecords, NotificationsLookupsGatewaysAndEmployeeActionsReadAsTheAppsRecords) {
    const NotificationListResponse notes = read<NotificationListResponse>(
        backend.post(QStringLiteral("notification-list?per_page=25&page=1"), {{"type", ""}}, agent));
    ASSERT_EQ(notes.notificationData->size(), 25u) << "the first page of the 120 notifications";
    EXPECT_EQ(notes.notificationData->at(1).data->subject, QStringLiteral("Dubai Hills prices up 4%"));
    // The count covers all notifications and not just the page: 40 is more than the 25 rows
    // returned.
    EXPECT_EQ(notes.allUnreadCount, 40);
    // Marking and listing are one request. The answer to the marking call must already report 0,
    // with no further read needed.
    EXPECT_EQ(
        read<NotificationListResponse>(backend.post(QStringLiteral("notification-list?per_page=25&page=1"),
                                                    {{"type", "markas_read"}}, agent))
            .allUnreadCount,
        0);

    // Sent without a token, like the state, city and zone lookups after it, so these must also
    // answer a signed-out user.
    EXPECT_EQ(list<CountryListResponse>(backend.call("POST", QStringLiteral("country-list"), "null"))
                  .at(0)
                  .dialCode,
              971);
    EXPECT_EQ(
        list<StateListResponse>(backend.post(QStringLiteral("state-list"), {{"country_id", 229}})).size(),
        2u);
    EXPECT_EQ(list<CityListResponse>(backend.post(QStringLiteral("city-list"), {{"state_id", 3798}})).size(),
              1u);
    EXPECT_EQ(
        read<ProviderZoneResponse>(get(QStringLiteral("zones?page=1&per_page=25"), QString())).data.size(),
        3u);
    EXPECT_EQ(read<SelectZoneModelResponse>(
                  get(QStringLiteral("provider-zones?provider_id=1001&per_page=all&page=1"), agent))
                  .data->size(),
              3u);
    EXPECT_EQ(
        read<ServiceAddressesResponse>(get(QStringLiteral("provideraddress-list?provider_id=1001"), agent))
            .data->size(),
        1u);
    EXPECT_EQ(read<CategoryResponse>(get(QStringLiteral("category-list?per_page=all"), agent)).data->size(),
              2u);
    // Only the name of the first row is compared, so this fixes the order of the subcategories
    // under category 12 but not their number.
    EXPECT_EQ(
        read<CategoryResponse>(get(QStringLiteral("subcategory-list?category_id=12&per_page=all"), agent))
            .data->at(0)
            .name,
        QStringLiteral("Sidra Villas"));

    // This answer is a bare array, hence list(). The publishable key is read from the first
    // gateway, so that one has to stay at the front.
    const std::vector<PaymentSetting> gateways =
        list<PaymentSetting>(get(QStringLiteral("payment-gateways"), agent));
    ASSERT_EQ(gateways.size(), 4u);
    EXPECT_EQ(gateways[0].activeSettings().stripePublickey, QStringLiteral("pk_test_demo_zelto"));

    EXPECT_EQ(read<CommonResponseModel>(backend.post(QStringLiteral("employee-split/approve"), {}, employee))
                  .message,
              QStringLiteral("Commission split approved."));
    // The mirror image of the payout list: here the employee is allowed and the agent gets the
    // 403.
    EXPECT_EQ(backend.post(QStringLiteral("employee-split/approve"), {}, agent).status, 403);
    EXPECT_EQ(read<BaseResponseModel>(backend.post(QStringLiteral("handyman-update-available-status"),
                                                   {{"is_available", 0}, {"id", kEmployeeId}}, employee))
                  .status,
              true);
    // Provider 1002 is the employee's own id (kEmployeeId), unlike the zone and address lookups
    // above, which ask for the agent's 1001.
    EXPECT_EQ(list<SlotData>(get(QStringLiteral("get-provider-slot?provider_id=1002"), employee)).size(), 2u);
    EXPECT_EQ(read<ServiceReviewResponse>(backend.post(QStringLiteral("handyman-reviews?per_page=all"),
                                                       {{"handyman_id", kEmployeeId}}, employee))
                  .data->size(),
              1u);
}
