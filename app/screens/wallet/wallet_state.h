// The wallet page and the wallet history: the three amounts, the transactions page by page, refresh.
#pragma once

#include "networks/rest_apis_wallet.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct WalletAmounts {
    double available = 0;
    double locked = 0;
    double total = 0;

    // The total shown: available + locked when the total is 0.
    [[nodiscard]] double shownTotal() const { return total == 0 ? available + locked : total; }
};

// What both wallet pages share: the amounts, the list and whether the first answer is awaited.
class WalletListState : public QObject {
public:
    [[nodiscard]] const WalletAmounts& amounts() const { return m_amounts; }
    [[nodiscard]] const std::vector<WalletHistory>& rows() const { return m_list->rows(); }
    // The paged list the rows are in.
    [[nodiscard]] const rest_apis::WalletHistoryList& list() const { return *m_list; }
    // A request is in flight and no answer has come in this page's life.
    [[nodiscard]] bool waiting() const { return m_inFlight > 0 && !m_answered; }
    [[nodiscard]] int page() const { return m_page; }
    // Requests started and not yet ended.
    [[nodiscard]] bool inFlight() const { return m_inFlight > 0; }

    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

protected:
    // Starts the request for the current page and the session's wallet amount.
    void load();
    void changed();
    virtual void answered() {}

    WalletAmounts m_amounts;
    std::shared_ptr<rest_apis::WalletHistoryList> m_list = std::make_shared<rest_apis::WalletHistoryList>();
    int m_page = 1;
    bool m_endReached = false;

private:
    QCoro::Task<void> run(int page);
    int m_inFlight = 0;
    bool m_answered = false;
    std::function<void()> m_onChanged;
};

class WalletState final : public WalletListState {
public:
    static constexpr int kRecentRows = 5;

    void open() { load(); }
    // Empties the list and loads page 1 again.
    void refresh();
    // The first five rows.
    [[nodiscard]] std::vector<WalletHistory> recentRows() const;
    // Neither waiting nor any row: the empty panel.
    [[nodiscard]] bool showsEmpty() const { return !waiting() && rows().empty(); }
};

class WalletHistoryState final : public WalletListState {
public:
    static constexpr int kNextPageMargin = 240;

    void open() { load(); }
    void refresh();
    // The scroll trigger: the next page when within 240 of the end, at most once per 300 ms.
    void onScroll(int offset, int maximum);

    [[nodiscard]] bool endReached() const { return m_endReached; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    // "50+" while more may come, "31" at the end, empty while waiting or without rows.
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool showsLoadingMore() const { return !rows().empty() && !m_endReached; }
    [[nodiscard]] bool showsEmpty() const { return !waiting() && rows().empty(); }

private:
    void loadPage();
    bool m_loadingMore = false;
    TimerHandle m_loadingMoreTimer;
};
