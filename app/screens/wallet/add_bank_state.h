// The payout account editor: the form, its checks, the one-time code and the "save-bank" upload.
#pragma once

#include "screens/wallet/bank_details_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

enum class BankField { bankName, branchName, accountNo, ifscNo, mobileNo };

class AddBankState final : public QObject {
public:
    struct Collaborators {
        PayoutCodeCheck checkCode;
        // Default: payout_requests::saveBank.
        std::function<QCoro::Task<std::optional<BaseResponseModel>>(QList<QPair<QString, QString>> fields,
                                                                    payout_requests::PayoutApproval approval)>
            saveBank;
        // Closes the page with the saved account.
        std::function<void(SavedBank)> finished;
        std::function<void(const QString&)> toast;
    };

    AddBankState(std::optional<BankHistory> account, Collaborators collaborators);

    [[nodiscard]] bool editMode() const { return m_account.has_value(); }
    [[nodiscard]] QString text(BankField field) const { return m_texts.value(field); }
    void setText(BankField field, const QString& text) { m_texts.insert(field, text); }
    // "Active" or "Inactive".
    [[nodiscard]] QString statusKey() const { return m_statusKey; }
    void setStatusKey(const QString& key) { m_statusKey = key; }

    // The field's message in English (the page passes it through the UI copy); empty when valid.
    [[nodiscard]] QString error(BankField field) const;
    [[nodiscard]] bool isValid() const;
    // "update this bank account" / "add a new bank account".
    [[nodiscard]] QString actionText() const;
    // The "save-bank" fields in the order the back end reads them.
    [[nodiscard]] QList<QPair<QString, QString>> fields(qint64 userId) const;

    // Checks, asks for the code, uploads. False when nothing was saved.
    QCoro::Task<bool> save();
    [[nodiscard]] bool saving() const { return m_saving; }

private:
    std::optional<BankHistory> m_account;
    Collaborators m_collaborators;
    QMap<BankField, QString> m_texts;
    QString m_statusKey = QStringLiteral("Active");
    bool m_saving = false;
};
