// The withdrawal request.
#include "screens/wallet/withdraw_state.h"

#include "locale/ui_copy.h"
#include "screens/wallet/payout_requests.h"
#include "services/error_reporting/error_reporting.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/toast_rules.h"

#include <QPointer>

#include <cmath>

namespace {

QString required(bool arabic) {
    return arabic ? QStringLiteral("هذا الحقل مطلوب") : QStringLiteral("This field is required");
}

// The English text doubles as the lookup key, so the wording passed in has to match the table's
// entry.
QString copy(bool arabic, const char* english) {
    return ui_copy::zeltoUiCopy(arabic ? QStringLiteral("ar") : QStringLiteral("en"), QString::fromUtf8(english));
}

}  // namespace

WithdrawState::WithdrawState(double available, Collaborators collaborators)
    : m_available(available), m_collaborators(std::move(collaborators)) {
    // Only the toast gets a default here; the other collaborators stay as the caller passed them.
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& text) { common::showAppToast(text); };
    }
}

double WithdrawState::parsedAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The first failing check decides the message. Text of only spaces is not empty, so it parses to 0
// and gets the "greater than 0" message. With 100 available, 100 passes and 100.01 is refused.
QString WithdrawState::amountError(const QString& text, double available, bool arabic,
                                   const NumExtension::PriceSettings& price) {
    if (text.isEmpty()) {
        return required(arabic);
    }
    const double amount = parsedAmount(text);
    if (amount <= 0) {
        return copy(arabic, "Please enter an amount greater than 0.");
    }
    // Tested before the upper limit, which would otherwise ask for an amount of at most 0.
    if (available == 0) {
        return copy(arabic, "Withdrawal is not allowed as your wallet balance is 0.");
    }
    if (amount > available) {
        return (arabic ? QStringLiteral("يرجى إدخال قيمة أقل من أو تساوي")
                       : QStringLiteral("Please add less than or equal to")) +
               QLatin1Char(' ') + NumExtension::toPriceFormat(available, price);
    }
    return {};
}

QString WithdrawState::accountError(bool arabic) const {
    return m_selected ? QString() : required(arabic);
}

// An id that is not in the loaded list leaves the selection as it was and notifies nobody.
void WithdrawState::select(qint64 accountId) {
    for (const BankHistory& account : m_accounts) {
        if (account.id == accountId) {
            m_selected = account;
            changed();
            return;
        }
    }
}

// The name is taken by value because it is read after the suspension, when a caller's reference
// could be gone.
QCoro::Task<void> WithdrawState::loadAccounts(QString preferredName) {
    QPointer<QObject> self(this);
    // The request holds its own share of the list, so the list outlives this object if it is
    // destroyed during the wait.
    const auto list = m_list;
    auto loading = payout_requests::sendWhileBusy(
        [list] { return rest_apis::getBankListDetail({}, list, 1, main::appStore().userId()); });
    const payout_requests::Sent sent = co_await std::move(loading);
    const std::exception_ptr& failure = sent.failure;
    if (!self) {
        co_return;
    }
    if (failure) {
        // No message on the page: the error goes to the reporter and the list stays.
        platform_errors::report(failure);
        co_return;
    }
    m_accounts = m_list->rows();
    // With no matching row, the earlier selection stays.
    for (const BankHistory& account : m_accounts) {
        if ((!preferredName.isEmpty() && account.bankName == preferredName) || account.isDefault == 1) {
            m_selected = account;
        }
    }
    changed();
}

// Repeats the form checks and returns false without a message; amountError and accountError supply
// the texts.
QCoro::Task<bool> WithdrawState::submit(bool arabic, NumExtension::PriceSettings price) {
    if (!amountError(m_amount, m_available, arabic, price).isEmpty() || !m_selected) {
        co_return false;
    }
    QPointer<QObject> self(this);
    // The bearer header authenticates the request: the body carries no session token.
    const boost::json::object body =
        rest_apis::withdrawalBody(main::appStore().userId(), m_selected->id, m_amount.trimmed());
    auto sending = payout_requests::sendWhileBusy([body] { return rest_apis::walletMoneyWithdrawal(body); });
    const payout_requests::Sent sent = co_await std::move(sending);
    const std::exception_ptr& failure = sent.failure;
    // Members may be touched only after this check, since the object can be destroyed while the
    // request runs.
    if (!self) {
        co_return false;
    }
    if (failure) {
        m_collaborators.toast(payout_requests::failureText(failure));
        co_return false;
    }
    if (m_collaborators.showSuccess) {
        m_collaborators.showSuccess();
    }
    co_return true;
}

QCoro::Task<void> WithdrawState::addBank() {
    QPointer<QObject> self(this);
    auto editor = m_collaborators.openEditor(std::nullopt);
    const std::optional<SavedBank> saved = co_await std::move(editor);
    // No saved account means nothing to reload, so the list and selection stay.
    if (!self || !saved) {
        co_return;
    }
    auto reload = loadAccounts(saved->bankName);
    co_await std::move(reload);
}

// Call after the members are updated, as the listener runs at once.
void WithdrawState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}
