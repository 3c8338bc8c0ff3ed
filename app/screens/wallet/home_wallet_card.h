// The home page's wallet card: total, available and locked amounts masked until Show.
#pragma once

#include "screens/wallet/home_wallet_card_state.h"

#include <QWidget>

#include <functional>

class QLabel;
class ZeltoLiquidButton;

class HomeWalletSummaryCard final : public QWidget {
    Q_OBJECT
public:
    // `onTap` runs for a tap on the card outside the Show/Hide pill (the home page opens the wallet);
    // the visibility is written under `preferenceKey` ("home_wallet_masked" on the home page).
    HomeWalletSummaryCard(std::function<void()> onTap, QString preferenceKey, QWidget* parent = nullptr);

    [[nodiscard]] HomeWalletCardState& state() { return m_state; }
    [[nodiscard]] ZeltoLiquidButton* visibilityPill() const { return m_pill; }
    [[nodiscard]] QLabel* totalLabel() const { return m_total; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    std::function<void()> m_onTap;
    HomeWalletCardState m_state;
    ZeltoLiquidButton* m_pill;
    QLabel* m_total;
    QLabel* m_available;
    QLabel* m_locked;
    QLabel* m_hint;
};
