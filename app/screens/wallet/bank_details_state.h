// The payout account list: pages of accounts, the cached list first, set as default, delete and the
// editor, each change of an account confirmed with a one-time code.
#pragma once

#include "networks/rest_apis_wallet.h"
#include "screens/wallet/bank_security_otp_sheet.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the payout account editor hands back after a save: the bank name as saved (trimmed).
struct SavedBank {
    QString bankName;
};

using PayoutEditorOpener = std::function<QCoro::Task<std::optional<SavedBank>>(std::optional<BankHistory> account)>;

class BankDetailsState final : public QObject {
public:
    enum class Phase { waiting, ready, failed };

    struct Collaborators {
        PayoutCodeCheck checkCode;
        // The delete confirmation dialog; true to go on.
        std::function<QCoro::Task<bool>()> confirmDelete;
        PayoutEditorOpener openEditor;
        // Default: the application toast.
        std::function<void(const QString&)> toast;
    };

    explicit BankDetailsState(Collaborators collaborators);

    // Loads page 1 (without the busy flag).
    void open();
    // Page 1 again (Reload, after the editor, after a change).
    void reload();
    // Page 1 under the busy flag (the error panel's "Reload").
    void retry();
    // The next page, when the end has not been reached.
    void nextPage();

    QCoro::Task<void> setDefault(BankHistory account);
    QCoro::Task<void> remove(BankHistory account);
    // Opens the editor for a new account (none) or `account`; reloads after a save.
    QCoro::Task<void> openEditor(std::optional<BankHistory> account);

    [[nodiscard]] Phase phase() const;
    // The accounts shown: the loaded ones, or the cached list while the first answer is awaited.
    [[nodiscard]] std::vector<BankHistory> accounts() const;
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] int page() const { return m_page; }
    // The latest list request has not ended.
    [[nodiscard]] bool loading() const { return m_inFlight; }
    [[nodiscard]] bool lastPageReached() const { return m_lastPage; }

    [[nodiscard]] static bool isDefault(const BankHistory& account) { return account.isDefault == 1; }
    // Which card actions an account offers under the current role flags.
    [[nodiscard]] static bool offersSetDefault(const BankHistory& account) { return !isDefault(account); }
    [[nodiscard]] static bool offersEdit();
    [[nodiscard]] static bool offersDelete(const BankHistory& account);
    [[nodiscard]] static bool offersAdd();
    // "—" when the holder is empty.
    [[nodiscard]] static QString holderText(const BankHistory& account);

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

private:
    void load(bool busy);
    QCoro::Task<void> runLoad(int page, std::uint64_t request, bool busy);
    void changed();
    // Asks for the security code for `action`, sends `request` for the account with its approval, then
    // reloads; a failure is shown as a toast.
    using ProvenRequest = QCoro::Task<BaseResponseModel> (*)(qint64 accountId,
                                                             payout_requests::PayoutApproval approval);
    QCoro::Task<void> provenChange(BankHistory account, QString action, ProvenRequest request);

    Collaborators m_collaborators;
    std::shared_ptr<rest_apis::BankList> m_list = std::make_shared<rest_apis::BankList>();
    std::shared_ptr<rest_apis::BankList> m_cached;
    int m_page = 1;
    bool m_lastPage = false;
    bool m_inFlight = false;
    bool m_answered = false;
    bool m_failed = false;
    QString m_error;
    std::uint64_t m_request = 0;
    std::function<void()> m_onChanged;
};
