// The demo back end's notifications and account: 120 notifications of every kind the notifications page
// sorts and routes (paged 25 at a time, markable as read), deal cases in every stage of both flows, and
// the deletion of the signed-in account.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace {

constexpr int kNotifications = 120;
constexpr std::int64_t kPageSize = 25;

ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

boost::json::object jsonBody(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

std::int64_t queryNumber(const RecordedRequest& request, QStringView key, std::int64_t fallback) {
    bool ok = false;
    const qlonglong value = request.queryItem(key).trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

std::string stamp(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

struct Kind {
    // Absent when empty ("notification-type" missing: the routing falls back to "type").
    const char* notificationType;
    const char* type;
    const char* subject;
    const char* message;
    // What "id" names: 'b' a deal case, 's' a deal record, 't' the deal case id as a text, '-' none.
    char id;
};

// Every kind the page sorts into tabs and routes on a tap.
constexpr std::array<Kind, 16> kKinds = {{
    {"booking", "booking_status", "Deal case updated", "The deal case moved to its next stage.", 'b'},
    {"booking", "booking_status", "", "A buyer uploaded a document.", 'b'},
    {"payment_message_status", "payment_message_status", "Payment received",
     "<p>The <b>reservation</b> payment was received.</p>", 'b'},
    {"wallet", "wallet_credit", "Commission credited", "Your commission was added to your wallet.", '-'},
    {"payout", "payout_sent", "Payout sent", "Your payout is on its way to your bank.", '-'},
    {"withdraw", "withdraw_request", "Withdrawal requested", "We received your withdrawal request.", '-'},
    {"wallet_booking", "wallet_booking", "Deal commission released", "A deal's commission reached your wallet.", 'b'},
    {"service_request_approved", "service_request_approved", "Deal record approved",
     "Your deal record was approved.", 's'},
    {"service_request_rejected", "service_request_rejected", "Deal record rejected",
     "Your deal record needs changes.", 's'},
    {"service_update", "service_update", "Listing refreshed", "Your deal record details were refreshed.", 's'},
    {"qova_briefing_weekly", "qova_briefing_weekly", "Your weekly brief", "Seven days of Dubai off-plan activity.", '-'},
    {"", "zelto_property_insight", "Market insight", "Prices moved in a community you follow.", '-'},
    {"announcement", "announcement", "", "ZELTO has a new look on the desktop.", '-'},
    {"", "booking", "", "A booking without a notification type.", 'b'},
    {"Booking_Update", "Booking_Update", "Booking update", "A type spelt with a capital letter.", 't'},
    {"booking", "booking_status", "Deal case note", "", 't'},
}};

boost::json::object notificationAt(int index, const QDateTime& newest) {
    const Kind& kind = kKinds[static_cast<std::size_t>(index) % kKinds.size()];
    const std::int64_t dealCase = 5001 + index % 60;
    boost::json::object data;
    switch (kind.id) {
    case 'b':
        data["id"] = dealCase;
        break;
    case 's':
        data["id"] = 3001 + index % 60;
        break;
    case 't':
        data["id"] = std::to_string(dealCase);
        break;
    default:
        data["id"] = nullptr;
        break;
    }
    data["type"] = kind.type;
    data["subject"] = kind.subject;
    data["message"] = kind.message;
    if (*kind.notificationType != '\0') {
        data["notification-type"] = kind.notificationType;
    }
    if (std::string_view(kind.type) == "zelto_property_insight") {
        data["title"] = "Dubai Marina rents up " + std::to_string(2 + index % 5) + "%";
        data["insight_id"] = demo_insights::seededId(static_cast<std::size_t>(index) % 4);
    }
    const QDateTime created = newest.addSecs(-3600LL * 7 * index);
    boost::json::object row;
    row["id"] = "n-" + std::to_string(index + 1);
    row["read_at"] = index % 3 == 0 ? boost::json::value(nullptr) : boost::json::value(stamp(created.addSecs(600)));
    row["created_at"] = stamp(created);
    row["profile_image"] = "";
    row["data"] = std::move(data);
    return row;
}

// Both flows' statuses, the off-plan list with its older name, an empty status and the rejections.
constexpr std::array<const char*, 13> kOffPlanStatuses = {
    "", "offplan_pending_reservation", "offplan_pending_zelto_approval_reservation", "offplan_reservation_rejected",
    "offplan_pending_downpayment_upload", "offplan_pending_payments", "offplan_pending_zelto_approval_downpayment",
    "offplan_downpayment_rejected", "offplan_pending_spa_upload", "offplan_pending_zelto_approval_spa",
    "offplan_spa_rejected", "offplan_closed", "offplan_financing_done"};
constexpr std::array<const char*, 4> kSecondaryStatuses = {"secondary_contract_a", "secondary_contract_b",
                                                           "secondary_contract_f", "secondary_trustee_appointment"};

}  // namespace

void DemoBackend::installProfile(StubServer& server) {
    boost::json::object& data = m_seed.records;
    // The seeded notifications first, then generated ones up to 120 (scaled with the seed's size), newest first.
    boost::json::array& notifications = data["notifications"].is_array() ? data["notifications"].get_array()
                                                                          : data["notifications"].emplace_array();
    const QDateTime newest = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto notificationCount = static_cast<int>(m_seed.scaled(kNotifications));
    for (int index = static_cast<int>(notifications.size()); index < notificationCount; ++index) {
        notifications.push_back(notificationAt(index, newest));
    }

    // Every stage of both flows: the deal cases take their flow's statuses in turn (the first off-plan
    // case without a status and without a QR code, so the card shows its first step).
    std::size_t offPlan = 0;
    std::size_t secondary = 0;
    for (boost::json::value& row : m_seed.dealCases) {
        boost::json::object& dealCase = row.get_object();
        const boost::json::value* kind = dealCase.if_contains("deal_kind");
        const bool isSecondary = kind != nullptr && kind->is_string() && kind->get_string() == "secondary";
        const char* status = isSecondary ? kSecondaryStatuses[secondary++ % kSecondaryStatuses.size()]
                                         : kOffPlanStatuses[offPlan++ % kOffPlanStatuses.size()];
        dealCase["status"] = status;
        if (*status == '\0') {
            dealCase["qr_token"] = nullptr;
            dealCase["qr_link"] = nullptr;
        }
    }

    // The list the notifications page asks for: one page of 25 (marking all read first when asked).
    server.on("POST", QStringLiteral("/api/notification-list"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::json::array& rows = m_seed.records.at("notifications").get_array();
        const boost::json::object body = jsonBody(request);
        if (const boost::json::value* type = body.if_contains("type");
            type != nullptr && type->is_string() && type->get_string() == "markas_read") {
            const std::string now = stamp(QDateTime::currentDateTimeUtc());
            for (boost::json::value& row : rows) {
                if (row.at("read_at").is_null()) {
                    row.get_object()["read_at"] = now;
                }
            }
        }
        std::int64_t unread = 0;
        for (const boost::json::value& row : rows) {
            unread += row.at("read_at").is_null() ? 1 : 0;
        }
        const std::int64_t perPage = std::clamp<std::int64_t>(queryNumber(request, u"per_page", kPageSize), 1, 100);
        const std::int64_t page = std::max<std::int64_t>(1, queryNumber(request, u"page", 1));
        boost::json::array slice;
        for (std::int64_t i = (page - 1) * perPage; i < std::min<std::int64_t>(page * perPage, rows.size()); ++i) {
            slice.push_back(rows[static_cast<std::size_t>(i)]);
        }
        return finish(reply(200, boost::json::object{
                                     {"status", true}, {"notification_data", slice}, {"all_unread_count", unread}}));
    });

    // The signed-in account is deleted: its sessions end and it can no longer sign in.
    server.on("POST", QStringLiteral("/api/delete-account"), [this](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const std::int64_t id = user->user.at("id").as_int64();
        for (auto token = m_tokens.begin(); token != m_tokens.end();) {
            token = token->second == id ? m_tokens.erase(token) : std::next(token);
        }
        saveSessions();
        std::erase_if(m_seed.accounts, [id](const demo_seed::Account& account) {
            return account.user.at("id").as_int64() == id;
        });
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Your account has been deleted."}}));
    });
}
