// The pieces the wallet pages share: texts and panels in the theme, the balance card, the transaction
// row, and a pushed page that hands back a result.
#pragma once

#include "screens/wallet/wallet_state.h"
#include "screens/wallet/wallet_transaction.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QVariant>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoSurface;

namespace wallet_ui {

// A text in the current language through the UI copy table.
[[nodiscard]] QString copy(const char* english);
[[nodiscard]] QString copy(const QString& english);
enum class TextRole { title, body, caption, muted, amount };
// A label in the theme's colours for `role`, its accessible name the text.
[[nodiscard]] QLabel* label(const QString& text, TextRole role, QWidget* parent);
void setLabelColour(QLabel* label, const QColor& colour);
[[nodiscard]] ZeltoSurface* panel(QWidget* parent, double radius = 22);
// A text button (glass variant) with its accessible name.
[[nodiscard]] ZeltoLiquidButton* textButton(const QString& text, const QString& objectName, QWidget* parent);
// The colour of a transaction kind as text on the page's cards (readable in light and dark).
[[nodiscard]] QColor kindColour(WalletTransactionKind kind);
[[nodiscard]] QColor availableColour();
[[nodiscard]] QColor lockedColour();
// The amount in the configured price format.
[[nodiscard]] QString price(double amount);
// The scrolling frame of a wallet page: a column (spacing 14) at most `maxWidth` wide inside `margins`,
// centred in a scroll area that fills `page`.
struct ScrollingPage {
    QScrollArea* scroll;
    QWidget* content;
    QHBoxLayout* centred;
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
