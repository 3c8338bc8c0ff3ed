// The payout account list.
#include "screens/wallet/bank_details_state.h"

#include "screens/wallet/payout_requests.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"
#include "utils/toast_rules.h"

#include <QPointer>

BankDetailsState::BankDetailsState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)), m_cached(rest_apis::cachedBankList()) {
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& text) { common::showAppToast(text); };
    }
}

void BankDetailsState::open() {
    m_page = 1;
    load(false);
}

void BankDetailsState::reload() {
    m_page = 1;
    load(false);
}

void BankDetailsState::retry() {
    m_page = 1;
    load(true);
}

void BankDetailsState::nextPage() {
    // A second call during a load would skip a page, since m_page is raised before the request is
    // sent.
    if (m_lastPage || m_inFlight) {
        return;
    }
    ++m_page;
    load(true);
}

// Shared by all four ways to load. `busy` raises the app-wide loading flag; open() and reload()
// leave it alone. The closing changed() lets the page draw the new phase.
void BankDetailsState::load(bool busy) {
    if (busy) {
        main::appStore().setLoading(true);
    }
    // Set before runLoad(), because the coroutine starts at once and may finish within the call.
    // Set afterwards, it would overwrite the false stored there and block nextPage().
    m_inFlight = true;
    [[maybe_unused]] auto task = runLoad(m_page, ++m_request, busy);
    changed();
}

QCoro::Task<void> BankDetailsState::runLoad(int page, std::uint64_t request, bool busy) {
    QPointer<QObject> self(this);
    std::exception_ptr failure;
    try {
        auto answer = rest_apis::getBankListDetail(
            [self, this](bool last) {
                if (self) {
                    m_lastPage = last;
                }
            },
            m_list, page, main::appStore().userId());
        co_await std::move(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Done before the test for an outdated request, so a busy load that fails after being
    // superseded still lowers the flag.
    if (failure && busy) {
        main::appStore().setLoading(false);
    }
    // Only the newest request may change the state. If request 3 starts while 2 is running, the
    // answer to 2 stops here and m_inFlight stays true for 3.
    if (request != m_request) {
        co_return;
    }
    m_inFlight = false;
    if (failure) {
        m_failed = true;
        m_error = payout_requests::failureText(failure);
    } else {
        m_failed = false;
        m_answered = true;
        m_error.clear();
    }
    changed();
}

// A failure shows only while nothing is loading. A retry with neither an answer nor a cached list
// returns to waiting; once an answer has come, later reloads keep the list on screen.
BankDetailsState::Phase BankDetailsState::phase() const {
    if (m_failed && !m_inFlight) {
        return Phase::failed;
    }
    if (m_answered || (m_cached && m_inFlight)) {
        return Phase::ready;
    }
    return Phase::waiting;
}

std::vector<BankHistory> BankDetailsState::accounts() const {
    // The cached rows stand in until the first successful answer.
    if (!m_answered && m_cached) {
        return m_cached->rows();
    }
    return m_list->rows();
}

QCoro::Task<void> BankDetailsState::setDefault(BankHistory account) {
    // Every change of a payout account is confirmed with a code: the back end refuses it otherwise.
    auto change = provenChange(std::move(account), QStringLiteral("make this bank account the default"),
                               &payout_requests::chooseDefaultBank);
    co_await std::move(change);
}

QCoro::Task<void> BankDetailsState::remove(BankHistory account) {
    QPointer<QObject> self(this);
    auto confirm = m_collaborators.confirmDelete();
    const bool confirmed = co_await std::move(confirm);
    // Declining ends here, before a code is asked for.
    if (!self || !confirmed) {
        co_return;
    }
    auto change = provenChange(std::move(account), QStringLiteral("remove this bank account"), &payout_requests::deleteBank);
    co_await std::move(change);
}

// Runs in a fixed order: code check, request, reload. Without an approval nothing is sent, and a
// failed request shows a toast and leaves the list as it was.
QCoro::Task<void> BankDetailsState::provenChange(BankHistory account, QString action, ProvenRequest request) {
    QPointer<QObject> self(this);
    auto check = m_collaborators.checkCode(action);
    const std::optional<payout_requests::PayoutApproval> approval = co_await std::move(check);
    if (!self || !approval) {
        co_return;
    }
    const qint64 accountId = account.id;
    const payout_requests::PayoutApproval approved = *approval;
    auto sending =
        payout_requests::sendWhileBusy([request, accountId, approved] { return request(accountId, approved); });
    const payout_requests::Sent sent = co_await std::move(sending);
    const std::exception_ptr& failure = sent.failure;
    if (!self) {
        co_return;
    }
    if (failure) {
        m_collaborators.toast(payout_requests::failureText(failure));
        co_return;
    }
    reload();
}

QCoro::Task<void> BankDetailsState::openEditor(std::optional<BankHistory> account) {
    QPointer<QObject> self(this);
    auto editor = m_collaborators.openEditor(std::move(account));
    const std::optional<SavedBank> saved = co_await std::move(editor);
    // An editor closed without saving returns no value, so the list is not fetched again.
    if (self && saved) {
        reload();
    }
}

bool BankDetailsState::offersEdit() {
    return main::rolesAndPermissionStore().bankEdit();
}

bool BankDetailsState::offersDelete(const BankHistory& account) {
    return !isDefault(account) && main::rolesAndPermissionStore().bankDelete();
}

bool BankDetailsState::offersAdd() {
    return main::rolesAndPermissionStore().bankAdd();
}

QString BankDetailsState::holderText(const BankHistory& account) {
    return account.branchName.isEmpty() ? QStringLiteral("—") : account.branchName;
}

void BankDetailsState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}
