// The demo back end's deal records, shops, dashboards, wallet, notifications, lookups,
// payment gateways and employee actions, from records.json and the generated deal cases.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QUuid>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Rows per page when the request gives no readable "per_page"; page() holds a given one to 1
// through 100.
constexpr std::int64_t kPageSize = 25;

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse ok(std::string_view message) {
    return reply(200, boost::json::object{{"status", true}, {"message", message}});
}

// Puts the refusal both in the HTTP status and in the body's "status": false, so a client may test
// either. One refusal skips this helper: a withdrawal above the balance answers 200 with "status":
// false.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// A blank body, malformed JSON and JSON that is not an object all come back as an empty object.
// Callers therefore look fields up with if_contains and treat a broken body like one with missing
// fields.
boost::json::object bodyOf(const RecordedRequest& request) {
    if (request.body.trimmed().isEmpty()) {
        return {};
    }
    boost::system::error_code error;
    // The overload with an error code reports bad JSON through "error" instead of throwing, so the
    // last line can turn it into the empty object.
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

// A whole number from a JSON number or a text of digits; none otherwise.
std::optional<std::int64_t> wholeOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    // Only a signed 64-bit integer counts as a number here: 5 is taken, 5.0 is stored as a double
    // and gives none.
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_string()) {
        bool ok = false;
        // Surrounding blanks are dropped, so " 12 " gives 12, while "12a" and an empty text clear
        // the flag and give none.
        const qlonglong parsed = QString::fromUtf8(value->get_string().c_str()).trimmed().toLongLong(&ok);
        return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

// Keeps "unreadable" apart from a real value so that each caller picks its own fallback: 1 for the
// page number, kPageSize for the page size, -1 for a bank id.
std::optional<std::int64_t> queryWhole(const RecordedRequest& request, QStringView key) {
    bool ok = false;
    const qlonglong value = request.queryItem(key).trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

// UTC time to the second as plain text, stored as it is in the wallet history and in the "read_at"
// of notifications.
std::string now() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// One page of `rows` with the classic paging block.
boost::json::object page(const boost::json::array& rows, const RecordedRequest& request) {
    // A missing, unreadable, zero or negative page number becomes page 1, so the start index below
    // cannot be negative.
    const std::int64_t number = std::max<std::int64_t>(1, queryWhole(request, u"page").value_or(1));
    // "all" makes one page as long as the list, and at least 1 so that the page count never
    // divides by zero. Other sizes are clamped: 500 becomes 100 and 0 becomes 1.
    const std::int64_t size =
        request.queryItem(u"per_page") == QLatin1String("all")
            ? std::max<std::int64_t>(1, static_cast<std::int64_t>(rows.size()))
            : std::clamp<std::int64_t>(queryWhole(request, u"per_page").value_or(kPageSize), 1, 100);
    const auto total = static_cast<std::int64_t>(rows.size());
    boost::json::array slice;
    // With 60 rows, page 3 and size 25 the index runs from 50 up to min(60, 75) = 60, which gives
    // ten rows. A page past the end starts beyond the total, so the loop does not run and the data
    // is an empty array, not an error.
    for (std::int64_t index = (number - 1) * size; index < std::min(total, number * size); ++index) {
        slice.push_back(rows[static_cast<std::size_t>(index)]);
    }
    // The page count rounds up: 60 rows at 25 give (60 + 24) / 25 = 3. An empty list would give 0
    // and is raised to 1. "currentPage" repeats the number asked for, even when it lies past the
    // last page.
    return boost::json::object{{"status", true},
                               {"data", std::move(slice)},
                               {"pagination",
                                {{"totalPages", std::max<std::int64_t>(1, (total + size - 1) / size)},
                                 {"total_items", total},
                                 {"currentPage", number}}}};
}

// Linear search that returns the first match, or null. The pointer leads into the array itself, so
// writes through it change the stored row, and it must not be kept once rows are added or erased.
// Since wholeOf reads the id, a row whose id is the text "7" also matches 7.
boost::json::object* findById(boost::json::array& rows, std::int64_t id) {
    for (boost::json::value& row : rows) {
        if (row.is_object() && row.get_object().if_contains("id") != nullptr &&
            wholeOf(row.get_object().if_contains("id")) == id) {
            return &row.get_object();
        }
    }
    return nullptr;
}

// Turns the flat list of amounts into one single-key object per month, keyed by position from "1":
// [10, 20] becomes [{"1": 10}, {"2": 20}]. The order of the seed list is therefore the order of
// the months.
boost::json::object revenueBlock(const boost::json::object& records) {
    boost::json::array months;
    int month = 1;
    for (const boost::json::value& amount : records.at("monthly_revenue").get_array()) {
        months.push_back(boost::json::object{{std::to_string(month++), amount}});
    }
    return boost::json::object{{"revenueData", std::move(months)}};
}

}  // namespace

// Sends every path to the one records() method, which chooses its branch by the path again. A new
// endpoint needs an entry here and a branch there; with only the entry it ends in unknownRoute().
void DemoBackend::installRecords(StubServer& server) {
    for (const char* path :
         {"/api/service-save",
          "/api/service-detail", "/api/notification-list", "/api/country-list", "/api/state-list",
          "/api/city-list", "/api/withdraw-money", "/api/default-bank", "/api/employee-split/approve",
          "/api/employee-split/reject", "/api/handyman-update-available-status", "/api/handyman-reviews"}) {
        add(server, "POST", path, &DemoBackend::records);
    }
    for (const char* path :
         {"/api/shop-list", "/api/provider-dashboard", "/api/employee-dashboard", "/api/handyman-dashboard",
          "/api/user-wallet-balance", "/api/wallet-history", "/api/provider-payout-list",
          "/api/handyman-payout-list", "/api/user-bank-detail", "/api/zones", "/api/provider-zones",
          "/api/provideraddress-list", "/api/category-list", "/api/subcategory-list", "/api/payment-gateways",
          "/api/get-provider-slot"}) {
        add(server, "GET", path, &DemoBackend::records);
    }
    // These two carry the id as the last path segment. The pattern asks for digits there because
    // records() passes that tail to std::stoll, which throws on text that does not begin with a
    // number.
    server.onRegex("POST", QStringLiteral("/api/(service-delete|delete-bank)/\\d+"),
                   handler(&DemoBackend::records));
}

// A chain of branches that each return, so their order matters: lookups without a session first,
// then the sign-in check, then everything that needs an account. Changes go straight into
// m_seed.records, which is how a saved deal or a withdrawal shows up in later requests.
ScriptedResponse DemoBackend::records(const RecordedRequest& request) {
    // The prefix is five characters long, so "/api/service-detail" becomes "service-detail".
    // substr throws on a path shorter than that, which no path registered in installRecords is.
    const std::string path = request.path.toStdString().substr(5);  // after "/api/"
    // Held by reference on purpose: a copy would lose every save, deletion and withdrawal at the
    // end of the request.
    boost::json::object& data = m_seed.records;
    // Lookups of the sign-up and profile forms answer without a session.
    if (path == "country-list") {
        return reply(200, data.at("countries"));
    }
    if (path == "state-list" || path == "city-list") {
        const bool states = path == "state-list";
        // States are filtered by their country and cities by their state. Both sides go through
        // wholeOf, so an id sent as "3" matches a stored 3. Without a readable id the wanted value
        // is empty and equals only rows that have no readable parent id either.
        const auto wanted = wholeOf(bodyOf(request).if_contains(states ? "country_id" : "state_id"));
        boost::json::array rows;
        for (const boost::json::value& row : data.at(states ? "states" : "cities").get_array()) {
            if (wholeOf(row.get_object().if_contains(states ? "country_id" : "state_id")) == wanted) {
                rows.push_back(row);
            }
        }
        return reply(200, rows);
    }
    if (path == "zones") {
        // The list sits two levels deep, as "data" inside "data"; provider-zones wraps its page in
        // the same way.
        return reply(200, boost::json::object{{"status", true}, {"data", {{"data", data.at("zones")}}}});
    }

    // Everything from here on works for a known account. A lookup that must answer before sign-in
    // belongs above this line.
    const demo_seed::Account& user = requireSignedIn(request);
    const std::int64_t userId = user.user.at("id").as_int64();
    // The account type "handyman" is what the messages call an employee. This flag decides who may
    // read which payout list and who may answer a commission split.
    const bool employee = user.user.at("user_type") == boost::json::value("handyman");
    // Used by the branches that take JSON. service-save reads the multipart fields in
    // request.parts instead.
    const boost::json::object body = bodyOf(request);

    // Deal cases: demo_deal_cases.cpp.

    // ---- Deal records ----
    boost::json::array& services = data.at("services").get_array();
    if (path == "service-save") {
        boost::json::object saved;
        // Collects the text fields of the form. Parts with a file name are uploads and are passed
        // over; when a name occurs twice, the later part wins.
        for (const RecordedPart& part : request.parts) {
            if (part.fileName.isEmpty()) {
                saved[part.name.toStdString()] = part.body.toStdString();
            }
        }
        // as_string cannot throw on these values, because the loop above stores nothing but text.
        // The name is checked before an id is worked out, so a refused save leaves the list
        // unchanged.
        if (saved.if_contains("name") == nullptr || saved.at("name").as_string().empty()) {
            return refused(422, "The name field is required.");
        }
        // The new id is one above the highest in use: ids 3 and 8 give 9, and an empty list gives
        // 1. Deleting the newest record therefore frees its id for the next save.
        std::int64_t next = 1;
        for (const boost::json::value& row : services) {
            next = std::max(next, row.get_object().at("id").as_int64() + 1);
        }
        // Of the form, only the name and the price reach the record; the rest are fixed starting
        // values. "zones" is stored as null rather than left out because service-detail reads it
        // with at(), which throws on a missing key.
        boost::json::object service{{"id", next},      {"name", saved.at("name")}, {"provider_id", userId},
                                    {"status", 1},     {"type", "fixed"},          {"reject_reason", ""},
                                    {"zones", nullptr}};
        // A price that is not a number is stored as 0.0, whereas a form without a price leaves the
        // record without that key.
        if (const auto price = saved.if_contains("price")) {
            bool parsed = false;
            const double value = QString::fromUtf8(price->as_string().c_str()).toDouble(&parsed);
            service["price"] = parsed ? value : 0.0;
        }
        services.push_back(service);
        return reply(200,
                     boost::json::object{{"status", true}, {"message", "Deal saved."}, {"service_id", next}});
    }
    if (path.rfind("service-delete/", 0) == 0) {
        // "service-delete/" has 15 characters, so "service-delete/42" leaves "42".
        const std::int64_t id = std::stoll(path.substr(15));
        // The size from before the erase is the only sign of whether a row matched. Deleting the
        // same id twice thus answers 200 first and 404 the second time.
        const auto before = services.size();
        services.erase(std::remove_if(services.begin(), services.end(),
                                      [id](const boost::json::value& row) {
                                          return row.at("id") == boost::json::value(id);
                                      }),
                       services.end());
        return services.size() == before ? refused(404, "Deal record not found.")
                                         : ok("Deal record deleted.");
    }
    if (path == "service-detail") {
        // An absent or unreadable id skips the search and ends in the same 404 as an unknown one.
        const auto id = wholeOf(body.if_contains("service_id"));
        boost::json::object* service = id ? findById(services, *id) : nullptr;
        if (service == nullptr) {
            return refused(404, "Deal record not found.");
        }
        // The provider block is fixed and does not depend on the account that asks. A record whose
        // "zones" is null is sent with an empty array, so the client gets a list either way.
        return reply(
            200, boost::json::object{
                     {"status", true},
                     {"service_detail", *service},
                     {"provider",
                      {{"id", 1001},
                       {"first_name", "Layla"},
                       {"last_name", "Haddad"},
                       {"display_name", "Layla Haddad"},
                       {"user_type", "provider"},
                       {"status", 1}}},
                     {"shop", data.at("shops")},
                     {"zones", service->at("zones").is_array() ? service->at("zones") : boost::json::array{}},
                     {"rating_data", boost::json::array{}},
                     {"service_faq", boost::json::array{}},
                     {"taxes", boost::json::array{}},
                     {"serviceaddon", boost::json::array{}}});
    }
    if (path == "shop-list") {
        return reply(200, boost::json::object{{"status", true}, {"data", data.at("shops")}});
    }

    // ---- Dashboards ----
    if (path == "provider-dashboard" || path == "employee-dashboard" || path == "handyman-dashboard") {
        // All three dashboards share the figures worked out here; the handyman one returns early
        // with its own set of fields, and the other two go on to the team list.
        boost::json::array upcoming;
        // Takes the first three deal cases, or fewer when the seed holds fewer, which keeps the
        // index inside the list.
        for (std::size_t index = 0; index < std::min<std::size_t>(3, m_seed.dealCases.size()); ++index) {
            upcoming.push_back(m_seed.dealCases[index]);
        }
        // Counts rows whose "read_at" is null, the same test notification-list uses, so the badge
        // drops to zero once that route has marked them read.
        std::int64_t unread = 0;
        for (const boost::json::value& row : data.at("notifications").get_array()) {
            unread += row.at("read_at").is_null() ? 1 : 0;
        }
        // to_number accepts integers and fractions alike, so the seed may mix 1200 and 1200.5.
        double revenue = 0;
        for (const boost::json::value& month : data.at("monthly_revenue").get_array()) {
            revenue += month.to_number<double>();
        }
        // The factor 0.4 on the revenue and the 40 and 60 percent fields describe one split and
        // have to change together: a revenue of 10,000 shows as 4,000. "total_booking" counts the
        // upcoming cases here, so it is at most 3, while the other dashboards count all deal
        // cases.
        if (path == "handyman-dashboard") {
            return reply(200,
                         boost::json::object{{"status", true},
                                             {"commission", data.at("commission")},
                                             {"handyman_reviews", data.at("reviews")},
                                             {"today_booking", 0},
                                             {"today_cash", 0.0},
                                             {"total_cash_in_hand", 0.0},
                                             {"total_booking", static_cast<std::int64_t>(upcoming.size())},
                                             {"total_revenue", revenue * 0.4},
                                             {"upcomming_booking", upcoming},
                                             {"isHandymanAvailable", 1},
                                             {"completed_booking", 2},
                                             {"monthly_revenue", revenueBlock(data)},
                                             {"notification_unread_count", unread},
                                             {"is_email_verified", 1},
                                             {"remaining_payout", 4200.0},
                                             {"employee_split_percent", 40.0},
                                             {"provider_retained_percent", 60.0},
                                             {"split_status", "approved"},
                                             {"split_requires_approval", 0}});
        }
        // The team is every seeded account of type "handyman"; its size is also the number of
        // active ones on the dashboard.
        boost::json::array team;
        for (const demo_seed::Account& account : m_seed.accounts) {
            if (account.user.at("user_type") == boost::json::value("handyman")) {
                team.push_back(account.user);
            }
        }
        // The service list, its count and the wallet amount are read from the live records, so a
        // saved deal or a withdrawal changes the next dashboard. The payout figure and the cash
        // fields are constants.
        boost::json::object dashboard{{"status", true},
                                      {"has_booking_kyc", true},
                                      {"has_enrolled_booking_kyc", false},
                                      {"total_booking", static_cast<std::int64_t>(m_seed.dealCases.size())},
                                      {"total_service", static_cast<std::int64_t>(services.size())},
                                      {"today_cash", 0.0},
                                      {"total_cash_in_hand", 0.0},
                                      {"total_active_handyman", static_cast<std::int64_t>(team.size())},
                                      {"service", services},
                                      {"handyman", team},
                                      {"total_revenue", revenue},
                                      {"commission", data.at("commission")},
                                      {"is_email_verified", 1},
                                      {"online_handyman", boost::json::array{}},
                                      {"post_requests", boost::json::array{}},
                                      {"provider_wallet",
                                       {{"id", 1},
                                        {"title", "Wallet"},
                                        {"user_id", 1001},
                                        {"amount", data.at("wallet").at("available_balance")},
                                        {"status", 1}}},
                                      {"upcomming_booking", upcoming},
                                      {"notification_unread_count", unread},
                                      {"remaining_payout", 12000.0},
                                      {"lead_store_summary", data.at("lead_store_summary")},
                                      {"monthly_revenue", revenueBlock(data)}};
        // The employee dashboard is the provider's plus a role and permissions. An account without
        // them counts as a "member" with an empty permissions object, so both keys are present in
        // the answer.
        if (path == "employee-dashboard") {
            dashboard["team_role"] =
                user.user.contains("team_role") ? user.user.at("team_role") : boost::json::value("member");
            dashboard["team_permissions"] = user.user.contains("team_permissions")
                                                ? user.user.at("team_permissions")
                                                : boost::json::object{};
        }
        return reply(200, dashboard);
    }

    // ---- Wallet, payouts and bank accounts ----
    boost::json::object& wallet = data.at("wallet").get_object();
    boost::json::array& banks = data.at("banks").get_array();
    if (path == "user-wallet-balance") {
        return reply(200, boost::json::object{{"status", true}, {"balance", wallet.at("available_balance")}});
    }
    if (path == "wallet-history") {
        boost::json::object answer = page(data.at("wallet_history").get_array(), request);
        answer["available_balance"] = wallet.at("available_balance");
        answer["non_withdrawable_amount"] = wallet.at("non_withdrawable_amount");
        // Either amount may be stored as an integer or a fraction, so both are converted before
        // adding. The total is worked out per request and not stored.
        answer["total_balance"] = wallet.at("available_balance").to_number<double>() +
                                  wallet.at("non_withdrawable_amount").to_number<double>();
        return reply(200, answer);
    }
    if (path == "provider-payout-list" || path == "handyman-payout-list") {
        // One comparison covers both wrong pairs. The provider list asked for by an employee
        // compares true with true, and the handyman list asked for by a provider compares false
        // with false; both are refused.
        if ((path == "provider-payout-list") == employee) {
            return refused(403, "This payout list belongs to another account type.");
        }
        return reply(200, page(data.at("payouts").get_array(), request));
    }
    if (path == "user-bank-detail") {
        // Uses page() for the slice and then swaps its paging block for one with other fields.
        boost::json::object answer = page(banks, request);
        // A reference into the block that is about to be replaced. The new block is built in full
        // before it is assigned, so the old values can still be read there, but "classic" must not
        // be used after that statement.
        const auto& classic = answer.at("pagination").get_object();
        answer["pagination"] = {{"total_items", classic.at("total_items")},
                                {"per_page", kPageSize},
                                {"currentPage", classic.at("currentPage")},
                                {"totalPages", classic.at("totalPages")},
                                {"from", 1},
                                {"to", classic.at("total_items")},
                                {"next_page", nullptr},
                                {"previous_page", nullptr}};
        return reply(200, answer);
    }
    // The two actions share the lookup but find the id in different places: delete-bank after its
    // 12-character prefix in the path, default-bank in the query string. A missing query id
    // becomes -1 and ends in the 404 unless a bank has that id.
    if (path.rfind("delete-bank/", 0) == 0 || path == "default-bank") {
        const std::int64_t id =
            path == "default-bank" ? queryWhole(request, u"id").value_or(-1) : std::stoll(path.substr(12));
        // Checked before anything is written, so an unknown id cannot clear the present default.
        if (findById(banks, id) == nullptr) {
            return refused(404, "Bank account not found.");
        }
        if (path == "default-bank") {
            // One pass gives the chosen bank 1 and every other bank 0, so the former default is
            // cleared by the same loop.
            for (boost::json::value& bank : banks) {
                bank.get_object()["is_default"] = bank.at("id") == boost::json::value(id) ? 1 : 0;
            }
            return ok("Default bank account changed.");
        }
        banks.erase(std::remove_if(banks.begin(), banks.end(),
                                   [id](const boost::json::value& row) {
                                       return row.at("id") == boost::json::value(id);
                                   }),
                    banks.end());
        return ok("Bank account removed.");
    }
    if (path == "withdraw-money") {
        const boost::json::value* amount = body.if_contains("amount");
        // The amount has to be a JSON number. A missing one, or the text "500", counts as 0 and is
        // refused below.
        const double requested = amount != nullptr && amount->is_number() ? amount->to_number<double>() : 0.0;
        const double available = wallet.at("available_balance").to_number<double>();
        // The finite test comes first because NaN would slip through: both "NaN <= 0" and "NaN >
        // available" are false.
        if (!std::isfinite(requested) || requested <= 0) {
            return refused(422, "Enter an amount above zero.");
        }
        // Asking for exactly the balance is allowed and leaves zero. Going over it is answered
        // with HTTP 200 and "status": false, so a client has to read the body to notice.
        if (requested > available) {
            return reply(200,
                         boost::json::object{{"status", false},
                                             {"message", "The amount is more than your available balance."}});
        }
        // The bank may come as a number or as digits in a text. This is the last check; the
        // balance and the history change only after it, so a refused withdrawal leaves no trace.
        if (!wholeOf(body.if_contains("bank")) ||
            findById(banks, *wholeOf(body.if_contains("bank"))) == nullptr) {
            return refused(422, "Choose a bank account.");
        }
        // "available" was read before this write, so the history entry can still use available -
        // requested: 1,000 less 300 records 700 as the amount left and -300 as the change.
        wallet["available_balance"] = available - requested;
        // The entry goes to the front, which puts the latest one on page 1 of wallet-history. Its
        // id comes from the list size before the insert, so four entries give 9005 and the next
        // withdrawal 9006.
        data.at("wallet_history")
            .get_array()
            .insert(data.at("wallet_history").get_array().begin(),
                    boost::json::object{
                        {"id",
                         9000 + static_cast<std::int64_t>(data.at("wallet_history").get_array().size()) + 1},
                        {"datetime", now()},
                        {"activity_type", "withdraw"},
                        {"activity_message", "Withdrawal requested"},
                        {"user_image", ""},
                        {"activity_data",
                         {{"amount", requested},
                          {"transaction_type", "debit"},
                          {"credit_debit_amount", -requested},
                          {"user_id", userId},
                          {"available_after", available - requested}}}});
        return ok("Your withdrawal request has been sent.");
    }

    // ---- Notifications ----
    if (path == "notification-list") {
        boost::json::array& rows = data.at("notifications").get_array();
        // Marking happens before counting, so this same answer already reports no unread rows. Any
        // other type, or none, just returns the list.
        if (body.if_contains("type") != nullptr && body.at("type") == boost::json::value("markas_read")) {
            for (boost::json::value& row : rows) {
                // Only unread rows get a time; rows read earlier keep the moment they were first
                // marked.
                if (row.at("read_at").is_null()) {
                    row.get_object()["read_at"] = now();
                }
            }
        }
        std::int64_t unread = 0;
        for (const boost::json::value& row : rows) {
            unread += row.at("read_at").is_null() ? 1 : 0;
        }
        return reply(200, boost::json::object{
                              {"status", true}, {"notification_data", rows}, {"all_unread_count", unread}});
    }

    // ---- Agent lookups ----
    if (path == "provider-zones") {
        // The account's zones are stored as ids and resolved to full zone objects here, in the
        // stored order. An id with no matching zone is left out.
        boost::json::array zones;
        for (const boost::json::value& id : data.at("provider_zones").get_array()) {
            if (boost::json::object* zone = findById(data.at("zones").get_array(), id.as_int64())) {
                zones.push_back(*zone);
            }
        }
        // Paging works on the resolved zones, so the totals do not count ids that were left out.
        // The page's rows are then moved one level down to match the shape of "zones".
        boost::json::object answer = page(zones, request);
        answer["data"] = boost::json::object{{"data", answer.at("data")}};
        return reply(200, answer);
    }
    if (path == "provideraddress-list") {
        return reply(200, page(data.at("addresses").get_array(), request));
    }
    if (path == "category-list") {
        return reply(200, page(data.at("categories").get_array(), request));
    }
    if (path == "subcategory-list") {
        // Filtering comes before paging, so the totals describe the chosen category alone. Without
        // a readable category id only rows that lack one themselves would match.
        const auto category = queryWhole(request, u"category_id");
        boost::json::array rows;
        for (const boost::json::value& row : data.at("subcategories").get_array()) {
            if (wholeOf(row.get_object().if_contains("category_id")) == category) {
                rows.push_back(row);
            }
        }
        return reply(200, page(rows, request));
    }
    // Sent exactly as stored, without the "status" and "data" wrapper most lists have; the slots
    // and countries go out in the same bare way.
    if (path == "payment-gateways") {
        return reply(200, data.at("gateways"));
    }

    // ---- Employee actions ----
    if (path == "employee-split/approve" || path == "employee-split/reject") {
        // Both answers are open to employee accounts only. They return a message and change no
        // record.
        if (!employee) {
            return refused(403, "Only an employee answers a commission split.");
        }
        return ok(path == "employee-split/approve" ? "Commission split approved."
                                                   : "Commission split declined.");
    }
    if (path == "handyman-update-available-status") {
        // Only 1, as a number or as text, reads as available; every other value and a missing
        // field answer as unavailable.
        return ok(wholeOf(body.if_contains("is_available")) == 1 ? "You are available."
                                                                 : "You are unavailable.");
    }
    if (path == "get-provider-slot") {
        return reply(200, data.at("slots"));
    }
    if (path == "handyman-reviews") {
        return reply(200, boost::json::object{{"status", true}, {"data", data.at("reviews")}});
    }
    // Reached when a path is registered in installRecords but has no branch above.
    return unknownRoute(request);
}
