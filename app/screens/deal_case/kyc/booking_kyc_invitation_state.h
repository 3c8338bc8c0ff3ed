// The rules of the client-link sheet: party, email check, the request id kept across retries, the
// identity check of the answer and the expiry check before sharing. No widgets.
#pragma once

#include "models/deals/booking_kyc.h"
#include "networks/rest_apis_kyc.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BookingKycInvitationState {
public:
    using Clock = std::function<QDateTime()>;
    using MakeId = std::function<QString()>;

    BookingKycInvitationState(std::int64_t bookingId, BookingKyc record, std::shared_ptr<BookingKycRepository> repository,
                              Clock now = {}, MakeId makeId = {});

    [[nodiscard]] const BookingKyc& record() const { return m_record; }
    [[nodiscard]] const QString& role() const { return m_role; }
    // Ignored while a request id exists.
    void setRole(const QString& role);
    [[nodiscard]] const QString& email() const { return m_email; }
    // Ignored while a request id exists.
    void setEmail(const QString& email);
    [[nodiscard]] bool locked() const { return m_requestId.has_value(); }
    [[nodiscard]] const std::optional<QString>& requestId() const { return m_requestId; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<QString>& fieldError() const { return m_fieldError; }
    [[nodiscard]] const std::optional<BookingKycInvitation>& invitation() const { return m_invitation; }
    [[nodiscard]] bool busy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    // At most 254 characters after trimming; one "@", a "." after it, no blanks.
    [[nodiscard]] static bool validEmail(const QString& text);
    // "Get customer link" / "Customer link ready".
    [[nodiscard]] QString title() const;
    // "Create secure link", "Retry link" or (busy) "Getting link…".
    [[nodiscard]] QString createLabel() const;

    // The create action. `stillShown` is asked after the request; nothing changes when it says no.
    QCoro::Task<void> create(std::function<bool()> stillShown);
    // Before share and copy: true while the link is valid; otherwise drops it with the expired message.
    bool checkExpiry();
    // The text handed to the share sheet (the two English pieces through `copy`).
    [[nodiscard]] QString shareText(const std::function<QString(const QString&)>& copy) const;

private:
    std::int64_t m_bookingId;
    BookingKyc m_record;
    std::shared_ptr<BookingKycRepository> m_repository;
    Clock m_now;
    MakeId m_makeId;
    QString m_role;
    QString m_email;
    std::optional<QString> m_requestId;
    std::optional<QString> m_error;
    std::optional<QString> m_fieldError;
    std::optional<BookingKycInvitation> m_invitation;
    bool m_busy = false;
};
