// The pieces the wallet pages share (texts are the page kit's): panels in the theme, the balance card, the transaction
// row, and a pushed page that hands back a result.
#pragma once

#include "kivo/pages/page_frame.h"
#include "screens/wallet/wallet_state.h"
#include "screens/wallet/wallet_transaction.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QVariant>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoSurface;

namespace wallet_ui {

[[nodiscard]] ZeltoSurface* panel(QWidget* parent, double radius = 22);
// A text button (glass variant) with its accessible name.
[[nodiscard]] ZeltoLiquidButton* textButton(const QString& text, const QString& objectName, QWidget* parent);
// The colour of a transaction kind as text on the page's cards (readable in light and dark).
[[nodiscard]] QColor kindColour(WalletTransactionKind kind);
[[nodiscard]] QColor availableColour();
[[nodiscard]] QColor lockedColour();
// The amount in the configured price format.
[[nodiscard]] QString price(double amount);
// A wallet page's frame: the page kit's page frame filling `page`, its column (spacing 14) at most
// `maxWidth` wide and centred inside `margins`.
struct ScrollingPage {
    PageFrame* scroll;
    QWidget* frame;
    QVBoxLayout* column;
};
[[nodiscard]] ScrollingPage scrollingPage(QWidget* page, const QMargins& margins, int maxWidth);
// Removes every item of `layout`, deleting its widgets.
void clear(QVBoxLayout* layout);
// Shows the widgets just added to `layout` now (a layout would show them on the next turn).
void showAll(QVBoxLayout* layout);

// Pushes the page `build` makes on the navigator of `context` and waits until it closes: with the
// value handed to `done`, or an invalid value when it closed otherwise.
using ResultPageBuilder = std::function<QWidget*(QWidget* parent, std::function<void(QVariant)> done)>;
[[nodiscard]] QCoro::Task<QVariant> pushForResult(QWidget* context, ResultPageBuilder build, QString routeName);

}  // namespace wallet_ui

// The balance card: total, Withdraw, available and locked, and the note.
class WalletCardGlass final : public QWidget {
    Q_OBJECT
public:
    // `withdraw` runs when Withdraw is pressed.
    WalletCardGlass(std::function<void()> withdraw, QWidget* parent = nullptr);
    void setAmounts(const WalletAmounts& amounts);
    [[nodiscard]] ZeltoLiquidButton* withdrawButton() const { return m_withdraw; }
    [[nodiscard]] QString totalText() const;

private:
    QLabel* m_total;
    QLabel* m_available;
    QLabel* m_locked;
    ZeltoLiquidButton* m_withdraw;
};

// One wallet transaction as a row.
class WalletHistoryTile final : public QWidget {
    Q_OBJECT
public:
    explicit WalletHistoryTile(const WalletHistory& row, QWidget* parent = nullptr);
};
