// The wallet page and the wallet history page.
#include "screens/wallet/wallet_screen.h"

#include "kivo/pages/page_text.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "screens/auth/access_task_future.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/wallet/wallet_widgets.h"
#include "screens/wallet/withdraw_request.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>


namespace {

WalletOpeners withDefaults(WalletOpeners openers, QWidget* page) {
    QPointer<QWidget> self(page);
    if (!openers.openWithdraw) {
        openers.openWithdraw = [self](double available) { return WithdrawRequest::open(self, available); };
    }
    if (!openers.openHistory) {
        openers.openHistory = [self] {
            if (self) {
                desktop_navigation::desktopPush(
                    self, [](QWidget* parent) -> QWidget* { return new WalletHistoryScreen(parent); },
                    QStringLiteral("Wallet history"));
            }
        };
    }
    return openers;
}

// The scrolling frame both pages share: side padding 22, at most 1220 wide, centred.
QVBoxLayout* scrollingColumn(QWidget* page, QScrollArea** scrollOut) {
    const wallet_ui::ScrollingPage frame = wallet_ui::scrollingPage(page, QMargins(22, 0, 22, 18), 1220);
    *scrollOut = frame.scroll;
    return frame.column;
}

QWidget* loadingPanel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* box = wallet_ui::panel(parent, 18);
    box->setObjectName(objectName);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, box);
    indicator->setFixedSize(18, 18);
    layout->addWidget(indicator);
    layout->addWidget(page_text::label(text, page_text::Role::body, box), 1);
    return box;
}

QWidget* emptyPanel(QWidget* parent) {
    auto* box = wallet_ui::panel(parent, 18);
    box->setObjectName(QStringLiteral("wallet_empty"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->addWidget(page_text::label(design::context().copy("No Wallet History Found"), page_text::Role::heading, box));
    layout->addWidget(
        page_text::label(design::context().copy("You didn't top-up yet. Top-up your wallet to see here"), page_text::Role::caption, box, true));
    return box;
}

ZeltoLiquidButton* quickAction(const QString& title, const QString& subtitle, const QString& objectName,
                               QWidget* parent) {
    auto* button = new ZeltoLiquidButton(title + QStringLiteral(" · ") + subtitle, parent);
    button->setGlass(true);
    button->setObjectName(objectName);
    button->setAccessibleName(title);
    button->setAccessibleDescription(subtitle);
    return button;
}

}  // namespace

WalletScreen::WalletScreen(QWidget* parent) : WalletScreen(WalletOpeners{}, parent) {}

WalletScreen::WalletScreen(WalletOpeners openers, QWidget* parent)
    : QWidget(parent), m_openers(withDefaults(std::move(openers), this)) {
    setObjectName(QStringLiteral("wallet_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Wallet"));
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = scrollingColumn(this, &scroll);
    QWidget* frame = column->parentWidget();
    m_card = new WalletCardGlass([this] { [[maybe_unused]] auto task = withdrawFromCard(); }, frame);
    column->addWidget(m_card);

    auto* actions = wallet_ui::panel(frame);
    auto* actionsLayout = new QHBoxLayout(actions);
    actionsLayout->setContentsMargins(12, 12, 12, 12);
    ZeltoLiquidButton* quickWithdraw = quickAction(design::context().copy("Withdraw"), design::context().copy("Available Balance"),
                                                   QStringLiteral("wallet_quick_withdraw"), actions);
    quickWithdraw->setAction([this] { return access_tasks::toFuture(withdrawFromQuickAction()); });
    actionsLayout->addWidget(quickWithdraw, 1);
    ZeltoLiquidButton* quickHistory = quickAction(design::context().copy("Wallet History"), design::context().copy("View all"),
                                                  QStringLiteral("wallet_quick_history"), actions);
    quickHistory->setSyncAction([this] { m_openers.openHistory(); });
    actionsLayout->addWidget(quickHistory, 1);
    column->addWidget(actions);

    auto* heading = new QHBoxLayout();
    heading->addWidget(page_text::label(design::context().copy("Wallet History"), page_text::Role::heading, frame), 1);
    auto* viewAll = wallet_ui::textButton(design::context().copy("View all"), QStringLiteral("wallet_view_all"), frame);
    viewAll->setSyncAction([this] { m_openers.openHistory(); });
    heading->addWidget(viewAll);
    column->addLayout(heading);
    m_rows = new QVBoxLayout();
    m_rows->setSpacing(10);
    column->addLayout(m_rows);
    column->addStretch(1);

    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { m_state.refresh(); });
    m_state.setOnChanged([this] { rebuild(); });
    m_state.open();
}

QCoro::Task<void> WalletScreen::withdrawFromCard() {
    QPointer<QWidget> self(this);
    auto opened = m_openers.openWithdraw(m_state.amounts().available);
    const bool submitted = co_await std::move(opened);
    // The card's button refreshes only after a submitted withdrawal.
    if (self && submitted) {
        m_state.refresh();
    }
}

QCoro::Task<void> WalletScreen::withdrawFromQuickAction() {
    QPointer<QWidget> self(this);
    auto opened = m_openers.openWithdraw(m_state.amounts().available);
    (void)co_await std::move(opened);
    // The quick action refreshes whatever the withdrawal page answered.
    if (self) {
        m_state.refresh();
    }
}

void WalletScreen::rebuild() {
    fill();
    wallet_ui::showAll(m_rows);
}

void WalletScreen::fill() {
    m_card->setAmounts(m_state.amounts());
    wallet_ui::clear(m_rows);
    QWidget* parent = m_rows->parentWidget();
    if (m_state.waiting()) {
        m_rows->addWidget(loadingPanel(design::context().copy("Loading").toLower(), QStringLiteral("wallet_loading"), parent));
    }
    if (m_state.showsEmpty()) {
        m_rows->addWidget(emptyPanel(parent));
        return;
    }
    for (const WalletHistory& row : m_state.recentRows()) {
        m_rows->addWidget(new WalletHistoryTile(row, parent));
    }
}

WalletHistoryScreen::WalletHistoryScreen(QWidget* parent) : WalletHistoryScreen(WalletOpeners{}, parent) {}

WalletHistoryScreen::WalletHistoryScreen(WalletOpeners openers, QWidget* parent)
    : QWidget(parent), m_openers(withDefaults(std::move(openers), this)) {
    setObjectName(QStringLiteral("wallet_history_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Wallet History"));
    QVBoxLayout* column = scrollingColumn(this, &m_scroll);
    QWidget* frame = column->parentWidget();
    auto* back = new QHBoxLayout();
    back->addWidget(new BackWidget(std::nullopt, frame));
    back->addStretch(1);
    column->addLayout(back);
    m_card = new WalletCardGlass([this] { [[maybe_unused]] auto task = withdrawFromCard(); }, frame);
    column->addWidget(m_card);
    auto* heading = new QHBoxLayout();
    heading->addWidget(page_text::label(design::context().copy("Wallet History"), page_text::Role::heading, frame), 1);
    m_count = page_text::label(QString(), page_text::Role::body, frame);
    m_count->setObjectName(QStringLiteral("wallet_history_count"));
    heading->addWidget(m_count);
    column->addLayout(heading);
    m_rows = new QVBoxLayout();
    m_rows->setSpacing(10);
    column->addLayout(m_rows);
    column->addStretch(1);

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { m_state.onScroll(value, m_scroll->verticalScrollBar()->maximum()); });
    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { m_state.refresh(); });
    m_state.setOnChanged([this] { rebuild(); });
    m_state.open();
}

QCoro::Task<void> WalletHistoryScreen::withdrawFromCard() {
    QPointer<QWidget> self(this);
    auto opened = m_openers.openWithdraw(m_state.amounts().available);
    const bool submitted = co_await std::move(opened);
    if (self && submitted) {
        m_state.refresh();
    }
}

void WalletHistoryScreen::rebuild() {
    fill();
    wallet_ui::showAll(m_rows);
}

void WalletHistoryScreen::fill() {
    m_card->setAmounts(m_state.amounts());
    m_count->setText(m_state.countText());
    m_count->setAccessibleName(m_state.countText());
    wallet_ui::clear(m_rows);
    QWidget* parent = m_rows->parentWidget();
    if (m_state.waiting() && m_state.rows().empty()) {
        m_rows->addWidget(loadingPanel(design::context().copy("Loading").toLower(), QStringLiteral("wallet_loading"), parent));
        return;
    }
    if (m_state.showsEmpty()) {
        m_rows->addWidget(emptyPanel(parent));
        return;
    }
    for (const WalletHistory& row : m_state.rows()) {
        m_rows->addWidget(new WalletHistoryTile(row, parent));
    }
    if (m_state.showsLoadingMore()) {
        m_rows->addWidget(
            loadingPanel(design::context().copy("Loading more..."), QStringLiteral("wallet_loading_more"), parent));
    }
}
