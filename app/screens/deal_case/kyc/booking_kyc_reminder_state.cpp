/*
 * Keeps the reminders that need action and the index of the one in view, so that a refresh does
 * not move the reader to another deal case. The index stays inside the list, or 0 when it is
 * empty.
 */
#include "screens/deal_case/kyc/booking_kyc_reminder_state.h"

#include <algorithm>
#include <optional>

void BookingKycReminderState::setIndex(int index) {
    if (m_reminders.empty()) {
        m_index = 0;
        return;
    }
    // With three reminders, 5 becomes 2 and -1 becomes 0. The empty list returns earlier because
    // clamp() needs an upper bound not below 0.
    m_index = std::clamp(index, 0, static_cast<int>(m_reminders.size()) - 1);
}

bool BookingKycReminderState::beginRefresh() {
    if (m_loading) {
        return false;
    }
    m_loading = true;
    return true;
}

// The booking in view is noted before the list is cleared, then looked up among the kept
// reminders; if it is gone, the first page is shown.
void BookingKycReminderState::applyAnswer(std::vector<BookingKycReminder> answer) {
    std::optional<std::int64_t> noted;
    if (m_index >= 0 && m_index < static_cast<int>(m_reminders.size())) {
        noted = m_reminders[static_cast<std::size_t>(m_index)].bookingId;
    }
    m_failed = false;
    m_reminders.clear();
    for (auto& reminder : answer) {
        if (reminder.kyc.actionRequired()) {
            m_reminders.push_back(std::move(reminder));
        }
    }
    m_index = 0;
    if (noted) {
        for (std::size_t i = 0; i < m_reminders.size(); ++i) {
            if (m_reminders[i].bookingId == *noted) {
                m_index = static_cast<int>(i);
                break;
            }
        }
    }
}

QString BookingKycReminderState::counterText() const {
    return QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(m_reminders.size());
}

QString BookingKycReminderState::titleOf(const BookingKyc& kyc) {
    // Connecting wins over customerReceived, here and in hintOf().
    if (kyc.connecting()) {
        return QStringLiteral("Connecting client KYC");
    }
    return kyc.customerReceived ? QStringLiteral("KYC needs attention") : QStringLiteral("Client KYC required");
}

QString BookingKycReminderState::hintOf(const BookingKyc& kyc) {
    if (kyc.connecting()) {
        return QStringLiteral("Open deal to check KYC");
    }
    return kyc.customerReceived ? QStringLiteral("Open deal to review KYC") : QStringLiteral("Open deal to send KYC");
}
