// The payout account editor.
#include "screens/wallet/add_bank_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "screens/wallet/payout_requests.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/toast_rules.h"

#include <QPointer>

// Keeps the account form's texts and status and carries one save from check to answer. The page
// writes edits in with setText() and reads error() to mark its fields; save() then refuses an
// invalid form, waits for the one-time code, sends what fields() builds, and reports by toast and
// `finished`. The object may be deleted during either wait, so save() looks at a guard before it
// touches a member again. checkCode gets no default here and must be set before save() runs.
AddBankState::AddBankState(std::optional<BankHistory> account, Collaborators collaborators)
    : m_account(std::move(account)), m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.saveBank) {
        m_collaborators.saveBank = [](QList<QPair<QString, QString>> fields,
                                      payout_requests::PayoutApproval approval) {
            return payout_requests::saveBank(std::move(fields), std::move(approval));
        };
    }
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& text) { common::showAppToast(text); };
    }
    if (m_account) {
        m_texts.insert(BankField::bankName, m_account->bankName);
        m_texts.insert(BankField::branchName, m_account->branchName);
        m_texts.insert(BankField::accountNo, m_account->accountNo);
        m_texts.insert(BankField::ifscNo, m_account->ifscNo);
        m_texts.insert(BankField::mobileNo, m_account->mobileNo);
    }
}

// Judges the trimmed text, so spaces alone count as empty. For the account number only the length
// is tested: "1234" is refused, "12345" passes.
QString AddBankState::error(BankField field) const {
    const QString value = text(field).trimmed();
    switch (field) {
    case BankField::bankName:
    case BankField::branchName:
        return value.isEmpty() ? QStringLiteral("This field is required") : QString();
    case BankField::accountNo:
        if (value.isEmpty()) {
            return QStringLiteral("This field is required");
        }
        return value.size() < 5 ? QStringLiteral("Enter a valid account / IBAN number") : QString();
    case BankField::ifscNo:
    case BankField::mobileNo:
        break;
    }
    return {};
}

// Walks only the fields that error() can refuse; a new rule there needs its field in this list
// too, or save() would let it through.
bool AddBankState::isValid() const {
    for (const BankField field : {BankField::bankName, BankField::branchName, BankField::accountNo}) {
        if (!error(field).isEmpty()) {
            return false;
        }
    }
    return true;
}

QString AddBankState::actionText() const {
    return editMode() ? QStringLiteral("update this bank account") : QStringLiteral("add a new bank account");
}

// Edit mode sends the account's id and carries over values the form does not show, such as
// is_default; a new account sends an empty id and "0" for is_default.
QList<QPair<QString, QString>> AddBankState::fields(qint64 userId) const {
    const auto trimmed = [this](BankField field) { return text(field).trimmed(); };
    return {
        {QStringLiteral("id"), m_account ? QString::number(m_account->id) : QString()},
        {QStringLiteral("provider_id"), QString::number(userId)},
        {QStringLiteral("bank_name"), trimmed(BankField::bankName)},
        {QStringLiteral("branch_name"), trimmed(BankField::branchName)},
        {QStringLiteral("account_no"), trimmed(BankField::accountNo)},
        {QStringLiteral("ifsc_no"), trimmed(BankField::ifscNo)},
        {QStringLiteral("mobile_no"), trimmed(BankField::mobileNo)},
        {QStringLiteral("aadhar_no"), m_account ? m_account->aadharNo.trimmed() : QString()},
        {QStringLiteral("pan_no"), m_account ? m_account->panNo.trimmed() : QString()},
        {QStringLiteral("bank_attachment"), QString()},
        {QStringLiteral("status"), m_statusKey == QLatin1String("Active") ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("is_default"), m_account ? QString::number(m_account->isDefault) : QStringLiteral("0")},
    };
}

QCoro::Task<bool> AddBankState::save() {
    if (m_saving || !isValid()) {
        co_return false;
    }
    // Set before the code is asked for, so a second call during that wait returns false at the
    // top.
    m_saving = true;
    QPointer<QObject> self(this);
    auto check = m_collaborators.checkCode(actionText());
    const std::optional<payout_requests::PayoutApproval> approval = co_await std::move(check);
    if (!self) {
        co_return false;
    }
    if (!approval) {
        m_saving = false;
        co_return false;
    }
    AppStore& store = main::appStore();
    const QString bankName = text(BankField::bankName).trimmed();
    store.setLoading(true);
    std::optional<BaseResponseModel> answer;
    std::exception_ptr failure;
    try {
        auto request = m_collaborators.saveBank(fields(store.userId()), *approval);
        answer = co_await std::move(request);
    } catch (...) {
        // Kept for later rather than handled here, so the loading flag is lowered in one place for
        // success and failure alike.
        failure = std::current_exception();
    }
    // The store belongs to the app, so this comes before the guard; otherwise closing the page
    // during the upload would leave the whole app loading.
    store.setLoading(false);
    if (!self) {
        co_return false;
    }
    m_saving = false;
    if (failure) {
        m_collaborators.toast(payout_requests::failureText(failure));
        co_return false;
    }
    if (!answer) {
        co_return false;
    }
    const QString message = answer->message.value_or(QString());
    m_collaborators.toast(message.isEmpty() ? ui_copy::zeltoUiCopy(main::languages().languageCode(), QStringLiteral("Success")) : message);
    // Comes last, because it may close the page and delete this object; it is given the local
    // bankName, read before the upload.
    if (m_collaborators.finished) {
        m_collaborators.finished(SavedBank{bankName});
    }
    co_return true;
}
