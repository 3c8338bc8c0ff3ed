// The academy checkout page: the student and the program as chosen, the promo code with "Apply", the
// back end's summary, the way to pay, and the pay button that runs the payment flow; a completed flow
// shows its dialog and closes the page with true.
#pragma once

#include "platform/card_payment_sheet.h"
#include "screens/academy/payment_flow.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class AcademyShell;
class GlassTextField;
class QBoxLayout;
class QLabel;
class ZeltoLiquidButton;

namespace academy_payment {
// The card sheet a payment over a page uses on this computer (the wiring installs the sheet the system
// chooses; none: the platform's).
struct CardSheet {
    std::unique_ptr<platform::CardPaymentSheet> owned;
    platform::CardPaymentSheet* sheet = nullptr;
};
using CardSheetSource = std::function<CardSheet(QPointer<QWidget> over)>;
void setCardSheetSource(CardSheetSource source);
// The flow's operations against the back end, paying on the card sheet over `over`.
[[nodiscard]] AcademyPaymentFlow::Operations backEndOperations(QPointer<QWidget> over);
}  // namespace academy_payment

class StripeWaitingAcademyPaymentScreen final : public QWidget {
    Q_OBJECT
public:
    // `done` closes the page with its value (true after a completed flow).
    StripeWaitingAcademyPaymentScreen(AcademyCheckoutInput input, std::function<void(QVariant)> done,
                                      QWidget* parent = nullptr);
    StripeWaitingAcademyPaymentScreen(AcademyCheckoutInput input, AcademyPaymentFlow::Operations operations,
                                      std::function<void(QVariant)> done, QWidget* parent = nullptr);
    ~StripeWaitingAcademyPaymentScreen() override;

    [[nodiscard]] AcademyPaymentFlow& flow() { return *m_flow; }
    [[nodiscard]] ZeltoLiquidButton* payButton() const { return m_pay; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showCompletion(const AcademyPaymentFlow::Completion& completion);
    QWidget* detailsColumn();
    QWidget* paymentColumn();

    std::unique_ptr<AcademyPaymentFlow> m_flow;
    std::function<void(QVariant)> m_done;
    GlassTextField* m_promo = nullptr;
    ZeltoLiquidButton* m_apply = nullptr;
    QWidget* m_notices = nullptr;
    QWidget* m_summary = nullptr;
    QWidget* m_options = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_totalNote = nullptr;
    ZeltoLiquidButton* m_pay = nullptr;
    AcademyShell* m_shell = nullptr;
    QWidget* m_columns = nullptr;
    QBoxLayout* m_columnsBox = nullptr;
    QWidget* m_paymentColumn = nullptr;
};

namespace academy_screens {
// Pushes the checkout for `input`: true after a completed flow.
QCoro::Task<bool> openPayment(QWidget* context, AcademyCheckoutInput input);
}  // namespace academy_screens
