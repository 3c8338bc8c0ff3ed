// The home page's wallet card: total, available and locked amounts masked until Show.
#pragma once

#include "screens/wallet/home_wallet_card_state.h"
#include "ui/controls/tap_control.h"

#include <QWidget>

#include <functional>

class ClampedText;
class KivoLoader;
class QLabel;

// The card's Show / Hide pill: an eye (open while masked, crossed out while shown) or, while the
// amounts are fetched, a small activity indicator in its place, then "Show" or "Hide".
class HomeWalletVisibilityPill final : public TapControl {
    Q_OBJECT
public:
    explicit HomeWalletVisibilityPill(double scale, QWidget* parent = nullptr);
    void setState(bool shown, bool fetching);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QString iconName() const { return m_fetching ? QString() : m_icon; }
    [[nodiscard]] bool showsIndicator() const { return m_fetching; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QFont font() const;
    double m_scale;
    QString m_text;
    QString m_icon;
    bool m_fetching = false;
    KivoLoader* m_loader;
};

class HomeWalletSummaryCard final : public QWidget {
    Q_OBJECT
public:
    // `onTap` runs for a tap on the card outside the Show/Hide pill (the home page opens the wallet);
    // the visibility is written under `preferenceKey` ("home_wallet_masked" on the home page).
    HomeWalletSummaryCard(std::function<void()> onTap, QString preferenceKey, QWidget* parent = nullptr);

    // The window's shortest side / 390, clamped to 0.92 … 1.15.
    [[nodiscard]] static double scaleFor(double shortestSide);

    [[nodiscard]] HomeWalletCardState& state() { return m_state; }
    [[nodiscard]] HomeWalletVisibilityPill* visibilityPill() const { return m_pill; }
    [[nodiscard]] ClampedText* totalLabel() const { return m_total; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    std::function<void()> m_onTap;
    HomeWalletCardState m_state;
    HomeWalletVisibilityPill* m_pill;
    ClampedText* m_total;
    QLabel* m_available;
    QLabel* m_locked;
    ClampedText* m_hint;
};
