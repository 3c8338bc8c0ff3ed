// The pieces the wallet pages share.
#include "screens/wallet/wallet_widgets.h"

#include "components/price_widget.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "locale/formats.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <memory>

namespace wallet_ui {

ZeltoSurface* panel(QWidget* parent, double radius) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(radius);
    return surface;
}

ZeltoLiquidButton* textButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new ZeltoLiquidButton(text, parent);
    button->setGlass(true);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    return button;
}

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

void clear(QVBoxLayout* layout) {
    layout_items::clear(layout);
}

void showAll(QVBoxLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget(); widget != nullptr && widget->parentWidget() != nullptr &&
                                                           widget->parentWidget()->isVisible()) {
            widget->show();
        }
    }
}

QCoro::Task<QVariant> pushForResult(QWidget* context, ResultPageBuilder build, QString routeName) {
    // Finished once: with the page's value, or empty when the page goes without one.
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    auto settle = [promise](const QVariant& value) {
        if (!promise->future().isFinished()) {
            promise->addResult(value);
            promise->finish();
        }
    };
    QFuture<QVariant> closed = promise->future();
    desktop_navigation::desktopPush(
        context,
        [build = std::move(build), settle](QWidget* parent) -> QWidget* {
            auto page = std::make_shared<QPointer<QWidget>>();
            *page = build(parent, [settle, page](QVariant value) {
                settle(value);
                if (*page) {
                    desktop_navigation::desktopSafePop(*page);
                }
            });
            QObject::connect(*page, &QObject::destroyed, [settle] { settle(QVariant()); });
            return page->data();
        },
        routeName);
    // No page was built (no navigator): nothing to wait for.
    if (!promise->future().isFinished() && AppNavigator::root() == nullptr && AppNavigator::of(context) == nullptr) {
        settle(QVariant());
    }
    const QVariant value = co_await closed;
    co_return value;
}

}  // namespace wallet_ui


WalletCardGlass::WalletCardGlass(std::function<void()> withdraw, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wallet_card"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = wallet_ui::panel(this, 24);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);

    auto* first = new QHBoxLayout();
    auto* totals = new QVBoxLayout();
    totals->addWidget(page_text::label(design::context().copy("Total Amount:"), page_text::Role::caption, card));
    m_total = page_text::label(QString(), page_text::Role::title, card);
    m_total->setObjectName(QStringLiteral("wallet_total"));
    totals->addWidget(m_total);
    first->addLayout(totals, 1);
    m_withdraw = new ZeltoLiquidButton(design::context().copy("Withdraw"), card);
    m_withdraw->setObjectName(QStringLiteral("wallet_card_withdraw"));
    m_withdraw->setAccessibleName(design::context().copy("Withdraw"));
    m_withdraw->setFill(QColor(0xFFFF5A1F));
    m_withdraw->setRequestedHeight(48);
    m_withdraw->setSyncAction([withdraw = std::move(withdraw)] {
        if (withdraw) {
            withdraw();
        }
    });
    first->addWidget(m_withdraw, 0, Qt::AlignVCenter);
    column->addLayout(first);

    auto* stats = new QHBoxLayout();
    stats->setSpacing(12);
    const auto stat = [card, stats](const char* title, const QString& objectName, const QColor& colour) {
        auto* box = wallet_ui::panel(card, 16);
        box->setLevel(ZeltoSurfaceLevel::inset);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(12, 10, 12, 10);
        layout->addWidget(page_text::label(design::context().copy(title), page_text::Role::caption, box));
        QLabel* value = page_text::label(QString(), page_text::Role::heading, box);
        value->setObjectName(objectName);
        page_text::setColor(value, colour);
        layout->addWidget(value);
        stats->addWidget(box, 1);
        return value;
    };
    m_available = stat("Available Balance", QStringLiteral("wallet_available"), wallet_ui::availableColour());
    m_locked = stat("Locked", QStringLiteral("wallet_locked"), wallet_ui::lockedColour());
    column->addLayout(stats);
    column->addWidget(page_text::label(design::context().copy("Withdraw only from Available balance"), page_text::Role::caption, card, true));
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
    auto* card = wallet_ui::panel(this, 18);
    outer->addWidget(card);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);

    auto* middle = new QVBoxLayout();
    const QString message = wallet_rows::title(row);
    QLabel* title = page_text::label(message.isEmpty() ? design::context().copy("Transaction") : message, page_text::Role::heading, card);
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("wallet_row_title"));
    middle->addWidget(title);
    const QString date = formats::formatDate(row.datetime.value_or(QString()), formats::currentDateSettings(), false, true);
    middle->addWidget(page_text::label(date, page_text::Role::caption, card));
    const QString detail = wallet_rows::detailLine(row);
    if (!detail.isEmpty()) {
        QLabel* detailLabel = page_text::label(detail, page_text::Role::caption, card);
        detailLabel->setObjectName(QStringLiteral("wallet_row_detail"));
        middle->addWidget(detailLabel);
    }
    layout->addLayout(middle, 1);

    auto* end = new QVBoxLayout();
    QLabel* amount = page_text::label(wallet_rows::amountText(row, price_display::settings()), page_text::Role::heading, card);
    amount->setObjectName(QStringLiteral("wallet_row_amount"));
    amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    amount->setMaximumWidth(160);
    page_text::setColor(amount, colour);
    end->addWidget(amount);
    QLabel* kind = page_text::label(design::context().copy(presentation.label()), page_text::Role::caption, card);
    kind->setObjectName(QStringLiteral("wallet_row_kind"));
    kind->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    page_text::setColor(kind, colour);
    end->addWidget(kind);
    layout->addLayout(end);
    setAccessibleName(title->text() + QStringLiteral(", ") + amount->text() + QStringLiteral(", ") + kind->text());
}
