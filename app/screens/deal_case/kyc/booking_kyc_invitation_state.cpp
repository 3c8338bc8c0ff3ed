/*
 * Takes one link request from typed email to expiring link. Role and email can change until
 * create() accepts the email and makes a request id, which locks both. A failed or mismatched
 * answer keeps that id, so a retry repeats the same request, while a matching one fills the
 * invitation. checkExpiry() has to run before the link is used: it drops an expired one with its
 * id, which unlocks the form.
 */
#include "screens/deal_case/kyc/booking_kyc_invitation_state.h"

#include <QRegularExpression>
#include <QUuid>

BookingKycInvitationState::BookingKycInvitationState(std::int64_t bookingId, BookingKyc record,
                                                     std::shared_ptr<BookingKycRepository> repository, Clock now,
                                                     MakeId makeId)
    : m_bookingId(bookingId), m_record(std::move(record)), m_repository(std::move(repository)), m_now(std::move(now)),
      m_makeId(std::move(makeId)) {
    if (!m_now) {
        m_now = [] { return QDateTime::currentDateTimeUtc(); };
    }
    if (!m_makeId) {
        // QUuid::createUuid makes a random (version 4) UUID.
        m_makeId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    }
    if (!m_repository) {
        m_repository = std::make_shared<BookingKycRepository>();
    }
    m_role = m_record.invitationRoles.isEmpty() ? QStringLiteral("buyer") : m_record.invitationRoles.first();
}

// A role outside the record's list is ignored too.
void BookingKycInvitationState::setRole(const QString& role) {
    if (!locked() && m_record.invitationRoles.contains(role)) {
        m_role = role;
    }
}

void BookingKycInvitationState::setEmail(const QString& email) {
    if (!locked()) {
        m_email = email;
    }
}

bool BookingKycInvitationState::validEmail(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() > 254) {
        return false;
    }
    static const QRegularExpression kEmail(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
    return kEmail.match(trimmed).hasMatch();
}

QString BookingKycInvitationState::title() const {
    return m_invitation ? QStringLiteral("Customer link ready") : QStringLiteral("Get customer link");
}

QString BookingKycInvitationState::createLabel() const {
    if (m_busy) {
        return QStringLiteral("Getting link…");
    }
    return m_error ? QStringLiteral("Retry link") : QStringLiteral("Create secure link");
}

QCoro::Task<void> BookingKycInvitationState::create(std::function<bool()> stillShown) {
    if (m_busy) {
        co_return;
    }
    if (!validEmail(m_email)) {
        m_fieldError = QStringLiteral("Enter a valid customer email.");
        co_return;
    }
    m_fieldError.reset();
    m_busy = true;
    m_error.reset();
    // Made once and reused by later tries, until checkExpiry() clears it.
    if (!m_requestId) {
        m_requestId = m_makeId();
    }
    const QString email = m_email.trimmed().toLower();
    const QString role = m_role;
    std::optional<BookingKycInvitation> created;
    try {
        auto request = m_repository->createInvitation(m_bookingId, email, *m_requestId, role);
        BookingKycInvitation invitation = co_await std::move(request);
        // An answer for another party or email is dropped and ends as an error, like a failed
        // request.
        if (invitation.role == role && invitation.customerEmail == email) {
            created = std::move(invitation);
        }
    } catch (...) {
        created.reset();
    }
    // The owner, and this object with it, may be gone; up to here only locals are touched after
    // the wait.
    if (stillShown && !stillShown()) {
        co_return;
    }
    if (created) {
        m_invitation = std::move(created);
    } else {
        m_error = QStringLiteral("Could not get the link. Retry with the same email, or use the broker portal.");
    }
    m_busy = false;
}

bool BookingKycInvitationState::checkExpiry() {
    // A link expiring exactly now counts as expired.
    if (m_invitation && m_invitation->expiresAt > m_now()) {
        return true;
    }
    m_invitation.reset();
    m_requestId.reset();
    m_error = QStringLiteral("This link expired. Get a new link before sharing.");
    return false;
}

QString BookingKycInvitationState::shareText(const std::function<QString(const QString&)>& copy) const {
    return copy(QStringLiteral("Please complete your secure client verification for this deal.")) + QLatin1Char('\n') +
           (m_invitation ? m_invitation->url.toString(QUrl::FullyEncoded) : QString());
}
