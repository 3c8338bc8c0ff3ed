// The pieces the wallet pages share.
#include "screens/wallet/wallet_widgets.h"

#include "components/price_widget.h"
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

QString copy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

void setLabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* label(const QString& text, TextRole role, QWidget* parent) {
    const AppTheme& theme = DesignContext::instance().theme();
    auto* view = new QLabel(text, parent);
    view->setAccessibleName(text);
    view->setTextFormat(Qt::PlainText);
    QFont font;
    QColor colour = theme.scheme.onSurface;
    switch (role) {
    case TextRole::title:
        font = design::font(theme.text.titleMedium);
        font.setBold(true);
        break;
    case TextRole::amount:
        font = design::font(theme.text.titleLarge);
        font.setBold(true);
        break;
    case TextRole::body:
        font = design::font(theme.text.bodyMedium);
        break;
    case TextRole::caption:
        font = design::font(theme.text.bodySmall);
        colour = theme.palette.textSecondary;
        break;
    case TextRole::muted:
        font = design::font(theme.text.bodySmall);
        colour = theme.palette.textSecondary;
        view->setWordWrap(true);
        break;
    }
    view->setFont(font);
    setLabelColour(view, colour);
    return view;
}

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
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget();
    auto* centred = new QHBoxLayout(content);
    centred->setContentsMargins(margins);
    auto* frame = new QWidget(content);
    frame->setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    centred->addWidget(frame, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return {scroll, content, centred, frame, column};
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

using wallet_ui::TextRole;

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
    totals->addWidget(wallet_ui::label(wallet_ui::copy("Total Amount:"), TextRole::caption, card));
    m_total = wallet_ui::label(QString(), TextRole::amount, card);
    m_total->setObjectName(QStringLiteral("wallet_total"));
    totals->addWidget(m_total);
    first->addLayout(totals, 1);
    m_withdraw = new ZeltoLiquidButton(wallet_ui::copy("Withdraw"), card);
    m_withdraw->setObjectName(QStringLiteral("wallet_card_withdraw"));
    m_withdraw->setAccessibleName(wallet_ui::copy("Withdraw"));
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
        layout->addWidget(wallet_ui::label(wallet_ui::copy(title), TextRole::caption, box));
        QLabel* value = wallet_ui::label(QString(), TextRole::title, box);
        value->setObjectName(objectName);
        wallet_ui::setLabelColour(value, colour);
        layout->addWidget(value);
        stats->addWidget(box, 1);
        return value;
    };
    m_available = stat("Available Balance", QStringLiteral("wallet_available"), wallet_ui::availableColour());
    m_locked = stat("Locked", QStringLiteral("wallet_locked"), wallet_ui::lockedColour());
    column->addLayout(stats);
    column->addWidget(wallet_ui::label(wallet_ui::copy("Withdraw only from Available balance"), TextRole::muted, card));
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
    QLabel* title = wallet_ui::label(message.isEmpty() ? wallet_ui::copy("Transaction") : message, TextRole::title, card);
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("wallet_row_title"));
    middle->addWidget(title);
    const QString date = formats::formatDate(row.datetime.value_or(QString()), formats::currentDateSettings(), false, true);
    middle->addWidget(wallet_ui::label(date, TextRole::caption, card));
    const QString detail = wallet_rows::detailLine(row);
    if (!detail.isEmpty()) {
        QLabel* detailLabel = wallet_ui::label(detail, TextRole::caption, card);
        detailLabel->setObjectName(QStringLiteral("wallet_row_detail"));
        middle->addWidget(detailLabel);
    }
    layout->addLayout(middle, 1);

    auto* end = new QVBoxLayout();
    QLabel* amount = wallet_ui::label(wallet_rows::amountText(row, price_display::settings()), TextRole::title, card);
    amount->setObjectName(QStringLiteral("wallet_row_amount"));
    amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    amount->setMaximumWidth(160);
    wallet_ui::setLabelColour(amount, colour);
    end->addWidget(amount);
    QLabel* kind = wallet_ui::label(wallet_ui::copy(presentation.label()), TextRole::caption, card);
    kind->setObjectName(QStringLiteral("wallet_row_kind"));
    kind->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    wallet_ui::setLabelColour(kind, colour);
    end->addWidget(kind);
    layout->addLayout(end);
    setAccessibleName(title->text() + QStringLiteral(", ") + amount->text() + QStringLiteral(", ") + kind->text());
}
