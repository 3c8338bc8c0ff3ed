// The wallet page (balance card, quick actions, the five latest transactions) and the wallet history
// page (balance card over the list of every transaction, read page by page as it scrolls); both lay
// out by their own width.
#pragma once

#include "kivo/pages/paged_cards.h"
#include "screens/wallet/wallet_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QAbstractScrollArea;
class LoadingState;
class EmptyState;
class GlobalGlassAppBar;
class VirtualList;
class QVBoxLayout;
class WalletCardGlass;
class ZeltoLiquidButton;

// Where the wallet pages lead. Empty members get the pushed pages.
struct WalletOpeners {
    // The withdrawal page with the available amount; true after a submitted withdrawal.
    std::function<QCoro::Task<bool>(double available)> openWithdraw;
    std::function<void()> openHistory;
};

class WalletScreen final : public QWidget {
    Q_OBJECT
public:
    explicit WalletScreen(QWidget* parent = nullptr);
    // `sectionRoot`: hosted as the workspace's wallet section (no header, side padding 22); else a
    // pushed page with the floating glass header (back, Reload, the wallet's guide).
    explicit WalletScreen(WalletOpeners openers, QWidget* parent = nullptr, bool sectionRoot = false);
    [[nodiscard]] GlobalGlassAppBar* header() const { return m_header; }

    [[nodiscard]] WalletState& state() { return m_state; }
    [[nodiscard]] WalletCardGlass* card() const { return m_card; }
    // Empties the list and loads again (F5 does the same).
    void refresh() { m_state.refresh(); }

private:
    QCoro::Task<void> withdrawFromCard();
    QCoro::Task<void> withdrawFromQuickAction();
    void rebuild();
    void fill();
    WalletOpeners m_openers;
    WalletState m_state;
    WalletCardGlass* m_card;
    QVBoxLayout* m_rows;
    GlobalGlassAppBar* m_header = nullptr;
};

class WalletHistoryScreen final : public QWidget {
    Q_OBJECT
public:
    explicit WalletHistoryScreen(QWidget* parent = nullptr);
    // `sectionRoot` as for the wallet page (the pushed page's header has no guide).
    explicit WalletHistoryScreen(WalletOpeners openers, QWidget* parent = nullptr, bool sectionRoot = false);
    [[nodiscard]] GlobalGlassAppBar* header() const { return m_header; }

    [[nodiscard]] WalletHistoryState& state() { return m_state; }
    [[nodiscard]] WalletCardGlass* card() const { return m_card; }
    // The history list (its rows are painted cards, only the visible ones).
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] QAbstractScrollArea* scrollArea() const;
    // How many history cards the page made so far: a page that arrives makes only its own.
    [[nodiscard]] std::uint64_t cardsMade() const { return m_cards.made(); }
    void refresh() { m_state.refresh(); }

private:
    QCoro::Task<void> withdrawFromCard();
    void rebuild();
    void fill();
    WalletOpeners m_openers;
    WalletHistoryState m_state;
    WalletCardGlass* m_card;
    QLabel* m_count;
    VirtualList* m_list;
    LoadingState* m_loading;
    EmptyState* m_empty;
    LoadingState* m_loadingMore;
    PagedCards m_cards;
    double m_rowScale = 1.0;
    GlobalGlassAppBar* m_header = nullptr;
};
