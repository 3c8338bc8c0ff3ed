// The pieces the wallet pages share.
#include "screens/wallet/wallet_widgets.h"

#include "components/price_widget.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/formats.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "kivo/pages/page_controls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <memory>

namespace wallet_ui {

ScrollingPage scrollingPage(QWidget* page, const QMargins& margins, int maxWidth) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new PageFrame(PageFrame::Options{maxWidth, margins, 14}, page);
    outer->addWidget(scroll);
    return {scroll, scroll->column()->parentWidget(), scroll->column()};
}

namespace {

QColor readable(const QColor& wanted) {
    const AppTheme& theme = DesignContext::instance().theme();
    return text_contrast::readableOn(theme.palette.surfaceCard, {wanted, theme.scheme.onSurface});
}

}  // namespace

QColor kindColour(WalletTransactionKind kind) {
    const AppTheme& theme = DesignContext::instance().theme();
    switch (kind) {
    case WalletTransactionKind::requested:
        return readable(theme.dark ? QColor(0xFFFFB020) : QColor(0xFF8A5A00));
    case WalletTransactionKind::add:
        return readable(theme.palette.successText);
    case WalletTransactionKind::pending:
    case WalletTransactionKind::withdrawn:
        break;
    }
    return readable(theme.scheme.error);
}

QColor availableColour() {
    return kindColour(WalletTransactionKind::add);
}

QColor lockedColour() {
    return kindColour(WalletTransactionKind::withdrawn);
}

QString price(double amount) {
    return formats::toPriceFormat(amount, price_display::settings());
}

void showAll(QVBoxLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget(); widget != nullptr && widget->parentWidget() != nullptr &&
                                                           widget->parentWidget()->isVisible()) {
            widget->show();
        }
    }
}

}  // namespace wallet_ui


WalletCardGlass::WalletCardGlass(std::function<void()> withdraw, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wallet_card"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new SectionCard({}, {}, this);
    card->setPadding(QMargins(18, 18, 18, 18));
    card->setSpacing(12);
    outer->addWidget(card);

    auto* first = new QHBoxLayout();
    auto* totals = new QVBoxLayout();
    totals->addWidget(page_text::label(design::context().copy("Total Amount:"), page_text::Role::caption, card));
    m_total = page_text::named(page_text::label(QString(), page_text::Role::title, card), QStringLiteral("wallet_total"));
    totals->addWidget(m_total);
    first->addLayout(totals, 1);
    m_withdraw = page_buttons::primary(design::context().copy("Withdraw"), QStringLiteral("wallet_card_withdraw"), card, 48);
    m_withdraw->setSyncAction([withdraw = std::move(withdraw)] {
        if (withdraw) {
            withdraw();
        }
    });
    first->addWidget(m_withdraw, 0, Qt::AlignVCenter);
    card->body()->addLayout(first);

    auto* stats = new QHBoxLayout();
    stats->setSpacing(12);
    const auto stat = [card, stats](const char* title, const QString& objectName, const QColor& colour) {
        auto* tile = new FigureTile(design::context().copy(title), QString(), colour, card);
        tile->valueLabel()->setObjectName(objectName);
        stats->addWidget(tile, 1);
        return tile->valueLabel();
    };
    m_available = stat("Available Balance", QStringLiteral("wallet_available"), wallet_ui::availableColour());
    m_locked = stat("Locked", QStringLiteral("wallet_locked"), wallet_ui::lockedColour());
    card->body()->addLayout(stats);
    card->addWidget(page_text::label(design::context().copy("Withdraw only from Available balance"), page_text::Role::caption, card, true));
    setAmounts({});
}

void WalletCardGlass::setAmounts(const WalletAmounts& amounts) {
    const auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        label->setAccessibleName(text);
    };
    show(m_total, wallet_ui::price(amounts.shownTotal()));
    show(m_available, wallet_ui::price(amounts.available));
    show(m_locked, wallet_ui::price(amounts.locked));
}

QString WalletCardGlass::totalText() const {
    return m_total->text();
}

WalletHistoryTile::WalletHistoryTile(const WalletHistory& row, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wallet_row"));
    const WalletTransactionPresentation presentation = WalletTransactionPresentation::from(row);
    const QColor colour = wallet_ui::kindColour(presentation.kind);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = SectionCard::panel(this, 0, 18);
    card->setPadding(QMargins(14, 12, 14, 12));
    outer->addWidget(card);
    auto* layout = new QHBoxLayout();
    layout->setSpacing(12);
    card->body()->addLayout(layout);

    auto* middle = new QVBoxLayout();
    const QString title = wallet_rows::shownTitle(row);
    QLabel* titleLabel = page_text::named(page_text::label(title, page_text::Role::heading, card, true), QStringLiteral("wallet_row_title"));
    middle->addWidget(titleLabel);
    middle->addWidget(page_text::label(wallet_rows::dateText(row), page_text::Role::caption, card));
    const QString detail = wallet_rows::detailLine(row);
    if (!detail.isEmpty()) {
        middle->addWidget(page_text::named(page_text::label(detail, page_text::Role::caption, card), QStringLiteral("wallet_row_detail")));
    }
    layout->addLayout(middle, 1);

    auto* end = new QVBoxLayout();
    QLabel* amount = page_text::named(
        page_text::label(wallet_rows::amountText(row, price_display::settings()), page_text::Role::heading, card, false, colour),
        QStringLiteral("wallet_row_amount"));
    amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    amount->setMaximumWidth(160);
    end->addWidget(amount);
    QLabel* kind = page_text::named(
        page_text::label(design::context().copy(presentation.label()), page_text::Role::caption, card, false, colour),
        QStringLiteral("wallet_row_kind"));
    kind->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    end->addWidget(kind);
    layout->addLayout(end);
    setAccessibleName(titleLabel->text() + QStringLiteral(", ") + amount->text() + QStringLiteral(", ") + kind->text());
}

namespace wallet_ui {

VirtualCard historyCard(const WalletHistory& row, const QString& key) {
    const WalletTransactionPresentation presentation = WalletTransactionPresentation::from(row);
    const QColor colour = kindColour(presentation.kind);
    VirtualCard card;
    card.key = key;
    card.title = wallet_rows::shownTitle(row);
    card.subtitle.push_back(VirtualCardLine{wallet_rows::dateText(row), {}, 1, false});
    const QString detail = wallet_rows::detailLine(row);
    if (!detail.isEmpty()) {
        card.subtitle.push_back(VirtualCardLine{detail, {}, 1, false});
    }
    const QString amount = wallet_rows::amountText(row, price_display::settings());
    const QString kind = design::context().copy(presentation.label());
    card.pills.push_back(VirtualCardPill{amount, {}, colour});
    card.pills.push_back(VirtualCardPill{kind, {}, colour});
    card.accessibleName = card.title + QStringLiteral(", ") + amount + QStringLiteral(", ") + kind;
    return card;
}

}  // namespace wallet_ui
