// The client-KYC requests of one deal case: refresh its state, list the deal cases that wait for their
// client, create a client link. Catches nothing: transport failures and refusals arrive as
// ZeltoNetworkException, answers of the wrong shape as json_read::JsonReadError or
// BookingKycFormatError.
#pragma once

#include "models/deals/booking_kyc.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class BookingKycRepository {
public:
    virtual ~BookingKycRepository() = default;

    // POST "booking-kyc/<id>/refresh" {}; none when the answer has no "kyc" object.
    [[nodiscard]] virtual QCoro::Task<std::optional<BookingKyc>> refresh(std::int64_t bookingId);
    // GET "booking-kyc/reminders?page=N" from page 1 while "has_more" is true; only deal cases whose
    // client still has to act.
    [[nodiscard]] virtual QCoro::Task<std::vector<BookingKycReminder>> reminders();
    // POST "booking-kyc/<id>/invitations" {"request_id", "role", "customer_email"} (email already
    // trimmed and lower-cased by the caller).
    [[nodiscard]] virtual QCoro::Task<BookingKycInvitation> createInvitation(std::int64_t bookingId,
                                                                             QString customerEmail,
                                                                             QString requestId, QString role);
};

namespace booking_kyc_answers {
// The reminders of one answer page (elements that are not usable are skipped); throws
// json_read::JsonReadError when "data" is neither a list nor null/absent.
[[nodiscard]] std::vector<BookingKycReminder> remindersOf(const boost::json::object& answer);
// "has_more" is JSON true.
[[nodiscard]] bool hasMore(const boost::json::object& answer);
}  // namespace booking_kyc_answers
