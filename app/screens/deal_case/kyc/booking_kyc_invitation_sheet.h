// The client-link sheet: the agent creates a private KYC link for the client of one deal case and
// shares or copies it.
#pragma once

#include "models/deals/booking_kyc.h"
#include "networks/rest_apis_kyc.h"
#include "screens/deal_case/kyc/booking_kyc_invitation_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QVBoxLayout;
class ZeltoBottomSheet;

class BookingKycInvitationSheet final : public QWidget {
    Q_OBJECT
public:
    BookingKycInvitationSheet(std::int64_t bookingId, BookingKyc record, std::shared_ptr<BookingKycRepository> repository,
                              ZeltoBottomSheet* sheet, QWidget* parent = nullptr);

    [[nodiscard]] BookingKycInvitationState& state() { return m_state; }
    QCoro::Task<void> create();
    void copyLink();
    void shareLink();
    // Close: true when a link was created, false otherwise.
    void closeSheet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    BookingKycInvitationState m_state;
    ZeltoBottomSheet* m_sheet;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
};

// Opens the sheet over the window of `context`; ends when it closes: true (closed after a link was
// created), false (closed without one) or none (dismissed).
QCoro::Task<std::optional<bool>> showBookingKycInvitationSheet(QWidget* context, std::int64_t bookingId, BookingKyc record,
                                                               std::shared_ptr<BookingKycRepository> repository);
