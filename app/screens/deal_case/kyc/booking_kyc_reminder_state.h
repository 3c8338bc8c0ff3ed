// The rules of the home reminder of deal cases that wait for their client's KYC: the pages, the page
// in view across refreshes, the failure panel. No widgets.
#pragma once

#include "models/deals/booking_kyc.h"

#include <QString>

#include <vector>

class BookingKycReminderState {
public:
    [[nodiscard]] const std::vector<BookingKycReminder>& reminders() const { return m_reminders; }
    [[nodiscard]] int index() const { return m_index; }
    void setIndex(int index);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }

    // False while a refresh runs (the trigger is dropped).
    [[nodiscard]] bool beginRefresh();
    // A successful answer: only the reminders whose client must act; the deal in view stays in view.
    void applyAnswer(std::vector<BookingKycReminder> answer);
    void applyFailure() { m_failed = true; }
    void endRefresh() { m_loading = false; }

    [[nodiscard]] bool showsCarousel() const { return !m_reminders.empty(); }
    [[nodiscard]] bool showsNavigation() const { return m_reminders.size() >= 2; }
    [[nodiscard]] bool showsRetryPanel() const { return m_reminders.empty() && m_failed; }
    [[nodiscard]] bool canGoBack() const { return m_index > 0; }
    [[nodiscard]] bool canGoForward() const { return m_index + 1 < static_cast<int>(m_reminders.size()); }
    // "2 / 3"
    [[nodiscard]] QString counterText() const;

    // Copy keys for one page.
    [[nodiscard]] static QString titleOf(const BookingKyc& kyc);
    [[nodiscard]] static QString hintOf(const BookingKyc& kyc);

private:
    std::vector<BookingKycReminder> m_reminders;
    int m_index = 0;
    bool m_loading = false;
    bool m_failed = false;
};
