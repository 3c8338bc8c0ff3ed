// The booking sheet of one media service: the title and price, name, e-mail and phone (prefilled from the
// signed-in user), a preferred date, time and notes, the payment method (card; the wallets shown but not
// available here), the red error text and the pay button. It draws MediaBookingFlow and forwards input.
// Texts are shown in English as written, in every language.
#pragma once

#include "platform/card_payment_sheet.h"
#include "screens/media_shop/media_booking_flow.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GlassTextField;
class QLabel;
class ZeltoLiquidButton;

namespace media_shop {
// The card sheet a payment uses on this computer (the wiring installs the one the system chooses; none:
// the platform's, which says card payment is not available here).
struct CardSheet {
    std::unique_ptr<platform::CardPaymentSheet> owned;
    platform::CardPaymentSheet* sheet = nullptr;
};
using CardSheetSource = std::function<CardSheet(QPointer<QWidget> over)>;
void setCardSheetSource(CardSheetSource source);
// The flow's operations against the back end, paying on the card sheet over `over`.
[[nodiscard]] MediaBookingFlow::Operations bookingOperations(QPointer<QWidget> over);
// The form prefilled from the signed-in user.
[[nodiscard]] MediaBookingForm prefilledForm();
}  // namespace media_shop

class MediaBookingSheet final : public QWidget {
    Q_OBJECT
public:
    // `close` ends the sheet with the booked order, or with none (the close button).
    MediaBookingSheet(ZeltoMediaService service, MediaBookingForm prefill, MediaBookingFlow::Operations operations,
                      std::function<void(std::optional<MediaBookedOrder>)> close, QWidget* parent = nullptr);
    ~MediaBookingSheet() override;

    [[nodiscard]] MediaBookingFlow& flow() { return *m_flow; }
    [[nodiscard]] ZeltoLiquidButton* payButton() const { return m_pay; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    // What dismissing the sheet now hands back (a paid order still due, if any).
    [[nodiscard]] std::optional<MediaBookedOrder> pendingOrder() const { return m_flow->heldOrder(); }
    // Told of pendingOrder() whenever the sheet is drawn again (the opener keeps it past the sheet's life).
    std::function<void(const std::optional<MediaBookedOrder>&)> onPendingChanged;

private:
    void refresh();
    QCoro::Task<void> pickDate();

    std::unique_ptr<MediaBookingFlow> m_flow;
    std::function<void(std::optional<MediaBookedOrder>)> m_close;
    GlassTextField* m_name = nullptr;
    GlassTextField* m_email = nullptr;
    GlassTextField* m_phone = nullptr;
    GlassTextField* m_time = nullptr;
    GlassTextField* m_notes = nullptr;
    ZeltoLiquidButton* m_date = nullptr;
    QLabel* m_error = nullptr;
    ZeltoLiquidButton* m_pay = nullptr;
};

namespace media_shop {
// Opens the booking sheet for `service` over `context`'s window and waits for it: the order it handed
// back, or none (closed, dismissed without paying).
[[nodiscard]] QCoro::Task<std::optional<MediaBookedOrder>> openBookingSheet(QWidget* context, ZeltoMediaService service);
}  // namespace media_shop
