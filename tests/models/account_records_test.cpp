// Tests for the dashboards, the money records, notifications, lookups and payment gateways.
#include "models/dashboard/dashboard_response.h"
#include "models/lookups/lookups.h"
#include "models/notifications/notification_list.h"
#include "models/payments/payment_records.h"
#include "models/wallet/wallet_records.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// All three steps run inside one call, so a throw from any of them satisfies an EXPECT_THROW
// around read. To test fromJson itself, a bad case must still be well-formed JSON with an object
// at its root.
template <class T>
T read(std::string_view json) {
    return T::fromJson(json_read::asObject(json_read::parse(json)));
}

// The entries cover three readings: a number sent as text, a null, and an amount whose key does
// not match its position. The third entry is keyed 9, so a lookup for month 3 finds nothing there.
constexpr char kMonths[] = R"("monthly_revenue":{"revenueData":[{"1":"1200.5"},{"2":null},{"9":4}]})";

// Takes bare members, without braces or a trailing comma, and appends the revenue block that the
// dashboards refuse to be without. The comma is left out for empty fields, since "{," would not
// parse.
std::string dashboard(std::string_view fields) {
    return "{" + std::string(fields) + (fields.empty() ? "" : ",") + kMonths + "}";
}

}  // namespace

// ---- Dashboards ----------------------------------------------------------------------------------

TEST(Dashboard, ReadsTheAgentDashboard) {
    const DashboardResponse d = read<DashboardResponse>(dashboard(
        R"("has_booking_kyc":1,"has_enrolled_booking_kyc":true,"total_booking":5,"today_cash":12.5,)"
        R"("service":[{"id":12}],"handyman":[{"id":9}],"commission":{"commission":10,"name":"Std","id":1},)"
        R"("is_email_verified":1,"provider_wallet":{"amount":300},"online_handyman":["9"],)"
        R"("upcomming_booking":[{"id":7}],"notification_unread_count":3,"team_role":5,)"
        R"("lead_store_summary":{"lead_count":10,"delivered_count":14,"latest_purchase_id":12.9})"));
    EXPECT_FALSE(d.hasBookingKyc) << "only JSON true";
    EXPECT_TRUE(d.hasEnrolledBookingKyc);
    // The count, the unread number and the ids are sent as JSON numbers here; the next test shows
    // that text in place of this count is refused.
    EXPECT_EQ(d.totalBooking, 5);
    EXPECT_EQ(d.upcommingBooking->at(0).id, 7);
    // The role was sent as the number 5 and comes back as text.
    EXPECT_EQ(d.teamRole, QStringLiteral("5"));
    // The summary came under lead_count and delivered_count, which serve when total_leads and
    // delivered_leads are not sent. 14 delivered is capped at the 10 leads in total, which makes
    // progress 10 / 10 = 1.0.
    EXPECT_EQ(d.leadStoreSummary->deliveredLeads, 10);
    EXPECT_DOUBLE_EQ(d.leadStoreSummary->progress(), 1.0);
    // 12.9 is truncated, not rounded to 13.
    EXPECT_EQ(d.leadStoreSummary->latestPurchaseId, 12);
    // Object equality ignores key order but needs the same set of keys. All eight must be written,
    // with null for those that were not sent, so a field added to toJson must be added here too.
    EXPECT_EQ(d.commission->toJson(), (boost::json::object{{"commission", 10},
                                                           {"created_at", nullptr},
                                                           {"id", 1},
                                                           {"name", "Std"},
                                                           {"status", nullptr},
                                                           {"type", nullptr},
                                                           {"updated_at", nullptr},
                                                           {"deleted_at", nullptr}}));
    // One row for each entry sent, labelled by its position in the list and not by the key inside
    // it.
    ASSERT_EQ(d.chart.size(), 3u);
    EXPECT_EQ(d.chart[0], (RevenueChartData{QStringLiteral("Jan"), 1200.5}));
    EXPECT_EQ(d.chart[1], (RevenueChartData{QStringLiteral("Feb"), 0.0}));
    EXPECT_EQ(d.chart[2], (RevenueChartData{QStringLiteral("Mar"), 0.0})) << "a value under another key is 0";
}

TEST(Dashboard, FailsOnAWrongTypeOrWithoutTheRevenueBlock) {
    // In order: text for a count, a number for status, a list item that is no object, a list for
    // an object, no revenue block, a block without revenueData, and a revenue entry that is no
    // object. Each must throw, not fall back to a default.
    for (const std::string& json :
         {dashboard(R"("total_booking":"5")"), dashboard(R"("status":1)"), dashboard(R"("service":[1])"),
          dashboard(R"("commission":[])"), std::string(R"({"total_booking":5})"),
          std::string(R"({"monthly_revenue":{}})"),
          std::string(R"({"monthly_revenue":{"revenueData":[1]}})")}) {
        EXPECT_THROW((void)read<DashboardResponse>(json), json_read::JsonReadError) << json;
        // The service case is checked against the first response type alone; for the handyman type
        // this test makes no claim about that key.
        if (json.find("\"service\"") == std::string::npos) {
            EXPECT_THROW((void)read<HandymanDashBoardResponse>(json), json_read::JsonReadError) << json;
        }
    }
    EXPECT_THROW((void)read<HandymanDashBoardResponse>(dashboard(R"("handyman_reviews":[{"rating":"5"}])")),
                 json_read::JsonReadError);
}

TEST(Dashboard, TheChartTakesAtMostTwelveMonths) {
    std::string months = R"({"monthly_revenue":{"revenueData":[)";
    // Month n carries n * 100, so the value shows which entry a chart row came from: the twelfth
    // must hold 1200, and 1300 or 1400 must not appear.
    for (int month = 1; month <= 14; ++month) {
        months += (month > 1 ? "," : "") + std::string(R"({")") + std::to_string(month) + R"(":)" +
                  std::to_string(month * 100) + "}";
    }
    // This fifteenth entry would throw if it were read, as the [1] case in the previous test does.
    // That the read succeeds shows that the loop stops at twelve instead of reading everything and
    // trimming afterwards.
    months += R"(,"not an object"]}})";
    const HandymanDashBoardResponse d = read<HandymanDashBoardResponse>(months);
    ASSERT_EQ(d.chart.size(), 12u) << "entries past the twelve labels are ignored, never read";
    EXPECT_EQ(d.chart[11], (RevenueChartData{QStringLiteral("Dec"), 1200.0}));
    // Labels are not all three letters long: this one is spelled out, unlike Jan or Dec.
    EXPECT_EQ(d.chart[6].month, QStringLiteral("July"));
}

TEST(Dashboard, TeamPermissionsAreNeverAbsent) {
    const DashboardResponse member =
        read<DashboardResponse>(dashboard(R"("team_permissions":{"finance":true})"));
    // With no role sent, the permissions follow the map: finance is true as sent, and
    // team_management, which the map lacks, answers false. An empty optional would fail the
    // comparison.
    EXPECT_FALSE(member.teamRole);
    EXPECT_EQ(member.teamPermissions.value(u"finance"), std::optional<bool>(true));
    EXPECT_EQ(member.teamPermissions.value(u"team_management"), std::optional<bool>(false));
    // No permission map is sent here, so the grant can come from the manager role alone.
    const DashboardResponse manager = read<DashboardResponse>(dashboard(R"("team_role":"manager")"));
    EXPECT_EQ(manager.teamPermissions.value(u"team_management"), std::optional<bool>(true));
}

TEST(Dashboard, LeadStoreSummaryConvertsEveryCount) {
    struct Case {
        const char* json;
        std::int64_t total, delivered;
        std::optional<std::int64_t> latest;
        double progress;
    };
    // Row one turns "7" into 7 and 3.9 into 3. Row two skips a null total for lead_count 4 and
    // reads "x" as 0. Row three caps 5 delivered at a total of 0, and progress is 0 instead of a
    // division by zero. Row four reads true as 0 and gives no id for "12a", because a number
    // followed by letters is not read in part.
    for (const Case& c :
         {Case{R"({"total_leads":"7","delivered_leads":3.9})", 7, 3, std::nullopt, 3.0 / 7.0},
          Case{R"({"total_leads":null,"lead_count":4,"delivered_leads":"x"})", 4, 0, std::nullopt, 0},
          Case{R"({"total_leads":0,"delivered_leads":5,"latest_purchase_id":"12"})", 0, 0, 12, 0},
          Case{R"({"total_leads":true,"latest_purchase_id":"12a"})", 0, 0, std::nullopt, 0}}) {
        const LeadStoreSummary s = read<LeadStoreSummary>(c.json);
        EXPECT_EQ(s.totalLeads, c.total) << c.json;
        EXPECT_EQ(s.deliveredLeads, c.delivered) << c.json;
        EXPECT_EQ(s.latestPurchaseId, c.latest) << c.json;
        EXPECT_DOUBLE_EQ(s.progress(), c.progress) << c.json;
    }
}

// ---- Money ---------------------------------------------------------------------------------------

TEST(Wallet, HistoryBalancesDefaultToTheirSum) {
    const WalletHistoryListResponse both = read<WalletHistoryListResponse>(
        R"({"data":[{"id":1,"activity_data":{"amount":50,"booking_id":7}}],"available_balance":100,)"
        R"("non_withdrawable_amount":25.5})");
    // No total was sent, so it is 100 + 25.5.
    EXPECT_DOUBLE_EQ(both.totalBalance.toDouble(), 125.5);
    EXPECT_EQ(both.data->at(0).activityData->bookingId, 7);
    const WalletHistoryListResponse none = read<WalletHistoryListResponse>("{}");
    EXPECT_EQ(none.totalBalance.toDouble(), 0.0);
    EXPECT_FALSE(none.data);
    // A total that is sent wins over the sum: 9 stays 9, although the available balance is 1.
    EXPECT_EQ(read<WalletHistoryListResponse>(R"({"total_balance":9,"available_balance":1})")
                  .totalBalance.toDouble(),
              9);
    // Balances and earnings are strict: a number written as text throws, where the lead counts
    // above convert it.
    EXPECT_THROW((void)read<WalletHistoryListResponse>(R"({"available_balance":"1"})"),
                 json_read::JsonReadError);
    EXPECT_THROW((void)read<TotalEarningResponse>(R"({"data":[{"amount":"1"}]})"), json_read::JsonReadError);
}

TEST(Wallet, BankAccountsReadWithDefaults) {
    const BankListResponse banks = read<BankListResponse>(
        R"({"data":[{"id":"3","bank_name":5,"account_no":"AE07","is_default":1}],"pagination":{"per_page":25}})");
    ASSERT_EQ(banks.data.size(), 1u);
    // Bank accounts are lenient instead. The id sent as text becomes -1 and the numeric name
    // becomes empty, while the rest of the row is still read. QString compares null and empty as
    // equal, so the name check accepts either.
    EXPECT_EQ(banks.data[0].id, -1);
    EXPECT_EQ(banks.data[0].bankName, QString());
    EXPECT_EQ(banks.data[0].accountNo, QStringLiteral("AE07"));
    EXPECT_EQ(banks.data[0].isDefault, 1);
    EXPECT_EQ(banks.pagination.perPage, 25);
    EXPECT_EQ(banks.pagination.totalItems, -1);

    // Both parts have the wrong shape here, an object for the list and a list for the object.
    // Neither throws: the list is empty and each page number is -1, the same mark as for a missing
    // one.
    const BankListResponse odd = read<BankListResponse>(R"({"data":{"id":1},"pagination":[]})");
    EXPECT_TRUE(odd.data.empty());
    for (const std::int64_t value :
         {odd.pagination.totalItems, odd.pagination.perPage, odd.pagination.currentPage,
          odd.pagination.totalPages, odd.pagination.from, odd.pagination.to}) {
        EXPECT_EQ(value, -1);
    }
}

// ---- Notifications -------------------------------------------------------------------------------

TEST(Notifications, PayloadKeepsIdsAndPicksTheTitleLine) {
    const NotificationListResponse list = read<NotificationListResponse>(
        R"({"notification_data":[)"
        R"({"id":"a","data":{"id":7,"type":"zelto_property_insight","subject":"S","title":"Insight","insight_id":42}},)"
        R"({"id":"b","data":{"id":"x9","type":"zelto_property_insight","subject":"S","title":null}},)"
        R"({"id":"c","data":null,"read_at":"2026-01-01"},)"
        R"({"id":"d","data":{"type":"booking","subject":"S","title":"T"}}],"all_unread_count":2})");
    const auto& rows = *list.notificationData;
    // Row a is an insight with a title, so the title replaces the subject "S". Row b is an insight
    // too, but its title is null and the subject stays.
    EXPECT_EQ(rows[0].data->subject, QStringLiteral("Insight"));
    EXPECT_EQ(rows[0].data->insightId, QStringLiteral("42"));
    // The id inside data keeps its JSON kind, number here and text in row b, whereas insight_id 42
    // is turned into text.
    EXPECT_EQ(rows[0].data->id, boost::json::value(7));
    EXPECT_EQ(rows[1].data->subject, QStringLiteral("S"));
    EXPECT_EQ(rows[1].data->id, boost::json::value("x9"));
    EXPECT_FALSE(rows[2].data);
    EXPECT_EQ(rows[3].data->subject, QStringLiteral("S")) << "only an insight takes its title";
    EXPECT_EQ(list.allUnreadCount, 2);
    // A missing insight_id is left out of the output, not written as null as the commission does.
    EXPECT_FALSE(rows[1].data->toJson().contains("insight_id"));
    EXPECT_THROW((void)read<NotificationListResponse>(R"({"notification_data":[{"id":1}]})"),
                 json_read::JsonReadError);
}

// ---- Lookups -------------------------------------------------------------------------------------

TEST(Lookups, ZonesSitTwoLevelsDown) {
    EXPECT_EQ(read<ProviderZoneResponse>(R"({"data":{"data":[{"id":1,"name":"Marina"}]}})").data.size(), 1u);
    // Missing, null or of the wrong kind at the inner level, the zones are just empty. A list at
    // the outer level is different and throws, as checked below.
    for (const char* empty : {R"({})", R"({"data":null})", R"({"data":{}})", R"({"data":{"data":"x"}})"}) {
        EXPECT_TRUE(read<ProviderZoneResponse>(empty).data.empty()) << empty;
    }
    EXPECT_THROW((void)read<ProviderZoneResponse>(R"({"data":[1]})"), json_read::JsonReadError);
    // Here the list is optional: with no inner data it is absent, not empty, so callers must test
    // it before use.
    EXPECT_FALSE(read<SelectZoneModelResponse>(R"({"data":{}})").data);
    EXPECT_EQ(read<SelectZoneModelResponse>(R"({"data":{"data":[{"id":2}]},"pagination":{"totalPages":1}})")
                  .data->at(0)
                  .id,
              2);
    EXPECT_THROW((void)read<CountryListResponse>(R"({"dial_code":"971"})"), json_read::JsonReadError);
    EXPECT_EQ(
        read<CategoryResponse>(R"({"data":[{"id":3,"color":"green_list","services":4}]})").data->at(0).color,
        QStringLiteral("green_list"));
}

// ---- Payments ------------------------------------------------------------------------------------

TEST(Payments, GatewayKeepsOnlyThePublishableKey) {
    const PaymentSetting test = read<PaymentSetting>(
        R"({"id":1,"type":"stripe","is_test":1,"value":{"stripe_publickey":"pk_test","stripe_key":"sk_test"},)"
        R"("live_value":{"stripe_publickey":"pk_live"}})");
    // is_test is 1, so the key comes from value and not from live_value.
    EXPECT_EQ(test.activeSettings().stripePublickey, QStringLiteral("pk_test"));
    EXPECT_EQ(test.value.toJson(), (boost::json::object{{"stripe_publickey", "pk_test"}}))
        << "no secret key is kept";
    const PaymentSetting bare = read<PaymentSetting>(R"({"type":"stripe","value":null})");
    // With value null and no live_value, activeSettings still returns a settings object; it is the
    // key inside that is absent.
    EXPECT_FALSE(bare.activeSettings().stripePublickey);

    const StripePayModel intent =
        read<StripePayModel>(R"({"id":"pi_1","client_secret":"cs","canceled_at":17})");
    // A missing amount reads as 0 and a numeric canceled_at becomes text, but an amount sent as
    // text throws. The empty method list is dropped from the output.
    EXPECT_EQ(intent.amount, 0);
    EXPECT_TRUE(intent.paymentMethodTypes.isEmpty());
    EXPECT_EQ(intent.canceledAt, QStringLiteral("17"));
    EXPECT_FALSE(intent.toJson().contains("payment_method_types"));
    EXPECT_THROW((void)read<StripePayModel>(R"({"amount":"100"})"), json_read::JsonReadError);
}
