// The withdrawal request page (amount, payout account, Withdraw) and its success dialog.
#pragma once

#include "screens/wallet/withdraw_state.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QWidget>

#include <functional>

class GlassDropdownField;
class GlassTextField;
class LoaderWidget;
class QLabel;
class QComboBox;
class ZeltoLiquidButton;

class WithdrawRequest final : public QWidget {
    Q_OBJECT
public:
    // `closePage` closes the page with its result (true after a submitted withdrawal); collaborators
    // left empty get the page's own (pushed editor, success dialog).
    WithdrawRequest(double available, std::function<void(bool submitted)> closePage,
                    WithdrawState::Collaborators collaborators = {}, QWidget* parent = nullptr);

    // Pushes the page and waits: true after a submitted withdrawal.
    [[nodiscard]] static QCoro::Task<bool> open(QWidget* context, double available);

    [[nodiscard]] WithdrawState& state() { return m_state; }
    [[nodiscard]] GlassTextField* amountField() const { return m_amount; }
    [[nodiscard]] QComboBox* accountPicker() const { return m_picker; }
    [[nodiscard]] QLabel* accountErrorLabel() const { return m_accountError; }
    [[nodiscard]] ZeltoLiquidButton* withdrawButton() const { return m_withdraw; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> withdraw();
    void refreshAccounts();
    std::function<void(bool)> m_closePage;
    WithdrawState m_state;
    GlassTextField* m_amount = nullptr;
    QComboBox* m_picker = nullptr;
    QLabel* m_accountError = nullptr;
    ZeltoLiquidButton* m_withdraw = nullptr;
    LoaderWidget* m_loader = nullptr;
};

// "Successful" and the message with Done; not closed by a tap outside it or Escape. Done accepts.
class SuccessDialog final : public QDialog {
    Q_OBJECT
public:
    SuccessDialog(const QString& title, const QString& message, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
