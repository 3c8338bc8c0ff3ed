// The withdrawal request: the amount's checks against the available balance, the payout account
// choice (the default, or the account just added), and the request itself.
#pragma once

#include "locale/formats.h"
#include "screens/wallet/bank_details_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class WithdrawState final : public QObject {
public:
    struct Collaborators {
        PayoutEditorOpener openEditor;
        // The success dialog; its Done closes the page with true.
        std::function<void()> showSuccess;
        std::function<void(const QString&)> toast;
    };

    WithdrawState(double available, Collaborators collaborators);

    // The amount's message, or empty when valid. `arabic` picks the texts' language; amounts use the
    // price format.
    [[nodiscard]] static QString amountError(const QString& text, double available, bool arabic,
                                             const NumExtension::PriceSettings& price);
    // The typed text as a number; 0 when it does not parse (Arabic-Indic digits and thousands
    // separators included).
    [[nodiscard]] static double parsedAmount(const QString& text);

    [[nodiscard]] double available() const { return m_available; }
    [[nodiscard]] const std::vector<BankHistory>& accounts() const { return m_accounts; }
    [[nodiscard]] const std::optional<BankHistory>& selected() const { return m_selected; }
    void select(qint64 accountId);
    [[nodiscard]] QString amountText() const { return m_amount; }
    void setAmountText(const QString& text) { m_amount = text; }
    // "This field is required" (in the language) when no account is chosen.
    [[nodiscard]] QString accountError(bool arabic) const;

    // Loads the accounts (page 1) under the busy flag; selects the default account or the one named
    // `preferredName`, whichever comes last in the list.
    QCoro::Task<void> loadAccounts(QString preferredName = {});
    // Checks the form and sends the request; true after a submitted withdrawal.
    QCoro::Task<bool> submit(bool arabic, NumExtension::PriceSettings price);
    // The editor for a new account; after a save the accounts load again, preferring the saved one.
    QCoro::Task<void> addBank();

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    void changed();

    double m_available;
    Collaborators m_collaborators;
    std::vector<BankHistory> m_accounts;
    std::optional<BankHistory> m_selected;
    QString m_amount;
    std::shared_ptr<rest_apis::BankList> m_list = std::make_shared<rest_apis::BankList>();
    std::function<void()> m_onChanged;
};
