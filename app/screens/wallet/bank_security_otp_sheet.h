// The security-code sheet that guards changes of payout accounts.
#pragma once

#include "screens/wallet/bank_security_otp_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class GlassTextField;
class OtpChannelChip;
class QLabel;
class ZeltoBottomSheet;
class ZeltoLiquidButton;

// Asks for a one-time code before a payout change: gives the approval once the back end accepted a code
// (with its proof when the answer carried one), none when the sheet was closed or dismissed or the
// account has no contact to send to.
using PayoutCodeCheck =
    std::function<QCoro::Task<std::optional<payout_requests::PayoutApproval>>(QString actionText)>;

class BankSecurityOtpSheet final : public QWidget {
    Q_OBJECT
public:
    // `finish` closes the sheet: with the approval, or with none (the close button).
    BankSecurityOtpSheet(QString actionText, QString email, QString contactNumber,
                         std::function<void(std::optional<payout_requests::PayoutApproval>)> finish,
                         BankSecurityOtpState::Collaborators collaborators = {}, QWidget* parent = nullptr);

    // Opens the sheet over the window of `context` for the signed-in user's e-mail and contact number.
    [[nodiscard]] static QCoro::Task<std::optional<payout_requests::PayoutApproval>> verify(QWidget* context,
                                                                                           QString actionText);

    [[nodiscard]] BankSecurityOtpState& state() { return m_state; }
    [[nodiscard]] GlassTextField* codeField() const { return m_codeField; }
    [[nodiscard]] ZeltoLiquidButton* mainButton() const { return m_main; }
    [[nodiscard]] ZeltoLiquidButton* resendButton() const { return m_resend; }

private:
    void refresh();
    void resizeEvent(QResizeEvent* event) override;
    BankSecurityOtpState m_state;
    std::function<void(std::optional<payout_requests::PayoutApproval>)> m_finish;
    QWidget* m_chipRow = nullptr;
    QList<OtpChannelChip*> m_chips;
    QWidget* m_codeStep = nullptr;
    QLabel* m_sent = nullptr;
    GlassTextField* m_codeField = nullptr;
    ZeltoLiquidButton* m_resend = nullptr;
    ZeltoLiquidButton* m_change = nullptr;
    ZeltoLiquidButton* m_main = nullptr;
    QWidget* m_blocker = nullptr;
};
