// The home page's reminder of deal cases whose client still has to act on KYC: one page per deal case,
// refreshed every 60 s while in front and on every return to the foreground; a page opens its deal case.
#pragma once

#include "networks/rest_apis_kyc.h"
#include "screens/deal_case/kyc/booking_kyc_reminder_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QStackedWidget;
class QTimer;
class QVBoxLayout;

class BookingKycHomeReminder final : public QWidget {
    Q_OBJECT
public:
    using OpenDealCase = std::function<void(QWidget* from, std::int64_t bookingId)>;

    explicit BookingKycHomeReminder(OpenDealCase openDealCase, std::shared_ptr<BookingKycRepository> repository = {},
                                    QWidget* parent = nullptr);
    ~BookingKycHomeReminder() override;

    [[nodiscard]] const BookingKycReminderState& state() const { return m_state; }
    QCoro::Task<void> refresh();
    void timerTick();
    void showPage(int index);
    void openCurrent();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    OpenDealCase m_openDealCase;
    std::shared_ptr<BookingKycRepository> m_repository;
    BookingKycReminderState m_state;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTimer* m_timer = nullptr;
    bool m_awaitingReturn = false;
};
