// The wallet page and the wallet history page.
#include "screens/wallet/wallet_screen.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/virtual_list.h"
#include "screens/auth/access_task_future.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/wallet/wallet_widgets.h"
#include "screens/wallet/withdraw_request.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include "networks/rest_apis.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>


namespace {

// Builds the two wallet pages around state objects that do the loading: a page creates its widgets
// once, registers its rebuild as the change callback, then opens the state, and later changes flow
// back through fill(). Both share the helpers for the frame, canvas and floating header, which
// differ between a workspace section root and a pushed page. Navigation goes through openers, and
// the ones not supplied are filled in here, so the pages call them without checking. The overview
// page recreates its few recent rows at each change, while the history page hands cards to a
// virtual list.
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

// The scrolling frame both pages share, at most 1220 wide, centred: side padding 22 at a section root,
// else 16 × scale; bottom 18 × scale.
QMargins frameMargins(bool sectionRoot, double s) {
    // At scale 0.92 a pushed page gets lround(14.72) = 15 at the sides and lround(16.56) = 17 at
    // the bottom; a section root, built with scale 1, gets 22 and 18.
    const int side = sectionRoot ? 22 : static_cast<int>(std::lround(16 * s));
    return {side, 0, side, static_cast<int>(std::lround(18 * s))};
}

// Returns the column to fill and hands the scroll area back through `scrollOut`, which must not be
// null. The column's parent widget is the right parent for whatever goes into it.
QVBoxLayout* scrollingColumn(QWidget* page, QScrollArea** scrollOut, bool sectionRoot, double s) {
    const wallet_ui::ScrollingPage frame = wallet_ui::scrollingPage(page, frameMargins(sectionRoot, s), 1220);
    if (!sectionRoot) {
        // The canvas shows through the scroll area, which would fill it with the window colour.
        frame.scroll->viewport()->setAutoFillBackground(false);
        frame.scroll->widget()->setAutoFillBackground(false);
    }
    *scrollOut = frame.scroll;
    return frame.column;
}

// Outside a workspace section the page stands on the app canvas, which holds its scrolling column; a
// section root takes the workspace's background and builds on the page itself.
QWidget* canvasFor(QWidget* page, bool sectionRoot) {
    // The widget returned has had no layout set here in either case, so the caller can install its
    // own; a pushed page's own layout is already taken up by the canvas.
    if (sectionRoot) {
        return page;
    }
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(page);
    canvas->setObjectName(QStringLiteral("wallet_canvas"));
    outer->addWidget(canvas);
    return canvas;
}

// The pushed page's floating header: the title, back (closes the page), Reload, and the guide when given.
GlobalGlassAppBar* floatingHeader(QWidget* page, QVBoxLayout* column, double s, const QString& title,
                                  std::optional<QString> guideKey, std::function<void()> reload) {
    GlobalGlassAppBar::Options bar;
    bar.title = title;
    bar.scale = s;
    bar.showBack = true;
    bar.canGoBack = true;
    // Holds the page weakly, so a back action that arrives after the page is gone does nothing.
    bar.onBack = [self = QPointer<QWidget>(page)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    bar.onReload = std::move(reload);
    bar.guideKey = std::move(guideKey);
    auto* header = new GlobalGlassAppBar(bar, page);
    header->setObjectName(QStringLiteral("wallet_header"));
    // The header is a child of the page and floats over the scrolling column, so this empty widget
    // at the top of the column holds the room for it. Without it the first card would start
    // underneath the header.
    auto* space = new QWidget(column->parentWidget());
    space->setObjectName(QStringLiteral("wallet_header_space"));
    column->insertWidget(0, space);
    wallet_ui::keepFloatingHeader(page, header, space, s);
    return header;
}

// The wallet pages' own loading text, in lower case ("جاري التحميل" in Arabic).
QString loadingText() {
    return DesignContext::instance().pick(QStringLiteral("Loading"), QStringLiteral("جاري التحميل")).toLower();
}

QWidget* loadingPanel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* state = new LoadingState(LoadingState::Style::line, text, 3, parent);
    state->setObjectName(objectName);
    return state;
}

// Made anew for each fill of the overview page, which deletes its rows as a whole; the history
// page keeps one panel and toggles it.
QWidget* emptyPanel(QWidget* parent) {
    auto* state = new EmptyState(design::context().copy("No Wallet History Found"),
                                 design::context().copy("You didn't top-up yet. Top-up your wallet to see here"), {}, {}, {}, parent);
    state->setObjectName(QStringLiteral("wallet_empty"));
    return state;
}

}  // namespace

WalletScreen::WalletScreen(QWidget* parent) : WalletScreen(WalletOpeners{}, parent) {}

// The openers are completed in the initialiser list, before a button can call them. The rest
// builds from top to bottom: header, balance card, quick actions, heading, rows.
WalletScreen::WalletScreen(WalletOpeners openers, QWidget* parent, bool sectionRoot)
    : QWidget(parent), m_openers(withDefaults(std::move(openers), this)) {
    setObjectName(QStringLiteral("wallet_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Wallet"));
    new ZeltoGuideAutoOpen(QStringLiteral("account_wallet"), this);
    // Scale 1 at a section root, else the window's shortest side / 390 clamped to 0.92 … 1.15.
    const double pageScale = sectionRoot ? 1.0 : wallet_ui::partScale(this);
    QScrollArea* scroll = nullptr;
    // The canvas has to come first, because the scrolling column is built on the widget
    // canvasFor() returns.
    QVBoxLayout* column = scrollingColumn(canvasFor(this, sectionRoot), &scroll, sectionRoot, pageScale);
    QWidget* frame = column->parentWidget();
    // A section root gets no floating header, and with it no back or Reload button; the refresh
    // shortcut below works on both kinds of page.
    if (!sectionRoot) {
        m_header = floatingHeader(this, column, pageScale, design::context().copy("Wallet"), QStringLiteral("account_wallet"),
                                  [this] { m_state.refresh(); });
    }
    m_card = new WalletCardGlass([this] { [[maybe_unused]] auto task = withdrawFromCard(); }, frame);
    column->addWidget(m_card);

    auto* actions = SectionCard::panel(frame, 6, 22);
    actions->setPadding(QMargins(12, 12, 12, 12));
    auto* actionsLayout = new QHBoxLayout();
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    actions->body()->addLayout(actionsLayout);
    // Differs from pageScale at a section root: the frame there uses 1, but the quick actions and
    // the row gap still follow the window.
    const double s = wallet_ui::partScale(this);
    auto* quickWithdraw = new WalletQuickAction(QStringLiteral("account_balance_wallet"), design::context().copy("Withdraw"),
                                                design::context().copy("Available Balance"), s, actions);
    quickWithdraw->setObjectName(QStringLiteral("wallet_quick_withdraw"));
    // The withdrawal lasts as long as its page is open, so it runs detached and the click returns
    // at once.
    connect(quickWithdraw, &TapControl::tapped, this,
            [this] { rest_apis::startDetached(withdrawFromQuickAction(), "Wallet quick withdraw"); });
    actionsLayout->addWidget(quickWithdraw, 1);
    auto* quickHistory = new WalletQuickAction(QStringLiteral("receipt_long"), design::context().copy("Wallet History"),
                                               design::context().copy("View all"), s, actions);
    quickHistory->setObjectName(QStringLiteral("wallet_quick_history"));
    connect(quickHistory, &TapControl::tapped, this, [this] { m_openers.openHistory(); });
    actionsLayout->addWidget(quickHistory, 1);
    column->addWidget(actions);

    auto* heading = new QHBoxLayout();
    heading->addWidget(page_text::label(design::context().copy("Wallet History"), page_text::Role::heading, frame), 1);
    // A text button without a fill (the primary colour).
    auto* viewAll = new KivoTextButton(design::context().copy("View all"), frame);
    viewAll->setObjectName(QStringLiteral("wallet_view_all"));
    connect(viewAll, &TapControl::tapped, this, [this] { m_openers.openHistory(); });
    heading->addWidget(viewAll);
    column->addLayout(heading);
    // The rows have a layout of their own, so fill() can clear it without touching the card, the
    // actions or the heading above.
    m_rows = new QVBoxLayout();
    m_rows->setSpacing(static_cast<int>(10 * s));
    column->addLayout(m_rows);
    // Takes up the spare height, so a short list stays under its heading instead of spreading down
    // the page.
    column->addStretch(1);

    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { m_state.refresh(); });
    // Set before open(), so that changes reported while opening are not missed, and after the card
    // and the rows layout exist, since fill() uses both.
    m_state.setOnChanged([this] { rebuild(); });
    m_state.open();
}

// Passes the available amount as it stands at the tap and waits for the withdrawal page's answer.
QCoro::Task<void> WalletScreen::withdrawFromCard() {
    // This page can be closed while the withdrawal is open; the guard is checked before m_state is
    // used again.
    QPointer<QWidget> self(this);
    auto opened = m_openers.openWithdraw(m_state.amounts().available);
    const bool submitted = co_await std::move(opened);
    // The card's button refreshes only after a submitted withdrawal.
    if (self && submitted) {
        m_state.refresh();
    }
}

// Runs like withdrawFromCard(), but the answer is dropped, so a cancelled withdrawal also leads to
// a refresh.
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
    // Qt leaves a child hidden when it is created under a parent already on screen, so the new
    // rows have to be shown explicitly.
    wallet_ui::showAll(m_rows);
}

// Replaces the rows entirely. The order matters: the old ones are cleared before the loading
// panel, the empty panel or new tiles are added, else they would pile up with each change.
void WalletScreen::fill() {
    m_card->setAmounts(m_state.amounts());
    layout_items::clear(m_rows);
    QWidget* parent = m_rows->parentWidget();
    // Does not end the method: rows the state already has are listed under the loading panel, so a
    // refresh need not blank the page.
    if (m_state.waiting()) {
        m_rows->addWidget(loadingPanel(loadingText(), QStringLiteral("wallet_loading"), parent));
    }
    if (m_state.showsEmpty()) {
        m_rows->addWidget(emptyPanel(parent));
        // With the empty panel in place there are no tiles to add.
        return;
    }
    for (const WalletHistory& row : m_state.recentRows()) {
        m_rows->addWidget(new WalletHistoryTile(row, parent));
    }
}

WalletHistoryScreen::WalletHistoryScreen(QWidget* parent) : WalletHistoryScreen(WalletOpeners{}, parent) {}

// Unlike the overview page, this one creates all its panels up front and lets fill() choose which
// are visible. That way the list keeps its identity between changes.
WalletHistoryScreen::WalletHistoryScreen(WalletOpeners openers, QWidget* parent, bool sectionRoot)
    : QWidget(parent), m_openers(withDefaults(std::move(openers), this)) {
    setObjectName(QStringLiteral("wallet_history_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy("Wallet History"));
    // The balance card and the heading stay; the list under them scrolls and builds only what is seen.
    QWidget* host = canvasFor(this, sectionRoot);
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    const double pageScale = sectionRoot ? 1.0 : wallet_ui::partScale(this);
    // The frame takes the same width limit and margins as the overview page, so the two line up
    // when one opens from the other.
    auto* frame = new PageFrame(PageFrame::Options{1220, frameMargins(sectionRoot, pageScale), 14, true}, host);
    if (!sectionRoot) {
        frame->viewport()->setAutoFillBackground(false);
        frame->widget()->setAutoFillBackground(false);
    }
    outer->addWidget(frame);
    QVBoxLayout* column = frame->column();
    // Parent for everything in the column, so the widgets scroll and are deleted with the frame's
    // content.
    QWidget* body = column->parentWidget();
    if (!sectionRoot) {
        m_header = floatingHeader(this, column, pageScale, design::context().copy("Wallet History"), std::nullopt,
                                  [this] { m_state.refresh(); });
    }
    m_card = new WalletCardGlass([this] { [[maybe_unused]] auto task = withdrawFromCard(); }, body);
    column->addWidget(m_card);
    auto* heading = new QHBoxLayout();
    heading->addWidget(page_text::label(design::context().copy("Wallet History"), page_text::Role::heading, body), 1);
    // Starts empty; fill() writes the count on each change.
    m_count = page_text::named(page_text::label(QString(), page_text::Role::body, body), QStringLiteral("wallet_history_count"));
    heading->addWidget(m_count);
    column->addLayout(heading);
    m_loading = new LoadingState(LoadingState::Style::line, loadingText(), 3, body);
    m_loading->setObjectName(QStringLiteral("wallet_loading"));
    column->addWidget(m_loading);
    m_empty = new EmptyState(design::context().copy("No Wallet History Found"),
                             design::context().copy("You didn't top-up yet. Top-up your wallet to see here"), {}, {}, {}, body);
    m_empty->setObjectName(QStringLiteral("wallet_empty"));
    column->addWidget(m_empty);
    m_list = new VirtualList(body);
    m_list->setObjectName(QStringLiteral("wallet_history_list"));
    m_list->setAccessibleName(design::context().copy("Wallet History"));
    // The rows size themselves by the clamped window scale, on the desktop too, 10 × scale apart.
    m_rowScale = wallet_ui::partScale(this);
    // At a window scale of 0.92 the gap is lround(9.2) = 9. m_rowScale is kept because fill()
    // builds the cards with it, and cards and gap should agree.
    m_list->setCardGap(static_cast<int>(std::lround(10 * m_rowScale)));
    // The only stretching item in the column, so the list takes the height the card, heading and
    // panels leave.
    column->addWidget(m_list, 1);
    m_loadingMore = new LoadingState(LoadingState::Style::line, design::context().copy("Loading more..."), 3, body);
    m_loadingMore->setObjectName(QStringLiteral("wallet_loading_more"));
    column->addWidget(m_loadingMore);

    // The state gets the position together with the maximum, which is read at the moment of
    // scrolling because it changes as rows are added.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { m_state.onScroll(value, m_list->verticalScrollBar()->maximum()); });
    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { m_state.refresh(); });
    // Comes after the list and all panels are created, as the first report already goes through
    // fill(), and before open(), so that report is not lost.
    m_state.setOnChanged([this] { rebuild(); });
    m_state.open();
}

// Gives the list rather than the surrounding frame, because the history rows scroll in the list.
QAbstractScrollArea* WalletHistoryScreen::scrollArea() const {
    return m_list;
}

QCoro::Task<void> WalletHistoryScreen::withdrawFromCard() {
    QPointer<QWidget> self(this);
    auto opened = m_openers.openWithdraw(m_state.amounts().available);
    const bool submitted = co_await std::move(opened);
    // Refreshes only when the page still exists and the withdrawal was submitted; a cancelled one
    // leaves the list and its scroll position alone.
    if (self && submitted) {
        m_state.refresh();
    }
}

// Needs no separate step to show new widgets, since fill() sets the visibility of panels that
// already exist.
void WalletHistoryScreen::rebuild() {
    fill();
}

// Shows exactly one of the loading panel, the empty panel and the list, with the "Loading more..."
// line allowed only beside the list.
void WalletHistoryScreen::fill() {
    m_card->setAmounts(m_state.amounts());
    page_text::setText(m_count, m_state.countText());
    // The panel is for a first load. Waiting with 0 rows shows it; waiting with 20 rows keeps the
    // list on screen.
    const bool loading = m_state.waiting() && m_state.rows().empty();
    // Excluding `loading` keeps the empty panel from appearing beside the loading one while no
    // answer has come.
    const bool empty = !loading && m_state.showsEmpty();
    m_loading->setVisible(loading);
    m_empty->setVisible(empty);
    m_list->setVisible(!loading && !empty);
    m_loadingMore->setVisible(!loading && !empty && m_state.showsLoadingMore());
    // Stays empty while a panel is shown, so setRows() below also clears rows left from before.
    std::vector<PagedCards::Card> cards;
    (void)m_cards.noteLook();
    if (!loading && !empty) {
        const rest_apis::WalletHistoryList& list = m_state.list();
        const std::vector<WalletHistory>& rows = list.rows();
        cards.reserve(rows.size());
        // New for each pass, so keys handed out in an earlier fill don't influence this one.
        RowKeys keys;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QString key = keys.take(rows[i].id, i);
            // The list, its epoch and the index identify the card, and the lambda builds it from
            // the row, its key and the row scale. It captures the loop's locals by reference, so
            // it may run only during this call and must not be stored.
            cards.push_back(m_cards.at(&list, list.epoch(), i, [&] { return wallet_ui::historyCard(rows[i], key, m_rowScale); }));
        }
    }
    // Called on every path, after the visibility is settled, so the list's contents match what is
    // on screen.
    m_list->setRows(std::move(cards));
}
