// The wallet page (balance card, quick actions, the five latest transactions) and the wallet history
// page (balance card and every transaction, page by page); both lay out by their own width.
#pragma once

#include "screens/wallet/wallet_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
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
    explicit WalletScreen(WalletOpeners openers, QWidget* parent = nullptr);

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
};

class WalletHistoryScreen final : public QWidget {
    Q_OBJECT
public:
    explicit WalletHistoryScreen(QWidget* parent = nullptr);
    explicit WalletHistoryScreen(WalletOpeners openers, QWidget* parent = nullptr);

    [[nodiscard]] WalletHistoryState& state() { return m_state; }
    [[nodiscard]] WalletCardGlass* card() const { return m_card; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    void refresh() { m_state.refresh(); }

private:
    QCoro::Task<void> withdrawFromCard();
    void rebuild();
    void fill();
    WalletOpeners m_openers;
    WalletHistoryState m_state;
    WalletCardGlass* m_card;
    QLabel* m_count;
    QVBoxLayout* m_rows;
    QScrollArea* m_scroll;
};
