// The home page's wallet card.
#include "screens/wallet/home_wallet_card_state.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/wallet/payout_requests.h"
#include "utils/toast_rules.h"

#include <QPointer>

// Keeps whether the wallet amounts are shown and loads them once, on demand. Each toggle flips the
// visibility, stores it and reports the change; a Show without loaded amounts goes on to fetch
// them. A new object starts masked and writes that to the preference without reading the old
// value.
HomeWalletCardState::HomeWalletCardState(QString preferenceKey, Collaborators collaborators)
    : m_key(std::move(preferenceKey)), m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& text) {
            if (!text.isEmpty()) {
                common::showAppToast(text);
            }
        };
    }
    writeVisibility();
}

QString HomeWalletCardState::hint() const {
    if (!m_shown) {
        return QStringLiteral("Balance hidden. Tap Show to fetch & display.");
    }
    return m_fetched ? QStringLiteral("Tap to open wallet") : QStringLiteral("Fetching balance...");
}

QCoro::Task<void> HomeWalletCardState::toggle() {
    m_shown = !m_shown;
    writeVisibility();
    changed();
    // After a failed fetch m_fetched is still false, so the next Show tries again; after a
    // success, later Shows use the kept amounts.
    if (m_shown && !m_fetched) {
        auto fetching = fetch();
        co_await std::move(fetching);
    }
}

QCoro::Task<void> HomeWalletCardState::fetch() {
    // Show, Hide and Show again during one fetch gets here twice; the second call leaves, and the
    // first one's answer serves both.
    if (m_fetching) {
        co_return;
    }
    m_fetching = true;
    changed();
    QPointer<QObject> self(this);
    // The callbacks fill this shared copy rather than members, so they don't touch the object if
    // it is gone and a failed request leaves the amounts unchanged.
    auto amounts = std::make_shared<WalletAmounts>();
    rest_apis::WalletBalanceCallbacks callbacks;
    callbacks.availableBalance = [amounts](json_read::JsonNumber value) { amounts->available = value.toDouble(); };
    callbacks.nonWithdrawableAmount = [amounts](json_read::JsonNumber value) { amounts->locked = value.toDouble(); };
    callbacks.totalBalance = [amounts](json_read::JsonNumber value) { amounts->total = value.toDouble(); };
    std::exception_ptr failure;
    try {
        auto request = rest_apis::getWalletHistory(1, nullptr, std::move(callbacks));
        (void)co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // The object may be destroyed during the wait; no member may be used before this check.
    if (!self) {
        co_return;
    }
    if (failure) {
        m_collaborators.toast(payout_requests::failureText(failure));
    } else {
        m_amounts = *amounts;
        m_amounts.total = m_amounts.shownTotal();
        m_fetched = true;
    }
    // Cleared on success and failure alike, else the pill would keep its indicator and fetch()
    // would refuse to run again.
    m_fetching = false;
    changed();
}

void HomeWalletCardState::writeVisibility() const {
    if (auto* preferences = platform_services::get<platform::PreferenceStore>()) {
        (void)preferences->setBool(m_key, m_shown);
    }
}

void HomeWalletCardState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}
