// The client-KYC card of a deal case: the buyer's compliance state, kept fresh every 60 s while the
// page is in front and on every return to the foreground; opens the KYC portal or the client-link
// sheet, and hands every record it adopts to the page.
#pragma once

#include "models/deals/booking_kyc.h"
#include "networks/rest_apis_kyc.h"
#include "screens/deal_case/kyc/booking_kyc_card_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;
class QVBoxLayout;

class BookingKycCard final : public QWidget {
    Q_OBJECT
public:
    using OnChange = std::function<void(const BookingKyc&)>;

    BookingKycCard(std::int64_t bookingId, BookingKyc record, OnChange onChange,
                   std::shared_ptr<BookingKycRepository> repository = {}, QWidget* parent = nullptr);
    ~BookingKycCard() override;

    [[nodiscard]] const BookingKycCardState& state() const { return m_state; }
    // The refresh (also the refresh button); dropped while one runs.
    QCoro::Task<void> refresh();
    // One tick of the 60 s timer: refreshes only while shown, in front and in the foreground.
    void timerTick();
    void openPortal();
    void toggleDetails();

private:
    void rebuild();
    [[nodiscard]] bool inFront() const;
    QCoro::Task<void> openInvitationSheet();

    std::int64_t m_bookingId;
    OnChange m_onChange;
    std::shared_ptr<BookingKycRepository> m_repository;
    BookingKycCardState m_state;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QTimer* m_timer = nullptr;
};
