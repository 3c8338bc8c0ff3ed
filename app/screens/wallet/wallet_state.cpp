// The wallet page and the wallet history.
#include "screens/wallet/wallet_state.h"

#include "store/app_store.h"
#include "locale/main.h"

#include <QPointer>

#include <chrono>

using namespace std::chrono_literals;

// Loads wallet transactions page by page and reports each change through one callback. load()
// counts a request in and starts run(), which hands the shared list to the request, takes the
// amounts and the end flag from its callbacks, and counts the request out again. changed() fires
// at both moments, so the view can show the waiting state and then the result. One subclass stays
// on page 1; the other moves on as its list is scrolled.
void WalletListState::load() {
    ++m_inFlight;
    [[maybe_unused]] auto task = run(m_page);
    // The session's wallet amount is refreshed alongside; the pages do not show it.
    [[maybe_unused]] auto amount = main::appStore().setUserWalletAmount();
    changed();
}

QCoro::Task<void> WalletListState::run(int page) {
    // The object may be destroyed while the request is awaited, so the callbacks and the code
    // after the await test this pointer before they touch a member.
    QPointer<QObject> self(this);
    rest_apis::WalletBalanceCallbacks callbacks;
    callbacks.availableBalance = [self, this](json_read::JsonNumber value) {
        if (self) {
            m_amounts.available = value.toDouble();
        }
    };
    callbacks.nonWithdrawableAmount = [self, this](json_read::JsonNumber value) {
        if (self) {
            m_amounts.locked = value.toDouble();
        }
    };
    callbacks.totalBalance = [self, this](json_read::JsonNumber value) {
        if (self) {
            m_amounts.total = value.toDouble();
        }
    };
    callbacks.lastPage = [self, this](bool last) {
        if (self) {
            m_endReached = last;
        }
    };
    bool ok = true;
    try {
        auto request = rest_apis::getWalletHistory(page, m_list, std::move(callbacks));
        (void)co_await std::move(request);
    } catch (...) {
        // No message: the amounts and rows stay as they were.
        ok = false;
    }
    if (!self) {
        co_return;
    }
    --m_inFlight;
    if (ok) {
        m_answered = true;
    }
    answered();
    changed();
}

void WalletListState::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}

void WalletState::refresh() {
    m_list->reset();
    m_page = 1;
    load();
}

std::vector<WalletHistory> WalletState::recentRows() const {
    const std::vector<WalletHistory>& all = rows();
    return {all.begin(), all.begin() + std::min<std::ptrdiff_t>(kRecentRows, static_cast<std::ptrdiff_t>(all.size()))};
}

void WalletHistoryState::refresh() {
    m_list->reset();
    m_page = 1;
    m_endReached = false;
    loadPage();
}

void WalletHistoryState::loadPage() {
    load();
    // The flag falls after 300 ms, not when the answer arrives; until then onScroll() ignores
    // further events.
    m_loadingMoreTimer = appClock().singleShot(300ms, [this] {
        m_loadingMoreTimer.release();
        m_loadingMore = false;
        changed();
    });
}

void WalletHistoryState::onScroll(int offset, int maximum) {
    if (m_endReached || m_loadingMore || maximum < 0) {
        return;
    }
    // With a maximum of 1000 the next page is requested from offset 760 on; a list too short to
    // scroll has maximum 0 and qualifies at once.
    if (offset >= maximum - kNextPageMargin) {
        m_loadingMore = true;
        ++m_page;
        loadPage();
    }
}

QString WalletHistoryState::countText() const {
    if (waiting() || rows().empty()) {
        return {};
    }
    return QString::number(rows().size()) + (m_endReached ? QString() : QStringLiteral("+"));
}
