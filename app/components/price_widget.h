// Money on screen: the price text with its per-hour suffix or free-service label, and the wallet balance line.
#pragma once

#include "locale/formats.h"

#include <QColor>
#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;

namespace price_display {
// The configured currency symbol, side and decimals. The entry points this at the configuration store;
// until then amounts show without a symbol and with two decimals.
void setSettingsProvider(std::function<NumExtension::PriceSettings()> provider);
[[nodiscard]] NumExtension::PriceSettings settings();
// The amount text: the price format, or the free-service label ("Apartment" / "شقة").
[[nodiscard]] QString amountText(double amount, bool isFreeService, bool arabic);
// "/hr" or "/ساعة".
[[nodiscard]] QString hourlySuffix(bool arabic);
}  // namespace price_display

class PriceWidget final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double size = 16.0;
        std::optional<QColor> color;  // default the price orange 0xFFFF5A1F (deepened on light pages)
        std::optional<QColor> hourlyTextColor;
        bool isHourlyService = false;
        bool isFreeService = false;
        // Shrinks the figure (never grows it) so the whole text fits a narrower width; off: the figure
        // keeps its size and asks for its full width.
        bool scaleDownToFit = false;
    };
    explicit PriceWidget(double amount, QWidget* parent = nullptr);
    PriceWidget(double amount, Options options, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QColor amountColor() const;
    // The figure's pixel size now (below the asked size only while scaled down to fit).
    [[nodiscard]] int shownPixelSize() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fit();
    QFont m_amountFont;
    QFont m_suffixFont;
    double m_amount;
    Options m_options;
    QLabel* m_amountLabel;
    QLabel* m_suffix;
};

// "Wallet Balance: " and the balance, fetched once when shown; a refresh button when the fetch fails.
class WalletBalanceComponent final : public QWidget {
    Q_OBJECT
public:
    // The balance request (GET "user-wallet-balance" through the REST client in the app).
    using Loader = std::function<QFuture<double>()>;
    explicit WalletBalanceComponent(Loader loader, QWidget* parent = nullptr);

    enum class Phase { notStarted, waiting, done, failed };
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QString valueText() const;
    // Starts a new request; only the latest request's answer is shown.
    void loadBalance();

private:
    void show(Phase phase);
    Loader m_loader;
    Phase m_phase = Phase::notStarted;
    quint64 m_request = 0;
    double m_value = 0;
    QLabel* m_label;
    QWidget* m_content = nullptr;
    QHBoxLayout* m_row;
};
