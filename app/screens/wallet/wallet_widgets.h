// The pieces the wallet pages share (texts, panels, buttons and figures are the page kit's): the kinds'
// colours, the page frame, the balance card and a transaction as a row or a card of the history list.
#pragma once

#include "kivo/pages/page_frame.h"
#include "kivo/pages/virtual_list.h"
#include "screens/wallet/wallet_state.h"
#include "screens/wallet/wallet_transaction.h"
#include "ui/controls/tap_control.h"

#include <QMargins>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class GlobalGlassAppBar;
class PriceWidget;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoSurface;

namespace wallet_ui {

// The colour of a transaction kind as text on the page's cards (readable in light and dark).
[[nodiscard]] QColor kindColour(WalletTransactionKind kind);
[[nodiscard]] QColor availableColour();
[[nodiscard]] QColor lockedColour();
// The amount in the configured price format.
[[nodiscard]] QString price(double amount);
// The shortest side of the size `widget` lays itself out for (the nearest media scope's, else its
// window's), the screen's while it has neither.
[[nodiscard]] double shortestSide(const QWidget* widget);
// That side / 390, clamped to 0.92 … 1.15: the scale the wallet pages, cards and rows size themselves by.
[[nodiscard]] double partScale(const QWidget* widget);
// A wallet page's frame: the page kit's page frame filling `page`, its column (spacing 14) at most
// `maxWidth` wide and centred inside `margins`.
struct ScrollingPage {
    PageFrame* scroll;
    QWidget* frame;
    QVBoxLayout* column;
};
[[nodiscard]] ScrollingPage scrollingPage(QWidget* page, const QMargins& margins, int maxWidth);
// Keeps `header` floating 16 × scale from the sides and 8 × scale from the top of `page`, and `space`
// above the content at the header's measured height (72 × scale until measured) plus 14 × scale.
void keepFloatingHeader(QWidget* page, GlobalGlassAppBar* header, QWidget* space, double scale);
// One wallet transaction as a card of the history list, keyed `key`, sized by `scale`: the kind's round
// badge, the title (two lines at most) over the date and the detail, and at the end the signed amount
// over the kind's pill, both in the kind's colour.
[[nodiscard]] VirtualCard historyCard(const WalletHistory& row, const QString& key, double scale);
// Shows the widgets just added to `layout` now (a layout would show them on the next turn).
void showAll(QVBoxLayout* layout);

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
    [[nodiscard]] PriceWidget* totalFigure() const;

private:
    // The total as a price in the surface's text colour, 22 × scale, scaled down to fit its room; made
    // again for a new amount or theme (its colour is read then).
    void placeTotal();
    double m_scale;
    double m_shownTotal = 0;
    QWidget* m_totalParent;
    QVBoxLayout* m_totalSlot;
    PriceWidget* m_total = nullptr;
    QLabel* m_available;
    QLabel* m_locked;
    ZeltoLiquidButton* m_withdraw;
};

// A quick action of the wallet page: a circular icon badge, a bold title over a small subtitle and a
// chevron pointing to the reading direction's end; the whole row is tappable.
class WalletQuickAction final : public TapControl {
    Q_OBJECT
public:
    WalletQuickAction(QString icon, QString title, QString subtitle, double scale, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    QString m_title;
    QString m_subtitle;
    double m_scale;
};

// One wallet transaction as a row.
class WalletHistoryTile final : public QWidget {
    Q_OBJECT
public:
    explicit WalletHistoryTile(const WalletHistory& row, QWidget* parent = nullptr);
};
