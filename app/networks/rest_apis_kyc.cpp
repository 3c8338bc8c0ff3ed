/*
 * Sends the requests about a deal case's client check and turns their answers into records. Each
 * repository method builds its request, waits for the answer object and picks out the part it
 * needs. The reminders are gathered page after page, with the free functions in
 * booking_kyc_answers reading each page without any network access. Nothing is kept between calls,
 * and no failure is caught on the way.
 */
#include "networks/rest_apis_kyc.h"

#include "networks/rest_api_requests.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

// Copies the text as UTF-8 with an explicit length, so the result does not depend on the temporary
// byte array.
boost::json::string jsonText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// The tail brings its own leading slash: id 42 with "/refresh" gives "booking-kyc/42/refresh".
QString kycPath(std::int64_t bookingId, const char* tail) {
    return QStringLiteral("booking-kyc/") + rest_requests::encoded(static_cast<qint64>(bookingId)) +
           QLatin1String(tail);
}

}  // namespace

namespace booking_kyc_answers {

std::vector<BookingKycReminder> remindersOf(const boost::json::object& answer) {
    std::vector<BookingKycReminder> list;
    const auto* data = answer.if_contains("data");
    if (data == nullptr || data->is_null()) {
        return list;
    }
    // Absent or null data means no reminders, but another shape is an error, so that a malformed
    // answer is not mistaken for an empty list.
    if (!data->is_array()) {
        throw json_read::JsonReadError("data", "list", data->is_object() ? "object" : "value");
    }
    for (const auto& element : data->get_array()) {
        if (!element.is_object()) {
            continue;
        }
        const auto& o = element.get_object();
        const auto* kyc = o.if_contains("kyc");
        const auto* id = o.if_contains("booking_id");
        // An element without a usable id or record is passed over and the rest of the page still
        // counts. A failure inside BookingKyc::fromJson is not caught and ends the whole page.
        if (kyc == nullptr || !kyc->is_object() || id == nullptr || !id->is_number()) {
            continue;
        }
        BookingKyc record = BookingKyc::fromJson(kyc->get_object());
        if (!record.actionRequired()) {
            continue;
        }
        BookingKycReminder reminder;
        // Boost.JSON keeps numbers in three kinds, and each getter may be used only for its own:
        // 42 is parsed as a signed integer, 42.0 as a double.
        if (id->is_double()) {
            reminder.bookingId = json_read::JsonNumber(id->get_double()).toInt64();
        } else if (id->is_int64()) {
            reminder.bookingId = id->get_int64();
        } else {
            reminder.bookingId = static_cast<std::int64_t>(id->get_uint64());
        }
        const auto* project = o.if_contains("project_name");
        if (project != nullptr && !project->is_null()) {
            reminder.projectName = project->is_string()
                                       ? QString::fromUtf8(project->get_string().data(),
                                                           static_cast<qsizetype>(project->get_string().size()))
                                       : json_read::textForm(*project);
        }
        reminder.kyc = std::move(record);
        list.push_back(std::move(reminder));
    }
    return list;
}

bool hasMore(const boost::json::object& answer) {
    const auto* value = answer.if_contains("has_more");
    // Strictly the JSON value true: a missing key, 1 or "true" reads as false and ends the paging.
    return value != nullptr && value->is_bool() && value->get_bool();
}

}  // namespace booking_kyc_answers

QCoro::Task<std::optional<BookingKyc>> BookingKycRepository::refresh(std::int64_t bookingId) {
    auto request = rest_requests::postObject(kycPath(bookingId, "/refresh"), boost::json::object{});
    const boost::json::object answer = co_await std::move(request);
    const auto* kyc = answer.if_contains("kyc");
    if (kyc == nullptr || !kyc->is_object()) {
        co_return std::nullopt;
    }
    co_return BookingKyc::fromJson(kyc->get_object());
}

// Pages are fetched one after another, since each answer decides whether there is a next. If page
// 1 says true and page 2 false, two requests are sent and the rows keep page order. A failure on a
// later page discards the rows already gathered.
QCoro::Task<std::vector<BookingKycReminder>> BookingKycRepository::reminders() {
    std::vector<BookingKycReminder> all;
    for (int page = 1;; ++page) {
        auto request = rest_requests::getObject(QStringLiteral("booking-kyc/reminders?page=") + QString::number(page));
        const boost::json::object answer = co_await std::move(request);
        std::vector<BookingKycReminder> rows = booking_kyc_answers::remindersOf(answer);
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        // The flag alone decides, not the row count: a page whose elements were all filtered out
        // does not stop the loop.
        if (!booking_kyc_answers::hasMore(answer)) {
            break;
        }
    }
    co_return all;
}

QCoro::Task<BookingKycInvitation> BookingKycRepository::createInvitation(std::int64_t bookingId, QString customerEmail,
                                                                         QString requestId, QString role) {
    boost::json::object body;
    body["request_id"] = jsonText(requestId);
    body["role"] = jsonText(role);
    body["customer_email"] = jsonText(customerEmail);
    auto request = rest_requests::postObject(kycPath(bookingId, "/invitations"), body);
    const boost::json::object answer = co_await std::move(request);
    const auto* invitation = answer.if_contains("invitation");
    // Unlike refresh, which answers none here, a missing invitation is a failure, because the
    // caller has no link to go on with.
    if (invitation == nullptr || !invitation->is_object()) {
        throw BookingKycFormatError();
    }
    co_return BookingKycInvitation::fromJson(invitation->get_object());
}
